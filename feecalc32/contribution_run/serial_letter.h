// The serial-letter file of the contribution run (Serienbriefdruckdatei), which the word
// processor merges into the members' letters: Windows-1252 text, fields separated by TAB, lines
// ended by CR LF; a header line, then one line per billed member.
//
// A member's contribution: the basic contribution (the value of the file's additional data
// "Umsatz"), plus the number of employees ("Beschäftigte") times the flat contribution per
// employee; of that the BGA share is the BGA base amount plus the number of employees times the
// BGA amount per employee, but at most the BGA maximum and never more than the end sum (the
// share is part of the member's invoice, and the receivable is what is left of it). Amounts are
// written as DoubleToString writes them with two decimals (decimal comma, '.' every three digits),
// without leading blanks, and every figure is computed from the two-decimal amounts of its
// operands, so that each column is what the figures shown before it give.
#pragma once

#include <string>
#include <string_view>

namespace kvi::torbel {

constexpr std::string_view kSerienbriefKopf =
    "Vorname\tNachname\tStrasse\tPLZ\tOrt\tAZ\tGrundbeitrag\tAnzahl Beschäftigte\t"
    "Pauschale Beschäftigtenbeitrag\tBeschäftigtenbeitrag\tEndsumme\tBGA-Anteil\r\n";

// The run's rates (the amounts of its mask).
struct Beitragssaetze {
  double pauschaleJeBeschaeftigten = 0;
  double bgaSockel = 0;
  double bgaJeBeschaeftigten = 0;
  double bgaHoechstens = 0;
};

// Columns 7 to 12 of a member's line as texts, and the end sum and BGA share as the file shows
// them.
struct Beitrag {
  std::string grundbeitrag;
  std::string anzahl;
  std::string pauschale;
  std::string beschaeftigtenbeitrag;
  std::string endsumme;
  std::string bgaAnteil;
  double endsummeWert = 0;
  double bgaWert = 0;
};

Beitrag BeitragBerechnen(double umsatz, long beschaeftigte, const Beitragssaetze& saetze);

// The member's texts of columns 1 to 6.
struct Anschrift {
  std::string vorname;
  std::string nachname;
  std::string strasse;
  std::string plz;
  std::string ort;
  std::string aktenzeichen;
};

// A text of a record as a column takes it: up to its first NUL, TAB, CR and LF written as
// blanks (so that no text can shift or split the columns), blanks removed at both ends.
std::string SpaltenText(std::string_view text);

// A member's line with its CR LF.
std::string SerienbriefZeile(const Anschrift& anschrift, const Beitrag& beitrag);

}  // namespace kvi::torbel
