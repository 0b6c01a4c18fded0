// A KostO sheet reduced to its costs, and the test for a VAT line.
#include <string_view>

#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_line_class.h"
#include "costcalc32/sheet_functions/sheet_functions.h"
#include "costcalc32/vat_rework/vat_rework.h"
#include "sheetcore/money/cents.h"

namespace kvi::kosto_ustg {

namespace {

using kosto_funktion::NachrechnenPosten;
using kosto_funktion::Schritt;

// What sub-function 0 takes out of the sheet (item 2).
enum Reduktion : long {
  kGebuehrenUndWerte = 0,  // value lines, fee positions, court and outside costs
  kNurKostenBleiben = 1,   // everything but court and outside costs, end sums and grand total
};

// Value lines and the rows of fee positions (fees, time entries, fee and flat-rate lists, flat
// rates, collection fees, individual fees), of court costs, converted ones included, and of
// outside costs.
bool IstGebuehrOderWert(Notarklasse klasse) {
  switch (klasse) {
    case Notarklasse::Wert:
    case Notarklasse::Gebuehr:
    case Notarklasse::Zeitbeleg:
    case Notarklasse::PauschaleListe:
    case Notarklasse::Pauschale:
    case Notarklasse::Hebegebuehr:
    case Notarklasse::Individuell:
      return true;
    default:
      return IstFremdkosten(klasse);
  }
}

// The rows that stay when only the costs remain: court costs (converted ones included) and
// outside costs, the end sums and the grand total with their underlines.
bool BleibtAlsKosten(Notarklasse klasse) {
  return IstFremdkosten(klasse) || klasse == Notarklasse::Endsumme || klasse == Notarklasse::Gesamt;
}

bool Entfernen(long reduktion, std::string_view code) {
  const Notarklasse klasse = NotarklasseDerPosition(code);
  switch (reduktion) {
    case kGebuehrenUndWerte:
      return IstGebuehrOderWert(klasse);
    case kNurKostenBleiben:
      return !BleibtAlsKosten(klasse);
    default:
      return false;  // any other number removes nothing
  }
}

bool HatBetrag(std::string_view code) {
  const char rolle = SummenRolle(code);
  return rolle == 'a' || rolle == 's';
}

}  // namespace

// Sub-function 0: the value and fee lines (item 2 = 0), or everything but court costs, outside
// costs, end sums and grand total (item 2 = 1), leave the sheet, from its first line up to the
// first "_LEER" line; each instance that lost lines is recalculated once, the last one with the
// region percentage of the parent mask. The amounts of the added and subtracted lines that stay
// in the last instance decide the result: "1" when they come to 0,00, else "0". Any other item 2
// removes nothing. The last line is selected.
// Items: 1 sheet field, 2 the reduction (a number), 3 VAT rate, 4 region text, 5 table version,
// 6 region percentage, 7 sheet currency, 8 text field receiving "1" or "0", 10 region percentage
// of the last instance (parent mask).
int BlattReduzieren(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt.List()) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  const long reduktion = a.Zahl(2);
  const NachrechnenPosten posten = {{3, kE}, {4, kE}, {6, kE}, {5, kE}, {7, kE}, std::nullopt};
  NachrechnenPosten letzte = posten;
  letzte.prozent = {10, kP};

  // The sum of the instance the walk is in, and the header it belongs to (-1: the lines above the
  // first header).
  double summe = 0;
  int summenKopf = -1;
  int ende = -1;  // the "_LEER" line that ended the walk
  kosto_funktion::InstanzweiseGehen(
      a, blatt, posten,
      [&](TListBox& liste, int i, const KostenBlattZeile& zeile) -> Schritt {
        if (zeile.KennungIst(kennung::kLeer)) {
          ende = i;
          return {liste.GetCount()};
        }
        KostenBlattZeile davor;
        if (i > 0 && ZeileLesen(liste, i - 1, davor) && IstInstanzKopf(davor) &&
            summenKopf != i - 1) {
          summe = 0;
          summenKopf = i - 1;
        }
        if (Entfernen(reduktion, zeile.Kennung())) {
          liste.DeleteString(i);
          return {i, i};
        }
        if (HatBetrag(zeile.Kennung())) summe += NotarBetrag(zeile);
        return {i + 1};
      },
      &letzte);

  // A last instance that has no line below its header sums to 0.
  TListBox& liste = *blatt.List();
  KostenBlattZeile zeile;
  for (int i = (ende >= 0 ? ende : liste.GetCount()) - 1; ZeileLesen(liste, i, zeile); --i) {
    if (!IstInstanzKopf(zeile)) continue;
    if (i != summenKopf) summe = 0;
    break;
  }
  a.TextSchreiben(8, kE, CentAusHundertsteln(summe * 100) == 0 ? "1" : "0");
  return kDone;
}

// Sub-function 10: "1" into the text field when a VAT line ("pMWST") stands above the first
// "_LEER" line of the sheet, else "0".
// Items: 1 sheet field, 2 text field receiving "1" or "0".
int MwstZeileVorhanden(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE);
  bool vorhanden = false;
  KostenBlattZeile zeile;
  for (int i = 0; ZeileLesen(*liste, i, zeile) && !zeile.KennungIst(kennung::kLeer); ++i) {
    if (zeile.KennungIst(kennung::kMwst)) {
      vorhanden = true;
      break;
    }
  }
  a.TextSchreiben(2, kE, vorhanden ? "1" : "0");
  return kDone;
}

}  // namespace kvi::kosto_ustg
