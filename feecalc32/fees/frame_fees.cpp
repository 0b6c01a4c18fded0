// The frames of the BRAGO's frame fees as data, and the steps every frame computation shares.
#include "feecalc32/fees/frame_fees.h"

#include <algorithm>
#include <cstddef>

#include "feecalc32/fees/rounding.h"

namespace kvi {

namespace {

// The defender's fee in criminal proceedings, by version and column (lower, middle, upper):
// § 83 I Nr. 3, 2, 1 BRAGO in the first instance, § 85 I in the appeal and § 86 I in the
// revision use the same three frames; § 83 III raises the maximum by a quarter when the accused
// is not at liberty.
constexpr StrafRahmen kStrafGebuehrenRahmen[4][3] = {
    // A: DM, until 12/1986
    {{{70, 930}, 1162.50}, {{85, 1095}, 1368.75}, {{120, 1825}, 2281.25}},
    // N: DM, until 06/1994
    {{{80, 1060}, 1325}, {{100, 1240}, 1550}, {{140, 2060}, 2575}},
    // J: DM, from 07/1994
    {{{100, 1300}, 1625}, {{120, 1520}, 1900}, {{170, 2540}, 3175}},
    // EUR
    {{{50, 660}, 825}, {{60, 780}, 975}, {{90, 1300}, 1625}},
};

// § 93 BRAGO, clemency matters: A and N, J, EUR.
constexpr Rahmen kGnadenRahmen[] = {{30, 410}, {40, 500}, {20, 260}};

// § 116 I BRAGO, social courts: Nr. 1 social court, Nr. 2 higher social court, Nr. 3 federal
// social court; DM and EUR.
struct SozialGericht {
  char gericht;
  Rahmen dm;
  Rahmen eur;
};
constexpr SozialGericht kSozialRahmen[] = {
    {'S', {100, 1300}, {50, 660}},
    {'L', {120, 1520}, {60, 780}},
    {'B', {170, 2540}, {90, 1300}},
};

// § 94 BRAGO, the private prosecution's own frames: A and N, J, EUR.
constexpr Rahmen kPrivatklageRahmenI[] = {{40, 520}, {50, 640}, {25, 325}};
constexpr Rahmen kPrivatklageRahmenII[] = {{20, 210}, {30, 250}, {15, 125}};

// The row of the three-row tables above: the older DM versions share one.
std::size_t DreierZeile(RahmenFassung fassung) {
  switch (fassung) {
    case RahmenFassung::A:
    case RahmenFassung::N:
      return 0;
    case RahmenFassung::J:
      return 1;
    case RahmenFassung::EUR:
      return 2;
  }
  return 2;
}

}  // namespace

RahmenFassung FassungDesBuchstabens(char buchstabe, RahmenFassung sonst) {
  switch (buchstabe) {
    case 'A':
      return RahmenFassung::A;
    case 'N':
      return RahmenFassung::N;
    case 'J':
      return RahmenFassung::J;
    default:
      return sonst;
  }
}

char RahmenBuchstabe(std::string_view tabellenCode) {
  if (tabellenCode == "PKN") return 'J';
  return tabellenCode.empty() ? '\0' : tabellenCode.front();
}

const StrafRahmen& StrafGebuehrenRahmen(RahmenFassung fassung, RahmenSpalte spalte) {
  return kStrafGebuehrenRahmen[static_cast<std::size_t>(fassung)][static_cast<std::size_t>(spalte)];
}

std::optional<RahmenSpalte> SpalteDerKlasse(char klasse, char art) {
  switch (klasse) {
    case '3':
    case '5':
    case '8':
    case 'S':
      return RahmenSpalte::Unten;
    case '2':
    case '4':
    case '7':
      return RahmenSpalte::Mitte;
    case '1':
    case '6':
      return RahmenSpalte::Oben;
    case 'O':
      // § 105 BRAGO: the appeal on points of law in fine proceedings takes the lower frame of
      // the versions A and N, the middle frame of J and EUR.
      if (art == 'A' || art == 'N') return RahmenSpalte::Unten;
      if (art == 'J' || art == 'E') return RahmenSpalte::Mitte;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

Rahmen GnadenRahmen(RahmenFassung fassung) {
  return kGnadenRahmen[DreierZeile(fassung)];
}

std::optional<Rahmen> SozialRahmen(bool inDM, char gericht) {
  for (const SozialGericht& g : kSozialRahmen)
    if (g.gericht == gericht) return inDM ? g.dm : g.eur;
  return std::nullopt;
}

Rahmen PrivatklageRahmenI(RahmenFassung fassung) {
  return kPrivatklageRahmenI[DreierZeile(fassung)];
}

Rahmen PrivatklageRahmenII(RahmenFassung fassung) {
  return kPrivatklageRahmenII[DreierZeile(fassung)];
}

double FuerAuftraggeber(double betrag, long auftraggeber) {
  if (auftraggeber <= 1) return betrag;
  return std::min(betrag + betrag * 3 * static_cast<double>(auftraggeber - 1) * 0.1, 3 * betrag);
}

Rahmen FuerAuftraggeber(Rahmen rahmen, long auftraggeber) {
  return {FuerAuftraggeber(rahmen.min, auftraggeber), FuerAuftraggeber(rahmen.max, auftraggeber)};
}

double InEuro(double dm) {
  double euro = 0;
  Betrag_DM(dm, &euro, "DE");
  return euro;
}

Rahmen InEuro(Rahmen dm) {
  return {InEuro(dm.min), InEuro(dm.max)};
}

double PauschaleHoechstbetrag(const PostPauschale& pauschale, std::string_view waehrung,
                              std::string_view tabellenCode) {
  if (waehrung == "DM") return pauschale.hoechstDM;
  if (tabellenCode == "EUR" || tabellenCode == "PKR") return pauschale.hoechstEUR;
  return InEuro(pauschale.hoechstDM);
}

}  // namespace kvi
