#!/usr/bin/env bash
# The generator of cost sheets in full (kvihost --generate, host/sheet_gen.cpp): what the bounded
# run of `./build.sh test` draws 24 of, this run draws many, and shrinks each new finding to the
# fewest rows that still show it, written out as a scenario.
#   tools/generate_sheets.sh [<build folder>] [<out folder>] [<sheets>]
# (defaults: build-test, <build folder>/generated_sheets, 600). The report goes to
# <out folder>/report.txt, the scenarios of the findings to <out folder>/findings/, each of which
# `kvihost --check-twice --check-refused --check-sums --check-bytes <file>` finds again. The
# findings that host/explore/generated_pending.txt names are reported as known and open, and not
# shrunk. KVI_JOBS sheets at a time (default 2); KVI_SEED another seed (default 146). Fails while
# there is a finding the list does not name.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
out=${2:-$build/generated_sheets}
count=${3:-600}
host=$build/bin/kvihost
[ -x "$host" ] || { echo "kvihost fehlt: $host" >&2; exit 2; }
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:hard_rss_limit_mb=1024}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
rm -rf "$out"
mkdir -p "$out"
status=0
"$host" --generate --seed "${KVI_SEED:-146}" --count "$count" --jobs "${KVI_JOBS:-2}" \
  --pending host/explore/generated_pending.txt --findings "$out/findings" \
  >"$out/report.txt" 2>&1 || status=$?
grep -E '^(Befund|Bekannt, offen): |^Erzeugte |^  [a-z_]+ [a-z]+ ' "$out/report.txt" >&2 || true
exit "$status"
