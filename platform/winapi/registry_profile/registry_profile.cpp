#include "winapi/registry_profile/registry_profile.h"

extern "C" {

LONG GetProfileString32(HKEY root, const char* subKey, const char* valueName, DWORD type,
                        void* buffer, DWORD size) {
  // Callers read texts and test the text rather than the code: whatever fails, they find an
  // empty text, never the bytes of an earlier value.
  if (buffer && size > 0) static_cast<char*>(buffer)[0] = '\0';
  HKEY key = nullptr;
  LONG error = RegOpenKeyExA(root, subKey, 0, KEY_READ, &key);
  if (error != ERROR_SUCCESS) return error;
  error = RegQueryValueExA(key, valueName, nullptr, &type, static_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return error;
}

}  // extern "C"
