/*
 * Carries a list page from the creation of its window to the result the host receives. SetupWindow
 * fills the start field, sizes the page and calls InitDbList, the hook in which a page can set up
 * its list. ListeEinrichten fills config_ and builds dbList_ from it, and SpaltenSetzen then ties
 * that list to the dialog's view. StartListAt places the list at a key and refreshes the view;
 * TakeSelection reduces the chosen row to its first column, which SetResult stores in the host's
 * pointer.
 */
#include "findlist32/page/page_base.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "findlist32/dialog/library_module.h"
#include "findlist32/dialog/selection_dialog.h"
#include "officecore3/texts.h"

using namespace kvi::findlist;

namespace {

// The first comma field of the start text goes into edit 212 with at most this many characters.
constexpr std::size_t kStartfeldLaenge = 100;

// The page lies in the tab control below the tabs.
constexpr int kUnterDenReitern = 18;
// Taken off the size of the tab control: one of 400 by 300 gives a page of 375 by 270.
constexpr int kRandBreite = 25;
constexpr int kRandHoehe = 30;
constexpr unsigned kSwpNoZOrder = 0x0004;
constexpr unsigned kSwpNoRedraw = 0x0008;
constexpr unsigned kSwpNoActivate = 0x0010;
constexpr unsigned kSwpNoOwnerZOrder = 0x0200;

}  // namespace

void TDefaultIndex::KVI_UebSEQINDEX(char* key) {
  KVI_UebIDX(0, 0, nullptr, 0, -1, nullptr, 0);
  if (key) KVI_UebIDX(1, 0, key, 0, static_cast<short>(std::strlen(key)), nullptr, -1);
}

// Takes the key's length from the index instead of strlen, because a binary key may hold zero
// bytes: strlen would see one byte in 04 00 00 00. The key must therefore be as long as the index
// says.
void TBinaryIndex::KVI_UebSEQINDEX(char* key) {
  KVI_UebIDX(0, 0, nullptr, 0, -1, nullptr, 0);
  if (key) KVI_UebIDX(1, 0, key, 0, static_cast<short>(KVI_GetIndexLength()), nullptr, -1);
}

CKVI_AltF1TabCtrl::CKVI_AltF1TabCtrl(TTabControl* tabs, CKVI_AltF1List* dialog,
                                     CKVI_IsamKavi* database, char* initText, char** result,
                                     TModule* module, const char* extra)
    : CKVI_AltF1TabCtrl(tabs, kSeiteStandard, dialog, database, initText, result, module, extra) {}

// The configuration starts zeroed, so its `fields` and `joins` can be freed even if
// ListeEinrichten never ran. Without a dialog there is no list view, and the methods that use it
// return early or skip it.
CKVI_AltF1TabCtrl::CKVI_AltF1TabCtrl(TTabControl* tabs, int resource, CKVI_AltF1List* dialog,
                                     CKVI_IsamKavi* database, char* initText, char** result,
                                     TModule* module, const char*)
    : TDialog(tabs, resource, module),
      isam_(database),
      dialog_(dialog),
      listView_(dialog ? dialog->ListView() : nullptr),
      config_(static_cast<_INITDBLIST*>(std::calloc(1, sizeof(_INITDBLIST)))),
      initText_(initText),
      result_(result),
      tabs_(tabs) {
  // Hidden until the dialog makes it the current page.
  ShowWindow(SW_HIDE);
}

CKVI_AltF1TabCtrl::~CKVI_AltF1TabCtrl() {
  if (tabs_ && TWindow::FromHandle(tabs_->GetHandle())) tabs_->SetFocus();
  // Goes before the window, since the list was built on this window's handle and on config_, which
  // CleanupWindow frees.
  delete dbList_;
  dbList_ = nullptr;
  Destroy(IDCANCEL);
  KonfigurationFreigeben();  // a page whose window never existed
}

void CKVI_AltF1TabCtrl::SetupWindow() {
  // SetResult frees what this pointer holds, so it must be null before the first result is set.
  if (result_) *result_ = nullptr;  // the host's pointer may hold anything: nothing is freed
  auto* edit = dynamic_cast<TEdit*>(GetDlgItem(kStartfeld));
  if (edit && startfeldGrenze_ > 0) edit->LimitText(startfeldGrenze_);
  if (edit && edit->GetWindowText().empty() && initText_) {
    if (const char* feld = ARGV(initText_, 0, ',')) {
      std::string erstes(feld, strnlen(feld, kStartfeldLaenge));
      // A first field of blanks alone leaves the edit empty; text already in the edit is kept.
      if (erstes.find_first_not_of(' ') != std::string::npos) edit->SetText(erstes.c_str());
    }
  }
  if (tabs_) {
    const TTabControl::Attributes& a = tabs_->Attr();
    SetWindowPos(nullptr, a.X, a.Y + kUnterDenReitern, a.W - kRandBreite, a.H - kRandHoehe,
                 kSwpNoZOrder | kSwpNoRedraw | kSwpNoActivate | kSwpNoOwnerZOrder);
  }
  TDialog::SetupWindow();
  // Comes last, so that a page setting up its list finds the start field filled and the window
  // sized.
  InitDbList();
}

void CKVI_AltF1TabCtrl::InitDbList() {}

void CKVI_AltF1TabCtrl::CleanupWindow() {
  KonfigurationFreigeben();
  TDialog::CleanupWindow();
}

void CKVI_AltF1TabCtrl::KonfigurationFreigeben() {
  if (!config_) return;
  std::free(config_->fields);
  std::free(config_->joins);
  std::free(config_);
  // Makes a second call harmless: the destructor calls this again after CleanupWindow.
  config_ = nullptr;
}

void CKVI_AltF1TabCtrl::SetupColumns() {}

std::string CKVI_AltF1TabCtrl::StartText(int maximum) const {
  const TWindow* edit = GetDlgItem(kStartfeld);
  if (!edit) return "";
  const std::string& text = edit->GetWindowText();
  // A negative maximum counts as 0 and gives an empty text; a shorter entry comes back whole.
  return text.substr(0, static_cast<std::size_t>(std::max(maximum, 0)));
}

void CKVI_AltF1TabCtrl::SetStartText(const char* text) {
  if (TWindow* edit = GetDlgItem(kStartfeld)) edit->SetWindowText(text);
}

void CKVI_AltF1TabCtrl::StartList() {
  const TWindow* edit = GetDlgItem(kStartfeld);
  const std::string text = edit ? edit->GetWindowText() : std::string();
  StartListAt(text.c_str(), static_cast<int>(text.size()), nullptr, 0);
}

void CKVI_AltF1TabCtrl::StartListAt(const char* key, int keyLength, const char* condition,
                                    int conditionLength) {
  // The list is placed at the key before the view starts; in the reverse order the view would
  // start from the old position.
  if (dbList_)
    dbList_->KVI_DbInit(key, keyLength, condition, conditionLength, nullptr, 0, nullptr, 0);
  if (!listView_) return;
  listView_->KVI_StartListView();
  if (listView_->KVI_GetNumberOfEntrys() == 0 && dialog_)
    if (TWindow* uebernehmen = dialog_->GetDlgItem(kUebernehmen)) uebernehmen->EnableWindow(false);
}

void CKVI_AltF1TabCtrl::ReiterHinzufuegen(const char* caption) {
  if (tabs_) tabs_->Add(caption);
}

void CKVI_AltF1TabCtrl::SetResult(const std::string* text) {
  if (!result_) return;
  std::free(*result_);
  *result_ = nullptr;
  if (!text) return;
  // The extra zeroed byte ends the string. An empty text thus still gives an allocated string,
  // distinct from the null that means no result, and a failed allocation leaves null.
  auto* kopie = static_cast<char*>(std::calloc(text->size() + 1, 1));
  if (!kopie) return;
  std::memcpy(kopie, text->data(), text->size());
  *result_ = kopie;
}

void CKVI_AltF1TabCtrl::TakeSelection(const char* row) {
  if (!row) return SetResult(nullptr);
  const std::string zeile = row;
  // "D", a tab and "Deutschland" give "D"; a row without a tab is taken whole.
  const std::string erste = zeile.substr(0, zeile.find('\t'));
  SetResult(&erste);
}

// Takes over the index and condition objects: if an allocation fails they are deleted here, so the
// caller must not delete them. Both conditions may be the same object, which is then deleted once.
// The configuration keeps pointers to the table, record and index names, not copies, so these
// texts must outlive it.
void CKVI_AltF1TabCtrl::ListeEinrichten(const kvi::findlist::Liste& liste, const char* dataPath,
                                        CKVI_TUebSeq* index, CKVI_TUebSeq* condition1,
                                        CKVI_TUebSeq* condition2, unsigned char flag) {
  // At least one element is asked for, because calloc may return null for a size of zero, which
  // would look like a failure below.
  auto* felder = static_cast<_DBLISTFIELD*>(
      std::calloc(std::max<std::size_t>(liste.felder.size(), 1), sizeof(_DBLISTFIELD)));
  auto* joins =
      liste.joins.empty()
          ? nullptr
          : static_cast<_DBLISTJOIN*>(std::calloc(liste.joins.size(), sizeof(_DBLISTJOIN)));
  if (!config_ || !felder || (!liste.joins.empty() && !joins)) {
    std::free(felder);
    std::free(joins);
    delete index;
    if (condition2 != condition1) delete condition2;
    delete condition1;
    return;
  }
  for (std::size_t i = 0; i < liste.felder.size(); ++i) felder[i].name = liste.felder[i];
  std::copy(liste.joins.begin(), liste.joins.end(), joins);
  // The arrays of an earlier setup go first, as the assignment below overwrites the only pointers
  // to them.
  std::free(config_->fields);
  std::free(config_->joins);
  *config_ = _INITDBLIST{};
  config_->database = isam_;
  config_->table = liste.tabelle;
  config_->recordDefinition = liste.satzart;
  config_->index = liste.index;
  config_->dataPath = dataPath;
  config_->indexObject = index;
  config_->condition1 = condition1;
  config_->condition2 = condition2;
  config_->flag = flag;
  config_->value = 0;
  config_->joinCount = static_cast<int32_t>(liste.joins.size());
  config_->joins = joins;
  config_->fieldCount = static_cast<int32_t>(liste.felder.size());
  config_->fields = felder;
  delete dbList_;
  dbList_ = new CKVI_DBList(GetHandle(), config_, nullptr);
  // The objects know their table before the first start (a page asks its index for its length).
  for (CKVI_TUebSeq* objekt : {index, condition1, condition2})
    if (objekt)
      objekt->Bind(isam_, liste.tabelle ? liste.tabelle : "", liste.satzart ? liste.satzart : "",
                   liste.index ? liste.index : "");
}

void CKVI_AltF1TabCtrl::SpaltenSetzen(int listId, const std::vector<kvi::findlist::Spalte>& spalten,
                                      RowFormatter formatter) {
  if (!listView_) return;
  auto* attribute = static_cast<_LV_ATTR*>(
      std::calloc(std::max<std::size_t>(spalten.size(), 1), sizeof(_LV_ATTR)));
  if (!attribute) return;
  for (std::size_t i = 0; i < spalten.size(); ++i) {
    attribute[i].width = spalten[i].breite;
    attribute[i].alignment = spalten[i].ausrichtung;
    attribute[i].heading = spalten[i].titel;
  }
  listView_->KVI_SetColumns(listId, static_cast<int>(spalten.size()), attribute, formatter,
                            nullptr);
  // Needs dbList_, so ListeEinrichten has to run before this method; otherwise the view gets its
  // columns but no list.
  if (dbList_) listView_->KVI_SetDBObject(dbList_->GetHandle(), true);
  std::free(attribute);
}
