/*
 * Picks the database setting code of a workstation and stores it in the update file. CheckDatabase
 * first tries to bind the engine. If that works, the reported versions choose the code, and only a
 * lone local engine 6 needs a question to the user. If it fails, SysCheck becomes -1, the code
 * comes from the user's answers or is fixed at 5, and the analysis ends. Whenever the result is
 * true the engine is still bound, so a later ReleaseEngine has to free it.
 */
#include "sysprobe32/engine/database_check.h"

#include <optional>

#include "owl/owl.h"
#include "sheetcore/setup/update_file.h"
#include "sysprobe32/analysis/profile_values.h"
#include "sysprobe32/progress/progress_dialog.h"
#include "winapi/profile.h"

namespace kvi::sysprobe {
namespace {

namespace ud = update_datei;

constexpr char kCaption[] = "Systemmeldung";

void Schreiben(const std::string& datei, const char* schluessel, const std::string& wert) {
  UpdateSchreiben(ud::kAllgemein, schluessel, wert, datei);
}

// The enum's number itself is stored, as decimal text: kPeerToPeer becomes "9". Renumbering the
// enum would change the file's contents.
void CodeSchreiben(const std::string& datei, Datenbank code) {
  Schreiben(datei, ud::kDatenbank, std::to_string(static_cast<int>(code)));
}

// Only IDYES counts as yes; a box that could not be shown returns 0 and so counts as no.
bool Frage(HWND dialog, const char* text) {
  return MessageBoxA(dialog, text, kCaption, MB_YESNO) == IDYES;
}

void VeralteteVersion(HWND dialog) {
  MessageBoxA(dialog,
              "Sie setzen eine veraltete Btrieve-Version ein. Setzen Sie sich bitte mit dem "
              "Vertrieb der Fa. Kalvinta in Verbindung.",
              kCaption, MB_OK);
}

}  // namespace

bool CheckDatabase(HWND dialog, const char* probePath, const std::string& updateFile,
                   const ClientId& clientId) {
  SetDlgItemTextA(dialog, kSchrittText, "Initialisiere Pervasive.SQL/Btrieve");
  std::string pfad;
  DWORD fehler = 0;
  if (LoadEngine(pfad, fehler)) {
    Schreiben(updateFile, ud::kWbtrcall, pfad);
    bool weiter = true;
    EngineVersion v;
    GetEngineVersion(v, probePath, clientId);
    std::optional<Datenbank> code;
    // The local entry counts only when it is the only one; a server entry always, and it wins.
    if (v.found == kLokal) {
      if (v.localVersion == 6 && v.localRevision >= 15) {
        if (Frage(dialog,
                  "Sie setzen eine lokale Datenbank-Engine ein.\r\nHandelt es sich bei Ihrem "
                  "System um einen Einzelplatz ?")) {
          code = Datenbank::kEinzelplatzV6;
          // The stop must come before the release, because it calls through the entry points that
          // the release clears.
          StopEngine(clientId);
          ReleaseEngine();
          weiter = false;
        } else {
          code = Datenbank::kLokalV6Netz;
        }
      } else if (v.localVersion == 7 && v.localRevision >= 0) {
        code = Datenbank::kLokalV7;
      }
    }
    // Revision 49 of version 7 gives code 7 and revision 50 gives code 8, while 6.10 matches no
    // range and leaves the code unset.
    if (v.found & kServer) {
      if (v.serverVersion == 6 && v.serverRevision >= 15)
        code = Datenbank::kServerV6;
      else if (v.serverVersion == 7 && v.serverRevision >= 0 && v.serverRevision <= 49)
        code = Datenbank::kServerV7;
      else if (v.serverVersion == 7 && v.serverRevision >= 50)
        code = Datenbank::kServerV7Neu;
    }
    // Reached when the version query failed, which leaves v at its zeros, or when only a platform
    // N entry came back. The analysis still goes on.
    if (v.found == 0) {
      code = Datenbank::kUnbrauchbar;
      VeralteteVersion(dialog);
    }
    // Without a recognised version nothing is written, so a code already in the file stays.
    if (code) CodeSchreiben(updateFile, *code);
    return weiter;
  }
  Schreiben(updateFile, ud::kSysCheck, "-1");
  if (fehler != 0) {
    // No module at all: the user tells what kind of installation this is.
    if (Frage(dialog,
              "Die Datenbank Schnittstelle Pervasive.SQL / Btrieve konnte nicht geladen werden. "
              "Vermutlich ist kein 32-BIT - Pervasive.SQL / Btrieve installiert.\r\n\r\nHandelt "
              "es sich bei Ihrem System um einen Einzelplatz ?")) {
      CodeSchreiben(updateFile, Datenbank::kEinzelplatzV6);
    } else if (Frage(dialog, "Handelt es sich bei Ihrem System um ein PeerToPeer-Netzwerk ?")) {
      CodeSchreiben(updateFile, Datenbank::kPeerToPeer);
    } else if (Frage(dialog,
                     "Handelt es sich bei Ihrem System um ein Netzwerk, welches einen NOVELL- "
                     "oder WindowsNT-Server mit Btrieve 6.15 beinhaltet ?")) {
      CodeSchreiben(updateFile, Datenbank::kNovellOderNtMitV615);
    } else {
      CodeSchreiben(updateFile, Datenbank::kUnbrauchbar);
      VeralteteVersion(dialog);
    }
    return false;
  }
  // An error of 0 means a module was loaded but lacks an entry point, so no question is asked.
  CodeSchreiben(updateFile, Datenbank::kUnbrauchbar);
  MessageBoxA(dialog,
              "Funktionen der Datenbank Schnittstelle Pervasie.SQL / Btrieve konnten nicht "
              "gefunden werden",
              kCaption, MB_OK);
  return false;
}

}  // namespace kvi::sysprobe
