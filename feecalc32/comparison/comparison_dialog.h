// The comparison "Gegenüberstellung BRAGO - RVG": a clerk works out, side by side, what a matter
// costs under the BRAGO (left list) and under the RVG (right list). Each side takes matter
// values, catalogue fees, flat and frame fees; the sum of each side shows below its list.
// Nothing is written: the lists live while the dialog is open.
#pragma once

#include <memory>
#include <string>

#include "feecalc32/comparison/comparison_engine.h"
#include "uibase3/uibase3.h"

class CKVI_IsamKavi;

class TDlg_BRAGO_RVG : public TDialog {
 public:
  TDlg_BRAGO_RVG(TWindow* parent, CKVI_IsamKavi* db);
  ~TDlg_BRAGO_RVG() override;

  void SetupWindow() override;
  bool Find(TEventInfo& info) override;

  // The operations of the side's buttons, each called with the button's identifier.
  virtual void PositionLoeschen(int id);     // 130, 132
  virtual void ListeLeeren(int id);          // 131, 134
  virtual void GebuehrAuswaehlen(int id);    // 116, 113
  virtual void PauschaleAuswaehlen(int id);  // 115, 127, 125
  virtual void WertBearbeiten(int id);       // 108, 111, 114, 117

  // Combo box 103: another kind of proceeding discards both lists.
  void ArtGewechselt();
  // The sum of the side's amounts into its static.
  void SummeAnzeigen(const char* seite);
  // The BRAGO side's buttons for the kind of proceeding: "allgemein" all, any other only the
  // flat- and frame-fee button (in the place of the value button), delete and empty.
  void KnoepfeAnpassen();
  // Adds the end row to a list and selects it.
  void EndZeileEinfuegen(CKVI_ListView& liste);

  static TResponseTableEntry<TDlg_BRAGO_RVG> Responses[];

 private:
  CKVI_ListView& Liste(const char* seite);

  kvi::VergleichsGebuehr gebuehr_;
  CKVI_IsamKavi* db_;
  TStatic summeBrago_;
  TStatic summeRvg_;
  CKVI_BitmapButton wertBrago_, aendernBrago_, gebuehrBrago_, pauschaleBrago_, rahmenBrago_,
      loeschenBrago_, leerenBrago_;
  CKVI_BitmapButton wertRvg_, aendernRvg_, gebuehrRvg_, pauschaleRvg_, loeschenRvg_, leerenRvg_;
  std::unique_ptr<CKVI_ListView> bragoListe_;
  std::unique_ptr<CKVI_ListView> rvgListe_;
  TComboBox art_;
  std::string auswahl_;
};
