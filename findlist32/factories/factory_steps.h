// What every page factory does: the array of pages, each page constructed in tab order, stored,
// created and counted; the bookkeeping data path out of the start text; the start text kept for
// the second page of a two-page list.
#pragma once

#include <functional>
#include <initializer_list>

#include "findlist32/dialog/library_module.h"
#include "findlist32/exports.h"
#include "findlist32/page/page_base.h"

namespace kvi::findlist {

// The arguments of one factory call.
struct FabrikAufruf {
  CKVI_AltF1List* dialog;
  CKVI_AltF1TabCtrl*** pages;
  TTabControl* tabs;
  CKVI_IsamKavi* database;
  char* initText;
  char** result;
  const char* extra;
};

// Constructs one page (on the library's module).
using SeitenBau = std::function<CKVI_AltF1TabCtrl*(const FabrikAufruf&)>;

// The common steps: a new array of pages in `*pages` (the dialog deletes it), each page of
// `seiten` constructed in this order, stored, created (its window and SetupWindow) and counted.
// With `startTextBewahren` the start text is copied before the first page and copied back
// before the second, so that both parse the text the host passed. Returns the number of pages:
// 0 only when no memory is left for the array or the copy; a page that can not be constructed
// ends the list at the pages made so far.
int SeitenErzeugen(const FabrikAufruf& aufruf, std::initializer_list<SeitenBau> seiten,
                   bool startTextBewahren = false);

// A page of class `Seite` constructed with the arguments of the page base (on the library's
// module) followed by `weitere` (a mode, a data path).
template <class Seite, class... Weitere>
SeitenBau Bau(Weitere... weitere) {
  return [=](const FabrikAufruf& a) -> CKVI_AltF1TabCtrl* {
    return new Seite(a.tabs, a.dialog, a.database, a.initText, a.result, BibliotheksModul(),
                     a.extra, weitere...);
  };
}

// The bookkeeping data path of a bookkeeping list: a new zeroed buffer of 300 bytes in `*path`
// (null when none can be had). Without a second "|" field in the start text it receives the
// office's bookkeeping path; otherwise that field (at most 299 characters, trailing blanks
// removed unless it holds blanks only), and the start text is cut at its first "|". The engine
// resolves the path below the root and refuses one that leaves it.
void GetBookKeepingPathArg(char* initText, char** path, CKVI_IsamKavi* database);

// A list of the bookkeeping database: the page that `seite` builds with the data path (from
// GetBookKeepingPathArg) and, with `mitKategorie`, the category of the start text's third "|"
// field (taken before the path cuts the text); both buffers are freed once the page is made.
// 0 pages when either buffer can not be had.
int BuchhaltungsListe(
    const FabrikAufruf& aufruf,
    const std::function<SeitenBau(const char* pfad, const char* kategorie)>& seite,
    bool mitKategorie = false);

// The category of BILNUM and GUVNUM: a copy of the start text's third "|" field in a buffer of
// its length plus one (10 zero bytes when there is none); null when there is no memory.
char* KategorieKopieren(const char* initText);

}  // namespace kvi::findlist

// Defines the page factory of a list name, exported under that name.
#define KVI_SEITENFABRIK(name) KVI_EXPORT int name KVI_PAGE_FACTORY
// The arguments of the factory being defined.
#define KVI_FABRIK_AUFRUF                                  \
  ::kvi::findlist::FabrikAufruf {                          \
    dialog, pages, tabs, database, initText, result, extra \
  }
