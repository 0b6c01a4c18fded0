// The official conversion rate of the euro changeover: 1 EUR = 1.95583 DM.
#pragma once

inline constexpr double kDmJeEuro = 1.95583;
// The double nearest to 1 / 1.95583; DM is turned into EUR by multiplying with it.
inline constexpr double kEuroJeDm = 0.5112918811962185;
