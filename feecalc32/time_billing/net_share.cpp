// The adjustment of time-sheet entries to a net fee share: on the elements of a stored time bill
// and on the lines of a time-sheet list.
#include "feecalc32/time_billing/net_share.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/gate.h"
#include "feecalc32/exports.h"
#include "feecalc32/time_billing/time_sheet_line.h"

namespace kvi {
namespace {

// An adjustment is finished when the adjusted sum is this close to the share; it moves in cents.
constexpr double kToleranz = 0.009;
constexpr double kCent = 0.01;

// One entry of an adjustment: its recorded and its adjusted amount.
struct AnpassungsPosten {
  double erfasst = 0;
  double bewertet = 0;
  bool geaendert = false;
};

using Rundung = double (*)(double);

// Spreads the difference `d` (adjusted sum less share, brought to cents) over the entries as
// passes of one cent each would: pass after pass from the first entry on, as long as a pass
// changes an entry, each entry raised by a cent while the sum lies below the share (with
// `deckeln` only up to its recorded amount) and lowered by a cent while it lies above (never to
// 0,01 or below); an entry recorded with 0 gets none. The outcome of those passes is computed at
// once, in whole cents: with K cents to spread and the room of each entry (the cents it can
// take), every entry takes min(room, P) for the largest number of whole passes P whose cents K
// covers, and the first entries with room beyond P take one cent more each until K is spread.
void CentsVerteilen(std::vector<AnpassungsPosten>& posten, double d, bool deckeln, Rundung runden) {
  // The amounts are bounded where they enter; a difference beyond any sum of them is no amount.
  if (!(std::fabs(d) < 1e15)) return;
  const long long k = std::llround(runden(d) * 100.0);
  if (k == 0) return;
  const bool senken = k > 0;
  const long long zuVerteilen = senken ? k : -k;
  constexpr long long kUnbegrenzt = std::numeric_limits<long long>::max() / 4;
  auto cents = [&](double betrag) { return std::llround(runden(betrag) * 100.0); };
  std::vector<long long> platz(posten.size(), 0);
  for (std::size_t i = 0; i < posten.size(); ++i) {
    const AnpassungsPosten& p = posten[i];
    if (p.erfasst == 0) continue;
    if (senken)
      platz[i] = std::max(0LL, cents(p.bewertet) - 1);
    else
      platz[i] = deckeln ? std::max(0LL, cents(p.erfasst) - cents(p.bewertet)) : kUnbegrenzt;
  }
  // The cents that P whole passes take, counted no further than what there is to spread.
  auto genommen = [&](long long durchgaenge) {
    long long summe = 0;
    for (long long r : platz) {
      summe += std::min(r, durchgaenge);
      if (summe > zuVerteilen) break;
    }
    return summe;
  };
  long long von = 0, bis = zuVerteilen;
  while (von < bis) {
    const long long mitte = von + (bis - von + 1) / 2;
    if (genommen(mitte) <= zuVerteilen)
      von = mitte;
    else
      bis = mitte - 1;
  }
  long long uebrig = zuVerteilen - genommen(von);
  for (std::size_t i = 0; i < posten.size(); ++i) {
    long long n = std::min(platz[i], von);
    if (uebrig > 0 && platz[i] > von) {
      ++n;
      --uebrig;
    }
    if (n == 0) continue;
    AnpassungsPosten& p = posten[i];
    p.bewertet = runden(static_cast<double>(cents(p.bewertet) + (senken ? -n : n)) / 100.0);
    p.geaendert = true;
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

  std::vector<AnpassungsPosten> posten;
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
    const AnpassungsPosten& p = posten[static_cast<std::size_t>(i - von)];
    if (!p.geaendert) continue;
    TBSheetElement& e = (*elemente)[i];
    e.adjustedAmount = p.bewertet;
    e.percent = Prozent(p.bewertet, p.erfasst, TBRunden);
  }
}

int NettoAnteilListeAbgleichen(CKVI_Window* mask, const TFELDINFO* liste, double netto,
                               std::vector<double>& betraege, std::vector<double>& prozente) {
  return GuardedInside(mask, kDone, [&] {
    TListBox* list = liste ? dynamic_cast<TListBox*>(liste->control) : nullptr;
    if (!list) return kDone;
    // A line is read through a buffer of 500 bytes.
    constexpr std::size_t kZeilenPuffer = 499;
    const int n = list->GetCount();
    if (!ZahlImBereich(mask, "Der Netto-Gebührenanteil", netto, 0, kHoechsterBetrag))
      return kFailed;
    std::vector<std::string> zeilen;
    std::vector<AnpassungsPosten> posten;
    std::vector<double> neueBetraege(static_cast<std::size_t>(n)),
        neueProzente(static_cast<std::size_t>(n));
    // The base is the sum of the recorded amounts of the lines adjusted, whatever a sum field of
    // the mask may still show: only so do the adjusted amounts add up to the share.
    double basis = 0;
    for (int i = 0; i < n; ++i) {
      zeilen.push_back(ReadListLine(*list, i, kZeilenPuffer));
      const std::string zeile = " in Zeile " + std::to_string(i + 1);
      const Geprueft<double> erfasst =
          ZeilenZahl(zeilen.back(), zeiteintrag::kBetrag, "Der erfasste Betrag" + zeile);
      if (!erfasst) return AblehnungMelden(mask, erfasst.Fehler());
      const Geprueft<double> abgerechnet =
          ZeilenZahl(zeilen.back(), zeiteintrag::kAbBetrag, "Der abgerechnete Betrag" + zeile);
      if (!abgerechnet) return AblehnungMelden(mask, abgerechnet.Fehler());
      posten.push_back({*erfasst, *abgerechnet});
      basis += posten.back().erfasst;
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
      const AnpassungsPosten& p = posten[i];
      neueBetraege[i] = p.bewertet;
      if (p.geaendert) neueProzente[i] = Prozent(p.bewertet, p.erfasst, Runden);
      SetLineField(zeilen[i], zeiteintrag::kAbBetrag, DoubleText(p.bewertet, 15, 2));
      const double verhaeltnis = p.erfasst != 0 ? Runden(p.bewertet / p.erfasst) : 0.0;
      SetLineField(zeilen[i], zeiteintrag::kAbEinheiten, DoubleText(verhaeltnis, 10, 2));
    }
    // Every text is made before the first line is replaced.
    std::size_t i = 0;
    JedeZeileUmschreiben(*list, [&](std::string& zeile) {
      if (i < zeilen.size()) zeile = zeilen[i++];
      return true;
    });
    betraege.swap(neueBetraege);
    prozente.swap(neueProzente);
    return kDone;
  });
}

}  // namespace kvi
