#include "feecalc32/billing_masks/mask_texts.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/blanks.h"
#include "feecalc32/billing_masks/list_lines.h"

namespace kvi::abrechnung {

namespace {

constexpr int kDatumsText = 10;
constexpr std::size_t kTitelName = 20;
constexpr int kPauschaleText = 12;

std::string DatumsText(unsigned short tag) {
  char text[kDatumsText + 1] = {};
  JulianDateToString(text, kDatumsText, tag);
  return text;
}

double Zahlenwert(const std::string& text) {
  double wert = 0;
  StringToDouble(&wert, text.c_str());
  return wert;
}

}  // namespace

std::string KostenblattTitel(const std::string& zeile, const std::string& porto,
                             const std::string& telefon) {
  std::string titel = "Kostenblatt für " + Stripped(zeile.substr(0, kTitelName)) + "     ";
  if (Zahlenwert(porto) != 0 || Zahlenwert(telefon) != 0)
    titel += "OP  Porto:" + porto + " - Fax/Telefon:" + telefon;
  return titel;
}

// Mode 4: today by the clock: the two-digit year as text (kind 'J'), the date text
// "TT.MM.JJJJ" (kind 'S'), or the day number into a date field (any other kind).
// Items: 1 result field, 2 literal kind.
int Heute(CKVI_Window* mask, const Args& args) {
  const unsigned short heute = KVI_Datum().KVI_GetCurrentDateAsJulian();
  const std::string text = DatumsText(heute);
  const std::string art = args.Text(2);
  const char a = art.empty() ? '\0' : art[0];
  if (a == 'J')
    WriteText(mask, 0, args.Field(1), text.substr(kDatumsText - 2));
  else if (a == 'S')
    WriteText(mask, 0, args.Field(1), text);
  else
    WriteDate(mask, 0, args.Field(1), heute);
  return kDone;
}

// Mode 13: a day number as date text "TT.MM.JJJJ".
// Items: 1 date field, 2 text field.
int DatumAlsText(CKVI_Window* mask, const Args& args) {
  WriteText(mask, 0, args.Field(2), DatumsText(ReadDate(mask, 0, args.Field(1))));
  return kDone;
}

// Mode 20: two names in one line: the first without its outer blanks, then " ./. " between two
// parties (flag 0) or a blank (flag not 0), then the second.
// Items: 1 literal flag, 2 first name (25 characters, or 20 with flag 0), 3 second text (115
// characters, or 20 with flag 0), 4 result.
int NamenVerbinden(CKVI_Window* mask, const Args& args) {
  const bool anschluss = args.Long(1) != 0;
  std::string erster = ReadText(mask, 0, args.Field(2), anschluss ? 26 : 21);
  erster = StripBoth(erster.data());
  const std::string zweiter = ReadText(mask, 0, args.Field(3), anschluss ? 116 : 21);
  WriteText(mask, 0, args.Field(4), erster + (anschluss ? " " : " ./. ") + zweiter);
  return kDone;
}

// Mode 21: the caption of the cost-sheet window, on the parent mask when a participant other
// than the first is chosen and item 1 is 1, else on the calling mask. Without the list, or
// with an index outside it, the caption stays.
// Items: 1 literal target, 2 participant list of the parent mask, 3 integer field: index, 4
// postage text, 5 fax and telephone text.
int KostenblattTitelSetzen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(2));
  const TListBox* liste = info.List();
  if (!liste) return kDone;
  const int32_t index = ReadLong(mask, 0, args.Field(3));
  if (index < 0 || index >= liste->GetCount()) return kDone;
  const std::string titel = KostenblattTitel(ReadListLine(*liste, index),
                                             ReadText(mask, 0, args.Field(4), kPauschaleText + 1),
                                             ReadText(mask, 0, args.Field(5), kPauschaleText + 1));
  CKVI_Window* ziel = index != 0 && args.Long(1) == 1 ? mask->MaskAtLevel(-1) : mask;
  if (ziel) ziel->SetCaption(titel.c_str());
  return kDone;
}

// Mode 22: a date text into a date field (a text that is no date gives no date).
// Items: 1 date text (10 characters), 2 date field.
int DatumTextInTag(CKVI_Window* mask, const Args& args) {
  unsigned short tag = KVI_NO_DATE;
  StringToJulianDate(ReadText(mask, 0, args.Field(1), kDatumsText + 1).c_str(), &tag);
  WriteDate(mask, 0, args.Field(2), tag);
  return kDone;
}

// Mode 23: a number text into an integer field; a text that is no number gives 0, a number
// beyond 32 bits is refused with a message.
// Items: 1 number text (12 characters), 2 integer field.
int ZahlTextInZahl(CKVI_Window* mask, const Args& args) {
  const long long zahl = std::atoll(ReadText(mask, 0, args.Field(1), 13).c_str());
  if (!ZahlImBereich(mask, "Die Zahl", static_cast<double>(zahl),
                     std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
    return kFailed;
  WriteLong(mask, 0, args.Field(2), static_cast<int32_t>(zahl));
  return kDone;
}

// Mode 26: "(Geschäftszeichen: " reference ")" when the reference is not empty; otherwise the
// result keeps its text.
// Items: 1 reference (20 characters), 2 result.
int Geschaeftszeichen(CKVI_Window* mask, const Args& args) {
  const std::string zeichen = ReadText(mask, 0, args.Field(1), 21);
  if (!zeichen.empty()) WriteText(mask, 0, args.Field(2), "(Geschäftszeichen: " + zeichen + ")");
  return kDone;
}

}  // namespace kvi::abrechnung
