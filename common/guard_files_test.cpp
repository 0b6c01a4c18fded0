// The files of a guarded call with its database: an office's file changes only after the unit's
// commit, from the record the unit holds, together with the call's database work, also when the
// process is killed at any point (the next workstation that opens the office writes what a
// committed record still holds), when the writing after the commit fails (reported, written by the
// next opener), and inside a transaction of the host (the files wait for the host's end). They run
// on the office database's files and once more on its server.
#include "common/guard_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calljournal/file_journal.h"
#include "calljournal/holds.h"
#include "common/field_moves.h"
#include "common/mask_function.h"
#include "common/peer_file.h"
#include "common/testing/power_cut.h"
#include "common/testing/stop_points_testing.h"
#include "isamdb/testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/clock.h"
#include "winapi/files.h"
#include "winapi/journal.h"
#include "winapi/profile.h"
#include "winapi/testing.h"

namespace guard_files_test {

namespace fs = std::filesystem;

constexpr kvi::Erklaerung kSchreibt{kvi::Nahme::Eingabe};

// An archive record of the office database: the ten characters of its key and nothing else.
int Ablegen(CKVI_Window* mask, const char* schluessel) {
  std::vector<char> satz(256, ' ');
  std::memcpy(satz.data(), schluessel, std::strlen(schluessel));
  int laenge = 256;
  char key[11] = {};
  return mask->KVI_isamkavi(ISAM_INSERT, "", "ABLAG", satz.data(), &laenge, key, 0);
}

using kvi::testing::WriteThrough;

// The call of the tests: a record in the database, a record appended to the report file, its
// header's count rewritten and a new file made; refused or kept.
int Aufruf(CKVI_Window* mask, bool ablehnen) {
  return kvi::Guarded(mask, nullptr, kSchreibt, kvi::kFailed, [&] {
    EXPECT_EQ(Ablegen(mask, "AKTE000001"), 0);
    EXPECT_TRUE(WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz 2\r\n"));
    EXPECT_TRUE(WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, GENERIC_WRITE, "0002", 4));
    EXPECT_TRUE(WriteThrough("\\MELD\\NEU.TXT", CREATE_NEW, GENERIC_WRITE, "neu"));
    return ablehnen ? kvi::Verweigern(mask, "abgelehnt") : kvi::kDone;
  });
}

// The call of the tests as a workstation of its own makes it (in a process of its own, whose
// connections to a database server are not its parent's).
void AufrufIn(kvi::testing::TestOffice& office, bool ablehnen) {
  std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
  CKVI_Window mask(arbeitsplatz.get());
  Aufruf(&mask, ablehnen);
}

// The entries of the office's register by name, with their text: its small files beside the
// database, or its rows on the server (where no such file may lie).
std::map<std::string, std::string> Register(kvi::testing::TestOffice& office) {
  std::map<std::string, std::string> eintraege;
  kvi::dateijournal::RegisterRows* zeilen = office.Db()->Engine().FileMarks().Rows();
  for (const auto& e : fs::directory_iterator(office.Root() / "DATA")) {
    const std::string name = e.path().filename().string();
    if (!name.starts_with("KVI.DB-dj")) continue;
    EXPECT_FALSE(zeilen) << name;
    eintraege[name.substr(9)] = office.Read("DATA/" + name);
  }
  std::vector<std::pair<std::string, std::string>> gelesen;
  if (zeilen) {
    EXPECT_EQ(zeilen->ReadJournals(gelesen), 0);
  }
  for (auto& [name, text] : gelesen) eintraege[name] = text;
  return eintraege;
}

void Eintragen(kvi::testing::TestOffice& office, const std::string& name, const std::string& text) {
  if (kvi::dateijournal::RegisterRows* zeilen = office.Db()->Engine().FileMarks().Rows()) {
    EXPECT_EQ(zeilen->EnterJournal(name, text), 0);
  } else {
    office.Put("DATA/KVI.DB-dj" + name, text);
  }
}

const std::string kAlt = "KOPF0001\r\nSatz 1\r\n";
const std::string kNeu = "KOPF0002\r\nSatz 1\r\nSatz 2\r\n";

// The files and the record as the next workstation finds them: all as before the call, or all
// as the call left them. Nothing is left beside them, also after a kill before the commit (the
// opening removes the new file that the call made beside its target).
void ErwarteEinig(kvi::testing::TestOffice& office, const std::string& wo) {
  office.Reopen();  // the next workstation opens the office
  const bool gebucht = !office.Dump("ABLAG").empty();
  EXPECT_EQ(office.Read("MELD/BR.TXT"), gebucht ? kNeu : kAlt) << wo;
  EXPECT_EQ(fs::exists(office.Root() / "MELD/NEU.TXT"), gebucht) << wo;
  std::vector<std::string> reste;
  for (const auto& e : fs::recursive_directory_iterator(office.Root()))
    if (const std::string name = e.path().filename().string(); name.find(".~") != std::string::npos)
      reste.push_back(name);
  for (const auto& [name, text] : Register(office)) reste.push_back("KVI.DB-dj" + name);
  EXPECT_TRUE(reste.empty()) << wo << ": " << reste.front();
  WIN32_FIND_DATAA gefunden{};
  HANDLE suche = FindFirstFileA("\\MELD\\*.*", &gefunden);
  ASSERT_NE(suche, INVALID_HANDLE_VALUE) << wo;
  do {
    EXPECT_EQ(std::string(gefunden.cFileName).find(".~"), std::string::npos) << wo;
  } while (FindNextFileA(suche, &gefunden));
  FindClose(suche);
}

// A kill at every point of the call's end: its records put into the unit, the commit, the writing
// of its files after it (the appended record and the header, the new file put in place), the
// refusal. Killed before the commit, the files never changed; after it, the next workstation that
// opens the office writes them from the records.
TEST(GuardFiles, AKillAtAnyPointLeavesFilesAndDatabaseAgreeing) {
  const char* punkte[] = {"datei_journal.vermerkt", "guard_files.abgeschlossen",
                          "guard_files.abgelehnt", "datei_journal.geschrieben"};
  int versuche = 0, gebucht = 0;
  for (const char* punkt : punkte)
    for (bool ablehnen : {false, true})
      for (int mal = 1;; ++mal) {
        const std::string wo =
            std::string(punkt) + " #" + std::to_string(mal) + (ablehnen ? " refused" : " kept");
        kvi::testing::TestOffice office;
        office.Put("MELD/BR.TXT", kAlt);
        if (!kvi::testing::StopsAt(
                punkt, [&] { AufrufIn(office, ablehnen); }, mal))
          break;
        ++versuche;
        ErwarteEinig(office, wo);
        if (!office.Dump("ABLAG").empty()) ++gebucht;
      }
  EXPECT_GE(versuche, 5);
  EXPECT_GT(gebucht, 0);
}

// The writing of the files after the commit fails (the pieces, the new file's placing, a full
// disk): the call says that the file is written before it is opened next (and that the disk is
// full), and the next workstation that opens the office finds the record booked and the files as
// the call left them.
TEST(GuardFiles, AFailedWritingAfterTheCommitIsReportedAndFinishedByTheNextOpener) {
  constexpr uint32_t kPlatteVoll = 112;  // ERROR_DISK_FULL
  struct Fall {
    kvi::FileCall aufruf;
    const char* datei;
    uint32_t fehler = ERROR_WRITE_FAULT;
    const char* warum = ".";
  };
  for (const Fall& f :
       {Fall{kvi::FileCall::Held, "\\MELD\\BR.TXT"}, Fall{kvi::FileCall::Move, "\\MELD\\NEU.TXT"},
        Fall{kvi::FileCall::Held, "\\MELD\\BR.TXT", kPlatteVoll,
             ": der Datenträger ist voll. Bitte schaffen Sie Platz auf dem Datenträger."}}) {
    SCOPED_TRACE(f.datei);
    kvi::testing::TestOffice office;
    office.Put("MELD/BR.TXT", kAlt);
    kvi::Journal::Instance().Clear();
    {
      CKVI_Window mask(office.Db());
      const int ergebnis = kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
        const int antwort = Aufruf(&mask, false);
        kvi::FailFileCall(f.aufruf, f.fehler);
        return antwort;
      });
      kvi::ClearFileFaults();
      EXPECT_EQ(ergebnis, kvi::kDone);
    }
    EXPECT_EQ(kvi::Journal::Instance().Lines().back(),
              "Box [Fehler] Die Datei \"" + std::string(f.datei) +
                  "\" konnte noch nicht geschrieben werden" + f.warum +
                  " Sie wird geschrieben, bevor sie das nächste Mal geöffnet wird. -> OK");
    ErwarteEinig(office, "after the failure");
    EXPECT_NE(office.Dump("ABLAG"), "");
  }
}

// Inside a transaction of the host the files wait for it: the file on disk stays as it was, a
// later call of the same transaction reads what the earlier one wrote and changes it further, a
// refused call drops only its own change, each call says that the file changes when the work is
// saved; the host's rollback leaves every file as it was, its commit writes them.
TEST(GuardFiles, InsideTheHostsTransactionTheFilesWaitForTheHost) {
  const std::string kWeiter = kNeu + "Satz 3\r\n";
  for (bool hostSchliesstAb : {false, true}) {
    SCOPED_TRACE(hostSchliesstAb ? "the host commits" : "the host rolls back");
    kvi::testing::TestOffice office;
    office.Put("MELD/BR.TXT", kAlt);
    kvi::Journal::Instance().Clear();
    {
      CKVI_Window mask(office.Db());
      ASSERT_EQ(mask.KVI_StartTransaction(), 0);
      EXPECT_EQ(Aufruf(&mask, false), kvi::kDone);
      EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt);  // on disk: not before the host saves
      EXPECT_FALSE(fs::exists(office.Root() / "MELD/NEU.TXT"));
      const std::vector<std::string> gesagt = kvi::Journal::Instance().Lines();
      EXPECT_NE(std::find(gesagt.begin(), gesagt.end(),
                          "Box [Hinweis] Die Dateien \"\\MELD\\BR.TXT\", \"\\MELD\\NEU.TXT\" "
                          "werden geändert, sobald die Arbeit gespeichert ist. -> OK"),
                gesagt.end());
      // The next call reads the first one's bytes and appends to them.
      EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                             [&] {
                               std::string gelesen;
                               EXPECT_TRUE(kvi::ReadWholeFile("\\MELD\\BR.TXT", gelesen));
                               EXPECT_EQ(gelesen, kNeu);
                               EXPECT_TRUE(kvi::ReadWholeFile("\\MELD\\NEU.TXT", gelesen));
                               EXPECT_EQ(gelesen, "neu");
                               EXPECT_TRUE(WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING,
                                                        FILE_APPEND_DATA, "Satz 3\r\n"));
                               return kvi::kDone;
                             }),
                kvi::kDone);
      // A refused call of the same transaction drops only its own change.
      EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                             [&] {
                               WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA,
                                            "Satz 4\r\n");
                               DeleteFileA("\\MELD\\NEU.TXT");
                               return kvi::Verweigern(&mask, "abgelehnt");
                             }),
                kvi::kFailed);
      std::string gelesen;
      EXPECT_TRUE(kvi::ReadWholeFile("\\MELD\\BR.TXT", gelesen));
      EXPECT_EQ(gelesen, kWeiter);
      EXPECT_TRUE(kvi::ReadWholeFile("\\MELD\\NEU.TXT", gelesen));
      EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt);
      ASSERT_EQ(hostSchliesstAb ? mask.KVI_EndTransaction() : mask.KVI_AbortTransaction(), 0);
    }
    EXPECT_EQ(office.Read("MELD/BR.TXT"), hostSchliesstAb ? kWeiter : kAlt);
    EXPECT_EQ(fs::exists(office.Root() / "MELD/NEU.TXT"), hostSchliesstAb);
    EXPECT_EQ(office.Dump("ABLAG").empty(), !hostSchliesstAb);
    office.Reopen();
    EXPECT_EQ(office.Read("MELD/BR.TXT"), hostSchliesstAb ? kWeiter : kAlt);
  }
}

// A call killed after its commit, before its files were written: the files on disk are as they
// were (held to the commit); the next workstation that opens the office writes them from the
// records, and they stay so when it opens the office again.
TEST(GuardFiles, ACallKilledAfterItsCommitIsWrittenByTheNextOpening) {
  kvi::testing::TestOffice office;
  office.Put("MELD/BR.TXT", kAlt);
  ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] { AufrufIn(office, false); }));
  EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt);
  EXPECT_FALSE(fs::exists(office.Root() / "MELD/NEU.TXT"));
  ErwarteEinig(office, "killed after the commit");
  EXPECT_NE(office.Dump("ABLAG"), "");
  EXPECT_EQ(office.Read("MELD/BR.TXT"), kNeu);
  office.Reopen();
  EXPECT_EQ(office.Read("MELD/BR.TXT"), kNeu);
}

// A committed call's changes that a power cut tore in their writing after the commit (some blocks
// of the disk new, the others old, or an appended block with the file's new length but still
// zeros) are written again by the next opening: the record is repeated, nothing is compared.
TEST(GuardFiles, AWriteTornByAPowerCutAfterTheCommitIsWrittenAgain) {
  const std::string alt(2048, 'a');
  std::string neu = alt;
  neu.replace(100, 1500, std::string(1500, 'N'));
  neu += std::string(700, 'Z');
  std::string zerrissen = alt;
  zerrissen.replace(100, 412, std::string(412, 'N'));
  std::string nullen = neu;
  nullen.replace(2048, 700, std::string(700, '\0'));
  for (const std::string& nach : {zerrissen, nullen}) {
    kvi::testing::TestOffice office;
    office.Put("MELD/GROSS.TXT", alt);
    ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] {
      std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
      CKVI_Window mask(arbeitsplatz.get());
      kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
        EXPECT_EQ(Ablegen(&mask, "AKTE000001"), 0);
        EXPECT_TRUE(WriteThrough("\\MELD\\GROSS.TXT", OPEN_EXISTING, GENERIC_WRITE,
                                 std::string(1500, 'N'), 100));
        EXPECT_TRUE(WriteThrough("\\MELD\\GROSS.TXT", OPEN_EXISTING, FILE_APPEND_DATA,
                                 std::string(700, 'Z')));
        return kvi::kDone;
      });
    }));
    EXPECT_EQ(office.Read("MELD/GROSS.TXT"), alt);  // held to the commit
    office.Put("MELD/GROSS.TXT", nach);             // as the power cut left it
    office.Reopen();
    EXPECT_NE(office.Dump("ABLAG"), "");
    EXPECT_EQ(office.Read("MELD/GROSS.TXT"), neu);
  }
}

// Two calls append to one file past the bytes a call holds in memory, so that each spills its
// content into pieces of its unit; the second replaces the first's record and pieces. The file
// holds both appends, at the opening too; on the files the first's pieces are deleted without
// being overwritten with zeros (their bytes stand in the file anyway): their pages in the
// office's database file still hold them, where SQLite as the system builds it would have written
// zeros over them and their old pages into the rollback journal first.
TEST(GuardFiles, ReplacedPiecesOfAFileAreDeletedWithoutZeros) {
  struct Grenze {
    uint64_t vorher = kvi::dateijournal::HeldBytesBound(4096);
    ~Grenze() { kvi::dateijournal::HeldBytesBound(vorher); }
  } grenze;
  auto muster = [](const std::string& wort) {
    std::string bytes;
    while (bytes.size() < (256u << 10)) bytes += wort;
    return bytes;
  };
  const std::string erster = muster("erster Anhang;"), zweiter = muster("zweiter Anhang;");
  kvi::testing::TestOffice office;
  office.Put("MELD/BR.TXT", kAlt);
  {
    CKVI_Window mask(office.Db());
    for (const std::string* anhang : {&erster, &zweiter})
      EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                             [&] {
                               EXPECT_TRUE(WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING,
                                                        FILE_APPEND_DATA, *anhang));
                               return kvi::kDone;
                             }),
                kvi::kDone);
  }
  EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt + erster + zweiter);
  if (!isam::testing::OnServer()) {
    const std::string datenbank = office.Read("DATA/KVI.DB");
    EXPECT_NE(datenbank.find(erster.substr(0, 3000)), std::string::npos)
        << "the replaced pieces were overwritten";
  }
  office.Reopen();
  EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt + erster + zweiter);
}

// A file whose name holds an umlaut (a Windows-1252 byte), changed by a call with database work:
// its journal's name goes into the call's mark and the office's register as it stands, on either
// store, and the call keeps or puts back the file.
TEST(GuardFiles, AFileNamedWithAnUmlautIsKeptOrPutBackOnEitherStore) {
  for (bool ablehnen : {false, true}) {
    SCOPED_TRACE(ablehnen ? "refused" : "kept");
    kvi::testing::TestOffice office;
    office.Put("MELD/BR.TXT", kAlt);
    {
      CKVI_Window mask(office.Db());
      EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                             [&] {
                               EXPECT_EQ(Ablegen(&mask, "AKTE000001"), 0);
                               EXPECT_TRUE(WriteThrough("\\MELD\\BRÜ.TXT", CREATE_NEW,
                                                        GENERIC_WRITE, "neu"));
                               return ablehnen ? kvi::Verweigern(&mask, "abgelehnt") : kvi::kDone;
                             }),
                ablehnen ? kvi::kFailed : kvi::kDone);
    }
    EXPECT_EQ(GetFileAttributesA("\\MELD\\BRÜ.TXT") != INVALID_FILE_ATTRIBUTES, !ablehnen);
    EXPECT_EQ(office.Dump("ABLAG").empty(), ablehnen);
    EXPECT_TRUE(Register(office).empty());
  }
}

// The connection to the database server breaks at the call's commit, and the server stays out of
// reach while the workstation asks it: the call says that nobody knows whether it was saved, its
// masks stay as it left them, and none of its files is written or put back, nor held any more.
// When the server answers again the unit decides: committed (the break after the commit), its
// records write the files where they are next met, by this workstation's next call that reads
// one or by the office's next opening; not committed (the break before), no record stands and
// the files stay as they were. The file stands with its records, or both are gone.
TEST(GuardFiles, ACommitOfUnknownOutcomeLeavesTheFilesToItsUnit) {
  if (!isam::testing::OnServer()) GTEST_SKIP() << "nur beim Datenbankserver";
  for (isam::CommitBreak bruch : {isam::CommitBreak::Away, isam::CommitBreak::AwayBefore})
    for (bool naechsterAufruf : {true, false}) {
      const bool gebucht = bruch == isam::CommitBreak::Away;
      const std::string wo = std::string(gebucht ? "committed" : "not committed") +
                             (naechsterAufruf ? ", the next call" : ", the next opening");
      SCOPED_TRACE(wo);
      kvi::testing::TestOffice office;
      office.Put("MELD/BR.TXT", kAlt);
      DatabaseSettings settings;
      settings.server = isam::testing::ServerOf(office.Root());
      settings.busyTimeoutMs = 100;  // the server is given up for after 0,6 s
      auto arbeitsplatz =
          std::make_unique<CKVI_IsamKavi>(office.Root(), KVI_DICTIONARY_DIR, settings);
      kvi::Journal::Instance().Clear();
      {
        CKVI_Window mask(arbeitsplatz.get());
        mask.AddField(3, FieldKind::Text, 20);
        kvi::WriteText(&mask, 0, 3, "alt");
        static constexpr kvi::Erklaerung kFeld{kvi::Nahme::Eingabe, "#3"};
        EXPECT_EQ(kvi::Guarded(&mask, nullptr, kFeld, kvi::kFailed,
                               [&] {
                                 kvi::WriteText(&mask, 0, 3, "neu");
                                 arbeitsplatz->Engine().TestFaults().BreakAtCommit(bruch);
                                 return Aufruf(&mask, false);
                               }),
                  kvi::kFailed);
        EXPECT_TRUE(arbeitsplatz->Engine().OutcomeUnknown());
        EXPECT_EQ(kvi::ReadText(&mask, 0, 3, 21), "neu");
      }
      const std::vector<std::string> gesagt = kvi::Journal::Instance().Lines();
      ASSERT_FALSE(gesagt.empty());
      EXPECT_TRUE(gesagt.back().starts_with(
          "Box [Fehler] Ob die Änderungen gespeichert wurden, ist nicht bekannt: der "
          "Datenbankserver hat das Speichern nicht bestätigt (Fehlerstatus 95)."))
          << gesagt.back();
      EXPECT_NE(gesagt.back().find("sobald der Datenbankserver wieder antwortet"),
                std::string::npos);
      EXPECT_EQ(gesagt.back().find("nichts geändert"), std::string::npos);
      EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt);
      EXPECT_FALSE(fs::exists(office.Root() / "MELD/NEU.TXT"));
      struct stat info {};
      ASSERT_EQ(::stat((office.Root() / "MELD/BR.TXT").c_str(), &info), 0);
      EXPECT_FALSE(kvi::HaeltSelbst(info.st_dev, info.st_ino));
      if (naechsterAufruf) {
        CKVI_Window mask(arbeitsplatz.get());
        EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                               [&] {
                                 std::string gelesen;
                                 EXPECT_TRUE(kvi::ReadWholeFile("\\MELD\\BR.TXT", gelesen));
                                 EXPECT_EQ(gelesen, gebucht ? kNeu : kAlt);
                                 return kvi::kDone;
                               }),
                  kvi::kDone);
        EXPECT_EQ(office.Read("MELD/BR.TXT"), gebucht ? kNeu : kAlt);
      }
      arbeitsplatz.reset();
      ErwarteEinig(office, wo);
      EXPECT_EQ(office.Dump("ABLAG").empty(), !gebucht);
      EXPECT_EQ(office.Read("MELD/BR.TXT"), gebucht ? kNeu : kAlt);
    }
}

// The refused call of the tests below: what the clerk heard first begins with `anfang` and names
// `ursache`, nothing names another workstation, and the report file keeps its old content.
void ErwarteUrsache(kvi::testing::TestOffice& office, const std::string& anfang,
                    const std::string& ursache) {
  const std::vector<std::string> gesagt = kvi::Journal::Instance().Lines();
  ASSERT_FALSE(gesagt.empty());
  EXPECT_TRUE(gesagt[0].starts_with("Box [Fehler] Die Datei \"\\MELD\\BR.TXT\" " + anfang))
      << gesagt[0];
  EXPECT_NE(gesagt[0].find(ursache), std::string::npos) << gesagt[0];
  for (const std::string& zeile : gesagt)
    EXPECT_EQ(zeile.find("anderen Arbeitsplatz"), std::string::npos) << zeile;
  EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt);
}

// The office's database server fails to hold a file for the call: the call is refused, nothing
// changes, and the clerk hears the server's cause, never that another workstation works on the
// file (which no one does).
TEST(GuardFiles, AHoldTheServerFailsIsToldWithItsCause) {
  if (!isam::testing::OnServer()) GTEST_SKIP() << "nur beim Datenbankserver";
  struct Fall {
    int status;
    const char* ursache;
  };
  for (const Fall& f : {Fall{ISAM_SESSION_INVALID, "Verbindung zum Datenbankserver ist abgerissen"},
                        Fall{ISAM_DISK_FULL, "Datenträger der Datenbank ist voll"},
                        Fall{ISAM_ACCESS_DENIED, "keine Schreibberechtigung"}}) {
    SCOPED_TRACE(f.status);
    kvi::testing::TestOffice office;
    office.Put("MELD/BR.TXT", kAlt);
    kvi::Journal::Instance().Clear();
    office.Db()->Engine().TestFaults().FailHolds(f.status);
    {
      CKVI_Window mask(office.Db());
      EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                             [&] {
                               WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA,
                                            "Satz 2\r\n");
                               return kvi::kDone;
                             }),
                kvi::kFailed);
    }
    office.Db()->Engine().TestFaults().Clear();
    ErwarteUrsache(office,
                   "kann für diesen Schritt nicht gesperrt werden (Fehlerstatus " +
                       std::to_string(f.status) + ").",
                   f.ursache);
  }
}

// The office's database fails the records of a file the call changes: the file's record can not
// be read when the call first meets the file, or a piece of its changes spilled beyond what the
// call holds in memory can not be put into the unit, or read back from it when the call reads the
// file (which would give it the old bytes). The call is refused, nothing changes, and
// the clerk hears the store's status and cause (the full disk, no right, the connection lost, the
// server's time bound, a read error), never that another workstation holds the file.
TEST(GuardFiles, ARecordTheDatabaseFailsIsToldWithItsCause) {
  struct Fall {
    int status;
    const char* ursache;
  };
  const Fall faelle[] = {
      {ISAM_DISK_FULL, "Datenträger der Datenbank ist voll"},
      {ISAM_ACCESS_DENIED, "keine Schreibberechtigung"},
      {ISAM_IO_ERROR, "konnte nicht gelesen oder geschrieben werden"},
      {ISAM_SESSION_INVALID, "Verbindung zum Datenbankserver ist abgerissen"},
      {ISAM_TIMEOUT, "Zeitgrenze für Anweisungen (statement_timeout)"},
  };
  struct Stelle {
    int operation;
    const char* tabelle;
    const char* warum;
    bool geschrieben;  // the write goes through, the read back fails
  };
  const Stelle stellen[] = {
      {ISAM_GET_EQUAL, "kvi_vermerke", ": ihr Vermerk in der Bürodatenbank ist nicht zu lesen",
       false},
      {ISAM_INSERT, "kvi_stuecke", ": ihre Änderungen sind nicht in der Bürodatenbank abzulegen",
       false},
      {ISAM_GET_EQUAL, "kvi_stuecke", ": ihre Änderungen sind aus der Bürodatenbank nicht zu lesen",
       true},
  };
  const uint64_t vorher = kvi::dateijournal::HeldBytesBound(8);
  for (const Stelle& stelle : stellen)
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(stelle.tabelle) + " " + std::to_string(f.status));
      kvi::testing::TestOffice office;
      office.Put("MELD/BR.TXT", kAlt);
      kvi::Journal::Instance().Clear();
      office.Db()->Engine().TestFaults().FailRecord(stelle.operation, stelle.tabelle, f.status);
      {
        CKVI_Window mask(office.Db());
        EXPECT_EQ(
            kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                         [&] {
                           EXPECT_EQ(WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA,
                                                  "Satz 2 mit mehr als acht Bytes\r\n"),
                                     stelle.geschrieben);
                           std::string gelesen;
                           if (stelle.geschrieben) {
                             EXPECT_FALSE(kvi::ReadWholeFile("\\MELD\\BR.TXT", gelesen)) << gelesen;
                           }
                           return kvi::kDone;
                         }),
            kvi::kFailed);
      }
      office.Db()->Engine().TestFaults().Clear();
      ErwarteUrsache(office,
                     "kann für diesen Schritt nicht geändert werden" + std::string(stelle.warum) +
                         " (Fehlerstatus " + std::to_string(f.status) + ").",
                     f.ursache);
    }
  kvi::dateijournal::HeldBytesBound(vorher);
}

// The call committed, but a piece of its changes can not be read back from the office's database
// to write the file: the clerk hears that the file is written before it is opened next, with the
// store's status and cause; the office's next opening writes it.
TEST(GuardFiles, AFileTheCommitCanNotWriteFromItsRecordIsToldWithTheCause) {
  const uint64_t vorher = kvi::dateijournal::HeldBytesBound(8);
  const std::string satz = "Satz 2 mit mehr als acht Bytes\r\n";
  for (const auto& [status, ursache] :
       {std::pair{ISAM_DISK_FULL, "Datenträger der Datenbank ist voll"},
        std::pair{ISAM_SESSION_INVALID, "Verbindung zum Datenbankserver ist abgerissen"}}) {
    SCOPED_TRACE(status);
    kvi::testing::TestOffice office;
    office.Put("MELD/BR.TXT", kAlt);
    kvi::Journal::Instance().Clear();
    office.Db()->Engine().TestFaults().FailRecord(ISAM_GET_EQUAL, "kvi_stuecke", status);
    {
      CKVI_Window mask(office.Db());
      EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                             [&] {
                               EXPECT_TRUE(WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING,
                                                        FILE_APPEND_DATA, satz));
                               return kvi::kDone;
                             }),
                kvi::kDone);
    }
    office.Db()->Engine().TestFaults().Clear();
    const std::vector<std::string> gesagt = kvi::Journal::Instance().Lines();
    ASSERT_FALSE(gesagt.empty());
    EXPECT_EQ(
        gesagt.back(),
        "Box [Fehler] Die Datei \"\\MELD\\BR.TXT\" konnte noch nicht geschrieben werden: ihre "
        "Änderungen sind aus der Bürodatenbank nicht zu lesen (Fehlerstatus " +
            std::to_string(status) + "). " + isam::StatusCause(status) +
            " Sie wird geschrieben, bevor sie das nächste Mal geöffnet wird. -> OK");
    EXPECT_NE(std::string(isam::StatusCause(status)).find(ursache), std::string::npos);
    office.Reopen();
    EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt + satz);
  }
  kvi::dateijournal::HeldBytesBound(vorher);
}

// The connection to the office's database server breaks while a call holds changes of a file, and
// the store makes a new one (the call's read outside a unit): the server let go the file's hold
// with the old connection, so another workstation may have changed the file meanwhile. The call is
// refused with that cause, and the file keeps what it had.
TEST(GuardFiles, AHoldLostWithTheConnectionRefusesTheCall) {
  if (!isam::testing::OnServer()) GTEST_SKIP() << "nur beim Datenbankserver";
  kvi::testing::TestOffice office;
  office.Put("MELD/BR.TXT", kAlt);
  kvi::Journal::Instance().Clear();
  {
    CKVI_Window mask(office.Db());
    EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                           [&] {
                             EXPECT_TRUE(WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING,
                                                      FILE_APPEND_DATA, "Satz 2\r\n"));
                             office.Db()->Engine().TestFaults().BreakConnection();
                             std::vector<char> satz(256, ' ');
                             int laenge = 256;
                             char key[11] = {};
                             EXPECT_EQ(mask.KVI_isamkavi(ISAM_GET_FIRST, "", "ABLAG", satz.data(),
                                                         &laenge, key, 0),
                                       ISAM_END_OF_FILE);
                             return kvi::kDone;
                           }),
              kvi::kFailed);
  }
  office.Db()->Engine().TestFaults().Clear();
  ErwarteUrsache(office,
                 "kann für diesen Schritt nicht geändert werden: ihre Sperre auf dem "
                 "Datenbankserver ging mit der Verbindung verloren",
                 "(Fehlerstatus 95)");
}

// Register entries that the build before left, naming a journal outside the office's root, or of
// another form (their name, a file that is no journal, no end of line): the opening opens, cuts
// and deletes nothing they name, says nothing (a register entry only helped to find a journal)
// and removes them.
TEST(GuardFiles, TheOfficesOpeningTouchesNothingOutsideItsRoot) {
  const fs::path draussen =
      fs::temp_directory_path() / ("kvi-draussen-" + std::to_string(getpid()));
  fs::create_directories(draussen);
  std::ofstream(draussen / "X.TXT", std::ios::binary) << "bleibt";
  std::ofstream(draussen / "victim_reg.txt", std::ios::binary) << "bleibt";
  // A journal of the earliest form saying the file was not there and naming a register entry
  // outside: believed, it would delete both.
  std::string kopf = "1-2-3-4\n\n" + (draussen / "victim_reg.txt").string() + "\n" +
                     (draussen / "X.TXT").string() + "\n\n0";
  kopf.append(24, '\0');
  uint64_t summe = 14695981039346656037ULL;
  for (unsigned char c : kopf) summe = (summe ^ c) * 1099511628211ULL;
  std::string journal = "KVIJRN1\n";
  const uint32_t laenge = static_cast<uint32_t>(kopf.size());
  journal.append(reinterpret_cast<const char*>(&laenge), 4);
  journal += kopf;
  journal.append(reinterpret_cast<const char*>(&summe), 8);
  std::ofstream(draussen / "X.TXT.~jrn1", std::ios::binary) << journal;
  kvi::testing::TestOffice office;
  office.Put("MELD/BR.TXT", kAlt);
  const std::map<std::string, std::string> eintraege = {
      {"1-2-3-4-1", (draussen / "X.TXT.~jrn1").string() + "\n"},
      {"1-2-x-4-1", (office.Root() / "MELD/BR.TXT.~jrn1").string() + "\n"},
      {"5-6-7-8-1", (office.Root() / "MELD/BR.TXT").string() + "\n"},
      {"5-6-7-8-2", (office.Root() / "MELD/BR.TXT.~jrn1").string()}};
  for (const auto& [name, text] : eintraege) Eintragen(office, name, text);
  kvi::Journal::Instance().Clear();
  office.Reopen();
  EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{});
  EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt);
  std::ifstream x(draussen / "X.TXT"), opfer(draussen / "victim_reg.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(x), {}), "bleibt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(opfer), {}), "bleibt");
  EXPECT_TRUE(fs::exists(draussen / "X.TXT.~jrn1"));
  EXPECT_TRUE(Register(office).empty());
  fs::remove_all(draussen);
}

// A booked call that appends to `datei` (a record of `schluessel`), killed after its commit or run
// to its end, as a workstation of its own.
void Anhaengen(kvi::testing::TestOffice& office, const char* schluessel,
               std::vector<std::pair<const char*, const char*>> dateien, bool toeten) {
  auto aufruf = [&] {
    std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
    CKVI_Window mask(arbeitsplatz.get());
    kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
      EXPECT_EQ(Ablegen(&mask, schluessel), 0);
      for (const auto& [datei, bytes] : dateien)
        EXPECT_TRUE(WriteThrough(datei, OPEN_EXISTING, FILE_APPEND_DATA, bytes));
      return kvi::kDone;
    });
  };
  if (toeten)
    ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", aufruf));
  else
    aufruf();
}

// A second workstation in a process of its own: it opens the office at once and runs its call
// only when let go, ended at the stop point `halt`.
class ZweiterArbeitsplatz {
 public:
  ZweiterArbeitsplatz(kvi::testing::TestOffice& office, const std::string& halt,
                      const std::function<void(CKVI_Window*)>& aufruf) {
    if (pipe(bereit_) != 0 || pipe(los_) != 0) return;
    pid_ = fork();
    if (pid_ != 0) return;
    std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
    CKVI_Window mask(arbeitsplatz.get());
    char zeichen = 1;
    (void)!write(bereit_[1], &zeichen, 1);
    (void)!read(los_[0], &zeichen, 1);
    kvi::testing::ChosenStopPoint() = halt;
    kvi::SetStopHandler([](const char* punkt) {
      if (kvi::testing::ChosenStopPoint() == punkt) _exit(kvi::testing::kStoppedAt);
    });
    aufruf(&mask);
    _exit(kvi::testing::kRanThrough);
  }
  ~ZweiterArbeitsplatz() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {bereit_[0], bereit_[1], los_[0], los_[1]})
      if (fd >= 0) close(fd);
  }
  ZweiterArbeitsplatz(const ZweiterArbeitsplatz&) = delete;
  ZweiterArbeitsplatz& operator=(const ZweiterArbeitsplatz&) = delete;

  // Whether it has opened the office.
  bool Bereit() {
    char zeichen = 0;
    return pid_ > 0 && read(bereit_[0], &zeichen, 1) == 1;
  }
  // Lets its call run and waits for its end; true when it ended at the stop point.
  bool LosBisHalt() {
    char zeichen = 1;
    int status = 0;
    if (write(los_[1], &zeichen, 1) != 1 || waitpid(pid_, &status, 0) != pid_) return false;
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == kvi::testing::kStoppedAt;
  }

 private:
  int bereit_[2] = {-1, -1};
  int los_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// A second workstation in a process of its own that runs `aufruf` on the office and pauses at the
// `mal`-th pass of the stop point `halt`, holding what its call holds there, until it is let go.
class AngehaltenerArbeitsplatz {
 public:
  AngehaltenerArbeitsplatz(kvi::testing::TestOffice& office, const std::string& halt, int mal,
                           const std::function<void(CKVI_Window*)>& aufruf) {
    if (pipe(angehalten_) != 0 || pipe(weiter_) != 0) return;
    pid_ = fork();
    if (pid_ != 0) return;
    Enden() = {angehalten_[1], weiter_[0]};
    kvi::testing::ChosenStopPoint() = halt;
    kvi::testing::PassesLeft() = mal - 1;
    kvi::SetStopHandler([](const char* punkt) {
      if (kvi::testing::ChosenStopPoint() != punkt || kvi::testing::PassesLeft()-- > 0) return;
      char zeichen = 1;
      if (write(Enden().first, &zeichen, 1) != 1 || read(Enden().second, &zeichen, 1) != 1)
        _exit(kvi::testing::kStoppedAt);
    });
    {
      std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
      CKVI_Window mask(arbeitsplatz.get());
      aufruf(&mask);
    }
    _exit(kvi::testing::kRanThrough);
  }
  ~AngehaltenerArbeitsplatz() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {angehalten_[0], angehalten_[1], weiter_[0], weiter_[1]})
      if (fd >= 0) close(fd);
  }
  AngehaltenerArbeitsplatz(const AngehaltenerArbeitsplatz&) = delete;
  AngehaltenerArbeitsplatz& operator=(const AngehaltenerArbeitsplatz&) = delete;

  // Whether it has reached its stop point and waits there.
  bool Angehalten() {
    char zeichen = 0;
    return pid_ > 0 && read(angehalten_[0], &zeichen, 1) == 1;
  }
  // Lets it go on and waits for its end; true when its call ran to its end.
  bool Weiter() {
    char zeichen = 1;
    int status = 0;
    if (write(weiter_[1], &zeichen, 1) != 1 || waitpid(pid_, &status, 0) != pid_) return false;
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == kvi::testing::kRanThrough;
  }

 private:
  static std::pair<int, int>& Enden() {
    static std::pair<int, int> enden{-1, -1};
    return enden;
  }
  int angehalten_[2] = {-1, -1};
  int weiter_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// Another workstation's call holds a file whose record stands (its earlier call's, which it wrote
// itself, while its next call runs; or the running call's own, committed and not yet written):
// the office's opening on this workstation names nothing and leaves the file to that workstation,
// which writes it; normal work of several workstations, no damage.
TEST(GuardFiles, TheOpeningNamesNoRecordThatAnotherWorkstationIsFinishing) {
  for (const char* halt : {"datei_journal.vermerkt", "guard_files.abgeschlossen"}) {
    SCOPED_TRACE(halt);
    kvi::testing::TestOffice office;
    office.Put("MELD/A.TXT", "A0");
    AngehaltenerArbeitsplatz anderer(office, halt, 2, [](CKVI_Window* mask) {
      for (const char* bytes : {"1", "2"})
        kvi::Guarded(mask, nullptr, kSchreibt, kvi::kFailed, [&] {
          EXPECT_EQ(Ablegen(mask, bytes[0] == '1' ? "AKTE000001" : "AKTE000002"), 0);
          EXPECT_TRUE(WriteThrough("\\MELD\\A.TXT", OPEN_EXISTING, FILE_APPEND_DATA, bytes));
          return kvi::kDone;
        });
    });
    ASSERT_TRUE(anderer.Angehalten());
    kvi::Journal::Instance().Clear();
    office.Reopen();
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{});
    EXPECT_EQ(office.Read("MELD/A.TXT"), "A01");
    ASSERT_TRUE(anderer.Weiter());
    EXPECT_EQ(office.Read("MELD/A.TXT"), "A012");
    kvi::Journal::Instance().Clear();
    office.Reopen();
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{});
    EXPECT_EQ(office.Read("MELD/A.TXT"), "A012");
  }
}

// Workstation 2 opens the office; workstation 1 changes A and B and is killed after its commit;
// workstation 2 then changes A (it meets A's record in its call, writes it, and records its own
// change in its place) and is killed after its commit too. The opening finds both records and
// leaves A as workstation 2 wrote it: a record is never written over a file whose later record is
// committed.
TEST(GuardFiles, ARecordIsNeverWrittenOverALaterOne) {
  kvi::testing::TestOffice office;
  office.Put("MELD/A.TXT", "A0");
  office.Put("MELD/B.TXT", "B0");
  ZweiterArbeitsplatz zweiter(office, "guard_files.abgeschlossen", [](CKVI_Window* mask) {
    kvi::Guarded(mask, nullptr, kSchreibt, kvi::kFailed, [&] {
      EXPECT_EQ(Ablegen(mask, "AKTE000002"), 0);
      EXPECT_TRUE(WriteThrough("\\MELD\\A.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "2"));
      return kvi::kDone;
    });
  });
  ASSERT_TRUE(zweiter.Bereit());
  Anhaengen(office, "AKTE000001", {{"\\MELD\\A.TXT", "1"}, {"\\MELD\\B.TXT", "1"}}, true);
  EXPECT_TRUE(zweiter.LosBisHalt());
  EXPECT_EQ(office.Read("MELD/A.TXT"), "A01");  // workstation 2 wrote workstation 1's record
  EXPECT_EQ(office.Read("MELD/B.TXT"), "B0");   // workstation 1's record stands
  office.Reopen();
  EXPECT_EQ(office.Read("MELD/A.TXT"), "A012");
  EXPECT_EQ(office.Read("MELD/B.TXT"), "B01");
  office.Reopen();
  EXPECT_EQ(office.Read("MELD/A.TXT"), "A012");
}

// A file replaced whole (its new content beside it until the commit) by a call killed after its
// commit; a workstation that opened the office before meets that record in its own call, writes
// it, replaces the file again and is killed before its commit. The opening writes the first
// record again and leaves the file as the first call made it, never with the content of the call
// that did not commit.
TEST(GuardFiles, ANewFileOfACallKilledBeforeItsCommitIsNeverPutInPlace) {
  kvi::testing::TestOffice office;
  office.Put("MELD/A.TXT", "alt");
  auto ersetzen = [](CKVI_Window* mask, const char* schluessel, const std::string& bytes) {
    kvi::Guarded(mask, nullptr, kSchreibt, kvi::kFailed, [&] {
      EXPECT_EQ(Ablegen(mask, schluessel), 0);
      EXPECT_TRUE(WriteThrough("\\MELD\\A.TXT", CREATE_ALWAYS, GENERIC_WRITE, bytes));
      return kvi::kDone;
    });
  };
  ZweiterArbeitsplatz zweiter(office, "datei_journal.vermerkt", [&](CKVI_Window* mask) {
    ersetzen(mask, "AKTE000002", "zweiter Aufruf");
  });
  ASSERT_TRUE(zweiter.Bereit());
  ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] {
    std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
    CKVI_Window mask(arbeitsplatz.get());
    ersetzen(&mask, "AKTE000001", "erster Aufruf");
  }));
  EXPECT_TRUE(zweiter.LosBisHalt());
  EXPECT_EQ(office.Read("MELD/A.TXT"), "erster Aufruf");  // the second call wrote the first's
  office.Reopen();
  EXPECT_EQ(office.Read("MELD/A.TXT"), "erster Aufruf");
  EXPECT_EQ(office.Dump("ABLAG").find("AKTE000002"), std::string::npos);
  office.Reopen();
  EXPECT_EQ(office.Read("MELD/A.TXT"), "erster Aufruf");
}

// An office moved to another folder (or restored elsewhere, or reached under another path) opens
// without a message and without a blocked file: its records name files by their paths below its
// root. A call killed there after its commit is written at the new place.
TEST(GuardFiles, AnOfficeMovedElsewhereOpensWithoutAMessage) {
  kvi::testing::TestOffice office;
  office.Put("MELD/BR.TXT", kAlt);
  ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] { AufrufIn(office, false); }));
  const fs::path alt = office.Root();
  const fs::path neu = alt.parent_path() / (alt.filename().string() + "-umgezogen");
  fs::remove_all(neu);
  fs::copy(alt, neu, fs::copy_options::recursive);
  kvi::Journal::Instance().Clear();
  {
    kvi::FileRoot() = neu;
    kvi::CurrentSession().root = neu;
    DatabaseSettings settings;
    settings.server = isam::testing::ServerOf(alt);
    CKVI_IsamKavi umgezogen(neu, KVI_DICTIONARY_DIR, settings);
    ASSERT_TRUE(umgezogen.IsOpen());
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{});
    std::string gelesen;
    EXPECT_TRUE(kvi::ReadWholeFile("\\MELD\\BR.TXT", gelesen));
    EXPECT_EQ(gelesen, kNeu);
    CKVI_Window mask(&umgezogen);
    EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                           [&] {
                             return WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA,
                                                 "Satz 3\r\n")
                                        ? kvi::kDone
                                        : kvi::kFailed;
                           }),
              kvi::kDone);
  }
  kvi::FileRoot() = alt;
  kvi::CurrentSession().root = alt;
  std::ifstream in(neu / "MELD/BR.TXT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kNeu + "Satz 3\r\n");
  fs::remove_all(neu);
}

// A journal of a call that committed long ago, come back beside its file (a restore, a sync tool)
// after later calls booked and appended: the next opening undoes nothing of them.
TEST(GuardFiles, AJournalThatComesBackUndoesNothing) {
  kvi::testing::TestOffice office;
  office.Put("MELD/BR.TXT", kAlt);
  const fs::path seite = office.Root() / "SEITE";
  fs::create_directories(seite);
  ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] {
    std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
    CKVI_Window mask(arbeitsplatz.get());
    kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
      EXPECT_EQ(Ablegen(&mask, "AKTE000001"), 0);
      // A cut before the append, as a report file that is written anew does.
      HANDLE datei = CreateFileA("\\MELD\\BR.TXT", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
      SetFilePointer(datei, 10, nullptr, FILE_BEGIN);
      SetEndOfFile(datei);
      CloseHandle(datei);
      EXPECT_TRUE(WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz 2\r\n"));
      return kvi::kDone;
    });
  }));
  for (const auto& e : fs::directory_iterator(office.Root() / "MELD"))
    if (e.path().filename().string().find(".~jrn") != std::string::npos)
      fs::copy_file(e.path(), seite / e.path().filename());
  office.Reopen();
  Anhaengen(office, "AKTE000002", {{"\\MELD\\BR.TXT", "Satz 9\r\n"}}, false);
  const std::string vorher = office.Read("MELD/BR.TXT");
  EXPECT_EQ(vorher, "KOPF0001\r\nSatz 2\r\nSatz 9\r\n");
  for (const auto& e : fs::directory_iterator(seite))
    fs::copy_file(e.path(), office.Root() / "MELD" / e.path().filename());
  office.Reopen();
  std::string gelesen;
  kvi::ReadWholeFile("\\MELD\\BR.TXT", gelesen);
  EXPECT_EQ(gelesen, vorher);
}

// A register entry of the build before whose bytes a power cut took (its name on disk, its text
// not: the entries were never synced) is no damage: the opening says nothing and removes it. A
// call may not make a file of a journal's name in any case of its letters (on Windows the same
// name).
TEST(GuardFiles, WhatAPowerCutLeavesOfTheRegisterIsNoDamage) {
  kvi::testing::TestOffice office;
  office.Put("MELD/BR.TXT", kAlt);
  Eintragen(office, "12345-678-1-99-1", "");
  kvi::Journal::Instance().Clear();
  office.Reopen();
  EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{});
  EXPECT_TRUE(Register(office).empty());
  CKVI_Window mask(office.Db());
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                         [&] {
                           EXPECT_FALSE(WriteThrough("\\MELD\\BR.TXT.~JRN1", CREATE_NEW,
                                                     GENERIC_WRITE, "x"));
                           return kvi::kDone;
                         }),
            kvi::kFailed);
  EXPECT_FALSE(fs::exists(office.Root() / "MELD/BR.TXT.~JRN1"));
}

// A call that changes an office's file and a file of the workstation's own (its locale ini in the
// Windows folder): the office's file is recorded in the unit, the ini kept in its undo journal,
// which the unit's mark decides. Killed before the commit, after it and in the writing, the next
// workstation finds both old or both new, agreeing with the booking.
TEST(GuardFiles, AnOfficesFileAndAFileOfTheWorkstationCommitTogether) {
  for (const char* punkt :
       {"datei_journal.vermerkt", "guard_files.abgeschlossen", "datei_journal.geschrieben"}) {
    SCOPED_TRACE(punkt);
    kvi::testing::TestOffice office;
    office.Put("MELD/BR.TXT", kAlt);
    office.Put("WINDOWS/KVILOCAL.INI", "[A]\r\nB=1\r\n");
    ASSERT_TRUE(kvi::testing::StopsAt(punkt, [&] {
      std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
      CKVI_Window mask(arbeitsplatz.get());
      kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
        EXPECT_EQ(Ablegen(&mask, "AKTE000001"), 0);
        EXPECT_TRUE(WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, GENERIC_WRITE, "0002", 4));
        EXPECT_TRUE(WritePrivateProfileStringA("A", "B", "2", "KVILOCAL.INI"));
        return kvi::kDone;
      });
    }));
    office.Reopen();
    const bool gebucht = !office.Dump("ABLAG").empty();
    char wert[8] = {};
    GetPrivateProfileStringA("A", "B", "", wert, sizeof wert, "KVILOCAL.INI");
    std::string br;
    EXPECT_TRUE(kvi::ReadWholeFile("\\MELD\\BR.TXT", br));
    EXPECT_EQ(br, gebucht ? "KOPF0002\r\nSatz 1\r\n" : kAlt);
    EXPECT_STREQ(wert, gebucht ? "2" : "1");
  }
}

// A call that writes the workstation's own ini file, killed before its unit recorded the mark
// that names its journals: the next opening of the office decides the journals it left beside
// the ini and beside the temporary file of the writing (put back: the call did not commit), and
// nothing of the call stays in the Windows folder, without a later use of the ini.
TEST(GuardFiles, TheOpeningDecidesTheJournalsOfAWorkstationsFilesThatNoMarkNames) {
  for (const char* punkt : {"datei_journal.gesichert", "datei_journal.vermerkt"}) {
    SCOPED_TRACE(punkt);
    kvi::testing::TestOffice office;
    office.Put("WINDOWS/KVILOCAL.INI", "[A]\r\nB=1\r\n");
    ASSERT_TRUE(kvi::testing::StopsAt(punkt, [&] {
      std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
      CKVI_Window mask(arbeitsplatz.get());
      kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
        EXPECT_EQ(Ablegen(&mask, "AKTE000001"), 0);
        EXPECT_TRUE(WritePrivateProfileStringA("A", "B", "2", "KVILOCAL.INI"));
        return kvi::kDone;
      });
    }));
    office.Reopen();
    std::set<std::string> namen;
    for (const auto& e : fs::directory_iterator(office.Root() / "WINDOWS"))
      if (e.path().filename().string().starts_with("KVILOCAL"))
        namen.insert(e.path().filename().string());
    EXPECT_EQ(namen, (std::set<std::string>{"KVILOCAL.INI"}));
    EXPECT_EQ(office.Read("WINDOWS/KVILOCAL.INI"), "[A]\r\nB=1\r\n");
    EXPECT_TRUE(office.Dump("ABLAG").empty());
  }
}

// The names of a folder below the office's root (none where it is missing).
std::set<std::string> Namen(kvi::testing::TestOffice& office, const char* ordner) {
  std::set<std::string> namen;
  std::error_code fehlt;
  for (const auto& e : fs::directory_iterator(office.Root() / ordner, fehlt))
    namen.insert(e.path().filename().string());
  return namen;
}

// A hand-over killed before any of the syncs below the root (its file written beside the target,
// or moved in the call to the target's own file beside it, the commit not made): the office's
// next opening removes what the run left beside the target, with nothing but the old target
// standing; killed after its commit, the opening puts the run's file in place. Neither waits for
// the next run of the hand-over. A file beside that another workstation holds stays until it lets
// go of it.
TEST(GuardFiles, TheOpeningRemovesWhatAHandOverKilledBeforeItsCommitLeftBesideItsTarget) {
  int getoetet = 0, gebucht = 0;
  for (int n = 1;; ++n) {
    const std::string wo = "killed before sync " + std::to_string(n);
    kvi::testing::TestOffice office;
    office.Put("EXPORT/FFI00123.DAT", "alt");
    const bool gestoppt = kvi::testing::KilledBeforeSync(office.Root(), n, [&] {
      std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
      CKVI_Window mask(arbeitsplatz.get());
      kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
        EXPECT_EQ(Ablegen(&mask, "AKTE000001"), 0);
        kvi::PeerFile datei("\\EXPORT\\FFI00123.DAT", &mask, kvi::PeerFile::Art::Behalten);
        EXPECT_TRUE(datei.Open() && datei.Write("neu") && datei.Close() && datei.Install() &&
                    datei.Keep());
        return kvi::kDone;
      });
    });
    if (!gestoppt) break;
    ++getoetet;
    const std::set<std::string> alt{"FFI00123.DAT"};
    if (n == 1) {
      // Another workstation holds a file the run left (as its running call would hold its own).
      std::string rest;
      for (const std::string& name : Namen(office, "EXPORT"))
        if (name.find(".~") != std::string::npos) rest = name;
      ASSERT_NE(rest, "");
      kvi::testing::OtherProcess andere;
      ASSERT_TRUE(andere.Start([&] {
        static kvi::Halt halt;
        const int fd = ::open((office.Root() / "EXPORT" / rest).c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_TRUE(fd >= 0 && kvi::Halten(fd, true, halt));
      }));
      office.Reopen();
      EXPECT_EQ(Namen(office, "EXPORT").count(rest), 1u);
    }
    office.Reopen();
    const bool neu = !office.Dump("ABLAG").empty();
    gebucht += neu;
    EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), neu ? "neu" : "alt") << wo;
    const std::set<std::string> mitFrueherer{"FFI00123.DAT", "FFI00123.001"};
    EXPECT_EQ(Namen(office, "EXPORT"), neu ? mitFrueherer : alt) << wo;
    if (neu) {
      EXPECT_EQ(office.Read("EXPORT/FFI00123.001"), "alt") << wo;
    }
    EXPECT_EQ(Namen(office, "WINDOWS"), std::set<std::string>{}) << wo;
  }
  EXPECT_GE(getoetet, 3);
  EXPECT_GT(gebucht, 0);
}

// Another workstation's hand-over file has left its name beside the target (it took its place),
// and that workstation holds the name until its run ends, which waits for the office's write lock
// to clear the run's record. A call that makes its own file beside the target meanwhile, holding
// that lock, finds the name taken at once and takes the next one: it never waits for a
// workstation that waits for it, and leaves no file under the taken name.
TEST(GuardFiles, ANameThatAnotherWorkstationStillHoldsIsPassedAtOnce) {
  kvi::testing::TestOffice office;
  office.Put("EXPORT/FFI00123.DAT", "alt");
  kvi::testing::OtherProcess andere;
  ASSERT_TRUE(andere.Start([&] {
    static std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
    HANDLE datei = CreateFileA("\\EXPORT\\FFI00123.DAT.~neu1", GENERIC_READ | GENERIC_WRITE, 0,
                               nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (datei != INVALID_HANDLE_VALUE)
      fs::rename(office.Root() / "EXPORT/FFI00123.DAT.~neu1", office.Root() / "EXPORT/PLATZ.DAT");
  }));
  ASSERT_TRUE(fs::exists(office.Root() / "EXPORT/PLATZ.DAT"));
  kvi::SetClock(
      kvi::LocalTime{std::chrono::sys_days{std::chrono::year{2026} / 12 / 17}.time_since_epoch()});
  const auto vorher = kvi::NowMs();
  kvi::Journal::Instance().Clear();
  {
    CKVI_Window mask(office.Db());
    EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                           [&] {
                             kvi::PeerFile datei("\\EXPORT\\FFI00123.DAT");
                             return datei.Open() && datei.Write("neu") && datei.Close() &&
                                            datei.Install() && datei.Keep()
                                        ? kvi::kDone
                                        : kvi::kFailed;
                           }),
              kvi::kDone);
  }
  EXPECT_EQ(kvi::NowMs() - vorher, std::chrono::milliseconds(0));  // not one pause
  kvi::ResetClock();
  for (const std::string& zeile : kvi::Journal::Instance().Lines())
    EXPECT_EQ(zeile.find("anderen Arbeitsplatz"), std::string::npos) << zeile;
  EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), "neu");
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(office.Root() / "EXPORT"))
    namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"FFI00123.DAT", "PLATZ.DAT"}));
}

// The office's database server fails to hold a hand-over's new file beside its target: the run
// is refused with the server's cause, never sent on to try other names, and leaves no file.
TEST(GuardFiles, ANewFileTheServerFailsToHoldIsToldWithItsCause) {
  if (!isam::testing::OnServer()) GTEST_SKIP() << "nur beim Datenbankserver";
  kvi::testing::TestOffice office;
  office.Put("EXPORT/FFI00123.DAT", "alt");
  kvi::Journal::Instance().Clear();
  office.Db()->Engine().TestFaults().FailHolds(ISAM_DISK_FULL);
  {
    CKVI_Window mask(office.Db());
    EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                           [&] {
                             kvi::PeerFile datei("\\EXPORT\\FFI00123.DAT");
                             return datei.Open() ? kvi::kDone : kvi::kFailed;
                           }),
              kvi::kFailed);
  }
  office.Db()->Engine().TestFaults().Clear();
  const std::vector<std::string> gesagt = kvi::Journal::Instance().Lines();
  ASSERT_FALSE(gesagt.empty());
  EXPECT_NE(gesagt[0].find("FFI00123.DAT.~neu1\" kann für diesen Schritt nicht gesperrt werden "
                           "(Fehlerstatus " +
                           std::to_string(ISAM_DISK_FULL) + ")"),
            std::string::npos)
      << gesagt[0];
  EXPECT_EQ(office.Read("EXPORT/FFI00123.DAT"), "alt");
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(office.Root() / "EXPORT"))
    namen.push_back(e.path().filename().string());
  EXPECT_EQ(namen, std::vector<std::string>{"FFI00123.DAT"});
}

// The tables of the records that a refused call made (its first file's pieces spilled into its
// unit before its second file was first read) go with its unit: the workstation's next call makes
// them again and keeps its files.
TEST(GuardFiles, RecordTablesMadeByARefusedCallAreMadeAgain) {
  kvi::testing::TestOffice office;
  office.Put("MELD/BR.TXT", kAlt);
  const uint64_t grenze = kvi::dateijournal::HeldBytesBound(4);
  {
    CKVI_Window mask(office.Db());
    Aufruf(&mask, true);
    EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt);
    Aufruf(&mask, false);
  }
  kvi::dateijournal::HeldBytesBound(grenze);
  EXPECT_EQ(office.Read("MELD/BR.TXT"), kNeu);
  EXPECT_EQ(office.Read("MELD/NEU.TXT"), "neu");
  EXPECT_NE(office.Dump("ABLAG"), "");
}

// The mark of a killed call that decides a file of the workstation's own (its undo journal beside
// it) can not be read when the next call meets the file: the call is refused with the store's
// status and cause, never told that another workstation holds the file; once the mark can be read
// again, it decides the file (the killed call committed: the ini keeps its value).
TEST(GuardFiles, AMarkTheDatabaseFailsIsToldWithItsCause) {
  kvi::testing::TestOffice office;
  office.Put("WINDOWS/KVILOCAL.INI", "[A]\r\nB=1\r\n");
  ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] {
    std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
    CKVI_Window mask(arbeitsplatz.get());
    kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
      EXPECT_EQ(Ablegen(&mask, "AKTE000001"), 0);
      EXPECT_TRUE(WritePrivateProfileStringA("A", "B", "2", "KVILOCAL.INI"));
      return kvi::kDone;
    });
  }));
  kvi::Journal::Instance().Clear();
  office.Db()->Engine().TestFaults().FailRecord(ISAM_GET_EQUAL, "kvi_dateien", ISAM_DISK_FULL);
  {
    CKVI_Window mask(office.Db());
    EXPECT_EQ(
        kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                     [&] {
                       EXPECT_FALSE(WritePrivateProfileStringA("A", "B", "3", "KVILOCAL.INI"));
                       return kvi::kDone;
                     }),
        kvi::kFailed);
  }
  office.Db()->Engine().TestFaults().Clear();
  const std::vector<std::string> gesagt = kvi::Journal::Instance().Lines();
  ASSERT_FALSE(gesagt.empty());
  EXPECT_NE(gesagt[0].find("KVILOCAL.INI\" kann für diesen Schritt nicht geändert werden: ihr "
                           "Vermerk in der Bürodatenbank ist nicht zu lesen (Fehlerstatus 18). Der "
                           "Datenträger der Datenbank ist voll."),
            std::string::npos)
      << gesagt[0];
  for (const std::string& zeile : gesagt)
    EXPECT_EQ(zeile.find("anderen Arbeitsplatz"), std::string::npos) << zeile;
  char wert[8] = {};
  GetPrivateProfileStringA("A", "B", "", wert, sizeof wert, "KVILOCAL.INI");
  EXPECT_STREQ(wert, "2");
}

// A booked call that writes three blocks into a file of 3000 bytes, past the bytes a call holds in
// memory, so that its changes go as pieces into rows of its unit; killed after its commit, as a
// workstation of its own: its record stands and the file is as it was.
const std::string kGrossAlt(3000, 'g');

void GrossNachDemCommitGetoetet(kvi::testing::TestOffice& office) {
  office.Put("MELD/GROSS.TXT", kGrossAlt);
  ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] {
    kvi::dateijournal::HeldBytesBound(1024);
    std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
    CKVI_Window mask(arbeitsplatz.get());
    kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
      EXPECT_EQ(Ablegen(&mask, "AKTE000001"), 0);
      for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(WriteThrough("\\MELD\\GROSS.TXT", OPEN_EXISTING, GENERIC_WRITE,
                                 std::string(900, static_cast<char>('A' + i)), 1000 * i));
      return kvi::kDone;
    });
  }));
}

// A record of the earlier form ("KVIV": no origin, no rows) that puts `bytes` at `ab` into a file
// of `laenge` bytes, as hex for SQL.
std::string FruehererVermerk(uint64_t laenge, uint64_t ab, const std::string& bytes) {
  std::string satz = "KVIV";
  auto an = [&](auto wert) { satz.append(reinterpret_cast<const char*>(&wert), sizeof wert); };
  an(uint8_t{0});  // pieces over the old content
  an(uint8_t{0});
  an(uint8_t{0});  // not cut
  an(laenge);      // where it would be cut
  an(laenge);
  an(int64_t{-1});  // the time as it is
  an(uint32_t{1});
  an(ab);
  an(uint64_t{bytes.size()});
  an(int64_t{-1});  // its bytes follow
  an(uint64_t{0});
  satz += bytes;
  uint64_t summe = 0x4b56495645524d4bULL;
  for (unsigned char c : satz) summe = (summe ^ c) * 1099511628211ULL;
  an(summe);
  std::string hex = "X'";
  for (unsigned char c : satz) {
    static const char kZiffern[] = "0123456789ABCDEF";
    hex += kZiffern[c >> 4];
    hex += kZiffern[c & 15];
  }
  return hex + "'";
}

// Runs `sql` on the office's database file (the files store).
void Aendern(kvi::testing::TestOffice& office, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((office.Root() / "DATA" / "KVI.DB").c_str(), &db), SQLITE_OK);
  char* fehler = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &fehler), SQLITE_OK)
      << sql << ": " << (fehler ? fehler : "");
  sqlite3_free(fehler);
  sqlite3_close(db);
}

// A standing record that does not prove itself is never written, whatever it lacks: cut short,
// a byte of it changed, emptied, its head changed, a row of its pieces missing (not the first),
// short, under another mark or changed; one of another office; one that a later committed record
// of the file left behind, or of the earlier form over a file with records of this build's; one
// ahead of its file's last committed record; one whose file is gone; one that names a file
// through a link to a folder outside the office, the office's database file, or a name reserved
// to the journals. The office's opening names it, keeps it and leaves the file
// (and everything outside the office) exactly as it was; a call that meets it is refused naming
// it, and a reader outside a call is refused.
TEST(GuardFiles, ARecordThatDoesNotProveItselfIsKeptAndNamed) {
  if (isam::testing::OnServer()) GTEST_SKIP() << "nur bei den Dateien";
  const std::string kStuecke =
      "(SELECT max(nummer) FROM kvi_stuecke WHERE datei = CAST('MELD/GROSS.TXT' AS BLOB))";
  struct Case {
    const char* name;
    std::string sql;
    const char* gemeldet;  // the beginning of the box that names it
    const char* datei;     // the file it names
    bool weg = false;      // the file is removed before the opening
  };
  const std::string beschaedigt =
      "Box [Fehler] Der Vermerk der Datei \"\\MELD\\GROSS.TXT\" in "
      "der Bürodatenbank ist beschädigt";
  const Case cases[] = {
      {"cut", "UPDATE kvi_vermerke SET satz = substr(satz, 1, length(satz) - 9)",
       beschaedigt.c_str(), "MELD/GROSS.TXT"},
      {"a byte changed",
       "UPDATE kvi_vermerke SET satz = substr(satz, 1, 60) || X'FF' || "
       "substr(satz, 62)",
       beschaedigt.c_str(), "MELD/GROSS.TXT"},
      {"emptied", "UPDATE kvi_vermerke SET satz = X''", beschaedigt.c_str(), "MELD/GROSS.TXT"},
      {"head changed", "UPDATE kvi_vermerke SET satz = CAST('KVIX' AS BLOB) || substr(satz, 5)",
       beschaedigt.c_str(), "MELD/GROSS.TXT"},
      {"a row missing", "DELETE FROM kvi_stuecke WHERE nummer = " + kStuecke, beschaedigt.c_str(),
       "MELD/GROSS.TXT"},
      {"a row short", "UPDATE kvi_stuecke SET bytes = substr(bytes, 2) WHERE nummer = " + kStuecke,
       beschaedigt.c_str(), "MELD/GROSS.TXT"},
      {"a row under another mark",
       "UPDATE kvi_stuecke SET kennung = kennung || '9' WHERE nummer = " + kStuecke,
       beschaedigt.c_str(), "MELD/GROSS.TXT"},
      {"a row changed",
       "UPDATE kvi_stuecke SET bytes = X'00' || substr(bytes, 2) WHERE nummer = " + kStuecke,
       beschaedigt.c_str(), "MELD/GROSS.TXT"},
      {"another office's",
       "UPDATE kvi_stand SET nummer = nummer + 1 WHERE datei = CAST('/' AS BLOB)",
       "Box [Fehler] Der Vermerk der Datei \"\\MELD\\GROSS.TXT\" in der Bürodatenbank stammt aus "
       "der Datenbank einer anderen Kanzlei",
       "MELD/GROSS.TXT"},
      {"left behind by a later record",
       "UPDATE kvi_stand SET nummer = nummer + 1 WHERE datei = CAST('MELD/GROSS.TXT' AS BLOB)",
       "Box [Fehler] Der Vermerk der Datei \"\\MELD\\GROSS.TXT\" in der Bürodatenbank ist älter "
       "als der letzte gespeicherte Stand der Datei",
       "MELD/GROSS.TXT"},
      {"of the earlier form over a file with records of this build's",
       "UPDATE kvi_vermerke SET satz = " +
           FruehererVermerk(kGrossAlt.size(), 0, std::string(900, 'Z')),
       "Box [Fehler] Der Vermerk der Datei \"\\MELD\\GROSS.TXT\" in der Bürodatenbank ist älter "
       "als der letzte gespeicherte Stand der Datei",
       "MELD/GROSS.TXT"},
      {"ahead of its file",
       "UPDATE kvi_stand SET nummer = nummer - 1 WHERE datei = CAST('MELD/GROSS.TXT' AS BLOB)",
       "Box [Fehler] Der Vermerk der Datei \"\\MELD\\GROSS.TXT\" in der Bürodatenbank ist jünger "
       "als der letzte gespeicherte Stand der Datei",
       "MELD/GROSS.TXT"},
      {"its file gone", "SELECT 1",
       "Box [Fehler] Der Vermerk der Datei \"\\MELD\\GROSS.TXT\" in der Bürodatenbank nennt "
       "Änderungen einer Datei, die nicht mehr vorhanden ist",
       "MELD/GROSS.TXT", true},
      {"a name reserved to the journals",
       "UPDATE kvi_vermerke SET datei = CAST('MELD/GROSS.TXT.~k' AS BLOB); "
       "UPDATE kvi_stand SET datei = CAST('MELD/GROSS.TXT.~k' AS BLOB) WHERE datei = "
       "CAST('MELD/GROSS.TXT' AS BLOB)",
       "Box [Fehler] Ein Vermerk in der Bürodatenbank nennt die Datei \"\\MELD\\GROSS.TXT.~k\"",
       "MELD/GROSS.TXT.~k"},
      {"through a link",
       "UPDATE kvi_vermerke SET datei = CAST('MELD/LINK/GROSS.TXT' AS BLOB); "
       "UPDATE kvi_stand SET datei = CAST('MELD/LINK/GROSS.TXT' AS BLOB) WHERE datei = "
       "CAST('MELD/GROSS.TXT' AS BLOB)",
       "Box [Fehler] Ein Vermerk in der Bürodatenbank nennt die Datei \"\\MELD\\LINK\\GROSS.TXT\"",
       "MELD/LINK/GROSS.TXT"},
      {"the database file",
       "UPDATE kvi_vermerke SET datei = CAST('DATA/KVI.DB' AS BLOB); "
       "UPDATE kvi_stand SET datei = CAST('DATA/KVI.DB' AS BLOB) WHERE datei = "
       "CAST('MELD/GROSS.TXT' AS BLOB)",
       "Box [Fehler] Ein Vermerk in der Bürodatenbank nennt die Datei \"\\DATA\\KVI.DB\"",
       "DATA/KVI.DB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvi::testing::TestOffice office;
    // A folder outside the office, reached from inside it through a link.
    const fs::path draussen =
        office.Root().parent_path() / (office.Root().filename().string() + "-draussen");
    fs::create_directories(draussen);
    std::ofstream(draussen / "GROSS.TXT", std::ios::binary) << kGrossAlt;
    fs::create_directories(office.Root() / "MELD");
    fs::create_directory_symlink(draussen, office.Root() / "MELD" / "LINK");
    GrossNachDemCommitGetoetet(office);
    Aendern(office, c.sql);
    if (c.weg) fs::remove(office.Root() / "MELD" / "GROSS.TXT");
    kvi::Journal::Instance().Clear();
    office.Reopen();
    const std::vector<std::string> gesagt = kvi::Journal::Instance().Lines();
    ASSERT_EQ(gesagt.size(), 1u) << ::testing::PrintToString(gesagt);
    EXPECT_TRUE(gesagt[0].starts_with(c.gemeldet)) << gesagt[0];
    EXPECT_EQ(office.Read("MELD/GROSS.TXT"), c.weg ? "" : kGrossAlt);
    EXPECT_FALSE(fs::exists(office.Root() / "MELD" / "GROSS.TXT.~k"));
    // No block of the call's went anywhere but its own file: the database's file is whole.
    EXPECT_TRUE(office.Read("DATA/KVI.DB").starts_with(std::string("SQLite format 3\0", 16)));
    EXPECT_NE(office.Read("DATA/KVI.DB").substr(0, 900), std::string(900, 'A'));
    std::ifstream aussen(draussen / "GROSS.TXT", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aussen), {}), kGrossAlt);
    // Kept: named again at the next opening, to a call that meets the file, and to a reader.
    kvi::Journal::Instance().Clear();
    office.Reopen();
    EXPECT_EQ(kvi::Journal::Instance().Lines().size(), 1u);
    if (std::string(c.datei) == "MELD/GROSS.TXT") {
      std::string gelesen;
      EXPECT_FALSE(kvi::ReadWholeFile("\\MELD\\GROSS.TXT", gelesen));
      kvi::Journal::Instance().Clear();
      CKVI_Window mask(office.Db());
      EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                             [&] {
                               WriteThrough("\\MELD\\GROSS.TXT", OPEN_EXISTING, GENERIC_WRITE, "x");
                               return kvi::kDone;
                             }),
                kvi::kFailed);
      ASSERT_FALSE(kvi::Journal::Instance().Lines().empty());
      EXPECT_TRUE(kvi::Journal::Instance().Lines()[0].starts_with(c.gemeldet))
          << kvi::Journal::Instance().Lines()[0];
      EXPECT_EQ(office.Read("MELD/GROSS.TXT"), c.weg ? "" : kGrossAlt);
    }
    fs::remove_all(draussen);
  }
}

// The same call's record proved whole is written by the next opening, every block at its place.
TEST(GuardFiles, ARecordWhosePiecesProveThemselvesIsWritten) {
  kvi::testing::TestOffice office;
  GrossNachDemCommitGetoetet(office);
  EXPECT_EQ(office.Read("MELD/GROSS.TXT"), kGrossAlt);
  office.Reopen();
  std::string neu = kGrossAlt;
  for (int i = 0; i < 3; ++i)
    neu.replace(1000 * i, 900, std::string(900, static_cast<char>('A' + i)));
  EXPECT_EQ(office.Read("MELD/GROSS.TXT"), neu);
}

// A file replaced whole by a call killed after its commit, whose placing a power cut or another
// program cut short between its two names (the target and the file beside it are one file now):
// the next opening only removes the name beside, and the file holds the call's content.
TEST(GuardFiles, APlacingCutShortBetweenItsNamesOnlyLosesTheNameBeside) {
  kvi::testing::TestOffice office;
  office.Put("MELD/B.TXT", "zweite");
  ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] {
    std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
    CKVI_Window mask(arbeitsplatz.get());
    kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
      EXPECT_EQ(Ablegen(&mask, "AKTE000001"), 0);
      EXPECT_TRUE(WriteThrough("\\MELD\\B.NEU", CREATE_NEW, GENERIC_WRITE, "ersetzt"));
      EXPECT_TRUE(MoveFileExA("\\MELD\\B.NEU", "\\MELD\\B.TXT", MOVEFILE_REPLACE_EXISTING));
      return kvi::kDone;
    });
  }));
  const fs::path ordner = office.Root() / "MELD";
  ASSERT_TRUE(fs::exists(ordner / "B.TXT.~k"));
  fs::remove(ordner / "B.TXT");
  fs::create_hard_link(ordner / "B.TXT.~k", ordner / "B.TXT");
  office.Reopen();
  EXPECT_EQ(office.Read("MELD/B.TXT"), "ersetzt");
  std::set<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.insert(e.path().filename().string());
  EXPECT_EQ(namen, std::set<std::string>{"B.TXT"});
}

// A reader outside a call on a workstation that opened the office before another one's call was
// killed after its commit meets that call's record: it reads the file as the call left it, never
// the old content while the call's booking stands.
TEST(GuardFiles, AReaderOutsideACallMeetsAStandingRecord) {
  kvi::testing::TestOffice office;
  office.Put("MELD/BR.TXT", kAlt);
  ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] { AufrufIn(office, false); }));
  EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt);
  std::string gelesen;
  ASSERT_TRUE(kvi::ReadWholeFile("\\MELD\\BR.TXT", gelesen));
  EXPECT_EQ(gelesen, kNeu);
  EXPECT_NE(office.Dump("ABLAG"), "");
  HANDLE neu = CreateFileA("\\MELD\\NEU.TXT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(neu, INVALID_HANDLE_VALUE);
  char bytes[8] = {};
  DWORD n = 0;
  EXPECT_TRUE(ReadFile(neu, bytes, sizeof bytes, &n, nullptr));
  CloseHandle(neu);
  EXPECT_EQ(std::string(bytes, n), "neu");
}

// An office held by an object of the program's own, made before anything of the journal was:
// the program ends it after the journal's record would have ended.
std::unique_ptr<CKVI_IsamKavi> gBuero;

// The journal's record outlives whatever reaches it at the process's exit: an office that such an
// object closes after main, having kept a call that changed a file, ends the process cleanly (a
// sanitized build stops it otherwise).
TEST(GuardFiles, AnOfficeClosedAtTheProcesssExitEndsItCleanly) {
  kvi::testing::TestOffice office;
  office.Put("MELD/BR.TXT", kAlt);
  const pid_t kind = fork();
  if (kind == 0) {
    gBuero = office.Workstation();
    {
      CKVI_Window mask(gBuero.get());
      Aufruf(&mask, false);
    }
    std::exit(0);  // the program's objects end here
  }
  int status = 0;
  ASSERT_EQ(waitpid(kind, &status, 0), kind);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(office.Read("MELD/BR.TXT"), kNeu);
}

}  // namespace guard_files_test
