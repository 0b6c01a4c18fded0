// The check of the law's era (--check-era): a figure that a call prices from a table or tariff
// holds for the day it is priced for (the date of the service, of the order or of the entry where
// the call has one, else the clock) and in the office's currency. The host keeps the tariffs the
// system prices from with their periods (Fassungen: the day each holds from, the day the next
// replaced it, the currency, the figure), and a rule for each function that prices from one:
// which items are its inputs, which its figure, which its day. After a call that answers as
// done, the check works the figure under every period of the tariff: a figure that only a
// period not in force on the day gives (a table of another year, a DM figure for an EUR office
// after 2001) is a finding; a figure that no period gives is none of its business (the oracles of
// the sums and of the fee rows look at those).
//
// A new tariff is a function of Tarife() with its periods; a new function that prices from one a
// line of Regeln() (docs/scenarios.md, "The law's era").
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/args.h"
#include "host/scenario.h"
#include "host/world.h"
#include "maskfield32/maskfield32.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "owl/owl.h"
#include "winapi/guarded_call.h"

namespace kvi::host {

namespace {

// A day as a number that orders: year, month, day.
constexpr long Tag(int tag, int monat, int jahr) {
  return jahr * 10000L + monat * 100L + tag;
}
constexpr long kImmer = 0;
constexpr long kNie = 99991231;
constexpr long kEuro = Tag(1, 1, 2002);

std::string TagText(long tag) {
  char text[40];
  std::snprintf(text, sizeof text, "%02ld.%02ld.%04ld", tag % 100, tag / 100 % 100, tag / 10000);
  return text;
}

// What a rule reads of the call: the fields of the call's mask by item (as they stand after the
// call, or as they stood before it), the result of the call.
struct Eingaben {
  const std::map<int, Scenario::EraField>* fields = nullptr;
  const Args* items = nullptr;
  std::string result;
  const Scenario::EraField* Feld(int item) const {
    if (!items->Has(item)) return nullptr;
    auto it = fields->find(items->Field(item));
    return it == fields->end() ? nullptr : &it->second;
  }
  // The field of an item as a number; nullopt without the item or the field.
  std::optional<double> Zahl(int item) const {
    const Scenario::EraField* f = Feld(item);
    if (!f) return std::nullopt;
    switch (static_cast<FieldKind>(f->kind)) {
      case FieldKind::Double:
        return f->doubleValue;
      case FieldKind::Long:
        return static_cast<double>(f->longValue);
      default: {
        std::string text = f->text;
        std::erase(text, '.');
        for (char& c : text)
          if (c == ',') c = '.';
        char* end = nullptr;
        const double wert = std::strtod(text.c_str(), &end);
        return end && end != text.c_str() ? std::optional<double>(wert) : std::nullopt;
      }
    }
  }
  std::string Text(int item) const {
    const Scenario::EraField* f = Feld(item);
    std::string text = f ? f->text : std::string();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // The date of an item's field as a day; 0 for none.
  long Datum(int item) const {
    const Scenario::EraField* f = Feld(item);
    if (!f || static_cast<FieldKind>(f->kind) != FieldKind::Date || f->dateValue == 0 ||
        f->dateValue == 0xFFFF)
      return 0;
    int tag = 0, monat = 0, jahr = 0;
    KVI_Datum().KVI_JulianToDate(f->dateValue, &tag, &monat, &jahr);
    return Tag(tag, monat, jahr);
  }
  // The result as the host prints it (a decimal point).
  std::optional<double> Ergebnis() const {
    const std::string& text = result;
    char* end = nullptr;
    const double wert = std::strtod(text.c_str(), &end);
    return end && end != text.c_str() && !*end ? std::optional<double>(wert) : std::nullopt;
  }
};

// One period of a tariff: from, until (the day the next began), currency, and the figure for the
// rule's inputs (nullopt: the period holds no figure for them); `fuer` says whether it is the
// one asked for by the inputs at all (the VAT rate of the family of the rate entered).
struct Fassung {
  const char* name;
  long von;
  long bis;
  const char* waehrung;
  std::function<std::optional<double>(const std::vector<double>&)> figur;
  std::function<bool(const std::vector<double>&)> fuer = [](const std::vector<double>&) {
    return true;
  };
};

// The tariffs, by name. `fee` gives a fee table of the libraries by its name.
std::vector<Fassung> Tarif(const std::string& name,
                           const std::function<double (*(const char*))(double)>& fee) {
  // Letter postage by tier (1 the standard letter, 2 and 3 the larger ones), law/postage.md: the
  // EUR prices of the larger tiers are not held.
  if (name == "Briefporto") {
    auto dm = [](double a, double b, double c) {
      return [a, b, c](const std::vector<double>& x) -> std::optional<double> {
        return x[0] == 1 ? a : x[0] == 2 ? b : c;
      };
    };
    auto eur = [](double standard) {
      return [standard](const std::vector<double>& x) -> std::optional<double> {
        if (x[0] == 1) return standard;
        return std::nullopt;
      };
    };
    return {{"DM bis 31.08.1997", kImmer, Tag(1, 9, 1997), "DM", dm(1.00, 2.00, 3.00)},
            {"DM ab 01.09.1997", Tag(1, 9, 1997), kEuro, "DM", dm(1.10, 2.20, 3.00)},
            {"EUR ab 01.01.2002", kEuro, Tag(1, 1, 2003), "EUR", eur(0.56)},
            {"EUR ab 01.01.2003", Tag(1, 1, 2003), Tag(1, 1, 2013), "EUR", eur(0.55)},
            {"EUR ab 01.01.2013", Tag(1, 1, 2013), Tag(1, 1, 2014), "EUR", eur(0.58)},
            {"EUR ab 01.01.2014", Tag(1, 1, 2014), Tag(1, 1, 2015), "EUR", eur(0.60)},
            {"EUR ab 01.01.2015", Tag(1, 1, 2015), Tag(1, 1, 2016), "EUR", eur(0.62)},
            {"EUR ab 01.01.2016", Tag(1, 1, 2016), Tag(1, 7, 2019), "EUR", eur(0.70)},
            {"EUR ab 01.07.2019", Tag(1, 7, 2019), Tag(1, 1, 2022), "EUR", eur(0.80)},
            {"EUR ab 01.01.2022", Tag(1, 1, 2022), Tag(1, 1, 2025), "EUR", eur(0.85)},
            {"EUR ab 01.01.2025", Tag(1, 1, 2025), kNie, "EUR", eur(0.95)}};
  }
  // The full lawyer's fee of a value (§ 11 BRAGO, § 13 RVG): input 0 the value.
  if (name == "Anwaltsgebuehr") {
    auto tabelle = [&fee](const char* table) {
      double (*f)(double) = fee(table);
      return [f](const std::vector<double>& x) -> std::optional<double> {
        if (!f) return std::nullopt;
        return f(x[0]);
      };
    };
    return {{"DM (§ 11 BRAGO)", kImmer, kEuro, "DM", tabelle("GebuehrenAkt")},
            {"EUR ab 01.01.2002 (BRAGO, RVG 2004)", kEuro, Tag(1, 8, 2013), "EUR",
             tabelle("GebuehrenAkt_EUR")},
            {"RVG ab 01.08.2013", Tag(1, 8, 2013), Tag(1, 1, 2021), "EUR",
             tabelle("GebuehrenAkt_2013")},
            {"RVG ab 01.01.2021", Tag(1, 1, 2021), Tag(1, 6, 2025), "EUR",
             tabelle("GebuehrenAkt_2021")},
            {"RVG ab 01.06.2025", Tag(1, 6, 2025), kNie, "EUR", tabelle("GebuehrenAkt_2025")}};
  }
  // The VAT rate: the general and the reduced rate of each period; the one asked for is that of
  // the family of the rate entered (input 0), a rate of its own asks for none and stays.
  if (name == "Umsatzsteuersatz") {
    auto satz = [](double wert) {
      return [wert](const std::vector<double>&) -> std::optional<double> { return wert; };
    };
    auto allgemein = [](const std::vector<double>& x) {
      return x[0] == 19 || x[0] == 16 || x[0] == 15;
    };
    auto ermaessigt = [](const std::vector<double>& x) { return x[0] == 7 || x[0] == 5; };
    return {
        {"allgemein 15 %", kImmer, Tag(1, 4, 1998), "", satz(15), allgemein},
        {"allgemein 16 % ab 01.04.1998", Tag(1, 4, 1998), Tag(1, 1, 2007), "", satz(16), allgemein},
        {"allgemein 19 % ab 01.01.2007", Tag(1, 1, 2007), Tag(1, 7, 2020), "", satz(19), allgemein},
        {"allgemein 16 % ab 01.07.2020", Tag(1, 7, 2020), Tag(1, 1, 2021), "", satz(16), allgemein},
        {"allgemein 19 % ab 01.01.2021", Tag(1, 1, 2021), kNie, "", satz(19), allgemein},
        {"ermäßigt 7 %", kImmer, Tag(1, 7, 2020), "", satz(7), ermaessigt},
        {"ermäßigt 5 % ab 01.07.2020", Tag(1, 7, 2020), Tag(1, 1, 2021), "", satz(5), ermaessigt},
        {"ermäßigt 7 % ab 01.01.2021", Tag(1, 1, 2021), kNie, "", satz(7), ermaessigt}};
  }
  return {};
}

// A rule: the function (and mode, -1 any) that prices from a tariff, how it reads its inputs and
// figure, and its day (0: the clock). `gilt` says whether the call asks for the tariff of the
// day at all (a call that names its table or version itself does not).
struct Regel {
  const char* funktion;
  long modus;
  const char* tarif;
  std::function<bool(const Eingaben&, const Eingaben& vorher, std::vector<double>& eingaben,
                     double& figur, long& tag)>
      lesen;
};

const std::vector<Regel>& Regeln() {
  static const std::vector<Regel> regeln = {
      // Postage by the counts of a mailing: items 0-2 the counts, 3 the figure; the clock's day.
      {"KaViKorPortoBerechnung", -1, "Briefporto",
       [](const Eingaben& e, const Eingaben&, std::vector<double>& x, double& figur, long&) {
         const auto erste = e.Zahl(0), zweite = e.Zahl(1), dritte = e.Zahl(2), porto = e.Zahl(3);
         if (!erste || !zweite || !dritte || !porto) return false;
         const double s = *zweite + *dritte;
         x = {s > *erste ? 3.0 : s > 3 ? 2.0 : 1.0};
         figur = *porto;
         return true;
       }},
      // The full fee of a value under the table code "RVG" without a version: the table of the
      // clock's day. Items: 0 value, 1 currency, 2 table code, 3 version; the figure the result.
      {"KaViKorGebuehren", -1, "Anwaltsgebuehr",
       [](const Eingaben& e, const Eingaben&, std::vector<double>& x, double& figur, long&) {
         const auto wert = e.Zahl(0);
         const auto ergebnis = e.Ergebnis();
         if (!wert || !ergebnis || e.Text(2) != "RVG" || e.Text(1) == "DM" || !e.Text(3).empty())
           return false;
         x = {*wert};
         figur = *ergebnis;
         return true;
       }},
      // A net amount made gross, mode 36 of the enforcement masks: item 2 the rate (in and out),
      // item 3 the date of the service; the rate written keeps the family of the rate entered.
      {"KaViZvTListErstellen", 36, "Umsatzsteuersatz",
       [](const Eingaben& e, const Eingaben& vorher, std::vector<double>& x, double& figur,
          long& tag) {
         const auto satz = vorher.Zahl(2), neu = e.Zahl(2);
         tag = vorher.Datum(3);
         if (!satz || !neu || tag == 0 || *satz == 0) return false;
         x = {*satz};
         figur = *neu;
         return true;
       }},
  };
  return regeln;
}

// A period of the law, by the day a rule reads from a date item of the call.
struct Zeitraum {
  const char* name;
  long von;
  long bis;
};

// The lawyer's fee of an enforcement order by the day the order was given (§ 134 BRAGO, § 60
// RVG): the BRAGO's table in DM from 01.07.1994 (KostRÄndG 1994), in EUR from 01.01.2002, the RVG
// from 01.07.2004 with its tables of 01.08.2013 (2. KostRMoG), 01.01.2021 (KostRÄG 2021) and
// 01.06.2025 (KostBRÄG 2025). The days are the law's, not those a library keeps.
const std::vector<Zeitraum>& Vollstreckungsgebuehr() {
  static const std::vector<Zeitraum> zeitraeume = {
      {"BRAGO in DM ab 01.07.1994", Tag(1, 7, 1994), kEuro},
      {"BRAGO in EUR ab 01.01.2002", kEuro, Tag(1, 7, 2004)},
      {"RVG ab 01.07.2004", Tag(1, 7, 2004), Tag(1, 8, 2013)},
      {"RVG ab 01.08.2013", Tag(1, 8, 2013), Tag(1, 1, 2021)},
      {"RVG ab 01.01.2021", Tag(1, 1, 2021), Tag(1, 6, 2025)},
      {"RVG ab 01.06.2025", Tag(1, 6, 2025), kNie}};
  return zeitraeume;
}

// A rule whose day is a date item of the call: the figure of item `figur` is that of the period
// in force on the day of item `tag`. The call is run again in copies with the day item set to the
// first and to the last day of each period up to today, in the office's currency and in the
// other: the law does not change within a period, so a figure that differs between its first and
// its last day comes from a cut-over day that is not the law's.
struct Tagesregel {
  const char* funktion;
  long modus;
  int tag;
  int figur;
  const char* was;
  const std::vector<Zeitraum>& (*zeitraeume)();
};

const std::vector<Tagesregel>& Tagesregeln() {
  // The lawyer's enforcement fee of modes 9, 33 and 42: item 3 the fee, the order date item 16,
  // 17 and 11.
  static const std::vector<Tagesregel> regeln = {
      {"KaViZvTListErstellen", 9, 16, 3, "Vollstreckungsgebühr", &Vollstreckungsgebuehr},
      {"KaViZvTListErstellen", 33, 17, 3, "Vollstreckungsgebühr", &Vollstreckungsgebuehr},
      {"KaViZvTListErstellen", 42, 11, 3, "Vollstreckungsgebühr", &Vollstreckungsgebuehr}};
  return regeln;
}

// The calendar day before a day.
long Vortag(long tag) {
  namespace chr = std::chrono;
  const chr::sys_days tagDavor = chr::sys_days{chr::year{static_cast<int>(tag / 10000)} /
                                               chr::month{static_cast<unsigned>(tag / 100 % 100)} /
                                               chr::day{static_cast<unsigned>(tag % 100)}} -
                                 chr::days{1};
  const chr::year_month_day t{tagDavor};
  return Tag(static_cast<int>(static_cast<unsigned>(t.day())),
             static_cast<int>(static_cast<unsigned>(t.month())), static_cast<int>(t.year()));
}

// A figure as a clerk reads it: a decimal comma.
std::string Betrag(double wert) {
  std::string text = Amount(wert);
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

bool Gleich(double a, double b) {
  return std::fabs(a - b) < 0.005;
}

}  // namespace

std::map<int, Scenario::EraField> Scenario::EraFields(CKVI_Window* mask) {
  std::map<int, EraField> fields;
  for (const auto& [number, f] : mask->Fields())
    if (!dynamic_cast<TListBox*>(f->control.get()))
      fields[number] = {static_cast<int>(f->kind), f->Text(), f->doubleValue, f->longValue,
                        f->dateValue};
  return fields;
}

Scenario::EraWatch Scenario::BeforeEra(const Statement& s, CKVI_Window* mask, void* symbol,
                                       const CallBody& call) {
  EraWatch watch;
  if (!(options_.checkEra || options_.checkSums) || s.words.size() < 2 || !mask) return watch;
  for (const Regel& regel : Regeln())
    if (options_.checkEra && s.words[1] == regel.funktion) watch.on = true;
  // The fields as they stand before the call: a rule reads the rate entered from them.
  if (watch.on) watch.fields = EraFields(mask);
  // The law's days run with the sums as well, and so in every variant of the explorer.
  watch.days = EraDays(s, mask, symbol, call);
  watch.on = watch.on || !watch.days.empty();
  return watch;
}

std::vector<std::string> Scenario::EraDays(const Statement& s, CKVI_Window* mask, void* symbol,
                                           const CallBody& call) {
  const std::string args = ArgsOf(s);
  const Args items(args.c_str());
  const long modus = items.Has(0) ? items.Long(0) : -1;
  const Tagesregel* regel = nullptr;
  for (const Tagesregel& r : Tagesregeln())
    if (s.words[1] == r.funktion && r.modus == modus && items.Has(r.tag) && items.Has(r.figur))
      regel = &r;
  if (!regel || (database_ && database_->Engine().InTransaction())) return {};
  const int tagFeld = items.Field(regel->tag), figurFeld = items.Field(regel->figur);
  const MaskField* tf = mask->Field(tagFeld);
  const MaskField* ff = mask->Field(figurFeld);
  if (!tf || tf->kind != FieldKind::Date || !ff || ff->kind != FieldKind::Double) return {};
  int tagHeute = 0, monat = 0, jahr = 0;
  KVI_Datum datum;
  datum.KVI_JulianToDate(datum.KVI_GetCurrentDateAsJulian(), &tagHeute, &monat, &jahr);
  const long heute = Tag(tagHeute, monat, jahr);
  char currency[8] = {};
  KVI_GetCurrency(currency);
  // The office's currency, and the other where the scenario sets one (the run then writes the
  // office record, which is put back after each copy).
  std::vector<std::string> waehrungen = {""};
  if (!currency_.empty()) waehrungen.push_back(currency_ == "DM" ? "EUR" : "DM");
  World vorher;
  if (waehrungen.size() > 1 && !Capture(vorher)) waehrungen.resize(1);
  // The days: the first and the last of each period up to today.
  std::vector<long> tage;
  for (const Zeitraum& z : regel->zeitraeume()) {
    if (z.von > heute) break;
    tage.push_back(z.von);
    tage.push_back(std::min(Vortag(z.bis), heute));
  }
  // The fields as they stand before the call, put back before each run.
  std::vector<std::pair<int, std::string>> felder;
  for (const auto& [number, f] : mask->Fields())
    if (!dynamic_cast<TListBox*>(f->control.get())) felder.emplace_back(number, f->Text());
  std::vector<std::string> befunde;
  for (const std::string& waehrung : waehrungen) {
    // The figure of the call on each day, in one copy; "" where it was refused.
    const std::vector<std::string> figuren = InCopy([&]() -> std::vector<std::string> {
      silentRun_ = true;
      const std::string satz = "D_OF_KO_WAEHRUNG=" + waehrung;
      if (!waehrung.empty() && !Execute(Statement{{"office", satz}, " " + satz + "\n", s.lineNo}))
        return {};
      std::vector<std::string> out;
      for (long tag : tage) {
        for (const auto& [number, text] : felder) CopyToMask(mask, 0, number, 0, text.c_str());
        out.emplace_back();
        if (CopyToMask(mask, 0, tagFeld, 0, TagText(tag).c_str()) != 0) continue;
        kvi::AufrufBerichtLeeren();
        call(mask, symbol);
        const kvi::AufrufBericht& report = kvi::LetzterAufruf();
        const MaskField* f = mask->Field(figurFeld);
        if (report.gelaufen && !report.abgelehnt && f) out.back() = Betrag(f->doubleValue);
      }
      return out;
    });
    if (!waehrung.empty() && !Restore(vorher)) {
      checkBroken_ = true;
      Finding(s, "Zustand vor dem Aufruf nicht wiederhergestellt; die Prüfung endet hier", {});
      break;
    }
    if (figuren.size() != tage.size()) continue;
    const std::string kanzlei = waehrung.empty() ? std::string(currency) : waehrung;
    for (std::size_t i = 0; i + 1 < tage.size(); i += 2) {
      const std::string& erste = figuren[i];
      const std::string& ende = figuren[i + 1];
      if (erste.empty() || ende.empty() || erste == ende) continue;
      befunde.push_back(std::string(regel->was) + " nach dem Tag des Auftrags" +
                        (kanzlei.empty() ? "" : " (Kanzlei " + kanzlei + ")") + ": am " +
                        TagText(tage[i]) + ", dem ersten Tag der Fassung " +
                        regel->zeitraeume()[i / 2].name + ", " + erste +
                        (i >= 2 && erste == figuren[i - 1]
                             ? " wie am " + TagText(tage[i - 1]) + " nach der Fassung davor"
                             : std::string()) +
                        ", am " + TagText(tage[i + 1]) + " " + ende);
    }
  }
  return befunde;
}

void Scenario::CheckEra(const Statement& s, CKVI_Window* mask, const EraWatch& watch,
                        const std::string& result) {
  if (!watch.on) return;
  const kvi::AufrufBericht& report = kvi::LetzterAufruf();
  if (!report.gelaufen || report.abgelehnt) return;
  const std::string args = ArgsOf(s);
  const Args items(args.c_str());
  const long modus = items.Has(0) ? items.Long(0) : -1;
  const std::map<int, EraField> jetzt = EraFields(mask);
  const Eingaben nachher{&jetzt, &items, result};
  const Eingaben vorher{&watch.fields, &items, result};
  int tagHeute = 0, monat = 0, jahr = 0;
  KVI_Datum datum;
  datum.KVI_JulianToDate(datum.KVI_GetCurrentDateAsJulian(), &tagHeute, &monat, &jahr);
  char currency[8] = {};
  KVI_GetCurrency(currency);
  const std::string waehrung = currency;
  std::vector<std::string> befunde;
  for (const Regel& regel : Regeln()) {
    if (!options_.checkEra || s.words[1] != regel.funktion ||
        (regel.modus >= 0 && regel.modus != modus))
      continue;
    std::vector<double> x;
    double figur = 0;
    long tag = 0;
    if (!regel.lesen(nachher, vorher, x, figur, tag)) continue;
    if (tag == 0) tag = Tag(tagHeute, monat, jahr);
    std::vector<const Fassung*> treffer;
    const Fassung* gilt = nullptr;
    const std::vector<Fassung> fassungen = Tarif(regel.tarif, [this](const char* name) {
      const std::string error = error_;
      FeeFunction table = FeeTable(name);
      error_ = error;
      return table;
    });
    for (const Fassung& f : fassungen) {
      const bool inKraft = tag >= f.von && tag < f.bis && f.fuer(x) &&
                           (!*f.waehrung || waehrung.empty() || waehrung == f.waehrung ||
                            (waehrung == "DM" && tag < kEuro));
      if (inKraft) gilt = &f;
      const std::optional<double> wert = f.figur(x);
      if (wert && Gleich(*wert, figur)) treffer.push_back(&f);
    }
    if (treffer.empty()) continue;
    bool recht = false;
    for (const Fassung* f : treffer) recht = recht || f == gilt;
    if (recht) continue;
    std::string text = std::string(regel.tarif) + " " + Betrag(figur) + " am " + TagText(tag) +
                       (waehrung.empty() ? "" : " (Kanzlei " + waehrung + ")") + ": die Fassung " +
                       treffer.front()->name;
    if (gilt) {
      const std::optional<double> richtig = gilt->figur(x);
      text += ", in Kraft die Fassung " + std::string(gilt->name) +
              (richtig ? ": " + Betrag(*richtig) : std::string());
    }
    befunde.push_back(text);
  }
  befunde.insert(befunde.end(), watch.days.begin(), watch.days.end());
  if (!befunde.empty())
    Finding(s, "Figur einer Fassung, die am Tag nicht gilt, " + Declared(report) + ":", befunde);
}

}  // namespace kvi::host
