#!/usr/bin/env bash
# The mask functions and modes that no scenario reaches, and among them those that write.
#   tools/modes_unreached.sh [--quiet] [--tree <source tree>] [<reach folder>]
# Reads the mode tables of the working tree (the rows of every `kModes[]` in a folder's modes.cpp,
# with the export they belong to; a file not added to git yet counts), every mask function and hook
# of the deliverables (`KVI_EXPORT int|double Name(CKVI_Window* ...`) with the declaration of one
# without modes (tools/declarations.pl), and the reach folder (default build-test/reach), where the
# guard of every outermost call that the tests and scenarios of `./build.sh test` make records the
# export, the mode, whether the call was kept, the channels it wrote on and whether it was a
# scenario's own call (KVI_REACH_LOG, winapi/guarded_call.h).
# A mode is reached when a scenario call of it ran and was kept (not refused); a mode declared to
# take once or to enter (Nahme::Einmal, Nahme::Eingabe) only when such a call also wrote on a
# channel (a mask, the database, a file, a document table, the registry, a service). A call of a
# mode that no row names reaches the row `kAnyOtherMode`; any call of a function without a mode
# table reaches it.
# Prints the mask functions without a mode table that no scenario reaches, the modes that no
# scenario reaches, the taking modes among them, and how many rows still hold the placeholder
# declaration. A mode that no scenario reaches is a writing one when a call of it in any test
# wrote, and also when no test ran it kept (a mode whose tests take only a refusal path, until a
# test shows that it writes nothing); those, and every taking mode that no scenario reaches, are
# listed apart ("schreibende Modi ohne Szenario") and counted on a line of their own. Exits 1
# when there is one (a writing mode must be reached by a scenario, so that both checks of every
# call run on it and see its write), else 0. --quiet prints only the counts.
set -euo pipefail
tools="$(cd "$(dirname "$0")" && pwd)"
cd "$tools/.."

quiet=0
[ "${1:-}" = --quiet ] && { quiet=1; shift; }
tree=.
[ "${1:-}" = --tree ] && { tree=$2; shift 2; }
reach=${1:-build-test/reach}

rows=$(mktemp)
functions=$(mktemp)
declared=$(mktemp)
log=$(mktemp)
trap 'rm -f "$rows" "$functions" "$declared" "$log"' EXIT

# export<TAB>mode<TAB>kept<TAB>channels<TAB>origin of every call the tests made.
if [ -d "$reach" ]; then
  find "$reach" -name '*.txt' -exec cat {} + 2>/dev/null | sort -u >"$log"
fi

# The sources of the working tree, as tools/declarations.pl reads them: no build folder, no .git.
sources() {
  find "$tree" \( -name 'build*' -o -name .git \) -prune -o -type f -name "$1" -print | sort
}

# export<TAB>mode<TAB>kind of every mode-table row; kind is Einmal, Offen or the declared one.
sources modes.cpp | while IFS= read -r f; do
  awk -v file="$f" '
    /KVI_EXPORT[ \t]+(int|double)[ \t]+[A-Za-z_0-9]+\(/ {
      name = $0
      sub(/.*KVI_EXPORT[ \t]+(int|double)[ \t]+/, "", name)
      sub(/\(.*/, "", name)
    }
    /kModes\[\][ \t]*=/ { inside = 1; depth = 0; row = ""; next }
    # A row is what stands between a brace at the depth of the table and its closing brace; a
    # row that clang-format has spread over several lines (its declaration on a line of its own)
    # is read whole. Texts and comments are passed over, so that a brace in them counts nothing.
    inside {
      line = $0
      quoted = 0
      for (i = 1; i <= length(line); ++i) {
        c = substr(line, i, 1)
        if (quoted) {
          if (c == "\\") { if (depth > 0) row = row c substr(line, i + 1, 1); ++i; continue }
          if (c == "\"") quoted = 0
        } else if (c == "\"") {
          quoted = 1
        } else if (c == "/" && substr(line, i + 1, 1) == "/") {
          break
        } else if (c == "{") {
          ++depth
        } else if (c == "}") {
          if (depth == 0) { inside = 0; break }
          --depth
          if (depth == 0) { row = row c; flush(); continue }
        }
        if (depth > 0) row = row c
      }
      if (depth > 0) row = row " "
      next
    }
    function flush(   mode, kind) {
      if (row == "") return
      mode = row
      sub(/^[ \t]*\{[ \t]*/, "", mode)
      sub(/[ \t]*,.*/, "", mode)
      kind = "Offen"
      if (row ~ /Nahme::Einmal/) kind = "Einmal"
      else if (row ~ /Nahme::Nichts/) kind = "Nichts"
      else if (row ~ /Nahme::Eingabe/) kind = "Eingabe"
      else if (row ~ /Nahme::NeueNummer/) kind = "NeueNummer"
      else if (row ~ /Nahme::GeleerteListe/) kind = "GeleerteListe"
      print name "\t" mode "\t" kind
      row = ""
    }' "$f"
done | sort -u >"$rows"

# Every mask function and hook of the deliverables (not tests, not the host).
sources '*.cpp' | grep -v -e '_test\.cpp$' -e "^$tree/host/" |
  xargs -r -d '\n' grep -hE 'KVI_EXPORT[[:space:]]+(int|double)[[:space:]]+[A-Za-z_0-9]+\(CKVI_Window\*' |
  sed -E 's/.*KVI_EXPORT[[:space:]]+(int|double)[[:space:]]+([A-Za-z_0-9]+)\(.*/\2/' |
  sort -u >"$functions"

# export<TAB>kind of every declaration of an export without a mode (beside it or of a sub-mode).
(cd "$tree" && perl "$tools/declarations.pl") | awk -F'\t' '$2 == "" { print $1 "\t" $3 }' |
  sort -u >"$declared"

awk -F'\t' -v quiet="$quiet" '
  BEGIN { split("", ran); split("", wrote); split("", reached); split("", reachedWriting) }
  FILENAME == ARGV[1] {
    tabled[$1] = 1
    n++
    export_[n] = $1; mode[n] = $2; kind[n] = $3
    if ($2 != "kAnyOtherMode") named[$1 "\t" $2] = 1
    next
  }
  FILENAME == ARGV[2] {
    if ($2 == "Einmal" || $2 == "Eingabe") takes[$1] = $2
    next
  }
  FILENAME == ARGV[3] {
    # kept: the call ran and was not refused; wrote: it wrote on a channel (kept or not).
    call = $1 "\t" $2
    if (!(call in logged)) { logged[call] = 1; modes[$1] = modes[$1] SUBSEP $2 }
    if ($3 == 1) ran[call] = 1
    if ($4 != "-") wrote[call] = 1
    if ($5 == "S" && $3 == 1) reached[call] = 1
    if ($5 == "S" && $3 == 1 && $4 != "-") reachedWriting[call] = 1
    next
  }
  { functions[++f] = $1 }
  # Whether a call of export e and mode m is of the set `seen`: for the row of every other mode, a
  # call of a mode that no row names; for a function without a mode table ("*"), any call.
  function any(seen, e, m,   list, j) {
    if (m != "kAnyOtherMode" && m != "*") return (e "\t" m) in seen
    split(substr(modes[e], 2), list, SUBSEP)
    for (j in list)
      if ((m == "*" || !((e "\t" list[j]) in named)) && (e "\t" list[j]) in seen) return 1
    return 0
  }
  # Whether a row is reached: a scenario call of it was kept, and wrote where the row takes.
  function hit(e, m, k) {
    return (k == "Einmal" || k == "Eingabe") ? any(reachedWriting, e, m) : any(reached, e, m)
  }
  # Why a row that no scenario reaches fails: it takes, a call of it wrote, or no test ran it
  # kept; "" when it writes nothing.
  function why(e, m, k) {
    if (k == "Einmal" || k == "Eingabe")
      return any(reached, e, m) ? "nimmt, schreibt in keinem Szenario" : "nimmt"
    if (!any(ran, e, m)) return "von keinem Test ausgeführt"
    return any(wrote, e, m) ? "schreibt" : ""
  }
  END {
    for (i = 1; i <= n; ++i) {
      if (kind[i] == "Offen") ++open
      if (hit(export_[i], mode[i], kind[i])) continue
      lost = lost "  " export_[i] " " mode[i] "\n"; ++lostCount
      if (kind[i] == "Einmal" || kind[i] == "Eingabe") {
        taking = taking "  " export_[i] " " mode[i] " (" kind[i] ")\n"; ++takingCount
      }
      reason = why(export_[i], mode[i], kind[i])
      if (reason != "") { write = write "  " export_[i] " " mode[i] " (" reason ")\n"; ++writeCount }
    }
    for (i = 1; i <= f; ++i) {
      e = functions[i]
      k = (e in takes) ? takes[e] : ""
      if (tabled[e] || hit(e, "*", k)) continue
      plain = plain "  " e "\n"; ++plainCount
      if (k != "") { taking = taking "  " e " (" k ")\n"; ++takingCount }
      reason = why(e, "*", k)
      if (reason != "") { write = write "  " e " (" reason ")\n"; ++writeCount }
    }
    printf "Modi: %d Zeilen, %d ohne Erklärung, %d von keinem Szenario erreicht\n", n, open, lostCount
    printf "Maskenfunktionen ohne Modustabelle, von keinem Szenario erreicht: %d\n", plainCount
    printf "Nehmende Modi (Einmal, Eingabe) ohne schreibenden Szenarioaufruf: %d\n", takingCount
    printf "schreibende Modi ohne Szenario: %d\n", writeCount
    if (!quiet) {
      if (plainCount) printf "Maskenfunktionen ohne Szenario:\n%s", plain
      if (lostCount) printf "Modi ohne Szenario:\n%s", lost
      if (takingCount) printf "Nehmende Modi ohne schreibenden Szenarioaufruf:\n%s", taking
      if (writeCount) printf "Schreibende Modi ohne Szenario:\n%s", write
    }
    exit writeCount > 0
  }' "$rows" "$declared" "$log" "$functions"
