/*
 * Resolves an argument item to a field number and hands it, with the mask and level, to the field
 * moves. The call object keeps no field value: each read or write goes to the mask at once.
 * Switching a range of fields and collecting row texts build on the same resolution.
 */
#include "common/call.h"

namespace kvi {

std::string Aufruf::Text(int item, int ebene, int groesse) const {
  return ReadText(mask_, ebene, Feld(item), groesse);
}

double Aufruf::Double(int item, int ebene) const {
  return ReadDouble(mask_, ebene, Feld(item));
}

int32_t Aufruf::Long(int item, int ebene) const {
  return ReadLong(mask_, ebene, Feld(item));
}

unsigned char Aufruf::Byte(int item, int ebene) const {
  return ReadByte(mask_, ebene, Feld(item));
}

void Aufruf::TextSchreiben(int item, int ebene, const std::string& text) const {
  WriteText(mask_, ebene, Feld(item), text);
}

void Aufruf::DoubleSchreiben(int item, int ebene, double wert) const {
  WriteDouble(mask_, ebene, Feld(item), wert);
}

void Aufruf::LongSchreiben(int item, int ebene, int32_t wert) const {
  WriteLong(mask_, ebene, Feld(item), wert);
}

void Aufruf::Sperren(int von, int bis, int zustand) const {
  // An item left empty, 0 or negative names no field (a negative number would be a field number
  // near 65535 and the range nearly every field of the mask).
  const auto feld = [this](int item) { return Zahl(item) > 0 ? Feld(item) : 0; };
  int erstes = feld(von), letztes = feld(bis);
  // A bound that names no field takes the other's: "0,3," gives 3 and 0, so the range becomes 3 to
  // 3.
  if (erstes == 0) erstes = letztes;
  if (letztes == 0) letztes = erstes;
  if (erstes == 0) return;
  FeldEnable(mask_, erstes, letztes, 0, zustand);
}

std::vector<std::string> PositionsTexte(const Aufruf& a, int erstesItem, int hoechstens,
                                        int groesse) {
  std::vector<std::string> texte;
  for (int i = 0; i < hoechstens; ++i) {
    std::string text = a.Text(erstesItem + i, 0, groesse);
    // Rows behind a gap are not read: the texts "A", "", "C" give one row, "A".
    if (text.empty()) break;
    texte.push_back(text);
  }
  if (texte.empty()) texte.emplace_back();
  return texte;
}

}  // namespace kvi
