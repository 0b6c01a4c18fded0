// Old shortcut files removed from a folder and its subfolders.
#include <string>
#include <vector>

#include "setuputil32/exports.h"
#include "winapi/files.h"

namespace {

// A folder that names no folder below a drive or share: empty, a drive ("C:", "C:\"), a share
// ("\\SERVER\KVI") or the root of everything ("\", "C:\.\").
bool IstWurzel(const std::string& folder) {
  std::string rest = folder;
  const bool freigabe = rest.rfind("\\\\", 0) == 0;
  if (rest.size() >= 2 && rest[1] == ':') rest.erase(0, 2);
  int teile = 0;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t ende = rest.find_first_of("\\/", start);
    if (ende == std::string::npos) ende = rest.size();
    const std::string teil = rest.substr(start, ende - start);
    if (!teil.empty() && teil != ".") ++teile;
    start = ende + 1;
  }
  return teile == 0 || (freigabe && teile <= 2);
}

// Deletes every entry of `folder` (ending with a backslash) that matches `pattern`, subfolders
// with everything in them; links are deleted as links, never followed. Names beginning with a
// point are skipped. True when anything matched.
bool Loeschen(const std::string& folder, const std::string& pattern) {
  WIN32_FIND_DATAA eintrag{};
  HANDLE suche = FindFirstFileExA((folder + pattern).c_str(), FindExInfoStandard, &eintrag,
                                  FindExSearchNameMatch, nullptr, 0);
  if (suche == INVALID_HANDLE_VALUE) return false;
  do {
    if (eintrag.cFileName[0] == '.') continue;
    const std::string pfad = folder + eintrag.cFileName;
    const bool ordner = (eintrag.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                        !(eintrag.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (ordner) {
      Loeschen(pfad + "\\", "*.*");
      RemoveDirectoryA(pfad.c_str());
    } else {
      DeleteFileA(pfad.c_str());
    }
  } while (FindNextFileA(suche, &eintrag));
  FindClose(suche);
  return true;
}

}  // namespace

// 0 when the search ran to its end, 1 when nothing matched. An empty folder or the root of a
// drive or share is refused as matching nothing: the removal never reaches a whole drive.
int ISDeleteOldLink(const char* folder, const char* pattern) {
  if (!folder || !pattern) return -1;
  std::string ordner = folder;
  if (ordner.size() >= 2 && ordner.front() == '"' && ordner.back() == '"')
    ordner = ordner.substr(1, ordner.size() - 2);
  if (IstWurzel(ordner)) return 1;
  if (ordner.back() != '\\') ordner += '\\';
  return Loeschen(ordner, pattern) ? 0 : 1;
}
