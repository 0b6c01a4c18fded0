// The texts of an invoice's transfer form: payment-reference lines with the invoice number or
// the invoice date, an amount padded with stars, and the five parts of the machine-readable line
// (reference with check digit, bank code, amount in cents, account, document kind).
#pragma once

#include <string>
#include <string_view>

#include "common/mask_function.h"

namespace kvi {

// The characters that end the parts of the machine-readable line (Windows-1252 bytes).
constexpr char kBelegEnde1 = '\xA1';
constexpr char kBelegEnde2 = '\xDE';
constexpr char kBelegEnde3 = '\xE0';

// Check digit by ISO/IEC 7064 MOD 11,10 over the first 12 characters of `text`: every '/' of
// the text is written as '0' in place; a character that is no digit, or a place behind the end
// of the text, counts as 0.
int PruefZiffer(std::string& text);

// The amount written with `breite` characters and 2 decimals, every blank before the decimal
// comma a '*' and the thousands points taken out (a '*' more in front for each):
// 1.234,56 at width 12 gives "*****1234,56".
std::string BetragMitSternen(double betrag, int breite);

// The modes of KaViKorKontrollSumme (transfer_form/modes.cpp); each returns 0, modes 1 and 2
// -1000 after refusing a negative amount or one beyond 999.999.999,99 (the eleven cent digits of
// the form).
int ReferenzMitRechnungsnummer(CKVI_Window* mask, const Args& args);  // 0
int Belegzeile(CKVI_Window* mask, const Args& args);                  // 1
int BetragMitSternenSchreiben(CKVI_Window* mask, const Args& args);   // 2
int ReferenzVerbunden(CKVI_Window* mask, const Args& args);           // 3
int ReferenzMitDatum(CKVI_Window* mask, const Args& args);            // 4

}  // namespace kvi
