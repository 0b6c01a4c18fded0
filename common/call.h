// One call of a mask function whose family passes its handlers a call object
// (`CallHandler<Aufruf>`, common/modes.h): the calling mask and its argument items, with the
// field moves of the fields that the items name, at a mask level (0 the calling mask, -1 the
// mask that opened it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/mask_function.h"

namespace kvi {

// A field item of a call and the level of the mask whose field it names.
struct Posten {
  int item;
  int ebene;
};

class Aufruf {
 public:
  Aufruf(CKVI_Window* mask, const Args& args) : mask_(mask), args_(args) {}

  CKVI_Window* Maske() const { return mask_; }
  const Args& Posten() const { return args_; }
  bool Hat(int item) const { return args_.Has(item); }
  // A literal item: a line code, a sub-mode, a flag.
  std::string Literal(int item) const { return args_.Text(item); }
  long Zahl(int item) const { return args_.Long(item); }
  int Feld(int item) const { return args_.Field(item); }

  // Field moves of the field that item `item` names, in the mask at `ebene`. `groesse` is the
  // buffer size of a text, the terminating zero included.
  std::string Text(int item, int ebene, int groesse) const;
  double Double(int item, int ebene) const;
  int32_t Long(int item, int ebene) const;
  unsigned char Byte(int item, int ebene) const;
  void TextSchreiben(int item, int ebene, const std::string& text) const;
  void DoubleSchreiben(int item, int ebene, double wert) const;
  void LongSchreiben(int item, int ebene, int32_t wert) const;
  // Disables (0) or enables (1) the fields that items `von` and `bis` name. An item left empty,
  // 0 or negative names no field: the range is then the field the other item names, and never a
  // range that starts at field 0 or ends near field 65535.
  void Sperren(int von, int bis, int zustand) const;

 private:
  CKVI_Window* mask_;
  Args args_;
};

// The texts of the rows of a position: the text fields of the calling mask that items
// `erstesItem`, ... name (at most `hoechstens`), read one after the other until the first empty
// one, each into a buffer of `groesse` bytes. Never empty: an empty first text gives one empty
// row.
std::vector<std::string> PositionsTexte(const Aufruf& a, int erstesItem, int hoechstens = 3,
                                        int groesse = 51);

}  // namespace kvi
