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
      {1, ZeileInFelder, kUnerklaert, kFailed},               // claim_masks/list_modes.cpp
      {2, HeuteInFeld, kUnerklaert, kDone},                   // claim_masks/field_modes.cpp
      {3, TextNachDouble, kUnerklaert, kDone},                // claim_masks/field_modes.cpp
      {4, TextNachZahl, kUnerklaert, kDone},                  // claim_masks/field_modes.cpp
      {5, FuenfSummieren, kUnerklaert, kDone},                // claim_masks/field_modes.cpp
      {6, ZahlPlusEins, kUnerklaert, kDone},                  // claim_masks/field_modes.cpp
      {7, Ankreuzen, kUnerklaert, kDone},                     // claim_masks/list_modes.cpp
      {8, DatumAchtStellen, kUnerklaert, kDone},              // claim_masks/field_modes.cpp
      {9, Vollstreckungsgebuehr, kUnerklaert, kDone},         // claim_masks/enforcement_fee.cpp
      {10, Addieren, kUnerklaert, kDone},                     // claim_masks/field_modes.cpp
      {11, BetragAlsText, kUnerklaert, kDone},                // claim_masks/field_modes.cpp
      {12, Buchstabe, kUnerklaert, kDone},                    // claim_masks/field_modes.cpp
      {13, DatumAlsText, kUnerklaert, kDone},                 // claim_masks/field_modes.cpp
      {14, Gerichtskosten, kUnerklaert, kDone},               // claim_masks/cost_modes.cpp
      {15, Subtrahieren, kUnerklaert, kDone},                 // claim_masks/field_modes.cpp
      {16, EinsOderZ, kUnerklaert, kDone},                    // claim_masks/field_modes.cpp
      {17, ZWennGesetzt, kUnerklaert, kDone},                 // claim_masks/field_modes.cpp
      {18, NummerText, kUnerklaert, kDone},                   // claim_masks/field_modes.cpp
      {19, AnZeilenende, kUnerklaert, kDone},                 // claim_masks/field_modes.cpp
      {20, EWennBeideEins, kUnerklaert, kDone},               // claim_masks/field_modes.cpp
      {21, Hebegebuehr, kUnerklaert, kDone},                  // claim_masks/cost_modes.cpp
      {22, PauschaleUndSteuer, kUnerklaert, kDone},           // claim_masks/cost_modes.cpp
      {23, Nichts, kUnerklaert, kDone},                       // claim_masks/field_modes.cpp
      {24, TypSubtrahieren, kUnerklaert, kFailed},            // claim_masks/field_modes.cpp
      {25, TypAddieren, kUnerklaert, kFailed},                // claim_masks/field_modes.cpp
      {26, Multiplizieren, kUnerklaert, kFailed},             // claim_masks/field_modes.cpp
      {27, ZahlungVerteilen, kUnerklaert, kDone},             // claim_masks/field_modes.cpp
      {29, DatumspaarLesen, kUnerklaert, kDone},              // claim_masks/field_modes.cpp
      {30, DatumspaarPacken, kUnerklaert, kDone},             // claim_masks/field_modes.cpp
      {31, MaskenzustandZwei, kUnerklaert, kDone},            // claim_masks/field_modes.cpp
      {32, MakEndung, kUnerklaert, kDone},                    // claim_masks/field_modes.cpp
      {33, VollstreckungsgebuehrMitUst, kUnerklaert, kDone},  // claim_masks/enforcement_fee.cpp
      {34, WerteMerken, kUnerklaert, kDone},                  // claim_masks/cost_modes.cpp
      {35, WerteZurueck, kUnerklaert, kDone},                 // claim_masks/cost_modes.cpp
      {36, Brutto, kUnerklaert, kDone},                       // claim_masks/cost_modes.cpp
      {38, Satzbetrag, kUnerklaert, kDone},                   // claim_masks/list_modes.cpp
      {40, FesteBetraege, kUnerklaert, kDone},                // claim_masks/cost_modes.cpp
      {41, ZeichenMerken, kUnerklaert, kDone},                // claim_masks/field_modes.cpp
      {42, GebuehrZumAuftrag, kUnerklaert, kDone},            // claim_masks/enforcement_fee.cpp
      {43, Schliessen, kUnerklaert, kDone},                   // claim_masks/list_modes.cpp
      {44, Piepen, kUnerklaert, kDone},                       // claim_masks/list_modes.cpp
      {45, ZeichenPaarMerken, kUnerklaert, kDone},            // claim_masks/field_modes.cpp
      {46, Einstellen, kUnerklaert, kDone},                   // claim_masks/cost_modes.cpp
      {47, MaskenzustandEins, kUnerklaert, kDone},            // claim_masks/field_modes.cpp
      {48, DreissigTageZurueck, kUnerklaert, kDone},          // claim_masks/field_modes.cpp
      {49, ZeilenendenLeeren, kUnerklaert, kDone},            // claim_masks/field_modes.cpp
      {50, Dividieren, kUnerklaert, kDone},                   // claim_masks/field_modes.cpp
      {51, Differenztext, kUnerklaert, kDone},                // claim_masks/field_modes.cpp
      {52, EineStelle, kUnerklaert, kDone},                   // claim_masks/field_modes.cpp
      {53, NulLeeren, kUnerklaert, kDone},                    // claim_masks/field_modes.cpp
      {54, Codezeile, kUnerklaert, kDone},                    // claim_masks/code_line.cpp
      {55, Folgenummer, kUnerklaert, kFailed},                // claim_masks/field_modes.cpp
      {56, TageAddieren, kUnerklaert, kDone},                 // claim_masks/field_modes.cpp
      {57, TexteVerbinden, kUnerklaert, kDone},               // claim_masks/list_modes.cpp
      {58, DividierenText, kUnerklaert, kDone},               // claim_masks/field_modes.cpp
      {59, Voranstellen, kUnerklaert, kDone},                 // claim_masks/field_modes.cpp
      {60, AchtStellen, kUnerklaert, kDone},                  // claim_masks/field_modes.cpp
      {61, Uebergabewert, kUnerklaert, kDone},                // claim_masks/field_modes.cpp
      {62, Hinweis, kUnerklaert, kDone},                      // claim_masks/field_modes.cpp
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
