/*
 * Carries one selection from the exported call to the returned text. Both exports go through
 * Oeffnen, which looks up the page factory, picks a template and executes the dialog; SetupWindow
 * then has the factory build the pages on the tab control. In the list dialogs accepting hands the
 * current page a row, from which it writes the result. Dialog and pages share the host's result
 * pointer, so cancelling and the error path both free the text behind it and set it to null.
 */
#include "findlist32/dialog/selection_dialog.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "common/dialog_guard.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/page/page_base.h"

using namespace kvi::findlist;

namespace {

// The tab control's place and size in window coordinates: over the list view, or (tree dialog)
// over the whole dialog.
constexpr int kReiterX = 10;
constexpr int kReiterY = 10;
constexpr int kReiterBreite = 400;
constexpr int kReiterHoehe = 135;
constexpr int kBaumReiterBreite = 350;
constexpr int kBaumReiterHoehe = 310;

constexpr std::size_t kZusatzLaenge = 12;

}  // namespace

// Constant initialisation means no start-up code can run later and overwrite the number put into
// entry 0 at load, so that entry must stay first.
constinit TResponseTableEntry<CKVI_AltF1List> CKVI_AltF1List::Responses[] = {
    EvRegistered(0u, &CKVI_AltF1List::ZeileDoppelklick),  // "WM_KVI_LVDBLCLK", set at load
    EvClicked(kUebernehmen, &CKVI_AltF1List::AuswahlUebernehmen),
    EvClicked(kSchliessen, &CKVI_AltF1List::CmCancel),
    EvClicked(kStarten, &CKVI_AltF1List::ListeStarten),
    EvNotify(kReiter, TCN_SELCHANGE, &CKVI_AltF1List::SeiteWechseln),
};

CKVI_AltF1List::CKVI_AltF1List(TWindow* parent, int resource, CKVI_IsamKavi* isam,
                               const char* listName, char* initText, char** result,
                               const char* extra, TModule* module)
    : CKVI_AltF1List(parent, resource, isam, FabrikZuListe(listName), initText, result, extra,
                     module) {}

CKVI_AltF1List::CKVI_AltF1List(TWindow* parent, int resource, CKVI_IsamKavi* isam,
                               CKVI_PageFactory factory, char* initText, char** result,
                               const char* extra, TModule* module)
    : TDialog(parent, resource, module),
      factory_(factory),
      isam_(isam),
      initText_(initText),
      result_(result) {
  // The tree dialog leaves listView_ null, so code that uses the list view must test it first.
  if (resource == kDialogBaum) {
    tabs_ = new TTabControl(this, kReiter, kReiterX, kReiterY, kBaumReiterBreite, kBaumReiterHoehe);
  } else {
    tabs_ = new TTabControl(this, kReiter, kReiterX, kReiterY, kReiterBreite, kReiterHoehe);
    listView_ = new CKVI_ListView(this, kListenansicht, BibliotheksInstanz(), module);
  }
  // At most 12 characters of the host's extra text, never more than the buffer holds.
  extra_ = new char[kZusatzLaenge + 1]();
  if (extra) std::memcpy(extra_, extra, strnlen(extra, kZusatzLaenge));
}

CKVI_AltF1List::~CKVI_AltF1List() {
  // Pages go first because the factory gave them tabs_ and extra_, which must outlive them.
  for (int i = 0; pages_ && i < pageCount_; ++i) delete pages_[i];
  delete[] pages_;
  delete tabs_;
  delete[] extra_;
  delete listView_;
}

CKVI_AltF1TabCtrl* CKVI_AltF1List::Page(int index) const {
  return pages_ && index >= 0 && index < pageCount_ ? pages_[index] : nullptr;
}

bool CKVI_AltF1List::Find(TEventInfo& info) {
  return kvi::GeschuetztFinden(this, Responses, info) || TDialog::Find(info);
}

void CKVI_AltF1List::SetupWindow() {
  // The base class comes first so that the tab control's window exists before the factory's pages
  // add their tabs.
  TDialog::SetupWindow();
  SetCaption("Auswahlliste");
  if (factory_) pageCount_ = factory_(this, &pages_, tabs_, isam_, initText_, result_, extra_);
  if (pageCount_ <= 0 || !pages_ || !pages_[0]) {
    // No page (the factory found no memory): nothing to show and nothing taken; no page has
    // touched the host's result pointer, so nothing is freed.
    pageCount_ = pages_ ? pageCount_ : 0;
    if (result_) *result_ = nullptr;
    CloseWindow(IDCANCEL);
    return;
  }
  currentIndex_ = 0;
  current_ = pages_[0];
  current_->ShowWindow(SW_SHOW);
  Aktivieren();
}

void CKVI_AltF1List::Aktivieren() {
  // The pages share one list view, so the columns must be those of the current page before its
  // rows arrive. Callers set current_ beforehand.
  current_->SetupColumns();
  current_->StartList();
}

long CKVI_AltF1List::SeiteWechseln(WPARAM, LPARAM) {
  // The notification arrives after the change, so GetSel already names the new tab. An index
  // without a page leaves the old page current.
  CKVI_AltF1TabCtrl* next = Page(tabs_->GetSel());
  if (!next) return 0;
  if (current_) current_->ShowWindow(SW_HIDE);
  currentIndex_ = tabs_->GetSel();
  current_ = next;
  current_->ShowWindow(SW_SHOW);
  Aktivieren();
  return 0;
}

void CKVI_AltF1List::ListeStarten() {
  if (current_) current_->StartList();
}

void CKVI_AltF1List::AuswahlUebernehmen() {
  if (listView_ && current_) {
    // Both blocks belong to the caller and come from malloc; the guards free them even if
    // TakeSelection throws. With no row selected the dialog still closes with OK, and a result
    // that a page put earlier stays.
    int* zeilen = nullptr;
    const int anzahl = listView_->KVI_GetSelIndexes(&zeilen);
    const std::unique_ptr<int, decltype(&std::free)> zeilenFrei(zeilen, &std::free);
    if (anzahl > 0) {
      char* zeile = nullptr;
      listView_->KVI_GetEntry(zeilen[0], &zeile);
      const std::unique_ptr<char, decltype(&std::free)> zeileFrei(zeile, &std::free);
      if (zeile) current_->TakeSelection(zeile);
    }
  }
  CloseWindow(IDOK);
}

long CKVI_AltF1List::ZeileDoppelklick(WPARAM, LPARAM) {
  AuswahlUebernehmen();
  return 0;
}

void CKVI_AltF1List::CmCancel() {
  // A page may put a result as soon as it starts. Setting the pointer to null after the free keeps
  // the host from freeing the text again.
  if (result_ && *result_) {
    std::free(*result_);
    *result_ = nullptr;
  }
  CloseWindow(IDCANCEL);
}

void CKVI_AltF1List::DescribeMore(TDialogRecord& record) const {
  if (tabs_ && tabs_->GetCount() > 0) tabs_->Describe(record);
  if (!current_) return;
  // Controls with a negative id, such as the label with id -1 on page 1002, are left out.
  for (const TWindow* control : current_->Children())
    if (control->GetId() >= 0 && control->IsWindowVisible()) control->Describe(record);
}

namespace {

// Opens the dialog of a list name; returns 0 whatever happened. The outcome is `*result`: a
// text the host frees, or null.
int Oeffnen(TWindow* parent, const char* listName, CKVI_IsamKavi* isam, char* initText,
            char** result, const char* extra, bool baum) {
  char* ohneZeiger = nullptr;
  // Without a host pointer the pages write into a local slot, whose text is freed at the end;
  // otherwise that slot stays null.
  char** ergebnis = result ? result : &ohneZeiger;
  *ergebnis = nullptr;
  try {
    // Only the library's list names open a dialog; any other name opens none.
    CKVI_PageFactory factory = FabrikZuListe(listName);
    if (factory) {
      // The tree flag wins over the name: "PKWTLNEU" gives 1008 through AltF1Liste but 1001
      // through AltF1Tree.
      const int vorlage = baum                                                 ? kDialogBaum
                          : listName && std::strcmp(listName, "PKWTLNEU") == 0 ? kDialogBreit
                                                                               : kDialogListe;
      auto dialog = std::make_unique<CKVI_AltF1List>(parent, vorlage, isam, factory, initText,
                                                     ergebnis, extra, BibliotheksModul());
      dialog->Execute();
    }
  } catch (...) {
    // No exception reaches the host. The dialog is already destroyed here, so no page can still
    // touch the text being freed.
    kvi::Report(nullptr, kvi::kMsgNoMemory);
    std::free(*ergebnis);
    *ergebnis = nullptr;
  }
  std::free(ohneZeiger);
  return 0;
}

}  // namespace

KVI_EXPORT int AltF1Liste(TWindow* parent, const char* listName, CKVI_IsamKavi* isam,
                          char* initText, char** result, const char* extra) {
  return Oeffnen(parent, listName, isam, initText, result, extra, false);
}

KVI_EXPORT int AltF1Tree(TWindow* parent, const char* listName, CKVI_IsamKavi* isam, char* initText,
                         char** result, const char* extra) {
  return Oeffnen(parent, listName, isam, initText, result, extra, true);
}
