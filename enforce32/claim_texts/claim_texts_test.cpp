// KaViZvZinsSuchen on a claims account: the interest text of the garnishment order and the
// dunning application from the account's interest entries and the interest block, today after
// " ab ", the claim designation completed, and the supplementary attachment file compared byte
// for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "common/record.h"
#include "common/testing/stop_points_testing.h"
#include "enforce32/attachment/claim_blocks.h"
#include "enforce32/exports.h"
#include "enforce32/testing/claim_list.h"
#include "enforce32/testing/rate_fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "winapi/clock.h"
#include "winapi/files.h"
#include "winapi/journal.h"
#include "winapi/testing.h"

namespace {

using kvi::Journal;
using kvi::testing::Day;

// Account 7. Code "01": claim 1 (invoice "Tab 7") with its interest entry 2 (N, 5 %, 1234,56,
// open), an entry 4 that is no dunning entry, claim 5 without invoice, interest entry 6 of claim
// 1 (N, 8 %, 100,00, until 31.12.2021; claim 5 stands between them, the item still names the
// invoice of its own claim 1, which it left out before) and an entry 8
// without principal. Code "02": the interest entries 3 (m, 5 % with at least 4 %) and 10 (N).
const char* const kKonto =
    "table MAND3 record MAND3INC\n"
    "D_KTONR=7 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=10\n"
    "table MAND3\n"
    "D_KTONR=7 D_BELDAT=01.02.2020 D_ZAEHLER=1 D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=F "
    "D_TEXT=\"Tab 7\"\n"
    "D_KTONR=7 D_BELDAT=01.02.2020 D_ZAEHLER=2 D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=Z D_TEXT=N "
    "D_BSTFRA4=1234,56 D_USTSATZ=500 D_BUCDAT=- D_ZUORDNUNG=1\n"
    "D_KTONR=7 D_BELDAT=01.02.2020 D_ZAEHLER=4 D_FORDSTAT=0 D_FORDKONR=01 D_FORDKESA=Z D_TEXT=N "
    "D_BSTFRA4=99 D_USTSATZ=500 D_BUCDAT=- D_ZUORDNUNG=1\n"
    "D_KTONR=7 D_BELDAT=01.03.2020 D_ZAEHLER=5 D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=F\n"
    "D_KTONR=7 D_BELDAT=05.03.2020 D_ZAEHLER=6 D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=Z D_TEXT=N "
    "D_BSTFRA4=100 D_USTSATZ=800 D_BUCDAT=31.12.2021 D_ZUORDNUNG=1\n"
    "D_KTONR=7 D_BELDAT=06.03.2020 D_ZAEHLER=8 D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=Z D_TEXT=N "
    "D_BSTFRA4=0 D_USTSATZ=500 D_BUCDAT=- D_ZUORDNUNG=5\n"
    "D_KTONR=7 D_BELDAT=01.04.2020 D_ZAEHLER=3 D_FORDSTAT=1 D_FORDKONR=02 D_FORDKESA=Z D_TEXT=m "
    "D_BSTFRA2=4 D_BSTFRA4=50 D_USTSATZ=500 D_BUCDAT=- D_ZUORDNUNG=9\n"
    "D_KTONR=7 D_BELDAT=02.04.2020 D_ZAEHLER=10 D_FORDSTAT=1 D_FORDKONR=02 D_FORDKESA=Z D_TEXT=N "
    "D_BSTFRA4=200 D_USTSATZ=300 D_BUCDAT=31.12.2021 D_ZUORDNUNG=9\n";

const std::string kEins01 = "zzgl.  5,00% aus 1234,56 EUR Re.Nr. Tab 7 ab 01.02.20";
const std::string kZwei01 = ",  8,00% aus 100,00 EUR Re.Nr. Tab 7 ab 05.03.20 bis 31.12.21";
// Code "02": 127 characters, more than the line keeps.
const std::string kLang02 =
    "zzgl.  5,00%-Punkte \xFC. Basiszinssatz mindest. 4,00% aus 50,00 EUR  ab 01.04.20,  3,00% "
    "aus 200,00 EUR  ab 02.04.20 bis 31.12.21";

std::string Feld150(const std::string& text) {
  return text + std::string(150 - text.size(), ' ');
}

// A line of the attachment file on disk.
std::string L(const std::string& text = "") {
  return text + std::string(78 - text.size(), ' ') + "\r\r\n";
}
std::string L(std::vector<std::pair<int, std::string>> teile) {
  return L(kvi::testing::Spalten(std::move(teile), 78));
}

const std::string kKopf = [](const char* konto) {
  return L("ZU AKTE 1234/05" + std::string(10, ' ') + "FORDERUNGSKONTO  " + konto) + L() + L();
}("02");

// Fields: 1 account number, 2 claims-account code, 3 additional text, 4 interest text, 5 file
// number, 7 applicant supplement, 8 claim designation, 9 remaining claim, 10 and 11 the blocks,
// 12 form currency, 13 payment kind, 14 cheque amount, 15 cheque commission.
struct TextMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit TextMaske(const std::string& fixture = "") : office(kKonto + fixture) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Text, 2);
    mask.AddField(3, FieldKind::Text, 20);
    mask.AddField(4, FieldKind::Text, 150);
    mask.AddField(5, FieldKind::Text, 12);
    mask.AddField(7, FieldKind::Text, 999);
    mask.AddField(8, FieldKind::Text, 350);
    mask.AddField(9, FieldKind::Double);
    mask.AddField(10, FieldKind::Long);
    mask.AddField(11, FieldKind::Long);
    mask.AddField(12, FieldKind::Text, 3);
    mask.AddField(13, FieldKind::Text, 7);
    mask.AddField(14, FieldKind::Double);
    mask.AddField(15, FieldKind::Double);
    kvi::WriteLong(&mask, 0, 1, 7);
    Text(2, "01");
    Text(5, "1234/05");
    Text(12, "EUR");
    Text(4, "alt");
    Journal::Instance().Clear();
  }
  int Rufen(const std::string& args) { return KaViZvZinsSuchen(&mask, 0, args.c_str()); }
  std::string Text(int f) { return kvi::ReadText(&mask, 0, f, 1000); }
  void Text(int f, const std::string& t) { kvi::WriteText(&mask, 0, f, t); }
  int32_t Ford(CKVI_FORD_MB ford) {
    const int32_t handle = kvi::Carry(std::move(ford));
    kvi::WriteLong(&mask, 0, 10, handle);
    return handle;
  }
  int32_t Zins(CKVI_ZINS_MB zins) {
    const int32_t handle = kvi::Carry(std::move(zins));
    kvi::WriteLong(&mask, 0, 11, handle);
    return handle;
  }
  std::vector<std::string> Boxen() { return Journal::Instance().Lines(); }
  std::string Anlage(const char* konto = "02") {
    return office.Read(std::string("DATA/MAHNANL/MB") + konto + "123405.ANA");
  }
};

constexpr const char* kPfueb = "1,2,3,4,PFUEB,10,11,12";
constexpr const char* kPfuebHeute = "1,2,3,4,PFUEB ,10,11,12";
constexpr const char* kPfuebMitAnlage = "1,2,3,4,PFUEB,10,11,12,5,MB";
constexpr const char* kAltmb = "1,2,3,4,ALTMB,5,MB,7,8,9,10,11,12,13,14,15";

// The interest entries of the account: by code, dunning mark and principal; the invoice of each
// entry's own claim; the interest block's principal and start in place of the entry's, an entry
// the block does not hold left out; DM books with a form in EUR; no entry at all.
TEST(KaViZvZinsSuchen, TheInterestTextOfTheAccount) {
  struct Fall {
    const char* name;
    const char* args;
    const char* konto;
    const char* buero;  // the office's book currency
    std::vector<ZinsMbEintrag> block;
    std::string text;
  } const faelle[] = {
      {"Konto 01", kPfueb, "01", "EUR", {}, kEins01 + kZwei01},
      {"Konto 02, kleines m mit Mindestsatz", kPfueb, "02", "EUR", {}, ""},
      {"Zinsblock",
       kPfueb,
       "01",
       "EUR",
       {{2, 1000, Day("15.02.2020"), 0, 1}},
       "zzgl.  5,00% aus 1000,00 EUR Re.Nr. Tab 7 ab 15.02.20"},
      {"DM-Bücher, Formular in EUR",
       kPfueb,
       "01",
       "DM",
       {{2, 195.58, Day("15.02.2020"), 0, 1}},
       "zzgl.  5,00% aus 100,00 EUR Re.Nr. Tab 7 ab 15.02.20"},
      {"offener Beginn",
       kPfueb,
       "01",
       "EUR",
       {{2, 10, KVI_NO_DATE, 0, 1}},
       "zzgl.  5,00% aus 10,00 EUR Re.Nr. Tab 7 ab Zustellung des MB"},
      {"kein Zinseintrag", kPfueb, "03", "EUR", {}, ""},
  };
  for (const Fall& f : faelle) {
    // Claim 5 bears its designation where an interest entry keeps its minimum rate (bytes 30 to
    // 37 read as a double of 10^224): the walk takes it as a claim, not as a damaged entry.
    TextMaske m(std::string("table BUERO\nD_OF_KO_WAEHRUNG=") + f.buero +
                "\ntable MAND3 record MAND3FOR\n"
                "D_KTONR=7 D_BELDAT=01.03.2020 D_ZAEHLER=5 "
                "D_FORDBEZLANG=\"Kaufpreis Pkw laut Rechnung vom Mai\"\n");
    m.Text(2, f.konto);
    m.Text(3, "Kosten");
    const int32_t ford = m.Ford({});
    const int32_t zins = f.block.empty() ? 0 : m.Zins({f.block});
    if (std::string(f.konto) == "02") {
      // 127 characters: the field reads "s.Anlage", and without the items of the attachment
      // that is refused before anything changes.
      ASSERT_EQ(m.Rufen(f.args), 1000) << f.name;
      EXPECT_EQ(m.Text(4), "alt") << f.name;
      EXPECT_NE(kvi::CarriedAs<CKVI_FORD_MB>(ford), nullptr) << f.name;
      ASSERT_EQ(m.Boxen().size(), 1u) << f.name;
      continue;
    }
    ASSERT_EQ(m.Rufen(f.args), 0) << f.name;
    // The additional text follows the interest text; with no interest entry nothing is written.
    EXPECT_EQ(m.Text(4), Feld150(f.text.empty() ? "" : f.text + " u. Kosten ")) << f.name;
    EXPECT_TRUE(m.Boxen().empty()) << f.name;
    // Both blocks end with the run; their fields keep the stale handles.
    EXPECT_EQ(kvi::CarriedAs<CKVI_FORD_MB>(ford), nullptr) << f.name;
    EXPECT_EQ(kvi::CarriedAs<CKVI_ZINS_MB>(zins), nullptr) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 10), ford) << f.name;
  }
}

// An interest block whose handle is stale counts as an empty block: no entry is listed.
TEST(KaViZvZinsSuchen, AStaleInterestBlockHoldsNoEntry) {
  TextMaske m;
  const int32_t zins = m.Zins({{{2, 1000, Day("15.02.2020"), 0, 1}}});
  kvi::ReleaseCarried(zins);
  ASSERT_EQ(m.Rufen(kPfueb), 0);
  EXPECT_EQ(m.Text(4), Feld150(""));
}

// "PFUEB " puts today after every " ab " that introduces a date, not into the invoice "Tab 7" nor
// after "ab Zustellung des MB".
TEST(KaViZvZinsSuchen, TodayAsTheStartOfEveryPeriod) {
  kvi::SetClock(kvi::LocalTime{std::chrono::local_days{std::chrono::year{2024} / 3 / 15}});
  TextMaske m;
  ASSERT_EQ(m.Rufen(kPfuebHeute), 0);
  EXPECT_EQ(m.Text(4), Feld150("zzgl.  5,00% aus 1234,56 EUR Re.Nr. Tab 7 ab 15.03.24,  8,00% aus "
                               "100,00 EUR Re.Nr. Tab 7 ab 15.03.24 bis 31.12.21"));
  // A text too long for the line: its periods in the attachment start today as well.
  TextMaske lang;
  lang.Text(2, "02");
  ASSERT_EQ(lang.Rufen("1,2,3,4,PFUEB ,10,11,12,5,MB"), 0);
  const std::string anlage = lang.Anlage();
  EXPECT_EQ(anlage.find("01.04.20"), std::string::npos);
  EXPECT_EQ(anlage.find("02.04.20"), std::string::npos);
  EXPECT_NE(anlage.find("ab 15.03.24 bis 31.12.21"), std::string::npos);
  kvi::ResetClock();
}

// A text longer than the line: "s.Anlage" blank-filled to the field's 150 characters and the
// whole text, with the additional text behind it, in the ".ANA" file. "PFUEB" writes it too
// when the call names the file; a file that can not be created is reported after the field is
// written.
TEST(KaViZvZinsSuchen, ALongTextGoesIntoTheAttachment) {
  const std::string zinsen = kLang02 + " u. Mahnkosten";
  const std::string abschnitt =
      L({{25, "ZINSEN (ERG\xC4NZUNG)"}}) + L(zinsen.substr(0, 78)) + L(zinsen.substr(78)) + L();
  for (const char* args : {kPfuebMitAnlage, kAltmb}) {
    TextMaske m;
    m.Text(2, "02");
    m.Text(3, "Mahnkosten");
    m.Text(8, "Miete");
    ASSERT_EQ(m.Rufen(args), 0) << args;
    EXPECT_EQ(m.Text(4), Feld150("s.Anlage")) << args;
    EXPECT_EQ(m.Text(8), "Miete") << args;  // nothing remains to be added
    const std::string antragsteller =
        args == kAltmb ? L({{25, "ANTRAGSTELLER (ERG\xC4NZUNG)"}}) + L() : "";
    EXPECT_EQ(m.Anlage(), kKopf + antragsteller + abschnitt) << args;
    EXPECT_TRUE(m.Boxen().empty()) << args;
  }
  TextMaske m;
  m.Text(2, "02");
  std::filesystem::create_directories(m.office.Root() / "DATA/MAHNANL/MB02123405.ANA");
  ASSERT_EQ(m.Rufen(kAltmb), 1000);
  EXPECT_EQ(m.Text(4), Feld150("s.Anlage"));
  EXPECT_EQ(m.Boxen(), std::vector<std::string>{"Box [Error] Datei kann nicht ge\xF6"
                                                "fnet werden -> OK"});

  // The supplement can not be made (its new file not created, not written, not put in place):
  // the call reports it instead of answering done, the field is written, and the file stands as
  // it stood, never cut short, with nothing left beside it.
  struct Schritt {
    kvi::FileCall aufruf;
    const char* meldung;
  } const schritte[] = {
      {kvi::FileCall::Create,
       "Box [Error] Datei kann nicht ge\xF6"
       "fnet werden -> OK"},
      {kvi::FileCall::Write, "Box [Error] Die Anlagedatei konnte nicht geschrieben werden. -> OK"},
      {kvi::FileCall::Move, "Box [Error] Die Anlagedatei konnte nicht geschrieben werden. -> OK"},
  };
  for (const Schritt& schritt : schritte) {
    for (const bool da : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(schritt.aufruf)) + (da ? " Datei da" : ""));
      TextMaske voll;
      voll.Text(2, "02");
      const std::filesystem::path ordner = voll.office.Root() / "DATA/MAHNANL";
      std::filesystem::create_directories(ordner);
      if (da) voll.office.Put("DATA/MAHNANL/MB02123405.ANA", "ALT\r\n");
      kvi::FailFileCall(schritt.aufruf, ERROR_WRITE_FAULT, 1);
      EXPECT_EQ(voll.Rufen(kAltmb), 1000);
      kvi::ClearFileFaults();
      EXPECT_EQ(voll.Text(4), Feld150("s.Anlage"));
      EXPECT_EQ(voll.Boxen(), std::vector<std::string>{schritt.meldung});
      std::vector<std::string> dateien;
      for (const auto& eintrag : std::filesystem::directory_iterator(ordner))
        dateien.push_back(eintrag.path().filename().string());
      if (da) {
        EXPECT_EQ(voll.Anlage(), "ALT\r\n");
        EXPECT_EQ(dateien, std::vector<std::string>{"MB02123405.ANA"});
      } else {
        EXPECT_TRUE(dateien.empty());
      }
    }
  }
}

// A call killed before its supplement took its place leaves the new file beside it; the next call
// removes it, but not the file that a call on another workstation holds at the same moment.
TEST(KaViZvZinsSuchen, TheNextCallClearsTheSupplementsLeftBesideIt) {
  TextMaske m;
  m.Text(2, "02");
  ASSERT_TRUE(kvi::testing::StopsAt("peer_file.written", [&] { m.Rufen(kAltmb); }));
  const std::filesystem::path ordner = m.office.Root() / "DATA/MAHNANL";
  auto dateien = [&] {
    std::set<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner))
      namen.insert(eintrag.path().filename().string());
    return namen;
  };
  EXPECT_EQ(dateien(), (std::set<std::string>{"MB02123405.ANA.~neu1"}));
  kvi::testing::OtherProcess andere;
  ASSERT_TRUE(andere.Start([] {
    CreateFileA("\\DATA\\MAHNANL\\MB02123405.ANA.~neu2", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                nullptr);
  }));
  ASSERT_EQ(m.Rufen(kAltmb), 0);
  EXPECT_EQ(dateien(), (std::set<std::string>{"MB02123405.ANA", "MB02123405.ANA.~neu2"}));
}

// The claim designation of the dunning application completed behind its end: the remaining
// claim at 250, fees (not the lump 10000,00) at 294, the interest arrears of a mark '1' and the
// cheque commission of 1/300 behind them; what reaches beyond 349 is cut.
TEST(KaViZvZinsSuchen, TheClaimDesignationCompleted) {
  struct Fall {
    const char* name;
    double rest;
    double scheck;
    CKVI_FORD_MB ford;
    std::vector<std::pair<int, std::string>> danach;  // placed behind "Miete Januar"
    double provision;
  };
  CKVI_FORD_MB mitGebuehr;
  mitGebuehr.schaden1 = 40;
  CKVI_FORD_MB pauschal;
  pauschal.schaden1 = 10000;
  pauschal.kennung[0] = '1';
  pauschal.zinsRueckstand = 12.5;
  const Fall faelle[] = {
      {"Rest und Gebühren",
       500,
       0,
       mitGebuehr,
       {{250, "Restforderung nach bezahlter"},
        {278, "     500,00"},
        {290, "EUR"},
        {294, "zzgl Erl.Geb\xFChren"},
        {311, "      40,00"},
        {323, "EUR"}},
       0},
      {"Pauschale, Zinsen und Scheck",
       500,
       300,
       pauschal,
       {{250, "Restforderung nach bezahlter"},
        {278, "     500,00"},
        {290, "EUR"},
        {294, "zzgl Zinsen"},
        {305, "     12,50"},
        {316, "EUR"},
        {320, "zzgl"},
        {324, "     1,00"},
        {334, "EUR"},
        {337, "Scheckprovisi"}},
       1},
      {"nur Scheck",
       0,
       150,
       {},
       {{13, "zzgl"}, {17, "     0,50"}, {27, "EUR"}, {30, "Scheckprovision 1/3%"}},
       0.5},
  };
  for (const Fall& f : faelle) {
    TextMaske m;
    m.Text(8, "Miete Januar");
    kvi::WriteDouble(&m.mask, 0, 9, f.rest);
    if (f.scheck > 0) {
      m.Text(13, "SCHECK");
      kvi::WriteDouble(&m.mask, 0, 14, f.scheck);
    }
    m.Ford(f.ford);
    ASSERT_EQ(m.Rufen(kAltmb), 0) << f.name;
    std::vector<std::pair<int, std::string>> teile = f.danach;
    teile.insert(teile.begin(), {0, "Miete Januar"});
    EXPECT_EQ(m.Text(8), kvi::testing::Spalten(teile, 350)) << f.name;
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.mask, 0, 15), f.provision) << f.name;
    EXPECT_EQ(m.Text(4), Feld150(kEins01 + kZwei01)) << f.name;
    EXPECT_EQ(m.Anlage("01"), "") << f.name;  // nothing for the attachment
    // Called again (new blocks, as the host makes them for a run), the designation takes the
    // amounts once.
    m.Ford(f.ford);
    ASSERT_EQ(m.Rufen(kAltmb), 0) << f.name;
    EXPECT_EQ(m.Text(8), kvi::testing::Spalten(teile, 350)) << f.name << " noch einmal";
    EXPECT_EQ(m.Anlage("01"), "") << f.name;
  }
}

// A designation that ends beyond position 249 stays; its amounts follow the continuation of
// MAND3ZU2 in the attachment, with the applicant supplement before it. CR and LF of the texts
// become blanks, the lines keep their 78 characters. The arrears of another mark follow the
// interest text; a line that they take to 125 characters and more opens the (here empty) long
// text.
TEST(KaViZvZinsSuchen, ALongDesignationPutsItsAmountsIntoTheAttachment) {
  TextMaske m;
  // The continuation as KaViZvAnspruchBilden stores it: its text, then NULs.
  kvi::Record fortsetzung(&m.mask, "MAND3ZU2", "MAND3ZS2", 1);
  fortsetzung.Fill('\0');
  fortsetzung.SetLong(0, 7);
  fortsetzung.SetBytes(4, "01");
  fortsetzung.SetBytes(6, "Fortsetzung\r\nder Bezeichnung");
  ASSERT_EQ(fortsetzung.Insert(), 0);
  const std::string bezeichnung(260, 'X');
  m.Text(8, bezeichnung);
  m.Text(7, std::string("Erg\xE4nzung\rzum Antragsteller"));
  kvi::WriteDouble(&m.mask, 0, 9, 500);
  CKVI_FORD_MB ford;
  ford.schaden1 = 40;
  ford.zinsRueckstand = 12.5;
  m.Ford(ford);
  ASSERT_EQ(m.Rufen(kAltmb), 0);
  EXPECT_EQ(m.Text(8), bezeichnung);
  EXPECT_EQ(m.Text(4), Feld150(kEins01 + kZwei01 + " zzgl aufgel.Zinsen     12,50 EUR"));
  const std::string kopf01 =
      L("ZU AKTE 1234/05" + std::string(10, ' ') + "FORDERUNGSKONTO  01") + L() + L();
  EXPECT_EQ(m.Anlage("01"),
            kopf01 + L({{25, "ANTRAGSTELLER (ERG\xC4NZUNG)"}}) +
                L("Erg\xE4nzung zum Antragsteller") + L() + L({{25, "ANSPRUCH (ERG\xC4NZUNG)"}}) +
                L("Fortsetzung  der Bezeichnung") +
                L({{0, "Restforderung nach bezahlter"}, {28, "      500,00"}, {40, "EUR"}}) +
                L({{0, "zzgl Erl.Geb\xFChren"}, {17, "       40,00"}, {30, "EUR"}}) + L() +
                L({{25, "ZINSEN (ERG\xC4NZUNG)"}}) + L());
}

// Bad input: a remaining claim or cheque amount out of range, an interest rate wider than its
// five characters: refused with a message before any field or file changes; another mode text
// does nothing; an account without records returns 1000 without a message.
TEST(KaViZvZinsSuchen, RefusalsChangeNothing) {
  struct Fall {
    const char* name;
    const char* args;
    const char* fixture;
    double rest;
    double scheck;
    int ergebnis;
    std::size_t boxen;
    CKVI_FORD_MB ford{};
  };
  // Amounts wider than their columns of the application: they would lose a leading digit.
  CKVI_FORD_MB gebuehr;
  gebuehr.schaden1 = 100'000'000;
  CKVI_FORD_MB rueckstand;
  rueckstand.kennung[0] = '1';
  rueckstand.zinsRueckstand = 12'345'678.90;
  const Fall faelle[] = {
      {"negative Restforderung", kAltmb, "", -1, 0, 1000, 1},
      {"Scheck zu hoch", kAltmb, "", 0, 1e12, 1000, 1},
      {"Restforderung breiter als 11 Stellen", kAltmb, "", 123'456'789, 0, 1000, 1},
      {"Scheckprovision breiter als 9 Stellen", kAltmb, "", 0, 300'000'000, 1000, 1},
      {"Gebühren breiter als 11 Stellen", kAltmb, "", 500, 0, 1000, 1, gebuehr},
      {"Zinsrückstand breiter als 10 Stellen", kAltmb, "", 500, 0, 1000, 1, rueckstand},
      {"Zinssatz zu breit", kPfueb,
       "table MAND3\nD_KTONR=7 D_BELDAT=07.03.2020 D_ZAEHLER=11 D_FORDSTAT=1 D_FORDKONR=01 "
       "D_FORDKESA=Z D_TEXT=N D_BSTFRA4=10 D_USTSATZ=12000 D_BUCDAT=- D_ZUORDNUNG=5\n",
       0, 0, 1000, 1},
      {"anderer Modus", "1,2,3,4,PFUEB2,10,11,12", "", 0, 0, 0, 0},
  };
  for (const Fall& f : faelle) {
    TextMaske m(f.fixture);
    m.Text(8, "Miete");
    kvi::WriteDouble(&m.mask, 0, 9, f.rest);
    m.Text(13, "SCHECK");
    kvi::WriteDouble(&m.mask, 0, 14, f.scheck);
    const int32_t ford = m.Ford(f.ford);
    EXPECT_EQ(m.Rufen(f.args), f.ergebnis) << f.name;
    EXPECT_EQ(m.Boxen().size(), f.boxen) << f.name;
    EXPECT_EQ(m.Text(4), "alt") << f.name;
    EXPECT_EQ(m.Text(8), "Miete") << f.name;
    EXPECT_EQ(m.Anlage("01"), "") << f.name;
    EXPECT_NE(kvi::CarriedAs<CKVI_FORD_MB>(ford), nullptr) << f.name;
  }
  TextMaske m;
  kvi::WriteLong(&m.mask, 0, 1, 8);
  EXPECT_EQ(m.Rufen(kPfueb), 1000);
  EXPECT_TRUE(m.Boxen().empty());
  EXPECT_EQ(m.Text(4), "alt");
}

// A refused call leaves the damages in the block (its fields stay as it set them): its repeat, once
// the attachment can be written, completes the designation with them again (they were gone, and
// the repeat took them out of the designation).
TEST(KaViZvZinsSuchen, ARefusedCallLeavesTheBlocksAmounts) {
  TextMaske m;
  m.Text(8, "Miete Januar");
  kvi::WriteDouble(&m.mask, 0, 9, 500);
  m.Text(7, "Erg\xE4nzung zum Antragsteller");  // the call writes its attachment
  CKVI_FORD_MB ford;
  ford.schaden1 = 40;
  const int32_t handle = m.Ford(ford);
  const std::filesystem::path ordner = m.office.Root() / "DATA/MAHNANL/MB01123405.ANA";
  std::filesystem::create_directories(ordner);
  EXPECT_EQ(m.Rufen(kAltmb), 1000);
  ASSERT_NE(kvi::CarriedAs<CKVI_FORD_MB>(handle), nullptr);
  EXPECT_EQ(kvi::CarriedAs<CKVI_FORD_MB>(handle)->schaden1, 40);
  std::filesystem::remove(ordner);
  ASSERT_EQ(m.Rufen(kAltmb), 0);
  EXPECT_EQ(m.Text(8), kvi::testing::Spalten({{0, "Miete Januar"},
                                              {250, "Restforderung nach bezahlter"},
                                              {278, "     500,00"},
                                              {290, "EUR"},
                                              {294, "zzgl Erl.Geb\xFChren"},
                                              {311, "      40,00"},
                                              {323, "EUR"}},
                                             350));
}

}  // namespace
