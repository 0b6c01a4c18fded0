// Everything libformview32.so shows: the form window's plain exports for the host, the class
// `CKVI_Formular` with all its methods under their C++ names, and the plain exports over the
// form engine's wrapper. Nothing else leaves the library; the exports test checks that the
// library's dynamic symbols are exactly these lists.
#pragma once

#include <cstdint>

#include "common/visibility.h"

// A forward declaration is enough here, since the plain exports only pass pointers to the class.
// Code that expands the member list into real member references needs the full class definition,
// and so do the parameter types such as `TWindow`, `TEventInfo` and `TSize`, which this header
// does not declare. A caller has two ways to a window: `FRMCreateFormular` does both steps and can
// return null, so its result must be tested, while `FRMNew` leaves the second step to `FRMCreate`.
class CKVI_Formular;
// Callers see this class only as an opaque pointer: it comes from `FRMCreateLunaro`, is the first
// argument of the calls that work on it, and goes back through `FRMDeleteLunaro`. A caller that
// has only this declaration must not use `delete` on the pointer itself, because deleting an
// incomplete class type does not run a non-trivial destructor.
class TLunaro;
// The tag is only declared, so an `HWND` can be held and passed on but not looked into. As the
// pointer has a struct type of its own, the compiler rejects a window handle where an `HKEY` is
// expected; with `void*` for both, such a mix-up would compile. Repeating the same alias in
// another header is legal C++, but an alias of the same name for a different type is an error, so
// these four must agree with any other declaration that meets them in one source file.
struct HWND__;
using HWND = HWND__*;
// Built like the window handle, but for registry keys: it types the `root` argument of the profile
// functions. `LONG` and `DWORD` below are fixed at 32 bits because a plain `long` has 64 bits on
// 64-bit Linux, which would change the signatures of the exports that use them.
struct HKEY__;
using HKEY = HKEY__*;
using LONG = int32_t;
using DWORD = uint32_t;

// Each entry hands `X` three arguments: return type, name and the parameter list in its own
// parentheses. The parentheses keep the commas inside one argument, so `(TLunaro * lunaro, int
// code)` counts as one and not two. Notes between entries must be block comments: lines are joined
// before comments are removed, so a `//` would swallow the rest of the list. Each line but the
// last needs its backslash. Adding, removing or renaming an entry changes the library's symbols,
// and the exports test has to follow.
#define FORMVIEW32_EXPORTS(X)                                                                     \
  /* The form window (window/formular_exports.cpp). */                                            \
  X(CKVI_Formular*, FRMCreateFormular, ()) /* constructed and created; null: job not readable */  \
  X(CKVI_Formular*, FRMNew, ())            /* constructed, not created */                         \
  X(bool, FRMCreate, (CKVI_Formular * formular))                                                  \
  X(void, FRMDeleteFormular, (CKVI_Formular * formular))                                          \
                                                                                                  \
  /* The form engine's wrapper (engine_wrapper/lunaro_exports.cpp). */                            \
  X(TLunaro*, FRMCreateLunaro, (HWND parent))                                                     \
  X(void, FRMDeleteLunaro, (TLunaro * lunaro))                                                    \
  X(int, FRMShowLunaro, (TLunaro * lunaro, int command))                                          \
  X(int, FRMZoomLunaro, (TLunaro * lunaro, int code))                                             \
  X(int, FRMCloseLunaro, (TLunaro * lunaro))                                                      \
  X(int, FRMOpenLunaro, (TLunaro * lunaro, const char* path))                                     \
  X(int, FRMPrintLunaro,                                                                          \
    (TLunaro * lunaro, const char* printer, const char* port, char allPrintable))                 \
  X(int, FRMLoadLunaro, (TLunaro * lunaro, const char* path, int mode))                           \
  X(int, FRMRunFileMacroLunaro, (TLunaro * lunaro, const char* macro))                            \
  X(int, FRMRunMemMacro, (TLunaro * lunaro, const char* macro))                                   \
  X(int, FRMSetWorkMode, (TLunaro * lunaro, int mode))                                            \
  X(int, FRMGetWorkMode, (TLunaro * lunaro))                                                      \
                                                                                                  \
  /* The registry profile functions (registry_profile/); GetProfileString32 is the platform's */  \
  /* one build (platform/winapi/registry_profile/). */                                            \
  X(LONG, GetProfileString32,                                                                     \
    (HKEY root, const char* subKey, const char* valueName, DWORD type, void* buffer, DWORD size)) \
  X(LONG, GetProfileString32HKCU,                                                                 \
    (const char* subKey, const char* valueName, char* destination, int unused))                   \
  X(int32_t, GetProfileInt32, (const char* subKey, const char* valueName))                        \
  X(LONG, SetProfileString32,                                                                     \
    (HKEY root, const char* subKey, const char* valueName, DWORD type, const void* data,          \
     DWORD size))                                                                                 \
  X(LONG, SetProfileInt32, (const char* subKey, const char* valueName, int32_t value))

// The form window's class and its methods, under their C++ names (window/formular.h).
#define FORMVIEW32_MEMBER_EXPORTS(M)                              \
  M(CKVI_Formular::CKVI_Formular, (TWindow*, char*))              \
  M(CKVI_Formular::~CKVI_Formular, ())                            \
  M(CKVI_Formular::EvCommandEnable, (TCommandEnabler&))           \
  M(CKVI_Formular::SetupWindow, ())                               \
  M(CKVI_Formular::Find, (TEventInfo&))                           \
  M(CKVI_Formular::Create, ())                                    \
  M(CKVI_Formular::SetWorkMode, (int))                            \
  M(CKVI_Formular::GetWorkMode, ())                               \
  M(CKVI_Formular::UpdateSize, ())                                \
  M(CKVI_Formular::EvSize, (unsigned int, TSize&))                \
  M(CKVI_Formular::EvClose, ())                                   \
  M(CKVI_Formular::CmSaveAs, ())                                  \
  M(CKVI_Formular::CmInfo, ())                                    \
  M(CKVI_Formular::CmObjSizeBorder, ())                           \
  M(CKVI_Formular::CmExit, ())                                    \
  M(CKVI_Formular::CmZoomMehr, ())                                \
  M(CKVI_Formular::CmZoomHoehe, ())                               \
  M(CKVI_Formular::CmZoomBreite, ())                              \
  M(CKVI_Formular::CmOnZoom, ())                                  \
  M(CKVI_Formular::CmDruckerOffset, ())                           \
  M(CKVI_Formular::CmObjCopy, ())                                 \
  M(CKVI_Formular::CmObjPaste, ())                                \
  M(CKVI_Formular::CmObjCut, ())                                  \
  M(CKVI_Formular::CmObjDelete, ())                               \
  M(CKVI_Formular::CmPrintExpiration, ())                         \
  M(CKVI_Formular::CmFrmFont, ())                                 \
  M(CKVI_Formular::CmFrmRaster, ())                               \
  M(CKVI_Formular::CmFrmMacro, ())                                \
  M(CKVI_Formular::CmPgPage, ())                                  \
  M(CKVI_Formular::CmPgInsertPage, ())                            \
  M(CKVI_Formular::CmPgAddPage, ())                               \
  M(CKVI_Formular::CmPgDeletePage, ())                            \
  M(CKVI_Formular::CmObjNew, ())                                  \
  M(CKVI_Formular::CmObjChange, ())                               \
  M(CKVI_Formular::CmObjReset, ())                                \
  M(CKVI_Formular::CmObjPropertys, ())                            \
  M(CKVI_Formular::CmObjFont, ())                                 \
  M(CKVI_Formular::CmObjColor, ())                                \
  M(CKVI_Formular::CmObjColorBorder, ())                          \
  M(CKVI_Formular::CmObjSize, ())                                 \
  M(CKVI_Formular::CmObjLeft, ())                                 \
  M(CKVI_Formular::CmObjRight, ())                                \
  M(CKVI_Formular::CmObjUpper, ())                                \
  M(CKVI_Formular::CmObjLower, ())                                \
  M(CKVI_Formular::CmObjWidth, ())                                \
  M(CKVI_Formular::CmObjHigh, ())                                 \
  M(CKVI_Formular::CmExtAttitudes, ())                            \
  M(CKVI_Formular::CmExtSequence, ())                             \
  M(CKVI_Formular::CmExtTest, ())                                 \
  M(CKVI_Formular::CmHelp, ())                                    \
  M(CKVI_Formular::CmFilePrint, ())                               \
  M(CKVI_Formular::Drucken, ())                                   \
  M(CKVI_Formular::Wait, (int))                                   \
  M(CKVI_Formular::EvSpoolerStatus, (unsigned int, unsigned int)) \
  M(CKVI_Formular::WMKviPrintAbort, (unsigned int, long))         \
  M(CKVI_Formular::HandleWFormMsg, (unsigned int, long))          \
  M(CKVI_Formular::IstDruckerInstalliert, (char*, char*, char*))  \
  M(CKVI_Formular::IstDefaultDrucker, (char*, char*, char*))      \
  M(CKVI_Formular::LeseDefaultDrucker, (char*, char*, char*))     \
  M(CKVI_Formular::SetzeDefaultDrucker, (char*, char*, char*))

// Expands the first list into one declaration for each plain export. No semicolons stand between
// the entries, so `KVI_DECLARE_EXPORT` has to end each declaration itself. The aliases and class
// names above must come first, because the parameter lists are only compiled at this point. The
// member list is left unexpanded: a member function can not be declared outside its class. Its
// entries carry no return type and have qualified names, among them a constructor and a
// destructor, so an `M` can turn a name into text but can not paste it into an identifier or take
// the address of each entry. Both lists stay defined for other expansions.
FORMVIEW32_EXPORTS(KVI_DECLARE_EXPORT)
