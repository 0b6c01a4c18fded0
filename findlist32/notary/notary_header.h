// The header of the notary's register pages (page 1004): the notary's name and the year above
// the start field, and what the notary's settings say about leading zeros of numbers.
#pragma once

#include <cstddef>
#include <string>

#include "findlist32/page/page_base.h"

namespace kvi::findlist {

// The characters of a deed or mass number in the keys of the register pages.
constexpr std::size_t kNotarNummer = 4;
// The most characters a register page reads from edit 212.
constexpr int kNotarEingabe = 9;

// The fill character of numbers in keys by the notary's setting `field` of the first NKONST
// record (D_NEINNUL for deed numbers, D_NEINMASNUL for escrow masses): "0" when it begins
// with "1", otherwise a blank (also without the record).
char Fuellzeichen(CKVI_IsamKavi* database, const char* field);

// The long name of the notary with the code `notar` (REFRAE, record RAE, D_RAEUSER turned into
// the user's long name); false when REFRAE has no such notary. `name` stays empty when the
// user is unknown.
bool NotarName(CKVI_IsamKavi* database, const std::string& notar, std::string& name);

}  // namespace kvi::findlist

// A page on the notary resource: the notary code, the year (four characters, or two), the fill
// character of numbers and the century pivot, which the register pages parse from the host's
// start text.
class CKVI_NotarSeite : public CKVI_AltF1TabCtrl {
 protected:
  CKVI_NotarSeite(KVI_SEITE_PARAMETER, int mode);

  // How the header treats the year: shown when it is not blank (else hidden), or always hidden.
  enum class Jahr { ZeigenWennDa, Verbergen };
  // The header: the fill character by `fillField`, and when REFRAE knows the notary his name in
  // static 210 and the year as `jahr` says. Without the notary, static 210 stays empty and the
  // year statics keep their resource state.
  void KopfLesen(const char* fillField, Jahr jahr);

  // The start key: notary, year, four fill characters, and the entry written so that it ends
  // the key.
  std::string NummernSchluessel(const std::string& praefix, const std::string& eingabe) const;
  // The year of an entry "number/yy": with a part after "/", its first two characters with the
  // century by the pivot (`vierstellig`) or alone; without it `ohne`. The entry is cut at "/".
  std::string JahrAusEingabe(std::string& eingabe, bool vierstellig, const std::string& ohne) const;

  int mode_;
  std::string notar_;   // three characters
  std::string jahr_;    // four characters (two on the recorded-fee page)
  std::string nummer_;  // four characters
  char fuell_ = ' ';
  int pivot_ = 50;
};
