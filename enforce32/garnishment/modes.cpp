// KaViZvZweiinEin and KaViZvAussplitten_MB: the texts of the garnishment order and the lines of
// a form. Item 0 is the mode; a mode the tables do not hold does nothing. Both always return 0.
#include "common/modes.h"

#include "enforce32/exports.h"
#include "enforce32/garnishment/garnishment.h"
#include "enforce32/guard.h"

using namespace kvi;
using namespace kvi::zv::pfaendung;

KVI_EXPORT int KaViZvZweiinEin(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // garnishment/garnishment_text.cpp
      {1, AnspruchAus, {Nahme::Nichts, "F3"}, kDone},
      // garnishment/garnishment_text.cpp
      {2, TitelAnhaengen, {Nahme::Einmal, "F1", "Vollstreckungstitel -> Text A"}, kDone},
      // garnishment/garnishment_text.cpp
      {3,
       DrittschuldnerAufnehmen,
       {Nahme::Einmal, "F3-4", "Drittschuldner -> Drittschuldnerliste"},
       kDone},
      // garnishment/garnishment_text.cpp
      {4, DrittschuldnerAusgeben, {Nahme::NeueNummer, "F1-4"}, kDone},
      // garnishment/garnishment_text.cpp
      {5, ListeFreigeben, {Nahme::Nichts, "F4"}, kDone},
      // garnishment/garnishment_text.cpp
      {6, DrittschuldnerText, {Nahme::Einmal, "F3", "Text des Drittschuldners -> Text C"}, kDone},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}

// Per mode: the source field's bytes read, the line fields and their width.
// Items: 1 the source field, 2 onwards the line fields.
template <int Gelesen, int Anzahl, int Breite>
int Zeilen(CKVI_Window* mask, const Args& args) {
  return Aussplitten(mask, args, Gelesen, Anzahl, Breite);
}

KVI_EXPORT int KaViZvAussplitten_MB(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // garnishment/form_lines.cpp
      {1, Zeilen<361, 9, 40>, {Nahme::Nichts, "F2+"}, kDone},
      // garnishment/form_lines.cpp
      {2, Zeilen<226, 3, 75>, {Nahme::Nichts, "F2+"}, kDone},
      // garnishment/form_lines.cpp
      {3, Zeilen<351, 5, 70>, {Nahme::Nichts, "F2+"}, kDone},
      // garnishment/form_lines.cpp
      {4, Zeilen<151, 2, 75>, {Nahme::Nichts, "F2+"}, kDone},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
