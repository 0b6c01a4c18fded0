// The running office session: who is signed on, and where the system's Windows paths lie.
#include "officecore3/session.h"

#include <algorithm>
#include <cstring>

#include "winapi/files.h"

namespace kvi {

// Keeps one session for the whole process, built at the first call and handed out by reference, so
// a change by one caller is seen by the next. The C functions below copy user, workstation and
// temporary folder out of it at each call.
Session& CurrentSession() {
  static Session session;
  return session;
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
  // Zeroing the whole block first closes the copied text with a NUL and removes the rest of a
  // longer, earlier one.
  info = TUSEROFFICEINFO{};
  info.userNumber = session.userNumber;
  std::size_t n = std::min(session.workstation.size(), sizeof info.workstationId - 1);
  std::memcpy(info.workstationId, session.workstation.data(), n);
  return &info;
}

int KVI_GetUserTempPath(char* buffer, int size) {
  if (!buffer || size <= 0) return 1;
  buffer[0] = '\0';
  const std::string& folder = kvi::CurrentSession().tempFolder;
  // The folder is made before the size is checked, so it can exist although 1 is returned.
  if (!kvi::MakeTempFolder() || folder.size() + 1 > static_cast<std::size_t>(size)) return 1;
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return 0;
}

}  // extern "C"

namespace kvi {

int& ProductId() {
  static int id = 1;
  return id;
}

}  // namespace kvi

extern "C" int GetCurrentProductId() {
  return kvi::ProductId();
}
