// Taken once, every step of the lawyer's sheets that takes something from records: called once
// (figures right), again with the same selection, and again after the host's list was filled
// afresh from the records; the sheet, the record-number arrays and the other targets stay as
// the first call left them, and a box says that nothing new was found. Also refused halfway: a
// bad line behind a good one leaves everything as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/list_line.h"
#include "common/record_numbers.h"
#include "feecalc32/testing/fee_sheet_support.h"
#include "feecalc32/testing/sheet_functions_testing.h"
#include "sheetcore/mask_helpers/item_shares.h"
#include "sheetcore/sheet_line/taken_once_testing.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// The amount of the first line of a code in a state, and the number of lines of a code.
std::string BetragDer(const Stand& stand, const std::string& kennung) {
  return kvi::testing::FieldOfFirst(stand, kennung, 50, 12);
}
int AnzahlDer(const Stand& stand, const std::string& kennung) {
  return kvi::testing::CountOf(stand, kennung);
}

// A sheet mask with an entry mask and its sheet, the record-number array in fields 30 and 31.
struct BlattSzene : TakingScene {
  fee_test::CatalogueDb db{"", false};
  Blatt b{"EUR", "RVG", db.Db()};
  BlattSzene() {
    b.Feld(b.K, 30, FieldKind::Long);
    b.Feld(b.K, 31, FieldKind::Long);
  }
  ~BlattSzene() override { ReleaseCarried(ReadLong(&b.K, 0, 31)); }
  Stand State() override {
    Stand s = b.Zeilen();
    s.push_back("Anzahl " + std::to_string(ReadLong(&b.K, 0, 30)));
    for (int32_t n : RecordNumbers(&b.K, 0, 30, 31).Entries())
      s.push_back("Nummer " + std::to_string(n));
    return s;
  }
};

// A line of an account list of modes 15 and 21: date at 1, amount at 11, second amount at 21,
// name at 46, reference at 80, record number at 100.
std::string Buchung(const char* datum, const char* betrag, const char* zweiter, const char* name,
                    const char* nummer) {
  return Linie({{1, datum},
                {11, Rechts(betrag, 10)},
                {21, Rechts(zweiter, 10)},
                {46, name},
                {80, "01.03.2026"},
                {100, Rechts(nummer, 10)}},
               110);
}

// KaViKorKostenBlattFuellen modes 15 and 21: postings of the file's account, the end sum
// selected: court costs 438,00 before it, outside the VAT base: 1.190,00 + 438,00 = 1.628,00; the
// taxable disbursement 50,00 of mode 21 before the sub-total, where the VAT takes it (it stood
// behind the VAT line, untaxed: 1.240,00): 1.050,00 x 1,19 = 1.249,50.
struct Konto : BlattSzene {
  int modus;
  Blattzeilen konto;
  CKVI_Window Z{db.Db(), &b.K, "Buchungen"};
  explicit Konto(int m) : modus(m) {
    for (int f : {2, 3, 4, 5}) b.Feld(Z, f, FieldKind::Long);
    b.Feld(Z, 6, FieldKind::List);
    for (int f = 32; f <= 34; ++f) b.Feld(b.K, f, FieldKind::Long);
    WriteLong(&Z, 0, 3, 1);
    konto = modus == 15
                ? Blattzeilen{Buchung("05.03.2026", "-438,00", "0,00", "Gerichtskasse", "3"),
                              Buchung("20.03.2026", "100,00", "0,00", "Müller", "4")}
                : Blattzeilen{Buchung("05.03.2026", "0,00", "50,00", "Finanzamt", "7"),
                              Buchung("06.03.2026", "0,00", "20,00", "Finanzamt", "8")};
    ListeFuellen(Z, 1, {konto[0], konto[1]}, {0});
    b.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), 5);
  }
  TListBox& Liste() { return *static_cast<TListBox*>(Z.Field(1)->control.get()); }
  int Call() override {
    return Fuellen(Z, modus == 15 ? "15,10,1,11,13,14,15,12,16,17,2,18,3,30,31,32,33,34,6,4,5,19"
                                  : "21,10,1,11,13,14,15,12,16,17,2,18,30,31,19");
  }
  void CheckFirst() override {
    EXPECT_EQ(modus == 15 ? "    1.628,00" : "    1.249,50", BetragDer(b.Zeilen(), "eNDSU"));
    EXPECT_EQ((std::vector<int32_t>{modus == 15 ? 3 : 7}),
              RecordNumbers(&b.K, 0, 30, 31).Entries());
  }
  void RefillList() override {
    Liste().ClearList();
    ListeFuellen(Z, 1, konto, {0});
  }
  bool SelectNewItem() override {
    const int beide[] = {0, 1};
    Liste().SetSelIndexes(beide, 2, true);
    return true;
  }
  void CheckNewItem(const Stand& vorher, const Stand& nachher) override {
    EXPECT_EQ(vorher.size() + 2, nachher.size()) << "one row and one record number more";
    EXPECT_EQ((std::vector<int32_t>{modus == 15 ? 3 : 7, modus == 15 ? 4 : 8}),
              RecordNumbers(&b.K, 0, 30, 31).Entries());
  }
};

// KaViKorKostenBlattFunktion mode 6: the travel record 301 (42,00) before the sub-total.
struct ReiseSzene : BlattSzene {
  CKVI_Window reise{db.Db(), &b.E, "Reisekosten"};
  const Blattzeilen liste = {Linie({{0, "12.03.2026"},
                                    {12, "Fahrt zum Landgericht"},
                                    {43, Rechts("42,00")},
                                    {56, Rechts("0,00")},
                                    {80, Rechts("301")}},
                                   100),
                             Linie({{0, "13.03.2026"},
                                    {12, "Parken"},
                                    {43, Rechts("8,00")},
                                    {56, Rechts("0,00")},
                                    {80, Rechts("302")}},
                                   100)};
  ReiseSzene() {
    ListeFuellen(reise, 20, {liste[0], liste[1]}, {0});
    b.Feld(reise, 21, FieldKind::Text, "0", 1);
    b.Feld(reise, 22, FieldKind::Long);
    b.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), 2);
  }
  TListBox& Liste() { return *static_cast<TListBox*>(reise.Field(20)->control.get()); }
  int Call() override { return Funktion(reise, "6,10,20,11,13,14,15,12,16,17,21,22,18,30,31,19"); }
  void CheckFirst() override {
    EXPECT_EQ("    1.239,98", BetragDer(b.Zeilen(), "eNDSU"));  // 1.042,00 + 197,98
  }
  void RefillList() override {
    Liste().ClearList();
    ListeFuellen(reise, 20, liste, {0});
  }
  bool SelectNewItem() override {
    const int zweite = 1;
    Liste().SetSelIndexes(&zweite, 1, true);
    return true;
  }
  void CheckNewItem(const Stand& vorher, const Stand& nachher) override {
    EXPECT_EQ(vorher.size() + 2, nachher.size());
    EXPECT_EQ(2, AnzahlDer(nachher, "aREIS"));
  }
};

// The advance invoice 0000012/26: 119,00 gross, 100,00 net at 19 %, 119,00 paid.
VorschussZeile Vorschuss(char genommen = ' ') {
  return {.art = 'V',
          .nummer = "0000012/26",
          .betrag = "100,00",
          .offen = "0,00",
          .genommen = genommen,
          .beteiligter = "7",
          .datum = "01.03.2026",
          .satzNummer = "4711",
          .zahlungen = '1',
          .satz = "19,00",
          .brutto = "119,00",
          .gezahlt = "119,00"};
}

// Mode 10: the advance invoice deducted at its net amount; 1.000,00 - 100,00 = 900,00, with
// VAT 171,00: 1.071,00.
struct AbzugSzene : BlattSzene {
  AbzugSzene() {
    b.Feld(b.K, 32, FieldKind::Text, "E", 1);
    ListeFuellen(b.E, 20, {Vorschuss().Text()}, {0});
    b.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), 2);
  }
  TListBox& Liste() { return *static_cast<TListBox*>(b.E.Field(20)->control.get()); }
  // The list line loses its selection when it is marked: the user selects the invoice again.
  int Call() override {
    const int erste = 0;
    Liste().SetSelIndexes(&erste, 1, true);
    return Funktion(b.E, "10,10,20," + kNachrechnungsEinstellungen + ",30,31,32,19");
  }
  void CheckFirst() override {
    EXPECT_EQ("    1.071,00", BetragDer(b.Zeilen(), "eNDSU"));
    EXPECT_EQ((std::vector<int32_t>{4711}), RecordNumbers(&b.K, 0, 30, 31).Entries());
  }
  void RefillList() override {
    Liste().ClearList();
    ListeFuellen(b.E, 20, {Vorschuss().Text()}, {0});
  }
};

// Mode 7: below the end sum of the sheet that deducts it, the VAT the advance invoice contained
// (19,00) and the payment received on it (119,00 with 19,00 VAT).
struct MwstUndZahlungen : BlattSzene {
  MwstUndZahlungen() {
    b.Feld(b.K, 22, FieldKind::Text, "#1 % Umsatzsteuer", 50);
    b.Feld(b.K, 23, FieldKind::Double);
    WriteDouble(&b.K, 0, 23, 19);
    ListeFuellen(b.K, 20, {Vorschuss('X').Text()}, {}, false);
    ListeFuellen(b.K, 21,
                 {Linie({{1, "0000012/26"},
                         {11, Rechts("100,00", 10)},
                         {21, Rechts("19,00", 10)},
                         {41, "20.03.2026"},
                         {51, "19,00"}},
                        56)},
                 {}, false);
    Blattzeilen blatt = {Zeile("I. Instanz", "_INST0"),
                         BetragsZeile("Gebühr", "aINDI0", "1.000,00"),
                         Zeile("Vorschussrechnung R0000012/26", "SRECH0", {{107, "0000012/26"}}),
                         BetragsZeile("vom 01.03.2026 (netto)", "sRECH1", "-100,00", "EUR",
                                      {{81, "MAND3"},
                                       {87, "01.03.2026"},
                                       {97, Rechts("4711", 10)},
                                       {107, "0000012/26"},
                                       {117, Rechts("19,00")},
                                       {129, "19,00"}}),
                         Strich("ENDSU0"),
                         BetragsZeile("Endsumme", "eNDSU1", "900,00"),
                         Doppelstrich("ENDSU2"),
                         kLeer};
    b.Setzen(blatt, 0);
  }
  int Call() override { return Funktion(b.K, "7,10,20,21,19,22,23"); }
  void CheckFirst() override {
    EXPECT_EQ("       19,00", BetragDer(b.Zeilen(), "_TEXT2"));
    EXPECT_EQ(6, AnzahlDer(b.Zeilen(), "_TEXT"));
  }
  void RefillList() override {
    TListBox& liste = *static_cast<TListBox*>(b.K.Field(20)->control.get());
    liste.ClearList();
    liste.AddString(Vorschuss('X').Text().c_str());
  }
  // A payment received since: the block takes it (its row and the row of the VAT in it).
  bool SelectNewItem() override {
    static_cast<TListBox*>(b.K.Field(21)->control.get())
        ->AddString(Linie({{1, "0000012/26"},
                           {11, Rechts("50,00", 10)},
                           {21, Rechts("9,50", 10)},
                           {41, "25.03.2026"},
                           {51, "19,00"}},
                          56)
                        .c_str());
    return true;
  }
  void CheckNewItem(const Stand& vorher, const Stand& nachher) override {
    EXPECT_EQ(vorher.size() + 2, nachher.size());
    EXPECT_EQ(8, AnzahlDer(nachher, "_TEXT"));
  }
};

// Mode 11: the marked advance invoice with 50,00 still open added behind a sub-total.
struct Offen : BlattSzene {
  VorschussZeile v = Vorschuss('X');
  Offen() {
    v.offen = "50,00";
    ListeFuellen(b.K, 20, {v.Text()}, {}, false);
    ListeFuellen(b.K, 21, {}, {}, false);
    b.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), 5);
  }
  int Call() override {
    return Funktion(b.K, "11,10,20," + kNachrechnungsEinstellungen + ",21,19");
  }
  void CheckFirst() override { EXPECT_EQ("    1.240,00", BetragDer(b.Zeilen(), "eNDSU")); }
  void RefillList() override {
    TListBox& liste = *static_cast<TListBox*>(b.K.Field(20)->control.get());
    liste.ClearList();
    liste.AddString(v.Text().c_str());
  }
};

// Mode 26: the VAT increase of an invoice at 16 % to 19 %: net 1.000,00, 30,00 more; behind a
// sub-total of 1.380,00 the end sum is 1.410,00.
struct Erhoehung : BlattSzene {
  VorschussZeile v = Vorschuss('X');
  Erhoehung() {
    v.betrag = "1.000,00";
    v.satz = "16,00";
    v.brutto = "1.160,00";
    v.gezahlt = "580,00";
    v.erhoehung = v.erhoehungZahlung = "0,00";
    ListeFuellen(b.K, 20, {v.Text()}, {}, false);
    const Blattzeilen abzug = {
        Zeile("Abzüglich", "_TEXT0"),
        Zeile("Vorschussrechnung R0000012/26", "SRECH0", {{107, "0000012/26"}}),
        BetragsZeile("vom 01.03.2026 (netto)", "sRECH1", "-1.000,00", "EUR",
                     {{81, "MAND3"},
                      {87, "01.03.2026"},
                      {97, Rechts("4711", 10)},
                      {107, "0000012/26"},
                      {117, Rechts("160,00")},
                      {129, "16,00"}})};
    b.Setzen(Instanz("2.000,00", "380,00", abzug, "1.380,00"), 8);
  }
  TListBox& Liste() { return *static_cast<TListBox*>(b.K.Field(20)->control.get()); }
  int Call() override { return Funktion(b.K, "26,10,20,11,13,14,15,12,16,17,18,19"); }
  void CheckFirst() override {
    EXPECT_EQ("    1.410,00", BetragDer(b.Zeilen(), "eNDSU"));
    EXPECT_EQ("       30,00", BetragDer(b.Zeilen(), "aREMW"));
  }
  // The host completes the list anew (mode 9): the increase marks are gone; the list learns
  // them again from the sheet's row.
  void RefillList() override {
    Liste().ClearList();
    Liste().AddString(v.Text().c_str());
  }
  Stand State() override {
    Stand s = BlattSzene::State();
    for (const std::string& z : Liste().Items()) s.push_back(z);
    return s;
  }
};

// Mode 30: the travel costs of the earlier invoice 0000012/26 (85,00) between two sub-totals.
struct FruehereAuslagen : BlattSzene {
  FruehereAuslagen() {
    ListeFuellen(b.E, 20, {Vorschuss().Text()}, {0});
    ListeFuellen(b.E, 21, {Linie({{43, Rechts("85,00")}, {90, "0000012/26"}}, 100)}, {}, false);
    for (int f = 22; f <= 24; ++f) ListeFuellen(b.E, f, {}, {}, false);
    b.Setzen(Instanz("1.000,00", "190,00", {}, "1.190,00"), 2);
  }
  int Call() override {
    return Funktion(b.E, "30,10,20,21,22,23,24,0,0,0,11,13,14,15,12,16,17,18,19");
  }
  void CheckFirst() override {
    EXPECT_EQ("       85,00", BetragDer(b.Zeilen(), "aSTPF"));
    EXPECT_EQ("    1.291,15", BetragDer(b.Zeilen(), "eNDSU"));  // 1.085,00 + 206,15
  }
  void RefillList() override {
    TListBox& liste = *static_cast<TListBox*>(b.E.Field(20)->control.get());
    liste.ClearList();
    ListeFuellen(b.E, 20, {Vorschuss().Text()}, {0});
  }
};

// A copy of the copy register: mark, kind, pages, record number.
std::string Kopie(char marke, long art, long seiten, long nummer) {
  return Linie({{5, std::string(1, marke)},
                {6, Rechts(std::to_string(art), 5)},
                {21, Rechts(std::to_string(seiten), 5)},
                {30, "Akte"},
                {55, "14.12.2026"},
                {65, Rechts(std::to_string(nummer), 15)},
                {80, Rechts(std::to_string(art), 5)},
                {85, "0"}},
               86);
}

// KaViKorRVG mode 11: 30 pages of kind 1b assigned to the mark 3; the sums price Nr. 7000 VV.
struct KopienSzene : TakingScene {
  CKVI_Window E{nullptr, nullptr, "Kopien"};
  KopienSzene() {
    ListeFuellen(E, 1, {Kopie(' ', 4, 30, 3), Kopie(' ', 8, 20, 4)}, {0});
    ListeFuellen(E, 2, {Kopie(' ', 4, 30, 3), Kopie(' ', 8, 20, 4)}, {}, false);
    for (int f = 3; f <= 13; ++f) E.AddField(f, FieldKind::Long);
    WriteLong(&E, 0, 3, 3);
    WriteLong(&E, 0, 4, 100);
  }
  TListBox& Liste(int f) { return *static_cast<TListBox*>(E.Field(f)->control.get()); }
  int Call() override { return KaViKorRVG(&E, 0, "11,1,2,3,4,5,6,7,8,9,10,11,12,13"); }
  void CheckFirst() override {
    EXPECT_EQ(30, ReadLong(&E, 0, 7));  // the sum of 1b
    EXPECT_EQ(100, ReadLong(&E, 0, 4));
  }
  Stand State() override {
    Stand s = Liste(2).Items();
    for (int f = 4; f <= 13; ++f) s.push_back(std::to_string(ReadLong(&E, 0, f)));
    return s;
  }
  void RefillList() override {
    Liste(1).ClearList();
    ListeFuellen(E, 1, {Kopie(' ', 4, 30, 3), Kopie(' ', 8, 20, 4)}, {0});
  }
  bool SelectNewItem() override {
    const int zweite = 1;
    Liste(1).SetSelIndexes(&zweite, 1, true);
    return true;
  }
  void CheckNewItem(const Stand&, const Stand&) override {
    EXPECT_EQ(30, ReadLong(&E, 0, 7)) << "1b counted once";
    EXPECT_EQ(20, ReadLong(&E, 0, 9)) << "1c";
  }
};

// KaViKorTimeSheet mode 2: the selected time bill 1 at the top of the sheet, its number on the
// amount row. Time bill 2 of the same description and amount is another bill: it goes in beside.
struct Zeitrechnung : TakingScene {
  fee_test::CatalogueDb db{"", false};
  CKVI_Window* mask = db.Mask();
  static std::string Text(const char* nummer) {
    return Linie(
        {{0, Rechts(nummer, 12)}, {12, "Beratung März 2026"}, {80, Rechts("1.234,50", 15)}}, 200);
  }
  Zeitrechnung() {
    mask->AddField(1, FieldKind::List);
    mask->AddField(2, FieldKind::Text, 200);
    mask->AddField(20, FieldKind::Text, 4);
    WriteText(mask, 0, 20, "EUR");
    WriteText(mask, 0, 2, Text("1"));
    Liste().AddString(Zeile("Beratung", "_INST0").c_str());
  }
  TListBox& Liste() { return *FieldInfo(mask, 0, 1).List(); }
  int Call() override { return KaViKorTimeSheet(mask, 0, "2,1,2,20"); }
  void CheckFirst() override {
    EXPECT_EQ("    1.234,50", BetragDer(Liste().Items(), "aTIBI"));
    EXPECT_EQ("           1", kvi::testing::FieldOfFirst(Liste().Items(), "aTIBI", 97, 12));
  }
  Stand State() override { return Liste().Items(); }
  void RefillList() override { WriteText(mask, 0, 2, Text("1")); }
  bool SelectNewItem() override {
    WriteText(mask, 0, 2, Text("2"));
    return true;
  }
  void CheckNewItem(const Stand& vorher, const Stand& nachher) override {
    EXPECT_EQ(vorher.size() + 1, nachher.size());
    EXPECT_EQ(2, AnzahlDer(nachher, "aTIBI"));
    EXPECT_EQ("           2", kvi::testing::FieldOfFirst(nachher, "aTIBI", 97, 12));
  }
};

// KaViKorKopierkosten mode 1: copies (12 and 5 pages) attached to the instance of the selected
// line; the page total grows by 17.
struct Anhang : TakingScene {
  CKVI_Window blatt{nullptr, nullptr, "Kostenblatt"};
  CKVI_Window mitte{nullptr, &blatt, "Auslagen"};
  CKVI_Window eingabe{nullptr, &mitte, "Kopien"};
  static std::string Quelle(const char* seiten, long nummer) {
    return Linie({{21, seiten}, {65, std::to_string(nummer)}}, 100);
  }
  Anhang() {
    for (CKVI_Window* m : {&blatt, &mitte}) {
      m->AddField(10, FieldKind::List);
      m->AddField(11, FieldKind::Long);
    }
    for (int f = 5; f <= 8; ++f) mitte.AddField(f, FieldKind::Long);
    mitte.AddField(19, FieldKind::Long);
    static_cast<TListBox*>(blatt.Field(10)->control.get())
        ->AddString(Zeile("I. Instanz", "_INST0").c_str());
    static_cast<TListBox*>(blatt.Field(10)->control.get())->SetSelIndex(0);
    WriteLong(&blatt, 0, 11, 1);
    WriteLong(&mitte, 0, 19, 40);
    ListeFuellen(eingabe, 2, {Quelle("   12", 101), Quelle("    5", 102), Quelle("    3", 103)},
                 {0, 1});
  }
  ~Anhang() override {
    ReleaseCarried(ReadLong(&mitte, 0, 5));
    ReleaseCarried(ReadLong(&mitte, 0, 6));
  }
  TListBox& Liste() { return *static_cast<TListBox*>(eingabe.Field(2)->control.get()); }
  int Call() override { return KaViKorKopierkosten(&eingabe, 0, "1,0,2,10,11,5,6,7,8,19"); }
  void CheckFirst() override { EXPECT_EQ(57, ReadLong(&mitte, 0, 19)); }
  Stand State() override {
    Stand s;
    for (int f : {7, 8, 19}) s.push_back(std::to_string(ReadLong(&mitte, 0, f)));
    for (int f : {5, 6})
      if (const auto* a = CarriedAs<std::vector<int32_t>>(ReadLong(&mitte, 0, f)))
        for (int32_t n : *a) s.push_back(std::to_string(f) + ": " + std::to_string(n));
    return s;
  }
  void RefillList() override {
    Liste().ClearList();
    ListeFuellen(eingabe, 2, {Quelle("   12", 101), Quelle("    5", 102), Quelle("    3", 103)},
                 {0, 1});
  }
  bool SelectNewItem() override {
    const int dritte = 2;
    Liste().SetSelIndexes(&dritte, 1, true);
    return true;
  }
  void CheckNewItem(const Stand&, const Stand&) override {
    EXPECT_EQ(60, ReadLong(&mitte, 0, 19)) << "only the 3 new pages";
    EXPECT_EQ(3, ReadLong(&mitte, 0, 8));
  }
};

// KaViKorKostenBlattNeu mode 33: the court costs paid (-90,00, posting 4711) shared by two
// participants of 1/2 each: the record 4711, 4500, 4500.
struct Anteile : TakingScene {
  CKVI_Window blatt{nullptr, nullptr, "Kostenblatt"};
  CKVI_Window E{nullptr, &blatt, "Anteile"};
  const std::string zahlung = Linie({{11, Rechts("-90,00")}, {100, Rechts("4711", 10)}}, 110);
  Anteile() {
    ListeFuellen(E, 1,
                 {Linie({{0, "Beteiligter"}, {24, "1/2"}}, 60),
                  Linie({{0, "Beteiligter"}, {24, "1/2"}}, 60)},
                 {}, false);
    ListeFuellen(E, 2, {zahlung}, {0});
    E.AddField(3, FieldKind::Long);
    WriteLong(&E, 0, 3, 2);
    blatt.AddField(4, FieldKind::Long);
    blatt.AddField(5, FieldKind::Long);
  }
  ~Anteile() override { ReleaseCarried(ReadLong(&blatt, 0, 5)); }
  int Call() override { return KaViKorKostenBlattNeu(&E, 0, "33,1,2,3,4,5,0"); }
  void CheckFirst() override { EXPECT_EQ(1, ReadLong(&blatt, 0, 4)); }
  Stand State() override {
    Stand s = {std::to_string(ReadLong(&blatt, 0, 4))};
    if (const auto* a = CarriedAs<PostenAnteile>(ReadLong(&blatt, 0, 5))) {
      for (int32_t n : a->werte) s.push_back(std::to_string(n));
      for (PostenArt art : a->arten) s.push_back(std::string(1, static_cast<char>(art)));
    }
    return s;
  }
  void RefillList() override {
    TListBox& liste = *static_cast<TListBox*>(E.Field(2)->control.get());
    liste.ClearList();
    ListeFuellen(E, 2, {zahlung}, {0});
  }
};

// KaViKorTBLauf mode 3: the telephone costs 12,50, 42 copies for 4,00 and postage 3,00 of the
// proposal put into its sheet; the host's list is the mask's cost fields, written anew.
struct Vorschlag : TakingScene {
  CKVI_Window mask{nullptr, nullptr, "Vorschlagslauf"};
  Vorschlag() {
    mask.AddField(2, FieldKind::List);
    mask.AddField(10, FieldKind::Long);
    for (int f = 20; f <= 22; ++f) mask.AddField(f, FieldKind::Double);
    for (int f = 30; f <= 36; ++f) mask.AddField(f, FieldKind::Text, 50);
    mask.AddField(40, FieldKind::Date);
    Liste().AddString(kInst.c_str());
    Liste().AddString(kLeer.c_str());
    Liste().SetSelIndex(1);
    RefillList();
  }
  TListBox& Liste() { return *static_cast<TListBox*>(mask.Field(2)->control.get()); }
  int Call() override { return KaViKorTBLauf(&mask, 0, "3,2,10,20,21,22,30,31,32,33,34,35,36,40"); }
  void CheckFirst() override {
    EXPECT_EQ(5u, Liste().Items().size());
    EXPECT_EQ("        4,00", BetragDer(Liste().Items(), "aCOPY"));
  }
  Stand State() override { return Liste().Items(); }
  void RefillList() override {
    WriteLong(&mask, 0, 10, 42);
    WriteDouble(&mask, 0, 20, 12.5);
    WriteDouble(&mask, 0, 21, 4);
    WriteDouble(&mask, 0, 22, 3);
    WriteText(&mask, 0, 30, "Kopien");
    WriteText(&mask, 0, 33, "Porto");
    WriteText(&mask, 0, 36, "EUR");
    unsigned short tag = 0;
    StringToJulianDate("31.03.2004", &tag);
    WriteDate(&mask, 0, 40, tag);
  }
  bool SelectNewItem() override {
    WriteDouble(&mask, 0, 22, 4.5);  // more postage since: the position takes the new figure
    return true;
  }
  void CheckNewItem(const Stand& vorher, const Stand& nachher) override {
    EXPECT_EQ(vorher.size(), nachher.size());
    EXPECT_EQ(1, AnzahlDer(nachher, "aPORT"));
    EXPECT_EQ("        4,50", BetragDer(nachher, "aPORT"));
  }
};

TEST(TakenOnce, EveryTakingStepOfTheLawyersSheet) {
  const std::string bereits = " stehen bereits im Kostenblatt. Es wurde nichts geändert.";
  RunTakingCases({
      {"KaViKorKostenBlattFuellen 15", kvi::testing::MakeScene<Konto>(15),
       NothingNewBox("Die gewählten Buchungen" + bereits)},
      {"KaViKorKostenBlattFuellen 21", kvi::testing::MakeScene<Konto>(21),
       NothingNewBox("Die gewählten Steuerzahlungen" + bereits)},
      {"KaViKorKostenBlattFunktion 6", kvi::testing::MakeScene<ReiseSzene>(),
       NothingNewBox("Die gewählten Reisekosten" + bereits)},
      {"KaViKorKostenBlattFunktion 7", kvi::testing::MakeScene<MwstUndZahlungen>(),
       NothingNewBox("Umsatzsteuer und Zahlungen der abgezogenen Rechnungen stehen bereits unter "
                     "der Endsumme. Es wurde nichts geändert.")},
      {"KaViKorKostenBlattFunktion 10", kvi::testing::MakeScene<AbzugSzene>(),
       NothingNewBox("Die gewählten Rechnungen sind bereits abgezogen. Es wurde nichts geändert.")},
      {"KaViKorKostenBlattFunktion 26", kvi::testing::MakeScene<Erhoehung>(),
       NothingNewBox("Keine übernommene Rechnung hat eine noch nicht erhöhte Umsatzsteuer.")},
      {"KaViKorKostenBlattFunktion 30", kvi::testing::MakeScene<FruehereAuslagen>(),
       NothingNewBox("Die Auslagen der gewählten Rechnungen" + bereits)},
      {"KaViKorRVG 11", kvi::testing::MakeScene<KopienSzene>(),
       NothingNewBox("Die gewählten Kopien sind bereits zugeordnet. Es wurde nichts geändert.")},
      {"KaViKorTimeSheet 2", kvi::testing::MakeScene<Zeitrechnung>(),
       NothingNewBox("Die gewählte Zeitabrechnung steht bereits im Kostenblatt. Es wurde nichts "
                     "geändert.")},
      {"KaViKorKopierkosten 1", kvi::testing::MakeScene<Anhang>(),
       NothingNewBox("Die gewählten Einträge sind dem Kostenblatt bereits zugeordnet. Es wurde "
                     "nichts geändert.")},
      {"KaViKorTBLauf 3", kvi::testing::MakeScene<Vorschlag>(),
       NothingNewBox("Die Kosten des Vorschlags stehen bereits im Kostenblatt. Es wurde nichts "
                     "geändert.")},
      {"KaViKorKostenBlattNeu 33", kvi::testing::MakeScene<Anteile>(),
       NothingNewBox("Die gewählten Zahlungen sind bereits aufgeteilt. Es wurde nichts geändert.")},
  });
}

// Mode 11 moves the invoices it adds out of the invoice list: called again, nothing is marked
// and nothing happens; after the list was filled afresh and the invoice marked again, the sheet
// that adds it already takes it once and says so.
TEST(TakenOnce, OpenInvoicesAddedOnce) {
  Offen s;
  ASSERT_EQ(0, s.Call());
  s.CheckFirst();
  const Stand einmal = s.State();
  Journal::Instance().Clear();
  EXPECT_EQ(0, s.Call());
  EXPECT_EQ(einmal, s.State());
  EXPECT_TRUE(Journal::Instance().Lines().empty());
  s.RefillList();
  EXPECT_EQ(0, s.Call());
  EXPECT_EQ(einmal, s.State());
  EXPECT_EQ(
      Journal::Instance().Lines(),
      std::vector<std::string>{NothingNewBox(
          "Die gewählten Rechnungen stehen bereits im Kostenblatt. Es wurde nichts geändert.")});
}

// A step refused halfway: beside a good item the user selects one whose amount (or page count)
// is no number, read after the good item's rows could have gone in. The step is refused with
// the shared box, and the sheet, every list it writes (lines and selection), the record-number
// arrays and the sums are as before; once the bad line is gone, the step takes the good item as
// a first call does.
struct Verdorben {
  std::vector<TListBox*> listen;  // the lists the step may write
  std::function<void()> weg;      // removes the bad line (and its selection)
};
struct VerdorbenerFall {
  const char* name;
  std::function<std::unique_ptr<TakingScene>()> make;
  std::function<Verdorben(TakingScene&)> verderben;
};

TListBox& ListeDes(CKVI_Window& mask, int feld) {
  return *static_cast<TListBox*>(mask.Field(feld)->control.get());
}

// The state of a scene with the lines and the selection of every list of `listen`.
Stand GanzerStand(TakingScene& s, const std::vector<TListBox*>& listen) {
  Stand stand = s.State();
  for (TListBox* liste : listen) {
    for (const std::string& z : liste->Items()) stand.push_back(z);
    std::string auswahl = "Auswahl";
    for (int i : SelectedLines(*liste)) auswahl += " " + std::to_string(i);
    stand.push_back(auswahl);
  }
  return stand;
}

TEST(RefusedHalfway, ABadSecondItemLeavesEverythingAsItWas) {
  const std::vector<VerdorbenerFall> cases = {
      {"KaViKorKostenBlattFunktion 6", kvi::testing::MakeScene<ReiseSzene>(),
       [](TakingScene& t) {
         auto& s = static_cast<ReiseSzene&>(t);
         s.Liste().AddString(Linie({{0, "14.03.2026"},
                                    {12, "Taxi"},
                                    {43, Rechts("abc")},
                                    {56, Rechts("0,00")},
                                    {80, Rechts("303")}},
                                   100)
                                 .c_str());
         const int dritte = 2;
         s.Liste().SetSelIndexes(&dritte, 1, true);
         return Verdorben{{&s.b.Liste(), &s.Liste()}, [&s] { s.Liste().DeleteString(2); }};
       }},
      {"KaViKorKostenBlattFunktion 10", kvi::testing::MakeScene<AbzugSzene>(),
       [](TakingScene& t) {
         auto& s = static_cast<AbzugSzene&>(t);
         VorschussZeile v = Vorschuss();
         v.nummer = "0000013/26";
         v.betrag = "abc";
         s.Liste().AddString(v.Text().c_str());
         const int zweite = 1;
         s.Liste().SetSelIndexes(&zweite, 1, true);
         return Verdorben{{&s.b.Liste(), &s.Liste()}, [&s] { s.Liste().DeleteString(1); }};
       }},
      {"KaViKorKostenBlattFunktion 11", kvi::testing::MakeScene<Offen>(),
       [](TakingScene& t) {
         auto& s = static_cast<Offen&>(t);
         VorschussZeile v = s.v;
         v.nummer = "0000013/26";
         v.offen = "abc";
         ListeDes(s.b.K, 20).AddString(v.Text().c_str());
         return Verdorben{{&s.b.Liste(), &ListeDes(s.b.K, 20), &ListeDes(s.b.K, 21)},
                          [&s] { ListeDes(s.b.K, 20).DeleteString(1); }};
       }},
      {"KaViKorKostenBlattFunktion 7", kvi::testing::MakeScene<MwstUndZahlungen>(),
       [](TakingScene& t) {
         auto& s = static_cast<MwstUndZahlungen&>(t);
         ListeDes(s.b.K, 21).AddString(
             Linie({{1, "0000012/26"}, {11, Rechts("abc", 10)}, {41, "21.03.2026"}}, 56).c_str());
         return Verdorben{{&s.b.Liste(), &ListeDes(s.b.K, 20), &ListeDes(s.b.K, 21)},
                          [&s] { ListeDes(s.b.K, 21).DeleteString(1); }};
       }},
      {"KaViKorKostenBlattFunktion 26", kvi::testing::MakeScene<Erhoehung>(),
       [](TakingScene& t) {
         auto& s = static_cast<Erhoehung&>(t);
         VorschussZeile v = s.v;
         v.nummer = "0000013/26";
         v.betrag = "abc";
         s.Liste().AddString(v.Text().c_str());
         return Verdorben{{&s.b.Liste(), &s.Liste()}, [&s] { s.Liste().DeleteString(1); }};
       }},
      {"KaViKorKostenBlattFunktion 30", kvi::testing::MakeScene<FruehereAuslagen>(),
       [](TakingScene& t) {
         auto& s = static_cast<FruehereAuslagen&>(t);
         VorschussZeile v = Vorschuss();
         v.nummer = "0000013/26";
         ListeDes(s.b.E, 20).AddString(v.Text().c_str());
         const int zweite = 1;
         ListeDes(s.b.E, 20).SetSelIndexes(&zweite, 1, true);
         ListeDes(s.b.E, 21).AddString(
             Linie({{43, Rechts("abc")}, {90, "0000013/26"}}, 100).c_str());
         return Verdorben{{&s.b.Liste(), &ListeDes(s.b.E, 20), &ListeDes(s.b.E, 21)}, [&s] {
                            ListeDes(s.b.E, 20).DeleteString(1);
                            ListeDes(s.b.E, 21).DeleteString(1);
                          }};
       }},
      {"KaViKorRVG 11", kvi::testing::MakeScene<KopienSzene>(),
       [](TakingScene& t) {
         auto& s = static_cast<KopienSzene&>(t);
         std::string kopie = Kopie(' ', 4, 30, 5);
         kopie.replace(21, 5, "  abc");
         s.Liste(1).AddString(kopie.c_str());
         const int dritte = 2;
         s.Liste(1).SetSelIndexes(&dritte, 1, true);
         return Verdorben{{&s.Liste(1), &s.Liste(2)}, [&s] { s.Liste(1).DeleteString(2); }};
       }},
  };
  for (const VerdorbenerFall& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TakingScene> s = c.make();
    const Verdorben v = c.verderben(*s);
    const Stand vorher = GanzerStand(*s, v.listen);
    Journal::Instance().Clear();
    EXPECT_EQ(kFailedNegative, s->Call());
    EXPECT_EQ(vorher, GanzerStand(*s, v.listen));
    const std::vector<std::string> meldungen = Journal::Instance().Lines();
    ASSERT_EQ(1u, meldungen.size());
    EXPECT_NE(std::string::npos, meldungen[0].find("ist keine Zahl. Es wurde nichts geändert."))
        << meldungen[0];

    v.weg();
    Journal::Instance().Clear();
    EXPECT_EQ(0, s->Call());
    s->CheckFirst();
    EXPECT_TRUE(Journal::Instance().Lines().empty());
  }
}

}  // namespace
