// The monthly journal (GRUNDB) of the bookkeeping database: the month folder of a booking and
// its journal numbers.
//
// Each month has its own folder below the bookkeeping path: the path, a prefix from the
// arguments, the two-digit month and the two-digit year ("\FIBU\GB0309" for the prefix GB and
// March 2009). The month's header (the first record under the 4-byte key 0) holds the last
// journal number used; the lines of one booking share one journal number, a booking with
// disbursements takes two. Journal numbers of a month never repeat:
// - A month without header gets a new one ("FALSE" in D_GRGEBUCHT and D_GRABSCHLU) that holds
//   the numbers of the booking; the booking starts at 1.
// - A closed month (D_GRABSCHLU "TRUE") passes the booking on to the following month (December
//   to January of the next year), whose own header then decides the same way: at most twelve
//   months are tried, then the booking is refused.
// - In an open month the header's D_GRREF is raised by the numbers of the booking and
//   D_GRGEBUCHT becomes "FALSE" (the month has lines not yet posted again); the booking starts
//   at the old D_GRREF + 1.
// - A header whose D_GRABSCHLU is neither "TRUE" nor "FALSE" while D_GRGEBUCHT is "TRUE" takes no
//   booking, and the booking is refused (Unentschieden, naming the month): a booking written
//   elsewhere without its journal lines would be done in the office's books and never reach the
//   financial bookkeeping. Every caller rolls its step back on it.
// - A booking without a date (65535) belongs to no month and is refused (OhneDatum), naming the
//   invoice it cancels; its lines would carry no date.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "sheetcore/bookkeeping/bookkeeping_tables.h"

namespace kvi::buchhaltung {

// The journal numbers of one booking.
struct JournalNummern : Ausgang {
  int32_t erste = 0;  // the first journal number of the booking
  std::string pfad;   // the data path of the month folder the lines go to
};

// The journal into which the bookings of one call go. A booking that moved on from a closed
// month keeps later bookings of the call from going back to it: they go to the month it moved
// to, or to a later one.
class Grundbuch {
 public:
  // `table`, `satzart` and `schluessel` name the journal table; `buchhaltung` is the
  // bookkeeping path (ending with a separator), `praefix` the folder prefix.
  Grundbuch(CKVI_Window* mask, std::string table, std::string satzart, int schluessel,
            std::string buchhaltung, std::string praefix);

  // The journal numbers of a booking of `anzahl` numbers dated `tag`. A prefix with other than
  // letters and digits is refused before any folder is touched (Ordnername); a booking without a
  // date (OhneDatum) and a month that takes no booking (Unentschieden) are refused, naming
  // `rechnung` when the booking cancels an invoice.
  JournalNummern Vergeben(unsigned short tag, int anzahl, std::string_view rechnung = {});

  // The data path of the month folder of a month.
  std::string MonatsPfad(std::chrono::year_month monat) const;

  // The journal table as the call names it.
  const std::string& Tabelle() const { return table_; }
  const std::string& Satzart() const { return satzart_; }
  int Schluessel() const { return schluessel_; }

  // Whether the folder prefix may go into a path (letters and digits only); a caller that
  // writes more than the journal checks it before it writes anything.
  bool PraefixGueltig() const;
  // The refusal of a prefix that may not, for Melden.
  Ausgang PraefixAbgelehnt() const;

 private:
  CKVI_Window* mask_;
  std::string table_;
  std::string satzart_;
  int schluessel_;
  std::string buchhaltung_;
  std::string praefix_;
  std::chrono::year_month ab_{std::chrono::year{0}, std::chrono::January};
};

}  // namespace kvi::buchhaltung
