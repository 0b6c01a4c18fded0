// Workstations cut off from the office's server in the middle of their work, and a server that
// crashes between two calls. A workstation that vanishes while it holds the office's write lock
// holds it for a bounded time only: the other workstations write again within 30 s (on the
// engine's bounds of a wait of 1 s, within a few seconds); a connection that broke is made again
// by the next call outside a transaction, whatever libpq says of it. Each test runs on a cluster
// of its own (tools/test_server.sh), which it may stop; they decide by what happens, and the 30 s
// are only the limit up to which they wait for it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <iostream>
#include <mutex>
#include <thread>

#include "isamdb/load_testing.h"
#include "isamdb/testing.h"

namespace isam::testing {
namespace {

using Clock = std::chrono::steady_clock;
using Values = std::vector<std::string>;

// The most a test waits for the other workstations to write again after a cut.
constexpr auto kLimit = std::chrono::seconds(30);

// The wait for a lock of the workstations: the store's bounds follow from it (server_store.cpp).
// 1 s, so that a test is short; KVI_CUT_WAIT_MS=5000 gives the figures of an office's own wait
// (docs/benchmarks.md), which each test prints.
int WaitMs() {
  static const int wait = [] {
    const char* given = std::getenv("KVI_CUT_WAIT_MS");
    return given && *given ? std::max(1000, std::atoi(given)) : 1000;
  }();
  return wait;
}

// A cluster of the tests' own, which they may stop: one for every test of the program on its
// Unix socket, or one of a test's own that listens on a TCP address of a network too.
OwnCluster& SharedCluster() {
  static OwnCluster cluster("KVI_KEIN_SERVER", false);
  return cluster;
}

// A database for the test on such a cluster, and workstations' engines on it.
class Office {
 public:
  explicit Office(const std::string& tcp = "") {
    if (!tcp.empty()) own_ = std::make_unique<OwnCluster>("KVI_KEIN_SERVER", false, tcp);
    if (!Cluster().Started()) return;
    std::string error;
    database_ = MakeRunDatabase(Cluster().Connection(), &error);
    EXPECT_FALSE(database_.empty()) << error;
  }
  ~Office() {
    if (!database_.empty()) DropRunDatabase(Cluster().Connection(), database_);
  }
  bool Ready() const { return !database_.empty(); }
  OwnCluster& Cluster() { return own_ ? *own_ : SharedCluster(); }
  const OwnCluster& Cluster() const { return own_ ? *own_ : SharedCluster(); }
  // The connection string of the run's database, through `host` and `port` when given.
  std::string Connection(const std::string& host = "", int port = 0) const {
    std::string connection = WithDatabase(Cluster().Connection(), database_);
    if (!host.empty())
      connection += " host=" + host + (port ? " port=" + std::to_string(port) : "");
    return connection;
  }
  // An engine of a workstation over `connection`.
  std::unique_ptr<Engine> Open(const std::string& connection) {
    EngineOptions options = TestOptions(root_.Path());
    options.server = connection;
    options.busyTimeoutMs = WaitMs();
    return OpenEngine(options);
  }

 private:
  std::unique_ptr<OwnCluster> own_;
  std::string database_;
  TempRoot root_;
};

// Inserts the invoice `key` (TTEXT); the status.
int Put(Engine& engine, const char* key) {
  char record[21] = {};
  std::snprintf(record, sizeof record, "%-8.8s%-12s", key, "");
  int length = 20;
  return engine.Operate(ISAM_INSERT, "", "TTEXT", record, &length, nullptr, 0);
}

// The invoices' keys in their order.
Values Invoices(Engine& engine) {
  Values keys;
  engine.Scan("", "TTEXT", [&](const unsigned char* record, int) {
    std::string key(reinterpret_cast<const char*>(record), 8);
    key.erase(key.find_last_not_of(' ') + 1);
    keys.push_back(key);
  });
  return keys;
}

// Books the invoice `key` in a transaction as soon as the office's write lock is free, trying
// again after each wait that ended with 85, for at most kLimit: whether it was booked.
bool BooksWithinLimit(Engine& engine, const char* key) {
  const auto start = Clock::now();
  int status = ISAM_FILE_IN_USE;
  while (status == ISAM_FILE_IN_USE && Clock::now() < start + kLimit)
    status = engine.StartTransaction();
  EXPECT_EQ(status, ISAM_OK) << "die Schreibsperre der Kanzlei blieb belegt";
  if (status != ISAM_OK) return false;
  std::cout << "Wartezeit auf die Sperre " << WaitMs() << " ms: wieder geschrieben nach "
            << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()
            << " ms\n";
  EXPECT_EQ(Put(engine, key), ISAM_OK);
  return engine.EndTransaction() == ISAM_OK;
}

// A TCP relay of the test's own on 127.0.0.1 in front of a cluster's Unix socket. Frozen, it
// passes nothing on any more, while its kernel still takes the bytes and answers keepalive probes:
// a workstation that hangs somewhere on the way. Thawed, it passes on again; cut, it closes every
// connection. It waits for its sockets and for its own changes only, never for a time; a side
// that is gone ends the connection (its writes raise no SIGPIPE).
class Relay {
 public:
  explicit Relay(std::string socketPath) : socket_(std::move(socketPath)) {
    stop_ = eventfd(0, EFD_CLOEXEC);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (stop_ < 0 || listener_ < 0 ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
    accepting_ = std::thread([this] { Accept(); });
  }
  ~Relay() {
    Cut();
    if (listener_ >= 0) close(listener_);
    if (stop_ >= 0) close(stop_);
  }
  int Port() const { return port_; }
  // Once it returns, no byte is passed on any more (one being passed is passed first).
  void Freeze() {
    std::lock_guard<std::mutex> lock(state_);
    frozen_ = true;
  }
  void Thaw() {
    {
      std::lock_guard<std::mutex> lock(state_);
      frozen_ = false;
    }
    changed_.notify_all();
  }
  void Cut() {
    // The stop stays readable for every thread that waits for its sockets; no new connection
    // comes once the accepting thread has ended.
    const uint64_t one = 1;
    if (stop_ >= 0 && write(stop_, &one, sizeof one) != static_cast<ssize_t>(sizeof one))
      std::perror("Relay: Halt nicht gesetzt");
    if (accepting_.joinable()) accepting_.join();
    std::vector<std::thread> passing;
    {
      std::lock_guard<std::mutex> lock(connections_);
      for (int fd : fds_) shutdown(fd, SHUT_RDWR);  // ends a write that waits for its peer
      passing.swap(passing_);
    }
    {
      std::lock_guard<std::mutex> lock(state_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : passing) t.join();
    std::lock_guard<std::mutex> lock(connections_);
    for (int fd : fds_) close(fd);
    fds_.clear();
  }

 private:
  void Accept() {
    for (;;) {
      pollfd p[2] = {{listener_, POLLIN, 0}, {stop_, POLLIN, 0}};
      if (poll(p, 2, -1) < 0 && errno != EINTR) return;
      if (p[1].revents) return;
      if (!p[0].revents) continue;
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_.c_str());
      const bool connected = server >= 0 && connect(server, reinterpret_cast<sockaddr*>(&address),
                                                    sizeof address) == 0;
      std::lock_guard<std::mutex> lock(connections_);
      fds_.push_back(client);
      if (server >= 0) fds_.push_back(server);
      if (!connected) {
        shutdown(client, SHUT_RDWR);
        continue;
      }
      passing_.emplace_back([this, client, server] { Pass(client, server); });
    }
  }
  // Passes on between the two sides until one of them ends or the relay is cut.
  void Pass(int a, int b) {
    std::vector<char> buffer(65536);
    for (bool open = true; open;) {
      pollfd p[3] = {{a, POLLIN, 0}, {b, POLLIN, 0}, {stop_, POLLIN, 0}};
      if (poll(p, 3, -1) < 0) {
        open = errno == EINTR;
        continue;
      }
      if (p[2].revents) break;
      std::unique_lock<std::mutex> lock(state_);
      changed_.wait(lock, [this] { return !frozen_ || stopping_; });
      if (stopping_) break;
      for (int i = 0; i < 2 && open; ++i)
        if (p[i].revents) open = Forward(p[i].fd, p[1 - i].fd, buffer);
    }
    shutdown(a, SHUT_RDWR);
    shutdown(b, SHUT_RDWR);
  }
  // Passes on what `from` holds to `to`: false when either side has ended.
  static bool Forward(int from, int to, std::vector<char>& buffer) {
    ssize_t n;
    do {
      n = read(from, buffer.data(), buffer.size());
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    for (ssize_t sent = 0; sent < n;) {
      const ssize_t s = send(to, buffer.data() + sent, n - sent, MSG_NOSIGNAL);
      if (s < 0 && errno == EINTR) continue;
      if (s <= 0) return false;
      sent += s;
    }
    return true;
  }

  std::string socket_;
  int stop_ = -1;  // an event that, once set, stays readable: the relay is cut
  int listener_ = -1;
  int port_ = 0;
  std::mutex state_;  // frozen_ and stopping_; held while a piece is passed on
  std::condition_variable changed_;
  bool frozen_ = false;
  bool stopping_ = false;
  std::mutex connections_;  // fds_ and passing_
  std::vector<int> fds_;
  std::vector<std::thread> passing_;
  std::thread accepting_;
};

// A workstation stops answering in the middle of a guarded call's unit, behind a relay that
// freezes: the server ends the unit when it has waited for its workstation longer than its
// bound, and another workstation books. When the relay passes on again, the frozen workstation
// hears that the server ended its unit for its wait (92, not a lost connection), and nothing of
// it stands.
TEST(Abgeschnitten, AUnitWhoseWorkstationHangsEndsOnTheServer) {
  Office office;
  ASSERT_TRUE(office.Ready()) << "Testserver nicht zu starten";
  const std::string& connection = office.Cluster().Connection();
  Relay relay(ConnectionOption(connection, "host") + "/.s.PGSQL." +
              ConnectionOption(connection, "port"));
  ASSERT_GT(relay.Port(), 0);
  std::unique_ptr<Engine> hanging = office.Open(office.Connection("127.0.0.1", relay.Port()));
  std::unique_ptr<Engine> other = office.Open(office.Connection());
  ASSERT_TRUE(hanging && other);
  ASSERT_EQ(Put(*other, "A"), ISAM_OK);
  hanging->ArmUnit();
  ASSERT_EQ(Put(*hanging, "H"), ISAM_OK);
  relay.Freeze();
  EXPECT_TRUE(BooksWithinLimit(*other, "B"));
  EXPECT_EQ(Invoices(*other), (Values{"A", "B"}));
  relay.Thaw();
  EXPECT_EQ(hanging->EndUnit(true), ISAM_UNIT_IDLE);
  EXPECT_FALSE(hanging->OutcomeUnknown());
  EXPECT_EQ(Invoices(*hanging), (Values{"A", "B"}));
}

// A network namespace of the test's own with a veth pair to the machine, whose far end can be
// taken down: every packet of the workstation in it is lost, and no kernel answers a probe. Its
// names carry the process's number (at most 7 digits: an interface's name has at most 15
// characters), and its network is claimed for the process among all runs on the machine, so
// that runs of this test in other checkouts at the same time never meet; it removes what it made,
// by those names, also when the test fails.
class Namespace {
 public:
  Namespace() {
    const std::string id = std::to_string(getpid());
    name_ = "kvicut" + id;
    near_ = "kvc" + id + "a";
    far_ = "kvc" + id + "b";
    if (getuid() != 0) {
      why_ = "nur als root (Netznamensraum und veth-Paar)";
      return;
    }
    // A link-local network of four addresses that no other run claims and no interface of the
    // machine uses.
    for (int n = 0; n < 250 && address_.empty(); ++n) {
      const std::string net = "169.254." + std::to_string(1 + (getpid() + n) % 250);
      if (!Claim(net)) continue;
      if (Ip("-o -4 addr show to " + net + ".0/30 | grep -q .")) {
        close(claim_);
        claim_ = -1;
        continue;
      }
      address_ = net + ".1";
      farAddress_ = net + ".2";
    }
    if (address_.empty()) {
      why_ = "kein freies Netz für den Netznamensraum";
      return;
    }
    // Names of this process's number that stand already were left by a run killed before it
    // could remove them, which had the same number.
    Ip("link del " + near_);
    Ip("netns del " + name_);
    netns_ = Ip("netns add " + name_);
    link_ = netns_ && Ip("link add " + near_ + " type veth peer name " + far_);
    if (!link_ || !Ip("link set " + far_ + " netns " + name_) ||
        !Ip("addr add " + address_ + "/30 dev " + near_) || !Ip("link set " + near_ + " up") ||
        !Ip("-n " + name_ + " addr add " + farAddress_ + "/30 dev " + far_) ||
        !Ip("-n " + name_ + " link set " + far_ + " up") || !Ip("-n " + name_ + " link set lo up"))
      why_ = "kein Netznamensraum mit veth-Paar zu machen (ip netns, ip link)";
  }
  ~Namespace() {
    if (link_) Ip("link del " + near_);  // takes its far end with it, wherever that is
    if (netns_) Ip("netns del " + name_);
    if (claim_ >= 0) close(claim_);
  }
  // Why no namespace could be made ("" when it was).
  const std::string& Why() const { return why_; }
  // The machine's address on the pair, and the network the server trusts.
  const std::string& Address() const { return address_; }
  std::string Network() const { return address_ + "/30"; }
  // Moves the calling process into the namespace.
  bool Enter() const {
    const int fd = open(("/var/run/netns/" + name_).c_str(), O_RDONLY | O_CLOEXEC);
    const bool entered = fd >= 0 && setns(fd, CLONE_NEWNET) == 0;
    if (fd >= 0) close(fd);
    return entered;
  }
  // The namespace's end of the pair goes down: its packets are lost both ways (the machine's end
  // stays up, without carrier, so that nothing takes another way).
  bool Cut() const { return Ip("-n " + name_ + " link set " + far_ + " down"); }

 private:
  static bool Ip(const std::string& arguments) {
    return std::system(("ip " + arguments + " >/dev/null 2>&1").c_str()) == 0;
  }
  // Claims the network `net` (its first three numbers) for this process: an abstract socket of
  // its name in the machine's network namespace, which only one process can hold and which the
  // kernel gives up when the process ends, however it ends.
  bool Claim(const std::string& net) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "kvi-cut-" + net;  // after the leading 0 of an abstract name
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const socklen_t size =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0) {
      close(fd);
      return false;
    }
    claim_ = fd;
    return true;
  }
  std::string name_, near_, far_, address_, farAddress_, why_;
  int claim_ = -1;
  bool netns_ = false, link_ = false;
};

// A socket pair between the test and a child process: writes to a side whose peer is gone
// answer an error instead of raising SIGPIPE. Both ends are closed with the object.
class Talk {
 public:
  Talk() {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Talk() {
    for (int fd : fds_)
      if (fd >= 0) close(fd);
  }
  bool Open() const { return fds_[0] >= 0; }
  // The end of the test (0) or of the child (1).
  int End(int side) const { return fds_[side]; }
  // The child keeps its end only, the test its own.
  void Keep(int side) {
    close(fds_[1 - side]);
    fds_[1 - side] = -1;
  }
  static bool Send(int fd, int value) {
    return send(fd, &value, sizeof value, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof value);
  }
  // Reads one int within kLimit; false when none came.
  static bool ReadWithinLimit(int fd, int* value) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, static_cast<int>(std::chrono::milliseconds(kLimit).count())) == 1 &&
           recv(fd, value, sizeof *value, MSG_WAITALL) == static_cast<ssize_t>(sizeof *value);
  }

 private:
  int fds_[2];
};

// A child process of the test, killed and reaped when the test ends, also after a failure.
struct Child {
  pid_t pid = -1;
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

// A workstation in the middle of a transaction of the host (which has no bound of idleness)
// loses every packet, as a pulled cable or a switched-off machine: the server's keepalive probes
// and its bound of silence end its session, and another workstation books; the cut one's next
// statement hears within its own bound that the connection is gone, instead of hanging.
TEST(Abgeschnitten, AWorkstationWhosePacketsAreLost) {
  Namespace net;
  if (!net.Why().empty()) GTEST_SKIP() << "Ohne Paketverlust geprüft: " << net.Why();
  Office office(net.Network());
  ASSERT_TRUE(office.Ready()) << "Testserver nicht zu starten";
  const std::string over = office.Connection(net.Address());
  std::unique_ptr<Engine> other = office.Open(office.Connection());
  ASSERT_TRUE(other);
  ASSERT_EQ(Put(*other, "A"), ISAM_OK);

  Talk talk;
  ASSERT_TRUE(talk.Open());
  Child child;  // ends before the namespace goes
  child.pid = fork();
  ASSERT_GE(child.pid, 0);
  if (child.pid == 0) {
    // The cut workstation: holds the office's write lock, says so, waits for the cut, then
    // writes once more and reports what that answered.
    talk.Keep(1);
    const int fd = talk.End(1);
    int status = -1;
    if (net.Enter()) {
      std::unique_ptr<Engine> cut = office.Open(over);
      status = cut && cut->StartTransaction() == ISAM_OK ? Put(*cut, "C") : -1;
      if (Talk::Send(fd, status) && status == ISAM_OK &&
          recv(fd, &status, sizeof status, MSG_WAITALL) == static_cast<ssize_t>(sizeof status)) {
        status = Put(*cut, "D");
        if (!Talk::Send(fd, status)) _exit(1);
      }
      cut.release();  // its connection is gone; the process ends without a word to the server
    }
    _exit(0);
  }
  talk.Keep(0);
  const int fd = talk.End(0);
  int status = -1;
  ASSERT_TRUE(Talk::ReadWithinLimit(fd, &status));
  ASSERT_EQ(status, ISAM_OK) << "der Arbeitsplatz im Namensraum erreichte den Server nicht";
  ASSERT_TRUE(net.Cut());
  ASSERT_TRUE(Talk::Send(fd, 1));
  EXPECT_TRUE(BooksWithinLimit(*other, "B"));
  EXPECT_TRUE(Talk::ReadWithinLimit(fd, &status))
      << "der abgeschnittene Arbeitsplatz hing in seiner Anweisung";
  EXPECT_EQ(status, ISAM_SESSION_INVALID);
  EXPECT_EQ(Invoices(*other), (Values{"A", "B"}));
}

// The server crashes (stopped at once, its sessions not ended) and starts again between two
// calls, twice: each call afterwards works on new connections, the register's too, whatever libpq
// says of the old ones; a register entry that is entered again finds its own row and is done.
TEST(Abgeschnitten, EveryConnectionIsMadeAgainAfterACrashOfTheServer) {
  Office office;
  ASSERT_TRUE(office.Ready()) << "Testserver nicht zu starten";
  std::unique_ptr<Engine> engine = office.Open(office.Connection());
  ASSERT_TRUE(engine);
  kvi::dateijournal::RegisterRows* rows = engine->FileMarks().Rows();
  ASSERT_TRUE(rows);
  ASSERT_EQ(Put(*engine, "A"), ISAM_OK);
  ASSERT_EQ(rows->EnterJournal("1-1", "/a\n"), ISAM_OK);
  auto crash = [&] {
    ASSERT_TRUE(office.Cluster().Halt(true));
    ASSERT_TRUE(office.Cluster().Resume());
  };
  crash();
  std::vector<unsigned char> record(21);
  int length = 20;
  EXPECT_EQ(engine->Operate(ISAM_GET_FIRST, "", "TTEXT", record.data(), &length, nullptr, 0),
            ISAM_OK);
  engine->ArmUnit();
  EXPECT_EQ(Put(*engine, "B"), ISAM_OK);
  EXPECT_EQ(engine->EndUnit(true), ISAM_OK);
  crash();
  EXPECT_EQ(rows->EnterJournal("2-1", "/b\n"), ISAM_OK);
  EXPECT_EQ(rows->EnterJournal("2-1", "/b\n"), ISAM_OK);  // its own row: done
  EXPECT_EQ(rows->EnterJournal("2-1", "/c\n"), ISAM_DUPLICATE_KEY);
  crash();
  EXPECT_EQ(Put(*engine, "C"), ISAM_OK);
  std::vector<std::pair<std::string, std::string>> entries;
  EXPECT_EQ(rows->ReadJournals(entries), ISAM_OK);
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(Invoices(*engine), (Values{"A", "B", "C"}));
}

// Each connection is the store's in the same way whatever the server's own settings: a commit is
// on its disk before it answers, and no session is ended for its idleness.
TEST(Abgeschnitten, TheSessionsSettingsAreTheStoresOwn) {
  Office office;
  ASSERT_TRUE(office.Ready()) << "Testserver nicht zu starten";
  {
    const std::string sql = "ALTER DATABASE " + ConnectionOption(office.Connection(), "dbname") +
                            " SET synchronous_commit = off";
    PGconn* conn = PQconnectdb(office.Cluster().Connection().c_str());
    PGresult* result = PQexec(conn, sql.c_str());
    ASSERT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
  }
  Faults faults;
  std::string error;
  std::unique_ptr<ServerStore> store =
      ServerStore::Open(office.Connection(), WaitMs(), faults, &error);
  ASSERT_TRUE(store) << error;
  auto setting = [&](const char* name) {
    int status = ISAM_OK;
    std::unique_ptr<Statement> statement = store->Prepare(
        std::string("SELECT pg_catalog.current_setting('") + name + "')", Use::Read, &status);
    EXPECT_TRUE(statement && statement->Step() == kRow) << name;
    return statement ? statement->Text(0) : std::string();
  };
  struct Case {
    const char* name;
    bool host;
    const char* inside;  // in a write transaction of the store's own, or of the host
  };
  const std::string bound = std::to_string(3 * WaitMs() / 1000) + "s";
  const Case cases[] = {{"unit", false, bound.c_str()}, {"host", true, "0"}};
  EXPECT_EQ(setting("synchronous_commit"), "on");
  EXPECT_EQ(setting("idle_session_timeout"), "0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(store->BeginWrite(c.host), ISAM_OK);
    EXPECT_EQ(setting("idle_in_transaction_session_timeout"), c.inside);
    EXPECT_EQ(store->Rollback(), ISAM_OK);
    EXPECT_EQ(setting("idle_in_transaction_session_timeout"), "0");
  }
}

}  // namespace
}  // namespace isam::testing
