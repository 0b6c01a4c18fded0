// The page base of the selection dialog: every tab of "Auswahlliste" is a page, a child dialog in
// the dialog's tab control that lists one table in the dialog's shared list view, with its own
// start key, filter, columns and result text. The pages of every list derive from it.
#pragma once

#include <vector>

#include "common/visibility.h"
#include "officecore3/list_source.h"
#include "owl/owl.h"
#include "uibase3/list_view.h"

class CKVI_AltF1List;

// The constructor parameters of a page on the standard resource, in the order of the page base,
// and the same as arguments.
#define KVI_SEITE_PARAMETER                                                           \
  TTabControl *tabs, CKVI_AltF1List *dialog, CKVI_IsamKavi *database, char *initText, \
      char **result, TModule *module, const char *extra
#define KVI_SEITE_ARGUMENTE tabs, dialog, database, initText, result, module, extra

// A condition class of a page: it declares its terms in KVI_UebSEQBEDI (exported, the list
// source calls it back).
#define KVI_BEDINGUNGSKLASSE(Klasse)                           \
  class Klasse : public CKVI_TUebSeq {                         \
   public:                                                     \
    KVI_VISIBLE void KVI_UebSEQBEDI(char* condition) override; \
  }

namespace kvi::findlist {

// A column of the list view: width and heading (0 and null: hidden), alignment.
struct Spalte {
  int breite = 0;
  const char* titel = nullptr;
  int ausrichtung = 0;
};
// What a page lists: table, record definition, index, the fields of a row (in column order)
// and the joins.
struct Liste {
  const char* tabelle = nullptr;
  const char* satzart = nullptr;
  const char* index = nullptr;
  std::vector<const char*> felder;
  std::vector<_DBLISTJOIN> joins;
};
// A page's list with its columns, listId and row formatter.
struct Seitenbild {
  Liste liste;
  std::vector<Spalte> spalten;
  int listId = 0;
  RowFormatter formatter = nullptr;
};

}  // namespace kvi::findlist

// The index object of most pages: it opens the index and, only when a key is given, sets the
// start key with the key's text length (a key holding an integer is cut at its first zero byte).
class TDefaultIndex : public CKVI_TUebSeq {
 public:
  KVI_VISIBLE void KVI_UebSEQINDEX(char* key) override;
};

// The index object for keys of the index's full length, which may hold any byte.
class TBinaryIndex : public CKVI_TUebSeq {
 public:
  KVI_VISIBLE void KVI_UebSEQINDEX(char* key) override;
};

class CKVI_AltF1TabCtrl : public TDialog {
 public:
  // A page on the standard page resource 1002 (group "listen ab", edit 212), or on `resource`.
  // The page is a child of the tab control and takes the dialog's list view; the extra text is
  // accepted and not used.
  CKVI_AltF1TabCtrl(TTabControl* tabs, CKVI_AltF1List* dialog, CKVI_IsamKavi* database,
                    char* initText, char** result, TModule* module, const char* extra);
  CKVI_AltF1TabCtrl(TTabControl* tabs, int resource, CKVI_AltF1List* dialog,
                    CKVI_IsamKavi* database, char* initText, char** result, TModule* module,
                    const char* extra);
  // Focus to the tab control, the list source deleted, the window destroyed.
  ~CKVI_AltF1TabCtrl() override;

  // No result yet; the first comma field of the start text into an empty edit 212; the page
  // placed in the tab control; then InitDbList.
  void SetupWindow() override;
  // Configures the list source (nothing in the base).
  virtual void InitDbList();
  // Frees the list configuration with its field and join arrays.
  void CleanupWindow() override;
  // Columns of the list view (nothing in the base).
  virtual void SetupColumns();
  // Starts the list from the text of edit 212, without condition text.
  virtual void StartList();
  // The row's first TAB column as the result (a null row: no result).
  virtual void TakeSelection(const char* row);
  // The one way a page (re)starts its list. A start that shows no row disables "Übernehmen" for
  // the rest of the dialog.
  void StartListAt(const char* key, int keyLength, const char* condition, int conditionLength);
  // Shows `text` in edit 212 and starts the list with it as key, without condition text.
  void StartMitText(const std::string& text) {
    SetStartText(text.c_str());
    StartListAt(text, std::string());
  }
  // The same with a key and a condition text of their own lengths (any bytes).
  void StartListAt(const std::string& key, const std::string& condition) {
    StartListAt(key.data(), static_cast<int>(key.size()), condition.data(),
                static_cast<int>(condition.size()));
  }

  // Reading the page (tests and the dialog).
  _INITDBLIST* Configuration() const { return config_; }
  CKVI_DBList* ListSource() const { return dbList_; }
  CKVI_AltF1List* Dialog() const { return dialog_; }

 protected:
  // The text of edit 212, at most `maximum` characters.
  std::string StartText(int maximum) const;
  void SetStartText(const char* text);
  // Limits what can be typed into edit 212 (EM_LIMITTEXT) once the page window exists.
  void StartfeldBegrenzen(int limit) { startfeldGrenze_ = limit; }
  // Adds the page's tab to the tab control (the tab order is the order of the pages).
  void ReiterHinzufuegen(const char* caption);
  // `*result_` becomes `text` (a calloc text of its length plus one); null: no result. A result
  // that a page stored before is freed.
  void SetResult(const std::string* text);

  // Fills the list configuration (database, the list, the data path, the index object, two
  // condition objects, the flag) and creates the list source on the page window. The objects go
  // to the list source.
  void ListeEinrichten(const kvi::findlist::Liste& liste, const char* dataPath, CKVI_TUebSeq* index,
                       CKVI_TUebSeq* condition1, CKVI_TUebSeq* condition2, unsigned char flag = 0);
  // Frees the list configuration with its arrays (once).
  void KonfigurationFreigeben();
  // The columns of list `listId` with the row formatter, the list view bound to the source.
  void SpaltenSetzen(int listId, const std::vector<kvi::findlist::Spalte>& spalten,
                     RowFormatter formatter = nullptr);
  // The same from a page's picture.
  void SpaltenSetzen(const kvi::findlist::Seitenbild& bild) {
    SpaltenSetzen(bild.listId, bild.spalten, bild.formatter);
  }

  CKVI_IsamKavi* isam_;
  CKVI_AltF1List* dialog_;
  CKVI_ListView* listView_;
  CKVI_DBList* dbList_ = nullptr;
  _INITDBLIST* config_ = nullptr;
  char* initText_;
  char** result_;
  TTabControl* tabs_;

 private:
  int startfeldGrenze_ = 0;
};

// A page with the usual list: the list of its picture (kvi::findlist::Seitenbild), the
// standard index object and two objects of the page's condition class, the picture's columns.
template <class Bedingung, class Index = TDefaultIndex>
class CKVI_ListenSeite : public CKVI_AltF1TabCtrl {
 public:
  CKVI_ListenSeite(const kvi::findlist::Seitenbild& bild, TTabControl* tabs, int resource,
                   CKVI_AltF1List* dialog, CKVI_IsamKavi* database, char* initText, char** result,
                   TModule* module, const char* extra)
      : CKVI_AltF1TabCtrl(tabs, resource, dialog, database, initText, result, module, extra),
        bild_(&bild) {}
  void InitDbList() override {
    ListeEinrichten(bild_->liste, DatenPfad(), new Index, new Bedingung, new Bedingung);
  }
  void SetupColumns() override { SpaltenSetzen(*bild_); }

 protected:
  // The data path of the list (null: the office database).
  virtual const char* DatenPfad() const { return nullptr; }

  const kvi::findlist::Seitenbild* bild_;
};
