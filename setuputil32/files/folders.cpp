// A folder's long-name test and the temporary folder.
#include <algorithm>
#include <cstring>
#include <string>

#include "setuputil32/exports.h"
#include "winapi/files.h"

namespace {

constexpr std::size_t kTempPfad = 254;  // characters the caller's buffer takes

}  // namespace

// Creates "123456789.1" in the folder (replacing an old one) and deletes it again: -1 when it
// can not be created, else 0.
int ISDirCanLongName(const char* folder, int* answer) {
  if (!folder || !answer) return -1;
  std::string datei = folder;
  if (datei.empty() || datei.back() != '\\') datei += '\\';
  datei += "123456789.1";
  HANDLE file = CreateFileA(datei.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *answer = -1;
    return 0;
  }
  CloseHandle(file);
  DeleteFileA(datei.c_str());
  *answer = 0;
  return 0;
}

int IsGetTempPath(char* buffer) {
  if (!buffer) return -1;
  char pfad[MAX_PATH] = {};
  const DWORD laenge = GetTempPathA(sizeof pfad, pfad);
  const std::size_t n = laenge < sizeof pfad ? std::min<std::size_t>(laenge, kTempPfad) : 0;
  std::memcpy(buffer, pfad, n);
  buffer[n] = '\0';
  return 0;
}
