#include "sheetcore/money/cent_split.h"

#include <algorithm>

#include "common/gate.h"
#include "sheetcore/money/cents.h"

namespace kvi {

namespace {

// The largest sum of shares the percentage counts: far above any real division (which comes to
// 100), far below what an int holds in hundredths.
constexpr double kHoechsteAnteilSumme = 1'000'000;

}  // namespace

int AnteilProzent(const std::vector<double>& anteile) {
  double summe = 0;
  for (double a : anteile) summe += a;
  summe = ZahlPruefen(summe, "Die Summe der Anteile", {-kHoechsteAnteilSumme, kHoechsteAnteilSumme})
              .Wert();
  return static_cast<int>(HalbWegVonNull(summe * 100));
}

std::vector<int64_t> CentAufteilen(double basis, const std::vector<double>& anteile) {
  // The base and every participant's part lie within the largest amount, so that no cent count
  // leaves what an int64_t holds: one beyond refuses the step that asked for the division.
  ZahlPruefen(basis, "Der aufzuteilende Betrag").Wert();
  for (double anteil : anteile) ZahlPruefen(basis * anteil, "Der Anteil am Betrag").Wert();
  bool voll = AnteilProzent(anteile) == 100;
  std::vector<int64_t> cent(anteile.size());
  int64_t summe = 0;
  for (std::size_t i = 0; i < anteile.size(); ++i) {
    // Cut where the parts add up to the whole, else halves away from zero (a credit note's
    // shares are the negatives of the invoice's).
    const double hundertfach = basis * anteile[i] * 100;
    cent[i] =
        static_cast<int64_t>(voll ? GanzeCentAbgeschnitten(hundertfach) : GanzeCent(hundertfach));
    summe += cent[i];
  }
  if (voll) {
    // The cents lost by cutting go to the first participants, one each, so that the parts add
    // up to the whole.
    int64_t fehlt = CentZahl(basis) - summe;
    int schritt = fehlt < 0 ? -1 : 1;
    for (std::size_t i = 0; i < cent.size() && fehlt != 0; ++i, fehlt -= schritt)
      cent[i] += schritt;
  }
  return cent;
}

std::vector<int32_t> BlockAufteilen(const std::vector<int32_t>* alt, long instanzen,
                                    long beteiligte, long block, double basis,
                                    const std::vector<double>& anteile) {
  std::vector<int32_t> neu(static_cast<std::size_t>(instanzen * beteiligte + 1), 0);
  neu[0] = static_cast<int32_t>(instanzen);
  const std::size_t erstes = static_cast<std::size_t>(block * beteiligte + 1);
  const std::size_t hinter = erstes + static_cast<std::size_t>(beteiligte);
  if (alt)
    for (std::size_t e = 1; e < std::min(alt->size(), neu.size()); ++e)
      if (e < erstes || e >= hinter) neu[e] = (*alt)[e];
  const std::vector<int64_t> cent = CentAufteilen(basis, anteile);
  for (std::size_t i = 0; i < cent.size() && erstes + i < hinter; ++i)
    neu[erstes + i] = static_cast<int32_t>(cent[i]);
  return neu;
}

}  // namespace kvi
