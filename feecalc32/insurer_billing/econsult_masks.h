// The masks with which a clerk bills a legal-expenses insurer electronically (KaViKorEconsult,
// modes.cpp): the party list of a file narrowed to its insurers and the link of the chosen one, a
// list behind an empty first entry, the invoice stored with its link, header and positions, and
// the insurer number of a file.
#pragma once

#include "common/mask_function.h"

namespace kvi::versicherer {

// The modes of KaViKorEconsult. Modes 0, 1 and 3 report nothing and return 0; mode 2 returns 0,
// or -1000 after a reported failure (the transaction is then aborted).
int VersichererListe(CKVI_Window* mask, const Args& a);        // 0 insurers of the party list
int ListeMitLeererZeile(CKVI_Window* mask, const Args& a);     // 1 a list behind an empty line
int RechnungSpeichern(CKVI_Window* mask, const Args& a);       // 2 link, header and positions
int VersichererNummerLesen(CKVI_Window* mask, const Args& a);  // 3 insurer number of a file

}  // namespace kvi::versicherer
