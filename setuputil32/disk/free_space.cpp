// The free space of a disk in kB as the installer script reads it.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "setuputil32/exports.h"
#include "winapi/library.h"
#include "winapi/machine.h"

namespace {

using GetDiskFreeSpaceExFunction = BOOL (*)(const char*, uint64_t*, uint64_t*, uint64_t*);

// The largest number the script reads as a signed decimal.
constexpr uint64_t kHoechstens = std::numeric_limits<int32_t>::max();

}  // namespace

// The extended query when the system has it (free bytes / 1024), else the classic one
// (sectors per cluster x free clusters / 32, times bytes per sector / 32, each quotient cut); both
// in 64 bits and written as a signed decimal of at most 2147483647; "0" when the query fails.
// The caller's root path is not changed: the lower-case copy is the function's own.
int IsGetDiskFreeSpaceKB(const char* root, char* text) {
  if (!root || !text) return -1;
  std::string wurzel = root;
  for (char& c : wurzel)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  uint64_t kb = 0;
  bool ok = false;
  const auto erweitert = reinterpret_cast<GetDiskFreeSpaceExFunction>(
      GetProcAddress(GetModuleHandleA("KERNEL32.DLL"), "GetDiskFreeSpaceExA"));
  if (erweitert) {
    uint64_t frei = 0, gesamt = 0, freiGesamt = 0;
    ok = erweitert(wurzel.c_str(), &frei, &gesamt, &freiGesamt);
    kb = freiGesamt / 1024;
  } else {
    DWORD sektoren = 0, bytes = 0, freieCluster = 0, cluster = 0;
    ok = GetDiskFreeSpaceA(wurzel.c_str(), &sektoren, &bytes, &freieCluster, &cluster);
    kb = (static_cast<uint64_t>(sektoren) * freieCluster / 32) * (bytes / 32);
  }
  std::snprintf(text, 12, "%ld", ok ? static_cast<long>(kb < kHoechstens ? kb : kHoechstens) : 0L);
  return 0;
}
