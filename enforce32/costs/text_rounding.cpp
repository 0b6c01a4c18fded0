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

struct Text {
  char zeichen[kBreite + 1] = {};
  bool ok = false;
  Text(double amount, int decimals) { ok = BetragOhnePunkt(zeichen, kBreite, amount, decimals); }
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
  return MitVorzeichen(amount, [](double a) {
    Text t(a, 2);
    return t.ok ? t.Wert() : a;
  });
}

double ZehnPfennigHalb(double amount) {
  return MitVorzeichen(amount, [](double a) {
    Text t(a, 2);
    if (!t.ok) return a;
    const bool auf = t.Letztes() >= '5';
    t.Letztes() = '0';
    return t.Wert() + (auf ? 0.10 : 0);
  });
}

double ZehnPfennigAuf(double amount) {
  return MitVorzeichen(amount, [](double a) {
    Text t(a, 2);
    if (!t.ok || t.Letztes() == '0') return t.ok ? t.Wert() : a;
    t.Letztes() = '0';
    return t.Wert() + 0.10;
  });
}

double ZehnPfennigNurFuenf(double amount) {
  return MitVorzeichen(amount, [](double a) {
    Text t(a, 2);
    if (!t.ok || t.Letztes() != '5') return a;
    t.Letztes() = '0';
    return t.Wert() + 0.10;
  });
}

double CentHalb(double amount) {
  return MitVorzeichen(amount, [](double a) {
    Text t(a, 3);
    if (!t.ok) return a;
    if (t.Letztes() > '4') a += 0.005;
    Text cents(a, 2);
    return cents.ok ? cents.Wert() : a;
  });
}

double UstRunden(double amount) {
  return MitVorzeichen(amount, [](double a) {
    Text t(a, 4);
    if (!t.ok) return a;
    if (t.Letztes(2) > '4') a += 0.005;
    Text cents(a, 2);
    return cents.ok ? cents.Wert() : a;
  });
}

}  // namespace kvi::zv
