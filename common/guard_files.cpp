#include "common/guard_files.h"

#include <string>
#include <vector>

#include "common/reporters.h"
#include "common/results.h"
#include "isamdb/engine.h"
#include "winapi/file_journal.h"
#include "winapi/stop_points.h"
#include "winapi/winapi.h"

namespace kvi::guard_files {

namespace {

// The mark of the running call once recorded in its unit: it goes when its journals have gone.
std::string& Vermerkt() {
  static std::string kennung;
  return kennung;
}

// The files that could not be put back, named to the clerk.
void NichtZurueckMelden(const std::vector<std::string>& namen) {
  for (const std::string& name : namen) {
    const std::string text = "Die Datei \"" + name +
                             "\" konnte nicht zurückgesetzt werden. Sie wird zurückgesetzt, "
                             "bevor sie das nächste Mal geöffnet wird.";
    MessageBoxExA(nullptr, text.c_str(), "Fehler", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, 0);
  }
}

}  // namespace

void Begin(isam::Engine* engine) {
  Vermerkt().clear();
  static const std::string kKeiner;
  dateijournal::Beginnen(engine ? engine->Options().officeFolder.native() : kKeiner,
                         engine ? engine->FileJournalRegister() : kKeiner,
                         [](const std::string& name) {
                           Verweigern(nullptr,
                                      "Die Datei \"" + name +
                                          "\" wird gerade von einem anderen Arbeitsplatz "
                                          "bearbeitet. Es wurde nichts geändert.",
                                      kFailed, "Fehler");
                         });
}

int RecordMark(isam::Engine* engine) {
  if (!engine || !engine->UnitArmed() || !dateijournal::HatAenderungen()) return 0;
  // Without database work (and outside the host's transaction) the files commit by themselves:
  // their journals go at the end.
  if (!engine->UnitBegun() && !engine->HostTransaction()) return 0;
  if (const int status = engine->RecordFileJournal(dateijournal::Kennung())) return status;
  Vermerkt() = dateijournal::Kennung();
  return 0;
}

namespace {

// The end of the outermost call: its files kept or put back.
void End(isam::Engine* engine, bool behalten) {
  const dateijournal::Gruppe gruppe = dateijournal::Beenden();
  const std::string kennung = std::move(Vermerkt());
  Vermerkt().clear();
  if (!gruppe) return;
  StopPoint(behalten ? "guard_files.abgeschlossen" : "guard_files.abgelehnt");
  // The mark goes once its journals have gone; a journal that stays keeps it for the next
  // opener, who decides by it.
  auto abschliessen = [engine, gruppe, kennung](bool behaltenJetzt) {
    bool journaleWeg = true;
    NichtZurueckMelden(
        dateijournal::Abschliessen(gruppe, behaltenJetzt, !kennung.empty(), &journaleWeg));
    if (engine && !kennung.empty() && journaleWeg) engine->ForgetFileJournal(kennung);
  };
  // Inside the host's transaction the files wait for its end with the call's database work.
  if (behalten && engine && !kennung.empty() && engine->AfterHostTransaction(abschliessen)) return;
  abschliessen(behalten);
}

}  // namespace

void Keep(isam::Engine* engine) {
  End(engine, true);
}

void PutBack(isam::Engine* engine) {
  End(engine, false);
}

}  // namespace kvi::guard_files
