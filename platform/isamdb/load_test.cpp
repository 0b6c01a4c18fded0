// Workstations as processes of their own booking units of work on one office database, on the
// files and on a server of the test's own (load_testing.h): 2, 8 and 32 at once, one of them
// killed in the middle of its work, and the server stopped and started again while they book,
// each when the reported tries show the moment (a workstation at work, a quarter of the units
// booked), never after a guessed time.
// Every invoice number is taken once and without a gap, every booking is whole (invoice, posting
// and counter together) or not there, no booking is lost or doubled, and what a workstation was
// told is what stands: a unit reported done is stored, one reported failed is not (it is booked
// again, and would then stand twice).
#include <random>

#include "isamdb/load_testing.h"
#include "isamdb/testing.h"

namespace isam::testing {
namespace {

// Checks a run of `n` workstations of `units` units; `killed` was killed while it booked.
void Check(const std::vector<Try>& tries, const Stored& stored, int n, int units, int killed) {
  EXPECT_TRUE(stored.faults.empty()) << stored.faults.front();
  // Every number once, from 1 on without a gap, each with its posting of the same workstation.
  EXPECT_EQ(stored.counter, static_cast<int>(stored.invoices.size()));
  EXPECT_EQ(stored.invoices.size(), stored.postings.size());
  int expected = 1;
  std::set<std::pair<int, int>> units_;
  for (const auto& [number, invoice] : stored.invoices) {
    EXPECT_EQ(number, expected++);
    auto posting = stored.postings.find(number);
    EXPECT_TRUE(posting != stored.postings.end() && posting->second == invoice.first) << number;
    EXPECT_TRUE(units_.insert(invoice).second)
        << "Einheit doppelt gebucht: Arbeitsplatz " << invoice.first << ", " << invoice.second;
  }
  // What each workstation was told stands; nothing it was told failed stands besides.
  std::vector<int> done(n, 0);
  std::vector<int> stands(n, 0);
  for (const Try& t : tries) {
    if (t.status != ISAM_OK) continue;
    ++done[t.workstation];
    auto invoice = stored.invoices.find(t.number);
    EXPECT_TRUE(invoice != stored.invoices.end() &&
                invoice->second == std::make_pair(t.workstation, t.unit))
        << "Arbeitsplatz " << t.workstation << ", Einheit " << t.unit << ", Nummer " << t.number;
  }
  for (const auto& [number, invoice] : stored.invoices) ++stands[invoice.first];
  for (int w = 0; w < n; ++w) {
    SCOPED_TRACE("Arbeitsplatz " + std::to_string(w));
    if (w == killed) {
      // The unit it was booking when it was killed stands whole or not at all.
      EXPECT_GE(stands[w], done[w]);
      EXPECT_LE(stands[w], done[w] + 1);
    } else {
      EXPECT_EQ(done[w], units);
      EXPECT_EQ(stands[w], units);
    }
  }
}

struct Case {
  const char* name;
  bool server;
  int workstations;
  int units;
  bool kill;     // one workstation is killed in the middle of its work
  bool restart;  // the server is stopped and started again while they book
};

class LoadTest : public ::testing::TestWithParam<Case> {};

TEST_P(LoadTest, EveryBookingOnceAndWhole) {
  const Case& c = GetParam();
  static std::unique_ptr<OwnCluster> cluster;
  if (c.server && !cluster) {
    cluster = std::make_unique<OwnCluster>("KVI_LOAD_SERVER", false);
    ASSERT_TRUE(cluster->Started()) << "Testserver nicht zu starten";
  }
  TempRoot root;
  EngineOptions options = TestOptions(root.Path());
  options.busyTimeoutMs = 20000;
  std::string database;
  if (c.server) {
    std::string error;
    database = MakeRunDatabase(cluster->Connection(), &error);
    ASSERT_FALSE(database.empty()) << error;
    options.server = WithDatabase(cluster->Connection(), database);
  }
  std::string error;
  ASSERT_TRUE(PrepareOffice(options, &error)) << error;
  int killed = -1;
  const int all = c.workstations * c.units;
  const std::vector<Try> tries = RunWorkstations(options, c.workstations, c.units, [&](Lauf& run) {
    std::mt19937 random(c.workstations);
    auto booked = [](const std::vector<Try>& seen) {
      return std::count_if(seen.begin(), seen.end(),
                           [](const Try& t) { return t.status == ISAM_OK; });
    };
    if (c.kill) {
      // Killed once it is at work: after its first unit, while others of its units are left.
      killed = static_cast<int>(random() % run.children.size());
      run.WaitFor([&](const std::vector<Try>& seen) {
        return std::any_of(seen.begin(), seen.end(), [&](const Try& t) {
          return t.workstation == killed && t.status == ISAM_OK;
        });
      });
      kill(run.children[killed], SIGKILL);
    }
    if (c.restart) {
      // Stopped once a quarter of the units are booked, while this process holds the office's
      // write lock, so that no workstation can book the rest before the server is down; started
      // again once a unit has found it stopped. The restart falls into the run, whatever the
      // machine's speed.
      EXPECT_TRUE(
          run.WaitFor([&](const std::vector<Try>& seen) { return booked(seen) >= all / 4; }));
      std::string error;
      std::unique_ptr<Engine> holder = Engine::Open(options, &error);
      ASSERT_TRUE(holder) << error;
      int status = ISAM_FILE_IN_USE;
      while (status == ISAM_FILE_IN_USE) status = holder->StartTransaction();
      ASSERT_EQ(status, ISAM_OK);
      EXPECT_TRUE(cluster->Halt());
      run.WaitFor([](const std::vector<Try>& seen) {
        return std::any_of(seen.begin(), seen.end(),
                           [](const Try& t) { return t.status == ISAM_SESSION_INVALID; });
      });
      EXPECT_TRUE(cluster->Resume());
      holder->AbortTransaction();
    }
  });
  Check(tries, ReadOffice(options), c.workstations, c.units, killed);
  if (c.restart) {
    const auto lost = std::count_if(tries.begin(), tries.end(),
                                    [](const Try& t) { return t.status == ISAM_SESSION_INVALID; });
    EXPECT_GT(lost, 0) << "der Neustart traf keine Einheit";
  }
  if (c.server) DropRunDatabase(cluster->Connection(), database);
}

INSTANTIATE_TEST_SUITE_P(Workstations, LoadTest,
                         ::testing::Values(Case{"Dateien2", false, 2, 20, false, false},
                                           Case{"Dateien8", false, 8, 8, false, false},
                                           Case{"Dateien32", false, 32, 4, false, false},
                                           Case{"DateienAbgebrochen", false, 8, 8, true, false},
                                           Case{"Server2", true, 2, 20, false, false},
                                           Case{"Server8", true, 8, 8, false, false},
                                           Case{"Server32", true, 32, 4, false, false},
                                           Case{"ServerAbgebrochen", true, 8, 8, true, false},
                                           Case{"ServerNeustart", true, 32, 8, true, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace isam::testing
