#!/usr/bin/env perl
# The items of every mode of the mask functions, from the comments above their handlers.
#   perl tools/mode_items.pl --write   writes docs/items/<library>.md and links the mode cells of
#                                      the mode tables in docs/<library>.md to them
#   perl tools/mode_items.pl --check   fails (exit 1) on a handler whose items are not described,
#                                      and on a page or a mode table that --write would change
# A mode's row in its family's modes.cpp names the handler, and the comment line above the row
# the handler's file (its path in the library, or in sheetcore/). The comment block above the
# handler's definition (or above its declaration in the header of the same name) describes the
# items in one paragraph that begins with a comment line "Items:" (or "Items (<which>):", e.g.
# "Items (as mode 7):") and runs to the end of the block. A handler with no items of its own says
# "Items: none."
use strict;
use warnings;
use File::Find;
use File::Basename;
use Cwd qw(abs_path);

my $mode = shift // '';
die "Aufruf: perl tools/mode_items.pl --write | --check\n" unless $mode =~ /^--(write|check)$/;
my $root = dirname(dirname(abs_path($0)));
chdir $root or die "$root: $!\n";

my @libraries = qw(feecalc32 costcalc32 enforce32 accident32);
my %title = (
  feecalc32  => "the lawyer's library (feecalc32)",
  costcalc32 => "the notary's library (costcalc32)",
  enforce32  => "dunning and enforcement (enforce32)",
  accident32 => "accident claims (accident32)",
);

sub slurp {
  my ($file) = @_;
  open my $in, '<:raw', $file or return undef;
  local $/;
  my $text = <$in>;
  return $text;
}

# The comment block that ends right above line index $i of @lines (blank lines between it and
# the line are not allowed), as its lines without "// ".
sub comment_above {
  my ($lines, $i) = @_;
  my @block;
  for (my $j = $i - 1; $j >= 0; --$j) {
    last unless $lines->[$j] =~ m{^\s*//\s?(.*)$};
    unshift @block, $1;
  }
  return @block;
}

# The items paragraph of a comment block, joined into one line; undef when there is none.
sub items_of {
  my @block = @_;
  for my $k (0 .. $#block) {
    next unless $block[$k] =~ /(?:^|[\s.;])(Items(?: \([^)]*\))?:.*)$/;
    my $text = join ' ', map { s/^\s+|\s+$//gr } $1, @block[$k + 1 .. $#block];
    $text =~ s/\s+/ /g;
    return $text;
  }
  return undef;
}

my %definition_cache;

# The items paragraph of handler $name in $file: above its definition there, or above its
# declaration in the header of the same stem.
sub handler_items {
  my ($name, $file) = @_;
  for my $candidate ($file, $file =~ s/\.cpp$/.h/r) {
    next unless -f $candidate;
    my $lines = $definition_cache{$candidate} //= [split /\n/, slurp($candidate), -1];
    for my $i (0 .. $#$lines) {
      my $line = $lines->[$i];
      # A definition or declaration: a return type, the name, its parameters (a template or
      # attributes on the line above are passed over).
      next unless $line =~ /^(?:[A-Za-z_][\w:<>,\s\*&]*\s[\*&]?)\Q$name\E\s*\(/;
      my $k = $i;
      --$k while $k > 0 && $lines->[$k - 1] =~ /^\s*(template\s*<|\[\[)/;
      my $items = items_of(comment_above($lines, $k));
      # A handler of a group under one comment: declarations one under the other, or one-line
      # handlers one under the other, the comment above the first of them.
      for (my $up = $k; !defined $items && $up > 0 && $k - $up < 16; --$up) {
        my $above = $lines->[$up - 1];
        last unless $above =~ /^(?:[A-Za-z_].*\);\s*(?:\/\/.*)?|[A-Za-z_].*\)\s*\{|\}|\s+return [^;]*;)$/;
        $items = items_of(comment_above($lines, $up - 1)) if $lines->[$up - 2] =~ m{^\s*//};
      }
      return $items if defined $items;
    }
  }
  return undef;
}

# Every mode row of a library: [export, mode, handler, file].
sub mode_rows {
  my ($library) = @_;
  my @modes_files;
  find(
    {
      wanted => sub {
        if (-d $_ && /^(build.*|\.git)$/) { $File::Find::prune = 1; return }
        push @modes_files, $File::Find::name if $_ eq 'modes.cpp';
      },
      no_chdir => 0,
    },
    $library
  );
  my @rows;
  for my $f (sort @modes_files) {
    my @lines = split /\n/, slurp($f);
    my ($export, $inside, $depth, $row, $comment) = ('', 0, 0, '', '');
    for my $line (@lines) {
      $export = $1 if $line =~ /KVI_EXPORT\s+(?:int|double)\s+(\w+)\(/;
      if ($line =~ /kModes\[\]\s*=/) { ($inside, $depth, $row, $comment) = (1, 0, '', ''); next }
      next unless $inside;
      if ($depth == 0 && $line =~ m{^\s*//\s*(\S+\.(?:cpp|h))\s*$}) { $comment = $1; next }
      my $quoted = 0;
      my @c = split //, $line;
      for (my $i = 0; $i < @c; ++$i) {
        my $ch = $c[$i];
        if ($quoted) {
          if ($ch eq '\\') { ++$i; next }
          $quoted = 0 if $ch eq '"';
          $row .= $ch if $depth > 0;
          next;
        }
        if ($ch eq '"') { $quoted = 1; $row .= $ch if $depth > 0; next }
        last if $ch eq '/' && ($c[$i + 1] // '') eq '/';
        if ($ch eq '{') { ++$depth }
        elsif ($ch eq '}') {
          if ($depth == 0) { $inside = 0; last }
          --$depth;
          if ($depth == 0) {
            my ($m) = $row =~ /^\s*\{\s*("[^"]*"|[^,\s]+)/;
            $m =~ s/^"|"$//g;
            my $inner = $row =~ s/"[^"]*"//gr;
            $inner =~ s/<[^<>]*>//g;                 # a template's arguments out
            $inner =~ s/\{[^{}]*\}//g;               # the declaration's braces out
            $inner =~ s/^\s*\{//;
            my ($handler) = grep { /^[A-Za-z_][\w:]*$/ && !/^(true|false|k[A-Z]\w*)$/ }
              map { s/^\s+|\s+$//gr } split /,/, $inner;
            push @rows, [$export, $m, $handler // '', $comment, $f];
            ($row, $comment) = ('', '');
            next;
          }
        }
        $row .= $ch if $depth > 0;
      }
      $row .= ' ' if $depth > 0;
    }
  }
  return @rows;
}

my %library_sources;
sub library_sources {
  my ($library) = @_;
  return @{ $library_sources{$library} //= [
    map { s{^\./}{}r } grep { !/_test\.cpp$/ } split /\n/, `git ls-files --cached --others --exclude-standard -- '$library/*.cpp' 'sheetcore/*.cpp'`
  ] };
}

sub anchor { my ($export, $m) = @_; return lc("$export-$m") =~ s/[^a-z0-9_ -]//gr =~ s/ /-/gr }

my @missing;
my %pages;
my %links;    # "export\tmode" -> link target, per library
for my $library (@libraries) {
  my @rows = mode_rows($library);
  my $page = "# The items of every mode: $title{$library}\n\n"
    . "Generated by `perl tools/mode_items.pl --write` from the comment above each handler; "
    . "`./build.sh test` fails when a handler's items are not described or this page is out of "
    . "date. How to read them: [the items of a call](../scenarios.md#the-items-of-a-call).\n";
  my $last = '';
  for my $r (@rows) {
    my ($export, $m, $handler, $file, $modes_file) = @$r;
    $handler =~ s/^.*:://;
    my ($path) = grep { $file ne '' && -f } ("$library/$file", "sheetcore/$file", $file);
    my $items = $path && $handler ? handler_items($handler, $path) : undef;
    # A row that names no file (or another): the handler's definition anywhere in the library.
    if (!defined $items && $handler) {
      for my $candidate (library_sources($library)) {
        $items = handler_items($handler, $candidate);
        if (defined $items) { $path = $candidate; last }
      }
    }
    # Items that every mode of a file shares: at the head of the handler's file, or of the
    # family's modes.cpp, or above the export (modes that one function serves).
    for my $head (grep { defined && -f } $path, $modes_file) {
      last if defined $items;
      my @lines = split /\n/, slurp($head);
      my $end = 0;
      ++$end while $end < @lines && $lines[$end] =~ m{^\s*//};
      $items = items_of(comment_above(\@lines, $end));
    }
    if (!defined $items) {
      $items = handler_items($export, $modes_file);
      $path = $modes_file if defined $items;
    }
    $path //= '';
    if (!defined $items) {
      push @missing, "$library: $export $m ($handler, " . ($path || "Datei '$file' nicht gefunden") . ")";
      next;
    }
    $page .= "\n## $export\n" if $export ne $last;
    $last = $export;
    my $shown = $m eq 'kAnyOtherMode' ? 'every other mode' : "mode $m";
    $page .= "\n### $export $m\n\n$shown: `$handler` in `$path`.\n$items\n";
    $links{$library}{"$export\t$m"} = "items/$library.md#" . anchor($export, $m);
  }
  $pages{"docs/items/$library.md"} = $page;
}

# The mode tables of docs/<library>.md: each mode cell links to its items.
my %docs;
for my $library (@libraries) {
  my $file = "docs/$library.md";
  my $text = slurp($file) // next;
  my $export = '';
  my @out;
  for my $line (split /\n/, $text, -1) {
    if ($line =~ /^\|[^|]*\|[^|]*\| `\w+` \|/
      && $line =~ /^\| (?:`(\w+)`[^|]*)? *\| \[?([\w-]+)(?:\]\([^)]*\))?(?: \([^|]*\))? \|/) {
      $export = $1 if defined $1;
      my $m = $2;
      if (my $target = $links{$library}{"$export\t$m"}) {
        $line =~ s/^(\|[^|]*\| )\[?\Q$m\E(?:\]\([^)]*\))?/$1\[$m\]($target)/;
      }
    }
    push @out, $line;
  }
  $docs{$file} = join "\n", @out;
}

my $stale = 0;
for my $file (sort(keys %pages), sort(keys %docs)) {
  my $new = $pages{$file} // $docs{$file};
  my $old = slurp($file) // '';
  next if $old eq $new;
  if ($mode eq '--write') {
    mkdir 'docs/items';
    open my $out, '>:raw', $file or die "$file: $!\n";
    print $out $new;
  } else {
    print STDERR "$file ist nicht aktuell (perl tools/mode_items.pl --write)\n";
    $stale = 1;
  }
}
if (@missing) {
  print STDERR "Handler ohne Beschreibung ihrer Posten (Kommentarzeile \"Items:\" über dem Handler):\n";
  print STDERR "  $_\n" for @missing;
}
exit(@missing || $stale ? 1 : 0);
