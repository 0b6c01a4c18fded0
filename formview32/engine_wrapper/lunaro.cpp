/*
 * Forwards calls to the form engine on behalf of one window, using the form handle that Open
 * stores in form_. Only Open changes that handle, so nearly everything else depends on it having
 * run first. Most methods test the handle, call a single engine function and pass its answer back
 * unchanged; the macro, load and save calls reduce it to a bool. Work mode, edit order and change
 * flag are not cached here but are asked of the engine each time.
 */
#include "formview32/engine_wrapper/lunaro.h"

#include "formview32/window/commands.h"
#include "owl/frame.h"

namespace {

// The engine's print expiration of every form opened.
constexpr long kPrintExpiration = 170000;
// The edit and selection calls of the engine act on the selected objects.
constexpr int kSelected = 2;

}  // namespace

TLunaro::TLunaro(HWND parent) : parent_(parent) {
  // GetWindowsDirectoryA returns the length without the terminator, 0 on failure, or the size
  // needed when the buffer is too small. A length of 255 or more therefore counts as no folder,
  // which keeps the string from reading past the buffer and leaves "\kviform.ini".
  char folder[255] = {};
  unsigned length = GetWindowsDirectoryA(folder, sizeof folder);
  settingsPath_ = std::string(folder, length < sizeof folder ? length : 0) + "\\kviform.ini";
}

bool TLunaro::Open(const char* path, int workMode, int openArgument) {
  // The handle of this open only: an open that breaks off leaves no earlier form in its place.
  HFORM opened = nullptr;
  try {
    opened = SForm_Open(parent_, path, openArgument, settingsPath_.c_str());
    if (opened) SForm_SetWorkMode(opened, workMode);
  } catch (...) {
    // The engine's failure is not the window's to report: the form stays unopened.
  }
  // Assigned on failure too, so an earlier handle is overwritten here without being closed. A
  // caller that wants the earlier form closed calls Close before opening again.
  form_ = opened;
  if (!form_) return false;
  SForm_SetPrintExpiration(form_, kPrintExpiration);
  return true;
}

int TLunaro::Close() {
  return form_ ? SForm_Close(form_) : -1;
}

int TLunaro::Show(int command) {
  // The one call that passes the handle on untested: ShowWindow answers 0 for a null window. Its
  // result tells whether the window was visible before, not whether the call succeeded.
  return ShowWindow(form_, command);
}

bool TLunaro::RunMemMacro(const char* macro) {
  // Only -1 counts as failure, so an answer of -2 still gives true.
  return form_ && SForm_RunMemMacro(parent_, form_, macro) != -1;
}

bool TLunaro::RunFileMacro(const char* arguments) {
  return form_ && SForm_RunFileMacro(parent_, form_, arguments) != -1;
}

bool TLunaro::LoadObjects(const char* path, int mode) {
  // The sense is the reverse of the macro calls: an answer of 0 gives false, while -1 or no open
  // form gives true.
  return !form_ || SForm_LoadObjects(form_, path, mode) < 0;
}

bool TLunaro::SaveObjects(const char* path, int mode) {
  return !form_ || SForm_SaveObjects(form_, path, mode) < 0;
}

int TLunaro::Save() {
  return form_ ? SForm_Save(form_) : -1;
}

int TLunaro::SaveAs(const char* path) {
  return form_ ? SForm_SaveAs(form_, path) : -1;
}

int TLunaro::Print() {
  return form_ ? SForm_Print(form_, 0) : -1;
}

int TLunaro::GetPageInfo(int code) {
  return form_ ? SForm_GetPageInfo(form_, code) : 0;
}

int TLunaro::GetChangeFlag() {
  return form_ ? SForm_GetChangeFlag(form_) : 0;
}

int TLunaro::ClearChangeFlag() {
  return form_ ? SForm_SetChangeFlag(form_, 0) : -1;
}

int TLunaro::SetWorkMode(int mode) {
  return form_ ? SForm_SetWorkMode(form_, mode) : -1;
}

int TLunaro::GetWorkMode() {
  return form_ ? SForm_GetWorkMode(form_) : -1;
}

int TLunaro::SetPrinterBin(int bin) {
  return form_ ? SForm_SetPrinterBin(form_, -1, bin) : -1;
}

int TLunaro::SetPrinterMode(int mode) {
  return form_ ? SForm_SetPrinterMode(form_, mode) : -1;
}

int TLunaro::SetPrinterNameAndPort(const char* name, const char* port) {
  return form_ ? SForm_SetPrinterNameAndPort(form_, name, port) : -1;
}

void TLunaro::SetGlobalPrintOffsets(long x, long y) {
  // Needs no form handle, so the offsets can be set before Open.
  SForm_SetGlobalPrintOffsetX(x);
  SForm_SetGlobalPrintOffsetY(y);
}

int TLunaro::EditGlobalPrintOffsets() {
  return form_ ? SForm_EditGlobalPrintOffsets(form_) : -1;
}

int TLunaro::CountObjects() {
  return form_ ? SForm_CountObjects(form_, 6, -1) : 0;
}

int TLunaro::IsFormClipboardAvailable() {
  // Asks without a handle, so the answer does not depend on an open form.
  return SForm_IsFormClipboardAvailable();
}

int TLunaro::CopySelectedObjects() {
  return form_ ? SForm_CopySelectedObjects(form_, kSelected) : -1;
}

int TLunaro::DeleteSelectedObjects() {
  return form_ ? SForm_DeleteSelectedObjects(form_, kSelected) : -1;
}

int TLunaro::PasteObjectsToPage() {
  return form_ ? SForm_PasteObjectsToPage(form_) : -1;
}

int TLunaro::EditZoom(int code) {
  return form_ ? SForm_EditZoom(form_, code) : -1;
}

int TLunaro::EditObjectFonts() {
  return form_ ? SForm_EditObjectFonts(form_, "*", "*", 135392) : -1;
}

int TLunaro::EditGrid() {
  return form_ ? SForm_EditGrid(form_) : -1;
}

int TLunaro::EditCurrentPage() {
  return form_ ? SForm_EditCurrentPage(form_) : -1;
}

int TLunaro::DeleteCurrentPage() {
  return form_ ? SForm_DeleteCurrentPage(form_) : -1;
}

int TLunaro::EditConfig() {
  return form_ ? SForm_EditConfig(form_) : -1;
}

int TLunaro::EditPrintExpiration() {
  return form_ ? SForm_EditPrintExpiration(form_) : -1;
}

int TLunaro::EditPrimarySelectedObject() {
  return form_ ? SForm_EditPrimarySelectedObject(form_) : -1;
}

int TLunaro::CreateNewPage(int where) {
  return form_ ? SForm_CreateNewPage(form_, where) : -1;
}

int TLunaro::CreateNewObject() {
  return form_ ? SForm_CreateNewObject(form_, 0) : -1;
}

int TLunaro::ChangePrimaryObjectType() {
  return form_ ? SForm_ChangePrimaryObjectType(form_, 0) : -1;
}

int TLunaro::EditFonts() {
  return form_ ? SForm_EditFonts(form_, kSelected) : -1;
}

int TLunaro::EditColors() {
  return form_ ? SForm_EditColors(form_, kSelected) : -1;
}

int TLunaro::EditFrameColors() {
  return form_ ? SForm_EditFrameColors(form_, kSelected) : -1;
}

int TLunaro::EditProperties() {
  return form_ ? SForm_EditProperties(form_, kSelected) : -1;
}

int TLunaro::EditSizes() {
  return form_ ? SForm_EditSizes(form_, kSelected) : -1;
}

int TLunaro::ArrangeSelectedObjects(int how) {
  return form_ ? SForm_ArrangeSelectedObjects(form_, how, 0) : -1;
}

void TLunaro::ToggleEditOrder() {
  if (!form_) return;
  int mode = SForm_GetEditOrderMode(form_);
  // The mark is chosen from the mode read before the switch, so it shows the new state: a mode of
  // 1 unchecks the item and sets 0, a mode of 0 checks it and sends -1.
  CheckMenuItem(GetMenu(parent_), kvi::formular::CM_EINGABEREIHENFOLGE,
                MF_BYCOMMAND | (mode > 0 ? MF_UNCHECKED : MF_CHECKED));
  SForm_SetEditOrderMode(form_, mode > 0 ? 0 : -1);
}

void TLunaro::ToggleTestMode() {
  if (!form_) return;
  int mode = SForm_GetWorkMode(form_);
  CheckMenuItem(GetMenu(parent_), kvi::formular::CM_TESTMODUS,
                MF_BYCOMMAND | (mode == 1 ? MF_UNCHECKED : MF_CHECKED));
  // Mode 1 changes to 2, and any other mode changes to 1, so the item is checked exactly when 1 is
  // being set.
  SForm_SetWorkMode(form_, mode == 1 ? 2 : 1);
}
