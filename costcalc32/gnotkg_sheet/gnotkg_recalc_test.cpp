// Golden GNotKG sheets: whole sheets as a builder leaves them (the computed amounts still 0,00),
// the recalculation run from a changed line, and the sheet compared byte for byte with its file
// in golden/. The figures beside each line are worked out by hand from table B of the GNotKG
// (§ 34: 1000 -> 19, 2000 -> 27, 5000 -> 45, 10000 -> 75, 12000 -> 83, 15000 -> 91,
// 30000 -> 125, 50000 -> 165, 100000 -> 273, 150000 -> 354), § 91 GNotKG (a table fee of 273
// becomes 191,10), the escrow fee (Nr. 25300 KV: table B of the payout, at least 1,00) and the
// rounding to the cent with halves away from zero; never from the code's output.
// KVI_GOLDEN_UPDATE=1 rewrites the files; review their diff.
#include "costcalc32/gnotkg_sheet/gnotkg_recalc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "costcalc32/pricing/fee_record.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/golden_sheet.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace {

using namespace kosto_test;

// The base groups the percentage fees of the sheets name: 21100 belongs to PROZ1, 22110 to PROZ2.
const char* const kBasisGruppen = R"(table BGNOTKG
D_BGKUERZ_NOT=21100 D_BGCODE1_NOT=PROZ1
D_BGKUERZ_NOT=22110 D_BGCODE1_NOT=PROZ2
table GNOTKG
D_KUERZ_NOT=21100 D_QUOTE_NOT=2
)";

struct Einstellung {
  double mwst = 19;
  double prozent = 20;  // of the flat rate
  double hoechst = 20;  // of the flat rate
};

// A GNotKG line of a code with its fee code at 81, the rate at 91-97 and the table letter 'G'.
Zeile NachrechnenGebuehr(std::string_view kennung, std::string_view text, std::string_view code,
                         std::string_view satz, std::string_view betrag = "0,00") {
  return Zeile(kennung, text).An(81, code).Rechts(91, 7, satz).An(104, "G").Betrag(betrag);
}
// Its minimum and maximum fee (105, 115) and value (125, 137).
Zeile& MinGebuehr(Zeile& z, std::string_view betrag) {
  return z.Rechts(105, 10, betrag);
}
Zeile& MaxGebuehr(Zeile& z, std::string_view betrag) {
  return z.Rechts(115, 10, betrag);
}
Zeile& MinWert(Zeile& z, std::string_view wert) {
  return z.Rechts(125, 12, wert);
}
Zeile& MaxWert(Zeile& z, std::string_view wert) {
  return z.Rechts(137, 13, wert);
}

Blatt Ende(std::string_view titel = "") {
  return {Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme ", "0,00").An(9, titel),
          Strich("ENDSU2", '=')};
}
Zeile Mwst(const char* satz) {
  return BetragsZeile("pMWST0", std::string(satz) + " % Umsatzsteuer gem. Nr. 32014 KV", "0,00");
}
Blatt Zwischensumme() {
  return {Strich("ZWISU0", '-'), BetragsZeile("zWISU1", "Zwischensumme", "0,00")};
}
Zeile Hebe(std::string_view auszahlung, std::string_view datum) {
  return BetragsZeile("aHEBE1",
                      std::string("(Auszahlung ") + std::string(auszahlung) + " EUR vom " +
                          std::string(datum) + ")",
                      "0,00")
      .Rechts(81, 15, auszahlung)
      .Marke(96, 'M');
}
Zeile HebeText() {
  return Zeile("AHEBE0", "Verwahrgebühr gem. Nr. 25300 / 25301 KV");
}

// Fees under table B, value 100000 (273): minimum and maximum value, fee bounds, § 91 with the
// minimum of the fee after its rate, a flat fee, an individual fee, percentage fees over their base
// groups, the flat rate at its maximum, VAT at 19 % below a court cost that stays out of its base,
// a payment.
Blatt Gebuehren() {
  Zeile vollzug =
      NachrechnenGebuehr("aGEBU0", "Vollzug Nr. 22110 KV", "22110", "0,50").Marke(101).Marke(102);
  MinWert(vollzug, "150.000,00");
  MaxWert(vollzug, "50.000,00");
  Zeile betreuung =
      NachrechnenGebuehr("aGEBU0", "Betreuung Nr. 22200 KV", "22200", "0,30").Marke(101);
  MinWert(betreuung, "150.000,00");
  MinGebuehr(betreuung, "120,00");
  Zeile treuhand =
      NachrechnenGebuehr("aGEBU0", "Treuhand Nr. 25100 KV", "25100", "1,00").Marke(101);
  MaxGebuehr(treuhand, "200,00");
  Zeile ermaessigt =
      NachrechnenGebuehr("aGEBU0", "Beurkundung § 91 GNotKG", "21200", "2,00").Marke(101);
  MinGebuehr(ermaessigt.Marke(103), "200,00");
  Zeile ermaessigt2 =
      NachrechnenGebuehr("aGEBU0", "Vollzug § 91 GNotKG", "21201", "0,50").Marke(103);
  MinGebuehr(ermaessigt2, "120,00");
  Zeile prozent2 = NachrechnenGebuehr("aPROZ0", "Zusatzgebühr", "PROZ2", "0,10");
  MinGebuehr(prozent2, "70,00");
  return Verbinden(
      Zeile("_INST0", "Grundstückskauf"), WertZeile("100.000,00"),
      Zeile("AGEBU0", "Beurkundungsverfahren"),
      // 2,00 x 273 = 546,00
      NachrechnenGebuehr("aGEBU1", "Nr. 21100 KV", "21100", "2,00").Marke(101).Marke(102),
      // The maximum value 50000 holds, the minimum value counts for nothing: 0,5 x 165 = 82,50.
      vollzug,
      // The minimum value 150000: 0,3 x 354 = 106,20, raised to the minimum fee 120,00.
      betreuung,
      // 273, held to the maximum fee 200,00.
      treuhand,
      // § 91: 273 becomes 191,10; 2 x 191,10 = 382,20 lies above the minimum fee 200 (the minimum
      // is that of the fee after its rate, not of the reduced table fee: not 2 x 200 = 400,00).
      ermaessigt,
      // § 91: 191,10 x 0,5 = 95,55, raised to the minimum fee 120,00.
      ermaessigt2, BetragsZeile("aPAUS0", "Dokumentenpauschale", "12,34").Marke(103),
      // 0,30 x 273 = 81,90
      BetragsZeile("aINDI0", "Entwurf", "0,00").Rechts(91, 7, "0,30").Marke(101),
      // PROZ1 over 546,00 (its base group) + 382,20 + 120,00 + 12,34 (marked 103, no group)
      // = 1060,54; 0,33 x 1060,54 = 349,9782 -> 349,98
      NachrechnenGebuehr("aPROZ0", "Zusatzgebühr", "PROZ1", "0,33").Marke(101),
      // PROZ2 over 82,50 + 382,20 + 120,00 + 12,34 = 597,04; 0,10 x = 59,704, raised to 70,00
      prozent2,
      // 20 % of 546 + 82,50 + 120 + 200 + 382,20 + 81,90 + 349,98 = 1762,58: 352,52, held to 20,00
      BetragsZeile("aAUSL0", "Post und Telekommunikation Nr. 32005 KV", "0,00"),
      BetragsZeile("aTELE0", "Telefon", "8,40"), BetragsZeile("aGERI0", "Grundbuchamt", "55,00"),
      // 546 + 82,50 + 120 + 200 + 382,20 + 120 + 12,34 + 81,90 + 349,98 + 70 + 20 + 8,40 + 55
      // = 2048,32
      Zwischensumme(),
      // 19 % of 2048,32 - 55,00 = 1993,32: 378,7308 -> 378,73
      Mwst("19,00"), BetragsZeile("sZAHL0", "Vorschuss", "-500,00"),
      // 2048,32 + 378,73 - 500,00 = 1927,05
      Ende());
}

// Four escrow blocks: single fees per payout, the summary rows of the first with the fee on the
// payouts together, a payout of 0 and a line without a payout of its own (no fee: nothing was
// paid out; they stood at the minimum 1,00), a reduced row reading its payout from the row above,
// the 'G' correction; a block whose correction 'M' stands without the row that shows the fee on
// its payouts (the fee on them was taken as 0 and the single fees away whole: -38,00), and a
// block without payouts whose summary charges nothing (it charged 1,00); two flat rates below
// their maximum, the second not on the first; VAT at 7 %.
Blatt Verwahrung() {
  return Verbinden(Zeile("_INST0", "Verwahrung"), Zeile("_HEBE0", "Abrechnung Masse-Nr. 1"),
                   HebeText(),
                   // 75,00
                   Hebe("10.000,00", "01.02.2024").Marke(101), HebeText(),
                   // 45,00
                   Hebe("5.000,00", "02.02.2024").Marke(101),
                   // 15.000,00 together
                   Zeile("SHEBE0", "Auszahlungen gesamt 0,00 EUR").Marke(81, 'M'),
                   // table B of 15000: 91,00; the 35 behind the '§' stays
                   Zeile("SHEBE1", "Gebühr auf die Summe (§ 35 GNotKG) 0,00 EUR").Marke(81, 'M'),
                   // 91 - (75 + 45) = -29,00
                   BetragsZeile("sHEBE2", "abzüglich Einzelgebühren", "0,00").Marke(81, 'M'),
                   Zeile("_HEBE0", "Abrechnung Masse-Nr. 2"), HebeText(),
                   // a payout of 0: no fee
                   Hebe("0,00", "03.02.2024").Marke(101),
                   // '1' at 110 in row 1: no payout of its own, no fee
                   Hebe("2.000,00", "03.02.2024").Marke(110),
                   Zeile("AHEBE1", "(Auszahlung 2.000,00 EUR vom 04.02.2024)"),
                   // row 2 reads the row above: 27,00
                   BetragsZeile("aHEBE2", "(Teilbetrag)", "0,00").Marke(110).Marke(101),
                   // the payouts 0 + 2000: table B 27, taken back: -27,00
                   BetragsZeile("sHEBE0", "(Auszahlung 0,00 EUR)", "0,00").Marke(81, 'G'),
                   Zeile("_HEBE0", "Abrechnung Masse-Nr. 3"), HebeText(),
                   // 19,00 and 19,00
                   Hebe("1.000,00", "05.02.2024"), HebeText(), Hebe("1.000,00", "06.02.2024"),
                   // the correction alone: table B of 2000 = 27, 27 - (19 + 19) = -11,00
                   BetragsZeile("sHEBE0", "abzüglich Einzelgebühren", "0,00").Marke(81, 'M'),
                   Zeile("_HEBE0", "Abrechnung Masse-Nr. 4"),
                   // nothing paid out: 0,00, no fee on it, no correction
                   Zeile("SHEBE0", "Auszahlungen gesamt 1,00 EUR").Marke(81, 'M'),
                   Zeile("SHEBE1", "Gebühr auf die Summe 1,00 EUR").Marke(81, 'M'),
                   BetragsZeile("sHEBE2", "abzüglich Einzelgebühren", "0,00").Marke(81, 'M'),
                   // base 75 + 45 - 29 + 0 + 27 - 27 - 11 + 0 = 80: 20 % = 16,00
                   BetragsZeile("aAUSL0", "Post und Telekommunikation Nr. 32005 KV", "0,00"),
                   // the same base, not 80 + 16,00: 16,00
                   BetragsZeile("aAUSL0", "Dokumentenpauschale", "0,00"),
                   // 75 + 45 - 29 + 27 - 27 + 19 + 19 - 11 + 16 + 16 = 150,00; 7 % = 10,50
                   Mwst("7,00"),
                   // 160,50
                   Ende("Verwahrung"));
}

// A credit: subtracted fee and flat fee, a share of a half that falls on half a cent and VAT at
// 19 % on a negative total, both rounded away from zero.
Blatt Gutschrift() {
  return Verbinden(
      Zeile("_INST0", "Gutschrift"), WertZeile("30.000,00"),
      // 0,8 x 125 = 100,00, subtracted
      NachrechnenGebuehr("sGEBU0", "Erstattung Nr. 21100 KV", "21100", "0,80"),
      BetragsZeile("sPAUS0", "Erstattung Pauschale", "-0,05"),
      // -100,05 / 2 = -50,025 -> -50,03
      BetragsZeile("oQUOT0", "Ihr Anteil (1/2)", "0,00").Rechts(86, 8, "1").Rechts(94, 6, "2"),
      Zwischensumme(),
      // 19 % of -50,03 = -9,5057 -> -9,51
      Mwst("19,00"),
      // -59,54
      Ende("Gutschrift"));
}

// Shares in the instance: a third of 100,00 and then half of the net sum; VAT at 16 %.
Blatt Anteile() {
  return Verbinden(
      Zeile("_INST0", "Teilung"), WertZeile("10.000,00"),
      // 75,00
      NachrechnenGebuehr("aGEBU0", "Beurkundung", "21100", "1,00"),
      BetragsZeile("aPAUS0", "Pauschale", "25,00"),
      // 100,00 x 1/3 = 33,33
      BetragsZeile("oQUOT0", "Ihr Anteil (1/3)", "0,00").Rechts(86, 8, "1").Rechts(94, 6, "3"),
      // 50 % of the net sum 100,00 = 50,00
      BetragsZeile("oPROZ0", "Ihr Anteil (50 %)", "0,00")
          .Rechts(86, 8, "5000")
          .Rechts(94, 6, "100"),
      // 16 % of 50,00 = 8,00
      Mwst("16,00"),
      // 58,00
      Ende("Teilung"));
}

// Three instances: the middle one recalculated (VAT at 19 % without the court cost and the
// payment), the grand total of the end sums, and the share lines behind it.
Blatt MehrereInstanzen() {
  return Verbinden(
      Zeile("_INST0", "Kaufvertrag"), WertZeile("10.000,00"),
      NachrechnenGebuehr("aGEBU0", "Beurkundung", "21100", "2,00", "150,00"),
      BetragsZeile("aGERI0", "Grundbuchamt", "30,00"), Mwst("19,00").Betrag("28,50"),
      Blatt{Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "208,50"),
            Strich("ENDSU2", '=')},
      Zeile("_INST0", "Vollzug"), WertZeile("10.000,00"),
      // 0,5 x 75 = 37,50
      NachrechnenGebuehr("aGEBU0", "Vollzug", "22110", "0,50"),
      BetragsZeile("aGERI0", "Grundbuch", "20,00"), BetragsZeile("sZAHL0", "Zahlung", "-10,00"),
      // 19 % of 47,50 - 20,00 + 10,00 = 37,50: 7,125 -> 7,13
      Mwst("19,00"),
      // 47,50 + 7,13 = 54,63, with the instance's title
      Ende(),
      // 208,50 + 54,63 = 263,13
      Strich("GESAM0", '-'), BetragsZeile("gESAM1", "Gesamtsumme", "0,00"), Strich("GESAM2", '='),
      // Behind the last sum: the share as built, 12,50, with the court costs of the run (20,00)
      // and above it (30,00) and the payment (-10,00): 52,50
      BetragsZeile("oQUOT0", "Ihr Anteil (1/3)", "0,00")
          .Rechts(86, 8, "1")
          .Rechts(94, 6, "3")
          .Rechts(125, 12, "12,50"),
      // half of 12,50 = 6,25, with the same: 46,25
      BetragsZeile("oPROZ0", "Ihr Anteil (50 %)", "0,00").Rechts(86, 8, "5000"));
}

// The last instance has no end sum yet: its running total joins the grand total.
Blatt OffeneInstanz() {
  return Verbinden(
      Zeile("_INST0", "Kaufvertrag"), WertZeile("10.000,00"),
      NachrechnenGebuehr("aGEBU0", "Beurkundung", "21100", "2,00", "150,00"),
      Mwst("19,00").Betrag("28,50"),
      Blatt{Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "178,50"),
            Strich("ENDSU2", '=')},
      Zeile("_INST0", "Nachtrag"), WertZeile("5.000,00"),
      // 45,00
      NachrechnenGebuehr("aGEBU0", "Beurkundung", "21100", "1,00"),
      BetragsZeile("aFREM0", "Fremdgeld", "10,00"),
      // 16 % of 55,00 - 10,00 = 45,00: 7,20
      Mwst("16,00"),
      // 178,50 + 45,00 + 10,00 + 7,20 = 240,70
      Strich("GESAM0", '-'), BetragsZeile("gESAM1", "Gesamtsumme", "0,00"), Strich("GESAM2", '='));
}

// No instance header: the run starts at line 0, the end line gets its sum but no title, the
// grand total stays. A percentage fee over an empty base stays 0 despite its minimum fee.
Blatt OhneKopf() {
  Zeile prozent = NachrechnenGebuehr("aPROZ0", "Zusatzgebühr", "PROZ3", "0,50");
  MinGebuehr(prozent, "15,00");
  return Verbinden(WertZeile("1.000,00"),
                   // 19,00
                   NachrechnenGebuehr("aGEBU0", "Beglaubigung", "25100", "1,00").Marke(101),
                   prozent,
                   // 20 % of 19,00 = 3,80
                   BetragsZeile("aAUSL0", "Post und Telekommunikation", "0,00"),
                   // 19 % of 22,80 = 4,332 -> 4,33
                   Mwst("19,00"),
                   // 27,13; the old title stays
                   BetragsZeile("eNDSU1", "Endsumme ", "0,00").An(9, "alter Titel"),
                   BetragsZeile("gESAM1", "Gesamtsumme", "999,99"));
}

// More than ten value lines (the nearest prices), and a fee and an individual fee above every
// value line, which keep their amounts, as does an individual fee without rate.
Blatt Werte() {
  Blatt blatt = {Zeile("_INST0", "Werte"),
                 NachrechnenGebuehr("aGEBU0", "ohne Wert", "21100", "1,00", "33,00"),
                 BetragsZeile("aINDI0", "ohne Wert", "12,00").Rechts(91, 7, "0,50")};
  for (int i = 1; i <= 12; ++i) blatt.push_back(WertZeile(std::to_string(i) + ".000,00"));
  return Verbinden(blatt,
                   // 12000: 83,00
                   NachrechnenGebuehr("aGEBU0", "Beurkundung", "21100", "1,00"),
                   // 0,5 x 83 = 41,50
                   BetragsZeile("aINDI0", "Entwurf", "0,00").Rechts(91, 7, "0,50"),
                   BetragsZeile("aINDI0", "ohne Satz", "7,00"),
                   // 33 + 12 + 83 + 41,50 + 7 = 176,50
                   Ende("Werte"));
}

struct NachrechnenGolden {
  const char* name;
  const char* datei;  // in costcalc32/gnotkg_sheet/golden/
  Einstellung einstellung;
  int zeile;  // the changed line the run starts from
  std::function<Blatt()> blatt;
};

TEST(KostenBlattRechnenGNOTKG, GoldenSheets) {
  const NachrechnenGolden faelle[] = {
      {"fees, bounds, § 91, percentage fees, flat rate at its maximum",
       "gebuehren",
       {},
       1,
       Gebuehren},
      {"escrow blocks, two flat rates, VAT 7 %", "verwahrung", {7, 0, 0}, 3, Verwahrung},
      {"credit with a half share and negative VAT", "gutschrift", {}, 1, Gutschrift},
      {"shares inside the instance, VAT 16 %", "anteile", {16, 20, 20}, 1, Anteile},
      {"middle instance, grand total, shares behind it",
       "mehrere_instanzen",
       {},
       9,
       MehrereInstanzen},
      {"open instance in the grand total", "offene_instanz", {16, 20, 20}, 8, OffeneInstanz},
      {"no instance header", "ohne_kopf", {}, 0, OhneKopf},
      {"more than ten values, lines without value", "werte", {}, 14, Werte},
  };
  kvi::testing::TestOffice buero(kBasisGruppen);
  for (const NachrechnenGolden& f : faelle) {
    CKVI_Window maske(buero.Db(), nullptr, "Kostenmaske");
    kvi::testing::ListenFeld feld(f.blatt());
    EXPECT_EQ(0, kvi::KostenBlattRechnenGNOTKG(&maske, &feld.feld, f.einstellung.mwst,
                                               f.einstellung.prozent, f.einstellung.hoechst,
                                               f.zeile, 1.0, "", "EUR"))
        << f.name;
    kvi::testing::ExpectGoldenSheet(
        std::string(KVI_SOURCE_DIR) + "/costcalc32/gnotkg_sheet/golden/" + f.datei + ".sheet",
        feld.Zeilen(), f.name);
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << f.name;
  }
}

// What the law sets beside table B, line by line: no fee below 15,00 EUR (§ 34 V GNotKG), the
// line's own minimum when higher; at most 60 Mio EUR of value (§ 35 II GNotKG) unless the line
// names a lower maximum; the escrow fee keeps its own rule (Nr. 25300 KV: table B of 13 Mio =
// 13.185,00 plus one per mille of the part above).
TEST(KostenBlattRechnenGNOTKG, TheBoundsOfTheLaw) {
  struct Fall {
    const char* name;
    Blatt blatt;
    std::size_t zeile;  // whose amount is checked
    const char* betrag;
  };
  const auto mit = [](Zeile z, std::string_view min, std::string_view max) {
    if (!min.empty()) MinGebuehr(z, min);
    if (!max.empty()) MaxWert(z, max);
    return z;
  };
  const Fall faelle[] = {
      // Nr. 22111 KV on 1.000 EUR: 0,3 x 19 = 5,70, raised to 15,00 (the catalogue line has no
      // minimum of its own).
      {"least fee",
       {Zeile("_INST0", "Kauf"), WertZeile("1.000,00"),
        NachrechnenGebuehr("aGEBU0", "Nr. 22111 KV", "22111", "0,30")},
       2,
       "15,00"},
      // A minimum of its own above 15,00 stands: 0,3 x 19 -> 20,00.
      {"the line's minimum",
       {Zeile("_INST0", "Kauf"), WertZeile("1.000,00"),
        mit(NachrechnenGebuehr("aGEBU0", "Nr. 22111 KV", "22111", "0,30"), "20,00", "")},
       2,
       "20,00"},
      // The individual fee too: 0,3 x 19 = 5,70 -> 15,00.
      {"individual fee",
       {Zeile("_INST0", "Kauf"), WertZeile("1.000,00"),
        BetragsZeile("aINDI0", "Entwurf", "0,00").Rechts(91, 7, "0,30")},
       2,
       "15,00"},
      // 100 Mio at 1,0 (Nr. 21200 KV): the fee of 60 Mio, 22.985 + 30 x 120 = 26.585,00 (not
      // 31.385,00 of 100 Mio).
      {"highest value",
       {Zeile("_INST0", "Kauf"), WertZeile("100.000.000,00"),
        NachrechnenGebuehr("aGEBU0", "Nr. 21200 KV", "21200", "1,00")},
       2,
       "26.585,00"},
      // A lower maximum of the line holds: 10 Mio, 8.135 + 25 x 130 = 11.385,00.
      {"lower maximum",
       {Zeile("_INST0", "Kauf"), WertZeile("100.000.000,00"),
        mit(NachrechnenGebuehr("aGEBU0", "Nr. 21200 KV", "21200", "1,00"), "", "10.000.000,00")},
       2,
       "11.385,00"},
      // Escrow of 100 Mio: 13.185 + 87.000 = 100.185,00.
      {"escrow keeps its rule",
       {Zeile("_INST0", "Kauf"), Hebe("100.000.000,00", "01.02.2024")},
       1,
       "100.185,00"},
      // A fee on nothing is none: a value of 0 (an empty value determination) or a rate of 0
      // gives 0,00, raised neither to 15,00 nor to the line's minimum (they charged 15,00 and
      // 20,00 on nothing).
      {"no value",
       {Zeile("_INST0", "Kauf"), WertZeile("0,00"),
        NachrechnenGebuehr("aGEBU0", "Nr. 21100 KV", "21100", "2,00")},
       2,
       "0,00"},
      {"no value, the line's minimum",
       {Zeile("_INST0", "Kauf"), WertZeile("0,00"),
        mit(NachrechnenGebuehr("aGEBU0", "Nr. 22111 KV", "22111", "0,30"), "20,00", "")},
       2,
       "0,00"},
      {"a rate of 0",
       {Zeile("_INST0", "Kauf"), WertZeile("1.000,00"),
        NachrechnenGebuehr("aGEBU0", "Nr. 22111 KV", "22111", "0,00")},
       2,
       "0,00"},
      {"individual fee on no value",
       {Zeile("_INST0", "Kauf"), WertZeile("0,00"),
        BetragsZeile("aINDI0", "Entwurf", "0,00").Rechts(91, 7, "0,30")},
       2,
       "0,00"},
      // Escrow of 13 Mio: table B, 11.385 + 12 x 150 = 13.185,00; a cent above it adds a
      // thousandth of a cent.
      {"escrow of 13 Mio",
       {Zeile("_INST0", "Kauf"), Hebe("13.000.000,00", "01.02.2024")},
       1,
       "13.185,00"},
      {"escrow above 13 Mio",
       {Zeile("_INST0", "Kauf"), Hebe("13.000.000,01", "01.02.2024")},
       1,
       "13.185,00"},
      // Nothing paid out bears no escrow fee (it bore 1,00).
      {"escrow of nothing", {Zeile("_INST0", "Kauf"), Hebe("0,00", "01.02.2024")}, 1, "0,00"},
  };
  kvi::testing::TestOffice buero(kBasisGruppen);
  for (const Fall& f : faelle) {
    CKVI_Window maske(buero.Db(), nullptr, "Kostenmaske");
    kvi::testing::ListenFeld feld(f.blatt);
    EXPECT_EQ(0, kvi::KostenBlattRechnenGNOTKG(&maske, &feld.feld, 19, 20, 20, 1, 1.0, "", "EUR"))
        << f.name;
    const std::vector<std::string> z = feld.Zeilen();
    ASSERT_GT(z.size(), f.zeile) << f.name;
    std::string betrag = z[f.zeile].substr(52, 10);
    betrag.erase(0, betrag.find_first_not_of(' '));
    EXPECT_EQ(betrag, f.betrag) << f.name;
  }
}

// What the builder did to the fee of a code stays through every recalculation: a fee for a
// number of items ('1' at 71, the number at 72-73) is that many times the fee of its rate, held
// within its bounds; a fee capped by a reference fee ('1' at 74) is capped again on the reference
// as it stands, and raised to its own minimum. Both were priced from the rate alone, the count and
// the cap taken away (3 x 70,00 became 70,00, the cap of 267,50 became 535,00). Value 250.000:
// table B 535; the reference 22110 at 0,5 of it: 267,50.
TEST(KostenBlattRechnenGNOTKG, CountAndCapOfTheBuilderStay) {
  struct Fall {
    const char* name;
    Zeile gebuehr;
    const char* betrag;
  };
  Zeile anzahl = NachrechnenGebuehr("aGEBU0", "Nr. 25100 KV", "25100", "0,20").An(71, "1 3");
  MinGebuehr(anzahl, "20,00");
  MaxGebuehr(anzahl, "70,00");
  Zeile begrenzt = NachrechnenGebuehr("aGEBU0", "Nr. 22200 KV", "22200", "1,00").An(74, "1");
  Zeile begrenztMin = begrenzt;
  MinGebuehr(begrenztMin, "300,00");
  const Fall faelle[] = {
      // 0,2 x 535 = 107,00, held at 70,00, three times: 210,00.
      {"three items", anzahl, "210,00"},
      // 1,0 x 535 = 535,00, capped at the reference fee 267,50.
      {"capped", begrenzt, "267,50"},
      // ... and raised to its own minimum of 300,00.
      {"capped, its minimum", begrenztMin, "300,00"},
      // A subtracted fee capped: -267,50.
      {"subtracted, capped",
       NachrechnenGebuehr("sGEBU0", "Nr. 22200 KV", "22200", "1,00").An(74, "1"), "-267,50"},
      // Without the marks the fee is that of its rate.
      {"unmarked", NachrechnenGebuehr("aGEBU0", "Nr. 22200 KV", "22200", "1,00"), "535,00"},
  };
  kvi::testing::TestOffice buero(std::string(kBasisGruppen) +
                                 "D_KUERZ_NOT=22110 D_QUOTE_NOT=0,5\n");
  for (const Fall& f : faelle) {
    CKVI_Window maske(buero.Db(), nullptr, "Kostenmaske");
    kvi::testing::ListenFeld feld(
        Blatt{Zeile("_INST0", "Kauf"), WertZeile("250.000,00"),
              NachrechnenGebuehr("aGEBU0", "Vollzug", "22110", "0,50").Marke(100), f.gebuehr});
    ASSERT_EQ(0, kvi::KostenBlattRechnenGNOTKG(&maske, &feld.feld, 19, 20, 20, 1, 1.0, "", "EUR"))
        << f.name;
    const std::vector<std::string> z = feld.Zeilen();
    std::string betrag = z[2].substr(52, 10);
    EXPECT_EQ(betrag.erase(0, betrag.find_first_not_of(' ')), "267,50") << f.name;
    betrag = z[3].substr(52, 10);
    EXPECT_EQ(betrag.erase(0, betrag.find_first_not_of(' ')), f.betrag) << f.name;
  }
}

// The minimum of a code is that of the fee after its rate and after the § 91 reduction, never
// that of the 1,0 table fee; the recalculation and the fee calculator of the builder agree.
// Nr. 21100 KV: 2,0, at least 120,00. Table B: 5.000 -> 45, 25.000 -> 115, 25.000,01 -> 125,
// 40.000 -> 145. § 91 GNotKG reduces a value above 25.000 by 30 %, but never below the fee at
// 25.000 (115).
TEST(KostenBlattRechnenGNOTKG, TheMinimumIsThatOfTheFeeAfterItsRate) {
  struct Fall {
    const char* wert;
    double wertZahl;
    bool nach91;
    const char* betrag;
  };
  const Fall faelle[] = {
      // 2 x 45 = 90, raised to 120,00: the same for a public body as for a private party (not
      // 2 x 120 = 240,00).
      {"5.000,00", 5000, false, "120,00"},
      {"5.000,00", 5000, true, "120,00"},
      // 2 x 115 = 230,00; § 91 reduces nothing at 25.000.
      {"25.000,00", 25000, false, "230,00"},
      {"25.000,00", 25000, true, "230,00"},
      // 2 x 125 = 250,00; § 91: 70 % of 125 = 87,50, held at 115: 230,00.
      {"25.000,01", 25000.01, false, "250,00"},
      {"25.000,01", 25000.01, true, "230,00"},
      // 2 x 145 = 290,00; § 91: 101,50, held at 115: 230,00.
      {"40.000,00", 40000, false, "290,00"},
      {"40.000,00", 40000, true, "230,00"},
  };
  kvi::testing::TestOffice buero(kBasisGruppen);
  for (const Fall& f : faelle) {
    const std::string name = std::string(f.wert) + (f.nach91 ? " mit § 91" : " ohne § 91");
    Zeile gebuehr = NachrechnenGebuehr("aGEBU0", "Nr. 21100 KV", "21100", "2,00");
    MinGebuehr(gebuehr, "120,00");
    if (f.nach91) gebuehr.Marke(103);
    CKVI_Window maske(buero.Db(), nullptr, "Kostenmaske");
    kvi::testing::ListenFeld feld(Blatt{Zeile("_INST0", "Kauf"), WertZeile(f.wert), gebuehr});
    ASSERT_EQ(0, kvi::KostenBlattRechnenGNOTKG(&maske, &feld.feld, 19, 20, 20, 1, 1.0, "", "EUR"))
        << name;
    std::string betrag = feld.Zeilen()[2].substr(52, 10);
    EXPECT_EQ(betrag.erase(0, betrag.find_first_not_of(' ')), f.betrag) << name;

    kvi::GebuehrDaten d;
    kvi::GebuehrDatenLeeren(&d);
    d.Wert[0] = f.wertZahl;
    d.Satz = 2;
    d.MinGebuehr = 120;
    d.Tabelle = kvi::gebuehrentabelle::kGNotKG;
    if (f.nach91) d.Erm144 = '1';
    EXPECT_EQ(kvi::DoubleText(kvi::GebuehrBerechnen(&d, 1.0, "EUR"), 0, 2), f.betrag) << name;
  }
}

// The amount at 52-61 of a line, without its blanks.
std::string BetragDerZeile(const std::string& zeile) {
  std::string b = zeile.substr(52, 10);
  return b.erase(0, b.find_first_not_of(' '));
}

// A case of the sums of one instance: its rows between the fee and the sub-total, and the
// sub-total, VAT and end sum the recalculation must show below them.
struct SummenFall {
  const char* name;
  Blatt posten;
  const char* zwischensumme;
  const char* mwst;
  const char* endsumme;
};

// Recalculates each case's sheet (the fee, its rows, a sub-total, VAT at 19 % and the end sum)
// and compares the three sums.
void SummenPruefen(const Blatt& gebuehr, const std::vector<SummenFall>& faelle) {
  kvi::testing::TestOffice buero(kBasisGruppen);
  for (const SummenFall& f : faelle) {
    const Blatt blatt = Verbinden(gebuehr, f.posten, Zwischensumme(), Mwst("19,00"), Ende());
    CKVI_Window maske(buero.Db(), nullptr, "Kostenmaske");
    kvi::testing::ListenFeld feld(blatt);
    ASSERT_EQ(0, kvi::KostenBlattRechnenGNOTKG(&maske, &feld.feld, 19, 20, 20, 1, 1.0, "", "EUR"))
        << f.name;
    const std::vector<std::string> z = feld.Zeilen();
    ASSERT_EQ(z.size(), blatt.size()) << f.name;
    const std::size_t n = gebuehr.size() + f.posten.size();
    EXPECT_EQ(BetragDerZeile(z[n + 1]), f.zwischensumme) << f.name;
    EXPECT_EQ(BetragDerZeile(z[n + 2]), f.mwst) << f.name;
    EXPECT_EQ(BetragDerZeile(z[n + 4]), f.endsumme) << f.name;
  }
}

// The VAT base (§ 10 (1) S. 6 UStG: what is paid in the client's name bears none of the client's
// VAT). Court costs, converted ones too, stay out of it, and so do the VAT-exempt items that
// sub-function 21 takes from the item list ("aSTPG", "STPFL" at 81, the posting's reference at
// 87-96: items passed through for the client); a share line takes the items' share with the net
// sum. 10.000 EUR at 2,0 (Nr. 21100 KV): 2 x 75 = 150,00; VAT at 19 %.
TEST(KostenBlattRechnenGNOTKG, TheVatBase) {
  const auto posten = [](const char* betrag) {
    return BetragsZeile("aSTPG0", "Grundbuchauszug vom 02.01.2024", betrag)
        .An(81, "STPFL")
        .Rechts(87, 10, "1234");
  };
  const Blatt gebuehr = {Zeile("_INST0", "Kauf"), WertZeile("10.000,00"),
                         NachrechnenGebuehr("aGEBU0", "Nr. 21100 KV", "21100", "2,00")};
  const std::vector<SummenFall> faelle = {
      // 150,00 + 12,50 = 162,50; VAT 19 % of 150,00 = 28,50 (not 30,88 of 162,50); end sum
      // 191,00 (not 193,38).
      {"an item passed through", {posten("12,50")}, "162,50", "28,50", "191,00"},
      // 150,00 + 10,00 + court costs 100,00 + converted 55,00 = 315,00; VAT 28,50 (not 30,40
      // of 160,00); end sum 343,50.
      {"court costs and an item passed through",
       {posten("10,00"), BetragsZeile("aGERI0", "Grundbuchamt", "100,00"),
        BetragsZeile("\xE0GERI0", "Grundbuchamt", "55,00")},
       "315,00",
       "28,50",
       "343,50"},
      // A share of 1/2 of the net sum 162,50: 81,25, of which 6,25 is the item's share; VAT
      // 19 % of 75,00 = 14,25 (not 15,44 of 81,25); end sum 95,50.
      {"a share",
       {posten("12,50"),
        BetragsZeile("oQUOT0", "Ihr Anteil (1/2)", "0,00").Rechts(86, 8, "1").Rechts(94, 6, "2")},
       "81,25",
       "14,25",
       "95,50"},
  };
  SummenPruefen(gebuehr, faelle);
}

// Below a share line the sub-total starts anew from the share, and the VAT is the share's; the
// end sum still takes the court costs, outside costs and payments above the share whole, so
// that each row of the instance counts once (they were left out: the court costs the notary paid
// were billed to no one). 10.000 EUR at 2,0 (Nr. 21100 KV): 150,00; VAT at 19 %.
TEST(KostenBlattRechnenGNOTKG, TheEndSumUnderAShare) {
  const auto quote = [](const char* zaehler, const char* nenner) {
    return BetragsZeile("oQUOT0", "Anteil des Käufers", "0,00")
        .Rechts(86, 8, zaehler)
        .Rechts(94, 6, nenner);
  };
  const Blatt gebuehr = {Zeile("_INST0", "Kauf"), WertZeile("10.000,00"),
                         NachrechnenGebuehr("aGEBU0", "Nr. 21100 KV", "21100", "2,00")};
  const std::vector<SummenFall> faelle = {
      // 1/3 of 150,00 = 50,00, with the court costs below it 60,00; VAT 19 % of 50,00 = 9,50;
      // end sum 60,00 + 9,50 + 30,00 - 20,00 = 79,50 (not 69,50).
      {"court costs and a payment above the share, court costs below",
       {BetragsZeile("aGERI0", "Grundbuchamt", "30,00"),
        BetragsZeile("sZAHL0", "Vorschuss", "-20,00"), quote("1", "3"),
        BetragsZeile("aGERI0", "Katasteramt", "10,00")},
       "60,00",
       "9,50",
       "79,50"},
      // Two shares: the second takes 1/2 of 150,00 = 75,00; the court costs above the first and
      // those between the two count once each: 75,00 + 14,25 + 30,00 + 12,00 = 131,25.
      {"court costs above and between two shares",
       {BetragsZeile("aGERI0", "Grundbuchamt", "30,00"), quote("1", "3"),
        BetragsZeile("aGERI0", "Katasteramt", "12,00"), quote("1", "2")},
       "75,00",
       "14,25",
       "131,25"},
      // 50 % of 150,00 = 75,00; outside costs 10,00 above it: 75,00 + 14,25 + 10,00 = 99,25.
      {"outside costs above a percentage share",
       {BetragsZeile("aFREM0", "Fremdgeld", "10,00"),
        BetragsZeile("oPROZ0", "Anteil des Käufers (50 %)", "0,00").Rechts(86, 8, "5000")},
       "75,00",
       "14,25",
       "99,25"},
  };
  SummenPruefen(gebuehr, faelle);
}

// An instance without end sum yet joins the grand total with what its end sum would show, the
// court costs above its share among it, whichever instance the run recalculates: 178,50 + 45,00
// (a third of 135,00) + 8,55 (19 %) + 40,00 = 272,05.
TEST(KostenBlattRechnenGNOTKG, AnOpenInstanceUnderAShareInTheGrandTotal) {
  const Blatt blatt = Verbinden(
      Zeile("_INST0", "Kaufvertrag"), WertZeile("10.000,00"),
      NachrechnenGebuehr("aGEBU0", "Beurkundung", "21100", "2,00", "150,00"),
      Mwst("19,00").Betrag("28,50"),
      Blatt{Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "178,50"),
            Strich("ENDSU2", '=')},
      Zeile("_INST0", "Nachtrag"), BetragsZeile("aPAUS0", "Pauschale", "135,00"),
      BetragsZeile("aGERI0", "Grundbuchamt", "40,00"),
      BetragsZeile("oQUOT0", "Anteil des Käufers", "45,00").Rechts(86, 8, "1").Rechts(94, 6, "3"),
      Mwst("19,00").Betrag("8,55"), Strich("GESAM0", '-'),
      BetragsZeile("gESAM1", "Gesamtsumme", "0,00"), Strich("GESAM2", '='));
  kvi::testing::TestOffice buero(kBasisGruppen);
  // From a line of the open instance (the run's own end sum) and from the first instance (the
  // open one as its lines show it).
  for (const int zeile : {8, 2}) {
    CKVI_Window maske(buero.Db(), nullptr, "Kostenmaske");
    kvi::testing::ListenFeld feld(blatt);
    ASSERT_EQ(0,
              kvi::KostenBlattRechnenGNOTKG(&maske, &feld.feld, 19, 20, 20, zeile, 1.0, "", "EUR"))
        << zeile;
    const std::vector<std::string> z = feld.Zeilen();
    ASSERT_EQ(z.size(), blatt.size());
    EXPECT_EQ(BetragDerZeile(z[z.size() - 2]), "272,05") << zeile;
  }
}

// VAT is never taxed again, as on the KostO sheet: a second VAT line of the instance takes the
// VAT of what came since the first. 150,00 (2,0 x 75), VAT 19 % 28,50; disbursements 100,00 and
// a second VAT line: 19 % of 250,00 = 47,50 less 28,50 = 19,00 (not 58,33 of 307,00 with the
// first VAT in it); end sum 297,50.
TEST(KostenBlattRechnenGNOTKG, VatNeverOnVat) {
  const Blatt blatt = Verbinden(
      Zeile("_INST0", "Kauf"), WertZeile("10.000,00"),
      NachrechnenGebuehr("aGEBU0", "Nr. 21100 KV", "21100", "2,00"), Zwischensumme(), Mwst("19,00"),
      BetragsZeile("aPOST0", "Auslagen", "100,00"), Zwischensumme(), Mwst("19,00"), Ende());
  kvi::testing::TestOffice buero(kBasisGruppen);
  CKVI_Window maske(buero.Db(), nullptr, "Kostenmaske");
  kvi::testing::ListenFeld feld(blatt);
  ASSERT_EQ(0, kvi::KostenBlattRechnenGNOTKG(&maske, &feld.feld, 19, 20, 20, 1, 1.0, "", "EUR"));
  const std::vector<std::string> z = feld.Zeilen();
  auto betrag = [&](std::size_t i) {
    std::string b = z[i].substr(52, 10);
    return b.erase(0, b.find_first_not_of(' '));
  };
  EXPECT_EQ(betrag(5), "28,50");
  EXPECT_EQ(betrag(9), "19,00");
  EXPECT_EQ(betrag(11), "297,50");
}

// The reference cap of the builder: the nearest reference line above and the value line above
// it; a reference code without catalogue record caps nothing.
TEST(GebuehrBegrenzenGNotKG, ReferenceFeeAndMinimum) {
  kvi::testing::TestOffice buero(kBasisGruppen);
  CKVI_Window maske(buero.Db(), nullptr, "Kostenmaske");
  const Blatt blatt = {
      Zeile("_INST0", "Kauf"),
      WertZeile("10.000,00"),  // 75
      NachrechnenGebuehr("aGEBU0", "Referenz", "21100", "2,00", "150,00").Marke(100),
      WertZeile("100.000,00"),
      NachrechnenGebuehr("aGEBU0", "ohne Katalog", "99999", "1,00", "273,00").Marke(100),
      NachrechnenGebuehr("aGEBU0", "ohne Marke", "21100", "1,00", "273,00"),
  };
  kvi::testing::ListenFeld feld(blatt);
  struct Fall {
    const char* name;
    int von, bis;
    double gebuehr, minimum, erwartet;
  };
  const Fall faelle[] = {
      // 21100 at rate 2 (catalogue) over the value 10000: 150,00
      {"capped by the reference", 2, 0, 200, 0, 150},
      {"below the reference", 2, 0, 100, 0, 100},
      {"raised to the minimum", 2, 0, 100, 120, 120},
      // The nearest reference line (99999) has no record: uncapped.
      {"reference without catalogue record", 5, 0, 500, 0, 500},
      {"the walk ends above the reference", 1, 0, 500, 0, 500},
  };
  for (const Fall& f : faelle)
    EXPECT_DOUBLE_EQ(f.erwartet, kvi::GebuehrBegrenzenGNotKG(&maske, &feld.feld, f.von, f.bis,
                                                             f.gebuehr, f.minimum))
        << f.name;
}

TEST(GNotKGPauschale, CentsAndTheMaximumBothWays) {
  const struct {
    double basis, prozent, hoechst, erwartet;
  } faelle[] = {
      {100, 20, 20, 20}, {50, 20, 20, 10},   {-150, 20, 20, -20},     {30.03, 20, 20, 6.01},
      {100, 0, 0, 20},   {100, 15, 100, 15}, {-30.03, 20, 20, -6.01},
  };
  for (const auto& f : faelle)
    EXPECT_DOUBLE_EQ(f.erwartet, kvi::GNotKGPauschale(f.basis, f.prozent, f.hoechst))
        << f.basis << " " << f.prozent << " " << f.hoechst;
}

}  // namespace
