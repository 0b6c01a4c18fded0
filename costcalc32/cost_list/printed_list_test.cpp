// KaViKosKostenListeFuellen sub-function 10: the printed cost list of a KostO sheet and the deed
// list, every command line of the document table compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/cost_list/list_operations.h"
#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "history32/history32.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using namespace kosto_test;
using Befehle = std::vector<std::string>;

// The layout record: widths 9, 4,5 and 3, formats ql, qr, qr, page breaks as given.
std::string Layout(const char* umbruch, int erster, int proSeite) {
  return std::string("table VIVERO\nD_VIV_KEY=!!VIVERO!! D_VIV_BREITE1=9 D_VIV_BREITE2=4,5 ") +
         "D_VIV_BREITE3=3 D_VIV_FORMAT1=ql D_VIV_FORMAT2=qr D_VIV_FORMAT3=qr D_VIV_UMBRUCH=" +
         umbruch + " D_VIV_ERSTER=" + std::to_string(erster) +
         " D_VIV_JESEITE=" + std::to_string(proSeite) + "\n";
}

// The mask with the sheet list (3), the document view (4) and the currency (6).
struct Druck {
  kvi::testing::TestOffice buero;
  CKVI_Window M{buero.Db(), nullptr, "Kostenmaske"};
  TDocView view;
  explicit Druck(const std::string& fixture, const char* waehrung = "EUR") : buero(fixture) {
    M.AddField(3, FieldKind::List);
    M.AddField(4, FieldKind::Long);
    M.AddField(6, FieldKind::Text, 3);
    kvi::WriteLong(&M, 0, 4, kvi::CarryRef(&view));
    kvi::WriteText(&M, 0, 6, waehrung);
    kvi::Journal::Instance().Clear();
  }
  ~Druck() { kvi::Journal::Instance().Clear(); }
  TListBox& Liste() { return *static_cast<TListBox*>(M.Field(3)->control.get()); }
  void Setzen(const Blatt& zeilen) {
    for (const std::string& z : zeilen) Liste().AddString(z.c_str());
  }
  int Drucken(const char* variante) {
    const std::string args = std::string("10,0,") + variante + ",3,4,Kosten,6";
    return KaViKosKostenListeFuellen(&M, 0, args.c_str());
  }
  Befehle Zeilen() { return view.Lines("Kosten"); }
};

// A sheet of one instance: its header, the value, a fee (with '|' and braces in its text), a
// subtracted fee, a disbursement, the sub-total, VAT, the end sum, a text row and an empty line.
Blatt Kaufvertrag() {
  return Verbinden(Zeile("_INST0", "Kaufvertrag"), WertZeile("100.000,00"),
                   BetragsZeile("aGEBU0", "Beurkundung | {§ 36}", "207,00"),
                   BetragsZeile("sGEBU0", "Abzug", "-10,00"),
                   BetragsZeile("aPAUS0", "Auslagen (15,50 EUR)", "15,50"),
                   Schluss("Kaufvertrag", "212,50", "19,00", "40,38", "252,88"),
                   Zeile("_TEXT0", "Zahlbar sofort"), Zeile("_LEER0"));
}

std::string Text(const std::string& t) {
  std::string z = t;
  z.resize(50, ' ');
  return z;
}

// Two columns (the first 9 + 4,5 wide), page breaks before list lines 3, 7 and 11 with the
// running sum (207,00 after the fee; the sub-total 212,50 replaces the sum; VAT added; the end
// sum replaces it); the underline rows not printed; the amount before the first break and above
// the sum rows underlined, the end sum double-underlined; the header bold, the value label
// underlined; '|' and braces of a text shown, not taken as cells or groups.
TEST(KostenListe, CostListWithPageBreaks) {
  Druck d(Layout("1", 3, 4));
  d.Setzen(Kaufvertrag());
  EXPECT_EQ(0, d.Drucken("Kostenblatt"));
  const std::string leer(14, ' ');  // the amount columns 52-65 of a line without amount
  const Befehle erwartet = {
      "Spalten,2",
      "SpaltenBreite,13.50,3.00",
      "SpaltenFormat,\\ql,\\qr",
      "Daten,{\\b " + Text("Kaufvertrag") + "}|" + leer,
      "Daten,{\\ul Geschäftswert" + std::string(24, ' ') + "100.000,00 EUR}|" + leer,
      "Daten,Beurkundung ¦ \\{§ 36\\}" + std::string(30, ' ') + "|{\\ul     207,00 EUR}",
      "Daten," + Text("Zwischensumme") + "|    207,00 EUR",
      "Daten,[SeitenUmbruch]",
      "Daten,{\\b " + Text("Übertrag") + "}|    207,00 EUR",
      "Daten," + Text("Abzug") + "|    -10,00 EUR",
      "Daten," + Text("Auslagen (15,50 EUR)") + "|{\\ul      15,50 EUR}",
      "Daten," + Text("Zwischensumme") + "|    212,50 EUR",
      "Daten," + Text("Zwischensumme") + "|    212,50 EUR",
      "Daten,[SeitenUmbruch]",
      "Daten,{\\b " + Text("Übertrag") + "}|    212,50 EUR",
      "Daten," + Text("19,00 % Umsatzsteuer gem. § 151a KostO") + "|{\\ul      40,38 EUR}",
      "Daten," + Text("Endsumme Kaufvertrag") + "|{\\uldb     252,88 EUR}",
      "Daten," + Text("Zwischensumme") + "|    252,88 EUR",
      "Daten,[SeitenUmbruch]",
      "Daten,{\\b " + Text("Übertrag") + "}|    252,88 EUR",
      "Daten," + Text("Zahlbar sofort") + "|" + leer,
  };
  EXPECT_EQ(erwartet, d.Zeilen());
  EXPECT_EQ(Kaufvertrag(), d.Liste().Items());
}

// Breaks off, at 0, and short lists: with breaks off no break rows, but the line before a first
// break index other than 0 still underlined; a first break at 0 is no break before the first line
// (no empty first page with a carry-over of 0,00), the breaks follow every page of lines from
// there: before line 4 with 207,00 - 10,00 (the subtracted fee lowers the sum carried) and before
// line 8 with 212,50 + 40,38; a list of one line gives the column commands only.
TEST(KostenListe, BreakRulesAndShortLists) {
  {
    Druck d(Layout("0", 3, 4));
    d.Setzen(Kaufvertrag());
    d.Drucken("Kostenblatt");
    const Befehle z = d.Zeilen();
    ASSERT_EQ(3u + 9u, z.size());
    EXPECT_EQ("Daten,Beurkundung ¦ \\{§ 36\\}" + std::string(30, ' ') + "|{\\ul     207,00 EUR}",
              z[5]);
  }
  {
    Druck d(Layout("1", 0, 4));
    d.Setzen(Kaufvertrag());
    d.Drucken("Kostenblatt");
    const Befehle z = d.Zeilen();
    ASSERT_LE(4u, z.size());
    EXPECT_EQ("Daten,{\\b " + Text("Kaufvertrag") + "}|" + std::string(14, ' '), z[3]);
    Befehle uebertraege;
    for (const std::string& zeile : z)
      if (zeile.starts_with("Daten,{\\b " + Text("Übertrag"))) uebertraege.push_back(zeile);
    EXPECT_EQ(uebertraege, (Befehle{"Daten,{\\b " + Text("Übertrag") + "}|    197,00 EUR",
                                    "Daten,{\\b " + Text("Übertrag") + "}|    252,88 EUR"}));
  }
  {
    Druck d(Layout("1", 0, 100));
    d.Setzen({Zeile("_INST0", "Kaufvertrag")});
    d.Drucken("Kostenblatt");
    EXPECT_EQ(3u, d.Zeilen().size());
  }
  {
    // A break on the underline row below the last end sum (line 10, breaks at 3 and 10) begins
    // no page: no row is printed behind it (the last page held the carry-over alone).
    Blatt blatt = Kaufvertrag();
    blatt.erase(blatt.begin() + 11);  // the text row "Zahlbar sofort"
    Druck d(Layout("1", 3, 7));
    d.Setzen(blatt);
    d.Drucken("Kostenblatt");
    const Befehle z = d.Zeilen();
    std::size_t umbrueche = 0;
    for (const std::string& zeile : z) umbrueche += zeile == "Daten,[SeitenUmbruch]";
    EXPECT_EQ(1u, umbrueche);
    ASSERT_FALSE(z.empty());
    EXPECT_EQ("Daten," + Text("Endsumme Kaufvertrag") + "|{\\uldb     252,88 EUR}", z.back());
  }
}

// Three columns where the sheet holds a value determination (a 'Q' line among the lines before
// the last), with the euro sign of the office: the items' values in the middle column (underlined
// above the sum's underline), texts with " EUR)" or ending in " EUR" and amounts with the sign.
// The page breaks count lines of the list: a first break or a page of a negative number of lines,
// or one beyond what a list numbers (the smallest number, whose line before it would wrap round),
// refuses the print naming the layout record, before any command is sent (the mode answers 0
// after a refusal, as after every failure).
TEST(KostenListe, PageBreaksBeyondTheLinesOfAListAreRefused) {
  struct Fall {
    int erster, proSeite;
    const char* box;
  };
  for (const Fall& f : {
           Fall{INT32_MIN, 4,
                "Die erste Umbruchzeile -2.147.483.648 liegt nicht zwischen 0 und "
                "32.767."},
           Fall{-1, 4, "Die erste Umbruchzeile -1 liegt nicht zwischen 0 und 32.767."},
           Fall{3, INT32_MAX,
                "Die Zeilenzahl je Seite 2.147.483.647 liegt nicht zwischen 0 "
                "und 32.767."},
           Fall{3, -4, "Die Zeilenzahl je Seite -4 liegt nicht zwischen 0 und 32.767."},
       }) {
    Druck d(Layout("1", f.erster, f.proSeite));
    d.Setzen(Kaufvertrag());
    EXPECT_EQ(0, d.Drucken("Kostenblatt")) << f.box;
    EXPECT_TRUE(d.Zeilen().empty()) << f.box;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] Der Datensatz VIVERO ist "
                                                   "beschädigt: ") +
                                       f.box + " Es wurde nichts geändert. -> OK"});
  }
}

TEST(KostenListe, ThreeColumnsWithTheEuroSign) {
  Druck d(Layout("0", 0, 0) + "table BUERO\nD_OF_KO_WKRZL=1\n");
  d.Setzen(Verbinden(
      Zeile("_INST0", "Kaufvertrag"), WertKopf(), WertKopfStrich(),
      WertPosten(2, " 1 Grundstück", "80.000,00"), WertPosten(3, " 2 Inventar", "20.000,00"),
      WertSummenStrich(4), WertSumme(5, "100.000,00"), WertZeile("100.000,00"),
      BetragsZeile("aGEBU0", "Beurkundung (Wert 100.000,00 EUR)", "207,00"), Zeile("_LEER0")));
  d.Drucken("Kostenblatt");
  const std::string e = "\x80";
  const std::string betrag(10, ' ');  // the amount columns 52-61 of a line without amount
  const Befehle erwartet = {
      "Spalten,3",
      "SpaltenBreite,9.00,4.50,3.00",
      "SpaltenFormat,\\ql,\\qr,\\qr",
      "Daten,{\\b " + Text("Kaufvertrag") + "}| |" + betrag,
      // The heading above its underline row; an item's cell holds its value and the (empty)
      // amount of the item, its third cell nothing.
      "Daten,{\\ul Wertermittlung }|" + std::string(15, ' ') + betrag + "|",
      "Daten, 1 Grundstück" + std::string(19, ' ') + "|      80.000,00 " + e + betrag + "|",
      "Daten, 2 Inventar" + std::string(21, ' ') + "|{\\ul       20.000,00 " + e + "}" + betrag +
          "|",
      "Daten," + std::string(32, ' ') + "|       100.000,00 " + e + " |" + betrag,
      "Daten,{\\ul Geschäftswert" + std::string(24, ' ') + "100.000,00 " + e + "}| |" + betrag,
      "Daten," + Text("Beurkundung (Wert 100.000,00 " + e + ")") + "| |    207,00 " + e,
  };
  EXPECT_EQ(erwartet, d.Zeilen());
}

// The deed list prints and deletes the lines from the top up to and including the end sum (the
// underline rows deleted unprinted, a text row with a blank behind its cell); what follows stays.
// Without the layout record: 14237, no table, the list as it was.
TEST(KostenListe, DeedListConsumesItsLines) {
  Druck d(Layout("1", 3, 4), "DM");
  const Blatt blatt = {Zeile("_INST0", "Urkunde 12/24"),
                       Zeile("_TEXT0", "Vermerk"),
                       BetragsZeile("aGEBU0", "Beglaubigung", "20,00", " DM"),
                       Strich("ZWISU0", '-', "DM"),
                       BetragsZeile("zWISU1", "Zwischensumme", "20,00", " DM"),
                       Strich("ENDSU0", '-', "DM"),
                       BetragsZeile("eNDSU1", "Endsumme Urkunde 12/24", "20,00", " DM"),
                       Strich("ENDSU2", '=', "DM"),
                       Zeile("_INST0", "Weitere")};
  d.Setzen(blatt);
  EXPECT_EQ(0, d.Drucken("Urkunde"));
  const Befehle erwartet = {
      "Spalten,2",
      "SpaltenBreite,13.50,3.00",
      "SpaltenFormat,\\ql,\\qr",
      "Daten,{\\b " + Text("Urkunde 12/24") + "}|             ",
      "Daten," + Text("Vermerk") + "| " + std::string(13, ' '),
      "Daten," + Text("Beglaubigung") + "|{\\ul      20,00 DM}",
      "Daten," + Text("Zwischensumme") + "|{\\ul      20,00 DM}",
      "Daten," + Text("Endsumme Urkunde 12/24") + "|{\\uldb      20,00 DM}",
  };
  EXPECT_EQ(erwartet, d.Zeilen());
  EXPECT_EQ((Blatt{blatt[blatt.size() - 2], blatt.back()}), d.Liste().Items());

  Druck ohne("", "DM");
  ohne.Setzen(blatt);
  EXPECT_EQ(0, ohne.Drucken("Urkunde"));
  EXPECT_EQ((std::vector<int>{14237}), kvi::Journal::Instance().MessageNumbers());
  EXPECT_TRUE(ohne.view.Tables().empty());
  EXPECT_EQ(blatt, ohne.Liste().Items());
}

// A letter holds the cost list of the sheet once and the list of a deed once. Printed again into
// the same letter, also through a view opened anew for it and after the list was filled afresh
// with a fee more, the cost list writes no table and says so; another letter gets its own. The
// deed list of a deed the letter holds is not written again, its lines leave the list all the
// same so that the walk over the deeds goes on, and the next deed goes into the same letter
// (the view appends it to the table of the same name).
TEST(KostenListe, AListStandsInItsLetterOnce) {
  const std::string box =
      "Box [Meldung] Die Kostenliste steht bereits in diesem Schreiben. Für eine neue Kostenliste "
      "öffnen Sie bitte ein neues Schreiben. Es wurde nichts geändert. -> OK";
  // The walk over the deeds goes on (the deed's lines leave the list): the box only informs.
  const std::string urkundeBox =
      "Box [Meldung] Die Kostenliste dieser Urkunde steht bereits in diesem Schreiben. -> OK";
  {
    Druck d(Layout("0", 0, 0));
    d.view = TDocView(17);
    d.Setzen(Kaufvertrag());
    EXPECT_EQ(0, d.Drucken("Kostenblatt"));
    EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());
    const Befehle einmal = d.Zeilen();
    ASSERT_FALSE(einmal.empty());
    EXPECT_EQ(0, d.Drucken("Kostenblatt"));
    EXPECT_EQ(Befehle{box}, kvi::Journal::Instance().Lines());
    EXPECT_EQ(einmal, d.Zeilen());
    EXPECT_EQ(1u, d.view.Tables().size());

    d.view = TDocView(17);
    d.Liste().ClearList();
    d.Setzen(Verbinden(Zeile("_INST0", "Kaufvertrag"), BetragsZeile("aGEBU0", "Vollzug", "50,00"),
                       Kaufvertrag()));
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, d.Drucken("Kostenblatt"));
    EXPECT_EQ(Befehle{box}, kvi::Journal::Instance().Lines());
    EXPECT_TRUE(d.view.Tables().empty());

    d.view = TDocView(18);
    d.Liste().ClearList();
    d.Setzen(Kaufvertrag());
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, d.Drucken("Kostenblatt"));
    EXPECT_EQ(einmal, d.Zeilen());
    EXPECT_EQ(
        "D_BA_HISTORY=17 D_BA_ART=NOTARLISTE D_BA_AKTE=0\n"
        "D_BA_HISTORY=18 D_BA_ART=NOTARLISTE D_BA_AKTE=0\n",
        d.buero.Dump("BRIEFAUFST"));
  }
  {
    Druck d(Layout("0", 0, 0), "DM");
    const Blatt erste = {Zeile("_INST0", "Urkunde 12/24"),
                         BetragsZeile("aGEBU0", "Beglaubigung", "20,00", " DM"),
                         BetragsZeile("eNDSU1", "Endsumme Urkunde 12/24", "20,00", " DM")};
    const Blatt zweite = {Zeile("_INST0", "Urkunde 13/24"),
                          BetragsZeile("aGEBU0", "Beglaubigung", "20,00", " DM"),
                          BetragsZeile("eNDSU1", "Endsumme Urkunde 13/24", "20,00", " DM")};
    const Blatt beide = Verbinden(erste, zweite);
    d.view = TDocView(17);
    d.Setzen(beide);
    EXPECT_EQ(0, d.Drucken("Urkunde"));
    const Befehle einmal = d.Zeilen();
    ASSERT_EQ(6u, einmal.size());
    EXPECT_EQ(zweite, d.Liste().Items());

    d.Liste().ClearList();
    d.Setzen(beide);
    EXPECT_EQ(0, d.Drucken("Urkunde"));
    EXPECT_EQ(Befehle{urkundeBox}, kvi::Journal::Instance().Lines());
    EXPECT_EQ(1u, d.view.Tables().size());
    EXPECT_EQ(einmal, d.Zeilen());
    EXPECT_EQ(zweite, d.Liste().Items());

    kvi::Journal::Instance().Clear();
    EXPECT_EQ(0, d.Drucken("Urkunde"));
    EXPECT_TRUE(kvi::Journal::Instance().Lines().empty());
    const Befehle beideZeilen = d.Zeilen();
    ASSERT_EQ(12u, beideZeilen.size());
    EXPECT_EQ("Daten,{\\b " + Text("Urkunde 13/24") + "}|             ", beideZeilen[9]);
    EXPECT_TRUE(d.Liste().Items().empty());

    d.view = TDocView(18);
    d.Setzen(beide);
    EXPECT_EQ(0, d.Drucken("Urkunde"));
    EXPECT_EQ(einmal, d.Zeilen());
  }
}

// Another variant, no list or no document view: nothing.
TEST(KostenListe, NothingWithoutVariantListOrView) {
  Druck d(Layout("1", 3, 4));
  d.Setzen(Kaufvertrag());
  EXPECT_EQ(0, d.Drucken("Rechnung"));
  EXPECT_EQ(0, KaViKosKostenListeFuellen(&d.M, 0, "10,0,Kostenblatt,9,4,Kosten,6"));
  EXPECT_EQ(0, KaViKosKostenListeFuellen(&d.M, 0, "10,0,Kostenblatt,3,9,Kosten,6"));
  EXPECT_TRUE(d.view.Tables().empty());
  EXPECT_EQ(Kaufvertrag(), d.Liste().Items());
}

}  // namespace
