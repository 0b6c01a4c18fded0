// KaViKosKostenBlattFunktion sub-functions 9, 15 and 23: the records a booked invoice billed,
// marked and linked to it in the office database, all of them or none; and the posting marked
// by 15 found billed by 16.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/record.h"
#include "costcalc32/testing/kosto_function_testing.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/taken_once_testing.h"

namespace {

using namespace kosto_test;
using kvi::ReadLong;
using kvi::WriteLong;
using kvi::WriteText;
using kvi::testing::TestOffice;

// Three postings of the account 4711; the second is billed already.
const char* const kBuchungen =
    "table MAND3\n"
    "D_KTONR=4711 D_BELDAT=10.01.2002 D_ZAEHLER=2001 D_BUCHSYMB=RMZ D_BSTFRA=116 D_ZUORDNUNG=0\n"
    "D_KTONR=4711 D_BELDAT=12.01.2002 D_ZAEHLER=2002 D_BUCHSYMB=GKV D_BSTFRA=-85 D_ZUORDNUNG=1\n"
    "D_KTONR=4711 D_BELDAT=15.01.2002 D_ZAEHLER=2003 D_BUCHSYMB=GKV D_BSTFRA=-40 D_ZUORDNUNG=0\n";

// The records of the escrow ledger and the travel records: movement 1002 and travel record 502
// are billed already.
const char* const kSaetze =
    "table MBBEWEG\n"
    "D_MB_AUTO=1001 D_MB_MASSE=4 D_MB_BETRAG=10000 D_MBBEABG=\"\"\n"
    "D_MB_AUTO=1002 D_MB_MASSE=4 D_MB_BETRAG=2000 D_MBBEABG=1\n"
    "D_MB_AUTO=1003 D_MB_MASSE=4 D_MB_BETRAG=300 D_MBBEABG=\"\"\n"
    "table REISEKO\n"
    "D_REKONR=501 D_REKO_AZ=4711 D_REKO_TEXT=Fahrt D_REKO_BETRAG=12,40 D_REKO_RECHNR=\"\"\n"
    "D_REKONR=502 D_REKO_AZ=4711 D_REKO_TEXT=Fahrt D_REKO_BETRAG=8 D_REKO_RECHNR=0000012/02\n";

// The mask of the booking: invoice number 20, account 21, count 22 and the lists 23 and 24, the
// integer y 25 and the number x 26 of sub-function 9.
struct Buchungsmaske {
  explicit Buchungsmaske(TestOffice& buero) : mask(buero.Db()) {
    mask.AddField(20, FieldKind::Text, 12);
    mask.AddField(21, FieldKind::Long);
    mask.AddField(25, FieldKind::Long);
    mask.AddField(26, FieldKind::Long);
    WriteText(&mask, 0, 20, "0000060/02");
    WriteLong(&mask, 0, 21, 4711);
    kvi::Journal::Instance().Clear();
  }
  ~Buchungsmaske() { kvi::Journal::Instance().Clear(); }
  int Buchungen(const std::string& verweise = "RECHZUR", const std::string& marke = "19") {
    return Funktion(mask,
                    "15," + verweise + ",RECHZURSA,1,20,21,22,23,24,MAND3,MAND3SA,1," + marke);
  }
  int Saetze(const std::string& tabelle, const std::string& satzart, const std::string& verweise,
             const std::string& marke) {
    return Funktion(mask, "23," + verweise + "," + verweise + "SA,1,20,22,23," + tabelle + "," +
                              satzart + ",0," + marke);
  }
  std::vector<std::string> Meldungen() { return kvi::Journal::Instance().Lines(); }

  CKVI_Window mask;
};

// Sub-function 15: the first and third posting are marked and linked; the second, billed
// before, gets no second link, and the place no line filled (0) is passed over. Then the lists
// are gone and their fields and the count hold 0. Sub-function 16 finds the three billed.
TEST(BuchungenMarkieren, MarksAndLinksThePostingsNotBilledYet) {
  TestOffice buero(kBuchungen);
  Buchungsmaske m(buero);
  const std::size_t objekte = kvi::CarriedCount();
  NummernSetzen(m.mask, 22, 23, {k10012002, k12012002, k15012002, 0});
  NummernSetzen(m.mask, 22, 24, {2001, 2002, 2003, 0});
  ASSERT_EQ(m.Buchungen(), 0);
  EXPECT_TRUE(m.Meldungen().empty());
  EXPECT_EQ(buero.Dump("RECHZUR"),
            "D_RZ_AUTO=1 D_RZ_RECHNR=0000060/02 D_RZ_KTONR=4711 D_RZ_BELDAT=10.01.2002 "
            "D_RZ_ZAEHLER=2001 D_RZ_MALFD=0\n"
            "D_RZ_AUTO=2 D_RZ_RECHNR=0000060/02 D_RZ_KTONR=4711 D_RZ_BELDAT=15.01.2002 "
            "D_RZ_ZAEHLER=2003 D_RZ_MALFD=0\n");
  const std::string buchungen = buero.Dump("MAND3");
  for (const char* zaehler : {"2001", "2002", "2003"})
    EXPECT_NE(buchungen.find(std::string("D_ZAEHLER=") + zaehler), std::string::npos);
  EXPECT_EQ(buchungen.find("D_ZUORDNUNG=0"), std::string::npos) << buchungen;
  for (int feld : {22, 23, 24}) EXPECT_EQ(ReadLong(&m.mask, 0, feld), 0) << feld;
  EXPECT_EQ(kvi::CarriedCount(), objekte);

  // The sheet that billed them: every line of these postings leaves, the shared court cost with
  // its text row; the instance is recalculated (116,00 - 116,00 + 85,00 + 40,00 = 125,00 before).
  FunktionsMasken s(buero.Db());
  s.Setzen(
      Verbinden(
          Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Auslagen", "100,00"),
          Schluss("Kaufvertrag", "100,00", "16,00", "16,00", "125,00",
                  {KontoZeile("sZAHL0", "Zahlung", "-116,00", "MAND3", "10.01.2002", "2001"),
                   KontoZeile("aGERI0", "Grundbuchamt", "85,00", "MAND3", "12.01.2002", "2002"),
                   KontoZeile("AGERI0", "Gerichtskasse", "", "MAND3P", "15.01.2002", "2003"),
                   KontoZeile("aGERI1", "Ihr Anteil", "40,00", "MAND3P", "15.01.2002", "2003")
                       .Marke(86, 'P')})),
      0);
  s.K.AddField(16, FieldKind::Long);
  WriteLong(&s.K, 0, 16, 4711);
  ASSERT_EQ(Funktion(s.K, "16,10,MAND3,MAND3SA,1,16,11,12,14,13,15"), 0);
  ExpectSheet(
      Verbinden(Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Auslagen", "100,00"),
                Schluss("Kaufvertrag", "100,00", "16,00", "16,00", "116,00")),
      s.Zeilen(), "billed postings removed");
}

// A failure on the way leaves every posting as it was and writes no link: the second link that
// can not be written, a posting that is missing, a mark field or a table the dictionary does not
// know. The lists go after a failure of the marking; an unknown name stops before it.
TEST(BuchungenMarkieren, AFailureWritesNothing) {
  struct Fall {
    const char* name;
    std::vector<int32_t> zaehler;
    bool einfuegenScheitert;
    std::string verweise;
    std::string marke;
    std::string meldung;
    bool listenWeg;
  };
  const Fall faelle[] = {
      {"second link",
       {2001, 2003},
       true,
       "RECHZUR",
       "19",
       "Meldung 21004: Der Datensatz kann nicht geschrieben werden: RECHZUR",
       true},
      {"a posting missing",
       {2001, 2004},
       false,
       "RECHZUR",
       "19",
       "Meldung 14237: Datensatz nicht gefunden: MAND3",
       true},
      {"an unknown link table",
       {2001, 2003},
       false,
       "RECHZURX",
       "19",
       "Box [Systemmeldung] Die Tabelle RECHZURX ist in der Datenbank nicht vorhanden. "
       "Fehlerstatus: 90 -> OK",
       false},
      {"an unknown mark field",
       {2001, 2003},
       false,
       "RECHZUR",
       "99",
       "Box [Systemmeldung] Die Satzart MAND3SA der Tabelle MAND3 hat kein Feld 99. -> OK",
       false},
  };
  for (const Fall& f : faelle) {
    TestOffice buero(kBuchungen);
    Buchungsmaske m(buero);
    const std::string vorher = buero.Dump("MAND3");
    NummernSetzen(m.mask, 22, 23, {k10012002, k15012002});
    NummernSetzen(m.mask, 22, 24, f.zaehler);
    if (f.einfuegenScheitert)
      buero.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "RECHZUR", ISAM_IO_ERROR, 2);
    EXPECT_EQ(m.Buchungen(f.verweise, f.marke), 1000) << f.name;
    EXPECT_EQ(m.Meldungen(), std::vector<std::string>{f.meldung}) << f.name;
    EXPECT_EQ(buero.Dump("MAND3"), vorher) << f.name;
    EXPECT_EQ(buero.Dump("RECHZUR"), "") << f.name;
    EXPECT_EQ(ReadLong(&m.mask, 0, 22) == 0, f.listenWeg) << f.name;
    EXPECT_EQ(Nummern(m.mask, 24).empty(), f.listenWeg) << f.name;
  }
}

// Sub-function 23: an escrow movement gets the flag '1', a travel record the invoice number;
// a record marked before (and the place 0) gets nothing; the list goes. With every movement
// marked before nothing is written.
TEST(SaetzeMarkieren, MarksAndLinksTheRecordsNotBilledYet) {
  struct Fall {
    const char* name;
    std::string tabelle, satzart, verweise, marke;
    std::vector<int32_t> nummern;
    std::string nachher;  // the record table's line of the first record afterwards
    std::string verweis;  // the links written
  };
  const Fall faelle[] = {
      {"escrow movements",
       "MBBEWEG",
       "MBBEWEGSA",
       "RECHMB",
       "6",
       {1001, 1002, 0, 1003},
       "D_MB_AUTO=1001 D_MB_MASSE=4 D_MB_DATUM=- D_MB_BETRAG=10000,00 D_MB_TEXT=\"\" "
       "D_MBBEABG=1",
       "D_RM_AUTO=1 D_RM_RECHNR=0000060/02 D_MB_IDX_MASSE=1001\n"
       "D_RM_AUTO=2 D_RM_RECHNR=0000060/02 D_MB_IDX_MASSE=1003\n"},
      {"movements billed before",
       "MBBEWEG",
       "MBBEWEGSA",
       "RECHMB",
       "6",
       {1002},
       "D_MB_AUTO=1001 D_MB_MASSE=4 D_MB_DATUM=- D_MB_BETRAG=10000,00 D_MB_TEXT=\"\" "
       "D_MBBEABG=\"\"",
       ""},
      {"travel records",
       "REISEKO",
       "REISEKOSA",
       "RECHRK",
       "6",
       {502, 501},
       "D_REKONR=501 D_REKO_AZ=4711 D_REKO_DATUM=- D_REKO_TEXT=Fahrt D_REKO_BETRAG=12,40 "
       "D_REKO_RECHNR=0000060/02 D_REKO_RDAT=-",
       "D_RK_AUTO=1 D_RK_RECHNR=0000060/02 D_RK_REKONR=501\n"},
  };
  for (const Fall& f : faelle) {
    TestOffice buero(kSaetze);
    Buchungsmaske m(buero);
    const std::size_t objekte = kvi::CarriedCount();
    NummernSetzen(m.mask, 22, 23, f.nummern);
    ASSERT_EQ(m.Saetze(f.tabelle, f.satzart, f.verweise, f.marke), 0) << f.name;
    EXPECT_TRUE(m.Meldungen().empty()) << f.name;
    const std::string saetze = buero.Dump(f.tabelle.c_str());
    EXPECT_EQ(saetze.substr(0, saetze.find('\n')), f.nachher) << f.name;
    EXPECT_EQ(buero.Dump(f.verweise.c_str()), f.verweis) << f.name;
    EXPECT_EQ(ReadLong(&m.mask, 0, 22), 0) << f.name;
    EXPECT_EQ(ReadLong(&m.mask, 0, 23), 0) << f.name;
    EXPECT_EQ(kvi::CarriedCount(), objekte) << f.name;
  }
}

// A record whose update fails after another was marked: nothing stays marked or linked.
TEST(SaetzeMarkieren, AFailedUpdateWritesNothing) {
  TestOffice buero(kSaetze);
  Buchungsmaske m(buero);
  const std::string vorher = buero.Dump("MBBEWEG");
  NummernSetzen(m.mask, 22, 23, {1001, 1003});
  buero.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "MBBEWEG", ISAM_IO_ERROR, 2);
  EXPECT_EQ(m.Saetze("MBBEWEG", "MBBEWEGSA", "RECHMB", "6"), 1000);
  EXPECT_EQ(m.Meldungen(), std::vector<std::string>{
                               "Meldung 14230: Der Datensatz kann nicht geändert werden: MBBEWEG"});
  EXPECT_EQ(buero.Dump("MBBEWEG"), vorher);
  EXPECT_EQ(buero.Dump("RECHMB"), "");
}

// The keys and the invoice number enter whole or not at all: a posting number beyond 16 bits
// (cut, 65537 named posting 1 of the day) and an invoice number of 11 characters (cut to 10,
// "0000060/021" named invoice 0000060/02) are refused before anything is written, in each of
// sub-functions 15, 23 and 9; the lists stay with the host.
TEST(BuchungenMarkieren, KeysAndInvoiceNumbersEnterWhole) {
  struct Fall {
    const char* name;
    const char* rechnung;
    int32_t zaehler;
    const char* box;
  };
  const char* const zuLang =
      "Box [Fehler] Die Rechnungsnummer \"0000060/021\" ist länger als 10 Zeichen. Es wurde "
      "nichts geändert. -> OK";
  const Fall faelle[] = {
      {"a posting number beyond 16 bits", "0000060/02", 65537,
       "Box [Fehler] Die Nummer der Buchung 65.537 liegt nicht zwischen 0 und 65.535. Es wurde "
       "nichts geändert. -> OK"},
      {"an invoice number of 11 characters", "0000060/021", 2001, zuLang},
  };
  for (const Fall& f : faelle) {
    TestOffice buero(std::string(kBuchungen) + kSaetze);
    Buchungsmaske m(buero);
    WriteText(&m.mask, 0, 20, f.rechnung);
    NummernSetzen(m.mask, 22, 23, {k10012002});
    NummernSetzen(m.mask, 22, 24, {f.zaehler});
    const std::string vorher = buero.Dump("MAND3") + buero.Dump("RECHZUR");
    m.Buchungen();
    EXPECT_EQ(buero.Dump("MAND3") + buero.Dump("RECHZUR"), vorher) << f.name;
    EXPECT_EQ(m.Meldungen(), std::vector<std::string>{f.box}) << f.name;
    EXPECT_EQ(Nummern(m.mask, 24), std::vector<int32_t>{f.zaehler}) << f.name;
  }
  TestOffice buero(kSaetze);
  Buchungsmaske m(buero);
  WriteText(&m.mask, 0, 20, "0000060/021");
  NummernSetzen(m.mask, 22, 23, {501});
  const std::string vorher = buero.Dump("REISEKO") + buero.Dump("RECHRK");
  m.Saetze("REISEKO", "REISEKOSA", "RECHRK", "5");
  EXPECT_EQ(buero.Dump("REISEKO") + buero.Dump("RECHRK"), vorher);
  EXPECT_EQ(m.Meldungen(), std::vector<std::string>{zuLang});
  kvi::Journal::Instance().Clear();
  m.mask.AddField(25, FieldKind::Long);
  Funktion(m.mask, "9,RECHNOT,RECHNOTSA,0,22,23,26,25,20");
  EXPECT_EQ(buero.Dump("RECHNOT"), "");
  EXPECT_EQ(m.Meldungen(), std::vector<std::string>{zuLang});
}

// Sub-function 9: a link for every number but x and 0, laid out byte for byte (the text
// NUL-filled, every other byte 0); all of them or none.
TEST(VerweiseSchreiben, LinksEveryNumberButX) {
  TestOffice buero;
  Buchungsmaske m(buero);
  WriteLong(&m.mask, 0, 25, 0x01020304);
  WriteLong(&m.mask, 0, 26, 12);
  WriteText(&m.mask, 0, 20, "R-17");
  NummernSetzen(m.mask, 22, 23, {11, 0, 12, 13});
  ASSERT_EQ(Funktion(m.mask, "9,RECHNOT,RECHNOTSA,0,22,23,26,25,20"), 0);
  kvi::Record verweis(&m.mask, "RECHNOT", "RECHNOTSA", 0);
  std::vector<std::string> saetze;
  for (int status = verweis.Read(ISAM_GET_FIRST); status == ISAM_OK;
       status = verweis.Read(ISAM_GET_NEXT))
    saetze.emplace_back(verweis.Data(), 32);
  const std::string y("\x04\x03\x02\x01", 4);
  const std::string text("R-17\0\0\0\0\0\0", 10);
  const std::string rest(10, '\0');
  EXPECT_EQ(saetze,
            (std::vector<std::string>{
                std::string("\x01\0\0\0", 4) + y + std::string("\x0b\0\0\0", 4) + text + rest,
                std::string("\x02\0\0\0", 4) + y + std::string("\x0d\0\0\0", 4) + text + rest}));
  EXPECT_EQ(Nummern(m.mask, 23), std::vector<int32_t>({11, 0, 12, 13}));  // the list stays

  // The same records for another invoice, the second insert failing.
  WriteText(&m.mask, 0, 20, "R-18");
  buero.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "RECHNOT", ISAM_IO_ERROR, 2);
  const std::string vorher = buero.Dump("RECHNOT");
  EXPECT_EQ(Funktion(m.mask, "9,RECHNOT,RECHNOTSA,0,22,23,26,25,20"), 1000);
  EXPECT_EQ(buero.Dump("RECHNOT"), vorher);
  EXPECT_EQ(m.Meldungen(),
            std::vector<std::string>{
                "Meldung 21004: Der Datensatz kann nicht geschrieben werden: RECHNOT"});
}

// Sub-function 9 links a record to an invoice once, found by the integer y, record and invoice:
// called again, also with the list made afresh, it links nothing and says so; a new number of
// the list is linked alone. The link of record 77 to another invoice does not count, nor does
// its link to this invoice under another y (it was found "already there" and left out).
struct Auslagenverweise : kvi::testing::TakingScene {
  TestOffice buero{
      "table RECHNOT\nD_RN_WERT=9 D_RN_SATZNR=77 D_RN_RECHNR=0000059/02\n"
      "D_RN_WERT=8 D_RN_SATZNR=77 D_RN_RECHNR=0000060/02\n"};
  Buchungsmaske m{buero};
  std::vector<int32_t> liste = {77, 78};
  Auslagenverweise() {
    WriteLong(&m.mask, 0, 25, 9);
    WriteLong(&m.mask, 0, 26, 0);
    RefillList();
  }
  void RefillList() override { NummernSetzen(m.mask, 22, 23, liste); }
  int Call() override { return Funktion(m.mask, "9,RECHNOT,RECHNOTSA,0,22,23,26,25,20"); }
  void CheckFirst() override {
    EXPECT_EQ(buero.Dump("RECHNOT"),
              "D_RN_AUTO=1 D_RN_WERT=9 D_RN_SATZNR=77 D_RN_RECHNR=0000059/02\n"
              "D_RN_AUTO=2 D_RN_WERT=8 D_RN_SATZNR=77 D_RN_RECHNR=0000060/02\n"
              "D_RN_AUTO=3 D_RN_WERT=9 D_RN_SATZNR=77 D_RN_RECHNR=0000060/02\n"
              "D_RN_AUTO=4 D_RN_WERT=9 D_RN_SATZNR=78 D_RN_RECHNR=0000060/02\n");
  }
  kvi::testing::Stand State() override { return {buero.Dump("RECHNOT")}; }
  bool SelectNewItem() override {
    liste = {78, 79, 77, 79};
    RefillList();
    return true;
  }
  void CheckNewItem(const kvi::testing::Stand& vorher,
                    const kvi::testing::Stand& nachher) override {
    EXPECT_EQ(nachher[0],
              vorher[0] + "D_RN_AUTO=5 D_RN_WERT=9 D_RN_SATZNR=79 D_RN_RECHNR=0000060/02\n");
  }
};

TEST(VerweiseSchreiben, EachRecordLinkedToTheInvoiceOnce) {
  kvi::testing::RunTakingCases(
      {{"links", kvi::testing::MakeScene<Auslagenverweise>(),
        kvi::testing::NothingNewBox("Die Datensätze sind bereits mit der Rechnung 0000060/02 "
                                    "verknüpft. Es wurde nichts geändert.")}});
}

}  // namespace
