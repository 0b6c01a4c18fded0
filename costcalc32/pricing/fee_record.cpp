// The notary fee record and its calculator.
#include "costcalc32/pricing/fee_record.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "costcalc32/fees/notary_tables.h"
#include "costcalc32/fees/reductions.h"
#include "costcalc32/sheet/notary_columns.h"
#include "feecalc32/exports.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

namespace {

// A reduction is tested against the value in the currency of its limits: 26000 EUR for the
// KostO's EUR table on a sheet that is not in DM (§ 144 KostO), 25000 EUR for table B (§ 91
// GNotKG), otherwise 50000 DM.
constexpr double kReduktionAbEuro = 26000;
constexpr double kReduktion91AbEuro = kErmaessigungsGrenzen91[0];
constexpr double kReduktionAbDM = 50000;

// What the calculator needs to know of the record's table and the sheet currency.
struct Lage {
  bool dmBlatt;      // the currency text is "DM"
  bool euroBlatt;    // the currency text is "EUR"
  bool dmTabelle;    // table A or N
  bool euroTabelle;  // table E or G
  // A DM table on a sheet not in DM: priced in DM from WertDM[0].
  bool dmTabelleOhneDM() const { return dmTabelle && !dmBlatt; }
  // A DM table on an EUR sheet: limits converted to DM, the fee rounded as DM.
  bool dmTabelleAufEuro() const { return dmTabelle && euroBlatt; }
  // The EUR reduction functions: an EUR table on a sheet not in DM.
  bool euroErmaessigung() const { return euroTabelle && !dmBlatt; }
};

// The rate applied to a fee: for table G the factor Satz; otherwise Satz / Nenner, where a
// denominator of 0 makes no rate (the fee is 0, so that a minimum fee stands).
double SatzAnwenden(const GebuehrDaten& d, double gebuehr) {
  if (d.Tabelle == gebuehrentabelle::kGNotKG) return gebuehr * d.Satz;
  if (d.Nenner == 0) return 0;
  return gebuehr * d.Satz / d.Nenner;
}

// The minimum fee, then the maximum fee, each when it is not 0.
double Begrenzt(const GebuehrDaten& d, double gebuehr) {
  if (d.MinGebuehr != 0 && gebuehr < d.MinGebuehr) gebuehr = d.MinGebuehr;
  if (d.MaxGebuehr != 0 && gebuehr > d.MaxGebuehr) gebuehr = d.MaxGebuehr;
  return gebuehr;
}

double InDM(double betrag) {
  Betrag_DM(betrag, &betrag, "ED");
  return betrag;
}

// The value priced: the minimum or maximum value when Wert[0] lies outside them (converted to
// DM for a DM table on an EUR sheet), otherwise the value of the table's currency; an EUR table
// prices at most the highest value of the law (§ 18 I KostO, § 35 II GNotKG).
double Preiswert(const GebuehrDaten& d, const Lage& lage) {
  auto grenze = [&](double g) { return lage.dmTabelleAufEuro() ? InDM(g) : g; };
  double v = lage.dmTabelleOhneDM() ? d.WertDM[0] : d.Wert[0];
  if (d.MinWert != 0 && d.Wert[0] < d.MinWert)
    v = grenze(d.MinWert);
  else if (d.MaxWert != 0 && d.Wert[0] > d.MaxWert)
    v = grenze(d.MaxWert);
  return lage.euroErmaessigung() ? GrenzenDerTabelle(d.Tabelle).Wert(v) : v;
}

// Fee space: the reduction read off the plain table fee. With both flags the § 144 variant.
double GebuehrenraumErmaessigt(const GebuehrDaten& d, const Lage& lage, bool nach144) {
  const double f = d.TabellenGebuehr;
  if (lage.dmBlatt || lage.dmTabelle) return nach144 ? Ermaessigung144(f) : Ermaessigung144a(f);
  if (d.Tabelle == gebuehrentabelle::kKostOEuro)
    return nach144 ? Ermaessigung144_EUR(f) : Ermaessigung144a_EUR(f);
  if (d.Tabelle == gebuehrentabelle::kGNotKG && nach144) return Ermaessigung91(f);
  return f;
}

// Value space, taken for a fee at or above its maximum: the band percentage of the value on
// the rate-applied fee, not below the reduced fee at the lower limit of the value's band (the
// floor: the fee of that limit's table, table E for the EUR tables on a sheet not in DM or
// table B under § 91 GNotKG, the table itself for A and N, with the rate applied and within the
// minimum and maximum fee, reduced as the band below reduces it). The value is not limited by
// the minimum and maximum value.
double WertraumErmaessigt(const GebuehrDaten& d, const Lage& lage, bool nach144) {
  const double w = lage.dmTabelleOhneDM() ? d.WertDM[0] : d.Wert[0];
  const bool euro = lage.euroErmaessigung();
  const bool nach91 = d.Tabelle == gebuehrentabelle::kGNotKG && nach144 && euro;
  char bodenTabelle = 0;
  if (nach91)
    bodenTabelle = gebuehrentabelle::kGNotKG;
  else if (lage.euroTabelle && euro)
    bodenTabelle = gebuehrentabelle::kKostOEuro;
  else if (lage.dmTabelle)
    bodenTabelle = d.Tabelle;
  std::function<double(double)> anGrenze;
  if (bodenTabelle != 0)
    anGrenze = [&](double grenze) {
      return Begrenzt(d, SatzAnwenden(d, GebuehrDerTabelle(bodenTabelle, grenze)));
    };
  const Ermaessigungsart art = nach91    ? Ermaessigungsart::k91
                               : nach144 ? Ermaessigungsart::k144
                                         : Ermaessigungsart::k144a;
  return ErmaessigtImWertraum(art, euro, w, d.Gebuehr, anGrenze);
}

}  // namespace

int GebuehrDatenLeeren(GebuehrDaten* record) {
  if (!record) return 0;
  *record = GebuehrDaten{};
  std::fill(std::begin(record->Wert), std::end(record->Wert), -1.0);
  std::fill(std::begin(record->WertDM), std::end(record->WertDM), -1.0);
  return 0;
}

double GebuehrWerteLesen(const TListBox* list, int line, GebuehrDaten* record, const char* currency,
                         const char* tableVersion) {
  if (!record) return 0.0;
  GebuehrDatenLeeren(record);
  if (!list) return 0.0;
  const std::string_view waehrung = currency ? currency : "";
  const std::string_view version = tableVersion ? tableVersion : "";
  // The DM copies count on an EUR sheet whose table is a DM table.
  const bool mitDM = waehrung == "EUR" && version != "EUR" && version != "NOT";
  KostenBlattZeile zeile;
  int i = 0;
  for (int index = line - 1; index >= 0 && i < kGebuehrWerte; --index) {
    if (!ZeileLesen(*list, index, zeile)) continue;
    if (zeile.KennungIst(kennung::kInstanz)) break;
    if (zeile.KennungIst(kennung::kWert)) {
      record->Wert[i] = zeile.Zahl(kSpalteNotarWert);
      if (mitDM) record->WertDM[i] = zeile.Zahl(kSpalteNotarWertDM);
      ++i;
    } else if (zeile.KennungIst(kennung::kWertermittlungSumme)) {
      record->Wert[i] = zeile.Zahl(kSpalteWertSumme);
      if (mitDM) record->WertDM[i] = zeile.Zahl(kSpalteWertSummeDM);
      ++i;
    }
  }
  return 0.0;
}

double GebuehrWerteLesen(const TFELDINFO* fieldDescriptor, int line, GebuehrDaten* record,
                         const char* currency, const char* tableVersion) {
  const TListBox* liste =
      fieldDescriptor ? dynamic_cast<const TListBox*>(fieldDescriptor->control) : nullptr;
  return GebuehrWerteLesen(liste, line, record, currency, tableVersion);
}

double GebuehrBerechnen(GebuehrDaten* record, double factor, const char* currency) {
  if (!record) return 0.0;
  GebuehrDaten& d = *record;
  const std::string_view waehrung = currency ? currency : "";
  const Lage lage{
      waehrung == "DM", waehrung == "EUR",
      d.Tabelle == gebuehrentabelle::kKostOAlt || d.Tabelle == gebuehrentabelle::kKostONeu,
      d.Tabelle == gebuehrentabelle::kKostOEuro || d.Tabelle == gebuehrentabelle::kGNotKG};

  // The table fee of the value. A DM sheet prices only the DM tables; for the EUR tables the
  // record keeps the fee it holds.
  const double v = Preiswert(d, lage);
  if (lage.dmTabelle || (lage.euroTabelle && !lage.dmBlatt)) {
    // A fee on nothing is none: on a business value of 0 (an empty value determination, a value
    // line of 0,00) no table fee, no minimum fee and no least fee of the law raises it.
    if (v <= 0) {
      d.Gebuehr = d.TabellenGebuehr = 0;
      return 0;
    }
    d.Gebuehr = GebuehrDerTabelle(d.Tabelle, v);
  }
  d.TabellenGebuehr = d.Gebuehr;
  d.Gebuehr = SatzAnwenden(d, d.Gebuehr);

  // A DM table on an EUR sheet keeps its fee limits in DM from here on.
  if (lage.dmTabelleAufEuro()) {
    if (d.MaxGebuehr > 0) d.MaxGebuehr = InDM(d.MaxGebuehr);
    if (d.MinGebuehr > 0) d.MinGebuehr = InDM(d.MinGebuehr);
  }

  // § 144 KostO (§ 91 GNotKG) reduces above the threshold, § 144a KostO always.
  const double schwelle = !lage.euroErmaessigung()                 ? kReduktionAbDM
                          : d.Tabelle == gebuehrentabelle::kGNotKG ? kReduktion91AbEuro
                                                                   : kReduktionAbEuro;
  const double geprueft = lage.dmTabelleOhneDM() ? d.WertDM[0] : d.Wert[0];
  const bool nach144 = d.Erm144 == '1';
  if ((nach144 && geprueft > schwelle) || d.Erm144a == '1') {
    if (d.MaxGebuehr == 0 || (d.MaxGebuehr > 0 && d.Gebuehr < d.MaxGebuehr))
      d.Gebuehr = Begrenzt(d, SatzAnwenden(d, GebuehrenraumErmaessigt(d, lage, nach144)));
    else
      d.Gebuehr = WertraumErmaessigt(d, lage, nach144);
  }

  d.Gebuehr *= factor;
  if (lage.dmBlatt || lage.dmTabelleAufEuro())
    d.Gebuehr = Glatt(d.Gebuehr);
  else
    Betrag_DM(d.Gebuehr, &d.Gebuehr, "");
  d.Gebuehr = Begrenzt(d, d.Gebuehr);
  // § 33 KostO, § 34 V GNotKG: no fee of an EUR table below the least fee of the law.
  if (lage.euroErmaessigung()) d.Gebuehr = GrenzenDerTabelle(d.Tabelle).Gebuehr(d.Gebuehr);
  return d.Gebuehr;
}

}  // namespace kvi
