// What the modes of the frame-fee masks share: numbers as the mask shows them, frames, the
// region share.
#include "feecalc32/proceedings/proceedings.h"

#include <vector>

namespace kvi::verfahren {

std::string ZahlText(double wert, int breite, int dezimalen) {
  // DoubleToString writes a text longer than the width whole.
  std::vector<char> puffer(static_cast<std::size_t>(breite) + 48);
  DoubleToString(puffer.data(), breite, wert, dezimalen);
  return puffer.data();
}

double Gezeigt(double wert, int breite) {
  double gelesen = 0;
  StringToDouble(&gelesen, ZahlText(wert, breite).c_str());
  return gelesen;
}

RahmenFelder RahmenZeigen(Rahmen rahmen, int breiteMax) {
  const std::string min = ZahlText(rahmen.min, 6);
  const std::string max = ZahlText(rahmen.max, breiteMax);
  RahmenFelder felder{min + " - " + max, 0, 0};
  StringToDouble(&felder.min, min.c_str());
  StringToDouble(&felder.max, max.c_str());
  return felder;
}

double RegionsFaktor(const Aufruf& a, int markeItem, int prozentItem) {
  const std::string marke = a.Text(markeItem, kMaske, 5);
  if (!marke.starts_with('O')) return 1.0;
  return RegionFaktor(marke, a.Double(prozentItem, kMaske));
}

void ZitatSchreiben(const Aufruf& a, const std::optional<ZweiZeilen>& zitat, int item) {
  if (!zitat) return;
  a.TextSchreiben(item, kMaske, zitat->zeile1);
  a.TextSchreiben(item + 1, kMaske, zitat->zeile2);
}

}  // namespace kvi::verfahren
