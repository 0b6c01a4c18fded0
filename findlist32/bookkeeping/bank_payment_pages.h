// The bank accounts of the office (business and private), the register of payment orders, the
// payment kinds, the combinations of lawyers and departments for the bookkeeping, and the cost
// centres.
#pragma once

#include <string>

#include "findlist32/bookkeeping/account_width.h"

KVI_BEDINGUNGSKLASSE(TKtoList2Bedi);   // business accounts (not "$$")
KVI_BEDINGUNGSKLASSE(TKtoList2Bedi2);  // private accounts ("$$")
KVI_BEDINGUNGSKLASSE(TClZahlartBedi);  // payment kind, file reference and order kind
KVI_BEDINGUNGSKLASSE(TZahlartBedi);    // payment kind
KVI_BEDINGUNGSKLASSE(TBuReraLiBedi);   // combinations "!R!"
KVI_BEDINGUNGSKLASSE(TKostListBedi);   // none

// Bank accounts (FIBUKONTEN2 mode 0, PRIVATKONTENLST mode 1) of the office database, with the
// width of the first bank account's number.
class CKVI_KtoList2 : public CKVI_KontenSeite<TKtoList2Bedi> {
 public:
  CKVI_KtoList2(KVI_SEITE_PARAMETER, int mode);
  void InitDbList() override;

 private:
  int16_t mode_;
};

// Payment orders by order number (CLAUFTRAGREGISTER): the host's text, blank-filled to 29
// characters, is the condition text (payment kind, order kind, file reference).
class CKVI_AuftragList : public CKVI_ListenSeite<TClZahlartBedi> {
 public:
  CKVI_AuftragList(KVI_SEITE_PARAMETER);
  void StartList() override;

 private:
  std::string bedingung_;
};

// Payment kinds (ZAHLARTLISTE): the last two characters of the host's text are the kind, the
// rest the start code.
class CKVI_ZahlartList : public CKVI_ListenSeite<TZahlartBedi> {
 public:
  CKVI_ZahlartList(KVI_SEITE_PARAMETER);
  void StartList() override;

 private:
  std::string zahlart_;
};

// Combinations of lawyers and departments (RERAL); the page changes the shared list view's
// settings for itself.
class CKVI_BuReraLi : public CKVI_ListenSeite<TBuReraLiBedi> {
 public:
  CKVI_BuReraLi(KVI_SEITE_PARAMETER);
};

// Cost centres of the bookkeeping database (KOSTLIST).
class CKVI_KostList : public CKVI_BuchhaltungsSeite<TKostListBedi> {
 public:
  CKVI_KostList(KVI_SEITE_PARAMETER, const char* dataPath);
};
