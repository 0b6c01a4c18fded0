#include "feecalc32/rvg_entry/copy_costs_entry.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/gate.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/rvg_entry/copy_register.h"
#include "feecalc32/rvg_entry/rvg_lookups.h"
#include "feecalc32/sheet/cost_sheet_recalc.h"
#include "feecalc32/sheet/share_lines.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "feecalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/mask_helpers/copy_pages.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi {

namespace {

using fuellen::Aufruf;
using fuellen::kE;
using fuellen::kP;
using fuellen::ListenFeld;

// Nr. 7000 VV: per page, the first 50 and every further one; copies in colour at twice that,
// from the version of 01.08.2013 on (2. KostRMoG). The version of 2004 knows no colour price:
// colour pages are pages, counted with the others against the one threshold of 50.
constexpr double kErsteSeiten = 0.50;
constexpr double kWeitereSeiten = 0.15;
constexpr double kErsteSeitenFarbig = 1.00;
constexpr double kWeitereSeitenFarbig = 0.30;

// The groups of the copy positions in the order they are written, by their kinds.
constexpr long kGruppenArten[] = {2, 4, 8, 16, 128, 256, 512, 1024};
constexpr int kErstesGruppenItem = 6;  // group g: its pages at 6 + 4g, its texts behind them
constexpr int kItemsJeGruppe = 4;
constexpr int kTextZeilen = 3;

// The warning when the copies of an instance are taken over again and fewer are billed.
constexpr const char* kWenigerKopien =
    "Achtung!! Die Anzahl der abgerechneten Kopien hat sich reduziert.\n"
    "Bitte überprüfen Sie die bereits übernommenen Kopierkosten!";

std::string Gross(ZeilenKennung code) {
  return KennungGross(code);
}

// A row of copies or of files that a new take-over replaces: "AFOTO" "aFOTO", and "AFILE"
// "aFILE" unless 'P' at column 81 marks a free position.
bool IstKopierZeile(const KostenBlattZeile& zeile) {
  const std::string_view code = zeile.Kennung();
  if (IstPosition(code, kennung::kFoto)) return true;
  return IstPosition(code, kennung::kDatei) && zeile.Zeichen(kSpalteFreiePosition.start) != 'P';
}

// The rows of one group: its description lines (up to the first empty one, at least one) with
// the page count in place of "#1", wrapped again at 50 characters.
std::vector<std::string> GruppenTexte(const Aufruf& a, int erstesItem, long seiten) {
  const std::vector<std::string> texte = PositionsTexte(a, erstesItem, kTextZeilen);
  const int letzte = static_cast<int>(texte.size()) - 1;
  std::vector<char> quelle(kTextZeilen * kBeschreibungsZeile + 1, '\0');
  std::vector<char> ziel(quelle.size(), '\0');
  for (int r = 0; r <= letzte; ++r)
    texte[r].copy(quelle.data() + r * kBeschreibungsZeile,
                  std::min<std::size_t>(texte[r].size(), kBeschreibungsZeile));
  PlatzhalterZeilenUmbrechen(a.Maske(), ziel.data(), ziel.size(), quelle.data(), quelle.size(),
                             letzte, seiten);
  std::vector<std::string> zeilen;
  for (int r = 0; r <= letzte; ++r) {
    const char* zeile = ziel.data() + r * kBeschreibungsZeile;
    zeilen.emplace_back(zeile, strnlen(zeile, kBeschreibungsZeile));
  }
  return zeilen;
}

// The last line of the instance whose header is at `kopf`: the line before the next "_INST" row,
// or the last line of the sheet.
int InstanzEnde(const TListBox& liste, int kopf) {
  const int anzahl = liste.GetCount();
  for (int i = kopf + 1; i < anzahl; ++i) {
    KostenBlattZeile zeile;
    if (ZeileLesen(liste, i, zeile) && zeile.KennungIst(kennung::kInstanz)) return i - 1;
  }
  return anzahl - 1;
}

// The number of "_INST" rows above line `zeile`.
int32_t InstanzenDarueber(const ListenFeld& blatt, int zeile) {
  int32_t anzahl = 0;
  for (int i = 0; i < zeile && i < blatt.Anzahl(); ++i)
    if (blatt.Zeile(i).KennungIst(kennung::kInstanz)) ++anzahl;
  return anzahl;
}

}  // namespace

bool FarbPreisDerVersion(char rvgVersion) {
  return rvgVersion >= '3' && IstRvgVersion(rvgVersion);
}

double KopienPreis(long vorher, long seiten, bool farbig) {
  return Runden(farbig ? SeitenKosten(vorher, seiten, kErsteSeitenFarbig, kWeitereSeitenFarbig)
                       : SeitenKosten(vorher, seiten, kErsteSeiten, kWeitereSeiten));
}

// Mode 13: the copies of the eight groups (1a, 1b, 1c, 1d, then their colour kinds) written
// before the selected position where the sums of its instance count them (behind its VAT line
// or end sum: before its sub-total; on its header: at the end of its positions), one position
// per group with pages; non-colour and colour pages
// count against thresholds of their own, after the pages billed before; in an instance of the
// RVG version of 2004 (its header's version below '3') colour pages are priced and counted as
// the others, the version having no colour price (FarbPreisDerVersion). Then the instance is
// recalculated and the line after the new rows selected. The copies of an instance are billed
// once: the copy rows of the line code that the instance holds already (each with its group code
// at 81) are the copies taken before; the same rows change nothing and the call says so, other
// rows replace them (what mode 19 does before the copies are taken over again).
// Items: 1 the cost sheet (P), 2 and 3 pages billed before, non-colour and colour, 4 and 5
// further pages that count before these, non-colour and colour (E), 6-37 the groups (E): the
// pages, then up to three description lines ("#1" for the pages), 38 and 39 flat-rate percentage
// and maximum, 40 VAT rate, 41 region marker (not used: the copies are recalculated with the
// share factor 1.0), 42 flag text, 43 fee-law code, 44 flag text (P), 45 the line code
// (literal), 46 written: 1 after a recalculation (E). A page count below 0 or beyond 99.999 is
// refused with a box before the sheet changes.
int KopierkostenEintragen(CKVI_Window* mask, const Args& args) {
  const Aufruf a(mask, args);
  ListenFeld blatt(mask, kP, a.Feld(1));
  if (!blatt) return ListeFehlt(mask, 1, kP, kFailedNegative);
  const fuellen::Einfuegepunkt p = fuellen::EinfuegepunktLesen(blatt);
  if (p.S < 0) return kDone;
  const std::string code = a.Literal(45);
  // Copies or stored files: the rows of another code would not be found as the copies taken.
  if (!PositionsKennungGueltig(mask, code, 45, {kennung::kFoto, kennung::kDatei}))
    return kFailedNegative;
  // Page counts as they enter: never negative (a negative count would be a negative copy-cost
  // position), within what the register holds; checked before the sheet changes.
  for (int item : {2, 3, 4, 5})
    if (!ZahlImBereich(mask, "Die Seitenzahl",
                       static_cast<int32_t>(MaskenAnzahl(a.Maske(), kE, a.Feld(item),
                                                         "Die Seitenzahl", kvi::kJedeNummer)
                                                .Wert()),
                       0, kopien::kHoechsteSeiten))
      return kFailedNegative;
  for (int g = 0; g < static_cast<int>(std::size(kGruppenArten)); ++g)
    if (!ZahlImBereich(
            mask, "Die Seitenzahl",
            static_cast<int32_t>(MaskenAnzahl(a.Maske(), kE,
                                              a.Feld(kErstesGruppenItem + g * kItemsJeGruppe),
                                              "Die Seitenzahl", kvi::kJedeNummer)
                                     .Wert()),
            0, kopien::kHoechsteSeiten))
      return kFailedNegative;
  long gezaehlt[2] = {
      static_cast<int32_t>(MaskenAnzahl(a.Maske(), kE, a.Feld(2), "Die Seitenzahl").Wert()) +
          static_cast<int32_t>(MaskenAnzahl(a.Maske(), kE, a.Feld(4), "Die Seitenzahl").Wert()),
      static_cast<int32_t>(MaskenAnzahl(a.Maske(), kE, a.Feld(3), "Die Seitenzahl").Wert()) +
          static_cast<int32_t>(MaskenAnzahl(a.Maske(), kE, a.Feld(5), "Die Seitenzahl").Wert())};
  // The matter's version (its instance header) chooses the prices (§ 60 RVG).
  const int kopf = InstanzGrenzeSuchen(mask, blatt.Info(), p.S, blatt.Anzahl(), "A");
  const KostenBlattZeile kopfZeile = blatt.Zeile(kopf);
  const bool farbPreis = FarbPreisDerVersion(
      kopfZeile.KennungIst(kennung::kInstanz) ? kopfZeile.Zeichen(kSpalteRvgVersion.start) : ' ');
  if (!farbPreis) {
    gezaehlt[0] += gezaehlt[1];
    gezaehlt[1] = 0;
  }

  std::vector<KostenBlattZeile> zeilen;
  for (int g = 0; g < static_cast<int>(std::size(kGruppenArten)); ++g) {
    const int item = kErstesGruppenItem + g * kItemsJeGruppe;
    const long seiten = static_cast<int32_t>(
        MaskenAnzahl(a.Maske(), kE, a.Feld(item), "Die Seitenzahl", kvi::kJedeNummer).Wert());
    if (seiten == 0) continue;
    const KopienArt& art = *KopienArtVon(kGruppenArten[g]);
    const bool farbig = farbPreis && KopienFarbig(art.art);
    const double betrag = KopienPreis(gezaehlt[farbig], seiten, farbig);
    gezaehlt[farbig] += seiten;

    const std::vector<std::string> texte = GruppenTexte(a, item + 1, seiten);
    const int letzte = static_cast<int>(texte.size()) - 1;
    for (int r = 0; r <= letzte; ++r) {
      KostenBlattZeile zeile(texte[r]);
      if (r < letzte)
        KostenBlattZeileBilden(zeile, 0, Gross(code).c_str(), fuellen::Ziffer(r).c_str(), "LEER",
                               "", 0);
      else
        KostenBlattZeileBilden(zeile, betrag, KennungKlein(code).c_str(),
                               fuellen::Ziffer(r).c_str(), "BETRAG", "EUR", 0);
      zeile.FeldSetzen(kSpalteKopienGruppe, art.code);
      zeile.FeldSetzen(kSpalteKopienSeiten, LongText(seiten, kSpalteKopienSeiten.breite));
      zeilen.push_back(zeile);
    }
  }
  if (zeilen.empty()) return kDone;

  // The copies the instance of the selected line took before: its copy rows of this code.
  TListBox& liste = blatt.Liste();
  const int start = InstanzGrenzeSuchen(mask, &liste, p.S, blatt.Anzahl(), "A");
  const int ende = InstanzGrenzeSuchen(mask, &liste, p.S, blatt.Anzahl(), "E");
  std::vector<int> alt;
  std::vector<std::string> stehend, kommend;
  for (int i = std::max(start, 0); i <= ende && i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (IstKopierZeile(zeile) && IstPosition(zeile.Kennung(), KennungKlein(code)) &&
        KopienArtMitCode(zeile.Feld(kSpalteKopienGruppe))) {
      alt.push_back(i);
      stehend.emplace_back(zeile.Sicht());
    }
  }
  for (const KostenBlattZeile& zeile : zeilen) kommend.emplace_back(zeile.Sicht());
  if (stehend == kommend) {
    NichtsNeuesMeldenText(mask,
                          "Die Kopierkosten stehen bereits im Kostenblatt. Es wurde nichts "
                          "geändert.");
    return kDone;
  }
  int vor = p.S - p.R;
  int gewaehlt = p.S;
  for (auto i = alt.rbegin(); i != alt.rend(); ++i) {
    liste.DeleteString(*i);
    if (*i < vor) --vor;
    if (*i < gewaehlt) --gewaehlt;
  }

  // The copies are disbursements that the VAT of their instance takes: they go where its sums
  // count them (fuellen::VorDerMwst). A selection on the instance's header would put them above
  // it, in no instance: they go to the end of its positions instead.
  const int gewuenscht = vor;
  if (vor <= start) vor = InstanzEnde(liste, std::max(start, 0)) + 1;
  if (vor >= blatt.Anzahl()) vor = -1;
  const int ziel = fuellen::VorDerMwst(liste, vor);
  fuellen::ZeilenEinfuegen einfuegen(blatt, ziel);
  for (const KostenBlattZeile& zeile : zeilen) einfuegen.Einfuegen(zeile);
  // Rows that went where the selection put them: the line after them is selected. Rows placed
  // where the sums count them: the recalculation starts behind them and the selected line stays
  // selected.
  const int danach = ziel < 0 ? blatt.Anzahl() : ziel + einfuegen.Anzahl();
  const int auswahl = ziel == gewuenscht              ? danach
                      : ziel >= 0 && ziel <= gewaehlt ? gewaehlt + einfuegen.Anzahl()
                                                      : gewaehlt;
  if (danach < blatt.Anzahl() - 1) {
    KostenBlattEinstellungen e;
    e.mwstSatz =
        MaskenZahl(a.Maske(), kP, a.Feld(40), "Der Mehrwertsteuersatz", kvi::kMwstSatz).Wert();
    e.pauschaleProzent =
        MaskenZahl(a.Maske(), kP, a.Feld(38), "Der Prozentsatz", kvi::kProzentsatz).Wert();
    e.pauschaleHoechstbetrag = MaskenZahl(a.Maske(), kP, a.Feld(39), "Der Betrag").Wert();
    e.mitFaktor = a.Text(42, kP, 2);
    e.art = GebuehrArtAusTabelle(a.Text(43, kP, 4));
    e.ohneFaktor = a.Text(44, kP, 2);
    e.waehrung = "EUR";
    KostenBlattNeuRechnen(mask, blatt.Info(), danach, e);
    a.LongSchreiben(46, kE, 1);
  }
  liste.SetSelIndex(auswahl);
  return kDone;
}

// Mode 19, by sub-mode (item 2, literal):
// 0, 2  with the switch of item 3 not 0: the number of instance headers above the selected line
//       into item 4 (integer);
// 1     the copies of the selected instance are taken over again: its copy rows ("AFOTO",
//       "aFOTO", and "AFILE", "aFILE" but those of a free position) are removed, and the first
//       row from the selected one on that stays becomes the selection. With the switch set, a
//       removed row of a group marked '1' in the mark text of item 4 (1a, 1b, 1c, 1d, then their
//       colour kinds) brings the warning that fewer copies are billed;
// 3     with the switch set, the same warning when a copy row stands outside the selected
//       instance; nothing is removed.
// Items: 1 the cost sheet (E for sub-modes 2 and 3, P for 0 and 1), 2 the sub-mode, 3 the switch
// (integer), 4 the result or the mark text.
int KopierZeilenPruefen(CKVI_Window* mask, const Args& args) {
  const Aufruf a(mask, args);
  const long modus = a.Zahl(2);
  ListenFeld blatt(mask, modus == 0 || modus == 1 ? kP : kE, a.Feld(1));
  if (!blatt) return ListeFehlt(mask, 1, modus == 0 || modus == 1 ? kP : kE, kFailedNegative);
  const bool schalter = MaskenKennzahl(a.Maske(), kE, a.Feld(3)) != 0;
  TListBox& liste = blatt.Liste();
  const int gewaehlt = liste.GetSelIndex();

  if (modus == 0 || modus == 2) {
    if (schalter) a.LongSchreiben(4, kE, InstanzenDarueber(blatt, gewaehlt));
    return kDone;
  }
  if (gewaehlt < 0) return kDone;
  const int start = InstanzGrenzeSuchen(mask, &liste, gewaehlt, blatt.Anzahl(), "A");
  int ende = InstanzGrenzeSuchen(mask, &liste, gewaehlt, blatt.Anzahl(), "E");
  bool warnen = false;

  if (modus == 3) {
    for (int i = 0; i < blatt.Anzahl() && schalter; ++i)
      if ((i < start || i > ende) && IstPosition(blatt.Zeile(i).Kennung(), kennung::kFoto))
        warnen = true;
  } else if (modus == 1) {
    std::string marken = a.Text(4, kE, 9);
    marken.resize(8, '0');
    int neu = gewaehlt;
    while (neu < blatt.Anzahl() && IstKopierZeile(blatt.Zeile(neu))) ++neu;
    for (int i = start; i <= ende && i < blatt.Anzahl();) {
      const KostenBlattZeile zeile = blatt.Zeile(i);
      if (!IstKopierZeile(zeile)) {
        ++i;
        continue;
      }
      const KopienArt* art = KopienArtMitCode(zeile.Feld(kSpalteKopienGruppe));
      if (schalter && art && art->marke >= 0 && marken[static_cast<std::size_t>(art->marke)] == '1')
        warnen = true;
      liste.DeleteString(i);
      if (i < neu) --neu;
      --ende;
    }
    liste.SetSelIndex(std::min(neu, blatt.Anzahl() - 1));
  }
  if (warnen) SystemMessage(mask, kWenigerKopien);
  return kDone;
}

// Mode 20: every line of a copy code leaves the sheet ("AFOTO", "aFOTO", "ASTPF", "aSTPF",
// "aSTPG", "AFILE", "aFILE"; not the file rows of a free position), and each instance that lost a
// line is recalculated once. A code outside these seven removes nothing. Then the first and
// then the last line are selected.
// Items (E): 1 the cost sheet, 2 the line code (literal), 3 and 4 flat-rate percentage and
// maximum, 5 VAT rate, 6 region marker (not used: share factor 1.0), 7 flag text, 8 fee-law code,
// 9 flag text, 11 currency.
int KopierCodeEntfernen(CKVI_Window* mask, const Args& args) {
  const Aufruf a(mask, args);
  ListenFeld blatt(mask, kE, a.Feld(1));
  if (!blatt) return ListeFehlt(mask, 1, kE, kFailedNegative);
  const std::string code = a.Literal(2);
  const bool kopierCode =
      fuellen::EinerVon(code, {Gross(kennung::kFoto), kennung::kFoto,
                               Gross(kennung::kStpfAusRechnung), kennung::kStpfAusRechnung,
                               kennung::kStpfAuslage, Gross(kennung::kDatei), kennung::kDatei});
  static constexpr fuellen::NachrechnenPosten kPosten = {
      {3, kE}, {4, kE},  {5, kE},  fuellen::kOhneRegion, {7, kE}, {8, kE},
      {9, kE}, {10, kE}, {11, kE}, fuellen::kOhneFlag};
  funktion::InstanzweiseNachrechnen nachrechnen(a, blatt, kPosten);
  for (int i = 0; kopierCode && i < blatt.Anzahl();) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) nachrechnen.Instanz();
    const bool freiePosition = IstPosition(zeile.Kennung(), kennung::kDatei) &&
                               zeile.Zeichen(kSpalteFreiePosition.start) == 'P';
    if (!zeile.KennungIst(code) || freiePosition) {
      ++i;
      continue;
    }
    blatt.Liste().DeleteString(i);
    // The line above the removed one still belongs to its instance.
    nachrechnen.Geaendert(std::max(i - 1, 0));
  }
  nachrechnen.Abschliessen();
  blatt.Liste().SetSelIndex(0);
  blatt.Liste().SetSelIndex(blatt.Anzahl() - 1);
  return kDone;
}

}  // namespace kvi
