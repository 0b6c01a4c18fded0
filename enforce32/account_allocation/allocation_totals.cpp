#include "enforce32/account_allocation/allocation_totals.h"

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "common/gate.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/claims_account/account_header.h"
#include "enforce32/claims_account/booking_symbols.h"
#include "officecore3/officecore3.h"

namespace kvi::zv {

namespace {

// The parts of one entry.
struct Teile {
  double a = 0, n = 0, v = 0, x = 0;
  double r = 0;  // the VAT rate in percent, to the hundredth
  char klasse = '#', art = ' ', stand = ' ';
  std::string symbol;
  bool symbolF = false;
};

bool In(char c, const char* menge) {
  return c != '\0' && std::strchr(menge, c) != nullptr;
}

class Lauf {
 public:
  Lauf(CKVI_Window* mask, const Zuordnung& z, Summen& s) : z_(z), s_(s), symbole_(mask, z.praefix) {
    stichtag1999_ = KVI_Datum().KVI_DateToJulian(1, 1, 1999);
  }

  // One record of the walk: false when the walk ends after it (phase 2 reached B).
  bool Eintrag(const Record& e) {
    if (IstKopf(e.Data())) return true;
    Teile t;
    if (!Ansehen(e, t)) return true;
    if (phase_ == 1) {
      ErsteStrecke(t);
      if (d_ == 0 && t.a > 0 && !z_.variante) {
        phase_ = 2;
        o_ = m_ = tf_ = false;
        gewechselt_ = true;
        return ZweiteStrecke(t);
      }
      return true;
    }
    return ZweiteStrecke(t);
  }

  // The backward walk left the account: the second stretch starts at its first record.
  void Rueckwaerts() {
    phase_ = 2;
    o_ = m_ = tf_ = false;
    d_ = 0;
  }
  int Phase() const { return phase_; }
  // True once after the first stretch ended at an entry (the walk goes on forwards from it).
  bool Gewechselt() { return std::exchange(gewechselt_, false); }
  double D() const { return d_; }

 private:
  // Steps 4 to 8: whether the entry is looked at and takes part, the court-cost stages, its
  // parts.
  bool Ansehen(const Record& e, Teile& t) {
    char stand = e.Char(58);
    if (stand == '\0') stand = ' ';
    const std::string fk(e.Bytes(59, 2));
    const char fordKlasse = e.Char(eintrag::kKlasse);
    if (fordKlasse != 'B' && fordKlasse != 'y') return false;
    const bool eigenes = fk == z_.forderungskonto && stand == '1';
    if (!eigenes && !(phase_ == 1 && In(stand, "80 "))) return false;
    t.symbol = std::string(e.Bytes(eintrag::kSymbol, 2));
    t.symbol.resize(2, ' ');
    t.symbolF = t.symbol[0] == 'F';
    const Buchungssymbol& symbol = symbole_.Lesen(t.symbol);
    t.klasse = symbol.klasse;
    t.art = symbol.art;
    const int32_t schuldner = SatzKennzahl(e, eintrag::kSchuldner);
    // Step 5: the "F" symbols of a second debtor count as closed.
    if (t.art == 'F' && z_.schuldner == 0) {
      if (!fSchuldner_)
        fSchuldner_ = schuldner;
      else if (*fSchuldner_ != schuldner)
        stand = '0';
    }
    t.stand = stand;
    const double betrag1 = SatzZahl(e, eintrag::kBetrag1, "Der Betrag").Wert();
    t.a = SatzZahl(e, eintrag::kBetrag2, "Der Betrag").Wert() + std::fabs(betrag1) +
          std::fabs(SatzZahl(e, eintrag::kBetrag3, "Der Betrag").Wert()) +
          std::fabs(SatzZahl(e, eintrag::kBetrag4, "Der Betrag").Wert());
    const double p = betrag1 < -0.00001 ? betrag1 : 0;
    // The entry's rate to the hundredth (7,5 % for 750, not the whole percent 7).
    t.r = UstProzent(UstSatzHundertstel(e.Data(), e.Table()));
    const bool gruppe012 = In(t.klasse, "012");
    const bool fremd = schuldner != z_.schuldner;
    const bool teil = (stand == '1' && (!fremd || z_.schuldner == 0) && gruppe012) ||
                      (stand == '1' && fremd &&
                       (SatzWortKennzahl(e, eintrag::kTag) >= stichtag1999_ || z_.variante) &&
                       (In(t.klasse, "12") || (t.klasse == '0' && t.art != 'H' && z_.variante))) ||
                      (stand == '8' && z_.variante) ||
                      (In(t.klasse, "01") && !In(t.art, "HF") && e.Char(11) == '1' &&
                       In(stand, "0 ") && z_.variante && p != 0);
    if (!teil) return false;

    // Step 7: the stages of the court costs.
    const std::string& sym = t.symbol;
    if (sym == "mb" || sym == "MB" || (m_ && sym != "VB" && sym != "vb")) tf_ = m_ = false;
    if (sym == "vb" || sym == "el") o_ = false;
    if (t.klasse == '0' && (t.art == 'H' || sym == "MB") && (o_ || m_ || tf_) && !z_.variante)
      return false;
    if ((sym == "MB" && phase_ == 2) || (sym == "mb" && phase_ == 1)) o_ = true;
    if (sym == "vb") m_ = true;
    if (sym == "a1" || sym == "el") tf_ = true;

    // Step 8: net, VAT and the further amount.
    const bool ohneBuchung = phase_ == 1 && z_.variante && e.Char(11) != '1';
    if (t.r > 0 || In(t.art, "HF") || (stand == '8' && t.symbolF)) {
      t.n = SatzZahl(e, eintrag::kNetto, "Der Betrag").Wert() +
            SatzZahl(e, eintrag::kNettoOffen, "Der Betrag").Wert();
      t.v = SatzZahl(e, eintrag::kUst, "Der Betrag").Wert();
      t.x = t.symbolF ? SatzZahl(e, eintrag::kWeiterer, "Der Betrag").Wert() : 0;
      if (SatzZahl(e, eintrag::kNettoOffen, "Der Betrag").Wert() < 0.00001) {
        if (In(t.art, "EH")) {
          t.n = t.a - t.v;
        } else if (!t.symbolF) {
          t.r = 0;
          t.n = t.v = 0;
          if (ohneBuchung) t.a = 0;
        } else {
          t.n = t.a - t.v;
          t.x = 0;
        }
      }
    } else {
      t.r = 0;
      t.n = t.v = t.x = 0;
      if (ohneBuchung) t.a = 0;
    }
    if (z_.ustDazu && In(t.art, "HF")) {
      t.a -= t.v;
      if (phase_ == 1) s_.ustHF += t.v;
    }
    return true;
  }

  // The VAT of a part a' of an entry: out of it (the amounts are gross), or on top of it.
  double Ust(double teil, double r) const {
    return Abrunden(z_.ustDazu ? teil * r * 0.01 : teil * (1 - 1 / (r * 0.01 + 1)));
  }

  // Steps 9 and 10.
  void ErsteStrecke(Teile& t) {
    if (t.stand == '1') d_ += t.a;
    if (d_ < z_.a) {
      if (t.x > 0) t.a -= t.x;
    } else {
      double teil = t.a - (d_ - z_.a);
      if (t.x > teil)
        t.x = 0;
      else
        teil -= t.x;
      if (t.v > 0) t.v = Ust(teil, t.r);
      t.a = teil;
      d_ = 0;
    }
    if (t.n > 0) {
      s_.t1 += t.a;
      if (t.r == 16) s_.t16 += t.a;
      if (t.r > 16) s_.tHoch += t.a;
      if (t.klasse == '2' || (t.stand == '8' && t.symbolF)) s_.klasse2a += t.a;
    }
    if (t.x > 0)
      s_.k1 += t.x;
    else if (t.symbol == "MB" || t.symbol == "VB" || t.symbol == "GK")
      s_.k1 += t.a;
    else if (t.n == 0)
      s_.n1 += t.a;
  }

  // Steps 11 and 12: false when B is used up with this entry.
  bool ZweiteStrecke(Teile t) {
    bool weiter = true;
    if (t.stand == '1') d_ += t.a;
    if (z_.b == 0) {
      t.a = t.n = t.v = t.x = 0;
    } else if (d_ > z_.b) {
      if (z_.b > 0) t.a -= d_ - z_.b;
      if (t.x > t.a)
        t.x = 0;
      else
        t.a -= t.x;
      if (t.v > 0) t.v = Ust(t.a, t.r);
      d_ = z_.b;
      weiter = false;
    }
    if (t.n > 0) {
      s_.t2 += t.x > 0 ? t.n : t.a;
      // The VAT at 16 %, and every other rate's in the second total (the 15 % and the rates
      // above 16 % of the mask's label, and also a reduced or any other rate, whose VAT stood in
      // no total before).
      if (t.r == 16)
        s_.ust16 += t.v;
      else if (t.r > 0)
        s_.ust15Hoch += t.v;
      if (t.klasse == '2' || (t.stand == '8' && t.symbolF)) s_.klasse2b += t.a;
    }
    if (t.x > 0)
      s_.k2 += t.x;
    else if (t.symbol == "MB" || t.symbol == "VB" || t.symbol == "GK")
      s_.k2 += t.a;
    else if (t.n == 0)
      s_.n2 += t.a;
    return weiter;
  }

  const Zuordnung& z_;
  Summen& s_;
  Buchungssymbole symbole_;
  unsigned short stichtag1999_ = 0;
  int phase_ = 1;
  double d_ = 0;
  bool o_ = false, m_ = false, tf_ = false;
  bool gewechselt_ = false;
  std::optional<int32_t> fSchuldner_;
};

bool LesefehlerMelden(CKVI_Window* mask) {
  Report(mask, kMsgNotFound, kvi::tabelle::kMAND3);
  return false;
}

}  // namespace

bool ZuordnungBerechnen(CKVI_Window* mask, const Zuordnung& z, Summen& s) {
  Record e(mask, kvi::tabelle::kMAND3, kvi::tabelle::kMAND3SA, 1);
  auto startSchluessel = [&] {
    e.FillKey('\0');
    e.SetKey(0, std::string(reinterpret_cast<const char*>(&z.konto), 4));
  };
  auto imKonto = [&] { return SatzKennzahl(e, eintrag::kKonto) == z.konto; };

  // The last record of the account up to the cut-off. Both stretches of the walk read one state
  // of the account.
  startSchluessel();
  // A first read that finds nothing leaves every field as it is.
  Durchlauf durchlauf(e, ISAM_GET_GREATER_OR_EQUAL);
  int status = durchlauf.Status();
  if (status != ISAM_OK) return Lesefehler(status) ? LesefehlerMelden(mask) : false;
  std::string letzter;
  for (; status == ISAM_OK && imKonto() && SatzWortKennzahl(e, eintrag::kTag) <= z.stichtag;
       status = durchlauf.Weiter())
    letzter.assign(e.Data(), 8);
  if (Lesefehler(status)) return LesefehlerMelden(mask);
  if (letzter.empty()) return true;
  s.eintraege = true;

  Lauf lauf(mask, z, s);
  e.FillKey('\0');
  e.SetKey(0, letzter);
  status = durchlauf.Weiter(ISAM_GET_EQUAL);
  while (true) {
    if (Lesefehler(status)) return LesefehlerMelden(mask);
    const bool gefunden = status == ISAM_OK && imKonto();
    if (lauf.Phase() == 1 && !gefunden) {
      // Out of the account backwards: the second stretch from its first record on.
      lauf.Rueckwaerts();
      startSchluessel();
      status = durchlauf.Weiter(ISAM_GET_GREATER_OR_EQUAL);
      continue;
    }
    if (lauf.Phase() == 2 && (!gefunden || SatzWortKennzahl(e, eintrag::kTag) > z.stichtag)) break;
    const int phase = lauf.Phase();
    if (!lauf.Eintrag(e)) break;
    status = durchlauf.Weiter(phase == 1 && !lauf.Gewechselt() ? ISAM_GET_PREVIOUS : ISAM_GET_NEXT);
  }
  durchlauf.Beenden();
  s.d = lauf.D();

  s.t1 = Abrunden(s.t1);
  s.k1 = Abrunden(s.k1);
  s.n1 = Abrunden(s.n1);
  s.t16 = Abrunden(s.t16);
  s.tHoch = Abrunden(s.tHoch);
  s.ust15Hoch = Abrunden(s.ust15Hoch);
  s.ust16 = Abrunden(s.ust16);
  s.t2 = z.variante ? 0 : Abrunden(s.t2);
  s.k2 = z.variante ? 0 : Abrunden(s.k2);
  s.n2 = z.variante ? 0 : Abrunden(s.n2);
  return true;
}

}  // namespace kvi::zv
