// The factor of a share line and an amount scaled by it.
#include "sheetcore/sheet_line/share_line.h"

#include <gtest/gtest.h>

#include <string>

#include "common/gate_refusal.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace {

using kvi::KostenBlattZeile;
using kvi::testing::Linie;

TEST(AnteilsFaktor, PercentageOrFraction) {
  struct Fall {
    const char* kennung;
    const char* zaehler;  // at 86-93
    const char* nenner;   // at 94-99
    double faktor;
  };
  const Fall faelle[] = {
      {"oPROZ0", "    2500", "   100", 0.25},  // hundredths of a percent, whatever the denominator
      {"oQUOT0", "       1", "     2", 0.5},
      {"oQUOT0", "       1", "      ", 1.0},  // no denominator: nothing is scaled
  };
  for (const Fall& f : faelle) {
    const KostenBlattZeile zeile(Linie({{75, f.kennung}, {86, f.zaehler}, {94, f.nenner}}));
    EXPECT_DOUBLE_EQ(kvi::AnteilsFaktor(zeile), f.faktor) << f.kennung << f.zaehler << f.nenner;
  }
}

// A share text fills at most the 50 columns of a row: one longer is refused whole, never cut
// before its share ("... beträgt 33,33" without its "%").
TEST(AnteilZeileSchreiben, ATextBeyondItsColumnsIsRefused) {
  const std::string vorlage = "Ihr Anteil an Gebühren und Auslagen beträgt #1";
  KostenBlattZeile zeile;
  const std::string passt = kvi::AnteilZeilenText(1, 3, vorlage);  // "... beträgt 1/3": 47
  kvi::AnteilZeileSchreiben(zeile, 1, 3, passt, 100, "EUR");
  EXPECT_EQ(passt + std::string(50 - passt.size(), ' '), std::string(zeile.Feld(kvi::kSpalteText)));
  const std::string zuLang = kvi::AnteilZeilenText(3333, 100, vorlage);  // "... 33,33 %": 51
  ASSERT_EQ(51u, zuLang.size());
  KostenBlattZeile unberuehrt;
  try {
    kvi::AnteilZeileSchreiben(unberuehrt, 3333, 100, zuLang, 333.30, "EUR");
    ADD_FAILURE() << "not refused";
  } catch (const kvi::Verweigert& v) {
    EXPECT_EQ("Der Text des Anteils \"" + zuLang + "\" ist länger als 50 Zeichen.",
              v.Fehler().Grund());
  }
  EXPECT_EQ(KostenBlattZeile().Sicht(), unberuehrt.Sicht());
}

TEST(Anteilig, ToTheCentHalvesAwayFromZero) {
  EXPECT_DOUBLE_EQ(kvi::Anteilig(115, 0.5), 57.5);
  EXPECT_DOUBLE_EQ(kvi::Anteilig(0.05, 0.5), 0.03);
  EXPECT_DOUBLE_EQ(kvi::Anteilig(-0.05, 0.5), -0.03);
  EXPECT_DOUBLE_EQ(kvi::Anteilig(100, 1.0 / 3), 33.33);
}

}  // namespace
