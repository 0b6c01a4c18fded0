// The office code pages: one tab each, listing an office code table in code order and returning
// the code of the chosen row: file-status symbols, follow-up codes, sort criteria, major-client
// codes, nationality signs, deed subjects, notary disposition codes and disposition sheets.
#pragma once

#include "findlist32/page/page_base.h"

// The conditions of the pages (none reads the condition text).
KVI_BEDINGUNGSKLASSE(TAzListBedi);    // not the symbol 0xF8
KVI_BEDINGUNGSKLASSE(TWkzListBedi);   // group 4 (and type 21 in the major-client programme)
KVI_BEDINGUNGSKLASSE(TLsokrBedi);     // the sort criteria of UKONST
KVI_BEDINGUNGSKLASSE(TGmKzBedi);      // none
KVI_BEDINGUNGSKLASSE(TNkzBedi);       // none
KVI_BEDINGUNGSKLASSE(TUgegListBedi);  // the deed subjects of NKONST
KVI_BEDINGUNGSKLASSE(TVerfListBedi);  // the disposition codes of NVKONST
KVI_BEDINGUNGSKLASSE(TVerbListBedi);  // the disposition sheets of NVKONST

// File-status symbols (AZSTLIST).
class CKVI_AzList : public CKVI_ListenSeite<TAzListBedi> {
 public:
  CKVI_AzList(KVI_SEITE_PARAMETER);
};

// Follow-up codes (WV); the result is the follow-up's number, "~" and its text.
class CKVI_WkzList : public CKVI_ListenSeite<TWkzListBedi> {
 public:
  CKVI_WkzList(KVI_SEITE_PARAMETER);
  void TakeSelection(const char* row) override;
};

// Sort criteria (LSOKR).
class CKVI_Lsokr : public CKVI_ListenSeite<TLsokrBedi> {
 public:
  CKVI_Lsokr(KVI_SEITE_PARAMETER);
};

// Major-client codes (GM): the start key is the entry with its first character in upper case,
// blank-filled to five characters.
class CKVI_GmList : public CKVI_ListenSeite<TGmKzBedi> {
 public:
  CKVI_GmList(KVI_SEITE_PARAMETER);
  void StartList() override;
};

// Nationality signs (NKZLIST): the same to three characters.
class CKVI_NkzList : public CKVI_ListenSeite<TNkzBedi> {
 public:
  CKVI_NkzList(KVI_SEITE_PARAMETER);
  void StartList() override;
};

// Deed subjects (UGEGLIST).
class CKVI_UgegList : public CKVI_ListenSeite<TUgegListBedi> {
 public:
  CKVI_UgegList(KVI_SEITE_PARAMETER);
};

// Disposition codes (VERFLIST) and disposition sheets (VERBLIST): the start key is the entry
// (at most 11 characters) with its first character in upper case.
class CKVI_VerfList : public CKVI_ListenSeite<TVerfListBedi> {
 public:
  CKVI_VerfList(KVI_SEITE_PARAMETER);
  void StartList() override;
};
class CKVI_VerbList : public CKVI_ListenSeite<TVerbListBedi> {
 public:
  CKVI_VerbList(KVI_SEITE_PARAMETER);
  void StartList() override;
};
