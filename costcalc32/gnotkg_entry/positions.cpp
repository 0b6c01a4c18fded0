// KaViKosGNOTKG sub-functions 0, 5, 16 and 30: the business value of the selected line's
// instance, the removal of the selected position, the table B fee of a rate, and the default of
// the disbursement column of the cost list's layout.
#include <optional>
#include <string>

#include "common/gate.h"
#include "common/record.h"
#include "common/table_names.h"
#include "costcalc32/fees/notary_tables.h"
#include "costcalc32/gnotkg_entry/gnotkg_entry.h"
#include "costcalc32/pricing/fee_record.h"
#include "costcalc32/sheet/value_determination.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::gnotkg_eingabe {

namespace {

// § 34 V GNotKG: the smallest fee under table B.
constexpr double kMindestgebuehrTabelleB = 15.00;
// The disbursement column of the cost list's layout holds 20.00 twice.
constexpr double kAuslagenSpalte = 20.0;

}  // namespace

// Sub-function 0: the business value of the value lines above the selected line (the nearest
// one) into a double field; 0 without a selected line, without a value line above it or with a
// value of 0, so that the value of the line chosen before does not stand as this one's.
// Items: 1 sheet field (cost mask), 2 double field (calling mask; 0 without a value above 0).
int InstanzWert(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  // Without the sheet the field would keep the value of the call before as this call's.
  if (!liste) return ListeFehlt(a.Maske(), 1, kK, kDone);
  GebuehrDaten d;
  GebuehrDatenLeeren(&d);
  if (liste->GetSelIndex() >= 0) GebuehrWerteLesen(blatt.Info(), liste->GetSelIndex(), &d, "", "");
  a.DoubleSchreiben(2, kE, d.Wert[0] > 0 ? d.Wert[0] : 0.0);
  return kDone;
}

// Sub-function 5: removes the position that holds the selected line of the calling mask's sheet
// (an item of a value determination with its further rows and the block renumbered and summed;
// with item 6 "0" a sub-total with the VAT line under it, and a removed VAT line enables the
// field of item 9 and disables those of items 10 and 11). Lines that hold the sheet together are
// refused (21005) and nothing changes. When lines follow, the instance is recalculated; with
// item 6 "0" the change flag is set, also where none follow. Without a selected line the call is
// refused and says so (it answered as done having done nothing).
// Items (calling mask): 1 sheet field, 2 flat-rate percentage, 3 flat-rate maximum, 4 VAT rate,
// 6 "0" where the mask keeps its VAT in a field (literal), 7 currency, 8 change flag, 9 the VAT
// field, 10 and 11 the first and last field disabled when a VAT line goes.
int PositionLoeschen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  if (liste->GetSelIndex() < 0)
    return Verweigern(a.Maske(), kKeinePositionGewaehlt, kFailed, "Fehler");
  const bool mwstImFeld = a.Literal(6) == "0";
  std::optional<int> geaendert;
  if (mwstImFeld) geaendert = 8;
  const Nachrechnung rechnung{4, 2, 3, 7, geaendert};
  if (!RechnungsWerteGueltig(a, rechnung)) return kDone;
  const std::optional<int> w =
      PositionAusBlattEntfernen(a.Maske(), blatt.Info(), *liste, mwstImFeld, false, [&] {
        a.Sperren(9, 9, 1);
        a.Sperren(10, 11, 0);
      });
  if (!w) return kDone;
  Nachrechnen(a, blatt, std::min(*w, liste->GetCount() - 1), rechnung);
  return kDone;
}

// Sub-function 16: the fee of a rate of table B on the value lines above the selected line, at
// least 15,00; without a value line message 21001 and nothing written. On a value of 0 or at a
// rate of 0 the fee is 0,00: the least fee is not charged on nothing.
// Items: 1 sheet field (cost mask), 2 sheet currency, 3 rate (double), 4 the fee (double; all of
// the calling mask but the sheet).
int GebuehrDesSatzes(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (const auto abgelehnt = OhneBlattzeile(a, liste, kDone)) return *abgelehnt;
  const std::string waehrung = a.Text(2, kE, 4);
  GebuehrDaten d;
  GebuehrWerteLesen(blatt.Info(), liste->GetSelIndex(), &d, waehrung.c_str(), "NOT");
  if (d.Wert[0] < 0) return Abweisen(a.Maske(), kMsgNoValueLine, nullptr, kDone);
  const std::optional<double> satz = BetragDesFeldes(a, 3, "Der Gebührensatz", 0);
  if (!satz) return kDone;
  d.Satz = *satz;
  d.Tabelle = gebuehrentabelle::kGNotKG;
  d.MinWert = d.MaxWert = d.MaxGebuehr = 0;
  d.MinGebuehr = kMindestgebuehrTabelleB;
  a.DoubleSchreiben(
      4, kE, d.Wert[0] == 0 || d.Satz == 0 ? 0.0 : GebuehrBerechnen(&d, 1.0, waehrung.c_str()));
  return kDone;
}

// Sub-function 30: both values of the disbursement column of the cost list's layout (VIVERO,
// "!!VIVERO!!", the two doubles from D_AUSLA_NOT on) set to 20,00 where either differs; a
// missing record or a failed update changes nothing and is not reported.
// Items: none beyond the sub-function.
int LayoutVorgabe(const Aufruf& a) {
  Record satz(a.Maske(), kvi::tabelle::kVIVERO, kvi::tabelle::kVIVEROSA, 1);
  TRECORDFIELD feld{};
  if (satz.Find("!!VIVERO!!") != ISAM_OK || !satz.FieldByName("D_AUSLA_NOT", feld) ||
      satz.Length() < feld.offset + 16)
    return kDone;
  // Compared only: a damaged value (no finite number) differs and is set anew.
  const Geprueft<double> erste =
      SatzZahl(satz, feld.offset, "Die Spaltenbreite", kJedeEndlicheZahl);
  const Geprueft<double> zweite =
      SatzZahl(satz, feld.offset + 8, "Die Spaltenbreite", kJedeEndlicheZahl);
  if (erste && *erste == kAuslagenSpalte && zweite && *zweite == kAuslagenSpalte) return kDone;
  satz.SetDouble(feld.offset, kAuslagenSpalte);
  satz.SetDouble(feld.offset + 8, kAuslagenSpalte);
  satz.Update();
  return kDone;
}

}  // namespace kvi::gnotkg_eingabe
