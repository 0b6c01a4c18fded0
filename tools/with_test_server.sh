#!/usr/bin/env bash
# Runs kvihost with its office database on the test cluster (tools/test_server.sh):
#   tools/with_test_server.sh <state file> <kvihost> <arguments of kvihost...>
# is `<kvihost> --database "<the cluster's connection string>" <arguments...>`.
set -euo pipefail
state=$1
host=$2
shift 2
connection=$(head -n 1 "$state" 2>/dev/null || true)
if [ -z "$connection" ]; then
  echo "Der Testserver läuft nicht: $state (tools/test_server.sh start $state)." >&2
  exit 2
fi
exec "$host" --database "$connection" "$@"
