// The vehicle lists: the combos with " [Alle]" first, a changed manufacturer refilling the
// groups, a changed group taking effect with "Starten", a type number of the start text
// preselecting manufacturer, group and key numbers (a text that is no number selecting nothing),
// key numbers without catalogue entry, the production period and the result.
#include "findlist32/vehicles/vehicle_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "findlist32/page/start_texts.h"
#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Choose;
using kvi::ChooseTab;
using kvi::Click;
using kvi::Select;
using kvi::Type;

constexpr const char* kKatalog =
    "table PACFAB\n"
    "D_ACFAB_AUTO=1 D_ACFAB_CODE=5 D_ACFAB_BEZ=Volkswagen\n"
    "D_ACFAB_AUTO=2 D_ACFAB_CODE=7 D_ACFAB_BEZ=Audi\n"
    "table PACGROUP\n"
    "D_ACGRP_AUTO=1 D_ACGRP_CODE=10 D_ACGRP_FABCODE=5 D_ACGRP_BEZ1=Golf\n"
    "D_ACGRP_AUTO=2 D_ACGRP_CODE=11 D_ACGRP_FABCODE=5 D_ACGRP_BEZ1=Passat\n"
    "D_ACGRP_AUTO=3 D_ACGRP_CODE=20 D_ACGRP_FABCODE=7 D_ACGRP_BEZ1=A4\n"
    "table ACVETYP\n"
    "D_ACVTP_AUTO=1 D_ACVTP_FABCODE=5 D_ACVTP_GRPCODE=10 D_ACVTP_SCODE=100 D_ACVTP_BEZ=Golf "
    "D_ACVTP_AUS=\"1.4 TSI\" D_ACVTP_PBEG_M=3 D_ACVTP_PBEG_J=2008 D_ACVTP_PEND_M=10 "
    "D_ACVTP_PEND_J=2012 D_ACVTP_DETYP=1 D_ACVTP_FUTYP=1 D_ACVTP_ANZT=5 D_ACVTP_HUB=1390 "
    "D_ACVTP_KW=90 D_ACVTP_NKLA=M1\n"
    "D_ACVTP_AUTO=2 D_ACVTP_FABCODE=5 D_ACVTP_GRPCODE=11 D_ACVTP_SCODE=101 D_ACVTP_BEZ=Passat "
    "D_ACVTP_PBEG_M=11 D_ACVTP_PBEG_J=2014\n"
    "D_ACVTP_AUTO=3 D_ACVTP_FABCODE=7 D_ACVTP_GRPCODE=20 D_ACVTP_SCODE=200 D_ACVTP_BEZ=A4 "
    "D_ACVTP_PBEG_M=1 D_ACVTP_PBEG_J=2015 D_ACVTP_PEND_M=12 D_ACVTP_PEND_J=2019\n"
    "D_ACVTP_AUTO=4 D_ACVTP_BEZ=Unbekannt\n"
    "table PACDETYP\n"
    "D_ACDES_CODE=1 D_ACDES_BEZ=Limousine\n"
    "table PACFUTYP\n"
    "D_ACFUE_CODE=1 D_ACFUE_BEZ=Benzin\n"
    "table PACKBACO\n"
    "D_ACKBA_HSN=0603 D_ACKBA_TSN=AB1 D_ACKBA_SCODE=100\n"
    "D_ACKBA_HSN=0603 D_ACKBA_TSN=AB1 D_ACKBA_SCODE=101\n"
    "D_ACKBA_HSN=0588 D_ACKBA_TSN=XY2 D_ACKBA_SCODE=200\n"
    "table UPKWTYP\n"
    "D_UPKWTYPKZ=K1 D_UPKWTYPBEZ=Kleinwagen D_UPKWTYPKLA=A\n"
    "table UPKWKLA\n"
    "D_UPKWKLAKZ=A D_UPKWKLABTR=35\n"
    "table PACDTCLA\n"
    "D_ACDCL_SYM=M1 D_ACDCL_WERT=40,5\n";

class VehiclePages : public ::testing::Test {
 protected:
  ListenBuero buero_{kKatalog};
};

std::vector<std::string> Namen(const Rows& zeilen) {
  std::vector<std::string> namen;
  for (const std::string& z : zeilen) namen.push_back(kvi::findlist::SpalteVon(z, 1));
  return namen;
}

TEST_F(VehiclePages, TypesByManufacturerGroupAndKeyNumbers) {
  struct Case {
    const char* name;
    std::string startText;
    std::vector<kvi::UserAction> aktionen;
    std::vector<std::vector<std::string>> starts;  // the names of each start
    std::string ergebnis;
  };
  const Case cases[] = {
      // " [Alle]" in both combos: every type whose codes are above 0.
      {"all", "", {Select(101, {2}), Click(1)}, {{"Golf 1.4 TSI", "Passat", "A4"}}, "A4~Audi~3"},
      // A changed manufacturer refills the groups; the list follows with "Starten".
      {"manufacturer",
       "",
       {Choose(101, "Audi"), Click(100)},
       {{"Golf 1.4 TSI", "Passat", "A4"}, {"A4"}},
       "null"},
      {"group",
       "",
       {Choose(101, "Volkswagen"), Choose(102, "Passat"), Click(100)},
       {{"Golf 1.4 TSI", "Passat", "A4"}, {"Passat"}},
       "null"},
      // A type's number preselects manufacturer and group.
      {"preselected", "2", {Select(101, {0}), Click(1)}, {{"Passat"}}, "Passat~Volkswagen~2"},
      // Key numbers: the types of every code they name.
      {"key numbers",
       "",
       {ChooseTab(102, 1), Type(101, "0603"), Type(102, "AB1"), Click(100), Select(101, {1}),
        Click(1)},
       {{"Golf 1.4 TSI", "Passat", "A4"}, {"Unbekannt"}, {"Golf 1.4 TSI", "Passat"}},
       "Passat~Volkswagen~2"},
      // Key numbers without catalogue entry: the types whose code is 0.
      {"unknown key numbers",
       "",
       {ChooseTab(102, 1), Type(101, "9999"), Type(102, "ZZZ"), Click(100)},
       {{"Golf 1.4 TSI", "Passat", "A4"}, {"Unbekannt"}, {"Unbekannt"}},
       "null"},
      // A type's number fills in its key numbers on the second tab.
      {"key numbers preset", "3", {ChooseTab(102, 1)}, {{"A4"}, {"A4"}}, "null"},
      // A text that is no number leaves both pages at their defaults.
      {"no number",
       "abc",
       {ChooseTab(102, 1)},
       {{"Golf 1.4 TSI", "Passat", "A4"}, {"Unbekannt"}},
       "null"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), "PKWTLNEU", c.startText, c.aktionen);
    EXPECT_EQ(a.reiter, (std::vector<std::string>{"PKW-Typ", "Fahrzeugschlüssel"})) << c.name;
    std::vector<std::vector<std::string>> starts;
    for (const Rows& s : a.starts) starts.push_back(Namen(s));
    EXPECT_EQ(starts, c.starts) << c.name;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.name;
  }
}

TEST_F(VehiclePages, CombosRowsAndTerms) {
  const Auswahl a = Lauf(buero_.Db(), "PKWTLNEU", std::string(""), {Choose(101, "Volkswagen")});
  const std::string blanks(120, ' ');
  // The manufacturer chosen, with its code and number behind the blanks; the groups refilled
  // and " [Alle]" chosen.
  for (const std::string& zeile :
       {"  Auswahl 101: Volkswagen" + blanks + "\t5\t1", std::string("  Auswahl 102:  [Alle]")})
    EXPECT_NE(std::find(a.journal.begin(), a.journal.end(), zeile), a.journal.end()) << zeile;
  EXPECT_EQ(a.starts.at(0).at(0),
            "Volkswagen\tGolf 1.4 TSI\t03/2008 - 10/2012\tLimousine\t5\tBenzin\t1390\t90\tM1\t1");
  // A production that has not ended ends in " - ".
  EXPECT_EQ(a.starts.at(0).at(1), "Volkswagen\tPassat\t11/2014 - \t\t0\t\t0\t0\t\t2");
  EXPECT_EQ(Terme(a), (std::vector<std::string>{"2 D_ACVTP_FABCODE 4 2 \"<00><00><00><00>\" 1",
                                                "2 D_ACVTP_GRPCODE 4 2 \"<00><00><00><00>\" 0"}));
  const Auswahl b = Lauf(buero_.Db(), "PKWTLNEU", std::string(""),
                         {ChooseTab(102, 1), Type(101, "0603"), Type(102, "AB1"), Click(100)});
  EXPECT_EQ(Terme(b), (std::vector<std::string>{"2 D_ACVTP_SCODE 4 1 \"d<00><00><00>\" 2",
                                                "2 D_ACVTP_SCODE 4 1 \"e<00><00><00>\" 0"}));
}

TEST_F(VehiclePages, OlderCatalogueAndClasses) {
  struct Case {
    const char* liste;
    const char* reiter;
    Rows zeilen;
  };
  const Case cases[] = {
      {"PKWTLIST", "Fahrzeugtypen", {"K1\tKleinwagen\t\t\t\t\t\t\tA"}},
      {"PKWKLIST", "Fahrzeugklassen", {"A\t35,00"}},
      {"PKWKLNEU", "Fahrzeugklassen", {"M1\t40,50"}},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, std::string(""), {Select(101, {0}), Click(1)});
    EXPECT_EQ(a.reiter, std::vector<std::string>{c.reiter}) << c.liste;
    EXPECT_EQ(a.starts.at(0), c.zeilen) << c.liste;
    EXPECT_EQ(Ergebnis(a), c.zeilen[0].substr(0, c.zeilen[0].find('\t'))) << c.liste;
  }
}

// The count of the condition block drives the terms: one the page can not have written (below 0,
// more codes than list box 103 holds) declares the term of no code, never a walk over two
// thousand million codes behind a block of one.
TEST(VehicleConditions, ACountBeyondTheListDeclaresNoCode) {
  auto block = [](int32_t anzahl) {
    std::string bytes(8, '\0');
    const int32_t code = 100;
    std::memcpy(bytes.data(), &anzahl, 4);
    std::memcpy(bytes.data() + 4, &code, 4);
    return bytes;
  };
  auto terme = [&](int32_t anzahl) {
    std::string bytes = block(anzahl);
    TPkwTLNeuNrBedi bedingung;
    bedingung.KVI_UebSEQBEDI(bytes.data());
    std::vector<std::string> t;
    for (const CKVI_TUebSeq::Term& term : bedingung.Terms())
      t.push_back(term.field + "=" + term.value + "/" + std::to_string(term.link));
    return t;
  };
  const std::vector<std::string> keinCode = terme(0);
  ASSERT_EQ(keinCode.size(), 1u);
  EXPECT_NE(terme(1), keinCode);
  for (const int32_t anzahl : {-5, 32768, INT32_MAX}) EXPECT_EQ(terme(anzahl), keinCode) << anzahl;
}

TEST(VehicleFormatter, ProductionPeriod) {
  struct Case {
    const char* zeile;
    std::string erwartet;
  };
  const Case cases[] = {
      {"F\tT\t\t9\t2001\t0\t0\t\t\t\t\t\t\t7", "F\tT\t09/2001 - \t\t\t\t\t\t\t7"},
      {"F\tT\tV\t12\t2001\t1\t2003", "F\tT V\t12/2001 - 01/2003\t\t\t\t\t\t\t"},
  };
  for (const Case& c : cases) {
    char* zeile = strdup(c.zeile);
    PkwTLNeuZeilenFormat(14, &zeile);
    EXPECT_EQ(std::string(zeile), c.erwartet) << c.zeile;
    std::free(zeile);
  }
}

}  // namespace
