/*
 * Gathers settings from the system ini, the registry, the session and the database and hands them
 * out as plain C blocks and strings. Ini values go through ReadIni, which keeps a missing key
 * (default) apart from an unreadable ini (empty text). Most results lie in a static buffer of
 * their function, so a second call changes what an earlier pointer shows. KVI_GetUserLongName
 * instead gives the caller a heap copy, and MakeDir works on the disk.
 */
#include "officecore3/parameters.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "calljournal/running_call.h"
#include "officecore3/database.h"
#include "officecore3/session.h"
#include "officecore3/texts.h"
#include "winapi/paths.h"
#include "winapi/profile.h"
#include "winapi/registry.h"

namespace {

constexpr const char* kOptions = "SOFTWARE\\Kalvinta GmbH\\Nordavel\\Options";

// Takes the size from the array itself. A longer text is cut and still ends with a null: a char[9]
// keeps 8 characters.
template <std::size_t N>
void CopyText(char (&out)[N], const std::string& text) {
  std::snprintf(out, N, "%s", text.c_str());
}

// A setting of the system ini, each of which decides where data go (folders, paths): the value,
// or `fallback` where the key is missing. Where the ini can not be read (another workstation
// writes it at this moment, beyond the wait), the setting is empty, never the fallback: inside a
// guarded call the call is refused with the file named already (winapi/files.cpp); outside one
// the clerk is told here.
template <std::size_t N>
void ReadIni(char (&out)[N], const char* section, const char* key, const char* fallback) {
  // The return value tells whether the ini could be read, the optional whether the key was there;
  // only a readable ini without the key leads to the fallback.
  std::optional<std::string> value;
  if (kvi::ReadSetting(section, key, kvi::kSystemIni, value)) {
    CopyText(out, value.value_or(fallback));
    return;
  }
  out[0] = '\0';
  if (kvi::ImGeschuetztenAufruf()) return;
  const std::string text = std::string("Die Einstellung ") + key + " in " + kvi::kSystemIni +
                           " ist nicht zu lesen; ein anderer Arbeitsplatz ändert die Datei "
                           "gerade. Bitte versuchen Sie es in einem Augenblick noch einmal.";
  MessageBoxExA(nullptr, text.c_str(), "Fehler", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, 0);
}

}  // namespace

extern "C" {

const TSYSTEMPARAMETER* GetSystemParameter() {
  static TSYSTEMPARAMETER block;
  block = TSYSTEMPARAMETER{};
  ReadIni(block.systemPath, "SystemParameter", "SystemPath", "\\sys");
  ReadIni(block.poBoxPath, "SystemParameter", "PoBoxPath", "");
  return &block;
}

const TOFFICEPARAMETER* GetOfficeParameter(const char* key) {
  static TOFFICEPARAMETER block;
  block = TOFFICEPARAMETER{};
  // A null or empty key means section "KVI". A key without a section of its own gets both
  // defaults.
  const char* section = key && *key ? key : "KVI";
  ReadIni(block.dataPath, section, "DataPath", "\\DATA\\");
  ReadIni(block.documentPath, section, "DocPath", "\\DATA\\DOC\\");
  return &block;
}

const char* GetLocaleParameter() {
  return "KVILOCAL.INI";
}

const char* KVI_GetLocaleParameter() {
  static char folder[256];
  folder[0] = '\0';
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kOptions, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return folder;
  DWORD type = 0;
  // Goes in as the buffer's capacity; a longer value makes the query fail, which ends in the empty
  // text below.
  DWORD size = sizeof folder;
  const LONG status =
      RegQueryValueExA(key, "MappingRoot", nullptr, &type, reinterpret_cast<BYTE*>(folder), &size);
  RegCloseKey(key);
  // Only a text that fits is a folder; a cut one would name another.
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) folder[0] = '\0';
  // The registry does not promise a closing null, so a value filling all 256 bytes is ended here.
  folder[sizeof folder - 1] = '\0';
  return folder;
}

const TUSEROFFICE* KVI_GetUserOffice() {
  static TUSEROFFICE block;
  block = TUSEROFFICE{};
  const kvi::Session& session = kvi::CurrentSession();
  block.userNumber = session.userNumber;
  CopyText(block.user, session.user);
  CopyText(block.workstation, session.workstation);
  // The name needs the database; if the table can't be used or the number isn't found, it stays
  // empty while the session's number and short name are still handed out.
  CKVI_ClassBase user(session.database, "USER", "USERSA", "");
  int32_t number = session.userNumber;
  if (user.Record() && user.DoRecord(&number, "I_US_AUTO", ISAM_GET_EQUAL) == ISAM_OK) {
    user.GetStrField(block.name, "D_US_NAME", sizeof block.name);
    Strip(block.name);
  }
  const char* code = nullptr;
  KVI_GetOfficeStringValue(session.database, "D_OF_SO_KDID", &code, 0);
  CopyText(block.officeCode, code ? code : "");
  return &block;
}

const char* KVI_GetPath(int kind) {
  static char folder[260];
  const std::string key = "Path" + std::to_string(kind);
  ReadIni(folder, "SystemParameter", key.c_str(),
          kind == 2   ? "\\DATA\\MAHNANL\\"
          : kind == 4 ? "\\DATA\\BENUTZER\\"
                      : "");
  const std::size_t length = std::strlen(folder);
  // An empty folder stays empty, since a lone "\" would name the root. "K:\anlagen" becomes
  // "K:\anlagen\", "K:\ber\" stays as it is.
  if (length > 0 && length + 1 < sizeof folder && folder[length - 1] != '\\') {
    folder[length] = '\\';
    folder[length + 1] = '\0';
  }
  return folder;
}

int KVI_GetOffice() {
  return static_cast<int>(KVI_GetOfficeLongValue(nullptr, "D_OF_NR", 0, 0));
}

// On ISAM_OK `*name` is a strdup copy that the caller has to free; on a failure it is null. The
// unnamed parameters are ignored.
int KVI_GetUserLongName(CKVI_IsamKavi* database, char** name, int, const char* user, int, int) {
  if (!name) return ISAM_DATA_BUFFER_TOO_SHORT;
  *name = nullptr;
  std::string wanted = user ? user : "";
  while (!wanted.empty() && wanted.back() == ' ') wanted.pop_back();
  CKVI_ClassBase users(kvi::DatabaseOr(database), "USER", "USERSA", "");
  if (wanted.empty() || !users.Record()) return ISAM_KEY_NOT_FOUND;
  int32_t key = 0;
  // The key is the user number but the search is for a short name, so the table is walked in key
  // order until the first match. The comparison is case-sensitive.
  for (int status = users.DoRecord(&key, "I_US_AUTO", ISAM_GET_FIRST); status == ISAM_OK;
       status = users.DoRecord(&key, "I_US_AUTO", ISAM_GET_NEXT)) {
    char shortName[9] = {};
    users.GetStrField(shortName, "D_US_KUERZEL", sizeof shortName);
    Strip(shortName);
    if (wanted != shortName) continue;
    char longName[41] = {};
    users.GetStrField(longName, "D_US_NAME", sizeof longName);
    Strip(longName);
    *name = strdup(longName);
    return *name ? ISAM_OK : ISAM_IO_ERROR;
  }
  return ISAM_KEY_NOT_FOUND;
}

int MakeDir(const char* folder) {
  // A name that climbs out of the root, such as "\data\..\..\fremd", maps to an empty path and is
  // refused before anything is made.
  std::filesystem::path path = kvi::MapBelowRoot(folder ? folder : "");
  if (path.empty()) return 1;
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // A plain file of that name gives 1; a folder that was there already gives 0.
  return !error && std::filesystem::is_directory(path, error) ? 0 : 1;
}

}  // extern "C"
