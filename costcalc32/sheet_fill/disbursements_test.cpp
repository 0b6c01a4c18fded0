// KaViKosKostenBlattFuellen sub-function 1: disbursement positions of one to three rows, the
// total rows of a collection block, copies, absence money with its deduction, court costs with
// the share of one participant, and the closing recalculation behind them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/testing/kosto_fill_testing.h"
#include "officecore3/carried.h"

namespace {

using namespace kosto_test;

// Fields of the entry mask: three row texts, the amount, the changed flag, the extras of items
// 13 and 14 by the code, the share list; of the cost mask: the share table's rows, handle and
// the participant's column.
constexpr int kFlagge = 25;
constexpr int kAbzugText = 26;
constexpr int kAnteilListe = 27;
constexpr int kKopien = 28;
constexpr int kTabellenZeilen = 16;
constexpr int kTabelle = 17;
constexpr int kSpalte = 18;

struct Auslagen : Masken {
  Auslagen() {
    for (int f : {20, 21, 22}) E.AddField(f, FieldKind::Text, 50);
    E.AddField(23, FieldKind::Double);
    E.AddField(kGeaendert, FieldKind::Long);
    E.AddField(kFlagge, FieldKind::Text, 1);
    E.AddField(kAbzugText, FieldKind::Text, 50);
    E.AddField(kAnteilListe, FieldKind::List);
    E.AddField(kKopien, FieldKind::Long);
    for (int f : {kTabellenZeilen, kTabelle, kSpalte}) K.AddField(f, FieldKind::Long);
  }
  void Eingeben(const std::vector<std::string>& texte, double betrag) {
    for (int i = 0; i < 3; ++i)
      kvi::WriteText(&E, 0, 20 + i, i < static_cast<int>(texte.size()) ? texte[i] : "");
    kvi::WriteDouble(&E, 0, 23, betrag);
  }
  // The items up to 12, then the code and the items behind it.
  int Aufruf(const std::string& code, const std::string& danach = "") {
    return Fuellen(E, "1,10,20,21,22,23,11,12,14," + code + ",13,15,24" + danach);
  }
};

Blatt AuslagenOben() {
  return {Zeile("_INST0", "Kaufvertrag"), WertZeile("30.000,00")};
}

// The rows go before the selected last line, which stays selected; nothing follows, so nothing
// is recalculated, and the changed flag learns of the new rows all the same.
TEST(Auslagenposition, RowsByCode) {
  struct Fall {
    const char* name;
    std::string code;
    std::string danach;  // items from 13 on
    std::vector<std::string> texte;
    double betrag;
    std::string flagge;  // the text field of item 13
    long kopien;
    Blatt zeilen;
  };
  const Fall faelle[] = {
      {"collection total, two rows",
       "SHEBE",
       ",25",
       {"Hebegebühr gem. § 149 KostO", "auf 2.500,00 EUR"},
       12.50,
       "M",
       0,
       {Zeile("SHEBE0", "Hebegebühr gem. § 149 KostO").Marke(81, 'M'),
        Zeile("sHEBE1", "auf 2.500,00 EUR").Betrag("-12,50").Marke(81, 'M')}},
      {"collection total without flag: a blank, no NUL",
       "SHEBE",
       ",25",
       {"Hebegebühr"},
       1,
       "",
       0,
       {Zeile("sHEBE0", "Hebegebühr").Betrag("-1,00")}},
      {"copies on every row",
       "ACOPY",
       ",28",
       {"Dokumentenpauschale", "§ 136 KostO"},
       4.5,
       "",
       3,
       {Zeile("ACOPY0", "Dokumentenpauschale").Rechts(86, 8, "3"),
        Zeile("aCOPY1", "§ 136 KostO").Betrag("4,50").Rechts(86, 8, "3")}},
      {"absence money with its deduction",
       "aABWE",
       ",25,26",
       {"Abwesenheitsgeld § 153 KostO"},
       100,
       "1",
       0,
       {Zeile("aABWE0", "Abwesenheitsgeld § 153 KostO").Betrag("100,00"),
        Zeile("sABWE1", "abzüglich der Hälfte").Betrag("-50,00")}},
      {"absence money without deduction",
       "aABWE",
       ",25,26",
       {"Abwesenheitsgeld"},
       100,
       "0",
       0,
       {Zeile("aABWE0", "Abwesenheitsgeld").Betrag("100,00")}},
      {"absence money, item 13 absent",
       "aABWE",
       "",
       {"Abwesenheitsgeld"},
       100,
       "1",
       0,
       {Zeile("aABWE0", "Abwesenheitsgeld").Betrag("100,00")}},
      {"three rows",
       "APOST",
       "",
       {"Post", "und", "Telefon"},
       7.2,
       "",
       0,
       {Zeile("APOST0", "Post"), Zeile("APOST1", "und"),
        Zeile("aPOST2", "Telefon").Betrag("7,20")}},
      {"no text: one row", "APOST", "", {}, 3, "", 0, {Zeile("aPOST0").Betrag("3,00")}},
      {"a text after an empty one is not read",
       "APOST",
       "",
       {"", "Porto"},
       3,
       "",
       0,
       {Zeile("aPOST0").Betrag("3,00")}},
  };
  for (const Fall& f : faelle) {
    Auslagen m;
    const Blatt vorher = Verbinden(AuslagenOben(), Zeile("_LEER0"));
    m.Setzen(vorher, 2);
    m.Eingeben(f.texte, f.betrag);
    kvi::WriteText(&m.E, 0, kFlagge, f.flagge);
    kvi::WriteText(&m.E, 0, kAbzugText, "abzüglich der Hälfte");
    kvi::WriteLong(&m.E, 0, kKopien, f.kopien);
    ASSERT_EQ(m.Aufruf(f.code, f.danach), 0) << f.name;
    ExpectSheet(Verbinden(AuslagenOben(), f.zeilen, Zeile("_LEER0")), m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), static_cast<int>(vorher.size() + f.zeilen.size()) - 1) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 1) << f.name;
  }
}

// Court costs of one participant: the key is the amount in cents with the fraction cut off, and
// the row of the share table with that key gives the share of the participant's column.
TEST(Auslagenposition, CourtCostsTakeTheParticipantsShare) {
  struct Fall {
    const char* name;
    double betrag;
    long zeilen;    // rows of the share table
    bool mitListe;  // the share list of the entry mask exists
    Blatt erwartet;
  };
  const Fall faelle[] = {
      {"key 1250, column 1",
       12.50,
       2,
       true,
       {Zeile("AGERI0", "Gerichtskosten").Marke(86, 'P').Rechts(97, 10, "1250"),
        Zeile("aGERI1", "Grundbuchamt").Betrag("6,25").Marke(86, 'P').Rechts(97, 10, "1250")}},
      {"1.15 gives the key 114 (its double times 100 lies just below 115): no row has it",
       1.15,
       2,
       true,
       {Zeile("AGERI0", "Gerichtskosten").Marke(86, 'P').Rechts(97, 10, "114"),
        Zeile("aGERI1", "Grundbuchamt").Betrag("1,15").Marke(86, 'P').Rechts(97, 10, "114")}},
      {"without the share list the amount stays",
       12.50,
       2,
       false,
       {Zeile("AGERI0", "Gerichtskosten").Marke(86, 'P').Rechts(97, 10, "1250"),
        Zeile("aGERI1", "Grundbuchamt").Betrag("12,50").Marke(86, 'P').Rechts(97, 10, "1250")}},
      {"without table rows nothing is shared",
       12.50,
       0,
       true,
       {Zeile("AGERI0", "Gerichtskosten"), Zeile("aGERI1", "Grundbuchamt").Betrag("12,50")}},
  };
  for (const Fall& f : faelle) {
    Auslagen m;
    m.Setzen(Verbinden(AuslagenOben(), Zeile("_LEER0")), 2);
    m.Eingeben({"Gerichtskosten", "Grundbuchamt"}, f.betrag);
    const int32_t tabelle = kvi::Carry(kvi::CarriedArray<int32_t>{115, 57, 58, 1250, 300, 625});
    kvi::WriteLong(&m.K, 0, kTabellenZeilen, f.zeilen);
    kvi::WriteLong(&m.K, 0, kTabelle, tabelle);
    kvi::WriteLong(&m.K, 0, kSpalte, 1);
    auto& teilnehmer = *static_cast<TListBox*>(m.E.Field(kAnteilListe)->control.get());
    teilnehmer.AddString("Käufer");
    teilnehmer.AddString("Verkäufer");
    ASSERT_EQ(m.Aufruf("AGERI", ",16,17,18," + std::to_string(f.mitListe ? kAnteilListe : 99)), 0)
        << f.name;
    ExpectSheet(Verbinden(AuslagenOben(), f.erwartet, Zeile("_LEER0")), m.Zeilen(), f.name);
    kvi::ReleaseCarried(tabelle);
  }
}

// With lines behind it the position goes before the first row of the selected position, the
// instance is recalculated and the changed flag set; the selection stays on its line.
TEST(Auslagenposition, BeforeTheSelectedPositionWithTheRecalculation) {
  Auslagen m;
  const Blatt ende = {Strich("ENDSU0", '-'),
                      BetragsZeile("eNDSU1", "Endsumme ", "96,00").An(9, "Kaufvertrag"),
                      Strich("ENDSU2", '=')};
  const Zeile gebuehr = GebuehrZeile("Beurkundung", "10,00", "10", "96,00");
  m.Setzen(Verbinden(AuslagenOben(), gebuehr, ende), 4);  // row 1 of the end sum
  m.Eingeben({"Post"}, 20);
  ASSERT_EQ(m.Aufruf("APOST"), 0);
  ExpectSheet(Verbinden(AuslagenOben(), gebuehr, Zeile("aPOST0", "Post").Betrag("20,00"),
                        Strich("ENDSU0", '-'),
                        BetragsZeile("eNDSU1", "Endsumme ", "116,00").An(9, "Kaufvertrag"),
                        Strich("ENDSU2", '=')),
              m.Zeilen(), "before the end sum");
  EXPECT_EQ(m.Markiert(), 5);
  EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 1);
}

}  // namespace
