// The mode table of a mask function with modes: item 0 of the argument string chooses one
// operation (a mode), and each family of such functions keeps one table from mode to handler
// in its folder's `modes.cpp`, and no switch anywhere else:
//
//   KVI_EXPORT int KaViKorKopierkosten(CKVI_Window* mask, int, const char* args) {
//     static constexpr Mode<MaskHandler> kModes[] = {
//         {0, KopierkostenDerListe, {Nahme::Nichts, "L1"}, kFailedNegative},
//         {1, EintraegeZuordnen, {Nahme::Einmal, "L1", "Kopien -> Eintrag"}, kFailedNegative},
//     };
//     return RunMode(mask, args, kModes);
//   }
//
// A row names the mode, its handler, its declaration (what a call takes and may change, see
// winapi/guarded_call.h), the answer of the call when the handler throws or the call is refused
// while the handler answered 0 (a failure value the handler answered itself is kept; the table of
// common/guard.h says it for every way a call ends refused) and, where it is not 14232, the
// message reported when the handler throws. A mode that the table does
// not hold does nothing and returns 0, unless the table has a row `kAnyOtherMode`, which then
// serves it. Each handler starts with a comment that names its mode
// and numbers its argument items.
#pragma once

#include <climits>
#include <cstddef>
#include <source_location>

#include "common/gate.h"
#include "common/mask_function.h"
#include "winapi/guarded_call.h"

namespace kvi {

// How item 0 becomes the mode: a decimal number (LiteralZahl, as atol reads it), or that number
// taken as an unsigned 16-bit number (a function whose mode item is a 16-bit word).
enum class ModeItem { Number, Word };

// The two forms of a handler: the mask and the argument items, or one call object of the
// family that is built from them (`Call(mask, args)`).
using MaskHandler = int (*)(CKVI_Window* mask, const Args& args);
template <class Call>
using CallHandler = int (*)(const Call& call);

// The number of the row that serves every mode that no other row of its table names.
constexpr long kAnyOtherMode = LONG_MIN;

template <class Handler>
struct Mode {
  long number;
  Handler handler;
  Erklaerung erklaerung;       // what the call takes and may change (winapi/guarded_call.h)
  int failed;                  // the answer when the handler throws, or is refused answering 0
  int message = kMsgNoMemory;  // the message reported when it throws
};

namespace modes_detail {

inline int Invoke(MaskHandler handler, CKVI_Window* mask, const Args& args) {
  return handler(mask, args);
}
template <class Call>
int Invoke(CallHandler<Call> handler, CKVI_Window* mask, const Args& args) {
  return handler(Call(mask, args));
}

// Item 0 as a number. The first item ends at the first comma, where LiteralZahl stops as well, so
// this is the number of item 0 without copying the argument string (nothing that could fail
// happens before a mode and its failure value are known).
inline long ModeNumber(const char* args, ModeItem item) {
  long number = args ? LiteralZahl(args) : 0;
  return item == ModeItem::Word ? static_cast<unsigned short>(number) : number;
}

}  // namespace modes_detail

// Runs the mode of the call through the guard (Guarded): no exception leaves it.
// A library that reports such a failure by its own box names it as `report`.
// `wo` names the export for the record of the tests' reach (winapi/guarded_call.h, LogReach).
template <class Handler, std::size_t N>
int RunMode(CKVI_Window* mask, const char* args, const Mode<Handler> (&modes)[N],
            ModeItem item = ModeItem::Number, FailureReport report = nullptr,
            std::source_location wo = std::source_location::current()) {
  const long number = modes_detail::ModeNumber(args, item);
  const Mode<Handler>* chosen = nullptr;
  for (const Mode<Handler>& mode : modes) {
    if (mode.number == number) {
      chosen = &mode;
      break;
    }
    if (mode.number == kAnyOtherMode) chosen = &mode;
  }
  if (!chosen) return kDone;
  NextCallMode(number);
  return Guarded(
      mask, args, chosen->erklaerung, chosen->failed,
      [&] { return modes_detail::Invoke(chosen->handler, mask, Args(args)); }, chosen->message,
      report, wo);
}

}  // namespace kvi
