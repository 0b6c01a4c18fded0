// The dialogs of a print run: the modeless progress dialog (resource 202, "Drucken") with its
// copy line (101), its spooler line (300) and "Abbruch" (2), and the hidden modal pause (resource
// 204) that ends with 2 when its timer 10 fires, so that the thread's messages flow meanwhile.
#pragma once

#include <string>

#include "owl/owl.h"

class CKVI_Formular;

class TFormDrkAnz : public TDialog {
 public:
  static constexpr int kZeileKopie = 101;
  static constexpr int kZeileStatus = 300;
  static constexpr int kAbbruch = 2;

  explicit TFormDrkAnz(CKVI_Formular* frame);
  ~TFormDrkAnz() override;
  void SetupWindow() override;
  bool Find(TEventInfo& info) override;

  // Sets line 101 or 300; what the dialog shows goes into the journal when it changed.
  void Zeile(int id, const char* text);
  // "Abbruch": the frame is sent "KVI_WM_PRINTABORT".
  void Abbruch();

 private:
  static const TResponseTableEntry<TFormDrkAnz> kResponses[];
  CKVI_Formular* frame_;
  std::string gezeigt_;
};

class TWndHide : public TDialog {
 public:
  static constexpr unsigned kTimer = 10;
  // The modal pause of the run; it ends with 2 when its timer fires.
  static constexpr int kErgebnis = 2;

  TWndHide(TWindow* parent, int milliseconds);
  ~TWndHide() override;
  void SetupWindow() override;
  bool Find(TEventInfo& info) override;
  void EvTimer(unsigned id, unsigned);

 private:
  static const TResponseTableEntry<TWndHide> kResponses[];
  unsigned timer_ = kTimer;
  int period_;
};
