// The plain printed cost list: the exact command lines the writer sends to the document view.
#include "feecalc32/cost_list/cost_list_print.h"

#include <gtest/gtest.h>

#include "feecalc32/testing/cost_list_support.h"

using namespace cost_list_test;

namespace {

// One instance with value, fee, flat rate, sub-total, VAT and end sum.
std::vector<std::string> EineInstanz() {
  return {
      L("_INST", 0, "Erste Instanz", "LEER"),
      L("_WERT", 5000, "Gegenstandswert", "WERT"),
      L("aGEBU", 393.9, "1,3 Verfahrensgebühr Nr. 3100 VV"),
      L("aAUSL", 20, "Auslagenpauschale Nr. 7002 VV"),
      L("ZWISU", 0, "", "LINE1"),
      L("zWISU", 413.9, "Zwischensumme"),
      L("pMWST", 78.64, "19,00 % Umsatzsteuer Nr. 7008 VV"),
      L("ENDSU", 0, "", "LINE1"),
      L("eNDSU", 492.54, "Endsumme Erste Instanz"),
      L("ENDSU", 0, "", "LINE2", '2'),
      L("_LEER", 0, "", "LEER"),
  };
}

std::vector<std::string> InstanzGedruckt(const std::string& rand = " |") {
  return {
      "Daten," + rand + "{\\b " + P("Erste Instanz") + "}| " + B(16),
      "Daten," + rand + "{\\ul " + P("Gegenstandswert: 5.000,00 EUR") + "}|" + B(16),
      "Daten," + rand + P("1,3 Verfahrensgebühr Nr. 3100 VV") + "|      393,90 EUR",
      "Daten," + rand + P("Auslagenpauschale Nr. 7002 VV") + "|{\\ul        20,00 EUR}",
      "Daten," + rand + P("Zwischensumme") + "|      413,90 EUR",
      "Daten," + rand + P("19,00 % Umsatzsteuer Nr. 7008 VV") + "|{\\ul        78,64 EUR}",
      "Daten," + rand + P("Endsumme Erste Instanz") + "|{\\uldb       492,54 EUR}",
  };
}

std::vector<std::string> Mit(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

int Drucken(Druckbuero& b, const char* waehrung = "EUR", int textAnzahl = 0,
            const char* texte = nullptr) {
  return kvi::KostenListeTabelle(b.Sheet(), &b.SheetList(), b.SheetList().GetCount(), &b.View(),
                                 "Kosten", waehrung, textAnzahl, texte);
}

TEST(KostenListeTabelle, PrintsAnInstanceRowByRow) {
  Druckbuero b(Buero() + Layout{}.Fixture());
  b.Fill(EineInstanz());
  EXPECT_EQ(Drucken(b), 0);
  ExpectLines(b.Table(), Mit(Kopf3(), InstanzGedruckt()), "drei Spalten");
}

TEST(KostenListeTabelle, TwoColumnLayoutHasNoMarginCell) {
  Layout layout;
  layout.b3 = "0";
  Druckbuero b(Buero() + layout.Fixture());
  b.Fill(EineInstanz());
  EXPECT_EQ(Drucken(b), 0);
  ExpectLines(b.Table(),
              Mit({"Spalten,2", "SpaltenBreite,1.50,11.00", "SpaltenFormat,\\ql,\\ql,\\qr"},
                  InstanzGedruckt("")),
              "zwei Spalten");
}

TEST(KostenListeTabelle, TheLastLineIsNeverPrinted) {
  Druckbuero b(Buero() + Layout{}.Fixture());
  b.Fill({L("aPOST", 12.5, "Porto")});
  EXPECT_EQ(Drucken(b), 0);
  ExpectLines(b.Table(), Kopf3(), "eine Zeile");
}

// Page breaks from line 20, every 30 lines: the carry-over rows come before lines 20, 50 and 80
// with the sum up to the line before; the sum restarts at an instance header (line 60).
TEST(KostenListeTabelle, CarryOverRowsAndPageBreaks) {
  Layout layout;
  layout.umbruch = "1";
  layout.erste = 20;
  layout.proSeite = 30;
  Druckbuero b(Buero() + layout.Fixture());
  std::vector<std::string> blatt{L("_INST", 0, "Erste Instanz", "LEER")};
  for (int i = 1; i < 90; ++i) {
    if (i == 60)
      blatt.push_back(L("_INST", 0, "Zweite Instanz", "LEER"));
    else if (i == 30)
      blatt.push_back(L("pMWST", 0, "0,00 % Umsatzsteuer"));  // not printed, still counted
    else
      blatt.push_back(L("aPOST", 1, "Porto"));
  }
  b.Fill(blatt);
  EXPECT_EQ(Drucken(b), 0);
  std::vector<std::string> t = b.Table();

  auto uebertrag = [](const char* summe) {
    return std::vector<std::string>{"Daten, |" + P("Übertrag") + "|" + summe + " EUR",
                                    "Daten,[SeitenUmbruch]",
                                    "Daten, |{\\b " + P("Übertrag") + "}|" + summe + " EUR"};
  };
  const std::string porto = "Daten, |" + P("Porto") + "|        1,00 EUR";
  const std::string portoUl = "Daten, |" + P("Porto") + "|{\\ul         1,00 EUR}";
  struct Case {
    int zeile;          // command index of the first carry-over row
    const char* summe;  // the sum it shows
    std::string davor;  // the row before it
  } cases[] = {
      {3 + 20, "         19,00", portoUl},         // line 19 is underlined (before the first break)
      {3 + 20 + 3 + 29, "         48,00", porto},  // lines 21 to 49 but the VAT line
      {3 + 20 + 3 + 29 + 3 + 30, "         19,00", porto},  // since the header at line 60
  };
  for (const Case& c : cases) {
    ASSERT_LT(c.zeile + 2, static_cast<int>(t.size()));
    EXPECT_EQ(t[c.zeile - 1], c.davor) << "vor " << c.zeile;
    std::vector<std::string> erwartet = uebertrag(c.summe);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t[c.zeile + k], erwartet[k]) << "Übertrag " << c.zeile;
  }
  EXPECT_EQ(t.size(), 3u + 88u + 9u);  // header, 88 printed lines, three carry-overs
}

// A first break at line 0 is no break before the first line: no empty first page with a
// carry-over of 0,00; the breaks follow every page of lines from there, before lines 2 and 4.
TEST(KostenListeTabelle, AFirstBreakAtLineZeroIsNoBreakBeforeTheFirstLine) {
  Layout layout;
  layout.umbruch = "1";
  layout.erste = 0;
  layout.proSeite = 2;
  Druckbuero b(Buero() + layout.Fixture());
  b.Fill({L("aGEBU", 100, "Gebühr"), L("aPOST", 5, "Porto"), L("aPOST", 7, "Telefon"),
          L("aPOST", 3, "Kopien"), L("aPOST", 1, "Fax"), L("_LEER", 0, "", "LEER")});
  EXPECT_EQ(Drucken(b), 0);
  const std::vector<std::string> t = b.Table();
  ASSERT_EQ(t.size(), 3u + 5u + 6u);  // header, five printed lines, two carry-overs
  EXPECT_EQ(t[3], "Daten, |" + P("Gebühr") + "|      100,00 EUR");
  EXPECT_EQ(t[5], "Daten, |" + P("Übertrag") + "|        105,00 EUR");
  EXPECT_EQ(t[10], "Daten, |" + P("Übertrag") + "|        115,00 EUR");
}

// A break goes before the first row printed from its line on: a break on the underline row below
// the end sum, with nothing printed behind it, begins no page (the last page held the carry-over
// alone); a break on the underline row above the end sum goes before the end sum.
TEST(KostenListeTabelle, NoPageBeganForABreakWithoutRowsBehindIt) {
  const std::vector<std::string> blatt = {
      L("aGEBU", 100, "Gebühr"),       L("pMWST", 19, "19,00 % Umsatzsteuer"),
      L("ENDSU", 0, "", "LINE1", '0'), L("eNDSU", 119, "Endsumme", "BETRAG", '1'),
      L("ENDSU", 0, "", "LINE2", '2'), L("_LEER", 0, "", "LEER")};
  struct Case {
    int erste;
    std::size_t uebertraege;
  };
  for (const Case& c : {Case{4, 0}, Case{2, 1}}) {
    Layout layout;
    layout.umbruch = "1";
    layout.erste = c.erste;
    layout.proSeite = 100;
    Druckbuero b(Buero() + layout.Fixture());
    b.Fill(blatt);
    EXPECT_EQ(Drucken(b), 0);
    const std::vector<std::string> t = b.Table();
    std::size_t umbrueche = 0;
    for (const std::string& zeile : t) umbrueche += zeile == "Daten,[SeitenUmbruch]";
    EXPECT_EQ(c.uebertraege, umbrueche) << c.erste;
    ASSERT_FALSE(t.empty());
    EXPECT_NE(t.back().find("Endsumme"), std::string::npos) << c.erste << ": " << t.back();
  }
}

TEST(KostenListeTabelle, SubtractedLinesLowerTheCarriedSum) {
  Layout layout;
  layout.umbruch = "1";
  layout.erste = 3;
  layout.proSeite = 100;
  Druckbuero b(Buero() + layout.Fixture());
  b.Fill({L("aGEBU", 100, "Gebühr"), L("sGEBU", -40, "angerechnet"), L("sZAHL", -10, "Zahlung"),
          L("aPOST", 5, "Porto"), L("_LEER", 0, "", "LEER")});
  EXPECT_EQ(Drucken(b), 0);
  EXPECT_EQ(b.Table()[6], "Daten, |" + P("Übertrag") + "|         50,00 EUR");
}

TEST(KostenListeTabelle, ValueLineTextsFromTheTextList) {
  Druckbuero b(Buero() + Layout{}.Fixture());
  std::string wert1 =
      fee_test::Row("_WERT", 8000, "WERT", "EUR", 0, "Gegenstandswert").At(141, '2');
  std::string wert2 = fee_test::Row("_WERT", 2000, "WERT", "EUR", 0, "Wert").At(141, '5');
  b.Fill({wert1, wert2, L("_LEER", 0, "", "LEER")});
  EXPECT_EQ(Drucken(b, "EUR", 3, "Ehesache|Versorgungsausgleich|Unterhalt"), 0);
  ExpectLines(b.Table(),
              Mit(Kopf3(), {"Daten, |{\\ul " + P("Gegenstandswert: 8.000,00 EUR") + "}|" + B(16),
                            "Daten, |Versorgungsausgleich|",
                            // digit 5 names no item of three: no text row
                            "Daten, |{\\ul " + P("Wert: 2.000,00 EUR") + "}|" + B(16)}),
              "Texte");
}

TEST(KostenListeTabelle, EuroSignInTextsAndAmounts) {
  Druckbuero b(Buero("EUR", 1) + Layout{}.Fixture());
  b.Fill({L("aHEBE", 25, "Hebegebühr Nr. 1009 VV (Wert: 2.500,00 EUR)"),
          L("aPOST", 3.5, "Porto in EUR bezahlt"), L("_LEER", 0, "", "LEER")});
  EXPECT_EQ(Drucken(b), 0);
  ExpectLines(
      b.Table(),
      Mit(Kopf3(), {"Daten, |" + P("Hebegebühr Nr. 1009 VV (Wert: 2.500,00 €)") + "|       25,00 €",
                    "Daten, |" + P("Porto in € bezahlt") + "|        3,50 €"}),
      "Eurozeichen");
}

// An 'E' row with another row number than 0 prints its amount from column 47.
TEST(KostenListeTabelle, EndSumRowsWithRowNumberOne) {
  struct Case {
    const char* waehrung;
    int zeichen;
    std::string zelle;
  } cases[] = {
      {"DM", 0, "         12,50   "},
      {"EUR", 0, "         12,50    "},
      {"EUR", 1, "         12,50 €"},
  };
  for (const Case& c : cases) {
    Druckbuero b(Buero(c.waehrung, c.zeichen) + Layout{}.Fixture());
    kvi::KostenBlattZeile z;
    z.FeldSetzen(kvi::kSpalteText, "Ihr Guthaben");
    z.FeldSetzen({47, 14}, "         12,50");
    z.FeldSetzen(kvi::kSpalteKennungMitNummer, "ENDSU1");
    b.Fill({std::string(z.Sicht()), L("ENDSU", 0, "", "LINE2", '2'), L("_LEER", 0, "", "LEER")});
    EXPECT_EQ(Drucken(b, c.waehrung), 0);
    std::string zeile = b.Table().size() > 3 ? b.Table()[3] : "";
    EXPECT_EQ(zeile, "Daten, |" + P("Ihr Guthaben") + "|" + c.zelle)
        << c.waehrung << " " << c.zeichen;
  }
}

TEST(KostenListeTabelle, CellTextsCannotChangeTheTable) {
  Druckbuero b(Buero() + Layout{}.Fixture());
  b.Fill({L("aPOST", 1, "Porto | Fax {\\b fett}"), L("_LEER", 0, "", "LEER")});
  EXPECT_EQ(Drucken(b), 0);
  EXPECT_EQ(b.Table().back(),
            "Daten, |" + P("Porto ¦ Fax \\{\\\\b fett\\}", 53) + "|        1,00 EUR");
}

TEST(KostenListeTabelle, MissingLayoutLeavesTheTableEmpty) {
  Druckbuero b(Buero());
  b.Fill(EineInstanz());
  EXPECT_EQ(Drucken(b), 1000);
  ASSERT_EQ(b.View().Tables().size(), 1u);
  EXPECT_TRUE(b.Table().empty());
  EXPECT_EQ(kvi::Journal::Instance().MessageNumbers(), std::vector<int>{14237});
}

// The page breaks count lines of the list: a negative first break or page, or one beyond what a
// list numbers (the smallest number, whose line before it wraps round), refuses the print naming
// the layout record; the table stays empty.
TEST(KostenListeTabelle, PageBreaksBeyondTheLinesOfAListAreRefused) {
  struct Fall {
    int erste, proSeite;
    const char* box;
  };
  for (const Fall& f : {
           Fall{INT32_MIN, 4,
                "Die erste Umbruchzeile -2.147.483.648 liegt nicht zwischen 0 und "
                "32.767."},
           Fall{3, INT32_MAX,
                "Die Zeilenzahl je Seite 2.147.483.647 liegt nicht zwischen 0 "
                "und 32.767."},
           Fall{3, -4, "Die Zeilenzahl je Seite -4 liegt nicht zwischen 0 und 32.767."},
       }) {
    Layout layout;
    layout.umbruch = "1";
    layout.erste = f.erste;
    layout.proSeite = f.proSeite;
    Druckbuero b(Buero() + layout.Fixture());
    b.Fill(EineInstanz());
    EXPECT_EQ(Drucken(b), 1000) << f.box;
    EXPECT_TRUE(b.Table().empty()) << f.box;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] Der Datensatz UKONST ist "
                                                   "beschädigt: ") +
                                       f.box + " Es wurde nichts geändert. -> OK"});
    kvi::Journal::Instance().Clear();
  }
}

TEST(WertZeilenText, LabelOfAValueLine) {
  EXPECT_EQ(kvi::WertZeilenText(P("Gegenstandswert", 38) + "5.000,00 EUR"),
            P("Gegenstandswert: 5.000,00 EUR"));
  EXPECT_EQ(kvi::WertZeilenText(P("Gegenstandswert")), P("Gegenstandswert: "));
  EXPECT_EQ(kvi::WertZeilenText(std::string(50, 'x')), std::string(50, 'x'));
}

}  // namespace
