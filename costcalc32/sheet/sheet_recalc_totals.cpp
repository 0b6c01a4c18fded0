// The KostO sheet recalculation (sheet_recalc.h) for the collection fees of § 149 KostO with the
// totals and corrections of their blocks. The amount
// lines, shares, sub-total, VAT, payments and end sum are those both notary sheets share
// (notary_run.h).
#include <string>
#include <string_view>

#include "costcalc32/pricing/collection_fee.h"
#include "costcalc32/sheet/line_operations.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/sheet_recalc_run.h"
#include "feecalc32/exports.h"

namespace kvi::kosto {

namespace {

// The collection fee of § 149 KostO on an amount paid out (in DM as well, for a DM table on an
// EUR sheet), in the sheet currency.
Hebegebuehr HebegebuehrVon(const Lauf& lauf, double betrag, double betragDM, bool nach144a) {
  return HebegebuehrBerechnen(betrag, lauf.blatt.dmTabelleAufEuro ? betragDM : betrag,
                              lauf.blatt.waehrung, lauf.blatt.code, lauf.faktor, nach144a);
}

// The collection fee on the total of a block.
double HebegebuehrDerSumme(const Lauf& lauf) {
  return HebegebuehrVon(lauf, lauf.summen.hebeBetrag, lauf.summen.hebeBetragDM, false).gebuehr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Collection fees "aHEBE" and their blocks "_HEBE"

void HebeZeile(Lauf& lauf, KostenBlattZeile& zeile, int index) {
  Summen& s = lauf.summen;
  // The amount paid out: on the line above for a row '2', else on the line itself; a line
  // reduced under § 144a KostO has none of its own (amount 0, so it bears no fee).
  KostenBlattZeile quelle;
  bool hatBetrag = true;
  if (zeile.ZeilenNummer() == '2')
    hatBetrag = lauf.zeilen.Lesen(index - 1, quelle);
  else if (zeile.Zeichen(kSpalteHebeErmaessigt.start) == '1')
    hatBetrag = false;
  else
    quelle = zeile;
  double betrag = 0, betragDM = 0;
  if (hatBetrag) {
    betrag = AuszahlungAusText(quelle, lauf.blatt.waehrung);
    betragDM = quelle.Zahl(kSpalteHebeBetragDM);
    // The amount of the sheet currency is summed on every sheet, so that the total rows show it.
    s.hebeBetrag += betrag;
    if (lauf.blatt.dmTabelleAufEuro) s.hebeBetragDM += betragDM;
  }
  const double gebuehr =
      HebegebuehrVon(lauf, betrag, betragDM, zeile.Zeichen(kSpalteHebeErmaessigt.start) == '1')
          .gebuehr;
  NotarBetragSetzen(zeile, gebuehr, lauf.fehler);
  s.basis += gebuehr;
  s.laufend += gebuehr;
  s.hebeGebuehren += gebuehr;
}

void HebeBlockBeginnen(Lauf& lauf) {
  Summen& s = lauf.summen;
  s.hebeGebuehren = 0;
  s.hebeGesamt = 0;
  s.hebeBetrag = 0;
  s.hebeBetragDM = 0;
}

// "SHEBE" rows of the kind kHebeArtMasse: row '0' shows the collected total, row '1' the
// collection fee on it, which the correction row then sets against the fees of the single lines.
void HebeSummenText(Lauf& lauf, KostenBlattZeile& zeile) {
  if (zeile.Zeichen(kSpalteHebeSummenArt.start) != kHebeArtMasse) return;
  switch (zeile.ZeilenNummer()) {
    case '0':
      BetragInSummenText(zeile, lauf.summen.hebeBetrag, lauf.blatt.waehrung, false);
      break;
    case '1':
      lauf.summen.hebeGesamt = HebegebuehrDerSumme(lauf);
      BetragInSummenText(zeile, lauf.summen.hebeGesamt, lauf.blatt.waehrung, true);
      break;
    default:
      break;
  }
}

// "sHEBE": kHebeArtMasse the difference between the fee on the block's total and the fees of the
// single lines, the fee on the total priced here whether or not a row '1' above shows it (without
// it the single fees were taken away whole, or set against the fee of an earlier block's
// summary); kHebeArtGesamt takes back the fee on the total, its text naming the collected total.
// A block that paid nothing out bears no fee on its total (HebegebuehrBerechnen).
void HebeKorrektur(Lauf& lauf, KostenBlattZeile& zeile) {
  Summen& s = lauf.summen;
  double betrag = 0;
  switch (zeile.Zeichen(kSpalteHebeSummenArt.start)) {
    case kHebeArtMasse:
      s.hebeGesamt = HebegebuehrDerSumme(lauf);
      betrag = s.hebeGesamt - s.hebeGebuehren;
      break;
    case kHebeArtGesamt: {
      TextBisSpalte49(
          zeile, kSpalteHebeSummeText.start,
          BetragsText(s.hebeBetrag) + std::string(WaehrungsText(lauf.blatt.waehrung)) + ")");
      const double gebuehr = HebegebuehrDerSumme(lauf);
      betrag = -gebuehr;
      s.hebeGesamt = -gebuehr;
      break;
    }
    default:
      return;
  }
  NotarBetragSetzen(zeile, betrag, lauf.fehler);
  s.laufend += betrag;
  s.basis += betrag;
}

}  // namespace kvi::kosto
