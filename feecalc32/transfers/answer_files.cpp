#include "feecalc32/transfers/answer_files.h"

#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/record_access.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "winapi/files.h"
#include "winapi/paths.h"

namespace kvi::anwvs {

namespace {

constexpr int kOrdnerLaenge = 128;  // the answer folder, read with at most 127 characters
constexpr std::size_t kKuerzesterName = 14;

// Characters of an answer file's name.
constexpr Spalte kNameNummer{2, 7};  // the seven digits of the invoice number
constexpr Spalte kNameJahr{9, 2};    // its two-digit year
constexpr Spalte kNameArt{12, 2};    // kind letter and test mark: "R_" or "RT"

// The line of an answered transfer (130 characters).
constexpr int kZeilenLaenge = 130;
constexpr Spalte kZeileRechnung{0, 10};
constexpr Spalte kZeileAktenzeichen{18, 12};
constexpr Spalte kZeileBetrag{31, 15};
constexpr Spalte kZeileSuchname{53, 20};
constexpr Spalte kZeileDatei{80, 30};
constexpr Spalte kZeileNummer{110, 15};

// The three fields of a transferred invoice, besides the number at its first four bytes.
struct Felder {
  TRECORDFIELD aktenzeichen{}, suchname{}, betrag{};
};

std::string AntwortZeile(const std::string& rechnung, const Record& satz, const Felder& f,
                         std::string_view datei) {
  std::string zeile(kZeilenLaenge, ' ');
  SetLineField(zeile, kZeileRechnung, rechnung);
  SetLineField(zeile, kZeileAktenzeichen, UpToNul(satz.Text(f.aktenzeichen)));
  SetLineField(zeile, kZeileBetrag,
               ZahlFuerSpalte(SatzZahl(satz, f.betrag.offset, "Der Betrag", kJederBetrag,
                                       "Rechnung " + rechnung)
                                  .Wert(),
                              kZeileBetrag.breite));
  SetLineField(zeile, kZeileSuchname, UpToNul(satz.Text(f.suchname)));
  SetLineField(zeile, kZeileDatei, datei);
  SetLineField(zeile, kZeileNummer, LongText(SatzKennzahl(satz, 0), kZeileNummer.breite));
  return zeile;
}

}  // namespace

std::optional<std::string> RechnungDerAntwort(std::string_view dateiName) {
  if (dateiName.size() < kKuerzesterName) return std::nullopt;
  for (int i = kNameNummer.start; i < kNameJahr.ende(); ++i)
    if (dateiName[i] < '0' || dateiName[i] > '9') return std::nullopt;
  return std::string(LineField(dateiName, kNameNummer)) + "/" +
         std::string(LineField(dateiName, kNameJahr));
}

// Mode 14: the answer files of a folder into the list. Kind 1 lists the invoice number of every
// answer file; kind 0 (answers of transfers, "R_" at characters 12-13) and kind 2 (answers of
// test transfers, "RT") list each answer whose invoice the table holds: invoice number, file
// reference, amount, search name, file name and the number of the record, and the integer field
// gets their count. A name shorter than 14 characters or without the digits of an invoice number
// is no answer file. Returns 1000 after a message when the table or its fields are unknown.
// Items: 1 literal kind, 2 folder (127 characters), 3 list, 4 table, 5 record layout, 6 key
// number, 7 integer field: count.
int AntwortDateienListen(CKVI_Window* mask, const Args& args) {
  const long art = args.Long(1);
  const std::string ordner = ReadText(mask, 0, args.Field(2), kOrdnerLaenge);
  const FieldInfo info(mask, 0, args.Field(3));
  TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 3, 0, kFailed);

  const bool mitSatz = art == 0 || art == 2;
  const std::string tabelle = args.Text(4), satzart = args.Text(5);
  const int schluessel = static_cast<int>(args.Long(6));
  Record satz(mask, tabelle, satzart, schluessel);
  Felder f;
  if (mitSatz) {
    if (int status = TabellenStatus(mask, tabelle.c_str(), satzart.c_str(), schluessel))
      return TabelleUnbekannt(mask, tabelle.c_str(), satzart.c_str(), schluessel, status, kFailed);
    for (auto [name, feld] :
         {std::pair{"D_AV_AZ", &f.aktenzeichen}, std::pair{"D_AV_M2SUNA", &f.suchname},
          std::pair{"D_AV_BETRAG", &f.betrag}})
      if (!satz.FieldByName(name, *feld)) return FeldUnbekannt(mask, satz, name, 0, kFailed);
  }

  // The lines are made first and listed together: a stored amount that is none refuses the
  // step (Verweigert) with the list as it was and the search closed.
  struct Suche {
    HANDLE handle;
    ~Suche() {
      if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
    }
  };
  std::vector<std::string> zeilen;
  WIN32_FIND_DATAA gefunden{};
  const Suche suche{FindFirstFileA((ordner + "\\*.*").c_str(), &gefunden)};
  for (bool weiter = suche.handle != INVALID_HANDLE_VALUE; weiter;
       weiter = FindNextFileA(suche.handle, &gefunden)) {
    const std::string_view datei = gefunden.cFileName;
    const std::optional<std::string> rechnung = RechnungDerAntwort(datei);
    if (!rechnung) continue;
    if (art == 1) {
      zeilen.push_back(*rechnung);
      continue;
    }
    const std::string_view kennung = LineField(datei, kNameArt);
    if (!((art == 0 && kennung == "R_") || (art == 2 && kennung == "RT"))) continue;
    if (satz.Find(*rechnung) != ISAM_OK) continue;
    zeilen.push_back(AntwortZeile(*rechnung, satz, f, datei));
  }
  for (const std::string& zeile : zeilen) liste->AddString(zeile.c_str());
  if (mitSatz) WriteLong(mask, 0, args.Field(7), static_cast<int32_t>(zeilen.size()));
  return kDone;
}

// Mode 15: deletes an answer file of the folder. Only a plain file name is taken (no '\', '/',
// ':' or ".."), so that nothing outside the folder can be named; a failure is not reported.
// Items: 1 folder (127 characters), 2 file name (50 characters, blanks around it removed).
int AntwortDateiLoeschen(CKVI_Window* mask, const Args& args) {
  const std::string ordner = ReadText(mask, 0, args.Field(1), kOrdnerLaenge);
  const std::string name(Trim(ReadText(mask, 0, args.Field(2), 51)));
  if (!IsPlainFileName(name)) return kDone;
  DeleteFileA((ordner + "\\" + name).c_str());
  return kDone;
}

}  // namespace kvi::anwvs
