#!/usr/bin/env bash
# The test of tools/modes_unreached.sh: a small tree of a mode table and two exports without
# modes (not a git checkout: the tables are read from the working tree), and reach logs as the
# guard writes them (export, mode, kept, channels, S for a scenario's own call or T).
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/modes_unreached.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

mkdir -p "$work/tree/fam" "$work/reach"
cat >"$work/tree/fam/modes.cpp" <<'EOF'
KVI_EXPORT int KaViTest(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {1, Zeigen, {Nahme::Nichts, "F1"}, kFailed},
      {2, NurAbgelehnt, {Nahme::Nichts, "F1"}, kFailed},
      {3, Nehmen, {Nahme::Einmal, "L1", "Buchung -> Zeile"}, kFailed},
      {4, Eingeben, {Nahme::Eingabe, "L1"}, kFailed},
      {5, Lesen, {Nahme::Nichts, ""}, kFailed},
      {6, Ungerufen, {Nahme::Nichts, "F1"}, kFailed},
      {kAnyOtherMode, Rest, {Nahme::Nichts, "F1"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
EOF
cat >"$work/tree/fam/texts.cpp" <<'EOF'
KVI_EXPORT int KaViOhneModi(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Einmal, "F8", "Partei -> Text"};
  return Guarded(mask, kErklaerung, kFailed, [&] { return 0; });
}

KVI_EXPORT int KaViUngerufen(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F8"};
  return Guarded(mask, kErklaerung, kFailed, [&] { return 0; });
}
EOF
# Mode 1 reached; mode 2 only refused in the scenarios and writing in a unit test; mode 3 kept
# in a scenario without a write; mode 4 writing in a scenario; mode 5 only in a unit test,
# writing nothing; mode 6 not called; mode 99 reaches the row of every other mode; the export
# without modes takes and writes a file in a scenario.
printf '%s\n' \
  $'KaViTest\t1\t1\t-\tS' \
  $'KaViTest\t2\t0\tMaske\tS' \
  $'KaViTest\t2\t1\tMaske\tT' \
  $'KaViTest\t3\t1\t-\tS' \
  $'KaViTest\t3\t1\tMaske\tT' \
  $'KaViTest\t4\t1\tDatenbank\tS' \
  $'KaViTest\t5\t1\t-\tT' \
  $'KaViTest\t99\t1\t-\tS' \
  $'KaViOhneModi\t-\t1\tDatei\tS' >"$work/reach/1.txt"

expected='Modi: 7 Zeilen, 0 ohne Erklärung, 4 von keinem Szenario erreicht
Maskenfunktionen ohne Modustabelle, von keinem Szenario erreicht: 1
Nehmende Modi (Einmal, Eingabe) ohne schreibenden Szenarioaufruf: 1
schreibende Modi ohne Szenario: 4
Maskenfunktionen ohne Szenario:
  KaViUngerufen
Modi ohne Szenario:
  KaViTest 2
  KaViTest 3
  KaViTest 5
  KaViTest 6
Nehmende Modi ohne schreibenden Szenarioaufruf:
  KaViTest 3 (Einmal)
Schreibende Modi ohne Szenario:
  KaViTest 2 (schreibt)
  KaViTest 3 (nimmt, schreibt in keinem Szenario)
  KaViTest 6 (von keinem Test ausgeführt)
  KaViUngerufen (von keinem Test ausgeführt)'

# check <name> <expected rc> <expected output>
check() {
  local out rc
  out=$($2 2>&1)
  rc=$?
  if [ "$rc" != "$3" ] || [ "$out" != "$4" ]; then
    echo "FAILED $1: rc $rc, output:" >&2
    echo "$out" >&2
    failed=1
  fi
}
check listing "$check --tree $work/tree $work/reach" 1 "$expected"
check quiet "$check --quiet --tree $work/tree $work/reach" 1 "$(head -4 <<<"$expected")"

# The scenarios reach the rest: a kept call of mode 2, a writing one of mode 3, one of mode 6 and
# of the export without modes; mode 5 writes nothing and may stay without a scenario.
printf '%s\n' \
  $'KaViTest\t2\t1\t-\tS' \
  $'KaViTest\t3\t1\tMaske\tS' \
  $'KaViTest\t6\t1\tMaske\tS' \
  $'KaViUngerufen\t-\t1\t-\tS' >"$work/reach/2.txt"
check reached "$check --quiet --tree $work/tree $work/reach" 0 \
  'Modi: 7 Zeilen, 0 ohne Erklärung, 1 von keinem Szenario erreicht
Maskenfunktionen ohne Modustabelle, von keinem Szenario erreicht: 0
Nehmende Modi (Einmal, Eingabe) ohne schreibenden Szenarioaufruf: 0
schreibende Modi ohne Szenario: 0'

exit $failed
