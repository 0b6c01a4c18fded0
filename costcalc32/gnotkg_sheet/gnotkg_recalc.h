// Recalculating one instance of a GNotKG cost sheet after a change. Every operation that adds,
// removes or edits lines of a GNotKG sheet ends with this call: the sheet builder of
// KaViKosGNOTKG (when lines follow the change) and the functions of a finished GNotKG sheet.
//
// One call is one run over the lines of the instance that holds `line`, from its header
// "_INST" (row '0') to its end line "eNDSU" (or the next header): the value lines are read
// again, the fees priced under table B of the GNotKG (§ 34) with their rate, minimum and maximum
// value and fee and the reduction of § 91, the escrow fees of each payout (Nr. 25300/25301 KV)
// with the summary rows of their block, individual and percentage fees, the disbursement flat
// rate, shares, VAT, payments, sub-totals and the end sum. Then the share lines behind the last
// end sum of the sheet and the grand total are brought up to date.
//
// Every amount is in EUR and brought to the cent, halves away from zero (credit sheets get
// exactly the negative figures). Pass-through costs paid in the client's name ("aGERI",
// "aFREM") and payments received ("sZAHL") stand in the running total and the end sum but
// never in the base of the VAT.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "common/gate_refusal.h"
#include "maskfield32/maskfield32.h"

namespace kvi {

class Aufruf;

class BlattZeilen;
struct KostenBlattZeile;

// `field`: the field descriptor of the cost-sheet field (its list holds the lines); `vatRate`
// the VAT rate in percent; `flatPercent` and `flatMax` the percentage and the maximum of the
// disbursement flat rate "aAUSL" (each 20 when 0, as the builder of that line takes them);
// `line` any line of the instance; `factor` the factor of the first fee (callers pass 1.0);
// `unread` not read; `currency` the sheet currency text ("EUR"), written into the texts of the
// escrow rows. Returns 0 after the run (also when the field holds no list), 1000 after message
// 14232 when the lines can not be had, the sheet then unchanged. The selection is left to the
// caller.
int KostenBlattRechnenGNOTKG(CKVI_Window* mask, const TFELDINFO* field, double vatRate,
                             double flatPercent, double flatMax, int line, double factor,
                             const char* unread, const char* currency);

// The amount of a percentage fee "aPROZ" of code `code` (10 characters): `rate` times the sum
// of the amounts of the lines from `first` up to `end` (exclusive; the walk ends after the first
// VAT line) that belong to its base: "aGEBU" and "aPAUS" lines whose code has a base group (a '1'
// at 102) naming `code` in the catalogue `catalogue`, and those without a base group marked '1'
// at 103. A result that is not 0 is raised to `minFee` and then lowered to `maxFee` (each when
// above 0); a result of 0 stays 0. Not rounded. 0 without a list.
double ProzentGebuehrBasis(CKVI_Window* mask, const TFELDINFO* field, int first, int end,
                           const char* code, double rate, double maxFee, double minFee,
                           long catalogue);

// The base-group answers of one run, so that a run asks the catalogue once for each pair of a
// fee code and a percentage fee's code.
using GruppenAntworten = std::map<std::string, unsigned char>;
// The same over the lines of a running recalculation.
double ProzentGebuehrBasis(CKVI_Window* mask, const BlattZeilen& zeilen, int first, int end,
                           const std::string& code, double rate, double maxFee, double minFee,
                           long catalogue, GruppenAntworten& antworten);

// `fee` capped by the reference fee above it: walking upwards from `fromLine` to `toLine`
// (fromLine >= toLine), the nearest "aGEBU"/"aSGEB" line marked '1' at column 100 gives the
// reference code and its rate in the first catalogue (a higher such line replaces both); the
// first value line "_WERT" above it ends the walk with the reference fee: table B of its value
// times the reference rate. A fee above a reference fee above 0 is lowered to it; then a fee
// below `minimum` (when above 0) is raised to it. A reference code without a catalogue record
// has no rate: the fee stays uncapped. Without a list the fee is only raised to the minimum.
double GebuehrBegrenzenGNotKG(CKVI_Window* mask, const TFELDINFO* field, int fromLine, int toLine,
                              double fee, double minimum);
// Its two steps, over lines that `lesen` reads (the list, or the lines of a running
// recalculation): the reference fee found walking upwards from `fromLine` to `toLine` (0 when
// there is none), and `fee` lowered to a reference fee above 0 and raised to `minimum`.
using ZeilenLeser = std::function<bool(int, KostenBlattZeile&)>;
double ReferenzGebuehr(CKVI_Window* mask, const ZeilenLeser& lesen, int fromLine, int toLine);
double Begrenzt(double fee, double referenzGebuehr, double minimum);

// The VAT rate and the percentage and maximum of the flat rate of this recalculation, read from
// the fields that the items `prozent`, `hoechst` and `mwst` of a call name at mask level `ebene`:
// a value that is no finite number, is negative, or (the VAT rate) lies above 100 or (the flat
// rate) beyond 999.999.999,99 is refused, the flat rate's fields first.
struct GNotKGRechnungsWerte {
  double mwst = 0;
  double prozent = 0;
  double hoechst = 0;
};
Geprueft<GNotKGRechnungsWerte> GNotKGRechnungsWerteLesen(const Aufruf& a, int prozent, int hoechst,
                                                         int mwst, int ebene);
// The same, checked before the caller changes any line: a refusal is shown (caption "Fehler"),
// and the answer is false.
bool GNotKGRechnungsWerteGueltig(const Aufruf& a, int prozent, int hoechst, int mwst, int ebene);

// The disbursement flat rate of a base: `percent` of it (20 when 0), brought to the cent, held
// within plus and minus `maximum` (20 when 0). The builder of the flat-rate line and the
// recalculation compute it alike.
double GNotKGPauschale(double basis, double percent, double maximum);

}  // namespace kvi
