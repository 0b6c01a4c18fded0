#include "sheetcore/document_tables/table_commands.h"

#include "history32/history32.h"
#include "officecore3/texts.h"

namespace kvi {

namespace {

// The alignment codes the document view knows: left, right, centred, justified. Anything else a
// layout record holds (damaged, or typed by hand) is printed left-aligned, so that no byte of it
// reaches the command.
std::string Ausrichtung(std::string_view code) {
  for (const char* known : {"ql", "qr", "qc", "qj"})
    if (code == known) return known;
  return "ql";
}

}  // namespace

std::string ZellText(std::string_view text) {
  std::string zelle;
  zelle.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '|':
        zelle += "¦";
        break;
      case '\r':
      case '\n':
      case '\t':
        zelle += ' ';  // a line end or tab would split the command
        break;
      case '{':
      case '}':
      case '\\':
        zelle += '\\';
        zelle += c;
        break;
      default:
        zelle += c;
    }
  }
  return zelle;
}

std::vector<std::string> SpaltenBefehle(const std::vector<double>& breiten,
                                        const std::vector<std::string>& formate) {
  std::string breite = "SpaltenBreite";
  for (double b : breiten) {
    breite += ',';
    breite += FixedText(b, 2);
  }
  std::string format = "SpaltenFormat,";
  for (std::size_t i = 0; i < formate.size(); ++i) {
    format += i ? ",\\" : "\\";
    format += Ausrichtung(formate[i]);
  }
  return {"Spalten," + std::to_string(breiten.size()), breite, format};
}

DokumentTabelle::DokumentTabelle(TDocView& view, const char* name)
    : view_(view), nummer_(view.CreateTable(name ? name : "")) {}

void DokumentTabelle::Befehl(const std::string& command) {
  view_.AddToTable(nummer_, command.c_str());
}

void DokumentTabelle::SpaltenSetzen(const std::vector<double>& breiten,
                                    const std::vector<std::string>& formate) {
  for (const std::string& befehl : SpaltenBefehle(breiten, formate)) Befehl(befehl);
}

void DokumentTabelle::Zeile(const std::vector<std::string>& zellen) {
  std::string zeile = "Daten,";
  for (std::size_t i = 0; i < zellen.size(); ++i) zeile += (i ? "|" : "") + zellen[i];
  Befehl(zeile);
}

}  // namespace kvi
