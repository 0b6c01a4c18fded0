// What every guarded call declares, and what the process knows about the guarded call running
// now and the one that last ended. The guard itself is common/guard.h; this header lives in the
// shared system layer so that every library of the process and the host see one record of it
// (each library links its own copy of the guard's code).
//
// A declaration says two things about a call:
//  - what it takes when it runs again (Nahme): a repeat of a call that takes once changes nothing;
//  - what it may change on the mask (aendert) and the exception, if any, to "a refused call
//    changes nothing" (Ausnahme), with its reason.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calljournal/running_call.h"

namespace kvi {

// What a call takes from outside its target, each time it runs. A call that adds a record on each
// call declares `Eingabe` when the record holds what the clerk entered for that call (a typed fee,
// a text: a second call adds a second record, as the clerk asked twice), and `NeueNummer` when the
// call makes what the record holds itself (an invoice number drawn, a counter, a total, a report
// record under its next number); a record built from one already stored (a posting, an invoice,
// a party) takes that origin `Einmal`.
enum class Nahme {
  // Takes nothing from outside the target: reads, checks, shows, sets a field; or does work that a
  // repeat finds done and so leaves alone (a deletion, a mark fixed to a value, a record set to
  // what the call's items say).
  Nichts,
  // Takes an origin once into a target (a posting into an invoice, a time bill into a follow-up
  // bill): what decides "already taken" is kept in the target or in the marked origin, and a
  // repeat finds it there and takes nothing.
  Einmal,
  // Adds on each call what the clerk entered for that call (a typed fee, a text, a record of what
  // was typed): a second call adds it a second time, as the clerk asked twice.
  Eingabe,
  // Makes a new number or total on each call (an invoice number drawn, a counter, the entries
  // counted into the caller's arrays, a report record under its next number).
  NeueNummer,
  // Fills a list that the host clears before each call (its lines are the call's input).
  GeleerteListe,
  // Not declared yet, said so on purpose; the check reports every call of it.
  Offen,
};

// A declared exception to "a refused call changes nothing".
enum class Ausnahme {
  Keine,
  EineEinheitJePosten,  // a run over several items, each item one step of its own
  BehaeltBisFehler,     // keeps what it finished before the item that failed
  BehaeltSatz,          // keeps a record written before a later part failed
  FestVorMeldung,       // commits on purpose before it reports (a recovery)
  SetztBeiFehler,       // sets a field or a list selection on failure, as the mask expects
  MeldetUndGibtNull,    // reports an error and answers 0 (still rolled back)
};

// The declaration of a call, given in its mode-table row or beside an export without modes.
// `aendert` names what the call may change on its mask, in tokens parted by blanks:
//   L<n>   the list whose field number argument item n holds (its lines, selection, marks);
//          L<n>+ the lists of item n and of every item after it
//   F<n>   the field whose number argument item n holds; F<a>-<b> the items a to b;
//          F<n>+ item n and every item after it; F<a>..<b> every field of the mask from the
//          one item a names to the one item b names (a range the call enables or clears)
//   #<f>   the field number f of the mask itself
//   U<n>   the fields of the mask's transfer definition whose name argument item n holds (a
//          record moved into the mask)
//   N<n>   as F<n>, a field that the call sets to say "nothing new" when it runs again (a count
//          or a total of what it took: 0); N<a>-<b> the items a to b
//   H<n>   as L<n>, a list that the host fills afresh before each call (its lines are the
//          call's input, and the call rewrites them in place)
//   G<n>   as F<n>, the flag that the sheet changed: the call sets it when it changed the sheet
//          and leaves it as it stands otherwise (it says "changed since stored", which a later
//          call that changes nothing must not take back); G<a>-<b> the items a to b
//   M      the mask itself: its caption, state, default button and the inputs handed to it
//   ^      before a token: of the parent mask (level -1); ^^ of its parent (level -2)
// "" when the call changes nothing on its mask.
// A declaration names its kind of taking always: there is no declaration by default, so a row or
// an export that leaves it out does not compile.
struct Erklaerung {
  constexpr Erklaerung(Nahme n, const char* a = "", const char* h = "",
                       Ausnahme x = Ausnahme::Keine, const char* g = "")
      : nahme(n), aendert(a), herkunft(h), ausnahme(x), grund(g) {}
  Nahme nahme;
  const char* aendert;
  const char* herkunft;  // for Einmal: what is taken into what
  Ausnahme ausnahme;
  const char* grund;  // the reason of the exception
};

// What the process knows about the outermost guarded call that last ended.
struct AufrufBericht {
  const Erklaerung* erklaerung = nullptr;  // null: the call declared nothing
  bool abgelehnt = false;                  // refused (a refusal reported or thrown)
  bool gelaufen = false;                   // a guarded call ran since the report was cleared
  // The call came without a declaration while declarations are demanded (ErklaerungVerlangen):
  // it was refused before its body ran.
  bool ohneErklaerung = false;
  // Refused, and 0 is an answer it gives then by design: its failure value is 0 (a mask that takes
  // no other answer), or it answers what its body answered (nothing new found, a declared
  // exception, a call not yet declared).
  bool eigenesErgebnis = false;
  // Refused while its body answered 0 (done) where it answers a failure value other than 0: the
  // guard answered that in its place, and the body's answer says the opposite of its report. Not
  // under the check of every call's refusal at the end, nor after a unit that could not be kept
  // or saved (the body's work was done; the guard refused it).
  bool erledigtNachAblehnung = false;
  // With ErklaerungPruefen on: every change the call left on the masks (before a refusal put it
  // back) that its declaration does not name, each once, as a text that names the export, the
  // mode and the field ("KaViKorRVG Modus 11: änderte Feld 3").
  std::vector<std::string> befunde;
};

// The check of what a call declares it may change on its masks: with the switch on, the guard
// compares at the end of each outermost call of an export what the call changed on the masks
// (fields, lists and the masks' own caption and state) with the declaration in force
// (common/declaration_check.h), and each change the declaration does not name is a finding: in
// AufrufBericht::befunde, and handed to the handler of findings. The host turns it on for the
// check of every call, the main of every test program for every test. Off by default.
void ErklaerungPruefen(bool an);
bool ErklaerungGeprueft();
// The handler of findings: the test programs' main makes each finding a failure of the running
// test. None by default. Answers the handler it replaces.
std::function<void(const std::string& befund)> ErklaerungsBefundeAn(
    std::function<void(const std::string& befund)> melden);
void ErklaerungsBefundMelden(const std::string& befund);

// The name of an export from the signature of the function that called the guard (the word
// before its parameter list).
std::string ExportName(const char* function);

// The check of every call: with this switch on, every outermost guarded call ends refused at its
// end (or just before the first command that leaves the process), as a refusal from inside it
// would. Off by default.
void AmEndeAblehnenSetzen(bool an);
bool AmEndeAblehnen();

// Whether an outermost guarded call must bring a declaration: with the switch on (the host
// stand-in turns it on), an outermost call of the guard of a library function (GuardedInside,
// common/guard.h), which declares nothing, is an export that left its declaration out: it is
// refused before its body runs and reported (AufrufBericht::ohneErklaerung). Off by default, so
// that a unit test may call a library function on its own.
void ErklaerungVerlangen(bool an);
bool ErklaerungVerlangt();

// A handler that dispatches sub-modes itself declares the sub-mode it runs, where it differs from
// its row: the declaration then stands for the call (it must outlive the call: a constant).
void UnterModusErklaeren(const Erklaerung& erklaerung);

// The reach of the tests (tools/modes_unreached.sh): with the environment variable KVI_REACH_LOG
// naming a folder, every outermost guarded call adds a line to a file of its process in that
// folder, its fields parted by tabs: the function that called the guard (the export); the mode
// of the call ("-" where it has none, a text mode in quotes); 1 when the call ended kept, 0 when
// it was refused (also before its body ran); the channels it wrote on (WriteChannel, by their
// names parted by commas, "-" for none), whether it was kept or not; "S" for a call of a
// scenario's own run, "T" for any other (a unit test, a run of the host's checks).
// NextCallMode: the mode table tells the mode of the call it runs next (an inner call's mode is
// dropped); RunningCallMode: a handler that chooses its mode by a text names it. LogReach: the
// guard's line; ReachLogged: whether there is a log (the guard gathers the line only then).
// ReachFromScenario: the calls of this process from now on are a scenario's own (the host
// stand-in turns it on for a scenario and off in the copies its checks run).
void NextCallMode(long mode);
void RunningCallMode(const char* text);
bool ReachLogged();
void ReachFromScenario(bool on);
void LogReach(const char* function, bool hasMode, long mode, bool kept, unsigned written);

// What a call writes on (WriteChannel, MarkWrite): calljournal/running_call.h, beside the
// running call that keeps it.

// The report of the last outermost guarded call; cleared by AufrufBerichtLeeren.
AufrufBericht& LetzterAufruf();
void AufrufBerichtLeeren();

// The guarded call that runs now, one for the process (LaufenderAufruf, Laufend, the reporters'
// AblehnungVermerken and NichtsGeaendertVermerken, AusgangPruefen): calljournal/running_call.h,
// below the stand-ins, where the journal of the call's files sees it too.

}  // namespace kvi
