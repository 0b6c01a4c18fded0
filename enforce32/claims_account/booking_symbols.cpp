/*
 * Looks up booking symbols by prefix and symbol and keeps each answer in a map, so a repeated
 * symbol costs no second read. Failed reads are kept too, with the defaults.
 */
#include "enforce32/claims_account/booking_symbols.h"

#include <utility>

#include "common/table_names.h"

namespace kvi::zv {

namespace {

constexpr int kSymbolText = 20, kSymbolTextLaenge = 30;
constexpr int kSymbolArt = 50, kSymbolKlasse = 51, kSymbolKostenMarke = 225;

}  // namespace

Buchungssymbole::Buchungssymbole(CKVI_Window* mask, std::string praefix)
    : satz_(mask, kvi::tabelle::kZVSYM, kvi::tabelle::kZVSYMS, 1), praefix_(std::move(praefix)) {}

const Buchungssymbol& Buchungssymbole::Lesen(const std::string& symbol) {
  auto it = gelesen_.find(symbol);
  if (it != gelesen_.end()) return it->second;
  Buchungssymbol wert;
  // Cleared first so that no bytes of the previous symbol remain behind a shorter one.
  satz_.FillKey('\0');
  satz_.SetKey(0, praefix_);
  satz_.SetKey(8, symbol);
  if (satz_.Read(ISAM_GET_EQUAL) == ISAM_OK) {
    wert.vorhanden = true;
    wert.klasse = satz_.Char(kSymbolKlasse);
    wert.art = satz_.Char(kSymbolArt);
    wert.kosten = satz_.Char(kSymbolKostenMarke) == '@';
    wert.text = satz_.Text(kSymbolText, kSymbolTextLaenge);
  }
  // Map elements never move, so the returned reference survives later lookups.
  return gelesen_[symbol] = wert;
}

bool KostenGruppe(char klasse) {
  return klasse == '0' || klasse == '1' || klasse == '2';
}

}  // namespace kvi::zv
