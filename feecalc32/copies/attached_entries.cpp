// Entries attached to the instances of a lawyer's cost sheet.
#include "feecalc32/copies/attached_entries.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/gate.h"

namespace kvi {

namespace {

// The lawyer's lists: source lines with the record number at 65 (at 74 when all lines are
// taken), pages at 21, amounts at 17 (kind 1) and 47 (kind 3); selection lists with the record
// number by kind; payments booked without amount leave the list of kind 1 too.
constexpr EintragsSpalten kSpalten{IstInstanzZeile,
                                   {65, 15},
                                   {74, 15},
                                   {21, 5},
                                   {17, 12},
                                   {47, 12},
                                   {{65, 15}, {74, 15}, {100, 10}, {80, 12}, {80, 12}},
                                   true};

}  // namespace

// Mode 1: attach the selected entries of a list (all of them for sub-mode 2) to the instance of
// the selected cost-sheet line.
// Items: 1 sub-mode t (0 copies with pages, 1 amounts at 17, 2 all lines, 3 amounts at 47),
// 2 source list, 3 cost-sheet list (level -2 for t 0 and 1, else -1), 4 number of
// instances, 5 GruppenNummern, 6 InstanzGruppen, 7 number of groups, 8 total, 9 page or amount
// total.
int EintraegeZuordnen(CKVI_Window* mask, const Args& args) {
  return EintraegeZuordnen(mask, args, kSpalten);
}

// Mode 6: remove the lines whose entry number is attached.
// Items: 1 kind k (where the record number of a line stands), 2 list, 3 GruppenNummern,
// 4 its number of entries (both on the parent's parent for k = 3, else on the parent).
int ZugeordneteEntfernen(CKVI_Window* mask, const Args& args) {
  return ZugeordneteEntfernen(mask, args, kSpalten);
}

// Mode 7: drop the entries attached to the selected instance.
// Items (all on the calling mask): 1 cost-sheet list, 2 number of instances,
// 3 GruppenNummern, 4 InstanzGruppen, 5 total, 6 number of groups. The groups of the selected
// instance are dropped; the other groups keep their entries. An item 1 that names no list gives
// no instance: refused naming it (it answered as done and dropped nothing).
int GruppeEntfernen(CKVI_Window* mask, const Args& args) {
  if (!FieldInfo(mask, 0, args.Field(1)).List()) return ListeFehlt(mask, 1, 0, kFailedNegative);
  return GruppeEntfernen(mask, args, IstInstanzZeile);
}

// Mode 8: drop one entry attached to the selected instance.
// Items (as mode 7): and 7 the record number to drop (text of up to 14 characters). A
// group of the selected instance with a single entry goes whole, without the number when the
// call names none; otherwise the record number is taken out of the instance's group that holds
// it. A number the instance does not hold changes nothing: a second call for an entry dropped
// already leaves the instance's other entries attached. An item 1 that names no list is refused,
// as in mode 7.
int EintragEntfernen(CKVI_Window* mask, const Args& args) {
  if (!FieldInfo(mask, 0, args.Field(1)).List()) return ListeFehlt(mask, 1, 0, kFailedNegative);
  AuswahlZuordnung a(mask, args, IstInstanzZeile);
  if (!a.gelesen) return kDone;
  Zuordnung& zuordnung = a.zuordnung;
  const int32_t instanz = a.instanz;

  std::vector<Zuordnung::iterator> eigene;
  for (auto g = zuordnung.begin(); g != zuordnung.end(); ++g)
    if (g->instanz == instanz) eigene.push_back(g);
  if (eigene.empty()) return kDone;
  const std::string genannt = args.Has(7) ? ReadText(mask, 0, args.Field(7), 15) : std::string();
  const bool ohneNummer = genannt.find_first_not_of(' ') == std::string::npos;
  const auto nummerLesen = [&] {
    return AnzahlLesen(genannt, "Die Nummer des Eintrags", kJedeNummer).Wert();
  };
  if (eigene.size() == 1 && eigene.front()->nummern.size() == 1) {
    if (!ohneNummer && eigene.front()->nummern.front() != nummerLesen()) return kDone;
    zuordnung.erase(eigene.front());
  } else {
    const long nummer = nummerLesen();
    bool entfernt = false;
    for (auto g : eigene) {
      auto at = std::find(g->nummern.begin(), g->nummern.end(), nummer);
      if (at == g->nummern.end()) continue;
      g->nummern.erase(at);
      if (g->nummern.empty()) zuordnung.erase(g);
      entfernt = true;
      break;
    }
    if (!entfernt) return kDone;
  }
  return a.Speichern(mask);
}

}  // namespace kvi
