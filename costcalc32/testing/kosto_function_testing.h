// The masks of the tests of KaViKosKostenBlattFunktion and KaViKosGespeicherteGebuehren: the cost
// mask K with its sheet (field 10) and the settings of the recalculation (kosto_fill_testing.h),
// an entry mask E that K opened and a selection mask A that E opened; the message boxes shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/record_numbers.h"
#include "costcalc32/exports.h"
#include "costcalc32/testing/kosto_fill_testing.h"
#include "winapi/journal.h"

namespace kosto_test {

// Day numbers (day 0 is 01.01.1900) of posting dates in January 2002.
constexpr int32_t k10012002 = 37264;
constexpr int32_t k12012002 = 37266;
constexpr int32_t k15012002 = 37269;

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

// The record numbers of the list that integer field `feld` of mask `m` carries (none: empty).
inline std::vector<int32_t> Nummern(CKVI_Window& m, int feld) {
  const auto* liste = kvi::FieldObject<kvi::RecordNumberArray>(&m, 0, feld);
  return liste ? *liste : std::vector<int32_t>();
}
// A list of `nummern` carried by the integer field `feld` of mask `m`, its count in
// `anzahlFeld` (both made where the mask lacks them); returns the list's handle.
inline int32_t NummernSetzen(CKVI_Window& m, int anzahlFeld, int feld,
                             std::vector<int32_t> nummern) {
  for (int f : {anzahlFeld, feld})
    if (!m.Field(f)) m.AddField(f, FieldKind::Long);
  kvi::WriteLong(&m, 0, anzahlFeld, static_cast<int32_t>(nummern.size()));
  const int32_t handle = kvi::Carry(kvi::RecordNumberArray(std::move(nummern)));
  kvi::WriteLong(&m, 0, feld, handle);
  return handle;
}

// The message boxes shown so far.
inline std::vector<kvi::JournalEntry> Boxen() {
  std::vector<kvi::JournalEntry> boxen;
  for (const kvi::JournalEntry& e : kvi::Journal::Instance().Entries())
    if (e.kind == kvi::JournalEntry::Kind::Box) boxen.push_back(e);
  return boxen;
}

}  // namespace kosto_test
