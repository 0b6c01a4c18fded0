// A file handed over to a program outside the system (the financial bookkeeping's import file,
// ...). It reaches its target whole or not at all: it is written under a name of its own beside
// the target (created exclusively, so that a file left there by an earlier run never blocks one)
// and then takes the target's place in one step.
//
// A file whose hand-over is recorded by marks in the database changes together with the marks,
// also when the process is killed at any moment:
//
//   PeerFile file("C:\\FIBU\\FFI00123.DAT", mask);
//   start the transaction that sets the marks;
//   file.Open();                  // finishes what an earlier run left pending, then a new file
//   file.Write(...) ... file.Close();
//   set the marks;
//   file.Install();               // the pending hand-over recorded with the marks
//   commit the transaction;
//   file.Keep();                  // only now the file takes the target's place
//
// The pending hand-over (table UEBERGABE) commits with the marks or not at all. Killed before
// the commit, the run leaves the old file and the old marks (and a file of its own beside the
// target, which the next run removes); killed after it, the next run that hands over a file to
// the same target (Open) puts the waiting file in the target's place before anything else, so
// that file and marks agree again. Until Keep, an object that goes deletes the file it wrote,
// unless its hand-over may have been committed.
//
// Without a mask (a file that no marks record) Install puts the file in the target's place at
// once and Keep does nothing. All names are Windows paths below the root mapping (winapi/files.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "maskwin3/maskwin3.h"
#include "winapi/files.h"

namespace kvi {

class PeerFile {
 public:
  explicit PeerFile(std::string target, CKVI_Window* mask = nullptr)
      : target_(std::move(target)), mask_(mask) {}
  ~PeerFile();
  PeerFile(const PeerFile&) = delete;
  PeerFile& operator=(const PeerFile&) = delete;

  const std::string& Target() const { return target_; }

  // Creates the file under a name of its own beside the target, never over a file that is
  // there. With marks, inside the transaction that sets them: first every hand-over that an
  // earlier run left pending is finished (its file takes its target's place) and the files that
  // killed runs left beside the target are removed. False when that fails or no file can be
  // created.
  bool Open();
  // What an Open found pending for this target from an earlier run that was killed after its
  // commit: nothing, its file that has taken the target's place now, or a file that had taken it
  // already before that run ended. Either way the target holds that run's file and its marks are
  // set; the caller stops there, so that the peer reads that file before a new run replaces it.
  enum class Earlier { None, MovedNow, InPlace };
  Earlier Finished() const { return finished_; }
  // Appends the bytes; false when they could not all be written.
  bool Write(std::string_view bytes);
  // Closes the written file; false when that fails (the file is then not complete).
  bool Close();
  // With marks: records the pending hand-over in the running transaction; false when the
  // target's place can not take a file (a folder stands there) or the record is not written.
  // Without marks: puts the closed file in the target's place in one step; false (the target as
  // it was) when that fails.
  bool Install();
  // With marks, after the commit: the file takes the target's place and the record goes. False
  // when the file could not be moved there: the hand-over stays pending, and the next run
  // finishes it. True when another run finished it first (the file gone from beside the target
  // and its record gone). While a transaction of a caller still runs, the hand-over is left pending
  // for the next run too (true).
  bool Keep();

 private:
  bool Recover();
  bool RemoveLeftovers();
  bool Recorded();
  void Forget();

  std::string target_;
  CKVI_Window* mask_;
  std::string written_;  // the file being written, beside the target
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  int32_t record_ = 0;  // the number of the pending hand-over recorded by Install
  bool installed_ = false;
  bool kept_ = false;
  Earlier finished_ = Earlier::None;
};

}  // namespace kvi
