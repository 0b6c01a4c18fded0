// The frame of a mask function: every export that the host calls from an input mask has the
// form `int Name(CKVI_Window* mask, int reserved, const char* args)`, reads its argument items,
// moves values between mask fields and memory, reports errors before it returns and returns 0
// when done or 1000 (in places -1000) after a reported error. This header gathers the pieces
// every mask function of every deliverable uses, so that a function states only its own items
// and modes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "common/gate_refusal.h"
#include "common/messages.h"
#include "common/visibility.h"
#include "maskfield32/maskfield32.h"
#include "officecore3/officecore3.h"
#include "winapi/call_frame.h"

namespace kvi {

// Results of a mask function.
constexpr int kDone = 0;
constexpr int kFailed = 1000;
constexpr int kFailedNegative = -1000;

// The argument string of a call, read item by item with ARGV from index 0. A missing item is
// "" as text and 0 as number; Has() tells whether the string has it.
class Args {
 public:
  explicit Args(const char* args) : args_(args ? args : "") {}
  bool Has(int index) const;
  // The number of items the string has (0 for an empty string).
  int Count() const;
  std::string Text(int index) const;
  // A literal item (a mode, a field number, a flag) as LiteralZahl reads it (common/gate.h);
  // amounts, counts, rates and dates of items are read through the gate's PostenZahl, ...
  long Long(int index) const;
  // A mask field number: the decimal item taken as an unsigned 16-bit number.
  int Field(int index) const;
  const char* Raw() const { return args_.c_str(); }

 private:
  std::string args_;
};

// The field-information block of a field, owned: freed when this object goes or takes another.
// The one wrapper of the block; an empty one (no such field) tests false.
class FieldInfo {
 public:
  FieldInfo() = default;
  FieldInfo(CKVI_Window* mask, int level, int field);
  ~FieldInfo() { std::free(info_); }
  FieldInfo(const FieldInfo&) = delete;
  FieldInfo& operator=(const FieldInfo&) = delete;
  FieldInfo(FieldInfo&& other) noexcept : info_(std::exchange(other.info_, nullptr)) {}
  FieldInfo& operator=(FieldInfo&& other) noexcept {
    if (this != &other) {
      std::free(info_);
      info_ = std::exchange(other.info_, nullptr);
    }
    return *this;
  }

  explicit operator bool() const { return info_ != nullptr; }
  const TFELDINFO* operator->() const { return info_; }
  // The block itself, for the functions that take it (null when empty).
  TFELDINFO* Info() const { return info_; }
  // The field's list box (also a combo box's list), or null.
  TListBox* List() const;
  TComboBox* Combo() const;

 private:
  TFELDINFO* info_ = nullptr;
};

// Field moves at a mask level (0 the calling mask, -1 the mask that opened it).
std::string ReadText(CKVI_Window* mask, int level, int field, int size);
double ReadDouble(CKVI_Window* mask, int level, int field);
int32_t ReadLong(CKVI_Window* mask, int level, int field);
unsigned short ReadDate(CKVI_Window* mask, int level, int field);
unsigned char ReadByte(CKVI_Window* mask, int level, int field);
void WriteText(CKVI_Window* mask, int level, int field, const std::string& text);
void WriteDouble(CKVI_Window* mask, int level, int field, double value);
void WriteLong(CKVI_Window* mask, int level, int field, int32_t value);
void WriteDate(CKVI_Window* mask, int level, int field, unsigned short day);
void WriteByte(CKVI_Window* mask, int level, int field, unsigned char value);

// The object an integer field carries, when it has type T; null for none, a stale handle or
// another type.
template <class T>
T* FieldObject(CKVI_Window* mask, int level, int field) {
  return CarriedAs<T>(ReadLong(mask, level, field));
}
// Stores a new carried object in an integer field and releases the one it replaces. A field the
// mask does not have keeps nothing: the new object is released at once.
void ReplaceFieldObject(CKVI_Window* mask, int level, int field, int32_t handle);

// The owner window of every message of a call.
HWND Owner(CKVI_Window* mask);

// Reports message `number` (detail: a table or record name, or none) and returns `result`. A
// report that answers a failure (any `result` but kDone) refuses the call (see Guarded below);
// one that answers kDone informs and the step goes on. A step that answers 0 after an error it
// reports (where the mask expects 0) refuses with Abweisen.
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

// Shows a refusal of the gate in the shared German message (caption "Fehler") and returns
// `result`.
int AblehnungMelden(CKVI_Window* mask, const Ablehnung& ablehnung, int result = kFailed);

// A size read from a mask field or an argument item that is more than the call can hold (the
// lines of its list, the instances of its sheet, the items of its argument string, the entries
// of a carried object): reported before anything is allocated, as "<what>: <size> angegeben,
// höchstens <most> möglich. Es wurde nichts geändert." (caption "Fehler"); returns `result`.
int GroesseAbgelehnt(CKVI_Window* mask, const char* what, long size, long most,
                     int result = kFailed);
// A system-modal box with the caption "Systemmeldung"; returns the button pressed. A box
// captioned "Fehler" (or "Error") refuses the call.
int SystemMessage(CKVI_Window* mask, const char* text, unsigned style = MB_OK | MB_ICONWARNING);
int MessageWithCaption(CKVI_Window* mask, const char* text, const char* caption,
                       unsigned style = MB_OK | MB_ICONWARNING);
// The refusing reporter of a box of its own: shows `text` as SystemMessage does (or with
// `caption` and `style`), refuses the call and returns `result`.
int Verweigern(CKVI_Window* mask, const std::string& text, int result = kFailed,
               const char* caption = "Systemmeldung", unsigned style = MB_OK | MB_ICONWARNING);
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

// A zeroed working buffer (a record or key buffer of the reported length plus one byte).
class Buffer {
 public:
  explicit Buffer(std::size_t size) : bytes_(size + 1, '\0') {}
  char* data() { return bytes_.data(); }
  const char* data() const { return bytes_.data(); }
  std::size_t size() const { return bytes_.size() - 1; }
  void Clear() { std::fill(bytes_.begin(), bytes_.end(), '\0'); }

 private:
  std::vector<char> bytes_;
};

// Work that belongs to the end of a guarded call. NachAbschluss: inside a guarded call it waits
// until the outermost call has ended and its unit of work has committed, and runs then (work that
// hands a file over sees for itself whether a transaction of the host still runs and leaves the
// hand-over pending then); it is dropped when the call ends refused. Outside any guarded call it
// runs at once. NachAblehnung: inside a guarded call it runs when the outermost call ends refused
// (after the rollback, in the reverse order of coming); outside any guarded call it is dropped.
void NachAbschluss(std::function<void()> arbeit);
void NachAblehnung(std::function<void()> arbeit);

// Files that a guarded call changes in place. AnhangVormerken: the running call appends to
// `name`, a file that grows by one record per call; `alteLaenge` and `alterKopf` are its length and
// its header (the bytes over its start that an append may rewrite) before the call, `neu` that the
// call created it, `jetzt` its length after this append. The first record of a file in a call
// keeps what it held before; later ones only move `jetzt`. After a refusal the guard cuts the file
// back to its old length and writes its old header back (a file the call created goes), unless
// the file no longer has the length the call left (then it is no longer this call's to take back);
// after the commit the record goes. SeitendateiVormerken: a file the call made beside a target
// (a hand-over); after a refusal the guard removes it. Outside any guarded call both do nothing.
void AnhangVormerken(const std::string& name, uint64_t alteLaenge, const std::string& alterKopf,
                     bool neu, uint64_t jetzt);
void SeitendateiVormerken(const std::string& name);

// True while the running call was stopped before a command that leaves the process.
bool LaufenderAufrufAngehalten();

// A library's own report of a failure that the guard catches, in place of a message number of
// the host's table (enforce32 shows its box "Nicht genug Speicher fÜr Variable").
using FailureReport = void (*)(CKVI_Window* mask);

// The frame of one guarded call (Guarded below). The outermost call of the process keeps what
// its mask and the parent mask hold (every field and list), arms the unit of work of the mask's
// database (isam::Engine::ArmUnit: it begins with the first write or transaction start, a
// savepoint inside a transaction of the host) and, under the check of every call (AmEndeAblehnen),
// the stop before the first command that leaves the process. A call inside it (an export that
// calls another) keeps its own masks and joins the outermost call's unit; its refusal refuses
// the outermost call. At the end of the outermost call: committed and the work of NachAbschluss
// run, or, refused, rolled back, the work of NachAblehnung run and every kept mask put back.
// What a declared exception (Erklaerung::ausnahme) keeps, it keeps: one unit per item opens no
// unit; a call that keeps its work up to the failure, a record or a recovery commits what it did;
// a call that sets fields on failure is rolled back but keeps its mask as it left it.
class Aufrufrahmen {
 public:
  Aufrufrahmen(CKVI_Window* mask, const Erklaerung* erklaerung) noexcept;
  ~Aufrufrahmen();
  Aufrufrahmen(const Aufrufrahmen&) = delete;
  Aufrufrahmen& operator=(const Aufrufrahmen&) = delete;

  // The call could not keep what its mask held (no memory): it must not run.
  bool Ungesichert() const { return ungesichert_; }
  bool Aeusserer() const { return aeusserer_; }
  // The guard refuses the call (a refusal thrown, a failure it reported itself).
  void Ablehnen() { abgelehnt_ = true; }
  // Ends the call as above; true when it ends refused.
  bool Beenden() noexcept;
  // A refused call whose declaration lets it answer 0 after its report answers its own result.
  bool GibtEigenesErgebnis() const;

 private:
  struct Zustand;
  Zustand* z_ = nullptr;
  bool aeusserer_ = false;
  bool abgelehnt_ = false;
  bool beendet_ = false;
  bool ungesichert_ = false;
  bool nichtGespeichert_ = false;  // the unit could not be kept or committed: the guard reported
  bool nichtsGeaendert_ = false;   // the call reported that it found nothing to do
};

// What the stop before a command that leaves the process throws (see Aufrufrahmen); only the guard
// that armed it catches it.
struct AusgangGehalten {};

// Runs the body of an export through the frame so that no exception crosses it: a step that the
// gate refused (Verweigert) is shown in the gate's message; an allocation failure is reported as
// `message` (14232 unless the function names another), or by the library's own `report` when it
// names one, and any other failure the same way (the host knows no other). A call is refused when
// a refusal is thrown or reported through a refusing reporter of the frame during it, whatever the
// body returns (AblehnungMelden, ZahlImBereich, GroesseAbgelehnt, Report of a failure, Abweisen,
// Verweigern, a box captioned "Fehler"): the frame (Aufrufrahmen) rolls its unit back and puts its
// masks back, and the call answers the failure value its body answered, or `failed` where the
// body threw or answered 0. The one guard of every export; the mode table (common/modes.h) runs
// each mode through it with the row's declaration.
template <class Body>
auto Guarded(CKVI_Window* mask, const Erklaerung* erklaerung,
             decltype(std::declval<Body>()()) failed, Body body, int message = kMsgNoMemory,
             FailureReport report = nullptr) -> decltype(body()) {
  Aufrufrahmen rahmen(mask, erklaerung);
  if (rahmen.Ungesichert()) {
    if (report)
      report(mask);
    else
      Report(mask, message);
    rahmen.Ablehnen();
    rahmen.Beenden();
    return failed;
  }
  auto result = failed;
  try {
    result = body();
  } catch (const Verweigert& verweigert) {
    AblehnungMelden(mask, verweigert.Fehler());
    rahmen.Ablehnen();
  } catch (...) {
    if (LaufenderAufrufAngehalten()) {
      // Stopped before a command that leaves the process: the guard that armed the stop ends it.
      if (!rahmen.Aeusserer()) throw;
    } else if (report) {
      report(mask);
    } else {
      Report(mask, message);
    }
    rahmen.Ablehnen();
  }
  // A refused call keeps a failure value that its handler answered after its report; one that
  // answered 0 answers `failed` (unless its declaration lets it answer 0 after its report).
  if (rahmen.Beenden() && result == decltype(result){} && !rahmen.GibtEigenesErgebnis())
    return failed;
  return result;
}

template <class Body>
auto Guarded(CKVI_Window* mask, const Erklaerung& erklaerung,
             decltype(std::declval<Body>()()) failed, Body body, int message = kMsgNoMemory,
             FailureReport report = nullptr) -> decltype(body()) {
  return Guarded(mask, &erklaerung, failed, body, message, report);
}

// The guard of a library function that a guarded call runs (a recalculation, a split, a
// statistics posting) or of a dialog outside any mask: it joins the outermost call, whose
// declaration stands for it. An export passes its declaration; one that does not is listed by the
// check of every call as declaring nothing.
template <class Body>
auto Guarded(CKVI_Window* mask, decltype(std::declval<Body>()()) failed, Body body,
             int message = kMsgNoMemory, FailureReport report = nullptr) -> decltype(body()) {
  return Guarded(mask, static_cast<const Erklaerung*>(nullptr), failed, body, message, report);
}

}  // namespace kvi
