#include "findlist32/bookkeeping/booking_symbol_pages.h"

#include <algorithm>
#include <cstring>

#include "common/table_names.h"
#include "findlist32/bookkeeping/account_width.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

namespace {

const Seitenbild kSymbole{{kvi::tabelle::kBUCHSY,
                           kvi::tabelle::kBUCHSYS,
                           "I_BUCHSY",
                           {"D_BSYMB", "D_BSTEXT", "D_BSGUELT", "D_BSGUELT"},
                           {}},
                          {{60, "Symbol"}, {400, "Bezeichnung"}, {}, {}},
                          37};
const Seitenbild kNummern{{kvi::tabelle::kBUSYNR,
                           kvi::tabelle::kBUSYNRSA,
                           "I_BUSYNR",
                           {"D_BUGUELT", "D_BUSYNR", "D_BUSYMB", "D_BUTEXT"},
                           {}},
                          {{30, "Art"}, {60, "Nummer"}, {50, "Symbol"}, {400, "Bezeichnung"}},
                          38};

constexpr std::size_t kStartSymbol = 3;
constexpr std::size_t kArtText = 23;
constexpr std::size_t kSymbolGrenze = 20;

std::string Zeichen(char c) {
  return std::string(1, c);
}

}  // namespace

// Condition: validity character, mode digit, start symbol.
void TBuchliBedi::KVI_UebSEQBEDI(char* condition) {
  const std::string text = condition ? condition : "";
  const char art = text.empty() ? ' ' : text[0];
  if (text.size() > 1 && text[1] == '1')
    Pruefen(*this, kFeldTest, "D_BSVERT", kGanz, kUngleich, "5", kUnd);
  if (text.size() > 2)
    Pruefen(*this, kFeldTest, "D_BSYMB", kGanz, kGroesserGleich, text.substr(2), kUnd);
  Pruefen(*this, kFeldTest, "D_BSGUELT", kGanz,
          art == 'A' || art == 'E' ? kGleich : kGroesserGleich, Zeichen(art), kEnde);
}

// Condition: validity character, class digits, ',' and the start symbol (the entry of edit
// 212). The class digits and the start symbol are told apart by the ',', which no class digit is:
// a start symbol is never taken for class digits (a typed "ABC" would ask for classes "A", "B"
// and "C", and list nothing), nor class digits for the start symbol (an empty entry with the
// classes "12" would start at the symbol "E12" and leave out every symbol of the classes before
// it). Outgoing symbols of any class but 5 from the start symbol; incoming symbols of up to three
// class digits (none: every class) from the start symbol.
void TBuchliBedi3::KVI_UebSEQBEDI(char* condition) {
  const std::string text = condition ? condition : "";
  if (text.empty()) return;
  const std::size_t trenner = text.find(',', 1);
  const std::string klassen =
      text.substr(1, trenner == std::string::npos ? std::string::npos : trenner - 1);
  const std::string symbol =
      trenner == std::string::npos ? std::string() : text.substr(trenner + 1);
  if (text[0] == 'A') {
    Pruefen(*this, kFeldTest, "D_BSVERT", kGanz, kUngleich, "5", kUnd);
    if (!symbol.empty())
      Pruefen(*this, kFeldTest, "D_BSYMB", kGanz, kGroesserGleich, symbol.substr(0, kSymbolGrenze),
              kUnd);
    Pruefen(*this, kFeldTest, "D_BSGUELT", kGanz, kGleich, "A", kEnde);
  } else if (text[0] == 'E') {
    // The last class digit first, each joined to the next by OR, the first by AND.
    const std::size_t ziffern = std::min<std::size_t>(klassen.size(), 3);
    for (std::size_t i = ziffern; i-- > 0;)
      Pruefen(*this, kFeldTest, "D_BSVERT", kGanz, kGleich, Zeichen(klassen[i]),
              i == 0 ? kUnd : kOder);
    if (!symbol.empty()) Pruefen(*this, kFeldTest, "D_BSYMB", kGanz, kGroesserGleich, symbol, kUnd);
    Pruefen(*this, kFeldTest, "D_BSGUELT", kGanz, kGleich, "E", kEnde);
  }
}

// Condition: the entry with its validity digit (a blank for another first character).
void TBuchliNumBedi::KVI_UebSEQBEDI(char* condition) {
  const std::string text = condition ? condition : "";
  const char ziffer = text.empty() ? ' ' : text[0];
  Pruefen(*this, kFeldTest, "D_BUSYNR", kGanz, kGroesserGleich, text.empty() ? "" : text.substr(1),
          kUnd);
  if (ziffer == '0')
    Pruefen(*this, kFeldTest, "D_BUGUELT", kGanz, kGleich, "E", kEnde);
  else if (ziffer == '1')
    Pruefen(*this, kFeldTest, "D_BUGUELT", kGanz, kGleich, "A", kEnde);
  else
    Pruefen(*this, kFeldTest, "D_BUGUELT", kGanz, kGroesserGleich, " ", kEnde);
}

CKVI_Buchli::CKVI_Buchli(KVI_SEITE_PARAMETER, int mode)
    : CKVI_AltF1TabCtrl(tabs, kSeiteStandard, dialog, database, initText, result, module, extra),
      mode_(static_cast<int16_t>(mode)) {
  if (initText) {
    art_ = AbStelle(initText, kStartSymbol).substr(0, kArtText);
    AbschneidenNach(initText, kStartSymbol);
  }
  if (art_.size() > 1 && art_[1] == ' ') art_.resize(1);
  const char art = art_.empty() ? ' ' : art_[0];
  ReiterHinzufuegen(art == 'A'   ? "Buchungssymbole Ausgang"
                    : art == 'E' ? "Buchungssymbole Eingang"
                                 : "Buchungssymbole");
}

void CKVI_Buchli::InitDbList() {
  if (mode_ == 3)
    ListeEinrichten(kSymbole.liste, nullptr, new TDefaultIndex, new TBuchliBedi3, new TBuchliBedi3);
  else
    ListeEinrichten(kSymbole.liste, nullptr, new TDefaultIndex, new TBuchliBedi, new TBuchliBedi);
}

void CKVI_Buchli::SetupColumns() {
  SpaltenSetzen(kSymbole);
}

void CKVI_Buchli::StartList() {
  const std::string eingabe = StartText(kBuchhaltungsEingabe);
  const char art = art_.empty() ? ' ' : art_[0];
  std::string bedingung;
  if (mode_ == 3) {
    // Kind and class digits without trailing blanks (the kind character always stays), then ','
    // before the start symbol.
    bedingung = art + OhneEndBlanks(art_.size() > 1 ? art_.substr(1) : std::string()) + ",";
  } else {
    bedingung = std::string(1, art) + (mode_ == 1 ? "1" : "0");
  }
  StartListAt(art + eingabe, bedingung + eingabe);
}

CKVI_BuchliNum::CKVI_BuchliNum(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kNummern, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Buchungssymbole");
}

// The validity digit becomes the letter of the key ("0" incoming "E", any other outgoing "A").
void CKVI_BuchliNum::StartList() {
  const std::string eingabe = StartText(kBuchhaltungsEingabe);
  std::string bedingung = eingabe.empty() ? std::string(" ") : eingabe;
  std::string key = eingabe.empty() ? std::string("A") : eingabe;
  key[0] = !eingabe.empty() && eingabe[0] == '0' ? 'E' : 'A';
  if (bedingung[0] != '0' && bedingung[0] != '1') bedingung[0] = ' ';
  StartListAt(key, bedingung);
}

// "1" for an outgoing, "0" for an incoming symbol, then its number.
void CKVI_BuchliNum::TakeSelection(const char* row) {
  if (!row) return CKVI_AltF1TabCtrl::TakeSelection(row);
  const std::string art = SpalteVon(row, 0);
  const std::string ergebnis = (art.rfind("A", 0) == 0   ? "1"
                                : art.rfind("E", 0) == 0 ? "0"
                                                         : "") +
                               SpalteVon(row, 1);
  SetResult(&ergebnis);
}
