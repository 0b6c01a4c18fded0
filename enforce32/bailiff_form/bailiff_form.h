// The texts of the bailiff order form: the fill-in template of a repeated affidavit of assets,
// the warning question whether the bailiff is to be instructed although the main claim is small
// (KaViZvZVA2013Func), and the name, address, date and title lines that the form composes from
// several mask fields (KaViZVAFormular).
#pragma once

#include "common/mask_function.h"

namespace kvi::zv::gvauftrag {

// The fill-in template, as it goes into the field: 194 characters, two sentences separated by
// CR LF, dotted gaps for the clerk to fill.
extern const char kVorlageVermoegensauskunft[];

int Vorlage(CKVI_Window* mask, const Args& args);         // KaViZvZVA2013Func mode 0
int Warnfrage(CKVI_Window* mask, const Args& args);       // KaViZvZVA2013Func mode 1
int ZeileVerbinden(CKVI_Window* mask, const Args& args);  // KaViZVAFormular mode 0
int DatumText(CKVI_Window* mask, const Args& args);       // KaViZVAFormular mode 1
int TitelZeile(CKVI_Window* mask, const Args& args);      // KaViZVAFormular mode 2

}  // namespace kvi::zv::gvauftrag
