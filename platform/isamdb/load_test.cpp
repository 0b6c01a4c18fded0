// Workstations as processes of their own booking units of work on one office database, on the
// files and on a server of the test's own (load_testing.h): 2, 8 and 32 at once, one of them
// killed in the middle of its work, and the server stopped and started again while they book.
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
  const std::vector<Try> tries =
      RunWorkstations(options, c.workstations, c.units, [&](std::vector<pid_t>& children) {
        std::mt19937 random(c.workstations);
        if (c.kill) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 200));
          killed = static_cast<int>(random() % children.size());
          kill(children[killed], SIGKILL);
        }
        if (c.restart) {
          std::this_thread::sleep_for(std::chrono::milliseconds(150));
          EXPECT_TRUE(cluster->Halt());
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          EXPECT_TRUE(cluster->Resume());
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
