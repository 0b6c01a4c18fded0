// The plain exports over the engine wrapper, with which the host drives a form without the form
// window. A null object does nothing and answers 0.
#include "formview32/engine_wrapper/lunaro.h"
#include "formview32/exports.h"

// The macro that marks every field of the form as printable.
static const char kAllPrintable[] = "SetPrintState(\"*\",1);";

TLunaro* FRMCreateLunaro(HWND parent) {
  return new TLunaro(parent);
}

void FRMDeleteLunaro(TLunaro* lunaro) {
  delete lunaro;
}

int FRMShowLunaro(TLunaro* lunaro, int command) {
  return lunaro ? lunaro->Show(command) : 0;
}

int FRMZoomLunaro(TLunaro* lunaro, int code) {
  return lunaro ? lunaro->EditZoom(code) : 0;
}

int FRMCloseLunaro(TLunaro* lunaro) {
  return lunaro ? lunaro->Close() : 0;
}

int FRMOpenLunaro(TLunaro* lunaro, const char* path) {
  return lunaro && lunaro->Open(path, 1, 1) ? 1 : 0;
}

// A print on a printer the engine did not take, or with the fields not all made printable as the
// host asked, is no print of this form: nothing is printed and the answer is the engine's
// failure value -1.
int FRMPrintLunaro(TLunaro* lunaro, const char* printer, const char* port, char allPrintable) {
  if (!lunaro) return 0;
  if (lunaro->SetPrinterMode(1) < 0 || lunaro->SetPrinterNameAndPort(printer, port) < 0 ||
      (allPrintable && !lunaro->RunMemMacro(kAllPrintable)))
    return -1;
  return lunaro->Print();
}

int FRMLoadLunaro(TLunaro* lunaro, const char* path, int mode) {
  return !lunaro || lunaro->LoadObjects(path, mode) ? 1 : 0;
}

int FRMRunFileMacroLunaro(TLunaro* lunaro, const char* macro) {
  return lunaro && lunaro->RunFileMacro(macro) ? 1 : 0;
}

int FRMRunMemMacro(TLunaro* lunaro, const char* macro) {
  return lunaro && lunaro->RunMemMacro(macro) ? 1 : 0;
}

int FRMSetWorkMode(TLunaro* lunaro, int mode) {
  return lunaro ? lunaro->SetWorkMode(mode) : 0;
}

int FRMGetWorkMode(TLunaro* lunaro) {
  return lunaro ? lunaro->GetWorkMode() : 0;
}
