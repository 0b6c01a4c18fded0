// The share of one participant below the last sub-total, the removal of share lines, and a
// legal-aid sheet turned into one at the regular fees less the legal-aid payment.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet/share_lines.h"
#include "feecalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/sheet_line/share_line.h"

namespace kvi::funktion {

namespace {

using fuellen::EinerVon;

// The share |betrag| x zaehler / nenner of an amount, in cents (half up) and with the sign of
// the amount. A percentage in hundredths of a percent (denominator 100 with a numerator of 100
// or more) is divided by 10000.
double Anteil(double betrag, long zaehler, long nenner) {
  const double teiler = nenner == 100 && zaehler >= 100 ? 10000.0 : static_cast<double>(nenner);
  const double anteil = std::fabs(betrag) * static_cast<double>(zaehler) / teiler;
  const double gerundet = CentAusHundertsteln(anteil * 100);
  return betrag < 0 ? -gerundet : gerundet;
}

// "§§ 123, ..." of a legal-aid fee becomes "§§ 11, ..." of the regular fee: the first "123,"
// of the text gives way to "11,", and the rest of the text moves one column left.
bool PkhZitatErsetzen(KostenBlattZeile& zeile) {
  std::string text(zeile.Feld(kSpalteText));
  const std::size_t at = text.find("123,");
  if (at == std::string::npos) return false;
  text.replace(at, 4, "11,");
  zeile.FeldSetzen(kSpalteText, text);  // blank-filled to its 50 columns
  return true;
}

}  // namespace

// Mode 13: the share of a participant in the last sub-total above the selection, as an empty
// row and a share line ("oQUOT" for a fraction, "oPROZ" for a percentage) before the selected
// position, of the last sub-total of its own instance; then the instance is recomputed from the
// rows put in, and the selected line stays selected. A denominator of 0 gives no share and is
// refused with a box. Without a selected line there is neither a sub-total the share is taken of
// nor a place for it: the call is refused with a box, nothing written. A line of the grand total
// selected puts the share behind the grand total. Items (E): 1 sheet list, 2 numerator, 3
// denominator (integers), 4 template of the share text (up to 50 characters, "#1" for the share), 5
// flat-rate percentage, 6 flat-rate maximum, 7 VAT rate, 8 region marker, 9 flat-rate-with-factor
// flag, 10 table code, 11 flat-rate-base flag, 12 region percentage, 13 office currency.
int AnteilZeileEinfuegen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return kDone;
  const long zaehler = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kE, a.Feld(2), "Der Zähler des Anteils", kvi::kAnteilZaehler).Wert());
  // A denominator of 0 (an empty field) makes no share: refused with a box naming it, where it
  // once left the sheet as it was without a word.
  const long nenner = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kE, a.Feld(3), "Der Nenner des Anteils", kvi::kAnteilNenner).Wert());
  const std::string waehrung = a.Text(13, kE, 4);
  const fuellen::Einfuegepunkt p = fuellen::EinfuegepunktLesen(blatt);
  if (p.S < 0)
    return Verweigern(a.Maske(),
                      "Im Kostenblatt ist keine Zeile gewählt, vor die der Anteil kommt. Es "
                      "wurde nichts geändert.",
                      kFailedNegative, "Fehler");

  // The sub-total of its own instance: the walk ends at the header.
  double zwischensumme = 0;
  for (int i = p.S; i >= 0; --i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) break;
    if (zeile.KennungIst(kennung::kZwischensumme)) {
      zwischensumme = zeile.Betrag();
      break;
    }
  }
  const double anteil = Anteil(zwischensumme, zaehler, nenner);

  KostenBlattZeile leer;
  KostenBlattZeileBilden(leer, 0, kennung::kText.data(), "0", "LEER", waehrung.c_str(), 0);
  KostenBlattZeile anteilZeile;
  GebuehrenAnteilZeileBilden(anteilZeile.data(), kZeilenPuffer, zaehler, nenner,
                             a.Text(4, kE, 51).c_str(), anteil, "H", waehrung.c_str());
  static constexpr NachrechnenPosten kPosten = {{5, kE},  {6, kE},           {7, kE},  {8, kE},
                                                {9, kE},  {10, kE},          {11, kE}, {12, kE},
                                                {13, kE}, fuellen::kOhneFlag};
  // A share put in among the rows of the grand total would split them, and the grand total
  // would count it: it goes behind them, where the share of the whole sheet stands, and the line
  // below it is selected.
  int vor = p.S - p.R;
  while (vor < blatt.Anzahl() && (blatt.Zeile(vor).KennungIst(kennung::kGesamt) ||
                                  blatt.Zeile(vor).KennungIst(kennung::kGesamtStrich)))
    ++vor;
  // A figure the recalculation refuses puts the sheet back without the two rows.
  fuellen::ZeilenEinfuegen einfuegen(blatt, vor);
  einfuegen.Einfuegen(leer);
  einfuegen.Einfuegen(anteilZeile);
  const int danach = vor == p.S - p.R ? einfuegen.SelektionDanach(p.S)
                                      : std::min(vor + einfuegen.Anzahl(), blatt.Anzahl() - 1);
  // A share inside its instance (no end sum above it since the header) is recomputed from the
  // rows put in, also when the selected line is the sheet's last: it takes its part of the
  // instance's net sum and the VAT and sums below it follow (left alone, a share behind the grand
  // total of an instance without end sum stood at 0,00, and a VAT line below it kept the whole
  // base). Behind an end sum it stands outside the instance, as before.
  bool inDerInstanz = true;
  for (int i = vor - 1; i >= 0; --i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) break;
    if (zeile.KennungIst(kennung::kEndsumme)) {
      inDerInstanz = false;
      break;
    }
  }
  fuellen::Nachrechnen(a, blatt, inDerInstanz ? vor : danach, kPosten);
  blatt.Liste().SetSelIndex(danach);
  return kDone;
}

// Mode 17: the share lines and text rows below the last end sum or grand total leave the sheet
// (from the last line back to the first underline of an end sum or grand total); the last line
// is selected. Items (E): 1 sheet list.
int AnteilZeilenEntfernen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return kDone;
  AnteilZeilenHintenEntfernen(blatt.Liste());
  return kDone;
}

// Mode 18: a legal-aid sheet becomes one at the regular fees. In the first instance the fee
// texts cite "11," in place of "123,", the value lines take the fee kind of the regular table,
// and the legal-aid payment (the old end sum) is deducted above the end sum with the row
// "abzüglich PKH-Vergütung"; then the first instance is recomputed at the regular fees. A first
// instance that holds that deduction already, or no fee text citing "123,", is left as it is
// with a box: a second call never deducts the payment again.
// Items (E): 1 sheet list, 2 flat-rate percentage, 3 flat-rate maximum, 4 VAT rate, 5 region
// marker, 6 flat-rate-with-factor flag, 7 table code of the regular fees, 8 flat-rate-base flag,
// 9 region percentage, 10 office currency.
int PkhInRegelgebuehren(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return kDone;
  static constexpr NachrechnenPosten kPosten = {{2, kE},  {3, kE},           {4, kE}, {5, kE},
                                                {6, kE},  {7, kE},           {8, kE}, {9, kE},
                                                {10, kE}, fuellen::kOhneFlag};
  const GebuehrArt art = GebuehrArtAusTabelle(a.Text(7, kE, 4));
  const std::string waehrung = a.Text(10, kE, 4);
  const std::string gebuehrText = KennungGross(std::string(kennung::kGebuehr));
  const std::string differenzText = KennungGross(std::string(kennung::kDifferenz));
  auto istGebuehrText = [&](const std::string& code) {
    return code == kennung::kGebuehr || code == gebuehrText || code == differenzText;
  };

  // The first instance (up to its end sum) is converted once, and only from legal aid.
  bool pkh = false;
  int ende = 0;
  for (; ende < blatt.Anzahl(); ++ende) {
    const KostenBlattZeile zeile = blatt.Zeile(ende);
    if (zeile.KennungIst(kennung::kEndsumme)) break;
    if (istGebuehrText(std::string(zeile.Kennung())) &&
        zeile.Feld(kSpalteText).find("123,") != std::string_view::npos)
      pkh = true;
  }
  if (!pkh || PkhAbgezogen(blatt.Liste(), 0, ende)) {
    PkhUmrechnungAbgelehnt(a.Maske());
    return kDone;
  }

  // The rows are rewritten one by one and then recomputed: a refusal on the way (an amount
  // that does not fit its column) puts the sheet back as it was.
  for (int i = 0; i < blatt.Anzahl(); ++i) {
    KostenBlattZeile zeile = blatt.Zeile(i);
    const std::string code(zeile.Kennung());
    if (istGebuehrText(code)) {
      if (PkhZitatErsetzen(zeile)) ZeileErsetzen(blatt.Liste(), i, zeile);
    } else if (code == kennung::kWert) {
      zeile.ArtSetzen(art);
      ZeileErsetzen(blatt.Liste(), i, zeile);
    } else if (code == kennung::kEndsumme) {
      // Above the underline of the end sum.
      blatt.Liste().InsertString(PkhAbzugZeile(zeile.Betrag(), waehrung).c_str(),
                                 i > 0 ? i - 1 : 0);
      break;
    }
  }
  KostenBlattNachberechnung(a, blatt, 0, kPosten);
  return kDone;
}

}  // namespace kvi::funktion
