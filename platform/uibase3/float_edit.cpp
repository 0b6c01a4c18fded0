/*
 * Turns a double into rounded text for an edit and reads that text back, clamped and rounded
 * again. The current number is held only in the edit's text, so each read parses whatever is shown
 * at that moment.
 */
#include "uibase3/float_edit.h"

#include <algorithm>

#include "officecore3/texts.h"

CKVI_Float::CKVI_Float(TWindow* parent, int id, int decimals, bool, double minimum, double maximum,
                       double defaultValue, int, int textLength, TModule*)
    : TEdit(parent, id, textLength),
      decimals_(std::clamp(decimals, 0, 10)),
      minimum_(minimum),
      maximum_(maximum),
      default_(defaultValue) {
  KVI_MoveFloatToField(default_);
}

void CKVI_Float::CreateFromTemplate(const TControlTemplate& control) {
  TEdit::CreateFromTemplate(control);
  KVI_MoveFloatToField(default_);
}

int CKVI_Float::KVI_MoveFloatToField(double value) {
  SetText(kvi::DoubleText(kvi::RoundDecimal(value, decimals_), 0, decimals_).c_str());
  return 0;
}

int CKVI_Float::KVI_MoveFieldToFloatBuff(double* value) {
  if (!value) return 0;
  double read = 0;
  if (StringToDouble(&read, GetWindowText().c_str()) != 0) read = default_;
  // This runs after the fallback, so the default is clamped too. A minimum equal to or above the
  // maximum switches the limits off, since std::clamp needs them in order.
  if (minimum_ < maximum_) read = std::clamp(read, minimum_, maximum_);
  *value = kvi::RoundDecimal(read, decimals_);
  return 0;
}

int CKVI_Float::KVI_SetFloatState(int state) {
  states_.push_back(state);
  SetReadOnly(state == 0);
  return 0;
}
