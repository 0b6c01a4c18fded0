#include "feecalc32/shares/participant_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/shares/share_testing.h"
#include "feecalc32/shares/share_totals.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/office_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using fee_test::Row;
using kvi::testing::Linie;
using Array = std::vector<int32_t>;

namespace {

using anteil_test::AnteilsTeilnehmer;
using anteil_test::AnteilsZeile;

// The share records of a field: their integers, each block followed by its kind as a negative
// number (-'B' a posting, -'E' a typed amount).
Array Get(CKVI_Window& mask, int field, std::size_t p = 2) {
  int32_t h = ReadLong(&mask, 0, field);
  const PostenAnteile* a = CarriedAs<PostenAnteile>(h);
  if (h == 0) return {};
  if (!a) return {-999};
  Array werte;
  for (std::size_t b = 0; b < a->arten.size(); ++b) {
    werte.insert(werte.end(), a->werte.begin() + b * (p + 1), a->werte.begin() + (b + 1) * (p + 1));
    werte.push_back(-static_cast<int32_t>(a->arten[b]));
  }
  return werte;
}
constexpr int32_t kB = -'B', kE = -'E';

// Share records of one kind for P participants, carried.
int32_t Posten(const Array& werte, std::size_t p = 2, PostenArt art = PostenArt::Buchung) {
  PostenAnteile a{werte, std::vector<PostenArt>(werte.size() / (p + 1), art)};
  return Carry(std::move(a));
}

// Mode 33: participants in 1, payments in 2 (or an amount field 7), P in 3 on the entry mask;
// the record count 4 and the array 5 on the mask that opened it.
struct Zahlungsmaske {
  CKVI_Window blatt{nullptr, nullptr, "Kostenblatt"};
  CKVI_Window mask{nullptr, &blatt, "Zahlungen"};
  Zahlungsmaske(std::initializer_list<const char*> anteile) {
    mask.AddField(1, FieldKind::List);
    mask.AddField(2, FieldKind::MultiList);
    mask.AddField(3, FieldKind::Long);
    mask.AddField(7, FieldKind::Double);
    blatt.AddField(4, FieldKind::Long);
    blatt.AddField(5, FieldKind::Long);
    for (const char* a : anteile)
      FieldInfo(&mask, 0, 1).List()->AddString(AnteilsTeilnehmer(a).c_str());
    WriteLong(&mask, 0, 3, static_cast<int32_t>(anteile.size()));
  }
  void Zahlung(const char* betrag, const char* schluessel, bool auswaehlen = true) {
    TListBox* liste = FieldInfo(&mask, 0, 2).List();
    int i = liste->AddString(Linie({{0, "Zahlung"}, {11, betrag}, {100, schluessel}}, 110).c_str());
    if (auswaehlen) liste->SetSelIndex(i);
  }
};

TEST(PostenAnteile, PaymentsAreSplitIntoRecords) {
  struct Case {
    const char* name;
    std::vector<const char*> anteile;
    std::vector<std::pair<const char*, const char*>> zahlungen;  // amount, key (selected)
    Array records;
  };
  const std::vector<Case> cases = {
      {"a received payment (positive) is no payment to split",
       {"1/2", "1/2"},
       {{"       50,00", "        11"}, {"      -90,00", "        12"}},
       {12, 4500, 4500, kB}},
      {"thirds: the missing cent to the first",
       {"1/3", "1/3", "1/3"},
       {{"     -100,00", "        13"}},
       {13, 3334, 3333, 3333, kB}},
      {"two payments, two records in order",
       {"3/4", "1/4"},
       {{"      -10,00", "         1"},
        {"        0,01", "         2"},
        {"       -0,02", "         3"}},
       {1, 750, 250, kB, 3, 2, 0, kB}},
  };
  for (const Case& c : cases) {
    Zahlungsmaske m({});
    for (const char* a : c.anteile)
      FieldInfo(&m.mask, 0, 1).List()->AddString(AnteilsTeilnehmer(a).c_str());
    WriteLong(&m.mask, 0, 3, static_cast<int32_t>(c.anteile.size()));
    for (const auto& [betrag, schluessel] : c.zahlungen) m.Zahlung(betrag, schluessel);
    EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.mask, 0, "33,1,2,3,4,5,0")) << c.name;
    EXPECT_EQ(c.records, Get(m.blatt, 5, c.anteile.size())) << c.name;
    EXPECT_EQ(static_cast<int32_t>(c.records.size() / (c.anteile.size() + 2)),
              ReadLong(&m.blatt, 0, 4))
        << c.name;
  }
}

// A payment without its key could be shared again by the next call: refused, nothing appended,
// the payment with a key selected beside it included.
TEST(PostenAnteile, APaymentWithoutKeyIsRefused) {
  for (const char* schluessel : {"          ", "         0"}) {
    Zahlungsmaske m({"1/2", "1/2"});
    m.Zahlung("      -10,00", "         1");
    m.Zahlung("      -90,00", schluessel);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, KaViKorKostenBlattNeu(&m.mask, 0, "33,1,2,3,4,5,0")) << schluessel;
    EXPECT_EQ(0, ReadLong(&m.blatt, 0, 4)) << schluessel;
    EXPECT_EQ(0, ReadLong(&m.blatt, 0, 5)) << schluessel;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Die Zahlung in Zeile 2 nennt keine "
                                       "Satznummer und kann nicht übernommen werden. Es wurde "
                                       "nichts geändert. -> OK"})
        << schluessel;
  }
}

TEST(PostenAnteile, AmountOfAFieldAndAppending) {
  Zahlungsmaske m({"1/2", "1/2"});
  WriteLong(&m.blatt, 0, 4, 1);
  WriteLong(&m.blatt, 0, 5, Posten({99, 1, 2}));
  WriteDouble(&m.mask, 0, 7, 123.456);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.mask, 0, "33,1,7,3,4,5,1"));
  EXPECT_EQ((Array{99, 1, 2, kB, 12345, 6173, 6173, kE}), Get(m.blatt, 5));
  EXPECT_EQ(2, ReadLong(&m.blatt, 0, 4));
}

TEST(PostenAnteile, NothingToSplitOrCountsThatDisagreeChangeNothing) {
  struct Case {
    const char* name;
    int32_t p;
    int32_t anzahl;
    Array alt;
    bool auswaehlen;
  };
  const std::vector<Case> cases = {
      {"no selected payment", 2, 0, {}, false},
      {"P is not the number of participant lines", 3, 0, {}, true},
      {"the records do not fit their count", 2, 2, {1, 2, 3}, true},
  };
  for (const Case& c : cases) {
    Zahlungsmaske m({"1/2", "1/2"});
    WriteLong(&m.mask, 0, 3, c.p);
    WriteLong(&m.blatt, 0, 4, c.anzahl);
    int32_t alt = c.alt.empty() ? 0 : Posten(c.alt);
    WriteLong(&m.blatt, 0, 5, alt);
    m.Zahlung("      -10,00", "         1", c.auswaehlen);
    EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.mask, 0, "33,1,2,3,4,5,0")) << c.name;
    EXPECT_EQ(c.anzahl, ReadLong(&m.blatt, 0, 4)) << c.name;
    EXPECT_EQ(alt, ReadLong(&m.blatt, 0, 5)) << c.name;
  }
}

// Without the participant list or the payments' field the call does not answer as done with
// the count of the records before standing: refused, naming the item.
TEST(PostenAnteile, AMissingListOrFieldIsRefused) {
  struct Case {
    const char* args;
    const char* meldung;
  };
  const std::vector<Case> cases = {
      {"33,-1,2,3,4,5,0", "Posten 1 des Aufrufs nennt keine Liste der Maske."},
      {"33,9,2,3,4,5,0", "Posten 1 des Aufrufs nennt keine Liste der Maske."},
      {"33,1,9,3,4,5,0", "Posten 2 des Aufrufs nennt kein Feld der Maske."},
  };
  for (const Case& c : cases) {
    Zahlungsmaske m({"1/2", "1/2"});
    WriteLong(&m.blatt, 0, 4, 1);
    m.Zahlung("      -10,00", "         1");
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, KaViKorKostenBlattNeu(&m.mask, 0, c.args)) << c.args;
    ASSERT_EQ(1u, Journal::Instance().Lines().size()) << c.args;
    EXPECT_NE(std::string::npos, Journal::Instance().Lines()[0].find(c.meldung))
        << Journal::Instance().Lines()[0];
    EXPECT_EQ(1, ReadLong(&m.blatt, 0, 4)) << c.args;
    EXPECT_EQ(0, ReadLong(&m.blatt, 0, 5)) << c.args;
  }
}

TEST(PostenAnteile, RemovingARecord) {
  struct Case {
    const char* name;
    int32_t schluessel, anzahl;
    Array alt, neu;
    int32_t neueAnzahl;
  };
  const std::vector<Case> cases = {
      {"the only record", 7, 1, {7, 1, 2}, {}, 0},
      {"the middle record", 8, 3, {7, 1, 2, 8, 3, 4, 9, 5, 6}, {7, 1, 2, kB, 9, 5, 6, kB}, 2},
      {"an absent key", 5, 2, {7, 1, 2, 8, 3, 4}, {7, 1, 2, kB, 8, 3, 4, kB}, 2},
      {"a key held twice", 7, 2, {7, 1, 2, 7, 3, 4}, {7, 1, 2, kB, 7, 3, 4, kB}, 2},
      {"a count the array does not hold", 7, 3, {7, 1, 2}, {7, 1, 2, kB}, 3},
  };
  for (const Case& c : cases) {
    CKVI_Window mask(nullptr, nullptr, "Zahlungen");
    for (int f = 1; f <= 4; ++f) mask.AddField(f, FieldKind::Long);
    WriteLong(&mask, 0, 1, c.schluessel);
    WriteLong(&mask, 0, 2, 2);
    WriteLong(&mask, 0, 3, c.anzahl);
    WriteLong(&mask, 0, 4, Posten(c.alt));
    EXPECT_EQ(0, KaViKorKostenBlattNeu(&mask, 0, "34,1,2,3,4")) << c.name;
    EXPECT_EQ(c.neu, Get(mask, 4)) << c.name;
    EXPECT_EQ(c.neueAnzahl, ReadLong(&mask, 0, 3)) << c.name;
  }
}

const char* kTeilnehmerBlatt = "32,%d,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18";

std::string Args32(int untermodus) {
  char text[128];
  std::snprintf(text, sizeof text, kTeilnehmerBlatt, untermodus);
  return text;
}

// Mode 32 on the calling mask (sub-modes 0 and 3): 2 participants, 3 the sheet, 4 p,
// 5 instances totalled by themselves, 6, 7, 12, 13 share arrays, 8 P, 9 template, 10 VAT rate,
// 11 currency, 14 court-cost shares, 15 to 18 the share records.
struct Blattmaske {
  CKVI_Window mask{nullptr, nullptr, "Beteiligtenblatt"};
  Blattmaske() {
    mask.AddField(2, FieldKind::List);
    mask.AddField(3, FieldKind::List);
    mask.AddField(14, FieldKind::List);
    for (int f : {4, 5, 6, 7, 8, 12, 13, 15, 16, 17, 18}) mask.AddField(f, FieldKind::Long);
    mask.AddField(10, FieldKind::Double);
    mask.AddField(9, FieldKind::Text, 50);
    mask.AddField(11, FieldKind::Text, 3);
    WriteText(&mask, 0, 9, "Anteil #1");
    WriteText(&mask, 0, 11, "EUR");
    WriteDouble(&mask, 0, 10, 19);
    WriteLong(&mask, 0, 8, 2);
    for (const char* a : {"1/4", "3/4"}) List(2)->AddString(AnteilsTeilnehmer(a).c_str());
    for (const char* a : {"1/3", "2/3"}) List(14)->AddString(AnteilsTeilnehmer(a).c_str());
  }
  TListBox* List(int f) { return FieldInfo(&mask, 0, f).List(); }
  std::string Betrag(int line) { return List(3)->Items().at(line).substr(50, 16); }
  // Participant 1's sheet of `zeilen`, each instance totalled by itself, with the share arrays
  // of the given fields.
  int Teilnehmer1(const std::vector<std::string>& zeilen,
                  std::initializer_list<std::pair<int, Array>> anteile = {}) {
    fee_test::Fill(*List(3), zeilen);
    WriteLong(&mask, 0, 4, 1);
    WriteLong(&mask, 0, 5, 1);
    for (const auto& [feld, werte] : anteile) WriteLong(&mask, 0, feld, Carry(Array(werte)));
    return KaViKorKostenBlattNeu(&mask, 0, Args32(0).c_str());
  }
};

std::vector<std::string> GerichtsBlatt() {
  return {Row("_INST", 0, "LEER"),
          AnteilsZeile("aGEBU", 100, "Gebühr"),
          AnteilsZeile("oQUOT", 0),
          Row("ZWISU", 0, "LINE1", "EUR"),
          AnteilsZeile("zWISU", 100, "Zwischensumme"),
          AnteilsZeile("pMWST", 19, "19,00 % Umsatzsteuer"),
          AnteilsZeile("aGERI", 30, "Gerichtskosten")
              .Set(kSpalteBuchungMarke, "MAND3P")
              .Set(kSpalteZahlSchluessel, "       777")
              .Set(kSpalteZahlVollBetrag, "     60,00"),
          AnteilsZeile("sZAHL", -20, "Zahlung").Set(kSpalteBuchungMarke, "MAND3"),
          AnteilsZeile("eNDSU", 0, "Endsumme"),
          AnteilsZeile("gESAM", 0, "Gesamt")};
}

TEST(TeilnehmerBlatt, CourtCostSharesAndPaymentsFromThePostingsAccount) {
  struct Case {
    const char* name;
    int untermodus;
    int zeilen;
    std::vector<std::pair<int, std::string>> betraege;
  };
  const std::vector<Case> cases = {
      {"sub-mode 0 keeps payments and full court costs",
       0,
       10,
       {{2, "       50,00 EUR"},
        {4, "       50,00 EUR"},
        {5, "        9,50 EUR"},
        {6, "       30,00 EUR"},
        {8, "       69,50 EUR"},
        {9, "       69,50 EUR"}}},
      {"sub-mode 3 takes the participant's court-cost share and drops MAND3 payments",
       3,
       9,
       {{2, "       50,00 EUR"},
        {4, "       50,00 EUR"},
        {5, "        9,50 EUR"},
        {6, "       20,00 EUR"},
        {7, "       79,50 EUR"},
        {8, "       79,50 EUR"}}},
  };
  for (const Case& c : cases) {
    Blattmaske m;
    fee_test::Fill(*m.List(3), GerichtsBlatt());
    WriteLong(&m.mask, 0, 4, 1);
    WriteLong(&m.mask, 0, 6, Carry(Array{1, 2000, 4000}));
    WriteLong(&m.mask, 0, 7, Carry(Array{1, 0, 900}));
    WriteLong(&m.mask, 0, 12, Carry(Array{1, 0, 100}));
    WriteLong(&m.mask, 0, 15, 1);
    WriteLong(&m.mask, 0, 16, Posten({777, 1000, 2000}));
    EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.mask, 0, Args32(c.untermodus).c_str())) << c.name;
    ASSERT_EQ(c.zeilen, m.List(3)->GetCount()) << c.name;
    for (const auto& [zeile, betrag] : c.betraege)
      EXPECT_EQ(betrag, m.Betrag(zeile)) << c.name << ", line " << zeile;
    EXPECT_EQ("Anteil 3/4", m.List(3)->Items()[2].substr(0, 10)) << c.name;
    EXPECT_EQ(c.zeilen - 1, m.List(3)->GetSelIndex()) << c.name;
    if (c.untermodus == 3) {
      std::string text = "(2/3 Anteil von 60,00 EUR)";
      text.resize(50, ' ');
      EXPECT_EQ(text, m.List(3)->Items()[6].substr(0, 50)) << c.name;
    }
  }
}

TEST(TeilnehmerBlatt, InstancesTotalledByThemselvesStartTheirVatAnew) {
  Blattmaske m;
  fee_test::Fill(*m.List(3),
                 {Row("_INST", 0, "LEER"), AnteilsZeile("oQUOT", 0),
                  AnteilsZeile("pMWST", 0, "19,00 % Umsatzsteuer"), AnteilsZeile("eNDSU", 0),
                  Row("_INST", 0, "LEER"), AnteilsZeile("zWISU", 7.77), AnteilsZeile("oQUOT", 0),
                  AnteilsZeile("eNDSU", 0), AnteilsZeile("gESAM", 0)});
  WriteLong(&m.mask, 0, 4, 0);
  WriteLong(&m.mask, 0, 5, 1);
  WriteLong(&m.mask, 0, 6, Carry(Array{2, 1000, 1000, 2000, 2000}));
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.mask, 0, Args32(0).c_str()));
  EXPECT_EQ("       10,00 EUR", m.Betrag(1));
  EXPECT_EQ("        1,90 EUR", m.Betrag(2));
  EXPECT_EQ("       11,90 EUR", m.Betrag(3));
  EXPECT_EQ("        7,77 EUR", m.Betrag(5)) << "a sub-total before the share row stays";
  EXPECT_EQ("       20,00 EUR", m.Betrag(6)) << "second share row from block 2";
  EXPECT_EQ("       20,00 EUR", m.Betrag(7)) << "no VAT of the instance before";
  EXPECT_EQ("       31,90 EUR", m.Betrag(8));
}

// The VAT of the participant's sheet on the base of the recalculation, at 19 %. Below a share
// row: the participant's share (3/4) of fees 100,00 and of a taxable disbursement of 116,00 that
// states 16,00 VAT (arrays 6 and 12: 75,00 + 87,00 = 162,00; array 13: 12,00 of the stated VAT);
// court costs of 30,00 between the share row and the VAT row bear none. VAT 19 % of 162,00 -
// 12,00 = 28,50, less the 12,00 in the gross share = 16,50 (not 36,48 = 19 % of 192,00); end sum
// 208,50 = 150,00 x 1,19 + 30,00. Without a share row the instance's VAT as the recalculation
// computes it: 19 % of the fees 100,00 = 19,00 (not 1,90 = 19 % of the court costs 30,00 and the
// payment -20,00).
TEST(TeilnehmerBlatt, TheVatOnTheBaseOfTheRecalculation) {
  const std::vector<std::string> mitAnteil = {Row("_INST", 0, "LEER"),
                                              AnteilsZeile("aGEBU", 100, "Gebühr"),
                                              AnteilsZeile("aSTPG", 116, "Grundbuchauszug")
                                                  .Set(kSpalteMarke, "STPFL")
                                                  .Set(kSpalteStpflMwst, "     16,00"),
                                              AnteilsZeile("oQUOT", 0),
                                              AnteilsZeile("aGERI", 30, "Gerichtskosten"),
                                              AnteilsZeile("pMWST", 0, "19,00 % Umsatzsteuer"),
                                              AnteilsZeile("eNDSU", 0, "Endsumme"),
                                              AnteilsZeile("gESAM", 0, "Gesamt")};
  Blattmaske m;
  EXPECT_EQ(0, m.Teilnehmer1(mitAnteil, {{6, Array{1, 2500, 7500}},
                                         {12, Array{1, 2900, 8700}},
                                         {13, Array{1, 400, 1200}}}));
  EXPECT_EQ("      162,00 EUR", m.Betrag(3));
  EXPECT_EQ("       16,50 EUR", m.Betrag(5));
  EXPECT_EQ("      208,50 EUR", m.Betrag(6));

  Blattmaske ohne;
  EXPECT_EQ(0, ohne.Teilnehmer1({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
                                 AnteilsZeile("aGERI", 30, "Gerichtskosten"),
                                 AnteilsZeile("sZAHL", -20, "Zahlung"),
                                 AnteilsZeile("pMWST", 0, "19,00 % Umsatzsteuer"),
                                 AnteilsZeile("eNDSU", 0, "Endsumme")}));
  EXPECT_EQ("       19,00 EUR", ohne.Betrag(4));
}

// VAT is never taxed again in a participant's sheet: a second VAT row below the share row adds
// what the first does not hold, the end sum takes both. Share 100,00 at 19 %, court costs 30,00
// between: 19,00 and 0,00 (not 19,00 twice beside an end sum of 149,00). Without a share row the
// second VAT row of fees 100,00 + 100,00 takes 19,00 (not 41,61 of 219,00).
TEST(TeilnehmerBlatt, ASecondVatRowTaxesNoVat) {
  Blattmaske m;
  EXPECT_EQ(0, m.Teilnehmer1({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
                              AnteilsZeile("oQUOT", 0), AnteilsZeile("zWISU", 0, "Zwischensumme"),
                              AnteilsZeile("pMWST", 0, "19,00 % Umsatzsteuer"),
                              AnteilsZeile("aGERI", 30, "Gerichtskosten"),
                              AnteilsZeile("zWISU", 0, "Zwischensumme"),
                              AnteilsZeile("pMWST", 0, "19,00 % Umsatzsteuer"),
                              AnteilsZeile("eNDSU", 0, "Endsumme")},
                             {{6, Array{1, 5000, 10000}}}));
  EXPECT_EQ("       19,00 EUR", m.Betrag(4));
  EXPECT_EQ("      149,00 EUR", m.Betrag(6));
  EXPECT_EQ("        0,00 EUR", m.Betrag(7));
  EXPECT_EQ("      149,00 EUR", m.Betrag(8));

  Blattmaske ohne;
  EXPECT_EQ(0, ohne.Teilnehmer1({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
                                 AnteilsZeile("zWISU", 100, "Zwischensumme"),
                                 AnteilsZeile("pMWST", 0, "19,00 % Umsatzsteuer"),
                                 AnteilsZeile("aGEBU", 100, "Gebühr"),
                                 AnteilsZeile("zWISU", 219, "Zwischensumme"),
                                 AnteilsZeile("pMWST", 0, "19,00 % Umsatzsteuer"),
                                 AnteilsZeile("eNDSU", 0, "Endsumme")}));
  EXPECT_EQ("       19,00 EUR", ohne.Betrag(3));
  EXPECT_EQ("       19,00 EUR", ohne.Betrag(6));
}

TEST(TeilnehmerBlatt, ArraysWithoutABlockForEveryShareRowChangeNothing) {
  Blattmaske m;
  std::vector<std::string> zeilen = {Row("_INST", 0, "LEER"),  AnteilsZeile("oQUOT", 0),
                                     AnteilsZeile("eNDSU", 5), Row("_INST", 0, "LEER"),
                                     AnteilsZeile("oQUOT", 0), AnteilsZeile("eNDSU", 6)};
  fee_test::Fill(*m.List(3), zeilen);
  WriteLong(&m.mask, 0, 4, 1);
  WriteLong(&m.mask, 0, 6, Carry(Array{1, 1000, 1000}));
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.mask, 0, Args32(0).c_str()));
  EXPECT_EQ(zeilen, m.List(3)->Items());
  WriteLong(&m.mask, 0, 4, 2);  // a participant the arrays have no room for
  ReplaceFieldObject(&m.mask, 0, 6, Carry(Array{2, 1, 2, 3, 4}));
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.mask, 0, Args32(0).c_str()));
  EXPECT_EQ(zeilen, m.List(3)->Items());
}

// A participant list of more or fewer lines than the arrays count participants would give p the
// amounts of another participant's share (a third line: participant 1 took 3/4's amount under
// the share 1/4): refused, the sheet as it was.
TEST(TeilnehmerBlatt, AListOfOtherParticipantsIsRefused) {
  Blattmaske m;
  const std::vector<std::string> zeilen = {Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100),
                                           AnteilsZeile("oQUOT", 0), AnteilsZeile("eNDSU", 5)};
  m.List(2)->InsertString(AnteilsTeilnehmer("1/4").c_str(), 0);
  Journal::Instance().Clear();
  EXPECT_EQ(-1000, m.Teilnehmer1(zeilen, {{6, {1, 2500, 7500}}}));
  EXPECT_EQ(zeilen, m.List(3)->Items());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Die Liste der Beteiligten hat 3 Zeilen, die "
                                     "Anteile sind für 2 Beteiligte berechnet. Es wurde nichts "
                                     "geändert. -> OK"});
}

// A share row without the array of the net shares: every share would be 0,00. Refused.
TEST(TeilnehmerBlatt, ShareRowsWithoutTheNetArrayAreRefused) {
  Blattmaske m;
  const std::vector<std::string> zeilen = {Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100),
                                           AnteilsZeile("oQUOT", 50), AnteilsZeile("eNDSU", 50)};
  Journal::Instance().Clear();
  EXPECT_EQ(-1000, m.Teilnehmer1(zeilen));
  EXPECT_EQ(zeilen, m.List(3)->Items());
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Die Anteile der Beteiligten sind nicht "
                                     "berechnet (kein Feld der Nettoanteile). Es wurde nichts "
                                     "geändert. -> OK"});
}

// A typed amount of 90,00 has the key 9000, as the posting with the record number 9000 has: the
// posting is shared all the same (a record of its own kind), and only a second take of the
// posting is refused. The participant's sheet finds each court-cost line's record by its key of
// the kind its mark names ("MAND3P" a posting, "     P" a typed amount), also in one array.
TEST(PostenAnteile, ATypedAmountIsNoPosting) {
  Zahlungsmaske m({"1/4", "3/4"});
  WriteDouble(&m.mask, 0, 7, 90);
  ASSERT_EQ(0, KaViKorKostenBlattNeu(&m.mask, 0, "33,1,7,3,4,5,1"));
  m.Zahlung("     -120,00", "      9000");
  kvi::Journal::Instance().Clear();
  ASSERT_EQ(0, KaViKorKostenBlattNeu(&m.mask, 0, "33,1,2,3,4,5,0"));
  EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());
  const Array beide = {9000, 2250, 6750, kE, 9000, 3000, 9000, kB};
  EXPECT_EQ(beide, Get(m.blatt, 5));
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.mask, 0, "33,1,2,3,4,5,0"));
  EXPECT_EQ(beide, Get(m.blatt, 5));
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Systemmeldung] Die gewählten Zahlungen sind bereits "
                                     "aufgeteilt. Es wurde nichts geändert. -> OK"});

  Blattmaske b;
  fee_test::Fill(*b.List(3), {Row("_INST", 0, "LEER"),
                              AnteilsZeile("aGERI", 120, "Gerichtskosten")
                                  .Set(kSpalteBuchungMarke, "MAND3P")
                                  .Set(kSpalteZahlSchluessel, "      9000")
                                  .Set(kSpalteZahlVollBetrag, "    120,00"),
                              AnteilsZeile("aGERI", 90, "Gerichtskosten")
                                  .Set(kSpalteBuchungMarke, "     P")
                                  .Set(kSpalteZahlSchluessel, "      9000"),
                              AnteilsZeile("eNDSU", 0, "Endsumme")});
  WriteLong(&b.mask, 0, 4, 1);
  const int32_t posten = ReadLong(&m.blatt, 0, 5);
  for (int f : {15, 17}) WriteLong(&b.mask, 0, f, 2);
  for (int f : {16, 18}) WriteLong(&b.mask, 0, f, posten);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&b.mask, 0, Args32(3).c_str()));
  EXPECT_EQ("       90,00 EUR", b.Betrag(1)) << "3/4 of the posting 120,00";
  EXPECT_EQ("       67,50 EUR", b.Betrag(2)) << "3/4 of the typed 90,00";
  for (int f : {16, 18}) WriteLong(&b.mask, 0, f, 0);
}

}  // namespace
