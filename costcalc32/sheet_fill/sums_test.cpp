// KaViKosKostenBlattFuellen sub-functions 2, 6 and 7 (item 4 = 0 and 1): the sub-total, the VAT
// line, the grand total and the end sum, all on the sheet of the calling mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_fill_testing.h"

namespace {

using namespace kosto_test;

// Fields of the cost mask: the changed flag, the grand total, the count of end sums, the text
// behind "Endsumme ", the button disabled after the grand total.
constexpr int kGeaendert = 24;
constexpr int kGesamt = 25;
constexpr int kAnzahl = 26;
constexpr int kText = 27;
constexpr int kKnopf = 28;

struct Summen : Masken {
  Summen() {
    K.AddField(kGeaendert, FieldKind::Long);
    K.AddField(kGesamt, FieldKind::Double);
    K.AddField(kAnzahl, FieldKind::Long);
    K.AddField(kText, FieldKind::Text, 41);
    K.AddField(kKnopf, FieldKind::Button);
  }
  int Zwischensumme() { return Fuellen(K, "2,10,11,12,14,ZWISU,13,15,24"); }
  int Mwst() { return Fuellen(K, "6,10,11,12,14,pMWST0,13,15,24"); }
  int Gesamtsumme() { return Fuellen(K, "7,10,,15,0,25,28,24"); }
  int Endsumme() { return Fuellen(K, "7,10,ENDSU,15,1,25,26,27"); }
  bool KnopfAktiv() { return K.Field(kKnopf)->control->IsWindowEnabled(); }
};

const Zeile kInst = Zeile("_INST0", "Kaufvertrag");
const Zeile kLeer = Zeile("_LEER0");

Blatt ZwischensummeZeilen(const std::string& summe, const std::string& waehrung = "EUR") {
  return {Strich("ZWISU0", '-', waehrung),
          BetragsZeile("zWISU1", "Zwischensumme", summe, waehrung == "DM" ? " DM" : " EUR")};
}

// The amounts since the instance header, restarted at a share line, go before the position of
// the selected line; a credit inserts nothing.
TEST(Zwischensumme, SumsSinceTheHeaderOrAShare) {
  struct Fall {
    const char* name;
    Blatt oben;
    Blatt position;  // the rows of the selected position, the selection on the last
    const char* summe;
    const char* waehrung;
  };
  const Fall faelle[] = {
      {"fees, a flat rate and a deduction",
       {kInst, BetragsZeile("aGEBU0", "Beurkundung", "100,00"),
        BetragsZeile("aPAUS0", "Pauschale", "15,00"), BetragsZeile("sHEBE0", "Abzug", "-5,00")},
       {kLeer},
       "110,00",
       "EUR"},
      {"a share line restarts the sum",
       {kInst, BetragsZeile("aGEBU0", "Beurkundung", "110,00"),
        BetragsZeile("oQUOT0", "Ihr Anteil", "55,00"), BetragsZeile("aPAUS0", "Porto", "2,00")},
       {kLeer},
       "57,00",
       "EUR"},
      {"the instance before does not count",
       {Zeile("_INST0", "I"), BetragsZeile("aGEBU0", "Beurkundung", "50,00"),
        BetragsZeile("eNDSU1", "Endsumme", "50,00"), Zeile("_INST0", "II"),
        BetragsZeile("aGEBU0", "Beglaubigung", "20,00", " DM")},
       {kLeer},
       "20,00",
       "DM"},
      {"selection on row 1 of a position: before its row 0",
       {kInst, BetragsZeile("aGEBU0", "Beurkundung", "96,00")},
       {Zeile("_TXT10", "Hinweis"), Zeile("_TXT11", "zweite Zeile")},
       "96,00",
       "EUR"},
  };
  for (const Fall& f : faelle) {
    Summen m;
    m.Einstellen(f.waehrung, "EUR");
    const Blatt vorher = Verbinden(f.oben, f.position);
    m.Setzen(vorher, static_cast<int>(vorher.size()) - 1);
    ASSERT_EQ(m.Zwischensumme(), 0) << f.name;
    ExpectSheet(Verbinden(f.oben, ZwischensummeZeilen(f.summe, f.waehrung), f.position), m.Zeilen(),
                f.name);
    EXPECT_EQ(m.Markiert(), static_cast<int>(vorher.size()) + 1) << f.name;
  }

  Summen m;
  const Blatt guthaben = {kInst, BetragsZeile("sZAHL0", "Vorschuss", "-3,00"), kLeer};
  m.Setzen(guthaben, 2);
  ASSERT_EQ(m.Zwischensumme(), 0);
  EXPECT_EQ(m.Zeilen(), guthaben);
  EXPECT_EQ(m.Markiert(), 2);
}

// The VAT of the sub-total or flat rate directly above the selection, in cents half away from
// zero, with the rate in 4 (below 10) or 5 characters.
TEST(Mwst, UnderTheSubTotal) {
  struct Fall {
    const char* name;
    Zeile oben;
    double satz;
    const char* text;
    const char* mwst;
  };
  const Fall faelle[] = {
      {"16 %", BetragsZeile("zWISU1", "Zwischensumme", "110,00"), 16,
       "16,00 % Umsatzsteuer gem. § 151a KostO", "17,60"},
      {"7 %", BetragsZeile("zWISU1", "Zwischensumme", "110,00"), 7,
       "7,00 % Umsatzsteuer gem. § 151a KostO", "7,70"},
      {"7,5 %", BetragsZeile("zWISU1", "Zwischensumme", "100,00"), 7.5,
       "7,50 % Umsatzsteuer gem. § 151a KostO", "7,50"},
      {"a credit", BetragsZeile("zWISU1", "Zwischensumme", "-110,00"), 16,
       "16,00 % Umsatzsteuer gem. § 151a KostO", "-17,60"},
      {"a credit, half a cent", BetragsZeile("zWISU1", "Zwischensumme", "-100,05"), 16,
       "16,00 % Umsatzsteuer gem. § 151a KostO", "-16,01"},
      {"a flat rate", BetragsZeile("aPAUS0", "Pauschale", "15,00"), 16,
       "16,00 % Umsatzsteuer gem. § 151a KostO", "2,40"},
  };
  for (const Fall& f : faelle) {
    Summen m;
    kvi::WriteDouble(&m.K, 0, kMwst, f.satz);
    m.Setzen({kInst, f.oben, kLeer}, 2);
    ASSERT_EQ(m.Mwst(), 0) << f.name;
    ExpectSheet({kInst, f.oben, BetragsZeile("pMWST0", f.text, f.mwst), kLeer}, m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), 3) << f.name;
  }
}

// Under any other line, or at a rate of 0, no VAT line; the instance is recalculated all the same
// when lines follow.
TEST(Mwst, OtherwiseOnlyTheRecalculation) {
  const auto blatt = [](const char* gebuehr) {
    return Blatt{kInst,
                 WertZeile("30.000,00"),
                 GebuehrZeile("Beurkundung", "10,00", "10", gebuehr),
                 Strich("ENDSU0", '-'),
                 BetragsZeile("eNDSU1", "Endsumme ", gebuehr).An(9, "Kaufvertrag"),
                 Strich("ENDSU2", '=')};
  };
  Summen m;
  m.Setzen(blatt("0,00"), 3);
  ASSERT_EQ(m.Mwst(), 0);
  ExpectSheet(blatt("96,00"), m.Zeilen(), "under a fee");
  EXPECT_EQ(m.Markiert(), 3);
  EXPECT_EQ(kvi::ReadLong(&m.K, 0, kGeaendert), 1);

  Summen null;
  kvi::WriteDouble(&null.K, 0, kMwst, 0);
  const Blatt ohne = {kInst, BetragsZeile("zWISU1", "Zwischensumme", "110,00"), kLeer};
  null.Setzen(ohne, 2);
  ASSERT_EQ(null.Mwst(), 0);
  EXPECT_EQ(null.Zeilen(), ohne);
}

// The grand total goes before the last line, which must be the selected one.
TEST(Gesamtsumme, OnlyOnTheLastLine) {
  for (const char* waehrung : {"EUR", "DM"}) {
    Summen m;
    m.Einstellen(waehrung, "EUR");
    const std::string w = std::string(" ") + waehrung;
    const Blatt vorher = {kInst, BetragsZeile("eNDSU1", "Endsumme", "177,60", w), kLeer};
    m.Setzen(vorher, 2);
    kvi::WriteDouble(&m.K, 0, kGesamt, 1234.5);
    ASSERT_EQ(m.Gesamtsumme(), 0);
    ExpectSheet({kInst, BetragsZeile("eNDSU1", "Endsumme", "177,60", w), Zeile("GESAM0"),
                 BetragsZeile("gESAM1", "Gesamtsumme", "1.234,50", w),
                 Strich("GESAM2", '=', waehrung), kLeer},
                m.Zeilen(), waehrung);
    EXPECT_EQ(m.Markiert(), 5);
    EXPECT_FALSE(m.KnopfAktiv());
    EXPECT_EQ(kvi::ReadLong(&m.K, 0, kGeaendert), 1);
  }

  Summen m;
  const Blatt vorher = {kInst, BetragsZeile("eNDSU1", "Endsumme", "177,60"), kLeer};
  m.Setzen(vorher, 1);
  ASSERT_EQ(m.Gesamtsumme(), 0);
  EXPECT_EQ(m.Zeilen(), vorher);
  EXPECT_EQ(m.Meldungen(), std::vector<int>{21007});
  EXPECT_EQ(m.Markiert(), 2);
  EXPECT_TRUE(m.KnopfAktiv());
  EXPECT_EQ(kvi::ReadLong(&m.K, 0, kGeaendert), 0);
}

// The end sum: the amounts since the last sub-total or share line and that line itself (or line
// 0); the count of end sums and the running grand total take it on. At the instance header no
// sum is formed: the fields stay and the end sum shows the amounts walked.
TEST(Endsumme, SinceTheSubTotal) {
  struct Fall {
    const char* name;
    Blatt oben;
    const char* text;
    const char* summe;
    int anzahl;
    double gesamt;
  };
  const Fall faelle[] = {
      {"sub-total, VAT and a fee behind it",
       {kInst, BetragsZeile("aGEBU0", "Beurkundung", "100,00"),
        BetragsZeile("aPAUS0", "Pauschale", "10,00"), Strich("ZWISU0", '-'),
        BetragsZeile("zWISU1", "Zwischensumme", "110,00"),
        BetragsZeile("pMWST0", "16,00 % Umsatzsteuer", "17,60"),
        BetragsZeile("aGEBU0", "Nachtrag", "50,00")},
       "Kaufvertrag",
       "177,60",
       3,
       1177.60},
      {"a share line",
       {kInst, BetragsZeile("oQUOT0", "Anteil", "55,00"), BetragsZeile("aPOST0", "Porto", "2,00")},
       "",
       "57,00",
       3,
       1057},
      {"line 0 without header",
       {BetragsZeile("aGEBU0", "Beurkundung", "40,00"), BetragsZeile("aPOST0", "Porto", "5,00")},
       "",
       "45,00",
       3,
       1045},
      {"up to the header: no sum formed",
       {kInst, BetragsZeile("aGEBU0", "Beurkundung", "40,00"),
        BetragsZeile("aPOST0", "Porto", "5,00")},
       "",
       "45,00",
       2,
       1000},
  };
  for (const Fall& f : faelle) {
    Summen m;
    m.Setzen(Verbinden(f.oben, kLeer), static_cast<int>(f.oben.size()));
    kvi::WriteDouble(&m.K, 0, kGesamt, 1000);
    kvi::WriteLong(&m.K, 0, kAnzahl, 2);
    kvi::WriteText(&m.K, 0, kText, f.text);
    ASSERT_EQ(m.Endsumme(), 0) << f.name;
    ExpectSheet(Verbinden(f.oben, Strich("ENDSU0", '-'),
                          BetragsZeile("eNDSU1", std::string("Endsumme ") + f.text, f.summe),
                          Strich("ENDSU2", '='), kLeer),
                m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), static_cast<int>(f.oben.size()) + 3) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.K, 0, kAnzahl), f.anzahl) << f.name;
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.K, 0, kGesamt), f.gesamt) << f.name;
  }

  // Another kind of sum: nothing goes in, the last line is selected.
  Summen m;
  const Blatt vorher = {kInst, BetragsZeile("aGEBU0", "Beurkundung", "40,00"), kLeer};
  m.Setzen(vorher, 1);
  ASSERT_EQ(Fuellen(m.K, "7,10,ENDSU,15,3,25,26,27"), 0);
  EXPECT_EQ(m.Zeilen(), vorher);
  EXPECT_EQ(m.Markiert(), 2);
}

}  // namespace
