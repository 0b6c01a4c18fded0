// The refusal of a value at the gate (common/gate.h): what was wrong, and the value-or-refusal
// that every reader of the gate answers. The guard (common/guard.h) includes it, so that the
// guard of every export shows a refused step in the shared message.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kvi {

// What was wrong with a value that entered.
enum class Mangel {
  kKeineZahl,     // the text is no number ("abc", "1e300", "12,3,4")
  kNichtEndlich,  // the value is no finite number (a damaged double field)
  kNegativ,       // negative where the law knows none
  kZuGross,       // beyond the highest amount or the field's own upper bound
  kZuKlein,       // below the field's own lower bound (a negative one, or a count of at least 1)
  kKeinDatum,     // a date that does not exist ("31.02.2024") or no date text at all
  kZuLang,        // a text longer than its field
  kZuBreit,       // an amount whose text does not fit its column, or runs past it
  kFeldZuKurz,    // an amount whose text does not fit the mask field it is written into
  kFehlt,         // a blank where the value is needed
  kNichtAufsteigend,  // a day of a record not after the day of the record before it in key order
  kTabelleFehlt,      // a value above the reach of the fee table the system holds for it
  kFassungFehlt,      // a fee of a day that no version of the fee table the system holds covers
  kNichtZuLesen,      // a setting whose file can not be read now (another workstation writes it)
};

// The refusal of a value: what was read (`was`, the name with its article as the message starts:
// "Der Umsatz"), the reason, the input as it came (or the value's text), and the bounds or the
// width it broke.
struct Ablehnung {
  Mangel mangel;
  std::string was;
  std::string eingabe;
  double kleinste = 0;
  double groesste = 0;
  int dezimalen = 2;  // how the value and the bounds are shown
  std::size_t laenge = 0;
  // The record the value was read from: its table, and which record it is ("HONO (Rechnung
  // 17)"); empty for a value of a mask, a text or a file.
  std::string satz = {};

  // The reason as one German sentence: "Der Umsatz "abc" ist keine Zahl."; for a value of a
  // record the record first: "Der Datensatz HONO (Rechnung 17) ist beschädigt: Der Nettobetrag
  // ist keine endliche Zahl."
  std::string Grund() const;
  // The shared message: the reason and "Es wurde nichts geändert."
  std::string Text() const;
};

// A step refused from deep inside its computation (an amount that does not fit its column, a
// column of the system's own lines that is no number, a value above the reach of a fee table
// that the system does not hold whole): thrown there, caught by the guard of the export
// (Guarded, common/guard.h), which shows the refusal and returns the call's failure value. A step
// that writes several lines or records builds them before it writes any, or undoes what it wrote
// when this passes through it.
class Verweigert : public std::exception {
 public:
  explicit Verweigert(Ablehnung ablehnung) : ablehnung_(std::move(ablehnung)) {}
  const Ablehnung& Fehler() const { return ablehnung_; }
  const char* what() const noexcept override { return "Wert abgelehnt"; }

 private:
  Ablehnung ablehnung_;
};

// A value that passed the gate, or the refusal.
template <class T>
class Geprueft {
 public:
  Geprueft(T wert) : inhalt_(std::in_place_index<0>, std::move(wert)) {}  // NOLINT: implicit
  Geprueft(Ablehnung ablehnung)                                           // NOLINT: implicit
      : inhalt_(std::in_place_index<1>, std::move(ablehnung)) {}

  explicit operator bool() const { return inhalt_.index() == 0; }
  const T& operator*() const { return std::get<0>(inhalt_); }
  const T* operator->() const { return &std::get<0>(inhalt_); }
  // The refusal; only for a value that did not pass.
  const Ablehnung& Fehler() const { return std::get<1>(inhalt_); }
  // The value, or the step refused from inside (Verweigert): for a reader deep inside a step,
  // whose export's guard shows the refusal.
  T Wert() const {
    if (inhalt_.index() != 0) throw Verweigert(std::get<1>(inhalt_));
    return std::get<0>(inhalt_);
  }

 private:
  std::variant<T, Ablehnung> inhalt_;
};

// A check that answers no value: nothing, or the refusal.
using Einwand = std::optional<Ablehnung>;

}  // namespace kvi
