// Everything libuncpath32.so shows to the installer script: the universal (UNC) name of a path on
// a mapped network drive, and the library's entry point. Nothing else leaves the library; the
// exports test checks that its dynamic symbols are exactly this list.
#pragma once

#include <cstdint>

#include "common/visibility.h"

// The instance handle of the Windows stand-in, declared here too so that the list stands alone.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

// Plain exports, `X(result, name, parameters)`; both in universal_name.cpp.
#define UNCPATH32_EXPORTS(X)                                                   \
  X(uint32_t, NetGetUniversalName, (const char* lpMapping, char* lpUniversal)) \
  X(int, DllEntryPoint, (HINSTANCE instance, uint32_t reason, void* reserved))

// Members exported under their C++ names (`M(Class::Member)`); none.
#define UNCPATH32_MEMBER_EXPORTS(M)

UNCPATH32_EXPORTS(KVI_DECLARE_EXPORT)
