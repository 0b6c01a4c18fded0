// The lawyer and department pages over REFRAE, one kind of entry each by record definition and
// record-kind field: combinations of lawyers, combinations of department and lawyer,
// departments, and lawyers (whose tab is named by the office type).
#pragma once

#include "findlist32/page/page_base.h"

KVI_BEDINGUNGSKLASSE(TRkoListBedi);   // combinations of lawyers
KVI_BEDINGUNGSKLASSE(TReraListBedi);  // combinations of department and lawyer ("!R!")
KVI_BEDINGUNGSKLASSE(TRefListBedi);   // departments ("!REFE!")
KVI_BEDINGUNGSKLASSE(TRaeListBedi);   // lawyers

// Combinations of lawyers (RKOLIST).
class CKVI_RkoList : public CKVI_ListenSeite<TRkoListBedi> {
 public:
  CKVI_RkoList(KVI_SEITE_PARAMETER);
};

// Combinations of department and lawyer (RERALIST): the start text is shown whatever it holds
// (four blanks count as none), the start key is the entry with its first character in upper
// case, blank-filled to seven characters, and the result the department, "~" and the lawyer.
class CKVI_ReraList : public CKVI_ListenSeite<TReraListBedi> {
 public:
  CKVI_ReraList(KVI_SEITE_PARAMETER);
  void SetupWindow() override;
  void StartList() override;
  void TakeSelection(const char* row) override;
};

// Departments (REFLIST).
class CKVI_RefList : public CKVI_ListenSeite<TRefListBedi> {
 public:
  CKVI_RefList(KVI_SEITE_PARAMETER);
};

// Lawyers (RAELIST); the tab is named by the office type D_OF_EI_TYP.
class CKVI_RaeList : public CKVI_ListenSeite<TRaeListBedi> {
 public:
  CKVI_RaeList(KVI_SEITE_PARAMETER);
};
