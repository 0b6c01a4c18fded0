#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/record_numbers.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "feecalc32/testing/cost_sheet_support.h"
#include "isamdb/engine.h"
#include "sheetcore/sheet_line/line_testing.h"

using namespace kvi;
using kvi::testing::BookkeepingOffice;
using kvi::testing::Linie;

namespace {

using Zeilen = std::vector<std::string>;

TListBox& RechnungsListe(CKVI_Window& mask, int feld) {
  return *dynamic_cast<TListBox*>(mask.Field(feld)->control.get());
}

void RechnungenFuellen(TListBox& liste, const Zeilen& zeilen,
                       const std::vector<int>& auswahl = {}) {
  for (const std::string& z : zeilen) liste.AddString(z.c_str());
  for (int i : auswahl) liste.SetSelIndexes(&i, 1, true);
}

// ---------------------------------------------------------------------------------------------
// Mode 16

// A line of layout 1: invoice text, first amount, count, first transfer row, client, second
// amount.
std::string Layout1(const char* rechnung, const char* betrag1, const char* anzahl,
                    const char* erste, const char* mandant, const char* betrag2) {
  return Linie(
      {{0, rechnung}, {20, betrag1}, {69, anzahl}, {70, erste}, {82, mandant}, {94, betrag2}}, 109);
}

TEST(KaViKorU_Fibu, Mode16MergesTheLinesOfAnInvoice) {
  CKVI_Window mask;
  mask.AddField(1, FieldKind::List);
  mask.AddField(2, FieldKind::List);
  RechnungenFuellen(
      RechnungsListe(mask, 1),
      {Layout1("R1234/05", "      100,00", "1", "          17", "          42", "       19,00"),
       Layout1("R1234/05", "       50,00", "1", "          12", "          42", "        9,50"),
       Layout1("R1234/05", "       25,00", "1", "          20", "          42", "        4,75"),
       Layout1("R1234/05", "       10,00", "1", "          30", "          43", "        1,90"),
       Layout1("R1235/05", "        5,00", "1", "          40", "          43", "        0,95")});
  RechnungsListe(mask, 2).AddString("schon da");
  EXPECT_EQ(0, KaViKorU_Fibu(&mask, 0, "16,1,2,1"));
  EXPECT_EQ(
      RechnungsListe(mask, 2).Items(),
      (Zeilen{
          "schon da",
          Layout1("R1234/05", "      175,00", "3", "          12", "          42", "       33,25"),
          Layout1("R1234/05", "       10,00", "1", "          30", "          43", "        1,90"),
          Layout1("R1235/05", "        5,00", "1", "          40", "          43",
                  "        0,95")}));

  // Layout 2: fees, disbursements and the third amount add up; count at 79, row at 80.
  auto layout2 = [](const char* gebuehr, const char* erste) {
    return Linie({{0, "R1234/05"},
                  {15, gebuehr},
                  {30, "       19,00"},
                  {63, "        1,00"},
                  {79, "1"},
                  {80, erste},
                  {92, "          42"}},
                 104);
  };
  CKVI_Window zwei;
  zwei.AddField(1, FieldKind::List);
  zwei.AddField(2, FieldKind::List);
  RechnungenFuellen(RechnungsListe(zwei, 1), {layout2("      100,00", "           8"),
                                              layout2("    1.000,00", "           9")});
  EXPECT_EQ(0, KaViKorU_Fibu(&zwei, 0, "16,1,2,0"));
  EXPECT_EQ(RechnungsListe(zwei, 2).Items(), (Zeilen{Linie({{0, "R1234/05"},
                                                            {15, "    1.100,00"},
                                                            {30, "       38,00"},
                                                            {63, "        2,00"},
                                                            {79, "2"},
                                                            {80, "           8"},
                                                            {92, "          42"}},
                                                           104)}));
}

// Ten lines of one invoice can not be counted in one digit.
TEST(KaViKorU_Fibu, Mode16RefusesAnInvoiceOfMoreThanNineLines) {
  CKVI_Window mask;
  mask.AddField(1, FieldKind::List);
  mask.AddField(2, FieldKind::List);
  Journal::Instance().Clear();
  RechnungenFuellen(RechnungsListe(mask, 1), {Layout1("R1233/05", "1,00", "1", "1", "42", "0,00")});
  for (int i = 0; i < 10; ++i)
    RechnungsListe(mask, 1).AddString(Layout1("R1234/05", "1,00", "1", "1", "42", "0,00").c_str());
  EXPECT_EQ(-1000, KaViKorU_Fibu(&mask, 0, "16,1,2,1"));
  EXPECT_TRUE(RechnungsListe(mask, 2).Items().empty());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Die Rechnung R1234/05 hat 10 Zeilen, "
                                     "höchstens 9 lassen sich zusammenfassen. Es wurde nichts "
                                     "geändert. -> OK"});
}

// ---------------------------------------------------------------------------------------------
// Modes 12 and 14 on the transfer table

// Rows of invoice 051234 (client 42) and of others, and rows that invoice 051234 had deducted.
constexpr const char* kTransfer =
    "table FBGRI\n"
    "D_FBGRINR=10 D_FBGRIRNR=051234 D_FBGRIM2NR=42\n"
    "D_FBGRINR=11 D_FBGRIRNR=051234 D_FBGRIM2NR=42 D_FBGRIVRNR=050001\n"
    "D_FBGRINR=12 D_FBGRIRNR=051234 D_FBGRIM2NR=43\n"
    "D_FBGRINR=13 D_FBGRIRNR=051234 D_FBGRIM2NR=42\n"
    "D_FBGRINR=14 D_FBGRIRNR=051234 D_FBGRIM2NR=42\n"
    "D_FBGRINR=20 D_FBGRIRNR=041000 D_FBGRIM2NR=42 D_FBGRIVRNR=051234\n"
    "D_FBGRINR=21 D_FBGRIRNR=041001 D_FBGRIM2NR=42 D_FBGRIVRNR=051234\n"
    "D_FBGRINR=22 D_FBGRIRNR=041002 D_FBGRIM2NR=42 D_FBGRIVRNR=059999\n";

// The rows that remain: row number and deducting document number.
std::vector<std::string> Uebrig(BookkeepingOffice& office) {
  std::vector<std::string> uebrig;
  for (const auto& satz : office.Records("FBGRI"))
    uebrig.push_back(satz.at("D_FBGRINR") + ":" + satz.at("D_FBGRIVRNR"));
  return uebrig;
}

TEST(KaViKorU_Fibu, Mode12DeletesTheRowsOfTheInvoicesAndFreesWhatTheyDeducted) {
  struct Case {
    const char* name;
    const char* zweiterBetrag;
    std::vector<std::string> uebrig;
  };
  const Case cases[] = {
      // Count 2 with a second amount: rows 10 to 13 are visited; 12 is another client's.
      {"a second amount", "       19,00", {"12:", "14:", "20:", "21:", "22:059999"}},
      {"no second amount", "        0,00", {"12:", "13:", "14:", "20:", "21:", "22:059999"}},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kTransfer);
    CKVI_Window mask(office.Db());
    mask.AddField(1, FieldKind::MultiList);
    RechnungenFuellen(
        RechnungsListe(mask, 1),
        {Layout1("R9999/05", "", "1", "1", "42", ""),
         Layout1("R1234/05", "      100,00", "2", "          10", "          42", c.zweiterBetrag)},
        {1});
    EXPECT_EQ(0, KaViKorU_Fibu(&mask, 0, "12,1,FBGRI,FBGRISA,0,2")) << c.name;
    EXPECT_EQ(Uebrig(office), c.uebrig) << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
  }
}

TEST(KaViKorU_Fibu, Mode12ChangesNothingWhenARowCanNotBeChanged) {
  for (int operation : {ISAM_DELETE, ISAM_UPDATE}) {
    BookkeepingOffice office(kTransfer);
    const std::string vorher = office.Dump("FBGRI");
    CKVI_Window mask(office.Db());
    mask.AddField(1, FieldKind::MultiList);
    RechnungenFuellen(
        RechnungsListe(mask, 1),
        {Layout1("R1234/05", "      100,00", "2", "          10", "          42", "       19,00")},
        {0});
    office.Db()->Engine().TestFaults().FailRecord(operation, "FBGRI", ISAM_IO_ERROR, 2);
    EXPECT_EQ(0, KaViKorU_Fibu(&mask, 0, "12,1,FBGRI,FBGRISA,0,2")) << operation;
    EXPECT_EQ(office.Dump("FBGRI"), vorher) << operation;
    EXPECT_EQ(
        Journal::Instance().Lines(),
        std::vector<std::string>{"Meldung 21003: Der Datensatz kann nicht gelöscht werden: FBGRI"})
        << operation;
  }
}

// The mask of mode 14: the count 4 and the array 5 of the rows, the document number 7.
struct MarkierMaske {
  CKVI_Window mask;
  explicit MarkierMaske(CKVI_IsamKavi* db, std::vector<int32_t> zeilen) : mask(db) {
    mask.AddField(4, FieldKind::Long);
    mask.AddField(5, FieldKind::Long);
    mask.AddField(7, FieldKind::Text, 6);
    WriteText(&mask, 0, 7, "051300");
    RecordNumbers(&mask, 0, 4, 5).Replace(std::move(zeilen));
  }
  int Markieren(const char* feld = "17") {
    return KaViKorU_Fibu(&mask, 0, (std::string("14,FBGRI,FBGRISA,0,4,5,") + feld + ",7").c_str());
  }
  std::vector<int32_t> Zeilen() { return RecordNumbers(&mask, 0, 4, 5).Entries(); }
};

TEST(KaViKorU_Fibu, Mode14MarksTheRowsTakenAndFreesTheArray) {
  BookkeepingOffice office(kTransfer);
  MarkierMaske m(office.Db(), {10, 13});
  const std::size_t vorher = CarriedCount();
  EXPECT_EQ(0, m.Markieren());
  EXPECT_EQ(Uebrig(office),
            (std::vector<std::string>{"10:051300", "11:050001", "12:", "13:051300",
                                      "14:", "20:051234", "21:051234", "22:059999"}));
  // Marked again, as after a repeat: the rows already carry this invoice and stay as they are.
  RecordNumbers(&m.mask, 0, 4, 5).Replace({10, 13});
  EXPECT_EQ(0, m.Markieren());
  EXPECT_EQ(ReadLong(&m.mask, 0, 4), 0);
  EXPECT_EQ(ReadLong(&m.mask, 0, 4), 0);
  EXPECT_EQ(ReadLong(&m.mask, 0, 5), 0);
  EXPECT_EQ(CarriedCount(), vorher - 1);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// A missing row or a failed update changes no row and keeps the array, so that the marking can
// be repeated.
TEST(KaViKorU_Fibu, Mode14ChangesNothingAndKeepsTheArrayAfterAFailure) {
  struct Case {
    const char* name;
    std::vector<int32_t> zeilen;
    int updateFehler;
    const char* feld;
    std::string meldung;
  };
  const Case cases[] = {
      {"a missing row", {10, 99}, 0, "17", "Meldung 14237: Datensatz nicht gefunden: FBGRI"},
      {"the second update fails",
       {10, 13},
       2,
       "17",
       "Meldung 14230: Der Datensatz kann nicht geändert werden: FBGRI"},
      {"a field that is no document number", {10, 13}, 0, "4", ""},
      {"a row another invoice deducted already",
       {10, 11, 13},
       0,
       "17",
       "Box [Fehler] Die Zeile 11 der Finanzbuchhaltung ist bereits von der Rechnung R0001/05 "
       "abgezogen. Es wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    BookkeepingOffice office(kTransfer);
    const std::string vorher = office.Dump("FBGRI");
    MarkierMaske m(office.Db(), c.zeilen);
    if (c.updateFehler)
      office.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "FBGRI", ISAM_IO_ERROR,
                                                    c.updateFehler);
    EXPECT_EQ(0, m.Markieren(c.feld)) << c.name;
    EXPECT_EQ(office.Dump("FBGRI"), vorher) << c.name;
    EXPECT_EQ(m.Zeilen(), c.zeilen) << c.name;
    ASSERT_EQ(Journal::Instance().Lines().size(), 1u) << c.name;
    if (!c.meldung.empty()) {
      EXPECT_EQ(Journal::Instance().Lines().front(), c.meldung) << c.name;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Mode 13

// A line of layout 2: invoice text, fees, disbursements, third amount, count, first row.
std::string Layout2(const char* rechnung, const char* gebuehren, const char* auslagen,
                    const char* drittes, const char* anzahl, const char* erste) {
  return Linie({{0, rechnung},
                {15, gebuehren},
                {30, auslagen},
                {63, drittes},
                {79, anzahl},
                {80, erste},
                {92, "          42"}},
               104);
}

// The cost-sheet mask (list 1, settings 3 to 10, count 11 and array 12 of the rows, currency
// 13) and the selection mask on top of it (invoice list 2).
struct AbzugsMasken {
  CKVI_Window blatt;
  CKVI_Window auswahl;
  explicit AbzugsMasken(CKVI_IsamKavi* db) : blatt(db), auswahl(db, &blatt) {
    blatt.AddField(1, FieldKind::List);
    for (int feld : {3, 4, 7, 10}) blatt.AddField(feld, FieldKind::Double);
    blatt.AddField(5, FieldKind::Text, 4);
    blatt.AddField(6, FieldKind::Text, 1);
    blatt.AddField(8, FieldKind::Text, 3);
    blatt.AddField(9, FieldKind::Text, 1);
    blatt.AddField(11, FieldKind::Long);
    blatt.AddField(12, FieldKind::Long);
    blatt.AddField(13, FieldKind::Text, 3);
    WriteText(&blatt, 0, 8, "RVG");
    WriteText(&blatt, 0, 13, "EUR");
    WriteDouble(&blatt, 0, 4, 19);
    auswahl.AddField(2, FieldKind::MultiList);
    // A first call took row 5.
    RecordNumbers(&blatt, 0, 11, 12).Replace({5});
    RechnungenFuellen(
        RechnungsListe(auswahl, 2),
        {Layout2("R1234/05", "     123,459", "       19,00", "        0,00", "2", "          10"),
         Layout2("R1111/05", "       50,00", "        0,00", "        0,00", "1", "          30"),
         Layout2("R1240/05", "      200,00", "        0,29", "       10,00", "3", "          20")},
        {0, 2});
  }
  int Abziehen() { return KaViKorU_Fibu(&auswahl, 0, "13,1,2,3,4,5,6,7,8,9,10,11,12,13"); }
};

// The deduction lines as the sheet shows them: text, amount at 50, currency at 62, code and row
// at 75, "FIBU " at 81, the first transfer row at 97 and the count at 109.
std::string RechnungsAbzug(const char* text, const char* betrag, const char* code,
                           const char* zeile, const char* erste, const char* anzahl) {
  return Linie({{0, text},
                {50, betrag},
                {62, " EUR"},
                {75, code},
                {80, zeile},
                {81, "FIBU "},
                {97, erste},
                {109, anzahl}});
}

const Zeilen kAbzuege = {
    Linie({{0, "Abzüglich"}, {75, "_TEXT"}, {80, "0"}}),
    RechnungsAbzug("der Gebühren aus Rechnung R1234/05 ", "     -123,45", "sGEBU", "0",
                   "          10", "2"),
    RechnungsAbzug("der Auslagen aus Rechnung R1234/05 ", "      -19,00", "sAUSL", "1",
                   "          10", "2"),
    RechnungsAbzug("der Gebühren aus Rechnung R1240/05 ", "     -200,00", "sGEBU", "0",
                   "          20", "3"),
    RechnungsAbzug("der Auslagen aus Rechnung R1240/05 ", "       -0,29", "sAUSL", "1",
                   "          20", "3"),
};

TEST(KaViKorU_Fibu, Mode13DeductsTheSelectedInvoicesBeforeThePosition) {
  BookkeepingOffice office;
  AbzugsMasken m(office.Db());
  const std::string kopf = Linie({{0, "Erste Instanz"}, {75, "_INST"}, {80, "0"}});
  const std::string fahrt =
      Linie({{0, "Fahrtkosten"}, {50, "       30,00"}, {62, " EUR"}, {75, "aFAHR"}, {80, "0"}});
  const std::string post =
      Linie({{0, "Porto"}, {50, "        5,00"}, {62, " EUR"}, {75, "aPORT"}, {80, "0"}});
  RechnungenFuellen(RechnungsListe(m.blatt, 1), {kopf, fahrt, post});
  RechnungsListe(m.blatt, 1).SetSelIndex(2);  // the last line: nothing to recalculate

  EXPECT_EQ(0, m.Abziehen());
  Zeilen erwartet = {kopf, fahrt};
  erwartet.insert(erwartet.end(), kAbzuege.begin(), kAbzuege.end());
  erwartet.push_back(post);
  EXPECT_EQ(RechnungsListe(m.blatt, 1).Items(), erwartet);
  EXPECT_EQ(RechnungsListe(m.blatt, 1).GetSelIndex(), 7);
  // Rows 10 and 11 of the first invoice, 20, 22 and 24 of the second (third amount above 0),
  // behind the row of the first call.
  EXPECT_EQ(RecordNumbers(&m.blatt, 0, 11, 12).Entries(),
            (std::vector<int32_t>{5, 10, 11, 20, 22, 24}));
  const Zeilen& liste = RechnungsListe(m.auswahl, 2).Items();
  EXPECT_EQ(std::string(1, liste[0][76]) + liste[1][76] + liste[2][76], "X X");
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  // Called again with the same selection, nothing is deducted twice and the call says so; after
  // the list was filled afresh (every mark lost), the invoices whose rows the sheet deducts are
  // not taken again either: the sheet decides, not the list.
  Zeilen markiert = liste;
  markiert[0][76] = markiert[2][76] = ' ';
  RechnungsListe(m.auswahl, 2).ClearList();
  RechnungenFuellen(RechnungsListe(m.auswahl, 2), markiert, {0, 2});
  EXPECT_EQ(0, m.Abziehen());
  EXPECT_EQ(RechnungsListe(m.blatt, 1).Items(), erwartet);
  EXPECT_EQ(RecordNumbers(&m.blatt, 0, 11, 12).Entries(),
            (std::vector<int32_t>{5, 10, 11, 20, 22, 24}));
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Systemmeldung] Die gewählten Rechnungen sind bereits "
                                     "abgezogen. Es wurde nichts geändert. -> OK"});
}

// A call without a chosen invoice, or without one of its lists, is refused naming the cause, the
// sheet, the count and the array as they were (it answered as done, and the count of the call
// before stood as its own).
TEST(KaViKorU_Fibu, Mode13WithoutAChoiceOrAListIsRefused) {
  BookkeepingOffice office;
  AbzugsMasken m(office.Db());
  const std::string kopf = Linie({{0, "Erste Instanz"}, {75, "_INST"}, {80, "0"}});
  RechnungenFuellen(RechnungsListe(m.blatt, 1), {kopf});
  const int keine[] = {0, 2};
  RechnungsListe(m.auswahl, 2).SetSelIndexes(keine, 2, false);
  const struct {
    const char* args;
    const char* box;
  } cases[] = {
      {"13,1,2,3,4,5,6,7,8,9,10,11,12,13",
       "Box [Fehler] Es ist keine frühere Rechnung gewählt, die abgezogen wird. Es wurde nichts "
       "geändert. -> OK"},
      {"13,77,2,3,4,5,6,7,8,9,10,11,12,13",
       "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der übergeordneten Maske. Es wurde "
       "nichts geändert. -> OK"},
      {"13,1,77,3,4,5,6,7,8,9,10,11,12,13",
       "Box [Fehler] Posten 2 des Aufrufs nennt keine Liste der Maske. Es wurde nichts geändert. "
       "-> OK"},
  };
  for (const auto& c : cases) {
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, KaViKorU_Fibu(&m.auswahl, 0, c.args)) << c.args;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box});
    EXPECT_EQ(RechnungsListe(m.blatt, 1).Items(), Zeilen{kopf});
    EXPECT_EQ(RecordNumbers(&m.blatt, 0, 11, 12).Entries(), std::vector<int32_t>{5});
  }
}

// Lines that follow the deductions are recalculated: the deducted amounts stand as taken and
// lower the sub-total, the VAT and the end sum.
// The earlier invoices are deducted net, before the VAT, and the sheet is recalculated behind
// them: before the selected position above the sub-total, and, with the VAT line, the end sum or
// the closing line of the instance selected, or no line at all, before the sub-total above the
// VAT line, where the sub-total and the VAT count them (they once went behind the VAT or the end
// sum, where the sums did not count them, and without a selected line the call did nothing
// without a word).
TEST(KaViKorU_Fibu, Mode13RecalculatesTheSheetBehindTheDeductions) {
  using namespace sheet_test;
  const Sheet vorher =
      Lines({Header("Erste Instanz"), Amount("aFAHR", "Fahrtkosten", 1000), Underline("ZWISU", "0"),
             SubTotal(1000), Vat("19,00", 190), Underline("ENDSU", "0"), EndSum("Endsumme", 1190),
             DoubleUnderline("ENDSU", "2")});
  // 1000.00 - 123.45 - 19.00 - 200.00 - 0.29 = 657.26; 19 % VAT 124.88; 782.14.
  Sheet erwartet = {vorher[0], vorher[1]};
  erwartet.insert(erwartet.end(), kAbzuege.begin(), kAbzuege.end());
  for (const Row& row :
       {Underline("ZWISU", "0"), SubTotal(657.26), Vat("19,00", 124.88), Underline("ENDSU", "0"),
        EndSum("Endsumme Erste Instanz", 782.14), DoubleUnderline("ENDSU", "2")})
    erwartet.push_back(row);
  for (int markiert : {2, 4, 6, 7, -1}) {
    BookkeepingOffice office;
    AbzugsMasken m(office.Db());
    RechnungenFuellen(RechnungsListe(m.blatt, 1), vorher);
    RechnungsListe(m.blatt, 1).SetSelIndex(markiert);
    EXPECT_EQ(0, m.Abziehen()) << markiert;
    ExpectSheet(erwartet, RechnungsListe(m.blatt, 1).Items(), std::to_string(markiert));
    if (markiert == 2) {
      EXPECT_EQ(RechnungsListe(m.blatt, 1).GetSelIndex(), 7);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Mode 9

TEST(KaViKorU_Fibu, Mode9TotalsTheSheetForTheBookkeepingFields) {
  CKVI_Window blatt;
  for (int feld = 7; feld <= 12; ++feld) blatt.AddField(feld, FieldKind::Double);
  CKVI_Window mask(nullptr, &blatt);
  mask.AddField(1, FieldKind::List);
  for (int feld = 2; feld <= 6; ++feld) mask.AddField(feld, FieldKind::Long);
  auto zeile = [](const char* code, const char* betrag) {
    return Linie({{50, betrag}, {62, " EUR"}, {75, code}, {80, "0"}});
  };
  RechnungenFuellen(
      RechnungsListe(mask, 1),
      {zeile("_INST", ""), zeile("aGEBU", "      100,00"), zeile("aGERI", "       50,00"),
       zeile("aFREM", "       25,00"), zeile("aZINS", "        7,00"),
       zeile("pMWST", "       19,00"), zeile("sGEBU", "      -30,00"),
       zeile("sAUSL", "       -5,00"), zeile("_INST", ""), zeile("pMWST", "        3,80")});
  WriteLong(&mask, 0, 2, 0);  // start index
  WriteLong(&mask, 0, 3, 2);  // step
  ReplaceFieldObject(&mask, 0, 4, Carry(CarriedArray<int32_t>{0, 1000, 9, 2000}));
  ReplaceFieldObject(&mask, 0, 5, Carry(CarriedArray<int32_t>{0, 500}));  // entry 3 is missing
  EXPECT_EQ(0, KaViKorU_Fibu(&mask, 0, "9,1,2,3,4,5,6,7,8,9,10,11,12"));
  // Two instances: entries 1 and 3. A1 30.00, A2 5.00, A3 none; P 22.80, U 75.00, S -35.00.
  const double erwartet[] = {127.80, 5.00, 0, 22.80, 75.00, 92.80};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(ReadDouble(&blatt, 0, 7 + i), erwartet[i]) << 7 + i;
}

}  // namespace
