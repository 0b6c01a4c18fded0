// Everything libfindlist32.so shows: the two entries through which the host opens a selection
// list, the page factories named by the list names the host passes, and the call-back members of
// the pages' condition, index and record classes, which the office core's list source calls.
// Nothing else leaves the library (it is compiled with hidden visibility); the exports test
// checks that the library's dynamic symbols are exactly these lists.
#pragma once

#include "common/visibility.h"

class CKVI_IsamKavi;
class CKVI_AltF1List;
class CKVI_AltF1TabCtrl;
class TTabControl;
class TWindow;

// The parameters of a page factory: the dialog, where the factory stores its new array of
// pages, the dialog's tab control, the office database, the host's start text (pages may
// rewrite it in place), the host's result pointer and the dialog's extra text.
#define KVI_PAGE_FACTORY                                                     \
  (CKVI_AltF1List * dialog, CKVI_AltF1TabCtrl * **pages, TTabControl * tabs, \
   CKVI_IsamKavi * database, char* initText, char** result, const char* extra)

// The page factories, one for every list name, in the order of the list names
// (factories/factory_table.cpp looks names up in this list only).
#define FINDLIST32_FACTORIES(X)               \
  X(int, VERFLIST, KVI_PAGE_FACTORY)          \
  X(int, VERBLIST, KVI_PAGE_FACTORY)          \
  X(int, CLAUFTRAGREGISTER, KVI_PAGE_FACTORY) \
  X(int, UGEGLIST, KVI_PAGE_FACTORY)          \
  X(int, RERALIST, KVI_PAGE_FACTORY)          \
  X(int, RERAL, KVI_PAGE_FACTORY)             \
  X(int, WV, KVI_PAGE_FACTORY)                \
  X(int, NKZLIST, KVI_PAGE_FACTORY)           \
  X(int, ZAHLARTLISTE, KVI_PAGE_FACTORY)      \
  X(int, BWGLLIST, KVI_PAGE_FACTORY)          \
  X(int, BWASCHLI, KVI_PAGE_FACTORY)          \
  X(int, BWALIST, KVI_PAGE_FACTORY)           \
  X(int, BUDGLIST, KVI_PAGE_FACTORY)          \
  X(int, KOTRLIST, KVI_PAGE_FACTORY)          \
  X(int, KOARLIST, KVI_PAGE_FACTORY)          \
  X(int, BSYMLI, KVI_PAGE_FACTORY)            \
  X(int, BSYMLI1, KVI_PAGE_FACTORY)           \
  X(int, BSYMLI3, KVI_PAGE_FACTORY)           \
  X(int, BSYMLI2, KVI_PAGE_FACTORY)           \
  X(int, REFLIST, KVI_PAGE_FACTORY)           \
  X(int, RAELIST, KVI_PAGE_FACTORY)           \
  X(int, ABNRLIST, KVI_PAGE_FACTORY)          \
  X(int, GM, KVI_PAGE_FACTORY)                \
  X(int, RKOLIST, KVI_PAGE_FACTORY)           \
  X(int, LSOKR, KVI_PAGE_FACTORY)             \
  X(int, FiBu, KVI_PAGE_FACTORY)              \
  X(int, FINANZKONTENLST, KVI_PAGE_FACTORY)   \
  X(int, FIBUKONTEN2, KVI_PAGE_FACTORY)       \
  X(int, PRIVATKONTENLST, KVI_PAGE_FACTORY)   \
  X(int, KOSTLIST, KVI_PAGE_FACTORY)          \
  X(int, GRULIST, KVI_PAGE_FACTORY)           \
  X(int, BILNUM, KVI_PAGE_FACTORY)            \
  X(int, GUVNUM, KVI_PAGE_FACTORY)            \
  X(int, KTOSCHALIST, KVI_PAGE_FACTORY)       \
  X(int, KTOLIST, KVI_PAGE_FACTORY)           \
  X(int, KTOLIST1, KVI_PAGE_FACTORY)          \
  X(int, FIKOLIST, KVI_PAGE_FACTORY)          \
  X(int, UKTOLIST, KVI_PAGE_FACTORY)          \
  X(int, FKTOLIST, KVI_PAGE_FACTORY)          \
  X(int, DATEVLIST, KVI_PAGE_FACTORY)         \
  X(int, DVLIST, KVI_PAGE_FACTORY)            \
  X(int, AB, KVI_PAGE_FACTORY)                \
  X(int, KONTLIST1, KVI_PAGE_FACTORY)         \
  X(int, KONTLIST2, KVI_PAGE_FACTORY)         \
  X(int, KONTLIST16, KVI_PAGE_FACTORY)        \
  X(int, KONTLIST19, KVI_PAGE_FACTORY)        \
  X(int, KTOLIST_STFR, KVI_PAGE_FACTORY)      \
  X(int, KTOLIST_BGA, KVI_PAGE_FACTORY)       \
  X(int, KUERZ, KVI_PAGE_FACTORY)             \
  X(int, SKUERZ, KVI_PAGE_FACTORY)            \
  X(int, KLIST, KVI_PAGE_FACTORY)             \
  X(int, PLIST, KVI_PAGE_FACTORY)             \
  X(int, STBKUERZ, KVI_PAGE_FACTORY)          \
  X(int, SSTBKUERZ, KVI_PAGE_FACTORY)         \
  X(int, STBKLIST, KVI_PAGE_FACTORY)          \
  X(int, STBPLIST, KVI_PAGE_FACTORY)          \
  X(int, STBZLIST, KVI_PAGE_FACTORY)          \
  X(int, NKUERZ, KVI_PAGE_FACTORY)            \
  X(int, NSKUERZ, KVI_PAGE_FACTORY)           \
  X(int, NKLIST, KVI_PAGE_FACTORY)            \
  X(int, NKLIST2, KVI_PAGE_FACTORY)           \
  X(int, NPLIST, KVI_PAGE_FACTORY)            \
  X(int, NPLIST2, KVI_PAGE_FACTORY)           \
  X(int, AZSTLIST, KVI_PAGE_FACTORY)          \
  X(int, RMLIST, KVI_PAGE_FACTORY)            \
  X(int, RMALIST, KVI_PAGE_FACTORY)           \
  X(int, RGLIST, KVI_PAGE_FACTORY)            \
  X(int, RBLIST, KVI_PAGE_FACTORY)            \
  X(int, RVG, KVI_PAGE_FACTORY)               \
  X(int, SRVG, KVI_PAGE_FACTORY)              \
  X(int, GRVG, KVI_PAGE_FACTORY)              \
  X(int, PRVG, KVI_PAGE_FACTORY)              \
  X(int, VRVG, KVI_PAGE_FACTORY)              \
  X(int, ARVG, KVI_PAGE_FACTORY)              \
  X(int, GNOTKG, KVI_PAGE_FACTORY)            \
  X(int, AGNOTKG, KVI_PAGE_FACTORY)           \
  X(int, MGNOTKG, KVI_PAGE_FACTORY)           \
  X(int, SGNOTKG, KVI_PAGE_FACTORY)           \
  X(int, PGNOTKG, KVI_PAGE_FACTORY)           \
  X(int, P2GNOTKG, KVI_PAGE_FACTORY)

#define FINDLIST32_EXPORTS(X)                                                                    \
  /* The selection dialog (dialog/selection_dialog.h). */                                        \
  X(int, AltF1Liste,                                                                             \
    (TWindow * parent, const char* listName, CKVI_IsamKavi* isam, char* initText, char** result, \
     const char* extra))                                                                         \
  X(int, AltF1Tree,                                                                              \
    (TWindow * parent, const char* listName, CKVI_IsamKavi* isam, char* initText, char** result, \
     const char* extra))                                                                         \
  FINDLIST32_FACTORIES(X)

// Call-back members under their C++ names.
#define FINDLIST32_MEMBER_EXPORTS(M)           \
  M(TRubListBedi::KVI_UebSEQBEDI)              \
  M(TAbNrListBedi::KVI_UebSEQBEDI)             \
  M(TMandDruBedi::KVI_UebSEQBEDI)              \
  M(TRkoListBedi::KVI_UebSEQBEDI)              \
  M(TReraListBedi::KVI_UebSEQBEDI)             \
  M(TRefListBedi::KVI_UebSEQBEDI)              \
  M(TRaeListBedi::KVI_UebSEQBEDI)              \
  M(TAzListBedi::KVI_UebSEQBEDI)               \
  M(TWkzListBedi::KVI_UebSEQBEDI)              \
  M(TLsokrBedi::KVI_UebSEQBEDI)                \
  M(TGmKzBedi::KVI_UebSEQBEDI)                 \
  M(TNkzBedi::KVI_UebSEQBEDI)                  \
  M(TUgegListBedi::KVI_UebSEQBEDI)             \
  M(TVerfListBedi::KVI_UebSEQBEDI)             \
  M(TVerbListBedi::KVI_UebSEQBEDI)             \
  M(TNGebListBedi::KVI_UebSEQBEDI)             \
  M(TSNgebListBedi::KVI_UebSEQBEDI)            \
  M(TNGebListHBedi::KVI_UebSEQBEDI)            \
  M(TNGebListPBedi::KVI_UebSEQBEDI)            \
  M(TGebGNOTKGListBedi::KVI_UebSEQBEDI)        \
  M(TGebGNOTKGListABedi::KVI_UebSEQBEDI)       \
  M(TMGNOTKGListBedi::KVI_UebSEQBEDI)          \
  M(TSGNOTKGListBedi::KVI_UebSEQBEDI)          \
  M(TPGNOTKGListBedi::KVI_UebSEQBEDI)          \
  M(TP2GNOTKGListBedi::KVI_UebSEQBEDI)         \
  M(TGebListBedi::KVI_UebSEQBEDI)              \
  M(TSgebListBedi::KVI_UebSEQBEDI)             \
  M(TGebListHBedi::KVI_UebSEQBEDI)             \
  M(TGebListPBedi::KVI_UebSEQBEDI)             \
  M(TGeblist2Bedi::KVI_UebSEQBEDI)             \
  M(TGeblist2PBedi::KVI_UebSEQBEDI)            \
  M(TStbGebLiBedi::KVI_UebSEQBEDI)             \
  M(TSStbGebLiBedi::KVI_UebSEQBEDI)            \
  M(TStbGebLiHBedi::KVI_UebSEQBEDI)            \
  M(TStbGebLiPBedi::KVI_UebSEQBEDI)            \
  M(TStbGebLiZBedi::KVI_UebSEQBEDI)            \
  M(TGebRVGListBedi::KVI_UebSEQBEDI)           \
  M(TSGebRVGListBedi::KVI_UebSEQBEDI)          \
  M(TGebRVGListHBedi::KVI_UebSEQBEDI)          \
  M(TGebRVGListPBedi::KVI_UebSEQBEDI)          \
  M(TGebRVGListVBedi::KVI_UebSEQBEDI)          \
  M(TGebRVGListABedi::KVI_UebSEQBEDI)          \
  M(TGeblist2Index::KVI_UebSEQINDEX)           \
  M(TDefaultIndex::KVI_UebSEQINDEX)            \
  M(TBinaryIndex::KVI_UebSEQINDEX)             \
  M(CKVI_TIndex::KVI_UebSEQINDEX)              \
  M(CKVI_TIndex1::KVI_UebSEQINDEX)             \
  M(CKVI_TIndex2::KVI_UebSEQINDEX)             \
  M(CKVI_TIndex3::KVI_UebSEQINDEX)             \
  M(TKtoList2Bedi::KVI_UebSEQBEDI)             \
  M(TKtoList2Bedi2::KVI_UebSEQBEDI)            \
  M(TClZahlartBedi::KVI_UebSEQBEDI)            \
  M(TZahlartBedi::KVI_UebSEQBEDI)              \
  M(TBuReraLiBedi::KVI_UebSEQBEDI)             \
  M(TKostListBedi::KVI_UebSEQBEDI)             \
  M(TBuchliBedi::KVI_UebSEQBEDI)               \
  M(TBuchliBedi3::KVI_UebSEQBEDI)              \
  M(TBuchliNumBedi::KVI_UebSEQBEDI)            \
  M(TBWAGliedPosListBedi::KVI_UebSEQBEDI)      \
  M(TKostenartBedi::KVI_UebSEQBEDI)            \
  M(TKostentraegerBedi::KVI_UebSEQBEDI)        \
  M(TBWASchablonenBedi::KVI_UebSEQBEDI)        \
  M(TBWAGruppenBedi::KVI_UebSEQBEDI)           \
  M(TBudgetBedi::KVI_UebSEQBEDI)               \
  M(TKtoSchaListBedi::KVI_UebSEQBEDI)          \
  M(TGruppenziffernBedi::KVI_UebSEQBEDI)       \
  M(TDatevKontenBedi::KVI_UebSEQBEDI)          \
  M(TDatevUebertragungBedi::KVI_UebSEQBEDI)    \
  M(TGuvNumBedi::KVI_UebSEQBEDI)               \
  M(TBilNumBedi::KVI_UebSEQBEDI)               \
  M(TSachkontenBedi::KVI_UebSEQBEDI)           \
  M(TAlleSachkontenBedi::KVI_UebSEQBEDI)       \
  M(TFinanzSachkonten2Bedi::KVI_UebSEQBEDI)    \
  M(TUmbuchungsSachkontenBedi::KVI_UebSEQBEDI) \
  M(TFinanzSachkonten1Bedi::KVI_UebSEQBEDI)    \
  M(TFinanzSachkonten3Bedi::KVI_UebSEQBEDI)    \
  M(TErloeskonten1Bedi::KVI_UebSEQBEDI)        \
  M(TErloeskonten2Bedi::KVI_UebSEQBEDI)        \
  M(TErloeskonten3Bedi::KVI_UebSEQBEDI)        \
  M(TErloeskonten4Bedi::KVI_UebSEQBEDI)        \
  M(TErloeskonten16Bedi::KVI_UebSEQBEDI)       \
  M(TErloeskonten19Bedi::KVI_UebSEQBEDI)

FINDLIST32_EXPORTS(KVI_DECLARE_EXPORT)
