// The booking-symbol pages: the symbol catalogue BUCHSY by validity ("A" outgoing, "E"
// incoming) and symbol in three modes, with the start symbol, the validity and the class digits
// taken from the host's text; and the numbered symbols of BUSYNR, where the clerk types the
// validity as a leading digit ("0" incoming, "1" outgoing) and gets it back in that form.
#pragma once

#include <string>

#include "findlist32/page/page_base.h"

KVI_BEDINGUNGSKLASSE(TBuchliBedi);     // modes 0 and 1
KVI_BEDINGUNGSKLASSE(TBuchliBedi3);    // mode 3: the class digits
KVI_BEDINGUNGSKLASSE(TBuchliNumBedi);  // numbered symbols

// BSYMLI (mode 0), BSYMLI1 (1: without class 5), BSYMLI3 (3: by class digits). The host's text:
// characters 1 to 3 the start symbol, 4 the validity, from 5 on the class digits.
class CKVI_Buchli : public CKVI_AltF1TabCtrl {
 public:
  CKVI_Buchli(KVI_SEITE_PARAMETER, int mode);
  void InitDbList() override;
  void SetupColumns() override;
  void StartList() override;

 private:
  int16_t mode_;
  std::string art_;  // validity letter and class digits (at most 23 characters)
};

// BSYMLI2: the numbered symbols; the result is the validity digit and the number.
class CKVI_BuchliNum : public CKVI_ListenSeite<TBuchliNumBedi> {
 public:
  CKVI_BuchliNum(KVI_SEITE_PARAMETER);
  void StartList() override;
  void TakeSelection(const char* row) override;
};
