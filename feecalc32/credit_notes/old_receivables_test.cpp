// KaViKorUSTG modes 2 to 7, 9 and 11: the lists of old fee receivables and invoices, the
// receivable look-ups, the VAT in an amount to be credited and the checks of a selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/mask_stack.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/sheet_functions_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;
using Zeilen = std::vector<std::string>;

namespace {

int Ustg(CKVI_Window& mask, const std::string& args) {
  return KaViKorUSTG(&mask, 0, args.c_str());
}

TListBox& UstgListe(CKVI_Window& mask, int feld) {
  return *static_cast<TListBox*>(mask.Field(feld)->control.get());
}

// A line of an invoice list: invoice number at 1, amounts at 20 and 30, participant at 77, text
// at 90, a third amount at 110, the rate at 125 and the code at 183.
std::string AlteRechnung(const char* nummer, const char* betrag, const char* beteiligter,
                         const char* kennung = "", const char* satz = "19,00",
                         const char* dritter = "", const char* zweiter = "") {
  return Linie({{1, nummer},
                {20, Rechts(betrag, 10)},
                {30, Rechts(zweiter, 10)},
                {77, Rechts(beteiligter)},
                {90, "Text " + std::string(nummer).substr(3, 4)},
                {110, Rechts(dritter)},
                {125, satz},
                {183, kennung}},
               188);
}

TEST(KaViKorUSTG, Mode2LinesOfKnownInvoices) {
  fee_test::CatalogueDb db("", false);
  CKVI_Window mask(db.Db());
  ListeFuellen(mask, 1,
               {AlteRechnung("0000042/26", "1,00", "7"), AlteRechnung("0000044/26", "1,00", "7")});
  ListeFuellen(mask, 2,
               {AlteRechnung("0000041/26", "2,00", "7"), AlteRechnung("0000042/26", "3,00", "8"),
                AlteRechnung("0000044/26", "4,00", "7")});
  ListeFuellen(mask, 3, {"vorher"});
  EXPECT_EQ(0, Ustg(mask, "2,1,2,3"));
  EXPECT_EQ(UstgListe(mask, 3).Items(), (Zeilen{"vorher", AlteRechnung("0000042/26", "3,00", "8"),
                                                AlteRechnung("0000044/26", "4,00", "7")}));
}

TEST(KaViKorUSTG, Mode3ListDifferences) {
  // Lines compared by their first 24 characters: "a" and "c" are in both lists, with other
  // texts behind.
  auto z = [](const char* kopf, const char* rest) { return Linie({{0, kopf}, {24, rest}}, 40); };
  struct Case {
    const char* name;
    const char* art;
    Zeilen a, b, aDanach, bDanach, cDanach;
  };
  const Case cases[] = {
      {"sub-mode 0: the lines of both lists leave both, the order stays",
       "0",
       {z("a", "1"), z("b", "1"), z("c", "1"), z("d", "1")},
       {z("c", "2"), z("x", "2"), z("a", "2")},
       {z("b", "1"), z("d", "1")},
       {z("x", "2")},
       {}},
      {"sub-mode 1: the lines of B leave A, the rest of A goes to C",
       "1",
       {z("a", "1"), z("b", "1"), z("c", "1")},
       {z("c", "2"), z("a", "2")},
       {z("b", "1")},
       {z("c", "2"), z("a", "2")},
       {z("b", "1")}},
      {"sub-mode 2: lines marked 2 get their replacement number in front",
       "2",
       {Linie({{0, "R0000042/26"}, {24, "2"}, {25, "R0000050/26"}}, 40),
        Linie({{0, "R0000043/26"}, {24, "1"}, {25, "R0000051/26"}}, 40)},
       {},
       {Linie({{0, "R0000050/2"}, {10, "6"}, {24, "2"}, {25, "R0000050/26"}}, 40),
        Linie({{0, "R0000043/26"}, {24, "1"}, {25, "R0000051/26"}}, 40)},
       {},
       {}},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    CKVI_Window mask(db.Db());
    ListeFuellen(mask, 2, c.a);
    ListeFuellen(mask, 3, c.b);
    ListeFuellen(mask, 4, {});
    EXPECT_EQ(0, Ustg(mask, std::string("3,") + c.art + ",2,3,4")) << c.name;
    EXPECT_EQ(UstgListe(mask, 2).Items(), c.aDanach) << c.name;
    EXPECT_EQ(UstgListe(mask, 3).Items(), c.bDanach) << c.name;
    EXPECT_EQ(UstgListe(mask, 4).Items(), c.cDanach) << c.name;
  }
}

// Revenue entries keyed by kind, invoice number and participant (HONO, key 0).
constexpr const char* kUstgErloese =
    "table HONO\n"
    "D_EART=E D_ERECHNR=0000043/26 D_EBETEI=7\n"
    "D_EART=Z D_ERECHNR=0000042/26 D_EBETEI=7\n"
    "D_EART=N D_ERECHNR=0000045/26 D_EBETEI=7\n";

TEST(KaViKorUSTG, Mode4ReceivableLookUp) {
  struct Case {
    const char* name;
    const char* args;
    const char* nummer;
    int ergebnis;
    const char* nummerDanach;
  };
  const Case cases[] = {
      {"kind Z (at the key of E the next number stands, which does not count)",
       "4,1,HONO,HONO_E,0,5,6", "0000042/26", 0, "0000042/26"},
      {"with sub-mode 2 the kind and number go into the field", "4,2,HONO,HONO_E,0,5,6",
       "0000042/26", 0, "Z0000042/26"},
      {"not found", "4,2,HONO,HONO_E,0,5,6", "0000044/26", 1, "0000044/26"},
      {"sub-mode 0: kind N of the second table", "4,0,HONO,HONO_E,0,HONO,HONO_E,0,5,6",
       "0000045/26", 0, "0000045/26"},
      {"sub-mode 0: neither", "4,0,HONO,HONO_E,0,HONO,HONO_E,0,5,6", "0000046/26", 1, "0000046/26"},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db(kUstgErloese, false);
    CKVI_Window mask(db.Db());
    mask.AddField(5, FieldKind::Text, 11);
    mask.AddField(6, FieldKind::Long);
    WriteText(&mask, 0, 5, c.nummer);
    EXPECT_EQ(0, Ustg(mask, c.args)) << c.name;
    EXPECT_EQ(c.ergebnis, ReadLong(&mask, 0, 6)) << c.name;
    EXPECT_EQ(c.nummerDanach, ReadText(&mask, 0, 5, 12)) << c.name;
  }
}

TEST(KaViKorUSTG, Mode5SecondNumberOfALine) {
  struct Case {
    int nummer;
    int zweite;
  };
  const Case cases[] = {{17, 4711}, {18, 815}, {19, 0}};
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    CKVI_Window mask(db.Db());
    ListeFuellen(mask, 1,
                 {Linie({{1, Rechts("17")}, {15, Rechts("4711")}}),
                  Linie({{1, Rechts("18")}, {15, Rechts("815")}})});
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Long);
    WriteLong(&mask, 0, 2, c.nummer);
    WriteLong(&mask, 0, 3, -1);
    EXPECT_EQ(0, Ustg(mask, "5,1,2,3")) << c.nummer;
    EXPECT_EQ(c.zweite, ReadLong(&mask, 0, 3)) << c.nummer;
  }
}

// The VAT in 119,00 at 19 % is 19,00; with a deduction of 10,00 it is 10,00 plus the VAT in
// 109,00 (109 / 1.19 = 91,60): 27,40. With the invoice's receivable of participant 7 (50,00 at
// 88) the amount field shows 169,00, and the VAT is taken of 119,00 + 100,00 of the first list
// line + 30,00 of a negative item 9 = 249,00: 249 / 1.19 = 209,24, VAT 39,76.
TEST(KaViKorUSTG, Mode6VatInTheAmountToBeCredited) {
  struct Case {
    const char* name;
    double abzug;
    const char* args;
    const char* betragDanach;
    const char* mwst;
  };
  const Case cases[] = {
      {"without deduction", 0, "6,1,2,3,4", "119,00", "19,00"},
      {"with a deduction", 10, "6,1,2,3,4", "119,00", "27,40"},
      {"with the receivable", 0, "6,1,2,3,4,5,6,7,8,9", "169,00", "39,76"},
      {"another participant's receivable only: no correction", 0, "6,1,2,3,4,5,16,7,8,9", "119,00",
       "19,00"},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db(
        "table MAHN\n"
        "D_MANR=1 D_REJAHR=26 D_RECHNR=0000042/26 D_BETNR=8 D_GERIKO=20\n"
        "D_MANR=2 D_REJAHR=26 D_RECHNR=0000042/26 D_BETNR=7 D_GERIKO=50\n",
        false);
    CKVI_Window mask(db.Db());
    mask.AddField(1, FieldKind::Text, 12);
    mask.AddField(4, FieldKind::Text, 12);
    mask.AddField(5, FieldKind::Text, 10);
    for (int feld : {2, 3, 9}) mask.AddField(feld, FieldKind::Double);
    for (int feld : {6, 7, 16}) mask.AddField(feld, FieldKind::Long);
    ListeFuellen(mask, 8, {Linie({{1, Rechts("100,00", 10)}}), Linie({{1, Rechts("5,00", 10)}})});
    WriteText(&mask, 0, 1, "      119,00");
    WriteDouble(&mask, 0, 2, 19);
    WriteDouble(&mask, 0, 3, c.abzug);
    WriteText(&mask, 0, 5, "0000042/26");
    WriteLong(&mask, 0, 6, 7);
    WriteLong(&mask, 0, 16, 9);
    WriteLong(&mask, 0, 7, 1);
    WriteDouble(&mask, 0, 9, -30);
    EXPECT_EQ(0, Ustg(mask, c.args)) << c.name;
    EXPECT_EQ(c.betragDanach, ReadText(&mask, 0, 1, 13)) << c.name;
    EXPECT_EQ(c.mwst, ReadText(&mask, 0, 4, 13)) << c.name;
  }
}

// The mask of mode 6 with the receivable of invoice 0000042/26 of participant 7 (court costs
// 50,00): amount field 1 (12 characters), rate 2 (19 %), deduction 3, VAT field 4 (`mwstBreite`),
// invoice number 5, participant 6, line count 7 (1), list 8 (`zeilen`) and a further amount 9
// (-30,00).
struct ForderungsMaske {
  fee_test::CatalogueDb db{
      "table MAHN\n"
      "D_MANR=2 D_REJAHR=26 D_RECHNR=0000042/26 D_BETNR=7 D_GERIKO=50\n",
      false};
  CKVI_Window mask{db.Db()};
  ForderungsMaske(const std::string& betrag, const std::vector<std::string>& zeilen,
                  int mwstBreite = 12) {
    mask.AddField(1, FieldKind::Text, 12);
    mask.AddField(4, FieldKind::Text, mwstBreite);
    mask.AddField(5, FieldKind::Text, 10);
    for (int feld : {2, 3, 9}) mask.AddField(feld, FieldKind::Double);
    for (int feld : {6, 7}) mask.AddField(feld, FieldKind::Long);
    ListeFuellen(mask, 8, zeilen);
    WriteText(&mask, 0, 1, betrag);
    WriteDouble(&mask, 0, 2, 19);
    WriteText(&mask, 0, 5, "0000042/26");
    WriteLong(&mask, 0, 6, 7);
    WriteLong(&mask, 0, 7, 1);
    WriteDouble(&mask, 0, 9, -30);
  }
};

// The court costs of the receivable are taken into the amount once: called again (the clerk leaves
// the field once more), the step finds them in the amount and changes nothing: it once added
// them again, 219,00, and took the VAT of 299,00, 47,74, as if the court costs carried VAT. A new
// amount typed by the clerk takes them anew.
TEST(KaViKorUSTG, Mode6TakesTheCourtCostsOnce) {
  struct Case {
    double satz, abzug;
    const char* betrag;  // after the first call
    const char* mwst;
  };
  // 119,00 + 100,00 of the list + 30,00 of item 9 = 249,00: VAT 39,76; with a deduction of 10,00
  // the amount is 109,00 (159,00 with the court costs) and the VAT 10,00 + 38,16 = 48,16. At 0 %
  // the VAT is 0,00 with and without the court costs: the VAT field this step filled is the
  // mark (they were added again on each call, 219,00, 269,00, ...).
  const Case cases[] = {
      {19, 0, "169,00", "39,76"}, {19, 10, "159,00", "48,16"}, {0, 0, "169,00", "0,00"}};
  for (const Case& c : cases) {
    ForderungsMaske f("119,00", {Linie({{1, Rechts("100,00", 10)}})});
    CKVI_Window& mask = f.mask;
    WriteDouble(&mask, 0, 2, c.satz);
    WriteDouble(&mask, 0, 3, c.abzug);
    const char* args = "6,1,2,3,4,5,6,7,8,9";
    EXPECT_EQ(0, Ustg(mask, args)) << c.abzug;
    EXPECT_EQ(c.betrag, ReadText(&mask, 0, 1, 13)) << c.abzug;
    EXPECT_EQ(c.mwst, ReadText(&mask, 0, 4, 13)) << c.abzug;
    Journal::Instance().Clear();
    EXPECT_EQ(0, Ustg(mask, args)) << c.abzug;
    EXPECT_EQ(c.betrag, ReadText(&mask, 0, 1, 13)) << c.abzug;
    EXPECT_EQ(c.mwst, ReadText(&mask, 0, 4, 13)) << c.abzug;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Systemmeldung] Die Gerichtskosten 50,00 der "
                                       "Rechnung 0000042/26 stehen schon im Betrag " +
                                       std::string(c.betrag) + "; es wurde nichts geändert. -> OK"})
        << c.abzug;
  }
  // The clerk types a new amount: the court costs go into it, the VAT follows it.
  ForderungsMaske f("119,00", {});
  CKVI_Window& mask = f.mask;
  EXPECT_EQ(0, Ustg(mask, "6,1,2,3,4,5,6,7,8"));
  WriteText(&mask, 0, 1, "238,00");
  EXPECT_EQ(0, Ustg(mask, "6,1,2,3,4,5,6,7,8"));
  EXPECT_EQ("288,00", ReadText(&mask, 0, 1, 13));
  EXPECT_EQ("38,00", ReadText(&mask, 0, 4, 13));
}

// Amount, rate, deduction and VAT are fields of the mask: an item that names none is refused and
// neither field changes (without the rate the court costs were added again on each call).
TEST(KaViKorUSTG, Mode6WithoutItsFieldsIsRefused) {
  for (const char* args : {"6,1,,3,4,5,6,7,8,9", "6,1,2,3,,5,6,7,8,9", "6,1,2,99,4,5,6,7,8,9"}) {
    ForderungsMaske f("119,00", {});
    Journal::Instance().Clear();
    EXPECT_EQ(1000, Ustg(f.mask, args)) << args;
    EXPECT_EQ("119,00", ReadText(&f.mask, 0, 1, 13)) << args;
    EXPECT_EQ("", ReadText(&f.mask, 0, 4, 13)) << args;
    ASSERT_EQ(1u, Journal::Instance().Lines().size()) << args;
    EXPECT_NE(std::string::npos,
              Journal::Instance().Lines()[0].find("des Aufrufs nennt kein Feld der Maske"))
        << args;
  }
  Journal::Instance().Clear();
}

// Lines of the list to add (a count above 0) from an item 8 that names no list are refused
// naming it, both fields as they were: it wrote 169,00 and the VAT of 149,00, the line amounts
// left out. Without lines to add the list is not read, and the call goes on without it.
TEST(KaViKorUSTG, Mode6LinesOfAListThatIsNotThere) {
  ForderungsMaske f("119,00", {});
  Journal::Instance().Clear();
  EXPECT_EQ(1000, Ustg(f.mask, "6,1,2,3,4,5,6,7,99,9"));
  EXPECT_EQ("119,00", ReadText(&f.mask, 0, 1, 13));
  EXPECT_EQ("", ReadText(&f.mask, 0, 4, 13));
  EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{ListeFehltZeile(8)});
  WriteLong(&f.mask, 0, 7, 0);
  EXPECT_EQ(0, Ustg(f.mask, "6,1,2,3,4,5,6,7,99,9"));
  EXPECT_EQ("169,00", ReadText(&f.mask, 0, 1, 13));
  EXPECT_EQ("23,79", ReadText(&f.mask, 0, 4, 13));
  Journal::Instance().Clear();
}

// Amounts, deductions and rates are checked where they enter, and a VAT that its field can not
// hold is refused: each with a box, and neither field changes.
TEST(KaViKorUSTG, Mode6RefusesWhatIsNoAmountOrDoesNotFit) {
  struct Case {
    const char* betrag;
    double satz;
    std::string box;
  };
  const Case cases[] = {
      {"100000000,00", 19,
       "Box [Fehler] Der Betrag 15.966.386,55 passt nicht in sein Feld (12 Zeichen). Es wurde "
       "nichts geändert. -> OK"},
      {"999999999999", 19,
       "Box [Fehler] Der Betrag 999999999999 liegt nicht zwischen -999.999.999,99 und "
       "999.999.999,99. Es wurde nichts geändert. -> OK"},
      {"119,00", -100,
       "Box [Fehler] Der Mehrwertsteuersatz -100,00 liegt nicht zwischen 0,00 und 100,00. Es "
       "wurde nichts geändert. -> OK"},
      {"119,00", 1000,
       "Box [Fehler] Der Mehrwertsteuersatz 1.000,00 liegt nicht zwischen 0,00 und 100,00. Es "
       "wurde nichts geändert. -> OK"},
      {"abc", 19,
       "Box [Fehler] Der Betrag \"abc\" ist keine Zahl. Es wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    CKVI_Window mask(db.Db());
    mask.AddField(1, FieldKind::Text, 12);
    mask.AddField(4, FieldKind::Text, 12);
    for (int feld : {2, 3}) mask.AddField(feld, FieldKind::Double);
    WriteText(&mask, 0, 1, c.betrag);
    WriteDouble(&mask, 0, 2, c.satz);
    WriteText(&mask, 0, 4, "alt");
    Journal::Instance().Clear();
    EXPECT_EQ(1000, Ustg(mask, "6,1,2,3,4")) << c.betrag;
    EXPECT_EQ(c.betrag, ReadText(&mask, 0, 1, 13)) << c.betrag;
    EXPECT_EQ("alt", ReadText(&mask, 0, 4, 13)) << c.betrag;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.betrag;
  }
}

// With the receivable the amount field would show 169,00, but the VAT of the amount and the list
// (1.596.662,29 on 10.000.148,00) does not fit its field of 10 characters: the step is refused
// with a box, and neither field changes (the amount field does not show the receivable while the
// VAT field leaves it out).
TEST(KaViKorUSTG, Mode6ReceivableWhoseVatDoesNotFitChangesNeitherField) {
  ForderungsMaske f("      119,00", {Linie({{1, Rechts("9999999,00", 10)}})}, 10);
  CKVI_Window& mask = f.mask;
  WriteText(&mask, 0, 4, "alt");
  Journal::Instance().Clear();
  EXPECT_EQ(1000, Ustg(mask, "6,1,2,3,4,5,6,7,8,9"));
  EXPECT_EQ("      119,00", ReadText(&mask, 0, 1, 13));
  EXPECT_EQ("alt", ReadText(&mask, 0, 4, 11));
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Der Betrag 1.596.662,29 passt nicht in sein "
                                     "Feld (10 Zeichen). Es wurde nichts geändert. -> OK"});
}

TEST(KaViKorUSTG, Mode7SelectionCheck) {
  struct Case {
    const char* name;
    Zeilen zeilen;
    std::vector<int> gewaehlt;
    int ergebnis;
  };
  const Case cases[] = {
      {"one line", {AlteRechnung("0000042/26", "1,00", "7")}, {0}, 0},
      {"two lines of one invoice and participant",
       {AlteRechnung("0000042/26", "1,00", "7"), Linie({{1, "0000042/26"}, {77, "7"}})},
       {0, 1},
       0},
      {"two participants",
       {AlteRechnung("0000042/26", "1,00", "7"), AlteRechnung("0000042/26", "1,00", "8")},
       {0, 1},
       1},
      {"two invoices",
       {AlteRechnung("0000042/26", "1,00", "7"), AlteRechnung("0000043/26", "1,00", "7")},
       {0, 1},
       1},
      {"three lines",
       {AlteRechnung("0000042/26", "1,00", "7"), AlteRechnung("0000042/26", "1,00", "7"),
        AlteRechnung("0000042/26", "1,00", "7")},
       {0, 1, 2},
       1},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    CKVI_Window mask(db.Db());
    ListeFuellen(mask, 2, c.zeilen, c.gewaehlt);
    mask.AddField(3, FieldKind::Long);
    WriteLong(&mask, 0, 3, -1);
    EXPECT_EQ(0, Ustg(mask, "7,0,2,3")) << c.name;
    EXPECT_EQ(c.ergebnis, ReadLong(&mask, 0, 3)) << c.name;
  }
}

// The sum of the selected amounts, and the data of the first selected line whose code is not the
// mask's.
TEST(KaViKorUSTG, Mode7DataOfTheSelectedInvoice) {
  struct Case {
    const char* name;
    std::vector<int> gewaehlt;
    const char* summe;
    const char* nummer;
    double satz;
    int beteiligter;
    double dritter, zweiter;
  };
  const Case cases[] = {
      {"the line of code RE001 is passed over",
       {0, 1},
       "      300,00",
       "0000043/26",
       16,
       8,
       55.5,
       12.25},
      {"only lines of the mask's code", {0}, "      100,00", "", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    CKVI_Window mask(db.Db());
    ListeFuellen(mask, 2,
                 {AlteRechnung("0000042/26", "100,00", "7", "RE001", "19,00", "1,00", "2,00"),
                  AlteRechnung("0000043/26", "200,00", "8", "RE002", "16,00", "55,50", "12,25")},
                 c.gewaehlt);
    mask.AddField(3, FieldKind::Text, 5);
    for (int feld : {4, 5, 6}) mask.AddField(feld, FieldKind::Text, 12);
    for (int feld : {7, 9, 10}) mask.AddField(feld, FieldKind::Double);
    mask.AddField(8, FieldKind::Long);
    WriteText(&mask, 0, 3, "RE001");
    WriteText(&mask, 0, 4, "vorher");
    EXPECT_EQ(0, Ustg(mask, "7,1,2,3,4,5,6,7,8,9,10")) << c.name;
    EXPECT_EQ(c.summe, ReadText(&mask, 0, 6, 13)) << c.name;
    EXPECT_EQ(c.nummer, ReadText(&mask, 0, 4, 13)) << c.name;
    EXPECT_EQ(*c.nummer ? "Text 0043 " : "", ReadText(&mask, 0, 5, 13)) << c.name;
    EXPECT_DOUBLE_EQ(c.satz, ReadDouble(&mask, 0, 7)) << c.name;
    EXPECT_EQ(c.beteiligter, ReadLong(&mask, 0, 8)) << c.name;
    EXPECT_DOUBLE_EQ(c.dritter, ReadDouble(&mask, 0, 9)) << c.name;
    EXPECT_DOUBLE_EQ(c.zweiter, ReadDouble(&mask, 0, 10)) << c.name;
  }
}

TEST(KaViKorUSTG, Mode9TotalsOfTheSelection) {
  fee_test::CatalogueDb db("", false);
  CKVI_Window mask(db.Db());
  ListeFuellen(mask, 1,
               {Linie({{20, Rechts("1.000,00")}, {110, Rechts("10,00")}, {125, "16,00"}}),
                Linie({{20, Rechts("9,99")}, {110, Rechts("1,01")}, {125, "19,00"}}),
                Linie({{20, Rechts("5,00")}, {110, Rechts("5,00")}, {125, " 7,00"}})},
               {1, 0});
  mask.AddField(2, FieldKind::Text, 12);
  mask.AddField(3, FieldKind::Double);
  mask.AddField(4, FieldKind::Double);
  EXPECT_EQ(0, Ustg(mask, "9,1,2,3,4"));
  EXPECT_EQ("    1.009,99", ReadText(&mask, 0, 2, 13));
  EXPECT_DOUBLE_EQ(16, ReadDouble(&mask, 0, 3));
  EXPECT_DOUBLE_EQ(11.01, ReadDouble(&mask, 0, 4));
}

// A total whose text with thousands points is longer than its text field (two selected amounts
// of 9.999.999,99, the widest the selection's column holds) goes in without them in modes 9 and
// 7; a field too short even for that refuses the call with a box, and no field changes: no cut
// "19.999.999,9" is shown.
TEST(KaViKorUSTG, Modes9And7FitATotalIntoItsFieldOrRefuseIt) {
  const Zeilen zeilen = {
      Linie({{20, Rechts("9999999,99", 10)}, {110, Rechts("1,00")}, {125, "19,00"}}),
      Linie({{20, Rechts("9999999,99", 10)}, {110, Rechts("1,00")}, {125, "19,00"}})};
  struct Case {
    int liste, summe;
    const char* args;
    int laenge;
    const char* text;  // the sum field afterwards
    const char* box;   // "" none
  };
  const char* const zuKurz =
      "Box [Fehler] Der Betrag 19.999.999,98 passt nicht in die 10 Zeichen seines Feldes. Es "
      "wurde nichts geändert. -> OK";
  const Case cases[] = {
      {1, 2, "9,1,2,3,4", 12, " 19999999,98", ""},
      {2, 6, "7,1,2,3,4,5,6,7,8,9,10", 12, " 19999999,98", ""},
      {1, 2, "9,1,2,3,4", 10, "alt", zuKurz},
      {2, 6, "7,1,2,3,4,5,6,7,8,9,10", 10, "alt", zuKurz},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    CKVI_Window mask(db.Db());
    ListeFuellen(mask, c.liste, zeilen, {0, 1});
    for (int feld = 3; feld <= 10; ++feld)
      if (feld != c.liste) mask.AddField(feld, FieldKind::Text, feld == c.summe ? c.laenge : 12);
    if (c.summe == 2) mask.AddField(2, FieldKind::Text, c.laenge);
    WriteText(&mask, 0, c.summe, "alt");
    if (c.summe == 6) WriteText(&mask, 0, 4, "alt");
    Journal::Instance().Clear();
    EXPECT_EQ(*c.box ? 1000 : 0, Ustg(mask, c.args)) << c.args;
    EXPECT_EQ(c.text, ReadText(&mask, 0, c.summe, 13)) << c.args;
    if (*c.box) {
      EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.args;
      if (c.summe == 6) {
        EXPECT_EQ("alt", ReadText(&mask, 0, 4, 13)) << "nothing written";
      }
    }
  }
}

TEST(KaViKorUSTG, Mode11ReceivableOne) {
  struct Case {
    const char* nummer;
    int ergebnis;
  };
  const Case cases[] = {{"0000042/26", 0}, {"0000043/26", 1}};
  for (const Case& c : cases) {
    fee_test::CatalogueDb db(
        "table MAHN\n"
        "D_MANR=1 D_REJAHR=26 D_RECHNR=0000042/26 D_BETNR=7\n"
        "D_MANR=2 D_REJAHR=26 D_RECHNR=0000043/26 D_BETNR=7\n",
        false);
    CKVI_Window mask(db.Db());
    mask.AddField(4, FieldKind::Text, 10);
    mask.AddField(5, FieldKind::Long);
    WriteText(&mask, 0, 4, c.nummer);
    WriteLong(&mask, 0, 5, -1);
    EXPECT_EQ(0, Ustg(mask, "11,MAHN,MAHNSA,1,4,5")) << c.nummer;
    EXPECT_EQ(c.ergebnis, ReadLong(&mask, 0, 5)) << c.nummer;
  }
}

}  // namespace
