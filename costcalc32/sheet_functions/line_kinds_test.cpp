// KaViKosKostenBlattFunktion sub-functions 19 and 22: a new VAT rate and the removal of the
// lines of one kind in every instance, and shared court costs back to full amounts, each
// changed instance recalculated once (and no other). The sheets afterwards are compared byte for
// byte with hand-worked figures (table E of § 32 KostO; the VAT rate of the call).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_function_testing.h"

namespace {

using namespace kosto_test;
using kvi::WriteDouble;
using kvi::WriteText;

// Instance I: the fee 10/10 of table E on 30.000,00 EUR (96,00) and 4,00 disbursements, 100,00.
Blatt ArtenKauf(const char* satz, const char* mwst, const char* ende) {
  return Verbinden(Zeile("_INST0", "Kaufvertrag"), WertZeile("30.000,00"),
                   GebuehrZeile("Beurkundung § 36 II KostO", "10,00", "10", "96,00"),
                   BetragsZeile("aPOST0", "Auslagen", "4,00"),
                   Schluss("Kaufvertrag", "100,00", satz, mwst, ende));
}

// Instance II: 200,00 disbursements and 50,00 court costs, 250,00.
Blatt Grundschuld(const char* satz, const char* mwst, const char* ende) {
  return Verbinden(Zeile("_INST0", "Grundschuld"), BetragsZeile("aPOST0", "Auslagen", "200,00"),
                   BetragsZeile("aGERI0", "Grundbuchamt", "50,00"),
                   Schluss("Grundschuld", "250,00", satz, mwst, ende));
}

Blatt Gesamt(const char* betrag) {
  return {Zeile("GESAM0"), BetragsZeile("gESAM1", "Gesamtsumme", betrag), Strich("GESAM2", '=')};
}

int ArtAendern(FunktionsMasken& m, const std::string& code, double satz, int modus = 0) {
  WriteDouble(&m.K, 0, kMwst, satz);
  return Funktion(m.K, "19,10," + code + ",11,12,14,13,15," + std::to_string(modus));
}

// Sub-function 19 with "pMWST": every VAT line gets the new rate (its text, the currency, the
// code), each instance is recalculated and so is the grand total; rate 0 removes the VAT lines;
// the rate the lines already have changes nothing and recalculates nothing; an instance whose
// VAT line keeps its rate is not recalculated (its stale end sum shows it).
TEST(ArtInJederInstanz, NewVatRate) {
  struct Fall {
    const char* name;
    double satz;
    Blatt vorher;
    Blatt nachher;
  };
  const Blatt vorher = Verbinden(ArtenKauf("16,00", "16,00", "116,00"),
                                 Grundschuld("16,00", "40,00", "290,00"), Gesamt("406,00"));
  const Fall faelle[] = {
      // 100 x 19 % = 19,00; 200 x 19 % = 38,00 (the court costs bear no VAT); 119,00 + 288,00.
      {"19 %", 19, vorher,
       Verbinden(ArtenKauf("19,00", "19,00", "119,00"), Grundschuld("19,00", "38,00", "288,00"),
                 Gesamt("407,00"))},
      // 100 x 7 % = 7,00; 200 x 7 % = 14,00; 107,00 + 264,00.
      {"7 %", 7, vorher,
       Verbinden(ArtenKauf("7,00", "7,00", "107,00"), Grundschuld("7,00", "14,00", "264,00"),
                 Gesamt("371,00"))},
      {"0 %: the VAT lines leave", 0, vorher,
       Verbinden(ArtenKauf("", "", "100,00"), Grundschuld("", "", "250,00"), Gesamt("350,00"))},
      {"the same rate: the stale sums stay", 16,
       Verbinden(ArtenKauf("16,00", "1,00", "2,00"), Grundschuld("16,00", "3,00", "4,00"),
                 Gesamt("5,00")),
       Verbinden(ArtenKauf("16,00", "1,00", "2,00"), Grundschuld("16,00", "3,00", "4,00"),
                 Gesamt("5,00"))},
      // Instance I keeps its stale end sum of 1,00; the grand total adds 288,00.
      {"only the second instance changes", 19,
       Verbinden(ArtenKauf("19,00", "0,00", "1,00"), Grundschuld("16,00", "40,00", "290,00"),
                 Gesamt("291,00")),
       Verbinden(ArtenKauf("19,00", "0,00", "1,00"), Grundschuld("19,00", "38,00", "288,00"),
                 Gesamt("289,00"))},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    m.Setzen(f.vorher, 3);
    ASSERT_EQ(ArtAendern(m, "pMWST", f.satz), 0) << f.name;
    ExpectSheet(f.nachher, m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), static_cast<int>(f.nachher.size()) - 1) << f.name;
  }
}

// A VAT line at 7,5 % on a DM sheet: the rate in 4 characters, " DM" behind the amount.
TEST(ArtInJederInstanz, VatLineOfADmSheet) {
  FunktionsMasken m;
  m.Einstellen("DM", "NEU");
  const Blatt vorher = {
      Zeile("_INST0", "Vollmacht"), BetragsZeile("aPOST0", "Auslagen", "100,00", " DM"),
      BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", "16,00", " DM"),
      BetragsZeile("eNDSU1", "Endsumme Vollmacht", "116,00", " DM")};
  m.Setzen(vorher, 0);
  ASSERT_EQ(ArtAendern(m, "pMWST", 7.5), 0);
  ExpectSheet({vorher[0], vorher[1],
               BetragsZeile("pMWST0", "7,50 % Umsatzsteuer gem. § 151a KostO", "7,50", " DM"),
               BetragsZeile("eNDSU1", "Endsumme Vollmacht", "107,50", " DM")},
              m.Zeilen(), "DM sheet");
}

Zeile Geteilt(const char* code, const char* text, const char* betrag, const char* marke,
              const char* schluessel = "", const char* voll = "") {
  Zeile z = BetragsZeile(code, text, betrag);
  z.An(81, marke).Rechts(97, 10, schluessel).Rechts(107, 10, voll);
  return z;
}

// Sub-function 19 with the other codes: the lines of the kind leave with the rows that belong to
// them, the walk going on with the line that followed them (also a further line of the kind right
// behind); the instance is recalculated.
TEST(ArtInJederInstanz, LinesOfAKindLeave) {
  const Zeile kopf = Zeile("_INST0", "Grundschuld");
  const Zeile auslagen = BetragsZeile("aPOST0", "Auslagen", "100,00");
  const Zeile register_ = BetragsZeile("aGERI0", "Handelsregister", "30,00");
  const auto schluss = [](const char* zw, const char* mwst, const char* ende) {
    return Schluss("Grundschuld", zw, "16,00", mwst, ende);
  };
  // Court costs shared among the participants: from the account ("MAND3P", with its text row)
  // and by amount ("     P": row 0 alone, row 1 with its text row); others stay.
  const Blatt gerichtskosten =
      Verbinden(kopf, auslagen, Zeile("AGERI0", "Grundbuchamt Eintragung"),
                Geteilt("aGERI1", "(Anteil 1/2 von 80,00 EUR)", "40,00", "MAND3P", "4711", "80,00"),
                Geteilt("aGERI0", "Gerichtskosten (Anteil)", "12,50", "     P", "2500"),
                Zeile("AGERI0", "Grundbuchamt Löschung"),
                Geteilt("aGERI1", "(Anteil)", "5,00", "     P", "1000"), register_,
                schluss("187,50", "30,00", "217,50"));
  struct Fall {
    const char* name;
    const char* code;
    int modus;
    Blatt vorher;
    Blatt nachher;
  };
  const Fall faelle[] = {
      // 100 + 30 = 130,00; 16 % of the 100,00 that bear VAT (the register's court costs bear
      // none) = 16,00.
      {"shared court costs (mode 0)", "aGERI", 0, gerichtskosten,
       Verbinden(kopf, auslagen, register_, schluss("130,00", "16,00", "146,00"))},
      // 100 + 10 + 30 = 140,00 (its VAT stale); without the outside costs 130,00 and 16,00.
      {"shared outside costs", "aFREM", 0,
       Verbinden(kopf, auslagen, Geteilt("aFREM0", "Fremdgeld (Anteil)", "10,00", "     P", "2000"),
                 register_, schluss("140,00", "22,40", "162,40")),
       Verbinden(kopf, auslagen, register_, schluss("130,00", "16,00", "146,00"))},
      // Mode 1: every court-cost line with its rows, and the sub-total above them.
      {"court costs under a sub-total (mode 1)", "aGERI", 1,
       Verbinden(
           kopf, auslagen, Strich("ZWISU0", '-'), BetragsZeile("zWISU1", "Zwischensumme", "100,00"),
           Zeile("AGERI0", "Gerichtskosten"), BetragsZeile("aGERI1", "(Anteil)", "20,00"),
           register_, BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", "24,00"),
           Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Grundschuld", "174,00"),
           Strich("ENDSU2", '=')),
       Verbinden(kopf, auslagen,
                 BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", "16,00"),
                 Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Grundschuld", "116,00"),
                 Strich("ENDSU2", '='))},
      // The share line with its empty line and the sub-total above: VAT on 100,00 again.
      {"a share line of sub-function 8", "oQUOT", 0,
       Verbinden(kopf, auslagen, Strich("ZWISU0", '-'),
                 BetragsZeile("zWISU1", "Zwischensumme", "100,00"), Zeile("_TEXT0"),
                 BetragsZeile("oQUOT0", "Ihr Anteil (1/2) beträgt", "50,00"),
                 BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", "8,00"),
                 Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Grundschuld", "58,00"),
                 Strich("ENDSU2", '=')),
       Verbinden(kopf, auslagen,
                 BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", "16,00"),
                 Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Grundschuld", "116,00"),
                 Strich("ENDSU2", '='))},
      // A share put in under two fee lines, not under a sub-total: the share line and its empty
      // line leave, the fees stay (they went with it as "the two lines above"): 100 + 30 = 130,00,
      // 16 % of the 100,00 that bear VAT.
      {"a share line under fee lines", "oQUOT", 0,
       Verbinden(kopf, auslagen, register_, Zeile("_TEXT0"),
                 BetragsZeile("oQUOT0", "Ihr Anteil (1/2) beträgt", "50,00"),
                 BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", "8,00"),
                 Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Grundschuld", "58,00"),
                 Strich("ENDSU2", '=')),
       Verbinden(kopf, auslagen, register_,
                 BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", "16,00"),
                 Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Grundschuld", "146,00"),
                 Strich("ENDSU2", '='))},
      // Without the empty line the share line leaves alone and nothing is recalculated: the
      // stale end sum stays.
      {"a share line without its empty line", "oPROZ", 0,
       Verbinden(kopf, auslagen, BetragsZeile("oPROZ0", "Ihr Anteil (50 %) beträgt", "50,00"),
                 BetragsZeile("eNDSU1", "Endsumme Grundschuld", "1,00")),
       Verbinden(kopf, auslagen, BetragsZeile("eNDSU1", "Endsumme Grundschuld", "1,00"))},
      // Payments of one, two and three rows, one right behind the other: 100,00 remain.
      {"payments", "sZAHL", 0,
       Verbinden(kopf, auslagen, BetragsZeile("sZAHL0", "Vorschuss", "-20,00"),
                 Zeile("SZAHL0", "Zahlung"), BetragsZeile("sZAHL1", "vom 01.02.2003", "-10,00"),
                 Zeile("SZAHL0", "Zahlung"), Zeile("SZAHL1", "vom Konto"),
                 BetragsZeile("sZAHL2", "am 03.02.2003", "-5,00"),
                 schluss("65,00", "10,40", "75,40")),
       Verbinden(kopf, auslagen, schluss("100,00", "16,00", "116,00"))},
      {"a deducted invoice", "sRECH", 0,
       Verbinden(kopf, auslagen, Zeile("SRECH0", "Abzüglich"), Zeile("SRECH1", "Rechnung 12"),
                 BetragsZeile("sRECH2", "vom 01.02.2003", "-50,00"),
                 schluss("50,00", "8,00", "58,00")),
       Verbinden(kopf, auslagen, schluss("100,00", "16,00", "116,00"))},
      // The rows above a line never reach beyond line 0 or across an instance header.
      {"rows above at the top of the sheet",
       "sZAHL",
       0,
       {BetragsZeile("sZAHL2", "am 03.02.2003", "-5,00"), kopf,
        BetragsZeile("sZAHL2", "am 04.02.2003", "-5,00"), auslagen},
       {kopf, auslagen}},
      {"a code that is no kind", "aPOST", 0, gerichtskosten, gerichtskosten},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    m.Setzen(f.vorher, 0);
    ASSERT_EQ(ArtAendern(m, f.code, 16, f.modus), 0) << f.name;
    ExpectSheet(f.nachher, m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), static_cast<int>(f.nachher.size()) - 1) << f.name;
  }
}

// Sub-function 22: a court-cost item paid from the account and shared gives its full amount to
// its text row ('à' at 75, the marker blank) and leaves; one shared by amount gets the amount of
// its key in cents; any other is whole and keeps its amount (it used to get its blank key, 0,00,
// and one from the account the record number of its posting as cents). The instance is
// recalculated: the
// row marked 'à' says "converted" and stays a court cost in every total, out of the VAT base (it
// was left out of every sum); an instance without court costs is not recalculated.
TEST(GerichtskostenVoll, FullAmountsAgain) {
  const Blatt zweite =
      Verbinden(Zeile("_INST0", "Vollmacht"), BetragsZeile("aPOST0", "Auslagen", "10,00"),
                BetragsZeile("eNDSU1", "Endsumme Vollmacht", "1,00"));
  const Blatt vorher = Verbinden(
      Zeile("_INST0", "Grundschuld"), Zeile("AGERI0", "Grundbuchamt Eintragung"),
      Geteilt("aGERI1", "(Anteil 1/2 von 80,00 EUR)", "40,00", "MAND3P", "4711", "80,00"),
      Geteilt("aGERI0", "Gerichtskosten (Anteil)", "12,50", "     P", "2500"),
      BetragsZeile("aGERI0", "Handelsregister", "30,00"),
      BetragsZeile("aGERI0", "Grundbuchamt", "85,00").An(81, "MAND3").Rechts(97, 10, "2002"),
      BetragsZeile("aPOST0", "Auslagen", "100,00"),
      Schluss("Grundschuld", "267,50", "16,00", "29,20", "296,70"), zweite);
  Zeile voll = Zeile("AGERI0", "Grundbuchamt Eintragung").Betrag("80,00");
  voll.An(75, "\xE0");
  // 80,00 (converted) + 25,00 + 30,00 + 85,00 + 100,00 = 320,00 (not 240,00 without the
  // converted line); 16 % of the 100,00 that bear VAT (not the court costs) = 16,00; 336,00.
  const Blatt nachher = Verbinden(
      Zeile("_INST0", "Grundschuld"), voll,
      Geteilt("aGERI0", "Gerichtskosten (Anteil)", "25,00", "     P", "2500"),
      BetragsZeile("aGERI0", "Handelsregister", "30,00"),
      BetragsZeile("aGERI0", "Grundbuchamt", "85,00").An(81, "MAND3").Rechts(97, 10, "2002"),
      BetragsZeile("aPOST0", "Auslagen", "100,00"),
      Schluss("Grundschuld", "320,00", "16,00", "16,00", "336,00"), zweite);
  FunktionsMasken m;
  m.Setzen(vorher, 2);
  ASSERT_EQ(Funktion(m.K, "22,10,11,12,14,13,15"), 0);
  ExpectSheet(nachher, m.Zeilen(), "court costs");
  EXPECT_EQ(m.Markiert(), static_cast<int>(nachher.size()) - 1);

  // An item from the account at the top of the sheet, or right under a header, has no text row:
  // it stays as it is.
  const Blatt oben = {Geteilt("aGERI1", "(Anteil)", "40,00", "MAND3P", "4711", "80,00"),
                      Zeile("_INST0", "Kauf"),
                      Geteilt("aGERI1", "(Anteil)", "40,00", "MAND3P", "4712", "80,00")};
  m.Setzen(oben, 0);
  ASSERT_EQ(Funktion(m.K, "22,10,11,12,14,13,15"), 0);
  ExpectSheet(oben, m.Zeilen(), "no text row");
}

}  // namespace
