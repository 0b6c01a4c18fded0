// Statics, buttons, check boxes and edits of dialogs.
#include <string>

#include "owl/owl.h"

TStatic::TStatic(TWindow* parent, int id, const char* text, int) : TWindow(parent, text) {
  SetId(id);
}

void TStatic::Describe(TDialogRecord& record) const {
  // A static without text leaves no line in the record.
  if (!GetWindowText().empty())
    record.lines.push_back("Text " + std::to_string(GetId()) + ": " + GetWindowText());
}

TButton::TButton(TWindow* parent, int id, const char* text) : TWindow(parent, text) {
  SetId(id);
}

void TButton::CreateFromTemplate(const TControlTemplate& control) {
  TWindow::CreateFromTemplate(control);
  default_ = (control.style & kControlDefault) != 0;
}

std::string TButton::Label() const {
  return std::to_string(GetId()) + " " + GetWindowText();
}

void TButton::Describe(TDialogRecord& record) const {
  // Label is the class's own, so a check box appears among the buttons with its mark, as in "129
  // [x] mit Zuschlag (25 %)".
  record.buttons.push_back(Label() + (IsWindowEnabled() ? "" : " (gesperrt)"));
}

TCheckBox::TCheckBox(TWindow* parent, int id, const char* text) : TButton(parent, id, text) {}

std::string TCheckBox::Label() const {
  return std::to_string(GetId()) + (check_ == BF_CHECKED ? " [x] " : " [ ] ") + GetWindowText();
}

TRadioButton::TRadioButton(TWindow* parent, int id, const char* text)
    : TCheckBox(parent, id, text) {}

void TRadioButton::Choose() {
  // Every other radio button under the same parent is cleared, whatever stands between them; a
  // second independent group needs a parent window of its own. Without a parent the button is just
  // checked.
  if (Parent)
    for (TWindow* sibling : Parent->Children())
      if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this)
        radio->Uncheck();
  Check();
}

TEdit::TEdit(TWindow* parent, int id, int textLimit) : TWindow(parent), textLimit_(textLimit) {
  SetId(id);
}

bool TEdit::Type(const std::string& text) {
  if (readOnly_) return false;
  // A limit of 0 or less means no limit. With a limit of 3, "12,50" is kept as "12,"; the cut is
  // silent and still counts as typed.
  std::string kept = textLimit_ > 0 ? text.substr(0, textLimit_) : text;
  SetWindowText(kept.c_str());
  return true;
}

void TEdit::Describe(TDialogRecord& record) const {
  record.lines.push_back("Eingabe " + std::to_string(GetId()) + ": " + GetWindowText());
}
