#!/usr/bin/env bash
# Re-blesses the golden output of every scenario at once: `kvihost --update` over every
# `examples/<name>.scn` with its `<name>.out` beside it, and over the host's own test scenario
# `host/probe/dialog_probe.scn` where the kvihost given has its probe library (the test build
# has it, the main build does not). After a deliberate change of output, or a merge that brings
# one, run it and review the diff of the golden files (`git diff -- examples host/probe`): only
# the lines that the change explains may differ. A scenario that stops at a broken statement
# keeps its golden file and fails the run.
#
#   tools/update_goldens.sh [kvihost]   (default: build/bin/kvihost of ./build.sh main, else
#                                        build-test/bin/kvihost of ./build.sh test)
# KVI_JOBS=N runs N scenarios at once (default: the processors).
set -euo pipefail
cd "$(dirname "$0")/.."

host=${1:-}
if [ -z "$host" ]; then
  for candidate in build/bin/kvihost build-test/bin/kvihost; do
    if [ -x "$candidate" ]; then
      host=$candidate
      break
    fi
  done
fi
if [ -z "$host" ] || [ ! -x "$host" ]; then
  echo "Kein kvihost gefunden: erst ./build.sh main (oder ./build.sh test), oder den Pfad angeben." >&2
  exit 2
fi

scenarios=()
for scenario in examples/*.scn; do
  [ -f "${scenario%.scn}.out" ] && scenarios+=("$scenario")
done
if [ -f "$(dirname "$host")/../lib/libdialogprobe.so" ]; then
  scenarios+=(host/probe/dialog_probe.scn)
fi

jobs=${KVI_JOBS:-$(nproc 2>/dev/null || echo 2)}
# A scenario whose output is its golden file already is left alone (also one that stops at a
# statement on purpose, as unknown_export.scn does); the others are rewritten.
printf '%s\n' "${scenarios[@]}" |
  xargs -P "$jobs" -n 1 sh -c 'o=${1%.scn}.out
    if "$0" --expect "$o" "$1" >/dev/null 2>&1; then echo "$o: unverändert" >&2
    else "$0" --update "$o" "$1"; fi' "$host"
