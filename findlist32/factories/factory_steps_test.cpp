// What every page factory does: the bookkeeping path out of the start text, the category of the
// position lists, the start text kept for a second page, and the one table of list names.
#include "findlist32/factories/factory_steps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "findlist32/factories/factory_table.h"
#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist;
using namespace kvi::findlist::testing;

TEST(FactorySteps, BookkeepingPathFromTheStartText) {
  ListenBuero buero;
  struct Case {
    const char* startText;
    std::string pfad;
    std::string seiten;  // what the pages see of the start text
  };
  const std::string lang(320, 'X');
  const std::string mitLang = "K|" + lang;
  const Case cases[] = {
      {"1200", "\\FIBU\\", "1200"},  // no "|": the office's bookkeeping path
      {"1200|\\MANDANT1\\   ", "\\MANDANT1\\", "1200"},
      {"1200|\\MANDANT1\\|E", "\\MANDANT1\\", "1200"},
      {"|   ", "   ", ""},                          // blanks only keep their blanks
      {"1200|", "", "1200"},                        // an empty field: an empty path
      {mitLang.c_str(), lang.substr(0, 299), "K"},  // at most 299 characters
  };
  for (const Case& c : cases) {
    std::string text = c.startText;
    char* pfad = nullptr;
    GetBookKeepingPathArg(text.data(), &pfad, buero.Db());
    ASSERT_NE(pfad, nullptr);
    EXPECT_EQ(pfad, c.pfad) << c.startText;
    EXPECT_EQ(std::string(text.c_str()), c.seiten) << c.startText;
    std::free(pfad);
  }
  char* pfad = nullptr;
  GetBookKeepingPathArg(nullptr, &pfad, buero.Db());
  EXPECT_STREQ(pfad, "\\FIBU\\");
  std::free(pfad);
}

TEST(FactorySteps, CategoryIsTheThirdField) {
  struct Case {
    const char* startText;
    std::string kategorie;
  };
  const Case cases[] = {{"5|\\FIBU\\|E", "E"},
                        {"5|\\FIBU\\|EK|x", "EK"},
                        {"5|\\FIBU\\", ""},
                        {"5", ""},
                        {nullptr, ""}};
  for (const Case& c : cases) {
    char* kategorie = KategorieKopieren(c.startText);
    ASSERT_NE(kategorie, nullptr);
    EXPECT_EQ(kategorie, c.kategorie) << (c.startText ? c.startText : "null");
    std::free(kategorie);
  }
}

// A page that rewrites the start text in place, as the first pages of two-page lists do, and
// keeps what it read.
class Umschreiber : public CKVI_AltF1TabCtrl {
 public:
  Umschreiber(KVI_SEITE_PARAMETER)
      : CKVI_AltF1TabCtrl(KVI_SEITE_ARGUMENTE), gelesen(initText ? initText : "") {
    if (initText && *initText) initText[1] = '\0';
  }
  std::string gelesen;
};

TEST(FactorySteps, TheSecondPageReadsTheTextAsPassed) {
  ListenBuero buero;
  for (bool bewahren : {true, false}) {
    char text[] = "ABCDEF";
    CKVI_AltF1TabCtrl** seiten = nullptr;
    const int anzahl = SeitenErzeugen({nullptr, &seiten, nullptr, buero.Db(), text, nullptr, ""},
                                      {Bau<Umschreiber>(), Bau<Umschreiber>()}, bewahren);
    ASSERT_EQ(anzahl, 2);
    EXPECT_EQ(static_cast<Umschreiber*>(seiten[0])->gelesen, "ABCDEF");
    EXPECT_EQ(static_cast<Umschreiber*>(seiten[1])->gelesen, bewahren ? "ABCDEF" : "A");
    for (int i = 0; i < anzahl; ++i) delete seiten[i];
    delete[] seiten;
  }
}

// Every factory creates the pages of its list and returns their number: two for the lists
// with two tabs, one for every other.
TEST(FactoryTable, EveryFactoryCreatesItsPages) {
  ListenBuero buero;
  const std::set<std::string> zweiSeiten = {"MASLIST", "MASLIST1", "DEBLIST",
                                            "KRELIST", "PKWTLNEU", "AB"};
  for (const FabrikEintrag& f : Fabriken()) {
    const Auswahl a = Lauf(buero.Db(), f.name, std::string(), {});
    const int erwartet = zweiSeiten.count(f.name) ? 2 : 1;
    EXPECT_EQ(a.seiten, erwartet) << f.name;
  }
}

TEST(FactoryTable, ListNamesOnlyExactly) {
  const std::vector<FabrikEintrag> fabriken = Fabriken();
  ASSERT_FALSE(fabriken.empty());
  for (const FabrikEintrag& f : fabriken) EXPECT_EQ(FabrikZuListe(f.name), f.factory) << f.name;
  EXPECT_NE(FabrikZuListe("AB"), nullptr);
  EXPECT_EQ(FabrikZuListe("ab"), nullptr);
  EXPECT_EQ(FabrikZuListe("AB "), nullptr);
  EXPECT_EQ(FabrikZuListe(nullptr), nullptr);
}

}  // namespace
