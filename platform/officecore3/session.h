// Who is signed on and where the files lie: the settings of the running office session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "winapi/paths.h"

class CKVI_IsamKavi;

namespace kvi {

struct Session {
  std::string user = "ADMIN";  // short name of the signed-on user, at most 8 characters
  int32_t userNumber = 1;      // the user's number in the office's user records
  std::string workstation =
      "WS01";  // identification text of the workstation, at most 20 characters
  // Everything below this folder ("\sys\sys.ini" -> root/sys/sys.ini). It is the root of the
  // Windows stand-in (winapi/paths.h), so that files, ini files and the registry lie below the
  // same folder as the office's data.
  std::filesystem::path& root = FileRoot();
  // The user's folder for temporary files, a Windows path below the root (winapi/paths.h).
  std::string& tempFolder = TempFolder();
  CKVI_IsamKavi* database = nullptr;  // the office database last opened
};

Session& CurrentSession();

// The number of the installed product variant that GetCurrentProductId gives (1 unless a test
// or scenario sets another).
int& ProductId();

// `database`, or the session's office database when it is null.
inline CKVI_IsamKavi* DatabaseOr(CKVI_IsamKavi* database) {
  return database ? database : CurrentSession().database;
}

}  // namespace kvi

// The office block of the signed-on user, as GetUserOfficeInfo hands it out: the user's number
// in its first 32 bits, then the workstation's identification text (NUL-terminated).
struct TUSEROFFICEINFO {
  int32_t userNumber;
  char workstationId[21];
};

extern "C" {
// The signed-on user's office block, filled from the session at each call; it belongs to the
// library and stays valid until the next call.
const TUSEROFFICEINFO* GetUserOfficeInfo();
// The signed-on user's short name into a buffer of 9 characters.
char* KVI_GetUser(char* buffer);
// The user's temporary folder as a Windows path (no closing separator) into a buffer of `size`
// characters; the folder below the root is created when missing. Returns 0, or 1 when the
// folder can not be created or its path does not fit (the buffer then holds "").
int KVI_GetUserTempPath(char* buffer, int size);
// The number of the installed product variant (kvi::ProductId).
int GetCurrentProductId();
// The number of the current office (D_OF_NR of the office record).
int KVI_GetOffice();
// The long name (D_US_NAME) of the user with the short name `user` into `*name`, a heap text that
// the caller frees with free, without trailing blanks. Returns 0, or 4 with `*name` null when
// the office has no such user. `office` and the last two arguments are not read.
int KVI_GetUserLongName(CKVI_IsamKavi* database, char** name, int office, const char* user, int,
                        int);
}
