#include "feecalc32/bookkeeping/revenue_entries.h"

#include <string>

namespace kvi::buchhaltung {

void ErloesSchluessel(TabellenSatz& satz, char art, std::string_view rechnungsNummer,
                      int32_t beteiligter) {
  std::string schluessel(1, art);
  schluessel += rechnungsNummer.substr(0, kRechnungsNummerLaenge);
  schluessel.resize(1 + kRechnungsNummerLaenge, ' ');
  schluessel.append(reinterpret_cast<const char*>(&beteiligter), sizeof beteiligter);
  satz.SchluesselFuellen('\0');
  satz.SchluesselSetzen(0, schluessel);
}

bool ErloesLesen(TabellenSatz& satz, char art, std::string_view rechnungsNummer,
                 int32_t beteiligter) {
  ErloesSchluessel(satz, art, rechnungsNummer, beteiligter);
  return satz.Lesen(ISAM_GET_EQUAL) == ISAM_OK;
}

char ErloesSuchen(TabellenSatz& satz, std::string_view rechnungsNummer, int32_t beteiligter) {
  for (char art : kErloesArten)
    if (ErloesLesen(satz, art, rechnungsNummer, beteiligter)) return art;
  return '\0';
}

}  // namespace kvi::buchhaltung
