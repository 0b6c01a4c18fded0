// The recording of a step's disk operations and the states a power cut could leave
// (common/testing/power_cut.h). The system's functions that change files and folders are taken
// over here: the test program's own definitions come before the system library's, for its own
// code and for the shared libraries it loads (the database library too); each passes the call on
// to the next definition and, while a recording runs, notes what it did below the root.
#undef _FORTIFY_SOURCE
#include "common/testing/power_cut.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace kvi::testing {

// Turns a step's file calls into a log and replays it to build a folder tree that a power cut
// could leave. The constructor takes in the files below the root, the replaced calls then append
// events through one shared recording pointer until Stop, and Rebuild replays up to a chosen sync
// and draws which unsynced changes survive. KilledBeforeSync needs no log: it runs the step in a
// child process that exits at a given sync. kBlock is the unit in bytes in which unsynced contents
// are kept, lost or torn.
constexpr uint64_t kBlock = 512;

// One operation as recorded: on a file (its node, numbered as the recording met it) or on a
// name in a folder (paths below the root).
struct PowerCutEvent {
  // Unnamed is a file opened with O_TMPFILE, which has contents but no name until a Link event
  // gives it one. Truncate stands for every recorded change of length without data, growth by
  // ftruncate or fallocate included.
  enum Kind {
    Create,
    Unnamed,
    Link,
    Unlink,
    Rename,
    Write,
    Truncate,
    FileSync,
    FolderSync,
    Folder
  };
  Kind kind;
  // Stays -1 for events that concern only a name or a folder: Unlink, FolderSync and Folder.
  int node = -1;
  std::string path;  // below the root
  std::string to;    // a rename's new name
  uint64_t at = 0;   // where a write goes, or a cut's length
  std::string bytes;
};

PowerCutEvent Ev(PowerCutEvent::Kind kind, int node = -1, std::string path = {},
                 std::string to = {}, uint64_t at = 0, std::string bytes = {}) {
  return PowerCutEvent{kind, node, std::move(path), std::move(to), at, std::move(bytes)};
}

// Files are tracked by node and not by path, so that writes, renames and links of one file stay
// together whatever it is called at the time.
struct PowerCut::Record {
  std::string root;                   // as the step names it
  std::string canonical;              // with its links followed
  std::map<std::string, int> files;   // the files there at the start, by path: their nodes
  // The index is the node number, so entries are only ever appended; NewNode takes the next number
  // from the size.
  std::vector<std::string> contents;  // the nodes' bytes at the start ("" for later ones)
  // Paths relative to the root; the root itself is the empty string.
  std::set<std::string> folders;
  // Leads from what fstat or lstat reports to the node. If the system gives a deleted file's inode
  // number to a new file, NewNode overwrites the entry and the new file gets its own node.
  std::map<std::pair<dev_t, ino_t>, int> byInode;
  // Filled on the first use of a descriptor and dropped in close and on a new open, because the
  // system reuses descriptor numbers.
  std::map<int, int> byDescriptor;      // an open file's node
  std::map<int, std::string> folderOf;  // an open folder's path
  std::vector<PowerCutEvent> events;
  // Indexes into `events`; a "point" of Describe and Rebuild is an index into this list.
  std::vector<std::size_t> syncs;  // the events that are sync points

  // The path below the root of an absolute one, or nothing.
  bool Below(std::string_view path, std::string& relative) const {
    // Both spellings are tried, since paths read from /proc/self/fd have their links resolved
    // while the step may use the unresolved name. The character after the prefix must be a slash:
    // with the root /tmp/a, /tmp/a/x gives "x" but /tmp/ab/x is no match.
    for (const std::string& r : {root, canonical}) {
      if (path.size() > r.size() + 1 && path.substr(0, r.size()) == r && path[r.size()] == '/') {
        relative = fs::path(std::string(path.substr(r.size() + 1))).lexically_normal().string();
        return true;
      }
      if (path == r) {
        relative.clear();
        return true;
      }
    }
    return false;
  }
  int NewNode(dev_t dev, ino_t ino) {
    const int node = static_cast<int>(contents.size());
    contents.emplace_back();
    byInode[{dev, ino}] = node;
    return node;
  }
  // The node of an open descriptor, or -1; a folder's path into `folder`.
  int NodeOf(int fd, std::string* folder = nullptr) {
    // A result of -2 means a folder, -1 a descriptor that is not tracked, and 0 or more a file's
    // node. Descriptors that did not come through the replaced open calls are found here by their
    // inode.
    if (auto it = byDescriptor.find(fd); it != byDescriptor.end()) return it->second;
    if (auto it = folderOf.find(fd); it != folderOf.end()) {
      if (folder) *folder = it->second;
      return -2;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) return -1;
    if (S_ISDIR(info.st_mode)) {
      // A folder has no node, so its path is read back from the descriptor's link in /proc.
      char link[4096];
      const std::string self = "/proc/self/fd/" + std::to_string(fd);
      const ssize_t n = ::readlink(self.c_str(), link, sizeof link);
      std::string relative;
      if (n > 0 && Below(std::string_view(link, static_cast<std::size_t>(n)), relative)) {
        folderOf[fd] = relative;
        if (folder) *folder = relative;
        return -2;
      }
      return -1;
    }
    auto it = byInode.find({info.st_dev, info.st_ino});
    if (it == byInode.end()) return -1;
    byDescriptor[fd] = it->second;
    return it->second;
  }
  void Add(PowerCutEvent e) {
    // The index is taken before the event is appended, so it is that of the sync itself; Rebuild
    // stops in front of it.
    if (e.kind == PowerCutEvent::FileSync || e.kind == PowerCutEvent::FolderSync)
      syncs.push_back(events.size());
    events.push_back(std::move(e));
  }
};

namespace {

// At most one recording is active: the constructor sets this pointer, and Stop clears it if it
// still points to the same record.
PowerCut::Record* gRecord = nullptr;
int gInside = 0;  // a recording's own work runs: nothing of it is recorded

// A kill before a sync: the root below which syncs are counted, the one to stop at, those seen.
std::string gKillRoot;
// Counts from 1; 0 means that no kill is planned, as in the parent process.
int gKillAt = 0;
int gKillSeen = 0;
// Exit statuses by which the child of KilledBeforeSync tells its parent whether the sync was
// reached or the step ended first.
constexpr int kKilled = 77;
constexpr int kRanThrough = 78;

// A count and not a flag, so that the end of a nested scope does not switch recording on again
// while an outer one still runs.
struct Inside {
  Inside() { ++gInside; }
  ~Inside() { --gInside; }
};

// Null inside an Inside scope. Code that has opened such a scope must therefore use a pointer
// fetched before it, or gRecord directly.
PowerCut::Record* Recording() {
  return gInside == 0 ? gRecord : nullptr;
}

// RTLD_NEXT searches the libraries after this program, which finds the system's function; calling
// it by its plain name would end up in the replacement again and recurse.
template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

std::string PathAt(int dirfd, const char* path) {
  if (!path) return {};
  // Normalised by text only, without following links, because unlink and rename act on the name
  // itself. Relative to a folder descriptor for /tmp/r/a, "../b" becomes /tmp/r/b.
  if (path[0] == '/' || dirfd == AT_FDCWD) return fs::absolute(path).lexically_normal().string();
  char link[4096];
  const std::string self = "/proc/self/fd/" + std::to_string(dirfd);
  const ssize_t n = ::readlink(self.c_str(), link, sizeof link);
  if (n <= 0) return {};
  return (fs::path(std::string(link, static_cast<std::size_t>(n))) / path)
      .lexically_normal()
      .string();
}

// lstat makes a symbolic link count as existing even when its target is missing.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// After an open below the root: a file made (or an unnamed one), a file emptied, and the
// descriptor's node.
void Opened(int fd, const std::string& path, int flags, bool existed) {
  PowerCut::Record* r = Recording();
  if (!r || fd < 0) return;
  Inside inside;
  std::string relative;
  if (!r->Below(path, relative)) return;
  // The number may have belonged to a file closed by a way that did not pass through close here,
  // so old entries must go before NodeOf could return them.
  r->byDescriptor.erase(fd);
  r->folderOf.erase(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return;
  // O_TMPFILE contains the bit of O_DIRECTORY, so all its bits are compared; a plain `&` would
  // also take an ordinary folder open for an unnamed file.
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    const int node = r->NewNode(info.st_dev, info.st_ino);
    r->byDescriptor[fd] = node;
    r->Add(Ev(PowerCutEvent::Unnamed, node, relative));
    return;
  }
  if (S_ISDIR(info.st_mode)) {
    r->folderOf[fd] = relative;
    return;
  }
  if (!S_ISREG(info.st_mode)) return;
  if (!existed) {
    const int node = r->NewNode(info.st_dev, info.st_ino);
    r->byDescriptor[fd] = node;
    r->Add(Ev(PowerCutEvent::Create, node, relative));
    return;
  }
  // The file was there before, so its inode should be known. An open with O_TRUNC empties it
  // without any further call, hence the event with length 0.
  const int node = r->NodeOf(fd);
  if (node >= 0 && (flags & O_TRUNC)) r->Add(Ev(PowerCutEvent::Truncate, node, "", "", 0));
}

int OpenAt(int dirfd, const char* path, int flags, mode_t mode) {
  static auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  const bool watch = Recording() != nullptr;
  std::string full;
  bool existed = true;
  // Whether the file exists has to be asked before the call; after an open with O_CREAT a new file
  // looks the same as an old one.
  if (watch) {
    Inside inside;
    full = PathAt(dirfd, path);
    existed = Exists(full);
  }
  const int fd = next(dirfd, path, flags, mode);
  if (watch) Opened(fd, full, flags, existed);
  return fd;
}

mode_t ModeOf(int flags, va_list& args) {
  // The mode argument is only passed with these flags; reading it with va_arg otherwise would be
  // undefined.
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

// `n` is the result of the call, so a short write is recorded with just the bytes that were taken
// and a failed one not at all.
void Written(int fd, uint64_t at, const void* data, ssize_t n) {
  PowerCut::Record* r = Recording();
  if (!r || n <= 0) return;
  Inside inside;
  const int node = r->NodeOf(fd);
  if (node < 0) return;
  r->Add(Ev(PowerCutEvent::Write, node, "", "", at,
            std::string(static_cast<const char*>(data), static_cast<std::size_t>(n))));
}

// A sync: a kill stops just before it; a recording notes it.
void Synced(int fd) {
  // Runs before the real sync is called, and _exit ends the process without destructors or
  // flushing of streams, so nothing the step would do later happens.
  if (gKillAt > 0) {
    char link[4096];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(self.c_str(), link, sizeof link);
    const std::string_view path(link, n > 0 ? static_cast<std::size_t>(n) : 0);
    if (path.size() > gKillRoot.size() && path.substr(0, gKillRoot.size()) == gKillRoot &&
        path[gKillRoot.size()] == '/' && ++gKillSeen == gKillAt)
      _exit(kKilled);
  }
  PowerCut::Record* r = Recording();
  if (!r) return;
  Inside inside;
  std::string folder;
  const int node = r->NodeOf(fd, &folder);
  if (node == -2)
    r->Add(Ev(PowerCutEvent::FolderSync, -1, folder));
  else if (node >= 0)
    r->Add(Ev(PowerCutEvent::FileSync, node));
}

// A name below the root that a removal, rename or link is about to change: its node (-1 none).
int NodeAtPath(PowerCut::Record& r, const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  auto it = r.byInode.find({info.st_dev, info.st_ino});
  return it == r.byInode.end() ? -1 : it->second;
}

}  // namespace

PowerCut::PowerCut(const fs::path& root) : record_(std::make_unique<Record>()) {
  Inside inside;
  Record& r = *record_;
  // lexically_normal keeps a trailing slash, which would spoil the prefix test in Below, so it is
  // removed afterwards.
  r.root = fs::absolute(root).lexically_normal().string();
  while (r.root.size() > 1 && r.root.back() == '/') r.root.pop_back();
  std::error_code error;
  r.canonical = fs::weakly_canonical(r.root, error).string();
  r.folders.insert("");
  for (auto it = fs::recursive_directory_iterator(r.root, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string relative = fs::relative(it->path(), r.root).lexically_normal().string();
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      r.folders.insert(relative);
      continue;
    }
    // Only regular files get a node; links and special files are left out of the starting state.
    if (!S_ISREG(info.st_mode)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    const int node = r.NewNode(info.st_dev, info.st_ino);
    r.contents[static_cast<std::size_t>(node)].assign(std::istreambuf_iterator<char>(in), {});
    r.files[relative] = node;
  }
  // Set last, so that the new recording starts with a complete picture of the files.
  gRecord = record_.get();
}

PowerCut::~PowerCut() {
  Stop();
}

void PowerCut::Stop() {
  // A newer PowerCut may have taken over the pointer; ending an older one must not stop it.
  if (gRecord == record_.get()) gRecord = nullptr;
}

std::size_t PowerCut::Syncs() const {
  return record_->syncs.size();
}

std::string PowerCut::Describe(std::size_t point) const {
  // Matches Rebuild, which replays all events for a point past the last sync.
  if (point >= record_->syncs.size()) return "after the last event";
  const PowerCutEvent& e = record_->events[record_->syncs[point]];
  if (e.kind == PowerCutEvent::FolderSync) return "sync of the folder \"" + e.path + "\"";
  // The first event with a path gives the name the file had when the recording first met it by
  // name, which need not be its name at the sync.
  for (const PowerCutEvent& anders : record_->events)
    if (anders.node == e.node && !anders.path.empty())
      return "sync of \"" + anders.path + "\" (node " + std::to_string(e.node) + ")";
  for (const auto& [name, node] : record_->files)
    if (node == e.node) return "sync of \"" + name + "\"";
  return "sync of node " + std::to_string(e.node);
}

// The state depends only on the log, the point and the seed, so a failing case can be built again.
// Seed 0 gives everything the step had done by then, as if all of it had reached the disk; other
// seeds draw from the unsynced changes. Whatever is at `target` is deleted first.
void PowerCut::Rebuild(std::size_t point, uint32_t seed, const fs::path& target) const {
  Inside inside;
  const Record& r = *record_;
  // `disk` is what is certain to survive, `now` what the running program sees; `blocks` holds the
  // numbers of the kBlock pieces in which they may differ.
  struct Node {
    std::string disk;  // synced
    std::string now;
    std::set<uint64_t> blocks;  // written since the last sync
  };
  struct Op {
    PowerCutEvent::Kind kind;
    std::string name, to;
    int node;
  };
  // The same split for names: `ops` leads from `disk` to `now` in the order of the calls.
  struct Folder {
    std::map<std::string, int> disk, now;
    std::vector<Op> ops;  // since the last sync
  };
  std::map<int, Node> nodes;
  std::map<std::string, Folder> folders;
  // Gives a folder without files an entry too, so that it is made in the target.
  for (const std::string& f : r.folders) folders[f];
  for (const auto& [path, node] : r.files) {
    Node& n = nodes[node];
    // Files present at the start count as fully on the disk.
    n.disk = n.now = r.contents[static_cast<std::size_t>(node)];
    const fs::path p(path);
    Folder& f = folders[p.parent_path().string()];
    f.disk[p.filename().string()] = f.now[p.filename().string()] = node;
  }
  auto folderOf = [&](const std::string& path) -> Folder& {
    return folders[fs::path(path).parent_path().string()];
  };
  auto nameOf = [](const std::string& path) { return fs::path(path).filename().string(); };
  // The sync at the point is left out, so the state is the one just before it took effect.
  const std::size_t end = point < r.syncs.size() ? r.syncs[point] : r.events.size();
  for (std::size_t i = 0; i < end; ++i) {
    const PowerCutEvent& e = r.events[i];
    switch (e.kind) {
      case PowerCutEvent::Create:
      case PowerCutEvent::Link: {
        if (e.kind == PowerCutEvent::Create) nodes[e.node];
        Folder& f = folderOf(e.path);
        f.now[nameOf(e.path)] = e.node;
        // A new file's name is a change of its folder, noted as a Link even for Create; syncing
        // the file alone does not secure it.
        f.ops.push_back({PowerCutEvent::Link, nameOf(e.path), {}, e.node});
        break;
      }
      case PowerCutEvent::Unnamed:
        nodes[e.node];
        break;
      case PowerCutEvent::Unlink: {
        Folder& f = folderOf(e.path);
        f.now.erase(nameOf(e.path));
        f.ops.push_back({PowerCutEvent::Unlink, nameOf(e.path), {}, -1});
        break;
      }
      case PowerCutEvent::Rename: {
        Folder& from = folderOf(e.path);
        Folder& to = folderOf(e.to);
        // Within one folder the rename is a single operation, so a cut leaves the old name or the
        // new one. Between two folders it becomes a Link in one and an Unlink in the other, of
        // which each may survive alone: the file can then stand under both names or under neither.
        if (&from == &to) {
          from.now[nameOf(e.to)] = e.node;
          from.now.erase(nameOf(e.path));
          from.ops.push_back({PowerCutEvent::Rename, nameOf(e.path), nameOf(e.to), e.node});
        } else {
          to.now[nameOf(e.to)] = e.node;
          to.ops.push_back({PowerCutEvent::Link, nameOf(e.to), {}, e.node});
          from.now.erase(nameOf(e.path));
          from.ops.push_back({PowerCutEvent::Unlink, nameOf(e.path), {}, -1});
        }
        break;
      }
      case PowerCutEvent::Write: {
        Node& n = nodes[e.node];
        // A write beyond the end fills the gap with zeros.
        if (n.now.size() < e.at + e.bytes.size()) n.now.resize(e.at + e.bytes.size(), '\0');
        n.now.replace(e.at, e.bytes.size(), e.bytes);
        // Marks each block touched, even in part: 20 bytes at 500 end at 520 and mark blocks 0 and
        // 1.
        for (uint64_t b = e.at / kBlock; b * kBlock < e.at + e.bytes.size(); ++b)
          n.blocks.insert(b);
        break;
      }
      case PowerCutEvent::Truncate: {
        // A cut changes the file's length, which the power cut leaves new or old; the bytes
        // it cuts off stay on the disk until the cut is, so only a block it makes anew (a
        // file made longer, or the last block of one made shorter) is written.
        Node& n = nodes[e.node];
        // Both bounds and `longer` need the old length, so they are taken before the resize.
        // Growing from 600 to 1500 marks blocks 1 and 2; cutting from 1500 to 600 marks only block
        // 1, and cutting to 1024 marks none.
        const uint64_t from = std::min<uint64_t>(e.at, n.now.size());
        const uint64_t to = std::max<uint64_t>(e.at, n.now.size());
        const bool longer = e.at > n.now.size();
        n.now.resize(e.at, '\0');
        if (longer)
          for (uint64_t b = from / kBlock; b * kBlock < to; ++b) n.blocks.insert(b);
        else if (e.at % kBlock != 0)
          n.blocks.insert(e.at / kBlock);
        break;
      }
      case PowerCutEvent::FileSync: {
        Node& n = nodes[e.node];
        // Secures bytes and length but no name; that takes a FolderSync of the folder.
        n.disk = n.now;
        n.blocks.clear();
        break;
      }
      case PowerCutEvent::FolderSync: {
        Folder& f = folders[e.path];
        // Secures the names only; the files' contents keep their unsynced blocks.
        f.disk = f.now;
        f.ops.clear();
        break;
      }
      case PowerCutEvent::Folder:
        folders[e.path];
        break;
    }
  }
  // The power cut: of each folder's changes a beginning, of each file's blocks a choice.
  std::mt19937 draw(seed * 2654435761u + static_cast<uint32_t>(point));
  // Draws from 0 to n with both ends included, so pick(1) is a coin toss and pick(2) a choice of
  // three.
  auto pick = [&draw](uint64_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<uint64_t>(0, n)(draw);
  };
  // Each node's contents are drawn once and kept, so that a file with two names has the same bytes
  // under both.
  std::map<int, std::string> left;
  auto contentOf = [&](int node) -> const std::string& {
    if (auto it = left.find(node); it != left.end()) return it->second;
    const Node& n = nodes[node];
    if (seed == 0) return left[node] = n.now;
    std::string bytes = n.disk;
    // The length survives apart from the data: new length with old blocks gives zeros in the part
    // that was added.
    const bool newLength = n.disk.size() == n.now.size() || pick(1) == 1;
    bytes.resize(newLength ? n.now.size() : n.disk.size(), '\0');
    for (uint64_t b : n.blocks) {
      // With the shorter length chosen, a marked block can lie wholly beyond the end. Skipping it
      // also keeps `size` at 1 or more, which `size - 1` below relies on.
      if (b * kBlock >= bytes.size()) continue;
      // The last block may be partial: with 1300 bytes, block 2 starts at 1024 and has 276.
      const uint64_t size = std::min<uint64_t>(kBlock, bytes.size() - b * kBlock);
      std::string fresh = b * kBlock < n.now.size() ? n.now.substr(b * kBlock, size) : "";
      fresh.resize(size, '\0');
      switch (pick(2)) {
        case 0:
          break;  // the old bytes (zeros beyond the old length)
        case 1:
          bytes.replace(b * kBlock, size, fresh);
          break;
        default: {
          // A torn block has its first 1 to `size` bytes new and the rest old.
          const uint64_t torn = 1 + pick(size - 1);
          bytes.replace(b * kBlock, std::min(torn, size), fresh.substr(0, std::min(torn, size)));
        }
      }
    }
    return left[node] = std::move(bytes);
  };
  std::error_code error;
  fs::remove_all(target, error);
  fs::create_directories(target);
  for (auto& [path, f] : folders) {
    std::map<std::string, int> entries = seed == 0 ? f.now : f.disk;
    if (seed != 0) {
      // Only a beginning of the list is kept, so a later change of a folder never survives without
      // the earlier ones. Different folders are drawn independently.
      const uint64_t kept = pick(f.ops.size());
      for (uint64_t i = 0; i < kept; ++i) {
        const Op& op = f.ops[i];
        if (op.kind == PowerCutEvent::Link) entries[op.name] = op.node;
        if (op.kind == PowerCutEvent::Unlink) entries.erase(op.name);
        if (op.kind == PowerCutEvent::Rename) {
          entries.erase(op.name);
          entries[op.to] = op.node;
        }
      }
    }
    const fs::path folder = target / path;
    fs::create_directories(folder);
    for (const auto& [name, node] : entries) {
      std::ofstream out(folder / name, std::ios::binary);
      const std::string& bytes = contentOf(node);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }
}

// True only if the child reached the n-th sync below `root`; false if the step ended earlier, the
// child ended in another way, or fork or waitpid failed. What the child wrote to files stays for
// the caller to look at, while its changes in memory are lost with it.
bool KilledBeforeSync(const fs::path& root, int n, const std::function<void()>& step) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    std::error_code error;
    // Synced compares with paths read from /proc/self/fd, which are resolved, so the root must be
    // resolved too.
    gKillRoot = fs::weakly_canonical(root, error).string();
    gKillAt = n;
    gKillSeen = 0;
    step();
    _exit(kRanThrough);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == kKilled;
}

}  // namespace kvi::testing

// ---- The system's functions -------------------------------------------------------------------

using kvi::testing::Exists;
using kvi::testing::Inside;
using kvi::testing::Next;
using kvi::testing::NodeAtPath;
using kvi::testing::OpenAt;
using kvi::testing::PathAt;
using kvi::testing::Recording;
using kvi::testing::Written;
using PowerCutEvent = kvi::testing::PowerCutEvent;

extern "C" {

// The four open variants differ only in how they are called; all go on to OpenAt, with AT_FDCWD
// where no folder is given.
int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = kvi::testing::ModeOf(flags, args);
  va_end(args);
  return OpenAt(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = kvi::testing::ModeOf(flags, args);
  va_end(args);
  return OpenAt(AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = kvi::testing::ModeOf(flags, args);
  va_end(args);
  return OpenAt(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = kvi::testing::ModeOf(flags, args);
  va_end(args);
  return OpenAt(dirfd, path, flags, mode);
}

int close(int fd) {
  static auto next = Next<int (*)(int)>("close");
  // Uses gRecord and not Recording(), so that entries are dropped inside an Inside scope too. This
  // comes before the real close, after which another open could get the same number at once.
  if (kvi::testing::gRecord) {
    Inside inside;
    kvi::testing::gRecord->byDescriptor.erase(fd);
    kvi::testing::gRecord->folderOf.erase(fd);
  }
  return next(fd);
}

ssize_t write(int fd, const void* data, size_t count) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if (!Recording()) return next(fd, data, count);
  uint64_t at = 0;
  {
    Inside inside;
    // The position is needed before the write, which moves it. With O_APPEND the data goes to the
    // end of the file whatever the position, so the size counts. A failed lseek gives -1, raised
    // to 0.
    const int flags = ::fcntl(fd, F_GETFL);
    struct stat info {};
    if (flags >= 0 && (flags & O_APPEND) && ::fstat(fd, &info) == 0)
      at = static_cast<uint64_t>(info.st_size);
    else
      at = static_cast<uint64_t>(std::max<off_t>(0, ::lseek(fd, 0, SEEK_CUR)));
  }
  const ssize_t n = next(fd, data, count);
  Written(fd, at, data, n);
  return n;
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t at) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  const ssize_t n = next(fd, data, count, at);
  Written(fd, static_cast<uint64_t>(at), data, n);
  return n;
}

ssize_t pwrite64(int fd, const void* data, size_t count, off64_t at) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  const ssize_t n = next(fd, data, count, at);
  Written(fd, static_cast<uint64_t>(at), data, n);
  return n;
}

// Records a new length, whether the file got shorter or longer; callers use it only after the
// system call succeeded.
static void Cut(int fd, off64_t length) {
  kvi::testing::PowerCut::Record* r = Recording();
  if (!r) return;
  Inside inside;
  const int node = r->NodeOf(fd);
  if (node >= 0) r->Add(Ev(PowerCutEvent::Truncate, node, "", "", static_cast<uint64_t>(length)));
}

int ftruncate(int fd, off_t length) {
  static auto next = Next<int (*)(int, off_t)>("ftruncate");
  const int result = next(fd, length);
  if (result == 0) Cut(fd, length);
  return result;
}

int ftruncate64(int fd, off64_t length) {
  static auto next = Next<int (*)(int, off64_t)>("ftruncate64");
  const int result = next(fd, length);
  if (result == 0) Cut(fd, length);
  return result;
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
  static auto next = Next<int (*)(int, int, off_t, off_t)>("fallocate");
  struct stat before {};
  // Only mode 0 is watched, where the file grows if the range ends past its end: a range of 0 to
  // 4096 on a file of 1000 bytes is recorded as a change to 4096, on one of 5000 bytes not at all.
  // The old size must be read before the call.
  const bool watch = Recording() && mode == 0 && ::fstat(fd, &before) == 0;
  const int result = next(fd, mode, offset, length);
  if (result == 0 && watch && offset + length > before.st_size) Cut(fd, offset + length);
  return result;
}

int fsync(int fd) {
  static auto next = Next<int (*)(int)>("fsync");
  // Called first, so that a planned kill leaves this sync undone.
  kvi::testing::Synced(fd);
  return next(fd);
}

int fdatasync(int fd) {
  static auto next = Next<int (*)(int)>("fdatasync");
  // Treated like fsync: in the replay it secures the length along with the bytes.
  kvi::testing::Synced(fd);
  return next(fd);
}

int unlink(const char* path) {
  static auto next = Next<int (*)(const char*)>("unlink");
  kvi::testing::PowerCut::Record* r = Recording();
  std::string relative;
  bool watch = false;
  if (r) {
    Inside inside;
    // Decided before the removal, while the name still leads to an inode; the event follows only
    // if the call succeeds.
    watch =
        r->Below(PathAt(AT_FDCWD, path), relative) && NodeAtPath(*r, PathAt(AT_FDCWD, path)) >= 0;
  }
  const int result = next(path);
  if (watch && result == 0) {
    Inside inside;
    r->Add(Ev(PowerCutEvent::Unlink, -1, relative));
  }
  return result;
}

int unlinkat(int dirfd, const char* path, int flags) {
  static auto next = Next<int (*)(int, const char*, int)>("unlinkat");
  kvi::testing::PowerCut::Record* r = Recording();
  std::string relative;
  bool watch = false;
  // With AT_REMOVEDIR the call removes a folder, which is no Unlink of a file's name.
  if (r && !(flags & AT_REMOVEDIR)) {
    Inside inside;
    const std::string full = PathAt(dirfd, path);
    watch = r->Below(full, relative) && NodeAtPath(*r, full) >= 0;
  }
  const int result = next(dirfd, path, flags);
  if (watch && result == 0) {
    Inside inside;
    r->Add(Ev(PowerCutEvent::Unlink, -1, relative));
  }
  return result;
}

static void Renamed(const std::string& from, const std::string& to, int result, int node) {
  kvi::testing::PowerCut::Record* r = Recording();
  // A node of -1 means the old name was no tracked regular file, as with a folder; such a rename
  // adds no event.
  if (!r || result != 0 || node < 0) return;
  Inside inside;
  std::string a, b;
  if (r->Below(from, a) && r->Below(to, b)) r->Add(Ev(PowerCutEvent::Rename, node, a, b));
}

int rename(const char* from, const char* to) {
  static auto next = Next<int (*)(const char*, const char*)>("rename");
  int node = -1;
  std::string a, b;
  if (Recording()) {
    Inside inside;
    a = PathAt(AT_FDCWD, from);
    b = PathAt(AT_FDCWD, to);
    // gRecord directly, since Recording() is null within the Inside scope above.
    node = NodeAtPath(*kvi::testing::gRecord, a);
  }
  const int result = next(from, to);
  Renamed(a, b, result, node);
  return result;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
  int node = -1;
  std::string a, b;
  if (Recording()) {
    Inside inside;
    a = PathAt(fromDir, from);
    b = PathAt(toDir, to);
    node = NodeAtPath(*kvi::testing::gRecord, a);
  }
  const int result = next(fromDir, from, toDir, to);
  Renamed(a, b, result, node);
  return result;
}

static int Linked(const std::string& from, const std::string& to, int flags, int result) {
  kvi::testing::PowerCut::Record* r = Recording();
  if (!r || result != 0) return result;
  Inside inside;
  std::string relative;
  if (!r->Below(to, relative)) return result;
  int node = -1;
  struct stat info {};
  // The node is found through the new name, after the call. This also works for an unnamed file
  // linked through /proc/self/fd, where the old path is only a link and the inode is the one noted
  // at its open.
  if ((flags & AT_SYMLINK_FOLLOW) ? ::stat(to.c_str(), &info) == 0
                                  : ::lstat(to.c_str(), &info) == 0) {
    auto it = r->byInode.find({info.st_dev, info.st_ino});
    node = it == r->byInode.end() ? -1 : it->second;
  }
  (void)from;
  if (node >= 0) r->Add(Ev(PowerCutEvent::Link, node, relative));
  return result;
}

int link(const char* from, const char* to) {
  static auto next = Next<int (*)(const char*, const char*)>("link");
  const int result = next(from, to);
  if (!Recording()) return result;
  std::string a, b;
  {
    Inside inside;
    a = PathAt(AT_FDCWD, from);
    b = PathAt(AT_FDCWD, to);
  }
  return Linked(a, b, 0, result);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  static auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  const int result = next(fromDir, from, toDir, to, flags);
  // The paths are worked out only while recording; otherwise the call is passed on at no further
  // cost.
  if (!Recording()) return result;
  std::string a, b;
  {
    Inside inside;
    a = PathAt(fromDir, from);
    b = PathAt(toDir, to);
  }
  return Linked(a, b, flags, result);
}

int mkdir(const char* path, mode_t mode) {
  static auto next = Next<int (*)(const char*, mode_t)>("mkdir");
  const int result = next(path, mode);
  kvi::testing::PowerCut::Record* r = Recording();
  if (r && result == 0) {
    Inside inside;
    std::string relative;
    // A folder has no node, so its path alone identifies it in the event.
    if (r->Below(PathAt(AT_FDCWD, path), relative)) {
      r->folders.insert(relative);
      r->Add(Ev(PowerCutEvent::Folder, -1, relative));
    }
  }
  return result;
}

}  // extern "C"
