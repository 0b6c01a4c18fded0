// The check of the fee tables (under --check-sums and --check-era): a call that prices a fee from
// a value table has its tables checked, each once a run, by the rule every value table of the
// lawyer's, the court's and the notary's fees follows: the law divides the values into bands,
// and within a band the fee rises by the band's increment for every started step of the band's
// width. The host keeps the layout of each table (the upper value of each band and its step
// width, from the law's text) and asks the table itself for its fees:
//   - within a band every step rises by the same increment, and one cent above a step's start
//     already gives the full step;
//   - a band's last step reaches the next band's base exactly: the base and increment read from
//     a band's own steps, base + steps x increment at its upper value, is the base the next band's
//     own steps extrapolate to;
//   - where the law's published check list gives a figure (KostBRÄG 2025), the table gives it.
// A figure that breaks the rule is a finding on the first call that reaches the table, wherever
// in the table it lies; a table's figures are never judged by the same table. The full fee that
// KaViKorGebuehren answers is worked again from its value and the table its version names.
//
// A new table is a line of Tabellen() with its layout; a new function that prices from the
// tables a line of Aufrufe() (docs/scenarios.md, "The fee tables").
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/args.h"
#include "host/scenario.h"
#include "maskwin3/maskwin3.h"
#include "winapi/guarded_call.h"

namespace kvi::host {

// Its own namespace: the host is compiled as one unit, beside the other checks' helpers.
namespace gebuehrentabellen {

constexpr double kOffen = HUGE_VAL;

// A band of a table's layout: values up to `bis`, in steps of `je` (0: one fixed fee).
struct Band {
  double bis;
  double je;
};

// A figure the law publishes for a table: the fee of a value.
struct Stichprobe {
  double wert;
  double gebuehr;
};

struct Tabelle {
  const char* name;   // the table function of the libraries
  const char* titel;  // the law and its version
  std::vector<Band> baender;
  std::vector<Stichprobe> gesetz;  // the check list of the law's publication, if there is one
  const char* quelle = "";
};

// § 13 RVG and § 34 GKG since 01.08.2013: up to 500 one fee, then steps of 500 up to 2.000, of
// 1.000 up to 10.000, and so on.
const std::vector<Band> kAb2013 = {{500, 0},        {2000, 500},    {10000, 1000},
                                   {25000, 3000},   {50000, 5000},  {200000, 15000},
                                   {500000, 30000}, {kOffen, 50000}};
// § 11 BRAGO (EUR), § 13 RVG until 31.07.2013 and § 11 GKG (EUR) from 2002: up to 300 one fee,
// then steps of 300 up to 1.500, of 500 up to 5.000, and so on.
const std::vector<Band> kEuro2002 = {{300, 0},        {1500, 300},     {5000, 500},
                                     {10000, 1000},   {25000, 3000},   {50000, 5000},
                                     {200000, 15000}, {500000, 30000}, {kOffen, 50000}};
// § 11 BRAGO and § 11 GKG in DM from 01.07.1994: up to 600 DM one fee, then steps of 600 up to
// 3.000 DM, of 1.000 up to 10.000 DM, and so on.
const std::vector<Band> kDM1994 = {{600, 0},        {3000, 600},      {10000, 1000},
                                   {20000, 2000},   {50000, 5000},    {100000, 10000},
                                   {400000, 30000}, {1000000, 60000}, {kOffen, 100000}};
// § 32 KostO in DM above 10.000 DM.
const std::vector<Band> kKostODMOben = {{100000, 5000},      {10000000, 20000},
                                        {50000000, 50000},   {100000000, 100000},
                                        {500000000, 500000}, {kOffen, 1000000}};

std::vector<Band> Mit(std::vector<Band> unten, const std::vector<Band>& oben) {
  unten.insert(unten.end(), oben.begin(), oben.end());
  return unten;
}

constexpr const char* kKostBraeg2025 = "Prüfliste des KostBRÄG 2025";

const std::vector<Tabelle>& Tabellen() {
  static const std::vector<Tabelle> tabellen = {
      {"GebuehrenAkt", "§ 11 BRAGO (DM)", kDM1994, {}},
      {"GebuehrenAkt_EUR", "BRAGO und RVG (EUR) bis 31.07.2013", kEuro2002, {}},
      {"GebuehrenAkt_2013", "§ 13 RVG ab 01.08.2013", kAb2013, {}},
      {"GebuehrenAkt_2021", "§ 13 RVG ab 01.01.2021", kAb2013, {}},
      {"GebuehrenAkt_2025",
       "§ 13 RVG ab 01.06.2025",
       kAb2013,
       {{500, 51.50},      {1000, 93.00},        {2000, 176.00},     {2000.01, 235.50},
        {3000, 235.50},    {5000, 354.50},       {10000, 652.00},    {13000, 707.00},
        {25000, 927.00},   {30000, 1013.00},     {35000, 1099.00},   {50000, 1357.00},
        {65000, 1456.50},  {80000, 1556.00},     {200000, 2352.00},  {230000, 2492.00},
        {500000, 3752.00}, {500000.01, 3927.00}, {1000000, 5502.00}, {30000000, 107002.00}},
       kKostBraeg2025},
      {"GerichtAkt", "§ 11 GKG (DM)", kDM1994, {}},
      {"GerichtAkt_EUR", "GKG (EUR) bis 31.07.2013", kEuro2002, {}},
      {"GerichtAkt_2013", "§ 34 GKG ab 01.08.2013", kAb2013, {}},
      {"GerichtAkt_2021", "§ 34 GKG ab 01.01.2021", kAb2013, {}},
      {"GerichtAkt_2025",
       "§ 34 GKG ab 01.06.2025",
       kAb2013,
       {{500, 40.00},
        {1000, 61.00},
        {2000, 103.00},
        {3000, 125.50},
        {5000, 170.50},
        {10000, 283.00},
        {13000, 313.50},
        {25000, 435.50},
        {30000, 476.00},
        {50000, 638.00},
        {65000, 778.00},
        {200000, 2038.00},
        {230000, 2248.00},
        {500000, 4138.00},
        {500000.01, 4348.00},
        {30000000, 128038.00}},
       kKostBraeg2025},
      {"GebuehrenKostO_ALT",
       "§ 32 KostO (DM) bis 30.06.1994",
       Mit({{500, 0}, {2000, 500}, {10000, 2000}}, kKostODMOben),
       {}},
      {"GebuehrenKostO_NEU",
       "§ 32 KostO (DM) ab 01.07.1994",
       Mit({{2000, 0}, {10000, 2000}}, kKostODMOben),
       {}},
      {"GebuehrenKostO_EUR",
       "§ 32 KostO (EUR)",
       {{1000, 0},
        {5000, 1000},
        {50000, 3000},
        {5000000, 10000},
        {25000000, 25000},
        {50000000, 50000},
        {250000000, 250000},
        {kOffen, 500000}},
       {}},
      {"GebuehrenGNotKG",
       "§ 34 GNotKG, Tabelle B",
       {{500, 0},
        {2000, 500},
        {10000, 1000},
        {25000, 3000},
        {50000, 5000},
        {200000, 15000},
        {500000, 30000},
        {5000000, 50000},
        {10000000, 200000},
        {20000000, 250000},
        {30000000, 500000},
        {kOffen, 1000000}},
       {}},
  };
  return tabellen;
}

// The functions that price fees from the tables, and the tables each chooses among (by the
// version, the currency, the day of the service).
struct Aufruf {
  const char* funktion;
  std::vector<const char*> tabellen;
};

const std::vector<const char*> kAnwalt = {"GebuehrenAkt", "GebuehrenAkt_EUR", "GebuehrenAkt_2013",
                                          "GebuehrenAkt_2021", "GebuehrenAkt_2025"};
const std::vector<const char*> kGericht = {"GerichtAkt", "GerichtAkt_EUR", "GerichtAkt_2013",
                                           "GerichtAkt_2021", "GerichtAkt_2025"};
const std::vector<const char*> kNotar = {"GebuehrenKostO_ALT", "GebuehrenKostO_NEU",
                                         "GebuehrenKostO_EUR", "GebuehrenGNotKG"};

std::vector<const char*> Und(std::vector<const char*> a, const std::vector<const char*>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Aufruf>& Aufrufe() {
  static const std::vector<Aufruf> aufrufe = {
      // The lawyer's full fee of a value.
      {"KaViKorGebuehren", kAnwalt},
      // The lawyer's fee and the court fee of an accident claim.
      {"KaViKorUnfallGebu", Und(kAnwalt, kGericht)},
      // The fee rows of the lawyer's sheet and the court fees of its cost list.
      {"KaViKorRVG", Und(kAnwalt, kGericht)},
      {"KaViKorKostenBlattFuellen", Und(kAnwalt, kGericht)},
      {"KaViKorKostenListeFuellen", kGericht},
      // The enforcement's lawyer's fees and court fees (by the day of the order), and its
      // fee split.
      {"KaViZvTListErstellen", Und(kAnwalt, kGericht)},
      {"KaViZvBerechnFunc", kAnwalt},
      // The notary's fee rows.
      {"KaViKosGNOTKG", kNotar},
      {"KaViKosBerechnung", kNotar},
      {"KaViKosBerechnungGNOTKG", kNotar},
      {"KaViKosKostenBlattFuellen", kNotar},
      {"KaViKosKostenListeFuellen", kNotar},
  };
  return aufrufe;
}

// An amount as a clerk reads it: thousands grouped, a decimal comma.
std::string Betrag(double wert) {
  if (!std::isfinite(wert)) return "ohne Grenze";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", std::fabs(wert));
  std::string ganz(text, std::strchr(text, '.'));
  for (int i = static_cast<int>(ganz.size()) - 3; i > 0; i -= 3)
    ganz.insert(static_cast<std::size_t>(i), ".");
  return (wert < 0 ? "-" : "") + ganz + "," + (std::strchr(text, '.') + 1);
}

bool Gleich(double a, double b) {
  return std::fabs(a - b) < 0.005;
}

// The steps the check walks in the open top band.
constexpr int kSchritteOben = 4;

// What breaks the band rule or the law's check list in a table; nothing for a sound one.
std::vector<std::string> BandregelPruefen(const Tabelle& t, double (*gebuehr)(double)) {
  std::vector<std::string> befunde;
  const std::string wer = std::string(t.titel) + " (" + t.name + "): ";
  double unten = 0;
  double ende = 0;    // the fee at the upper value of the band before, from its own steps
  std::string davor;  // the band before, as a clerk reads it
  for (const Band& band : t.baender) {
    if (band.je == 0) {
      ende = gebuehr(band.bis);
      davor = "die Gebühr bis " + Betrag(band.bis) + " (" + Betrag(ende) + ")";
      unten = band.bis;
      continue;
    }
    const double w = band.je;
    const int schritte = std::isinf(band.bis)
                             ? kSchritteOben
                             : static_cast<int>(std::llround((band.bis - unten) / w));
    auto stufe = [&](int j) { return gebuehr(unten + j * w); };
    // The increment and the base as the band's own steps give them.
    const double plus = schritte >= 2 ? stufe(2) - stufe(1) : stufe(1) - ende;
    const double basis = stufe(1) - plus;
    const std::string stufen = "die Stufen ab " + Betrag(unten) + " (je angefangene " + Betrag(w) +
                               " + " + Betrag(plus) + ")";
    if (!davor.empty() && !Gleich(basis, ende))
      befunde.push_back(wer + davor + " enden bei " + Betrag(ende) + ", " + stufen +
                        " beginnen bei " + Betrag(basis));
    if (!(plus > 0)) befunde.push_back(wer + stufen + " steigen nicht");
    for (int j = 1; j <= schritte; ++j) {
      const double soll = basis + j * plus;
      const double bis = unten + j * w;
      if (!Gleich(stufe(j), soll)) {
        befunde.push_back(wer + Betrag(bis) + " gibt " + Betrag(stufe(j)) + ", " + stufen +
                          " geben " + Betrag(soll));
        break;
      }
      const double angefangen = gebuehr(bis - w + 0.01);
      if (!Gleich(angefangen, soll)) {
        befunde.push_back(wer + Betrag(bis - w + 0.01) + " gibt " + Betrag(angefangen) +
                          ", der angefangene Schritt bis " + Betrag(bis) + " " + Betrag(soll));
        break;
      }
    }
    ende = basis + schritte * plus;
    davor = "die Stufen von " + Betrag(unten) + " bis " + Betrag(band.bis) + " (" + Betrag(basis) +
            " + " + std::to_string(schritte) + " x " + Betrag(plus) + ")";
    unten = band.bis;
  }
  for (const Stichprobe& p : t.gesetz)
    if (!Gleich(gebuehr(p.wert), p.gebuehr))
      befunde.push_back(wer + Betrag(p.wert) + " gibt " + Betrag(gebuehr(p.wert)) + ", die " +
                        t.quelle + " " + Betrag(p.gebuehr));
  return befunde;
}

const Tabelle* TabelleNamens(const std::string& name) {
  for (const Tabelle& t : Tabellen())
    if (name == t.name) return &t;
  return nullptr;
}

// The table of KaViKorGebuehren's version digit under the code "RVG" ('1' and '2' the EUR table
// of 2004, '3' 2013, '4' 2021, '5' 2025); none for another digit (the day's table, which the
// check of the era looks at).
const char* TabelleDerFassung(char fassung) {
  switch (fassung) {
    case '1':
    case '2':
      return "GebuehrenAkt_EUR";
    case '3':
      return "GebuehrenAkt_2013";
    case '4':
      return "GebuehrenAkt_2021";
    case '5':
      return "GebuehrenAkt_2025";
    default:
      return nullptr;
  }
}

// The value of § 22 II RVG up to which the table prices.
constexpr double kHoechsterWert = 30000000;

}  // namespace gebuehrentabellen

void Scenario::CheckFeeTables(const Statement& s, CKVI_Window* mask, const std::string& result) {
  namespace gt = gebuehrentabellen;
  if (s.words.size() < 2) return;
  const gt::Aufruf* aufruf = nullptr;
  for (const gt::Aufruf& a : gt::Aufrufe())
    if (s.words[1] == a.funktion) aufruf = &a;
  if (!aufruf) return;
  auto tabelle = [this](const char* name) {
    const std::string error = error_;
    FeeFunction f = FeeTable(name);
    error_ = error;
    return f;
  };
  // Each table once a run: the first call that reaches it has its findings.
  static std::map<std::string, bool> heil;  // the tables checked, and whether they held
  std::vector<std::string> befunde;
  for (const char* name : aufruf->tabellen) {
    const gt::Tabelle* t = gt::TabelleNamens(name);
    if (!t || heil.count(name)) continue;
    FeeFunction f = tabelle(name);
    if (!f) continue;  // the scenario has not loaded the library that keeps it
    std::vector<std::string> gefunden = gt::BandregelPruefen(*t, f);
    heil[name] = gefunden.empty();
    for (std::string& befund : gefunden) befunde.push_back(std::move(befund));
  }
  // The full fee of KaViKorGebuehren worked again from its value and the table of its version.
  const kvi::AufrufBericht& report = kvi::LetzterAufruf();
  if (s.words[1] == "KaViKorGebuehren" && mask && report.gelaufen && !report.abgelehnt) {
    const Args items(ArgsOf(s).c_str());
    // The fields of the items as they stand after the call, read as the host reads a field.
    auto feld = [&](int item) -> const MaskField* {
      if (!items.Has(item)) return nullptr;
      const auto it = mask->Fields().find(items.Field(item));
      return it == mask->Fields().end() ? nullptr : it->second.get();
    };
    auto text = [&](int item) {
      std::string t = feld(item) ? feld(item)->Text() : std::string();
      while (!t.empty() && t.back() == ' ') t.pop_back();
      return t;
    };
    const std::string waehrung = text(1), code = text(2), fassung = text(3);
    const char* name = waehrung == "DM"                       ? "GebuehrenAkt"
                       : code == "RVG" && fassung.size() == 1 ? gt::TabelleDerFassung(fassung[0])
                       : code == "EUR"                        ? "GebuehrenAkt_EUR"
                                                              : nullptr;
    // The value as an amount field holds it (a field of another kind the call reads as text).
    const MaskField* wertfeld = feld(0);
    if (!wertfeld || wertfeld->kind != FieldKind::Double) name = nullptr;
    const double wert = name ? wertfeld->doubleValue : 0;
    char* end = nullptr;
    const double figur = std::strtod(result.c_str(), &end);
    const std::string titel = name ? gt::TabelleNamens(name)->titel : "";
    if (name && wert >= 0 && wert <= gt::kHoechsterWert && end && end != result.c_str() && !*end) {
      if (FeeFunction f = tabelle(name); f && !gt::Gleich(f(wert), figur))
        befunde.push_back("KaViKorGebuehren " + gt::Betrag(figur) + " bei " + gt::Betrag(wert) +
                          ", die Tabelle " + titel + " " + gt::Betrag(f(wert)));
      else if (heil.count(name) && !heil[name])
        befunde.push_back("KaViKorGebuehren " + gt::Betrag(figur) + " bei " + gt::Betrag(wert) +
                          " aus der Tabelle " + titel + ", deren Stufen nicht aufgehen");
    }
  }
  if (!befunde.empty())
    Finding(s,
            "Summen, die nicht zu den Zeilen passen, in einer Gebührentabelle, aus der der Aufruf "
            "rechnet (Stufe für Stufe, das Gesetz):",
            befunde);
}

}  // namespace kvi::host
