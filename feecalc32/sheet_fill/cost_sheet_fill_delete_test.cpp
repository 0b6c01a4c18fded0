// KaViKorKostenBlattFuellen mode 5: deleting a position of the cost sheet with the lines that
// belong to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/cost_sheet_fill_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// The cost-sheet mask with the fields that a deletion enables and disables.
struct Loeschen : kvi::testing::Blatt {
  // Fields 33 to 49 except 40 are buttons, so a test can read from the window state what a
  // deletion enabled or disabled.
  Loeschen() {
    K.AddField(27, FieldKind::Long);
    K.AddField(40, FieldKind::Text, 1);  // VAT mode
    for (int f = 33; f <= 49; ++f)
      if (f != 40 && f != 27) K.AddField(f, FieldKind::Button);
    // Item 9 of the call names this field. With "0" in it, the removal of a VAT line also disables
    // item 13, which is field 43.
    WriteText(&K, 0, 40, "0");
  }
  // The leading 5 is the mode, so items count from the value after it: item 1 is field 10, item 9
  // field 40, item 10 field 33 and items 11 to 16 are fields 41 to 46. Items 20 to 22 are
  // optional, and mode 5 touches fields 47 to 49 just when item 20 is given.
  int Aufruf(bool mitItem20 = false) {
    return Fuellen(K, std::string("5,10,11,12,13,14,15,16,17,40,33,41,42,43,44,45,46,27,18,19") +
                          (mitItem20 ? ",47,48,49" : ""));
  }
  bool Aktiv(int feld) { return K.Field(feld)->control->IsWindowEnabled(); }
  // The flag runs opposite to the one mode 5 passes to its own Sperren: true disables here, while
  // 1 enables there.
  void Sperren(int feld, bool aus) { K.Field(feld)->control->EnableWindow(!aus); }
  // Cuts each line to its first 12 characters and the six at offset 75, the five-letter code and
  // the row digit. A line shorter than 75 characters would make substr throw.
  std::vector<std::string> Kennungen() {
    std::vector<std::string> codes;
    for (const std::string& z : Zeilen()) codes.push_back(z.substr(0, 12) + z.substr(75, 6));
    return codes;
  }
};

// Must cut a line exactly as Kennungen does, since the partner test compares the results of both.
std::string Kurz(const std::string& zeile) {
  return zeile.substr(0, 12) + zeile.substr(75, 6);
}

TEST(KaViKorKostenBlattFuellen, Mode5DeletesAPositionWithItsRows) {
  Loeschen b;
  const std::string a0 = kvi::testing::Zeile("Verwahrgeld", "AFREM0");
  const std::string a1 = BetragsZeile("erste", "aFREM1", "100,00");
  const std::string b0 = kvi::testing::Zeile("Verwahrgeld", "AFREM0");
  const std::string b1 = BetragsZeile("zweite", "aFREM1", "50,00");
  // The selection is a1, the second row of its position. Its row digit 1 takes the start back from
  // index 2 to 1, where a0 goes; a1 then moves up and goes for its non-zero digit, and the digit 0
  // of b0 ends the loop. The same code on b0 does not join the two positions.
  b.Setzen({kInst, a0, a1, b0, b1, kLeer}, 2);
  ASSERT_EQ(0, b.Aufruf());
  EXPECT_EQ((std::vector<std::string>{kInst, b0, b1, kLeer}), b.Zeilen());
  EXPECT_EQ(1, b.Liste().GetSelIndex());
  EXPECT_EQ(1, ReadLong(&b.K, 0, 27));  // rows follow: the instance was recomputed
}

TEST(KaViKorKostenBlattFuellen, Mode5RefusesProtectedLines) {
  for (const char* code :
       {"_INST", "_LEER", "aTIBI", "ATIBI", "eNDSU", "ENDSU", "gESAM", "GESAM"}) {
    Loeschen b;
    const std::vector<std::string> zeilen = {
        kInst, kvi::testing::Zeile("", std::string(code) + "0"), kLeer};
    // The protected line is the selected one; the refusal comes before the first row is deleted,
    // so the sheet must stay as set.
    b.Setzen(zeilen, 1);
    Journal::Instance().Clear();
    EXPECT_EQ(1000, b.Aufruf()) << code;
    EXPECT_EQ(zeilen, b.Zeilen()) << code;
    EXPECT_EQ(std::vector<int>{21005}, Journal::Instance().MessageNumbers()) << code;
  }
  // Nothing selected: nothing to delete, and the call says so (it answered as done) with the
  // answer of a refused deletion (it answered -1000).
  Loeschen b;
  const std::vector<std::string> zeilen = {kInst, BetragsZeile("Gebühr", "aINDI0", "100,00"),
                                           kLeer};
  b.Setzen(zeilen, -1);
  Journal::Instance().Clear();
  EXPECT_EQ(1000, b.Aufruf());
  EXPECT_EQ(zeilen, b.Zeilen());
  EXPECT_EQ(std::vector<std::string>{"Box [Fehler] Im Kostenblatt ist keine Zeile gewählt, deren "
                                     "Position entfernt wird. Es wurde nichts geändert. -> OK"},
            Journal::Instance().Lines());
}

TEST(KaViKorKostenBlattFuellen, Mode5SubTotalTakesItsVatLine) {
  struct Case {
    const char* name;
    int markiert;  // the underline row or the amount row of the sub-total
    bool item20;
  };
  // Both rows lead to the same VAT line at index 4: from the amount row mode 5 looks one line down
  // (3 + 1), from the underline row two (2 + 2).
  const std::vector<Case> cases = {{"amount row", 3, false}, {"underline row", 2, true}};
  const std::string gebuehr = BetragsZeile("Gebühr", "aINDI0", "100,00");
  for (const Case& c : cases) {
    Loeschen b;
    // Disabled beforehand, so that finding them enabled later proves the call did it.
    for (int f : {41, 42, 44, 47}) b.Sperren(f, true);
    b.Setzen({kInst, gebuehr, kvi::testing::Zeile("", "ZWISU0", {{50, std::string(16, '-')}}),
              BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
              BetragsZeile("MwSt", "pMWST0", "19,00"), kLeer},
             c.markiert);
    ASSERT_EQ(0, b.Aufruf(c.item20)) << c.name;
    EXPECT_EQ((std::vector<std::string>{kInst, gebuehr, kLeer}), b.Zeilen()) << c.name;
    for (int f : {41, 42, 44}) EXPECT_TRUE(b.Aktiv(f)) << c.name << " field " << f;
    for (int f : {43, 45, 46}) EXPECT_FALSE(b.Aktiv(f)) << c.name << " field " << f;
    // Without item 20 these fields keep their starting state, 47 disabled and 48 enabled; with it
    // both are reversed.
    EXPECT_EQ(c.item20, b.Aktiv(47)) << c.name;
    EXPECT_EQ(!c.item20, b.Aktiv(48)) << c.name;
  }

  // The first item of the range left empty names no field: the range is the field of the other
  // item alone, never every field from the mask's first on; a negative last item names none
  // either (as a 16-bit field number it ran the range to field 65495).
  for (const char* args : {"5,10,11,12,13,14,15,16,17,40,33,41,42,43,44,,46,27,18,19",
                           "5,10,11,12,13,14,15,16,17,40,33,41,42,43,44,46,-46,27,18,19"}) {
    Loeschen b;
    b.Setzen({kInst, gebuehr, kvi::testing::Zeile("", "ZWISU0", {{50, std::string(16, '-')}}),
              BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
              BetragsZeile("MwSt", "pMWST0", "19,00"), kLeer},
             3);
    ASSERT_EQ(0, Fuellen(b.K, args));
    EXPECT_EQ((std::vector<std::string>{kInst, gebuehr, kLeer}), b.Zeilen()) << args;
    // Field 45 is in neither argument list, so it must stay enabled although it lies next to 46.
    // Field 43 still goes off through item 13.
    for (int f : {33, 41, 42, 44, 45, 47, 48, 49}) EXPECT_TRUE(b.Aktiv(f)) << args << " " << f;
    for (int f : {43, 46}) EXPECT_FALSE(b.Aktiv(f)) << args << " field " << f;
  }

  // A VAT line of 0 under the sub-total: refused.
  Loeschen b;
  const std::vector<std::string> zeilen = {kInst, gebuehr,
                                           BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
                                           BetragsZeile("MwSt", "pMWST0", "0,00"), kLeer};
  // There is no underline row here; the selected amount row at index 2 finds the VAT line directly
  // below it.
  b.Setzen(zeilen, 2);
  Journal::Instance().Clear();
  EXPECT_EQ(1000, b.Aufruf());
  EXPECT_EQ(zeilen, b.Zeilen());
  EXPECT_EQ(std::vector<int>{21005}, Journal::Instance().MessageNumbers());
}

TEST(KaViKorKostenBlattFuellen, Mode5ValueLineTakesTheDifferenceFeeBelowIt) {
  Loeschen b;
  const std::string wert = kvi::testing::Zeile("Wert", "_WERT0", {{30, "        5.000,00 EUR"}});
  const std::string wert2 = kvi::testing::Zeile("Wert 2", "_WERT0", {{30, "        8.000,00 EUR"}});
  // The search finds ADIFF at index 3 and deletes there twice; the aERHO row has then moved up to
  // 3 and goes too. The search stops after this first hit, so the difference fee under the second
  // value line stays. The value line at index 1 is removed last.
  b.Setzen({kInst, wert, BetragsZeile("Gebühr", "aINDI0", "100,00"),
            kvi::testing::Zeile("Differenz", "ADIFF0"), BetragsZeile("(WERT:", "aDIFF1", "10,00"),
            BetragsZeile("Erhöhung", "aERHO0", "3,00"), BetragsZeile("Porto", "aPOST0", "5,00"),
            wert2, kvi::testing::Zeile("Differenz 2", "ADIFF0"),
            BetragsZeile("(WERT: 2", "aDIFF1", "10,00"), kLeer},
           1);
  ASSERT_EQ(0, b.Aufruf());
  std::vector<std::string> codes;
  for (const std::string& z : b.Zeilen()) codes.push_back(z.substr(75, 5));
  EXPECT_EQ(
      (std::vector<std::string>{"_INST", "aINDI", "aPOST", "_WERT", "ADIFF", "aDIFF", "_LEER"}),
      codes);
}

TEST(KaViKorKostenBlattFuellen, Mode5ExpenseFlatRateEnablesItsField) {
  Loeschen b;
  // Field 33 is item 10; it starts disabled so that the enabling by the deletion shows.
  b.Sperren(33, true);
  b.Setzen({kInst, BetragsZeile("Pauschale", "aAUSL0", "20,00"), kLeer}, 1);
  ASSERT_EQ(0, b.Aufruf());
  EXPECT_TRUE(b.Aktiv(33));
  EXPECT_EQ((std::vector<std::string>{kInst, kLeer}), b.Zeilen());
}

TEST(KaViKorKostenBlattFuellen, Mode5InvoiceAndTaxPaymentPartners) {
  // Writes the reference at column 107, where mode 5 compares it to decide which lines form one
  // entry.
  auto mitBezug = [](const std::string& text, const std::string& code, const std::string& bezug) {
    return BetragsZeile(text, code, "10,00", "EUR", {{107, bezug}});
  };
  const std::string gebuehr = BetragsZeile("Gebühr", "aINDI0", "100,00");
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;
    int markiert;
    std::vector<std::string> bleiben;  // the lines left, shortened to text and code
  };
  // In the first case the tax payment A is already gone after the partner search, and B has moved
  // up to its index. The code matches but the reference does not, so B is kept. In the second case
  // the search deletes the tax payment and stops at the invoice line, which then becomes the
  // position to remove. In the third, the match on aRECH1 at index 3 deletes twice at index 2,
  // taking ARECH0 and aRECH1 before the invoice line itself goes.
  const std::vector<Case> cases = {
      {"tax payment without invoice: only its own reference goes",
       {kInst, mitBezug("Steuer A", "aSTPF0", "A"), mitBezug("Steuer B", "aSTPF0", "B"), kLeer},
       1,
       {Kurz(kInst), Kurz(mitBezug("Steuer B", "aSTPF0", "B")), Kurz(kLeer)}},
      {"tax payment with its invoice line below",
       {kInst, mitBezug("Steuer A", "aSTPF0", "A"), mitBezug("Rechnung", "sRECH0", "A"), gebuehr,
        kLeer},
       1,
       {Kurz(kInst), Kurz(gebuehr), Kurz(kLeer)}},
      {"invoice line with its invoice amount of two rows",
       {kInst, mitBezug("Rechnung", "sRECH0", "A"),
        kvi::testing::Zeile("Rechnung", "ARECH0", {{107, "A"}}), mitBezug("Betrag", "aRECH1", "A"),
        gebuehr, kLeer},
       1,
       {Kurz(kInst), Kurz(gebuehr), Kurz(kLeer)}},
      {"invoice amount takes the invoice line above",
       {kInst, mitBezug("Rechnung", "sRECH0", "A"), gebuehr, mitBezug("Betrag", "aRECH0", "A"),
        kLeer},
       3,
       {Kurz(kInst), Kurz(gebuehr), Kurz(kLeer)}},
  };
  // In the last case, the invoice line at index 1 is deleted first, which shifts the selected
  // amount from 3 to 2; the position index must be lowered with it, or the wrong row would be
  // looked at.
  for (const Case& c : cases) {
    Loeschen b;
    b.Setzen(c.zeilen, c.markiert);
    ASSERT_EQ(0, b.Aufruf()) << c.name;
    EXPECT_EQ(c.bleiben, b.Kennungen()) << c.name;
  }
}

}  // namespace
