#include "findlist32/fee_codes/rvg_pages.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/rvg_version.h"
#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/fee_codes/fee_code_pages.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

char RvgVerfahrensArt[3] = "";
char RvgVersion[2] = "";

namespace {

const char* const kGesetzt = "\x01";  // a set flag byte

bool VersionGilt() {
  return std::strlen(RvgVersion) == 1 && kvi::IstRvgVersion(RvgVersion[0]);
}

// A name of the version-1 catalogue in the version RvgVersion: versions 2 to 5 put their digit
// behind "RVG" (GEBRVG2SA, D_ZIVIL_RVG3); "" for a version the catalogue does not have.
std::string RvgName(const char* name) {
  if (!VersionGilt()) return "";
  std::string mit = name;
  if (RvgVersion[0] != '1') mit.insert(mit.find("RVG") + 3, 1, RvgVersion[0]);
  return mit;
}

void Gesetzt(CKVI_TUebSeq& folge, const char* feld, short link) {
  Pruefen(folge, kFeldTest, RvgName(feld).c_str(), 1, kGleich, kGesetzt, link);
}
void Leer(CKVI_TUebSeq& folge, const char* feld, short link) {
  Pruefen(folge, kFeldTest, RvgName(feld).c_str(), kGanz, kGleich, "", link);
}
void NichtLeer(CKVI_TUebSeq& folge, const char* feld, short link) {
  Pruefen(folge, kFeldTest, RvgName(feld).c_str(), kGanz, kUngleich, "", link);
}

// The flag of the procedure type: civil, criminal, fine and other proceedings.
const char* VerfahrensFlag(const std::string& art) {
  if (art == "1") return "D_ZIVIL_RVG";
  if (art == "4") return "D_STRAFE_RVG";
  if (art == "5") return "D_BUSSE_RVG";
  if (art == "6") return "D_SONST_RVG";
  return nullptr;
}

// The flag term of the procedure type RvgVerfahrensArt, joined by AND (none for another type).
void VerfahrenPruefen(CKVI_TUebSeq& folge) {
  if (const char* flag = VerfahrensFlag(RvgVerfahrensArt)) Gesetzt(folge, flag, kUnd);
}

}  // namespace

CKVI_RvgSeite::CKVI_RvgSeite(int art, bool sammel, int listId, const char* caption,
                             KVI_SEITE_PARAMETER)
    : CKVI_AltF1TabCtrl(tabs, kSeiteStandard, dialog, database, initText, result, module, extra),
      sammel_(sammel),
      listId_(listId) {
  ReiterHinzufuegen(caption);
  if (!initText) return;
  // Procedure type and version off the front of the host's text; what the text does not reach
  // reads as blanks, and the text is shifted by no more than it holds.
  const std::string vorn = Stelle(initText, 0, static_cast<std::size_t>(art) + 1);
  if (art > 0) std::memcpy(RvgVerfahrensArt, vorn.data(), static_cast<std::size_t>(art));
  if (art > 0) RvgVerfahrensArt[art] = '\0';
  RvgVersion[0] = vorn[static_cast<std::size_t>(art)];
  RvgVersion[1] = '\0';
  const std::size_t laenge = std::strlen(initText);
  const std::size_t weg = std::min(laenge, static_cast<std::size_t>(art) + 1);
  std::memmove(initText, initText + weg, laenge - weg + 1);
}

void CKVI_RvgSeite::InitDbList() {
  // The page's own copies of the names: the configuration points at them.
  tabelle_ = RvgName(sammel_ ? kvi::tabelle::kSGEBRVG : kvi::tabelle::kGEBRVG);
  satzart_ = RvgName(sammel_ ? kvi::tabelle::kSGEBRVGSA : kvi::tabelle::kGEBRVGSA);
  index_ = RvgName(sammel_ ? "I_KUERZS_RVG" : "I_KUERZ_RVG");
  kuerzel_ = RvgName(sammel_ ? "D_KUERZS_RVG" : "D_KUERZ_RVG");
  text_ = RvgName(sammel_ ? "D_KOMMS_RVG" : "D_KOMM_RVG");
  auto name = [](const std::string& n) { return n.empty() ? nullptr : n.c_str(); };
  const Liste liste{
      name(tabelle_), name(satzart_), name(index_), {name(kuerzel_), name(text_)}, {}};
  ListeEinrichten(liste, nullptr, new TDefaultIndex, NeueBedingung(), NeueBedingung());
}

void CKVI_RvgSeite::SetupColumns() {
  SpaltenSetzen(listId_, KuerzelSpalten());
}

void TGebRVGListBedi::KVI_UebSEQBEDI(char*) {
  if (VersionGilt()) KeineBedingung(*this);
}

void TSGebRVGListBedi::KVI_UebSEQBEDI(char*) {
  const std::string art = RvgVerfahrensArt;
  if (!VersionGilt() || art.size() != 1 || art[0] < '1' || art[0] > '6') return;
  Pruefen(*this, kFeldTest, RvgName("D_TEILS_RVG").c_str(), 1, kGleich, art, kEnde);
}

void TGebRVGListHBedi::KVI_UebSEQBEDI(char*) {
  if (!VersionGilt()) return;
  VerfahrenPruefen(*this);
  Leer(*this, "D_RAHMEN_RVG", kUnd);
  Leer(*this, "D_PAUS_RVG", kEnde);
}

void TGebRVGListPBedi::KVI_UebSEQBEDI(char*) {
  if (!VersionGilt()) return;
  // 'W' before the type leaves out the numbers of court-appointed defence.
  const bool ohnePflicht = RvgVerfahrensArt[0] == 'W';
  switch (RvgVerfahrensArt[0] ? RvgVerfahrensArt[1] : '\0') {
    case '1':
      Gesetzt(*this, "D_ZIVIL_RVG", kUnd);
      Leer(*this, "D_SOZ_RVG", kUnd);
      break;
    case '4':
      Gesetzt(*this, "D_STRAFE_RVG", kUnd);
      if (ohnePflicht) Leer(*this, "D_PFLICHT_RVG", kUnd);
      break;
    case '5':
      Gesetzt(*this, "D_BUSSE_RVG", kUnd);
      break;
    case '6':
      Gesetzt(*this, "D_SONST_RVG", kUnd);
      if (ohnePflicht)
        Pruefen(*this, kFeldTest, RvgName("D_PFLICHT_RVG").c_str(), 1, kGleich, "", kUnd);
      break;
    case 'B':
      NichtLeer(*this, "D_BERATUNG_RVG", kUnd);
      break;
    case 'S':
      NichtLeer(*this, "D_SOZ_RVG", kUnd);
      break;
    default:
      break;
  }
  Leer(*this, "D_GEBU_RVG", kEnde);
}

void TGebRVGListVBedi::KVI_UebSEQBEDI(char*) {
  if (!VersionGilt()) return;
  Gesetzt(*this, "D_ZIVIL_RVG", kUnd);
  Leer(*this, "D_RAHMEN_RVG", kUnd);
  Leer(*this, "D_PAUS_RVG", kEnde);
}

// From the third version on every number with a code, frame fees included.
void TGebRVGListABedi::KVI_UebSEQBEDI(char*) {
  if (!VersionGilt()) return;
  VerfahrenPruefen(*this);
  if (RvgVersion[0] <= '2')
    Leer(*this, "D_RAHMEN_RVG", kEnde);
  else
    NichtLeer(*this, "D_KUERZ_RVG", kEnde);
}

CKVI_GebRVGList::CKVI_GebRVGList(KVI_SEITE_PARAMETER)
    : CKVI_RvgListe(0, false, 56, kReiterGebuehren, KVI_SEITE_ARGUMENTE) {}

// The fee number with "~" behind its fourth character, in a buffer as long as the text written.
void CKVI_GebRVGList::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string ergebnis = MitTrenner(SpalteVon(row, 0), 4);
  SetResult(&ergebnis);
}

CKVI_SGebRVGList::CKVI_SGebRVGList(KVI_SEITE_PARAMETER)
    : CKVI_RvgListe(1, true, 57, kReiterSammel, KVI_SEITE_ARGUMENTE) {}
CKVI_GebRVGListH::CKVI_GebRVGListH(KVI_SEITE_PARAMETER)
    : CKVI_RvgListe(1, false, 58, kReiterGebuehren, KVI_SEITE_ARGUMENTE) {}
CKVI_GebRVGListP::CKVI_GebRVGListP(KVI_SEITE_PARAMETER)
    : CKVI_RvgListe(2, false, 59, kReiterGebuehren, KVI_SEITE_ARGUMENTE) {}
CKVI_GebRVGListV::CKVI_GebRVGListV(KVI_SEITE_PARAMETER)
    : CKVI_RvgListe(0, false, 59, kReiterGebuehren, KVI_SEITE_ARGUMENTE) {}
CKVI_GebRVGListA::CKVI_GebRVGListA(KVI_SEITE_PARAMETER)
    : CKVI_RvgListe(1, false, 58, kReiterGebuehren, KVI_SEITE_ARGUMENTE) {}
