/*
 * Builds the pages that list fee codes and return the chosen one. For the KostO, BRAGO and
 * tax-adviser catalogues, a constant picture fixes table, record, index and columns, and a
 * condition class adds the filter terms. The GNotKG pages choose their catalogue at run time
 * instead: the page constructor stores the version in GnotkgVersion, and InitDbList and the
 * condition classes read it afterwards. The constructor must therefore have run before the list is
 * set up, and all GNotKG pages share that one version.
 */
#include "findlist32/fee_codes/fee_code_pages.h"

#include <cstring>

#include "common/table_names.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

// One version character and its terminator. Only the CKVI_GNotKGSeite constructor writes it here,
// so a page given a start text also changes the version that a later page without one will use.
char GnotkgVersion[2] = "";

namespace {

const char* const kPauschal = "Pauschalgebühren-Kennzeichen";
const char* const kSteuerberater = "Gebühren-Kennzeichen (Steuerberater)";
const char* const kSammelSteuerberater = "Sammelgebühren-Kennzeichen (Steuerberater)";

// Code and description, as every fee-code page shows them.
#define KVI_KUERZEL_SPALTEN \
  {                         \
    {60, "Kürzel"}, {       \
      400, "Bezeichnung"    \
    }                       \
  }

// Shared by three pages that read the same records; what separates their rows is the condition
// class bound to each page, not the picture.
const Liste kNGebue{
    kvi::tabelle::kNGEBUE, kvi::tabelle::kNGEBUE_N, "I_NKUERZ", {"D_NKUER1", "D_NKOMM1"}, {}};
const Seitenbild kNGeb{kNGebue, KVI_KUERZEL_SPALTEN, 58, GebuehrZeilenFormat};
const Seitenbild kSNgeb{
    {kvi::tabelle::kNGEBUE, kvi::tabelle::kNGEBUE_K, "I_NKUERZ", {"D_SKUER2", "D_SKOMM2"}, {}},
    KVI_KUERZEL_SPALTEN,
    59,
    GebuehrZeilenFormat};
const Seitenbild kNGebH{kNGebue, KVI_KUERZEL_SPALTEN, 60, GebuehrZeilenFormat};
const Seitenbild kNGebP{kNGebue, KVI_KUERZEL_SPALTEN, 61, GebuehrZeilenFormat};

const Liste kGebue{
    kvi::tabelle::kGEBUE, kvi::tabelle::kGEBUE_N, "I_KUERZ", {"D_KUERZ1", "D_KOMM1"}, {}};
const Seitenbild kGeb{kGebue, KVI_KUERZEL_SPALTEN, 52, GebuehrZeilenFormat};
const Seitenbild kSgeb{
    {kvi::tabelle::kGEBUE, kvi::tabelle::kGEBUE_S, "I_KUERZ", {"D_KUERZ2", "D_KOMM2"}, {}},
    KVI_KUERZEL_SPALTEN,
    53,
    GebuehrZeilenFormat};
const Seitenbild kGebH{kGebue, KVI_KUERZEL_SPALTEN, 54, GebuehrZeilenFormat};
const Seitenbild kGebP{kGebue, KVI_KUERZEL_SPALTEN, 55, GebuehrZeilenFormat};
// The records and fields of kNGebue, but read through I_NKOMM, so rows come in the order of their
// descriptions: Abschrift (160) stands before Beurkundung (123).
const Liste kNGebueNachText{
    kvi::tabelle::kNGEBUE, kvi::tabelle::kNGEBUE_N, "I_NKOMM", {"D_NKUER1", "D_NKOMM1"}, {}};
const Seitenbild kGeb2{kNGebueNachText, KVI_KUERZEL_SPALTEN, 63, GebuehrZeilenFormat};
const Seitenbild kGeb2P{kNGebueNachText, KVI_KUERZEL_SPALTEN, 64, GebuehrZeilenFormat};

const Liste kStbGeb{
    kvi::tabelle::kSTBGEB, kvi::tabelle::kSTBGEBSA, "I_KUERZ_ST", {"D_KUERZ_ST", "D_KOMM_ST"}, {}};
const Seitenbild kStb{kStbGeb, KVI_KUERZEL_SPALTEN, 42, GebuehrZeilenFormat};
const Seitenbild kSStb{{kvi::tabelle::kSTBGEB,
                        kvi::tabelle::kSTBGEB_S_SA,
                        "I_KUERZ_ST",
                        {"D_KUERZ_S_ST", "D_KOMM_S_ST"},
                        {}},
                       KVI_KUERZEL_SPALTEN,
                       43,
                       GebuehrZeilenFormat};
const Seitenbild kStbH{kStbGeb, KVI_KUERZEL_SPALTEN, 44, GebuehrZeilenFormat};
const Seitenbild kStbP{kStbGeb, KVI_KUERZEL_SPALTEN, 45, GebuehrZeilenFormat};
const Seitenbild kStbZ{kStbGeb, KVI_KUERZEL_SPALTEN, 46, GebuehrZeilenFormat};

// The GNotKG catalogues of the two versions (codes, collective codes), and none.
const Liste kGnotkg1{kvi::tabelle::kGNOTKG,
                     kvi::tabelle::kGNOTKGSA,
                     "I_KUERZ_NOT",
                     {"D_KUERZ_NOT", "D_KOMM_NOT"},
                     {}};
const Liste kGnotkg2{kvi::tabelle::kGNOTKG2,
                     kvi::tabelle::kGNOTKG2SA,
                     "I_KUERZ_NOT2",
                     {"D_KUERZ_NOT2", "D_KOMM_NOT2"},
                     {}};
const Liste kSGnotkg1{kvi::tabelle::kSGNOTKG,
                      kvi::tabelle::kSGNOTKGSA,
                      "I_KUERZS_NOT",
                      {"D_KUERZS_NOT", "D_KOMMS_NOT"},
                      {}};
const Liste kSGnotkg2{kvi::tabelle::kSGNOTKG2,
                      kvi::tabelle::kSGNOTKG2SA,
                      "I_KUERZS_NOT2",
                      {"D_KUERZS_NOT2", "D_KOMMS_NOT2"},
                      {}};
const Liste kKeinKatalog{nullptr, nullptr, nullptr, {nullptr, nullptr}, {}};

// The record-kind letter of a code is that of the record definition.
void SatzartPruefen(CKVI_TUebSeq& folge, const char* feld, short link) {
  // Comparing one character is enough, because the kind letter is the first character of the
  // stored code, as the N in N123.
  Pruefen(folge, kSatzart, feld, 1, kGleich, "", link);
}
// The whole field is empty.
void LeerPruefen(CKVI_TUebSeq& folge, const char* feld, short link) {
  Pruefen(folge, kFeldTest, feld, kGanz, kGleich, "", link);
}

// The field name of the GNotKG catalogue version `GnotkgVersion` ("" when it names none).
std::string GnotkgFeld(const char* feld) {
  // Relies on every version-2 name being the version-1 name with "2" at the end: D_PAUS_NOT
  // becomes D_PAUS_NOT2. A field passed in here must follow that pattern in both catalogues.
  if (std::strcmp(GnotkgVersion, "1") == 0) return feld;
  if (std::strcmp(GnotkgVersion, "2") == 0) return std::string(feld) + "2";
  return "";
}

// Terms of the GNotKG conditions: each named field of the version is empty; nothing at all when
// the version is neither "1" nor "2".
void GnotkgLeer(CKVI_TUebSeq& folge, std::initializer_list<const char*> felder) {
  // "D" is only a probe: any non-empty name would show whether the version is known. Leaving here
  // keeps terms with an empty field name out of the sequence.
  if (GnotkgFeld("D").empty()) return;
  std::size_t n = 0;
  // The count finds the last field, which must close the sequence with kEnde while those before it
  // are joined by kUnd. With two fields, n is 1 at the first (kUnd) and 2 at the second (kEnde).
  for (const char* feld : felder)
    LeerPruefen(folge, GnotkgFeld(feld).c_str(), ++n == felder.size() ? kEnde : kUnd);
}

}  // namespace

// Drops the first character without looking at it, so it fits only lists whose first column starts
// with the kind letter; GNotKG codes have none and would lose a digit. Moving strlen bytes takes
// the terminator along: "N123" moves four bytes, "123" and the end.
void GebuehrZeilenFormat(int, char** row) {
  if (!row || !*row || !**row) return;
  std::memmove(*row, *row + 1, std::strlen(*row));
}

namespace kvi::findlist {
// Built on the first call and kept, so the returned reference stays valid for every page that
// asks. The macro gives the same columns to the constant pictures.
const std::vector<Spalte>& KuerzelSpalten() {
  static const std::vector<Spalte> spalten KVI_KUERZEL_SPALTEN;
  return spalten;
}

// The length test must come first, since substr throws when its start lies beyond the end of the
// string. With five places, "21400" becomes "21400~" and "2110012" becomes "21100~12".
std::string MitTrenner(const std::string& code, std::size_t stellen) {
  if (code.size() <= stellen) return code + "~";
  return code.substr(0, stellen) + "~" + code.substr(stellen);
}
}  // namespace kvi::findlist

// The null test guards strlen. The key goes in with its own length, so "Beu" passes three
// characters and finds Beurkundung.
void TGeblist2Index::KVI_UebSEQINDEX(char* key) {
  if (key) KVI_UebIDX(1, 0, key, 0, static_cast<short>(std::strlen(key)), nullptr, 0);
}

void TNGebListBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_NKUER1", kEnde);
}
void TSNgebListBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_SKUER2", kEnde);
}
// Tests that the flat-rate flag is empty, not that a fee is set. An entry with neither flag
// therefore passes both this filter and that of TNGebListPBedi, and one with both flags passes
// neither.
void TNGebListHBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_NKUER1", kUnd);
  LeerPruefen(*this, "D_NPAUS", kEnde);
}
void TNGebListPBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_NKUER1", kUnd);
  LeerPruefen(*this, "D_NGEBU", kEnde);
}

// Adds its term whatever the version is; with an unknown version it is the empty catalogue chosen
// in InitDbList that leaves the list without rows.
void TGebGNOTKGListBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TGebGNOTKGListABedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TSGNOTKGListBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TMGNOTKGListBedi::KVI_UebSEQBEDI(char*) {
  GnotkgLeer(*this, {"D_PAUS_NOT", "D_BEZUG_NOT"});
}
// Excludes only codes with a fee, so references and codes without any flag stay: in version 1, a
// reference such as 21300 is listed here but dropped by TP2GNOTKGListBedi.
void TPGNOTKGListBedi::KVI_UebSEQBEDI(char*) {
  GnotkgLeer(*this, {"D_GEBU_NOT"});
}
void TP2GNOTKGListBedi::KVI_UebSEQBEDI(char*) {
  GnotkgLeer(*this, {"D_GEBU_NOT", "D_BEZUG_NOT"});
}

void TGebListBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_KUERZ1", kEnde);
}
void TSgebListBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_KUERZ2", kEnde);
}
void TGebListHBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_KUERZ1", kUnd);
  LeerPruefen(*this, "D_PAUS", kEnde);
}
void TGebListPBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_KUERZ1", kUnd);
  LeerPruefen(*this, "D_GEBU", kEnde);
}
// Same terms as TNGebListHBedi; the different order comes from the index named in kGeb2.
void TGeblist2Bedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_NKUER1", kUnd);
  LeerPruefen(*this, "D_NPAUS", kEnde);
}
void TGeblist2PBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_NKUER1", kUnd);
  LeerPruefen(*this, "D_NGEBU", kEnde);
}

void TStbGebLiBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_KUERZ_ST", kEnde);
}
void TSStbGebLiBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_KUERZ_S_ST", kEnde);
}
// The three filtered tax-adviser lists each require the other two flags to be empty. A code with
// both fee and time fee, like N10, thus appears in none of them and only in the list of all codes,
// while a code without flags appears in all three.
void TStbGebLiHBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_KUERZ_ST", kUnd);
  LeerPruefen(*this, "D_PAUS_ST", kUnd);
  LeerPruefen(*this, "D_ZEIT_ST", kEnde);
}
void TStbGebLiPBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_KUERZ_ST", kUnd);
  LeerPruefen(*this, "D_GEBU_ST", kUnd);
  LeerPruefen(*this, "D_ZEIT_ST", kEnde);
}
void TStbGebLiZBedi::KVI_UebSEQBEDI(char*) {
  SatzartPruefen(*this, "D_KUERZ_ST", kUnd);
  LeerPruefen(*this, "D_GEBU_ST", kUnd);
  LeerPruefen(*this, "D_PAUS_ST", kEnde);
}

// The picture must name the record whose fields the page's condition class tests, and the compiler
// does not check this pairing: TSNgebListBedi tests D_SKUER2, so CKVI_SNgebList needs kSNgeb.
#define KVI_GEBUEHRSEITE_BAU(Klasse, bild, caption) \
  Klasse::Klasse(KVI_SEITE_PARAMETER) : CKVI_GebuehrSeite(bild, caption, KVI_SEITE_ARGUMENTE) {}

KVI_GEBUEHRSEITE_BAU(CKVI_NGebList, kNGeb, kReiterGebuehren)
KVI_GEBUEHRSEITE_BAU(CKVI_SNgebList, kSNgeb, kReiterSammel)
KVI_GEBUEHRSEITE_BAU(CKVI_NGebListH, kNGebH, kReiterGebuehren)
KVI_GEBUEHRSEITE_BAU(CKVI_NGebListP, kNGebP, kReiterGebuehren)
KVI_GEBUEHRSEITE_BAU(CKVI_GebList, kGeb, kReiterGebuehren)
KVI_GEBUEHRSEITE_BAU(CKVI_SgebList, kSgeb, kReiterSammel)
KVI_GEBUEHRSEITE_BAU(CKVI_GebListH, kGebH, kReiterGebuehren)
KVI_GEBUEHRSEITE_BAU(CKVI_GebListP, kGebP, kReiterGebuehren)
KVI_GEBUEHRSEITE_BAU(CKVI_Geblist2, kGeb2, kReiterGebuehren)
KVI_GEBUEHRSEITE_BAU(CKVI_Geblist2P, kGeb2P, kReiterGebuehren)
KVI_GEBUEHRSEITE_BAU(CKVI_StbGebLi, kStb, kSteuerberater)
KVI_GEBUEHRSEITE_BAU(CKVI_SStbGebLi, kSStb, kSammelSteuerberater)
KVI_GEBUEHRSEITE_BAU(CKVI_StbGebLiH, kStbH, kSteuerberater)
KVI_GEBUEHRSEITE_BAU(CKVI_StbGebLiP, kStbP, kSteuerberater)
KVI_GEBUEHRSEITE_BAU(CKVI_StbGebLiZ, kStbZ, kSteuerberater)

CKVI_GNotKGSeite::CKVI_GNotKGSeite(bool sammel, int listId, const char* caption,
                                   KVI_SEITE_PARAMETER)
    : CKVI_AltF1TabCtrl(tabs, kSeiteStandard, dialog, database, initText, result, module, extra),
      sammel_(sammel),
      listId_(listId) {
  ReiterHinzufuegen(caption);
  // The version goes off the front of the host's text (an empty text leaves no version).
  if (initText) {
    // The character is saved before the shift overwrites it: "225100" sets version "2" and leaves
    // "25100" as the start key.
    GnotkgVersion[0] = initText[0];
    GnotkgVersion[1] = '\0';
    if (initText[0]) std::memmove(initText, initText + 1, std::strlen(initText));
  }
}

// Starts from the empty catalogue, so an unknown version never falls back to one of the real ones.
// NeueBedingung is pure virtual in this class, so this work cannot move into its constructor.
void CKVI_GNotKGSeite::InitDbList() {
  const Liste* liste = &kKeinKatalog;
  if (std::strcmp(GnotkgVersion, "1") == 0) liste = sammel_ ? &kSGnotkg1 : &kGnotkg1;
  if (std::strcmp(GnotkgVersion, "2") == 0) liste = sammel_ ? &kSGnotkg2 : &kGnotkg2;
  ListeEinrichten(*liste, nullptr, new TDefaultIndex, NeueBedingung(), NeueBedingung());
}

// These pages have no constant picture to carry their columns, so they set them here.
void CKVI_GNotKGSeite::SetupColumns() {
  SpaltenSetzen(listId_, KuerzelSpalten());
}

CKVI_GebGNOTKGList::CKVI_GebGNOTKGList(KVI_SEITE_PARAMETER)
    : CKVI_GNotKGListe(false, 56, kReiterGebuehren, KVI_SEITE_ARGUMENTE) {}

// The code with "~" behind its fifth character, in a buffer as long as the text written.
void CKVI_GebGNOTKGList::TakeSelection(const char* row) {
  // Without a row there is no code to split, so the base class handles that case.
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string ergebnis = MitTrenner(SpalteVon(row, 0), 5);
  SetResult(&ergebnis);
}

CKVI_GebGNOTKGListA::CKVI_GebGNOTKGListA(KVI_SEITE_PARAMETER)
    : CKVI_GNotKGListe(false, 58, kReiterGebuehren, KVI_SEITE_ARGUMENTE) {}
CKVI_MGNOTKGList::CKVI_MGNOTKGList(KVI_SEITE_PARAMETER)
    : CKVI_GNotKGListe(false, 60, kReiterGebuehren, KVI_SEITE_ARGUMENTE) {}
// The only page here that passes true, which makes InitDbList take the collective catalogue of the
// current version.
CKVI_SGNOTKGList::CKVI_SGNOTKGList(KVI_SEITE_PARAMETER)
    : CKVI_GNotKGListe(true, 60, kReiterSammel, KVI_SEITE_ARGUMENTE) {}
CKVI_PGNOTKGList::CKVI_PGNOTKGList(KVI_SEITE_PARAMETER)
    : CKVI_GNotKGListe(false, 60, kPauschal, KVI_SEITE_ARGUMENTE) {}
CKVI_P2GNOTKGList::CKVI_P2GNOTKGList(KVI_SEITE_PARAMETER)
    : CKVI_GNotKGListe(false, 60, kPauschal, KVI_SEITE_ARGUMENTE) {}
