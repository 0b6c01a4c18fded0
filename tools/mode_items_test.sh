#!/usr/bin/env bash
# The test of tools/mode_items.pl: a small tree of one library with a mode table, its handlers and
# the library's page with the mode table, run through --write and --check: the page of items is
# made from the handlers' comments, the mode cells link to it, and --check fails on a handler
# without items and on a page that a changed comment left behind.
set -uo pipefail
tool="$(cd "$(dirname "$0")" && pwd)/mode_items.pl"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

mkdir -p "$work/tools" "$work/docs" "$work/feecalc32/test" "$work/costcalc32" "$work/enforce32" \
  "$work/accident32"
cp "$tool" "$work/tools/mode_items.pl"
git -C "$work" init -q
cat >"$work/feecalc32/test/modes.cpp" <<'CPP'
KVI_EXPORT int KaViTest(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // test/handlers.cpp
      {1, Rechnen, {Nahme::Nichts, "F2"}, kFailed},
      // test/handlers.cpp
      {2, Zeigen, {Nahme::Nichts, "F3"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
CPP
cat >"$work/feecalc32/test/handlers.cpp" <<'CPP'
// The handlers of the test's modes.
#include "test/handlers.h"

// Computes the amount.
// Items: 1 the value field, 2 the amount field.
int Rechnen(CKVI_Window& mask, const Args& args) { return 0; }

// Shows the amount.
// Items: 1 the amount field, 3 the text field.
int Zeigen(CKVI_Window& mask, const Args& args) { return 0; }
CPP
cat >"$work/docs/feecalc32.md" <<'MD'
| export | mode | handler | file |
|---|---|---|---|
| `KaViTest` | 1 | `Rechnen` | test/handlers.cpp |
| | 2 | `Zeigen` | test/handlers.cpp |
MD

# check <name> <expected rc> <expected text>
check() {
  local out rc
  out=$(perl "$work/tools/mode_items.pl" --check 2>&1)
  rc=$?
  if [ "$rc" != "$2" ] || ! grep -qF -- "$3" <<<"$out"; then
    echo "FAILED $1: rc $rc, output:" >&2
    echo "$out" >&2
    failed=1
  fi
}
expect_in() {
  if ! grep -qF -- "$2" "$work/$3"; then
    echo "FAILED $1: $3 lacks \"$2\":" >&2
    cat "$work/$3" >&2
    failed=1
  fi
}

check before_write 1 "docs/items/feecalc32.md ist nicht aktuell"
perl "$work/tools/mode_items.pl" --write
out=$(perl "$work/tools/mode_items.pl" --check 2>&1) || { echo "FAILED written: $out" >&2; failed=1; }
expect_in page "### KaViTest 1" docs/items/feecalc32.md
expect_in page_items "Items: 1 the value field, 2 the amount field." docs/items/feecalc32.md
expect_in page_items_2 "Items: 1 the amount field, 3 the text field." docs/items/feecalc32.md
expect_in link "| \`KaViTest\` | [1](items/feecalc32.md#kavitest-1) |" docs/feecalc32.md
expect_in link_2 "| | [2](items/feecalc32.md#kavitest-2) |" docs/feecalc32.md

# A changed comment leaves the page behind.
sed -i 's/3 the text field/3 the caption field/' "$work/feecalc32/test/handlers.cpp"
check comment_changed 1 "docs/items/feecalc32.md ist nicht aktuell"

# A handler without items is named; items at the head of the file serve every mode in it.
sed -i '/^\/\/ Items: 1 the amount field/d' "$work/feecalc32/test/handlers.cpp"
check handler_without_items 1 "feecalc32: KaViTest 2 (Zeigen, feecalc32/test/handlers.cpp)"
sed -i '1a // Items (of every mode): 1 the field the mode works on.' \
  "$work/feecalc32/test/handlers.cpp"
perl "$work/tools/mode_items.pl" --write
expect_in head_items "Items (of every mode): 1 the field the mode works on." docs/items/feecalc32.md
expect_in own_items_first "Items: 1 the value field, 2 the amount field." docs/items/feecalc32.md

exit $failed
