/*
 * Gathers what a cancellation needs before its steps run: AuftragBeginnen reads what holds for the
 * whole call, and RechnungAusZeile turns a list row into the values of one invoice. Reading a row
 * does not stop at a bad value; the refusal is noted in the Rechnung and the value keeps its
 * default. RechnungsBetragGueltig therefore has to be asked before those values are used.
 */
#include "feecalc32/cancellation/cancellation.h"

#include <cmath>
#include <string>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "sheetcore/bookkeeping/invoice_list_row.h"
#include "sheetcore/bookkeeping/posting_reversal.h"

namespace kvi::storno {

Auftrag AuftragBeginnen(CKVI_Window* mask, const Args& args, int praefix, int datum,
                        int aktenzeichen) {
  Auftrag a;
  a.mask = mask;
  a.args = args;
  a.praefix = args.Text(praefix);
  char pfad[260] = {};
  KVI_GetBookKeepingPath(mask->KVI_ReturnDatabasePointer(), pfad, 0, 0);
  a.buchhaltung = pfad;
  a.stornoTag = ReadDate(mask, 0, args.Field(datum));
  // The length counts the closing NUL, and the resize below pads a shorter reference so that it
  // has its full fixed width.
  a.aktenzeichen =
      ReadText(mask, 0, args.Field(aktenzeichen), buchhaltung::kAktenzeichenLaenge + 1);
  a.aktenzeichen.resize(buchhaltung::kAktenzeichenLaenge, ' ');
  return a;
}

bool StornoDatumGegeben(const Auftrag& a) {
  return buchhaltung::StornoDatumVorhanden(a.mask, a.stornoTag);
}

Rechnung RechnungAusZeile(const std::string& zeile) {
  using namespace buchhaltung;
  Rechnung r;
  r.nummer = LineFieldPadded(zeile, kRzRechnungsNummer);
  r.schluessel = RechnungsSchluessel(r.nummer);
  const Geprueft<double> brutto = ZeilenZahl(zeile, kRzBrutto, "Der Betrag der Rechnung");
  r.betragGelesen = static_cast<bool>(brutto);
  if (brutto) r.betrag = *brutto;
  // The other values: the first that the gate refuses is kept, and the row is not cancelled.
  const auto gelesen = [&r](const auto& wert, auto& ziel) {
    if (wert)
      ziel = static_cast<std::remove_reference_t<decltype(ziel)>>(*wert);
    else if (!r.fehler)
      r.fehler = wert.Fehler();
  };
  gelesen(ZeilenAnzahl(zeile, kRzKonto, "Das Konto", kJedeNummer), r.konto);
  gelesen(ZeilenAnzahl(zeile, kRzBeteiligter, "Der Beteiligte", kJedeNummer), r.beteiligter);
  gelesen(ZeilenDatum(zeile, kRzBuchDatum, "Das Buchungsdatum"), r.buchTag);
  // The range makes the cast to the 16-bit counter lossless: 65536 is refused and does not turn
  // into 0.
  gelesen(ZeilenAnzahl(zeile, kRzBuchZaehler, "Die Buchungsnummer", {0, UINT16_MAX}), r.zaehler);
  gelesen(ZeilenZahl(zeile, kRzAuslagenNetto, "Die Auslagen"), r.auslagen);
  gelesen(ZeilenZahl(zeile, kRzUstSatz, "Der Umsatzsteuersatz", kProzentsatz), r.ustSatz);
  r.kennung = LineFieldPadded(zeile, kRzBuchKennung);
  r.text = LineFieldPadded(zeile, kRzBuchText);
  gelesen(ZeilenZahl(zeile, kRzVerrechnung, "Der Verrechnungsbetrag"), r.verrechnung);
  r.verrechnungsKonto = LineFieldPadded(zeile, kRzVerrechnungsKonto);
  return r;
}

bool RechnungsBetragGueltig(CKVI_Window* mask, const Rechnung& r) {
  if (r.betragGelesen && !r.fehler) {
    // The limit applies to the absolute value, so negative amounts pass.
    if (std::isfinite(r.betrag) && std::fabs(r.betrag) <= kHoechsterBetrag) return true;
  }
  std::string text = "Der Betrag der Rechnung " + std::string(TrimEnd(r.nummer)) +
                     " in der Liste ist kein gültiger Betrag. Die Rechnung wird nicht "
                     "storniert; es wurde nichts geändert.";
  // When the gross amount itself is unreadable, its own text stays, even if another value was
  // refused too.
  if (r.betragGelesen && r.fehler)
    text = "Rechnung " + std::string(TrimEnd(r.nummer)) + ": " + r.fehler->Grund() +
           " Die Rechnung wird nicht storniert; es wurde nichts geändert.";
  Verweigern(mask, text, kFailed, "Fehler");
  return false;
}

unsigned short TagVon(std::chrono::year_month_day datum) {
  return KVI_Datum().KVI_DateToJulian(static_cast<unsigned>(datum.day()),
                                      static_cast<unsigned>(datum.month()),
                                      static_cast<int>(datum.year()));
}

Ausgang MitRechnung(Ausgang ausgang, const Rechnung& r) {
  // Other outcomes keep the detail they came with.
  if (ausgang.schritt == buchhaltung::Schritt::Storniert)
    ausgang.detail = std::string(TrimEnd(r.nummer));
  return ausgang;
}

bool Auftrag::AufSonderkonto(std::string_view gegenkonto) const {
  // Trailing blanks count on neither side. Without the test for empty, an unset special account
  // would match each posting whose counter-account is blank.
  const std::string_view sonder = TrimEnd(sonderGegenkonto);
  return !sonder.empty() && TrimEnd(gegenkonto) == sonder;
}

}  // namespace kvi::storno
