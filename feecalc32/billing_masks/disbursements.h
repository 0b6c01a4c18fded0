// Disbursements of the billing masks before they become cost-sheet positions (KaViKorBerechnung):
// photocopies and electronically stored files with their price, travel costs and absence money,
// hours and trial days, and the texts of a frame fee; with the text builder that writes one to
// three lines for a disbursement, in fixed wording or from the user's own templates.
//
// Template lines: up to three text fields of 50 characters with placeholders:
//   #1  the count, or the date for travel costs and absence money
//   #2  the count, or the share numerator "/" denominator for absence money
//   #3  the amount per kilometre, decimal comma and two decimals
//   #4  the currency text
//   #5  the share numerator "/" denominator
#pragma once

#include <string>

#include "common/mask_function.h"

namespace kvi::abrechnung {

// The price of copied pages in the sheet's currency: the first 50 pages of the count at
// `erste`, the further ones at `weitere`, and whether the amount is a DM amount in an EUR
// office (a DM table) that is converted into EUR.
struct KopienPreis {
  double erste;
  double weitere;
  bool inEuroUmrechnen;
};
KopienPreis KopienPreisFuer(const std::string& waehrung, const std::string& tabellenCode);

// The price of one electronically stored file by its one-character code: 1.50 for "3", else 2.50.
double DateiPreis(const std::string& code);

// Writes the text lines of a disbursement of kind `art` ("COPY", "COPYE", "FAHRT", "REISE")
// into the output fields of items `ersteVorlage` + 3 to + 5 of `args`, from the template
// fields of items `ersteVorlage` to + 2, or in fixed wording when the first template is empty.
// The amount per kilometre is the amount field of item 13, the currency text the field of item
// 14. A line longer than 50 characters is broken at its last blank and the rest carried to the
// front of the next line; a word longer than a line is broken at the line's end. The fixed
// wording cites the law of the disbursement: the StBGebV for a law text naming it ("nach
// StBGebV", "StBGebV"), the RVG for the law text "RVG" or an RVG fee table (`tabellenCode` "RVG"
// or "PVG"), else the BRAGO. Returns 0.
int AuslagenTextBilden(CKVI_Window* mask, const Args& args, const std::string& art,
                       int ersteVorlage, unsigned short reiseTag, long anzahl, long zaehler,
                       long nenner, const std::string& gesetz,
                       const std::string& tabellenCode = "");

// "(" days " Verhandlungstag à " (one day; other counts " Verhandlungstage à ") the rate with
// two decimals " EUR)". Returns 0.
int VerhandlungstagText(std::string& text, long tage, double satz);

// Modes of KaViKorBerechnung (billing_masks/modes.cpp).
int AuslagenBerechnen(CKVI_Window* mask, const Args& args);
int StundenOderVerhandlungstage(CKVI_Window* mask, const Args& args);
int RahmenTexte(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
