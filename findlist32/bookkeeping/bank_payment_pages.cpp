/*
 * Sets up five list pages and the conditions that filter their records. A page hands its picture
 * (table, index, fields and column headings) to its base class, and its start turns the text of
 * the edit into a start key and a condition text. The condition classes translate that text into
 * terms through Pruefen, where kUnd announces a further term and kEnde closes the chain. Condition
 * text and condition class must therefore agree on the character positions.
 */
#include "findlist32/bookkeeping/bank_payment_pages.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/table_names.h"
#include "findlist32/page/terms.h"

using namespace kvi::findlist;

namespace {

const Seitenbild kBankkonten{{kvi::tabelle::kUEBKTO,
                              kvi::tabelle::kUEBKTOSA,
                              "I_F_KTO",
                              {"D_F_FKTO", "D_F_KTOBEZ", "D_F_BLZ", "D_F_BKTO"},
                              {}},
                             {{60, "FiBu"}, {100, "Bezeichnung"}, {100, "BLZ"}, {100, "KtoNr"}},
                             70};
const Seitenbild kAuftraege{{kvi::tabelle::kCLEAR,
                             kvi::tabelle::kCLEARSA,
                             "I_C_AUFNR",
                             {"D_C_AUFNR", "D_C_ZAHLART", "D_C_FIBUKTO", "D_C_UEB_BTR", "D_C_EMPF"},
                             {}},
                            {{100, "Auftragnummer"},
                             {60, "Zahlart"},
                             {60, "Bankkonto"},
                             {100, "Betrag"},
                             {600, "Empfänger"}},
                            5};
const Seitenbild kZahlarten{{kvi::tabelle::kCLEARART,
                             kvi::tabelle::kCLEARARTSA,
                             "I_CA_TXTKEY",
                             {"D_CA_TXTKEY", "D_CA_ZAHLART", "D_CA_ARTBEZ"},
                             {}},
                            {{60, "Kürzel"}, {40, "Art"}, {500, "Bezeichnung"}},
                            2};
// Headings follow the order of the fields: the two empty entries belong to D_RFNA and D_RERAFU,
// which get no heading.
const Seitenbild kRera{{kvi::tabelle::kREFRAE,
                        kvi::tabelle::kRERA,
                        "I_REFRAE",
                        {"D_RERAKZ", "D_RANA", "D_RFNA", "D_RERAFU"},
                        {}},
                       {{60, "Kürzel"}, {400, "Kurzname"}, {}, {}},
                       7};
const Seitenbild kKosten{{kvi::tabelle::kKOSSTELL,
                          kvi::tabelle::kKOSSTELLSA,
                          "I_KOSSTENR",
                          {"D_KOSSTENR", "D_KOSSTEBEZ"},
                          {}},
                         {{60, "Nummer"}, {400, "Bezeichnung"}},
                         71};

// The first bank account in key order (from five blanks) of the office database.
const BreitenProbe kBankProbe{
    kvi::tabelle::kUEBKTO, kvi::tabelle::kUEBKTOSA, "I_F_KTO", 9, "     ", "D_F_FKTO"};

// Longer than what TClZahlartBedi reads, which is the first 12 characters.
constexpr std::size_t kAuftragsText = 29;

// Both kinds of bank account share the lower bound on the number; only the comparison with "$$"
// differs, kUngleich for business and kGleich for private accounts. A missing condition text
// becomes an empty bound.
void Bankkonten(CKVI_TUebSeq& folge, const char* condition, short privat) {
  Pruefen(folge, kFeldTest, "D_F_FKTO", kGanz, kGroesserGleich, condition ? condition : "", kUnd);
  Pruefen(folge, kFeldTest, "D_F_FKTO", 2, privat, "$$", kEnde);
}

}  // namespace

void TKtoList2Bedi::KVI_UebSEQBEDI(char* condition) {
  Bankkonten(*this, condition, kUngleich);
}
void TKtoList2Bedi2::KVI_UebSEQBEDI(char* condition) {
  Bankkonten(*this, condition, kGleich);
}

// Characters 1 and 2 the payment kind, 3 the order kind (P, S or A), 4 to 12 the file reference
// (blank-filled to 12). A reference whose only character is its first adds no term, another
// order kind no kind terms.
void TClZahlartBedi::KVI_UebSEQBEDI(char* condition) {
  // The terms are collected first because their number varies from one to five and only the last
  // may carry kEnde. "05S00123/24" gives five: kind "05", the reference "00123/24" filled to 12
  // characters, D_C_UEBART1 "S", D_C_UEBART2 not "P" and D_C_STATUS "0".
  struct Term {
    const char* feld;
    short comparison;
    std::string wert;
  };
  const std::string zahlart = Stelle(condition, 0, 2);
  const char art = Stelle(condition, 2, 1)[0];
  const std::string akte = Stelle(condition, 3, 9) + "   ";
  std::vector<Term> terme{{"D_C_ZAHLART", kGleich, zahlart}};
  // The search begins at the second character, so a blank reference adds no term either.
  if (akte.find_first_not_of(' ', 1) != std::string::npos)
    terme.push_back({"D_C_UEBAZ", kGleich, akte});
  if (art == 'P') {
    terme.push_back({"D_C_UEBART2", kGleich, "P"});
    terme.push_back({"D_C_STATUS", kUngleich, "1"});
  } else if (art == 'S' || art == 'A') {
    // P is looked up in D_C_UEBART2, S and A in D_C_UEBART1. The term after this one keeps orders
    // marked P out of the S and A lists.
    terme.push_back({"D_C_UEBART1", kGleich, std::string(1, art)});
    terme.push_back({"D_C_UEBART2", kUngleich, "P"});
    terme.push_back({"D_C_STATUS", kGleich, "0"});
  }
  for (std::size_t i = 0; i < terme.size(); ++i)
    Pruefen(*this, kFeldTest, terme[i].feld, kGanz, terme[i].comparison, terme[i].wert,
            i + 1 == terme.size() ? kEnde : kUnd);
}

void TZahlartBedi::KVI_UebSEQBEDI(char* condition) {
  Pruefen(*this, kFeldTest, "D_CA_ZAHLART", kGanz, kGleich, condition ? condition : "", kEnde);
}

void TBuReraLiBedi::KVI_UebSEQBEDI(char*) {
  Pruefen(*this, kFeldTest, "D_RERAFU", 3, kGleich, "!R!", kEnde);
}

void TKostListBedi::KVI_UebSEQBEDI(char*) {
  KeineBedingung(*this);
}

// The null path selects the office database. The new index object passes to KontoBreite, which
// deletes it after the probe.
CKVI_KtoList2::CKVI_KtoList2(KVI_SEITE_PARAMETER, int mode)
    : CKVI_KontenSeite(kBankkonten, "Bankkonten-Register", nullptr, kBankProbe, new CKVI_TIndex3,
                       KVI_SEITE_ARGUMENTE),
      mode_(static_cast<int16_t>(mode)) {}

// The base class is fixed to the condition for business accounts, so mode 1 has to put in the
// private one here. Any other mode lists business accounts.
void CKVI_KtoList2::InitDbList() {
  if (mode_ == 1)
    ListeEinrichten(kBankkonten.liste, nullptr, new TDefaultIndex, new TKtoList2Bedi2,
                    new TKtoList2Bedi2);
  else
    ListeEinrichten(kBankkonten.liste, nullptr, new TDefaultIndex, new TKtoList2Bedi,
                    new TKtoList2Bedi);
}

// The host's text in 29 blanks (cut to 29 characters, blanks for a missing text).
CKVI_AuftragList::CKVI_AuftragList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kAuftraege, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra),
      bedingung_(Stelle(initText, 0, kAuftragsText)) {
  ReiterHinzufuegen("Erfasste Aufträge");
}

// The order number typed; 0 (also for no number, or one that does not fit 32 bits) starts at
// the first order and shows "0".
void CKVI_AuftragList::StartList() {
  int32_t nummer = 0;
  // A failed conversion is set back to 0, whatever it left in the number, so that "abc" starts at
  // the first order.
  if (!Zahl32(StartText(kBuchhaltungsEingabe), nummer)) nummer = 0;
  if (nummer == 0) SetStartText("0");
  // The key is the number as four bytes, not its digits. The condition stays the one from the
  // constructor: typing moves the start, not the filter.
  StartListAt(VierBytes(nummer), bedingung_);
}

// The payment kind off the end of the host's text (a shorter text: what it holds, blank-filled).
CKVI_ZahlartList::CKVI_ZahlartList(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kZahlarten, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Zahlungsarten");
  if (!initText) return;
  const std::size_t laenge = std::strlen(initText);
  // "UEB05" has length 5, so the cut is at 3: kind "05", start code "UEB". A single "5" is cut at
  // 0 and gives the kind "5 " with an empty start code.
  const std::size_t ab = laenge >= 2 ? laenge - 2 : 0;
  zahlart_ = Stelle(initText + ab, 0, 2);
  // Shortens the host's own buffer, which must be writable. The kind has to be copied out before
  // this.
  initText[ab] = '\0';
}

void CKVI_ZahlartList::StartList() {
  const std::string key = StartText(kBuchhaltungsEingabe);
  StartListAt(key, zahlart_);
}

CKVI_BuReraLi::CKVI_BuReraLi(KVI_SEITE_PARAMETER)
    : CKVI_ListenSeite(kRera, tabs, kSeiteStandard, dialog, database, initText, result, module,
                       extra) {
  ReiterHinzufuegen("Kombination Rechtsanwälte / Referate");
  if (!listView_) return;
  _LV_INIT einstellungen{};
  // The current settings are read first and written back with one byte changed, so that the others
  // keep their values.
  listView_->GetLvInit(&einstellungen);
  einstellungen.bytes[1] = 1;
  listView_->SetLvInit(&einstellungen);
  listView_->KVI_SetMaxList(0);
}

// A null path is replaced before it reaches the base class, where null would mean the office
// database.
CKVI_KostList::CKVI_KostList(KVI_SEITE_PARAMETER, const char* dataPath)
    : CKVI_BuchhaltungsSeite(kKosten, "Kostenstellen", dataPath ? dataPath : "",
                             KVI_SEITE_ARGUMENTE) {}
