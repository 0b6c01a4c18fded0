#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;

namespace {

int Strafsache(CKVI_Window& mask, const std::string& args) {
  return KaViKorStrafsache(&mask, 0, args.c_str());
}

// ---------------------------------------------------------------------------------------------
// Mode 2: the frames of the six fee rows. The mask's fields have the numbers of the items.

struct Eingabe {
  const char* tabelle = "JUL";
  const char* waehrung = "DM";
  const char* art = "Wahlverteidiger";
  const char* bussgeldArt = "";
  char klasse = '3';
  long auftraggeber = 1;
  bool haft = false;
  const char* region = "WEST";
  double regionProzent = 0;
};

// What a row shows: the frame text, minimum, maximum and custody maximum; -1 where the mode
// leaves a field alone (its text then stays "-").
struct RahmenZeile {
  std::string text;
  double min;
  double max;
  double haft;
};
const RahmenZeile kUnberuehrt{"-", -1, -1, -1};
// A row the mode has no frame for: emptied, rather than left with the frame of the call before.
const RahmenZeile kGeleert{"", 0, 0, 0};

std::vector<RahmenZeile> RahmenBerechnen(const Eingabe& e, int ergebnis = 0) {
  CKVI_Window mask(nullptr, nullptr, "Strafsache");
  for (int f : {1, 2, 4, 5, 6, 8, 9}) mask.AddField(f, FieldKind::Text, 20);
  mask.AddField(3, FieldKind::Double);
  mask.AddField(7, FieldKind::Long);
  for (int k = 0; k < 6; ++k) {
    mask.AddField(10 + 4 * k, FieldKind::Text, 30);
    WriteText(&mask, 0, 10 + 4 * k, "-");
    for (int f = 11 + 4 * k; f <= 13 + 4 * k; ++f) {
      mask.AddField(f, FieldKind::Double);
      WriteDouble(&mask, 0, f, -1);
    }
  }
  WriteText(&mask, 0, 1, e.tabelle);
  WriteText(&mask, 0, 2, e.region);
  WriteDouble(&mask, 0, 3, e.regionProzent);
  WriteText(&mask, 0, 4, e.art);
  WriteText(&mask, 0, 5, e.bussgeldArt);
  WriteText(&mask, 0, 6, std::string(1, e.klasse));
  WriteLong(&mask, 0, 7, e.auftraggeber);
  WriteText(&mask, 0, 8, e.haft ? "1" : "0");
  WriteText(&mask, 0, 9, e.waehrung);
  std::string args = "2";
  for (int i = 1; i <= 33; ++i) args += "," + std::to_string(i);
  EXPECT_EQ(ergebnis, Strafsache(mask, args));
  std::vector<RahmenZeile> zeilen;
  for (int k = 0; k < 6; ++k)
    zeilen.push_back({ReadText(&mask, 0, 10 + 4 * k, 31), ReadDouble(&mask, 0, 11 + 4 * k),
                      ReadDouble(&mask, 0, 12 + 4 * k), ReadDouble(&mask, 0, 13 + 4 * k)});
  return zeilen;
}

// The fields of mode 11: code (1), region (2) and its percentage (3), clients (4), the frame text
// (5), minimum (6) and maximum (7), currency (8).
void GnadenFelder(CKVI_Window& mask) {
  for (int f : {1, 2, 5, 8}) mask.AddField(f, FieldKind::Text, 20);
  mask.AddField(3, FieldKind::Double);
  mask.AddField(4, FieldKind::Long);
  mask.AddField(6, FieldKind::Double);
  mask.AddField(7, FieldKind::Double);
}

void ExpectZeilen(const std::vector<RahmenZeile>& soll, const std::vector<RahmenZeile>& ist,
                  const std::string& name) {
  ASSERT_EQ(soll.size(), ist.size());
  for (std::size_t k = 0; k < soll.size(); ++k) {
    EXPECT_EQ(soll[k].text, ist[k].text) << name << ", row " << k;
    EXPECT_DOUBLE_EQ(soll[k].min, ist[k].min) << name << ", row " << k;
    EXPECT_DOUBLE_EQ(soll[k].max, ist[k].max) << name << ", row " << k;
    EXPECT_DOUBLE_EQ(soll[k].haft, ist[k].haft) << name << ", row " << k;
  }
}

TEST(KaViKorStrafsache, FramesOfAChosenDefender) {
  struct Case {
    const char* name;
    Eingabe e;
    std::vector<RahmenZeile> zeilen;
  };
  Eingabe drei;
  Eingabe klienten = drei;
  klienten.auftraggeber = 3;
  Eingabe oberHaft = drei;
  oberHaft.klasse = '1';
  oberHaft.haft = true;
  Eingabe euroAusDM = drei;  // an EUR office on the DM table: 100 and 1300 DM converted first
  euroAusDM.waehrung = "EUR";
  Eingabe euro = drei;
  euro.tabelle = "EUR";
  euro.waehrung = "EUR";
  euro.klasse = '2';
  Eingabe revision = drei;
  revision.klasse = '6';
  Eingabe region = drei;
  region.region = "OST";
  region.regionProzent = 90;
  Eingabe regionOhneProzent = region;  // a percentage of 0 counts as 90
  regionOhneProzent.regionProzent = 0;
  Eingabe bussgeldEuro = drei;  // class O with the EUR code: the middle column
  bussgeldEuro.art = "Bußgeldsache";
  bussgeldEuro.bussgeldArt = "Wahlverteidiger";
  bussgeldEuro.klasse = 'O';
  bussgeldEuro.tabelle = "EUR";
  bussgeldEuro.waehrung = "EUR";
  Eingabe bussgeldAlt = bussgeldEuro;  // class O with a code beginning 'A': the lower column
  bussgeldAlt.tabelle = "ALT";
  bussgeldAlt.waehrung = "DM";
  Eingabe pknEuro = euroAusDM;  // "PKN" takes the J frames, converted as J's in an EUR office
  pknEuro.tabelle = "PKN";
  Eingabe nebenklage = drei;
  nebenklage.art = "Nebenklage";
  nebenklage.tabelle = "NEU";
  nebenklage.klasse = '5';

  // The J frames of class 3 in an EUR office: 100 and 1300 DM converted first.
  const std::vector<RahmenZeile> jInEuro = {
      {" 25,57 -   332,34", 25.57, 332.34, 332.34}, {" 25,57 -   332,34", 25.57, 332.34, 332.34},
      {" 51,13 -   664,68", 51.13, 664.68, 664.68}, {" 51,13 -   332,34", 51.13, 332.34, 332.34},
      {" 51,13 -   664,68", 51.13, 664.68, 664.68}, {" 51,13 -   664,68", 51.13, 664.68, 664.68}};
  const std::vector<Case> cases = {
      {"class 3, J, DM",
       drei,
       {{" 50,00 -   650,00", 50, 650, 650},
        {" 50,00 -   650,00", 50, 650, 650},
        {"100,00 - 1.300,00", 100, 1300, 1300},
        {"100,00 -   650,00", 100, 650, 650},
        {"100,00 - 1.300,00", 100, 1300, 1300},
        {"100,00 - 1.300,00", 100, 1300, 1300}}},
      {"three clients: 160 to 2080",
       klienten,
       {{" 80,00 - 1.040,00", 80, 1040, 1040},
        {" 80,00 - 1.040,00", 80, 1040, 1040},
        {"160,00 - 2.080,00", 160, 2080, 2080},
        {"160,00 - 1.040,00", 160, 1040, 1040},
        {"160,00 - 2.080,00", 160, 2080, 2080},
        {"160,00 - 2.080,00", 160, 2080, 2080}}},
      {"class 1, custody: a quarter more, not in row 3",
       oberHaft,
       {{" 85,00 - 1.270,00", 85, 1270, 1587.50},
        {" 85,00 - 1.270,00", 85, 1270, 1587.50},
        {"170,00 - 2.540,00", 170, 2540, 3175},
        {"170,00 - 1.270,00", 170, 1270, 1270},
        {"170,00 - 2.540,00", 170, 2540, 3175},
        {"170,00 - 2.540,00", 170, 2540, 3175}}},
      {"EUR office, DM table", euroAusDM, jInEuro},
      {"EUR office, PKN", pknEuro, jInEuro},
      {"EUR, class 2",
       euro,
       {{" 30,00 -   390,00", 30, 390, 390},
        {" 30,00 -   390,00", 30, 390, 390},
        {" 60,00 -   780,00", 60, 780, 780},
        {" 60,00 -   390,00", 60, 390, 390},
        {" 60,00 -   780,00", 60, 780, 780},
        {" 60,00 -   780,00", 60, 780, 780}}},
      {"revision: row 0 emptied",
       revision,
       {kGeleert,
        {" 85,00 - 1.270,00", 85, 1270, 1270},
        {"170,00 - 2.540,00", 170, 2540, 2540},
        {"170,00 - 1.270,00", 170, 1270, 1270},
        {"170,00 - 2.540,00", 170, 2540, 2540},
        {"170,00 - 2.540,00", 170, 2540, 2540}}},
      {"region 90 %",
       region,
       {{" 45,00 -   585,00", 45, 585, 585},
        {" 45,00 -   585,00", 45, 585, 585},
        {" 90,00 - 1.170,00", 90, 1170, 1170},
        {" 90,00 -   585,00", 90, 585, 585},
        {" 90,00 - 1.170,00", 90, 1170, 1170},
        {" 90,00 - 1.170,00", 90, 1170, 1170}}},
      {"region without percentage",
       regionOhneProzent,
       {{" 45,00 -   585,00", 45, 585, 585},
        {" 45,00 -   585,00", 45, 585, 585},
        {" 90,00 - 1.170,00", 90, 1170, 1170},
        {" 90,00 -   585,00", 90, 585, 585},
        {" 90,00 - 1.170,00", 90, 1170, 1170},
        {" 90,00 - 1.170,00", 90, 1170, 1170}}},
      {"fine proceedings, class O, EUR",
       bussgeldEuro,
       {{" 30,00 -   390,00", 30, 390, 390},
        {" 30,00 -   390,00", 30, 390, 390},
        {" 60,00 -   780,00", 60, 780, 780},
        {" 60,00 -   390,00", 60, 390, 390},
        {" 60,00 -   780,00", 60, 780, 780},
        {" 60,00 -   780,00", 60, 780, 780}}},
      {"fine proceedings, class O, A",
       bussgeldAlt,
       {{" 35,00 -   465,00", 35, 465, 465},
        {" 35,00 -   465,00", 35, 465, 465},
        {" 70,00 -   930,00", 70, 930, 930},
        {" 70,00 -   465,00", 70, 465, 465},
        {" 70,00 -   930,00", 70, 930, 930},
        {" 70,00 -   930,00", 70, 930, 930}}},
      {"joint plaintiff, class 5, N",
       nebenklage,
       {kGeleert,
        {" 40,00 -   530,00", 40, 530, 530},
        {" 80,00 - 1.060,00", 80, 1060, 1060},
        {" 80,00 -   530,00", 80, 530, 530},
        {" 80,00 - 1.060,00", 80, 1060, 1060},
        {" 80,00 - 1.060,00", 80, 1060, 1060}}},
  };
  for (const Case& c : cases) ExpectZeilen(c.zeilen, RahmenBerechnen(c.e), c.name);
}

TEST(KaViKorStrafsache, AmountsOfACourtAppointedDefender) {
  struct Case {
    const char* name;
    Eingabe e;
    std::vector<RahmenZeile> zeilen;
  };
  auto pflicht = [](const char* tabelle, char klasse, bool haft, const char* waehrung = "DM") {
    Eingabe e;
    e.art = "Pflichtverteidiger";
    e.tabelle = tabelle;
    e.klasse = klasse;
    e.haft = haft;
    e.waehrung = waehrung;
    return e;
  };
  auto betrag = [](const char* text, double wert) { return RahmenZeile{text, wert, wert, wert}; };
  Eingabe klienten = pflicht("JUL", '3', false);
  klienten.auftraggeber = 3;
  Eingabe bussgeld = pflicht("JUL", 'S', false);
  bussgeld.art = "Bußgeldsache";
  bussgeld.bussgeldArt = "Pflichtverteidiger";
  Eingabe privatklage = pflicht("EUR", '2', false, "EUR");
  privatklage.art = "Privatklage";
  Eingabe region = pflicht("JUL", '3', false);
  region.region = "O";
  region.regionProzent = 80;

  const std::vector<Case> cases = {
      // F = 5 x 170 = 850 stays below 3175 x 0.5; H = 425, Q = 2540 x 0.25 = 635.
      {"class 1, J, custody",
       pflicht("JUL", '1', true),
       {betrag("       425,00", 425), betrag("       425,00", 425), betrag("       850,00", 850),
        betrag("       635,00", 635), betrag("       850,00", 850), betrag("       850,00", 850)}},
      // F = 5 x 70 = 350 below 1162.50 x 0.5.
      {"class 3, A, custody",
       pflicht("ALT", '3', true),
       {betrag("       175,00", 175), betrag("       175,00", 175), betrag("       350,00", 350),
        betrag("       232,50", 232.5), betrag("       350,00", 350),
        betrag("       350,00", 350)}},
      {"class 3, A",
       pflicht("ALT", '3', false),
       {betrag("       140,00", 140), betrag("       140,00", 140), betrag("       280,00", 280),
        betrag("       232,50", 232.5), betrag("       280,00", 280),
        betrag("       280,00", 280)}},
      // F = 400 + 400 x 0.6 = 640; Q stays the quarter of the plain maximum.
      {"class 3, J, three clients",
       klienten,
       {betrag("       320,00", 320), betrag("       320,00", 320), betrag("       640,00", 640),
        betrag("       325,00", 325), betrag("       640,00", 640), betrag("       640,00", 640)}},
      // F = 4 x 170 = 680 DM = 347.68 EUR, H = 340 DM = 173.84, Q = 635 DM = 324.67.
      {"revision in an EUR office on a DM table",
       pflicht("JUL", '6', false, "EUR"),
       {kGeleert, betrag("       173,84", 173.84), betrag("       347,68", 347.68),
        betrag("       324,67", 324.67), betrag("       347,68", 347.68),
        betrag("       347,68", 347.68)}},
      // "PKN" takes the J set in both offices: F = 4 x 100 = 400 DM (not the EUR set's 4 x 50),
      // H = 200, Q = 1300 x 0.25 = 325; in EUR 204,52, 102,26 and 166,17.
      {"class 3, PKN, DM",
       pflicht("PKN", '3', false),
       {betrag("       200,00", 200), betrag("       200,00", 200), betrag("       400,00", 400),
        betrag("       325,00", 325), betrag("       400,00", 400), betrag("       400,00", 400)}},
      {"class 3, PKN, EUR office",
       pflicht("PKN", '3', false, "EUR"),
       {betrag("       102,26", 102.26), betrag("       102,26", 102.26),
        betrag("       204,52", 204.52), betrag("       166,17", 166.17),
        betrag("       204,52", 204.52), betrag("       204,52", 204.52)}},
      {"fine proceedings, class S",
       bussgeld,
       {betrag("       200,00", 200), betrag("       200,00", 200), betrag("       400,00", 400),
        betrag("       325,00", 325), betrag("       400,00", 400), betrag("       400,00", 400)}},
      // Private prosecution counts as court-appointed: F = 4 x 60 = 240, Q = 780 x 0.25.
      {"private prosecution, EUR",
       privatklage,
       {betrag("       120,00", 120), betrag("       120,00", 120), betrag("       240,00", 240),
        betrag("       195,00", 195), betrag("       240,00", 240), betrag("       240,00", 240)}},
      {"region 80 %",
       region,
       {betrag("       160,00", 160), betrag("       160,00", 160), betrag("       320,00", 320),
        betrag("       260,00", 260), betrag("       320,00", 320), betrag("       320,00", 320)}},
  };
  // The frame text is five blanks and the amount in 8 characters; one fee is the row's minimum
  // and maximum alike.
  for (const Case& c : cases) ExpectZeilen(c.zeilen, RahmenBerechnen(c.e), c.name);
}

// A negative number of clients is refused in the frames of a defender and of a clemency matter:
// it would price them as one client without a word.
TEST(KaViKorStrafsache, ANegativeNumberOfClientsIsRefused) {
  Eingabe e;
  e.auftraggeber = -1;
  kvi::Journal::Instance().Clear();
  ExpectZeilen(std::vector<RahmenZeile>(6, kUnberuehrt), RahmenBerechnen(e, 1000), "mode 2");
  CKVI_Window mask(nullptr, nullptr, "Gnadensache");
  GnadenFelder(mask);
  WriteText(&mask, 0, 1, "JUL");
  WriteText(&mask, 0, 8, "DM");
  WriteLong(&mask, 0, 4, -3);
  EXPECT_EQ(1000, Strafsache(mask, "11,1,2,3,4,5,6,7,8"));
  EXPECT_EQ("", ReadText(&mask, 0, 5, 21));
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            (std::vector<std::string>{
                "Box [Fehler] Die Zahl der Auftraggeber -1 liegt nicht zwischen 0 und "
                "2.147.483.647. Es wurde nichts geändert. -> OK",
                "Box [Fehler] Die Zahl der Auftraggeber -3 liegt nicht zwischen 0 und "
                "2.147.483.647. Es wurde nichts geändert. -> OK"}));
  kvi::Journal::Instance().Clear();
}

TEST(KaViKorStrafsache, NoFrameForAClassWithoutColumn) {
  Eingabe e;
  e.tabelle = "PKR";  // class O needs a code of the kinds A, N, J or E
  e.klasse = 'O';
  const std::vector<RahmenZeile> alle(6, kGeleert);
  ExpectZeilen(alle, RahmenBerechnen(e), "class O, PKR");
  e.klasse = 'X';
  e.tabelle = "JUL";
  ExpectZeilen(alle, RahmenBerechnen(e), "class X");
  e.art = "Pflichtverteidiger";
  ExpectZeilen(alle, RahmenBerechnen(e), "class X, appointed");
}

// ---------------------------------------------------------------------------------------------
// Modes 0 and 1: the lists of the mask.

TEST(KaViKorStrafsache, CourtListByInstanceAndFeeTable) {
  struct Case {
    const char* instanz;
    const char* tabelle;
    std::vector<std::string> gerichte;  // text and class of each entry
  };
  auto eintrag = [](const std::string& text, char klasse) {
    std::string e = text;
    e.resize(65, ' ');
    return e + klasse;
  };
  const std::vector<Case> cases = {
      {"1.Rechtszug",
       "JUL",
       {eintrag("Schöffengericht*Jugendschöffengericht*Strafrichter*Jugendrichter", '3'),
        eintrag("Grosse Strafkammer*Jugendkammer, soweit nicht vorstehend", '2'),
        eintrag("OLG*Schwurgericht*Jugendkammer an Stelle des Schwurgerichts", '1')}},
      {"Berufungsverfahren", "JUL", {eintrag("Strafkammer", '4')}},
      {"Berufungsverfahren",
       "NEU",
       {eintrag("Grosse Strafkammer*Jugendkammer", '4'), eintrag("Kleine Strafkammer", '5')}},
      {"Revisionsverfahren", "EUR", {eintrag("BGH", '6'), eintrag("OLG", '7')}},
      {"Revisionsverfahren",
       "ALT",
       {eintrag("BGH", '6'), eintrag("OLG", '7'),
        eintrag("OLG, falls 1.Rechtszug Strafrichter allein", '8')}},
      {"Rechtsbeschwerdeverfahren", "JUL", {"alt"}},
  };
  for (const Case& c : cases) {
    CKVI_Window mask(nullptr, nullptr, "Strafsache");
    mask.AddField(1, FieldKind::Text, 3);
    mask.AddField(2, FieldKind::Text, 30);
    mask.AddField(3, FieldKind::Combo);
    WriteText(&mask, 0, 1, c.tabelle);
    WriteText(&mask, 0, 2, c.instanz);
    FieldInfo liste(&mask, 0, 3);
    liste.List()->AddString("alt");
    EXPECT_EQ(0, Strafsache(mask, "0,1,2,3")) << c.instanz;
    EXPECT_EQ(c.gerichte, liste.List()->Items()) << c.instanz << " " << c.tabelle;
    EXPECT_EQ(0, liste.List()->GetSelIndex()) << c.instanz;
  }
  CKVI_Window ohneListe(nullptr, nullptr, "Strafsache");
  EXPECT_EQ(0, Strafsache(ohneListe, "0,1,2,3"));
}

TEST(KaViKorStrafsache, ActivityListGoesAroundWhatTheListHolds) {
  CKVI_Window mask(nullptr, nullptr, "Strafsache");
  mask.AddField(1, FieldKind::List);
  FieldInfo liste(&mask, 0, 1);
  liste.List()->AddString("vorher");
  EXPECT_EQ(0, Strafsache(mask, "1,1"));
  const std::vector<std::string> soll = {
      "Wahlverteidiger",
      "Pflichtverteidiger",
      "Wahlverteidiger in Bußgeldsachen",
      "Pflichtverteidiger in Bußgeldsachen",
      "vorher",
      "Vertretung in Gnadensachen",
      "Vertretung eines Nebenklägers",
      "Vertretung eines Privatklägers",
  };
  EXPECT_EQ(soll, liste.List()->Items());
  EXPECT_EQ(0, liste.List()->GetSelIndex());
}

// ---------------------------------------------------------------------------------------------
// Modes 3 and 11.

TEST(KaViKorStrafsache, MiddleFeeRoundedUpToTenthsInDM) {
  struct Case {
    const char* waehrung;
    double a, b, mitte;
  };
  const std::vector<Case> cases = {
      {"DM", 100.00, 120.04, 110.10},
      {"EUR", 100.00, 120.04, 110.02},
      {"EUR", 0.01, 0.00, 0.01},  // half a cent goes up
      {"DM", 50.00, 650.00, 350.00},
  };
  for (const Case& c : cases) {
    CKVI_Window mask(nullptr, nullptr, "Strafsache");
    mask.AddField(1, FieldKind::Double);
    mask.AddField(2, FieldKind::Double);
    mask.AddField(3, FieldKind::Double);
    mask.AddField(4, FieldKind::Text, 3);
    WriteDouble(&mask, 0, 1, c.a);
    WriteDouble(&mask, 0, 2, c.b);
    WriteText(&mask, 0, 4, c.waehrung);
    EXPECT_EQ(0, Strafsache(mask, "3,1,2,3,4"));
    EXPECT_DOUBLE_EQ(c.mitte, ReadDouble(&mask, 0, 3)) << c.waehrung << " " << c.b;
  }
  // An amount that is no number reads as 0.
  CKVI_Window mask(nullptr, nullptr, "Strafsache");
  mask.AddField(1, FieldKind::Text, 10);
  mask.AddField(2, FieldKind::Text, 10);
  mask.AddField(3, FieldKind::Double);
  WriteText(&mask, 0, 1, "zwanzig");
  WriteText(&mask, 0, 2, "100,00");
  EXPECT_EQ(0, Strafsache(mask, "3,1,2,3,4"));
  EXPECT_EQ(50, ReadDouble(&mask, 0, 3));
}

TEST(KaViKorStrafsache, ClemencyFrame) {
  struct Case {
    const char* tabelle;
    const char* waehrung;
    long auftraggeber;
    const char* region;
    const char* text;
    double min, max;
  };
  const std::vector<Case> cases = {
      {"JUL", "DM", 1, "WEST", " 40,00 -   500,00", 40, 500},
      {"NEU", "DM", 1, "WEST", " 30,00 -   410,00", 30, 410},
      {"PKN", "DM", 1, "WEST", " 40,00 -   500,00", 40, 500},  // the J frame, as in EUR
      {"EUR", "EUR", 1, "WEST", " 20,00 -   260,00", 20, 260},
      {"PKR", "EUR", 1, "WEST", " 20,00 -   260,00", 20, 260},
      // 40 and 500 DM are 20.45 and 255.65 EUR; 30 and 410 DM 15.34 and 209.63 EUR.
      {"JUL", "EUR", 1, "WEST", " 20,45 -   255,65", 20.45, 255.65},
      {"PKN", "EUR", 1, "WEST", " 20,45 -   255,65", 20.45, 255.65},
      {"ALT", "EUR", 1, "WEST", " 15,34 -   209,63", 15.34, 209.63},
      {"JUL", "DM", 2, "WEST", " 52,00 -   650,00", 52, 650},
      {"JUL", "DM", 2, "OST", " 46,80 -   585,00", 46.80, 585},
  };
  for (const Case& c : cases) {
    CKVI_Window mask(nullptr, nullptr, "Gnadensache");
    GnadenFelder(mask);
    WriteText(&mask, 0, 1, c.tabelle);
    WriteText(&mask, 0, 2, c.region);
    WriteDouble(&mask, 0, 3, 90);
    WriteLong(&mask, 0, 4, c.auftraggeber);
    WriteText(&mask, 0, 8, c.waehrung);
    EXPECT_EQ(0, Strafsache(mask, "11,1,2,3,4,5,6,7,8"));
    const std::string name = std::string(c.tabelle) + " " + c.waehrung;
    EXPECT_EQ(c.text, ReadText(&mask, 0, 5, 21)) << name;
    EXPECT_DOUBLE_EQ(c.min, ReadDouble(&mask, 0, 6)) << name;
    EXPECT_DOUBLE_EQ(c.max, ReadDouble(&mask, 0, 7)) << name;
  }
}

// ---------------------------------------------------------------------------------------------
// Modes 5, 9 and 12: the citations in the mask's fields and caption, and modes outside the
// table.

TEST(KaViKorStrafsache, CitationsInFieldsAndCaption) {
  CKVI_Window mask(nullptr, nullptr, "Strafsache");
  for (int f : {2, 3, 4, 5, 6, 7, 8, 9}) mask.AddField(f, FieldKind::Text, 70);
  mask.AddField(1, FieldKind::Long);
  mask.AddField(10, FieldKind::Long);
  WriteLong(&mask, 0, 1, 1);
  WriteText(&mask, 0, 2, "S");
  WriteText(&mask, 0, 3, "Bußgeldsache");
  WriteText(&mask, 0, 4, "JUL");
  WriteText(&mask, 0, 8, "Pflichtverteidiger");
  WriteText(&mask, 0, 9, "1");
  WriteLong(&mask, 0, 10, 1);
  EXPECT_EQ(0, Strafsache(mask, "5,1,2,3,4,10,6,7,8,9"));
  EXPECT_EQ("gem. §§ 97 I Satz 3, 105 I, 84 I, 83 I 3, 84 II,", ReadText(&mask, 0, 6, 71));
  EXPECT_EQ("§§ 83 III, 12 BRAGO", ReadText(&mask, 0, 7, 71));

  // Mode 12 reads the fine-proceedings defender kind from item 5; the citation becomes the
  // caption and the kind stays in its field (written over, modes 2, 5 and 6 read the citation as
  // the kind). Outside fine proceedings item 5 receives the citation.
  WriteText(&mask, 0, 5, "Pflichtverteidiger");
  WriteText(&mask, 0, 6, "1");
  EXPECT_EQ(0, Strafsache(mask, "12,1,2,3,4,5,6"));
  EXPECT_EQ("Pflichtverteidiger", ReadText(&mask, 0, 5, 71));
  EXPECT_EQ("§§ 97 I Satz 3, 105 I, 84 I, 83 I 3, 84 II, 83 III", mask.GetWindowText());
  WriteText(&mask, 0, 3, "Pflichtverteidiger");
  WriteText(&mask, 0, 2, "3");
  EXPECT_EQ(0, Strafsache(mask, "12,1,2,3,4,5,6"));
  EXPECT_EQ("§§ 97 I Satz 3, 84 I, 83 I 3, 84 II, 83 III", ReadText(&mask, 0, 5, 71));
  EXPECT_EQ("§§ 97 I Satz 3, 84 I, 83 I 3, 84 II, 83 III", mask.GetWindowText());

  // An unknown fee row has no citation: the citation of the row before does not stand, in two
  // lines nor in one (outside fine proceedings); the caption stays.
  WriteLong(&mask, 0, 1, 7);
  WriteText(&mask, 0, 6, "alt");
  WriteText(&mask, 0, 7, "alt");
  EXPECT_EQ(0, Strafsache(mask, "5,1,2,3,4,10,6,7,8,9"));
  EXPECT_EQ("", ReadText(&mask, 0, 6, 71));
  EXPECT_EQ("", ReadText(&mask, 0, 7, 71));
  WriteText(&mask, 0, 6, "");
  EXPECT_EQ(0, Strafsache(mask, "12,1,2,3,4,5,6"));
  EXPECT_EQ("", ReadText(&mask, 0, 5, 71));
  EXPECT_EQ("§§ 97 I Satz 3, 84 I, 83 I 3, 84 II, 83 III", mask.GetWindowText());

  // Mode 9 appends the increase phrase.
  WriteLong(&mask, 0, 1, 3);
  WriteText(&mask, 0, 2, "Verfahrensgebühr");
  EXPECT_EQ(0, Strafsache(mask, "9,1,2"));
  EXPECT_EQ("Verfahrensgebühr um 2 * 3/10 erhöht lt. § 6 I BRAGO", ReadText(&mask, 0, 2, 71));

  // A count of clients below 1 is refused: no increase "um -1 * 3/10".
  for (long auftraggeber : {0L, -2L}) {
    WriteLong(&mask, 0, 1, auftraggeber);
    EXPECT_EQ(-1000, Strafsache(mask, "9,1,2")) << auftraggeber;
    EXPECT_EQ("Verfahrensgebühr um 2 * 3/10 erhöht lt. § 6 I BRAGO", ReadText(&mask, 0, 2, 71));
  }
  WriteLong(&mask, 0, 1, 3);
  kvi::Journal::Instance().Clear();

  // Mode 4 and numbers outside the table do nothing; the mode is a 16-bit word.
  EXPECT_EQ(0, Strafsache(mask, "4,1,2"));
  EXPECT_EQ(0, Strafsache(mask, "17,1,2"));
  EXPECT_EQ("Verfahrensgebühr um 2 * 3/10 erhöht lt. § 6 I BRAGO", ReadText(&mask, 0, 2, 71));
  // 65545 is mode 9 once more: the phrase stands once, and with more clients it is replaced.
  EXPECT_EQ(0, Strafsache(mask, "65545,1,2"));
  EXPECT_EQ("Verfahrensgebühr um 2 * 3/10 erhöht lt. § 6 I BRAGO", ReadText(&mask, 0, 2, 71));
  WriteLong(&mask, 0, 1, 6);
  EXPECT_EQ(0, Strafsache(mask, "9,1,2"));
  EXPECT_EQ("Verfahrensgebühr um 5 * 3/10 erhöht lt. § 6 I BRAGO", ReadText(&mask, 0, 2, 71));
}

}  // namespace
