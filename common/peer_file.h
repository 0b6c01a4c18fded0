// A file handed over to a program outside the system (the financial bookkeeping's import file,
// a client's report file and its cover sheet, ...). It reaches its target whole or not at all:
// it is written under a name of its own beside the target (created exclusively, so that a file
// left there by an earlier run never blocks one) and then takes the target's place in one step,
// or, for a file that grows by one record a call, its bytes are appended to the target.
//
// A file whose hand-over is recorded by marks in the database changes together with the marks,
// also when the process is killed or the power fails at any moment. Inside a guarded call the
// hand-over is a change of the call's files like any other (calljournal/file_journal.h): the
// office's one commit point, the call's unit of work, holds the marks and the records of the
// files, and the files are written from their records after the commit:
//
//   PeerFile file("C:\\FIBU\\FFI00123.DAT", mask, PeerFile::Art::Behalten);
//   start the transaction that sets the marks;
//   file.Open();                  // the target met first, then a new file beside it
//   file.Write(...) ... file.Close();
//   set the marks;
//   file.Install();
//   commit the transaction;
//   file.Keep();                  // the file takes the target's place as a change of the call
//
// Keep moves the file into the target's place (an earlier file under the target first kept
// under the next numbered name), or appends its bytes to the target at the length the run read,
// through the file stand-in, which holds these changes for the call and records them in its unit
// with the marks: refused or killed before the commit, neither changes; committed, the records
// write the files after the commit, and whoever meets a record that a kill or a power cut left
// (a call before it uses the file, a reader, the office's opening) writes it: the bytes at their
// recorded places, a file beside put in place (where the target is that file already, only the
// name beside goes). Inside a transaction of the host the files are written when the host
// commits it. A file that can not take its place gives the call's unit up: the marks go back with
// it. Several files that must agree (a record and its cover sheet) are one hand-over, kept
// together (KeepAll).
//
// A run holds its file beside the target open without sharing (and, when it appends, the target
// too) until it has taken its place, so that a run on another workstation passes over it: its
// Open removes only the files beside its target that no running call holds, each while holding
// it itself. Inside a guarded call, what a run killed before its commit left beside the target
// goes already with the office's next opening (calljournal/file_journal.h).
//
// Without a mask (a file that no marks record) Install puts the file in the target's place at
// once and Keep does nothing. All names are Windows paths below the root mapping (winapi/files.h).
// Pending hand-overs that the builds before recorded in table UEBERGABE are finished by the
// office's opening (calljournal/earlier_forms.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maskwin3/maskwin3.h"
#include "winapi/files.h"

namespace kvi {

// What a hand-over made of its target.
struct Platz {
  bool gut = false;  // the file stands in its place (an append is in the target)
  // Still pending: a transaction of the host runs; the file takes its place when the host
  // commits it (and stays as it was when the host rolls it back).
  bool wartet = false;
  // Told when the host's transaction has committed, after `wartet` was told at the end of the
  // call: the file has taken its place now.
  bool spaet = false;
  // The names under which earlier files that stood under the target were kept ("" none; two
  // names joined by ", ").
  std::string behalten;
  // Not placed for a reason that the clerk must clear, in the clerk's words ("" none): no
  // number is free any more to keep the earlier file under (KeineNummerFrei).
  std::string hindernis;
};

// Why an earlier file of `ziel` can not be kept: its numbered names .001 to .999 are all taken.
// The message names them and what to clear; until then the hand-over waits.
std::string KeineNummerFrei(const std::string& ziel);

// The name under which an earlier file of `ziel` is kept with `nummer`: its name with the number
// in three digits in place of its extension (FFI00123.DAT, 1: FFI00123.001).
std::string BehaltenerName(const std::string& ziel, int nummer);

// The names of Platz::behalten without their folders, for a message ("FFI00123.001, ...").
std::string OhneOrdner(const std::string& namen);

// Puts a file into the target's place by `hinein`, which must not replace a file that stands
// there (it answers false with ERROR_FILE_EXISTS or ERROR_ALREADY_EXISTS then, else false with
// its cause). An earlier file that stands under the target is first kept beside it under the
// next free numbered name (BehaltenerName, one above the highest there); an empty one holds
// nothing and is replaced. Nothing is lost when another run places its file at the same moment:
// whatever stands under the name when this file comes is kept. After a failure the earlier file
// stands under the target again and GetLastError says why.
Platz PlatzEinnehmen(const std::string& ziel, const std::function<bool()>& hinein);

// Removes the files that match `muster` (a Windows path whose last part may hold '*' and '?')
// and whose name `gemacht` accepts: the files that earlier runs of a step left beside their
// targets. Each goes only while this call holds it itself (opened without sharing and deleted on
// close); a file that a running call holds stays.
void ResteEntfernen(const std::string& muster,
                    const std::function<bool(std::string_view name)>& gemacht);

class PeerFile {
 public:
  // What the file does to its target: replace it; replace it and keep an earlier file under a
  // numbered name (a file made anew by each run, which the peer takes away when it reads it); or
  // append to it (a file that grows by one record a call: the bytes go behind the length the run
  // found, a header given by Kopf over its start).
  enum class Art { Ersetzen, Behalten, Anhaengen };

  explicit PeerFile(std::string target, CKVI_Window* mask = nullptr, Art art = Art::Ersetzen);
  ~PeerFile();
  PeerFile(const PeerFile&) = delete;
  PeerFile& operator=(const PeerFile&) = delete;

  const std::string& Target() const;

  // Creates the file under a name of its own beside the target, never over a file that is
  // there, as a temporary file (FILE_ATTRIBUTE_TEMPORARY: one left behind is removed by the next
  // run, or, of a guarded call, by the office's next opening), and holds it. With marks the target
  // is met first (a record that an earlier run left standing is written now), and a run that keeps
  // earlier files stops where no numbered name is free (Hindernis); the files that killed runs left
  // beside the target are removed. Appending, the target is held too (made empty when it is
  // missing). False when that fails or no file can be created.
  bool Open();
  // What Open found of an earlier run of this target that was killed after its commit: nothing,
  // or its file, which has taken the target's place now (its record was met). Either way the
  // target holds that run's file and its marks are set.
  enum class Earlier { None, MovedNow };
  Earlier Finished() const;
  // The names under which earlier files of the target were kept ("" none): by Install without
  // marks, or, where Open found an earlier run's file placed now (MovedNow), by that run.
  const std::string& Behalten() const;
  // Why Open could not begin, where the clerk must clear something (Platz::hindernis; "" none).
  const std::string& Hindernis() const;

  // Appending: the target as this run holds it. Its length, and bytes from it.
  uint64_t ZielLaenge() const;
  std::optional<std::string> ZielLesen(uint64_t ab, std::size_t anzahl);
  // Appending: bytes that go over the target's start (its counted header) when the written bytes
  // are appended; before Write. False when it can not be written.
  bool Kopf(std::string_view bytes);

  // Appends the bytes to the file; false when they could not all be written.
  bool Write(std::string_view bytes);
  // Ends the writing; false when that fails (the file is then not complete). The file stays held
  // until it has taken its place.
  bool Close();
  // With marks: the file is ready to take its place with them, in the group of `gruppe` when
  // given (installed before); false when the target's place can not take a file (a folder stands
  // there). Without marks: puts the closed file in the target's place in one step; false (the
  // target as it was) when that fails.
  bool Install(const PeerFile* gruppe = nullptr);
  // With marks, once they are set: the file takes the target's place as a change of the call (see
  // above). `danach` hears at the end of the call what became of it: placed, with the names of
  // kept earlier files; while the host's transaction runs, first that the file waits for it
  // (`wartet`) and, once the host has committed, once more (`spaet`; not told when the host
  // rolls back); not placed (told at once: the call is refused and its unit given up, with the
  // reason where the clerk must clear something). False when nothing was installed or the file
  // could not take its place.
  bool Keep(std::function<void(const Platz&)> danach = nullptr);
  // The same for the files of one group: placed together.
  static bool KeepAll(const std::vector<PeerFile*>& dateien,
                      std::function<void(const Platz&)> danach = nullptr);

  struct Zustand;  // what the placing needs (peer_file.cpp)

 private:
  void RemoveLeftovers();

  std::shared_ptr<Zustand> z_;
  Earlier finished_ = Earlier::None;
  std::string behalten_;
  std::string hindernis_;
};

}  // namespace kvi
