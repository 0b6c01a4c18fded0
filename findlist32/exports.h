// Everything libfindlist32.so shows: the two entries through which the host opens a selection
// list, the page factories named by the list names the host passes, and the call-back members of
// the pages' condition, index and record classes, which the office core's list source calls.
// Nothing else leaves the library (it is compiled with hidden visibility); the exports test
// checks that the library's dynamic symbols are exactly these lists.
#pragma once

#include "common/visibility.h"

// Names the functions and call-back members the library exports in macro lists, and declares the
// functions. A user of a list passes the name of a macro of its own, which is applied to each
// entry, so one list can serve for declarations, a lookup table or a check of symbols. The factory
// list is nested in the function list, so a factory entered once belongs to both; the member list
// stands apart and has entries of another form. The classes are only declared forward because the
// signatures use them through pointers. The parameter names count as well: KVI_FABRIK_AUFRUF in
// factories/factory_steps.h picks up a factory's arguments by name.
class CKVI_IsamKavi;
// Passed to a factory as `dialog` and handed on unchanged: FabrikAufruf carries the pointer and
// Bau gives it to the page constructor as the second argument, after the tab control. An
// incomplete type is enough for this, so a file that needs just the list names does not have to
// know the dialog's definition.
class CKVI_AltF1List;
// The base class of the pages. A factory gets the address of the caller's array variable, hence
// the three levels of pointer: SeitenErzeugen writes the address of its new array to `*pages`. The
// caller must go by the returned count. If the second of two pages can not be constructed, the
// result is 1, with the page in slot 0 and null in slot 1; if the array itself can not be had, the
// result is 0 and `*pages` keeps its former value. Deleting a page needs the full class from
// page/page_base.h, because deleting through this incomplete type would not run its destructor
// properly.
class CKVI_AltF1TabCtrl;
// The third parameter of a factory but the first argument of a page constructor; Bau makes this
// change of order. KVI_FABRIK_AUFRUF fills the struct FabrikAufruf by position, so a parameter
// added to or moved in KVI_PAGE_FACTORY needs the same change in the struct and in that macro, and
// a matching one in Bau if the pages are to receive it.
class TTabControl;
// Needed for the parent window of AltF1Liste and AltF1Tree. The page factories have no such
// parameter; they receive the dialog and its tab control instead.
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
  X(int, ZWECKLISTE, KVI_PAGE_FACTORY)        \
  X(int, CLAUFTRAGREGISTER, KVI_PAGE_FACTORY) \
  X(int, VBOGLIST, KVI_PAGE_FACTORY)          \
  X(int, URKLIST, KVI_PAGE_FACTORY)           \
  X(int, URKLIST1, KVI_PAGE_FACTORY)          \
  X(int, URKLIST2, KVI_PAGE_FACTORY)          \
  X(int, BETLIST, KVI_PAGE_FACTORY)           \
  X(int, KORLIST, KVI_PAGE_FACTORY)           \
  X(int, URKLIST3, KVI_PAGE_FACTORY)          \
  X(int, JALIST, KVI_PAGE_FACTORY)            \
  X(int, MASLIST, KVI_PAGE_FACTORY)           \
  X(int, MASLIST1, KVI_PAGE_FACTORY)          \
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
  X(int, ZVKZLI, KVI_PAGE_FACTORY)            \
  X(int, ANSPRLI, KVI_PAGE_FACTORY)           \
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
  X(int, DBMA, KVI_PAGE_FACTORY)              \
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
  X(int, DEBLIST, KVI_PAGE_FACTORY)           \
  X(int, KRELIST, KVI_PAGE_FACTORY)           \
  X(int, DATEVLIST, KVI_PAGE_FACTORY)         \
  X(int, DVLIST, KVI_PAGE_FACTORY)            \
  X(int, PKWTLIST, KVI_PAGE_FACTORY)          \
  X(int, PKWKLIST, KVI_PAGE_FACTORY)          \
  X(int, PKWTLNEU, KVI_PAGE_FACTORY)          \
  X(int, PKWKLNEU, KVI_PAGE_FACTORY)          \
  X(int, AB, KVI_PAGE_FACTORY)                \
  X(int, KONTLIST1, KVI_PAGE_FACTORY)         \
  X(int, KONTLIST2, KVI_PAGE_FACTORY)         \
  X(int, KONTLIST16, KVI_PAGE_FACTORY)        \
  X(int, KONTLIST19, KVI_PAGE_FACTORY)        \
  X(int, KTOLIST_STFR, KVI_PAGE_FACTORY)      \
  X(int, KTOLIST_BGA, KVI_PAGE_FACTORY)       \
  X(int, MADEB, KVI_PAGE_FACTORY)             \
  X(int, DEBMA, KVI_PAGE_FACTORY)             \
  X(int, HONLIST, KVI_PAGE_FACTORY)           \
  X(int, STULIST, KVI_PAGE_FACTORY)           \
  X(int, MAHNLIST, KVI_PAGE_FACTORY)          \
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
  X(int, KUERZLIST, KVI_PAGE_FACTORY)         \
  X(int, NEBENLIST, KVI_PAGE_FACTORY)         \
  X(int, STUNDLIST, KVI_PAGE_FACTORY)         \
  X(int, ZHONAZ, KVI_PAGE_FACTORY)            \
  X(int, AZSTLIST, KVI_PAGE_FACTORY)          \
  X(int, FKTOLI, KVI_PAGE_FACTORY)            \
  X(int, INDZVKZ, KVI_PAGE_FACTORY)           \
  X(int, CATEGORY, KVI_PAGE_FACTORY)          \
  X(int, RMLIST, KVI_PAGE_FACTORY)            \
  X(int, RMALIST, KVI_PAGE_FACTORY)           \
  X(int, RGLIST, KVI_PAGE_FACTORY)            \
  X(int, RBLIST, KVI_PAGE_FACTORY)            \
  X(int, UVERLIST, KVI_PAGE_FACTORY)          \
  X(int, SCHALIST, KVI_PAGE_FACTORY)          \
  X(int, ZVERFLI, KVI_PAGE_FACTORY)           \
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

// The two entries take the list name as text and differ from each other in their name only; a
// factory is itself the function of one list name. Names match exactly: the tests find "AB", but
// neither "ab" nor "AB " with a trailing blank. The parentheses around a parameter list keep its
// commas from splitting it into several macro arguments, so each entry hands X exactly three. The
// remark inside must stay a block comment, since the backslashes join the lines into one and a
// line comment would swallow the entries after it. `initText` is not const because it may be
// written to: "1200|\MANDANT1\|E" is "1200" after GetBookKeepingPathArg, so the host must pass a
// writable buffer.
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
#define FINDLIST32_MEMBER_EXPORTS(M)                    \
  M(TRubListBedi::KVI_UebSEQBEDI, (char*))              \
  M(TUrkListNrBedi::KVI_UebSEQBEDI, (char*))            \
  M(TUrkList2NrBedi::KVI_UebSEQBEDI, (char*))           \
  M(TUrkList3NrBedi::KVI_UebSEQBEDI, (char*))           \
  M(TBetListNrBedi::KVI_UebSEQBEDI, (char*))            \
  M(TVBogListNrBedi::KVI_UebSEQBEDI, (char*))           \
  M(TJahrListNrBedi::KVI_UebSEQBEDI, (char*))           \
  M(TMasListNrBedi::KVI_UebSEQBEDI, (char*))            \
  M(TMasListAnderKtoBedi::KVI_UebSEQBEDI, (char*))      \
  M(TMahnlistBedi::KVI_UebSEQBEDI, (char*))             \
  M(TPkwTListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TPkwKListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TPkwTLNeuTypBedi::KVI_UebSEQBEDI, (char*))          \
  M(TPkwTLNeuNrBedi::KVI_UebSEQBEDI, (char*))           \
  M(TPkwFabListBedi::KVI_UebSEQBEDI, (char*))           \
  M(TPkwFabListRecord::KVI_UebSEQSTRING, (char*))       \
  M(TStundListNrBedi::KVI_UebSEQBEDI, (char*))          \
  M(THonlistBedi::KVI_UebSEQBEDI, (char*))              \
  M(TZhonAzListBedi::KVI_UebSEQBEDI, (char*))           \
  M(TKuerzListBedi::KVI_UebSEQBEDI, (char*))            \
  M(TNebenListBedi::KVI_UebSEQBEDI, (char*))            \
  M(TStundListBedi::KVI_UebSEQBEDI, (char*))            \
  M(TUnfVerfListBedi::KVI_UebSEQBEDI, (char*))          \
  M(TUnfSchadListBedi::KVI_UebSEQBEDI, (char*))         \
  M(TZweckListBedi::KVI_UebSEQBEDI, (char*))            \
  M(TIndmassListBedi::KVI_UebSEQBEDI, (char*))          \
  M(TFktoListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TZVerfLiBedi::KVI_UebSEQBEDI, (char*))              \
  M(TZvKzListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TAnspListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TDebListNrBedi::KVI_UebSEQBEDI, (char*))            \
  M(TDebListNameBedi::KVI_UebSEQBEDI, (char*))          \
  M(TKredListNrBedi::KVI_UebSEQBEDI, (char*))           \
  M(TKredListNameBedi::KVI_UebSEQBEDI, (char*))         \
  M(TDebListBedi::KVI_UebSEQBEDI, (char*))              \
  M(TMandantDebBedi::KVI_UebSEQBEDI, (char*))           \
  M(TDebMandantBedi::KVI_UebSEQBEDI, (char*))           \
  M(TCategoryCondition::KVI_UebSEQBEDI, (char*))        \
  M(TSubCategoryCondition::KVI_UebSEQBEDI, (char*))     \
  M(TCatBindCondition::KVI_UebSEQBEDI, (char*))         \
  M(TCategoryRecord::KVI_UebSEQSTRING, (char*))         \
  M(TAbNrListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TMandDruBedi::KVI_UebSEQBEDI, (char*))              \
  M(TRkoListBedi::KVI_UebSEQBEDI, (char*))              \
  M(TReraListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TRefListBedi::KVI_UebSEQBEDI, (char*))              \
  M(TRaeListBedi::KVI_UebSEQBEDI, (char*))              \
  M(TAzListBedi::KVI_UebSEQBEDI, (char*))               \
  M(TWkzListBedi::KVI_UebSEQBEDI, (char*))              \
  M(TLsokrBedi::KVI_UebSEQBEDI, (char*))                \
  M(TGmKzBedi::KVI_UebSEQBEDI, (char*))                 \
  M(TNkzBedi::KVI_UebSEQBEDI, (char*))                  \
  M(TUgegListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TVerfListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TVerbListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TNGebListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TSNgebListBedi::KVI_UebSEQBEDI, (char*))            \
  M(TNGebListHBedi::KVI_UebSEQBEDI, (char*))            \
  M(TNGebListPBedi::KVI_UebSEQBEDI, (char*))            \
  M(TGebGNOTKGListBedi::KVI_UebSEQBEDI, (char*))        \
  M(TGebGNOTKGListABedi::KVI_UebSEQBEDI, (char*))       \
  M(TMGNOTKGListBedi::KVI_UebSEQBEDI, (char*))          \
  M(TSGNOTKGListBedi::KVI_UebSEQBEDI, (char*))          \
  M(TPGNOTKGListBedi::KVI_UebSEQBEDI, (char*))          \
  M(TP2GNOTKGListBedi::KVI_UebSEQBEDI, (char*))         \
  M(TGebListBedi::KVI_UebSEQBEDI, (char*))              \
  M(TSgebListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TGebListHBedi::KVI_UebSEQBEDI, (char*))             \
  M(TGebListPBedi::KVI_UebSEQBEDI, (char*))             \
  M(TGeblist2Bedi::KVI_UebSEQBEDI, (char*))             \
  M(TGeblist2PBedi::KVI_UebSEQBEDI, (char*))            \
  M(TStbGebLiBedi::KVI_UebSEQBEDI, (char*))             \
  M(TSStbGebLiBedi::KVI_UebSEQBEDI, (char*))            \
  M(TStbGebLiHBedi::KVI_UebSEQBEDI, (char*))            \
  M(TStbGebLiPBedi::KVI_UebSEQBEDI, (char*))            \
  M(TStbGebLiZBedi::KVI_UebSEQBEDI, (char*))            \
  M(TGebRVGListBedi::KVI_UebSEQBEDI, (char*))           \
  M(TSGebRVGListBedi::KVI_UebSEQBEDI, (char*))          \
  M(TGebRVGListHBedi::KVI_UebSEQBEDI, (char*))          \
  M(TGebRVGListPBedi::KVI_UebSEQBEDI, (char*))          \
  M(TGebRVGListVBedi::KVI_UebSEQBEDI, (char*))          \
  M(TGebRVGListABedi::KVI_UebSEQBEDI, (char*))          \
  M(TGeblist2Index::KVI_UebSEQINDEX, (char*))           \
  M(TDefaultIndex::KVI_UebSEQINDEX, (char*))            \
  M(TBinaryIndex::KVI_UebSEQINDEX, (char*))             \
  M(CKVI_TIndex::KVI_UebSEQINDEX, (char*))              \
  M(CKVI_TIndex1::KVI_UebSEQINDEX, (char*))             \
  M(CKVI_TIndex2::KVI_UebSEQINDEX, (char*))             \
  M(CKVI_TIndex3::KVI_UebSEQINDEX, (char*))             \
  M(TKtoList2Bedi::KVI_UebSEQBEDI, (char*))             \
  M(TKtoList2Bedi2::KVI_UebSEQBEDI, (char*))            \
  M(TClZahlartBedi::KVI_UebSEQBEDI, (char*))            \
  M(TZahlartBedi::KVI_UebSEQBEDI, (char*))              \
  M(TBuReraLiBedi::KVI_UebSEQBEDI, (char*))             \
  M(TKostListBedi::KVI_UebSEQBEDI, (char*))             \
  M(TBuchliBedi::KVI_UebSEQBEDI, (char*))               \
  M(TBuchliBedi3::KVI_UebSEQBEDI, (char*))              \
  M(TBuchliNumBedi::KVI_UebSEQBEDI, (char*))            \
  M(TBWAGliedPosListBedi::KVI_UebSEQBEDI, (char*))      \
  M(TKostenartBedi::KVI_UebSEQBEDI, (char*))            \
  M(TKostentraegerBedi::KVI_UebSEQBEDI, (char*))        \
  M(TBWASchablonenBedi::KVI_UebSEQBEDI, (char*))        \
  M(TBWAGruppenBedi::KVI_UebSEQBEDI, (char*))           \
  M(TBudgetBedi::KVI_UebSEQBEDI, (char*))               \
  M(TKtoSchaListBedi::KVI_UebSEQBEDI, (char*))          \
  M(TGruppenziffernBedi::KVI_UebSEQBEDI, (char*))       \
  M(TDatevKontenBedi::KVI_UebSEQBEDI, (char*))          \
  M(TDatevUebertragungBedi::KVI_UebSEQBEDI, (char*))    \
  M(TGuvNumBedi::KVI_UebSEQBEDI, (char*))               \
  M(TBilNumBedi::KVI_UebSEQBEDI, (char*))               \
  M(TSachkontenBedi::KVI_UebSEQBEDI, (char*))           \
  M(TAlleSachkontenBedi::KVI_UebSEQBEDI, (char*))       \
  M(TFinanzSachkonten2Bedi::KVI_UebSEQBEDI, (char*))    \
  M(TUmbuchungsSachkontenBedi::KVI_UebSEQBEDI, (char*)) \
  M(TFinanzSachkonten1Bedi::KVI_UebSEQBEDI, (char*))    \
  M(TFinanzSachkonten3Bedi::KVI_UebSEQBEDI, (char*))    \
  M(TErloeskonten1Bedi::KVI_UebSEQBEDI, (char*))        \
  M(TErloeskonten2Bedi::KVI_UebSEQBEDI, (char*))        \
  M(TErloeskonten3Bedi::KVI_UebSEQBEDI, (char*))        \
  M(TErloeskonten4Bedi::KVI_UebSEQBEDI, (char*))        \
  M(TErloeskonten16Bedi::KVI_UebSEQBEDI, (char*))       \
  M(TErloeskonten19Bedi::KVI_UebSEQBEDI, (char*))

// Applies KVI_DECLARE_EXPORT to the two entries and, through the nested list, to each page
// factory. For MAHNLIST it receives int, the name and the seven parameters in parentheses;
// KVI_SEITENFABRIK(MAHNLIST) in dunning/factories.cpp builds the definition from the same
// KVI_PAGE_FACTORY, so the two parameter lists can not drift apart. A new list name therefore
// needs its line in FINDLIST32_FACTORIES and a definition by KVI_SEITENFABRIK. No semicolon stands
// here or between the entries, so the macro passed in has to end each declaration itself. The
// forward declarations must come before this line. The member list is not expanded here, as its
// classes are not declared in this header.
FINDLIST32_EXPORTS(KVI_DECLARE_EXPORT)
