// An amount divided among the participants of a matter by their shares, cent-exact: the
// division that the shares of a lawyer's sheet, the billing masks and the notary's cost masks
// all make.
#pragma once

#include <cstdint>
#include <vector>

namespace kvi {

// The share percentage of shares that are fractions of 1: their sum × 100 in whole numbers,
// halves away from zero. At 100 the participants' amounts are cut and the missing cents handed
// out afterwards.
int AnteilProzent(const std::vector<double>& anteile);

// Divides `basis` among the participants by their shares, cent-exact when the shares add up to
// 100 percent: every amount is cut to cents and the cents still missing go, one each, to the
// first participants; otherwise every amount is rounded half away from zero. Returns the cents.
// A negative base is divided as its positive counterpart, negated. The base must lie within the
// largest amount of the system (kHoechsterBetrag), and so must every participant's part: a value
// beyond refuses the step (Verweigert, common/gate_refusal.h) before anything is computed.
std::vector<int64_t> CentAufteilen(double basis, const std::vector<double>& anteile);

// A share array of `instanzen` instances of `beteiligte` participants each (element 0 the number
// of instances, then one block of the participants' cents per instance) with the block of
// instance `block` (from 0) divided anew: `basis` by the shares (CentAufteilen; participants
// beyond the shares get 0). The other blocks are taken over from `alt` as far as it holds them
// (none without it). The array that the shares of a lawyer's sheet and of a notary's sheet keep.
std::vector<int32_t> BlockAufteilen(const std::vector<int32_t>* alt, long instanzen,
                                    long beteiligte, long block, double basis,
                                    const std::vector<double>& anteile);

}  // namespace kvi
