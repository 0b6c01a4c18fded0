#include "winapi/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "calljournal/file_journal_stand_in.h"
#include "calljournal/holds.h"
#include "calljournal/running_call.h"
#include "calljournal/stop_points.h"
#include "winapi/clock.h"
#include "winapi/files_intern.h"
#include "winapi/paths.h"

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

DWORD ErrorOf(int posixError) {
  switch (posixError) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

// An open file, or the listing of a FindFirstFileA.
struct OpenFile {
  int descriptor = -1;
  std::vector<WIN32_FIND_DATAA> found;
  std::size_t next = 0;
  kvi::Halt halt;                       // held by this process: exclusive without sharing
  std::filesystem::path deleteOnClose;  // FILE_FLAG_DELETE_ON_CLOSE: the name it was opened by
  std::filesystem::path changes;        // opened for writing: the name it was opened by
  std::filesystem::path name;           // the name it was opened by
};

// Made once and never destroyed: a handle may be closed by an object that ends at the process's
// exit.
std::map<intptr_t, OpenFile>& OpenFiles() {
  static std::map<intptr_t, OpenFile>& files = *new std::map<intptr_t, OpenFile>;
  return files;
}

HANDLE NewHandle(OpenFile file) {
  static intptr_t next = 0x100;
  intptr_t handle = next++;
  OpenFiles()[handle] = std::move(file);
  return reinterpret_cast<HANDLE>(handle);
}

OpenFile* Find(HANDLE handle) {
  auto it = OpenFiles().find(reinterpret_cast<intptr_t>(handle));
  return it == OpenFiles().end() || it->second.descriptor < 0 ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------------------
// Sharing between processes. A file opened without sharing (share mode 0) is held exclusively: no
// other process can open it while the handle lives, and it can not be opened so while another
// process has it open at all (the process's holds, calljournal/holds.h). The callers of one
// process are not locked against each other.

bool Flock(int descriptor, int operation) {
  while (::flock(descriptor, operation | LOCK_NB) != 0)
    if (errno != EINTR) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Time stamps: the clock's local time, counted as if it were the time of the file system.

timespec ClockStamp() {
  long long seconds = kvi::Now().time_since_epoch().count();
  seconds -= ((seconds % 2) + 2) % 2;  // two-second steps
  return timespec{static_cast<time_t>(seconds), 0};
}

void Stamp(int descriptor) {
  timespec times[2] = {ClockStamp(), ClockStamp()};
  ::futimens(descriptor, times);
}

constexpr long long kSecondsFrom1601To1970 = 11644473600LL;

FILETIME ToFileTime(const timespec& time) {
  unsigned long long steps =
      (static_cast<unsigned long long>(time.tv_sec + kSecondsFrom1601To1970)) * 10000000ULL +
      static_cast<unsigned long long>(time.tv_nsec / 100);
  return FILETIME{static_cast<DWORD>(steps & 0xFFFFFFFFu), static_cast<DWORD>(steps >> 32)};
}

// ---------------------------------------------------------------------------------------------
// Listing.

unsigned char Upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

bool Matches(const char* mask, const char* name) {
  if (*mask == '\0') return *name == '\0';
  if (*mask == '*') return Matches(mask + 1, name) || (*name && Matches(mask, name + 1));
  if (*name == '\0') return false;
  if (*mask != '?' && Upper(*mask) != Upper(*name)) return false;
  return Matches(mask + 1, name + 1);
}

bool NameBefore(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
  for (std::size_t i = 0;; ++i) {
    unsigned char x = Upper(a.cFileName[i]), y = Upper(b.cFileName[i]);
    if (x != y || x == 0) return x < y || (x == y && std::strcmp(a.cFileName, b.cFileName) < 0);
  }
}

// A search pattern's folder, mapped below the root, and the mask of its last part ("*.*" is "*").
std::pair<std::filesystem::path, std::string> SplitPattern(const char* pattern) {
  std::string text = pattern ? pattern : "";
  std::size_t cut = text.find_last_of("\\/");
  std::string folderName = cut == std::string::npos ? "\\" : text.substr(0, cut + 1);
  std::string mask = cut == std::string::npos ? text : text.substr(cut + 1);
  if (mask == "*.*") mask = "*";
  return {kvi::MapFolderBelowRoot(folderName), mask};
}

// The error that this call of `call` answers on purpose, or 0 to go on (calljournal/file_faults.h).
DWORD Faulted(kvi::FileCall call) {
  return kvi::FileFault(call);
}

// ---------------------------------------------------------------------------------------------
// Marks: files in use by another process, folders that can not be written to.

// A mapped path as the marks know it: lexically normal and in lower case.
std::string MarkKey(const std::filesystem::path& path) {
  std::string key = path.lexically_normal().string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return key;
}

std::map<std::string, int>& Marks() {
  static std::map<std::string, int> marks;
  return marks;
}

constexpr int kInUse = 1;
constexpr int kReadOnly = 2;

bool Marked(const std::filesystem::path& path, int mark) {
  auto it = Marks().find(MarkKey(path));
  return it != Marks().end() && (it->second & mark);
}

void SetMark(const std::string& windowsPath, int mark, bool on) {
  std::filesystem::path path = kvi::MapBelowRoot(windowsPath);
  if (path.empty()) return;
  int& marks = Marks()[MarkKey(path)];
  marks = on ? (marks | mark) : (marks & ~mark);
}

// True when nothing may be created in or deleted from the folder that holds `path`.
bool InReadOnlyFolder(const std::filesystem::path& path) {
  return Marked(path.lexically_normal().parent_path(), kReadOnly);
}

// The name a copy has beside its target while it is written: the target's name, this mark, the
// process number, '-' and a running number.
constexpr const char* kCopyMark = ".kvi";

bool IsCopyLeft(const std::string& name) {
  const std::size_t mark = name.rfind(kCopyMark);
  if (mark == std::string::npos) return false;
  const std::string rest = name.substr(mark + std::strlen(kCopyMark));
  const std::size_t dash = rest.find('-');
  auto digits = [](const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return dash != std::string::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

// Removes the copies that runs killed while copying left in `folder`: only those that no running
// copy holds, each while this process holds it itself.
void ClearCopiesLeft(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (IsCopyLeft(entry.path().filename().string())) left.push_back(entry.path());
  for (const std::filesystem::path& path : left) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) continue;
    struct stat info {};
    struct stat now {};
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
        !kvi::HaeltSelbst(info.st_dev, info.st_ino) && Flock(descriptor, LOCK_EX) &&
        ::lstat(path.c_str(), &now) == 0 && now.st_dev == info.st_dev && now.st_ino == info.st_ino)
      ::unlink(path.c_str());
    ::close(descriptor);
  }
}

}  // namespace

namespace kvi {

void MarkFileInUse(const std::string& windowsPath, bool inUse) {
  SetMark(windowsPath, kInUse, inUse);
}

void MarkFolderReadOnly(const std::string& windowsPath, bool readOnly) {
  SetMark(windowsPath, kReadOnly, readOnly);
}

void ClearFileMarks() {
  Marks().clear();
}

bool ReadWholeFile(const std::string& windowsPath, std::string& content) {
  const std::filesystem::path path = MapBelowRoot(windowsPath);
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  return files_intern::Lesen(path, content);
}

bool MakeTempFolder() {
  std::filesystem::path folder = MapBelowRoot(TempFolder());
  std::error_code error;
  if (folder.empty()) return false;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

}  // namespace kvi

namespace {

using kvi::dateijournal::kBisEnde;
using kvi::dateijournal::Lage;
using kvi::files_intern::Vorgemerkt;

// A change of a file that another workstation holds waits as long as a write for the office's
// write lock (5 s), on the settable clock, trying again after every millisecond: it goes on as
// soon as the file is free, not at the end of a longer pause.
constexpr unsigned kHaltePause = 1;
constexpr std::chrono::milliseconds kHalteWarten{5000};

// Set by a try that failed because another workstation holds the file (its lock, or its journal
// that a running call holds), not because the script marks it as open in another program.
bool anderswoGehalten = false;

// Runs `versuch` (true when it succeeded) again while it fails because another workstation holds
// the file: inside a guarded call, a short, bounded time, a change whatever holds the file and a
// reading while another workstation's call holds it (a reader never sees a change that is not
// committed); then the call hears of the held file. Outside a guarded call the failure answers
// at once, as Windows answers, but for the reading of a setting (`einstellung`, an ini file),
// which waits as inside one: a setting that decides where data go is not taken for missing
// because another workstation writes it at that moment.
bool Wartend(bool aendert, const std::filesystem::path& ort, const std::function<bool()>& versuch,
             bool einstellung = false) {
  std::optional<kvi::LocalTimeMs> bis;
  for (;;) {
    anderswoGehalten = false;
    kvi::ServerHalteFehlerVergessen();
    if (versuch()) return true;
    const bool imAufruf = kvi::dateijournal::Wacht();
    // The office's database server failed to hold the file (the connection lost, its disk full,
    // no right): no other workstation holds it, and waiting does not help; the call hears why.
    if (kvi::ServerHalteFehler() != 0 &&
        GetLastError() == static_cast<DWORD>(ERROR_SHARING_VIOLATION)) {
      if (imAufruf) kvi::dateijournal::Gehalten(ort);
      return false;
    }
    if (GetLastError() != static_cast<DWORD>(ERROR_SHARING_VIOLATION) ||
        !(aendert || anderswoGehalten) || !(imAufruf || (einstellung && !aendert)))
      return false;
    if (!bis) {
      // A call whose unit holds the office's write lock does not wait for the file under it: its
      // guard rolls it back, waits for the file without the lock and runs it again
      // (calljournal/running_call.h).
      if (imAufruf && kvi::NeuBeginnenStattWarten(ort.string(), aendert)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return false;
      }
      bis = kvi::NowMs() + kHalteWarten;
      kvi::StopPoint("dateien.warten");
    }
    if (kvi::NowMs() >= *bis) {
      if (imAufruf) kvi::dateijournal::Gehalten(ort);
      SetLastError(ERROR_SHARING_VIOLATION);
      return false;
    }
    Sleep(kHaltePause);
  }
}

// What a killed call's journal left beside the file is finished or undone; false (and the error)
// while that can not be done: its call still runs, its putting back failed, or the journal is
// damaged (kept, the running call told which).
bool Aufgeloest(const std::filesystem::path& path) {
  switch (kvi::dateijournal::Aufloesen(path)) {
    case Lage::Frei:
      return true;
    case Lage::Gehalten:
      anderswoGehalten = true;
      SetLastError(ERROR_SHARING_VIOLATION);
      return false;
    case Lage::Beschaedigt:
      SetLastError(ERROR_FILE_CORRUPT);
      return false;
    case Lage::Fehler:
      break;
  }
  SetLastError(ERROR_WRITE_FAULT);
  return false;
}

// The same for a file that a move, a copy or a deletion changes: inside a guarded call it waits
// while another workstation holds the file to finish what it left (as a change waits for a held
// file), rather than failing at once.
bool AufgeloestWartend(const std::filesystem::path& path) {
  return Wartend(true, path, [&] { return Aufgeloest(path); });
}

// A name of a journal's form is the journal's own: refused to every other use.
bool KeinJournalName(const std::filesystem::path& path) {
  if (!kvi::dateijournal::Vorbehalten(path)) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

// One try of CreateFileA on an office's file inside a guarded call: the call's changes of it are
// held (calljournal/file_journal.h), so the file opened is the one on disk, read under the call's
// held changes, or the file beside it that holds the call's new content (made now where the open
// makes or empties the file).
HANDLE BueroOeffnen(const std::filesystem::path& path, DWORD access, DWORD shareMode,
                    DWORD creation, DWORD flags, int mode) {
  using Sicht = kvi::dateijournal::Sicht;
  const bool write = (access & (GENERIC_WRITE | FILE_APPEND_DATA)) != 0;
  const Sicht sicht = kvi::dateijournal::Ansicht(path);
  struct stat before {};
  const bool aufPlatte = ::lstat(path.c_str(), &before) == 0;
  if (sicht.art == Sicht::Art::Frei && aufPlatte && !S_ISREG(before.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);  // a folder is no file
    return INVALID_HANDLE_VALUE;
  }
  const bool existed = sicht.art == Sicht::Art::Platte || sicht.art == Sicht::Art::Daneben ||
                       (sicht.art == Sicht::Art::Frei && aufPlatte);
  if (existed && shareMode == 0 && Marked(path, kInUse)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  if (!existed && !(mode & O_CREAT)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (existed && creation == CREATE_NEW) {
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
  }
  if (((!existed && (mode & O_CREAT)) || (flags & FILE_FLAG_DELETE_ON_CLOSE)) &&
      InReadOnlyFolder(path)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  const bool neu = (!existed && (mode & O_CREAT)) || (existed && (mode & O_TRUNC));
  std::filesystem::path echt = path;
  int art = mode & ~(O_CREAT | O_EXCL | O_TRUNC);
  if (neu) {
    const bool temporaer = !existed && (flags & FILE_ATTRIBUTE_TEMPORARY);
    if (DWORD fehler = kvi::dateijournal::Neu(path, temporaer, echt)) {
      SetLastError(fehler);
      return INVALID_HANDLE_VALUE;
    }
    // A temporary file of the call's own is made in its place, where nothing came meanwhile.
    if (echt == path) art |= O_CREAT | O_EXCL;
  } else if (sicht.art == Sicht::Art::Daneben) {
    echt = sicht.daneben;
  } else if (write) {
    if (DWORD fehler = kvi::dateijournal::VorAenderung(path, 0, 0)) {
      SetLastError(fehler);
      return INVALID_HANDLE_VALUE;
    }
  }
  const int descriptor = ::open(echt.c_str(), art | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    const int fehler = errno;
    if (echt == path && neu) kvi::dateijournal::Verwerfen(path);
    SetLastError(fehler == EEXIST ? ERROR_FILE_EXISTS : ErrorOf(fehler));
    return INVALID_HANDLE_VALUE;
  }
  struct stat info {};
  OpenFile open;
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
      !kvi::Halten(descriptor, info, shareMode == 0, open.halt)) {
    anderswoGehalten =
        kvi::VonAufrufGehalten(descriptor) || kvi::dateijournal::JournalDaneben(path);
    ::close(descriptor);
    if (echt == path && neu) {
      // A temporary file just made that can not be held goes again. Where another workstation
      // holds its name (the file of its call that had the name has taken its place, and the name
      // stays held until that call ends, which may wait for the office's write lock that this
      // call holds), the name is taken: a new file asks for another name at once. A hold that
      // the server failed is told with its cause.
      ::unlink(path.c_str());
      kvi::dateijournal::Verwerfen(path);
      if (creation == CREATE_NEW && kvi::ServerHalteFehler() == 0) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
      }
    }
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  if (echt == path && neu) kvi::dateijournal::NachErstellung(path);
  if (neu) Stamp(descriptor);
  SetLastError(0);
  if (flags & FILE_FLAG_DELETE_ON_CLOSE) open.deleteOnClose = path;
  if (write) open.changes = path;
  open.name = path;
  open.descriptor = descriptor;
  return NewHandle(std::move(open));
}

// One try of CreateFileA on a path below the root.
HANDLE OeffnenEinmal(const std::filesystem::path& path, DWORD access, DWORD shareMode,
                     DWORD creation, DWORD flags, bool nochmal = true) {
  const bool write = (access & (GENERIC_WRITE | FILE_APPEND_DATA)) != 0;
  const bool read = (access & GENERIC_READ) != 0;
  int mode = write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY;
  if (access & FILE_APPEND_DATA) mode |= O_APPEND;
  switch (creation) {
    case CREATE_NEW:
      mode |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      mode |= O_CREAT | O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    case OPEN_ALWAYS:
      mode |= O_CREAT;
      break;
    case TRUNCATE_EXISTING:
      mode |= O_TRUNC;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  if ((mode & O_TRUNC) && !write) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (!KeinJournalName(path) || !Aufgeloest(path)) return INVALID_HANDLE_VALUE;
  if (kvi::dateijournal::IstBuerodatei(path))
    return BueroOeffnen(path, access, shareMode, creation, flags, mode);
  struct stat before {};
  bool existed = ::lstat(path.c_str(), &before) == 0;
  if (existed && shareMode == 0 && Marked(path, kInUse)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  if (((!existed && (mode & O_CREAT)) || (flags & FILE_FLAG_DELETE_ON_CLOSE)) &&
      InReadOnlyFolder(path)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // A file that this open makes inside a guarded call: its journal says first that it was not
  // there, and the open makes it only where nothing came meanwhile.
  const bool macht = !existed && (mode & O_CREAT) && kvi::dateijournal::Wacht();
  if (macht) {
    if (DWORD fehler =
            kvi::dateijournal::VorAenderung(path, 0, 0, (flags & FILE_ATTRIBUTE_TEMPORARY) != 0)) {
      SetLastError(fehler);
      return INVALID_HANDLE_VALUE;
    }
    mode |= O_EXCL;
  }
  // A file is emptied only once this open may hold it: a refused open leaves it as it was.
  const bool truncate = (mode & O_TRUNC) != 0;
  int descriptor = ::open(path.c_str(), (mode & ~O_TRUNC) | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    const int fehler = errno;
    if (macht) kvi::dateijournal::Verwerfen(path);
    // Made meanwhile by a run outside any guarded call: opened as the file that is there.
    if (macht && fehler == EEXIST && creation != CREATE_NEW && nochmal)
      return OeffnenEinmal(path, access, shareMode, creation, flags, false);
    SetLastError(fehler == ENOENT && (mode & O_CREAT) ? ERROR_PATH_NOT_FOUND : ErrorOf(fehler));
    return INVALID_HANDLE_VALUE;
  }
  auto aufgeben = [&](OpenFile* gehalten, DWORD fehler) {
    if (gehalten) kvi::Loslassen(gehalten->halt);
    ::close(descriptor);
    if (macht) {
      ::unlink(path.c_str());
      kvi::dateijournal::Verwerfen(path);
    }
    SetLastError(fehler);
    return INVALID_HANDLE_VALUE;
  };
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))  // a folder is no file
    return aufgeben(nullptr, ERROR_ACCESS_DENIED);
  OpenFile open;
  // A file just made that another process took hold of at once (a run that clears files left
  // beside a target): its name is taken.
  if (!kvi::Halten(descriptor, info, shareMode == 0, open.halt)) {
    // Held by another workstation's running call (its hold marked so, or its journal beside the
    // file), a reader waits too; a file merely open elsewhere answers at once.
    anderswoGehalten =
        kvi::VonAufrufGehalten(descriptor) || kvi::dateijournal::JournalDaneben(path);
    return aufgeben(nullptr, creation == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_SHARING_VIOLATION);
  }
  if (macht) kvi::dateijournal::NachErstellung(path);
  // The running call keeps the bytes an emptying takes away (now that this open holds the file).
  if (truncate && existed && kvi::dateijournal::Wacht())
    if (DWORD fehler = kvi::dateijournal::VorAenderung(path, 0, kBisEnde))
      return aufgeben(&open, fehler);
  if (truncate && ::ftruncate(descriptor, 0) != 0) return aufgeben(&open, ERROR_ACCESS_DENIED);
  if (truncate || !existed) Stamp(descriptor);
  SetLastError(0);
  if (flags & FILE_FLAG_DELETE_ON_CLOSE) open.deleteOnClose = path;
  if (write) open.changes = path;
  open.name = path;
  open.descriptor = descriptor;
  return NewHandle(std::move(open));
}

// The position at which the next write of an open file lands (appending: its end, the appended
// bytes that the running call holds included).
uint64_t SchreibStelle(const OpenFile& open) {
  const int flags = ::fcntl(open.descriptor, F_GETFL);
  struct stat info {};
  if (flags >= 0 && (flags & O_APPEND) && ::fstat(open.descriptor, &info) == 0)
    return kvi::dateijournal::Laenge(open.name, static_cast<uint64_t>(info.st_size));
  const off_t at = ::lseek(open.descriptor, 0, SEEK_CUR);
  return at < 0 ? 0 : static_cast<uint64_t>(at);
}

// Whether `path` is there as the running call sees it (an office's file it holds).
bool DaInSicht(const std::filesystem::path& path) {
  using Sicht = kvi::dateijournal::Sicht;
  const Sicht sicht = kvi::dateijournal::Ansicht(path);
  if (sicht.art != Sicht::Art::Frei && sicht.art != Sicht::Art::Eigen)
    return sicht.art != Sicht::Art::Weg;
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A file of a listing as the running call sees it: false for an office's file it removed; the
// size (and time) of one whose new content it holds beside it taken from there.
bool InSicht(const std::filesystem::path& path, struct stat& info) {
  using Sicht = kvi::dateijournal::Sicht;
  const Sicht sicht = kvi::dateijournal::Ansicht(path);
  if (sicht.art == Sicht::Art::Weg) return false;
  if (sicht.art == Sicht::Art::Daneben) ::lstat(sicht.daneben.c_str(), &info);
  return true;
}

// The Windows folder and the temporary folder of this workstation below the root: their files
// are its own, never an office's (calljournal/file_journal.h).
std::vector<std::filesystem::path> ArbeitsplatzOrdner() {
  if (kvi::FileRoot().empty()) return {};
  return {kvi::MapFolderBelowRoot("C:\\WINDOWS"), kvi::MapFolderBelowRoot(kvi::TempFolder())};
}

const bool kArbeitsplatzGegeben =
    (kvi::dateijournal::ArbeitsplatzOrdnerGeben(&ArbeitsplatzOrdner), true);

}  // namespace

namespace kvi::files_intern {

// The old bytes from `ab` to `bis` of a file that the running call changes are in its journal
// before the change. Outside a guarded call there is nothing to keep.
bool Vorgemerkt(const std::filesystem::path& path, uint64_t ab, uint64_t bis) {
  if (!kvi::dateijournal::Wacht()) return true;
  return Wartend(true, path, [&] {
    const DWORD fehler = kvi::dateijournal::VorAenderung(path, ab, bis);
    if (fehler) SetLastError(fehler);
    return fehler == 0;
  });
}

// The leading part of an in-place write that the running call holds in memory (`genommen`
// bytes), as Vorgemerkt waits; false and the error when the write is refused.
bool Zurueckgehalten(const std::filesystem::path& path, uint64_t ab, std::string_view bytes,
                     std::size_t& genommen) {
  return Wartend(true, path, [&] {
    const DWORD fehler = kvi::dateijournal::Zurueckhalten(path, ab, bytes, genommen);
    if (fehler) SetLastError(fehler);
    return fehler == 0;
  });
}

HANDLE Oeffnen(const std::filesystem::path& path, DWORD access, DWORD shareMode, DWORD creation,
               DWORD flags, bool einstellung) {
  const bool aendert = (access & (GENERIC_WRITE | FILE_APPEND_DATA)) != 0 ||
                       creation == CREATE_NEW || creation == CREATE_ALWAYS ||
                       creation == OPEN_ALWAYS;
  HANDLE handle = INVALID_HANDLE_VALUE;
  Wartend(
      aendert, path,
      [&] {
        handle = OeffnenEinmal(path, access, shareMode, creation, flags);
        return handle != INVALID_HANDLE_VALUE;
      },
      einstellung);
  return handle;
}

bool Lesen(const std::filesystem::path& path, std::string& inhalt, bool einstellung) {
  HANDLE datei = Oeffnen(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         einstellung);
  if (datei == INVALID_HANDLE_VALUE) return false;
  inhalt.clear();
  char puffer[65536];
  bool gut = true;
  for (DWORD n = 0; (gut = ReadFile(datei, puffer, sizeof puffer, &n, nullptr)) && n > 0;)
    inhalt.append(puffer, n);
  const DWORD fehler = GetLastError();
  CloseHandle(datei);
  if (!gut) SetLastError(fehler);
  return gut;
}

// A copy made through the file stand-in (an office's file seen as the running call holds it):
// `to` opened as the stand-in opens it (held, or journalled), the bytes of `from` as the call
// sees them written into it, and its time taken over.
BOOL KopieDurch(const std::filesystem::path& from, const std::filesystem::path& to,
                bool failIfExists) {
  HANDLE quelle = Oeffnen(from, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  if (quelle == INVALID_HANDLE_VALUE) return 0;
  HANDLE ziel = Oeffnen(to, GENERIC_WRITE, 0, failIfExists ? CREATE_NEW : CREATE_ALWAYS, 0);
  if (ziel == INVALID_HANDLE_VALUE) {
    const DWORD fehler = GetLastError();
    CloseHandle(quelle);
    return Fail(fehler == ERROR_FILE_EXISTS && !failIfExists ? ERROR_ACCESS_DENIED : fehler);
  }
  bool gut = true;
  std::string puffer(65536, '\0');
  for (DWORD n = 0;
       gut &&
       (gut = ReadFile(quelle, puffer.data(), static_cast<DWORD>(puffer.size()), &n, nullptr)) &&
       n > 0;) {
    DWORD geschrieben = 0;
    gut = WriteFile(ziel, puffer.data(), n, &geschrieben, nullptr) && geschrieben == n;
  }
  struct stat info {};
  OpenFile* q = Find(quelle);
  OpenFile* z = Find(ziel);
  if (gut && q && z && ::fstat(q->descriptor, &info) == 0) {
    const timespec zeiten[2] = {info.st_atim, info.st_mtim};
    if (kvi::dateijournal::NichtsZuSichern(to) || !kvi::dateijournal::Wacht())
      ::futimens(z->descriptor, zeiten);
    else
      kvi::dateijournal::Stempeln(to, info.st_mtim);
  }
  const DWORD fehler = GetLastError();
  CloseHandle(quelle);
  gut = CloseHandle(ziel) && gut;
  if (!gut) return Fail(fehler ? fehler : ERROR_WRITE_FAULT);
  SetLastError(0);
  return 1;
}

// MoveFileExA where one of the files is an office's file inside a guarded call: a file whose new
// content the call holds beside it (or a temporary file of its own) takes the new name's place
// as the call's change; any other is copied and removed.
BOOL BueroUmbenennen(const std::filesystem::path& from, const std::filesystem::path& to,
                     DWORD flags) {
  using Sicht = kvi::dateijournal::Sicht;
  struct stat info {};
  const Sicht quelle = kvi::dateijournal::Ansicht(from);
  if (quelle.art == Sicht::Art::Frei && ::lstat(from.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    return Fail(ERROR_ACCESS_DENIED);
  if (!DaInSicht(from)) return Fail(ERROR_FILE_NOT_FOUND);
  if (::lstat(to.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (DaInSicht(to) && !(flags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
  const bool eigen = quelle.art == Sicht::Art::Daneben || quelle.art == Sicht::Art::Eigen;
  if (kvi::dateijournal::IstBuerodatei(to) && eigen) {
    if (!Wartend(true, to, [&] {
          const DWORD fehler = kvi::dateijournal::Verschieben(from, to);
          if (fehler) SetLastError(fehler);
          return fehler == 0;
        }))
      return 0;
    SetLastError(0);
    return 1;
  }
  if (!KopieDurch(from, to, false)) return 0;
  return Loeschen(from);
}

BOOL Loeschen(const std::filesystem::path& path) {
  if (!KeinJournalName(path) || !AufgeloestWartend(path)) return 0;
  if (kvi::dateijournal::IstBuerodatei(path)) {
    if (!DaInSicht(path)) return Fail(ERROR_FILE_NOT_FOUND);
    if (InReadOnlyFolder(path)) return Fail(ERROR_ACCESS_DENIED);
    if (!Wartend(true, path, [&] {
          const DWORD fehler = kvi::dateijournal::Entfernen(path);
          if (fehler) SetLastError(fehler);
          return fehler == 0;
        }))
      return 0;
    SetLastError(0);
    return 1;
  }
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return Fail(ErrorOf(errno));
  if (S_ISDIR(info.st_mode) || InReadOnlyFolder(path)) return Fail(ERROR_ACCESS_DENIED);
  if (!Vorgemerkt(path, 0, kBisEnde)) return 0;
  if (::unlink(path.c_str()) != 0) return Fail(ErrorOf(errno));
  kvi::dateijournal::Verwerfen(path);
  SetLastError(0);
  return 1;
}

BOOL Umbenennen(const std::filesystem::path& from, const std::filesystem::path& to, DWORD flags) {
  if (!KeinJournalName(from) || !KeinJournalName(to) || !AufgeloestWartend(from) ||
      !AufgeloestWartend(to))
    return 0;
  if (kvi::dateijournal::IstBuerodatei(from) || kvi::dateijournal::IstBuerodatei(to))
    return BueroUmbenennen(from, to, flags);
  struct stat source {};
  if (::lstat(from.c_str(), &source) != 0) return Fail(ErrorOf(errno));
  if (S_ISDIR(source.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  struct stat target {};
  const bool zielDa = ::lstat(to.c_str(), &target) == 0;
  if (zielDa) {
    if (S_ISDIR(target.st_mode)) return Fail(ERROR_ACCESS_DENIED);
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
  }
  // The file leaves its old name and takes the new one: the running call keeps both.
  if (!Vorgemerkt(from, 0, kBisEnde) || !Vorgemerkt(to, 0, kBisEnde)) return 0;
  // A move that fails made nothing under the new name: a journal that said nothing stood there
  // goes (a file that another run put there meanwhile is not the call's).
  auto gescheitert = [&](DWORD fehler) {
    kvi::dateijournal::Verwerfen(to);
    return Fail(fehler);
  };
  if (flags & MOVEFILE_REPLACE_EXISTING) {
    if (::rename(from.c_str(), to.c_str()) != 0)
      return gescheitert(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
  } else {
    // A new name that appears meanwhile is never replaced: the link fails on it.
    if (::link(from.c_str(), to.c_str()) != 0)
      return gescheitert(errno == EEXIST   ? ERROR_ALREADY_EXISTS
                         : errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                           : ERROR_ACCESS_DENIED);
    ::unlink(from.c_str());
  }
  kvi::dateijournal::Verwerfen(from);
  if (!zielDa) kvi::dateijournal::NachErstellung(to);
  if (flags & MOVEFILE_WRITE_THROUGH) {
    for (const std::filesystem::path& ordner : {from.parent_path(), to.parent_path()}) {
      const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      const bool gut = fd >= 0 && ::fsync(fd) == 0;
      if (fd >= 0) ::close(fd);
      if (!gut) return Fail(ERROR_WRITE_FAULT);
      if (from.parent_path() == to.parent_path()) break;
    }
  }
  SetLastError(0);
  return 1;
}

}  // namespace kvi::files_intern

extern "C" {

HANDLE CreateFileA(const char* name, DWORD access, DWORD shareMode, const void* security,
                   DWORD creation, DWORD flags, HANDLE templateFile) {
  if (DWORD error = Faulted(kvi::FileCall::Create)) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  std::filesystem::path path = kvi::MapBelowRoot(name ? name : "");
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return kvi::files_intern::Oeffnen(path, access, shareMode, creation, flags);
}

BOOL WriteFile(HANDLE file, const void* data, DWORD count, DWORD* written, void* overlapped) {
  if (written) *written = 0;
  OpenFile* open = Find(file);
  if (!open) return Fail(ERROR_INVALID_HANDLE);
  if (count && !data) return Fail(ERROR_INVALID_PARAMETER);
  if (DWORD error = Faulted(kvi::FileCall::Write)) return Fail(error);
  const char* bytes = static_cast<const char*>(data);
  DWORD done = 0;
  // Inside a guarded call an in-place write of the file's old content is held for the call (and
  // answered from there) until its end; the old bytes of any other write that overwrites them go
  // into the call's journal first (nothing to do for a file the call made).
  bool gehaltenImBuero = false;
  if (count && !open->changes.empty() && kvi::dateijournal::Wacht() &&
      !kvi::dateijournal::NichtsZuSichern(open->changes)) {
    gehaltenImBuero = kvi::dateijournal::IstBuerodatei(open->changes);
    const uint64_t ab = SchreibStelle(*open);
    std::size_t genommen = 0;
    if (!kvi::files_intern::Zurueckgehalten(open->changes, ab, std::string_view(bytes, count),
                                            genommen))
      return 0;
    if (genommen) {
      ::lseek(open->descriptor, static_cast<off_t>(ab + genommen), SEEK_SET);
      done = static_cast<DWORD>(genommen);
    }
    if (done < count && !Vorgemerkt(open->changes, ab + done, ab + count)) {
      if (written) *written = done;
      return 0;
    }
  }
  while (done < count) {
    ssize_t n = ::write(open->descriptor, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (written) *written = done;
      return Fail(errno == EBADF ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT);
    }
    done += static_cast<DWORD>(n);
  }
  if (written) *written = done;
  // The time of a held write of an office's file is held with it.
  if (count && gehaltenImBuero)
    kvi::dateijournal::Stempeln(open->changes, ClockStamp());
  else if (count)
    Stamp(open->descriptor);
  return 1;
}

BOOL ReadFile(HANDLE file, void* data, DWORD count, DWORD* read, void* overlapped) {
  if (read) *read = 0;
  OpenFile* open = Find(file);
  if (!open) return Fail(ERROR_INVALID_HANDLE);
  if (count && !data) return Fail(ERROR_INVALID_PARAMETER);
  // Writes that the running call holds are read as it left them.
  const bool gehalten = kvi::dateijournal::HaeltSchreibungen();
  const off_t ab = gehalten ? ::lseek(open->descriptor, 0, SEEK_CUR) : 0;
  DWORD done = 0;
  while (done < count) {
    ssize_t n = ::read(open->descriptor, static_cast<char*>(data) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(ERROR_ACCESS_DENIED);
    if (n == 0) break;  // end of the file
    done += static_cast<DWORD>(n);
  }
  if (gehalten && ab >= 0) {
    const std::size_t da = kvi::dateijournal::Ueberlagern(open->name, static_cast<uint64_t>(ab),
                                                          static_cast<char*>(data), count, done);
    if (da == kvi::dateijournal::kNichtGelesen) {
      ::lseek(open->descriptor, ab, SEEK_SET);
      return Fail(ERROR_READ_FAULT);
    }
    if (da != done) {
      done = static_cast<DWORD>(da);
      ::lseek(open->descriptor, ab + static_cast<off_t>(done), SEEK_SET);
    }
  }
  if (read) *read = done;
  return 1;
}

BOOL CloseHandle(HANDLE handle) {
  auto it = OpenFiles().find(reinterpret_cast<intptr_t>(handle));
  if (it == OpenFiles().end() || it->second.descriptor < 0) return Fail(ERROR_INVALID_HANDLE);
  OpenFile& open = it->second;
  // Deleted while still held, and only while its name still leads to it; an office's file inside
  // a call as the call's deletion.
  struct stat now {};
  if (!open.deleteOnClose.empty() && kvi::dateijournal::Wacht() &&
      kvi::dateijournal::IstBuerodatei(open.deleteOnClose))
    kvi::dateijournal::Entfernen(open.deleteOnClose);
  else if (!open.deleteOnClose.empty() && ::lstat(open.deleteOnClose.c_str(), &now) == 0 &&
           now.st_dev == open.halt.device && now.st_ino == open.halt.inode)
    ::unlink(open.deleteOnClose.c_str());
  int result = ::close(open.descriptor);
  kvi::Loslassen(open.halt);
  OpenFiles().erase(it);
  return result == 0 ? 1 : Fail(ERROR_WRITE_FAULT);
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
  OpenFile* open = Find(file);
  if (!open) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  long long offset = distance;
  if (distanceHigh)
    offset = static_cast<long long>(
        (static_cast<unsigned long long>(static_cast<uint32_t>(*distanceHigh)) << 32) |
        static_cast<uint32_t>(distance));
  int whence = moveMethod == FILE_BEGIN     ? SEEK_SET
               : moveMethod == FILE_CURRENT ? SEEK_CUR
               : moveMethod == FILE_END     ? SEEK_END
                                            : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // The end as the running call left it, with the appended bytes it holds.
  if (whence == SEEK_END && kvi::dateijournal::HaeltSchreibungen()) {
    struct stat info {};
    if (::fstat(open->descriptor, &info) == 0) {
      offset += static_cast<long long>(
          kvi::dateijournal::Laenge(open->name, static_cast<uint64_t>(info.st_size)));
      whence = SEEK_SET;
    }
  }
  off_t at = ::lseek(open->descriptor, static_cast<off_t>(offset), whence);
  if (at < 0) {
    SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<unsigned long long>(at) >> 32);
  SetLastError(0);
  return static_cast<DWORD>(static_cast<unsigned long long>(at) & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
  OpenFile* open = Find(file);
  struct stat info {};
  if (!open || ::fstat(open->descriptor, &info) != 0) {
    SetLastError(open ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  const unsigned long long size =
      kvi::dateijournal::Laenge(open->name, static_cast<uint64_t>(info.st_size));
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(0);
  return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL SetEndOfFile(HANDLE file) {
  OpenFile* open = Find(file);
  if (!open) return Fail(ERROR_INVALID_HANDLE);
  if (DWORD error = Faulted(kvi::FileCall::Truncate)) return Fail(error);
  off_t at = ::lseek(open->descriptor, 0, SEEK_CUR);
  if (at < 0) return Fail(ERROR_ACCESS_DENIED);
  // An office's file's cut is held for the running call, with its time.
  if (!open->changes.empty() && kvi::dateijournal::Wacht() &&
      kvi::dateijournal::IstBuerodatei(open->changes) &&
      !kvi::dateijournal::NichtsZuSichern(open->changes)) {
    if (!Wartend(true, open->changes, [&] {
          const DWORD fehler = kvi::dateijournal::Kuerzen(open->changes, static_cast<uint64_t>(at));
          if (fehler) SetLastError(fehler);
          return fehler == 0;
        }))
      return 0;
    kvi::dateijournal::Stempeln(open->changes, ClockStamp());
    return 1;
  }
  if (!open->changes.empty() && !Vorgemerkt(open->changes, static_cast<uint64_t>(at), kBisEnde))
    return 0;
  if (::ftruncate(open->descriptor, at) != 0) return Fail(ERROR_ACCESS_DENIED);
  Stamp(open->descriptor);
  return 1;
}

BOOL FlushFileBuffers(HANDLE file) {
  OpenFile* open = Find(file);
  if (!open) return Fail(ERROR_INVALID_HANDLE);
  if (DWORD fehler = kvi::dateijournal::Ausschreiben(open->name)) return Fail(fehler);
  if (::fdatasync(open->descriptor) != 0) return Fail(ERROR_WRITE_FAULT);
  return 1;
}

BOOL CopyFileA(const char* existingName, const char* newName, BOOL failIfExists) {
  if (DWORD error = Faulted(kvi::FileCall::Copy)) return Fail(error);
  std::filesystem::path from = kvi::MapBelowRoot(existingName ? existingName : "");
  std::filesystem::path to = kvi::MapBelowRoot(newName ? newName : "");
  if (from.empty() || to.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (!KeinJournalName(from) || !KeinJournalName(to) || !AufgeloestWartend(from) ||
      !AufgeloestWartend(to))
    return 0;
  // Where an office's file takes part inside a guarded call, the copy goes through the stand-in
  // as the call sees the files.
  if (kvi::dateijournal::IstBuerodatei(from) || kvi::dateijournal::IstBuerodatei(to))
    return kvi::files_intern::KopieDurch(from, to, failIfExists);
  // The copy takes what the running call left in the file, its held writes too.
  if (DWORD fehler = kvi::dateijournal::Ausschreiben(from)) return Fail(fehler);
  int source = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (source < 0) return Fail(ErrorOf(errno));
  struct stat info {};
  if (::fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(source);
    return Fail(ERROR_ACCESS_DENIED);
  }
  struct stat target {};
  const bool zielDa = ::lstat(to.c_str(), &target) == 0;
  if (zielDa && (failIfExists || S_ISDIR(target.st_mode))) {
    ::close(source);
    return Fail(failIfExists ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
  }
  // The copy is written whole beside the target, then takes its place. It is held while it is
  // written, so that a copy into the same folder that starts meanwhile clears only the copies
  // that killed runs left.
  ClearCopiesLeft(to.parent_path());
  static unsigned counter = 0;
  std::filesystem::path temporary = to;
  temporary += kCopyMark + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  int copy = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (copy < 0) {
    ::close(source);
    return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorOf(errno));
  }
  if (!Flock(copy, LOCK_EX)) {  // taken by a clearing copy in the instant after it was made
    ::close(copy);
    ::close(source);
    return Fail(ERROR_SHARING_VIOLATION);
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(source, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      ssize_t w = ::write(copy, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      done += w > 0 ? w : 0;
    }
    if (!ok) break;
  }
  timespec times[2] = {info.st_atim, info.st_mtim};
  ok = ok && ::futimens(copy, times) == 0;
  ok = ::close(copy) == 0 && ok;
  ::close(source);
  // The running call keeps what the target held (or that nothing stood there) before the copy
  // takes its place.
  if (ok && !Vorgemerkt(to, 0, kBisEnde)) {
    const DWORD fehler = GetLastError();
    ::unlink(temporary.c_str());
    return Fail(fehler);
  }
  if (ok && failIfExists) {
    ok = ::link(temporary.c_str(), to.c_str()) == 0;  // never replaces a file that came meanwhile
    if (!ok && errno == EEXIST) {
      ::unlink(temporary.c_str());
      kvi::dateijournal::Verwerfen(to);
      return Fail(ERROR_FILE_EXISTS);
    }
    ::unlink(temporary.c_str());
  } else if (ok) {
    ok = ::rename(temporary.c_str(), to.c_str()) == 0;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    kvi::dateijournal::Verwerfen(to);
    return Fail(ERROR_WRITE_FAULT);
  }
  if (!zielDa) kvi::dateijournal::NachErstellung(to);
  SetLastError(0);
  return 1;
}

BOOL DeleteFileA(const char* name) {
  if (DWORD error = Faulted(kvi::FileCall::Delete)) return Fail(error);
  std::filesystem::path path = kvi::MapBelowRoot(name ? name : "");
  if (path.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  return kvi::files_intern::Loeschen(path);
}

BOOL MoveFileExA(const char* existingName, const char* newName, DWORD flags) {
  if (DWORD error = Faulted(kvi::FileCall::Move)) return Fail(error);
  std::filesystem::path from = kvi::MapBelowRoot(existingName ? existingName : "");
  std::filesystem::path to = kvi::MapBelowRoot(newName ? newName : "");
  if (from.empty() || to.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  return kvi::files_intern::Umbenennen(from, to, flags);
}

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
  auto [folder, mask] = SplitPattern(pattern);
  std::error_code error;
  if (!data || mask.empty() || folder.empty() || !std::filesystem::is_directory(folder, error)) {
    SetLastError(data && !mask.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  OpenFile listing;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (name.size() >= MAX_PATH || !Matches(mask.c_str(), name.c_str())) continue;
    if (kvi::dateijournal::IstJournal(name)) continue;
    if (!InSicht(entry.path(), info)) continue;
    WIN32_FIND_DATAA found{};
    found.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    found.ftCreationTime = ToFileTime(info.st_mtim);
    found.ftLastAccessTime = ToFileTime(info.st_atim);
    found.ftLastWriteTime = ToFileTime(info.st_mtim);
    const uint64_t size =
        kvi::dateijournal::Laenge(entry.path(), static_cast<uint64_t>(info.st_size));
    found.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    found.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
    std::memcpy(found.cFileName, name.c_str(), name.size() + 1);
    listing.found.push_back(found);
  }
  // The office's files that the running call made anew, not yet on disk.
  for (const auto& [name, daneben] : kvi::dateijournal::NeueIn(folder)) {
    struct stat info {};
    if (name.size() >= MAX_PATH || !Matches(mask.c_str(), name.c_str()) ||
        ::lstat(daneben.c_str(), &info) != 0)
      continue;
    WIN32_FIND_DATAA found{};
    found.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    found.ftCreationTime = ToFileTime(info.st_mtim);
    found.ftLastAccessTime = ToFileTime(info.st_atim);
    found.ftLastWriteTime = ToFileTime(info.st_mtim);
    found.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(info.st_size) >> 32);
    found.nFileSizeLow = static_cast<DWORD>(static_cast<uint64_t>(info.st_size) & 0xFFFFFFFF);
    std::memcpy(found.cFileName, name.c_str(), name.size() + 1);
    listing.found.push_back(found);
  }
  if (listing.found.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(listing.found.begin(), listing.found.end(), NameBefore);
  *data = listing.found[0];
  listing.next = 1;
  SetLastError(0);
  return NewHandle(std::move(listing));
}

HANDLE FindFirstFileExA(const char* pattern, FINDEX_INFO_LEVELS level, WIN32_FIND_DATAA* data,
                        FINDEX_SEARCH_OPS search, void* filter, DWORD flags) {
  auto [folder, mask] = SplitPattern(pattern);
  std::error_code error;
  if (!data || level != FindExInfoStandard || search != FindExSearchNameMatch || mask.empty() ||
      folder.empty() || !std::filesystem::is_directory(folder, error)) {
    SetLastError(data && !mask.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  OpenFile listing;
  auto add = [&listing, &folder](const std::string& name, const struct stat& info) {
    WIN32_FIND_DATAA found{};
    if (S_ISLNK(info.st_mode)) {
      found.dwFileAttributes = FILE_ATTRIBUTE_REPARSE_POINT;
    } else if (S_ISDIR(info.st_mode)) {
      found.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    } else {
      found.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
      const uint64_t size = kvi::dateijournal::Laenge(std::filesystem::path(folder) / name,
                                                      static_cast<uint64_t>(info.st_size));
      found.nFileSizeHigh = static_cast<DWORD>(size >> 32);
      found.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
    }
    found.ftCreationTime = ToFileTime(info.st_mtim);
    found.ftLastAccessTime = ToFileTime(info.st_atim);
    found.ftLastWriteTime = ToFileTime(info.st_mtim);
    std::memcpy(found.cFileName, name.c_str(), name.size() + 1);
    listing.found.push_back(found);
  };
  for (const char* dots : {".", ".."}) {
    struct stat info {};
    if (Matches(mask.c_str(), dots) && ::stat(folder.c_str(), &info) == 0) add(dots, info);
  }
  std::size_t firstNamed = listing.found.size();
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode)) continue;
    if (name.size() >= MAX_PATH || !Matches(mask.c_str(), name.c_str())) continue;
    if (kvi::dateijournal::IstJournal(name)) continue;
    if (S_ISREG(info.st_mode) && !InSicht(entry.path(), info)) continue;
    add(name, info);
  }
  for (const auto& [name, daneben] : kvi::dateijournal::NeueIn(folder)) {
    struct stat info {};
    if (name.size() < MAX_PATH && Matches(mask.c_str(), name.c_str()) &&
        ::lstat(daneben.c_str(), &info) == 0)
      add(name, info);
  }
  if (listing.found.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(listing.found.begin() + static_cast<std::ptrdiff_t>(firstNamed), listing.found.end(),
            NameBefore);
  *data = listing.found[0];
  listing.next = 1;
  SetLastError(0);
  return NewHandle(std::move(listing));
}

BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data) {
  auto it = OpenFiles().find(reinterpret_cast<intptr_t>(find));
  if (it == OpenFiles().end() || it->second.descriptor >= 0 || !data)
    return Fail(ERROR_INVALID_HANDLE);
  OpenFile& listing = it->second;
  if (listing.next >= listing.found.size()) return Fail(ERROR_NO_MORE_FILES);
  *data = listing.found[listing.next++];
  return 1;
}

BOOL FindClose(HANDLE find) {
  auto it = OpenFiles().find(reinterpret_cast<intptr_t>(find));
  if (it == OpenFiles().end() || it->second.descriptor >= 0) return Fail(ERROR_INVALID_HANDLE);
  OpenFiles().erase(it);
  return 1;
}

BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
  OpenFile* open = Find(file);
  if (!open) return Fail(ERROR_INVALID_HANDLE);
  struct stat info {};
  if (::fstat(open->descriptor, &info) != 0) return Fail(ERROR_ACCESS_DENIED);
  if (creation) *creation = ToFileTime(info.st_mtim);
  if (lastAccess) *lastAccess = ToFileTime(info.st_atim);
  if (lastWrite) *lastWrite = ToFileTime(info.st_mtim);
  return 1;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, FILETIME* localTime) {
  if (!fileTime || !localTime) return Fail(ERROR_INVALID_PARAMETER);
  *localTime = *fileTime;
  return 1;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
  if (!fileTime || !systemTime) return Fail(ERROR_INVALID_PARAMETER);
  unsigned long long steps =
      (static_cast<unsigned long long>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
  using namespace std::chrono;
  constexpr sys_days kStart = sys_days{year{1601} / January / 1};
  auto moment = kStart + duration_cast<milliseconds>(duration<long long, std::ratio<1, 10000000>>(
                             static_cast<long long>(steps)));
  sys_days day = floor<days>(moment);
  year_month_day date{day};
  hh_mm_ss time{moment - day};
  *systemTime = SYSTEMTIME{static_cast<WORD>(static_cast<int>(date.year())),
                           static_cast<WORD>(static_cast<unsigned>(date.month())),
                           static_cast<WORD>(weekday{day}.c_encoding()),
                           static_cast<WORD>(static_cast<unsigned>(date.day())),
                           static_cast<WORD>(time.hours().count()),
                           static_cast<WORD>(time.minutes().count()),
                           static_cast<WORD>(time.seconds().count()),
                           static_cast<WORD>(time.subseconds().count())};
  return 1;
}

DWORD GetTempPathA(DWORD size, char* buffer) {
  if (!kvi::MakeTempFolder()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  std::string folder = kvi::TempFolder();
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  if (!buffer || size < folder.size() + 1) return static_cast<DWORD>(folder.size() + 1);
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return static_cast<DWORD>(folder.size());
}

BOOL CreateDirectoryA(const char* name, const void* security) {
  std::filesystem::path path = kvi::MapBelowRoot(name ? name : "");
  if (path.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  std::error_code exists;
  if (InReadOnlyFolder(path) && !std::filesystem::exists(path, exists))
    return Fail(ERROR_ACCESS_DENIED);
  if (::mkdir(path.c_str(), 0755) == 0) {
    SetLastError(0);
    return 1;
  }
  if (errno == EEXIST) {
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return 1;
    }
    return Fail(ERROR_ALREADY_EXISTS);  // a file of that name
  }
  return Fail(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
}

DWORD GetFileAttributesA(const char* name) {
  std::filesystem::path path = kvi::MapBelowRoot(name ? name : "");
  using Sicht = kvi::dateijournal::Sicht;
  if (!path.empty()) {
    const Sicht sicht = kvi::dateijournal::Ansicht(path);
    if (sicht.art == Sicht::Art::Weg) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return INVALID_FILE_ATTRIBUTES;
    }
    if (sicht.art == Sicht::Art::Daneben) return FILE_ATTRIBUTE_ARCHIVE;
  }
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) {
    SetLastError(path.empty() ? ERROR_PATH_NOT_FOUND : ErrorOf(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
}

BOOL RemoveDirectoryA(const char* name) {
  std::filesystem::path path = kvi::MapBelowRoot(name ? name : "");
  if (path.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return Fail(ErrorOf(errno));
  if (!S_ISDIR(info.st_mode)) return Fail(ERROR_DIRECTORY);
  if (InReadOnlyFolder(path)) return Fail(ERROR_ACCESS_DENIED);
  if (::rmdir(path.c_str()) != 0)
    return Fail(errno == ENOTEMPTY || errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorOf(errno));
  SetLastError(0);
  return 1;
}

}  // extern "C"

namespace kvi {

bool GehalteneDateiAbwarten(const std::string& pfad, bool aendert, LocalTimeMs bis) {
  bool gewartet = false;
  for (;;) {
    const int descriptor = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return true;  // gone: nothing to wait for
    struct stat info {};
    Halt halt;
    bool frei = ::fstat(descriptor, &info) == 0 && Halten(descriptor, info, aendert, halt);
    if (frei) Loslassen(halt);
    ::close(descriptor);
    if (frei && !dateijournal::JournalDaneben(pfad)) return true;
    if (!gewartet) {
      gewartet = true;
      StopPoint("dateien.warten");
    }
    if (NowMs() >= bis) return false;
    Sleep(kHaltePause);
  }
}

}  // namespace kvi
