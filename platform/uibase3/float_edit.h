// The number edit of the control library: an edit that shows and reads a double with a fixed
// number of decimals within a range.
#pragma once

#include <vector>

#include "owl/owl.h"

class CKVI_Float : public TEdit {
 public:
  // `textLength` limits what can be typed; the edit shows `defaultValue` when it is created.
  CKVI_Float(TWindow* parent, int id, int decimals, bool reserved1, double minimum, double maximum,
             double defaultValue, int reserved2, int textLength, TModule* module = nullptr);

  // Shows the value with the edit's decimals (decimal comma, '.' every three digits).
  int KVI_MoveFloatToField(double value);
  // Reads the value shown: a text that is no number reads as the default, a value outside the
  // range as the nearer limit, rounded to the edit's decimals. Returns 0.
  int KVI_MoveFieldToFloatBuff(double* value);
  // The state of the edit: 1 the user may change the value, 0 the value can only be read. Every
  // call is kept in States().
  int KVI_SetFloatState(int state);
  const std::vector<int>& States() const { return states_; }

  int Decimals() const { return decimals_; }
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  double DefaultValue() const { return default_; }

  void CreateFromTemplate(const TControlTemplate& control) override;

 private:
  int decimals_;
  double minimum_;
  double maximum_;
  double default_;
  std::vector<int> states_;
};
