// The common dialogs of the Windows stand-in: the open-file dialog and the print dialog. Nobody
// sits at this platform's screen: the file a user picks comes from the service script
// (winapi/services.h), the next answer of "GetOpenFileNameA": "file=<Windows path>" picks that
// file, "cancel=1" or no answer cancels. The print dialog is only asked for the default printer,
// which win.ini in the Windows folder names ("windows"/"device": device, driver, port). Every
// call is recorded in the user-interface journal with the fields of its record.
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

using HGLOBAL = void*;
struct HDC__;
using HDC = HDC__*;

// The names of a printer in one block: offsets of the driver, device and port texts from the
// block's start, then the texts.
struct DEVNAMES {
  uint16_t wDriverOffset;
  uint16_t wDeviceOffset;
  uint16_t wOutputOffset;
  uint16_t wDefault;
};

// The record of the print dialog (the fields the system uses).
struct PRINTDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;  // out: a DEVNAMES block, freed with GlobalFree
  HDC hDC;            // out with PD_RETURNDC, deleted with DeleteDC
  DWORD Flags;
};

constexpr DWORD PD_RETURNDC = 0x100;
constexpr DWORD PD_RETURNDEFAULT = 0x400;

extern "C" {
// The print dialog. With PD_RETURNDEFAULT it is not shown: it hands out the default printer's
// names (and with PD_RETURNDC a device context). False when there is no default printer.
BOOL PrintDlgA(PRINTDLGA* record);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
BOOL DeleteDC(HDC context);

// Shows the open-file dialog. True when the user picked a file: lpstrFile holds its path (and
// nFileOffset, nFileExtension where name and extension begin). False when the user cancelled
// (CommDlgExtendedError 0), the path does not fit nMaxFile (FNERR_BUFFERTOOSMALL), or the record
// is missing (CDERR_STRUCTSIZE). With OFN_FILEMUSTEXIST a path that does not exist below the
// root is not taken: the user cancels.
BOOL GetOpenFileNameA(OPENFILENAMEA* record);
// The extended error of the last common dialog.
DWORD CommDlgExtendedError();
}
