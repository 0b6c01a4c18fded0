/*
 * Shows office code tables as lists and hands back the code of the chosen row. For each list a
 * Seitenbild names the table, index, fields and columns, a condition class decides which records
 * appear, and a page class binds the two and adds its tab. Pages that override StartList first
 * shape the typed text into a key of the form their table uses, then pass it to StartListAt; the
 * others leave the start to their base class.
 */
#include "findlist32/office_codes/office_code_pages.h"

#include <cstring>
#include <string>

#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"
#include "winapi/library.h"

using namespace kvi::findlist;

namespace {

// The code field comes first because the default result is the row's text up to the first tab.
// Columns follow the order of the fields, so the two lists must be changed together.
const Seitenbild kAz{
    {kvi::tabelle::kAZSTSYM, kvi::tabelle::kAZSTSYMS, "I_AZSTSYM", {"D_AZSTSYM", "D_AZSTBEZ"}, {}},
    {{60, "Symbol"}, {400, "Bezeichnung"}},
    40};
// The third field has no heading, yet its value travels in the row: the row of "Frist" carries
// "Frist", "F" and "1", and TakeSelection fetches the 1 by its position. Reordering the fields
// would change the result.
const Seitenbild kWkz{{kvi::tabelle::kPTODO,
                       kvi::tabelle::kPTODOSA,
                       "I_PTOD_NAME",
                       {"D_PTOD_NAME", "D_PTOD_TYP_STEP", "D_PTOD_AUTO"},
                       {}},
                      {{400, "Bezeichnung"}, {60, "Kürzel"}, {}},
                      74};
const Seitenbild kLsokr{{kvi::tabelle::kUKONST,
                         kvi::tabelle::kSORTKRI,
                         "I_UKONST",
                         {"D_SORTKZ", "D_SORTNA", "D_SORTFU"},
                         {}},
                        {{60, "Kürzel"}, {400, "Bezeichnung"}, {}},
                        30};
const Seitenbild kGm{
    {kvi::tabelle::kGMKZ, kvi::tabelle::kGMKZSA, "I_GMKZ", {"D_GMKZ", "D_GMKOM", "D_GMFU"}, {}},
    {{60, "Kürzel"}, {400, "Kurzname"}, {}},
    32};
const Seitenbild kNkz{{kvi::tabelle::kPAMNATIO,
                       kvi::tabelle::kPAMNATIONSA,
                       "I_AMNA_NATIONID",
                       {"D_AMNA_NATIONID", "D_AMNA_NATION"},
                       {}},
                      {{60, "Kürzel"}, {400, "Landesbezeichnung"}},
                      22};
// Two columns for three fields: the record kind stays hidden.
const Seitenbild kUgeg{{kvi::tabelle::kNKONST,
                        kvi::tabelle::kURGEGST,
                        "I_NKONST",
                        {"D_NGEGKZ", "D_NGEGBZ", "D_NGEGVOR"},
                        {}},
                       {{60, "Symbol"}, {400, "Bezeichnung"}},
                       13};
const Seitenbild kVerf{{kvi::tabelle::kNVKONST,
                        kvi::tabelle::kNVKVERKZ,
                        "I_NVKONST",
                        {"D_NVKKZKENN", "D_NVKKZKOMM"},
                        {}},
                       {{100, "Kürzel"}, {400, "Bezeichnung"}},
                       77};
const Seitenbild kVerb{{kvi::tabelle::kNVKONST,
                        kvi::tabelle::kNVKVERBG,
                        "I_NVKONST",
                        {"D_NVKBGKENN", "D_NVKBGKOMM"},
                        {}},
                       {{100, "Kürzel"}, {400, "Bezeichnung"}},
                       78};

// The follow-up list of the major-client programme, whose path names this folder.
constexpr const char* kGrossmandantenProgramm = "MERLO32";
constexpr DWORD kPfadLaenge = 260;
constexpr int32_t kGruppeWiedervorlage = 4;
constexpr int32_t kTypGrossmandant = 21;
constexpr std::size_t kWiedervorlageText = 60;

}  // namespace

// The comparison takes the whole field, so a lone 0xF8 is left out while a symbol of two such
// characters stays in the list.
void TAzListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, 2, "D_AZSTSYM", kGanz, kUngleich, "\xF8", kEnde);
}

void TWkzListBedi::KVI_UebSEQBEDI(char*) {
  // Zeroed and one byte longer than the length passed on, so that the path ends in a zero even
  // when it is cut. A null module asks for the path of the running program, not of this library;
  // if the call fails, the path stays empty and the group alone decides.
  char pfad[kPfadLaenge + 1] = {};
  GetModuleFileNameA(nullptr, pfad, kPfadLaenge);
  std::string gross = pfad;
  for (char& c : gross) c = Gross(c);
  // The number is compared as four bytes, lowest first: 4 becomes 04 00 00 00, and 21 becomes 15
  // 00 00 00 in hexadecimal.
  const std::string gruppe = VierBytes(kGruppeWiedervorlage);
  if (gross.find(kGrossmandantenProgramm) != std::string::npos) {
    const std::string typ = VierBytes(kTypGrossmandant);
    // kUnd joins this term to the next, and kEnde closes the condition, so the last term has to
    // carry it.
    Pruefen(*this, 2, "D_PTOD_GROUP", kGanz, kGleich, gruppe, kUnd);
    Pruefen(*this, 2, "D_PTOD_TYP", kGanz, kGleich, typ, kEnde);
  } else {
    Pruefen(*this, 2, "D_PTOD_GROUP", kGanz, kGleich, gruppe, kEnde);
  }
}

// UKONST is shared by several kinds of record; the mark in D_SORTFU keeps the others out of the
// list.
void TLsokrBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, 2, "D_SORTFU", kGanz, kGleich, "!!SORT!!", kEnde);
}

void TGmKzBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}

void TNkzBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}

// NKONST also holds the notary's settings; the ten asterisks required in D_NGEGVOR keep them out
// of the deed subjects.
void TUgegListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, 2, "D_NGEGVOR", kGanz, kGleich, "**********", kEnde);
}

void TVerfListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, 1, "D_NVKKZFU", kGanz, kGleich, "", kEnde);
}

void TVerbListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, 1, "D_NVKKZFU", kGanz, kGleich, "", kEnde);
}

CKVI_AzList::CKVI_AzList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kAz, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Aktenstatuskürzel");
}

CKVI_WkzList::CKVI_WkzList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kWkz, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Wiedervorlage-Kürzel");
}

// The follow-up's number, "~" and at most 60 characters of its text.
void CKVI_WkzList::TakeSelection(const char* row) {
  // Without a row the base class clears the result.
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string zeile = row;
  const std::string ergebnis =
      SpalteVon(zeile, 2) + "~" + SpalteVon(zeile, 0).substr(0, kWiedervorlageText);
  SetResult(&ergebnis);
}

CKVI_Lsokr::CKVI_Lsokr(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kLsokr, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Sortierkriterien-Kürzel");
}

CKVI_GmList::CKVI_GmList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kGm, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Großmandantenkürzel");
}

void CKVI_GmList::StartList() {
  // A typed "ab" becomes "Ab" and three blanks, which starts behind a code "AB"; "abcdefg" is read
  // only to its fifth character and becomes "Abcde". The key also goes along as condition text,
  // which TGmKzBedi ignores.
  const std::string key = Aufgefuellt(ErstesGross(StartText(5)), 5);
  StartListAt(key, key);
}

CKVI_NkzList::CKVI_NkzList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kNkz, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Nationalitätszeichen");
}

// Nationality signs are capitals ("D", "DK", "USA"): the typed sign is taken in capitals as a
// whole, not only its first letter ("dk" started behind "DK", at "E", before this was mended).
void CKVI_NkzList::StartList() {
  // An empty entry becomes three blanks, and "dkx9" becomes "DKX", since only three characters are
  // read.
  const std::string key = Aufgefuellt(AlleGross(StartText(3)), 3);
  StartListAt(key, key);
}

CKVI_UgegList::CKVI_UgegList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kUgeg, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Gegenstände Urkundenrolle");
}

CKVI_VerfList::CKVI_VerfList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kVerf, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Verfügungskürzel");
}

void CKVI_VerfList::StartList() {
  // Not blank-filled, unlike the keys of the two pages above: an empty entry gives an empty key,
  // which starts at the first row.
  const std::string key = ErstesGross(StartText(11));
  StartListAt(key, key);
}

CKVI_VerbList::CKVI_VerbList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kVerb, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Verfügungsbögen");
}

void CKVI_VerbList::StartList() {
  const std::string key = ErstesGross(StartText(11));
  StartListAt(key, key);
}
