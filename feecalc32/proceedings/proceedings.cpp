// What the modes of the frame-fee masks share: numbers as the mask shows them, frames, the
// region share.
#include "feecalc32/proceedings/proceedings.h"

#include "common/gate.h"
#include "officecore3/texts.h"

namespace kvi::verfahren {

// The mask's own texts read back through the gate: a value that is no finite number refuses the
// step.
double Gezeigt(double wert, int breite) {
  return ZahlLesen(DoubleText(wert, breite, 2), "Der Wert", kJedeEndlicheZahl).Wert();
}

RahmenFelder RahmenZeigen(Rahmen rahmen, int breiteMax) {
  const std::string min = DoubleText(rahmen.min, 6, 2);
  const std::string max = DoubleText(rahmen.max, breiteMax, 2);
  return {min + " - " + max, ZahlLesen(min, "Der Rahmen", kJedeEndlicheZahl).Wert(),
          ZahlLesen(max, "Der Rahmen", kJedeEndlicheZahl).Wert()};
}

double RegionsFaktor(const Aufruf& a, int markeItem, int prozentItem) {
  const std::string marke = a.Text(markeItem, kMaske, 5);
  if (!marke.starts_with('O')) return 1.0;
  return RegionFaktor(marke, MaskenZahl(a.Maske(), kMaske, a.Feld(prozentItem), "Der Regionalsatz",
                                        kvi::kProzentsatz)
                                 .Wert());
}

void ZitatSchreiben(const Aufruf& a, const std::optional<ZweiZeilen>& zitat, int item) {
  a.TextSchreiben(item, kMaske, zitat ? zitat->zeile1 : "");
  a.TextSchreiben(item + 1, kMaske, zitat ? zitat->zeile2 : "");
}

}  // namespace kvi::verfahren
