// Who is signed on and where the files lie: the settings of the running office session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class CKVI_IsamKavi;

namespace kvi {

struct Session {
  std::string user = "ADMIN";  // short name of the signed-on user, at most 8 characters
  int32_t userNumber = 1;      // the user's number in the office's user records
  std::string workstation =
      "WS01";                  // identification text of the workstation, at most 20 characters
  std::filesystem::path root;  // everything below this folder ("\sys\sys.ini" -> root/sys/sys.ini)
  std::filesystem::path tempFolder;   // the user's folder for temporary files
  CKVI_IsamKavi* database = nullptr;  // the office database last opened
};

Session& CurrentSession();

// A Windows path of the system ("\sys\sys.ini", "C:\KVI\DATA\") below the session's root. A
// path that would leave the root ("..") or is not valid gives an empty path.
std::filesystem::path MapPath(const std::string& windowsPath);
std::filesystem::path MapPath(const std::string& windowsPath, const std::filesystem::path& root);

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
// The user's temporary folder (no closing separator) into a buffer of `size` characters: the
// session's tempFolder, else root/TEMP, created when missing. Returns 0, or 1 when the folder can
// not be created or its path does not fit (the buffer then holds "").
int KVI_GetUserTempPath(char* buffer, int size);
}
