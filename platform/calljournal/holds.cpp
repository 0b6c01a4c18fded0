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
#include <utility>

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
};

using Schluessel = std::pair<dev_t, ino_t>;

// The files this process holds. A child process made by fork starts holding none: the locks
// belong to the parent, whose copies of their descriptions the child lets go.
std::map<Schluessel, Holding>& Holdings() {
  static std::map<Schluessel, Holding> holdings;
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
  auto [it, neu] = Holdings().try_emplace(Schluessel{info.st_dev, info.st_ino});
  Holding& holding = it->second;
  if (neu) {
    holding.lock = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (holding.lock < 0 || !Flock(holding.lock, exclusive ? LOCK_EX : LOCK_SH)) {
      if (holding.lock >= 0) ::close(holding.lock);
      Holdings().erase(it);
      return false;
    }
  } else if (exclusive && holding.exclusive == 0 && !Flock(holding.lock, LOCK_EX)) {
    // The shared lock may have gone with the failed change: it is taken again.
    Flock(holding.lock, LOCK_SH);
    return false;
  }
  ++(exclusive ? holding.exclusive : holding.shared);
  halt = Halt{info.st_dev, info.st_ino, exclusive, true};
  return true;
}

void Loslassen(Halt& halt) {
  if (!halt.gehalten) return;
  halt.gehalten = false;
  auto it = Holdings().find(Schluessel{halt.device, halt.inode});
  if (it == Holdings().end()) return;
  Holding& holding = it->second;
  --(halt.exclusive ? holding.exclusive : holding.shared);
  if (holding.exclusive + holding.shared <= 0) {
    ::close(holding.lock);  // the lock goes with its description
    Holdings().erase(it);
  } else if (halt.exclusive && holding.exclusive == 0) {
    Flock(holding.lock, LOCK_SH);
  }
}

bool HaeltSelbst(dev_t device, ino_t inode) {
  return Holdings().count(Schluessel{device, inode}) > 0;
}

}  // namespace kvi
