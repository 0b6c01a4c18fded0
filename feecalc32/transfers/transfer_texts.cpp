#include "feecalc32/transfers/transfer_texts.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "feecalc32/fees/rounding.h"

namespace kvi::anwvs {

namespace {

constexpr std::size_t kVerbundenLaenge = 80;
constexpr double kGebuehrProzent = 5;
constexpr double kGrundBetrag = 2.5;

// The rounding of every step of the deduction: to the cent, as the amount reads printed.
double R(double betrag) {
  return DezimalRunden(betrag, 2);
}

}  // namespace

Abzug AbzugBerechnen(double betrag, double mwstSatz) {
  Abzug a{};
  a.gebuehr = R(betrag * kGebuehrProzent * 0.01);
  double einbehalt = a.gebuehr + kGrundBetrag;
  einbehalt = einbehalt + mwstSatz * 0.01 * einbehalt;
  a.einbehalt = R(einbehalt);
  a.auszahlung = R(betrag - a.einbehalt);
  const int teiler = static_cast<int>(mwstSatz + 100);
  a.netto = R(a.auszahlung / teiler * 100);
  return a;
}

// Mode 2: the two texts joined by a blank (none when the first is empty), cut to 80 characters;
// the flag field tells whether it was cut ("1") or not ("0").
// Items: 1 first text (45 characters), 2 second text (172 characters), 3 flag field, 4 text field.
int TexteVerbinden(CKVI_Window* mask, const Args& args) {
  std::string text = ReadText(mask, 0, args.Field(1), 46);
  if (!text.empty()) text += ' ';
  text += ReadText(mask, 0, args.Field(2), 173);
  const bool zuLang = text.size() > kVerbundenLaenge;
  if (zuLang) text.resize(kVerbundenLaenge);
  WriteText(mask, 0, args.Field(3), zuLang ? "1" : "0");
  WriteText(mask, 0, args.Field(4), text);
  return kDone;
}

// Mode 3: the text without its line breaks: each CR LF becomes one blank, or nothing where a
// blank stands before the CR or after the LF already (a break at the very start has none before
// it).
// Items: 1 text (2000 characters), 2 text field.
int ZeilenUmbruecheErsetzen(CKVI_Window* mask, const Args& args) {
  const std::string text = ReadText(mask, 0, args.Field(1), 2001);
  std::string ohne;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') {
      ohne += text[i++];
      continue;
    }
    const bool blankDavor = i > 0 && text[i - 1] == ' ';
    const bool blankDanach = i + 2 < text.size() && text[i + 2] == ' ';
    if (!blankDavor && !blankDanach) ohne += ' ';
    i += 2;
  }
  WriteText(mask, 0, args.Field(2), ohne);
  return kDone;
}

// Mode 5: the clearing house's deduction from an amount (AbzugBerechnen): the payout, its net
// amount and the amount itself into the three amount fields. A VAT rate outside 0 to 100
// percent is refused with a message (the net amount divides by 100 plus the rate).
// Items: 1 amount field, 2 VAT rate field (percent), 3 payout, 4 net payout, 5 amount.
int AbzugInFelder(CKVI_Window* mask, const Args& args) {
  const double betrag = ReadDouble(mask, 0, args.Field(1));
  const double satz = ReadDouble(mask, 0, args.Field(2));
  if (!ZahlImBereich(mask, "Der Umsatzsteuersatz", satz, 0, 100)) return kFailed;
  const Abzug a = AbzugBerechnen(betrag, satz);
  WriteDouble(mask, 0, args.Field(3), a.auszahlung);
  WriteDouble(mask, 0, args.Field(4), a.netto);
  WriteDouble(mask, 0, args.Field(5), betrag);
  return kDone;
}

// Mode 11: the folder of the field made the path of the transfer file: "\AT.txt" behind it.
// Items: 1 folder field (45 characters).
int UebertragungsPfad(CKVI_Window* mask, const Args& args) {
  constexpr std::string_view kDatei = "\\AT.txt";
  // A path that a call before made ends with the file already: the name stands once.
  if (ReadText(mask, 0, args.Field(1), 46 + kDatei.size()).ends_with(kDatei)) return kDone;
  WriteText(mask, 0, args.Field(1), ReadText(mask, 0, args.Field(1), 46) + std::string(kDatei));
  return kDone;
}

// Mode 13: a hint in a system-modal box: kind 0 where the program path of the clearing house is
// set, kind 1 how the credit check is done; any other kind shows nothing.
// Items: 1 literal kind.
int HinweisZeigen(CKVI_Window* mask, const Args& args) {
  switch (args.Long(1)) {
    case 0:
      SystemMessage(mask,
                    "Bitte geben sie im Administrationsprogramm\nin ihrer Bürogemeinschaft unter\n"
                    "Programmeinstellungen -> Abrechnungen\n"
                    "auf der Registerkarte Ruzodiridozidoroz\n"
                    "den Programmpfad an!");
      break;
    case 1:
      SystemMessage(mask,
                    "Bitte führen Sie die Bonitätsprüfung\n"
                    "im Aktenmanagement unter dem Menüpunkt\n"
                    "Bearbeiten -> Aktenmanagement -> Bonitätsprüfung AnwVS durchführen.");
      break;
    default:
      break;
  }
  return kDone;
}

// Mode 17: the letter of a code: "G" for 1, 6, 7, 9, 12 to 15, 20, 21; "Ö" for 2, 5, 8, 10, 11,
// 25 to 30; an empty text for any other code (compared as written: "01" is no code).
// Items: 1 code (2 characters), 2 text field.
int BuchstabeDesCodes(CKVI_Window* mask, const Args& args) {
  const std::string code = ReadText(mask, 0, args.Field(1), 3);
  const char* buchstabe = "";
  if (KennungEinerVon(code, {"1", "6", "7", "9", "12", "13", "14", "15", "20", "21"}))
    buchstabe = "G";
  else if (KennungEinerVon(code, {"2", "5", "8", "10", "11", "25", "26", "27", "28", "29", "30"}))
    buchstabe = "Ö";
  WriteText(mask, 0, args.Field(2), buchstabe);
  return kDone;
}

// Mode 23: amount c deducted from b, and what b does not cover from a (b is then 0).
// Items: 1 amount field a, 2 amount field b, 3 amount field c.
int BetragAbziehen(CKVI_Window* mask, const Args& args) {
  double a = ReadDouble(mask, 0, args.Field(1));
  double b = ReadDouble(mask, 0, args.Field(2));
  const double c = ReadDouble(mask, 0, args.Field(3));
  if (b >= c) {
    b -= c;
  } else {
    a -= c - b;
    b = 0;
  }
  WriteDouble(mask, 0, args.Field(1), CentRunden(a));
  WriteDouble(mask, 0, args.Field(2), CentRunden(b));
  return kDone;
}

}  // namespace kvi::anwvs
