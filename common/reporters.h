// The reporters of a call: the boxes and numbered messages a mask function shows, and whether
// each refuses the call. A refused call is rolled back by its guard (common/guard.h) and
// answers its failure value; a box that only informs leaves the call going on. Which reporter
// refuses is decided here, by the reporter, never by a box's caption:
//
//   reporter                 refuses the call
//   Report                   when its result is a failure (any but kDone); kDone only informs
//   Abweisen                 always (a report after which the call answers 0)
//   AblehnungMelden          always (a refusal of the gate, caption "Fehler")
//   ZahlImBereich            when it answers false (a value outside its bounds)
//   GroesseAbgelehnt         always (a size beyond what the call can hold)
//   FelderGenannt            when it answers false (an item that names no field of the mask)
//   ListeFehlt               always (an item that names no list where the call reads one)
//   Verweigern               always (a box of its own, with any caption)
//   VerweigernAn             always (a box to a window of the step's, in the style it gives)
//   NichtsGeaendertMelden    always, but the call answers what its handler answers (nothing new)
//   FrageMitAbbruch          when the clerk gives the answer that stops the step
//   SystemMessage            never
//   MessageWithCaption       never, whatever its caption
//   HinweisMelden            never (a notice: nothing new, a success)
//
// A box with one button that a step shows while its unit holds the office's write lock is shown
// after the unit's end (calljournal/running_call.h, KastenAufschieben): the boxes of SystemMessage,
// MessageWithCaption and HinweisMelden are the step's reports, shown only when its unit
// committed; every other box and numbered message is shown after a rollback too.
//
// The reporters of records that the database does not know (common/record_access.h:
// TabelleUnbekannt, TabelleJeBenutzer, FeldUnbekannt) always refuse. A library's own reporter that
// refuses says so in the table at the top of its header (enforce32/guard.h). The message texts live
// with the numbers (common/messages.h). Nothing of the guard itself lives here.
#pragma once

#include <initializer_list>
#include <string>

#include "common/args.h"
#include "common/gate_refusal.h"
#include "common/messages.h"
#include "common/results.h"
#include "maskwin3/maskwin3.h"
#include "winapi/winapi.h"

namespace kvi {

// The owner window of every message of a call.
HWND Owner(CKVI_Window* mask);

// Reports message `number` (detail: a table or record name, or none) and returns `result`. A
// report that answers a failure (any `result` but kDone) refuses the call; one that answers
// kDone informs and the step goes on. A step that answers 0 after an error it reports (where the
// mask expects 0) refuses with Abweisen.
int Report(CKVI_Window* mask, int number, const char* detail = nullptr, int result = kFailed);
// Reports message `number` as Report does and refuses the call, whatever `result` it answers.
int Abweisen(CKVI_Window* mask, int number, const char* detail = nullptr, int result = kFailed);

// The largest amount the system holds: what the 12 characters of the amount column of a
// cost-sheet line show (without thousands points), and what the eleven cent digits of a transfer
// form hold.
constexpr double kHoechsterBetrag = 999'999'999.99;

// An amount or rate that enters from a mask field: true when it lies between `lowest` and
// `highest`. Otherwise it is refused before any text or record is made, reported as "<what>
// <value> liegt nicht zwischen <lowest> und <highest>. Es wurde nichts geändert." (caption
// "Fehler"; a value that is no finite number: "<what> ist keine endliche Zahl. ..."), and the
// answer is false. The check of the gate (common/gate.h, ZahlPruefen) with its message.
bool ZahlImBereich(CKVI_Window* mask, const char* what, double value, double lowest,
                   double highest);

// Shows a refusal of the gate in the shared German message (caption "Fehler"), refuses the call
// and returns `result`.
int AblehnungMelden(CKVI_Window* mask, const Ablehnung& ablehnung, int result = kFailed);

// A size read from a mask field or an argument item that is more than the call can hold (the
// lines of its list, the instances of its sheet, the items of its argument string, the entries
// of a carried object): reported before anything is allocated, as "<what>: <size> angegeben,
// höchstens <most> möglich. Es wurde nichts geändert." (caption "Fehler"); refuses the call and
// returns `result`.
int GroesseAbgelehnt(CKVI_Window* mask, const char* what, long size, long most,
                     int result = kFailed);

// The fields that argument items `items` of `args` name on the calling mask (level 0) and that
// the call reads and writes back: answers true when the mask has each of them; else the first
// item that names none (empty, or a number the mask has no field of) is reported as "Posten <n>
// des Aufrufs nennt kein Feld der Maske. Es wurde nichts geändert." (caption "Fehler"), the call
// is refused and the answer is false.
bool FelderGenannt(CKVI_Window* mask, const Args& args, std::initializer_list<int> items);
// The list that argument item `item` names on the calling mask (level 0) or its parent (level
// -1) is not there, and the call has nothing to answer from: reported as "Posten <n> des Aufrufs
// nennt keine Liste der Maske." (or "... der übergeordneten Maske.") "Es wurde nichts
// geändert." (caption "Fehler"); refuses the call and returns `result`.
int ListeFehlt(CKVI_Window* mask, int item, int level, int result = kFailed);

// A system-modal box with the caption "Systemmeldung"; returns the button pressed. Refuses
// nothing.
int SystemMessage(CKVI_Window* mask, const char* text, unsigned style = MB_OK | MB_ICONWARNING);
// A system-modal box with a caption of the caller's; returns the button pressed. Refuses nothing,
// whatever the caption: a box after which the call fails goes through Verweigern.
int MessageWithCaption(CKVI_Window* mask, const char* text, const char* caption,
                       unsigned style = MB_OK | MB_ICONWARNING);
// The refusing reporter of a box of its own: shows `text` as SystemMessage does (or with
// `caption` and `style`), refuses the call and returns `result`.
int Verweigern(CKVI_Window* mask, const std::string& text, int result = kFailed,
               const char* caption = "Systemmeldung", unsigned style = MB_OK | MB_ICONWARNING);
// The refusing reporter of a box that a step shows to a window it names (not necessarily its
// mask's), in exactly the style it gives (no system-modal flag added): refuses the call and
// returns `result`.
int VerweigernAn(HWND owner, const std::string& text, int result, const char* caption,
                 unsigned style);
// The reporter of a question of the step's whose answer `abbruch` stops it (a box to a window the
// step names, in exactly the style it gives): refuses the call when the clerk answers so, and
// returns the button pressed.
int FrageMitAbbruch(HWND owner, const std::string& text, const char* caption, unsigned style,
                    int abbruch);
// The notice reporter: a box that only informs ("nothing new", a success), after which the step
// goes on; it refuses nothing. Returns the button pressed.
int HinweisMelden(CKVI_Window* mask, const std::string& text, const char* caption = "Systemmeldung",
                  unsigned style = MB_OK | MB_ICONINFORMATION);

// The reporter of a call that finds nothing to do ("… stehen bereits im Kostenblatt. Es wurde
// nichts geändert."): shows `text` and ends the call as refused, so that the guard rolls back
// whatever the call did before it found that, while the call answers what its handler answers
// (as when there is nothing to do). Returns the button pressed.
int NichtsGeaendertMelden(CKVI_Window* mask, const std::string& text,
                          const char* caption = "Systemmeldung",
                          unsigned style = MB_OK | MB_ICONWARNING);

}  // namespace kvi
