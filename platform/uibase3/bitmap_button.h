// A push button that shows a bitmap of a library's resources.
#pragma once

#include "owl/owl.h"

class CKVI_BitmapButton : public TButton {
 public:
  CKVI_BitmapButton(TWindow* parent, int id, int bitmapId, bool reserved1, bool reserved2,
                    HINSTANCE instance, TModule* module = nullptr);

  int BitmapId() const { return bitmapId_; }
  // True when the library of the instance handle has that bitmap.
  bool HasBitmap() const;

 protected:
  std::string Label() const override;

 private:
  int bitmapId_;
  HINSTANCE instance_;
};
