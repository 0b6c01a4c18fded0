// KaViKosKostenBlattFuellen sub-functions 15, 21 and 31: payments and payouts of the file
// account with the share of one participant, taxable disbursements, the record numbers that
// join the `SatzNrListe`, and the text of the payments received under the end sums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/record_numbers.h"
#include "costcalc32/testing/kosto_fill_testing.h"
#include "officecore3/carried.h"

namespace {

using namespace kosto_test;
using kvi::testing::Linie;

// Fields of the cost mask: the `SatzNrListe`, the share table's rows and handle and the
// participant's column; of the entry mask: the posting list, the changed flag, the share list.
constexpr int kZahlungsZeilen = 19;
constexpr int kVerteilung = 20;
constexpr int kZahlungsSpalte = 21;
constexpr int kBuchungen = 40;
constexpr int kAnteile = 41;

struct Konto : Masken {
  Konto() {
    for (int f : {kAnzahl, kNummern, kZahlungsZeilen, kVerteilung, kZahlungsSpalte})
      K.AddField(f, FieldKind::Long);
    E.AddField(kBuchungen, FieldKind::MultiList);
    E.AddField(kGeaendert, FieldKind::Long);
    E.AddField(kAnteile, FieldKind::List);
  }
  ~Konto() {
    kvi::ReleaseCarried(kvi::ReadLong(&K, 0, kNummern));
    kvi::ReleaseCarried(kvi::ReadLong(&K, 0, kVerteilung));
  }
  TListBox& Liste(CKVI_Window& maske, int feld) {
    return *static_cast<TListBox*>(maske.Field(feld)->control.get());
  }
  void BuchungenSetzen(const Blatt& zeilen) {
    for (const std::string& z : zeilen) Liste(E, kBuchungen).AddString(z.c_str());
    std::vector<int> alle(zeilen.size());
    for (std::size_t i = 0; i < alle.size(); ++i) alle[i] = static_cast<int>(i);
    Liste(E, kBuchungen).SetSelIndexes(alle.data(), static_cast<int>(alle.size()), true);
  }
  // The share table of the cost mask, `spalten` shares a row.
  void Verteilung(const std::vector<int32_t>& werte, int zeilen, int spalte) {
    kvi::WriteLong(&K, 0, kVerteilung, kvi::Carry(kvi::CarriedArray<int32_t>(werte)));
    kvi::WriteLong(&K, 0, kZahlungsZeilen, zeilen);
    kvi::WriteLong(&K, 0, kZahlungsSpalte, spalte);
  }
  std::vector<int32_t> SatzNummern() {
    return kvi::RecordNumbers(&K, 0, kAnzahl, kNummern).Entries();
  }
  int Buchungen(const std::string& anteile = "41") {
    return Fuellen(E, "15,10,40,11,12,14,13,15,24,17,18,19,20,21," + anteile);
  }
};

// A line of the file-account list: date at 1, amount at 13-22, second amount at 25-34, text at
// 42, record number at 100-109, VAT rate at 110-119.
std::string Buchung(const std::string& datum, const std::string& betrag, const std::string& text,
                    const std::string& nummer, const std::string& zweiter = "0,00",
                    const std::string& satz = "16,00") {
  auto rechts = [](int spalte, int breite, const std::string& t) {
    return std::pair<int, std::string>{spalte + breite - static_cast<int>(t.size()), t};
  };
  return Linie({{1, datum},
                rechts(13, 10, betrag),
                rechts(25, 10, zweiter),
                {42, text},
                rechts(100, 10, nummer),
                rechts(110, 10, satz)},
               120);
}

// A payout of the account at its full amount.
Zeile Auszahlung(const char* text, const char* betrag, const char* datum, const char* nummer) {
  return BetragsZeile("aGERI0", text, betrag).An(81, "MAND3").An(87, datum).Rechts(97, 10, nummer);
}

TEST(KontoBuchungen, PaymentsAndPayouts) {
  struct Fall {
    const char* name;
    std::string buchung;
    Blatt zeilen;
  };
  const Fall faelle[] = {
      {"a payment with its second amount",
       Buchung("01.03.2002", "100,00", "Zahlung Müller", "815", "16,00"),
       {BetragsZeile("sZAHL0", "Zahlung Müller vom 01.03.2002", "-116,00")
            .An(81, "MAND3")
            .An(87, "01.03.2002")
            .Rechts(97, 10, "815")
            .Rechts(107, 10, "16,00")
            .An(117, "01.03.2002")}},
      {"a payout without share table",
       Buchung("05.03.2002", "-50,00", "Gerichtskasse", "816"),
       {Auszahlung("Gerichtskasse vom 05.03.2002", "50,00", "05.03.2002", "816")}},
      {"the posting text without its trailing blanks",
       Buchung("05.03.2002", "-7,50", "Grundbuchamt        ", "817"),
       {Auszahlung("Grundbuchamt vom 05.03.2002", "7,50", "05.03.2002", "817")}},
  };
  for (const Fall& f : faelle) {
    Konto m;
    m.Setzen({kInst, kLeer}, 1);
    m.BuchungenSetzen({f.buchung});
    ASSERT_EQ(m.Buchungen(), 0) << f.name;
    ExpectSheet(Verbinden(kInst, f.zeilen, kLeer), m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), 2) << f.name;
  }
}

// A payout of a shared sheet: the text row with the full amount and the share row of the
// participant of column 1 (the second share) from the row of the posting's record number.
TEST(KontoBuchungen, PayoutSharedByTheShareTable) {
  const auto geteilt = [](const char* betrag) {
    return Blatt{Zeile("AGERI0", "Gerichtskasse vom 05.03.2002")
                     .An(81, "MAND3P")
                     .Rechts(97, 10, "816")
                     .Rechts(107, 10, "300,00"),
                 BetragsZeile("aGERI1", "(1/3 Anteil von 300,00 EUR)", betrag)
                     .An(81, "MAND3P")
                     .An(87, "05.03.2002")
                     .Rechts(97, 10, "816")
                     .Rechts(107, 10, "300,00")};
  };
  struct Fall {
    const char* name;
    std::vector<int32_t> tabelle;
    int zeilen;
    const char* anteile;  // item 14
    Blatt erwartet;
  };
  const Fall faelle[] = {
      {"the row of the posting",
       {815, 5000, 5000, 20000, 816, 10000, 10000, 10000},
       2,
       "41",
       geteilt("100,00")},
      {"no row of the posting: the full amount",
       {815, 5000, 5000, 20000},
       1,
       "41",
       geteilt("300,00")},
      // The table's rows are only read as far as they reach.
      {"fewer rows than the count", {815, 5000, 5000, 20000}, 5, "41", geteilt("300,00")},
      // Without share list the length of a row is unknown: the payout stays whole.
      {"no share list",
       {816, 10000, 10000, 10000},
       1,
       "99",
       {Auszahlung("Gerichtskasse vom 05.03.2002", "300,00", "05.03.2002", "816")}},
  };
  for (const Fall& f : faelle) {
    Konto m;
    m.Setzen({kInst, kLeer}, 1);
    for (const char* anteil : {"Müller                  1/3", "Schmidt                 1/3",
                               "Weber                   1/3"})
      m.Liste(m.E, kAnteile).AddString(anteil);
    m.Verteilung(f.tabelle, f.zeilen, 1);
    m.BuchungenSetzen({Buchung("05.03.2002", "-300,00", "Gerichtskasse", "816")});
    ASSERT_EQ(m.Buchungen(f.anteile), 0) << f.name;
    ExpectSheet(Verbinden(kInst, f.erwartet, kLeer), m.Zeilen(), f.name);
    EXPECT_EQ(m.SatzNummern(), std::vector<int32_t>{816}) << f.name;
  }
}

// Two postings taken where three numbers were taken before: the list holds five, the old one is
// released; lines follow, so the instance is recalculated and the changed flag set.
TEST(KontoBuchungen, RecordNumbersAndRecalculation) {
  Konto m;
  m.Setzen({kInst, kLeer, BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "0,00")}, 1);
  kvi::RecordNumbers(&m.K, 0, kAnzahl, kNummern).Replace({1, 2, 3});
  const int32_t alt = kvi::ReadLong(&m.K, 0, kNummern);
  m.BuchungenSetzen({Buchung("05.03.2002", "-50,00", "Gerichtskasse", "816"),
                     Buchung("06.03.2002", "20,00", "Zahlung", "817")});
  ASSERT_EQ(m.Buchungen(), 0);
  EXPECT_EQ(kvi::ReadLong(&m.K, 0, kAnzahl), 5);
  EXPECT_EQ(m.SatzNummern(), (std::vector<int32_t>{1, 2, 3, 816, 817}));
  EXPECT_EQ(kvi::CarriedObject(alt), nullptr);
  EXPECT_EQ(m.Zeilen().back(),
            std::string(BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "30,00")));
  EXPECT_EQ(m.Markiert(), 3);
  EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 1);
}

// A recalculation that refuses the sheet once the lines are in (an amount of the instance that
// is no number; an end sum that does not fit the amount columns) takes them back: the sheet, the
// selection, the changed flag and the `SatzNrListe` (its array not replaced) stay as they were,
// the refusal is the one box, and a second call is refused the same way.
TEST(KontoBuchungen, ARefusedRecalculationTakesTheLinesBack) {
  for (const char* betrag : {"abc", "9999990,00"}) {
    Konto m;
    const Blatt vorher = {kInst, BetragsZeile("aPOST0", "Auslagen", betrag), kLeer,
                          BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "0,00")};
    m.Setzen(vorher, 2);
    kvi::RecordNumbers(&m.K, 0, kAnzahl, kNummern).Replace({1, 2, 3});
    const int32_t alt = kvi::ReadLong(&m.K, 0, kNummern);
    m.BuchungenSetzen({Buchung("05.03.2002", "-50,00", "Gerichtskasse", "816")});
    for (int mal = 0; mal < 2; ++mal) {
      kvi::Journal::Instance().Clear();
      EXPECT_EQ(m.Buchungen(), -1000) << betrag;
      EXPECT_EQ(m.Zeilen(), vorher) << betrag;
      EXPECT_EQ(m.Markiert(), 2) << betrag;
      EXPECT_EQ(kvi::ReadLong(&m.K, 0, kNummern), alt) << betrag;
      EXPECT_EQ(m.SatzNummern(), (std::vector<int32_t>{1, 2, 3})) << betrag;
      EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 0) << betrag;
      ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u) << betrag;
      EXPECT_EQ(kvi::Journal::Instance().Entries()[0].caption, "Fehler") << betrag;
    }
  }
}

// A posting without its record number (blank or 0) can be neither taken once nor marked billed:
// refused with a box that names its day, nothing written, also on the second call (it was taken
// again on every call, the payment deducted once more each time).
TEST(KontoBuchungen, APostingWithoutItsNumberIsRefused) {
  for (const char* nummer : {"", "0"}) {
    Konto m;
    m.Setzen({kInst, kLeer}, 1);
    m.BuchungenSetzen({Buchung("05.03.2002", "-50,00", "Gerichtskasse", "816"),
                       Buchung("06.03.2002", "20,00", "Zahlung", nummer)});
    for (int mal = 0; mal < 2; ++mal) {
      kvi::Journal::Instance().Clear();
      m.Buchungen();
      EXPECT_EQ(m.Zeilen(), Blatt({kInst, kLeer})) << nummer;
      EXPECT_TRUE(m.SatzNummern().empty()) << nummer;
      EXPECT_EQ(kvi::Journal::Instance().Lines(),
                std::vector<std::string>{
                    "Box [Fehler] Die gewählte Zeile vom 06.03.2002 hat in der Liste keine "
                    "Satznummer: sie kann weder als abgerechnet gekennzeichnet noch nur einmal "
                    "übernommen werden. Es wurde nichts geändert. -> OK"})
          << nummer;
    }
  }
}

// No posting chosen: the call is refused and says so (it answered as done with nothing written).
TEST(KontoBuchungen, NothingSelectedNothingChanges) {
  Konto m;
  m.Setzen({kInst, kLeer}, 1);
  m.Liste(m.E, kBuchungen)
      .AddString(Buchung("05.03.2002", "-50,00", "Gerichtskasse", "816").c_str());
  kvi::Journal::Instance().Clear();
  ASSERT_EQ(m.Buchungen(), -1000);
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] In der Liste ist keine Zeile gewählt, die ins "
                                     "Kostenblatt kommt. Es wurde nichts geändert. -> OK"});
  EXPECT_EQ(m.Zeilen(), Blatt({kInst, kLeer}));
  EXPECT_EQ(kvi::ReadLong(&m.K, 0, kAnzahl), 0);
}

// A selected line without its record number (blank or 0) can be neither taken once nor marked
// billed: the call is refused with a box that names its day, and nothing changes, on the first
// call as on a repeat (it was taken again on every call: a payment deducted twice). Payments,
// payouts (sub-function 15) and taxable disbursements (21) alike.
TEST(KontoBuchungen, ALineWithoutItsRecordNumberIsRefused) {
  struct Fall {
    const char* name;
    std::string zeile;
    const char* args;
  };
  const Fall faelle[] = {
      {"payment, blank", Buchung("05.03.2002", "116,00", "Zahlung", ""),
       "15,10,40,11,12,14,13,15,24,17,18,19,20,21,41"},
      {"payout, 0", Buchung("05.03.2002", "-50,00", "Gerichtskasse", "0"),
       "15,10,40,11,12,14,13,15,24,17,18,19,20,21,41"},
      {"taxable disbursement, blank",
       Linie({{1, "05.03.2002"}, {21, "     10,00"}, {46, "Porto"}}, 110),
       "21,10,40,11,12,14,13,15,24,17,18"},
  };
  for (const Fall& f : faelle) {
    Konto m;
    m.Setzen({kInst, kLeer}, 1);
    m.BuchungenSetzen({Buchung("04.03.2002", "-20,00", "Grundbuchamt", "815"), f.zeile});
    for (int mal = 0; mal < 2; ++mal) {
      kvi::Journal::Instance().Clear();
      Fuellen(m.E, f.args);
      EXPECT_EQ(m.Zeilen(), Blatt({kInst, kLeer})) << f.name;
      EXPECT_EQ(kvi::ReadLong(&m.K, 0, kAnzahl), 0) << f.name;
      ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u) << f.name;
      EXPECT_EQ(kvi::Journal::Instance().Entries()[0].text,
                "Die gewählte Zeile vom 05.03.2002 hat in der Liste keine Satznummer: sie kann "
                "weder als abgerechnet gekennzeichnet noch nur einmal übernommen werden. Es "
                "wurde nichts geändert.")
          << f.name;
    }
  }
}

// Taxable disbursements: date at 1, amount at 21-30, text at 46, its VAT at 80-89, record number
// at 100-109.
TEST(SteuerpflichtigeAuslagen, WithTheirVATAndRecordNumbers) {
  Konto m;
  m.Setzen({kInst, Zeile("AGEBU0", "Beurkundung"),
            GebuehrZeile("§ 36", "10,00", "10", "0,00").An(80, "1"), kLeer},
           2);
  m.BuchungenSetzen(
      {Linie({{1, "05.03.2002"},
              {21, "    116,00"},
              {46, "Grundbuchauszug"},
              {80, "     16,00"},
              {100, "        77"}},
             110),
       Linie({{1, "06.03.2002"}, {21, "     10,00"}, {46, "Porto"}, {100, "78"}}, 102)});
  kvi::RecordNumbers(&m.K, 0, kAnzahl, kNummern).Replace({5});
  ASSERT_EQ(Fuellen(m.E, "21,10,40,11,12,14,13,15,24,17,18"), 0);
  // Before the fee position whose second row is selected; the fee behind is recalculated.
  const Blatt zeilen = m.Zeilen();
  ASSERT_EQ(zeilen.size(), 6u);
  EXPECT_EQ(zeilen[1],
            std::string(BetragsZeile("aSTPG0", "Grundbuchauszug vom 05.03.2002", "116,00")
                            .An(81, "STPFL")
                            .Rechts(87, 10, "16,00")
                            .Rechts(97, 10, "77")));
  EXPECT_EQ(
      zeilen[2],
      std::string(
          BetragsZeile("aSTPG0", "Porto vom 06.03.2002", "10,00").An(81, "STPFL").An(97, "78")));
  EXPECT_EQ(m.Markiert(), 4);
  EXPECT_EQ(m.SatzNummern(), (std::vector<int32_t>{5, 77, 78}));
  EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 1);
}

// The insertion point reads the row number of a value determination's row in its two columns:
// taxable disbursements selected on row 11 go before the heading, not into the block.
TEST(SteuerpflichtigeAuslagen, BeforeTheValueDeterminationOfTheSelection) {
  Konto m;
  Blatt blatt = {kInst, WertKopf(), WertKopfStrich()};
  for (int zeile = 2; zeile <= 11; ++zeile)
    blatt.push_back(WertPosten(zeile, std::to_string(zeile - 1) + ") Posten", "1.000,00"));
  m.Setzen(blatt, 12);
  m.BuchungenSetzen(
      {Linie({{1, "05.03.2002"}, {21, "     10,00"}, {46, "Porto"}, {100, "78"}}, 102)});
  ASSERT_EQ(Fuellen(m.E, "21,10,40,11,12,14,13,15,24,17,18"), 0);
  blatt.insert(
      blatt.begin() + 1,
      BetragsZeile("aSTPG0", "Porto vom 05.03.2002", "10,00").An(81, "STPFL").An(97, "78"));
  ExpectSheet(blatt, m.Zeilen(), "row 11");
  EXPECT_EQ(m.Markiert(), 13);
}

// The payment text: under each end sum (item 3 = 0) or grand total (above 0) the block of the
// payments whose gross amount is not negative.
TEST(ZahlungsText, UnderEachEndSumOrGrandTotal) {
  constexpr int kZahlungen = 50;
  constexpr int kArt = 51;
  constexpr int kWaehrungsText = 52;
  const auto instanz = [](const char* name, const char* summe) {
    return Blatt{Zeile("_INST0", name), Strich("ENDSU0", '-'),
                 BetragsZeile("eNDSU1", std::string("Endsumme ") + name, summe),
                 Strich("ENDSU2", '=')};
  };
  const Blatt gesamt = {Strich("GESAM0", '-'), BetragsZeile("gESAM1", "Gesamtsumme", "150,00"),
                        Strich("GESAM2", '=')};
  const Blatt block = {
      Zeile("_TEXT0"), Zeile("_TEXT0", "Auf die Rechnung wurden"),
      Zeile("_TEXT0", "gezahlt am 01.03.2002 (brutto)").An(52, "    116,00").An(63, "EUR"),
      Zeile("_TEXT1", "inklusive 16,00 % Umsatzsteuer gem. § 151a KostO")
          .An(52, "     16,00")
          .An(63, "EUR")};
  const Blatt zahlungen = {
      Linie({{0, "01.03.2002"}, {20, "    116,00"}, {35, "     16,00"}, {50, "     16,00"}}, 100),
      Linie({{0, "02.03.2002"}, {20, "    -10,00"}, {35, "     -1,38"}, {50, "     16,00"}}, 100)};
  struct Fall {
    const char* name;
    int art;
    Blatt zahlungen;
    Blatt erwartet;
  };
  const Fall faelle[] = {
      {"under each end sum", 0, zahlungen,
       Verbinden(instanz("I", "100,00"), block, instanz("II", "50,00"), block, gesamt)},
      {"under the grand total", 1, zahlungen,
       Verbinden(instanz("I", "100,00"), instanz("II", "50,00"), gesamt, block)},
      {"no payment", 0, {}, Verbinden(instanz("I", "100,00"), instanz("II", "50,00"), gesamt)},
  };
  for (const Fall& f : faelle) {
    Masken m;
    m.K.AddField(kZahlungen, FieldKind::List);
    m.K.AddField(kArt, FieldKind::Long);
    m.K.AddField(kWaehrungsText, FieldKind::Text, 3);
    m.Setzen(Verbinden(instanz("I", "100,00"), instanz("II", "50,00"), gesamt), -1);
    for (const std::string& z : f.zahlungen)
      static_cast<TListBox*>(m.K.Field(kZahlungen)->control.get())->AddString(z.c_str());
    kvi::WriteLong(&m.K, 0, kArt, f.art);
    kvi::WriteText(&m.K, 0, kWaehrungsText, "EUR");
    ASSERT_EQ(Fuellen(m.K, "31,10,50,51,52"), 0) << f.name;
    ExpectSheet(f.erwartet, m.Zeilen(), f.name);
  }
}

}  // namespace
