// The small calculations and field services that the lawyer's billing masks
// (KaViKorBerechnung) and the notary's cost masks (KaViKosBerechnung) both offer, each under
// its own mode number: counters, negation, amounts scaled by integer factors in DM and EUR,
// whole cents, running totals, net and VAT of a gross amount, roundings up, the raising of an
// amount to a percentage of a base, today's date, the templates that need a currency, and the
// caption of the cost-sheet window. Each handler reads and writes the fields of the calling mask
// (level 0) unless it says otherwise; its comment numbers the argument items.
#pragma once

#include <optional>
#include <string>

#include "common/mask_function.h"

namespace kvi {

// The DM/EUR conversion of the fee library (Betrag_DM), which the scaling of amounts uses.
using Umrechnung = void (*)(double amount, double* result, const char* mode);

// Counters on an integer field: + 1, or + 2 when it stands at 0 and the literal of item 2 is 1;
// - 1; + 1. A counter at the end of the 32 bits stays there.
// Items: 1 integer field (2 literal).
int ZaehlerErhoehen(CKVI_Window* mask, const Args& args);
int ZaehlerSenken(CKVI_Window* mask, const Args& args);
int ZaehlerWeiter(CKVI_Window* mask, const Args& args);

// The amount of item 1 negated.
// Items: 1 amount field (in and out).
int BetragNegieren(CKVI_Window* mask, const Args& args);

// An amount scaled by integer factors (n = 3: × first × second / third; n = 2: × first /
// second; nothing when the divisor is 0). In a DM mask the amount is the DM amount and its EUR
// value (`umrechnen` "DE") is written too.
// Items: 1 literal n, 2 to n + 1 integer fields, n + 2 amount, n + 3 result (EUR; DM for n other
// than 3), n + 4 currency, n + 5 second result (DM for n = 3; else EUR).
int BetragSkalieren(CKVI_Window* mask, const Args& args, Umrechnung umrechnen);

// An amount into whole cents, halves away from zero, and an integer times 100, from field
// `quelle` into the integer field `ziel`. A figure beyond the 32 bits of the result is refused
// with a message (1000) and nothing is written.
int BetragInCent(CKVI_Window* mask, int quelle, int ziel);
int ZahlMalHundert(CKVI_Window* mask, int quelle, int ziel);

// A running total. With the flag of item 4 an amount is added to the total, or subtracted when
// `abzug` says so of the text of field 5 (a booking symbol); without it the sum of amount and
// total becomes the total and is also written into field 1 of this mask, of its parent (item
// 5 = 1) or of the parent's parent (item 5 = 2).
// Items: 1 result amount, 2 amount, 3 total, 4 literal flag, 5 text field (flag not 0) or
// literal level of item 1 (flag 0).
int LaufendeSumme(CKVI_Window* mask, const Args& args, bool (*abzug)(const std::string& text));

// The net amount of `brutto` under the VAT rate `satz` (NettoAusBrutto); a rate outside 0 to 100
// percent is refused with a message and gives none.
std::optional<double> NettoGeprueft(CKVI_Window* mask, double brutto, double satz);

// An amount rounded up to the next whole unit, also as an integer. An amount beyond the largest
// amount of the system is refused with a message (1000).
// Items: 1 amount, 2 integer field.
int Aufrunden(CKVI_Window* mask, const Args& args);

// An amount raised to a percentage of a base (rounded half away from zero to cents), the total
// lowered by the same difference. Without a base above 0 both stay as they are. Items 1 to 4
// must name fields of the mask (FelderGenannt), and their values be amounts, else the call is
// refused (1000) and nothing written.
// Items: 1 rate in percent, 2 base, 3 amount, 4 total.
int MindestAnheben(CKVI_Window* mask, const Args& args);

// Today by the clock: the two-digit year as text (kind 'J'), the date text "TT.MM.JJJJ" (kind
// 'S'), or the day number into a date field (any other kind).
// Items: 1 result field, 2 literal kind.
int Heute(CKVI_Window* mask, const Args& args);

// The three template rows are cleared unless one of them holds the currency placeholder "#4".
// Items: 1-3 template fields.
int VorlagenOhneWaehrung(CKVI_Window* mask, const Args& args);

// The caption of the cost-sheet window: "Kostenblatt für " and the name (the first 20
// characters of the participant's line, without trailing blanks) and five blanks; when postage
// or fax and telephone are not 0, "OP  Porto:" postage " - Fax/Telefon:" fax behind it.
std::string KostenblattTitel(const std::string& zeile, const std::string& porto,
                             const std::string& telefon);
// The caption set on the parent mask when a participant other than the first is chosen and item
// 1 is 1, else on the calling mask. Without the list, or with an index outside it, the caption
// stays.
// Items: 1 literal target, 2 participant list of the parent mask, 3 integer field: index, 4
// postage text, 5 fax and telephone text.
int KostenblattTitelSetzen(CKVI_Window* mask, const Args& args);

}  // namespace kvi
