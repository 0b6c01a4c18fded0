// The controlling pages over the cost-accounting and evaluation tables of the bookkeeping
// database: structure positions and groups of the business evaluation, its templates, cost types,
// cost units and budgets (with the name of their evaluation group). No condition; edit 212 as
// typed is the start key, the first column the result.
#pragma once

#include "findlist32/bookkeeping/account_width.h"

KVI_BEDINGUNGSKLASSE(TBWAGliedPosListBedi);
KVI_BEDINGUNGSKLASSE(TKostenartBedi);
KVI_BEDINGUNGSKLASSE(TKostentraegerBedi);
KVI_BEDINGUNGSKLASSE(TBWASchablonenBedi);
KVI_BEDINGUNGSKLASSE(TBWAGruppenBedi);
KVI_BEDINGUNGSKLASSE(TBudgetBedi);

#define KVI_CONTROLLINGSEITE(Klasse, Bedingung)             \
  class Klasse : public CKVI_BuchhaltungsSeite<Bedingung> { \
   public:                                                  \
    Klasse(KVI_SEITE_PARAMETER, const char* dataPath);      \
  }
KVI_CONTROLLINGSEITE(CKVI_BWAGliedPosList, TBWAGliedPosListBedi);  // BWGLLIST
KVI_CONTROLLINGSEITE(CKVI_KostenartList, TKostenartBedi);          // KOARLIST
KVI_CONTROLLINGSEITE(CKVI_KostentraegerList, TKostentraegerBedi);  // KOTRLIST
KVI_CONTROLLINGSEITE(CKVI_BWASchablonenList, TBWASchablonenBedi);  // BWASCHLI
KVI_CONTROLLINGSEITE(CKVI_BWAGruppenList, TBWAGruppenBedi);        // BWALIST

// Budgets (BUDGLIST), joined to their evaluation group in the same data path.
class CKVI_BudgetList : public CKVI_BuchhaltungsSeite<TBudgetBedi> {
 public:
  CKVI_BudgetList(KVI_SEITE_PARAMETER, const char* dataPath);
  void InitDbList() override;
};
