// The plain edit of the control library: an OWL edit created on a dialog's control with a limit
// of the characters that can be typed.
#pragma once

#include "owl/owl.h"

class CKVI_Edit : public TEdit {
 public:
  // `textLimit` characters can be typed (0: no limit).
  CKVI_Edit(TWindow* parent, int id, int textLimit, TModule* module = nullptr)
      : TEdit(parent, id, textLimit) {}
};
