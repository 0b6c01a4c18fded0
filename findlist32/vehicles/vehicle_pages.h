// The vehicle catalogue pages of the accident masks: types and classes of the older catalogue,
// classes of the newer one, and the newer types narrowed by manufacturer and group (two combo
// boxes) or by the vehicle's key numbers (HSN and TSN), on the wide dialog.
#pragma once

#include <memory>
#include <string>

#include "findlist32/page/page_base.h"
#include "uibase3/uibase3.h"

KVI_BEDINGUNGSKLASSE(TPkwTListBedi);     // none
KVI_BEDINGUNGSKLASSE(TPkwKListBedi);     // none
KVI_BEDINGUNGSKLASSE(TPkwTLNeuTypBedi);  // manufacturer and group codes (0: any above 0)
KVI_BEDINGUNGSKLASSE(TPkwTLNeuNrBedi);   // one of the type codes of the key numbers

// The condition of the combo and list-box fills, by the table it serves: the groups of one
// manufacturer (PACGROUP), the key-number entries of one HSN and TSN (PACKBACO).
class TPkwFabListBedi : public CKVI_TUebSeq {
 public:
  using CKVI_TUebSeq::CKVI_TUebSeq;
  KVI_VISIBLE void KVI_UebSEQBEDI(char* condition) override;
};
// The entry of a fill, by table: a manufacturer or group as name, 120 blanks, TAB, code, TAB,
// number; a key-number entry as its type code alone.
class TPkwFabListRecord : public CKVI_TUebSeq {
 public:
  using CKVI_TUebSeq::CKVI_TUebSeq;
  KVI_VISIBLE void KVI_UebSEQSTRING(char* text) override;
};

// The 14 fields of a newer type become 10 columns: manufacturer, name with version, production
// period, body, doors, fuel, cubic capacity, kW, class and number.
void PkwTLNeuZeilenFormat(int columns, char** row);

class CKVI_PkwTList : public CKVI_ListenSeite<TPkwTListBedi> {
 public:
  CKVI_PkwTList(KVI_SEITE_PARAMETER);
};
class CKVI_PkwKList : public CKVI_ListenSeite<TPkwKListBedi> {
 public:
  CKVI_PkwKList(KVI_SEITE_PARAMETER);
};
class CKVI_PkwKLNeu : public CKVI_ListenSeite<TPkwKListBedi> {
 public:
  CKVI_PkwKLNeu(KVI_SEITE_PARAMETER);
};

// The two pages of the newer types: their ten columns with the row formatter, and the result
// name "~" manufacturer "~" number.
class CKVI_PkwNeuSeite : public CKVI_AltF1TabCtrl {
 public:
  void SetupColumns() override;
  void TakeSelection(const char* row) override;

 protected:
  CKVI_PkwNeuSeite(int resource, KVI_SEITE_PARAMETER);
};

// The newer types by manufacturer (combo 101) and group (combo 102), each with " [Alle]" first;
// a changed manufacturer refills the groups. A start text holding a type's number preselects
// its manufacturer and group. Result: name "~" manufacturer "~" number.
class CKVI_PkwTLNeuTyp : public CKVI_PkwNeuSeite {
 public:
  CKVI_PkwTLNeuTyp(KVI_SEITE_PARAMETER);
  ~CKVI_PkwTLNeuTyp() override;
  bool Find(TEventInfo& info) override;
  void SetupWindow() override;
  void InitDbList() override;
  void StartList() override;
  // CBN_SELCHANGE of combo 101: the groups of the manufacturer chosen.
  void GruppenFuellen();

  static TResponseTableEntry<CKVI_PkwTLNeuTyp> Responses[];

 private:
  std::unique_ptr<TComboBox> hersteller_;
  std::unique_ptr<TComboBox> gruppe_;
};

// The newer types by key numbers: HSN (edit 101, 4 characters) and TSN (edit 102, 3); the type
// codes of those key numbers are collected in the hidden list box 103 and listed as one OR chain.
// A start text holding a type's number fills in its key numbers.
class CKVI_PkwTLNeuNr : public CKVI_PkwNeuSeite {
 public:
  CKVI_PkwTLNeuNr(KVI_SEITE_PARAMETER);
  ~CKVI_PkwTLNeuNr() override;
  void SetupWindow() override;
  void InitDbList() override;
  void StartList() override;

 private:
  std::unique_ptr<CKVI_Edit> hsn_;
  std::unique_ptr<CKVI_Edit> tsn_;
  std::unique_ptr<TListBox> codes_;
};
