// Helpers of the tests of the frame-fee masks: the cost-sheet mask with its list, the fee mask
// opened by it (or by a mask in between), fields named by the numbers of their items, and sheet
// lines written as texts at their columns.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace kvi::testing {

// The cost-sheet mask K, whose list is field 1, a mask Z opened by it, and the fee mask F: opened
// by K (the list is "the mask above") or by Z (the list is "the mask above that one").
struct GebuehrenMasken {
  explicit GebuehrenMasken(bool zweiDarueber = false)
      : K(nullptr, nullptr, "Kostenblatt"),
        Z(nullptr, &K, "Zwischen"),
        F(nullptr, zweiDarueber ? static_cast<TWindow*>(&Z) : &K, "Gebühren") {
    K.AddField(1, FieldKind::List);
  }

  // Fields of the numbers given, with their values.
  static void Texte(CKVI_Window& mask, std::initializer_list<std::pair<int, std::string>> felder,
                    int laenge = 50) {
    for (const auto& [feld, text] : felder) {
      if (!mask.Field(feld)) mask.AddField(feld, FieldKind::Text, laenge);
      WriteText(&mask, 0, feld, text);
    }
  }
  static void Zahlen(CKVI_Window& mask, std::initializer_list<std::pair<int, double>> felder) {
    for (const auto& [feld, wert] : felder) {
      if (!mask.Field(feld)) mask.AddField(feld, FieldKind::Double);
      WriteDouble(&mask, 0, feld, wert);
    }
  }
  static void Ganzzahlen(CKVI_Window& mask, std::initializer_list<std::pair<int, long>> felder) {
    for (const auto& [feld, wert] : felder) {
      if (!mask.Field(feld)) mask.AddField(feld, FieldKind::Long);
      WriteLong(&mask, 0, feld, static_cast<int32_t>(wert));
    }
  }
  // Empty text fields for every item from `von` to `bis` that F does not have yet.
  void LeereTexte(int von, int bis) {
    for (int f = von; f <= bis; ++f)
      if (!F.Field(f)) F.AddField(f, FieldKind::Text, 50);
  }

  TListBox& Blatt() { return *static_cast<TListBox*>(K.Field(1)->control.get()); }
  void Setzen(const std::vector<std::string>& zeilen, int markiert) {
    Blatt().ClearList();
    for (const std::string& z : zeilen) Blatt().AddString(z.c_str());
    Blatt().SetSelIndex(markiert);
  }
  std::vector<std::string> Zeilen() { return Blatt().Items(); }

  CKVI_Window K;
  CKVI_Window Z;
  CKVI_Window F;
};

// "1,2,...,n" behind the mode: every item names the field of its own number.
inline std::string Posten(int modus, int n) {
  std::string args = std::to_string(modus);
  for (int i = 1; i <= n; ++i) args += "," + std::to_string(i);
  return args;
}

// A sheet line: `text` at column 0, `code` and its row digit at 75, the amount (12 characters
// right-aligned) at 50 with its currency, and further texts at their columns.
inline std::string BlattZeile(const std::string& text, const std::string& code,
                              const std::string& betrag = "", const std::string& waehrung = "DM",
                              std::initializer_list<std::pair<int, std::string>> teile = {}) {
  std::string line = Linie(teile);
  line.replace(0, text.size(), text);
  line.replace(75, code.size(), code);
  if (!betrag.empty()) {
    const std::string b =
        std::string(12 - betrag.size(), ' ') + betrag + (waehrung == "DM" ? " DM" : " EUR");
    line.replace(50, b.size(), b);
  }
  return line;
}

// The instance header and the empty last line of the sheets of the tests.
inline const std::string kInstanzKopf = BlattZeile("I. Instanz", "_INST0");
inline const std::string kLeerZeile = BlattZeile("", "_LEER0");

// Compares a sheet line by line; a failure names the row.
inline void ExpectBlatt(const std::vector<std::string>& soll, const std::vector<std::string>& ist,
                        const std::string& name) {
  EXPECT_EQ(soll.size(), ist.size()) << name << ": number of rows";
  for (std::size_t i = 0; i < soll.size() && i < ist.size(); ++i)
    EXPECT_EQ(soll[i], ist[i]) << name << ", row " << i;
}

}  // namespace kvi::testing
