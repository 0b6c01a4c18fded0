// KaViZvMB3Func: the party sections of the attachment file, compared byte for byte with files
// written by hand from the line layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/files.h"
#include "winapi/journal.h"

namespace {

// Items 0 to 21 and 23, 24 are fields 1 to 22 and 24, 25.
std::string Args(const char* rolle, const char* namensteil = "MB") {
  std::string args;
  for (int item = 0; item <= 21; ++item) args += std::to_string(item + 1) + ",";
  return args + rolle + ",24,25," + namensteil;
}

// Every box of the journal, one line each.
std::string AnlageBoxen() {
  std::string text;
  for (const std::string& line : kvi::Journal::Instance().Lines()) text += line + "\n";
  return text;
}

// A line of the file as the layout gives it: the text blank-filled to 78, then CR CR LF.
std::string AnlageZeile(const std::string& text = "") {
  return text + std::string(78 - text.size(), ' ') + "\r\r\n";
}

const std::string kAnlageKopf =
    AnlageZeile("ZU AKTE 1234/05" + std::string(10, ' ') + "FORDERUNGSKONTO  01") + AnlageZeile() +
    AnlageZeile();
constexpr const char* kAnlageDatei = "DATA/MAHNANL/MB01123405.ANL";

struct Partei {
  std::vector<std::string> felder = std::vector<std::string>(22);
};

struct MahnanlageMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  MahnanlageMaske() {
    for (int field = 1; field <= 25; ++field) mask.AddField(field, FieldKind::Text);
    kvi::WriteText(&mask, 0, 24, "1234/05");
    kvi::WriteText(&mask, 0, 25, "01");
    kvi::Journal::Instance().Clear();
  }
  int Rufen(const Partei& p, const char* rolle, const char* namensteil = "MB") {
    for (int item = 0; item < 22; ++item) kvi::WriteText(&mask, 0, item + 1, p.felder[item]);
    return KaViZvMB3Func(&mask, 0, Args(rolle, namensteil).c_str());
  }
};

// A person (kind '1', two-line layout) with a legal representative.
Partei Person() {
  Partei p;
  p.felder = {"1",
              "Anna Berg",
              "Dr. med.",
              "Frau",
              "Hauptstr. 1",
              "10115",
              "Berlin",
              "D",
              "Mutter",
              "Clara Berg",
              "Frau",
              "Nebenweg 2",
              "Potsdam",
              "14467",
              "D",
              "",
              "",
              "",
              "",
              "",
              "",
              ""};
  return p;
}

const std::string kPerson =
    AnlageZeile("     ANTRAGSTELLER") + AnlageZeile() + AnlageZeile("1") + AnlageZeile("Frau") +
    AnlageZeile("Dr. med.") + AnlageZeile("Anna Berg") + AnlageZeile("Hauptstr. 1") +
    AnlageZeile("D  10115 Berlin") + AnlageZeile() + AnlageZeile("GESETZLICHER VERTRETER") +
    AnlageZeile("Mutter") + AnlageZeile("Frau                     Clara Berg") +
    AnlageZeile("Nebenweg 2") + AnlageZeile("D  14467 Potsdam") + AnlageZeile();

TEST(KaViZvMB3Func, PartySectionsAppendUnderOneHeader) {
  MahnanlageMaske m;
  ASSERT_EQ(m.Rufen(Person(), "MANDANT"), 0);
  EXPECT_EQ(m.office.Read(kAnlageDatei), kAnlageKopf + kPerson);

  // A company (kind '3', name first): the name reaches column 78 and goes on in a second line,
  // followed by the 26-character field; two representatives.
  Partei firma;
  const std::string name =
      "Meier Maschinenbau und Anlagentechnik Gesellschaft mit beschraenkter "
      "Haftung Nord";
  firma.felder = {"3",         name,         "i.L.",    "Firma",           "Werkstr. 9",
                  "20095",     "Hamburg",    "D",       "Geschäftsführer", "Jan Meier",
                  "Herr",      "Werkstr. 9", "Hamburg", "20095",           "D",
                  "Prokurist", "Uwe Kai",    "Herr",    "Am Hang 3",       "Lübeck",
                  "23552",     "D"};
  ASSERT_EQ(m.Rufen(firma, "GEGNER"), 0);
  const std::string firmaTeil =
      AnlageZeile("     ANTRAGSGEGNER") + AnlageZeile() + AnlageZeile("3") + AnlageZeile("Firma") +
      AnlageZeile(name.substr(0, 78)) + AnlageZeile(name.substr(78) + " i.L.") +
      AnlageZeile("Werkstr. 9") + AnlageZeile("D  20095 Hamburg") + AnlageZeile() +
      AnlageZeile("GESETZLICHER VERTRETER") + AnlageZeile("Geschäftsführer") +
      AnlageZeile("Herr                     Jan Meier") + AnlageZeile("Werkstr. 9") +
      AnlageZeile("D  20095 Hamburg") + AnlageZeile() +
      AnlageZeile("GESETZLICHER VERTRETER (weiterer)") + AnlageZeile("Prokurist") +
      AnlageZeile("Herr                     Uwe Kai") + AnlageZeile("Am Hang 3") +
      AnlageZeile("D  23552 Lübeck") + AnlageZeile();
  EXPECT_EQ(m.office.Read(kAnlageDatei), kAnlageKopf + kPerson + firmaTeil);
}

TEST(KaViZvMB3Func, NameFirstLayoutMovesTheFieldToASecondLine) {
  struct Case {
    std::string name;
    std::string zusatz;
    std::string zeilen;
  } const cases[] = {
      {"Kurz GmbH", "i.G.", AnlageZeile("Kurz GmbH i.G.")},
      {std::string(70, 'n'), "abcdefghij",
       AnlageZeile(std::string(70, 'n') + " abcdefg") + AnlageZeile("hij")},
      // A name of 78 characters fills the line; with no field behind it nothing goes on (a
      // blank second line would end the section for the attachment form).
      {std::string(78, 'n'), "", AnlageZeile(std::string(78, 'n'))},
      {std::string(78, 'n'), "i.L.", AnlageZeile(std::string(78, 'n')) + AnlageZeile(" i.L.")},
  };
  for (const Case& c : cases) {
    MahnanlageMaske m;
    Partei p;
    p.felder[0] = "4";
    p.felder[1] = c.name;
    p.felder[2] = c.zusatz;
    ASSERT_EQ(m.Rufen(p, "GEGNER"), 0);
    EXPECT_EQ(m.office.Read(kAnlageDatei),
              kAnlageKopf + AnlageZeile("     ANTRAGSGEGNER") + AnlageZeile() + AnlageZeile("4") +
                  AnlageZeile() + c.zeilen + AnlageZeile() + AnlageZeile("      ") + AnlageZeile())
        << c.name;
  }
}

TEST(KaViZvMB3Func, LineBreaksInTextsBecomeBlanks) {
  MahnanlageMaske m;
  Partei p = Person();
  p.felder[1] = "Anna\r\nBerg";
  p.felder[4] = "Haupt\nstr. 1";
  p.felder[9] = "Clara\rBerg";
  ASSERT_EQ(m.Rufen(p, "MANDANT"), 0);
  const std::string datei = m.office.Read(kAnlageDatei);
  EXPECT_EQ(datei.size(), kAnlageKopf.size() + kPerson.size());
  EXPECT_NE(datei.find(AnlageZeile("Anna  Berg")), std::string::npos);
  EXPECT_NE(datei.find(AnlageZeile("Haupt str. 1")), std::string::npos);
  EXPECT_NE(datei.find(AnlageZeile("Frau                     Clara Berg")), std::string::npos);
}

TEST(KaViZvMB3Func, AFileWithAClaimSectionStartsAfresh) {
  MahnanlageMaske m;
  m.office.Put(kAnlageDatei, kAnlageKopf + kPerson +
                                 AnlageZeile(std::string(30, ' ') + "BEZEICHNUNG DES ANSPRUCHS") +
                                 AnlageZeile("Z1  17 Miete"));
  ASSERT_EQ(m.Rufen(Person(), "MANDANT"), 0);
  EXPECT_EQ(m.office.Read(kAnlageDatei), kAnlageKopf + kPerson);
}

const std::string kSchonDa =
    "Box [Meldung] Eine Partei mit demselben Namen und derselben Anschrift steht bereits in der "
    "Anlagedatei. Ist es eine weitere Partei, unterscheiden Sie die beiden bitte im Namen, z. B. "
    "durch jun. und sen. Es wurde nichts geändert. -> OK\n";

// A party stands once in the attachment: its section called again (a run of the application
// begun again before its claims were written) leaves the file byte for byte as it was, and the
// box says why (the same name and address stand already: a second party must be told apart);
// the same person in another role, or another party, is a new section.
TEST(KaViZvMB3Func, APartySectionIsAppendedOnce) {
  Partei gegnerin = Person();
  gegnerin.felder[1] = "Berta Kurz";
  gegnerin.felder[8] = "";
  gegnerin.felder[9] = "";
  struct Case {
    const char* name;
    Partei partei;
    const char* rolle;
  };
  const std::vector<Case> cases = {
      {"Antragsteller", Person(), "MANDANT"},
      {"Antragsgegnerin ohne Vertreter", gegnerin, "GEGNER"},
  };
  for (const Case& c : cases) {
    MahnanlageMaske m;
    ASSERT_EQ(m.Rufen(c.partei, c.rolle), 0) << c.name;
    const std::string einmal = m.office.Read(kAnlageDatei);
    for (int mal = 0; mal < 2; ++mal) {
      kvi::Journal::Instance().Clear();
      EXPECT_EQ(m.Rufen(c.partei, c.rolle), 0) << c.name;
      EXPECT_EQ(m.office.Read(kAnlageDatei), einmal) << c.name;
      EXPECT_EQ(AnlageBoxen(), kSchonDa) << c.name;
    }
    // The same person in the other role is another section.
    ASSERT_EQ(m.Rufen(c.partei, std::string(c.rolle) == "MANDANT" ? "GEGNER" : "MANDANT"), 0);
    EXPECT_GT(m.office.Read(kAnlageDatei).size(), einmal.size()) << c.name;
  }
}

// A party is found only as a whole section, from its heading to the next heading or the end:
// the daughter with her mother's name and address, but without the mother's representative,
// written after the mother's section, is a party of her own, whose lines stand at the start of
// her mother's section; then each of the two is found again.
TEST(KaViZvMB3Func, APartyIsFoundOnlyAsAWholeSection) {
  Partei tochter = Person();
  tochter.felder[8] = "";
  tochter.felder[9] = "";
  const std::string mutterTeil = AnlageZeile("     ANTRAGSGEGNER") + kPerson.substr(81);
  const std::string tochterTeil = AnlageZeile("     ANTRAGSGEGNER") + kPerson.substr(81, 8 * 81);
  MahnanlageMaske m;
  ASSERT_EQ(m.Rufen(Person(), "GEGNER"), 0);
  ASSERT_EQ(m.Rufen(tochter, "GEGNER"), 0);
  EXPECT_EQ(AnlageBoxen(), "");
  EXPECT_EQ(m.office.Read(kAnlageDatei), kAnlageKopf + mutterTeil + tochterTeil);
  for (const Partei& p : {Person(), tochter}) {
    kvi::Journal::Instance().Clear();
    ASSERT_EQ(m.Rufen(p, "GEGNER"), 0);
    EXPECT_EQ(AnlageBoxen(), kSchonDa);
  }
  EXPECT_EQ(m.office.Read(kAnlageDatei), kAnlageKopf + mutterTeil + tochterTeil);
}

TEST(KaViZvMB3Func, RefusalsAndOpenFailures) {
  MahnanlageMaske m;
  EXPECT_EQ(m.Rufen(Person(), "MANDANT", "M.B"), 1000);
  EXPECT_EQ(m.Rufen(Person(), "MANDANT", "..\\x"), 1000);
  EXPECT_EQ(m.office.Read(kAnlageDatei), "");
  EXPECT_NE(AnlageBoxen().find("nur Buchstaben und Ziffern"), std::string::npos);

  kvi::Journal::Instance().Clear();
  kvi::FailFileCall(kvi::FileCall::Create, ERROR_ACCESS_DENIED);
  EXPECT_EQ(m.Rufen(Person(), "MANDANT"), 1000);
  EXPECT_NE(AnlageBoxen().find("Datei kann nicht geöffnet werden"), std::string::npos);
  EXPECT_EQ(m.office.Read(kAnlageDatei), "");
}

// Header and section reach the file together or not at all: a write that fails at any of its
// steps (the new file beside the old one not created, not written, not put in its place) leaves
// the file byte for byte as it was (a missing one missing, no file beside it) and says so; the
// next call appends the section once, and the one after it finds it there.
TEST(KaViZvMB3Func, AFailedWriteLeavesTheFileAsItWas) {
  // The person as the opponent: only the heading differs from the applicant's section.
  const std::string alsGegner = AnlageZeile("     ANTRAGSGEGNER") + kPerson.substr(81);
  const std::string mitForderungen =
      kAnlageKopf + kPerson + AnlageZeile(std::string(30, ' ') + "BEZEICHNUNG DES ANSPRUCHS") +
      AnlageZeile("Z1  17 Miete");
  struct Vorher {
    const char* name;
    bool da;
    std::string datei;
    std::string danach;
  };
  const Vorher vorher[] = {
      {"keine Datei", false, "", kAnlageKopf + alsGegner},
      {"eine Partei", true, kAnlageKopf + kPerson, kAnlageKopf + kPerson + alsGegner},
      {"Forderungsteil eines früheren Laufs", true, mitForderungen, kAnlageKopf + alsGegner},
  };
  struct Schritt {
    const char* name;
    kvi::FileCall aufruf;
    int nummer;  // the first CreateFileA reads the file as it stands
    const char* meldung;
  } const schritte[] = {
      {"neue Datei nicht angelegt", kvi::FileCall::Create, 2, "Datei kann nicht geöffnet werden"},
      {"nicht geschrieben", kvi::FileCall::Write, 1,
       "Die Anlagedatei konnte nicht geschrieben werden."},
      {"nicht an ihren Platz gebracht", kvi::FileCall::Move, 1,
       "Die Anlagedatei konnte nicht geschrieben werden."},
  };
  for (const Vorher& v : vorher) {
    for (const Schritt& s : schritte) {
      SCOPED_TRACE(std::string(v.name) + ": " + s.name);
      MahnanlageMaske m;
      const std::filesystem::path ordner = m.office.Root() / "DATA" / "MAHNANL";
      std::filesystem::create_directories(ordner);
      if (v.da) m.office.Put(kAnlageDatei, v.datei);
      kvi::FailFileCall(s.aufruf, ERROR_WRITE_FAULT, s.nummer);
      EXPECT_EQ(m.Rufen(Person(), "GEGNER"), 1000);
      kvi::ClearFileFaults();
      EXPECT_NE(AnlageBoxen().find(s.meldung), std::string::npos);
      std::vector<std::string> dateien;
      for (const auto& eintrag : std::filesystem::directory_iterator(ordner))
        dateien.push_back(eintrag.path().filename().string());
      if (v.da) {
        EXPECT_EQ(m.office.Read(kAnlageDatei), v.datei);
        EXPECT_EQ(dateien, std::vector<std::string>{"MB01123405.ANL"});
      } else {
        EXPECT_TRUE(dateien.empty());
      }

      kvi::Journal::Instance().Clear();
      ASSERT_EQ(m.Rufen(Person(), "GEGNER"), 0);
      EXPECT_EQ(m.office.Read(kAnlageDatei), v.danach);
      ASSERT_EQ(m.Rufen(Person(), "GEGNER"), 0);
      EXPECT_EQ(m.office.Read(kAnlageDatei), v.danach);
      EXPECT_EQ(AnlageBoxen(), kSchonDa);
    }
  }
}

}  // namespace
