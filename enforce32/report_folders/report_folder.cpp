/*
 * Builds the signed-on user's folder path, makes folders, and derives month texts and month ends
 * from day numbers, returning an empty optional when no date results.
 */
#include "enforce32/report_folders/report_folder.h"

#include "officecore3/officecore3.h"

namespace kvi::zv {

std::string BenutzerOrdner() {
  // The parent folder ends with its separator; the user's name follows it directly.
  std::string ordner = KVI_GetPath(4);
  // back() needs a non-empty string, so an empty parent gets no separator.
  if (!ordner.empty() && ordner.back() != '\\') ordner += '\\';
  char benutzer[9] = {};
  KVI_GetUser(benutzer);
  return ordner + benutzer;
}

std::string BenutzerOrdnerMitTrenner() {
  return BenutzerOrdner() + '\\';
}

bool OrdnerAnlegen(const std::string& ordner) {
  return MakeDir(ordner.c_str()) == 0;
}

std::optional<std::string> Monatstext(unsigned short tag, bool folgemonat) {
  int t = 0, monat = 0, jahr = 0;
  if (!KVI_Datum().KVI_JulianToDate(tag, &t, &monat, &jahr)) return std::nullopt;
  // The month advances only with `folgemonat`: 12/2004 becomes 13, then 1/2005.
  if (folgemonat && ++monat > 12) {
    monat = 1;
    ++jahr;
  }
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d", monat, jahr % 100);
  return text;
}

std::optional<unsigned short> Monatsletzter(unsigned short tag, int monat) {
  int t = 0, m = 0, jahr = 0;
  const KVI_Datum datum;
  if (monat < 1 || monat > 12 || !datum.KVI_JulianToDate(tag, &t, &m, &jahr)) return std::nullopt;
  const unsigned short letzter =
      datum.KVI_DateToJulian(datum.KVI_DaysInMonth(monat, jahr), monat, jahr);
  // A valid `tag` can still have no month end: 01.06.2079 leads to 30.06.2079, past the last day
  // number, 05.06.2079.
  if (letzter == KVI_NO_DATE) return std::nullopt;
  return letzter;
}

}  // namespace kvi::zv
