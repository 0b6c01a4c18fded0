// The matter-value entry of the comparison: a small dialog that writes a value row into the list
// of one side, as a new value before the selected row ("W") or in place of the selected value
// row ("Q").
#pragma once

#include <string>

#include "uibase3/uibase3.h"

class CKVI_IsamKavi;

class TWertNeuDlg : public TDialog {
 public:
  // `module` is the library's module object; `db` is not used.
  TWertNeuDlg(TWindow* parent, int resourceId, TModule* module, CKVI_IsamKavi* db,
              CKVI_ListView* list, const char* mode);
  ~TWertNeuDlg() override;

  void SetupWindow() override;
  bool Find(TEventInfo& info) override;

  // Button "&Ok": takes a value above 0 into the list and closes; refuses any other and stays.
  void WertUebernehmen();

  static TResponseTableEntry<TWertNeuDlg> Responses[];

 private:
  CKVI_ListView* liste_;
  std::string modus_;
  TStatic label_;
  CKVI_Float betrag_;
};
