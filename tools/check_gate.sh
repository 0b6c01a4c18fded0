#!/usr/bin/env bash
# Numbers, dates and fixed-width texts enter through one gate (common/gate.h). This check fails
# when a source of a deliverable, of sheetcore/ or of common/ reads a number or a date itself, by
# any route: the office core's StringToDouble and StringToJulianDate, the C and C++ parsers (the
# ato*, strto*, wcsto* and sto* families, the *scanf family, from_chars, string streams), the
# unchecked list-row helpers LineNumber, LineLong and GanzzahlLesen (gone, not to come back), a
# macro whose body names one of them, an integer of an ini file or of the registry
# (GetPrivateProfileIntA, a registry value read into a number), and a hand-written digit loop
# (a digit's value taken as c - '0'). A name counts wherever it stands in the code: in a call split
# over lines or by a comment, as a function pointer (&strtod), in a using-declaration. Comments
# and the texts of string literals do not count.
#
# With --streng (or KVI_GATE_STRENG=1) it also fails on the raw readers of mask fields
# (ReadDouble, ReadLong, a call's a.Double/a.Long) and of record fields (a record's Double, Long
# and Word, ZahlImFeld, a memcpy of two, four or eight bytes into a number), on an amount text
# handed to a mask field outside the gate's writer, and on DoubleToString into a buffer.
# `./build.sh test` runs the check with the switch. A Long( of one argument whose receiver the
# file declares as Args (the literal items of the argument string) is no record read.
#
# tools/check_gate_allow.txt lists the places that may keep a form, each with its reason.
# The gate's own files, platform/, the host stand-in, tests, test support and benchmarks are not
# checked.
#
# Usage: tools/check_gate.sh [--streng] [--erlaubt <list>] [<file>...]
#   <file>...  check these files (paths as below the repository) instead of every source of the
#              working tree (the tracked ones and those git does not know yet, unless ignored)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

streng=${KVI_GATE_STRENG:-0}
erlaubt=$root/tools/check_gate_allow.txt
given=()
while [ $# -gt 0 ]; do
  case $1 in
    --streng) streng=1 ;;
    --erlaubt)
      erlaubt=$2
      shift
      ;;
    *) given+=("$1") ;;
  esac
  shift
done

# The files to check: the given ones as they are named, else every source of the working tree
# that git tracks or does not know yet (a new file is checked before it is added).
files=()
add() {
  case $1 in
    platform/* | host/* | common/gate.h | common/gate.cpp | common/gate_refusal.h) return ;;
    *_test.cpp | *_testing.h | */testing/* | *bench*) return ;;
  esac
  files+=("$1")
}
if [ ${#given[@]} -gt 0 ]; then
  for file in "${given[@]}"; do add "$file"; done
else
  cd "$root"
  while IFS= read -r -d '' file; do [ -f "$file" ] && add "$file"; done < <(
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -zu)
fi
[ ${#files[@]} -gt 0 ] || exit 0

# The macros of platform/ are looked at too: a macro there that wraps a parser is a route.
macros=()
if [ -d "$root/platform" ]; then
  while IFS= read -r -d '' file; do macros+=("$root/$file"); done < <(
    cd "$root" && git ls-files -z --cached --others --exclude-standard -- 'platform/*.h' |
      sort -zu | while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done || true)
fi

alle=1
[ ${#given[@]} -eq 0 ] || alle=0
status=0
ALLE=$alle STRENG=$streng ERLAUBT=$erlaubt MACROS="${macros[*]:-}" perl -e '
  use strict;
  use warnings;

  my $parsers = join "|", qw(
    StringToDouble StringToJulianDate atof atoi atol atoll _atoi64 _wtoi _wtol _wtof
    strtod strtof strtold strtol strtoll strtoul strtoull strtoimax strtoumax
    wcstod wcstof wcstold wcstol wcstoll wcstoul wcstoull wcstoimax wcstoumax
    stod stof stold stoi stol stoll stoul stoull
    sscanf fscanf scanf vsscanf vfscanf vscanf swscanf fwscanf wscanf vswscanf vfwscanf vwscanf
    from_chars LineNumber LineLong GanzzahlLesen);

  # The code of a source: comments and the texts of string literals blanked, line ends kept, so
  # that an offset still has its line. Character literals stay (a digit loop is seen by them).
  sub code_of {
    my ($text) = @_;
    $text =~ s{
        (//[^\n]*)                       # a line comment
      | (/\*.*?\*/)                      # a block comment
      | (R"([^(\s]*)\(.*?\)\4")          # a raw string literal
      | ("(?:[^"\\\n]|\\.)*")            # a string literal
      | (\x27(?:[^\x27\\\n]|\\[^\n][0-9a-fA-F]{0,7})\x27)  # a character literal: kept
    }{
      defined $6 ? $6
        : defined $5 ? "\"" . (" " x (length($5) - 2)) . "\""
        : do { (my $blank = $&) =~ s/[^\n]/ /g; $blank }
    }gsex;
    return $text;
  }

  sub slurp {
    my ($file) = @_;
    open my $in, "<", $file or die "$file: $!\n";
    local $/;
    my $text = <$in>;
    close $in;
    return $text;
  }

  # Macros whose body names a parser (in platform/ or in a checked file) are routes themselves.
  my %macro;
  for my $file ((split / /, $ENV{MACROS}), @ARGV) {
    next if $file eq "";
    my $code = code_of(slurp($file));
    while ($code =~ /^[ \t]*#[ \t]*define[ \t]+(\w+)((?:[^\n]*\\\n)*[^\n]*)/mg) {
      my ($name, $body) = ($1, $2);
      $macro{$name} = 1 if $body =~ /\b(?:$parsers)\b/;
    }
  }

  my @immer = (
    [parser  => qr/\b(?:$parsers)\b/],
    [stream  => qr/\b(?:w?istringstream|w?stringstream|i?strstream)\b/],
    [profile => qr/\b(?:GetPrivateProfileInt[AW]?|GetProfileInt[AW]?|GetProfileInt32)\b/],
    [registry => qr/\bRegQueryValueEx[AW]?\s*\([^;]*?
                    (?:reinterpret_cast\s*<\s*(?:BYTE|LPBYTE|unsigned\s+char)\s*\*\s*>\s*\(\s*&
                     |\(\s*(?:BYTE|LPBYTE|unsigned\s+char)\s*\*\s*\)\s*&)/x],
  );
  my @streng = (
    [digits  => qr/-\s*\x270\x27/],
    [mask    => qr/\b(?:ReadDouble|ReadLong)\s*\(
                  |(?:\.|->)\s*(?:Double|Long)\s*\(\s*[^(),;"]+,\s*[^(),;]+\)
                  |\bCopyMaskToValue\s*\(/x],
    [record  => qr/(?:\.|->)\s*Double\s*\(\s*[^(),;]*\)
                  |\bZahlImFeld\s*\(
                  |\bmemcpy\s*\(\s*&\s*([\w.\[\]>-]+)\s*,[^;]*?,\s*
                   (?:[248]|sizeof\s*\(?\s*(?:double|float|u?int(?:16|32|64)_t|short|int|long
                     |unsigned(?:\s+(?:short|int|long))?|\g{-1})\s*\)?)\s*\)/x],
    # The 32- or 16-bit field of a record read by offset or name (one argument); the receiver is the
    # word before it, so that the literal items of the argument string (Args) are told apart.
    [record  => qr/(?<empfaenger>\b\w+(?:\s*\(\s*\))?)?\s*(?:\.|->)\s*(?:Long|Word)\s*
                   \(\s*[^(),;]*\)/x, \&kein_argument],
    [maskwrite => qr/\b(?:WriteText|TextSchreiben|CopyToMask|KaViMaskEin)\s*\([^;]*?
                     \b(?:DoubleText|DoubleToString\w*|FixedText|SpaltenZahl)\b/x],
    [buffer  => qr/\bDoubleToString\w*\s*\(/],
  );

  # The allowance list: "<form>|<file>|<text on the line, or empty for the whole file>|<reason>".
  my @allowed;
  if (-f $ENV{ERLAUBT}) {
    open my $in, "<", $ENV{ERLAUBT} or die "$ENV{ERLAUBT}: $!\n";
    while (my $line = <$in>) {
      chomp $line;
      $line =~ s/\r$//;
      next if $line =~ /^\s*(#|$)/;
      my ($form, $file, $text, $reason) = split /\|/, $line, 4;
      die "$ENV{ERLAUBT}: $.: Eintrag ohne Grund: $line\n" unless defined $reason && $reason =~ /\S/;
      push @allowed, [$form, $file, $text, 0, $.];
    }
  }
  sub allowed {
    my ($form, $file, $line) = @_;
    for my $a (@allowed) {
      next unless $a->[0] eq $form && $a->[1] eq $file;
      next unless $a->[2] eq "" || index($line, $a->[2]) >= 0;
      $a->[3]++;
      return 1;
    }
    return 0;
  }

  # The names a file declares as Args (the argument string: its literal items are no record
  # field), and the usual ones of the frame.
  my %args_namen;
  sub kein_argument {
    my ($code) = @_;
    my $e = $+{empfaenger};
    return 1 unless defined $e;
    $e =~ s/\s*\(\s*\)$//;
    return !$args_namen{$e};
  }

  my @forms = (@immer, $ENV{STRENG} ? @streng : ());
  my $hits = 0;
  for my $file (@ARGV) {
    my $source = slurp($file);
    my $code = code_of($source);
    my @lines = split /\n/, $source, -1;
    %args_namen = (args => 1, args_ => 1, Argumente => 1);
    $args_namen{$1} = 1 while $code =~ /\bArgs\s*(?:const\s*)?&?\s*(\w+)/g;
    my @found = @forms;
    if (%macro) {
      my $names = join "|", map { quotemeta } sort keys %macro;
      push @found, [macro => qr/\b(?:$names)\b/];
    }
    my %seen;
    for my $f (@found) {
      my ($form, $pattern, $gilt) = @$f;
      while ($code =~ /$pattern/g) {
        next if $gilt && !$gilt->($code);
        my $at = $-[0];
        my $number = (substr($code, 0, $at) =~ tr/\n//) + 1;
        my $line = $lines[$number - 1];
        next if $seen{"$form:$number"}++;
        next if allowed($form, $file, $line);
        print "$file:$number: [$form] $line\n";
        $hits++;
      }
    }
  }
  # Over every tracked source, an entry of an active form that allows nothing has outlived its
  # place and goes.
  if ($ENV{ALLE}) {
    my %active = map { $_->[0] => 1 } @forms;
    for my $a (@allowed) {
      next unless $active{$a->[0]} && !$a->[3];
      print "$ENV{ERLAUBT}:$a->[4]: [$a->[0]] $a->[1] erlaubt eine Stelle, die es nicht mehr gibt\n";
      $hits++;
    }
  }
  exit($hits ? 1 : 0);' "${files[@]}" || status=$?
if [ $status -eq 1 ]; then
  echo "Zahlen, Daten und Texte fester Breite werden nur über das Tor gelesen und geschrieben" \
    "(common/gate.h): die Stellen oben lesen selbst, schreiben einen Betrag am Tor vorbei oder" \
    "stehen nicht in tools/check_gate_allow.txt." >&2
  exit 1
fi
if [ $status -ne 0 ]; then
  echo "tools/check_gate.sh: die Prüfung selbst ist gescheitert (Status $status)." >&2
  exit 2
fi
