// KaViZvZinsSuchen: the interest and claim texts of a court form. Item 4 is the mode text; a
// text the table does not hold does nothing and returns 0.
// Items: 0 account-number field (integer), 1 claims-account code field, 2 additional-text field,
// 3 field that receives the interest text, 4 the mode text. "PFUEB": 5 and 6 the fields that
// carry the claim-balance and the interest block, 7 optional form-currency field, 8 and 9 the
// office file-number field and the name part of the ".ANA" file. "ALTMB": 5 office file-number
// field, 6 name part of the ".ANA" file, 7 applicant supplement, 8 claim designation, 9
// remaining claim, 10 and 11 the block fields, 12 optional form currency, 13 optional payment
// kind ("SCHECK"), 14 optional cheque amount, 15 optional field that receives the commission.
#include <string_view>

#include "enforce32/claim_texts/claim_texts.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

using namespace kvi;
using kvi::zv::zinstext::Modus;

KVI_EXPORT int KaViZvZinsSuchen(CKVI_Window* mask, int, const char* args) {
  // The fields are written before the supplement file is made: a file that can not be made is
  // reported (1000) and the fields keep their texts.
  static constexpr const char* kFelderVorDatei =
      "die Felder stehen, bevor die Anlagedatei geschrieben wird, und bleiben, wenn sie scheitert";
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F3"};
  static constexpr struct {
    std::string_view text;
    Modus modus;
    Erklaerung erklaerung;
  } kModes[] = {
      {"PFUEB", Modus::Pfueb, {Nahme::Nichts, "F3", "", Ausnahme::SetztBeiFehler, kFelderVorDatei}},
      {"PFUEB ",
       Modus::PfuebHeute,
       {Nahme::Nichts, "F3", "", Ausnahme::SetztBeiFehler, kFelderVorDatei}},
      {"ALTMB",
       Modus::Altmb,
       {Nahme::Einmal, "F3 F8 F15",
        "Restforderung, Kosten, Zinsen und Scheckprovision -> Anspruchsbezeichnung",
        Ausnahme::SetztBeiFehler, kFelderVorDatei}},
  };  // claim_texts/claim_texts.cpp
  return zv::Geschuetzt(mask, args, kErklaerung, kFailed, [&] {
    const Args a(args);
    const std::string modus = a.Text(4);
    for (const auto& m : kModes)
      if (modus == m.text) {
        UnterModusErklaeren(m.erklaerung);
        RunningCallMode(m.text.data());
        return zv::zinstext::ZinsTextBilden(mask, a, m.modus);
      }
    return kDone;
  });
}
