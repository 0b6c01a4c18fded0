// One entry of a catalogue of the RVG fee numbers, read by its code: the fee numbers of a
// catalogue version (GEBRVG .. GEBRVG4) and the code lists kept per fee number (AGEBRVG ..
// AGEBRVG4). Every catalogue of version n has the same fields as that of version 1, named with
// the digit n at the end from version 2 on (D_QUOTE1_RVG, D_QUOTE1_RVG2, ...). The layout of a
// record comes from the data dictionary by field name; nothing is compiled in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maskwin3/maskwin3.h"

namespace kvi {

// A field name of catalogue version `version`: versions '2' to '4' carry the digit at the end.
std::string RvgFeldname(const char* name, char version);

class RvgKatalogSatz {
 public:
  // Lesen's answer when the dictionary gives the table no record or key length.
  static constexpr int kKeinPuffer = -1;

  RvgKatalogSatz(CKVI_Window* mask, std::string table, std::string recordDefinition, char version);
  // The fee number catalogue of a version digit ('1' to '4').
  static RvgKatalogSatz Gebuehren(CKVI_Window* mask, char version);
  // The code lists of a version digit (AGEBRVG .. AGEBRVG4).
  static RvgKatalogSatz Kuerzel(CKVI_Window* mask, char version);

  // Get equal on key number 1 with `code` blank-filled to the key (a longer code is cut to
  // it). The read status, or kKeinPuffer.
  int Lesen(std::string_view code);

  // The place of a field (its name taken with the version digit); false when the layout lacks
  // it or it lies outside the record.
  bool Feld(const char* name, TRECORDFIELD& field) const;
  // The field's characters (`laenge` of them from its start when given, as far as the record
  // reaches); empty when the layout lacks the field.
  std::string Text(const char* name, int laenge = 0) const;
  // A double field; 0 when the layout lacks it.
  double Zahl(const char* name) const;
  // The first byte of a field; 0 when the layout lacks it.
  unsigned char Byte(const char* name) const;

  char* Daten() { return record_.data(); }
  char* Schluessel() { return key_.data(); }
  int Laenge() const { return length_; }
  const std::string& Tabelle() const { return table_; }
  const std::string& Satzart() const { return recordDefinition_; }

 private:
  CKVI_Window* mask_;
  std::string table_;
  std::string recordDefinition_;
  char version_;
  std::vector<char> record_, key_;
  int length_ = 0;
};

}  // namespace kvi
