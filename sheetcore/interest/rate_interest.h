// The interest engine of both interest-bearing libraries: interest on a principal between two
// dates at a margin above a reference rate whose changes split the period, by the 30/360 method
// or by actual days. The claim lines and the claims account of an enforcement file and the
// accident claims compute their interest with it; each library brings the parts to cents with
// its own AbrundDouble.
//
// A period is split at every rate change of the series, and the change date bears the new rate
// (§ 247 I 2 BGB): each later part counts from the day before its change date, exclusively (as
// any period under § 187 I BGB does), by either day count; under 30/360 that day before is a
// 30th, or a 31st counted as the 30th. So the parts' days add up to the whole period's days by
// either count. Dates are compared in the calendar. Each part is brought to cents on its own;
// the sum is not rounded again.
#pragma once

#include <optional>

class CKVI_Window;

extern "C" {
// Every call reads its series for itself and keeps no table after it returns, so there is
// nothing to release; 0.
int DiskontTabelleFreigeben();
}

namespace kvi::zins {

class Zinsreihen;

// Brings one interest part to cents.
using Rundung = double (*)(double value);

// What a rate is stated for: percent a year, a month or a day. `Keiner` stands for a code the
// callers do not know: every part then gives 0 (the series is still read and its failures shown).
enum class Satzzeitraum { Jahr, Monat, Tag, Keiner };
// How the days of a part are counted.
enum class Tageszaehlung { Methode360, Taggenau };

// The callers' codes: 1 year, 2 month, 3 day, any other none; 1 the 30/360 method, any other
// actual days.
Satzzeitraum SatzzeitraumAusCode(int code);
Tageszaehlung TageszaehlungAusCode(int code);
// The code of a rate's period for the day-count functions (1, 2, 3; 0 for none).
int Code(Satzzeitraum zeitraum);

// One computation: the interest from `von` to `bis` on `kapital` at the rate of `reihe` ("BRD"
// or "DUG", 3 characters compared) plus `aufschlag` percent, each part at least at `mindestsatz`
// percent when one is given (a rate equal to the minimum stays), each part brought to cents by
// `runden`. With `starttagMitzaehlen` the first part counts the start day itself (§ 187 II BGB):
// by 30/360 one day more (ZinsTage360MitStarttag), by actual days from the day before the start.
// The rate of the first part is that of the start day either way, so a start on the series'
// first entry has its rate.
struct Zinsanfrage {
  unsigned short von = 0;
  unsigned short bis = 0;
  double kapital = 0;
  const char* reihe = nullptr;
  double aufschlag = 0;
  Satzzeitraum zeitraum = Satzzeitraum::Jahr;
  Tageszaehlung zaehlung = Tageszaehlung::Methode360;
  std::optional<double> mindestsatz;
  Rundung runden = nullptr;
  bool starttagMitzaehlen = false;
};

// The result of a rate computation and whether a failure was shown (the result is then 0), for
// the callers that must tell an interest of 0 from a failure.
struct Zinsergebnis {
  double zins = 0;
  bool fehlerGezeigt = false;
  // The period reaches into a half-year that the series does not hold: the call is refused.
  bool halbjahrFehlt = false;
};

// The sum of the parts of `anfrage`. The series is read whole in one read snapshot and checked
// (ZinsreiheLesen), or taken from `reihen` where the call has read it for an earlier line; the
// form without `reihen` reads it for this computation alone. A failure is shown before it returns 0
// with the flag: a DISKONT record length of 0 (14249), no rate table ("DiskontDatei nicht
// vorhanden"), a start before the series' first entry or a series without entries ("DiskontSatz
// nicht vorhanden", both with the caption "ZINSBERECHNUNG"), a rate record that can not be read
// (14237). A buffer that can not be made throws.
//
// § 247 I BGB moves the base rate on each 1 January and 1 July, so the series holds no rate for
// a day after the half-year of its last entry. A period that reaches past it is not priced at the
// last entry's rate: the call is refused (Verweigern, caption "ZINSBERECHNUNG") with a message
// that names the first half-year missing ("Der Basiszinssatz der Reihe BRD ist für das 1.
// Halbjahr 2026 (ab 01.01.2026) nicht hinterlegt; ..."), once per call however many lines ask,
// and the result is 0 with both flags.
Zinsergebnis ZinsNachReihe(CKVI_Window* mask, const Zinsanfrage& anfrage, Zinsreihen& reihen);
Zinsergebnis ZinsNachReihe(CKVI_Window* mask, const Zinsanfrage& anfrage);

}  // namespace kvi::zins
