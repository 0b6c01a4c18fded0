// A file handed over to a program outside the system (the financial bookkeeping's import file,
// ...) whose hand-over is recorded by marks in the database. File and marks change together:
//
//   PeerFile file("C:\\FIBU\\FFI00123.DAT");
//   file.Open();                  // a file of its own beside the target, created exclusively
//   file.Write(...) ... file.Close();
//   // set the marks in a transaction, then:
//   file.Install();               // the finished file takes the target's place
//   commit the transaction;       // when that fails, the destructor brings the old file back
//   file.Keep();                  // the step is final
//
// Until Keep, the object undoes what it did when it goes: an unfinished file is deleted, and an
// installed one gives way to the file it replaced (or is deleted when there was none), so that a
// step that fails at any point leaves the target as it was. All names are Windows paths below
// the root mapping (winapi/files.h).
#pragma once

#include <string>
#include <string_view>

#include "winapi/files.h"

namespace kvi {

class PeerFile {
 public:
  explicit PeerFile(std::string target) : target_(std::move(target)) {}
  ~PeerFile();
  PeerFile(const PeerFile&) = delete;
  PeerFile& operator=(const PeerFile&) = delete;

  const std::string& Target() const { return target_; }

  // Creates the file under a name of its own beside the target, never over a file that is
  // there (a leftover of an earlier run does not block: the next free name is taken). False
  // when no file can be created there.
  bool Open();
  // Appends the bytes; false when they could not all be written.
  bool Write(std::string_view bytes);
  // Closes the written file; false when that fails (the file is then not complete).
  bool Close();
  // Puts the closed file in the target's place in one step; a file that stood there is kept
  // aside under a name of its own until Keep. False (the target as it was) when that fails.
  bool Install();
  // Makes the installed file final: the file it replaced is deleted.
  void Keep();

 private:
  void Undo();

  std::string target_;
  std::string written_;  // the file being written, beside the target
  std::string aside_;    // the replaced file, kept until Keep
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool installed_ = false;
  bool kept_ = false;
};

}  // namespace kvi
