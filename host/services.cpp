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
//   document STORE NUMBER FILE     stores the file under NUMBER in the document store STORE
//                                  (DOCDB, EMBODY), as the host does with a document it makes
//   document STORE NUMBER          prints the document stored under NUMBER byte for byte
//   [folder=PATH]                  the store of the folder PATH (the mail bodies' document folder)
#include "winapi/services.h"

#include <cstdlib>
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

bool Scenario::Document(const Statement& s) {
  if (!Need(s, 3) || !OpenDatabase()) return false;
  const std::string store = FromUtf8(s.words[1]);
  long whole = 0;
  if (!Whole(s.words[2], whole)) return false;
  const auto number = static_cast<int32_t>(whole);
  std::string folder, file;
  for (std::size_t i = 3; i < s.words.size(); ++i) {
    if (s.words[i].rfind("folder=", 0) == 0)
      folder = FromUtf8(s.words[i].substr(7));
    else
      file = FromUtf8(s.words[i]);
  }
  CKVI_DocDB documents(database_.get(), store.c_str(), folder.c_str());
  std::string content;
  if (!file.empty()) {
    if (!ReadDocumentFile(file.c_str(), content)) return Fail("Datei nicht lesbar: ", s.words[3]);
    const std::string name = file.substr(file.find_last_of('\\') + 1);
    return documents.Put(number, content, "1", name) == 0 || Fail("Dokument nicht gespeichert");
  }
  out_ << "> document " << s.words[1] << " " << s.words[2]
       << (folder.empty() ? "" : " folder=" + ToUtf8(folder)) << "\n";
  if (!documents.Content(number, content)) {
    out_ << "  fehlt\n";
    return true;
  }
  PrintBytes(content);
  return true;
}

}  // namespace kvi::host
