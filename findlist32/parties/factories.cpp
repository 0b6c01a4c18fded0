// The factories of the debtor, creditor and party lists; the debtor and creditor lists take the
// bookkeeping path from the start text or the office's, both tabs the same.
#include <cstdlib>

#include "findlist32/factories/factory_steps.h"
#include "findlist32/parties/party_pages.h"

using namespace kvi::findlist;

namespace {

// The two tabs of a list of the bookkeeping, both on the bookkeeping path.
template <class Nummer, class Name>
int ZweiBuchhaltungsSeiten(const FabrikAufruf& aufruf) {
  char* pfad = nullptr;
  GetBookKeepingPathArg(aufruf.initText, &pfad, aufruf.database);
  if (!pfad) return 0;
  const int seiten = SeitenErzeugen(aufruf, {Bau<Nummer>(pfad), Bau<Name>(pfad)});
  std::free(pfad);
  return seiten;
}

}  // namespace

KVI_SEITENFABRIK(DBMA) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_DebList>()});
}
KVI_SEITENFABRIK(DEBLIST) {
  return ZweiBuchhaltungsSeiten<CKVI_DebListNr, CKVI_DebListName>(KVI_FABRIK_AUFRUF);
}
KVI_SEITENFABRIK(KRELIST) {
  return ZweiBuchhaltungsSeiten<CKVI_KredListNr, CKVI_KredListName>(KVI_FABRIK_AUFRUF);
}
KVI_SEITENFABRIK(MADEB) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_MandantDeb>()});
}
KVI_SEITENFABRIK(DEBMA) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_DebMandant>()});
}
