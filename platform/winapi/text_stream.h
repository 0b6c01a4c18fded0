// Text streams over the files of the Windows stand-in, as the C library's text mode gives them:
// a file opened for appending and reading ("a+"), created anew ("w") or opened for reading, read
// with every CR byte dropped (so that lines ending CR CR LF, CR LF and LF read alike), line by
// line or in blocks of a fixed size. Writers write the bytes of their line ends themselves. Names
// are Windows paths below the root (files.h): no link is followed, and the failures that tests
// arm there (FailFileCall, FileCall::Create) reach the open.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "winapi/files.h"

namespace kvi {

class TextStream {
 public:
  enum class Mode {
    AppendRead,  // "a+": created when missing, reads start at the beginning, writes go to the end
    Recreate,    // "w": created, or emptied when it exists
    Read,        // reading only; the file must exist
  };

  // The open stream, or null when the file can not be opened (GetLastError tells why).
  static std::unique_ptr<TextStream> Open(const std::string& name, Mode mode);
  ~TextStream();
  TextStream(const TextStream&) = delete;
  TextStream& operator=(const TextStream&) = delete;

  // Writes the bytes at the end of the file; false when not all could be written.
  bool Write(std::string_view bytes);
  // A line as fgets reads one: up to and including the LF, at most `most` characters (a longer
  // line goes on in the next read); false at the end of the file (`line` is then empty).
  bool ReadLine(std::string& line, std::size_t most);
  // Up to `count` characters as fread reads them; the number read (less only at the end).
  std::size_t ReadBlock(std::string& block, std::size_t count);

 private:
  explicit TextStream(HANDLE file) : file_(file) {}
  // Makes at least one more character available; false at the end of the file.
  bool Fill();

  HANDLE file_;
  std::string pending_;  // characters read and not handed out yet (CR dropped)
  std::size_t next_ = 0;
};

}  // namespace kvi
