// The whole numbers of the sheet's own columns and of the texts a clerk writes: a blank is 0,
// a number at the start is read up to its end, and a column that holds no number refuses the
// step where a text counts it as none.
#include "costcalc32/sheet/notary_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(SpaltenGanzzahl, BlankDigitsOrRefused) {
  struct Fall {
    const char* text;
    std::optional<int> spalte;  // nothing: the column refuses the step
    int text0;                  // the same text read as a clerk's text
  };
  const Fall faelle[] = {
      {"", 0, 0},
      {"      ", 0, 0},
      {"    12", 12, 12},
      {"-3", -3, -3},
      {"3) Hausgrundstück", 3, 3},
      {"1/2", 1, 1},
      {"   abc", std::nullopt, 0},
      {"x12", std::nullopt, 0},
      {"Anteil 1", std::nullopt, 0},
      {"-", std::nullopt, 0},
      {"99999999999", std::nullopt, 0},
  };
  for (const Fall& f : faelle) {
    if (f.spalte) {
      EXPECT_EQ(kvi::SpaltenGanzzahl(f.text), *f.spalte) << f.text;
    } else {
      EXPECT_THROW(kvi::SpaltenGanzzahl(f.text), kvi::Verweigert) << f.text;
    }
    EXPECT_EQ(kvi::ZahlAmTextAnfang(f.text), f.text0) << f.text;
  }
}

}  // namespace
