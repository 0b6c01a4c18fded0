// KaViKorKostenBlattFuellen: the mechanics that all modes of the cost-sheet filling share (the
// list, the insertion point, the closing recalculation).
#include "feecalc32/sheet_fill/cost_sheet_fill.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/gate.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet/cost_sheet_recalc.h"

namespace kvi::fuellen {

// ---------------------------------------------------------------------------------------------
// The list

KostenBlattZeile ListenFeld::Zeile(int index) const {
  // The line is handed out as a copy, so changes to it do not reach the list until the caller
  // writes them back.
  KostenBlattZeile zeile;
  ZeileLesen(*liste_, index, zeile);
  return zeile;
}

// ---------------------------------------------------------------------------------------------
// Rows

void TextAb(KostenBlattZeile& zeile, int spalte, std::string_view text) {
  // `spalte` must lie within the line, because a column behind its end would turn the difference
  // into a huge length. In a line of 150 columns a text at column 145 keeps 5 characters. No NUL
  // is copied, so the columns behind the text stay as they were.
  text = text.substr(0, static_cast<std::size_t>(kZeilenLaenge - spalte));
  std::memcpy(zeile.data() + spalte, text.data(), text.size());
}

std::string Ziffer(int nummer) {
  // Only the last digit is kept, so 12 gives "2"; a negative number gives "0".
  return std::string(1, static_cast<char>('0' + (nummer < 0 ? 0 : nummer % 10)));
}

// ---------------------------------------------------------------------------------------------
// Currency and region

bool IstDMFall(std::string_view waehrung, std::string_view tabellenCode) {
  // Only the four listed codes rule the DM case out. An empty or unknown table code therefore
  // counts as a DM table in a EUR office.
  return waehrung == "EUR" && tabellenCode != "EUR" && tabellenCode != "PKR" &&
         tabellenCode != "RVG" && tabellenCode != "PVG";
}

double RegionProzent(double prozent) {
  // The small threshold takes in 0 and negative values, so a field left at 0 gives 90 percent
  // rather than a factor of nothing.
  return prozent <= 0.001 ? 90.0 : prozent;
}

double Umrechnen(double betrag, const char* modus) {
  double ergebnis = 0;
  Betrag_DM(betrag, &ergebnis, modus);
  return ergebnis;
}

double DMStufenwertDerTabelle(std::string_view tabellenCode, double euro) {
  // The codes exclude one another, so at most one of the tests below replaces this default.
  GebuehrArt art = GebuehrArt::P;
  if (tabellenCode == "JUL") art = GebuehrArt::J;
  if (tabellenCode == "PKN") art = GebuehrArt::Q;
  if (tabellenCode == "NEU") art = GebuehrArt::N;
  if (tabellenCode == "ALT") art = GebuehrArt::A;
  return DMStufenwertDerArt(art, euro);
}

double DMStufenwertDerArt(GebuehrArt art, double euro) {
  return Runden(DMStufenwert(art, euro));
}

// ---------------------------------------------------------------------------------------------
// Closing recalculation

NachrechnenPosten NachrechnenPostenDesModus(int modus, int ebeneModus2) {
  // Items of PauschaleProzent, PauschaleHoechstbetrag, MwstSatz, region marker,
  // PauschaleMitFaktor, table code, PauschaleOhneFaktor, region percentage, Waehrung and the
  // flag field, each with its level; the flag field is always one of the calling mask.
  const int L2 = ebeneModus2;
  // The lists are filled by position, so each must keep the order in which NachrechnenPosten
  // declares its members. The levels may differ within one mode: mode 9 reads items 8 and 9 in the
  // calling mask and its other settings in the mask behind it.
  switch (modus) {
    case 1:
      return {{6, kP},  {7, kP},  {8, kP},  {9, kP},  {10, kP},
              {11, kP}, {12, kP}, {15, kP}, {16, kP}, {14, kE}};
    case 2:
      return {{3, L2}, {4, L2}, {5, L2},  {6, L2},  {7, L2},
              {8, L2}, {9, L2}, {12, L2}, {13, L2}, {11, kE}};
    case 3:
      return {{5, kP},  {6, kP},  {7, kP},  {8, kP},  {9, kP},
              {10, kP}, {11, kP}, {14, kP}, {15, kP}, {13, kE}};
    case 5:
      return {{2, kE}, {3, kE}, {4, kE},  {5, kE},  {6, kE},
              {7, kE}, {8, kE}, {18, kE}, {19, kE}, {17, kE}};
    case 6:
      return {{5, kE}, {6, kE}, {2, kE},  {3, kE},  {4, kE},
              {7, kE}, {8, kE}, {11, kE}, {13, kE}, {10, kE}};
    case 9:
      return {{8, kE},  {9, kE},  {10, kP}, {11, kP}, {12, kP},
              {13, kP}, {14, kP}, {17, kP}, {18, kP}, {16, kE}};
    case 10:
      return {{9, kP},  {10, kP}, {8, kP},  {6, kP},  {7, kP},
              {11, kP}, {12, kP}, {14, kP}, {15, kP}, {13, kE}};
    case 12:
      return {{13, kE}, {14, kE}, {8, kP},  {9, kP},  {11, kP},
              {12, kP}, {15, kP}, {18, kP}, {19, kP}, {17, kE}};
    case 15:
      return {{3, kP}, {7, kP}, {4, kP},  {5, kP},  {6, kP},
              {8, kP}, {9, kP}, {11, kP}, {21, kP}, {10, kE}};
    case 21:
      // Differs from mode 15 only in the currency, which is item 14 here and item 21 there.
      return {{3, kP}, {7, kP}, {4, kP},  {5, kP},  {6, kP},
              {8, kP}, {9, kP}, {11, kP}, {14, kP}, {10, kE}};
    default:
      return {};
  }
}

void KostenBlattNachberechnung(const Aufruf& a, const ListenFeld& blatt, int L,
                               const NachrechnenPosten& p, std::optional<GebuehrArt> art) {
  auto text = [&](const Posten& posten, int groesse) {
    return a.Text(posten.item, posten.ebene, groesse);
  };
  auto zahl = [&](const Posten& posten) {
    return MaskenZahl(a.Maske(), posten.ebene, a.Feld(posten.item), "Der Betrag").Wert();
  };
  KostenBlattEinstellungen e;
  e.mwstSatz = zahl(p.mwst);
  e.pauschaleProzent = zahl(p.prozent);
  e.pauschaleHoechstbetrag = zahl(p.hoechst);
  // With kOhneRegion neither the marker nor the region percentage is read, so such a mode needs
  // neither field in its mask.
  e.anteilsfaktor = p.marke.item >= 0 ? RegionFaktor(text(p.marke, 5), zahl(p.regionProzent)) : 1.0;
  e.mitFaktor = text(p.mitFaktor, 2);
  // A kind passed by the caller wins, and the table code is then not read at all.
  e.art = art ? *art : GebuehrArtAusTabelle(text(p.tabelle, 4));
  e.ohneFaktor = text(p.ohneFaktor, 2);
  e.waehrung = text(p.waehrung, 4);
  KostenBlattNeuRechnen(a.Maske(), blatt.Info(), L, e);
}

void Nachrechnen(const Aufruf& a, const ListenFeld& blatt, int L, const NachrechnenPosten& p,
                 std::optional<GebuehrArt> art) {
  // Needs at least one line behind L: in a sheet of 10 lines L = 8 is recomputed and L = 9 is not.
  // A negative L is skipped as well.
  if (L >= 0 && L < blatt.Anzahl() - 1) KostenBlattNachberechnung(a, blatt, L, p, art);
  // kOhneFlag carries item -1 and so writes nothing.
  if (p.flag.item >= 0) a.LongSchreiben(p.flag.item, p.flag.ebene, 1);
  blatt.Liste().SetSelIndex(L);
}

}  // namespace kvi::fuellen
