#include "costcalc32/copies/taken_entries.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "costcalc32/sheet/account_lines.h"
#include "costcalc32/sheet/notary_line.h"
#include "sheetcore/office_records/attached_entries.h"

namespace kvi::kostenmaske {

namespace {

// The notary's lists: source lines with the record number at 65 (at 72 when all lines are
// taken), pages at 21, amounts at 16 (kind 1) and 47 (kind 3); selection lists with the record
// number at 65, 72, 100 (10 characters) and 80 (12 characters, kinds 3 and 4).
constexpr EintragsSpalten kSpalten{IstInstanzKopf,
                                   {65, 15},
                                   {72, 15},
                                   {21, 5},
                                   {16, 12},
                                   {47, 12},
                                   {{65, 15}, {72, 15}, {100, 10}, {80, 12}, {80, 12}},
                                   false};

// An entry of a source list, and the text that names it: its first 20 characters.
constexpr std::size_t kEintragsZeile = 200;
constexpr Spalte kEintragsText{0, 20};

// The width of the code that marks a record.
constexpr int kCodeBreite = 5;

}  // namespace

// Sub-function 1: take entries into the instance of the selected cost-sheet line.
// Items: 1 literal kind t (0 copies with pages at 21, 1 amounts at 16, 2 all entries, 3 amounts
// at 47), 2 source list, 3 cost-sheet list (of the grandparent for t 0 and 1, else of the
// parent), 4 integer field, number of instances (the same mask), of the parent 5 block address,
// 6 table address, 7 number of pairs, 8 number of record numbers, 9 page total (t = 0) or amount
// total (t = 1; t = 3 of the calling mask).
int EintraegeUebernehmen(CKVI_Window* mask, const Args& args) {
  // An entry without its record number (blank or 0) can be neither taken once nor found again:
  // taken, it would come in (and its pages be added) on every call. Refused before anything.
  FieldInfo quelleInfo(mask, 0, args.Field(2));
  if (const TListBox* quelle = quelleInfo.List()) {
    const bool alle = args.Long(1) == 2;
    std::vector<int> zeilen;
    if (alle) {
      zeilen.resize(quelle->GetCount());
      std::iota(zeilen.begin(), zeilen.end(), 0);
    } else {
      zeilen = SelectedLines(*quelle);
    }
    for (int i : zeilen) {
      const std::string zeile = ReadListLine(*quelle, i, kEintragsZeile);
      const Geprueft<long> nummer =
          ZeilenAnzahlVorn(zeile, alle ? kSpalten.nummerAlle : kSpalten.nummer,
                           "Die Nummer des Eintrags", kJedeNummer);
      if (nummer && *nummer == 0)
        return OhneSatznummerAblehnenText(mask, LineFieldPadded(zeile, kEintragsText),
                                          kFailedNegative);
    }
  }
  return EintraegeZuordnen(mask, args, kSpalten);
}

// Sub-function 6: remove the taken entries from a selection list.
// Items: 1 literal kind k (0-4: where the record number stands), 2 selection list, 3 block
// address, 4 number of record numbers (of the grandparent for k = 3, else of the parent).
int UebernommeneEntfernen(CKVI_Window* mask, const Args& args) {
  return ZugeordneteEntfernen(mask, args, kSpalten);
}

// Sub-function 7: forget the entries of the selected instance; every pair of the instance goes,
// the pairs of other instances stay with their numbers.
// Items (all of the calling mask): 1 cost-sheet list, 2 integer field, number of instances, 3
// block address, 4 table address, 5 number of record numbers, 6 number of pairs.
int InstanzVergessen(CKVI_Window* mask, const Args& args) {
  return GruppeEntfernen(mask, args, IstInstanzKopf);
}

// Sub-function 8: forget the entry of the selected instance whose record carries the code of
// item 7. In every pair of the instance each number is looked up (the record of table item 8 on
// key number item 10, the key the 4-byte record number, then blanks) and stays when its record
// is found and the 5 characters of field item 11 of record definition item 9 differ from the
// code; the pair's count is the number of numbers kept, and a pair without any goes. A pair of
// one number whose record carries another code stays too: a second call, after the entry with
// the code went, forgets no other entry. An instance without a pair, or a table, record
// definition or field that the dictionary does not know, changes nothing.
// Items: 1-6 as sub-function 7, 7 text field of the code (5 characters), 8 literal table name,
// 9 literal record definition name, 10 literal key number, 11 literal field number.
int EintragVergessen(CKVI_Window* mask, const Args& args) {
  // A call that forgets nothing changes nothing: the fields of the attachment go on holding the
  // attachment as it stands, and the call declares that way as one that writes none of them.
  static constexpr Erklaerung kNichtsVergessen{Nahme::Nichts, ""};
  const auto unveraendert = [] {
    UnterModusErklaeren(kNichtsVergessen);
    return kDone;
  };
  AuswahlZuordnung a(mask, args, IstInstanzKopf);
  if (!a.gelesen) return unveraendert();
  const auto eigene = [&](const Gruppe& g) { return g.instanz == a.instanz; };
  if (std::none_of(a.zuordnung.begin(), a.zuordnung.end(), eigene)) return unveraendert();

  Record satz(mask, args.Text(8), args.Text(9), static_cast<int>(args.Long(10)));
  TRECORDFIELD feld{};
  if (satz.Length() == 0 || satz.KeyLength() == 0 ||
      !satz.FieldByNumber(static_cast<int>(args.Long(11)), feld))
    return unveraendert();
  std::string code = ReadText(mask, 0, args.Field(7), kCodeBreite + 1);
  code.resize(kCodeBreite, ' ');
  const auto traegtCode = [&](int32_t nummer) {
    char schluessel[sizeof nummer];
    std::memcpy(schluessel, &nummer, sizeof nummer);
    if (satz.Find(std::string_view(schluessel, sizeof schluessel)) != ISAM_OK) return true;
    std::string wert(satz.Bytes(feld.offset, std::min<int>(feld.length, kCodeBreite)));
    wert.resize(kCodeBreite, ' ');
    return wert == code;
  };
  std::size_t vergessen = 0;
  for (Gruppe& g : a.zuordnung)
    if (eigene(g)) vergessen += std::erase_if(g.nummern, traegtCode);
  if (vergessen == 0) return unveraendert();
  std::erase_if(a.zuordnung, [](const Gruppe& g) { return g.nummern.empty(); });
  return a.Speichern(mask);
}

}  // namespace kvi::kostenmaske
