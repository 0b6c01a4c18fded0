// The fee position: the working record in which one lawyer fee (BRAGO or RVG) or one
// tax-adviser fee (StBGebV) is computed from the value rows of its cost-sheet instance, the
// fee rows already standing under them, and the rate, limits, share and number of clients that
// the caller takes from the fee catalogue and the entry mask.
//
// The caller owns the record (as a rule a local of the mask function): it clears or fills it,
// sets the rate and limits, computes, and writes the results into rows and mask fields.
// Amounts are in the office currency, except that an EUR office computing a fee of a DM kind
// (J, N, A, P, Q) works on the DM copies and gets DM amounts, which it converts back.
#pragma once

#include "sheetcore/sheet_line/cost_sheet_line.h"

// Number of value rows a position holds: the nearest ten above the current row.
constexpr int kGebuehrPositionWerte = 10;

struct GebuehrPosition {
  double Wert[kGebuehrPositionWerte];             // values of the value rows, nearest first
  int WertZeile[kGebuehrPositionWerte];           // list index of each value row
  int GebuehrZeile[kGebuehrPositionWerte];        // fee row marked '1' under value row i
  double ZeilenGebuehr[kGebuehrPositionWerte];    // its amount
  double ZeilenGebuehrDM[kGebuehrPositionWerte];  // its DM copy
  int Auftraggeber;                               // number of clients
  double DiffErhoehungSatz;                       // increase rate of the difference fee in tenths
  int DiffErhoehungNenner;                        // its denominator (20)
  double Satz;                    // rate numerator (BRAGO, tenths) or the RVG factor (V, W)
  double Nenner;                  // rate denominator (BRAGO kinds)
  double ErhoehungSatz;           // increase rate per additional client (numerator or factor)
  double ErhoehungNenner;         // its denominator (BRAGO kinds)
  double MinWert, MaxWert;        // value limits of the fee code, 0 = none
  double MinGebuehr, MaxGebuehr;  // fee limits of the fee code (EUR in an EUR office), 0 = none
  double DifferenzWert;
  double DifferenzGebuehr;
  double DifferenzErhoehung;
  double Erhoehung;
  double DiffErhoehungFaktor;
  double ErhoehungFaktor;      // the increase rate applied; BRAGO kinds afterwards in tenths
  double Gebuehr;              // the fee of the position
  double TabellenGebuehr;      // the full table fee of the value
  double Prozent1;             // first percentage share (set by the caller)
  double ProzentBetrag1;       // Gebuehr × Prozent1 / 100
  double Prozent2;             // second percentage share; replaced by Gebuehr × Prozent2 / 100
  kvi::GebuehrArt GebuehrArt;  // fee kind
  char DifferenzMarke;         // byte value 1: the fee code is a difference fee
  char RegionMarke;            // first character of the mask's region field
  kvi::GebuehrArt WertArt[kGebuehrPositionWerte];  // fee kind (column 104) of each value row
  char StBTabelle;                                 // StBGebV table letter A, B, C or E
  double WertDM[kGebuehrPositionWerte];            // DM copies of the values (EUR office)
  char RvgVersion;                                 // RVG catalogue version '1' to '5'
};

// Sets every member to its empty state; returns 0.
int GebuehrPositionLeeren(GebuehrPosition* position);

// Clears the position and fills the values, their rows and kinds and DM copies, and the fee
// rows marked '1' under them, from the rows above `line` within the instance. Always 0; the
// caller tests Wert[0] >= 0 to learn whether a value row was found.
double WertZeilenLesen(const TListBox* list, int line, GebuehrPosition* position,
                       const char* currency);
// Reports why a position read by WertZeilenLesen has no value to price (Wert[0] below 0): a
// value row above the line that holds a negative value (a box that says so), or no value row
// (21001). Returns `result`.
int OhneWertMelden(CKVI_Window* mask, const GebuehrPosition& position, int result);

// The value of the nearest value row above `line` within its instance, or 0.
double ErstenWertLesen(const TListBox* list, int line);

// The fee of a lawyer position (table fee × rate × share, rounded, held between the fee
// limits; difference fee and increase for several clients). A fee of an EUR kind priced from a
// value table is at least the minimum of the table's version (RvgVersion; § 13 II RVG,
// sheetcore/money/minimum_fee.h) where MinGebuehr is lower. Returns Gebuehr, 0 for a null
// position, or -1000 after message 21002 (a rate with denominator 0).
double GebuehrPositionBerechnen(CKVI_Window* mask, GebuehrPosition* position, double share,
                                int diffSatz, int diffNenner, const char* currency);

// The fee of a tax-adviser position (StBGebV tables A, B, C, E). Returns Gebuehr, 0 for a null
// position, or -1000 after message 21002 (a rate with denominator 0).
double StBGebVPositionBerechnen(GebuehrPosition* position, double share, const char* currency);

// Value-to-fee table of a lawyer fee kind: J, N, A, P, Q the DM tables (in every office); E and
// V the lawyer tables, R and W the legal-aid tables in EUR by the RVG version ('5' 01.06.2025,
// '4' 2021, '3' 2013, else the EUR table) when the office currency is not "DM". Null where the
// kind has none. The lawyer tables of the RVG (kind V, and E with the version '2' to '5') price
// the value held to 30 Mio EUR (§ 22 II RVG); the BRAGO tables price the whole value. The
// legal-aid tables up to 2021 are fixed above 50.000 EUR, so the cap does not touch them; that of
// 01.06.2025 refuses every value above 4.000 EUR (GebuehrenPkh_2025: its reduced fees are not
// held), so the step that would price it is refused with a message and writes nothing.
using WertGebuehrTabelle = double (*)(double);
WertGebuehrTabelle GebuehrenTabelleWaehlen(kvi::GebuehrArt kind, const char* currency,
                                           char version);

namespace kvi {

// The minimum of a fee by the value (§ 11 II BRAGO) that the masks price from a value, by fee
// kind: in a DM office 20 DM for the table from 07/1994 and its legal-aid table (J, Q), 15 DM
// for the tables until 06/1994 (N, P), 12 DM for the others; elsewhere 10 EUR for the EUR
// kinds and the DM minimums converted (10.23, 7.67, 6.14).
double MindestgebuehrImBuero(GebuehrArt art, bool dmBuero);

}  // namespace kvi

// True for the office currency "DM" / "EUR".
bool IstDM(const char* currency);
bool IstEUR(const char* currency);
