/*
 * Describes the debtor, creditor and client party lists as constant pictures and turns a chosen
 * row into the result text. Each page hands its picture to its base class, its condition class
 * supplies the filter terms when the list source calls back, and TakeSelection picks columns out
 * of the TAB-separated row by number. The field order of a picture and the column numbers in
 * TakeSelection therefore belong together and must be changed together. The pages keep a pointer
 * to their picture, which is why the pictures are static.
 */
#include "findlist32/parties/party_pages.h"

#include <string>

#include "common/table_names.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

namespace {

// The four bookkeeping pictures share one field order, short name then number, because one
// TakeSelection serves them all. The two tabs of a list differ in the index, which decides the
// sorting and whether a typed number or a short name positions the list.
const Seitenbild kDebNr{
    {kvi::tabelle::kDEBITOR, kvi::tabelle::kDEBITORSA, "I_DEBNR", {"D_DEBSU", "D_DEBNR"}, {}},
    {{200, "Kurzname"}, {70, "Debitoren-Nr"}},
    1};
const Seitenbild kDebName{
    {kvi::tabelle::kDEBITOR, kvi::tabelle::kDEBITORSA, "I_DEBSU", {"D_DEBSU", "D_DEBNR"}, {}},
    {{300, "Kurzname"}, {60, "Debitoren-Nr"}},
    0};
const Seitenbild kKredNr{
    {kvi::tabelle::kKREDITOR, kvi::tabelle::kKREDITORSA, "I_KRENR", {"D_KRESU", "D_KRENR"}, {}},
    {{300, "Kurzname"}, {60, "Kreditoren-Nr"}},
    0};
const Seitenbild kKredName{
    {kvi::tabelle::kKREDITOR, kvi::tabelle::kKREDITORSA, "I_KRESU", {"D_KRESU", "D_KRENR"}, {}},
    {{300, "Kurzname"}, {60, "Kreditoren-Nr"}},
    0};
// The three empty columns at the end are hidden, but their fields still arrive in the row. There
// must be one column entry for each field.
const Seitenbild kDebList{
    {kvi::tabelle::kMAND2,
     kvi::tabelle::kMAND2SA,
     "I_M2GKENN",
     {"D_M2GKENN", "D_M2NAME", "D_M2RUNAM", "D_M2STRA", "D_M2ORT", "D_M2AUSK", "D_M2PLZN",
      "D_M2SUNA"},
     {}},
    {{100, "Debitor"}, {100, "Name"}, {50, "Vorname"}, {100, "Strasse"}, {100, "Ort"}, {}, {}, {}},
    67};
// Brings the party's name and address fields into the rows of both file link lists, whose own
// table holds only the reference.
const _DBLISTJOIN kPartei{kvi::tabelle::kMAND2, kvi::tabelle::kMAND2SA, nullptr, "CMCTA_MAND2"};
// The fifth field is hidden and carries the party number that the result starts with.
const Seitenbild kMandantDeb{
    {kvi::tabelle::kCMCATOAD,
     kvi::tabelle::kCMCATOADSA,
     "I_CMCTA_CASE_VIEW",
     {"D_M2SUNA", "D_M2STRA", "D_M2ORT", "D_M2GKENN", "D_CMCTA_M2_AUTO"},
     {kPartei}},
    {{150, "Name"}, {150, "Strasse"}, {150, "Ort"}, {100, "Debitorennummer"}, {}},
    47};
const Seitenbild kDebMandant{
    {kvi::tabelle::kCMCATOAD,
     kvi::tabelle::kCMCATOADSA,
     "I_CMCTA_CASE_VIEW",
     {"D_M2GKENN", "D_M2SUNA", "D_M2STRA", "D_M2ORT", "D_CMCTA_M2_AUTO"},
     {kPartei}},
    {{100, "Debitorennummer"}, {150, "Name"}, {150, "Strasse"}, {150, "Ort"}, {}},
    56};

// The client link of a file: party type "10" with both subtypes "00", no party reference.
void MandantenVerweis(CKVI_TUebSeq& folge) {
  // Zero as the four bytes of a number. The explicit count matters: a std::string made from the
  // literal "\0" would be empty. Each link joins its term to the next, so kEnde must stay on the
  // last one.
  Pruefen(folge, kFeldTest, "D_CMCTA_M2PA_AUTO", kGanz, kGleich, std::string(4, '\0'), kUnd);
  Pruefen(folge, kFeldTest, "D_CMCTA_BTYP", kGanz, kGleich, "10", kUnd);
  Pruefen(folge, kFeldTest, "D_CMCTA_BTYP_U1", kGanz, kGleich, "00", kUnd);
  Pruefen(folge, kFeldTest, "D_CMCTA_BTYP_U2", kGanz, kGleich, "00", kEnde);
}

// Columns (from 1) of a row joined by "~".
std::string Verkettet(const char* row, std::initializer_list<std::size_t> spalten) {
  std::string text;
  // A flag instead of a test for empty text, since the first column may itself be empty: an empty
  // column and "x" must give "~x", or the host would see the fields shifted.
  bool erste = true;
  for (std::size_t s : spalten) {
    if (!erste) text += "~";
    erste = false;
    text += SpalteVon(row, s - 1);
  }
  return text;
}

}  // namespace

// A list without a filter still declares one term. The condition text is ignored here and in the
// other condition classes below.
void TDebListNrBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TDebListNameBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TKredListNrBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TKredListNameBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}
void TDebListBedi::KVI_UebSEQBEDI(char*) {
  // A number field left blank is not greater than twenty blanks and drops out, while "10001"
  // passes because digits sort after the blank.
  Pruefen(*this, kFeldTest, "D_M2GKENN", kGanz, kGroesser, std::string(20, ' '), kEnde);
}
void TMandantDebBedi::KVI_UebSEQBEDI(char*) {
  MandantenVerweis(*this);
}
void TDebMandantBedi::KVI_UebSEQBEDI(char*) {
  MandantenVerweis(*this);
}

// The body stands in this source file, so the constructors of the derived pages belong here too,
// where the template is instantiated.
template <class Bedingung>
void CKVI_NummerKurznameSeite<Bedingung>::TakeSelection(const char* row) {
  // Verkettet builds a std::string from the row, which null does not allow; the base clears the
  // result instead. "Abel" TAB "10002" gives "10002~Abel".
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string ergebnis = Verkettet(row, {2, 1});
  this->SetResult(&ergebnis);
}

CKVI_DebListNr::CKVI_DebListNr(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_NummerKurznameSeite(kDebNr, "Debitoren-Nr.", dataPath, KVI_SEITE_ARGUMENTE) {}
CKVI_DebListName::CKVI_DebListName(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_NummerKurznameSeite(kDebName, "Kurzname", dataPath, KVI_SEITE_ARGUMENTE) {}
CKVI_KredListNr::CKVI_KredListNr(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_NummerKurznameSeite(kKredNr, "Kreditoren-Nr.", dataPath, KVI_SEITE_ARGUMENTE) {}
CKVI_KredListName::CKVI_KredListName(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_NummerKurznameSeite(kKredName, "Kurzname", dataPath, KVI_SEITE_ARGUMENTE) {}

// TakeSelection is inherited and returns the first column, so D_M2GKENN must stay the first field
// of kDebList.
CKVI_DebList::CKVI_DebList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kDebList, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Debitorennummern - Liste");
}

CKVI_MandantDeb::CKVI_MandantDeb(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kMandantDeb, tabs, kSeiteStandard, dialog, database, initText, result,
                       module, extra) {
  ReiterHinzufuegen("Beteiligtenliste - Mandant");
}

void CKVI_MandantDeb::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  // "Huber", "Weg 1", "Bonn", "10001", "1" gives "1~Huber~10001".
  const std::string ergebnis = Verkettet(row, {5, 1, 4});
  SetResult(&ergebnis);
}

CKVI_DebMandant::CKVI_DebMandant(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kDebMandant, tabs, kSeiteStandard, dialog, database, initText, result,
                       module, extra) {
  ReiterHinzufuegen("Debitorenliste - Mandant");
}

void CKVI_DebMandant::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  // "10002", "Abel", an empty street, "Ulm", "3" gives "3~10002~Abel"; the empty street still
  // counts as a column, so the party number remains the fifth.
  const std::string ergebnis = Verkettet(row, {5, 1, 2});
  SetResult(&ergebnis);
}
