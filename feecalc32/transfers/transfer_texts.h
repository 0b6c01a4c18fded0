// The text and amount modes of the clearing-house masks (KaViKorAnwVs): texts joined and freed of
// line breaks, the transfer path, the two hint boxes, the letter of a code, the clearing
// house's deduction from an amount and an amount deducted from two others.
#pragma once

#include "common/mask_function.h"

namespace kvi::anwvs {

// The share that the clearing house keeps of a claim, for an amount and a VAT rate in percent:
// its fee (5 percent), plus 2.50, plus VAT on both; the payout is the rest, and its net amount
// the payout without the VAT. Each step is rounded to the cent.
struct Abzug {
  double gebuehr;
  double einbehalt;
  double auszahlung;
  double netto;
};
Abzug AbzugBerechnen(double betrag, double mwstSatz);

// Modes of KaViKorAnwVs (transfers/modes.cpp).
int TexteVerbinden(CKVI_Window* mask, const Args& args);
int ZeilenUmbruecheErsetzen(CKVI_Window* mask, const Args& args);
int AbzugInFelder(CKVI_Window* mask, const Args& args);
int UebertragungsPfad(CKVI_Window* mask, const Args& args);
int HinweisZeigen(CKVI_Window* mask, const Args& args);
int BuchstabeDesCodes(CKVI_Window* mask, const Args& args);
int BetragAbziehen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::anwvs
