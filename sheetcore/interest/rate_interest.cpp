#include "sheetcore/interest/rate_interest.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "common/reporters.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/dates.h"
#include "sheetcore/interest/day_count.h"
#include "sheetcore/interest/rate_series.h"
#include "winapi/winapi.h"

namespace kvi::zins {

namespace {

// Date `b` lies after date `a` in the calendar.
bool Nach(unsigned short a, unsigned short b) {
  return b > a;
}

Zinsergebnis SatzFehlt(CKVI_Window* mask) {
  MessageBoxA(mask ? mask->GetHandle() : nullptr, "DiskontSatz nicht vorhanden", "ZINSBERECHNUNG",
              MB_OK);
  return {0, true};
}

// The last day that an entry from `ab` on can hold: § 247 I BGB moves the base rate on each
// 1 January and 1 July, so an entry's rate reaches at most to the end of its half-year (30 June
// or 31 December). What follows the half-year of the series' last entry the series does not hold.
unsigned short HalbjahrEnde(unsigned short ab) {
  const Datum d = Zerlegen(ab);
  return d.monat <= 6 ? KVI_Datum().KVI_DateToJulian(30, 6, d.jahr)
                      : KVI_Datum().KVI_DateToJulian(31, 12, d.jahr);
}

std::string DatumText(unsigned short tag) {
  char text[11] = {};
  JulianDateToString(text, 10, tag);
  return text;
}

// A period that reaches past the half-year of the series' last entry is not priced at that
// entry's rate: the computation is refused, naming the first half-year the series lacks, and the
// call changes nothing. Shown once per call (a list of lines asks for the same series again).
Zinsergebnis HalbjahrFehlt(CKVI_Window* mask, const Zinsanfrage& a, unsigned short gedecktBis,
                           Zinsreihen& reihen) {
  if (reihen.HalbjahrFehltGemeldet()) return {0, true, true};
  unsigned short fehlt = gedecktBis;
  NaechsterTag(&fehlt);
  const Datum f = Zerlegen(fehlt);
  const std::string reihe(a.reihe ? a.reihe : "", a.reihe ? strnlen(a.reihe, 3) : 0);
  const std::string text = "Der Basiszinssatz der Reihe " + reihe + " ist für das " +
                           (f.monat <= 6 ? "1." : "2.") + " Halbjahr " + std::to_string(f.jahr) +
                           " (ab " + DatumText(fehlt) + ") nicht hinterlegt; die Zinsen bis zum " +
                           DatumText(a.bis) +
                           " können nicht berechnet werden. Bitte den Zinssatz nachtragen. Es "
                           "wurde nichts geändert.";
  reihen.HalbjahrFehltMelden();
  Verweigern(mask, text, kFailed, "ZINSBERECHNUNG", MB_OK);
  return {0, true, true};
}

}  // namespace

Satzzeitraum SatzzeitraumAusCode(int code) {
  switch (code) {
    case 1:
      return Satzzeitraum::Jahr;
    case 2:
      return Satzzeitraum::Monat;
    case 3:
      return Satzzeitraum::Tag;
    default:
      return Satzzeitraum::Keiner;
  }
}

Tageszaehlung TageszaehlungAusCode(int code) {
  return code == 1 ? Tageszaehlung::Methode360 : Tageszaehlung::Taggenau;
}

int Code(Satzzeitraum zeitraum) {
  switch (zeitraum) {
    case Satzzeitraum::Jahr:
      return 1;
    case Satzzeitraum::Monat:
      return 2;
    case Satzzeitraum::Tag:
      return 3;
    case Satzzeitraum::Keiner:
      break;
  }
  return 0;
}

Zinsergebnis ZinsNachReihe(CKVI_Window* mask, const Zinsanfrage& a) {
  Zinsreihen reihen;
  return ZinsNachReihe(mask, a, reihen);
}

Zinsergebnis ZinsNachReihe(CKVI_Window* mask, const Zinsanfrage& a, Zinsreihen& reihen) {
  const std::vector<Zinssatz>* gelesen = reihen.Reihe(mask, a.reihe);
  if (!gelesen) return {0, true};
  const std::vector<Zinssatz>& reihe = *gelesen;
  if (reihe.empty()) return SatzFehlt(mask);

  const bool methode360 = a.zaehlung == Tageszaehlung::Methode360;
  const int zeitraum = Code(a.zeitraum);
  auto satz = [&](std::size_t k) {
    const double r = reihe[k].prozent + a.aufschlag;
    return a.mindestsatz && r < *a.mindestsatz ? *a.mindestsatz : r;
  };
  // One part from `s` to `e` at rate `r`, brought to cents; the first part counts the start
  // day itself where the request asks for it.
  bool ersterTeil = true;
  auto teil = [&](unsigned short s, unsigned short e, double r) {
    const bool starttag = ersterTeil && a.starttagMitzaehlen;
    ersterTeil = false;
    double zins = 0;
    if (methode360) {
      const int tage = starttag ? ZinsTage360MitStarttag(s, e) : ZinsTage360(s, e);
      zins = static_cast<double>(Zins360(a.kapital, r, zeitraum, tage));
    } else {
      unsigned short ab = s;
      if (starttag) VorigerTag(&ab);  // the start day counted: from the day before
      zins = ZinsTaggenau(ab, e, a.kapital, r, zeitraum);
    }
    return a.runden ? a.runden(zins) : zins;
  };
  // The first change after the start.
  std::size_t i = 0;
  while (i < reihe.size() && !Nach(a.von, reihe[i].ab)) ++i;
  if (i == 0) return SatzFehlt(mask);
  const unsigned short gedecktBis = HalbjahrEnde(reihe.back().ab);
  // A period without days (an end before the start) prices nothing, whatever its dates.
  const bool hatTage = a.bis > a.von || (a.starttagMitzaehlen && a.bis == a.von);
  if (hatTage && a.bis > gedecktBis) return HalbjahrFehlt(mask, a, gedecktBis, reihen);

  double summe = 0;
  unsigned short teilStart = a.von;
  for (std::size_t j = i; j < reihe.size(); ++j) {
    if (AenderungNach(a.bis, reihe[j].ab)) break;  // the change lies beyond the end
    unsigned short vorher = reihe[j].ab;
    VorigerTag(&vorher);
    summe += teil(teilStart, vorher, satz(j - 1));
    teilStart = vorher;
    i = j + 1;
  }
  summe += teil(teilStart, a.bis, satz(i - 1));
  return {summe, false};
}

}  // namespace kvi::zins

int DiskontTabelleFreigeben() {
  return 0;
}
