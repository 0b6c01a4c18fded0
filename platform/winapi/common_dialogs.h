// The common dialogs of the Windows stand-in: the open-file dialog. Nobody sits at this
// platform's screen: the file a user picks comes from the service script (winapi/services.h),
// the next answer of "GetOpenFileNameA": "file=<Windows path>" picks that file, "cancel=1" or
// no answer cancels. Every call is recorded in the user-interface journal with the fields of
// its record.
#pragma once

#include "winapi/winapi.h"

struct HINSTANCE__;

// The record of the open-file dialog.
struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE__* hInstance;
  const char* lpstrFilter;
  char* lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  char* lpstrFile;  // in: the file name shown; out: the path chosen
  DWORD nMaxFile;   // room of lpstrFile with its closing zero byte
  char* lpstrFileTitle;
  DWORD nMaxFileTitle;
  const char* lpstrInitialDir;
  const char* lpstrTitle;
  DWORD Flags;
  uint16_t nFileOffset;
  uint16_t nFileExtension;
  const char* lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  const char* lpTemplateName;
};

// Flags of the open-file dialog.
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_NOCHANGEDIR = 0x8;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_EXPLORER = 0x80000;
constexpr DWORD OFN_NODEREFERENCELINKS = 0x100000;

// Extended errors of the common dialogs.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

extern "C" {
// Shows the open-file dialog. True when the user picked a file: lpstrFile holds its path (and
// nFileOffset, nFileExtension where name and extension begin). False when the user cancelled
// (CommDlgExtendedError 0), the path does not fit nMaxFile (FNERR_BUFFERTOOSMALL), or the record
// is missing (CDERR_STRUCTSIZE). With OFN_FILEMUSTEXIST a path that does not exist below the
// root is not taken: the user cancels.
BOOL GetOpenFileNameA(OPENFILENAMEA* record);
// The extended error of the last common dialog.
DWORD CommDlgExtendedError();
}
