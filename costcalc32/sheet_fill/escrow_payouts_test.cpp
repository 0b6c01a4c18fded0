// KaViKosKostenBlattFuellen sub-functions 3 (item 2 = 3), 29 and 28: the collection fee of a
// payout typed into an entry mask, the payouts of the escrow movement list under the heading of
// their mass with their record numbers, and the preparation of the movement list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/record_numbers.h"
#include "costcalc32/testing/kosto_fill_testing.h"
#include "officecore3/carried.h"

namespace {

using namespace kosto_test;

// Fields of the cost mask: the § 144a flag and the `SatzNrListe`; of the entry mask: the
// amount, the text, the currency it was entered in, the changed flag, the movement list, the
// mass number and its short code.
constexpr int kNach144a = 16;
constexpr int kBetrag = 30;
constexpr int kBewegungen = 40;
constexpr int kMasse = 41;
constexpr int kKurz = 42;

struct Treuhand : Masken {
  Treuhand() {
    K.AddField(kNach144a, FieldKind::Text, 1);
    K.AddField(kAnzahl, FieldKind::Long);
    K.AddField(kNummern, FieldKind::Long);
    E.AddField(kBetrag, FieldKind::Double);
    E.AddField(kText, FieldKind::Text, 50);
    E.AddField(kEingabe, FieldKind::Text, 3);
    E.AddField(kGeaendert, FieldKind::Long);
    E.AddField(kBewegungen, FieldKind::MultiList);
    E.AddField(kMasse, FieldKind::Text, 8);
    E.AddField(kKurz, FieldKind::Text, 3);
  }
  ~Treuhand() { kvi::ReleaseCarried(kvi::ReadLong(&K, 0, kNummern)); }
  // Sub-function 3 with item 2 = 3; `marke` is item 12 ("44" on the mask of several subjects).
  int Auszahlung(double betrag, const std::string& eingabe = "EUR",
                 const std::string& marke = "0") {
    kvi::WriteDouble(&E, 0, kBetrag, betrag);
    kvi::WriteText(&E, 0, kText, "Hebegebühr § 149 KostO");
    kvi::WriteText(&E, 0, kEingabe, eingabe);
    return Fuellen(E, "3,10,3,30,20,11,12,14,AHEBE0,13,15,31," + marke + ",24,16");
  }
  TListBox& Bewegungen() { return *static_cast<TListBox*>(E.Field(kBewegungen)->control.get()); }
  void BewegungenSetzen(const Blatt& zeilen, const std::vector<int>& ausgewaehlt) {
    Bewegungen().ClearList();
    for (const std::string& z : zeilen) Bewegungen().AddString(z.c_str());
    for (int i : ausgewaehlt) Bewegungen().SetSelIndexes(&i, 1, true);
  }
  // Sub-function 29 for the mass and its short code.
  int Masse(const std::string& masse, const std::string& kurz) {
    kvi::WriteText(&E, 0, kMasse, masse);
    kvi::WriteText(&E, 0, kKurz, kurz);
    return Fuellen(E, "29,10,40,11,12,14,41,42,13,24,17,18,15,16");
  }
  void SatzNummern(const std::vector<int32_t>& nummern) {
    kvi::RecordNumbers(&K, 0, kAnzahl, kNummern).Replace(nummern);
  }
  std::vector<int32_t> SatzNummern() {
    return kvi::RecordNumbers(&K, 0, kAnzahl, kNummern).Entries();
  }
};

Zeile Endsumme(const char* betrag) {
  return BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", betrag);
}

// The text line of an entry mask and the rows of the fee.
Blatt Eingetragen(const std::string& auszahlung, const char* betrag, const char* gebuehr,
                  const char* dm = "", const char* w = " EUR") {
  Zeile zeile = BetragsZeile("aHEBE1", "(Auszahlung " + std::string(betrag) + w + ")", gebuehr, w);
  zeile.Rechts(81, 15, auszahlung);
  if (*dm) zeile.Rechts(130, 16, dm);
  return {Zeile("AHEBE0", "Hebegebühr § 149 KostO"), zeile};
}
Blatt EingetragenErmaessigt(const char* betrag, const char* gebuehr) {
  return {
      Zeile("AHEBE0", "Hebegebühr § 149 KostO"),
      Zeile("AHEBE1", "(Auszahlung " + std::string(betrag) + " EUR)"),
      BetragsZeile("aHEBE2", "ermässigt nach §144a", gebuehr).Rechts(81, 15, betrag).Marke(110)};
}

TEST(HebePosition, PayoutByCurrencyTableAndReduction) {
  struct Fall {
    const char* name;
    const char* waehrung;
    const char* tabelle;
    const char* region;
    const char* nach144a;
    double betrag;
    const char* eingabe;
    Blatt zeilen;
  };
  const Fall faelle[] = {
      // 50 + 0,5 % of 5.000
      {"DM sheet", "DM", "NEU", "WEST", "", 10000, "DM",
       Eingetragen("10.000,00", "10.000,00", "75,00", "", " DM")},
      // 1,00 x 0,90 is raised to 1,00
      {"region without percentage", "EUR", "EUR", "OST", "", 100, "EUR",
       Eingetragen("100,00", "100,00", "1,00")},
      // 25 + 0,5 % of 7.500 = 62,50; x 0,8
      {"reduced under § 144a", "EUR", "EUR", "OST", "1", 10000, "EUR",
       EingetragenErmaessigt("10.000,00", "50,00")},
      // DM step value 1.955,83: 19,558 -> 19,60 DM -> 10,02 EUR
      {"table N, entered in EUR", "EUR", "NEU", "WEST", "", 1000, "EUR",
       Eingetragen("1.000,00", "1.000,00", "10,02", "1.955,83")},
      // 1000 DM = 511,29 EUR; 10,00 DM -> 5,11 EUR
      {"table A, entered in DM", "EUR", "ALT", "WEST", "", 1000, "DM",
       Eingetragen("511,29", "511,29", "5,11", "1.000,00")},
      // The flag reduces only on table E.
      {"table N with the flag", "EUR", "NEU", "WEST", "1", 1000, "EUR",
       Eingetragen("1.000,00", "1.000,00", "10,02", "1.955,83")},
  };
  for (const Fall& f : faelle) {
    Treuhand m;
    m.Einstellen(f.waehrung, f.tabelle);
    kvi::WriteText(&m.K, 0, kRegion, f.region);
    kvi::WriteText(&m.K, 0, kNach144a, f.nach144a);
    m.Setzen({kInst, kLeer}, 1);
    ASSERT_EQ(m.Auszahlung(f.betrag, f.eingabe), 0) << f.name;
    ExpectSheet(Verbinden(kInst, f.zeilen, kLeer), m.Zeilen(), f.name);
    // The selected line stays selected; nothing follows it, so nothing is recalculated, and the
    // changed flag learns of the new rows all the same.
    EXPECT_EQ(m.Markiert(), static_cast<int>(f.zeilen.size()) + 1) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 1) << f.name;
  }
}

// Lines behind the payout: the recalculation prices it again as the entry did (also a million
// paid out, which the amount text carries whole) and the end sum takes it on.
TEST(HebePosition, RecalculatedWithTheLinesBehind) {
  struct Fall {
    const char* name;
    const char* nach144a;
    double betrag;
    const char* marke;
    Blatt zeilen;
    int geaendert;
  };
  const Fall faelle[] = {
      {"reduced", "1", 10000, "0", EingetragenErmaessigt("10.000,00", "50,00"), 1},
      // 62,50 + 0,25 % of 990.000
      {"a million", "", 1000000, "0", Eingetragen("1.000.000,00", "1.000.000,00", "2.537,50"), 1},
      {"on the mask of several subjects", "", 1000, "44",
       Eingetragen("1.000,00", "1.000,00", "10,00"), 0},
  };
  for (const Fall& f : faelle) {
    Treuhand m;
    kvi::WriteText(&m.K, 0, kNach144a, f.nach144a);
    m.Setzen({kInst, kLeer, Endsumme("0,00")}, 1);
    ASSERT_EQ(m.Auszahlung(f.betrag, "EUR", f.marke), 0) << f.name;
    const char* gebuehr = f.zeilen.size() == 3 ? "50,00" : f.betrag > 1000 ? "2.537,50" : "10,00";
    ExpectSheet(Verbinden(kInst, f.zeilen, kLeer, Endsumme(gebuehr)), m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), static_cast<int>(f.zeilen.size()) + 1) << f.name;
    EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), f.geaendert) << f.name;
  }
}

// A line of the escrow movement list: date at 1, amount at 12-26, booking text at 30, record
// number at 80-91; 92 characters long unless more is given.
std::string Bewegung(const std::string& datum, const std::string& betrag, const std::string& text,
                     const std::string& nummer, const std::string& danach = "") {
  return kvi::testing::Linie({{1, datum},
                              {12 + 15 - static_cast<int>(betrag.size()), betrag},
                              {30, text},
                              {92 - static_cast<int>(nummer.size()), nummer}},
                             92) +
         danach;
}

Blatt Masse1AB() {
  return {Zeile("_HEBE0", "Abrechnung Masse-Nr. 1").An(81, "AB")};
}

// The text line and the fee rows of a movement, marked 'M' with its record number.
Blatt Ausgezahlt(const std::string& betrag, const std::string& datum, const std::string& nummer,
                 const char* gebuehr, const char* dm = "") {
  auto markiert = [&](Zeile z) { return z.An(96, "M").Rechts(97, 12, nummer); };
  Zeile zeile = BetragsZeile("aHEBE1", "(Auszahlung " + betrag + " EUR vom " + datum + ")", gebuehr)
                    .Rechts(81, 15, betrag);
  if (*dm) zeile.Rechts(130, 16, dm);
  return {markiert(Zeile("AHEBE0", "§ 149 KostO (Hebegebühr)")), markiert(zeile)};
}

// Two movements of one mass under a new heading; the record numbers join the three taken
// before, the old list is released; nothing follows the selection, so nothing is recalculated.
TEST(TreuhandAuszahlungen, SelectedMovementsUnderTheHeadingOfTheirMass) {
  Treuhand m;
  m.Setzen({kInst, kLeer}, 1);
  m.BewegungenSetzen({Bewegung("01.03.2002", "1.000,00", "Kaufpreis", "4711"),
                      Bewegung("02.03.2002", "50,00", "Nicht gewählt", "4712"),
                      Bewegung("15.03.2002", "3.000,00", "Kaufpreisrest", "4713")},
                     {0, 2});
  m.SatzNummern({1, 2, 3});
  const int32_t alt = kvi::ReadLong(&m.K, 0, kNummern);
  const std::size_t objekte = kvi::CarriedCount();
  ASSERT_EQ(m.Masse("1", "AB"), 0);
  // 1 % of 1.000; 25 + 0,5 % of 500
  ExpectSheet(Verbinden(kInst, Masse1AB(), Ausgezahlt("1.000,00", "01.03.2002", "4711", "10,00"),
                        Ausgezahlt("3.000,00", "15.03.2002", "4713", "27,50"), kLeer),
              m.Zeilen(), "two movements");
  EXPECT_EQ(m.Markiert(), 6);
  EXPECT_EQ(kvi::ReadLong(&m.K, 0, kAnzahl), 5);
  EXPECT_EQ(m.SatzNummern(), (std::vector<int32_t>{1, 2, 3, 4711, 4713}));
  EXPECT_EQ(kvi::CarriedObject(alt), nullptr);
  EXPECT_EQ(kvi::CarriedCount(), objekte);
  EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 1);  // the sheet changed, nothing follows
}

// The heading above the selection is found again when its number (with blanks behind) and
// short code are the mass's; another mass gets its own heading. The list grows over the calls.
TEST(TreuhandAuszahlungen, HeadingFoundAgainOrNew) {
  struct Fall {
    const char* name;
    const char* masse;
    const char* kurz;
    bool neu;
  };
  const Fall faelle[] = {
      {"the same mass", "1", "AB", false},
      {"the same mass, blanks behind", "1  ", "AB ", false},
      {"another short code", "1", "CD", true},
      {"another number", "12", "AB", true},
  };
  for (const Fall& f : faelle) {
    Treuhand m;
    const Blatt erste = Ausgezahlt("1.000,00", "01.03.2002", "4711", "10,00");
    m.Setzen(Verbinden(kInst, Masse1AB(), erste, kLeer), 4);
    m.SatzNummern({4711});
    m.BewegungenSetzen({Bewegung("20.03.2002", "500,00", "Grundsteuer", "4714")}, {0});
    ASSERT_EQ(m.Masse(f.masse, f.kurz), 0) << f.name;
    Blatt kopf;
    if (f.neu)
      kopf = {Zeile("_HEBE0", std::string("Abrechnung Masse-Nr. ") + f.masse).An(81, f.kurz)};
    ExpectSheet(Verbinden(kInst, Masse1AB(), erste, kopf,
                          Ausgezahlt("500,00", "20.03.2002", "4714", "5,00"), kLeer),
                m.Zeilen(), f.name);
    EXPECT_EQ(m.SatzNummern(), (std::vector<int32_t>{4711, 4714})) << f.name;
  }
  // The heading of the same mass in an earlier instance heads none of the next instance's
  // payouts: the payout gets a heading of its own in its instance (it stood without one).
  Treuhand m;
  const Blatt erste = Ausgezahlt("1.000,00", "01.03.2002", "4711", "10,00");
  const Zeile zweite = Zeile("_INST0", "Zweite Instanz");
  m.Setzen(Verbinden(kInst, Masse1AB(), erste, zweite, kLeer), 5);
  m.SatzNummern({4711});
  m.BewegungenSetzen({Bewegung("20.03.2002", "500,00", "Grundsteuer", "4714")}, {0});
  ASSERT_EQ(m.Masse("1", "AB"), 0);
  ExpectSheet(Verbinden(kInst, Masse1AB(), erste, zweite, Masse1AB(),
                        Ausgezahlt("500,00", "20.03.2002", "4714", "5,00"), kLeer),
              m.Zeilen(), "an earlier instance");
}

// Reduced under § 144a: the text row, the "(Auszahlung ..." row and the reduced amount row, the
// first and the last marked; with lines behind, the recalculation prices them as the fill did
// and the changed flag is set.
TEST(TreuhandAuszahlungen, ReducedAndRecalculated) {
  Treuhand m;
  kvi::WriteText(&m.K, 0, kNach144a, "1");
  m.Setzen({kInst, kLeer, Endsumme("0,00")}, 1);
  m.BewegungenSetzen({Bewegung("01.03.2002", "10.000,00", "Kaufpreis", "4711")}, {0});
  ASSERT_EQ(m.Masse("1", "AB"), 0);
  auto markiert = [](Zeile z) { return z.An(96, "M").Rechts(97, 12, "4711"); };
  // 62,50 x 0,8
  ExpectSheet(Verbinden(kInst, Masse1AB(), markiert(Zeile("AHEBE0", "§ 149 KostO (Hebegebühr)")),
                        Zeile("AHEBE1", "(Auszahlung 10.000,00 EUR vom 01.03.2002)"),
                        markiert(BetragsZeile("aHEBE2", "ermässigt nach §144a", "50,00")
                                     .Rechts(81, 15, "10.000,00")
                                     .Marke(110)),
                        kLeer, Endsumme("50,00")),
              m.Zeilen(), "reduced");
  EXPECT_EQ(m.Markiert(), 5);
  EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 1);
}

// A payout of 0, a negative one, one that is no number and one beyond the amount limit is
// refused with a box, typed into the entry mask (sub-function 3) or selected in the movement
// list (sub-function 29): no fee line of 1,00 stands for a payout that is none, and no record
// number joins the billed movements.
TEST(TreuhandAuszahlungen, PayoutsThatAreNoPayoutsAreRefused) {
  struct Fall {
    const char* betrag;  // the movement's amount text
    double wert;         // the amount typed into the entry mask
    std::string box;
  };
  const std::string zwischen =
      " liegt nicht zwischen 0,01 und 999.999.999,99. Es wurde nichts "
      "geändert. -> OK";
  const Fall faelle[] = {
      {"0,00", 0, "Box [Fehler] Der ausgezahlte Betrag 0,00" + zwischen},
      {"-500,00", -500, "Box [Fehler] Der ausgezahlte Betrag -500,00" + zwischen},
      {"abc", 0,
       "Box [Fehler] Die Auszahlung \"abc\" ist keine Zahl. Es wurde nichts geändert. -> OK"},
      // (Without the thousands' points: the movement's amount column holds 15 characters.)
      {"1000000000,00", 1e9, "Box [Fehler] Der ausgezahlte Betrag 1.000.000.000,00" + zwischen},
  };
  for (const Fall& f : faelle) {
    {
      Treuhand m;
      m.Setzen({kInst, kLeer}, 1);
      kvi::Journal::Instance().Clear();
      EXPECT_EQ(m.Auszahlung(f.wert), 0) << f.betrag;
      EXPECT_EQ(m.Zeilen(), Blatt({kInst, kLeer})) << f.betrag;
      if (std::string(f.betrag) != "abc") {
        EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{f.box}) << f.betrag;
      }
    }
    Treuhand m;
    m.Setzen({kInst, kLeer}, 1);
    m.BewegungenSetzen({Bewegung("01.03.2002", "1.000,00", "Kaufpreis", "4711"),
                        Bewegung("02.03.2002", f.betrag, "Auszahlung", "4712")},
                       {0, 1});
    m.SatzNummern({1});
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(m.Masse("1", "AB"), 0) << f.betrag;
    EXPECT_EQ(m.Zeilen(), Blatt({kInst, kLeer})) << f.betrag;
    EXPECT_EQ(m.SatzNummern(), std::vector<int32_t>{1}) << f.betrag;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{f.box}) << f.betrag;
  }
}

// A movement without its record number (blank or 0) can be neither taken once nor marked billed:
// the call is refused with a box that names it, nothing written, on every call (it was taken
// again on each).
TEST(TreuhandAuszahlungen, AMovementWithoutItsNumberIsRefused) {
  for (const char* nummer : {"", "0"}) {
    Treuhand m;
    m.Setzen({kInst, kLeer}, 1);
    for (int mal = 0; mal < 2; ++mal) {
      m.BewegungenSetzen({Bewegung("01.03.2002", "1.000,00", "Kaufpreis", "4711"),
                          Bewegung("02.03.2002", "500,00", "Auszahlung", nummer)},
                         {0, 1});
      kvi::Journal::Instance().Clear();
      m.Masse("1", "AB");
      EXPECT_EQ(m.Zeilen(), Blatt({kInst, kLeer})) << nummer;
      EXPECT_TRUE(m.SatzNummern().empty()) << nummer;
      EXPECT_EQ(kvi::Journal::Instance().Lines(),
                std::vector<std::string>{
                    "Box [Fehler] Die Auszahlung vom 02.03.2002 über 500,00 hat in der Liste der "
                    "Bewegungen keine Satznummer: sie kann weder als abgerechnet gekennzeichnet "
                    "noch nur einmal übernommen werden. Es wurde nichts geändert. -> OK"})
          << nummer;
    }
  }
}

// A recalculation that refuses the sheet once the payout is in (an amount of the instance that
// is no number) takes its lines back: the sheet, the selection, the changed flag and the
// `SatzNrListe` (its array not replaced) stay as they were, and the refusal is the one box.
TEST(TreuhandAuszahlungen, ARefusedRecalculationTakesTheLinesBack) {
  Treuhand m;
  const Blatt vorher = {kInst, BetragsZeile("aPOST0", "Auslagen", "abc"), kLeer, Endsumme("0,00")};
  m.Setzen(vorher, 2);
  m.BewegungenSetzen({Bewegung("01.03.2002", "1.000,00", "Kaufpreis", "4711")}, {0});
  m.SatzNummern({1});
  const int32_t alt = kvi::ReadLong(&m.K, 0, kNummern);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(m.Masse("1", "AB"), -1000);
  EXPECT_EQ(m.Zeilen(), vorher);
  EXPECT_EQ(m.Markiert(), 2);
  EXPECT_EQ(kvi::ReadLong(&m.K, 0, kNummern), alt);
  EXPECT_EQ(m.SatzNummern(), std::vector<int32_t>{1});
  EXPECT_EQ(kvi::ReadLong(&m.E, 0, kGeaendert), 0);
  ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(kvi::Journal::Instance().Entries()[0].caption, "Fehler");
}

TEST(TreuhandAuszahlungen, NothingSelectedNothingChanges) {
  Treuhand m;
  m.Setzen({kInst, kLeer}, 1);
  m.BewegungenSetzen({Bewegung("01.03.2002", "1.000,00", "Kaufpreis", "4711")}, {});
  m.SatzNummern({1});
  ASSERT_EQ(m.Masse("1", "AB"), 0);
  EXPECT_EQ(m.Zeilen(), Blatt({kInst, kLeer}));
  EXPECT_EQ(m.SatzNummern(), std::vector<int32_t>{1});
}

// The movement list prepared on an EUR sheet: booking texts joined, marked movements 'X', the
// amounts kept in DM and converted once, whatever the length of the line.
TEST(BewegungenVorbereiten, TextsMarksAndConversion) {
  const std::string text = "Miete\r\nJanuar\r\n2002";
  const std::string verbunden = "MieteJanuar  2002";
  // 1.000 DM = 511,29 EUR
  auto umgerechnet = [](std::string zeile, const std::string& dmText) {
    zeile.replace(12, 15, "         511,29");
    return zeile + dmText + "       1.000,00";
  };
  const std::string zeile92 = Bewegung("01.03.2002", "1.000,00", verbunden, "4711");
  // The record number to the end of the line, at 80-83.
  const std::string kurz = zeile92.substr(0, 80) + "4711";
  struct Fall {
    const char* name;
    std::string vorher;
    std::string nachher;
  };
  const Fall faelle[] = {
      {"92 characters, the text joined", Bewegung("01.03.2002", "1.000,00", text, "4711"),
       umgerechnet(zeile92, " DM ")},
      {"93 characters, marked", zeile92 + "1", umgerechnet("X" + zeile92.substr(1) + "1", "DM ")},
      {"95 characters, DM without its blank", zeile92 + " DM", umgerechnet(zeile92 + " ", "DM ")},
      {"shorter than 92: filled first", kurz, umgerechnet(kurz + std::string(8, ' '), " DM ")},
      {"94 characters: left as it is", zeile92 + "  ", zeile92 + "  "},
  };
  for (const Fall& f : faelle) {
    Treuhand m;
    m.BewegungenSetzen({f.vorher}, {});
    ASSERT_EQ(Fuellen(m.E, "28,40,15"), 0) << f.name;
    EXPECT_EQ(m.Bewegungen().Items()[0], f.nachher) << f.name;
    // A second run leaves the prepared line alone.
    ASSERT_EQ(Fuellen(m.E, "28,40,15"), 0) << f.name;
    EXPECT_EQ(m.Bewegungen().Items()[0], f.nachher) << f.name << ", second run";
  }
  // On a DM sheet nothing is converted.
  Treuhand m;
  m.Einstellen("DM", "NEU");
  m.BewegungenSetzen({Bewegung("01.03.2002", "1.000,00", text, "4711", "1")}, {});
  ASSERT_EQ(Fuellen(m.E, "28,40,15"), 0);
  EXPECT_EQ(m.Bewegungen().Items()[0], "X" + zeile92.substr(1) + "1");
}

// The first line break of a booking text disappears, every later one becomes two blanks, also
// where the text begins with a break (which then is the first), so that no CR LF stays in a line.
TEST(BewegungenVorbereiten, BookingTexts) {
  const std::pair<std::string, std::string> faelle[] = {
      {"Miete\r\nJanuar\r\n2002", "MieteJanuar  2002"},
      {"\r\nMiete\r\nJanuar", "Miete  Januar"},
      {"Miete Januar 2002", "Miete Januar 2002"},
      {"Miete\r\n", "Miete"},
  };
  for (const auto& [text, verbunden] : faelle) {
    Treuhand m;
    m.Einstellen("DM", "NEU");
    m.BewegungenSetzen({Bewegung("01.03.2002", "1.000,00", text, "4711")}, {});
    ASSERT_EQ(Fuellen(m.E, "28,40,15"), 0) << verbunden;
    EXPECT_EQ(m.Bewegungen().Items()[0], Bewegung("01.03.2002", "1.000,00", verbunden, "4711"))
        << verbunden;
  }
}

// On an EUR sheet with a DM table a prepared movement is priced on the DM amount it kept, one
// not prepared on its amount converted to DM: 2.000 DM prepared are 1.022,58 EUR, which would
// give 1.999,99 DM back.
TEST(TreuhandAuszahlungen, PreparedMovementPricedInDM) {
  Treuhand m;
  m.Einstellen("EUR", "NEU");
  m.Setzen({kInst, kLeer}, 1);
  m.BewegungenSetzen({Bewegung("01.03.2002", "2.000,00", "Kaufpreis", "4711")}, {});
  ASSERT_EQ(Fuellen(m.E, "28,40,15"), 0);
  const std::string vorbereitet = m.Bewegungen().Items()[0];
  m.BewegungenSetzen({vorbereitet, Bewegung("01.03.2002", "1.022,58", "Kaufpreis", "4712")},
                     {0, 1});
  ASSERT_EQ(m.Masse("1", "AB"), 0);
  // 1 % of 2.000 DM = 20,00 DM = 10,23 EUR; of 1.999,99 DM the same fee.
  ExpectSheet(Verbinden(kInst, Masse1AB(),
                        Ausgezahlt("1.022,58", "01.03.2002", "4711", "10,23", "2.000,00"),
                        Ausgezahlt("1.022,58", "01.03.2002", "4712", "10,23", "1.999,99"), kLeer),
              m.Zeilen(), "DM table");
}

}  // namespace
