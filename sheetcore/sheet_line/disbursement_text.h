// The text rows of a disbursement (copies, stored files, travel costs, absence money) that the
// entry masks of the lawyer's billing masks and of the notary's cost masks write: up to three
// output fields of 50 characters, filled from the user's three template fields, in which the
// placeholders "#1" to "#5" stand for the figures of the disbursement. Which figure each
// placeholder takes, and the fixed wording written when the first template is empty, are each
// mask family's own.
#pragma once

#include <array>
#include <string>

#include "common/mask_function.h"

namespace kvi {

// The width of a template and of an output row.
constexpr std::size_t kAuslagenZeile = 50;
// The number of template fields and of output fields.
constexpr int kAuslagenVorlagen = 3;

// The texts that "#1" to "#5" stand for, in this order.
using PlatzhalterTexte = std::array<std::string, 5>;

// Takes the first row of at most `breite` characters off `text`. A text that fits is taken
// whole and `text` becomes empty. A longer one is broken behind its last blank within the first
// `breite` + 1 characters (a word longer than a row at the row's end); the rest, followed by a
// blank, stays in `text` for the front of the next row.
std::string ZeileAbnehmen(std::string& text, std::size_t breite);

// A template row with its placeholders replaced, read once from left to right, so that a
// replacement text is never searched again.
std::string PlatzhalterEinsetzen(const std::string& vorlage, const PlatzhalterTexte& texte);

// An amount with a decimal comma and two decimals, no thousands points ("0,30").
std::string KommaBetrag(double betrag);
// A share "numerator/denominator".
std::string Bruch(long zaehler, long nenner);
// The date of a day number as "TT.MM.JJJJ".
std::string DatumsText(unsigned short tag);

// Writes an output row: the field of item `item` of the calling mask takes the text, cut to 50.
void AuslagenZeileSchreiben(CKVI_Window* mask, const Args& args, int item,
                            const std::string& zeile);

// Empties the three output rows of items `ersteAusgabe` to + 2: a disbursement's text takes the
// rows it needs, and a row it does not take holds no line of the disbursement written before.
void AuslagenZeilenLeeren(CKVI_Window* mask, const Args& args, int ersteAusgabe);

// The rows from the templates of items `ersteVorlage` to + 2 into the output fields of items
// `ersteVorlage` + 3 to + 5: each template with its placeholders replaced is put behind what
// the row before carried; a result longer than 50 characters is broken (ZeileAbnehmen) and its
// rest carried into the next row. An empty template ends the rows: the rest still carried goes
// into its output field. A rest carried behind the third row is dropped. Every output row the
// templates do not fill stays empty: the caller empties the rows first (AuslagenZeilenLeeren),
// since an emptied template row kept the text of an earlier call, which the position then took
// over. False, with nothing written, when the first template is empty: the caller then writes
// its fixed wording.
bool VorlagenZeilenSchreiben(CKVI_Window* mask, const Args& args, int ersteVorlage,
                             const PlatzhalterTexte& texte);

}  // namespace kvi
