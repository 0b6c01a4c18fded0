// Fee calculators of the host masks: the collection fee of an amount (also with the flat rate
// of accident claims), postage, copy costs with their line text, the fee statement of a
// traffic-accident claim and the plain lawyer fee of a value.
//
// "DM pricing": the office keeps its books in DM, or in EUR while the case is still priced under
// the DM tables (fee-law code '0'); in the second case the value is converted to DM first and
// every amount back to EUR at the end (Betrag_DM "ED" / "DE").
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/reporters.h"
#include "feecalc32/exports.h"
#include "feecalc32/fees/court_fee_era.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/fees/fee_tables.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/mask_tools/postage.h"
#include "officecore3/dates.h"
#include "sheetcore/mask_helpers/copy_pages.h"
#include "sheetcore/money/minimum_fee.h"
#include "sheetcore/money/value_caps.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

using namespace kvi;

namespace {

// The office currency: "DM" or "EUR".
std::string OfficeCurrency() {
  char buffer[8] = {};
  KVI_GetCurrency(buffer);
  return buffer;
}

double Umrechnen(double betrag, const char* modus) {
  double ergebnis = 0;
  Betrag_DM(betrag, &ergebnis, modus);
  return ergebnis;
}

// How a case is priced: in DM when the office keeps its books in DM, or in EUR with the fee-law
// code '0' (then the value goes to DM first and every amount back to EUR at the end); otherwise
// in EUR.
struct Preisung {
  bool dm = false;       // DM pricing
  bool zurueck = false;  // an EUR office pricing in DM

  // The value in the currency of the pricing.
  double Wert(double wert) const { return zurueck ? Umrechnen(wert, "ED") : wert; }
  // DM amounts up to the next tenth (Glatt), EUR amounts to cents.
  double Runden(double betrag) const { return dm ? Glatt(betrag) : CentRunden(betrag); }
  // An amount of the pricing in the office currency.
  double Zurueck(double betrag) const { return zurueck ? Umrechnen(betrag, "DE") : betrag; }
  // The cap of a flat rate for post and telecommunication: 40.00 DM or 20.00 EUR.
  double Deckel() const { return dm ? 40.0 : 20.0; }
};

Preisung PreisungFuer(char rechtCode) {
  std::string waehrung = OfficeCurrency();
  Preisung p;
  p.zurueck = waehrung == "EUR" && rechtCode == '0';
  p.dm = waehrung == "DM" || p.zurueck;
  return p;
}

// The first character of a text field (read with room for one character).
char FirstCharacter(CKVI_Window* mask, int field) {
  return ReadText(mask, 0, field, 2)[0];
}

}  // namespace

// Collection fee of a paid-out amount (§ 22 BRAGO, Nr. 1009 VV RVG). Items: 0 amount field,
// 1 result field. A DM office gets the fee rounded up to tenths, any other the EUR fee brought to
// cents (2.501,00 gives 25,01, not the table's 25,005).
KVI_EXPORT int KaViKorHebeGebuehrBerechnen(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F1"};
  return Guarded(mask, argString, kErklaerung, kDone, [&] {
    Args args(argString);
    double betrag = MaskenZahl(mask, 0, args.Field(0), "Der Betrag").Wert();
    double gebuehr =
        OfficeCurrency() == "DM" ? GebuehrenHebe(betrag) : CentRunden(GebuehrenHebe_EUR(betrag));
    WriteDouble(mask, 0, args.Field(1), gebuehr);
    return kDone;
  });
}

// Collection fee with its flat rate for accident claims. Items: 0 amount field, 1 fee-law marker
// text ('0' DM pricing in an EUR office; '2' or higher 20 % flat rate, else 15 %), 2 byte field
// (1: add the flat rate), 3 result field. The flat rate is capped at 40.00 DM / 20.00 EUR.
KVI_EXPORT int KaViKorUnfHebeGebuehrBerechnen(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F3"};
  return Guarded(mask, argString, kErklaerung, kDone, [&] {
    Args args(argString);
    double betrag = MaskenZahl(mask, 0, args.Field(0), "Der Betrag").Wert();
    if (betrag <= 0) {
      WriteDouble(mask, 0, args.Field(3), 0.0);
      return kDone;
    }
    char marke = FirstCharacter(mask, args.Field(1));
    Preisung preis = PreisungFuer(marke);
    betrag = preis.Wert(betrag);
    double gebuehr = preis.Runden(preis.dm ? GebuehrenHebe(betrag) : GebuehrenHebe_EUR(betrag));

    double pauschale = 0;
    if (ReadByte(mask, 0, args.Field(2)) != 0) {
      double prozent = marke >= '2' ? 20 : 15;
      pauschale = std::min(preis.Runden(gebuehr * prozent * 0.01), preis.Deckel());
    }
    gebuehr = preis.Zurueck(gebuehr);
    pauschale = preis.Zurueck(pauschale);
    WriteDouble(mask, 0, args.Field(3), gebuehr + pauschale);
    return kDone;
  });
}

// Postage by the counts of a mailing, on the posting day (the clock's today) in the office's
// currency. Items: 0, 1, 2 integer fields (first, second, third count), 3 result field. With s =
// second + third count: s above the first count the maxi letter; else s above 3 the large
// letter; else the standard letter. The letter tariffs by the day are kvi::Porto's; a tier or a
// day whose tariff is not held is refused naming both, and nothing is written (the DM tariff of
// 1997 was written as EUR in an EUR office in 2026).
KVI_EXPORT int KaViKorPortoBerechnung(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F3"};
  return Guarded(mask, argString, kErklaerung, kDone, [&] {
    Args args(argString);
    long erste = MaskenKennzahl(mask, 0, args.Field(0));
    long s = static_cast<long>(MaskenKennzahl(mask, 0, args.Field(1))) +
             MaskenKennzahl(mask, 0, args.Field(2));
    const Briefart art = s > erste ? Briefart::kMaxibrief
                         : s > 3   ? Briefart::kGrossbrief
                                   : Briefart::kStandardbrief;
    const unsigned short heute = KVI_Datum().KVI_GetCurrentDateAsJulian();
    const std::optional<double> porto = Porto(art, heute, OfficeCurrency() == "DM");
    if (!porto) {
      char tag[11] = {};
      JulianDateToString(tag, 10, heute);
      return Verweigern(mask,
                        std::string("Das Porto eines ") + BriefartName(art) + " am " + tag +
                            " ist nicht hinterlegt; bitte das Porto von Hand eintragen. Es "
                            "wurde nichts geändert.",
                        kDone, "Fehler");
    }
    WriteDouble(mask, 0, args.Field(3), *porto);
    return kDone;
  });
}

// Copy costs (§ 27 BRAGO, Nr. 7000 VV): in an EUR office 0.50 a page up to 50 pages and 0.15
// for every further page, in a DM office 1.00 and 0.30 DM; not rounded. The line text cites the
// law the copies are priced by: the BRAGO in a DM office and before the RVG came into force on
// 01.07.2004, Nr. 7000 VV RVG from then on (the mask gives no order date; the text cited § 27
// BRAGO in every office and year). A page count below 0 is refused. Items: 1 page count (integer
// field), 2 result field, 3 text field for the line text.
KVI_EXPORT int KaViKorKopierKostenBerechnung(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F2-3"};
  return Guarded(mask, argString, kErklaerung, kDone, [&] {
    Args args(argString);
    long seiten = static_cast<int32_t>(
        MaskenAnzahl(mask, 0, args.Field(1), "Die Seitenzahl", kvi::kJedeAnzahl).Wert());
    const bool dm = OfficeCurrency() == "DM";
    KVI_Datum datum;
    const bool rvg =
        !dm && datum.KVI_GetCurrentDateAsJulian() >= datum.KVI_DateToJulian(1, 7, 2004);
    WriteDouble(mask, 0, args.Field(2),
                dm ? SeitenKosten(0, seiten, 1.00, 0.30) : SeitenKosten(0, seiten, 0.50, 0.15));
    WriteText(mask, 0, args.Field(3),
              std::to_string(seiten) + " Fotokopien gem. " + (rvg ? "Nr. 7000 VV" : "§ 27 BRAGO"));
    return kDone;
  });
}

// Fee statement of a traffic-accident claim: business fee, flat rate for post and
// telecommunication, copy costs, VAT, court fee and totals. Items: see the table of the mask:
// 0 value, 1 fee rate, 2 VAT rate, 3 pages (codes '0', '1'; below 0 refused), 4 court-fee rate,
// 5-11 results (fee, flat rate, VAT, gross, copies, court fee, total), 12 fee-law code '0'-'5'
// (another refused), 13 region (optional; without it 12 to 15 are not read; "OST 9..." 90 %,
// another "OST..." 80 %, "WEST" or empty the full fee, any other text refused), 14 '1' flat rate
// at 90 % in the region "OST...", 15 '1' flat rate of the fee before the region's factor there,
// 16-19 page counts and 20 a count priced per unit (codes '2'-'5'), 21-25 their costs, 26
// optional: date field of the day the proceedings became pending, whose GKG prices the court fee
// outside DM pricing (§ 71 I GKG; without it, or without a date in it, the GKG of the code).
KVI_EXPORT int KaViKorUnfallGebu(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F5-11 F21-25"};
  return Guarded(mask, argString, kErklaerung, kDone, [&] {
    Args args(argString);
    // The matter value, never negative; a credit statement carries a negative rate.
    double wert = MaskenZahl(mask, 0, args.Field(0), "Der Gegenstandswert", kBetragAbNull).Wert();
    double satz = MaskenZahl(mask, 0, args.Field(1), "Der Gebührensatz", kJederBetrag).Wert();
    double mwstSatz =
        MaskenZahl(mask, 0, args.Field(2), "Der Mehrwertsteuersatz", kvi::kMwstSatz).Wert();
    double gerichtSatz =
        MaskenZahl(mask, 0, args.Field(4), "Der Gerichtsgebührensatz", kBetragAbNull).Wert();

    // Without a region item the code counts as empty: rates in tenths, EUR tables.
    char c = '\0';
    std::string region;
    bool regionItem = args.Has(13);
    bool pauschale90 = false, pauschaleUngekuerzt = false;
    if (regionItem) {
      c = FirstCharacter(mask, args.Field(12));
      // A region field filled with blanks behind "WEST" still reads as "WEST".
      region = ReadText(mask, 0, args.Field(13), 7);
      region.erase(region.find_last_not_of(' ') + 1);
      pauschale90 = FirstCharacter(mask, args.Field(14)) == '1';
      pauschaleUngekuerzt = FirstCharacter(mask, args.Field(15)) == '1';
    }
    // A code that names no fee table ('6' to '9', another letter) is refused: it priced every
    // amount at 0,00 without a word. An empty code counts as '0' to '1' below.
    if (c != '\0' && c != ' ' && (c < '0' || c > '5'))
      return Verweigern(mask,
                        "Der Gebührenrecht-Code \"" + std::string(1, c) +
                            "\" nennt keine Gebührentabelle (bekannt sind 0 bis 5). Es wurde "
                            "nichts geändert.",
                        kDone, "Fehler");
    int n = c >= '0' && c <= '9' ? c - '0' : 0;
    bool zehntel = n < 2;
    // Only a region named east reduces the fee; a text that names no region is refused.
    bool ost = region.starts_with("OST");
    double faktor = 1.0;
    if (regionItem) {
      const std::optional<double> regionFaktor = UnfallRegionFaktor(region);
      if (!regionFaktor)
        return Verweigern(
            mask,
            "Die Region \"" + region + "\" ist weder WEST noch OST. Es wurde nichts geändert.",
            kDone, "Fehler");
      faktor = *regionFaktor;
    }

    Preisung preis = PreisungFuer(c);
    wert = preis.Wert(wert);  // once: the court fee takes it too
    // A claim under the RVG (codes '2' to '5') is priced on at most 30 Mio EUR, the lawyer's fee
    // by § 22 II RVG, the court fee by § 39 II GKG; the BRAGO and the GKG before 07/2004 knew no
    // highest value.
    const bool rvgRecht = c >= '2' && IstRvgVersion(c);
    const double anwaltsWert = rvgRecht ? wertgrenze::RvgWert(wert) : wert;
    // The EUR tables by the code: up to '2' those of 2002/2004, '3' 2013, '4' 2021, '5' 2025.
    struct EurTabellen {
      double (*bis2)(double), (*t2013)(double), (*t2021)(double), (*t2025)(double);
    };
    auto eurTabelle = [&](const EurTabellen& t, double w) {
      if (n <= 2) return t.bis2(w);
      if (c == '3') return t.t2013(w);
      if (c == '4') return t.t2021(w);
      if (c == '5') return t.t2025(w);
      return 0.0;
    };

    // Business fee.
    double gebuehr = preis.dm ? GebuehrenAkt(wert)
                              : eurTabelle({GebuehrenAkt_EUR, GebuehrenAkt_2013, GebuehrenAkt_2021,
                                            GebuehrenAkt_2025},
                                           anwaltsWert);
    gebuehr = gebuehr * satz;
    if (zehntel) gebuehr *= 0.1;
    // § 13 II RVG (§ 11 II BRAGO in EUR): a fee priced from an EUR table is at least the minimum
    // of the table's version; a credit statement (a negative rate) keeps its fee.
    auto mindestens = [&](double betrag) {
      return !preis.dm && betrag > 0 ? std::max(betrag, mindestgebuehr::DerVersion(c)) : betrag;
    };
    // The fee unreduced by the region, for a flat rate taken of it.
    const double ungekuerzt = mindestens(preis.Runden(gebuehr));
    gebuehr = mindestens(preis.Runden(gebuehr * faktor));

    // Flat rate for post and telecommunication, of the unreduced fee where asked: the fee before
    // the region's factor (the reduced fee divided by 0,9 gave too little where the region cut
    // it by 20 %).
    double basis = gebuehr;
    if (pauschaleUngekuerzt && ost) basis = ungekuerzt;
    double prozent = rvgRecht ? 20 : 15;
    double pauschale = basis * prozent * 0.01;
    if (pauschale90 && ost) pauschale = pauschale * 90 * 0.01;
    pauschale = std::min(preis.Runden(pauschale), preis.Deckel());
    gebuehr = preis.Zurueck(gebuehr);
    pauschale = preis.Zurueck(pauschale);

    // Copy costs.
    double kopien = 0;
    bool nachZaehlungen = false;  // the copies priced from the page counts of items 16 to 20
    // A page count below 0 is refused, as the copy costs of the sheet refuse it (it priced -5
    // pages at -2,50).
    auto seitenzahl = [&] {
      return static_cast<int32_t>(
          MaskenAnzahl(mask, 0, args.Field(3), "Die Seitenzahl", kvi::kJedeAnzahl).Wert());
    };
    if (preis.dm) {
      long p = seitenzahl();
      if (p > 0) kopien = Glatt(SeitenKosten(0, p, 1.00, 0.30));
      kopien = preis.Zurueck(kopien);
    } else if (zehntel) {
      long p = seitenzahl();
      kopien = SeitenKosten(0, p, 0.50, 0.15);
    } else if (rvgRecht) {
      nachZaehlungen = true;
      long gezaehlt = 0;
      for (int i = 0; i < 4; ++i) {
        long k = static_cast<int32_t>(
            MaskenAnzahl(mask, 0, args.Field(16 + i), "Die Zahl der Seiten").Wert());
        double kosten = k == 0 ? 0.0 : SeitenKosten(gezaehlt, k, 0.50, 0.15);
        gezaehlt += k;
        WriteDouble(mask, 0, args.Field(21 + i), kosten);
        kopien += kosten;
      }
      double fuenfte = static_cast<int32_t>(
                           MaskenAnzahl(mask, 0, args.Field(20), "Die Zahl der Seiten").Wert()) *
                       (c == '2' ? 2.50 : 1.50);
      WriteDouble(mask, 0, args.Field(25), fuenfte);
      kopien += fuenfte;
    }
    // Any other code outside DM pricing has no copy tariff here: the copies cost 0.
    // The costs by page count are those of the codes '2' to '5' outside DM pricing; under another
    // code, and under DM pricing (which prices the pages of item 3), they are emptied, rather than
    // showing the costs a call by the page counts wrote before.
    if (!nachZaehlungen)
      for (int i = 21; i <= 25; ++i)
        if (args.Has(i)) WriteDouble(mask, 0, args.Field(i), 0.0);

    // VAT and gross sum.
    double summe = gebuehr + pauschale + kopien;
    double mwst = MwstBetrag(summe, mwstSatz);
    double brutto = summe + mwst;

    // Court fee: no region factor. Outside DM pricing the GKG of the day the proceedings
    // became pending, else that of the code (up to '2' the EUR table of 2002, '3' 2013, '4'
    // 2021, '5' 2025; none for any other code).
    double gericht = 0;
    if (preis.dm)
      gericht = GerichtAkt(wert);
    else if (const std::optional<gkg::Fassung> anhaengig =
                 gkg::DesAnhaengigkeitstags(mask, args, 26))
      gericht = anhaengig->Gebuehr(wert);
    else if (n <= 2 || rvgRecht)
      gericht = gkg::DerVersion(c, rvgRecht).Gebuehr(wert);
    gericht = gericht * gerichtSatz;
    if (zehntel) gericht *= 0.1;
    gericht = preis.Zurueck(preis.Runden(gericht));

    WriteDouble(mask, 0, args.Field(5), gebuehr);
    WriteDouble(mask, 0, args.Field(6), pauschale);
    WriteDouble(mask, 0, args.Field(7), mwst);
    WriteDouble(mask, 0, args.Field(8), brutto);
    WriteDouble(mask, 0, args.Field(9), kopien);
    WriteDouble(mask, 0, args.Field(10), gericht);
    WriteDouble(mask, 0, args.Field(11), brutto + gericht);
    return kDone;
  });
}

// The full lawyer fee of a value, returned. Items: 0 value field, 1 currency text of the
// calculation, 2 fee-table code, 3 RVG catalogue version (text field, optional). "DM": the DM
// table; else the table "EUR" the EUR table, "RVG" the table of the version of item 3 ('3' that
// of 2013, '4' that of 2021, '5' that of 01.06.2025, '1' and '2' the EUR table of 2004) on at
// most 30 Mio EUR (§ 22 II RVG); without a version item, or with one that names no version, the
// table in force on the day the fee is priced (the clock's today; 10.000 EUR in 2026: 652,00, not
// the 486,00 of 2004); any other table prices the value converted to DM and converts the fee back
// to EUR.
KVI_EXPORT double KaViKorGebuehren(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, ""};
  return Guarded(mask, argString, kErklaerung, 0.0, [&] {
    Args args(argString);
    double wert = MaskenZahl(mask, 0, args.Field(0), "Der Gegenstandswert", kBetragAbNull).Wert();
    std::string waehrung = ReadText(mask, 0, args.Field(1), 4);
    std::string tabelle = ReadText(mask, 0, args.Field(2), 4);
    if (waehrung == "DM") return GebuehrenAkt(wert);
    if (tabelle == "RVG") {
      char version = args.Has(3) ? FirstCharacter(mask, args.Field(3)) : ' ';
      if (!IstRvgVersion(version))
        version = RvgVersionAm(KVI_Datum().KVI_GetCurrentDateAsJulian(),
                               mask->KVI_ReturnDatabasePointer());
      return GebuehrenTabelleWaehlen(GebuehrArt::V, waehrung.c_str(), version)(wert);
    }
    if (tabelle == "EUR") return GebuehrenAkt_EUR(wert);
    return Umrechnen(GebuehrenAkt(Umrechnen(wert, "ED")), "DE");
  });
}
