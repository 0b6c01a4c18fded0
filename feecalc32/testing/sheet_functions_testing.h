// Helpers of the tests of KaViKorKostenBlattFunktion: the call, a finished one-instance sheet
// whose sums the recalculation can check, and the lines of the other lists of the billing masks
// (advance and interim invoices, payments, travel records) written by their columns.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/cost_sheet_fill_testing.h"
#include "feecalc32/testing/cost_sheet_support.h"

namespace kvi::testing {

using Blattzeilen = std::vector<std::string>;
using sheet_test::ExpectSheet;

inline int Funktion(CKVI_Window& mask, const std::string& args) {
  return KaViKorKostenBlattFunktion(&mask, 0, args.c_str());
}

// The recalculation items 3 to 10 of modes 10 and 11 name the settings fields of the sheet mask:
// flat-rate percentage, VAT rate, region marker, first flag, flat-rate maximum, table code,
// second flag, region percentage.
inline const std::string kNachrechnungsEinstellungen = "11,13,14,15,12,16,17,18";

// `text` right-aligned in `breite` characters (amounts as the lists show them).
inline std::string Rechts(const std::string& text, std::size_t breite = 12) {
  return text.size() >= breite ? text : std::string(breite - text.size(), ' ') + text;
}

// Underlines and rows of the end sum as the recalculation draws them.
inline std::string Strich(const char* kennung) {
  return Zeile("", kennung, {{50, "----------------"}});
}
inline std::string Doppelstrich(const char* kennung) {
  return Zeile("", kennung, {{50, "================"}});
}

// A finished instance "I. Instanz": a time fee of `gebuehr`, the sub-total, VAT at 19 %,
// then the `zusatz` rows, and the end sum `endsumme`.
inline Blattzeilen Instanz(const std::string& gebuehr, const std::string& mwst,
                           const Blattzeilen& zusatz, const std::string& endsumme,
                           const std::string& name = "I. Instanz") {
  Blattzeilen z = {
      Zeile(name, "_INST0"),
      BetragsZeile("Zeithonorar lt. Vereinbarung", "aZEIT0", gebuehr),
      Strich("ZWISU0"),
      BetragsZeile("Zwischensumme", "zWISU1", gebuehr),
      BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", mwst),
  };
  z.insert(z.end(), zusatz.begin(), zusatz.end());
  z.push_back(Strich("ENDSU0"));
  z.push_back(BetragsZeile("Endsumme " + name, "eNDSU1", endsumme));
  z.push_back(Doppelstrich("ENDSU2"));
  return z;
}

// A line of the list of advance and interim invoices, by its columns.
struct VorschussZeile {
  char art = 'V';
  std::string nummer = "0000012/26";
  std::string betrag{};  // 20-31: gross as listed, net once completed
  std::string offen{};   // 32-43
  char genommen = ' ';
  std::string beteiligter{};  // 77-88
  std::string datum{};        // 90-99
  std::string satzNummer{};   // 100-109
  char zahlungen = ' ';
  std::string marke{};  // 111-115
  std::string satz{};   // 116-120
  std::string brutto{};
  std::string gezahlt{};
  std::string zweiter{};
  char erhoeht = ' ';
  std::string erhoehung{};
  std::string erhoehungZahlung{};
  std::string kopierkosten{};

  std::string Text() const {
    auto betragText = [](const std::string& b) { return b.empty() ? b : Rechts(b); };
    return Linie({{0, std::string(1, art)},
                  {1, nummer},
                  {20, betragText(betrag)},
                  {32, betragText(offen)},
                  {76, std::string(1, genommen)},
                  {77, beteiligter.empty() ? "" : Rechts(beteiligter)},
                  {90, datum},
                  {100, satzNummer.empty() ? "" : Rechts(satzNummer, 10)},
                  {110, std::string(1, zahlungen)},
                  {111, marke},
                  {116, satz},
                  {121, betragText(brutto)},
                  {133, betragText(gezahlt)},
                  {145, betragText(zweiter)},
                  {157, std::string(1, erhoeht)},
                  {158, betragText(erhoehung)},
                  {170, betragText(erhoehungZahlung)},
                  {182, betragText(kopierkosten)}},
                 194);
  }
};

// Fills a list field of a mask (a multiple-selection list when `mehrfach`) and selects `gewaehlt`.
inline TListBox& ListeFuellen(CKVI_Window& mask, int feld, const Blattzeilen& zeilen,
                              std::vector<int> gewaehlt = {}, bool mehrfach = true) {
  mask.AddField(feld, mehrfach ? FieldKind::MultiList : FieldKind::List);
  auto& liste = *static_cast<TListBox*>(mask.Field(feld)->control.get());
  for (const std::string& z : zeilen) liste.AddString(z.c_str());
  for (int i : gewaehlt) {
    if (mehrfach)
      liste.SetSelIndexes(&i, 1, true);
    else
      liste.SetSelIndex(i);
  }
  return liste;
}

}  // namespace kvi::testing
