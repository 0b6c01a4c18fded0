#include "enforce32/interest/interest_engine.h"

#include "enforce32/amounts/amount_text.h"

namespace kvi::zins {

Zinsergebnis DiskontZins(CKVI_Window* mask, unsigned short start, unsigned short end,
                         double principal, double margin, const double* minimum, int period,
                         int method, const char* series, bool startTag360) {
  return ZinsNachReihe(mask, start, end, principal, margin, minimum, period, method, series,
                       zv::Abrunden, startTag360);
}

}  // namespace kvi::zins

double DiskontZinsBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                            double principal, double margin, int period, int method,
                            const char* series) {
  return kvi::zins::DiskontZins(mask, start, end, principal, margin, nullptr, period, method,
                                series)
      .zins;
}

double DiskontZinsMindestBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                                   double principal, double margin, double minimum, int period,
                                   int method, const char* series) {
  return kvi::zins::DiskontZins(mask, start, end, principal, margin, &minimum, period, method,
                                series)
      .zins;
}
