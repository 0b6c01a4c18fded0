// KaViZvLesenLoeschen: counters of a claims account and the removal of its entries. Items: 0 must
// be 1 (any other value: nothing, 0), 1 key number, 2 the mask's transfer definition (table,
// record definition and the bound fields that give the account), 3 data path, 4 sub-mode, 5 and
// 6 the sub-mode's field and word.
#include "enforce32/account_counters/counters.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

KVI_EXPORT int KaViZvLesenLoeschen(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts};
  using namespace kvi;
  using namespace kvi::zv;
  using Teilmodus = int (*)(const EinstellAufruf& c);
  static constexpr struct {
    long nummer;
    Teilmodus ausfuehren;
    Erklaerung erklaerung;
  } kTeilmodi[] = {
      // account_counters/counters.cpp
      {0, ZaehlerVergeben, {Nahme::NeueNummer, "F5"}},
      // account_counters/counters.cpp
      {1, ForderungskontoLeeren, {Nahme::Nichts}},
      // account_counters/counters.cpp
      {2, ZinsbuchungEntfernen, {Nahme::Nichts}},
  };
  return Geschuetzt(mask, args, kErklaerung, kFailed, [&] {
    const Args a(args);
    if (a.Long(0) != 1) return kDone;
    for (const auto& teil : kTeilmodi)
      if (teil.nummer == a.Long(4)) {
        UnterModusErklaeren(teil.erklaerung);
        const EinstellAufruf c(mask, a, a.Text(3));
        return c.Fehler() ? c.Fehler() : teil.ausfuehren(c);
      }
    return kDone;
  });
}
