#include "feecalc32/billing_masks/list_lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kvi::abrechnung {

std::string Zeile(const TListBox& liste, int index) {
  if (index < 0 || index >= liste.GetCount()) return {};
  return liste.Items()[static_cast<std::size_t>(index)];
}

std::string Spalten(const std::string& zeile, Spalte spalte) {
  const auto start = static_cast<std::size_t>(spalte.start);
  return start < zeile.size() ? zeile.substr(start, static_cast<std::size_t>(spalte.breite))
                              : std::string();
}

long SpaltenZahl(const std::string& zeile, Spalte spalte) {
  return std::atol(Spalten(zeile, spalte).c_str());
}

void SpalteSetzen(std::string& zeile, Spalte spalte, std::string_view text) {
  const auto start = static_cast<std::size_t>(spalte.start);
  const auto breite = static_cast<std::size_t>(spalte.breite);
  if (zeile.size() < start + breite) zeile.resize(start + breite, ' ');
  zeile.replace(start, breite, breite, ' ');
  zeile.replace(start, std::min(text.size(), breite), text.substr(0, breite));
}

void ZeileErsetzen(TListBox& liste, int index, const std::string& zeile) {
  liste.DeleteString(index);
  liste.InsertString(zeile.c_str(), index);
}

bool GleicherAnfang(const std::string& a, const std::string& b, std::size_t n) {
  return std::strncmp(a.c_str(), b.c_str(), n) == 0;
}

}  // namespace kvi::abrechnung
