#include "enforce32/dunning_list/dunning_list.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/mask_function.h"
#include "enforce32/client_reports/report_file.h"
#include "enforce32/taken_once/taken_once.h"
#include "officecore3/officecore3.h"

namespace kvi::zv::mahnliste {

namespace {

constexpr std::size_t kBreite = 90;
constexpr std::string_view kZeilenende = "\r\n";
constexpr int kNameFeld = 128;  // characters of the field with the list's name
constexpr std::size_t kDatumTeil = 8;
constexpr const char* kNichtGeoeffnet = "Datei kann nicht geöfnet werden";

constexpr const char* kTitelMahnbescheide = "L I S T E   D E R   M A H N B E S C H E I D E";
constexpr const char* kTitelVollstreckung =
    "L I S T E   D E R  V O L L S T R E C K U N G S B E S C H E I D E";
constexpr const char* kTitelProbleme = "P R O B L E M F Ä L L E";

// A line of the list: texts put at their columns, the rest blank.
class Zeile {
 public:
  Zeile() : text_(kBreite, ' ') {}
  Zeile& Setzen(std::size_t spalte, std::string_view text) {
    if (spalte < kBreite)
      text_.replace(spalte, std::min(text.size(), kBreite - spalte),
                    text.substr(0, kBreite - spalte));
    return *this;
  }
  std::string MitEnde() const { return text_ + std::string(kZeilenende); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// A field's text as the list takes it: at most `breite` characters, NUL, CR and LF made blanks so
// that no text can end or split a line.
std::string Feld(CKVI_Window* mask, int field, std::size_t breite) {
  std::string text = ReadText(mask, 0, field, static_cast<int>(breite) + 2);
  text.resize(std::min(text.size(), breite));
  for (char& c : text)
    if (c == '\0' || c == '\r' || c == '\n') c = ' ';
  return text;
}

std::string Heute() {
  char datum[16] = "";
  JulianDateToString(datum, 10, KVI_Datum().KVI_GetCurrentDateAsJulian());
  return datum;
}

}  // namespace

// Mode 4: base, today as day, month and year of two digits each, and "MB" or "VB". A name that
// would not fit the field is refused: it would be cut into the name of another list. A base that
// ends with today's part already (a repeated call) keeps it once.
// Items: 1 field with the folder and name base, 2 field of the eight characters, 3 literal 1 "MB".
int NameBilden(CKVI_Window* mask, const Args& args) {
  std::string basis = ReadText(mask, 0, args.Field(1), kNameFeld + 1);
  const std::string datum = Heute();
  std::string teil = datum.substr(0, 2) + datum.substr(3, 2) + datum.substr(8, 2);
  teil += args.Text(3) == "1" ? "MB" : "VB";
  if (basis.ends_with(teil)) basis.resize(basis.size() - teil.size());
  const int platz = FeldLength(mask, 0, args.Field(1));
  const std::size_t hoechstens = platz > 0 ? std::min(platz, kNameFeld) : kNameFeld;
  if (basis.size() + kDatumTeil > hoechstens) {
    const std::string text = "Der Name der Liste \"" + basis + teil + "\" ist länger als " +
                             std::to_string(hoechstens) + " Zeichen. Es wurde nichts geändert.";
    Verweigern(mask, text, kFailed, "Fehler");
    return kFailed;
  }
  WriteText(mask, 0, args.Field(1), basis + teil);
  WriteText(mask, 0, args.Field(2), teil);
  return kDone;
}

namespace {

// The court costs as the case line shows them: the field's text, which must read as an amount
// of at least 0 that fits the 12 characters; never cut to the column.
bool Gerichtskosten(CKVI_Window* mask, int field, std::string& kosten) {
  std::string text = ReadText(mask, 0, field, 64);
  std::string kern = text;
  kern.erase(0, kern.find_first_not_of(' '));
  kern.erase(kern.find_last_not_of(' ') + 1);
  const bool gut = kern.size() <= 12 && kern.find_first_of("\r\n") == std::string::npos &&
                   ZahlLesen(kern, "Die Gerichtskosten", kBetragAbNull);
  if (!gut) {
    const std::string meldung = "Die Gerichtskosten \"" + kern +
                                "\" sind kein gültiger Betrag von höchstens 12 Zeichen. Es wurde "
                                "nichts geändert.";
    Verweigern(mask, meldung, kFailed, "Fehler");
    return false;
  }
  kosten = text.size() <= 12 ? text : kern;
  return true;
}

// The title of a mode; none for a mode other than 1 to 3.
const char* Titel(long modus) {
  return modus == 1   ? kTitelMahnbescheide
         : modus == 2 ? kTitelVollstreckung
         : modus == 3 ? kTitelProbleme
                      : nullptr;
}

// The mode whose title a line begins with; 0 for a line of no title.
long TitelDerZeile(std::string_view zeile) {
  for (long modus : {1L, 2L, 3L}) {
    const std::string_view titel = Titel(modus);
    if (zeile.starts_with(titel)) return modus;
  }
  return 0;
}

// Whether the list holds the case already: the identical case line (all 90 characters) under a
// title of the same mode. A case line belongs to the title above it; a mode without a title
// (other than 1 to 3) adds to the last section of the list, where a repeat would stand. So a
// second debtor of one case (another name), a case of another mode (the notice of a case whose
// application is listed) or the same case with other court costs is a new line, and a call
// repeated with the same case finds its line and lists nothing again. The list is what decides.
bool FallSchonDa(const einmal::TextDatei& liste, long modus, std::string_view fall) {
  if (!liste.da) return false;
  // The section each line stands in: the mode of the last title above it.
  std::vector<long> abschnitt(liste.zeilen.size(), 0);
  long aktuell = 0;
  for (std::size_t k = 0; k < liste.zeilen.size(); ++k) {
    if (const long t = TitelDerZeile(liste.zeilen[k].text)) aktuell = t;
    abschnitt[k] = aktuell;
  }
  const long gesucht = Titel(modus) ? modus : aktuell;
  auto gleich = [&](std::string_view zeile) {
    std::string teil(zeile.substr(0, kBreite));
    teil.resize(kBreite, ' ');
    return teil == fall;
  };
  for (std::size_t k = 0; k < liste.zeilen.size(); ++k)
    if (abschnitt[k] == gesucht && gleich(liste.zeilen[k].text)) return true;
  return false;
}

}  // namespace

// Modes 1 to 3 and any other but 4: one case appended, the title block first where the list
// does not begin with the mode's title (another mode: no title).
// Items: 1 list name; modes 1, 2 and others: 2 court file number, 3 opponent, 4 office file
// number, 5 court costs; mode 3: 2 office file number.
int FallAnhaengen(CKVI_Window* mask, const Args& args) {
  const long modus = args.Long(0);
  const char* titel = Titel(modus);
  const std::string name =
      ReadText(mask, 0, args.Field(1), kNameFeld + 1) + (modus == 3 ? ".err" : ".asc");
  Zeile fall;
  if (modus == 3) {
    fall.Setzen(0, Feld(mask, args.Field(2), 12));
  } else {
    std::string kosten;
    if (!Gerichtskosten(mask, args.Field(5), kosten)) return kFailed;
    fall.Setzen(0, Feld(mask, args.Field(2), 20))
        .Setzen(20, Feld(mask, args.Field(3), 20))
        .Setzen(47, "1")
        .Setzen(55, Feld(mask, args.Field(4), 12))
        .Setzen(68, kosten);
  }

  const einmal::TextDatei bisher = einmal::TextDateiLesen(name);
  if (bisher.fehler) {
    Verweigern(mask, kNichtGeoeffnet, kFailed, "Error", MB_OK);
    return kFailed;
  }
  if (FallSchonDa(bisher, modus, fall.Text())) {
    const std::string aktenzeichen =
        modus == 3 ? Feld(mask, args.Field(2), 12) : Feld(mask, args.Field(4), 12);
    einmal::NichtsNeues(mask, "Der Fall " +
                                  aktenzeichen.substr(0, aktenzeichen.find_last_not_of(' ') + 1) +
                                  " steht bereits in der Liste " + name + ".");
    return kDone;
  }

  // The list grows by whole lines: a write that fails is cut back, so that no half line stays
  // for the next case to continue.
  std::unique_ptr<meldung::MeldeDatei> liste = meldung::MeldeDatei::Oeffnen(name);
  if (!liste) {
    Verweigern(mask, kNichtGeoeffnet, kFailed, "Error", MB_OK);
    return kFailed;
  }
  const std::string anfang = liste->Lesen(0, kBreite).value_or("");
  std::string block;
  if (titel && anfang.compare(0, std::strlen(titel), titel) != 0) {
    block += Zeile().Setzen(0, titel).MitEnde();
    block += Zeile().Setzen(0, "VOM").Setzen(6, Heute()).MitEnde();
    block += modus == 3 ? Zeile().Setzen(0, "AZ").MitEnde()
                        : Zeile()
                              .Setzen(0, "GERICHTS-AZ")
                              .Setzen(20, "GEGNER-NAME")
                              .Setzen(43, "SCHULDNER")
                              .Setzen(55, "KANZLEI-AZ")
                              .Setzen(67, "GERICHTSKOSTEN")
                              .MitEnde();
  }
  block += fall.MitEnde();
  if (!liste->Anhaengen(block)) {
    Verweigern(mask, "Die Liste konnte nicht geschrieben werden.", kFailed, "Error", MB_OK);
    return kFailed;
  }
  return kDone;
}

}  // namespace kvi::zv::mahnliste
