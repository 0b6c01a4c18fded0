// The default printer of the system profile (win.ini): section "devices" holds each printer's
// driver and port ("winspool,Ne00:"), section "windows" key "device" the default printer as
// "device,driver,port". Texts are compared with regard to case.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "formview32/window/formular.h"
#include "winapi/profile.h"

namespace {

constexpr int kPuffer = 255;
constexpr char kLeer[] = ",,";

std::string Profilwert(const char* section, const char* key) {
  char wert[kPuffer] = {};
  GetProfileStringA(section, key, kLeer, wert, sizeof wert);
  return wert;
}

std::vector<std::string> Teile(const std::string& wert) {
  std::vector<std::string> teile(1);
  for (char c : wert) {
    if (c == ',')
      teile.emplace_back();
    else
      teile.back() += c;
  }
  return teile;
}

void Kopieren(char* ziel, const std::string& text) {
  if (ziel) std::snprintf(ziel, kPuffer, "%s", text.c_str());
}

}  // namespace

bool CKVI_Formular::IstDruckerInstalliert(char* device, char* driver, char* port) {
  if (!device || !driver || !port) return false;
  const std::vector<std::string> teile = Teile(Profilwert("devices", device));
  return teile.size() == 2 && teile[0] == driver && teile[1] == port;
}

bool CKVI_Formular::IstDefaultDrucker(char* device, char* driver, char* port) {
  if (!device || !driver || !port) return false;
  const std::vector<std::string> teile = Teile(Profilwert("windows", "device"));
  return teile.size() == 3 && teile[0] == device && teile[1] == driver && teile[2] == port;
}

bool CKVI_Formular::LeseDefaultDrucker(char* device, char* driver, char* port) {
  const std::vector<std::string> teile = Teile(Profilwert("windows", "device"));
  // A value of other than three parts, or without a device, names no printer: three empty
  // texts.
  const bool gelesen = teile.size() == 3 && !teile[0].empty();
  Kopieren(device, gelesen ? teile[0] : "");
  Kopieren(driver, gelesen ? teile[1] : "");
  Kopieren(port, gelesen ? teile[2] : "");
  return gelesen;
}

bool CKVI_Formular::SetzeDefaultDrucker(char* device, char* driver, char* port) {
  // A comma in a name would shift the parts of the value: such a printer is not written.
  for (const char* teil : {device, driver, port})
    if (!teil || std::strchr(teil, ',')) return false;
  char wert[3 * kPuffer + 3];
  std::snprintf(wert, sizeof wert, "%s,%s,%s", device, driver, port);
  return WriteProfileStringA("windows", "device", wert) != 0;
}
