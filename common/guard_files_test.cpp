// The files of a guarded call with its database: kept or put back together with the unit of
// work, also when the process is killed at any point (the next workstation that opens the office
// finds what the kill left and finishes or undoes it as the unit decided), when a write of the
// putting back fails (reported, finished by the next opener), and inside a transaction of the
// host (the files wait for the host's end). They run on the office database's files and once more
// on its server, where the register of the journals is rows of the office's database.
#include "common/guard_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calljournal/file_journal.h"
#include "common/mask_function.h"
#include "common/testing/stop_points_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/files.h"
#include "winapi/journal.h"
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

void Austragen(kvi::testing::TestOffice& office, const std::string& name) {
  if (kvi::dateijournal::RegisterRows* zeilen = office.Db()->Engine().FileMarks().Rows()) {
    EXPECT_EQ(zeilen->RemoveJournal(name), 0);
  } else {
    EXPECT_TRUE(fs::remove(office.Root() / ("DATA/KVI.DB-dj" + name)));
  }
}

const std::string kAlt = "KOPF0001\r\nSatz 1\r\n";
const std::string kNeu = "KOPF0002\r\nSatz 1\r\nSatz 2\r\n";

// The files and the record as the next workstation finds them: all as before the call, or all
// as the call left them.
void ErwarteEinig(kvi::testing::TestOffice& office, const std::string& wo) {
  office.Reopen();  // the next workstation opens the office
  const bool gebucht = !office.Dump("ABLAG").empty();
  EXPECT_EQ(office.Read("MELD/BR.TXT"), gebucht ? kNeu : kAlt) << wo;
  EXPECT_EQ(fs::exists(office.Root() / "MELD/NEU.TXT"), gebucht) << wo;
  std::vector<std::string> reste;
  for (const auto& e : fs::recursive_directory_iterator(office.Root()))
    if (e.path().filename().string().find(".~") != std::string::npos)
      reste.push_back(e.path().filename().string());
  for (const auto& [name, text] : Register(office)) reste.push_back("KVI.DB-dj" + name);
  EXPECT_TRUE(reste.empty()) << wo << ": " << reste.front();
}

// A kill at every point of the call's end: its changes, the commit, the removal of its journals,
// the putting back after a refusal. The report file's append and header are held to the commit
// and written after it: killed before the commit, after it before the writing, and between the
// appended record and the header. The next workstation that opens the office finds the files and
// the database agreeing, each whole.
TEST(GuardFiles, AKillAtAnyPointLeavesFilesAndDatabaseAgreeing) {
  const char* punkte[] = {"datei_journal.angelegt",        "datei_journal.gesichert",
                          "datei_journal.festgeschrieben", "guard_files.abgeschlossen",
                          "guard_files.abgelehnt",         "datei_journal.bereich_zurueck",
                          "datei_journal.gekuerzt",        "datei_journal.zurueckgelegt",
                          "datei_journal.entfernt",        "datei_journal.nachgetragen"};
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
  EXPECT_GE(versuche, 15);
  EXPECT_GT(gebucht, 0);
}

// A write of the putting back that fails is reported, the call answers its failure value, and
// the next workstation finds the file as it was.
TEST(GuardFiles, AFailedPuttingBackIsReportedAndFinishedByTheNextOpener) {
  for (kvi::FileCall aufruf : {kvi::FileCall::Write, kvi::FileCall::Truncate, kvi::FileCall::Create,
                               kvi::FileCall::Delete}) {
    SCOPED_TRACE(static_cast<int>(aufruf));
    kvi::testing::TestOffice office;
    office.Put("MELD/BR.TXT", kAlt);
    kvi::Journal::Instance().Clear();
    {
      CKVI_Window mask(office.Db());
      const int ergebnis = kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
        WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA, "Satz 2\r\n");
        WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, GENERIC_WRITE, "0002", 4);
        // The header's write made durable at once, so that its old bytes are in the journal.
        HANDLE datei = CreateFileA("\\MELD\\BR.TXT", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        FlushFileBuffers(datei);
        CloseHandle(datei);
        WriteThrough("\\MELD\\NEU.TXT", CREATE_NEW, GENERIC_WRITE, "neu");
        kvi::FailFileCall(aufruf, ERROR_WRITE_FAULT);
        return kvi::Verweigern(&mask, "abgelehnt");
      });
      kvi::ClearFileFaults();
      EXPECT_EQ(ergebnis, kvi::kFailed);
    }
    const std::string name = aufruf == kvi::FileCall::Delete ? "\\MELD\\NEU.TXT" : "\\MELD\\BR.TXT";
    EXPECT_EQ(kvi::Journal::Instance().Lines().back(),
              "Box [Fehler] Die Datei \"" + name +
                  "\" konnte nicht zurückgesetzt werden. Sie wird zurückgesetzt, bevor sie das "
                  "nächste Mal geöffnet wird. -> OK");
    ErwarteEinig(office, "after the failure");
  }
}

// Inside a transaction of the host a kept call's files wait for it: held until it ends, kept
// when it commits, put back when it rolls back.
TEST(GuardFiles, InsideTheHostsTransactionTheFilesWaitForTheHost) {
  for (bool hostSchliesstAb : {true, false}) {
    SCOPED_TRACE(hostSchliesstAb ? "the host commits" : "the host rolls back");
    kvi::testing::TestOffice office;
    office.Put("MELD/BR.TXT", kAlt);
    {
      CKVI_Window mask(office.Db());
      ASSERT_EQ(mask.KVI_StartTransaction(), 0);
      EXPECT_EQ(Aufruf(&mask, false), kvi::kDone);
      EXPECT_EQ(office.Read("MELD/BR.TXT"), kNeu);
      EXPECT_TRUE(fs::exists(office.Root() / "MELD/BR.TXT.~jrn1"));  // still held
      EXPECT_EQ(Register(office).size(), 2u);  // its journals entered until the host ends
      // A second call of the same transaction changes the file again; refused, it puts back
      // only its own change.
      EXPECT_EQ(kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed,
                             [&] {
                               WriteThrough("\\MELD\\BR.TXT", OPEN_EXISTING, FILE_APPEND_DATA,
                                            "Satz 3\r\n");
                               return kvi::Verweigern(&mask, "abgelehnt");
                             }),
                kvi::kFailed);
      EXPECT_EQ(office.Read("MELD/BR.TXT"), kNeu);
      ASSERT_EQ(hostSchliesstAb ? mask.KVI_EndTransaction() : mask.KVI_AbortTransaction(), 0);
    }
    EXPECT_EQ(office.Read("MELD/BR.TXT"), hostSchliesstAb ? kNeu : kAlt);
    EXPECT_EQ(fs::exists(office.Root() / "MELD/NEU.TXT"), hostSchliesstAb);
    EXPECT_TRUE(Register(office).empty());  // the calls' ends removed their entries
    ErwarteEinig(office, "after the host's end");
  }
}

// A committed call killed before its journals went, whose register entries are lost, and also
// the journal of the report file (never made durable: its held append and header were to be
// written after the commit, and a power cut may take it): its mark, which names its journals and
// holds those changes, decides. The next workstation finds the record booked and the files as the
// call left them, and they stay so when it opens the files again.
TEST(GuardFiles, ACommittedCallStaysNewWhenItsRegisterIsLost) {
  for (bool journalWeg : {false, true}) {
    const std::string wo = journalWeg ? "register and journal lost" : "register lost";
    kvi::testing::TestOffice office;
    office.Put("MELD/BR.TXT", kAlt);
    ASSERT_TRUE(
        kvi::testing::StopsAt("guard_files.abgeschlossen", [&] { AufrufIn(office, false); }));
    const auto eintraege = Register(office);
    EXPECT_FALSE(eintraege.empty());
    for (const auto& [name, text] : eintraege) Austragen(office, name);
    EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt) << wo;  // held to the commit: not yet written
    if (journalWeg) {
      EXPECT_TRUE(fs::remove(office.Root() / "MELD/BR.TXT.~jrn1"));
    }
    ErwarteEinig(office, wo);
    EXPECT_NE(office.Dump("ABLAG"), "") << wo;
    EXPECT_EQ(office.Read("MELD/BR.TXT"), kNeu) << wo;
    office.Reopen();
    EXPECT_EQ(office.Read("MELD/BR.TXT"), kNeu) << wo;
  }
}

// A committed call's held changes that a power cut tore in their writing after the commit (some
// blocks of the disk new, the others old) are finished by the next opening, block by block; a
// block that is neither its old nor its new self is a later change, and the file stays as it is.
TEST(GuardFiles, AWriteTornByAPowerCutAfterTheCommitIsFinished) {
  const std::string alt(2048, 'a');
  std::string neu = alt;
  neu.replace(100, 1500, std::string(1500, 'N'));
  for (bool spaeter : {false, true}) {
    const std::string wo = spaeter ? "a later change in a block" : "torn";
    kvi::testing::TestOffice office;
    office.Put("MELD/GROSS.TXT", alt);
    ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] {
      std::unique_ptr<CKVI_IsamKavi> arbeitsplatz = office.Workstation();
      CKVI_Window mask(arbeitsplatz.get());
      kvi::Guarded(&mask, nullptr, kSchreibt, kvi::kFailed, [&] {
        EXPECT_EQ(Ablegen(&mask, "AKTE000001"), 0);
        EXPECT_TRUE(WriteThrough("\\MELD\\GROSS.TXT", OPEN_EXISTING, GENERIC_WRITE,
                                 std::string(1500, 'N'), 100));
        return kvi::kDone;
      });
    }));
    EXPECT_EQ(office.Read("MELD/GROSS.TXT"), alt) << wo;  // held to the commit
    // The power cut: the call's first block on disk, the others not.
    std::string zerrissen = alt;
    zerrissen.replace(100, 412, std::string(412, 'N'));
    if (spaeter) zerrissen[1000] = 'X';
    office.Put("MELD/GROSS.TXT", zerrissen);
    office.Reopen();
    EXPECT_NE(office.Dump("ABLAG"), "") << wo;
    EXPECT_EQ(office.Read("MELD/GROSS.TXT"), spaeter ? zerrissen : neu) << wo;
  }
}

// A call killed once its journals were made leaves their entries in the office's register (on the
// server rows, committed before the files changed, that stay when the killed unit goes): the next
// opening of the office finds the journals through them, undoes a call killed before its commit
// whole and keeps a committed one, and the entries go.
TEST(GuardFiles, TheRegisterLeadsTheNextOpeningToAKilledCallsJournals) {
  struct Fall {
    const char* punkt;
    std::vector<std::string> journale;
    bool gebucht;
  };
  const Fall faelle[] = {
      {"datei_journal.angelegt", {"MELD/BR.TXT.~jrn1"}, false},
      {"guard_files.abgeschlossen", {"MELD/BR.TXT.~jrn1", "MELD/NEU.TXT.~jrn1"}, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.punkt);
    kvi::testing::TestOffice office;
    office.Put("MELD/BR.TXT", kAlt);
    ASSERT_TRUE(kvi::testing::StopsAt(f.punkt, [&] { AufrufIn(office, false); }));
    std::vector<std::string> genannt;
    for (const auto& [name, text] : Register(office)) genannt.push_back(text);
    std::sort(genannt.begin(), genannt.end());
    std::vector<std::string> erwartet;
    for (const std::string& journal : f.journale)
      erwartet.push_back((office.Root() / journal).string() + "\n");
    EXPECT_EQ(genannt, erwartet);
    ErwarteEinig(office, f.punkt);
    EXPECT_EQ(office.Dump("ABLAG").empty(), !f.gebucht);
    EXPECT_EQ(office.Read("MELD/BR.TXT"), f.gebucht ? kNeu : kAlt);
  }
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

// A register entry that names a journal outside the office's root, or that is of another form (its
// name, or a file that is no journal, or no end of line): the opening opens, cuts and deletes
// nothing it names, keeps the entry and lists it as damaged.
TEST(GuardFiles, TheOfficesOpeningTouchesNothingOutsideItsRoot) {
  const fs::path draussen =
      fs::temp_directory_path() / ("kvi-draussen-" + std::to_string(getpid()));
  fs::create_directories(draussen);
  std::ofstream(draussen / "X.TXT", std::ios::binary) << "bleibt";
  std::ofstream(draussen / "victim_reg.txt", std::ios::binary) << "bleibt";
  // A journal of the earlier form saying the file was not there and naming a register entry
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
  std::vector<std::string> erwartet;
  for (const auto& [name, text] : eintraege) {
    Eintragen(office, name, text);
    erwartet.push_back("Box [Fehler] Der Eintrag \\DATA\\KVI.DB-dj" + name +
                       " des Journalregisters ist beschädigt und wurde nicht angewandt; bitte die "
                       "Datensicherung prüfen. -> OK");
  }
  kvi::Journal::Instance().Clear();
  office.Reopen();
  std::vector<std::string> gemeldet = kvi::Journal::Instance().Lines();
  std::sort(gemeldet.begin(), gemeldet.end());
  EXPECT_EQ(gemeldet, erwartet);
  EXPECT_EQ(office.Read("MELD/BR.TXT"), kAlt);
  std::ifstream x(draussen / "X.TXT"), opfer(draussen / "victim_reg.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(x), {}), "bleibt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(opfer), {}), "bleibt");
  EXPECT_TRUE(fs::exists(draussen / "X.TXT.~jrn1"));
  EXPECT_EQ(Register(office), eintraege);
  fs::remove_all(draussen);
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
