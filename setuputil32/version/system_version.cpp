// The Windows version as one code for the installer script, from sysutil32's version bit set.
#include "setuputil32/version/system_version.h"

#include <cstdint>

#include "setuputil32/exports.h"
#include "winapi/library.h"

namespace {

using KVI_GetSystemVersionExFunction = uint32_t (*)();

// The first bit of the set that is there gives the code; none of them: 4.
struct Abbildung {
  uint32_t bit;
  int code;
};
constexpr Abbildung kCodes[] = {
    {0x8000, 1},   {0x10000, 2},  {0x20000, 3},  {0x40000, 4},  {0x80000, 5},
    {0x100000, 6}, {0x200000, 7}, {0x400000, 8}, {0x800000, 9},
};

}  // namespace

namespace kvi::setup {

int VersionsCode(uint32_t bits) {
  for (const Abbildung& a : kCodes)
    if (bits & a.bit) return a.code;
  return 4;
}

}  // namespace kvi::setup

// Code 4 unless sysutil32 is there with its KVI_GetSystemVersionEx: then 1 (Windows 95) to 9
// (Windows XP) by its bit set, 4 for every system without a listed bit.
int ISGetSystemVersion(int* code) {
  if (!code) return -1;
  *code = 4;
  HMODULE bibliothek = LoadLibraryA("sysutil32.dll");
  if (!bibliothek) return 0;
  const auto abfrage = reinterpret_cast<KVI_GetSystemVersionExFunction>(
      GetProcAddress(bibliothek, "KVI_GetSystemVersionEx"));
  if (abfrage) *code = kvi::setup::VersionsCode(abfrage());
  FreeLibrary(bibliothek);
  return 0;
}
