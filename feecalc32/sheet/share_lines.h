// Share lines and small text utilities of the cost-sheet masks: the line or text that states a
// client's share of the fees, the share of a participant line, the re-wrap of a fee's
// description rows after a number has taken the place of "#1", blank trimming and the journal
// record of a single cost item.
#pragma once

#include <cstddef>
#include <string>

#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/share_line.h"

namespace kvi {

// The share text of a line or of an amount (see GebuehrenAnteilZeileBilden), without the
// padding and the line columns.
std::string GebuehrenAnteilText(long zaehler, long nenner, const char* vorlage, double betrag,
                                const char* artText, const char* waehrung);

// `artText` beginning with 'H': writes a complete share line into `line` (a line buffer of
// `size` >= 151 bytes prepared by the caller): the text of the template `vorlage` with the share
// in place of "#1" (without template "Ihr Gebührenanteil (" share ") beträgt") at 0-49, the
// amount, code "oQUOT" (fraction) or "oPROZ" (percentage with denominator 100), row "0", the
// numerator at 86, the denominator at 94 and the amount at 105. Otherwise writes only the text
// "(" share "von " amount " EUR)" (" DM)" for "DM"), padded with blanks to 50 characters unless
// the second character of `artText` is '0', cut to `size` - 1 characters. A 'G' as the first
// character adds " Anteil " behind a fraction. Returns 0.
int GebuehrenAnteilZeileBilden(char* line, std::size_t size, long zaehler, long nenner,
                               const char* vorlage, double betrag, const char* artText,
                               const char* waehrung);

// The share of participant line `index` of the list: the numerator before the first '/' and
// the denominator behind it, within the 23 characters from column 24. Returns numerator /
// denominator, 0 when either is 0. Writes `zaehler` and `nenner` when `modus` begins with 'E',
// or with 'S' for line 0.
double AnteilLesen(CKVI_Window* mask, const TListBox* list, int index, long* zaehler, long* nenner,
                   const char* modus);
double AnteilLesen(CKVI_Window* mask, const TFELDINFO* list, int index, long* zaehler, long* nenner,
                   const char* modus);

// Width of a description row.
constexpr int kBeschreibungsZeile = 50;

// Rewrites the 50-character description rows 0 to `letzteZeile` of `quelle` (a block of
// `quelleGroesse` bytes) into `ziel` (`zielGroesse` bytes, rows at 0, 50, 100, ...): "#1" takes
// the decimal text of `zahl`, and the text is wrapped again at blanks. A row is written with the
// length of its text; characters of `ziel` behind it keep their content. A word longer than a
// row is broken at the row's end. Text left over behind the last row is dropped. Returns 0.
int PlatzhalterZeilenUmbrechen(CKVI_Window* mask, char* ziel, std::size_t zielGroesse,
                               const char* quelle, std::size_t quelleGroesse, int letzteZeile,
                               long zahl);

// The row that deducts what legal aid paid (the end sum of the sheet at the legal-aid fees) once
// the sheet stands at the regular fees: "abzüglich PKH-Vergütung" with the end sum negated,
// code "sZAHL", row "0".
KostenBlattZeile PkhAbzugZeile(double endsumme, const std::string& waehrung);
// True when lines [von, bis) hold the row that PkhAbzugZeile writes: the legal-aid payment is
// deducted there already (taken once, sheetcore/sheet_line/taken_once.h).
bool PkhAbgezogen(const TListBox& blatt, int von, int bis);
// The box of a conversion to the regular fees that leaves an instance as it is: it holds the
// deduction of the legal-aid payment already, or no legal-aid fee row.
void PkhUmrechnungAbgelehnt(CKVI_Window* mask);

// Removes the trailing blanks (`vonHinten` not 0) or the leading blanks of `text` in place.
void BlanksEntfernen(char* text, int vonHinten);

// Inserts a single-cost record (PKELE/PKEINZEL: kind "A", not yet billed) into the office
// database and returns its new number, or 0 when the insert fails.
long EinzelkostenEintragen(CKVI_Window* mask, unsigned long akte, unsigned short datum,
                           unsigned long beteiligter, const char* kommentar, long anzahl,
                           long kategorie);

}  // namespace kvi
