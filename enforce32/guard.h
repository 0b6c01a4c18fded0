// The guard of enforce32's exports: a failure that a function did not report itself (a buffer
// that could not be made) is shown as the library's own box "Nicht genug Speicher fÜr Variable"
// with the caption "Error", where the other libraries report message 14232.
//
// The library's own reporters, and whether each refuses the call (the frame's are in
// common/reporters.h):
//   reporter                        refuses the call
//   Abgelehnt                       always (caption "Fehler")
//   pfad::NichtsGeaendert           always (report_folders/paths.h; caption "Fehler")
//   SpeicherFehlt                   never itself: the guard that shows it refuses the call it
//                                   caught; a function that shows it and goes on is not refused
#pragma once

#include <cstddef>
#include <source_location>
#include <string>

#include "common/mask_function.h"
#include "common/modes.h"

namespace kvi::zv {

// The box itself; also shown by the functions that report such a failure and go on.
void SpeicherFehlt(CKVI_Window* mask);

// A refused call: `text` in a box with the caption "Fehler"; refuses the call and gives kFailed.
int Abgelehnt(CKVI_Window* mask, const std::string& text);

// Guarded of the frame with the library's box and the export's declaration (`wo`: the export).
template <class Body>
auto Geschuetzt(CKVI_Window* mask, const char* args, const Erklaerung& erklaerung,
                decltype(std::declval<Body>()()) failed, Body body,
                std::source_location wo = std::source_location::current()) {
  return Guarded(mask, args, erklaerung, failed, body, kMsgNoMemory, SpeicherFehlt, wo);
}

// RunMode of the mode table with the library's box.
template <class Handler, std::size_t N>
int ModusAusfuehren(CKVI_Window* mask, const char* args, const Mode<Handler> (&modes)[N],
                    std::source_location wo = std::source_location::current()) {
  return RunMode(mask, args, modes, ModeItem::Number, SpeicherFehlt, wo);
}

}  // namespace kvi::zv
