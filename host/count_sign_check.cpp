// The sign check of counted lines: see count_sign_check.h.
#include "host/count_sign_check.h"

#include <cctype>
#include <optional>
#include <set>

namespace kvi::host {

namespace {

// The words of a line (runs of characters without a blank).
std::vector<std::string> Woerter(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line + ' ') {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

bool NurZiffern(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A whole number without a decimal comma ("12", "-1"): a count.
std::optional<long> Anzahl(const std::string& word) {
  const std::string digits = word[0] == '-' ? word.substr(1) : word;
  if (!NurZiffern(digits) || digits.size() > 9) return std::nullopt;
  const long n = std::stol(digits);
  return word[0] == '-' ? -n : n;
}

// An amount as a list shows it: digits with thousands points, a decimal comma and two cents
// ("1.234,50", "-6,00").
std::optional<double> Betrag(const std::string& word) {
  std::string text = word[0] == '-' ? word.substr(1) : word;
  const std::size_t komma = text.find(',');
  if (komma == std::string::npos || komma == 0 || text.size() - komma != 3) return std::nullopt;
  std::string ganz;
  for (char c : text.substr(0, komma))
    if (c != '.') ganz += c;
  const std::string cent = text.substr(komma + 1);
  if (!NurZiffern(ganz) || !NurZiffern(cent) || ganz.size() > 12) return std::nullopt;
  const double betrag = std::stod(ganz) + std::stod(cent) / 100.0;
  return word[0] == '-' ? -betrag : betrag;
}

}  // namespace

std::vector<std::string> AnzahlVorzeichenPruefen(const std::vector<std::string>& before,
                                                 const std::vector<std::string>& lines) {
  constexpr std::size_t kKostenblattZeile = 80;
  const std::set<std::string> known(before.begin(), before.end());
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.size() >= kKostenblattZeile || known.count(line)) continue;
    // The first count of the line and the first amount behind it.
    std::optional<long> anzahl;
    std::string gezaehlt;
    for (const std::string& word : Woerter(line)) {
      if (!anzahl) {
        anzahl = Anzahl(word);
        if (anzahl) gezaehlt = word;
        continue;
      }
      const std::optional<double> betrag = Betrag(word);
      if (!betrag) continue;
      // A count of nothing, or less than nothing, prices nothing; a count prices no credit.
      if ((*anzahl <= 0 && *betrag != 0) || (*anzahl > 0 && *betrag < 0))
        found.push_back("\"" + line + "\": Anzahl " + gezaehlt + ", Betrag " + word);
      break;
    }
  }
  return found;
}

}  // namespace kvi::host
