// A state record of a client's reporting files (the "BR" records of modes 1 to 3, the 'M' record
// of mode 5): appended on every call, but not when the identical record is already the file's
// latest of its file reference and reference date. The call decides and writes in one unit of
// work of the office database: it holds the file (common/peer_file.h: a hand-over that appends),
// finishes what earlier calls left pending, asks the record's mark where the latest record of
// its reference and date stands and compares the bytes there (enforce32/taken_once/
// report_marks.h); when the record is new (a changed balance, a file fetched by the client), it
// moves the mark to the record and records the append in the same unit. The bytes reach the
// file only after the commit, so a call refused or killed before it leaves the file as it was,
// and a call killed after it has its append finished by the next call. A second run of the
// host's walk writes nothing again and says so.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/peer_file.h"
#include "common/record_access.h"
#include "enforce32/client_reports/report_values.h"
#include "enforce32/taken_once/report_marks.h"

namespace kvi::zv::meldung {

class ZustandsSatz {
 public:
  // Starts the unit of work.
  ZustandsSatz(Werte& w, einmal::MeldeSatz marke);
  ZustandsSatz(const ZustandsSatz&) = delete;
  ZustandsSatz& operator=(const ZustandsSatz&) = delete;

  // Holds the file (what earlier calls left pending for it finished first). kDone, or the result
  // after a reported failure.
  int Oeffnen();
  // The record's hand-over: the bytes written into it go to the file's end, those given by Kopf
  // over its start; the file as the call found it is read through it.
  PeerFile& Datei() { return datei_; }
  // Asks whether the record stands in the file already, among its records `saetze` (the whole
  // file where no header counts them). kDone, or the result after a reported failure; `neu`
  // false when the record stands there already (the clerk is told, and the call ends).
  int Pruefen(einmal::Saetze saetze, bool& neu);
  // Writes `davor` (a new file's header) and the record into the hand-over; false when that
  // fails.
  bool SatzSchreiben(std::string_view davor = {});
  // Moves the mark to the record, records the hand-over (with `dazu`, a file that changes with
  // the record, in its group) and commits; the files take their places at the end of the call.
  // kDone, or the result after a reported failure (nothing written then).
  int Abschliessen(PeerFile* dazu = nullptr);

 private:
  Werte& w_;
  einmal::MeldeSatz marke_;
  einmal::MeldeMarke meldeMarke_;
  MaskenTransaktion transaktion_;
  PeerFile datei_;
  uint64_t stelle_ = 0;  // where the record begins in the file once it has its place
};

}  // namespace kvi::zv::meldung
