#include "costcalc32/debit_posting/notary_debit_posting.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/list_line.h"
#include "common/record.h"
#include "costcalc32/exports.h"
#include "isamdb/engine.h"
#include "isamdb/faults.h"
#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

using Zeilen = std::vector<std::string>;

int Soll(CKVI_Window& mask, const std::string& args) {
  return KaViKosSoll(&mask, 0, args.c_str());
}

// A mask with a multiple-selection list (1), a single-selection list (2), a combo box (3), text
// fields 4 (3 characters) and 5 (a row), double fields 6 to 8 and integer fields 9 and 10.
struct SollMaske {
  CKVI_Window mask;
  explicit SollMaske(CKVI_IsamKavi* db) : mask(db) {
    mask.AddField(1, FieldKind::MultiList);
    mask.AddField(2, FieldKind::List);
    mask.AddField(3, FieldKind::Combo);
    mask.AddField(4, FieldKind::Text, 3);
    mask.AddField(5, FieldKind::Text, 200);
    for (int feld : {6, 7, 8}) mask.AddField(feld, FieldKind::Double);
    for (int feld : {9, 10}) mask.AddField(feld, FieldKind::Long);
  }
  TListBox& Liste(int feld) { return *dynamic_cast<TListBox*>(mask.Field(feld)->control.get()); }
  void Fuellen(int feld, const Zeilen& zeilen, const std::vector<int>& auswahl = {}) {
    ListeFuellen(Liste(feld), zeilen, auswahl);
  }
  std::vector<int> Auswahl(int feld) { return SelectedLines(Liste(feld)); }
};

TEST(KaViKosSoll, AddsShowsTheBookingCodeAndSelectsByTheBeginning) {
  TestOffice office;
  SollMaske m(office.Db());
  WriteDouble(&m.mask, 0, 6, 100.10);
  WriteDouble(&m.mask, 0, 7, 19.02);
  EXPECT_EQ(0, Soll(m.mask, "1,6,7,8"));
  EXPECT_DOUBLE_EQ(119.12, ReadDouble(&m.mask, 0, 8));

  const std::pair<const char*, const char*> codes[] = {
      {"RRS", "RRE"}, {"RGE", "RSC"}, {"RHG", "RHV"}, {"RRE", "RRE"}, {"STO", "STO"}};
  for (const auto& [code, gezeigt] : codes) {
    WriteText(&m.mask, 0, 4, code);
    EXPECT_EQ(0, Soll(m.mask, "5,3,4"));
    EXPECT_EQ(gezeigt, m.mask.Field(3)->control->GetWindowText()) << code;
  }

  // Sub-function 8: the first line that begins with the text in any letter case; none: no line.
  m.Fuellen(2, {" AB 1", "abc 2", "ABC 3"});
  WriteText(&m.mask, 0, 4, "ABC");
  EXPECT_EQ(0, Soll(m.mask, "8,2,4"));
  EXPECT_EQ(1, m.Liste(2).GetSelIndex());
  WriteText(&m.mask, 0, 4, "XYZ");
  EXPECT_EQ(0, Soll(m.mask, "8,2,4"));
  EXPECT_EQ(-1, m.Liste(2).GetSelIndex());

  // 4, 11 and numbers without an operation do nothing; so does a list the mask lacks.
  for (const char* args : {"4,6,7,8", "11,6,7,8", "13,6,7,8", "8,42,4", "3,42"}) {
    EXPECT_EQ(0, Soll(m.mask, args)) << args;
    EXPECT_DOUBLE_EQ(119.12, ReadDouble(&m.mask, 0, 8)) << args;
  }
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  // A sum beyond the largest amount is refused; the sum field keeps what it held.
  WriteDouble(&m.mask, 0, 6, 999999999.99);
  WriteDouble(&m.mask, 0, 7, 0.01);
  EXPECT_EQ(1000, Soll(m.mask, "1,6,7,8"));
  EXPECT_DOUBLE_EQ(119.12, ReadDouble(&m.mask, 0, 8));
  ASSERT_EQ(1u, Journal::Instance().Entries().size());
  EXPECT_NE(std::string::npos, Journal::Instance().Entries()[0].text.find("liegt nicht zwischen"));
  Journal::Instance().Clear();
}

// The raw records of MAND2 in the order of its key 0.
std::vector<std::string> Teilnehmer(TestOffice& office) {
  std::vector<std::string> saetze;
  std::string satz(1024, '\0'), schluessel(256, '\0');
  int laenge = static_cast<int>(satz.size());
  for (int op = ISAM_GET_FIRST; office.Db()->KVI_isamkavi(op, "", "MAND2", satz.data(), &laenge,
                                                          schluessel.data(), 0) == ISAM_OK;
       op = ISAM_GET_NEXT) {
    saetze.push_back(satz.substr(0, laenge));
    laenge = static_cast<int>(satz.size());
  }
  return saetze;
}

TEST(KaViKosSoll, FindsOrMakesThePlaceholderParticipant) {
  TestOffice office("table MAND2\nD_M2NR=5 D_M2SUNA=MUELLER\n");
  SollMaske m(office.Db());
  Journal::Instance().Clear();
  EXPECT_EQ(0, Soll(m.mask, "2,MAND2,MAND2SA,1,9"));
  EXPECT_EQ(6, ReadLong(&m.mask, 0, 9));
  std::vector<std::string> saetze = Teilnehmer(office);
  ASSERT_EQ(2u, saetze.size());
  int32_t nummer = 0;
  std::memcpy(&nummer, saetze[1].data(), sizeof nummer);
  EXPECT_EQ(6, nummer);
  // Blank behind its number, the name at 20: none of the values of the lawyer's layout.
  EXPECT_EQ(saetze[1].substr(4, 16), std::string(16, ' '));
  EXPECT_EQ(saetze[1].substr(20, 20), "DUMMY-BETEILIGTER   ");
  EXPECT_EQ(saetze[1].substr(40, 560), std::string(560, ' '));

  // Found the second time: the same number, nothing inserted.
  WriteLong(&m.mask, 0, 9, 0);
  EXPECT_EQ(0, Soll(m.mask, "2,MAND2,MAND2SA,1,9"));
  EXPECT_EQ(6, ReadLong(&m.mask, 0, 9));
  EXPECT_EQ(2u, Teilnehmer(office).size());
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

TEST(KaViKosSoll, ReportsAPlaceholderThatCanNotBeInserted) {
  TestOffice office;
  SollMaske m(office.Db());
  Journal::Instance().Clear();
  office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "MAND2", ISAM_IO_ERROR);
  WriteLong(&m.mask, 0, 9, -1);
  EXPECT_EQ(1000, Soll(m.mask, "2,MAND2,MAND2SA,1,9"));
  EXPECT_EQ(-1, ReadLong(&m.mask, 0, 9));
  EXPECT_TRUE(Teilnehmer(office).empty());
  EXPECT_EQ(Journal::Instance().Lines(),
            Zeilen{"Meldung 21004: Der Datensatz kann nicht geschrieben werden: MAND2"});
}

TEST(KaViKosSoll, HidesThePlaceholderInAParticipantList) {
  TestOffice office;
  SollMaske m(office.Db());
  const std::string platzhalter =
      Linie({{1, "0000001/13"}, {40, "DUMMY-BETEILIGTER   "}, {115, "1234567"}}, 130);
  const std::string anderer =
      Linie({{1, "0000002/13"}, {40, "DUMMY-BETEILIGTER XY"}, {115, "1234567"}}, 130);
  m.Fuellen(1, {platzhalter, anderer}, {0, 1});
  EXPECT_EQ(0, Soll(m.mask, "3,1"));
  EXPECT_EQ(m.Liste(1).Items(), (Zeilen{Linie({{1, "0000001/13"}}, 130), anderer}));
  EXPECT_TRUE(m.Auswahl(1).empty());  // every line was put back
}

// An invoice row: invoice number at 1, participant at 77.
std::string Rechnungszeile(const char* nummer, const char* beteiligter, std::size_t laenge = 200) {
  return Linie({{1, nummer}, {77, beteiligter}}, laenge);
}

TEST(KaViKosSoll, FindsTheReceivableOfAnInvoiceRow) {
  struct Case {
    const char* name;
    std::string zeile;
    int32_t ergebnis;
  };
  const Case cases[] = {
      {"the participant's first receivable", Rechnungszeile("0000101/13", "          12"), 1},
      {"another participant's", Rechnungszeile("0000101/13", "13"), 3},
      {"no receivable of the participant", Rechnungszeile("0000101/13", "14"), 0},
      {"the invoice without receivable, a later one there", Rechnungszeile("0000100/13", "12"), 0},
      // 0, not the number the call before left in the field.
      {"no receivable at or after the invoice key", Rechnungszeile("0000999/13", "12"), 0},
  };
  TestOffice office(
      "table MAHN\n"
      "D_MANR=1 D_REJAHR=13 D_RECHNR=0000101/13 D_BETNR=12 D_REBTR=119\n"
      "D_MANR=2 D_REJAHR=13 D_RECHNR=0000101/13 D_BETNR=12 D_REBTR=50\n"
      "D_MANR=3 D_REJAHR=13 D_RECHNR=0000101/13 D_BETNR=13 D_REBTR=10\n"
      "D_MANR=4 D_REJAHR=13 D_RECHNR=0000102/13 D_BETNR=14 D_REBTR=10\n");
  for (const Case& c : cases) {
    SollMaske m(office.Db());
    WriteText(&m.mask, 0, 5, c.zeile);
    WriteLong(&m.mask, 0, 9, -1);
    EXPECT_EQ(0, Soll(m.mask, "6,5,MAHN,MAHNSA,1,9")) << c.name;
    EXPECT_EQ(c.ergebnis, ReadLong(&m.mask, 0, 9)) << c.name;
  }
}

// Runs the sub-function of `args` once for every disk read it makes, that read failing
// (SQLITE_IOERR_READ), each time on a fresh office that `vorbereiten(db)` has filled. The mask's
// integer field 9 holds -1 before; `pruefen(ergebnis, db, M)` checks what the call left. Returns
// how many calls reported the failure (1000, one message): a read that fails is never taken for
// "no record".
template <class Vorbereiten, class Pruefen>
int BeiJedemLesefehler(Vorbereiten vorbereiten, const char* args, Pruefen pruefen) {
  int gemeldet = 0;
  for (int punkt = 1;; ++punkt) {
    SCOPED_TRACE(punkt);
    isam::testing::TempRoot root;
    {
      CKVI_IsamKavi db(root.Path(), KVI_DICTIONARY_DIR);
      CurrentSession().database = &db;
      vorbereiten(db);
    }
    CKVI_IsamKavi db(root.Path(), KVI_DICTIONARY_DIR, DatabaseSettings{.diskFaults = true});
    CurrentSession().database = &db;
    bool getroffen = false;
    {
      SollMaske m(&db);
      WriteText(&m.mask, 0, 5, Rechnungszeile("0000101/13", "13"));
      WriteLong(&m.mask, 0, 9, -1);
      Journal::Instance().Clear();
      db.Engine().TestFaults().FailDisk(isam::Disk::Read, punkt, SQLITE_IOERR_READ);
      const int ergebnis = Soll(m.mask, args);
      getroffen = !db.Engine().TestFaults().Armed();
      db.Engine().TestFaults().Clear();
      if (ergebnis != 0) {
        ++gemeldet;
        EXPECT_EQ(1000, ergebnis);
        EXPECT_EQ(-1, ReadLong(&m.mask, 0, 9));
        EXPECT_EQ(1u, Journal::Instance().Entries().size());
      }
      pruefen(ergebnis, db, m);
      Journal::Instance().Clear();
    }
    CurrentSession().database = nullptr;
    if (!getroffen) break;
  }
  return gemeldet;
}

// A read that fails (a disk error at any one read) is no missing record: the placeholder found
// is never made a second time, and the row's receivable is found or the failure reported, never
// "none".
TEST(KaViKosSoll, ReadErrorsAtEveryDiskRead) {
  int32_t platzhalter = 0;
  const auto mitPlatzhalter = [&](CKVI_IsamKavi& db) {
    SollMaske m(&db);
    EXPECT_EQ(0, Soll(m.mask, "2,MAND2,MAND2SA,1,9"));
    platzhalter = ReadLong(&m.mask, 0, 9);
  };
  const auto einer = [&](int ergebnis, CKVI_IsamKavi& db, SollMaske& m) {
    if (ergebnis == 0) {
      EXPECT_EQ(platzhalter, ReadLong(&m.mask, 0, 9));
    }
    std::string satz(1024, '\0'), schluessel(256, '\0');
    int laenge = static_cast<int>(satz.size());
    int saetze = 0;
    for (int op = ISAM_GET_FIRST;
         db.KVI_isamkavi(op, "", "MAND2", satz.data(), &laenge, schluessel.data(), 0) == ISAM_OK;
         op = ISAM_GET_NEXT, laenge = static_cast<int>(satz.size()))
      ++saetze;
    EXPECT_EQ(1, saetze);
  };
  EXPECT_LT(0, BeiJedemLesefehler(mitPlatzhalter, "2,MAND2,MAND2SA,1,9", einer));

  const auto forderungen = [](CKVI_IsamKavi& db) {
    std::string fehler;
    EXPECT_TRUE(isam::LoadFixture(db.Engine(),
                                  "table MAHN\n"
                                  "D_MANR=1 D_REJAHR=13 D_RECHNR=0000101/13 D_BETNR=12\n"
                                  "D_MANR=2 D_REJAHR=13 D_RECHNR=0000101/13 D_BETNR=12\n"
                                  "D_MANR=3 D_REJAHR=13 D_RECHNR=0000101/13 D_BETNR=13\n",
                                  &fehler))
        << fehler;
  };
  const auto dritte = [](int ergebnis, CKVI_IsamKavi&, SollMaske& m) {
    if (ergebnis == 0) {
      EXPECT_EQ(3, ReadLong(&m.mask, 0, 9));
    }
  };
  EXPECT_LT(0, BeiJedemLesefehler(forderungen, "6,5,MAHN,MAHNSA,1,9", dritte));
}

TEST(KaViKosSoll, PreselectsAndCountsAList) {
  struct Case {
    const char* name;
    int feld;  // 1 multiple, 2 single selection
    const char* modus;
    Zeilen zeilen;
    int gewaehlt;    // the selected line afterwards, -1 none
    int32_t anzahl;  // -1: not written
  };
  const Case cases[] = {
      {"mode 0, the only line of a multiple-selection list", 1, "0", {"a"}, 0, 1},
      {"mode 0, two lines: none selected", 1, "0", {"a", "b"}, -1, 2},
      {"another mode, a single-selection list", 2, "1", {"a", "b"}, 0, 2},
      {"an empty list: the count 0 (the count before stayed)", 2, "1", {}, -1, 0},
  };
  TestOffice office;
  for (const Case& c : cases) {
    SollMaske m(office.Db());
    m.Fuellen(c.feld, c.zeilen);
    WriteLong(&m.mask, 0, 9, -1);
    EXPECT_EQ(0, Soll(m.mask, std::string("7,") + c.modus + "," + std::to_string(c.feld) + ",9"))
        << c.name;
    const std::vector<int> auswahl = SelectedLines(m.Liste(c.feld));
    EXPECT_EQ(c.gewaehlt < 0 ? std::vector<int>{} : std::vector<int>{c.gewaehlt}, auswahl)
        << c.name;
    EXPECT_EQ(c.anzahl, ReadLong(&m.mask, 0, 9)) << c.name;
  }
  // An item that names no list: refused, the count stays.
  SollMaske m(office.Db());
  WriteLong(&m.mask, 0, 9, 3);
  EXPECT_EQ(1000, Soll(m.mask, "7,1,,9"));
  EXPECT_TRUE(LetzterAufruf().abgelehnt);
  EXPECT_EQ(3, ReadLong(&m.mask, 0, 9));
  Journal::Instance().Clear();
}

TEST(KaViKosSoll, ListsInvoiceNumbersNewestYearFirst) {
  struct Case {
    const char* name;
    Zeilen quelle;
    Zeilen ziel;
  };
  const Case cases[] = {
      {"two-digit years across the century",
       {"x020000001A rest", "x130000002B", "x950000003C", "x990000004D"},
       {" 0000002/13", " 0000001/02 rest", " 0000004/99", " 0000003/95"}},
      {"only years of this century",
       {"x020000001A", "x130000002B"},
       {" 0000002/13", " 0000001/02"}},
      {"only years of the 1990s", {"x950000003C", "x990000004D"}, {" 0000004/99", " 0000003/95"}},
      {"the number's eighth character gives way to the '/'",
       {"x1312345678 und weiter"},
       {" 1234567/13 und weiter"}},
      {"an empty source list", {}, {}},
  };
  TestOffice office;
  for (const Case& c : cases) {
    SollMaske m(office.Db());
    m.Fuellen(1, c.quelle);
    m.Fuellen(2, {"schon da"});
    EXPECT_EQ(0, Soll(m.mask, "9,1,2")) << c.name;
    Zeilen erwartet{"schon da"};
    erwartet.insert(erwartet.end(), c.ziel.begin(), c.ziel.end());
    EXPECT_EQ(erwartet, m.Liste(2).Items()) << c.name;
    EXPECT_EQ(c.quelle, m.Liste(1).Items()) << c.name;
  }
}

TEST(KaViKosSoll, ReconcilesTwoInvoiceLists) {
  TestOffice office;
  SollMaske m(office.Db());
  auto zeile = [](const char* nummer, const char* beteiligter, const char* rest = "") {
    return Linie({{0, nummer}, {77, beteiligter}, {100, rest}}, 115);
  };
  const std::string offen = zeile(" 0000001/13", "12");
  m.Fuellen(1, {offen, zeile(" 0000002/13", "12"), zeile(" 0000003/13", "12"),
                zeile(" 0000004/13", "12")});
  m.Fuellen(2, {zeile(" 0000002/13", "12", "           0,00"),
                zeile(" 0000001/13", "12", "          10,00"),
                zeile(" 0000003/13", "13", "          10,00"),
                zeile(" 0000004/13", "12", "          10,00")});
  EXPECT_EQ(0, Soll(m.mask, "10,1,2"));
  // 0000002 is paid off, 0000003 has no partner of its participant; 0000004 keeps its row.
  EXPECT_EQ(m.Liste(1).Items(), (Zeilen{offen, zeile(" 0000004/13", "12")}));
  EXPECT_EQ(m.Liste(2).Items(), Zeilen{zeile(" 0000003/13", "13", "          10,00")});
}

// Invoice-number entries: the invoice's own (0 at 11) with its amount at 39, a cancellation
// entry of another invoice (1 at 11) with an amount.
constexpr const char* kEintraege =
    "table RENO\n"
    "D_NRART=N D_NRRECHNR=0000101/13 D_NRSTO=0 D_NRBETEI=12 D_NRBETR3=119\n"
    "D_NRART=N D_NRRECHNR=0000102/13 D_NRSTO=1 D_NRBETEI=12 D_NRBETR3=50\n"
    "D_NRART=N D_NRRECHNR=0000103/13 D_NRSTO=0 D_NRBETEI=12 D_NRBETR3=-5\n"
    "D_NRART=N D_NRRECHNR=0000104/13 D_NRSTO=0 D_NRBETEI=12 D_NRBETR3=1234.5\n";

std::string Betragszeile(const char* nummer, const char* betrag = "") {
  return Linie({{1, nummer}, {77, "12"}, {110, betrag}}, 130);
}

TEST(KaViKosSoll, ShowsTheAmountsOfTheSelectedInvoices) {
  struct Case {
    const char* name;
    Zeilen zeilen;
    std::vector<int> auswahl;
    Zeilen danach;
    std::vector<int> gewaehlt;
  };
  const Case cases[] = {
      {"the amounts of the selected rows, the selection restored",
       {Betragszeile("0000101/13"), Betragszeile("0000104/13"), Betragszeile("0000101/13")},
       {0, 1},
       {Betragszeile("0000101/13", "    119,00"), Betragszeile("0000104/13", "  1.234,50"),
        Betragszeile("0000101/13")},
       {0, 1}},
      {"another entry shows 0, also after a real amount; so does an amount below 0",
       {Betragszeile("0000101/13"), Betragszeile("0000102/13"), Betragszeile("0000103/13")},
       {0, 1, 2},
       {Betragszeile("0000101/13", "    119,00"), Betragszeile("0000102/13", "      0,00"),
        Betragszeile("0000103/13", "      0,00")},
       {0, 1, 2}},
      {"a row without entry ends the call: the rows done keep their amounts",
       {Betragszeile("0000101/13"), Betragszeile("0000999/13"), Betragszeile("0000104/13")},
       {0, 1, 2},
       {Betragszeile("0000101/13", "    119,00"), Betragszeile("0000999/13"),
        Betragszeile("0000104/13")},
       {1, 2}},
  };
  TestOffice office(kEintraege);
  for (const Case& c : cases) {
    SollMaske m(office.Db());
    m.Fuellen(1, c.zeilen, c.auswahl);
    EXPECT_EQ(0, Soll(m.mask, "12,1,RENO,RENO_N,0")) << c.name;
    EXPECT_EQ(c.danach, m.Liste(1).Items()) << c.name;
    EXPECT_EQ(c.gewaehlt, m.Auswahl(1)) << c.name;
  }
}

// A stored amount that is no amount or does not fit the ten columns (1e45, 1e308 and an infinite
// one once ran over a buffer of 64 bytes or showed a cut figure): refused with the table and the
// invoice named, and no row changes, also the one before it.
TEST(KaViKosSoll, RefusesAStoredAmountThatIsNoneOrDoesNotFit) {
  const std::string beschaedigt = "Der Datensatz RENO (Rechnung 0000105/13) ist beschädigt";
  const std::string zuBreit = "Der Betrag der Rechnung 0000105/13 im Datensatz RENO";
  const std::pair<double, std::string> faelle[] = {
      {1e45, beschaedigt},
      {1e308, beschaedigt},
      {std::numeric_limits<double>::infinity(), beschaedigt},
      {std::numeric_limits<double>::quiet_NaN(), beschaedigt},
      {12345678.90, zuBreit}};
  for (const auto& [betrag, erwartet] : faelle) {
    TestOffice office(std::string(kEintraege) +
                      "D_NRART=N D_NRRECHNR=0000105/13 D_NRSTO=0 D_NRBETEI=12 D_NRBETR3=1\n");
    SollMaske m(office.Db());
    {
      // The stored amount as a damaged record or another program leaves it.
      kvi::Record satz(&m.mask, "RENO", "RENO_N", 0);
      for (int status = satz.Read(ISAM_GET_FIRST); status == ISAM_OK;
           status = satz.Read(ISAM_GET_NEXT))
        if (satz.Text("D_NRRECHNR").starts_with("0000105/13")) {
          satz.SetDouble("D_NRBETR3", betrag);
          ASSERT_EQ(satz.Update(), ISAM_OK);
        }
    }
    const Zeilen vorher = {Betragszeile("0000101/13"), Betragszeile("0000105/13")};
    m.Fuellen(1, vorher, {0, 1});
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, Soll(m.mask, "12,1,RENO,RENO_N,0")) << betrag;
    EXPECT_EQ(vorher, m.Liste(1).Items()) << betrag;
    std::string boxen;
    for (const kvi::JournalEntry& e : kvi::Journal::Instance().Entries())
      if (e.kind == kvi::JournalEntry::Kind::Box) boxen += e.text;
    EXPECT_NE(boxen.find(erwartet), std::string::npos) << betrag << ": " << boxen;
  }
}

}  // namespace
