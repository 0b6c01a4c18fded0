// The list of conditions of an accident mask, linked by the words "UND", "ODER" and "KEIN"/
// "KEINE" (KaViUnfPruefKnuepf): a line either starts with a link word ("ODER" or "UND", a
// separator line) or holds a condition whose link word stands in 5 characters at column C (from
// 0). Line length and C come from the arguments; a line shorter than its column reads as blanks
// there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/mask_function.h"

namespace kvi::unfall {

class Knuepfungen {
 public:
  // Items 1 list field, 2 line length, 3 column C, 4 text length L, 5 text field (read with the
  // limit L + 1, trailing blanks cut). A list field the mask lacks is refused with message
  // 14232; a length or column that is no number, negative or above 32767, an L of 0, a C of 0
  // (the link would begin the line) or a C whose link would end beyond the line length with the
  // gate's message: none.
  static std::optional<Knuepfungen> Lesen(CKVI_Window* mask, const Args& args);

  int Anzahl() const { return liste_->GetCount(); }
  std::string Zeile(int i) const;
  // The 5 characters of the link of line i.
  std::string Verknuepfung(int i) const;
  // Writes `link` as the link of line i (the line is deleted and inserted again at its place).
  void VerknuepfungSetzen(int i, std::string_view link);
  void Loeschen(int i) { liste_->DeleteString(i); }
  bool Ausgewaehlt() const { return liste_->GetSelCount() > 0; }
  // A separator line: it begins with "ODER" or "UND".
  bool Trenner(int i) const;

  const std::string& Text() const { return text_; }
  int L() const { return l_; }

 private:
  Knuepfungen(FieldInfo info, int spalte, int l, std::string text)
      : info_(std::move(info)),
        liste_(info_.List()),
        spalte_(spalte),
        l_(l),
        text_(std::move(text)) {}

  FieldInfo info_;
  TListBox* liste_;
  int spalte_;
  int l_;
  std::string text_;
};

// `text` begins with `anfang`.
inline bool Beginnt(std::string_view text, std::string_view anfang) {
  return text.starts_with(anfang);
}

// strncmp's equality of two texts over at most `n` characters: characters beyond a text's end
// are zero bytes, and the comparison ends at the first zero byte of both.
bool GleichUeber(std::string_view a, std::string_view b, int n);

}  // namespace kvi::unfall
