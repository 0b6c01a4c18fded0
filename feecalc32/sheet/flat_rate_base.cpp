#include "feecalc32/sheet/flat_rate_base.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/table_names.h"
#include "feecalc32/catalogue/fee_catalogue.h"
#include "feecalc32/fees/difference_fee.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/fees/fee_tables.h"
#include "feecalc32/fees/part_value_limits.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/messages.h"
#include "feecalc32/sheet/instance_walk.h"
#include "sheetcore/money/minimum_fee.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/line_class.h"

namespace {

using kvi::KostenBlattZeile;
namespace kennung = kvi::kennung;
using kvi::GebuehrArt;

class Grundlage {
 public:
  Grundlage(CKVI_Window* mask, const TListBox* list, double share, GebuehrArt& kind,
            const char* currency)
      : mask_(mask),
        list_(list),
        share_(share),
        kind_(kind),
        currency_(currency),
        dm_(IstDM(currency)),
        // § 121 BRAGO / § 49 RVG: the lowest legal-aid fee.
        pkhMinimum_(dm_ ? 20.0 : 10.0) {}

  // Handles one row; false when the walk ends. `fehler` is set after a reported failure.
  bool Zeile(int index, const KostenBlattZeile& row);

  double summe = 0;
  int gebuehrZeilen = 0;
  int minima = 0;
  bool fehler = false;

 private:
  bool ErsterSlotW() const { return werte_.Erster() && werte_.Erster()->art == GebuehrArt::W; }
  const kvi::WertEintrag* LetzterSlot() const { return werte_.Aktuell(); }
  double Glaetten(double amount) const { return dm_ ? Glatt(amount) : amount; }
  bool NennerFehlt() {
    kvi::Report(mask_, kvi::kMsgRateDenominator, "Gebühr");
    fehler = true;
    return false;
  }
  // Raises a legal-aid fee to its minimum (kind P: 15,00; kinds W and R in EUR that of the
  // table's `version`, § 13 II RVG); true when it was raised.
  bool Mindestgebuehr(double& fee, bool mitR, char version) const;

  void WertZeile(int index, const KostenBlattZeile& row);
  bool GebuehrZeile(const KostenBlattZeile& row);
  bool ErhoehungZeile(const KostenBlattZeile& row, bool abzug);
  void DifferenzZeile(bool abzug);
  bool AbzugGebuehrZeile(const KostenBlattZeile& row);
  // The legal-aid fee of the last value × `satz` (over the row's denominator unless the first
  // value is of kind W); false after a reported denominator 0.
  bool GebuehrDesLetztenWerts(const KostenBlattZeile& row, double satz, double& fee);
  bool IndividuellZeile(const KostenBlattZeile& row);
  // The amount of a row as entered, in DM for a DM kind in an EUR office (its DM copy).
  double WieEingetragen(const KostenBlattZeile& row) const {
    return IstEUR(currency_) && kvi::IstDmArt(kind_) ? row.BetragDM() : row.Betrag();
  }
  // The legal-aid fee of `value` for the rows of credited, difference and individual fees.
  double PkhGebuehr(double value, double dmStufenwert, bool wertInDM) const;

  CKVI_Window* mask_;
  const TListBox* list_;
  double share_;
  GebuehrArt& kind_;
  const char* currency_;
  bool dm_;
  double pkhMinimum_;

  kvi::InstanzWerte werte_;
  double laufendeGebuehr_ = 0;
  double satz_ = 0;
  double nenner_ = 0;
  double wTabellenGebuehr_ = 0;
  bool hauptGesetzt_ = false;  // a main fee (column 98) was met
  double hauptWert_ = 0;
  double hauptGebuehr_ = 0;
  double deckelGebuehr_ = 0;
  bool deckelGesetzt_ = false;
  char rvgVersion_ = '1';
  std::string paare_;  // partner codes of the fee codes under a further value (§ 13 III BRAGO)
};

bool Grundlage::Mindestgebuehr(double& fee, bool mitR, char version) const {
  const bool euroArt = kind_ == GebuehrArt::W || (mitR && kind_ == GebuehrArt::R);
  if (kind_ == GebuehrArt::Q || euroArt) {
    const double minimum = euroArt && !dm_ ? kvi::mindestgebuehr::DerVersion(version) : pkhMinimum_;
    if (fee < minimum) return fee = minimum, true;
  } else if (kind_ == GebuehrArt::P && fee < 15.0) {
    return fee = 15.0, true;
  }
  return false;
}

void Grundlage::WertZeile(int index, const KostenBlattZeile& row) {
  kvi::WertEintrag& slot = werte_.Aufnehmen(row, index, kind_, share_);
  slot.wert = row.Wert();
  if (IstEUR(currency_) && !kvi::IstEuroArt(slot.art))
    slot.dmStufenwert = DezimalRunden(DMStufenwert(slot.art, slot.wert), 2);
}

double Grundlage::PkhGebuehr(double value, double dmStufenwert, bool wertInDM) const {
  if (dm_) {
    if (kind_ == GebuehrArt::Q) return GebuehrenPkhNeu(value);
    if (kind_ == GebuehrArt::P) return GebuehrenPkhAlt(value);
    return laufendeGebuehr_;
  }
  if (kind_ == GebuehrArt::R || kind_ == GebuehrArt::W)
    return GebuehrenTabelleWaehlen(kind_, currency_, rvgVersion_)(value);
  if (kind_ == GebuehrArt::Q) {
    double dmWert = dmStufenwert;
    if (!wertInDM) Betrag_DM(value, &dmWert, "ED");
    double fee = GebuehrenPkhNeu(dmWert);
    Betrag_DM(fee, &fee, "DE");
    return fee;
  }
  return laufendeGebuehr_;
}

bool Grundlage::GebuehrZeile(const KostenBlattZeile& row) {
  ++gebuehrZeilen;
  const char version = row.Zeichen(kvi::kSpalteRechtCode.start);
  // 1. Fee codes paired with this one are limited together on parts of the value.
  const kvi::WertEintrag* letzter = LetzterSlot();
  if (werte_.Anzahl() >= 2 && letzter->wert > 0 && kind_ != GebuehrArt::W) {
    const std::string code(row.Feld(kvi::kSpalteGebuehrCode));
    if (GebuehrPaarSuchen(mask_, code.c_str(), paare_, kvi::tabelle::kGEBUE) != 0)
      return fehler = true, false;
  }
  // 2. The rate.
  if (ErsterSlotW()) {
    satz_ = row.Zahl(kvi::kSpalteRvgFaktor);
  } else {
    nenner_ = row.Zahl(kvi::kSpalteSatzNenner);
    satz_ = row.Zahl(kvi::kSpalteSatzZaehler);
  }
  // 3. The table fee of the last value.
  double fee = laufendeGebuehr_;
  if (letzter) {
    kind_ = letzter->art;
    if (dm_) {
      if (kind_ == GebuehrArt::Q) fee = GebuehrenPkhNeu(letzter->wert);
      if (kind_ == GebuehrArt::P) fee = GebuehrenPkhAlt(letzter->wert);
    } else {
      if (kind_ == GebuehrArt::R) fee = GebuehrenAkt_EUR(letzter->wert);
      if (kind_ == GebuehrArt::W) {
        const WertGebuehrTabelle tabelle =
            GebuehrenTabelleWaehlen(GebuehrArt::V, currency_, version);
        fee = tabelle(letzter->wert);
      }
      if (kind_ == GebuehrArt::Q) fee = GebuehrenPkhNeu(letzter->dmStufenwert);
      if (kind_ == GebuehrArt::P) fee = GebuehrenPkhAlt(letzter->dmStufenwert);
    }
  } else {
    fee = 0;
  }
  if (kind_ == GebuehrArt::W) wTabellenGebuehr_ = fee;
  // 4. Rate.
  fee *= satz_;
  if (!ErsterSlotW()) {
    if (nenner_ == 0) return NennerFehlt();
    fee /= nenner_;
  }
  // 5. Region share: a region digit of the value holds for this and every later row.
  share_ = werte_.Anteilsfaktor(share_);
  fee = Glaetten(fee * share_);
  // 6. Legal-aid minimum, of the version of the table priced from (kind R the EUR table).
  if (Mindestgebuehr(fee, true, kind_ == GebuehrArt::W ? version : '1')) ++minima;
  // 7. Catalogue limits of the fee code.
  GebuehrGrenzen grenzen;
  int status = 0;
  if (kind_ == GebuehrArt::W) {
    const char katalogVersion = version >= '2' && kvi::IstRvgVersion(version) ? version : '1';
    if (katalogVersion != '1') rvgVersion_ = katalogVersion;
    const kvi::RvgKatalog katalog = kvi::RvgKatalogDerVersion(katalogVersion);
    const std::string code(row.Feld(kvi::kSpalteRvgCode));
    status = GebuehrGrenzenLesen(mask_, katalog.tabelle, katalog.satz, code.c_str(), kind_,
                                 &grenzen.minGebuehr, &grenzen.maxGebuehr, &grenzen.minWert,
                                 &grenzen.maxWert);
  } else {
    const std::string code(row.Feld(kvi::kSpalteGebuehrCode));
    status = GebuehrGrenzenLesen(mask_, kvi::tabelle::kGEBUE, kvi::tabelle::kGEBUE_N, code.c_str(),
                                 kind_, &grenzen.minGebuehr, &grenzen.maxGebuehr, &grenzen.minWert,
                                 &grenzen.maxWert);
  }
  if (status != 0) return fehler = true, false;
  if (grenzen.minGebuehr != 0 && fee < grenzen.minGebuehr) fee = grenzen.minGebuehr;
  if (grenzen.maxGebuehr != 0 && fee > grenzen.maxGebuehr) fee = grenzen.maxGebuehr;
  // 8. Base and cap of a following difference fee.
  if (!ErsterSlotW()) {
    if (row.Zeichen(kvi::kSpalteDiffBasis.start) == '1') {
      hauptGesetzt_ = true;
      hauptWert_ = letzter ? letzter->wert : 0;
      hauptGebuehr_ = fee;
    }
    if (row.Zeichen(kvi::kSpalteDeckelt.start) == '1') {
      deckelGebuehr_ = fee;
      deckelGesetzt_ = true;
    }
  }
  // 9. § 13 III BRAGO against the paired fees on the other parts of the value.
  if (!paare_.empty() && werte_.Anzahl() >= 2 && letzter->wert > 0)
    fee = TeilwertBegrenzen(list_, werte_.Erster()->zeile, letzter->zeile, letzter->wert, fee,
                            paare_.c_str(), share_, kind_, satz_, nenner_, currency_);
  // 10.
  laufendeGebuehr_ = fee;
  summe += fee;
  return true;
}

bool Grundlage::ErhoehungZeile(const KostenBlattZeile& row, bool abzug) {
  double basis = laufendeGebuehr_;
  if (kind_ == GebuehrArt::W) basis = laufendeGebuehr_ = wTabellenGebuehr_;
  double erhoehung = basis * row.Zahl(kvi::kSpalteErhoehungSatz);
  if (!ErsterSlotW()) {
    const double nenner = row.Zahl(kvi::kSpalteErhoehungNenner);
    if (nenner == 0) return NennerFehlt();
    erhoehung /= nenner;
  }
  // § 6 I BRAGO, Nr. 1008 VV: at most twice the fee.
  erhoehung = std::min(Glaetten(erhoehung), 2 * basis);
  summe += abzug ? -erhoehung : erhoehung;
  return true;
}

void Grundlage::DifferenzZeile(bool abzug) {
  ++gebuehrZeilen;
  // § 32 II BRAGO: half the rate on the part of the value above the base fee's value.
  const double satz = satz_ == 13 ? 6.5 : 5;
  const kvi::WertEintrag* letzter = LetzterSlot();
  // As the fee entry writes it: none without a main fee noted above, none on a value not above
  // the main fee's value.
  double fee = 0;
  if (letzter && kvi::differenzgebuehr::Faellig(hauptGesetzt_, letzter->wert - hauptWert_))
    fee = PkhGebuehr(letzter->wert - hauptWert_, 0, false);
  double differenzGebuehr = fee * satz / 10 * share_;
  // Base fee and difference fee together never exceed the noted cap fee; never below 0.
  if (deckelGesetzt_)
    differenzGebuehr =
        kvi::differenzgebuehr::Begrenzt(differenzGebuehr, hauptGebuehr_, deckelGebuehr_);
  differenzGebuehr = Glaetten(differenzGebuehr);
  summe += abzug ? -differenzGebuehr : differenzGebuehr;
}

bool Grundlage::GebuehrDesLetztenWerts(const KostenBlattZeile& row, double satz, double& fee) {
  const kvi::WertEintrag* letzter = LetzterSlot();
  fee = letzter ? PkhGebuehr(letzter->wert, letzter->dmStufenwert, true) : 0;
  fee *= satz;
  if (!ErsterSlotW()) {
    const double nenner = row.Zahl(kvi::kSpalteSatzNenner);
    if (nenner == 0) return NennerFehlt();
    fee /= nenner;
  }
  return true;
}

bool Grundlage::AbzugGebuehrZeile(const KostenBlattZeile& row) {
  const double satz =
      row.Zahl(kind_ == GebuehrArt::W ? kvi::kSpalteRvgFaktor : kvi::kSpalteSatzZaehler);
  double fee = 0;
  if (!GebuehrDesLetztenWerts(row, satz, fee)) return false;
  fee = Glaetten(fee);
  Mindestgebuehr(fee, false, rvgVersion_);
  summe -= fee;
  return true;
}

bool Grundlage::IndividuellZeile(const KostenBlattZeile& row) {
  ++gebuehrZeilen;
  const double satz = row.Zahl(kvi::kSpalteSatzZaehler);
  if (satz == 0) {
    // An individual fee without a rate stands with its own amount as entered.
    summe += WieEingetragen(row);
    return true;
  }
  double fee = 0;
  if (!GebuehrDesLetztenWerts(row, satz, fee)) return false;
  fee = Glaetten(fee * share_);
  if (kind_ != GebuehrArt::W && Mindestgebuehr(fee, false, rvgVersion_)) ++minima;
  summe += fee;
  return true;
}

bool Grundlage::Zeile(int index, const KostenBlattZeile& row) {
  const std::string_view code = row.Kennung();
  const bool zweiteSumme = row.Zeichen(kvi::kSpalteZweiteSumme.start) == '1';
  if (code == kennung::kWert) {
    WertZeile(index, row);
    return true;
  }
  if (code == kennung::kGebuehr || code == kennung::kGebuehrListe) return GebuehrZeile(row);
  if (code == kennung::kErhoehung) return ErhoehungZeile(row, false);
  if (code == kennung::kErhoehungAbzug) return zweiteSumme || ErhoehungZeile(row, true);
  if (code == kennung::kDifferenz || code == kennung::kDifferenzAbzug) {
    DifferenzZeile(code == kennung::kDifferenzAbzug);
    return true;
  }
  if (code == kennung::kGebuehrAbzug) return zweiteSumme || AbzugGebuehrZeile(row);
  if (code == kennung::kIndividuell) return IndividuellZeile(row);
  if (code == kennung::kPauschale || code == kennung::kPauschaleListe ||
      code == kennung::kPauschaleAbzug) {
    summe += row.Betrag();
    return true;
  }
  if (kvi::IstAnrechnung(code)) {
    // Any other fee credited with the amount entered ("sINDI"): off the base, as a credited
    // catalogue fee is, unless it stands in the second sum.
    if (!zweiteSumme) summe += WieEingetragen(row);
    return true;
  }
  if (code == kennung::kHebegebuehr) {
    ++gebuehrZeilen;
    if (row.Feld(kvi::kSpalteAuslagenMarke) == kvi::marke::kAuslage) {
      summe += row.Betrag();
      if (row.Betrag() == 1.0) ++minima;
    }
    return true;
  }
  return !(code == kennung::kAuslagenPauschale || code == kennung::kMwst ||
           code == kennung::kEndsummeStrich);
}

}  // namespace

double PauschaleGrundlageBerechnen(CKVI_Window* mask, const TListBox* list, int fromLine,
                                   int toLine, double share, kvi::GebuehrArt& kind,
                                   int* feeLineCount, int* minimumCount, const char* currency) {
  try {
    Grundlage grundlage(mask, list, share, kind, currency);
    kvi::InstanzGehen(
        std::max(fromLine, 0), toLine,
        [list](int i, KostenBlattZeile& row) { return list && kvi::ZeileLesen(*list, i, row); },
        [&grundlage](int i, const KostenBlattZeile& row) { return grundlage.Zeile(i, row); });
    if (grundlage.fehler) return -1;
    if (feeLineCount) *feeLineCount = grundlage.gebuehrZeilen;
    if (minimumCount) *minimumCount = grundlage.minima;
    return grundlage.summe;
  } catch (const std::bad_alloc&) {
    kvi::Report(mask, kvi::kMsgNoMemory);
    return -1;
  }
}
