// The gate of numbers, dates and fixed-width texts: the one place that parses them.
#include "common/gate.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "common/blanks.h"
#include "common/call.h"
#include "common/record.h"
#include "officecore3/dates.h"
#include "officecore3/texts.h"
#include "winapi/profile.h"
#include "winapi/registry.h"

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

// Beyond every range: a value of more than 15 digits before the comma lies beyond every amount,
// rate and count the system holds.
constexpr double kJenseitsAllerBereiche = 1e15;

// How a refused value is shown: as it was typed (`getippt`, when it came as a text; its own
// digits, never those of the nearest double: a typed "99.999.999.999.999,99" is not shown as
// ",98"), else as its text. A value that was not typed and lies beyond every range and its own
// bound is shown briefly, "über 999.999.999,99" (the largest amount, or the bound where that is
// larger), never as the 300 digits of a huge double.
std::string WieEingegeben(double wert, Zahlgrenzen grenzen, int dezimalen,
                          std::optional<std::string_view> getippt) {
  if (getippt) return Zitat(*getippt);
  const double groesste = std::max(dezimalen > 0 ? kHoechsterBetrag : 999'999'999.0,
                                   std::min(grenzen.groesste, kJenseitsAllerBereiche));
  const double kleinste = std::min(dezimalen > 0 ? -kHoechsterBetrag : -999'999'999.0,
                                   std::max(grenzen.kleinste, -kJenseitsAllerBereiche));
  if (wert > std::max(kJenseitsAllerBereiche, grenzen.groesste))
    return "über " + DoubleText(groesste, 0, dezimalen);
  if (wert < std::min(-kJenseitsAllerBereiche, grenzen.kleinste))
    return "unter " + DoubleText(kleinste, 0, dezimalen);
  return DoubleText(wert, 0, dezimalen);
}

// Whether a value lies within its bounds: the common case, in which no refusal (with its texts)
// is made at all.
bool ImBereich(double wert, Zahlgrenzen grenzen) {
  return std::isfinite(wert) && wert >= grenzen.kleinste && wert <= grenzen.groesste;
}

// A value against its bounds; `dezimalen` is how the message shows it and the bounds, `getippt`
// the text it was read from.
Einwand AusserhalbDerGrenzen(double wert, std::string_view was, Zahlgrenzen grenzen, int dezimalen,
                             std::optional<std::string_view> getippt = std::nullopt) {
  if (ImBereich(wert, grenzen)) return std::nullopt;
  if (!std::isfinite(wert)) return Abgewiesen(Mangel::kNichtEndlich, was, "");
  Mangel mangel = Mangel::kZuGross;
  if (wert < grenzen.kleinste)
    mangel = wert < 0 && grenzen.kleinste >= 0 ? Mangel::kNegativ : Mangel::kZuKlein;
  Ablehnung a = Abgewiesen(mangel, was, WieEingegeben(wert, grenzen, dezimalen, getippt));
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

bool IstZiffer(char c) {
  return c >= '0' && c <= '9';
}

// A refusal of a value of a record names the record: its table and which one it is.
template <class T>
Geprueft<T> ImSatz(Geprueft<T>&& gelesen, std::string_view tabelle, std::string_view welcher) {
  if (gelesen || (tabelle.empty() && welcher.empty())) return std::move(gelesen);
  Ablehnung a = gelesen.Fehler();
  a.satz = std::string(tabelle);
  if (!welcher.empty()) a.satz += (tabelle.empty() ? "(" : " (") + std::string(welcher) + ")";
  return a;
}

// A number stored in a record, checked against its bounds: one within them (the common case) is
// answered at once, without a refusal carried through the checks; a refusal names the record.
Geprueft<double> GespeicherteGeprueft(double wert, std::string_view was, Zahlgrenzen grenzen,
                                      std::string_view tabelle, std::string_view welcher) {
  if (ImBereich(wert, grenzen)) return wert + 0.0;  // no negative zero
  return ImSatz(ZahlPruefen(wert, was, grenzen), tabelle, welcher);
}

// An amount's text that does not fit `laenge` characters: refused as too wide for a column or
// for a field.
Ablehnung ZuBreit(Mangel mangel, double wert, int dezimalen, std::size_t laenge,
                  std::string_view was) {
  Ablehnung a = Abgewiesen(mangel, was, WieEingegeben(wert, kJedeEndlicheZahl, dezimalen, {}));
  a.laenge = laenge;
  return a;
}

// The text of `wert` padded to `breite` (when above 0) that fits `laenge` characters: without its
// thousands points when only that makes it fit; none when even that does not.
std::optional<std::string> Eingepasst(double wert, int breite, int dezimalen, std::size_t laenge) {
  std::string text = DoubleText(wert, std::max(breite, 0), dezimalen);
  if (text.size() > laenge) {
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    if (text.size() > laenge) return std::nullopt;
    const auto auf = std::min(static_cast<std::size_t>(std::max(breite, 0)), laenge);
    if (text.size() < auf) text.insert(0, auf - text.size(), ' ');
  }
  return text;
}

std::string GrundOhneSatz(const Ablehnung& ablehnung) {
  const std::string& was = ablehnung.was;
  const std::string& eingabe = ablehnung.eingabe;
  const auto zahl = [&ablehnung](double wert) { return DoubleText(wert, 0, ablehnung.dezimalen); };
  const double kleinste = ablehnung.kleinste;
  const double groesste = ablehnung.groesste;
  const std::size_t laenge = ablehnung.laenge;
  switch (ablehnung.mangel) {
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
    case Mangel::kFeldZuKurz:
      return was + " " + eingabe + " passt nicht in die " + std::to_string(laenge) +
             " Zeichen seines Feldes.";
    case Mangel::kFehlt:
      return was + " fehlt.";
    case Mangel::kNichtAufsteigend:
      return was + " liegt nicht nach dem Tag " + eingabe +
             ", der in der Schlüsselfolge vor ihm steht.";
    case Mangel::kTabelleFehlt:
      return was + " ist für Gegenstandswerte über " + zahl(groesste) +
             " EUR nicht hinterlegt (Gegenstandswert " + eingabe +
             " EUR); bitte die Gebühr von Hand eintragen.";
    case Mangel::kFassungFehlt:
      return was + " ist nicht hinterlegt (Gebühr vom " + eingabe +
             "); bitte die Gebühr von Hand eintragen.";
    case Mangel::kNichtZuLesen:
      return was + " ist nicht zu lesen: die Datei " + eingabe +
             " wird gerade von einem anderen Arbeitsplatz geändert oder ist nicht lesbar.";
  }
  return was + " ist nicht lesbar.";
}

}  // namespace

std::string Ablehnung::Grund() const {
  if (satz.empty()) return GrundOhneSatz(*this);
  return "Der Datensatz " + satz + " ist beschädigt: " + GrundOhneSatz(*this);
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
  if (Einwand e = AusserhalbDerGrenzen(wert, was, grenzen, 2, inhalt)) return *e;
  return wert + 0.0;  // no negative zero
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
  if (negativ) wert = -wert;
  if (Einwand e = AusserhalbDerGrenzen(wert, was, AlsGrenzen(bereich), 0, zitat)) return *e;
  return static_cast<long>(wert);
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

std::optional<Ziffern> ZiffernAmAnfang(std::string_view text, std::size_t hoechstens) {
  hoechstens = std::min<std::size_t>(hoechstens, 18);
  Ziffern z{0, 0};
  while (z.stellen < hoechstens && z.stellen < text.size() && IstZiffer(text[z.stellen]))
    z.wert = z.wert * 10 + (text[z.stellen++] - '0');
  if (z.stellen == 0) return std::nullopt;
  return z;
}

Geprueft<long> ZiffernLesen(std::string_view text, std::size_t stellen, std::string_view was,
                            Zaehlbereich bereich) {
  const std::optional<Ziffern> z = ZiffernAmAnfang(text, stellen);
  if (!z || z->stellen != stellen || text.size() != stellen)
    return Abgewiesen(Mangel::kKeineZahl, was, Zitat(text));
  return AnzahlPruefen(static_cast<double>(z->wert), was, bereich);
}

Geprueft<double> ZahlPruefen(double wert, std::string_view was, Zahlgrenzen grenzen) {
  if (ImBereich(wert, grenzen)) return wert + 0.0;  // no negative zero
  return *AusserhalbDerGrenzen(wert, was, grenzen, 2);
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

Geprueft<double> ZeilenZahlBegrenzt(std::string_view zeile, Spalte spalte, std::string_view was,
                                    Zahlgrenzen grenzen, WennLeer leer) {
  const auto zeichen = [zeile](long spalte) -> char {
    return spalte >= 0 && spalte < static_cast<long>(zeile.size()) ? zeile[spalte] : ' ';
  };
  const auto imZahlText = [](char c) { return IstZiffer(c) || c == '.' || c == ','; };
  const long anfang = spalte.start;
  const long ende = spalte.ende();  // the first column behind the field
  const char vorher = zeichen(anfang - 1);
  const bool vorn =
      (imZahlText(vorher) || vorher == '-' || vorher == '+') && imZahlText(zeichen(anfang));
  const bool hinten =
      spalte.breite > 0 && imZahlText(zeichen(ende - 1)) && imZahlText(zeichen(ende));
  if (vorn || hinten) {
    // The message quotes the number as it stands, over the column's ends.
    long von = anfang;
    long bis = ende;
    while (vorn && von > 0 &&
           (imZahlText(zeichen(von - 1)) || zeichen(von - 1) == '-' || zeichen(von - 1) == '+'))
      --von;
    while (hinten && bis < static_cast<long>(zeile.size()) && imZahlText(zeichen(bis))) ++bis;
    Ablehnung a =
        Abgewiesen(Mangel::kZuBreit, was,
                   std::string(Inhalt(zeile.substr(static_cast<std::size_t>(von),
                                                   static_cast<std::size_t>(bis - von)))));
    a.laenge = static_cast<std::size_t>(std::max(spalte.breite, 0));
    return a;
  }
  return ZeilenZahl(zeile, spalte, was, grenzen, leer);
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

Geprueft<long> MaskenGanzzahl(CKVI_Window* mask, int level, int field, std::string_view was,
                              Zaehlbereich bereich) {
  return AnzahlPruefen(ReadDouble(mask, level, field), was, bereich);
}

int32_t MaskenKennzahl(CKVI_Window* mask, int level, int field) {
  return ReadLong(mask, level, field);
}

Geprueft<double> MaskenZahl(const Aufruf& aufruf, int item, int ebene, std::string_view was,
                            Zahlgrenzen grenzen) {
  return MaskenZahl(aufruf.Maske(), ebene, aufruf.Feld(item), was, grenzen);
}

Geprueft<long> MaskenAnzahl(const Aufruf& aufruf, int item, int ebene, std::string_view was,
                            Zaehlbereich bereich) {
  return MaskenAnzahl(aufruf.Maske(), ebene, aufruf.Feld(item), was, bereich);
}

Geprueft<long> MaskenGanzzahl(const Aufruf& aufruf, int item, int ebene, std::string_view was,
                              Zaehlbereich bereich) {
  return MaskenGanzzahl(aufruf.Maske(), ebene, aufruf.Feld(item), was, bereich);
}

int32_t MaskenKennzahl(const Aufruf& aufruf, int item, int ebene) {
  return MaskenKennzahl(aufruf.Maske(), ebene, aufruf.Feld(item));
}

namespace {

// The characters a text field takes from the writers: its length, or kHoechsteTextbreite for a
// field without one.
int FeldLaenge(const FieldInfo& info) {
  return info->length > 0 ? info->length : kHoechsteTextbreite;
}

}  // namespace

Einwand MaskenZahlSchreiben(CKVI_Window* mask, int level, int field, double wert,
                            std::string_view was, int dezimalen, int breite) {
  if (!std::isfinite(wert)) return Abgewiesen(Mangel::kNichtEndlich, was, "");
  const FieldInfo info(mask, level, field);
  if (!info) return std::nullopt;
  // The width sizes the text: one beyond the widest text a field takes is refused before any
  // text is made; within it, the text is padded at most to the field's length.
  if (breite > kHoechsteTextbreite)
    return AusserhalbDerGrenzen(breite, "Die Breite des Textes", {0, kHoechsteTextbreite}, 0);
  const int laenge = FeldLaenge(info);
  const std::optional<std::string> text =
      Eingepasst(wert, std::min(breite, laenge), dezimalen, static_cast<std::size_t>(laenge));
  if (!text) return ZuBreit(Mangel::kFeldZuKurz, wert, dezimalen, laenge, was);
  WriteText(mask, level, field, *text);
  return std::nullopt;
}

Einwand MaskenZahltextSchreiben(CKVI_Window* mask, int level, int field, std::string_view text,
                                double wert, std::string_view was, int dezimalen) {
  const FieldInfo info(mask, level, field);
  if (!info) return std::nullopt;
  const int laenge = FeldLaenge(info);
  if (text.size() > static_cast<std::size_t>(laenge))
    return ZuBreit(Mangel::kFeldZuKurz, wert, dezimalen, laenge, was);
  WriteText(mask, level, field, std::string(text));
  return std::nullopt;
}

Einwand MaskenZahlSchreiben(const Aufruf& aufruf, int item, int ebene, double wert,
                            std::string_view was, int dezimalen, int breite) {
  return MaskenZahlSchreiben(aufruf.Maske(), ebene, aufruf.Feld(item), wert, was, dezimalen,
                             breite);
}

Geprueft<double> SatzZahl(const Record& satz, std::string_view feld, std::string_view was,
                          Zahlgrenzen grenzen, std::string_view welcher) {
  return GespeicherteGeprueft(satz.Double(feld), was, grenzen, satz.Table(), welcher);
}

Geprueft<double> SatzZahl(const Record& satz, int offset, std::string_view was, Zahlgrenzen grenzen,
                          std::string_view welcher) {
  return GespeicherteGeprueft(satz.Double(offset), was, grenzen, satz.Table(), welcher);
}

Geprueft<long> SatzAnzahl(const Record& satz, std::string_view feld, std::string_view was,
                          Zaehlbereich bereich, std::string_view welcher) {
  return ImSatz(AnzahlPruefen(satz.Long(feld), was, bereich), satz.Table(), welcher);
}

Geprueft<long> SatzAnzahl(const Record& satz, int offset, std::string_view was,
                          Zaehlbereich bereich, std::string_view welcher) {
  return ImSatz(AnzahlPruefen(satz.Long(offset), was, bereich), satz.Table(), welcher);
}

Geprueft<double> SatzTextZahl(const Record& satz, std::string_view feld, std::string_view was,
                              Zahlgrenzen grenzen, WennLeer leer, std::string_view welcher) {
  return ImSatz(ZahlLesen(satz.Text(feld), was, grenzen, leer), satz.Table(), welcher);
}

int32_t SatzKennzahl(const Record& satz, std::string_view feld) {
  return satz.Long(feld);
}

int32_t SatzKennzahl(const Record& satz, int offset) {
  return satz.Long(offset);
}

uint16_t SatzWortKennzahl(const Record& satz, int offset) {
  return satz.Word(offset);
}

namespace {

// The bytes of a number field of at most four bytes that the layout names.
std::string_view FeldBytes(const Record& satz, const TRECORDFIELD& feld) {
  return satz.Bytes(feld.offset, std::min<int>(feld.length, 4));
}

// The little-endian number of the first four bytes at most: one or two bytes unsigned (signed
// when `mitVorzeichen`), four signed.
long GanzzahlDerBytes(std::string_view bytes, bool mitVorzeichen) {
  const std::size_t n = std::min<std::size_t>(bytes.size(), 4);
  uint32_t wert = 0;
  if (n > 0) std::memcpy(&wert, bytes.data(), n);
  if (n == 4) return static_cast<int32_t>(wert);
  if (mitVorzeichen && n == 2) return static_cast<int16_t>(wert);
  if (mitVorzeichen && n == 1) return static_cast<int8_t>(wert);
  return static_cast<long>(wert);
}

}  // namespace

int32_t SatzKennzahl(const Record& satz, const TRECORDFIELD& feld) {
  return GespeicherteKennzahl(FeldBytes(satz, feld));
}

Geprueft<long> SatzAnzahl(const Record& satz, const TRECORDFIELD& feld, std::string_view was,
                          Zaehlbereich bereich, std::string_view welcher) {
  return GespeicherteAnzahl(FeldBytes(satz, feld), was, bereich, satz.Table(), welcher);
}

Geprueft<double> SatzHundertstel(const Record& satz, int offset, std::string_view was,
                                 Zahlgrenzen grenzen, std::string_view welcher,
                                 Vorzeichen vorzeichen) {
  return GespeicherteHundertstel(satz.Bytes(offset, 2), was, grenzen, satz.Table(), welcher,
                                 vorzeichen);
}

Geprueft<double> GespeicherteZahl(std::string_view bytes, std::string_view was, Zahlgrenzen grenzen,
                                  std::string_view tabelle, std::string_view welcher) {
  double wert = 0;
  if (bytes.size() >= sizeof wert) std::memcpy(&wert, bytes.data(), sizeof wert);
  return GespeicherteGeprueft(wert, was, grenzen, tabelle, welcher);
}

Geprueft<long> GespeicherteAnzahl(std::string_view bytes, std::string_view was,
                                  Zaehlbereich bereich, std::string_view tabelle,
                                  std::string_view welcher) {
  return ImSatz(AnzahlPruefen(static_cast<double>(GanzzahlDerBytes(bytes, false)), was, bereich),
                tabelle, welcher);
}

Geprueft<double> GespeicherteHundertstel(std::string_view bytes, std::string_view was,
                                         Zahlgrenzen grenzen, std::string_view tabelle,
                                         std::string_view welcher, Vorzeichen vorzeichen) {
  const long hundertstel = GanzzahlDerBytes(bytes.substr(0, std::min<std::size_t>(bytes.size(), 2)),
                                            vorzeichen == Vorzeichen::kMit);
  // Times 0.01, as every reader of such a field computes the rate from its hundredths (the
  // double its callers rely on).
  return GespeicherteGeprueft(static_cast<double>(hundertstel) * 0.01, was, grenzen, tabelle,
                              welcher);
}

int32_t GespeicherteKennzahl(std::string_view bytes) {
  return static_cast<int32_t>(GanzzahlDerBytes(bytes, false));
}

Ablehnung TagNichtNachDemVorigen(unsigned short tag, unsigned short vorher,
                                 std::string_view vorigerSatz, std::string_view tabelle,
                                 std::string_view welcher) {
  char datum[11] = {};
  JulianDateToString(datum, 10, tag);
  char vorigesDatum[11] = {};
  JulianDateToString(vorigesDatum, 10, vorher);
  Ablehnung a =
      Abgewiesen(Mangel::kNichtAufsteigend, "Der Tag " + std::string(datum),
                 std::string(vorigesDatum) + " des Datensatzes " + std::string(vorigerSatz));
  return ImSatz(Geprueft<unsigned short>(std::move(a)), tabelle, welcher).Fehler();
}

Geprueft<long> ProfilAnzahl(const char* section, const char* key, long vorgabe, const char* datei,
                            std::string_view was, Zaehlbereich bereich) {
  char text[256] = {};
  // A file that can not be read answers no default: the value may stand in it.
  if (GetPrivateProfileStringA(section, key, "", text, sizeof text, datei) == 0 &&
      GetLastError() != 0)
    return Abgewiesen(Mangel::kNichtZuLesen, was, datei ? datei : "");
  if (Inhalt(text).empty()) return vorgabe;
  return AnzahlLesen(text, was, bereich, WennLeer::Fehlt);
}

Geprueft<long> RegistryAnzahl(HKEY__* root, const char* subKey, const char* valueName, long vorgabe,
                              std::string_view was, Zaehlbereich bereich) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return vorgabe;
  char daten[256] = {};
  DWORD art = REG_NONE;
  DWORD groesse = sizeof daten - 1;
  const LONG status =
      RegQueryValueExA(key, valueName, nullptr, &art, reinterpret_cast<BYTE*>(daten), &groesse);
  RegCloseKey(key);
  if (status == ERROR_FILE_NOT_FOUND) return vorgabe;
  if (status == ERROR_SUCCESS && art == REG_DWORD && groesse == sizeof(int32_t)) {
    int32_t zahl = 0;
    std::memcpy(&zahl, daten, sizeof zahl);
    return AnzahlPruefen(zahl, was, bereich);
  }
  if (status == ERROR_SUCCESS && (art == REG_SZ || art == REG_EXPAND_SZ))
    return AnzahlLesen(daten, was, bereich, WennLeer::Fehlt);
  return Abgewiesen(Mangel::kKeineZahl, was, Zitat(daten));
}

Geprueft<long> NummerDanach(long hoechste, std::string_view was, Zaehlbereich bereich) {
  return AnzahlPruefen(static_cast<double>(hoechste) + 1, was, bereich);
}

double FestkommaWert(double wert, int dezimalen) {
  return RoundDecimal(wert, dezimalen);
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
  std::optional<std::string> text = Eingepasst(wert, breite, dezimalen, spalte);
  if (!text) return ZuBreit(Mangel::kZuBreit, wert, dezimalen, spalte, was);
  return *text;
}

Geprueft<std::string> AusgabeZahl(double wert, int dezimalen, std::string_view was,
                                  Zahlgrenzen grenzen, bool ohnePunkte) {
  if (Einwand e = AusserhalbDerGrenzen(wert, was, grenzen, dezimalen)) return *e;
  std::string text = DoubleText(wert + 0.0, 0, dezimalen);
  if (ohnePunkte) text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
  return text;
}

Einwand ZeilenZahlSetzen(std::string& zeile, Spalte spalte, double wert, std::string_view was,
                         int dezimalen) {
  Geprueft<std::string> text = SpaltenZahl(wert, spalte.breite, dezimalen, was);
  if (!text) return text.Fehler();
  SetLineField(zeile, spalte, *text);
  return std::nullopt;
}

}  // namespace kvi
