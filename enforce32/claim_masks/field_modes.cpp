#include "enforce32/claim_masks/field_modes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/gate.h"
#include "common/record.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/amounts/office_currency.h"
#include "enforce32/costs/text_rounding.h"
#include "enforce32/taken_once/taken_once.h"
#include "isamdb/status.h"
#include "maskfield32/typed_field.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"

namespace kvi::zv::felder {

namespace {

// An amount of a double field: finite and within ±999.999.999,99 (from 0 where no negative
// amount exists); false after the message.
bool Betrag(CKVI_Window* mask, int field, double& wert, bool negativ = true) {
  return FeldZahl(mask, field, "Der Betrag", negativ ? kJederBetrag : kBetragAbNull, wert);
}

bool Ergebnis(CKVI_Window* mask, double wert) {
  return ZahlImBereich(mask, "Das Ergebnis", wert, -kHoechsterBetrag, kHoechsterBetrag);
}

std::string Datum(unsigned short tag) {
  char text[16] = "";
  JulianDateToString(text, 10, tag);
  return text;
}

// A text field's first character, or none when the field is empty.
// A length n given as an item, cut to the field's length.
std::size_t Laenge(CKVI_Window* mask, const Args& args, int field) {
  const long n = args.Long(2);
  const int platz = FeldLength(mask, 0, field);
  return static_cast<std::size_t>(std::max(0L, std::min<long>(n, platz)));
}

char gemerkt41 = ' ';
std::string gemerkt45[2];

// A value printed with "%.2f" (a decimal point, no separators) read back; the printed value is
// finite, so the text always reads, and `wert` stands for it should it not.
double Zurueckgelesen(const char* text, double wert) {
  const Geprueft<double> gelesen = ZahlLesen(text, "Der Wert", kJedeEndlicheZahl);
  return gelesen ? *gelesen : wert;
}

}  // namespace

// Mode 2: today's day number into the date field. Items: 1 date field.
int HeuteInFeld(CKVI_Window* mask, const Args& args) {
  WriteDate(mask, 0, args.Field(1), KVI_Datum().KVI_GetCurrentDateAsJulian());
  return kDone;
}

// Mode 3: a number text into a double field. Items: 1 text (13), 2 double field.
int TextNachDouble(CKVI_Window* mask, const Args& args) {
  const Geprueft<double> wert =
      MaskenTextZahl(mask, 0, args.Field(1), 13, "Die Zahl", kJedeEndlicheZahl);
  if (!wert) return AblehnungMelden(mask, wert.Fehler(), kDone);
  if (!Ergebnis(mask, *wert)) return kDone;
  WriteDouble(mask, 0, args.Field(2), *wert);
  return kDone;
}

// Mode 4: a number text into an integer field. Items: 1 text (14), 2 integer field.
int TextNachZahl(CKVI_Window* mask, const Args& args) {
  const Geprueft<long> wert =
      AnzahlLesen(ReadText(mask, 0, args.Field(1), 14), "Die Zahl", {INT32_MIN, INT32_MAX});
  if (!wert) return AblehnungMelden(mask, wert.Fehler(), kDone);
  WriteLong(mask, 0, args.Field(2), static_cast<int32_t>(*wert));
  return kDone;
}

// Mode 5: the sum of five double fields into the result. Items: 1 to 5 double fields, 6 result.
int FuenfSummieren(CKVI_Window* mask, const Args& args) {
  double summe = 0;
  for (int item = 1; item <= 5; ++item) {
    double wert = 0;
    if (!Betrag(mask, args.Field(item), wert)) return kDone;
    summe += wert;
  }
  if (!Ergebnis(mask, summe)) return kDone;
  WriteDouble(mask, 0, args.Field(6), summe);
  return kDone;
}

// Mode 6: second := first + 1. Items: 1, 2 integer fields.
int ZahlPlusEins(CKVI_Window* mask, const Args& args) {
  const int32_t wert = MaskenKennzahl(mask, 0, args.Field(1));
  if (wert == INT32_MAX) return kDone;
  WriteLong(mask, 0, args.Field(2), wert + 1);
  return kDone;
}

// Mode 8: the date as eight digits, year, month, day. Items: 1 date field, 2 text field.
int DatumAchtStellen(CKVI_Window* mask, const Args& args) {
  const std::string d = Datum(ReadDate(mask, 0, args.Field(1)));
  WriteText(mask, 0, args.Field(2), d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2));
  return kDone;
}

// Mode 10: first := first + second. Items: 1, 2 double fields.
int Addieren(CKVI_Window* mask, const Args& args) {
  double a = 0, b = 0;
  if (!Betrag(mask, args.Field(1), a) || !Betrag(mask, args.Field(2), b) || !Ergebnis(mask, a + b))
    return kDone;
  WriteDouble(mask, 0, args.Field(1), a + b);
  return kDone;
}

// Mode 11: the amount as a text of two decimals, 11 characters (12 from 100.000.000 on).
// An amount whose text does not fit that width (a negative one from -100.000.000 on) or the text
// field is refused and the field stays as it was; it is never written blank or cut.
// Items: 1 double field, 2 text field.
int BetragAlsText(CKVI_Window* mask, const Args& args) {
  double wert = 0;
  if (!Betrag(mask, args.Field(1), wert)) return kDone;
  const int breite = std::fabs(wert) >= 100000000 ? 12 : 11;
  char text[16] = "";
  if (!BetragOhnePunkt(text, breite, wert, 2)) {
    Ablehnung zuBreit{Mangel::kZuBreit, "Der Betrag", DoubleText(wert, 0, 2)};
    zuBreit.laenge = static_cast<std::size_t>(breite);
    return AblehnungMelden(mask, zuBreit, kDone);
  }
  if (Einwand e = MaskenZahltextSchreiben(mask, 0, args.Field(2), text, wert, "Der Betrag"))
    return AblehnungMelden(mask, *e, kDone);
  return kDone;
}

// Mode 12: one letter from two switches A and B (one character each, empty meaning none): A
// without B "2"; B without A, other than "3" or "5", "Z"; A with B "1" or "2" "Z"; else "1".
// Items: 1 A (2), 2 B (2), 3 text field.
int Buchstabe(CKVI_Window* mask, const Args& args) {
  const char a = Zeichen(mask, args.Field(1));
  const char b = Zeichen(mask, args.Field(2));
  const char* buchstabe = "1";
  if (a && !b)
    buchstabe = "2";
  else if (!a && b && b != '3' && b != '5')
    buchstabe = "Z";
  else if (a && (b == '1' || b == '2'))
    buchstabe = "Z";
  WriteText(mask, 0, args.Field(3), buchstabe);
  return kDone;
}

// Mode 13: the date's text "TT.MM.JJJJ". Items: 1 date field, 2 text field.
int DatumAlsText(CKVI_Window* mask, const Args& args) {
  WriteText(mask, 0, args.Field(2), Datum(ReadDate(mask, 0, args.Field(1))));
  return kDone;
}

// Mode 15: first := first - second. Items: 1, 2 double fields.
int Subtrahieren(CKVI_Window* mask, const Args& args) {
  double a = 0, b = 0;
  if (!Betrag(mask, args.Field(1), a) || !Betrag(mask, args.Field(2), b) || !Ergebnis(mask, a - b))
    return kDone;
  WriteDouble(mask, 0, args.Field(1), a - b);
  return kDone;
}

// Mode 16: "1" when the first character is blank or missing, else "Z". Items: 1 text (2), 2 text.
int EinsOderZ(CKVI_Window* mask, const Args& args) {
  const char c = Zeichen(mask, args.Field(1));
  WriteText(mask, 0, args.Field(2), c == '\0' || c == ' ' ? "1" : "Z");
  return kDone;
}

// Mode 17: B := "Z" when B does not begin with "E" and A's character is neither blank nor
// missing. Items: 1 A (2), 2 text field B.
int ZWennGesetzt(CKVI_Window* mask, const Args& args) {
  const char a = Zeichen(mask, args.Field(1));
  const std::string b = ReadText(mask, 0, args.Field(2), 2);
  if (b.rfind('E', 0) != 0 && a != '\0' && a != ' ') WriteText(mask, 0, args.Field(2), "Z");
  return kDone;
}

// Mode 18: the number as decimal text; with a date the number of five digits, "/" and the last
// two digits of the date's year. Items: 1 integer field, 2 text field, 3 optional date field.
int NummerText(CKVI_Window* mask, const Args& args) {
  const int32_t nummer = MaskenKennzahl(mask, 0, args.Field(1));
  std::string text = std::to_string(nummer);
  if (args.Has(3)) {
    char teil[32];
    std::snprintf(teil, sizeof teil, "%05d/", nummer);
    text = teil + Datum(ReadDate(mask, 0, args.Field(3))).substr(8, 2);
  }
  WriteText(mask, 0, args.Field(2), text);
  return kDone;
}

// Mode 19: the first CR in A becomes a blank and B's text stands right behind it, cutting what
// followed; the result is cut to A's field. Items: 1 A (100), 2 B (100).
int AnZeilenende(CKVI_Window* mask, const Args& args) {
  std::string a = ReadText(mask, 0, args.Field(1), 100);
  const std::size_t cr = a.find('\r');
  if (cr == std::string::npos) return kDone;
  a = a.substr(0, cr) + " " + ReadText(mask, 0, args.Field(2), 100);
  a.resize(std::min<std::size_t>(a.size(), FeldLength(mask, 0, args.Field(1))));
  WriteText(mask, 0, args.Field(1), a);
  return kDone;
}

// Mode 20: "E" into the third field when A and B both begin with "1". Items: 1 A (2), 2 B (2),
// 3 text field.
// Otherwise the field keeps the letter that the switches before chose (modes 12 and 17): that way
// writes nothing and declares so.
int EWennBeideEins(CKVI_Window* mask, const Args& args) {
  static constexpr Erklaerung kBleibt{Nahme::Nichts, ""};
  if (Zeichen(mask, args.Field(1)) == '1' && Zeichen(mask, args.Field(2)) == '1')
    WriteText(mask, 0, args.Field(3), "E");
  else
    UnterModusErklaeren(kBleibt);
  return kDone;
}

// Mode 23: nothing.
// Items: none beyond the mode.
int Nichts(CKVI_Window*, const Args&) {
  return kDone;
}

// Modes 24 to 26 by the descriptor of a field: its control kind (11 a floating-point field, 12
// an integer field, 27 a typed field) and, for a typed field, the code of its value (4 a day
// number, 16 an integer, 32 a double).
namespace {

constexpr unsigned short kFliesskomma = 11;
constexpr unsigned short kGanzzahl = 12;
constexpr unsigned short kTypisiert = 27;

// An integer result that the 32-bit field holds; false after the message.
bool GanzesErgebnis(CKVI_Window* mask, int64_t wert) {
  return ZahlImBereich(mask, "Das Ergebnis", static_cast<double>(wert), INT32_MIN, INT32_MAX);
}

}  // namespace

// Mode 24: subtraction by value type, for typed fields only (any other kind: 1000). An integer
// is reduced when it is not smaller than the second value, else unchanged; a day number goes
// back by the second value, to 0 at the least; other value types stay. Items: 1 typed field,
// 2 field.
int TypSubtrahieren(CKVI_Window* mask, const Args& args) {
  const FieldInfo erstes(mask, 0, args.Field(1));
  if (!erstes || !FieldInfo(mask, 0, args.Field(2))) return kDone;
  if (erstes->type != kTypisiert) return kFailed;
  const unsigned short wertTyp = FeldWertTyp(mask, 0, args.Field(1));
  if (wertTyp == KVI_TYPE_LONG) {
    const int64_t a = MaskenKennzahl(mask, 0, args.Field(1));
    const int64_t b = MaskenKennzahl(mask, 0, args.Field(2));
    if (a >= b && GanzesErgebnis(mask, a - b))
      WriteLong(mask, 0, args.Field(1), static_cast<int32_t>(a - b));
  } else if (wertTyp == KVI_TYPE_DATE) {
    const unsigned short a = ReadDate(mask, 0, args.Field(1));
    const unsigned short b = ReadDate(mask, 0, args.Field(2));
    if (a == KVI_NO_DATE) return kDone;  // no date has no day before it
    WriteDate(mask, 0, args.Field(1), a < b ? 0 : static_cast<unsigned short>(a - b));
  }
  return kDone;
}

// Mode 25: addition by value type: an integer field, or a typed field of an integer or a day
// number (any other: 1000). A day number that would leave the calendar stays. Items: 1 field,
// 2 field.
int TypAddieren(CKVI_Window* mask, const Args& args) {
  const FieldInfo erstes(mask, 0, args.Field(1));
  if (!erstes || !FieldInfo(mask, 0, args.Field(2))) return kDone;
  const bool typisiert = erstes->type == kTypisiert;
  const unsigned short wertTyp = FeldWertTyp(mask, 0, args.Field(1));
  if (erstes->type == kGanzzahl || (typisiert && wertTyp == KVI_TYPE_LONG)) {
    const int64_t summe =
        int64_t{MaskenKennzahl(mask, 0, args.Field(1))} + MaskenKennzahl(mask, 0, args.Field(2));
    if (GanzesErgebnis(mask, summe)) WriteLong(mask, 0, args.Field(1), static_cast<int32_t>(summe));
    return kDone;
  }
  if (typisiert && wertTyp == KVI_TYPE_DATE) {
    const unsigned short a = ReadDate(mask, 0, args.Field(1));
    const long neu = long{a} + ReadDate(mask, 0, args.Field(2));
    if (a != KVI_NO_DATE && neu < KVI_NO_DATE)
      WriteDate(mask, 0, args.Field(1), static_cast<unsigned short>(neu));
    return kDone;
  }
  return kFailed;
}

// Mode 26: first := first x second, brought to cents by the third decimal (AbrundDouble; a
// negative product as its absolute value). The second value is read by the second field's
// descriptor: a double of a floating-point field or a typed double, an integer of an integer
// field or a typed integer (any other: 1000). Items: 1 double field, 2 field.
int Multiplizieren(CKVI_Window* mask, const Args& args) {
  const FieldInfo zweites(mask, 0, args.Field(2));
  if (!FieldInfo(mask, 0, args.Field(1)) || !zweites) return kDone;
  const bool typisiert = zweites->type == kTypisiert;
  const unsigned short wertTyp = FeldWertTyp(mask, 0, args.Field(2));
  double b = 0;
  if (zweites->type == kFliesskomma || (typisiert && wertTyp == KVI_TYPE_DOUBLE)) {
    if (!Betrag(mask, args.Field(2), b)) return kDone;
  } else if (zweites->type == kGanzzahl || (typisiert && wertTyp == KVI_TYPE_LONG)) {
    b = MaskenKennzahl(mask, 0, args.Field(2));
  } else {
    return kFailed;
  }
  double a = 0;
  if (!Betrag(mask, args.Field(1), a) || !Ergebnis(mask, a * b)) return kDone;
  WriteDouble(mask, 0, args.Field(1), Abrunden(a * b));
  return kDone;
}

// Mode 27: a payment allocated over five amounts. When the amounts add up to more than the
// payment (compared to the cent), the excess is taken off them in order. Items: 1 payment,
// 2 to 6 amounts (double fields).
int ZahlungVerteilen(CKVI_Window* mask, const Args& args) {
  double zahlung = 0;
  if (!Betrag(mask, args.Field(1), zahlung, false)) return kDone;
  double betraege[5];
  double summe = 0;
  for (int i = 0; i < 5; ++i) {
    if (!Betrag(mask, args.Field(2 + i), betraege[i], false)) return kDone;
    summe += betraege[i];
  }
  const long long ueberschussCent = std::llround(summe * 100) - std::llround(zahlung * 100);
  if (ueberschussCent == 0) return kDone;
  double ueberschuss = ueberschussCent / 100.0;
  for (double& betrag : betraege) {
    if (ueberschuss <= 0) break;
    if (std::llround(betrag * 100) <= std::llround(ueberschuss * 100)) {
      ueberschuss -= betrag;
      betrag = 0;
    } else {
      betrag = std::llround((betrag - ueberschuss) * 100) / 100.0;
      ueberschuss = 0;
    }
  }
  for (int i = 0; i < 5; ++i) WriteDouble(mask, 0, args.Field(2 + i), betraege[i]);
  return kDone;
}

// Mode 29: the packed date pair to the two dates. Items: 1 text (5), 2, 3 date fields. A half of
// the pair that holds no day number (a NUL in it, an empty text) empties its date field: the
// dates of the pair read before never stand beside a pair without them.
int DatumspaarLesen(CKVI_Window* mask, const Args& args) {
  const std::string text = ReadText(mask, 0, args.Field(1), 5) + std::string(4, '\0');
  for (int i = 0; i < 2; ++i) {
    const auto lo = static_cast<unsigned char>(text[2 * i]);
    const auto hi = static_cast<unsigned char>(text[2 * i + 1]);
    WriteDate(mask, 0, args.Field(2 + i),
              lo && hi ? static_cast<unsigned short>(lo | hi << 8) : KVI_NO_DATE);
  }
  return kDone;
}

// Mode 30: the two dates to the packed date pair; a day number whose low byte is 0 (and high
// byte not) is stored one day later, so the text holds no NUL inside. Items: 1 text field,
// 2, 3 date fields.
int DatumspaarPacken(CKVI_Window* mask, const Args& args) {
  std::string text;
  for (int i = 0; i < 2; ++i) {
    unsigned short tag = ReadDate(mask, 0, args.Field(2 + i));
    if ((tag & 0xFF) == 0 && (tag >> 8) != 0) ++tag;
    text += static_cast<char>(tag & 0xFF);
    text += static_cast<char>(tag >> 8);
  }
  WriteText(mask, 0, args.Field(1), text);
  return kDone;
}

// Mode 31: the mask's state 2.
// Items: none beyond the mode.
int MaskenzustandZwei(CKVI_Window* mask, const Args&) {
  mask->SetMaskState(2);
  return kDone;
}

// Mode 32: a file name given the extension ".MAK" unless it ends in a point and three
// characters; the name ends at its first blank after the first character. Items: 1 text (15).
int MakEndung(CKVI_Window* mask, const Args& args) {
  std::string name = ReadText(mask, 0, args.Field(1), 15);
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.empty()) return kDone;
  if (name.size() >= 4 && name[name.size() - 4] == '.') return kDone;
  name += ".MAK";
  const std::size_t blank = name.find(' ', 1);
  if (blank != std::string::npos) name.resize(blank);
  WriteText(mask, 0, args.Field(1), name);
  return kDone;
}

// Mode 41: the character is kept; nothing reads it. Items: 1 text (2).
int ZeichenMerken(CKVI_Window* mask, const Args& args) {
  gemerkt41 = Zeichen(mask, args.Field(1));
  return kDone;
}

// Mode 45: the texts are kept; nothing reads them. Items: 1 text (2), 2 optional text (4).
int ZeichenPaarMerken(CKVI_Window* mask, const Args& args) {
  gemerkt45[0] = ReadText(mask, 0, args.Field(1), 2);
  if (args.Has(2)) gemerkt45[1] = ReadText(mask, 0, args.Field(2), 4);
  return kDone;
}

// Mode 47: the mask's state 1.
// Items: none beyond the mode.
int MaskenzustandEins(CKVI_Window* mask, const Args&) {
  mask->SetMaskState(1);
  return kDone;
}

// Mode 48: a date (one whose text has a digit in position 1) moved back 30 days. Items: 1 date.
int DreissigTageZurueck(CKVI_Window* mask, const Args& args) {
  const unsigned short tag = ReadDate(mask, 0, args.Field(1));
  if (Datum(tag)[1] != ' ' && tag >= 30 && tag != KVI_NO_DATE)
    WriteDate(mask, 0, args.Field(1), static_cast<unsigned short>(tag - 30));
  return kDone;
}

// Mode 49: CR and LF within the first n characters become blanks (n at most the field's length).
// Items: 1 text field, 2 n.
int ZeilenendenLeeren(CKVI_Window* mask, const Args& args) {
  const int feld = args.Field(1);
  const std::size_t n = Laenge(mask, args, feld);
  std::string text = ReadText(mask, 0, feld, FeldLength(mask, 0, feld) + 1);
  for (std::size_t i = 0; i < std::min(n, text.size()); ++i)
    if (text[i] == '\r' || text[i] == '\n') text[i] = ' ';
  WriteText(mask, 0, feld, text);
  return kDone;
}

// Mode 50: first := first / second, to cents half up through the text (rule 3). Items: 1, 2
// double fields.
int Dividieren(CKVI_Window* mask, const Args& args) {
  double a = 0, b = 0;
  if (!Betrag(mask, args.Field(1), a) || !Betrag(mask, args.Field(2), b)) return kDone;
  const double quotient = b != 0 ? a / b : NAN;
  if (!Ergebnis(mask, quotient)) return kDone;
  WriteDouble(mask, 0, args.Field(1), CentHalb(quotient));
  return kDone;
}

// Mode 51: "zzgl. " and the difference as 5 characters; above 2 "/10 " and the field's own text
// from position 15 on. Items: 1, 2 double fields, 3 text (56).
int Differenztext(CKVI_Window* mask, const Args& args) {
  double a = 0, b = 0;
  if (!Betrag(mask, args.Field(1), a) || !Betrag(mask, args.Field(2), b)) return kDone;
  const double x = a - b;
  char betrag[16] = "";
  if (!BetragOhnePunkt(betrag, 5, x, 2)) {
    ZahlImBereich(mask, "Die Differenz", x, -9.99, 99.99);
    return kDone;
  }
  const std::string alt = ReadText(mask, 0, args.Field(3), 56);
  std::string text = std::string("zzgl. ") + betrag;
  if (x > 2) text += "/10 " + (alt.size() > 15 ? alt.substr(15) : std::string());
  WriteText(mask, 0, args.Field(3), text);
  return kDone;
}

// Mode 52: the value with two decimals and the last one dropped, written back only when item 2
// is missing. Items: 1 double field, 2 optional.
int EineStelle(CKVI_Window* mask, const Args& args) {
  double wert = 0;
  if (!Betrag(mask, args.Field(1), wert)) return kDone;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", wert);
  text[std::strlen(text) - 1] = '\0';
  if (!args.Has(2)) WriteDouble(mask, 0, args.Field(1), Zurueckgelesen(text, wert));
  return kDone;
}

// Mode 53: the text filled with blanks to n characters (NULs within them become blanks; n at
// most the field's length). Items: 1 text field, 2 n.
int NulLeeren(CKVI_Window* mask, const Args& args) {
  const int feld = args.Field(1);
  const std::size_t n = Laenge(mask, args, feld);
  std::string text = ReadText(mask, 0, feld, static_cast<int>(n) + 1);
  text.resize(n, ' ');
  WriteText(mask, 0, feld, text);
  return kDone;
}

// Mode 55: the next sequence number of a register group: 1 when the group has no record yet,
// else its largest counter (32 bits at byte 104) plus 1. The group is characters 8 and 9 of the
// field's text followed by the text (12 characters at byte 68). Items: 1 table, 2 record
// layout, 3 key number (names through the dictionary), 4 text (11), 5 integer field.
int Folgenummer(CKVI_Window* mask, const Args& args) {
  Record satz(mask, args.Text(1), args.Text(2), static_cast<int>(args.Long(3)));
  if (satz.Length() < 108 || satz.KeyLength() <= 0) return kFailed;
  std::string t = ReadText(mask, 0, args.Field(4), 11);
  t.resize(10, ' ');
  const std::string gruppe = t.substr(8, 2) + t;
  satz.FillKey('\0');
  satz.SetKey(0, gruppe);
  int32_t hoechste = 0;
  for (int status = satz.Read(ISAM_GET_GREATER_OR_EQUAL);
       status == ISAM_OK && satz.Bytes(68, 12) == gruppe; status = satz.Read(ISAM_GET_NEXT))
    hoechste = std::max(hoechste, SatzKennzahl(satz, 104));
  // The counters of the group end at the largest number: none is handed out twice.
  const Geprueft<long> nummer = NummerDanach(hoechste, "Die laufende Nummer", {1, INT32_MAX});
  if (!nummer) return AblehnungMelden(mask, nummer.Fehler());
  WriteLong(mask, 0, args.Field(5), static_cast<int32_t>(*nummer));
  return kDone;
}

// Mode 56: date := date + days. Items: 1 date field, 2 integer field.
int TageAddieren(CKVI_Window* mask, const Args& args) {
  const unsigned short tag = ReadDate(mask, 0, args.Field(1));
  const long neu = static_cast<long>(tag) + MaskenKennzahl(mask, 0, args.Field(2));
  if (tag == KVI_NO_DATE || neu < 0 || neu >= KVI_NO_DATE) return kDone;
  WriteDate(mask, 0, args.Field(1), static_cast<unsigned short>(neu));
  return kDone;
}

// Mode 58: first := first / second, printed with two decimals and read back. Items: 1, 2 double
// fields.
int DividierenText(CKVI_Window* mask, const Args& args) {
  double a = 0, b = 0;
  if (!Betrag(mask, args.Field(1), a) || !Betrag(mask, args.Field(2), b)) return kDone;
  const double quotient = b != 0 ? a / b : NAN;
  if (!Ergebnis(mask, quotient)) return kDone;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", quotient);
  WriteDouble(mask, 0, args.Field(1), Zurueckgelesen(text, quotient));
  return kDone;
}

// Mode 59: when B is not empty, A := B, a blank, A (at most 114 characters of A); an A that
// begins with B and a blank already (a repeated call) keeps its text. Items: 1 A (115), 2 B (25).
int Voranstellen(CKVI_Window* mask, const Args& args) {
  const std::string b = ReadText(mask, 0, args.Field(2), 25);
  if (b.empty()) return kDone;
  const std::string a = ReadText(mask, 0, args.Field(1), 115);
  if (a.starts_with(b + " ")) {
    einmal::NichtsNeues(mask, "Der Text beginnt bereits mit \"" + b + "\".");
    return kDone;
  }
  WriteText(mask, 0, args.Field(1), b + " " + a);
  return kDone;
}

// Mode 60: the integer as eight digits left-filled with "0" (from 100000000 on "00000000").
// Items: 1 integer field, 2 text field.
int AchtStellen(CKVI_Window* mask, const Args& args) {
  const int32_t wert = MaskenKennzahl(mask, 0, args.Field(1));
  char text[32];
  std::snprintf(text, sizeof text, "%08d", wert >= 100000000 ? 0 : wert);
  WriteText(mask, 0, args.Field(2), text);
  return kDone;
}

// Mode 61: the office value D_OF_EB_TOZV, a first "0" shown as "2". Items: 1 text field.
int Uebergabewert(CKVI_Window* mask, const Args& args) {
  const char* wert = nullptr;
  KVI_GetOfficeStringValue(mask->KVI_ReturnDatabasePointer(), "D_OF_EB_TOZV", &wert, 0);
  std::string text = wert ? wert : "";
  if (!text.empty() && text[0] == '0') text[0] = '2';
  WriteText(mask, 0, args.Field(1), text);
  return kDone;
}

// Mode 62: the notice on the dunning fees of the change from BRAGO to RVG.
// Items: none beyond the mode.
int Hinweis(CKVI_Window* mask, const Args&) {
  MessageWithCaption(
      mask,
      "Wir möchten darauf hinweisen, dass wir die Gebühren für die MB´s bis einschließlich "
      "30.6.04 nach BRAGO, ab 1.7.04 nach RVG berechnen. Für die Mahngerichte ist für die "
      "Berechnung das Eingangsdatum des Mahnbescheids entscheidend. Für alle MB's, die bis "
      "einschließlich Sonntag, 4.7.04 24:00 Uhr eingegangen sind, werden die Gebühren noch nach "
      "BRAGO, ab Eingang 5.7.04 beim Mahngericht werden diese nach RVG berechnet. Für die "
      "Übergabe eines Auftragserteilungsdatums sehen die gültigen Formulare kein Feld vor. Bitte "
      "planen Sie entsprechend die Produktion Ihrer Mahnbescheide.",
      "Meldung", MB_OK);
  return kDone;
}

}  // namespace kvi::zv::felder
