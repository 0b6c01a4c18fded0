// The file and archive pages: the office's case files by rubrum or file designation (four
// modes), the archived files of one file marker and year by archive number, and the two tabs of
// the archive register (by archive number and by file reference).
#pragma once

#include <string>

#include "findlist32/page/page_base.h"

KVI_BEDINGUNGSKLASSE(TRubListBedi);   // the file marker of the condition text, or none
KVI_BEDINGUNGSKLASSE(TAbNrListBedi);  // marker and year, not reactivated
KVI_BEDINGUNGSKLASSE(TMandDruBedi);   // the marker of the condition text

// Rows of mode 3: the two rubrum lines joined into one column, in place.
void RubListZeilenFormat(int columns, char** row);

// Case files (RMLIST mode 0: all; RMALIST 1, RGLIST 2: marked "A"; RBLIST 3: "A" in product
// variant 8, else "N"; RGLIST by the opponent's rubrum, RBLIST with the file designation).
class CKVI_RubList : public CKVI_AltF1TabCtrl {
 public:
  CKVI_RubList(KVI_SEITE_PARAMETER, int mode);
  void InitDbList() override;
  void SetupColumns() override;
  void StartList() override;
  void TakeSelection(const char* row) override;

 private:
  int32_t mode_;
};

// Archived files of one marker and year (ABNRLIST): the start text is marker (1), year (4) and
// archive number (5); edit 212 shows the number.
class CKVI_AbNrList : public CKVI_ListenSeite<TAbNrListBedi> {
 public:
  CKVI_AbNrList(KVI_SEITE_PARAMETER);
  void StartList() override;

 private:
  std::string jahr_;
  std::string nummer_;
  std::string kennung_;
};

// A tab of the archive register: the file marker (character 1 of the start text) and the year
// (characters 2 to 5), the marker its condition.
class CKVI_AblageRegister : public CKVI_ListenSeite<TMandDruBedi> {
 protected:
  CKVI_AblageRegister(const kvi::findlist::Seitenbild& bild, KVI_SEITE_PARAMETER,
                      const char* caption);
  std::string jahr_ = "    ";
  std::string kennung_;
};

// The archive register by archive number (AB, first tab).
class CKVI_MandDruNr : public CKVI_AblageRegister {
 public:
  CKVI_MandDruNr(KVI_SEITE_PARAMETER);
  void StartList() override;
};

// The archive register by file reference (AB, second tab); the result is the archive number.
class CKVI_MandDruAz : public CKVI_AblageRegister {
 public:
  CKVI_MandDruAz(KVI_SEITE_PARAMETER);
  void StartList() override;
  void TakeSelection(const char* row) override;
};
