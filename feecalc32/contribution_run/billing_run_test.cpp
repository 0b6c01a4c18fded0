// KaViKorAbrech_Torbel: the contribution run over the member files, its serial-letter file and
// its postings, and the figures of a member's line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calljournal/file_faults.h"
#include "calljournal/holds.h"
#include "common/mask_function.h"
#include "common/record_access.h"
#include "common/testing/power_cut_in_place.h"
#include "common/testing/stop_points_testing.h"
#include "feecalc32/contribution_run/serial_letter.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "feecalc32/testing/contribution_run_testing.h"
#include "isamdb/engine.h"
#include "isamdb/fixture.h"
#include "sqlite3.h"
#include "winapi/files.h"
#include "winapi/journal.h"

using namespace kvi;
using kvi::testing::BeitragsLauf;
using kvi::testing::BookkeepingOffice;
using kvi::testing::kBuchhaltung;
using kvi::testing::kLaufListe;
using kvi::testing::kLaufTabellen;
using kvi::testing::kMitglieder;
using kvi::testing::SatzWerte;
using kvi::testing::Tag;

namespace {

namespace fs = std::filesystem;

// The figures of a line are computed from the two-decimal amounts that the file shows: the
// example of the association's rules, an operand that rounds (3,335 shows as 3,34, so three
// employees pay 10,02), thousands points, a BGA share held at its maximum, and one held at the
// end sum: 20 employees without a flat contribution owe 5,00 in all, so their share of 5 + 20 x 2
// (at most 30) is 5,00, not 30,00, which left a receivable of -25,00 on the file.
TEST(TorbelBeitrag, ColumnsFromTheAmountsShown) {
  struct Case {
    double umsatz;
    long beschaeftigte;
    torbel::Beitragssaetze saetze;
    std::vector<std::string> spalten;  // columns 7 to 12
  };
  const std::vector<Case> cases = {
      {120, 3, {10, 5, 2, 8}, {"120,00", "3", "10,00", "30,00", "150,00", "8,00"}},
      {100, 3, {3.335, 0, 0, 0}, {"100,00", "3", "3,34", "10,02", "110,02", "0,00"}},
      {2500.5, 12, {10, 5, 2, 30}, {"2.500,50", "12", "10,00", "120,00", "2.620,50", "29,00"}},
      {5, 20, {0, 5, 2, 30}, {"5,00", "20", "0,00", "0,00", "5,00", "5,00"}},
      {0, 2, {1.5, 5, 2, 30}, {"0,00", "2", "1,50", "3,00", "3,00", "3,00"}},
      {99.999, 0, {10, 1.004, 2, 30}, {"100,00", "0", "10,00", "0,00", "100,00", "1,00"}},
  };
  for (const Case& c : cases) {
    const torbel::Beitrag b = torbel::BeitragBerechnen(c.umsatz, c.beschaeftigte, c.saetze);
    EXPECT_EQ((std::vector<std::string>{b.grundbeitrag, b.anzahl, b.pauschale,
                                        b.beschaeftigtenbeitrag, b.endsumme, b.bgaAnteil}),
              c.spalten)
        << c.umsatz;
  }
  const torbel::Beitrag b = torbel::BeitragBerechnen(2500.5, 12, {10, 5, 2, 30});
  EXPECT_EQ(b.endsummeWert, 2620.5);
  EXPECT_EQ(b.bgaWert, 29.0);
}

// A text of a record goes into its column without the separators of the file.
TEST(TorbelBeitrag, LineWithoutSeparatorsInTexts) {
  using std::string_literals::operator""s;
  EXPECT_EQ(torbel::SpaltenText("  Hans\tPeter \r\n"), "Hans Peter");
  EXPECT_EQ(torbel::SpaltenText("Ab\0cd  "s), "Ab");
  const torbel::Anschrift a{"Hans Peter", "Müller",      "Gartenweg 3",
                            "12345",      "Musterstadt", "000001/26"};
  EXPECT_EQ(torbel::SerienbriefZeile(a, torbel::BeitragBerechnen(120, 3, {10, 5, 2, 8})),
            "Hans Peter\tMüller\tGartenweg 3\t12345\tMusterstadt\t000001/26\t120,00\t3\t10,00\t"
            "30,00\t150,00\t8,00\r\n");
}

const std::string kBriefKopf(torbel::kSerienbriefKopf);
const std::string kMueller =
    "Hans\tMüller\tGartenweg 3\t12345\tMusterstadt\t000001/26\t120,00\t3\t10,00\t30,00\t150,00\t"
    "11,00\r\n";
const std::string kSchulz =
    "Erika\tSchulz\tHauptstr. 1\t54321\tBeispielhausen\t000004/26\t2.500,50\t12\t10,00\t120,00\t"
    "2.620,50\t29,00\r\n";
const std::string kWeber =
    "Otto\tWeber\tAm Markt 2\t11111\tNeustadt\t000005/26\t40,00\t0\t10,00\t0,00\t40,00\t5,00\r\n";
const std::string kLaufErfolg =
    "Box [Systemmeldung] Die Serienbriefdruckdatei wurde erfolgreich erzeugt. -> OK";

// A run in posting mode over all files: the archived file and the file without values get no
// line and no postings; the three others are billed in the order of their references, each
// with its own invoice number, the file's totals raised, the lines of the journal numbered on.
TEST(KaViKorAbrech_Torbel, PostingRunOverAllMembers) {
  BeitragsLauf l;
  EXPECT_EQ(0, l.Buchen());
  EXPECT_EQ(l.Datei(), kBriefKopf + kMueller + kSchulz + kWeber);
  EXPECT_EQ(ReadText(l.mask, 0, 9, 41), "000005/26 gebucht");
  EXPECT_EQ(l.Meldungen(), std::vector<std::string>{kLaufErfolg});

  struct Akte {
    const char* nummer;
    const char* soll;
    const char* bga;
  };
  for (const Akte& a :
       {Akte{"101", "149,00", "11,00"}, Akte{"102", "0,00", "0,00"}, Akte{"103", "0,00", "0,00"},
        Akte{"104", "2591,50", "29,00"}, Akte{"105", "35,00", "5,00"}}) {
    const SatzWerte akte = l.office.Record("STAMM", "D_LFDNR", a.nummer);
    EXPECT_EQ(akte.at("D_HONSOLL"), a.soll) << a.nummer;
    EXPECT_EQ(akte.at("D_STFRA"), a.bga) << a.nummer;
  }
  EXPECT_EQ(l.office.Dump("RECHNGNR"), "D_RNSATZ=0 D_RNART=|||||||| D_STRECH=45\n");

  const std::vector<SatzWerte> forderungen = l.office.Records("MAHN");
  ASSERT_EQ(forderungen.size(), 3u);
  const std::vector<std::vector<std::string>> erwartet = {
      {"0000042/26", "000001/26", "7", "150,00", "139,00", "11,00", "MUELLER"},
      {"0000043/26", "000004/26", "8", "2620,50", "2591,50", "29,00", "SCHULZ"},
      {"0000044/26", "000005/26", "9", "40,00", "35,00", "5,00", "WEBER"}};
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    SatzWerte f = forderungen[i];
    EXPECT_EQ((std::vector<std::string>{f["D_RECHNR"], f["D_AZMAHN"], f["D_BETNR"], f["D_GESBTR"],
                                        f["D_REBTR"], f["D_GERIKO"], f["D_KURNAM"]}),
              erwartet[i]);
  }
  EXPECT_EQ(l.office.Records("HONO").size(), 3u);
  // Two postings each in three accounts of their own, and their headers.
  EXPECT_EQ(l.office.Records("MAND3").size(), 9u);
  const std::vector<SatzWerte> grundbuch = l.office.Records("GRUNDB", "\\FIBU\\TB0326");
  ASSERT_EQ(grundbuch.size(), 7u);
  EXPECT_EQ(grundbuch[0].at("D_GRREF"), "6");
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(grundbuch[i].at("D_GRNUMMER"), std::to_string(i));
  EXPECT_EQ(grundbuch[3].at("D_GRSOLL"), "2591,50");
  EXPECT_EQ(grundbuch[3].at("D_GRABSCHLU"), "S0008");
}

// A run without posting mode writes the same file and changes nothing in the database.
TEST(KaViKorAbrech_Torbel, PrintOnlyRunChangesNothing) {
  BeitragsLauf l;
  const std::string vorher = l.Datenbank();
  EXPECT_EQ(0, l.Drucken());
  EXPECT_EQ(l.Datei(), kBriefKopf + kMueller + kSchulz + kWeber);
  EXPECT_EQ(l.Datenbank(), vorher);
  EXPECT_EQ(ReadText(l.mask, 0, 9, 41), "000005/26");
  EXPECT_EQ(l.Meldungen(), std::vector<std::string>{kLaufErfolg});
}

// The range of item 0 to item 1 by year and running number; a range mode other than 0 and 1
// bills nobody but still writes the header and succeeds.
TEST(KaViKorAbrech_Torbel, RangeOfFiles) {
  struct Case {
    const char* bereich;
    const char* von;
    const char* bis;
    std::string datei;
  };
  const std::vector<Case> cases = {
      {"0", "00000426", "00000426", kBriefKopf + kSchulz},
      {"0", "00000226", "00000426", kBriefKopf + kSchulz},
      {"0", "00000126", "00000526", kBriefKopf + kMueller + kSchulz + kWeber},
      {"0", "00000526", "00000126", kBriefKopf},
      {"2", "00000126", "00000526", kBriefKopf},
  };
  for (const Case& c : cases) {
    BeitragsLauf l;
    WriteText(l.mask, 0, 1, c.von);
    WriteText(l.mask, 0, 2, c.bis);
    WriteText(l.mask, 0, 3, c.bereich);
    EXPECT_EQ(0, l.Drucken()) << c.von << " " << c.bis;
    EXPECT_EQ(l.Datei(), c.datei) << c.von << " " << c.bis;
    EXPECT_EQ(l.Meldungen(), std::vector<std::string>{kLaufErfolg});
  }
}

// A failure at the third member undoes the postings and file updates of all three, and the
// progress field shows what it showed before; the series file it made goes with them.
TEST(KaViKorAbrech_Torbel, FailureUndoesEveryPosting) {
  BeitragsLauf l;
  const std::string vorher = l.Datenbank();
  l.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "HONO", ISAM_IO_ERROR, 3);
  EXPECT_EQ(1000, l.Buchen());
  EXPECT_FALSE(l.DateiDa());
  EXPECT_EQ(l.Datenbank(), vorher);
  EXPECT_EQ(ReadText(l.mask, 0, 9, 41), "");
  // The message names the table and the engine's reason.
  EXPECT_EQ(l.Meldungen(),
            std::vector<std::string>{
                "Meldung 21004: Der Datensatz kann nicht geschrieben werden: HONO, Fehlerstatus 2. "
                "Die Datenbank konnte nicht gelesen oder geschrieben werden; die Datei kann "
                "beschädigt sein. Bitte wenden Sie sich an Ihren Systembetreuer."});
}

// An I/O error at any disk operation of a posting run of one member, the start and the commit of
// its transaction included: either the run is done with every posting, or it is reported and
// the database is as it was.
TEST(KaViKorAbrech_Torbel, AllOrNothingAtEveryDiskFailure) {
  BeitragsLauf l;
  auto einMitglied = [&] {
    WriteText(l.mask, 0, 1, "00000126");
    WriteText(l.mask, 0, 2, "00000126");
    WriteText(l.mask, 0, 3, "0");
  };
  const fs::path buero = l.office.Root() / "office";
  const std::string vorher = l.Datenbank();
  auto sichern = [&](const char* von, const char* nach) {
    for (const char* ordner : {"DATA", "FIBU"}) {
      fs::remove_all(buero / (std::string(ordner) + nach));
      if (fs::exists(buero / (std::string(ordner) + von)))
        fs::copy(buero / (std::string(ordner) + von), buero / (std::string(ordner) + nach),
                 fs::copy_options::recursive);
    }
  };
  l.NeuOeffnen();
  sichern("", ".alt");
  l.NeuOeffnen({.diskFaults = true});
  einMitglied();
  l.office.Db()->Engine().TestFaults().Clear();
  ASSERT_EQ(0, l.Buchen());
  const int punkte = l.office.Db()->Engine().TestFaults().DiskOperations();
  l.NeuOeffnen();
  const std::string gebucht = l.Datenbank();
  int gemeldet = 0;
  for (int punkt = 1; punkt <= punkte; ++punkt) {
    SCOPED_TRACE("I/O error at disk operation " + std::to_string(punkt));
    l.NeuOeffnen();
    sichern(".alt", "");
    l.NeuOeffnen({.diskFaults = true});
    einMitglied();
    l.office.Db()->Engine().TestFaults().FailDisk(isam::Disk::Any, punkt, SQLITE_IOERR);
    Journal::Instance().Clear();
    const int ergebnis = l.Buchen();
    l.NeuOeffnen();
    if (ergebnis == 0) {
      EXPECT_EQ(l.Datenbank(), gebucht);
    } else {
      ++gemeldet;
      EXPECT_EQ(ergebnis, 1000);
      EXPECT_EQ(l.Datenbank(), vorher);
      EXPECT_FALSE(Journal::Instance().Entries().empty());
    }
  }
  EXPECT_GT(gemeldet, 0);
}

// The files of the run's folder by name, with their bytes.
std::map<std::string, std::string> Ordner(BeitragsLauf& l) {
  std::map<std::string, std::string> dateien;
  for (const auto& e : fs::directory_iterator(l.office.Root() / "office" / "TORBEL")) {
    std::ifstream in(e.path(), std::ios::binary);
    dateien[e.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return dateien;
}

// The serial-letter file is made anew by each run and read by the word processor: an earlier
// file that still stands under its name is kept as SERIEN.001 (the next free number) when the
// new one takes its place, and the box names it. A refused run leaves the earlier file alone.
TEST(KaViKorAbrech_Torbel, AnEarlierLetterFileIsKeptAndNamed) {
  BeitragsLauf l;
  fs::path ordner = l.office.Root() / "office" / "TORBEL";
  std::ofstream(ordner / "SERIEN.TXT", std::ios::binary) << "alte Briefe";
  l.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "HONO", ISAM_IO_ERROR, 2);
  EXPECT_EQ(1000, l.Buchen());
  EXPECT_EQ(Ordner(l), (std::map<std::string, std::string>{{"SERIEN.TXT", "alte Briefe"}}));
  Journal::Instance().Clear();
  EXPECT_EQ(0, l.Buchen());
  EXPECT_EQ(Ordner(l), (std::map<std::string, std::string>{
                           {"SERIEN.TXT", kBriefKopf + kMueller + kSchulz + kWeber},
                           {"SERIEN.001", "alte Briefe"}}));
  EXPECT_EQ(l.Meldungen(),
            std::vector<std::string>{
                "Box [Systemmeldung] Die Serienbriefdruckdatei wurde erfolgreich erzeugt.\r\nEine "
                "frühere Serienbriefdruckdatei stand noch unter C:\\TORBEL\\SERIEN.TXT. Sie wurde "
                "als SERIEN.001 aufbewahrt. -> OK"});
}

// A run killed after its commit keeps the earlier letter file as SERIEN.001 in its records; a
// workstation that had the office open already meets them in its next run, which places the
// killed run's file, keeps it in turn, and names both numbers under which earlier files were kept.
TEST(KaViKorAbrech_Torbel, TheNextRunNamesTheLetterFileAKilledRunKept) {
  for (const char* punkt : {"guard_files.abgeschlossen", "datei_journal.geschrieben"}) {
    SCOPED_TRACE(punkt);
    BeitragsLauf l;
    const fs::path ordner = l.office.Root() / "office" / "TORBEL";
    std::ofstream(ordner / "SERIEN.TXT", std::ios::binary) << "alte Briefe";
    ASSERT_TRUE(kvi::testing::StopsAt(punkt, [&] { l.Buchen(); }));
    Journal::Instance().Clear();
    EXPECT_EQ(0, l.Drucken());
    const std::string briefe = kBriefKopf + kMueller + kSchulz + kWeber;
    EXPECT_EQ(Ordner(l),
              (std::map<std::string, std::string>{
                  {"SERIEN.TXT", briefe}, {"SERIEN.001", "alte Briefe"}, {"SERIEN.002", briefe}}));
    EXPECT_EQ(l.Meldungen(),
              std::vector<std::string>{
                  "Box [Systemmeldung] Die Serienbriefdruckdatei wurde erfolgreich erzeugt.\r\n"
                  "Eine frühere Serienbriefdruckdatei stand noch unter C:\\TORBEL\\SERIEN.TXT. "
                  "Sie wurde als SERIEN.001, SERIEN.002 aufbewahrt. -> OK"});
  }
}

// Members enough for a run that a kill can land inside: 000001/26 to <anzahl>/26, each of the
// client Müller, with a turnover and employees of its own.
std::string VieleMitglieder(int anzahl) {
  std::string stamm = "table STAMM\n", links = "table CMCATOAD\n", werte = "table PCMADDIW\n";
  char zeile[256];
  for (int i = 1; i <= anzahl; ++i) {
    std::snprintf(zeile, sizeof zeile,
                  "D_LFDNR=%d D_AZ=%06d/26 D_AZ_JAHR=2026 D_AZ_LFD=%06d D_REFERAT=ZIV "
                  "D_RKVI1=MEI\n",
                  1000 + i, i, i);
    stamm += zeile;
    std::snprintf(zeile, sizeof zeile,
                  "D_CMCTA_AZ_AUTO=%d D_CMCTA_M2_AUTO=7 D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=00 "
                  "D_CMCTA_BTYP_U2=00\n",
                  1000 + i);
    links += zeile;
    std::snprintf(zeile, sizeof zeile,
                  "D_CMDS_AZ_AUTO=%d D_CMDS_CMAI_NR=51 D_CMDS_NAME=%d\n"
                  "D_CMDS_AZ_AUTO=%d D_CMDS_CMAI_NR=52 D_CMDS_NAME=%d\n",
                  1000 + i, 100 + i, 1000 + i, i % 7);
    werte += zeile;
  }
  const std::string mitglieder = kMitglieder;
  const std::string rest = mitglieder.substr(mitglieder.find("table MAND2"));
  return stamm + links + rest.substr(0, rest.find("table PCMADDIW")) + werte + kBuchhaltung;
}

// The contribution run killed at random moments, and at every point of the hand-over of its
// file and of its file journal: the next workstation opens the office (which writes what the
// kill left committed) and runs. Either no member is booked and no letter of the
// killed run stands anywhere, or every member is booked and the killed run's file stands whole;
// the earlier run's letters are never lost, and nothing of the killed run is left beside them.
TEST(KaViKorAbrech_Torbel, AKillLeavesTheOldLettersAndNoPostingsOrTheNewWithAll) {
  constexpr int kMitgliederZahl = 120;
  const std::string fixture = VieleMitglieder(kMitgliederZahl);
  int gebucht = 0, nichts = 0;
  auto pruefen = [&](BeitragsLauf& l, const std::string& wo) {
    l.NeuOeffnen();  // the next workstation
    WriteText(l.mask, 0, 1, "00000126");
    WriteText(l.mask, 0, 2, "00000126");
    WriteText(l.mask, 0, 3, "2");
    Journal::Instance().Clear();
    EXPECT_EQ(0, l.Drucken()) << wo << ": " << ::testing::PrintToString(l.Meldungen());
    const std::size_t buchungen = l.office.Records("MAHN").size();
    EXPECT_TRUE(buchungen == 0 || buchungen == kMitgliederZahl) << wo << ": " << buchungen;
    int alte = 0, volle = 0;
    for (const auto& [name, inhalt] : Ordner(l)) {
      if (inhalt == "alte Briefe") {
        ++alte;
      } else if (inhalt != kBriefKopf) {
        ++volle;
        // a letter file of the killed run is whole: its header and a line for every member
        EXPECT_EQ(std::count(inhalt.begin(), inhalt.end(), '\n'), kMitgliederZahl + 1) << wo;
      }
      EXPECT_EQ(name.find(".~"), std::string::npos) << wo << ": " << name;
    }
    EXPECT_EQ(alte, 1) << wo;
    EXPECT_EQ(volle, buchungen > 0 ? 1 : 0) << wo;
    ++(buchungen > 0 ? gebucht : nichts);
  };
  auto vorbereiten = [&](BeitragsLauf& l) {
    std::ofstream(l.office.Root() / "office" / "TORBEL" / "SERIEN.TXT", std::ios::binary)
        << "alte Briefe";
  };
  const char* punkte[] = {"peer_file.written",         "peer_file.aside",
                          "datei_journal.vermerkt",    "guard_files.abgeschlossen",
                          "datei_journal.geschrieben", "peer_file.committed"};
  for (const char* punkt : punkte) {
    BeitragsLauf l(fixture);
    vorbereiten(l);
    ASSERT_TRUE(kvi::testing::StopsAt(punkt, [&] { l.Buchen(); })) << punkt;
    pruefen(l, punkt);
  }
  std::mt19937 zufall(113);
  std::chrono::microseconds dauer{0};
  for (int versuch = 0; versuch < 12; ++versuch) {
    const std::string wo = "random kill " + std::to_string(versuch);
    BeitragsLauf l(fixture);
    vorbereiten(l);
    const auto anfang = std::chrono::steady_clock::now();
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      l.Buchen();
      _exit(0);
    }
    // The first run gives the length of a run; the others are killed anywhere in it.
    if (versuch > 0) {
      usleep(static_cast<useconds_t>(
          std::uniform_int_distribution<long>(0, dauer.count() * 11 / 10)(zufall)));
      kill(kind, SIGKILL);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    if (versuch == 0)
      dauer = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now() - anfang);
    pruefen(l, wo);
  }
  EXPECT_GT(gebucht, 0);
  EXPECT_GT(nichts, 0);
}

// A file without client link: its line has no names in a print-only run; a posting run books
// nobody, since the member's postings would have no client.
TEST(KaViKorAbrech_Torbel, MemberWithoutClient) {
  const std::string ohne =
      "table STAMM\nD_LFDNR=106 D_AZ=000006/26 D_AZ_JAHR=2026 D_AZ_LFD=000006\n"
      "table PCMADDIW\nD_CMDS_AZ_AUTO=106 D_CMDS_CMAI_NR=51 D_CMDS_NAME=10\n";
  {
    BeitragsLauf l(std::string(kMitglieder) + kBuchhaltung + ohne);
    EXPECT_EQ(0, l.Drucken());
    EXPECT_EQ(l.Datei(), kBriefKopf + kMueller + kSchulz + kWeber +
                             "\t\t\t\t\t000006/26\t10,00\t0\t10,00\t0,00\t10,00\t5,00\r\n");
  }
  BeitragsLauf l(std::string(kMitglieder) + kBuchhaltung + ohne);
  const std::string vorher = l.Datenbank();
  EXPECT_EQ(1000, l.Buchen());
  EXPECT_EQ(l.Datenbank(), vorher);
  EXPECT_EQ(l.Meldungen(),
            std::vector<std::string>{
                "Meldung 14237: Datensatz nicht gefunden: CMCATOAD (Akte 000006/26)"});
}

// Refusals before anything is written: no template WV, a journal prefix that is no plain name,
// no posting date, a file that can not be made. The search for an item stops at the end of its
// name: an item of WV with a longer name is not "Beschäftigte".
TEST(KaViKorAbrech_Torbel, RefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    std::string fixture;
    std::string liste;
    const char* datei;
    bool ohneDatum;
    std::string meldung;
  };
  const std::string ohneVorlage =
      std::string(kMitglieder)
          .replace(std::string(kMitglieder).find("D_CMAH_NR=3 D_CMAH_NAME=WV"), 26,
                   "D_CMAH_NR=3 D_CMAH_NAME=WW");
  std::string praefix = kLaufListe;
  praefix.replace(praefix.find(",TB,"), 4, ",T.B,");
  const std::vector<Case> cases = {
      {"no template", ohneVorlage + kBuchhaltung, kLaufListe, "C:\\TORBEL\\SERIEN.TXT", false,
       "Box [Systemmeldung] Schablone für Zusatzangaben nicht vorhanden -> OK"},
      {"journal prefix", std::string(kMitglieder) + kBuchhaltung, praefix, "C:\\TORBEL\\SERIEN.TXT",
       false,
       "Box [Systemmeldung] Der Ordnername \"T.B\" des Grundbuchs darf nur Buchstaben und Ziffern "
       "enthalten. -> OK"},
      {"posting date", std::string(kMitglieder) + kBuchhaltung, kLaufListe,
       "C:\\TORBEL\\SERIEN.TXT", true,
       "Box [Systemmeldung] Das Buchungsdatum fehlt. Es wurde nichts gebucht. -> OK"},
      {"file outside the data area", std::string(kMitglieder) + kBuchhaltung, kLaufListe,
       "C:\\TORBEL\\..\\..\\SERIEN.TXT", false,
       "Meldung 14210: Die Datei kann nicht angelegt werden: C:\\TORBEL\\..\\..\\SERIEN.TXT"},
  };
  for (const Case& c : cases) {
    BeitragsLauf l(c.fixture);
    WriteText(l.mask, 0, 4, c.datei);
    if (c.ohneDatum) WriteDate(l.mask, 0, 51, KVI_NO_DATE);
    const std::string vorher = l.Datenbank();
    EXPECT_EQ(1000, l.Buchen(c.liste)) << c.name;
    EXPECT_FALSE(l.DateiDa()) << c.name;
    EXPECT_EQ(l.Datenbank(), vorher) << c.name;
    EXPECT_EQ(l.Meldungen(), std::vector<std::string>{c.meldung}) << c.name;
  }
}

// The search for an item of WV stops at the end of its name: when WV has no "Umsatz" but an
// "Umsatzanteil", which follows the "Umsatz" of XX in the order of the names, the basic
// contribution is 0 for every member.
TEST(KaViKorAbrech_Torbel, ItemSearchStopsAtTheEndOfItsName) {
  std::string fixture = std::string(kMitglieder) + kBuchhaltung;
  const std::string umsatz = "D_CMAI_NR=51 D_CMAI_NAME=Umsatz\n";
  fixture.replace(fixture.find(umsatz), umsatz.size(), "D_CMAI_NR=51 D_CMAI_NAME=Umsatzanteil\n");
  BeitragsLauf l(fixture);
  EXPECT_EQ(0, l.Drucken());
  EXPECT_EQ(l.Datei(),
            kBriefKopf +
                "Hans\tMüller\tGartenweg 3\t12345\tMusterstadt\t000001/26\t0,00\t3\t10,00\t"
                "30,00\t30,00\t11,00\r\n" +
                "Erika\tSchulz\tHauptstr. 1\t54321\tBeispielhausen\t000004/26\t0,00\t12\t10,00\t"
                "120,00\t120,00\t29,00\r\n");
}

// A member whose turnover or number of employees is no number, negative or beyond the largest
// amount, or whose contribution would be, is refused with its file reference before anything is
// written for it, and the run stops as at every other error: the postings of the members before
// are undone and the series file goes. Schulz (000004/26) is the second member billed.
TEST(KaViKorAbrech_Torbel, MemberWithValuesThatAreNoAmountIsRefused) {
  struct Case {
    const char* umsatz;
    const char* beschaeftigte;
    std::string grund;
  };
  const std::vector<Case> cases = {
      {"99.999.999.999", "12",
       "Der Umsatz 99.999.999.999 liegt nicht zwischen 0,00 und 999.999.999,99."},
      {"-5.000", "12", "Der Umsatz -5.000 liegt nicht zwischen 0,00 und 999.999.999,99."},
      {"abc", "12", "Der Umsatz \"abc\" ist keine Zahl."},
      {"1e300", "12", "Der Umsatz \"1e300\" ist keine Zahl."},
      {"2500,5", "-5", "Die Zahl der Beschäftigten -5 liegt nicht zwischen 0 und 2.147.483.647."},
      {"2500,5", "zwölf", "Die Zahl der Beschäftigten \"zwölf\" ist keine Zahl."},
      {"999.999.999,99", "12",
       "Der Beitrag 1.000.000.119,99 liegt nicht zwischen 0,00 und 999.999.999,99."},
  };
  for (const bool buchen : {true, false}) {
    for (const Case& c : cases) {
      std::string fixture = std::string(kMitglieder) + kBuchhaltung;
      for (const auto& [alt, neu] :
           {std::pair<std::string, std::string>{"D_CMDS_NAME=2500,5\n",
                                                std::string("D_CMDS_NAME=\"") + c.umsatz + "\"\n"},
            {"D_CMDS_CMAI_NR=52 D_CMDS_NAME=12\n",
             std::string("D_CMDS_CMAI_NR=52 D_CMDS_NAME=\"") + c.beschaeftigte + "\"\n"}})
        fixture.replace(fixture.find(alt), alt.size(), neu);
      BeitragsLauf l(fixture);
      const std::string vorher = l.Datenbank();
      EXPECT_EQ(1000, buchen ? l.Buchen() : l.Drucken()) << c.umsatz;
      EXPECT_FALSE(l.DateiDa()) << c.umsatz;
      EXPECT_EQ(l.Datenbank(), vorher) << c.umsatz;
      EXPECT_EQ(l.Meldungen(),
                std::vector<std::string>{"Box [Fehler] Akte 000004/26: " + c.grund +
                                         " Die Beitragsabrechnung wurde abgebrochen" +
                                         (buchen ? ", es wurde nichts gebucht." : ".") + " -> OK"})
          << c.umsatz;
    }
  }
}

// A negative rate of the run mask is refused before the file is made.
TEST(KaViKorAbrech_Torbel, NegativeRateIsRefused) {
  BeitragsLauf l;
  WriteDouble(l.mask, 0, 7, -2);
  const std::string vorher = l.Datenbank();
  EXPECT_EQ(1000, l.Buchen());
  EXPECT_FALSE(l.DateiDa());
  EXPECT_EQ(l.Datenbank(), vorher);
  EXPECT_EQ(l.Meldungen(), std::vector<std::string>{
                               "Box [Fehler] Der Beitragssatz -2,00 liegt nicht zwischen 0,00 und "
                               "999.999.999,99. Es wurde nichts geändert. -> OK"});
}

// The contribution run at every state that a power cut before one of its syncs could leave (the
// recorder of the system's own, common/testing/power_cut.h: each block written since its file's
// last sync new, old or torn), rebuilt in the office's own folder (its commit over two folders
// names its super-journal by its path) and opened as the next workstation opens the office: no
// member booked and the earlier letters under the name, or every member booked, the run's letters
// under the name and the earlier ones kept as SERIEN.001; never a message of damage.
TEST(KaViKorAbrech_Torbel, EveryStateAPowerCutLeavesHasNoPostingsOrAllWithTheirLetters) {
  BeitragsLauf l;
  const fs::path buero = l.office.Root() / "office";
  std::ofstream(buero / "TORBEL" / "SERIEN.TXT", std::ios::binary) << "alte Briefe";
  std::string neu;
  std::size_t alle = 0;
  auto lesen = [&](const char* name) -> std::optional<std::string> {
    std::ifstream in(buero / "TORBEL" / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  int gebucht = 0, nichts = 0;
  kvi::testing::ZustaendeNachStromausfall(
      buero, l.office.Root() / "dictionary",
      [&] {
        ASSERT_EQ(l.Buchen(), 0);
        neu = l.Datei();
        alle = l.office.Records("MAHN").size();
        ASSERT_GT(alle, 0u);
      },
      [&] {
        l.maske.reset();
        l.office.Close();
      },
      [&](CKVI_IsamKavi& db, const std::string& wo) {
        std::string dump, fehler;
        EXPECT_TRUE(isam::DumpTable(db, "MAHN", "", &dump, &fehler)) << wo << ": " << fehler;
        const auto buchungen = static_cast<std::size_t>(std::count(dump.begin(), dump.end(), '\n'));
        if (buchungen == 0) {
          ++nichts;
          EXPECT_EQ(lesen("SERIEN.TXT"), "alte Briefe") << wo;
          EXPECT_EQ(lesen("SERIEN.001"), std::nullopt) << wo;
        } else {
          ++gebucht;
          EXPECT_EQ(buchungen, alle) << wo;
          EXPECT_EQ(lesen("SERIEN.TXT"), neu) << wo;
          EXPECT_EQ(lesen("SERIEN.001"), "alte Briefe") << wo;
        }
      });
  EXPECT_GT(gebucht, 0);
  EXPECT_GT(nichts, 0);
}

// One byte through a pipe: false where the other end closed it (its process ended) first.
bool Sagen(int fd, char zeichen) {
  return write(fd, &zeichen, 1) == 1;
}
char Hoeren(int fd) {
  char zeichen = 0;
  return read(fd, &zeichen, 1) == 1 ? zeichen : 0;
}

// Another workstation opens the office while a run hands its letter file over: the opening
// writes the standing record of the last run's file once more and holds the file meanwhile. The
// run meets it so where it keeps the earlier file (copies it to its numbered name): it waits for
// the opening as for a running call and books, round after round. Decided by events: the run
// stops before it places its file, the opening stops while it holds SERIEN.TXT, the run goes on
// and says when it waits, and only then does the opening go on. (A run that met the file held
// was refused at once, with no box at all.)
TEST(KaViKorAbrech_Torbel, ARunWaitsForTheLetterFileThatAnOpeningHolds) {
  BeitragsLauf l;
  const fs::path root = l.office.Root() / "office";
  const fs::path serien = root / "TORBEL" / "SERIEN.TXT";
  ASSERT_EQ(0, l.Buchen());  // its record stands until this workstation's next unit
  // A side that ended early (refused) closed its pipe: a byte to it is lost, not fatal.
  struct OhneSigpipe {
    void (*vorher)(int) = signal(SIGPIPE, SIG_IGN);
    ~OhneSigpipe() { signal(SIGPIPE, vorher); }
  } ohneSigpipe;
  constexpr int kRunden = 3;
  for (int runde = 1; runde <= kRunden; ++runde) {
    SCOPED_TRACE("Runde " + std::to_string(runde));
    int vomLauf[2], zumLauf[2], vomOeffnen[2], zumOeffnen[2];
    ASSERT_EQ(0, pipe(vomLauf));
    ASSERT_EQ(0, pipe(zumLauf));
    static int lauf[2], oeffnen[2];
    lauf[0] = zumLauf[0];
    lauf[1] = vomLauf[1];
    // The run: stops before it places its file ('p'), says when it begins to wait ('w'); ends
    // with 0 where it booked, 1 refused with a box, 2 refused without one.
    const pid_t laeufer = fork();
    ASSERT_GE(laeufer, 0);
    if (laeufer == 0) {
      SetStopHandler([](const char* punkt) {
        // Once: a run that met the file under the office's write lock runs once more.
        static bool gestoppt = false;
        if (std::string_view(punkt) == "peer_file.written" && !gestoppt) {
          gestoppt = true;
          Sagen(lauf[1], 'p');
          Hoeren(lauf[0]);
        } else if (std::string_view(punkt) == "dateien.warten") {
          Sagen(lauf[1], 'w');
        }
      });
      Journal::Instance().Clear();
      const int antwort = l.Buchen();
      _exit(antwort == 0 ? 0 : Journal::Instance().Entries().empty() ? 2 : 1);
    }
    close(vomLauf[1]);
    close(zumLauf[0]);
    ASSERT_EQ('p', Hoeren(vomLauf[0]));
    // The opening: stops while it holds SERIEN.TXT to write its record ('h'). Its pipes are made
    // now, so that only it and this process have them.
    ASSERT_EQ(0, pipe(vomOeffnen));
    ASSERT_EQ(0, pipe(zumOeffnen));
    oeffnen[0] = zumOeffnen[0];
    oeffnen[1] = vomOeffnen[1];
    const pid_t oeffner = fork();
    ASSERT_GE(oeffner, 0);
    if (oeffner == 0) {
      static fs::path datei;
      datei = serien;
      SetStopHandler([](const char* punkt) {
        static bool gehalten = false;
        struct stat info {};
        if (!gehalten && std::string_view(punkt) == "datei_journal.erneuern" &&
            ::stat(datei.c_str(), &info) == 0 && kvi::HaeltSelbst(info.st_dev, info.st_ino)) {
          gehalten = true;
          Sagen(oeffnen[1], 'h');
          Hoeren(oeffnen[0]);
        }
      });
      CKVI_IsamKavi buero(root, l.office.Root() / "dictionary", DatabaseSettings{});
      _exit(buero.IsOpen() ? 0 : 1);
    }
    close(vomOeffnen[1]);
    close(zumOeffnen[0]);
    EXPECT_EQ('h', Hoeren(vomOeffnen[0]));
    Sagen(zumLauf[1], 'c');
    // The run waits for the file (or, refused, ends); then the opening goes on.
    EXPECT_EQ('w', Hoeren(vomLauf[0]));
    Sagen(zumOeffnen[1], 'c');
    int status = 0;
    ASSERT_EQ(laeufer, waitpid(laeufer, &status, 0));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "1: abgelehnt, 2: abgelehnt ohne Meldung";
    ASSERT_EQ(oeffner, waitpid(oeffner, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {vomLauf[0], zumLauf[1], vomOeffnen[0], zumOeffnen[1]}) close(fd);
  }
  // Every run placed its file and kept the one before it.
  const std::string briefe = kBriefKopf + kMueller + kSchulz + kWeber;
  std::map<std::string, std::string> erwartet{{"SERIEN.TXT", briefe}};
  for (int nummer = 1; nummer <= kRunden; ++nummer)
    erwartet["SERIEN.00" + std::to_string(nummer)] = briefe;
  EXPECT_EQ(Ordner(l), erwartet);
}

// Two workstations take the office's write lock and another's file in opposite orders: a call
// of the first holds SERIEN.TXT (it changed it) and then begins its unit, which waits for the
// write lock; the contribution run of the second holds the lock and meets the file held. The run
// does not wait for the file under the lock: it is put back, waits for the file without the lock
// and runs once more, so that both book and none is refused. Decided by events: the call stops
// while it holds the file, the run says when it begins to wait, and only then does the call go
// on. (A run that waited under the lock was refused when its wait ran out, the call behind it.)
TEST(KaViKorAbrech_Torbel, ARunThatMeetsItsLetterFileHeldWaitsWithoutTheWriteLock) {
  BeitragsLauf l;
  const fs::path serien = l.office.Root() / "office" / "TORBEL" / "SERIEN.TXT";
  ASSERT_EQ(0, l.Buchen());
  struct OhneSigpipe {
    void (*vorher)(int) = signal(SIGPIPE, SIG_IGN);
    ~OhneSigpipe() { signal(SIGPIPE, vorher); }
  } ohneSigpipe;
  int vomAufruf[2], zumAufruf[2];
  ASSERT_EQ(0, pipe(vomAufruf));
  ASSERT_EQ(0, pipe(zumAufruf));
  // The call: changes SERIEN.TXT, says so ('h'), waits for the word, then begins its unit and
  // commits. Ends with 0 where its work was kept.
  const pid_t aufrufer = fork();
  ASSERT_GE(aufrufer, 0);
  if (aufrufer == 0) {
    close(vomAufruf[0]);
    close(zumAufruf[1]);
    static constexpr Erklaerung kErklaerung{Nahme::Eingabe, ""};
    const int antwort = Guarded(l.mask, "", kErklaerung, 1, [&] {
      HANDLE datei = CreateFileA("C:\\TORBEL\\SERIEN.TXT", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (datei == INVALID_HANDLE_VALUE) return 1;
      DWORD geschrieben = 0;
      const bool gut = WriteFile(datei, "A", 1, &geschrieben, nullptr) && geschrieben == 1;
      CloseHandle(datei);
      if (!gut) return 1;
      Sagen(vomAufruf[1], 'h');
      Hoeren(zumAufruf[0]);
      MaskenTransaktion einheit(l.mask);
      if (einheit.Fehler() != 0) return 1;
      return einheit.Abschliessen() == 0 ? 0 : 1;
    });
    _exit(antwort);
  }
  close(vomAufruf[1]);
  close(zumAufruf[0]);
  ASSERT_EQ('h', Hoeren(vomAufruf[0]));
  int vomLauf[2];
  ASSERT_EQ(0, pipe(vomLauf));
  static int lauf;
  lauf = vomLauf[1];
  // The run: says when it begins to wait for the file ('w'); ends with 0 where it booked, 1
  // refused with a box, 2 refused without one.
  const pid_t laeufer = fork();
  ASSERT_GE(laeufer, 0);
  if (laeufer == 0) {
    close(vomLauf[0]);
    SetStopHandler([](const char* punkt) {
      if (std::string_view(punkt) == "dateien.warten") Sagen(lauf, 'w');
    });
    Journal::Instance().Clear();
    const int antwort = l.Buchen();
    _exit(antwort == 0 ? 0 : Journal::Instance().Entries().empty() ? 2 : 1);
  }
  close(vomLauf[1]);
  EXPECT_EQ('w', Hoeren(vomLauf[0]));
  Sagen(zumAufruf[1], 'c');
  int status = 0;
  ASSERT_EQ(laeufer, waitpid(laeufer, &status, 0));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "1: abgelehnt, 2: abgelehnt ohne Meldung";
  ASSERT_EQ(aufrufer, waitpid(aufrufer, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {vomAufruf[0], zumAufruf[1], vomLauf[0]}) close(fd);
  // The call's file was placed first and kept by the run; two runs booked.
  const std::string briefe = kBriefKopf + kMueller + kSchulz + kWeber;
  const std::map<std::string, std::string> erwartet{{"SERIEN.TXT", briefe},
                                                    {"SERIEN.001", "A" + briefe.substr(1)}};
  EXPECT_EQ(Ordner(l), erwartet);
  EXPECT_TRUE(fs::exists(serien));
}

// A letter file that can not take its place refuses the run, and the clerk is told so: the box
// is shown after the rollback too (a report of the run's would be dropped with it).
TEST(KaViKorAbrech_Torbel, ALetterFileThatCanNotTakeItsPlaceIsTold) {
  BeitragsLauf l;
  const std::string vorher = l.Datenbank();
  kvi::FailFileCall(kvi::FileCall::Move, ERROR_ACCESS_DENIED);
  EXPECT_EQ(1000, l.Buchen());
  kvi::ClearFileFaults();
  EXPECT_FALSE(l.DateiDa());
  EXPECT_EQ(l.Datenbank(), vorher);
  EXPECT_EQ(l.Meldungen(),
            std::vector<std::string>{
                "Box [Fehler] Die Serienbriefdruckdatei C:\\TORBEL\\SERIEN.TXT konnte nicht an "
                "ihren Platz gebracht werden. Es wurde nichts geändert. -> OK"});
}

}  // namespace
