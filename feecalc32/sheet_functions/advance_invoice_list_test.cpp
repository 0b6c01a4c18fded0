// KaViKorKostenBlattFunktion modes 9, 28, 24, 23 and 29: the list of advance and interim
// invoices completed from the revenue entries and receivables, and kept in step with the sheet
// and the other lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/sheet_functions_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// Revenue entries: 12/26 an advance invoice with stored copy costs, 13/26 a final invoice that
// also has an advance entry, 20/26 an interim invoice, 21/26 an advance invoice; receivables of
// 12/26 for two debtors.
constexpr const char* kTabellen =
    "table HONO\n"
    "D_EART=V D_ERECHNR=0000012/26 D_EBETEI=7 D_VCOPYK=12,50 D_EOHNEUST=33,33\n"
    "D_EART=E D_ERECHNR=0000013/26 D_EBETEI=7\n"
    "D_EART=V D_ERECHNR=0000013/26 D_EBETEI=7\n"
    "D_EART=Z D_ERECHNR=0000020/26 D_EBETEI=7\n"
    "D_EART=V D_ERECHNR=0000021/26 D_EBETEI=7\n"
    "table MAHN\n"
    "D_MANR=1 D_REJAHR=26 D_RECHNR=0000012/26 D_BETNR=8 D_ZAHBTR=1 D_GERIKO=2 D_OFFBTR=3\n"
    "D_MANR=2 D_REJAHR=26 D_RECHNR=0000012/26 D_BETNR=7 D_ZAHBTR=69 D_GERIKO=5 D_OFFBTR=50\n"
    "D_MANR=3 D_REJAHR=26 D_RECHNR=0000013/26 D_BETNR=7 D_ZAHBTR=9 D_GERIKO=9 D_OFFBTR=9\n";

// A line as the host lists an invoice: number, gross amount, debtor, date, record number, mark,
// rate.
VorschussZeile Gelistet(const char* nummer, const char* brutto, const char* beteiligter = "7",
                        const char* marke = "") {
  VorschussZeile v;
  v.art = ' ';
  v.nummer = nummer;
  v.betrag = brutto;
  v.beteiligter = beteiligter;
  v.datum = "01.03.2026";
  v.satzNummer = "4711";
  v.marke = marke;
  v.satz = "19,00";
  return v;
}

// Mode 9 keeps the advance invoice 12/26 (net 100,00 of 119,00, copy costs 12,50, the amounts of
// its debtor's receivable) and the interim invoice 20/26 (gross 0: net 0, nothing paid); the
// final invoice 13/26, the line with the mask's mark and the invoice without entry leave.
TEST(KaViKorKostenBlattFunktion, Mode9CompletesTheList) {
  fee_test::CatalogueDb db(kTabellen, false);
  CKVI_Window mask(db.Db(), nullptr, "Rechnung");
  TListBox& liste = ListeFuellen(
      mask, 20,
      {Gelistet("0000012/26", "119,00").Text(), Gelistet("0000013/26", "119,00").Text(),
       Gelistet("0000020/26", "0,00").Text(), Gelistet("0000021/26", "50,00", "7", "ERLED").Text(),
       Gelistet("0000022/26", "10,00", "9").Text()},
      {}, false);
  mask.AddField(30, FieldKind::Long);
  mask.AddField(31, FieldKind::Text, 5);
  WriteText(&mask, 0, 31, "ERLED");

  EXPECT_EQ(0, Funktion(mask, "9,20,HONO,HONO_E,0,MAHN,MAHNSA,1,0,30,31"));

  VorschussZeile v12 = Gelistet("0000012/26", "100,00");
  v12.art = 'V';
  v12.offen = "50,00";
  v12.zahlungen = '1';
  v12.brutto = "119,00";
  v12.gezahlt = "69,00";
  v12.zweiter = "5,00";
  v12.erhoehung = v12.erhoehungZahlung = "0,00";
  v12.kopierkosten = "12,50";
  VorschussZeile z20 = Gelistet("0000020/26", "0,00");
  z20.art = 'Z';
  z20.offen = z20.gezahlt = z20.zweiter = z20.erhoehung = z20.erhoehungZahlung = "0,00";
  z20.zahlungen = '0';
  z20.brutto = "0,00";
  EXPECT_EQ((Blattzeilen{v12.Text(), z20.Text()}), liste.Items());
  EXPECT_EQ(2, ReadLong(&mask, 0, 30));
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  // Again on its own lines: the net amount stays 100,00 (never netted a second time).
  EXPECT_EQ(0, Funktion(mask, "9,20,HONO,HONO_E,0,MAHN,MAHNSA,1,0,30,31"));
  EXPECT_EQ((Blattzeilen{v12.Text(), z20.Text()}), liste.Items());

  // Half new: the host lists the advance invoice 21/26 (gross 119,00) beside the completed
  // lines; only the new line changes.
  liste.AddString(Gelistet("0000021/26", "119,00").Text().c_str());
  WriteText(&mask, 0, 31, "");
  EXPECT_EQ(0, Funktion(mask, "9,20,HONO,HONO_E,0,MAHN,MAHNSA,1,0,30,31"));
  VorschussZeile v21 = Gelistet("0000021/26", "100,00");
  v21.art = 'V';
  v21.offen = v21.gezahlt = v21.zweiter = v21.erhoehung = v21.erhoehungZahlung = "0,00";
  v21.kopierkosten = "0,00";
  v21.zahlungen = '0';
  v21.brutto = "119,00";
  EXPECT_EQ((Blattzeilen{v12.Text(), z20.Text(), v21.Text()}), liste.Items());
  EXPECT_EQ(3, ReadLong(&mask, 0, 30));
}

// Mode 9 on an empty list writes 0; a table the dictionary does not know is reported and the
// list stays as it is (result 1000).
TEST(KaViKorKostenBlattFunktion, Mode9EmptyListAndUnknownTable) {
  fee_test::CatalogueDb db(kTabellen, false);
  CKVI_Window mask(db.Db(), nullptr, "Rechnung");
  TListBox& liste = ListeFuellen(mask, 20, {}, {}, false);
  mask.AddField(30, FieldKind::Long);
  WriteLong(&mask, 0, 30, 5);
  EXPECT_EQ(0, Funktion(mask, "9,20,HONO,HONO_E,0,MAHN,MAHNSA,1,0,30,31"));
  EXPECT_EQ(0, ReadLong(&mask, 0, 30));

  liste.AddString(Gelistet("0000012/26", "119,00").Text().c_str());
  EXPECT_EQ(1000, Funktion(mask, "9,20,HONOX,HONO_E,0,MAHN,MAHNSA,1,0,30,31"));
  EXPECT_EQ((Blattzeilen{Gelistet("0000012/26", "119,00").Text()}), liste.Items());
  EXPECT_EQ(1u, Journal::Instance().Entries().size());
}

// Mode 28: the amount booked apart from the entry of 12/26 at columns 110-121; a line without
// entry stays as it is.
TEST(KaViKorKostenBlattFunktion, Mode28AmountOfTheInvoiceRecords) {
  fee_test::CatalogueDb db(kTabellen, false);
  CKVI_Window mask(db.Db(), nullptr, "Rechnung");
  const std::string ohne = Linie({{1, "0000099/26"}, {77, Rechts("7")}}, 130);
  TListBox& liste =
      ListeFuellen(mask, 20, {Linie({{1, "0000012/26"}, {77, Rechts("7")}}, 130), ohne}, {}, false);
  EXPECT_EQ(0, Funktion(mask, "28,20,HONO,HONO_E,0"));
  EXPECT_EQ((Blattzeilen{Linie({{1, "0000012/26"}, {77, Rechts("7")}, {110, Rechts("33,33")}}, 130),
                         ohne}),
            liste.Items());
}

// Modes 9 and 28 on a stored amount beyond the largest, in the record of the second line: the
// step is refused naming the record, and the list stays as it was, its first line included.
TEST(KaViKorKostenBlattFunktion, Modes9And28RefuseADamagedStoredAmount) {
  struct Case {
    const char* name;
    std::string tabellen;
    const char* aufruf;
    const char* meldung;
  };
  const std::string hono =
      "table HONO\n"
      "D_EART=V D_ERECHNR=0000012/26 D_EBETEI=7 D_VCOPYK=12,50 D_EOHNEUST=33,33\n";
  const Case cases[] = {
      {"mode 28, the amount booked apart",
       hono + "D_EART=V D_ERECHNR=0000021/26 D_EBETEI=7 D_EOHNEUST=1e12\n", "28,20,HONO,HONO_E,0",
       "Der Datensatz HONO (Rechnung 0000021/26) ist beschädigt: Der Betrag ohne Umsatzsteuer "
       "1.000.000.000.000,00 liegt nicht zwischen -999.999.999,99 und 999.999.999,99. Es wurde "
       "nichts geändert."},
      {"mode 9, the open amount of a receivable",
       hono + "D_EART=V D_ERECHNR=0000021/26 D_EBETEI=7\n"
              "table MAHN\n"
              "D_MANR=4 D_REJAHR=26 D_RECHNR=0000021/26 D_BETNR=7 D_OFFBTR=1e12\n",
       "9,20,HONO,HONO_E,0,MAHN,MAHNSA,1,0,30,31",
       "Der Datensatz MAHN (Rechnung 0000021/26) ist beschädigt: Der offene Betrag "
       "1.000.000.000.000,00 liegt nicht zwischen -999.999.999,99 und 999.999.999,99. Es wurde "
       "nichts geändert."},
  };
  for (const Case& c : cases) {
    Journal::Instance().Clear();
    fee_test::CatalogueDb db(c.tabellen, false);
    CKVI_Window mask(db.Db(), nullptr, "Rechnung");
    const Blattzeilen vorher = {Gelistet("0000012/26", "119,00").Text(),
                                Gelistet("0000021/26", "50,00").Text()};
    TListBox& liste = ListeFuellen(mask, 20, vorher, {}, false);
    mask.AddField(30, FieldKind::Long);
    mask.AddField(31, FieldKind::Text, 5);
    WriteLong(&mask, 0, 30, 5);
    EXPECT_EQ(-1000, Funktion(mask, c.aufruf)) << c.name;
    EXPECT_EQ(vorher, liste.Items()) << c.name;
    EXPECT_EQ(5, ReadLong(&mask, 0, 30)) << c.name;
    ASSERT_EQ(1u, Journal::Instance().Entries().size()) << c.name;
    EXPECT_EQ(c.meldung, Journal::Instance().Entries()[0].text) << c.name;
  }
}

// Mode 24: the taken mark of the first taken line with the record number goes with its VAT
// increase and the increase on its payments (a line with the number but without the mark is
// passed over), or the VAT increases on payments are summed.
TEST(KaViKorKostenBlattFunktion, Mode24MarkTakenBackOrIncreasesSummed) {
  VorschussZeile ohneMarke = Gelistet("0000012/26", "100,00");
  ohneMarke.erhoehungZahlung = "2,50";
  VorschussZeile genommen = ohneMarke;
  genommen.genommen = genommen.erhoeht = 'X';
  genommen.erhoehung = "30,00";
  genommen.erhoehungZahlung = "15,00";
  VorschussZeile zurueck = genommen;
  zurueck.genommen = zurueck.erhoeht = ' ';
  zurueck.erhoehung = "0,00";
  zurueck.erhoehungZahlung = "0,00";
  std::string bei80 = Linie({{76, "X"}, {80, Rechts("4712")}}, 194);
  std::string bei80zurueck =
      Linie({{80, Rechts("4712")}, {158, Rechts("0,00")}, {170, Rechts("0,00")}}, 194);

  struct Case {
    const char* name;
    const char* untermodus;
    int32_t nummer;
    Blattzeilen nachher;
  };
  const std::vector<Case> cases = {
      {"record number at 100", "0", 4711, {ohneMarke.Text(), zurueck.Text(), bei80}},
      {"record number at 80", "1", 4712, {ohneMarke.Text(), genommen.Text(), bei80zurueck}},
      {"no such number", "0", 4712, {ohneMarke.Text(), genommen.Text(), bei80}},
      {"another sub-mode", "3", 4711, {ohneMarke.Text(), genommen.Text(), bei80}},
  };
  for (const Case& c : cases) {
    kvi::testing::Blatt b;
    TListBox& liste = ListeFuellen(b.E, 20, {ohneMarke.Text(), genommen.Text(), bei80}, {}, false);
    b.Feld(b.E, 30, FieldKind::Long);
    WriteLong(&b.E, 0, 30, c.nummer);
    EXPECT_EQ(0, Funktion(b.E, std::string("24,20,") + c.untermodus + ",30")) << c.name;
    EXPECT_EQ(c.nachher, liste.Items()) << c.name;
  }

  // Sub-mode 2 sums 2,50 + 15,00; once sub-mode 0 has taken the invoice of 4711 back, its 15,00
  // are gone with it and the sum is 2,50 (the increase of a line never taken stays counted).
  struct Summe {
    const char* name;
    bool zuruecknehmen;
    double summe;
  };
  for (const Summe& c : {Summe{"all taken", false, 17.50}, Summe{"4711 taken back", true, 2.50}}) {
    kvi::testing::Blatt b;
    ListeFuellen(b.E, 20, {ohneMarke.Text(), genommen.Text(), bei80}, {}, false);
    b.Feld(b.E, 31, FieldKind::Long);
    WriteLong(&b.E, 0, 31, 4711);
    b.Feld(b.K, 30, FieldKind::Double);
    if (c.zuruecknehmen) {
      EXPECT_EQ(0, Funktion(b.E, "24,20,0,31")) << c.name;
    }
    EXPECT_EQ(0, Funktion(b.E, "24,20,2,30")) << c.name;
    EXPECT_DOUBLE_EQ(c.summe, ReadDouble(&b.K, 0, 30)) << c.name;
  }
}

// Mode 23: the lines of a list that name an invoice the sheet deducts leave it (both lines of
// 12/26); a deduction without a number takes nothing away.
TEST(KaViKorKostenBlattFunktion, Mode23DeductedInvoicesLeaveAList) {
  kvi::testing::Blatt b;
  b.Setzen(
      {kInst, BetragsZeile("vom 01.03.2026", "sRECH1", "-100,00", "EUR", {{107, "0000012/26"}}),
       BetragsZeile("von Hand", "sRECH1", "-10,00"), kLeer},
      1);
  auto zeile = [](const char* text) { return Linie({{46, text}}, 120); };
  TListBox& liste = ListeFuellen(
      b.E, 20, {zeile("R0000012/26"), zeile("  0000012/26 alt"), zeile(""), zeile("R0000020/26")},
      {}, false);
  EXPECT_EQ(0, Funktion(b.E, "23,10,20"));
  EXPECT_EQ((Blattzeilen{zeile(""), zeile("R0000020/26")}), liste.Items());
}

// Mode 29: the lines of the advance invoices taken in either invoice list leave the list of the
// calling mask; interim invoices and lines not taken stay.
TEST(KaViKorKostenBlattFunktion, Mode29LinesOfTakenAdvanceInvoices) {
  auto rechnung = [](char art, const char* nummer, char genommen) {
    VorschussZeile v;
    v.art = art;
    v.nummer = nummer;
    v.genommen = genommen;
    return v.Text();
  };
  auto zeile = [](const char* nummer) { return Linie({{56, nummer}}, 100); };
  kvi::testing::Blatt b;
  ListeFuellen(b.K, 20, {rechnung('V', "0000012/26", 'X'), rechnung('Z', "0000020/26", 'X')}, {},
               false);
  ListeFuellen(b.K, 21, {rechnung('V', "0000030/26", ' '), rechnung('V', "0000031/26", 'X')}, {},
               false);
  TListBox& liste = ListeFuellen(b.E, 22,
                                 {zeile("0000012/26"), zeile("0000020/26"), zeile("0000012/26"),
                                  zeile("0000030/26"), zeile("0000031/26"), zeile("")},
                                 {}, false);
  EXPECT_EQ(0, Funktion(b.E, "29,20,22,21"));
  EXPECT_EQ((Blattzeilen{zeile("0000020/26"), zeile("0000030/26"), zeile("")}), liste.Items());
}

}  // namespace
