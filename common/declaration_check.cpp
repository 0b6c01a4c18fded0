/*
 * Compares what a call changed on its masks with what its declaration names. The declaration is
 * split at blanks, each token is turned into pairs of level and field number with the help of the
 * call's items, and the levels are then resolved to window handles, the form in which the journal
 * records changes. A journal entry without a matching pair becomes a German finding. The journal
 * must still hold the call's changes when the check runs.
 */
#include "common/declaration_check.h"

#include <algorithm>
#include <string_view>

#include "common/args.h"
#include "common/field_moves.h"
#include "common/gate.h"
#include "maskwin3/mask_journal.h"

namespace kvi {

namespace {

// The tokens of `aendert`, parted by blanks.
std::vector<std::string_view> Tokens(const char* aendert) {
  std::vector<std::string_view> tokens;
  const std::string_view text = aendert ? aendert : "";
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // The last token may have no blank behind it: find then gives npos, and min turns that into
    // the end of the text.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    tokens.push_back(text.substr(start, end - start));
    at = end;
  }
  return tokens;
}

// The level of `handle` seen from the call's mask (0, -1, -2, ...), or 1 for a mask outside its
// chain of parents.
int LevelOf(HWND handle, CKVI_Window* mask) {
  for (int level = 0; mask; --level, mask = mask->MaskAtLevel(-1))
    if (mask->GetHandle() == handle) return level;
  // Levels in the chain are 0 or below, so 1 cannot be mistaken for one of them.
  return 1;
}

std::string MaskeAufStufe(int level) {
  switch (level) {
    case 0:
      return "Maske";
    case -1:
      return "Elternmaske";
    case -2:
      return "Maske über der Elternmaske";
    default:
      // Level -3 reads "Maske ^^^", with the same carets that a token would use.
      return level < 0 ? "Maske " + std::string(static_cast<std::size_t>(-level), '^')
                       : "Maske außerhalb der Kette des Aufrufs";
  }
}

}  // namespace

std::set<std::pair<int, int>> NamedFields(const char* aendert, const char* args,
                                          CKVI_Window* mask) {
  std::set<std::pair<int, int>> named;
  const Args items(args);
  for (std::string_view token : Tokens(aendert)) {
    // Each '^' is one mask up: of the parent (^), of the parent's parent (^^).
    int level = 0;
    while (!token.empty() && token.front() == '^') {
      --level;
      token.remove_prefix(1);
    }
    if (token == "M") {
      named.insert({level, MaskJournal::kMaskItself});
      continue;
    }
    // A kind without anything behind it, such as a lone "F", names nothing.
    if (token.size() < 2) continue;
    const char kind = token.front();
    const std::string_view rest = token.substr(1);
    if (kind == '#') {
      // The number is the field itself here, not an item: "#7" names field 7 whatever the items
      // hold.
      named.insert({level, static_cast<int>(LiteralZahl(rest))});
      continue;
    }
    if (kind == 'U') {
      // The item holds the name of the definition, not a field number, and each field paired in
      // the definition counts as named. Without the mask, the item or the definition the token
      // names nothing.
      const int item = static_cast<int>(LiteralZahl(rest));
      CKVI_Window* at = mask ? mask->MaskAtLevel(level) : nullptr;
      const TransferDefinition* transfer =
          at && items.Has(item) ? at->FindTransferDefinition(items.Text(item).c_str()) : nullptr;
      if (transfer)
        for (const auto& [field, recordField] : transfer->pairs) named.insert({level, field});
      continue;
    }
    if (kind != 'L' && kind != 'F' && kind != 'N' && kind != 'H' && kind != 'G') continue;
    if (const std::size_t dots = rest.find(".."); kind == 'F' && dots != std::string_view::npos) {
      // The fields from the one the first item names to the one the second names, as the call
      // enables or clears them (FeldBereich).
      CKVI_Window* at = mask ? mask->MaskAtLevel(level) : nullptr;
      const int von = static_cast<int>(LiteralZahl(rest.substr(0, dots)));
      const int bis = static_cast<int>(LiteralZahl(rest.substr(dots + 2)));
      if (!at || !items.Has(von) || !items.Has(bis)) continue;
      // `at` is already the mask of the token's level, so the range is taken at level 0 from
      // there. Only field numbers that this mask has are inserted.
      for (const auto& [erstes, letztes] : FeldBereich(at, 0, items.Field(von), items.Field(bis)))
        for (const auto& [number, field] : at->Fields())
          if (number >= erstes && number <= letztes) named.insert({level, number});
      continue;
    }
    // "2-3" covers items 2 to 3; "2+" with five items covers 2 to 4, as Count() - 1 is the last
    // index.
    const int first = static_cast<int>(LiteralZahl(rest));
    int last = first;
    if (const std::size_t dash = rest.find('-'); dash != std::string_view::npos)
      last = static_cast<int>(LiteralZahl(rest.substr(dash + 1)));
    else if (rest.back() == '+')
      last = std::max(first, items.Count() - 1);
    for (int item = first; item <= last; ++item)
      if (items.Has(item)) named.insert({level, items.Field(item)});
  }
  return named;
}

std::string TokensOfKind(const char* aendert, char kind) {
  std::string found;
  for (const std::string_view token : Tokens(aendert)) {
    // The carets are skipped only for the test of the kind; the result keeps them, so "^N3" counts
    // as N and stays "^N3".
    const std::size_t at = token.find_first_not_of('^');
    if (at != std::string_view::npos && token[at] == kind) found += std::string(token) + " ";
  }
  return found;
}

std::vector<std::string> NichtErklaerteAenderungen(const Erklaerung& erklaerung, const char* args,
                                                   CKVI_Window* mask) {
  std::vector<std::string> befunde;
  const std::vector<MaskJournal::Change> changes = MaskJournal::Changes();
  if (changes.empty()) return befunde;
  std::set<std::pair<HWND, int>> frei;
  for (const auto& [level, field] : NamedFields(erklaerung.aendert, args, mask))
    if (CKVI_Window* at = mask ? mask->MaskAtLevel(level) : nullptr)
      frei.insert({at->GetHandle(), field});
  for (const MaskJournal::Change& c : changes) {
    if (frei.count({c.mask, c.field})) continue;
    const int level = LevelOf(c.mask, mask);
    if (c.field == MaskJournal::kMaskItself)
      befunde.push_back("änderte Titel oder Zustand der " + MaskeAufStufe(level) + " (M)");
    else
      befunde.push_back("änderte Feld " + std::to_string(c.field) +
                        (level == 0 ? std::string() : " der " + MaskeAufStufe(level)));
  }
  return befunde;
}

}  // namespace kvi
