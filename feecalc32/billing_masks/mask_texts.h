// The text and date modes of KaViKorBerechnung: today's date, dates and numbers between texts
// and fields, the rubrum line of two parties, the reference text, and the caption of the
// cost-sheet window with the name of the selected participant and the flat rates for postage
// and telecommunication.
#pragma once

#include <string>

#include "common/frame.h"

namespace kvi::abrechnung {

// The caption of the cost-sheet window: "Kostenblatt für " and the name (the first 20
// characters of the participant's line, without trailing blanks) and five blanks; when postage
// or fax and telephone are not 0, "OP  Porto:" postage " - Fax/Telefon:" fax behind it.
std::string KostenblattTitel(const std::string& zeile, const std::string& porto,
                             const std::string& telefon);

// Modes of KaViKorBerechnung (billing_masks/modes.cpp).
int Heute(CKVI_Window* mask, const Args& args);
int DatumAlsText(CKVI_Window* mask, const Args& args);
int NamenVerbinden(CKVI_Window* mask, const Args& args);
int KostenblattTitelSetzen(CKVI_Window* mask, const Args& args);
int DatumTextInTag(CKVI_Window* mask, const Args& args);
int ZahlTextInZahl(CKVI_Window* mask, const Args& args);
int Geschaeftszeichen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
