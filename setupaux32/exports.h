// Everything libsetupaux32.so shows to the installer script: the installed-content list over
// its scrambled container file, the container functions themselves, and the window search and
// waits for the database engine's installer. Blocks that an export hands out (ReadFromFile,
// ReadDataFromFile, GetAllBooks) belong to the caller, who frees them with the C library's free.
// Nothing else leaves the library; the exports test checks that its dynamic symbols are exactly
// this list.
#pragma once

#include <cstdint>

#include "common/visibility.h"

// The window handle of the Windows stand-in (winapi/winapi.h), declared here too so that the
// export list stands alone.
struct HWND__;
using HWND = HWND__*;

// Plain exports, `X(result, name, parameters)`.
#define SETUPAUX32_EXPORTS(X)                                                                 \
  /* content/content_list.cpp */                                                              \
  X(int, InitContentBuffer, (const char* fileName))                                           \
  X(void, DeInitContentBuffer, ())                                                            \
  X(int, GetBookParameter, (unsigned char* header))                                           \
  X(int, SetBookParameter, (const unsigned char* header))                                     \
  X(int, GetBook, (const char* key, unsigned char* record))                                   \
  X(int, SetBook, (const unsigned char* record))                                              \
  X(int, AddBook, (const unsigned char* record))                                              \
  X(int, DeleteBook, (const char* key))                                                       \
  X(void, GetAllBooks, (unsigned char** books, int* count))                                   \
  X(void, ImportBooks, (const char* source, const char* target))                              \
  X(void, ISPutPatchLevelToContentIni, (const char* file, const char* key, int patchLevel))   \
  X(void, ISChangeDisplayNameInContentIni,                                                    \
    (const char* file, const char* key, const char* displayName))                             \
  /* container/container_file.cpp */                                                          \
  X(int, MakeKey, (unsigned char* key))                                                       \
  X(int, WriteToFile, (const unsigned char* container, const char* fileName))                 \
  X(int, ReadFromFile, (unsigned char** container, const char* fileName))                     \
  X(int, WriteDataToFile, (const void* data, unsigned length, const char* fileName))          \
  X(int, ReadDataFromFile, (unsigned char** data, unsigned* length, const char* fileName))    \
  /* windows/window_search.cpp */                                                             \
  X(int, IsFindWindow, (const char* text, HWND* window))                                      \
  X(int, IsFindChildWindow, (const char* text, HWND parent, HWND* window, int* id))           \
  X(int, SetCheck, (HWND dialog, int id, int state))                                          \
  X(int16_t, WaitForPervasive,                                                                \
    (const char* waitText, const char* dialogText, const char* option1, const char* option2)) \
  X(int, WaitForPervasive16, ())                                                              \
  X(int, dllhallo, ())

// Members exported under their C++ names (`M(Class::Member)`); none.
#define SETUPAUX32_MEMBER_EXPORTS(M)

SETUPAUX32_EXPORTS(KVI_DECLARE_EXPORT)
