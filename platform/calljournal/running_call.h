// The guarded call that runs now, one record for the process: every library's guard (each links
// its own copy of common/guard.cpp), every reporter and the journal of the call's files
// (calljournal/file_journal.h) see the same. An export that calls another export runs the inner
// call inside the outer one: only the outermost call begins and ends the unit of work, puts the
// mask back and runs the work of its end.
//
// The life of the outermost call is one state machine (Phase):
//
//   Ruht --Beginnen--> Laeuft --Ablehnen--> Abgelehnt
//                        |  \                  |
//                        |   NichtsNeues <-----+   (NichtsNeuesVermerken)
//                        |        |
//                        +--------+------> Angehalten (Anhalten; from any running phase)
//   any running phase --Beenden--> Endet --Ruhen--> Ruht
//
// A refusal only ever gets stronger while the call runs (Laeuft < Abgelehnt < NichtsNeues <
// Angehalten): a call that found nothing to do stays so when a refusal follows, and one stopped
// before leaving the process stays stopped. Endet is the call's end after its decision (keep or
// put back): no guarded call runs any more (a call that the end's work makes is an outermost one
// of its own), but the journal of the files still holds the call's files until they are kept or
// put back (Ruhen).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kvi {

struct LaufenderAufruf {
  enum class Phase : unsigned char {
    Ruht,         // no guarded call runs
    Laeuft,       // the outermost call runs, nothing refused so far
    Abgelehnt,    // a refusal was reported or thrown: the call runs on to its end and goes back
    NichtsNeues,  // it reported that it found nothing to do: refused, but it answers what its
                  // handler answers
    Angehalten,   // stopped before a command that leaves the process (AusgangPruefen): refused
    Endet,        // its end runs: decided, its files are being kept or put back
  };

  int tiefe = 0;  // guarded calls running one inside the other (0: none)
  // Work for the end of the outermost call: after its commit, and after its refusal (run in the
  // reverse order of their coming).
  std::vector<std::function<void()>> nachAbschluss;
  std::vector<std::function<void()>> nachAblehnung;
  // Set by the outermost guard while its unit of work has not begun: gives the unit up, for a
  // sub-mode that declares one unit per item (UnterModusErklaeren, winapi/guarded_call.h).
  std::function<void()> einheitAufgeben;
  // Armed by the outermost guard under AmEndeAblehnen: stops the call before its first command
  // that leaves the process (throws; the guard that armed it catches it).
  std::function<void()> ausgangHalt;
  // The mode of the call the mode table runs next (NextCallMode), taken by the next guard; the
  // text mode the running outermost call named (RunningCallMode).
  bool modeGiven = false;
  long mode = 0;
  const char* modeText = nullptr;
  // The channels the running outermost call wrote on so far (WriteChannel, as bits).
  unsigned written = 0;
  // Set by the outermost guard while its unit of work may run: whether the unit holds the office's
  // write lock now (a write transaction of its own; the host's transaction holds it by the host's
  // own choice).
  std::function<bool()> haeltBuero;
  // One order of the office's write lock and the files of other workstations' calls: a call never
  // waits for such a file while its unit holds the lock (the other call may wait for the lock, and
  // every workstation waits behind the one that waits). Set by the outermost guard while its
  // call may begin again: its unit, armed and its own, has shown nothing yet that a second run
  // would show twice and has written nothing that a rollback leaves (NeuBeginnenStattWarten).
  // `neuBeginnenNach`: the file (a path on the disk) that the running call met held, so that its
  // guard rolls it back, waits for the file without the lock and runs it again;
  // `neuBeginnenAendert`: the call meant to change it. `ohneNeubeginn`: the wait for it ran out,
  // and this run waits as before, under the lock, until its own bound.
  std::function<bool()> neuBeginnbar;
  std::string neuBeginnenNach;
  bool neuBeginnenAendert = false;
  bool ohneNeubeginn = false;
  // The boxes with one button that the call showed while its unit held the office's write lock
  // (KastenAufschieben), in their order, for the unit's end. `bericht`: a report of the step (a
  // notice, a success), true only once the unit committed.
  struct WartenderKasten {
    std::function<void()> zeigen;
    bool bericht = false;
  };
  std::vector<WartenderKasten> kaesten;
  // Set by a reporter of the step's own reports just before it shows its box (BerichtZeigen).
  bool naechsterIstBericht = false;

  Phase phase() const { return phase_; }
  // A call runs or ends: the journal of the files watches its changes.
  bool Wacht() const { return phase_ != Phase::Ruht; }
  // The running call ends refused, whatever its handler answers.
  bool Abgelehnt() const {
    return phase_ == Phase::Abgelehnt || phase_ == Phase::NichtsNeues ||
           phase_ == Phase::Angehalten;
  }
  bool NichtsNeues() const { return phase_ == Phase::NichtsNeues; }
  bool Angehalten() const { return phase_ == Phase::Angehalten; }

  // The transitions of the picture above. Beginnen starts the outermost call afresh (what it
  // wrote on and its text mode too); the refusals never weaken what stands.
  void Beginnen() {
    phase_ = Phase::Laeuft;
    written = 0;
    modeText = nullptr;
  }
  void Ablehnen() { Staerker(Phase::Abgelehnt); }
  void NichtsNeuesVermerken() { Staerker(Phase::NichtsNeues); }
  void Anhalten() { Staerker(Phase::Angehalten); }
  void Beenden() { phase_ = Phase::Endet; }
  void Ruhen() { phase_ = Phase::Ruht; }

 private:
  void Staerker(Phase p) {
    if (phase_ != Phase::Ruht && phase_ != Phase::Endet && phase_ < p) phase_ = p;
  }
  Phase phase_ = Phase::Ruht;
};
LaufenderAufruf& Laufend();

// A refusing reporter (common/reporters.h) calls this: the running call ends refused, whatever its
// handler returns. Outside a guarded call it does nothing.
void AblehnungVermerken();
bool ImGeschuetztenAufruf();
// The reporter of a call that found nothing to do calls this: the running call ends refused (its
// work is rolled back) and answers what its handler answers. Outside a guarded call it does
// nothing.
void NichtsGeaendertVermerken();

// Whether the running call's unit of work holds the office's write lock now (haeltBuero).
bool BueroGehalten();
// A file that the running call must wait for, since another workstation's call holds it (`pfad`,
// `aendert`: the call changes it): true where the call's unit holds the office's write lock and
// the call may begin again (neuBeginnbar): the file is noted for the guard, and the call does not
// wait for it but fails there, as every later wait of this run does (its work is rolled back and
// run again once the file is free). False: the call waits as it would.
bool NeuBeginnenStattWarten(const std::string& pfad, bool aendert);

// A box with one button (or a numbered message) that a platform stand-in is about to show, its
// answer taken already: while the running call's unit holds the office's write lock the box waits
// for the unit's end, so that no clerk who reads it holds the office (true: `zeigen` shows it
// then); otherwise it is shown at once (false), after the boxes that waited for a unit that has
// ended (a run of one unit per item shows those of its items when the office is free again). A
// box that the step's own report shows (the reporter said so, naechsterIstBericht) is then shown
// only when the unit committed; any other one (a refusal, a warning, a box a library shows
// itself) also after a rollback.
bool KastenAufschieben(std::function<void()> zeigen);
// The end of the running call's unit: shows the boxes that waited for it, in their order (the
// reports only when `festgeschrieben`).
void WartendeKaestenZeigen(bool festgeschrieben);

// Called by a platform stand-in just before a command that leaves the process and can not be
// taken back (a table command of a document view, a request to a service). Under the check of
// every call (AmEndeAblehnen, winapi/guarded_call.h) the outermost call is stopped there as if
// refused from inside.
void AusgangPruefen();

// What a call writes on, for the record of the tests' reach (LogReach, winapi/guarded_call.h): a
// stand-in marks the running call when it writes (MarkWrite); the guard adds the masks and the
// database at the end of the outermost call. Outside a guarded call MarkWrite does nothing.
enum class WriteChannel : unsigned {
  Mask = 1,           // a field, list or state of a mask (what the mask journal keeps)
  Database = 2,       // the office database through any connection, tables made or changed too
  File = 4,           // a file through the file stand-in
  DocumentTable = 8,  // a table of a document view of the word processor
  Registry = 16,      // the registry stand-in's file
  Service = 32,       // a request sent to an outside service
};
void MarkWrite(WriteChannel channel);

}  // namespace kvi
