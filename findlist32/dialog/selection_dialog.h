// The selection dialog "Auswahlliste": the host opens it for a mask field by naming a list. The
// page factory of that name creates the dialog's pages, which it shows as tabs over one shared
// list view; the chosen row goes back to the host in a text that the host frees.
#pragma once

#include "findlist32/exports.h"
#include "officecore3/list_source.h"
#include "owl/owl.h"
#include "uibase3/list_view.h"

class CKVI_AltF1TabCtrl;

// A page factory (findlist32/exports.h, KVI_PAGE_FACTORY).
using CKVI_PageFactory = int(*) KVI_PAGE_FACTORY;

class CKVI_AltF1List : public TDialog {
 public:
  // The dialog on `resource` (1000, 1001 the tree without list view, 1008 the wide one) for the
  // list `listName`, whose factory is looked up among the library's list names.
  CKVI_AltF1List(TWindow* parent, int resource, CKVI_IsamKavi* isam, const char* listName,
                 char* initText, char** result, const char* extra, TModule* module);
  // The same with the factory given (the tests' pages).
  CKVI_AltF1List(TWindow* parent, int resource, CKVI_IsamKavi* isam, CKVI_PageFactory factory,
                 char* initText, char** result, const char* extra, TModule* module);
  ~CKVI_AltF1List() override;

  // Asks the factory for the pages, shows the first and starts it; caption "Auswahlliste". A
  // factory that creates no page closes the dialog at once with no result.
  void SetupWindow() override;
  bool Find(TEventInfo& info) override;
  // "Schließen" (and Escape): no result.
  void CmCancel() override;

  // "Übernehmen" and a double click: the first selected row to the current page, then close.
  void AuswahlUebernehmen();
  // "Starten": the current page starts its list again.
  void ListeStarten();
  // Another tab was chosen: its page becomes the current one and is started.
  long SeiteWechseln(WPARAM, LPARAM);
  // "WM_KVI_LVDBLCLK" of the list view: as "Übernehmen"; answers 0.
  long ZeileDoppelklick(WPARAM, LPARAM);

  CKVI_ListView* ListView() const { return listView_; }
  TTabControl* Tabs() const { return tabs_; }
  CKVI_AltF1TabCtrl* CurrentPage() const { return current_; }
  int PageCount() const { return pageCount_; }
  CKVI_AltF1TabCtrl* Page(int index) const;
  CKVI_IsamKavi* Database() const { return isam_; }
  const char* Extra() const { return extra_; }

  // Entry 0 receives the number of "WM_KVI_LVDBLCLK" when the library is loaded.
  static TResponseTableEntry<CKVI_AltF1List> Responses[];

 protected:
  void DescribeMore(TDialogRecord& record) const override;

 private:
  void Aktivieren();

  CKVI_AltF1TabCtrl* current_ = nullptr;
  int pageCount_ = 0;
  int currentIndex_ = 0;
  CKVI_AltF1TabCtrl** pages_ = nullptr;
  CKVI_PageFactory factory_ = nullptr;
  TTabControl* tabs_ = nullptr;
  CKVI_IsamKavi* isam_ = nullptr;
  CKVI_ListView* listView_ = nullptr;
  char* initText_ = nullptr;
  char** result_ = nullptr;
  char* extra_ = nullptr;  // 13 bytes: at most 12 characters and the NUL
};

namespace kvi::findlist {
// The factory of a list name: only the list names of the library (exact, case-sensitive); null
// for any other name.
CKVI_PageFactory FabrikZuListe(const char* listName);
}  // namespace kvi::findlist
