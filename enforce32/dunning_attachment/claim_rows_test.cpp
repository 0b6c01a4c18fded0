// KaViZvMB2Func on claim lists, claim-balance blocks and claims accounts: the form's rows, the
// rewritten claim list and the attachment file, compared byte for byte with files written by
// hand from the line layout.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/attachment/claim_blocks.h"
#include "enforce32/exports.h"
#include "enforce32/testing/claim_list.h"
#include "enforce32/testing/rate_fixture.h"
#include "enforce32/testing/taken_once_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "owl/owl.h"
#include "winapi/clock.h"
#include "winapi/files.h"
#include "winapi/journal.h"

namespace {

using kvi::testing::Day;
using kvi::testing::Forderung;
using kvi::testing::Rechts;
using kvi::testing::Zeile;

// Item n is field n + 1, item 48 the name part.
std::string Args() {
  std::string args;
  for (int item = 0; item <= 55; ++item)
    args += (item ? "," : "") + (item == 48 ? std::string("MB") : std::to_string(item + 1));
  return args;
}

// Form fields of the items (row 0 to 2 of a triple).
int Feld(int item, int row = 0) {
  return item + row + 1;
}

std::string Boxen() {
  std::string text;
  for (const std::string& line : kvi::Journal::Instance().Lines()) text += line + "\n";
  return text;
}

std::string P(std::vector<std::pair<int, std::string>> teile, std::size_t width = 78) {
  return kvi::testing::Spalten(std::move(teile), width);
}
// A line of the attachment file on disk.
std::string L(const std::string& text = "") {
  return text + std::string(78 - text.size(), ' ') + "\r\r\n";
}
std::string L(std::vector<std::pair<int, std::string>> teile) {
  return L(P(std::move(teile)));
}

constexpr const char* kDatei = "DATA/MAHNANL/MB01123405.ANL";
const std::string kKopf =
    L("ZU AKTE 1234/05" + std::string(10, ' ') + "FORDERUNGSKONTO  01") + L() + L();
const std::string kAnspruch = L({{30, "BEZEICHNUNG DES ANSPRUCHS"}});

struct ForderungszeilenMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  TListBox* liste = nullptr;
  explicit ForderungszeilenMaske(const std::string& fixture = "") : office(fixture) {
    mask.AddField(1, FieldKind::List);
    for (int field = 2; field <= 56; ++field) {
      const bool lang = (field >= 34 && field <= 36) || field == 46 || field == 54 || field == 55;
      mask.AddField(field, lang ? FieldKind::Long : FieldKind::Text);
    }
    kvi::FieldInfo info(&mask, 0, 1);
    liste = info.List();
    kvi::WriteLong(&mask, 0, 46, 7);
    kvi::WriteText(&mask, 0, 47, "1234/05");
    kvi::WriteText(&mask, 0, 48, "01");
    kvi::Journal::Instance().Clear();
  }
  void Liste(const std::vector<Forderung>& forderungen) {
    for (const Forderung& f : forderungen) liste->AddString(Zeile(f).c_str());
  }
  int32_t Bloecke(CKVI_FORD_MB ford, CKVI_ZINS_MB zins = {}) {
    const int32_t handle = kvi::Carry(std::move(ford));
    kvi::WriteLong(&mask, 0, 54, handle);
    kvi::WriteLong(&mask, 0, 55, kvi::Carry(std::move(zins)));
    return handle;
  }
  int Rufen() { return KaViZvMB2Func(&mask, 0, Args().c_str()); }
  std::string Text(int item, int row = 0) { return kvi::ReadText(&mask, 0, Feld(item, row), 200); }
  std::vector<std::string> Zeilen() const { return liste->Items(); }
};

FordMbEintrag Saldo(int lfdNr, const char* tag1, const char* tag2, double rest) {
  return FordMbEintrag{static_cast<uint16_t>(lfdNr), Day(tag1), Day(tag2), rest};
}

const std::vector<Forderung> kDrei = {
    {"17", "Miete", "01.02.2024", "01.02.2024", "1000,00", 1, " 5,00"},
    {"19", "Nebenkosten", "01.03.2024", "01.03.2024", "200,00", 3, " 4,00", 'N'},
    {"28", "Kaufpreis", "01.04.2024", "10.04.2024", "300,00", 5, " 6,00"},
};

CKVI_FORD_MB DreiSalden() {
  CKVI_FORD_MB ford;
  ford.eintraege = {Saldo(1, "01.02.2024", "01.02.2024", 1000),
                    Saldo(3, "01.03.2024", "01.03.2024", 200),
                    Saldo(5, "01.04.2024", "10.04.2024", 300)};
  return ford;
}

TEST(KaViZvMB2Func, ThreeClaimsFillTheFormAndWriteNoAttachment) {
  ForderungszeilenMaske m;
  m.Liste(kDrei);
  CKVI_ZINS_MB zins;
  zins.eintraege = {{2, 1000, Day("05.02.2024"), 0, 1}, {6, 250, Day("11.04.2024"), 0, 5}};
  const int32_t handle = m.Bloecke(DreiSalden(), zins);
  const std::size_t vorher = kvi::CarriedCount();
  ASSERT_EQ(m.Rufen(), 0);
  EXPECT_EQ(m.office.Read(kDatei), "");
  EXPECT_EQ(kvi::CarriedCount(), vorher - 2);  // both blocks end with the run
  EXPECT_EQ(kvi::CarriedAs<CKVI_FORD_MB>(handle), nullptr);

  struct Reihe {
    const char* katalog;
    const char* betrag;
    const char* datum1;
    const char* datum2;
    long lfdNr;
    const char* kz;
    const char* beginn;
    const char* kapital;
    const char* satz;
    const char* art;
  } const reihen[] = {
      // Principal of a block entry equal to the claim is left out; below it, it is written.
      {"17", "     1000,00", "01.02.2024", "          ", 1, "32", "05.02.2024", "", " 5,00", "Z"},
      // Without a block entry: the claim amount, from the claim's second date (blank here).
      {"19", "      200,00", "01.03.2024", "          ", 0, "33", "          ", "      200,00",
       " 4,00", "N"},
      // An old second date: interest from the old first date, ending at the old second.
      {"28", "      300,00", "01.04.2024", "10.04.2024", 0, "34", "01.04.2024", "      250,00",
       " 6,00", "Z"},
  };
  for (int row = 0; row < 3; ++row) {
    const Reihe& r = reihen[row];
    EXPECT_EQ(m.Text(5, row), r.katalog) << row;
    EXPECT_EQ(m.Text(17, row), r.betrag) << row;
    EXPECT_EQ(m.Text(20, row), r.datum1) << row;
    EXPECT_EQ(m.Text(23, row), r.datum2) << row;
    EXPECT_EQ(kvi::ReadLong(&m.mask, 0, Feld(33, row)), r.lfdNr) << row;
    EXPECT_EQ(m.Text(2, row), r.kz) << row;
    EXPECT_EQ(m.Text(36, row), r.beginn) << row;
    EXPECT_EQ(m.Text(42, row), r.kapital) << row;
    EXPECT_EQ(m.Text(14, row), r.satz) << row;
    EXPECT_EQ(m.Text(29, row), r.art) << row;
  }
  EXPECT_EQ(m.Text(39, 2), "10.04.2024");
  EXPECT_EQ(m.Text(32), "        0,00");
  // The list keeps its claims with the old dates moved behind.
  Forderung erste = kDrei[0];
  erste.datum2 = "";
  EXPECT_EQ(m.Zeilen()[0], P({{0, Zeile(erste)}, {120, "01.02.2024"}}, 150));
  EXPECT_EQ(m.Zeilen()[2],
            P({{0, Zeile(kDrei[2])}, {110, "10.04.2024"}, {120, "01.04.2024"}}, 150));
}

// A second run on the same mask (the list filled afresh): a row whose principal or end is left
// out keeps nothing of the run before (the form would show claim 1 at the principal of an earlier
// payment and claim 3's interest ending on a day that no longer holds).
TEST(KaViZvMB2Func, ARowKeepsNothingOfTheRunBefore) {
  ForderungszeilenMaske m;
  m.Liste(kDrei);
  CKVI_ZINS_MB zins;
  zins.eintraege = {{2, 800, Day("05.02.2024"), 0, 1}};
  m.Bloecke(DreiSalden(), zins);
  ASSERT_EQ(m.Rufen(), 0);
  ASSERT_EQ(m.Text(42, 0), "      800,00");
  ASSERT_EQ(m.Text(39, 2), "10.04.2024");

  std::vector<Forderung> liste = kDrei;
  liste[2].datum2 = liste[2].datum1;
  m.liste->ClearList();
  m.Liste(liste);
  CKVI_FORD_MB ford = DreiSalden();
  ford.eintraege[2].tag2 = ford.eintraege[2].tag1;
  zins.eintraege[0].kapital = 1000;
  m.Bloecke(ford, zins);
  ASSERT_EQ(m.Rufen(), 0);
  EXPECT_EQ(m.Text(42, 0), "");
  EXPECT_EQ(m.Text(39, 2), "");
}

// Account 7 with a claim of catalogue 90 (entry 7) and its open interest entry 8, an other claim
// (entry 9) and claims of catalogue 28 (entry 11), an assigned claim (entry 13) and a consumer
// credit (entry 15); the supplements of each.
const char* kKontoMitZusaetzen =
    "table MAND3 record MAND3INC\n"
    "D_KTONR=7 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=16\n"
    "table MAND3 record MAND3FOR\n"
    "D_KTONR=7 D_BELDAT=01.05.2024 D_ZAEHLER=7 D_FORDKESA=F D_FORDBEZ=Schadensersatz\n"
    "table MAND3\n"
    "D_KTONR=7 D_BELDAT=01.05.2024 D_ZAEHLER=8 D_FORDKESA=Z D_ZUORDNUNG=7 D_TEXT=Z1 "
    "D_BSTFRA4=400 D_USTSATZ=500 D_BUCDAT=-\n"
    "D_KTONR=7 D_BELDAT=03.06.2024 D_ZAEHLER=16 D_FORDKESA=Z D_ZUORDNUNG=15 D_TEXT=N2 "
    "D_BSTFRA4=150 D_USTSATZ=1200 D_BUCDAT=31.07.2024\n"
    "table MAND3ZU\n"
    "D_ZU_KTONR=7 D_ZU_LFDNR=7 D_ZU_ZUSATZ=D D_ZU_PLZ=10115 D_ZU_ORT=Berlin\n"
    "D_ZU_KTONR=7 D_ZU_LFDNR=9 D_ZU_TEXT1=\"Auslagen<CR><LF>Porto\" D_ZU_TEXT2=\"laut Beleg\" "
    "D_ZU_BETRAG=12,5\n"
    "D_ZU_KTONR=7 D_ZU_LFDNR=11 D_ZU_VERTRAG=Werkvertrag\n"
    "D_ZU_KTONR=7 D_ZU_LFDNR=13 D_ZU_ALTGL=\"Bank AG\" D_ZU_ALTORT=Kiel D_ZU_ALTPLZ=24103 "
    "D_ZU_ALTLAND=D D_ZU_ABTRTAG=15.01.2024\n"
    "D_ZU_KTONR=7 D_ZU_LFDNR=15 D_ZU_VKG=1 D_ZU_VERTRTAG=01.06.2023 D_ZU_EFFZINS=7,25 "
    "D_ZU_PLZ=20095 D_ZU_ORT=Hamburg\n";

TEST(KaViZvMB2Func, ClaimsBeyondTheFormGoIntoTheAttachmentWithTheirSupplements) {
  ForderungszeilenMaske m(kKontoMitZusaetzen);
  std::vector<Forderung> liste = kDrei;
  liste.push_back({"90", "Schadensersatz", "01.05.2024", "15.05.2024", "400,00", 7});
  liste.push_back({"  ", "Auslagen", "02.05.2024", "02.05.2024", "12,50", 9});
  liste.push_back({"28", "Werklohn", "03.05.2024", "03.05.2024", "800,00", 11});
  liste.push_back({"17", "Miete Juni", "01.06.2024", "01.06.2024", "900,00", 13});
  liste.push_back({"90", "Darlehen", "03.06.2024", "03.06.2024", "150,00", 15});
  m.Liste(liste);
  CKVI_FORD_MB ford = DreiSalden();
  ford.eintraege.push_back(Saldo(7, "01.05.2024", "15.05.2024", 400));
  ford.eintraege.push_back(Saldo(9, "02.05.2024", "02.05.2024", 12.5));
  ford.eintraege.push_back(Saldo(11, "03.05.2024", "03.05.2024", 800));
  ford.eintraege.push_back(Saldo(13, "01.06.2024", "01.06.2024", 900));
  ford.eintraege.push_back(Saldo(15, "03.06.2024", "03.06.2024", 150));
  m.Bloecke(ford);
  ASSERT_EQ(m.Rufen(), 0) << Boxen();
  const std::string erwartet =
      kKopf + kAnspruch +
      L({{0, "Z1"},
         {4, "90 Schadensersatz"},
         {44, "01.05.2024"},
         {55, "15.05.2024"},
         {65, "      400,00"}}) +
      L({{0, "Z2"}, {7, "Auslagen"}, {44, "02.05.2024"}, {65, "       12,50"}}) + L() +
      L({{0, "Z2"}, {5, "SONSTIGER ANSPRUCH"}}) + L("Auslagen  Porto") +
      L({{0, "laut Beleg"}, {65, "       12,50"}}) + kAnspruch +
      L({{0, "Z3"}, {4, "28 Werklohn"}, {44, "03.05.2024"}, {65, "      800,00"}}) + L() +
      L("VERTRAGSART als ZUSATZ bei KATALOG 28") + L("Werkvertrag") + kAnspruch +
      L({{0, "Z4"}, {4, "17 Miete Juni"}, {44, "01.06.2024"}, {65, "      900,00"}}) + L() +
      L({{5, "nur bei ABTRETUNG"}}) + L({{0, "TAG der ABTRETUNG:"}, {20, "15.01.2024"}}) +
      L({{0,
          "FR\x9AHERER GL\x8E"
          "UBIGER:"},
         {21, "Bank AG"}}) +
      L({{0, "PLZ, ORT"}, {10, "D"}, {13, "24103"}, {20, "Kiel"}}) + kAnspruch +
      L({{0, "Z5"}, {4, "90 Darlehen"}, {44, "03.06.2024"}, {65, "      150,00"}}) + L() +
      L({{10, "bei ANSPRUCH aus Vertrag, für den VERBRAUCHERKREDITGESETZ gilt"}}) +
      L({{0, "VERTRAGSDATUM:"}, {15, "01.06.2023"}, {30, "EFF.JAHRESZINS:"}, {46, " 7,25"}}) + L() +
      L("PLZ    ORT als ZUSATZ bei KATALOG 19,20,90  AUSL.KZ") +
      L({{0, "10115"}, {8, "Berlin"}, {42, "D"}}) + "\r\r\n" + L() +
      L({{30, "BEZEICHNUNG DER ZINSEN"}}) +
      L({{0, "Z1"}, {12, " 5,00"}, {20, "1"}, {25, "      400,00"}, {40, "01.05.2024"}}) +
      // The interest of claim Z5 (the loan) carries its label: it read "Z2", the other claim of
      // 12,50 that has no interest, when the interest lines were counted by themselves.
      L({{0, "Z5"},
         {6, "12,00"},
         {20, "2"},
         {25, "      150,00"},
         {40, "03.06.2024"},
         {52, "31.07.2024"}});
  EXPECT_EQ(m.office.Read(kDatei), erwartet);
  // The form holds the first three claims only.
  EXPECT_EQ(m.Text(5, 2), "28");
}

TEST(KaViZvMB2Func, SettledClaimsLeaveTheList) {
  for (char weitere : {' ', 'W'}) {
    ForderungszeilenMaske m;
    std::vector<Forderung> liste = kDrei;
    liste[1].weitere = weitere;
    m.Liste(liste);
    CKVI_FORD_MB ford = DreiSalden();
    ford.eintraege[1].restBetrag = 0;
    ford.eintraege[2].restBetrag = 120;
    m.Bloecke(ford);
    ASSERT_EQ(m.Rufen(), 0);
    ASSERT_EQ(m.Zeilen().size(), 2u);
    EXPECT_EQ(m.Zeilen()[1].substr(3, 36), "Kaufpreis       Restbetrag          ");
    EXPECT_EQ(m.Zeilen()[1].substr(62, 12), "      120,00");
    EXPECT_EQ(m.Text(5, 1), "28");  // the next claim took the row
    EXPECT_EQ(Boxen().find("Forderung ist ausgeglichen") != std::string::npos, weitere == 'W');
  }
}

TEST(KaViZvMB2Func, InterestArrearsAndDamagesForDelay) {
  kvi::SetClock(kvi::LocalTime{std::chrono::local_days{std::chrono::year{2024} / 7 / 1}});
  struct Case {
    char kennung;
    double rueckstand;
    double schaden1;
    double schaden2;
    std::vector<std::string> oben;  // the first lines' catalogue numbers
    const char* feld32;
  } const cases[] = {
      {'1', 55.5, 0, 0, {"46", "17"}, "        0,00"},
      {'0', 55.5, 0, 0, {"17"}, "       55,50"},
      {' ', 0, 10000.00, 0, {"17"}, "        0,00"},  // 10000.00 stands for none
      {' ', 0, 10000.00, 30, {"71", "17"}, "        0,00"},
      {'1', 10, 20, 0, {"71", "46", "17"}, "        0,00"},
  };
  for (const Case& c : cases) {
    ForderungszeilenMaske m;
    m.Liste(kDrei);
    CKVI_FORD_MB ford = DreiSalden();
    ford.kennung[0] = c.kennung;
    ford.zinsRueckstand = c.rueckstand;
    ford.zinsRueckstandTag = Day("30.06.2024");
    ford.schaden1 = c.schaden1;
    ford.schaden2 = c.schaden2;
    ford.schaden2Tag = Day("15.06.2024");
    m.Bloecke(ford);
    ASSERT_EQ(m.Rufen(), 0);
    for (std::size_t i = 0; i < c.oben.size(); ++i)
      EXPECT_EQ(m.Zeilen()[i].substr(0, 2), c.oben[i]) << c.rueckstand << " " << i;
    EXPECT_EQ(m.Text(32), c.feld32);
  }
  // The arrears line and the damages line in full, and their rows on the form.
  ForderungszeilenMaske m;
  m.Liste(kDrei);
  CKVI_FORD_MB ford = DreiSalden();
  ford.kennung[0] = '1';
  ford.zinsRueckstand = 55.5;
  ford.zinsRueckstandTag = Day("30.06.2024");
  ford.schaden1 = 20;
  m.Bloecke(ford);
  ASSERT_EQ(m.Rufen(), 0);
  EXPECT_EQ(m.Zeilen()[0],
            P({{0, "71"}, {3, "Verzugsschaden"}, {40, "01.07.2024"}, {62, "       20,00"}}, 150));
  EXPECT_EQ(m.Zeilen()[1], P({{0, "46"},
                              {3, "Zinsrückstände"},
                              {40, "01.02.2024"},
                              {51, "30.06.2024"},
                              {62, "       55,50"}},
                             150));
  EXPECT_EQ(m.Text(5, 0), "71");
  EXPECT_EQ(m.Text(5, 1), "46");
  EXPECT_EQ(m.Text(5, 2), "17");
  kvi::ResetClock();
}

TEST(KaViZvMB2Func, DmAmountsConvertOnlyInADmOffice) {
  for (const char* waehrung : {"EUR", "DM"}) {
    ForderungszeilenMaske m(std::string("table BUERO\nD_OF_KO_WAEHRUNG=") + waehrung + "\n");
    kvi::WriteText(&m.mask, 0, 56, "EUR");
    m.Liste(kDrei);
    CKVI_FORD_MB ford = DreiSalden();
    ford.eintraege[0].restBetrag = 800;  // DM
    ford.kennung[0] = '0';               // the arrears stay out of the list, for item 32
    ford.zinsRueckstand = 100;           // DM
    ford.zinsRueckstandTag = Day("30.06.2024");
    m.Bloecke(ford);
    ASSERT_EQ(m.Rufen(), 0);
    const bool dm = std::string(waehrung) == "DM";
    EXPECT_EQ(m.Zeilen()[0].substr(62, 12), dm ? "      409,03" : "      800,00");
    EXPECT_EQ(m.Text(32), dm ? "       51,13" : "      100,00") << waehrung;
  }
}

// Claim 3 bears its designation where an interest entry keeps its minimum rate (bytes 30 to 37
// read as a double of 10^224). The walk of claim 1's further interest ('W') passes over it as a
// claim, and in a DM office the read of claim 3's EUR amount for the EUR application takes only
// a claim's fields: both refused the run as a damaged entry.
TEST(KaViZvMB2Func, AClaimsDesignationIsNoDamagedEntry) {
  for (const char* buecher : {"EUR", "DM"}) {
    ForderungszeilenMaske m(std::string("table BUERO\nD_OF_KO_WAEHRUNG=") + buecher +
                            "\ntable MAND3 record MAND3FOR\n"
                            "D_KTONR=7 D_BELDAT=01.03.2024 D_ZAEHLER=3 D_FORDKESA=F "
                            "D_FORDBEZLANG=\"Kaufpreis Pkw laut Rechnung vom Mai\"\n"
                            "table MAND3\n"
                            "D_KTONR=7 D_BELDAT=05.02.2024 D_ZAEHLER=2 D_FORDKESA=Z D_ZUORDNUNG=1 "
                            "D_TEXT=Z1 D_USTSATZ=500 D_BSTFRA4=1000 D_BUCDAT=-\n");
    kvi::WriteText(&m.mask, 0, 56, "EUR");
    std::vector<Forderung> liste = kDrei;
    liste[0].weitere = 'W';
    m.Liste(liste);
    m.Bloecke(DreiSalden());
    ASSERT_EQ(m.Rufen(), 0) << buecher << Boxen();
    EXPECT_EQ(m.Zeilen()[1].substr(3, 15), "Kaufpreis Pkw l") << buecher;
    EXPECT_EQ(m.Text(14, 1), " 5,00") << buecher;  // claim 1's further interest, from the account
    EXPECT_EQ(m.Text(36, 1), "05.02.2024") << buecher;
  }
}

// A refused run leaves the arrears in the block: its repeat, after the damaged amount of claim 5
// is mended, hands them to item 32 (they were gone, and the repeat wrote 0,00).
TEST(KaViZvMB2Func, ARefusedRunLeavesTheArrearsInTheBlock) {
  ForderungszeilenMaske m(
      "table BUERO\nD_OF_KO_WAEHRUNG=DM\n"
      "table MAND3\nD_KTONR=7 D_BELDAT=01.04.2024 D_ZAEHLER=5 D_FORDKESA=F "
      "D_HONGEBMA=10.000.000.000.000,00\n");
  kvi::WriteText(&m.mask, 0, 56, "EUR");
  m.Liste(kDrei);
  CKVI_FORD_MB ford = DreiSalden();
  ford.kennung[0] = '0';
  ford.zinsRueckstand = 100;  // DM
  ford.zinsRueckstandTag = Day("30.06.2024");
  m.Bloecke(ford);
  const std::vector<std::string> vorher = m.Zeilen();
  EXPECT_NE(m.Rufen(), 0);
  EXPECT_NE(Boxen().find("beschädigt"), std::string::npos) << Boxen();
  EXPECT_EQ(m.Zeilen(), vorher);

  m.office.Load("table MAND3\nD_KTONR=7 D_BELDAT=01.04.2024 D_ZAEHLER=5 D_HONGEBMA=0\n");
  ASSERT_EQ(m.Rufen(), 0) << Boxen();
  EXPECT_EQ(m.Text(32), "       51,13");
}

TEST(KaViZvMB2Func, BadAmountsAndNamesChangeNothing) {
  for (const char* betrag : {"12,3x", "-5,00", "999999999999"}) {
    ForderungszeilenMaske m;
    std::vector<Forderung> liste = kDrei;
    liste[2].betrag = betrag;
    m.Liste(liste);
    m.Bloecke(DreiSalden());
    const std::vector<std::string> vorher = m.Zeilen();
    EXPECT_EQ(m.Rufen(), 1000) << betrag;
    EXPECT_EQ(m.Zeilen(), vorher);
    EXPECT_EQ(m.Text(5, 0), "");
    EXPECT_NE(Boxen().find("kein gültiger Betrag"), std::string::npos) << betrag;
  }
  // A principal of the interest block that is no amount would be written as a blank column.
  for (double kapital : {std::nan(""), 1e13}) {
    ForderungszeilenMaske m;
    m.Liste(kDrei);
    CKVI_ZINS_MB zins;
    zins.eintraege = {{2, kapital, Day("05.02.2024"), 0, 1}};
    m.Bloecke(DreiSalden(), zins);
    const std::vector<std::string> vorher = m.Zeilen();
    EXPECT_EQ(m.Rufen(), 1000) << kapital;
    EXPECT_EQ(m.Zeilen(), vorher);
    EXPECT_EQ(m.Text(42, 0), "");
    EXPECT_NE(Boxen().find("Die Zinsen der Forderungen enthalten einen ungültigen Betrag"),
              std::string::npos);
  }
  ForderungszeilenMaske m;
  m.Liste(kDrei);
  EXPECT_EQ(KaViZvMB2Func(&m.mask, 0, (Args().replace(Args().find("MB"), 2, "M-B")).c_str()), 1000);
  EXPECT_EQ(m.Text(5, 0), "");
}

// The run requires the claim-balance block: without one (none, or a handle that an earlier run
// released) it is refused and nothing changes.
TEST(KaViZvMB2Func, WithoutABlockTheRunIsRefused) {
  for (int32_t handle : {0, 987654}) {
    ForderungszeilenMaske m;
    m.Liste(kDrei);
    kvi::WriteLong(&m.mask, 0, 54, handle);
    const std::vector<std::string> vorher = m.Zeilen();
    EXPECT_EQ(m.Rufen(), 1000);
    EXPECT_EQ(m.Zeilen(), vorher);
    EXPECT_EQ(m.Text(17, 2), "");
    EXPECT_EQ(m.office.Read(kDatei), "");
    EXPECT_NE(Boxen().find("Die Forderungssalden des Antrags fehlen"), std::string::npos);
  }
}

// Three claims on the form and a fourth that goes into the attachment file.
void VierteForderung(ForderungszeilenMaske& m) {
  std::vector<Forderung> liste = kDrei;
  liste.push_back({"90", "Schadensersatz", "01.05.2024", "15.05.2024", "400,00", 7});
  m.Liste(liste);
  CKVI_FORD_MB ford = DreiSalden();
  ford.eintraege.push_back(Saldo(7, "01.05.2024", "15.05.2024", 400));
  m.Bloecke(ford);
}

// The file is read, then written whole under a name of its own and put in place: a failure of
// each of these steps is reported and leaves the file as it was (parties of an earlier call and
// the claim section of an earlier run alike), so that a repeated run writes each claim once.
TEST(KaViZvMB2Func, EveryFailedWriteLeavesTheAttachmentAsItWas) {
  const std::string vorher = kKopf + L({{5, "ANTRAGSTELLER"}}) + L() + L("1") + L() + kAnspruch +
                             L({{0, "Z1"}, {4, "17 Alt"}});
  struct Case {
    kvi::FileCall call;
    int at;
    const char* meldung;
  } const cases[] = {
      {kvi::FileCall::Create, 1, "Datei kann nicht geöfnet werden"},  // the read
      {kvi::FileCall::Create, 2, "Datei kann nicht geöfnet werden"},  // the file of its own
      {kvi::FileCall::Write, 1, "Die Anlagedatei konnte nicht geschrieben werden."},
      {kvi::FileCall::Move, 1, "Die Anlagedatei konnte nicht geschrieben werden."},
  };
  for (const Case& c : cases) {
    ForderungszeilenMaske m(kKontoMitZusaetzen);
    m.office.Put(kDatei, vorher);
    VierteForderung(m);
    kvi::FailFileCall(
        c.call, c.call == kvi::FileCall::Create ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT, c.at);
    EXPECT_EQ(m.Rufen(), 1000) << c.meldung << c.at;
    kvi::ClearFileFaults();
    EXPECT_NE(Boxen().find(c.meldung), std::string::npos) << Boxen();
    EXPECT_EQ(m.office.Read(kDatei), vorher) << c.meldung << c.at;
  }
}

// A run of the application takes its claims into the attachment once. Run again (with new
// blocks, as the host makes them for a run), and again after the claim list was filled afresh
// from the claims account, the attachment stays byte for byte as the first run left it and the
// mask says so; the interest arrears and the damages for delay stand once in the list. A run
// whose claims changed writes the file anew from the claim section on: a run whose claims all fit
// the form takes the old section away and keeps the parties.
TEST(KaViZvMB2Func, TheClaimsGoIntoTheAttachmentOnce) {
  kvi::SetClock(kvi::LocalTime{std::chrono::local_days{std::chrono::year{2024} / 7 / 1}});
  const std::string parteien = kKopf + L({{5, "ANTRAGSTELLER"}}) + L() + L("1") + L("Frau") + L() +
                               L("Anna Berg") + L("Hauptstr. 1") + L("D  10115 Berlin") + L();
  std::vector<Forderung> acht = kDrei;
  acht.push_back({"90", "Schadensersatz", "01.05.2024", "15.05.2024", "400,00", 7});
  acht.push_back({"  ", "Auslagen", "02.05.2024", "02.05.2024", "12,50", 9});
  acht.push_back({"28", "Werklohn", "03.05.2024", "03.05.2024", "800,00", 11});
  acht.push_back({"17", "Miete Juni", "01.06.2024", "01.06.2024", "900,00", 13});
  acht.push_back({"90", "Darlehen", "03.06.2024", "03.06.2024", "150,00", 15});
  auto bloecke = [](ForderungszeilenMaske& m, bool mitRueckstand) {
    CKVI_FORD_MB ford = DreiSalden();
    ford.eintraege.push_back(Saldo(7, "01.05.2024", "15.05.2024", 400));
    ford.eintraege.push_back(Saldo(9, "02.05.2024", "02.05.2024", 12.5));
    ford.eintraege.push_back(Saldo(11, "03.05.2024", "03.05.2024", 800));
    ford.eintraege.push_back(Saldo(13, "01.06.2024", "01.06.2024", 900));
    ford.eintraege.push_back(Saldo(15, "03.06.2024", "03.06.2024", 150));
    if (mitRueckstand) {
      ford.kennung[0] = '1';
      ford.zinsRueckstand = 55.5;
      ford.zinsRueckstandTag = Day("30.06.2024");
      ford.schaden1 = 20;
    }
    m.Bloecke(ford);
  };
  struct Case {
    const char* name;
    std::string vorher;  // the file before the first run
    bool mitRueckstand;
  };
  const std::vector<Case> cases = {
      {"neue Datei", "", false},
      {"nach den Parteien", parteien, false},
      {"mit Rückständen", parteien, true},
  };
  for (const Case& c : cases) {
    ForderungszeilenMaske m(kKontoMitZusaetzen);
    if (!c.vorher.empty()) m.office.Put(kDatei, c.vorher);
    m.Liste(acht);
    bloecke(m, c.mitRueckstand);
    ASSERT_EQ(m.Rufen(), 0) << c.name << Boxen();
    const std::string einmal = m.office.Read(kDatei);
    ASSERT_NE(einmal.find("BEZEICHNUNG DES ANSPRUCHS"), std::string::npos) << c.name;
    EXPECT_EQ(einmal.substr(0, c.vorher.size()), c.vorher) << c.name;
    auto anzahl = [](const std::string& text, const std::string& teil) {
      std::size_t n = 0;
      for (std::size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
      return n;
    };
    // Again on the list as the run left it: the run rewrites the list's lines in place (the
    // second date of a line whose dates were equal is blanked, and the next run writes it again
    // from the block), so the dates it shows may differ; each claim and each section still
    // stands once, in a file of the same length.
    kvi::Journal::Instance().Clear();
    bloecke(m, c.mitRueckstand);
    EXPECT_EQ(m.Rufen(), 0) << c.name;
    const std::string zweimal = m.office.Read(kDatei);
    EXPECT_EQ(zweimal.size(), einmal.size()) << c.name;
    for (const char* teil : {"BEZEICHNUNG DER ZINSEN", "90 Darlehen   ", "SONSTIGER ANSPRUCH",
                             "PLZ    ORT als ZUSATZ"})
      EXPECT_EQ(anzahl(zweimal, teil), anzahl(einmal, teil)) << c.name << " " << teil;
    EXPECT_EQ(anzahl(einmal, "90 Darlehen   "), 1u) << c.name;
    // Again, twice, after the list was filled afresh from the claims account: byte for byte the
    // file of the first run; the second time nothing is written and the mask says so.
    for (int mal = 0; mal < 2; ++mal) {
      m.liste->ClearList();
      m.Liste(acht);
      kvi::Journal::Instance().Clear();
      bloecke(m, c.mitRueckstand);
      EXPECT_EQ(m.Rufen(), 0) << c.name;
      EXPECT_EQ(m.office.Read(kDatei), einmal) << c.name << " " << mal;
      if (c.mitRueckstand) {
        EXPECT_EQ(m.Zeilen()[0].substr(0, 2), "71") << c.name;
        EXPECT_EQ(m.Zeilen()[1].substr(0, 2), "46") << c.name;
        EXPECT_EQ(m.Zeilen()[2].substr(0, 2), "17") << c.name;
      }
    }
    EXPECT_NE(Boxen().find("Die Forderungen stehen bereits so in der Anlagedatei."),
              std::string::npos)
        << c.name << Boxen();
    // Only the three claims of the form are left: the old claim section goes, the parties stay.
    m.liste->ClearList();
    m.Liste(kDrei);
    m.Bloecke(DreiSalden());
    EXPECT_EQ(m.Rufen(), 0) << c.name;
    EXPECT_EQ(m.office.Read(kDatei), c.vorher.empty() ? kKopf : c.vorher) << c.name;
  }
  kvi::ResetClock();
}

}  // namespace
