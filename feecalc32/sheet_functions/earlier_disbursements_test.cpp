// KaViKorKostenBlattFunktion mode 30: the taxable disbursements of earlier invoices as positions
// of the final invoice, with the page rules of the copy costs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/sheet_functions_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// Items 2 to 6 the lists of the entry mask, 10 to 18 the settings fields of the sheet mask
// (flat-rate percentage, VAT rate, region marker, first flag, flat-rate maximum, table code,
// second flag, region percentage, currency).
const std::string kArgs = "30,10,20,21,22,23,24,0,0,0,11,13,14,15,12,16,17,18,19";

std::string Rechnung(const char* nummer, const char* kopierkosten = "") {
  VorschussZeile v;
  v.nummer = nummer;
  v.kopierkosten = kopierkosten;
  return v.Text();
}
// A copy-list line: kind, pages or files, invoice.
std::string Kopien(const char* art, const char* zahl, const char* nummer) {
  return Linie({{1, art}, {12, Rechts(zahl)}, {90, nummer}}, 100);
}
// A travel-list line: amount, credit, invoice.
std::string Reise(const char* betrag, const char* gutschrift, const char* nummer) {
  return Linie({{43, Rechts(betrag)}, {56, Rechts(gutschrift)}, {90, nummer}}, 100);
}
// A postage or telephone line: amount, invoice.
std::string Auslage(const char* betrag, const char* nummer) {
  return Linie({{12, Rechts(betrag)}, {90, nummer}}, 100);
}

// The masks of mode 30: the selected invoices (20), travel (21), copies (22), postage (23) and
// telephone (24) in the entry mask, the sheet in the sheet mask.
struct Auslagen : Blatt {
  Auslagen(CKVI_IsamKavi* db, const Blattzeilen& rechnungen, std::vector<int> gewaehlt,
           const Blattzeilen& reisen, const Blattzeilen& kopien, const Blattzeilen& post,
           const Blattzeilen& telefon)
      : Blatt("EUR", "RVG", db) {
    ListeFuellen(E, 20, rechnungen, gewaehlt);
    ListeFuellen(E, 21, reisen, {}, false);
    ListeFuellen(E, 22, kopien, {}, false);
    ListeFuellen(E, 23, post, {}, false);
    ListeFuellen(E, 24, telefon, {}, false);
  }
};

std::string Position(const std::string& text, const char* betrag, const char* nummer,
                     const char* kennung = "aSTPF0") {
  return BetragsZeile(text + nummer, kennung, betrag, "EUR", {{107, nummer}});
}

// One invoice with every kind of disbursement, before the sub-total of the instance: travel
// 100,00 and a credit of 15,00 (its amount 0,00), 60 pages (50 x 0,50 + 10 x 0,15), two stored
// files (2 x 2,50), telephone, postage; between two sub-totals. The instance is recomputed:
// 1.148,50 with VAT 218,22. The disbursements are taxable: with the VAT line or a row of the end
// sum selected, or none, they go to the same place (behind the end sum they were left out:
// 1.190,00 for 1.366,72).
TEST(KaViKorKostenBlattFunktion, Mode30DisbursementsOfAnEarlierInvoice) {
  for (int auswahl : {2, 4, 6, -1}) {
    SCOPED_TRACE(auswahl);
    fee_test::CatalogueDb db("", false);
    const char* r = "0000012/26";
    Auslagen m(db.Db(), {Rechnung("0000012/26")}, {0},
               {Reise("100,00", "0,00", r), Reise("0,00", "15,00", r),
                Reise("40,00", "0,00", "0000099/26")},
               {Kopien("  1", "60", r), Kopien(" 32", "2", r)}, {Auslage("20,00", r)},
               {Auslage("12,00", r)});
    m.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), auswahl);

    EXPECT_EQ(0, Funktion(m.E, kArgs));

    Blattzeilen erwartet = {
        Zeile("I. Instanz", "_INST0"),
        BetragsZeile("Zeithonorar lt. Vereinbarung", "aZEIT0", "1.000,00"),
        Strich("ZWISU0"),
        BetragsZeile("Zwischensumme", "zWISU1", "1.000,00"),
        Position("Reisekosten aus R", "85,00", r),
        Position("Kopierkosten aus R", "26,50", r),
        Position("Gespeicherte Dateien aus R", "5,00", r),
        Position("Telefon-/Faxkosten aus R", "12,00", r),
        Zeile("Entgelt für Post- und Telekommunikations-", "ASTPF0", {{107, r}}),
        Position("dienstleistungen aus R", "20,00", r, "aSTPF1"),
        Strich("ZWISU0"),
        BetragsZeile("Zwischensumme", "zWISU1", "1.148,50"),
    };
    const Blattzeilen rest = Instanz("1.148,50", "218,22", {}, "1.366,72");
    erwartet.insert(erwartet.end(), rest.begin() + 2, rest.end());
    ExpectSheet(erwartet, m.Zeilen(), "mode 30");
    EXPECT_EQ(static_cast<int>(erwartet.size()) - 1, m.Liste().GetSelIndex());

    // Called again for the same invoice, nothing is charged twice, and the call says so.
    Journal::Instance().Clear();
    EXPECT_EQ(0, Funktion(m.E, kArgs));
    ExpectSheet(erwartet, m.Zeilen(), "mode 30 again");
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Systemmeldung] Die Auslagen der gewählten Rechnungen "
                                       "stehen bereits im Kostenblatt. Es wurde nichts geändert. "
                                       "-> OK"});
  }
}

// The copy costs of the selected invoices behind the pages of the earlier ones (the lines of
// invoices not selected): 0,50 a page up to 50 pages, then 0,15; the first 100 pages of kinds 4
// and 8 are free once; a stored amount stands instead of the price.
TEST(KaViKorKostenBlattFunktion, Mode30PageRules) {
  struct Case {
    const char* name;
    Blattzeilen kopien;
    std::vector<int> gewaehlt;  // of 0000012/26, 0000020/26 (stored 12,00), 0000030/26
    Blattzeilen zeilen;         // the rows between the two sub-totals
  };
  const char* r12 = "0000012/26";
  const char* r20 = "0000020/26";
  const char* r30 = "0000030/26";
  const std::vector<Case> cases = {
      {"60 pages, none before",
       {Kopien("  1", "60", r12)},
       {0},
       {Position("Kopierkosten aus R", "26,50", r12)}},
      {"20 pages behind 60",
       {Kopien("  1", "60", r30), Kopien("  2", "20", r12)},
       {0},
       {Position("Kopierkosten aus R", "3,00", r12)}},
      {"40 pages behind 30",
       {Kopien("  1", "30", r30), Kopien(" 16", "40", r12)},
       {0},
       {Position("Kopierkosten aus R", "13,00", r12)}},
      {"stored amount and files",
       {Kopien("  1", "40", r20), Kopien(" 32", "3", r20)},
       {1},
       {Position("Kopierkosten aus R", "12,00", r20),
        Position("Gespeicherte Dateien aus R", "7,50", r20)}},
      {"the second invoice behind the first",
       {Kopien("  1", "30", r12), Kopien("  1", "40", r30)},
       {0, 2},
       {Position("Kopierkosten aus R", "15,00", r12),
        Position("Kopierkosten aus R", "13,00", r30)}},
      {"150 pages of kind 4: 100 free",
       {Kopien("  4", "150", r12)},
       {0},
       {Position("Kopierkosten aus R", "25,00", r12)}},
      {"kind 4 behind 150 of kind 4",
       {Kopien("  4", "150", r30), Kopien("  4", "20", r12)},
       {0},
       {Position("Kopierkosten aus R", "3,00", r12)}},
      {"an unknown kind counts nothing", {Kopien(" 64", "10", r12)}, {0}, {}},
      // Of the kinds 4 and 8 only the pages beyond the first 100 of the matter are billed: 60
      // of them are free (once 26,50), 60 behind 60 bill 20 at 0,50 (once 9,00), 60 behind 60
      // of kind 8 are of their own count: free too.
      {"60 pages of kind 4: free",
       {Kopien("  4", "60", r12)},
       {0},
       {Position("Kopierkosten aus R", "0,00", r12)}},
      {"60 pages of kind 4 behind 60",
       {Kopien("  4", "60", r30), Kopien("  4", "60", r12)},
       {0},
       {Position("Kopierkosten aus R", "10,00", r12)}},
      {"60 pages of kind 8 behind 60 of kind 4",
       {Kopien("  4", "60", r30), Kopien("  8", "60", r12)},
       {0},
       {Position("Kopierkosten aus R", "0,00", r12)}},
      // 90 free pages of kind 4 count for no threshold: 20 of the 30 are billed behind the 40
      // billed pages of kind 1, 10 at 0,50 and 10 at 0,15.
      {"kind 4 behind free pages of kind 4 and 40 billed of kind 1",
       {Kopien("  1", "40", r30), Kopien("  4", "90", r30), Kopien("  4", "30", r12)},
       {0},
       {Position("Kopierkosten aus R", "6,50", r12)}},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    Auslagen m(db.Db(), {Rechnung(r12), Rechnung(r20, "12,00"), Rechnung(r30)}, c.gewaehlt, {},
               c.kopien, {}, {});
    m.Setzen({kInst, kLeer}, 1);
    EXPECT_EQ(0, Funktion(m.E, kArgs)) << c.name;
    const Blattzeilen zeilen = m.Zeilen();
    // No rows: nothing goes in, not even the sub-totals.
    if (c.zeilen.empty()) {
      EXPECT_EQ((Blattzeilen{kInst, kLeer}), zeilen) << c.name;
      continue;
    }
    ASSERT_EQ(c.zeilen.size() + 6, zeilen.size()) << c.name;
    EXPECT_EQ(Blattzeilen(zeilen.begin() + 3, zeilen.end() - 3), c.zeilen) << c.name;
  }
}

// The prices of the sheet's law: a DM sheet prices pages by § 27 BRAGO, 1,00 DM and 0,30 DM (60
// pages: 53,00, once 26,50 DM); an instance of the RVG version of 2013 or later a stored file at
// 1,50 (2 files: 3,00, once 5,00), one of 2004 at 2,50.
TEST(KaViKorKostenBlattFunktion, Mode30PricesOfTheSheetsLaw) {
  const char* r = "0000012/26";
  struct Case {
    const char* name;
    const char* waehrung;
    char version;
    Blattzeilen kopien;
    Blattzeilen zeilen;
  };
  const auto dm = [&](const std::string& text, const char* betrag) {
    return BetragsZeile(text + r, "aSTPF0", betrag, "DM", {{107, r}});
  };
  const std::vector<Case> cases = {
      {"DM", "DM", ' ', {Kopien("  1", "60", r)}, {dm("Kopierkosten aus R", "53,00")}},
      {"files of 2013",
       "EUR",
       '3',
       {Kopien(" 32", "2", r)},
       {Position("Gespeicherte Dateien aus R", "3,00", r)}},
      {"files of 2025",
       "EUR",
       '5',
       {Kopien(" 32", "2", r)},
       {Position("Gespeicherte Dateien aus R", "3,00", r)}},
      {"files of 2004",
       "EUR",
       '1',
       {Kopien(" 32", "2", r)},
       {Position("Gespeicherte Dateien aus R", "5,00", r)}},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    Auslagen m(db.Db(), {Rechnung(r)}, {0}, {}, c.kopien, {}, {});
    WriteText(&m.K, 0, k::kWaehrung, c.waehrung);
    m.Setzen({Zeile("I. Instanz", "_INST0", {{95, std::string(1, c.version)}}), kLeer}, 1);
    EXPECT_EQ(0, Funktion(m.E, kArgs)) << c.name;
    const Blattzeilen zeilen = m.Zeilen();
    // No rows: nothing goes in, not even the sub-totals.
    if (c.zeilen.empty()) {
      EXPECT_EQ((Blattzeilen{kInst, kLeer}), zeilen) << c.name;
      continue;
    }
    ASSERT_EQ(c.zeilen.size() + 6, zeilen.size()) << c.name;
    EXPECT_EQ(Blattzeilen(zeilen.begin() + 3, zeilen.end() - 3), c.zeilen) << c.name;
  }
}

// With all four lists empty nothing goes in, and the call says so.
TEST(KaViKorKostenBlattFunktion, Mode30WithoutDisbursements) {
  fee_test::CatalogueDb db("", false);
  Auslagen m(db.Db(), {Rechnung("0000012/26")}, {0}, {}, {}, {}, {});
  const Blattzeilen blatt = {kInst, BetragsZeile("Zeithonorar", "aZEIT0", "100,00"), kLeer};
  m.Setzen(blatt, 2);
  Journal::Instance().Clear();
  EXPECT_EQ(0, Funktion(m.E, kArgs));
  // No rows, and no sub-total: a sub-total went in on every call.
  EXPECT_EQ(blatt, m.Zeilen());
  EXPECT_EQ(
      Journal::Instance().Lines(),
      std::vector<std::string>{"Box [Systemmeldung] Die gewählten Rechnungen haben keine "
                               "steuerpflichtigen Auslagen. Es wurde nichts geändert. -> OK"});
}

// Without a selected invoice nothing is taken: the sheet stays as it was (it gained two
// sub-totals on each call).
TEST(KaViKorKostenBlattFunktion, Mode30WithoutASelectedInvoice) {
  fee_test::CatalogueDb db("", false);
  Auslagen m(db.Db(), {Rechnung("0000012/26")}, {}, {Reise("100,00", "0,00", "0000012/26")}, {}, {},
             {});
  const Blattzeilen blatt = {kInst, BetragsZeile("Zeithonorar", "aZEIT0", "100,00"), kLeer};
  m.Setzen(blatt, 2);
  EXPECT_EQ(0, Funktion(m.E, kArgs));
  EXPECT_EQ(blatt, m.Zeilen());
}

}  // namespace
