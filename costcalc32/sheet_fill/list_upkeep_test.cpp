// KaViKosKostenBlattFuellen sub-functions 23 and 26 on lists of the calling mask beside the sheet
// (the rules themselves: sheetcore/mask_helpers/list_upkeep_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_fill_testing.h"

namespace {

using namespace kosto_test;
using kvi::testing::Linie;

TEST(Listenpflege, AmountsFoldedAndPlaceholdersRemoved) {
  constexpr int kListe = 40;
  struct Fall {
    const char* args;
    Blatt vorher;
    Blatt nachher;
  };
  // Both lines differ only in the name at 40, so that name alone decides which one is removed.
  const std::string platzhalter = Linie({{0, "Vertrag"}, {40, "DUMMY-BETEILIGTER"}}, 120);
  const std::string mueller = Linie({{0, "Vertrag"}, {40, "Müller, Hans"}}, 120);
  // Folding adds 100,00 + 50,00 = 150,00 and 16,00 + 8,00 = 24,00. Two placeholders in a row show
  // that removing one does not skip the next.
  const Fall faelle[] = {
      {"23,40",
       {Linie({{11, "    100,00"}, {21, "     16,00"}, {70, "     50,00"}, {80, "      8,00"}})},
       {Linie({{11, "    150,00"}, {21, "     24,00"}, {70, "      0,00"}, {80, "      0,00"}})}},
      {"23,40", {}, {}},
      {"26,40", {mueller, platzhalter, platzhalter, mueller}, {mueller, mueller}},
      {"26,40", {mueller}, {mueller}},
  };
  for (const Fall& f : faelle) {
    Masken m;
    m.E.AddField(kListe, FieldKind::List);
    // The unchecked cast relies on the field having just been added as FieldKind::List.
    auto& liste = *static_cast<TListBox*>(m.E.Field(kListe)->control.get());
    for (const std::string& z : f.vorher) liste.AddString(z.c_str());
    m.Setzen({Zeile("_LEER0")}, 0);
    // 0 also comes back when no list is found, so only the comparison of the lines below proves
    // the work.
    EXPECT_EQ(Fuellen(m.E, f.args), 0) << f.args;
    EXPECT_EQ(liste.Items(), f.nachher) << f.args;
    EXPECT_EQ(m.Zeilen(), Blatt{Zeile("_LEER0")}) << f.args;  // the sheet stays as it was
  }
}

}  // namespace
