#include "feecalc32/cancellation/cancellation.h"

#include <cmath>
#include <string>

#include "common/blanks.h"
#include "common/list_line.h"
#include "sheetcore/bookkeeping/invoice_list_row.h"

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
  a.aktenzeichen =
      ReadText(mask, 0, args.Field(aktenzeichen), buchhaltung::kAktenzeichenLaenge + 1);
  a.aktenzeichen.resize(buchhaltung::kAktenzeichenLaenge, ' ');
  return a;
}

Rechnung RechnungAusZeile(const std::string& zeile) {
  using namespace buchhaltung;
  Rechnung r;
  r.nummer = LineFieldPadded(zeile, kRzRechnungsNummer);
  r.schluessel = RechnungsSchluessel(r.nummer);
  r.betragGelesen = StringToDouble(&r.betrag, LineFieldPadded(zeile, kRzBrutto).c_str()) == 0;
  r.konto = static_cast<int32_t>(LineLong(zeile, kRzKonto));
  r.beteiligter = static_cast<int32_t>(LineLong(zeile, kRzBeteiligter));
  StringToJulianDate(LineFieldPadded(zeile, kRzBuchDatum).c_str(), &r.buchTag);
  r.zaehler = static_cast<uint16_t>(LineLong(zeile, kRzBuchZaehler));
  r.auslagen = LineNumber(zeile, kRzAuslagenNetto);
  r.ustSatz = LineNumber(zeile, kRzUstSatz);
  r.kennung = LineFieldPadded(zeile, kRzBuchKennung);
  r.text = LineFieldPadded(zeile, kRzBuchText);
  r.verrechnung = LineNumber(zeile, kRzVerrechnung);
  r.verrechnungsKonto = LineFieldPadded(zeile, kRzVerrechnungsKonto);
  return r;
}

bool RechnungsBetragGueltig(CKVI_Window* mask, const Rechnung& r) {
  if (r.betragGelesen && std::isfinite(r.betrag) && std::fabs(r.betrag) <= kHoechsterBetrag)
    return true;
  const std::string text = "Der Betrag der Rechnung " + std::string(TrimEnd(r.nummer)) +
                           " in der Liste ist kein gültiger Betrag. Die Rechnung wird nicht "
                           "storniert; es wurde nichts geändert.";
  MessageWithCaption(mask, text.c_str(), "Fehler");
  return false;
}

unsigned short TagVon(std::chrono::year_month_day datum) {
  return KVI_Datum().KVI_DateToJulian(static_cast<unsigned>(datum.day()),
                                      static_cast<unsigned>(datum.month()),
                                      static_cast<int>(datum.year()));
}

Ausgang MitRechnung(Ausgang ausgang, const Rechnung& r) {
  if (ausgang.schritt == buchhaltung::Schritt::Storniert)
    ausgang.detail = std::string(TrimEnd(r.nummer));
  return ausgang;
}

bool Auftrag::AufSonderkonto(std::string_view gegenkonto) const {
  const std::string_view sonder = TrimEnd(sonderGegenkonto);
  return !sonder.empty() && TrimEnd(gegenkonto) == sonder;
}

}  // namespace kvi::storno
