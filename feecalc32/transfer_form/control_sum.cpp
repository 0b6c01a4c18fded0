// Transfer-form texts of an invoice.
#include "feecalc32/transfer_form/control_sum.h"

#include <cctype>
#include <new>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"

namespace kvi {

namespace {

// Every text of the form is composed in a buffer of 200 characters.
constexpr std::size_t kTextLaenge = 200;

std::string Gekuerzt(std::string text) {
  if (text.size() > kTextLaenge) text.resize(kTextLaenge);
  return text;
}

// `text` left-padded with '0' to `breite` characters (a longer text stays whole).
std::string MitNullen(std::string text, std::size_t breite) {
  if (text.size() < breite) text.insert(0, breite - text.size(), '0');
  return text;
}

// The amount of a transfer form: 0 up to the highest amount, whose cents fill the eleven digits
// of the machine-readable line. A form carries no sign, so a negative amount (a credit) is
// refused like one whose cents have more than eleven digits: the step is refused with the
// gate's message and no part is written.
double FormularBetrag(CKVI_Window* mask, int feld) {
  return MaskenZahl(mask, 0, feld, "Der Betrag des Überweisungsträgers", kBetragAbNull).Wert();
}

}  // namespace

int PruefZiffer(std::string& text) {
  int p = 10;
  for (std::size_t i = 0; i < 12; ++i) {
    int d = 0;
    if (i < text.size()) {
      if (text[i] == '/') text[i] = '0';
      if (text[i] >= '0' && text[i] <= '9') d = text[i] - '0';
    }
    p += d;
    if (p > 10) p -= 10;
    p *= 2;
    if (p > 11) p -= 11;
  }
  return p == 1 ? 0 : 11 - p;
}

std::string BetragMitSternen(double betrag, int breite) {
  if (breite < 0) breite = 0;
  if (static_cast<std::size_t>(breite) > kTextLaenge) breite = static_cast<int>(kTextLaenge);
  std::string text = Gekuerzt(DoubleText(betrag, breite, 2));
  for (std::size_t i = 0; i < text.size() && text[i] != ','; ++i) {
    if (text[i] == ' ') {
      text[i] = '*';
    } else if (text[i] == '.') {
      // The characters before the point move one place to the right, a '*' goes in front.
      text.erase(i, 1);
      text.insert(0, 1, '*');
    }
  }
  return text;
}

// Mode 0: the reference lines with the invoice number, "<1> <2>./.<3>" or "<1> <2>", then
// "Rech-Nr. <nr> <suffix>" on the next line. With item 6 the six-item form, else the five-item
// form.
// Items (six): 1 text (12), 2 and 3 texts (20), 4 invoice number (10), 5 suffix (3), 6 text field
// of the result. Items (five): 1 text (12), 2 text (40), 3 invoice number (10), 4 suffix (3), 5
// text field of the result.
int ReferenzMitRechnungsnummer(CKVI_Window* mask, const Args& args) {
  std::string text;
  int ausgabe = 0;
  if (args.Has(6)) {
    text = ReadText(mask, 0, args.Field(1), 13) + " " + ReadText(mask, 0, args.Field(2), 21) +
           "./." + ReadText(mask, 0, args.Field(3), 21) + "\r\nRech-Nr. " +
           ReadText(mask, 0, args.Field(4), 11) + " " + ReadText(mask, 0, args.Field(5), 4);
    ausgabe = args.Field(6);
  } else {
    text = ReadText(mask, 0, args.Field(1), 13) + " " + ReadText(mask, 0, args.Field(2), 41) +
           "\r\nRech-Nr. " + ReadText(mask, 0, args.Field(3), 11) + " " +
           ReadText(mask, 0, args.Field(4), 4);
    ausgabe = args.Field(5);
  }
  WriteText(mask, 0, ausgabe, Gekuerzt(text));
  return kDone;
}

// Mode 1: the five parts of the machine-readable line.
// Items: 1 reference text (10), 2 integer whose first digit ends the reference, 3 text field of
// the reference with its check digit, 4 bank code (5), 5 text field of the bank code, 6 double
// amount, 7 text field of the amount in cents, 8 account (8), 9 text field of the account, 10
// text field of the document kind. A negative amount, or one beyond 999.999.999,99, is refused:
// -1000, nothing written. An amount of 0 gives eleven zeros.
int Belegzeile(CKVI_Window* mask, const Args& args) {
  const double betrag = FormularBetrag(mask, args.Field(6));
  // Reference: "1", the reference text and the first digit of the number, check digit.
  std::string referenz = "1" + ReadText(mask, 0, args.Field(1), 11) +
                         std::to_string(MaskenKennzahl(mask, 0, args.Field(2))).substr(0, 1);
  int ziffer = PruefZiffer(referenz);
  WriteText(mask, 0, args.Field(3),
            Gekuerzt(referenz + static_cast<char>('0' + ziffer) + kBelegEnde1));

  // Bank code: without leading blanks, ten digits.
  std::string blz = std::string(TrimStart(ReadText(mask, 0, args.Field(4), 6)));
  WriteText(mask, 0, args.Field(5), Gekuerzt(MitNullen(blz, 10) + kBelegEnde2));

  // Amount in cents, eleven digits: the digits of its text with two decimals.
  std::string cent;
  for (char c : DoubleText(betrag, 0, 2))
    if (std::isdigit(static_cast<unsigned char>(c))) cent += c;
  WriteText(mask, 0, args.Field(7), Gekuerzt(MitNullen(cent, 11) + kBelegEnde3));

  // Account: eight digits.
  WriteText(mask, 0, args.Field(9),
            Gekuerzt(MitNullen(ReadText(mask, 0, args.Field(8), 9), 8) + kBelegEnde1));

  // Document kind of the transfer form.
  WriteText(mask, 0, args.Field(10), std::string("67") + kBelegEnde2);
  return kDone;
}

// Mode 2: the amount with stars; a negative amount, or one beyond 999.999.999,99, is refused as
// in mode 1.
// Items: 1 literal width, 2 double amount, 3 text field of the result.
int BetragMitSternenSchreiben(CKVI_Window* mask, const Args& args) {
  const double betrag = FormularBetrag(mask, args.Field(2));
  WriteText(mask, 0, args.Field(3), BetragMitSternen(betrag, static_cast<int>(args.Long(1))));
  return kDone;
}

// Mode 3: a joined reference line "<1> <2> <3>".
// Items: 1 text (20), 2 text (10), 3 text (3), 4 text field of the result.
int ReferenzVerbunden(CKVI_Window* mask, const Args& args) {
  WriteText(
      mask, 0, args.Field(4),
      Gekuerzt(ReadText(mask, 0, args.Field(1), 21) + " " + ReadText(mask, 0, args.Field(2), 11) +
               " " + ReadText(mask, 0, args.Field(3), 4)));
  return kDone;
}

// Mode 4: the reference lines with the invoice date, "<1> <2>, <3>", then "Rechnung vom
// <date>"; the texts of items 2 and 3 without their blanks.
// Items: 1 text (12), 2 text (115), 3 text (25), 4 date field, 5 text field of the result.
int ReferenzMitDatum(CKVI_Window* mask, const Args& args) {
  char datum[16] = {};
  JulianDateToString(datum, 10, ReadDate(mask, 0, args.Field(4)));
  WriteText(
      mask, 0, args.Field(5),
      Gekuerzt(ReadText(mask, 0, args.Field(1), 13) + " " +
               WithoutBlanks(ReadText(mask, 0, args.Field(2), 116)) + ", " +
               WithoutBlanks(ReadText(mask, 0, args.Field(3), 26)) + "\r\nRechnung vom " + datum));
  return kDone;
}

}  // namespace kvi
