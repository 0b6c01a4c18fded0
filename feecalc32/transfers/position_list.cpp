#include "feecalc32/transfers/position_list.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <new>

#include "common/blanks.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::anwvs {

namespace {

using namespace kennung;

// Bytes that separate the positions, their fields or the fields of the file.
constexpr std::string_view kTrenner = "\t\r\n|\x86";

// A date dd.mm.yyyy: digits with points at the third and sixth place.
bool IstDatum(std::string_view fenster) {
  for (std::size_t i = 0; i < fenster.size(); ++i) {
    const bool punkt = i == 2 || i == 5;
    if (punkt ? fenster[i] != '.' : (fenster[i] < '0' || fenster[i] > '9')) return false;
  }
  return true;
}

// The digit at column 80: how many rows above belong to the position.
int ZeilenZiffer(const KostenBlattZeile& zeile) {
  return static_cast<int>(zeile.Ganzzahl(kSpalteZeilenNummer));
}

// The fee number of columns 81-86 without blanks; a '/' at its fifth character ends it
// ("2300/1" gives "2300", "31/1" stays).
std::string GebuehrNummer(const KostenBlattZeile& zeile) {
  std::string nummer = WithoutBlanks(SeparatorsBlanked(zeile.Feld(kSpalteRvgCode), kTrenner));
  if (nummer.size() > 4 && nummer[4] == '/') nummer.resize(4);
  return nummer;
}

// Kind and number of a position, each with its '|'; empty for a code of no kind. The codes choose
// the clearing house's kind of position, which splits the lines finer than their class: they
// stay lists of codes.
std::string ArtUndNummer(ZeilenKennung code, const std::string& texte,
                         const KostenBlattZeile& zeile) {
  auto enthaelt = [&](const char* nummer) { return TextEnthaelt(texte, nummer); };
  if (KennungEinerVon(code, {kInstanz, kText, kMwst, kProzent, kQuote, kRechnungAbzug,
                             kRechnungOffen, kZahlung, kWert})) {
    std::string nummer;
    if (code == kMwst && enthaelt("7008")) nummer += "7008";
    if (KennungEinerVon(code, {kRechnungAbzug, kRechnungOffen, kZahlung}))
      nummer += DatumImText(texte);
    return "TX|" + nummer + "|";
  }
  if (KennungEinerVon(
          code, {kGebuehr, kZeitBeleg, kGebuehrAbzug, kGebuehrListe, kPauschale, kPauschaleAbzug,
                 kPauschaleListe, kIndividuell, kHebegebuehr, kErhoehung, kErhoehungAbzug})) {
    std::string nummer;
    if ((code == kErhoehung || code == kErhoehungAbzug) && enthaelt("1008"))
      nummer = "1008";
    else if (code == kHebegebuehr && enthaelt("1009"))
      nummer = "1009";
    else if (code == kZeitBeleg)
      nummer = DatumImText(zeile.Feld(kSpalteZeitDatum));
    else
      nummer = GebuehrNummer(zeile);
    return "GB|" + nummer + "|";
  }
  if (KennungEinerVon(code, {kTelefon, kFahrt, kReise, kAuslagenPauschale, kPost, kPorto, kFoto,
                             kDatei, kVorkosten, kAbwesenheit})) {
    std::string nummer;
    if (code == kFoto && enthaelt("7000"))
      nummer += "7000 " + SeparatorsBlanked(zeile.Feld(kSpalteFotoMarke), kTrenner);
    if (code == kDatei && enthaelt("7000"))
      nummer += "7000 2";
    else if ((code == kPost || code == kPorto) && enthaelt("7001"))
      nummer += "7001";
    else if (code == kAuslagenPauschale && enthaelt("7002"))
      nummer += "7002";
    else if (code == kFahrt)
      nummer += enthaelt("7003") ? "7003" : DatumImText(texte);
    else if (code == kAbwesenheit)
      nummer += enthaelt("7005") ? "7005" : DatumImText(texte);
    else if (code == kReise || code == kTelefon)
      nummer += DatumImText(texte);
    return "AS|" + nummer + "|";
  }
  if (KennungEinerVon(code, {kFremdgeld, kZinsen, kGerichtskosten})) {
    const bool gericht = code == kGerichtskosten && enthaelt("7007");
    return "AF|" + (gericht ? std::string("7007") : DatumImText(texte)) + "|";
  }
  if (code == kZwischensumme) return "ZW||";
  if (code == kEndsumme || code == kGesamt) return "ES||";
  if (code == kLeer) return "LZ||";
  return {};
}

std::string Positionsliste(const TListBox* liste, std::string_view start, std::string_view ende) {
  std::string out;
  const int zeilen = liste ? liste->GetCount() : 0;
  int versatz = 0;         // rows of an increase or a subtracted fee above the next position
  bool mitAbzug = false;   // a fee row with a subtracted row of its position was seen
  KostenBlattZeile zeile;  // the row of line i
  KostenBlattZeile oben;   // a row of its position
  for (int i = 0; i < zeilen; ++i) {
    ZeileLesen(*liste, i, zeile);
    const ZeilenKennung code = zeile.Kennung();
    if (!IstPosition(code, kGebuehrAbzug)) mitAbzug = false;
    if (code == kGebuehr && zeile.Zeichen(kSpalteMitAbzug.start) == '1') mitAbzug = true;
    if (versatz == 0 && (IstPosition(code, kErhoehung) || IstPosition(code, kErhoehungAbzug)))
      versatz = ZeilenZiffer(zeile);
    if (versatz == 0 && mitAbzug && IstPosition(code, kGebuehrAbzug)) versatz = ZeilenZiffer(zeile);
    if (!code.empty() && code[0] >= 'A' && code[0] <= 'Z') continue;  // a row of a position

    int n = ZeilenZiffer(zeile) - versatz;
    if (code == kEndsumme || code == kZwischensumme || code == kGesamt) --n;
    versatz = 0;
    n = std::min(n, i);  // a row digit above the first line takes the rows there are

    std::string texte;
    for (int j = n; j >= 0; --j) {
      ZeileLesen(*liste, i - j, oben);
      texte += Trim(SeparatorsBlanked(oben.Feld(kSpalteText), kTrenner));
      texte += '|';
    }
    for (int k = n + 1; k <= 2; ++k) texte += '|';

    out += ArtUndNummer(code, texte, zeile);
    out += texte;
    const std::string_view betrag = zeile.Feld(kSpalteBetrag);
    if (!OnlyBlanks(betrag)) out += TrimStart(SeparatorsBlanked(betrag, kTrenner));
    out += kAnwVSPositionsEnde;
  }
  out += "TX||Diese Abrechnung bezieht sich auf die|Leistungszeit: ";
  out += start;
  out += " bis ";
  out += ende;
  out += "||";
  return out;
}

}  // namespace

bool TextEnthaelt(std::string_view text, std::string_view nummer) {
  return text.find(nummer) != std::string_view::npos;
}

std::string DatumImText(std::string_view text) {
  const std::size_t punkt = text.find('.');
  if (punkt == std::string_view::npos) return {};
  const long laenge = static_cast<long>(text.size());
  long w = static_cast<long>(punkt) - 2;
  while (w < laenge) {
    const long fenster = w;
    w += 10;
    if (fenster >= 0 && fenster + 10 <= laenge &&
        IstDatum(text.substr(static_cast<std::size_t>(fenster), 10))) {
      const std::string_view datum = text.substr(static_cast<std::size_t>(fenster), 10);
      return std::string(datum.substr(0, 6)) + std::string(datum.substr(8, 2));
    }
    const std::size_t naechster = text.find('.', static_cast<std::size_t>(w));
    if (naechster != std::string_view::npos) w = static_cast<long>(naechster) - 2;
  }
  return {};
}

}  // namespace kvi::anwvs

bool DatumInTextSuchen(const char* text, const char* kind, char* other) {
  if (!text || !other) return false;
  if (kind && std::strcmp(kind, "V") == 0) return kvi::anwvs::TextEnthaelt(text, other);
  const std::string datum = kvi::anwvs::DatumImText(text);
  if (datum.empty()) return false;
  std::memcpy(other, datum.c_str(), datum.size() + 1);
  return true;
}

bool AnwVSPositionenBilden(const TFELDINFO* list, std::string& out, std::string_view start,
                           std::string_view end) {
  try {
    const TListBox* liste = list ? dynamic_cast<const TListBox*>(list->control) : nullptr;
    out = kvi::anwvs::Positionsliste(liste, start, end);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
