#include "sheetcore/interest/day_count.h"

#include <chrono>

#include "officecore3/dates.h"

namespace kvi::zins {

namespace {

namespace chr = std::chrono;

constexpr chr::sys_days kTagNull = chr::sys_days{chr::year{1900} / 1 / 1};

// The day number of a calendar day; no date when it lies outside the 16-bit range.
unsigned short Tagesnummer(chr::sys_days day) {
  const auto n = (day - kTagNull).count();
  return n < 0 || n >= KVI_NO_DATE ? KVI_NO_DATE : static_cast<unsigned short>(n);
}

int Jahreslaenge(int jahr) {
  return chr::year{jahr}.is_leap() ? 366 : 365;
}

int TageImMonat(int monat, int jahr) {
  const chr::year_month_day_last last{chr::year{jahr} / chr::month{static_cast<unsigned>(monat)} /
                                      chr::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

// The factor of a period for a year of `jahreslaenge` days: 1, 12, or the year's days.
int Faktor(int period, int jahreslaenge) {
  switch (period) {
    case 1:
      return 1;
    case 2:
      return 12;
    case 3:
      return jahreslaenge;
    default:
      return 0;
  }
}

// One year's share of an actual-day interest.
long double Jahresanteil(double principal, double rate, int period, long tage, int jahr) {
  const int laenge = Jahreslaenge(jahr);
  return static_cast<long double>(principal) * rate * 0.01L * Faktor(period, laenge) * tage *
         (1.0L / laenge);
}

}  // namespace

Datum Zerlegen(unsigned short day) {
  if (day == KVI_NO_DATE) return {};
  const chr::year_month_day ymd{kTagNull + chr::days{day}};
  return {static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(static_cast<unsigned>(ymd.month())), static_cast<int>(ymd.year())};
}

long double Zins360(double principal, double rate, int period, int days) {
  return static_cast<long double>(principal) * rate * 0.01L * Faktor(period, 360) * days *
         (1.0L / 360);
}

int ZinsTage360MitStarttag(unsigned short start, unsigned short end) {
  if (Zerlegen(start).tag == 0 || end == KVI_NO_DATE || end < start) return 0;
  return ZinsTage360(start, end) + 1;
}

}  // namespace kvi::zins

using kvi::zins::Datum;
using kvi::zins::Zerlegen;

int ZinsTage360(unsigned short start, unsigned short end) {
  Datum s = Zerlegen(start);
  Datum e = Zerlegen(end);
  if (s.tag == 0 || e.tag == 0) return 0;
  // The German commercial count: every month has 30 days, so a 31st is the 30th; February ends
  // where it ends.
  for (Datum* d : {&s, &e})
    if (d->tag == 31) d->tag = 30;
  const long n = 360L * (e.jahr - s.jahr) + 30L * (e.monat - s.monat) + (e.tag - s.tag);
  return n > 0 ? static_cast<int>(n) : 0;
}

double ZinsTaggenau(unsigned short start, unsigned short end, double principal, double rate,
                    int period) {
  using kvi::zins::Jahresanteil;
  using kvi::zins::TageImMonat;
  const Datum s = Zerlegen(start);
  const Datum e = Zerlegen(end);
  if (s.tag == 0) return 0;
  if (e.jahr < s.jahr || (e.jahr == s.jahr && e.monat < s.monat) ||
      (e.jahr == s.jahr && e.monat == s.monat && e.tag < s.tag))
    return 0;
  if (e.jahr == s.jahr && e.monat == s.monat)
    return static_cast<double>(Jahresanteil(principal, rate, period, e.tag - s.tag, s.jahr));

  // The rest of the start month, the whole months between and the end day, priced year by
  // year: the days gathered up to each December over that year's length.
  long double zins = 0;
  long gesammelt = TageImMonat(s.monat, s.jahr) - s.tag;
  long gesamt = gesammelt;
  int jahr = s.jahr;
  int monat = s.monat;
  for (;;) {
    if (monat == 12) {
      zins += Jahresanteil(principal, rate, period, gesammelt, jahr);
      gesammelt = 0;
      ++jahr;
      monat = 1;
    } else {
      ++monat;
    }
    if (jahr == e.jahr && monat == e.monat) {
      gesammelt += e.tag;
      gesamt += e.tag;
      zins += Jahresanteil(principal, rate, period, gesammelt, jahr);
      break;
    }
    gesammelt += TageImMonat(monat, jahr);
    gesamt += TageImMonat(monat, jahr);
  }
  return gesamt > 0 ? static_cast<double>(zins) : 0;
}

void NaechsterTag(unsigned short* day) {
  if (!day || *day == KVI_NO_DATE) return;
  *day = kvi::zins::Tagesnummer(kvi::zins::kTagNull + std::chrono::days{*day + 1});
}

void VorigerTag(unsigned short* day) {
  if (!day || *day == KVI_NO_DATE || *day == 0) return;
  *day = static_cast<unsigned short>(*day - 1);
}

int IstMinderjaehrig(unsigned short birth) {
  if (birth == 0 || birth == KVI_NO_DATE) return 1;
  const Datum g = Zerlegen(birth);
  const Datum heute = Zerlegen(KVI_Datum().KVI_GetCurrentDateAsJulian());
  const int jahr = heute.jahr;
  const int monat = heute.monat;
  const int tag = heute.tag;
  const int jahre = jahr - g.jahr;
  if (jahre != 18) return jahre < 18 ? 1 : 0;
  if (monat != g.monat) return monat < g.monat ? 1 : 0;
  return tag < g.tag ? 1 : 0;
}
