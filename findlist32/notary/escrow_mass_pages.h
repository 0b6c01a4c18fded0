// The escrow-mass pages of one notary: the masses by mass number (MVBSALDO, with the trust
// account that holds each) and the trust accounts with their masses (ANDERKTO). Both lie on
// page 1004 with the notary's name and the year; mode 0 (MASLIST) works with a four-digit year
// of the start text, mode 1 (MASLIST1) with a two-digit year completed by the century pivot.
#pragma once

#include <memory>

#include "findlist32/notary/notary_header.h"
#include "uibase3/uibase3.h"

KVI_BEDINGUNGSKLASSE(TMasListNrBedi);        // notary, year on, record kind
KVI_BEDINGUNGSKLASSE(TMasListAnderKtoBedi);  // two-digit year on, notary

// The first column becomes mass number "/" the two digits of the year column.
void MasListNrZeilenFormat(int columns, char** row);
// The third column becomes mass number "/" the account's two-digit year.
void MasListAnderKtoZeilenFormat(int columns, char** row);

// The base of both pages: notary code (start text 0-2), mode, fill character of mass numbers
// and the header (MassenKopfLesen).
class CKVI_MasList : public CKVI_NotarSeite {
 public:
  void SetupWindow() override;

 protected:
  using CKVI_NotarSeite::CKVI_NotarSeite;
  // The fill character (D_NEINMASNUL), the notary's name, and the year in mode 0 when there is
  // one (else the year statics hidden), only when REFRAE knows the notary.
  void MassenKopfLesen();
};

// Masses by mass number. Mode 0: year 3-6, mass number 7-10; mode 1: mass number 3-6, two-digit
// year 8-9. Edit 212 shows the mass number (mode 1 with "/" and the year).
class CKVI_MasListNr : public CKVI_MasList {
 public:
  CKVI_MasListNr(KVI_SEITE_PARAMETER, int mode);
  void InitDbList() override;
  void SetupColumns() override;
  void StartList() override;
  void TakeSelection(const char* row) override;

 private:
  std::unique_ptr<TEdit> eingabe_;
};

// Trust accounts with their masses: the year as on the mass page, edit 212 always empty.
class CKVI_MasListAnderKto : public CKVI_MasList {
 public:
  CKVI_MasListAnderKto(KVI_SEITE_PARAMETER, int mode);
  void InitDbList() override;
  void SetupColumns() override;
  void StartList() override;
  void TakeSelection(const char* row) override;
};
