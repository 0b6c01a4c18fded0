// The fee picker of the comparison: a list of the catalogue's fees for one side (BRAGO fees of
// `GEBUE`, RVG fees of `GEBRVG`), filtered by the kind of proceeding chosen in the comparison,
// from which the clerk picks one or more fees. It returns the chosen rows and changes nothing.
#pragma once

#include <memory>
#include <string>

#include "common/visibility.h"
#include "feecalc32/comparison/catalogue_list.h"

// The conditions of the fee picker's list: by the side letter and the code of the kind of
// proceeding of the last picker that was set up.
class GebueBedi : public CKVI_TUebSeq {
 public:
  KVI_VISIBLE void KVI_UebSEQBEDI(char* condition) override;
};

class TListGebDlg : public TDialog {
 public:
  TListGebDlg(TWindow* parent, int resourceId, TModule* module, CKVI_IsamKavi* db, const char* side,
              const char* kind);
  ~TListGebDlg() override;

  void SetupWindow() override;
  bool Find(TEventInfo& info) override;

  // Button "&Speichern": the selected rows, joined by "|", and their number; closes.
  void AuswahlUebernehmen();

  // The chosen rows joined by "|" (null until "&Speichern"), and their number.
  const char* Ergebnis() const { return hatErgebnis_ ? ergebnis_.c_str() : nullptr; }
  int Anzahl() const { return anzahl_; }

  static TResponseTableEntry<TListGebDlg> Responses[];

 private:
  std::string seite_;
  std::string art_;
  CKVI_IsamKavi* db_;
  CKVI_ListView liste_;
  std::unique_ptr<CKVI_DBList> quelle_;
  bool hatErgebnis_ = false;
  std::string ergebnis_;
  int anzahl_ = 0;
};
