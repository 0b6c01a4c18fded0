// Widths of the texts that several billing masks read alike.
#pragma once

namespace kvi::abrechnung {

// The currency text ("EUR", "DM"), without the closing NUL.
inline constexpr int kWaehrungsText = 3;

}  // namespace kvi::abrechnung
