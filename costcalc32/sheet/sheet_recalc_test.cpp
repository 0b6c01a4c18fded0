// Golden KostO sheets: whole sheets as a fill leaves them (the computed amounts still 0,00), the
// recalculation run from a changed line, and every line compared byte for byte with the
// expected sheet. The figures beside each case are worked out by hand from § 32 KostO (tables
// A, N, E), §§ 144, 144a, 149 KostO and the rounding rules, not taken from the code.
#include "costcalc32/sheet/sheet_recalc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "costcalc32/testing/kosto_sheet_testing.h"
#include "sheetcore/line_testing.h"

namespace {

using namespace kosto_test;

struct Lauf {
  const char* waehrung = "EUR";
  const char* tabelle = "EUR";
  double mwst = 16;
  double faktor = 1.0;
};

// Runs the recalculation from line `zeile` over `blatt` and returns the sheet afterwards.
Blatt Rechnen(const Blatt& blatt, int zeile, const Lauf& lauf = {}, int* ergebnis = nullptr) {
  CKVI_Window maske(nullptr, nullptr, "Kostenblatt");
  kvi::testing::ListenFeld feld(blatt);
  const int e = kvi::KostenBlattRechnen(&maske, &feld.feld, lauf.mwst, zeile, lauf.faktor,
                                        lauf.tabelle, lauf.waehrung);
  if (ergebnis) *ergebnis = e;
  return feld.Zeilen();
}

// The instance header and the end-sum block: "Endsumme " gets the instance's title (its first
// 15 characters) once the sheet is recalculated.
Blatt Endsumme(std::string_view betrag, std::string_view titel, std::string_view w = "EUR") {
  const std::string waehrung = w == "DM" ? " DM" : " EUR";
  return {Strich("ENDSU0", '-', w),
          BetragsZeile("eNDSU1", "Endsumme ", betrag, waehrung).An(9, titel),
          Strich("ENDSU2", '=', w)};
}

Blatt Zwischensumme(std::string_view summe, std::string_view mwst, std::string_view w = "EUR") {
  const std::string waehrung = w == "DM" ? " DM" : " EUR";
  return {Strich("ZWISU0", '-', w), BetragsZeile("zWISU1", "Zwischensumme", summe, waehrung),
          BetragsZeile("pMWST0", "16,00 % Umsatzsteuer gem. § 151a KostO", mwst, waehrung)};
}

struct Golden {
  const char* name;
  Lauf lauf;
  int zeile;                                 // the changed line the run starts from
  std::function<Blatt(bool nachher)> blatt;  // before the run, or as the run must leave it
};

// A DM sheet under table N (KostO until 12/2001).
Blatt TabelleN(bool n) {
  auto a = [n](const char* nachher) { return n ? nachher : "0,00"; };
  const char* dm = " DM";
  return Verbinden(
      Zeile("_INST0", "Kaufvertrag"), WertZeile("10.000,00", dm),
      // Table N of 10000 DM: 20 + 4 x 15 = 80; 20/10 = 160,00, 5/10 = 40,00.
      GebuehrZeile("Beurkundung § 36 II KostO", "20,00", "10", a("160,00"), dm),
      GebuehrZeile("Vollzug § 146 KostO", "5,00", "10", a("40,00"), dm), WertZeile("1.000,00", dm),
      // 2,5/10 of 20 = 5,00, raised to the lowest fee of table N, 20 DM.
      GebuehrZeile("Unterschriftsbeglaubigung § 45 KostO", "2,50", "10", a("20,00"), dm),
      BetragsZeile("aPOST0", "Post und Telekommunikation", "12,50", dm),
      BetragsZeile("aGERI0", "Gerichtskosten Grundbuchamt", "55,00", dm),
      // 160 + 40 + 20 + 12,50 + 55 = 287,50; 16 % = 46,00.
      Zwischensumme(a("287,50"), a("46,00"), "DM"),
      BetragsZeile("sZAHL0", "Vorschuss", "-100,00", dm),
      // 287,50 + 46,00 - 100,00
      Endsumme(a("233,50"), n ? "Kaufvertrag    " : "", "DM"), Zeile("GESAM0"),
      BetragsZeile("gESAM1", "Gesamtsumme", a("233,50"), dm), Strich("GESAM2", '=', "DM"));
}

// A DM sheet under table A (KostO until 06/1994): rounding up to tenths, the fee for several
// items, the smallest earlier fee and the lowest fee of table A.
Blatt TabelleA(bool n) {
  auto a = [n](const char* nachher) { return n ? nachher : "0,00"; };
  const char* dm = " DM";
  auto mehrfach = [&](const char* anzahl, const char* betrag) {
    return GebuehrZeile("Nebengeschäft", "10,00", "10", a(betrag), dm).Marke(71).An(72, anzahl);
  };
  return Verbinden(Zeile("_INST0", "Beglaubigungen"), WertZeile("5.000,00", dm),
                   // Table A of 5000 DM: 24 + 2 x 14 = 52.
                   GebuehrZeile("Beurkundung", "10,00", "10", a("52,00"), dm),
                   // 1/3 of 52 = 17,333 -> 17,40
                   GebuehrZeile("Vertragsangebot", "1,00", "3", a("17,40"), dm),
                   // (n - 2) x 15 DM: 52 - 15, 52, 52 + 15
                   mehrfach(" 1", "37,00"), mehrfach(" 2", "52,00"), mehrfach(" 3", "67,00"),
                   // 5/10 = 26,00, not above the smallest fee before it, 17,40
                   GebuehrZeile("Zusatzgebühr", "5,00", "10", a("17,40"), dm).Marke(99),
                   WertZeile("500,00", dm),
                   // 5/10 of 15 = 7,50, raised to 15 DM
                   GebuehrZeile("Beglaubigung", "5,00", "10", a("15,00"), dm),
                   // 52 + 17,40 + 37 + 52 + 67 + 17,40 + 15
                   Endsumme(a("257,80"), n ? "Beglaubigungen " : "", "DM"));
}

// An EUR sheet under table E: § 144 and § 144a without a maximum fee, the lowest fee, an
// individual fee and two collection blocks under § 149 KostO, the second with a line reduced
// under § 144a.
Blatt TabelleE(bool n) {
  auto a = [n](const char* nachher) { return n ? nachher : "0,00"; };
  auto hebe = [&](const char* auszahlung, const char* gebuehr) {
    return Blatt{
        Zeile("AHEBE0", "§ 149 KostO (Hebegebühr)"),
        BetragsZeile("aHEBE1", std::string("(Auszahlung ") + auszahlung + " EUR)", a(gebuehr))};
  };
  auto summen = [&](const char* gesamt, const char* gebuehr, const char* korrektur) {
    return Blatt{
        Zeile("SHEBE0", std::string("Auszahlungen gesamt ") + (n ? gesamt : "0,00") + " EUR")
            .Marke(81, 'M'),
        Zeile("SHEBE1", std::string("Hebegebühr § 149 KostO ") + (n ? gebuehr : "0,00") + " EUR")
            .Marke(81, 'M'),
        BetragsZeile("sHEBE2", "abzüglich Einzelhebegebühren", a(korrektur)).Marke(81, 'M')};
  };
  return Verbinden(
      Zeile("_INST0", "Grundschuldbestellung"), WertZeile("30.000,00"),
      // Table E of 30000: 42 + 9 x 6 = 96.
      GebuehrZeile("Beurkundung § 36 I KostO", "10,00", "10", a("96,00")),
      // § 144 on the fee: 96 lies in the row 84 to 120, which gives 84.
      GebuehrZeile("Beurkundung § 144 KostO", "10,00", "10", a("84,00")).Marke(103),
      // § 144a on the fee: 96 lies in the row 84 to 147, which gives 67,20; 5/10 = 33,60.
      GebuehrZeile("Vollzug § 144a KostO", "5,00", "10", a("33,60")).Marke(101),
      WertZeile("1.000,00"),
      // 1/4 of 10 = 2,50, raised to 10 EUR.
      GebuehrZeile("Beglaubigung § 45 KostO", "1,00", "4", a("10,00")),
      // 3/10 of 10 = 3,00, no lowest fee.
      BetragsZeile("aINDI0", "Entwurf § 145 KostO", a("3,00")).Satz("3,00", "10"),
      Zeile("_HEBE0", "Abrechnung Masse-Nr. 1"),
      // 1 % of 1000 each; on the total 2000 1 % = 20,00, so no correction.
      hebe("1.000,00", "10,00"), hebe("1.000,00", "10,00"), summen("2.000,00", "20,00", "0,00"),
      Zeile("_HEBE0", "Abrechnung Masse-Nr. 2"),
      // 25 + 0,5 % of 500 = 27,50
      hebe("3.000,00", "27,50"),
      // 1 % of 500 = 5,00; § 144a: 80 % = 4,00
      Zeile("AHEBE0", "§ 149 KostO (Hebegebühr)"), Zeile("AHEBE1", "(Auszahlung 500,00 EUR)"),
      BetragsZeile("aHEBE2", "ermässigt nach §144a", a("4,00")).Marke(110),
      // The block starts anew: 3500 collected, 25 + 0,5 % of 1000 = 30,00; 30 - 31,50.
      summen("3.500,00", "30,00", "-1,50"),
      BetragsZeile("aPOST0", "Post und Telekommunikation", "20,00"),
      // 226,60 fees + 50,00 collection fees + 20,00; 16 % = 47,456
      Zwischensumme(a("296,60"), a("47,46")), Endsumme(a("344,06"), n ? "Grundschuldbest" : ""));
}

// An EUR sheet under the DM table N: values without a DM copy take the DM step value of the
// table, fees are computed and rounded in DM and converted once; collection fees of a DM table
// in two blocks, the DM sums starting anew with the second.
Blatt DMTabelleAufEuro(bool n) {
  auto a = [n](const char* nachher) { return n ? nachher : "0,00"; };
  auto block = [&](const char* masse, const char* auszahlung, const char* dm, const char* gebuehr) {
    return Blatt{
        Zeile("_HEBE0", std::string("Abrechnung Masse-Nr. ") + masse),
        Zeile("AHEBE0", "§ 149 KostO (Hebegebühr)"),
        BetragsZeile("aHEBE1", std::string("(Auszahlung ") + auszahlung + " EUR)", a(gebuehr))
            .Rechts(130, 16, dm),
        Zeile("SHEBE0", std::string("Auszahlungen gesamt ") + (n ? auszahlung : "0,00") + " EUR")
            .Marke(81, 'M'),
        Zeile("SHEBE1", std::string("Hebegebühr § 149 KostO ") + (n ? gebuehr : "0,00") + " EUR")
            .Marke(81, 'M'),
        BetragsZeile("sHEBE2", "abzüglich Einzelhebegebühren", a("0,00")).Marke(81, 'M')};
  };
  return Verbinden(
      Zeile("_INST0", "Erbvertrag"),
      // No DM copy: 5112,92 EUR is the step limit 10000 DM of table N; its fee 80 DM, 40,90 EUR.
      WertZeile("5.112,92"), GebuehrZeile("Beurkundung § 46 KostO", "10,00", "10", a("40,90")),
      // DM copy 19558,30: 80 + 2 x 10 = 100 DM; 5/10 = 50 DM = 25,56 EUR.
      WertZeile("10.000,00", " EUR", "19.558,30"),
      GebuehrZeile("Vollzug § 146 KostO", "5,00", "10", a("25,56")),
      // A value determination whose sum has no DM copy: 3000 EUR is no step limit, so
      // 5867,49 DM: 20 + 2 x 15 = 50 DM = 25,56 EUR.
      Zeile("QWERT0 ", "Wertermittlung"), Zeile("QWERT1 ", "---------------"),
      Zeile("QWERT 2", "1) Hausgrundstück").Rechts(32, 15, "3.000,00").An(47, " EUR"),
      Zeile("QWERT 3").An(30, std::string(21, '-')),
      Zeile("qWERT 4").Rechts(30, 17, "3.000,00").An(47, " EUR"),
      GebuehrZeile("Beurkundung Nachtrag", "10,00", "10", a("25,56")),
      // 50 DM = 25,56 EUR; 3/10 = 7,668 -> 7,67
      BetragsZeile("aINDI0", "Entwurf § 145 KostO", a("7,67")).Satz("3,00", "10"),
      // 1 % of 1955,83 DM = 19,558 -> 19,60 DM = 10,02 EUR; the total the same, no correction.
      block("1", "1.000,00", "1.955,83", "10,02"),
      // 1 % of 977,92 DM = 9,779 -> 9,80 DM = 5,01 EUR (of 2933,75 DM it would be 15,03).
      block("2", "500,00", "977,92", "5,01"),
      // 40,90 + 25,56 + 25,56 + 7,67 + 10,02 + 5,01 = 114,72; 16 % = 18,355
      Zwischensumme(a("114,72"), a("18,36")), Endsumme(a("133,08"), n ? "Erbvertrag     " : ""));
}

TEST(KostenBlattRechnen, GoldenSheets) {
  const Golden cases[] = {
      {"DM sheet, table N", {"DM", "NEU"}, 1, TabelleN},
      {"DM sheet, table A", {"DM", "ALT"}, 1, TabelleA},
      {"EUR sheet, table E", {"EUR", "EUR"}, 1, TabelleE},
      {"EUR sheet, DM table N", {"EUR", "NEU"}, 1, DMTabelleAufEuro},
  };
  for (const Golden& c : cases) {
    int ergebnis = -1;
    const Blatt nachher = Rechnen(c.blatt(false), c.zeile, c.lauf, &ergebnis);
    EXPECT_EQ(ergebnis, 0) << c.name;
    BlattVergleichen(c.blatt(true), nachher, c.name);
  }
}

}  // namespace
