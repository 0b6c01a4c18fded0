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
// "BusConvertOk", "ConvertModus" and the speech database, when they held a value.
void UpdateDateiNeu(const std::string& datei) {
  const std::string busConvertOk = Lesen(ud::kAllgemein, ud::kBusConvertOk, datei, kUebernommen);
  const std::string convertModus = Lesen(ud::kAllgemein, ud::kConvertModus, datei, kUebernommen);
  const std::string speechDb = Lesen(ud::kAllgemein, ud::kSpeechDB, datei, kPfad);
  DeleteFileA(datei.c_str());
  for (const auto& [key, value] :
       {std::pair{ud::kBusConvertOk, busConvertOk}, std::pair{ud::kConvertModus, convertModus},
        std::pair{ud::kSpeechDB, speechDb}})
    if (!value.empty())
      WritePrivateProfileStringA(ud::kAllgemein, key, value.c_str(), datei.c_str());
  WritePrivateProfileStringA(ud::kAllgemein, ud::kSysCheck, "0", datei.c_str());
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
    WritePrivateProfileStringA(ud::kAllgemein, ud::kSysCheck, "-1", updateDatei.c_str());
    return false;
  }

  const std::string probe = Lesen("SYSTEM_DB", "KonstDB", sysIni, kPfad) + "\\GERICHTE.KVI";
  const ClientId kein = {};
  const bool weiter = CheckDatabase(dialog, probe.c_str(), updateDatei, kein);
  const bool gescannt = weiter && BuerosPruefen(dialog, sysIni, updateDatei, kein);
  StopEngine(kein);
  ReleaseEngine();
  return weiter && gescannt;
}

}  // namespace kvi::sysprobe
