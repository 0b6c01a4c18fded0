// KaViKosKostenBlattFuellen sub-functions 2, 6 and 7 (item 4 = 0 and 1): the sub-total, the VAT
// line, the grand total and the end sum, all on the sheet of the calling mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/sheet/sheet_recalc.h"
#include "costcalc32/testing/kosto_fill_testing.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/guarded_call.h"

namespace {

using namespace kosto_test;

// Fields of the cost mask: the changed flag, the grand total, the count of end sums, the text
// behind "Endsumme ", the button disabled after the grand total.
constexpr int kGesamt = 25;
constexpr int kEndsummen = 26;
constexpr int kEndsummenText = 27;
constexpr int kKnopf = 28;

struct BlattSummen : Masken {
  BlattSummen() {
    K.AddField(kGeaendert, FieldKind::Long);
    K.AddField(kGesamt, FieldKind::Double);
    K.AddField(kEndsummen, FieldKind::Long);
    K.AddField(kEndsummenText, FieldKind::Text, 41);
    K.AddField(kKnopf, FieldKind::Button);
  }
  int Zwischensumme() { return Fuellen(K, "2,10,11,12,14,ZWISU,13,15,24"); }
  int Mwst() { return Fuellen(K, "6,10,11,12,14,pMWST0,13,15,24"); }
  int Gesamtsumme() { return Fuellen(K, "7,10,,15,0,25,28,24"); }
  int Endsumme() { return Fuellen(K, "7,10,ENDSU,15,1,25,26,27"); }
  bool KnopfAktiv() { return K.Field(kKnopf)->control->IsWindowEnabled(); }
};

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
    BlattSummen m;
    m.Einstellen(f.waehrung, "EUR");
    const Blatt vorher = Verbinden(f.oben, f.position);
    m.Setzen(vorher, static_cast<int>(vorher.size()) - 1);
    ASSERT_EQ(m.Zwischensumme(), 0) << f.name;
    ExpectSheet(Verbinden(f.oben, ZwischensummeZeilen(f.summe, f.waehrung), f.position), m.Zeilen(),
                f.name);
    EXPECT_EQ(m.Markiert(), static_cast<int>(vorher.size()) + 1) << f.name;
  }

  BlattSummen m;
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
    BlattSummen m;
    kvi::WriteDouble(&m.K, 0, kMwst, f.satz);
    m.Setzen({kInst, f.oben, kLeer}, 2);
    ASSERT_EQ(m.Mwst(), 0) << f.name;
    ExpectSheet({kInst, f.oben, BetragsZeile("pMWST0", f.text, f.mwst), kLeer}, m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), 3) << f.name;
  }
}

// The VAT line takes the base of the recalculation: court costs (converted ones too) and
// payments in the sub-total bear no VAT, and a taxable disbursement's stated VAT is carried by its
// gross amount. Sub-functions 2, 6 and 7 at the end of the sheet, where no recalculation follows.
TEST(Mwst, TheBaseOfTheRecalculation) {
  struct Fall {
    const char* name;
    Blatt posten;
    const char* zwischensumme;
    const char* mwst;
    const char* endsumme;
  };
  const Fall faelle[] = {
      // KostO, table E, 150.000 EUR: 20/10 of 282,00 = 564,00, 10/10 = 282,00, Schreibauslagen
      // 41,50: 887,50; court costs 100,00 (sub-function 1) above the sub-total: 987,50. VAT 19 %
      // of 887,50 = 168,625 -> 168,63 (not 187,63 of 987,50); end sum 1.156,13 (not 1.175,13).
      {"court costs",
       {BetragsZeile("aGEBU0", "Beurkundung", "564,00"),
        BetragsZeile("aGEBU0", "Vollzug", "282,00"),
        BetragsZeile("aPOST0", "Schreibauslagen", "41,50"),
        BetragsZeile("aGERI0", "Grundbuchamt", "100,00")},
       "987,50",
       "168,63",
       "1.156,13"},
      // Court costs turned to their full amount ("àGERI") stay court costs: 150,00 + 55,00 =
      // 205,00; VAT 19 % of 150,00 = 28,50; end sum 233,50.
      {"converted court costs",
       {BetragsZeile("aGEBU0", "Beurkundung", "150,00"),
        BetragsZeile("\xE0GERI0", "Grundbuchamt", "55,00")},
       "205,00",
       "28,50",
       "233,50"},
      // A payment of 50,00 in the sub-total: 100,00 - 50,00 = 50,00; VAT 19 % of 100,00 = 19,00.
      {"a payment",
       {BetragsZeile("aGEBU0", "Beurkundung", "100,00"),
        BetragsZeile("sZAHL0", "Zahlung", "-50,00")},
       "50,00",
       "19,00",
       "69,00"},
      // Grundbuchauszug 11,60 with 1,60 VAT in it (16 %): its net 10,00 is taxed, its VAT counted
      // once. Fees 48,00: 59,60; VAT 19 % of 58,00 = 11,02 less the 1,60 in the gross = 9,42 (not
      // 19 % of 59,60 = 11,32); end sum 69,02 = 58,00 + 11,02.
      {"a taxable disbursement",
       {BetragsZeile("aGEBU0", "Vollzug", "48,00"),
        BetragsZeile("aSTPG0", "Grundbuchauszug", "11,60").An(81, "STPFL").Rechts(87, 10, "1,60")},
       "59,60",
       "9,42",
       "69,02"},
  };
  for (const Fall& f : faelle) {
    BlattSummen m;
    kvi::WriteDouble(&m.K, 0, kMwst, 19);
    const Blatt blatt = Verbinden(kInst, f.posten, kLeer);
    m.Setzen(blatt, static_cast<int>(blatt.size()) - 1);
    ASSERT_EQ(m.Zwischensumme(), 0) << f.name;
    ASSERT_EQ(m.Mwst(), 0) << f.name;
    ASSERT_EQ(m.Endsumme(), 0) << f.name;
    const Blatt z = m.Zeilen();
    const std::size_t n = f.posten.size() + 1;
    ASSERT_EQ(z.size(), n + 7) << f.name;
    EXPECT_EQ(z[n + 1], std::string(BetragsZeile("zWISU1", "Zwischensumme", f.zwischensumme)))
        << f.name;
    EXPECT_EQ(z[n + 2],
              std::string(BetragsZeile("pMWST0", "19,00 % Umsatzsteuer gem. § 151a KostO", f.mwst)))
        << f.name;
    EXPECT_EQ(z[n + 4].substr(52, 10).find(f.endsumme) != std::string::npos, true)
        << f.name << ": " << z[n + 4];
  }
}

// VAT is never taxed again: a further VAT line of an instance takes the VAT of the whole net
// amount above it less the VAT lines above (what came since the first, VAT and all lines
// together the VAT of the whole net once), as sub-function 6 puts it in and as the next
// recalculation keeps it. Porto 100,00, sub-total, VAT 19 % (19,00), again: 19,00 (not 41,61 of
// 219,00, nor 45,22 after the recalculation), end sum 238,00 (not 260,61 / 264,22).
TEST(Mwst, NeverOnVat) {
  struct Fall {
    const char* name;
    std::vector<Blatt> runden;      // the lines above each sub-total with its VAT line
    std::vector<const char*> mwst;  // the amount of each VAT line
    const char* endsumme;           // after the recalculation
  };
  const auto porto = [](const char* betrag) { return BetragsZeile("aPOST0", "Porto", betrag); };
  const Fall faelle[] = {
      {"one VAT line", {{porto("100,00")}}, {"19,00"}, "119,00"},
      {"two VAT lines", {{porto("100,00")}, {porto("100,00")}}, {"19,00", "19,00"}, "238,00"},
      // 19 % of 33,33 = 6,33; of 66,66 = 12,67, less 6,33 = 6,34; of 99,99 = 19,00, less
      // 12,67 = 6,33: together the 19,00 of the whole 99,99; end sum 118,99.
      {"three VAT lines",
       {{porto("33,33")}, {porto("33,33")}, {porto("33,33")}},
       {"6,33", "6,34", "6,33"},
       "118,99"},
      // A payment of 50,00 and court costs of 30,00 between: neither bears VAT, so the second
      // line is 19 % of 200,00 = 38,00 less 19,00; end sum 100 + 19 - 50 + 30 + 100 + 19 = 218,00.
      {"a payment and court costs between",
       {{porto("100,00")},
        {BetragsZeile("sZAHL0", "Zahlung", "-50,00"),
         BetragsZeile("aGERI0", "Grundbuchamt", "30,00"), porto("100,00")}},
       {"19,00", "19,00"},
       "218,00"},
  };
  for (const Fall& f : faelle) {
    BlattSummen m;
    kvi::WriteDouble(&m.K, 0, kMwst, 19);
    m.Setzen({kInst, kLeer}, 1);
    std::vector<int> mwstZeilen;
    for (const Blatt& runde : f.runden) {
      for (const std::string& z : runde) {
        m.Liste().InsertString(z.c_str(), m.Markiert());
        m.Liste().SetSelIndex(m.Markiert() + 1);
      }
      ASSERT_EQ(m.Zwischensumme(), 0) << f.name;
      ASSERT_EQ(m.Mwst(), 0) << f.name;
      mwstZeilen.push_back(m.Markiert() - 1);
    }
    ASSERT_EQ(m.Endsumme(), 0) << f.name;
    const auto betraege = [&](const char* wann) {
      const Blatt z = m.Zeilen();
      for (std::size_t k = 0; k < mwstZeilen.size(); ++k)
        EXPECT_EQ(z[mwstZeilen[k]],
                  std::string(
                      BetragsZeile("pMWST0", "19,00 % Umsatzsteuer gem. § 151a KostO", f.mwst[k])))
            << f.name << ", " << wann << ", VAT line " << k + 1;
    };
    betraege("as put in");
    // The next recalculation of the instance keeps them.
    kvi::testing::ListenFeld feld(m.Zeilen());
    CKVI_Window maske(nullptr, nullptr, "Kostenblatt");
    ASSERT_EQ(kvi::KostenBlattRechnen(&maske, &feld.feld, 19, 1, 1.0, "EUR", "EUR"), 0) << f.name;
    m.Setzen(feld.Zeilen(), 1);
    betraege("recalculated");
    const Blatt z = m.Zeilen();
    EXPECT_NE(z[z.size() - 3].find(f.endsumme), std::string::npos)
        << f.name << ": " << z[z.size() - 3];
  }
}

// A VAT line at another rate than the one above took the lines above it: the new one taxes only
// what came below it. Porto 100,00, VAT 19 % 19,00, then at 16 % with Porto 100,00 below: 16,00
// (not 13,00, 16 % of 200,00 less 19,00); at 100 % with nothing below: 0,00 (not 81,00).
TEST(Mwst, AtAnotherRateOnlyBelowTheVatLineAbove) {
  const struct {
    const char* name;
    double satz;
    bool porto;  // a second postage line below the first VAT line
    const char* mwst;
    const char* text;
  } faelle[] = {
      {"16 % after 19 %", 16, true, "16,00", "16,00 % Umsatzsteuer gem. § 151a KostO"},
      {"100 % with nothing below", 100, false, "0,00", "100,00 % Umsatzsteuer gem. § 151a KostO"},
  };
  for (const auto& f : faelle) {
    BlattSummen m;
    kvi::WriteDouble(&m.K, 0, kMwst, 19);
    m.Setzen({kInst, BetragsZeile("aPOST0", "Porto", "100,00"), kLeer}, 2);
    ASSERT_EQ(m.Zwischensumme(), 0) << f.name;
    ASSERT_EQ(m.Mwst(), 0) << f.name;
    if (f.porto) {
      m.Liste().InsertString(std::string(BetragsZeile("aPOST0", "Porto", "100,00")).c_str(),
                             m.Markiert());
      m.Liste().SetSelIndex(m.Markiert() + 1);
    }
    ASSERT_EQ(m.Zwischensumme(), 0) << f.name;
    kvi::WriteDouble(&m.K, 0, kMwst, f.satz);
    ASSERT_EQ(m.Mwst(), 0) << f.name;
    EXPECT_EQ(m.Zeilen()[m.Markiert() - 1], std::string(BetragsZeile("pMWST0", f.text, f.mwst)))
        << f.name;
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
  BlattSummen m;
  m.Setzen(blatt("0,00"), 3);
  ASSERT_EQ(m.Mwst(), 0);
  ExpectSheet(blatt("96,00"), m.Zeilen(), "under a fee");
  EXPECT_EQ(m.Markiert(), 3);
  EXPECT_EQ(kvi::ReadLong(&m.K, 0, kGeaendert), 1);

  BlattSummen null;
  kvi::WriteDouble(&null.K, 0, kMwst, 0);
  const Blatt ohne = {kInst, BetragsZeile("zWISU1", "Zwischensumme", "110,00"), kLeer};
  null.Setzen(ohne, 2);
  ASSERT_EQ(null.Mwst(), 0);
  EXPECT_EQ(null.Zeilen(), ohne);
}

// The grand total goes before the last line, which must be the selected one: the end sums of the
// instances above it. The running total of the mask's field (1.234,50, say after an end sum
// removed and set again) is not what the sheet shows: the grand total stood at it.
TEST(Gesamtsumme, OnlyOnTheLastLine) {
  for (const char* waehrung : {"EUR", "DM"}) {
    BlattSummen m;
    m.Einstellen(waehrung, "EUR");
    const std::string w = std::string(" ") + waehrung;
    const Blatt vorher = {kInst, BetragsZeile("eNDSU1", "Endsumme", "177,60", w), kInst,
                          BetragsZeile("eNDSU1", "Endsumme", "22,40", w), kLeer};
    m.Setzen(vorher, 4);
    kvi::WriteDouble(&m.K, 0, kGesamt, 1234.5);
    ASSERT_EQ(m.Gesamtsumme(), 0);
    ExpectSheet({kInst, BetragsZeile("eNDSU1", "Endsumme", "177,60", w), kInst,
                 BetragsZeile("eNDSU1", "Endsumme", "22,40", w), Zeile("GESAM0"),
                 BetragsZeile("gESAM1", "Gesamtsumme", "200,00", w),
                 Strich("GESAM2", '=', waehrung), kLeer},
                m.Zeilen(), waehrung);
    EXPECT_EQ(m.Markiert(), 7);
    // The field takes the grand total the sheet shows (it kept 1.234,50).
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.K, 0, kGesamt), 200);
    EXPECT_FALSE(m.KnopfAktiv());
    EXPECT_EQ(kvi::ReadLong(&m.K, 0, kGeaendert), 1);
  }

  // An instance not closed yet counts with its running total: its sub-total and what follows.
  {
    BlattSummen m;
    const Blatt vorher = {kInst,
                          BetragsZeile("eNDSU1", "Endsumme", "177,60"),
                          kInst,
                          BetragsZeile("aGEBU0", "Beurkundung", "10,00"),
                          BetragsZeile("zWISU1", "Zwischensumme", "20,00"),
                          BetragsZeile("pMWST0", "19,00 % Umsatzsteuer", "3,80"),
                          kLeer};
    m.Setzen(vorher, 6);
    ASSERT_EQ(m.Gesamtsumme(), 0);
    EXPECT_EQ(std::string(m.Zeilen()[7]).substr(50, 12), "      201,40");
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.K, 0, kGesamt), 201.40);
  }
  // Under a share line with court costs above it, with what its end sum would show:
  // 177,60 + 50,00 + 9,50 + 40,00.
  {
    BlattSummen m;
    const Blatt vorher = {kInst,
                          BetragsZeile("eNDSU1", "Endsumme", "177,60"),
                          kInst,
                          BetragsZeile("aGEBU0", "Beurkundung", "100,00"),
                          BetragsZeile("aGERI0", "Grundbuchamt", "40,00"),
                          BetragsZeile("oQUOT0", "Anteil", "50,00"),
                          BetragsZeile("pMWST0", "19,00 % Umsatzsteuer", "9,50"),
                          kLeer};
    m.Setzen(vorher, 7);
    ASSERT_EQ(m.Gesamtsumme(), 0);
    EXPECT_EQ(std::string(m.Zeilen()[8]).substr(50, 12), "      277,10");
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.K, 0, kGesamt), 277.10);
  }

  BlattSummen m;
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
      // The share leaves the court costs and the payment above it out; the end sum takes them
      // whole: 50,00 + 8,00 + 40,00 - 20,00 (it showed 58,00).
      {"court costs and a payment above a share line",
       {kInst, BetragsZeile("aPOST0", "Auslagen", "100,00"),
        BetragsZeile("aGERI0", "Grundbuchamt", "40,00"),
        BetragsZeile("sZAHL0", "Vorschuss", "-20,00"), BetragsZeile("oQUOT0", "Anteil", "50,00"),
        BetragsZeile("pMWST0", "16,00 % Umsatzsteuer", "8,00")},
       "",
       "78,00",
       3,
       1078},
      // The same behind a sub-total that starts from the share: 55,00 + 8,80 + 30,00.
      {"court costs above a share line and its sub-total",
       {kInst, BetragsZeile("aGERI0", "Grundbuchamt", "30,00"),
        BetragsZeile("oQUOT0", "Anteil", "55,00"), BetragsZeile("zWISU1", "Zwischensumme", "55,00"),
        BetragsZeile("pMWST0", "16,00 % Umsatzsteuer", "8,80")},
       "",
       "93,80",
       3,
       1093.80},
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
    BlattSummen m;
    m.Setzen(Verbinden(f.oben, kLeer), static_cast<int>(f.oben.size()));
    kvi::WriteDouble(&m.K, 0, kGesamt, 1000);
    kvi::WriteLong(&m.K, 0, kEndsummen, 2);
    kvi::WriteText(&m.K, 0, kEndsummenText, f.text);
    ASSERT_EQ(m.Endsumme(), 0) << f.name;
    ExpectSheet(Verbinden(f.oben, Strich("ENDSU0", '-'),
                          BetragsZeile("eNDSU1", std::string("Endsumme ") + f.text, f.summe),
                          Strich("ENDSU2", '='), kLeer),
                m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), static_cast<int>(f.oben.size()) + 3) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.K, 0, kEndsummen), f.anzahl) << f.name;
    EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.K, 0, kGesamt), f.gesamt) << f.name;
  }

  // No kind, or one that names no sum: refused, nothing changes (without a kind the call was
  // taken for the grand total; another kind answered done and left the running grand total and
  // the count of end sums of the call before standing).
  for (const char* art : {"", "3", "10", "-1"}) {
    BlattSummen m;
    const Blatt vorher = {kInst, BetragsZeile("aGEBU0", "Beurkundung", "40,00"), kLeer};
    m.Setzen(vorher, 1);
    ASSERT_EQ(Fuellen(m.K, std::string("7,10,ENDSU,15,") + art + ",25,26,27"), -1000) << art;
    EXPECT_EQ(m.Zeilen(), vorher) << art;
    EXPECT_EQ(m.Markiert(), 1) << art;
    EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << art;
  }
  kvi::Journal::Instance().Clear();
}

// The end sum goes behind every amount of its instance: a fee, its VAT or a sub-total of the
// instance at the chosen place or below it refuses the call (the end sum went in above them and
// left them out), and nothing changes; chosen on the next instance's header it counts them all.
TEST(Endsumme, GoesBehindTheAmountsOfItsInstance) {
  const Blatt kauf = {kInst,
                      Zeile("AGEBU0", "Beurkundung"),
                      BetragsZeile("aGEBU1", "§ 36 II KostO", "100,00"),
                      Strich("ZWISU0", '-'),
                      BetragsZeile("zWISU1", "Zwischensumme", "100,00"),
                      BetragsZeile("pMWST0", "16,00 % Umsatzsteuer", "16,00")};
  const Blatt vorher = Verbinden(kauf, kInst, BetragsZeile("aGEBU0", "Vollmacht", "20,00"));
  struct Fall {
    const char* name;
    int auswahl;
    const char* zeile;  // the amount line named in the refusal; none: the end sum goes in
  };
  const Fall faelle[] = {
      {"the amount row of a fee", 2, "3"},        {"the text row above it", 1, "3"},
      {"the sub-total's underline", 3, "5"},      {"the VAT line", 5, "6"},
      {"the next instance's header", 6, nullptr},
  };
  for (const Fall& f : faelle) {
    BlattSummen m;
    m.Setzen(vorher, f.auswahl);
    kvi::WriteDouble(&m.K, 0, kGesamt, 1000);
    kvi::WriteLong(&m.K, 0, kEndsummen, 2);
    ASSERT_EQ(m.Endsumme(), 0) << f.name;
    if (f.zeile) {
      EXPECT_EQ(m.Zeilen(), vorher) << f.name;
      EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << f.name;
      const std::string text = std::string(
                                   "Unter der gewählten Zeile stehen noch Beträge der Instanz "
                                   "(Zeile ") +
                               f.zeile + "); die Endsumme gehört hinter den letzten.";
      bool gemeldet = false;
      for (const std::string& zeile : kvi::Journal::Instance().Lines())
        gemeldet = gemeldet || zeile.find(text) != std::string::npos;
      EXPECT_TRUE(gemeldet) << f.name;
      EXPECT_EQ(kvi::ReadLong(&m.K, 0, kEndsummen), 2) << f.name;
      EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.K, 0, kGesamt), 1000) << f.name;
    } else {
      ExpectSheet(
          Verbinden(kauf, Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme ", "116,00"),
                    Strich("ENDSU2", '='), kInst, BetragsZeile("aGEBU0", "Vollmacht", "20,00")),
          m.Zeilen(), f.name);
      EXPECT_EQ(kvi::ReadLong(&m.K, 0, kEndsummen), 3) << f.name;
      EXPECT_DOUBLE_EQ(kvi::ReadDouble(&m.K, 0, kGesamt), 1116) << f.name;
    }
  }
}

}  // namespace
