// Position lines of the lawyer's cost sheet, built from an entry mask: the empty line, amount
// positions (expenses, court costs, money held for others, copies, file fee), the value line and
// the collection-fee line (§ 22 BRAGO, Nr. 1009 VV RVG), fee lines, text lines and instance
// headers, and positions taken from the fee catalogue by their code.
#include <cmath>
#include <cstring>
#include <string>

#include "common/gate.h"
#include "feecalc32/fees/fee_position.h"
#include "feecalc32/fees/fee_tables.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/records/record_lookups.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "feecalc32/sheet_fill/counted_place.h"

namespace kvi::fuellen {

namespace {

// The first five characters of a line code, for the comparisons with the codes that select
// extras.
std::string_view Kern(const std::string& code) {
  return std::string_view(code).substr(0, 5);
}

}  // namespace

// Mode 0: an empty line with the code of item 2 appended to a list of the calling mask.
// Items: 1 list (E), 2 line code (literal).
int LeereZeile(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kE, a.Feld(1));
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  KostenBlattZeile zeile;
  KostenBlattZeileBilden(zeile, 0, a.Literal(2).c_str(), "0", "LEER", "", 0);
  liste.Liste().AddString(zeile.c_str());
  liste.Liste().SetSelIndex(0);
  return kDone;
}

// Mode 1: an amount position of up to three text rows (expense, court costs, money held for
// others, copies, file fee). Court costs and money held for others of several parties take the
// party's amount from the distribution table that the cost-sheet mask carries.
// Items: 1 sheet list (P), 2 to 4 row texts (E), 5 amount (E), 6 flat-rate percentage, 7
// flat-rate maximum, 8 VAT rate, 9 region marker, 10 flat-rate-with-factor flag, 11 table code,
// 12 flat-rate-base flag (P), 13 line code (literal; "AFILE", "ACOPY", "AGERI", "AFREM" add
// extras, a first 'S' negates the amount), 14 flag field (E), 15 region percentage, 16 office
// currency (P), 17 file-fee number, copy count or number of parties (E), 18 rows, 19 handle and
// 20 column of the distribution table (P), 21 the list whose line count is its number of
// columns, 22 and 23 two flags (E; one party), 24 amount text (E; one party, both flags '1'), 25
// marker field (E; "aGERI", optional).
int BetragsPosition(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kP, kFailedNegative);
  const std::string code = a.Literal(13);
  const std::string_view kern = Kern(code);
  const bool geri =
      kern == KennungGross(kennung::kGerichtskosten) || kern == KennungGross(kennung::kFremdgeld);
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);

  const std::vector<std::string> texte = PositionsTexte(a, 2);
  const int U = static_cast<int>(texte.size()) - 1;
  long dateiNummer = 0;
  const bool datei = kern == KennungGross(kennung::kDatei);
  const bool kopie = kern == KennungGross(kennung::kKopie);
  if (datei && a.Hat(17)) dateiNummer = MaskenKennzahl(a.Maske(), kE, a.Feld(17));
  const std::string waehrung = a.Text(16, kP, 4);

  double betrag = 0;
  std::string kopien;
  int32_t cent = 0;  // the full amount in whole cents: the key of the distribution table
  long parteien = 0, verteilZeilen = 0;
  bool einePartei = false;  // one party whose two flags are both '1'
  // A code beginning with 'S' stands for a subtracted position, stored negative.
  const bool abzug = !code.empty() && code[0] == 'S';
  const std::string klein = KennungKlein(code);
  const int vor = PositionsPlatz(blatt, p.S - p.R, klein);
  ZeilenEinfuegen einfuegen(blatt, vor);
  for (int l = 0; l <= U; ++l) {
    KostenBlattZeile zeile = ZeileMitText(texte[l]);
    if (l == 0) {
      betrag = MaskenZahl(a.Maske(), kE, a.Feld(5), "Der Betrag").Wert();
      if (kopie) kopien = LongText(MaskenKennzahl(a.Maske(), kE, a.Feld(17)), 8);
      if (geri) {
        cent = InCent(DezimalRunden(betrag, 2));
        parteien = static_cast<int32_t>(
            MaskenAnzahl(a.Maske(), kE, a.Feld(17), "Die Zahl der Parteien").Wert());
        verteilZeilen = MaskenKennzahl(a.Maske(), kP, a.Feld(18));
        einePartei = parteien == 1 && a.Text(22, kE, 2) == "1" && a.Text(23, kE, 2) == "1";
      }
    }
    if (l == U && geri) {
      if (verteilZeilen >= 1 && parteien >= 2) {
        // The columns of the table are the lines of the participant list of item 21.
        ListenFeld teilnehmer(a.Maske(), kE, a.Feld(21));
        if (teilnehmer) {
          auto anteil = VerteilungSuchen(
              static_cast<int32_t>(
                  MaskenAnzahl(a.Maske(), kP, a.Feld(19), "Die Zahl der Teilnehmer").Wert()),
              verteilZeilen, teilnehmer.Anzahl(), MaskenKennzahl(a.Maske(), kP, a.Feld(20)), cent);
          if (anteil) betrag = *anteil * 0.01;
        }
      } else if (einePartei) {
        betrag = ZahlLesen(a.Text(24, kE, 12), "Der Betrag der Partei").Wert();
      }
    }
    if (l == U) {
      const double zeilenBetrag = abzug ? -betrag : betrag;
      const int nummer = !klein.empty() && klein[0] == 'o' ? l - 1 : l;
      KostenBlattZeileBilden(zeile, zeilenBetrag, klein.c_str(), Ziffer(nummer).c_str(), "BETRAG",
                             waehrung.c_str(), 0);
      if (klein.substr(0, 5) == kennung::kGerichtskosten && a.Hat(25) && a.Text(25, kE, 3) == "sa")
        zeile.FeldSetzen(kSpalteSaMarke, "sa");
    } else {
      KostenBlattZeileBilden(zeile, 0, code.c_str(), Ziffer(l).c_str(), "LEER", "", 0);
    }
    if (geri && verteilZeilen >= 1 && parteien >= 2) {
      zeile.FeldSetzen(kSpalteVerteilSchluessel, LongText(cent, 10));
      zeile.ZeichenSetzen(kSpalteVerteilt.start, 'P');
    }
    if (geri && einePartei) zeile.ZeichenSetzen(kSpalteVerteilt.start, 'P');
    if (kopie) zeile.FeldSetzen(kSpalteCopyZahl, kopien);
    if (datei) {
      const std::string tabelle = a.Text(11, kP, 4);
      if (tabelle == "RVG" || tabelle == "PVG") zeile.ZeichenSetzen(kSpalteFileMarke.start, '2');
      if (l != U) zeile.FeldSetzen(kSpalteDateiNummer, LongText(dateiNummer, 10));
    }
    einfuegen.Einfuegen(zeile);
  }
  NachrechnenUndWaehlen(a, blatt, einfuegen, p, vor, NachrechnenPostenDesModus(1));
  return kDone;
}

// Mode 3: a value line (sub-mode 0), a change of the selected value line (1) or a collection-fee
// line (2), inserted directly before the selected line. The road of the system's typical
// request: the clerk confirms the value entry mask, the line goes in, the instance is recomputed
// and the entry mask's flag field learns that the sheet has changed.
// Items: 1 sheet list (P), 2 sub-mode (literal), 3 value (E), 4 text of the value line (E;
// sub-mode 0), 5 flat-rate percentage, 6 flat-rate maximum, 7 VAT rate, 8 region marker, 9
// flat-rate-with-factor flag, 10 table code, 11 flat-rate-base flag (P), 12 line code with its
// row number (literal), 13 flag field (E), 14 region percentage, 15 office currency (P), 16
// currency of the value (E; DM case), 17 flag (E; sub-modes 0, 1) or first amount (E; sub-mode
// 2), 18 integer whose first digit goes to column 141 (E; sub-modes 0, 1) or second amount (E;
// sub-mode 2, written back).
int WertZeile(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kP, kFailedNegative);
  const std::string code = a.Literal(12);
  const long unterModus = a.Zahl(2);
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  const int S = p.S;

  double wert = MaskenZahl(a.Maske(), kE, a.Feld(3), "Der Betrag").Wert();
  const std::string tabelle = a.Text(10, kP, 4);
  const std::string waehrung = a.Text(15, kP, 4);
  const GebuehrArt art = GebuehrArtAusTabelle(tabelle);
  if (wert == 0) return kDone;
  if (!WertGueltig(a.Maske(), wert)) return kDone;

  // The DM figure of the value: as entered when the clerk gave it in DM, else its DM step value.
  const bool dmFall = IstDMFall(waehrung, tabelle);
  bool inDM = false;
  double wertDM = 0;
  if (dmFall) {
    inDM = a.Text(16, kE, 4) == "DM";
    if (inDM) {
      wertDM = wert;
      wert = Umrechnen(wert, "DE");
    } else {
      wertDM = DMStufenwertDerTabelle(tabelle, wert);
    }
  }
  auto regionMarke = [&](KostenBlattZeile& zeile) -> double {
    if (a.Text(8, kP, 5).substr(0, 1) != "O") return 1.0;
    const double prozent = RegionProzent(
        MaskenZahl(a.Maske(), kP, a.Feld(14), "Der Regionalsatz", kvi::kProzentsatz).Wert());
    RegionMarkeSetzen(zeile, prozent);
    return prozent * 0.01;
  };

  // A new line goes before the position that holds the selected line, where the sums of its
  // instance count it (a selected second row would split its position; a selected sum line, or
  // none, would put it behind the VAT or the end sum).
  const int vor = PositionsPlatz(blatt, p.S - p.R, code);
  ZeilenEinfuegen einfuegen(blatt, vor);
  if (unterModus == 0) {
    KostenBlattZeile zeile = ZeileMitText(a.Text(4, kE, 31));
    KostenBlattZeileBilden(zeile, wert, code.c_str(), "0", "WERT", waehrung.c_str(), wertDM);
    zeile.ArtSetzen(art);
    if (inDM) zeile.ZeichenSetzen(kSpalteWertInDM.start, '1');
    regionMarke(zeile);
    if (a.Text(17, kE, 2) == "1")
      zeile.ZeichenSetzen(kSpalteWertTextNummer.start,
                          std::to_string(MaskenKennzahl(a.Maske(), kE, a.Feld(18)))[0]);
    einfuegen.Einfuegen(zeile);
  } else if (unterModus == 1) {
    // Without a selected line there is no value line to change.
    if (S < 0) return kDone;
    KostenBlattZeile zeile = blatt.Zeile(S);
    // Any other line would take the value into its text and the kind into its marks.
    if (!zeile.KennungIst(kennung::kWert))
      return Verweigern(
          a.Maske(),
          "Die gewählte Zeile des Kostenblatts ist keine Wertzeile; ein Wert wird nur "
          "in einer Wertzeile geändert. Es wurde nichts geändert.",
          kFailedNegative, "Fehler");
    zeile.ZahlSetzen(kSpalteWert, wert);
    if (dmFall) zeile.ZahlSetzen(kSpalteWertDM, wertDM);
    zeile.ArtSetzen(art);
    zeile.ZeichenSetzen(kSpalteWertInDM.start, inDM ? '1' : ' ');
    if (a.Text(17, kE, 2) == "1" && zeile.Zeichen(kSpalteWertTextNummer.start) == ' ')
      zeile.ZeichenSetzen(kSpalteWertTextNummer.start,
                          std::to_string(MaskenKennzahl(a.Maske(), kE, a.Feld(18)))[0]);
    ZeileErsetzen(blatt.Liste(), S, zeile);
  } else if (unterModus == 2) {
    const double basis = wert;
    const bool rvg = tabelle == "RVG" || tabelle == "PVG";
    std::string wertText = ZahlFuerSpalte(wert, 16);
    CutLeftBlanks(wertText.data());
    wertText.resize(std::strlen(wertText.c_str()));
    KostenBlattZeile zeile;
    TextAb(zeile, 0,
           std::string(rvg ? "Hebegebühr gem. Nr. 1009 VV (Wert: "
                           : "Hebegebühren gem. § 22 BRAGO (Wert: ") +
               wertText + ") ");

    double gebuehr = 0;
    if (waehrung == "DM")
      gebuehr = GebuehrenHebe(wert);
    else if (IstEuroArt(art))
      gebuehr = GebuehrenHebe_EUR(wert);
    else
      gebuehr = GebuehrenHebe(wertDM);  // the DM table on the DM figure
    gebuehr *= regionMarke(zeile);
    const bool inDMRechnen = waehrung == "DM" || dmFall;
    gebuehr = inDMRechnen ? Glatt(gebuehr) : CentRunden(gebuehr);
    if (gebuehr < 1.0) gebuehr = 1.0;  // the minimum collection fee
    double gebuehrDM = 0;
    if (dmFall) {
      gebuehrDM = gebuehr;
      gebuehr = Umrechnen(gebuehr, "DE");
    }
    KostenBlattZeileBilden(zeile, gebuehr, code.c_str(), "0", "BETRAG", waehrung.c_str(),
                           gebuehrDM);
    zeile.ArtSetzen(art);
    zeile.ZahlSetzen(kSpalteHebeWert, basis);

    // The amounts of items 17 and 18 (the payout and what it is made of): with both given the
    // collection fee counts as an expense in the base of the flat rate.
    const double betrag1 = MaskenZahl(a.Maske(), kE, a.Feld(17), "Der Betrag").Wert();
    double betrag2 = MaskenZahl(a.Maske(), kE, a.Feld(18), "Der Betrag").Wert();
    if (dmFall) {
      if (inDM) betrag2 = Umrechnen(betrag2, "DE");
      a.DoubleSchreiben(18, kE, betrag2);
    }
    if (betrag1 != 0 && betrag2 != 0) zeile.FeldSetzen(kSpalteAuslagenMarke, marke::kAuslage);
    einfuegen.Einfuegen(zeile);
  }
  if (unterModus == 0 || unterModus == 2)
    NachrechnenUndWaehlen(a, blatt, einfuegen, p, vor, NachrechnenPostenDesModus(3));
  else
    Nachrechnen(a, blatt, S < 0 ? blatt.Anzahl() - 1 : S + 1, NachrechnenPostenDesModus(3));
  return kDone;
}

// Mode 9: a fee line with its rate (numerator over denominator, or the RVG factor) and up to
// three text rows; tax-adviser fees (StBGebV) carry their table letter, fees in family matters
// the value of the instance.
// Items: 1 sheet list (P), 2 to 4 row texts (E), 5 rate numerator or RVG factor, 6 denominator,
// 7 fee amount, 8 flat-rate percentage, 9 flat-rate maximum (E), 10 VAT rate, 11 region marker,
// 12 flat-rate-with-factor flag, 13 table code, 14 flat-rate-base flag (P), 15 line code
// (literal), 16 flag field (E), 17 region percentage, 18 office currency (P), 19 law text, 20
// tax-adviser table letter, 21 DM amount of the fee (E; DM case).
int GebuehrZeile(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kP, kFailedNegative);
  std::string code = a.Literal(15);
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  const std::vector<std::string> texte = PositionsTexte(a, 2);
  const int U = static_cast<int>(texte.size()) - 1;
  const std::string waehrung = a.Text(18, kP, 4);
  const std::string recht = a.Text(19, kE, 21);
  const bool stb = recht == "nach StBGebV";
  if (stb && code.size() >= 5) code[4] = 'S';  // "aGEBU" becomes "aGEBS", "aSGEB" "aSGES"

  const std::string tabelle = a.Text(13, kP, 4);
  const GebuehrArt art = GebuehrArtAusTabelle(tabelle);
  const int vor = PositionsPlatz(blatt, p.S - p.R, KennungKlein(code));
  ZeilenEinfuegen einfuegen(blatt, vor);
  for (int m = 0; m <= U; ++m) {
    KostenBlattZeile zeile = ZeileMitText(texte[m]);
    if (m == U) {
      const double satz = MaskenZahl(a, 5, kE, "Der Gebührensatz", kBetragAbNull).Wert();
      const long nenner = static_cast<int32_t>(
          MaskenAnzahl(a.Maske(), kE, a.Feld(6), "Der Nenner", kvi::kAnteilZaehler).Wert());
      const double betrag = MaskenZahl(a.Maske(), kE, a.Feld(7), "Der Betrag").Wert();
      const double betragDM = IstDMFall(waehrung, tabelle)
                                  ? MaskenZahl(a.Maske(), kE, a.Feld(21), "Der Betrag").Wert()
                                  : 0;
      KostenBlattZeileBilden(zeile, betrag, KennungKlein(code).c_str(), Ziffer(m).c_str(), "BETRAG",
                             waehrung.c_str(), betragDM);
      zeile.ZahlSetzen(kSpalteSatzZaehler, satz);
      if (tabelle != "RVG" && tabelle != "PVG")
        zeile.FeldSetzen(kSpalteSatzNenner, std::to_string(nenner));
      zeile.ArtSetzen(art);
      if (stb) {
        const std::string letter = a.Text(20, kE, 2);
        zeile.ZeichenSetzen(kSpalteStbTabelle.start, letter.empty() ? ' ' : letter[0]);
      }
    } else {
      KostenBlattZeileBilden(zeile, 0, code.c_str(), Ziffer(m).c_str(), "LEER", "", 0);
    }
    if (recht == "in Familiensachen" && (m != U || m == 0)) {
      // The value of the instance: the nearest value line above the selected line.
      GebuehrPosition position;
      const int bezug = p.S < 0 ? blatt.Anzahl() : p.S + m;
      WertZeilenLesen(&blatt.Liste(), bezug, &position, waehrung.c_str());
      if (position.Wert[0] > 0) zeile.ZahlSetzen(kSpalteFamilienWert, position.Wert[0]);
    }
    einfuegen.Einfuegen(zeile);
  }
  NachrechnenUndWaehlen(a, blatt, einfuegen, p, vor, NachrechnenPostenDesModus(9), art);
  return kDone;
}

// Mode 10: a text line, or the header line of a new instance ("_INST"), which raises the
// instance counter of the cost-sheet mask. Another line code is refused naming it (it inserted a
// line of that code, or of none); a text line empties the field of item 3, which says the call
// made an instance header (it kept the "_INST" of the call before).
// Items: 1 sheet list (P), 2 text (E), 3 field that receives the code "_INST" (P), 4 instance
// counter (P), 5 line code (literal), 6 region marker, 7 flat-rate-with-factor flag, 8 VAT rate,
// 9 flat-rate percentage, 10 flat-rate maximum, 11 table code, 12 flat-rate-base flag (P), 13 flag
// field (E), 14 region percentage, 15 office currency, 16 RVG catalogue version (P; optional).
int TextZeile(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kP, kFailedNegative);
  std::string code = a.Literal(5);
  if (code != kennung::kText && code != kennung::kInstanz)
    return Verweigern(a.Maske(),
                      "Der Zeilencode \"" + code + "\" (Posten 5) ist weder \"" +
                          std::string(kennung::kText) + "\" noch \"" +
                          std::string(kennung::kInstanz) + "\". Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  const std::string text = a.Text(2, kE, code == kennung::kText ? 51 : 41);
  const int32_t instanzen =
      static_cast<int32_t>(MaskenAnzahl(a.Maske(), kP, a.Feld(4), "Die Zahl der Instanzen").Wert());
  if (text.empty()) code = kennung::kText;

  KostenBlattZeile zeile = ZeileMitText(text);
  KostenBlattZeileBilden(zeile, 0, code.c_str(), "0", "LEER", "", 0);
  const bool instanz = code == kennung::kInstanz;
  if (instanz && a.Hat(16)) {
    const std::string version = a.Text(16, kP, 2);
    if (!version.empty()) zeile.ZeichenSetzen(kSpalteRvgVersion.start, version[0]);
  }
  ZeilenEinfuegen einfuegen(blatt, p.S - p.R);
  einfuegen.Einfuegen(zeile);
  const int L = einfuegen.SelektionDanach(p.S);
  if (!instanz) {
    // A text row is not recalculated, but the sheet changed: the flag field says so.
    a.TextSchreiben(3, kP, "");
    const NachrechnenPosten posten = NachrechnenPostenDesModus(10);
    if (posten.flag.item >= 0) a.LongSchreiben(posten.flag.item, posten.flag.ebene, 1);
    blatt.Liste().SetSelIndex(L);
    return kDone;
  }
  a.TextSchreiben(3, kP, std::string(kennung::kInstanz));
  a.LongSchreiben(4, kP, instanzen + 1);
  Nachrechnen(a, blatt, L, NachrechnenPostenDesModus(10));
  return kDone;
}

// Mode 12: a position taken from the fee catalogue by its code, with its amount, up to three
// text rows and an optional extra row that then carries the amount.
// Items: 1 sheet list (P), 2 catalogue code (E), 3 to 5 row texts (E), 6 and 7 fields that
// receive items 13 and 14 (P), 8 VAT rate, 9 region marker (P), 10 amount (E), 11
// flat-rate-with-factor flag, 12 table code (P), 13 flat-rate percentage, 14 flat-rate maximum
// (E), 15 flat-rate-base flag (P), 16 line code (literal), 17 flag field (E), 18 region
// percentage, 19 office currency (P), 20 law text (E), 21 extra-row flag (literal), 22 text of
// the extra row (E).
int KatalogPosition(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kP, kFailedNegative);
  const std::string code = a.Literal(16);
  const bool extraZeile = a.Zahl(21) == 1;
  const std::string katalogCode = a.Text(2, kE, 6);
  const std::string tabelle = a.Text(12, kP, 4);
  const std::string waehrung = a.Text(19, kP, 4);
  const double prozent =
      MaskenZahl(a.Maske(), kE, a.Feld(13), "Der Prozentsatz", kvi::kProzentsatz).Wert();
  const double hoechst = MaskenZahl(a.Maske(), kE, a.Feld(14), "Der Betrag").Wert();
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  const std::vector<std::string> texte = PositionsTexte(a, 3);
  const int U = static_cast<int>(texte.size()) - 1;
  const bool stb = a.Text(20, kE, 20) == "nach StBGebV";

  auto betragsZeile = [&](KostenBlattZeile& zeile, int nummer) {
    const double betrag = MaskenZahl(a.Maske(), kE, a.Feld(10), "Der Betrag").Wert();
    const double betragDM = IstDMFall(waehrung, tabelle) ? Umrechnen(betrag, "ED") : 0;
    KostenBlattZeileBilden(zeile, betrag, KennungKlein(code).c_str(), Ziffer(nummer).c_str(),
                           "BETRAG", waehrung.c_str(), betragDM);
  };
  const int vor = PositionsPlatz(blatt, p.S - p.R, KennungKlein(code));
  ZeilenEinfuegen einfuegen(blatt, vor);
  for (int i = 0; i <= U; ++i) {
    KostenBlattZeile zeile = ZeileMitText(texte[i]);
    if (i == 0) zeile.FeldSetzen(kSpalteKatalogCode, katalogCode);
    if (i == U && !extraZeile) {
      betragsZeile(zeile, i);
      if (stb) zeile.ZeichenSetzen(kSpaltePauschaleAlsGebuehr.start, 'S');
    } else {
      KostenBlattZeileBilden(zeile, 0, code.c_str(), Ziffer(i).c_str(), "LEER", "", 0);
    }
    einfuegen.Einfuegen(zeile);
  }
  if (extraZeile) {
    KostenBlattZeile zeile = ZeileMitText(a.Text(22, kE, 51));
    betragsZeile(zeile, U + 1);
    einfuegen.Einfuegen(zeile);
  }
  NachrechnenUndWaehlen(a, blatt, einfuegen, p, vor, NachrechnenPostenDesModus(12));
  a.DoubleSchreiben(6, kP, prozent);
  a.DoubleSchreiben(7, kP, hoechst);
  return kDone;
}

}  // namespace kvi::fuellen
