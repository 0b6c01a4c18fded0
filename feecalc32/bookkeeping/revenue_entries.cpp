/*
 * Finds the revenue entries of an invoice by their exact key and checks the entry found.
 * ErloesSuchen tries the kinds in turn through ErloesLesen, which has ErloesSchluessel build the
 * key; a hit leaves the record in the buffer of the passed Record. The comparison, the amount
 * checks and the refusal text all work on that buffer, so they need a successful read before them.
 */
#include "feecalc32/bookkeeping/revenue_entries.h"

#include <string>

#include "common/blanks.h"
#include "common/gate.h"

namespace kvi::buchhaltung {

void ErloesSchluessel(Record& satz, char art, std::string_view rechnungsNummer,
                      int32_t beteiligter) {
  // The key has 15 bytes: the kind, ten for the number and four for the debtor in the machine's
  // byte order. Padding the number keeps the debtor at offset 11 even when the number is short.
  std::string schluessel(1, art);
  schluessel += rechnungsNummer.substr(0, kRechnungsNummerLaenge);
  schluessel.resize(1 + kRechnungsNummerLaenge, ' ');
  schluessel.append(reinterpret_cast<const char*>(&beteiligter), sizeof beteiligter);
  satz.FillKey('\0');
  satz.SetKey(0, schluessel);
}

bool ErloesLesen(Record& satz, char art, std::string_view rechnungsNummer, int32_t beteiligter) {
  ErloesSchluessel(satz, art, rechnungsNummer, beteiligter);
  return satz.Read(ISAM_GET_EQUAL) == ISAM_OK;
}

bool ErloesVon(const Record& satz, char art, std::string_view rechnungsNummer,
               int32_t beteiligter) {
  const std::string nummer = RechnungsNummerFeld(rechnungsNummer);
  return satz.Bytes(hono::kArt, 1) == std::string_view(&art, 1) &&
         satz.Bytes(hono::kRechnung, kRechnungsNummerLaenge) == nummer &&
         SatzKennzahl(satz, hono::kBeteiligter) == beteiligter;
}

char ErloesSuchen(Record& satz, std::string_view rechnungsNummer, int32_t beteiligter) {
  for (char art : kErloesArten)
    if (ErloesLesen(satz, art, rechnungsNummer, beteiligter)) return art;
  return '\0';
}

Geprueft<double> ErloesBetrag(const Record& satz, int offset) {
  return SatzZahl(satz, offset, "Der Betrag", kJederBetrag);
}

bool ErloesBetraegeGueltig(const Record& satz) {
  return ErloesBetrag(satz, hono::kBrutto) && ErloesBetrag(satz, hono::kNetto) &&
         ErloesBetrag(satz, hono::kOhneUst);
}

Ausgang ErloesBeschaedigt(const Record& satz) {
  return Ausgang{
      Schritt::Beschaedigt, 0, satz.Table(),
      satz.Table() + " (Erlös " + std::string(satz.Bytes(hono::kArt, 1)) + " der Rechnung " +
          std::string(TrimEnd(satz.Bytes(hono::kRechnung, kRechnungsNummerLaenge), " ")) +
          ", Beteiligter " + std::to_string(SatzKennzahl(satz, hono::kBeteiligter)) + ")"};
}

}  // namespace kvi::buchhaltung
