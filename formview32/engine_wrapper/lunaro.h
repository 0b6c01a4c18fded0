// One form of the outside form engine: the engine's handle of the open form, the window that
// owns it and the engine's settings file, and one method per engine call that the form window
// and its print run use. Deleting the wrapper does not close the engine's form.
//
// Without an open form (before Open, or when the engine gave none) no engine call is made: the
// methods answer as a failed call would (-1, false; no changes, no pages, no objects).
#pragma once

#include <string>

#include "formengine32/formengine32.h"

class TLunaro {
 public:
  explicit TLunaro(HWND parent);
  TLunaro(const TLunaro&) = delete;
  TLunaro& operator=(const TLunaro&) = delete;

  // Opens `path` with the parent and the settings file, sets the work mode and the print
  // expiration (170000). An exception of the engine is caught. True when the engine gave a form.
  bool Open(const char* path, int workMode, int openArgument);
  int Close();
  // The system's show-window call on the form's window.
  int Show(int command);
  // True unless the engine answers -1.
  bool RunMemMacro(const char* macro);
  bool RunFileMacro(const char* arguments);
  // True when the engine answers a negative value (the call failed).
  bool LoadObjects(const char* path, int mode);
  bool SaveObjects(const char* path, int mode);
  int Save();
  int SaveAs(const char* path);
  int Print();
  int GetPageInfo(int code);
  int GetChangeFlag();
  int ClearChangeFlag();
  int SetWorkMode(int mode);
  int GetWorkMode();
  int SetPrinterBin(int bin);
  int SetPrinterMode(int mode);
  int SetPrinterNameAndPort(const char* name, const char* port);
  // Engine-wide, for every form: horizontal, then vertical.
  void SetGlobalPrintOffsets(long x, long y);
  int EditGlobalPrintOffsets();
  int CountObjects();
  int IsFormClipboardAvailable();
  int CopySelectedObjects();
  int DeleteSelectedObjects();
  int PasteObjectsToPage();
  // -1 page width, -2 page height, -3 several pages, -4 the zoom dialog.
  int EditZoom(int code);
  int EditObjectFonts();
  int EditGrid();
  int EditCurrentPage();
  int DeleteCurrentPage();
  int EditConfig();
  int EditPrintExpiration();
  int EditPrimarySelectedObject();
  // 1 appends a page, 2 inserts one.
  int CreateNewPage(int where);
  int CreateNewObject();
  int ChangePrimaryObjectType();
  int EditFonts();
  int EditColors();
  int EditFrameColors();
  int EditProperties();
  int EditSizes();
  // 1 left, 2 right, 4 top, 8 bottom, 64 same width, 128 same height.
  int ArrangeSelectedObjects(int how);
  // The input order and the test mode switched, with the check mark of menu items 24701 and
  // 24702 of the parent's menu.
  void ToggleEditOrder();
  void ToggleTestMode();

  HFORM Form() const { return form_; }
  HWND Parent() const { return parent_; }
  const std::string& SettingsPath() const { return settingsPath_; }

 private:
  HFORM form_ = nullptr;
  HWND parent_;
  std::string settingsPath_;
};
