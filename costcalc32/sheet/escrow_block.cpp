/*
 * Finds the block of payout lines around a sheet position, totals its fees and payouts, and
 * filters out selected movements the sheet already holds. HebeBlockVorEinfuegepunkt joins the
 * first steps: it fixes the end of the range, lets HebeBlockAnfang search upwards for the start
 * and hands both to HebeBlockLesen. The heading check, the movement filter and the replacement of
 * a total in a text work independently of that path. The sheet is only read here, and no state is
 * kept between calls.
 */
#include "costcalc32/sheet/escrow_block.h"

#include "common/blanks.h"
#include "common/list_line.h"
#include "common/mask_function.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "sheetcore/sheet_line/insertion_point.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi {

int HebeBlockAnfang(const TListBox& blatt, int zeile) {
  KostenBlattZeile z;
  for (int i = zeile; ZeileLesen(blatt, i, z); --i)
    if (z.KennungIst(kennung::kInstanz) || z.KennungIst(kennung::kHebeKopf)) return i;
  return 0;
}

HebeBlock HebeBlockLesen(const TListBox& blatt, int anfang, int bis, std::string_view waehrung,
                         bool dmSpalten) {
  HebeBlock b;
  KostenBlattZeile zeile;
  for (int i = anfang; i < bis && ZeileLesen(blatt, i, zeile); ++i) {
    if (!zeile.KennungIst(kennung::kHebegebuehr)) continue;
    b.gebuehren += NotarBetrag(zeile);
    // A reduced fee has the payout on the row above it.
    KostenBlattZeile quelle = zeile;
    // The fee is already added here, so a reduced line with no readable row above it still counts
    // in gebuehren but adds nothing to auszahlung.
    if (zeile.Zeichen(kSpalteHebeErmaessigt.start) == '1' && !ZeileLesen(blatt, i - 1, quelle))
      continue;
    b.auszahlung +=
        dmSpalten ? quelle.Zahl(kSpalteHebeBetragDM) : AuszahlungAusText(quelle, waehrung);
  }
  return b;
}

HebeBlock HebeBlockVorEinfuegepunkt(const TListBox& blatt, std::string_view waehrung,
                                    bool dmSpalten) {
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  const int vor = p.S < 0 ? blatt.GetCount() : p.S - p.R;
  // Searching from vor - 1 keeps a heading at the insertion point itself from opening the block.
  // With vor at 0 the range is empty and both totals stay 0.
  return HebeBlockLesen(blatt, HebeBlockAnfang(blatt, vor - 1), vor, waehrung, dmSpalten);
}

bool MasseKopfDa(const TListBox& blatt, int zeile, std::string_view masse, std::string_view kurz) {
  KostenBlattZeile z;
  for (int i = zeile < 0 ? blatt.GetCount() - 1 : zeile; i >= 0; --i) {
    if (!ZeileLesen(blatt, i, z)) continue;
    // The heading of an earlier instance heads none of this one's payouts.
    if (IstInstanzKopf(z)) return false;
    if (!z.KennungIst(kennung::kHebeKopf)) continue;
    // The nearest heading decides alone: a matching one further up does not count.
    return TrimEnd(z.Feld(kSpalteMasseNummer)) == masse &&
           TrimEnd(z.Feld(kSpalteMasseKurz)) == kurz;
  }
  return false;
}

std::vector<int> NeueAuszahlungen(CKVI_Window* mask, const TListBox& blatt,
                                  const TListBox& bewegungen, const std::vector<int>& auswahl) {
  // The whole selection is checked before any movement is taken, so one missing number refuses all
  // of them.
  for (int index : auswahl) {
    const std::string bewegung = ReadListLine(bewegungen, index, kBewegungsZeile);
    const std::string nummer = SchluesselNormal(LineField(bewegung, kBewegungNummer));
    if (!nummer.empty() && nummer != "0") continue;
    Verweigern(mask,
               "Die Auszahlung vom " + std::string(Trim(LineField(bewegung, kBewegungDatum))) +
                   " über " + std::string(Trim(LineField(bewegung, kBewegungBetrag))) +
                   " hat in der Liste der Bewegungen keine Satznummer: sie kann weder als "
                   "abgerechnet gekennzeichnet noch nur einmal übernommen werden. Es wurde "
                   "nichts geändert.",
               kFailed, "Fehler");
    return {};
  }
  Uebernommen imBlatt(blatt, herkunft::kTreuhandAuszahlung);
  std::vector<int> neu;
  for (int index : auswahl)
    if (imBlatt.Nehmen(
            LineField(ReadListLine(bewegungen, index, kBewegungsZeile), kBewegungNummer)))
      neu.push_back(index);
  // Both ways to an empty answer have shown a box, so the caller needs no message of its own.
  if (neu.empty()) NichtsNeuesMelden(mask, "Auszahlungen");
  return neu;
}

std::string MitBlockSumme(std::string_view text, std::string_view betrag,
                          std::string_view waehrung) {
  std::string_view ohne = text;
  const std::string ende = " " + std::string(waehrung);
  if (!waehrung.empty() && ohne.ends_with(ende)) {
    std::string_view zahl = ohne.substr(0, ohne.size() - ende.size());
    // The cents, the comma, at least one digit and an optional minus sign.
    const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t n = zahl.size();
    if (n >= 4 && ziffer(zahl[n - 1]) && ziffer(zahl[n - 2]) && zahl[n - 3] == ',' &&
        ziffer(zahl[n - 4])) {
      // With "Summe 1.234,56 EUR" and "EUR", this drops "4,56" and the loop drops "1.23", leaving
      // "Summe " with its blank; a new "2.000,00" then gives "Summe 2.000,00 EUR".
      n -= 4;
      while (n > 0 && (ziffer(zahl[n - 1]) || zahl[n - 1] == '.')) --n;
      if (n > 0 && zahl[n - 1] == '-') --n;
      ohne = zahl.substr(0, n);
    }
  }
  // If no total was recognised, ohne is still the whole text and the amount goes directly behind
  // it.
  return std::string(ohne) + std::string(betrag) + ende;
}

}  // namespace kvi
