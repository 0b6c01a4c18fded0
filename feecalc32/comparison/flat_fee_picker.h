// The flat-fee and frame-fee picker of the comparison: flat fees (fixed amounts) and frame fees
// (a fee between a lowest and a highest amount) for one side. The RVG side and BRAGO matters
// "allgemein" list the catalogue's entries; BRAGO criminal, fine and social-court matters list
// the BRAGO's frames by court and stage. Each row taken goes at once into the comparison list,
// before the row that was selected there; the picker stays open until "&Abbrechen".
#pragma once

#include <memory>
#include <string>

#include "common/visibility.h"
#include "feecalc32/comparison/catalogue_list.h"

// The conditions of the flat-fee picker's catalogue list: by the side letter and the code of the
// kind of proceeding of the last flat-fee picker that was set up.
class PausBedi : public CKVI_TUebSeq {
 public:
  KVI_VISIBLE void KVI_UebSEQBEDI(char* condition) override;
};

class TListPausDlg : public TDialog {
 public:
  TListPausDlg(TWindow* parent, int resourceId, TModule* module, CKVI_IsamKavi* db,
               const char* side, const char* kind, CKVI_ListView* target);
  ~TListPausDlg() override;

  void SetupWindow() override;
  bool Find(TEventInfo& info) override;

  // The list of frames for the stage or court chosen in combo box 128, with or without the
  // surcharge; the first row selected.
  void RahmenListeFuellen();
  // Check box 129: the list anew with the row that was selected.
  void ZuschlagGewechselt();
  // A row was selected (its text in `row`): its flat amount, or its frame and the fee due.
  long ZeileGewaehlt(WPARAM list, LPARAM row);
  // Button "&Übernehmen": the selected row's description and amount into the comparison list.
  void BetragUebernehmen();

  // The first entry is the message of the list views, whose number the library writes in when
  // it is loaded.
  static TResponseTableEntry<TListPausDlg> Responses[];

 private:
  std::string seite_;
  std::string art_;
  CKVI_IsamKavi* db_;
  CKVI_ListView* ziel_;
  int einfuegen_;
  CKVI_ListView liste_;
  std::unique_ptr<CKVI_DBList> quelle_;
  TComboBox stufe_;
  TCheckBox zuschlag_;
  TStatic rahmenText_;
  TStatic strich_;
  TStatic gebuehrText_;
  CKVI_Float niedrigste_;
  CKVI_Float hoechste_;
  CKVI_Float zustehend_;
  std::string letzteZeile_;
};
