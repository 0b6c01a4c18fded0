// Statements that script the outside services (winapi/services.h):
//   service NAME KEY=VALUE ...     the answer of the next call of service NAME ("service
//                                  KVI_GetAnwVSInfo status=1 number=4711 a=\"Kanzlei\"", "service
//                                  CKVI_AmailOUT::Write status=3"); answers queue per service
//   library NAME absent | present  leaves the library NAME (pdfprint3) out, or brings it back
//   library NAME without FUNCTION  drops a function from it ("library pdfprint3 without
//                                  KVI_FileToFORMATEx"); "with FUNCTION" brings it back
//   decoderkey TEXT                the key of the clearing-house password in the system ini
//   password TEXT                  the clearing-house password, stored encoded in the first
//                                  office record of table OFFICE
#include "winapi/services.h"

#include <cstring>
#include <string>

#include "host/scenario.h"
#include "isamdb/fixture.h"
#include "officecore3/officecore3.h"
#include "winapi/profile.h"

namespace kvi::host {

bool Scenario::Service(const Statement& s) {
  if (!Need(s, 2)) return false;
  ServiceAnswer answer;
  for (std::size_t i = 2; i < s.words.size(); ++i) {
    std::size_t eq = s.words[i].find('=');
    if (eq == std::string::npos || eq == 0) return Fail("NAME=WERT erwartet: ", s.words[i]);
    answer[s.words[i].substr(0, eq)] = FromUtf8(s.words[i].substr(eq + 1));
  }
  ServiceScript::Instance().Answer(s.words[1], std::move(answer));
  return true;
}

bool Scenario::Library(const Statement& s) {
  if (!Need(s, 3)) return false;
  const std::string& name = s.words[1];
  const std::string& how = s.words[2];
  ServiceScript& script = ServiceScript::Instance();
  if (how == "absent" || how == "present") {
    how == "absent" ? script.Set("absent " + name, "") : script.Unset("absent " + name);
    return true;
  }
  if (how == "without" || how == "with") {
    if (!Need(s, 4)) return false;
    std::string setting = "missing " + name + " " + s.words[3];
    how == "without" ? script.Set(setting, "") : script.Unset(setting);
    return true;
  }
  return Fail("absent, present, without oder with erwartet: ", how);
}

bool Scenario::DecoderKey(const Statement& s) {
  if (!Need(s, 2)) return false;
  std::string key = FromUtf8(s.words[1]);
  if (key.empty()) return Fail("leerer Schlüssel");
  MakeDir("\\sys");  // the system ini's folder, when the run has none yet
  return WritePrivateProfileStringA("AnwVS", "Schluessel", key.c_str(), "\\sys\\sys.ini") ||
         Fail("Schlüssel nicht geschrieben");
}

bool Scenario::Password(const Statement& s) {
  if (!Need(s, 2) || !OpenDatabase()) return false;
  std::string password = FromUtf8(s.words[1]);
  char stored[81] = {};
  int refused = KVI_EncodeAnwVSPassword(password.c_str(), stored, sizeof stored);
  KVI_WipePassword(password.data(), static_cast<int>(password.size()));
  if (refused) return Fail("Passwort zu lang (höchstens 19 Zeichen)");
  std::string error;
  bool loaded = isam::LoadFixture(
      *database_, std::string("table OFFICE\nD_OF_AUTO=1 D_OF_ANWVS_PASSWORT=") + stored + "\n",
      &error);
  return loaded || Fail("Passwort nicht gespeichert: " + error);
}

}  // namespace kvi::host
