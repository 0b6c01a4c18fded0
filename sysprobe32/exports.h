// Everything libsysprobe32.so shows: the workstation analysis that the setup runs before an
// update, and the procedure of its progress dialog. Nothing else leaves the library; the
// exports test checks that its dynamic symbols are exactly this list.
#pragma once

#include "common/visibility.h"

// The window handle and truth value of the Windows stand-in (winapi/winapi.h), declared here too
// so that the export list stands alone.
struct HWND__;
using HWND = HWND__*;
using BOOL = int;

// Plain exports, `X(result, name, parameters)`.
#define SYSPROBE32_EXPORTS(X)                                          \
  X(unsigned char, KaViCheckSystem, ()) /* progress/progress_dialog */ \
  X(int, ProcErrorDlg, (HWND dialog, unsigned message, unsigned wParam, long lParam))

// Members exported under their C++ names (`M(Class::Member)`); none.
#define SYSPROBE32_MEMBER_EXPORTS(M)

SYSPROBE32_EXPORTS(KVI_DECLARE_EXPORT)
