// The checks that the lawyer's and the notary's masks run on a participant list before the
// shares are used: that the shares come to no more than the whole, and that every participant
// has one. Which columns of a line hold the share, and when a line has none, is the caller's:
// the two lists place their shares differently.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/mask_function.h"

namespace kvi {

// A share as numerator and denominator; both 0 for a participant without share.
struct Anteil {
  long long zaehler = 0;
  long long nenner = 0;
};

// True when the shares add up to at most 1, computed exactly (no rounding, no overflow: the sum
// is a fraction of natural numbers of any size). A share with numerator 0 counts nothing; a
// share with a numerator other than 0 and a denominator of 0, or with a negative number, is no
// part of a whole and is refused.
bool AnteileHoechstensEins(const std::vector<Anteil>& anteile);

// The selected line of a participant list replaced by `mitAnteil` of it (the line with the new
// share); then the next line is selected, after the last line the first. Without a selected line
// nothing changes.
void AusgewaehltenAnteilSchreiben(TListBox& liste,
                                  const std::function<std::string(std::string)>& mitAnteil);

// What the completeness check does at a participant without share.
enum class FehlenderAnteil {
  Melden,      // message 21008, the line selected, the result field of the parent mask disabled;
               // the walk ends there
  Vermerken,   // "NOT" into the result field of the calling mask; the walk goes on
  Uebergehen,  // nothing
};

// Walks the participant list from its first line and treats every line for which `ohneAnteil`
// holds as `art` says. With `Vermerken`, when no line lacks a share, the result field gets
// "OKAY" and the window message KVI_BTN_CLICK_NOTIFICATION is posted to the calling mask (wParam
// 2, lParam 0), which makes the host carry out the mask's button action. True when a missing
// share was reported.
bool AnteileVollstaendigPruefen(CKVI_Window* mask, TListBox& liste, int ergebnisFeld,
                                FehlenderAnteil art, bool (*ohneAnteil)(std::string_view zeile));

}  // namespace kvi
