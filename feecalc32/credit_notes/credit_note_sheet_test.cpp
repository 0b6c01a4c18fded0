// KaViKorUSTG modes 0, 1, 8, 10, 12 and 13: the billing counter, the cost sheet reduced for a
// credit note, the refusal of invoices this system recorded, the VAT-line test, the rate filter
// and an amount with its currency.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/sheet_functions_testing.h"
#include "sheetcore/sheet_line/golden_sheet.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

int BlattUstg(CKVI_Window& mask, const std::string& args) {
  return KaViKorUSTG(&mask, 0, args.c_str());
}

std::string GutschriftGolden(const char* name) {
  return std::string(KVI_SOURCE_DIR) + "/feecalc32/credit_notes/golden/" + name + ".sheet";
}

TEST(KaViKorUSTG, Mode0BillingCounter) {
  struct Case {
    const char* name;
    Blattzeilen liste;
    const char* zaehler;
    bool warnung;
  };
  const Case cases[] = {
      {"an empty list", {}, "0", false},
      {"after the third billing", {" 1 erste", " 3 dritte"}, "4", false},
      {"after the ninth billing", {" 9 neunte"}, "X", true},
      {"after the end mark the counter stays at it", {" X"}, "X", true},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    CKVI_Window mask(db.Db());
    ListeFuellen(mask, 1, c.liste, {}, false);
    mask.AddField(2, FieldKind::Text, 1);
    EXPECT_EQ(0, BlattUstg(mask, "0,1,2")) << c.name;
    EXPECT_EQ(c.zaehler, ReadText(&mask, 0, 2, 2)) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(),
              c.warnung ? Blattzeilen{"Box [Systemmeldung] Es kann keine weitere Abrechnung "
                                      "erstellt werden. Bitte setzen Sie sich mit der Hotline "
                                      "in Verbindung. -> OK"}
                        : Blattzeilen{})
        << c.name;
  }
}

// A sheet of two instances: a time fee of 1.000,00 with VAT and court costs of 100,00, and a
// time fee of 500,00 with VAT and a payment of 595,00 that settles it.
Blattzeilen GutschriftZweiInstanzen() {
  Blattzeilen blatt = Instanz("1.000,00", "190,00",
                              {BetragsZeile("Gerichtskosten", "aGERI0", "100,00")}, "1.290,00");
  const Blattzeilen zweite =
      Instanz("500,00", "95,00", {BetragsZeile("Zahlung vom 01.03.2026", "sZAHL0", "-595,00")},
              "0,00", "II. Instanz");
  blatt.insert(blatt.end(), zweite.begin(), zweite.end());
  blatt.push_back(kLeer);
  return blatt;
}

// Sub-mode 1 keeps of each instance its header, the court costs and the end sum; sub-mode 0
// removes the fees (and court costs, money held and interest) and keeps sums, VAT and payments.
// Each changed instance is recalculated; field 20 tells whether the kept amounts of the last
// instance come to 0. A text row below the first end sum goes in sub-mode 1 as well: the line
// that moves into its place is the second header, and still the first instance is recalculated.
TEST(KaViKorUSTG, Mode1SheetForACreditNote) {
  Blattzeilen mitText = GutschriftZweiInstanzen();
  mitText.insert(mitText.begin() + 9, Zeile("Zahlbar ohne Abzug", "_TEXT0"));
  struct Case {
    const char* name;
    Blattzeilen blatt;
    const char* art;
    const char* golden;
    const char* null;
  };
  const Case cases[] = {
      {"sub-mode 1: what a credit note keeps", GutschriftZweiInstanzen(), "1", "gutschrift_behaelt",
       "1"},
      {"sub-mode 1: a row below the first end sum", mitText, "1", "gutschrift_behaelt", "1"},
      {"sub-mode 0: without fee and value lines", GutschriftZweiInstanzen(), "0", "ohne_gebuehren",
       "0"},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    Blatt b("EUR", "RVG", db.Db());
    b.K.AddField(20, FieldKind::Text, 1);
    b.Setzen(c.blatt, 3);
    EXPECT_EQ(0, BlattUstg(b.K, std::string("1,10,") + c.art + ",11,12,13,14,15,16,17,18,19,20"))
        << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), Blattzeilen{}) << c.name;
    ExpectGoldenSheet(GutschriftGolden(c.golden), b.Zeilen(), c.name);
    EXPECT_EQ(c.null, ReadText(&b.K, 0, 20, 2)) << c.name;
    EXPECT_EQ(static_cast<int>(b.Zeilen().size()) - 1, b.Liste().GetSelIndex()) << c.name;
  }
}

// Nothing to remove, or a sub-mode that removes nothing: the sheet stays as it is, even an end
// sum that a recalculation would correct; only the result field is written.
TEST(KaViKorUSTG, Mode1NothingToRemove) {
  const Blattzeilen blatt = {
      Zeile("I. Instanz", "_INST0"),
      BetragsZeile("Porto", "aPOST0", "10,00"),
      Strich("ENDSU0"),
      BetragsZeile("Endsumme I. Instanz", "eNDSU1", "99,00"),
      Doppelstrich("ENDSU2"),
      kLeer,
  };
  for (const char* art : {"0", "2"}) {
    fee_test::CatalogueDb db("", false);
    Blatt b("EUR", "RVG", db.Db());
    b.K.AddField(20, FieldKind::Text, 1);
    b.Setzen(blatt, 1);
    EXPECT_EQ(0, BlattUstg(b.K, std::string("1,10,") + art + ",11,12,13,14,15,16,17,18,19,20"))
        << art;
    EXPECT_EQ(blatt, b.Zeilen()) << art;
    EXPECT_EQ("0", ReadText(&b.K, 0, 20, 2)) << art;
  }
}

TEST(KaViKorUSTG, Mode8RefusesInvoicesOfThisSystem) {
  fee_test::CatalogueDb db("", false);
  CKVI_Window mask(db.Db());
  mask.AddField(1, FieldKind::Long);
  EXPECT_EQ(0, BlattUstg(mask, "8,1"));
  EXPECT_EQ(Journal::Instance().Lines(),
            Blattzeilen{"Box [Systemmeldung] Diese Rechnung wurde über dieses System erfasst.\r\n"
                        "Sie kann nur über den Menüpunkt\r\n"
                        "- Gutschrift für alte Honorarsollstellungen\r\n"
                        "gutgeschrieben werden!! -> OK"});
  EXPECT_EQ(IDOK, ReadLong(&mask, 0, 1));
}

TEST(KaViKorUSTG, Mode10VatLineBeforeTheEnd) {
  struct Case {
    const char* name;
    Blattzeilen blatt;
    const char* ergebnis;
  };
  const Case cases[] = {
      {"a VAT line", Instanz("100,00", "19,00", {}, "119,00"), "1"},
      {"a VAT line behind the empty last line does not count",
       {Zeile("I. Instanz", "_INST0"), kLeer, BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "1")},
       "0"},
      {"no VAT line", {Zeile("I. Instanz", "_INST0"), kLeer}, "0"},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    Blatt b("EUR", "RVG", db.Db());
    b.K.AddField(20, FieldKind::Text, 1);
    b.Setzen(c.blatt, 0);
    EXPECT_EQ(0, BlattUstg(b.K, "10,10,20")) << c.name;
    EXPECT_EQ(c.ergebnis, ReadText(&b.K, 0, 20, 2)) << c.name;
  }
}

TEST(KaViKorUSTG, Mode12KeepsTheLinesOfTheRate) {
  auto satzZeile = [](const char* text, const char* satz) {
    return Linie({{0, text}, {116, satz}});
  };
  fee_test::CatalogueDb db("", false);
  CKVI_Window mask(db.Db());
  ListeFuellen(mask, 1,
               {satzZeile("Z1", "19,00"), satzZeile("Z2", "16,00"), satzZeile("Z3", "19,00"),
                satzZeile("X4", "19,00"), satzZeile("Z5", "16,00")},
               {}, false);
  mask.AddField(2, FieldKind::Double);
  WriteDouble(&mask, 0, 2, 16);
  EXPECT_EQ(0, BlattUstg(mask, "12,1,2"));
  EXPECT_EQ(
      static_cast<TListBox*>(mask.Field(1)->control.get())->Items(),
      (Blattzeilen{satzZeile("Z2", "16,00"), satzZeile("X4", "19,00"), satzZeile("Z5", "16,00")}));
}

TEST(KaViKorUSTG, Mode13AmountWithItsCurrency) {
  struct Case {
    const char* name;
    const char* waehrung;
    int zeichen;  // the office's currency sign setting
    const char* text;
  };
  const Case cases[] = {
      {"a DM mask", "DM", 1, "    1.234,50 DM"},
      {"the euro sign", "EUR", 1, "    1.234,50 €"},
      {"euro without its sign", "EUR", 0, "    1.234,50 EUR"},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("table BUERO\nD_OF_KO_WKRZL=" + std::to_string(c.zeichen) + "\n",
                             false);
    Blatt b(c.waehrung, "RVG", db.Db());
    b.E.AddField(2, FieldKind::Double);
    b.E.AddField(3, FieldKind::Text, 20);
    WriteDouble(&b.E, 0, 2, 1234.5);
    EXPECT_EQ(0, BlattUstg(b.E, "13,19,2,3")) << c.name;
    EXPECT_EQ(isam::Utf8ToCp1252(c.text), ReadText(&b.E, 0, 3, 21)) << c.name;
  }
}

// The rates list that is not there loses no line; a mode above 13 does nothing. (The modes that
// write a field from a list refuse without it: missing_lists_test.cpp.)
TEST(KaViKorUSTG, ListFieldsThatDoNotExistAndOtherModes) {
  fee_test::CatalogueDb db("", false);
  CKVI_Window mask(db.Db());
  mask.AddField(2, FieldKind::Text, 1);
  for (const char* args : {"12,1,2", "14,1,2"}) EXPECT_EQ(0, BlattUstg(mask, args)) << args;
  EXPECT_EQ("", ReadText(&mask, 0, 2, 2));
  EXPECT_EQ(Journal::Instance().Lines(), Blattzeilen{});
}

}  // namespace
