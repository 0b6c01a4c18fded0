/*
 * Cancels a posting of an account by marking it and writing a reversal beside it.
 * BuchungStornieren draws a line number from the account's header record, marks the posting, turns
 * the same record buffer into the reversal and inserts it, all within one transaction. Because a
 * single buffer serves header, posting and reversal in turn, the order of the steps is fixed.
 */
#include "feecalc32/bookkeeping/account_postings.h"

#include <cstring>

#include "common/frame.h"

namespace kvi::buchhaltung {
namespace {

// Copies the bytes instead of casting a pointer, so the offset need not be aligned; a field that
// is not fully there reads as 0.
uint16_t Zaehler(const TabellenSatz& satz, int offset) {
  uint16_t wert = 0;
  std::string_view bytes = satz.Bytes(offset, 2);
  if (bytes.size() == 2) std::memcpy(&wert, bytes.data(), 2);
  return wert;
}

void ZaehlerSetzen(TabellenSatz& satz, int offset, uint16_t wert) {
  satz.BytesSetzen(offset, std::string_view(reinterpret_cast<const char*>(&wert), 2));
}

Ausgang Fehler(Schritt schritt, int status, const TabellenSatz& satz) {
  return Ausgang{schritt, status, satz.Tabelle(), ""};
}

}  // namespace

// The header is the record with day 0 and counter 0. With its counter at 41 and `anzahl` 2 it is
// raised to 43 and `erste` becomes 42, so the caller owns 42 and 43. On failure `erste` is left
// untouched.
Ausgang ZeilennummernVergeben(TabellenSatz& satz, int32_t konto, int anzahl, uint16_t& erste) {
  BuchungsSchluessel(satz, konto, 0, 0);
  if (int status = satz.Lesen(ISAM_GET_EQUAL); status != ISAM_OK)
    return Fehler(Schritt::Lesen, status, satz);
  const uint16_t alt = Zaehler(satz, mand3::kKopfZaehler);
  ZaehlerSetzen(satz, mand3::kKopfZaehler, static_cast<uint16_t>(alt + anzahl));
  if (int status = satz.Aendern(); status != ISAM_OK) return Fehler(Schritt::Aendern, status, satz);
  erste = static_cast<uint16_t>(alt + 1);
  return {};
}

// Expects the posting still in the buffer: fields not set here carry over into the reversal.
// `symbol` is the posting's own symbol, passed in because the buffer's is overwritten.
void StornoBilden(TabellenSatz& satz, const Stornierung& s, uint16_t zaehler,
                  std::string_view symbol) {
  satz.LongSetzen(mand3::kKonto, s.konto);
  ZaehlerSetzen(satz, mand3::kBelegDatum, s.stornoTag);
  ZaehlerSetzen(satz, mand3::kZaehler, zaehler);
  satz.BytesSetzen(mand3::kBuchSymbol, s.gutschrift ? "STG" : "STO");
  // 0.0 - x keeps a zero amount +0 (a plain negation would write -0).
  if (s.gutschrift) satz.DoubleSetzen(mand3::kZweiterBetrag, 0.0 - s.rechnungsBetrag);
  // Zero is skipped so that it does not become -0.
  if (const double betrag = satz.Double(mand3::kErsterBetrag); betrag != 0)
    satz.DoubleSetzen(mand3::kErsterBetrag, -betrag);
  satz.BytesSetzen(mand3::kStornoMarke, "S");
  ZaehlerSetzen(satz, mand3::kBuchDatum, s.stornoTag);
  if (symbol == "RMZ") satz.BytesSetzen(mand3::kTextZV, "ZV");
}

Storno BuchungStornieren(TabellenSatz& satz, const Stornierung& s) {
  Storno ergebnis;
  MaskenTransaktion transaktion(satz.Maske());
  auto fehler = [&](Schritt schritt, int status) {
    // Assigns only the Ausgang part; values already gathered in `ergebnis` stay.
    static_cast<Ausgang&>(ergebnis) = Fehler(schritt, status, satz);
    return ergebnis;
  };

  const Ausgang nummer = ZeilennummernVergeben(satz, s.konto, 1, ergebnis.zaehler);
  if (!nummer.Gut()) return fehler(nummer.schritt, nummer.status);

  BuchungsSchluessel(satz, s.konto, s.tag, s.zaehler);
  if (int status = satz.Lesen(ISAM_GET_EQUAL); status != ISAM_OK)
    return fehler(Schritt::Lesen, status);
  // Must be read before StornoBilden, which negates the first amount and replaces the symbol.
  ergebnis.gegenkonto = satz.Bytes(mand3::kGegenkonto, mand3::kKontoLaenge);
  ergebnis.ersterBetrag = satz.Double(mand3::kErsterBetrag);
  if (s.symbolBeachten) ergebnis.symbol = satz.Bytes(mand3::kBuchSymbol, mand3::kSymbolLaenge);
  satz.BytesSetzen(mand3::kStornoMarke, "S");
  if (int status = satz.Aendern(); status != ISAM_OK) return fehler(Schritt::Aendern, status);

  StornoBilden(satz, s, ergebnis.zaehler, ergebnis.symbol);
  if (int status = satz.Einfuegen(); status != ISAM_OK) return fehler(Schritt::Einfuegen, status);
  // A failed commit is reported as a failed insert.
  if (int status = transaktion.Abschliessen(); status != ISAM_OK)
    return fehler(Schritt::Einfuegen, status);
  ergebnis.satz = satz.Bytes(0, satz.Laenge());
  return ergebnis;
}

}  // namespace kvi::buchhaltung
