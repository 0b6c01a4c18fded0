#include "common/peer_file.h"

namespace kvi {

namespace {

// How many names beside the target a step tries before it gives up.
constexpr int kNamen = 100;

std::string NameBeside(const std::string& target, const char* art, int n) {
  return target + ".~" + art + std::to_string(n);
}

}  // namespace

PeerFile::~PeerFile() {
  Undo();
}

bool PeerFile::Open() {
  for (int n = 1; n <= kNamen; ++n) {
    const std::string name = NameBeside(target_, "neu", n);
    handle_ = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ != INVALID_HANDLE_VALUE) {
      written_ = name;
      return true;
    }
    if (GetLastError() != static_cast<DWORD>(ERROR_FILE_EXISTS)) return false;
  }
  return false;
}

bool PeerFile::Write(std::string_view bytes) {
  if (handle_ == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

bool PeerFile::Close() {
  if (handle_ == INVALID_HANDLE_VALUE) return false;
  const bool closed = CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  return closed;
}

bool PeerFile::Install() {
  if (written_.empty() || handle_ != INVALID_HANDLE_VALUE || installed_) return false;
  bool frei = false;  // the target's place is free: its file is aside, or there was none
  for (int n = 1; n <= kNamen && !frei; ++n) {
    const std::string name = NameBeside(target_, "alt", n);
    if (MoveFileExA(target_.c_str(), name.c_str(), 0)) {
      aside_ = name;
      frei = true;
    } else if (GetLastError() == static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) {
      frei = true;
    } else if (GetLastError() != static_cast<DWORD>(ERROR_ALREADY_EXISTS)) {
      return false;
    }
  }
  if (!frei) return false;
  if (!MoveFileExA(written_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    if (!aside_.empty()) MoveFileExA(aside_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING);
    aside_.clear();
    return false;
  }
  installed_ = true;
  return true;
}

void PeerFile::Keep() {
  if (!installed_) return;
  if (!aside_.empty()) DeleteFileA(aside_.c_str());
  kept_ = true;
}

void PeerFile::Undo() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  if (kept_) return;
  if (!installed_) {
    if (!written_.empty()) DeleteFileA(written_.c_str());
    return;
  }
  if (aside_.empty())
    DeleteFileA(target_.c_str());
  else
    MoveFileExA(aside_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace kvi
