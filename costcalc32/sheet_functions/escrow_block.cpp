// The collection fee of § 149 KostO on the total of the escrow payouts of one block: where a
// notary combines several payouts, the fee on their total can be lower than the fees charged on
// each. The fee is priced as the sheet prices a payout (HebegebuehrBerechnen); the sheet is only
// read.
#include "costcalc32/sheet/escrow_block.h"

#include <string>

#include "costcalc32/pricing/collection_fee.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_functions/sheet_functions.h"
#include "feecalc32/exports.h"

namespace kvi::kosto_funktion {

namespace {

// The texts of the entry mask that the payouts extend.
constexpr std::size_t kTextLaenge = 50;

}  // namespace

// Sub-function 25: the collection fee on the total of the payouts ("aHEBE" lines) of the block
// above the insertion point, from its start up to the point (HebeBlockVorEinfuegepunkt: where
// summary rows put in now would total them), priced with the region, the table, the § 144a flag and
// the currency of the cost mask (on an EUR sheet with a DM table on the DM amounts, in DM,
// converted last). Mode 1: the text "(Auszahlung <total> EUR)" (" DM" on a DM sheet) and the fee
// into two fields of the entry mask. Any other mode: the total with the currency and the fee with
// the currency appended to two texts of the entry mask (in place of a total that a call before
// appended, so that a repeat, also after a payout more, leaves one total behind each text), and the
// difference between the fees charged and the fee on the total; a text that would grow beyond 50
// characters is refused and nothing is written. The total of an EUR sheet with a DM table is shown
// in EUR. Items: 1 sheet field (P), 2 mode (literal), 3 region text, 4 region percentage, 5 sheet
// currency, 6 table version, 7 '1': reduced under § 144a KostO (P), 8 text, 9 fee (mode 1, a
// double) or text, 10 difference (double; all E).
int AuszahlungsblockGebuehr(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kP, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kP, kFailedNegative);
  const std::string waehrung = a.Text(5, kP, 4);
  const std::string tabelle = a.Text(6, kP, 4);
  const bool dmSpalten = kosto_fuellen::MitDMKopie(waehrung, tabelle);
  const HebeBlock b = HebeBlockVorEinfuegepunkt(*liste, waehrung, dmSpalten);
  if (!AuszahlungGueltig(a.Maske(), b.auszahlung)) return kDone;
  const double gebuehr = HebegebuehrBerechnen(b.auszahlung, b.auszahlung, waehrung,
                                              kosto_fuellen::TabellenBuchstabe(tabelle),
                                              kosto_fuellen::RegionalerFaktor(a, {3, kP}, {4, kP}),
                                              a.Text(7, kP, 2).starts_with('1'))
                             .gebuehr;
  double gesamt = b.auszahlung;
  if (dmSpalten) Betrag_DM(gesamt, &gesamt, "DE");
  const std::string gesamtText = BetragsText(gesamt);

  if (a.Zahl(2) == 1) {
    a.TextSchreiben(8, kE,
                    "(Auszahlung " + gesamtText + std::string(WaehrungsText(waehrung)) + ")");
    a.DoubleSchreiben(9, kE, gebuehr);
    return kDone;
  }
  const std::string text = MitBlockSumme(a.Text(8, kE, kTextLaenge + 1), gesamtText, waehrung);
  const std::string gebuehrText =
      MitBlockSumme(a.Text(9, kE, kTextLaenge + 1), BetragsText(gebuehr), waehrung);
  for (const std::string* t : {&text, &gebuehrText})
    if (t->size() > kTextLaenge)
      return GroesseAbgelehnt(a.Maske(), "Länge des Textes der Auszahlung",
                              static_cast<long>(t->size()), kTextLaenge);
  a.TextSchreiben(8, kE, text);
  a.TextSchreiben(9, kE, gebuehrText);
  a.DoubleSchreiben(10, kE, Runden(b.gebuehren - gebuehr));
  return kDone;
}

}  // namespace kvi::kosto_funktion
