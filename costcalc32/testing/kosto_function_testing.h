// The masks of the tests of KaViKosKostenBlattFunktion and KaViKosGespeicherteGebuehren: the cost
// mask K with its sheet (field 10) and the settings of the recalculation (kosto_fill_testing.h),
// an entry mask E that K opened and a selection mask A that E opened; the message boxes shown.
#pragma once

#include <string>
#include <vector>

#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_fill_testing.h"
#include "winapi/journal.h"

namespace kosto_test {

struct FunktionsMasken : Masken {
  explicit FunktionsMasken(CKVI_IsamKavi* db = nullptr) : Masken(db), A(db, &E, "Auswahl") {}
  // A list field of mask `m` with `zeilen`, `markiert` selected (-1: none).
  TListBox& ListeSetzen(CKVI_Window& m, int feld, const Blatt& zeilen, int markiert = -1,
                        FieldKind art = FieldKind::List) {
    if (!m.Field(feld)) m.AddField(feld, art);
    TListBox& liste = *static_cast<TListBox*>(m.Field(feld)->control.get());
    liste.ClearList();
    for (const std::string& z : zeilen) liste.AddString(z.c_str());
    if (markiert >= 0) liste.SetSelIndex(markiert);
    return liste;
  }
  TListBox& Liste(CKVI_Window& m, int feld) {
    return *static_cast<TListBox*>(m.Field(feld)->control.get());
  }
  using Masken::Liste;

  CKVI_Window A;
};

inline int Funktion(CKVI_Window& mask, const std::string& args) {
  return KaViKosKostenBlattFunktion(&mask, 0, args.c_str());
}

inline int Gespeichert(CKVI_Window& mask, const std::string& args) {
  return KaViKosGespeicherteGebuehren(&mask, 0, args.c_str());
}

// The message boxes shown so far.
inline std::vector<kvi::JournalEntry> Boxen() {
  std::vector<kvi::JournalEntry> boxen;
  for (const kvi::JournalEntry& e : kvi::Journal::Instance().Entries())
    if (e.kind == kvi::JournalEntry::Kind::Box) boxen.push_back(e);
  return boxen;
}

}  // namespace kosto_test
