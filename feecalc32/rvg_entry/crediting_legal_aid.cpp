#include "feecalc32/rvg_entry/crediting_legal_aid.h"

#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record.h"
#include "common/table_names.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/rvg_entry/rvg_codes.h"
#include "feecalc32/rvg_entry/rvg_lookups.h"
#include "feecalc32/sheet/rvg_increase_credit.h"
#include "feecalc32/sheet/share_lines.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"

namespace kvi {

namespace {

using fuellen::Aufruf;
using fuellen::kE;
using fuellen::kP;
using fuellen::ListenFeld;

using rvg::kCodeLaenge;

// The citation of the legal-aid table (§ 49 RVG) and that of the regular table (§ 13 RVG).
constexpr std::string_view kPkhZitat = "§ 49";
constexpr std::string_view kRegelParagraph = "13";

// Social law (Vorbemerkung 2.3 Abs. 4 and 3 Abs. 4 VV RVG): the most that is credited of an
// amount-frame business fee under the tables of 2004 / 2013, of 2021 and of 01.06.2025, each in
// its field of the cost parameters. The host passes the field of the instance's version to the
// entry of an individual position (mode 12, item 30).
struct Hoechstanrechnung {
  const char* feld;
  double betrag;
};
constexpr Hoechstanrechnung kHoechstAnrechnungen[] = {
    {"D_PARA_MAX_ANRRRVG", 175.00},
    {"D_PARA_MAX_ANR2021", 207.00},
    {"D_PARA_MAX_ANR2025", 225.00},
};

// A row of a fee position: its amount row or a text row of it.
bool GebuehrenPositionsZeile(const KostenBlattZeile& zeile) {
  return KennungKlein(zeile.Kennung()) == kennung::kGebuehr;
}

// "§ 49" in the first 50 characters of a fee row becomes "§ 13".
bool PkhZitatErsetzen(KostenBlattZeile& zeile) {
  std::string text(zeile.Feld(kSpalteText));
  const std::size_t at = text.find(kPkhZitat);
  if (at == std::string::npos) return false;
  text.replace(at + kPkhZitat.size() - kRegelParagraph.size(), kRegelParagraph.size(),
               kRegelParagraph);
  zeile.FeldSetzen(kSpalteText, text);
  return true;
}

}  // namespace

// Mode 18: a cost sheet made for legal aid becomes one at the regular fees, instance by instance
// (from its header, or the first line, to its end sum): the value rows take the fee kind of the
// regular table, "§ 49" in the fee rows and their text rows becomes "§ 13", above the end sum the
// legal-aid payment (that end sum) is deducted as "abzüglich PKH-Vergütung", and the instance is
// recalculated. An instance that holds that deduction already, or no fee row citing § 49 RVG, is
// left as it is, and a box says so: a second call never deducts the payment again. Items (E): 1 the
// cost sheet, 2 flat-rate percentage, 3 flat-rate maximum, 4 VAT rate, 5 region marker, 6 flag
// text, 7 fee-law code, 8 flag text, 9 region percentage, 10 currency.
int PkhInRegelgebuehrenRvg(CKVI_Window* mask, const Args& args) {
  const Aufruf a(mask, args);
  ListenFeld blatt(mask, kE, a.Feld(1));
  if (!blatt) return kDone;
  // The fee kind of the fee law by the common rule ("RVG" V, "PVG" W, ...).
  const GebuehrArt art = GebuehrArtAusTabelle(a.Text(7, kE, 4));
  const std::string waehrung = a.Text(10, kE, 4);

  std::vector<int> instanzen;
  bool abgelehnt = false;
  int start = 0;
  for (int i = 0; i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile ende = blatt.Zeile(i);
    if (ende.KennungIst(kennung::kInstanz)) start = i;
    if (!ende.KennungIst(kennung::kEndsumme)) continue;
    bool pkh = false;
    for (int j = start; j < i; ++j) {
      const KostenBlattZeile zeile = blatt.Zeile(j);
      if (GebuehrenPositionsZeile(zeile) &&
          zeile.Feld(kSpalteText).find(kPkhZitat) != std::string_view::npos)
        pkh = true;
    }
    if (!pkh || PkhAbgezogen(blatt.Liste(), start, i)) {
      abgelehnt = true;
      start = i + 1;
      continue;
    }
    for (int j = start; j < i; ++j) {
      KostenBlattZeile zeile = blatt.Zeile(j);
      if (zeile.KennungIst(kennung::kWert)) {
        zeile.ZeichenSetzen(kSpalteArt.start, ArtZeichen(art));
        ZeileErsetzen(blatt.Liste(), j, zeile);
      } else if (GebuehrenPositionsZeile(zeile) && PkhZitatErsetzen(zeile)) {
        ZeileErsetzen(blatt.Liste(), j, zeile);
      }
    }
    // Above the underline of the end sum; the walk goes on behind the end sum.
    blatt.Liste().InsertString(PkhAbzugZeile(ende.Betrag(), waehrung).c_str(), i > 0 ? i - 1 : 0);
    ++i;
    instanzen.push_back(start);
    start = i + 1;
  }
  static constexpr fuellen::NachrechnenPosten kPosten = {
      {2, kE}, {3, kE}, {4, kE}, {5, kE},  {6, kE},
      {7, kE}, {8, kE}, {9, kE}, {10, kE}, fuellen::kOhneFlag};
  for (int kopf : instanzen) fuellen::KostenBlattNachberechnung(a, blatt, kopf, kPosten, art);
  if (abgelehnt) PkhUmrechnungAbgelehnt(mask);
  return kDone;
}

// Mode 22: the difference fee for a value: at the first value of the instance (nearest first)
// below the given value, the rest of the value, and the code of the difference fee of the first
// fee row behind that value row that carries one. Nothing is written without such a row.
// Items: 1 the cost sheet (P), 2 the value (E), 3 the code (E, result), 4 the rest of the value
// (E, result).
int DifferenzGebuehrSuchen(CKVI_Window* mask, const Args& args) {
  const Aufruf a(mask, args);
  ListenFeld blatt(mask, kP, a.Feld(1));
  if (!blatt) return kDone;
  const double wert = MaskenZahl(a.Maske(), kE, a.Feld(2), "Der Betrag").Wert();
  GebuehrPosition p;
  WertZeilenLesen(&blatt.Liste(), blatt.Liste().GetSelIndex(), &p, "EUR");
  int k = 0;
  while (k < kGebuehrPositionWerte && p.Wert[k] >= 0 && p.Wert[k] >= wert) ++k;
  if (k == kGebuehrPositionWerte || p.Wert[k] < 0) return kDone;
  const double rest = wert - p.Wert[k];
  for (int i = p.WertZeile[k] + 1; i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (!zeile.KennungIst(kennung::kGebuehr) || zeile.Zeichen(kSpalteDifferenzMarke.start) != '1')
      continue;
    a.TextSchreiben(3, kE, std::string(TrimEnd(zeile.Feld(kSpalteDifferenzCode))));
    a.DoubleSchreiben(4, kE, rest);
    break;
  }
  return kDone;
}

// Mode 33: the fee of an earlier instance to be credited against a new fee: the first creditable
// row above the instance of the selected line whose fee number the new fee's code list holds
// decides; when the fee it is credited against is in the catalogue, that code, its three
// description texts and the row's amount are written.
// Items: 1 the cost sheet (P), 2 the new fee number (E), 3 the code (E, result), 4-6 its
// description texts (E, results), 7 the amount (E, result).
int AnrechnungSuchen(CKVI_Window* mask, const Args& args) {
  const Aufruf a(mask, args);
  ListenFeld blatt(mask, kP, a.Feld(1));
  if (!blatt) return kDone;
  std::string code = a.Text(2, kE, kCodeLaenge + 1);
  code.resize(kCodeLaenge, ' ');
  const int kopf =
      InstanzGrenzeSuchen(mask, &blatt.Liste(), blatt.Liste().GetSelIndex(), blatt.Anzahl(), "A");
  KostenBlattZeile zeile;
  if (AnrechenbareZeileSuchen(mask, blatt.Liste(), kopf, code.c_str(), zeile) < 0) return kDone;
  const std::string gegen = std::string(TrimEnd(zeile.Feld(kSpalteAnrechnungCode)));
  if (gegen.empty()) return kDone;
  std::string text1, text2, text3;
  if (RvgBezeichnungLesen(mask, RvgVersion(zeile.Zeichen(kSpalteRechtCode.start)), gegen.c_str(),
                          text1, text2, text3) != ISAM_OK)
    return kDone;
  a.TextSchreiben(3, kE, gegen);
  a.TextSchreiben(4, kE, text1);
  a.TextSchreiben(5, kE, text2);
  a.TextSchreiben(6, kE, text3);
  a.DoubleSchreiben(7, kE, zeile.Betrag());
  return kDone;
}

// Mode 34: the maximum crediting amounts of matters of social law in the cost parameters are
// 175,00 (tables of 2004 and 2013), 207,00 (table of 2021) and 225,00 (table of 01.06.2025); the
// record is written only when it holds others. A missing record or a failed update goes
// unreported.
// Items: none beyond the mode.
int HoechstAnrechnungSetzen(CKVI_Window* mask, const Args&) {
  Record satz(mask, kvi::tabelle::kKOPARA2, kvi::tabelle::kKOPARA2SA, 1);
  if (satz.Find("KOPARA2") != ISAM_OK) return kDone;
  // Amounts that are none (a damaged record) are written anew like other ones.
  bool richtig = true;
  for (const Hoechstanrechnung& h : kHoechstAnrechnungen) {
    const Geprueft<double> bisher = SatzZahl(satz, h.feld, "Die Höchstanrechnung");
    richtig = richtig && bisher && *bisher == h.betrag;
  }
  if (richtig) return kDone;
  for (const Hoechstanrechnung& h : kHoechstAnrechnungen) satz.SetDouble(h.feld, h.betrag);
  satz.Update();
  return kDone;
}

}  // namespace kvi
