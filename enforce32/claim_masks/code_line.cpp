// Mode 54 of KaViZvTListErstellen: the code line of the transfer form, its check digit by
// ISO 7064 MOD 11,10 over its first twelve characters, and the two lines derived from it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/gate.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/amounts/office_currency.h"
#include "enforce32/claim_masks/field_modes.h"

namespace kvi::zv::felder {

namespace {

// The code line's separator bytes, written as single bytes whatever the code page shows.
constexpr char kTrenner1 = '\xA1';
constexpr char kTrenner2 = '\xDE';
constexpr char kTrenner3 = '\xE0';

// The ISO 7064 MOD 11,10 check digit of the characters (a non-digit counts as 0).
char Pruefziffer(const std::string& zeichen) {
  int p = 10;
  for (char c : zeichen) {
    p += c >= '0' && c <= '9' ? c - '0' : 0;
    if (p > 10) p -= 10;
    p *= 2;
    if (p > 11) p -= 11;
  }
  return static_cast<char>('0' + (p == 1 ? 0 : 11 - p));
}

std::string Nullen(std::string text, std::size_t breite) {
  return text.size() < breite ? std::string(breite - text.size(), '0') + text : text;
}

}  // namespace

// Mode 54: "0", the first number as entered, "00", the first digit of the second number and the
// check digit; then the account (10 digits), the amount in cents (11 digits) and the bank code
// (8 digits) behind their separators, and "67". The second and third line blank the account and
// the bank code and carry "17" and "05". Items: 1 text (9), 2 integer field, 3 text (11),
// 4 amount, 5 text (9), 6, 7, 8 the three lines, 9 optional currency text (4).
int Codezeile(CKVI_Window* mask, const Args& args) {
  double betrag = 0;
  if (!FeldZahl(mask, args.Field(4), "Der Betrag", kBetragAbNull, betrag)) return kDone;
  std::string waehrung = args.Has(9) ? ReadText(mask, 0, args.Field(9), 4) : "";
  if (Buchwaehrung() == kBuecherEuro && waehrung == "EUR") waehrung.clear();
  if (waehrung == "EUR") betrag = EuroAusDm(betrag);
  // The amount's text without its comma, the integer digits moved one place to the right,
  // blanks made "0": eleven digits of cents. The text is made 12 characters wide, so that an
  // amount from 100.000.000,00 on, whose text does not fit 11, still gives its eleven digits.
  char text[16] = "";
  BetragOhnePunkt(text, 12, betrag, 2);
  std::string cent(text);
  const std::size_t komma = cent.find(',');
  if (komma != std::string::npos) cent.erase(komma, 1);
  for (char& c : cent)
    if (c == ' ') c = '0';

  std::string anfang = "0" + ReadText(mask, 0, args.Field(1), 9) + "00";
  const std::string zahl = std::to_string(std::labs(MaskenKennzahl(mask, 0, args.Field(2))));
  anfang += zahl[0];
  for (char& c : anfang)
    if (c == '/') c = '0';
  std::string zeile = anfang + Pruefziffer(anfang) + kTrenner1 + ' ';
  const std::size_t konto = zeile.size();
  zeile += Nullen(ReadText(mask, 0, args.Field(3), 11), 10) + kTrenner2 + ' ';
  const std::size_t betragAb = zeile.size();
  zeile += cent + kTrenner3 + ' ';
  const std::size_t bank = zeile.size();
  zeile += Nullen(ReadText(mask, 0, args.Field(5), 9), 8) + kTrenner1 + ' ';
  const std::size_t kennung = zeile.size();
  zeile += std::string("67") + kTrenner2;
  WriteText(mask, 0, args.Field(6), zeile);

  std::string abgeleitet = zeile;
  abgeleitet.replace(konto, betragAb - konto, betragAb - konto, ' ');
  abgeleitet.replace(bank, kennung - bank, kennung - bank, ' ');
  for (const auto& [feld, art] : {std::pair{7, "17"}, std::pair{8, "05"}}) {
    abgeleitet.replace(kennung, 2, art);
    WriteText(mask, 0, args.Field(feld), abgeleitet);
  }
  return kDone;
}

}  // namespace kvi::zv::felder
