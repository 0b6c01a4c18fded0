#include "sheetcore/money/cent_split.h"

#include "sheetcore/money/cents.h"

namespace kvi {

int AnteilProzent(const std::vector<double>& anteile) {
  double summe = 0;
  for (double a : anteile) summe += a;
  return static_cast<int>(HalbWegVonNull(summe * 100));
}

std::vector<int64_t> CentAufteilen(double basis, const std::vector<double>& anteile) {
  bool voll = AnteilProzent(anteile) == 100;
  std::vector<int64_t> cent(anteile.size());
  int64_t summe = 0;
  for (std::size_t i = 0; i < anteile.size(); ++i) {
    // Cut where the parts add up to the whole, else halves away from zero (a credit note's
    // shares are the negatives of the invoice's).
    const double hundertfach = basis * anteile[i] * 100;
    cent[i] = static_cast<int64_t>(voll ? hundertfach : HalbWegVonNull(hundertfach));
    summe += cent[i];
  }
  if (voll) {
    // The cents lost by cutting go to the first participants, one each, so that the parts add
    // up to the whole.
    int64_t fehlt = static_cast<int64_t>(HalbWegVonNull(basis * 100)) - summe;
    int schritt = fehlt < 0 ? -1 : 1;
    for (std::size_t i = 0; i < cent.size() && fehlt != 0; ++i, fehlt -= schritt)
      cent[i] += schritt;
  }
  return cent;
}

}  // namespace kvi
