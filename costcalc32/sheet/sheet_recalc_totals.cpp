// The KostO sheet recalculation (sheet_recalc.h) for every line that is no value or fee line:
// the collection fees of § 149 KostO with the totals and corrections of their blocks, the
// amount lines, the share lines, sub-total, VAT, payments and the end sum; then the share lines
// behind the last end sum of the sheet and the grand total.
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
  // reduced under § 144a KostO has none of its own (amount 0, so its fee is the minimum).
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
  s.gebuehrenBasis += gebuehr;
  s.laufend += gebuehr;
  s.hebeGebuehren += gebuehr;
}

void HebeBlockBeginnen(Lauf& lauf, KostenBlattZeile&, int) {
  Summen& s = lauf.summen;
  s.hebeGebuehren = 0;
  s.hebeGesamt = 0;
  s.hebeBetrag = 0;
  s.hebeBetragDM = 0;
}

// "SHEBE" rows marked 'M': row '0' shows the collected total, row '1' the collection fee on it,
// which the correction row then sets against the fees of the single lines.
void HebeSummenText(Lauf& lauf, KostenBlattZeile& zeile, int) {
  if (zeile.Zeichen(kSpalteHebeSummenArt.start) != 'M') return;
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

// "sHEBE": 'M' the difference between the fee on the total and the fees of the single lines;
// 'G' takes back the fee on the total, its text naming the collected total.
void HebeKorrektur(Lauf& lauf, KostenBlattZeile& zeile, int) {
  Summen& s = lauf.summen;
  double betrag = 0;
  switch (zeile.Zeichen(kSpalteHebeSummenArt.start)) {
    case 'M':
      betrag = s.hebeGesamt - s.hebeGebuehren;
      break;
    case 'G': {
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
  s.gebuehrenBasis += betrag;
}

// ---------------------------------------------------------------------------------------------
// Amount lines

// Disbursements and other amounts as entered: part of the base of the shares.
void AuslagenZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  const double betrag = NotarBetrag(zeile);
  lauf.summen.laufend += betrag;
  lauf.summen.auslagen += betrag;
  lauf.summen.gebuehrenBasis += betrag;
}

// Court costs (converted ones too) and outside costs: outside the base of the shares and of the
// VAT.
void FremdkostenZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  const double betrag = NotarBetrag(zeile);
  lauf.summen.laufend += betrag;
  lauf.summen.fremd += betrag;
}

// A payment received: deducted after the VAT, never from its base.
void ZahlungsZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  const double betrag = NotarBetrag(zeile);
  lauf.summen.laufend += betrag;
  lauf.summen.zahlungen += betrag;
}

// ---------------------------------------------------------------------------------------------
// Shares, sub-total, VAT, end sum

// "oQ...": the fraction numerator / denominator of the fee base becomes the running total; the
// fee base stays. "oP...": the percentage (numerator in hundredths of a percent) of the fee base
// becomes fee base and running total. A fraction over 0 leaves the line and the sums as they are.
void AnteilZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  Summen& s = lauf.summen;
  const int zaehler = SpaltenGanzzahl(zeile.Feld(kSpalteAnteilZaehler));
  if (zeile.Kennung().starts_with("oQ")) {
    const int nenner = SpaltenGanzzahl(zeile.Feld(kSpalteAnteilNenner));
    if (nenner == 0) return;
    s.laufend = Runden(s.gebuehrenBasis * zaehler / nenner);
  } else {
    s.gebuehrenBasis = Runden(s.gebuehrenBasis * zaehler / 10000);
    s.laufend = s.gebuehrenBasis;
  }
  NotarBetragSetzen(zeile, s.laufend, lauf.fehler);
}

void ZwischensummeZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  NotarBetragSetzen(zeile, lauf.summen.laufend, lauf.fehler);
}

// The VAT on the running total (and on the VAT of an earlier VAT line of the run), without the
// court costs, outside costs and payments above it and without the VAT that taxable
// disbursements contain (their gross amounts carry it once), rounded half away from zero to the
// cent; the text of the line stays.
void MwstZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  Summen& s = lauf.summen;
  s.mwst = s.mwstAbzug.Mwst(s.laufend, s.mwst, lauf.mwstSatz);
  NotarBetragSetzen(zeile, s.mwst, lauf.fehler);
  s.laufend += s.mwst;
}

void EndsummeZeile(Lauf& lauf, KostenBlattZeile& zeile, int) {
  NotarBetragSetzen(zeile, lauf.summen.laufend, lauf.fehler);
}

// ---------------------------------------------------------------------------------------------
// After the instance

void NachDerInstanz(Lauf& lauf) {
  Summen& s = lauf.summen;
  AnteileHinterDerInstanz(lauf.zeilen, lauf.bereich, s.gebuehrenBasis, s.fremd, s.zahlungen,
                          lauf.fehler);
  EndsummenUndGesamtsumme(lauf.zeilen, lauf.bereich,
                          s.gebuehren + s.auslagen + s.mwst + s.fremd + s.zahlungen, lauf.fehler);
}

}  // namespace kvi::kosto
