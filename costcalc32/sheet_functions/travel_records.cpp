// Records kept outside the sheet: the file's travel records taken in as travel lines, their
// numbers kept so that the booking can mark them billed; and the bookkeeping account for taxable
// disbursements of a VAT rate.
#include <cstdint>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "costcalc32/sheet/account_lines.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/office_records/expense_account.h"
#include "sheetcore/sheet_line/insertion_point.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::kosto_funktion {

namespace {

// An entry of the travel-record list of the selection mask (up to 200 characters).
constexpr std::size_t kReiseEintrag = 200;
constexpr Spalte kReiseText{0, 30};
constexpr Spalte kReiseBetrag{31, 12};
constexpr Spalte kReiseAndererBetrag{44, 12};  // taken negated when the amount is 0
constexpr Spalte kReiseDatum{60, 10};
constexpr Spalte kReiseNummer{80, 12};  // the record number of the travel record

// A travel record as its entry shows it: the amount (that of the other column negated when it is
// 0) and the record number, each checked as it enters.
struct Reise {
  double betrag;
  int32_t nummer;
};

Geprueft<Reise> ReiseLesen(const std::string& eintrag) {
  constexpr Zahlgrenzen kZeilenBetrag{kKleinsterZeilenBetrag, kGroessterZeilenBetrag};
  Geprueft<double> betrag =
      ZeilenZahl(eintrag, kReiseBetrag, "Der Betrag der Reise", kZeilenBetrag);
  if (!betrag) return betrag.Fehler();
  if (*betrag == 0) {
    const Geprueft<double> anderer =
        ZeilenZahl(eintrag, kReiseAndererBetrag, "Der Betrag der Reise", kZeilenBetrag);
    if (!anderer) return anderer.Fehler();
    betrag = -*anderer;
  }
  const Geprueft<long> nummer = ZeilenAnzahl(eintrag, kReiseNummer, "Die Nummer des Reisesatzes");
  if (!nummer) return nummer.Fehler();
  return Reise{*betrag, static_cast<int32_t>(*nummer)};
}

// The travel line of an entry: the description without trailing blanks, " vom " and the date,
// the amount with the currency text, "aFAHR0" marked "REISE" and the record number at 97-108.
KostenBlattZeile Reisezeile(const std::string& eintrag, double betrag, std::string_view waehrung,
                            Einwand& fehler) {
  KostenBlattZeile zeile = NotarZeile(std::string(TrimEnd(LineFieldPadded(eintrag, kReiseText))) +
                                          " vom " + LineFieldPadded(eintrag, kReiseDatum),
                                      kennung::kFahrt, 0);
  NotarBetragMitWaehrung(zeile, betrag, waehrung, fehler);
  zeile.FeldSetzen(kSpalteMarke, marke::kReise);
  zeile.FeldSetzen(kSpalteSatzNummer, LineFieldPadded(eintrag, kReiseNummer));
  return zeile;
}

}  // namespace

// Sub-function 31: the travel records selected in the list of the calling mask, each a travel
// line, go in at the insertion point of the sheet of the cost mask, in list order, and their
// record numbers join the travel record-number list of the cost mask (a new list replaces the
// old one). When lines follow, the instance is recalculated and the changed flag set; the
// selected line stays selected. Without a selected record only the sheet's first line is
// selected. When the new list can not be had, the recalculation refuses the sheet, or an amount
// or a number of a selected record is no number or does not fit the sheet's amount columns,
// nothing goes in. A travel record that the sheet holds already (its number on a travel line
// marked "REISE") is taken once, and a call with nothing new changes nothing and says so; a
// selected record without its number (blank or 0) is refused, nothing goes in.
// Items: 1 sheet field (G), 2 travel-record list (E, several selected), recalculation 3 VAT
// rate, 4 region text, 5 table version, 6 region percentage, 7 sheet currency (G), 8 changed
// flag (integer, E), 9 count and 10 the travel record-number list (integers, G).
int ReisenEinfuegen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kG, a.Feld(1));
  FieldInfo reisen(a.Maske(), kE, a.Feld(2));
  TListBox* liste = blatt.List();
  // The count and the record numbers of the travels taken are kept: without the sheet or the
  // travel list the call is refused naming the item.
  if (!liste) return ListeFehlt(a.Maske(), 1, kG, kFailedNegative);
  if (!reisen.List()) return ListeFehlt(a.Maske(), 2, kE, kFailedNegative);
  const std::vector<int> auswahl = SelectedLines(*reisen.List());
  if (auswahl.empty()) {
    liste->SetSelIndex(0);
    return kDone;
  }
  const std::string waehrung = a.Text(7, kG, 4);
  Uebernommen imBlatt(*liste, herkunft::kReise);
  std::vector<KostenBlattZeile> zeilen;
  std::vector<int32_t> nummern;
  for (int index : auswahl) {
    const std::string eintrag = ReadListLine(*reisen.List(), index, kReiseEintrag);
    const Geprueft<Reise> reise = ReiseLesen(eintrag);
    if (!reise) return AblehnungMelden(a.Maske(), reise.Fehler(), kFailedNegative);
    // A record without its number would be taken again on every call.
    if (reise->nummer == 0)
      return OhneSatznummerAblehnen(a.Maske(), LineFieldPadded(eintrag, kReiseDatum),
                                    kFailedNegative);
    if (!imBlatt.Nehmen(LineField(eintrag, kReiseNummer))) continue;
    Einwand fehler;
    zeilen.push_back(Reisezeile(eintrag, reise->betrag, waehrung, fehler));
    if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailedNegative);
    nummern.push_back(reise->nummer);
  }
  if (zeilen.empty()) {
    NichtsNeuesMelden(a.Maske(), "Reisekosten");
    return kDone;
  }
  NachrechnenPosten posten = NachrechnenAb(3, kG);
  posten.geaendert = Posten{8, kE};
  const bool ganz = kosto_fuellen::AufnehmenUndNachrechnen(
      a, blatt, [&] { return AmEinfuegepunktEinfuegen(*liste, zeilen); }, posten, 9, 10, nummern,
      kG);
  return ganz ? kDone : kFailedNegative;
}

// Sub-function 30: the bookkeeping account for taxable disbursements of a VAT rate into a text
// field, or the box that asks to set it up, which refuses the call (1000): nothing is written.
// Items (E): 1 VAT rate (double), 2 account (text).
int AuslagenKonto(const Aufruf& a) {
  return AuslagenKontoInFeld(a.Maske(), a.Feld(1), a.Feld(2));
}

}  // namespace kvi::kosto_funktion
