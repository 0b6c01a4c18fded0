// KVI_GetSystemVersionEx: the version records of the system read into the bit set of
// version/system_version.h.
#include "sysutil32/version/system_version.h"

#include <cstring>

#include "sysutil32/exports.h"
#include "winapi/paths.h"
#include "winapi/registry.h"
#include "winapi/system.h"

namespace kvi::sysutil {
namespace {

// Where the system keeps its product type when it has no extended version record.
constexpr char kProductOptions[] = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";
// Leaves room for 79 characters; a longer value makes the query fail and yields no product bit.
constexpr DWORD kProductTypeSize = 80;

// The service text carries its letter after a blank, so " A" on 4.10 gives kWindows98Se. The first
// character is tested so that an empty text yields no mark.
uint32_t Windows95Bit(const OSVERSIONINFOEXA& info) {
  if (info.dwMajorVersion != 4) return 0;
  const char mark = info.szCSDVersion[0] ? info.szCSDVersion[1] : '\0';
  switch (info.dwMinorVersion) {
    case 0:
      return mark == 'C' ? kWindows95Osr2 : kWindows95;
    case 10:
      return mark == 'A' ? kWindows98Se : kWindows98;
    case 90:
      return kWindowsMe;
    default:
      return 0;
  }
}

// Majors 3 and 4 count whatever their minor, so 3.51 is kWindowsNt3; an unknown version such as
// 6.1 gives 0.
uint32_t NtBit(const OSVERSIONINFOEXA& info) {
  if (info.dwMajorVersion == 3) return kWindowsNt3;
  if (info.dwMajorVersion == 4) return kWindowsNt4;
  if (info.dwMajorVersion != 5) return 0;
  switch (info.dwMinorVersion) {
    case 0:
      return kWindows2000;
    case 1:
      return kWindowsXp;
    case 2:
      return kWindows2003;
    default:
      return 0;
  }
}

// Datacenter is tested before enterprise and replaces the plain server bit: suite 0x82 gives only
// kDatacenter. Blade is added on top, so 0x400 gives 0x4 | 0x20.
uint32_t ProductBitsOfRecord(const OSVERSIONINFOEXA& info) {
  if (info.wProductType == VER_NT_WORKSTATION)
    return (info.wSuiteMask & VER_SUITE_PERSONAL) ? kPersonal : kWorkstation;
  if (info.wProductType != VER_NT_SERVER && info.wProductType != VER_NT_DOMAIN_CONTROLLER) return 0;
  uint32_t bits = kServer;
  if (info.wSuiteMask & VER_SUITE_DATACENTER)
    bits = kDatacenter;
  else if (info.wSuiteMask & VER_SUITE_ENTERPRISE)
    bits = kEnterprise;
  if (info.wSuiteMask & VER_SUITE_BLADE) bits |= kBlade;
  return bits;
}

// Fallback for systems that fill only the plain record. A missing key or value, or another text
// such as "LanmanNT", gives 0.
uint32_t ProductBitsOfRegistry() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductOptions, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return 0;
  char type[kProductTypeSize] = {};
  DWORD size = sizeof type - 1;  // the last byte stays the text's end
  LONG read =
      RegQueryValueExA(key, "ProductType", nullptr, nullptr, reinterpret_cast<BYTE*>(type), &size);
  // Closed before the result is examined, so the failure path releases the key too.
  RegCloseKey(key);
  if (read != ERROR_SUCCESS) return 0;
  if (kvi::SameTextNoCase(type, "WINNT")) return kWorkstation;
  if (kvi::SameTextNoCase(type, "SERVERNT")) return kServer;
  return 0;
}

}  // namespace
}  // namespace kvi::sysutil

// Asks for the extended record first, then the plain one, and returns 0 when neither is delivered
// or the platform is unknown. The 95 family gets a version bit alone.
uint32_t KVI_GetSystemVersionEx() {
  using namespace kvi::sysutil;
  OSVERSIONINFOEXA info{};
  info.dwOSVersionInfoSize = sizeof info;
  const bool extended = GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info));
  if (!extended) {
    OSVERSIONINFOA plain{};
    plain.dwOSVersionInfoSize = sizeof plain;
    if (!GetVersionExA(&plain)) return 0;
    // The extended record begins with the plain one's fields, so the copy lets both paths share
    // the code below; product type and suite stay zero.
    std::memcpy(&info, &plain, sizeof plain);
  }
  if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return Windows95Bit(info);
  if (info.dwPlatformId != VER_PLATFORM_WIN32_NT) return 0;
  // After the fallback the record holds no product type, hence the registry. The two halves are
  // independent: 6.1 as a workstation yields just 0x2.
  return NtBit(info) | (extended ? ProductBitsOfRecord(info) : ProductBitsOfRegistry());
}
