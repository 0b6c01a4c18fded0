// The engine of the BRAGO/RVG comparison: the fees of the rows of one side's list, computed
// from the catalogue (`GEBUE` for the BRAGO side, `GEBRVG` for the RVG side) and the EUR value
// table of the lawyers' fees for both sides. It inserts the fees a clerk picks, adds the
// difference fee of a settlement on a higher value (§ 32 II BRAGO), limits fees on parts of the
// value (§ 13 III BRAGO), and recomputes a whole list after a value changed or a row went.
//
// Every operation takes the side as the word "BRAGO" or "RVG" (any other text counts as "RVG").
// A list holds as many values and rows as the clerk enters; row texts are kept whole. Messages
// go without owner window: 14237 for a missing catalogue record (detail "Datensatz GEBUE_V",
// ...). An allocation failure escapes as std::bad_alloc to the guard of the dialog's handler.
#pragma once

#include <string>
#include <vector>

class CKVI_IsamKavi;
class CKVI_ListView;

namespace kvi {

// The working record of one fee computation.
struct VergleichsGebuehr {
  // The matter values above the insertion point, nearest first, with their row indexes; for the
  // group of each value (the rows between it and the next value below) the index and amount of
  // a basis fee in it (-1 where the group has none).
  std::vector<double> Werte;
  std::vector<int> WertZeilen;
  std::vector<int> BasisZeilen;
  std::vector<double> BasisBetraege;
  double Satz = 0;                        // BRAGO: numerator in tenths; RVG: the factor
  double Nenner = 0;                      // BRAGO: denominator
  double MinWert = 0, MaxWert = 0;        // value limits of the fee; 0 none
  double MinGebuehr = 0, MaxGebuehr = 0;  // fee limits; 0 none
  double DifferenzWert = 0, DifferenzGebuehr = 0;
  double GrundGebuehr = 0;  // table fee of the (limited) value
  double Gebuehr = 0;
  bool Differenz = false;  // catalogue: a difference fee belongs to the fee (D_DIFFER)
  bool Basis = false;      // catalogue: the fee is a basis fee (D_BASIS)

  // Value i, or -1 when there is none (the empty state of every entry).
  double Wert(std::size_t i) const { return i < Werte.size() ? Werte[i] : -1; }
  // The first group with a basis fee (one whose row index is above 0), 0 when none.
  std::size_t ErsteBasisGruppe() const;
  // True when the fee carries a difference fee: it has the flag, a basis fee stands in the
  // group of a lower value above, and the nearest value is above that one.
  bool MitDifferenz() const;
};

// The record in its empty state.
void VergleichsGebuehrLeeren(VergleichsGebuehr& gebuehr);

// Reads the rows above row `zeile` upward, up to the top or an end row: the values, their rows
// and the basis fees of their groups. The nearest value, -1 when there is none.
double VergleichWerteLesen(CKVI_ListView* liste, int zeile, VergleichsGebuehr& gebuehr);

// The rate of the nearest basis fee at or above row `zeile`: the integer numerator and the
// denominator; both 0 when there is none.
void BasisSatzSuchen(CKVI_ListView* liste, int zeile, int& zaehler, int& nenner);

// Empties the record and fills it from the catalogue entry of `code` on the side: rate, value
// and fee limits, and for BRAGO the denominator and the two flags. False (the record stays
// empty, nothing reported) when the catalogue has no such entry.
bool VergleichGebuehrLesen(CKVI_IsamKavi* db, VergleichsGebuehr& gebuehr, const char* seite,
                           const char* code);

// The fee of the record on its nearest value, limited and rounded to cents; for BRAGO with a
// difference fee also the difference value and fee, left in the record (a and b: the rate of
// the basis fee from BasisSatzSuchen).
double VergleichsGebuehrBerechnen(VergleichsGebuehr& gebuehr, const char* seite, int a, int b);

// The codes paired with `code` in the pair lists of `GEBUE` (`GEBUE_V`, `GEBUE_W`, `GEBUE_X`),
// joined by "|" into `paare`. A pair with a code beginning "kein" ends the search, which ends
// after the last pair of `GEBUE_X` in any case. 0; -1 after message 14237 for a missing list.
int VergleichPaareSuchen(CKVI_IsamKavi* db, const char* code, std::string& paare);

// The highest fee and the value limits of `code` (table "GEBUE": the BRAGO entry, otherwise the
// RVG entry); 0 where the catalogue gives none. With `minGebuehr` also the entry's lowest fee.
// 0; -1 after message 14237 for a missing entry.
int VergleichWertGrenzenLesen(CKVI_IsamKavi* db, const char* table, const char* code,
                              double& maxGebuehr, double& minWert, double& maxWert,
                              double* minGebuehr = nullptr);

// § 13 III BRAGO: fees on parts of the value together not above the fee of the summed parts at
// the highest rate. The first fee row between `von` and `bis` (exclusive) whose code is in the
// pair text limits `gebuehr` (charged on `wert` at `satz` / `nenner`). Returns the fee.
double VergleichTeilwertBegrenzen(CKVI_ListView* liste, int von, int bis, double wert,
                                  double gebuehr, const std::string& paare, double satz,
                                  double nenner);

// Inserts the text row and the amount row of the difference fee of the record at `zeile`.
// Returns 2.
int VergleichDifferenzZeilenEinfuegen(CKVI_ListView* liste, int zeile, int zaehler,
                                      const VergleichsGebuehr& gebuehr);

// Inserts the `anzahl` fees of `auswahl` (rows of the fee picker, "code TAB description",
// joined by "|") before the selected row, in their order, each with its amount and, on the
// BRAGO side, its difference rows. A fee that the catalogue lacks is reported (14237) and left
// out; a failed pair search ends the insertion.
void GebuehrenEinfuegen(CKVI_IsamKavi* db, const char* seite, CKVI_ListView* liste, int anzahl,
                        const std::string& auswahl);

// Recomputes every fee and difference row of the list against the values above it. 0; -1000
// after a reported missing catalogue record (the rows below it stay as they were).
int VergleichNeuBerechnen(CKVI_IsamKavi* db, const char* seite, CKVI_ListView* liste);

}  // namespace kvi
