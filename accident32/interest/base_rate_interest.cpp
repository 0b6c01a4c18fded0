#include "accident32/interest/base_rate_interest.h"

#include <new>

#include "accident32/amounts/amount_text.h"
#include "common/frame.h"
#include "sheetcore/interest/rate_interest.h"

namespace kvi::unfall {

namespace {

constexpr int kJaehrlich = 1;
constexpr int k30_360 = 1;

}  // namespace

double DiskontZinsBerechnen(CKVI_Window* mask, unsigned short start, unsigned short end,
                            double principal, double margin, int, int) {
  try {
    return zins::ZinsNachReihe(mask, start, end, principal, margin, nullptr, kJaehrlich, k30_360,
                               kBasiszinsReihe, Abrunden)
        .zins;
  } catch (const std::bad_alloc&) {
    // The rate loader's own box; the computation then answers 0 like any failure it shows.
    MessageBoxA(Owner(mask), "Nicht genug Speicher fÜr Variable", "Error", MB_OK);
    return 0;
  }
}

}  // namespace kvi::unfall
