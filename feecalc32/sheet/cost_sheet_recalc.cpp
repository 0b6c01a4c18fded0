// Recalculating one instance of a lawyer's cost sheet: the set-up, the one pass over the rows
// of the instance, and the fee rows (catalogue fees, tax-adviser fees, increases for several
// clients, difference fees, individual fees and credited fees). The rows of amounts as entered
// and the totals are handled in cost_sheet_totals.cpp.
#include "feecalc32/sheet/cost_sheet_recalc.h"

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/mask_function.h"
#include "common/table_names.h"
#include "feecalc32/catalogue/fee_catalogue.h"
#include "feecalc32/fees/difference_fee.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/fees/fee_tables.h"
#include "feecalc32/fees/part_value_limits.h"
#include "feecalc32/fees/rate_bounds.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/fees/rvg_increase_cap.h"
#include "feecalc32/fees/stbvv_tables.h"
#include "feecalc32/messages.h"
#include "feecalc32/sheet/cost_sheet_totals.h"
#include "feecalc32/sheet/instance_walk.h"
#include "feecalc32/sheet/part_value_notes.h"
#include "sheetcore/money/minimum_fee.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace {

using kvi::InstanzLauf;
using kvi::KostenBlattZeile;
using kvi::Schritt;
using kvi::Spalte;
namespace kennung = kvi::kennung;

using kvi::GebuehrArt;

// The denominator of the rate of an individual fee row: 1 for the RVG's kinds (a factor); a BRAGO
// kind's row carries it at 94-97 ("10"), but a free position with a rate (mode 29 of the RVG
// masks) carries its version digit at 95 in that place and nothing else there: its rate is a
// factor under an RVG version and in tenths under '0' or '1' (the digit was read as the
// denominator, 13 x 301 = 3.913,00 for 13/10 of it).
double IndividuellNenner(const KostenBlattZeile& zeile, GebuehrArt art) {
  if (kvi::IstRvgArt(art)) return 1;
  const std::string_view feld = zeile.Feld(kvi::kSpalteSatzNenner);
  const char ziffer = feld.size() == 4 ? feld[1] : ' ';
  if (feld.size() == 4 && feld[0] == ' ' && ziffer >= '0' && ziffer <= kvi::kRvgVersionLetzte &&
      feld.substr(2) == "  ")
    return kvi::SatzAlsFaktor(art, ziffer) ? 1 : 10;
  return zeile.Zahl(kvi::kSpalteSatzNenner);
}

// The lowest fee of a fee kind priced from the value table of `version` (the row's, as
// TabellenVersion gives it), unless the catalogue sets a higher one: the EUR kinds that of the
// version (§ 13 II RVG, 10,00 or 15,00 EUR), the BRAGO's DM kinds 20, 15 or 12 DM.
double MindestgebuehrDerArt(GebuehrArt art, char version) {
  if (kvi::IstEuroArt(art)) return kvi::mindestgebuehr::DerVersion(version);
  switch (art) {
    case GebuehrArt::J:
    case GebuehrArt::Q:
      return 20.00;
    case GebuehrArt::N:
    case GebuehrArt::P:
      return 15.00;
    case GebuehrArt::A:
      return 12.00;
    default:
      return 0;
  }
}

// The value-to-fee table of a lawyer fee kind; for E, V, R and W the fee-law digit of the row
// (column 95) chooses the 2013 ('3'), 2021 ('4') or 2025 ('5') table. Null for a kind outside the
// tables.
WertGebuehrTabelle AnwaltsTabelle(GebuehrArt art, char rechtCode) {
  return GebuehrenTabelleWaehlen(art, "EUR", rechtCode);
}

// The StBGebV table of a table letter, in EUR or in DM; null for another letter. An EUR table is
// that of the day the fee is priced (stbvv_tables.h); one whose figures are not held refuses the
// pass.
WertGebuehrTabelle StBGebVTabelle(char buchstabe, bool euro) {
  if (euro) return kvi::StBVVEuroTabelle(buchstabe);
  switch (buchstabe) {
    case 'A':
      return StBGebV_A_DM;
    case 'B':
      return StBGebV_B_DM;
    case 'C':
      return StBGebV_C_DM;
    case 'E':
      return StBGebV_E_DM;
    default:
      return nullptr;
  }
}

// The two numbers are equal as they are written with 2 decimals.
bool GleichMitZweiStellen(double a, double b) {
  return kvi::ZahlFuerSpalte(a, 20, 2) == kvi::ZahlFuerSpalte(b, 20, 2);
}

// Catalogue reads of one call, kept for the rows that follow: a sheet names the same fee codes
// again and again, and the catalogue does not change during a recalculation. Only successful
// reads are kept, so that every failure is reported and handled as it happens.
class KatalogLeser {
 public:
  explicit KatalogLeser(CKVI_Window* mask) : mask_(mask) {}

  // GebuehrGrenzenLesen: 0 with `grenzen` set; 1000 or -1 after its message, `grenzen` as it was.
  int Grenzen(const char* table, const char* record, const std::string& code, GebuehrArt art,
              GebuehrGrenzen& grenzen) {
    std::string key = std::string(table) + '|' + code + '|' + kvi::ArtZeichen(art);
    if (auto it = grenzen_.find(key); it != grenzen_.end()) {
      grenzen = it->second;
      return 0;
    }
    const int status =
        GebuehrGrenzenLesen(mask_, table, record, code.c_str(), art, &grenzen.minGebuehr,
                            &grenzen.maxGebuehr, &grenzen.minWert, &grenzen.maxWert);
    if (status == 0) grenzen_.emplace(std::move(key), grenzen);
    return status;
  }

  // GebuehrPaarSuchen in GEBUE: 0 with `paare` filled, or its failure result.
  int Paare(const std::string& code, std::string& paare) {
    if (auto it = paare_.find(code); it != paare_.end()) {
      paare = it->second;
      return 0;
    }
    const int status = GebuehrPaarSuchen(mask_, code.c_str(), paare, kvi::tabelle::kGEBUE);
    if (status == 0) paare_.emplace(code, paare);
    return status;
  }

 private:
  CKVI_Window* mask_;
  std::unordered_map<std::string, GebuehrGrenzen> grenzen_;
  std::unordered_map<std::string, std::string> paare_;
};

// What a fee row leaves for the rows that follow it. Amounts are in the currency the fee was
// priced in (DM for a DM kind in an EUR office).
struct GebuehrZustand {
  double gebuehr = 0;               // the current fee: the amount of the last priced row
  GebuehrGrenzen katalog;           // the limits of the catalogue entry in use, as stored
  double minGebuehr = 0;            // its lowest fee (at least the default of the kind)
  double maxGebuehr = 0;            // its highest fee (0: none)
  double satz = 0;                  // rate numerator (RVG: factor) of the last fee row
  double nenner = 0;                // rate denominator of the last fee row
  double tabellenGebuehr = 0;       // full table fee of the last fee row
  std::optional<double> gedeckelt;  // RVG fee held at its catalogue maximum, for its increase
  bool diffBasis = false;           // a fee row marked at column 98 was met
  double diffBasisWert = 0;         // its value and fee
  double diffBasisGebuehr = 0;
  std::optional<double> diffDeckel;  // fee of the fee row marked at column 103
  double differenzGebuehr = 0;       // the last difference fee
  int weitereMandanten = 0;          // additional clients of the last increase row
  bool durchGrenzeGesenkt = false;   // the last fee row was lowered by the part-value limit
  double erhoehungsRaum = 0;         // room for an increase left by the RVG part-value limit
  std::string vorigeKennung;         // code of the previous row
};

// How a catalogue fee is priced.
enum class Preisart {
  Gebuehr,        // "aGEBU", "aSGEB"
  Abzug,          // "sGEBU": no share factor
  Steuerberater,  // "aGEBS", "aSGES": StBGebV tables, no full table fee noted
};

class Neuberechnung {
 public:
  Neuberechnung(KostenBlattRechnung& rechnung, TListBox& liste)
      : rechnung_(rechnung),
        lauf_(rechnung, liste, rechnung.Art ? rechnung.Art[0] : ersatzArt_),
        katalog_(rechnung.Maske) {}

  int Rechnen();

 private:
  bool Einrichten();
  Schritt GebuehrZeileRechnen(KostenBlattZeile& zeile, int& index);

  void WertZeile(KostenBlattZeile& zeile, int index);
  Schritt GebuehrZeile(KostenBlattZeile& zeile, int& index);
  Schritt SteuerberaterZeile(KostenBlattZeile& zeile);
  Schritt ErhoehungZeile(KostenBlattZeile& zeile, int& index);
  Schritt DifferenzZeile(KostenBlattZeile& zeile);
  Schritt IndividuellZeile(KostenBlattZeile& zeile);
  Schritt AbzugZeile(KostenBlattZeile& zeile);

  // Prices the catalogue fee of a fee row into zustand_.gebuehr; false when the call ends.
  bool KatalogGebuehrPreisen(const KostenBlattZeile& zeile, const kvi::RvgKatalog& katalog,
                             const std::string& code, double satz, double nenner, Preisart art,
                             std::optional<double> eigenerWert = std::nullopt);
  // The part-value limit of a fee row and its citation in the row text.
  bool TeilwertGrenze(KostenBlattZeile& zeile, int& index, const std::string& code,
                      const std::string& paare);
  // The citation of the part-value limit in the row text: added when `setzen`, taken back when
  // `zuruecknehmen` and the row carries it. False after a reported failure.
  bool Vermerk(KostenBlattZeile& zeile, int& index, TeilwertVermerkArt art, bool setzen,
               bool zuruecknehmen);
  // Rounds a priced fee: DM amounts up to tenths, EUR amounts to cents.
  double FeeRunden(double betrag) const;
  // The fee-law digit that chooses the value table of a row (column 95): the row's own, else,
  // for an RVG fee whose row was made without one (an individual fee typed into the mask), the
  // RVG version of its instance header: the instance's law decides (§ 60 RVG).
  char TabellenVersion(const KostenBlattZeile& zeile) const;
  // Message 21002 for a rate without denominator; the call ends.
  Schritt NennerFehlt();
  // Writes a priced amount (DM copy first for a DM kind in an EUR office) and adds it to the
  // sums of the fee rows; `zweiteSumme` puts it into Gebuehrensumme2.
  void GebuehrBuchen(KostenBlattZeile& zeile, double betrag, bool zweiteSumme = false,
                     bool abzug = false);

  GebuehrArt Art() const { return lauf_.Art(); }
  const kvi::WertEintrag* AktuellerWert() const { return werte_.Aktuell(); }
  double AktuellerWertBetrag() const { return werte_.Aktuell() ? werte_.Aktuell()->wert : 0; }
  CKVI_Window* Maske() const { return rechnung_.Maske; }

  KostenBlattRechnung& rechnung_;
  char ersatzArt_ = ' ';       // the kind when the caller passed no text
  char instanzVersion_ = ' ';  // the RVG version of the instance header (column 95)
  InstanzLauf lauf_;
  KatalogLeser katalog_;
  kvi::InstanzWerte werte_;  // value rows in the currency their kind is priced in
  GebuehrZustand zustand_;
};

// ---------------------------------------------------------------------------------------------
// Set-up and the pass

bool Neuberechnung::Einrichten() {
  // Nothing is changed yet: the list holds the rows as they stand.
  TListBox& liste = lauf_.zeilen.Liste();
  const int anzahl = liste.GetCount();
  KostenBlattZeile zeile;
  // The header of the instance: the first "_INST" row at or above the changed row.
  for (int i = std::min(rechnung_.Zeile, anzahl - 1); i >= 0; --i) {
    if (kvi::ZeileLesen(liste, i, zeile) && zeile.KennungIst(kennung::kInstanz)) {
      lauf_.start = i;
      lauf_.kopfGefunden = true;
      lauf_.instanzName = std::string(zeile.Feld(kvi::kSpalteInstanzName));
      instanzVersion_ = zeile.Zeichen(kvi::kSpalteRvgVersion.start);
      break;
    }
  }
  // Its end sum, or the number of rows when none follows. A changed row behind the end sum (the
  // grand total, a share behind it) belongs to the instance that end sum closes: the search
  // begins at the header, so that the pass ends at that end sum and the grand total counts it once.
  const int ende = kvi::InstanzGrenzeSuchen(Maske(), &liste, lauf_.start, anzahl, "E");
  lauf_.endsummeGefunden =
      kvi::ZeileLesen(liste, ende, zeile) && zeile.KennungIst(kennung::kEndsumme);
  // The pass ends at the last row of the list: a row behind it is no row of the instance.
  lauf_.ende = std::min(ende, anzahl - 1);
  rechnung_.MwstSatz = MwstSatzLesen(Maske(), &liste, lauf_.start, ende);
  // Without its VAT rate the instance is not recalculated (message 14232 already reported).
  return rechnung_.MwstSatz != kvi::kFailedNegative;
}

int Neuberechnung::Rechnen() {
  if (!Einrichten()) return kvi::kFailedNegative;
  kvi::BlattZeilen& zeilen = lauf_.zeilen;
  // A figure of the pass that does not fit its column refuses the pass: the sheet is put back
  // as the pass found it.
  const kvi::ListenSicherung sicherung(zeilen.Liste());
  int ergebnis = kvi::kDone;
  try {
    kvi::InstanzGehen(
        lauf_.start, lauf_.ende,
        [&](int i, KostenBlattZeile& zeile) { return zeilen.Lesen(i, zeile); },
        [&](int& i, KostenBlattZeile& zeile) {
          const std::string kennungDerZeile(zeile.Kennung());
          Schritt schritt = GebuehrZeileRechnen(zeile, i);
          if (schritt == Schritt::NichtMeins) schritt = kvi::SummenZeileRechnen(lauf_, zeile, i);
          if (schritt == Schritt::Abbruch) {
            ergebnis = kvi::kFailedNegative;
            return false;
          }
          zustand_.vorigeKennung = kennungDerZeile;
          lauf_.summen.Ust.Zeile(zeile);  // the VAT base of the rows below
          zeilen.Schreiben(i, zeile);
          return true;
        });
    if (ergebnis == kvi::kDone) ergebnis = kvi::AbschlussRechnen(lauf_);
  } catch (const kvi::Verweigert&) {
    sicherung.Zuruecknehmen();
    throw;
  } catch (...) {
    // The rows rewritten before the failure stay rewritten.
    zeilen.Abgleichen();
    throw;
  }
  zeilen.Abgleichen();
  return ergebnis;
}

Schritt Neuberechnung::GebuehrZeileRechnen(KostenBlattZeile& zeile, int& index) {
  const std::string_view code = zeile.Kennung();
  if (code == kennung::kWert) {
    WertZeile(zeile, index);
    return Schritt::Erledigt;
  }
  if (code == kennung::kGebuehr || code == kennung::kGebuehrListe)
    return GebuehrZeile(zeile, index);
  if (code == kennung::kStbGebuehr || code == kennung::kStbGebuehrListe)
    return SteuerberaterZeile(zeile);
  if (code == kennung::kErhoehung || code == kennung::kErhoehungAbzug)
    return ErhoehungZeile(zeile, index);
  if (code == kennung::kDifferenz || code == kennung::kDifferenzAbzug) return DifferenzZeile(zeile);
  if (code == kennung::kIndividuell || code == kennung::kStbIndividuell)
    return IndividuellZeile(zeile);
  if (code == kennung::kGebuehrAbzug) return AbzugZeile(zeile);
  return Schritt::NichtMeins;
}

// ---------------------------------------------------------------------------------------------
// Value rows

void Neuberechnung::WertZeile(KostenBlattZeile& zeile, int index) {
  // An instance holds at most 10 value rows; further ones are priced all the same.
  kvi::WertEintrag& eintrag = werte_.Aufnehmen(zeile, index, Art(), rechnung_.Anteilsfaktor);
  zeile.ArtSetzen(eintrag.art);
  eintrag.wert = lauf_.Eur() && kvi::IstDmArt(eintrag.art) ? zeile.WertDM() : zeile.Wert();
  if (zeile.Zeichen(kvi::kSpalteRegionMarke.start) == ' ' && rechnung_.Anteilsfaktor < 1) {
    // The sheet's share factor marks the value: rounded to a tenth, written in percent.
    const double faktor = kvi::AufZehntelRunden(rechnung_.Anteilsfaktor);
    zeile.ZahlSetzen(kvi::kSpalteAnteilProzent, faktor * 100, 2);
    rechnung_.Anteilsfaktor = faktor;
  }
}

// ---------------------------------------------------------------------------------------------
// Pricing a catalogue fee

Schritt Neuberechnung::NennerFehlt() {
  kvi::Report(Maske(), kvi::kMsgRateDenominator, "Gebühr");
  return Schritt::Abbruch;
}

char Neuberechnung::TabellenVersion(const KostenBlattZeile& zeile) const {
  const char eigene = zeile.Zeichen(kvi::kSpalteRechtCode.start);
  if (kvi::IstRvgVersion(eigene)) return eigene;
  return kvi::IstRvgArt(Art()) ? instanzVersion_ : eigene;
}

double Neuberechnung::FeeRunden(double betrag) const {
  return lauf_.Dm() || lauf_.DmArtImEuroBuero() ? Glatt(betrag) : kvi::CentRunden(betrag);
}

bool Neuberechnung::KatalogGebuehrPreisen(const KostenBlattZeile& zeile,
                                          const kvi::RvgKatalog& katalog, const std::string& code,
                                          double satz, double nenner, Preisart preisart,
                                          std::optional<double> eigenerWert) {
  // Without a value row the fee is 0.
  const kvi::WertEintrag* wert = AktuellerWert();
  if (!wert) {
    zustand_.gebuehr = 0;
    return true;
  }
  lauf_.ArtSetzen(wert->art);
  const GebuehrArt art = Art();

  // The limits of the catalogue entry; a missing entry ends the call. Any other failure (after
  // its own message) leaves the limits of the previous entry in use.
  const int status = katalog_.Grenzen(katalog.tabelle, katalog.satz, code, art, zustand_.katalog);
  if (status == -1) return false;
  GebuehrGrenzen grenzen = zustand_.katalog;
  if (lauf_.DmArtImEuroBuero()) {
    for (double* grenze :
         {&grenzen.minGebuehr, &grenzen.maxGebuehr, &grenzen.minWert, &grenzen.maxWert})
      if (*grenze > 0) Betrag_DM(*grenze, grenze, "ED");
  }

  // The value to price: held between the value limits of the entry.
  double betrag = wert->wert;
  if (eigenerWert) {
    betrag = *eigenerWert;
    if (lauf_.DmArtImEuroBuero()) Betrag_DM(betrag, &betrag, "ED");
  }
  if (grenzen.minWert > 0 && grenzen.minWert > betrag)
    betrag = grenzen.minWert;
  else if (grenzen.maxWert > 0 && grenzen.maxWert < betrag)
    betrag = grenzen.maxWert;

  WertGebuehrTabelle tabelle = nullptr;
  double standardMinimum = 0;
  if (preisart == Preisart::Steuerberater) {
    // StBGebV: kind E (and the other EUR kinds) in EUR, the DM kinds in DM.
    const bool euro = kvi::IstEuroArt(art);
    tabelle = StBGebVTabelle(zeile.Zeichen(kvi::kSpalteStbTabelle.start), euro);
    standardMinimum = euro ? 10.00 : 20.00;
  } else {
    tabelle = AnwaltsTabelle(art, TabellenVersion(zeile));
    standardMinimum = MindestgebuehrDerArt(art, TabellenVersion(zeile));
  }
  // A kind outside the tables keeps the current fee as its table fee.
  const double tabellenGebuehr = tabelle ? tabelle(betrag) : zustand_.gebuehr;
  zustand_.minGebuehr = grenzen.minGebuehr > standardMinimum ? grenzen.minGebuehr : standardMinimum;
  zustand_.maxGebuehr = grenzen.maxGebuehr;
  if (preisart != Preisart::Steuerberater) zustand_.tabellenGebuehr = tabellenGebuehr;

  double gebuehr = tabellenGebuehr * satz;
  if (!kvi::IstRvgArt(art)) {
    if (nenner == 0) {
      NennerFehlt();
      return false;
    }
    gebuehr /= nenner;
  }
  if (preisart != Preisart::Abzug) {
    // A value in the reduced-fee region sets the share factor for the rest of the call.
    rechnung_.Anteilsfaktor = werte_.Anteilsfaktor(rechnung_.Anteilsfaktor);
    gebuehr *= rechnung_.Anteilsfaktor;
  }
  zustand_.gebuehr = FeeRunden(gebuehr);
  return true;
}

void Neuberechnung::GebuehrBuchen(KostenBlattZeile& zeile, double betrag, bool zweiteSumme,
                                  bool abzug) {
  kvi::LaufendeSummen& s = lauf_.summen;
  if (lauf_.DmArtImEuroBuero()) {
    zeile.ZahlSetzen(kvi::kSpalteBetragDM, betrag);
    s.GebuehrensummeDM += betrag;
    Betrag_DM(betrag, &betrag, "DE");
  }
  zeile.ZahlSetzen(kvi::kSpalteBetrag, betrag);
  kvi::GebuehrSummieren(s, betrag, zweiteSumme, abzug);
}

// ---------------------------------------------------------------------------------------------
// Fee rows "aGEBU", "aSGEB"

Schritt Neuberechnung::GebuehrZeile(KostenBlattZeile& zeile, int& index) {
  ++lauf_.summen.GebuehrPositionen;
  // Code and rate in the layout of the kind the row is reached with: RVG six-character codes
  // and a factor, BRAGO five-character codes and numerator over denominator.
  const bool rvgZeile = kvi::IstRvgArt(Art());
  const std::string code(zeile.Feld(rvgZeile ? kvi::kSpalteRvgCode : kvi::kSpalteGebuehrCode));
  bool diffBasis = false;
  bool diffDeckel = false;
  if (rvgZeile) {
    zustand_.satz = zeile.Zahl(kvi::kSpalteRvgFaktor);
  } else {
    zustand_.satz = zeile.Zahl(kvi::kSpalteSatzZaehler);
    zustand_.nenner = zeile.Zahl(kvi::kSpalteSatzNenner);
    diffBasis = zeile.Zeichen(kvi::kSpalteDiffBasis.start) == '1';
    diffDeckel = zeile.Zeichen(kvi::kSpalteDeckelt.start) == '1';
  }
  // What an earlier fee row noted for its own increase does not reach this fee's increase.
  zustand_.gedeckelt.reset();
  zustand_.erhoehungsRaum = 0;

  // § 13 III BRAGO: the fee codes that are limited together with this one.
  std::string paare;
  if (werte_.Anzahl() >= 2 && AktuellerWertBetrag() > 0 && !rvgZeile &&
      katalog_.Paare(code, paare) == -1)
    return Schritt::Abbruch;

  const char version = zeile.Zeichen(kvi::kSpalteRechtCode.start);
  const kvi::RvgKatalog katalog =
      rvgZeile ? kvi::RvgKatalogDerVersion(kvi::IstRvgVersion(version) ? version : '1')
               : kvi::RvgKatalog{kvi::tabelle::kGEBUE, kvi::tabelle::kGEBUE_N};
  if (!KatalogGebuehrPreisen(zeile, katalog, code, zustand_.satz, zustand_.nenner,
                             Preisart::Gebuehr))
    return Schritt::Abbruch;
  double& gebuehr = zustand_.gebuehr;
  const bool rvg = kvi::IstRvgArt(Art());

  if (AktuellerWert()) {
    if (zustand_.maxGebuehr != 0 && zustand_.maxGebuehr < gebuehr) gebuehr = zustand_.maxGebuehr;
    if (rvg) {
      // Nr. 1008 VV: a fee for several clients is raised by its increase, not to the minimum;
      // a fee held at the catalogue maximum is the base of that increase.
      KostenBlattZeile naechste = zeile;
      lauf_.zeilen.Lesen(index + 1, naechste);
      if (naechste.Kennung().substr(1) != kennung::kErhoehung.substr(1)) {
        if (gebuehr < zustand_.minGebuehr) {
          gebuehr = zustand_.minGebuehr;
          ++lauf_.summen.FestePositionen;
        }
      } else if (zustand_.maxGebuehr > 0 && GleichMitZweiStellen(gebuehr, zustand_.maxGebuehr)) {
        zustand_.gedeckelt = gebuehr;
      }
    } else if (gebuehr < zustand_.minGebuehr) {
      gebuehr = zustand_.minGebuehr;
      ++lauf_.summen.FestePositionen;
    }
  }
  if (!rvg) {
    // § 32 II BRAGO: base and cap of a following difference fee.
    if (diffBasis) {
      zustand_.diffBasis = true;
      zustand_.diffBasisWert = AktuellerWertBetrag();
      zustand_.diffBasisGebuehr = gebuehr;
    }
    if (diffDeckel) zustand_.diffDeckel = gebuehr;
  }
  if (!TeilwertGrenze(zeile, index, code, paare)) return Schritt::Abbruch;
  zeile.ArtSetzen(Art());
  GebuehrBuchen(zeile, gebuehr);
  return Schritt::Erledigt;
}

bool Neuberechnung::TeilwertGrenze(KostenBlattZeile& zeile, int& index, const std::string& code,
                                   const std::string& paare) {
  double& gebuehr = zustand_.gebuehr;
  const double vorher = gebuehr;
  const GebuehrArt art = Art();
  const bool rvg = kvi::IstRvgArt(art);
  if (werte_.Anzahl() > 0) {
    const int von = werte_.Erster()->zeile;
    const int bis = werte_.Aktuell()->zeile;
    const double wert = AktuellerWertBetrag();
    if (!rvg && !paare.empty() && werte_.Anzahl() >= 2 && wert > 0) {
      lauf_.zeilen.Abgleichen(bis + 1);
      gebuehr = TeilwertBegrenzen(&lauf_.zeilen.Liste(), von, bis, wert, gebuehr, paare.c_str(),
                                  rechnung_.Anteilsfaktor, art, zustand_.satz, zustand_.nenner,
                                  rechnung_.Waehrung);
    } else if (rvg) {
      const char version[2] = {zeile.Zeichen(kvi::kSpalteRechtCode.start), '\0'};
      if (von < bis) lauf_.zeilen.Abgleichen(bis + 1);
      gebuehr = TeilwertBegrenzenRVG(Maske(), &lauf_.zeilen.Liste(), von, bis, wert, gebuehr,
                                     code.c_str(), art, zustand_.satz, zustand_.weitereMandanten,
                                     &zustand_.erhoehungsRaum, version);
    }
  }
  zustand_.durchGrenzeGesenkt = gebuehr < vorher;
  return Vermerk(zeile, index,
                 rvg ? TeilwertVermerkArt::RvgGebuehr : TeilwertVermerkArt::BragoGebuehr,
                 zustand_.durchGrenzeGesenkt, !zustand_.durchGrenzeGesenkt);
}

bool Neuberechnung::Vermerk(KostenBlattZeile& zeile, int& index, TeilwertVermerkArt art,
                            bool setzen, bool zuruecknehmen) {
  kvi::BlattZeilen& zeilen = lauf_.zeilen;
  const int alterIndex = index;
  int status = 0;
  if (setzen) {
    // Adding reads no row; a split inserts the position's first row before this one.
    status = TeilwertVermerkSetzen(Maske(), &zeilen.Liste(), zeile, index, lauf_.ende, art,
                                   rechnung_.Waehrung);
  } else if (zuruecknehmen && zeile.Zeichen(kvi::kSpalteTeilwertHinweis.start) == '1') {
    // Taking back reads the row above and may merge the two rows of a split position.
    zeilen.Abgleichen(index);
    status = TeilwertVermerkEntfernen(Maske(), &zeilen.Liste(), zeile, index, lauf_.ende, art,
                                      rechnung_.Waehrung);
  }
  zeilen.ListeGeaendert(alterIndex);
  return status == 0;
}

// ---------------------------------------------------------------------------------------------
// Tax-adviser fee rows "aGEBS", "aSGES"

Schritt Neuberechnung::SteuerberaterZeile(KostenBlattZeile& zeile) {
  ++lauf_.summen.GebuehrPositionen;
  const std::string code(zeile.Feld(kvi::kSpalteGebuehrCode));
  zustand_.satz = zeile.Zahl(kvi::kSpalteSatzZaehler);
  zustand_.nenner = zeile.Zahl(kvi::kSpalteSatzNenner);
  zustand_.gedeckelt.reset();
  zustand_.erhoehungsRaum = 0;
  if (!KatalogGebuehrPreisen(zeile, {kvi::tabelle::kSTBGEB, kvi::tabelle::kSTBGEBSA}, code,
                             zustand_.satz, zustand_.nenner, Preisart::Steuerberater))
    return Schritt::Abbruch;
  double& gebuehr = zustand_.gebuehr;
  if (AktuellerWert()) {
    if (gebuehr < zustand_.minGebuehr) gebuehr = zustand_.minGebuehr;
    if (zustand_.maxGebuehr != 0 && gebuehr > zustand_.maxGebuehr) gebuehr = zustand_.maxGebuehr;
  }
  GebuehrBuchen(zeile, gebuehr);
  return Schritt::Erledigt;
}

// ---------------------------------------------------------------------------------------------
// Increase rows "aERHO", "sERHO" (§ 6 I BRAGO, Nr. 1008 VV)

Schritt Neuberechnung::ErhoehungZeile(KostenBlattZeile& zeile, int& index) {
  const GebuehrArt art = Art();
  const bool rvg = kvi::IstRvgArt(art);
  const std::string& vorige = zustand_.vorigeKennung;
  // The credited fee above stands negative; its increase is computed on the positive fee.
  if (zeile.KennungIst(kennung::kErhoehungAbzug)) zustand_.gebuehr = -zustand_.gebuehr;

  const double satz = zeile.Zahl(kvi::kSpalteErhoehungSatz);
  const double nenner = rvg ? 1 : zeile.Zahl(kvi::kSpalteErhoehungNenner);
  if (nenner == 0) return NennerFehlt();
  const bool nachDifferenz = vorige == kennung::kDifferenz || vorige == kennung::kDifferenzAbzug;
  double basis = zustand_.gebuehr;
  if (nachDifferenz)
    basis = zustand_.differenzGebuehr;
  else if (rvg)
    basis = zustand_.gedeckelt.value_or(zustand_.tabellenGebuehr);

  const int mandanten = static_cast<int>(zeile.Zahl(kvi::kSpalteWeitereMandanten));
  double erhoehung = FeeRunden(basis * satz / nenner) * mandanten;
  // § 15 III RVG: what the part-value limit left for the increase.
  const bool gekuerzt = zustand_.erhoehungsRaum > 0 && zustand_.erhoehungsRaum < erhoehung;
  if (gekuerzt) erhoehung = zustand_.erhoehungsRaum;
  // At most twice the fee it raises (§ 6 I BRAGO); under RVG at most 2,0 of the table fee, or
  // twice a fee held at its catalogue's amount (Nr. 1008 VV note 3).
  const double grenze =
      nachDifferenz ? 2 * zustand_.differenzGebuehr
      : rvg         ? kvi::ErhoehungsGrenze1008(zustand_.tabellenGebuehr, zustand_.gedeckelt)
                    : 2 * zustand_.gebuehr;
  if (erhoehung > grenze) erhoehung = grenze;

  if (!vorige.empty() && (vorige[0] == 's' || (rvg && vorige[0] == 'S')))
    zustand_.gebuehr = -zustand_.gebuehr;
  if (vorige == kennung::kDifferenzAbzug || vorige == kennung::kGebuehrAbzug ||
      (rvg && vorige == kvi::KennungGross(kennung::kErhoehungAbzug)))
    erhoehung = -erhoehung;

  if (!Vermerk(zeile, index, TeilwertVermerkArt::RvgErhoehung,
               gekuerzt && zustand_.durchGrenzeGesenkt, !gekuerzt))
    return Schritt::Abbruch;
  if (gekuerzt) zustand_.erhoehungsRaum = 0;
  zustand_.weitereMandanten = mandanten;
  GebuehrBuchen(zeile, erhoehung, zeile.Zeichen(kvi::kSpalteZweiteSumme.start) == '1');
  return Schritt::Erledigt;
}

// ---------------------------------------------------------------------------------------------
// Difference rows "aDIFF", "sDIFF" (§ 32 II BRAGO)

Schritt Neuberechnung::DifferenzZeile(KostenBlattZeile& zeile) {
  // Half the rate of the fee row above: 6.5/10 after 13/10, else 5/10.
  const double satz = zustand_.satz == 13 ? 6.5 : 5;
  const GebuehrArt art = Art();
  double differenzWert = 0;
  double differenz = 0;
  if (const kvi::WertEintrag* wert = AktuellerWert()) {
    differenzWert = Runden(wert->wert - zustand_.diffBasisWert);
    // As the fee entry writes it: none without a base fee noted above, none on a value not
    // above the base fee's value (the row then shows a difference of 0,00).
    if (!kvi::differenzgebuehr::Faellig(zustand_.diffBasis, differenzWert)) {
      differenzWert = 0;
    } else {
      const WertGebuehrTabelle tabelle = AnwaltsTabelle(art, TabellenVersion(zeile));
      differenz = tabelle ? tabelle(differenzWert) * satz / 10 * rechnung_.Anteilsfaktor
                          : zustand_.differenzGebuehr;
      // Base fee and difference fee together never exceed the fee marked as their cap; the
      // difference fee never falls below 0.
      if (zustand_.diffDeckel)
        differenz = kvi::differenzgebuehr::Begrenzt(differenz, zustand_.diffBasisGebuehr,
                                                    *zustand_.diffDeckel);
    }
  }
  differenz = FeeRunden(differenz);
  zustand_.differenzGebuehr = differenz;

  // "(WERT: 4.000,00 DM)": the difference value, in EUR in an EUR office.
  double angezeigt = differenzWert;
  if (lauf_.DmArtImEuroBuero()) Betrag_DM(angezeigt, &angezeigt, "DE");
  std::string text = kvi::ZahlFuerSpalte(angezeigt, 16, 2);
  text.erase(0, text.find_first_not_of(' '));
  text = "(WERT: " + text + (lauf_.Dm() ? " DM)" : " EUR)");
  zeile.FeldSetzen(kvi::kSpalteText, text);
  zeile.ArtSetzen(art);
  GebuehrBuchen(zeile, zeile.KennungIst(kennung::kDifferenzAbzug) ? -differenz : differenz);
  return Schritt::Erledigt;
}

// ---------------------------------------------------------------------------------------------
// Individual fee rows "aINDI" (lawyer tables) and "aINDS" (StBGebV tables)

Schritt Neuberechnung::IndividuellZeile(KostenBlattZeile& zeile) {
  kvi::LaufendeSummen& s = lauf_.summen;
  ++s.GebuehrPositionen;
  const bool steuerberater = zeile.KennungIst(kennung::kStbIndividuell);
  const GebuehrArt art = Art();
  const double satz = zeile.Zahl(kvi::kSpalteSatzZaehler);
  if (satz == 0) {
    // Without a rate the row keeps its amount as entered, and that amount counts.
    const double betrag = zeile.Betrag();
    kvi::GebuehrSummieren(s, betrag, false, false);
    if (lauf_.DmArtImEuroBuero()) {
      double dm = zeile.BetragDM();
      if (dm == 0) Betrag_DM(betrag, &dm, "ED");
      s.GebuehrensummeDM += dm;
    }
    return Schritt::Erledigt;
  }
  const double nenner = IndividuellNenner(zeile, art);
  if (nenner == 0) return NennerFehlt();

  double gebuehr = 0;
  if (const kvi::WertEintrag* wert = AktuellerWert()) {
    double tabellenGebuehr = zustand_.gebuehr;
    double minimum = 0;
    if (steuerberater) {
      // StBGebV tables A and E; a DM kind is priced in DM, in an EUR office too.
      const char buchstabe = zeile.Zeichen(kvi::kSpalteStbTabelle.start);
      const bool euro = !lauf_.Dm() && !kvi::IstDmArt(art);
      if (buchstabe == 'A' || buchstabe == 'E')
        tabellenGebuehr = StBGebVTabelle(buchstabe, euro)(wert->wert);
      minimum = zustand_.minGebuehr;
    } else {
      const WertGebuehrTabelle tabelle = AnwaltsTabelle(art, TabellenVersion(zeile));
      if (tabelle) tabellenGebuehr = tabelle(wert->wert);
      minimum = MindestgebuehrDerArt(art, TabellenVersion(zeile));
    }
    gebuehr = tabellenGebuehr * satz / nenner * rechnung_.Anteilsfaktor;
    if (!steuerberater)
      gebuehr = FeeRunden(gebuehr);
    else if (lauf_.Eur() && !kvi::IstDmArt(art))
      gebuehr = kvi::CentRunden(gebuehr);
    else
      gebuehr = DezimalRunden(gebuehr, 2);  // the figure as it is written
    if (gebuehr < minimum) {
      gebuehr = minimum;
      if (!steuerberater) ++s.FestePositionen;
    }
    if (steuerberater) ++s.FestePositionen;
  }
  zustand_.gebuehr = gebuehr;
  zeile.ArtSetzen(art);
  GebuehrBuchen(zeile, gebuehr);
  return Schritt::Erledigt;
}

// ---------------------------------------------------------------------------------------------
// Credited fee rows "sGEBU"

Schritt Neuberechnung::AbzugZeile(KostenBlattZeile& zeile) {
  const bool zweiteSumme = zeile.Zeichen(kvi::kSpalteZweiteSumme.start) == '1';
  // The fees of an earlier invoice deducted from the bookkeeping ("FIBU " at 81) are what that
  // invoice billed, no catalogue fee: the amount is not priced again and counts as it stands.
  if (zeile.Feld(kvi::kSpalteMarke) == kvi::marke::kFibu) {
    kvi::GebuehrSummieren(lauf_.summen, zeile.Betrag(), zweiteSumme, true);
    return Schritt::Erledigt;
  }
  const bool rvgZeile = kvi::IstRvgArt(Art());
  const std::string code(zeile.Feld(rvgZeile ? kvi::kSpalteRvgCode : kvi::kSpalteGebuehrCode));
  if (rvgZeile) {
    zustand_.satz = zeile.Zahl(kvi::kSpalteRvgFaktor);
  } else {
    zustand_.satz = zeile.Zahl(kvi::kSpalteSatzZaehler);
    zustand_.nenner = zeile.Zahl(kvi::kSpalteSatzNenner);
  }
  zustand_.gedeckelt.reset();
  zustand_.erhoehungsRaum = 0;
  // A credited fee of its own value: "(Wert: ...)" with the value at column 105.
  std::optional<double> eigenerWert;
  if (zeile.Feld(kvi::kSpalteText).substr(0, 6) == "(Wert:")
    eigenerWert = zeile.Zahl(kvi::kSpalteEigenerWert);
  const char version = zeile.Zeichen(kvi::kSpalteRechtCode.start);
  const kvi::RvgKatalog katalog =
      rvgZeile ? kvi::RvgKatalogDerVersion(kvi::IstRvgVersion(version) ? version : '1')
               : kvi::RvgKatalog{kvi::tabelle::kGEBUE, kvi::tabelle::kGEBUE_N};
  if (!KatalogGebuehrPreisen(zeile, katalog, code, zustand_.satz, zustand_.nenner, Preisart::Abzug,
                             eigenerWert))
    return Schritt::Abbruch;
  double& gebuehr = zustand_.gebuehr;
  if (AktuellerWert()) {
    if (gebuehr < zustand_.minGebuehr) gebuehr = zustand_.minGebuehr;
    if (zustand_.maxGebuehr != 0 && gebuehr > zustand_.maxGebuehr) gebuehr = zustand_.maxGebuehr;
  }
  gebuehr = -gebuehr;
  zeile.ArtSetzen(Art());
  GebuehrBuchen(zeile, gebuehr, zweiteSumme, true);
  return Schritt::Erledigt;
}

}  // namespace

int KostenBlattRechnenAnwalt(KostenBlattRechnung rechnung) {
  // A figure that the gate refuses (an amount that does not fit its column, a column that is no
  // number) refuses the step that asked for the pass: the refusal goes on to that step's guard,
  // which reports it, after the pass has put the sheet back.
  std::optional<kvi::Verweigert> verweigert;
  const int ergebnis = kvi::GuardedInside(rechnung.Maske, kvi::kFailedNegative, [&]() -> int {
    TListBox* liste = rechnung.Liste ? dynamic_cast<TListBox*>(rechnung.Liste->control) : nullptr;
    if (!liste) return kvi::Report(rechnung.Maske, kvi::kMsgNoField, nullptr, kvi::kFailedNegative);
    try {
      return Neuberechnung(rechnung, *liste).Rechnen();
    } catch (const kvi::Verweigert& v) {
      verweigert = v;
      return kvi::kFailedNegative;
    }
  });
  if (verweigert) throw *verweigert;
  return ergebnis;
}

namespace kvi {

int KostenBlattNeuRechnen(CKVI_Window* mask, TFELDINFO* liste, int zeile,
                          KostenBlattEinstellungen e) {
  char art[2] = {ArtZeichen(e.art), '\0'};
  KostenBlattRechnung r{};
  r.Maske = mask;
  r.Liste = liste;
  r.MwstSatz = e.mwstSatz;
  r.PauschaleProzent = e.pauschaleProzent;
  r.PauschaleHoechstbetrag = e.pauschaleHoechstbetrag;
  r.Zeile = zeile;
  r.Anteilsfaktor = e.anteilsfaktor;
  r.PauschaleMitFaktor = e.mitFaktor.data();
  r.Art = art;
  r.PauschaleOhneFaktor = e.ohneFaktor.data();
  r.Waehrung = e.waehrung.data();
  return KostenBlattRechnenAnwalt(r);
}

}  // namespace kvi
