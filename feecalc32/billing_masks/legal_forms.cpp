#include "feecalc32/billing_masks/legal_forms.h"

#include <cstdio>

#include "feecalc32/billing_masks/list_lines.h"
#include "winapi/profile.h"
#include "winapi/registry_profile/registry_profile.h"

namespace kvi::abrechnung {

namespace {

constexpr const char* kOptionen = "SOFTWARE\\Kalvinta GmbH\\Nordavel\\Options";
constexpr int kPfadLaenge = 255;
constexpr int kWertLaenge = 44;  // characters of an ini value
// Keys "0" to "98": the entry numbers 1 to 99 fill the two columns of the line. A hundredth
// entry would have no number of its own and is not listed.
constexpr int kEintraege = 99;

constexpr Spalte kSpalteKurzform{3, 97};  // up to column 99
constexpr int kSpalteLangform = 100;

}  // namespace

std::string RechtsformZeile(int nummer, const std::string& wert) {
  char zahl[16];
  std::snprintf(zahl, sizeof zahl, "%2d=", nummer);
  std::string zeile = zahl;
  const std::size_t komma = wert.find(',');
  if (komma == std::string::npos) return zeile + wert;
  SetLineField(zeile, kSpalteKurzform, wert.substr(0, komma));
  zeile.resize(kSpalteLangform, ' ');
  return zeile + wert.substr(komma);
}

// Mode 25: one legal-form line for each entry of [Beteilform], from key "0" on up to the first
// key that is missing or empty. The list is not cleared first. Without the registry value, the
// ini file or its section the list stays as it was.
// Items: 1 list.
int RechtsformenFuellen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  char wurzel[kPfadLaenge + 1] = {};
  GetProfileString32(HKEY_LOCAL_MACHINE, kOptionen, "MappingRoot", REG_SZ, wurzel, kPfadLaenge);
  if (wurzel[0] == '\0') return kDone;
  const std::string datei = std::string(wurzel) + "\\BIN32\\STAMM.INI";
  for (int i = 0; i < kEintraege; ++i) {
    char wert[kWertLaenge + 1] = {};
    GetPrivateProfileStringA("Beteilform", std::to_string(i).c_str(), "", wert, sizeof wert,
                             datei.c_str());
    if (wert[0] == '\0') break;
    liste->AddString(RechtsformZeile(i + 1, wert).c_str());
  }
  return kDone;
}

}  // namespace kvi::abrechnung
