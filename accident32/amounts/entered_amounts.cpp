#include "accident32/amounts/entered_amounts.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace kvi::unfall {

namespace {

bool KeineZahl(CKVI_Window* mask, std::string_view text, const char* was) {
  const std::string meldung =
      std::string(was) + " „" + std::string(text) + "“ ist keine Zahl. Es wurde nichts geändert.";
  MessageWithCaption(mask, meldung.c_str(), "Fehler");
  return false;
}

std::string_view OhneRaender(std::string_view text) {
  const std::size_t anfang = text.find_first_not_of(' ');
  if (anfang == std::string_view::npos) return {};
  return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

}  // namespace

bool FeldBetrag(CKVI_Window* mask, int field, const char* was, double lowest, double highest,
                double& wert) {
  const int groesse = std::max(FeldLength(mask, 0, field) + 1, 64);
  const std::string text = ReadText(mask, 0, field, groesse);
  double gelesen = 0;
  if (StringToDouble(&gelesen, text.c_str()) != 0) return KeineZahl(mask, OhneRaender(text), was);
  // A typed field gives its value exactly; its text shows it rounded to the field's decimals.
  wert = ReadDouble(mask, 0, field);
  return ZahlImBereich(mask, was, wert, lowest, highest);
}

bool TextBetrag(CKVI_Window* mask, std::string_view text, const char* was, double lowest,
                double highest, double& wert) {
  const std::string t(text.substr(0, text.find('\0')));
  if (StringToDouble(&wert, t.c_str()) != 0) return KeineZahl(mask, OhneRaender(t), was);
  return ZahlImBereich(mask, was, wert, lowest, highest);
}

bool TextGanzzahl(CKVI_Window* mask, std::string_view text, const char* was, long lowest,
                  long highest, long& wert) {
  const std::string t(OhneRaender(text.substr(0, text.find('\0'))));
  wert = 0;
  if (!t.empty()) {
    errno = 0;
    char* ende = nullptr;
    wert = std::strtol(t.c_str(), &ende, 10);
    if (ende != t.c_str() + t.size() || errno == ERANGE) return KeineZahl(mask, t, was);
  }
  if (wert >= lowest && wert <= highest) return true;
  const std::string meldung = std::string(was) + " " + std::to_string(wert) +
                              " liegt nicht zwischen " + std::to_string(lowest) + " und " +
                              std::to_string(highest) + ". Es wurde nichts geändert.";
  MessageWithCaption(mask, meldung.c_str(), "Fehler");
  return false;
}

}  // namespace kvi::unfall
