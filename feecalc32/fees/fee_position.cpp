#include "feecalc32/fees/fee_position.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "common/gate.h"
#include "common/mask_function.h"
#include "feecalc32/fees/difference_fee.h"
#include "feecalc32/fees/fee_tables.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/fees/rvg_increase_cap.h"
#include "feecalc32/fees/stbvv_tables.h"
#include "feecalc32/messages.h"
#include "sheetcore/money/minimum_fee.h"
#include "sheetcore/money/value_caps.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace {

using kvi::KostenBlattZeile;

using kvi::GebuehrArt;
using kvi::IstDmArt;
using kvi::IstEuroArt;
using kvi::IstRvgArt;

// The value to price: a value limit of the fee code where the nearest value lies outside it
// (converted to DM for a DM kind in an EUR office), else the nearest value or its DM copy.
double WertWaehlen(const GebuehrPosition& p, const char* currency, bool eurArt) {
  double grenze = 0;
  if (p.MinWert != 0 && p.Wert[0] < p.MinWert)
    grenze = p.MinWert;
  else if (p.MaxWert != 0 && p.Wert[0] > p.MaxWert)
    grenze = p.MaxWert;
  if (IstDM(currency)) return grenze != 0 ? grenze : p.Wert[0];
  if (grenze != 0) {
    if (!eurArt) Betrag_DM(grenze, &grenze, "ED");
    return grenze;
  }
  return eurArt ? p.Wert[0] : p.WertDM[0];
}

// Holds the fee between the fee limits of the fee code; the limits are converted to DM when a
// DM kind is priced in an EUR office. `gesetzMinimum` is the law's minimum of a value fee (in
// EUR, for the EUR kinds): a lower minimum of the fee code gives way to it.
void GebuehrBegrenzen(GebuehrPosition& p, const char* currency, bool umrechnen,
                      bool minimumAnwenden, double gesetzMinimum = 0) {
  double minimum = p.MinGebuehr;
  double maximum = p.MaxGebuehr;
  if (IstEUR(currency) && umrechnen) {
    Betrag_DM(minimum, &minimum, "ED");
    Betrag_DM(maximum, &maximum, "ED");
  }
  minimum = std::max(minimum, gesetzMinimum);
  if (minimumAnwenden && minimum != 0 && p.Gebuehr < minimum) p.Gebuehr = minimum;
  if (maximum != 0 && p.Gebuehr > maximum) p.Gebuehr = maximum;
}

void AnteileBerechnen(GebuehrPosition& p) {
  p.ProzentBetrag1 = p.Gebuehr * p.Prozent1 * 0.01;
  p.Prozent2 = p.Gebuehr * p.Prozent2 * 0.01;
}

double NennerFehlt(CKVI_Window* mask, const char* fee) {
  return kvi::Report(mask, kvi::kMsgRateDenominator, fee, kvi::kFailedNegative);
}

}  // namespace

bool IstDM(const char* currency) {
  return currency && std::strcmp(currency, "DM") == 0;
}
bool IstEUR(const char* currency) {
  return currency && std::strcmp(currency, "EUR") == 0;
}

namespace kvi {

double MindestgebuehrImBuero(GebuehrArt art, bool dmBuero) {
  switch (art) {
    case GebuehrArt::E:
    case GebuehrArt::R:
    case GebuehrArt::V:
    case GebuehrArt::W:
      return dmBuero ? 12.00 : mindestgebuehr::kBis2013;
    case GebuehrArt::J:
    case GebuehrArt::Q:
      return dmBuero ? 20.00 : 10.23;
    case GebuehrArt::N:
    case GebuehrArt::P:
      return dmBuero ? 15.00 : 7.67;
    default:
      return dmBuero ? 12.00 : 6.14;
  }
}

}  // namespace kvi

namespace {

// The RVG value tables priced on at most 30 Mio EUR (§ 22 II RVG): the sheet knows no clients
// with subjects of their own.
double RvgTabelleEUR(double wert) {
  return GebuehrenAkt_EUR(kvi::wertgrenze::RvgWert(wert));
}
double RvgTabelle2013(double wert) {
  return GebuehrenAkt_2013(kvi::wertgrenze::RvgWert(wert));
}
double RvgTabelle2021(double wert) {
  return GebuehrenAkt_2021(kvi::wertgrenze::RvgWert(wert));
}
double RvgTabelle2025(double wert) {
  return GebuehrenAkt_2025(kvi::wertgrenze::RvgWert(wert));
}

}  // namespace

WertGebuehrTabelle GebuehrenTabelleWaehlen(GebuehrArt kind, const char* currency, char version) {
  switch (kind) {
    case GebuehrArt::J:
      return GebuehrenAkt;
    case GebuehrArt::N:
      return GebuehrenNeu;
    case GebuehrArt::A:
      return GebuehrenAlt;
    case GebuehrArt::P:
      return GebuehrenPkhAlt;
    case GebuehrArt::Q:
      return GebuehrenPkhNeu;
    default:
      break;
  }
  if (IstDM(currency)) return nullptr;
  if (kind == GebuehrArt::E || kind == GebuehrArt::V) {
    if (version == '5') return RvgTabelle2025;
    if (version == '4') return RvgTabelle2021;
    if (version == '3') return RvgTabelle2013;
    // The EUR table: the BRAGO's (kind E of the fee-law code '1'), which knew no highest value,
    // or the RVG's until 07/2013.
    return kind == GebuehrArt::V || version == '2' ? RvgTabelleEUR : GebuehrenAkt_EUR;
  }
  if (kind == GebuehrArt::R || kind == GebuehrArt::W) {
    if (version == '5') return GebuehrenPkh_2025;
    if (version == '4') return GebuehrenPkh_2021;
    if (version == '3') return GebuehrenPkh_2013;
    return GebuehrenPkh_EUR;
  }
  return nullptr;
}

int GebuehrPositionLeeren(GebuehrPosition* p) {
  if (!p) return 0;
  *p = GebuehrPosition{};
  for (int i = 0; i < kGebuehrPositionWerte; ++i) {
    p->Wert[i] = -1;
    p->WertZeile[i] = -1;
    p->GebuehrZeile[i] = -1;
    p->ZeilenGebuehr[i] = -1;
    p->ZeilenGebuehrDM[i] = -1;
    p->WertDM[i] = -1;
    p->WertArt[i] = kvi::ArtAusZeichen('\0');
  }
  p->GebuehrArt = GebuehrArt::Keine;
  p->DifferenzMarke = ' ';
  p->RegionMarke = ' ';
  p->StBTabelle = ' ';
  p->RvgVersion = ' ';
  return 0;
}

double WertZeilenLesen(const TListBox* list, int line, GebuehrPosition* p, const char* currency) {
  GebuehrPositionLeeren(p);
  if (!p || !list) return 0;
  const bool eur = IstEUR(currency);
  int k = 0;
  KostenBlattZeile row;
  // Upwards from the row above `line`: fee rows met before a value row belong to the value row
  // above them. Value rows beyond the nearest ten are not read.
  for (int i = line - 1; k < kGebuehrPositionWerte && kvi::ZeileLesen(*list, i, row); --i) {
    if (row.KennungIst(kvi::kennung::kInstanz)) break;
    const GebuehrArt art = row.Art();
    const bool dmKopie = eur && art != GebuehrArt::E && art != GebuehrArt::R;
    if (row.KennungIst(kvi::kennung::kWert)) {
      p->Wert[k] = row.Wert();
      if (dmKopie) p->WertDM[k] = row.WertDM();
      p->WertZeile[k] = i;
      p->WertArt[k] = art;
      ++k;
    } else if ((row.KennungIst(kvi::kennung::kGebuehr) ||
                row.KennungIst(kvi::kennung::kGebuehrListe)) &&
               row.Zeichen(kvi::kSpalteDiffBasis.start) == '1') {
      // Walking upwards, the upper of several marked rows is met last and is kept.
      p->GebuehrZeile[k] = i;
      p->ZeilenGebuehr[k] = row.Betrag();
      if (dmKopie) p->ZeilenGebuehrDM[k] = row.BetragDM();
    }
  }
  return 0;
}

int OhneWertMelden(CKVI_Window* mask, const GebuehrPosition& p, int result) {
  if (p.WertZeile[0] < 0) return kvi::Report(mask, kvi::kMsgNoValueLine, nullptr, result);
  const std::string text = "Die Wertzeile über dieser Zeile hat den negativen Gegenstandswert " +
                           kvi::DoubleText(p.Wert[0], 0, 2) +
                           ". Bitte berichtigen Sie den Wert; es wurde nichts geändert.";
  kvi::Verweigern(mask, text, kvi::kFailed, "Fehler");
  return result;
}

double ErstenWertLesen(const TListBox* list, int line) {
  KostenBlattZeile row;
  for (int i = line - 1; list && kvi::ZeileLesen(*list, i, row); --i) {
    if (row.KennungIst(kvi::kennung::kInstanz)) break;
    if (row.KennungIst(kvi::kennung::kWert)) return row.Wert();
  }
  return 0;
}

double GebuehrPositionBerechnen(CKVI_Window* mask, GebuehrPosition* position, double share,
                                int diffSatz, int diffNenner, const char* currency) {
  if (!position) return 0;
  GebuehrPosition& p = *position;
  const GebuehrArt art = p.GebuehrArt;
  const bool rvg = IstRvgArt(art);
  const bool dmArt = IstDmArt(art);
  const bool eurMitDMArt = IstEUR(currency) && dmArt;
  // DM amounts (a DM office, or a DM kind in an EUR office) go up to tenths, others to cents.
  const bool dmRundung = IstDM(currency) || eurMitDMArt;
  auto runden = [&](double amount) {
    return dmRundung ? kvi::DMGebuehrRunden(amount) : kvi::CentRunden(amount);
  };
  const WertGebuehrTabelle tabelle = GebuehrenTabelleWaehlen(art, currency, p.RvgVersion);

  // 1. The table fee of the chosen value.
  if (tabelle) p.Gebuehr = tabelle(WertWaehlen(p, currency, IstEuroArt(art)));
  p.TabellenGebuehr = p.Gebuehr;
  // Nr. 1008 VV: the increases on a fee of the value at most 2,0 of its table fee.
  const double rvgObergrenze = kvi::ErhoehungsGrenze1008(p.TabellenGebuehr, std::nullopt);

  // 2. Rate and share.
  p.Gebuehr = p.Satz * p.Gebuehr;
  if (!rvg) {
    if (p.Nenner == 0) return NennerFehlt(mask, "Gebühr");
    p.Gebuehr /= p.Nenner;
  }
  p.Gebuehr *= share;

  // 3. Rounding; § 6 I BRAGO: the increase is at most twice the fee as it stands now.
  p.Gebuehr = runden(p.Gebuehr);
  const double bragoObergrenze = 2 * p.Gebuehr;

  // 4. Fee limits of the fee code, the minimum at least that of the table's version (§ 13 II
  // RVG: 10,00 EUR, from 2013 15,00 EUR) where the fee is priced from a value table. Under RVG
  // the minimum does not apply to a fee for several clients: its increase is computed from the
  // table fee.
  GebuehrBegrenzen(p, currency, dmArt, !(rvg && p.Auftraggeber > 1),
                   tabelle ? kvi::mindestgebuehr::DerArt(art, p.RvgVersion) : 0);

  // 5. Difference fee (§ 32 II BRAGO) on the part of the value above the value of the nearest
  // fee row marked as its base.
  if (!rvg) {
    int i = 0;
    for (int s = 0; s < kGebuehrPositionWerte; ++s)
      if (p.GebuehrZeile[s] > 0) {
        i = s;
        break;
      }
    if (p.DifferenzMarke == 1 && i > 0 && p.Wert[0] > p.Wert[i]) {
      if (diffNenner == 0) return NennerFehlt(mask, "Differenzgebühr");
      const double differenz = eurMitDMArt ? p.WertDM[0] - p.WertDM[i] : p.Wert[0] - p.Wert[i];
      p.DifferenzWert = kvi::FestkommaWert(differenz, 2);
      const double tabellenGebuehr = tabelle ? tabelle(p.DifferenzWert) : 0;
      p.DifferenzGebuehr = runden(tabellenGebuehr * diffSatz / diffNenner * 0.5 * share);
      const double obergrenze = runden(p.TabellenGebuehr * diffSatz / diffNenner * share);
      const double stehend = eurMitDMArt ? p.ZeilenGebuehrDM[i] : p.ZeilenGebuehr[i];
      p.DifferenzGebuehr = kvi::differenzgebuehr::Begrenzt(p.DifferenzGebuehr, stehend, obergrenze);
      p.DifferenzErhoehung = p.DifferenzGebuehr;
      const double erhoehungsGrenze = p.Auftraggeber > 1 ? 2 * p.DifferenzGebuehr : 0;
      if (p.Auftraggeber > 1) {
        p.DiffErhoehungSatz = (p.Auftraggeber - 1) * 3;  // 3/10 per additional client
        p.DiffErhoehungNenner = 20;
        p.DiffErhoehungFaktor = p.DiffErhoehungSatz;
        p.DifferenzErhoehung = p.DiffErhoehungSatz * p.DifferenzGebuehr / 10;
      }
      p.DifferenzErhoehung = std::min(runden(p.DifferenzErhoehung), erhoehungsGrenze);
    }
  }

  // 6. Increase for several clients (§ 6 I BRAGO, Nr. 1008 VV).
  if (p.Auftraggeber > 1 && p.ErhoehungSatz != 0) {
    p.ErhoehungFaktor = p.ErhoehungSatz;
    if (!rvg) {
      if (p.ErhoehungNenner == 0) return NennerFehlt(mask, "Erhöhungsgebühr");
      p.ErhoehungFaktor /= p.ErhoehungNenner;
    }
    p.Erhoehung = p.ErhoehungFaktor * (rvg ? p.TabellenGebuehr : p.Gebuehr);
    p.Erhoehung = dmRundung ? Glatt(p.Erhoehung) : kvi::CentRunden(p.Erhoehung);
    p.Erhoehung = runden((p.Auftraggeber - 1) * p.Erhoehung);
    if (rvg) {
      p.Erhoehung = std::min(p.Erhoehung, rvgObergrenze);
    } else {
      p.ErhoehungFaktor *= 10;
      p.Erhoehung = std::min(p.Erhoehung, bragoObergrenze);
    }
  }

  // 7. Percentage shares.
  AnteileBerechnen(p);
  return p.Gebuehr;
}

double StBGebVPositionBerechnen(GebuehrPosition* position, double share, const char* currency) {
  if (!position) return 0;
  GebuehrPosition& p = *position;
  const GebuehrArt art = p.GebuehrArt;
  const bool eurArt = art == GebuehrArt::E || art == GebuehrArt::V;
  const bool eurTabelle = !IstDM(currency) && eurArt;
  WertGebuehrTabelle tabelle = nullptr;
  switch (p.StBTabelle) {
    case 'A':
      tabelle = StBGebV_A_DM;
      break;
    case 'B':
      tabelle = StBGebV_B_DM;
      break;
    case 'C':
      tabelle = StBGebV_C_DM;
      break;
    case 'E':
      tabelle = StBGebV_E_DM;
      break;
    default:
      break;
  }
  // An EUR table is that of the day (stbvv_tables.h); one not held refuses the step.
  if (eurTabelle) tabelle = kvi::StBVVEuroTabelle(p.StBTabelle);
  if (tabelle) p.Gebuehr = tabelle(WertWaehlen(p, currency, eurArt));
  p.TabellenGebuehr = p.Gebuehr;
  if (p.Nenner == 0) return NennerFehlt(nullptr, "Gebühr");
  p.Gebuehr = p.Satz * p.Gebuehr / p.Nenner * share;
  const bool dmRundung = IstDM(currency) || (IstEUR(currency) && !eurArt);
  p.Gebuehr = dmRundung ? Glatt(p.Gebuehr) : kvi::CentRunden(p.Gebuehr);
  GebuehrBegrenzen(p, currency, !IstEuroArt(art), true);
  AnteileBerechnen(p);
  return p.Gebuehr;
}
