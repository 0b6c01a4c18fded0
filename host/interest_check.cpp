// The check of interest (part of kvihost --check-sums and --check-era): after a call that writes
// the interest of a principal between two dates at the base rate plus a margin, the check works
// the interest again on its own and compares it with the figure the call wrote, to the cent. It
// reads the rate entries from the office database as they stand (the DISKONT records of
// ZVKONST), splits the period at each change (the change date bearing the new rate, § 247 I 2
// BGB), counts the days of each part by the call's own convention with a calendar of its own
// (the German 30/360 count: the start day itself counted, §§ 187 II, 188 BGB, where the call says
// so; each later part from the day before its change date, exclusively) and prices each part
// from principal, rate and days, brought to cents as the call brings it. It takes nothing from
// the library's own date arithmetic.
//
// A new function is a line of Zinsregeln() (docs/scenarios.md, "The check of interest").
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
// series it reads and whether its first part counts the start day itself.
struct Zinsregel {
  const char* funktion;
  int aufschlag;
  int kapital;
  int beginn;
  int ende;
  int figur;
  const char* reihe;
  bool starttagMit;
};

const std::vector<Zinsregel>& Zinsregeln() {
  // The interest of an accident claim: 30/360, a yearly rate, the start day counted (the
  // accident library's base-rate interest).
  static const std::vector<Zinsregel> regeln = {{"KaViUnfZins", 0, 1, 2, 3, 4, "BRD", true}};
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
// call rounds on the decimal value, this check on the binary one): [lo, hi].
std::pair<double, double> Cent(long double wert) {
  const long double c = std::fabs(wert) * 100;
  const long double unten = std::floor(c);
  const long double rest = c - unten;
  const double sign = wert < 0 ? -1 : 1;
  double lo = 0, hi = 0;
  if (std::fabs(rest - 0.5L) < 1e-6L) {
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

}  // namespace

void Scenario::CheckInterest(const Statement& s, CKVI_Window* mask, std::size_t journalFrom) {
  if (!mask || !database_ || s.words.size() < 2) return;
  const Zinsregel* regel = nullptr;
  for (const Zinsregel& r : Zinsregeln())
    if (s.words[1] == r.funktion) regel = &r;
  if (!regel) return;
  const kvi::AufrufBericht& report = kvi::LetzterAufruf();
  if (!report.gelaufen || report.abgelehnt) return;
  // A failure the call showed (no rate for the start, a record it could not read) writes 0 after
  // its box: nothing to work again.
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
  for (int item : posten)
    if (item != regel->figur && items.Field(item) == items.Field(regel->figur)) return;
  const std::optional<double> aufschlag = FeldZahl(mask->Field(items.Field(regel->aufschlag)));
  const std::optional<double> kapital = FeldZahl(mask->Field(items.Field(regel->kapital)));
  const std::optional<double> figur = FeldZahl(mask->Field(items.Field(regel->figur)));
  const MaskField* beginnFeld = mask->Field(items.Field(regel->beginn));
  const MaskField* endeFeld = mask->Field(items.Field(regel->ende));
  if (!aufschlag || !kapital || !figur || !beginnFeld || !endeFeld ||
      beginnFeld->kind != FieldKind::Date || endeFeld->kind != FieldKind::Date)
    return;
  const std::optional<Kalendertag> beginn = AusNummer(beginnFeld->dateValue);
  const std::optional<Kalendertag> ende = AusNummer(endeFeld->dateValue);
  if (!beginn || !ende || beginnFeld->dateValue == 0 || endeFeld->dateValue == 0) return;

  // The parts: each from its first day to its last, both in the period, at the rate of the
  // entry in force on its first day.
  const std::vector<Eintrag> reihe = Reihe(*database_, regel->reihe);
  const chr::sys_days von = Tage(*beginn), bis = Tage(*ende);
  std::size_t k = 0;
  while (k < reihe.size() && reihe[k].ab <= von) ++k;
  if (k == 0) return;  // no rate for the start: the call shows that itself
  long double lo = 0, hi = 0, genannt = 0;
  std::vector<std::string> teile;
  long tageGesamt = 0;
  if (von < bis || (regel->starttagMit && von == bis)) {
    chr::sys_days teilVon = von;
    double prozent = reihe[k - 1].prozent;
    for (;;) {
      const bool weiter = k < reihe.size() && reihe[k].ab <= bis;
      const chr::sys_days teilBis = weiter ? reihe[k].ab - chr::days{1} : bis;
      const bool erster = teilVon == von;
      const long tage = erster && regel->starttagMit
                            ? Tage360(AusTagen(teilVon), AusTagen(teilBis)) + 1
                            : Tage360(AusTagen(teilVon - chr::days{1}), AusTagen(teilBis));
      const double satz = prozent + *aufschlag;
      const auto [l, h] = Cent(static_cast<long double>(*kapital) * satz * tage / 36000.0L);
      lo += l;
      hi += h;
      const double nah = satz * *kapital < 0 ? l : h;  // the half cent away from zero
      genannt += nah;
      tageGesamt += tage;
      teile.push_back(std::to_string(tage) + " Tage zu " + ZinsBetrag(satz) + " % ab " +
                      ZinsTagText(AusTagen(teilVon)) + " = " + ZinsBetrag(nah));
      if (!weiter) break;
      teilVon = reihe[k].ab;
      prozent = reihe[k].prozent;
      ++k;
    }
  }
  if (*figur >= static_cast<double>(lo) - 0.001 && *figur <= static_cast<double>(hi) + 0.001)
    return;
  std::string text = "Feld " + std::to_string(items.Field(regel->figur)) + ": " +
                     ZinsBetrag(*figur) + " geschrieben, " +
                     ZinsBetrag(static_cast<double>(genannt)) + " nach " +
                     std::to_string(tageGesamt) + " Tagen vom " + ZinsTagText(*beginn) +
                     " bis zum " + ZinsTagText(*ende) + " (";
  for (std::size_t i = 0; i < teile.size(); ++i) text += (i ? "; " : "") + teile[i];
  text += ")";
  Finding(s,
          "Zinsen, die nicht zu Betrag, Satz und Tagen passen (Summen, die nicht zu den Zeilen "
          "passen), " +
              Declared(report) + ":",
          {text});
}

}  // namespace kvi::host
