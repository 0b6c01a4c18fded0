// The parameters of the system, the office and the workstation as the office core hands them
// out, and folder creation below the root.
//
// The system and office parameters come from the system ini "\sys\sys.ini": section
// "SystemParameter" (keys "SystemPath", default "\sys", and "PoBoxPath", the post-box folder,
// default none) and one section per office key ("KVI": keys "DataPath", default "\DATA\", and
// "DocPath", the document folder, default "\DATA\DOC\"). Each block belongs to the library and
// holds until the next call of its function.
#pragma once

#include <cstddef>
#include <cstdint>

class CKVI_IsamKavi;

namespace kvi {
// The system ini, below the root.
inline constexpr const char* kSystemIni = "\\sys\\sys.ini";
}  // namespace kvi

struct TSYSTEMPARAMETER {
  char systemPath[260];  // the system folder
  char reserved260[1824];
  char poBoxPath[260];  // the post-box folder, "" when none is set
};
static_assert(offsetof(TSYSTEMPARAMETER, poBoxPath) == 2084);

struct TOFFICEPARAMETER {
  char dataPath[260];      // the office's data folder
  char documentPath[260];  // the folder of the office's document stores
};
static_assert(offsetof(TOFFICEPARAMETER, documentPath) == 260);

// The signed-on user in the office.
struct TUSEROFFICE {
  int32_t userNumber;
  char user[9];          // short name
  char name[41];         // D_US_NAME of the users table
  char workstation[21];  // the workstation's identification text
  char reserved75[112];
  char officeCode[13];  // D_OF_SO_KDID of the office record
};
static_assert(offsetof(TUSEROFFICE, user) == 4 && offsetof(TUSEROFFICE, officeCode) == 187);

extern "C" {
const TSYSTEMPARAMETER* GetSystemParameter();
// The office parameters of `key` ("KVI").
const TOFFICEPARAMETER* GetOfficeParameter(const char* key);
// The file name of the workstation's locale ini ("KVILOCAL.INI" in the Windows folder), for the
// profile functions.
const char* GetLocaleParameter();
// The folder of the program files as a Windows path ("C:\KVI"): the value "MappingRoot" of the
// office's options key in the registry; "" when it is not set. Files below it ("\BIN32\STAMM.INI")
// are reached through the root mapping. The text belongs to the library and holds until the next
// call.
const char* KVI_GetLocaleParameter();
const TUSEROFFICE* KVI_GetUserOffice();
// The folder of a kind as a Windows path ending with a separator, one per installation: the
// setting "Path<kind>" of section "SystemParameter" of the system ini; kind 2, the folder of the
// dunning attachment files, defaults to "\DATA\MAHNANL\", kind 4, the parent of the users'
// report folders (each the folder and the user's short name), to "\DATA\BENUTZER\", any other
// kind to "". The text belongs to the library and holds until the next call.
const char* KVI_GetPath(int kind);
// Makes the folder `folder` (a Windows path below the root) with every folder above it; a folder
// that exists already is fine. Returns 0, or 1 when it can not be made.
int MakeDir(const char* folder);
}
