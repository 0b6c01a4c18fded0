// Recalculating one instance of a lawyer's cost sheet after a change: every fee, increase,
// difference, individual and subtracted row of the instance is priced again in place, then the
// flat rates, shares, sub-total, VAT, end sum, the share rows behind the last end sum and the
// grand total are rewritten.
#pragma once

#include <string>

#include "maskfield32/maskfield32.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

// The parameter block of the recalculation, passed by value. The four texts are the caller's
// own buffers; the recalculation writes the first character of `Art` (the fee kind of the value
// row in use), which the caller sees afterwards.
struct KostenBlattRechnung {
  CKVI_Window* Maske;             // the calling mask: owner of messages and database access
  TFELDINFO* Liste;               // the cost-sheet field; its list control holds the rows
  double MwstSatz;                // VAT rate in percent (replaced by the instance's VAT row)
  double PauschaleProzent;        // percentage of the flat rate
  double PauschaleHoechstbetrag;  // highest flat rate, in the office currency
  int Zeile;                      // list index of a row of the changed instance
  double Anteilsfaktor;           // share factor of the reduced-fee region (1.0 else)
  char* PauschaleMitFaktor;       // "1": the flat rate is multiplied by the share factor
  char* Art;                      // first character: the fee kind (GebuehrArt) in use
  char* PauschaleOhneFaktor;      // "1": the flat-rate base is taken before the share factor
  char* Waehrung;                 // office currency "DM" or "EUR"
};

// Recomputes the instance that holds row `Zeile`; 0 when done, -1000 after a reported failure.
// A figure that the gate refuses puts the sheet back as the pass found it and throws the refusal
// (Verweigert) on to the guard of the calling step, which reports it and refuses the step.
int KostenBlattRechnenAnwalt(KostenBlattRechnung rechnung);

namespace kvi {

// The settings of a cost-sheet mask that a function passes to the recalculation after it has
// changed a sheet, as it read them from the mask's fields.
struct KostenBlattEinstellungen {
  double mwstSatz = 0;
  double pauschaleProzent = 0;
  double pauschaleHoechstbetrag = 0;
  double anteilsfaktor = 1.0;
  std::string mitFaktor;  // "1": the flat rate is multiplied by the share factor
  kvi::GebuehrArt art = kvi::GebuehrArt::Keine;
  std::string ohneFaktor;  // "1": the flat-rate base is taken before the share factor
  std::string waehrung;    // office currency "DM" or "EUR"
};

// KostenBlattRechnenAnwalt with a block made of the settings and buffers of its own.
int KostenBlattNeuRechnen(CKVI_Window* mask, TFELDINFO* liste, int zeile,
                          KostenBlattEinstellungen einstellungen);

}  // namespace kvi
