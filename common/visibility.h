// What a deliverable's shared library shows to the host and the other libraries.
//
// Every deliverable is compiled with hidden visibility: a name leaves its library only when its
// `exports.h` marks it. That header lists the library's plain exports once, as an X-macro of
// entries `X(result, name, parameters)`, and declares them with `KVI_DECLARE_EXPORT`; the
// library's exports test reads the same list, so the test names nothing by hand.
#pragma once

// A function exported under its plain (C) name.
#define KVI_EXPORT extern "C" __attribute__((visibility("default")))

// A class or member exported under its C++ name (the call-back members that officecore3 calls
// through a record sequence, such as `GebueBedi::KVI_UebSEQBEDI`). Written on the class
// (`class KVI_VISIBLE GebueBedi`) or on the member; the exports test compares such names with
// their whole parameter list.
#define KVI_VISIBLE __attribute__((visibility("default")))

// Declares one entry of an export list.
#define KVI_DECLARE_EXPORT(result, name, parameters) KVI_EXPORT result name parameters;

// The parameters of a mask function and of a message hook, the two forms most exports have, and
// of the event hook of the billing masks (only the low 16 bits of `fieldId` count).
#define KVI_MASK_FUNCTION (CKVI_Window * mask, int reserved, const char* args)
#define KVI_MESSAGE_HOOK \
  (CKVI_Window * mask, unsigned message, unsigned wParam, long lParam, const char* args)
#define KVI_EVENT_HOOK \
  (CKVI_Window * mask, int eventCode, unsigned fieldId, int reserved, const char* args)
