// The list modes of KaViKorListenFuellen: fee codes between ten fields and a list, selections,
// filters between two lists, the year list of invoice numbers, and the release of blocks that
// integer fields carry.
#pragma once

#include "common/mask_function.h"

namespace kvi::abrechnung {

// The width of a fee code: 6 for an RVG fee number ("RVG" as item 13), else 5.
int CodeBreite(const Args& args);

// Modes of KaViKorListenFuellen (billing_masks/modes.cpp).
int CodesInListe(CKVI_Window* mask, const Args& args);
int ListeInCodes(CKVI_Window* mask, const Args& args);
int BloeckeFreigeben(CKVI_Window* mask, const Args& args);
int CodeAuswaehlen(CKVI_Window* mask, const Args& args);
int CodeInSpalteAuswaehlen(CKVI_Window* mask, const Args& args);
int JahresListe(CKVI_Window* mask, const Args& args);
int ZeilenAbgleichen(CKVI_Window* mask, const Args& args);
int NaechsteZeileZerlegen(CKVI_Window* mask, const Args& args);
int CodeZeilenBehalten(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
