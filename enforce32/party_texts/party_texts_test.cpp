// The party texts of a dunning application: the parties of one side joined over several calls
// and split into a second field, the co-parties, the address block with a minor's
// representative, and a party with its representatives.
#include "enforce32/party_texts/party_texts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "enforce32/testing/day_numbers.h"
#include "enforce32/testing/taken_once_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/dates.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

namespace {

using Felder = std::map<int, std::string>;

// A mask whose field n is argument item n (texts), with the integer fields that a mode names.
struct ParteitextMaske {
  CKVI_Window mask;
  explicit ParteitextMaske(const std::vector<int>& ganzzahlig = {},
                           const std::vector<int>& datum = {}) {
    for (int f = 1; f <= 30; ++f) {
      bool zahl = false, tag = false;
      for (int g : ganzzahlig) zahl |= g == f;
      for (int d : datum) tag |= d == f;
      mask.AddField(f,
                    zahl  ? FieldKind::Long
                    : tag ? FieldKind::Date
                          : FieldKind::Text,
                    zahl || tag ? 0 : 1000);
    }
  }
  void Setzen(const Felder& felder) {
    for (const auto& [f, text] : felder) kvi::WriteText(&mask, 0, f, text);
  }
  std::string Text(int f) { return kvi::ReadText(&mask, 0, f, 1100); }
  int32_t Zahl(int f) { return kvi::ReadLong(&mask, 0, f); }
};

// Mode 1: item n is field n (1 state, 20 and 21 the carried parts, the rest texts).
constexpr const char* kAlle = "1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21";

struct TextPartei {
  std::string art = "1", anrede, vorname, name, strasse, plz, ort, land;
  std::string vFunktion, vName, vVorname, vStrasse, vOrt, vPlz, vLand, frei;
  Felder Als() const {
    return {{3, art},   {4, name},  {5, vorname},    {6, anrede}, {7, strasse},   {8, plz},
            {9, ort},   {10, land}, {11, vFunktion}, {12, vName}, {13, vVorname}, {14, vStrasse},
            {15, vOrt}, {16, vPlz}, {17, vLand},     {19, frei}};
  }
};

int Rufen(ParteitextMaske& m, int32_t zustand, const TextPartei& p = {}) {
  m.Setzen(p.Als());
  kvi::WriteLong(&m.mask, 0, 1, zustand);
  return KaViZvAMBFunc(&m.mask, 0, kAlle);
}

void Ruf(ParteitextMaske& m, int32_t zustand, const TextPartei& p = {}) {
  EXPECT_EQ(Rufen(m, zustand, p), 0);
}

TextPartei Person(const char* anrede, const char* vorname, const char* name) {
  TextPartei p;
  p.anrede = anrede;
  p.vorname = vorname;
  p.name = name;
  p.strasse = "Hauptstr. 1";
  p.plz = "20095";
  p.ort = "Hamburg";
  return p;
}

TEST(KaViZvAMBFunc, PartiesOfOneSideJoinedAndFinished) {
  const std::size_t vorher = kvi::CarriedCount();
  ParteitextMaske m({1, 20, 21});
  TextPartei firma;
  firma.art = "3";
  firma.name = "Muster GmbH";
  firma.strasse = "Weg 2";
  firma.plz = "10115";
  firma.ort = "Berlin";
  firma.land = "D";
  firma.vFunktion = "Geschäftsführer";
  firma.vVorname = "Hans";
  firma.vName = "Meier";
  firma.vStrasse = "Allee 5";
  firma.vPlz = "10117";
  firma.vOrt = "Berlin";
  firma.vLand = "D";
  TextPartei vertreten = Person("Frau", "Erika", "Musterfrau");
  vertreten.frei = "vertreten durch\rdie Eltern";

  Ruf(m, 1, Person("Herr", "Max", "Mustermann"));
  Ruf(m, 2, firma);
  Ruf(m, 2, vertreten);
  // Kinds 1 and 2 take no representative, even with a function given.
  TextPartei person = Person("", "", "Schulz");
  person.art = "2";
  person.vFunktion = "Betreuer";
  Ruf(m, 2, person);
  // The third party's address ends at 197 characters: its representation text is the first
  // thing of the second field, without the ", " before it.
  EXPECT_EQ(kvi::CarriedCount(), vorher + 2);
  Ruf(m, 0);
  EXPECT_EQ(m.Text(2),
            "Herr Max Mustermann, Hauptstr. 1, 20095 Hamburg"
            " u. Muster GmbH, Weg 2, D 10115 Berlin"
            ",vert dd Geschäftsführer Hans Meier, Allee 5, D10117 Berlin"
            " u. Frau Erika Musterfrau, Hauptstr. 1, 20095 Hamburg u. andere");
  EXPECT_EQ(m.Text(18), "vertreten durch die Eltern u. Schulz, Hauptstr. 1, 20095 Hamburg");
  EXPECT_EQ(m.Zahl(1), 1000);
  EXPECT_EQ(kvi::CarriedCount(), vorher);

  // The finished run called again (its state 1000) joins the party into no new text.
  const std::string erster = m.Text(2);
  Ruf(m, 1000, person);
  EXPECT_EQ(m.Text(2), erster);
  EXPECT_EQ(m.Zahl(20), 0);
  EXPECT_EQ(kvi::CarriedCount(), vorher);
}

TEST(KaViZvAMBFunc, GroupPastTheLimitContinuesInTheSecondField) {
  const std::size_t vorher = kvi::CarriedCount();
  ParteitextMaske m({1, 20, 21});
  const std::string lang(80, 'L');
  // The second party's name ends at 192 characters: the first field ends with " u. andere" and
  // the second party's street opens the second field.
  auto partei = [&](char c) {
    TextPartei p = Person("", "", "");
    p.name = std::string(80, c);
    return p;
  };
  Ruf(m, 1, partei('A'));
  Ruf(m, 2, partei('B'));
  Ruf(m, 2, partei('C'));
  Ruf(m, 2, Person("Herr", "Max", "Mustermann"));
  EXPECT_EQ(kvi::CarriedCount(), vorher + 2);
  Ruf(m, 0);
  const std::string anschrift = "Hauptstr. 1, 20095 Hamburg";
  EXPECT_EQ(m.Text(2),
            std::string(80, 'A') + ", " + anschrift + " u. " + std::string(80, 'B') + " u. andere");
  EXPECT_EQ(m.Text(18), anschrift + " u. " + std::string(80, 'C') + ", " + anschrift +
                            " u. Herr Max Mustermann, " + anschrift);
  EXPECT_EQ(kvi::CarriedCount(), vorher);
}

// The text of the carried parts as they stand, without finishing the run.
std::string Teile(ParteitextMaske& m) {
  const auto* erster = kvi::FieldObject<CKVI_STRI>(&m.mask, 0, 20);
  const auto* zweiter = kvi::FieldObject<CKVI_ERG>(&m.mask, 0, 21);
  std::string text = erster ? std::string(erster->text.data(), erster->text.size()) : "";
  if (zweiter) text += "|" + std::string(zweiter->text.data(), zweiter->text.size());
  return text + "@" + std::to_string(erster ? erster->position : -1);
}

TEST(KaViZvAMBFunc, PartyThatNoLongerFitsIsRefusedWhole) {
  // At 168 characters the next party is still joined in the first part: its 114-character name
  // would run past the part's 225 characters. It is refused whole.
  ParteitextMaske m({1, 20, 21});
  TextPartei erste = Person("", "", "");
  erste.name = std::string(114, 'A');
  erste.strasse = std::string(50, 'S');
  erste.plz = "";
  erste.ort = "";
  TextPartei zweite = Person("", "", "");
  zweite.name = std::string(114, 'B');
  Ruf(m, 1, erste);  // 114 + 2 + 50 + 2 = 168 characters
  const std::string vorher = Teile(m);
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(Rufen(m, 2, zweite), 1000);
  ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
  EXPECT_NE(kvi::Journal::Instance().Entries()[0].text.find("passt nicht mehr"), std::string::npos);
  EXPECT_EQ(m.Zahl(1), 2);
  EXPECT_EQ(Teile(m), vorher);
  Ruf(m, 0);
  EXPECT_EQ(m.Text(2), std::string(114, 'A') + ", " + std::string(50, 'S') + ", ");
  EXPECT_EQ(m.Text(18), "");
}

TEST(KaViZvAMBFunc, FifteenOpponentsKeepEveryPartyWholeOrRefuseIt) {
  const std::size_t vorher = kvi::CarriedCount();
  ParteitextMaske m({1, 20, 21});
  std::vector<std::string> aufgenommen;
  int abgelehnt = 0;
  for (int i = 1; i <= 15; ++i) {
    TextPartei p = Person("Firma", "", "");
    p.name = "Gegner Nummer " + std::to_string(i) + " Handelsgesellschaft mit beschränkter " +
             std::string(30, 'x');
    p.strasse = "Industriestraße " + std::to_string(100 + i);
    p.ort = "Frankfurt am Main";
    kvi::Journal::Instance().Clear();
    const int ergebnis = Rufen(m, i == 1 ? 1 : 2, p);
    if (ergebnis == 0) {
      EXPECT_EQ(abgelehnt, 0) << i;  // once full, the text takes no further party
      EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << i;
      aufgenommen.push_back(p.name);
    } else {
      EXPECT_EQ(ergebnis, 1000) << i;
      EXPECT_EQ(kvi::Journal::Instance().Entries().size(), 1u) << i;
      EXPECT_EQ(m.Zahl(1), 2) << i;
      ++abgelehnt;
    }
  }
  EXPECT_GT(abgelehnt, 0);
  Ruf(m, 0);
  const std::string text = m.Text(2) + m.Text(18);
  // Every party taken stands whole, the last one to its place; nothing of a refused one.
  for (const std::string& name : aufgenommen) EXPECT_NE(text.find(name), std::string::npos) << name;
  EXPECT_TRUE(text.ends_with(", 20095 Frankfurt am Main")) << text;
  EXPECT_EQ(text.find("Nummer " + std::to_string(aufgenommen.size() + 1) + " "), std::string::npos);
  EXPECT_EQ(kvi::CarriedCount(), vorher);
}

TEST(KaViZvAMBFunc, RefusedBeginAndLostObjects) {
  const std::size_t vorher = kvi::CarriedCount();
  // A result field that holds a text refuses the begin: 1000 in the state, nothing built.
  for (const char* text : {"Herr Max", "   x", "  "}) {
    ParteitextMaske m({1, 20, 21});
    kvi::WriteText(&m.mask, 0, 2, text);
    Ruf(m, 1, Person("Herr", "Max", "Mustermann"));
    EXPECT_EQ(m.Zahl(1), 1000) << text;
    EXPECT_EQ(m.Zahl(20), 0) << text;
    EXPECT_EQ(m.Text(2), text);
    EXPECT_EQ(kvi::CarriedCount(), vorher);
  }
  // Ten blanks count as empty.
  ParteitextMaske leer({1, 20, 21});
  kvi::WriteText(&leer.mask, 0, 2, "          ");
  Ruf(leer, 1, Person("", "", "Schulz"));
  EXPECT_NE(leer.Zahl(20), 0);
  Ruf(leer, 0);
  EXPECT_EQ(leer.Text(2), "Schulz, Hauptstr. 1, 20095 Hamburg");

  // A handle that is stale counts as no text yet; finishing without a text changes no field.
  ParteitextMaske m({1, 20, 21});
  kvi::WriteLong(&m.mask, 0, 20, 987654);
  Ruf(m, 2, Person("", "", "Schulz"));
  Ruf(m, 0);
  EXPECT_EQ(m.Text(2), "Schulz, Hauptstr. 1, 20095 Hamburg");
  kvi::WriteText(&m.mask, 0, 2, "bleibt");
  kvi::WriteLong(&m.mask, 0, 20, 987654);
  Ruf(m, 0);
  EXPECT_EQ(m.Text(2), "bleibt");
  EXPECT_EQ(m.Zahl(1), 1000);
  EXPECT_EQ(kvi::CarriedCount(), vorher);
}

// Mode 2: item 3 name, 4 26-character field, 5 and 6 party numbers, 7 the carried text.
void Mit(ParteitextMaske& m, int32_t zustand, const char* vorname, const char* name,
         int32_t nummer) {
  kvi::WriteLong(&m.mask, 0, 1, zustand);
  kvi::WriteText(&m.mask, 0, 3, vorname);
  kvi::WriteText(&m.mask, 0, 4, name);
  kvi::WriteLong(&m.mask, 0, 5, nummer);
  kvi::WriteLong(&m.mask, 0, 6, 1);
  EXPECT_EQ(KaViZvAMBFunc(&m.mask, 0, "2,1,2,4,3,5,6,7"), 0);
}

TEST(KaViZvAMBFunc, CoPartiesEndWithOneAndereOnceTheyPassForty) {
  const std::size_t vorher = kvi::CarriedCount();
  ParteitextMaske m({1, 5, 6, 7});
  Mit(m, 1, "Max", "Mustermann", 1);  // the first party itself: not added
  EXPECT_NE(m.Zahl(7), 0);
  Mit(m, 2, "Erika", "Mustermann", 2);
  Mit(m, 2, "Hans", "Meier", 3);
  Mit(m, 2, "", "Schulz", 4);  // 34 characters before it: still added; 44 after it
  Mit(m, 2, "Karl", "Lange", 5);
  Mit(m, 2, "Otto", "Kurz", 6);
  Mit(m, 0, "", "", 0);
  EXPECT_EQ(m.Text(2), "u. Erika Mustermann u. Hans Meier u. Schulz  u. andere");
  EXPECT_EQ(m.Zahl(1), 1000);
  EXPECT_EQ(kvi::CarriedCount(), vorher);
  // The finished run called again (its state 1000) starts no new text and changes nothing.
  Mit(m, 1000, "Karl", "Lange", 5);
  EXPECT_EQ(m.Zahl(7), 0);
  EXPECT_EQ(m.Zahl(1), 1000);
  EXPECT_EQ(m.Text(2), "u. Erika Mustermann u. Hans Meier u. Schulz  u. andere");
  EXPECT_EQ(kvi::CarriedCount(), vorher);
  // Finishing without a text does nothing at all.
  kvi::WriteText(&m.mask, 0, 2, "bleibt");
  Mit(m, 0, "", "", 0);
  EXPECT_EQ(m.Text(2), "bleibt");
  EXPECT_EQ(m.Zahl(1), 0);
}

// The box of a party whose whole text stands in the text already: why nothing was added, and
// how a second party of the same name and address is told apart.
const char* const kSchonImText =
    "Box [Meldung] Eine Partei mit demselben Namen und derselben Anschrift steht bereits im Text. "
    "Ist es eine weitere Partei, unterscheiden Sie die beiden bitte im Namen, z. B. durch jun. und "
    "sen. Es wurde nichts geändert. -> OK";

// A party is joined in once: the same party called again (mode 1 for all parties of a side, mode 2
// for the co-parties) adds nothing and says so; another party comes in.
TEST(KaViZvAMBFunc, APartyIsJoinedInOnce) {
  {
    ParteitextMaske m({1, 20, 21});
    Ruf(m, 1, Person("Herr", "Max", "Mustermann"));
    kvi::Journal::Instance().Clear();
    Ruf(m, 2, Person("Herr", "Max", "Mustermann"));
    EXPECT_TRUE(kvi::testing::JournalHat(kSchonImText));
    Ruf(m, 2, Person("Frau", "Erika", "Musterfrau"));
    Ruf(m, 2, Person("Frau", "Erika", "Musterfrau"));
    Ruf(m, 0);
    EXPECT_EQ(m.Text(2),
              "Herr Max Mustermann, Hauptstr. 1, 20095 Hamburg u. Frau Erika Musterfrau, "
              "Hauptstr. 1, 20095 Hamburg");
  }
  ParteitextMaske m({1, 5, 6, 7});
  Mit(m, 1, "Erika", "Mustermann", 2);
  kvi::Journal::Instance().Clear();
  Mit(m, 2, "Erika", "Mustermann", 2);
  EXPECT_TRUE(kvi::testing::JournalHat(kSchonImText));
  Mit(m, 2, "Hans", "Meier", 3);
  Mit(m, 0, "", "", 0);
  EXPECT_EQ(m.Text(2), "u. Erika Mustermann u. Hans Meier ");
}

// A co-party is the one in the text only when its whole part stands there: "Hans Meier" is not
// "Hans Meier jun." and comes in; each of them called again adds nothing and says so.
TEST(KaViZvAMBFunc, ACoPartyIsComparedWhole) {
  ParteitextMaske m({1, 5, 6, 7});
  Mit(m, 1, "Hans", "Meier jun.", 2);
  kvi::Journal::Instance().Clear();
  Mit(m, 2, "Hans", "Meier", 3);
  EXPECT_FALSE(kvi::testing::JournalHat(kSchonImText));
  for (const char* name : {"Meier jun.", "Meier"}) {
    kvi::Journal::Instance().Clear();
    Mit(m, 2, "Hans", name, 4);
    EXPECT_TRUE(kvi::testing::JournalHat(kSchonImText)) << name;
  }
  Mit(m, 0, "", "", 0);
  EXPECT_EQ(m.Text(2), "u. Hans Meier jun. u. Hans Meier ");
}

// The address block: item n is field n; 16 the date of birth.
struct Block {
  ParteitextMaske m{{}, {16}};
  Felder felder = {{2, "An"},          {3, "Mustermann"}, {4, "Max"},    {5, "Herrn"},
                   {6, "Hauptstr. 1"}, {7, "20095"},      {8, "Hamburg"}};
  std::string Ruf(const char* modus = "3", unsigned short geburt = KVI_NO_DATE,
                  bool mitGeburt = true) {
    m.Setzen(felder);
    kvi::WriteDate(&m.mask, 0, 16, geburt);
    const std::string args =
        std::string(modus) + ",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15" + (mitGeburt ? ",16" : "");
    EXPECT_EQ(KaViZvAMBFunc(&m.mask, 0, args.c_str()), 0);
    return m.Text(1);
  }
};

using zv_test::Tag;

void Heute(int d, int mo, int y) {
  namespace chr = std::chrono;
  kvi::SetClock(kvi::LocalTime{chr::local_days{chr::year{y} / mo / d} + chr::hours{9}});
}

TEST(KaViZvAMBFunc, AddressBlockKeepsTheStreetFourLinesBelowTheName) {
  Heute(15, 3, 2024);
  const std::string kopf = "An Herrn\r\nMax Mustermann\r\n\r\n";  // a short name: one more line
  const std::string fuss = "Hauptstr. 1\r\n20095 Hamburg";
  const std::string vertreter = "vert dd Mutter Erika Mustermann\r\nWeg 3\r\n20097 Hamburg\r\n";
  struct Case {
    const char* name;
    Felder mehr;
    unsigned short geburt;
    std::string expected;
  };
  const Felder mitVertreter = {{9, "Mutter"}, {10, "Mustermann"}, {11, "Erika"},
                               {12, "Weg 3"}, {13, "Hamburg"},    {14, "20097"}};
  Felder mitText = mitVertreter;
  mitText[15] = std::string("gesetzlich vertreten durch die Eltern\rMax und Erika Mustermann");
  const std::vector<Case> cases = {
      {"Erwachsener mit Vertreter", mitVertreter, Tag(15, 3, 2006),
       kopf + "\r\n\r\n\r\n\r\n" + fuss},
      {"Minderjährig am Tag vor dem 18.", mitVertreter, Tag(16, 3, 2006),
       kopf + vertreter + "\r\n" + fuss},
      {"Kein Geburtsdatum", mitVertreter, KVI_NO_DATE, kopf + vertreter + "\r\n" + fuss},
      {"Minderjährig ohne Vertreter", {}, Tag(1, 1, 2010), kopf + "\r\n\r\n\r\n\r\n" + fuss},
      // 63 characters: two form lines, two empty lines after them.
      {"Minderjährig mit Vertretungstext", mitText, Tag(1, 1, 2010),
       kopf + "gesetzlich vertreten durch die Eltern Max und Erika Mustermann\r\n\r\n\r\n" + fuss},
  };
  for (const Case& c : cases) {
    Block b;
    b.felder.insert(c.mehr.begin(), c.mehr.end());
    EXPECT_EQ(b.Ruf("3", c.geburt), c.expected) << c.name;
  }
  // Every mode but 1 and 2 builds the block; without the date item the party is a minor.
  for (const char* modus : {"0", "4", "99"}) {
    Block b;
    b.felder.insert(mitVertreter.begin(), mitVertreter.end());
    EXPECT_EQ(b.Ruf(modus, KVI_NO_DATE, false), kopf + vertreter + "\r\n" + fuss) << modus;
  }
  kvi::ResetClock();
}

TEST(KaViZvAMBFunc, AddressBlockOfLongNamesAndLongRepresentatives) {
  Heute(15, 3, 2024);
  Block b;
  const std::string name(60, 'N');
  b.felder[3] = name;
  b.felder[9] = "Vormund";
  b.felder[10] = std::string(100, 'V');
  b.felder[12] = "Weg 3";
  b.felder[14] = "20097";
  b.felder[13] = "Hamburg";
  // A name line of more than 40 characters needs no further line; a representative line of
  // more than 79 continues on a second one, and the gap closes.
  const std::string vertreter = "vert dd Vormund " + std::string(100, 'V');
  EXPECT_EQ(b.Ruf("3", Tag(1, 1, 2015)),
            "An Herrn\r\nMax " + name + "\r\n" + vertreter.substr(0, 80) + "\r\n" +
                vertreter.substr(80) +
                "\r\nWeg 3\r\n20097 Hamburg\r\nHauptstr. 1\r\n20095 Hamburg");
  // Whatever the fields hold, the block stays within its 360 characters.
  Block voll;
  for (int f = 2; f <= 15; ++f) voll.felder[f] = std::string(200, 'x');
  EXPECT_LE(voll.Ruf("3", Tag(1, 1, 2015)).size(), 360u);
  kvi::ResetClock();
}

// KaViZvAufMaFunc: item n is field n + 1 (item 0 in field 1), the target in field 9.
struct Vertretung {
  ParteitextMaske m;
  Felder felder = {{1, "die Firma"}, {2, "Muster GmbH"}, {5, "Weg 1"},
                   {6, "10115"},     {7, "Berlin"},      {8, "D"}};
  std::string Ruf(int items = 23, const char* ziel = "") {
    m.Setzen(felder);
    kvi::WriteText(&m.mask, 0, 9, ziel);
    std::string args;
    for (int i = 0; i < items; ++i) args += (i ? "," : "") + std::to_string(i + 1);
    EXPECT_EQ(KaViZvAufMaFunc(&m.mask, 0, args.c_str()), 0);
    return m.Text(9);
  }
  void Vertreter(int erstes, const char* funktion, const char* name, const char* strasse,
                 const char* ort) {
    felder[erstes + 1] = funktion;
    felder[erstes + 3] = name;
    felder[erstes + 4] = strasse;
    felder[erstes + 5] = ort;
    felder[erstes + 6] = "10117";
    felder[erstes + 7] = "D";
  }
};

TEST(KaViZvAufMaFunc, PartyWithItsRepresentatives) {
  const std::string partei = "Firma Muster GmbH, Weg 1, D 10115 Berlin ";
  struct Case {
    const char* name;
    std::vector<std::vector<const char*>> vertreter;  // function, name, street, place
    int items;
    const char* ziel;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"ohne Vertreter", {}, 9, "", partei},
      {"leere Funktion", {{"", "Meier", "Allee 5", "Berlin"}}, 23, "", partei},
      {"anderswo",
       {{"Geschäftsführer", "Meier", "Allee 5", "Potsdam"}},
       23,
       "",
       partei + ",vertr.d.d. Geschäftsführer Meier, Allee 5, D 10117 Potsdam "},
      {"ebenda",
       {{"Geschäftsführer", "Meier", "Weg 1", "Berlin"}},
       23,
       "",
       partei + ",vertr.d.d. Geschäftsführer Meier, ebenda "},
      // The same street in another place is another address: it is written (it was left out,
      // the text ending behind the name).
      {"nur dieselbe Straße",
       {{"Geschäftsführer", "Meier", "Weg 1", "Potsdam"}},
       23,
       "",
       partei + ",vertr.d.d. Geschäftsführer Meier, Weg 1, D 10117 Potsdam "},
      {"zwei Vertreter und Zeilenende",
       {{"Geschäftsführer", "Meier", "Weg 1", "Berlin"}, {"Prokurist", "Schulz", "Ring 9", "Köln"}},
       25,
       "Max Mustermann ",
       "Max Mustermann u. " + partei +
           ",vertr.d.d. Geschäftsführer Meier, ebenda u. Prokurist Schulz, Ring 9, D 10117 Köln "
           "\r\n"},
  };
  for (const Case& c : cases) {
    Vertretung v;
    if (c.vertreter.size() > 0)
      v.Vertreter(9, c.vertreter[0][0], c.vertreter[0][1], c.vertreter[0][2], c.vertreter[0][3]);
    if (c.vertreter.size() > 1)
      v.Vertreter(16, c.vertreter[1][0], c.vertreter[1][1], c.vertreter[1][2], c.vertreter[1][3]);
    EXPECT_EQ(v.Ruf(c.items, c.ziel), c.expected) << c.name;
  }
}

// A party is taken into the text once: called again with the text it left (as first party and
// behind another one), the text stays as it is and the mask says so; another party is appended.
TEST(KaViZvAufMaFunc, APartyIsAppendedOnce) {
  for (const char* ziel : {"", "Max Mustermann "}) {
    Vertretung v;
    v.Vertreter(9, "Geschäftsführer", "Meier", "Allee 5", "Potsdam");
    const std::string einmal = v.Ruf(25, ziel);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(v.Ruf(25, einmal.c_str()), einmal) << ziel;
    EXPECT_TRUE(kvi::testing::JournalHat(kSchonImText)) << ziel;
    v.felder[2] = "Beispiel AG";
    EXPECT_GT(v.Ruf(25, einmal.c_str()).size(), einmal.size()) << ziel;
  }
}

// A party is the one in the text only when its whole part stands there: the same party without
// its representative is another part and is appended; each part called again adds nothing.
TEST(KaViZvAufMaFunc, APartyIsComparedWhole) {
  Vertretung vertreten;
  vertreten.Vertreter(9, "Geschäftsführer", "Meier", "Allee 5", "Potsdam");
  const std::string erst = vertreten.Ruf();
  Vertretung allein;
  kvi::Journal::Instance().Clear();
  const std::string beide = allein.Ruf(9, erst.c_str());
  EXPECT_EQ(beide, erst + "u. Firma Muster GmbH, Weg 1, D 10115 Berlin ");
  EXPECT_FALSE(kvi::testing::JournalHat(kSchonImText));
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(vertreten.Ruf(23, beide.c_str()), beide);
  EXPECT_TRUE(kvi::testing::JournalHat(kSchonImText));
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(allein.Ruf(9, beide.c_str()), beide);
  EXPECT_TRUE(kvi::testing::JournalHat(kSchonImText));
}

TEST(KaViZvAufMaFunc, RepresentingBodyAndTheFieldsEnd) {
  Vertretung v;
  v.Vertreter(9, "Vorsitzender", "Meier", "Weg 1", "Berlin");
  v.felder[24] = "Vorstand";
  EXPECT_EQ(v.Ruf(24),
            "Firma Muster GmbH, Weg 1, D 10115 Berlin ,vertr.d.d. Vorstand, diese vertr.d.d. "
            "Vorsitzender Meier, ebenda ");
  // A form of address without "die " stays whole.
  Vertretung herr;
  herr.felder[1] = "Herrn";
  EXPECT_EQ(herr.Ruf(9), "Herrn Muster GmbH, Weg 1, D 10115 Berlin ");
  // A target already near its 500 characters takes what fits, and never more.
  Vertretung voll;
  voll.Vertreter(9, "Geschäftsführer", std::string(115, 'M').c_str(), "Allee 5", "Potsdam");
  voll.Vertreter(16, "Prokurist", "Schulz", "Ring 9", "Köln");
  for (std::size_t laenge : {300u, 400u, 470u, 499u}) {
    const std::string text = voll.Ruf(25, std::string(laenge, 'x').c_str());
    EXPECT_LE(text.size(), 500u) << laenge;
    EXPECT_EQ(text.substr(0, laenge), std::string(laenge, 'x'));
  }
}

}  // namespace
