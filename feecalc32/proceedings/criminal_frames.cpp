// KaViKorStrafsache: the court and activity lists of the criminal-case fee mask, the frames of its
// six fee rows for a chosen and a court-appointed defender, the middle fee and the clemency frame.
#include <algorithm>
#include <string>

#include "common/gate.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/proceedings/proceedings.h"
#include "officecore3/texts.h"

namespace kvi::verfahren {

namespace {

// A court of the court list: the instance it belongs to, its class and its text. Some courts
// are offered only for the old fee-table versions (codes beginning with 'A' or 'N'), one only for
// the others.
enum class Fassungen { Alle, NurAltOderNeu, OhneAltUndNeu };
struct Gericht {
  const char* instanz;
  char klasse;
  const char* text;
  Fassungen fassungen;
};
// In the order of the list.
constexpr Gericht kGerichte[] = {
    {"1.Rechtszug", '3', "Schöffengericht*Jugendschöffengericht*Strafrichter*Jugendrichter",
     Fassungen::Alle},
    {"1.Rechtszug", '2', "Grosse Strafkammer*Jugendkammer, soweit nicht vorstehend",
     Fassungen::Alle},
    {"1.Rechtszug", '1', "OLG*Schwurgericht*Jugendkammer an Stelle des Schwurgerichts",
     Fassungen::Alle},
    {"Berufungsverfahren", '4', "Grosse Strafkammer*Jugendkammer", Fassungen::NurAltOderNeu},
    {"Berufungsverfahren", '5', "Kleine Strafkammer", Fassungen::NurAltOderNeu},
    {"Berufungsverfahren", '4', "Strafkammer", Fassungen::OhneAltUndNeu},
    {"Revisionsverfahren", '6', "BGH", Fassungen::Alle},
    {"Revisionsverfahren", '7', "OLG", Fassungen::Alle},
    {"Revisionsverfahren", '8', "OLG, falls 1.Rechtszug Strafrichter allein",
     Fassungen::NurAltOderNeu},
};

// A court-list entry: the text padded to 65 characters, the class in column 65.
constexpr std::size_t kGerichtsText = 65;

// The activities of the fee mask, in the order of the list.
constexpr const char* kTaetigkeiten[] = {
    "Wahlverteidiger",
    "Pflichtverteidiger",
    "Wahlverteidiger in Bußgeldsachen",
    "Pflichtverteidiger in Bußgeldsachen",
    "Vertretung in Gnadensachen",
    "Vertretung eines Nebenklägers",
    "Vertretung eines Privatklägers",
};

// How each of the six fee rows uses the frame: rows 0 and 1 half the frame, row 3 the minimum to
// half the maximum, rows 2, 4 and 5 the whole frame.
enum class Anteil { Halb, Voll, MinVollMaxHalb };
constexpr Anteil kZeilenAnteil[6] = {Anteil::Halb,           Anteil::Halb, Anteil::Voll,
                                     Anteil::MinVollMaxHalb, Anteil::Voll, Anteil::Voll};

// Row 0 (the preparatory proceedings) exists in the first instance and in fine proceedings only.
bool ZeileNullFehlt(char klasse) {
  return klasse >= '4' && klasse <= '8';
}

// Items of row k: frame text, minimum, maximum, maximum in custody.
constexpr int ZeilenItem(int k) {
  return 10 + 4 * k;
}

// A row the call has no frame for: its text emptied and its amounts 0, rather than the frame of
// the class or defender chosen before.
void ZeileLeeren(const Aufruf& a, int k) {
  a.TextSchreiben(ZeilenItem(k), kMaske, "");
  for (int i = 1; i <= 3; ++i) a.DoubleSchreiben(ZeilenItem(k) + i, kMaske, 0.0);
}

// A chosen defender (also of a joint plaintiff, and in fine proceedings): every row shows a
// frame of the court's column.
void WahlverteidigerRahmen(const Aufruf& a, char buchstabe, RahmenSpalte spalte, bool dmBuero,
                           long auftraggeber, double faktor, bool haft, char klasse) {
  // The letter is the code's (RahmenBuchstabe: "PKN" prices as J). A DM office prices by the A, N
  // or J table (J for any other letter); any other office by the
  // EUR table, or by the A, N or J table converted into EUR.
  const RahmenFassung fassung =
      FassungDesBuchstabens(buchstabe, dmBuero ? RahmenFassung::J : RahmenFassung::EUR);
  Rahmen voll = StrafGebuehrenRahmen(fassung, spalte).rahmen;
  if (!dmBuero && FassungInDM(fassung)) voll = InEuro(voll);
  voll = FuerAuftraggeber(voll, auftraggeber);
  Rahmen halb = Halb(voll);
  voll = voll * faktor;
  halb = halb * faktor;
  for (int k = 0; k < 6; ++k) {
    if (k == 0 && ZeileNullFehlt(klasse)) {
      ZeileLeeren(a, k);
      continue;
    }
    const Anteil anteil = kZeilenAnteil[k];
    const Rahmen zeile{anteil == Anteil::Halb ? halb.min : voll.min,
                       anteil == Anteil::Voll ? voll.max : halb.max};
    const RahmenFelder f = RahmenZeigen(zeile);
    a.TextSchreiben(ZeilenItem(k), kMaske, f.text);
    a.DoubleSchreiben(ZeilenItem(k) + 1, kMaske, f.min);
    a.DoubleSchreiben(ZeilenItem(k) + 2, kMaske, f.max);
    // § 83 III BRAGO: in custody the maximum rises by a quarter; not for a further hearing day.
    // Without custody the maximum stands there too (the raised one of a call before stood).
    a.DoubleSchreiben(
        ZeilenItem(k) + 3, kMaske,
        !haft || anteil == Anteil::MinVollMaxHalb ? f.max : f.max + f.max * 25 * 0.01);
  }
}

// A court-appointed defender (§ 97 I BRAGO): one fee per row, four times the minimum (five times
// in custody), at most half the maximum (in custody of the raised maximum).
void PflichtverteidigerBetraege(const Aufruf& a, char buchstabe, RahmenSpalte spalte,
                                const std::string& waehrung, const std::string& tabelle,
                                long auftraggeber, double faktor, bool haft, char klasse) {
  const StrafRahmen& r =
      StrafGebuehrenRahmen(FassungDesBuchstabens(buchstabe, RahmenFassung::EUR), spalte);
  double voll = (haft ? 5 : 4) * r.rahmen.min;
  voll = std::min(voll, (haft ? r.maxHaft : r.rahmen.max) * 0.5);
  voll = FuerAuftraggeber(voll, auftraggeber);
  double halb = voll * 0.5;
  double viertel = r.rahmen.max * 0.25;
  halb *= faktor;
  viertel *= faktor;
  voll *= faktor;
  if (waehrung == "EUR" && tabelle != "EUR" && tabelle != "PKR") {
    halb = InEuro(halb);
    viertel = InEuro(viertel);
    voll = InEuro(voll);
  }
  for (int k = 0; k < 6; ++k) {
    if (k == 0 && ZeileNullFehlt(klasse)) {
      ZeileLeeren(a, k);
      continue;
    }
    const Anteil anteil = kZeilenAnteil[k];
    const double betrag = anteil == Anteil::Halb ? halb : anteil == Anteil::Voll ? voll : viertel;
    const std::string text = DoubleText(betrag, 8, 2);
    const double gezeigt = Gezeigt(betrag, 8);
    a.TextSchreiben(ZeilenItem(k), kMaske, "     " + text);
    // One fee, no frame: it is the row's minimum and maximum alike.
    a.DoubleSchreiben(ZeilenItem(k) + 1, kMaske, gezeigt);
    a.DoubleSchreiben(ZeilenItem(k) + 2, kMaske, gezeigt);
    a.DoubleSchreiben(ZeilenItem(k) + 3, kMaske, gezeigt);
  }
}

}  // namespace

// Mode 0: the court list of the chosen instance.
// Items: 1 fee-table code (4), 2 instance text (19), 3 the court list.
int GerichtsListe(const Aufruf& a) {
  fuellen::ListenFeld liste(a.Maske(), kMaske, a.Feld(3));
  if (!liste) return kDone;
  const std::string instanz = a.Text(2, kMaske, 19);
  const Gericht* erster = nullptr;
  for (const Gericht& g : kGerichte)
    if (instanz.starts_with(g.instanz)) {
      erster = &g;
      break;
    }
  if (erster) {
    const char buchstabe = a.Text(1, kMaske, 4).c_str()[0];
    const bool altOderNeu = buchstabe == 'A' || buchstabe == 'N';
    liste.Liste().ClearList();
    for (const Gericht& g : kGerichte) {
      if (std::string_view(g.instanz) != erster->instanz) continue;
      if (g.fassungen == Fassungen::NurAltOderNeu && !altOderNeu) continue;
      if (g.fassungen == Fassungen::OhneAltUndNeu && altOderNeu) continue;
      std::string eintrag = g.text;
      eintrag.resize(kGerichtsText, ' ');
      liste.Liste().AddString((eintrag + g.klasse).c_str());
    }
  }
  liste.Liste().SetSelIndex(0);
  return kDone;
}

// Mode 1: the activity list (appended to what the list holds).
// Items: 1 the activity list.
int TaetigkeitsListe(const Aufruf& a) {
  fuellen::ListenFeld liste(a.Maske(), kMaske, a.Feld(1));
  if (!liste) return kDone;
  // The representations go behind what the list holds, the four defender kinds before it.
  for (int i = 4; i < 7; ++i) liste.Liste().AddString(kTaetigkeiten[i]);
  for (int i = 3; i >= 0; --i) liste.Liste().InsertString(kTaetigkeiten[i], 0);
  liste.Liste().SetSelIndex(0);
  return kDone;
}

// Mode 2: the frames of the six fee rows. A court class that no frame column names empties the
// six rows (the frames of the class before stood), as a class without row 0 empties that row.
// Items: 1 fee-table code (4), 2 region marker (5), 3 region percentage, 4 proceeding kind (20),
// 5 fine-proceedings defender kind (20), 6 court class (2), 7 clients, 8 custody flag (2),
// 9 office currency (4); written for row k = 0 to 5: 10+4k frame text, 11+4k minimum, 12+4k
// maximum, 13+4k maximum in custody.
int StrafRahmenZeilen(const Aufruf& a) {
  const std::string tabelle = a.Text(1, kMaske, 4);
  const double faktor = RegionsFaktor(a, 2, 3);
  const std::string art = a.Text(4, kMaske, 20);
  const std::string bussgeldArt = art == "Bußgeldsache" ? a.Text(5, kMaske, 20) : "";
  const char klasse = a.Text(6, kMaske, 2).c_str()[0];
  const long auftraggeber = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kMaske, a.Feld(7), "Die Zahl der Auftraggeber", kvi::kJedeAnzahl)
          .Wert());
  const bool haft = a.Text(8, kMaske, 2) == "1";
  const std::string waehrung = a.Text(9, kMaske, 4);

  const char buchstabe = RahmenBuchstabe(tabelle);
  const std::optional<RahmenSpalte> spalte = SpalteDerKlasse(klasse, buchstabe);
  if (!spalte) {
    for (int k = 0; k < 6; ++k) ZeileLeeren(a, k);
    return kDone;
  }
  const bool gewaehlt = art.starts_with("Wahlverteidiger") || art.starts_with("Nebenklage") ||
                        (art == "Bußgeldsache" && bussgeldArt.starts_with("Wahlverteidiger"));
  if (gewaehlt)
    WahlverteidigerRahmen(a, buchstabe, *spalte, waehrung == "DM", auftraggeber, faktor, haft,
                          klasse);
  else
    PflichtverteidigerBetraege(a, buchstabe, *spalte, waehrung, tabelle, auftraggeber, faktor, haft,
                               klasse);
  return kDone;
}

// Mode 3: the middle of two amounts, in a DM office rounded up to tenths.
// Items: 1 first amount, 2 second amount, 4 office currency (4); written: 3 the middle.
int Mittelgebuehr(const Aufruf& a) {
  double mitte = Gezeigt(
      CentRunden(
          (MaskenZahl(a.Maske(), kMaske, a.Feld(1), "Die Gebühr", kvi::kJedeEndlicheZahl).Wert() +
           MaskenZahl(a.Maske(), kMaske, a.Feld(2), "Die Gebühr", kvi::kJedeEndlicheZahl).Wert()) *
          0.5),
      12);
  if (a.Text(4, kMaske, 4) == "DM") mitte = Glatt(mitte);
  a.DoubleSchreiben(3, kMaske, mitte);
  return kDone;
}

// Mode 11: the frame of a clemency matter (§ 93 BRAGO).
// Items: 1 fee-table code (4), 2 region marker (5), 3 region percentage, 4 clients, 8 office
// currency (4); written: 5 frame text, 6 minimum, 7 maximum.
int GnadenRahmenZeigen(const Aufruf& a) {
  const std::string tabelle = a.Text(1, kMaske, 4);
  const double faktor = RegionsFaktor(a, 2, 3);
  const long auftraggeber = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kMaske, a.Feld(4), "Die Zahl der Auftraggeber", kvi::kJedeAnzahl)
          .Wert());
  const std::string waehrung = a.Text(8, kMaske, 4);
  Rahmen rahmen;
  if (waehrung == "DM") {
    rahmen = GnadenRahmen(RahmenBuchstabe(tabelle) == 'J' ? RahmenFassung::J : RahmenFassung::N);
  } else if (tabelle == "EUR" || tabelle == "PKR") {
    rahmen = GnadenRahmen(RahmenFassung::EUR);
  } else {
    const bool juli1994 = tabelle == "JUL" || tabelle == "PKN";
    rahmen = InEuro(GnadenRahmen(juli1994 ? RahmenFassung::J : RahmenFassung::N));
  }
  const RahmenFelder f = RahmenZeigen(FuerAuftraggeber(rahmen, auftraggeber) * faktor);
  a.TextSchreiben(5, kMaske, f.text);
  a.DoubleSchreiben(6, kMaske, f.min);
  a.DoubleSchreiben(7, kMaske, f.max);
  return kDone;
}

}  // namespace kvi::verfahren
