#include "costcalc32/cost_mask_lists/field_texts.h"

#include <algorithm>
#include <string_view>

#include "common/blanks.h"
#include "common/list_line.h"
#include "costcalc32/sheet/notary_line.h"
#include "officecore3/officecore3.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::kosten_masken {

namespace {

constexpr std::size_t kText = 29;         // a text of the three (read at most)
constexpr std::size_t kTextFeld = 30;     // a text of the three as it is written back
constexpr std::size_t kErsteZeile = 40;   // the first of the two lines
constexpr std::size_t kZweiteZeile = 50;  // the second of the two lines
// Where the second and third texts stand in the two lines.
constexpr std::size_t kSpalteB = 29;
constexpr std::size_t kBInErsterZeile = 11;
constexpr std::size_t kSpalteC = 18;

constexpr int kTitel = 30;

}  // namespace

ZweiZeilen TexteVerbinden(const DreiTexte& t) {
  ZweiZeilen z{std::string(kErsteZeile, ' '), std::string(kZweiteZeile, ' ')};
  SetLineField(z.erste, {0, kText}, t.a);
  SetLineField(z.erste, {kSpalteB, kBInErsterZeile}, t.b);
  SetLineField(z.zweite, {0, kText - kBInErsterZeile},
               LineField(t.b, {kBInErsterZeile, kText - kBInErsterZeile}));
  SetLineField(z.zweite, {kSpalteC, kText}, t.c);
  return z;
}

DreiTexte ZeilenTeilen(const ZweiZeilen& z) {
  const std::string erste = BlankFilled(z.erste, kErsteZeile);
  const std::string zweite = BlankFilled(z.zweite, kZweiteZeile);
  DreiTexte t;
  t.a = BlankFilled(std::string(LineField(erste, {0, kSpalteB})), kTextFeld);
  t.b = BlankFilled(std::string(LineField(erste, {kSpalteB, kErsteZeile - kSpalteB})) +
                        std::string(LineField(zweite, {0, kSpalteC})),
                    kTextFeld);
  t.c = BlankFilled(std::string(LineField(zweite, {kSpalteC, kTextFeld})), kTextFeld);
  return t;
}

// Sub-function 14: kind 0 writes the last two digits of the year of a date, kind 1 that number
// plus one, kind 2 the number of a text of four characters plus one (without leading zeros, and
// whole when it has more than four digits: the field cuts it as its length says).
// Items: 1 the number 0, 1 or 2 (kind), 2 date field (kinds 0, 1) or text field (kind 2), 3 text
// field.
int JahrOderNaechsteNummer(CKVI_Window* mask, const Args& args) {
  const long art = args.Long(1);
  std::string text;
  if (art == 2) {
    text = ReadText(mask, 0, args.Field(2), 5);
  } else {
    char datum[32] = {};
    JulianDateToString(datum, 10, ReadDate(mask, 0, args.Field(2)));
    const std::string_view d = datum;
    text = d.substr(d.size() - std::min<std::size_t>(d.size(), 2));
  }
  if (art != 0) {
    const Geprueft<long> zahl = GanzzahlAmAnfang(text, "Die Nummer");
    if (!zahl) return AblehnungMelden(mask, zahl.Fehler());
    text = std::to_string(static_cast<long long>(*zahl) + 1);
  }
  WriteText(mask, 0, args.Field(3), text);
  return kDone;
}

// Sub-function 19: a professional title longer than 6 characters that names a "Notarin" becomes
// "Notarin", one that names a "Notar" becomes "Notar"; any other stays.
// Items: 1 text field (30 characters).
int NotarTitel(CKVI_Window* mask, const Args& args) {
  const std::string titel = ReadText(mask, 0, args.Field(1), kTitel + 1);
  if (titel.size() <= 6) return kDone;
  if (titel.find("Notarin") != std::string::npos)
    WriteText(mask, 0, args.Field(1), "Notarin");
  else if (titel.find("Notar") != std::string::npos)
    WriteText(mask, 0, args.Field(1), "Notar");
  return kDone;
}

// Sub-function 20: "1" when the first four characters of a text are digits, else "0".
// Items: 1 text field (4 characters), 2 text field.
int VierZiffern(CKVI_Window* mask, const Args& args) {
  const std::string text = ReadText(mask, 0, args.Field(1), 5);
  const bool ziffern = text.size() >= 4 && std::all_of(text.begin(), text.begin() + 4,
                                                       [](char c) { return c >= '0' && c <= '9'; });
  WriteText(mask, 0, args.Field(2), ziffern ? "1" : "0");
  return kDone;
}

// Sub-function 31: item 1 = 0 joins three texts into two lines, any other number splits two
// lines into three texts again (TexteVerbinden, ZeilenTeilen).
// Items: 1 the number 0 (join) or other (split); join: 2, 3, 4 the three texts, 5, 6 the two
// lines; split: 2, 3 the two lines, 4, 5, 6 the three texts.
int TexteUmbrechen(CKVI_Window* mask, const Args& args) {
  if (args.Long(1) == 0) {
    const ZweiZeilen z = TexteVerbinden({ReadText(mask, 0, args.Field(2), kText + 1),
                                         ReadText(mask, 0, args.Field(3), kText + 1),
                                         ReadText(mask, 0, args.Field(4), kText + 1)});
    WriteText(mask, 0, args.Field(5), z.erste);
    WriteText(mask, 0, args.Field(6), z.zweite);
    return kDone;
  }
  const DreiTexte t = ZeilenTeilen({ReadText(mask, 0, args.Field(2), kErsteZeile + 1),
                                    ReadText(mask, 0, args.Field(3), kZweiteZeile + 1)});
  WriteText(mask, 0, args.Field(4), t.a);
  WriteText(mask, 0, args.Field(5), t.b);
  WriteText(mask, 0, args.Field(6), t.c);
  return kDone;
}

}  // namespace kvi::kosten_masken
