/*
 * Holds a tree of typed nodes under an invisible root and fills branches on demand. Expand calls
 * ItemExpanding the first time a node is opened; code run from there can add children directly
 * with AddNode or pass result rows to AddNodeCallBack, which does it for them. Each node owns its
 * children, while the handles given out are plain pointers to them. Printing and path lookup go
 * only through open nodes, so both work on what is visible.
 */
#include "uibase3/tree_window.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

std::string Upper(const std::string& text) {
  std::string upper = text;
  // toupper is defined only for unsigned char values and EOF, so a negative char has to be cast
  // first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Prints the children of `node`, not the node itself, so the root never appears. The mark follows
// the type's definition, not the presence of children: an expandable node that is still empty
// shows "+". Each level indents by two spaces.
void Print(const TKVI_TreeNode& node, HTREEITEM selected, int depth,
           std::vector<std::string>& lines) {
  for (const auto& child : node.children) {
    const bool open = child->expanded;
    const bool expandable = child->tree && child->tree->Definition(child->type) &&
                            child->tree->Definition(child->type)->expandable;
    const char* mark = !expandable ? " " : open ? "-" : "+";
    lines.push_back(std::string(child.get() == selected ? "> " : "  ") +
                    std::string(2 * depth, ' ') + mark + " " + child->caption);
    if (open) Print(*child, selected, depth + 1, lines);
  }
}

}  // namespace

// Adds one row as a child of the node in the context, which must be the address of a
// TKVI_NodeContext passed as void**. "Meier\t42\tx" gives the caption "Meier" and the number 42,
// as strtol stops at the second TAB; a row without a TAB is all caption with number 0. Returns 1
// for an added row, 0 when the target or the line is missing.
int AddNodeCallBack(HWND, short, void** context, char* line, unsigned long, short, short, short,
                    short, CKVI_TUebSeq*) {
  auto* ziel = reinterpret_cast<TKVI_NodeContext*>(context);
  if (!ziel || !ziel->parent || !ziel->parent->tree || !line) return 0;
  const std::string row = line;
  const std::size_t tab = row.find('\t');
  const std::string caption = row.substr(0, tab);
  const std::string rest = tab == std::string::npos ? std::string() : row.substr(tab + 1);
  const int32_t number = static_cast<int32_t>(std::strtol(rest.c_str(), nullptr, 10));
  ziel->parent->tree->AddNode(ziel->parent, ziel->type, number, caption.c_str());
  return 1;
}

CKVI_BaseTreeWindow::CKVI_BaseTreeWindow(TWindow* parent, int id, int x, int y, int width,
                                         int height, CKVI_IsamKavi* database, TModule*)
    : TTreeWindowBase(parent), database_(database) {
  SetId(id);
  SetWindowPos(nullptr, x, y, width, height, 0);
  root_.tree = this;
  // FindNode stops at closed nodes, so without this no path would lead anywhere.
  root_.expanded = true;
}

CKVI_BaseTreeWindow::~CKVI_BaseTreeWindow() = default;

void CKVI_BaseTreeWindow::SetNodeDefinition(const TKVI_NodeDefinition* definitions, int count) {
  definitions_.assign(definitions, definitions + std::max(count, 0));
  definitionCaptions_.clear();
  for (const TKVI_NodeDefinition& d : definitions_)
    definitionCaptions_.push_back(d.caption ? d.caption : "");
  // A second loop, because the caption vector may move its strings while it grows, and pointers
  // taken earlier would dangle. From here on the definitions no longer depend on the caller's
  // texts.
  for (std::size_t i = 0; i < definitions_.size(); ++i)
    definitions_[i].caption = definitionCaptions_[i].c_str();
}

const TKVI_NodeDefinition* CKVI_BaseTreeWindow::Definition(int type) const {
  for (const TKVI_NodeDefinition& d : definitions_)
    if (d.type == type) return &d;
  return nullptr;
}

void CKVI_BaseTreeWindow::SetImageList(int bitmap, int width, uint32_t maskColour) {
  bitmap_ = bitmap;
  imageWidth_ = width;
  mask_ = maskColour;
}

HTREEITEM CKVI_BaseTreeWindow::AddNode(HTREEITEM parent, int type, int32_t number,
                                       const char* caption) {
  TKVI_TreeNode* into = parent ? parent : &root_;
  auto node = std::make_unique<TKVI_TreeNode>();
  node->type = type;
  node->number = number;
  const TKVI_NodeDefinition* definition = Definition(type);
  // A given caption wins, even an empty one; null takes the definition's caption, and an unknown
  // type gives "".
  node->caption = caption ? caption : definition ? definition->caption : "";
  node->parent = into;
  node->tree = this;
  into->children.push_back(std::move(node));
  // The node sits on the heap behind a unique_ptr, so the handle stays valid when siblings are
  // added or sorted.
  return into->children.back().get();
}

void CKVI_BaseTreeWindow::Expand(HTREEITEM node) {
  if (!node || node == &root_) return;
  const TKVI_NodeDefinition* definition = Definition(node->type);
  if (!definition || !definition->expandable) return;
  if (!node->filled) {
    // Set before the call, so ItemExpanding runs once per node even if it leads back to Expand for
    // the same node. A branch that stayed empty is not filled again.
    node->filled = true;
    ItemExpanding(node);
  }
  node->expanded = true;
}

// Ignores case and keeps the insertion order of equal captions; a null node sorts the top level.
void CKVI_BaseTreeWindow::SortChildren(HTREEITEM node, bool recursive) {
  TKVI_TreeNode* of = node ? node : &root_;
  std::stable_sort(of->children.begin(), of->children.end(), [](const auto& a, const auto& b) {
    return Upper(a->caption) < Upper(b->caption);
  });
  if (recursive)
    for (auto& child : of->children) SortChildren(child.get(), true);
}

void CKVI_BaseTreeWindow::SelectItem(HTREEITEM node) {
  if (node == selected_) return;
  // Stored before the notification, so a parent that asks during it sees the new selection.
  // Selecting the same node again sends nothing.
  selected_ = node;
  if (Parent) Parent->Notify(GetId(), TVN_SELCHANGED, reinterpret_cast<LPARAM>(node));
}

// Walks captions separated by '/': "A/B" finds B under an open A and fails while A is closed.
// Among siblings with equal captions the first one wins.
HTREEITEM CKVI_BaseTreeWindow::FindNode(const std::string& path) {
  TKVI_TreeNode* at = &root_;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string caption = path.substr(start, slash - start);
    start = slash + 1;
    // Only what the user sees: the children of an open node.
    if (!at->expanded) return nullptr;
    TKVI_TreeNode* next = nullptr;
    for (auto& child : at->children)
      if (child->caption == caption) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return at == &root_ ? nullptr : at;
}

bool CKVI_BaseTreeWindow::UserNode(NodeAction action, const std::string& path) {
  HTREEITEM node = FindNode(path);
  if (!node) return false;
  switch (action) {
    case NodeAction::Expand:
      Expand(node);
      // Told after the expansion, so new children are in place, and also when the node's type
      // cannot be expanded.
      if (ExpandObserver()) ExpandObserver()(*this, node);
      return true;
    case NodeAction::Select:
      SelectItem(node);
      return true;
    case NodeAction::DoubleClick:
      // Selection comes first, so the double-click handler, which gets no node in its parameters,
      // can use the selected one.
      SelectItem(node);
      HandleMessage(WM_LBUTTONDBLCLK, 0, 0);
      return true;
  }
  return false;
}

std::vector<std::string> CKVI_BaseTreeWindow::Lines() const {
  std::vector<std::string> lines;
  Print(root_, selected_, 0, lines);
  return lines;
}

void CKVI_BaseTreeWindow::Describe(TDialogRecord& record) const {
  record.lines.push_back("Baum " + std::to_string(GetId()) + ":");
  for (const std::string& line : Lines()) record.lines.push_back("  " + line);
}

std::function<void(const CKVI_BaseTreeWindow&, HTREEITEM)>& CKVI_BaseTreeWindow::ExpandObserver() {
  static std::function<void(const CKVI_BaseTreeWindow&, HTREEITEM)> observer;
  return observer;
}
