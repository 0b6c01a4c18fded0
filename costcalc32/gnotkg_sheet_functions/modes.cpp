// KaViKosKostenBlattFunktionGNOTKG: the functions of a finished GNotKG sheet. Item 0 is the
// sub-function; a number the table does not hold does nothing and returns 0. Every sub-function
// works on the list of item 1 of the calling mask; its other field items are of the calling mask.
#include "common/modes.h"

#include <string>

#include "common/gate.h"
#include "costcalc32/exports.h"
#include "costcalc32/gnotkg_sheet/gnotkg_recalc.h"
#include "costcalc32/gnotkg_sheet_functions/gnotkg_sheet_functions.h"
#include "costcalc32/sheet/notary_line.h"

namespace kvi::gnotkg_funktion {

kosto_funktion::InstanzRechnung GNotKGRechnung(const Aufruf& a, const RechnungsFelder& f) {
  return [&a, f](const FieldInfo& blatt, int zeile) {
    const std::string text = a.Text(f.text, 0, 5);
    const std::string waehrung = a.Text(f.waehrung, 0, 5);
    const GNotKGRechnungsWerte w =
        GNotKGRechnungsWerteLesen(a, f.prozent, f.hoechst, f.mwst, 0).Wert();
    KostenBlattRechnenGNOTKG(a.Maske(), blatt.Info(), w.mwst, w.prozent, w.hoechst, zeile, 1.0,
                             text.c_str(), waehrung.c_str());
  };
}

namespace {

using namespace kosto_funktion;

// The flat-rate percentage and maximum and the VAT rate of the recalculation, checked before any
// line changes: a value that is negative, not finite or beyond what an amount can hold is refused
// with a message, and the sheet stays as it was.
bool RechnungsFelderGueltig(const Aufruf& a, const RechnungsFelder& f) {
  return GNotKGRechnungsWerteGueltig(a, f.prozent, f.hoechst, f.mwst, 0);
}

// Runs step `schritt` with the GNotKG recalculation of the fields `f`, once they are valid.
template <class Schritt>
int MitRechnung(const Aufruf& a, const RechnungsFelder& f, Schritt schritt) {
  if (!RechnungsFelderGueltig(a, f)) return kDone;
  return schritt(GNotKGRechnung(a, f));
}

// Sub-function 8: the share of a participant in the nearest subtotal above the selection, as an
// empty text line and the share line "oQUOT0"/"oPROZ0" before the selected position; a share of a
// percentage (denominator 100, numerator in hundredths of a percent) or a fraction, to the cent,
// halves away from zero. A numerator below 0 or a denominator below 1 is refused.
// Items: 1 sheet field, 2 numerator, 3 denominator, 4 share text, 5 flat-rate percentage, 6
// flat-rate maximum, 7 VAT rate, 8 text passed on, 10 currency.
int Anteil(const Aufruf& a) {
  return MitRechnung(a, {5, 6, 7, 8, 10},
                     [&](const InstanzRechnung& r) { return AnteilZeileEinfuegen(a, 10, r, 1); });
}

// Sub-function 16: payments and court costs from postings of the file account that are billed
// now leave the sheet. Items: 1 sheet field, 2-4 posting table, record definition and key number
// (literals), 5 account number, 6-10 the recalculation.
int Buchungen(const Aufruf& a) {
  return MitRechnung(a, {6, 7, 8, 9, 10}, [&](const InstanzRechnung& r) {
    return AbgerechneteBuchungenEntfernen(a, r);
  });
}

// Sub-function 19: in every instance the VAT lines get the new rate of item 5 ("... % Umsatzsteuer
// gem. Nr. 32014 KV"; rate 0 removes them), or the lines of the kind of item 2 leave the sheet
// ("aGERI"/"aFREM" by item 8, "oQUOT"/"oPROZ", "sZAHL"/"sRECH"). Items: 1 sheet field, 2 line code
// (literal), 3 flat-rate percentage, 4 maximum, 5 VAT rate, 6 text, 7 currency, 8 mode (literal).
int ArtOderMwst(const Aufruf& a) {
  return MitRechnung(a, {3, 4, 5, 6, 7}, [&](const InstanzRechnung& r) {
    return ArtInJederInstanz(a, 5, 7, MwstTextGNotKG, r);
  });
}

// Sub-function 22: shared court costs back to their full amounts. Items: 1 sheet field, 2-6 the
// recalculation.
int Gerichtskosten(const Aufruf& a) {
  return MitRechnung(a, {2, 3, 4, 5, 6},
                     [&](const InstanzRechnung& r) { return GerichtskostenVoll(a, r); });
}

// Sub-function 24: escrow payouts whose movements are billed leave the sheet, and the headings no
// payout follows any more. Items: 1 sheet field, 2-4 table, record definition, key number, 5 field
// number of the mark (literals), 6-10 the recalculation.
int Verwahrung(const Aufruf& a) {
  return MitRechnung(a, {6, 7, 8, 9, 10}, [&](const InstanzRechnung& r) {
    return AbgerechneteHebegebuehrenEntfernen(a, r);
  });
}

// Sub-function 26: travel lines whose travel records are billed leave the sheet. Items: as 24.
int Reisen(const Aufruf& a) {
  return MitRechnung(a, {6, 7, 8, 9, 10},
                     [&](const InstanzRechnung& r) { return AbgerechneteReisenEntfernen(a, r); });
}

// Sub-function 27: every "aSTPG" line leaves the sheet when item 2 names that code. Items: 1 sheet
// field, 2 line code (literal), 3-7 the recalculation.
int Steuerpflichtige(const Aufruf& a) {
  return MitRechnung(a, {3, 4, 5, 6, 7},
                     [&](const InstanzRechnung& r) { return SteuerpflichtigeEntfernen(a, r); });
}

}  // namespace
}  // namespace kvi::gnotkg_funktion

using namespace kvi;
using namespace kvi::gnotkg_funktion;

namespace {
// A sub-function whose recalculation figures are refused, or whose recalculation refuses the
// sheet, reports that and still answers 0.
constexpr const char* kGibtNull = "meldet die Weigerung und gibt 0";
}  // namespace

KVI_EXPORT int KaViKosKostenBlattFunktionGNOTKG(CKVI_Window* mask, int, const char* args) {
  // A failed allocation: 1000, in 26 -1000 (and 8's second buffers -1000), as the mask expects.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // gnotkg_sheet_functions/modes.cpp
      {8, Anteil, {Nahme::Eingabe, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull}, kFailed},
      // gnotkg_sheet_functions/modes.cpp
      {16, Buchungen, {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull}, kFailed},
      // gnotkg_sheet_functions/modes.cpp
      {19, ArtOderMwst, {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull}, kFailed},
      // gnotkg_sheet_functions/modes.cpp
      {22,
       Gerichtskosten,
       {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailed},
      // gnotkg_sheet_functions/modes.cpp
      {24, Verwahrung, {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull}, kFailed},
      // gnotkg_sheet_functions/modes.cpp
      {26,
       Reisen,
       {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // gnotkg_sheet_functions/modes.cpp
      {27,
       Steuerpflichtige,
       {Nahme::Nichts, "L1", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailed},
  };
  return RunMode(mask, args, kModes);
}
