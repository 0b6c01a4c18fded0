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

}  // namespace kvi
