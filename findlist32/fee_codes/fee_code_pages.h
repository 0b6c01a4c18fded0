// The fee-code pages of the notary, lawyer and tax-adviser catalogues: each lists one catalogue
// by code (or by description) in two columns, code and description, filtered by the record kind
// and by the flags that mark a code as a fee, a flat rate or a time fee, and returns the code.
// Codes of the KostO, BRAGO and tax-adviser catalogues are stored behind their one-letter record
// kind, which the rows drop; the GNotKG catalogue comes in two versions, chosen by the first
// character of the host's start text.
#pragma once

#include <string>
#include <vector>

#include "findlist32/dialog/library_module.h"
#include "findlist32/page/page_base.h"

// The GNotKG catalogue version of the last GNotKG page that was given a start text ("1" or "2";
// anything else lists no catalogue). Kept for the life of the library.
extern char GnotkgVersion[2];

// Row formatter of the catalogues whose stored codes begin with their record-kind letter: the
// row loses its first character, in place.
void GebuehrZeilenFormat(int columns, char** row);

namespace kvi::findlist {
constexpr const char* kReiterGebuehren = "Gebühren-Kennzeichen";
constexpr const char* kReiterSammel = "Sammelgebühren-Kennzeichen";
// The two columns of every fee-code page: code (60) and description (400).
const std::vector<Spalte>& KuerzelSpalten();
// `code` with "~" behind its first `stellen` characters ("~" appended to a shorter code).
std::string MitTrenner(const std::string& code, std::size_t stellen);
}  // namespace kvi::findlist

// Conditions of the notary catalogue KostO (NGEBUE).
KVI_BEDINGUNGSKLASSE(TNGebListBedi);   // fee entries
KVI_BEDINGUNGSKLASSE(TSNgebListBedi);  // collective codes
KVI_BEDINGUNGSKLASSE(TNGebListHBedi);  // fee entries without flat rate
KVI_BEDINGUNGSKLASSE(TNGebListPBedi);  // fee entries without fee

// Conditions of the GNotKG catalogues, by GnotkgVersion.
KVI_BEDINGUNGSKLASSE(TGebGNOTKGListBedi);   // none
KVI_BEDINGUNGSKLASSE(TGebGNOTKGListABedi);  // none
KVI_BEDINGUNGSKLASSE(TMGNOTKGListBedi);     // neither flat rate nor reference
KVI_BEDINGUNGSKLASSE(TSGNOTKGListBedi);     // none
KVI_BEDINGUNGSKLASSE(TPGNOTKGListBedi);     // no fee
KVI_BEDINGUNGSKLASSE(TP2GNOTKGListBedi);    // neither fee nor reference

// Conditions of the lawyers' catalogue BRAGO (GEBUE) and of NGEBUE by description.
KVI_BEDINGUNGSKLASSE(TGebListBedi);
KVI_BEDINGUNGSKLASSE(TSgebListBedi);
KVI_BEDINGUNGSKLASSE(TGebListHBedi);
KVI_BEDINGUNGSKLASSE(TGebListPBedi);
KVI_BEDINGUNGSKLASSE(TGeblist2Bedi);
KVI_BEDINGUNGSKLASSE(TGeblist2PBedi);

// Conditions of the tax advisers' catalogue (STBGEB).
KVI_BEDINGUNGSKLASSE(TStbGebLiBedi);
KVI_BEDINGUNGSKLASSE(TSStbGebLiBedi);
KVI_BEDINGUNGSKLASSE(TStbGebLiHBedi);
KVI_BEDINGUNGSKLASSE(TStbGebLiPBedi);
KVI_BEDINGUNGSKLASSE(TStbGebLiZBedi);

// The index object of the lists by description: only with a key, and then only the start key
// (no opening call).
class TGeblist2Index : public CKVI_TUebSeq {
 public:
  KVI_VISIBLE void KVI_UebSEQINDEX(char* key) override;
};

// A fee-code page of a fixed catalogue: the page's picture, its tab caption, the base start
// and result.
template <class Bedingung, class Index = TDefaultIndex>
class CKVI_GebuehrSeite : public CKVI_ListenSeite<Bedingung, Index> {
 public:
  CKVI_GebuehrSeite(const kvi::findlist::Seitenbild& bild, const char* caption, KVI_SEITE_PARAMETER)
      : CKVI_ListenSeite<Bedingung, Index>(bild, tabs, kvi::findlist::kSeiteStandard, dialog,
                                           database, initText, result, module, extra) {
    this->ReiterHinzufuegen(caption);
  }
};

#define KVI_GEBUEHRSEITE(Klasse, Bedingung, ...)                      \
  class Klasse : public CKVI_GebuehrSeite<Bedingung, ##__VA_ARGS__> { \
   public:                                                            \
    Klasse(KVI_SEITE_PARAMETER);                                      \
  }

// KostO fee codes (NKUERZ), collective codes (NSKUERZ), fee entries (NKLIST), flat rates
// (NPLIST).
KVI_GEBUEHRSEITE(CKVI_NGebList, TNGebListBedi);
KVI_GEBUEHRSEITE(CKVI_SNgebList, TSNgebListBedi);
KVI_GEBUEHRSEITE(CKVI_NGebListH, TNGebListHBedi);
KVI_GEBUEHRSEITE(CKVI_NGebListP, TNGebListPBedi);

// BRAGO fee codes (KUERZ), collective codes (SKUERZ), fee entries (KLIST), flat rates (PLIST);
// KostO fee entries (NKLIST2) and flat rates (NPLIST2) by description.
KVI_GEBUEHRSEITE(CKVI_GebList, TGebListBedi);
KVI_GEBUEHRSEITE(CKVI_SgebList, TSgebListBedi);
KVI_GEBUEHRSEITE(CKVI_GebListH, TGebListHBedi);
KVI_GEBUEHRSEITE(CKVI_GebListP, TGebListPBedi);
KVI_GEBUEHRSEITE(CKVI_Geblist2, TGeblist2Bedi, TGeblist2Index);
KVI_GEBUEHRSEITE(CKVI_Geblist2P, TGeblist2PBedi, TGeblist2Index);

// Tax-adviser fee codes (STBKUERZ), collective codes (SSTBKUERZ), fees (STBKLIST), flat rates
// (STBPLIST), time fees (STBZLIST).
KVI_GEBUEHRSEITE(CKVI_StbGebLi, TStbGebLiBedi);
KVI_GEBUEHRSEITE(CKVI_SStbGebLi, TSStbGebLiBedi);
KVI_GEBUEHRSEITE(CKVI_StbGebLiH, TStbGebLiHBedi);
KVI_GEBUEHRSEITE(CKVI_StbGebLiP, TStbGebLiPBedi);
KVI_GEBUEHRSEITE(CKVI_StbGebLiZ, TStbGebLiZBedi);

// A page of the GNotKG catalogues: the constructor takes the version off the front of the host's
// start text (the host's buffer loses that character); the catalogue follows GnotkgVersion.
class CKVI_GNotKGSeite : public CKVI_AltF1TabCtrl {
 public:
  void InitDbList() override;
  void SetupColumns() override;

 protected:
  CKVI_GNotKGSeite(bool sammel, int listId, const char* caption, KVI_SEITE_PARAMETER);
  // Two objects of the page's condition class.
  virtual CKVI_TUebSeq* NeueBedingung() const = 0;

 private:
  bool sammel_;
  int listId_;
};

template <class Bedingung>
class CKVI_GNotKGListe : public CKVI_GNotKGSeite {
 protected:
  CKVI_GNotKGListe(bool sammel, int listId, const char* caption, KVI_SEITE_PARAMETER)
      : CKVI_GNotKGSeite(sammel, listId, caption, KVI_SEITE_ARGUMENTE) {}
  CKVI_TUebSeq* NeueBedingung() const override { return new Bedingung; }
};

// All GNotKG codes (GNOTKG); the result is the code with "~" after its fifth character.
class CKVI_GebGNOTKGList : public CKVI_GNotKGListe<TGebGNOTKGListBedi> {
 public:
  CKVI_GebGNOTKGList(KVI_SEITE_PARAMETER);
  void TakeSelection(const char* row) override;
};
// All GNotKG codes, the code alone (AGNOTKG).
class CKVI_GebGNOTKGListA : public CKVI_GNotKGListe<TGebGNOTKGListABedi> {
 public:
  CKVI_GebGNOTKGListA(KVI_SEITE_PARAMETER);
};
// Codes that are neither flat rate nor reference (MGNOTKG).
class CKVI_MGNOTKGList : public CKVI_GNotKGListe<TMGNOTKGListBedi> {
 public:
  CKVI_MGNOTKGList(KVI_SEITE_PARAMETER);
};
// Collective codes (SGNOTKG).
class CKVI_SGNOTKGList : public CKVI_GNotKGListe<TSGNOTKGListBedi> {
 public:
  CKVI_SGNOTKGList(KVI_SEITE_PARAMETER);
};
// Flat rates (PGNOTKG), and those that are no reference (P2GNOTKG).
class CKVI_PGNOTKGList : public CKVI_GNotKGListe<TPGNOTKGListBedi> {
 public:
  CKVI_PGNOTKGList(KVI_SEITE_PARAMETER);
};
class CKVI_P2GNOTKGList : public CKVI_GNotKGListe<TP2GNOTKGListBedi> {
 public:
  CKVI_P2GNOTKGList(KVI_SEITE_PARAMETER);
};
