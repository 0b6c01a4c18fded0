// The tree window of the control library, without drawing: nodes of defined types with a
// caption and a 32-bit number, opened on request, sorted by text, one selected. The window tells
// its parent when the selection changes (TVN_SELCHANGED) and tells itself, through the virtual
// ItemExpanding, when a node opens for the first time (TVN_ITEMEXPANDING): that is where a
// derived tree reads the node's children, once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "officecore3/list_source.h"
#include "owl/owl.h"

class CKVI_IsamKavi;

// Tree styles and notifications.
constexpr unsigned TVS_HASBUTTONS = 0x0001;
constexpr unsigned TVS_HASLINES = 0x0002;
constexpr unsigned TVS_LINESATROOT = 0x0004;
constexpr unsigned TVS_DISABLEDRAGDROP = 0x0010;
constexpr unsigned TVS_SHOWSELALWAYS = 0x0020;
constexpr unsigned WS_VISIBLE = 0x10000000;
constexpr unsigned WS_EX_ACCEPTFILES = 0x00000010;
constexpr unsigned WS_EX_CLIENTEDGE = 0x00000200;
constexpr int TVN_SELCHANGED = -402;
constexpr int TVN_ITEMEXPANDING = -405;
constexpr int TVE_EXPAND = 2;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;

// What a type of node looks like: its caption (for nodes added without one), its image and
// whether it can be opened.
struct TKVI_NodeDefinition {
  int type;
  const char* caption;
  int image;
  bool expandable;
};

class CKVI_BaseTreeWindow;

struct TKVI_TreeNode {
  int type = 0;
  int32_t number = 0;
  std::string caption;
  TKVI_TreeNode* parent = nullptr;
  CKVI_BaseTreeWindow* tree = nullptr;
  std::vector<std::unique_ptr<TKVI_TreeNode>> children;
  bool expanded = false;
  bool filled = false;  // TVN_ITEMEXPANDING was sent
};
using HTREEITEM = TKVI_TreeNode*;

// Where AddNodeCallBack puts a line: under `parent`, as a node of type `type`.
struct TKVI_NodeContext {
  HTREEITEM parent;
  int type;
  int reserved;
};

// A fill's call-back (KVI_FillListBox) that adds each line as a child node of the context's
// parent: the first TAB column is the caption, the second the number.
int AddNodeCallBack(HWND window, short, void** context, char* line, unsigned long, short, short,
                    short, short, CKVI_TUebSeq* sequence);

class CKVI_BaseTreeWindow : public TTreeWindowBase {
 public:
  // The tree as control `id` of `parent` at x, y with that size.
  CKVI_BaseTreeWindow(TWindow* parent, int id, int x, int y, int width, int height,
                      CKVI_IsamKavi* database, TModule* module = nullptr);
  ~CKVI_BaseTreeWindow() override;

  void AddStyles(unsigned styles) { styles_ |= styles; }
  void AddExStyles(unsigned styles) { exStyles_ |= styles; }
  unsigned Styles() const { return styles_; }
  unsigned ExStyles() const { return exStyles_; }
  void SetNodeDefinition(const TKVI_NodeDefinition* definitions, int count);
  const TKVI_NodeDefinition* Definition(int type) const;
  // The images of the nodes: bitmap `bitmap` of the module cut into images `width` wide.
  void SetImageList(int bitmap, int width, uint32_t maskColour);
  int ImageBitmap() const { return bitmap_; }

  // The invisible top of the tree (TVI_ROOT), under which the shown nodes hang.
  HTREEITEM Root() { return &root_; }
  // Appends a node to `parent` (null: the top); a null caption takes the type's.
  HTREEITEM AddNode(HTREEITEM parent, int type, int32_t number, const char* caption);
  // TVM_EXPAND with TVE_EXPAND: the node opens; the first time an expandable node opens, the
  // window is told first (ItemExpanding), so its children are read once.
  void Expand(HTREEITEM node);
  // TVM_SORTCHILDREN: the node's children by caption, without regard to case (recursive: and
  // the children below them).
  void SortChildren(HTREEITEM node, bool recursive);
  // Selects a node (null: none); the parent is told (TVN_SELCHANGED with the node) when the
  // selection changes.
  void SelectItem(HTREEITEM node);
  HTREEITEM GetSelection() const { return selected_; }
  CKVI_IsamKavi* Database() const { return database_; }

  bool UserNode(NodeAction action, const std::string& path) override;
  // "Baum 101:", then each shown node indented by its depth: "+" closed, "-" open, the
  // selected node marked with ">".
  void Describe(TDialogRecord& record) const override;
  std::vector<std::string> Lines() const;

  // Told after every node that a user opened: the host prints the tree.
  static std::function<void(const CKVI_BaseTreeWindow&, HTREEITEM)>& ExpandObserver();

 protected:
  // TVN_ITEMEXPANDING of a node that opens for the first time (nothing in the base).
  virtual void ItemExpanding(HTREEITEM node) {}

 private:
  HTREEITEM FindNode(const std::string& path);

  CKVI_IsamKavi* database_;
  TKVI_TreeNode root_;
  HTREEITEM selected_ = nullptr;
  std::vector<TKVI_NodeDefinition> definitions_;
  std::vector<std::string> definitionCaptions_;
  unsigned styles_ = 0;
  unsigned exStyles_ = 0;
  int bitmap_ = 0;
  int imageWidth_ = 0;
  uint32_t mask_ = 0;
};
