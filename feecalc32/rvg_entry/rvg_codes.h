// What the sources of the RVG fee entry share about the fee numbers of the RVG catalogue and the
// minimum fee of a rate.
#pragma once

namespace kvi::rvg {

constexpr int kCodeLaenge = 6;  // an RVG fee number

// Minimum fee of a rate (§ 13 II RVG): 10 EUR under the tables of catalogue versions 1 and 2,
// 15 EUR from the 2013 table on.
constexpr double kMindestgebuehrBis2013 = 10.0;
constexpr double kMindestgebuehrAb2013 = 15.0;

}  // namespace kvi::rvg
