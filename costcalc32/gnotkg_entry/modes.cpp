// KaViKosGNOTKG: the GNotKG cost masks and their entry masks. Item 0 is the sub-function; a number
// the table does not hold does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/gnotkg_entry/gnotkg_entry.h"

using namespace kvi;
using namespace kvi::gnotkg_eingabe;

namespace {
// A sub-function whose recalculation refuses the sheet, or whose figures are refused as they
// enter, reports that and still answers 0.
constexpr const char* kGibtNull = "meldet die Weigerung und gibt 0";
}  // namespace

KVI_EXPORT int KaViKosGNOTKG(CKVI_Window* mask, int, const char* args) {
  // The group upkeep, the flat rate, the layout default and the copy into the second catalogue
  // report nothing and do nothing when their buffers can not be had; the flat and percentage fees
  // (12, 13) and the VAT-exempt items (21) return 0 after a lack of memory; the account and escrow
  // sub-functions (15, 29) return -1000 themselves when their record-number array can not be
  // stored.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // gnotkg_entry/positions.cpp
      {0, InstanzWert, {Nahme::Nichts, "F2"}, kDone},
      // gnotkg_entry/entry_lines.cpp
      {1,
       KostenZeile,
       {Nahme::Eingabe, "^L1 F12", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailed},
      // gnotkg_entry/catalogue_upkeep.cpp
      {2, GruppenPflegen, {Nahme::GeleerteListe, "L4 L12"}, kDone},
      // gnotkg_entry/catalogue_upkeep.cpp
      {3, CodeFelderFuellen, {Nahme::Nichts, "F2-11 ^F2-11"}, kFailed},
      // gnotkg_entry/catalogue_upkeep.cpp
      {4, KatalogWaehlen, {Nahme::Nichts, "F2"}, kDone},
      // gnotkg_entry/positions.cpp
      {5,
       PositionLoeschen,
       {Nahme::Eingabe, "L1 F8-11", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailed},
      // gnotkg_entry/entry_lines.cpp
      {6,
       MwstZeile,
       {Nahme::NeueNummer, "L1 G8", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // A code the catalogue lacks or a missing value line keeps the codes before it: the handler
      // declares that exception where it stops (kBisFehlendemEintrag).
      // gnotkg_entry/catalogue_lines.cpp
      {8, KatalogGebuehren, {Nahme::Eingabe, "^L2 G10 L12"}, kFailedNegative},
      // gnotkg_entry/entry_lines.cpp
      {9,
       GebuehrEingabe,
       {Nahme::Eingabe, "^L1 F16", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // gnotkg_entry/entry_lines.cpp
      {11,
       UrkundenZeile,
       {Nahme::Eingabe, "^L1 F3-4 F15", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // gnotkg_entry/catalogue_lines.cpp
      {12,
       PauschalGebuehr,
       {Nahme::Eingabe, "^L1 F15", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kDone},
      // gnotkg_entry/catalogue_lines.cpp
      {13,
       ProzentGebuehr,
       {Nahme::Eingabe, "^L1 F15", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kDone},
      // gnotkg_entry/account_items.cpp
      {15,
       KontoBuchungen,
       {Nahme::Einmal, "^L1 F8-10", "Buchung des Aktenkontos -> Kostenblatt",
        Ausnahme::MeldetUndGibtNull, kGibtNull},
       kDone},
      // gnotkg_entry/positions.cpp
      {16,
       GebuehrDesSatzes,
       {Nahme::Nichts, "F4", "", Ausnahme::MeldetUndGibtNull,
        "meldet eine fehlende Wertzeile und gibt 0"},
       kDone},
      // gnotkg_entry/entry_lines.cpp
      {20,
       ProzentPauschale,
       {Nahme::NeueNummer, "^L1 F11", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kDone},
      // gnotkg_entry/account_items.cpp
      {21,
       SteuerfreiePosten,
       {Nahme::Einmal, "^L1 F8-10", "steuerfreier Posten der Postenliste -> Kostenblatt",
        Ausnahme::MeldetUndGibtNull, kGibtNull},
       kDone},
      // gnotkg_entry/entry_lines.cpp
      {22,
       Zwischensumme,
       {Nahme::NeueNummer, "L1 G8", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // gnotkg_entry/value_escrow.cpp
      {23,
       WertUndVerwahrung,
       {Nahme::Eingabe, "^L1 F12 F14", "", Ausnahme::MeldetUndGibtNull, kGibtNull},
       kFailedNegative},
      // gnotkg_entry/value_escrow.cpp
      {25, VerwahrgebuehrDesBlocks, {Nahme::Nichts, "F5-7"}, kFailedNegative},
      // gnotkg_entry/value_escrow.cpp
      {29,
       VerwahrBlock,
       {Nahme::Einmal, "^L1 F9-11", "Treuhandauszahlung der Bewegungsliste -> Verwahrblock",
        Ausnahme::MeldetUndGibtNull, kGibtNull},
       kDone},
      // gnotkg_entry/positions.cpp
      {30, LayoutVorgabe, {Nahme::Nichts, ""}, kDone},
      // gnotkg_entry/catalogue_upkeep.cpp
      {31, CodesEntfernen, {Nahme::Nichts, "L1 F3"}, kDone},
      // gnotkg_entry/catalogue_upkeep.cpp
      {32,
       InZweiteFassung,
       {Nahme::Einmal, "", "Eintrag des ersten Gebührenverzeichnisses -> zweite Fassung"},
       kDone},
  };
  return RunMode(mask, args, kModes);
}
