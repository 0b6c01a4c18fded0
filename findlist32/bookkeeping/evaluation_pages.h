// The evaluation and DATEV pages of the bookkeeping database: chart-of-accounts templates,
// profit-and-loss and balance-sheet positions of one category, group digits, the DATEV account
// mapping (with the account width of the DATEV accounts) and the DATEV transfer records.
#pragma once

#include <string>

#include "findlist32/bookkeeping/account_width.h"

KVI_BEDINGUNGSKLASSE(TKtoSchaListBedi);        // none
KVI_BEDINGUNGSKLASSE(TGruppenziffernBedi);     // none
KVI_BEDINGUNGSKLASSE(TDatevKontenBedi);        // none
KVI_BEDINGUNGSKLASSE(TDatevUebertragungBedi);  // none
KVI_BEDINGUNGSKLASSE(TGuvNumBedi);             // the category "E" or "K" of the condition text
KVI_BEDINGUNGSKLASSE(TBilNumBedi);             // the side "A" or "P" of the condition text

// Chart-of-accounts templates (KTOSCHALIST) and group digits (GRULIST).
class CKVI_KtoSchaList : public CKVI_BuchhaltungsSeite<TKtoSchaListBedi> {
 public:
  CKVI_KtoSchaList(KVI_SEITE_PARAMETER, const char* dataPath);
};
class CKVI_GruppenziffernList : public CKVI_BuchhaltungsSeite<TGruppenziffernBedi> {
 public:
  CKVI_GruppenziffernList(KVI_SEITE_PARAMETER, const char* dataPath);
};

// Positions of one category: the caption names the category; the start key is the category
// letter and the typed position number in 4 bytes, as long as it runs before its first zero
// byte.
template <class Bedingung>
class CKVI_PositionsSeite : public CKVI_BuchhaltungsSeite<Bedingung> {
 public:
  ~CKVI_PositionsSeite() override { std::free(kategorie_); }
  void StartList() override;

 protected:
  CKVI_PositionsSeite(const kvi::findlist::Seitenbild& bild, const char* caption,
                      KVI_SEITE_PARAMETER, const char* dataPath, const char* kategorie);
  char* kategorie_;
};

class CKVI_GuvNumList : public CKVI_PositionsSeite<TGuvNumBedi> {
 public:
  CKVI_GuvNumList(KVI_SEITE_PARAMETER, const char* dataPath, const char* kategorie);
};
class CKVI_BilNumList : public CKVI_PositionsSeite<TBilNumBedi> {
 public:
  CKVI_BilNumList(KVI_SEITE_PARAMETER, const char* dataPath, const char* kategorie);
};

// DATEV accounts mapped to the office's accounts (DATEVLIST); the mode is not read.
class CKVI_DatevKontenList : public CKVI_KontenSeite<TDatevKontenBedi> {
 public:
  CKVI_DatevKontenList(KVI_SEITE_PARAMETER, int mode, const char* dataPath);
};

// DATEV transfer records by running number (DVLIST); the mode is not read.
class CKVI_DatevUebertragungList : public CKVI_BuchhaltungsSeite<TDatevUebertragungBedi> {
 public:
  CKVI_DatevUebertragungList(KVI_SEITE_PARAMETER, int mode, const char* dataPath);
  void StartList() override;
};

namespace kvi::findlist {
// The start key of a position list: the category character and the number typed in 4 bytes
// (least significant first), cut before its first zero byte; a number that does not fit 32
// bits is refused (the key is the category character alone).
std::string PositionsSchluessel(char kategorie, const std::string& eingabe);
}  // namespace kvi::findlist
