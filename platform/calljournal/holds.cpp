// The process's holds of files (calljournal/holds.h): one lock a file, on a description of its
// own, so that it lasts while any hold of the process does.
#include "calljournal/holds.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvi {

namespace {

std::atomic<pid_t> prozessNummer{0};

void NachFork() {
  prozessNummer.store(::getpid(), std::memory_order_relaxed);
}

struct Holding {
  int lock = -1;
  int exclusive = 0;
  int shared = 0;
  // Where the file is held on the office's database server too, and under which name; how it
  // is held there (the shared hold stays beside an exclusive one taken later).
  ServerHolds* server = nullptr;
  std::string name;
  bool serverShared = false;
  bool serverExclusive = false;
  int aufruf = 0;         // the holds of running calls (their byte lock is set while there is one)
  unsigned erneuert = 0;  // the times its server's holds were taken again on a new connection
};

// The byte whose lock marks a running call's hold: a shared lock where the file is held through a
// description open for reading, else an exclusive one (each needs its kind of access: a file held
// through a description open only for reading went unmarked); a lock asked for there meets
// either.
constexpr off_t kAufrufMarke = off_t{1} << 62;

// Sets (F_OFD_SETLK) or asks for (F_OFD_GETLK, `marke` then tells what holds it) the lock of
// that byte of the kind `art`.
bool AufrufMarke(int lock, short art, int befehl = F_OFD_SETLK) {
  struct flock marke {};
  marke.l_type = art;
  marke.l_whence = SEEK_SET;
  marke.l_start = kAufrufMarke;
  marke.l_len = 1;
  return ::fcntl(lock, befehl, &marke) == 0 && (befehl != F_OFD_GETLK || marke.l_type != F_UNLCK);
}

// The offices whose files are held on their database servers: their roots, newest last. A child
// process made by fork has none: their connections are its parent's.
std::vector<std::pair<std::string, ServerHolds*>>& Servers() {
  static auto& servers = *new std::vector<std::pair<std::string, ServerHolds*>>;
  static pid_t owner = ProzessNummer();
  if (owner != ProzessNummer()) {
    servers.clear();
    owner = ProzessNummer();
  }
  return servers;
}

// The file's name below the root of an office held on its server, and that server; nothing
// (null) for a file outside every such office. Asked of the system only while one is open.
ServerHolds* ServerOf(int descriptor, std::string& name) {
  if (Servers().empty()) return nullptr;
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  const ssize_t n = ::readlink(link.c_str(), path, sizeof path);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof path) return nullptr;
  const std::string_view file(path, static_cast<std::size_t>(n));
  for (auto it = Servers().rbegin(); it != Servers().rend(); ++it) {
    const std::string& root = it->first;
    if (file.size() > root.size() + 1 && file.substr(0, root.size()) == root &&
        file[root.size()] == '/') {
      name.assign(file.substr(root.size() + 1));
      return it->second;
    }
  }
  return nullptr;
}

// The status of the server's failure that made the last hold fail (ServerHalteFehler).
int serverFehler = 0;

// Takes the server's hold of a file held here; false (nothing taken) when another workstation
// holds it there, or the server failed (serverFehler says so).
bool ServerTake(Holding& holding, bool exclusive) {
  if (!holding.server) return true;
  bool& held = exclusive ? holding.serverExclusive : holding.serverShared;
  if (held) return true;
  const int status = holding.server->Take(holding.name, exclusive);
  held = status == 0;
  if (status != 0 && status != kAnderswoGehalten) serverFehler = status;
  return held;
}

// Whether the file is held on its server as a hold of it needs (exclusively where one of the
// process's holds is exclusive): after a new connection that could not take it again, it is not.
bool ServerGehalten(const Holding& holding, bool exclusive) {
  return !holding.server || holding.serverExclusive || (!exclusive && holding.serverShared);
}

void ServerLet(Holding& holding, bool exclusive) {
  bool& held = exclusive ? holding.serverExclusive : holding.serverShared;
  if (holding.server && held) holding.server->Let(holding.name, exclusive);
  held = false;
}

using Schluessel = std::pair<dev_t, ino_t>;

// The files this process holds. A child process made by fork starts holding none: the locks
// belong to the parent, whose copies of their descriptions the child lets go. Made once and never
// destroyed: a file may be let go by an object that ends at the process's exit.
std::map<Schluessel, Holding>& Holdings() {
  static std::map<Schluessel, Holding>& holdings = *new std::map<Schluessel, Holding>;
  static pid_t owner = ProzessNummer();
  if (owner != ProzessNummer()) {
    for (auto& [key, holding] : holdings) ::close(holding.lock);
    holdings.clear();
    owner = ProzessNummer();
  }
  return holdings;
}

bool Flock(int descriptor, int operation) {
  while (::flock(descriptor, operation | LOCK_NB) != 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

pid_t ProzessNummer() {
  static const bool eingerichtet = [] {
    prozessNummer.store(::getpid(), std::memory_order_relaxed);
    ::pthread_atfork(nullptr, nullptr, NachFork);
    return true;
  }();
  (void)eingerichtet;
  return prozessNummer.load(std::memory_order_relaxed);
}

bool Halten(int descriptor, bool exclusive, Halt& halt) {
  struct stat info {};
  return ::fstat(descriptor, &info) == 0 && Halten(descriptor, info, exclusive, halt);
}

bool Halten(int descriptor, const struct stat& info, bool exclusive, Halt& halt) {
  serverFehler = 0;
  auto [it, neu] = Holdings().try_emplace(Schluessel{info.st_dev, info.st_ino});
  Holding& holding = it->second;
  if (neu) {
    holding.lock = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (holding.lock >= 0) holding.server = ServerOf(descriptor, holding.name);
    if (holding.lock < 0 || !Flock(holding.lock, exclusive ? LOCK_EX : LOCK_SH) ||
        !ServerTake(holding, exclusive)) {
      if (holding.lock >= 0) ::close(holding.lock);
      Holdings().erase(it);
      return false;
    }
  } else if (exclusive && holding.exclusive == 0 &&
             (!Flock(holding.lock, LOCK_EX) || !ServerTake(holding, true))) {
    // The shared lock may have gone with the failed change: it is taken again.
    Flock(holding.lock, LOCK_SH);
    return false;
  } else if (const bool ganz = exclusive || holding.exclusive > 0;
             !ServerGehalten(holding, ganz) && !ServerTake(holding, ganz)) {
    return false;  // lost with a broken connection, and another workstation holds it now
  }
  ++(exclusive ? holding.exclusive : holding.shared);
  halt = Halt{info.st_dev, info.st_ino, exclusive, true, false, holding.erneuert};
  return true;
}

void Loslassen(Halt& halt) {
  if (!halt.gehalten) return;
  halt.gehalten = false;
  auto it = Holdings().find(Schluessel{halt.device, halt.inode});
  if (it == Holdings().end()) return;
  Holding& holding = it->second;
  if (halt.aufruf && --holding.aufruf == 0) AufrufMarke(holding.lock, F_UNLCK);
  halt.aufruf = false;
  --(halt.exclusive ? holding.exclusive : holding.shared);
  if (holding.exclusive + holding.shared <= 0) {
    ::close(holding.lock);  // the lock goes with its description
    ServerLet(holding, true);
    ServerLet(holding, false);
    Holdings().erase(it);
  } else if (halt.exclusive && holding.exclusive == 0) {
    Flock(holding.lock, LOCK_SH);
    ServerTake(holding, false);  // a shared hold taken first stays as it was
    ServerLet(holding, true);
  }
}

void AlsAufrufHalten(Halt& halt) {
  if (!halt.gehalten || halt.aufruf) return;
  auto it = Holdings().find(Schluessel{halt.device, halt.inode});
  if (it == Holdings().end()) return;
  if (it->second.aufruf++ == 0 && !AufrufMarke(it->second.lock, F_RDLCK))
    AufrufMarke(it->second.lock, F_WRLCK);
  halt.aufruf = true;
}

bool VonAufrufGehalten(int descriptor) {
  return AufrufMarke(descriptor, F_WRLCK, F_OFD_GETLK);
}

bool HaeltSelbst(dev_t device, ino_t inode) {
  return Holdings().count(Schluessel{device, inode}) > 0;
}

void HoldsOnServer(const std::filesystem::path& root, ServerHolds* holds) {
  std::string folder = root.lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Servers().emplace_back(std::move(folder), holds);
}

int ServerHalteFehler() {
  return serverFehler;
}

void ServerHalteFehlerVergessen() {
  serverFehler = 0;
}

void ServerHoldsRenew(ServerHolds* holds) {
  // A connection that breaks again while the holds are taken comes back here: the holds taken
  // so far went with it, and the outer round does not know; it is begun again.
  static int tiefe = 0;
  static bool nochmal = false;
  if (tiefe > 0) {
    nochmal = true;
    return;
  }
  ++tiefe;
  for (int runde = 0; runde < 3; ++runde) {
    nochmal = false;
    for (auto& [key, holding] : Holdings()) {
      // A hold being taken now (none counted yet) takes its own.
      if (holding.server != holds || holding.exclusive + holding.shared <= 0) continue;
      if (runde == 0 && (holding.serverExclusive || holding.serverShared)) ++holding.erneuert;
      holding.serverExclusive = holding.serverShared = false;
      ServerTake(holding, holding.exclusive > 0);
    }
    if (!nochmal) break;
  }
  --tiefe;
}

bool Unterbrochen(const Halt& halt) {
  if (!halt.gehalten) return false;
  const auto it = Holdings().find(Schluessel{halt.device, halt.inode});
  return it != Holdings().end() && it->second.erneuert != halt.erneuert;
}

void HoldsOnServerEnd(ServerHolds* holds) {
  auto& servers = Servers();
  std::erase_if(servers, [&](const auto& server) { return server.second == holds; });
  // Its holds went with its connection.
  for (auto& [key, holding] : Holdings())
    if (holding.server == holds) holding.server = nullptr;
}

}  // namespace kvi
