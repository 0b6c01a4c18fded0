#include "enforce32/claims_account/booking_symbols.h"

#include <utility>

#include "common/table_names.h"

namespace kvi::zv {

namespace {

constexpr int kText = 20, kTextLaenge = 30;
constexpr int kArt = 50, kKlasse = 51, kKostenMarke = 225;

}  // namespace

Buchungssymbole::Buchungssymbole(CKVI_Window* mask, std::string praefix)
    : satz_(mask, kvi::tabelle::kZVSYM, kvi::tabelle::kZVSYMS, 1), praefix_(std::move(praefix)) {}

const Buchungssymbol& Buchungssymbole::Lesen(const std::string& symbol) {
  auto it = gelesen_.find(symbol);
  if (it != gelesen_.end()) return it->second;
  Buchungssymbol wert;
  satz_.FillKey('\0');
  satz_.SetKey(0, praefix_);
  satz_.SetKey(8, symbol);
  if (satz_.Read(ISAM_GET_EQUAL) == ISAM_OK) {
    wert.vorhanden = true;
    wert.klasse = satz_.Char(kKlasse);
    wert.art = satz_.Char(kArt);
    wert.kosten = satz_.Char(kKostenMarke) == '@';
    wert.text = satz_.Text(kText, kTextLaenge);
  }
  return gelesen_[symbol] = wert;
}

bool KostenGruppe(char klasse) {
  return klasse == '0' || klasse == '1' || klasse == '2';
}

}  // namespace kvi::zv
