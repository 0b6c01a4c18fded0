/*
 * Turns computed amounts into the figures and table rows that a settlement reports. Decimals are
 * cut on the formatted text, not on the binary value. An amount that does not fit does not stop
 * the computation: Fehlt notes it in the string given to the constructor, and the caller asks
 * ZuBreit after the walk. Abschliessen belongs after the last entry, when the sums are complete.
 */
#include "enforce32/settlement/settlement_amounts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/gate.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/settlement/settlement_walk.h"
#include "officecore3/dates.h"
#include "officecore3/texts.h"

namespace kvi::zv {

void AbrechnungsBetraege::Fehlt(const char* was, double wert) {
  if (zuBreit_.empty()) zuBreit_ = std::string(was) + " " + DoubleText(wert, 0, 2);
}

double AbrechnungsBetraege::Cent(double wert, int breite, const char* was) {
  double ergebnis = 0;
  if (!Runden2(wert, breite, ergebnis)) Fehlt(was, wert);
  return ergebnis;
}

double AbrechnungsBetraege::OhneZweiteStelle(double wert, int breite, const char* was,
                                             bool& abgeschnitten) {
  std::vector<char> text(static_cast<std::size_t>(breite) + 1, '\0');
  abgeschnitten = false;
  if (!BetragOhnePunkt(text.data(), breite, wert, 2)) {
    Fehlt(was, wert);
    return 0;
  }
  // The formatted text ends with the second decimal, so its last character is tested and then
  // overwritten: 12.34 is written as "12,34" and read back from "12,30".
  abgeschnitten = text[breite - 1] != '0';
  text[breite - 1] = '0';
  const Geprueft<double> ergebnis = ZahlLesen(text.data(), was, kJedeEndlicheZahl);
  if (!ergebnis) {
    Fehlt(was, wert);
    return 0;
  }
  return *ergebnis;
}

double AbrechnungsBetraege::Zehntel(double wert, const char* was) {
  bool gestuft = false;
  const double netto = OhneZweiteStelle(wert, zeile::kKostenBreite, was, gestuft);
  // copysign steps away from zero: 12.34 becomes 12.30 and then 12.40, -12.34 becomes -12.40, and
  // 12.30 stays. The second rounding clears the binary remainder of the addition.
  return gestuft ? Cent(netto + std::copysign(0.10, wert), zeile::kKostenBreite, was) : netto;
}

double AbrechnungsBetraege::Gebuehrenanteil(double brutto, double satz, bool buecherInEuro,
                                            const char* was) {
  // A gross of 100 at 16 percent gives 86.2069, which is 86.21 with books in EUR and 86.30 with
  // books in DM.
  const double netto = brutto / (1 + 0.01 * satz);
  return buecherInEuro ? Cent(netto, zeile::kKostenBreite, was) : Zehntel(netto, was);
}

double AbrechnungsBetraege::Abgeschnitten(double wert, const char* was) {
  bool abgeschnitten = false;
  return OhneZweiteStelle(wert, zeile::kZellenBreite, was, abgeschnitten);
}

void AbrechnungsBetraege::Betrag(AbrechnungsZeile& z, int pos, int breite, double wert,
                                 const char* was) {
  if (!z.Betrag(pos, breite, wert)) Fehlt(was, wert);
}

void ZellenBetrag(AbrechnungsZeile& z, int pos, double wert, const char* was,
                  AbrechnungsBetraege& b) {
  b.Betrag(z, pos, zeile::kZellenBreite, wert, was);
  // DreiZellen looks for this "DM" at the same distance before it converts an amount, so the two
  // must stay in step.
  z.Text(pos + zeile::kWaehrungAbstand, 2, "DM");
}

void AbzugAnfuegen(AbrechnungsErgebnis& r, const std::string& text, double netto,
                   AbrechnungsBetraege& b) {
  AbrechnungsZeile z;
  z.Text(0, zeile::kAbzugText, "abzüglich ");
  z.Text(zeile::kAbzugText, zeile::kEintragBreite, text);
  ZellenBetrag(z, zeile::kBetragZelle3, netto, "Der Abzug", b);
  // The header row is added with the first deduction, so a settlement without any leaves the table
  // empty.
  if (r.abzuege.empty()) r.abzuege.emplace_back(kAbzugKopf, AbrechnungsZeile());
  r.abzuege.emplace_back(kAbzug, z);
}

void OffenAnfuegen(AbrechnungsErgebnis& r, const std::string& text, double offen,
                   AbrechnungsBetraege& b) {
  AbrechnungsZeile z;
  z.Text(0, zeile::kOffenText, "zuzüglich offenstehender ");
  z.Text(zeile::kOffenText, zeile::kEintragBreite, text);
  ZellenBetrag(z, zeile::kBetragZelle3, offen, "Der offene Betrag", b);
  if (r.offenePosten.empty()) r.offenePosten.emplace_back(kOffenKopf, AbrechnungsZeile());
  r.offenePosten.emplace_back(kOffenerPosten, z);
}

void Abschliessen(AbrechnungsErgebnis& r) {
  constexpr int kGrundsatz = 16;  // the rate text when no fixed cost had a positive rate
  r.netto = Abrunden(r.netto);
  r.ust = Abrunden(r.ust);
  r.brutto = Abrunden(r.brutto);
  if (r.satzText.empty()) r.satzText = std::to_string(kGrundsatz);
}

double EnthalteneUst(double brutto, double satz) {
  // 116 gross at 16 percent contains 16: the net share is 1 / 1.16 of the gross, and the rest is
  // VAT.
  return (1 - 1 / (1 + 0.01 * satz)) * brutto;
}

std::string KostenText(const AbrechnungsEintrag& e, const Buchungssymbol& symbol) {
  if (e.symbol == "ii" && !TextLeer(std::string_view(e.text).substr(0, 5))) return e.text;
  return symbol.text;
}

std::string SatzText(double satz) {
  char text[32];
  // %g drops trailing zeros, so 16 gives "16" and 7.5 gives "7.5" before the point becomes a
  // comma.
  std::snprintf(text, sizeof text, "%.10g", satz);
  std::string deutsch = text;
  std::replace(deutsch.begin(), deutsch.end(), '.', ',');
  return deutsch;
}

bool TextLeer(std::string_view text) {
  // The explicit length 2 keeps the NUL in the search set; an empty text counts as blank too.
  return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

std::string DatumText(uint16_t tag) {
  char datum[16] = {};
  JulianDateToString(datum, 10, tag);
  return datum;
}

std::string KurzDatum(const std::string& datum) {
  // Skips the century: "24.12.2024" becomes "24.12.24". The text needs at least eight characters,
  // because substr throws when it starts beyond the end.
  return datum.substr(0, 6) + datum.substr(8, 2);
}

}  // namespace kvi::zv
