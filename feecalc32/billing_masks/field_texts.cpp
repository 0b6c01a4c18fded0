#include "feecalc32/billing_masks/field_texts.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "sheetcore/blanks.h"

namespace kvi::abrechnung {

namespace {

constexpr int kTextZeile = 50;  // a line of a position text
constexpr int kCodeText = 5;    // the texts of the combo boxes and flag fields

// An amount as DoubleToString writes it, without its leading blanks.
std::string BetragOhneBlanks(double betrag, int breite, int dezimalen) {
  std::string text = DoubleText(betrag, breite, dezimalen);
  CutLeftBlanks(text.data());
  return text.c_str();
}

// The field's first `breite` characters, blank-filled to `breite`.
void Auffuellen(CKVI_Window* mask, int feld, int breite) {
  std::string text = ReadText(mask, 0, feld, breite + 1);
  text.resize(static_cast<std::size_t>(breite), ' ');
  WriteText(mask, 0, feld, text);
}

}  // namespace

// Mode 3: " (" amount " DM)" behind the last used line of a three-line position text, or in the
// next line when it does not fit into the 50 characters; nothing when the third line is full.
// Items: 1, 2, 3 text lines, 4 amount.
int DmBetragAnhaengen(CKVI_Window* mask, const Args& args) {
  std::string betrag = " (" + BetragOhneBlanks(ReadDouble(mask, 0, args.Field(4)), 15, 2) + " DM)";
  int zeile = 1;  // all three empty: the first line
  for (int item = 3; item >= 1; --item) {
    const std::string text = ReadText(mask, 0, args.Field(item), kTextZeile + 1);
    if (text.empty()) continue;
    zeile = text.size() + betrag.size() > static_cast<std::size_t>(kTextZeile) ? item + 1 : item;
    break;
  }
  if (zeile > 3) return kDone;
  std::string text = ReadText(mask, 0, args.Field(zeile), kTextZeile + 1);
  if (text.empty()) betrag.erase(0, 1);
  WriteText(mask, 0, args.Field(zeile), text + betrag);
  return kDone;
}

// Mode 7: a region text such as "OST 90%" taken apart into the region ("OST") and the
// percentage (90); a text without '%' is a region of four characters ("WEST") and 0 percent.
// Items: 1 region text (7 characters), 2 region field, 3 percentage (amount field).
int RegionTeilen(CKVI_Window* mask, const Args& args) {
  const std::string text = ReadText(mask, 0, args.Field(1), 8);
  std::string region;
  double prozent = 0;
  if (!text.empty() && text.back() == '%') {
    prozent = std::atof(text.size() > 4 ? text.substr(4, 2).c_str() : "");
    region = text.substr(0, 3);
  } else {
    region = text.substr(0, 4);
  }
  WriteText(mask, 0, args.Field(2), region);
  WriteDouble(mask, 0, args.Field(3), prozent);
  return kDone;
}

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
  const std::string text = ReadText(mask, 0, args.Field(1), 33);
  const double satz = ReadDouble(mask, 0, args.Field(2));
  WriteText(mask, 0, args.Field(1), text + " (" + BetragOhneBlanks(satz, 10, 1) + "/10)");
  return kDone;
}

// Mode 16: the field's text blank-filled to 12 characters.
// Items: 1 text field.
int AufZwoelfAuffuellen(CKVI_Window* mask, const Args& args) {
  Auffuellen(mask, args.Field(1), 12);
  return kDone;
}

// Mode 18: the sum of two integer fields into a third.
// Items: 1, 2 integer fields, 3 result field.
int ZahlenSumme(CKVI_Window* mask, const Args& args) {
  const int64_t summe =
      int64_t{ReadLong(mask, 0, args.Field(1))} + ReadLong(mask, 0, args.Field(2));
  WriteLong(mask, 0, args.Field(3), static_cast<int32_t>(summe));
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
  Auffuellen(mask, args.Field(1), 20);
  return kDone;
}

}  // namespace kvi::abrechnung
