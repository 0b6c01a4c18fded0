// The catalogue reads of the comparison: fee entries, their limits and the pair lists of the
// BRAGO catalogue, through record objects on the office database.
#include <cstring>
#include <memory>
#include <string>

#include "common/blanks.h"
#include "common/mask_function.h"
#include "common/table_names.h"
#include "feecalc32/comparison/comparison_engine.h"
#include "feecalc32/comparison/comparison_rows.h"

namespace kvi {

namespace {

// The fee entries of the two catalogues, read with get equal on their code index.
struct Katalog {
  const char* tabelle;
  const char* satzart;
  const char* index;
  const char* praefix;  // the record-kind letter before the code in the key
};
constexpr Katalog kBragoKatalog{kvi::tabelle::kGEBUE, kvi::tabelle::kGEBUE_N, "I_KUERZ", "N"};
constexpr Katalog kRvgKatalog{kvi::tabelle::kGEBRVG, kvi::tabelle::kGEBRVGSA, "I_KUERZ_RVG", ""};
// Counts the prefix letter too: the BRAGO code PROZ1 fills the key NPROZ1 exactly.
constexpr std::size_t kCodeSchluessel = 6;

// The record of `schluessel` (a code key is blank-filled to 6 characters), or null when the
// catalogue has none.
std::unique_ptr<CKVI_ClassBase> KatalogSatz(CKVI_IsamKavi* db, const Katalog& katalog,
                                            std::string schluessel) {
  // Only shorter keys are filled: "3100" gets two blanks, while the seven characters of "VVORBES"
  // pass unchanged.
  if (schluessel.size() < kCodeSchluessel) schluessel.resize(kCodeSchluessel, ' ');
  auto satz = std::make_unique<CKVI_ClassBase>(db, katalog.tabelle, katalog.satzart);
  // Any result but ISAM_OK counts as no record; satz then frees the object on return.
  if (satz->DoRecord(schluessel.data(), katalog.index, ISAM_GET_EQUAL) != ISAM_OK) return nullptr;
  return satz;
}

std::unique_ptr<CKVI_ClassBase> Eintrag(CKVI_IsamKavi* db, const Katalog& katalog,
                                        const char* code) {
  return KatalogSatz(db, katalog, std::string(katalog.praefix) + (code ? code : ""));
}

double KatalogZahl(CKVI_ClassBase& satz, const char* feld) {
  // Preset so that a field call which writes nothing yields 0.
  double wert = 0;
  satz.GetDoubleField(&wert, feld);
  return wert;
}

// A catalogue flag: set when its first byte has the value 1.
bool Marke(CKVI_ClassBase& satz, const char* feld) {
  long wert = 0;
  satz.GetLongField(&wert, feld);
  // Only the lowest byte decides: 0x0101 is set, 0x0100 and 2 are not.
  return (wert & 0xFF) == 1;
}

// A code of a pair list without its filling.
std::string PaarCode(CKVI_ClassBase& satz, const std::string& feld) {
  char text[16] = {};
  satz.GetStrField(text, feld.c_str(), sizeof text);
  return std::string(TrimEnd(text));
}

int SatzFehlt(const char* satzart) {
  const std::string detail = std::string("Datensatz ") + satzart;
  // The callers pass Report's result on as their own return value, next to 0 for success.
  return Report(nullptr, kMsgNotFound, detail.c_str(), -1);
}

}  // namespace

bool VergleichGebuehrLesen(CKVI_IsamKavi* db, VergleichsGebuehr& gebuehr, const char* seite,
                           const char* code) {
  // Cleared before the lookup, so a code without entry does not leave the figures of the fee read
  // before. Such a code is answered with false and no message, unlike in
  // VergleichWertGrenzenLesen.
  VergleichsGebuehrLeeren(gebuehr);
  if (IstBrago(seite ? seite : "")) {
    std::unique_ptr<CKVI_ClassBase> satz = Eintrag(db, kBragoKatalog, code);
    if (!satz) return false;
    long nenner = 0;
    satz->GetLongField(&nenner, "D_QUOTE2");
    gebuehr.Satz = KatalogZahl(*satz, "D_QUOTE1");
    gebuehr.Nenner = static_cast<double>(nenner);
    gebuehr.MinWert = KatalogZahl(*satz, "D_MIWERT");
    gebuehr.MaxWert = KatalogZahl(*satz, "D_HOWERT");
    gebuehr.MinGebuehr = KatalogZahl(*satz, "D_MINEUR");
    gebuehr.MaxGebuehr = KatalogZahl(*satz, "D_HOEEUR");
    gebuehr.Differenz = Marke(*satz, "D_DIFFER");
    gebuehr.Basis = Marke(*satz, "D_BASIS");
    return true;
  }
  std::unique_ptr<CKVI_ClassBase> satz = Eintrag(db, kRvgKatalog, code);
  if (!satz) return false;
  // An RVG rate is a decimal such as 1,30 without denominator, so Nenner, Differenz and Basis stay
  // as VergleichsGebuehrLeeren left them.
  gebuehr.Satz = KatalogZahl(*satz, "D_QUOTE1_RVG");
  gebuehr.MinWert = KatalogZahl(*satz, "D_MIWERT_RVG");
  gebuehr.MaxWert = KatalogZahl(*satz, "D_HOWERT_RVG");
  gebuehr.MinGebuehr = KatalogZahl(*satz, "D_MINGEB_RVG");
  gebuehr.MaxGebuehr = KatalogZahl(*satz, "D_HOEGEB_RVG");
  return true;
}

// Collects the partners of a code in list order, joined by '|': with the pairs PROZ1/VERH1 and
// BEWE1/PROZ1, PROZ1 gives VERH1|BEWE1. The code may stand on either side of a pair. No hit leaves
// paare empty and still returns 0.
int VergleichPaareSuchen(CKVI_IsamKavi* db, const char* code, std::string& paare) {
  // The three pair lists, each a record of pairs of fields: 1 and 2, 3 and 4, ...
  struct Liste {
    const char* satzart;
    const char* schluessel;
    const char* feld;
    int erstes;
    int letztes;
  };
  constexpr Liste kListen[] = {{kvi::tabelle::kGEBUE_V, "VVORBES", "D_VKUER", 1, 10},
                               {kvi::tabelle::kGEBUE_W, "WWEITER", "D_VKUER", 11, 20},
                               {kvi::tabelle::kGEBUE_X, "XWEITER", "D_XKUER", 1, 20}};
  paare.clear();
  const std::string gesucht = code ? code : "";
  for (const Liste& liste : kListen) {
    // The list keys are complete as they stand, hence no N prefix.
    const Katalog katalog{kBragoKatalog.tabelle, liste.satzart, kBragoKatalog.index, ""};
    std::unique_ptr<CKVI_ClassBase> satz = KatalogSatz(db, katalog, liste.schluessel);
    // Partners found in the lists before stay in paare.
    if (!satz) return SatzFehlt(liste.satzart);
    // Steps over pairs: 1 to 10 reads 1/2, 3/4 up to 9/10, so letztes must be the second field of
    // a pair.
    for (int f = liste.erstes; f < liste.letztes; f += 2) {
      const std::string erster = PaarCode(*satz, liste.feld + std::to_string(f));
      const std::string zweiter = PaarCode(*satz, liste.feld + std::to_string(f + 1));
      // A code beginning with kein ends the whole search, lists not yet read included, and keeps
      // the partners found so far.
      if (erster.compare(0, 4, "kein") == 0 || zweiter.compare(0, 4, "kein") == 0) return 0;
      const std::string* partner = nullptr;
      // Blank fields trim to empty text, so an empty code must be kept from matching them.
      if (!gesucht.empty() && gesucht == erster) partner = &zweiter;
      if (!gesucht.empty() && gesucht == zweiter) partner = &erster;
      if (!partner) continue;
      if (!paare.empty()) paare += '|';
      paare += *partner;
    }
  }
  return 0;
}

int VergleichWertGrenzenLesen(CKVI_IsamKavi* db, const char* table, const char* code,
                              double& maxGebuehr, double& minWert, double& maxWert,
                              double* minGebuehr) {
  // Zeroed first, so all limits are 0 when the entry is missing.
  maxGebuehr = minWert = maxWert = 0;
  if (minGebuehr) *minGebuehr = 0;
  // Compared by content; null and every other table name select the RVG catalogue.
  const bool brago = table && std::strcmp(table, kvi::tabelle::kGEBUE) == 0;
  const Katalog& katalog = brago ? kBragoKatalog : kRvgKatalog;
  std::unique_ptr<CKVI_ClassBase> satz = Eintrag(db, katalog, code);
  if (!satz) return SatzFehlt(katalog.satzart);
  minWert = KatalogZahl(*satz, brago ? "D_MIWERT" : "D_MIWERT_RVG");
  maxWert = KatalogZahl(*satz, brago ? "D_HOWERT" : "D_HOWERT_RVG");
  maxGebuehr = KatalogZahl(*satz, brago ? "D_HOEEUR" : "D_HOEGEB_RVG");
  if (minGebuehr) *minGebuehr = KatalogZahl(*satz, brago ? "D_MINEUR" : "D_MINGEB_RVG");
  return 0;
}

}  // namespace kvi
