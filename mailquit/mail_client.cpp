#include "mailquit/mail_client.h"

#include <cstdio>
#include <string>

#include "winapi/machine.h"
#include "winapi/registry.h"

namespace kvi {
namespace {

int Fehler(const char* what, HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
  const std::string text =
      std::string("Outlook konnte nicht beendet werden: ") + what + " (Fehler " + code + ").";
  MessageBoxA(nullptr, text.c_str(), "mailquit", MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace

int MailprogrammBeenden() {
  // Only where the mail client is installed: its key, opened for querying and closed again.
  HKEY schluessel = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Office\\Outlook", 0, KEY_QUERY_VALUE,
                    &schluessel) != ERROR_SUCCESS)
    return 0;
  RegCloseKey(schluessel);
  // Late bound: creating the object starts the client when it does not run.
  IDispatch* outlook = nullptr;
  const HRESULT erstellt = CreateAutomationObject("Outlook.Application", &outlook);
  if (erstellt != S_OK || !outlook) return Fehler("das Objekt wurde nicht erstellt", erstellt);
  const HRESULT beendet = InvokeAutomationMethod(outlook, "Quit");
  ReleaseAutomationObject(outlook);
  if (beendet != S_OK) return Fehler("Quit ist fehlgeschlagen", beendet);
  return 0;
}

}  // namespace kvi
