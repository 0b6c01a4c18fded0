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
#define FINDLIST32_FACTORIES(X)      \
  X(int, VERFLIST, KVI_PAGE_FACTORY) \
  X(int, VERBLIST, KVI_PAGE_FACTORY) \
  X(int, UGEGLIST, KVI_PAGE_FACTORY) \
  X(int, RERALIST, KVI_PAGE_FACTORY) \
  X(int, WV, KVI_PAGE_FACTORY)       \
  X(int, NKZLIST, KVI_PAGE_FACTORY)  \
  X(int, REFLIST, KVI_PAGE_FACTORY)  \
  X(int, RAELIST, KVI_PAGE_FACTORY)  \
  X(int, ABNRLIST, KVI_PAGE_FACTORY) \
  X(int, GM, KVI_PAGE_FACTORY)       \
  X(int, RKOLIST, KVI_PAGE_FACTORY)  \
  X(int, LSOKR, KVI_PAGE_FACTORY)    \
  X(int, AB, KVI_PAGE_FACTORY)       \
  X(int, AZSTLIST, KVI_PAGE_FACTORY) \
  X(int, RMLIST, KVI_PAGE_FACTORY)   \
  X(int, RMALIST, KVI_PAGE_FACTORY)  \
  X(int, RGLIST, KVI_PAGE_FACTORY)   \
  X(int, RBLIST, KVI_PAGE_FACTORY)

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
#define FINDLIST32_MEMBER_EXPORTS(M) \
  M(TRubListBedi::KVI_UebSEQBEDI)    \
  M(TAbNrListBedi::KVI_UebSEQBEDI)   \
  M(TMandDruBedi::KVI_UebSEQBEDI)    \
  M(TRkoListBedi::KVI_UebSEQBEDI)    \
  M(TReraListBedi::KVI_UebSEQBEDI)   \
  M(TRefListBedi::KVI_UebSEQBEDI)    \
  M(TRaeListBedi::KVI_UebSEQBEDI)    \
  M(TAzListBedi::KVI_UebSEQBEDI)     \
  M(TWkzListBedi::KVI_UebSEQBEDI)    \
  M(TLsokrBedi::KVI_UebSEQBEDI)      \
  M(TGmKzBedi::KVI_UebSEQBEDI)       \
  M(TNkzBedi::KVI_UebSEQBEDI)        \
  M(TUgegListBedi::KVI_UebSEQBEDI)   \
  M(TVerfListBedi::KVI_UebSEQBEDI)   \
  M(TVerbListBedi::KVI_UebSEQBEDI)   \
  M(TDefaultIndex::KVI_UebSEQINDEX)  \
  M(TBinaryIndex::KVI_UebSEQINDEX)

FINDLIST32_EXPORTS(KVI_DECLARE_EXPORT)
