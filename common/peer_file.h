// A file handed over to a program outside the system (the financial bookkeeping's import file,
// a client's report file and its cover sheet, ...). It reaches its target whole or not at all:
// it is written under a name of its own beside the target (created exclusively, so that a file
// left there by an earlier run never blocks one) and then takes the target's place in one step,
// or, for a file that grows by one record a call, its bytes are appended to the target.
//
// A file whose hand-over is recorded by marks in the database changes together with the marks,
// also when the process is killed at any moment:
//
//   PeerFile file("C:\\FIBU\\FFI00123.DAT", mask, PeerFile::Art::Behalten);
//   start the transaction that sets the marks;
//   file.Open();                  // finishes what earlier runs left pending, then a new file
//   file.Write(...) ... file.Close();
//   set the marks;
//   file.Install();               // the pending hand-over recorded with the marks
//   commit the transaction;
//   file.Keep();                  // only after the commit the file takes the target's place
//
// The pending hand-over (table UEBERGABE) commits with the marks or not at all. Killed before
// the commit, the run leaves the old file and the old marks (and a file of its own beside the
// target, which the next run removes); killed after it, the next run that hands over a file
// (Open) finishes the pending hand-over before anything else, so that file and marks agree again.
// Keep leaves the placing to the end of the call (NachAbschluss in common/guard.h): it runs after
// the outermost commit (a move made durable, an append's bytes made durable before the file
// beside the target goes, then the record goes); while a transaction of the host still runs, the
// files take their places
// when the host commits it (the database's end of transaction runs the placing) and go when it
// rolls it back. Several files that must agree (a record and its cover sheet) are one hand-over:
// installed as one group, placed together (KeepAll), and finished together by the next run.
//
// A hand-over that appends (a file that grows by one record a call), made inside a guarded call's
// own unit of work (no transaction of the host around it), and the files of its group, take
// their places at Install, inside the unit: the file stand-in holds and journals them
// (calljournal/file_journal.h; the appended bytes held in memory and recorded in the call's mark,
// written after the commit with one sync), so that they commit with the marks in the call's one
// commit and a kill or a refusal before it leaves or puts them back; no record is written for
// them, and Keep only tells `danach` after the commit.
//
// A run holds its file beside the target open without sharing (and, when it appends, the target
// too) from its creation until it has taken its place, so that a run on another workstation
// passes over it: its Open removes only the files beside its target that no running call holds
// (and no pending hand-over names), each while holding it itself.
//
// Without a mask (a file that no marks record) Install puts the file in the target's place at
// once and Keep does nothing. All names are Windows paths below the root mapping (winapi/files.h).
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
  // commits it (and goes when the host rolls it back).
  bool wartet = false;
  // Told when the host's transaction has committed, after `wartet` was told at the end of the
  // call: the file has taken its place now (or, not `gut`, the next run finishes it).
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
  // run), and holds it. With marks, inside the transaction that sets them: first every
  // hand-over that earlier runs left pending is finished (its files take their places) and the
  // files that killed runs left beside the target are removed. Appending, the target is held
  // too (made empty when it is missing). False when that fails or no file can be created.
  bool Open();
  // What an Open found pending for this target from an earlier run that was killed after its
  // commit: nothing, its file that has taken the target's place now, or a file that had taken it
  // already before that run ended (its record was left: it has gone now). Either way the target
  // holds that run's file and its marks are set.
  enum class Earlier { None, MovedNow, InPlace };
  Earlier Finished() const;
  // The names under which that finishing kept earlier files of the target ("" none).
  const std::string& Behalten() const;
  // Why Open could not finish a pending hand-over, where the clerk must clear something
  // (Platz::hindernis; "" none).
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
  // With marks: records the pending hand-over in the running transaction, in the group of
  // `gruppe` when given (installed before); false when the target's place can not take a file (a
  // folder stands there) or the record is not written. An append inside a guarded call's own unit
  // (and its group) takes its place now instead (see above). Without marks: puts the closed file
  // in the target's place in one step; false (the target as it was) when that fails.
  bool Install(const PeerFile* gruppe = nullptr);
  // With marks, after the commit: the file takes the target's place and the record goes, at the
  // end of the call (see above). `danach` hears what became of it: not placed (the hand-over
  // stays pending and the next run finishes it; also true when another run finished it first),
  // or placed with the names of kept earlier files; while the host's transaction runs, first that
  // the file waits for it (`wartet`) and, once the host has committed, once more what became of
  // it then (`spaet`; not told when the host rolls back). False only when nothing was installed.
  bool Keep(std::function<void(const Platz&)> danach = nullptr);
  // The same for the files of one group: placed together, their records gone together.
  static bool KeepAll(const std::vector<PeerFile*>& dateien,
                      std::function<void(const Platz&)> danach = nullptr);

  // Finishes the hand-overs that earlier runs left pending (as Open does), in a unit of work of
  // its own when there are any: for a step that changes a target in another way (appends to it,
  // rewrites it) and must not come before a pending hand-over of it. False when that fails.
  static bool OffeneFertigstellen(CKVI_Window* mask);

  struct Zustand;  // what the placing after the commit needs (peer_file.cpp)

 private:
  bool Recover(std::vector<std::string>& offen);
  void RemoveLeftovers(const std::vector<std::string>& offen);

  std::shared_ptr<Zustand> z_;
  Earlier finished_ = Earlier::None;
  std::string behalten_;
  std::string hindernis_;
};

}  // namespace kvi
