#include "feecalc32/catalogue/fee_catalogue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/fees/fee_tables.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/fees/stbvv_tables.h"

namespace {

// Catalogues are read with get equal on key number 1.
constexpr int kKatalogSchluessel = 1;
// Reads that could not even start: no buffer (no mask), or names the database does not know
// (reported by KatalogLesen).
constexpr int kKeinPuffer = -1;
constexpr int kGemeldet = -2;

// The fee limits of one group of fee kinds: offsets of the lowest and highest fee.
struct ArtSpalten {
  const char* arten;
  int minGebuehr;
  int maxGebuehr;
};

// The fixed limit offsets of the fee entries of a catalogue.
struct FesteGrenzen {
  const char* table;
  int minWert;
  int maxWert;
  ArtSpalten gebuehren[4];
};

constexpr FesteGrenzen kFesteGrenzen[] = {
    {kvi::tabelle::kGEBUE,
     250,
     258,
     {{"A", 218, 242}, {"NP", 226, 346}, {"JQ", 234, 354}, {"ER", 368, 376}}},
    {kvi::tabelle::kSTBGEB,
     266,
     274,
     {{"A", 218, 242}, {"NP", 226, 250}, {"JQ", 234, 258}, {"ER", 316, 324}}},
};

const FesteGrenzen* FesteGrenzenVon(const char* table) {
  for (const FesteGrenzen& g : kFesteGrenzen)
    if (table && std::strcmp(table, g.table) == 0) return &g;
  return nullptr;
}

// The version suffix of an RVG catalogue ("" for GEBRVG, "2" for GEBRVG2, ...), or null for
// another table; `prefix` is "GEBRVG" or "SGEBRVG".
const char* RvgSuffix(const char* table, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  if (!table || std::strncmp(table, prefix, n) != 0) return nullptr;
  const char* rest = table + n;
  if (*rest == '\0') return rest;
  if (rest[0] >= '2' && rest[0] <= kvi::kRvgVersionLetzte && rest[1] == '\0') return rest;
  return nullptr;
}

// A limit of a catalogue record (a value or a fee, none below 0); bytes the record does not have
// read as 0. A limit that is no amount refuses the step, naming the catalogue.
double DoubleAn(std::string_view record, int offset, const char* table) {
  if (offset < 0 || static_cast<std::size_t>(offset) >= record.size()) return 0;
  return kvi::GespeicherteZahl(record.substr(static_cast<std::size_t>(offset)), "Die Grenze",
                               kvi::kBetragAbNull, table ? table : "")
      .Wert();
}

// Reads the record of `keyText` from a catalogue (office database, key number 1) into
// `record`. A code key is blank-filled to the key length, a word key NUL-filled. Returns the
// read status; kKeinPuffer without a mask; kGemeldet after a message that names the table or
// record definition the database does not know.
int KatalogLesen(CKVI_Window* mask, const char* table, const char* recordDefinition,
                 std::string_view keyText, bool wortSchluessel, std::string& record) {
  if (!mask) return kKeinPuffer;
  if (int status = kvi::TabellenStatus(mask, table, recordDefinition, kKatalogSchluessel)) {
    kvi::TabelleUnbekannt(mask, table, recordDefinition, kKatalogSchluessel, status, 0);
    return kGemeldet;
  }
  kvi::Record satz(mask, table, recordDefinition, kKatalogSchluessel);
  satz.FillKey(wortSchluessel ? '\0' : ' ');
  satz.SetKey(0, keyText);
  const int status = satz.Read(ISAM_GET_EQUAL);
  record.assign(satz.Data(), satz.Length());
  return status;
}

// The answer to a read that had no record to read into: message 14232 when no buffer could be
// had, nothing further for names that KatalogLesen has reported; `result` in both cases.
int OhnePuffer(CKVI_Window* mask, int status, int result) {
  return status == kGemeldet ? result : kvi::Report(mask, kvi::kMsgNoMemory, nullptr, result);
}

// The detail of message 14237 for a missing record of `table`.
std::string SatzName(const char* table, const char* recordDefinition, bool sammel) {
  if (table && std::strcmp(table, kvi::tabelle::kGEBUE) == 0)
    return sammel ? kvi::tabelle::kGEBUE_S : kvi::tabelle::kGEBUE_N;
  if (table && std::strcmp(table, kvi::tabelle::kSTBGEB) == 0)
    return sammel ? kvi::tabelle::kSTBGEB_S_SA : "STBGEB_N_SA";
  if (table) return std::string(table) + "SA";
  return recordDefinition ? recordDefinition : "";
}

int SatzFehlt(CKVI_Window* mask, const std::string& name, int result) {
  const std::string detail = "Datensatz " + name;
  return kvi::Report(mask, kvi::kMsgNotFound, detail.c_str(), result);
}

// A number text with a decimal comma and two decimals ("%.2f" with ',' for '.').
std::string BetragText(double amount) {
  std::string result = kvi::FixedText(amount, 2);
  for (char& c : result)
    if (c == '.') c = ',';
  return result;
}

// Removes up to `count` leading blanks.
std::string OhneFuehrendeBlanks(std::string text, std::size_t count = 10) {
  std::size_t n = 0;
  while (n < text.size() && n < count && text[n] == ' ') ++n;
  return text.erase(0, n);
}

// A 10-character text of the frame block at `offset`, blank where the block is shorter.
std::string RahmenFeld(std::string_view record, std::size_t offset) {
  std::string feld(10, ' ');
  for (std::size_t i = 0; i < 10 && offset + i < record.size(); ++i) {
    if (record[offset + i] == '\0') break;
    feld[i] = record[offset + i];
  }
  return feld;
}

// The frame's rate ("7,50" is 7.5); a rate of the catalogue that is no number refuses the step.
double RateLesen(const std::string& text) {
  return kvi::ZahlLesen(text, "Der Satz des Gebührenrahmens", kvi::kJedeEndlicheZahl).Wert();
}

using StBTabelle = double (*)(double);

struct StBTabellen {
  char buchstabe;
  StBTabelle dm;
};
constexpr StBTabellen kStBTabellen[] = {
    {'A', StBGebV_A_DM},
    {'B', StBGebV_B_DM},
    {'C', StBGebV_C_DM},
    {'E', StBGebV_E_DM},
};

}  // namespace

bool GebuehrGrenzenAusSatz(std::string_view record, const char* table, kvi::GebuehrArt kind,
                           GebuehrGrenzen& grenzen) {
  const FesteGrenzen* feste = FesteGrenzenVon(table);
  if (!feste) return false;
  grenzen = GebuehrGrenzen{};
  grenzen.minWert = DoubleAn(record, feste->minWert, table);
  grenzen.maxWert = DoubleAn(record, feste->maxWert, table);
  for (const ArtSpalten& spalten : feste->gebuehren)
    if (kvi::ArtZeichen(kind) != '\0' && std::strchr(spalten.arten, kvi::ArtZeichen(kind))) {
      grenzen.minGebuehr = DoubleAn(record, spalten.minGebuehr, table);
      grenzen.maxGebuehr = DoubleAn(record, spalten.maxGebuehr, table);
    }
  return true;
}

int SammelGebuehrAufloesen(CKVI_Window* mask, const TListBox* source, int count, TListBox* target,
                           const char* table, const char* recordDefinition) {
  try {
    // The RVG collective numbers are keyed by the number itself and have 6-character
    // components; the BRAGO and StBGebV ones by "S" and the code, with 5-character components.
    const bool rvg = RvgSuffix(table, kvi::tabelle::kSGEBRVG) != nullptr;
    const std::size_t breite = rvg ? 6 : 5;
    for (int i = 0; source && i < count && i < source->GetCount(); ++i) {
      const std::string code = source->Items()[i].substr(0, 6);
      const std::string key = rvg ? code : "S" + code;
      std::string satz;
      const int status = KatalogLesen(mask, table, recordDefinition, key, false, satz);
      if (status == kKeinPuffer || status == kGemeldet)
        return OhnePuffer(mask, status, kvi::kFailed);
      if (status != ISAM_OK)
        return SatzFehlt(mask, SatzName(table, recordDefinition, true), kvi::kFailedNegative);
      satz.resize(std::max<std::size_t>(satz.size(), 46 + 10 * breite), ' ');
      std::string codes[10];
      int letzter = 0;  // the last code that is not all blanks, at least the first
      for (int c = 0; c < 10; ++c) {
        codes[c] = satz.substr(46 + c * breite, breite);
        for (char& z : codes[c])
          if (z == '\0') z = ' ';
        if (codes[c].find_first_not_of(' ') != std::string::npos) letzter = c;
      }
      for (int c = 0; c <= letzter; ++c)
        if (target) target->AddString(codes[c].c_str());
    }
    return 0;
  } catch (const std::bad_alloc&) {
    return kvi::Report(mask, kvi::kMsgNoMemory);
  }
}

int GebuehrPaarSuchen(CKVI_Window* mask, const char* code, std::string& pairs, const char* table) {
  struct PaarListe {
    const char* wort;
    const char* satzart;  // record definition: table name + this suffix
    int eintraege;
  };
  constexpr PaarListe kListen[] = {
      {"VVORBES", "_V", 10}, {"WWEITER", "_W", 10}, {"XWEITER", "_X", 20}};
  std::string gesucht(5, ' ');
  for (std::size_t i = 0; code && code[i] && i < 5; ++i) gesucht[i] = code[i];
  const std::string tabelle = table ? table : "";
  for (int l = 0; l < 3; ++l) {
    const PaarListe& liste = kListen[l];
    const std::string satzart = tabelle + liste.satzart;
    std::string satz;
    int status = kKeinPuffer;
    try {
      status = KatalogLesen(mask, table, satzart.c_str(), liste.wort, true, satz);
    } catch (const std::bad_alloc&) {
    }
    // The long list has a buffer of its own: failing to get it is not a failure of the search.
    if (status == kKeinPuffer || status == kGemeldet)
      return OhnePuffer(mask, status, l < 2 ? kvi::kFailedNegative : -1);
    if (status != ISAM_OK) return SatzFehlt(mask, satzart, -1);
    std::string eintrag[20];
    for (int e = 0; e < liste.eintraege; ++e) {
      const std::size_t offset = 7 + 5 * static_cast<std::size_t>(e);
      eintrag[e] = offset < satz.size() ? satz.substr(offset, 5) : std::string();
      eintrag[e].resize(5, ' ');
    }
    // Entries 0 and 1, 2 and 3, ... are pairs; an entry beginning "kein" ends all lists.
    for (int e = 0; e < liste.eintraege; ++e) {
      if (eintrag[e].compare(0, 4, "kein") == 0) return 0;
      if (eintrag[e] != gesucht) continue;
      const int partner = e % 2 == 0 ? e + 1 : e - 1;
      if (partner < liste.eintraege) pairs += eintrag[partner];
    }
  }
  return 0;
}

int GebuehrGrenzenLesen(CKVI_Window* mask, const char* table, const char* recordDefinition,
                        const char* code, kvi::GebuehrArt kind, double* minFee, double* maxFee,
                        double* minValue, double* maxValue) {
  try {
    const FesteGrenzen* feste = FesteGrenzenVon(table);
    const char* suffix = RvgSuffix(table, kvi::tabelle::kGEBRVG);
    std::string key = code ? code : "";
    if (feste) key = "N" + key;
    std::string satz;
    const int status = KatalogLesen(mask, table, recordDefinition, key, false, satz);
    if (status == kKeinPuffer || status == kGemeldet) return OhnePuffer(mask, status, kvi::kFailed);
    if (status != ISAM_OK) return SatzFehlt(mask, SatzName(table, recordDefinition, false), -1);

    GebuehrGrenzen grenzen;
    if (feste) {
      GebuehrGrenzenAusSatz(satz, table, kind, grenzen);
    } else if (suffix) {
      // The RVG catalogues name their limits; versions 2 to 5 append the digit.
      auto feld = [&](const char* name) {
        const std::string voll = std::string(name) + suffix;
        TRECORDFIELD info{};
        if (mask->KVI_GetRecFieldInfo(1, table, recordDefinition, voll.c_str(), 0, info) != 0 ||
            info.length != sizeof(double))
          return 0.0;
        return DoubleAn(satz, info.offset, table);
      };
      grenzen.minWert = feld("D_MIWERT_RVG");
      grenzen.maxWert = feld("D_HOWERT_RVG");
      grenzen.minGebuehr = feld("D_MINGEB_RVG");
      grenzen.maxGebuehr = feld("D_HOEGEB_RVG");
    }
    if (minFee) *minFee = grenzen.minGebuehr;
    if (maxFee) *maxFee = grenzen.maxGebuehr;
    if (minValue) *minValue = grenzen.minWert;
    if (maxValue) *maxValue = grenzen.maxWert;
    return 0;
  } catch (const std::bad_alloc&) {
    return kvi::Report(mask, kvi::kMsgNoMemory);
  }
}

int MaxErhoehungLesen(CKVI_Window* mask, int onlyTest, double* result) {
  try {
    std::string satz;
    const int status = KatalogLesen(mask, kvi::tabelle::kKOPARA2, kvi::tabelle::kKOPARA2SA,
                                    kvi::tabelle::kKOPARA2, true, satz);
    if (status == kKeinPuffer || status == kGemeldet) return OhnePuffer(mask, status, kvi::kFailed);
    if (status == ISAM_OK && onlyTest == 0 && result) {
      TRECORDFIELD info{};
      if (mask->KVI_GetRecFieldInfo(1, kvi::tabelle::kKOPARA2, kvi::tabelle::kKOPARA2SA,
                                    "D_PARA_MAX_ANR_RVG", 0, info) == 0)
        *result = DoubleAn(satz, info.offset, kvi::tabelle::kKOPARA2);
    }
    return status;
  } catch (const std::bad_alloc&) {
    return kvi::Report(mask, kvi::kMsgNoMemory);
  }
}

int GebuehrenRahmenTextBilden(std::string_view record, std::string& lowRateText,
                              std::string& highRateText, double value, const char* region,
                              double percent, std::string& lowFeeText, std::string& highFeeText,
                              char tableLetter, std::string& frameText, std::string& valueText,
                              const char* currency, const char* kindText) {
  double rates[2];
  int denominators[2];
  std::string* rateTexts[2] = {&lowRateText, &highRateText};
  for (int i = 0; i < 2; ++i) {
    std::string rate = RahmenFeld(record, 50 + 20 * i);
    const std::string nenner = RahmenFeld(record, 60 + 20 * i);
    rates[i] = RateLesen(rate);
    denominators[i] = static_cast<int>(
        kvi::AnzahlLesen(nenner, "Der Nenner des Gebührenrahmens", {0, INT32_MAX}).Wert());
    // "5,00" shows as "5": a rate whose last two characters are "00" loses its decimals.
    if (rate.compare(8, 2, "00") == 0) rate.resize(7);
    *rateTexts[i] = OhneFuehrendeBlanks(rate) + "/" + OhneFuehrendeBlanks(nenner);
  }
  RahmenGebuehrenBerechnen(value, rates, denominators, region, percent, lowFeeText, highFeeText,
                           tableLetter, currency, kindText);
  RahmenTexteZusammensetzen(lowRateText, highRateText, lowFeeText, highFeeText, frameText, value,
                            tableLetter, valueText, currency);
  return 0;
}

void RahmenTexteSchreiben(CKVI_Window* mask, std::string_view record, double value,
                          char tableLetter, const RahmenFelder& felder, int frameField,
                          int valueField, std::size_t length) {
  const std::string code = kvi::ReadText(mask, felder.ebene, felder.code, 4);
  const std::string region = kvi::ReadText(mask, felder.ebene, felder.region, 5);
  const double percent =
      kvi::MaskenZahl(mask, felder.ebene, felder.prozent, "Der Prozentsatz", kvi::kProzentsatz)
          .Wert();
  const std::string currency = kvi::ReadText(mask, felder.ebene, felder.waehrung, 4);
  std::string lowRate, highRate, lowFee, highFee, frameText, valueText;
  GebuehrenRahmenTextBilden(record, lowRate, highRate, value, region.c_str(), percent, lowFee,
                            highFee, tableLetter, frameText, valueText, currency.c_str(),
                            code.c_str());
  kvi::WriteText(mask, 0, frameField, frameText.substr(0, length));
  kvi::WriteText(mask, 0, valueField, valueText.substr(0, length));
}

int RahmenGebuehrenBerechnen(double value, const double rates[2], const int denominators[2],
                             const char* region, double percent, std::string& lowFeeText,
                             std::string& highFeeText, char tableLetter, const char* currency,
                             const char* kindText) {
  double anteil = 1.0;
  if (region && region[0] == 'O') anteil = (percent <= 0.001 ? 90 : percent) * 0.01;
  const bool dm = IstDM(currency);
  const bool eurTabelle = kindText && std::strcmp(kindText, "EUR") == 0;
  const bool pkr = kindText && std::strcmp(kindText, "PKR") == 0;

  double gebuehr = 0;
  for (const StBTabellen& t : kStBTabellen) {
    if (t.buchstabe != tableLetter) continue;
    if (dm) {
      gebuehr = t.dm(value);
    } else if (eurTabelle) {
      // The EUR table of the day; one not held refuses the step.
      gebuehr = kvi::StBVVEuroTabelle(t.buchstabe)(value);
    } else {
      // A DM table in an EUR office: the DM step value is priced and the fee converted back.
      gebuehr = t.dm(DMStufenwertJ(value));
      Betrag_DM(gebuehr, &gebuehr, "DE");
    }
  }
  std::string* texte[2] = {&lowFeeText, &highFeeText};
  for (int i = 0; i < 2; ++i) {
    double betrag = denominators[i] != 0 ? gebuehr * rates[i] / denominators[i] : 0;
    if (IstEUR(currency) && !eurTabelle && !pkr) betrag = kvi::CentRunden(betrag);
    betrag *= anteil;
    // The lowest fee: 20,00 DM, 10,00 EUR, or 10,23 EUR (20 DM) for a fee of a DM table.
    if (dm)
      betrag = std::max(Glatt(betrag), 20.0);
    else if (eurTabelle)
      betrag = std::max(betrag, 10.0);
    else
      betrag = std::max(betrag, 10.23);
    *texte[i] = BetragText(betrag);
  }
  return 0;
}

int RahmenTexteZusammensetzen(const std::string& lowRateText, const std::string& highRateText,
                              const std::string& lowFeeText, const std::string& highFeeText,
                              std::string& frameText, double value, char tableLetter,
                              std::string& valueText, const char* currency) {
  const bool dm = IstDM(currency);
  frameText = "Gebührenrahmen: " + lowRateText + " (" + lowFeeText + (dm ? " DM) - " : " EUR) - ") +
              highRateText + " (" + highFeeText + (dm ? " DM)" : " EUR)");
  valueText = "Gegenstandswert: " + OhneFuehrendeBlanks(kvi::DoubleText(value, 16, 2)) +
              (dm ? " DM      Tabelle: " : " EUR     Tabelle: ") + std::string(1, tableLetter);
  return 0;
}

int StundenTextBilden(std::string& text, double hours, double rate, const char* currency) {
  std::string stunden = BetragText(hours);
  // 2,00 shows as 2 and 1,50 as 1,5.
  if (stunden.size() >= 3 && stunden.compare(stunden.size() - 3, 3, ",00") == 0)
    stunden.resize(stunden.size() - 3);
  else if (!stunden.empty() && stunden.back() == '0')
    stunden.pop_back();
  text = "(" + stunden + " Stunden à " + BetragText(rate) + (IstDM(currency) ? " DM)" : " EUR)");
  return 0;
}
