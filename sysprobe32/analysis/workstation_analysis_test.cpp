/*
 * Runs the workstation analysis against a simulated installation and checks the update file, the
 * message boxes and the result. Installation builds the registry entry, the version file, the
 * system ini and the office folders; each test then changes one part of that setup, calls the
 * analysis and reads the outcome through Update, Wert and Boxes. Changes have to be made before
 * the call, since the analysis reads everything in a single run. The last test goes through the
 * exported KaViCheckSystem instead and depends on the order of its blocks.
 */
#include "sysprobe32/analysis/workstation_analysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sheetcore/setup/setup_testing.h"
#include "sysprobe32/exports.h"
#include "winapi/environment.h"
#include "winapi/files.h"
#include "winapi/profile.h"

namespace {

namespace fs = std::filesystem;

// A workstation with the server installation below "C:\KVI": the registry's server root, a
// version 3 build, the system ini with the offices given, and each office's four folders.
class Installation : public kvi::testing::SetupDesk {
 public:
  // An entry with an empty name takes up an office number but gets no ini entry, no section and no
  // folders, which makes a gap in the numbering.
  struct Office {
    std::string name;
    std::string folder;  // below C:\KVI
  };

  Installation(std::initializer_list<Office> list) {
    const std::vector<Office> offices(list);
    ServerRoot("C:\\KVI");
    Put("KVI/bin32/version.inf", "[version]\r\nBuild=3.20.1\r\n");
    // The highest number is the count less one, since offices are numbered from 0. The cast to int
    // comes before the subtraction, so an empty list gives -1 and not a huge unsigned value.
    std::string ini = "[SYSTEM_DB]\r\nKonstDB=C:\\KVI\\KONST\r\n[Parameters]\r\nLastOfficeNumber=" +
                      std::to_string(static_cast<int>(offices.size()) - 1) +
                      "\r\n[InstalledOffice]\r\n";
    for (std::size_t i = 0; i < offices.size(); ++i)
      if (!offices[i].name.empty()) ini += std::to_string(i) + "=" + offices[i].name + "\r\n";
    for (const Office& office : offices) {
      if (office.name.empty()) continue;
      const std::string base = "C:\\KVI\\" + office.folder;
      ini += "[" + office.name + "]\r\nDB_ADDRESS=" + base + "\\ADR\r\nDB_DATA=" + base +
             "\\DATEN\r\nDB_TEMPLATE=" + base + "\\VORLAGEN\r\nDB_TEMP=" + base + "\\TEMP\r\n";
      // The four folders match the four DB_ keys written above; the scan skips an office when one
      // of them is missing.
      for (const char* sub : {"ADR", "DATEN", "VORLAGEN", "TEMP"})
        fs::create_directories(Path() / "KVI" / office.folder / sub);
    }
    Put("KVI/sys/sys.ini", ini);
  }

  std::string Update() const { return Read("KVI/sys/update.txt"); }
  // The default "<fehlt>" tells a key that is missing from one that is there with an empty value.
  std::string Wert(const char* section, const char* key) const {
    char text[300] = {};
    GetPrivateProfileStringA(section, key, "<fehlt>", text, sizeof text, "\\KVI\\sys\\update.txt");
    return text;
  }
};

TEST(Arbeitsplatzanalyse, UpdateFileOfTwoOffices) {
  Installation w{{"Nord", "NORD"}, {"Süd", "SUED"}};
  // Of this old file only BusConvertOk may survive: ConvertModus is empty and so not carried over,
  // SysCheck is set anew, and the section [Alt] goes with the deleted file.
  w.Put("KVI/sys/update.txt",
        "[Allgemein]\r\nBusConvertOk=1\r\nConvertModus=\r\nSysCheck=-1\r\n[Alt]\r\nx=1\r\n");
  w.Put("KVI/NORD/VORLAGEN/brief.dot", std::string(100, 'b'));
  w.Put("KVI/NORD/VORLAGEN/alt/.versteckt", std::string(50, 'v'));  // hidden, in a subfolder
  // If the link were followed, the 2048 bytes of the data folder would be added to the 150 bytes
  // of the templates.
  fs::create_directory_symlink("../DATEN", w.Path() / "KVI/NORD/VORLAGEN/verweis");
  w.Put("KVI/NORD/DATEN/STAMM.KVI", std::string(2048, 's'));
  w.Put("KVI/NORD/ADR/ADRESSE.KVI", std::string(1000, 'a'));
  w.Put("KVI/SUED/DATEN/STAMM.KVI", std::string(3000, 's'));

  EXPECT_TRUE(kvi::sysprobe::ArbeitsplatzAnalysieren(nullptr));
  // Compares the whole file, so the order of the writes counts too. [Bueros] stands between the
  // two offices because Nord is listed as soon as its total is written, before Süd is looked at.
  // The totals are cut to whole kB: 150 + 2048 + 1000 = 3198 bytes give 3, and 3000 bytes give 2.
  EXPECT_EQ(w.Update(),
            "[Allgemein]\r\nBusConvertOk=1\r\nSysCheck=0\r\n"
            "WBTRCALL=C:\\WINDOWS\\SYSTEM32\\w3btrv7.dll\r\nDatenbank=2\r\n"
            "[Nord]\r\nBausteinPfad=C:\\KVI\\NORD\\VORLAGEN\r\nGroesseBausteinPfad=150\r\n"
            "DatenPfad=C:\\KVI\\NORD\\DATEN\r\nGroesseDatenPfad=2048\r\n"
            "BeteilPfad=C:\\KVI\\NORD\\ADR\r\nGroesseBeteilPfad=1000\r\nSpeicherGesamt(kB)=3\r\n"
            "[Bueros]\r\n0=Nord\r\n1=Süd\r\n"
            "[Süd]\r\nBausteinPfad=C:\\KVI\\SUED\\VORLAGEN\r\nGroesseBausteinPfad=0\r\n"
            "DatenPfad=C:\\KVI\\SUED\\DATEN\r\nGroesseDatenPfad=3000\r\n"
            "BeteilPfad=C:\\KVI\\SUED\\ADR\r\nGroesseBeteilPfad=0\r\nSpeicherGesamt(kB)=2\r\n"
            "[Bueroinformationen]\r\nAnzahlBueros=2\r\n");
  EXPECT_TRUE(w.Boxes().empty());
}

TEST(Arbeitsplatzanalyse, NoServerRootLeavesTheUpdateFileAlone) {
  kvi::testing::SetupDesk desk;
  desk.Put("KVI/sys/update.txt", "[Allgemein]\r\nSysCheck=0\r\n");
  EXPECT_FALSE(kvi::sysprobe::ArbeitsplatzAnalysieren(nullptr));
  // The analysis returns before it recreates the update file, so the content must be unchanged to
  // the byte.
  EXPECT_EQ(desk.Read("KVI/sys/update.txt"), "[Allgemein]\r\nSysCheck=0\r\n");
  ASSERT_EQ(desk.Boxes().size(), 1u);
  EXPECT_EQ(desk.Boxes()[0].find("Box [Systemmeldung] Kalvinta Nordavel Tarn. ist an diesem "
                                 "Arbeitsplatz nicht installiert."),
            0u);
}

TEST(Arbeitsplatzanalyse, ServerRootWithVariablesIsExpanded) {
  Installation w{{"Nord", "NORD"}};
  // Replaces the plain root set by the fixture; with KVILW set to "C:" it expands to the same
  // "C:\KVI", so the office is found only if the variable is resolved.
  w.ServerRoot("%KVILW%\\KVI", REG_EXPAND_SZ);
  kvi::SetEnvironmentVariable("KVILW", "C:");
  EXPECT_TRUE(kvi::sysprobe::ArbeitsplatzAnalysieren(nullptr));
  EXPECT_EQ(w.Wert("Bueros", "0"), "Nord");
}

// An update file that can not be written (its folder may not be written to, so the old file can
// neither be deleted nor replaced) makes no success: the box names it, and the analysis
// answers false, where it answered true over the old file's offices before this was mended.
TEST(Arbeitsplatzanalyse, AnUpdateFileThatCanNotBeWrittenIsNoSuccess) {
  Installation w{{"Nord", "NORD"}};
  const std::string alt = "[Allgemein]\r\nSysCheck=0\r\nOpenSpeechJobs=1\r\n[Bueros]\r\n0=Alt\r\n";
  w.Put("KVI/sys/update.txt", alt);
  // Set after the old file and the ini are in place, because both lie in this folder; the ini must
  // stay readable for the run to get as far as the scan.
  kvi::MarkFolderReadOnly("C:\\KVI\\sys");
  EXPECT_FALSE(kvi::sysprobe::ArbeitsplatzAnalysieren(nullptr));
  // Lifted before the first ASSERT, which would leave the test early and skip it.
  kvi::MarkFolderReadOnly("C:\\KVI\\sys", false);
  const std::vector<std::string> boxen = w.Boxes();
  ASSERT_FALSE(boxen.empty());
  // Only the last box is compared, as the write failure is reported at the end of the run, after
  // any other message.
  EXPECT_EQ(boxen.back(),
            "Box [Systemmeldung] Die Update-Datei C:\\KVI\\sys\\update.txt konnte nicht "
            "geschrieben werden. Bitte prüfen Sie, ob der Ordner beschrieben werden darf, und "
            "starten Sie das Update erneut. -> OK");
}

TEST(Arbeitsplatzanalyse, OldBuildStopsBeforeTheEngine) {
  Installation w{{"Nord", "NORD"}};
  // The build is judged by its first character alone, which must be '3'.
  w.Put("KVI/bin32/version.inf", "[version]\r\nBuild=2.9\r\n");
  w.Put("KVI/sys/update.txt", "[Allgemein]\r\nBusConvertOk=1\r\nConvertModus=2\r\n");
  EXPECT_FALSE(kvi::sysprobe::ArbeitsplatzAnalysieren(nullptr));
  // SysCheck appears once, with -1: the run first writes 0 when it starts the file, then replaces
  // the value under the same key. Both kept values are carried over even though the run fails.
  EXPECT_EQ(w.Update(), "[Allgemein]\r\nBusConvertOk=1\r\nConvertModus=2\r\nSysCheck=-1\r\n");
  ASSERT_EQ(w.Boxes().size(), 1u);
  // The one line is the message box; an engine call would have added another.
  EXPECT_TRUE(kvi::Journal::Instance().Lines().size() == 1);  // no engine call
}

TEST(Arbeitsplatzanalyse, OfficesThatFailAChecksAreNotListed) {
  // Office 2 has no name; office 1 lacks its temporary folder; office 3 has a data file that
  // another workstation holds open.
  Installation w{{"Eins", "EINS"}, {"Zwei", "ZWEI"}, {"", ""}, {"Drei", "DREI"}, {"Vier", "VIER"}};
  fs::remove(w.Path() / "KVI/ZWEI/TEMP");
  w.Put("KVI/DREI/VORLAGEN/brief.dot", "12345");
  // AKTEN.KVI is free and STAMM.KVI is in use, so the test must go on past a free file to find the
  // locked one.
  w.Put("KVI/DREI/DATEN/AKTEN.KVI", "");
  w.Put("KVI/DREI/DATEN/STAMM.KVI", "");
  kvi::MarkFileInUse("C:\\KVI\\DREI\\DATEN\\STAMM.KVI");
  // Still true: a failed office is skipped and doesn't end the scan, although the file in use
  // leaves SysCheck at -1.
  EXPECT_TRUE(kvi::sysprobe::ArbeitsplatzAnalysieren(nullptr));
  EXPECT_EQ(w.Wert("Bueroinformationen", "AnzahlBueros"), "2");
  EXPECT_EQ(w.Wert("Bueros", "0"), "Eins");
  // Vier has number 4 in the ini but is listed as 1, because the list counts only the offices that
  // passed.
  EXPECT_EQ(w.Wert("Bueros", "1"), "Vier");
  EXPECT_EQ(w.Wert("Bueros", "2"), "<fehlt>");
  EXPECT_EQ(w.Wert("Allgemein", "SysCheck"), "-1");
  // Zwei fails the folder test, which comes before the first write to its section.
  EXPECT_EQ(w.Wert("Zwei", "BausteinPfad"), "<fehlt>");
  // The office with the file in use keeps what was written before the data folder's test.
  EXPECT_EQ(w.Wert("Drei", "GroesseBausteinPfad"), "5");
  EXPECT_EQ(w.Wert("Drei", "DatenPfad"), "C:\\KVI\\DREI\\DATEN");
  // The path is written before the locked-file test and the size after it, so the section breaks
  // off between the two.
  EXPECT_EQ(w.Wert("Drei", "GroesseDatenPfad"), "<fehlt>");
  EXPECT_EQ(w.Wert("Drei", "SpeicherGesamt(kB)"), "<fehlt>");
  ASSERT_EQ(w.Boxes().size(), 1u);
  EXPECT_EQ(w.Boxes()[0],
            "Box [Systemmeldung] Die Migration kann nicht gestartet werden, da die "
            "Datei\r\n\r\nC:\\KVI\\DREI\\DATEN\\STAMM.KVI\r\n\r\n von einem anderem Prozeß "
            "benutzt wird. Bitte überprüfen Sie, ob alle anderen Arbeitsplätze ausgeschaltet "
            "sind. Falls alle anderen Arbeitsplätze ausgeschaltet waren, beenden Sie bitte das "
            "Programm, fahren Sie Ihren Arbeitsplatz herunter und starten Sie den Server neu.  "
            "-> OK");
}

// The highest office number of the ini is read whole and within its bound: a damaged one stops
// the scan with a message before any office is listed, instead of counting up to 2^31.
TEST(Arbeitsplatzanalyse, DamagedLastOfficeNumberStopsTheScan) {
  // One value above the limit of 999, one that is no number and one below 0.
  for (const char* letzte : {"2147483647", "abc", "-1"}) {
    Installation w{{"Nord", "NORD"}};
    std::string ini = w.Read("KVI/sys/sys.ini");
    // 18 is the length of "LastOfficeNumber=0", the text the fixture writes for a single office.
    ini.replace(ini.find("LastOfficeNumber=0"), 18, std::string("LastOfficeNumber=") + letzte);
    w.Put("KVI/sys/sys.ini", ini);
    EXPECT_FALSE(kvi::sysprobe::ArbeitsplatzAnalysieren(nullptr)) << letzte;
    EXPECT_EQ(w.Wert("Bueros", "0"), "<fehlt>") << letzte;
    // Asserted before the box is indexed below; exactly one box also shows that the refusal is not
    // followed by a second message.
    ASSERT_EQ(w.Boxes().size(), 1u) << letzte;
    EXPECT_TRUE(
        w.Boxes()[0].starts_with("Box [Systemmeldung] Die höchste Büronummer (LastOfficeNumber) "))
        << w.Boxes()[0];
  }
}

TEST(Arbeitsplatzanalyse, SizesBeyondFourGigabytes) {
  Installation w{{"Nord", "NORD"}};
  w.Put("KVI/NORD/DATEN/GROSS.KVI", "");
  // 5368709120 is 1 * 2^32 + 1073741824, so the size comes out right only if the high half of the
  // file size is used.
  fs::resize_file(w.Path() / "KVI/NORD/DATEN/GROSS.KVI", 5368709120ULL);  // sparse, 5 GiB
  w.Put("KVI/NORD/ADR/ADRESSE.KVI", std::string(2048, 'a'));
  EXPECT_TRUE(kvi::sysprobe::ArbeitsplatzAnalysieren(nullptr));
  EXPECT_EQ(w.Wert("Nord", "GroesseDatenPfad"), "5368709120");
  // 5368709120 + 2048 bytes divided by 1024 are 5242880 + 2 kB.
  EXPECT_EQ(w.Wert("Nord", "SpeicherGesamt(kB)"), "5242882");
}

TEST(Arbeitsplatzanalyse, OpenSpeechJobsWhenASpeechDatabaseIsSet) {
  struct Case {
    const char* speechDb;
    const char* records;
    const char* open;
  };
  // Each record gives the status at byte 106. In the first case 0 and 1 are passed over and 16
  // sets the mark; in the second no status matches and the file is read to its end. The third
  // holds a matching 32, so a missing mark proves that the empty speech database stopped the
  // check.
  const Case cases[] = {
      {"SPRACHE", "106:0 106:1 106:16 106:4", "1"},
      {"SPRACHE", "106:0 106:2", "<fehlt>"},
      {"", "106:32", "<fehlt>"},  // no speech database: the file is not read
  };
  for (const Case& c : cases) {
    // A new installation for each case, so that no mark is left from the case before.
    Installation w{{"Nord", "NORD"}};
    w.Put("KVI/sys/update.txt", std::string("[Allgemein]\r\nSpeechDB=") + c.speechDb + "\r\n");
    kvi::ServiceScript::Instance().Set("engine records \\KVI\\NORD\\DATEN\\SPJOBS.KVI", c.records);
    EXPECT_TRUE(kvi::sysprobe::ArbeitsplatzAnalysieren(nullptr));
    EXPECT_EQ(w.Wert("Allgemein", "OpenSpeechJobs"), c.open) << c.records;
    // An empty value is not carried into the new update file, so the key is missing afterwards.
    EXPECT_EQ(w.Wert("Allgemein", "SpeechDB"), *c.speechDb ? c.speechDb : "<fehlt>");
  }
}

// A success is remembered beyond a single call, so the blocks can't be reordered: the first must
// fail before any success, the second succeeds, and the third repeats the setup of the first but
// now gets 1. The scopes end each desk before the next one is made.
TEST(KaViCheckSystem, RunsInTheProgressDialogAndOneSuccessStays) {
  {
    kvi::testing::SetupDesk desk;
    EXPECT_EQ(KaViCheckSystem(), 0);
  }
  {
    Installation w{{"Nord", "NORD"}};
    EXPECT_EQ(KaViCheckSystem(), 1);
    const std::vector<std::string> lines = kvi::Journal::Instance().Lines();
    // Guards the index arithmetic below, which counts from the end and so doesn't depend on how
    // many lines come before.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "Dialog [] -> OK");
    EXPECT_EQ(lines[lines.size() - 2], "  Text 102: Analysiere :");
    EXPECT_EQ(lines.back(), "  Text 103: Ermittele Anzahl der Bürogemeinschaften und deren Größe");
  }
  {
    kvi::testing::SetupDesk desk;
    EXPECT_EQ(KaViCheckSystem(), 1);  // failed now, but an earlier run succeeded
  }
}

}  // namespace
