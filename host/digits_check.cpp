// The check of amounts refused as too wide (--check-digits): a box or message of a call that says
// an amount does not fit its places ("Der Betrag 150,00 passt nicht in die 6 Stellen", "... ist
// breiter als 12 Stellen", "... hat mehr als 5 Stellen") while the amount fits them is a finding.
// An amount fits N places when its whole cents, written with a decimal comma and its sign, take
// at most N characters (0,01 takes four: "0,01"); a field of digits without comma (zero-filled
// whole cents) holds one place more, which the check leaves to the field's own test, so that it
// never blames a refusal that is right under either form. The amount is the first one the text
// names, with a decimal comma (thousands parted by points) or a decimal point ("150.00").
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "host/scenario.h"
#include "host/world.h"
#include "winapi/journal.h"

namespace kvi::host {

namespace {

// The amount a text names first, and whether it names one.
bool BetragImText(const std::string& text, double& betrag) {
  static const std::regex kBetrag(R"((-?)(\d{1,3}(?:\.\d{3})+|\d+)([,.])(\d\d)(?!\d))");
  std::smatch m;
  if (!std::regex_search(text, m, kBetrag)) return false;
  std::string ganz = m[2].str();
  if (m[3].str() == ".") {
    if (ganz.find('.') != std::string::npos) return false;  // no amount in either form
  } else {
    std::erase(ganz, '.');
  }
  betrag = std::stod(ganz + "." + m[4].str());
  if (!m[1].str().empty()) betrag = -betrag;
  return true;
}

// The places a refusal says the amount does not fit: "passt nicht in (die) N Stellen", "breiter
// als N Stellen", "mehr als N Stellen" (or Ziffern); 0 for a text that says no such thing.
int StellenDerAblehnung(const std::string& text) {
  static const std::regex kStellen(
      R"((?:passt nicht in (?:die )?|breiter als |mehr als )(\d+) (?:Stellen|Ziffern))");
  std::smatch m;
  if (!std::regex_search(text, m, kStellen)) return 0;
  return std::stoi(m[1].str());
}

// The characters an amount takes with a decimal comma and its sign, its cents whole.
int Zeichen(double betrag) {
  const double cent = std::round(std::fabs(betrag) * 100);
  int ziffern = 1;
  for (double rest = cent; rest >= 10; rest = std::floor(rest / 10)) ++ziffern;
  return std::max(ziffern, 3) + 1 + (betrag < 0 && cent > 0 ? 1 : 0);
}

}  // namespace

void Scenario::CheckDigits(const Statement& s, std::size_t journalFrom) {
  const auto& entries = kvi::Journal::Instance().Entries();
  std::vector<std::string> refused;
  for (std::size_t i = journalFrom; i < entries.size(); ++i) {
    const kvi::JournalEntry& e = entries[i];
    if (e.kind != kvi::JournalEntry::Kind::Box && e.kind != kvi::JournalEntry::Kind::Message)
      continue;
    const int stellen = StellenDerAblehnung(e.text);
    double betrag = 0;
    if (stellen == 0 || !BetragImText(e.text, betrag) || Zeichen(betrag) > stellen) continue;
    refused.push_back("[" + e.caption + "] " + e.text);
  }
  if (!refused.empty())
    Finding(s, "Betrag abgelehnt, der in seine Stellen passt (ganze Cent mit Komma):", refused);
}

}  // namespace kvi::host
