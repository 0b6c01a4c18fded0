// One call of the list function of an enforcement file's claim-entry masks: the list or combo
// field of item 1 (looked up in the mask that opened the calling mask first, then in the mask
// itself), the mode's fields and the claim, debtor and interest lines it works on.
#pragma once

#include <optional>
#include <string>

#include "common/list_line.h"
#include "common/mask_function.h"
#include "enforce32/claims_account/settings_call.h"

namespace kvi::zv {

class ListenAufruf {
 public:
  ListenAufruf(CKVI_Window* mask, const Args& args);

  CKVI_Window* Mask() const { return mask_; }
  const Args& Argumente() const { return args_; }
  // The list of item 1, null when neither mask has the field (the mode then does nothing).
  TListBox* Liste() const { return liste_.List(); }
  // The same field as a combo box, null when it is none.
  TComboBox* Combo() const { return liste_.Combo(); }
  // The mask field that item `item` names (0 when the item is missing).
  int Feld(int item) const { return args_.Has(item) ? args_.Field(item) : 0; }
  bool Gegeben(int item) const { return zv::Gegeben(args_, item); }
  // Line `index` of the list as it stands (empty outside the list).
  std::string Zeile(int index) const;

 private:
  CKVI_Window* mask_;
  Args args_;
  FieldInfo liste_;
};

// A list field of either mask: the mask that opened `mask` first, then `mask` itself.
FieldInfo ListenFeld(CKVI_Window* mask, int field);

// The columns of the claim, debtor and interest lines.
namespace spalte {
// Debtor line: name, a one-character code, the debtor's number to the end of the line.
constexpr Spalte kSchuldnerName{0, 19};
constexpr int kSchuldnerKennung = 19;
constexpr Spalte kSchuldnerNummer{20, 11};
// Claim line (150 characters).
constexpr Spalte kMassnahme{13, 10};  // key of an enforcement measure
constexpr Spalte kBetrag14{14, 12};
constexpr Spalte kDatum{24, 10};  // "TT.MM.JJJJ"
constexpr Spalte kBetrag34{34, 12};
constexpr Spalte kBetrag35{35, 12};
constexpr Spalte kBetrag36{36, 12};
constexpr int kTag40 = 40;  // two-byte day numbers until mode 26 writes their texts
constexpr int kTag51 = 51;
constexpr Spalte kBetrag50{50, 12};
constexpr Spalte kTextII{50, 19};  // the text of an "ii" line
constexpr Spalte kNummer63{63, 2};
constexpr Spalte kBetrag71{71, 12};
constexpr Spalte kNummer75{75, 5};
constexpr Spalte kNummer75lang{75, 12};
constexpr int kKennung80 = 80;
constexpr Spalte kBetrag81{81, 12};
constexpr Spalte kBetrag83{83, 12};
constexpr Spalte kNummer90{90, 5};
constexpr Spalte kBetrag93{93, 12};
constexpr Spalte kBetrag95{95, 12};
constexpr Spalte kNummer100{100, 12};
constexpr Spalte kBetrag105{105, 12};
constexpr Spalte kBetrag107{107, 12};
constexpr int kKennung117 = 117;
constexpr Spalte kSymbol{118, 2};
// Interest line.
constexpr Spalte kZinssatz{5, 5};
constexpr Spalte kVon{12, 10};
constexpr Spalte kBis{23, 10};  // blank: today
constexpr Spalte kKapital{34, 12};
constexpr Spalte kZinsen{47, 12};
constexpr int kPeriode = 67;  // '1' year, '2' month, '3' day
constexpr int kHeute = 68;    // '1' when the end was taken as today
constexpr int kZinsArt = 69;
constexpr Spalte kMindestsatz{95, 12};
}  // namespace spalte

// Amounts in lines: 12 characters, two decimals, no thousands points; none for an amount that
// does not fit them (the caller says so and leaves the line as it is).
constexpr int kBetragsBreite = 12;
std::optional<std::string> BetragsText(double betrag);
// The box for such an amount of line `index`.
void BetragZuBreit(const ListenAufruf& c, double betrag, int index);

// The amount of a field of a line, checked where it enters: a number, finite, not above
// 999.999.999,99 (nor negative where `negativErlaubt` is false). Otherwise the box says what is
// wrong with line `index` and the answer is false.
bool ZeilenBetrag(const ListenAufruf& c, const std::string& zeile, Spalte feld, int index,
                  bool negativErlaubt, double& betrag);

}  // namespace kvi::zv
