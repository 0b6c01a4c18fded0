// KaViZvDelFiles (clearing a folder), the modes of KaViZvRechNr (a number as an invoice number,
// its table in modes.cpp) and
// KaViZvScreenParamToMask (an entry point that does nothing).
#include "enforce32/report_folders/folder_functions.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/report_folders/paths.h"
#include "isamdb/engine.h"
#include "winapi/files.h"
#include "winapi/paths.h"

namespace kvi::zv {

namespace {

// An item that is either a field number (a number other than 0: the field's text of up to 259
// characters) or the text itself.
std::string FeldOderText(CKVI_Window* mask, const Args& args, int item) {
  return args.Long(item) != 0 ? ReadText(mask, 0, args.Field(item), 260) : args.Text(item);
}

// The office's database files: an extension that begins with ".kvi", in any case.
bool IstBuerodatei(const std::string& name) {
  const std::size_t punkt = name.rfind('.');
  if (punkt == std::string::npos || name.size() - punkt < 4) return false;
  std::string endung = name.substr(punkt, 4);
  for (char& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return endung == ".kvi";
}

// The folder whose files item 0 names, with its closing separator. As the Windows path
// functions split a path, the folder ends at the last separator and what follows is a file name
// or a pattern, which is dropped; but a last part that names a folder that is there is that
// folder (the user's report folder as KaViZvPfad modes 3 and 5 write it, without a closing
// separator), so that the files of its parent are never the ones deleted. A last part that names
// nothing that is there could be either and is refused (`fehler` says why), as is an item
// without a folder.
std::string OrdnerDesPostens(const std::string& pfad, std::string& fehler) {
  const std::size_t trenner = pfad.find_last_of("\\/:");
  const std::string ordner = trenner == std::string::npos ? "" : pfad.substr(0, trenner + 1);
  if (ordner.empty() || ordner.find_first_not_of("\\/:") == std::string::npos) {
    fehler = "Der Ordner \"" + pfad + "\" ist kein Ordner, dessen Dateien gelöscht werden können.";
    return "";
  }
  const std::string letzter = pfad.substr(ordner.size());
  if (letzter.empty() || letzter == "." || letzter == ".." ||
      letzter.find_first_of("*?") != std::string::npos)
    return ordner;
  const DWORD art = GetFileAttributesA(pfad.c_str());
  if (art == INVALID_FILE_ATTRIBUTES) {
    fehler = "Den Ordner \"" + pfad + "\" gibt es nicht.";
    return "";
  }
  return art & FILE_ATTRIBUTE_DIRECTORY ? pfad + '\\' : ordner;
}

// Items: 0 the folder (see OrdnerDesPostens), 1 the file pattern ('*' and '?'); each a field
// number or the text itself. Deletes every ordinary file of the folder that matches, except the
// office's database files (".kvi") and the database engine's own files. A pattern that names a
// folder, or an item 0 that names no folder, is refused before anything is deleted.
int DateienLoeschen(CKVI_Window* mask, const Args& args) {
  const std::string pfad = FeldOderText(mask, args, 0);
  const std::string muster = FeldOderText(mask, args, 1);
  std::string fehler;
  const std::string ordner = OrdnerDesPostens(pfad, fehler);
  if (ordner.empty()) return pfad::NichtsGeaendert(mask, fehler);
  if (!IsPlainFileName(muster))
    return pfad::NichtsGeaendert(mask,
                                 "Das Dateimuster \"" + muster + "\" darf keinen Ordner nennen.");

  // The names first, then the deletions: the listing does not change under the loop.
  std::vector<std::string> namen;
  WIN32_FIND_DATAA gefunden{};
  HANDLE suche = FindFirstFileA((ordner + muster).c_str(), &gefunden);
  if (suche == INVALID_HANDLE_VALUE) return kDone;
  do {
    if (gefunden.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
      continue;
    namen.push_back(gefunden.cFileName);
  } while (FindNextFileA(suche, &gefunden));
  FindClose(suche);
  for (const std::string& name : namen)
    if (!IstBuerodatei(name) && !isam::IsEngineFile(name)) DeleteFileA((ordner + name).c_str());
  return kDone;
}

// The invoice number of seven digits: the number right-aligned in "0000000", "/" and the last
// two digits of the current year.
constexpr long kHoechsteRechnungsnummer = 9'999'999;

}  // namespace

// Mode 2: the number in the field written back as the invoice number. A number of more than
// seven digits, or a negative one, is refused and the field keeps its text.
// Items: 1 field with the number (up to 9 characters).
int Rechnungsnummer(CKVI_Window* mask, const Args& args) {
  const std::string text = ReadText(mask, 0, args.Field(1), 10);
  // The number that the field begins with: an invoice number written before ("0000123/24")
  // gives its number again.
  const std::size_t ziffern = text.find_first_not_of("0123456789", text.find_first_not_of(' '));
  const Geprueft<long> gelesen =
      AnzahlLesen(std::string_view(text).substr(0, ziffern == 0 ? std::string::npos : ziffern),
                  "Die Zahl", {0, kHoechsteRechnungsnummer});
  if (!gelesen)
    return pfad::NichtsGeaendert(
        mask, "Die Zahl \"" + text + "\" passt nicht in die sieben Ziffern einer Rechnungsnummer.");
  const long nummer = *gelesen;
  int tag = 0, monat = 0, jahr = 0;
  const KVI_Datum datum;
  datum.KVI_JulianToDate(datum.KVI_GetCurrentDateAsJulian(), &tag, &monat, &jahr);
  char rechnungsnummer[16];
  std::snprintf(rechnungsnummer, sizeof rechnungsnummer, "%07ld/%02d", nummer, jahr % 100);
  WriteText(mask, 0, args.Field(1), rechnungsnummer);
  return kDone;
}

// Any other mode does nothing and writes nothing: the field keeps what it holds, which is no
// output of this call.
// Items: none.
int KeineRechnungsnummer(CKVI_Window*, const Args&) {
  return kDone;
}

}  // namespace kvi::zv

KVI_EXPORT int KaViZvDelFiles(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed,
                             [&] { return kvi::zv::DateienLoeschen(mask, kvi::Args(args)); });
}

// The host calls it when a mask takes its screen parameters; there is nothing to do.
KVI_EXPORT int KaViZvScreenParamToMask(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kDone, [] { return kvi::kDone; });
}
