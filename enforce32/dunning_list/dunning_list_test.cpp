// KaViZvSonderMBListe: the list files compared byte for byte with lines written by hand from the
// list's columns, on the settable clock; the name of mode 4; the refusals before the list is
// touched.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/clock.h"
#include "winapi/files.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// A line of the list on disk: texts at their columns, 90 characters, CR LF.
std::string MahnZeile(std::vector<std::pair<int, std::string>> teile) {
  std::string zeile(90, ' ');
  for (const auto& [spalte, text] : teile) zeile.replace(spalte, text.size(), text);
  return zeile + "\r\n";
}

const std::string kTitel1 = MahnZeile({{0, "L I S T E   D E R   M A H N B E S C H E I D E"}}) +
                            MahnZeile({{0, "VOM"}, {6, "05.03.2024"}}) +
                            MahnZeile({{0, "GERICHTS-AZ"},
                                       {20, "GEGNER-NAME"},
                                       {43, "SCHULDNER"},
                                       {55, "KANZLEI-AZ"},
                                       {67, "GERICHTSKOSTEN"}});
const std::string kTitel2 =
    MahnZeile({{0, "L I S T E   D E R  V O L L S T R E C K U N G S B E S C H E I D E"}});

// Fields: 1 list name, 2 court file number (mode 3: office file number), 3 opponent, 4 office
// file number, 5 court costs, 6 the eight characters of mode 4.
struct MahnlistenMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  MahnlistenMaske() {
    mask.AddField(1, FieldKind::Text, 128);
    for (int field = 2; field <= 6; ++field) mask.AddField(field, FieldKind::Text, 30);
    kvi::SetClock(kvi::LocalTime{std::chrono::local_days{std::chrono::year{2024} / 3 / 5}});
    office.Put("LISTEN/.keep", "");
    kvi::WriteText(&mask, 0, 1, "\\LISTEN\\050324MB");
    Journal::Instance().Clear();
  }
  ~MahnlistenMaske() { kvi::ResetClock(); }
  int Fall(int modus, const std::string& gericht, const std::string& gegner,
           const std::string& akte, const std::string& kosten) {
    kvi::WriteText(&mask, 0, 2, gericht);
    kvi::WriteText(&mask, 0, 3, gegner);
    kvi::WriteText(&mask, 0, 4, akte);
    kvi::WriteText(&mask, 0, 5, kosten);
    return KaViZvSonderMBListe(&mask, 0, (std::to_string(modus) + ",1,2,3,4,5").c_str());
  }
  std::string Liste(const char* endung = ".asc") {
    return office.Read(std::string("LISTEN/050324MB") + endung);
  }
};

const std::string kFall1 = MahnZeile({{0, "12-3456789-0-1"},
                                      {20, "Meier Bau GmbH"},
                                      {47, "1"},
                                      {55, "1234/05"},
                                      {68, "       32,00"}});

TEST(KaViZvSonderMBListe, TheTitleBlockOnceThenOneLineACase) {
  MahnlistenMaske m;
  ASSERT_EQ(m.Fall(1, "12-3456789-0-1", "Meier Bau GmbH", "1234/05", "       32,00"), 0);
  EXPECT_EQ(m.Liste(), kTitel1 + kFall1);
  // Fields cut to their columns; NUL ends a text, CR and LF become blanks.
  ASSERT_EQ(m.Fall(1, "24-0000001-0-9-Nachtrag", "Schulze\r\nKrause und Partner", "1301/05-ABCDE",
                   "1.234,50"),
            0);
  EXPECT_EQ(m.Liste(), kTitel1 + kFall1 +
                           MahnZeile({{0, "24-0000001-0-9-Nacht"},
                                      {20, "Schulze  Krause und "},
                                      {47, "1"},
                                      {55, "1301/05-ABCD"},
                                      {68, "1.234,50"}}));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// A list that begins with another mode's title gets this mode's title in front of the case; the
// problem cases go to ".err" with their own title; a mode outside 1 to 4 writes no title.
TEST(KaViZvSonderMBListe, TitlesByMode) {
  {
    MahnlistenMaske m;
    m.office.Put("LISTEN/050324MB.asc", kTitel2);
    ASSERT_EQ(m.Fall(1, "12-3456789-0-1", "Meier Bau GmbH", "1234/05", "       32,00"), 0);
    EXPECT_EQ(m.Liste(), kTitel2 + kTitel1 + kFall1);
  }
  {
    MahnlistenMaske m;
    ASSERT_EQ(m.Fall(3, "1234/05", "", "", ""), 0);
    ASSERT_EQ(m.Fall(3, "1301/05", "", "", ""), 0);
    EXPECT_EQ(m.Liste(".err"), MahnZeile({{0, "P R O B L E M F \xC4 L L E"}}) +
                                   MahnZeile({{0, "VOM"}, {6, "05.03.2024"}}) +
                                   MahnZeile({{0, "AZ"}}) + MahnZeile({{0, "1234/05"}}) +
                                   MahnZeile({{0, "1301/05"}}));
  }
  {
    MahnlistenMaske m;
    ASSERT_EQ(m.Fall(7, "12-3456789-0-1", "Meier Bau GmbH", "1234/05", "       32,00"), 0);
    ASSERT_EQ(m.Fall(2, "12-3456789-0-2", "Meier Bau GmbH", "1234/05", "       32,00"), 0);
    EXPECT_EQ(m.Liste().substr(0, 184), kFall1 + kTitel2);
  }
}

// A case line stands once under its mode's title: a call that would add the identical line (all
// its columns) under a title of the same mode leaves the list byte for byte as it was and says
// so; anything else is a new line: the second debtor of a case without court file number (before
// the court numbers it), the same case with other court costs, the notice (mode 2) of a case
// whose application (mode 1) is listed, another case of the same office file.
TEST(KaViZvSonderMBListe, ARepeatIsTheIdenticalLineUnderItsModesTitle) {
  struct Aufruf {
    int modus;
    const char* gericht;  // mode 3: the office file number
    const char* gegner;
    const char* akte;
    const char* kosten;
  };
  struct Case {
    const char* name;
    Aufruf erster;
    Aufruf zweiter;
    bool wiederholung;
  };
  const Aufruf karl{1, "", "Schulze, Karl", "1301/05", "       44,50"};
  const Aufruf mb{1, "12-3456789-0-1", "Meier Bau GmbH", "1234/05", "       32,00"};
  const std::vector<Case> cases = {
      {"derselbe Mahnbescheid", mb, mb, true},
      {"ein zweiter Schuldner ohne Gerichtsaktenzeichen",
       karl,
       {1, "", "Schulze, Erna", "1301/05", "       12,00"},
       false},
      {"andere Gerichtskosten",
       mb,
       {1, "12-3456789-0-1", "Meier Bau GmbH", "1234/05", "       64,00"},
       false},
      {"ein anderer Fall der Akte",
       mb,
       {1, "12-3456789-0-2", "Meier Bau GmbH", "1234/05", "       32,00"},
       false},
      {"der Vollstreckungsbescheid eines gelisteten Falls",
       mb,
       {2, "12-3456789-0-1", "Meier Bau GmbH", "1234/05", "       32,00"},
       false},
      {"derselbe Vollstreckungsbescheid",
       {2, "12-3456789-0-1", "Meier Bau GmbH", "1234/05", "       32,00"},
       {2, "12-3456789-0-1", "Meier Bau GmbH", "1234/05", "       32,00"},
       true},
      {"ein Modus ohne Titel",
       {7, "12-3456789-0-1", "Meier Bau GmbH", "1234/05", "       32,00"},
       {7, "12-3456789-0-1", "Meier Bau GmbH", "1234/05", "       32,00"},
       true},
      {"derselbe Problemfall", {3, "1234/05", "", "", ""}, {3, "1234/05", "", "", ""}, true},
      {"ein anderer Problemfall", {3, "1234/05", "", "", ""}, {3, "1234/06", "", "", ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MahnlistenMaske m;
    const char* endung = c.erster.modus == 3 ? ".err" : ".asc";
    auto rufe = [&](const Aufruf& a) {
      return m.Fall(a.modus, a.gericht, a.gegner, a.akte, a.kosten);
    };
    ASSERT_EQ(rufe(c.erster), 0);
    const std::string einmal = m.Liste(endung);
    Journal::Instance().Clear();
    EXPECT_EQ(rufe(c.zweiter), 0);
    if (c.wiederholung) {
      EXPECT_EQ(m.Liste(endung), einmal);
      ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
      EXPECT_NE(Journal::Instance().Entries()[0].text.find(" steht bereits in der Liste"),
                std::string::npos)
          << Journal::Instance().Entries()[0].text;
      EXPECT_EQ(Journal::Instance().Entries()[0].caption, "Meldung");
      // The third call alike.
      EXPECT_EQ(rufe(c.zweiter), 0);
      EXPECT_EQ(m.Liste(endung), einmal);
    } else {
      EXPECT_GT(m.Liste(endung).size(), einmal.size());
      EXPECT_TRUE(Journal::Instance().Entries().empty());
      // Its repeat is found in turn.
      const std::string zweimal = m.Liste(endung);
      EXPECT_EQ(rufe(c.zweiter), 0);
      EXPECT_EQ(m.Liste(endung), zweimal);
    }
  }
}

TEST(KaViZvSonderMBListe, TheNameOfAList) {
  for (const char* art : {"1", "2"}) {
    MahnlistenMaske m;
    kvi::WriteText(&m.mask, 0, 1, "\\LISTEN\\LAUF");
    ASSERT_EQ(KaViZvSonderMBListe(&m.mask, 0, (std::string("4,1,6,") + art).c_str()), 0);
    const std::string teil = std::string("050324") + (art[0] == '1' ? "MB" : "VB");
    EXPECT_EQ(kvi::ReadText(&m.mask, 0, 1, 129), "\\LISTEN\\LAUF" + teil);
    EXPECT_EQ(kvi::ReadText(&m.mask, 0, 6, 10), teil);
    // Called again the same day: the name keeps today's part once.
    ASSERT_EQ(KaViZvSonderMBListe(&m.mask, 0, (std::string("4,1,6,") + art).c_str()), 0);
    EXPECT_EQ(kvi::ReadText(&m.mask, 0, 1, 129), "\\LISTEN\\LAUF" + teil);
    EXPECT_EQ(kvi::ReadText(&m.mask, 0, 6, 10), teil);
  }
  // A base of 121 characters and the eight would not fit the 128 of the field.
  MahnlistenMaske m;
  const std::string basis = "\\LISTEN\\" + std::string(113, 'A');
  kvi::WriteText(&m.mask, 0, 1, basis);
  EXPECT_EQ(KaViZvSonderMBListe(&m.mask, 0, "4,1,6,1"), 1000);
  EXPECT_EQ(kvi::ReadText(&m.mask, 0, 1, 129), basis);
  EXPECT_EQ(kvi::ReadText(&m.mask, 0, 6, 10), "");
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
}

// Court costs that are no amount of at most 12 characters are refused before the list is made;
// a list that can not be opened is reported.
// The files of the process can grow to `grenze` bytes while the object lives, as on a disk that
// is full there: a write beyond is cut short (the bytes up to the limit are written) and fails.
class VolleDisk {
 public:
  explicit VolleDisk(std::size_t grenze) {
    vorher_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &alt_);
    rlimit neu = alt_;
    neu.rlim_cur = grenze;
    setrlimit(RLIMIT_FSIZE, &neu);
  }
  ~VolleDisk() {
    setrlimit(RLIMIT_FSIZE, &alt_);
    std::signal(SIGXFSZ, vorher_);
  }

 private:
  rlimit alt_{};
  void (*vorher_)(int) = nullptr;
};

// A disk that fills up in the middle of a case: the part written is cut back, the call fails
// with its message, and the next call writes the case once, on a line of its own.
TEST(KaViZvSonderMBListe, AFailedWriteLeavesNoHalfLine) {
  MahnlistenMaske m;
  ASSERT_EQ(m.Fall(1, "12-3456789-0-1", "Meier Bau GmbH", "1234/05", "       32,00"), 0);
  const std::string vorher = m.Liste();
  {
    VolleDisk voll(vorher.size() + 40);
    EXPECT_EQ(m.Fall(1, "12-3456789-0-2", "Krause KG", "1235/05", "       48,00"), 1000);
  }
  EXPECT_EQ(m.Liste(), vorher);
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(Journal::Instance().Entries()[0].text, "Die Liste konnte nicht geschrieben werden.");
  ASSERT_EQ(m.Fall(1, "12-3456789-0-2", "Krause KG", "1235/05", "       48,00"), 0);
  EXPECT_EQ(m.Liste(), vorher + MahnZeile({{0, "12-3456789-0-2"},
                                           {20, "Krause KG"},
                                           {47, "1"},
                                           {55, "1235/05"},
                                           {68, "       48,00"}}));
}

TEST(KaViZvSonderMBListe, Refusals) {
  for (const char* kosten : {"12,3x", "-5,00", "1.234.567,890", "\r\n5"}) {
    MahnlistenMaske m;
    EXPECT_EQ(m.Fall(1, "12-3456789-0-1", "Meier", "1234/05", kosten), 1000) << kosten;
    EXPECT_EQ(m.Liste(), "");
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
    EXPECT_EQ(Journal::Instance().Entries()[0].caption, "Fehler");
  }
  MahnlistenMaske m;
  kvi::WriteText(&m.mask, 0, 1, "\\FEHLT\\050324MB");
  EXPECT_EQ(m.Fall(1, "12-3456789-0-1", "Meier", "1234/05", "32,00"), 1000);
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(Journal::Instance().Entries()[0].text, "Datei kann nicht geöfnet werden");
  EXPECT_EQ(Journal::Instance().Entries()[0].caption, "Error");
  kvi::WriteText(&m.mask, 0, 1, "\\LISTEN\\..\\..\\050324MB");
  EXPECT_EQ(m.Fall(1, "12-3456789-0-1", "Meier", "1234/05", "32,00"), 1000);
}

}  // namespace
