/*
 * Checks the engine binding against scripted statuses, with the journal as the record of which
 * calls were really made. The fixture binds the engine before each test and releases it
 * afterwards. The tests queue statuses, run one function and compare its result with the recorded
 * calls, covering retries, the version query, the combined file operations and stopping. Where a
 * script runs out, the calls are expected to answer 0.
 */
#include "sysprobe32/engine/engine_binding.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "sheetcore/setup/setup_testing.h"

namespace {

using namespace kvi::sysprobe;

const ClientId kKein = {};

// The engine calls recorded since the start, one line each ("BTRCALL(26, ...) -> 0").
std::vector<std::string> Aufrufe() {
  // The prefix also matches BTRCALLID lines, so both entry points are listed; substr(7) removes
  // "Dienst " and leaves the call.
  std::vector<std::string> calls;
  for (const std::string& line : kvi::Journal::Instance().Lines())
    if (line.rfind("Dienst BTRCALL", 0) == 0) calls.push_back(line.substr(7));
  return calls;
}

class Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path;
    DWORD error = 0;
    ASSERT_TRUE(LoadEngine(path, error));
    EXPECT_EQ(path, "C:\\WINDOWS\\SYSTEM32\\w3btrv7.dll");
  }
  // The module outlives the fixture object otherwise, and the next test would start with it
  // already loaded.
  void TearDown() override { ReleaseEngine(); }
  void Statuses(std::initializer_list<int> statuses) {
    for (int status : statuses)
      kvi::ServiceScript::Instance().Answer("BTRCALL", {{"status", std::to_string(status)}});
  }
  // As a member it exists before SetUp loads the engine and until after TearDown has released it.
  kvi::testing::SetupDesk desk_;
};

TEST_F(Engine, LockAndBusyStatusesAreRetriedOthersReturnedAtOnce) {
  struct Case {
    std::vector<int> statuses;
    int result;
    std::size_t calls;
  };
  // Four retried statuses and then 0 make five calls. Status 2 ends after one, and 85 followed by
  // 4 shows that a retry can still end in an ordinary error.
  const Case cases[] = {
      {{77, 81, 84, 85, 0}, 0, 5},
      {{2}, 2, 1},
      {{85, 4}, 4, 2},
  };
  for (const Case& c : cases) {
    // Empties the journal so that the count covers this row's calls alone.
    kvi::Journal::Instance().Clear();
    for (int status : c.statuses)
      kvi::ServiceScript::Instance().Answer("BTRCALL", {{"status", std::to_string(status)}});
    char position[kPositionsblock] = {};
    EXPECT_EQ(RetryCall(kErster, position, nullptr, nullptr, nullptr, 0, kKein, kVersuche),
              c.result);
    EXPECT_EQ(Aufrufe().size(), c.calls);
    EXPECT_TRUE(desk_.Boxes().empty());
  }
}

TEST_F(Engine, RetriesEndAfterTheirCountWithAMessageAndPauseBetween) {
  kvi::SetClock(kvi::LocalTime{std::chrono::local_days{std::chrono::year{2025} / 3 / 1}});
  const kvi::LocalTime start = kvi::Now();
  // One status more than the allowed calls, so the attempt limit has to end the loop and not the
  // end of the script.
  for (int i = 0; i < kVersuche + 1; ++i) Statuses({77});
  char position[kPositionsblock] = {};
  EXPECT_EQ(RetryCall(kErster, position, nullptr, nullptr, nullptr, 0, kKein, kVersuche), 77);
  EXPECT_EQ(Aufrufe().size(), static_cast<std::size_t>(kVersuche));
  ASSERT_EQ(desk_.Boxes().size(), 1u);
  EXPECT_EQ(desk_.Boxes()[0],
            "Box [Systemmeldung] Die max. Anzahl von Versuchen die Datenbank-Aktion "
            "durchzuführen ist erreicht. -> OK");
  // 39,999 pauses of 5 ms on the clock, nothing slept.
  EXPECT_EQ(kvi::Now() - start, std::chrono::seconds(199));
}

TEST_F(Engine, VersionCheckAsksASecondTimeAfterAFailure) {
  // The entries stand in the order N, T, W, which shows that the letter and not the position
  // selects the slot. The N entry fills its text but adds nothing to found.
  kvi::ServiceScript::Instance().Set("engine version", "6.15N 7.20T 7.60W");
  Statuses({2});
  EngineVersion version;
  ASSERT_TRUE(GetEngineVersion(version, "C:\\KVI\\KONST\\GERICHTE.KVI", kKein));
  EXPECT_EQ(version.found, kLokal | kServer);
  EXPECT_STREQ(version.localText, "7.60");
  EXPECT_STREQ(version.serverText, "7.20");
  EXPECT_STREQ(version.thirdText, "6.15");
  EXPECT_EQ(version.thirdRevision, 15);
  EXPECT_EQ(Aufrufe(),
            (std::vector<std::string>{"BTRCALL(26, \"C:\\KVI\\KONST\\GERICHTE.KVI\") -> 2",
                                      "BTRCALL(26, \"C:\\KVI\\KONST\\GERICHTE.KVI\") -> 0"}));
  // Neither status is retried, so the two questions use up both. The version still holds the
  // earlier answer here, and found being 0 afterwards shows that it was cleared.
  Statuses({2, 3});
  EXPECT_FALSE(GetEngineVersion(version, "C:\\KVI\\KONST\\GERICHTE.KVI", kKein));
  EXPECT_EQ(version.found, 0);
  EXPECT_FALSE(GetEngineVersion(version, "", kKein));
  EXPECT_EQ(desk_.Boxes().back(),
            "Box [Systemmeldung] Kein gültiger Pfad um die Btrieve Version zu ermitteln. -> OK");
}

TEST_F(Engine, DeleteAndWriteReadTheRecordFirst) {
  struct Case {
    int operation;
    std::vector<int> statuses;
    int result;
    std::vector<std::string> calls;
  };
  // The second row expects a single call: a read that answers 4 must keep the delete from being
  // sent.
  const Case cases[] = {
      {kLoeschen, {0, 0}, 0, {"BTRCALL(5) -> 0", "BTRCALL(4) -> 0"}},
      {kLoeschen, {4}, 4, {"BTRCALL(5) -> 4"}},
      {kLesenUndSchreiben, {0, 0}, 0, {"BTRCALL(5) -> 0", "BTRCALL(3) -> 0"}},
      {kLesenUndSchreiben, {4, 0}, 0, {"BTRCALL(5) -> 4", "BTRCALL(2) -> 0"}},
      {99, {}, 1, {}},  // no such operation: no call
  };
  for (const Case& c : cases) {
    kvi::Journal::Instance().Clear();
    for (int status : c.statuses)
      kvi::ServiceScript::Instance().Answer("BTRCALL", {{"status", std::to_string(status)}});
    char position[kPositionsblock] = {};
    EXPECT_EQ(EngineOperation(c.operation, position, nullptr, nullptr, nullptr, nullptr, 0, kKein),
              c.result);
    EXPECT_EQ(Aufrufe(), c.calls) << c.operation;
  }
}

TEST_F(Engine, StopResetsAndStopsAgainWhenTheFirstStopFails) {
  Statuses({0});
  StopEngine(kKein);
  // Only the first stop is scripted to fail; the reset and the second stop then answer 0. The
  // journal is not cleared in between, so four calls are expected in all.
  Statuses({3});
  StopEngine(kKein);
  EXPECT_EQ(Aufrufe(), (std::vector<std::string>{"BTRCALL(25) -> 0", "BTRCALL(25) -> 3",
                                                 "BTRCALL(28) -> 0", "BTRCALL(25) -> 0"}));
  // With a client id the other entry point is called; after the release no call is made.
  const ClientId client = {1};
  StopEngine(client);
  EXPECT_EQ(Aufrufe().back(), "BTRCALLID(25) -> 0");
  // TearDown releases once more and finds no module, which ReleaseEngine allows.
  ReleaseEngine();
  kvi::Journal::Instance().Clear();
  StopEngine(kKein);
  EXPECT_TRUE(Aufrufe().empty());
}

}  // namespace
