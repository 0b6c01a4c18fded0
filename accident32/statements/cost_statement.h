// The cost statement of an accident file (KaViUnfInWinWord2, and KaViUnfInWinWord2RVG with five
// counted positions): the table "TABELLE1" of the letter's document view with the positions the
// mask holds and their sum, optionally reduced by the liability quota, the invoices posted to the
// file's account deducted at their net amounts, VAT on the remainder, court costs, the still open
// amounts of those invoices and the final sum:
//
//   Daten, 1,30 Geschäftsgebühr|{       459,00 EUR}
//   Daten,Auslagenpauschale|{        20,00 EUR}
//   Daten,|{ ----------------}
//   Daten,Zwischensumme |{       479,00 EUR}
//   Daten,abzüglich Rechnung Rechnung 0000017/|{       100,00 EUR}
//   ...
//   Daten,Endsumme |{\uldb       451,01 EUR}
//
// The postings and invoices come from two tables that the host names
// (statements/cost_statement.cpp reads them); this header is the statement itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kvi::unfall {

// A position with a count: shown, and counted in the sum of the RVG form, only when its count
// is above 0.
struct GezaehltePosition {
  std::string text;
  long anzahl = 0;
  double betrag = 0;
};

struct Kostenaufstellung {
  bool rvg = false;   // the form with five counted positions
  double satz = 0;    // rate of the first position
  std::string text1;  // first position
  double betrag1 = 0;
  std::string text2;  // second position
  double betrag2 = 0;
  std::vector<GezaehltePosition> gezaehlt;  // one, or five in the RVG form
  double gerichtskosten = 0;                // court costs, not below 0
  std::string mwstText;                     // label of the VAT row
  double mwstSatz = 0;                      // VAT rate in percent
  double quote = 100;                       // liability quota in percent, 0 to 100
  double breite[2] = {0, 0};
  std::string waehrung;
};

// A posting of the file's account that the statement deducts (kind "1" with the deduction
// code): the first 17 characters of its invoice text, its amount as stored, its VAT rate in
// hundredths of a percent, and the open amount of its invoice (none when the invoice table does
// not hold the invoice).
struct AbzugsBuchung {
  std::string text;
  double betrag = 0;
  int satz = 0;
  std::optional<double> offen;
};

struct Kostenergebnis {
  std::vector<std::string> befehle;  // every command line, the column commands first
  bool rest = true;                  // false when the net remainder equals the deductions
  double forderung = 0;              // the claimed total: net, VAT and court costs
};

Kostenergebnis KostenaufstellungBefehle(const Kostenaufstellung& a,
                                        const std::vector<AbzugsBuchung>& buchungen);

}  // namespace kvi::unfall
