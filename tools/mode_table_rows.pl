#!/usr/bin/env perl
# Puts the comment that names the file of a row's handler on a line of its own above the row, in
# every table of rows (`... kModes[] = {`, a hook's table) of the files named: a comment trailing a
# row is aligned by clang-format with those of the rows around it, so that a row made longer moves
# the comments of its untouched neighbours; a comment line of its own is aligned with nothing.
#   perl tools/mode_table_rows.pl $(git ls-files '*modes.cpp') && clang-format -i <the same>
# A file whose rows have their comments above them already stays as it is.
use strict;
use warnings;
for my $file (@ARGV) {
  open(my $in, "<", $file) or die $file;
  my @lines = <$in>;
  close $in;
  my (@out, $start, $balance, $in_table);
  $in_table = 0;
  $start = -1;
  for my $line (@lines) {
    if (!$in_table && $line =~ /\[\]\s*=\s*\{\s*$/) { $in_table = 1; push @out, $line; next; }
    if (!$in_table) { push @out, $line; next; }
    if ($start < 0 && $line =~ /^\s*\};\s*$/) { $in_table = 0; push @out, $line; next; }
    if ($start < 0 && $line =~ /^\s*\{/) { $start = scalar @out; $balance = 0; }
    my $code = $line;
    $code =~ s{//.*$}{};
    $code =~ s{"(?:[^"\\]|\\.)*"}{""}g;
    $balance += () = $code =~ /\{/g;
    $balance -= () = $code =~ /\}/g;
    if ($start >= 0 && $balance == 0) {
      if ($line =~ /^(.*\},)\s+\/\/\s?(.*)$/) {
        my ($row, $comment) = ($1, $2);
        my $first = $start < @out ? $out[$start] : $line;
        my ($indent) = $first =~ /^(\s*)/;
        splice(@out, $start, 0, "$indent// $comment\n");
        push @out, "$row\n";
      } else {
        push @out, $line;
      }
      $start = -1;
      next;
    }
    push @out, $line;
  }
  open(my $o, ">", $file) or die $file;
  print $o @out;
  close $o;
}
