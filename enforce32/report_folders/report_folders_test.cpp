// KaViZvPfad mode by mode on a set clock, KaViZvDelFiles on a folder of its own, KaViZvRechNr.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "enforce32/testing/rate_fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;
using kvi::testing::Day;

// Fields: 1 to 3 texts, 4 and 5 dates, 6 to 8 numbers, 9 a list.
struct OrdnerMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  OrdnerMaske() {
    for (int f : {1, 2, 3}) mask.AddField(f, FieldKind::Text, 260);
    mask.AddField(4, FieldKind::Date);
    mask.AddField(5, FieldKind::Date);
    for (int f : {6, 7, 8}) mask.AddField(f, FieldKind::Long);
    mask.AddField(9, FieldKind::List);
    kvi::SetClock(kvi::LocalTime{std::chrono::local_days{std::chrono::year{2004} / 6 / 15}});
    Journal::Instance().Clear();
  }
  ~OrdnerMaske() { kvi::ResetClock(); }
  int Pfad(const std::string& args) { return KaViZvPfad(&mask, 0, args.c_str()); }
  std::string Text(int f) { return kvi::ReadText(&mask, 0, f, 261); }
  bool Ordner(const std::string& relativ) {
    return std::filesystem::is_directory(office.Root() / relativ);
  }
};

TEST(KaViZvPfad, PathsOfTheUsersReportFolder) {
  struct Fall {
    const char* args;
    const char* feld3;     // text of field 3 before the call
    const char* erwartet;  // field 2 afterwards
  } const faelle[] = {
      {"3,1,2,3", "", "\\DATA\\BENUTZER\\ADMIN\\brief"},
      {"3,2,2,3", "", "\\DATA\\BENUTZER\\ADMIN\\ford"},
      {"3,3,2,3", "", "\\DATA\\BENUTZER\\ADMIN\\kost"},
      {"3,4,2,3", "", "\\DATA\\BENUTZER\\ADMIN\\besch"},
      {"3,5,2,3", "eigen", "\\DATA\\BENUTZER\\ADMIN\\eigen"},
      {"3,6,2,3", "", "\\DATA\\BENUTZER\\ADMIN"},
      {"3,9,2,3", "", "\\DATA\\BENUTZER\\ADMIN\\"},
      {"4,3,2", "CRWFOSA.KVI", "\\DATA\\BENUTZER\\ADMIN\\CRWFOSA.KVI"},
  };
  for (const Fall& f : faelle) {
    OrdnerMaske m;
    kvi::WriteText(&m.mask, 0, 3, f.feld3);
    ASSERT_EQ(m.Pfad(f.args), 0) << f.args;
    EXPECT_EQ(m.Text(2), f.erwartet) << f.args;
    // Mode 3 makes the user's folder, never the subfolder it names.
    EXPECT_EQ(m.Ordner("DATA/BENUTZER/ADMIN"), f.args[0] == '3') << f.args;
    EXPECT_FALSE(m.Ordner("DATA/BENUTZER/ADMIN/brief"));
  }
  OrdnerMaske m;
  ASSERT_EQ(m.Pfad("5,1"), 0);
  EXPECT_EQ(m.Text(1), "\\DATA\\BENUTZER\\ADMIN");
  ASSERT_EQ(m.Pfad("0,1"), 0);
  EXPECT_EQ(m.Text(1), "\\FIBU\\");
  kvi::WriteText(&m.mask, 0, 3, "GB0604");
  ASSERT_EQ(m.Pfad("1,1,0,3"), 0);
  EXPECT_EQ(m.Text(1), "\\FIBU\\GB0604");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(KaViZvPfad, MonthTextsAndMonthEnds) {
  struct Fall {
    const char* args;
    const char* datum;        // field 4 before
    long monat;               // field 6 before
    const char* text;         // field 1 afterwards ("" not looked at)
    const char* datumDanach;  // field 4 afterwards
  } const faelle[] = {
      {"6,1,AB,4,0", "15.12.2004", 0, "AB1204", "15.12.2004"},
      {"6,1,AB,4,1", "15.12.2004", 0, "AB0105", "15.12.2004"},
      {"6,1,,4,1", "31.01.2000", 0, "0200", "31.01.2000"},
      {"9,0,4,6", "10.07.2005", 2, "", "28.02.2005"},
      {"9,0,4,6", "10.07.2004", 2, "", "29.02.2004"},
      {"9,0,4,6", "10.07.2000", 2, "", "29.02.2000"},
      {"9,0,4,6", "10.07.1900", 2, "", "28.02.1900"},
      {"9,0,4,6", "01.01.2004", 12, "", "31.12.2004"},
      {"8,4,7,8", "31.10.2004", 0, "", "31.01.2004"},
      {"8,4,7,8", "05.01.2004", 0, "", "05.01.2004"},
  };
  for (const Fall& f : faelle) {
    OrdnerMaske m;
    kvi::WriteDate(&m.mask, 0, 4, Day(f.datum));
    kvi::WriteLong(&m.mask, 0, 6, f.monat);
    ASSERT_EQ(m.Pfad(f.args), 0) << f.args << " " << f.datum;
    if (*f.text) {
      EXPECT_EQ(m.Text(1), f.text) << f.args << " " << f.datum;
    }
    EXPECT_EQ(kvi::ReadDate(&m.mask, 0, 4), Day(f.datumDanach)) << f.args << " " << f.datum;
  }
  // Mode 8 also gives the month and 1; mode 10 reads a date text.
  OrdnerMaske m;
  kvi::WriteDate(&m.mask, 0, 4, Day("31.10.2004"));
  ASSERT_EQ(m.Pfad("8,4,7,8"), 0);
  EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 7), 10);
  EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 8), 1);
  for (const auto& [text, ende] :
       {std::pair{"10.02.2004", "29.02.2004"}, std::pair{"10.02.2001", "28.02.2001"},
        std::pair{"1.4.04", "30.04.2004"}}) {
    kvi::WriteText(&m.mask, 0, 1, text);
    ASSERT_EQ(m.Pfad("10,1,5"), 0) << text;
    EXPECT_EQ(kvi::ReadDate(&m.mask, 0, 5), Day(ende)) << text;
  }
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// Mode 9 hands the first day of the month to the list and selects it.
TEST(KaViZvPfad, MonthEndIntoTheList) {
  OrdnerMaske m;
  kvi::FieldInfo liste(&m.mask, 0, 9);
  liste.List()->AddString("01.01.2005");
  kvi::WriteDate(&m.mask, 0, 4, Day("10.07.2005"));
  kvi::WriteLong(&m.mask, 0, 6, 3);
  ASSERT_EQ(m.Pfad("9,9,4,6"), 0);
  ASSERT_EQ(liste.List()->GetCount(), 2);
  char zeile[32] = {};
  liste.List()->GetString(zeile, 1);
  EXPECT_STREQ(zeile, "01.03.2005");
  EXPECT_EQ(liste.List()->GetSelIndex(), 1);
  EXPECT_EQ(kvi::ReadDate(&m.mask, 0, 4), Day("31.03.2005"));

  // Called again, and for a month the list holds already: the line is selected where it stands,
  // no second one comes in; a new month is added beside them.
  ASSERT_EQ(m.Pfad("9,9,4,6"), 0);
  kvi::WriteLong(&m.mask, 0, 6, 1);
  ASSERT_EQ(m.Pfad("9,9,4,6"), 0);
  EXPECT_EQ(liste.List()->GetCount(), 2);
  EXPECT_EQ(liste.List()->GetSelIndex(), 0);
  EXPECT_EQ(kvi::ReadDate(&m.mask, 0, 4), Day("31.01.2005"));
  kvi::WriteLong(&m.mask, 0, 6, 2);
  ASSERT_EQ(m.Pfad("9,9,4,6"), 0);
  ASSERT_EQ(liste.List()->GetCount(), 3);
  EXPECT_EQ(liste.List()->GetSelIndex(), 2);
}

TEST(KaViZvPfad, FoldersOfTheDunningAttachments) {
  OrdnerMaske m;
  kvi::WriteDate(&m.mask, 0, 4, Day("15.12.2004"));
  ASSERT_EQ(m.Pfad("2,ZV1"), 0);
  EXPECT_TRUE(m.Ordner("DATA/MAHNANL/ZV1"));
  ASSERT_EQ(m.Pfad("7,MB,4"), 0);
  EXPECT_TRUE(m.Ordner("DATA/MAHNANL/MB1204"));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// Names from the argument string or a field that would leave their folder, and dates that are
// none (also a month that ends after 05.06.2079, the last day a day number holds), are refused
// with a message; no folder is made and the target field keeps its text.
TEST(KaViZvPfad, BadInputIsRefused) {
  struct Fall {
    const char* args;
    const char* feld3;
  } const faelle[] = {
      {"2,..", ""},         {"2,a\\b", ""},     {"7,..,4", ""},           {"7,x/y,4", ""},
      {"3,5,2,3", "..\\x"}, {"3,5,2,3", ""},    {"3,5,2,3", "a\\b"},      {"4,3,2", "..\\..\\x"},
      {"4,3,2", "C:x"},     {"6,2,AB,5,0", ""}, {"9,0,4,6", ""},          {"10,3,5", "31.02.2004"},
      {"10,3,5", "kein"},   {"8,5,7,8", ""},    {"10,3,5", "01.06.2079"},
  };
  for (const Fall& f : faelle) {
    OrdnerMaske m;
    kvi::WriteText(&m.mask, 0, 2, "vorher");
    kvi::WriteText(&m.mask, 0, 3, f.feld3);
    kvi::WriteDate(&m.mask, 0, 4, Day("15.12.2004"));
    kvi::WriteLong(&m.mask, 0, 6, 13);  // no month
    EXPECT_EQ(m.Pfad(f.args), 1000) << f.args << " " << f.feld3;
    EXPECT_EQ(m.Text(2), "vorher") << f.args;
    EXPECT_FALSE(m.Ordner("DATA/MAHNANL")) << f.args;
    EXPECT_FALSE(m.Ordner("DATA/BENUTZER")) << f.args;
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << f.args;
    EXPECT_EQ(Journal::Instance().Entries()[0].caption, "Fehler");
  }
}

// Mode 11 makes the folder and the table CRWMA3SO there, mode 12 closes it; a table that can
// not be created or closed is shown.
TEST(KaViZvPfad, TheMonthReportTable) {
  {
    OrdnerMaske m;
    ASSERT_EQ(m.Pfad("11,CRWXYZ,2"), 0);
    EXPECT_EQ(m.Text(2), "\\DATA\\BENUTZER\\ADMIN\\");
    EXPECT_TRUE(std::filesystem::exists(m.office.Root() / "DATA/BENUTZER/ADMIN/KVI.DB"));
    EXPECT_EQ(m.office.Dump("CRWMA3SO", "\\DATA\\BENUTZER\\ADMIN\\"), "");
    EXPECT_EQ(m.Pfad("12,CRWMA3SO"), 0);
    EXPECT_TRUE(Journal::Instance().Entries().empty());
    EXPECT_EQ(m.Pfad("12,CRWMA3SO"), 0);  // closed already
    EXPECT_EQ(m.Pfad("12,KEINE"), 0);
    EXPECT_EQ(
        Journal::Instance().Lines(),
        (std::vector<std::string>{"Box [Error] Datei konnte nicht geschlossen werden -> OK",
                                  "Box [Error] Datei konnte nicht geschlossen werden -> OK"}));
  }
  OrdnerMaske voll;
  std::filesystem::create_directories(voll.office.Root() / "DATA/BENUTZER");
  voll.office.Put("DATA/BENUTZER/ADMIN", "eine Datei, kein Ordner");
  kvi::WriteText(&voll.mask, 0, 2, "vorher");
  EXPECT_EQ(voll.Pfad("11,CRWMA3SO,2"), 1000);
  EXPECT_EQ(voll.Text(2), "vorher");
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Error] Datei konnte nicht kreieren werden -> OK"});
}

TEST(KaViZvDelFiles, ClearsTheFolderAndSparesTheDatabaseFiles) {
  OrdnerMaske m;
  for (const char* name : {"a.txt", "b.TXT", "c.doc", "stamm.kvi", "MAND.KVI", "x.KviX", "KVI.DB",
                           "kvi.db-journal", "KVI.DB-mj0A1B2C3D", "KVI.WAIT", "sub/d.txt"})
    m.office.Put(std::string("REP/") + name, "x");
  std::filesystem::create_directories(m.office.Root() / "REP/leer.txt");
  std::filesystem::create_symlink(m.office.Root() / "REP/c.doc", m.office.Root() / "REP/l.txt");
  kvi::WriteText(&m.mask, 0, 1, "\\REP\\");
  ASSERT_EQ(KaViZvDelFiles(&m.mask, 0, "1,*.txt"), 0);
  auto da = [&](const char* name) {
    return std::filesystem::exists(std::filesystem::symlink_status(m.office.Root() / "REP" / name));
  };
  EXPECT_FALSE(da("a.txt"));
  EXPECT_FALSE(da("b.TXT"));
  EXPECT_TRUE(da("c.doc"));
  EXPECT_TRUE(da("l.txt"));  // a link is no ordinary file
  EXPECT_TRUE(da("leer.txt"));
  EXPECT_TRUE(da("sub/d.txt"));
  ASSERT_EQ(KaViZvDelFiles(&m.mask, 0, "\\REP\\,*.*"), 0);
  for (const char* name : {"stamm.kvi", "MAND.KVI", "x.KviX", "KVI.DB", "kvi.db-journal",
                           "KVI.DB-mj0A1B2C3D", "KVI.WAIT", "l.txt"})
    EXPECT_TRUE(da(name)) << name;
  EXPECT_FALSE(da("c.doc"));
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  // The folder of item 0 ends at its last separator; a pattern may name no folder.
  m.office.Put("REP/e.txt", "x");
  for (const char* args :
       {"0,*.txt", "REP,*.txt", "\\REP\\,..\\*.txt", "\\REP\\,sub\\*.txt", "\\,*.txt"}) {
    Journal::Instance().Clear();
    EXPECT_EQ(KaViZvDelFiles(&m.mask, 0, args), 1000) << args;
    EXPECT_TRUE(da("e.txt")) << args;
    EXPECT_TRUE(da("sub/d.txt")) << args;
    EXPECT_EQ(Journal::Instance().Entries().size(), 1u) << args;
  }
}

// Item 0 whose last part names a folder that is there is that folder, with or without a closing
// separator (the user's report folder as mode 5 writes it): the files of its parent stay. A last
// part that is a pattern or a file is dropped; one that names nothing that is there is refused.
TEST(KaViZvDelFiles, AFolderWithoutClosingSeparatorIsThatFolder) {
  struct Fall {
    const char* ordner;  // item 0; "" takes what mode 5 writes
    int ergebnis;
    bool geleert;  // the user's text files deleted
  } const faelle[] = {
      {"", 0, true},
      {"\\DATA\\BENUTZER\\ADMIN", 0, true},
      {"\\DATA\\BENUTZER\\ADMIN\\", 0, true},
      {"\\DATA\\BENUTZER\\ADMIN\\*.DOC", 0, true},
      {"\\DATA\\BENUTZER\\ADMIN\\BRIEF.DOC", 0, true},
      {"\\DATA\\BENUTZER\\MEIER", 1000, false},
  };
  for (const Fall& f : faelle) {
    OrdnerMaske m;
    for (const char* name : {"ADMIN/A.TXT", "ADMIN/B.TXT", "ADMIN/BRIEF.DOC", "ANDERE.TXT"})
      m.office.Put(std::string("DATA/BENUTZER/") + name, "x");
    if (*f.ordner)
      kvi::WriteText(&m.mask, 0, 1, f.ordner);
    else
      ASSERT_EQ(m.Pfad("5,1"), 0);
    EXPECT_EQ(KaViZvDelFiles(&m.mask, 0, "1,*.TXT"), f.ergebnis) << f.ordner;
    auto da = [&](const char* name) {
      return std::filesystem::exists(m.office.Root() / "DATA/BENUTZER" / name);
    };
    EXPECT_EQ(da("ADMIN/A.TXT"), !f.geleert) << f.ordner;
    EXPECT_EQ(da("ADMIN/B.TXT"), !f.geleert) << f.ordner;
    EXPECT_TRUE(da("ADMIN/BRIEF.DOC")) << f.ordner;
    EXPECT_TRUE(da("ANDERE.TXT")) << f.ordner;
    EXPECT_EQ(Journal::Instance().Entries().size(), f.ergebnis ? 1u : 0u) << f.ordner;
  }
}

TEST(KaViZvRechNr, NumberBecomesInvoiceNumber) {
  struct Fall {
    const char* args;
    const char* vorher;
    const char* nachher;
    int ergebnis;
  } const faelle[] = {
      {"2,1", "123", "0000123/04", 0},       {"2,1", "9999999", "9999999/04", 0},
      {"2,1", "0000123/9", "0000123/04", 0}, {"1,1", "123", "123", 0},
      {"2,1", "12345678", "12345678", 1000}, {"2,1", "-5", "-5", 1000},
  };
  for (const Fall& f : faelle) {
    OrdnerMaske m;
    kvi::WriteText(&m.mask, 0, 1, f.vorher);
    EXPECT_EQ(KaViZvRechNr(&m.mask, 0, f.args), f.ergebnis) << f.vorher;
    EXPECT_EQ(m.Text(1), f.nachher) << f.vorher;
    EXPECT_EQ(Journal::Instance().Entries().size(), f.ergebnis ? 1u : 0u) << f.vorher;
  }
  // Only mode 2 names the field as its output: the invoice number a call of mode 2 wrote is no
  // output of a call of another mode, which leaves it as it stands.
  for (const char* args : {"2,1", "3,1", "1,1"}) {
    OrdnerMaske m;
    kvi::WriteText(&m.mask, 0, 1, "0000123/04");
    EXPECT_EQ(KaViZvRechNr(&m.mask, 0, args), 0) << args;
    EXPECT_EQ(m.Text(1), "0000123/04") << args;
    ASSERT_NE(kvi::LetzterAufruf().erklaerung, nullptr) << args;
    EXPECT_STREQ(kvi::LetzterAufruf().erklaerung->aendert, args[0] == '2' ? "F1" : "") << args;
  }
  OrdnerMaske m;
  EXPECT_EQ(KaViZvScreenParamToMask(&m.mask, 0, "1,2,3"), 0);
}

}  // namespace
