// KaViKosGNOTKG sub-functions 15 and 21: what the file's account shows, taken into the GNotKG
// sheet: payments received, court costs paid for the client (with the share of one participant
// where the sheet is shared) and VAT-exempt items (costcalc32/sheet/account_lines.h, as the KostO
// sheet takes them). The record numbers of the entries taken are kept behind those taken before
// in the record-number array that two integer fields of the calling mask carry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/record_numbers.h"
#include "costcalc32/gnotkg_entry/gnotkg_entry.h"
#include "costcalc32/sheet/account_lines.h"

namespace kvi::gnotkg_eingabe {

namespace {

// The lines that `bilden` makes of the lines selected in the list of item 2, inserted above the
// selected position of the sheet (item 1); then the recalculation, and their record numbers join
// the array of items 9 and 10. `fehler`: the result when the recalculation refuses the sheet or
// the array can not be stored (nothing is inserted then).
int Uebernehmen(const Aufruf& a, int fehler, const KontoZeilenBilden& bilden,
                const Herkunft& herkunft, std::string_view was) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  FieldInfo quelle(a.Maske(), kE, a.Feld(2));
  TListBox* liste = blatt.List();
  // The call keeps the record-number array of items 9 and 10: without the sheet or the list to
  // take from it has nothing to keep it by, and says so rather than answer as done (still with
  // 0, as a call of a sheet field that is not there answers).
  if (const auto abgelehnt = OhneBlattzeile(a, liste, kDone)) return *abgelehnt;
  if (!quelle.List()) return ListeFehlt(a.Maske(), 2, kE, kDone);
  const Nachrechnung rechnung{5, 3, 4, 7, 8};
  if (!RechnungsWerteGueltig(a, rechnung)) return kDone;
  return KontoZeilenEinfuegen(
      a.Maske(), *liste, *quelle.List(), RecordNumbers(a.Maske(), kE, a.Feld(9), a.Feld(10)),
      a.Text(7, kE, 4), bilden, fehler,
      [&](int aktuell) {
        return Nachrechnen(a, blatt, aktuell, rechnung, true, BeiVerweigerung::Zuruecknehmen);
      },
      herkunft, was);
}

}  // namespace

// Sub-function 15: the postings selected in the account list: a payment (an amount of 0 or more)
// as "sZAHL0" of minus the amount and the second amount; a cost (below 0) as "aGERI0" of the
// amount paid, or, where a share table is given (item 11 above 0), as the text row "AGERI0" with
// the full cost and the share row "aGERI1" with the participant's amount from the table (the full
// cost when no row holds the posting). Their record numbers join the array; a posting that the
// sheet shows already is taken once.
// Items: 1 sheet field (cost mask), 2 account list (several selected), 3 flat-rate percentage, 4
// flat-rate maximum, 5 VAT rate, 7 currency, 8 change flag, 9 count and 10 array of the record
// numbers, 11 rows and 12 the share table, 13 the participant's column, 14 share list (all of the
// calling mask but the sheet).
int KontoBuchungen(const Aufruf& a) {
  FieldInfo anteile(a.Maske(), kE, a.Feld(14));
  std::optional<KostenAnteil> anteil;
  if (anteile.List())
    anteil =
        KostenAnteil{MaskenKennzahl(a, 12, kE),
                     static_cast<int32_t>(MaskenAnzahl(a, 11, kE, "Die Anzahl der Zeilen").Wert()),
                     anteile.Info(), MaskenKennzahl(a, 13, kE)};
  return Uebernehmen(
      a, kFailedNegative,
      [&](const std::vector<KontoListenZeile>& auswahl, const std::string& waehrung,
          std::vector<KostenBlattZeile>& zeilen) {
        return KontoBuchungsZeilen(a.Maske(), auswahl, waehrung, anteil, true, zeilen);
      },
      herkunft::kKontoBuchung, "Buchungen");
}

// Sub-function 21: the items selected in the item list as VAT-exempt items "aSTPG0" ("STPFL" at
// 81, the reference at 87, the record number at 97); their record numbers join the array; an
// item that the sheet shows already is taken once.
// Items: as sub-function 15, 1 to 10.
int SteuerfreiePosten(const Aufruf& a) {
  return Uebernehmen(
      a, kDone,
      [&](const std::vector<KontoListenZeile>& auswahl, const std::string& waehrung,
          std::vector<KostenBlattZeile>& zeilen) {
        return AuslagenPostenZeilen(a.Maske(), auswahl, waehrung, zeilen);
      },
      herkunft::kSteuerpflichtig, "Posten");
}

}  // namespace kvi::gnotkg_eingabe
