/*
 * Calls KaViKorSoll with item strings such as a mask passes and checks what the record modes, and
 * the shared modes 1 and 5, leave behind. A test builds a BookkeepingOffice from a text of tables
 * and field values, then a mask on that office's database, so the office must exist first and
 * outlive the mask. It fills the fields the items name, calls a mode and compares the return
 * value, the fields, list rows or record bytes, and the messages. The messages collect in the one
 * Journal instance, which the calls of a test share. A return of 0 does not mean success: a
 * missing record or a failed delete also gives 0 with a message, while 1000 stands for a refused
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "isamdb/engine.h"
#include "sheetcore/sheet_line/line_testing.h"

using namespace kvi;
using kvi::testing::BookkeepingOffice;
using kvi::testing::BytesOf;
using kvi::testing::Linie;

namespace {

// The field must already have been added to the mask as a list, since the result of the cast is
// dereferenced at once. The reference points into the mask's own control, so the rows a mode
// replaces are seen through it without fetching the list again.
TListBox& SollListe(CKVI_Window& mask, int feld) {
  return *dynamic_cast<TListBox*>(mask.Field(feld)->control.get());
}

// An invoice row: invoice number at 1, gross amount at 20, debtor at 77.
std::string Rechnungszeile(const char* nummer, const char* brutto, const char* beteiligter,
                           std::size_t laenge = 200) {
  // Positions count from 0, so column 0 stays blank and a ten-character invoice number fills 1 to
  // 10. An amount must bring its own leading blanks to stand right-aligned: "      119,00" is 12
  // characters and fills 20 to 31.
  return Linie({{1, nummer}, {20, brutto}, {77, beteiligter}}, laenge);
}

TEST(KaViKorSoll, Mode1AddsTwoAmounts) {
  BookkeepingOffice office;
  CKVI_Window mask(office.Db());
  for (int feld = 1; feld <= 3; ++feld) mask.AddField(feld, FieldKind::Double);
  WriteDouble(&mask, 0, 1, 1.10);
  WriteDouble(&mask, 0, 2, 2.20);
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "1,1,2,3"));
  // 1.10 and 2.20 have no exact binary form and their sum differs from 3.30 in the last digit, so
  // the comparison has to be the one that tolerates a few units of rounding.
  EXPECT_DOUBLE_EQ(3.30, ReadDouble(&mask, 0, 3));
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "20,1,2,3"));  // no such mode
}

// The placeholder debtor as it is made: blanks, the number the database gave it, the name at 20,
// 1 at 384 and 0 at the ten places of the layout.
std::string Platzhalter(int32_t nummer) {
  // The replacements must be exactly as long as the bytes they replace, or all later offsets would
  // shift and the record would no longer be 600 bytes. The name is therefore padded to 20
  // characters, and the integers are 4 bytes each: those at 509, 513, 517, 521 and 525 follow one
  // another without a gap.
  std::string satz(600, ' ');
  satz.replace(0, 4, BytesOf(nummer));
  satz.replace(20, 20, "DUMMY-BETEILIGTER   ");
  satz.replace(384, 4, BytesOf<int32_t>(1));
  for (int stelle : {378, 427, 440, 445, 457, 509, 513, 517, 521, 525})
    satz.replace(stelle, 4, BytesOf<int32_t>(0));
  return satz;
}

// The table holds number 5, so the new debtor is expected to get 6. The comparison of all 600
// bytes also catches a value written at a wrong offset or a place left unblanked.
TEST(KaViKorSoll, Mode2FindsOrMakesThePlaceholderDebtor) {
  BookkeepingOffice office("table MAND2\nD_M2NR=5 D_M2NAME=MUELLER\n");
  CKVI_Window mask(office.Db());
  mask.AddField(4, FieldKind::Long);
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "2,MAND2,MAND2SA,1,4"));
  EXPECT_EQ(6, ReadLong(&mask, 0, 4));
  std::vector<std::string> saetze = office.RecordBytes("MAND2");
  ASSERT_EQ(2u, saetze.size());
  EXPECT_EQ(Platzhalter(6), saetze[1]);

  // Found again: nothing inserted, its number written.
  WriteLong(&mask, 0, 4, 0);
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "2,MAND2,MAND2SA,1,4"));
  EXPECT_EQ(6, ReadLong(&mask, 0, 4));
  EXPECT_EQ(2u, office.RecordBytes("MAND2").size());
  // Neither making the debtor nor finding it again may show the clerk a message; the check covers
  // both calls.
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// Field numbers 3 to 7 of the record are D_TS_F1 to D_TS_F5. The flag decides where the targets
// stand in the items: with 1, field 3 goes into mask field 7 alone; with 0, fields 3 to 7 go into
// mask fields 11 to 15. The trailing blank in "eins " shows that the bytes of the five-character
// field are copied untrimmed.
TEST(KaViKorSoll, Mode4CopiesFieldsOfTheRecordOfAKindAndText) {
  struct Case {
    const char* name;
    const char* args;
    int ergebnis;
    std::vector<std::pair<int, const char*>> felder;
    const char* meldung;
  };
  // A case also names a target that must stay empty, so that a value written for the other flag
  // setting is noticed. Field 30 is refused before the record is read, which is why the result is
  // 1000 and field 7 stays empty although the key text exists.
  const Case cases[] = {
      {"one field", "4,1,TSCHL,TSCHLSA,0,5,3,7", 0, {{7, "eins "}, {11, ""}}, nullptr},
      {"five fields",
       "4,0,TSCHL,TSCHLSA,0,5,3,4,5,6,7,11,12,13,14,15",
       0,
       {{7, ""}, {11, "eins "}, {12, "zwei "}, {13, "drei "}, {14, "vier "}, {15, "fuenf"}},
       nullptr},
      {"a field number the record lacks",
       "4,1,TSCHL,TSCHLSA,0,5,30,7",
       1000,
       {{7, ""}},
       "Box [Systemmeldung] Die Satzart TSCHLSA der Tabelle TSCHL hat kein Feld 30. -> OK"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(
        "table TSCHL\nD_TS_TEXT=Schluessel12 D_TS_F1=eins D_TS_F2=zwei D_TS_F3=drei "
        "D_TS_F4=vier D_TS_F5=fuenf\n");
    CKVI_Window mask(office.Db());
    mask.AddField(5, FieldKind::Text, 12);
    for (int feld : {7, 11, 12, 13, 14, 15}) mask.AddField(feld, FieldKind::Text, 20);
    WriteText(&mask, 0, 5, "Schluessel12");
    EXPECT_EQ(c.ergebnis, KaViKorSoll(&mask, 0, c.args)) << c.name;
    for (const auto& [feld, text] : c.felder)
      EXPECT_EQ(text, ReadText(&mask, 0, feld, 32)) << c.name << ", field " << feld;
    // Without an expected message the list must be empty, so an unexpected message fails the case
    // as well.
    EXPECT_EQ(Journal::Instance().Lines(),
              c.meldung ? std::vector<std::string>{c.meldung} : std::vector<std::string>{})
        << c.name;
  }
  // A key text without record: message 14237 with the table name, 0.
  BookkeepingOffice office;
  CKVI_Window mask(office.Db());
  mask.AddField(5, FieldKind::Text, 12);
  mask.AddField(7, FieldKind::Text, 20);
  WriteText(&mask, 0, 5, "fehlt");
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "4,1,TSCHL,TSCHLSA,0,5,3,7"));
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Meldung 14237: Datensatz nicht gefunden: TSCHL"});
}

// Three symbols are shown as another one, and RRE and STO come through unchanged. Item 1 is the
// field shown and item 2 the field read.
TEST(KaViKorSoll, Mode5ShowsTheBookingSymbol) {
  const std::pair<const char*, const char*> cases[] = {
      {"RRS", "RRE"}, {"RGE", "RSC"}, {"RHG", "RHV"}, {"RRE", "RRE"}, {"STO", "STO"}};
  BookkeepingOffice office;
  CKVI_Window mask(office.Db());
  mask.AddField(1, FieldKind::Text, 3);
  mask.AddField(2, FieldKind::Text, 3);
  for (const auto& [symbol, gezeigt] : cases) {
    WriteText(&mask, 0, 2, symbol);
    EXPECT_EQ(0, KaViKorSoll(&mask, 0, "5,1,2"));
    EXPECT_EQ(gezeigt, mask.Field(1)->Text()) << symbol;
  }
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "5,9,2"));  // no control field: nothing
}

TEST(KaViKorSoll, Mode6FindsTheReceivableOfARow) {
  struct Case {
    const char* name;
    std::string zeile;
    int32_t ergebnis;
  };
  // The amounts are compared after rounding the stored one to cents. For debtor 13 the stored
  // 118.996 becomes 119.00, so a row with 119,00 finds receivable 3 and a row with 118,99 finds
  // none; the receivable of exactly 118.99 belongs to invoice 0001235/05 and must not be taken.
  const Case cases[] = {
      {"debtor and amount", Rechnungszeile("0001234/05", "      119,00", "          12"), 1},
      {"the second receivable of the debtor", Rechnungszeile("0001234/05", "       50,00", "12"),
       2},
      {"a stored amount within half a cent", Rechnungszeile("0001234/05", "      119,00", "13"), 3},
      {"receivables of the invoice, none matches",
       Rechnungszeile("0001234/05", "      118,99", "13"), 0},
      // The number an earlier row left in the field goes (it once stayed).
      {"no receivable at or after the invoice key",
       Rechnungszeile("0009999/09", "      119,00", "12"), 0},
      {"a row shorter than its columns", " 0001234/05", 0},
  };
  // The records give no numbers of their own: the expected 1, 2 and 3 follow the order in which
  // they stand here, so a record inserted between them changes the results. One office serves all
  // cases because mode 6 only reads.
  BookkeepingOffice office(
      "table MAHN\n"
      "D_REJAHR=05 D_RECHNR=0001234/05 D_BETNR=12 D_REBTR=119\n"
      "D_REJAHR=05 D_RECHNR=0001234/05 D_BETNR=12 D_REBTR=50\n"
      "D_REJAHR=05 D_RECHNR=0001234/05 D_BETNR=13 D_REBTR=118.996\n"
      "D_REJAHR=05 D_RECHNR=0001235/05 D_BETNR=13 D_REBTR=118.99\n");
  for (const Case& c : cases) {
    CKVI_Window mask(office.Db());
    mask.AddField(1, FieldKind::Text, 200);
    mask.AddField(5, FieldKind::Long);
    WriteText(&mask, 0, 1, c.zeile);
    // The -1 proves that the mode itself writes the 0 when nothing matches.
    WriteLong(&mask, 0, 5, -1);
    EXPECT_EQ(0, KaViKorSoll(&mask, 0, "6,1,MAHN,MAHNSA,1,5")) << c.name;
    EXPECT_EQ(c.ergebnis, ReadLong(&mask, 0, 5)) << c.name;
  }
}

// Revenue entries of invoice 0001234/05 for debtor 12 of every kind (one of them a cancellation
// entry), one for debtor 13 and one of another invoice.
constexpr const char* kSollErloese =
    "table HONO\n"
    "D_EART=E D_ERECHNR=0001234/05 D_EBETEI=12 D_ESTO=0 D_ENETTO=100\n"
    "D_EART=E D_ERECHNR=0001234/05 D_EBETEI=12 D_ESTO=1 D_ENETTO=-100\n"
    "D_EART=E D_ERECHNR=0001234/05 D_EBETEI=13 D_ENETTO=30\n"
    "D_EART=E D_ERECHNR=0001235/05 D_EBETEI=12 D_ENETTO=40\n"
    "D_EART=V D_ERECHNR=0001234/05 D_EBETEI=12 D_ENETTO=50\n"
    "D_EART=V D_ERECHNR=0001236/05 D_EBETEI=12 D_ENETTO=60\n"
    "D_EART=Z D_ERECHNR=0001234/05 D_EBETEI=12 D_ENETTO=70\n"
    "D_EART=Z D_ERECHNR=0001237/05 D_EBETEI=12 D_ESTO=2 D_ENETTO=80\n";

// The kind, invoice and debtor of every revenue entry, in key order.
std::vector<std::string> Erloese(BookkeepingOffice& office) {
  // The first 11 bytes are the kind and the ten-character invoice number. The debtor is read from
  // a single byte, which is enough for the 12 and 13 used here but not for large debtor numbers.
  std::vector<std::string> uebrig;
  for (const std::string& satz : office.RecordBytes("HONO"))
    uebrig.push_back(satz.substr(0, 11) + "/" + std::to_string(satz[15]));
  return uebrig;
}

// For 0001234/05 and debtor 12, four of the eight entries go: both 'E' entries, the 'V' and the
// 'Z'. The walk has to pass over debtor 13 and the other invoices lying between them in the index
// rather than stop at the first that differs.
TEST(KaViKorSoll, Mode8DeletesTheRevenueEntriesOfTheInvoiceAndDebtor) {
  struct Case {
    const char* name;
    const char* rechnung;
    std::vector<std::string> uebrig;
  };
  const Case cases[] = {
      // From the first 'E' entry on, the matching entries of every kind go.
      {"entries of every kind",
       "0001234/05",
       {"E0001234/05/13", "E0001235/05/12", "V0001236/05/12", "Z0001237/05/12"}},
      {"an invoice with a 'V' entry only",
       "0001236/05",
       {"E0001234/05/12", "E0001234/05/12", "E0001234/05/13", "E0001235/05/12", "V0001234/05/12",
        "Z0001234/05/12", "Z0001237/05/12"}},
      {"no entry: nothing",
       "0009999/05",
       {"E0001234/05/12", "E0001234/05/12", "E0001234/05/13", "E0001235/05/12", "V0001234/05/12",
        "V0001236/05/12", "Z0001234/05/12", "Z0001237/05/12"}},
  };
  for (const Case& c : cases) {
    // Each case deletes, so it needs the full set of entries again.
    BookkeepingOffice office(kSollErloese);
    CKVI_Window mask(office.Db());
    mask.AddField(4, FieldKind::Text, 10);
    mask.AddField(5, FieldKind::Long);
    WriteText(&mask, 0, 4, c.rechnung);
    WriteLong(&mask, 0, 5, 12);
    EXPECT_EQ(0, KaViKorSoll(&mask, 0, "8,HONO,HONO_E,0,4,5")) << c.name;
    EXPECT_EQ(c.uebrig, Erloese(office)) << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
  }
}

// When another workstation held the office longer than the wait, so that the unit's transaction
// could not start, no entry goes (not even once the office is free again) and the clerk is told
// why.
TEST(KaViKorSoll, Mode8WritesNothingWithoutItsTransaction) {
  BookkeepingOffice office(kSollErloese);
  const std::vector<std::string> vorher = Erloese(office);
  // The start of the transaction fails here, before the first delete. Mode 8 then returns with the
  // status in its message, 85 in this case, and must not go on to delete entry by entry without a
  // transaction.
  office.Db()->Engine().TestFaults().FailStart(ISAM_FILE_IN_USE);
  CKVI_Window mask(office.Db());
  mask.AddField(4, FieldKind::Text, 10);
  mask.AddField(5, FieldKind::Long);
  WriteText(&mask, 0, 4, "0001234/05");
  WriteLong(&mask, 0, 5, 12);
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "8,HONO,HONO_E,0,4,5"));
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Meldung 21003: Der Datensatz kann nicht gelöscht werden: HONO, Fehlerstatus 85. " +
                std::string(isam::StatusCause(ISAM_FILE_IN_USE))});
  EXPECT_EQ(vorher, Erloese(office));
}

// The two modes search differently. Mode 11 also accepts a 'V' or 'Z' entry, so 0001236/05 gives
// 60; mode 18 reads 'E' entries alone and leaves the row of that invoice as it was. In both, an
// entry whose D_ESTO is not 0 yields no amount: 0001237/05 has 2 there, so mode 11 writes 0 and
// not 80.
TEST(KaViKorSoll, Modes11And18TakeTheNetRevenue) {
  BookkeepingOffice office(kSollErloese);
  CKVI_Window mask(office.Db());
  mask.AddField(1, FieldKind::MultiList);
  mask.AddField(4, FieldKind::Text, 10);
  mask.AddField(5, FieldKind::Long);
  mask.AddField(6, FieldKind::Double);
  const std::pair<const char*, double> cases[] = {
      {"0001234/05", 100},  // the 'E' entry
      {"0001236/05", 60},   // only a 'V' entry
      {"0001237/05", 0},    // a credit-note entry
      {"0009999/05", 0},    // none: 0, not the net amount of the call before
  };
  WriteLong(&mask, 0, 5, 12);
  for (const auto& [rechnung, netto] : cases) {
    WriteText(&mask, 0, 4, rechnung);
    WriteDouble(&mask, 0, 6, -1);
    EXPECT_EQ(0, KaViKorSoll(&mask, 0, "11,HONO,HONO_E,0,4,5,6"));
    EXPECT_EQ(netto, ReadDouble(&mask, 0, 6)) << rechnung;
  }

  // Mode 18: only 'E' entries, only rows that reach column 150.
  TListBox& liste = SollListe(mask, 1);
  // The first row is the one that changes: 170 characters reach column 150, and 100 is written
  // right-aligned into the 12 columns 150 to 161. The row of 120 characters has the same invoice
  // and entry and fails on its length alone.
  for (const std::string& zeile :
       {Linie({{0, "0001234/05"}}, 170), Linie({{0, "0001234/05"}}, 120),
        Linie({{0, "0001236/05"}}, 170), Linie({{0, "0001237/05"}}, 170)})
    liste.AddString(zeile.c_str());
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "18,1,HONO,HONO_E,0,5"));
  EXPECT_EQ(liste.Items(), (std::vector<std::string>{
                               Linie({{0, "0001234/05"}, {150, "      100,00"}}, 170),
                               Linie({{0, "0001234/05"}}, 120),
                               Linie({{0, "0001236/05"}}, 170),
                               Linie({{0, "0001237/05"}}, 170),
                           }));
}

// The key of a posting is account, date and counter, so two postings of the same account and day
// are told apart by 7 and 8. Counter 9 has no posting, and its row must keep both its text and its
// length of 110.
TEST(KaViKorSoll, Mode9CopiesThePostingIntoTheRows) {
  BookkeepingOffice office(
      "table MAND3\n"
      "D_KTONR=4711 D_BELDAT=01.03.2009 D_ZAEHLER=7 D_BSTFRA=1234.5 D_GEGKONTO=81000\n"
      "D_KTONR=4711 D_BELDAT=01.03.2009 D_ZAEHLER=8 D_BSTFRA=-5 D_GEGKONTO=42\n");
  CKVI_Window mask(office.Db());
  mask.AddField(1, FieldKind::MultiList);
  mask.AddField(7, FieldKind::Long);
  WriteLong(&mask, 0, 7, 4711);
  TListBox& liste = SollListe(mask, 1);
  const std::string lang = Linie({{1, "A"}, {90, "01.03.2009"}, {100, "         8"}}, 200);
  for (const std::string& zeile :
       {Linie({{1, "K"}, {90, "01.03.2009"}, {100, "         7"}}, 110), lang,
        Linie({{1, "F"}, {90, "01.03.2009"}, {100, "         9"}}, 110)})
    liste.AddString(zeile.c_str());
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "9,1,MAND3,MAND3SA,1,9,8,7"));
  // The 17 characters are the amount in 157 to 168 and the account in 169 to 173, "42" filled with
  // blanks to five. The row already has 200 characters and keeps that length, whereas the row of
  // 110 grows to 174, just past the account.
  std::string lang8 = lang;
  lang8.replace(157, 17, "       -5,0042   ");
  EXPECT_EQ(
      liste.Items(),
      (std::vector<std::string>{
          Linie({{1, "K"}, {90, "01.03.2009"}, {100, "         7"}, {157, "    1.234,5081000"}},
                174),
          lang8,
          Linie({{1, "F"}, {90, "01.03.2009"}, {100, "         9"}}, 110),
      }));

  // An amount field that is no double is refused.
  EXPECT_EQ(1000, KaViKorSoll(&mask, 0, "9,1,MAND3,MAND3SA,1,4,8,7"));
  // The one message comes from the refused call, so the successful call before it gave none. The
  // type of the amount field is checked before the first row is read.
  EXPECT_EQ(1u, Journal::Instance().Entries().size());
}

TEST(KaViKorSoll, Mode15FindsTheRecordOfTaxAdvice) {
  struct Case {
    const char* name;
    const char* saetze;
    int32_t ergebnis;
  };
  // Only the first record at or after the key is looked at. STEUERN sorts behind STEUERBERATUNG
  // but before the lower-case name, so it is the one read; its name does not fit, and the result
  // is 0 although a matching record follows. ARBEIT sorts before the key, so there the read finds
  // nothing.
  const Case cases[] = {
      {"the first record at the key", "D_CMSC_NAME=\"STEUERBERATUNG Meier\"\n", 1},
      {"another letter case", "D_CMSC_NAME=SteuerBeratung\nD_CMSC_NAME=ZOLL\n", 1},
      {"the first record at the key has another name",
       "D_CMSC_NAME=STEUERN\nD_CMSC_NAME=steuerberatung\n", 0},
      {"no record at or after the key", "D_CMSC_NAME=ARBEIT\n", 0},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(std::string("table TCMSC\n") + c.saetze);
    CKVI_Window mask(office.Db());
    mask.AddField(4, FieldKind::Long);
    WriteLong(&mask, 0, 4, -1);
    EXPECT_EQ(0, KaViKorSoll(&mask, 0, "15,TCMSC,TCMSCSA,0,4")) << c.name;
    EXPECT_EQ(c.ergebnis, ReadLong(&mask, 0, 4)) << c.name;
  }
}

}  // namespace

// Table names that the dictionary does not know: the reads find nothing, a write is refused.
TEST(KaViKorSoll, UnknownTablesFindNothing) {
  BookkeepingOffice office;
  CKVI_Window mask(office.Db());
  mask.AddField(1, FieldKind::Text, 200);
  mask.AddField(4, FieldKind::Long);
  mask.AddField(5, FieldKind::Long);
  mask.AddField(6, FieldKind::Double);
  WriteText(&mask, 0, 1, Rechnungszeile("0001234/05", "119,00", "12"));
  WriteLong(&mask, 0, 4, -1);
  WriteDouble(&mask, 0, 6, -1);
  EXPECT_EQ(1000, KaViKorSoll(&mask, 0, "2,GIBTESNICHT,XSA,0,4"));
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Meldung 21004: Der Datensatz kann nicht geschrieben werden: GIBTESNICHT"});
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "6,1,GIBTESNICHT,XSA,0,4"));
  EXPECT_EQ(0, ReadLong(&mask, 0, 4));  // no receivable of the invoice
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "8,GIBTESNICHT,XSA,0,1,5"));
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "11,GIBTESNICHT,XSA,0,1,5,6"));
  EXPECT_EQ(0, ReadDouble(&mask, 0, 6));  // mode 11: no revenue entry of the invoice
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "15,GIBTESNICHT,XSA,0,4"));
  EXPECT_EQ(0, ReadLong(&mask, 0, 4));  // mode 15: no record of tax advice
  // The single entry is still the one of mode 2: modes 6, 8, 11 and 15 treat an unknown table as
  // one without a matching record and stay silent.
  EXPECT_EQ(1u, Journal::Instance().Entries().size());
}

// A revenue entry that can not be deleted: the entries of the invoice stay all, with message
// 21003; the placeholder debtor that can not be inserted: message 21004 and 1000.
TEST(KaViKorSoll, FailedWritesLeaveTheTablesAsTheyWere) {
  BookkeepingOffice office(kSollErloese);
  CKVI_Window mask(office.Db());
  mask.AddField(4, FieldKind::Text, 10);
  mask.AddField(5, FieldKind::Long);
  WriteText(&mask, 0, 4, "0001234/05");
  WriteLong(&mask, 0, 5, 12);
  const std::vector<std::string> vorher = Erloese(office);
  // Four entries match the invoice and debtor, so the failure can come after a delete that worked.
  // Mode 8 then leaves without reaching Abschliessen, and the deletes already made must not stand;
  // comparing with the list taken beforehand shows that.
  office.Db()->Engine().TestFaults().FailRecord(ISAM_DELETE, "HONO", ISAM_IO_ERROR, 2);
  EXPECT_EQ(0, KaViKorSoll(&mask, 0, "8,HONO,HONO_E,0,4,5"));
  EXPECT_EQ(vorher, Erloese(office));
  EXPECT_EQ(
      Journal::Instance().Lines(),
      std::vector<std::string>{"Meldung 21003: Der Datensatz kann nicht gelöscht werden: HONO"});

  // The next check compares the whole journal, so the message of the failed delete has to go
  // first.
  Journal::Instance().Clear();
  office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "MAND2", ISAM_IO_ERROR);
  EXPECT_EQ(1000, KaViKorSoll(&mask, 0, "2,MAND2,MAND2SA,1,5"));
  EXPECT_TRUE(office.RecordBytes("MAND2").empty());
  // The field still holds the debtor entered for mode 8: a number is written only once the
  // placeholder exists, so a failed insert must not leave a number that belongs to no record.
  EXPECT_EQ(12, ReadLong(&mask, 0, 5));
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Meldung 21004: Der Datensatz kann nicht geschrieben werden: MAND2"});
}
