/*
 * Answers the open-file and print dialogs without showing anything. The file choice comes from the
 * next scripted answer, the printer from win.ini; both calls are journalled before their results
 * are written to the caller's record. Failures go through Failed, which stores the extended error
 * and returns 0, while a success sets that error back to 0. The global-memory functions work on
 * plain heap blocks, which is how the printer names reach the caller.
 */
#include "winapi/common_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "winapi/files.h"
#include "winapi/profile.h"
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
  // A non-zero "cancel" wins even when the answer also names a file.
  if (kvi::AnswerNumber(answer, "cancel", 0)) chosen.clear();
  if (!chosen.empty() && (record->Flags & OFN_FILEMUSTEXIST) &&
      GetFileAttributesA(chosen.c_str()) == INVALID_FILE_ATTRIBUTES)
    chosen.clear();  // the dialog takes no file that is not there: the user gives up
  std::string result = chosen.empty() ? "abgebrochen" : kvi::Quoted(chosen.c_str());
  BOOL picked = !chosen.empty();
  DWORD error = 0;
  // The closing zero byte counts: a path of 10 characters needs nMaxFile of at least 11.
  if (picked && (!record->lpstrFile || chosen.size() + 1 > record->nMaxFile)) {
    picked = 0;
    error = FNERR_BUFFERTOOSMALL;
    result = "zu lang";
  }
  // Recorded before the path is copied, so the journal shows lpstrFile as the caller passed it.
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
  // A dot in a folder name does not count: for C:\a.b\c the name starts at 7 and the dot is at 4,
  // so the extension offset is 8, the closing zero.
  record->nFileExtension =
      static_cast<uint16_t>(dot == std::string::npos || dot < name ? chosen.size() : dot + 1);
  extendedError = 0;
  return 1;
}

DWORD CommDlgExtendedError() {
  return extendedError;
}

BOOL PrintDlgA(PRINTDLGA* record) {
  if (!record) return Failed(CDERR_STRUCTSIZE);
  record->hDevNames = nullptr;
  record->hDC = nullptr;
  // win.ini: "device" = "<device>,<driver>,<port>".
  char device[512] = {};
  GetPrivateProfileStringA("windows", "device", "", device, sizeof device, "win.ini");
  std::string text = device;
  const std::size_t first = text.find(',');
  const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
  // Both commas and a non-empty device name are required; the port may be empty.
  const bool found = second != std::string::npos && first > 0;
  kvi::RecordServiceCall("PrintDlgA", {Hex(record->Flags)},
                         found ? kvi::Quoted(device) : "kein Standarddrucker");
  if (!found) return Failed(0);
  // "Laser,winspool,LPT1:" has commas at 5 and 14 and gives winspool, Laser, LPT1:, the order of
  // the offsets below.
  const std::string names[3] = {text.substr(first + 1, second - first - 1), text.substr(0, first),
                                text.substr(second + 1)};  // driver, device, port
  std::size_t size = sizeof(DEVNAMES);
  for (const std::string& name : names) size += name.size() + 1;
  auto* block = static_cast<unsigned char*>(std::calloc(1, size));
  if (!block) return Failed(0);
  auto* devnames = reinterpret_cast<DEVNAMES*>(block);
  // Texts follow the 8-byte header, each with its zero byte: for that example the offsets are 8,
  // 17 and 23 in a block of 29 bytes.
  std::size_t at = sizeof(DEVNAMES);
  uint16_t* offsets[3] = {&devnames->wDriverOffset, &devnames->wDeviceOffset,
                          &devnames->wOutputOffset};
  for (int i = 0; i < 3; ++i) {
    *offsets[i] = static_cast<uint16_t>(at);
    std::memcpy(block + at, names[i].c_str(), names[i].size() + 1);
    at += names[i].size() + 1;
  }
  devnames->wDefault = 1;
  record->hDevNames = block;
  // The context is only a non-null value pointing into the names block, so it owns nothing and
  // DeleteDC has nothing to free.
  if (record->Flags & PD_RETURNDC) record->hDC = reinterpret_cast<HDC>(block + 1);
  extendedError = 0;
  return 1;
}

void* GlobalLock(HGLOBAL block) {
  return block;
}

BOOL GlobalUnlock(HGLOBAL) {
  return 1;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  std::free(block);
  return nullptr;
}

BOOL DeleteDC(HDC context) {
  return context != nullptr;
}

}  // extern "C"
