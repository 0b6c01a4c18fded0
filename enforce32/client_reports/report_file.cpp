/*
 * Reads whole files and appends to one with a way back, directly on Win32 handles. Opening takes
 * the file exclusively and notes its length twice: laenge_ moves on with each append, alt_ stays
 * as the point to cut back to. Reads and writes name their own offset, so none depends on where
 * the file pointer was left.
 */
#include "enforce32/client_reports/report_file.h"

#include <utility>

#include "common/mask_function.h"

namespace kvi::zv::meldung {

namespace {

// The low half of a valid offset can equal INVALID_SET_FILE_POINTER (0x1FFFFFFFF gives 0xFFFFFFFF
// with `hoch` 1); only the last error, cleared beforehand, tells it from a failure.
bool Position(HANDLE handle, uint64_t ab) {
  LONG hoch = static_cast<LONG>(ab >> 32);
  SetLastError(0);
  const DWORD tief = SetFilePointer(handle, static_cast<LONG>(ab & 0xFFFFFFFFu), &hoch, FILE_BEGIN);
  return !(tief == INVALID_SET_FILE_POINTER && GetLastError() != 0);
}

}  // namespace

bool DateiDa(const std::string& name) {
  const DWORD art = GetFileAttributesA(name.c_str());
  return art != INVALID_FILE_ATTRIBUTES && !(art & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> DateiLesen(const std::string& name) {
  HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string inhalt;
  char block[4096];
  DWORD gelesen = 0;
  bool gut = true;
  // False is a read error and drops what was gathered; true with 0 bytes is the end, so an empty
  // file gives an empty text, not nothing.
  while ((gut = ReadFile(handle, block, sizeof block, &gelesen, nullptr)) && gelesen > 0)
    inhalt.append(block, gelesen);
  CloseHandle(handle);
  if (!gut) return std::nullopt;
  return inhalt;
}

std::unique_ptr<MeldeDatei> MeldeDatei::Oeffnen(const std::string& name) {
  bool neu = false;
  HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Only a missing file is created, not one that is held elsewhere. CREATE_NEW fails should
    // another process create it in between, so `neu` is never set for a foreign file.
    if (GetLastError() != static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) return nullptr;
    handle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    neu = true;
  }
  DWORD hoch = 0;
  SetLastError(0);
  const DWORD tief = GetFileSize(handle, &hoch);
  if (tief == INVALID_FILE_SIZE && GetLastError() != 0) {
    CloseHandle(handle);
    if (neu) DeleteFileA(name.c_str());
    return nullptr;
  }
  const uint64_t laenge = (static_cast<uint64_t>(hoch) << 32) | tief;
  return std::unique_ptr<MeldeDatei>(new MeldeDatei(handle, name, neu, laenge));
}

MeldeDatei::~MeldeDatei() {
  // Closed first: opened without sharing, the file can not be deleted while this handle is open.
  CloseHandle(handle_);
  if (verworfen_ && neu_) DeleteFileA(name_.c_str());
}

std::optional<std::string> MeldeDatei::Lesen(uint64_t ab, std::size_t anzahl) {
  std::string bytes(anzahl, '\0');
  DWORD gelesen = 0;
  if (!Position(handle_, ab) ||
      !ReadFile(handle_, bytes.data(), static_cast<DWORD>(anzahl), &gelesen, nullptr))
    return std::nullopt;
  bytes.resize(gelesen);
  return bytes;
}

bool MeldeDatei::SchreibenAb(uint64_t ab, std::string_view bytes) {
  DWORD geschrieben = 0;
  return Position(handle_, ab) &&
         WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &geschrieben,
                   nullptr) &&
         geschrieben == bytes.size();
}

bool MeldeDatei::Kuerzen(uint64_t auf) {
  return Position(handle_, auf) && SetEndOfFile(handle_);
}

// A failure goes back to alt_, past earlier appends of this object too: 100 bytes, 20 appended,
// then a failed append leaves 100, not 120.
bool MeldeDatei::Anhaengen(std::string_view bytes) {
  if (!SchreibenAb(laenge_, bytes)) {
    Zuruecknehmen();
    return false;
  }
  laenge_ += bytes.size();
  return true;
}

void MeldeDatei::Zuruecknehmen() {
  Kuerzen(alt_);
  laenge_ = alt_;
  verworfen_ = true;
}

}  // namespace kvi::zv::meldung
