#!/usr/bin/env bash
# The test of tools/check_taken_once.sh: small trees of a source and docs/taken_once.md, each run
# through the check, which must pass or fail with the message named.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_taken_once.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The source of every case: a mode table, an export with its own declaration, the sub-modes of
# mode 14 in a handler file, a row still undeclared.
source_file() {
  cat <<'EOF'
KVI_EXPORT int KaViTest(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {1, Nehmen, {Nahme::Einmal, "L1", "Buchung -> Kostenblattzeile"}, kFailed},
      {2, Zeigen, {Nahme::Nichts, "F2"}, kFailed},
      {kAnyOtherMode, Rest, {Nahme::Einmal, "", "Fall -> Liste"}, kFailed},
      {3, Offen, kUnerklaert, kFailed},
  };
  return RunMode(mask, args, kModes);
}

KVI_EXPORT int KaViOhneModi(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Einmal, "F8", "Partei -> Text"};
  return Guarded(mask, kErklaerung, kFailed, [&] { return 0; });
}
EOF
}
teil_file() {
  cat <<'EOF'
// What each sub-mode of KaViTest 14 takes.
constexpr Erklaerung kTeile[] = {
    {Nahme::Nichts, "F5"},
    {Nahme::Einmal, "F5", "Eintrag -> Konto"},
};
EOF
}

# run <name> <expected rc> <expected text or ""> : the document from stdin.
run() {
  local name=$1 erwartet=$2 text=$3 dir="$work/$1"
  mkdir -p "$dir/src" "$dir/docs"
  source_file >"$dir/src/modes.cpp"
  teil_file >"$dir/src/parts.cpp"
  cat >"$dir/docs/taken_once.md"
  local out rc
  out=$("$check" "$dir" 2>&1)
  rc=$?
  if [ "$rc" != "$erwartet" ] || { [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; }; then
    echo "FAILED $name: rc $rc, output:" >&2
    echo "$out" >&2
    failed=1
  fi
}

complete='| export | mode | what | where | test |
|---|---|---|---|---|
| `KaViTest` | 1 | postings | lines | t |
| `KaViTest` | other | cases | list | t |
| `KaViTest` | 14, sub-mode 2 | entries | account | t |
| `KaViOhneModi` | (mended) | a party | text | t |

## Steps that take nothing

| export | mode | what | why | test |
|---|---|---|---|---|
| `KaViTest` | 2 | shows | nothing taken | t |'

run complete 0 "1 Zeilen noch ohne Erklärung (kUnerklaert)" <<<"$complete"
run row_missing 1 "KaViTest 1 ist Nahme::Einmal erklärt und fehlt in der Aufstellung." \
  <<<"$(grep -v '| `KaViTest` | 1 |' <<<"$complete")"
run other_missing 1 "KaViTest other ist Nahme::Einmal erklärt" \
  <<<"$(grep -v '| other |' <<<"$complete")"
run sub_mode_missing 1 "KaViTest 14 ist Nahme::Einmal erklärt" \
  <<<"$(grep -v 'sub-mode 2' <<<"$complete")"
run export_missing 1 "KaViOhneModi ist Nahme::Einmal erklärt" \
  <<<"$(grep -v 'KaViOhneModi' <<<"$complete")"
run takes_but_declared_nothing 1 "KaViTest 2 steht bei den Schritten, die einmal nehmen" \
  <<<"$(sed 's/^## Steps that take nothing$/## More steps/' <<<"$complete")"
run nothing_but_declared_once 1 "KaViTest 1 steht bei den Schritten, die nichts nehmen" \
  <<<"$complete
| \`KaViTest\` | 1 to 2 | both | - | t |"
run undeclared_rows_are_not_judged 0 "" <<<"$complete
| \`KaViTest\` | 3 | open | - | t |"

# A declaration Einmal outside an export whose comment names no export and mode.
mkdir -p "$work/unnamed/src" "$work/unnamed/docs"
source_file >"$work/unnamed/src/modes.cpp"
teil_file | sed 's/KaViTest 14/the test/' >"$work/unnamed/src/parts.cpp"
printf '%s\n' "$complete" >"$work/unnamed/docs/taken_once.md"
if out=$("$check" "$work/unnamed" 2>&1) || ! grep -qF "nennt in ihrem Kommentar kein Export" <<<"$out"; then
  echo "FAILED unnamed: $out" >&2
  failed=1
fi

exit $failed
