// The mode that a mode table named first since the host forgot it: the mode of the outermost call
// that ran since (a mode table names its mode before the call's guard begins, and an inner call's
// comes later). The host's explorer of calls asks so whether a call's first argument item is its
// mode.
#pragma once

namespace kvi {

void ErstenModusVergessen();
// True when a mode table named a mode since ErstenModusVergessen, `modus` the first one.
bool ErsterModus(long* modus);

}  // namespace kvi
