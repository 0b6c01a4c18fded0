#!/usr/bin/env bash
# Numbers, dates and fixed-width texts enter through one gate (common/gate.h). This check fails
# when a source of a deliverable, of sheetcore/ or of common/ reads a number or a date text
# itself (the office core's StringToDouble and StringToJulianDate, the C and C++ parsers, and
# the unchecked list-row helpers LineNumber, LineLong and GanzzahlLesen, which are gone and must
# not come back). The gate's own files, platform/, the host stand-in, tests, test support and
# benchmarks are not checked. A match inside a // comment does not count.
set -euo pipefail
cd "$(dirname "$0")/.."

readers='StringToDouble|StringToJulianDate|atof|atoi|atol|atoll|strtod|strtof|strtold|strtol'
readers+='|strtoll|strtoul|strtoull|stod|stof|stold|stoi|stol|stoll|stoul|stoull|sscanf'
readers+='|from_chars|LineNumber|LineLong|GanzzahlLesen'
pattern="(\\b($readers)\\s*\\(|\\bistringstream\\b)"

# One pass over every checked file (comments taken off each line before the match).
files=()
while IFS= read -r -d '' file; do
  case $file in
    platform/* | host/* | common/gate.h | common/gate.cpp) continue ;;
    *_test.cpp | *_testing.h | */testing/* | *bench*) continue ;;
  esac
  files+=("$file")
done < <(git ls-files -z '*.cpp' '*.h')

found=0
if [ ${#files[@]} -gt 0 ] && PATTERN=$pattern perl -ne '
    BEGIN { $pattern = qr/$ENV{PATTERN}/; $hits = 0 }
    (my $code = $_) =~ s{//.*$}{};
    if ($code =~ $pattern) { print "$ARGV:$.:$_"; $hits++ }
    close ARGV if eof;
    END { exit($hits ? 0 : 1) }' "${files[@]}"; then
  found=1
fi

if [ $found -ne 0 ]; then
  echo "Zahlen, Daten und Texte fester Breite werden nur über das Tor gelesen (common/gate.h):" \
    "die Stellen oben lesen selbst oder schreiben Sterne." >&2
  exit 1
fi
