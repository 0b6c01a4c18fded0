// The files of a guarded call with its database: kept or put back together with the unit of
// work, also when the process is killed at any point (the next workstation that opens the office
// finds what the kill left and finishes or undoes it as the unit decided), when a write of the
// putting back fails (reported, finished by the next opener), and inside a transaction of the
// host (the files wait for the host's end).
#include "common/guard_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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
    if (e.path().filename().string().find(".~") != std::string::npos ||
        e.path().filename().string().starts_with("KVI.DB-dj"))
      reste.push_back(e.path().filename().string());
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
                punkt,
                [&] {
                  CKVI_Window mask(office.Db());
                  Aufruf(&mask, ablehnen);
                },
                mal))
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
    ASSERT_TRUE(kvi::testing::StopsAt("guard_files.abgeschlossen", [&] {
      CKVI_Window mask(office.Db());
      Aufruf(&mask, false);
    }));
    int entfernt = 0;
    for (const auto& e : fs::directory_iterator(office.Root() / "DATA"))
      if (e.path().filename().string().starts_with("KVI.DB-dj")) entfernt += fs::remove(e.path());
    EXPECT_GT(entfernt, 0);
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

// A register entry that names a journal outside the office's root: the opening opens, cuts and
// deletes nothing it names, keeps the entry and lists it as damaged.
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
  office.Put("DATA/KVI.DB-dj1-2-3-4-1", (draussen / "X.TXT.~jrn1").string() + "\n");
  kvi::Journal::Instance().Clear();
  office.Reopen();
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Fehler] Der Eintrag \\DATA\\KVI.DB-dj1-2-3-4-1 des Journalregisters ist "
                "beschädigt und wurde nicht angewandt; bitte die Datensicherung prüfen. -> OK"});
  std::ifstream x(draussen / "X.TXT"), opfer(draussen / "victim_reg.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(x), {}), "bleibt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(opfer), {}), "bleibt");
  EXPECT_TRUE(fs::exists(draussen / "X.TXT.~jrn1"));
  EXPECT_TRUE(fs::exists(office.Root() / "DATA/KVI.DB-dj1-2-3-4-1"));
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
  const fs::path wurzel = office.Root();
  const pid_t kind = fork();
  if (kind == 0) {
    gBuero = std::make_unique<CKVI_IsamKavi>(wurzel, KVI_DICTIONARY_DIR);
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
