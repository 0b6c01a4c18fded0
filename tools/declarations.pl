#!/usr/bin/env perl
# The declarations (`Erklaerung`, winapi/guarded_call.h) of the sources named on the command line,
# one line each: export, mode, kind of taking (`Nahme`), exception (`Ausnahme`, "Keine" when it
# names none) and file:line, parted by tabs. tools/check_taken_once.sh and tools/check_docs.sh read
# them. A declaration belongs to
# - a row of a mode table (`{<mode>, <handler>, {Nahme::..., ...}, ...}`) or of a hook's or a
#   handler's own table inside an export: the export and the row's mode (`kAnyOtherMode` is the
#   mode "other", a text mode its text);
# - a declaration beside an export without modes (`static constexpr Erklaerung k...{...}` in its
#   body): the export, no mode;
# - a declaration of a sub-mode outside an export: the export and mode that the comment lines
#   directly above it name ("sub-mode 2 of KaViEinstellFunc 14"); the export alone for a function
#   without modes whose declaration stands before its body.
# A declaration that belongs to no export is printed with "?" as its export. The last line counts
# the rows that still hold the placeholder `kUnerklaert`: "#kUnerklaert<TAB><count>".
#
#   perl tools/declarations.pl [FILE...]   (none: every source below the current folder that is
#                                           neither a test nor a benchmark, outside build*, .git
#                                           and testing folders)
use strict;
use utf8;
use warnings;
use File::Find;
binmode STDOUT, ":encoding(UTF-8)";

unless (@ARGV) {
  my @gefunden;
  find({ no_chdir => 1,
         wanted => sub {
           my $name = $_;
           $name =~ s{.*/}{};
           if ($name =~ /^(build.*|\.git|testing)$/) { $File::Find::prune = 1; return; }
           push @gefunden, $_ if -f $_ && $name =~ /\.(cpp|h)$/ && $name !~ /_(test|bench)\.cpp$/;
         } }, ".");
  @ARGV = sort @gefunden;
}

my $offen = 0;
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

# The "}" that closes the "{" at position $p of $text, or the end of the text.
sub schliessende_klammer {
  my ($text, $p) = @_;
  my $tiefe = 0;
  for (my $i = $p; $i < length($text); ++$i) {
    my $c = substr($text, $i, 1);
    if ($c eq "{") { ++$tiefe; }
    elsif ($c eq "}") { return $i if --$tiefe == 0; }
  }
  return length($text);
}

my %inhalt;
for my $file (@ARGV) {
  open(my $fh, "<:encoding(UTF-8)", $file) or die "$file: $!";
  local $/;
  $inhalt{$file} = <$fh>;
  close $fh;
  $exporte{$1} = 1 while $inhalt{$file} =~ /^KVI_EXPORT\b[^(]*?\b(\w+)\s*\(/mg;
}

for my $file (@ARGV) {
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
    my $zeile = 1 + (substr($text, 0, $p) =~ tr/\n//);
    my ($export) = map { $_->[0] } grep { $_->[1] <= $p && $p < $_->[2] } @koerper;
    my $klammer = offene_klammer($text, $p);
    next if $klammer < 0;
    # The exception, within the declaration's braces.
    my $erklaerung = substr($text, $klammer, schliessende_klammer($text, $klammer) - $klammer);
    my $ausnahme = $erklaerung =~ /Ausnahme::(\w+)/ ? $1 : "Keine";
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
        $export = "?" if !$gefunden && !defined $export;
      }
    } else {
      next unless defined $export;
      my $reihe_text = substr($text, $reihe + 1, $klammer - $reihe - 1);
      ($modus) = split /,/, $reihe_text;
      $modus = modus_von($modus);
    }
    print "$export\t$modus\t$art\t$ausnahme\t$file:$zeile\n";
  }
}
print "#kUnerklaert\t$offen\n";
