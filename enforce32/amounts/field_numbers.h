// Numbers of the enforcement masks' fields, read through the gate (common/gate.h): each read
// names what it reads and its bound; a refused value is shown in the shared message
// ("<was> <Wert> liegt nicht zwischen ... Es wurde nichts geändert.") before anything is written.
#pragma once

#include <string_view>

#include "common/gate.h"

namespace kvi::zv {

// The double field `field` of the calling mask: true with `wert` when it passes `grenzen`;
// otherwise the refusal is shown and the answer is false (`wert` unchanged).
bool FeldZahl(CKVI_Window* mask, int field, std::string_view was, Zahlgrenzen grenzen,
              double& wert);
// The integer field `field` of the calling mask, as FeldZahl reads a double.
bool FeldAnzahl(CKVI_Window* mask, int field, std::string_view was, Zaehlbereich bereich,
                long& wert);

}  // namespace kvi::zv
