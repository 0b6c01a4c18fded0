#include "sheetcore/setup/browse_file.h"

#include <cstring>

#include "winapi/common_dialogs.h"

namespace {

constexpr DWORD kSatzLaenge = 76;  // the record's size as the installer's system knows it
constexpr DWORD kRaumEigenerFilter = 260;
constexpr std::size_t kNamensPuffer = 255;
constexpr DWORD kRaumDateiname = 128;  // the room the dialog is given for the chosen path
// Hide read-only, do not change the folder, the file must exist, explorer look, links not
// resolved.
constexpr DWORD kFlags =
    OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_NODEREFERENCELINKS;

// Copies at most size - 1 characters of `text` and a closing zero byte.
void Kopieren(char* target, std::size_t size, const char* text) {
  const std::size_t n = text ? strnlen(text, size - 1) : 0;
  if (n) std::memcpy(target, text, n);
  target[n] = '\0';
}

}  // namespace

namespace kvi {

int DateiAuswaehlen(const char* initialFolder, const char* filter, char* file, BOOL* success,
                    HWND owner) {
  if (!file || !success) return -1;
  char eigenerFilter[kRaumEigenerFilter];
  Kopieren(eigenerFilter, sizeof eigenerFilter, filter);
  char name[kNamensPuffer];
  Kopieren(name, sizeof name, file);

  OPENFILENAMEA satz{};
  satz.lStructSize = kSatzLaenge;
  satz.hwndOwner = owner;
  satz.lpstrFilter = filter;
  satz.lpstrCustomFilter = eigenerFilter;
  satz.nMaxCustFilter = kRaumEigenerFilter;
  satz.nFilterIndex = 1;
  satz.lpstrFile = name;
  satz.nMaxFile = kRaumDateiname;
  satz.lpstrInitialDir = initialFolder;
  satz.lpstrDefExt = "*.*";
  satz.Flags = kFlags;
  const BOOL ergebnis = GetOpenFileNameA(&satz);
  if (ergebnis) {
    Kopieren(file, kRaumDateiname, name);
    *success = 1;
  }
  return ergebnis;
}

}  // namespace kvi
