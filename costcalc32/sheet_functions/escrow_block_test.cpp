// KaViKosKostenBlattFunktion sub-function 25: the collection fee on the total of the escrow
// payouts of the block above the insertion point, by sheet currency, table version, region and
// § 144a flag, into the fields of the entry mask; figures worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_function_testing.h"

namespace {

using namespace kosto_test;
using kvi::ReadDouble;
using kvi::ReadText;
using kvi::WriteDouble;
using kvi::WriteText;

constexpr int kFlag = 17;  // '1': reduced under § 144a KostO (cost mask)

// A payout of `auszahlung` charged with `gebuehr`, with its DM amount at 130-145 where given.
Blatt Auszahlung(const char* auszahlung, const char* gebuehr, const char* waehrung = "EUR",
                 const char* dm = "") {
  const std::string w = std::string(" ") + waehrung;
  Zeile betrag =
      BetragsZeile("aHEBE1", std::string("(Auszahlung ") + auszahlung + w + ")", gebuehr, w);
  if (*dm) betrag.Rechts(130, 16, dm);
  return {Zeile("AHEBE0", "§ 149 KostO (Hebegebühr)"), betrag};
}

// A block of mass 3 (one payout of 1.000,00) and the block of mass 4 with `block`, the
// selection on the line behind it.
Blatt Blatt2(const Blatt& block, const char* waehrung = "EUR") {
  return Verbinden(Zeile("_INST0", "Treuhand"), Zeile("_HEBE0", "Abrechnung Masse-Nr. 3"),
                   Auszahlung("1.000,00", "10,00", waehrung),
                   Zeile("_HEBE0", "Abrechnung Masse-Nr. 4"), block, Zeile("_LEER0"));
}

// Two payouts of 3.000,00 EUR charged with 27,50 each (25 + 0,5 % of 500).
Blatt ZweiMal3000() {
  return Verbinden(Auszahlung("3.000,00", "27,50"), Auszahlung("3.000,00", "27,50"));
}

struct TreuhandFall {
  const char* name;
  const char* waehrung;
  const char* tabelle;
  const char* region;
  double prozent;
  const char* flag;
  int modus;
  Blatt blatt;
  const char* text;     // item 8 afterwards
  std::string gebuehr;  // item 9 afterwards: its text, or (mode 1) the fee as text
  double differenz;     // item 10 afterwards (other modes)
};

TEST(AuszahlungsblockGebuehr, FeeOnTheTotalOfTheBlock) {
  const TreuhandFall faelle[] = {
      // 6.000,00: 25 + 0,5 % of 3.500 = 42,50; 55,00 - 42,50.
      {"EUR table", "EUR", "EUR", "WEST", 0, "0", 0, Blatt2(ZweiMal3000()),
       "Auszahlungen 6.000,00 EUR", "Gebühr 42,50 EUR", 12.5},
      {"mode 1", "EUR", "EUR", "WEST", 0, "0", 1, Blatt2(ZweiMal3000()),
       "(Auszahlung 6.000,00 EUR)", "42.5", 0},
      // 42,50 x 0,90 = 38,25 (a percentage of 0 counts as 90).
      {"region, no percentage", "EUR", "EUR", "OST", 0, "0", 0, Blatt2(ZweiMal3000()),
       "Auszahlungen 6.000,00 EUR", "Gebühr 38,25 EUR", 16.75},
      // § 144a: no regional factor; 42,50 x 0,8 = 34,00.
      {"region and § 144a", "EUR", "EUR", "OST", 0, "1", 0, Blatt2(ZweiMal3000()),
       "Auszahlungen 6.000,00 EUR", "Gebühr 34,00 EUR", 21},
      // 50,00: 1,00, times 0,9 = 0,90, raised to the minimum.
      {"the minimum", "EUR", "EUR", "OST", 90, "0", 1, Blatt2(Auszahlung("50,00", "1,00")),
       "(Auszahlung 50,00 EUR)", "1", 0},
      // Table N on an EUR sheet: the DM amounts 2 x 5.867,49 = 11.734,98 DM; 50 + 0,5 % of
      // 6.734,98 = 83,6749, to ten pfennigs 83,70 DM = 42,80 EUR; the total shown in EUR.
      // Charged 2 x 27,81 (54,40 DM) = 55,62.
      {"DM table on an EUR sheet", "EUR", "NEU", "WEST", 0, "0", 0,
       Blatt2(Verbinden(Auszahlung("3.000,00", "27,81", "EUR", "5.867,49"),
                        Auszahlung("3.000,00", "27,81", "EUR", "5.867,49"))),
       "Auszahlungen 6.000,00 EUR", "Gebühr 42,80 EUR", 12.82},
      // The § 144a flag reduces only on table E: on table N the region still counts, 83,70 x
      // 0,90 = 75,33, to ten pfennigs 75,40 DM = 38,55 EUR; 55,62 - 38,55.
      {"DM table, region and § 144a flag", "EUR", "NEU", "OST", 0, "1", 0,
       Blatt2(Verbinden(Auszahlung("3.000,00", "27,81", "EUR", "5.867,49"),
                        Auszahlung("3.000,00", "27,81", "EUR", "5.867,49"))),
       "Auszahlungen 6.000,00 EUR", "Gebühr 38,55 EUR", 17.07},
      // A DM sheet: 83,70 DM on 11.734,98 DM; charged 2 x 54,40.
      {"DM sheet", "DM", "NEU", "WEST", 0, "0", 0,
       Blatt2(
           Verbinden(Auszahlung("5.867,49", "54,40", "DM"), Auszahlung("5.867,49", "54,40", "DM")),
           "DM"),
       "Auszahlungen 11.734,98 DM", "Gebühr 83,70 DM", 25.1},
      {"DM sheet, mode 1", "DM", "NEU", "WEST", 0, "0", 1,
       Blatt2(
           Verbinden(Auszahlung("5.867,49", "54,40", "DM"), Auszahlung("5.867,49", "54,40", "DM")),
           "DM"),
       "(Auszahlung 11.734,98 DM)", "83.7", 0},
      // A reduced payout has its amount on the row above: 3.000,00 + 3.000,00; charged 27,50 +
      // 22,00.
      {"a reduced payout", "EUR", "EUR", "WEST", 0, "0", 0,
       Blatt2(Verbinden(Auszahlung("3.000,00", "27,50"),
                        Blatt{Zeile("AHEBE0", "§ 149 KostO (Hebegebühr)"),
                              Zeile("AHEBE1", "(Auszahlung 3.000,00 EUR)"),
                              BetragsZeile("aHEBE2", "ermässigt nach §144a", "22,00").Marke(110)})),
       "Auszahlungen 6.000,00 EUR", "Gebühr 42,50 EUR", 7},
  };
  for (const TreuhandFall& f : faelle) {
    FunktionsMasken m;
    m.Einstellen(f.waehrung, f.tabelle);
    WriteText(&m.K, 0, kRegion, f.region);
    WriteDouble(&m.K, 0, kProzent, f.prozent);
    m.K.AddField(kFlag, FieldKind::Text, 1);
    WriteText(&m.K, 0, kFlag, f.flag);
    m.Setzen(f.blatt, static_cast<int>(f.blatt.size()) - 1);
    m.E.AddField(30, FieldKind::Text, 50);
    m.E.AddField(31, f.modus == 1 ? FieldKind::Double : FieldKind::Text, 50);
    m.E.AddField(32, FieldKind::Double);
    if (f.modus != 1) {
      WriteText(&m.E, 0, 30, "Auszahlungen ");
      WriteText(&m.E, 0, 31, "Gebühr ");
    }
    // Called twice: a repeat leaves one total behind each text.
    for (int mal = 0; mal < 2; ++mal)
      ASSERT_EQ(Funktion(m.E, "25,10," + std::to_string(f.modus) + ",12,13,15,14,17,30,31,32"), 0)
          << f.name;
    EXPECT_EQ(ReadText(&m.E, 0, 30, 51), f.text) << f.name;
    if (f.modus == 1) {
      EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 31), std::stod(f.gebuehr)) << f.name;
    } else {
      EXPECT_EQ(ReadText(&m.E, 0, 31, 51), f.gebuehr) << f.name;
      EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 32), f.differenz) << f.name;
    }
    EXPECT_EQ(m.Zeilen(), f.blatt) << f.name;  // the sheet is only read
  }
}

// A payout more in the block: the texts that carry the total of a call before get the new total
// in its place (9.000,00: 25 + 0,5 % of 6.500 = 57,50; 82,50 - 57,50), also where the total is
// negative; a text that only ends in a number without cents keeps it.
TEST(AuszahlungsblockGebuehr, TheNewTotalReplacesTheOld) {
  struct Fall {
    const char* text;
    const char* danach;
  } const faelle[] = {
      {"Auszahlungen 6.000,00 EUR", "Auszahlungen 9.000,00 EUR"},
      {"Auszahlungen -6,00 EUR", "Auszahlungen 9.000,00 EUR"},
      {"Masse 12 EUR", "Masse 12 EUR9.000,00 EUR"},
  };
  for (const Fall& f : faelle) {
    FunktionsMasken m;
    m.Einstellen("EUR", "EUR");
    WriteText(&m.K, 0, kRegion, "WEST");
    m.K.AddField(kFlag, FieldKind::Text, 1);
    const Blatt blatt = Blatt2(Verbinden(ZweiMal3000(), Auszahlung("3.000,00", "27,50")));
    m.Setzen(blatt, static_cast<int>(blatt.size()) - 1);
    m.E.AddField(30, FieldKind::Text, 50);
    m.E.AddField(31, FieldKind::Text, 50);
    m.E.AddField(32, FieldKind::Double);
    WriteText(&m.E, 0, 30, f.text);
    WriteText(&m.E, 0, 31, "Gebühr 42,50 EUR");
    ASSERT_EQ(Funktion(m.E, "25,10,0,12,13,15,14,17,30,31,32"), 0) << f.text;
    EXPECT_EQ(ReadText(&m.E, 0, 30, 51), f.danach) << f.text;
    EXPECT_EQ(ReadText(&m.E, 0, 31, 51), "Gebühr 57,50 EUR") << f.text;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 32), 25) << f.text;
  }
}

// The block is the one the summary rows go into at the insertion point: with the heading of the
// next mass selected, the block above it (mass 3: 1.000,00, 1 % = 10,00; the empty block below
// the heading was taken and refused); with a payout of mass 4 selected, the payouts of the block
// above that payout's first row (the first 3.000,00 of mass 4: 25 + 0,5 % of 500 = 27,50).
TEST(AuszahlungsblockGebuehr, TheBlockOfTheInsertionPoint) {
  struct Fall {
    const char* name;
    int auswahl;
    const char* text;
    double gebuehr;
  };
  const Blatt blatt = Blatt2(ZweiMal3000());
  for (const Fall& f :
       {Fall{"the next heading", 4, "(Auszahlung 1.000,00 EUR)", 10},
        Fall{"the second payout's amount row", 8, "(Auszahlung 3.000,00 EUR)", 27.5},
        Fall{"the line behind the block", 9, "(Auszahlung 6.000,00 EUR)", 42.5}}) {
    FunktionsMasken m;
    m.Einstellen("EUR", "EUR");
    m.K.AddField(kFlag, FieldKind::Text, 1);
    m.Setzen(blatt, f.auswahl);
    m.E.AddField(30, FieldKind::Text, 50);
    m.E.AddField(31, FieldKind::Double);
    m.E.AddField(32, FieldKind::Double);
    ASSERT_EQ(Funktion(m.E, "25,10,1,12,13,15,14,17,30,31,32"), 0) << f.name;
    EXPECT_EQ(ReadText(&m.E, 0, 30, 51), f.text) << f.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 31), f.gebuehr) << f.name;
  }
}

// A block that paid out nothing, a negative total and one beyond the amount limit are refused
// with a box, and no field is written: no minimum fee stands for a payout that is none.
TEST(AuszahlungsblockGebuehr, ATotalThatIsNoPayoutIsRefused) {
  const std::string zwischen =
      " liegt nicht zwischen 0,01 und 999.999.999,99. Es wurde nichts "
      "geändert. -> OK";
  struct TreuhandFall {
    Blatt block;
    std::string box;
  };
  const TreuhandFall faelle[] = {
      {{}, "Box [Fehler] Der ausgezahlte Betrag 0,00" + zwischen},
      {Auszahlung("-500,00", "1,00"), "Box [Fehler] Der ausgezahlte Betrag -500,00" + zwischen},
      {Auszahlung("1.000.000.000,00", "1,00"),
       "Box [Fehler] Der ausgezahlte Betrag 1.000.000.000,00" + zwischen},
  };
  for (const TreuhandFall& f : faelle) {
    FunktionsMasken m;
    m.Einstellen("EUR", "EUR");
    m.K.AddField(kFlag, FieldKind::Text, 1);
    const Blatt blatt = Blatt2(f.block);
    m.Setzen(blatt, static_cast<int>(blatt.size()) - 1);
    m.E.AddField(30, FieldKind::Text, 50);
    m.E.AddField(31, FieldKind::Double);
    m.E.AddField(32, FieldKind::Double);
    WriteText(&m.E, 0, 30, "vorher");
    WriteDouble(&m.E, 0, 31, -1);
    kvi::Journal::Instance().Clear();
    ASSERT_EQ(Funktion(m.E, "25,10,1,12,13,15,14,17,30,31,32"), -1000) << f.box;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{f.box});
    EXPECT_EQ(ReadText(&m.E, 0, 30, 51), "vorher");
    EXPECT_DOUBLE_EQ(ReadDouble(&m.E, 0, 31), -1);
  }
}

// A text that would grow beyond 50 characters is refused, and no field is written.
TEST(AuszahlungsblockGebuehr, ATextBeyond50CharactersIsRefused) {
  FunktionsMasken m;
  m.K.AddField(kFlag, FieldKind::Text, 1);
  m.Setzen(Blatt2(ZweiMal3000()), static_cast<int>(Blatt2(ZweiMal3000()).size()) - 1);
  m.E.AddField(30, FieldKind::Text, 50);
  m.E.AddField(31, FieldKind::Text, 50);
  m.E.AddField(32, FieldKind::Double);
  const std::string lang = "Auszahlungen an Verkäufer und Bank zusammen ";  // 44 characters
  WriteText(&m.E, 0, 30, lang);
  WriteText(&m.E, 0, 31, "Gebühr ");
  WriteDouble(&m.E, 0, 32, -1);
  EXPECT_EQ(Funktion(m.E, "25,10,0,12,13,15,14,17,30,31,32"), 1000);
  EXPECT_EQ(ReadText(&m.E, 0, 30, 51), lang);
  EXPECT_EQ(ReadText(&m.E, 0, 31, 51), "Gebühr ");
  EXPECT_EQ(ReadDouble(&m.E, 0, 32), -1);
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0].text,
            "Länge des Textes der Auszahlung: 56 angegeben, höchstens 50 möglich. Es wurde nichts "
            "geändert.");
}

}  // namespace
