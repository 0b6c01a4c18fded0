#!/usr/bin/env bash
# The mask functions and modes that no scenario reaches, and among them those that write.
#   tools/modes_unreached.sh [--quiet] [<reach folder>]
# Reads the mode tables (the rows of every `kModes[]` in a folder's modes.cpp, with the export they
# belong to) and every mask function and hook of the deliverables (`KVI_EXPORT int|double
# Name(CKVI_Window* ...`), and the statements `call`, `dcall`, `hook`, `event` and `xcall` of every
# scenario (examples/ and host/probe/): a call reaches the mode of its first argument item (an
# event, its event code), or the table's row for every other mode; an `xcall` reaches its export. Prints the mask functions without a mode
# table that no scenario calls, the modes that no scenario reaches, the "takes once" modes among
# them (Nahme::Einmal), and how many rows still hold the placeholder declaration.
# What a mode writes is read from the reach folder (default build-test/reach), where the guard of
# every call that the tests and scenarios of `./build.sh test` make records the export, the mode
# and whether the call wrote the office database or a file (KVI_REACH_LOG, winapi/guarded_call.h):
# a mode that no scenario reaches is a writing one when a call of it wrote, and also when no test
# calls it at all (until a test shows that it writes nothing). Those are listed apart ("schreibende
# Modi ohne Szenario"), and --quiet prints their count on a line of its own. Exits 1 when there is
# one (a writing mode must be reached by a scenario, so that both checks of every call run on it),
# else 0. --quiet prints only the counts.
set -euo pipefail
cd "$(dirname "$0")/.."

quiet=0
[ "${1:-}" = --quiet ] && { quiet=1; shift; }
reach=${1:-build-test/reach}

reached=$(mktemp)
rows=$(mktemp)
functions=$(mktemp)
writes=$(mktemp)
trap 'rm -f "$reached" "$rows" "$functions" "$writes"' EXIT

# export<TAB>mode<TAB>wrote of every call the tests made ("-" for a function without modes).
if [ -d "$reach" ]; then
  find "$reach" -name '*.txt' -exec cat {} + 2>/dev/null | sort -u >"$writes"
fi

# export<TAB>mode of every call statement. The mode is the first argument item read as its
# number is read (leading digits; none is 0); a mode that is a text stays a text.
cat examples/*.scn host/probe/*.scn 2>/dev/null | awk '
  # The item that holds the mode where it is not the first: the interest texts choose theirs by
  # the text of item 4, the notary cost mask hook by the sub-function in item 1.
  BEGIN { modeItem["KaViZvZinsSuchen"] = 4; modeItem["KaViKosMessage"] = 1 }
  function item(args, index_,   parts, first) {
    split(args, parts, ",")
    first = parts[index_ + 1]
    if (first ~ /^ *-?[0-9]/) { gsub(/^ +/, "", first); sub(/[^0-9-].*/, "", first); return first + 0 }
    if (first ~ /^ *$/) return 0
    return "\"" first "\""
  }
  {
    line = $0
    sub(/^[ \t]+/, "", line)
    n = split(line, w, /[ \t]+/)
    # An export with arguments of its own has no modes: it is reached by being called.
    if (w[1] == "xcall") { print w[2] "\t-"; next }
    if (w[1] != "call" && w[1] != "dcall" && w[1] != "hook" && w[1] != "event") next
    # The argument string: the first quoted text after the verb, the export and the mask
    # (for a hook, after its message and parameter).
    q = line
    if (w[1] == "hook") { sub(/^[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +("[^"]*"|[^ ]+) +/, "", q) }
    else if (w[1] == "event" && !(w[2] in modeItem)) { print w[2] "\t" (w[4] + 0); next }
    else if (w[1] == "event") { sub(/^[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +/, "", q) }
    else { sub(/^[^ ]+ +[^ ]+ +[^ ]+ +/, "", q) }
    args = q
    if (substr(args, 1, 1) == "\"") { args = substr(args, 2); sub(/".*/, "", args) }
    else { sub(/ .*/, "", args) }
    print w[2] "\t" item(args, (w[2] in modeItem) ? modeItem[w[2]] : 0)
  }' | sort -u >"$reached"

# export<TAB>mode<TAB>kind of every mode-table row; kind is Einmal, Offen or the declared one.
for f in $(git ls-files '*/modes.cpp'); do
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
git grep -hE 'KVI_EXPORT[[:space:]]+(int|double)[[:space:]]+[A-Za-z_0-9]+\(CKVI_Window\*' -- '*.cpp' \
  ':!*_test.cpp' ':!host/' |
  sed -E 's/.*KVI_EXPORT[[:space:]]+(int|double)[[:space:]]+([A-Za-z_0-9]+)\(.*/\2/' |
  sort -u >"$functions"

awk -F'\t' -v quiet="$quiet" '
  FILENAME == ARGV[1] { reached[$1 "\t" $2] = 1; calls[$1] = 1; modes[$1] = modes[$1] " " $2; next }
  FILENAME == ARGV[2] {
    tabled[$1] = 1
    n++
    export_[n] = $1; mode[n] = $2; kind[n] = $3
    if ($2 != "kAnyOtherMode") named[$1 "\t" $2] = 1
    next
  }
  FILENAME == ARGV[3] {
    logged[$1 "\t" $2] = 1
    if ($3 == 1) wrote[$1 "\t" $2] = 1
    loggedModes[$1] = loggedModes[$1] " " $2
    if ($3 == 1) wroteModes[$1] = wroteModes[$1] " " $2
    next
  }
  { functions[++f] = $1 }
  # Whether a test called a row: its mode was logged (for the row of every other mode, a mode
  # that no row names).
  function called(e, m,   list, j) {
    if (m != "kAnyOtherMode") return logged[e "\t" m]
    split(loggedModes[e], list, " ")
    for (j in list) if (!named[e "\t" list[j]]) return 1
    return 0
  }
  # Whether a row writes: a call of it wrote, or no test called it.
  function writing(e, m,   list, j) {
    if (!called(e, m)) return 1
    if (m != "kAnyOtherMode") return wrote[e "\t" m]
    split(wroteModes[e], list, " ")
    for (j in list) if (!named[e "\t" list[j]]) return 1
    return 0
  }
  END {
    for (i = 1; i <= n; ++i) {
      hit = reached[export_[i] "\t" mode[i]]
      if (mode[i] == "kAnyOtherMode") {
        # The row for every other mode: reached by a call of a mode that no row names.
        split(modes[export_[i]], m, " ")
        for (j in m) if (!named[export_[i] "\t" m[j]]) hit = 1
      }
      if (kind[i] == "Offen") ++open
      if (hit) continue
      lost = lost "  " export_[i] " " mode[i] "\n"; ++lostCount
      if (kind[i] == "Einmal") { once = once "  " export_[i] " " mode[i] "\n"; ++onceCount }
      if (writing(export_[i], mode[i])) {
        why = called(export_[i], mode[i]) ? "schreibt" : "von keinem Test gerufen"
        write = write "  " export_[i] " " mode[i] " (" why ")\n"; ++writeCount
      }
    }
    for (i = 1; i <= f; ++i) {
      if (tabled[functions[i]] || calls[functions[i]]) continue
      plain = plain "  " functions[i] "\n"; ++plainCount
      # A function without a mode table is logged with "-", an event hook with the mode of its
      # own table (common/hook_event.h): every record of the function counts.
      if (wroteModes[functions[i]] != "" || loggedModes[functions[i]] == "") {
        why = loggedModes[functions[i]] != "" ? "schreibt" : "von keinem Test gerufen"
        write = write "  " functions[i] " (" why ")\n"; ++writeCount
      }
    }
    printf "Modi: %d Zeilen, %d ohne Erklärung, %d von keinem Szenario erreicht\n", n, open, lostCount
    printf "Maskenfunktionen ohne Modustabelle, von keinem Szenario gerufen: %d\n", plainCount
    printf "\"Nimmt einmal\"-Modi ohne Szenario: %d\n", onceCount
    printf "schreibende Modi ohne Szenario: %d\n", writeCount
    if (!quiet) {
      if (plainCount) printf "Maskenfunktionen ohne Szenario:\n%s", plain
      if (lostCount) printf "Modi ohne Szenario:\n%s", lost
      if (onceCount) printf "\"Nimmt einmal\"-Modi ohne Szenario:\n%s", once
      if (writeCount) printf "Schreibende Modi ohne Szenario:\n%s", write
    }
    exit writeCount > 0
  }' "$reached" "$rows" "$writes" "$functions"
