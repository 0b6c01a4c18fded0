// The increase for several clients (Nr. 1008 VV: 0,3 for each further client, at most twice the
// fee) where the user works with it by hand, and the fee of a rate the user enters
// (KaViKorRVG modes 9, 10, 16, 21): the text of the increase row, four amounts of a frame fee
// raised, the choice of how the increase is treated, and the fee of a rate for the values of
// the selected instance.
#pragma once

#include <string>

#include "common/mask_function.h"

namespace kvi {

// The text of the increase for `auftraggeber` clients: "30 % Erhöhung ..." for one further
// client, "Doppelte Erhöhung ..." from seven further clients on (7 x 30 % reach the cap of the
// double), else their number "n * 30 % Erhöhung ...".
std::string ErhoehungsText(long auftraggeber);
// The factor of an amount raised for `auftraggeber` clients at `satz` per further client:
// (n - 1) x satz + 1, at most 3 (the treble), and 3 from eight clients on.
double ErhoehungsFaktor(long auftraggeber, double satz);
// A number of clients as it enters from a mask: never negative (the law knows none), otherwise a
// box that says so and false.
bool AuftraggeberGueltig(CKVI_Window* mask, long auftraggeber);

int ErhoehungsTextSchreiben(CKVI_Window* mask, const Args& args);      // mode 9
int VierBetraegeErhoehen(CKVI_Window* mask, const Args& args);         // mode 10
int GebuehrDesSatzes(CKVI_Window* mask, const Args& args);             // mode 16
int ErhoehungsBehandlungFuellen(CKVI_Window* mask, const Args& args);  // mode 21

}  // namespace kvi
