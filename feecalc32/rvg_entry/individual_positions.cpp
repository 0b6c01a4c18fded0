#include "feecalc32/rvg_entry/individual_positions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "feecalc32/catalogue/rvg_catalogue.h"
#include "feecalc32/fees/rate_bounds.h"
#include "feecalc32/messages.h"
#include "feecalc32/rvg_entry/rvg_codes.h"
#include "feecalc32/rvg_entry/rvg_fee_entry.h"
#include "feecalc32/rvg_entry/rvg_lookups.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "sheetcore/money/vat.h"
#include "sheetcore/sheet_line/share_line.h"

namespace kvi {

namespace {

using fuellen::Aufruf;
using fuellen::Einfuegepunkt;
using fuellen::kE;
using fuellen::kP;
using fuellen::ListenFeld;
using fuellen::NachrechnenPosten;
using fuellen::ZeilenEinfuegen;
using fuellen::Ziffer;
using rvg::kCodeLaenge;

constexpr int kG = -2;           // the parent of the cost-sheet mask
constexpr int kTextBreite = 50;  // a description row
constexpr std::string_view kNettoVermerk = "(netto)";

// The amount of a position's amount row: negative for a subtracted position.
double MitVorzeichen(const std::string& code, double betrag) {
  const std::string klein = KennungKlein(code);
  return !klein.empty() && klein[0] == 's' ? -betrag : betrag;
}

// A text row of a position.
KostenBlattZeile TextReihe(const std::string& text, const std::string& code, int nummer) {
  KostenBlattZeile zeile(text);
  KostenBlattZeileBilden(zeile, 0, code.c_str(), Ziffer(nummer).c_str(), "LEER", "", 0);
  return zeile;
}
// The amount row of a position.
KostenBlattZeile BetragsReihe(const std::string& text, const std::string& code, int nummer,
                              double betrag, const std::string& waehrung) {
  KostenBlattZeile zeile(text);
  KostenBlattZeileBilden(zeile, MitVorzeichen(code, betrag), KennungKlein(code).c_str(),
                         Ziffer(nummer).c_str(), "BETRAG", waehrung.c_str(), 0);
  return zeile;
}

// The rows of a free position (modes 28 and 29): its description rows, the last with the
// amount; `spalten` finishes every row (`betragsZeile` true for the amount row).
template <class Spalten>
int FreiePosition(ZeilenEinfuegen& einfuegen, const std::vector<std::string>& texte,
                  const std::string& code, double betrag, const std::string& waehrung,
                  Spalten spalten) {
  const int letzte = static_cast<int>(texte.size()) - 1;
  for (int i = 0; i <= letzte; ++i) {
    KostenBlattZeile zeile = i < letzte ? TextReihe(texte[i], code, i)
                                        : BetragsReihe(texte[i], code, i, betrag, waehrung);
    spalten(zeile, i == letzte);
    einfuegen.Einfuegen(zeile);
  }
  return letzte + 1;
}

// The fee number of an individual position in the catalogue of its version.
struct KatalogAngaben {
  std::string code;            // 6 characters, empty without a code
  bool inklusiveMwst = false;  // amounts of the fee are entered including VAT
  bool anrechenbar = false;    // the fee is credited against a later one
  std::string anrechnungCode;  // the fee against which it is credited
};

}  // namespace

// Mode 12: an individual position with an optional RVG fee number, entered net or including
// VAT, and the crediting of an earlier fee as a subtracted position behind it. The rows of modes
// 12, 28 and 29 go before the selected position; where that lies at or behind the VAT line or the
// end sum of a finished instance, or no line is selected in a finished sheet, before the flat
// rate of the instance, where the flat rate and the VAT count them (GebuehrenStelle; they once
// went behind the VAT or the end sum, and without a selected line nowhere, unsaid).
// Items: 1 the cost sheet (P), 2 RVG fee number (E, may be empty), 3-5 description lines (E), 6
// and 7 written: the flat-rate percentage and maximum of items 13 and 14 (P), 8 VAT rate (P), 9
// region marker (P), 10 amount (E), 11 and 15 flag texts of the recalculation (P), 12 fee-law
// code (P; "RVG" fee kind V, any other W), 13 and 14 flat-rate percentage and maximum (E), 16
// line code (literal; one of an amount the sums count, else refused), 17 written: 1 after a
// recalculation (E), 18 region percentage (P), 19 currency (P), 20 kind of proceeding (E;
// "Sozialrecht" halves the crediting), 21 integer (E): above 0 the last description line stays a
// text row and item 22 (E) is the text of the amount row, 23 catalogue version (E), 24 crediting
// setting (E), 25 code of the fee to be credited (E; without the item no crediting rows), 26-28
// their description lines (E), 29 amount to be credited (E), 30 the maximum crediting amount in
// matters of social law (E).
int EinzelPositionEintragen(CKVI_Window* mask, const Args& args) {
  const Aufruf a(mask, args);
  ListenFeld blatt(mask, kP, a.Feld(1));
  if (!blatt) return ListeFehlt(mask, 1, kP, kFailedNegative);
  if (!PositionsKennungGueltig(mask, a.Literal(16), 16)) return kFailedNegative;
  const Einfuegepunkt p = fuellen::EinfuegepunktLesen(blatt);
  const std::optional<int> stelle = GebuehrenStelle(mask, blatt, p);
  if (!stelle) return kFailedNegative;
  const int vor = *stelle;
  const char fassung = FassungDesTextes(a.Text(23, kE, 2));
  const GebuehrArt art = a.Text(12, kP, 4) == "RVG" ? GebuehrArt::V : GebuehrArt::W;
  const std::string waehrung = a.Text(19, kP, 4);
  const double prozent =
      MaskenZahl(a.Maske(), kE, a.Feld(13), "Der Prozentsatz", kvi::kProzentsatz).Wert();
  const double hoechst = MaskenZahl(a.Maske(), kE, a.Feld(14), "Der Betrag").Wert();
  const std::string code = a.Literal(16);
  const int einstellung = MaskenKennzahl(a.Maske(), kE, a.Feld(24));

  KatalogAngaben katalog;
  const std::string nummer = std::string(TrimEnd(a.Text(2, kE, kCodeLaenge + 1)));
  if (!nummer.empty()) {
    Record satz = RvgGebuehrenSatz(mask, fassung);
    const int status = satz.Find(nummer);
    if (status == Record::kNoBuffer) return Report(mask, kMsgNoMemory, nullptr, kFailedNegative);
    if (status != ISAM_OK) {
      const std::string detail = "Datensatz " + satz.RecordDefinition();
      return Report(mask, kMsgNotFound, detail.c_str(), kFailedNegative);
    }
    katalog.code = satz.Text("D_KUERZ_RVG");
    katalog.code.resize(kCodeLaenge, ' ');
    katalog.inklusiveMwst = satz.Text("D_INKLUST_RVG", 1) == "1";
    if (satz.Byte("D_MEHRF_RVG") != 1 && CodeInDerInstanz(mask, blatt.Liste(), vor, katalog.code)) {
      Report(mask, kMsgCodeInInstance, nullptr, kDone);
      blatt.Liste().SetSelIndex(p.S);
      // Nothing was written: the flat-rate values go to the parent as after a written position;
      // the flag of item 17 (the sheet changed) stays as the calls before left it.
      a.DoubleSchreiben(6, kP, prozent);
      a.DoubleSchreiben(7, kP, hoechst);
      return kDone;
    }
    if (einstellung > 0 && satz.Byte("D_ANRECH_RVG") == 1) {
      katalog.anrechenbar = true;
      katalog.anrechnungCode = satz.Text("D_GEBANRECH_RVG");
    }
  }

  // The rows of the description; the last carries the amount unless item 21 gives the amount
  // row a text of its own.
  std::vector<std::string> texte = PositionsTexte(a, 3);
  std::string betragsText;
  if (MaskenKennzahl(a.Maske(), kE, a.Feld(21)) > 0) {
    betragsText = a.Text(22, kE, kTextBreite + 1);
  } else {
    betragsText = texte.back();
    texte.pop_back();
  }
  double betrag = MaskenZahl(a.Maske(), kE, a.Feld(10), "Der Betrag").Wert();
  double mwst = 0;
  int nettoReihe = -1;  // the text row the text went to when "(netto)" took its place
  if (katalog.inklusiveMwst) {
    // The amount was entered with VAT: the row holds the net amount and the VAT it contained.
    const double brutto = betrag;
    betrag = NettoAusBrutto(brutto, MaskenZahl(a.Maske(), kP, a.Feld(8), "Der Betrag").Wert());
    mwst = brutto - betrag;
    betragsText = std::string(TrimEnd(betragsText));
    if (betragsText.size() + kNettoVermerk.size() + 1 > static_cast<std::size_t>(kTextBreite)) {
      nettoReihe = static_cast<int>(texte.size());
      texte.push_back(betragsText);
      betragsText = kNettoVermerk;
    } else {
      betragsText += " " + std::string(kNettoVermerk);
    }
  }

  ZeilenEinfuegen einfuegen(blatt, vor);
  int reihe = 0;
  for (const std::string& text : texte) {
    // The text that gave way to "(netto)" carries the code in upper case.
    einfuegen.Einfuegen(TextReihe(text, reihe == nettoReihe ? KennungGross(code) : code, reihe));
    ++reihe;
  }
  KostenBlattZeile zeile = BetragsReihe(betragsText, code, reihe, betrag, waehrung);
  zeile.FeldSetzen(kSpalteRvgCode, katalog.code);
  zeile.ZeichenSetzen(kSpalteRechtCode.start, fassung);
  if (katalog.inklusiveMwst) {
    zeile.ZeichenSetzen(kSpaltePauschaleEigeneMwst.start, '1');
    zeile.ZahlSetzen(kSpaltePauschaleMwst, mwst);
  }
  if (katalog.anrechenbar) {
    zeile.ZeichenSetzen(kSpalteAnrechenbar.start, '1');
    zeile.FeldSetzen(kSpalteAnrechnungCode, katalog.anrechnungCode);
  }
  einfuegen.Einfuegen(zeile);

  // The crediting of an earlier fee: a subtracted position of its own rows. In matters of social
  // law half the fee is credited, at most the maximum of item 30.
  const std::string angerechnet =
      a.Hat(25) ? std::string(TrimEnd(a.Text(25, kE, kCodeLaenge + 1))) : "";
  if (!angerechnet.empty()) {
    double anrechnung = MaskenZahl(a.Maske(), kE, a.Feld(29), "Der Betrag").Wert();
    if (TrimEnd(a.Text(20, kE, 21)) == "Sozialrecht") {
      anrechnung /= 2;
      const double maximum = MaskenZahl(a.Maske(), kE, a.Feld(30), "Der Betrag").Wert();
      if (maximum > 0 && maximum < anrechnung) anrechnung = maximum;
    }
    const std::string abzug = "S" + code.substr(std::min<std::size_t>(1, code.size()));
    std::vector<std::string> abzugTexte = PositionsTexte(a, 26);
    const int letzte = static_cast<int>(abzugTexte.size()) - 1;
    for (int i = 0; i < letzte; ++i) einfuegen.Einfuegen(TextReihe(abzugTexte[i], abzug, ++reihe));
    KostenBlattZeile z = BetragsReihe(abzugTexte[letzte], abzug, ++reihe, anrechnung, waehrung);
    z.ZeichenSetzen(kSpalteZweiteSumme.start, '1');
    z.FeldSetzen(kSpalteRvgCode, angerechnet);
    z.ZeichenSetzen(kSpalteRechtCode.start, fassung);
    einfuegen.Einfuegen(z);
  }

  static constexpr NachrechnenPosten kPosten = {{13, kE}, {14, kE}, {8, kP},  {9, kP},  {11, kP},
                                                {12, kP}, {15, kP}, {18, kP}, {19, kP}, {17, kE}};
  fuellen::Nachrechnen(a, blatt, vor + einfuegen.Anzahl(), kPosten, art);
  a.DoubleSchreiben(6, kP, prozent);
  a.DoubleSchreiben(7, kP, hoechst);
  return kDone;
}

// Mode 14: 1 when one of the description lines up to the first empty one holds "#1", else 0.
// Items: 1-3 description lines, 4 the result (integer).
int PlatzhalterInBeschreibung(CKVI_Window* mask, const Args& args) {
  const Aufruf a(mask, args);
  int32_t gefunden = 0;
  for (const std::string& text : PositionsTexte(a, 1))
    if (text.find(kPlatzhalter) != std::string::npos) gefunden = 1;
  a.LongSchreiben(4, kE, gefunden);
  return kDone;
}

// Mode 28: a free text position with an amount in the cost sheet of the parent's parent; every
// row carries 'P' at column 81.
// Items: 1 the cost sheet (G), 2-4 description lines (E), 5 amount (E), 6 and 7 flat-rate
// percentage and maximum, 8 VAT rate, 9 region marker, 10 flag text, 11 fee-law code, 12 flag
// text (G), 13 line code (literal; one of an amount the sums count, else refused), 14 written: 1
// after a recalculation (E), 15 region percentage, 16 currency (G).
int FreiePositionEintragen(CKVI_Window* mask, const Args& args) {
  const Aufruf a(mask, args);
  ListenFeld blatt(mask, kG, a.Feld(1));
  if (!blatt) return ListeFehlt(mask, 1, kG, kFailedNegative);
  if (!PositionsKennungGueltig(mask, a.Literal(13), 13)) return kFailedNegative;
  const Einfuegepunkt p = fuellen::EinfuegepunktLesen(blatt);
  const std::optional<int> stelle = GebuehrenStelle(mask, blatt, p);
  if (!stelle) return kFailedNegative;
  const int vor = *stelle;
  ZeilenEinfuegen einfuegen(blatt, vor);
  const int n = FreiePosition(
      einfuegen, PositionsTexte(a, 2), a.Literal(13),
      MaskenZahl(a.Maske(), kE, a.Feld(5), "Der Betrag").Wert(), a.Text(16, kG, 4),
      [](KostenBlattZeile& zeile, bool) { zeile.ZeichenSetzen(kSpalteFreiePosition.start, 'P'); });
  static constexpr NachrechnenPosten kPosten = {{6, kG},  {7, kG},  {8, kG},  {9, kG},  {10, kG},
                                                {11, kG}, {12, kG}, {15, kG}, {16, kG}, {14, kE}};
  fuellen::Nachrechnen(a, blatt, vor + n, kPosten);
  return kDone;
}

// Mode 29: a free text position with an amount and a rate; the amount row carries the rate at
// column 86, the catalogue version at 95 and the fee kind of the fee law at 104. Under a fee law
// other than RVG and PVG the version stands where a BRAGO row has its denominator (94-97); the
// recalculation reads the rate of such a row as a factor under an RVG version ('2' to '5') and
// in tenths under '1' (SatzAlsFaktor), and the rate enters with the bounds of that reading.
// Items: 1 the cost sheet (P), 2-4 description lines (E), 5 rate (E), 6 read and not used, 7
// amount (E), 8 and 9 flat-rate percentage and maximum (E), 10 VAT rate, 11 region marker, 12
// flag text, 13 fee-law code, 14 flag text (P), 15 line code (literal; one of an amount the sums
// count, else refused), 16 written: 1 after a
// recalculation (E), 17 region percentage, 18 currency (P), 19 catalogue version (E).
int FreiePositionMitSatzEintragen(CKVI_Window* mask, const Args& args) {
  const Aufruf a(mask, args);
  ListenFeld blatt(mask, kP, a.Feld(1));
  if (!blatt) return ListeFehlt(mask, 1, kP, kFailedNegative);
  if (!PositionsKennungGueltig(mask, a.Literal(15), 15)) return kFailedNegative;
  const Einfuegepunkt p = fuellen::EinfuegepunktLesen(blatt);
  const std::optional<int> stelle = GebuehrenStelle(mask, blatt, p);
  if (!stelle) return kFailedNegative;
  const int vor = *stelle;
  const GebuehrArt gebuehrArt = GebuehrArtAusTabelle(a.Text(13, kP, 4));
  const char fassung = FassungDesTextes(a.Text(19, kE, 2));
  const double satz =
      MaskenZahl(a, 5, kE, "Der Gebührensatz", SatzGrenzen(gebuehrArt, fassung)).Wert();
  const char art = ArtZeichen(gebuehrArt);
  ZeilenEinfuegen einfuegen(blatt, vor);
  const int n = FreiePosition(einfuegen, PositionsTexte(a, 2), a.Literal(15),
                              MaskenZahl(a.Maske(), kE, a.Feld(7), "Der Betrag").Wert(),
                              a.Text(18, kP, 4), [&](KostenBlattZeile& zeile, bool betragsZeile) {
                                if (!betragsZeile) return;
                                zeile.ZahlSetzen(kSpalteSatzZaehler, satz);
                                zeile.ZeichenSetzen(kSpalteRechtCode.start, fassung);
                                zeile.ZeichenSetzen(kSpalteArt.start, art);
                              });
  static constexpr NachrechnenPosten kPosten = {{8, kE},  {9, kE},  {10, kP}, {11, kP}, {12, kP},
                                                {13, kP}, {14, kP}, {17, kP}, {18, kP}, {16, kE}};
  fuellen::Nachrechnen(a, blatt, vor + n, kPosten);
  return kDone;
}

}  // namespace kvi
