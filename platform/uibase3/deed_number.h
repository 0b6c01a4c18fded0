// The deed-number entry of the control library: an edit on a dialog's control that takes a deed
// number, optionally followed by "/" and the two digits of the year, at most 9 characters.
#pragma once

#include <string>

#include "owl/owl.h"

class CKVI_IsamKavi;

class CKVI_UrNo : public TEdit {
 public:
  static constexpr int kLaenge = 9;
  CKVI_UrNo(TWindow* parent, int id, CKVI_IsamKavi* database, TModule* module = nullptr)
      : TEdit(parent, id, kLaenge) {}
  // What a user types: digits and one "/" are kept, everything else is dropped; the text is cut
  // to 9 characters.
  bool Type(const std::string& text) override;
};
