// The ledger-account pages over the chart of accounts MAND4 of the bookkeeping database: all
// accounts but the closing and technical ones, every account with a special feature, the
// financial and transfer accounts in four selections (CKVI_SachkontenList, modes 0 to 5), and
// the revenue, tax-free disbursement and doubtful-debt accounts (one page each). The result is
// the account number as the chart holds it (a 4-digit number with its leading blank).
#pragma once

#include "findlist32/bookkeeping/account_width.h"

KVI_BEDINGUNGSKLASSE(TSachkontenBedi);            // mode 0: none of the six closing features
KVI_BEDINGUNGSKLASSE(TAlleSachkontenBedi);        // mode 1: any feature
KVI_BEDINGUNGSKLASSE(TFinanzSachkonten2Bedi);     // mode 2: nine features
KVI_BEDINGUNGSKLASSE(TUmbuchungsSachkontenBedi);  // mode 3: transfer accounts
KVI_BEDINGUNGSKLASSE(TFinanzSachkonten1Bedi);     // mode 4: six features
KVI_BEDINGUNGSKLASSE(TFinanzSachkonten3Bedi);     // mode 5: financial accounts
KVI_BEDINGUNGSKLASSE(TErloeskonten1Bedi);         // revenue at 0 %
KVI_BEDINGUNGSKLASSE(TErloeskonten2Bedi);         // revenue at 14, 15, 16 or 19 %
KVI_BEDINGUNGSKLASSE(TErloeskonten3Bedi);         // tax-free disbursements
KVI_BEDINGUNGSKLASSE(TErloeskonten4Bedi);         // doubtful debts
KVI_BEDINGUNGSKLASSE(TErloeskonten16Bedi);        // revenue at 16 %
KVI_BEDINGUNGSKLASSE(TErloeskonten19Bedi);        // revenue at 19 %

namespace kvi::findlist {
// The probe of the ledger pages: the opening-balance account of MAND4.
extern const BreitenProbe kSaldovortragProbe;
}  // namespace kvi::findlist

// Ledger accounts in one of six selections by mode (the condition class of the mode).
class CKVI_SachkontenList : public CKVI_KontenSeite<TSachkontenBedi> {
 public:
  CKVI_SachkontenList(KVI_SEITE_PARAMETER, int mode, const char* dataPath);
  void InitDbList() override;

 private:
  int16_t mode_;
};

// A revenue page: the page's condition and picture, the path always copied.
template <class Bedingung>
class CKVI_ErloeskontenSeite : public CKVI_KontenSeite<Bedingung> {
 public:
  CKVI_ErloeskontenSeite(const kvi::findlist::Seitenbild& bild, const char* caption,
                         KVI_SEITE_PARAMETER, const char* dataPath)
      : CKVI_KontenSeite<Bedingung>(bild, caption, dataPath ? dataPath : "",
                                    kvi::findlist::kSaldovortragProbe, new CKVI_TIndex1,
                                    KVI_SEITE_ARGUMENTE) {}
};

#define KVI_ERLOESSEITE(Klasse, Bedingung)                  \
  class Klasse : public CKVI_ErloeskontenSeite<Bedingung> { \
   public:                                                  \
    Klasse(KVI_SEITE_PARAMETER, const char* dataPath);      \
  }
KVI_ERLOESSEITE(CKVI_Erloeskonten1List, TErloeskonten1Bedi);
KVI_ERLOESSEITE(CKVI_Erloeskonten2List, TErloeskonten2Bedi);
KVI_ERLOESSEITE(CKVI_Erloeskonten3List, TErloeskonten3Bedi);
KVI_ERLOESSEITE(CKVI_Erloeskonten4List, TErloeskonten4Bedi);
KVI_ERLOESSEITE(CKVI_Erloeskonten16List, TErloeskonten16Bedi);
KVI_ERLOESSEITE(CKVI_Erloeskonten19List, TErloeskonten19Bedi);
