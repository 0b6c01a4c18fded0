/*
 * Reads a notary's settings and name from the database and turns them, with the clerk's entry,
 * into the page header and the start keys of the register lists. Fuellzeichen and NotarName each
 * read one record through Lesen and take its fields with Feldwert. KopfLesen must run before
 * NummernSchluessel, because it sets the fill character, which is a blank until then.
 * JahrAusEingabe cuts the year off an entry, so that the number left over can end the key.
 */
#include "findlist32/notary/notary_header.h"

#include <cstdlib>
#include <memory>

#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/page/start_texts.h"
#include "officecore3/session.h"

namespace kvi::findlist {

namespace {

// One record read without or with a key; the record object then gives its fields.
bool Lesen(CKVI_IsamKavi* database, const char* table, const char* satzart, const char* index,
           const char* key, CKVI_TUebSeq& satz) {
  TBtrDefaultIndex indexObjekt(table, satzart, index);
  return database &&
         database->KVI_IO(ISAM_GET_EQUAL, 0, 0, 0, 0, nullptr, 0, 0, key, nullptr, &indexObjekt,
                          &satz, 0, nullptr, 0, nullptr, nullptr, false, 0, nullptr) == ISAM_OK;
}

// The value is copied before KVI_FreeMemory releases the buffer; a field that yields nothing reads
// as an empty string.
std::string Feldwert(CKVI_TUebSeq& satz, const char* field) {
  char* wert = nullptr;
  satz.KVI_GetFieldInfo(field, &wert, nullptr);
  std::string text = wert ? wert : "";
  KVI_FreeMemory(&wert);
  return text;
}

}  // namespace

// The notary's settings are the record of the kind UREINST (its key begins with the kind's mark
// "!!UREIN!!"), the first in key order; a first record of another kind (a deed subject, where
// there are no settings) holds no setting, and its bytes are no fill character.
char Fuellzeichen(CKVI_IsamKavi* database, const char* field) {
  constexpr const char* kEinstellungen = "!!UREIN!!";
  CKVI_TUebSeq satz(kvi::tabelle::kNKONST, kvi::tabelle::kUREINST);
  // The order counts: the key field is looked at only in a record that Lesen has filled.
  if (!Lesen(database, kvi::tabelle::kNKONST, kvi::tabelle::kUREINST, "I_NKONST", nullptr, satz) ||
      !Feldwert(satz, "D_NEINKEY").starts_with(kEinstellungen))
    return ' ';
  return Feldwert(satz, field).starts_with('1') ? '0' : ' ';
}

bool NotarName(CKVI_IsamKavi* database, const std::string& notar, std::string& name) {
  name.clear();
  CKVI_TUebSeq satz(kvi::tabelle::kREFRAE, kvi::tabelle::kRAE);
  if (!Lesen(database, kvi::tabelle::kREFRAE, kvi::tabelle::kRAE, "I_REFRAE", notar.c_str(), satz))
    return false;
  const std::string user = Feldwert(satz, "D_RAEUSER");
  // Starts as null so that the free below is harmless when the call hands back no name.
  char* lang = nullptr;
  if (KVI_GetUserLongName(database, &lang, KVI_GetOffice(), user.c_str(), 1, 0) == 0 && lang)
    name = lang;
  std::free(lang);
  return true;
}

}  // namespace kvi::findlist

using namespace kvi::findlist;

CKVI_NotarSeite::CKVI_NotarSeite(KVI_SEITE_PARAMETER, int mode)
    : CKVI_AltF1TabCtrl(tabs, kSeiteNotar, dialog, database, initText, result, module, extra),
      mode_(mode),
      notar_(Stelle(initText, 0, 3)),
      jahr_(4, ' '),
      nummer_(kNotarNummer, ' '),
      pivot_(Pivot(database)) {}

void CKVI_NotarSeite::KopfLesen(const char* fillField, Jahr jahr) {
  // Set before the notary is looked up, so that keys get their fill character even when REFRAE has
  // no such notary.
  fuell_ = Fuellzeichen(isam_, fillField);
  std::string name;
  if (!NotarName(isam_, notar_, name)) return;
  if (TWindow* feld = GetDlgItem(kNotarName)) feld->SetWindowText(name.c_str());
  const bool zeigen = jahr == Jahr::ZeigenWennDa && !OhneEndBlanks(jahr_).empty();
  if (TWindow* text = GetDlgItem(kJahrText)) {
    if (zeigen) text->SetWindowText(jahr_.c_str());
    text->ShowWindow(zeigen ? SW_SHOW : SW_HIDE);
  }
  if (TWindow* label = GetDlgItem(kJahrLabel)) label->ShowWindow(zeigen ? SW_SHOW : SW_HIDE);
}

std::string CKVI_NotarSeite::NummernSchluessel(const std::string& praefix,
                                               const std::string& eingabe) const {
  // With the prefix "ABC2024", the fill character "0" and the entry "17" the key goes from
  // "ABC20240000" to "ABC20240017"; with a blank as fill, two blanks stand before the 17.
  return EndeUeberschreiben(praefix + std::string(kNotarNummer, fuell_), eingabe);
}

std::string CKVI_NotarSeite::JahrAusEingabe(std::string& eingabe, bool vierstellig,
                                            const std::string& ohne) const {
  const std::size_t strich = eingabe.find('/');
  std::string jahr = ohne;
  // At least one character must follow the slash: "17/05" read with two digits gives "05" and
  // leaves "17", while "17/" gives `ohne` and is still cut to "17" below.
  if (strich != std::string::npos && strich + 1 < eingabe.size()) {
    const std::string zwei = Aufgefuellt(eingabe.substr(strich + 1, 2), 2);
    jahr = vierstellig ? Jahrhundert(zwei, pivot_) + zwei : zwei;
  }
  if (strich != std::string::npos) eingabe.resize(strich);
  return jahr;
}
