#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests and benchmarks of the office database on a server.
#
#   tools/test_server.sh start <state file> [durable] [tcp=<address>/<bits>]
#                                              makes and starts a cluster; writes its connection
#                                              string (first line) and its folder (second line)
#                                              into the state file
#   tools/test_server.sh stop <state file>     stops the cluster named there and removes its folder
#                                              and the state file (nothing to do without one)
#   tools/test_server.sh halt <state file> [immediate]
#                                              stops the server, keeps the cluster (for a restart);
#                                              `immediate` as a crash does, without ending the
#                                              sessions
#   tools/test_server.sh resume <state file>   starts a halted server again
#
# The cluster lies in a folder of its own under the system's temporary folder, listens on a Unix
# socket in that folder only (no TCP), and trusts that socket alone: nothing outside the machine
# reaches it, and no password is ever made or written. With `tcp=` (for a test's own hosts in a
# network namespace it made) it listens on that address of the machine too, and trusts the
# addresses of its network (`<bits>` of the prefix) and no others. initdb refuses to run as root, so where this
# runs as root the cluster is made and run by the `postgres` system user, who owns the folder.
# Durability is switched off (fsync, full page writes), since the cluster lives for one run; with
# `durable` (for the figures of a benchmark) the server syncs every commit as a real one does.
set -euo pipefail

usage() {
  echo "Aufruf: tools/test_server.sh start <Zustandsdatei> [durable] [tcp=<Adresse>/<Bits>]" \
    "| stop <Zustandsdatei> | halt <Zustandsdatei> [immediate] | resume <Zustandsdatei>" >&2
  exit 2
}
if [ $# -lt 2 ]; then
  usage
fi
command=$1
state=$2
durable=""
tcp=""
mode=fast
for option in "${@:3}"; do
  case "$command:$option" in
    start:durable) durable=durable ;;
    start:tcp=*/*) tcp=${option#tcp=} ;;
    halt:immediate) mode=immediate ;;
    *) usage ;;
  esac
done

# The server's programs: on the PATH, else in Debian's folder of the newest installed version.
bin=""
if command -v initdb >/dev/null && command -v pg_ctl >/dev/null; then
  bin=$(dirname "$(command -v pg_ctl)")
else
  for candidate in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then
      bin=$candidate
      break
    fi
  done
fi

# Runs a command as the cluster's owner: the `postgres` user where this runs as root.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

folder_of_state() {
  sed -n 2p "$state"
}

case "$command" in
  start)
    if [ -z "$bin" ]; then
      echo "PostgreSQL-Server nicht installiert (initdb, pg_ctl): ./build.sh installiert ihn." >&2
      exit 1
    fi
    # A cluster that an interrupted run left behind goes first.
    if [ -f "$state" ]; then "$0" stop "$state"; fi
    dir=$(mktemp -d "${TMPDIR:-/tmp}/kvi-pg.XXXXXX")
    owner=$(id -un)
    if [ "$(id -u)" -eq 0 ]; then
      owner=postgres
      chown postgres: "$dir"
    fi
    chmod 700 "$dir"
    if ! as_owner "$bin/initdb" -D "$dir/data" -U "$owner" --auth-local=trust --auth-host=reject \
      -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1; then
      cat "$dir/initdb.log" >&2
      rm -rf "$dir"
      exit 1
    fi
    cat >>"$dir/data/postgresql.conf" <<EOF
listen_addresses = '${tcp%/*}'
unix_socket_directories = '$dir'
max_connections = 300
shared_buffers = 64MB
log_min_messages = fatal
log_min_error_statement = panic
EOF
    if [ -n "$tcp" ]; then
      printf 'host all all %s trust\n' "$tcp" >>"$dir/data/pg_hba.conf"
    fi
    if [ -z "$durable" ]; then
      printf 'fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n' \
        >>"$dir/data/postgresql.conf"
    fi
    # A port that no TCP socket of the machine uses, so that the socket's name is free too. Another
    # run on the machine can take it between the look and the start (with `tcp=`, where the server
    # listens on it): a start that found its port taken is tried again on another one.
    for attempt in 1 2 3 4 5; do
      port=0
      for _ in $(seq 1 200); do
        candidate=$((20000 + RANDOM % 20000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
          port=$candidate
          break
        fi
      done
      if [ "$port" -eq 0 ]; then
        echo "Kein freier Port für den Testserver gefunden." >&2
        rm -rf "$dir"
        exit 1
      fi
      # The last setting of a name counts: each try's port stands below the one before.
      printf 'port = %s\n' "$port" >>"$dir/data/postgresql.conf"
      rm -f "$dir/server.log"
      if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null; then
        break
      fi
      if [ "$attempt" -eq 5 ] || ! grep -qE "could not create any TCP/IP sockets|Address already in use" \
        "$dir/server.log"; then
        cat "$dir/server.log" >&2 || true
        rm -rf "$dir"
        exit 1
      fi
    done
    printf 'host=%s port=%s user=%s dbname=postgres\n%s\n' "$dir" "$port" "$owner" "$dir" >"$state"
    ;;
  stop)
    [ -f "$state" ] || exit 0
    dir=$(folder_of_state)
    if [ -n "$dir" ] && [ -d "$dir/data" ]; then
      as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w -t 60 stop >/dev/null 2>&1 || true
    fi
    case "$dir" in
      "${TMPDIR:-/tmp}"/kvi-pg.*) rm -rf "$dir" ;;
    esac
    rm -f "$state"
    ;;
  halt)
    dir=$(folder_of_state)
    as_owner "$bin/pg_ctl" -D "$dir/data" -m "$mode" -w -t 60 stop >/dev/null
    ;;
  resume)
    dir=$(folder_of_state)
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null
    ;;
  *)
    usage
    ;;
esac
