// The explorer of calls (kvihost --explore): every call of a mask function that a scenario makes
// is run again in the state the scenario has built, in variants that no scenario makes, each under
// every check of the host (the repeat, the refusal, the declaration, the boxes, the sums of a cost
// sheet with the totals, the fee tables, interest and counts, the bytes of what the call writes,
// the output left from the call before, the amounts refused as too wide and the law's era; a
// crash, an exception out of the export or a sanitizer's stop ends the copy that runs it, which
// is a finding too). The variants:
//   - the call repeated;
//   - each argument item emptied, 0, negative, no number (where it is one), at the width of its
//     digits and one digit beyond, a single digit (a sub-mode, a kind) one less and one more, a
//     text beyond the width of any field;
//   - each field the call reads (the look-ups of the masks say which) emptied and filled to its
//     width; a list read with no line selected, its first and its last line, and the first line
//     of each kind of sum (sub-total, VAT, share, end sum, grand total); every list on its last
//     line and every field emptied at once; an amount field at the amounts a clerk types, a
//     field that holds a VAT rate at the other rates, a date field or item on the days on which a
//     law changed; the field and list variants once more after the call;
//   - the office in either currency, and the clock on the days on which a law changed.
// The repeat, every list on its last line and every field emptied run always (on a call that
// wrote something); the rest is drawn in the bounded run.
// The call as the scenario makes it runs as the scenario's step and tells what it reads; a copy
// of the process made before it keeps the state before the call and runs the variants from
// there, each in a copy of its own (InCopy, as the check of every call) but the last, which runs
// in that copy itself; the host puts back the state after the call, and the scenario goes on as
// without the explorer. A variant that finds
// something is written out as a scenario of its own: the example's statements up to the call
// (without those that only print), the variant and the call, which finds it again when it runs
// under the checks on its last call (`kvihost --check-last --check-twice --check-refused
// --check-sums --check-bytes`).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/gate.h"
#include "host/scenario.h"
#include "isamdb/engine.h"
#include "isamdb/words.h"
#include "maskwin3/field_watch.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/officecore3.h"
#include "owl/owl.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "winapi/call_mode.h"
#include "winapi/guarded_call.h"

namespace kvi::host {

namespace fs = std::filesystem;

namespace {

// The fields that the running call looked up (WatchFieldLookups), in the order of their first
// look-up.
std::vector<std::pair<CKVI_Window*, int>>& Gelesen() {
  static std::vector<std::pair<CKVI_Window*, int>> felder;
  return felder;
}

// A word of a statement as the scenario language reads it back: in quotes, a quote doubled.
std::string Zitiert(const std::string& word) {
  std::string text = "\"";
  for (char c : word) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return text + "\"";
}

std::string AlsZeile(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    const bool schlicht =
        !word.empty() && word.find_first_of(" \t\"#") == std::string::npos && word[0] != '#';
    line += (line.empty() ? "" : " ") + (schlicht ? word : Zitiert(word));
  }
  return line;
}

// The items of an argument string (split at the commas, as Args reads them).
std::vector<std::string> PostenDerArgumente(const std::string& args) {
  std::vector<std::string> posten;
  std::string item;
  for (char c : args) {
    if (c == ',') {
      posten.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!args.empty()) posten.push_back(item);
  return posten;
}

std::string Verbunden(const std::vector<std::string>& posten) {
  std::string text;
  for (std::size_t i = 0; i < posten.size(); ++i) text += (i ? "," : "") + posten[i];
  return text;
}

bool IstZahl(const std::string& text) {
  return !text.empty() && AnzahlLesen(text, "Der Posten", kJedeNummer);
}

// The index of the argument word of a call statement; -1 for xcall, whose arguments are typed.
int ArgumentWort(const std::vector<std::string>& words) {
  if (words[0] == "call" || words[0] == "dcall") return 3;
  if (words[0] == "hook" || words[0] == "event") return 5;
  return -1;
}

// The kind of a finding of the checks, by its header (call_check.cpp, sheet_check.h); the name
// the pending list of the explorer and the tests of its scenarios use.
std::string ArtDesBefunds(const std::string& befund) {
  static const std::pair<const char*, const char*> kArten[] = {
      {"endete nicht regulär", "crash"},
      {"Wiederholt, ", "twice"},
      {"Am Ende abgelehnt, ", "refused"},
      {"Summen, die nicht zu den Zeilen passen", "sums"},
      {"nicht ganz:", "bytes"},
      {"NUL-Byte teilt", "bytes"},
      {"was die Erklärung nicht nennt", "declared"},
      {"ohne Erklärung", "declared"},
      {"Fehlermeldung ohne abgelehnten Aufruf", "box"},
      {"nach einem Aufruf, der etwas änderte", "box"},
      {"Ausgabe vom Aufruf davor stehen gelassen", "stale"},
      {"Betrag abgelehnt, der in seine Stellen passt", "digits"},
      {"Figur einer Fassung, die am Tag nicht gilt", "era"},
  };
  for (const auto& [text, art] : kArten)
    if (befund.find(ToUtf8(text)) != std::string::npos) return art;
  return "other";
}

// What a finding says without its first line (the statement, which a variant changes).
std::string OhneAnweisung(const std::string& befund) {
  const std::size_t zeile = befund.find('\n');
  return zeile == std::string::npos ? std::string() : befund.substr(zeile);
}

uint32_t NamensZahl(const std::string& text) {
  uint32_t h = 2166136261u;  // FNV-1a: the same on every machine, unlike std::hash
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// The amounts a clerk types, at the bounds of the places an amount takes (and their negatives),
// and the one every amount field the call reads gets at once in the bounded run: the first with
// five digits of whole cents, which a field of six places holds.
constexpr const char* kBetraege[] = {"0,01",      "99,99",      "100,00",      "9.999,99",
                                     "99.999,99", "999.999,99", "1.000.000,00"};
constexpr const char* kBetragImmer = "100,00";

// A text that is an amount as the masks show one: digits (thousands parted by points), a
// decimal comma and two decimals, blanks around it.
bool IstBetragstext(const std::string& text) {
  static const std::regex kBetrag(R"(^ *-?(\d{1,3}(\.\d{3})+|\d+),\d\d *$)");
  return std::regex_match(text, kBetrag);
}

// The VAT rates of every period since 1993, general and reduced.
constexpr const char* kSteuersaetze[] = {"5", "7", "15", "16", "19"};
bool IstSteuersatz(double wert) {
  for (const char* satz : kSteuersaetze)
    if (std::stod(satz) == wert) return true;
  return false;
}

bool IstDatumstext(const std::string& text) {
  static const std::regex kDatum(R"(^ *\d\d\.\d\d\.\d{4} *$)");
  return std::regex_match(text, kDatum);
}

// The days on which a law changed, each with the day before it, then today (the machine's
// date) and a year ahead: the clock and every date item go across them.
const std::vector<std::string>& Stichtage() {
  static const std::vector<std::string> tage = [] {
    namespace chr = std::chrono;
    auto text = [](chr::year_month_day tag) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04d", static_cast<unsigned>(tag.day()),
                    static_cast<unsigned>(tag.month()), static_cast<int>(tag.year()));
      return std::string(buffer);
    };
    std::vector<std::string> liste;
    const chr::year_month_day wechsel[] = {
        {chr::year{2002}, chr::January, chr::day{1}}, {chr::year{2004}, chr::July, chr::day{1}},
        {chr::year{2007}, chr::January, chr::day{1}}, {chr::year{2013}, chr::August, chr::day{1}},
        {chr::year{2020}, chr::July, chr::day{1}},    {chr::year{2021}, chr::January, chr::day{1}},
        {chr::year{2025}, chr::June, chr::day{1}}};
    for (const chr::year_month_day& tag : wechsel) {
      liste.push_back(text(chr::year_month_day{chr::sys_days{tag} - chr::days{1}}));
      liste.push_back(text(tag));
    }
    const chr::year_month_day heute{chr::floor<chr::days>(chr::system_clock::now())};
    liste.push_back(text(heute));
    chr::year_month_day ahead = heute + chr::years{1};
    if (!ahead.ok()) ahead = chr::year_month_day{ahead.year() / ahead.month() / chr::last};
    liste.push_back(text(ahead));
    return liste;
  }();
  return tage;
}

// The lines of a finding of output left standing that name a field ("    K.5 hält noch ...").
constexpr std::string_view kStehenGelassen = "Ausgabe vom Aufruf davor stehen gelassen";
std::vector<std::string> StehendeFelder(const std::string& befund) {
  std::vector<std::string> felder;
  if (befund.find(kStehenGelassen) == std::string::npos) return felder;
  std::istringstream lines(befund);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("    ") && line.find(ToUtf8(" hält noch ")) != std::string::npos)
      felder.push_back(line.substr(4, line.find(' ', 4) - 4));
  return felder;
}

// A finding of output left standing without the fields that the call as the scenario makes it
// leaves standing too (known: the example's own test holds them); empty when none is left. Any
// other finding as it is.
std::string OhneBekannteFelder(const std::string& befund, const std::set<std::string>& bekannt) {
  std::set<std::string> felder;
  for (const std::string& b : bekannt)
    for (const std::string& feld : StehendeFelder(b)) felder.insert(feld);
  if (felder.empty() || befund.find(kStehenGelassen) == std::string::npos) return befund;
  std::string rest;
  bool feldUebrig = false;
  std::istringstream lines(befund);
  for (std::string line; std::getline(lines, line);) {
    const bool feldZeile =
        line.starts_with("    ") && line.find(" hält noch ") != std::string::npos;
    if (feldZeile && felder.count(line.substr(4, line.find(' ', 4) - 4))) continue;
    feldUebrig = feldUebrig || feldZeile;
    rest += (rest.empty() ? "" : "\n") + line;
  }
  return feldUebrig ? rest : std::string();
}

// A finding of a figure of another period or of an amount refused as too wide, where the call as
// the scenario makes it shows one of the same kind already: the same fault of the call, which
// the example's test holds, seen through another variant.
bool SchonGleicherArt(const std::string& befund, const std::set<std::string>& bekannt) {
  for (const char* art : {"Figur einer Fassung, die am Tag nicht gilt",
                          "Betrag abgelehnt, der in seine Stellen passt"}) {
    if (befund.find(art) == std::string::npos) continue;
    for (const std::string& b : bekannt)
      if (b.find(art) != std::string::npos) return true;
  }
  return false;
}

// The argument items a call takes for field numbers: those its declaration's tokens name (F, L,
// N, H of an item, a range's two ends, every item from n on for n+), and those whose number
// names a field of the call's mask or of a mask above it that the call looked up.
std::set<int> FeldPosten(const std::vector<std::string>& posten, CKVI_Window* mask,
                         const kvi::Erklaerung* erklaerung) {
  std::set<int> items;
  const int anzahl = static_cast<int>(posten.size());
  std::istringstream tokens(erklaerung && erklaerung->aendert ? erklaerung->aendert : "");
  for (std::string token; tokens >> token;) {
    token.erase(0, token.find_first_not_of('^'));
    if (token.size() < 2 || std::string("FLNH").find(token[0]) == std::string::npos) continue;
    std::size_t at = 1;
    auto zahl = [&token, &at]() {
      int n = 0;
      while (at < token.size() && token[at] >= '0' && token[at] <= '9')
        n = n * 10 + (token[at++] - '0');
      return n;
    };
    const int von = zahl();
    int bis = von;
    if (token.compare(at, 1, "+") == 0) {
      bis = anzahl - 1;
    } else if (token.compare(at, 2, "..") == 0) {
      at += 2;
      items.insert(zahl());
    } else if (token.compare(at, 1, "-") == 0) {
      ++at;
      bis = zahl();
    }
    for (int i = von; i <= bis; ++i) items.insert(i);
  }
  for (int i = 0; i < anzahl; ++i) {
    if (!IstZahl(posten[static_cast<std::size_t>(i)])) continue;
    const long number = AnzahlLesen(posten[static_cast<std::size_t>(i)], "", kJedeNummer).Wert();
    for (int ebene = 0; mask && ebene >= -2; --ebene)
      if (CKVI_Window* at = mask->MaskAtLevel(ebene))
        for (const auto& [gelesen, feld] : Gelesen())
          if (gelesen == at && feld == number) items.insert(i);
  }
  return items;
}

// An output buffer that hands everything on to the one it stands in for and keeps a copy of it:
// the scenario's output stays as without it.
class Mitschrift : public std::streambuf {
 public:
  explicit Mitschrift(std::streambuf* weiter) : weiter_(weiter) {}
  std::streambuf* Weiter() const { return weiter_; }
  const std::string& Text() const { return text_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    text_ += traits_type::to_char_type(c);
    return weiter_->sputc(traits_type::to_char_type(c));
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text_.append(s, static_cast<std::size_t>(n));
    return weiter_->sputn(s, n);
  }
  int sync() override { return weiter_->pubsync(); }

 private:
  std::streambuf* weiter_;
  std::string text_;
};

// What a call printed under it shows that it wrote something: a field, a list, a caption of the
// masks or a record of the office (a box is no writing).
bool SchriebEtwas(const std::string& gedruckt) {
  std::istringstream zeilen(gedruckt);
  for (std::string zeile; std::getline(zeilen, zeile);)
    if (zeile.starts_with("  ") && !zeile.starts_with("  Box")) return true;
  return false;
}

}  // namespace

void NoteFieldLookup(CKVI_Window& mask, int number) {
  auto& felder = Gelesen();
  const std::pair<CKVI_Window*, int> feld{&mask, number};
  if (std::find(felder.begin(), felder.end(), feld) == felder.end()) felder.push_back(feld);
}

bool Scenario::OnlyPrints(const std::vector<std::string>& words) {
  static const std::set<std::string> kVerben = {"show", "table", "doc",       "echo",
                                                "dump", "frame", "dumprecord"};
  return kVerben.count(words[0]) != 0 || (words[0] == "state" && words.size() == 2);
}

void Scenario::LoadPending() {
  // A line: the scenario of the finding, its check and the example and line of the call; "#"
  // begins a comment (the library, export and mode, the variant).
  if (options_.explorePending.empty()) return;
  std::ifstream in(options_.explorePending);
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::istringstream words(line);
    std::string stem, art, wo;
    if (words >> stem >> art >> wo) pending_.insert(wo + " " + art);
  }
}

bool Scenario::IsMaskCall(const std::vector<std::string>& words) {
  static const std::set<std::string> kVerben = {"call", "dcall", "hook", "event", "xcall"};
  return !words.empty() && kVerben.count(words[0]) != 0;
}

std::vector<Scenario::Variant> Scenario::Variants(const Statement& s, const Discovery& found) {
  std::vector<Variant> variants;
  const std::string call = AlsZeile(s.words);
  variants.push_back({ToUtf8("Wiederholung"), {call}, call, true});
  variants.back().repeat = true;
  // A variant of the fields, run once more after the call as the scenario makes it: what that
  // call filled, the variant's call must write anew or empty.
  auto nachDemAufruf = [&variants, &call](const Variant& v) {
    Variant after = v;
    after.name = ToUtf8("nach dem Aufruf: ") + v.name;
    after.before.insert(after.before.begin(), call);
    after.afterTheCall = true;
    variants.push_back(std::move(after));
  };
  // Every field the call reads emptied at once, and every amount field it reads at 100,00.
  std::vector<std::string> alleLeer;
  std::vector<std::string> alleBetraege;
  // Every list the call reads on its last line at once.
  std::vector<std::string> letzteZeilen;

  // The fields the call reads.
  for (const auto& [maske, feld] : found.fields) {
    CKVI_Window* mask = MaskByName(maske);
    MaskField* f =
        mask ? mask->Fields().count(feld) ? mask->Fields().at(feld).get() : nullptr : nullptr;
    if (!f) continue;
    const std::string name = maske + "." + std::to_string(feld);
    const std::string set = "set " + maske + " " + std::to_string(feld) + " ";
    if (auto* list = dynamic_cast<TListBox*>(f->control.get())) {
      if (dynamic_cast<TComboBox*>(list)) {
        variants.push_back({ToUtf8("Feld ") + name + " leer", {set + "\"\""}, call});
        alleLeer.push_back(set + "\"\"");
        continue;
      }
      const std::string select = "select " + maske + " " + std::to_string(feld) + " ";
      const int anzahl = list->GetCount();
      std::vector<std::pair<std::string, int>> zeilen = {{"ohne Auswahl", -1}};
      if (anzahl > 0) {
        zeilen.emplace_back("erste Zeile", 0);
        zeilen.emplace_back("letzte Zeile", anzahl - 1);
      }
      std::set<char> arten;
      for (int i = 0; i < anzahl; ++i) {
        const std::string& text = list->Items()[i];
        if (text.size() < 80) continue;
        const char art = text[kSpalteKennung.start];
        if (std::string("zpoeg").find(art) == std::string::npos || !arten.insert(art).second)
          continue;
        zeilen.emplace_back("auf " + text.substr(kSpalteKennung.start, kSpalteKennung.breite), i);
      }
      const int jetzt = list->GetSelIndex();
      for (const auto& [was, zeile] : zeilen) {
        if (!list->IsMultipleSelection() && zeile == jetzt) continue;
        std::vector<std::string> vorher = {select + "none"};
        if (zeile >= 0) vorher.push_back(select + std::to_string(zeile));
        variants.push_back({ToUtf8("Liste ") + name + " " + ToUtf8(was), vorher, call});
        nachDemAufruf(variants.back());
        if (was == "letzte Zeile")
          letzteZeilen.insert(letzteZeilen.end(), vorher.begin(), vorher.end());
      }
      // The line the call works on (the selected one, else the first) twice, and without its
      // last word (a list filled without its last column: a record number, a mark).
      if (anzahl > 0) {
        int i = jetzt >= 0 && jetzt < anzahl ? jetzt : 0;
        if (list->IsMultipleSelection()) {
          std::vector<int> markiert(static_cast<std::size_t>(anzahl));
          if (list->GetSelIndexes(markiert.data(), anzahl) > 0) i = markiert[0];
        }
        const std::string text = ToUtf8(list->Items()[i]);
        const std::string nummer = std::to_string(i);
        const std::string liste = maske + " " + std::to_string(feld) + " ";
        const std::string wieder =
            list->IsMultipleSelection() || i == jetzt ? select + nummer : std::string();
        std::vector<std::string> doppelt = {"line " + liste + Zitiert(text) + " at=" + nummer};
        // The copy goes in before the line, which keeps its selection; of several selected lines
        // the copy is selected too.
        if (list->IsMultipleSelection()) doppelt.push_back(select + nummer);
        variants.push_back(
            {ToUtf8("Liste ") + name + " Zeile " + nummer + " doppelt", doppelt, call});
        std::string kurz = text;
        while (!kurz.empty() && kurz.back() == ' ') kurz.pop_back();
        const std::size_t wort = kurz.find_last_of(' ');
        if (wort != std::string::npos) {
          kurz.resize(wort);
          std::vector<std::string> ohne = {"drop " + liste + nummer,
                                           "line " + liste + Zitiert(kurz) + " at=" + nummer};
          if (!wieder.empty()) ohne.push_back(wieder);
          variants.push_back(
              {ToUtf8("Liste ") + name + " Zeile " + nummer + " ohne letztes Wort", ohne, call});
        }
        // The counts of that line in a short list (a copy list: a name, its number of pages, the
        // copy costs) as a clerk may type them: -1, 0 and a count of five digits, each in the
        // place of the count, ending where it ends. A cost sheet's lines are the generator's.
        const std::string roh = list->Items()[i];
        for (std::size_t b = 0; roh.size() < 80 && b < roh.size();) {
          std::size_t e = roh.find(' ', b);
          if (e == std::string::npos) e = roh.size();
          const std::string wort = roh.substr(b, e - b);
          const std::size_t anfang = b;
          b = roh.find_first_not_of(' ', e);
          if (b == std::string::npos) b = roh.size();
          if (wort.empty() || !IstZahl(wort) || wort.find_first_of(",.") != std::string::npos)
            continue;
          for (const std::string wert : {"-1", "0", "99999"}) {
            if (wert == wort) continue;
            // Wider than the count: into the blanks before it, one blank left standing.
            const std::size_t breite = std::max(wert.size(), wort.size());
            if (breite > e ||
                (breite > wort.size() &&
                 (e - breite == 0 || roh.find_first_not_of(' ', e - breite - 1) < anfang)))
              continue;
            std::string neu = roh;
            neu.replace(e - breite, breite, std::string(breite - wert.size(), ' ') + wert);
            std::vector<std::string> zahl = {
                "drop " + liste + nummer, "line " + liste + Zitiert(ToUtf8(neu)) + " at=" + nummer};
            if (!wieder.empty()) zahl.push_back(wieder);
            variants.push_back(
                {ToUtf8("Liste ") + name + " Zeile " + nummer + " Anzahl " + wort + " als " + wert,
                 zahl, call});
          }
        }
      }
      continue;
    }
    if (f->kind == FieldKind::Button || f->kind == FieldKind::Control) continue;
    if (f->kind == FieldKind::Long && CarriedObject(static_cast<int32_t>(f->longValue)))
      continue;  // a handle the host carries: no value a clerk types
    std::string voll;
    switch (f->kind) {
      case FieldKind::Double:
        voll = "999999999,99";
        break;
      case FieldKind::Long:
        voll = "999999999";
        break;
      case FieldKind::Date:
        voll = "31.12.2079";
        break;
      case FieldKind::Byte:
        voll = "255";
        break;
      default: {
        const std::string jetzt = f->Text();
        const bool zahl = !jetzt.empty() && ZahlLesen(jetzt, "Das Feld");
        if (f->length > 0)
          voll = std::string(static_cast<std::size_t>(f->length), zahl ? '9' : 'X');
        break;
      }
    }
    variants.push_back({ToUtf8("Feld ") + name + " leer", {set + "\"\""}, call});
    nachDemAufruf(variants.back());
    alleLeer.push_back(set + "\"\"");
    // A date field, or a text field that holds a date: the days on which a law changed.
    if (f->kind == FieldKind::Date || (f->kind == FieldKind::Text && IstDatumstext(f->Text())))
      for (const std::string& tag : Stichtage())
        variants.push_back({ToUtf8("Feld ") + name + " Datum " + tag, {set + tag}, call});
    // A field that holds a VAT rate: the other rates, general and reduced, of every period.
    if (f->kind == FieldKind::Double && IstSteuersatz(f->doubleValue))
      for (const char* satz : kSteuersaetze)
        if (std::stod(satz) != f->doubleValue)
          variants.push_back(
              {ToUtf8("Feld ") + name + " Steuersatz " + satz, {set + Zitiert(satz)}, call});
    // An amount field, or a text field that holds an amount: the amounts a clerk types, each
    // that the field's width takes.
    if (f->kind == FieldKind::Double || (f->kind == FieldKind::Text && IstBetragstext(f->Text()))) {
      for (const char* betrag : kBetraege)
        for (const std::string vorzeichen : {"", "-"}) {
          const std::string wert = vorzeichen + betrag;
          if (f->kind == FieldKind::Text && f->length > 0 &&
              wert.size() > static_cast<std::size_t>(f->length))
            continue;
          variants.push_back(
              {ToUtf8("Feld ") + name + " Betrag " + wert, {set + Zitiert(wert)}, call});
        }
      alleBetraege.push_back(set + Zitiert(kBetragImmer));
    }
    if (!voll.empty()) {
      variants.push_back({ToUtf8("Feld ") + name + " volle Breite", {set + Zitiert(voll)}, call});
      nachDemAufruf(variants.back());
    }
    // A text field of one digit is a version or a kind, as a digit item is: its neighbours too
    // (in a full run; the bounded run's draw stays the one its pending list was made with).
    const std::string ziffer = f->kind == FieldKind::Text ? f->Text() : std::string();
    if (options_.exploreSample == 0 && ziffer.size() == 1 && ziffer[0] >= '0' && ziffer[0] <= '9') {
      if (ziffer[0] > '0')
        variants.push_back({ToUtf8("Feld ") + name + " eins weniger",
                            {set + std::string(1, static_cast<char>(ziffer[0] - 1))},
                            call});
      if (ziffer[0] < '9')
        variants.push_back({ToUtf8("Feld ") + name + " eins mehr",
                            {set + std::string(1, static_cast<char>(ziffer[0] + 1))},
                            call});
    }
  }
  if (!letzteZeilen.empty())
    variants.push_back(
        {ToUtf8("jede gelesene Liste auf ihrer letzten Zeile"), letzteZeilen, call, true});
  if (!alleBetraege.empty())
    variants.push_back({ToUtf8("jedes gelesene Betragsfeld ") + kBetragImmer, alleBetraege, call});
  if (alleLeer.size() > 1) {
    variants.push_back({ToUtf8("jedes gelesene Feld leer"), alleLeer, call, true});
    nachDemAufruf(variants.back());
    variants.back().always = false;
  } else if (alleLeer.size() == 1) {
    // The one field's own variant.
    for (Variant& v : variants)
      if (v.before == alleLeer) v.always = true;
  }

  // The office's other currency (both where the scenario sets none).
  for (const std::string waehrung : {"DM", "EUR"})
    if (waehrung != currency_)
      variants.push_back(
          {ToUtf8("Währung ") + waehrung, {"office D_OF_KO_WAEHRUNG=" + waehrung}, call});
  // The clock across the days on which a law changed.
  for (const std::string& tag : Stichtage())
    variants.push_back({ToUtf8("Uhr ") + tag, {"clock " + tag}, call});
  // The argument items.
  const int wort = ArgumentWort(s.words);
  if (wort > 0 && static_cast<int>(s.words.size()) > wort) {
    const std::vector<std::string> posten = PostenDerArgumente(s.words[wort]);
    // The item that holds the mode (the first or, for the event hooks, the second) stays.
    int modus = -1;
    for (int i = 0; i < 2 && i < static_cast<int>(posten.size()) && found.hasMode; ++i)
      if (IstZahl(posten[i]) && AnzahlLesen(posten[i], "", kJedeNummer).Wert() == found.mode) {
        modus = i;
        break;
      }
    // The field numbers of the call's mask and of the masks above it. An item the call takes
    // for a field number (its declaration names it, or the call looked that field up) is a
    // field, and a variant that names another field of them is the same call on other fields
    // (two items naming one field), not a value the call must bear; an item that only happens
    // to hold the number of a field (a layout number, a count) is a number like any other.
    std::set<long> felder;
    if (CKVI_Window* mask = MaskByName(s.words[2]))
      for (int ebene = 0; ebene >= -2; --ebene)
        if (CKVI_Window* at = mask->MaskAtLevel(ebene))
          for (const auto& [number, f] : at->Fields()) felder.insert(number);
    auto nenntFeld = [&felder](const std::string& text) {
      return IstZahl(text) && felder.count(AnzahlLesen(text, "", kJedeNummer).Wert()) != 0;
    };
    for (int i = 0; i < static_cast<int>(posten.size()); ++i) {
      if (i == modus) continue;
      const std::string& item = posten[i];
      std::vector<std::pair<std::string, std::string>> werte = {{"leer", ""}, {"= 0", "0"}};
      if (IstZahl(item)) {
        const std::string ziffern = item[0] == '-' ? item.substr(1) : item;
        werte.emplace_back("negativ", item[0] == '-' || item == "0" ? "-1" : "-" + item);
        werte.emplace_back("keine Zahl", item + "x");
        werte.emplace_back("volle Breite", std::string(ziffern.size(), '9'));
        werte.emplace_back("über die Breite", "1" + std::string(ziffern.size(), '0'));
        // A digit alone is a sub-mode or a kind more often than not: its neighbours too.
        if (ziffern.size() == 1 && item[0] != '-') {
          if (item != "0") werte.emplace_back("eins weniger", std::string(1, item[0] - 1));
          if (item != "9") werte.emplace_back("eins mehr", std::string(1, item[0] + 1));
        }
      } else {
        werte.emplace_back("über die Breite", item + std::string(256, 'X'));
      }
      // A date item: the days on which a law changed.
      if (IstDatumstext(item))
        for (const std::string& tag : Stichtage()) werte.emplace_back("Datum", tag);
      for (const auto& [name, wert] : werte) {
        if (wert == item || (found.fieldItems.count(i) && nenntFeld(wert))) continue;
        std::vector<std::string> neu = posten;
        neu[i] = wert;
        std::vector<std::string> words = s.words;
        words[wort] = Verbunden(neu);
        const bool zeigen = !wert.empty() && wert.size() <= 12 && name != "= 0";
        variants.push_back({ToUtf8("Posten " + std::to_string(i) + " " + name) +
                                (zeigen ? " (" + wert + ")" : std::string()),
                            {},
                            AlsZeile(words)});
      }
    }
  }

  return variants;
}

bool Scenario::ExploreAndRun(const Statement& s, const std::string& source) {
  if ((database_ && database_->Engine().InTransaction()) ||
      (options_.exploreLine && options_.exploreLine != s.lineNo))
    return Execute(s);
  World before;
  if (!Capture(before)) {
    std::cerr << options_.exploreName << ":" << s.lineNo
              << ToUtf8(": Zustand nicht lesbar; keine Varianten\n");
    return Execute(s);
  }
  // The call as the scenario makes it runs here, as the scenario's own step, and tells what it
  // reads, its mode and what the checks find in it (a variant finds only what that run does
  // not); a copy made before it keeps the state before the call and runs the variants from it
  // once it knows those. The state after the call is put back when the copy is done.
  bool ran = false;
  bool lost = false;
  World after;
  const std::vector<std::string> results = InWaitingCopy(
      [&](const std::string& told, const Emit& emit) { RunVariants(s, before, told, emit); },
      [&] {
        Options checks = options_;
        options_.checkSums = options_.checkBytes = options_.checkStale = options_.checkDigits =
            options_.checkEra = true;
        watchReads_ = true;
        Gelesen().clear();
        ErstenModusVergessen();
        const std::size_t from = findings_.size();
        // What the call prints under it says whether it wrote something (a box is no writing);
        // the output goes on to the scenario's as it comes.
        Mitschrift mitschrift(out_.rdbuf());
        out_.rdbuf(&mitschrift);
        ran = Execute(s);
        out_.rdbuf(mitschrift.Weiter());
        watchReads_ = false;
        options_ = checks;
        std::string told;
        if (SchriebEtwas(mitschrift.Text())) told += std::string("A") + '\0';
        long modus = 0;
        if (ErsterModus(&modus)) told += "M" + std::to_string(modus) + '\0';
        for (const auto& [mask, number] : Gelesen())
          told += "F" + MaskName(mask) + " " + std::to_string(number) + '\0';
        const int wort = ArgumentWort(s.words);
        const std::vector<std::string> posten = wort > 0 && static_cast<int>(s.words.size()) > wort
                                                    ? PostenDerArgumente(s.words[wort])
                                                    : std::vector<std::string>();
        for (int item : FeldPosten(posten, MaskByName(s.words[2]), kvi::LetzterAufruf().erklaerung))
          told += "I" + std::to_string(item) + '\0';
        for (std::size_t i = from; i < findings_.size(); ++i)
          told += "B" + OhneAnweisung(findings_[i]) + '\0';
        findings_.resize(from);
        if (!ran) return std::string();  // the scenario stops here: no variants
        if (!Capture(after)) {
          lost = true;
          return std::string();
        }
        return told;
      });
  if (ran && (lost || !Restore(after))) {
    std::cerr << options_.exploreName << ":" << s.lineNo
              << ToUtf8(
                     ": Zustand nach dem Aufruf nicht wiederhergestellt; die Erkundung endet "
                     "hier\n");
    options_.explore = false;
    return ran;
  }
  // What the copy reports: per variant that found something its name, the statements before
  // its call, the call and the findings, then the end of the variant ("E"; "D" drops one that
  // found what an earlier variant found); the counts; a state it could not put back. A copy that
  // ended irregularly says so in a line of its own, a finding of the variant that ran then.
  Variant variant;
  bool open = false;
  std::vector<std::string> befunde;
  for (const std::string& line : results) {
    if (line.empty()) continue;
    const std::string rest = line.substr(1);
    switch (line[0]) {
      case 'N':
        variant = Variant{rest, {}, {}};
        open = true;
        befunde.clear();
        break;
      case 'P':
        variant.before.push_back(rest);
        break;
      case 'C':
        variant.call = rest;
        break;
      case 'B':
        befunde.push_back(rest);
        break;
      case 'E':
      case 'D':
        if (line[0] == 'E' && !befunde.empty()) ReportVariant(s, source, variant, befunde);
        open = false;
        befunde.clear();
        break;
      case 'Z':
        ++exploredCalls_;
        exploredVariants_ += std::atoi(rest.c_str());
        break;
      case 'X':
        std::cerr << options_.exploreName << ":" << s.lineNo
                  << ToUtf8(": Zustand nicht wiederhergestellt; die Erkundung endet hier\n");
        options_.explore = false;
        break;
      default:
        if (!open) {
          variant = Variant{ToUtf8("Erkundung"), {}, AlsZeile(s.words)};
          open = true;
        }
        befunde.push_back(ToUtf8(line));
        break;
    }
  }
  if (open && !befunde.empty()) ReportVariant(s, source, variant, befunde);
  return ran;
}

void Scenario::RunVariants(const Statement& s, const World& before, const std::string& told,
                           const Emit& emit) {
  if (told.empty()) return;
  Discovery found;
  for (std::size_t at = 0; at < told.size();) {
    std::size_t end = told.find('\0', at);
    if (end == std::string::npos) end = told.size();
    const std::string line = told.substr(at, end - at);
    at = end + 1;
    if (line.starts_with("M")) {
      found.hasMode = true;
      found.mode = AnzahlLesen(line.substr(1), "", kJedeNummer).Wert();
    } else if (line.starts_with("F")) {
      const std::size_t blank = line.find(' ');
      if (blank != std::string::npos && line.substr(1, blank - 1) != "?")
        found.fields.emplace_back(line.substr(1, blank - 1),
                                  AnzahlLesen(line.substr(blank + 1), "", kJedeNummer).Wert());
    } else if (line == "A") {
      found.writes = true;
    } else if (line.starts_with("I")) {
      found.fieldItems.insert(
          static_cast<int>(AnzahlLesen(line.substr(1), "", kJedeNummer).Wert()));
    } else if (line.starts_with("B")) {
      found.findings.insert(line.substr(1));
    }
  }
  // The state before the call: the call ran in the process this one is a copy of, which holds
  // open the databases it made.
  if (!Restore(before, true)) {
    emit("X");
    return;
  }

  std::vector<Variant> variants = Variants(s, found);
  // The repeat runs last, in this copy itself: it costs no copy of the process.
  std::vector<Variant> wiederholungen;
  for (Variant& v : variants)
    if (v.repeat) wiederholungen.push_back(std::move(v));
  std::erase_if(variants, [](const Variant& v) { return v.repeat; });
  // A sample of them drawn with the seed: the same variants of the same call on every run with
  // that seed. The variants run always are no part of the draw.
  if (options_.exploreSample > 0) {
    // A call that wrote nothing (a refusal, a look-up that shows a box) has no output for an
    // emptied field or a last line to leave wrong: its variants run always join the draw.
    if (!found.writes)
      for (Variant& v : variants) v.always = false;
    for (Variant& v : variants) v.refusedToo = !v.always;
    std::vector<Variant> drawn;
    for (Variant& v : variants)
      if (!v.always) drawn.push_back(std::move(v));
    std::erase_if(variants, [](const Variant& v) { return !v.always; });
    std::seed_seq seed{options_.exploreSeed, NamensZahl(options_.exploreName),
                       static_cast<uint32_t>(s.lineNo)};
    std::mt19937 random(seed);
    std::shuffle(drawn.begin(), drawn.end(), random);
    if (drawn.size() > static_cast<std::size_t>(options_.exploreSample))
      drawn.resize(static_cast<std::size_t>(options_.exploreSample));
    for (Variant& v : drawn) variants.push_back(std::move(v));
  }
  for (Variant& v : wiederholungen) variants.push_back(std::move(v));
  emit("Z" + std::to_string(variants.size()));
  // What the variants of this call found so far: a variant that finds what an earlier one found
  // (the same texts, its statement aside) adds nothing.
  std::set<std::set<std::string>> schonGefunden;
  for (std::size_t v = 0; v < variants.size(); ++v) {
    const Variant& variant = variants[v];
    // The last variant runs in this copy itself, which ends after it: it is named before it
    // runs, so that a crash of this copy is the finding of that variant.
    const bool last = v + 1 == variants.size();
    auto name = [&] {
      emit("N" + variant.name);
      for (const std::string& line : variant.before) emit("P" + line);
      emit("C" + variant.call);
    };
    if (last) name();
    std::vector<std::string> befunde = InCopyUnless(last, [&] {
      // What comes before the call runs unchecked (the call before a repeat is the test
      // command's check_twice_<name>); the call under every check, or after the call as the
      // scenario makes it under the check of output left standing alone. The repeat runs under
      // the checks that cost no copy of the process.
      options_.checkTwice = options_.checkRefused = options_.checkSums = options_.checkBytes =
          options_.checkStale = options_.checkDigits = options_.checkEra = false;
      silentRun_ = true;
      findings_.clear();
      std::vector<std::string> lines;
      for (const std::string& line : variant.before)
        if (!RunLine(line, s.lineNo)) return lines;  // a variant the scenario can not make
      options_.checkStale = true;
      options_.checkSums = options_.checkBytes = options_.checkDigits = options_.checkEra =
          !variant.afterTheCall;
      options_.checkTwice = !variant.afterTheCall && !variant.repeat;
      options_.checkRefused = options_.checkTwice && variant.refusedToo;
      findings_.clear();
      lastInCopy_ = true;  // the copy ends after the variant's call
      if (!RunLine(variant.call, s.lineNo)) return lines;
      for (const std::string& befund : findings_) {
        if (found.findings.count(OhneAnweisung(befund)) || SchonGleicherArt(befund, found.findings))
          continue;
        const std::string neu = OhneBekannteFelder(befund, found.findings);
        if (!neu.empty()) lines.push_back(neu);
      }
      return lines;
    });
    if (!last && !Restore(before, true)) {
      emit("X");
      return;
    }
    // A copy that ended irregularly says so in this program's code page.
    for (std::string& befund : befunde)
      if (befund.find("Zeile ") != 0) befund = ToUtf8(befund);
    std::set<std::string> texte;
    for (const std::string& befund : befunde) texte.insert(OhneAnweisung(befund));
    if (befunde.empty() || !schonGefunden.insert(texte).second) {
      if (last) emit("D");
      continue;
    }
    if (!last) name();
    for (const std::string& befund : befunde) emit("B" + befund);
    emit("E");
  }
}

void Scenario::ReportVariant(const Statement& s, const std::string& source, const Variant& variant,
                             const std::vector<std::string>& befunde) {
  const std::string wo = options_.exploreName + ":" + std::to_string(s.lineNo);
  std::set<std::string> arten;
  for (const std::string& befund : befunde) arten.insert(ArtDesBefunds(befund));
  // Known and still open: named in the pending list with this place and check.
  bool offen = true;
  for (const std::string& art : arten)
    if (!pending_.count(wo + " " + art)) offen = false;
  ++(offen ? exploredPending_ : exploredFindings_);
  std::ostringstream text;
  text << (offen ? "Bekannt, offen: " : "Befund: ") << wo << " "
       << source.substr(0, source.find('\n')) << "\n  Variante: " << variant.name << "\n";
  for (const std::string& art : arten) text << ToUtf8("  Prüfung: ") << art << "\n";
  for (const std::string& befund : befunde) text << "  " << befund << "\n";
  std::cerr << text.str();
  if (options_.exploreFindings.empty()) return;
  // The scenario of the finding: the example up to the call, the variant, the call.
  const std::string stem = fs::path(options_.exploreName).stem().string();
  fs::create_directories(options_.exploreFindings);
  fs::path file;
  for (int n = 1;; ++n) {
    file = options_.exploreFindings /
           (stem + "_" + std::to_string(s.lineNo) + "_" + std::to_string(n) + ".scn");
    if (!fs::exists(file)) break;
  }
  std::ofstream out(file, std::ios::binary);
  out << "# Found by the explorer of calls in examples/" << options_.exploreName << ", line "
      << s.lineNo << ":\n#   " << source.substr(0, source.find('\n'))
      << "\n# Variant: " << variant.name << "\n";
  for (const std::string& art : arten) out << "# Check: " << art << "\n";
  out << "# kvihost --check-last --check-twice --check-refused --check-sums --check-bytes"
      << (arten.count("stale") ? " --check-stale" : "")
      << (arten.count("digits") ? " --check-digits" : "")
      << (arten.count("era") ? " --check-era" : "") << " " << file.filename().string()
      << " finds it again.\n";
  for (const std::string& befund : befunde) {
    std::istringstream lines(befund);
    for (std::string line; std::getline(lines, line);) out << "#   " << line << "\n";
  }
  for (const auto& [lineNo, statement] : sources_) out << statement;
  for (const std::string& line : variant.before) out << line << "\n";
  out << variant.call << "\n";
}

}  // namespace kvi::host
