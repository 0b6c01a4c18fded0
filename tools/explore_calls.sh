#!/usr/bin/env bash
# The explorer of calls over every example with golden output, every variant of every call
# (kvihost --explore, host/explore.cpp): what the bounded run of `./build.sh test` samples with
# one variant a call, this run tries whole.
#   tools/explore_calls.sh [<build folder>] [<out folder>]
# (defaults: build-test, <build folder>/explore_calls). Each scenario's report goes to
# <out folder>/<scenario>.txt, and every finding is written out as a scenario of its own into
# <out folder>/findings/ (the example's statements up to the call, the variant, the call), which
# `kvihost --check-twice --check-refused --check-sums --check-bytes <file>` finds again. The
# findings that host/explore/pending.txt names are reported as known and open. Ends with the
# findings and the counts; fails while there is a finding the list does not name. KVI_JOBS
# scenarios at a time (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
out=${2:-$build/explore_calls}
host=$build/bin/kvihost
[ -x "$host" ] || { echo "kvihost fehlt: $host" >&2; exit 2; }
jobs=${KVI_JOBS:-2}
# In a sanitized build a report of a sanitizer stops the copy that runs the variant: a finding.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:hard_rss_limit_mb=1024}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
rm -rf "$out"
mkdir -p "$out/findings"

explore_one() {
  local host=$1 out=$2 scenario=$3
  local name
  name=$(basename "$scenario" .scn)
  [ -f "${scenario%.scn}.out" ] || return 0
  "$host" --explore --pending host/explore/pending.txt --findings "$out/findings" "$scenario" \
    >"$out/$name.txt" 2>&1 || true
}
export -f explore_one

ls examples/*.scn | xargs -P "$jobs" -I{} bash -c 'explore_one "$0" "$1" "$2"' "$host" "$out" {}

cat "$out"/*.txt | grep -E '^(Befund|Bekannt, offen): ' || true
calls=0 variants=0 findings=0 open=0
while IFS= read -r line; do
  set -- $(sed -nE 's/^Erkundung .*: ([0-9]+) Aufrufe, ([0-9]+) Varianten, ([0-9]+) Befunde(, ([0-9]+) bekannt.*)?$/\1 \2 \3 \5/p' <<<"$line")
  calls=$((calls + ${1:-0}))
  variants=$((variants + ${2:-0}))
  findings=$((findings + ${3:-0}))
  open=$((open + ${4:-0}))
done < <(cat "$out"/*.txt | grep '^Erkundung ')
echo "# $calls Aufrufe, $variants Varianten: $findings Befunde, $open bekannt und offen" >&2
# A scenario that stopped (or whose copy of the process died outside a variant) said no summary.
broken=0
for report in "$out"/*.txt; do
  grep -q '^Erkundung ' "$report" || { echo "kein Bericht: $report" >&2; broken=1; }
done
[ "$findings" -eq 0 ] && [ "$broken" -eq 0 ]
