// The adjustment of time-sheet entries to a net fee share: on the elements of a stored time bill
// and on the lines of a time-sheet list.
#include "feecalc32/time_billing/net_share.h"

#include <cmath>
#include <string>

#include "feecalc32/exports.h"
#include "feecalc32/time_billing/time_sheet_line.h"

namespace kvi {
namespace {

// An adjustment is finished when the adjusted sum is this close to the share; it moves in cents.
constexpr double kToleranz = 0.009;
constexpr double kCent = 0.01;

// One entry of an adjustment: its recorded and its adjusted amount.
struct Posten {
  double erfasst = 0;
  double bewertet = 0;
  bool geaendert = false;
};

using Rundung = double (*)(double);

// Spreads the difference `d` (adjusted sum less share, in cents) over the entries: pass after
// pass from the first entry on, as long as a pass changes an entry, each entry raised by a cent
// while the sum lies below the share (with `deckeln` only up to its recorded amount) and lowered
// by a cent while it lies above (never to 0,01 or below). An entry recorded with 0 gets none.
void CentsVerteilen(std::vector<Posten>& posten, double d, bool deckeln, Rundung runden) {
  for (bool weiter = true; std::fabs(d) > kToleranz && weiter;) {
    weiter = false;
    for (Posten& p : posten) {
      if (std::fabs(d) <= kToleranz) break;
      if (p.erfasst == 0) continue;
      if (d < 0 && (!deckeln || runden(p.bewertet + kCent) <= runden(p.erfasst))) {
        p.bewertet = runden(p.bewertet + kCent);
        d = runden(d + kCent);
        p.geaendert = weiter = true;
      }
      if (d > 0 && p.bewertet > kCent) {
        p.bewertet = runden(p.bewertet - kCent);
        d = runden(d - kCent);
        p.geaendert = weiter = true;
      }
    }
  }
}

// The percentage of an adjusted amount: 0 for an entry recorded with 0.
double Prozent(double bewertet, double erfasst, Rundung runden) {
  return erfasst != 0 ? runden(bewertet / erfasst * 100.0) : 0.0;
}

}  // namespace

void NettoAnteilAbgleichen(TArrayAsVector<TBSheetElement>* elemente, double netto,
                           int32_t pauschalart, double* basis) {
  if (!elemente) return;
  const int von = elemente->LowerBound(), bis = elemente->UpperBound();
  double summe = 0;
  for (int i = von; i <= bis; ++i)
    if ((*elemente)[i].exclusion != 1) summe += (*elemente)[i].amount;
  if (basis) *basis = summe;
  if (TBRunden(summe) == 0) return;

  const bool deckeln = pauschalart == kPauschalartObergrenze;
  double prozent = TBRunden(netto / summe * 100.0);
  if (deckeln && prozent > 100.0) prozent = 100.0;

  std::vector<Posten> posten;
  double bewertet = 0;
  for (int i = von; i <= bis; ++i) {
    TBSheetElement& e = (*elemente)[i];
    e.Bewerten(prozent);
    if (e.amount == 0) e.percent = 0;
    bewertet += e.adjustedAmount;
    posten.push_back({e.amount, e.adjustedAmount});
  }
  CentsVerteilen(posten, TBRunden(bewertet) - TBRunden(netto), deckeln, TBRunden);
  for (int i = von; i <= bis; ++i) {
    const Posten& p = posten[static_cast<std::size_t>(i - von)];
    if (!p.geaendert) continue;
    TBSheetElement& e = (*elemente)[i];
    e.adjustedAmount = p.bewertet;
    e.percent = Prozent(p.bewertet, p.erfasst, TBRunden);
  }
}

int NettoAnteilListeAbgleichen(CKVI_Window* mask, const TFELDINFO* liste, double netto,
                               double basis, std::vector<double>& betraege,
                               std::vector<double>& prozente) {
  return Guarded(mask, kDone, [&] {
    TListBox* list = liste ? dynamic_cast<TListBox*>(liste->control) : nullptr;
    if (!list) return kDone;
    // A line is read through a buffer of 500 bytes.
    constexpr std::size_t kZeilenPuffer = 499;
    const int n = list->GetCount();
    std::vector<std::string> zeilen;
    std::vector<Posten> posten;
    std::vector<double> neueBetraege(static_cast<std::size_t>(n)),
        neueProzente(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      zeilen.push_back(ReadListLine(*list, i, kZeilenPuffer));
      posten.push_back({LineNumber(zeilen.back(), zeiteintrag::kBetrag),
                        LineNumber(zeilen.back(), zeiteintrag::kAbBetrag)});
    }

    if (Runden(basis) == 0) {
      // No percentage without a base: the lines stay as they are.
      for (std::size_t i = 0; i < posten.size(); ++i) {
        neueBetraege[i] = posten[i].bewertet;
        neueProzente[i] = Prozent(posten[i].bewertet, posten[i].erfasst, Runden);
      }
      betraege.swap(neueBetraege);
      prozente.swap(neueProzente);
      return kDone;
    }

    const double prozent = Runden(netto / basis * 100.0);
    double summe = 0;
    for (std::size_t i = 0; i < posten.size(); ++i) {
      posten[i].bewertet = Runden(prozent * posten[i].erfasst * 0.01);
      neueProzente[i] = posten[i].erfasst != 0 ? prozent : 0.0;
      summe += posten[i].bewertet;
    }
    CentsVerteilen(posten, Runden(summe) - netto, false, Runden);
    for (std::size_t i = 0; i < posten.size(); ++i) {
      const Posten& p = posten[i];
      neueBetraege[i] = p.bewertet;
      if (p.geaendert) neueProzente[i] = Prozent(p.bewertet, p.erfasst, Runden);
      SetLineField(zeilen[i], zeiteintrag::kAbBetrag, DoubleText(p.bewertet, 15, 2));
      const double verhaeltnis = p.erfasst != 0 ? Runden(p.bewertet / p.erfasst) : 0.0;
      SetLineField(zeilen[i], zeiteintrag::kAbEinheiten, DoubleText(verhaeltnis, 10, 2));
    }
    // Every text is made before the first line is replaced.
    for (int i = 0; i < n; ++i) ReplaceListLine(*list, i, zeilen[static_cast<std::size_t>(i)]);
    betraege.swap(neueBetraege);
    prozente.swap(neueProzente);
    return kDone;
  });
}

}  // namespace kvi
