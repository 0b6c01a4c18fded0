// The journal of what a guarded call changes on the masks: the old state of a field (its typed
// value, text, enabled state and visibility) and of a mask (caption, state, default button, the
// inputs handed to it) the first time the call changes it, and every change of a list's lines and
// selection (owl/owl.h, TListChange), so that a refused call gets back exactly what it changed,
// newest first. Nothing is kept of a field or list the call does not change: a call's cost
// follows its work, not the size of its masks. One journal for the process, begun by the
// outermost guarded call (common/guard.h); calls inside it join it.
#pragma once

#include <climits>
#include <vector>

#include "maskwin3/maskwin3.h"

namespace kvi {

class MaskJournal {
 public:
  // In place of a field number: the mask itself (its caption, state, default button or inputs).
  static constexpr int kMaskItself = INT_MIN;
  // A field, list or mask whose state differs at the end of the call from its state before: the
  // mask and the field number (kMaskItself for the mask's own state).
  struct Change {
    HWND mask = nullptr;
    int field = 0;
  };

  // The moments of the journal, in the words of every journal of a call
  // (calljournal/file_journal.h, common/guard_files.h): Begin at the start of the outermost call (a
  // journal already running is kept); at its end Keep (the call's changes stay), PutBack
  // (everything goes back, newest first) or PutBackLines (only the lines of the lists go back,
  // while their selection within the lines and every field stay as the call left them: a call
  // declared to set a selection or a field on failure).
  static void Begin();
  static void Keep() noexcept;
  static void PutBack() noexcept;
  static void PutBackLines() noexcept;
  // The fields and lists of every mask, and the masks themselves, that the running call changed,
  // each once (for the check of what a call declares it may change, common/declaration_check.h).
  static std::vector<Change> Changes();
  // Whether the running call left anything changed on a mask: a field, a list, or the mask's own
  // caption, state, default button or inputs (for the record of the tests' reach).
  static bool Changed();

  // Told before a field's typed value changes (its text, enabled state and visibility tell the
  // journal themselves, owl/owl.h), and before a mask's state, default button or inputs change.
  static void BeforeField(MaskField& field);
  static void BeforeMask(CKVI_Window& mask);
};

}  // namespace kvi
