#include "winapi/common_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "winapi/files.h"
#include "winapi/services.h"

namespace {

DWORD extendedError = 0;

BOOL Failed(DWORD error) {
  extendedError = error;
  return 0;
}

std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

}  // namespace

extern "C" {

BOOL GetOpenFileNameA(OPENFILENAMEA* record) {
  if (!record) return Failed(CDERR_STRUCTSIZE);
  const kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("GetOpenFileNameA");
  std::string chosen = kvi::AnswerText(answer, "file");
  if (kvi::AnswerNumber(answer, "cancel", 0)) chosen.clear();
  if (!chosen.empty() && (record->Flags & OFN_FILEMUSTEXIST) &&
      GetFileAttributesA(chosen.c_str()) == INVALID_FILE_ATTRIBUTES)
    chosen.clear();  // the dialog takes no file that is not there: the user gives up
  std::string result = chosen.empty() ? "abgebrochen" : kvi::Quoted(chosen.c_str());
  BOOL picked = !chosen.empty();
  DWORD error = 0;
  if (picked && (!record->lpstrFile || chosen.size() + 1 > record->nMaxFile)) {
    picked = 0;
    error = FNERR_BUFFERTOOSMALL;
    result = "zu lang";
  }
  kvi::RecordServiceCall(
      "GetOpenFileNameA",
      {std::to_string(record->lStructSize), kvi::Quoted(record->lpstrFilter),
       kvi::Quoted(record->lpstrCustomFilter), std::to_string(record->nMaxCustFilter),
       kvi::Quoted(record->lpstrInitialDir), kvi::Quoted(record->lpstrFile),
       std::to_string(record->nMaxFile), kvi::Quoted(record->lpstrDefExt), Hex(record->Flags)},
      result);
  if (!picked) return Failed(error);
  std::memcpy(record->lpstrFile, chosen.c_str(), chosen.size() + 1);
  std::size_t name = chosen.find_last_of('\\');
  name = name == std::string::npos ? 0 : name + 1;
  std::size_t dot = chosen.find_last_of('.');
  record->nFileOffset = static_cast<uint16_t>(name);
  record->nFileExtension =
      static_cast<uint16_t>(dot == std::string::npos || dot < name ? chosen.size() : dot + 1);
  extendedError = 0;
  return 1;
}

DWORD CommDlgExtendedError() {
  return extendedError;
}

}  // extern "C"
