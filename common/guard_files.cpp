#include "common/guard_files.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calljournal/file_journal.h"
#include "calljournal/holds.h"
#include "calljournal/stop_points.h"
#include "common/reporters.h"
#include "common/results.h"
#include "isamdb/engine.h"
#include "isamdb/status.h"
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

// Why a file's changes can not be read back from the office's database.
constexpr const char* kStueckNichtZuLesen =
    ": ihre Änderungen sind aus der Bürodatenbank nicht zu lesen";

// The files that could not be put back (or, kept, written yet), named to the clerk.
// A file kept whose record could not be read back from the office's database is told with the
// store's status and cause, one whose disk is full so.
void NichtFertigMelden(const std::vector<std::filesystem::path>& pfade, bool behalten) {
  for (const std::filesystem::path& pfad : pfade) {
    const int status = behalten ? dateijournal::SchreibFehler(pfad) : 0;
    const std::string warum =
        status == dateijournal::kPlatteVoll
            ? ": der Datenträger ist voll. Bitte schaffen Sie Platz auf dem Datenträger."
        : status != 0 ? kStueckNichtZuLesen + (" " + isam::StatusWithCause(status))
                      : ".";
    const std::string text =
        "Die Datei \"" + WindowsName(pfad) +
        (behalten ? "\" konnte noch nicht geschrieben werden" + warum +
                        " Sie wird geschrieben, bevor sie das nächste Mal geöffnet wird."
                  : std::string("\" konnte nicht zurückgesetzt werden. Sie wird zurückgesetzt, "
                                "bevor sie das nächste Mal geöffnet wird."));
    MessageBoxExA(nullptr, text.c_str(), "Fehler", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, 0);
  }
}

// Why the call can not change a file. Where the office's database failed for it (its server
// could not hold the file, the file's record could not be read, its changes could not be put into
// the unit or read back from it, its hold went with a broken connection) the clerk hears the
// store's status and cause, never that another workstation holds the file.
std::string HinderungsText(dateijournal::Hinderung was, const std::filesystem::path& datei,
                           const std::filesystem::path& journal) {
  using dateijournal::Hinderung;
  int status = dateijournal::DatenbankFehler();
  const char* warum = "";
  switch (was) {
    case Hinderung::Gehalten:
      status = ServerHalteFehler();
      break;
    case Hinderung::Vermerk:
      warum = ": ihr Vermerk in der Bürodatenbank ist nicht zu lesen";
      break;
    case Hinderung::Stueck:
      warum = ": ihre Änderungen sind nicht in der Bürodatenbank abzulegen";
      break;
    case Hinderung::StueckLesen:
      warum = kStueckNichtZuLesen;
      break;
    case Hinderung::HaltVerloren:
      warum =
          ": ihre Sperre auf dem Datenbankserver ging mit der Verbindung verloren, und ein "
          "anderer Arbeitsplatz kann sie inzwischen geändert haben";
      break;
    default:
      status = 0;
      break;
  }
  if (status == 0)
    return dateijournal::HinderungsText(was, WindowsName(datei), WindowsName(journal));
  return "Die Datei \"" + WindowsName(datei) + "\" kann für diesen Schritt nicht " +
         (was == Hinderung::Gehalten ? "gesperrt" : "geändert") + " werden" + warum + " " +
         isam::StatusWithCause(status) + " Es wurde nichts geändert.";
}

}  // namespace

void Begin(isam::Engine* engine) {
  Vorbereitet() = nullptr;
  static const std::string kKeiner;
  dateijournal::Begin(engine ? engine->Options().officeFolder.native() : kKeiner,
                      [](dateijournal::Hinderung was, const std::filesystem::path& datei,
                         const std::filesystem::path& journal) {
                        Verweigern(nullptr, HinderungsText(was, datei, journal), kFailed, "Fehler");
                      });
}

int Prepare(isam::Engine* engine) {
  if (!dateijournal::HasChanges()) return 0;
  // Where the unit commits the call (its database work, the host's transaction, or the records of
  // the office's files, which begin a unit of their own) the records and the mark go into it, so
  // that the files commit with it; else the undo journals commit by themselves at the end.
  dateijournal::MarkStore* marken =
      engine && engine->UnitArmed() &&
              (engine->UnitBegun() || engine->HostTransaction() || dateijournal::HasRecords())
          ? &engine->FileMarks()
          : nullptr;
  if (const int status = dateijournal::Prepare(marken)) return status;
  Vorbereitet() = marken;
  return 0;
}

namespace {

// The end of the outermost call: its files kept, put back or left undecided; then the call's
// work of its end (`danach`), which may tell of the files it kept.
void End(isam::Engine* engine, dateijournal::End ende, const std::function<void()>& danach = {}) {
  const bool behalten = ende == dateijournal::End::Keep;
  const dateijournal::Group gruppe = dateijournal::Detach();
  dateijournal::MarkStore* vermerkt = Vorbereitet();
  Vorbereitet() = nullptr;
  if (!gruppe) {
    if (danach) danach();
    return;
  }
  StopPoint(behalten ? "guard_files.abgeschlossen" : "guard_files.abgelehnt");
  // Inside the host's transaction the files wait for its end with the call's database work: the
  // office's files take their new content when the host saves, and the call says so after its
  // own boxes, which the clerk reads first.
  if (behalten && engine && vermerkt) {
    const std::vector<std::filesystem::path> wartend = dateijournal::Waiting(gruppe);
    if (engine->AfterHostTransaction([gruppe, vermerkt, engine](bool gespeichert) {
          const dateijournal::End ende = gespeichert                ? dateijournal::End::Keep
                                         : engine->OutcomeUnknown() ? dateijournal::End::Undecided
                                                                    : dateijournal::End::PutBack;
          NichtFertigMelden(dateijournal::Finish(gruppe, ende, vermerkt, true), gespeichert);
        })) {
      if (danach) danach();
      if (!wartend.empty()) {
        std::string namen;
        for (const std::filesystem::path& pfad : wartend)
          namen += (namen.empty() ? "\"" : ", \"") + WindowsName(pfad) + "\"";
        const std::string text = (wartend.size() == 1 ? "Die Datei " + namen + " wird"
                                                      : "Die Dateien " + namen + " werden") +
                                 " geändert, sobald die Arbeit gespeichert ist.";
        MessageBoxExA(nullptr, text.c_str(), "Hinweis", MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL,
                      0);
      }
      return;
    }
  }
  NichtFertigMelden(dateijournal::Finish(gruppe, ende, vermerkt), behalten);
  if (danach) danach();
}

}  // namespace

void Keep(isam::Engine* engine, const std::function<void()>& danach) {
  End(engine, dateijournal::End::Keep, danach);
}

void PutBack(isam::Engine* engine) {
  End(engine, dateijournal::End::PutBack);
}

void LeaveUndecided(isam::Engine* engine) {
  End(engine, dateijournal::End::Undecided);
}

}  // namespace kvi::guard_files
