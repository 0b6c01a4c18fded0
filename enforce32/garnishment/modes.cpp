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
      {1, AnspruchAus, kDone},
      {2, TitelAnhaengen, kDone},
      {3, DrittschuldnerAufnehmen, kDone},
      {4, DrittschuldnerAusgeben, kDone},
      {5, ListeFreigeben, kDone},
      {6, DrittschuldnerText, kDone},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}

// Per mode: the source field's bytes read, the line fields and their width.
template <int Gelesen, int Anzahl, int Breite>
int Zeilen(CKVI_Window* mask, const Args& args) {
  return Aussplitten(mask, args, Gelesen, Anzahl, Breite);
}

KVI_EXPORT int KaViZvAussplitten_MB(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {1, Zeilen<361, 9, 40>, kDone},
      {2, Zeilen<226, 3, 75>, kDone},
      {3, Zeilen<351, 5, 70>, kDone},
      {4, Zeilen<151, 2, 75>, kDone},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
