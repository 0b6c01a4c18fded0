// The registry profile functions of the host: single values read and written, every result the
// registry's status code or the value read. GetProfileString32 itself is the platform's one
// build (platform/winapi/registry_profile/), which this library exports beside these.
#include <cstring>

#include "formview32/exports.h"
#include "winapi/registry_profile/registry_profile.h"

namespace {

// The texts of GetProfileString32HKCU: at most this many characters, and the buffer one more.
constexpr DWORD kTextSize = 260;

}  // namespace

LONG GetProfileString32HKCU(const char* subKey, const char* valueName, char* destination, int) {
  char text[kTextSize + 1] = {};
  const LONG status =
      GetProfileString32(HKEY_CURRENT_USER, subKey, valueName, REG_SZ, text, kTextSize);
  // The characters read and their closing zero, so that no tail of a longer text that the
  // destination held stays behind them ("HP" over "ABCDEFGH" is "HP", not "HPCDEFGH"); a text of
  // the whole 260 characters fills the destination without one. An empty text leaves the
  // destination as it was.
  const std::size_t length = strnlen(text, kTextSize);
  if (length > 0 && destination) {
    std::memcpy(destination, text, length);
    if (length < kTextSize) destination[length] = '\0';
  }
  return status;
}

int32_t GetProfileInt32(const char* subKey, const char* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  // Room for a value longer than a number, so that a text is seen as one and not read as the
  // number its first four bytes make ("abc" is no 6513249).
  unsigned char bytes[8] = {};
  DWORD type = REG_NONE;
  DWORD size = sizeof bytes;
  const LONG status = RegQueryValueExA(key, valueName, nullptr, &type, bytes, &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(int32_t)) return 0;
  int32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

LONG SetProfileString32(HKEY root, const char* subKey, const char* valueName, DWORD type,
                        const void* data, DWORD size) {
  HKEY key = nullptr;
  LONG status = RegOpenKeyExA(root, subKey, 0, KEY_WRITE, &key);
  // Only a key that does not exist is made; any other failure is the answer.
  if (status == ERROR_FILE_NOT_FOUND)
    status = RegCreateKeyExA(root, subKey, 0, "REG_SZ", REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                             &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  status = RegSetValueExA(key, valueName, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  return status;
}

LONG SetProfileInt32(const char* subKey, const char* valueName, int32_t value) {
  return SetProfileString32(HKEY_CURRENT_USER, subKey, valueName, REG_DWORD, &value, sizeof value);
}
