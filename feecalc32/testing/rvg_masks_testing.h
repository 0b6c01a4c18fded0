// Helpers of the tests of the RVG fee entry (KaViKorRVG): three masks over an office database in
// EUR (G the file's mask, K the cost-sheet mask that G opened, E the entry mask that K opened),
// fields added where a test needs them, and the call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/cost_sheet_support.h"
#include "feecalc32/testing/office_testing.h"
#include "winapi/journal.h"

namespace rvg_test {

using sheet_test::Join;
using sheet_test::Row;
using sheet_test::Sheet;

class Masken {
 public:
  explicit Masken(const std::string& fixture = "")
      : office_(kvi::testing::OfficeCurrency("EUR") + fixture),
        g_(office_.Db(), nullptr, "Akte"),
        k_(office_.Db(), &g_, "Kostenblatt"),
        e_(office_.Db(), &k_, "RVG-Eingabe") {
    kvi::Journal::Instance().Clear();
  }

  CKVI_Window* G() { return &g_; }
  CKVI_Window* K() { return &k_; }
  CKVI_Window* E() { return &e_; }
  kvi::testing::TestOffice& Office() { return office_; }

  // A field of mask `m` with its value (added when the mask lacks it).
  static void Text(CKVI_Window* m, int feld, const std::string& wert, int laenge = 60) {
    if (!m->Field(feld)) m->AddField(feld, FieldKind::Text, laenge);
    kvi::WriteText(m, 0, feld, wert);
  }
  static void Zahl(CKVI_Window* m, int feld, double wert) {
    if (!m->Field(feld)) m->AddField(feld, FieldKind::Double);
    kvi::WriteDouble(m, 0, feld, wert);
  }
  static void Ganz(CKVI_Window* m, int feld, int32_t wert) {
    if (!m->Field(feld)) m->AddField(feld, FieldKind::Long);
    kvi::WriteLong(m, 0, feld, wert);
  }
  static void Tag(CKVI_Window* m, int feld, unsigned short wert) {
    if (!m->Field(feld)) m->AddField(feld, FieldKind::Date);
    kvi::WriteDate(m, 0, feld, wert);
  }
  // The list of field `feld` (added when the mask lacks it; `mehrfach`: several lines can be
  // selected).
  static TListBox& Liste(CKVI_Window* m, int feld, bool mehrfach = false) {
    if (!m->Field(feld)) m->AddField(feld, mehrfach ? FieldKind::MultiList : FieldKind::List);
    return *dynamic_cast<TListBox*>(m->Field(feld)->control.get());
  }
  static void Zeilen(CKVI_Window* m, int feld, const std::vector<std::string>& zeilen,
                     int auswahl = -1, bool mehrfach = false) {
    TListBox& liste = Liste(m, feld, mehrfach);
    liste.ClearList();
    for (const std::string& z : zeilen) liste.AddString(z.c_str());
    if (auswahl >= 0) liste.SetSelIndex(auswahl);
  }
  static std::string Text(CKVI_Window* m, int feld) { return kvi::ReadText(m, 0, feld, 200); }
  static double Zahl(CKVI_Window* m, int feld) { return kvi::ReadDouble(m, 0, feld); }
  static int32_t Ganz(CKVI_Window* m, int feld) { return kvi::ReadLong(m, 0, feld); }

  int Rvg(const std::string& args, CKVI_Window* m = nullptr) {
    return KaViKorRVG(m ? m : &e_, 0, args.c_str());
  }

 private:
  kvi::testing::TestOffice office_;
  CKVI_Window g_;
  CKVI_Window k_;
  CKVI_Window e_;
};

// The settings of a cost-sheet mask that the recalculation reads, in the fields `erstes` ..:
// flat-rate percentage and maximum 20, VAT 19, region "WEST", flags "0", fee law "RVG", region
// percentage 0, currency "EUR", as the modes number them.
struct Einstellungen {
  int prozent, hoechst, mwst, region, mitFaktor, recht, ohneFaktor, regionProzent, waehrung;
  void Setzen(CKVI_Window* m, const std::string& rechtCode = "RVG") const {
    Masken::Zahl(m, prozent, 20);
    Masken::Zahl(m, hoechst, 20);
    Masken::Zahl(m, mwst, 19);
    Masken::Text(m, region, "WEST", 5);
    Masken::Text(m, mitFaktor, "0", 1);
    Masken::Text(m, recht, rechtCode, 3);
    Masken::Text(m, ohneFaktor, "0", 1);
    Masken::Zahl(m, regionProzent, 0);
    Masken::Text(m, waehrung, "EUR", 3);
  }
};

// Rows of the sheets of these tests.
inline Row Kopf(char version = '1', const char* name = "I. Instanz") {
  return sheet_test::Header(name, version);
}
inline Row Wert(double wert, char art = 'V') {
  return sheet_test::Value(wert, art);
}
inline Row Leer() {
  return Row("_LEER", 0, "LEER", "EUR");
}
// The sheet of one instance with its value and nothing else.
inline Sheet Einfach() {
  return Join(Kopf(), Wert(5000), Leer());
}
// A text row of a position, with its row digit.
inline Row TextZeile(const char* text, const char* code, char nummer) {
  return Row(code, 0, "LEER", "EUR", 0, text).At(80, nummer);
}
// An amount row of a position, with its row digit.
inline Row BetragZeile(const char* text, const char* code, double betrag, char nummer) {
  return Row(code, betrag, "BETRAG", "EUR", 0, text).At(80, nummer);
}
// The sub-total, VAT at 19 % and the end sum of the instance `name`, as the recalculation draws
// them; `drawn` false: as a sheet holds them before.
inline std::vector<Row> Summen(double zwischensumme, double mwst, bool drawn = true,
                               const char* name = "I. Instanz") {
  std::vector<Row> rows = sheet_test::SubTotalAndVat(zwischensumme, "19,00", mwst, "EUR", drawn);
  rows.back() = sheet_test::Vat("19,00", mwst, "EUR", " % Umsatzsteuer gem. Nr. 7008 VV");
  const std::string endsumme = std::string("Endsumme ") + name;
  for (const Row& r :
       sheet_test::EndSumRows(endsumme.c_str(), zwischensumme + mwst, 'd', "EUR", drawn))
    rows.push_back(r);
  return rows;
}

}  // namespace rvg_test
