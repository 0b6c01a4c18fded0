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

// Serves as a single entry point for many small mask actions by mapping a mode number to a handler
// and a declaration of what that handler touches. Control runs from the host through the constant
// table to one handler, which works on the mask and item string of this call. The handlers live in
// five source files that the table notes row by row; the function itself reads no item, writes no
// field and keeps no state between calls. The integer parameter is left unnamed because nothing
// here uses it. Masks select actions by number, so renumbering a row changes what existing masks
// do.
KVI_EXPORT int KaViZvTListErstellen(CKVI_Window* mask, int, const char* args) {
  // A row joins the mode number, the handler, a declaration and a result code, and these belong
  // together: a handler that starts writing another item needs its declaration widened too. The
  // numbers after F are item positions, with ranges: "F2-7 F12 F14" in mode 9 covers items 2 to 7,
  // 12 and 14, eight in all. Nahme::Einmal marks modes 1, 19 and 59, which carry a text saying
  // what moves where; mode 55 alone has Nahme::NeueNummer. Mode 1 also declares an exception,
  // since columns copied before the halt stay in their fields. The result code is kFailed for 1,
  // 24, 25, 26 and 55, otherwise kDone.
  static constexpr Mode<MaskHandler> kModes[] = {
      // claim_masks/list_modes.cpp
      {1,
       ZeileInFelder,
       {Nahme::Einmal, "L1 F3+ ^F3+", "Listenzeile -> Felder; Zeile der Liste A -> Liste B",
        Ausnahme::SetztBeiFehler,
        "ein Zinssatz der Art F hält an; die Spalten vor ihm bleiben in ihren Feldern"},
       kFailed},
      // claim_masks/field_modes.cpp
      {2, HeuteInFeld, {Nahme::Nichts, "F1"}, kDone},
      // claim_masks/field_modes.cpp
      {3, TextNachDouble, {Nahme::Nichts, "F2"}, kDone},
      // claim_masks/field_modes.cpp
      {4, TextNachZahl, {Nahme::Nichts, "F2"}, kDone},
      // claim_masks/field_modes.cpp
      {5, FuenfSummieren, {Nahme::Nichts, "F6"}, kDone},
      // claim_masks/field_modes.cpp
      {6, ZahlPlusEins, {Nahme::Nichts, "F2"}, kDone},
      // claim_masks/list_modes.cpp
      {7, Ankreuzen, {Nahme::Nichts, "F2-4"}, kDone},
      // claim_masks/field_modes.cpp
      {8, DatumAchtStellen, {Nahme::Nichts, "F2"}, kDone},
      // claim_masks/enforcement_fee.cpp
      {9, Vollstreckungsgebuehr, {Nahme::Nichts, "F2-7 F12 F14"}, kDone},
      // claim_masks/field_modes.cpp
      {10, Addieren, {Nahme::Eingabe, "F1"}, kDone},
      // claim_masks/field_modes.cpp
      {11, BetragAlsText, {Nahme::Nichts, "F2"}, kDone},
      // claim_masks/field_modes.cpp
      {12, Buchstabe, {Nahme::Nichts, "F3"}, kDone},
      // claim_masks/field_modes.cpp
      {13, DatumAlsText, {Nahme::Nichts, "F2"}, kDone},
      // claim_masks/cost_modes.cpp
      {14, Gerichtskosten, {Nahme::Nichts, "F2"}, kDone},
      // claim_masks/field_modes.cpp
      {15, Subtrahieren, {Nahme::Eingabe, "F1"}, kDone},
      // claim_masks/field_modes.cpp
      {16, EinsOderZ, {Nahme::Nichts, "F2"}, kDone},
      // claim_masks/field_modes.cpp
      {17, ZWennGesetzt, {Nahme::Nichts, "F2"}, kDone},
      // claim_masks/field_modes.cpp
      {18, NummerText, {Nahme::Nichts, "F2"}, kDone},
      // claim_masks/field_modes.cpp
      {19,
       AnZeilenende,
       {Nahme::Einmal, "F1", "Text B -> Text A hinter der ersten Zeilenschaltung"},
       kDone},
      // claim_masks/field_modes.cpp
      {20, EWennBeideEins, {Nahme::Nichts, "F3"}, kDone},
      // claim_masks/cost_modes.cpp
      {21, Hebegebuehr, {Nahme::Nichts, "F2-4 F6"}, kDone},
      // claim_masks/cost_modes.cpp
      {22, PauschaleUndSteuer, {Nahme::Nichts, "F2-5"}, kDone},
      // claim_masks/field_modes.cpp
      {23, Nichts, {Nahme::Nichts}, kDone},
      // claim_masks/field_modes.cpp
      {24, TypSubtrahieren, {Nahme::Eingabe, "F1"}, kFailed},
      // claim_masks/field_modes.cpp
      {25, TypAddieren, {Nahme::Eingabe, "F1"}, kFailed},
      // claim_masks/field_modes.cpp
      {26, Multiplizieren, {Nahme::Eingabe, "F1"}, kFailed},
      // claim_masks/field_modes.cpp
      {27, ZahlungVerteilen, {Nahme::Nichts, "F2-6"}, kDone},
      // claim_masks/field_modes.cpp
      {29, DatumspaarLesen, {Nahme::Nichts, "F2-3"}, kDone},
      // claim_masks/field_modes.cpp
      {30, DatumspaarPacken, {Nahme::Nichts, "F1"}, kDone},
      // claim_masks/field_modes.cpp
      {31, MaskenzustandZwei, {Nahme::Nichts, "M"}, kDone},
      // claim_masks/field_modes.cpp
      {32, MakEndung, {Nahme::Nichts, "F1"}, kDone},
      // claim_masks/enforcement_fee.cpp
      {33, VollstreckungsgebuehrMitUst, {Nahme::Nichts, "F2-7 F11 F13 F15"}, kDone},
      // claim_masks/cost_modes.cpp
      {34, WerteMerken, {Nahme::Nichts}, kDone},
      // claim_masks/cost_modes.cpp
      {35, WerteZurueck, {Nahme::Nichts, "F1-3"}, kDone},
      // claim_masks/cost_modes.cpp
      {36, Brutto, {Nahme::Eingabe, "F1-2"}, kDone},
      // claim_masks/list_modes.cpp
      {38, Satzbetrag, {Nahme::Nichts, "F6"}, kDone},
      // claim_masks/cost_modes.cpp
      {40, FesteBetraege, {Nahme::Nichts, "F2-3"}, kDone},
      // claim_masks/field_modes.cpp
      {41, ZeichenMerken, {Nahme::Nichts}, kDone},
      // claim_masks/enforcement_fee.cpp
      {42, GebuehrZumAuftrag, {Nahme::Nichts, "F2-7 F15"}, kDone},
      // claim_masks/list_modes.cpp
      {43, Schliessen, {Nahme::Nichts}, kDone},
      // claim_masks/list_modes.cpp
      {44, Piepen, {Nahme::Nichts}, kDone},
      // claim_masks/field_modes.cpp
      {45, ZeichenPaarMerken, {Nahme::Nichts}, kDone},
      // claim_masks/cost_modes.cpp
      {46, Einstellen, {Nahme::Nichts}, kDone},
      // claim_masks/field_modes.cpp
      {47, MaskenzustandEins, {Nahme::Nichts, "M"}, kDone},
      // claim_masks/field_modes.cpp
      {48, DreissigTageZurueck, {Nahme::Eingabe, "F1"}, kDone},
      // claim_masks/field_modes.cpp
      {49, ZeilenendenLeeren, {Nahme::Nichts, "F1"}, kDone},
      // claim_masks/field_modes.cpp
      {50, Dividieren, {Nahme::Eingabe, "F1"}, kDone},
      // claim_masks/field_modes.cpp
      {51, Differenztext, {Nahme::Nichts, "F3"}, kDone},
      // claim_masks/field_modes.cpp
      {52, EineStelle, {Nahme::Nichts, "F1"}, kDone},
      // claim_masks/field_modes.cpp
      {53, NulLeeren, {Nahme::Nichts, "F1"}, kDone},
      // claim_masks/code_line.cpp
      {54, Codezeile, {Nahme::Nichts, "F6-8"}, kDone},
      // claim_masks/field_modes.cpp
      {55, Folgenummer, {Nahme::NeueNummer, "F5"}, kFailed},
      // claim_masks/field_modes.cpp
      {56, TageAddieren, {Nahme::Eingabe, "F1"}, kDone},
      // claim_masks/list_modes.cpp
      {57, TexteVerbinden, {Nahme::Nichts, "F1"}, kDone},
      // claim_masks/field_modes.cpp
      {58, DividierenText, {Nahme::Eingabe, "F1"}, kDone},
      // claim_masks/field_modes.cpp
      {59, Voranstellen, {Nahme::Einmal, "F1", "Text B -> vor Text A"}, kDone},
      // claim_masks/field_modes.cpp
      {60, AchtStellen, {Nahme::Nichts, "F2"}, kDone},
      // claim_masks/field_modes.cpp
      {61, Uebergabewert, {Nahme::Nichts, "F1"}, kDone},
      // claim_masks/field_modes.cpp
      {62, Hinweis, {Nahme::Nichts}, kDone},
  };
  // The mode number is matched against the first value of a row and is not an index into the
  // array: the gaps shift the positions, so mode 29 sits at index 27 and mode 62 at index 58 of
  // the 59 rows. With 10 in item 0 the row of Addieren applies, with its declaration
  // Nahme::Eingabe on F1. No row count is passed beside the table, so a row can be added without
  // touching this call. The result goes back to the host unchanged, which makes the codes in the
  // table and those of the handlers part of the interface to the masks.
  return zv::ModusAusfuehren(mask, args, kModes);
}
