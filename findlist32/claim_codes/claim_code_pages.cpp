/*
 * Pairs, for each page, a table description (Seitenbild) with a condition class that decides which
 * records are listed. A constructor adds the tab and, where the start text carries more than the
 * entry, copies that part into a member before any cutting or blanking. StartList joins the member
 * with the current entry into a key, where the list begins, and a condition text, which
 * KVI_UebSEQBEDI takes apart again, so both must agree on its layout. Pages without a StartList of
 * their own have conditions that ignore the text.
 */
#include "findlist32/claim_codes/claim_code_pages.h"

#include <cstring>

#include "common/table_names.h"
#include "findlist32/dialog/library_module.h"
#include "findlist32/page/start_texts.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

namespace {

const std::vector<Spalte> kKuerzel{{60, "Kürzel"}, {400, "Bezeichnung"}};

const Seitenbild kUnfVerf{{kvi::tabelle::kUNFMASS,
                           kvi::tabelle::kUNFMASSSA,
                           "I_UNF_MASSN",
                           {"D_UNF_MASSN", "D_UNF_NAME"},
                           {}},
                          kKuerzel,
                          0};
const Seitenbild kUnfSchad{{kvi::tabelle::kUPSCHAD,
                            kvi::tabelle::kUPSCHADSA,
                            "I_UPSCHAKZ",
                            {"D_UPSCHAKZ", "D_UPSCHABZ", "D_UPSCHAST"},
                            {}},
                           {{60, "Kürzel"}, {400, "Bezeichnung"}, {80, "Kennung Steuer"}},
                           0};
const Seitenbild kZweck{{kvi::tabelle::kCLEARTXT,
                         kvi::tabelle::kCLEARTXTSA,
                         "I_CX_TXTKEY",
                         {"D_CX_TXTKEY", "D_CX_ZAHLART", "D_CX_ZWECK"},
                         {}},
                        {{60, "Symbol"}, {60, "Gültigkeit"}, {600, "Verwendungszweck"}},
                        36};
const Seitenbild kIndmass{
    {kvi::tabelle::kINDMASS, kvi::tabelle::kINDMASA, "I_INDZVM", {"D_INDZVM", "D_INDZVMBEZ"}, {}},
    {{100, "Kürzel"}, {400, "Bezeichnung"}},
    31};
const Seitenbild kFkto{{kvi::tabelle::kMAND3ZU1,
                        kvi::tabelle::kMAND3ZS1,
                        "I_KTONRZU1",
                        {"D_ZAEHLERZ1", "D_KTOBEZ1"},
                        {}},
                       {{60, "KTO.-NR"}, {400, "Bezeichnung"}},
                       35};
const Seitenbild kAnsp{
    {kvi::tabelle::kZVKONST, kvi::tabelle::kANSPRUCH, "I_ZVKONST", {"D_ANSKZ", "D_ANSBZ"}, {}},
    {{60, "Symbol"}, {400, "Bezeichnung"}},
    41};
// Three fields but two columns: D_ZVKZFU has no column and is the field TZvKzListBedi tests.
const Seitenbild kZvKz{{kvi::tabelle::kZVSYM,
                        kvi::tabelle::kZVSYMS,
                        "I_ZVSYM",
                        {"D_ZVKZ", "D_ZVKZBEZ1", "D_ZVKZFU"},
                        {}},
                       {{60, "Symbol"}, {400, "Bezeichnung"}},
                       79};
const Seitenbild kZVerf{{kvi::tabelle::kVEMASSN,
                         kvi::tabelle::kVEMASSNSA,
                         "I_VEM_MASSN",
                         {"D_VEM_MASSN", "D_VEM_NAME"},
                         {}},
                        {{100, "Symbol"}, {400, "Bezeichnung"}},
                        73};

constexpr std::size_t kSchadenFeld = 5;
constexpr std::size_t kSchadenBedingung = 15;
constexpr std::size_t kZweckBedingung = 29;
constexpr std::size_t kKonto = 13;

// A tax marker named in full: "mit", "ohne" or "beide" at its beginning.
bool Steuerkennung(const std::string& text) {
  // The case counts, and the beginning is enough, so "beides" is a marker too. Both the page and
  // its condition class ask here, which keeps them agreed on whether a text is a marker or a
  // prefix with a flag.
  return text.starts_with("mit") || text.starts_with("ohne") || text.starts_with("beide");
}

// The number of a typed text as atol reads it; 0 when it holds none or does not fit a 4-byte
// key (refused, never wrapped).
int32_t Nummer(const std::string& text) {
  int32_t wert = 0;
  // A refused number yields 0 whatever Zahl32 left in wert, so 0 cannot be told from a typed "0".
  return Zahl32(text, wert) ? wert : 0;
}

}  // namespace

void TUnfVerfListBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}

void TUnfSchadListBedi::KVI_UebSEQBEDI(char* condition) {
  const std::string bedingung = condition ? condition : "";
  // A marker must equal the whole field: "mit Steuer" leaves out the positions marked "beides",
  // which the short form below includes.
  if (Steuerkennung(bedingung))
    return Pruefen(*this, kFeldTest, "D_UPSCHAST", kGanz, kGleich, bedingung, kEnde);
  // The lengths 6, 10 and 11 are those of the literals beside them; change both together. kOder
  // joins this test to whichever of the two follows.
  Pruefen(*this, kFeldTest, "D_UPSCHAST", 6, kGleich, "beides", kOder);
  // Only the presence of a flag counts, not its value: "S1" arrives here as "1" and selects "ohne
  // Steuer", "S" arrives as an empty text and selects "mit Steuer".
  if (bedingung.empty())
    Pruefen(*this, kFeldTest, "D_UPSCHAST", 10, kGleich, "mit Steuer", kEnde);
  else
    Pruefen(*this, kFeldTest, "D_UPSCHAST", 11, kGleich, "ohne Steuer", kEnde);
}

void TZweckListBedi::KVI_UebSEQBEDI(char* condition) {
  // Two characters are compared, so the blanks that pad the page's condition text to 29 play no
  // part: "05" and 27 blanks still finds type 05.
  Pruefen(*this, kFeldTest, "D_CX_ZAHLART", 2, kGleich, condition ? condition : "", kEnde);
}

void TIndmassListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kFeldTest, "D_INDZVM", kGanz, kUngleich, std::string(10, ' '), kEnde);
}

void TFktoListBedi::KVI_UebSEQBEDI(char* condition) {
  // The text is "account,counter,", as CKVI_FktoList::StartList builds it. The key only sets where
  // reading begins; without this test the list would run on from account 100 into account 200.
  Pruefen(*this, kFeldTest, "D_KTONRZU1", kGanz, kGleich, VierBytes(Nummer(Feld(condition, 0))),
          kUnd);
  Pruefen(*this, kFeldTest, "D_ZAEHLERZ1", kGanz, kGroesserGleich, Feld(condition, 1), kEnde);
}

void TAnspListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kSatzart, "D_ANSFU", kGanz, kGleich, "", kEnde);
}

void TZvKzListBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kSatzart, "D_ZVKZFU", kGanz, kGleich, "", kEnde);
}

void TZVerfLiBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kFeldTest, "D_VEM_MASSN", kGanz, kUngleich, "", kEnde);
}

CKVI_UnfVerfList::CKVI_UnfVerfList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kUnfVerf, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Verfügungsmaßnahmen");
}

CKVI_UnfSchadList::CKVI_UnfSchadList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kUnfSchad, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Schadenspositionen");
  if (!initText) return;
  // The condition has to be copied before the next step cuts it off: "A001 S1" gives "S1" here and
  // leaves "A001 " as the entry. Without a start text it stays empty.
  bedingung_ = AbStelle(initText, kSchadenFeld).substr(0, kSchadenBedingung);
  AbschneidenNach(initText, kSchadenFeld);
}

void CKVI_UnfSchadList::StartList() {
  // A marker named in full is no key prefix: the list starts at the entry as typed.
  const bool voll = Steuerkennung(bedingung_);
  // With prefix "S" and entry "A001 " the key is "SA001 ". An empty condition drops the entry as
  // well, so the start text "A0" lists from the first record.
  const std::string key = voll                 ? StartText(98)
                          : bedingung_.empty() ? std::string()
                                               : bedingung_.substr(0, 1) + StartText(98);
  // Only the second character is handed on as the flag; later ones are ignored. bedingung_ itself
  // is only read, so starting again gives the same key and condition for the same entry.
  const std::string bedingung = voll                    ? bedingung_
                                : bedingung_.size() > 1 ? bedingung_.substr(1, 1)
                                                        : "";
  StartListAt(key, bedingung);
}

CKVI_ZweckList::CKVI_ZweckList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kZweck, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Verwendungszweckliste");
  // The start text is copied, not cut, so the payment type also stays as the entry: "05" selects
  // type 05 and, read as a number, starts the list at text 5.
  if (initText)
    bedingung_ = Aufgefuellt(std::string(initText).substr(0, kZweckBedingung), kZweckBedingung);
}

void CKVI_ZweckList::StartList() {
  // A number that does not fit the 4-byte key is refused: the list starts at the first text.
  int32_t nummer = 0;
  // Only an entry that reads as 0 is replaced: "x" becomes "0", while the refused "99999999999"
  // stays visible as typed. Both start with key 0.
  if (!Zahl32(StartText(99), nummer))
    nummer = 0;
  else if (nummer == 0)
    SetStartText("0");
  StartListAt(VierBytes(nummer), bedingung_);
}

CKVI_IndmassList::CKVI_IndmassList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kIndmass, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Individuelle ZV-Massnahmen");
}

CKVI_FktoList::CKVI_FktoList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kFkto, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("FORDERUNGSKONTO");
  if (!initText) return;
  // The account must be read before the loop blanks it: "02100" gives "100" and leaves "02   ".
  konto_ = Stelle(initText, 2, kKonto);
  // Characters 2 to 13 become blanks, as far as the host's text reaches.
  const std::size_t laenge = std::strlen(initText);
  // The bound on laenge keeps the terminator and whatever lies behind a short text untouched.
  for (std::size_t i = 2; i < 14 && i < laenge; ++i) initText[i] = ' ';
}

void CKVI_FktoList::StartList() {
  const std::string zaehler = StartText(2);
  // The key ends at its first zero byte, as the index object reads it.
  const std::string key = VierBytes(Nummer(konto_)) + zaehler;
  // For account 100 the key's bytes are 100, 0, 0, 0, so it ends after the first and the counter
  // never reaches the index. The counter test in the condition is therefore what makes "02" skip
  // "01".
  const std::string bedingung = konto_ + "," + zaehler + ",";
  StartListAt(key.c_str(), static_cast<int>(std::strlen(key.c_str())), bedingung.c_str(),
              static_cast<int>(bedingung.size()));
}

CKVI_AnspList::CKVI_AnspList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kAnsp, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Anspruchsgründe");
}

CKVI_ZvKzList::CKVI_ZvKzList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kZvKz, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Massnahme-Kennzeichen");
}

CKVI_ZVerfLi::CKVI_ZVerfLi(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kZVerf, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Verfügungsmassnahmen");
}
