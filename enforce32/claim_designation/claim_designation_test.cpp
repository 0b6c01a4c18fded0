// KaViZvAnspruchBilden: claims added one by one to the designation of a dunning application,
// the designation rebuilt from the claim list, the continuation in MAND3ZU2, and every write of
// a step failed in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "enforce32/testing/taken_once_testing.h"
#include "isamdb/engine.h"
#include "isamdb/status.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/dates.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// Claims account 7, code "01": the dunning application, the designations of two claim kinds and
// the supplement of an other claim (entry 5).
const std::string kBezeichnungFixture =
    "table ZVKONST record ANSPRUCH\n"
    "D_ANSKEY=\" ((ANS   \" D_ANSKZ=01 D_ANSBZ=Kaufvertrag\n"
    "D_ANSKEY=\" ((ANS   \" D_ANSKZ=02 D_ANSBZ=Mietvertrag\n"
    "table MAND3ZU\n"
    "D_ZU_KTONR=7 D_ZU_LFDNR=5 D_ZU_BEZ=\"Schadensersatz aus Unfall\"\n";

// Fields: 3 designation, 4 number, 5 date, 6 mark, 7 catalogue, 8 operation, 9 claim list,
// 11 copy target, 12 replacement text; 20 and 21 bound to the record's key.
struct Antrag {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit Antrag(const std::string& antrag = "D_MBA_KTONR=7 D_MBA_KONTO=01\n",
                  const std::string& fortsetzung = "")
      : office(kBezeichnungFixture + "table MAHNANTR\n" + antrag +
               (fortsetzung.empty() ? "" : "table MAND3ZU2\n" + fortsetzung)) {
    mask.AddField(3, FieldKind::Text, 350);
    mask.AddField(4, FieldKind::Text, 20);
    mask.AddField(5, FieldKind::Date);
    mask.AddField(6, FieldKind::Text, 1);
    mask.AddField(7, FieldKind::Text, 2);
    mask.AddField(8, FieldKind::Text, 3);
    mask.AddField(9, FieldKind::List);
    mask.AddField(11, FieldKind::Text, 350);
    mask.AddField(12, FieldKind::Text, 20);
    mask.AddField(20, FieldKind::Long);
    mask.AddField(21, FieldKind::Text, 2);
    mask.AddTransferDefinition(
        {"MB", "MAHNANTR", "MAHNANTRSA", {{20, "D_MBA_KTONR"}, {21, "D_MBA_KONTO"}}});
    kvi::WriteLong(&mask, 0, 20, 7);
    kvi::WriteText(&mask, 0, 21, "01");
    Journal::Instance().Clear();
  }
  ~Antrag() { Journal::Instance().Clear(); }

  void Forderung(const char* bezeichnung, const char* nummer, const char* datum,
                 const char* katalog, const char* marke = "N") {
    kvi::WriteText(&mask, 0, 3, bezeichnung);
    kvi::WriteText(&mask, 0, 4, nummer);
    unsigned short tag = KVI_NO_DATE;
    StringToJulianDate(datum, &tag);
    kvi::WriteDate(&mask, 0, 5, tag);
    kvi::WriteText(&mask, 0, 6, marke);
    kvi::WriteText(&mask, 0, 7, katalog);
  }
  // A claim list line in the usual layout (catalogue 0-1, number 19-38, date 40-49, entry 90).
  void Zeile(const char* katalog, const char* nummer, const char* datum, int eintrag,
             bool kopie = false) {
    std::string zeile(150, ' ');
    zeile.replace(kopie ? 2 : 0, 2, katalog);
    zeile.replace(kopie ? 70 : 19, std::string(nummer).size(), nummer);
    zeile.replace(kopie ? 12 : 40, std::string(datum).size(), datum);
    const std::string n = std::to_string(eintrag);
    zeile.replace(90, n.size(), n);
    kvi::FieldInfo(&mask, 0, 9).List()->AddString(zeile.c_str());
  }
  int Ruf(const char* operation = "", const char* layout = "", const char* mehr = "") {
    kvi::WriteText(&mask, 0, 8, operation);
    return KaViZvAnspruchBilden(
        &mask, 0, (std::string("1,MB,,3,4,5,6,7,8,9,") + layout + ",11" + mehr).c_str());
  }
  // The designation and the continuation as stored.
  std::string Bezeichnung() { return Feld("MAHNANTR", "D_MBA_ANSPRUCH"); }
  std::string Fortsetzung() { return Feld("MAND3ZU2", "D_ZU2_TEXT"); }
  std::string Feld(const char* tabelle, const char* feld) {
    const std::string dump = office.Dump(tabelle);
    const std::size_t at = dump.find(std::string(feld) + "=");
    if (at == std::string::npos) return "<fehlt>";
    std::size_t beginn = at + std::string(feld).size() + 1;
    if (dump[beginn] != '"') return dump.substr(beginn, dump.find_first_of(" \n", beginn) - beginn);
    const std::size_t ende = dump.find('"', beginn + 1);
    return dump.substr(beginn + 1, ende - beginn - 1);
  }
};

TEST(KaViZvAnspruchBilden, ClaimsAddedOneByOne) {
  Antrag a;
  a.Forderung("Kaufvertrag", "4711", "01.02.2020", "01");
  EXPECT_EQ(a.Ruf(), 0);
  EXPECT_EQ(a.Bezeichnung(), "Kaufvertrag 4711 vom 01.02.2020");
  // A further claim of the same kind (the list holds one of catalogue 01): ", Nr. ... vom ...".
  a.Zeile("01", "4711", "01.02.2020", 3, true);
  a.Forderung("Kaufvertrag", "4712", "03.02.2020", "01");
  EXPECT_EQ(a.Ruf(), 0);
  EXPECT_EQ(a.Bezeichnung(), "Kaufvertrag 4711 vom 01.02.2020, Nr. 4712 vom 03.02.2020");
  // Another kind: " und " and its whole designation; without a number only the date.
  a.Forderung("Mietvertrag", "", "01.03.2020", "02");
  EXPECT_EQ(a.Ruf(), 0);
  EXPECT_EQ(a.Bezeichnung(),
            "Kaufvertrag 4711 vom 01.02.2020, Nr. 4712 vom 03.02.2020 und Mietvertrag vom "
            "01.03.2020");
  // Without the mark 'N' neither number nor date; a placeholder takes the replacement text.
  kvi::WriteText(&a.mask, 0, 12, "Werkvertrag");
  a.Forderung("[x über Dachreparatur", "99", "01.04.2020", "03", "");
  EXPECT_EQ(a.Ruf("", "", ",12"), 0);
  EXPECT_EQ(a.Bezeichnung(),
            "Kaufvertrag 4711 vom 01.02.2020, Nr. 4712 vom 03.02.2020 und Mietvertrag vom "
            "01.03.2020 und Werkvertrag über Dachreparatur");
  EXPECT_EQ(a.Fortsetzung(), "<fehlt>");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(KaViZvAnspruchBilden, ClaimThatDoesNotFitGoesToTheContinuation) {
  const std::string lang(340, 'x');
  // Inserted when there is none yet, appended when there is.
  Antrag a("D_MBA_KTONR=7 D_MBA_KONTO=01 D_MBA_ANSPRUCH=" + lang + "\n");
  a.Forderung("Darlehensvertrag", "88", "15.05.2021", "05");
  EXPECT_EQ(a.Ruf(), 0);
  EXPECT_EQ(a.Bezeichnung(), lang);
  EXPECT_EQ(a.Fortsetzung(), " und Darlehensvertrag 88 vom 15.05.2021");
  a.Forderung("Werkvertrag", "", "20.06.2021", "06");
  EXPECT_EQ(a.Ruf(), 0);
  EXPECT_EQ(a.Fortsetzung(),
            " und Darlehensvertrag 88 vom 15.05.2021 und Werkvertrag vom 20.06.2021");
  EXPECT_EQ(a.Bezeichnung(), lang);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  // A continuation of 1100 characters takes nothing more, and nothing changes.
  Antrag voll("D_MBA_KTONR=7 D_MBA_KONTO=01 D_MBA_ANSPRUCH=" + lang + "\n",
              "D_ZU2_KTONR=7 D_ZU2_KONTO=01 D_ZU2_TEXT=" + std::string(1094, 'y') + "\n");
  const std::string vorher = voll.office.Dump("MAND3ZU2") + voll.office.Dump("MAHNANTR");
  voll.Forderung("Darlehensvertrag", "88", "15.05.2021", "05");
  EXPECT_EQ(voll.Ruf(), 0);
  EXPECT_EQ(voll.office.Dump("MAND3ZU2") + voll.office.Dump("MAHNANTR"), vorher);
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Meldung] Die Anspruchsbezeichnung passt nicht mehr in den Zusatzdatensatz "
                "(h\xF6"
                "chstens 1100 Zeichen). Bitte k\xFCrzen Sie die Bezeichnung; es wurde "
                "nichts ge\xE4ndert. -> OK"});
}

// A claim goes whole into the designation or whole into the continuation, never cut and never
// left out without a word: a claim of 349 or 350 characters fills an empty designation, one
// longer than the designation it would begin is refused, and one that would pass the
// continuation's last byte is refused like a full continuation.
TEST(KaViZvAnspruchBilden, AClaimIsNeverCutNorLeftOut) {
  struct Case {
    const char* name;
    std::string antrag;
    std::string fortsetzung;
    std::string bezeichnung;
    const char* marke;
    std::string danach;  // the designation after the call ("" when it stays as it was)
    const char* box;     // a box the call shows ("" none)
  };
  const std::string vorne = "D_MBA_KTONR=7 D_MBA_KONTO=01";
  const std::vector<Case> cases = {
      {"350 Zeichen", vorne, "", std::string(350, 'x'), "", std::string(350, 'x'), ""},
      {"349 Zeichen", vorne, "", std::string(349, 'x'), "", std::string(349, 'x'), ""},
      {"mit Nummer und Datum zu lang", vorne, "", std::string(340, 'x'), "N", "",
       "Die Bezeichnung des Anspruchs ist mit Nummer und Datum 361 Zeichen lang"},
      {"über das Ende der Fortsetzung", vorne + " D_MBA_ANSPRUCH=" + std::string(340, 'x'),
       "D_ZU2_KTONR=7 D_ZU2_KONTO=01 D_ZU2_TEXT=" + std::string(1093, 'y') + "\n",
       std::string(120, 'z'), "", "", "passt nicht mehr in den Zusatzdatensatz"},
  };
  for (const Case& c : cases) {
    Antrag a(c.antrag + "\n", c.fortsetzung);
    const std::string vorher = a.office.Dump("MAND3ZU2") + a.office.Dump("MAHNANTR");
    a.Forderung(c.bezeichnung.c_str(), "R-100", "01.02.2024", "01", c.marke);
    a.Ruf();
    if (c.danach.empty())
      EXPECT_EQ(a.office.Dump("MAND3ZU2") + a.office.Dump("MAHNANTR"), vorher) << c.name;
    else
      EXPECT_EQ(a.Bezeichnung(), c.danach) << c.name;
    if (*c.box)
      EXPECT_TRUE(kvi::testing::JournalHat(c.box)) << c.name;
    else
      EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
  }
  // A designation that the first claim filled takes the next claim into the continuation,
  // behind it.
  Antrag voll;
  voll.Forderung(std::string(350, 'x').c_str(), "", "", "01", "");
  EXPECT_EQ(voll.Ruf(), 0);
  voll.Forderung("Mietvertrag", "M-7", "01.03.2024", "02");
  EXPECT_EQ(voll.Ruf(), 0);
  EXPECT_EQ(voll.Bezeichnung(), std::string(350, 'x'));
  EXPECT_EQ(voll.Fortsetzung(), " und Mietvertrag M-7 vom 01.03.2024");
}

// A claim added once stands once: added again with the same designation, number and date, and
// again after the claim list was filled afresh, the record and its continuation stay byte for
// byte as the first call left them, and the mask says that nothing new was found. Each case
// names where the claim went: the empty designation, behind a claim of another kind, as a
// further claim of its kind, into the continuation, or without number and date.
TEST(KaViZvAnspruchBilden, AClaimIsAddedOnce) {
  struct Case {
    const char* name;
    std::string antrag;  // the designation before
    const char* bezeichnung;
    const char* nummer;
    const char* datum;
    const char* katalog;
    const char* marke;
    const char* listenKatalog;  // a line of this catalogue in the claim list ("": none)
  };
  const std::string vorne = "D_MBA_KTONR=7 D_MBA_KONTO=01 D_MBA_ANSPRUCH=";
  const std::vector<Case> cases = {
      {"leer", vorne + "\"\"", "Kaufvertrag", "R-100", "01.02.2024", "01", "N", ""},
      {"andere Art", vorne + "\"Mietvertrag vom 01.01.2024\"", "Kaufvertrag", "R-100", "01.02.2024",
       "01", "N", ""},
      {"gleiche Art", vorne + "\"Kaufvertrag R-99 vom 01.01.2024\"", "Kaufvertrag", "R-100",
       "01.02.2024", "01", "N", "01"},
      {"Fortsetzung", vorne + std::string(340, 'x'), "Darlehensvertrag", "88", "15.05.2021", "05",
       "N", ""},
      {"ohne Nummer", vorne + "\"Mietvertrag vom 01.01.2024\"", "Nebenkosten", "", "", "07", "",
       ""},
      // The list holds a claim of the kind, but the designation ends with another kind: the
      // claim is joined whole, and its repeat found there.
      {"hinter einer anderen Art",
       vorne + "\"Mietvertrag M-7 vom 01.03.2020 und Kaufvertrag R-100 vom 01.02.2020\"",
       "Mietvertrag", "M-8", "01.04.2020", "02", "N", "02"},
  };
  for (const Case& c : cases) {
    Antrag a(c.antrag + "\n");
    auto liste = [&] {
      kvi::FieldInfo(&a.mask, 0, 9).List()->ClearList();
      if (*c.listenKatalog) a.Zeile(c.listenKatalog, "R-99", "01.01.2024", 3, true);
    };
    liste();
    a.Forderung(c.bezeichnung, c.nummer, c.datum, c.katalog, c.marke);
    ASSERT_EQ(a.Ruf(), 0) << c.name;
    const std::string einmal = kvi::testing::TabelleRoh(&a.mask, "MAHNANTR", "MAHNANTRSA") +
                               kvi::testing::TabelleRoh(&a.mask, "MAND3ZU2", "MAND3ZS2");
    ASSERT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    for (bool neuGefuellt : {false, true}) {
      if (neuGefuellt) liste();
      Journal::Instance().Clear();
      EXPECT_EQ(a.Ruf(), 0) << c.name;
      EXPECT_EQ(kvi::testing::TabelleRoh(&a.mask, "MAHNANTR", "MAHNANTRSA") +
                    kvi::testing::TabelleRoh(&a.mask, "MAND3ZU2", "MAND3ZS2"),
                einmal)
          << c.name << " " << neuGefuellt;
      EXPECT_TRUE(kvi::testing::JournalHat("steht bereits in der Bezeichnung")) << c.name;
    }
    // Another claim of the same kind is a new item: it is added.
    a.Forderung(c.bezeichnung, "Z-7", "09.09.2024", c.katalog, "N");
    Journal::Instance().Clear();
    EXPECT_EQ(a.Ruf(), 0) << c.name;
    EXPECT_NE(kvi::testing::TabelleRoh(&a.mask, "MAHNANTR", "MAHNANTRSA") +
                  kvi::testing::TabelleRoh(&a.mask, "MAND3ZU2", "MAND3ZS2"),
              einmal)
        << c.name;
  }
}

// ", Nr. ..." joins a further claim only behind a claim of its own kind, whatever the list holds:
// behind a claim of another kind it would read as one more of that kind ("Kaufvertrag R-100 vom
// 01.02.2020, Nr. M-8 vom 01.04.2020" a further purchase contract). The "COPY" layout.
TEST(KaViZvAnspruchBilden, AFurtherClaimOnlyBehindItsKind) {
  struct Case {
    const char* name;
    const char* vorher;
    std::vector<const char*> liste;  // catalogue numbers of the list's lines
    const char* bezeichnung;
    const char* nummer;
    const char* katalog;
    const char* nachher;
  };
  const std::vector<Case> cases = {
      {"hinter einer anderen Art",
       "Mietvertrag M-7 vom 01.03.2020 und Kaufvertrag R-100 vom "
       "01.02.2020",
       {"02", "01"},
       "Mietvertrag",
       "M-8",
       "02",
       "Mietvertrag M-7 vom 01.03.2020 und Kaufvertrag R-100 vom 01.02.2020 und Mietvertrag M-8 "
       "vom 01.04.2020"},
      {"hinter seiner Art",
       "Kaufvertrag R-100 vom 01.02.2020 und Mietvertrag M-7 vom 01.03.2020",
       {"01", "02"},
       "Mietvertrag",
       "M-8",
       "02",
       "Kaufvertrag R-100 vom 01.02.2020 und Mietvertrag M-7 vom 01.03.2020, Nr. M-8 vom "
       "01.04.2020"},
      // A kind whose designation begins another's ("Miet" of "Mietvertrag") is another kind.
      {"eine Art, die mit einer anderen beginnt",
       "Mietvertrag M-7 vom 01.03.2020",
       {"02"},
       "Miet",
       "M-8",
       "02",
       "Mietvertrag M-7 vom 01.03.2020 und Miet M-8 vom 01.04.2020"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Antrag a(std::string("D_MBA_KTONR=7 D_MBA_KONTO=01 D_MBA_ANSPRUCH=\"") + c.vorher + "\"\n");
    for (const char* katalog : c.liste) a.Zeile(katalog, "M-7", "01.03.2020", 3, true);
    a.Forderung(c.bezeichnung, c.nummer, "01.04.2020", c.katalog);
    EXPECT_EQ(a.Ruf("", "COPY"), 0);
    EXPECT_EQ(a.Bezeichnung(), c.nachher);
    // Once more: found where it stands, nothing added.
    EXPECT_EQ(a.Ruf("", "COPY"), 0);
    EXPECT_EQ(a.Bezeichnung(), c.nachher);
    EXPECT_TRUE(kvi::testing::JournalHat("steht bereits in der Bezeichnung"));
  }
}

TEST(KaViZvAnspruchBilden, RebuiltFromTheClaimList) {
  Antrag a("D_MBA_KTONR=7 D_MBA_KONTO=01 D_MBA_ANSPRUCH=\"alte Bezeichnung\"\n",
           "D_ZU2_KTONR=7 D_ZU2_KONTO=01 D_ZU2_TEXT=\"alte Fortsetzung\"\n");
  a.Forderung("", "", "", "01", "");
  a.Zeile("01", "R-100", "01.02.2020", 1);
  a.Zeile("01", "R-101", "03.02.2020", 2);
  a.Zeile("  ", "", "", 5);  // an other claim: its supplement's designation
  a.Zeile("02", "", "01.03.2020", 3);
  a.Zeile("  ", "", "", 9);  // no supplement: nothing, not even " und "
  a.Zeile("07", "", "", 4);  // no claim kind: nothing
  EXPECT_EQ(a.Ruf("UPD"), 0);
  // The first line is of item 7's kind, but nothing of that kind stands before it (the
  // designation is empty): it keeps its kind. The second continues it at its number.
  EXPECT_EQ(a.Bezeichnung(),
            "Kaufvertrag R-100 vom 01.02.2020, Nr. R-101 vom 03.02.2020 und Schadensersatz aus "
            "Unfall und Mietvertrag vom 01.03.2020");
  EXPECT_EQ(a.Fortsetzung(), "");
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  // A list that does not fit continues in MAND3ZU2 (inserted when there was none).
  Antrag b;
  b.Forderung(std::string(330, 'x').c_str(), "", "", "09", "");
  b.Zeile("01", "R-100", "01.02.2020", 1);
  b.Zeile("  ", "", "", 5);
  EXPECT_EQ(b.Ruf("UPD", "", ""), 0);
  EXPECT_EQ(b.Bezeichnung(), std::string(330, 'x'));
  EXPECT_EQ(b.Fortsetzung(), " und Kaufvertrag R-100 vom 01.02.2020 und Schadensersatz aus Unfall");
  // Rebuilt again, and again after the claim list was filled afresh: both records stay byte for
  // byte, since the rebuild starts from the mask's designation and an emptied continuation.
  const std::string einmal = kvi::testing::TabelleRoh(&b.mask, "MAHNANTR", "MAHNANTRSA") +
                             kvi::testing::TabelleRoh(&b.mask, "MAND3ZU2", "MAND3ZS2");
  for (bool neuGefuellt : {false, true}) {
    if (neuGefuellt) {
      kvi::FieldInfo(&b.mask, 0, 9).List()->ClearList();
      b.Zeile("01", "R-100", "01.02.2020", 1);
      b.Zeile("  ", "", "", 5);
    }
    EXPECT_EQ(b.Ruf("UPD", "", ""), 0);
    EXPECT_EQ(kvi::testing::TabelleRoh(&b.mask, "MAHNANTR", "MAHNANTRSA") +
                  kvi::testing::TabelleRoh(&b.mask, "MAND3ZU2", "MAND3ZS2"),
              einmal)
        << neuGefuellt;
  }

  // An other claim between two of one kind: the second is no further claim of the first's.
  Antrag d;
  d.Forderung("", "", "", "", "");
  d.Zeile("01", "R-100", "01.02.2020", 1);
  d.Zeile("  ", "", "", 5);
  d.Zeile("01", "R-101", "03.02.2020", 2);
  EXPECT_EQ(d.Ruf("UPD"), 0);
  EXPECT_EQ(d.Bezeichnung(),
            "Kaufvertrag R-100 vom 01.02.2020 und Schadensersatz aus Unfall und Kaufvertrag R-101 "
            "vom 03.02.2020");

  // "COPY": the layout of the copy list, and the designation copied into the field of item 11.
  Antrag c;
  c.Forderung("", "", "", "", "");
  c.Zeile("02", "M-7", "01.03.2020", 3, true);
  EXPECT_EQ(c.Ruf("UPD", "COPY"), 0);
  EXPECT_EQ(c.Bezeichnung(), "Mietvertrag M-7 vom 01.03.2020");
  EXPECT_EQ(kvi::ReadText(&c.mask, 0, 11, 400), "Mietvertrag M-7 vom 01.03.2020");
}

// An item 9 that names no list: the rebuild (which stored the mask's claim alone, the other claims
// of the designation lost) and a claim added with number and date (joined without looking at the
// claims of its kind) are refused naming the item; both records and the copy field stay.
TEST(KaViZvAnspruchBilden, WithoutTheClaimListNothingIsStored) {
  const std::string box =
      "Box [Fehler] Posten 9 des Aufrufs nennt keine Liste der Maske. Es wurde nichts geändert. "
      "-> OK";
  for (const char* operation : {"UPD", ""}) {
    Antrag a(
        "D_MBA_KTONR=7 D_MBA_KONTO=01 D_MBA_ANSPRUCH=\"Kaufvertrag R-100 vom 01.02.2020 und "
        "Mietvertrag vom 01.03.2020\"\n",
        "D_ZU2_KTONR=7 D_ZU2_KONTO=01 D_ZU2_TEXT=\" und Schadensersatz aus Unfall\"\n");
    a.Forderung("Kaufvertrag", "R-101", "03.02.2020", "01");
    kvi::WriteText(&a.mask, 0, 8, operation);
    kvi::WriteText(&a.mask, 0, 11, "vorher");
    const std::string vorher = kvi::testing::TabelleRoh(&a.mask, "MAHNANTR", "MAHNANTRSA") +
                               kvi::testing::TabelleRoh(&a.mask, "MAND3ZU2", "MAND3ZS2");
    EXPECT_EQ(KaViZvAnspruchBilden(&a.mask, 0, "1,MB,,3,4,5,6,7,8,77,COPY,11"), 1000) << operation;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{box}) << operation;
    EXPECT_EQ(kvi::testing::TabelleRoh(&a.mask, "MAHNANTR", "MAHNANTRSA") +
                  kvi::testing::TabelleRoh(&a.mask, "MAND3ZU2", "MAND3ZS2"),
              vorher)
        << operation;
    EXPECT_EQ(kvi::ReadText(&a.mask, 0, 11, 400), "vorher") << operation;
  }
}

TEST(KaViZvAnspruchBilden, LockedDesignationAndMissingRecords) {
  // Byte 493 'T': nothing is rebuilt.
  Antrag a("D_MBA_KTONR=7 D_MBA_KONTO=01 D_MBA_ANSPRUCH=\"bleibt so\" D_MBA_SPERRE=T\n",
           "D_ZU2_KTONR=7 D_ZU2_KONTO=01 D_ZU2_TEXT=\"bleibt auch\"\n");
  a.Zeile("01", "R-100", "01.02.2020", 1);
  EXPECT_EQ(a.Ruf("UPD"), 0);
  EXPECT_EQ(a.Bezeichnung(), "bleibt so");
  EXPECT_EQ(a.Fortsetzung(), "bleibt auch");

  // The bound record not stored yet: -1 without a message.
  Antrag b("D_MBA_KTONR=8 D_MBA_KONTO=01\n");
  b.Forderung("Kaufvertrag", "1", "01.02.2020", "01");
  EXPECT_EQ(b.Ruf(), -1);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  // A transfer definition the mask lacks: 14236; a key number without index: 12033 and -1.
  EXPECT_EQ(KaViZvAnspruchBilden(&b.mask, 0, "1,XX,,3,4,5,6,7,8,9,,11"), 1000);
  EXPECT_EQ(KaViZvAnspruchBilden(&b.mask, 0, "9,MB,,3,4,5,6,7,8,9,,11"), -1);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), (std::vector<int>{14236, 12033}));
}

TEST(KaViZvAnspruchBilden, EveryWriteFailedLeavesBothRecordsAsBefore) {
  struct Case {
    bool mitFortsetzung;  // MAND3ZU2 already there (updated) or not (inserted)
    int operation;
    const char* tabelle;
    int meldung;
  };
  const std::vector<Case> cases = {
      {false, ISAM_INSERT, "MAND3ZU2", 21004},
      {true, ISAM_UPDATE, "MAND3ZU2", 14230},
      {false, ISAM_UPDATE, "MAHNANTR", 14230},
      {true, ISAM_UPDATE, "MAHNANTR", 14230},
  };
  for (const Case& c : cases) {
    Antrag a("D_MBA_KTONR=7 D_MBA_KONTO=01 D_MBA_ANSPRUCH=\"Kaufvertrag vom 01.02.2020\"\n",
             c.mitFortsetzung ? "D_ZU2_KTONR=7 D_ZU2_KONTO=01 D_ZU2_TEXT=alt\n" : "");
    a.Zeile("01", "R-100", "01.02.2020", 1);
    a.Zeile("  ", "", "", 5);
    a.Zeile("02", std::string(20, 'M').c_str(), "01.03.2020", 3);
    // A designation long enough that the rebuild continues in MAND3ZU2.
    a.Forderung(std::string(300, 'x').c_str(), "", "", "09", "");
    const std::string vorher = a.office.Dump("MAHNANTR") + a.office.Dump("MAND3ZU2");
    a.office.Db()->Engine().TestFaults().FailRecord(c.operation, c.tabelle, ISAM_DISK_FULL);
    EXPECT_EQ(a.Ruf("UPD"), 0) << c.tabelle;
    EXPECT_EQ(a.office.Dump("MAHNANTR") + a.office.Dump("MAND3ZU2"), vorher) << c.tabelle;
    const auto& e = Journal::Instance().Entries();
    ASSERT_EQ(e.size(), 1u) << c.tabelle;
    EXPECT_EQ(e[0].number, c.meldung) << c.tabelle;
    EXPECT_NE(e[0].text.find(c.tabelle), std::string::npos) << e[0].text;
    a.office.Db()->Engine().TestFaults().Clear();
  }
}

}  // namespace
