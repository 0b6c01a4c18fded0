#include "feecalc32/billing_masks/field_texts.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sheetcore/mask_helpers/mask_field_texts.h"

namespace kvi::abrechnung {

namespace {

constexpr int kCodeText = 5;  // the texts of the combo boxes and flag fields

// The fee text without the rate " (7,5/10)" that a call before put behind it.
std::string OhneSatz(const std::string& text) {
  constexpr std::string_view kEnde = "/10)";
  if (!text.ends_with(kEnde)) return text;
  const std::size_t auf = text.rfind(" (");
  if (auf == std::string::npos) return text;
  const std::string_view satz =
      std::string_view(text).substr(auf + 2, text.size() - auf - 2 - kEnde.size());
  if (satz.empty() || satz.find_first_not_of("0123456789,-") != std::string_view::npos) return text;
  return text.substr(0, auf);
}

}  // namespace

// Mode 11: 5-character texts between n combo boxes and n text fields: direction 0 from each
// combo box into its text field, 1 the other way. A combo field the mask lacks is skipped.
// Items: 1 literal direction, 2 literal count n, 3 to n + 2 combo fields, n + 3 to 2n + 2 text
// fields.
int KomboTexte(CKVI_Window* mask, const Args& args) {
  const bool inKombo = args.Long(1) != 0;
  const long n = args.Long(2);
  for (long i = 0; i < n && args.Has(static_cast<int>(i + n + 3)); ++i) {
    FieldInfo info(mask, 0, args.Field(static_cast<int>(i + 3)));
    TComboBox* kombo = info.Combo();
    if (!kombo) continue;
    const int textFeld = args.Field(static_cast<int>(i + n + 3));
    if (inKombo) {
      kombo->SetText(ReadText(mask, 0, textFeld, kCodeText + 1).c_str());
    } else {
      char text[kCodeText + 1] = {};
      kombo->GetText(text, sizeof text);
      WriteText(mask, 0, textFeld, text);
    }
  }
  return kDone;
}

// Mode 14: "TRUE"/"FALSE" flags from two counts a and b and a flag character c: the first
// text becomes "TRUE" when a > 1 and a = b; the second becomes "TRUE" (c = '1') or "FALSE"
// unless b is not 0 and equals a. A text that is not set keeps what it held.
// Items: 1, 2 integer fields a and b, 3 flag text, 4, 5 result texts (5 characters).
int WahrheitsTexte(CKVI_Window* mask, const Args& args) {
  const int32_t a = ReadLong(mask, 0, args.Field(1));
  const int32_t b = ReadLong(mask, 0, args.Field(2));
  const std::string flag = ReadText(mask, 0, args.Field(3), 2);
  std::string erster = ReadText(mask, 0, args.Field(4), kCodeText + 1);
  std::string zweiter = ReadText(mask, 0, args.Field(5), kCodeText + 1);
  if (a > 1 && a == b) erster = "TRUE";
  if (b == 0 || a != b) zweiter = flag == "1" ? "TRUE" : "FALSE";
  WriteText(mask, 0, args.Field(4), erster);
  WriteText(mask, 0, args.Field(5), zweiter);
  return kDone;
}

// Mode 15: " (" rate "/10)" behind a fee text, the rate in tenths with one decimal ("7,5").
// Items: 1 fee text (32 characters), 2 rate (amount field).
int SatzAnhaengen(CKVI_Window* mask, const Args& args) {
  // The rate stands once behind the text: one that a call before appended is replaced.
  const std::string text = OhneSatz(ReadText(mask, 0, args.Field(1), 33));
  const double satz = ReadDouble(mask, 0, args.Field(2));
  WriteText(mask, 0, args.Field(1), text + " (" + BetragOhneBlanks(satz, 10, 1) + "/10)");
  return kDone;
}

// Mode 22: the combo box shows the text of a field.
// Items: 1 text field (10 characters), 2 combo field.
int KomboText(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(2));
  if (TComboBox* kombo = info.Combo()) kombo->SetText(ReadText(mask, 0, args.Field(1), 11).c_str());
  return kDone;
}

// Mode 24: eight bars into a text field.
// Items: 1 text field.
int StricheSchreiben(CKVI_Window* mask, const Args& args) {
  WriteText(mask, 0, args.Field(1), "||||||||");
  return kDone;
}

// Mode 26: the field's text blank-filled to 20 characters.
// Items: 1 text field.
int AufZwanzigAuffuellen(CKVI_Window* mask, const Args& args) {
  FeldAuffuellen(mask, args.Field(1), 20);
  return kDone;
}

}  // namespace kvi::abrechnung
