// Controls of the suite's control library that the system's functions call.
#pragma once

#include <string>
#include <vector>

#include "owl/owl.h"
#include "uibase3/bitmap_button.h"
#include "uibase3/deed_number.h"
#include "uibase3/edit.h"
#include "uibase3/float_edit.h"
#include "uibase3/list_view.h"
#include "uibase3/tree_window.h"

// The running-number control of a file mask: it reserves the next running file number and is
// told when the mask commits or abandons it. It records what it is told.
class CKVI_Lfd : public TWindow {
 public:
  explicit CKVI_Lfd(TWindow* parent = nullptr) : TWindow(parent) {}

  struct Call {
    std::string operation;  // "Okay", "Abbruch", "MaskState"
    std::string firstKey;   // key bytes as passed (binary)
    std::string lastKey;
    int maskState = 0;
    long fileNumber = 0;
  };

  // The key length of the keys passed to the two operations below.
  void SetKeyLength(int length) { keyLength_ = length; }
  int AktenErfassungOkay(const void* firstKey, const void* lastKey);
  int AktenErfassungAbbruch(int reserved, const void* firstKey, const void* lastKey);
  // Receives the mask's state and the file number.
  int KVI_SetMaskState(int maskState, long fileNumber);

  const std::vector<Call>& Calls() const { return calls_; }

 private:
  int keyLength_ = 12;
  std::vector<Call> calls_;
};
