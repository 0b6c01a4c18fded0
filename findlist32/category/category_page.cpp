/*
 * Shows categories and their measures as a tree on one page and turns a selected measure into the
 * result text. The start text gives the tree a filter of category codes, which decides the main
 * categories shown and the sub categories under them. Levels are read when a node expands: the two
 * category levels through Fuellen, the measures through a CKVI_DBList whose rows come back to the
 * tree as messages. A change of selection then reaches CKVI_CategoryList, which looks up the sub
 * category's code and enables or disables the accept button.
 */
#include "findlist32/category/category_page.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/dialog_guard.h"
#include "common/gate.h"
#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/dialog/selection_dialog.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"
#include "officecore3/database.h"

using namespace kvi::findlist;

namespace {

// The child id of the tree; the page's notification entry uses the same id to receive selection
// changes.
constexpr int kBaum = 101;
constexpr int kBaumX = 10;
constexpr int kBaumY = 10;
constexpr int kBaumBreite = 315;
constexpr int kBaumHoehe = 245;
constexpr unsigned kWurzelText = 32218;  // "Maßnahmen"
constexpr int kBilder = 1;
constexpr int kBildBreite = 20;
constexpr uint32_t kMaskeWeiss = 0xFFFFFF;

constexpr const char* kKategorie = kvi::tabelle::kCATEGORY;
constexpr const char* kKategorieSatz = kvi::tabelle::kCATEGORYSA;
constexpr const char* kKategorieFelder = "D_CAT_MAIN,D_CAT_AUTO,D_CAT_NAME,D_CAT_ICODE,D_CAT_TYPE";
// Main category and code, 8 bytes: a fill from (main, code) starts exactly there.
constexpr const char* kIndexCode = "I_CAT_ICODE";
constexpr std::size_t kCodeSchluessel = 8;

// MassnahmenLesen copies these fields and the join into the list's configuration, in this order.
// The bindings supply the link to a category, the joined table the measure.
const Liste kMassnahmen{
    kvi::tabelle::kCATBIND,
    kvi::tabelle::kCATBINDSA,
    "I_CI_CM_AUTO",
    {"D_HM_NAME", "D_CI_AUTO", "D_HM_AUTO", "D_CI_CM_AUTO", "D_CI_HM_AUTO"},
    {{kvi::tabelle::kHMEASURE, kvi::tabelle::kHMEASURESA, nullptr, "CATEGORY_HMEASURE"}}};

// A 32-bit number out of a code of the filter: digits (a sign allowed) and blanks around them.
bool Code(std::string text, int32_t& code) {
  // Text of blanks alone is turned away before the number is read, so empty places between commas
  // are simply skipped.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const kvi::Geprueft<long> value = kvi::AnzahlLesen(text, "Der Code", kvi::kJedeNummer);
  if (!value) return false;
  code = static_cast<int32_t>(*value);
  return true;
}

// One line of categories under `node`: the fill from `key` with the condition and record given.
void Fuellen(HTREEITEM node, int type, CKVI_IsamKavi* database, std::string key,
             CKVI_TUebSeq& bedingung, const std::vector<int32_t>* filter) {
  // Key and condition are read as raw bytes, so the buffer must have the full eight even when the
  // caller passes an empty key, as the root does.
  key.resize(kCodeSchluessel, '\0');
  TBinaryIndex index;
  index.Bind(database, kKategorie, kKategorieSatz, kIndexCode);
  TCategoryRecord satz(kKategorie, kKategorieSatz, filter);
  satz.Bind(database, kKategorie, kKategorieSatz, "");
  bedingung.Bind(database, kKategorie, kKategorieSatz, kIndexCode);
  // Carries the parent and the type of the new nodes to AddNodeCallBack through its untyped
  // argument. Like the index and the record it is a local and valid only during the fill.
  TKVI_NodeContext ziel{node, type, 0};
  KVI_FillListBox(nullptr, 100, nullptr, false, false, nullptr, key.data(), nullptr, &bedingung,
                  &index, &satz, -1, AddNodeCallBack, reinterpret_cast<void**>(&ziel), 3, false, 1);
}

}  // namespace

// Keeps the order and the duplicates of the text and drops what is not a number. "12, 7,,5" gives
// 12, 7 and 5: the piece between the two adjacent commas is blank.
std::vector<int32_t> KategorieFilter(const std::string& text) {
  std::vector<int32_t> codes;
  std::size_t start = 0;
  // The start may equal the size once, after a trailing comma; that last piece is empty and is
  // dropped. Without a further comma the start moves to size + 1 and the loop ends.
  while (start <= text.size() && !text.empty()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    int32_t code = 0;
    if (Code(text.substr(start, comma - start), code)) codes.push_back(code);
    start = comma + 1;
  }
  return codes;
}

void TCategoryCondition::KVI_UebSEQBEDI(char* condition) {
  KVI_UebBED(kFeldTest, "D_CAT_MAIN", 0, kGanz, kGleich, condition, 0, kEnde);
}

// Expects eight bytes: the main category's number in bytes 0 to 3 and the code in bytes 4 to 7.
// For main category 7 and code 12 the first test reads the 12 and the second the 7. A null
// condition is passed on as null, not offset by 4.
void TSubCategoryCondition::KVI_UebSEQBEDI(char* condition) {
  KVI_UebBED(kFeldTest, "D_CAT_ICODE", 0, 4, kGleich, condition ? condition + 4 : nullptr, 0, kUnd);
  KVI_UebBED(kFeldTest, "D_CAT_MAIN", 0, 4, kGleich, condition, 0, kEnde);
}

void TCatBindCondition::KVI_UebSEQBEDI(char* condition) {
  KVI_UebBED(kFeldTest, "D_CI_CM_AUTO", 0, kGanz, kGleich, condition, 0, kEnde);
}

// The filter is only pointed to and must outlive the record. Null means no filtering, which
// differs from an empty filter.
TCategoryRecord::TCategoryRecord(const char* table, const char* recordDefinition,
                                 const std::vector<int32_t>* filter)
    : CKVI_TUebSeq(table, recordDefinition), filter_(filter) {}

// Writes the row first and empties it again when the filter refuses the category. With a filter
// that holds no codes the loop finds nothing, so all main categories are refused; with a null
// filter all keep their row.
void TCategoryRecord::KVI_UebSEQSTRING(char* text) {
  if (!text) return;
  KVI_UebSeqString(text, kKVI_ZeilenText, "D_CAT_NAME,D_CAT_AUTO,D_CAT_ICODE");
  if (!filter_) return;
  // A main category is taken when it has a sub category with one of the codes. The probes read
  // records of their own, so the fill's position stays where it is.
  char* nummer = nullptr;
  // The field's text is handed over in memory that has to be released with KVI_FreeMemory, so the
  // number is taken out before that.
  KVI_GetFieldInfo("D_CAT_AUTO", &nummer, nullptr);
  const int32_t haupt = nummer ? static_cast<int32_t>(kvi::LiteralZahl(nummer)) : 0;
  KVI_FreeMemory(&nummer);
  CKVI_ClassBase probe(BoundDatabase(), kKategorie, kKategorieSatz);
  for (const int32_t code : *filter_) {
    // The key is the main category's number followed by the code, four bytes each. It is built
    // anew for each code, since DoRecord takes a writable buffer.
    std::string key = VierBytes(haupt) + VierBytes(code);
    if (probe.Record() && probe.DoRecord(key.data(), "I_CAT_SUB", ISAM_GET_EQUAL) == ISAM_OK)
      return;
  }
  text[0] = '\0';
}

TResponseTableEntry<TCategoryTreeWindow> TCategoryTreeWindow::Responses[] = {
    EvRegistered(WM_LBUTTONDBLCLK, &TCategoryTreeWindow::Doppelklick),
    EvRegistered(0u, &TCategoryTreeWindow::ThemenKnoten),  // "WM_KVI_ADDTOPICNODE", set at load
};

// Splits the start text at its semicolons: "ab;12,7;x" gives the first part "ab" and the filter
// text "12,7", and the rest is ignored. Without a semicolon the whole text is the first part and
// there is no filter.
TCategoryTreeWindow::TCategoryTreeWindow(TWindow* parent, CKVI_IsamKavi* database,
                                         const char* startText, TModule* module)
    : CKVI_BaseTreeWindow(parent, kBaum, kBaumX, kBaumY, kBaumBreite, kBaumHoehe, database,
                          module) {
  const std::string text = startText ? startText : "";
  const std::size_t semikolon = text.find(';');
  first_ = text.substr(0, semikolon);
  if (semikolon != std::string::npos) {
    const std::size_t ende = text.find(';', semikolon + 1);
    // For "ab;12,7;x" the semicolons are at 2 and 7, so the length is 7 - 2 - 1 = 4. Without a
    // second semicolon the length is npos and takes the rest.
    filterText_ =
        text.substr(semikolon + 1, ende == std::string::npos ? ende : ende - semikolon - 1);
  }
  filter_ = KategorieFilter(filterText_);
}

// The window's own table is asked first; the base class only gets events that have no entry here.
bool TCategoryTreeWindow::Find(TEventInfo& info) {
  return kvi::GeschuetztFinden(this, Responses, info) || CKVI_BaseTreeWindow::Find(info);
}

// Hands the double click to the page, which decides by the selected node whether it accepts.
long TCategoryTreeWindow::Doppelklick(WPARAM wParam, LPARAM lParam) {
  if (Parent) Parent->HandleMessage(WM_LBUTTONDBLCLK, wParam, lParam);
  return 0;
}

// Adds one node from a block that belongs to the sender and is used only during the message. The
// row is copied because the callback takes writable text, and the copy is released here
// afterwards.
long TCategoryTreeWindow::ThemenKnoten(WPARAM, LPARAM lParam) {
  const auto* block = reinterpret_cast<const TKVI_TopicNode*>(lParam);
  if (!block || !block->row) return 0;
  char* zeile = strdup(block->row);
  if (!zeile) return 0;
  TKVI_NodeContext ziel{block->parent, block->type, 0};
  AddNodeCallBack(GetHandle(), 0, reinterpret_cast<void**>(&ziel), zeile, 0, 0, 0, 0, 0, nullptr);
  std::free(zeile);
  return 0;
}

// Reads the level below the node, by its type: main categories under the root, sub categories
// under a main category, measures under a sub category. Other types read nothing.
void TCategoryTreeWindow::ItemExpanding(HTREEITEM node) {
  switch (node->type) {
    case kKnotenWurzel: {
      TCategoryCondition bedingung(kKategorie, kKategorieSatz, kKategorieFelder, "UC");
      // The text, not the list of codes, decides whether a filter applies. A text without a
      // readable code therefore still filters, and shows no main category.
      Fuellen(node, kKnotenHauptkategorie, Database(), std::string(), bedingung,
              filterText_.empty() ? nullptr : &filter_);
      break;
    }
    case kKnotenHauptkategorie:
      // The filter's sub categories in its order; an empty filter shows none.
      for (const int32_t code : filter_) {
        TSubCategoryCondition bedingung(kKategorie, kKategorieSatz, kKategorieFelder, "UC");
        // One fill for each code, so a code that stands twice in the filter is filled twice.
        Fuellen(node, kKnotenUnterkategorie, Database(), VierBytes(node->number) + VierBytes(code),
                bedingung, nullptr);
      }
      break;
    case kKnotenUnterkategorie:
      MassnahmenLesen(node);
      break;
    default:
      break;
  }
  SortChildren(node, true);
}

// Reads the measures bound to a sub category and adds each as a child. The three blocks are zeroed
// by calloc; if one is missing, nothing is read and the others are still released, since free
// accepts null.
void TCategoryTreeWindow::MassnahmenLesen(HTREEITEM node) {
  auto* config = static_cast<_INITDBLIST*>(std::calloc(1, sizeof(_INITDBLIST)));
  auto* felder =
      static_cast<_DBLISTFIELD*>(std::calloc(kMassnahmen.felder.size(), sizeof(_DBLISTFIELD)));
  auto* joins =
      static_cast<_DBLISTJOIN*>(std::calloc(kMassnahmen.joins.size(), sizeof(_DBLISTJOIN)));
  if (config && felder && joins) {
    for (std::size_t i = 0; i < kMassnahmen.felder.size(); ++i)
      felder[i].name = kMassnahmen.felder[i];
    for (std::size_t i = 0; i < kMassnahmen.joins.size(); ++i) joins[i] = kMassnahmen.joins[i];
    config->database = Database();
    config->table = kMassnahmen.tabelle;
    config->recordDefinition = kMassnahmen.satzart;
    config->index = kMassnahmen.index;
    config->indexObject = new TBinaryIndex;
    config->condition1 = new TCatBindCondition;
    config->condition2 = new TCatBindCondition;
    config->flag = 1;  // the condition is the sub category's number as its four bytes
    config->joinCount = static_cast<int32_t>(kMassnahmen.joins.size());
    config->joins = joins;
    config->fieldCount = static_cast<int32_t>(kMassnahmen.felder.size());
    config->fields = felder;
    // The list receives the configuration by pointer, and that points to the fields and joins. All
    // three must stay until the list is deleted, hence the order at the end.
    auto* liste = new CKVI_DBList(GetHandle(), config, nullptr);
    const std::string key = VierBytes(node->number);
    // The sub category's number serves twice, as the key and as the condition, four bytes each
    // time. The key is a named local so that its bytes last through the start.
    liste->KVI_DbInit(key.data(), 4, key.data(), 4, nullptr, 0, nullptr, 0);
    // Zeroed, so that the free below gets null when the start returns no rows.
    _DBLISTGETDATA daten{};
    if (liste->KVI_DBStart(&daten) == ISAM_OK && daten.rows) {
      const std::vector<std::string> zeilen = [&] {
        std::vector<std::string> z;
        std::string alle = daten.rows;
        std::size_t start = 0;
        // Bounded by the count and by the text: for "A|B" with count 2 the second piece finds no
        // further separator and ends the loop. A separator after the last row adds no empty piece,
        // because the count stops first.
        for (int i = 0; i < daten.count; ++i) {
          const std::size_t strich = alle.find('|', start);
          z.push_back(alle.substr(start, strich == std::string::npos ? strich : strich - start));
          if (strich == std::string::npos) break;
          start = strich + 1;
        }
        return z;
      }();
      for (const std::string& zeile : zeilen) {
        TKVI_TopicNode block{node, kKnotenMassnahme, zeile.c_str()};
        // Goes through the registered message to ThemenKnoten. The block and the row text are
        // locals, which works because HandleMessage returns only after the node has been added.
        HandleMessage(ThemenKnotenNachricht(), 0, reinterpret_cast<LPARAM>(&block));
      }
    }
    std::free(daten.rows);
    delete liste;
  }
  std::free(felder);
  std::free(joins);
  std::free(config);
}

TResponseTableEntry<CKVI_CategoryList> CKVI_CategoryList::Responses[] = {
    EvNotify(kBaum, TVN_SELCHANGED, &CKVI_CategoryList::AuswahlGeaendert),
    EvRegistered(WM_LBUTTONDBLCLK, &CKVI_CategoryList::Doppelklick),
};

// Keeps a copy of the start text, released in the destructor; a missing text stays null, which the
// tree's constructor accepts.
CKVI_CategoryList::CKVI_CategoryList(KVI_SEITE_PARAMETER)
    : CKVI_AltF1TabCtrl(tabs, kSeiteBaum, dialog, database, initText, result, module, extra),
      startText_(initText ? strdup(initText) : nullptr) {
  ReiterHinzufuegen("Maßnahmen");
  tree_ = std::make_unique<TCategoryTreeWindow>(this, database, startText_, module);
  tree_->AddStyles(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP |
                   TVS_SHOWSELALWAYS | WS_VISIBLE);
  tree_->AddExStyles(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES);
  char wurzel[64] = {};
  LoadStringA(BibliotheksInstanz(), kWurzelText, wurzel, sizeof wurzel);
  // Only the root has a fixed caption; the other nodes take theirs from the rows read. Measures
  // alone have the last flag false: they are the lowest level, and ItemExpanding reads nothing
  // below them.
  const TKVI_NodeDefinition definitionen[] = {
      {kKnotenWurzel, wurzel, 2, true},
      {kKnotenHauptkategorie, nullptr, 3, true},
      {kKnotenUnterkategorie, nullptr, 4, true},
      {kKnotenMassnahme, nullptr, 5, false},
  };
  tree_->SetNodeDefinition(definitionen, 4);
  tree_->SetImageList(kBilder, kBildBreite, kMaskeWeiss);
}

// The tree is a child window of this page and goes first, while its parent still exists.
CKVI_CategoryList::~CKVI_CategoryList() {
  tree_.reset();
  std::free(startText_);
}

bool CKVI_CategoryList::Find(TEventInfo& info) {
  return kvi::GeschuetztFinden(this, Responses, info) || CKVI_AltF1TabCtrl::Find(info);
}

// Adds the root and expands it at once, so that the main categories are there when the page opens.
void CKVI_CategoryList::InitDbList() {
  tree_->Expand(tree_->AddNode(nullptr, kKnotenWurzel, 0, nullptr));
}

// Sets the result for the new selection. The parameter is read as the tree node itself, not as a
// Windows notification block, and may be null.
long CKVI_CategoryList::AuswahlGeaendert(WPARAM, LPARAM lParam) {
  const auto* knoten = reinterpret_cast<const TKVI_TreeNode*>(lParam);
  TWindow* uebernehmen = dialog_ ? dialog_->GetDlgItem(kUebernehmen) : nullptr;
  // The code of the measure's sub category, read by its number.
  long code = 0;
  bool gefunden = false;
  // Only a measure below a sub category can give a result, because the code comes from its parent.
  if (knoten && knoten->type == kKnotenMassnahme && knoten->parent) {
    CKVI_ClassBase kategorie(isam_, kKategorie, kKategorieSatz);
    std::string key = VierBytes(knoten->parent->number);
    // The three steps depend on each other, and the first failure skips the rest. The selection
    // then counts as not found: the button is disabled and the result cleared.
    gefunden = kategorie.Record() &&
               kategorie.DoRecord(key.data(), "I_CAT_AUTO", ISAM_GET_EQUAL) == ISAM_OK &&
               kategorie.GetLongField(&code, "D_CAT_ICODE") == ISAM_OK;
  }
  if (uebernehmen) uebernehmen->EnableWindow(gefunden);
  if (!gefunden) {
    TakeSelection(nullptr);
    return 0;
  }
  // The result's fields are separated by commas: a comma of the measure's name goes over as a
  // blank, so that the number and the code stay in their fields.
  std::string name = knoten->caption;
  std::replace(name.begin(), name.end(), ',', ' ');
  // A measure "Klage,Eil" with number 5 under a sub category with code 12 gives "Klage Eil,5,12".
  const std::string text = name + "," + std::to_string(knoten->number) + "," + std::to_string(code);
  TakeSelection(text.c_str());
  return 0;
}

// Accepts with the same command id as the button, and only on a measure; on other nodes the double
// click has no effect here.
long CKVI_CategoryList::Doppelklick(WPARAM, LPARAM) {
  const HTREEITEM knoten = tree_->GetSelection();
  if (knoten && knoten->type == kKnotenMassnahme && dialog_) dialog_->Command(kUebernehmen);
  return 0;
}
