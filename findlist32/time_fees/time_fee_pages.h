// The time-billing pages: recorded time entries from a running number on, the fee or expense
// entries of one file, the files with time fees still to be billed, and the three description
// code lists (shown and returned without the code's kind letter).
#pragma once

#include <string>

#include "findlist32/page/page_base.h"

KVI_BEDINGUNGSKLASSE(TStundListNrBedi);  // running number on
KVI_BEDINGUNGSKLASSE(THonlistBedi);      // kind and file
KVI_BEDINGUNGSKLASSE(TZhonAzListBedi);   // still to be billed
KVI_BEDINGUNGSKLASSE(TKuerzListBedi);    // fee descriptions
KVI_BEDINGUNGSKLASSE(TNebenListBedi);    // expense descriptions
KVI_BEDINGUNGSKLASSE(TStundListBedi);    // non-billable hours

// Time entries (STULIST) from the running number typed (4-byte key).
class CKVI_StundListNr : public CKVI_ListenSeite<TStundListNrBedi> {
 public:
  CKVI_StundListNr(KVI_SEITE_PARAMETER);
  void StartList() override;
};

// Fee or expense entries of one file (HONLIST): the start text holds the start number (1-8),
// the kind (9) and the file reference (10-21); edit 212 shows the number.
class CKVI_Honlist : public CKVI_ListenSeite<THonlistBedi> {
 public:
  CKVI_Honlist(KVI_SEITE_PARAMETER);
  void StartList() override;

 private:
  std::string bedingung_;  // number, kind and file reference, joined by ","
  std::string art_;
  std::string akte_;
};

// Files with time fees still to be billed (ZHONAZ), with client, opponent and party.
class CKVI_ZhonAzList : public CKVI_ListenSeite<TZhonAzListBedi> {
 public:
  CKVI_ZhonAzList(KVI_SEITE_PARAMETER);
};

class CKVI_KuerzList : public CKVI_ListenSeite<TKuerzListBedi> {
 public:
  CKVI_KuerzList(KVI_SEITE_PARAMETER);
};
class CKVI_NebenList : public CKVI_ListenSeite<TNebenListBedi> {
 public:
  CKVI_NebenList(KVI_SEITE_PARAMETER);
};
class CKVI_StundList : public CKVI_ListenSeite<TStundListBedi> {
 public:
  CKVI_StundList(KVI_SEITE_PARAMETER);
};
