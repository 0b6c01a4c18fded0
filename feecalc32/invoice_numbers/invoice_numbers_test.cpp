#include "feecalc32/invoice_numbers/invoice_numbers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "feecalc32/testing/workstations_testing.h"
#include "isamdb/engine.h"
#include "winapi/clock.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace std::chrono;
using kvi::testing::BookkeepingOffice;
using kvi::testing::BytesOf;

namespace {

constexpr unsigned short kMaerz2005 = 38423;  // 14.03.2005

// The invoice mask (fields 1 number, 2 and 3 targets, 4 date) and the mask that opened it,
// whose field 2 is the marker of mode 0.
struct NummernMasken {
  CKVI_Window eltern;
  CKVI_Window maske;
  explicit NummernMasken(CKVI_IsamKavi* db) : eltern(db), maske(db, &eltern) {
    eltern.AddField(2, FieldKind::Text, 30);
    maske.AddField(1, FieldKind::Text, 12);
    maske.AddField(2, FieldKind::Text, 30);
    maske.AddField(3, FieldKind::Text, 30);
    maske.AddField(4, FieldKind::Date);
    for (int feld = 5; feld <= 6; ++feld) maske.AddField(feld, FieldKind::Long);
  }
  std::string Text(int feld, int ebene = 0) { return ReadText(&maske, ebene, feld, 64); }
};

TEST(KaViKorRechNr, FormsTheInvoiceNumberAndItsNumberLine) {
  struct Case {
    const char* name;
    const char* args;
    const char* nummer;  // number field
    unsigned short tag;  // date field
    const char* marke;   // mode 0: the parent's field 2; mode 2: field 3
    int ergebnis;
    const char* eltern2;  // the parent's field 2 afterwards
    const char* feld2;
    const char* feld3;
  };
  const char* zeile = "0001234/05        14.03.2005";
  const Case cases[] = {
      {"mode 1 with a date field", "1,1,2,3,4", "1234", kMaerz2005, "", 0, "", zeile, "0001234/05"},
      {"mode 1 without date item: today", "1,1,2,3", "1234", kMaerz2005, "", 0, "",
       "0001234/26        02.01.2026", "0001234/26"},
      {"mode 1 with an empty date field: today", "1,1,2,3,4", "1234", KVI_NO_DATE, "", 0, "",
       "0001234/26        02.01.2026", "0001234/26"},
      {"an empty number", "1,1,2,3,4", "", kMaerz2005, "", 0, "", "0000000/05        14.03.2005",
       "0000000/05"},
      {"no number", "1,1,2,3,4", "abc", kMaerz2005, "", 0, "", "0000000/05        14.03.2005",
       "0000000/05"},
      {"seven digits fit", "1,1,2,3,4", "9999999", kMaerz2005, "", 0, "",
       "9999999/05        14.03.2005", "9999999/05"},
      {"more than seven digits: nothing formed", "1,1,2,3,4", "12345678", kMaerz2005, "", 1000, "",
       "", ""},
      {"mode 0: the number line goes to the parent", "0,1,2,3,4", "1234", kMaerz2005, "N", 0, zeile,
       "", "0001234/05"},
      {"mode 0: marker not 'N'", "0,1,2,3,4", "1234", kMaerz2005, "0000001/05", 0, "0000001/05", "",
       ""},
      {"mode 2: the number into both fields", "2,1,2,3,4", "1234", kMaerz2005, "N", 0, "",
       "0001234/05", "0001234/05"},
      {"mode 2: marker not 'N'", "2,1,2,3,4", "1234", kMaerz2005, "X", 0, "", "", "X"},
      {"the mode's high bits do not count", "65537,1,2,3,4", "1234", kMaerz2005, "", 0, "", zeile,
       "0001234/05"},
  };
  SetClock(local_days{2026y / January / 2} + 9h);
  BookkeepingOffice office;
  for (const Case& c : cases) {
    Journal::Instance().Clear();
    NummernMasken m(office.Db());
    WriteText(&m.maske, 0, 1, c.nummer);
    WriteDate(&m.maske, 0, 4, c.tag);
    if (std::string(c.args).starts_with('0')) WriteText(&m.eltern, 0, 2, c.marke);
    if (std::string(c.args).starts_with('2')) WriteText(&m.maske, 0, 3, c.marke);
    EXPECT_EQ(c.ergebnis, KaViKorRechNr(&m.maske, 0, c.args)) << c.name;
    EXPECT_EQ(c.eltern2, m.Text(2, -1)) << c.name;
    EXPECT_EQ(c.feld2, m.Text(2)) << c.name;
    EXPECT_EQ(c.feld3, m.Text(3)) << c.name;
    EXPECT_EQ(c.ergebnis == 0 ? 0u : 1u, Journal::Instance().Entries().size()) << c.name;
    // A number formed of nothing refuses the call: what the fields hold is not its output.
    EXPECT_EQ(c.ergebnis != 0, kvi::LetzterAufruf().abgelehnt) << c.name;
  }
  ResetClock();
}

TEST(KaViKorRechNr, NumberAndYearFieldsAndTheShortForm) {
  BookkeepingOffice office;
  NummernMasken m(office.Db());
  WriteText(&m.maske, 0, 1, "42");
  WriteText(&m.maske, 0, 2, "05");
  EXPECT_EQ(0, KaViKorRechNr(&m.maske, 0, "5,1,2,3"));
  EXPECT_EQ("0000042/05", m.Text(3));
  EXPECT_EQ(0, KaViKorRechNr(&m.maske, 0, "6,1,2"));
  EXPECT_EQ("42/05       ", m.Text(1));
  // Called again, the year stands once; with another year it takes the place of the first.
  EXPECT_EQ(0, KaViKorRechNr(&m.maske, 0, "6,1,2"));
  EXPECT_EQ("42/05       ", m.Text(1));
  WriteText(&m.maske, 0, 2, "06");
  EXPECT_EQ(0, KaViKorRechNr(&m.maske, 0, "6,1,2"));
  EXPECT_EQ("42/06       ", m.Text(1));
  WriteText(&m.maske, 0, 2, "05");
  EXPECT_EQ(0, KaViKorRechNr(&m.maske, 0, "6,1,2"));
  EXPECT_EQ(0, KaViKorRechNr(&m.maske, 0, "4,1,2,3"));  // no such mode: nothing
  EXPECT_EQ("42/05       ", m.Text(1));
}

// A year field without two digits forms no invoice number: "0000042/5" or "0000042/" names no
// invoice. Modes 5 and 6 refuse it with a box that names the year and write nothing.
TEST(KaViKorRechNr, AYearWithoutTwoDigitsIsRefused) {
  for (const char* jahr : {"", "5", "0a", " 5"}) {
    BookkeepingOffice office;
    NummernMasken m(office.Db());
    WriteText(&m.maske, 0, 1, "42");
    WriteText(&m.maske, 0, 2, jahr);
    WriteText(&m.maske, 0, 3, "alt");
    const std::string box = std::string("Box [Fehler] Das Jahr \"") + jahr +
                            "\" der Rechnungsnummer hat nicht zwei Ziffern. Es wurde nichts "
                            "geändert. -> OK";
    Journal::Instance().Clear();
    EXPECT_EQ(1000, KaViKorRechNr(&m.maske, 0, "5,1,2,3")) << jahr;
    EXPECT_EQ("alt", m.Text(3)) << jahr;
    EXPECT_EQ(1000, KaViKorRechNr(&m.maske, 0, "6,1,2")) << jahr;
    EXPECT_EQ("42", m.Text(1)) << jahr;
    EXPECT_EQ(Journal::Instance().Lines(), (std::vector<std::string>{box, box})) << jahr;
  }
}

TEST(KaViKorRechNr, Mode3ReadsTheLinkedNumber) {
  struct Case {
    const char* name;
    int32_t schluessel;
    const char* feld;  // field number of the linked number
    int ergebnis;
    int32_t nummer;  // field 6 afterwards
  };
  const Case cases[] = {
      {"the record of the key", 77, "4", 0, 4711},
      {"a field narrower than 4 bytes", 77, "5", 0, 12},
      {"no record with the key", 78, "4", 0, 0},
      {"a field wider than 4 bytes is refused", 77, "6", 1000, -1},
      {"a field the record lacks is refused", 77, "9", 1000, -1},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(
        "table TVERKN\nD_TV_NR=77 D_TV_ART=10 D_TV_REST=000000 D_TV_LINK=4711 D_TV_KURZ=12\n"
        "D_TV_NR=77 D_TV_ART=11 D_TV_REST=000000 D_TV_LINK=9\n");
    NummernMasken m(office.Db());
    WriteLong(&m.maske, 0, 5, c.schluessel);
    WriteLong(&m.maske, 0, 6, -1);
    const std::string args = std::string("3,TVERKN,TVERKNSA,0,") + c.feld + ",5,6";
    EXPECT_EQ(c.ergebnis, KaViKorRechNr(&m.maske, 0, args.c_str())) << c.name;
    EXPECT_EQ(c.nummer, ReadLong(&m.maske, 0, 6)) << c.name;
    EXPECT_EQ(c.ergebnis == 0 ? 0u : 1u, Journal::Instance().Entries().size()) << c.name;
  }
}

// The first link record, byte for byte: automatic number, kind, invoice number (blank-filled
// when shorter), the two values, blanks.
std::string Verknuepfung(int32_t nummer, const char* art, const char* rechnung, int32_t w1,
                         int32_t w2) {
  std::string satz(32, ' ');
  satz.replace(0, 4, BytesOf(nummer));
  satz.replace(4, 1, art);
  std::string r(rechnung);
  r.resize(10, ' ');
  satz.replace(5, 10, r);
  satz.replace(15, 4, BytesOf(w1));
  satz.replace(19, 4, BytesOf(w2));
  return satz;
}

TEST(KaViKorRechNr, Mode7WritesTheFirstLink) {
  BookkeepingOffice office;
  CKVI_Window mask(office.Db());
  mask.AddField(2, FieldKind::Text, 1);
  mask.AddField(3, FieldKind::Text, 10);
  for (int feld = 4; feld <= 6; ++feld) mask.AddField(feld, FieldKind::Long);
  WriteText(&mask, 0, 2, "L");
  WriteText(&mask, 0, 3, "0001234/05");
  WriteLong(&mask, 0, 4, 1);
  WriteLong(&mask, 0, 5, -7);
  EXPECT_EQ(0, KaViKorRechNr(&mask, 0, "7,0,2,3,4,5,6"));
  EXPECT_EQ(1, ReadLong(&mask, 0, 6));
  WriteText(&mask, 0, 3, "42/05");
  EXPECT_EQ(0, KaViKorRechNr(&mask, 0, "7,0,2,3,4,5,6"));
  EXPECT_EQ(2, ReadLong(&mask, 0, 6));
  EXPECT_EQ(office.RecordBytes("RNRLINK"), (std::vector<std::string>{
                                               Verknuepfung(1, "L", "0001234/05", 1, -7),
                                               Verknuepfung(2, "L", "42/05", 1, -7),
                                           }));

  // A skip flag other than 0: 0 into the field of item 2, nothing inserted.
  WriteLong(&mask, 0, 4, 99);
  EXPECT_EQ(0, KaViKorRechNr(&mask, 0, "7,1,4,3,5,6"));
  EXPECT_EQ(0, ReadLong(&mask, 0, 4));
  EXPECT_EQ(2u, office.RecordBytes("RNRLINK").size());
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// The link of an invoice number is written once, through the export and through mode 7 alike:
// called again (also with other values) the call answers the number of the link that stands and
// writes nothing; another kind or another invoice number is a link of its own.
TEST(KaViKorWriteFirstRnr, TheLinkOfAnInvoiceNumberIsWrittenOnce) {
  struct Aufruf {
    const char* art;
    const char* rechnung;
    int32_t wert1;
    int32_t antwort;
  };
  const std::vector<Aufruf> aufrufe = {
      {"L", "0000002/05", 1, 41}, {"L", "0000002/05", 1, 41}, {"L", "2/05", 3, 42},
      {"L", "0000002/05", 3, 41}, {"M", "0000002/05", 1, 43}, {"L", "0000004/05", 1, 44},
  };
  for (const bool mitModus : {false, true}) {
    SCOPED_TRACE(mitModus ? "KaViKorRechNr 7" : "KaViKorWriteFirstRnr");
    BookkeepingOffice office("table RNRLINK\nD_RNRL_AUTO=40 D_RNRL_RECHNR=0000001/05\n");
    CKVI_Window mask(office.Db());
    mask.AddField(2, FieldKind::Text, 1);
    mask.AddField(3, FieldKind::Text, 10);
    for (int feld = 4; feld <= 6; ++feld) mask.AddField(feld, FieldKind::Long);
    for (const Aufruf& a : aufrufe) {
      int32_t antwort = 0;
      if (mitModus) {
        WriteText(&mask, 0, 2, a.art);
        WriteText(&mask, 0, 3, a.rechnung);
        WriteLong(&mask, 0, 4, a.wert1);
        WriteLong(&mask, 0, 5, 2);
        EXPECT_EQ(0, KaViKorRechNr(&mask, 0, "7,0,2,3,4,5,6"));
        antwort = ReadLong(&mask, 0, 6);
      } else {
        antwort = KaViKorWriteFirstRnr(&mask, 0, a.art, a.rechnung, a.wert1, 2);
      }
      EXPECT_EQ(a.antwort, antwort) << a.art << " " << a.rechnung;
    }
    const std::vector<std::string> saetze = office.RecordBytes("RNRLINK");
    ASSERT_EQ(5u, saetze.size());
    EXPECT_EQ(Verknuepfung(41, "L", "0000002/05", 1, 2), saetze[1]);
    EXPECT_EQ(Verknuepfung(42, "L", "2/05", 3, 2), saetze[2]);
    EXPECT_EQ(Verknuepfung(43, "M", "0000002/05", 1, 2), saetze[3]);
    EXPECT_EQ(Verknuepfung(44, "L", "0000004/05", 1, 2), saetze[4]);
    EXPECT_TRUE(Journal::Instance().Entries().empty());
  }
}

// Two workstations write the link of one invoice number at the same moment, each in a process of
// its own: the second one's unit of work waits for the first one's and answers its link.
TEST(KaViKorWriteFirstRnr, TwoWorkstationsWriteTheLinkOnce) {
  BookkeepingOffice office("table RNRLINK\nD_RNRL_AUTO=40 D_RNRL_RECHNR=0000001/05\n");
  CKVI_Window mask(office.Db());
  kvi::testing::ZweiterArbeitsplatz zweiter(office.Root(), [](CKVI_IsamKavi* db) {
    CKVI_Window m(db);
    return KaViKorWriteFirstRnr(&m, 0, "L", "0000002/05", 1, 2) == 41;
  });
  office.Db()->Engine().TestFaults().AfterRead("RNRLINK", 1, [&] { zweiter.Los(); });
  EXPECT_EQ(41, KaViKorWriteFirstRnr(&mask, 0, "L", "0000002/05", 1, 2));
  EXPECT_TRUE(zweiter.Gut());
  EXPECT_EQ(2u, office.RecordBytes("RNRLINK").size());
}

TEST(KaViKorWriteFirstRnr, InsertsUnlessSkippedAndReturnsTheNumberGiven) {
  BookkeepingOffice office("table RNRLINK\nD_RNRL_AUTO=40 D_RNRL_RECHNR=0000001/05\n");
  CKVI_Window mask(office.Db());
  EXPECT_EQ(0, KaViKorWriteFirstRnr(&mask, 1, "L", "0000002/05", 1, 2));
  EXPECT_EQ(41, KaViKorWriteFirstRnr(&mask, 0, "L", "0000002/05", 1, 2));
  // Without an invoice number there is nothing to link: refused with a box and nothing
  // inserted, however often it is called (a blank link was inserted anew on each call).
  const std::string keineNummer =
      "Box [Fehler] Die Rechnungsnummer fehlt; ohne sie wird keine Verknüpfung geschrieben. Es "
      "wurde nichts geändert. -> OK";
  EXPECT_EQ(0, KaViKorWriteFirstRnr(&mask, 0, nullptr, nullptr, 0, 0));
  EXPECT_EQ(0, KaViKorWriteFirstRnr(&mask, 0, "L", "          ", 1, 2));
  EXPECT_EQ(Journal::Instance().Lines(), (std::vector<std::string>{keineNummer, keineNummer}));
  Journal::Instance().Clear();
  const std::vector<std::string> saetze = office.RecordBytes("RNRLINK");
  ASSERT_EQ(2u, saetze.size());
  EXPECT_EQ(Verknuepfung(41, "L", "0000002/05", 1, 2), saetze[1]);

  // An insert that fails: message 21004 "RNRLINK" and 0.
  office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "RNRLINK", ISAM_IO_ERROR);
  EXPECT_EQ(0, KaViKorWriteFirstRnr(&mask, 0, "L", "0000003/05", 1, 2));
  EXPECT_EQ(2u, office.RecordBytes("RNRLINK").size());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Meldung 21004: Der Datensatz kann nicht geschrieben werden: RNRLINK"});
}

}  // namespace
