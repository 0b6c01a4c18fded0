// KaViKosKostenBlattNeu: a KostO sheet of two instances shared among three participants (1/2,
// 1/4, 1/4), the instance share tables, share lines and totals, the totals of one participant,
// cost items shared and removed, and the sheet of each participant. Every figure below is worked
// by hand; the sheets are compared byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "costcalc32/sheet/sheet_recalc.h"
#include "costcalc32/testing/kosto_function_testing.h"
#include "officecore3/carried.h"
#include "sheetcore/mask_helpers/item_shares.h"
#include "winapi/guarded_call.h"

namespace {

using namespace kosto_test;
using kvi::ReadDouble;
using kvi::ReadLong;
using kvi::WriteDouble;
using kvi::WriteLong;
using kvi::WriteText;
using Tabelle = std::vector<int32_t>;

int Neu(CKVI_Window& mask, const std::string& args) {
  return KaViKosKostenBlattNeu(&mask, 0, args.c_str());
}

// Fields of the cost mask K: participant list 30, instances w 31, tables 32, 35, 36, P 33,
// template 34; the cost-item list 40 and single amount 41, cost-item tables (count, table) 42/43
// ("MAND3P") and 44/45 ("     P"), the list of cost-item shares 46.
constexpr int kTeilnehmer = 30;
constexpr int kInstanzen = 31;
constexpr int kTabelle1 = 32;
constexpr int kP = 33;
constexpr int kVorlage = 34;
constexpr int kTabelle2 = 35;
constexpr int kTabelle3 = 36;

// A participant list line: the name at 0 and the share at 24.
std::string Beteiligter(const std::string& name, const std::string& anteil) {
  return Zeile("", name).An(24, anteil);
}

struct AnteilMasken : FunktionsMasken {
  explicit AnteilMasken(std::vector<std::string> anteile = {"1/2", "1/4", "1/4"}) {
    for (CKVI_Window* m : {&K, &E}) {
      for (int f : {kInstanzen, kTabelle1, kP, kTabelle2, kTabelle3, 42, 43, 44, 45, 50})
        m->AddField(f, FieldKind::Long);
      m->AddField(kVorlage, FieldKind::Text, 50);
      m->AddField(41, FieldKind::Double);
      WriteText(m, 0, kVorlage, "Ihr Anteil (#1) beträgt");
      WriteLong(m, 0, kP, static_cast<int32_t>(anteile.size()));
      Blatt liste;
      const char* namen[] = {"Käufer", "Verkäuferin", "Bank", "Vierter"};
      for (std::size_t i = 0; i < anteile.size(); ++i)
        liste.push_back(Beteiligter(namen[i % 4], anteile[i]));
      ListeSetzen(*m, kTeilnehmer, liste);
      ListeSetzen(*m, 46, liste);
    }
    WriteDouble(&E, 0, kMwst, 16);
  }
  // The two instances of the participants' sheets: the three share tables (the fees and
  // disbursements, the taxable disbursements, their stated VAT) of two participants at a half
  // each, the count of instances, the VAT rate of the call, the currency and the participant.
  void ZweiInstanzenSetzen(double mwst, int32_t teilnehmer) {
    TabSetzen(kTabelle1, {2, 6301, 3150, 3150, 2400, 1200, 1200});
    TabSetzen(kTabelle2, {2, 0, 0, 0, 580, 290, 290});
    TabSetzen(kTabelle3, {2, 0, 0, 0, 80, 40, 40});
    WriteLong(&K, 0, kInstanzen, 2);
    WriteDouble(&K, 0, kMwst, mwst);
    WriteText(&K, 0, kWaehrung, "EUR");
    WriteLong(&K, 0, 50, teilnehmer);
  }
  ~AnteilMasken() {
    for (CKVI_Window* m : {&K, &E})
      for (int f : {kTabelle1, kTabelle2, kTabelle3, 43, 45})
        kvi::ReleaseCarried(ReadLong(m, 0, f));
  }
  // Sub-function 30 on the cost mask (L = 0 or 2), or from the entry mask on its fields (L = 1).
  int Aufteilen(int modus, long w) {
    WriteLong(&K, 0, kInstanzen, w);
    const std::string mitte = modus == 0 ? "35,36" : "11,35,36";
    return Neu(modus == 1 ? E : K,
               "30," + std::to_string(modus) + ",10,30,31,32,33,34,15," + mitte);
  }
  Tabelle Tab(int feld, CKVI_Window* m = nullptr) {
    const auto* t = kvi::FieldObject<Tabelle>(m ? m : &K, 0, feld);
    return t ? *t : Tabelle();
  }
  void TabSetzen(int feld, Tabelle t, CKVI_Window* m = nullptr) {
    CKVI_Window& mask = m ? *m : K;
    kvi::ReleaseCarried(ReadLong(&mask, 0, feld));
    WriteLong(&mask, 0, feld, t.empty() ? 0 : kvi::Carry(std::move(t)));
  }
  // A cost-item share table of P participants a block, its blocks of the kinds `arten` ('B' a
  // cost item of a list, 'E' a typed amount; the last one for every further block).
  void PostenSetzen(int feld, const Tabelle& werte, long p, std::string arten = "B") {
    kvi::ReleaseCarried(ReadLong(&K, 0, feld));
    if (werte.empty()) {
      WriteLong(&K, 0, feld, 0);
      return;
    }
    kvi::PostenAnteile t{werte, {}};
    for (std::size_t b = 0; b < werte.size() / static_cast<std::size_t>(p + 1); ++b)
      t.arten.push_back(static_cast<kvi::PostenArt>(arten[std::min(b, arten.size() - 1)]));
    WriteLong(&K, 0, feld, kvi::Carry(std::move(t)));
  }
  // The integers of a cost-item share table, and the kinds of its blocks.
  Tabelle PostenTab(int feld) {
    const auto* t = kvi::FieldObject<kvi::PostenAnteile>(&K, 0, feld);
    return t ? t->werte : Tabelle();
  }
  std::string PostenArten(int feld) {
    const auto* t = kvi::FieldObject<kvi::PostenAnteile>(&K, 0, feld);
    std::string arten;
    if (t)
      for (kvi::PostenArt a : t->arten) arten += static_cast<char>(a);
    return arten;
  }
};

const char* const kMwstText = "16,00 % Umsatzsteuer gem. § 151a KostO";

// The share line of a participant: the template's text, the share at 52-61 and again at 125-136,
// numerator at 86-93 and denominator at 94-99.
Zeile AnteilZeile(const char* zaehler, const char* nenner, const char* betrag) {
  return BetragsZeile("oQUOT0", std::string("Ihr Anteil (") + zaehler + "/" + nenner + ") beträgt",
                      betrag)
      .Rechts(86, 8, zaehler)
      .Rechts(94, 6, nenner)
      .Rechts(125, 12, betrag);
}
// The lines a share line brings in sub-mode 0: an empty text line, the share line, the
// underline of 16 dashes and the sub-total.
Blatt NeueAnteilZeilen(const char* zaehler, const char* nenner, const char* betrag) {
  return {Zeile("_TEXT0"), AnteilZeile(zaehler, nenner, betrag),
          Zeile("ZWISU0").An(52, std::string(16, '-')),
          BetragsZeile("zWISU1", "Zwischensumme", betrag)};
}

// The two instances: "Kaufvertrag" (fee 96,00, post 20,01, travel 10,00: 126,01 to share) and
// "Vollzug" (fee 48,00, a taxable disbursement of 11,60 stating 1,60 VAT, court costs 85,00 and
// a payment of 50,00 from the file account).
Blatt Instanz1Oben() {
  return {Zeile("_INST0", "Kaufvertrag"), WertZeile("30.000,00"),
          GebuehrZeile("Beurkundung", "10,00", "10", "96,00"),
          BetragsZeile("aPOST0", "Post", "20,01"),
          BetragsZeile("aFAHR0", "Fahrt", "10,00").An(81, "REISE")};
}
Blatt Instanz2Oben() {
  return {
      Zeile("_INST0", "Vollzug"), WertZeile("30.000,00"),
      GebuehrZeile("Vollzug", "5,00", "10", "48,00"),
      BetragsZeile("aSTPG0", "Grundbuchauszug", "11,60").An(81, "STPFL").Rechts(87, 10, "1,60")};
}
Zeile Gericht(const char* betrag = "85,00") {
  return BetragsZeile("aGERI0", "Grundbuchamt", betrag);
}
Zeile Zahlung() {
  return KontoZeile("sZAHL0", "Zahlung", "-50,00", "MAND3", "10.01.2002", "2001");
}
Blatt Ende(const char* titel, const char* summe) {
  return {Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", std::string("Endsumme ") + titel, summe),
          Strich("ENDSU2", '=')};
}
Blatt Gesamt(const char* summe) {
  return {Strich("GESAM0", '-'), BetragsZeile("gESAM1", "Gesamtsumme", summe),
          Strich("GESAM2", '=')};
}

Blatt Vorher() {
  return Verbinden(Instanz1Oben(), BetragsZeile("pMWST0", kMwstText, "20,16"),
                   Ende("Kaufvertrag", "146,17"), Instanz2Oben(),
                   BetragsZeile("pMWST0", kMwstText, "7,68"), Gericht(), Zahlung(),
                   Ende("Vollzug", "102,28"), Gesamt("248,45"));
}

// After sub-mode 0 on both instances, each at the rate its VAT line states (16 %): the first
// participant's share of the VAT of instance 1, 10,08 (16 % of 126,01 = 20,16, halved), and of
// instance 2, 3,84 (16 % of 48,00 + 10,00 net of the disbursement = 9,28, less the 1,60 in its
// gross amount = 7,68, halved).
Blatt Geteilt() {
  return Verbinden(Instanz1Oben(), NeueAnteilZeilen("1", "2", "63,01"),
                   BetragsZeile("pMWST0", kMwstText, "10,08"), Ende("Kaufvertrag", "73,09"),
                   Instanz2Oben(), NeueAnteilZeilen("1", "2", "29,80"),
                   BetragsZeile("pMWST0", kMwstText, "3,84"), Gericht(), Zahlung(),
                   Ende("Vollzug", "68,64"), Gesamt("141,73"));
}

// Sub-function 30 on each instance in turn. Instance 1: 126,01 shared 1/2, 1/4, 1/4 gives 63,00,
// 31,50, 31,50 cut, and the missing cent goes to the first: 6301, 3150, 3150. Sub-mode 0 puts the
// share line with its sub-total in at the VAT line, whose VAT is the share of the instance's at
// the rate the line states, 16 %: 10,08 (it was 0,00 under the text "16,00 %"), the end sum 73,09
// and the grand total 73,09 + 102,28 = 175,37. Instance 2 (the blocks of instance 1 kept): fees
// 48,00 give 2400, 1200, 1200, the taxable disbursement 580, 290, 290 and its VAT 80, 40, 40; VAT
// 3,84, end sum 24,00 + 5,80 + 3,84 + 85,00 - 50,00 = 68,64 (the disbursement's gross amount holds
// its stated VAT once). Sub-mode 2 on instance 1 again at the mask's 16 % changes nothing. The old
// tables are released at every call.
TEST(InstanzAufteilen, TwoInstancesInTurn) {
  AnteilMasken m;
  m.Setzen(Vorher(), 3);
  const std::size_t objekte = kvi::CarriedCount();
  ASSERT_EQ(m.Aufteilen(0, 2), 0);
  ExpectSheet(Verbinden(Instanz1Oben(), NeueAnteilZeilen("1", "2", "63,01"),
                        BetragsZeile("pMWST0", kMwstText, "10,08"), Ende("Kaufvertrag", "73,09"),
                        Instanz2Oben(), BetragsZeile("pMWST0", kMwstText, "7,68"), Gericht(),
                        Zahlung(), Ende("Vollzug", "102,28"), Gesamt("175,37")),
              m.Zeilen(), "instance 1");
  EXPECT_EQ(m.Markiert(), 9);
  EXPECT_EQ(m.Tab(kTabelle1), (Tabelle{2, 6301, 3150, 3150, 0, 0, 0}));
  EXPECT_EQ(m.Tab(kTabelle2), (Tabelle{2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(kvi::CarriedCount(), objekte + 3);

  // Again at the selection it left: the same sheet, selection and tables.
  const Blatt einmal = m.Zeilen();
  ASSERT_EQ(m.Aufteilen(0, 2), 0);
  EXPECT_EQ(m.Zeilen(), einmal);
  EXPECT_EQ(m.Markiert(), 9);
  EXPECT_EQ(m.Tab(kTabelle1), (Tabelle{2, 6301, 3150, 3150, 0, 0, 0}));
  EXPECT_EQ(kvi::CarriedCount(), objekte + 3);

  m.Liste().SetSelIndex(16);
  ASSERT_EQ(m.Aufteilen(0, 2), 0);
  ExpectSheet(Geteilt(), m.Zeilen(), "instance 2");
  EXPECT_EQ(m.Markiert(), 21);
  EXPECT_EQ(m.Tab(kTabelle1), (Tabelle{2, 6301, 3150, 3150, 2400, 1200, 1200}));
  EXPECT_EQ(m.Tab(kTabelle2), (Tabelle{2, 0, 0, 0, 580, 290, 290}));
  EXPECT_EQ(m.Tab(kTabelle3), (Tabelle{2, 0, 0, 0, 80, 40, 40}));

  m.Liste().SetSelIndex(3);
  ASSERT_EQ(m.Aufteilen(2, 2), 0);
  ExpectSheet(Geteilt(), m.Zeilen(), "instance 1 again at 16 %");
  EXPECT_EQ(m.Markiert(), 3);
  EXPECT_EQ(m.Tab(kTabelle1), (Tabelle{2, 6301, 3150, 3150, 2400, 1200, 1200}));
  EXPECT_EQ(kvi::CarriedCount(), objekte + 3);
}

// The VAT line states the rate its amount is computed at (§ 14 IV Nr. 8 UStG), also where the
// line still says 16 %: sub-function 30, sub-mode 2, at 19 % on instance 1 of the shared sheet:
// the VAT of the first participant's share, 19 % of 63,01 = 11,9719 -> 11,97, as her own invoice
// states it (her part of the instance's 23,94, 11,98, was a cent off the VAT of her net); end sum
// 63,01 + 11,97 = 74,98, grand total 74,98 + 68,64 = 143,62. The second
// instance's line, not rewritten, keeps its text. The participant's sheet (sub-function 32)
// computes each VAT line at the rate it states, the rate of the instance's service, whatever
// the rate of the call: at 19 % and at 0 % the lines stay "16,00 %" with her 10,08 and 3,84, as
// her totals take them (it wrote the call's rate into every line, 11,97 and 4,71 at 19 %).
TEST(InstanzAufteilen, TheVatLineStatesTheRateOfItsAmount) {
  const std::string mwst19 = "19,00 % Umsatzsteuer gem. § 151a KostO";
  AnteilMasken m;
  m.Setzen(Geteilt(), 3);
  m.TabSetzen(kTabelle1, {2, 6301, 3150, 3150, 2400, 1200, 1200});
  WriteDouble(&m.K, 0, kMwst, 19);
  ASSERT_EQ(m.Aufteilen(2, 2), 0);
  ExpectSheet(Verbinden(Instanz1Oben(), NeueAnteilZeilen("1", "2", "63,01"),
                        BetragsZeile("pMWST0", mwst19, "11,97"), Ende("Kaufvertrag", "74,98"),
                        Instanz2Oben(), NeueAnteilZeilen("1", "2", "29,80"),
                        BetragsZeile("pMWST0", kMwstText, "3,84"), Gericht(), Zahlung(),
                        Ende("Vollzug", "68,64"), Gesamt("143,62")),
              m.Zeilen(), "sub-function 30 at 19 %");

  AnteilMasken t;
  t.Setzen(Geteilt(), 0);
  t.ZweiInstanzenSetzen(19, 0);
  for (const double satz : {19.0, 0.0}) {
    SCOPED_TRACE(satz);
    WriteDouble(&t.K, 0, kMwst, satz);
    ASSERT_EQ(Neu(t.K, "32,0,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"), 0);
    std::vector<std::string> mwst;
    for (const std::string& zeile : t.Zeilen())
      if (zeile.substr(75, 5) == "pMWST") {
        EXPECT_EQ(zeile.substr(0, std::string(kMwstText).size()), kMwstText);
        mwst.push_back(std::string(kvi::Trim(std::string_view(zeile).substr(52, 10))));
      }
    EXPECT_EQ(mwst, (std::vector<std::string>{"10,08", "3,84"}));
  }
}

// Refused before the sheet and the tables change, the box naming the cause: a sub-mode item that
// is missing (it was read as 0), a table that would go into a field that holds no integer (the
// items of sub-mode 2 read as those of sub-mode 0: the VAT rate's field got a table), a
// participant whose line holds no share (the share line stated none over 0,00). At a rate of 0
// the VAT line states 0 % (it kept "16,00 %" over 0,00).
TEST(InstanzAufteilen, WhatCanNotBeSharedIsRefused) {
  struct Fall {
    const char* name;
    std::vector<std::string> anteile;
    const char* args;
    const char* box;
  };
  const Fall faelle[] = {
      {"no sub-mode", {"1/2", "1/4", "1/4"}, "30,,10,30,31,32,33,34,15,11,35,36", "Der Untermodus"},
      {"sub-mode 0 with the items of sub-mode 2",
       {"1/2", "1/4", "1/4"},
       "30,0,10,30,31,32,33,34,15,11,35,36",
       "Das Feld 11 ist kein Feld für eine Tabelle"},
      {"the first participant without a share",
       {"", "1/4", "1/4"},
       "30,2,10,30,31,32,33,34,15,11,35,36",
       "Der Beteiligte Käufer hat keinen Anteil"},
      {"a later one without a share",
       {"1/2", "1/4", "  "},
       "30,0,10,30,31,32,33,34,15,35,36",
       "Der Beteiligte Bank hat keinen Anteil"},
  };
  for (const Fall& f : faelle) {
    AnteilMasken m(f.anteile);
    m.Setzen(Geteilt(), 3);
    const Tabelle alt = {2, 6301, 3150, 3150, 2400, 1200, 1200};
    m.TabSetzen(kTabelle1, alt);
    WriteLong(&m.K, 0, kInstanzen, 2);
    const double mwst = ReadDouble(&m.K, 0, kMwst);
    kvi::Journal::Instance().Clear();
    EXPECT_NE(Neu(m.K, f.args), 0) << f.name;
    ExpectSheet(Geteilt(), m.Zeilen(), f.name);
    EXPECT_EQ(m.Tab(kTabelle1), alt) << f.name;
    EXPECT_EQ(ReadDouble(&m.K, 0, kMwst), mwst) << f.name;
    ASSERT_EQ(Boxen().size(), 1u) << f.name;
    EXPECT_NE(Boxen()[0].text.find(f.box), std::string::npos) << Boxen()[0].text;
  }

  AnteilMasken m;
  m.Setzen(Geteilt(), 3);
  m.TabSetzen(kTabelle1, {2, 6301, 3150, 3150, 2400, 1200, 1200});
  WriteDouble(&m.K, 0, kMwst, 0);
  ASSERT_EQ(m.Aufteilen(2, 2), 0);
  ExpectSheet(
      Verbinden(Instanz1Oben(), NeueAnteilZeilen("1", "2", "63,01"),
                BetragsZeile("pMWST0", "0,00 % Umsatzsteuer gem. § 151a KostO", "0,00"),
                Ende("Kaufvertrag", "63,01"), Instanz2Oben(), NeueAnteilZeilen("1", "2", "29,80"),
                BetragsZeile("pMWST0", kMwstText, "3,84"), Gericht(), Zahlung(),
                Ende("Vollzug", "68,64"), Gesamt("131,65")),
      m.Zeilen(), "sub-mode 2 at 0 %");
}

// A VAT rate outside 0 to 100 (10^25 would overflow the cents of the shares) is refused with
// the field and the value named, on sub-function 30 and on the participant's sheet (32); the
// sheet and its tables stay as they were.
TEST(InstanzAufteilen, AVatRateOutsideZeroToHundredIsRefused) {
  for (double satz : {1e25, 101.0, -10.0}) {
    AnteilMasken m;
    m.Setzen(Geteilt(), 3);
    const Tabelle alt = {2, 6301, 3150, 3150, 2400, 1200, 1200};
    m.TabSetzen(kTabelle1, alt);
    WriteDouble(&m.K, 0, kMwst, satz);
    kvi::Journal::Instance().Clear();
    EXPECT_NE(m.Aufteilen(2, 2), 0) << satz;
    ExpectSheet(Geteilt(), m.Zeilen(), "sub-function 30, refused rate");
    EXPECT_EQ(m.Tab(kTabelle1), alt);
    ASSERT_EQ(Boxen().size(), 1u) << satz;
    EXPECT_NE(Boxen()[0].text.find("Der Umsatzsteuersatz"), std::string::npos) << Boxen()[0].text;
    EXPECT_NE(Boxen()[0].text.find("liegt nicht zwischen 0,00 und 100,00"), std::string::npos)
        << Boxen()[0].text;

    AnteilMasken t;
    t.Setzen(Geteilt(), 0);
    t.TabSetzen(kTabelle1, alt);
    WriteLong(&t.K, 0, kInstanzen, 2);
    WriteDouble(&t.K, 0, kMwst, satz);
    WriteText(&t.K, 0, kWaehrung, "EUR");
    t.K.AddField(50, FieldKind::Long);
    kvi::Journal::Instance().Clear();
    EXPECT_NE(Neu(t.K, "32,0,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"), 0) << satz;
    ExpectSheet(Geteilt(), t.Zeilen(), "sub-function 32, refused rate");
    ASSERT_EQ(Boxen().size(), 1u) << satz;
    EXPECT_NE(Boxen()[0].text.find("Der Umsatzsteuersatz"), std::string::npos) << Boxen()[0].text;
  }
}

// Sub-function 18: the second participant's totals as her own sheet shows them, whichever sheet
// the list shows: the shared sheet (the first participant's share lines), the first
// participant's own sheet (R 0, the account payment kept) or her own (R 3). Shares 31,50 + 12,00
// and the taxable disbursement's 2,90 = 46,40; VAT her share of each instance's VAT (16 % of
// 126,01 = 20,16, a quarter 5,04; 16 % of 58,00 = 9,28 less the 1,60 stated = 7,68, a quarter
// 1,92): 6,96, not the 10,08 + 0,00 or 10,08 + 3,84 of the first participant's VAT lines; net
// 53,36; court costs 85,00; total 138,36, her own sheet's grand total; the payment from the file
// account is not hers: payments 0,00 (not 50,00), balance 138,36; tables 2 and 3 of the last
// instance 2,90 and 0,40.
TEST(TeilnehmerSummen, OneParticipantsTotalsOnEverySheet) {
  const std::string args = "18,10,70,33,32,60,61,62,63,64,65,66,67,71,72,35,36,73,68,69,30,11";
  const auto masken = [](AnteilMasken& m) {
    for (CKVI_Window* t : {&m.K, &m.E}) {
      m.TabSetzen(kTabelle1, {2, 6301, 3150, 3150, 2400, 1200, 1200}, t);
      m.TabSetzen(kTabelle2, {2, 0, 0, 0, 580, 290, 290}, t);
      m.TabSetzen(kTabelle3, {2, 0, 0, 0, 80, 40, 40}, t);
    }
    for (int f : {60, 61, 62, 63, 64, 65, 66, 67, 68, 69}) m.K.AddField(f, FieldKind::Double);
    for (int f : {70, 71, 72, 73}) m.E.AddField(f, FieldKind::Long);
    m.K.AddField(50, FieldKind::Long);
    if (!m.E.Field(kMwst)) m.E.AddField(kMwst, FieldKind::Double);
    WriteDouble(&m.E, 0, kMwst, 16);
    WriteLong(&m.K, 0, kInstanzen, 2);
    WriteDouble(&m.K, 0, kMwst, 16);
    WriteText(&m.K, 0, kWaehrung, "EUR");
  };
  struct Fall {
    const char* name;
    int regel;  // -1: the shared sheet; else the sheet of sub-function 32 with this rule
    int32_t von;
    int konto;  // the account lines the sheet shows
  };
  const Fall faelle[] = {{"the shared sheet", -1, 0, 1},
                         {"the first participant's own sheet", 0, 0, 1},
                         {"her own sheet", 3, 1, 0}};
  for (const Fall& f : faelle) {
    AnteilMasken m;
    masken(m);
    m.Setzen(Geteilt(), 0);
    if (f.regel >= 0) {
      WriteLong(&m.K, 0, 50, f.von);
      ASSERT_EQ(Neu(m.K, "32," + std::to_string(f.regel) +
                             ",30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"),
                0)
          << f.name;
    }
    m.ListeSetzen(m.E, 10, m.Zeilen());
    WriteLong(&m.E, 0, 70, 1);
    ASSERT_EQ(Neu(m.E, args), 0) << f.name;
    const double erwartet[] = {138.36, 53.36, 46.40, 0, 85.00, 6.96, 0, 138.36, 2.90, 0.40};
    for (int i = 0; i < 10; ++i)
      EXPECT_DOUBLE_EQ(ReadDouble(&m.K, 0, 60 + i), erwartet[i]) << f.name << ", field " << 60 + i;
    EXPECT_EQ(ReadLong(&m.E, 0, 71), f.konto) << f.name;
    EXPECT_EQ(ReadLong(&m.E, 0, 72), 1) << f.name;
    EXPECT_EQ(ReadLong(&m.E, 0, 73), 1) << f.name;
  }

  AnteilMasken m;
  masken(m);
  // Without instance header: the first block only; a participant beyond P is refused (her
  // totals were the court costs alone, a balance her own sheet does not show), nothing written.
  m.ListeSetzen(m.E, 10, {BetragsZeile("aPOST0", "Post", "20,00")});
  WriteLong(&m.E, 0, 70, 1);
  ASSERT_EQ(Neu(m.E, args), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&m.K, 0, 62), 31.50);
  WriteLong(&m.E, 0, 70, 3);
  EXPECT_EQ(Neu(m.E, args), kvi::kFailedNegative);
  EXPECT_DOUBLE_EQ(ReadDouble(&m.K, 0, 62), 31.50);
  WriteLong(&m.E, 0, kP, 0);
  WriteLong(&m.E, 0, 70, 1);
  EXPECT_EQ(Neu(m.E, args), kvi::kFailedNegative);
  WriteLong(&m.E, 0, kP, 3);
  // Without the VAT rate (item 21) each instance's VAT is at the rate its VAT line states (16 %;
  // it was 0,00 at a rate of 0), on her share as her tables hold it: 31,50 + 0,50 with 0,10
  // stated VAT, 16 % of 31,90 = 5,10 less the 0,10, and 1,92: 6,92; items 18 and 19 sum the
  // participant's taxable disbursements and their VAT over the instances (0,50 + 2,90, 0,10 +
  // 0,40; they held the last instance's only).
  const std::string ohneSatz = "18,10,70,33,32,60,61,62,63,64,65,66,67,71,72,35,36,73,68,69,30";
  m.ListeSetzen(m.E, 10, Geteilt());
  m.TabSetzen(kTabelle2, {2, 100, 50, 50, 580, 290, 290}, &m.E);
  m.TabSetzen(kTabelle3, {2, 20, 10, 10, 80, 40, 40}, &m.E);
  WriteLong(&m.E, 0, 70, 1);
  ASSERT_EQ(Neu(m.E, ohneSatz), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&m.K, 0, 65), 6.92) << "VAT";
  EXPECT_DOUBLE_EQ(ReadDouble(&m.K, 0, 68), 3.40);
  EXPECT_DOUBLE_EQ(ReadDouble(&m.K, 0, 69), 0.50);
  // A rate of item 21 other than the VAT line's leaves the VAT her own sheet shows (at 100 % it
  // gave 45,60 and a balance of 177,00 for a sheet ending at 138,36).
  WriteDouble(&m.E, 0, kMwst, 100);
  ASSERT_EQ(Neu(m.E, args), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&m.K, 0, 65), 6.92) << "VAT at the line's rate";
  WriteDouble(&m.E, 0, kMwst, 16);

  // Without the participant list the VAT can not be divided: refused naming the item, nothing
  // is written (it answered done and wrote nothing).
  WriteDouble(&m.K, 0, 62, 7);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(Neu(m.E, "18,10,70,33,32,60,61,62,63,64,65,66,67,71,72,35,36,73,68,69"), -1000);
  EXPECT_DOUBLE_EQ(ReadDouble(&m.K, 0, 62), 7);
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_NE(Boxen()[0].text.find("Posten 20"), std::string::npos) << Boxen()[0].text;
}

// The cents of one instance: shares that come to the whole are cut and the missing cents go to
// the first participants; shares that come to less are rounded half away from zero, negative
// amounts alike. A whole sheet (w = 0) is one block.
TEST(InstanzAufteilen, CentsOfTheShares) {
  struct Fall {
    const char* name;
    std::vector<std::string> anteile;
    const char* betrag;
    Tabelle tabelle1;
  };
  const Fall faelle[] = {
      {"1/2 and 1/2 of 100,01", {"1/2", "1/2"}, "100,01", {1, 5001, 5000}},
      {"1/3 and 1/3 of 100,01: 67 %", {"1/3", "1/3"}, "100,01", {1, 3334, 3334}},
      {"1/3 and 1/3 of -100,01", {"1/3", "1/3"}, "-100,01", {1, -3334, -3334}},
      {"three thirds of 100,00", {"1/3", "1/3", "1/3"}, "100,00", {1, 3334, 3333, 3333}},
      {"50 % and 50 %", {"50%", "50%"}, "0,03", {1, 2, 1}},
  };
  for (const Fall& f : faelle) {
    AnteilMasken m(f.anteile);
    m.Setzen({Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Post", f.betrag)}, 1);
    ASSERT_EQ(m.Aufteilen(2, 0), 0) << f.name;
    EXPECT_EQ(m.Tab(kTabelle1), f.tabelle1) << f.name;
  }
}

// Without a VAT line the share line goes in behind the rows it divides, inside its instance:
// with the header selected it stood above the header, at the end of the instance before, and
// the same call again found no share line in the instance and inserted another; with the fee
// selected it stood above the fee. Fee 100,00 halved: 50,00, end sum 50,00 + 85,00 court costs.
TEST(InstanzAufteilen, TheShareLineGoesBehindTheLinesItDivides) {
  for (const int auswahl : {0, 1}) {
    SCOPED_TRACE(auswahl);
    AnteilMasken m({"1/2", "1/2"});
    m.Setzen(Verbinden(Blatt{Zeile("_INST0", "Kaufvertrag"),
                             GebuehrZeile("Beurkundung", "10,00", "10", "100,00"), Gericht()},
                       Ende("Kaufvertrag", "185,00")),
             auswahl);
    const Blatt erwartet = Verbinden(
        Blatt{Zeile("_INST0", "Kaufvertrag"), GebuehrZeile("Beurkundung", "10,00", "10", "100,00"),
              Zeile("_TEXT0"), AnteilZeile("1", "2", "50,00"), Gericht()},
        Ende("Kaufvertrag", "135,00"));
    for (int aufruf = 1; aufruf <= 2; ++aufruf) {
      ASSERT_EQ(m.Aufteilen(0, 1), 0);
      ExpectSheet(erwartet, m.Zeilen(), "call " + std::to_string(aufruf));
      EXPECT_EQ(m.Tab(kTabelle1), (Tabelle{1, 5000, 5000}));
      m.Liste().SetSelIndex(auswahl);
    }
  }
}

// In an instance without end sum and VAT line yet the sub-total below the new share line shows
// the share: it kept the whole instance, 100,00, beside the share of 50,00.
TEST(InstanzAufteilen, TheSubTotalBelowTheShareOfAnOpenInstance) {
  AnteilMasken m({"1/2", "1/2"});
  const Zeile strich = Zeile("ZWISU0").An(52, std::string(16, '-'));
  m.Setzen({Zeile("_INST0", "Kaufvertrag"), GebuehrZeile("Beurkundung", "10,00", "10", "100,00"),
            strich, BetragsZeile("zWISU1", "Zwischensumme", "100,00")},
           0);
  ASSERT_EQ(m.Aufteilen(0, 1), 0);
  ExpectSheet({Zeile("_INST0", "Kaufvertrag"), GebuehrZeile("Beurkundung", "10,00", "10", "100,00"),
               Zeile("_TEXT0"), AnteilZeile("1", "2", "50,00"), strich,
               BetragsZeile("zWISU1", "Zwischensumme", "50,00")},
              m.Zeilen(), "the shared instance");
}

// Her own sheet of a call that counts no instances (w = 0) closes each instance at its end sum:
// the second end sum took the fees of both, 140,00, and the grand total 240,00.
TEST(TeilnehmerBlatt, EachEndSumClosesItsInstance) {
  AnteilMasken m({"1/2", "1/2"});
  m.Setzen(
      Verbinden(Blatt{Zeile("_INST0", "Kaufvertrag"),
                      GebuehrZeile("Beurkundung", "10,00", "10", "100,00")},
                Ende("Kaufvertrag", "100,00"),
                Blatt{Zeile("_INST0", "Vollzug"), GebuehrZeile("Vollzug", "5,00", "10", "40,00")},
                Ende("Vollzug", "40,00"), Gesamt("140,00")),
      0);
  const Blatt vorher = m.Zeilen();
  WriteLong(&m.K, 0, kInstanzen, 0);
  m.K.AddField(50, FieldKind::Long);
  WriteLong(&m.K, 0, 50, 1);
  ASSERT_EQ(Neu(m.K, "32,0,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"), 0);
  ExpectSheet(vorher, m.Zeilen(), "her own sheet");
}

// An instance without an end sum yet runs to the last line of the sheet: post 20,00 and 10,00
// halved give 15,00 each (the last line dropped out: 10,00).
TEST(InstanzAufteilen, AnInstanceWithoutEndSumTakesItsLastLine) {
  AnteilMasken m({"1/2", "1/2"});
  m.Setzen({Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Post", "20,00"),
            BetragsZeile("aPOST0", "Post", "10,00")},
           1);
  ASSERT_EQ(m.Aufteilen(2, 1), 0);
  EXPECT_EQ(m.Tab(kTabelle1), (Tabelle{1, 1500, 1500}));
}

// A selection above the first instance header, behind the end sum of its instance (or none)
// changes nothing; w beyond the instance headers, w below them on a sheet of several instances
// (0 took the lines of all of them for one instance, 1 those of the first two), or P beyond the
// participant lines is refused before anything changes; w below the old tables' w keeps the
// blocks both have (here block 1 of three) besides the current one.
TEST(InstanzAufteilen, OrdinalZeroSizesAndSmallerTables) {
  const Blatt blatt = {Zeile("_TEXT0", "Vorbemerkung"),         Zeile("_INST0", "Kaufvertrag"),
                       BetragsZeile("aPOST0", "Post", "20,00"), Zeile("_INST0", "Vollzug"),
                       BetragsZeile("aPOST0", "Post", "10,00"), Zeile("_INST0", "Löschung")};
  const Blatt zwei = {Zeile("_TEXT0", "Vorbemerkung"),         Zeile("_INST0", "Kaufvertrag"),
                      BetragsZeile("aPOST0", "Post", "20,00"), Zeile("_INST0", "Vollzug"),
                      BetragsZeile("aPOST0", "Post", "10,00"), Zeile("_LEER0")};
  const Blatt geschlossen =
      Verbinden(Blatt{Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Post", "20,00")},
                Ende("Kaufvertrag", "20,00"), Gesamt("20,00"));
  struct Fall {
    const char* name;
    const Blatt& blatt;
    int markiert;
    long w;
    int32_t p;
    int ergebnis;
    Tabelle tabelle1;
    bool meldung;
  };
  const Tabelle alt = {3, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const Fall faelle[] = {
      {"above the first header", blatt, 0, 3, 3, 0, alt, false},
      {"no selection", blatt, -1, 3, 3, 0, alt, false},
      {"on the grand total", geschlossen, 5, 1, 3, 0, alt, false},
      {"w beyond the headers", blatt, 2, 4, 3, -1000, alt, true},
      {"w 0 on a sheet of three instances", blatt, 2, 0, 3, -1000, alt, true},
      {"w below the headers", blatt, 4, 2, 3, -1000, alt, true},
      {"P beyond the participants", blatt, 2, 3, 4, -1000, alt, true},
      {"w below the old tables' w", zwei, 4, 2, 3, 0, {2, 1, 2, 3, 500, 250, 250}, false},
  };
  for (const Fall& f : faelle) {
    AnteilMasken m;
    const Blatt& blatt = f.blatt;
    m.Setzen(blatt, f.markiert);
    WriteLong(&m.K, 0, kP, f.p);
    m.TabSetzen(kTabelle1, alt);
    const std::size_t objekte = kvi::CarriedCount();
    EXPECT_EQ(m.Aufteilen(2, f.w), f.ergebnis) << f.name;
    ExpectSheet(blatt, m.Zeilen(), f.name);
    EXPECT_EQ(m.Tab(kTabelle1), f.tabelle1) << f.name;
    EXPECT_EQ(Boxen().size(), f.meldung ? 1u : 0u) << f.name;
    EXPECT_EQ(kvi::CarriedCount(), objekte + (f.tabelle1 == alt ? 0 : 2)) << f.name;
  }
}

// Sub-mode 1 works on the fields of the parent: the share line of the instance is rebuilt, and
// without one nothing is inserted.
TEST(InstanzAufteilen, ParentFieldsInSubModeOne) {
  AnteilMasken m;
  m.Setzen(Vorher(), 3);
  WriteDouble(&m.K, 0, kMwst, 16);
  ASSERT_EQ(m.Aufteilen(1, 2), 0);
  // No share line: no lines go in; the VAT is that of the first participant's 63,01.
  ExpectSheet(Verbinden(Instanz1Oben(), BetragsZeile("pMWST0", kMwstText, "10,08"),
                        Ende("Kaufvertrag", "73,09"), Instanz2Oben(),
                        BetragsZeile("pMWST0", kMwstText, "7,68"), Gericht(), Zahlung(),
                        Ende("Vollzug", "102,28"), Gesamt("175,37")),
              m.Zeilen(), "sub-mode 1");
  EXPECT_EQ(m.Tab(kTabelle1), (Tabelle{2, 6301, 3150, 3150, 0, 0, 0}));
}

// Sub-function 32 for each participant and rule. R = 0 and 1 keep the account payment as a
// subtraction, R = 2 and 3 remove it. Each participant's VAT is its share of the instance's:
// 20,16 (16 % of 126,01) gives 10,08, 5,04, 5,04; 7,68 (16 % of 48,00 + the 10,00 net of the
// disbursement = 9,28, less the 1,60 its gross amount holds) gives 3,84, 1,92, 1,92. Participant 1
// (1/4): instance 1 31,50 + VAT 5,04 = 36,54; instance 2 12,00 + 2,90 = 14,90 + VAT 1,92 + 85,00
// (- 50,00) = 51,82 (101,82); participant 0 (1/2): 29,80 + 3,84 + 85,00 - 50,00 = 68,64.
// An instance without a share line: its VAT line gets the VAT of the instance on the base of the
// recalculation, not the rate of the running total, which holds only the court costs and the
// payment. Fee 48,00, the taxable disbursement 11,60 stating 1,60 VAT, court costs 85,00, the
// payment -50,00, at 16 %: 16 % of 48,00 + 10,00 = 9,28 less the 1,60 in the gross = 7,68 (not
// 5,60 = 16 % of 85,00 - 50,00), as the recalculation writes it, and its end sum its own amounts.
TEST(TeilnehmerBlatt, AnInstanceWithoutAShareLine) {
  const Blatt blatt =
      Verbinden(Instanz2Oben(), Gericht(), Zahlung(), Zeile("ZWISU0").An(52, std::string(16, '-')),
                BetragsZeile("zWISU1", "Zwischensumme", "94,60"),
                BetragsZeile("pMWST0", kMwstText, "0,00"), Ende("Vollzug", "0,00"));
  for (int32_t instanzen : {0, 1}) {
    AnteilMasken m;
    m.Setzen(blatt, 0);
    WriteDouble(&m.K, 0, kMwst, 16);
    WriteLong(&m.K, 0, kInstanzen, instanzen);
    ASSERT_EQ(Neu(m.K, "32,0,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"), 0);
    EXPECT_EQ(m.Zeilen()[8], std::string(BetragsZeile("pMWST0", kMwstText, "7,68"))) << instanzen;
    // Its end sum holds its fee and disbursement as the recalculation does: 94,60 + 7,68 =
    // 102,28 (not 42,68, the VAT, court costs and payment alone).
    EXPECT_EQ(m.Zeilen()[10], std::string(Ende("Vollzug", "102,28")[1])) << instanzen;
  }
  // The recalculation gives the same figure.
  CKVI_Window maske(nullptr, nullptr, "Kostenblatt");
  kvi::testing::ListenFeld feld(blatt);
  ASSERT_EQ(kvi::KostenBlattRechnen(&maske, &feld.feld, 16, 1, 1.0, "EUR", "EUR"), 0);
  EXPECT_EQ(feld.Zeilen()[8], std::string(BetragsZeile("pMWST0", kMwstText, "7,68")));
}

// A rate change in an instance without a share line: the VAT line at 16 % under the one at 19 %
// taxes only the post below that line, 1,60 of 10,00 (it was 16 % of 110,00 less the 19,00
// above: -1,40), and the end sum takes both VAT lines: 100,00 + 19,00 + 10,00 + 1,60 = 130,60
// (it took the last alone: 108,60).
TEST(TeilnehmerBlatt, ARateChangeTaxesTheLinesBelowTheVatLineAbove) {
  const char* const mwst19 = "19,00 % Umsatzsteuer gem. § 151a KostO";
  const Blatt blatt = Verbinden(
      Blatt{Zeile("_INST0", "Vollzug"), GebuehrZeile("Vollzug", "10,00", "10", "100,00"),
            BetragsZeile("pMWST0", mwst19, "19,00"), BetragsZeile("aPOST0", "Post", "10,00"),
            BetragsZeile("pMWST0", kMwstText, "1,60")},
      Ende("Vollzug", "130,60"));
  for (int32_t instanzen : {0, 1}) {
    AnteilMasken m;
    m.Setzen(blatt, 0);
    WriteDouble(&m.K, 0, kMwst, 19);
    WriteLong(&m.K, 0, kInstanzen, instanzen);
    ASSERT_EQ(Neu(m.K, "32,0,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"), 0);
    ExpectSheet(blatt, m.Zeilen(), "instances " + std::to_string(instanzen));
  }
}

TEST(TeilnehmerBlatt, EachParticipantAndRule) {
  struct Fall {
    const char* name;
    int regel;
    int32_t j;
    Blatt erwartet;
  };
  auto blatt = [](const char* z, const char* n, const char* a1, const char* m1, const char* e1,
                  const char* a2, const char* m2, const char* e2, const char* g, bool zahlung) {
    Blatt zeilen =
        Verbinden(Instanz1Oben(), NeueAnteilZeilen(z, n, a1), BetragsZeile("pMWST0", kMwstText, m1),
                  Ende("Kaufvertrag", e1), Instanz2Oben(), NeueAnteilZeilen(z, n, a2),
                  BetragsZeile("pMWST0", kMwstText, m2), Gericht());
    if (zahlung) zeilen.push_back(Zahlung());
    return Verbinden(zeilen, Ende("Vollzug", e2), Gesamt(g));
  };
  const Fall faelle[] = {
      {"first, R 0", 0, 0,
       blatt("1", "2", "63,01", "10,08", "73,09", "29,80", "3,84", "68,64", "141,73", true)},
      {"second, R 0", 0, 1,
       blatt("1", "4", "31,50", "5,04", "36,54", "14,90", "1,92", "51,82", "88,36", true)},
      {"third, R 1", 1, 2,
       blatt("1", "4", "31,50", "5,04", "36,54", "14,90", "1,92", "51,82", "88,36", true)},
      {"second, R 2", 2, 1,
       blatt("1", "4", "31,50", "5,04", "36,54", "14,90", "1,92", "101,82", "138,36", false)},
      {"second, R 3", 3, 1,
       blatt("1", "4", "31,50", "5,04", "36,54", "14,90", "1,92", "101,82", "138,36", false)},
  };
  for (const Fall& f : faelle) {
    AnteilMasken m;
    m.Setzen(Geteilt(), 0);
    const bool eltern = f.regel == 1 || f.regel == 2;
    CKVI_Window& felder = m.K;
    CKVI_Window& aufruf = eltern ? m.E : m.K;
    m.TabSetzen(kTabelle1, {2, 6301, 3150, 3150, 2400, 1200, 1200}, &felder);
    m.TabSetzen(kTabelle2, {2, 0, 0, 0, 580, 290, 290}, &felder);
    m.TabSetzen(kTabelle3, {2, 0, 0, 0, 80, 40, 40}, &felder);
    WriteLong(&felder, 0, kInstanzen, 2);
    WriteDouble(&felder, 0, kMwst, 16);
    WriteText(&felder, 0, kWaehrung, "EUR");
    if (!aufruf.Field(50)) aufruf.AddField(50, FieldKind::Long);
    WriteLong(&aufruf, 0, 50, f.j);
    ASSERT_EQ(Neu(aufruf, "32," + std::to_string(f.regel) +
                              ",30,10,50,31,32,33,34,15,11,35,36,46,"
                              "42,43,44,45"),
              0)
        << f.name;
    ExpectSheet(f.erwartet, m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), static_cast<int>(f.erwartet.size()) - 1) << f.name;
  }
}

// A last instance without end sum yet joins the grand total with its running total, as its
// lines show it, whichever instance is shared and on the participant's sheet: 73,09 of the
// first, and 29,80 + 3,84 + 85,00 - 50,00 = 68,64 of the second: 141,73 (it stood at 73,09,
// the end sums alone, and at 0,00 on her sheet).
TEST(InstanzAufteilen, TheGrandTotalTakesAnOpenLastInstance) {
  const Blatt offen =
      Verbinden(Instanz1Oben(), NeueAnteilZeilen("1", "2", "63,01"),
                BetragsZeile("pMWST0", kMwstText, "10,08"), Ende("Kaufvertrag", "73,09"),
                Instanz2Oben(), NeueAnteilZeilen("1", "2", "29,80"),
                BetragsZeile("pMWST0", kMwstText, "3,84"), Gericht(), Zahlung(), Gesamt("0,00"));
  const std::string gesamt = BetragsZeile("gESAM1", "Gesamtsumme", "141,73");
  for (bool teilnehmerBlatt : {false, true}) {
    AnteilMasken m;
    m.Setzen(offen, 3);
    m.ZweiInstanzenSetzen(16, 0);
    ASSERT_EQ(teilnehmerBlatt ? Neu(m.K, "32,0,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45")
                              : m.Aufteilen(2, 2),
              0);
    const Blatt nachher = m.Zeilen();
    ASSERT_EQ(nachher.size(), offen.size());
    EXPECT_EQ(nachher[nachher.size() - 2], gesamt) << teilnehmerBlatt;
  }

  // On her sheet a second instance without a VAT line ends with her share and the court costs:
  // 29,80 + 85,00 = 114,80 (it took the 10,08 VAT of the first: 124,88).
  AnteilMasken m;
  m.Setzen(Verbinden(Instanz1Oben(), NeueAnteilZeilen("1", "2", "63,01"),
                     BetragsZeile("pMWST0", kMwstText, "10,08"), Ende("Kaufvertrag", "73,09"),
                     Instanz2Oben(), NeueAnteilZeilen("1", "2", "29,80"), Gericht(),
                     Ende("Vollzug", "0,00")),
           0);
  m.ZweiInstanzenSetzen(16, 0);
  ASSERT_EQ(Neu(m.K, "32,0,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"), 0);
  EXPECT_EQ(m.Zeilen()[m.Zeilen().size() - 2], std::string(Ende("Vollzug", "114,80")[1]));
}

// The participants' shares of an instance with a taxable disbursement (11,60, stating 1,60 VAT)
// add up to the instance to the cent: each participant's sheet (sub-function 32, R = 3: the
// court costs 85,00 in full, the account payment gone) and the first one's share line
// (sub-function 30 at 16 %) tax the disbursement's net and count its stated VAT once, in its
// gross amount: the instance is 48,00 + 11,60 + VAT 7,68 (16 % of 58,00 = 9,28 less the 1,60)
// = 67,28, and the three end sums less the court costs give 33,64 + 16,82 + 16,82 = 67,28 (they
// gave 69,14 with the disbursement's VAT taxed again).
TEST(TeilnehmerBlatt, SharesOfATaxableDisbursementAddUpToTheInstance) {
  auto endsumme = [](const Blatt& zeilen, const std::string& titel) {
    for (const std::string& z : zeilen)
      if (z.find("Endsumme " + titel) == 0) {
        std::string zahl;
        for (char c : z.substr(52, 10))
          if (c != '.' && c != ' ') zahl += c == ',' ? '.' : c;
        return std::stod(zahl);
      }
    return -1.0;
  };
  double summe = 0;
  for (int32_t j = 0; j < 3; ++j) {
    AnteilMasken m;
    m.Setzen(Geteilt(), 0);
    m.ZweiInstanzenSetzen(16, j);
    ASSERT_EQ(Neu(m.K, "32,3,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"), 0) << j;
    summe += endsumme(m.Zeilen(), "Vollzug") - 85.00;
  }
  EXPECT_NEAR(summe, 67.28, 0.001);

  // The first participant's share line of the instance at 16 %: 24,00 + 5,80 + 3,84 (16 % of
  // 24,00 + 5,00 = 4,64, less the 0,80 in the 5,80) = 33,64, + 85,00 - 50,00 = 68,64.
  AnteilMasken m;
  m.Setzen(Geteilt(), 16);
  m.TabSetzen(kTabelle1, {2, 6301, 3150, 3150, 0, 0, 0});
  ASSERT_EQ(m.Aufteilen(2, 2), 0);
  EXPECT_NEAR(endsumme(m.Zeilen(), "Vollzug"), 68.64, 0.001);
}

// An instance with fees of 100,00 and a deducted invoice of -40,00 (60,00, VAT 16 % 9,60, end
// sum 69,60) owed 1/2 and 1/2: table 1 holds each half of 60,00, the deduction's half included,
// so the deduction counts in no participant's totals again. Sub-function 30 (sub-mode 0, then 2
// at 16 %) and sub-function 32 for either participant give half of the instance each: share
// 30,00, VAT 4,80, end sum and grand total 34,80. The instance's own sub-total above the share
// line keeps its 60,00 on the participant's sheet.
TEST(InstanzAufteilen, DeductedInvoiceCountsOnceAsShare) {
  const Zeile strich = Zeile("ZWISU0").An(52, std::string(16, '-'));
  const Blatt oben = {Zeile("_INST0", "Kaufvertrag"),
                      WertZeile("30.000,00"),
                      GebuehrZeile("Beurkundung", "10,00", "10", "100,00"),
                      BetragsZeile("sRECH0", "abzüglich Rechnung Nr. 7", "-40,00"),
                      strich,
                      BetragsZeile("zWISU1", "Zwischensumme", "60,00")};
  const Blatt vorher = Verbinden(oben, BetragsZeile("pMWST0", kMwstText, "9,60"),
                                 Ende("Kaufvertrag", "69,60"), Gesamt("69,60"));
  const Blatt haelfte = Verbinden(oben, Zeile("_TEXT0"), AnteilZeile("1", "2", "30,00"), strich,
                                  BetragsZeile("zWISU1", "Zwischensumme", "30,00"),
                                  BetragsZeile("pMWST0", kMwstText, "4,80"),
                                  Ende("Kaufvertrag", "34,80"), Gesamt("34,80"));
  AnteilMasken m({"1/2", "1/2"});
  m.Setzen(vorher, 3);
  ASSERT_EQ(m.Aufteilen(0, 1), 0);
  ASSERT_EQ(m.Aufteilen(2, 1), 0);
  ExpectSheet(haelfte, m.Zeilen(), "first participant by sub-function 30");
  EXPECT_EQ(m.Tab(kTabelle1), (Tabelle{1, 3000, 3000}));

  for (int32_t j : {0, 1}) {
    WriteLong(&m.K, 0, 50, j);
    ASSERT_EQ(Neu(m.K, "32,0,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"), 0) << j;
    ExpectSheet(haelfte, m.Zeilen(), "participant's sheet " + std::to_string(j));
  }
}

// R = 3 with cost-item tables: the court costs shared by amount (key 8500) show the second
// participant's block element, 21,25, and the text of the participant's share of the full
// amount; a line of the account ("MAND3P", full amount at 107-116) whose key no block has keeps
// its amount and gets the text all the same. The share line shows the participant's element of
// the instance's block, 1/4 of the 30,00 of disbursements, 7,50.
TEST(TeilnehmerBlatt, SharedCostItems) {
  const auto blatt = [](bool nachher) -> Blatt {
    return {
        Zeile("_INST0", "Vollzug"), BetragsZeile("aPOST0", "Post", "30,00"),
        nachher ? AnteilZeile("1", "4", "7,50") : AnteilZeile("1", "2", "15,00"),
        BetragsZeile("aGERI0", nachher ? "(1/4 Anteil von 85,00 EUR)" : "Grundbuchamt",
                     nachher ? "21,25" : "85,00")
            .An(81, "     P")
            .Rechts(97, 10, "8500"),
        BetragsZeile("aGERI0", nachher ? "(1/4 Anteil von 36,00 EUR)" : "Gerichtskasse", "12,00")
            .An(81, "MAND3P")
            .Rechts(97, 10, "2002")
            .Rechts(107, 10, "36,00")};
  };
  AnteilMasken m;
  m.Setzen(blatt(false), 0);
  m.TabSetzen(kTabelle1, {1, 1500, 750, 750});
  WriteLong(&m.K, 0, 42, 1);
  m.PostenSetzen(43, {2001, 1000, 1000, 1000}, 3);
  WriteLong(&m.K, 0, 44, 1);
  m.PostenSetzen(45, {8500, 4250, 2125, 2125}, 3, "E");
  WriteLong(&m.K, 0, 50, 1);
  ASSERT_EQ(Neu(m.K, "32,3,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"), 0);
  ExpectSheet(blatt(true), m.Zeilen(), "second participant");
}

// The participant's sheet takes each share from the block of its instance: a participant beyond
// the P of the tables, a share line beyond the blocks, an instance whose lines changed since it
// was shared (a disbursement more) and a share of the list changed since are refused, the box
// naming the cause, and the sheet stays as it was (they read a share of 0, or an old share under
// the participant's fraction).
TEST(TeilnehmerBlatt, TablesThatNoLongerFitAreRefused) {
  const Blatt geteilt = {Zeile("_INST0", "Vollzug"), BetragsZeile("aPOST0", "Post", "30,00"),
                         AnteilZeile("1", "2", "15,00")};
  struct Fall {
    const char* name;
    Blatt blatt;
    std::vector<std::string> anteile;
    int32_t j;
    const char* box;
  };
  const Fall faelle[] = {
      {"participant beyond P", geteilt, {"1/2", "1/4", "1/4"}, 3, "Der Beteiligte Nr. 4"},
      {"more share lines than blocks",
       Verbinden(geteilt, Blatt{AnteilZeile("1", "2", "0,00")}),
       {"1/2", "1/4", "1/4"},
       1,
       "zur Instanz 2"},
      {"a disbursement more",
       Verbinden(Blatt{Zeile("_INST0", "Vollzug"), BetragsZeile("aPOST0", "Post", "30,00"),
                       BetragsZeile("aPOST0", "Post", "30,00"), AnteilZeile("1", "2", "15,00")}),
       {"1/2", "1/4", "1/4"},
       1,
       "zur Instanz 1"},
      {"a share changed", geteilt, {"1/2", "1/2", "1/4"}, 1, "zur Instanz 1"},
  };
  for (const Fall& f : faelle) {
    AnteilMasken m(f.anteile);
    m.Setzen(f.blatt, 0);
    m.TabSetzen(kTabelle1, {1, 1500, 750, 750});
    WriteLong(&m.K, 0, 50, f.j);
    kvi::Journal::Instance().Clear();
    EXPECT_NE(Neu(m.K, "32,3,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"), 0) << f.name;
    ExpectSheet(f.blatt, m.Zeilen(), f.name);
    ASSERT_EQ(Boxen().size(), 1u) << f.name;
    EXPECT_NE(Boxen()[0].text.find(f.box), std::string::npos) << Boxen()[0].text;
  }
}

// A refusal in the middle of the participant's sheet, after the first instance was rewritten
// (an amount of the second instance that is no number; its share that does not fit the amount
// columns): the sheet and its selection stay as they were, the refusal is the one box, and a
// second call is refused the same way.
TEST(TeilnehmerBlatt, ARefusalInTheMiddleLeavesTheSheet) {
  Blatt gerichtOhneZahl = Geteilt();
  for (std::string& z : gerichtOhneZahl)
    if (z == std::string(Gericht())) z = std::string(Gericht("abc"));
  struct Fall {
    const char* name;
    Blatt vorher;
    Tabelle tabelle1;
  };
  const Fall faelle[] = {
      {"court costs that are no number", gerichtOhneZahl, {2, 6301, 3150, 3150, 2400, 1200, 1200}},
      {"a share that does not fit", Geteilt(), {2, 6301, 3150, 3150, 2400, 999999000, 1200}},
  };
  for (const Fall& f : faelle) {
    AnteilMasken m;
    m.Setzen(f.vorher, 2);
    m.TabSetzen(kTabelle1, f.tabelle1);
    m.TabSetzen(kTabelle2, {2, 0, 0, 0, 580, 290, 290});
    WriteLong(&m.K, 0, kInstanzen, 2);
    WriteDouble(&m.K, 0, kMwst, 16);
    WriteText(&m.K, 0, kWaehrung, "EUR");
    WriteLong(&m.K, 0, 50, 1);
    for (int mal = 0; mal < 2; ++mal) {
      kvi::Journal::Instance().Clear();
      EXPECT_NE(Neu(m.K, "32,0,30,10,50,31,32,33,34,15,11,35,36,46,42,43,44,45"), 0) << f.name;
      ExpectSheet(f.vorher, m.Zeilen(), f.name);
      EXPECT_EQ(m.Markiert(), 2) << f.name;
      ASSERT_EQ(Boxen().size(), 1u) << f.name;
      EXPECT_EQ(Boxen()[0].caption, "Fehler") << f.name;
    }
  }
}

// An end sum that does not fit its amount columns once the share line is in (the share
// 9.999.990,00 fits, with the court costs of 85,00 it does not): the share line and its lines
// do not stay, the sheet, its selection and the share tables are as they were.
TEST(InstanzAufteilen, AnEndSumThatDoesNotFitLeavesSheetAndTables) {
  const Blatt vorher = Verbinden(
      Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aPOST0", "Post", "9999990,00"), Gericht(),
      BetragsZeile("pMWST0", kMwstText, "0,00"), Ende("Kaufvertrag", "0,00"), Gesamt("0,00"));
  AnteilMasken m({"1/1"});
  m.Setzen(vorher, 1);
  const Tabelle alt = {1, 7};
  m.TabSetzen(kTabelle1, alt);
  const std::size_t objekte = kvi::CarriedCount();
  for (int mal = 0; mal < 2; ++mal) {
    kvi::Journal::Instance().Clear();
    EXPECT_NE(m.Aufteilen(0, 1), 0);
    ExpectSheet(vorher, m.Zeilen(), "refused");
    EXPECT_EQ(m.Markiert(), 1);
    EXPECT_EQ(m.Tab(kTabelle1), alt);
    EXPECT_EQ(m.Tab(kTabelle2), Tabelle());
    EXPECT_EQ(kvi::CarriedCount(), objekte);
    ASSERT_EQ(Boxen().size(), 1u);
    EXPECT_EQ(Boxen()[0].caption, "Fehler");
  }
}

// The cost-item list of sub-function 33: amount at 13-22, record counter at 100-109.
std::string Posten(const char* betrag, const char* zaehler) {
  return Zeile("").Rechts(13, 10, betrag).Rechts(100, 10, zaehler);
}

// Sub-function 33: blocks of the key and the participants' cents appended behind the old ones.
// 30,01 shared 1/2, 1/2 gives 1500 and 1500 cut, and the missing cent goes to the first; of three
// items only the third leaves a cent; a positive line adds no block; the single amount's key is
// its cents.
TEST(PostenAufteilen, BlocksOfTheSelectedItems) {
  struct Fall {
    const char* name;
    std::vector<std::string> anteile;
    Blatt posten;
    std::vector<int> markiert;
    std::string einzeln;  // item 6
    Tabelle alt;
    Tabelle erwartet;
    std::string arten;  // of the blocks afterwards
  };
  const Fall faelle[] = {
      {"one cost of 30,01",
       {"1/2", "1/2"},
       {Posten("-30,01", "2001")},
       {0},
       "0",
       {},
       {2001, 1501, 1500},
       "B"},
      {"three items, a cent only in the third",
       {"1/2", "1/2"},
       {Posten("-10,00", "1"), Posten("-20,00", "2"), Posten("-0,03", "3"), Posten("5,00", "4")},
       {0, 1, 2, 3},
       "0",
       {9, 1, 1},
       {9, 1, 1, 1, 500, 500, 2, 1000, 1000, 3, 2, 1},
       "EBBB"},
      {"a positive line only",
       {"1/2", "1/2"},
       {Posten("5,00", "4")},
       {0},
       "0",
       {9, 1, 1},
       {9, 1, 1},
       "E"},
      {"the single amount", {"1/3", "1/3"}, {}, {}, "1", {}, {1250, 417, 417}, "E"},
  };
  for (const Fall& f : faelle) {
    AnteilMasken m(f.anteile);
    m.ListeSetzen(m.E, 40, f.posten, -1, FieldKind::MultiList);
    m.Liste(m.E, 40).SetSelIndexes(f.markiert.data(), static_cast<int>(f.markiert.size()), true);
    WriteDouble(&m.E, 0, 41, 12.50);
    m.PostenSetzen(43, f.alt, 2, "E");
    WriteLong(&m.K, 0, 42, static_cast<int32_t>(f.alt.size() / 3));
    const std::string quelle = f.einzeln == "1" ? "41" : "40";
    ASSERT_EQ(Neu(m.E, "33,30," + quelle + ",33,42,43," + f.einzeln), 0) << f.name;
    EXPECT_EQ(m.PostenTab(43), f.erwartet) << f.name;
    EXPECT_EQ(m.PostenArten(43), f.arten) << f.name;
    EXPECT_EQ(ReadLong(&m.K, 0, 42), static_cast<int32_t>(f.erwartet.size() / 3)) << f.name;
  }
}

// A single amount of 12,50 has the key 1250, as the cost item with the record counter 1250 has:
// the cost item is shared all the same (a block of its own kind), and only a second take of the
// cost item is refused.
TEST(PostenAufteilen, ATypedAmountIsNoCostItem) {
  AnteilMasken m({"1/2", "1/2"});
  m.ListeSetzen(m.E, 40, {Posten("-30,00", "1250")}, -1, FieldKind::MultiList);
  const int erste = 0;
  m.Liste(m.E, 40).SetSelIndexes(&erste, 1, true);
  WriteDouble(&m.E, 0, 41, 12.50);
  // The typed amount declares itself an entry of the clerk's, the cost items a take.
  ASSERT_EQ(Neu(m.E, "33,30,41,33,42,43,1"), 0);
  ASSERT_NE(kvi::LetzterAufruf().erklaerung, nullptr);
  EXPECT_EQ(kvi::LetzterAufruf().erklaerung->nahme, kvi::Nahme::Eingabe);
  kvi::Journal::Instance().Clear();
  ASSERT_EQ(Neu(m.E, "33,30,40,33,42,43,0"), 0);
  EXPECT_EQ(kvi::LetzterAufruf().erklaerung->nahme, kvi::Nahme::Einmal);
  EXPECT_TRUE(Boxen().empty());
  const Tabelle beide = {1250, 625, 625, 1250, 1500, 1500};
  EXPECT_EQ(m.PostenTab(43), beide);
  EXPECT_EQ(m.PostenArten(43), "EB");
  EXPECT_EQ(ReadLong(&m.K, 0, 42), 2);
  ASSERT_EQ(Neu(m.E, "33,30,40,33,42,43,0"), 0);
  EXPECT_EQ(m.PostenTab(43), beide);
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0].text,
            "Die gewählten Kostenposten sind bereits aufgeteilt. Es wurde nichts geändert.");
}

// A cost item whose line lacks its record counter can not be taken once: it was shared again on
// every call. The call is refused with a box that names the item, and no block is added.
TEST(PostenAufteilen, ACostItemWithoutItsRecordCounterIsRefused) {
  for (const char* zaehler : {"", "0"}) {
    SCOPED_TRACE(std::string("counter \"") + zaehler + "\"");
    AnteilMasken m({"1/2", "1/2"});
    m.ListeSetzen(m.E, 40, {Posten("-30,00", zaehler)}, -1, FieldKind::MultiList);
    const int erste = 0;
    m.Liste(m.E, 40).SetSelIndexes(&erste, 1, true);
    m.PostenSetzen(43, {9, 1, 1}, 2, "E");
    WriteLong(&m.K, 0, 42, 1);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(Neu(m.E, "33,30,40,33,42,43,0"), -1000);
    EXPECT_EQ(m.PostenTab(43), (Tabelle{9, 1, 1}));
    EXPECT_EQ(ReadLong(&m.K, 0, 42), 1);
    ASSERT_EQ(Boxen().size(), 1u);
    EXPECT_NE(Boxen()[0].text.find("hat in der Liste keine Satznummer"), std::string::npos);
  }
}

// Without the participant list or the field of item 2 the call is refused naming the item; the
// count of blocks stays as it stood.
TEST(PostenAufteilen, AMissingListOrFieldIsRefused) {
  for (const char* args : {"33,99,40,33,42,43,0", "33,30,99,33,42,43,0"}) {
    SCOPED_TRACE(args);
    AnteilMasken m({"1/2", "1/2"});
    m.ListeSetzen(m.E, 40, {Posten("-30,00", "7")}, 0, FieldKind::MultiList);
    WriteLong(&m.K, 0, 42, 1);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(Neu(m.E, args), -1000);
    EXPECT_EQ(ReadLong(&m.K, 0, 42), 1);
    ASSERT_EQ(Boxen().size(), 1u);
    EXPECT_NE(Boxen()[0].text.find(args[3] == '9' ? "Posten 1" : "Posten 2"), std::string::npos);
  }
}

// Sub-function 34: the block of the key leaves; the only block leaves no table; a key that no
// block has, or a count beyond the table, changes nothing.
TEST(BlockEntfernen, OnlyMiddleAndAbsent) {
  struct Fall {
    const char* name;
    int32_t schluessel;
    int32_t anzahl;
    Tabelle alt;
    Tabelle erwartet;
    int32_t anzahlDanach;
    int ergebnis;
  };
  const Fall faelle[] = {
      {"the only block", 7, 1, {7, 1, 2}, {}, 0, 0},
      {"a middle block", 8, 3, {7, 1, 2, 8, 3, 4, 9, 5, 6}, {7, 1, 2, 9, 5, 6}, 2, 0},
      {"an absent key", 5, 3, {7, 1, 2, 8, 3, 4, 9, 5, 6}, {7, 1, 2, 8, 3, 4, 9, 5, 6}, 3, 0},
      {"a count beyond the table",
       7,
       4,
       {7, 1, 2, 8, 3, 4, 9, 5, 6},
       {7, 1, 2, 8, 3, 4, 9, 5, 6},
       4,
       1000},
  };
  for (const Fall& f : faelle) {
    AnteilMasken m({"1/2", "1/2"});
    for (int feld : {51, 52}) m.K.AddField(feld, FieldKind::Long);
    WriteLong(&m.K, 0, 51, f.schluessel);
    WriteLong(&m.K, 0, 52, f.anzahl);
    m.PostenSetzen(43, f.alt, 2);
    const std::size_t objekte = kvi::CarriedCount();
    EXPECT_EQ(Neu(m.K, "34,51,33,52,43"), f.ergebnis) << f.name;
    EXPECT_EQ(m.PostenTab(43), f.erwartet) << f.name;
    EXPECT_EQ(ReadLong(&m.K, 0, 52), f.anzahlDanach) << f.name;
    EXPECT_EQ(kvi::CarriedCount(), objekte - (f.erwartet.empty() ? 1 : 0)) << f.name;
  }
  AnteilMasken m;
  EXPECT_EQ(Neu(m.K, "35,51,33,52,43"), 0);
}

}  // namespace
