// The deed-register pages of one notary: deeds of the deed register and of the register of
// running numbers, participants, disposition sheets and the register of recorded fees. Each is a
// header class on page 1004 (notary's name and year) and a list class derived from it; the list
// class reads notary, year and number out of the host's start text at fixed positions, shows the
// number in edit 212, and starts from notary, year and the typed number.
#pragma once

#include <memory>

#include "findlist32/notary/notary_header.h"
#include "uibase3/uibase3.h"

KVI_BEDINGUNGSKLASSE(TUrkListNrBedi);   // notary, year on, register kind, listed entries
KVI_BEDINGUNGSKLASSE(TUrkList2NrBedi);  // notary, both register kinds, listed entries
KVI_BEDINGUNGSKLASSE(TUrkList3NrBedi);  // notary, deed register, listed entries
KVI_BEDINGUNGSKLASSE(TBetListNrBedi);   // notary, year on
KVI_BEDINGUNGSKLASSE(TVBogListNrBedi);  // notary
KVI_BEDINGUNGSKLASSE(TJahrListNrBedi);  // notary

// Row formatters: the number with its letter (and "/" and the two-digit year) as the first
// column.
void UrkListNrZeilenFormat(int columns, char** row);
void UrkList2NrZeilenFormat(int columns, char** row);
void UrkList3NrZeilenFormat(int columns, char** row);
void JahrListNrZeilenFormat(int columns, char** row);
// The disposition sheets: number "/" yy, date, the text of the sheet's kind (NVKONST), letter
// and year.
void VBogListNrZeilenFormat(int columns, char** row);

// Header classes: the notary's name and the year (shown when there is one; mode 1 of the deed
// list and the recorded fees always hide it).
class CKVI_UrkList : public CKVI_NotarSeite {
 public:
  void SetupWindow() override;

 protected:
  using CKVI_NotarSeite::CKVI_NotarSeite;
};
class CKVI_UrkList2 : public CKVI_NotarSeite {
 public:
  void SetupWindow() override;

 protected:
  using CKVI_NotarSeite::CKVI_NotarSeite;
};
class CKVI_UrkList3 : public CKVI_NotarSeite {
 public:
  void SetupWindow() override;

 protected:
  using CKVI_NotarSeite::CKVI_NotarSeite;
};
class CKVI_BetList : public CKVI_NotarSeite {
 public:
  void SetupWindow() override;

 protected:
  using CKVI_NotarSeite::CKVI_NotarSeite;
};
class CKVI_VBogList : public CKVI_NotarSeite {
 public:
  void SetupWindow() override;

 protected:
  using CKVI_NotarSeite::CKVI_NotarSeite;
};
class CKVI_JahrList : public CKVI_NotarSeite {
 public:
  void SetupWindow() override;

 protected:
  using CKVI_NotarSeite::CKVI_NotarSeite;
};

// Deeds (URKLIST mode 0, URKLIST1 mode 1, KORLIST mode 2 the register of running numbers).
// Modes 0 and 2: notary 0-2, four-digit year 3-6, number 7-10; mode 1: notary 0-2, number 3-6,
// two-digit year 8-9 (the year then comes from the typed "number/yy").
class CKVI_UrkListNr : public CKVI_UrkList {
 public:
  CKVI_UrkListNr(KVI_SEITE_PARAMETER, int mode);
  void InitDbList() override;
  void SetupColumns() override;
  void StartList() override;
  void TakeSelection(const char* row) override;

 private:
  std::unique_ptr<TEdit> eingabe_;
};

// Deeds of both registers (URKLIST2): notary 0-2, number 3-6, two-digit year 8-9.
class CKVI_UrkList2Nr : public CKVI_UrkList2 {
 public:
  CKVI_UrkList2Nr(KVI_SEITE_PARAMETER);
  void InitDbList() override;
  void SetupColumns() override;
  void StartList() override;
  void TakeSelection(const char* row) override;

 private:
  std::unique_ptr<CKVI_UrNo> eingabe_;
};

// Deeds of the deed register (URKLIST3), as URKLIST2.
class CKVI_UrkList3Nr : public CKVI_UrkList3 {
 public:
  CKVI_UrkList3Nr(KVI_SEITE_PARAMETER);
  void InitDbList() override;
  void SetupColumns() override;
  void StartList() override;
  void TakeSelection(const char* row) override;

 private:
  std::unique_ptr<CKVI_UrNo> eingabe_;
};

// Participants of the deed register (BETLIST): notary 0-2, year 3-6, the name from 7 on up to
// its first blank.
class CKVI_BetListNr : public CKVI_BetList {
 public:
  CKVI_BetListNr(KVI_SEITE_PARAMETER);
  void InitDbList() override;
  void SetupColumns() override;
  void StartList() override;

 private:
  std::unique_ptr<CKVI_Edit> eingabe_;
};

// Disposition sheets (VBOGLIST), as URKLIST2.
class CKVI_VBogListNr : public CKVI_VBogList {
 public:
  CKVI_VBogListNr(KVI_SEITE_PARAMETER);
  void InitDbList() override;
  void SetupColumns() override;
  void StartList() override;
  void TakeSelection(const char* row) override;

 private:
  std::unique_ptr<CKVI_UrNo> eingabe_;
};

// The register of recorded fees (JALIST): notary 0-2, number 3-6, two-digit year 8-9; a typed
// entry without "/" starts at the year of the start text.
class CKVI_JahrListNr : public CKVI_JahrList {
 public:
  CKVI_JahrListNr(KVI_SEITE_PARAMETER);
  void InitDbList() override;
  void SetupColumns() override;
  void StartList() override;
  void TakeSelection(const char* row) override;

 private:
  std::string startJahr_;
  std::unique_ptr<CKVI_Edit> eingabe_;
};
