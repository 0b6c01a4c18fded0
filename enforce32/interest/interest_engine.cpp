/*
 * Builds interest requests for the shared engine, which splits the period at rate changes. Both
 * exported functions and ZeilenAnfrage fill them through one helper, so each rounds with Abrunden.
 * ZeilenAnfrage computes nothing itself.
 */
#include "enforce32/interest/interest_engine.h"

#include <optional>

#include "enforce32/amounts/amount_text.h"

namespace {

kvi::zins::Zinsanfrage Anfrage(unsigned short start, unsigned short end, double principal,
                               double margin, std::optional<double> minimum, int period, int method,
                               const char* series) {
  using namespace kvi::zins;
  // The order must match Zinsanfrage's members; swapping the two dates would still compile.
  return {start,
          end,
          principal,
          series,
          margin,
          SatzzeitraumAusCode(period),
          TageszaehlungAusCode(method),
          minimum,
          kvi::zv::Abrunden};
}

}  // namespace

namespace kvi::zins {

Zinsanfrage ZeilenAnfrage(char grossArt, unsigned short von, unsigned short bis, double kapital,
                          double satz, double mindestsatz, int periode, int methode,
                          bool starttag) {
  const bool mitMindestsatz = grossArt == 'M' || grossArt == 'G';
  // Any letter other than Z, M or G, lower case included, gives DUG without a minimum.
  Zinsanfrage anfrage = Anfrage(
      von, bis, kapital, satz, mitMindestsatz ? std::optional<double>(mindestsatz) : std::nullopt,
      periode, methode, grossArt == 'Z' || grossArt == 'M' ? "BRD" : "DUG");
  anfrage.starttagMitzaehlen = starttag;
  return anfrage;
}

}  // namespace kvi::zins

double DiskontZinsBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                            double principal, double margin, int period, int method,
                            const char* series) {
  // Only the amount is passed on: 0 may mean a shown failure or a period without days.
  return kvi::zins::ZinsNachReihe(
             mask, Anfrage(start, end, principal, margin, std::nullopt, period, method, series))
      .zins;
}

double DiskontZinsMindestBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                                   double principal, double margin, double minimum, int period,
                                   int method, const char* series) {
  // A minimum of 0 is still a floor that lifts a negative rate to 0; only nullopt means none.
  return kvi::zins::ZinsNachReihe(
             mask, Anfrage(start, end, principal, margin, minimum, period, method, series))
      .zins;
}
