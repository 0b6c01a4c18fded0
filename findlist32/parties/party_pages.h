// The debtor, creditor and party pages: debtors and creditors of the bookkeeping by number and by
// short name (result number "~" short name), the clients and parties that carry a debtor
// number, and the client parties linked to files with their debtor numbers.
#pragma once

#include "findlist32/bookkeeping/account_width.h"
#include "findlist32/page/page_base.h"

KVI_BEDINGUNGSKLASSE(TDebListNrBedi);     // none
KVI_BEDINGUNGSKLASSE(TDebListNameBedi);   // none
KVI_BEDINGUNGSKLASSE(TKredListNrBedi);    // none
KVI_BEDINGUNGSKLASSE(TKredListNameBedi);  // none
KVI_BEDINGUNGSKLASSE(TDebListBedi);       // a debtor number
KVI_BEDINGUNGSKLASSE(TMandantDebBedi);    // the client links of files
KVI_BEDINGUNGSKLASSE(TDebMandantBedi);    // the same

// A debtor or creditor page of the bookkeeping: the result is the number (column 2), "~" and
// the short name (column 1).
template <class Bedingung>
class CKVI_NummerKurznameSeite : public CKVI_BuchhaltungsSeite<Bedingung> {
 public:
  using CKVI_BuchhaltungsSeite<Bedingung>::CKVI_BuchhaltungsSeite;
  void TakeSelection(const char* row) override;
};

class CKVI_DebListNr : public CKVI_NummerKurznameSeite<TDebListNrBedi> {
 public:
  CKVI_DebListNr(KVI_SEITE_PARAMETER, const char* dataPath);
};
class CKVI_DebListName : public CKVI_NummerKurznameSeite<TDebListNameBedi> {
 public:
  CKVI_DebListName(KVI_SEITE_PARAMETER, const char* dataPath);
};
class CKVI_KredListNr : public CKVI_NummerKurznameSeite<TKredListNrBedi> {
 public:
  CKVI_KredListNr(KVI_SEITE_PARAMETER, const char* dataPath);
};
class CKVI_KredListName : public CKVI_NummerKurznameSeite<TKredListNameBedi> {
 public:
  CKVI_KredListName(KVI_SEITE_PARAMETER, const char* dataPath);
};

// Clients and parties with a debtor number (DBMA); the result is the debtor number.
class CKVI_DebList : public CKVI_ListenSeite<TDebListBedi> {
 public:
  CKVI_DebList(KVI_SEITE_PARAMETER);
};

// The client parties of files (MADEB): party number "~" search name "~" debtor number.
class CKVI_MandantDeb : public CKVI_ListenSeite<TMandantDebBedi> {
 public:
  CKVI_MandantDeb(KVI_SEITE_PARAMETER);
  void TakeSelection(const char* row) override;
};

// The same with the debtor number first (DEBMA): party number "~" debtor number "~" search
// name.
class CKVI_DebMandant : public CKVI_ListenSeite<TDebMandantBedi> {
 public:
  CKVI_DebMandant(KVI_SEITE_PARAMETER);
  void TakeSelection(const char* row) override;
};
