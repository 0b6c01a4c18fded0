// The value rows of an instance and the region rule.
#include "feecalc32/sheet/instance_walk.h"

#include "feecalc32/fees/rounding.h"

namespace kvi {

WertEintrag& InstanzWerte::Aufnehmen(const KostenBlattZeile& zeile, int index, GebuehrArt art,
                                     double faktor) {
  WertEintrag eintrag;
  eintrag.zeile = index;
  eintrag.art = zeile.Art() != GebuehrArt::Keine ? zeile.Art() : art;
  const char marke = zeile.Zeichen(kSpalteRegionMarke.start);
  if (marke == 'O') {
    eintrag.region = zeile.Zeichen(kSpalteRegionProzent.start);
  } else if (marke == ' ' && faktor < 1) {
    // 0.85 rounds to 0.9 and gives '9', 0.84 gives '8', while 0.74 rounds to 0.7 and leaves the
    // region blank.
    const double gerundet = AufZehntelRunden(faktor);
    if (gerundet == 0.9) eintrag.region = '9';
    if (gerundet == 0.8) eintrag.region = '8';
  }
  // The returned reference holds only until the next call, because push_back may move the vector's
  // storage.
  werte_.push_back(eintrag);
  return werte_.back();
}

double InstanzWerte::Anteilsfaktor(double faktor) const {
  const WertEintrag* wert = Aktuell();
  // Another character behind an 'O' stays in the entry but leaves `faktor` as it is.
  if (wert && (wert->region == '8' || wert->region == '9'))
    return FaktorDerRegionZiffer(wert->region);
  return faktor;
}

}  // namespace kvi
