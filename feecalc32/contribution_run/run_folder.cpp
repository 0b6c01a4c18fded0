#include "feecalc32/contribution_run/run_folder.h"

#include <string>

#include "feecalc32/exports.h"
#include "sheetcore/sheet_line/disbursement_text.h"
#include "winapi/files.h"
#include "winapi/paths.h"

namespace kvi::torbel {
namespace {

// Field sizes with the closing NUL.
constexpr int kOrdnerFeld = 46;
constexpr int kNamenFeld = 9;

// Refuses the run's folder or file with a box of its own.
int Abgelehnt(CKVI_Window* mask, const std::string& text) {
  return Verweigern(mask, text);
}

}  // namespace

// Mode 0: the folder of a run. Items: 1 text field of the base folder (45 characters), 2 date
// field of the run date, 3 text field that receives the folder. The folder is the base folder,
// '\', the month (two digits) and the year (four digits) of the run date; it is made when it is
// missing (one level: the base folder must exist). A run without date, a folder outside the
// data area or one that can not be made is refused with a box; the field then stays as it was.
int LaufOrdner(CKVI_Window* mask, const Args& args) {
  const std::string basis = ReadText(mask, 0, args.Field(1), kOrdnerFeld);
  const unsigned short tag = ReadDate(mask, 0, args.Field(2));
  if (tag == KVI_NO_DATE)
    return Abgelehnt(mask, "Der Lauf hat kein Datum. Es wurde kein Ordner angelegt.");
  const std::string datum = DatumsText(tag);
  const std::string ordner = basis + "\\" + datum.substr(3, 2) + datum.substr(6, 4);
  if (MapBelowRoot(ordner).empty())
    return Abgelehnt(mask, "Der Ordner \"" + ordner +
                               "\" liegt außerhalb des Datenbereichs. Es wurde kein Ordner "
                               "angelegt.");
  if (!CreateDirectoryA(ordner.c_str(), nullptr))
    return Abgelehnt(mask, "Der Ordner \"" + ordner + "\" kann nicht angelegt werden.");
  WriteText(mask, 0, args.Field(3), ordner);
  return kDone;
}

// Mode 1: the selection file of a run. Items: 1 text field of the folder (45 characters), 2 text
// field of the name (8 characters), 3 text field that receives folder, '\', name and ".SEL". A
// name that holds a folder or a drive, and a folder outside the data area, are refused with a
// box; the field then stays as it was.
int AuswahlDatei(CKVI_Window* mask, const Args& args) {
  const std::string ordner = ReadText(mask, 0, args.Field(1), kOrdnerFeld);
  const std::string name = ReadText(mask, 0, args.Field(2), kNamenFeld);
  if (!IsPlainFileName(name))
    return Abgelehnt(mask, "Der Name \"" + name +
                               "\" der Auswahldatei darf weder Ordner noch Laufwerk enthalten.");
  const std::string datei = ordner + "\\" + name + ".SEL";
  if (MapBelowRoot(datei).empty())
    return Abgelehnt(mask, "Der Ordner \"" + ordner + "\" liegt außerhalb des Datenbereichs.");
  WriteText(mask, 0, args.Field(3), datei);
  return kDone;
}

}  // namespace kvi::torbel

// Asks whether a run started before is to be started again. Items: 0 date field of the earlier
// start, 1 integer field that receives the button pressed (6 Yes, 7 No). 0, or 1000 after
// message 14207.
KVI_EXPORT int KaViKorMessage_Torbel(CKVI_Window* mask, int, const char* argString) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F1"};
  using namespace kvi;
  return Guarded(
      mask, argString, kErklaerung, kFailed,
      [&] {
        const Args args(argString);
        const std::string text = "Dieser Lauf wurde bereits am " +
                                 DatumsText(ReadDate(mask, 0, args.Field(0))) +
                                 " gestartet.\nMöchten Sie diesen Lauf trotzdem starten?";
        WriteLong(mask, 0, args.Field(1),
                  SystemMessage(mask, text.c_str(), MB_YESNO | MB_ICONQUESTION));
        return kDone;
      },
      kMsgNoLineBuffer);
}
