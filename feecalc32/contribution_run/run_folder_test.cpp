// KaViKorTorbel_Pfad and KaViKorMessage_Torbel: the folder and selection file of a run, and the
// question before a run is started again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::BookkeepingOffice;
using kvi::testing::Tag;

namespace {

namespace fs = std::filesystem;

// The run mask: folder 1, run date 2, name 3, result 4, answer 5.
struct OrdnerMaske {
  BookkeepingOffice office;
  CKVI_Window mask{office.Db()};
  OrdnerMaske() {
    mask.AddField(1, FieldKind::Text, 45);
    mask.AddField(2, FieldKind::Date);
    mask.AddField(3, FieldKind::Text, 8);
    mask.AddField(4, FieldKind::Text, 60);
    mask.AddField(5, FieldKind::Long);
    WriteText(&mask, 0, 1, "C:\\Lauf");
    WriteText(&mask, 0, 4, "vorher");
    fs::create_directories(office.Root() / "office" / "Lauf");
    Journal::Instance().Clear();
  }
  ~OrdnerMaske() { Journal::Instance().Clear(); }
  std::string Ergebnis() { return ReadText(&mask, 0, 4, 61); }
};

// Mode 0 makes the folder of the run's month and year below the base folder; a second call
// finds it there and gives the same path.
TEST(KaViKorTorbel_Pfad, FolderOfTheRunsMonth) {
  OrdnerMaske m;
  WriteDate(&m.mask, 0, 2, Tag("03.11.2012"));
  for (int mal = 0; mal < 2; ++mal) {
    EXPECT_EQ(0, KaViKorTorbel_Pfad(&m.mask, 0, "0,1,2,4"));
    EXPECT_EQ(m.Ergebnis(), "C:\\Lauf\\112012");
    EXPECT_TRUE(fs::is_directory(m.office.Root() / "office" / "Lauf" / "112012"));
  }
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// Mode 1 names the selection file; other modes do nothing.
TEST(KaViKorTorbel_Pfad, SelectionFile) {
  OrdnerMaske m;
  WriteText(&m.mask, 0, 3, "MITGL");
  EXPECT_EQ(0, KaViKorTorbel_Pfad(&m.mask, 0, "1,1,3,4"));
  EXPECT_EQ(m.Ergebnis(), "C:\\Lauf\\MITGL.SEL");
  WriteText(&m.mask, 0, 4, "vorher");
  EXPECT_EQ(0, KaViKorTorbel_Pfad(&m.mask, 0, "2,1,3,4"));
  EXPECT_EQ(m.Ergebnis(), "vorher");
}

// Names from the mask that would lead out of the data area or hold a folder are refused, and so
// is a run without date or a base folder that does not exist; the field stays as it was.
TEST(KaViKorTorbel_Pfad, Refusals) {
  struct Case {
    const char* args;
    const char* ordner;
    const char* name;
    const char* datum;
    const char* meldung;
  };
  const std::vector<Case> cases = {
      {"0,1,2,4", "C:\\Lauf\\..\\..", "", "03.11.2012",
       "Der Ordner \"C:\\Lauf\\..\\..\\112012\" liegt außerhalb des Datenbereichs. Es wurde kein "
       "Ordner angelegt."},
      {"0,1,2,4", "C:\\Fehlt", "", "03.11.2012",
       "Der Ordner \"C:\\Fehlt\\112012\" kann nicht angelegt werden."},
      {"0,1,2,4", "C:\\Lauf", "", "", "Der Lauf hat kein Datum. Es wurde kein Ordner angelegt."},
      {"1,1,3,4", "C:\\Lauf", "..\\X", "",
       "Der Name \"..\\X\" der Auswahldatei darf weder Ordner noch Laufwerk enthalten."},
      {"1,1,3,4", "C:\\Lauf", "A:B", "",
       "Der Name \"A:B\" der Auswahldatei darf weder Ordner noch Laufwerk enthalten."},
      {"1,1,3,4", "C:\\..", "MITGL", "",
       "Der Ordner \"C:\\..\" liegt außerhalb des Datenbereichs."},
  };
  for (const Case& c : cases) {
    OrdnerMaske m;
    WriteText(&m.mask, 0, 1, c.ordner);
    WriteText(&m.mask, 0, 3, c.name);
    if (*c.datum) WriteDate(&m.mask, 0, 2, Tag(c.datum));
    EXPECT_EQ(1000, KaViKorTorbel_Pfad(&m.mask, 0, c.args)) << c.meldung;
    EXPECT_EQ(m.Ergebnis(), "vorher") << c.meldung;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Systemmeldung] ") + c.meldung + " -> OK"});
  }
}

// The question names the date of the earlier start; the button pressed goes into the field.
TEST(KaViKorMessage_Torbel, AsksBeforeARunIsStartedAgain) {
  for (int antwort : {IDNO, IDYES}) {
    OrdnerMaske m;
    WriteDate(&m.mask, 0, 2, Tag("02.01.2013"));
    Journal::Instance().Answer(antwort);
    EXPECT_EQ(0, KaViKorMessage_Torbel(&m.mask, 0, "2,5"));
    EXPECT_EQ(ReadLong(&m.mask, 0, 5), antwort);
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
    const JournalEntry& box = Journal::Instance().Entries().front();
    EXPECT_EQ(box.caption, "Systemmeldung");
    EXPECT_EQ(box.text,
              "Dieser Lauf wurde bereits am 02.01.2013 gestartet.\n"
              "Möchten Sie diesen Lauf trotzdem starten?");
    EXPECT_EQ(box.style & (MB_YESNO | MB_ICONQUESTION), MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(box.window, Owner(&m.mask));
  }
}

}  // namespace
