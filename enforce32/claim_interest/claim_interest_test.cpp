// KaViZvZinsBerechnung: the interest of one claim line, by the ZinsArt letter and the day count
// of the bound settings record, worked out by hand (principal 10000 throughout).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "enforce32/testing/rate_fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;
using kvi::testing::Day;

constexpr const char* kArgs = "1,2,3,4,5,1,ZINS,,6,7,8,9";
constexpr double kZinsVorher = 123.45;  // the interest field's figure before a call

// Claims account 7 counts by 30/360, account 8 by actual days; the mask's field 10 names the
// account and is bound to the record's first four bytes.
const std::string kZinsFixture = kvi::testing::RateFixture() +
                                 "table ZVEINST\n"
                                 "D_ZVE_KTONR=7 D_ZVE_DATUM=0 D_ZVE_ZINSTAGE=1\n"
                                 "D_ZVE_KTONR=8 D_ZVE_DATUM=0 D_ZVE_ZINSTAGE=2\n";
constexpr int k30_360 = 7;
constexpr int kTaggenau = 8;

struct Zeile {
  const char* start;
  const char* end;  // "" for none
  const char* art;
  double satz;
  int konto;
  const char* periode = "1";
  double mindestsatz = 0;
  double kapital = 10000;
};

struct ZinsMaske {
  kvi::testing::TestOffice office{kZinsFixture};
  CKVI_Window mask{office.Db()};
  ZinsMaske() {
    mask.AddField(1, FieldKind::Date);
    mask.AddField(2, FieldKind::Date);
    mask.AddField(3, FieldKind::Double);
    mask.AddField(4, FieldKind::Double);
    mask.AddField(5, FieldKind::Double);
    mask.AddField(6, FieldKind::Text, 2);
    mask.AddField(7, FieldKind::Text, 1);
    mask.AddField(8, FieldKind::Text, 2);
    mask.AddField(9, FieldKind::Double);
    mask.AddField(10, FieldKind::Long);
    mask.AddTransferDefinition({"ZINS", "ZVEINST", "ZVEINSTSA", {{10, "D_ZVE_KTONR"}}});
    mask.AddTransferDefinition({"LEER", "NIXDA", "NIXDASA", {}});
    kvi::WriteDouble(&mask, 0, 5, kZinsVorher);
    Journal::Instance().Clear();
  }
  ~ZinsMaske() { Journal::Instance().Clear(); }
  int Rechne(const Zeile& z, const char* args = kArgs) {
    kvi::WriteDate(&mask, 0, 1, *z.start ? Day(z.start) : KVI_NO_DATE);
    kvi::WriteDate(&mask, 0, 2, *z.end ? Day(z.end) : KVI_NO_DATE);
    kvi::WriteDouble(&mask, 0, 3, z.kapital);
    kvi::WriteDouble(&mask, 0, 4, z.satz);
    kvi::WriteText(&mask, 0, 6, z.periode);
    kvi::WriteText(&mask, 0, 8, z.art);
    kvi::WriteDouble(&mask, 0, 9, z.mindestsatz);
    kvi::WriteLong(&mask, 0, 10, z.konto);
    return KaViZvZinsBerechnung(&mask, 0, args);
  }
  double Zins() { return kvi::ReadDouble(&mask, 0, 5); }
};

TEST(KaViZvZinsBerechnung, EachLetterByEachDayCount) {
  struct Case {
    Zeile zeile;
    double expected;
  };
  const std::vector<Case> cases = {
      // N: fixed 5 %, unrounded. 15.11.2012-15.08.2013: 270 days by 30/360: 375,00; by actual
      // days 46 of 366 and 227 of 365: 500 × (46/366 + 227/365).
      {{"15.11.2012", "15.08.2013", "N", 5, k30_360}, 375.00},
      {{"15.11.2012", "15.08.2013", "N", 5, kTaggenau}, 500 * (46.0 / 366 + 227.0 / 365)},
      // Z: 5 over the base rate, split on 01.01. and 01.07.2013 (see the engine's tests). Actual
      //   days, each part to cents once: 46 of 366 at 5,12 % 64,35; 181 of 365 at 4,87 % 241,50;
      //   46 of 365 at 4,62 % 58,2247 gives 58,22 (not 58,225 first, then 58,23).
      {{"15.11.2012", "15.08.2013", "Z", 5, k30_360}, 365.25},
      {{"15.11.2012", "15.08.2013", "Z", 5, kTaggenau}, 364.07},
      // M: 0 over the base rate (0,12, -0,13, -0,38), at least 5 %: every part at 5 %.
      //   30/360: 45, 180, 45 days: 62,50 + 250,00 + 62,50. Actual: 46 of 366, 181 and 46 of
      //   365: 62,84 + 247,95 + 63,01.
      {{"15.11.2012", "15.08.2013", "M", 0, k30_360, "1", 5}, 375.00},
      {{"15.11.2012", "15.08.2013", "M", 0, kTaggenau, "1", 5}, 373.80},
      // D: 5 over the DÜG rate (2,68, 3,42, 4,26 in 2000). Actual days: 46 of 366 at 7,68 %
      //   96,5246 gives 96,52 (not 96,525 first, then 96,53), 282,97, 113,85.
      {{"15.03.2000", "15.10.2000", "D", 5, k30_360}, 492.42},
      {{"15.03.2000", "15.10.2000", "D", 5, kTaggenau}, 493.34},
      // G: the same with at least 8 %: the first part (7,68) at 8: 45 days 100,00 by 30/360,
      //   46 of 366 days 100,55 by actual days.
      {{"15.03.2000", "15.10.2000", "G", 5, k30_360, "1", 8}, 496.42},
      {{"15.03.2000", "15.10.2000", "G", 5, kTaggenau, "1", 8}, 497.37},
      // Rate periods: '2' per month (1 % a month: 10000 × 0,01 × 12 × 30 / 360 = 100,00), any
      // other per day (0,1 % a day: 10000 × 0,001 × 30 = 300,00).
      {{"15.02.2024", "15.03.2024", "N", 1, k30_360, "2"}, 100.00},
      {{"15.02.2024", "15.03.2024", "N", 0.1, k30_360, "3"}, 300.00},
      {{"15.02.2024", "15.03.2024", "N", 0.1, k30_360, "x"}, 300.00},
      // N by 30/360 from 31.01. to 01.02.: 1 day; 1000 at 12 %: 0,333..., not rounded.
      {{"31.01.2024", "01.02.2024", "N", 12, k30_360, "1", 0, 1000}, 1000 * 0.12 / 360},
  };
  for (const Case& c : cases) {
    ZinsMaske m;
    EXPECT_EQ(m.Rechne(c.zeile), 0) << c.zeile.art << " " << c.zeile.konto;
    EXPECT_NEAR(m.Zins(), c.expected, 1e-9) << c.zeile.art << " " << c.zeile.konto;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.zeile.art;
  }
}

// § 187 II BGB: a small letter counts the start day; the start-date field keeps its value.
TEST(KaViZvZinsBerechnung, SmallLettersCountTheStartDay) {
  struct Case {
    Zeile zeile;
    double expected;
  };
  const std::vector<Case> cases = {
      // Base rate 1,27 % from 01.07.2025 (Bundesbank), 6,27 % with the margin.
      // 30/360 (the 31st as the 30th), start 01.08.2025 counted: 89 + 1 = 90 days: 10000 ×
      //   0,0627 × 90 / 360 = 156,75 (Z from 01.08. exclusively: 89 days, 155,0083 -> 155,01).
      {{"01.08.2025", "31.10.2025", "z", 5, k30_360}, 156.75},
      {{"01.08.2025", "31.10.2025", "Z", 5, k30_360}, 155.01},
      // Actual days from 31.07.: 92 days of 365: 158,0384 -> 158,04.
      {{"01.08.2025", "31.10.2025", "z", 5, kTaggenau}, 158.04},
      // 30/360, start 01.07.2025 counted: the start is the change date and bears the new rate;
      //   119 + 1 = 120 days at 6,27 %: 209,00.
      {{"01.07.2025", "31.10.2025", "z", 5, k30_360}, 209.00},
      // 30/360, start 01.03.2023 (a common year) counted: 90 + 1 = 91 days at 6,62 %:
      //   167,3389 -> 167,34 (not 94 days from 27.02.; Z from 01.03.: 90 days, 165,50).
      {{"01.03.2023", "01.06.2023", "z", 5, k30_360}, 167.34},
      // n from 15.05. counts from 14.05.: one day more than N. 30/360: 31 days at 5 %.
      {{"15.05.2024", "15.06.2024", "n", 5, k30_360}, 500 * 31.0 / 360},
      {{"15.05.2024", "15.06.2024", "N", 5, k30_360}, 500 * 30.0 / 360},
      {{"15.05.2024", "15.06.2024", "n", 5, kTaggenau}, 500 * 32.0 / 366},
      // A start on the series' first entry (01.01.2002, 2,57 %) has its rate, also by actual
      // days, which count from the day before: 74 days of 2002 at 7,57 %: 153,4740 -> 153,47
      // (not "DiskontSatz nicht vorhanden" for 31.12.2001); 30/360: 74 + 1 days, 157,7083.
      {{"01.01.2002", "15.03.2002", "z", 5, kTaggenau}, 153.47},
      {{"01.01.2002", "15.03.2002", "z", 5, k30_360}, 157.71},
  };
  for (const Case& c : cases) {
    ZinsMaske m;
    EXPECT_EQ(m.Rechne(c.zeile), 0) << c.zeile.start << c.zeile.art;
    EXPECT_NEAR(m.Zins(), c.expected, 1e-9) << c.zeile.start << c.zeile.art;
    EXPECT_EQ(kvi::ReadDate(&m.mask, 0, 1), Day(c.zeile.start));
  }
}

// § 187 II BGB: with the start day counted, the small letter counts exactly one day more than
// the capital letter, from every start (10.000,00 at 6 %: one day is 600 / 360 by 30/360, 600 /
// 365 or 366 by actual days). By 30/360 a start on 1 March was moved to 27.02. (28.02. in a leap
// year): 33 days = 55,00 (53,33) where 30 days = 50,00 are right.
TEST(KaViZvZinsBerechnung, TheStartDayCountsOneDayInEveryMonth) {
  struct Case {
    const char* start;
    const char* end;
    int konto;
    int tageGross;  // N: the start day not counted
    int tageKlein;  // n: the start day counted
    double jahr;    // 360, or the year's days
  };
  const std::vector<Case> cases = {
      {"01.03.2023", "30.03.2023", k30_360, 29, 30, 360},  // n: 50,00 (not 55,00)
      {"01.03.2024", "30.03.2024", k30_360, 29, 30, 360},  // n: 50,00 (not 53,33)
      {"01.01.2024", "30.01.2024", k30_360, 29, 30, 360},
      {"31.05.2024", "30.06.2024", k30_360, 30, 31, 360},  // the 31st as the 30th
      {"31.05.2024", "01.06.2024", k30_360, 1, 2, 360},
      {"01.07.2024", "30.07.2024", k30_360, 29, 30, 360},
      {"29.02.2024", "28.03.2024", k30_360, 29, 30, 360},  // 29.02. is day 59, 28.03. day 88
      {"01.03.2023", "30.03.2023", kTaggenau, 29, 30, 365},
      {"01.03.2024", "30.03.2024", kTaggenau, 29, 30, 366},
      {"01.01.2024", "30.01.2024", kTaggenau, 29, 30, 366},  // from 31.12.2023: no day of 2023
      {"31.05.2024", "30.06.2024", kTaggenau, 30, 31, 366},
      {"01.07.2024", "30.07.2024", kTaggenau, 29, 30, 366},
      {"29.02.2024", "28.03.2024", kTaggenau, 28, 29, 366},
  };
  for (const Case& c : cases) {
    for (const char* art : {"N", "n"}) {
      ZinsMaske m;
      const int tage = *art == 'N' ? c.tageGross : c.tageKlein;
      EXPECT_EQ(m.Rechne({c.start, c.end, art, 6, c.konto}), 0) << c.start << art;
      EXPECT_NEAR(m.Zins(), 600 * tage / c.jahr, 1e-9) << c.start << " " << c.end << art;
    }
  }
  // The same through the base-rate engine: 31.05.2024 to 01.06.2024 by 30/360 at 3,62 + 5 =
  // 8,62 %: z 2 days = 4,7889 -> 4,79; Z 1 day = 2,3944 -> 2,39.
  for (const auto& [art, zins] : {std::pair{"z", 4.79}, std::pair{"Z", 2.39}}) {
    ZinsMaske m;
    EXPECT_EQ(m.Rechne({"31.05.2024", "01.06.2024", art, 5, k30_360}), 0) << art;
    EXPECT_NEAR(m.Zins(), zins, 1e-9) << art;
  }
}

// An empty end date takes today (the clock): the end field shows it and the mark field "1".
TEST(KaViZvZinsBerechnung, AnEmptyEndTakesToday) {
  using namespace std::chrono;
  kvi::SetClock(kvi::LocalTime{local_days{year{2024} / 3 / 15}});
  ZinsMaske m;
  EXPECT_EQ(m.Rechne({"15.02.2024", "", "N", 5, k30_360}), 0);
  EXPECT_EQ(kvi::ReadDate(&m.mask, 0, 2), Day("15.03.2024"));
  EXPECT_EQ(kvi::ReadText(&m.mask, 0, 7, 10), "1");
  EXPECT_NEAR(m.Zins(), 500 * 30.0 / 360, 1e-9);
  kvi::ResetClock();
}

// An interest of 0 that no failure explains is written (the principal set to 0, an end before
// the start), also the 0 after a failure that the engine showed.
TEST(KaViZvZinsBerechnung, ZeroIsWrittenAlsoAfterAFailure) {
  struct Case {
    Zeile zeile;
    double expected;
    std::vector<std::string> journal;
  };
  const std::vector<Case> cases = {
      {{"15.02.2024", "15.03.2024", "N", 5, k30_360, "1", 0, 0}, 0, {}},
      {{"15.02.2024", "15.03.2024", "Z", 5, kTaggenau, "1", 0, 0}, 0, {}},
      {{"15.03.2024", "15.02.2024", "N", 5, k30_360}, 0, {}},
      {{"15.03.2024", "15.02.2024", "M", 5, k30_360, "1", 9}, 0, {}},
      {{"15.03.2001", "15.02.2002", "Z", 5, k30_360},
       0,
       {"Box [ZINSBERECHNUNG] DiskontSatz nicht vorhanden -> OK"}},
  };
  for (const Case& c : cases) {
    ZinsMaske m;
    EXPECT_EQ(m.Rechne(c.zeile), 0) << c.zeile.start << c.zeile.art;
    EXPECT_EQ(m.Zins(), c.expected) << c.zeile.start << c.zeile.art;
    EXPECT_EQ(Journal::Instance().Lines(), c.journal) << c.zeile.start << c.zeile.art;
  }
}

// A line that bears no interest (no start, no interest type) empties the interest and the mark
// of today's end that the line before left; a line computed again the same day keeps the mark of
// its open end, one whose end the clerk typed loses it.
TEST(KaViZvZinsBerechnung, NothingOfTheLineBeforeStands) {
  using namespace std::chrono;
  kvi::SetClock(kvi::LocalTime{local_days{year{2024} / 3 / 15}});
  const Zeile offen{"15.02.2024", "", "N", 5, k30_360};
  struct Case {
    const char* what;
    Zeile zeile;
    double zins;
    const char* mark;
  };
  const std::vector<Case> cases = {
      {"no start", {"", "", "N", 5, k30_360}, 0, ""},
      {"no interest type", {"15.02.2024", "", "", 5, k30_360}, 0, ""},
      {"the end typed", {"15.02.2024", "14.03.2024", "N", 5, k30_360}, 500 * 29.0 / 360, ""},
  };
  for (const Case& c : cases) {
    ZinsMaske m;
    ASSERT_EQ(m.Rechne(offen), 0) << c.what;
    ASSERT_EQ(kvi::ReadText(&m.mask, 0, 7, 10), "1") << c.what;
    EXPECT_EQ(m.Rechne(c.zeile), 0) << c.what;
    EXPECT_NEAR(m.Zins(), c.zins, 1e-9) << c.what;
    EXPECT_EQ(kvi::ReadText(&m.mask, 0, 7, 10), c.mark) << c.what;
  }
  ZinsMaske m;
  ASSERT_EQ(m.Rechne(offen), 0);
  EXPECT_EQ(KaViZvZinsBerechnung(&m.mask, 0, kArgs), 0);
  EXPECT_EQ(kvi::ReadText(&m.mask, 0, 7, 10), "1");
  EXPECT_NEAR(m.Zins(), 500 * 30.0 / 360, 1e-9);
  kvi::ResetClock();
}

// The rows of the failure table, and the input that changes nothing.
TEST(KaViZvZinsBerechnung, FailuresAndInputThatChangesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Zeile zeile;
    const char* args;
    int result;
    std::vector<std::string> journal;
  };
  const std::vector<Case> cases = {
      {"same day",
       {"15.02.2024", "15.02.2024", "N", 5, k30_360},
       kArgs,
       1000,
       {"Box [ZINSBERECHNUNG] 0 Zinstagen -> OK"}},
      {"no transfer definition",
       {"15.02.2024", "15.03.2024", "N", 5, k30_360},
       "1,2,3,4,5,1,NIX,,6,7,8,9",
       1000,
       {"Meldung 14236: Die Übertragungsdefinition ist nicht vorhanden."}},
      {"no record length",
       {"15.02.2024", "15.03.2024", "N", 5, k30_360},
       "1,2,3,4,5,1,LEER,,6,7,8,9",
       1000,
       {"Meldung 14249: Die Tabelle fehlt in der Satzbeschreibung oder kann nicht bearbeitet "
        "werden."}},
      {"key number without index",
       {"15.02.2024", "15.03.2024", "N", 5, k30_360},
       "1,2,3,4,5,9,ZINS,,6,7,8,9",
       -1,
       {"Meldung 12033: Der Index fehlt in der Satzbeschreibung."}},
      // A bound record that is not there is named as such, not as a buffer not made.
      {"record not found",
       {"15.02.2024", "15.03.2024", "N", 5, 99},
       kArgs,
       1000,
       {"Meldung 14237: Datensatz nicht gefunden: ZVEINST"}},
      {"unknown letter",
       {"15.02.2024", "15.03.2024", "X", 5, k30_360},
       kArgs,
       1000,
       {"Box [ZINSBERECHNUNG] Die Zinsart \"X\" ist unbekannt (erlaubt: N, Z, M, D, G, auch "
        "klein). Es wurde nichts geändert. -> OK"}},
      {"principal no number",
       {"15.02.2024", "15.03.2024", "N", 5, k30_360, "1", 0, nan},
       kArgs,
       1000,
       {"Box [Fehler] Die Hauptforderung ist keine endliche Zahl. Es wurde nichts geändert. -> "
        "OK"}},
      {"principal too large",
       {"15.02.2024", "15.03.2024", "N", 5, k30_360, "1", 0, 1e12},
       kArgs,
       1000,
       {"Box [Fehler] Die Hauptforderung 1.000.000.000.000,00 liegt nicht zwischen 0,00 und "
        "999.999.999,99. Es wurde nichts geändert. -> OK"}},
      {"principal below 0",
       {"15.02.2024", "15.03.2024", "N", 5, k30_360, "1", 0, -5},
       kArgs,
       1000,
       {"Box [Fehler] Die Hauptforderung -5,00 liegt nicht zwischen 0,00 und 999.999.999,99. Es "
        "wurde nichts geändert. -> OK"}},
      {"rate below 0",
       {"15.02.2024", "15.03.2024", "N", -10, k30_360},
       kArgs,
       1000,
       {"Box [Fehler] Der Zinssatz -10,00 liegt nicht zwischen 0,00 und 100,00. Es wurde nichts "
        "geändert. -> OK"}},
      {"rate of 1000 %",
       {"15.02.2024", "15.03.2024", "Z", 1000, k30_360},
       kArgs,
       1000,
       {"Box [Fehler] Der Zinssatz 1.000,00 liegt nicht zwischen 0,00 und 100,00. Es wurde nichts "
        "geändert. -> OK"}},
      {"minimum rate above 100 %",
       {"15.02.2024", "15.03.2024", "M", 5, k30_360, "1", 101},
       kArgs,
       1000,
       {"Box [Fehler] Der Mindestzinssatz 101,00 liegt nicht zwischen 0,00 und 100,00. Es wurde "
        "nichts geändert. -> OK"}},
      {"rate no number",
       {"15.02.2024", "15.03.2024", "Z", nan, k30_360},
       kArgs,
       1000,
       {"Box [Fehler] Der Zinssatz ist keine endliche Zahl. Es wurde nichts geändert. -> OK"}},
      {"minimum no number",
       {"15.02.2024", "15.03.2024", "G", 5, k30_360, "1", nan},
       kArgs,
       1000,
       {"Box [Fehler] Der Mindestzinssatz ist keine endliche Zahl. Es wurde nichts geändert. -> "
        "OK"}},
  };
  for (const Case& c : cases) {
    ZinsMaske m;
    EXPECT_EQ(m.Rechne(c.zeile, c.args), c.result) << c.what;
    EXPECT_EQ(m.Zins(), kZinsVorher) << c.what;
    EXPECT_EQ(kvi::ReadText(&m.mask, 0, 7, 10), "") << c.what;
    EXPECT_EQ(Journal::Instance().Lines(), c.journal) << c.what;
  }
}

}  // namespace
