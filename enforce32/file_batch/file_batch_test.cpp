// KaViZvAutomBeteilLesen on a file list with files with and without claims accounts: the list
// taken in selection order, handed out one file a call, and released once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "owl/owl.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// Files 11 to 14; 11, 12 and 14 have a claims account ("01"), 13 has only a later one.
const char* kAkten =
    "table STAMM\n"
    "D_LFDNR=11 D_AZ=\"1/24        \"\n"
    "D_LFDNR=12 D_AZ=\"2/24        \"\n"
    "D_LFDNR=13 D_AZ=\"3/24        \"\n"
    "D_LFDNR=14 D_AZ=\"4/24        \"\n"
    "table MAND3ZU1\n"
    "D_ZU1_KTONR=11 D_ZAEHLERZ1=01\n"
    "D_ZU1_KTONR=12 D_ZAEHLERZ1=01\n"
    "D_ZU1_KTONR=13 D_ZAEHLERZ1=02\n"
    "D_ZU1_KTONR=14 D_ZAEHLERZ1=01\n";

// Fields: 1 count, 2 selection list, 3 column, 4 list handle, 5 index, 6 file number.
struct AktenstapelMaske {
  kvi::testing::TestOffice office{kAkten};
  CKVI_Window mask{office.Db()};
  TListBox* liste = nullptr;
  AktenstapelMaske() {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::MultiList);
    for (int field : {3, 4, 5}) mask.AddField(field, FieldKind::Long);
    mask.AddField(6, FieldKind::Text);
    kvi::FieldInfo info(&mask, 0, 2);
    liste = info.List();
    // The file number stands at column 10 of a row.
    for (const char* az : {"1/24", "2/24", "3/24", "4/24", "9/24", "1/24"})
      liste->AddString((std::string("Akte      ") + az + "         Mustermann").c_str());
    kvi::WriteLong(&mask, 0, 3, 10);
    Journal::Instance().Clear();
  }
  void Auswahl(std::vector<int> zeilen) {
    liste->SetSelIndexes(zeilen.data(), static_cast<int>(zeilen.size()), true);
  }
  int Definieren() { return KaViZvAutomBeteilLesen(&mask, 0, "DEFIN,1,2,3,4"); }
  int Bearbeiten() { return KaViZvAutomBeteilLesen(&mask, 0, "BEARB,5,6,0,4"); }
  int Beenden() { return KaViZvAutomBeteilLesen(&mask, 0, "BEEND,0,4"); }
  int32_t Zahl(int field) { return kvi::ReadLong(&mask, 0, field); }
  std::string Akte() { return kvi::ReadText(&mask, 0, 6, 13); }
};

TEST(KaViZvAutomBeteilLesen, TheSelectedFilesAreHandedOutInOrderAndReleasedOnce) {
  AktenstapelMaske m;
  m.Auswahl({3, 0, 1});
  const std::size_t vorher = kvi::CarriedCount();
  ASSERT_EQ(m.Definieren(), 0);
  EXPECT_EQ(m.Zahl(1), 3);
  EXPECT_EQ(kvi::CarriedCount(), vorher + 1);
  for (const char* akte : {"1/24        ", "2/24        ", "4/24        "}) {
    ASSERT_EQ(m.Bearbeiten(), 0);
    EXPECT_EQ(m.Akte(), akte);
  }
  EXPECT_EQ(m.Zahl(5), 3);
  // Past the list's end no file is handed out: the field is emptied, so that the last file never
  // stands as one more, and the index stays.
  ASSERT_EQ(m.Bearbeiten(), 0);
  EXPECT_EQ(m.Akte(), "");
  EXPECT_EQ(m.Zahl(5), 3);

  ASSERT_EQ(m.Beenden(), 0);
  EXPECT_EQ(kvi::CarriedCount(), vorher);
  // After the end the handle is stale: a second end does nothing; a hand-out hands out nothing
  // and says so (answered as done, the host would take the file of the call before again).
  EXPECT_EQ(m.Beenden(), 0);
  kvi::WriteLong(&m.mask, 0, 5, 0);
  kvi::WriteText(&m.mask, 0, 6, "4/24");
  EXPECT_EQ(m.Bearbeiten(), 1000);
  EXPECT_EQ(m.Akte(), "4/24");
  EXPECT_EQ(m.Zahl(5), 0);
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  EXPECT_NE(Journal::Instance().Entries()[0].text.find("Der Stapel der Akten ist beendet"),
            std::string::npos);
  // An operation the function does not know does nothing.
  EXPECT_EQ(KaViZvAutomBeteilLesen(&m.mask, 0, "ENDE,1,2,3,4"), 0);
}

// A file that is not in STAMM is passed over without a word; one without claims account asks,
// and No passes over it, Yes stops the batch with count 0 and no list.
TEST(KaViZvAutomBeteilLesen, FilesWithoutClaimsAccount) {
  struct Fall {
    const char* name;
    std::vector<int> auswahl;
    int antwort;
    int ergebnis;
    int32_t anzahl;
    bool liste;
    std::vector<std::string> akten;
  } const faelle[] = {
      {"not in STAMM", {0, 4, 1}, 0, 0, 2, true, {"1/24", "2/24"}},
      {"no account, No", {0, 2, 3}, IDNO, 0, 2, true, {"1/24", "4/24"}},
      {"no account, Yes", {0, 2, 3}, IDYES, 1000, 0, false, {}},
      {"nothing selected", {}, 0, 0, 0, true, {}},
      // A file selected in two rows (two lines of it in the list) is handed out once.
      {"the same file twice", {0, 1, 5}, 0, 0, 2, true, {"1/24", "2/24"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    AktenstapelMaske m;
    m.Auswahl(f.auswahl);
    if (f.antwort) Journal::Instance().Answer(f.antwort);
    const std::size_t vorher = kvi::CarriedCount();
    EXPECT_EQ(m.Definieren(), f.ergebnis);
    EXPECT_EQ(m.Zahl(1), f.anzahl);
    EXPECT_EQ(kvi::CarriedCount(), vorher + (f.liste ? 1 : 0));
    EXPECT_EQ(m.Zahl(4) != 0, f.liste);
    const auto& boxen = Journal::Instance().Entries();
    if (f.antwort) {
      ASSERT_EQ(boxen.size(), 1u);
      EXPECT_EQ(boxen[0].text,
                "FKTO für die Akte 3/24         nicht gefunden\n\nVorgang abbrechen?");
      EXPECT_EQ(boxen[0].caption, "Meldung");
      EXPECT_EQ(boxen[0].style, MB_YESNO | MB_ICONERROR);
    } else {
      EXPECT_TRUE(boxen.empty());
    }
    for (const std::string& akte : f.akten) {
      m.Bearbeiten();
      EXPECT_EQ(m.Akte(), akte + std::string(12 - akte.size(), ' '));
    }
    m.Beenden();
    EXPECT_EQ(kvi::CarriedCount(), vorher);
  }
}

}  // namespace
