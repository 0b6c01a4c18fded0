#include "sheetcore/mask_helpers/mask_field_texts.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/gate.h"
#include "officecore3/officecore3.h"
#include "sheetcore/sheet_line/blanks.h"

namespace kvi {

namespace {

constexpr int kTextZeile = 50;  // a line of a position text
constexpr unsigned kWarnung = MB_OK | MB_ICONWARNING;

// The text of a position line without the DM amount " (1.234,56 DM)" that a call before put
// behind it; a line that holds the amount alone ("(1.234,56 DM)", placed there when it did not fit
// behind the line before) becomes empty. A text that only ends like it keeps its ending.
std::string OhneDmBetrag(const std::string& text) {
  constexpr std::string_view kEnde = " DM)";
  if (!text.ends_with(kEnde)) return text;
  const std::size_t auf = text.rfind('(');
  if (auf == std::string::npos || (auf > 0 && text[auf - 1] != ' ')) return text;
  const std::string_view betrag =
      std::string_view(text).substr(auf + 1, text.size() - auf - 1 - kEnde.size());
  if (betrag.empty() || betrag.find_first_not_of("0123456789.,-") != std::string_view::npos)
    return text;
  return text.substr(0, auf == 0 ? 0 : auf - 1);
}

}  // namespace

std::string BetragOhneBlanks(double betrag, int breite, int dezimalen) {
  std::string text = DoubleText(betrag, breite, dezimalen);
  CutLeftBlanks(text.data());
  return text.c_str();
}

void FeldAuffuellen(CKVI_Window* mask, int feld, int breite) {
  std::string text = ReadText(mask, 0, feld, breite + 1);
  text.resize(static_cast<std::size_t>(breite), ' ');
  WriteText(mask, 0, feld, text);
}

// KaViKorListenFuellen mode 3, KaViKosListenFuellen sub-function 6: " (" amount " DM)" behind
// the last used line of a three-line position text, or in the next line when it does not fit
// into the 50 characters; nothing when the third line is full. The amount stands once: one that
// a call before wrote is replaced by the amount of this call, at the place it fits now.
// Items: 1, 2, 3 text lines, 4 amount.
int DmBetragAnhaengen(CKVI_Window* mask, const Args& args) {
  std::string betrag =
      " (" + BetragOhneBlanks(MaskenZahl(mask, 0, args.Field(4), "Der Betrag").Wert(), 15, 2) +
      " DM)";
  std::string texte[3];
  for (int item = 1; item <= 3; ++item)
    texte[item - 1] = ReadText(mask, 0, args.Field(item), kTextZeile + 1);
  // The last used line loses the amount of a call before.
  int alt = 0;
  for (int item = 3; item >= 1 && alt == 0; --item)
    if (!texte[item - 1].empty()) alt = item;
  if (alt > 0) {
    const std::string ohne = OhneDmBetrag(texte[alt - 1]);
    if (ohne != texte[alt - 1])
      texte[alt - 1] = ohne;
    else
      alt = 0;
  }
  int zeile = 1;  // all three empty: the first line
  for (int item = 3; item >= 1; --item) {
    const std::string& text = texte[item - 1];
    if (text.empty()) continue;
    zeile = text.size() + betrag.size() > static_cast<std::size_t>(kTextZeile) ? item + 1 : item;
    break;
  }
  if (zeile <= 3) {
    if (texte[zeile - 1].empty()) betrag.erase(0, 1);
    texte[zeile - 1] += betrag;
  }
  // The line that held the old amount, and the line that takes the new one.
  if (alt > 0 && alt != zeile) WriteText(mask, 0, args.Field(alt), texte[alt - 1]);
  if (zeile <= 3) WriteText(mask, 0, args.Field(zeile), texte[zeile - 1]);
  return kDone;
}

// KaViKorListenFuellen mode 7, KaViKosListenFuellen sub-function 13: a region text such as
// "OST 90%" taken apart into the region ("OST") and the percentage (90, the digits between the
// blank and the '%'); a text without '%' is a region of four characters ("WEST") and 0 percent.
// A percentage that is no number or lies beyond 100 is refused before a field is written.
// Items: 1 region text (7 characters), 2 region field, 3 percentage (amount field).
int RegionTeilen(CKVI_Window* mask, const Args& args) {
  const std::string text = ReadText(mask, 0, args.Field(1), 8);
  std::string region;
  double prozent = 0;
  if (!text.empty() && text.back() == '%') {
    const std::string ziffern =
        text.size() > 5 ? text.substr(4, std::min<std::size_t>(2, text.size() - 5)) : "";
    prozent = ZahlLesen(ziffern, "Der Prozentsatz der Region", kProzentsatz).Wert();
    region = text.substr(0, 3);
  } else {
    region = text.substr(0, 4);
  }
  WriteText(mask, 0, args.Field(2), region);
  WriteDouble(mask, 0, args.Field(3), prozent);
  return kDone;
}

// KaViKorListenFuellen mode 16, KaViKosListenFuellen sub-function 25: the field's text
// blank-filled to 12 characters.
// Items: 1 text field.
int AufZwoelfAuffuellen(CKVI_Window* mask, const Args& args) {
  FeldAuffuellen(mask, args.Field(1), 12);
  return kDone;
}

// KaViKorListenFuellen mode 18, KaViKosListenFuellen sub-function 28: the sum of two integer
// fields into a third.
// Items: 1, 2 integer fields, 3 result field.
int ZahlenSumme(CKVI_Window* mask, const Args& args) {
  const int64_t summe =
      int64_t{MaskenKennzahl(mask, 0, args.Field(1))} + MaskenKennzahl(mask, 0, args.Field(2));
  WriteLong(mask, 0, args.Field(3), static_cast<int32_t>(summe));
  return kDone;
}

// KaViKorListenFuellen mode 19, KaViKosListenFuellen sub-function 29: when more than 50 copies
// were billed and the new count t lies less than 50 below it, the count is reduced to the
// difference, with a warning.
// Items: 1 integer field: copies billed so far (and the new count), 2 integer field t.
int KopienReduziert(CKVI_Window* mask, const Args& args) {
  const int64_t bisher = MaskenKennzahl(mask, 0, args.Field(1));
  const int64_t d = bisher - MaskenKennzahl(mask, 0, args.Field(2));
  if (bisher <= 50 || d <= 0 || d >= 50) return kDone;
  // The doubled "reduziert" is the mask's wording as the users know it.
  const std::string text = "Achtung!! Die Anzahl der abgerechneten Kopien hat sich reduziert auf " +
                           std::to_string(d) + " reduziert. Bitte überprüfen Sie den Betrag!";
  SystemMessage(mask, text.c_str(), kWarnung);
  WriteLong(mask, 0, args.Field(1), static_cast<int32_t>(d));
  return kDone;
}

}  // namespace kvi
