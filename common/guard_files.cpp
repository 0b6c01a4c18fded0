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
dateijournal::MarkStore*& Vorbereitet() {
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

void Begin(isam::Engine* engine) {
  Vorbereitet() = nullptr;
  static const std::string kKeiner;
  dateijournal::Begin(
      engine ? engine->Options().officeFolder.native() : kKeiner,
      [](dateijournal::Hinderung was, const std::filesystem::path& datei,
         const std::filesystem::path& journal) {
        Verweigern(nullptr,
                   dateijournal::HinderungsText(was, WindowsName(datei), WindowsName(journal)),
                   kFailed, "Fehler");
      });
}

int Prepare(isam::Engine* engine) {
  if (!dateijournal::HasChanges()) return 0;
  // With database work (or inside the host's transaction) the mark goes into the unit, so that
  // the files commit with it; without, the files commit by themselves at the end, when their
  // journals go. Either way they are on disk first.
  dateijournal::MarkStore* marken =
      engine && engine->UnitArmed() && (engine->UnitBegun() || engine->HostTransaction())
          ? &engine->FileMarks()
          : nullptr;
  // In the call's own unit the held writes of a file can wait for the commit, recorded in the
  // mark; in the host's transaction they go out before, as the files wait for the host's end.
  const bool eigeneEinheit = marken && engine->UnitBegun() && !engine->HostTransaction();
  if (const int status = dateijournal::Prepare(marken, eigeneEinheit)) return status;
  Vorbereitet() = marken;
  return 0;
}

namespace {

// The end of the outermost call: its files kept or put back.
void End(isam::Engine* engine, bool behalten) {
  const dateijournal::Group gruppe = dateijournal::Detach();
  dateijournal::MarkStore* vermerkt = Vorbereitet();
  Vorbereitet() = nullptr;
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

}  // namespace

void Keep(isam::Engine* engine) {
  End(engine, true);
}

void PutBack(isam::Engine* engine) {
  End(engine, false);
}

}  // namespace kvi::guard_files
