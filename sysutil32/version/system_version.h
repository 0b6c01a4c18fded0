// The Windows version and edition as one bit set: exactly one version bit (or none for a
// version the table does not know), and on the NT family the product bits.
#pragma once

#include <cstdint>

namespace kvi::sysutil {

// Version bits. Windows 95 family: 4.0 (second character of the service text "C": OSR2),
// 4.10 ("A": second edition), 4.90. NT family: major 3, major 4, 5.0, 5.1, 5.2.
constexpr uint32_t kWindows95 = 0x8000;
constexpr uint32_t kWindows95Osr2 = 0x10000;
constexpr uint32_t kWindows98 = 0x20000;
constexpr uint32_t kWindows98Se = 0x40000;
constexpr uint32_t kWindowsMe = 0x80000;
constexpr uint32_t kWindowsNt3 = 0x100000;
constexpr uint32_t kWindowsNt4 = 0x200000;
constexpr uint32_t kWindows2000 = 0x400000;
constexpr uint32_t kWindowsXp = 0x800000;
constexpr uint32_t kWindows2003 = 0x1000000;
// Every version bit of the Windows 95 family, and of the NT versions 5.x.
constexpr uint32_t kWindows95Family = 0xF8000;
constexpr uint32_t kWindows5x = kWindows2000 | kWindowsXp | kWindows2003;

// Product bits, NT family only.
constexpr uint32_t kPersonal = 0x1;     // workstation with the personal suite
constexpr uint32_t kWorkstation = 0x2;  // workstation without it ("WINNT")
constexpr uint32_t kServer = 0x4;       // server, neither datacenter nor enterprise ("SERVERNT")
constexpr uint32_t kEnterprise = 0x8;   // server with the enterprise suite
constexpr uint32_t kDatacenter = 0x10;  // server with the datacenter suite
constexpr uint32_t kBlade = 0x20;       // server with the blade suite, besides one of the above
constexpr uint32_t kServerBits = kServer | kEnterprise | kDatacenter;

}  // namespace kvi::sysutil
