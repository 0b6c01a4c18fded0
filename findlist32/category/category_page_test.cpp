// The category tree: the filter of sub-category codes after ";" (none, one, several, not a
// number), the lazy opening of each level once, the sorting, the selection that enables
// "Übernehmen" only on a measure, and the result "caption,number,code".
#include "findlist32/category/category_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::DoubleClickNode;
using kvi::ExpandNode;
using kvi::SelectNode;

constexpr const char* kKategorien =
    "table CATEGORY\n"
    "D_CAT_AUTO=1 D_CAT_NAME=Bauen\n"
    "D_CAT_AUTO=2 D_CAT_NAME=Verkehr\n"
    "D_CAT_AUTO=3 D_CAT_NAME=Arbeit\n"
    "D_CAT_AUTO=10 D_CAT_MAIN=1 D_CAT_ICODE=7 D_CAT_NAME=Neubau\n"
    "D_CAT_AUTO=11 D_CAT_MAIN=1 D_CAT_ICODE=5 D_CAT_NAME=Abriss\n"
    "D_CAT_AUTO=12 D_CAT_MAIN=1 D_CAT_ICODE=9 D_CAT_NAME=umbau\n"
    "D_CAT_AUTO=20 D_CAT_MAIN=2 D_CAT_ICODE=5 D_CAT_NAME=Straße\n"
    "D_CAT_AUTO=30 D_CAT_MAIN=3 D_CAT_ICODE=9 D_CAT_NAME=Kündigung\n"
    "D_CAT_AUTO=300 D_CAT_MAIN=256 D_CAT_ICODE=9 D_CAT_NAME=Waise\n"
    "table CATBIND\n"
    "D_CI_AUTO=1 D_CI_CM_AUTO=10 D_CI_HM_AUTO=100\n"
    "D_CI_AUTO=2 D_CI_CM_AUTO=10 D_CI_HM_AUTO=101\n"
    "D_CI_AUTO=3 D_CI_CM_AUTO=11 D_CI_HM_AUTO=102\n"
    "D_CI_AUTO=4 D_CI_CM_AUTO=12 D_CI_HM_AUTO=103\n"
    "table HMEASURE\n"
    "D_HM_AUTO=100 D_HM_NAME=\"Statik prüfen\"\n"
    "D_HM_AUTO=101 D_HM_NAME=Bauantrag\n"
    "D_HM_AUTO=102 D_HM_NAME=Abbruchanzeige\n"
    "D_HM_AUTO=103 D_HM_NAME=\"Bestand | Plan, alt\"\n";

class CategoryTree : public ::testing::Test {
 protected:
  ListenBuero buero_{kKategorien};
  // The tree after each opening a user did.
  std::vector<std::vector<std::string>> aufgeklappt_;

  Auswahl Baum(const std::optional<std::string>& text, const std::vector<kvi::UserAction>& a) {
    aufgeklappt_.clear();
    CKVI_BaseTreeWindow::ExpandObserver() = [this](const CKVI_BaseTreeWindow& baum, HTREEITEM) {
      aufgeklappt_.push_back(baum.Lines());
    };
    Auswahl auswahl = Oeffnen(buero_.Db(), "CATEGORY", text, a, "", true);
    CKVI_BaseTreeWindow::ExpandObserver() = nullptr;
    return auswahl;
  }
};

// The tree as the closing dialog recorded it.
std::vector<std::string> BaumImJournal(const Auswahl& a) {
  std::vector<std::string> zeilen;
  auto it = std::find(a.journal.begin(), a.journal.end(), "  Baum 101:");
  for (++it; it < a.journal.end() && it->starts_with("    "); ++it) zeilen.push_back(it->substr(4));
  return zeilen;
}

TEST_F(CategoryTree, TheFilterChoosesMainAndSubCategories) {
  struct Case {
    std::optional<std::string> startText;
    std::vector<std::string> baum;  // after opening "Bauen" where it is shown
  };
  const Case cases[] = {
      // No filter: every main category, no sub category.
      {std::nullopt, {"  - Maßnahmen", "    + Arbeit", "    - Bauen", "    + Verkehr"}},
      {"A;", {"  - Maßnahmen", "    + Arbeit", "    - Bauen", "    + Verkehr"}},
      // One code: the main categories with that sub category, under each only that one.
      {"A;9", {"  - Maßnahmen", "    + Arbeit", "    - Bauen", "      + umbau"}},
      // Several codes: both, sorted by caption.
      {"A;5,7",
       {"  - Maßnahmen", "    - Bauen", "      + Abriss", "      + Neubau", "    + Verkehr"}},
      {"A; 7 ,x,,5;B",
       {"  - Maßnahmen", "    - Bauen", "      + Abriss", "      + Neubau", "    + Verkehr"}},
      // A code that is no number selects nothing.
      {";x", {"  - Maßnahmen"}},
  };
  for (const Case& c : cases) {
    const Auswahl a = Baum(c.startText, {ExpandNode(101, "Maßnahmen/Bauen")});
    const std::string fall = c.startText.value_or("(null)");
    EXPECT_EQ(BaumImJournal(a), c.baum) << fall;
    EXPECT_NE(std::find(a.journal.begin(), a.journal.end(), "  Reiter 102: >Maßnahmen"),
              a.journal.end())
        << fall;
    EXPECT_EQ(Ergebnis(a), "null") << fall;
  }
}

TEST_F(CategoryTree, MeasuresOpenOnceSortedAndSelected) {
  const Auswahl a =
      Baum("A;5,7", {ExpandNode(101, "Maßnahmen/Bauen"), ExpandNode(101, "Maßnahmen/Bauen/Neubau"),
                     ExpandNode(101, "Maßnahmen/Bauen/Neubau"),
                     SelectNode(101, "Maßnahmen/Bauen/Neubau/Statik prüfen"), Click(1)});
  ASSERT_EQ(aufgeklappt_.size(), 3u);
  const std::vector<std::string> geoeffnet = {"  - Maßnahmen",       "    - Bauen",
                                              "      + Abriss",      "      - Neubau",
                                              "          Bauantrag", "          Statik prüfen",
                                              "    + Verkehr"};
  EXPECT_EQ(aufgeklappt_[1], geoeffnet);
  // Opening it again adds nothing.
  EXPECT_EQ(aufgeklappt_[2], geoeffnet);
  EXPECT_EQ(Ergebnis(a), "Statik prüfen,1,7");
  EXPECT_EQ(BaumImJournal(a).at(5), ">         Statik prüfen");
}

// Selecting a category disables "Übernehmen" and clears the result; a measure enables it again.
TEST_F(CategoryTree, SelectionEnablesTakingOnlyOnAMeasure) {
  struct Case {
    std::vector<std::string> knoten;  // selected in this order, then "Übernehmen"
    std::string ergebnis;
    bool gesperrt;  // "Übernehmen" could not be clicked
  };
  const Case cases[] = {
      {{"Maßnahmen/Bauen/Abriss/Abbruchanzeige"}, "Abbruchanzeige,3,5", false},
      {{"Maßnahmen/Bauen/Abriss/Abbruchanzeige", "Maßnahmen/Bauen"}, "null", true},
      {{"Maßnahmen/Bauen", "Maßnahmen/Bauen/Abriss/Abbruchanzeige"}, "Abbruchanzeige,3,5", false},
  };
  for (const Case& c : cases) {
    std::vector<kvi::UserAction> aktionen = {ExpandNode(101, "Maßnahmen/Bauen"),
                                             ExpandNode(101, "Maßnahmen/Bauen/Abriss")};
    for (const std::string& k : c.knoten) aktionen.push_back(SelectNode(101, k));
    aktionen.push_back(Click(1));
    const Auswahl a = Baum("A;5,7", aktionen);
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.knoten.back();
    const bool gesperrt = std::any_of(a.journal.begin(), a.journal.end(), [](const std::string& z) {
      return z.find("Klick auf 1 nicht möglich") != std::string::npos;
    });
    EXPECT_EQ(gesperrt, c.gesperrt) << c.knoten.back();
  }
}

// A double click on a measure closes the dialog with its result; on a category it does not.
TEST_F(CategoryTree, DoubleClick) {
  const Auswahl a =
      Baum("A;9", {ExpandNode(101, "Maßnahmen/Bauen"), ExpandNode(101, "Maßnahmen/Bauen/umbau"),
                   DoubleClickNode(101, "Maßnahmen/Bauen/umbau"),
                   DoubleClickNode(101, "Maßnahmen/Bauen/umbau/Bestand   Plan, alt")});
  // A "|" in a measure's name would split its row: it shows as a blank. A comma would move the
  // number and the code of the result into other fields: it is handed over as a blank (it stood
  // there before this was mended, "Bestand   Plan, alt,4,9").
  EXPECT_EQ(Ergebnis(a), "Bestand   Plan  alt,4,9");
  EXPECT_TRUE(std::any_of(a.journal.begin(), a.journal.end(), [](const std::string& z) {
    return z.find("[Auswahlliste] -> OK") != std::string::npos;
  }));
}

TEST(CategoryFilter, Codes) {
  struct Case {
    std::string text;
    std::vector<int32_t> codes;
  };
  const Case cases[] = {{"", {}},        {"5", {5}},          {"5,7", {5, 7}}, {" 7 , 5", {7, 5}},
                        {"x,5,5x", {5}}, {"99999999999", {}}, {"-3", {-3}},    {",,", {}}};
  for (const Case& c : cases) EXPECT_EQ(KategorieFilter(c.text), c.codes) << c.text;
}

}  // namespace
