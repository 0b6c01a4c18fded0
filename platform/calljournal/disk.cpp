// The disk steps and check sums that every part of the journal of a call's files uses
// (calljournal/journal_intern.h).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "calljournal/journal_intern.h"

namespace kvi::dateijournal::intern {

// pwrite may take fewer bytes than asked, so the rest goes on from where it stopped: of 10 bytes
// at 100 with 4 written, 6 follow at 104. Empty `bytes` succeeds without a write.
bool SchreibenAb(int fd, std::string_view bytes, uint64_t ab) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(ab));
    if (n < 0 && errno == EINTR) continue;
    // A write that makes no progress counts as failed; going on would loop without end.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    ab += static_cast<uint64_t>(n);
  }
  return true;
}

// The caller sizes `bytes` to what it wants. The result is the count read, smaller where the file
// ends early, or -1 on an error; `bytes` is not shortened to that count.
int64_t LesenAb(int fd, std::string& bytes, uint64_t ab) {
  std::size_t fertig = 0;
  while (fertig < bytes.size()) {
    const ssize_t n =
        ::pread(fd, bytes.data() + fertig, bytes.size() - fertig, static_cast<off_t>(ab + fertig));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    fertig += static_cast<std::size_t>(n);
  }
  return static_cast<int64_t>(fertig);
}

bool GanzLesen(int fd, std::string& bytes, uint64_t ab) {
  return LesenAb(fd, bytes, ab) == static_cast<int64_t>(bytes.size());
}

// Syncing a file does not promise that its name in the folder reaches the disk; the folder's own
// fsync is for names made, renamed or removed.
bool OrdnerSichern(const fs::path& ordner) {
  const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool gut = ::fsync(fd) == 0;
  ::close(fd);
  return gut;
}

bool OrdnerSichern(const std::set<fs::path>& ordner) {
  bool gut = true;
  // The call stands before `&&`, so the remaining folders are still synced after one has failed.
  for (const fs::path& o : ordner) gut = OrdnerSichern(o) && gut;
  return gut;
}

bool DateiSichern(const fs::path& pfad) {
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool gut = ::fdatasync(fd) == 0;
  ::close(fd);
  return gut;
}

// `+=` appends without a separator and replaces no extension: "a.dat" with ".ok" becomes
// "a.dat.ok".
fs::path MitEndung(const fs::path& pfad, std::string_view endung) {
  fs::path mit = pfad;
  mit += endung;
  return mit;
}

bool AufrufHalten(int fd, Halt& halt, const struct stat* info) {
  if (!(info ? kvi::Halten(fd, *info, true, halt) : kvi::Halten(fd, true, halt))) return false;
  kvi::AlsAufrufHalten(halt);
  return true;
}

uint32_t LageFehler(Lage lage) {
  return lage == Lage::Frei          ? 0
         : lage == Lage::Gehalten    ? kGehalten
         : lage == Lage::Beschaedigt ? kBeschaedigt
                                     : kSchreibfehler;
}

// lstat does not follow links, so a link whose target is gone still counts as there.
bool Da(const fs::path& pfad) {
  struct stat info {};
  return ::lstat(pfad.c_str(), &info) == 0;
}

void Freigeben(int& fd, Halt& halt) {
  kvi::Loslassen(halt);
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// True with `fd` at -1 means that the file could not be opened, and nothing is held; false means
// that it opened but the hold was refused.
bool HaltenWoDa(const fs::path& pfad, int& fd, Halt& halt, bool fuerAufruf) {
  fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  if (fuerAufruf ? AufrufHalten(fd, halt) : kvi::Halten(fd, true, halt)) return true;
  ::close(fd);
  fd = -1;
  return false;
}

// An end exactly at the process's file size limit still fits; a limit that can not be read counts
// as none.
bool UeberGrenze(uint64_t ende) {
  struct rlimit grenze {};
  return ::getrlimit(RLIMIT_FSIZE, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY &&
         ende > grenze.rlim_cur;
}

// An empty file gives an empty string, not nullopt. `*gehalten` is only ever set to true, so the
// caller starts it at false.
std::optional<std::string> KleineDateiLesen(const fs::path& pfad, std::size_t hoechstens,
                                            bool* gehalten) {
  int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> inhalt;
  struct stat info {};
  Halt halt;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<uint64_t>(info.st_size) <= hoechstens) {
    // Without `gehalten` the file is read without taking a hold.
    if (gehalten && !kvi::Halten(fd, info, true, halt)) {
      *gehalten = true;
    } else {
      std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
      if (GanzLesen(fd, bytes, 0)) inhalt = std::move(bytes);
    }
  }
  Freigeben(fd, halt);
  return inhalt;
}

// FNV-1a in 64 bits. Passing an earlier result as `summe` continues it, as if both pieces were
// one.
uint64_t Pruefsumme(std::string_view bytes, uint64_t summe) {
  for (unsigned char c : bytes) summe = (summe ^ c) * 1099511628211ULL;
  return summe;
}

// Four lanes take 8 bytes each per round of 32, the tail goes through Pruefsumme: 70 bytes make
// two rounds and leave 6.
uint64_t Streusumme(std::string_view bytes, uint64_t saat) {
  constexpr uint64_t kMal = 0x9E3779B97F4A7C15ULL;
  constexpr uint64_t kMisch = 0xBF58476D1CE4E5B9ULL;
  uint64_t spur[4] = {saat, saat ^ kMal, saat + kMal, ~saat};
  std::size_t i = 0;
  for (; i + 32 <= bytes.size(); i += 32)
    for (int j = 0; j < 4; ++j) {
      uint64_t wort = 0;
      std::memcpy(&wort, bytes.data() + i + 8 * j, sizeof wort);
      const uint64_t x = spur[j] ^ (wort * kMal);
      spur[j] = ((x << 31) | (x >> 33)) * kMisch;
    }
  // The length is the start value, so it counts even when no tail is left.
  uint64_t summe = Pruefsumme(bytes.substr(i), bytes.size());
  for (uint64_t s : spur) summe = (summe ^ s) * kMisch + (summe >> 29);
  return summe;
}

// The last 8 bytes must be the sum of all before them, begun with `saat`.
bool Besiegelt(std::string_view bytes, uint64_t saat) {
  uint64_t summe = 0;
  if (bytes.size() < sizeof summe) return false;
  std::memcpy(&summe, bytes.data() + bytes.size() - sizeof summe, sizeof summe);
  return summe == Pruefsumme(bytes.substr(0, bytes.size() - sizeof summe), saat);
}

// Mixing nonce and number into the start value ties a sum to its journal and place, so bytes
// copied from another do not match.
uint64_t Saat(uint64_t nonce, uint32_t nummer) {
  std::string bytes(reinterpret_cast<const char*>(&nonce), sizeof nonce);
  bytes.append(reinterpret_cast<const char*>(&nummer), sizeof nummer);
  return Pruefsumme(bytes, 14695981039346656037ULL);
}

// On false neither `ein` nor `wert` has changed; a last line without its line end is refused.
bool Zeile(std::string_view& ein, std::string& wert, std::size_t hoechstens) {
  const std::size_t ende = ein.find('\n');
  if (ende == std::string_view::npos || ende > hoechstens) return false;
  wert.assign(ein.substr(0, ende));
  ein.remove_prefix(ende + 1);
  return true;
}

// The views point into `text`, which must outlive them. "a\n\nb" gives "a", "" and "b"; "a\n"
// gives only "a".
std::vector<std::string_view> Zeilen(std::string_view text) {
  std::vector<std::string_view> zeilen;
  while (!text.empty()) {
    const std::size_t ende = std::min(text.find('\n'), text.size());
    zeilen.push_back(text.substr(0, ende));
    text.remove_prefix(std::min(text.size(), ende + 1));
  }
  return zeilen;
}

bool NurZiffern(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with single dashes between them: "12-5" passes, "-12" and "12--5" do not. Callers build
// file names from such marks, and no slash or dot can get in.
bool KennungInForm(std::string_view kennung) {
  constexpr std::size_t kHoechstens = 80;
  if (kennung.empty() || kennung.size() > kHoechstens || kennung.front() == '-' ||
      kennung.back() == '-' || kennung.find("--") != std::string_view::npos)
    return false;
  return std::all_of(kennung.begin(), kennung.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

}  // namespace kvi::dateijournal::intern
