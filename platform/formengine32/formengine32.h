// The outside form designer and print engine as the form window calls it: the `SForm_` calls on
// the handle of an open form. Nothing is shown, printed or started. Every call is recorded with
// its arguments and result in the user-interface journal ("SForm_SetWorkMode(#1, 2) -> 1"; a
// form handle shows as '#' and the form's number, 0 as "0"), and keeps the state that a test or
// scenario can set and read (FormEngine).
//
// The script (winapi/services.h) answers single calls: "result" replaces the result of the next
// call of that name; for SForm_Open, "form=0" gives no form and "exception=TEXT" raises
// FormEngineError with that text. Without a script a form opens when its file exists.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "winapi/winapi.h"

class TWindow;

// The handle of an open form; it is also the window handle of the form's window.
using HFORM = HWND;

// The printer settings of a print, as far as the engine asks its window to fill them in: the
// paper size code, its length and width in tenths of a millimetre, and which fields are set.
struct DEVMODEA {
  char dmDeviceName[32];
  uint16_t dmSpecVersion;
  uint16_t dmDriverVersion;
  uint16_t dmSize;
  uint16_t dmDriverExtra;
  uint32_t dmFields;
  int16_t dmOrientation;
  int16_t dmPaperSize;
  int16_t dmPaperLength;
  int16_t dmPaperWidth;
  int16_t dmScale;
  int16_t dmCopies;
  int16_t dmDefaultSource;
  int16_t dmPrintQuality;
};
constexpr uint32_t DM_PAPERSIZE = 0x0002;
constexpr uint32_t DM_PAPERLENGTH = 0x0004;
constexpr uint32_t DM_PAPERWIDTH = 0x0008;
constexpr uint32_t DM_DEFAULTSOURCE = 0x0200;

// The engine's requests to the window that owns a form come as the registered message
// "LUNOFORM-MSG-FORM" with a code and its data; code 70 with a printer-settings record asks for
// the paper, code 70 without asks to stop printing further copies.
constexpr unsigned kFormRequestPaper = 70;

extern "C" {
// Opens the form document `path` in a window of its own below `parent`, with the open argument
// and the engine's settings file; the form's handle, or null when it can not be opened.
HFORM SForm_Open(HWND parent, const char* path, int openArgument, const char* settingsPath);
int SForm_Close(HFORM form);
// Work mode 1: filling in; 2: design. Set returns the mode before.
int SForm_SetWorkMode(HFORM form, int mode);
int SForm_GetWorkMode(HFORM form);
// The input order: 1 while it is shown, 0 when not; any mode but 0 shows it.
int SForm_GetEditOrderMode(HFORM form);
int SForm_SetEditOrderMode(HFORM form, int mode);
int SForm_SetPrintExpiration(HFORM form, long expiration);
// -1: the macro failed.
int SForm_RunMemMacro(HWND parent, HFORM form, const char* macro);
int SForm_RunFileMacro(HWND parent, HFORM form, const char* arguments);
// Negative: failed (a data file that does not exist can not be loaded).
int SForm_LoadObjects(HFORM form, const char* path, int mode);
int SForm_SaveObjects(HFORM form, const char* path, int mode);
int SForm_Save(HFORM form);
int SForm_SaveAs(HFORM form, const char* path);
// One print of the form; 1 when printed. The script's "paper=1" lets the engine ask the form's
// window for the paper of the print first (code 70 with its printer-settings record).
int SForm_Print(HFORM form, int flags);
// Code 1: the number of pages.
int SForm_GetPageInfo(HFORM form, int code);
int SForm_GetChangeFlag(HFORM form);
int SForm_SetChangeFlag(HFORM form, int flag);
int SForm_SetPrinterBin(HFORM form, int which, int bin);
int SForm_SetPrinterMode(HFORM form, int mode);
int SForm_SetPrinterNameAndPort(HFORM form, const char* name, const char* port);
// Engine-wide offsets of every print.
int SForm_SetGlobalPrintOffsetX(long offset);
int SForm_SetGlobalPrintOffsetY(long offset);
int SForm_EditGlobalPrintOffsets(HFORM form);
// The number of selected objects.
int SForm_CountObjects(HFORM form, int kind, int page);
int SForm_IsFormClipboardAvailable();
int SForm_CopySelectedObjects(HFORM form, int which);
int SForm_DeleteSelectedObjects(HFORM form, int which);
int SForm_PasteObjectsToPage(HFORM form);
// -1 page width, -2 page height, -3 several pages, -4 the zoom dialog.
int SForm_EditZoom(HFORM form, int code);
int SForm_EditObjectFonts(HFORM form, const char* face, const char* size, long flags);
int SForm_EditGrid(HFORM form);
int SForm_EditCurrentPage(HFORM form);
int SForm_DeleteCurrentPage(HFORM form);
int SForm_EditConfig(HFORM form);
int SForm_EditPrintExpiration(HFORM form);
int SForm_EditPrimarySelectedObject(HFORM form);
// 1 appends a page, 2 inserts one.
int SForm_CreateNewPage(HFORM form, int where);
int SForm_CreateNewObject(HFORM form, int kind);
int SForm_ChangePrimaryObjectType(HFORM form, int kind);
int SForm_EditFonts(HFORM form, int which);
int SForm_EditColors(HFORM form, int which);
int SForm_EditFrameColors(HFORM form, int which);
int SForm_EditProperties(HFORM form, int which);
int SForm_EditSizes(HFORM form, int which);
int SForm_ArrangeSelectedObjects(HFORM form, int how, int reserved);
}

namespace kvi {

// What the engine raises when the script says so.
class FormEngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One form the engine opened.
struct EngineForm {
  int number = 0;  // as the journal names it: '#' and this number
  HWND parent = nullptr;
  std::string path;
  int openArgument = 0;
  std::string settingsPath;
  bool open = true;  // false once closed
  int workMode = 1;
  int editOrderMode = 0;
  int changeFlag = 0;
  int pages = 1;
  int selected = 0;  // selected objects
  long printExpiration = 0;
  int zoom = 0;
  int printerBin = 0;
  int printerMode = 0;
  std::string printerName;
  std::string printerPort;
  int prints = 0;    // copies printed
  DEVMODEA paper{};  // the printer settings of the last paper request
  std::unique_ptr<TWindow> window;
};

// The engine's state. The settings of the script (SetSelected, ...) hold for every open form
// and for the forms opened later, as if the user had selected objects or changed the form.
class FormEngine {
 public:
  static FormEngine& Instance();

  void SetSelected(int objects);
  void SetPages(int pages);
  void SetChanged(int flag);
  void SetClipboard(bool available) { clipboard_ = available; }

  // The form of a handle (closed ones too), or null.
  const EngineForm* Form(HFORM form) const;
  // The form opened last, or null.
  const EngineForm* LastOpened() const;
  bool Clipboard() const { return clipboard_; }
  long OffsetX() const { return offsetX_; }
  long OffsetY() const { return offsetY_; }

  // Forgets every form and setting.
  void Reset();

 private:
  friend struct EngineAccess;
  EngineForm* Find(HFORM form);
  HFORM Add(HWND parent, const std::string& path, int openArgument, const std::string& settings);

  std::vector<std::unique_ptr<EngineForm>> forms_;
  int selected_ = 0;
  int pages_ = 1;
  int changed_ = 0;
  bool clipboard_ = false;
  long offsetX_ = 0;
  long offsetY_ = 0;
};

}  // namespace kvi
