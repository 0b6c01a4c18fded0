// The cost-sheet line: column access, fee kinds, fee-law digits, the region factor, the line
// builder and the search for the bounds of an instance.
#include "sheetcore/sheet_line/cost_sheet_line.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/table_names.h"

namespace kvi {

namespace {

// An underline: 15 characters in a DM sheet (" DM" is one character shorter), else 16.
int StrichLaenge(std::string_view waehrung) {
  return waehrung == "DM" ? 15 : 16;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The line

void KostenBlattZeile::Leeren() {
  std::memset(text, ' ', kZeilenLaenge);
  text[kZeilenLaenge] = '\0';
}

// The row is blanked first, so a short line is padded to full width and a long one is cut. For the
// same reason `line` must not be a view into this row's own text.
void KostenBlattZeile::Setzen(std::string_view line) {
  Leeren();
  // A NUL inside the text ends it: the list control keeps lines as strings.
  line = line.substr(0, std::min(line.find('\0'), line.size()));
  std::memcpy(text, line.data(), std::min<std::size_t>(line.size(), kZeilenLaenge));
}

// The result is a view and not a copy: it shows later changes of the row and must not outlive it.
std::string_view KostenBlattZeile::Feld(Spalte spalte) const {
  return Sicht().substr(spalte.start, spalte.breite);
}

// Left-aligned: a value that is too long loses its end. The column is blanked first so that no
// rest of a longer old value stays behind the new one.
void KostenBlattZeile::FeldSetzen(Spalte spalte, std::string_view wert) {
  wert = wert.substr(0, spalte.breite);
  std::memset(text + spalte.start, ' ', spalte.breite);
  std::memcpy(text + spalte.start, wert.data(), wert.size());
}

// Right-aligned: a value that is too long loses its front, so "12345" in a column of 3 leaves
// "345". Amounts therefore go through SpaltenZahl first, which can refuse them.
void KostenBlattZeile::FeldRechtsSetzen(Spalte spalte, std::string_view wert) {
  if (wert.size() > static_cast<std::size_t>(spalte.breite))
    wert = wert.substr(wert.size() - spalte.breite);
  std::memset(text + spalte.start, ' ', spalte.breite);
  std::memcpy(text + spalte.ende() - wert.size(), wert.data(), wert.size());
}

double KostenBlattZeile::Zahl(Spalte spalte) const {
  // The underline of a sum ('-' or '=' from column 50) stands where a row's amount would: it
  // holds no amount.
  const std::string_view feld = Feld(spalte);
  // An empty column also counts as 0 here. "-5,00" has digits and goes on to the number reader,
  // whose refusal is thrown as Verweigert.
  if (feld.find_first_not_of("-= ") == std::string_view::npos) return 0;
  Geprueft<double> wert = ZahlLesen(feld, "Die Zahl der Kostenblattzeile", kJedeEndlicheZahl);
  if (!wert) throw Verweigert(wert.Fehler());
  return *wert;
}

long KostenBlattZeile::Ganzzahl(Spalte spalte) const {
  return AnzahlLesen(Feld(spalte), "Die Zahl der Kostenblattzeile", kJedeNummer).Wert();
}

// Hands a refusal back to the caller and leaves the column as it was; an empty result means the
// number was entered. ZahlSetzen throws in the same situation.
Einwand KostenBlattZeile::ZahlEintragen(Spalte spalte, double wert, std::string_view was,
                                        int dezimalen) {
  Geprueft<std::string> text = SpaltenZahl(wert, spalte.breite, dezimalen, was);
  if (!text) return text.Fehler();
  FeldRechtsSetzen(spalte, *text);
  return std::nullopt;
}

// The text is formed before the column is touched, so a number that is refused throws and leaves
// the old content standing.
void KostenBlattZeile::ZahlSetzen(Spalte spalte, double wert, int dezimalen) {
  FeldRechtsSetzen(spalte, ZahlFuerSpalte(wert, spalte.breite, dezimalen));
}

std::string ZahlFuerSpalte(double wert, int breite, int dezimalen) {
  Geprueft<std::string> text = SpaltenZahl(wert, breite, dezimalen, "Der Betrag");
  if (!text) throw Verweigert(text.Fehler());
  return *text;
}

// A column that holds no number counts as no tax included and gives 0. Any other objection to the
// content is thrown, so that a faulty amount is not taken for 0.
double AngegebeneMwst(const KostenBlattZeile& zeile) {
  const Geprueft<double> mwst =
      ZahlLesen(zeile.Feld(kSpalteStpflMwst), "Die enthaltene Umsatzsteuer");
  if (mwst) return *mwst;
  if (mwst.Fehler().mangel == Mangel::kKeineZahl) return 0;
  throw Verweigert(mwst.Fehler());
}

// The width is held to 30 so that the padded text and its closing zero fit into the buffer.
std::string LongText(long wert, int breite) {
  char puffer[32];
  LongToString(puffer, breite < 30 ? breite : 30, wert);
  return puffer;
}

// With an index outside the list the result is false and `zeile` keeps its former content, so
// callers must test the result before they use the row.
bool ZeileLesen(const TListBox& liste, int index, KostenBlattZeile& zeile) {
  if (index < 0 || index >= liste.GetCount()) return false;
  zeile.Setzen(liste.Items()[index]);
  return true;
}

// The new row is inserted at the index of the deleted one, so the rows behind it keep their
// positions.
void ZeileErsetzen(TListBox& liste, int index, const KostenBlattZeile& zeile) {
  liste.DeleteString(index);
  liste.InsertString(zeile.c_str(), index);
}

// ---------------------------------------------------------------------------------------------
// Codes, kinds, fee-law digits

bool KennungHatBetrag(ZeilenKennung code) {
  // Only the first character decides, and only in lower case: a code beginning with 'S' gives
  // false where 's' gives true.
  if (code.empty()) return false;
  return std::string_view("aszpoeg").find(code[0]) != std::string_view::npos;
}

// The first character may be that of `kennung` or its capital, the rest must match exactly: for
// "ab" both "ab" and "Ab" fit, "AB" does not. It does not work the other way round, so `kennung`
// has to be given in lower case to find both forms.
bool IstPosition(ZeilenKennung code, ZeilenKennung kennung) {
  if (code.size() != kennung.size() || code.empty()) return false;
  const char erstes = code[0];
  const char gross = static_cast<char>(std::toupper(static_cast<unsigned char>(kennung[0])));
  return (erstes == kennung[0] || erstes == gross) && code.substr(1) == kennung.substr(1);
}

bool KennungEinerVon(ZeilenKennung code, std::initializer_list<ZeilenKennung> kennungen) {
  for (ZeilenKennung kennung : kennungen)
    if (code == kennung) return true;
  return false;
}

bool IstPositionEinerVon(ZeilenKennung code, std::initializer_list<ZeilenKennung> kennungen) {
  for (ZeilenKennung kennung : kennungen)
    if (IstPosition(code, kennung)) return true;
  return false;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// characters such as umlauts can have in a signed char.
std::string KennungKlein(std::string_view code) {
  std::string kennung(code);
  if (!kennung.empty())
    kennung[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(kennung[0])));
  return kennung;
}

std::string KennungGross(std::string_view code) {
  std::string kennung(code);
  if (!kennung.empty())
    kennung[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kennung[0])));
  return kennung;
}

// The three-character codes must be compared before the single letter, as PKN, PKR and PVG would
// otherwise all be read as 'P'. Only the first three characters count, so "RVG2" gives V as well.
GebuehrArt GebuehrArtAusTabelle(std::string_view tabellenCode) {
  tabellenCode = tabellenCode.substr(0, 3);
  if (tabellenCode == "PKN") return GebuehrArt::Q;
  if (tabellenCode == "PKR") return GebuehrArt::R;
  if (tabellenCode == "RVG") return GebuehrArt::V;
  if (tabellenCode == "PVG") return GebuehrArt::W;
  return ArtAusZeichen(tabellenCode.empty() ? ' ' : tabellenCode[0]);
}

// Knows no RVG or PVG: these go by their first letter here. The code is compared uncut, so a text
// longer than "PKN" also falls through to its first letter.
GebuehrArt GebuehrArtDerBragoTabelle(std::string_view tabellenCode) {
  if (tabellenCode == "PKN") return GebuehrArt::Q;
  if (tabellenCode == "PKR") return GebuehrArt::R;
  return ArtAusZeichen(tabellenCode.empty() ? ' ' : tabellenCode[0]);
}

bool IstEuroArt(GebuehrArt art) {
  return art == GebuehrArt::E || art == GebuehrArt::V || art == GebuehrArt::R ||
         art == GebuehrArt::W;
}

// No kind is in both this group and that of IstEuroArt: Q counts as DM, its neighbour R as euro.
bool IstDmArt(GebuehrArt art) {
  return art == GebuehrArt::J || art == GebuehrArt::N || art == GebuehrArt::A ||
         art == GebuehrArt::P || art == GebuehrArt::Q;
}

bool IstRvgArt(GebuehrArt art) {
  return art == GebuehrArt::V || art == GebuehrArt::W;
}

// True for everything but '2' to '9', thus also for '0', '1', a blank and a letter.
bool RatenInZehnteln(char rechtCode) {
  return rechtCode < '2' || rechtCode > '9';
}

// An unknown version gives two empty names, not a default catalogue. Callers pass the character
// through RvgVersion or RvgVersionGueltig first, or test for the empty name. A new version needs a
// case here and in RvgSammelKatalogDerVersion.
RvgKatalog RvgKatalogDerVersion(char version) {
  switch (version) {
    case '1':
      return {kvi::tabelle::kGEBRVG, kvi::tabelle::kGEBRVGSA};
    case '2':
      return {kvi::tabelle::kGEBRVG2, kvi::tabelle::kGEBRVG2SA};
    case '3':
      return {kvi::tabelle::kGEBRVG3, kvi::tabelle::kGEBRVG3SA};
    case '4':
      return {kvi::tabelle::kGEBRVG4, kvi::tabelle::kGEBRVG4SA};
    case '5':
      return {kvi::tabelle::kGEBRVG5, kvi::tabelle::kGEBRVG5SA};
    default:
      return {"", ""};
  }
}

RvgKatalog RvgSammelKatalogDerVersion(char version) {
  switch (version) {
    case '1':
      return {kvi::tabelle::kSGEBRVG, kvi::tabelle::kSGEBRVGSA};
    case '2':
      return {kvi::tabelle::kSGEBRVG2, kvi::tabelle::kSGEBRVG2SA};
    case '3':
      return {kvi::tabelle::kSGEBRVG3, kvi::tabelle::kSGEBRVG3SA};
    case '4':
      return {kvi::tabelle::kSGEBRVG4, kvi::tabelle::kSGEBRVG4SA};
    case '5':
      return {kvi::tabelle::kSGEBRVG5, kvi::tabelle::kSGEBRVG5SA};
    default:
      return {"", ""};
  }
}

// Quietly takes version 1 for a blank or unknown character, whereas RvgVersionGueltig refuses it
// with a message.
char RvgVersion(char ziffer) {
  return IstRvgVersion(ziffer) ? ziffer : '1';
}

bool WertGueltig(CKVI_Window* mask, double wert) {
  return ZahlImBereich(mask, "Der Gegenstandswert", wert, 0, kHoechsterBetrag);
}

bool RvgVersionGueltig(CKVI_Window* mask, char ziffer) {
  if (IstRvgVersion(ziffer)) return true;
  // A zero character is shown as empty quotes, since inside the text it would end the message for
  // anything that reads it as a C string.
  const std::string text = "Die Version \"" + (ziffer ? std::string(1, ziffer) : std::string()) +
                           "\" des RVG-Gebührenverzeichnisses ist keine der Versionen 1 bis " +
                           kRvgVersionLetzte + ". Es wurde nichts geändert.";
  Verweigern(mask, text, kFailed, "Fehler");
  return false;
}

// ---------------------------------------------------------------------------------------------
// Region

double RegionFaktor(std::string_view regionMarke, double prozent) {
  if (regionMarke.empty() || regionMarke[0] != 'O') return 1.0;
  // A percentage of 0 or below counts as not given and becomes 90, so the factor is 0.9; a given
  // 80 yields 0.8.
  if (prozent <= 0.001) prozent = 90.0;
  return prozent / 100.0;
}

// The longer beginning must be tested first: "OST 90" gives 0.9, while "OST 80" and a bare "OST"
// give 0.8. A text that is neither east, west nor empty gives no factor, and the caller has to
// decide what follows.
std::optional<double> UnfallRegionFaktor(std::string_view regionText) {
  if (regionText.starts_with("OST 9")) return 0.9;
  if (regionText.starts_with("OST")) return 0.8;
  if (regionText.empty() || regionText.starts_with("WEST")) return 1.0;
  return std::nullopt;
}

// Only the first character of the percentage column is read: "90,00" starting there gives '9'. Any
// other character, a padding blank included, gives ' ', which FaktorDerRegionZiffer turns into
// 1.0.
char RegionZiffer(const KostenBlattZeile& wertZeile) {
  if (wertZeile.Zeichen(kSpalteRegionMarke.start) != 'O') return ' ';
  char ziffer = wertZeile.Zeichen(kSpalteRegionProzent.start);
  return ziffer == '9' || ziffer == '8' ? ziffer : ' ';
}

double FaktorDerRegionZiffer(char ziffer) {
  if (ziffer == '9') return 0.9;
  if (ziffer == '8') return 0.8;
  return 1.0;
}

void RegionMarkeSetzen(KostenBlattZeile& wertZeile, double prozent) {
  wertZeile.ZeichenSetzen(kSpalteRegionMarke.start, 'O');
  wertZeile.ZahlSetzen(kSpalteRegionProzent, prozent, 2);
}

// ---------------------------------------------------------------------------------------------
// Line builder

std::string_view WaehrungsText(std::string_view waehrung) {
  return waehrung == "DM" ? " DM" : " EUR";
}

int KostenBlattZeileBilden(char* line, double betrag, const char* kennung, const char* zeile,
                           const char* art, const char* waehrung, double betragDM) {
  // A null code is turned into an empty one, because a string view must not be built from a null
  // pointer.
  if (!line) return 0;
  return KostenBlattZeileBilden(line, betrag, ZeilenKennung(kennung ? kennung : ""), zeile, art,
                                waehrung, betragDM);
}

// Writes into a row that already has its full length: nothing is cleared and no closing zero is
// set, so columns not written here keep their content. A null currency or kind counts as empty.
// ZahlFuerSpalte throws for an amount that does not fit, before that amount's column is written.
int KostenBlattZeileBilden(char* line, double betrag, ZeilenKennung code, const char* zeile,
                           const char* art, const char* waehrung, double betragDM) {
  std::string_view w = waehrung ? waehrung : "";
  std::string_view a = art ? art : "";
  auto schreiben = [line](int spalte, std::string_view text) {
    std::memcpy(line + spalte, text.data(), text.size());
  };
  auto zahl = [&](Spalte spalte, double wert) {
    schreiben(spalte.start, ZahlFuerSpalte(wert, spalte.breite, 2));
  };
  // The DM copy goes only with euro rows and only for an amount above 0; 0 therefore serves
  // callers as "no copy".
  bool dmKopie = w == "EUR" && betragDM > 0;

  if (a == "LINE1" || a == "LINE2") {
    std::memset(line + kSpalteStrich.start, a == "LINE1" ? '-' : '=', StrichLaenge(w));
  } else if (a == "WERT") {
    zahl(kSpalteWert, betrag);
    schreiben(kSpalteWertWaehrung.start, WaehrungsText(w));
    if (dmKopie) zahl(kSpalteWertDM, betragDM);
  } else if (a != "LEER") {
    // Every kind not named above lands here, the empty one included; "LEER" alone leaves the
    // amount columns untouched and sets just the code.
    zahl(kSpalteBetrag, betrag);
    schreiben(kSpalteBetragWaehrung.start, WaehrungsText(w));
    if (dmKopie) zahl(kSpalteBetragDM, betragDM);
  }

  // A code as wide as the combined column brings its row number along, so `zeile` is ignored. A
  // code of another length is cut to the code column, and the first character of `zeile` goes into
  // the number column.
  if (code.size() == static_cast<std::size_t>(kSpalteKennungMitNummer.breite)) {
    schreiben(kSpalteKennungMitNummer.start, code);
  } else {
    schreiben(kSpalteKennung.start, code.substr(0, kSpalteKennung.breite));
    if (zeile && zeile[0]) line[kSpalteZeilenNummer.start] = zeile[0];
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Instance bounds

int InstanzGrenzeSuchen(CKVI_Window* mask, TListBox* list, int line, int last,
                        const char* richtung) {
  if (!list) return 0;
  // Only a direction beginning with 'A' searches backwards; any other text and null search
  // forwards.
  bool rueckwaerts = richtung && richtung[0] == 'A';
  int anzahl = list->GetCount();
  KostenBlattZeile zeile;
  // Row 0 is not looked at because 0 is the answer anyway, so 0 can mean either the first row or
  // that no instance row was found. In a list of 20 rows a search from 25 begins at 19.
  if (rueckwaerts) {
    if (line < 0) return 0;
    // Rows behind the list's end hold nothing: the search starts at its last row.
    for (int i = std::min(line, anzahl - 1); i > 0; --i)
      if (ZeileLesen(*list, i, zeile) && zeile.KennungIst(kennung::kInstanz)) return i;
    return 0;
  }
  if (line > last) return 0;
  // Row `last` is still part of the search. Without a total row the result is `last` itself, even
  // behind the list's end: 15 for a list of 10 rows and a `last` of 15. Callers must check it
  // before reading that row.
  for (int i = std::max(line, 0); i <= last && i < anzahl; ++i)
    if (ZeileLesen(*list, i, zeile) && zeile.KennungIst(kennung::kEndsumme)) return i;
  return last;
}

// Takes the version from the nearest instance row at or above `line`. Row 0 is examined too,
// unlike in InstanzGrenzeSuchen, as its content is needed here. The blank returned without an
// instance row becomes '1' in RvgVersion.
char InstanzVersionLesen(const TListBox& list, int line) {
  KostenBlattZeile zeile;
  for (int i = std::min(line, list.GetCount() - 1); i >= 0; --i)
    if (ZeileLesen(list, i, zeile) && zeile.KennungIst(kennung::kInstanz))
      return zeile.Zeichen(kSpalteRvgVersion.start);
  return ' ';
}

int InstanzGrenzeSuchen(CKVI_Window* mask, const TFELDINFO* list, int line, int last,
                        const char* richtung) {
  // A control that is no list box gives null just like a missing field, and the search then
  // returns 0.
  TListBox* liste = list ? dynamic_cast<TListBox*>(list->control) : nullptr;
  return InstanzGrenzeSuchen(mask, liste, line, last, richtung);
}

}  // namespace kvi
