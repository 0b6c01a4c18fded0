#include "feecalc32/contribution_run/serial_letter.h"

#include <algorithm>
#include <limits>

#include "common/blanks.h"
#include "common/gate.h"
#include "officecore3/officecore3.h"

namespace kvi::torbel {
namespace {

// An amount as the file shows it: DoubleToString with width 19 and two decimals, leading blanks
// removed.
std::string BetragsText(double betrag) {
  return std::string(TrimStart(DoubleText(betrag, 19, 2)));
}

// The value of an amount text of the file, read back through the gate; a text that is no
// number (a value that was not finite) is no number either, so that the run's check of the
// contribution refuses it.
double Wert(const std::string& text) {
  const Geprueft<double> wert = ZahlLesen(text, "Der Betrag", kJedeEndlicheZahl);
  return wert ? *wert : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

Beitrag BeitragBerechnen(double umsatz, long beschaeftigte, const Beitragssaetze& saetze) {
  Beitrag b;
  b.grundbeitrag = BetragsText(umsatz);
  b.anzahl = std::to_string(beschaeftigte);
  b.pauschale = BetragsText(saetze.pauschaleJeBeschaeftigten);
  b.beschaeftigtenbeitrag = BetragsText(Wert(b.anzahl) * Wert(b.pauschale));
  b.endsumme = BetragsText(Wert(b.grundbeitrag) + Wert(b.beschaeftigtenbeitrag));
  const double bga = Wert(BetragsText(saetze.bgaSockel)) +
                     Wert(b.anzahl) * Wert(BetragsText(saetze.bgaJeBeschaeftigten));
  // The BGA share is a share of the member's invoice: never more than its end sum, so that the
  // receivable (end sum less share) is never negative.
  b.endsummeWert = Wert(b.endsumme);
  b.bgaAnteil =
      BetragsText(std::min({bga, Wert(BetragsText(saetze.bgaHoechstens)), b.endsummeWert}));
  b.bgaWert = Wert(b.bgaAnteil);
  return b;
}

std::string SpaltenText(std::string_view text) {
  return std::string(Trim(SeparatorsBlanked(UpToNul(text), "\t\r\n")));
}

std::string SerienbriefZeile(const Anschrift& a, const Beitrag& b) {
  std::string zeile;
  for (const std::string* spalte :
       {&a.vorname, &a.nachname, &a.strasse, &a.plz, &a.ort, &a.aktenzeichen, &b.grundbeitrag,
        &b.anzahl, &b.pauschale, &b.beschaeftigtenbeitrag, &b.endsumme}) {
    zeile += *spalte;
    zeile += '\t';
  }
  return zeile + b.bgaAnteil + "\r\n";
}

}  // namespace kvi::torbel
