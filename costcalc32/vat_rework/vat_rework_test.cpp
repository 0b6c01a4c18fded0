// KaViKosUSTG: a KostO sheet reduced to its costs with each instance that lost lines
// recalculated, the test for a VAT line, and the history entries of replaced documents
// collected over several calls and deleted all or none.
#include "costcalc32/vat_rework/vat_rework.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "costcalc32/testing/kosto_function_testing.h"
#include "officecore3/testing.h"
#include "winapi/services.h"

namespace {

using namespace kosto_test;
using kvi::ReadLong;
using kvi::ReadText;
using kvi::testing::TestOffice;

int Ustg(CKVI_Window& mask, const std::string& args) {
  return KaViKosUSTG(&mask, 0, args.c_str());
}

// The cost mask with its result field 16.
struct Ueberarbeitung : FunktionsMasken {
  Ueberarbeitung() { K.AddField(16, FieldKind::Text, 1); }
  int Reduzieren(const std::string& art) {
    return Ustg(K, "0,10," + art + ",11,12,14,13,15,16,0,13");
  }
  std::string Ergebnis() { return ReadText(&K, 0, 16, 2); }
};

Blatt Kaufvertrag(const char* titel = "Kaufvertrag") {
  return Verbinden(Zeile("_INST0", titel), WertZeile("30.000,00"),
                   GebuehrZeile("Beurkundung", "10,00", "10", "96,00"),
                   BetragsZeile("aPOST0", "Post", "20,00"));
}
Blatt Ende(const char* titel, const char* summe) {
  return {Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme ", summe).An(9, titel),
          Strich("ENDSU2", '=')};
}

// Item 2 = 0 takes out the value and fee lines, 1 everything but court and outside costs and
// the totals; any other number nothing. Each instance that lost lines is recalculated (the
// post 20,00 + 16 % VAT 3,20 = 23,20); the amounts left in the last instance decide the result.
// A "_LEER" line ends the walk: what follows it stays.
TEST(BlattReduzieren, ValueAndFeeLinesOrAllButTheCosts) {
  const Blatt danach = {Zeile("_LEER0"), GebuehrZeile("Entwurf", "5,00", "10", "48,00")};
  const Zeile gericht = BetragsZeile("aGERI0", "Grundbuchamt", "85,00");
  // Court costs turned to their full amount: a court cost as any other.
  const Zeile voll = BetragsZeile("\xE0GERI0", "Handelsregister", "40,00");
  struct Fall {
    const char* name;
    const char* art;
    Blatt vorher;
    Blatt erwartet;
    const char* ergebnis;
  };
  const Fall faelle[] = {
      {"value and fee lines", "0",
       Verbinden(Kaufvertrag(), Schluss("Kaufvertrag", "116,00", "16", "18,56", "134,56"), danach),
       Verbinden(Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Post", "20,00"),
                 Schluss("Kaufvertrag", "20,00", "16", "3,20", "23,20"), danach),
       "0"},
      {"only the costs: none left", "1",
       Verbinden(Kaufvertrag(), Schluss("Kaufvertrag", "116,00", "16", "18,56", "134,56"), danach),
       Verbinden(Zeile("_INST0", "Kaufvertrag"), Ende("Kaufvertrag", "0,00"), danach), "1"},
      {"only the costs: court costs stay", "1",
       Verbinden(Kaufvertrag(),
                 Schluss("Kaufvertrag", "116,00", "16", "18,56", "219,56", {gericht})),
       Verbinden(Zeile("_INST0", "Kaufvertrag"), gericht, Ende("Kaufvertrag", "85,00")), "0"},
      // The value and fee lines take the converted court costs with the others: nothing is left
      // of 85,00 and 40,00 (not 40,00 of the converted line alone).
      {"value and fee lines: converted court costs too", "0",
       Verbinden(Kaufvertrag(),
                 Schluss("Kaufvertrag", "116,00", "16", "18,56", "259,56", {gericht, voll})),
       Verbinden(Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Post", "20,00"),
                 Schluss("Kaufvertrag", "20,00", "16", "3,20", "23,20")),
       "0"},
      {"only the costs: converted court costs stay", "1",
       Verbinden(Kaufvertrag(),
                 Schluss("Kaufvertrag", "116,00", "16", "18,56", "259,56", {gericht, voll})),
       Verbinden(Zeile("_INST0", "Kaufvertrag"), gericht, voll, Ende("Kaufvertrag", "125,00")),
       "0"},
      {"any other number removes nothing", "7",
       Verbinden(Kaufvertrag(), Schluss("Kaufvertrag", "116,00", "16", "18,56", "134,56")),
       Verbinden(Kaufvertrag(), Schluss("Kaufvertrag", "116,00", "16", "18,56", "134,56")), "0"},
      {"two instances, the first without amounts left", "1",
       Verbinden(Kaufvertrag("Kaufvertrag"), Ende("Kaufvertrag", "116,00"), Kaufvertrag("Vollzug"),
                 gericht, Ende("Vollzug", "201,00")),
       Verbinden(Zeile("_INST0", "Kaufvertrag"), Ende("Kaufvertrag", "0,00"),
                 Zeile("_INST0", "Vollzug"), gericht, Ende("Vollzug", "85,00")),
       "0"},
  };
  for (const Fall& f : faelle) {
    Ueberarbeitung m;
    m.Setzen(f.vorher, 1);
    ASSERT_EQ(m.Reduzieren(f.art), 0) << f.name;
    ExpectSheet(f.erwartet, m.Zeilen(), f.name);
    EXPECT_EQ(m.Ergebnis(), f.ergebnis) << f.name;
    EXPECT_EQ(m.Markiert(), static_cast<int>(f.erwartet.size()) - 1) << f.name;
  }
}

// Sub-function 10: a VAT line above the first "_LEER" line gives "1".
TEST(MwstZeile, PresentAboveTheFirstEmptyLine) {
  const Zeile mwst = BetragsZeile("pMWST0", "16 % Umsatzsteuer", "15,36");
  struct Fall {
    const char* name;
    Blatt blatt;
    const char* ergebnis;
  };
  const Fall faelle[] = {
      {"VAT line", Verbinden(Kaufvertrag(), mwst), "1"},
      {"none", Kaufvertrag(), "0"},
      {"behind an empty line", Verbinden(Kaufvertrag(), Zeile("_LEER0"), mwst), "0"},
  };
  for (const Fall& f : faelle) {
    Ueberarbeitung m;
    m.Setzen(f.blatt, 0);
    ASSERT_EQ(Ustg(m.K, "10,10,16"), 0) << f.name;
    EXPECT_EQ(m.Ergebnis(), f.ergebnis) << f.name;
    ExpectSheet(f.blatt, m.Zeilen(), f.name);
  }
  // Without the sheet the answer of the call before is not left as this one's: refused.
  Ueberarbeitung ohne;
  EXPECT_EQ(Ustg(ohne.K, "10,99,16"), 1000);
  EXPECT_EQ(ohne.Ergebnis(), "");
  EXPECT_EQ(Ustg(ohne.K, "5,10,16"), 0);
}

// The history: entries 1, 2 and 3 with a document head each.
const char* const kHistorie =
    "table HISTORY\nD_HI_AUTO=1 D_HI_ST_AUTO=5\nD_HI_AUTO=2 D_HI_ST_AUTO=5\n"
    "D_HI_AUTO=3 D_HI_ST_AUTO=5\n"
    "table DOCHEAD\nD_DH_AUTO=7 D_DH_HISTO=1\nD_DH_AUTO=8 D_DH_HISTO=3\n";

// The mask of the rework: list 20, count 21, the host's record block 22, capacity 23.
struct Historie : ::testing::Test {
  Historie() : buero(kHistorie), mask(buero.Db()) {
    for (int f : {20, 21, 22, 23}) mask.AddField(f, FieldKind::Long);
    kvi::WriteLong(&mask, 0, 23, 1);
    kvi::Journal::Instance().Clear();
    kvi::ServiceScript::Instance().Clear();
  }
  ~Historie() override {
    kvi::ReleaseCarried(ReadLong(&mask, 0, 22));
    kvi::ReleaseCarried(ReadLong(&mask, 0, 20));
    kvi::Journal::Instance().Clear();
    kvi::ServiceScript::Instance().Clear();
  }
  // The host's record block of a document whose history entry is `eintrag`, `laenge` bytes long.
  void Dokument(int32_t eintrag, std::size_t laenge = 80) {
    kvi::ReleaseCarried(ReadLong(&mask, 0, 22));
    kvi::kosto_ustg::DokumentSatz satz(laenge, ' ');
    if (laenge >= 56) std::memcpy(satz.data() + 52, &eintrag, sizeof eintrag);
    kvi::WriteLong(&mask, 0, 22, kvi::Carry(std::move(satz)));
  }
  int Sammeln() { return Ustg(mask, "1,0,20,21,22,23"); }
  int Loeschen() { return Ustg(mask, "1,1,20,21,22,23"); }
  std::string Eintraege() {
    std::string dump = buero.Dump("HISTORY");
    std::string nummern;
    for (std::size_t at = dump.find("D_HI_AUTO="); at != std::string::npos;
         at = dump.find("D_HI_AUTO=", at + 1))
      nummern += dump.substr(at + 10, dump.find(' ', at) - at - 10) + " ";
    return nummern;
  }

  TestOffice buero;
  CKVI_Window mask;
};

// Collecting appends the entry at byte 52 of the record block, beyond the capacity of 1 too, and
// an entry collected before not again; a block too short to hold it adds nothing. Deleting removes
// every collected entry with its documents, and both fields become 0.
TEST_F(Historie, CollectedThenDeleted) {
  Dokument(1);
  ASSERT_EQ(Sammeln(), 0);
  Dokument(3);
  ASSERT_EQ(Sammeln(), 0);
  ASSERT_EQ(Sammeln(), 0);  // the same document again: collected once
  Dokument(1);
  ASSERT_EQ(Sammeln(), 0);
  Dokument(2, 40);
  ASSERT_EQ(Sammeln(), 0);
  EXPECT_EQ(ReadLong(&mask, 0, 21), 2);
  EXPECT_EQ(Nummern(mask, 20), (std::vector<int32_t>{1, 3}));

  ASSERT_EQ(Loeschen(), 0);
  EXPECT_EQ(Eintraege(), "2 ");
  EXPECT_EQ(buero.Dump("DOCHEAD"), "");
  EXPECT_EQ(ReadLong(&mask, 0, 20), 0);
  EXPECT_EQ(ReadLong(&mask, 0, 21), 0);
  // Nothing collected: nothing to delete.
  ASSERT_EQ(Loeschen(), 0);
  EXPECT_EQ(Eintraege(), "2 ");
}

// A deletion that fails reports 21003 with "HISTORY", returns 1000 and deletes none of the
// entries, also those before it; the list stays for another try.
TEST_F(Historie, AFailedDeletionDeletesNone) {
  for (int32_t eintrag : {1, 3}) {
    Dokument(eintrag);
    ASSERT_EQ(Sammeln(), 0);
  }
  kvi::ServiceScript::Instance().Answer("CKVI_History::DeleteHistory", {{"status", "0"}});
  kvi::ServiceScript::Instance().Answer("CKVI_History::DeleteHistory", {{"status", "3"}});
  EXPECT_EQ(Loeschen(), 1000);
  EXPECT_EQ(kvi::Journal::Instance().MessageNumbers(), std::vector<int>{21003});
  EXPECT_EQ(Eintraege(), "1 2 3 ");
  EXPECT_EQ(ReadLong(&mask, 0, 21), 2);
  EXPECT_EQ(Nummern(mask, 20), (std::vector<int32_t>{1, 3}));
}

}  // namespace
