// Share lines, description re-wrap, blank trimming and single-cost records.
#include "feecalc32/sheet/share_lines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/table_names.h"
#include "feecalc32/records/record_lookups.h"
#include "sheetcore/sheet_line/disbursement_text.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi {

namespace {

// Only ever lengthens: a text already as wide as `breite` or wider stays as it is, so cutting is
// left to the caller.
void Auffuellen(std::string& text, std::size_t breite) {
  if (text.size() < breite) text.append(breite - text.size(), ' ');
}

}  // namespace

// The template counts only for kind 'H'. Every other kind gets the bracketed text, and a currency
// other than "DM", null included, is shown as EUR. "von " is appended without a blank in front, so
// that blank has to come from AnteilSelbst: 1/3 with kind 'G' gives "(1/3 Anteil von 100,00 EUR)",
// while kind 'X' gives "(1/4von 10,00 EUR)".
std::string GebuehrenAnteilText(long zaehler, long nenner, const char* vorlage, double betrag,
                                const char* artText, const char* waehrung) {
  std::string_view art = artText ? artText : "";
  std::string_view muster = vorlage ? vorlage : "";
  char erste = art.empty() ? '\0' : art[0];
  if (erste == 'H') return AnteilZeilenText(zaehler, nenner, muster);
  std::string_view w = waehrung ? waehrung : "";
  return "(" + AnteilSelbst(zaehler, nenner, erste) + "von " + KommaBetrag(betrag) +
         (w == "DM" ? " DM)" : " EUR)");
}

int GebuehrenAnteilZeileBilden(char* line, std::size_t size, long zaehler, long nenner,
                               const char* vorlage, double betrag, const char* artText,
                               const char* waehrung) {
  // A size of 0 must leave here, because `size - 1` further down would wrap round to a huge
  // length.
  if (!line || size == 0) return 0;
  std::string text = GebuehrenAnteilText(zaehler, nenner, vorlage, betrag, artText, waehrung);
  std::string_view art = artText ? artText : "";
  if (!art.empty() && art[0] == 'H') {
    // This branch copies back kZeilenPuffer bytes however short the text is. A smaller buffer is
    // therefore left untouched, and the result is 0 all the same.
    if (size < static_cast<std::size_t>(kZeilenPuffer)) return 0;  // no room for a line
    // The line is changed in a copy that starts from what the caller's buffer holds and goes back
    // in one piece. strnlen keeps the read within the line when no NUL ends it.
    KostenBlattZeile zeile(std::string_view(line, strnlen(line, kZeilenLaenge)));
    AnteilZeileSchreiben(zeile, zaehler, nenner, text, betrag, waehrung);
    zeile.ZahlSetzen(kSpalteAnteilBetrag, betrag, 2);
    std::memcpy(line, zeile.c_str(), kZeilenPuffer);
    return 0;
  }
  // The length is tested first, so that a one-letter or empty kind never reaches `art[1]`. "G" is
  // padded, "G0" is not.
  if (art.size() < 2 || art[1] != '0') Auffuellen(text, kSpalteText.breite);
  // One byte is kept for the NUL: a 50-byte buffer takes 49 of the 50 padded characters.
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(line, text.data(), n);
  line[n] = '\0';
  return 0;
}

// An index outside the list, a null list and a line too short to reach the share column all end up
// as an empty share text, which counts as 0/0 and returns 0.
double AnteilLesen(CKVI_Window* mask, const TListBox* list, int index, long* zaehler, long* nenner,
                   const char* modus) {
  std::string zeile;
  if (list && index >= 0 && index < list->GetCount()) zeile = list->Items()[index];
  // substr throws when its start lies behind the end of the string, so the length is checked
  // before the cut.
  std::string anteil = zeile.size() > static_cast<std::size_t>(kSpalteAnteilText.start)
                           ? zeile.substr(kSpalteAnteilText.start, kSpalteAnteilText.breite)
                           : std::string();
  // Without a '/' the whole text is read as the numerator and the denominator becomes 0, so the
  // share counts as none.
  std::size_t strich = anteil.find('/');
  // A share whose numerator or denominator is no count refuses the step.
  const long z =
      AnzahlLesen(anteil.substr(0, strich), "Der Zähler des Anteils", kAnteilZaehler).Wert();
  const long n =
      strich == std::string::npos
          ? 0
          : AnzahlLesen(anteil.substr(strich + 1), "Der Nenner des Anteils", kAnteilZaehler).Wert();
  char m = modus ? modus[0] : '\0';
  if (m == 'E' || (m == 'S' && index == 0)) {
    if (zaehler) *zaehler = z;
    if (nenner) *nenner = n;
  }
  // A share without denominator counts as none rather than as an endless fraction.
  if (z == 0 || n == 0) return 0;
  // The casts keep the fraction: as whole numbers 1 / 3 would be 0.
  return static_cast<double>(z) / static_cast<double>(n);
}

double AnteilLesen(CKVI_Window* mask, const TFELDINFO* list, int index, long* zaehler, long* nenner,
                   const char* modus) {
  // A control that is no list box becomes null here, and the other overload treats that like a
  // line outside the list.
  const TListBox* liste = list ? dynamic_cast<const TListBox*>(list->control) : nullptr;
  return AnteilLesen(mask, liste, index, zaehler, nenner, modus);
}

int PlatzhalterZeilenUmbrechen(CKVI_Window* mask, char* ziel, std::size_t zielGroesse,
                               const char* quelle, std::size_t quelleGroesse, int letzteZeile,
                               long zahl) {
  if (!ziel || !quelle) return 0;
  constexpr std::size_t breite = kBeschreibungsZeile;
  // Holds the text that did not fit into the rows written so far. Each source row is appended to
  // it before the next target row is taken off.
  std::string carry;
  for (int r = 0; r <= letzteZeile; ++r) {
    std::size_t start = static_cast<std::size_t>(r) * breite;
    std::string_view zeile;
    // Behind the end of the source the row is empty, but the loop goes on, so that left-over text
    // still fills the remaining target rows.
    if (start < quelleGroesse) {
      std::size_t laenge = std::min(breite, quelleGroesse - start);
      zeile = std::string_view(quelle + start, strnlen(quelle + start, laenge));
    }
    // The search runs within one source row and replaces the first "#1" found there.
    std::size_t at = zeile.find(kPlatzhalter);
    if (at != std::string_view::npos) {
      carry.append(zeile.substr(0, at));
      carry += std::to_string(zahl);
      carry.append(zeile.substr(at + kPlatzhalter.size()));
    } else {
      carry.append(zeile);
    }

    // Takes at most one row from the front of `carry` and leaves the rest for the next pass. The
    // loop itself puts no blank between that rest and the next source row.
    const std::string text = ZeileAbnehmen(carry, breite);
    // The test keeps `zielGroesse - start` from wrapping round. A row that crosses the end of the
    // target is cut: with 5 bytes, "für 12 Tage" leaves "für 1".
    if (start < zielGroesse)
      std::memcpy(ziel + start, text.data(), std::min(text.size(), zielGroesse - start));
  }
  return 0;
}

// Shared by the row that is written and the search for it. A changed text would no longer match
// the rows in sheets already filled.
constexpr std::string_view kPkhAbzugText = "abzüglich PKH-Vergütung";

// The deduction of the legal-aid payment: one per instance, its text the key.
const Herkunft kPkhAbzug = {[](const KostenBlattZeile& zeile) {
                              return zeile.KennungIst(kennung::kZahlung) &&
                                     zeile.Sicht().starts_with(kPkhAbzugText);
                            },
                            [](const KostenBlattZeile&) { return std::string(kPkhAbzugText); }};

// The range has to be that of a single instance, or the deduction of another one would count for
// it.
bool PkhAbgezogen(const TListBox& blatt, int von, int bis) {
  return Uebernommen(blatt, kPkhAbzug, von, bis).Enthaelt(kPkhAbzugText);
}

void PkhUmrechnungAbgelehnt(CKVI_Window* mask) {
  // Only informs: the other instances of the sheet are converted all the same.
  HinweisMelden(mask,
                "Eine Instanz enthält bereits die Zeile \"abzüglich PKH-Vergütung\" oder "
                "keine PKH-Gebühr; sie wird nicht noch einmal umgerechnet und bleibt, wie sie "
                "ist.",
                "Systemmeldung", MB_OK | MB_ICONWARNING);
}

KostenBlattZeile PkhAbzugZeile(double endsumme, const std::string& waehrung) {
  KostenBlattZeile abzug(kPkhAbzugText);
  // The code kZahlung and the text are what kPkhAbzug looks for, so the two must change together.
  KostenBlattZeileBilden(abzug, -endsumme, kennung::kZahlung, "0", "BETRAG", waehrung.c_str(), 0);
  return abzug;
}

void BlanksEntfernen(char* text, int vonHinten) {
  if (!text) return;
  if (vonHinten)
    Strip(text);
  else
    CutLeftBlanks(text);
}

long EinzelkostenEintragen(CKVI_Window* mask, unsigned long akte, unsigned short datum,
                           unsigned long beteiligter, const char* kommentar, long anzahl,
                           long kategorie) {
  if (!mask) return 0;
  CKVI_ClassBase satz(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kPKELE,
                      kvi::tabelle::kPKEINZEL);
  // Without a record length there is no record to fill, so this leaves before the first field is
  // set.
  if (satz.RecordLength() <= 0) return 0;
  satz.SetLongField(0, "D_PKLFD");
  satz.SetStrField("A", "D_PKKEN");
  satz.SetLongField(static_cast<long>(akte), "D_PKAZ");
  satz.SetUShortField(datum, "D_PKDAT");
  satz.SetLongField(static_cast<long>(beteiligter), "D_PKMD2");
  satz.SetStrField("0", "D_PKABG");
  // Not yet billed: no invoice number and no invoice date.
  satz.SetStrField("", "D_PKRECH");
  satz.SetUShortField(KVI_NO_DATE, "D_PKRDAT");
  satz.SetStrField(kommentar ? kommentar : "", "D_PKKOM");
  satz.SetLongField(anzahl, "D_PKANZ");
  satz.SetLongField(kategorie, "D_PKCATEGORY");

  TINDEXHEADER index{};
  // When the index is not found the length is 0, the key buffer still has its 5 spare bytes, and
  // the insert is tried.
  int keyLength = mask->KVI_GetIndexFromName(&index, "I_PKAUTO") == 0 ? index.keyLength : 0;
  std::vector<char> key(static_cast<std::size_t>(keyLength) + 5, '\0');
  if (satz.DoRecord(key.data(), "I_PKAUTO", ISAM_INSERT) != 0) return 0;
  long nummer = 0;
  // The number is read back only after the insert has succeeded, since the record went in with 0
  // in D_PKLFD.
  if (satz.GetIncr(&nummer) != 0) return 0;
  return nummer;
}

}  // namespace kvi
