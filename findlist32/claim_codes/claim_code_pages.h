// The code pages of accident and enforcement files: disposal measures and damage positions
// (with the tax filter of the start text), payment-purpose texts of one payment type, individual
// and standard enforcement measures, and the claim accounts of a file from a typed counter.
#pragma once

#include <string>

#include "findlist32/page/page_base.h"

KVI_BEDINGUNGSKLASSE(TUnfVerfListBedi);   // none
KVI_BEDINGUNGSKLASSE(TUnfSchadListBedi);  // the tax marker
KVI_BEDINGUNGSKLASSE(TZweckListBedi);     // the payment type
KVI_BEDINGUNGSKLASSE(TIndmassListBedi);   // not ten blanks
KVI_BEDINGUNGSKLASSE(TFktoListBedi);      // the account number, the counter on
KVI_BEDINGUNGSKLASSE(TZVerfLiBedi);       // not empty
KVI_BEDINGUNGSKLASSE(TAnspListBedi);      // the claim grounds' record kind
KVI_BEDINGUNGSKLASSE(TZvKzListBedi);      // the booking symbols' record kind

// Disposal measures of accident files (UVERLIST).
class CKVI_UnfVerfList : public CKVI_ListenSeite<TUnfVerfListBedi> {
 public:
  CKVI_UnfVerfList(KVI_SEITE_PARAMETER);
};

// Damage positions (SCHALIST): the start text's first five characters go to edit 212, what
// follows (at most 15 characters) is the condition text: "mit ...", "ohne ..." or "beide..."
// name the tax marker, otherwise its first character is the key's prefix and a second character
// chooses the positions without tax (none: with tax), both with those marked "beides". A marker
// named in full puts no prefix before the typed entry.
class CKVI_UnfSchadList : public CKVI_ListenSeite<TUnfSchadListBedi> {
 public:
  CKVI_UnfSchadList(KVI_SEITE_PARAMETER);
  void StartList() override;

 private:
  std::string bedingung_;
};

// Payment-purpose texts (ZWECKLISTE) of the payment type the start text begins with, from the
// text whose number is typed (4-byte key; no number: "0" and the first text).
class CKVI_ZweckList : public CKVI_ListenSeite<TZweckListBedi> {
 public:
  CKVI_ZweckList(KVI_SEITE_PARAMETER);
  void StartList() override;

 private:
  std::string bedingung_;  // 29 characters
};

// Individual enforcement measures (INDZVKZ).
class CKVI_IndmassList : public CKVI_ListenSeite<TIndmassListBedi> {
 public:
  CKVI_IndmassList(KVI_SEITE_PARAMETER);
};

// Claim accounts of a file (FKTOLI): the account number stands at 2-14 of the start text, edit
// 212 shows the first two characters; the list starts at the typed counter.
class CKVI_FktoList : public CKVI_ListenSeite<TFktoListBedi> {
 public:
  CKVI_FktoList(KVI_SEITE_PARAMETER);
  void StartList() override;

 private:
  std::string konto_;  // 13 characters
};

// Claim grounds (ANSPRLI).
class CKVI_AnspList : public CKVI_ListenSeite<TAnspListBedi> {
 public:
  CKVI_AnspList(KVI_SEITE_PARAMETER);
};

// Booking symbols of the claims account (ZVKZLI): the symbol records of ZVSYM only.
class CKVI_ZvKzList : public CKVI_ListenSeite<TZvKzListBedi> {
 public:
  CKVI_ZvKzList(KVI_SEITE_PARAMETER);
};

// Standard enforcement measures (ZVERFLI).
class CKVI_ZVerfLi : public CKVI_ListenSeite<TZVerfLiBedi> {
 public:
  CKVI_ZVerfLi(KVI_SEITE_PARAMETER);
};
