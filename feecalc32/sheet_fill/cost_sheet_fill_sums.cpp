// Lines of the lawyer's cost sheet whose amount comes from the sheet itself: the sub-total, the
// tax adviser's expense flat rate (§ 16 StBGebV), the VAT line (§ 25 II BRAGO, § 15 StBGebV),
// the end sum of an instance and the grand total, the flat rate for postage and
// telecommunication services (§ 26 BRAGO, Nr. 7002 VV RVG); and the totals of a sheet written
// into mask fields.
#include "feecalc32/sheet_fill/cost_sheet_fill_sums.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "common/gate.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/messages.h"
#include "feecalc32/sheet/cost_sheet_totals.h"
#include "feecalc32/sheet/flat_rate_base.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "sheetcore/sheet_line/line_class.h"
#include "sheetcore/sheet_line/share_line.h"
#include "sheetcore/sheet_line/vat_rate_text.h"

namespace kvi {

void PlatzhalterEinsetzen(char* line, const char* vorlage, const char* wert) {
  if (!line || !vorlage) return;
  const char* platz = std::strstr(vorlage, "#1");
  if (!platz) return;
  std::string text(line, strnlen(line, kZeilenLaenge));
  text.append(vorlage, platz);
  text += wert ? wert : "";
  text += platz + 2;
  text.resize(kZeilenLaenge, ' ');
  std::memcpy(line, text.data(), kZeilenLaenge);
}

}  // namespace kvi

namespace kvi::fuellen {

namespace {

// The label of a sum in the language of the sheet: "deutsch" or any other (English).
bool Deutsch(const std::string& sprache) {
  return sprache == "deutsch";
}

// The language field of item `item` (9 characters); "deutsch" when the item is absent.
std::string Sprache(const Aufruf& a, int item) {
  return a.Hat(item) ? a.Text(item, kE, 9) : std::string("deutsch");
}

// The first letter of the language text, written into column 86 of a total; a blank when the
// field is empty (a NUL may not stand inside a line).
char SprachZeichen(const std::string& sprache) {
  return sprache.empty() ? ' ' : sprache[0];
}

// The least fee of a fee table, by which the postage flat rate counts the fee lines that stand
// at their minimum. Brought to two decimals as the amounts of the lines are.
double MindestGebuehr(const std::string& waehrung, const std::string& tabelle) {
  auto dm = [&] {
    if ((!tabelle.empty() && tabelle[0] == 'J') || (tabelle.size() > 2 && tabelle[2] == 'N'))
      return 20.0;
    if (!tabelle.empty() && (tabelle[0] == 'N' || tabelle[0] == 'P')) return 15.0;
    return 12.0;
  };
  double minimum = dm();
  if (waehrung != "DM" && EinerVon(tabelle, {"EUR", "PKR", "RVG", "PVG"})) minimum = 10.0;
  return DezimalRunden(minimum, 2);
}

// The DM note of a flat rate priced in DM and shown in EUR: "(" the DM amount " DM)".
std::string DMNote(double betragDM) {
  return "(" + DoubleText(betragDM, 5, 2) + " DM)";
}

// A flat rate goes before the position of the selected line, where the sub-total, the VAT and
// the end sum of its instance count it. With no line selected, or with one at or behind the VAT
// line or the end sum of a finished instance, there is no such place above: the call is refused
// and says why (the rows once went behind the VAT line or the end sum, where no sum counted them,
// or nothing happened without a word). True when the flat rate may go in.
bool PauschalePlatzGeprueft(const Aufruf& a, const ListenFeld& blatt) {
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  if (p.S < 0) {
    Verweigern(a.Maske(),
               "Im Kostenblatt ist keine Zeile gewählt, vor die die Pauschale kommt. Es wurde "
               "nichts geändert.",
               kFailedNegative, "Fehler");
    return false;
  }
  if (VorDerMwst(blatt, p.S - p.R) != p.S - p.R) {
    Verweigern(a.Maske(),
               "Die gewählte Zeile steht hinter der Umsatzsteuer oder der Endsumme ihrer Instanz, "
               "wo die Pauschale von keiner Summe gezählt würde; bitte die Zeile vor der "
               "Zwischensumme wählen. Es wurde nichts geändert.",
               kFailedNegative, "Fehler");
    return false;
  }
  return true;
}

// The end sum of the instance that rows put in before line `vor` would join (vor at or beyond
// the end of the sheet: its last instance), when that instance is closed by one above `vor`; -1
// when it is not. Rows behind the end sum stand in no instance, and no sum counts them.
int EndsummeDarueber(const ListenFeld& blatt, int vor) {
  for (int i = std::min(vor, blatt.Anzahl()) - 1; i >= 0; --i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) break;
    if (zeile.KennungIst(kennung::kEndsumme)) return i;
  }
  return -1;
}

// The end sum that the instance above line `vor` comes to: from `vor` back to the last sub-total
// or share line (or line 0), the added, subtracted and VAT lines plus that line. `abgeschlossen`
// tells whether such a line was met before the instance header.
struct LaufendeSumme {
  double betrag = 0;
  bool abgeschlossen = false;
};
LaufendeSumme LaufendeSummeVor(const ListenFeld& blatt, int vor) {
  LaufendeSumme summe;
  for (int i = vor - 1; i >= 0; --i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) break;
    const char rolle = zeile.Kennung()[0];
    if (rolle == 'z' || rolle == 'o' || i == 0) {
      summe.betrag += zeile.Betrag();
      summe.abgeschlossen = true;
      // Beside a share the court costs, interest and payments above it in the instance count
      // whole.
      for (int j = i - 1; rolle == 'o' && j >= 0; --j) {
        const KostenBlattZeile davor = blatt.Zeile(j);
        if (davor.KennungIst(kennung::kInstanz)) break;
        const Laufrolle r = RolleImLauf(davor.Kennung());
        if (r == Laufrolle::Fremdgeld || r == Laufrolle::Zahlung) summe.betrag += davor.Betrag();
      }
      break;
    }
    if (rolle == 'p' || rolle == 'a' || rolle == 's') summe.betrag += zeile.Betrag();
  }
  return summe;
}

// The settings of the postage flat rate, read from the entry mask.
struct PauschaleEingaben {
  double prozent = 0;
  double hoechst = 0;
  std::string faktorFlag;  // '1': the flat rate is multiplied by the region percentage
  std::string basisFlag;   // '1': the base is raised by the region percentage
  std::string marke;       // region marker
  double regionProzent = 0;
  std::string tabelle;
  std::string waehrung;
};

// The items of those settings in a mode.
struct PauschalePosten {
  int prozent, hoechst, faktorFlag, basisFlag, marke, regionProzent, tabelle, waehrung;
};

PauschaleEingaben PauschaleLesen(const Aufruf& a, const PauschalePosten& p) {
  PauschaleEingaben e;
  e.prozent =
      MaskenZahl(a.Maske(), kE, a.Feld(p.prozent), "Der Prozentsatz", kvi::kProzentsatz).Wert();
  e.hoechst = MaskenZahl(a.Maske(), kE, a.Feld(p.hoechst), "Der Betrag").Wert();
  e.faktorFlag = a.Text(p.faktorFlag, kE, 2);
  e.basisFlag = a.Text(p.basisFlag, kE, 2);
  e.marke = a.Text(p.marke, kE, 5);
  e.regionProzent =
      MaskenZahl(a.Maske(), kE, a.Feld(p.regionProzent), "Der Regionalsatz", kvi::kProzentsatz)
          .Wert();
  e.tabelle = a.Text(p.tabelle, kE, 4);
  e.waehrung = a.Text(p.waehrung, kE, 4);
  return e;
}

struct PauschaleErgebnis {
  double betrag = 0;   // the flat rate in the office currency
  std::string dmNote;  // DM case: "(" the DM amount " DM)", else empty
};

// The postage flat rate of the instance above the selected line: a percentage of its fees (of
// the legal-aid kinds priced again from their values), held to the maximum. Disables the fields
// of items `sperre` and `sperre2` (when present) when a percentage is given. Nothing when no
// line above the first one is selected or the legal-aid base could not be priced.
std::optional<PauschaleErgebnis> PostPauschaleBerechnen(const Aufruf& a, const ListenFeld& blatt,
                                                        const PauschaleEingaben& e, int sperre,
                                                        int sperre2) {
  const int S = blatt.Liste().GetSelIndex();
  if (S <= 0) return {};
  const int I = InstanzGrenzeSuchen(a.Maske(), blatt.Info(), S, 0, "A");
  const double minimum = MindestGebuehr(e.waehrung, e.tabelle);
  const bool dmFall = IstDMFall(e.waehrung, e.tabelle);
  const bool regionO = e.marke.substr(0, 1) == "O";
  const double regionProzent = RegionProzent(e.regionProzent);

  double basis = 0;
  int gebuehren = 0, amMinimum = 0;
  if (EinerVon(e.tabelle, {"PKA", "PKN", "PKR", "PVG"})) {
    GebuehrArt art = e.tabelle == "PKA"   ? GebuehrArt::P
                     : e.tabelle == "PKN" ? GebuehrArt::Q
                     : e.tabelle == "PKR" ? GebuehrArt::R
                                          : GebuehrArt::W;
    const int E = InstanzGrenzeSuchen(a.Maske(), blatt.Info(), S, blatt.Anzahl(), "E");
    basis = PauschaleGrundlageBerechnen(a.Maske(), &blatt.Liste(), I, E,
                                        RegionFaktor(e.marke, e.regionProzent), art, &gebuehren,
                                        &amMinimum, e.waehrung.c_str());
    if (basis == -1) return {};  // reported by the base
  } else {
    for (int i = I; i < S; ++i) {
      const KostenBlattZeile zeile = blatt.Zeile(i);
      const std::string_view code = zeile.Kennung();
      const double betrag = BetragDerZeile(zeile, dmFall);
      const bool zweiteSumme = zeile.Zeichen(kSpalteZweiteSumme.start) == '1';
      if (EinerVon(code, {kennung::kGebuehr, kennung::kGebuehrListe, kennung::kFesteGebuehr,
                          kennung::kStbGebuehr, kennung::kErhoehung, kennung::kDifferenz,
                          kennung::kDifferenzAbzug, kennung::kHebegebuehr, kennung::kIndividuell,
                          kennung::kStbIndividuell, kennung::kPauschaleListe, kennung::kZeitBeleg,
                          kennung::kZeit, kennung::kZeitListe, kennung::kPauschale}) ||
          (IstAnrechnung(code) && !zweiteSumme))
        basis += betrag;
      if (EinerVon(code, {kennung::kGebuehr, kennung::kGebuehrListe, kennung::kStbGebuehrListe,
                          kennung::kStbGebuehr, kennung::kIndividuell, kennung::kStbIndividuell})) {
        ++gebuehren;
        if (DezimalRunden(betrag, 2) == minimum) ++amMinimum;
      } else if (code == kennung::kHebegebuehr) {
        ++gebuehren;
        if (DezimalRunden(betrag, 2) == 1.00) ++amMinimum;  // the least collection fee
      }
    }
  }

  PauschaleErgebnis ergebnis;
  if (e.prozent == 0) return ergebnis;
  a.Sperren(sperre, sperre, 0);
  if (sperre2 >= 0 && a.Hat(sperre2)) a.Sperren(sperre2, sperre2, 0);
  // Fees that all stand at their minimum are not raised to the full region.
  if (e.basisFlag.substr(0, 1) == "1" && regionO && amMinimum != gebuehren)
    basis = DezimalRunden(basis * 100, 2) / regionProzent;
  double betrag = basis * e.prozent * 0.01;
  if (e.faktorFlag.substr(0, 1) == "1" && regionO) betrag = regionProzent * betrag * 0.01;

  const bool dm = e.waehrung == "DM" || dmFall;
  betrag = dm ? Glatt(betrag) : CentRunden(betrag);
  const double hoechst = dmFall ? Umrechnen(e.hoechst, "ED") : e.hoechst;
  if (betrag > hoechst) betrag = hoechst;
  if (betrag < -hoechst) betrag = -hoechst;
  if (dmFall) {
    ergebnis.dmNote = DMNote(betrag);
    betrag = Umrechnen(betrag, "DE");
  }
  ergebnis.betrag = betrag;
  return ergebnis;
}

// The rows of the postage flat rate, inserted before the position of the selected line. Without
// texts the two rows of § 26 BRAGO; otherwise the texts, the last of them the amount row, with
// the DM note behind it or, when it does not fit, on a row of its own.
void PostPauschaleZeilen(const ListenFeld& blatt, const std::vector<std::string>& texte,
                         const std::string& code, double betrag, const std::string& dmNote,
                         const std::string& waehrung) {
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  ZeilenEinfuegen einfuegen(blatt, p.S - p.R);
  auto textZeile = [&](const std::string& text, int nummer) {
    KostenBlattZeile zeile = ZeileMitText(text);
    KostenBlattZeileBilden(zeile, 0, KennungGross(code).c_str(), Ziffer(nummer).c_str(), "LEER", "",
                           0);
    einfuegen.Einfuegen(zeile);
  };
  auto betragsZeile = [&](const std::string& text, int nummer) {
    KostenBlattZeile zeile = ZeileMitText(text);
    KostenBlattZeileBilden(zeile, betrag, KennungKlein(code).c_str(), Ziffer(nummer).c_str(),
                           "BETRAG", waehrung.c_str(), 0);
    einfuegen.Einfuegen(zeile);
  };
  const int T = texte.front().empty() ? 0 : static_cast<int>(texte.size());
  if (T == 0) {
    textZeile("Entgelt für Post- und Telekommunikations- ", 0);
    betragsZeile("dienstleistungen gem. § 26 BRAGO (pauschal)", 1);
  } else {
    for (int l = 0; l < T - 1; ++l) textZeile(texte[l], l);
    const std::string& letzte = texte[T - 1];
    if (dmNote.empty()) {
      betragsZeile(letzte, T - 1);
    } else if (letzte.size() + 1 + dmNote.size() <= static_cast<std::size_t>(kSpalteText.breite)) {
      betragsZeile(letzte + " " + dmNote, T - 1);
    } else {
      textZeile(letzte, T - 1);
      betragsZeile(dmNote, T);
    }
  }
  blatt.Liste().SetSelIndex(einfuegen.SelektionDanach(p.S));
}

// The classes of the lines that the fee sums count: the fees, the fee positions that are not
// recomputed and the amounts taken from time bills.
bool ZaehltAlsGebuehr(Zeilenklasse klasse) {
  return klasse == Zeilenklasse::Gebuehr || klasse == Zeilenklasse::FesteGebuehr ||
         klasse == Zeilenklasse::Zeitbeleg;
}

}  // namespace

namespace {

// The row the recalculation starts from after rows put in at `neu` before the selected line
// `danach`: that line, as a rule; where it is the sheet's last and a sum the recalculation
// writes (a sub-total, a VAT line, a share or an end sum), the first row put in, so that it is
// recomputed too (it kept what it held: a VAT line below a new one its whole VAT again).
int NachrechnenAb(const ListenFeld& blatt, int neu, int danach) {
  if (neu < 0 || danach != blatt.Anzahl() - 1) return danach;
  const char rolle = blatt.Zeile(danach).Kennung()[0];
  return rolle == 'z' || rolle == 'p' || rolle == 'o' || rolle == 'e' ? neu : danach;
}

}  // namespace

// Mode 2: an underline row and the sub-total ("Zwischensumme", "Subtotal") of the added,
// subtracted and VAT lines since the instance header or the last share line.
// Items (P when item 2 is not 0, else E): 1 sheet list, 2 list location (literal), 3 flat-rate
// percentage, 4 flat-rate maximum, 5 VAT rate, 6 region marker, 7 flat-rate-with-factor flag, 8
// table code, 9 flat-rate-base flag, 10 line code (literal), 11 flag field (E), 12 region
// percentage, 13 office currency, 14 language (E; optional, "deutsch" when absent).
int Zwischensumme(const Aufruf& a) {
  const int ebene = a.Zahl(2) != 0 ? kP : kE;
  ListenFeld blatt(a.Maske(), ebene, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, ebene, kFailedNegative);
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  const int bis = p.S < 0 ? blatt.Anzahl() : p.S;
  // Behind the end sum of its instance a sub-total would sum what that end sum closed already.
  if (const int endsumme = EndsummeDarueber(blatt, p.S < 0 ? bis : p.S - p.R); endsumme >= 0)
    return Verweigern(a.Maske(),
                      "Die Instanz ist mit ihrer Endsumme schon abgeschlossen (Zeile " +
                          std::to_string(endsumme + 1) +
                          "); eine Zwischensumme dahinter zählte nichts mehr. Es wurde nichts "
                          "geändert.",
                      kFailedNegative, "Fehler");
  const int I = InstanzGrenzeSuchen(a.Maske(), blatt.Info(), bis, 0, "A");
  double summe = 0;
  UstBasis draussen;
  for (int i = I; i < bis; ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    const char rolle = zeile.Kennung()[0];
    if (rolle == 'a' || rolle == 'p' || rolle == 's') summe += zeile.Betrag();
    // A share restarts the sum at its amount, beside the court costs, interest and payments
    // above it, which count whole.
    if (rolle == 'o') summe = zeile.Betrag() + draussen.ohneUst;
    draussen.Zeile(zeile);
  }
  const std::string code = a.Literal(10);
  const std::string waehrung = a.Text(13, ebene, 4);
  ZeilenEinfuegen einfuegen(blatt, p.S - p.R);
  KostenBlattZeile strich;
  KostenBlattZeileBilden(strich, 0, code.c_str(), "0", "LINE1", waehrung.c_str(), 0);
  einfuegen.Einfuegen(strich);
  KostenBlattZeile zeile = ZeileMitText(Deutsch(Sprache(a, 14)) ? "Zwischensumme" : "Subtotal");
  KostenBlattZeileBilden(zeile, summe, KennungKlein(code).c_str(), "1", "BETRAG", waehrung.c_str(),
                         0);
  einfuegen.Einfuegen(zeile);
  // A sum that is the sheet's last line below the rows put in is recomputed too (NachrechnenAb);
  // the selected line stays.
  const int danach = einfuegen.SelektionDanach(p.S);
  Nachrechnen(a, blatt, NachrechnenAb(blatt, p.S - p.R, danach),
              NachrechnenPostenDesModus(2, ebene));
  blatt.Liste().SetSelIndex(danach);
  return kDone;
}

// Mode 4: the tax adviser's flat rate of expenses (§ 16 StBGebV), a percentage of the fees of
// the instance held to a maximum, unless the instance has its postage or flat-rate line already.
// Items (all E): 1 sheet list, 2 to 4 row texts, 7 flat-rate percentage, 8 flat-rate maximum, 9
// field disabled when the flat rate goes in, 11 base flag, 12 region marker, 13 line code
// (literal; one of the postage and flat-rate codes), 14 region percentage, 15 table code, 16
// office currency.
int StbAuslagenPauschale(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  if (!PauschalePlatzGeprueft(a, blatt)) return kFailedNegative;
  // The flat rate goes in once per instance: only under a code that the instance's own check
  // finds again can a second call see it there.
  const std::string code = a.Literal(13);
  if (!EinerVon(KennungKlein(code),
                {kennung::kPost, kennung::kPorto, kennung::kTelefon, kennung::kAuslagenPauschale2}))
    return Verweigern(a.Maske(),
                      "Die Zeilenkennung \"" + code +
                          "\" ist keine Kennung einer Auslagenpauschale (AAUSS, APOST, APORT oder "
                          "ATELE). Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  const int S = blatt.Liste().GetSelIndex();
  if (S <= 0) return kDone;
  const int I = InstanzGrenzeSuchen(a.Maske(), blatt.Info(), S, 0, "A");
  const std::string tabelle = a.Text(15, kE, 4);
  const std::string waehrung = a.Text(16, kE, 4);
  const double prozent =
      MaskenZahl(a.Maske(), kE, a.Feld(7), "Der Prozentsatz", kvi::kProzentsatz).Wert();
  const double hoechst = MaskenZahl(a.Maske(), kE, a.Feld(8), "Der Betrag").Wert();
  // The fees count in DM where they are priced in DM, and so does the flat rate.
  const bool dmFall = IstDMFall(waehrung, tabelle);

  double basis = 0;
  for (int i = I; i < S; ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    const std::string_view code = zeile.Kennung();
    if (EinerVon(code, {kennung::kPost, kennung::kPorto, kennung::kTelefon,
                        kennung::kAuslagenPauschale2}))
      return kDone;
    if (EinerVon(code, {kennung::kGebuehr, kennung::kGebuehrListe, kennung::kStbGebuehrListe,
                        kennung::kStbGebuehr, kennung::kIndividuell, kennung::kStbIndividuell,
                        kennung::kPauschaleListe, kennung::kZeit, kennung::kZeitListe,
                        kennung::kPauschale}))
      basis += BetragDerZeile(zeile, dmFall);
  }
  if (prozent == 0 || hoechst == 0) return kDone;
  a.Sperren(9, 9, 0);
  if (a.Text(11, kE, 2).substr(0, 1) == "1" && a.Text(12, kE, 5).substr(0, 1) == "O")
    basis =
        std::trunc(DezimalRunden(basis * 100, 2)) /
        RegionProzent(
            MaskenZahl(a.Maske(), kE, a.Feld(14), "Der Regionalsatz", kvi::kProzentsatz).Wert());
  double gebuehr = basis * prozent * 0.01;
  if (waehrung == "DM" || dmFall) {
    gebuehr = Glatt(gebuehr);
  } else {
    gebuehr = CentRunden(gebuehr);
  }
  if (dmFall) {
    gebuehr = std::min(gebuehr, Umrechnen(hoechst, "ED"));
    gebuehr = Umrechnen(gebuehr, "DE");
  } else {
    gebuehr = std::min(gebuehr, hoechst);
  }

  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  ZeilenEinfuegen einfuegen(blatt, p.S - p.R);
  const std::vector<std::string> texte = PositionsTexte(a, 2);
  auto betragsZeile = [&](const std::string& text, int nummer) {
    KostenBlattZeile zeile = ZeileMitText(text);
    KostenBlattZeileBilden(zeile, gebuehr, KennungKlein(code).c_str(), Ziffer(nummer).c_str(),
                           "BETRAG", waehrung.c_str(), 0);
    einfuegen.Einfuegen(zeile);
  };
  if (texte.front().empty()) {
    betragsZeile("Auslagenersatz gem. § 16 StBGebV (pauschal)", 0);
  } else {
    const int letzte = static_cast<int>(texte.size()) - 1;
    for (int l = 0; l < letzte; ++l) {
      KostenBlattZeile zeile = ZeileMitText(texte[l]);
      KostenBlattZeileBilden(zeile, 0, KennungGross(code).c_str(), Ziffer(l).c_str(), "LEER", "",
                             0);
      einfuegen.Einfuegen(zeile);
    }
    betragsZeile(texte[letzte], letzte);
  }
  blatt.Liste().SetSelIndex(einfuegen.SelektionDanach(p.S));
  return kDone;
}

// Mode 6: the VAT line under a sub-total or a flat fee, on the base of the recalculation
// (UstBasis): court costs, money held, interest and payments in the sub-total stay out of it
// (since the instance header: above a share line they stand beside it), taxable disbursements
// are taxed on their net and the VAT they state stands once in their amounts, and flat fees of
// the instance that carry their own VAT are taken out of the base and their VAT is added as it
// stands. Under a VAT row at the same rate the base is the whole one less what the VAT rows
// hold; under one at another rate, only the rows below it (MwstBasisAnfang). A rate outside 0 to
// 100 percent is refused (1000) and nothing changes.
// Items (E): 1 sheet list, 2 VAT rate, 3 region marker, 4 flat-rate-with-factor flag, 5
// flat-rate percentage, 6 flat-rate maximum, 7 table code, 8 flat-rate-base flag, 9 line code
// (literal), 10 flag field, 11 region percentage, 12 law text, 13 office currency, 14 text
// template with "#1" (optional).
int MwstZeile(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  const int S = blatt.Liste().GetSelIndex();
  const int I = InstanzGrenzeSuchen(a.Maske(), blatt.Info(), S, 0, "A");
  // The rate is a percentage: anything else would neither fit the row's text nor give a VAT.
  const Geprueft<double> gelesen =
      MaskenZahl(a.Maske(), kE, a.Feld(2), "Der Mehrwertsteuersatz", kMwstSatz);
  // The running total of the sub-total above the first row of the base: it stays out.
  const int anfang = gelesen ? MwstBasisAnfang(blatt.Liste(), I, S, *gelesen) : I;
  // A share row is the running total with the court costs, interest and payments above it.
  double vorher = 0;
  UstBasis davor;
  for (int i = I; i < anfang; ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    const char rolle = zeile.Kennung().empty() ? ' ' : zeile.Kennung()[0];
    if (rolle == 'a' || rolle == 's' || rolle == 'p') vorher += zeile.Betrag();
    if (rolle == 'o') vorher = zeile.Betrag() + davor.ohneUst;
    davor.Zeile(zeile);
  }
  double eigene = 0, eigeneMwst = 0;
  UstBasis ust;
  for (int i = anfang; i < S; ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    ust.Zeile(zeile);
    if (zeile.Zeichen(kSpaltePauschaleEigeneMwst.start) != '1') continue;
    eigene += zeile.Betrag();
    const double mwst = zeile.Zahl(kSpaltePauschaleMwst);
    eigeneMwst += zeile.Kennung()[0] == 's' ? -mwst : mwst;
  }

  int L = S, neu = -1;
  const KostenBlattZeile oben = blatt.Zeile(S - 1);
  if (S > 0 && (oben.Kennung()[0] == 'z' || oben.KennungIst(kennung::kPauschale))) {
    double basis = oben.Betrag();
    if (!gelesen) return AblehnungMelden(a.Maske(), gelesen.Fehler());
    const double satz = *gelesen;
    double mwst = 0;
    if (satz != 0) {
      // Under a flat fee its amount alone is the base.
      const double enthalten = oben.Kennung()[0] == 'z' ? ust.Enthalten(satz) : 0;
      if (oben.Kennung()[0] == 'z') basis = ust.Basis(basis - vorher, satz);
      if (eigene != 0) basis -= eigene;
      mwst = MwstBetrag(basis, satz) - enthalten;
      if (eigeneMwst != 0) mwst += eigeneMwst;
      // Under a sub-total the VAT rows above it hold their part already.
      if (oben.Kennung()[0] == 'z') mwst = ust.NeueMwst(mwst);
    }
    const std::string satzText = DoubleText(satz, satz >= 10 ? 5 : 4, 2);

    KostenBlattZeile zeile;
    if (a.Hat(14)) {
      char puffer[kZeilenPuffer] = {};
      PlatzhalterEinsetzen(puffer, a.Text(14, kE, 51).c_str(), satzText.c_str());
      // A template without "#1" leaves the row without text: it stays blank.
      zeile.Setzen(puffer);
    } else {
      const bool stb = a.Text(12, kE, 20) == "nach StBGebV";
      TextAb(zeile, 0,
             std::string(satzText) + (stb ? " % Umsatzsteuer gem. § 15 StBGebV"
                                          : " % Umsatzsteuer gem. § 25 II BRAGO"));
    }
    KostenBlattZeileBilden(zeile, mwst, a.Literal(9).c_str(), "0", "BETRAG",
                           a.Text(13, kE, 4).c_str(), 0);
    const Einfuegepunkt p = EinfuegepunktLesen(blatt);
    ZeilenEinfuegen einfuegen(blatt, p.S - p.R);
    einfuegen.Einfuegen(zeile);
    neu = p.S - p.R;
    L = einfuegen.SelektionDanach(p.S);
  }
  // A sum that is the sheet's last line below the VAT line put in is recomputed too
  // (NachrechnenAb); the selected line stays.
  Nachrechnen(a, blatt, NachrechnenAb(blatt, neu, L), NachrechnenPostenDesModus(6));
  blatt.Liste().SetSelIndex(L);
  return kDone;
}

// Mode 7: the grand total after the last instance (sub-mode 0) or the end sum of the instance
// above the selected line (sub-mode 1), in German or English.
// Items (E): 1 sheet list, 2 end-sum line code (literal; sub-mode 1), 3 office currency, 4
// sub-mode (literal); sub-mode 0: 5 grand total, 6 field disabled after it, 7 language
// (optional); sub-mode 1: 5 running grand total and 6 instance counter (read and written), 7
// instance name, 8 language (optional).
int Summen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  const std::string waehrung = a.Text(3, kE, 4);
  const int S = blatt.Liste().GetSelIndex();

  if (a.Zahl(4) == 0) {
    if (blatt.Anzahl() != S + 1) {
      Report(a.Maske(), kMsgSumNotAtSelection);
      return kDone;
    }
    // One grand total closes the sheet: a second one behind the last end sum would stand beside
    // it with the same total.
    for (int i = S; i >= 0; --i) {
      const KostenBlattZeile zeile = blatt.Zeile(i);
      if (zeile.KennungIst(kennung::kEndsumme)) break;
      if (zeile.KennungIst(kennung::kGesamt))
        return Verweigern(a.Maske(),
                          "Das Kostenblatt hat seine Gesamtsumme schon (Zeile " +
                              std::to_string(i + 1) + "). Es wurde nichts geändert.",
                          kDone, "Fehler");
    }
    const std::string sprache = Sprache(a, 7);
    // The grand total is the sum of the end sums, as the recalculation keeps it: the running
    // total of the mask took each end sum as it stood when it was put in, and an instance changed
    // since then (its end sum recomputed) left it behind. A last instance that has no end sum
    // counts with the end sum it would come to. Without either, the mask's total.
    double gesamtsumme = MaskenZahl(a.Maske(), kE, a.Feld(5), "Die Gesamtsumme").Wert();
    double endsummen = 0;
    bool ausDemBlatt = false;
    int letzteEndsumme = -1, letzterKopf = -1;
    for (int i = 0; i < S; ++i) {
      const KostenBlattZeile zeile = blatt.Zeile(i);
      if (zeile.KennungIst(kennung::kInstanz)) letzterKopf = i;
      if (!zeile.KennungIst(kennung::kEndsumme)) continue;
      endsummen += zeile.Betrag();
      letzteEndsumme = i;
      ausDemBlatt = true;
    }
    if (letzterKopf > letzteEndsumme) {
      endsummen += LaufendeSummeVor(blatt, S).betrag;
      ausDemBlatt = true;
    }
    if (ausDemBlatt) {
      gesamtsumme = ZahlPruefen(endsummen, "Die Gesamtsumme").Wert();
      a.DoubleSchreiben(5, kE, gesamtsumme);
    }
    ZeilenEinfuegen einfuegen(blatt, S);
    KostenBlattZeile leer;
    KostenBlattZeileBilden(leer, 0, kennung::kGesamtStrich, "0", "LEER", waehrung.c_str(), 0);
    einfuegen.Einfuegen(leer);
    KostenBlattZeile summe = ZeileMitText(Deutsch(sprache) ? "Gesamtsumme" : "Total");
    KostenBlattZeileBilden(summe, gesamtsumme, kennung::kGesamt, "1", "BETRAG", waehrung.c_str(),
                           0);
    summe.ZeichenSetzen(kSpalteSprache.start, SprachZeichen(sprache));
    einfuegen.Einfuegen(summe);
    KostenBlattZeile strich;
    KostenBlattZeileBilden(strich, 0, kennung::kGesamtStrich, "2", "LINE2", waehrung.c_str(), 0);
    einfuegen.Einfuegen(strich);
    a.Sperren(6, 6, 0);
    blatt.Liste().SetSelIndex(blatt.Anzahl() - 1);
    return kDone;
  }

  // The end sum: the added, subtracted and VAT lines below the last sub-total or share line,
  // plus that line; the running grand total and the instance counter take it on.
  // The counter of the instances takes one more: it is refused at its top, never wrapped.
  const double gesamt = MaskenZahl(a.Maske(), kE, a.Feld(5), "Die laufende Gesamtsumme").Wert();
  const int32_t instanzen = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kE, a.Feld(6), "Die Zahl der Instanzen", {0, INT32_MAX - 1}).Wert());
  const std::string name = a.Text(7, kE, 42);
  const std::string sprache = Sprache(a, 8);
  // The end sum closes the instance: it goes behind every amount of it (without a selected line,
  // at the end of the sheet), and an instance has one end sum. An end sum that left amounts of
  // the instance below it, or a second one, which would count the instance twice in the grand
  // total, is refused.
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  const int vor = p.S < 0 ? blatt.Anzahl() : p.S - p.R;
  for (int i = vor; i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) break;
    const char rolle = zeile.Kennung()[0];
    if (rolle == 'a' || rolle == 's' || rolle == 'p' || rolle == 'z')
      return Verweigern(a.Maske(),
                        "Unter der gewählten Zeile stehen noch Beträge der Instanz (Zeile " +
                            std::to_string(i + 1) +
                            "); die Endsumme gehört hinter den letzten. Es wurde nichts geändert.",
                        kDone, "Fehler");
  }
  if (const int endsumme = EndsummeDarueber(blatt, vor); endsumme >= 0)
    return Verweigern(a.Maske(),
                      "Die Instanz hat ihre Endsumme schon (Zeile " + std::to_string(endsumme + 1) +
                          "). Es wurde nichts geändert.",
                      kDone, "Fehler");
  const auto [endsumme, abgeschlossen] = LaufendeSummeVor(blatt, vor);
  if (abgeschlossen) {
    a.DoubleSchreiben(5, kE, ZahlPruefen(gesamt + endsumme, "Die laufende Gesamtsumme").Wert());
    a.LongSchreiben(6, kE, instanzen + 1);
  }

  const std::string code = a.Literal(2);
  ZeilenEinfuegen einfuegen(blatt, p.S < 0 ? -1 : vor);
  KostenBlattZeile strich;
  KostenBlattZeileBilden(strich, 0, code.c_str(), "0", "LINE1", waehrung.c_str(), 0);
  einfuegen.Einfuegen(strich);
  std::string label;
  if (endsumme >= 0)
    label = Deutsch(sprache) ? "Endsumme " : "Total ";
  else
    label = Deutsch(sprache) ? "Ihr Guthaben " : "Your Credit ";
  KostenBlattZeile summe = ZeileMitText(label + name);
  KostenBlattZeileBilden(summe, endsumme, KennungKlein(code).c_str(), "1", "BETRAG",
                         waehrung.c_str(), 0);
  summe.ZeichenSetzen(kSpalteSprache.start, SprachZeichen(sprache));
  einfuegen.Einfuegen(summe);
  KostenBlattZeile doppelt;
  KostenBlattZeileBilden(doppelt, 0, KennungGross(code).c_str(), "2", "LINE2", waehrung.c_str(), 0);
  einfuegen.Einfuegen(doppelt);
  blatt.Liste().SetSelIndex(blatt.Anzahl() - 1);
  return kDone;
}

// Mode 11: the postage flat rate computed from the fees of the instance, as rows.
// Items (E): 1 sheet list, 2 to 4 row texts, 5 flat-rate percentage, 6 flat-rate maximum, 7
// field disabled, 8 factor flag, 9 base flag, 10 region marker, 11 line code (literal), 12 region
// percentage, 13 table code, 14 office currency, 15 second field disabled (optional).
int PostPauschale(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  if (!PauschalePlatzGeprueft(a, blatt)) return kFailedNegative;
  const PauschaleEingaben e = PauschaleLesen(a, {5, 6, 8, 9, 10, 12, 13, 14});
  const auto pauschale = PostPauschaleBerechnen(a, blatt, e, 7, 15);
  if (!pauschale || e.prozent == 0) return kDone;
  PostPauschaleZeilen(blatt, PositionsTexte(a, 2), a.Literal(11), pauschale->betrag,
                      pauschale->dmNote, e.waehrung);
  return kDone;
}

// Mode 20: the postage flat rate of a given amount as rows (sub-mode not 0), or the computed
// flat rate into a field (sub-mode 0).
// Items (E): 1 sheet list, 2 sub-mode (literal); sub-mode not 0: 3 amount (in DM in the DM
// case), 4 to 6 row texts, 7 table code, 8 office currency, 9 line code (literal); sub-mode 0: 3
// flat-rate percentage, 4 flat-rate maximum, 5 factor flag, 6 base flag, 7 region marker, 8
// region percentage, 9 table code, 10 office currency, 11 result field, 12 and 13 fields disabled
// (13 optional).
int PostPauschaleGegeben(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  if (a.Zahl(2) != 0) {
    // Without a selected line the rows go to the end of a sheet still being built.
    if ((blatt.Liste().GetSelIndex() >= 0 || VorDerMwst(blatt, -1) != -1) &&
        !PauschalePlatzGeprueft(a, blatt))
      return kFailedNegative;
    double betrag = MaskenZahl(a.Maske(), kE, a.Feld(3), "Der Betrag").Wert();
    const std::string tabelle = a.Text(7, kE, 4);
    const std::string waehrung = a.Text(8, kE, 4);
    std::string dmNote;
    if (IstDMFall(waehrung, tabelle)) {  // the amount was given in DM
      dmNote = DMNote(betrag);
      betrag = Umrechnen(betrag, "DE");
    }
    PostPauschaleZeilen(blatt, PositionsTexte(a, 4), a.Literal(9), betrag, dmNote, waehrung);
    return kDone;
  }
  const PauschaleEingaben e = PauschaleLesen(a, {3, 4, 5, 6, 7, 8, 9, 10});
  if (const auto pauschale = PostPauschaleBerechnen(a, blatt, e, 12, 13))
    a.DoubleSchreiben(11, kE, pauschale->betrag);
  return kDone;
}

// Mode 13: the sum of the fee lines, reduced by the share lines, into a field of the cost-sheet
// mask.
// Items: 1 sheet list (E), 2 result field (P).
int GebuehrenSumme(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  double summe = 0;
  for (int i = 0; i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (ZaehltAlsGebuehr(Hauptklasse(KlasseDerKennung(zeile.Kennung())))) summe += zeile.Betrag();
    if (zeile.Kennung()[0] == 'o') summe = CentRunden(summe * AnteilsFaktor(zeile));
  }
  a.DoubleSchreiben(2, kP, summe);
  return kDone;
}

namespace {

// The sums of mode 14 by line class, of the rows of one instance above or below its share line.
struct Klassen {
  double gebuehren = 0, berechnet = 0, reise = 0, steuer = 0, steuerMwst = 0, steuerOhneMwst = 0;
  double gericht = 0, zinsen = 0, auslagen = 0, klasseR = 0, klasseW = 0, zahlungen = 0;
  double mwst = 0, kopien = 0;

  Klassen& operator+=(const Klassen& k) {
    gebuehren += k.gebuehren;
    berechnet += k.berechnet;
    reise += k.reise;
    steuer += k.steuer;
    steuerMwst += k.steuerMwst;
    steuerOhneMwst += k.steuerOhneMwst;
    gericht += k.gericht;
    zinsen += k.zinsen;
    auslagen += k.auslagen;
    klasseR += k.klasseR;
    klasseW += k.klasseW;
    zahlungen += k.zahlungen;
    mwst += k.mwst;
    kopien += k.kopien;
    return *this;
  }
};

}  // namespace

// Mode 14: the totals of the sheet by line class (fees, expenses, court costs and money held,
// VAT, payments, shares ...) into the fields of the cost-sheet mask, with the counts of the
// lines taken from the books. Each instance (from its header to the next) counts by itself: a
// share line is the running total of its instance, as the recalculation keeps it, and stands for
// the rows above it there (their fees, travel and taxable disbursements shown at the share's
// fraction); the rows below it (the VAT on the share, court costs, payments) count as they
// stand. So the balance and the interest are together what the end sums come to, the share
// item is the sum of the instances' shares, and an instance without a share line counts whole.
// Items: 1 sheet list (E), 18 selection (E), 23 VAT rate (E); results (P unless E): 2 gross, 3
// net, 4 fees, 5 other expenses, 6 court costs and money held, 7 VAT, 8 payments, 9 balance, 10
// interest, 11 share, 12 invoiced, 13 VAT (E), 14 travel, 15 class R, 16 booked count (E), 17
// travel count (E), 19 tax count (E), 20 tax payments, 21 tax VAT, 22 copy costs, 24 tax amount
// without VAT; with both items 25 and 26: 25 count of class W (E), 26 class W.
int KlassenSummen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  const char auswahl = a.Text(18, kE, 2).c_str()[0];
  const double satz =
      MaskenZahl(a.Maske(), kE, a.Feld(23), "Der Mehrwertsteuersatz", kvi::kMwstSatz).Wert();

  int32_t gebucht = 0, reisen = 0, steuern = 0, anzahlW = 0;
  Klassen blattSummen;  // the sheet, the shared instances' rows above their share at its fraction
  double netto = 0, anteilBetrag = 0, saldoSteuer = 0;
  // The instance being read: its rows above its last share line, the rows below it, the share.
  Klassen vor, nach;
  bool mitAnteil = false, anteilDecktAuslagen = false;
  double instanzAnteil = 0, anteil = 1.0;

  // An instance's rows into the sheet's totals.
  // The tax amount without VAT becomes the VAT on it (item 24).
  auto ust = [satz](double betrag) {
    return betrag > 0 && satz != 0 ? MwstBetrag(betrag, satz) : betrag;
  };
  auto schliessen = [&] {
    Klassen k = nach;
    k.steuerOhneMwst = ust(nach.steuerOhneMwst);
    double n = nach.gebuehren + nach.berechnet + nach.reise + nach.auslagen + nach.mwst;
    if (mitAnteil) {
      n += instanzAnteil;
      k.gebuehren += Anteilig(vor.gebuehren, anteil);
      if (vor.reise != 0) k.reise += Anteilig(vor.reise, anteil);
      if (vor.steuer != 0) {
        k.steuer += Anteilig(vor.steuer, anteil);
        k.steuerOhneMwst += Anteilig(ust(vor.steuerOhneMwst), anteil);
      }
      k.steuerMwst += vor.steuerMwst;
      k.kopien += vor.kopien;
      if (!anteilDecktAuslagen) k.auslagen = n - (k.gebuehren + k.reise + k.berechnet + k.mwst);
      anteilBetrag += instanzAnteil;
    }
    // The taxable disbursements, which net and gross leave to their own item, are in the balance
    // as in the end sum; above a share line they are in the share already.
    saldoSteuer += nach.steuer;
    netto += n;
    blattSummen += k;
    vor = nach = {};
    mitAnteil = anteilDecktAuslagen = false;
    instanzAnteil = 0;
    anteil = 1.0;
  };

  for (int i = 0; i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    const std::string_view code = zeile.Kennung();
    const std::string_view herkunft = zeile.Feld(kSpalteMarke);
    const double betrag = zeile.Betrag();
    if (zeile.KennungIst(kennung::kInstanz)) schliessen();
    const Zeilenklasse klasse = Hauptklasse(KlasseDerKennung(code));
    if (ZaehltAlsGebuehr(klasse)) {
      nach.gebuehren += betrag;
      if (code == kennung::kGebuehrAbzug && herkunft == marke::kFibu) ++gebucht;
      continue;
    }
    switch (klasse) {
      case Zeilenklasse::RechnungAbzug:
        nach.berechnet += betrag;
        if (herkunft == marke::kMandant3 && (auswahl == 'E' || auswahl == 'Z')) ++gebucht;
        break;
      case Zeilenklasse::Reise:
        nach.reise += betrag;
        if (herkunft == marke::kReise) ++reisen;
        break;
      case Zeilenklasse::StpfAuslage: {
        nach.steuer += betrag;
        if (herkunft == marke::kSteuerpflichtig) ++steuern;
        const double enthalten = AngegebeneMwst(zeile);
        if (enthalten > 0) {
          nach.steuerMwst += enthalten;
        } else {
          nach.steuerOhneMwst += betrag;
        }
        break;
      }
      case Zeilenklasse::Gerichtskosten:
        nach.gericht += betrag;
        if (herkunft == marke::kMandant3) ++gebucht;
        break;
      case Zeilenklasse::Fremdgeld:
        nach.gericht += betrag;
        break;
      case Zeilenklasse::Zinsen:
        nach.zinsen += betrag;
        break;
      case Zeilenklasse::RechnungOffen:
        nach.klasseR += betrag;
        break;
      case Zeilenklasse::RechnungMwst:
        nach.klasseW += betrag;
        ++anzahlW;
        break;
      case Zeilenklasse::StbGebuehrListe:
      case Zeilenklasse::Zugang:
      case Zeilenklasse::AuslagenAbzug:
        nach.auslagen += betrag;
        if (code == kennung::kKopie ||
            (code == kennung::kFoto && zeile.Feld(kSpalteFotoMarke) != "  "))
          nach.kopien += betrag;
        break;
      case Zeilenklasse::Abgang:
        nach.zahlungen -= betrag;  // payments stand negative; the class is positive
        if (code == kennung::kZahlung && herkunft == marke::kMandant3) ++gebucht;
        break;
      case Zeilenklasse::Mwst:
        // The VAT lines leave the VAT that taxable disbursements state to their gross amounts
        // (the recalculation's base): nothing of it is in them to be taken off again.
        nach.mwst += betrag;
        break;
      case Zeilenklasse::Anteil:
        // The share makes the running total of its instance anew: the rows above it are in it.
        vor += nach;
        nach = {};
        instanzAnteil = betrag;
        anteil = AnteilsFaktor(zeile);
        mitAnteil = true;
        anteilDecktAuslagen = vor.auslagen == 0;
        break;
      default:
        break;
    }
  }
  schliessen();

  const Klassen& k = blattSummen;
  const double brutto = netto + k.gericht + k.klasseW;
  // The balance is what the sheet's rows come to, the interest apart (item 10).
  const double saldo = brutto + k.klasseR - k.zahlungen + saldoSteuer;
  const double gebuehren = k.gebuehren, berechnet = k.berechnet, reise = k.reise;
  const double steuer = k.steuer, steuerMwst = k.steuerMwst, gericht = k.gericht;
  const double zinsen = k.zinsen, auslagen = k.auslagen, klasseR = k.klasseR;
  const double klasseW = k.klasseW, zahlungen = k.zahlungen, mwst = k.mwst, kopien = k.kopien;
  const double steuerOhneMwst = k.steuerOhneMwst;

  a.DoubleSchreiben(2, kP, brutto);
  a.DoubleSchreiben(3, kP, netto);
  a.DoubleSchreiben(4, kP, gebuehren);
  a.DoubleSchreiben(5, kP, auslagen);
  a.DoubleSchreiben(6, kP, gericht);
  a.DoubleSchreiben(7, kP, mwst);
  a.DoubleSchreiben(8, kP, zahlungen);
  a.DoubleSchreiben(9, kP, saldo);
  a.DoubleSchreiben(10, kP, zinsen);
  a.DoubleSchreiben(11, kP, anteilBetrag);
  a.DoubleSchreiben(12, kP, berechnet);
  a.DoubleSchreiben(13, kE, mwst);
  a.DoubleSchreiben(14, kP, reise);
  a.DoubleSchreiben(15, kP, klasseR);
  a.LongSchreiben(16, kE, gebucht);
  a.LongSchreiben(17, kE, reisen);
  a.LongSchreiben(19, kE, steuern);
  a.DoubleSchreiben(20, kP, steuer);
  a.DoubleSchreiben(21, kP, steuerMwst);
  a.DoubleSchreiben(22, kP, kopien);
  a.DoubleSchreiben(24, kP, steuerOhneMwst);
  if (a.Hat(25) && a.Hat(26)) {
    a.LongSchreiben(25, kE, anzahlW);
    a.DoubleSchreiben(26, kP, klasseW);
  }
  return kDone;
}

}  // namespace kvi::fuellen
