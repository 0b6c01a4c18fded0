// The form of a mask function: every export that the host calls from an input mask has the form
// `int Name(CKVI_Window* mask, int reserved, const char* args)`, reads its argument items, moves
// values between mask fields and memory, reports errors before it returns and runs under the
// guard. This header holds nothing itself: it gathers the headers every handler uses, each of one
// concept:
//   common/results.h      the results (kDone, kFailed, kFailedNegative)
//   common/args.h         the argument items of a call
//   common/field_moves.h  field moves, the field-information block, carried objects
//   common/reporters.h    the boxes and messages, and which of them refuse the call
//   common/guard.h        the guard (Guarded) and the work of a call's end; the declarations it
//                         is given live in winapi/guarded_call.h
//   common/buffer.h       a zeroed working buffer
//   common/visibility.h   what a shared library shows (KVI_EXPORT, the export lists)
#pragma once

#include "common/args.h"
#include "common/buffer.h"
#include "common/field_moves.h"
#include "common/guard.h"
#include "common/reporters.h"
#include "common/results.h"
#include "common/visibility.h"
