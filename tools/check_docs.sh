#!/usr/bin/env bash
# The documents stay a door into the repository. This check fails when
# - a scenario of examples/ (`<name>.scn`) is not named in the index of docs/scenarios.md;
# - a benchmark (`<name>_bench.cpp`) is not named on docs/benchmarks.md, or README.md counts
#   another number of them;
# - the table of declared exceptions of docs/conventions.md (its rows from the heading cell
#   "Exception" on) differs from the declarations of the sources (tools/declarations.pl): a
#   declaration with an exception whose export and mode its row does not name, or an export and
#   mode that a row names but that is not declared with that exception. The last cell of a row
#   names exports in backticks, each followed by its modes where it has them ("3", "1 to 3, 5",
#   "other", "\"UPD\""; none: every declaration of the export), then what they are, in words;
# - a link of README.md, docs/*.md or dictionary/README.md leaves the repository (a scheme such
#   as https: or mailto:, an absolute path, a path above the repository's root), points to a file
#   that is not in the working tree, or to a heading that the target document does not have.
# It reads the files of the working tree that git tracks or does not know yet (not the ignored
# ones), so that a new scenario, benchmark or document is checked before it is added.
# Headings become anchors as the usual Markdown renderers make them: lower case, every character
# but letters, digits, blanks, '-' and '_' dropped, blanks as '-'.
set -euo pipefail
cd "$(dirname "$0")/.."

# The files of the working tree that match the patterns: tracked or not yet known to git, not
# ignored, and there (a tracked file deleted in the tree is no file).
files() {
  git ls-files --cached --others --exclude-standard -- "$@" | sort -u |
    while IFS= read -r f; do [ -e "$f" ] && printf '%s\n' "$f"; done
}

failed=0
fail() {
  echo "$1" >&2
  failed=1
}

# The scenario index: the part of docs/scenarios.md from its heading "The example scenarios" on.
index=$(sed -n '/^## The example scenarios/,$p' docs/scenarios.md)
while IFS= read -r scenario; do
  name=${scenario##*/}
  grep -qF "\`$name\`" <<<"$index" ||
    fail "docs/scenarios.md: das Szenario $scenario fehlt im Verzeichnis der Beispiele."
done < <(files 'examples/*.scn')

while IFS= read -r bench; do
  name=${bench##*/}
  grep -qF "\`$name\`" docs/benchmarks.md ||
    fail "docs/benchmarks.md: der Benchmark $bench fehlt."
done < <(files '*_bench.cpp')
# The README counts the benchmark programs: as many as there are.
benches=$(files '*_bench.cpp' | wc -l)
grep -qE "^- Benchmarks: $benches programs" README.md ||
  fail "README.md: die Zahl der Benchmarks ist nicht $benches."

# The declared exceptions: the table against the declarations.
if ! perl tools/declarations.pl | perl -CSD -e '
  use strict;
  use utf8;
  use warnings;
  my ($doc) = @ARGV;
  my (%erklaert, %export_hat, @fehler);
  while (<STDIN>) {
    chomp;
    my ($export, $modus, $art, $ausnahme, $ort) = split /\t/, $_, -1;
    next if $export =~ /^#/ || $ausnahme eq "Keine";
    if ($export eq "?") {
      push @fehler, "$ort: die Erklärung mit Ausnahme::$ausnahme nennt in ihrem Kommentar kein Export.";
      next;
    }
    $erklaert{$ausnahme}{"$export\t$modus"} = $ort;
    $export_hat{$ausnahme}{$export} = 1;
  }
  open(my $dh, "<:encoding(UTF-8)", $doc) or die "$doc: $!";
  my ($in_tabelle, $nr, %genannt) = (0, 0);
  for my $line (<$dh>) {
    ++$nr;
    if ($line =~ /^\|\s*Exception\s*\|/) { $in_tabelle = 1; next; }
    next unless $in_tabelle;
    last unless $line =~ /^\|/;
    my @zellen = split /\|/, $line;
    shift @zellen;
    next if $zellen[0] =~ /^\s*-+\s*$/;
    my ($ausnahme) = $zellen[0] =~ /`(\w+)`/ or next;
    my $letzte = $zellen[-1] =~ /\S/ ? $zellen[-1] : $zellen[-2];
    while ($letzte =~ /`(\w+)`((?:\s*,?\s*(?:\d+(?:\s*(?:to|-)\s*\d+)?|other|"[^"]*"))*)/g) {
      my ($export, $modi) = ($1, $2);
      my @modi;
      while ($modi =~ /(\d+)\s*(?:to|-)\s*(\d+)|(\d+)|(other)|"([^"]*)"/g) {
        push @modi, defined $1 ? ($1 .. $2) : defined $3 ? $3 : defined $4 ? $4 : $5;
      }
      if (!@modi) {
        $genannt{$ausnahme}{"$export\t*"} = 1;
        push @fehler, "$doc:$nr: $export ist mit keiner Erklärung Ausnahme::$ausnahme erklärt."
          unless $export_hat{$ausnahme}{$export};
        next;
      }
      for my $modus (@modi) {
        $genannt{$ausnahme}{"$export\t$modus"} = 1;
        push @fehler, "$doc:$nr: $export $modus ist nicht mit Ausnahme::$ausnahme erklärt."
          unless $erklaert{$ausnahme}{"$export\t$modus"};
      }
    }
  }
  close $dh;
  for my $ausnahme (sort keys %erklaert) {
    for my $schluessel (sort keys %{$erklaert{$ausnahme}}) {
      my ($export) = split /\t/, $schluessel;
      next if $genannt{$ausnahme}{$schluessel} || $genannt{$ausnahme}{"$export\t*"};
      (my $name = $schluessel) =~ s/\t/ /;
      $name =~ s/\s+$//;
      push @fehler, "$doc: $name ist mit Ausnahme::$ausnahme erklärt ($erklaert{$ausnahme}{$schluessel}) und fehlt in der Tabelle der erklärten Ausnahmen.";
    }
  }
  print STDERR "$_\n" for @fehler;
  exit(@fehler ? 1 : 0);
' docs/conventions.md; then
  failed=1
fi

# The links: one line per link, "<document>:<line>:<target>", then each target checked.
mapfile -t documents < <(files README.md 'docs/*.md' dictionary/README.md)
mapfile -t tracked < <(files)
declare -A known=()
for file in "${tracked[@]}"; do
  known[$file]=1
  folder=$file
  while [[ $folder == */* ]]; do
    folder=${folder%/*}
    known[$folder]=1
  done
done

# The anchors of a document: one per heading outside fenced code, read once per document and
# kept in the shell, so that a page of many links costs no process a link.
declare -A anchor_known anchor_read
has_anchor() {
  if [ -z "${anchor_read[$1]:-}" ]; then
    anchor_read[$1]=1
    local a
    while IFS= read -r a; do anchor_known["$1#$a"]=1; done < <(anchors_of "$1")
  fi
  [ -n "${anchor_known["$1#$2"]:-}" ]
}
anchors_of() {
  perl -CSD -ne '
    $fence = !$fence if /^```/;
    next if $fence || !/^#+\s+(.*?)\s*$/;
    my $a = lc $1;
    $a =~ s/[^\w\- ]//g;
    $a =~ s/ /-/g;
    print "$a\n";' "$1"
}

while IFS=: read -r document line target; do
  where="$document:$line"
  if [[ $target =~ ^[A-Za-z][A-Za-z0-9+.-]*: || $target == /* || $target == //* ]]; then
    fail "$where: der Verweis $target führt aus dem Repository hinaus."
    continue
  fi
  path=${target%%#*}
  anchor=
  [[ $target == *'#'* ]] && anchor=${target#*#}
  if [ -z "$path" ]; then
    resolved=$document
  else
    # The target relative to the document's folder, "." and ".." resolved without leaving the
    # repository.
    base=
    [[ $document == */* ]] && base=${document%/*}
    parts=()
    IFS=/ read -r -a steps <<<"${base:+$base/}$path"
    outside=0
    for step in "${steps[@]}"; do
      case $step in
        '' | .) ;;
        ..)
          if [ ${#parts[@]} -eq 0 ]; then
            outside=1
            break
          fi
          unset 'parts[${#parts[@]}-1]'
          ;;
        *) parts+=("$step") ;;
      esac
    done
    if [ $outside -ne 0 ]; then
      fail "$where: der Verweis $target führt aus dem Repository hinaus."
      continue
    fi
    resolved=
    for step in "${parts[@]}"; do resolved+=${resolved:+/}$step; done
    if [ -z "${known[$resolved]:-}" ]; then
      fail "$where: der Verweis $target zeigt auf nichts, was im Repository steht."
      continue
    fi
  fi
  if [ -n "$anchor" ] && [[ $resolved == *.md ]] &&
    ! has_anchor "$resolved" "$anchor"; then
    fail "$where: $resolved hat keine Überschrift zum Anker #$anchor."
  fi
done < <(perl -CSD -ne '
    $fence = !$fence if /^```/;
    next if $fence;
    s/`[^`]*`//g;
    while (/\]\(([^)\s]+)(?:\s+"[^"]*")?\)/g) { print "$ARGV:$.:$1\n" }
    while (/<((?:https?|ftp|mailto):[^>]+)>/g) { print "$ARGV:$.:$1\n" }
    while (/(?<![(<])\b((?:https?|ftp):\/\/\S+)/g) { print "$ARGV:$.:$1\n" }
    close ARGV if eof;' "${documents[@]}")

if [ $failed -ne 0 ]; then
  echo "Die Dokumente oben sind zu ergänzen oder zu berichtigen (docs/build.md)." >&2
  exit 1
fi
