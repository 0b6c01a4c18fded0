#include "enforce32/client_reports/report_fields.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "enforce32/amounts/amount_text.h"
#include "officecore3/dates.h"
#include "officecore3/texts.h"

namespace kvi::zv::meldung {

namespace {

// The amount text without thousands points in `width` characters, or nothing.
std::optional<std::string> OhnePunkt(double betrag, int width) {
  if (width < 4) return std::nullopt;
  // An amount that rounds to 0 has no minus: the files would show "-0,00" or "00-000".
  if (RoundDecimal(betrag, 2) == 0) betrag = 0;
  std::vector<char> text(static_cast<std::size_t>(width) + 1, ' ');
  text[static_cast<std::size_t>(width)] = '\0';
  if (!BetragOhnePunkt(text.data(), width, betrag, 2)) return std::nullopt;
  return std::string(text.data(), static_cast<std::size_t>(width));
}

char* InPuffer(const std::optional<std::string>& feld, int width, char* text) {
  if (!feld) {
    std::memset(text, ' ', static_cast<std::size_t>(width > 0 ? width : 0));
    text[width > 0 ? width : 0] = '\0';
    return nullptr;
  }
  std::memcpy(text, feld->data(), feld->size());
  text[feld->size()] = '\0';
  return text;
}

}  // namespace

// Whole cents in `width` digits: the comma text made one character wider, its comma taken out,
// every blank a '0' ("015000" for 150,00 in 6, "999999" for 9.999,99). Only an amount whose cents
// need more digits than the field holds does not fit. A digit field has no place for a sign: a
// negative amount does not fit either (the insurer would read "0000-500" as another figure or not
// at all).
std::optional<std::string> Nullgefuellt(double betrag, int width) {
  if (width < 3 || RoundDecimal(betrag, 2) < 0) return std::nullopt;
  std::optional<std::string> text = OhnePunkt(betrag, width + 1);
  if (!text) return std::nullopt;
  text->erase(text->size() - 3, 1);
  for (char& c : *text)
    if (c == ' ') c = '0';
  return text;
}

// A point in the text, should one stand there, goes: the characters before it move one place to
// the right and a blank comes first.
std::optional<std::string> MitKomma(double betrag, int width) {
  std::optional<std::string> text = OhnePunkt(betrag, width);
  if (!text) return std::nullopt;
  for (std::size_t punkt = text->find('.'); punkt != std::string::npos; punkt = text->find('.')) {
    text->erase(punkt, 1);
    text->insert(0, 1, ' ');
  }
  return text;
}

char* BetragNullgefuellt(double betrag, int width, char* text) {
  return InPuffer(Nullgefuellt(betrag, width), width, text);
}

char* BetragMitKomma(double betrag, int width, char* text) {
  return InPuffer(MitKomma(betrag, width), width, text);
}

std::string ReferenzUmgestellt(std::string_view referenz) {
  std::string acht = Gefuellt(referenz, 8);
  return acht.substr(0, 5) + acht.substr(6, 2) + acht[5];
}

bool VorUmstellung(unsigned short stichtag) {
  static const unsigned short umstellung = KVI_Datum().KVI_DateToJulian(25, 3, 2002);
  return stichtag == KVI_NO_DATE || stichtag < umstellung;
}

namespace {

std::string Datum(unsigned short tag, bool jahrVorn) {
  int d = 0, m = 0, y = 0;
  if (!KVI_Datum().KVI_JulianToDate(tag, &d, &m, &y)) return jahrVorn ? "00000000" : "000000";
  char text[16];
  if (jahrVorn)
    std::snprintf(text, sizeof text, "%04d%02d%02d", y, m, d);
  else
    std::snprintf(text, sizeof text, "%02d%02d%02d", d, m, y % 100);
  return text;
}

}  // namespace

std::string DatumJahrVorn(unsigned short tag) {
  return Datum(tag, true);
}

std::string DatumTagVorn(unsigned short tag) {
  return Datum(tag, false);
}

std::string Bereinigt(std::string_view text, std::size_t breite, bool semikolon) {
  std::string feld(text.substr(0, breite));
  for (char& c : feld)
    if (c == '\0' || c == '\r' || c == '\n' || (semikolon && c == ';')) c = ' ';
  return feld;
}

std::string Gefuellt(std::string_view text, std::size_t breite, bool semikolon) {
  std::string feld = Bereinigt(text, breite, semikolon);
  feld.resize(breite, ' ');
  return feld;
}

}  // namespace kvi::zv::meldung
