// KaViZvTListErstellen: list transfers, field calculations and the costs of dunning and
// enforcement steps for the claim, dunning and enforcement masks. Item 0 is the mode; a mode
// the table does not hold (28, 37, 39, above 62) does nothing and returns 0.
#include "common/modes.h"

#include "enforce32/claim_masks/cost_modes.h"
#include "enforce32/claim_masks/field_modes.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

using namespace kvi;
using namespace kvi::zv::kosten;
using namespace kvi::zv::felder;

KVI_EXPORT int KaViZvTListErstellen(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {1, ZeileInFelder, kFailed},               // claim_masks/list_modes.cpp
      {2, HeuteInFeld, kDone},                   // claim_masks/field_modes.cpp
      {3, TextNachDouble, kDone},                // claim_masks/field_modes.cpp
      {4, TextNachZahl, kDone},                  // claim_masks/field_modes.cpp
      {5, FuenfSummieren, kDone},                // claim_masks/field_modes.cpp
      {6, ZahlPlusEins, kDone},                  // claim_masks/field_modes.cpp
      {7, Ankreuzen, kDone},                     // claim_masks/list_modes.cpp
      {8, DatumAchtStellen, kDone},              // claim_masks/field_modes.cpp
      {9, Vollstreckungsgebuehr, kDone},         // claim_masks/enforcement_fee.cpp
      {10, Addieren, kDone},                     // claim_masks/field_modes.cpp
      {11, BetragAlsText, kDone},                // claim_masks/field_modes.cpp
      {12, Buchstabe, kDone},                    // claim_masks/field_modes.cpp
      {13, DatumAlsText, kDone},                 // claim_masks/field_modes.cpp
      {14, Gerichtskosten, kDone},               // claim_masks/cost_modes.cpp
      {15, Subtrahieren, kDone},                 // claim_masks/field_modes.cpp
      {16, EinsOderZ, kDone},                    // claim_masks/field_modes.cpp
      {17, ZWennGesetzt, kDone},                 // claim_masks/field_modes.cpp
      {18, NummerText, kDone},                   // claim_masks/field_modes.cpp
      {19, AnZeilenende, kDone},                 // claim_masks/field_modes.cpp
      {20, EWennBeideEins, kDone},               // claim_masks/field_modes.cpp
      {21, Hebegebuehr, kDone},                  // claim_masks/cost_modes.cpp
      {22, PauschaleUndSteuer, kDone},           // claim_masks/cost_modes.cpp
      {23, Nichts, kDone},                       // claim_masks/field_modes.cpp
      {24, TypSubtrahieren, kFailed},            // claim_masks/field_modes.cpp
      {25, TypAddieren, kFailed},                // claim_masks/field_modes.cpp
      {26, Multiplizieren, kFailed},             // claim_masks/field_modes.cpp
      {27, ZahlungVerteilen, kDone},             // claim_masks/field_modes.cpp
      {29, DatumspaarLesen, kDone},              // claim_masks/field_modes.cpp
      {30, DatumspaarPacken, kDone},             // claim_masks/field_modes.cpp
      {31, MaskenzustandZwei, kDone},            // claim_masks/field_modes.cpp
      {32, MakEndung, kDone},                    // claim_masks/field_modes.cpp
      {33, VollstreckungsgebuehrMitUst, kDone},  // claim_masks/enforcement_fee.cpp
      {34, WerteMerken, kDone},                  // claim_masks/cost_modes.cpp
      {35, WerteZurueck, kDone},                 // claim_masks/cost_modes.cpp
      {36, Brutto, kDone},                       // claim_masks/cost_modes.cpp
      {38, Satzbetrag, kDone},                   // claim_masks/list_modes.cpp
      {40, FesteBetraege, kDone},                // claim_masks/cost_modes.cpp
      {41, ZeichenMerken, kDone},                // claim_masks/field_modes.cpp
      {42, GebuehrZumAuftrag, kDone},            // claim_masks/enforcement_fee.cpp
      {43, Schliessen, kDone},                   // claim_masks/list_modes.cpp
      {44, Piepen, kDone},                       // claim_masks/list_modes.cpp
      {45, ZeichenPaarMerken, kDone},            // claim_masks/field_modes.cpp
      {46, Einstellen, kDone},                   // claim_masks/cost_modes.cpp
      {47, MaskenzustandEins, kDone},            // claim_masks/field_modes.cpp
      {48, DreissigTageZurueck, kDone},          // claim_masks/field_modes.cpp
      {49, ZeilenendenLeeren, kDone},            // claim_masks/field_modes.cpp
      {50, Dividieren, kDone},                   // claim_masks/field_modes.cpp
      {51, Differenztext, kDone},                // claim_masks/field_modes.cpp
      {52, EineStelle, kDone},                   // claim_masks/field_modes.cpp
      {53, NulLeeren, kDone},                    // claim_masks/field_modes.cpp
      {54, Codezeile, kDone},                    // claim_masks/code_line.cpp
      {55, Folgenummer, kFailed},                // claim_masks/field_modes.cpp
      {56, TageAddieren, kDone},                 // claim_masks/field_modes.cpp
      {57, TexteVerbinden, kDone},               // claim_masks/list_modes.cpp
      {58, DividierenText, kDone},               // claim_masks/field_modes.cpp
      {59, Voranstellen, kDone},                 // claim_masks/field_modes.cpp
      {60, AchtStellen, kDone},                  // claim_masks/field_modes.cpp
      {61, Uebergabewert, kDone},                // claim_masks/field_modes.cpp
      {62, Hinweis, kDone},                      // claim_masks/field_modes.cpp
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
