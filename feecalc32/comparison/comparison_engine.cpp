// The fees of the comparison lists: insertion of picked fees with their difference rows, the
// part-value limit, and the recomputation of a list.
#include "feecalc32/comparison/comparison_engine.h"

#include <algorithm>
#include <cstdlib>

#include "common/blanks.h"
#include "common/mask_function.h"
#include "common/table_names.h"
#include "feecalc32/comparison/comparison_rows.h"
#include "feecalc32/exports.h"
#include "feecalc32/fees/difference_fee.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/messages.h"
#include "sheetcore/money/minimum_fee.h"
#include "sheetcore/money/value_caps.h"
#include "uibase3/list_view.h"

namespace kvi {

namespace {

// Both sides price every fee by the EUR value table of the lawyers' fees; the RVG side on at
// most 30 Mio EUR (§ 22 II RVG), the BRAGO side, which knew no highest value, on the whole value.
double TabellenGebuehr(double wert, bool brago) {
  return GebuehrenAkt_EUR(brago ? wert : wertgrenze::RvgWert(wert));
}

// The minimum of a fee of that table on both sides: § 11 II BRAGO in EUR and § 13 II RVG in the
// version of 2004, the version of the comparison's catalogue.
constexpr double kMindestgebuehr = mindestgebuehr::DerVersion('1');

// One row of a list, split into its columns.
struct Zeile {
  explicit Zeile(std::string ganz)
      : text(TabSpalte(ganz, 0)),
        betrag(TabSpalte(ganz, 1)),
        block(TabSpalte(ganz, 2)),
        ganz(std::move(ganz)) {}
  std::string code() const { return LineFieldPadded(block, kBlockCode); }
  bool markiert(Spalte feld) const { return LineFieldPadded(block, feld) == "1"; }
  double wert() const { return ZahlDesTextes(LineField(text, kTextWert)); }

  std::string text, betrag, block, ganz;
};

Zeile Lesen(CKVI_ListView* liste, int index) {
  return Zeile(VergleichsZeileLesen(liste, index));
}

// Writes `wert` into the code block at the end of a row.
void BlockSetzen(std::string& zeile, Spalte feld, std::string_view wert) {
  const std::size_t start = zeile.rfind('\t') + 1;
  std::string block = zeile.substr(start);
  SetLineField(block, feld, wert);
  zeile.replace(start, std::string::npos, block);
}

// The fee at `satz` / `nenner` (BRAGO) or at the factor `satz` (RVG), rounded to cents; a BRAGO
// rate without denominator prices nothing.
double GebuehrZumSatz(double tabellenGebuehr, double satz, double nenner, bool brago) {
  double gebuehr = tabellenGebuehr * satz;
  if (brago) gebuehr = nenner != 0 ? gebuehr / nenner : 0;
  return Runden(gebuehr);
}

}  // namespace

std::size_t VergleichsGebuehr::ErsteBasisGruppe() const {
  for (std::size_t i = 0; i < BasisZeilen.size(); ++i)
    if (BasisZeilen[i] > 0) return i;
  return 0;
}

bool VergleichsGebuehr::MitDifferenz() const {
  const std::size_t i = ErsteBasisGruppe();
  return Differenz && i > 0 && i < Werte.size() && Wert(0) > Werte[i];
}

void VergleichsGebuehrLeeren(VergleichsGebuehr& gebuehr) {
  gebuehr = VergleichsGebuehr{};
}

double VergleichWerteLesen(CKVI_ListView* liste, int zeile, VergleichsGebuehr& gebuehr) {
  gebuehr.Werte.clear();
  gebuehr.WertZeilen.clear();
  gebuehr.BasisZeilen.clear();
  gebuehr.BasisBetraege.clear();
  for (int index = zeile - 1; index >= 0; --index) {
    const Zeile z = Lesen(liste, index);
    const std::string code = z.code();
    if (code == kennung::kLeer) break;
    if (code == kennung::kWert) {
      gebuehr.Werte.push_back(z.wert());
      gebuehr.WertZeilen.push_back(index);
    } else if (code == kennung::kGebuehr && z.markiert(kBlockBasis)) {
      // Read upward, the basis fee belongs to the value that comes next.
      const std::size_t gruppe = gebuehr.Werte.size();
      if (gebuehr.BasisZeilen.size() <= gruppe) {
        gebuehr.BasisZeilen.resize(gruppe + 1, -1);
        gebuehr.BasisBetraege.resize(gruppe + 1, -1);
      }
      gebuehr.BasisZeilen[gruppe] = index;
      gebuehr.BasisBetraege[gruppe] = ZahlDesTextes(z.betrag);
    }
  }
  return gebuehr.Wert(0);
}

void BasisSatzSuchen(CKVI_ListView* liste, int zeile, int& zaehler, int& nenner) {
  zaehler = nenner = 0;
  for (int index = zeile; index >= 0; --index) {
    const Zeile z = Lesen(liste, index);
    if (!z.markiert(kBlockBasis)) continue;
    zaehler = static_cast<int>(ZahlDesTextes(LineField(z.block, kBlockSatz)));
    nenner = static_cast<int>(ZahlDesTextes(LineField(z.block, kBlockNenner)));
    return;
  }
}

double VergleichsGebuehrBerechnen(VergleichsGebuehr& gebuehr, const char* seite, int a, int b) {
  const bool brago = IstBrago(seite ? seite : "");
  gebuehr.Gebuehr = 0;
  const double v = gebuehr.Wert(0);
  if (v <= 0) return 0;
  double wert = v;
  if (gebuehr.MinWert != 0 && v < gebuehr.MinWert)
    wert = gebuehr.MinWert;
  else if (gebuehr.MaxWert != 0 && v > gebuehr.MaxWert)
    wert = gebuehr.MaxWert;
  gebuehr.GrundGebuehr = TabellenGebuehr(wert, brago);
  double betrag = GebuehrZumSatz(gebuehr.GrundGebuehr, gebuehr.Satz, gebuehr.Nenner, brago);
  // The catalogue's minimum where it is higher than the law's.
  betrag = std::max(betrag, std::max(gebuehr.MinGebuehr, kMindestgebuehr));
  if (gebuehr.MaxGebuehr != 0 && betrag > gebuehr.MaxGebuehr) betrag = gebuehr.MaxGebuehr;
  gebuehr.Gebuehr = betrag;
  if (!brago || !gebuehr.MitDifferenz() || b == 0) return betrag;

  // § 32 II BRAGO: half the basis rate on the part of the value above the lower value; with the
  // basis fee not above the basis rate on the whole value.
  const std::size_t i = gebuehr.ErsteBasisGruppe();
  gebuehr.DifferenzWert = DezimalRunden(v - gebuehr.Werte[i], 2);
  gebuehr.DifferenzGebuehr = Runden(TabellenGebuehr(gebuehr.DifferenzWert, brago) * a / b * 0.5);
  const double grenze = Runden(gebuehr.GrundGebuehr * a / b);
  gebuehr.DifferenzGebuehr =
      differenzgebuehr::Begrenzt(gebuehr.DifferenzGebuehr, gebuehr.BasisBetraege[i], grenze);
  return betrag;
}

double VergleichTeilwertBegrenzen(CKVI_ListView* liste, int von, int bis, double wert,
                                  double gebuehr, const std::string& paare, double satz,
                                  double nenner) {
  std::vector<std::string> codes;
  for (int k = 0; const char* code = ARGV(paare.c_str(), k, '|'); ++k)
    codes.push_back(LineFieldPadded(code, kBlockCode));
  double gruppenWert = 0;
  for (int index = std::max(von, 0); index < bis; ++index) {
    const Zeile z = Lesen(liste, index);
    const std::string code = z.code();
    if (code == kennung::kWert) {
      gruppenWert = z.wert();
      continue;
    }
    if (code != kennung::kGebuehr && code != kennung::kGebuehrListe) continue;
    if (std::find(codes.begin(), codes.end(), LineFieldPadded(z.block, kBlockGebuehrCode)) ==
        codes.end())
      continue;
    const double zeilenNenner = ZahlDesTextes(LineField(z.block, kBlockNenner));
    const double zeilenSatz =
        zeilenNenner != 0 ? ZahlDesTextes(LineField(z.block, kBlockSatz)) / zeilenNenner : 0;
    const double neuerSatz = nenner != 0 ? satz / nenner : 0;
    const double summe = TabellenGebuehr(gruppenWert + wert, true);  // § 13 III BRAGO
    const double grenze =
        Runden(neuerSatz > zeilenSatz ? summe * satz / nenner : summe * zeilenSatz);
    // The partner already at or above the limit leaves this fee 0,00, never a negative fee.
    const double vorhanden = ZahlDesTextes(z.betrag);
    if (gebuehr + vorhanden > grenze) gebuehr = std::max(grenze - vorhanden, 0.0);
    break;
  }
  return gebuehr;
}

int VergleichDifferenzZeilenEinfuegen(CKVI_ListView* liste, int zeile, int zaehler,
                                      const VergleichsGebuehr& gebuehr) {
  std::string text = zaehler == 13 ? "13/20" : "5/10 Differenzprozeßgeb.";
  text += "\t\t";
  VergleichsZeileBilden(text, 0, KennungGross(kvi::kennung::kDifferenz).c_str(), "1", "LEER");
  std::string betrag = "(WERT: " + BetragOhneBlanks(gebuehr.DifferenzWert) + " EUR)";
  VergleichsZeileBilden(betrag, gebuehr.DifferenzGebuehr, kennung::kDifferenz.data(), "2",
                        "BETRAG");
  liste->KVI_InsertEntry(zeile, text.c_str());
  liste->KVI_InsertEntry(zeile + 1, betrag.c_str());
  return 2;
}

void GebuehrenEinfuegen(CKVI_IsamKavi* db, const char* seite, CKVI_ListView* liste, int anzahl,
                        const std::string& auswahl) {
  const bool brago = IstBrago(seite ? seite : "");
  for (int k = 0; k < anzahl; ++k) {
    const char* eintrag = ARGV(auswahl.c_str(), k, '|');
    if (!eintrag) break;
    const std::string zeile = eintrag;
    const std::string code = TabSpalte(zeile, 0);
    std::string paare;
    if (brago && liste->KVI_GetCount() > 2 && VergleichPaareSuchen(db, code.c_str(), paare) == -1)
      return;
    // New rows go before the selected row, which stays selected: the fees come out in order.
    const int einfuegen = liste->KVI_GetSelIndex();
    int a = 0, b = 0;
    if (brago) BasisSatzSuchen(liste, einfuegen, a, b);
    VergleichsGebuehr gebuehr;
    if (!VergleichGebuehrLesen(db, gebuehr, seite, code.c_str())) {
      Report(nullptr, kMsgNotFound, brago ? "Datensatz GEBUE_N" : "Datensatz GEBRVGSA");
      continue;
    }
    const double wert = VergleichWerteLesen(liste, einfuegen, gebuehr);
    if (wert <= 0) continue;
    if (brago && gebuehr.Nenner == 0) {
      Report(nullptr, kMsgRateDenominator, code.c_str());
      continue;
    }
    // A catalogue fee without a rate (a flat or frame fee, which the whole catalogue of the
    // social courts lists too) is no value fee: priced at the rate 0 it stood at the minimum
    // fee. It is left out and the user told where to take it.
    if (gebuehr.Satz == 0) {
      const std::string text = "Die Gebühr " + code +
                               " hat keinen Gebührensatz. Bitte wählen Sie sie über die "
                               "Pauschal- und Rahmengebühren aus.";
      MessageBoxExA(nullptr, text.c_str(), "Systemmeldung", MB_OK | MB_ICONEXCLAMATION, 0);
      continue;
    }
    double betrag = VergleichsGebuehrBerechnen(gebuehr, seite, a, b);
    bool gekappt = false;
    if (brago && !paare.empty() && gebuehr.Wert(1) > 0) {
      const double begrenzt =
          VergleichTeilwertBegrenzen(liste, gebuehr.WertZeilen.back(), gebuehr.WertZeilen.front(),
                                     wert, betrag, paare, gebuehr.Satz, gebuehr.Nenner);
      gekappt = begrenzt != betrag;
      betrag = begrenzt;
    }
    std::string neu = TabSpalte(zeile, 1);
    VergleichsZeileBilden(neu, betrag, kennung::kGebuehr.data(), "0", "BETRAG");
    BlockSetzen(neu, kBlockGebuehrCode, code);
    BlockSetzen(neu, kBlockSatz, DoubleText(gebuehr.Satz, kBlockSatz.breite, 2));
    if (brago) {
      BlockSetzen(neu, kBlockNenner, std::to_string(static_cast<long>(gebuehr.Nenner)));
      if (gebuehr.Basis) BlockSetzen(neu, kBlockBasis, "1");
      if (gekappt) BlockSetzen(neu, kBlockGekappt, "1");
      if (gebuehr.Differenz) BlockSetzen(neu, kBlockDifferenz, "1");
    }
    liste->KVI_InsertEntry(einfuegen, neu.c_str());
    if (brago && gebuehr.MitDifferenz())
      VergleichDifferenzZeilenEinfuegen(liste, einfuegen + 1, a, gebuehr);
  }
}

int VergleichNeuBerechnen(CKVI_IsamKavi* db, const char* seite, CKVI_ListView* liste) {
  const bool brago = IstBrago(seite ? seite : "");
  std::vector<double> werte;
  std::vector<int> wertZeilen;
  double satz = 0, nenner = 0;             // of the last fee row
  bool basis = false;                      // a basis fee stood above
  double basisWert = 0, basisGebuehr = 0;  // of the last basis fee
  double basisSatz = 0, basisNenner = 0;   // the rate of the last basis fee
  double differenzDeckel = 0;  // the basis rate on the value of the last fee with a difference
  const int markiert = liste->KVI_GetSelIndex();
  for (int index = 0; index < liste->KVI_GetCount(); ++index) {
    Zeile z = Lesen(liste, index);
    const std::string code = z.code();
    if (code == kennung::kWert) {
      werte.push_back(z.wert());
      wertZeilen.push_back(index);
      continue;
    }
    const std::size_t j = werte.size();
    const double letzter = j > 0 ? werte.back() : 0;
    if (code == kennung::kGebuehr) {
      const std::string gebuehrCode = std::string(TrimEnd(LineField(z.block, kBlockGebuehrCode)));
      std::string paare;
      if (brago && j > 1 && letzter > 0 &&
          VergleichPaareSuchen(db, gebuehrCode.c_str(), paare) == -1)
        return kFailedNegative;
      satz = ZahlDesTextes(LineField(z.block, kBlockSatz));
      if (brago) nenner = static_cast<int>(ZahlDesTextes(LineField(z.block, kBlockNenner)));
      double tabelle = 0, maxGebuehr = 0;
      // After the first value row every fee is at least the minimum of the table, or the
      // catalogue's where that is higher, as the insertion prices it (the recomputation of an
      // unchanged list once lowered a catalogue minimum of 50,00 to 0,5 x 85,00 = 42,50).
      double minGebuehr = 0;
      if (j > 0) {
        double minWert = 0, maxWert = 0, katalogMin = 0;
        if (VergleichWertGrenzenLesen(db, brago ? kvi::tabelle::kGEBUE : kvi::tabelle::kGEBRVG,
                                      gebuehrCode.c_str(), maxGebuehr, minWert, maxWert,
                                      &katalogMin) == -1)
          return kFailedNegative;
        minGebuehr = std::max(katalogMin, kMindestgebuehr);
        double wert = letzter;
        if (minWert > 0 && wert < minWert)
          wert = minWert;
        else if (maxWert > 0 && wert > maxWert)
          wert = maxWert;
        tabelle = TabellenGebuehr(wert, brago);
      }
      double betrag = GebuehrZumSatz(tabelle, satz, nenner, brago);
      if (betrag < minGebuehr) betrag = minGebuehr;
      if (maxGebuehr != 0 && betrag > maxGebuehr) betrag = maxGebuehr;
      if (brago && z.markiert(kBlockBasis)) {
        basis = true;
        basisWert = letzter;
        basisGebuehr = betrag;
        basisSatz = static_cast<int>(satz);
        basisNenner = nenner;
      }
      // As the insertion caps it (§ 13 III BRAGO): basis fee and difference fee together not
      // above the basis rate on the value of the fee that brings the difference fee.
      if (brago && z.markiert(kBlockDifferenz))
        differenzDeckel = basisNenner != 0 ? Runden(tabelle * basisSatz / basisNenner) : 0;
      if (brago && !paare.empty() && j > 1 && letzter > 0) {
        const double begrenzt = VergleichTeilwertBegrenzen(
            liste, wertZeilen.front(), wertZeilen.back(), letzter, betrag, paare, satz, nenner);
        if (begrenzt < betrag) {
          SetLineField(z.block, kBlockGekappt, "1");
          betrag = begrenzt;
        }
      }
      z.betrag = BetragOhneBlanks(betrag);
    } else if (code == kennung::kDifferenz) {
      // Half the basis fee's rate (13/20 after a basis rate of 13/10) on the part of the value
      // above the basis fee's value, with the basis fee not above the basis rate on the whole
      // value: as the insertion writes it, so that a recomputation of unchanged rows changes
      // no figure. None without a basis fee above or on a value not above the basis fee's
      // value (the row then stands with 0,00 on a difference of 0,00).
      double differenzWert = DezimalRunden(letzter - basisWert, 2);
      double betrag = 0;
      if (j > 0 && basisNenner != 0 && differenzgebuehr::Faellig(basis, differenzWert))
        betrag = differenzgebuehr::Begrenzt(
            Runden(TabellenGebuehr(differenzWert, brago) * basisSatz / basisNenner * 0.5),
            basisGebuehr, differenzDeckel);
      else
        differenzWert = 0;
      betrag = Runden(betrag);
      z.betrag = BetragOhneBlanks(betrag);
      z.text = "(WERT: " + BetragOhneBlanks(differenzWert) + " EUR)";
    } else {
      continue;  // end rows, value, text and flat-fee rows keep their columns
    }
    const std::string neu = z.text + "\t" + z.betrag + "\t" + z.block;
    if (neu == z.ganz) continue;
    liste->KVI_DelEntry(index);
    liste->KVI_InsertEntry(index, neu.c_str());
  }
  // A rewritten row keeps its selection.
  if (markiert >= 0 && liste->KVI_GetSelIndex() != markiert) liste->KVI_SetSelIndex(markiert, true);
  return 0;
}

}  // namespace kvi
