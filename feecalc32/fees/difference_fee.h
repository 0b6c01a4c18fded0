// § 32 II BRAGO: the difference fee of a settlement on a higher value. It is due only where a
// basis fee stands for a lower value: on the part of the value above the basis fee's value, at
// half the basis rate, and with the basis fee together not above the fee marked as their cap.
// The insertion of a fee with its difference rows and every recomputation of such rows (the
// cost sheet, the flat-rate base, the comparison lists) take the rule from here, so that a
// recomputation never charges a difference fee that the insertion would not write: none
// without a basis fee, none on a value not above the basis fee's value, and never below 0.
#pragma once

namespace kvi::differenzgebuehr {

// True when a difference fee is due: a basis fee is noted and `differenzWert`, the value less
// the basis fee's value, is above 0.
constexpr bool Faellig(bool basisGebuehr, double differenzWert) {
  return basisGebuehr && differenzWert > 0;
}

// The difference fee lowered by what it and the basis fee together exceed `deckel` by, and
// never below 0 (a basis fee already at or above the cap leaves no difference fee).
constexpr double Begrenzt(double differenz, double basisGebuehr, double deckel) {
  if (basisGebuehr + differenz > deckel) differenz = deckel - basisGebuehr;
  return differenz > 0 ? differenz : 0.0;
}

}  // namespace kvi::differenzgebuehr
