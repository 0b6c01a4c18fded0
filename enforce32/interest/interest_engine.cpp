#include "enforce32/interest/interest_engine.h"

#include <optional>

#include "enforce32/amounts/amount_text.h"

namespace {

kvi::zins::Zinsanfrage Anfrage(unsigned short start, unsigned short end, double principal,
                               double margin, std::optional<double> minimum, int period, int method,
                               const char* series) {
  using namespace kvi::zins;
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

double DiskontZinsBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                            double principal, double margin, int period, int method,
                            const char* series) {
  return kvi::zins::ZinsNachReihe(
             mask, Anfrage(start, end, principal, margin, std::nullopt, period, method, series))
      .zins;
}

double DiskontZinsMindestBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                                   double principal, double margin, double minimum, int period,
                                   int method, const char* series) {
  return kvi::zins::ZinsNachReihe(
             mask, Anfrage(start, end, principal, margin, minimum, period, method, series))
      .zins;
}
