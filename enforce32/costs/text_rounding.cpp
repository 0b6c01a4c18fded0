#include "enforce32/costs/text_rounding.h"

#include <cmath>

#include "common/gate.h"
#include "enforce32/amounts/amount_text.h"
#include "officecore3/texts.h"

namespace kvi::zv {

namespace {

// The amount text is written 20 characters wide: every amount that the narrower widths of the
// cost rules hold gives the same digits, and a larger one is still a number rather than an
// unwritten text.
constexpr int kBreite = 20;

// The two-decimal text of an amount brought to cents once on its decimal value (RoundCents),
// whose last characters the ten-pfennig rules decide on.
struct Text {
  char zeichen[kBreite + 1] = {};
  bool ok = false;
  explicit Text(double amount) { ok = BetragOhnePunkt(zeichen, kBreite, RoundCents(amount), 2); }
  char& Letztes(int fromEnd = 1) { return zeichen[kBreite - fromEnd]; }
  double Wert() const {
    const Geprueft<double> value = ZahlLesen(zeichen, "Der Betrag", kJedeEndlicheZahl);
    return value ? *value : 0;
  }
};

// Applies `rule` to the absolute value and gives the result the amount's sign.
template <class Rule>
double MitVorzeichen(double amount, Rule rule) {
  if (!std::isfinite(amount)) return amount;
  return amount < 0 ? -rule(-amount) : rule(amount);
}

}  // namespace

double ZweiStellen(double amount) {
  return MitVorzeichen(amount, [](double a) { return RoundCents(a); });
}

double ZehnPfennigHalb(double amount) {
  return MitVorzeichen(amount, [](double a) {
    Text t(a);
    if (!t.ok) return a;
    const bool auf = t.Letztes() >= '5';
    t.Letztes() = '0';
    return t.Wert() + (auf ? 0.10 : 0);
  });
}

double ZehnPfennigAuf(double amount) {
  return MitVorzeichen(amount, [](double a) {
    Text t(a);
    if (!t.ok || t.Letztes() == '0') return t.ok ? t.Wert() : a;
    t.Letztes() = '0';
    return t.Wert() + 0.10;
  });
}

double ZehnPfennigNurFuenf(double amount) {
  return MitVorzeichen(amount, [](double a) {
    Text t(a);
    if (!t.ok || t.Letztes() != '5') return a;
    t.Letztes() = '0';
    return t.Wert() + 0.10;
  });
}

double CentHalb(double amount) {
  return ZweiStellen(amount);
}

double UstRunden(double amount) {
  return ZweiStellen(amount);
}

}  // namespace kvi::zv
