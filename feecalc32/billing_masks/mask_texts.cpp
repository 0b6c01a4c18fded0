#include "feecalc32/billing_masks/mask_texts.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/blanks.h"
#include "common/gate.h"
#include "feecalc32/billing_masks/list_lines.h"
#include "sheetcore/sheet_line/disbursement_text.h"

namespace kvi::abrechnung {

namespace {

constexpr int kDatumsText = 10;

}  // namespace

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

// Mode 22: a date text into a date field (a blank text gives no date; a text that is no date,
// or a date that does not exist, is refused with a message and the field keeps its date).
// Items: 1 date text (10 characters), 2 date field.
int DatumTextInTag(CKVI_Window* mask, const Args& args) {
  const Geprueft<unsigned short> tag =
      MaskenTextDatum(mask, 0, args.Field(1), kDatumsText + 1, "Das Datum");
  if (!tag) return AblehnungMelden(mask, tag.Fehler());
  WriteDate(mask, 0, args.Field(2), *tag);
  return kDone;
}

// Mode 23: a number text into an integer field; a blank text gives 0, a text that is no whole
// number or a number beyond 32 bits is refused with a message.
// Items: 1 number text (12 characters), 2 integer field.
int ZahlTextInZahl(CKVI_Window* mask, const Args& args) {
  const Geprueft<long> zahl =
      AnzahlLesen(ReadText(mask, 0, args.Field(1), 13), "Die Zahl", kJedeNummer);
  if (!zahl) return AblehnungMelden(mask, zahl.Fehler());
  WriteLong(mask, 0, args.Field(2), static_cast<int32_t>(*zahl));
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
