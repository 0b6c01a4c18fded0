// KaViZvLesenLoeschen: counters of a claims account and the removal of its entries. Items: 0 must
// be 1 (any other value: nothing, 0), 1 key number, 2 the mask's transfer definition (table,
// record definition and the bound fields that give the account), 3 data path, 4 sub-mode, 5 and
// 6 the sub-mode's field and word.
#include "enforce32/account_counters/counters.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

KVI_EXPORT int KaViZvLesenLoeschen(CKVI_Window* mask, int, const char* args) {
  using namespace kvi;
  using namespace kvi::zv;
  using Teilmodus = int (*)(const EinstellAufruf& c);
  static constexpr struct {
    long nummer;
    Teilmodus ausfuehren;
  } kTeilmodi[] = {
      {0, ZaehlerVergeben},        // account_counters/counters.cpp
      {1, ForderungskontoLeeren},  // account_counters/counters.cpp
      {2, ZinsbuchungEntfernen},   // account_counters/counters.cpp
  };
  return Geschuetzt(mask, kFailed, [&] {
    const Args a(args);
    if (a.Long(0) != 1) return kDone;
    for (const auto& teil : kTeilmodi)
      if (teil.nummer == a.Long(4)) {
        const EinstellAufruf c(mask, a, a.Text(3));
        return c.Fehler() ? c.Fehler() : teil.ausfuehren(c);
      }
    return kDone;
  });
}
