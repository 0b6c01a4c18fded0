// KaViKorPrivatklage: the value-based fees of a private prosecution: the fee of one value, and
// the list of value-based fees filled from the mask and read back into it.
#include "feecalc32/proceedings/value_fees.h"

#include <vector>

#include "common/gate.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/proceedings/proceedings.h"
#include "officecore3/texts.h"

namespace kvi::verfahren {

namespace {

// Where mode 6 finds a value of the mask: its field, and the field of its rate (0 for none).
struct WertItems {
  int wert;
  int code;
  int satz;
};
WertItems WertItemsDes(long m, int i) {
  if (m == 3) return {2 * i + 2, 2 * i + 3, 0};
  if (i == 0) return {2, 3, 0};
  if (i <= 2) return {3 * i + 2, 3 * i + 3, m == 5 ? 3 * i + 1 : 0};
  return {2 * i + 4, 2 * i + 5, 0};
}

// An index digit names at most ten values.
constexpr long kWerteHoechstens = 10;

}  // namespace

std::string WertGebuehrEintrag(const std::string& wertText, std::string_view code,
                               std::optional<double> satz, char index) {
  std::string eintrag(kWertEintrag, ' ');
  auto setzen = [&](Spalte spalte, std::string_view text) {
    text = text.substr(0, static_cast<std::size_t>(spalte.breite));
    eintrag.replace(static_cast<std::size_t>(spalte.start), text.size(), text);
  };
  setzen(kSpalteWertText, wertText);
  setzen(kSpalteWertCode, code);
  if (satz) setzen(kSpalteWertSatz, ZahlFuerSpalte(*satz, kSpalteWertSatz.breite, 1));
  eintrag[kSpalteWertIndex.start] = index;
  return eintrag;
}

// Mode 4: the fee of a value at a rate, at least the minimum fee of its kind. An EUR office on a
// DM table prices the DM step value of the value and converts the fee into EUR. An RVG fee
// (kinds V and W) is priced with the table and the minimum of the RVG version of the instance
// that holds the selected line of the cost sheet of item 9, where the mask names it; without it
// with the EUR table of 2004.
// Items: 1 value, 2 rate numerator, 3 rate denominator, 5 fee-table code (4), 6 region marker
// (5), 7 region percentage, 8 office currency (4), 9 cost-sheet list of the mask above
// (optional); written: 4 the fee.
int WertGebuehr(const Aufruf& a) {
  GebuehrPosition p;
  GebuehrPositionLeeren(&p);
  p.Wert[0] = MaskenZahl(a.Maske(), kMaske, a.Feld(1), "Der Gegenstandswert", kBetragAbNull).Wert();
  p.Satz = MaskenZahl(a, 2, kMaske, "Der Zähler des Gebührensatzes", kBetragAbNull).Wert();
  const int nenner = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kMaske, a.Feld(3), "Der Nenner", kvi::kAnteilZaehler).Wert());
  p.Nenner = nenner;
  const std::string tabelle = a.Text(5, kMaske, 4);
  const GebuehrArt art = GebuehrArtAusTabelle(tabelle);
  p.GebuehrArt = art;
  if (IstRvgArt(art) && a.Hat(9)) {
    fuellen::ListenFeld blatt(a.Maske(), kDarueber, a.Feld(9));
    const char version =
        blatt ? InstanzVersionLesen(blatt.Liste(), blatt.Liste().GetSelIndex()) : ' ';
    if (IstRvgVersion(version)) p.RvgVersion = version;
  }
  const std::string waehrung = a.Text(8, kMaske, 4);
  p.MinGebuehr = MindestgebuehrImBuero(art, waehrung == "DM");
  const double faktor = RegionsFaktor(a, 6, 7);
  const bool dmImEuroBuero = waehrung == "EUR" && !IstEuroArt(art);
  if (dmImEuroBuero) p.WertDM[0] = fuellen::DMStufenwertDerArt(p.GebuehrArt, p.Wert[0]);
  double gebuehr = GebuehrPositionBerechnen(a.Maske(), &p, faktor, nenner, 0, waehrung.c_str());
  // A rate without denominator has been reported; the field keeps its fee.
  if (gebuehr <= kFailedNegative) return kFailed;
  if (dmImEuroBuero) gebuehr = InEuro(gebuehr);
  a.DoubleSchreiben(4, kMaske, gebuehr);
  return kDone;
}

// Mode 6: the value-based fees of the mask appended to its list, values of the same amount right
// behind the first of them.
// Items: 1 the number of values m (at most 10); the list: 14 for m = 5, else 2m+2; for m = 3
// value i at 2i+2 and its code at 2i+3; otherwise value 0 at 2 and its code at 3, values 1 and 2
// at 3i+2 with code 3i+3 and (m = 5) rate 3i+1, values 3 and up at 2i+4 with code 2i+5.
int WertGebuehrenListe(const Aufruf& a) {
  const long m = MaskenKennzahl(a.Maske(), kMaske, a.Feld(1));
  if (m <= 0 || m > kWerteHoechstens) return kDone;
  fuellen::ListenFeld liste(a.Maske(), kMaske, a.Feld(m == 5 ? 14 : static_cast<int>(2 * m + 2)));
  if (!liste) return kDone;
  struct Wert {
    double wert;
    std::string code;
    std::optional<double> satz;
  };
  std::vector<Wert> werte;
  for (int i = 0; i < m; ++i) {
    const WertItems items = WertItemsDes(m, i);
    Wert w{MaskenZahl(a.Maske(), kMaske, a.Feld(items.wert), "Der Betrag").Wert(),
           a.Text(items.code, kMaske, 6), std::nullopt};
    if (items.satz)
      w.satz = MaskenZahl(a, items.satz, kMaske, "Der Gebührensatz",
                          Gebuehrensatz(Gebuehrenrecht::kBrago))
                   .Wert();
    werte.push_back(w);
  }
  auto eintragen = [&](std::size_t i) {
    liste.Liste().AddString(
        WertGebuehrEintrag(ZahlFuerSpalte(werte[i].wert, kSpalteWertText.breite), werte[i].code,
                           werte[i].satz, static_cast<char>('0' + i))
            .c_str());
  };
  for (std::size_t i = 0; i < werte.size(); ++i) {
    if (werte[i].wert == 0) continue;
    eintragen(i);
    // Values that show the same amount follow the first of them, and are not taken again.
    const std::string gezeigt = DoubleText(werte[i].wert, 1, 2);
    for (std::size_t j = i + 1; j < werte.size(); ++j)
      if (werte[j].wert != 0 && DoubleText(werte[j].wert, 1, 2) == gezeigt) {
        eintragen(j);
        werte[j].wert = 0;
      }
  }
  return kDone;
}

// Mode 7: the values (and rates) of the value-fee list back into the mask, by their index digit.
// An entry without a value of its own stands for the value of the entry before it.
// Items: 1 the number of values m; 2 the list; written for m = 5: value 0 to 3, values 1 and 2
// to 2i+3 and their rates to 2i+2, values 3 and up to i+5; for any other m value i to i+3.
int WertGebuehrenInMaske(const Aufruf& a) {
  const long m = MaskenKennzahl(a.Maske(), kMaske, a.Feld(1));
  fuellen::ListenFeld liste(a.Maske(), kMaske, a.Feld(2));
  if (!liste) return ListeFehlt(a.Maske(), 2, kMaske, kFailed);
  // Every value and rate goes through the gate before the first field is written.
  struct Schreiben {
    int item;
    double wert;
  };
  std::vector<Schreiben> felder;
  double wert = 0;
  for (const std::string& eintrag : liste.Liste().Items()) {
    std::string zeile = eintrag;
    zeile.resize(kWertEintrag, ' ');
    if (zeile[kWertKomma] == ',')
      wert = ZeilenZahl(zeile, kSpalteWertText, "Der Gegenstandswert").Wert();
    const char index = zeile[kSpalteWertIndex.start];
    if (index < '0' || index > '9') continue;
    const int i = index - '0';
    if (m != 5) {
      felder.push_back({i + 3, wert});
    } else if (i == 0) {
      felder.push_back({3, wert});
    } else if (i <= 2) {
      felder.push_back({2 * i + 2, ZeilenZahl(zeile, kSpalteWertSatz, "Der Satz").Wert()});
      felder.push_back({2 * i + 3, wert});
    } else {
      felder.push_back({i + 5, wert});
    }
  }
  for (const Schreiben& f : felder) a.DoubleSchreiben(f.item, kMaske, f.wert);
  return kDone;
}

}  // namespace kvi::verfahren
