/*
 * Reads, compares and rewrites the rate that a VAT line states in its text, and finds where the
 * base of such a line begins. Rates are compared as rounded hundredths of a percent, so 16.001 and
 * 16 count as equal. A text without a readable rate is left alone.
 */
#include "sheetcore/sheet_line/vat_rate_text.h"

#include <cmath>
#include <string_view>

#include "common/blanks.h"
#include "common/gate.h"

namespace kvi {

std::string MwstSatzText(double satz) {
  return DoubleText(satz, satz < 10 ? 4 : 5, 2);
}

std::optional<double> MwstSatzDesTextes(const KostenBlattZeile& zeile) {
  const std::string_view text = zeile.Feld(kSpalteText);
  const std::size_t prozent = text.find('%');
  if (prozent == std::string_view::npos) return std::nullopt;
  // Without the trim, the blank before the '%' in "16,00 %" would be the last one found, and the
  // word behind it would be empty.
  const std::string_view vorn = TrimEnd(text.substr(0, prozent));
  const std::size_t wort = vorn.find_last_of(' ');
  const Geprueft<double> satz = ZahlLesen(
      wort == std::string_view::npos ? vorn : vorn.substr(wort + 1), "Der Steuersatz", kMwstSatz);
  if (!satz) return std::nullopt;
  return *satz;
}

void MwstSatzAngleichen(KostenBlattZeile& zeile, double satz) {
  const std::optional<double> steht = MwstSatzDesTextes(zeile);
  if (!steht || std::lround(*steht * 100) == std::lround(satz * 100)) return;
  const std::string text(zeile.Feld(kSpalteText));
  zeile.FeldSetzen(kSpalteText, MwstSatzText(satz) + " " + text.substr(text.find('%')));
}

bool GleicherSatz(double a, double b) {
  return std::llround(a * 100) == std::llround(b * 100);
}

int MwstBasisAnfang(const TListBox& liste, int von, int oben, double satz) {
  int kette = von, letzte = -1;
  double letzterSatz = 0;
  KostenBlattZeile z;
  for (int i = von; i < oben && ZeileLesen(liste, i, z); ++i) {
    if (!z.KennungIst(kennung::kMwst)) continue;
    const double zeilenSatz = z.Zahl(kSpalteMwstSatz);
    if (letzte >= 0 && !GleicherSatz(zeilenSatz, letzterSatz)) kette = letzte + 1;
    letzte = i;
    letzterSatz = zeilenSatz;
  }
  return letzte >= 0 && !GleicherSatz(letzterSatz, satz) ? letzte + 1 : kette;
}

}  // namespace kvi
