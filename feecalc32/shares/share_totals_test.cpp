#include "feecalc32/shares/share_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/shares/share_testing.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/office_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using fee_test::Row;
using kvi::testing::Linie;
using Array = std::vector<int32_t>;

namespace {

TEST(BasisVerteilen, CentExactParts) {
  struct Case {
    const char* name;
    double basis;
    std::vector<double> anteile;
    std::vector<int32_t> cent;
  };
  const double drittel = 1.0 / 3;
  const std::vector<Case> cases = {
      {"thirds: the missing cent to the first",
       100,
       {drittel, drittel, drittel},
       {3334, 3333, 3333}},
      {"75 percent: rounded half up, no correction", 0.05, {0.5, 0.25}, {3, 1}},
      {"halves of an odd cent", 100.01, {0.5, 0.5}, {5001, 5000}},
      {"a cent lost by the binary form is handed back", 0.29, {1.0}, {29}},
      {"a negative base adds up as well", -100, {drittel, drittel, drittel}, {-3334, -3333, -3333}},
      // A credit note's parts are the negatives of the invoice's: -0.025 and -0.0125 are -3
      // and -1 cents as 0.025 and 0.0125 are 3 and 1, and -0.017 is -2 as 0.017 is 2.
      {"75 percent of a negative base: halves away from zero", -0.05, {0.5, 0.25}, {-3, -1}},
      {"a negative part above the half cent", -0.034, {0.5, 0.25}, {-2, -1}},
      {"its positive counterpart", 0.034, {0.5, 0.25}, {2, 1}},
      {"sevenths: four missing cents",
       100,
       std::vector<double>(7, 1.0 / 7),
       {1429, 1429, 1429, 1429, 1428, 1428, 1428}},
      {"no participants", 10, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.cent, BasisVerteilen(c.basis, c.anteile)) << c.name;
  // Beyond the 32 bits of the carried arrays: the largest amount of the system, in halves.
  EXPECT_EQ(CentAufteilen(kHoechsterBetrag, {0.5, 0.5}),
            (std::vector<int64_t>{50'000'000'000, 49'999'999'999}));
}

using anteil_test::AnteilsTeilnehmer;
using anteil_test::AnteilsZeile;

Row Mwst(double betrag) {
  return AnteilsZeile("pMWST", betrag, "19,00 % Umsatzsteuer gem. § 25 II BRAGO");
}

// The masks of mode 30: the fields on `felder` (the calling mask in sub-modes 0 and 2, else the
// mask that opened it). 20 cost sheet, 21 participants, 4 H, 5 net, 6 travel, 7 G, 8 template,
// 9 currency, 10 sheet kind, 11 to 15 by sub-mode.
struct Anteilsmaske {
  CKVI_Window blatt{nullptr, nullptr, "Kostenblatt"};
  CKVI_Window eingabe{nullptr, &blatt, "Beteiligte"};
  CKVI_Window& felder;

  explicit Anteilsmaske(bool aufDerMaske, bool mitSatz = false)
      : felder(aufDerMaske ? eingabe : blatt) {
    felder.AddField(20, FieldKind::List);
    felder.AddField(21, FieldKind::List);
    for (int f : {4, 5, 6, 7, 12, 13, 14, 15}) felder.AddField(f, FieldKind::Long);
    felder.AddField(11, mitSatz ? FieldKind::Double : FieldKind::Long);
    for (int f : {8, 9, 10}) felder.AddField(f, FieldKind::Text, 50);
    WriteText(&felder, 0, 8, "Anteil #1");
    WriteText(&felder, 0, 9, "EUR");
  }
  TListBox* Blatt() { return FieldInfo(&felder, 0, 20).List(); }
  TListBox* Liste() { return FieldInfo(&felder, 0, 21).List(); }
  void Sheet(const std::vector<std::string>& zeilen, int selected) {
    fee_test::Fill(*Blatt(), zeilen);
    Blatt()->SetSelIndex(selected);
  }
  void Participants(std::initializer_list<const char*> anteile) {
    Liste()->ClearList();
    for (const char* a : anteile) Liste()->AddString(AnteilsTeilnehmer(a).c_str());
    WriteLong(&felder, 0, 7, static_cast<int32_t>(anteile.size()));
  }
  Array Get(int field) {
    int32_t h = ReadLong(&felder, 0, field);
    const Array* a = CarriedAs<Array>(h);
    return h == 0 ? Array{} : (a ? *a : Array{-999});
  }
  std::string Betrag(int line) { return Blatt()->Items().at(line).substr(50, 16); }
  std::string Kennung(int line) { return Blatt()->Items().at(line).substr(75, 5); }
};

const char* kModus0 = "30,0,20,21,4,5,6,7,8,9,10,11,12,13,14,15";
const char* kModus1 = "30,1,20,21,4,5,6,7,8,9,10,11,12,13,14,15";

TEST(InstanzAnteile, SubMode0WithoutVatInsertsBlankAndShareRowBeforeTheSelectedLine) {
  Anteilsmaske m(true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
           AnteilsZeile("aREIS", 30, "Reisekosten").Set(kSpalteAuslagenMarke, "REISE"),
           AnteilsZeile("eNDSU", 130, "Endsumme"), AnteilsZeile("gESAM", 130, "Gesamtsumme")},
          3);
  m.Participants({"1/2", "1/2"});
  WriteLong(&m.felder, 0, 4, 1);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));

  ASSERT_EQ(7, m.Blatt()->GetCount());
  EXPECT_EQ(Linie({{75, "_TEXT0"}}), m.Blatt()->Items()[3]);
  EXPECT_EQ(Linie({{0, "Anteil 1/2"},
                   {50, "       65,00 EUR"},
                   {75, "oQUOT0"},
                   {86, "       1"},
                   {94, "     2"},
                   {105, "         65,00"}}),
            m.Blatt()->Items()[4]);
  EXPECT_EQ("       65,00 EUR", m.Betrag(5)) << "end sum: net and travel share";
  EXPECT_EQ("       65,00 EUR", m.Betrag(6)) << "grand total";
  EXPECT_EQ(5, m.Blatt()->GetSelIndex());
  EXPECT_EQ((Array{1, 5000, 5000}), m.Get(5));
  EXPECT_EQ((Array{1, 1500, 1500}), m.Get(6));
  EXPECT_EQ((Array{1, 0, 0}), m.Get(13)) << "disbursements of another kind of sheet";
  EXPECT_EQ((Array{1, 0, 0}), m.Get(14));
  EXPECT_EQ(Array{}, m.Get(11)) << "fee array only for GRI sheets";

  // A second call finds the share row: it is rewritten, nothing is inserted.
  std::size_t handles = CarriedCount();
  m.Blatt()->SetSelIndex(1);
  m.Participants({"3/4", "1/4"});
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));
  EXPECT_EQ(7, m.Blatt()->GetCount());
  EXPECT_EQ(handles, CarriedCount()) << "old arrays released";
  EXPECT_EQ("Anteil 3/4", m.Blatt()->Items()[4].substr(0, 10));
  EXPECT_EQ("       97,50 EUR", m.Betrag(4));  // 75 % of 100 + 75 % of 30
  EXPECT_EQ("       97,50 EUR", m.Betrag(5));
  EXPECT_EQ((Array{1, 7500, 2500}), m.Get(5));
}

TEST(InstanzAnteile, SubMode0WithVatRowTakesTheRateOfTheVatRow) {
  Anteilsmaske m(true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"), Mwst(19),
           AnteilsZeile("sZAHL", -50, "Zahlung"), AnteilsZeile("eNDSU", 69, "Endsumme"),
           AnteilsZeile("gESAM", 69, "Gesamtsumme")},
          1);
  m.Participants({"1/2", "1/2"});
  WriteLong(&m.felder, 0, 4, 1);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));

  std::vector<std::string> codes;
  for (int i = 0; i < m.Blatt()->GetCount(); ++i) codes.push_back(m.Kennung(i));
  EXPECT_EQ((std::vector<std::string>{"_INST", "aGEBU", "_TEXT", "oQUOT", "ZWISU", "zWISU", "pMWST",
                                      "sZAHL", "eNDSU", "gESAM"}),
            codes);
  EXPECT_EQ(Linie({{0, "Zwischensumme"}, {50, "       50,00 EUR"}, {75, "zWISU1"}}),
            m.Blatt()->Items()[5]);
  EXPECT_EQ("----------------", m.Blatt()->Items()[4].substr(50, 16));
  EXPECT_EQ("        9,50 EUR", m.Betrag(6)) << "19 % of the share of 50,00";
  EXPECT_EQ("        9,50 EUR", m.Betrag(8)) << "50,00 + 9,50 - 50,00 paid";
  EXPECT_EQ("        9,50 EUR", m.Betrag(9));
  EXPECT_EQ(6, m.Blatt()->GetSelIndex()) << "behind the inserted rows";
}

// With the grand total selected the end sum written anew changes the grand total too (it stayed
// until a second call), and a sub-total above the share that lags behind a fee shows the fees the
// share is taken of (100,00 beside fees of 200,00 and a share of 100,00).
TEST(InstanzAnteile, SubMode0OnTheGrandTotalRecomputesItAndTheSubTotalAbove) {
  Anteilsmaske m(true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
           AnteilsZeile("aGEBU", 100, "Gebühr"), AnteilsZeile("zWISU", 100, "Zwischensumme"),
           Mwst(19), AnteilsZeile("sZAHL", -50, "Zahlung"), AnteilsZeile("eNDSU", 0, "Endsumme"),
           AnteilsZeile("gESAM", 0, "Gesamtsumme")},
          7);
  m.Participants({"1/2", "1/2"});
  WriteLong(&m.felder, 0, 4, 1);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));
  std::vector<std::string> codes;
  for (int i = 0; i < m.Blatt()->GetCount(); ++i) codes.push_back(m.Kennung(i));
  EXPECT_EQ((std::vector<std::string>{"_INST", "aGEBU", "aGEBU", "zWISU", "_TEXT", "oQUOT", "ZWISU",
                                      "zWISU", "pMWST", "sZAHL", "eNDSU", "gESAM"}),
            codes);
  EXPECT_EQ("      200,00 EUR", m.Betrag(3)) << "the sub-total above the share";
  EXPECT_EQ("      100,00 EUR", m.Betrag(5));
  EXPECT_EQ("       19,00 EUR", m.Betrag(8));
  EXPECT_EQ("       69,00 EUR", m.Betrag(10)) << "100,00 + 19,00 - 50,00 paid";
  EXPECT_EQ("       69,00 EUR", m.Betrag(11)) << "the grand total";
}

// The share row goes in behind the rows it divides, inside its instance: with the header
// selected it stood above the header, at the end of the instance before, and a second call found
// no share row in the instance and inserted another; with a fee selected it stood above that
// fee, which the sums below counted once more beside the share.
TEST(InstanzAnteile, TheShareRowGoesBehindTheRowsItDivides) {
  for (const int auswahl : {3, 4}) {
    SCOPED_TRACE(auswahl);
    Anteilsmaske m(true);
    m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
             AnteilsZeile("eNDSU", 100, "Endsumme"), Row("_INST", 0, "LEER"),
             AnteilsZeile("aGEBU", 40, "Gebühr"), AnteilsZeile("aGERI", 10, "Gerichtskosten"),
             AnteilsZeile("eNDSU", 50, "Endsumme"), AnteilsZeile("gESAM", 150, "Gesamtsumme")},
            auswahl);
    m.Participants({"1/2", "1/2"});
    WriteLong(&m.felder, 0, 4, 2);
    const std::vector<std::string> erwartet = {"_INST", "aGEBU", "eNDSU", "_INST", "aGEBU",
                                               "_TEXT", "oQUOT", "aGERI", "eNDSU", "gESAM"};
    for (int aufruf = 1; aufruf <= 2; ++aufruf) {
      EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));
      std::vector<std::string> codes;
      for (int i = 0; i < m.Blatt()->GetCount(); ++i) codes.push_back(m.Kennung(i));
      EXPECT_EQ(erwartet, codes) << "call " << aufruf;
      EXPECT_EQ("       20,00 EUR", m.Betrag(6)) << "call " << aufruf;
      EXPECT_EQ("       30,00 EUR", m.Betrag(8)) << "call " << aufruf;
      EXPECT_EQ("      130,00 EUR", m.Betrag(9)) << "call " << aufruf;
      EXPECT_EQ((Array{2, 0, 0, 2000, 2000}), m.Get(5)) << "call " << aufruf;
      m.Blatt()->SetSelIndex(auswahl);
    }
  }
}

// A participant without a share (no denominator) would take no part, and the parts would not add
// up to the amounts (the first's share row stated no fraction over a share of 0,00): refused.
TEST(InstanzAnteile, AParticipantWithoutShareIsRefused) {
  for (const char* ohne : {"", "1/"}) {
    Anteilsmaske m(true);
    const std::vector<std::string> zeilen = {Row("_INST", 0, "LEER"),
                                             AnteilsZeile("aGEBU", 100, "Gebühr"), Mwst(19),
                                             AnteilsZeile("eNDSU", 119, "Endsumme")};
    m.Sheet(zeilen, 1);
    m.Participants({ohne, "1/2"});
    WriteLong(&m.felder, 0, 4, 1);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0)) << ohne;
    EXPECT_EQ(zeilen, m.Blatt()->Items()) << ohne;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Der Beteiligte in Zeile 1 hat keinen Anteil "
                                       "(Zähler/Nenner). Es wurde nichts geändert. -> OK"})
        << ohne;
  }
}

TEST(InstanzAnteile, OtherSubModesInsertNoShareRowAndRecomputeFromTheTop) {
  Anteilsmaske m(false, true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
           AnteilsZeile("zWISU", 999, "Zwischensumme"), Mwst(19),
           AnteilsZeile("eNDSU", 0, "Endsumme"), AnteilsZeile("gESAM", 0, "Gesamtsumme")},
          1);
  m.Participants({"1/2", "1/2"});
  WriteLong(&m.felder, 0, 4, 1);
  WriteDouble(&m.felder, 0, 11, 19);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus1));
  EXPECT_EQ(6, m.Blatt()->GetCount());
  EXPECT_EQ("       50,00 EUR", m.Betrag(2));
  EXPECT_EQ("        9,50 EUR", m.Betrag(3));
  EXPECT_EQ("       59,50 EUR", m.Betrag(4));
  EXPECT_EQ("       59,50 EUR", m.Betrag(5));
  EXPECT_EQ((Array{1, 5000, 5000}), m.Get(5)) << "arrays on the mask that opened the entry";
}

// The VAT of the share stands once: a second VAT row below the share takes nothing more (it took
// the share's VAT again, 9,50 twice beside an end sum that counted it once). Share 50,00 of fees
// 100,00, court costs 30,00 between: 9,50 and 0,00, end sum 89,50.
TEST(InstanzAnteile, ASecondVatRowTakesNoVatAgain) {
  Anteilsmaske m(false, true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
           AnteilsZeile("zWISU", 0, "Zwischensumme"), Mwst(0),
           AnteilsZeile("aGERI", 30, "Gerichtskosten"), AnteilsZeile("zWISU", 0, "Zwischensumme"),
           Mwst(0), AnteilsZeile("eNDSU", 0, "Endsumme"), AnteilsZeile("gESAM", 0, "Gesamtsumme")},
          1);
  m.Participants({"1/2", "1/2"});
  WriteLong(&m.felder, 0, 4, 1);
  WriteDouble(&m.felder, 0, 11, 19);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus1));
  EXPECT_EQ("        9,50 EUR", m.Betrag(3));
  EXPECT_EQ("       89,50 EUR", m.Betrag(5));
  EXPECT_EQ("        0,00 EUR", m.Betrag(6));
  EXPECT_EQ("       89,50 EUR", m.Betrag(7));
}

// A taxable disbursement holds the VAT it states (columns 87-96): the participant's share of it
// is taxed at its net and its stated VAT counted once, in the gross share. Fees 100,00 and a
// disbursement of 119,00 stating 19,00, shared 1/2 and 1/2: the share 50,00 + 59,50 = 109,50, of
// which 9,50 stated VAT; VAT 19 % of 100,00 = 19,00 less the 9,50 = 9,50 (not 20,81 of 109,50);
// end sum 119,00 = 100,00 x 1,19 (not 139,81 with the 9,50 added again).
TEST(InstanzAnteile, ATaxableDisbursementHoldsItsStatedVat) {
  Anteilsmaske m(false, true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
           AnteilsZeile("aSTPG", 119, "Grundbuchauszug")
               .Set(kSpalteMarke, "STPFL")
               .Set(kSpalteStpflMwst, "     19,00"),
           AnteilsZeile("zWISU", 0, "Zwischensumme"), Mwst(0), AnteilsZeile("eNDSU", 0, "Endsumme"),
           AnteilsZeile("gESAM", 0, "Gesamtsumme")},
          1);
  m.Participants({"1/2", "1/2"});
  WriteLong(&m.felder, 0, 4, 1);
  WriteDouble(&m.felder, 0, 11, 19);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus1));
  EXPECT_EQ((Array{1, 5950, 5950}), m.Get(14));
  EXPECT_EQ((Array{1, 950, 950}), m.Get(15));
  EXPECT_EQ("      109,50 EUR", m.Betrag(3));
  EXPECT_EQ("        9,50 EUR", m.Betrag(4));
  EXPECT_EQ("      119,00 EUR", m.Betrag(5));
  EXPECT_EQ("      119,00 EUR", m.Betrag(6));
}

// The mask of mode 18: the list and the integer fields on the participant's mask, the doubles on
// the invoice mask that opened it.
struct Summenmaske {
  CKVI_Window rechnung{nullptr, nullptr, "Rechnung"};
  CKVI_Window mask{nullptr, &rechnung, "Beteiligter"};
  static constexpr const char* kArgs =
      "18,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22";

  Summenmaske() {
    mask.AddField(1, FieldKind::List);
    for (int f : {2, 3, 4, 5, 18, 19, 16, 17, 20}) mask.AddField(f, FieldKind::Long);
    for (int f : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 21, 22})
      rechnung.AddField(f, FieldKind::Double);
  }
  TListBox& Blatt() { return *FieldInfo(&mask, 0, 1).List(); }
  double Feld(int f) { return ReadDouble(&rechnung, 0, f); }
};

// A deducted advance invoice stands net in the instance; the net share divides it with the fees,
// so each participant's share holds her part of it, and the rows below the share take it no
// more: fees 1.000,00, advance invoice -500,00, halves: share 250,00, VAT 47,50, end sum 297,50
// (the deduction added again whole gave -250,00, -47,50 and -297,50). The participant's totals
// (mode 18) are then those of the sheet: 297,50 with VAT 47,50.
TEST(InstanzAnteile, ADeductedInvoiceCountsOnceInTheShare) {
  for (const bool ersterModus : {true, false}) {
    SCOPED_TRACE(ersterModus ? "sub-mode 0" : "sub-mode 1");
    Anteilsmaske m(ersterModus, !ersterModus);
    m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 1000, "Gebühr"),
             AnteilsZeile("sRECH", -500, "vom 01.02.2026 (netto)"),
             AnteilsZeile("zWISU", 500, "Zwischensumme"), Mwst(95),
             AnteilsZeile("eNDSU", 595, "Endsumme"), AnteilsZeile("gESAM", 595, "Gesamtsumme")},
            1);
    m.Participants({"1/2", "1/2"});
    WriteLong(&m.felder, 0, 4, 1);
    if (!ersterModus) WriteDouble(&m.felder, 0, 11, 19);
    EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, ersterModus ? kModus0 : kModus1));
    EXPECT_EQ((Array{1, 25000, 25000}), m.Get(5));
    const int n = m.Blatt()->GetCount();
    const std::vector<std::string> erwartet = {"      250,00 EUR", "       47,50 EUR",
                                               "      297,50 EUR", "      297,50 EUR"};
    EXPECT_EQ(erwartet, (std::vector<std::string>{m.Betrag(n - 4), m.Betrag(n - 3), m.Betrag(n - 2),
                                                  m.Betrag(n - 1)}))
        << "sub-total, VAT, end sum, grand total";

    Summenmaske t;
    fee_test::Fill(t.Blatt(), m.Blatt()->Items());
    WriteLong(&t.mask, 0, 2, 0);
    WriteLong(&t.mask, 0, 3, 2);
    WriteLong(&t.mask, 0, 4, Carry(m.Get(5)));
    EXPECT_EQ(0, KaViKorKostenBlattNeu(&t.mask, 0, Summenmaske::kArgs));
    EXPECT_NEAR(297.50, t.Feld(6), 1e-9) << "total";
    EXPECT_NEAR(47.50, t.Feld(11), 1e-9) << "VAT";
    EXPECT_NEAR(0, t.Feld(12), 1e-9) << "the deduction is no payment";
    EXPECT_NEAR(297.50, t.Feld(13), 1e-9) << "balance";
  }
}

TEST(InstanzAnteile, BlocksOfOtherInstancesAreCarriedOver) {
  Anteilsmaske m(true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"), AnteilsZeile("oQUOT", 0),
           AnteilsZeile("eNDSU", 0), Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 60, "Gebühr"),
           AnteilsZeile("oQUOT", 0), AnteilsZeile("eNDSU", 0), AnteilsZeile("gESAM", 0)},
          1);
  m.Participants({"1/3", "1/3", "1/3"});
  WriteLong(&m.felder, 0, 4, 2);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));
  EXPECT_EQ((Array{2, 3334, 3333, 3333, 0, 0, 0}), m.Get(5));
  EXPECT_EQ("       33,34 EUR", m.Betrag(3));

  // The second instance: the first block is kept, the second computed.
  m.Blatt()->SetSelIndex(5);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));
  EXPECT_EQ((Array{2, 3334, 3333, 3333, 2000, 2000, 2000}), m.Get(5));
  EXPECT_EQ("       20,00 EUR", m.Betrag(7));
  EXPECT_EQ("       53,34 EUR", m.Betrag(8)) << "grand total of both end sums";
  EXPECT_EQ(Array(7, 0).size(), m.Get(6).size());

  // The second instance removed: arrays laid out for more instances than now carry nothing over.
  for (int i = 0; i < 4; ++i) m.Blatt()->DeleteString(4);
  WriteLong(&m.felder, 0, 4, 1);
  m.Blatt()->SetSelIndex(1);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));
  EXPECT_EQ((Array{1, 3334, 3333, 3333}), m.Get(5));
}

// The instance is every line it shows. Its end sum takes the interest rows with the court costs
// and payments (fees 1.000,00 halved, 19 %, interest 50,00: 500,00 + 95,00 + 50,00 = 645,00, where
// it was 595,00 beside a sub-total of 645,00); and before it has an end sum it runs to the last
// line of the sheet (fees 100,00 and 50,00 halved: 75,00, where the last fee dropped out, 50,00).
TEST(InstanzAnteile, TheInstanceIsEveryLineItShows) {
  {
    Anteilsmaske m(false, true);
    m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 1000, "Gebühr"),
             AnteilsZeile("zWISU", 0, "Zwischensumme"), Mwst(0),
             AnteilsZeile("aZINS", 50, "Zinsen"), AnteilsZeile("zWISU", 0, "Zwischensumme"),
             AnteilsZeile("eNDSU", 0, "Endsumme"), AnteilsZeile("gESAM", 0, "Gesamtsumme")},
            1);
    m.Participants({"1/2", "1/2"});
    WriteLong(&m.felder, 0, 4, 1);
    WriteDouble(&m.felder, 0, 11, 19);
    EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus1));
    EXPECT_EQ("      645,00 EUR", m.Betrag(5)) << "the sub-total below the interest";
    EXPECT_EQ("      645,00 EUR", m.Betrag(6)) << "end sum";
    EXPECT_EQ("      645,00 EUR", m.Betrag(7)) << "grand total";
  }
  {
    Anteilsmaske m(true);
    m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
             AnteilsZeile("aGEBU", 50, "Gebühr")},
            1);
    m.Participants({"1/2", "1/2"});
    WriteLong(&m.felder, 0, 4, 1);
    EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));
    EXPECT_EQ((Array{1, 7500, 7500}), m.Get(5));
    EXPECT_EQ("       75,00 EUR", m.Betrag(4)) << "the share row, behind the fees it divides";
  }
}

TEST(InstanzAnteile, GriSheetsKeepFeeAndOtherAmounts) {
  Anteilsmaske m(true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
           AnteilsZeile("aPOST", 10, "Porto"), AnteilsZeile("oQUOT", 0), AnteilsZeile("eNDSU", 0)},
          1);
  m.Participants({"1/2", "1/2"});
  WriteText(&m.felder, 0, 10, "GRI");
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));
  EXPECT_EQ((Array{1, 5500, 5500}), m.Get(5));
  EXPECT_EQ((Array{1, 5000, 5000}), m.Get(11));
  EXPECT_EQ((Array{1, 500, 500}), m.Get(12));
  EXPECT_EQ(Array{}, m.Get(13)) << "GRI sheets of sub-mode 0 keep no disbursements";
  EXPECT_EQ("       55,00 EUR", m.Betrag(4));
}

TEST(InstanzAnteile, NoInstanceOrArraysThatDoNotFitChangeNothing) {
  struct Case {
    const char* name;
    int selected;
    int h;
    std::vector<const char*> teilnehmer;
    int g;
    Array altesNetto;
  };
  const std::vector<Case> cases = {
      {"no selected line", -1, 1, {"1/2", "1/2"}, 2, {}},
      {"selected line above the first instance", 0, 1, {"1/2", "1/2"}, 2, {}},
      {"more participants than blocks", 2, 1, {"1/3", "1/3", "1/3"}, 2, {}},
      {"old array not of H blocks of G", 2, 1, {"1/2", "1/2"}, 2, {1, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    Anteilsmaske m(true);
    std::vector<std::string> zeilen = {AnteilsZeile("_TEXT", 0, "Vorbemerkung"),
                                       Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100),
                                       AnteilsZeile("eNDSU", 7)};
    m.Sheet(zeilen, c.selected);
    m.Liste()->ClearList();
    for (const char* a : c.teilnehmer) m.Liste()->AddString(AnteilsTeilnehmer(a).c_str());
    WriteLong(&m.felder, 0, 7, c.g);
    WriteLong(&m.felder, 0, 4, c.h);
    int32_t alt = c.altesNetto.empty() ? 0 : Carry(c.altesNetto);
    WriteLong(&m.felder, 0, 5, alt);
    EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0)) << c.name;
    EXPECT_EQ(zeilen, m.Blatt()->Items()) << c.name;
    EXPECT_EQ(alt, ReadLong(&m.felder, 0, 5)) << c.name;
    EXPECT_EQ(0, ReadLong(&m.felder, 0, 6)) << c.name;
  }
}

// The arrays are laid out from two mask fields: more instances than the sheet has, fewer than its
// instance headers (1 of 2 shared the lines of both as one, 106,67 a third of 100,00 + 60,00, and
// counted the first instance twice in the grand total), or more participants than its list, are
// refused before anything is allocated, and nothing changes.
TEST(InstanzAnteile, LayoutsThatDoNotFitTheSheetAreRefused) {
  struct Case {
    const char* name;
    int h, g;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"instances", 10000, 2,
       "Anzahl der Instanzen: 10000 angegeben, höchstens 2 möglich. Es wurde nichts geändert."},
      {"participants", 2, 30000,
       "Anzahl der Beteiligten: 30000 angegeben, höchstens 2 möglich. Es wurde nichts geändert."},
      {"fewer instances", 1, 2,
       "Die Anzahl der Instanzen 1 passt nicht zum Kostenblatt, das 2 Instanzen hat. Es wurde "
       "nichts geändert."},
      {"the whole sheet as one", 0, 2,
       "Die Anzahl der Instanzen 0 passt nicht zum Kostenblatt, das 2 Instanzen hat. Es wurde "
       "nichts geändert."},
  };
  for (const Case& c : cases) {
    Anteilsmaske m(true);
    const std::vector<std::string> zeilen = {Row("_INST", 0, "LEER"),    AnteilsZeile("aGEBU", 100),
                                             AnteilsZeile("eNDSU", 100), Row("_INST", 0, "LEER"),
                                             AnteilsZeile("aGEBU", 60),  AnteilsZeile("eNDSU", 60)};
    m.Sheet(zeilen, 1);
    m.Participants({"1/2", "1/2"});
    WriteLong(&m.felder, 0, 4, c.h);
    WriteLong(&m.felder, 0, 7, c.g);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0)) << c.name;
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << c.name;
    EXPECT_EQ(Journal::Instance().Entries()[0].text, c.text) << c.name;
    EXPECT_EQ(zeilen, m.Blatt()->Items()) << c.name;
    EXPECT_EQ(0, ReadLong(&m.felder, 0, 5)) << c.name;
  }
}

// Mode 18: the fields of the participant's invoice; doubles on the mask that opened it.
TEST(TeilnehmerSummen, TotalsOfOneParticipant) {
  Summenmaske t;
  fee_test::Fill(
      t.Blatt(),
      {Row("_INST", 0, "LEER"), AnteilsZeile("aGERI", 50).Set(kSpalteBuchungMarke, "MAND3"),
       AnteilsZeile("aFREM", 20), AnteilsZeile("aZINS", 5),
       AnteilsZeile("aREIS", 30).Set(kSpalteAuslagenMarke, "REISE"),
       AnteilsZeile("aSTPG", 10).Set(kSpalteAuslagenMarke, "STPFL"), Mwst(19),
       AnteilsZeile("sZAHL", -100).Set(kSpalteBuchungMarke, "MAND3"), AnteilsZeile("aRECH", 10),
       AnteilsZeile("sRECH", -5), AnteilsZeile("eNDSU", 0), Row("_INST", 0, "LEER"), Mwst(3.8),
       AnteilsZeile("eNDSU", 0)});
  CKVI_Window& mask = t.mask;
  WriteLong(&mask, 0, 2, 1);
  WriteLong(&mask, 0, 3, 2);
  WriteLong(&mask, 0, 4, Carry(Array{2, 100, 200, 300, 400}));
  WriteLong(&mask, 0, 5, Carry(Array{2, 1, 2, 3, 4}));
  WriteLong(&mask, 0, 18, Carry(Array{2, 10, 20, 30, 40}));
  WriteLong(&mask, 0, 19, Carry(Array{2, 5, 6, 7, 8}));
  const char* args = Summenmaske::kArgs;
  WriteDouble(&t.rechnung, 0, 9, 99);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&mask, 0, args));

  struct Feld {
    int nummer;
    double wert;
  };
  // Participant 1's shares: instance 1 2,00 + 0,02 + 0,20 = 2,22 stating 0,06 VAT, 19 % of 2,16
  // = 0,41 less 0,06 = 0,35; instance 2 4,00 + 0,04 + 0,40 = 4,44 stating 0,08, 19 % of 4,36 =
  // 0,83 less 0,08 = 0,75 (the VAT rows shown, 19,00 and 3,80, are another participant's).
  // Item 7: 6,00 + 0,06 + 0,60 + 1,10 = 7,76; item 6: + 70,00 court costs and money held + 5,00
  // interest = 82,76; item 13: - 90,00 = -7,24; items 21 and 22 the sums of both instances.
  const std::vector<Feld> doubles = {
      {6, 82.76}, {7, 7.76},   {8, 6.00}, {9, 0},     {10, 70},   {11, 1.10},
      {12, 90},   {13, -7.24}, {14, 5},   {15, 0.06}, {21, 0.60}, {22, 0.14},
  };
  for (const Feld& f : doubles) EXPECT_NEAR(f.wert, t.Feld(f.nummer), 1e-9) << "field " << f.nummer;
  EXPECT_EQ(2, ReadLong(&mask, 0, 16));
  EXPECT_EQ(1, ReadLong(&mask, 0, 17));
  EXPECT_EQ(1, ReadLong(&mask, 0, 20));

  // An array with fewer blocks than the sheet has instances, or a participant the arrays do not
  // hold: refused naming them, nothing is written (it answered done and wrote nothing).
  struct Fehlt {
    int feld;
    Array anteile;
    int p;
    const char* text;
  };
  const std::vector<Fehlt> fehlt = {
      {19,
       {1, 5, 6},
       1,
       "Die Anteile in Feld 19 halten nicht jede der 2 Instanzen des Kostenblatts; bitte teilen "
       "Sie die Instanzen neu auf. Es wurde nichts geändert."},
      {4,
       {2, 100, 200, 300, 400},
       2,
       "Der Beteiligte Nr. 3 steht nicht unter den 2 Beteiligten der Anteile. Es wurde nichts "
       "geändert."},
  };
  for (const Fehlt& f : fehlt) {
    ReplaceFieldObject(&mask, 0, f.feld, Carry(f.anteile));
    WriteLong(&mask, 0, 2, f.p);
    WriteDouble(&t.rechnung, 0, 8, -1);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, KaViKorKostenBlattNeu(&mask, 0, args)) << f.text;
    EXPECT_EQ(-1, t.Feld(8)) << f.text;
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << f.text;
    EXPECT_EQ(Journal::Instance().Entries()[0].text, f.text);
  }
  WriteLong(&mask, 0, 2, 1);

  // A sheet without instance headers is one instance; arrays that are none count nothing.
  fee_test::Fill(t.Blatt(), {AnteilsZeile("aGEBU", 10), Mwst(1.9)});
  for (int f : {4, 5, 18, 19}) ReplaceFieldObject(&mask, 0, f, 0);
  ReplaceFieldObject(&mask, 0, 4, Carry(Array{1, 0, 700}));
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&mask, 0, args));
  EXPECT_NEAR(7.0, t.Feld(8), 1e-9);
  EXPECT_NEAR(8.33, t.Feld(6), 1e-9) << "7,00 + 19 % VAT";
}

// Court costs above the share count whole in the sub-total below it, as the end sum takes them:
// fees 100,00 and court costs 30,00, halves: share 50,00, sub-total 80,00 (it was the share
// alone, 50,00), VAT 9,50 of the share, end sum 89,50.
TEST(InstanzAnteile, RowsCountedWholeAboveTheShareStandInTheSubTotalBelowIt) {
  Anteilsmaske m(true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
           AnteilsZeile("aGERI", 30, "Gerichtskosten"), Mwst(19),
           AnteilsZeile("eNDSU", 149, "Endsumme"), AnteilsZeile("gESAM", 149, "Gesamtsumme")},
          1);
  m.Participants({"1/2", "1/2"});
  WriteLong(&m.felder, 0, 4, 1);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));
  std::vector<std::string> codes, betraege;
  for (int i = 0; i < m.Blatt()->GetCount(); ++i) {
    codes.push_back(m.Kennung(i));
    betraege.push_back(m.Betrag(i));
  }
  EXPECT_EQ((std::vector<std::string>{"_INST", "aGEBU", "aGERI", "_TEXT", "oQUOT", "ZWISU", "zWISU",
                                      "pMWST", "eNDSU", "gESAM"}),
            codes);
  EXPECT_EQ(
      (std::vector<std::string>{"       50,00 EUR", "       80,00 EUR", "        9,50 EUR",
                                "       89,50 EUR", "       89,50 EUR"}),
      (std::vector<std::string>{betraege[4], betraege[6], betraege[7], betraege[8], betraege[9]}))
      << "share, sub-total, VAT, end sum, grand total";
}

// The grand total takes an instance without an end sum yet with its running total, as the
// recalculation of the sheet does: instance I shared at its end sum (50,00), instance II open
// with a fee of 40,00: 90,00 (it was the end sums alone, 50,00).
TEST(InstanzAnteile, TheGrandTotalKeepsAnInstanceWithoutEndSum) {
  Anteilsmaske m(true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"),
           AnteilsZeile("eNDSU", 100, "Endsumme"), Row("_INST", 0, "LEER"),
           AnteilsZeile("aGEBU", 40, "Gebühr"), AnteilsZeile("gESAM", 140, "Gesamtsumme")},
          2);
  m.Participants({"1/2", "1/2"});
  WriteLong(&m.felder, 0, 4, 2);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));
  ASSERT_EQ(8, m.Blatt()->GetCount());
  EXPECT_EQ("       50,00 EUR", m.Betrag(4)) << "end sum of instance I";
  EXPECT_EQ("       90,00 EUR", m.Betrag(7)) << "grand total";
}

// The VAT increase of an earlier invoice is VAT: it stays out of the net share (which bears VAT)
// and counts whole below it, as the open invoice it raises. Fees 100,00, the increase 10,00,
// halves: share 50,00, VAT 9,50, end sum 69,50, and her totals the same (it was a share of
// 55,00 with 10,45 of VAT on the increase, an end sum of 65,45).
TEST(InstanzAnteile, TheVatIncreaseOfAnInvoiceBearsNoVatAgain) {
  Anteilsmaske m(true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100, "Gebühr"), Mwst(19),
           AnteilsZeile("aREMW", 10, "vom 01.02.2026"), AnteilsZeile("eNDSU", 129, "Endsumme"),
           AnteilsZeile("gESAM", 129, "Gesamtsumme")},
          1);
  m.Participants({"1/2", "1/2"});
  WriteLong(&m.felder, 0, 4, 1);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus0));
  EXPECT_EQ((Array{1, 5000, 5000}), m.Get(5));
  ASSERT_EQ(10, m.Blatt()->GetCount());
  const std::vector<std::string> erwartet = {"       50,00 EUR", "        9,50 EUR",
                                             "       69,50 EUR", "       69,50 EUR"};
  EXPECT_EQ(erwartet,
            (std::vector<std::string>{m.Betrag(3), m.Betrag(6), m.Betrag(8), m.Betrag(9)}))
      << "share, VAT, end sum, grand total";

  Summenmaske t;
  fee_test::Fill(t.Blatt(), m.Blatt()->Items());
  WriteLong(&t.mask, 0, 2, 0);
  WriteLong(&t.mask, 0, 3, 2);
  WriteLong(&t.mask, 0, 4, Carry(m.Get(5)));
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&t.mask, 0, Summenmaske::kArgs));
  EXPECT_NEAR(9.50, t.Feld(11), 1e-9) << "VAT";
  EXPECT_NEAR(-10, t.Feld(12), 1e-9) << "the increase owed, as an open invoice";
  EXPECT_NEAR(69.50, t.Feld(13), 1e-9) << "balance";
}

// A participant's totals are those of her own sheet, whichever participant's share the sheet
// shown holds: her share of a taxable disbursement counts (fees 230,00 and a disbursement of
// 119,00 stating 19,00, halved: 115,00 + 59,50 + VAT 19 % of 165,00 less 9,50 = 21,85, 196,35,
// where the total was 136,85), and so does the VAT of her own share. Shares 1/4 and 3/4: the
// first's 57,50 + 29,75 + 10,93 = 98,18 (the end sum the sheet shows), the second's 172,50 + 89,25
// + VAT 19 % of 247,50 = 47,03 less 14,25 = 32,78, 294,53 (not the 10,93 of the VAT row shown).
TEST(TeilnehmerSummen, TheTotalsOfHerOwnSheet) {
  struct Case {
    const char *erster, *zweiter;
    int p;
    double gesamt, mwst, auslage, enthalten;
  };
  const std::vector<Case> cases = {
      {"1/2", "1/2", 1, 196.35, 21.85, 59.50, 9.50},
      {"1/4", "3/4", 0, 98.18, 10.93, 29.75, 4.75},
      {"1/4", "3/4", 1, 294.53, 32.78, 89.25, 14.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    Anteilsmaske m(false, true);
    m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 230, "Gebühr"),
             AnteilsZeile("aSTPG", 119, "Grundbuchauszug")
                 .Set(kSpalteMarke, "STPFL")
                 .Set(kSpalteStpflMwst, "     19,00"),
             AnteilsZeile("zWISU", 0, "Zwischensumme"), Mwst(0),
             AnteilsZeile("eNDSU", 0, "Endsumme"), AnteilsZeile("gESAM", 0, "Gesamtsumme")},
            1);
    m.Participants({c.erster, c.zweiter});
    WriteLong(&m.felder, 0, 4, 1);
    WriteDouble(&m.felder, 0, 11, 19);
    ASSERT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus1));

    Summenmaske t;
    fee_test::Fill(t.Blatt(), m.Blatt()->Items());
    WriteLong(&t.mask, 0, 2, c.p);
    WriteLong(&t.mask, 0, 3, 2);
    const std::pair<int, int> felder[] = {{4, 5}, {5, 6}, {18, 14}, {19, 15}};
    for (const auto& [ziel, quelle] : felder) WriteLong(&t.mask, 0, ziel, Carry(m.Get(quelle)));
    EXPECT_EQ(0, KaViKorKostenBlattNeu(&t.mask, 0, Summenmaske::kArgs));
    EXPECT_NEAR(c.gesamt, t.Feld(6), 1e-9) << "total";
    EXPECT_NEAR(c.gesamt, t.Feld(13), 1e-9) << "balance";
    EXPECT_NEAR(c.mwst, t.Feld(11), 1e-9) << "VAT";
    EXPECT_NEAR(c.auslage, t.Feld(21), 1e-9) << "taxable disbursements";
    EXPECT_NEAR(c.enthalten, t.Feld(22), 1e-9) << "their VAT";
    if (c.p == 0) {
      EXPECT_EQ("       98,18 EUR", m.Betrag(5)) << "the end sum the sheet shows";
    }
  }
}

// A credited fee (Vorbem. 3 Abs. 4 VV) stands in the participant's net share with the fee it
// credits (mode 30) and is no payment of the participant's totals (mode 18): 500,00 less 225,00
// = 275,00, 19 % = 52,25, 327,25 owed, nothing paid; counted as a payment too, the credit would
// lower the balance a second time (102,25).
TEST(TeilnehmerSummen, ACreditedFeeIsNoPayment) {
  Anteilsmaske m(false, true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aINDI", 500, "Verfahrensgebühr"),
           AnteilsZeile("sINDI", -225, "abzüglich Geschäftsgebühr").At(100, '1'),
           AnteilsZeile("zWISU", 275, "Zwischensumme"), Mwst(52.25),
           AnteilsZeile("eNDSU", 327.25, "Endsumme"), AnteilsZeile("gESAM", 327.25, "Gesamtsumme")},
          1);
  m.Participants({"1/1"});
  WriteLong(&m.felder, 0, 4, 1);
  WriteDouble(&m.felder, 0, 11, 19);
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, kModus1));
  EXPECT_EQ((Array{1, 27500}), m.Get(5)) << "the net share";
  EXPECT_EQ("      275,00 EUR", m.Betrag(3));
  EXPECT_EQ("       52,25 EUR", m.Betrag(4));
  EXPECT_EQ("      327,25 EUR", m.Betrag(5));

  Summenmaske t;
  fee_test::Fill(t.Blatt(), m.Blatt()->Items());
  WriteLong(&t.mask, 0, 2, 0);
  WriteLong(&t.mask, 0, 3, 1);
  WriteLong(&t.mask, 0, 4, Carry(m.Get(5)));
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&t.mask, 0, Summenmaske::kArgs));
  EXPECT_NEAR(327.25, t.Feld(7), 1e-9) << "net with VAT";
  EXPECT_NEAR(0, t.Feld(12), 1e-9) << "payments";
  EXPECT_NEAR(327.25, t.Feld(13), 1e-9) << "balance";
}

TEST(KaViKorKostenBlattNeu, OtherModesAndMissingListsChangeNothing) {
  Anteilsmaske m(true);
  m.Sheet({Row("_INST", 0, "LEER"), AnteilsZeile("aGEBU", 100)}, 1);
  std::vector<std::string> vorher = m.Blatt()->Items();
  EXPECT_EQ(0, KaViKorKostenBlattNeu(&m.eingabe, 0, "31,0,20,21"));
  // The share amounts of an instance and a participant's totals without the sheet are refused
  // (the arrays and totals of the call before stood).
  EXPECT_EQ(-1000, KaViKorKostenBlattNeu(&m.eingabe, 0, "30,0,98,21,4,5,6,7,8,9,10,11,12,13,14"));
  EXPECT_EQ(-1000, KaViKorKostenBlattNeu(&m.eingabe, 0, "18,98,2,3"));
  EXPECT_EQ(vorher, m.Blatt()->Items());
}

// A participant's totals whose items name no field for her or her shares are refused naming the
// item: without the net array her balance was the interest alone, answered as done.
TEST(KaViKorKostenBlattNeu, TotalsWithoutTheFieldsOfTheSharesAreRefused) {
  struct Case {
    const char* args;
    int posten;
  };
  const Case cases[] = {
      {"18,1,2,3,,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22", 4},
      {"18,1,2,3,77,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22", 4},
      {"18,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,77,19,20,21,22", 18},
      {"18,1,,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22", 2},
  };
  for (const Case& c : cases) {
    Summenmaske t;
    fee_test::Fill(t.Blatt(), {Row("_INST", 0, "LEER"), AnteilsZeile("aZINS", 10)});
    WriteLong(&t.mask, 0, 3, 2);
    WriteDouble(&t.rechnung, 0, 13, 307.50);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, KaViKorKostenBlattNeu(&t.mask, 0, c.args)) << c.args;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Posten " + std::to_string(c.posten) +
                                       " des Aufrufs nennt kein Feld der Maske. Es wurde nichts "
                                       "geändert. -> OK"})
        << c.args;
    EXPECT_NEAR(307.50, t.Feld(13), 1e-9) << c.args;
  }
}

}  // namespace
