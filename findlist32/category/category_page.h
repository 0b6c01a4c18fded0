// The category tree of measures: main categories, their sub categories and the measures bound to
// a sub category, restricted to the sub-category codes the host names after ";" in its start
// text. The one page of the tree dialog; it fills a tree window instead of the list view and
// writes the result itself, "caption,number,code", whenever a measure is selected.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "findlist32/page/page_base.h"
#include "uibase3/tree_window.h"

// The node types of the tree.
constexpr int kKnotenWurzel = 100;
constexpr int kKnotenHauptkategorie = 101;
constexpr int kKnotenUnterkategorie = 102;
constexpr int kKnotenMassnahme = 103;

// Main categories: D_CAT_MAIN equal to the fill's key.
class TCategoryCondition : public CKVI_TUebSeq {
 public:
  using CKVI_TUebSeq::CKVI_TUebSeq;
  KVI_VISIBLE void KVI_UebSEQBEDI(char* condition) override;
};
// Sub categories: D_CAT_ICODE equal to the code (bytes 4 to 7 of the key) and D_CAT_MAIN equal
// to the main category (bytes 0 to 3).
class TSubCategoryCondition : public CKVI_TUebSeq {
 public:
  using CKVI_TUebSeq::CKVI_TUebSeq;
  KVI_VISIBLE void KVI_UebSEQBEDI(char* condition) override;
};
// Measures of a sub category: D_CI_CM_AUTO equal to the key.
KVI_BEDINGUNGSKLASSE(TCatBindCondition);

// The row of a category: name, number and code. With a filter, a main category is taken only
// when it has a sub category with one of the filter's codes.
class TCategoryRecord : public CKVI_TUebSeq {
 public:
  TCategoryRecord(const char* table, const char* recordDefinition,
                  const std::vector<int32_t>* filter);
  KVI_VISIBLE void KVI_UebSEQSTRING(char* text) override;

 private:
  const std::vector<int32_t>* filter_;
};

// The sub-category codes of a filter text ("5,7"); a code that is no number is left out, so it
// selects nothing.
std::vector<int32_t> KategorieFilter(const std::string& text);

class TCategoryTreeWindow : public CKVI_BaseTreeWindow {
 public:
  // The start text split at its first ";": the part before it is kept, the part after it is
  // the filter (empty when there is none).
  TCategoryTreeWindow(TWindow* parent, CKVI_IsamKavi* database, const char* startText,
                      TModule* module);
  bool Find(TEventInfo& info) override;

  const std::string& Filter() const { return filterText_; }

  // Entry 1 receives the number of "WM_KVI_ADDTOPICNODE" when the library is loaded.
  static TResponseTableEntry<TCategoryTreeWindow> Responses[];

 protected:
  // The children of a node by its type: main categories under the root, the filter's sub
  // categories (in the filter's order) under a main category, the bound measures under a sub
  // category; then sorted by caption.
  void ItemExpanding(HTREEITEM node) override;

 private:
  // The double click goes on to the page.
  long Doppelklick(WPARAM wParam, LPARAM lParam);
  // "WM_KVI_ADDTOPICNODE": a measure row added as the last child of the block's parent.
  long ThemenKnoten(WPARAM wParam, LPARAM lParam);
  void MassnahmenLesen(HTREEITEM node);

  std::string first_;
  std::string filterText_;
  std::vector<int32_t> filter_;
};

// What "WM_KVI_ADDTOPICNODE" carries in its second parameter.
struct TKVI_TopicNode {
  HTREEITEM parent;
  int type;
  const char* row;
};

class CKVI_CategoryList : public CKVI_AltF1TabCtrl {
 public:
  CKVI_CategoryList(KVI_SEITE_PARAMETER);
  ~CKVI_CategoryList() override;
  bool Find(TEventInfo& info) override;
  // The root node, opened.
  void InitDbList() override;

  TCategoryTreeWindow* Tree() const { return tree_.get(); }
  static TResponseTableEntry<CKVI_CategoryList> Responses[];

 private:
  // TVN_SELCHANGED: a measure enables "Übernehmen" and becomes the result; any other node
  // disables it and clears the result.
  long AuswahlGeaendert(WPARAM wParam, LPARAM lParam);
  // A double click on a measure: "Übernehmen", as a click on it.
  long Doppelklick(WPARAM wParam, LPARAM lParam);

  char* startText_ = nullptr;
  std::unique_ptr<TCategoryTreeWindow> tree_;
};
