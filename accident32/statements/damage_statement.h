// The damage statement of an accident file (KaViUnfInWinWord): the table "TABELLE" of the
// letter's document view, with one row for every damage position (its description beside its
// amount) and then the total damage, the liability quota with the share that remains, the
// payment received and the final sum:
//
//   Spalten,2
//   SpaltenBreite,10.40,3.20
//   SpaltenFormat,\ql,\qr
//   Daten,Reparatur des Fahrzeugs{\par}laut Gutachten{\par}|{\par}    2.450,00 EUR
//   Daten,Mietwagen für 6 Tage{\par}|{\ul      480,00 EUR}
//   Daten, |
//   Daten,Zwischensumme |{     2.930,00 EUR}
//   ...
//
// The positions, their descriptions and the file's total come from three tables that the host
// names (statements/damage_statement.cpp reads them); this header is the statement itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvi::unfall {

// A listed damage position: its amount text as the position record holds it, and its
// description (empty when the description record is missing: the position keeps its row, so
// that the total counts no amount that no row shows).
struct Schadensposition {
  std::string betrag;
  std::string beschreibung;
};

struct Schadensaufstellung {
  std::vector<Schadensposition> positionen;  // in the order read
  double gesamtschaden = 0;  // total of the positions less the pain and suffering taken out
  double quote = 100;        // liability quota in percent, 0 to 100
  double zahlung = 0;        // payment received, not below 0
  bool leerzeilen = false;   // an empty row before each total row but the total alone
  double breite[2] = {0, 0};
  std::string waehrung;
};

// The description as its cell shows it: the text up to its last non-blank character, every line
// followed by "{\par}" in place of its CR LF, and the number of lines. A last line without CR LF
// is a line too, so that the amount stands beside it.
struct Beschreibungszelle {
  std::string zelle;
  int zeilen = 0;
};
Beschreibungszelle BeschreibungsZelle(std::string_view text);

// Every command line of the statement, the column commands first. A statement without positions
// has none (no table is made for it).
std::vector<std::string> SchadensaufstellungBefehle(const Schadensaufstellung& a);

}  // namespace kvi::unfall
