// KaViKorKostenBlattFunktion modes 6, 8, 14, 15, 16 and 19: travel records taken into the sheet,
// lines of another list appended, the keys of the billed records collected, postings marked as
// billed with their links, lines of postings billed before removed, and a field of a record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/record_numbers.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/record_testing.h"
#include "feecalc32/testing/sheet_functions_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

unsigned short Tag(const char* datum) {
  unsigned short tag = 0;
  StringToJulianDate(datum, &tag);
  return tag;
}

std::vector<int32_t> Eintraege(int32_t handle) {
  const auto* array = CarriedAs<RecordNumberArray>(handle);
  return array ? *array : std::vector<int32_t>{};
}

// A travel-record line: date, text, amount, credit, record number.
std::string ReiseListenZeile(const char* datum, const char* text, const char* betrag,
                             const char* gutschrift, const char* nummer) {
  return Linie({{0, datum},
                {12, text},
                {43, Rechts(betrag)},
                {56, Rechts(gutschrift)},
                {80, Rechts(nummer)}},
               100);
}

std::string ReiseZeile(const std::string& text, const char* betrag, const char* nummer) {
  return BetragsZeile(text, "aREIS0", betrag, "EUR", {{81, "REISE"}, {97, Rechts(nummer)}});
}

// Mode 6 from a travel mask (R) opened by an entry mask of the sheet mask: the selected records
// in list order before the selected position, a credit of 25,00 with the amount 0 as -25,00;
// the numbers behind the one taken before; the instance recomputed (1.175,00 and VAT 223,25) and
// the changed flag set. With the switch '1' the rows have no date. Travel costs are taxable:
// without a selected line, or with the end sum selected, they go to the same place before the
// sub-total (behind the end sum no sum counted them).
TEST(KaViKorKostenBlattFunktion, Mode6TravelRecords) {
  const Blattzeilen reisen = {
      ReiseListenZeile("01.02.2026", "Fahrt nach Berlin", "120,00", "0,00", "101"),
      ReiseListenZeile("05.02.2026", "Parkgebühr", "9,00", "0,00", "109"),
      ReiseListenZeile("02.02.2026", "Übernachtung", "80,00", "0,00", "102"),
      ReiseListenZeile("03.02.2026", "Erstattung", "0,00", "25,00", "103"),
  };
  struct Case {
    const char* schalter;
    Blattzeilen zeilen;
    int markiert = 2;
    int selektion = 5;
  };
  const std::vector<Case> cases = {
      {"0",
       {ReiseZeile("Fahrt nach Berlin vom 01.02.2026", "120,00", "101"),
        ReiseZeile("Übernachtung vom 02.02.2026", "80,00", "102"),
        ReiseZeile("Erstattung vom 03.02.2026", "-25,00", "103")}},
      {"1",
       {ReiseZeile("Fahrt nach Berlin", "120,00", "101"),
        ReiseZeile("Übernachtung", "80,00", "102"), ReiseZeile("Erstattung", "-25,00", "103")}},
      {"1",
       {ReiseZeile("Fahrt nach Berlin", "120,00", "101"),
        ReiseZeile("Übernachtung", "80,00", "102"), ReiseZeile("Erstattung", "-25,00", "103")},
       -1},
      {"1",
       {ReiseZeile("Fahrt nach Berlin", "120,00", "101"),
        ReiseZeile("Übernachtung", "80,00", "102"), ReiseZeile("Erstattung", "-25,00", "103")},
       6,
       9},
  };
  for (const Case& c : cases) {
    fee_test::CatalogueDb db("", false);
    Blatt b("EUR", "RVG", db.Db());
    CKVI_Window reise(db.Db(), &b.E, "Reisekosten");
    TListBox& liste = ListeFuellen(reise, 20, reisen, {0, 2, 3});
    b.Feld(reise, 21, FieldKind::Text, c.schalter, 1);
    b.Feld(reise, 22, FieldKind::Long);
    b.Feld(b.K, 30, FieldKind::Long);
    b.Feld(b.K, 31, FieldKind::Long);
    WriteLong(&b.K, 0, 30, 1);
    WriteLong(&b.K, 0, 31, Carry(RecordNumberArray{55}));
    b.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), c.markiert);

    EXPECT_EQ(0, Funktion(reise, "6,10,20,11,13,14,15,12,16,17,21,22,18,30,31,19")) << c.schalter;

    Blattzeilen erwartet = Instanz("1.175,00", "223,25", {}, "1.398,25");
    erwartet[1] = BetragsZeile("Zeithonorar lt. Vereinbarung", "aZEIT0", "1.000,00");
    erwartet.insert(erwartet.begin() + 2, c.zeilen.begin(), c.zeilen.end());
    ExpectSheet(erwartet, b.Zeilen(), c.schalter);
    EXPECT_EQ(c.selektion, b.Liste().GetSelIndex());
    EXPECT_EQ(1, ReadLong(&reise, 0, 22));
    EXPECT_EQ((std::vector<int32_t>{55, 101, 102, 103}), RecordNumbers(&b.K, 0, 30, 31).Entries());

    // Called again, the records the sheet holds are not taken twice; with nothing new the call
    // changes nothing and says so, and a record not taken yet goes in alone.
    const Blattzeilen einmal = b.Zeilen();
    Journal::Instance().Clear();
    EXPECT_EQ(0, Funktion(reise, "6,10,20,11,13,14,15,12,16,17,21,22,18,30,31,19")) << c.schalter;
    EXPECT_EQ(einmal, b.Zeilen()) << c.schalter;
    EXPECT_EQ((std::vector<int32_t>{55, 101, 102, 103}), RecordNumbers(&b.K, 0, 30, 31).Entries());
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Systemmeldung] Die gewählten Reisekosten stehen "
                                       "bereits im Kostenblatt. Es wurde nichts geändert. -> OK"})
        << c.schalter;
    const int weg[] = {0, 3}, neu[] = {1};
    liste.SetSelIndexes(weg, 2, false);
    liste.SetSelIndexes(neu, 1, true);
    EXPECT_EQ(0, Funktion(reise, "6,10,20,11,13,14,15,12,16,17,21,22,18,30,31,19")) << c.schalter;
    EXPECT_EQ(einmal.size() + 1, b.Zeilen().size()) << c.schalter;
    EXPECT_EQ((std::vector<int32_t>{55, 101, 102, 103, 109}),
              RecordNumbers(&b.K, 0, 30, 31).Entries());
  }
}

// A travel line without its record number names no record: taken, the next call would take it
// again. The call is refused before anything is taken, a good record selected with it included.
TEST(KaViKorKostenBlattFunktion, Mode6RefusesALineWithoutRecordNumber) {
  for (const char* nummer : {"", "0"}) {
    fee_test::CatalogueDb db("", false);
    Blatt b("EUR", "RVG", db.Db());
    CKVI_Window reise(db.Db(), &b.E, "Reisekosten");
    ListeFuellen(reise, 20,
                 {ReiseListenZeile("01.02.2026", "Fahrt nach Berlin", "120,00", "0,00", "101"),
                  ReiseListenZeile("05.02.2026", "Parkgebühr", "9,00", "0,00", nummer)},
                 {0, 1});
    b.Feld(reise, 21, FieldKind::Text, "0", 1);
    b.Feld(reise, 22, FieldKind::Long);
    b.Feld(b.K, 30, FieldKind::Long);
    b.Feld(b.K, 31, FieldKind::Long);
    b.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), 2);
    const Blattzeilen vorher = b.Zeilen();
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, Funktion(reise, "6,10,20,11,13,14,15,12,16,17,21,22,18,30,31,19")) << nummer;
    EXPECT_EQ(vorher, b.Zeilen()) << nummer;
    EXPECT_EQ(0, ReadLong(&b.K, 0, 30)) << nummer;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Die Zeile vom 05.02.2026 nennt keine "
                                       "Satznummer und kann nicht übernommen werden. Es wurde "
                                       "nichts geändert. -> OK"})
        << nummer;
  }
}

// A call without a chosen record, or without one of its lists, is refused naming the cause, the
// sheet and the count as they were (it answered as done and did nothing).
TEST(KaViKorKostenBlattFunktion, Mode6WithoutAChoiceOrAListIsRefused) {
  fee_test::CatalogueDb db("", false);
  Blatt b("EUR", "RVG", db.Db());
  CKVI_Window reise(db.Db(), &b.E, "Reisekosten");
  ListeFuellen(reise, 20,
               {ReiseListenZeile("01.02.2026", "Fahrt nach Berlin", "120,00", "0,00", "101")});
  b.Feld(reise, 21, FieldKind::Text, "0", 1);
  b.Feld(reise, 22, FieldKind::Long);
  b.Feld(b.K, 30, FieldKind::Long);
  b.Feld(b.K, 31, FieldKind::Long);
  b.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), 2);
  const Blattzeilen vorher = b.Zeilen();
  const std::pair<const char*, const char*> cases[] = {
      {"6,10,20,11,13,14,15,12,16,17,21,22,18,30,31,19",
       "Box [Fehler] Es sind keine Reisekosten gewählt, die übernommen werden. Es wurde nichts "
       "geändert. -> OK"},
      {"6,77,20,11,13,14,15,12,16,17,21,22,18,30,31,19",
       "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der übergeordneten Maske. Es wurde "
       "nichts geändert. -> OK"},
      {"6,10,77,11,13,14,15,12,16,17,21,22,18,30,31,19",
       "Box [Fehler] Posten 2 des Aufrufs nennt keine Liste der Maske. Es wurde nichts geändert. "
       "-> OK"},
  };
  for (const auto& [args, box] : cases) {
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, Funktion(reise, args)) << args;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{box});
    EXPECT_EQ(vorher, b.Zeilen());
    EXPECT_EQ(0, ReadLong(&b.K, 0, 30));
  }
}

// Mode 8: the selected lines of a list at the end of the sheet, unchanged.
TEST(KaViKorKostenBlattFunktion, Mode8AppendsSelectedLines) {
  Blatt b;
  ListeFuellen(b.E, 20, {"erste", "zweite", "dritte"}, {2, 0});
  b.Setzen({kInst, kLeer}, 0);
  EXPECT_EQ(0, Funktion(b.E, "8,10,20"));
  EXPECT_EQ((Blattzeilen{kInst, kLeer, "erste", "dritte"}), b.Zeilen());
}

// A sheet with the lines mode 14 collects: court costs, a payment and a deduction taken from
// postings, court costs entered by hand, a travel record and a taxable disbursement.
const Blattzeilen kGebucht = {
    kInst,
    BetragsZeile("Gerichtskosten", "aGERI0", "50,00", "EUR",
                 {{81, "MAND3"}, {87, "01.03.2026"}, {97, Rechts("5", 10)}}),
    BetragsZeile("Zahlung", "sZAHL0", "-100,00", "EUR",
                 {{81, "MAND3"}, {87, "02.03.2026"}, {97, Rechts("6", 10)}}),
    BetragsZeile("vom 03.03.2026 (netto)", "sRECH1", "-10,00", "EUR",
                 {{81, "MAND3"}, {87, "03.03.2026"}, {97, Rechts("4711", 10)}}),
    BetragsZeile("Gerichtskosten", "aGERI0", "5,00"),
    ReiseZeile("Fahrt", "12,00", "101"),
    BetragsZeile("Auslage", "aSTPG0", "7,00", "EUR", {{81, "STPFL"}, {97, Rechts("201", 10)}}),
    kLeer,
};

// Mode 14: the keys by sub-mode into the fields of the mask that opened the calling mask; the
// arrays hold the number of entries asked for, and every line found when there are more. The
// array a field held before is released.
TEST(KaViKorKostenBlattFunktion, Mode14CollectsTheKeys) {
  const int32_t t1 = Tag("01.03.2026"), t2 = Tag("02.03.2026"), t3 = Tag("03.03.2026");
  struct Case {
    const char* name;
    const char* untermodus;
    int32_t anzahl;
    const char* art;
    std::vector<int32_t> erste, zweite;  // zweite: only for sub-mode 0
  };
  const std::vector<Case> cases = {
      {"postings with deductions", "0", 3, "Z", {t1, t2, t3}, {5, 6, 4711}},
      {"postings without deductions", "0", 3, "V", {t1, t2, 0}, {5, 6, 0}},
      {"more lines than asked for", "0", 1, "E", {t1, t2, t3}, {5, 6, 4711}},
      {"travel records", "1", 2, "", {101, 0}, {}},
      {"taxable disbursements", "2", 1, "", {201}, {}},
      {"another sub-mode", "5", 1, "", {0}, {}},
  };
  for (const Case& c : cases) {
    CKVI_Window eltern(nullptr, nullptr, "Abrechnung");
    CKVI_Window maske(nullptr, &eltern, "Kostenblatt");
    eltern.AddField(30, FieldKind::Long);
    eltern.AddField(31, FieldKind::Long);
    const int32_t alt = Carry(RecordNumberArray{1, 2});
    WriteLong(&eltern, 0, 30, alt);
    ListeFuellen(maske, 10, kGebucht, {}, false);
    maske.AddField(40, FieldKind::Long);
    WriteLong(&maske, 0, 40, c.anzahl);
    maske.AddField(41, FieldKind::Text, 1);
    WriteText(&maske, 0, 41, c.art);

    EXPECT_EQ(0, Funktion(maske, std::string("14,10,") + c.untermodus + ",40,30,31,41")) << c.name;
    EXPECT_EQ(c.erste, Eintraege(ReadLong(&eltern, 0, 30))) << c.name;
    EXPECT_EQ(c.zweite, Eintraege(ReadLong(&eltern, 0, 31))) << c.name;
    EXPECT_EQ(nullptr, CarriedAs<RecordNumberArray>(alt)) << c.name;
    ReleaseCarried(ReadLong(&eltern, 0, 30));
    ReleaseCarried(ReadLong(&eltern, 0, 31));
  }

  // Nothing asked for: the fields stay.
  CKVI_Window eltern(nullptr, nullptr, "Abrechnung");
  CKVI_Window maske(nullptr, &eltern, "Kostenblatt");
  eltern.AddField(30, FieldKind::Long);
  WriteLong(&eltern, 0, 30, 77);
  ListeFuellen(maske, 10, kGebucht, {}, false);
  maske.AddField(40, FieldKind::Long);
  EXPECT_EQ(0, Funktion(maske, "14,10,1,40,30,31,41"));
  EXPECT_EQ(77, ReadLong(&eltern, 0, 30));

  // More entries than the sheet has lines: refused before anything is allocated, the field stays.
  WriteLong(&maske, 0, 40, 999'999'999);
  Journal::Instance().Clear();
  EXPECT_EQ(-1000, Funktion(maske, "14,10,1,40,30,31,41"));
  ASSERT_EQ(1u, Journal::Instance().Entries().size());
  EXPECT_EQ(
      "Anzahl der Schlüssel: 999999999 angegeben, höchstens 8 möglich. Es wurde nichts geändert.",
      Journal::Instance().Entries()[0].text);
  EXPECT_EQ(77, ReadLong(&eltern, 0, 30));
}

// Postings of account 1000: 01.03. and 03.03. not billed, 02.03. billed before.
std::string Buchungen() {
  return "table MAND3\n"
         "D_KTONR=1000 D_BELDAT=01.03.2026 D_ZAEHLER=5 D_BUCHSYMB=RMZ D_ZUORDNUNG=0\n"
         "D_KTONR=1000 D_BELDAT=02.03.2026 D_ZAEHLER=6 D_BUCHSYMB=RMZ D_ZUORDNUNG=1\n"
         "D_KTONR=1000 D_BELDAT=03.03.2026 D_ZAEHLER=7 D_BUCHSYMB=RMZ D_ZUORDNUNG=0\n"
         "D_KTONR=1001 D_BELDAT=01.03.2026 D_ZAEHLER=5 D_BUCHSYMB=RMZ D_ZUORDNUNG=0\n";
}

// The mask of mode 15: invoice number 40, account 41, count 42, the arrays of days 43 and
// counters 44.
struct Abrechnen {
  BillingOffice office;
  CKVI_Window maske;
  int32_t tage = 0, zaehler = 0;

  explicit Abrechnen(std::vector<int32_t> tagListe, std::vector<int32_t> zaehlerListe,
                     int32_t anzahl)
      : office(Buchungen(), {"BUERO", "MAND3", "RECHZUR"}, "feecalc32/testing/sheet_functions"),
        maske(office.Db(), nullptr, "Abrechnung") {
    maske.AddField(40, FieldKind::Text, 10);
    WriteText(&maske, 0, 40, "0000050/26");
    for (int feld : {41, 42, 43, 44}) maske.AddField(feld, FieldKind::Long);
    WriteLong(&maske, 0, 41, 1000);
    WriteLong(&maske, 0, 42, anzahl);
    tage = Carry(RecordNumberArray(std::move(tagListe)));
    zaehler = Carry(RecordNumberArray(std::move(zaehlerListe)));
    WriteLong(&maske, 0, 43, tage);
    WriteLong(&maske, 0, 44, zaehler);
  }
  int Aufrufen() {
    return Funktion(maske, "15,RECHZUR,RECHZURSA,1,40,41,42,43,44,MAND3,MAND3SA,1,19");
  }
  std::vector<std::string> Markiert() {
    std::vector<std::string> marken;
    for (SatzWerte& satz : office.Records("MAND3"))
      marken.push_back(satz["D_KTONR"] + " " + satz["D_ZAEHLER"] + " " + satz["D_ZUORDNUNG"]);
    return marken;
  }
};

// Mode 15: the two postings not billed yet are marked and linked to the invoice, the one billed
// before is left alone; an entry of 0 (an array longer than the lines found) is no posting. The
// arrays are released and their fields hold none.
TEST(KaViKorKostenBlattFunktion, Mode15MarksAndLinksThePostings) {
  const int32_t t1 = Tag("01.03.2026"), t2 = Tag("02.03.2026"), t3 = Tag("03.03.2026");
  Abrechnen m({t1, t2, t3, 0}, {5, 6, 7, 0}, 4);
  EXPECT_EQ(0, m.Aufrufen());
  EXPECT_EQ((std::vector<std::string>{"1000 5 1", "1000 6 1", "1000 7 1", "1001 5 0"}),
            m.Markiert());
  const std::vector<SatzWerte> links = m.office.Records("RECHZUR");
  ASSERT_EQ(2u, links.size());
  const std::vector<std::pair<const char*, const char*>> erwartet = {{"01.03.2026", "5"},
                                                                     {"03.03.2026", "7"}};
  for (std::size_t i = 0; i < links.size(); ++i) {
    SatzWerte link = links[i];
    EXPECT_EQ(std::to_string(i + 1), link["D_RZ_AUTO"]);
    EXPECT_EQ("0000050/26", link["D_RZ_RECHNR"]);
    EXPECT_EQ("1000", link["D_RZ_KTONR"]);
    EXPECT_EQ(erwartet[i].first, link["D_RZ_BELDAT"]);
    EXPECT_EQ(erwartet[i].second, link["D_RZ_ZAEHLER"]);
    EXPECT_EQ("0", link["D_RZ_MALFD"]);
  }
  EXPECT_EQ(0, ReadLong(&m.maske, 0, 43));
  EXPECT_EQ(0, ReadLong(&m.maske, 0, 44));
  EXPECT_EQ(nullptr, CarriedAs<RecordNumberArray>(m.tage));
  EXPECT_EQ(nullptr, CarriedAs<RecordNumberArray>(m.zaehler));
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  // A second call finds no arrays and changes nothing.
  EXPECT_EQ(0, m.Aufrufen());
  EXPECT_EQ(2u, m.office.Records("RECHZUR").size());
}

// Mode 15 all or none: a missing posting, or a link that can not be written, is reported, and
// every posting stays as it was and no link is kept; the arrays stay for another call. A count
// beyond the arrays is refused before anything changes.
TEST(KaViKorKostenBlattFunktion, Mode15AllOrNone) {
  const int32_t t1 = Tag("01.03.2026"), t3 = Tag("03.03.2026");
  const std::vector<std::string> unveraendert = {"1000 5 0", "1000 6 1", "1000 7 0", "1001 5 0"};
  {
    Abrechnen m({t1, t3, t3}, {5, 7, 8}, 3);
    EXPECT_EQ(0, m.Aufrufen());
    EXPECT_EQ(unveraendert, m.Markiert());
    EXPECT_TRUE(m.office.Records("RECHZUR").empty());
    EXPECT_EQ(m.tage, ReadLong(&m.maske, 0, 43));
    ASSERT_EQ(1u, Journal::Instance().Entries().size());
    EXPECT_EQ(14237, Journal::Instance().Entries()[0].number);
    EXPECT_EQ("Datensatz nicht gefunden: MAND3", Journal::Instance().Entries()[0].text);
  }
  {
    Abrechnen m({t1, t3}, {5, 7}, 2);
    m.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "RECHZUR", ISAM_IO_ERROR, 2);
    EXPECT_EQ(0, m.Aufrufen());
    EXPECT_EQ(unveraendert, m.Markiert());
    EXPECT_TRUE(m.office.Records("RECHZUR").empty());
    ASSERT_EQ(1u, Journal::Instance().Entries().size());
    EXPECT_EQ(21004, Journal::Instance().Entries()[0].number);
    EXPECT_EQ("Der Datensatz kann nicht geschrieben werden: RECHZUR",
              Journal::Instance().Entries()[0].text);
  }
  {
    Abrechnen m({t1}, {5}, 2);
    EXPECT_EQ(0, m.Aufrufen());
    EXPECT_EQ(unveraendert, m.Markiert());
    EXPECT_EQ(1u, Journal::Instance().Entries().size());
  }
}

// Mode 16: the rows of postings of the account billed since (01.03. and 03.03.) leave the sheet,
// the distributed court costs with their text row; a posting not billed (02.03.) and one the
// account does not have (04.03.) keep their rows. Both instances are recomputed: 1.140,00 -
// 50,00 and 425,00 + 200,00.
TEST(KaViKorKostenBlattFunktion, Mode16RemovesRowsOfBilledPostings) {
  BillingOffice office(
      "table MAND3\n"
      "D_KTONR=1000 D_BELDAT=01.03.2026 D_ZAEHLER=5 D_ZUORDNUNG=1\n"
      "D_KTONR=1000 D_BELDAT=02.03.2026 D_ZAEHLER=6 D_ZUORDNUNG=0\n"
      "D_KTONR=1000 D_BELDAT=03.03.2026 D_ZAEHLER=7 D_ZUORDNUNG=1\n"
      "D_KTONR=1001 D_BELDAT=04.03.2026 D_ZAEHLER=8 D_ZUORDNUNG=1\n",
      {"BUERO", "MAND3"}, "feecalc32/testing/sheet_functions");
  Blatt b("EUR", "RVG", office.Db());
  b.Feld(b.K, 30, FieldKind::Long);
  WriteLong(&b.K, 0, 30, 1000);
  const std::string zahlung6 =
      BetragsZeile("Zahlung vom 02.03.2026", "sZAHL0", "-100,00", "EUR",
                   {{81, "MAND3"}, {87, "02.03.2026"}, {97, Rechts("6", 10)}});
  const std::string gericht8 =
      BetragsZeile("Gerichtskosten", "aGERI0", "30,00", "EUR",
                   {{81, "MAND3"}, {87, "04.03.2026"}, {97, Rechts("8", 10)}});
  Blattzeilen vorher =
      Instanz("1.000,00", "190,00",
              {Zeile("Gerichtskosten", "AGERI0"),
               BetragsZeile("vom 01.03.2026", "aGERI1", "50,00", "EUR",
                            {{81, "MAND3P"}, {87, "01.03.2026"}, {97, Rechts("5", 10)}}),
               zahlung6},
              "1.140,00");
  const Blattzeilen zweite =
      Instanz("500,00", "95,00",
              {BetragsZeile("Zahlung vom 03.03.2026", "sZAHL0", "-200,00", "EUR",
                            {{81, "MAND3"}, {87, "03.03.2026"}, {97, Rechts("7", 10)}}),
               gericht8},
              "425,00", "II. Instanz");
  vorher.insert(vorher.end(), zweite.begin(), zweite.end());
  vorher.push_back(kLeer);
  b.Setzen(vorher, 0);

  EXPECT_EQ(0, Funktion(b.K, "16,10,MAND3,MAND3SA,1,30,11,12,13,14,15,16,17,18,19"));

  Blattzeilen erwartet = Instanz("1.000,00", "190,00", {zahlung6}, "1.090,00");
  const Blattzeilen zweiteDanach = Instanz("500,00", "95,00", {gericht8}, "625,00", "II. Instanz");
  erwartet.insert(erwartet.end(), zweiteDanach.begin(), zweiteDanach.end());
  erwartet.push_back(kLeer);
  ExpectSheet(erwartet, b.Zeilen(), "mode 16");
  EXPECT_EQ(static_cast<int>(erwartet.size()) - 1, b.Liste().GetSelIndex());
}

// Mode 19: a field of at most 4 bytes into the integer field, 0 without the record; a wider
// field and an unknown table are refused with a message (1000).
TEST(KaViKorKostenBlattFunktion, Mode19ReadsAFieldOfARecord) {
  struct Case {
    const char* name;
    const char* args;  // items 1 to 6
    int32_t zahl;
    const char* zeichen;
    int ergebnis;
    int32_t wert;
  };
  const std::vector<Case> cases = {
      {"two bytes", "TFELD,TFELDSA,0,,,4", 42, "AB", 0, 300},
      {"four bytes", "TFELD,TFELDSA,0,,,5", 42, "AB", 0, 70000},
      {"no such record", "TFELD,TFELDSA,0,,,5", 42, "XY", 0, 0},
      {"eight bytes", "TFELD,TFELDSA,0,,,6", 42, "AB", 1000, -1},
      {"unknown table", "TFELDX,TFELDSA,0,,,5", 42, "AB", 1000, -1},
  };
  for (const Case& c : cases) {
    BillingOffice office(
        "table TFELD\n"
        "D_TF_NR=42 D_TF_ART=AB D_TF_REST=0000 D_TF_WORT=300 D_TF_ZAHL=70000 D_TF_BETRAG=1,5\n"
        "D_TF_NR=42 D_TF_ART=XY D_TF_REST=0001 D_TF_WORT=1 D_TF_ZAHL=1\n",
        {"BUERO"}, "feecalc32/testing/sheet_functions");
    CKVI_Window maske(office.Db(), nullptr, "Maske");
    for (int feld : {40, 42}) maske.AddField(feld, FieldKind::Long);
    maske.AddField(41, FieldKind::Text, 2);
    WriteLong(&maske, 0, 40, c.zahl);
    WriteText(&maske, 0, 41, c.zeichen);
    WriteLong(&maske, 0, 42, -1);
    EXPECT_EQ(c.ergebnis, Funktion(maske, std::string("19,") + c.args + ",40,41,42")) << c.name;
    EXPECT_EQ(c.wert, ReadLong(&maske, 0, 42)) << c.name;
    EXPECT_EQ(c.ergebnis == 0 ? 0u : 1u, Journal::Instance().Entries().size()) << c.name;
  }
}

}  // namespace
