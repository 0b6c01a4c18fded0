/*
 * Converts and checks the values that bookkeeping records hold (invoice numbers and keys, link
 * numbers, percentages, amounts) and tells the user how a step over several records ended. Such a
 * step hands back an Ausgang; Melden chooses the message by its schritt and returns the caller's
 * result unchanged. RuecknahmeMelden calls Melden first and then adds that nothing was undone,
 * unless that has been said. Both belong after the unit's transaction has ended, because their
 * texts state that nothing was changed.
 */
#include "sheetcore/bookkeeping/bookkeeping_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record_access.h"

namespace kvi::buchhaltung {

// A number longer than 10 characters loses its end, a shorter one gets blanks behind it: "1234/09"
// is followed by three blanks.
std::string RechnungsNummerFeld(std::string_view rechnungsNummer) {
  std::string nummer(rechnungsNummer.substr(0, kRechnungsNummerLaenge));
  nummer.resize(kRechnungsNummerLaenge, ' ');
  return nummer;
}

std::string RechnungsSchluessel(std::string_view rechnungsNummer) {
  const std::string nummer = RechnungsNummerFeld(rechnungsNummer);
  // "0001234/09" gives "09" + "0001234/09" = "090001234/09". The padding beforehand keeps
  // substr(8, 2) within the text; a number of up to 8 characters gets two blanks as its year.
  return nummer.substr(8, 2) + nummer;
}

Tripel TripelAb(const Args& args, int item) {
  return Tripel{args.Text(item), args.Text(item + 1), static_cast<int>(args.Long(item + 2)), item};
}

int32_t Verknuepfung(const Record& eintrag, int an) {
  // The blanks are tested first because, read as a 32-bit number, they would give 538976288 and
  // pass for a real link.
  return eintrag.Bytes(an, 4) == "    " ? 0 : SatzKennzahl(eintrag, an);
}

bool AnteileGeprueft(CKVI_Window* mask, const double (&prozent)[grundb::kAnteile]) {
  for (double anteil : prozent)
    if (!ZahlImBereich(mask, "Der Anteil", anteil, 0, 100)) return false;
  return true;
}

uint16_t Hundertstel(double prozent) {
  // Rounding to six decimals comes before the cut: 0.29 * 100 is 28.999999999999996 in binary and
  // would be cut to 28, but so gives 29. A real fraction is still cut off: 33.339 gives 3333.
  const double wert = std::trunc(std::round(prozent * 100 * 1e6) / 1e6);
  // Clamped before the cast, since converting a double outside the range of uint16_t is undefined:
  // -5 % gives 0, 700 % gives 65535.
  return static_cast<uint16_t>(std::clamp(wert, 0.0, 65535.0));
}

bool BetragGueltig(double betrag) {
  // The limit itself is still valid, and negative amounts are measured by their absolute value.
  return std::isfinite(betrag) && std::fabs(betrag) <= kHoechsterBetrag;
}

namespace {

// A box of the system's own: a failure (any `result` but kDone) refuses the call, as Report does;
// kDone only informs.
int Zeigen(CKVI_Window* mask, const std::string& text, int result) {
  if (result != kDone) return Verweigern(mask, text, result);
  SystemMessage(mask, text.c_str());
  return result;
}

}  // namespace

int Melden(CKVI_Window* mask, const Ausgang& ausgang, int result) {
  // Kept in a named string because `tabelle` points into it until the switch is left.
  const std::string mitUrsache = TabelleMitUrsache(ausgang.tabelle, ausgang.status);
  const char* tabelle = mitUrsache.c_str();
  switch (ausgang.schritt) {
    case Schritt::Keiner:
    case Schritt::Gemeldet:
      return result;
    case Schritt::Speicher:
      return Report(mask, kMsgNoMemory, nullptr, result);
    case Schritt::Puffer:
      return Report(mask, kMsgSecondBuffer, nullptr, result);
    case Schritt::Lesen:
      return Report(mask, kMsgNotFound, tabelle, result);
    case Schritt::Aendern:
      return Report(mask, kMsgNotUpdated, tabelle, result);
    case Schritt::Einfuegen:
      return Report(mask, kMsgNotInserted, tabelle, result);
    case Schritt::Loeschen:
      return Report(mask, kMsgNotDeleted, tabelle, result);
    case Schritt::Ordnername: {
      return Zeigen(mask,
                    "Der Ordnername \"" + ausgang.detail +
                        "\" des Grundbuchs darf nur Buchstaben und Ziffern enthalten.",
                    result);
    }
    // Does not go through Zeigen, so the message is the same whether or not `result` is kDone.
    case Schritt::Storniert: {
      const std::string text =
          (ausgang.detail.empty() ? std::string("Die Buchung") : "Die Rechnung " + ausgang.detail) +
          " ist bereits storniert und wird nicht noch einmal storniert. Es wurde nichts geändert.";
      NichtsGeaendertMelden(mask, text);
      return result;
    }
    case Schritt::Beschaedigt: {
      return Zeigen(mask,
                    "Der Datensatz " + ausgang.detail +
                        " enthält einen Betrag, der keiner ist, und ist beschädigt. Die Rechnung "
                        "wird nicht storniert; bitte wenden Sie sich an Ihren Systembetreuer.",
                    result);
    }
    case Schritt::Abgelehnt:
      // The step's unit is rolled back: the invoice stays as it was.
      NichtsGeaendertMelden(mask, ausgang.detail);
      return result;
    case Schritt::Unentschieden: {
      // The step's unit is rolled back: the invoice, or the booking, stays as it was.
      const std::string folge = ausgang.rechnung.empty()
                                    ? std::string("Die Buchung wird nicht geschrieben")
                                    : "Die Rechnung " + ausgang.rechnung + " wird nicht storniert";
      NichtsGeaendertMelden(mask, "Das Grundbuch " + ausgang.detail +
                                      " ist weder offen noch abgeschlossen. " + folge +
                                      "; es wurde nichts geändert.");
      return result;
    }
    case Schritt::OhneDatum: {
      // The step's unit is rolled back, as for a month that takes no booking.
      const std::string folge = ausgang.rechnung.empty()
                                    ? std::string("Die Buchung wird nicht geschrieben")
                                    : "Die Rechnung " + ausgang.rechnung + " wird nicht storniert";
      NichtsGeaendertMelden(mask,
                            "Die Buchung hat kein Datum, und ohne Datum nimmt sie kein Monat "
                            "des Grundbuchs auf. " +
                                folge + "; es wurde nichts geändert.");
      return result;
    }
    case Schritt::Abgeschlossen: {
      return Zeigen(mask,
                    "Das Grundbuch ist in den zwölf Monaten ab " + ausgang.detail +
                        " abgeschlossen. Die Buchung wird nicht geschrieben.",
                    result);
    }
  }
  // Each Schritt has a case above that returns; a new one added without a case would end here with
  // no message at all.
  return result;
}

int RuecknahmeMelden(CKVI_Window* mask, const Ausgang& ausgang, const std::string& was,
                     int result) {
  // The cause comes first, the consequence after it. For Gemeldet this call shows nothing, so the
  // message below is the only one given here.
  Melden(mask, ausgang, result);
  switch (ausgang.schritt) {
    case Schritt::Keiner:
    case Schritt::Storniert:      // says itself that nothing was changed
    case Schritt::Abgelehnt:      // the same
    case Schritt::Unentschieden:  // the same
    case Schritt::OhneDatum:      // the same
      return result;
    // A new step lands here and gets the second message; if its text in Melden already says that
    // nothing was changed, it belongs in the list above, or the user reads it twice.
    default:
      NichtsGeaendertMelden(
          mask, "Die Rücknahme " + was + " ist gescheitert; es wurde nichts zurückgenommen.");
      return result;
  }
}

}  // namespace kvi::buchhaltung
