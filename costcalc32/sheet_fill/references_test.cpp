// KaViKosKostenBlattFuellen sub-function 11: the reference to the deed roll or the cost register.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_fill_testing.h"

namespace {

using namespace kosto_test;

// Fields of the entry mask: the number, the flags of items 9, 10, 11 and 16, the number of item
// 12, the text of the second line, the changed flag; of the cost mask: the code and the counter.
constexpr int kNummer = 40;
constexpr int kBezugKurz = 41;
// 'K' here turns the prefix from "UR-Nr. " into "KR-Nr. "; blank leaves the deed roll.
constexpr int kRegister = 42;
// 'Z' takes columns 125-136 from the number text instead of from kZahl.
constexpr int kAusText = 43;
constexpr int kZahl = 44;
constexpr int kZweite = 45;
constexpr int kZweiterText = 46;
constexpr int kBezugCode = 16;
constexpr int kBezugZaehler = 17;

// Adds the fields that sub-function 11 reads and writes to the masks of the base. The entry mask E
// makes the call; the sheet, the code and the counter belong to the cost mask K.
struct Bezug : Masken {
  Bezug() {
    E.AddField(kNummer, FieldKind::Text, 35);
    for (int f : {kBezugKurz, kRegister, kAusText, kZweite}) E.AddField(f, FieldKind::Text, 1);
    E.AddField(kZahl, FieldKind::Long);
    E.AddField(kZweiterText, FieldKind::Text, 35);
    E.AddField(kGeaendert, FieldKind::Long);
    // Five characters hold the line code without its row digit: "_URNR0" arrives as "_URNR".
    K.AddField(kBezugCode, FieldKind::Text, 5);
    K.AddField(kBezugZaehler, FieldKind::Long);
  }
  // The leading 11 picks the sub-function, so item n is the entry n places behind it: item 2 is
  // field 40, item 9 field 41, item 16 field 45. The order has to match the item list of
  // UrkundenBezug.
  int Aufruf() { return Fuellen(E, "11,10,40,16,17,_URNR0,12,11,14,41,42,43,44,13,15,24,45,46"); }
};

// Two rows above the insertion point, so the reference goes in at index 2.
Blatt BezugOben() {
  return {Zeile("_INST0", "Kaufvertrag"), WertZeile("30.000,00")};
}

TEST(Urkundenbezug, NumberPrefixAndMarks) {
  struct Fall {
    const char* name;
    const char* nummer;
    const char* kurz;
    const char* register_;
    const char* ausText;
    const char* zweite;
    Blatt zeilen;
  };
  // The two whole-number cases miss the limits narrowly: in "1234567890123/5 Meyer" the '/' is at
  // index 13, in "12/abcdefghijk Meyer" the first blank is at index 14, and the name stays in
  // both. Characters 20-31 count from 0: in "8/2005 Schenkung Haus" index 20 is the final 's', and
  // eleven blanks follow it.
  const Fall faelle[] = {
      {"deed roll: the name behind the number goes",
       "123/2004 Meyer",
       "",
       "",
       "",
       "",
       {Zeile("_URNR0", "UR-Nr. 123/2004").Marke(99).Rechts(125, 12, "4711")}},
      {"short number: at most 8 characters, no marks",
       "123/2004 Meyer",
       "1",
       "",
       "",
       "",
       {Zeile("_URNR0", "UR-Nr. 123/2004")}},
      {"cost register, the number from characters 20-31 of the text",
       "17/2004 Kaufvertrag Flurstück 99/1",
       "",
       "K",
       "Z",
       "",
       {Zeile("_URNR0", "KR-Nr. 17/2004").Marke(99).An(125, "Flurstück 99")}},
      {"a text shorter than 32 characters: blanks, never a NUL",
       "8/2005 Schenkung Haus",
       "",
       "",
       "Z",
       "",
       {Zeile("_URNR0", "UR-Nr. 8/2005").Marke(99).An(125, "s")}},
      {"no '/' within the first 13 characters: the whole number",
       "1234567890123/5 Meyer",
       "",
       "",
       "",
       "",
       {Zeile("_URNR0", "UR-Nr. 1234567890123/5 Meyer").Marke(99).Rechts(125, 12, "4711")}},
      {"no blank up to position 12: the whole number",
       "12/abcdefghijk Meyer",
       "",
       "",
       "",
       "",
       {Zeile("_URNR0", "UR-Nr. 12/abcdefghijk Meyer").Marke(99).Rechts(125, 12, "4711")}},
      {"a second line, both marked",
       "123/2004 Meyer",
       "",
       "",
       "",
       "1",
       {Zeile("_URNR0", "UR-Nr. 123/2004").Marke(99).Rechts(125, 12, "4711"),
        Zeile("_URNR1", "- Nachtrag zum Kaufvertrag -").Marke(99).Rechts(125, 12, "4711")}},
      {"a second line of a short number",
       "123/2004",
       "1",
       "",
       "",
       "1",
       {Zeile("_URNR0", "UR-Nr. 123/2004"), Zeile("_URNR1", "- Nachtrag zum Kaufvertrag -")}},
  };
  for (const Fall& f : faelle) {
    // New masks for each case, so that counter, flag and sheet start from the same state.
    Bezug m;
    m.Setzen(Verbinden(BezugOben(), Zeile("_LEER0")), 2);
    kvi::WriteText(&m.E, 0, kNummer, f.nummer);
    kvi::WriteText(&m.E, 0, kBezugKurz, f.kurz);
    kvi::WriteText(&m.E, 0, kRegister, f.register_);
    kvi::WriteText(&m.E, 0, kAusText, f.ausText);
    kvi::WriteText(&m.E, 0, kZweite, f.zweite);
    // Written in every case, like the number 4711 below, so that the flags alone decide whether
    // the text and the number reach the sheet.
    kvi::WriteText(&m.E, 0, kZweiterText, "Nachtrag zum Kaufvertrag");
    kvi::WriteLong(&m.E, 0, kZahl, 4711);
    kvi::WriteLong(&m.K, 0, kBezugZaehler, 4);
    ASSERT_EQ(m.Aufruf(), 0) << f.name;
    ExpectSheet(Verbinden(BezugOben(), f.zeilen, Zeile("_LEER0")), m.Zeilen(), f.name);
    // The selection moves to the blank line pushed down by the insertion: index 3 after one line,
    // 4 after two.
    EXPECT_EQ(m.Markiert(), 2 + static_cast<int>(f.zeilen.size())) << f.name;
    EXPECT_EQ(kvi::ReadText(&m.K, 0, kBezugCode, 6), "_URNR") << f.name;
    // The counter goes from 4 to 5 with a second line too: it counts references, not rows.
    EXPECT_EQ(kvi::ReadLong(&m.K, 0, kBezugZaehler), 5) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 1) << f.name;  // at the last line too
  }
}

// With lines behind it the instance is recalculated and the changed flag set.
TEST(Urkundenbezug, RecalculatedWhenLinesFollow) {
  Bezug m;
  const Blatt ende = {Strich("ENDSU0", '-'),
                      BetragsZeile("eNDSU1", "Endsumme ", "0,00").An(9, "Kaufvertrag"),
                      Strich("ENDSU2", '=')};
  // Index 2 is the first line of the closing block. After the insertion it is row 3 of six, so
  // lines follow and the recalculation runs; the reference carries no amount, and the sum stays
  // 0,00.
  m.Setzen(Verbinden(BezugOben(), ende), 2);
  kvi::WriteText(&m.E, 0, kNummer, "9/2006");
  kvi::WriteText(&m.E, 0, kBezugKurz, "1");
  ASSERT_EQ(m.Aufruf(), 0);
  ExpectSheet(Verbinden(BezugOben(), Zeile("_URNR0", "UR-Nr. 9/2006"), ende), m.Zeilen(), "recalc");
  EXPECT_EQ(m.Markiert(), 3);
  EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 1);
}

}  // namespace
