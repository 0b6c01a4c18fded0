#include "dbpathfix/path_fix.h"

#include <cstring>
#include <string>
#include <vector>

#include "sheetcore/setup/server_root.h"
#include "winapi/files.h"
#include "winapi/profile.h"
#include "winapi/services.h"

namespace kvi {
namespace {

constexpr std::size_t kServerRoot = 499;
constexpr std::size_t kPfad = 500;
constexpr char kCaption[] = "Sys.Ini";

std::string Lesen(const char* section, const char* key, const std::string& file) {
  std::vector<char> text(kPfad, '\0');
  GetPrivateProfileStringA(section, key, "", text.data(), static_cast<DWORD>(text.size()),
                           file.c_str());
  return text.data();
}

bool Vorhanden(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IstOrdner(const std::string& path) {
  const DWORD attribute = GetFileAttributesA(path.c_str());
  return attribute != INVALID_FILE_ATTRIBUTES && (attribute & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

int DbPfadKorrektur(const char* commandLine) {
  // The word may stand inside a longer argument ("/silent"): a substring, case-sensitive.
  const bool still = commandLine && std::strstr(commandLine, "silent");
  if (!still)
    MessageBoxA(nullptr, "Pfadkorrektur der Originaldateien in Sys.Ini ", kCaption, MB_OK);
  const std::string wurzel = ServerRootLesen(kServerRoot, false);
  if (wurzel.empty()) return 0;
  const std::string sysIni = wurzel + "\\sys\\sys.ini";
  std::string datenWurzel = Lesen("Parameters", "DataRoot", sysIni);
  if (datenWurzel.empty()) return 0;
  if (datenWurzel.back() == '\\') datenWurzel.pop_back();

  const std::string orgDb = Lesen("SYSTEM_DB", "OrgDB", sysIni);
  if (!orgDb.empty() && IstOrdner(orgDb)) return 0;
  // A system ini that can not be written is said (naming it) and ends the run with the exit code
  // 1: the correction was not made, and the setup learns it also when the run is silent.
  auto nichtGeschrieben = [&] {
    if (!still)
      MessageBoxA(nullptr,
                  ("Die Datei " + sysIni +
                   " kann nicht geschrieben werden. Die Pfadkorrektur der Originaldateien ist "
                   "nicht vorgenommen.")
                      .c_str(),
                  kCaption, MB_OK);
    return 1;
  };
  if (!WritePrivateProfileStringA("SYSTEM_DB", "_OrgDB_old", orgDb.c_str(), sysIni.c_str()))
    return nichtGeschrieben();

  // The reference database is the candidate that holds "address": "\Original", else
  // "\original\ger".
  std::string neu = datenWurzel + "\\Original";
  if (!Vorhanden(neu)) return 0;
  if (!Vorhanden(neu + "\\address")) {
    neu = datenWurzel + "\\original\\ger";
    if (!Vorhanden(neu) || !Vorhanden(neu + "\\address")) return 0;
  }
  if (!WritePrivateProfileStringA("SYSTEM_DB", "OrgDB", neu.c_str(), sysIni.c_str()))
    return nichtGeschrieben();
  if (!still) {
    const std::string text =
        "Die Pfadkorrektur der Originaldateien wurde vorgenonnem.\r\n[SYSTEM_DB]\r\nOrgDB=" + neu;
    MessageBoxA(nullptr, text.c_str(), kCaption, MB_OK);
    ShowInEditor(sysIni);
  }
  return 0;
}

}  // namespace kvi
