#include "sysprobe32/analysis/workstation_analysis.h"

#include <string>
#include <vector>

#include "owl/owl.h"
#include "sheetcore/setup/server_root.h"
#include "sheetcore/setup/update_file.h"
#include "sysprobe32/analysis/office_scan.h"
#include "sysprobe32/analysis/profile_values.h"
#include "sysprobe32/engine/database_check.h"
#include "sysprobe32/progress/progress_dialog.h"
#include "winapi/files.h"
#include "winapi/profile.h"

namespace kvi::sysprobe {
namespace {

namespace ud = update_datei;

constexpr std::size_t kServerRoot = 259;
constexpr std::size_t kUebernommen = 10;  // kept values of at most 9 characters

void NichtInstalliert(HWND dialog) {
  MessageBoxA(dialog,
              "Kalvinta Nordavel Tarn. ist an diesem Arbeitsplatz nicht installiert. Bitte "
              "starten Sie das Update an einem Arbeitsplatz, auf dem es installiert ist.",
              "Systemmeldung", MB_OK);
}

// Deletes the old update file and starts the new one with what the setup keeps between runs:
// "BusConvertOk", "ConvertModus" and the speech database, when they held a value. An old file
// that stays (it can not be deleted) would lend this run its offices, sizes and marks: that
// counts as a failed write.
void UpdateDateiNeu(const std::string& datei) {
  UpdateSchreibfehler() = false;
  const std::string busConvertOk = Lesen(ud::kAllgemein, ud::kBusConvertOk, datei, kUebernommen);
  const std::string convertModus = Lesen(ud::kAllgemein, ud::kConvertModus, datei, kUebernommen);
  const std::string speechDb = Lesen(ud::kAllgemein, ud::kSpeechDB, datei, kPfad);
  if (!DeleteFileA(datei.c_str()) && GetFileAttributesA(datei.c_str()) != INVALID_FILE_ATTRIBUTES)
    UpdateSchreibfehler() = true;
  for (const auto& [key, value] :
       {std::pair{ud::kBusConvertOk, busConvertOk}, std::pair{ud::kConvertModus, convertModus},
        std::pair{ud::kSpeechDB, speechDb}})
    if (!value.empty()) UpdateSchreiben(ud::kAllgemein, key, value, datei);
  UpdateSchreiben(ud::kAllgemein, ud::kSysCheck, "0", datei);
}

// A run whose update file could not be written whole is no success: the setup would read an old
// or a half file. Said in a box naming the file; false.
bool UpdateDateiGeschrieben(HWND dialog, const std::string& datei) {
  if (!UpdateSchreibfehler()) return true;
  const std::string text = "Die Update-Datei " + datei +
                           " konnte nicht geschrieben werden. Bitte prüfen Sie, ob der Ordner "
                           "beschrieben werden darf, und starten Sie das Update erneut.";
  MessageBoxA(dialog, text.c_str(), "Systemmeldung", MB_OK);
  return false;
}

}  // namespace

bool ArbeitsplatzAnalysieren(HWND dialog) {
  SetDlgItemTextA(dialog, kSchrittText, "Suche Nordavel Tarnis");
  const std::string wurzel = ServerRootLesen(kServerRoot, true);
  if (wurzel.empty()) {
    NichtInstalliert(dialog);
    return false;
  }
  const std::string updateDatei = wurzel + ud::kPfad;
  const std::string sysIni = wurzel + "\\sys\\sys.ini";
  UpdateDateiNeu(updateDatei);

  const std::string build = Lesen("version", "Build", wurzel + "\\bin32\\version.inf", kPfad);
  if (build.empty() || build[0] != '3') {
    NichtInstalliert(dialog);
    UpdateSchreiben(ud::kAllgemein, ud::kSysCheck, "-1", updateDatei);
    UpdateDateiGeschrieben(dialog, updateDatei);
    return false;
  }

  const std::string probe = Lesen("SYSTEM_DB", "KonstDB", sysIni, kPfad) + "\\GERICHTE.KVI";
  const ClientId kein = {};
  const bool weiter = CheckDatabase(dialog, probe.c_str(), updateDatei, kein);
  const bool gescannt = weiter && BuerosPruefen(dialog, sysIni, updateDatei, kein);
  StopEngine(kein);
  ReleaseEngine();
  return UpdateDateiGeschrieben(dialog, updateDatei) && weiter && gescannt;
}

}  // namespace kvi::sysprobe
