#!/usr/bin/env bash
# docs/taken_once.md can not miss a mode that takes once. This check collects every declaration
# `Nahme::Einmal` of the sources (winapi/guarded_call.h):
# - a row of a mode table (`{<mode>, <handler>, {Nahme::Einmal, ...}, ...}`) or of a hook's or a
#   handler's own table inside an export: the export and the row's mode (`kAnyOtherMode` is the
#   mode "other", a text mode its text);
# - a declaration beside an export without modes (`static constexpr Erklaerung k...{...}` in its
#   body): the export, no mode;
# - a declaration of a sub-mode outside an export: the export and mode that the comment lines
#   directly above it name ("sub-mode 2 of KaViEinstellFunc 14"); the export alone for a function
#   without modes whose declaration stands before its body.
# It fails when docs/taken_once.md has no row for such an export and mode, when a row of the
# document's tables of taking steps names an export and mode that is declared but not `Einmal`,
# and when a row of a table under a heading "... take nothing ..." names one declared `Einmal`.
# A row of the document names its exports in backticks in its first cell and its modes in the
# second ("14, sub-mode 2", "1 to 3, 5", "other", "\"UPD\""; none or a word: the whole export).
# Rows that still hold the placeholder `kUnerklaert` are skipped and counted.
#
#   tools/check_taken_once.sh [root]   (default: the repository of this script)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

mapfile -d '' sources < <(find . \( -name 'build*' -o -name '.git' -o -name testing \) -prune -o \
  \( -name '*.cpp' -o -name '*.h' \) ! -name '*_test.cpp' ! -name '*_bench.cpp' -print0 | sort -z)

perl -CSD -e '
use strict;
use utf8;
use warnings;

my ($doc, @files) = @ARGV;
my @fehler;
my %nahme;         # "export\tmode" => { kind => 1 }
my $offen = 0;     # rows still holding kUnerklaert
my %exporte;

sub modus_von {
  my ($t) = @_;
  $t =~ s/^\s+|\s+$//g;
  return "other" if $t eq "kAnyOtherMode";
  if ($t =~ /^"(.*)"$/) { my $x = $1; $x =~ s/\s+$//; return $x; }
  return $t;
}

# The unmatched "{" before position $p of $text, or -1.
sub offene_klammer {
  my ($text, $p) = @_;
  my $tiefe = 0;
  for (my $i = $p - 1; $i >= 0; --$i) {
    my $c = substr($text, $i, 1);
    if ($c eq "}") { ++$tiefe; }
    elsif ($c eq "{") { return $i if $tiefe == 0; --$tiefe; }
  }
  return -1;
}

my %inhalt;
for my $file (@files) {
  open(my $fh, "<:encoding(UTF-8)", $file) or die "$file: $!";
  local $/;
  $inhalt{$file} = <$fh>;
  close $fh;
  $exporte{$1} = 1 while $inhalt{$file} =~ /^KVI_EXPORT\b[^(]*?\b(\w+)\s*\(/mg;
}

for my $file (@files) {
  my $text = $inhalt{$file};
  # The bodies of the exports: from "KVI_EXPORT ... Name(" to the first "}" at the start of a line.
  my @koerper;
  while ($text =~ /^KVI_EXPORT\b[^(]*?\b(\w+)\s*\(/mg) {
    my ($name, $anfang) = ($1, $-[0]);
    my $ende = index($text, "\n}", $anfang);
    $ende = length($text) if $ende < 0;
    push @koerper, [$name, $anfang, $ende];
    pos($text) = $ende;
  }
  $offen++ while $text =~ /\{\s*[^{},]+,\s*[\w:<>, ]+?,\s*kUnerklaert\b/g;
  while ($text =~ /Nahme::(\w+)/g) {
    my ($art, $p) = ($1, $-[0]);
    next if $art eq "Offen";
    my ($export) = map { $_->[0] } grep { $_->[1] <= $p && $p < $_->[2] } @koerper;
    my $klammer = offene_klammer($text, $p);
    next if $klammer < 0;
    my $davor = substr($text, 0, $klammer);
    $davor =~ s/\s+$//;
    my $modus = "";
    my $eigene = $davor =~ /(\bk\w*|=)$/;        # "kName{" or "kName = {": a declaration
    my $reihe = -1;
    if (!$eigene) {
      # an element: of a row (its first item is the mode) or of an array of declarations
      $reihe = offene_klammer($text, $klammer);
      next if $reihe < 0;
      my $vor_reihe = substr($text, 0, $reihe);
      $vor_reihe =~ s/\s+$//;
      $eigene = $vor_reihe =~ /\[\]\s*=$/ && $vor_reihe =~ /Erklaerung\s+k\w*\[\]\s*=$/;
      $klammer = $reihe if $eigene;
    }
    if ($eigene) {
      if (!defined $export || $reihe >= 0) {
        # outside an export, or an array of sub-modes: the comment lines above name it
        my @zeilen = split /\n/, substr($text, 0, $klammer);
        pop @zeilen;
        my $kommentar = "";
        $kommentar = pop(@zeilen) . " " . $kommentar while @zeilen && $zeilen[-1] =~ /^\s*\/\//;
        my $gefunden;
        while ($kommentar =~ /\b(\w+)\s+(\d+|"[^"]*")/g) {
          if ($exporte{$1}) { ($export, $modus) = ($1, modus_von($2)); $gefunden = 1; last; }
        }
        # a declaration of an export without modes, outside its body: the export alone
        if (!$gefunden && !defined $export) {
          while ($kommentar =~ /\b(\w+)\b/g) {
            if ($exporte{$1}) { ($export, $modus) = ($1, ""); $gefunden = 1; last; }
          }
        }
        if (!$gefunden && !defined $export) {
          if ($art eq "Einmal") {
            my $zeile = 1 + (substr($text, 0, $p) =~ tr/\n//);
            push @fehler, "$file:$zeile: die Erklärung Nahme::Einmal nennt in ihrem Kommentar kein Export und keinen Modus.";
          }
          next;
        }
      }
    } else {
      next unless defined $export;
      my $zeile = substr($text, $reihe + 1, $klammer - $reihe - 1);
      ($modus) = split /,/, $zeile;
      $modus = modus_von($modus);
    }
    $nahme{"$export\t$modus"}{$art} = 1;
  }
}

# The document: every table row with its exports and modes, and whether its table is one of
# the steps that take nothing.
open(my $dh, "<:encoding(UTF-8)", $doc) or die "$doc: $!";
my $nichts = 0;
my %im_dokument;   # "export\tmode" => 1 (rows of taking steps)
my $nr = 0;
for my $line (<$dh>) {
  ++$nr;
  if ($line =~ /^#+\s+(.*)/) { $nichts = $1 =~ /take nothing/i ? 1 : 0; next; }
  next unless $line =~ /^\|/;
  my @zellen = split /\|/, $line;
  shift @zellen;
  next if @zellen < 2 || $zellen[0] =~ /^\s*-+\s*$/ || $zellen[0] !~ /`/;
  my ($erste, $zweite) = @zellen;
  $zweite =~ s/\([^)]*\)//g;
  my @modi;
  for my $teil (split /[,;]/, $zweite) {
    $teil =~ s/^\s+|\s+$//g;
    next if $teil =~ /^(sub-mode|type)\b/;
    if ($teil =~ /^(\d+)\s*(?:to|-)\s*(\d+)$/) { push @modi, $1 .. $2; }
    elsif ($teil =~ /^\d+$/ || $teil eq "other") { push @modi, $teil; }
    elsif ($teil =~ /^"([^"]*)"$/) { push @modi, $1; }
  }
  @modi = ("") unless @modi;
  while ($erste =~ /`(\w+)`(?:\s+(\d+))?/g) {
    my ($export, $eigener) = ($1, $2);
    for my $modus (defined $eigener ? ($eigener) : @modi) {
      my $schluessel = exists $nahme{"$export\t$modus"} ? "$export\t$modus" : "$export\t";
      my $arten = $nahme{$schluessel};
      if ($nichts) {
        push @fehler, "$doc:$nr: $export $modus steht bei den Schritten, die nichts nehmen, ist aber Nahme::Einmal erklärt."
          if $arten && $arten->{Einmal};
        next;
      }
      $im_dokument{"$export\t$modus"} = 1;
      push @fehler, "$doc:$nr: $export $modus steht bei den Schritten, die einmal nehmen, ist aber nicht Nahme::Einmal erklärt."
        if $arten && !$arten->{Einmal};
    }
  }
}
close $dh;

for my $schluessel (sort keys %nahme) {
  next unless $nahme{$schluessel}{Einmal};
  my ($export, $modus) = split /\t/, $schluessel, -1;
  next if $im_dokument{$schluessel} || $im_dokument{"$export\t"};
  # a declaration of the whole export is met by any row of the export
  next if $modus eq "" && grep { /^\Q$export\E\t/ } keys %im_dokument;
  push @fehler, "$doc: $export" . ($modus ne "" ? " $modus" : "") .
    " ist Nahme::Einmal erklärt und fehlt in der Aufstellung.";
}

print "check_taken_once: $offen Zeilen noch ohne Erklärung (kUnerklaert) übersprungen.\n" if $offen;
print STDERR "$_\n" for @fehler;
exit(@fehler ? 1 : 0);
' docs/taken_once.md "${sources[@]}"
