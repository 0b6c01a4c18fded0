// The running office session: who is signed on, and where the system's Windows paths lie.
//
// Windows paths come from argument strings, ini files and office records. They are mapped below
// the session's root folder and never lead out of it: a ".." component or a NUL byte makes the
// path invalid (empty) instead of being resolved.
#include "officecore3/session.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <system_error>

namespace kvi {

Session& CurrentSession() {
  static Session session;
  return session;
}

std::filesystem::path MapPath(const std::string& windowsPath) {
  return MapPath(windowsPath, CurrentSession().root);
}

std::filesystem::path MapPath(const std::string& windowsPath, const std::filesystem::path& root) {
  if (windowsPath.empty() || windowsPath.find('\0') != std::string::npos) return {};
  std::string_view rest(windowsPath);
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z')))
    rest.remove_prefix(2);  // the drive letter: every drive lies below the root

  std::filesystem::path mapped = root;
  while (!rest.empty()) {
    std::size_t end = rest.find_first_of("\\/");
    std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") return {};
    mapped /= std::string(part);
  }
  return mapped;
}

}  // namespace kvi

extern "C" {

char* KVI_GetUser(char* buffer) {
  if (!buffer) return nullptr;
  const std::string& user = kvi::CurrentSession().user;
  std::size_t n = std::min<std::size_t>(user.size(), 8);
  std::memcpy(buffer, user.data(), n);
  buffer[n] = '\0';
  return buffer;
}

const TUSEROFFICEINFO* GetUserOfficeInfo() {
  static TUSEROFFICEINFO info;
  const kvi::Session& session = kvi::CurrentSession();
  info = TUSEROFFICEINFO{};
  info.userNumber = session.userNumber;
  std::size_t n = std::min(session.workstation.size(), sizeof info.workstationId - 1);
  std::memcpy(info.workstationId, session.workstation.data(), n);
  return &info;
}

int KVI_GetUserTempPath(char* buffer, int size) {
  if (!buffer || size <= 0) return 1;
  buffer[0] = '\0';
  const kvi::Session& session = kvi::CurrentSession();
  std::filesystem::path folder =
      session.tempFolder.empty() ? session.root / "TEMP" : session.tempFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) return 1;

  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  if (text.size() + 1 > static_cast<std::size_t>(size)) return 1;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}

}  // extern "C"
