// The guard of a call: every mask function runs its body through `Guarded`, which runs it in
// one unit of work, keeps a journal of what the call changes (the old state of a field or list
// the first time the call changes it, the old content of a file before its first change) and,
// when the call is refused, rolls the unit back and puts back what the journal holds, so that
// "Es wurde nichts geändert." is always true. What a call declares (`Erklaerung`: what it takes,
// which fields and lists it may change, its exception) lives in winapi/guarded_call.h, the shared
// record of the process, and is given to the guard by the mode table (common/modes.h) or beside
// an export. Which reporters refuse a call: common/reporters.h. Nothing else lives here.
//
// Every way a call ends refused, and what it answers then. `failed` is the answer that the mode
// row or the export gives the guard; "its failure value" is the failure value its handler
// answered, or `failed` where the handler answered 0, unless its declaration lets it answer 0
// after its report (an exception, Nahme::Offen) or it found nothing new: then what it answered.
//
//   how the call ends refused                              reported by          it answers
//   a refusal thrown (Verweigert: a value the gate refused) the gate's message   failed
//   any other exception (no memory, ...)                   14232 or the row's   failed
//                                                          message, or the
//                                                          library's own box
//   a refusing reporter during the call (reporters.h;      the reporter         its failure value
//   also a file another workstation holds: "Die Datei
//   ... wird gerade von einem anderen Arbeitsplatz
//   bearbeitet", and a call inside it that is refused)
//   nothing new found (NichtsGeaendertMelden)              the reporter         what it answered
//   no declaration where declarations are demanded         "Dieser Aufruf er-   failed (its body
//   (ErklaerungVerlangen)                                  klärt nicht, ..."    does not run)
//   the journal of its masks could not begin (no memory)   as any exception     failed (its body
//                                                                               does not run)
//   refused at its end by the check of every call          nobody               its failure value
//   (AmEndeAblehnen)
//   stopped before a command that leaves the process       nobody               failed
//   under that check (AusgangPruefen)
//   its unit of work could not be kept whole (a fault)     "Die Arbeit konnte   failed, whatever
//                                                          nicht als Ganzes     it declares
//                                                          ausgeführt werden"
//                                                          unless reported
//   its unit given up (a step's abort without a start)     nobody               its failure value
//   its commit failed (also the mark of its files)         "Die Änderungen kon- failed, whatever
//                                                          nten nicht gespei-   it declares
//                                                          chert werden"; "Ob
//                                                          die Änderungen ge-
//                                                          speichert wurden,
//                                                          ist nicht bekannt"
//                                                          where its outcome
//                                                          could not be
//                                                          learned (a server)
//
// A refused call's unit is rolled back, its files and masks put back (SetztBeiFehler: only the
// lines of its lists) and the work of NachAblehnung run; a declared exception that keeps its work
// (EineEinheitJePosten, BehaeltBisFehler, BehaeltSatz, FestVorMeldung) commits it all the same,
// unless its unit could not be kept whole or committed. A call whose commit's outcome could not
// be learned puts nothing back: its masks stay as it left them, its files stay undecided (the
// unit's records decide them where they are next met), and the work of NachAblehnung runs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <source_location>
#include <utility>

#include "common/gate_refusal.h"
#include "common/messages.h"
#include "common/reporters.h"
#include "common/results.h"
#include "maskwin3/maskwin3.h"
#include "winapi/guarded_call.h"

namespace isam {
class Engine;
}

namespace kvi {

// Work that belongs to the end of a guarded call. NachAbschluss: inside a guarded call it waits
// until the outermost call has ended and its unit of work has committed, and runs then (work that
// hands a file over sees for itself whether a transaction of the host still runs and leaves the
// hand-over pending then); it is dropped when the call ends refused. Outside any guarded call it
// runs at once. NachAblehnung: inside a guarded call it runs when the outermost call ends refused
// (after the rollback, in the reverse order of coming); outside any guarded call it is dropped.
void NachAbschluss(std::function<void()> arbeit);
void NachAblehnung(std::function<void()> arbeit);

// True while the running call was stopped before a command that leaves the process.
bool LaufenderAufrufAngehalten();

// How a guarded call came: an export with its declaration, a library function inside a call, a
// handler of a library's own dialog.
enum class Aufrufart { Export, Innen, Dialog };

// A library's own report of a failure that the guard catches, in place of a message number of
// the host's table (enforce32 shows its box "Nicht genug Speicher fÜr Variable").
using FailureReport = void (*)(CKVI_Window* mask);

// The guard of one guarded call (Guarded below). The outermost call of the process begins the
// journal of the masks (maskwin3/mask_journal.h) and of its files (common/guard_files.h), arms
// the unit of work of the mask's database (isam::Engine::ArmUnit: it begins with the first write
// or transaction start, a savepoint inside a transaction of the host) and, under the check of
// every call (AmEndeAblehnen), the stop before the first command that leaves the process. A call
// inside it (an export that calls another) joins the outermost call's journals and unit; its
// refusal refuses the outermost call. At the end of the outermost call the guard first decides
// how it ends (Entscheidung: kept, put back, or put back but for the fields it set) and then does
// what follows: the unit commits or rolls back, the journals keep or put back, the work of
// NachAbschluss or NachAblehnung runs. What a declared exception (Erklaerung::ausnahme) keeps, it
// keeps: one unit per item opens no unit; a call that keeps its work up to the failure, a record
// or a recovery commits what it did; a call that sets fields on failure is rolled back but keeps
// its fields as it left them.
class CallGuard {
 public:
  // `args`: the call's argument string, whose items the declaration names (null for an export
  // without one). `funktion`: the signature of the function that called the guard (the export),
  // for the record of the tests' reach (LogReach, winapi/guarded_call.h) and the findings of the
  // declaration check.
  CallGuard(CKVI_Window* mask, const char* args, const Erklaerung* erklaerung, Aufrufart art,
            const char* funktion = nullptr) noexcept;
  ~CallGuard();
  CallGuard(const CallGuard&) = delete;
  CallGuard& operator=(const CallGuard&) = delete;

  // The journals of the call could not begin (no memory): it must not run.
  bool Ungesichert() const { return ungesichert_; }
  bool Aeusserer() const { return aeusserer_; }
  // The call came without a declaration where one is demanded (ErklaerungVerlangen): refused,
  // it must not run.
  bool OhneErklaerung() const { return ohneErklaerung_; }
  // The guard refuses the call (a refusal thrown, a failure it reported itself).
  void Ablehnen() { abgelehnt_ = true; }
  // Ends the call as above; true when it ends refused.
  bool Beenden() noexcept;
  // The outermost call met a file that another workstation's call holds while its unit held the
  // office's write lock, and did not wait for it there (calljournal/running_call.h): its work is
  // put back without a word (the boxes it kept for the unit's end dropped, their answers given
  // back), the file waited for without the lock, and true: the call runs once more (a run whose
  // wait ran out waits under the lock as before, within its own bound). False for every other
  // call, which Beenden ends.
  bool NeuBeginnen() noexcept;
  // A refused call whose declaration lets it answer 0 after its report answers its own result.
  bool GibtEigenesErgebnis() const;
  // The outermost call ended refused (Beenden), its body answered `erledigt` (0, done; after no
  // exception) and its failure value is 0 or not (`fehlwertNull`): noted in the call's report
  // (AufrufBericht) for the check of every call.
  void AntwortVermerken(bool erledigt, bool fehlwertNull) const;

 private:
  // How the outermost call ends: what stays of its work.
  enum class Ende {
    Behalten,      // kept: the unit commits, the journals keep, NachAbschluss runs
    Zuruecklegen,  // put back: the unit rolls back, the journals put back, NachAblehnung runs
    NurZeilen,     // put back, but the masks keep the fields and selection the call set
  };
  // Why it ends so.
  enum class Grund {
    NichtAbgelehnt,     // the call was not refused
    AusnahmeBehaelt,    // refused, but its declared exception keeps its work
    Abgelehnt,          // refused: a refusal reported or thrown, the check of every call
    EinheitNichtGanz,   // its unit could not be kept whole (a fault of the unit)
    EinheitAufgegeben,  // its unit was given up (a step's abort without a start of its own)
    NichtGespeichert,   // its commit failed, or the mark of its files could not be recorded
    AusgangOffen,       // its commit's outcome could not be learned: its files stay undecided
  };
  struct Entscheidung {
    Ende ende;
    Grund grund;
    bool abgelehnt;  // refused before the unit's state was looked at (then the clerk was told)
  };
  // The decision at the end of the outermost call under the exception `ausnahme` of the
  // declaration in force, before anything is done.
  Entscheidung Entscheiden(Ausnahme ausnahme) const;
  // The unit ends as decided: it commits (after the mark of the call's files) or rolls back; a
  // commit that fails turns the decision into a put back. Shows the box of a unit that could not
  // be kept whole or committed.
  Entscheidung EinheitBeenden(Entscheidung entscheidung, Ausnahme ausnahme);
  // The findings of the declaration check (ErklaerungPruefen) of the outermost call.
  void ErklaerungVergleichen();
  // Whether the outermost call may run once more: its unit is armed and its own, and the call
  // has shown nothing yet (a box kept for the unit's end is dropped) nor written on what a
  // rollback leaves (a document's table, an outside service, the registry).
  bool NeuBeginnbar() const;

  CKVI_Window* mask_ = nullptr;
  const char* args_ = nullptr;
  Aufrufart art_ = Aufrufart::Export;
  const Erklaerung* erklaerung_ = nullptr;
  isam::Engine* engine_ = nullptr;  // the armed unit (outermost call only)
  bool abgelehntVorher_ = false;    // the outermost call was refused before this inner one began
  bool aeusserer_ = false;
  bool abgelehnt_ = false;
  bool beendet_ = false;
  bool ungesichert_ = false;
  bool nichtGespeichert_ = false;  // the unit could not be kept or committed: the guard reported
  bool nichtsGeaendert_ = false;   // the call reported that it found nothing to do
  bool ohneErklaerung_ = false;
  bool still_ = false;  // ended to run once more: nothing shown, recorded or compared
  // What the process's journal of boxes had recorded, and the answers still queued, when the
  // outermost call began.
  uint64_t journalVorher_ = 0;
  std::deque<int> antwortenVorher_;
  // The record of the reach: who called, the mode, and the writes of the process's database
  // connections when the outermost call began.
  const char* funktion_ = nullptr;
  bool modusGegeben_ = false;
  long modus_ = 0;
  int64_t schreibVorher_ = 0;
};

// What the stop before a command that leaves the process throws (see CallGuard); only the guard
// that armed it catches it.
struct AusgangGehalten {};

namespace guard_detail {

// The body of every form of Guarded below: runs `body` under one guard (CallGuard) with the
// declaration `erklaerung` (null for a library function inside a call or a dialog).
template <class Body>
auto Run(CKVI_Window* mask, const char* args, const Erklaerung* erklaerung, Aufrufart art,
         decltype(std::declval<Body>()()) failed, Body body, int message, FailureReport report,
         const char* funktion = nullptr) -> decltype(body()) {
  for (;;) {
    CallGuard wache(mask, args, erklaerung, art, funktion);
    if (wache.OhneErklaerung()) {
      wache.Ablehnen();
      wache.Beenden();
      return failed;
    }
    if (wache.Ungesichert()) {
      if (report)
        report(mask);
      else
        Report(mask, message);
      wache.Ablehnen();
      wache.Beenden();
      return failed;
    }
    auto result = failed;
    bool beantwortet = false;
    try {
      result = body();
      beantwortet = true;
    } catch (const Verweigert& verweigert) {
      AblehnungMelden(mask, verweigert.Fehler());
      wache.Ablehnen();
    } catch (...) {
      if (LaufenderAufrufAngehalten()) {
        // Stopped before a command that leaves the process: the guard that armed the stop ends it.
        if (!wache.Aeusserer()) throw;
      } else if (report) {
        report(mask);
      } else {
        Report(mask, message);
      }
      wache.Ablehnen();
    }
    // A call that met a file held by another workstation's call under the office's write lock
    // runs once more once the file is free.
    if (wache.NeuBeginnen()) continue;
    // A refused call keeps a failure value that its handler answered after its report; one that
    // answered 0 answers `failed` (unless its declaration lets it answer 0 after its report).
    if (wache.Beenden()) {
      wache.AntwortVermerken(beantwortet && result == decltype(result){},
                             failed == decltype(failed){});
      if (result == decltype(result){} && !wache.GibtEigenesErgebnis()) return failed;
    }
    return result;
  }
}

}  // namespace guard_detail

// Runs the body of an export through the guard so that no exception crosses it: a step that the
// gate refused (Verweigert) is shown in the gate's message; an allocation failure is reported as
// `message` (14232 unless the function names another), or by the library's own `report` when it
// names one, and any other failure the same way (the host knows no other). A call is refused when
// a refusal is thrown or reported through a refusing reporter (common/reporters.h) during it,
// whatever the body returns: the guard (CallGuard) rolls its unit back and puts back what its
// journal holds, and the call answers the failure value its body answered, or `failed` where the
// body threw or answered 0. The one guard of every export; the mode table (common/modes.h) runs
// each mode through it with the row's declaration. An export names its declaration: there is no
// form without one for an export. `args` is the export's argument string, whose items the
// declaration names (null for an export with parameters of its own).
// `wo` names the export for the record of the tests' reach and the findings of the declaration
// check; a wrapper of the guard passes its caller's on.
template <class Body>
auto Guarded(CKVI_Window* mask, const char* args, const Erklaerung& erklaerung,
             decltype(std::declval<Body>()()) failed, Body body, int message = kMsgNoMemory,
             FailureReport report = nullptr,
             std::source_location wo = std::source_location::current()) -> decltype(body()) {
  return guard_detail::Run(mask, args, &erklaerung, Aufrufart::Export, failed, body, message,
                           report, wo.function_name());
}

// The guard of a library function that a guarded call runs (a recalculation, a split, a
// statistics posting): it joins the outermost call, whose declaration stands for it. Run on its
// own (no call around it, as a unit test calls it) it is a call of its own without a declaration;
// where declarations are demanded (ErklaerungVerlangen, winapi/guarded_call.h: the host stand-in
// demands them) that is an export that left its declaration out, and the call is refused and
// reported (AufrufBericht::ohneErklaerung). Never the guard of an export.
template <class Body>
auto GuardedInside(CKVI_Window* mask, decltype(std::declval<Body>()()) failed, Body body,
                   int message = kMsgNoMemory, FailureReport report = nullptr) -> decltype(body()) {
  return guard_detail::Run(mask, nullptr, static_cast<const Erklaerung*>(nullptr), Aufrufart::Innen,
                           failed, body, message, report);
}

// The guard of a handler of a library's own dialog (common/dialog_guard.h): a dialog is no mask
// function and declares nothing; its guard is exempt from the demand of a declaration. Inside a
// guarded call it joins that call.
template <class Body>
auto GuardedDialog(decltype(std::declval<Body>()()) failed, Body body) -> decltype(body()) {
  return guard_detail::Run(nullptr, nullptr, static_cast<const Erklaerung*>(nullptr),
                           Aufrufart::Dialog, failed, body, kMsgNoMemory, nullptr);
}

}  // namespace kvi
