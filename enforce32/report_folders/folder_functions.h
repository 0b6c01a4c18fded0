// The modes of KaViZvRechNr (folder_functions.cpp).
#pragma once
#include "common/mask_function.h"

namespace kvi::zv {

int Rechnungsnummer(CKVI_Window* mask, const Args& args);       // mode 2
int KeineRechnungsnummer(CKVI_Window* mask, const Args& args);  // any other mode

}  // namespace kvi::zv
