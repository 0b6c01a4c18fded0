#include "feecalc32/billing_masks/amounts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "feecalc32/fees/rounding.h"
#include "sheetcore/cents.h"

namespace kvi::abrechnung {

namespace {

constexpr double kKleinsteZahl = std::numeric_limits<int32_t>::min();
constexpr double kGroessteZahl = std::numeric_limits<int32_t>::max();
constexpr int kWaehrungsText = 3;

int32_t Zahl(CKVI_Window* mask, int feld) {
  return ReadLong(mask, 0, feld);
}
double Betrag(CKVI_Window* mask, int feld) {
  return ReadDouble(mask, 0, feld);
}

// An integer field counted on by `schritt`; a counter at the end of the 32 bits stays there.
void Zaehlen(CKVI_Window* mask, int feld, int schritt) {
  const int64_t neu = int64_t{Zahl(mask, feld)} + schritt;
  if (neu < kKleinsteZahl || neu > kGroessteZahl) return;
  WriteLong(mask, 0, feld, static_cast<int32_t>(neu));
}

}  // namespace

// Mode 1: an amount scaled by integer factors (n = 3: × first × second / third; n = 2: × first
// / second; nothing when the divisor is 0). In a DM mask the amount is the DM amount and its EUR
// value is written too.
// Items: 1 literal n, 2 to n + 1 integer fields, n + 2 amount, n + 3 result (EUR; DM for n other
// than 3), n + 4 currency, n + 5 second result (DM for n = 3; else EUR).
int BetragSkalieren(CKVI_Window* mask, const Args& args) {
  const long n = args.Long(1);
  if (n < 0 || !args.Has(static_cast<int>(n) + 2)) return kDone;
  const int basis = static_cast<int>(n);
  double betrag = Betrag(mask, args.Field(basis + 2));
  if (n == 3 && Zahl(mask, args.Field(4)) != 0)
    betrag =
        Zahl(mask, args.Field(2)) * betrag * Zahl(mask, args.Field(3)) / Zahl(mask, args.Field(4));
  if (n == 2 && Zahl(mask, args.Field(3)) != 0)
    betrag = Zahl(mask, args.Field(2)) * betrag / Zahl(mask, args.Field(3));
  const int ergebnis = args.Field(basis + 3);
  const int zweitesErgebnis = args.Field(basis + 5);
  if (ReadText(mask, 0, args.Field(basis + 4), kWaehrungsText + 1) != "DM") {
    WriteDouble(mask, 0, ergebnis, betrag);
    return kDone;
  }
  double euro = 0;
  Betrag_DM(betrag, &euro, "DE");
  WriteDouble(mask, 0, n == 3 ? zweitesErgebnis : ergebnis, betrag);
  WriteDouble(mask, 0, n == 3 ? ergebnis : zweitesErgebnis, euro);
  return kDone;
}

// Mode 2: amounts and whole cents. Sub-mode 0: cents (integer) into an amount; 1: an amount
// into cents, half away from zero; 2: an integer times 100. A figure beyond the 32 bits of the
// result is refused with a message and nothing is written.
// Items: 1 literal sub-mode, 2 source field, 3 result field.
int CentUmrechnen(CKVI_Window* mask, const Args& args) {
  const int quelle = args.Field(2);
  const int ziel = args.Field(3);
  switch (args.Long(1)) {
    case 0:
      WriteDouble(mask, 0, ziel, Zahl(mask, quelle) * 0.01);
      break;
    case 1: {
      const double betrag = Betrag(mask, quelle);
      if (!ZahlImBereich(mask, "Der Betrag", betrag, kKleinsteZahl / 100, kGroessteZahl / 100))
        return kFailed;
      WriteLong(mask, 0, ziel, InCent(betrag));
      break;
    }
    case 2: {
      const int32_t zahl = Zahl(mask, quelle);
      if (!ZahlImBereich(mask, "Die Zahl", zahl, std::ceil(kKleinsteZahl / 100),
                         std::floor(kGroessteZahl / 100)))
        return kFailed;
      WriteLong(mask, 0, ziel, zahl * 100);
      break;
    }
    default:
      break;
  }
  return kDone;
}

// Mode 5: a running total. With the flag an amount is added to the total, or subtracted when
// the booking symbol is a reversal ("STO" cancellation, "STG" credit note); without it the sum
// of amount and total becomes the total and is also written into a field of this mask, of its
// parent (item 5 = 1) or of the parent's parent (item 5 = 2).
// Items: 1 result amount, 2 amount, 3 total, 4 literal flag, 5 booking-symbol field (flag not 0)
// or literal level of item 1 (flag 0).
int LaufendeSumme(CKVI_Window* mask, const Args& args) {
  const double betrag = Betrag(mask, args.Field(2));
  double summe = Betrag(mask, args.Field(3));
  if (args.Long(4) != 0) {
    const std::string symbol = ReadText(mask, 0, args.Field(5), 4);
    summe = symbol == "STO" || symbol == "STG" ? summe - betrag : summe + betrag;
    WriteDouble(mask, 0, args.Field(3), summe);
    return kDone;
  }
  summe += betrag;
  WriteDouble(mask, 0, args.Field(3), summe);
  const long ebene = args.Long(5);
  WriteDouble(mask, ebene == 1 ? -1 : ebene == 2 ? -2 : 0, args.Field(1), summe);
  return kDone;
}

// Mode 6: a counter plus 1, or plus 2 when it stands at 0 and item 2 is 1.
// Items: 1 integer field, 2 literal.
int ZaehlerErhoehen(CKVI_Window* mask, const Args& args) {
  const bool doppelt = Zahl(mask, args.Field(1)) == 0 && args.Long(2) == 1;
  Zaehlen(mask, args.Field(1), doppelt ? 2 : 1);
  return kDone;
}

// Mode 7: a counter minus 1.
// Items: 1 integer field.
int ZaehlerSenken(CKVI_Window* mask, const Args& args) {
  Zaehlen(mask, args.Field(1), -1);
  return kDone;
}

// Mode 8: a counter plus 1.
// Items: 1 integer field.
int ZaehlerWeiter(CKVI_Window* mask, const Args& args) {
  Zaehlen(mask, args.Field(1), 1);
  return kDone;
}

// Mode 9: two amounts compared at the cent: equal (item 3 not 0) or the first greater; 1 when
// the test holds, else 0.
// Items: 1, 2 amounts, 3 literal test, 4 integer result.
int BetraegeVergleichen(CKVI_Window* mask, const Args& args) {
  const double a = RoundDecimal(Betrag(mask, args.Field(1)), 2);
  const double b = RoundDecimal(Betrag(mask, args.Field(2)), 2);
  const bool gilt = args.Long(3) != 0 ? a == b : a > b;
  WriteLong(mask, 0, args.Field(4), gilt ? 1 : 0);
  return kDone;
}

// Mode 12: a warning when both amounts are 0.
// Items: 1, 2 amounts.
int BeideNullWarnen(CKVI_Window* mask, const Args& args) {
  if (Betrag(mask, args.Field(1)) == 0 && Betrag(mask, args.Field(2)) == 0)
    SystemMessage(mask, "Beide Beträge sind null!", MB_OK | MB_ICONWARNING);
  return kDone;
}

// Mode 14: the amount negated.
// Items: 1 amount.
int BetragNegieren(CKVI_Window* mask, const Args& args) {
  WriteDouble(mask, 0, args.Field(1), -Betrag(mask, args.Field(1)));
  return kDone;
}

// Mode 15: an amount as a text of a given width with two decimals.
// Items: 1 literal width, 2 amount, 3 text field.
int BetragAlsText(CKVI_Window* mask, const Args& args) {
  const long breite = std::clamp(args.Long(1), 0L, long{std::numeric_limits<int>::max()});
  WriteText(mask, 0, args.Field(3),
            DoubleText(Betrag(mask, args.Field(2)), static_cast<int>(breite), 2));
  return kDone;
}

// Mode 16: an amount of 0.001 or less becomes 0 (negative amounts too).
// Items: 1 amount.
int KleinstBetragNullen(CKVI_Window* mask, const Args& args) {
  if (Betrag(mask, args.Field(1)) <= 0.001) WriteDouble(mask, 0, args.Field(1), 0);
  return kDone;
}

// Mode 17: item 3 subtracted from item 2 (flag not 0) or added to it.
// Items: 1 literal flag, 2, 3 amounts.
int BetraegeVerrechnen(CKVI_Window* mask, const Args& args) {
  const double a = Betrag(mask, args.Field(2));
  const double b = Betrag(mask, args.Field(3));
  WriteDouble(mask, 0, args.Field(2), args.Long(1) != 0 ? a - b : a + b);
  return kDone;
}

// Mode 18: net and VAT of a gross amount. A VAT rate outside 0 to 100 percent is refused with a
// message and nothing is written.
// Items: 1 gross, 2 VAT rate, 3 net, 4 VAT.
int NettoUndMwst(CKVI_Window* mask, const Args& args) {
  const double brutto = Betrag(mask, args.Field(1));
  const double satz = Betrag(mask, args.Field(2));
  if (!ZahlImBereich(mask, "Der Mehrwertsteuersatz", satz, 0, 100)) return kFailed;
  const double netto = NettoAusBrutto(brutto, satz);
  WriteDouble(mask, 0, args.Field(3), netto);
  WriteDouble(mask, 0, args.Field(4), brutto - netto);
  return kDone;
}

// Mode 19: a DM amount converted into EUR in place.
// Items: 1 amount.
int DmInEuro(CKVI_Window* mask, const Args& args) {
  double betrag = Betrag(mask, args.Field(1));
  Betrag_DM(betrag, &betrag, "DE");
  WriteDouble(mask, 0, args.Field(1), betrag);
  return kDone;
}

// Mode 27: an amount rounded up to the next whole unit, also as an integer. An amount beyond
// the largest amount of the system is refused with a message.
// Items: 1 amount, 2 integer field.
int Aufrunden(CKVI_Window* mask, const Args& args) {
  const double betrag = Betrag(mask, args.Field(1));
  if (!ZahlImBereich(mask, "Der Betrag", betrag, -kHoechsterBetrag, kHoechsterBetrag))
    return kFailed;
  const double ganz = std::ceil(betrag);
  WriteDouble(mask, 0, args.Field(1), ganz);
  WriteLong(mask, 0, args.Field(2), static_cast<int32_t>(ganz));
  return kDone;
}

// Mode 28: an amount raised to a percentage of a base (rounded half up to cents), the total
// lowered by the same difference. Without a base above 0 both stay as they are.
// Items: 1 rate in percent, 2 base, 3 amount, 4 total.
int MindestAnheben(CKVI_Window* mask, const Args& args) {
  const double satz = Betrag(mask, args.Field(1));
  const double basis = Betrag(mask, args.Field(2));
  double betrag = Betrag(mask, args.Field(3));
  double summe = Betrag(mask, args.Field(4));
  if (basis > 0) {
    const double mindest = CentAusHundertsteln(satz * basis);
    if (mindest > betrag) {
      summe -= mindest - betrag;
      betrag = mindest;
    }
  }
  WriteDouble(mask, 0, args.Field(3), betrag);
  WriteDouble(mask, 0, args.Field(4), summe);
  return kDone;
}

// Mode 29: an amount rounded to whole units, halves away from zero.
// Items: 1 amount.
int GanzRunden(CKVI_Window* mask, const Args& args) {
  WriteDouble(mask, 0, args.Field(1), DezimalRunden(Betrag(mask, args.Field(1)), 0));
  return kDone;
}

}  // namespace kvi::abrechnung
