// The resources of a library and its module object.
//
// A library's dialog templates, string table and bitmap identifiers are data of that library. Its
// entry procedure (a start-up routine that runs when the library is loaded) registers them under
// the library's instance handle, and the dialogs find them through the module object that the
// library creates on that handle. Pixel positions, fonts and pictures are not modelled: a dialog
// template holds its caption and its controls with identifier, kind, text and style.
#pragma once

#include <string>
#include <vector>

#include "winapi/winapi.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

// The kind of a control in a dialog template.
enum class TControlKind {
  Static,
  PushButton,
  BitmapButton,
  CheckBox,
  RadioButton,
  ComboBox,  // drop-down list: it shows the selected entry
  Edit,
  ListView,
};

// Style bits of a control in a dialog template.
constexpr unsigned kControlHidden = 0x1;    // not visible when the dialog opens
constexpr unsigned kControlDisabled = 0x2;  // disabled when the dialog opens
constexpr unsigned kControlDefault = 0x4;   // the default push button
constexpr unsigned kControlMultiple = 0x8;  // a list in which several rows can be selected

struct TControlTemplate {
  int id = 0;
  TControlKind kind = TControlKind::Static;
  std::string text;
  unsigned style = 0;
};

struct TDialogTemplate {
  int id = 0;
  std::string caption;
  std::vector<TControlTemplate> controls;  // in the order of the template
};

// Item states of a menu template (the values Windows gives MF_GRAYED and MF_CHECKED).
constexpr unsigned kMenuGrayed = 0x1;
constexpr unsigned kMenuChecked = 0x8;

// An item of a menu: a command with its number, a separator, or a popup with items of its own.
struct TMenuItemTemplate {
  enum class Kind { Command, Separator, Popup };
  Kind kind = Kind::Command;
  int id = 0;  // a command's number
  std::string text;
  unsigned state = 0;                    // kMenuGrayed, kMenuChecked
  std::vector<TMenuItemTemplate> items;  // a popup's items
};

// A menu bar: its items in order (popups, and separators between them).
struct TMenuTemplate {
  int id = 0;
  std::vector<TMenuItemTemplate> items;
};

namespace kvi {

// Short forms for a library's menu templates.
TMenuItemTemplate MenuCommand(int id, std::string text, unsigned state = 0);
TMenuItemTemplate MenuSeparator();
TMenuItemTemplate MenuPopup(std::string text, std::vector<TMenuItemTemplate> items);

// Everything a library keeps as resources.
struct LibraryResources {
  std::vector<TDialogTemplate> dialogs;
  std::vector<std::pair<int, std::string>> strings;  // string table: identifier, text
  std::vector<int> bitmaps;                          // identifiers of its bitmaps
  std::vector<TMenuTemplate> menus = {};             // menu bars
};

// The instance handle of the library (or program) whose code or data holds `address`: its load
// address, which stays the same for every load of the library in one process. Null when the
// address belongs to no loaded file.
HINSTANCE InstanceOf(const void* address);

// Makes `resources` the resources of `instance`; a later call for the same instance replaces
// them. The data is copied.
void RegisterResources(HINSTANCE instance, LibraryResources resources);

// The resources registered for `instance`, or null.
const LibraryResources* ResourcesOf(HINSTANCE instance);

}  // namespace kvi

// The module object of a library: the way from its instance handle to its resources.
class TModule {
 public:
  explicit TModule(const char* name, HINSTANCE instance);
  virtual ~TModule();
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;

  HINSTANCE GetInstance() const { return instance_; }
  HINSTANCE GetHandle() const { return instance_; }
  operator HINSTANCE() const { return instance_; }
  const std::string& GetName() const { return name_; }

  // The dialog template of that resource identifier, or null.
  const TDialogTemplate* FindDialog(int resourceId) const;
  // The menu template of that resource identifier, or null.
  const TMenuTemplate* FindMenu(int resourceId) const;
  // As LoadStringA on the module's instance.
  int LoadString(unsigned id, char* buffer, int size) const;
  bool HasBitmap(int resourceId) const;

  // The number of module objects that exist on `instance`.
  static int CountOn(HINSTANCE instance);

 private:
  std::string name_;
  HINSTANCE instance_;
};

extern "C" {
// Copies string `id` of the instance's string table into `buffer`, cut to size - 1 characters
// and closed with a NUL; returns the number of characters copied, 0 when the string is missing
// (the buffer then holds "").
int LoadStringA(HINSTANCE instance, unsigned id, char* buffer, int size);
}
