// The Windows version code of the installer script from sysutil32's version bit set.
#pragma once

#include <cstdint>

namespace kvi::setup {

// 1 for 0x8000 (Windows 95); otherwise the first of 0x10000, 0x20000, 0x40000, 0x80000,
// 0x100000, 0x200000, 0x400000, 0x800000 in the set gives 2 to 9; none of them gives 4.
int VersionsCode(uint32_t bits);

}  // namespace kvi::setup
