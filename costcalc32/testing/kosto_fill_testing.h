// The masks of the tests of KaViKosKostenBlattFuellen: the cost mask K with its sheet (field 10)
// and the settings of the closing recalculation, and an entry mask E that K opened. Each test
// adds the further fields its sub-function names.
#pragma once

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_sheet_testing.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

namespace kosto_test {

// Field numbers of the cost mask.
constexpr int kBlatt = 10;
constexpr int kMwst = 11;
constexpr int kRegion = 12;
constexpr int kProzent = 13;
constexpr int kTabelle = 14;
constexpr int kWaehrung = 15;
// The `SatzNrListe` of the cost mask: the count of record numbers and the numbers.
constexpr int kAnzahl = 17;
constexpr int kNummern = 18;
// Fields of the entry mask: the text of a line, the currency an amount was entered in.
constexpr int kText = 20;
constexpr int kEingabe = 31;
// The changed flag that a sub-function sets on the mask that calls it.
constexpr int kGeaendert = 24;

// The instance header of a purchase contract and the empty line that closes an instance.
inline const Zeile kInst = Zeile("_INST0", "Kaufvertrag");
inline const Zeile kLeer = Zeile("_LEER0");

// A cost mask with its sheet on an EUR sheet with table E, VAT 16 % and the region "WEST", and
// an entry mask it opened; both on the office database `db`, where a test needs one.
struct Masken {
  explicit Masken(CKVI_IsamKavi* db = nullptr)
      : K(db, nullptr, "Kostenmaske"), E(db, &K, "Eingabe") {
    K.AddField(kBlatt, FieldKind::List);
    K.AddField(kMwst, FieldKind::Double);
    K.AddField(kRegion, FieldKind::Text, 4);
    K.AddField(kProzent, FieldKind::Double);
    K.AddField(kTabelle, FieldKind::Text, 3);
    K.AddField(kWaehrung, FieldKind::Text, 3);
    kvi::WriteDouble(&K, 0, kMwst, 16);
    kvi::WriteText(&K, 0, kRegion, "WEST");
    Einstellen("EUR", "EUR");
    kvi::Journal::Instance().Clear();
  }
  ~Masken() { kvi::Journal::Instance().Clear(); }
  // The sheet currency and the table version.
  void Einstellen(const std::string& waehrung, const std::string& tabelle) {
    kvi::WriteText(&K, 0, kWaehrung, waehrung);
    kvi::WriteText(&K, 0, kTabelle, tabelle);
  }
  TListBox& Liste() { return *static_cast<TListBox*>(K.Field(kBlatt)->control.get()); }
  void Setzen(const Blatt& zeilen, int markiert) {
    Liste().ClearList();
    for (const std::string& z : zeilen) Liste().AddString(z.c_str());
    Liste().SetSelIndex(markiert);
  }
  Blatt Zeilen() { return Liste().Items(); }
  int Markiert() { return Liste().GetSelIndex(); }
  std::vector<int> Meldungen() { return kvi::Journal::Instance().MessageNumbers(); }

  CKVI_Window K;
  CKVI_Window E;
};

inline int Fuellen(CKVI_Window& mask, const std::string& args) {
  return KaViKosKostenBlattFuellen(&mask, 0, args.c_str());
}

}  // namespace kosto_test
