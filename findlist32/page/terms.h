// The words of the pages' condition terms (KVI_UebBED of the list source): kinds, lengths,
// comparisons and links by name, a term with its value as bytes, and the comma fields of a
// condition text.
#pragma once

#include <string>

#include "officecore3/list_source.h"
#include "officecore3/texts.h"

namespace kvi::findlist {

constexpr short kFeldTest = 2;  // kind 2: a field against the value
constexpr short kSatzart = 1;   // kind 1: the record-kind field
constexpr short kGanz = -1;     // the whole field
constexpr short kGleich = 1;
constexpr short kGroesser = 2;
constexpr short kKleiner = 3;
constexpr short kUngleich = 4;
constexpr short kGroesserGleich = 5;
constexpr short kKleinerGleich = 6;
constexpr short kEnde = 0;  // the last term
constexpr short kUnd = 1;
constexpr short kOder = 2;

// One term; the value's bytes as they stand (a number as its four bytes).
inline void Pruefen(CKVI_TUebSeq& folge, short kind, const char* field, short length,
                    short comparison, const std::string& value, short link) {
  folge.KVI_UebBED(kind, field, 0, length, comparison, value.c_str(), 0, link);
}

// No condition: the one kind-5 term.
inline void KeineBedingung(CKVI_TUebSeq& folge) {
  folge.KVI_UebBED(5, "", 0, 0, 0, "", 0, 0);
}

// Comma field `index` of a condition text ("" when it has fewer).
inline std::string Feld(const char* condition, int index) {
  const char* feld = ARGV(condition ? condition : "", index, ',');
  return feld ? std::string(feld) : std::string();
}

}  // namespace kvi::findlist
