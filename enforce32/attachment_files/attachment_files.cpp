#include "enforce32/attachment_files/attachment_files.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "enforce32/attachment/attachment_file.h"
#include "enforce32/guard.h"
#include "enforce32/taken_once/taken_once.h"
#include "history32/history32.h"
#include "officecore3/parameters.h"
#include "owl/owl.h"
#include "sheetcore/document_tables/table_commands.h"
#include "winapi/files.h"

namespace kvi::zv::anlagedateien {

namespace {

constexpr const char* kNichtGeoeffnet = "Datei kann nicht geöfnet werden";
constexpr std::size_t kListenName = 13;  // characters of a list line taken as a file name

// The list field of item `item`; an item that names no list of the mask refuses the call
// (null), so that no call answers as done with the fields of the call before standing.
TListBox* Liste(CKVI_Window* mask, const Args& args, int item, FieldInfo& info) {
  if (!FelderGenannt(mask, args, {item})) return nullptr;
  info = FieldInfo(mask, 0, args.Field(item));
  if (TListBox* liste = info ? info.List() : nullptr) return liste;
  ListeFehlt(mask, item, 0);
  return nullptr;
}

// The document view that the field of item `item` carries; none refuses the call (null).
TDocView* Dokument(CKVI_Window* mask, const Args& args, int item) {
  if (!FelderGenannt(mask, args, {item})) return nullptr;
  if (TDocView* view = FieldObject<TDocView>(mask, 0, args.Field(item))) return view;
  Verweigern(mask,
             "Posten " + std::to_string(item) +
                 " des Aufrufs nennt kein Dokument zum Drucken. Es wurde nichts geändert.",
             kFailed, "Fehler");
  return nullptr;
}

// The file of a list line: the attachment folder, the literal name part and the line's text (up
// to 13 characters, without the blanks behind it).
std::string DateiDerZeile(const Args& args, const std::string& zeile) {
  std::string name = zeile.substr(0, std::min(zeile.size(), kListenName));
  name.erase(name.find_last_not_of(' ') + 1);
  return std::string(KVI_GetPath(2)) + args.Text(2) + name;
}

// A name that the attachment name rule can produce: letters, digits and '_', then ".ANL" or
// ".ANA"; nothing that could name a file outside the folder.
bool Anlagename(const std::string& name) {
  const std::size_t punkt = name.size() >= 4 ? name.size() - 4 : std::string::npos;
  if (punkt == std::string::npos || punkt == 0) return false;
  const std::string endung = name.substr(punkt);
  if (endung != anlage::kAnlage && endung != anlage::kErgaenzung) return false;
  for (std::size_t i = 0; i < punkt; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!(std::isalnum(c) && c < 0x80) && c != '_') return false;
  }
  return true;
}

// The one selected line of the list; none after "Bitte eine Datei auswählen" or "nur eine Datei
// auswählen".
std::optional<std::string> EineAuswahl(CKVI_Window* mask, const TListBox& liste) {
  const std::vector<int> auswahl = SelectedLines(liste);
  if (auswahl.size() == 1) return ReadListLine(liste, auswahl[0]);
  MessageWithCaption(mask,
                     auswahl.empty() ? "Bitte eine Datei auswählen" : "nur eine Datei auswählen",
                     "MELDUNG", MB_OK);
  return std::nullopt;
}

// A file into the document table "TABELLE1": one column, one row a line of the file; the line
// "ZU AKTE " gives the office file number to its field.
int Drucken(CKVI_Window* mask, const std::string& datei, int aktenzeichenFeld, TDocView& view) {
  std::unique_ptr<anlage::Leser> leser = anlage::Leser::Oeffnen(datei);
  if (!leser) {
    Verweigern(mask, kNichtGeoeffnet, kFailed, "Error", MB_OK);
    return kFailed;
  }
  DokumentTabelle tabelle(view, "TABELLE1");
  tabelle.Befehl("Spalten,1");
  tabelle.Befehl("SpaltenBreite,16.0");
  tabelle.Befehl("SpaltenFormat,\\ql");
  // A file without the office's file number empties the field: the number of the file printed
  // before never stands as this one's.
  WriteText(mask, 0, aktenzeichenFeld, "");
  std::string zeile;
  while (leser->Zeile(zeile)) {
    if (zeile.compare(0, 8, "ZU AKTE ") == 0)
      WriteText(mask, 0, aktenzeichenFeld, zeile.substr(8, 12));
    tabelle.Befehl("Daten," + ZellText(zeile) + "|");
  }
  return kDone;
}

}  // namespace

// Mode 1: the attachment files that match the folder and the pattern of item 2, added to the
// list in name order; a file that the list shows already is not added again (a second call
// that finds no new file says so). Items: 2 pattern, 3 list.
int Auflisten(CKVI_Window* mask, const Args& args) {
  FieldInfo info;
  TListBox* liste = Liste(mask, args, 3, info);
  if (!liste) return kDone;
  const std::string muster = std::string(KVI_GetPath(2)) + args.Text(2);
  WIN32_FIND_DATAA daten{};
  HANDLE suche = FindFirstFileA(muster.c_str(), &daten);
  if (suche == INVALID_HANDLE_VALUE) {
    MessageWithCaption(mask, "Keine Dateien vorhanden", "MELDUNG", MB_OK);
    return kDone;
  }
  bool neu = false;
  do {
    if (einmal::ZeileInListe(*liste, daten.cFileName)) continue;
    liste->AddString(daten.cFileName);
    neu = true;
  } while (FindNextFileA(suche, &daten));
  FindClose(suche);
  if (!neu) einmal::NichtsNeues(mask, "Die Anlagedateien stehen bereits in der Liste.");
  return kDone;
}

// Mode 2: the selected files printed one a call. The counter counts the files printed; when it
// reaches the number selected, "E" goes into the end-mark field. Before the second file the
// clerk confirms the print. Items: 1 counter (integer), 2 name part, 3 end-mark field, 4 office
// file number field, 5 list, 6 document view (integer field carrying it).
int Reihendruck(CKVI_Window* mask, const Args& args) {
  FieldInfo info;
  TListBox* liste = Liste(mask, args, 5, info);
  if (!liste) return kDone;
  const std::vector<int> auswahl = SelectedLines(*liste);
  const int32_t zaehler = MaskenKennzahl(mask, 0, args.Field(1));
  if (zaehler < 0 || static_cast<std::size_t>(zaehler) >= auswahl.size()) {
    WriteText(mask, 0, args.Field(3), "E");
    return kDone;
  }
  TDocView* view = Dokument(mask, args, 6);
  if (!view) return kDone;
  if (zaehler == 1 &&
      FrageMitAbbruch(Owner(mask), "ist so Ausdruck in Ordnung?", " ", MB_YESNO, IDNO) == IDNO)
    return kFailed;
  const std::string datei = DateiDerZeile(args, ReadListLine(*liste, auswahl[zaehler]));
  if (int ergebnis = Drucken(mask, datei, args.Field(4), *view); ergebnis != kDone) return ergebnis;
  WriteLong(mask, 0, args.Field(1), zaehler + 1);
  // A file printed: the series has not ended (the end mark of a series before never stands).
  WriteText(mask, 0, args.Field(3), "");
  return kDone;
}

// Mode 3: the selected files deleted after the question. Only names that the attachment name
// rule makes are deleted; any other line is passed over as a file that can not be deleted. The
// line of a file deleted leaves the list, which then shows no file that is gone (the lines are
// taken out from the last, so that the places of the others stay as they were).
// Items: 2 name part, 3 list.
int Loeschen(CKVI_Window* mask, const Args& args) {
  FieldInfo info;
  TListBox* liste = Liste(mask, args, 3, info);
  if (!liste) return kDone;
  if (MessageBoxA(Owner(mask), "wollen Sie die Dateien löschen?", " ", MB_YESNO) == IDNO)
    return kDone;
  std::vector<int> geloescht;
  for (const int zeile : SelectedLines(*liste)) {
    std::string name = ReadListLine(*liste, zeile).substr(0, kListenName);
    name.erase(name.find_last_not_of(' ') + 1);
    const bool gueltig = Anlagename(args.Text(2) + name);
    if (!gueltig || !DeleteFileA(DateiDerZeile(args, name).c_str()))
      MessageWithCaption(mask, "Datei kann nicht geloescht werden", "MELDUNG", MB_OK);
    else
      geloescht.push_back(zeile);
  }
  std::sort(geloescht.rbegin(), geloescht.rend());
  for (const int zeile : geloescht) liste->DeleteString(zeile);
  return kDone;
}

// Mode 4: the attachment (".ANL", kind 1) or supplement file (".ANA", kind 2) of the current
// application deleted. Items: 1 kind, 2 name part, 3 claims-account field, 4 office file number
// field.
int AnwendungLoeschen(CKVI_Window* mask, const Args& args) {
  const std::optional<std::string> name =
      anlage::DateiNameDerMaske(mask, args.Text(2), args.Field(3), args.Field(4),
                                args.Long(1) == 2 ? anlage::kErgaenzung : anlage::kAnlage);
  if (!name) return kFailed;
  // No file is nothing to delete; one that stays is said: the next run would write on behind
  // the old application's sections.
  if (GetFileAttributesA(name->c_str()) != INVALID_FILE_ATTRIBUTES && !DeleteFileA(name->c_str()))
    return Verweigern(
        mask, "Die Anlagedatei " + *name + " kann nicht gelöscht werden. Es wurde nichts geändert.",
        kFailed, "Fehler");
  return kDone;
}

// Mode 5: the one selected file printed. Items: 2 name part, 3 list, 4 office file number field,
// 5 document view (integer field carrying it).
int Einzeldruck(CKVI_Window* mask, const Args& args) {
  FieldInfo info;
  TListBox* liste = Liste(mask, args, 3, info);
  if (!liste) return kDone;
  const std::optional<std::string> zeile = EineAuswahl(mask, *liste);
  if (!zeile) return kFailed;
  TDocView* view = Dokument(mask, args, 5);
  if (!view) return kDone;
  return Drucken(mask, DateiDerZeile(args, *zeile), args.Field(4), *view);
}

// Mode 6: the path of the one selected file. Items: 1 result field, 2 name part, 3 list.
int Pfad(CKVI_Window* mask, const Args& args) {
  FieldInfo info;
  TListBox* liste = Liste(mask, args, 3, info);
  if (!liste) return kDone;
  const std::optional<std::string> zeile = EineAuswahl(mask, *liste);
  if (!zeile) return kFailed;
  WriteText(mask, 0, args.Field(1), DateiDerZeile(args, *zeile));
  return kDone;
}

// Mode 7: the path of the current application's ".ANL" file when it opens, else an empty text.
// Items: 1 result field, 2 name part, 3 claims-account field, 4 office file number field.
int AnlageVorhanden(CKVI_Window* mask, const Args& args) {
  const std::optional<std::string> name =
      anlage::DateiNameDerMaske(mask, args.Text(2), args.Field(3), args.Field(4), anlage::kAnlage);
  if (!name) return kFailed;
  WriteText(mask, 0, args.Field(1), anlage::Leser::Oeffnen(*name) ? *name : std::string());
  return kDone;
}

}  // namespace kvi::zv::anlagedateien
