#include "uncpath32/universal_name.h"

#include <cstring>

#include "uncpath32/exports.h"
#include "winapi/machine.h"

namespace {

HINSTANCE thisInstance = nullptr;

constexpr uint32_t kProcessAttach = 1;

// The system calls the entry point when it attaches the library.
__attribute__((constructor)) void Angehaengt() {
  DllEntryPoint(kvi::InstanceOf(reinterpret_cast<const void*>(&DllEntryPoint)), kProcessAttach,
                nullptr);
}

}  // namespace

namespace kvi::unc {

HINSTANCE ThisInstance() {
  return thisInstance;
}

}  // namespace kvi::unc

int DllEntryPoint(HINSTANCE instance, uint32_t reason, void*) {
  if (reason == kProcessAttach) thisInstance = instance;
  return 1;
}

// The caller's buffer is emptied first; on success it gets the universal name, at most the
// block's room less its address field. The result is the query's status.
uint32_t NetGetUniversalName(const char* lpMapping, char* lpUniversal) {
  if (!lpUniversal) return ERROR_INVALID_PARAMETER;
  lpUniversal[0] = '\0';
  alignas(UNIVERSAL_NAME_INFOA) unsigned char block[kvi::unc::kBlock];
  DWORD size = sizeof block;
  const DWORD status = WNetGetUniversalNameA(lpMapping, UNIVERSAL_NAME_INFO_LEVEL, block, &size);
  if (status != 0) return status;
  const char* name = reinterpret_cast<const UNIVERSAL_NAME_INFOA*>(block)->lpUniversalName;
  const std::size_t n = name ? strnlen(name, kvi::unc::kNamensRaum - 1) : 0;
  std::memcpy(lpUniversal, name, n);
  lpUniversal[n] = '\0';
  return 0;
}
