// The official conversion rate of the euro changeover: 1 EUR = 1.95583 DM.
#pragma once

#include <string>

inline constexpr double kDmJeEuro = 1.95583;
// The double nearest to 1 / 1.95583; DM is turned into EUR by multiplying with it.
inline constexpr double kEuroJeDm = 0.5112918811962185;

namespace kvi {

// A DM amount as the masks show it in EUR: the converted amount as a text of 15 characters with
// two decimals, and the number read back from that text, so that every sum of such amounts adds
// the cents that the texts show.
struct EuroText {
  std::string text;
  double wert;
};
EuroText EuroTextAusDM(double dm);

}  // namespace kvi
