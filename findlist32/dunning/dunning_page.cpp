#include "findlist32/dunning/dunning_page.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

namespace {

constexpr std::size_t kMahnNummer = 8;
constexpr std::size_t kJahr = 4;
constexpr std::size_t kAktenzeichen = 12;
constexpr std::size_t kStartText = 10;  // number and two-digit year, as edit 212 shows them
constexpr int kMahnEingabe = 86;        // what the 100-byte condition buffer leaves for edit 212
constexpr std::size_t kSchluessel = 28;

// Made on first use: the optimiser of the compiler in use misreads this one as a static
// initialiser and warns of uninitialised members.
const Seitenbild& Mahnungen() {
  static const Seitenbild bild{
      {kvi::tabelle::kMAHN,
       kvi::tabelle::kMAHNSA,
       "I_REJA2000",
       {"D_RECHNR2000", "D_ZUKENN", "D_KURNAM", "D_VORDAT"},
       {}},
      {{150, "Rechnungsnummer"}, {100, "Kennung"}, {150, "Kurzname"}, {150, "Fristdatum"}},
      66,
      MahnlistZeilenFormat};
  return bild;
}

}  // namespace

void TMahnlistBedi::KVI_UebSEQBEDI(char* condition) {
  Pruefen(*this, kFeldTest, "D_AZMAHN", kGanz, kGleich, Feld(condition, 1), kUnd);
  Pruefen(*this, kFeldTest, "D_RECHNR", kGanz, kGroesserGleich, Feld(condition, 0), kEnde);
}

void MahnlistZeilenFormat(int, char** row) {
  if (!row || !*row) return;
  const std::string zeile = *row;
  ZeileSetzen(row, zeile.substr(0, kMahnNummer) + (zeile.size() > 10 ? zeile.substr(10) : ""));
}

CKVI_Mahnlist::CKVI_Mahnlist(KVI_SEITE_PARAMETER)
    : CKVI_AltF1TabCtrl(tabs, kSeiteStandard, dialog, database, initText, result, module, extra) {
  if (!initText) return;
  // A text that begins with a blank (or holds nothing) names no invoice.
  if (Stelle(initText, 0, 1) == " ") {
    bedingung_ = std::string(kMahnNummer + kJahr, ' ');
  } else {
    const std::string zwei = Stelle(initText, 8, 2);
    bedingung_ = Stelle(initText, 0, kMahnNummer) + Jahrhundert(zwei, Pivot(database)) + zwei;
  }
  bedingung_ += Stelle(initText, 10, kAktenzeichen);
  AbschneidenNach(initText, kStartText);
}

void CKVI_Mahnlist::InitDbList() {
  ListeEinrichten(Mahnungen().liste, nullptr, new TDefaultIndex, new TMahnlistBedi,
                  new TMahnlistBedi);
}

void CKVI_Mahnlist::SetupColumns() {
  SpaltenSetzen(Mahnungen());
}

// The invoices are listed in the order of the year and then the number (I_REJA2000), so an
// invoice typed as the list shows it (number and two-digit year) is the start of the list itself:
// every later invoice of the file follows, also one of a later year with a smaller number, which
// a comparison of the shown texts ("0000000105" < "0000123404") would leave out. Any other text
// keeps the start text's invoice as the key and limits the rows by its text.
void CKVI_Mahnlist::StartList() {
  const std::string eingabe = StartText(kMahnEingabe);
  const std::string bedingung = Aufgefuellt(bedingung_, kMahnNummer + kJahr + kAktenzeichen);
  const std::string aktenzeichen = bedingung.substr(kMahnNummer + kJahr, kAktenzeichen);
  const bool rechnung = eingabe.size() == kStartText &&
                        std::isdigit(static_cast<unsigned char>(eingabe[kMahnNummer])) &&
                        std::isdigit(static_cast<unsigned char>(eingabe[kMahnNummer + 1]));
  // Year and number (blanks when edit 212 is empty), the record number 1 and the file reference.
  std::string key(kSchluessel, ' ');
  if (rechnung) {
    const std::string zwei = eingabe.substr(kMahnNummer, 2);
    key.replace(0, kJahr, Jahrhundert(zwei, Pivot(isam_)) + zwei);
    key.replace(kJahr, kMahnNummer, eingabe.substr(0, kMahnNummer));
  } else if (!eingabe.empty()) {
    key.replace(0, kJahr, bedingung.substr(kMahnNummer, kJahr));
    key.replace(kJahr, kMahnNummer, bedingung.substr(0, kMahnNummer));
  }
  key.replace(kMahnNummer + kJahr, 4, VierBytes(1));
  key.replace(kMahnNummer + kJahr + 4, kAktenzeichen, aktenzeichen);
  StartListAt(key, (rechnung ? std::string() : eingabe) + "," + aktenzeichen);
}

void CKVI_Mahnlist::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string ergebnis = SpalteVon(row, 0) + "~" + SpalteVon(row, 1);
  SetResult(&ergebnis);
}
