#include "accident32/interest/base_rate_interest.h"

#include <new>

#include "accident32/amounts/amount_text.h"
#include "common/mask_function.h"
#include "sheetcore/interest/rate_interest.h"

namespace kvi::unfall {

zins::Zinsergebnis BasiszinsBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                                      double principal, double margin) {
  try {
    zins::Zinsanfrage anfrage;
    anfrage.von = start;
    anfrage.bis = end;
    anfrage.kapital = principal;
    anfrage.reihe = kBasiszinsReihe;
    anfrage.aufschlag = margin;
    anfrage.zeitraum = zins::Satzzeitraum::Jahr;
    anfrage.zaehlung = zins::Tageszaehlung::Methode360;
    anfrage.runden = Abrunden;
    // Interest from the start date to the end date, both days included (§ 187 II, § 188 BGB):
    // the first of January to the last of December is a whole year, 360 days.
    anfrage.starttagMitzaehlen = true;
    return zins::ZinsNachReihe(mask, anfrage);
  } catch (const std::bad_alloc&) {
    // The rate loader's own box; the computation then answers 0 like any failure it shows.
    MessageBoxA(Owner(mask), "Nicht genug Speicher fÜr Variable", "Error", MB_OK);
    return {0, true};
  }
}

double DiskontZinsBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                            double principal, double margin, int, int) {
  return BasiszinsBerechnen(mask, start, end, principal, margin).zins;
}

}  // namespace kvi::unfall
