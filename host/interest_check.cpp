// The check of interest (part of kvihost --check-sums and --check-era): after a call that writes
// the interest of a principal between two dates, at a fixed rate or at a reference rate plus a
// margin, the check works the interest again on its own and compares it with the figure the call
// wrote. It reads the rate entries from the office database as they stand (the DISKONT records
// of ZVKONST), splits the period at each change (the change date bearing the new rate, § 247 I 2
// BGB), counts the days of each part by the call's convention with a calendar of its own (the
// German 30/360 count or the actual days, each priced over its own year of 365 or 366 days; the
// start day itself counted, §§ 187 II, 188 BGB, where the call says so; each later part from the
// day before its change date, exclusively) and prices each part from principal, rate and days,
// brought to cents as the call brings it (a fixed rate's interest is written unrounded). It
// takes nothing from the library's own date arithmetic.
//
// A new function is a line of Zinsregeln() (docs/scenarios.md, "The check of interest").
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/args.h"
#include "host/scenario.h"
#include "host/world.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/database.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"

namespace kvi::host {

namespace {

namespace chr = std::chrono;

// A function that writes interest: its items (margin, principal, start, end, the figure), the
// series it reads and whether its first part counts the start day. A claim line takes more of
// its mask (the items are -1 where a function has none): the field of its interest type (the
// letter N, Z, M, D or G chooses the fixed rate or the series and whether a minimum holds, a
// small letter counts the start day; the margin is then the fixed rate for N), of its rate
// period ('1' a year, '2' a month, else a day), of its minimum rate, and the items that bind the
// mask to its record (the key number, the transfer definition, the data path), whose byte 378
// says the day count ('1' 30/360, else actual days).
struct Zinsregel {
  const char* funktion;
  int aufschlag;
  int kapital;
  int beginn;
  int ende;
  int figur;
  const char* reihe;
  bool starttagMit;
  int zinsArt = -1;
  int periode = -1;
  int mindestsatz = -1;
  int schluessel = -1;
  int uebergabe = -1;
  int pfad = -1;
};

const std::vector<Zinsregel>& Zinsregeln() {
  static const std::vector<Zinsregel> regeln = {
      // The interest of an accident claim: 30/360, a yearly rate, the start day counted (the
      // accident library's base-rate interest).
      {"KaViUnfZins", 0, 1, 2, 3, 4, "BRD", true},
      // The interest of a claim line of the claim-entry masks, by its interest type, period,
      // minimum rate and the day count of its bound record.
      {"KaViZvZinsBerechnung", 3, 2, 0, 1, 4, nullptr, false, 10, 8, 11, 5, 6, 7},
  };
  return regeln;
}

// A calendar day: day, month, year.
struct Kalendertag {
  int tag = 0;
  int monat = 0;
  int jahr = 0;
};

// The host's day numbers count from 01.01.1900 (0); 65535 is no date.
std::optional<Kalendertag> AusNummer(unsigned short nummer) {
  if (nummer == 0xFFFF) return std::nullopt;
  const chr::year_month_day t{chr::sys_days{chr::year{1900} / 1 / 1} + chr::days{nummer}};
  return Kalendertag{static_cast<int>(static_cast<unsigned>(t.day())),
                     static_cast<int>(static_cast<unsigned>(t.month())),
                     static_cast<int>(t.year())};
}

chr::sys_days Tage(const Kalendertag& k) {
  return chr::sys_days{chr::year{k.jahr} / chr::month{static_cast<unsigned>(k.monat)} /
                       chr::day{static_cast<unsigned>(k.tag)}};
}

Kalendertag AusTagen(chr::sys_days d) {
  const chr::year_month_day t{d};
  return {static_cast<int>(static_cast<unsigned>(t.day())),
          static_cast<int>(static_cast<unsigned>(t.month())), static_cast<int>(t.year())};
}

std::string ZinsTagText(const Kalendertag& k) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", k.tag, k.monat, k.jahr);
  return text;
}

// The German 30/360 count from `a` (exclusive) to `b`: a 31st is the 30th, February ends where
// it ends; 0 where `b` does not lie after `a`.
long Tage360(const Kalendertag& a, const Kalendertag& b) {
  const int ta = a.tag == 31 ? 30 : a.tag;
  const int tb = b.tag == 31 ? 30 : b.tag;
  const long n = 360L * (b.jahr - a.jahr) + 30L * (b.monat - a.monat) + (tb - ta);
  return n > 0 ? n : 0;
}

// One rate entry of a series: the day it holds from and the rate in percent.
struct Eintrag {
  chr::sys_days ab;
  double prozent;
};

// The entries of `reihe` among the DISKONT records of ZVKONST (marks 1 and 2), by their day.
std::vector<Eintrag> Reihe(CKVI_IsamKavi& database, const std::string& reihe) {
  std::string dump, error;
  std::vector<Eintrag> eintraege;
  if (!isam::DumpTable(database, "ZVKONST", "", &dump, &error)) return eintraege;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    auto wert = [&line](const std::string& name) {
      const std::size_t at = line.find(name + "=");
      if (at == std::string::npos) return std::string();
      const std::size_t von = at + name.size() + 1;
      return line.substr(von, line.find(' ', von) - von);
    };
    const std::string kenn = wert("D_DIS_KENN"), ab = wert("D_DIS_AB"), satz = wert("D_DIS_SATZ");
    if (wert("D_DIS_REIHE") != reihe || (kenn != "1" && kenn != "2") || satz.empty()) continue;
    Kalendertag k;
    if (std::sscanf(ab.c_str(), "%d.%d.%d", &k.tag, &k.monat, &k.jahr) != 3) continue;
    const chr::year_month_day ymd{chr::year{k.jahr}, chr::month{static_cast<unsigned>(k.monat)},
                                  chr::day{static_cast<unsigned>(k.tag)}};
    if (!ymd.ok()) continue;
    eintraege.push_back({chr::sys_days{ymd}, std::atol(satz.c_str()) * 0.01});
  }
  std::stable_sort(eintraege.begin(), eintraege.end(),
                   [](const Eintrag& a, const Eintrag& b) { return a.ab < b.ab; });
  return eintraege;
}

std::string ZinsBetrag(double wert) {
  char text[40];
  std::snprintf(text, sizeof text, "%.2f", wert);
  std::string t = text;
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}

// Cents, half away from zero; a value within a trace of the half cent may go either way (the
// call rounds on the decimal value of a double, this check on a longer binary one; the trace
// grows with the amount): [lo, hi].
std::pair<double, double> Cent(long double wert) {
  const long double c = std::fabs(wert) * 100;
  const long double unten = std::floor(c);
  const long double rest = c - unten;
  const double sign = wert < 0 ? -1 : 1;
  double lo = 0, hi = 0;
  if (std::fabs(rest - 0.5L) < std::max(1e-6L, c * 1e-14L)) {
    lo = static_cast<double>(unten) / 100;
    hi = static_cast<double>(unten + 1) / 100;
  } else {
    lo = hi = static_cast<double>(rest < 0.5L ? unten : unten + 1) / 100;
  }
  return sign < 0 ? std::pair{-hi, -lo} : std::pair{lo, hi};
}

std::optional<double> FeldZahl(const MaskField* f) {
  if (!f) return std::nullopt;
  if (f->kind == FieldKind::Double) return f->doubleValue;
  if (f->kind == FieldKind::Long) return static_cast<double>(f->longValue);
  return std::nullopt;
}

// The first character of a text field ('\0' for none).
char ErstesZeichen(const MaskField* f) {
  if (!f) return '\0';
  const std::string text = f->kind == FieldKind::Text ? f->Text() : f->ValueText();
  return text.empty() ? '\0' : text[0];
}

// The factor of a rate's period for a year of `jahreslaenge` days: 1 a year, 12 a month, the
// year's days a day (30/360: 360).
int Faktor(int periode, int jahreslaenge) {
  return periode == 1 ? 1 : periode == 2 ? 12 : jahreslaenge;
}

// The interest by actual days from `a` (exclusive) to `b`, the days of each calendar year priced
// over that year's length; 0 where `b` does not lie after `a`.
long double Taggenau(chr::sys_days a, chr::sys_days b, long double kapital, double satz,
                     int periode, long& tage) {
  tage = 0;
  long double zins = 0;
  while (a < b) {
    const chr::year jahr = chr::year_month_day{a + chr::days{1}}.year();
    const chr::sys_days jahresende{jahr / 12 / 31};
    const chr::sys_days teilBis = std::min(b, jahresende);
    const long d = (teilBis - a).count();
    const int laenge = jahr.is_leap() ? 366 : 365;
    zins += kapital * satz * Faktor(periode, laenge) * d / (100.0L * laenge);
    tage += d;
    a = teilBis;
  }
  return zins;
}

// The day count of the record the mask is bound to, read as the host binds it: the transfer
// definition moves the mask's fields into a record of its table, whose first six bytes (at most
// the key's length) are the key; byte 378 of the record read says 30/360 ('1', 1) or actual days
// (2). Nothing (either count then stands) where the record can not be read, or where the call
// wrote its figure into a field that names the record (the record read now is not its own).
std::optional<int> TageMethode(CKVI_Window* mask, const Args& items, const Zinsregel& regel) {
  if (regel.uebergabe < 0) return 1;
  const std::string name = items.Text(regel.uebergabe);
  const TransferDefinition* bindung = mask->FindTransferDefinition(name.c_str());
  if (!bindung) return std::nullopt;
  for (const auto& paar : bindung->pairs)
    if (paar.first == items.Field(regel.figur) || paar.first == items.Field(regel.ende))
      return std::nullopt;
  const int laenge =
      mask->KVI_GetRecordLng(bindung->table.c_str(), bindung->recordDefinition.c_str());
  const int schluessel = static_cast<int>(items.Long(regel.schluessel));
  const int schluesselLaenge = mask->KVI_GetIndexLng(bindung->table.c_str(), schluessel);
  if (laenge <= 378 || schluesselLaenge <= 0) return std::nullopt;
  std::vector<char> satz(static_cast<std::size_t>(laenge), 0);
  std::vector<char> key(static_cast<std::size_t>(std::max(schluesselLaenge, 256)), 0);
  if (KVI_ueb_ed(mask, name.c_str(), satz.data()) != 0) return std::nullopt;
  std::memcpy(key.data(), satz.data(), static_cast<std::size_t>(std::min(6, schluesselLaenge)));
  int gelesen = laenge;
  const std::string pfad = items.Text(regel.pfad);
  if (mask->KVI_isamkavi(ISAM_GET_EQUAL, pfad.c_str(), bindung->table.c_str(), satz.data(),
                         &gelesen, key.data(), schluessel) != ISAM_OK ||
      gelesen <= 378)
    return std::nullopt;
  return satz[378] == '1' ? 1 : 2;
}

// What the check works for one call: the interest by one day count, its days and its parts.
struct Gerechnet {
  long double lo = 0;
  long double hi = 0;
  long double genannt = 0;
  long tage = 0;
  std::vector<std::string> teile;
};

// A rate, or with `stellen4` a fixed rate's unrounded interest to four places, with a decimal
// comma; a rate without its trailing zeros.
std::string Satztext(double wert, bool stellen4 = false) {
  char text[40];
  std::snprintf(text, sizeof text, "%.4f", wert);
  std::string t = text;
  if (!stellen4) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}

}  // namespace

void Scenario::CheckInterest(const Statement& s, CKVI_Window* mask, std::size_t journalFrom) {
  if (!mask || !database_ || s.words.size() < 2) return;
  const Zinsregel* regel = nullptr;
  for (const Zinsregel& r : Zinsregeln())
    if (s.words[1] == r.funktion) regel = &r;
  if (!regel) return;
  const kvi::AufrufBericht& report = kvi::LetzterAufruf();
  if (!report.gelaufen || report.abgelehnt) return;
  // A failure the call showed (no rate for the start, a record it could not read, a period
  // without days) writes 0 or nothing after its box: nothing to work again.
  const auto& entries = kvi::Journal::Instance().Entries();
  for (std::size_t i = journalFrom; i < entries.size(); ++i)
    if (entries[i].kind == kvi::JournalEntry::Kind::Box ||
        entries[i].kind == kvi::JournalEntry::Kind::Message)
      return;
  const std::string args = ArgsOf(s);
  const Args items(args.c_str());
  const int posten[] = {regel->aufschlag, regel->kapital, regel->beginn, regel->ende, regel->figur};
  for (int item : posten)
    if (!items.Has(item)) return;
  // The figure written into a field the call reads as well is no longer its input.
  for (int item : {regel->aufschlag, regel->kapital, regel->beginn, regel->ende, regel->zinsArt,
                   regel->periode, regel->mindestsatz})
    if (item >= 0 && items.Has(item) && items.Field(item) == items.Field(regel->figur)) return;

  // The interest type: the series, or none for a fixed rate; whether a minimum holds and the
  // start day counts.
  const char* reihenName = regel->reihe;
  bool starttagMit = regel->starttagMit;
  bool mitMindestsatz = false;
  if (regel->zinsArt >= 0) {
    const char art = ErstesZeichen(mask->Field(items.Field(regel->zinsArt)));
    if (art == '\0' || !std::strchr("NZMDGnzmdg", art)) return;  // no interest type: no interest
    starttagMit = art >= 'a';
    const char gross = static_cast<char>(starttagMit ? art - ('a' - 'A') : art);
    reihenName = gross == 'N' ? nullptr : gross == 'Z' || gross == 'M' ? "BRD" : "DUG";
    mitMindestsatz = gross == 'M' || gross == 'G';
  }
  int periode = 1;
  if (regel->periode >= 0) {
    const char p = ErstesZeichen(mask->Field(items.Field(regel->periode)));
    periode = p == '1' ? 1 : p == '2' ? 2 : 3;
  }
  const std::optional<double> aufschlag = FeldZahl(mask->Field(items.Field(regel->aufschlag)));
  const std::optional<double> kapital = FeldZahl(mask->Field(items.Field(regel->kapital)));
  const std::optional<double> figur = FeldZahl(mask->Field(items.Field(regel->figur)));
  std::optional<double> mindestsatz;
  if (mitMindestsatz) {
    mindestsatz = FeldZahl(mask->Field(items.Field(regel->mindestsatz)));
    if (!mindestsatz) return;
  }
  const MaskField* beginnFeld = mask->Field(items.Field(regel->beginn));
  const MaskField* endeFeld = mask->Field(items.Field(regel->ende));
  if (!aufschlag || !kapital || !figur || !beginnFeld || !endeFeld ||
      beginnFeld->kind != FieldKind::Date || endeFeld->kind != FieldKind::Date)
    return;
  const std::optional<Kalendertag> beginn = AusNummer(beginnFeld->dateValue);
  const std::optional<Kalendertag> ende = AusNummer(endeFeld->dateValue);
  if (!beginn || !ende || beginnFeld->dateValue == 0 || endeFeld->dateValue == 0) return;

  const std::optional<int> methode = TageMethode(mask, items, *regel);
  const std::vector<Eintrag> reihe =
      reihenName ? Reihe(*database_, reihenName) : std::vector<Eintrag>{};
  const chr::sys_days bis = Tage(*ende);

  // The interest by one day count (1 30/360, 2 actual days); nothing where the series holds no
  // rate for the start (the call shows that itself).
  auto rechnen = [&](int zaehlung) -> std::optional<Gerechnet> {
    Gerechnet g;
    // The start day counted: by 30/360 the first part counts one day more, by actual days it
    // counts from the day before; its rate is the start day's.
    const chr::sys_days von = Tage(*beginn);
    auto preis = [&](chr::sys_days a, chr::sys_days b, bool ersterTeil, double satz, long& tage) {
      const bool starttag = ersterTeil && starttagMit;
      if (zaehlung != 1)
        return Taggenau(starttag ? a - chr::days{1} : a, b, *kapital, satz, periode, tage);
      tage = !starttag ? Tage360(AusTagen(a), AusTagen(b))
             : b >= a  ? Tage360(AusTagen(a), AusTagen(b)) + 1
                       : 0;
      return static_cast<long double>(*kapital) * satz * Faktor(periode, 360) * tage / 36000.0L;
    };
    if (!reihenName) {  // a fixed rate: one part, not rounded
      const long double zins = preis(von, bis, true, *aufschlag, g.tage);
      g.lo = g.hi = g.genannt = zins;
      g.teile.push_back(std::to_string(g.tage) + " Tage zu " + Satztext(*aufschlag) +
                        " % = " + Satztext(static_cast<double>(zins), true));
      return g;
    }
    std::size_t k = 0;
    while (k < reihe.size() && reihe[k].ab <= von) ++k;
    if (k == 0) return std::nullopt;
    if (!(von < bis || (starttagMit && von == bis))) return g;
    chr::sys_days teilVon = von;
    double prozent = reihe[k - 1].prozent;
    for (;;) {
      const bool weiter = k < reihe.size() && reihe[k].ab <= bis;
      const chr::sys_days teilBis = weiter ? reihe[k].ab - chr::days{1} : bis;
      const bool erster = teilVon == von;
      double satz = prozent + *aufschlag;
      if (mindestsatz && satz < *mindestsatz) satz = *mindestsatz;
      long tage = 0;
      const chr::sys_days ab = erster ? teilVon : teilVon - chr::days{1};
      const auto [l, h] = Cent(preis(ab, teilBis, erster, satz, tage));
      g.lo += l;
      g.hi += h;
      const double nah = satz * *kapital < 0 ? l : h;  // the half cent away from zero
      g.genannt += nah;
      g.tage += tage;
      g.teile.push_back(std::to_string(tage) + " Tage zu " + ZinsBetrag(satz) + " % ab " +
                        ZinsTagText(AusTagen(erster ? Tage(*beginn) : teilVon)) + " = " +
                        ZinsBetrag(nah));
      if (!weiter) break;
      teilVon = reihe[k].ab;
      prozent = reihe[k].prozent;
      ++k;
    }
    return g;
  };

  // The count the bound record says, or either where the check can not read it.
  std::vector<int> zaehlungen;
  if (methode)
    zaehlungen.push_back(*methode);
  else
    zaehlungen = {1, 2};
  std::vector<std::string> texte;
  for (int zaehlung : zaehlungen) {
    const std::optional<Gerechnet> g = rechnen(zaehlung);
    if (!g) return;
    // A fixed rate's interest is written unrounded: it agrees to a trace of its size; a sum of
    // parts in cents to the cent.
    const long double spiel =
        reihenName ? 0.001L : 1e-9L * std::max(1.0L, std::fabs(static_cast<long double>(g->lo)));
    if (*figur >= static_cast<double>(g->lo - spiel) &&
        *figur <= static_cast<double>(g->hi + spiel))
      return;
    std::string text = "Feld " + std::to_string(items.Field(regel->figur)) + ": " +
                       (reihenName ? ZinsBetrag(*figur) : Satztext(*figur, true)) +
                       " geschrieben, " +
                       (reihenName ? ZinsBetrag(static_cast<double>(g->genannt))
                                   : Satztext(static_cast<double>(g->genannt), true)) +
                       " nach " + std::to_string(g->tage) + " Tagen" +
                       (zaehlung == 1 ? " (30/360)" : " (Kalendertage)") + " vom " +
                       ZinsTagText(*beginn) + " bis zum " + ZinsTagText(*ende) + " (";
    for (std::size_t i = 0; i < g->teile.size(); ++i) text += (i ? "; " : "") + g->teile[i];
    text += ")";
    texte.push_back(text);
  }
  Finding(s,
          "Zinsen, die nicht zu Betrag, Satz und Tagen passen (Summen, die nicht zu den Zeilen "
          "passen), " +
              Declared(report) + ":",
          texte);
}

}  // namespace kvi::host
