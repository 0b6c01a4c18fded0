// The RVG fee-code pages: fee numbers of one of the five versions of the RVG catalogue (GEBRVG,
// GEBRVG2 to GEBRVG5; collective numbers in SGEBRVG to SGEBRVG5), filtered by the
// procedure type the host puts in front of the start text. The constructors take procedure type
// and version off the front of the host's text into two texts that outlive the dialog; a later
// page opened without a start text uses what the last one left there.
#pragma once

#include <string>

#include "findlist32/page/page_base.h"

// The procedure type of the last RVG page that took one: "1" civil, "4" criminal, "5" fine,
// "6" other proceedings ("2", "3" too for collective numbers); on PRVG two characters, 'W' or
// another, then '1', '4', '5', '6', 'B' (advice) or 'S' (social court).
extern char RvgVerfahrensArt[3];
// The catalogue version of the last RVG page given a start text, "1" to "5".
extern char RvgVersion[2];

KVI_BEDINGUNGSKLASSE(TGebRVGListBedi);   // none
KVI_BEDINGUNGSKLASSE(TSGebRVGListBedi);  // collective numbers of the procedure type
KVI_BEDINGUNGSKLASSE(TGebRVGListHBedi);  // fees of the procedure type
KVI_BEDINGUNGSKLASSE(TGebRVGListPBedi);  // flat rates of the procedure type
KVI_BEDINGUNGSKLASSE(TGebRVGListVBedi);  // civil fees
KVI_BEDINGUNGSKLASSE(TGebRVGListABedi);  // all numbers of the procedure type

// A page of the RVG catalogue: `art` characters of procedure type and the version taken off the
// front of the start text; table and field names by RvgVersion.
class CKVI_RvgSeite : public CKVI_AltF1TabCtrl {
 public:
  void InitDbList() override;
  void SetupColumns() override;

 protected:
  CKVI_RvgSeite(int art, bool sammel, int listId, const char* caption, KVI_SEITE_PARAMETER);
  virtual CKVI_TUebSeq* NeueBedingung() const = 0;

 private:
  bool sammel_;
  int listId_;
  std::string tabelle_, satzart_, index_, kuerzel_, text_;
};

template <class Bedingung>
class CKVI_RvgListe : public CKVI_RvgSeite {
 protected:
  using CKVI_RvgSeite::CKVI_RvgSeite;
  CKVI_TUebSeq* NeueBedingung() const override { return new Bedingung; }
};

// All fee numbers (RVG); the result is the number with "~" after its fourth character.
class CKVI_GebRVGList : public CKVI_RvgListe<TGebRVGListBedi> {
 public:
  CKVI_GebRVGList(KVI_SEITE_PARAMETER);
  void TakeSelection(const char* row) override;
};
// Collective numbers (SRVG).
class CKVI_SGebRVGList : public CKVI_RvgListe<TSGebRVGListBedi> {
 public:
  CKVI_SGebRVGList(KVI_SEITE_PARAMETER);
};
// Fees (GRVG), flat rates (PRVG), civil fees (VRVG), all numbers (ARVG) of the procedure type.
class CKVI_GebRVGListH : public CKVI_RvgListe<TGebRVGListHBedi> {
 public:
  CKVI_GebRVGListH(KVI_SEITE_PARAMETER);
};
class CKVI_GebRVGListP : public CKVI_RvgListe<TGebRVGListPBedi> {
 public:
  CKVI_GebRVGListP(KVI_SEITE_PARAMETER);
};
class CKVI_GebRVGListV : public CKVI_RvgListe<TGebRVGListVBedi> {
 public:
  CKVI_GebRVGListV(KVI_SEITE_PARAMETER);
};
class CKVI_GebRVGListA : public CKVI_RvgListe<TGebRVGListABedi> {
 public:
  CKVI_GebRVGListA(KVI_SEITE_PARAMETER);
};
