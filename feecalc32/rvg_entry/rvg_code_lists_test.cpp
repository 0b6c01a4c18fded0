// Code lists of the RVG fee numbers and fee numbers copied into the next catalogue version
// (KaViKorRVG modes 2, 25, 26, 27, 37), checked in the database afterwards.
#include "feecalc32/rvg_entry/rvg_code_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feecalc32/testing/rvg_masks_testing.h"

using namespace rvg_test;

namespace {

using Texte = std::vector<std::string>;

// Every occurrence of `von` in `text` replaced by `nach`.
std::string Ersetzt(std::string text, const std::string& von, const std::string& nach) {
  for (std::size_t at = text.find(von); at != std::string::npos;
       at = text.find(von, at + nach.size()))
    text.replace(at, von.size(), nach);
  return text;
}

// Mode 2 on the list of field 2 of E: the version in field 3, the fee number in 4 and 5.
struct Liste2 : Masken {
  explicit Liste2(const std::string& fixture = "") : Masken(fixture) {
    Liste(E(), 2);
    Text(E(), 3, "1", 1);
    Text(E(), 4, "3100", 4);
    Text(E(), 5, "", 2);
  }
  int Modus(int modus) { return Rvg("2," + std::to_string(modus) + ",2,3,4,5"); }
  Texte Inhalt() { return Liste(E(), 2).Items(); }
};

const char* kListe = "table AGEBRVG\nD_AKUERZ_RVG=3100 D_KUZA1_RVG=2300 D_KUZA2_RVG=2400B\n";

TEST(KuerzelListeBearbeiten, Show) {
  struct Case {
    const char* name;
    const char* fixture;
    const char* teil1;
    const char* teil2;
    Texte zeilen;
  } cases[] = {
      {"the codes of the list", kListe, "3100", "", {"2300  ", "2400B "}},
      {"the fee number from its two parts",
       "table AGEBRVG\nD_AKUERZ_RVG=3100A D_KUZA1_RVG=1000\n",
       "3100",
       "A",
       {"1000  "}},
      {"no list for the fee number", kListe, "3104", "", {}},
  };
  for (const Case& c : cases) {
    Liste2 l(c.fixture);
    l.Text(l.E(), 4, c.teil1, 4);
    l.Text(l.E(), 5, c.teil2, 2);
    EXPECT_EQ(0, l.Modus(0)) << c.name;
    EXPECT_EQ(c.zeilen, l.Inhalt()) << c.name;
  }
}

TEST(KuerzelListeBearbeiten, Store) {
  struct Case {
    const char* name;
    const char* version;
    const char* tabelle;
    Texte zeilen;
    std::string satz;  // the record afterwards, "" none
  } cases[] = {
      {"a new list of the first 6 characters of each line",
       "1",
       "AGEBRVG",
       {"2300", "1000 weitere Angaben"},
       "D_AKUERZ_RVG=3100 D_KUZA1_RVG=2300 D_KUZA2_RVG=\"1000 w\""},
      {"the list replaced", "1", "AGEBRVG", {"3104"}, "D_AKUERZ_RVG=3100 D_KUZA1_RVG=3104"},
      {"an empty list deletes the record", "1", "AGEBRVG", {}, ""},
      {"version 2", "2", "AGEBRVG2", {"2300"}, "D_AKUERZ_RVG2=3100 D_KUZA1_RVG2=2300"},
  };
  for (const Case& c : cases) {
    Liste2 l(kListe);
    l.Text(l.E(), 3, c.version, 1);
    l.Zeilen(l.E(), 2, c.zeilen);
    EXPECT_EQ(0, l.Modus(1)) << c.name;
    const std::string dump = l.Office().Dump(c.tabelle);
    if (c.satz.empty())
      EXPECT_EQ("", dump) << c.name;
    else
      EXPECT_EQ(0u, dump.find(c.satz + " D_KUZA")) << c.name << ": " << dump;
  }
}

// A list the table does not take is reported with the table and answers -1000, and the stored
// list stays: a failed update or insert (21004), a failed deletion of an emptied list (21003).
TEST(KuerzelListeBearbeiten, StoreFailureIsReported) {
  struct Case {
    const char* name;
    const char* version;
    const char* tabelle;
    int operation;
    Texte zeilen;
    const char* meldung;
  } cases[] = {
      {"update",
       "1",
       "AGEBRVG",
       ISAM_UPDATE,
       {"2400"},
       "Meldung 21004: Der Datensatz kann nicht geschrieben werden: AGEBRVG"},
      {"insert",
       "2",
       "AGEBRVG2",
       ISAM_INSERT,
       {"2400"},
       "Meldung 21004: Der Datensatz kann nicht geschrieben werden: AGEBRVG2"},
      {"delete",
       "1",
       "AGEBRVG",
       ISAM_DELETE,
       {},
       "Meldung 21003: Der Datensatz kann nicht gelöscht werden: AGEBRVG"},
  };
  for (const Case& c : cases) {
    Liste2 l(kListe);
    const std::string vorher = l.Office().Dump("AGEBRVG") + l.Office().Dump("AGEBRVG2");
    l.Text(l.E(), 3, c.version, 1);
    l.Zeilen(l.E(), 2, c.zeilen);
    kvi::Journal::Instance().Clear();
    l.Office().Db()->Engine().TestFaults().FailRecord(c.operation, c.tabelle, ISAM_IO_ERROR);
    EXPECT_EQ(-1000, l.Modus(1)) << c.name;
    l.Office().Db()->Engine().TestFaults().Clear();
    EXPECT_EQ(kvi::Journal::Instance().Lines(), Texte{c.meldung}) << c.name;
    EXPECT_EQ(vorher, l.Office().Dump("AGEBRVG") + l.Office().Dump("AGEBRVG2")) << c.name;
  }
}

TEST(KuerzelListeBearbeiten, Filter) {
  Liste2 l(kListe);
  l.Text(l.E(), 4, "3100", 6);
  l.Zeilen(l.E(), 2, {"1000", "2400B Beratung", "2300", "2400", "3104"});
  EXPECT_EQ(0, l.Modus(2));
  EXPECT_EQ((Texte{"2400B Beratung", "2300"}), l.Inhalt());
}

TEST(VorhandeneCodesEntfernen, CodesTheSecondListHolds) {
  struct Case {
    Texte erste, zweite, nachher;
  } cases[] = {
      {{"3100", "3104", "1000"}, {"3104"}, {"3100", "1000"}},
      {{"3100", "3104", "1000"}, {}, {"3100", "3104", "1000"}},
      {{"3100  Verfahrensgebühr", "3104"}, {"1000", "3100  alt"}, {"3104"}},
  };
  for (const Case& c : cases) {
    Masken m;
    m.Zeilen(m.E(), 1, c.erste);
    m.Zeilen(m.E(), 2, c.zweite);
    m.Ganz(m.E(), 3, -1);
    EXPECT_EQ(0, m.Rvg("25,1,2,3"));
    EXPECT_EQ(c.nachher, m.Liste(m.E(), 1).Items());
    EXPECT_EQ(static_cast<int32_t>(c.nachher.size()), m.Ganz(m.E(), 3));
  }
}

const char* kKataloge =
    "table GEBRVG\n"
    "D_KUERZ_RVG=2300 D_BEZEI1_RVG=\"1,3 Geschäftsgebühr\" D_QUOTE1_RVG=1.3 D_MINGEB_RVG=10 "
    "D_EQUOT1_RVG=0.3 D_ANRECH_RVG=01 D_GEBANRECH_RVG=2300A\n"
    "table GEBRVG2\n"
    "D_KUERZ_RVG2=3100 D_BEZEI1_RVG2=\"1,3 Verfahrensgebühr\" D_QUOTE1_RVG2=1.3\n"
    "D_KUERZ_RVG2=3104 D_BEZEI1_RVG2=\"1,2 Terminsgebühr\" D_BEZEI2_RVG2=\"Nr. 3104 VV\" "
    "D_QUOTE1_RVG2=1.2 D_MINGEB_RVG2=10 D_HOEGEB_RVG2=2000 D_INKLUST_RVG2=1 D_MEHRF_RVG2=01\n"
    "table GEBRVG3\n"
    "D_KUERZ_RVG3=1000 D_BEZEI1_RVG3=\"1,5 Einigungsgebühr\" D_QUOTE1_RVG3=1.5\n"
    "D_KUERZ_RVG3=3100 D_BEZEI1_RVG3=\"1,3 Verfahrensgebühr\" D_QUOTE1_RVG3=1.3\n"
    "table GEBRVG4\n"
    "D_KUERZ_RVG4=3100 D_BEZEI1_RVG4=\"1,3 Verfahrensgebühr (alt)\" D_QUOTE1_RVG4=1.3\n";

// The dump line of the record of `code` in `dump` (a table of version `von`), with the field
// names of version `nach`: what a copy that changes nothing makes of it.
std::string AlsFassung(const std::string& dump, const std::string& code, char von, char nach) {
  const std::string a = von == '1' ? "_RVG=" : std::string("_RVG") + von + "=";
  const std::size_t anfang = dump.find("D_KUERZ" + a + code + " ");
  if (anfang == std::string::npos) return "(" + code + " fehlt)";
  const std::string zeile = dump.substr(anfang, dump.find('\n', anfang) + 1 - anfang);
  return Ersetzt(zeile, a, std::string("_RVG") + nach + "=");
}

TEST(CodesKopieren, IntoTheNextVersion) {
  // Version 1 into 2: the minimum fee stays; a code the source lacks is passed over.
  {
    Masken m(kKataloge);
    m.Zeilen(m.E(), 1, {"2300", "9999"});
    EXPECT_EQ(0, m.Rvg("26,1"));
    const std::string ziel = m.Office().Dump("GEBRVG2");
    EXPECT_NE(std::string::npos, ziel.find(AlsFassung(m.Office().Dump("GEBRVG"), "2300", '1', '2')))
        << ziel;
    EXPECT_EQ(3, std::count(ziel.begin(), ziel.end(), '\n'));
    // The box names the code passed over; it once said that all were taken over.
    ASSERT_EQ(1u, kvi::Journal::Instance().Entries().size());
    EXPECT_EQ(
        "Das Gebührenkürzel 9999 steht nicht in der Fassung 1 des Gebührenkatalogs und wurde "
        "nicht übernommen. Die übrigen Gebührenkürzel wurden übernommen.",
        kvi::Journal::Instance().Entries()[0].text);
  }
  // Version 2 into 3: the minimum fee becomes 15,00, all else as it was.
  {
    Masken m(kKataloge);
    m.Zeilen(m.E(), 1, {"3104"});
    EXPECT_EQ(0, m.Rvg("27,1"));
    const std::string erwartet = Ersetzt(AlsFassung(m.Office().Dump("GEBRVG2"), "3104", '2', '3'),
                                         "D_MINGEB_RVG3=10", "D_MINGEB_RVG3=15");
    const std::string ziel = m.Office().Dump("GEBRVG3");
    EXPECT_NE(std::string::npos, ziel.find(erwartet)) << ziel << "\n" << erwartet;
    EXPECT_NE(std::string::npos, erwartet.find("D_MINGEB_RVG3=15 D_HOEGEB_RVG3=2000"));
  }
  const auto& eintraege = kvi::Journal::Instance().Entries();
  ASSERT_EQ(1u, eintraege.size());
  EXPECT_EQ("Es wurden alle Gebührenkürzel erfolgreich übernommen.", eintraege[0].text);
  EXPECT_EQ("Systemmeldung", eintraege[0].caption);
}

// A code that the target version already holds stops the copy with 21004, and the records the
// call inserted before it go again: a repeated copy meets no half catalogue.
TEST(CodesKopieren, ExistingCodeOfTheTarget) {
  Masken m(kKataloge);
  const std::string vorher = m.Office().Dump("GEBRVG4");
  m.Zeilen(m.E(), 1, {"1000", "3100"});
  EXPECT_EQ(-1000, m.Rvg("37,1"));
  EXPECT_EQ(std::vector<int>{21004}, kvi::Journal::Instance().MessageNumbers());
  EXPECT_NE(std::string::npos,
            kvi::Journal::Instance().Entries()[0].text.find("Datensatz GEBRVG4SA"));
  EXPECT_EQ(vorher, m.Office().Dump("GEBRVG4")) << "1000 is taken back";
}

// A figure of a catalogue entry that no reader of the next version would take (a rate beyond the
// highest of the RVG, an amount below 0, a percentage of the flat rate above 100) refuses the copy
// with a box that names the entry; nothing is copied, the entry before it neither.
TEST(CodesKopieren, AFigureOutOfItsRangeIsRefused) {
  struct Case {
    const char* feld;
    const char* box;
  } cases[] = {
      {"D_QUOTE1_RVG=1e308",
       "Der Datensatz GEBRVG (Gebühr 3199) ist beschädigt: Der Gebührensatz "},
      {"D_EQUOT1_RVG=-0.3",
       "Der Datensatz GEBRVG (Gebühr 3199) ist beschädigt: Der Erhöhungssatz "},
      {"D_PAUSBET_RVG=-1e308",
       "Der Datensatz GEBRVG (Gebühr 3199) ist beschädigt: Der Pauschbetrag "},
      {"D_AUSLA_RVG=101",
       "Der Datensatz GEBRVG (Gebühr 3199) ist beschädigt: Der Prozentsatz der Pauschale 101,00 "
       "liegt nicht zwischen 0,00 und 100,00. Es wurde nichts geändert."},
      {"D_HOBETR_RVG=-5",
       "Der Datensatz GEBRVG (Gebühr 3199) ist beschädigt: Der Höchstbetrag der Pauschale -5,00 "
       "liegt nicht zwischen 0,00 und 999.999.999,99. Es wurde nichts geändert."},
  };
  for (const Case& c : cases) {
    Masken m(std::string(kKataloge) + "table GEBRVG\nD_KUERZ_RVG=3199 D_QUOTE1_RVG=1.0 " + c.feld +
             "\n");
    const std::string vorher = m.Office().Dump("GEBRVG2");
    m.Zeilen(m.E(), 1, {"2300", "3199"});
    EXPECT_EQ(-1000, m.Rvg("26,1")) << c.feld;
    const std::vector<std::string> zeilen = kvi::Journal::Instance().Lines();
    ASSERT_EQ(1u, zeilen.size()) << c.feld;
    EXPECT_NE(std::string::npos, zeilen[0].find(c.box)) << zeilen[0];
    EXPECT_EQ(vorher, m.Office().Dump("GEBRVG2")) << c.feld;
    kvi::Journal::Instance().Clear();
  }
}

TEST(CodesKopieren, EmptyList) {
  Masken m(kKataloge);
  m.Zeilen(m.E(), 1, {});
  EXPECT_EQ(0, m.Rvg("37,1"));
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << "no message either";
}

}  // namespace
