// KaViKorKostenBlattFunktion modes 10, 11 and 7: advance and interim invoices deducted from a
// final invoice or added as still open, and the VAT and payments of the deducted ones below the
// end sums.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/record_numbers.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/sheet_functions_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// The advance invoice 0000012/26 (119,00 gross, 100,00 net at 19 %) and the interim invoice
// 0000020/26 (232,00 gross, 200,00 net at 16 %) as the completed list shows them.
VorschussZeile Vorschuss12() {
  return {.art = 'V',
          .nummer = "0000012/26",
          .betrag = "100,00",
          .offen = "50,00",
          .beteiligter = "7",
          .datum = "01.03.2026",
          .satzNummer = "4711",
          .zahlungen = '1',
          .satz = "19,00",
          .brutto = "119,00",
          .gezahlt = "69,00"};
}
VorschussZeile Zwischen20() {
  return {.art = 'Z',
          .nummer = "0000020/26",
          .betrag = "200,00",
          .offen = "0,00",
          .beteiligter = "7",
          .datum = "15.06.2026",
          .satzNummer = "4712",
          .zahlungen = '1',
          .satz = "16,00",
          .brutto = "232,00",
          .gezahlt = "0,00"};
}

// The title and amount rows of a deduction as mode 10 writes them.
Blattzeilen Abzug(const char* titel, const char* nummer, const char* datum, const char* betrag,
                  const char* satzNummer, const char* mwst, const char* satz) {
  return {Zeile(std::string(titel) + nummer, "SRECH0", {{107, nummer}}),
          BetragsZeile(std::string("vom ") + datum + " (netto)", "sRECH1", betrag, "EUR",
                       {{81, "MAND3"},
                        {87, datum},
                        {97, Rechts(satzNummer, 10)},
                        {107, nummer},
                        {117, Rechts(mwst)},
                        {129, satz}})};
}

Blattzeilen Verbunden(std::initializer_list<Blattzeilen> teile) {
  Blattzeilen alle;
  for (const Blattzeilen& t : teile) alle.insert(alle.end(), t.begin(), t.end());
  return alle;
}

// A sheet mask with the record numbers of the invoices taken so far (count field 30, array
// field 31), the kind switch (32), and the entry mask's selection list (field 20).
struct AbzugMasken : Blatt {
  explicit AbzugMasken(CKVI_IsamKavi* db, const char* art = "E") : Blatt("EUR", "RVG", db) {
    Feld(K, 30, FieldKind::Long);
    Feld(K, 31, FieldKind::Long);
    Feld(K, 32, FieldKind::Text, art, 1);
  }
  const std::string kArgs = "10,10,20," + kNachrechnungsEinstellungen + ",30,31,32,19";
};

// Two invoices deducted: the heading, a title and an amount row for each (minus the net amount;
// the VAT 19,00 and 32,00 it contained at 117, its rate at 129), the record numbers behind the
// number taken before, the list lines marked as taken. The selected position lies below the VAT
// line, so the net deductions go before the sub-total, where they leave the VAT base: 1.000,00 -
// 100,00 - 200,00 = 700,00, 19 % = 133,00, end sum 833,00. Called again, nothing new is taken.
// Without a selected line they go to the same place, and the instance is recomputed all the same.
TEST(KaViKorKostenBlattFunktion, Mode10DeductsTheSelectedInvoices) {
  for (const auto& [markiert, selektion] : {std::pair{5, 10}, std::pair{-1, 7}}) {
    SCOPED_TRACE(markiert);
    fee_test::CatalogueDb db("", false);
    AbzugMasken m(db.Db());
    WriteLong(&m.K, 0, 30, 1);
    WriteLong(&m.K, 0, 31, Carry(RecordNumberArray{99}));
    const VorschussZeile v = Vorschuss12(), z = Zwischen20();
    VorschussZeile unbenutzt = Vorschuss12();
    unbenutzt.nummer = "0000030/26";
    TListBox& liste = ListeFuellen(m.E, 20, {v.Text(), unbenutzt.Text(), z.Text()}, {0, 2});
    m.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), markiert);

    EXPECT_EQ(0, Funktion(m.E, m.kArgs));

    ExpectSheet(
        Verbunden(
            {{Zeile("I. Instanz", "_INST0"),
              BetragsZeile("Zeithonorar lt. Vereinbarung", "aZEIT0", "1.000,00"),
              Zeile("Abzüglich", "_TEXT0")},
             Abzug("Vorschussrechnung R", "0000012/26", "01.03.2026", "-100,00", "4711", "19,00",
                   "19,00"),
             Abzug("Zwischenabrechnung R", "0000020/26", "15.06.2026", "-200,00", "4712", "32,00",
                   "16,00"),
             {Strich("ZWISU0"), BetragsZeile("Zwischensumme", "zWISU1", "700,00"),
              BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "133,00"), Strich("ENDSU0"),
              BetragsZeile("Endsumme I. Instanz", "eNDSU1", "833,00"), Doppelstrich("ENDSU2")}}),
        m.Zeilen(), "mode 10");
    EXPECT_EQ(selektion, m.Liste().GetSelIndex());
    EXPECT_EQ(3, ReadLong(&m.K, 0, 30));
    EXPECT_EQ((std::vector<int32_t>{99, 4711, 4712}), RecordNumbers(&m.K, 0, 30, 31).Entries());
    VorschussZeile vGenommen = v, zGenommen = z;
    vGenommen.genommen = zGenommen.genommen = 'X';
    EXPECT_EQ((Blattzeilen{vGenommen.Text(), unbenutzt.Text(), zGenommen.Text()}), liste.Items());
    EXPECT_TRUE(Journal::Instance().Entries().empty());

    const Blattzeilen einmal = m.Zeilen();
    const int beide[] = {0, 2};
    liste.SetSelIndexes(beide, 2, true);
    EXPECT_EQ(0, Funktion(m.E, m.kArgs));
    EXPECT_EQ(einmal, m.Zeilen());
    EXPECT_EQ(3, ReadLong(&m.K, 0, 30));
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Systemmeldung] Die gewählten Rechnungen sind bereits "
                                       "abgezogen. Es wurde nichts geändert. -> OK"});
    Journal::Instance().Clear();
  }
}

// A call without a chosen invoice (the lines lost their selection when a call before marked
// them), or without one of its lists, is refused naming the cause, the sheet and the count as
// they were (it answered as done, and the count of the call before stood as its own).
TEST(KaViKorKostenBlattFunktion, Mode10WithoutAChoiceOrAListIsRefused) {
  fee_test::CatalogueDb db("", false);
  AbzugMasken m(db.Db());
  WriteLong(&m.K, 0, 30, 1);
  WriteLong(&m.K, 0, 31, Carry(RecordNumberArray{99}));
  ListeFuellen(m.E, 20, {Vorschuss12().Text(), Zwischen20().Text()}, {});
  m.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), 5);
  const Blattzeilen vorher = m.Zeilen();
  const std::pair<std::string, const char*> cases[] = {
      {m.kArgs,
       "Box [Fehler] Es ist keine Vorschuss- oder Zwischenrechnung gewählt, die abgezogen wird. "
       "Es wurde nichts geändert. -> OK"},
      {"10,77,20," + kNachrechnungsEinstellungen + ",30,31,32,19",
       "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der übergeordneten Maske. Es wurde "
       "nichts geändert. -> OK"},
      {"10,10,77," + kNachrechnungsEinstellungen + ",30,31,32,19",
       "Box [Fehler] Posten 2 des Aufrufs nennt keine Liste der Maske. Es wurde nichts geändert. "
       "-> OK"},
  };
  for (const auto& [args, box] : cases) {
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, Funktion(m.E, args)) << args;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{box});
    EXPECT_EQ(vorher, m.Zeilen());
    EXPECT_EQ(1, ReadLong(&m.K, 0, 30));
  }
}

// Without the kind switch 'E' the count grows all the same, by entries of 0; a count beyond the
// array the field carries is refused before anything changes.
TEST(KaViKorKostenBlattFunktion, Mode10RecordNumbersByKindSwitch) {
  fee_test::CatalogueDb db("", false);
  AbzugMasken m(db.Db(), "V");
  TListBox& liste = ListeFuellen(m.E, 20, {Vorschuss12().Text(), Zwischen20().Text()}, {0, 1});
  m.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), 5);
  EXPECT_EQ(0, Funktion(m.E, m.kArgs));
  EXPECT_EQ((std::vector<int32_t>{0, 0}), RecordNumbers(&m.K, 0, 30, 31).Entries());

  // Three entries claimed, none carried.
  const Blattzeilen vorher = m.Zeilen();
  // The lines lost their selection when they were marked.
  const int beide[] = {0, 1};
  liste.SetSelIndexes(beide, 2, true);
  WriteLong(&m.K, 0, 30, 3);
  WriteLong(&m.K, 0, 31, 0);
  EXPECT_EQ(-1000, Funktion(m.E, m.kArgs));
  EXPECT_EQ(vorher, m.Zeilen());
  EXPECT_EQ(3, ReadLong(&m.K, 0, 30));
  EXPECT_EQ(1u, Journal::Instance().Entries().size());
}

// Mode 11: the marked invoices move to the list of taken ones; the open one is added behind a
// sub-total of the instance (1.000,00 + 190,00) with "Zuzüglich", and the end sum grows by its
// open amount 50,00. A marked invoice with nothing open moves but adds no row; without such an
// invoice no sub-total goes in.
TEST(KaViKorKostenBlattFunktion, Mode11AddsTheOpenInvoices) {
  VorschussZeile v = Vorschuss12(), z = Zwischen20(), frei = Vorschuss12();
  v.genommen = z.genommen = 'X';
  frei.nummer = "0000030/26";
  const Blattzeilen offen = {
      Strich("ZWISU0"),
      BetragsZeile("Zwischensumme", "zWISU1", "1.190,00"),
      Zeile("Zuzüglich", "_TEXT0"),
      Zeile("offenstehender Vorschussrechnung", "ARECH0", {{81, "MAND3"}}),
      BetragsZeile("R0000012/26 (brutto)", "aRECH1", "50,00", "EUR",
                   {{81, "MAND3"}, {107, "0000012/26"}}),
  };
  struct Case {
    const char* name;
    Blattzeilen liste;
    Blattzeilen blatt, bleiben, genommen;
    Blattzeilen start = Instanz("1.000,00", "190,00", {}, "1.190,00");
    int auswahl = 5;
  };
  // A sheet that deducts 0000012/26 already (mode 10 marked its list line with the same 'X').
  const Blattzeilen abgezogen =
      Instanz("1.000,00", "190,00",
              Verbunden({{Zeile("Abzüglich", "_TEXT0")},
                         Abzug("Vorschussrechnung R", "0000012/26", "01.03.2026", "-100,00", "4711",
                               "19,00", "19,00")}),
              "1.090,00");
  const std::vector<Case> cases = {
      {"one open, one paid",
       {v.Text(), frei.Text(), z.Text()},
       Instanz("1.000,00", "190,00", offen, "1.240,00"),
       {frei.Text()},
       {v.Text(), z.Text()}},
      // Without a selected line the rows go before the end sum, which must count them (behind
      // it they were left out: 1.190,00 for 1.240,00).
      {"no line selected",
       {v.Text(), frei.Text(), z.Text()},
       Instanz("1.000,00", "190,00", offen, "1.240,00"),
       {frei.Text()},
       {v.Text(), z.Text()},
       Instanz("1.000,00", "190,00", {}, "1.190,00"),
       -1},
      // A selected line inside the VAT base (the fee, the VAT line): the gross open amount goes
      // behind the VAT as well; above it the sub-total showed 1.050,00 under a VAT of 190,00.
      {"the fee selected",
       {v.Text(), frei.Text(), z.Text()},
       Instanz("1.000,00", "190,00", offen, "1.240,00"),
       {frei.Text()},
       {v.Text(), z.Text()},
       Instanz("1.000,00", "190,00", {}, "1.190,00"),
       1},
      {"the VAT line selected",
       {v.Text(), frei.Text(), z.Text()},
       Instanz("1.000,00", "190,00", offen, "1.240,00"),
       {frei.Text()},
       {v.Text(), z.Text()},
       Instanz("1.000,00", "190,00", {}, "1.190,00"),
       4},
      {"nothing open",
       {frei.Text(), z.Text()},
       Instanz("1.000,00", "190,00", {}, "1.190,00"),
       {frei.Text()},
       {z.Text()}},
      {"deducted by mode 10",
       {v.Text(), frei.Text()},
       abgezogen,
       {v.Text(), frei.Text()},
       {},
       abgezogen},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    Blatt b("EUR", "RVG", db.Db());
    TListBox& liste = ListeFuellen(b.K, 20, c.liste, {}, false);
    TListBox& genommen = ListeFuellen(b.K, 21, {}, {}, false);
    b.Setzen(c.start, c.auswahl);
    EXPECT_EQ(0, Funktion(b.K, "11,10,20," + kNachrechnungsEinstellungen + ",21,19")) << c.name;
    ExpectSheet(c.blatt, b.Zeilen(), c.name);
    EXPECT_EQ(static_cast<int>(c.blatt.size()) - 1, b.Liste().GetSelIndex()) << c.name;
    EXPECT_EQ(c.bleiben, liste.Items()) << c.name;
    EXPECT_EQ(c.genommen, genommen.Items()) << c.name;
  }
}

// A sheet of two instances with deductions as mode 10 writes them, and the lists of mode 7.
struct Mode7 {
  Blatt b;
  TListBox& rechnungen;
  TListBox& zahlungen;

  Mode7(const Blattzeilen& blatt, const Blattzeilen& liste, const Blattzeilen& zahlListe)
      : rechnungen(ListeFuellen(b.K, 20, liste, {}, false)),
        zahlungen(ListeFuellen(b.K, 21, zahlListe, {}, false)) {
    b.Feld(b.K, 22, FieldKind::Text, "#1 % Umsatzsteuer", 50);
    b.Feld(b.K, 23, FieldKind::Double);
    WriteDouble(&b.K, 0, 23, 19);
    b.Setzen(blatt, 0);
  }
  int Aufrufen() { return Funktion(b.K, "7,10,20,21,19,22,23"); }
};

// A payment-list line: invoice number, first and second amount, date, VAT rate.
std::string Zahlung(const char* nummer, const char* erster, const char* zweiter, const char* datum,
                    const char* satz) {
  return Linie(
      {{1, nummer}, {11, Rechts(erster, 10)}, {21, Rechts(zweiter, 10)}, {41, datum}, {51, satz}},
      56);
}

Blattzeilen Abzugsinstanz(const char* name, const Blattzeilen& abzuege) {
  Blattzeilen z = {Zeile(name, "_INST0"), BetragsZeile("Gebühr", "aINDI0", "1.000,00")};
  z.insert(z.end(), abzuege.begin(), abzuege.end());
  z.push_back(Strich("ENDSU0"));
  z.push_back(BetragsZeile("Endsumme", "eNDSU1", "500,00"));
  z.push_back(Doppelstrich("ENDSU2"));
  return z;
}

// Below each end sum the deductions of its own instance. The advance invoice 12/26 (VAT 19,00,
// payments on record, 119,00 paid) gets its VAT and the payment of the list with the VAT in it
// (7,00 - 7,00 / 1,07 = 0,46); the interim invoice 20/26 (no VAT, nothing paid) gets nothing.
// The advance invoice 30/26 of the second instance has no payments on record: its payment of
// 116,00 (a negative one does not count) is written into the list with the increase on it at
// 19 %: its net 100,00 at the invoice's own 16 % (not at the 7 % of the payment seen before),
// 19,00 - 16,00 = 3,00.
TEST(KaViKorKostenBlattFunktion, Mode7VatAndPaymentsBelowEachEndSum) {
  VorschussZeile v12 = Vorschuss12(), z20 = Zwischen20(), v30 = Vorschuss12();
  v12.gezahlt = "119,00";
  v30.nummer = "0000030/26";
  v30.zahlungen = '0';
  v30.offen = "0,00";
  v30.gezahlt = "0,00";
  v30.satz = "16,00";
  const Blattzeilen erste = Abzugsinstanz(
      "I. Instanz", Verbunden({Abzug("Vorschussrechnung R", "0000012/26", "01.03.2026", "-100,00",
                                     "4711", "19,00", "19,00"),
                               Abzug("Zwischenabrechnung R", "0000020/26", "15.06.2026", "-200,00",
                                     "4712", "0,00", "16,00")}));
  const Blattzeilen zweite =
      Abzugsinstanz("II. Instanz", Abzug("Vorschussrechnung R", "0000030/26", "01.04.2026",
                                         "-200,00", "4713", "32,00", "16,00"));
  Mode7 m(Verbunden({erste, zweite, {kLeer}}), {v12.Text(), z20.Text(), v30.Text()},
          {Zahlung("0000012/26", "100,00", "7,00", "10.03.2026", " 7,00"),
           Zahlung("0000030/26", "-50,00", "0,00", "20.03.2026", " 0,00"),
           Zahlung("0000030/26", "100,00", "16,00", "01.04.2026", " 0,00")});

  EXPECT_EQ(0, m.Aufrufen());

  const Blattzeilen unterErster = {
      Zeile("", "_TEXT0"),
      Zeile("In der Vorschussrechnung 0000012/26 enthalten", "_TEXT1"),
      BetragsZeile("19,00 % Umsatzsteuer", "_TEXT2", "19,00"),
      Zeile("Auf die Vorschussrechnung 0000012/26 wurden", "_TEXT0"),
      BetragsZeile("gezahlt am 10.03.2026 (brutto)", "_TEXT0", "107,00"),
      BetragsZeile("inklusive  7,00 % Umsatzsteuer", "_TEXT1", "0,46"),
  };
  const Blattzeilen unterZweiter = {
      Zeile("", "_TEXT0"),
      Zeile("In der Vorschussrechnung 0000030/26 enthalten", "_TEXT1"),
      BetragsZeile("16,00 % Umsatzsteuer", "_TEXT2", "32,00"),
      Zeile("Auf die Vorschussrechnung 0000030/26 wurden", "_TEXT0"),
      BetragsZeile("gezahlt am 01.04.2026 (brutto)", "_TEXT0", "116,00"),
  };
  ExpectSheet(Verbunden({erste, unterErster, zweite, unterZweiter, {kLeer}}), m.b.Zeilen(),
              "mode 7");
  v30.gezahlt = "116,00";
  v30.erhoehungZahlung = "3,00";
  EXPECT_EQ((Blattzeilen{v12.Text(), z20.Text(), v30.Text()}), m.rechnungen.Items());
}

// A payment received after the invoice's block was written: the next call writes the block anew
// where it stands, with both payments, and the paid amount of the list line (payments not on
// record) becomes 595,00, counted from what it was before the block (0,00), not 300,00 and not
// 300,00 + 595,00; the increase on it: net 512,93 at 16 %, 19 % of it 97,46 - 82,07 = 15,39. A
// call after that finds the block as it stands and says so.
TEST(KaViKorKostenBlattFunktion, Mode7APaymentReceivedSinceReplacesTheBlock) {
  VorschussZeile v30 = Vorschuss12();
  v30.nummer = "0000030/26";
  v30.zahlungen = '0';
  v30.offen = "0,00";
  v30.gezahlt = "0,00";
  v30.satz = "16,00";
  const Blattzeilen instanz =
      Abzugsinstanz("I. Instanz", Abzug("Vorschussrechnung R", "0000030/26", "01.04.2026",
                                        "-200,00", "4713", "32,00", "16,00"));
  Mode7 m(Verbunden({instanz, {kLeer}}), {v30.Text()},
          {Zahlung("0000030/26", "300,00", "0,00", "01.04.2026", " 0,00")});
  ASSERT_EQ(0, m.Aufrufen());
  m.zahlungen.AddString(Zahlung("0000030/26", "295,00", "0,00", "15.04.2026", " 0,00").c_str());
  Journal::Instance().Clear();
  ASSERT_EQ(0, m.Aufrufen());
  EXPECT_TRUE(Journal::Instance().Lines().empty());
  const Blattzeilen block = {
      Zeile("", "_TEXT0"),
      Zeile("In der Vorschussrechnung 0000030/26 enthalten", "_TEXT1"),
      BetragsZeile("16,00 % Umsatzsteuer", "_TEXT2", "32,00"),
      Zeile("Auf die Vorschussrechnung 0000030/26 wurden", "_TEXT0"),
      BetragsZeile("gezahlt am 01.04.2026 (brutto)", "_TEXT0", "300,00"),
      BetragsZeile("gezahlt am 15.04.2026 (brutto)", "_TEXT0", "295,00"),
  };
  ExpectSheet(Verbunden({instanz, block, {kLeer}}), m.b.Zeilen(), "payment since");
  v30.gezahlt = "595,00";
  v30.erhoehungZahlung = "15,39";
  EXPECT_EQ(Blattzeilen{v30.Text()}, m.rechnungen.Items());

  const Blattzeilen danach = m.b.Zeilen();
  EXPECT_EQ(0, m.Aufrufen());
  EXPECT_EQ(danach, m.b.Zeilen());
  EXPECT_EQ(Blattzeilen{v30.Text()}, m.rechnungen.Items());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Systemmeldung] Umsatzsteuer und Zahlungen der abgezogenen Rechnungen "
                "stehen bereits unter der Endsumme. Es wurde nichts geändert. -> OK"});
}

// Without a VAT template the row of a payment's VAT reads "inklusive" alone: the block is still
// found again, and a second call changes nothing and says so.
TEST(KaViKorKostenBlattFunktion, Mode7WithoutTemplateTakesTheBlockOnce) {
  VorschussZeile v12 = Vorschuss12();
  v12.gezahlt = "107,00";
  const Blattzeilen instanz =
      Abzugsinstanz("I. Instanz", Abzug("Vorschussrechnung R", "0000012/26", "01.03.2026",
                                        "-100,00", "4711", "19,00", "19,00"));
  Mode7 m(Verbunden({instanz, {kLeer}}), {v12.Text()},
          {Zahlung("0000012/26", "100,00", "7,00", "10.03.2026", " 7,00")});
  WriteText(&m.b.K, 0, 22, "");
  ASSERT_EQ(0, m.Aufrufen());
  const Blattzeilen einmal = m.b.Zeilen();
  EXPECT_EQ(BetragsZeile("inklusive", "_TEXT1", "0,46"), einmal[einmal.size() - 2]);
  Journal::Instance().Clear();
  EXPECT_EQ(0, m.Aufrufen());
  EXPECT_EQ(einmal, m.b.Zeilen());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Systemmeldung] Umsatzsteuer und Zahlungen der abgezogenen Rechnungen "
                "stehen bereits unter der Endsumme. Es wurde nichts geändert. -> OK"});
}

// An instance may deduct any number of invoices: each of 25 gets its VAT block.
TEST(KaViKorKostenBlattFunktion, Mode7HasNoLimitOfDeductions) {
  Blattzeilen abzuege, liste;
  for (int i = 1; i <= 25; ++i) {
    char nummer[16];
    std::snprintf(nummer, sizeof nummer, "%07d/26", i);
    const Blattzeilen a =
        Abzug("Vorschussrechnung R", nummer, "01.03.2026", "-10,00", "1", "1,90", "19,00");
    abzuege.insert(abzuege.end(), a.begin(), a.end());
    VorschussZeile v = Vorschuss12();
    v.nummer = nummer;
    v.gezahlt = "0,00";
    liste.push_back(v.Text());
  }
  Mode7 m(Verbunden({Abzugsinstanz("I. Instanz", abzuege), {kLeer}}), liste, {});
  EXPECT_EQ(0, m.Aufrufen());
  int bloecke = 0;
  for (const std::string& zeile : m.b.Zeilen()) bloecke += zeile.starts_with("In der Vorschuss");
  EXPECT_EQ(25, bloecke);
}

}  // namespace
