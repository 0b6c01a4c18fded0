/*
 * Looks up the button's bitmap id in the resources registered for its instance handle and tells in
 * its label whether the bitmap is there.
 */
#include "uibase3/bitmap_button.h"

#include <algorithm>
#include <string>

CKVI_BitmapButton::CKVI_BitmapButton(TWindow* parent, int id, int bitmapId, bool, bool,
                                     HINSTANCE instance, TModule*)
    : TButton(parent, id), bitmapId_(bitmapId), instance_(instance) {}

// An instance without registered resources counts as having no bitmap.
bool CKVI_BitmapButton::HasBitmap() const {
  const kvi::LibraryResources* resources = kvi::ResourcesOf(instance_);
  return resources && std::find(resources->bitmaps.begin(), resources->bitmaps.end(), bitmapId_) !=
                          resources->bitmaps.end();
}

// Button 5 with bitmap 12 gives "5 [Bild 12]", or "5 [Bild 12 fehlt]" without the bitmap.
std::string CKVI_BitmapButton::Label() const {
  return std::to_string(GetId()) + " [Bild " + std::to_string(bitmapId_) +
         (HasBitmap() ? "]" : " fehlt]");
}
