// The gate of numbers, dates and fixed-width texts: the one place that parses them.
#include "common/gate.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "common/blanks.h"
#include "common/record.h"
#include "officecore3/dates.h"
#include "officecore3/texts.h"

namespace kvi {

namespace {

// The input as the message quotes it: without the blanks around it, a very long one shortened.
constexpr std::size_t kZitatLaenge = 60;

std::string Zitat(std::string_view text) {
  text = Trim(UpToNul(text), kBlanksAndTabs);
  if (text.size() <= kZitatLaenge) return std::string(text);
  return std::string(text.substr(0, kZitatLaenge)) + "...";
}

Ablehnung Abgewiesen(Mangel mangel, std::string_view was, std::string eingabe) {
  Ablehnung a{mangel, std::string(was), std::move(eingabe)};
  return a;
}

// A value against its bounds; `dezimalen` is how the message shows it and the bounds.
Einwand AusserhalbDerGrenzen(double wert, std::string_view was, Zahlgrenzen grenzen,
                             int dezimalen) {
  if (!std::isfinite(wert)) return Abgewiesen(Mangel::kNichtEndlich, was, "");
  if (wert >= grenzen.kleinste && wert <= grenzen.groesste) return std::nullopt;
  Mangel mangel = Mangel::kZuGross;
  if (wert < grenzen.kleinste)
    mangel = wert < 0 && grenzen.kleinste >= 0 ? Mangel::kNegativ : Mangel::kZuKlein;
  Ablehnung a = Abgewiesen(mangel, was, DoubleText(wert, 0, dezimalen));
  a.kleinste = grenzen.kleinste;
  a.groesste = grenzen.groesste;
  a.dezimalen = dezimalen;
  return a;
}

// The bounds of a whole number as doubles, within what a long holds: as a double the largest
// long rounds up to 2^63, which no long holds, so the upper bound is the largest double below
// it (2^63 - 1024). -2^63 itself, the smallest long, is exact.
Zahlgrenzen AlsGrenzen(Zaehlbereich bereich) {
  const double ersteZuGrosse = -static_cast<double>(LONG_MIN);
  return {static_cast<double>(bereich.kleinste),
          std::min(static_cast<double>(bereich.groesste), std::nextafter(ersteZuGrosse, 0.0))};
}

// The characters of a field: up to its first NUL, without blanks and tabs around them.
std::string_view Inhalt(std::string_view text) {
  return Trim(UpToNul(text), kBlanksAndTabs);
}

}  // namespace

std::string Ablehnung::Grund() const {
  const auto zahl = [this](double wert) { return DoubleText(wert, 0, dezimalen); };
  switch (mangel) {
    case Mangel::kKeineZahl:
      return was + " \"" + eingabe + "\" ist keine Zahl.";
    case Mangel::kNichtEndlich:
      return was + " ist keine endliche Zahl.";
    case Mangel::kNegativ:
    case Mangel::kZuGross:
    case Mangel::kZuKlein:
      return was + " " + eingabe + " liegt nicht zwischen " + zahl(kleinste) + " und " +
             zahl(groesste) + ".";
    case Mangel::kKeinDatum:
      return was + " \"" + eingabe + "\" ist kein gültiges Datum.";
    case Mangel::kZuLang:
      return was + " \"" + eingabe + "\" ist länger als " + std::to_string(laenge) + " Zeichen.";
    case Mangel::kZuBreit:
      return was + " " + eingabe + " passt nicht in die " + std::to_string(laenge) +
             " Zeichen seiner Spalte.";
    case Mangel::kFehlt:
      return was + " fehlt.";
  }
  return was + " ist nicht lesbar.";
}

std::string Ablehnung::Text() const {
  return Grund() + " Es wurde nichts geändert.";
}

Geprueft<double> ZahlLesen(std::string_view text, std::string_view was, Zahlgrenzen grenzen,
                           WennLeer leer) {
  const std::string_view inhalt = Inhalt(text);
  if (inhalt.empty()) {
    if (leer == WennLeer::Fehlt) return Abgewiesen(Mangel::kFehlt, was, "");
    return ZahlPruefen(0, was, grenzen);
  }
  double wert = 0;
  if (StringToDouble(&wert, std::string(inhalt).c_str()) != 0)
    return Abgewiesen(Mangel::kKeineZahl, was, Zitat(inhalt));
  return ZahlPruefen(wert, was, grenzen);
}

Geprueft<long> AnzahlLesen(std::string_view text, std::string_view was, Zaehlbereich bereich,
                           WennLeer leer) {
  std::string_view inhalt = Inhalt(text);
  if (inhalt.empty()) {
    if (leer == WennLeer::Fehlt) return Abgewiesen(Mangel::kFehlt, was, "");
    return AnzahlPruefen(0, was, bereich);
  }
  const std::string zitat = Zitat(inhalt);
  bool negativ = false;
  if (inhalt.front() == '+' || inhalt.front() == '-') {
    negativ = inhalt.front() == '-';
    inhalt.remove_prefix(1);
  }
  if (inhalt.empty() ||
      !std::all_of(inhalt.begin(), inhalt.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return Abgewiesen(Mangel::kKeineZahl, was, zitat);
  // The digits as the nearest double (a number beyond every double as an infinite one, which
  // is refused): the value the bound and the message see is the one written, not one that
  // rounding digit by digit has moved.
  double wert = std::numeric_limits<double>::infinity();
  std::from_chars(inhalt.data(), inhalt.data() + inhalt.size(), wert);
  return AnzahlPruefen(negativ ? -wert : wert, was, bereich);
}

Geprueft<unsigned short> DatumLesen(std::string_view text, std::string_view was, WennLeer leer) {
  const std::string_view inhalt = Inhalt(text);
  if (inhalt.empty()) {
    if (leer == WennLeer::Fehlt) return Abgewiesen(Mangel::kFehlt, was, "");
    return static_cast<unsigned short>(KVI_NO_DATE);
  }
  unsigned short tag = KVI_NO_DATE;
  if (StringToJulianDate(std::string(inhalt).c_str(), &tag) != 0 || tag == KVI_NO_DATE)
    return Abgewiesen(Mangel::kKeinDatum, was, Zitat(inhalt));
  return tag;
}

Geprueft<std::string> TextLesen(std::string_view text, std::string_view was, std::size_t breite,
                                WennLeer leer) {
  const std::string_view inhalt = TrimEnd(UpToNul(text), kBlanksAndTabs);
  if (leer == WennLeer::Fehlt && OnlyBlanks(inhalt, kBlanksAndTabs))
    return Abgewiesen(Mangel::kFehlt, was, "");
  if (inhalt.size() > breite) {
    Ablehnung a = Abgewiesen(Mangel::kZuLang, was, Zitat(inhalt));
    a.laenge = breite;
    return a;
  }
  return std::string(inhalt);
}

Geprueft<double> ZahlPruefen(double wert, std::string_view was, Zahlgrenzen grenzen) {
  if (Einwand e = AusserhalbDerGrenzen(wert, was, grenzen, 2)) return *e;
  return wert + 0.0;  // no negative zero
}

Geprueft<long> AnzahlPruefen(double wert, std::string_view was, Zaehlbereich bereich) {
  if (Einwand e = AusserhalbDerGrenzen(wert, was, AlsGrenzen(bereich), 0)) return *e;
  if (wert != std::trunc(wert)) return Abgewiesen(Mangel::kKeineZahl, was, DoubleText(wert, 0, 2));
  return static_cast<long>(wert);
}

Geprueft<double> ZeilenZahl(std::string_view zeile, Spalte spalte, std::string_view was,
                            Zahlgrenzen grenzen, WennLeer leer) {
  return ZahlLesen(LineField(zeile, spalte), was, grenzen, leer);
}

Geprueft<long> ZeilenAnzahl(std::string_view zeile, Spalte spalte, std::string_view was,
                            Zaehlbereich bereich, WennLeer leer) {
  return AnzahlLesen(LineField(zeile, spalte), was, bereich, leer);
}

Geprueft<long> ZeilenAnzahlVorn(std::string_view zeile, Spalte spalte, std::string_view was,
                                Zaehlbereich bereich, WennLeer leer) {
  std::string_view feld = TrimStart(UpToNul(LineField(zeile, spalte)), kBlanksAndTabs);
  std::size_t ende = feld.starts_with('-') || feld.starts_with('+') ? 1 : 0;
  while (ende < feld.size() && feld[ende] >= '0' && feld[ende] <= '9') ++ende;
  // A field that opens with no digit is read whole, so that its refusal names what stands there.
  const bool ziffern = ende > 0 && !(ende == 1 && (feld[0] == '-' || feld[0] == '+'));
  return AnzahlLesen(ziffern ? feld.substr(0, ende) : feld, was, bereich, leer);
}

Geprueft<unsigned short> ZeilenDatum(std::string_view zeile, Spalte spalte, std::string_view was,
                                     WennLeer leer) {
  return DatumLesen(LineField(zeile, spalte), was, leer);
}

Geprueft<double> PostenZahl(const Args& args, int item, std::string_view was, Zahlgrenzen grenzen,
                            WennLeer leer) {
  return ZahlLesen(args.Text(item), was, grenzen, leer);
}

Geprueft<long> PostenAnzahl(const Args& args, int item, std::string_view was, Zaehlbereich bereich,
                            WennLeer leer) {
  return AnzahlLesen(args.Text(item), was, bereich, leer);
}

Geprueft<unsigned short> PostenDatum(const Args& args, int item, std::string_view was,
                                     WennLeer leer) {
  return DatumLesen(args.Text(item), was, leer);
}

Geprueft<double> MaskenZahl(CKVI_Window* mask, int level, int field, std::string_view was,
                            Zahlgrenzen grenzen) {
  return ZahlPruefen(ReadDouble(mask, level, field), was, grenzen);
}

Geprueft<long> MaskenAnzahl(CKVI_Window* mask, int level, int field, std::string_view was,
                            Zaehlbereich bereich) {
  return AnzahlPruefen(ReadLong(mask, level, field), was, bereich);
}

Geprueft<double> MaskenTextZahl(CKVI_Window* mask, int level, int field, int groesse,
                                std::string_view was, Zahlgrenzen grenzen, WennLeer leer) {
  return ZahlLesen(ReadText(mask, level, field, groesse), was, grenzen, leer);
}

Geprueft<unsigned short> MaskenTextDatum(CKVI_Window* mask, int level, int field, int groesse,
                                         std::string_view was, WennLeer leer) {
  return DatumLesen(ReadText(mask, level, field, groesse), was, leer);
}

Geprueft<double> SatzZahl(const Record& satz, std::string_view feld, std::string_view was,
                          Zahlgrenzen grenzen) {
  return ZahlPruefen(satz.Double(feld), was, grenzen);
}

Geprueft<double> SatzTextZahl(const Record& satz, std::string_view feld, std::string_view was,
                              Zahlgrenzen grenzen, WennLeer leer) {
  return ZahlLesen(satz.Text(feld), was, grenzen, leer);
}

double FestkommaWert(double wert, int dezimalen) {
  if (!std::isfinite(wert)) return wert;
  const std::string text = FixedText(wert, dezimalen);
  double gelesen = wert;
  std::from_chars(text.data(), text.data() + text.size(), gelesen);
  return gelesen;
}

long LiteralZahl(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negativ = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativ = text[i++] == '-';
  // Counted beyond the range of long only as far as one more than its largest value.
  constexpr unsigned long long kGrenze = static_cast<unsigned long long>(LONG_MAX) + 1;
  unsigned long long zahl = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const auto ziffer = static_cast<unsigned long long>(text[i] - '0');
    zahl = zahl > (kGrenze - ziffer) / 10 ? kGrenze : zahl * 10 + ziffer;
  }
  if (negativ) return zahl >= kGrenze ? LONG_MIN : -static_cast<long>(zahl);
  return zahl >= kGrenze ? LONG_MAX : static_cast<long>(zahl);
}

Geprueft<std::string> SpaltenZahl(double wert, int breite, int dezimalen, std::string_view was) {
  if (!std::isfinite(wert)) return Abgewiesen(Mangel::kNichtEndlich, was, "");
  const auto spalte = static_cast<std::size_t>(std::max(breite, 0));
  std::string text = DoubleText(wert, breite, dezimalen);
  if (text.size() > spalte) {
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    if (text.size() > spalte) {
      Ablehnung a = Abgewiesen(Mangel::kZuBreit, was, DoubleText(wert, 0, dezimalen));
      a.laenge = spalte;
      return a;
    }
    text.insert(0, spalte - text.size(), ' ');
  }
  return text;
}

Einwand ZeilenZahlSetzen(std::string& zeile, Spalte spalte, double wert, std::string_view was,
                         int dezimalen) {
  Geprueft<std::string> text = SpaltenZahl(wert, spalte.breite, dezimalen, was);
  if (!text) return text.Fehler();
  SetLineField(zeile, spalte, *text);
  return std::nullopt;
}

int AblehnungMelden(CKVI_Window* mask, const Ablehnung& ablehnung, int result) {
  MessageWithCaption(mask, ablehnung.Text().c_str(), "Fehler");
  return result;
}

bool ZahlImBereich(CKVI_Window* mask, const char* what, double value, double lowest,
                   double highest) {
  if (Einwand e = AusserhalbDerGrenzen(value, what, {lowest, highest}, 2)) {
    AblehnungMelden(mask, *e);
    return false;
  }
  return true;
}

}  // namespace kvi
