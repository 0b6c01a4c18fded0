// The plain exports with which the host creates and deletes the form window.
#include "formview32/exports.h"
#include "formview32/window/formular.h"

CKVI_Formular* FRMCreateFormular() {
  auto* formular = new CKVI_Formular(nullptr, nullptr);
  if (!formular->Create()) {
    // A job that can not be read leaves no window behind.
    delete formular;
    return nullptr;
  }
  return formular;
}

CKVI_Formular* FRMNew() {
  return new CKVI_Formular(nullptr, nullptr);
}

bool FRMCreate(CKVI_Formular* formular) {
  return formular && formular->Create();
}

void FRMDeleteFormular(CKVI_Formular* formular) {
  delete formular;
}
