// Reading figures out of the cost sheet and tidying the lists of the cost-sheet masks: the fee
// of a position from the selected instance or from a value in family matters, counts and
// markers of a list, the texts and dates of selected lines, the clients without a debtor
// record, and two amount columns folded into two others.
#include "feecalc32/sheet_fill/cost_sheet_fill_lists.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/table_names.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/messages.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "sheetcore/mask_helpers/list_upkeep.h"

namespace kvi {

DebitorAntwort DebitorSuchen(CKVI_Window* mask, int32_t mandant) {
  if (!mask) return DebitorAntwort::Fehler;
  TINDEXHEADER index{};
  if (mask->KVI_GetIndexFromName(&index, "I_DEBM2NR") != 0) return DebitorAntwort::Fehler;
  char pfad[260] = {};
  KVI_GetBookKeepingPath(mask->KVI_ReturnDatabasePointer(), pfad, 0, 0);
  Record satz(mask, kvi::tabelle::kDEBITOR, kvi::tabelle::kDEBITORSA, index.keyNumber, pfad);
  if (satz.Length() <= 0 || satz.KeyLength() <= 0) return DebitorAntwort::Fehler;
  // The key is the client number's 4 bytes, little-endian as the record holds it.
  const unsigned char bytes[4] = {static_cast<unsigned char>(mandant & 0xFF),
                                  static_cast<unsigned char>((mandant >> 8) & 0xFF),
                                  static_cast<unsigned char>((mandant >> 16) & 0xFF),
                                  static_cast<unsigned char>((mandant >> 24) & 0xFF)};
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(bytes), 4));
  const int status = satz.Read(ISAM_GET_EQUAL);
  if (status == 0) return DebitorAntwort::Vorhanden;
  if (status == 4) return DebitorAntwort::Fehlt;
  return DebitorAntwort::Fehler;
}

bool DebitorVorhanden(CKVI_Window* mask, int32_t mandant) {
  try {
    return DebitorSuchen(mask, mandant) == DebitorAntwort::Vorhanden;
  } catch (...) {
    return false;
  }
}

}  // namespace kvi

namespace kvi::fuellen {

namespace {}  // namespace

// Mode 8: the two-digit number of columns 65-66 (else 63-64), when there is one, into columns
// 21-22 of every line.
// Items: 1 list (E).
int NummerInSpalte21(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kE, a.Feld(1));
  if (!liste) return kDone;
  ListeUmschreiben(liste.Liste(), [](std::string& zeile) {
    // A line that ends before column 67 has no number to move.
    if (zeile.size() < 67 || LineFieldPadded(zeile, {63, 4}) == "0000") return true;
    std::string nummer = LineFieldPadded(zeile, {65, 2});
    if (nummer == "00") nummer = LineFieldPadded(zeile, {63, 2});
    if (nummer != "00") SetLineField(zeile, {21, 2}, nummer);
    return true;
  });
  return kDone;
}

// Mode 16: the fee of a position at the rate of the entry mask, on the value of the selected
// instance or, in family matters, on the value entered; tax-adviser fees by their StBGebV table.
// An RVG fee (kinds V and W) is priced with the table and the minimum of the instance's RVG
// version, the digit its header holds (in family matters the version of item 13 where the mask
// names one); without a version, and for the BRAGO kinds, with the EUR table of 2002/2004.
// Items: 1 law text (E), 2 sheet list (P) or, in family matters, the value (E), 3 rate numerator
// or RVG factor (E), 4 denominator (E; not for the kinds V and W), 5 result field (E), 6 table
// code (P; family matters), 7 region marker, 8 region percentage (P), 9 tax-adviser table letter
// (E; StBGebV), 10 office currency (P), 11 DM result field (E), 12 currency of the value (E;
// family matters, DM case), 13 RVG catalogue version (P; family matters, optional).
int PositionsGebuehr(const Aufruf& a) {
  const std::string recht = a.Text(1, kE, 20);
  const std::string waehrung = a.Text(10, kP, 4);
  const bool familie = recht == "in Familiensachen";
  const bool stb = recht == "nach StBGebV";
  GebuehrPosition position;
  GebuehrArt art = GebuehrArt::Keine;
  char version = ' ';
  if (!familie) {
    ListenFeld blatt(a.Maske(), kP, a.Feld(2));
    if (!blatt) return ListeFehlt(a.Maske(), 2, kP, kFailedNegative);
    const int gewaehlt = blatt.Liste().GetSelIndex();
    WertZeilenLesen(&blatt.Liste(), gewaehlt, &position, waehrung.c_str());
    if (position.Wert[0] < 0) return OhneWertMelden(a.Maske(), position, kFailedNegative);
    art = position.WertArt[0];
    version = InstanzVersionLesen(blatt.Liste(), gewaehlt);
  } else {
    if (a.Hat(13)) {
      const std::string fassung = a.Text(13, kP, 2);
      if (!fassung.empty()) version = fassung[0];
    }
    GebuehrPositionLeeren(&position);
    double wert = MaskenZahl(a.Maske(), kE, a.Feld(2), "Der Gegenstandswert", kBetragAbNull).Wert();
    const std::string tabelle = a.Text(6, kP, 4);
    art = GebuehrArtAusTabelle(tabelle);
    double wertDM = 0;
    if (IstDMFall(waehrung, tabelle)) {
      if (a.Text(12, kE, 4) == "DM") {
        wertDM = wert;
        wert = Umrechnen(wert, "DE");
      } else {
        wertDM = DMStufenwertDerArt(art, wert);
      }
    }
    position.Wert[0] = wert;
    position.WertDM[0] = wertDM;
  }
  position.GebuehrArt = art;
  if (IstRvgArt(art) && IstRvgVersion(version)) position.RvgVersion = version;
  position.Satz = MaskenZahl(a, 3, kE, "Der Gebührensatz", kBetragAbNull).Wert();
  if (art != GebuehrArt::V && art != GebuehrArt::W)
    position.Nenner = static_cast<int32_t>(
        MaskenAnzahl(a.Maske(), kE, a.Feld(4), "Der Nenner", kvi::kAnteilZaehler).Wert());
  const std::string marke = a.Text(7, kP, 5);

  const bool dmBuero = waehrung == "DM";
  if (!stb) {
    position.MinGebuehr = MindestgebuehrImBuero(art, dmBuero);
    position.MaxGebuehr = 0;
    position.ErhoehungSatz = position.ErhoehungNenner = 0;
    position.DifferenzMarke = 0;
  } else {
    const std::string tabelle = a.Text(9, kE, 2);
    position.StBTabelle = tabelle.empty() ? ' ' : tabelle[0];
    if (dmBuero)
      position.MinGebuehr = 20.00;
    else if (art == GebuehrArt::E || art == GebuehrArt::R)
      position.MinGebuehr = 10.00;
    else if (art == GebuehrArt::J || art == GebuehrArt::Q)
      position.MinGebuehr = 10.23;
    position.MaxGebuehr = 0;
  }
  const double faktor = RegionFaktor(
      marke, MaskenZahl(a.Maske(), kP, a.Feld(8), "Der Regionalsatz", kvi::kProzentsatz).Wert());
  double gebuehr =
      stb ? StBGebVPositionBerechnen(&position, faktor, waehrung.c_str())
          : GebuehrPositionBerechnen(a.Maske(), &position, faktor, 0, 0, waehrung.c_str());
  if (waehrung == "EUR" && !IstEuroArt(art)) {
    a.DoubleSchreiben(11, kE, gebuehr);  // the DM fee
    gebuehr = Umrechnen(gebuehr, "DE");
  }
  a.DoubleSchreiben(5, kE, gebuehr);
  return kDone;
}

// Mode 17: the number of the lines marked "MA" (columns 21-22), each counting the whole number
// at columns 50-61 (0 counting as 1), into an integer field.
// Items: 1 list (E), 2 integer field of the count (E).
int MandatsZaehlen(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kE, a.Feld(1));
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  double anzahl = 0;
  for (const std::string& zeile : liste.Liste().Items()) {
    if (LineFieldPadded(zeile, {21, 2}) != "MA") continue;
    const long n = ZeilenAnzahl(zeile, {50, 12}, "Die Zahl der Mandate").Wert();
    anzahl += n == 0 ? 1 : n;
  }
  a.LongSchreiben(2, kE,
                  static_cast<int32_t>(AnzahlPruefen(anzahl, "Die Zahl der Mandate").Wert()));
  return kDone;
}

// Mode 18: "1" into a field when the sheet holds an expense or postage line, else "0".
// Items: 1 list (E), 2 text field (E).
int AuslagenVorhanden(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kE, a.Feld(1));
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  bool auslagen = false;
  for (const std::string& zeile : liste.Liste().Items())
    auslagen = auslagen || EinerVon(LineFieldPadded(zeile, {75, 5}),
                                    {kennung::kAuslagenPauschale, kennung::kTelefon, kennung::kPost,
                                     kennung::kPorto});
  a.TextSchreiben(2, kE, auslagen ? "1" : "0");
  return kDone;
}

// Mode 19: the number of selected lines into a field, and the text (columns 1-10) and date
// (columns 90-99) of each of the first six into the six field pairs of items 3 to 14.
// Items: 1 list (E), 2 integer field of the count, 3 to 14 six pairs of a text field and a date
// field (E).
int MarkierteInFelder(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kE, a.Feld(1));
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  const int n = std::max(liste.Liste().GetSelCount(), 0);
  constexpr int kPaare = 6;  // the mask has fields for six lines
  std::vector<int> auswahl(static_cast<std::size_t>(n), -1);
  if (n > 0) liste.Liste().GetSelIndexes(auswahl.data(), n);
  // The dates go through the gate before the first field is written.
  struct Paar {
    int k;
    std::string text;
    unsigned short tag;
  };
  std::vector<Paar> paare;
  for (int k = 0; k < n && k < kPaare; ++k) {
    const int index = auswahl[static_cast<std::size_t>(k)];
    if (index < 0 || index >= liste.Anzahl()) continue;
    const std::string& zeile = liste.Liste().Items()[index];
    paare.push_back(
        {k, LineFieldPadded(zeile, {1, 10}), ZeilenDatum(zeile, {90, 10}, "Das Datum").Wert()});
  }
  a.LongSchreiben(2, kE, n);
  for (const Paar& p : paare) {
    a.TextSchreiben(3 + 2 * p.k, kE, p.text);
    WriteDate(a.Maske(), kE, a.Feld(4 + 2 * p.k), p.tag);
  }
  return kDone;
}

// Mode 22: removes the lines whose client (columns 80-91) has no debtor record in the
// bookkeeping. When the debtor table can not be asked, no line is removed.
// Items: 1 list (E).
int OhneDebitorEntfernen(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kE, a.Feld(1));
  if (!liste) return kDone;
  std::vector<int> ohne;
  for (int i = 0; i < liste.Anzahl(); ++i) {
    const auto mandant = static_cast<int32_t>(
        ZeilenAnzahl(liste.Liste().Items()[i], {80, 12}, "Die Nummer des Mandanten", kJedeNummer)
            .Wert());
    const DebitorAntwort antwort = DebitorSuchen(a.Maske(), mandant);
    if (antwort == DebitorAntwort::Fehler) return kDone;
    if (antwort == DebitorAntwort::Fehlt) ohne.push_back(i);
  }
  for (auto it = ohne.rbegin(); it != ohne.rend(); ++it) liste.Liste().DeleteString(*it);
  return kDone;
}

// Mode 23: columns 70-79 added into 11-20 and 80-89 into 21-30 in every line, the added
// columns left at 0,00.
// Items: 1 list (E).
int BetragsSpaltenFalten(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kE, a.Feld(1));
  if (liste) kvi::BetragsSpaltenFalten(liste.Liste());
  return kDone;
}

}  // namespace kvi::fuellen
