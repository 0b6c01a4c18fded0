// The working record of every notary fee and the calculator that prices it.
//
// A caller clears the record, reads the business values of the cost-sheet instance into it (or
// sets the value itself), copies the fee's parameters from the fee catalogue or from the fee
// line (rate, limits of value and fee, table code, reduction flags) and calls the calculator
// with the regional factor and the sheet currency:
//   GebuehrWerteLesen (or GebuehrDatenLeeren and Wert[0], on an EUR sheet with a DM table also
//   WertDM[0], set directly), then Satz, Nenner, MinWert, MaxWert, MinGebuehr, MaxGebuehr,
//   Tabelle, Erm144, Erm144a and Region, then GebuehrBerechnen; for a DM table on an EUR sheet
//   the caller converts the fee with Betrag_DM mode "DE".
// A record is priced once and filled again before the next pricing.
#pragma once

#include "costcalc32/fees/notary_tables.h"
#include "maskfield32/maskfield32.h"

namespace kvi {

// The number of value lines a record holds, nearest first.
constexpr int kGebuehrWerte = 10;

struct GebuehrDaten {
  // Business values of the value lines of the instance, nearest first, in the sheet currency;
  // only Wert[0] is priced. -1: no value line.
  double Wert[kGebuehrWerte];
  // Rate numerator: KostO tenths (10 for 10/10); for table G the rate factor itself.
  double Satz;
  // Rate denominator (10 for tenths); not used for table G.
  double Nenner;
  double MinWert;          // minimum business value; 0 none
  double MaxWert;          // maximum business value; 0 none
  double MinGebuehr;       // minimum fee in the sheet currency; 0 none
  double MaxGebuehr;       // maximum fee in the sheet currency; 0 none
  double Gebuehr;          // the computed fee
  double TabellenGebuehr;  // the plain table fee of the value, before rate and reductions
  char Tabelle;            // GebuehrTabelle: 'A', 'N', 'E' or 'G'
  char Erm144;             // '1': reduce under § 144 KostO; for table G under § 91 GNotKG
  char Erm144a;            // '1': reduce under § 144a KostO (not with table G)
  char Region;             // the first letter of the line's region text; not read by the calculator
  // DM copies of the values, on an EUR sheet that uses a DM table; only WertDM[0] is priced.
  double WertDM[kGebuehrWerte];
};

// Sets the record to its cleared state: every value -1, everything else 0 or NUL. Returns 0.
int GebuehrDatenLeeren(GebuehrDaten* record);

// Clears the record and reads the values of the value lines above line `line` of the cost-sheet
// list, nearest first, up to the instance header "_INST", line 0 or the tenth value: a "_WERT"
// line gives its value at 32-46, a "qWERT" line (sum of a value determination) its sum at
// 30-46. When `currency` is "EUR" and `tableVersion` is neither "EUR" nor "NOT" (a DM table),
// the DM copies at 130-145 ("qWERT": 128-145) go to WertDM too. Returns 0.0.
double GebuehrWerteLesen(const TFELDINFO* fieldDescriptor, int line, GebuehrDaten* record,
                         const char* currency, const char* tableVersion);
double GebuehrWerteLesen(const TListBox* list, int line, GebuehrDaten* record, const char* currency,
                         const char* tableVersion);

// The fee of the record under the sheet currency `currency` ("DM", "EUR", anything else counts
// as neither): the value (limited by MinWert and MaxWert), its table fee, the rate, the § 144 /
// § 144a KostO or § 91 GNotKG reduction, the minimum and maximum fee, the regional factor
// `factor` and the rounding of the currency (DM fees and DM tables on an EUR sheet up to the
// next 0.10 with Glatt, all others to the cent). The fee is left in Gebuehr, the table fee in
// TabellenGebuehr. A DM table (A, N) on a sheet other than "DM" is priced in DM from WertDM[0];
// on an EUR sheet MinGebuehr and MaxGebuehr are then converted to DM in place. A rate whose
// denominator is 0 counts as a rate of 0. A value priced of 0 (or below) gives 0, with no
// minimum fee or least fee raising it: a fee on nothing is none. A null record gives 0.
double GebuehrBerechnen(GebuehrDaten* record, double factor, const char* currency);

}  // namespace kvi
