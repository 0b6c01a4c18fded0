// KaViZvTListErstellen, the costs of dunning and enforcement steps: the court fee of the court
// dunning procedure, the collection fee, flat-rate expenses and VAT of a fee, the gross amount,
// the fixed amounts of the affidavit and of a garnishment order, the value store, the cost
// settings, and the lawyer's fee for an enforcement order.
#pragma once

#include "common/mask_function.h"

namespace kvi::zv::kosten {

int Gerichtskosten(CKVI_Window* mask, const Args& args);               // mode 14
int Hebegebuehr(CKVI_Window* mask, const Args& args);                  // mode 21
int PauschaleUndSteuer(CKVI_Window* mask, const Args& args);           // mode 22
int WerteMerken(CKVI_Window* mask, const Args& args);                  // mode 34
int WerteZurueck(CKVI_Window* mask, const Args& args);                 // mode 35
int Brutto(CKVI_Window* mask, const Args& args);                       // mode 36
int FesteBetraege(CKVI_Window* mask, const Args& args);                // mode 40
int Einstellen(CKVI_Window* mask, const Args& args);                   // mode 46
int Vollstreckungsgebuehr(CKVI_Window* mask, const Args& args);        // mode 9
int VollstreckungsgebuehrMitUst(CKVI_Window* mask, const Args& args);  // mode 33
int GebuehrZumAuftrag(CKVI_Window* mask, const Args& args);            // mode 42

}  // namespace kvi::zv::kosten
