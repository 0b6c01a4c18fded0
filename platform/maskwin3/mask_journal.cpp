/*
 * Keeps what a running call overwrites on the masks and, at the call's end, forgets it, puts all
 * of it back or puts back just the lists. Windows report through the TChangeJournal hooks, masks
 * and typed values through BeforeMask and BeforeField, and a call number stamped on the window
 * makes the first report the one that is kept. List changes are kept one by one instead, since
 * each can be taken back only after those that followed it. Changes and Changed compare the kept
 * states with the present ones, so they must be asked before the journal ends.
 */
#include "maskwin3/mask_journal.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>

namespace kvi {
namespace {

// A field as it was before the call first changed it.
struct FieldBefore {
  // A handle and a number instead of pointers: the call may close the mask or replace the field,
  // so each later use looks both up again and passes over what it does not find.
  HWND mask = nullptr;
  int number = 0;
  double doubleValue = 0;
  long longValue = 0;
  unsigned short dateValue = 0;
  unsigned char byteValue = 0;
  std::string text;
  bool enabled = true;
  bool visible = true;
};

// A mask as it was before the call first changed it.
struct MaskBefore {
  HWND mask = nullptr;
  std::string caption;
  int state = 0;
  int defaultButton = 0;
  // The count is enough because AddInput appends at the end: with 2 kept and 5 now, the last 3
  // came from the call.
  std::size_t inputs = 0;
};

// One change of a list's lines or selection.
struct ListStep {
  HWND list = nullptr;
  TListChange change;
};

using Entry = std::variant<FieldBefore, MaskBefore, ListStep>;

// Null for a handle that leads to no mask. The cast has to be dynamic, as TWindow is a virtual
// base of CKVI_Window and a static_cast down from it does not compile.
CKVI_Window* MaskOf(HWND handle) {
  return dynamic_cast<CKVI_Window*>(TWindow::FromHandle(handle));
}

class Journal final : public TChangeJournal {
 public:
  // The new call number makes the marks of earlier calls stale at once, so no window has to be
  // visited to reset its mark.
  void Begin() {
    entries_.clear();
    if (++call_ == 0) ++call_;  // 0 marks a window no journal has kept
    RunningJournal() = this;
  }
  bool Running() const { return RunningJournal() == this; }

  void BeforeState(TWindow& window) override {
    if (window.JournalMark() == call_) return;
    if (window.JournalKind() == TWindow::Journaled::Mask) {
      KeepMask(*static_cast<CKVI_Window*>(window.JournalOwner()));
      return;
    }
    const auto* field = static_cast<const MaskField*>(window.JournalOwner());
    // Putting back goes through the parent mask and the field's present control, so a window that
    // has no parent or is no longer its field's control is not kept.
    if (!field || field->control.get() != &window || !window.Parent) return;
    // From here on further changes of this window in the same call return at the top, which
    // protects the oldest state from being overwritten by a later one.
    window.JournalMark() = call_;
    entries_.push_back(FieldBefore{window.Parent->GetHandle(), field->number, field->doubleValue,
                                   field->longValue, field->dateValue, field->byteValue,
                                   window.GetWindowText(), window.IsWindowEnabled(),
                                   window.IsWindowVisible()});
  }

  // No mark is checked here: a list is restored by undoing its steps, so leaving one out would
  // make the older ones miss their lines.
  void ListChanged(TListBox& list, TListChange&& change) override {
    entries_.push_back(ListStep{list.GetHandle(), std::move(change)});
  }

  void KeepMask(CKVI_Window& mask) {
    if (mask.JournalMark() == call_) return;
    mask.JournalMark() = call_;
    entries_.push_back(MaskBefore{mask.GetHandle(), mask.GetWindowText(), mask.GetMaskState(),
                                  mask.DefaultButton(), mask.Inputs().size()});
  }

  // What is put back at the end of the journal.
  enum class Back { Nothing, Everything, Lines };
  void End(Back back) noexcept {
    if (!Running()) return;
    // Off before anything is put back, so that the putting back is not kept itself; the entries
    // keep their room for the next call.
    RunningJournal() = nullptr;
    if (back == Back::Everything) {
      for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) PutBack(*it);
    } else if (back == Back::Lines) {
      LinesBack(entries_);
    }
    entries_.clear();
  }

  std::vector<MaskJournal::Change> Changes() const {
    std::vector<MaskJournal::Change> changes;
    // A list can have both a field entry and list steps; it is still answered once.
    const auto add = [&](HWND mask, int field) {
      for (const MaskJournal::Change& c : changes)
        if (c.mask == mask && c.field == field) return;
      changes.push_back({mask, field});
    };
    std::map<HWND, std::vector<const TListChange*>> lists;
    for (const Entry& entry : entries_) {
      if (const auto* f = std::get_if<FieldBefore>(&entry)) {
        CKVI_Window* mask = MaskOf(f->mask);
        // CKVI_Window::Field tells this look-up to a field watch if one is set; the look-up in
        // PutBack does the same.
        const MaskField* field = mask ? mask->Field(f->number) : nullptr;
        if (field && !Same(*f, *field)) add(f->mask, f->number);
      } else if (const auto* m = std::get_if<MaskBefore>(&entry)) {
        CKVI_Window* mask = MaskOf(m->mask);
        if (mask && !Same(*m, *mask)) add(m->mask, MaskJournal::kMaskItself);
      } else if (const auto* step = std::get_if<ListStep>(&entry)) {
        lists[step->list].push_back(&step->change);
      }
    }
    for (const auto& [handle, steps] : lists) {
      auto* list = dynamic_cast<TListBox*>(TWindow::FromHandle(handle));
      const auto* field = list && list->JournalKind() == TWindow::Journaled::Field
                              ? static_cast<const MaskField*>(list->JournalOwner())
                              : nullptr;
      if (!field || !list->Parent) continue;
      // The list before the call: its lines now, with its changes taken back on a copy.
      std::vector<std::string> items = list->Items();
      int sel = list->GetSelIndex();
      std::set<int> selected = Selected(*list);
      // Each change is copied because a later PutBack still needs the entry. A line added and
      // deleted again within the call leaves the copy equal to the list, which is then not
      // reported.
      for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        TListBox::TakeBack(items, sel, selected, TListChange(**it));
      if (items != list->Items() || sel != list->GetSelIndex() || selected != Selected(*list))
        add(list->Parent->GetHandle(), field->number);
    }
    return changes;
  }

  // Whether a mask's caption, state, default button or inputs, or a field or list, differ now
  // from before the call.
  bool Changed() const {
    for (const Entry& entry : entries_)
      if (const auto* m = std::get_if<MaskBefore>(&entry)) {
        // A changed mask answers at once, without the copies of list lines that Changes() makes.
        const CKVI_Window* mask = MaskOf(m->mask);
        if (mask &&
            (m->caption != mask->GetWindowText() || m->state != mask->GetMaskState() ||
             m->defaultButton != mask->DefaultButton() || m->inputs != mask->Inputs().size()))
          return true;
      }
    return !Changes().empty();
  }

 private:
  static std::set<int> Selected(const TListBox& list) {
    std::set<int> selected;
    if (!list.IsMultipleSelection()) return selected;
    // One element more than there are lines, so that an empty list still has a buffer to pass.
    std::vector<int> indexes(static_cast<std::size_t>(list.GetCount()) + 1);
    const int n = list.GetSelIndexes(indexes.data(), static_cast<int>(indexes.size()));
    selected.insert(indexes.begin(), indexes.begin() + n);
    return selected;
  }

  static bool Same(const FieldBefore& f, const MaskField& now) {
    return f.doubleValue == now.doubleValue && f.longValue == now.longValue &&
           f.dateValue == now.dateValue && f.byteValue == now.byteValue &&
           f.text == now.control->GetWindowText() && f.enabled == now.control->IsWindowEnabled() &&
           f.visible == now.control->IsWindowVisible();
  }

  static bool Same(const MaskBefore& m, const CKVI_Window& now) {
    return m.caption == now.GetWindowText() && m.state == now.GetMaskState() &&
           m.defaultButton == now.DefaultButton() && m.inputs == now.Inputs().size();
  }

  static void PutBack(Entry& entry) {
    if (auto* f = std::get_if<FieldBefore>(&entry)) {
      CKVI_Window* mask = MaskOf(f->mask);
      MaskField* field = mask ? mask->Field(f->number) : nullptr;
      if (!field) return;
      // The typed values are written directly and the text is set as it was kept, not derived with
      // ShowValue, so a text that differed from its value comes back as well.
      field->doubleValue = f->doubleValue;
      field->longValue = f->longValue;
      field->dateValue = f->dateValue;
      field->byteValue = f->byteValue;
      field->control->SetWindowText(f->text.c_str());
      field->control->EnableWindow(f->enabled);
      field->control->ShowWindow(f->visible ? SW_SHOW : SW_HIDE);
    } else if (auto* m = std::get_if<MaskBefore>(&entry)) {
      CKVI_Window* mask = MaskOf(m->mask);
      if (!mask) return;
      mask->SetWindowText(m->caption.c_str());
      mask->SetMaskState(m->state);
      mask->SetDefaultButton(m->defaultButton);
      mask->DropInputsFrom(m->inputs);
    } else if (auto* step = std::get_if<ListStep>(&entry)) {
      if (auto* list = dynamic_cast<TListBox*>(TWindow::FromHandle(step->list)))
        list->TakeBack(std::move(step->change));
    }
  }

  // The lines of every list the call changed go back; each list keeps the selection the call
  // left, within its lines.
  static void LinesBack(std::vector<Entry>& entries) {
    struct Left {
      int sel;
      std::set<int> selected;
    };
    std::map<HWND, Left> left;
    // The selection is noted once for each list before any line goes back, because taking a change
    // back can move it.
    for (Entry& entry : entries)
      if (auto* step = std::get_if<ListStep>(&entry))
        if (!left.count(step->list))
          if (auto* list = dynamic_cast<TListBox*>(TWindow::FromHandle(step->list)))
            left[step->list] = {list->GetSelIndex(), Selected(*list)};
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (std::holds_alternative<ListStep>(*it)) PutBack(*it);
    // An index past the restored lines falls to the last one: selection 4 in a list that is back
    // to 3 lines becomes 2, and an empty list gives -1.
    for (const auto& [handle, was] : left)
      if (auto* list = dynamic_cast<TListBox*>(TWindow::FromHandle(handle)))
        list->PutSelection(std::min(was.sel, list->GetCount() - 1), was.selected);
  }

  std::vector<Entry> entries_;
  unsigned call_ = 0;
};

Journal& TheJournal() {
  static Journal journal;
  return journal;
}

}  // namespace

void MaskJournal::Begin() {
  // A journal still running is closed with its changes left standing, so the new one starts
  // without its entries.
  TheJournal().End(Journal::Back::Nothing);
  TheJournal().Begin();
}

void MaskJournal::Keep() noexcept {
  TheJournal().End(Journal::Back::Nothing);
}

void MaskJournal::PutBack() noexcept {
  TheJournal().End(Journal::Back::Everything);
}

void MaskJournal::PutBackLines() noexcept {
  TheJournal().End(Journal::Back::Lines);
}

std::vector<MaskJournal::Change> MaskJournal::Changes() {
  // Once Keep or one of the put-backs has run, the answer is empty whatever the call changed.
  return TheJournal().Running() ? TheJournal().Changes() : std::vector<Change>{};
}

bool MaskJournal::Changed() {
  return TheJournal().Running() && TheJournal().Changed();
}

void MaskJournal::BeforeField(MaskField& field) {
  // The mark and the owner sit on the control's window, so a field without a control cannot be
  // kept.
  if (TheJournal().Running() && field.control) TheJournal().BeforeState(*field.control);
}

void MaskJournal::BeforeMask(CKVI_Window& mask) {
  if (TheJournal().Running()) TheJournal().KeepMask(mask);
}

}  // namespace kvi
