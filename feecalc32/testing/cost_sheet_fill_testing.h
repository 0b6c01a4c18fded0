// Helpers of the tests of KaViKorKostenBlattFuellen: a cost-sheet mask with its settings and an
// entry mask opened by it, lines written as texts at their columns, and the call itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/office_testing.h"

namespace kvi::testing {

// Field numbers of the cost-sheet mask K.
namespace k {
constexpr int kBlatt = 10;
constexpr int kProzent = 11;  // flat-rate percentage
constexpr int kHoechst = 12;  // flat-rate maximum
constexpr int kMwst = 13;
constexpr int kRegion = 14;  // region marker
constexpr int kMitFaktor = 15;
constexpr int kTabelle = 16;
constexpr int kOhneFaktor = 17;
constexpr int kRegionProzent = 18;
constexpr int kWaehrung = 19;
}  // namespace k

// A cost-sheet mask K whose sheet list is field 10, with the recalculation settings in fields
// 11 to 19 (P items 6-12, 15, 16 of mode 1 and their like), and an entry mask E opened by it.
struct Blatt {
  explicit Blatt(const std::string& waehrung = "EUR", const std::string& tabelle = "RVG",
                 CKVI_IsamKavi* db = nullptr)
      : K(db, nullptr, "Kostenblatt"), E(db, &K, "Eingabe") {
    K.AddField(k::kBlatt, FieldKind::List);
    K.AddField(k::kProzent, FieldKind::Double);
    K.AddField(k::kHoechst, FieldKind::Double);
    K.AddField(k::kMwst, FieldKind::Double);
    K.AddField(k::kRegion, FieldKind::Text, 5);
    K.AddField(k::kMitFaktor, FieldKind::Text, 1);
    K.AddField(k::kTabelle, FieldKind::Text, 3);
    K.AddField(k::kOhneFaktor, FieldKind::Text, 1);
    K.AddField(k::kRegionProzent, FieldKind::Double);
    K.AddField(k::kWaehrung, FieldKind::Text, 3);
    WriteText(&K, 0, k::kRegion, "WEST");
    WriteText(&K, 0, k::kTabelle, tabelle);
    WriteText(&K, 0, k::kWaehrung, waehrung);
    WriteText(&K, 0, k::kMitFaktor, "0");
    WriteText(&K, 0, k::kOhneFaktor, "0");
    WriteDouble(&K, 0, k::kProzent, 20);
    WriteDouble(&K, 0, k::kHoechst, 20);
    WriteDouble(&K, 0, k::kMwst, 19);
  }

  TListBox& Liste() { return *static_cast<TListBox*>(K.Field(k::kBlatt)->control.get()); }
  std::vector<std::string> Zeilen() { return Liste().Items(); }
  void Setzen(const std::vector<std::string>& zeilen, int markiert) {
    Liste().ClearList();
    for (const std::string& z : zeilen) Liste().AddString(z.c_str());
    Liste().SetSelIndex(markiert);
  }
  // Adds an entry-mask field of the given kind (text fields with `laenge` characters).
  void Feld(CKVI_Window& mask, int nummer, FieldKind art, const std::string& wert = "",
            int laenge = 50) {
    mask.AddField(nummer, art, art == FieldKind::Text ? laenge : 0);
    if (!wert.empty()) WriteText(&mask, 0, nummer, wert);
  }

  CKVI_Window K;
  CKVI_Window E;
};

// A sheet line: `text` at column 0, the given texts at their columns, code and row at 75.
inline std::string Zeile(const std::string& text, const std::string& kennung,
                         std::initializer_list<std::pair<int, std::string>> teile = {}) {
  std::string line = Linie(teile);
  line.replace(0, text.size(), text);
  line.replace(75, kennung.size(), kennung);
  return line;
}
// An amount line of the sheet (amount at 50-61 with " EUR" or " DM").
inline std::string BetragsZeile(const std::string& text, const std::string& kennung,
                                const std::string& betrag, const std::string& waehrung = "EUR",
                                std::initializer_list<std::pair<int, std::string>> teile = {}) {
  std::string line = Zeile(text, kennung, teile);
  std::string b =
      std::string(12 - betrag.size(), ' ') + betrag + (waehrung == "DM" ? " DM" : " EUR");
  line.replace(50, b.size(), b);
  return line;
}

// The instance header and the empty last line of the sheets of the tests.
inline const std::string kInst = Zeile("I. Instanz", "_INST0");
inline const std::string kLeer = Zeile("", "_LEER0");
// The rows between the header and the empty last line.
inline std::vector<std::string> Eingerahmt(const std::vector<std::string>& zeilen) {
  std::vector<std::string> blatt = {kInst};
  blatt.insert(blatt.end(), zeilen.begin(), zeilen.end());
  blatt.push_back(kLeer);
  return blatt;
}

// A finished instance: the header, the rows `oben`, a time fee of 100,00, the sub-total, VAT
// at 19 % of 19,00 and the end sum of 119,00, then the empty last line.
inline std::vector<std::string> FertigeInstanz(const std::vector<std::string>& oben = {}) {
  std::vector<std::string> blatt = {kInst};
  blatt.insert(blatt.end(), oben.begin(), oben.end());
  for (const std::string& z :
       {BetragsZeile("Zeitgebühr", "aZEIT0", "100,00"), Zeile("", "ZWISU0"),
        BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
        BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "19,00"), Zeile("", "ENDSU0"),
        BetragsZeile("Endsumme I. Instanz", "eNDSU1", "119,00"), Zeile("", "ENDSU2"), kLeer})
    blatt.push_back(z);
  return blatt;
}

inline int Fuellen(CKVI_Window& mask, const std::string& args) {
  return KaViKorKostenBlattFuellen(&mask, 0, args.c_str());
}

}  // namespace kvi::testing
