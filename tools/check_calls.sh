#!/usr/bin/env bash
# Runs the check of every call (kvihost --check-twice, --check-refused) over every scenario with
# golden output and tells, per check and scenario, whether it passes; the findings go to
# <out folder>/<check>_<scenario>.txt.
#   tools/check_calls.sh [<build folder>] [<out folder>]
# (defaults: build-test, build-test/check_calls). Ends with the lines of examples/check_pending.txt
# as they are now (every check that still finds something), the number of calls the checks ran and
# the number of findings. Two scenarios at a time (KVI_CHECK_JOBS sets another number).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
out=${2:-$build/check_calls}
host=$build/bin/kvihost
[ -x "$host" ] || { echo "kvihost fehlt: $host" >&2; exit 2; }
mkdir -p "$out"
jobs=${KVI_CHECK_JOBS:-2}

run_one() {
  local host=$1 out=$2 kind=$3 scenario=$4
  local name
  name=$(basename "$scenario" .scn)
  local golden=${scenario%.scn}.out
  [ -f "$golden" ] || return 0
  if "$host" --check-"$kind" --expect "$golden" "$scenario" >/dev/null 2>"$out/${kind}_$name.txt"; then
    echo "ok $kind $name"
  else
    echo "finds $kind $name"
  fi
}
export -f run_one

for kind in twice refused; do
  for s in examples/*.scn host/probe/dialog_probe.scn; do echo "$kind $s"; done
done | xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1" "$2" "$3"' "$host" "$out" >"$out/results.txt"

sort "$out/results.txt" -o "$out/results.txt"
echo "# Checks of every call that still find something: their tests pass while the check finds what it"
echo "# found, and fail once it is mended (host/CMakeLists.txt); a line goes when its check passes."
echo "# Made by tools/check_calls.sh (twice, refused) and by the check of the sums (sums)."
awk '$1 == "finds" { print $2 " " $3 }' "$out/results.txt"
calls=0
findings=0
for kind in twice refused; do
  c=$(cat "$out"/"${kind}"_*.txt | sed -nE 's/^Prüfung .*: ([0-9]+) Aufrufe, ([0-9]+) Befunde.*/\1/p' |
    awk '{s += $1} END {print s + 0}')
  f=$(cat "$out"/"${kind}"_*.txt | sed -nE 's/^Prüfung .*: ([0-9]+) Aufrufe, ([0-9]+) Befunde.*/\2/p' |
    awk '{s += $1} END {print s + 0}')
  passed=$(grep -c "^ok $kind " "$out/results.txt" || true)
  failed=$(grep -c "^finds $kind " "$out/results.txt" || true)
  echo "# $kind: $c Aufrufe geprüft, $f Befunde; $passed Szenarien ohne Befund, $failed mit" >&2
  calls=$((calls + c))
  findings=$((findings + f))
done
