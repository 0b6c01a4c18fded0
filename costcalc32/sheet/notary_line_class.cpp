// The class of a notary sheet's line by its code.
#include "costcalc32/sheet/notary_line_class.h"

namespace kvi {

namespace {

// Pairs one complete code with its class. Several codes may share a class, but a code should stand
// in the table once, since the first match wins.
struct KennungsKlasse {
  ZeilenKennung code;
  Notarklasse klasse;
};

// Codes are compared whole and with their case, so "APOST" does not match "aPOST". A code without
// an entry gets the class Ohne, and the sums that go by class then pass over its amount.
constexpr KennungsKlasse kKlassen[] = {
    {kennung::kInstanz, Notarklasse::Instanz},
    {kennung::kWert, Notarklasse::Wert},
    {kennung::kWertermittlungSumme, Notarklasse::WertSumme},
    {kennung::kGebuehr, Notarklasse::Gebuehr},
    {kennung::kGebuehrListe, Notarklasse::Gebuehr},
    {kennung::kGebuehrAbzug, Notarklasse::GebuehrAbzug},
    {kennung::kIndividuell, Notarklasse::Individuell},
    {kennung::kPauschale, Notarklasse::Pauschale},
    {kennung::kPauschaleAbzug, Notarklasse::PauschaleAbzug},
    {kennung::kPauschaleListe, Notarklasse::PauschaleListe},
    {kennung::kProzentGebuehr, Notarklasse::ProzentGebuehr},
    {kennung::kHebeKopf, Notarklasse::HebeKopf},
    {kennung::kHebegebuehr, Notarklasse::Hebegebuehr},
    {kennung::kHebeSumme, Notarklasse::HebeSumme},
    {kennung::kHebeKorrektur, Notarklasse::HebeKorrektur},
    {kennung::kPost, Notarklasse::Auslage},
    {kennung::kPorto, Notarklasse::Auslage},
    {kennung::kFahrt, Notarklasse::Auslage},
    {kennung::kVorkosten, Notarklasse::Auslage},
    {kennung::kTelefon, Notarklasse::Auslage},
    {kennung::kFoto, Notarklasse::Auslage},
    {kennung::kDatei, Notarklasse::Auslage},
    {kennung::kKopie, Notarklasse::Auslage},
    {kennung::kAbwesenheit, Notarklasse::Auslage},
    {kennung::kAbwesenheitAbzug, Notarklasse::Auslage},
    {kennung::kStpfAuslage, Notarklasse::StpfAuslage},
    {kennung::kStpfAusRechnung, Notarklasse::StpfAusRechnung},
    {kennung::kRechnungAbzug, Notarklasse::RechnungAbzug},
    {kennung::kGerichtskosten, Notarklasse::Gerichtskosten},
    {kGerichtskostenVoll, Notarklasse::Gerichtskosten},
    {kennung::kZeitBeleg, Notarklasse::Zeitbeleg},
    {kennung::kFremdgeld, Notarklasse::Fremdgeld},
    {kennung::kAuslagenPauschale, Notarklasse::AuslagenPauschale},
    {kennung::kZwischensumme, Notarklasse::Zwischensumme},
    {kennung::kMwst, Notarklasse::Mwst},
    {kennung::kZahlung, Notarklasse::Zahlung},
    {kennung::kEndsumme, Notarklasse::Endsumme},
    {kennung::kGesamt, Notarklasse::Gesamt},
};

}  // namespace

Notarklasse NotarklasseDer(ZeilenKennung code) {
  // Shares are known by their first two characters alone, so they cannot stand in the table of
  // whole codes.
  if (code.starts_with("oQ") || code.starts_with("oP")) return Notarklasse::Anteil;
  for (const KennungsKlasse& k : kKlassen)
    if (k.code == code) return k.klasse;
  return Notarklasse::Ohne;
}

Notarklasse NotarklasseDerPosition(ZeilenKennung code) {
  // A code of its own first ("SHEBE", the total rows of a collection block, is no further row of
  // the correction "sHEBE").
  const Notarklasse eigene = NotarklasseDer(code);
  // "APOST" has no class of its own, is looked up again as "aPOST" and gives Auslage. A code
  // unknown in both spellings stays Ohne.
  return eigene != Notarklasse::Ohne ? eigene : NotarklasseDer(KennungKlein(code));
}

bool IstFremdkosten(Notarklasse klasse) {
  return klasse == Notarklasse::Gerichtskosten || klasse == Notarklasse::Fremdgeld;
}

bool OhneMwst(Notarklasse klasse) {
  // MwstBasisAbzug leaves these classes out of the VAT base, and the insertion of new rows places
  // them by the same answer. A class added here changes both.
  return IstFremdkosten(klasse) || klasse == Notarklasse::Zahlung;
}

bool IstBetrag(Notarklasse klasse) {
  switch (klasse) {
    case Notarklasse::Instanz:
    case Notarklasse::Wert:
    case Notarklasse::WertSumme:
    case Notarklasse::HebeKopf:
    case Notarklasse::HebeSumme:
    case Notarklasse::Anteil:
    case Notarklasse::Zwischensumme:
    case Notarklasse::Mwst:
    case Notarklasse::Endsumme:
    case Notarklasse::Gesamt:
    case Notarklasse::Ohne:
      return false;
    // A new class counts as an amount unless it is listed above, so a new text or sum row has to
    // be entered there.
    default:
      return true;
  }
}

bool GebuehrDerSchnellansicht(Notarklasse klasse) {
  switch (klasse) {
    case Notarklasse::Gebuehr:
    case Notarklasse::Individuell:
    case Notarklasse::Pauschale:
    case Notarklasse::PauschaleListe:
    case Notarklasse::Hebegebuehr:
    case Notarklasse::HebeKorrektur:
      return true;
    // Here the default works the other way: a new fee class is left out until it is listed. The
    // deductions are missing on purpose, as the two sets below add those they need.
    default:
      return false;
  }
}

bool GebuehrDerBuchung(Notarklasse klasse) {
  // Builds on the quick view, so a change there also changes the booking. Deducted invoices count
  // here, percentage fees do not.
  return GebuehrDerSchnellansicht(klasse) || klasse == Notarklasse::GebuehrAbzug ||
         klasse == Notarklasse::PauschaleAbzug || klasse == Notarklasse::RechnungAbzug;
}

bool IstGebuehr(Notarklasse klasse) {
  // Differs from the booking set in one class each way: percentage fees are in, deducted invoices
  // are out.
  return GebuehrDerSchnellansicht(klasse) || klasse == Notarklasse::GebuehrAbzug ||
         klasse == Notarklasse::PauschaleAbzug || klasse == Notarklasse::ProzentGebuehr;
}

}  // namespace kvi
