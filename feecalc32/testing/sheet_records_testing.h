// What the tests of KaViKorKostenBlattFuellen2 share: the call and the list controls of a mask.
#pragma once

#include <string>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "owl/owl.h"

namespace kvi::testing {

inline TListBox& MaskenListe(CKVI_Window& mask, int field) {
  return *dynamic_cast<TListBox*>(mask.Field(field)->control.get());
}

inline int Fuellen2(CKVI_Window& mask, const std::string& args) {
  return KaViKorKostenBlattFuellen2(&mask, 0, args.c_str());
}

}  // namespace kvi::testing
