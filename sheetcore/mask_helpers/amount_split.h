// An amount divided among the participants of a mask's list by their shares, as the lawyer's
// billing masks and the notary's cost masks both do it: the amount read and checked, the share
// of every list line read, the parts cent-exact when the shares come to 100 percent, and the
// share text and the first participant's part written. Each library reads the shares and words
// the share text its own way; the division and the fields are the same.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/mask_function.h"

namespace kvi {

// The fields of one division.
struct BetragsAufteilung {
  int liste;     // the participant list
  int betrag;    // the amount (a double field of the mask)
  int vorlage;   // the template line: the share text goes here when it is empty ...
  int dahinter;  // ... else into this field
  int teil;      // the first participant's part as text (width 11, two decimals)
  int ebene;     // 0: template, share text and part are the mask's own, -1: its parent's
};

// The share of list line `index` into `anteil` (numerator and denominator of the first line
// into `zaehler` and `nenner`); false after a failure that the reader has reported.
using AnteilLeser = std::function<bool(int index, double* anteil, long* zaehler, long* nenner)>;
// The share text of the whole amount for the first line's numerator and denominator.
using AnteilTextBilden = std::function<std::string(long zaehler, long nenner, double betrag)>;

// The share text goes into the template line when that is empty, or when it holds this very
// share text already (a call before wrote it there, as far as the line's 50 characters reach):
// the same division again writes the same field, not the one behind it. `vorlage` is the
// template line as read from the mask.
bool AnteilTextInDieVorlage(const std::string& vorlage, const std::string& anteilText);

// Divides the amount of the mask among the lines of the list. Without list or lines nothing is
// done (kDone). An amount beyond the largest amount of the system is refused with a message
// (kFailed), a share that can not be read ends the call (kFailedNegative); nothing is written
// then; so is a part whose text does not fit its field even without its thousands points
// (kFailed). Otherwise the share text and the first participant's part are written, the part also
// into `ersterTeil` (which stays empty when nothing is written), and kDone returned. With
// `geschrieben`, a template line for which it is true holds the share text of a call before and
// takes this call's in its place, so that a repeat leaves one share text.
int AufBeteiligteVerteilen(CKVI_Window* mask, const BetragsAufteilung& felder,
                           const AnteilLeser& leser, const AnteilTextBilden& text,
                           std::optional<double>* ersterTeil = nullptr,
                           const std::function<bool(const std::string&)>& geschrieben = {});

}  // namespace kvi
