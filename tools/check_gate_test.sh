#!/usr/bin/env bash
# The check of the gate (tools/check_gate.sh) fed one example of each route a number can take
# past the gate: each must be found, under its form, on its line; code that only looks like one
# (a name in a comment or a text, a digit written, a setter by field name, a gate call) must pass;
# the forms behind --streng only with it; and the allowance list allows exactly what it names.
set -uo pipefail
check=$(cd "$(dirname "$0")" && pwd)/check_gate.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
: >leer.txt

failures=0
fail() {
  echo "FEHLER: $*" >&2
  failures=$((failures + 1))
}

# put <file> <lines...>: a source of a deliverable with these lines.
put() {
  local file=$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$@" >"$file"
}

# found <form> <line> <options and files...>: the check fails and names <form> at line <line>
# of the first file.
found() {
  local form=$1 line=$2
  shift 2
  local out status first
  out=$("$check" --erlaubt leer.txt "$@" 2>/dev/null)
  status=$?
  for first in "$@"; do [[ $first == --* ]] || break; done
  [ $status -eq 1 ] || fail "$first: Status $status statt 1 ($form)"
  grep -qF "$first:$line: [$form]" <<<"$out" || fail "$first: [$form] nicht in Zeile $line: $out"
}

# passes <options and files...>: the check finds nothing.
passes() {
  local out status
  out=$("$check" --erlaubt leer.txt "$@" 2>&1)
  status=$?
  [ $status -eq 0 ] || fail "$*: Status $status statt 0: $out"
}

# The routes checked always.
put feecalc32/a/split.cpp 'double Lesen(const char* t) {' '  return std::strtod' '      (t, nullptr);' '}'
found parser 2 feecalc32/a/split.cpp
put feecalc32/a/comment.cpp 'long n = atol /* die Zahl */ (text);'
found parser 1 feecalc32/a/comment.cpp
put feecalc32/a/pointer.cpp 'auto lesen = &strtod;'
found parser 1 feecalc32/a/pointer.cpp
put feecalc32/a/wide.cpp 'long n = wcstol(w, nullptr, 10);'
found parser 1 feecalc32/a/wide.cpp
put feecalc32/a/imax.cpp 'intmax_t n = strtoimax(t, nullptr, 10);'
found parser 1 feecalc32/a/imax.cpp
put feecalc32/a/fscanf.cpp 'int n = 0;' 'fscanf(datei, "%d", &n);'
found parser 2 feecalc32/a/fscanf.cpp
put feecalc32/a/vsscanf.cpp 'vsscanf(text, format, liste);'
found parser 1 feecalc32/a/vsscanf.cpp
put feecalc32/a/using.cpp 'using std::stoi;'
found parser 1 feecalc32/a/using.cpp
put feecalc32/a/stream.cpp 'std::stringstream s(text);' 's >> zahl;'
found stream 1 feecalc32/a/stream.cpp
put feecalc32/a/istream.cpp 'std::istringstream s(text);'
found stream 1 feecalc32/a/istream.cpp
put feecalc32/a/macro.h '#define ZAHL_AUS(t) \' '  atoi(t)'
put feecalc32/a/macro_use.cpp '#include "feecalc32/a/macro.h"' 'int n = ZAHL_AUS(text);'
found macro 2 feecalc32/a/macro_use.cpp feecalc32/a/macro.h
put feecalc32/a/ini.cpp 'int n = GetPrivateProfileIntA("Datenbank", "Puffer", 0, "x.ini");'
found profile 1 feecalc32/a/ini.cpp
put feecalc32/a/registry.cpp 'int32_t zahl = 0;' 'RegQueryValueExA(key, "Zahl", nullptr, &type,' \
  '                 reinterpret_cast<BYTE*>(&zahl), &size);'
found registry 2 feecalc32/a/registry.cpp

# The routes checked with --streng, and not without it.
put feecalc32/b/digits.cpp 'for (char c : text) n = n * 10 + (c - '"'"'0'"'"');'
put feecalc32/b/mask_double.cpp 'double satz = ReadDouble(mask, 0, args.Field(7));'
put feecalc32/b/mask_long.cpp 'long n =' '    ReadLong(mask, 0, 4);'
put feecalc32/b/call.cpp 'double e = a.Double(2, kE);'
put feecalc32/b/record.cpp 'r.netto = satz.Double(hono::kNetto);'
put feecalc32/b/memcpy.cpp 'double betrag = 0;' 'std::memcpy(&betrag, satz->data() + kBetrag, sizeof betrag);'
put feecalc32/b/maskwrite.cpp 'WriteText(mask, ebene, args.Field(5),' '          DoubleText(teil, kTeilText, 2));'
put feecalc32/b/buffer.cpp 'char text[64];' 'DoubleToString(text, 12, betrag, 2);'
put feecalc32/b/long.cpp 'const double satz = e.Long(eintrag::kUstSatz) / 100;'
put feecalc32/b/long_name.cpp 'anzahl = satz->Long("D_RNRL_ANZ");'
put feecalc32/b/word.cpp 'Satz s;' 't.r = e.Word(54) / 100;'
put feecalc32/b/zahlimfeld.cpp 'anzahl = static_cast<int32_t>(ZahlImFeld(satz, feld));'
put feecalc32/b/memcpy4.cpp 'int32_t anzahl = 0;' 'if (condition) std::memcpy(&anzahl, condition, 4);'
put feecalc32/b/memcpy2.cpp 'int16_t satz;' 'std::memcpy(&satz, r + kSatz, 2);'
put feecalc32/b/memcpy_type.cpp 'uint32_t laenge;' 'memcpy(&laenge, kopf + 36, sizeof(uint32_t));'
found digits 1 --streng feecalc32/b/digits.cpp
found mask 1 --streng feecalc32/b/mask_double.cpp
found mask 2 --streng feecalc32/b/mask_long.cpp
found mask 1 --streng feecalc32/b/call.cpp
found record 1 --streng feecalc32/b/record.cpp
found record 2 --streng feecalc32/b/memcpy.cpp
found maskwrite 1 --streng feecalc32/b/maskwrite.cpp
found buffer 2 --streng feecalc32/b/buffer.cpp
found record 1 --streng feecalc32/b/long.cpp
found record 1 --streng feecalc32/b/long_name.cpp
found record 2 --streng feecalc32/b/word.cpp
found record 1 --streng feecalc32/b/zahlimfeld.cpp
found record 2 --streng feecalc32/b/memcpy4.cpp
found record 2 --streng feecalc32/b/memcpy2.cpp
found record 2 --streng feecalc32/b/memcpy_type.cpp
passes feecalc32/b/*.cpp

# Code that only looks like a route.
put feecalc32/c/clean.cpp \
  '// strtod, atoi and ReadDouble in a comment do not count;' \
  '/* nor sscanf(text) in a block comment */' \
  'const char* t = "atoi(x) strtod stringstream";' \
  'std::ostringstream aus;' \
  'char ziffer = static_cast<char>('"'"'0'"'"' + n);' \
  'felder.Long("CH_USER", s.benutzer);' \
  'const Geprueft<double> z = MaskenZahl(mask, 0, 5, "Der Betrag", kBetragAbNull);' \
  'const Geprueft<long> j = ZiffernLesen(text, 2, "Das Jahr", kJahrZweistellig);' \
  'Einwand e = MaskenZahlSchreiben(mask, 0, 5, teil, "Der Anteil");' \
  'long modus = args.Long(0);' \
  'int Lesen(const Args& a) { return static_cast<int>(a.Long(3)); }' \
  'const int32_t konto = SatzKennzahl(e, eintrag::kKonto);' \
  'const Geprueft<long> n = SatzAnzahl(satz, feld, "Die Zahl", kJedeAnzahl);' \
  'std::memcpy(satz + kZaehler, &zaehler, 2);'
passes --streng feecalc32/c/clean.cpp

# Without names of files, the check reads every source of the working tree, also one that git does
# not know yet (a new file is checked before it is added); ignored files (a build folder) are not.
git init -q baum
mkdir -p baum/tools baum/feecalc32/neu baum/build-x
cp "$check" baum/tools/check_gate.sh
printf '%s\n' '/build*/' >baum/.gitignore
put baum/feecalc32/neu/alt.cpp 'int a = 0;'
(cd baum && git add .gitignore feecalc32/neu/alt.cpp && git -c user.name=t -c user.email=t@t commit -qm alt)
put baum/feecalc32/neu/neu.h 'long n = atol(text);'
put baum/build-x/unity.cpp 'long n = atol(text);'
out=$(baum/tools/check_gate.sh --erlaubt "$work/leer.txt" 2>/dev/null)
[ $? -eq 1 ] || fail "unbekannte Datei: Status statt 1: $out"
grep -qF "feecalc32/neu/neu.h:1: [parser]" <<<"$out" || fail "unbekannte Datei nicht geprüft: $out"
grep -qF "build-x" <<<"$out" && fail "ignorierte Datei geprüft: $out"

# Places not checked: the gate, platform/, the host, tests.
put common/gate.cpp 'double d = std::strtod(t, nullptr);'
put platform/x/y.cpp 'int n = atoi(t);'
put feecalc32/c/x_test.cpp 'int n = atoi(t);'
passes --streng common/gate.cpp platform/x/y.cpp feecalc32/c/x_test.cpp

# The allowance list: an entry allows its form on the lines that hold its text, nothing else; an
# entry without a reason is an error of the list.
put feecalc32/d/ini.cpp 'int a = GetPrivateProfileIntA("A", "B", 0, "x.ini");' \
  'int b = GetPrivateProfileIntA("C", "D", 0, "x.ini");'
printf '%s\n' '# Kommentar' 'profile|feecalc32/d/ini.cpp|"A", "B"|ein Grund' >erlaubt.txt
out=$("$check" --erlaubt erlaubt.txt feecalc32/d/ini.cpp 2>/dev/null)
[ $? -eq 1 ] || fail "erlaubt: die zweite Stelle bleibt verboten"
grep -qF "feecalc32/d/ini.cpp:2: [profile]" <<<"$out" || fail "erlaubt: Zeile 2 fehlt: $out"
grep -qF "feecalc32/d/ini.cpp:1:" <<<"$out" && fail "erlaubt: Zeile 1 ist erlaubt: $out"
printf '%s\n' 'profile|feecalc32/d/ini.cpp||die ganze Datei' >erlaubt.txt
"$check" --erlaubt erlaubt.txt feecalc32/d/ini.cpp >/dev/null 2>&1 || fail "erlaubt: ganze Datei"
printf '%s\n' 'profile|feecalc32/d/ini.cpp||' >erlaubt.txt
"$check" --erlaubt erlaubt.txt feecalc32/d/ini.cpp >/dev/null 2>&1
[ $? -eq 2 ] || fail "erlaubt: ein Eintrag ohne Grund ist ein Fehler der Liste"

if [ $failures -ne 0 ]; then
  echo "$failures Fehler" >&2
  exit 1
fi
echo "check_gate: alle Formen gefunden"
