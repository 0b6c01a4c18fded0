/*
 * ReadLine and ReadBlock both take their characters from pending_ at next_, and Fill reads the
 * file again only when that buffer is used up, so the two can be mixed on one stream. Write passes
 * the buffer by and goes straight to the handle, which the stream owns and closes.
 */
#include "winapi/text_stream.h"

#include <algorithm>

namespace kvi {

std::unique_ptr<TextStream> TextStream::Open(const std::string& name, Mode mode) {
  DWORD access = GENERIC_READ;
  DWORD creation = OPEN_EXISTING;
  if (mode == Mode::AppendRead) {
    // Append access instead of GENERIC_WRITE sends each write to the end, wherever reading has
    // left the position.
    access |= FILE_APPEND_DATA;
    creation = OPEN_ALWAYS;
  } else if (mode == Mode::Recreate) {
    access |= GENERIC_WRITE;
    creation = CREATE_ALWAYS;
  }
  HANDLE file = CreateFileA(name.c_str(), access, FILE_SHARE_READ, nullptr, creation,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  return std::unique_ptr<TextStream>(new TextStream(file));
}

TextStream::~TextStream() {
  CloseHandle(file_);
}

bool TextStream::Write(std::string_view bytes) {
  DWORD written = 0;
  return WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

bool TextStream::Fill() {
  if (next_ < pending_.size()) return true;
  pending_.clear();
  next_ = 0;
  char raw[4096];
  // A chunk of nothing but CR bytes leaves pending_ empty; the loop then reads on, since returning
  // false would report the end too early.
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file_, raw, sizeof raw, &read, nullptr) || read == 0) return false;
    std::copy_if(raw, raw + read, std::back_inserter(pending_), [](char c) { return c != '\r'; });
    if (!pending_.empty()) return true;
  }
}

bool TextStream::ReadLine(std::string& line, std::size_t most) {
  line.clear();
  while (line.size() < most && Fill()) {
    const char c = pending_[next_++];
    line += c;
    if (c == '\n') break;
  }
  return !line.empty();
}

std::size_t TextStream::ReadBlock(std::string& block, std::size_t count) {
  block.clear();
  while (block.size() < count && Fill()) {
    const std::size_t take = std::min(count - block.size(), pending_.size() - next_);
    block.append(pending_, next_, take);
    next_ += take;
  }
  return block.size();
}

}  // namespace kvi
