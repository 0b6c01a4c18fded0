// The export file of the financial bookkeeping (FibuAsciiDatei): the office hands its postings of
// a month to the bookkeeping program outside the system as records of fixed width. The program
// reads every byte, so the layout below is kept exactly.
//
// The file "FFI0" + client code + ".DAT" holds FibuSatz records of 253 bytes without header or
// trailer: 251 content bytes, of which the byte at 250 is a zero byte (not a blank), then CR LF.
// Numbers are right-aligned decimal digits filled with '0'. First one posting record per exported
// transfer row, then a first sum record for every group whose first sum is not 0, then a second
// sum record for every group whose second sum is not 0; groups in the order of their first row.
// No byte names the kind of a record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/gate.h"

namespace kvi::fibu {

constexpr int kSatzLaenge = 253;
constexpr int kMandantLaenge = 4;  // client code
constexpr int kKontoLaenge = 5;
constexpr int kCentStellen = 10;  // amount in cents

// What every record of a run begins with: the client code (blanks made '0'), the run's year and
// month, two digits each.
struct Lauf {
  std::string mandant;
  std::string jahr;
  std::string monat;
};

// The posting record of a transfer row (the row's bytes at the offsets of bookkeeping_tables.h,
// fbgri). Its texts go into the record with CR, LF and NUL bytes written as blanks, so that no
// text can split a record.
// `cent` is the row's amount as ZeilenCent has read it.
std::string BuchungsSatz(const Lauf& lauf, std::string_view zeile, const std::string& cent);

// The row's amount in cents as the posting record takes it: the whole number of its field (blanks
// around it allowed, a blank field 0) in kCentStellen digits filled with '0'. A field that holds
// anything else ("-12,50 EUR", "inf", letters) is refused, `was` naming the row.
Geprueft<std::string> ZeilenCent(std::string_view zeile, std::string_view was);

// The day of a date DDMMYY of a row's column as the posting record takes it: six digits that name
// a day of its month (29.02. only in a leap year; the year 00 is 2000, as the office reads two
// digits, whichever century it takes for the others, so no other year changes which days exist).
// A column that holds anything else ("-1", "1.3.26", "310226", blanks) is refused as no date (a
// blank one as missing), `was` naming the row.
Geprueft<int> TagDesDatumsTTMMJJ(std::string_view zeile, Spalte spalte, std::string_view was);

// A first or second sum record: the sum in cents (kCentStellen digits), the account of the mask
// (blanks made '0'), the closing date DDMMYY, the account of the first row read whose first
// amount was above 0 (none: five zero bytes, as the bookkeeping program knows them), and the
// group key.
struct Summe {
  std::string cent;
  std::string konto;
  std::string abschluss;
  std::optional<std::string> erstesKonto;
  std::string gruppe;
};
std::string SummenSatz(const Lauf& lauf, const Summe& summe);

// A sum in cents as the record holds it: "%.2f" without its point, right-aligned in 10 digits
// filled with '0' (1234.5 gives 0000123450). Nothing for a sum that the ten digits can not hold
// unchanged: below 0 (a '-' would stand among the digits) or 100,000,000.00 and more. The sum
// is taken to the cent first.
std::optional<std::string> CentText(double summe);

// A code or account as the records hold it: right-aligned in `breite` characters, every blank
// made '0' ("123" and " 123" in four give "0123").
std::string MitNullen(std::string_view text, int breite);

// The file name of a client code that MitNullen has made: "FFI0" + code + ".DAT".
std::string DateiName(std::string_view mandant);

// Row texts as a record takes them: CR, LF and NUL bytes written as blanks.
std::string OhneTrenner(std::string_view text);

}  // namespace kvi::fibu
