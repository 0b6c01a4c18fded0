// The default printer written into a per-computer ini file, so that the installer script can
// set up each workstation's printing.
#include <string>

#include "setuputil32/exports.h"
#include "winapi/common_dialogs.h"
#include "winapi/machine.h"
#include "winapi/profile.h"

namespace {

constexpr DWORD kRechnername = 129;  // at most 128 characters

// A text of a DEVNAMES block at its offset.
std::string Name(const DEVNAMES* names, uint16_t offset) {
  return reinterpret_cast<const char*>(names) + offset;
}

}  // namespace

// The section is the computer's name ("STDPRN" without one); the file is that name with ".ini" in
// `folder`. The default printer's driver, device and port replace the section's content; without
// a default printer nothing is written. A file that can not be written answers -1, so that the
// script does not take the printer for set up.
int ISWriteStdPrn2INI(const char* folder) {
  if (!folder) return -1;
  char rechner[kRechnername] = {};
  DWORD laenge = kRechnername;
  const std::string abschnitt = GetComputerNameA(rechner, &laenge) ? rechner : "STDPRN";
  std::string datei = folder;
  if (datei.empty() || datei.back() != '\\') datei += '\\';
  datei += abschnitt + ".ini";

  PRINTDLGA druck{};
  druck.lStructSize = sizeof druck;
  druck.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  if (!PrintDlgA(&druck)) return 0;
  BOOL geschrieben = 1;
  if (druck.hDevNames) {
    const auto* namen = static_cast<const DEVNAMES*>(GlobalLock(druck.hDevNames));
    // The profile writer keeps the pairs on their lines ("DRIVER=%s\r\nDEVICE=%s\r\nOUTPUT=%s").
    const std::string paare = "DRIVER=" + Name(namen, namen->wDriverOffset) + '\0' +
                              "DEVICE=" + Name(namen, namen->wDeviceOffset) + '\0' +
                              "OUTPUT=" + Name(namen, namen->wOutputOffset) + '\0' + '\0';
    GlobalUnlock(druck.hDevNames);
    geschrieben = WritePrivateProfileSectionA(abschnitt.c_str(), paare.c_str(), datei.c_str());
    GlobalFree(druck.hDevNames);
  }
  if (druck.hDC) DeleteDC(druck.hDC);
  return geschrieben ? 0 : -1;
}
