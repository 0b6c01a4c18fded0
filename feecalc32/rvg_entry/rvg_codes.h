// What the sources of the RVG fee entry share about the fee numbers of the RVG catalogue. The
// minimum fee of a rate (§ 13 II RVG) is sheetcore/money/minimum_fee.h's.
#pragma once

namespace kvi::rvg {

constexpr int kCodeLaenge = 6;  // an RVG fee number

}  // namespace kvi::rvg
