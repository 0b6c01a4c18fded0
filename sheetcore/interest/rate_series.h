// The rate entries of a reference-rate series ("BRD" the base rate under § 247 BGB, "DUG" the
// base rate of the DÜG), read from the DISKONT records of ZVKONST for one call: a call reads each
// series it asks for once, checked whole, uses it for all of its lines and keeps nothing after it
// returns, so that the next call (of this workstation or another) reads the series as it stands
// then.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

class CKVI_Window;

namespace kvi::zins {

// One rate entry: the rate applies from its day on up to the day before the next entry's day;
// the last entry's rate applies without end.
struct Zinssatz {
  unsigned short ab;  // day number
  double prozent;     // the stored hundredths of a percent × 0.01, negative rates included
};

// The series' entries in key order: one pass in one read snapshot from the first key at or
// after "1", passing over the records of other series, up to the first record of the series
// whose mark is neither '1' nor '2', or the end of the table. The whole series is read, also
// beyond the period that asks for it: key order must be date order (bytes 1-7 of a key are the
// host's, whatever they hold), and an entry that a damaged key puts behind a later one is found
// only where it stands. Failures are shown before it returns none: a DISKONT record length of 0
// (message 14249), no record at or after "1" ("DiskontDatei nicht vorhanden", caption
// "ZINSBERECHNUNG"), a later record that can not be read (message 14237 with the table and the
// cause), an entry whose valid-from day does not lie after that of the entry of the series
// before it, or whose rate lies beyond 100 % either way (the gate's refusal, naming the entry by
// its series, day and key). A buffer that can not be made throws, for the guard of the calling
// export.
std::optional<std::vector<Zinssatz>> ZinsreiheLesen(CKVI_Window* mask, const char* series);

// The series that one call has read, for its further lines; it goes with the call (a local of
// the mode that computes the lines). No mode that computes interest writes DISKONT records, so
// what it has read stays what stands for the rest of the call.
class Zinsreihen {
 public:
  // The entries of `series`: read and checked by ZinsreiheLesen at the series' first use, the
  // same entries at every later one. None after a failure, which ZinsreiheLesen has shown; a
  // failed read is not kept: each line that asks for the series reads it again and shows its
  // failure for that line.
  const std::vector<Zinssatz>* Reihe(CKVI_Window* mask, const char* series);

  // Whether the call has already refused a period for a half-year its series lacks: the refusal
  // is shown once, not again for each further line.
  bool HalbjahrFehltGemeldet() const { return halbjahrFehltGemeldet_; }
  void HalbjahrFehltMelden() { halbjahrFehltGemeldet_ = true; }

 private:
  bool halbjahrFehltGemeldet_ = false;
  // A deque, so that the entries handed out stay where they are when another series is added.
  std::deque<std::pair<std::array<char, 3>, std::vector<Zinssatz>>> gelesen_;
};

// True when the change of an entry from `ab` on lies after `bis`: the part before it ends
// after the period (the day before `ab` lies after `bis` in the calendar).
bool AenderungNach(unsigned short bis, unsigned short ab);

}  // namespace kvi::zins
