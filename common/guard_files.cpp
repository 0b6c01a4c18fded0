#include "common/guard_files.h"

#include <filesystem>
#include <string>
#include <vector>

#include "calljournal/file_journal.h"
#include "calljournal/stop_points.h"
#include "common/reporters.h"
#include "common/results.h"
#include "isamdb/engine.h"
#include "winapi/paths.h"
#include "winapi/winapi.h"

namespace kvi::guard_files {

namespace {

// The store in which the running call's unit recorded its mark (null: none recorded): the mark
// goes there when its journals have gone.
dateijournal::MarkStore*& Vermerkt() {
  static dateijournal::MarkStore* marken = nullptr;
  return marken;
}

// The files that could not be put back, named to the clerk.
void NichtZurueckMelden(const std::vector<std::filesystem::path>& pfade) {
  for (const std::filesystem::path& pfad : pfade) {
    const std::string text = "Die Datei \"" + WindowsName(pfad) +
                             "\" konnte nicht zurückgesetzt werden. Sie wird zurückgesetzt, "
                             "bevor sie das nächste Mal geöffnet wird.";
    MessageBoxExA(nullptr, text.c_str(), "Fehler", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, 0);
  }
}

}  // namespace

void Beginnen(isam::Engine* engine) {
  Vermerkt() = nullptr;
  static const std::string kKeiner;
  dateijournal::Begin(engine ? engine->Options().officeFolder.native() : kKeiner,
                      [](const std::filesystem::path& pfad) {
                        Verweigern(nullptr,
                                   "Die Datei \"" + WindowsName(pfad) +
                                       "\" wird gerade von einem anderen Arbeitsplatz "
                                       "bearbeitet. Es wurde nichts geändert.",
                                   kFailed, "Fehler");
                      });
}

int Vermerken(isam::Engine* engine) {
  if (!engine || !engine->UnitArmed() || !dateijournal::HasChanges()) return 0;
  // Without database work (and outside the host's transaction) the files commit by themselves:
  // their journals go at the end.
  if (!engine->UnitBegun() && !engine->HostTransaction()) return 0;
  if (const int status = dateijournal::Prepare(engine->FileMarks())) return status;
  Vermerkt() = &engine->FileMarks();
  return 0;
}

void Beenden(isam::Engine* engine, bool behalten) {
  const dateijournal::Group gruppe = dateijournal::Detach();
  dateijournal::MarkStore* vermerkt = Vermerkt();
  Vermerkt() = nullptr;
  if (!gruppe) return;
  StopPoint(behalten ? "guard_files.abgeschlossen" : "guard_files.abgelehnt");
  auto abschliessen = [gruppe, vermerkt](bool behaltenJetzt) {
    NichtZurueckMelden(dateijournal::Finish(
        gruppe, behaltenJetzt ? dateijournal::End::Keep : dateijournal::End::PutBack, vermerkt));
  };
  // Inside the host's transaction the files wait for its end with the call's database work.
  if (behalten && engine && vermerkt && engine->AfterHostTransaction(abschliessen)) return;
  abschliessen(behalten);
}

}  // namespace kvi::guard_files
