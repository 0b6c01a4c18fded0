#include "accident32/amounts/entered_amounts.h"

#include <algorithm>
#include <string>

#include "common/gate.h"

namespace kvi::unfall {

bool FeldBetrag(CKVI_Window* mask, int field, const char* was, double lowest, double highest,
                double& wert) {
  const int groesse = std::max(FeldLength(mask, 0, field) + 1, 64);
  if (const Geprueft<double> text = MaskenTextZahl(mask, 0, field, groesse, was, {lowest, highest});
      !text && text.Fehler().mangel == Mangel::kKeineZahl)
    return AblehnungMelden(mask, text.Fehler(), 0) != 0;
  // A typed field gives its value exactly; its text shows it rounded to the field's decimals.
  const Geprueft<double> feld = MaskenZahl(mask, 0, field, was, {lowest, highest});
  if (!feld) return AblehnungMelden(mask, feld.Fehler(), 0) != 0;
  wert = *feld;
  return true;
}

bool TextBetrag(CKVI_Window* mask, std::string_view text, const char* was, double lowest,
                double highest, double& wert) {
  const Geprueft<double> zahl = ZahlLesen(text, was, {lowest, highest});
  if (!zahl) return AblehnungMelden(mask, zahl.Fehler(), 0) != 0;
  wert = *zahl;
  return true;
}

namespace {

bool TeilDerZahl(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == ',';
}

}  // namespace

bool SpaltenBetrag(CKVI_Window* mask, std::string_view zeile, Spalte spalte, const char* was,
                   double lowest, double highest, double& wert) {
  const std::string_view feld = LineField(zeile, spalte);
  std::size_t von = static_cast<std::size_t>(spalte.start);
  std::size_t bis = von + feld.size();
  const bool weiterLinks = !feld.empty() && TeilDerZahl(feld.front()) && von > 0 &&
                           von <= zeile.size() && TeilDerZahl(zeile[von - 1]);
  const bool weiterRechts =
      !feld.empty() && TeilDerZahl(feld.back()) && bis < zeile.size() && TeilDerZahl(zeile[bis]);
  if (weiterLinks || weiterRechts) {
    // The whole number as it stands, for the message.
    while (von > 0 && (TeilDerZahl(zeile[von - 1]) || zeile[von - 1] == '-')) --von;
    while (bis < zeile.size() && TeilDerZahl(zeile[bis])) ++bis;
    Ablehnung a{Mangel::kZuBreit, was, std::string(zeile.substr(von, bis - von))};
    a.laenge = static_cast<std::size_t>(spalte.breite);
    return AblehnungMelden(mask, a, 0) != 0;
  }
  return TextBetrag(mask, feld, was, lowest, highest, wert);
}

bool TextGanzzahl(CKVI_Window* mask, std::string_view text, const char* was, long lowest,
                  long highest, long& wert) {
  const Geprueft<long> zahl = AnzahlLesen(text, was, {lowest, highest});
  if (!zahl) return AblehnungMelden(mask, zahl.Fehler(), 0) != 0;
  wert = *zahl;
  return true;
}

}  // namespace kvi::unfall
