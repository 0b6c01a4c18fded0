#!/usr/bin/env bash
# docs/taken_once.md can not miss a mode that takes once. This check takes every declaration
# `Nahme::Einmal` of the sources (winapi/guarded_call.h), each with its export and mode as
# tools/declarations.pl finds them (a row of a mode table, a declaration beside an export, a
# sub-mode named by the comment above it).
# It fails when docs/taken_once.md has no row for such an export and mode, when a row of the
# document's tables of taking steps names an export and mode that is declared but not `Einmal`,
# and when a row of a table under a heading "... take nothing ..." names one declared `Einmal`.
# A row of the document names its exports in backticks in its first cell and its modes in the
# second ("14, sub-mode 2", "1 to 3, 5", "other", "\"UPD\""; none or a word: the whole export).
# Rows that still hold the placeholder `kUnerklaert` are skipped and counted.
#
#   tools/check_taken_once.sh [root]   (default: the repository of this script)
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
root=${1:-"$tools/.."}
cd "$root"

perl "$tools/declarations.pl" | perl -CSD -e '
use strict;
use utf8;
use warnings;

my ($doc) = @ARGV;
my @fehler;
my %nahme;         # "export\tmode" => { kind => 1 }
my $offen = 0;     # rows still holding kUnerklaert

# The declarations (tools/declarations.pl): export, mode, kind, exception, place.
while (my $line = <STDIN>) {
  chomp $line;
  my ($export, $modus, $art, $ausnahme, $ort) = split /\t/, $line, -1;
  if ($export eq "#kUnerklaert") { $offen = $modus; next; }
  if ($export eq "?") {
    push @fehler, "$ort: die Erklärung Nahme::Einmal nennt in ihrem Kommentar kein Export und keinen Modus."
      if $art eq "Einmal";
    next;
  }
  $nahme{"$export\t$modus"}{$art} = 1;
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
' docs/taken_once.md
