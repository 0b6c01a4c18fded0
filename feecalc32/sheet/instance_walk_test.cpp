#include "feecalc32/sheet/instance_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvi::KostenBlattZeile;

// A value row with the kind at 104 and the region marker at 105-106 as the sheet writes them.
KostenBlattZeile InstanzWertZeile(char art, const char* region) {
  KostenBlattZeile zeile;
  zeile.FeldSetzen(kvi::kSpalteKennung, "_WERT");
  zeile.ZeichenSetzen(104, art);
  zeile.FeldSetzen({105, 2}, region);
  return zeile;
}

TEST(InstanzWerte, RegionDesWertsUndAnteilsfaktor) {
  struct Fall {
    const char* region;  // columns 105-106 of the value row
    double faktor;       // share factor of the sheet when the row is met
    char ziffer;         // region digit taken
    double danach;       // share factor of a fee priced on the value
  };
  const Fall faelle[] = {
      {"O9", 1.0, '9', 0.9},  {"O8", 1.0, '8', 0.8},   {"O8", 0.9, '8', 0.8},
      {"  ", 0.9, '9', 0.9},  {"  ", 0.85, '9', 0.9},  {"  ", 0.84, '8', 0.8},
      {"  ", 0.75, '8', 0.8}, {"  ", 0.74, ' ', 0.74}, {"  ", 1.0, ' ', 1.0},
      {"X9", 0.9, ' ', 0.9},
  };
  for (const Fall& fall : faelle) {
    kvi::InstanzWerte werte;
    const kvi::WertEintrag& eintrag =
        werte.Aufnehmen(InstanzWertZeile(' ', fall.region), 7, kvi::GebuehrArt::J, fall.faktor);
    EXPECT_EQ(eintrag.region, fall.ziffer) << fall.region << ' ' << fall.faktor;
    EXPECT_EQ(eintrag.art, kvi::GebuehrArt::J);
    EXPECT_EQ(eintrag.zeile, 7);
    EXPECT_DOUBLE_EQ(werte.Anteilsfaktor(fall.faktor), fall.danach)
        << fall.region << ' ' << fall.faktor;
  }
}

TEST(InstanzWerte, DerLetzteWertZaehltUndDieArtDerZeileVorDerInstanz) {
  kvi::InstanzWerte werte;
  EXPECT_EQ(werte.Aktuell(), nullptr);
  EXPECT_DOUBLE_EQ(werte.Anteilsfaktor(0.75), 0.75);
  werte.Aufnehmen(InstanzWertZeile('E', "O9"), 2, kvi::GebuehrArt::J, 1.0);
  werte.Aufnehmen(InstanzWertZeile(' ', "  "), 5, kvi::GebuehrArt::J, 1.0);
  ASSERT_EQ(werte.Anzahl(), 2u);
  EXPECT_EQ(werte.Erster()->art, kvi::GebuehrArt::E);
  EXPECT_EQ(werte.Erster()->zeile, 2);
  EXPECT_EQ(werte.Aktuell()->zeile, 5);
  // The region of the first value does not reach a fee priced on the second.
  EXPECT_DOUBLE_EQ(werte.Anteilsfaktor(1.0), 1.0);
}

TEST(InstanzGehen, LeereZeilenUebergangenBisZumEnde) {
  std::vector<std::string> codes = {"_INST", "_LEER", "_WERT", "aGEBU", "_LEER", "aPAUS", "pMWST"};
  auto lesen = [&](int i, KostenBlattZeile& zeile) {
    if (i >= static_cast<int>(codes.size())) return false;
    zeile.Leeren();
    zeile.FeldSetzen(kvi::kSpalteKennung, codes[i]);
    return true;
  };
  std::string gesehen;
  int bis = 10;
  kvi::InstanzGehen(0, bis, lesen, [&](int& i, const KostenBlattZeile& zeile) {
    gesehen += std::to_string(i) + std::string(zeile.Kennung()) + ' ';
    if (i == 2) bis = 5;  // a handler that moves the end
    return true;
  });
  EXPECT_EQ(gesehen, "0_INST 2_WERT 3aGEBU 5aPAUS ");

  gesehen.clear();
  bis = 10;
  kvi::InstanzGehen(1, bis, lesen, [&](int& i, const KostenBlattZeile& zeile) {
    gesehen += std::to_string(i) + std::string(zeile.Kennung()) + ' ';
    return !zeile.KennungIst("aGEBU");
  });
  EXPECT_EQ(gesehen, "2_WERT 3aGEBU ");
}

}  // namespace
