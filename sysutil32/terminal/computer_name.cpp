// KVI_GetComputerNameEx: the computer's name, or in a terminal-server session on Windows 5.x the
// name of the client the user works at.
#include <algorithm>
#include <cstring>

#include "sysutil32/exports.h"
#include "sysutil32/version/system_version.h"
#include "winapi/library.h"
#include "winapi/system.h"

namespace {

constexpr uint32_t kSmallestCapacity = 16;  // a computer name and its closing zero
constexpr char kSchwerwiegend[] = "Schwerwiegender Fehler";
constexpr char kUnbekannt[] = "unknown";

}  // namespace

int KVI_GetComputerNameEx(char* buffer, uint32_t capacity) {
  using namespace kvi::sysutil;
  if (capacity < kSmallestCapacity || !buffer) return 0;
  if (!(KVI_GetSystemVersionEx() & kWindows5x) || GetSystemMetrics(SM_REMOTESESSION) == 0) {
    DWORD size = capacity;
    return GetComputerNameA(buffer, &size) ? static_cast<int>(size) : 0;
  }
  HMODULE wtsapi = LoadLibraryA("Wtsapi32.dll");
  if (!wtsapi) {
    MessageBoxA(nullptr, "Wtsapi32 konnte nicht geladen werden.", kSchwerwiegend, MB_OK);
    return 0;
  }
  auto query = reinterpret_cast<WTSQuerySessionInformationFunction>(
      GetProcAddress(wtsapi, "WTSQuerySessionInformationA"));
  auto release = reinterpret_cast<WTSFreeMemoryFunction>(GetProcAddress(wtsapi, "WTSFreeMemory"));
  if (!query || !release) {
    MessageBoxA(nullptr,
                "WTSQuerySessionInformation() oder WTSFreeMemory() konnte in der Wtsapi32.dll "
                "nicht gefunden werden.",
                kSchwerwiegend, MB_OK);
    FreeLibrary(wtsapi);
    return 0;
  }
  char* client = nullptr;
  DWORD bytes = 0;
  int result = 0;
  if (query(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, WTSClientName, &client, &bytes)) {
    // At most the capacity less one, and always a closing zero.
    const std::size_t length = strnlen(client, std::min<std::size_t>(bytes, capacity - 1));
    std::memcpy(buffer, client, length);
    buffer[length] = '\0';
    release(client);
    // The characters delivered, as the computer name's own branch answers: the query's byte
    // count holds the closing zero and the characters the capacity left out, and a caller that
    // takes it as the length would read past the text.
    result = static_cast<int>(length);
  } else {
    std::memcpy(buffer, kUnbekannt, sizeof kUnbekannt);
  }
  FreeLibrary(wtsapi);
  return result;
}
