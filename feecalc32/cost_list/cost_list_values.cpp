#include "feecalc32/cost_list/cost_list_values.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/table_names.h"
#include "feecalc32/cost_list/cost_list_print.h"
#include "feecalc32/family/family_block.h"
#include "history32/history32.h"

namespace kvi {

namespace {

constexpr const char* kFamilie = kvi::tabelle::kFAMILY;
constexpr int kFamilieSchluesselNummer = 1;
constexpr int kLaengsterStrich = 1000;  // no page holds a longer dash line
constexpr double kMarkenBreite = 0.40;  // width of the column of the '*' mark

// A record of FAMILY, read by its key; every position beyond the record reads as zero.
bool FamilieLesen(const char* schluessel, Record& satz) {
  satz.SetKey(0, schluessel);
  return satz.Read(ISAM_GET_EQUAL) == ISAM_OK;
}

// The texts and columns of the breakdown, from the three FAMILY records.
struct Aufschluesselung {
  double breite[5] = {};
  std::string format[5];
  std::string strich;  // the dash line
  std::string kopf[16];
  std::string zeilenText[8];  // rows 0 to 6; row 7 in the S form
  bool formS = false;
};

class StreitwertDruck {
 public:
  StreitwertDruck(DokumentTabelle& tabelle, const Aufschluesselung& a) : t_(tabelle), a_(a) {}

  // The breakdown of one part.
  void Drucken(const std::vector<int32_t>& werte, std::string_view teilText) {
    werte_ = &werte;
    teilText_ = teilText;
    Einspaltig();
    t_.Befehl("Daten,{\\ul Streitwertaufschlüsselung}");
    t_.LeereZeile();
    Fuenfspaltig();
    t_.Zeile({"Gegenstandswerte", ZellText(a_.kopf[0]), ZellText(a_.kopf[2]), ZellText(a_.kopf[4]),
              ZellText(a_.kopf[6])});
    t_.Zeile({" ", ZellText(a_.kopf[1]), ZellText(a_.kopf[3]), ZellText(a_.kopf[5]),
              ZellText(a_.kopf[7])});
    Einspaltig();
    Strich();
    Fuenfspaltig();
    for (int r = 0; r < familie::kSachen; ++r)
      if (ZeileBenutzt(r)) AnspruchsZeile(r, 0, 4);
    Einspaltig();
    Strich();
    Fuenfspaltig();
    Summen(0, 4);

    if (ZweiterBlockBenutzt()) {
      const int spalten = a_.formS ? 4 : 3;
      Einspaltig();
      Strich();
      t_.LeereZeile();
      t_.LeereZeile();
      ZweiterKopf();
      std::vector<std::string> zeile1{"Gegenstandswerte", ZellText(a_.kopf[8]),
                                      ZellText(a_.kopf[10])};
      std::vector<std::string> zeile2{" ", ZellText(a_.kopf[9]), ZellText(a_.kopf[11])};
      if (a_.formS) {
        zeile1.push_back(ZellText(a_.kopf[12]));
        zeile2.push_back(ZellText(a_.kopf[13]));
      }
      zeile1.push_back(ZellText(a_.kopf[14]));
      zeile2.push_back(ZellText(a_.kopf[15]));
      t_.Zeile(zeile1);
      t_.Zeile(zeile2);
      Einspaltig();
      Strich();
      for (int r = 0; r < familie::kSachen; ++r)
        if (ZeileBenutzt(r)) AnspruchsZeile(r, 1, spalten);
      Einspaltig();
      Strich();
      ZweiterKopf();
      Summen(1, spalten);
    }

    Einspaltig();
    Strich();
    t_.Befehl("Daten,(rechtshängige Ansprüche sind mit ' * ' gekennzeichnet)");
    t_.LeereZeile();
    t_.LeereZeile();
    t_.LeereZeile();
  }

  void Einspaltig() {
    double w = 0;
    for (double b : a_.breite) w += b;
    t_.SpaltenSetzen({w}, {"ql"});
  }

 private:
  int32_t Wert(int index) const {
    return index < static_cast<int>(werte_->size()) ? (*werte_)[index] : 0;
  }
  std::string WertText(int index) const { return DoubleText(Wert(index) * 0.01, 12, 2); }
  bool ZeileBenutzt(int r) const {
    for (int k = 0; k < familie::kWertSpalten; ++k)
      if (Wert(familie::WertIndex(0, r, k)) != 0 || Wert(familie::WertIndex(1, r, k)) != 0)
        return true;
    return false;
  }
  bool ZweiterBlockBenutzt() const {
    for (int r : {familie::kSummeAnhaengig, familie::kSummeNichtAnhaengig})
      for (int k = 0; k < familie::kWertSpalten; ++k)
        if (Wert(familie::WertIndex(1, r, k)) != 0) return true;
    return false;
  }
  std::string TeilText(Spalte spalte) const {
    if (teilText_.size() <= static_cast<std::size_t>(spalte.start))
      return std::string(spalte.breite, ' ');
    std::string t(teilText_.substr(spalte.start, spalte.breite));
    t.resize(spalte.breite, ' ');
    return t;
  }
  // Rows 0 to 6 have the office's labels; row 7 the office's eighth label (S form) or the part
  // text's first one; row 8 the part text's first (S form) or second one.
  std::string ZeilenText(int r) const {
    if (r < 7 || (r == 7 && a_.formS)) return a_.zeilenText[r];
    if (r == 7 || a_.formS) return TeilText(familie::kMerkName1);
    return TeilText(familie::kMerkName2);
  }

  void Fuenfspaltig() { t_.SpaltenSetzen({a_.breite, a_.breite + 5}, {a_.format, a_.format + 5}); }
  // The second block's columns: five in the S form, four in the E form.
  void ZweiterKopf() {
    int n = a_.formS ? 5 : 4;
    t_.SpaltenSetzen({a_.breite, a_.breite + n}, {a_.format, a_.format + n});
  }
  // A claim row of half `haelfte`: the mark, the label and `spalten` values, behind a narrow
  // column of the mark.
  void AnspruchsZeile(int r, int haelfte, int spalten) {
    std::vector<double> breiten{kMarkenBreite, a_.breite[0] - kMarkenBreite};
    std::vector<std::string> formate{a_.format[0], a_.format[0]};
    for (int k = 1; k <= spalten; ++k) {
      breiten.push_back(a_.breite[k]);
      formate.push_back(a_.format[k]);
    }
    t_.SpaltenSetzen(breiten, formate);
    const bool rechtshaengig =
        static_cast<std::size_t>(r) < teilText_.size() && teilText_[r] == familie::kAnhaengig;
    std::vector<std::string> zellen{rechtshaengig ? "*" : " ", ZellText(ZeilenText(r))};
    for (int k = 0; k < spalten; ++k) zellen.push_back(WertText(familie::WertIndex(haelfte, r, k)));
    t_.Zeile(zellen);
  }
  void Summen(int haelfte, int spalten) {
    std::vector<std::string> rechtshaengig{"Summe rechtsh."};
    std::vector<std::string> nicht{"Summe nicht rechtsh."};
    for (int k = 0; k < spalten; ++k) {
      rechtshaengig.push_back(WertText(familie::WertIndex(haelfte, familie::kSummeAnhaengig, k)));
      nicht.push_back(WertText(familie::WertIndex(haelfte, familie::kSummeNichtAnhaengig, k)));
    }
    t_.Zeile(rechtshaengig);
    t_.Zeile(nicht);
  }
  void Strich() { t_.Befehl("Daten," + a_.strich); }

  DokumentTabelle& t_;
  const Aufschluesselung& a_;
  const std::vector<int32_t>* werte_ = nullptr;
  std::string_view teilText_;
};

}  // namespace

int StreitwertTabelle(CKVI_Window* mask, const TListBox* liste, int zeilen, const char* art,
                      const char* teilText1, const char* teilText2, const char* teilText3,
                      int teile, const std::vector<int32_t>* werte1,
                      const std::vector<int32_t>* werte2, const std::vector<int32_t>* werte3,
                      TDocView* view, const char* tabellenName, const char* waehrung) {
  if (!view || !liste) return kFailed;
  DokumentTabelle tabelle(*view, tabellenName);
  DruckLayout layout;
  if (DruckLayoutLesen(mask, layout) != kDone) return kFailed;

  Aufschluesselung a;
  a.formS = art && art[0] == 'S';
  Record konstanten(mask, kFamilie, kvi::tabelle::kFAMKONSTSA, kFamilieSchluesselNummer);
  Record bezeichnungen(mask, kFamilie, kvi::tabelle::kFAMBEZSA, kFamilieSchluesselNummer);
  Record texte(mask, kFamilie, a.formS ? kvi::tabelle::kFAMTEXSA_S : kvi::tabelle::kFAMTEXSA_E,
               kFamilieSchluesselNummer);
  if (!FamilieLesen("FKONST", konstanten) || !FamilieLesen("FBEZEI", bezeichnungen) ||
      !FamilieLesen(a.formS ? "FTEXTS" : "FTEXTE", texte))
    return Report(mask, kMsgNotFound, "Datensatz FAMKONST");
  for (int k = 0; k < 5; ++k) {
    // A column width that is no number, or a negative one, refuses the list.
    const Geprueft<double> breite =
        SatzZahl(konstanten, 6 + 8 * k, "Die Spaltenbreite", kBetragAbNull);
    if (!breite) return AblehnungMelden(mask, breite.Fehler());
    a.breite[k] = *breite;
    a.format[k] = konstanten.Text(46 + 2 * k, 2);
  }
  // The rule under the value lines: at most as long as a line of the list holds.
  const Geprueft<long> strichLaenge =
      SatzAnzahl(konstanten, 56, "Die Länge des Strichs", {0, kLaengsterStrich});
  if (!strichLaenge) return AblehnungMelden(mask, strichLaenge.Fehler());
  a.strich.assign(static_cast<std::size_t>(*strichLaenge), '-');
  for (int k = 0; k < 16; ++k) a.kopf[k] = bezeichnungen.Text(6 + 14 * k, 14);
  for (int k = 0; k < 7; ++k) a.zeilenText[k] = texte.Text(6 + 20 * k, 20);
  if (a.formS) a.zeilenText[7] = texte.Text(146, 20);

  KostenListeDruck druck(tabelle, layout, *liste, zeilen, waehrung ? waehrung : "");
  StreitwertDruck aufschluesselung(tabelle, a);
  if (teile == 0) teile = 1;
  // Part 1 takes array 1, part 2 array 2, later parts array 3; array 3 stands in for an absent
  // array 1 or 2. The part text goes with its array.
  const std::vector<int32_t>* werte[3] = {werte1, werte2, werte3};
  const char* texteDerTeile[3] = {teilText1, teilText2, teilText3};

  KostenBlattZeile zeile, naechste;
  int start = 0;  // the first line of the part
  for (int e = 0; e < teile; ++e) {
    int quelle = e < 2 && werte[e] ? e : 2;
    if (teile > 1) {
      aufschluesselung.Einspaltig();
      if (e > 0) {
        tabelle.LeereZeile();
        tabelle.LeereZeile();
      }
      for (int i = start; i + 1 < zeilen; ++i) {
        druck.ZeilenLesen(i, zeile, naechste);
        if (!zeile.KennungIst(kennung::kInstanz)) continue;
        tabelle.Befehl("Daten,{\\b " + ZellText(zeile.Sicht().substr(0, 50)) + "}");
        tabelle.LeereZeile();
        start = i + 1;
        break;
      }
    }
    if (werte[quelle])
      aufschluesselung.Drucken(*werte[quelle], texteDerTeile[quelle] ? texteDerTeile[quelle] : "");

    druck.KopfSenden();
    int i = start;
    for (; i + 1 < zeilen; ++i) {
      druck.ZeilenLesen(i, zeile, naechste);
      // A part ends before the next instance header; the last part runs to the end of the
      // sheet, so that instances beyond the parts the mask counts are printed, not dropped.
      if (e + 1 < teile && naechste.KennungIst(kennung::kInstanz)) break;
      if (KostenListeDruck::IstStrichZeile(zeile)) continue;
      if (!druck.SummeFortschreiben(zeile)) continue;
      tabelle.Befehl(druck.ZeilenZellen(i, zeile, naechste, true));
    }
    // The next part begins at the next instance header; after the last instance no part has
    // lines left.
    start = i + 1 < zeilen ? i + 1 : i;
  }
  return kDone;
}

}  // namespace kvi
