// A watch of the field look-ups of the masks: while one is set, every look-up of a field that a
// mask has (CKVI_Window::Field, through which every field move of the libraries goes) is told to
// it. The host's explorer of calls asks so which fields a call reads; none is set otherwise.
#pragma once

class CKVI_Window;

namespace kvi {

using FieldWatch = void (*)(CKVI_Window& mask, int number);
// Sets the watch (null: none) and answers the one it replaces.
FieldWatch WatchFieldLookups(FieldWatch watch);
// The same for the look-ups of a field that the mask does not have (the host checks so that an
// item of a call names a field of its masks).
FieldWatch WatchMissingFieldLookups(FieldWatch watch);

}  // namespace kvi
