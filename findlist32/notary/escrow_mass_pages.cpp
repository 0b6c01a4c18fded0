#include "findlist32/notary/escrow_mass_pages.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

namespace {

constexpr int kEditMasse = 5;
constexpr const char* kMasse = "M";  // the record kind of a mass

const Seitenbild kMassen{
    {kvi::tabelle::kMVBSALDO,
     kvi::tabelle::kMVBSASA,
     "I_MVBNR",
     {"D_MVBSAZAEHL", "D_MVBSAURNR", "D_MVBSABEZ", "D_ANKTOKONTO", "D_MVBSANOT", "D_MVBSAJAHR",
      "D_MVBSAKENN"},
     {{kvi::tabelle::kANDERKTO, kvi::tabelle::kANDERSA, nullptr, "MVBSALDO_ANDERSA"}}},
    {{60, "Masse-Nr"}, {60, "UR-Nr"}, {300, "Bezeichnung"}, {80, "Konto-Nr"}, {}, {}, {}},
    26,
    MasListNrZeilenFormat};
const Seitenbild kKonten{
    {kvi::tabelle::kANDERKTO,
     kvi::tabelle::kANDERSA,
     "I_ANKTOKONTO",
     {"D_ANKTOKONTO", "D_ANKTOBANK", "D_MVBSAZAEHL", "D_MVBSAURNR", "D_ANKTONOTAR", "D_ANKTOJAHR"},
     {{kvi::tabelle::kMVBSALDO, kvi::tabelle::kMVBSASA, nullptr, "ANDERKTO_MVBSALDO"}}},
    {{80, "Konto-Nr"}, {200, "Bank"}, {60, "Masse-Nr"}, {60, "UR-Nr"}, {}, {}},
    27,
    MasListAnderKtoZeilenFormat};

// The four-digit or two-digit year of the start text by mode: 3-6, or 8-9 with the century.
std::string StartJahr(const char* initText, int mode, int pivot) {
  if (mode == 0) return Stelle(initText, 3, 4);
  const std::string zwei = Stelle(initText, 8, 2);
  return Jahrhundert(zwei, pivot) + zwei;
}

}  // namespace

void TMasListNrBedi::KVI_UebSEQBEDI(char* condition) {
  Pruefen(*this, kFeldTest, "D_MVBSANOT", 3, kGleich, Feld(condition, 1), kUnd);
  Pruefen(*this, kFeldTest, "D_MVBSAJAHR", 4, kGroesserGleich, Feld(condition, 2), kUnd);
  Pruefen(*this, kFeldTest, "D_MVBSAKENN", 1, kGleich, Feld(condition, 0), kEnde);
}

// The accounts of the notary from the start year on. The account's year has two digits, which
// the office's pivot places in a century as it places the start year: from a year of the 2000s
// on the accounts of that year up to the pivot (an account of 1998, "98", is no account of 2024
// on, as a comparison of the two digits alone would have it); from a year of the 1900s on those
// of that year to 1999 and every one of the 2000s. Condition text: notary, two-digit year, the
// pivot in two digits, the start year's century.
void TMasListAnderKtoBedi::KVI_UebSEQBEDI(char* condition) {
  const std::string jahr = Feld(condition, 1);
  const std::string pivot = Feld(condition, 2);
  const std::string jahrhundert = Feld(condition, 3);
  if (jahrhundert == "20") {
    Pruefen(*this, kFeldTest, "D_ANKTOJAHR", 2, kGroesserGleich, jahr, kUnd);
    Pruefen(*this, kFeldTest, "D_ANKTOJAHR", 2, kKleinerGleich, pivot, kUnd);
  } else if (jahrhundert == "19") {
    Pruefen(*this, kFeldTest, "D_ANKTOJAHR", 2, kGroesserGleich, jahr, kOder);
    Pruefen(*this, kFeldTest, "D_ANKTOJAHR", 2, kKleinerGleich, pivot, kUnd);
  } else {
    Pruefen(*this, kFeldTest, "D_ANKTOJAHR", 2, kGroesserGleich, jahr, kUnd);
  }
  Pruefen(*this, kFeldTest, "D_ANKTONOTAR", 3, kGleich, Feld(condition, 0), kEnde);
}

void MasListNrZeilenFormat(int, char** row) {
  if (!row || !*row) return;
  std::vector<std::string> s = Spalten(*row);
  const std::string jahr = SpalteVon(*row, 5);
  s[0] += "/" + (jahr.size() > 2 ? jahr.substr(2, 2) : std::string());
  ZeileSetzen(row, Verbunden(s));
}

void MasListAnderKtoZeilenFormat(int, char** row) {
  if (!row || !*row) return;
  std::vector<std::string> s = Spalten(*row);
  s.resize(std::max<std::size_t>(s.size(), 6));
  s[2] += "/" + s[5];
  ZeileSetzen(row, Verbunden(s));
}

void CKVI_MasList::SetupWindow() {
  CKVI_AltF1TabCtrl::SetupWindow();
  MassenKopfLesen();
}

void CKVI_MasList::MassenKopfLesen() {
  KopfLesen("D_NEINMASNUL", mode_ == 0 ? Jahr::ZeigenWennDa : Jahr::Verbergen);
}

CKVI_MasListNr::CKVI_MasListNr(KVI_SEITE_PARAMETER, int mode)
    : CKVI_MasList(KVI_SEITE_ARGUMENTE, mode) {
  ReiterHinzufuegen("Massen-Nr");
  jahr_ = StartJahr(initText, mode, pivot_);
  if (mode == 0) {
    nummer_ = Stelle(initText, 7, kNotarNummer);
    Ersetzen(initText, OhneEndBlanks(nummer_).empty() ? "" : nummer_);
    eingabe_ = std::make_unique<CKVI_Edit>(this, kStartfeld, kEditMasse, module);
  } else {
    nummer_ = Stelle(initText, 3, kNotarNummer);
    Ersetzen(initText, OhneEndBlanks(nummer_).empty() ? "" : nummer_ + "/" + jahr_.substr(2));
    eingabe_ = std::make_unique<CKVI_UrNo>(this, kStartfeld, database, module);
  }
}

void CKVI_MasListNr::InitDbList() {
  ListeEinrichten(kMassen.liste, nullptr, new TDefaultIndex, new TMasListNrBedi,
                  new TMasListNrBedi);
}

void CKVI_MasListNr::SetupColumns() {
  SpaltenSetzen(kMassen);
}

void CKVI_MasListNr::StartList() {
  const std::string bedingung =
      std::string(kMasse) + "," + notar_ + "," + (mode_ == 0 ? jahr_ : std::string());
  std::string eingabe = BisBlank(StartText(kNotarEingabe));
  if (mode_ == 1) jahr_ = JahrAusEingabe(eingabe, true, "    ");
  StartListAt(NummernSchluessel(kMasse + notar_ + jahr_, eingabe), bedingung);
}

void CKVI_MasListNr::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string erste = SpalteVon(row, 0);
  SetResult(&erste);
}

CKVI_MasListAnderKto::CKVI_MasListAnderKto(KVI_SEITE_PARAMETER, int mode)
    : CKVI_MasList(KVI_SEITE_ARGUMENTE, mode) {
  ReiterHinzufuegen("Anderkonto-Nr");
  jahr_ = StartJahr(initText, mode, pivot_);
  Ersetzen(initText, "");
}

void CKVI_MasListAnderKto::InitDbList() {
  ListeEinrichten(kKonten.liste, nullptr, new TDefaultIndex, new TMasListAnderKtoBedi,
                  new TMasListAnderKtoBedi);
}

void CKVI_MasListAnderKto::SetupColumns() {
  SpaltenSetzen(kKonten);
}

void CKVI_MasListAnderKto::StartList() {
  const std::string key = StartText(kNotarEingabe);
  char pivot[8];
  std::snprintf(pivot, sizeof pivot, "%02d", std::clamp(pivot_, 0, 99));
  StartListAt(key, notar_ + "," + jahr_.substr(2, 2) + "," + pivot + "," + jahr_.substr(0, 2));
}

void CKVI_MasListAnderKto::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string dritte = SpalteVon(row, 2);
  SetResult(&dritte);
}
