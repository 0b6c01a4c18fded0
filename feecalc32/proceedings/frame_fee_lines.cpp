// The frame-fee rows of a proceeding in the lawyer's cost sheet.
#include "feecalc32/proceedings/frame_fee_lines.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/gate.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "officecore3/texts.h"

namespace kvi::verfahren {

// Writes the frame fees of a proceeding into a cost-sheet list as groups of numbered, marked
// lines. Constructing a RahmenBlatt finds the insertion point and the bounds of the instance, and
// the object must test true before it is used. Ersetzen, where wanted, removes the old groups and
// resets the insertion point, so it comes before the first ZeileSchreiben. Each ZeileSchreiben
// then adds one group through Einfuegen, which moves the shared position w_ along, and
// Abschliessen uses the final w_ for the recalculation and the selection. The free functions
// check, convert and mark the values on the way.
void MarkenSetzen(KostenBlattZeile& zeile, const RahmenMarken& m) {
  // A mark is one character of the line, a blank where none is given: never a NUL.
  auto marke = [&zeile](const Spalte& spalte, char zeichen) {
    zeile.ZeichenSetzen(spalte.start, zeichen == '\0' ? ' ' : zeichen);
  };
  marke(kSpalteVerfahren, m.verfahren);
  marke(kSpalteGerichtsKlasse, m.klasse);
  marke(kSpalteRahmenZeile, m.zeile);
  if (m.tage > 0) {
    // The days are checked where they enter (kWeitereTage): two digits.
    char tage[8];
    // A single digit gets a leading zero (5 becomes "05"), and the cap at 99 keeps the text within
    // columns 89-90.
    std::snprintf(tage, sizeof tage, "%02d",
                  std::min(m.tage, static_cast<int>(kWeitereTage.groesste)));
    zeile.FeldSetzen(kSpalteWeitereTage, tage);
  }
  marke(kSpalteVerteidiger, m.verteidiger);
  marke(kSpalteHaft, m.haft);
}

char MarkeVerlangen(const Aufruf& a, int item, std::size_t breite, std::string_view was) {
  // front() needs at least one character: WennLeer::Fehlt refuses the empty text before it is
  // reached.
  return TextLesen(a.Text(item, kMaske, static_cast<int>(breite) + 1), was, breite, WennLeer::Fehlt)
      .Wert()
      .front();
}

double DMKopie(double betrag, std::string_view waehrung, std::string_view tabelle) {
  if (waehrung != "EUR" || tabelle == "EUR" || tabelle == "PKR") return 0;
  double dm = 0;
  Betrag_DM(betrag, &dm, "ED");
  return dm;
}

void TageEinsetzen(std::vector<std::string>& texte, int tage, double proTag,
                   std::string_view waehrung) {
  const std::size_t breite = static_cast<std::size_t>(kSpalteText.breite);
  // The search starts at index 1, so a "#1" in the first text stays as it is.
  for (std::size_t i = 1; i < texte.size(); ++i) {
    std::string text = texte[i];
    const std::size_t stelle = text.find("#1");
    if (stelle == std::string::npos) continue;
    text.replace(stelle, 2, std::to_string(tage));
    // The closing parenthesis goes before the amount is appended, because the appended part brings
    // its own.
    text.pop_back();
    text += " à " + DoubleText(proTag, 1, 2) + std::string(WaehrungsText(waehrung)) + ")";
    // Wrapped at the last blank within the row (within a word where it has none).
    std::vector<std::string> zeilen;
    while (text.size() > breite) {
      // The search includes index 50 itself, so a blank there still leaves a full row of 50
      // characters. With 60 characters and the last such blank at 45, the row takes 45 characters,
      // the blank is dropped and 14 remain.
      std::size_t umbruch = text.rfind(' ', breite);
      // A blank at index 0 counts as none, since breaking there would produce an empty row.
      if (umbruch == std::string::npos || umbruch == 0) {
        zeilen.push_back(text.substr(0, breite));
        text.erase(0, breite);
      } else {
        zeilen.push_back(text.substr(0, umbruch));
        text.erase(0, umbruch + 1);
      }
    }
    zeilen.push_back(text);
    texte.erase(texte.begin() + static_cast<std::ptrdiff_t>(i));
    // The position is computed anew because erase invalidates iterators from the erased element
    // on.
    texte.insert(texte.begin() + static_cast<std::ptrdiff_t>(i), zeilen.begin(), zeilen.end());
    return;
  }
}

bool ErsetzenVerlangt(const Aufruf& a, int item) {
  // An empty text does not start with 'V' and so means no replacement.
  return a.Text(item, kMaske, 2).starts_with('V');
}

RahmenBlatt::RahmenBlatt(const Aufruf& a, int ebene, int item, int tabelleItem, Posten waehrung)
    : mask_(a.Maske()), ebene_(ebene), liste_(a.Maske(), ebene, a.Feld(item)) {
  // Without a list gueltig_ stays false, and the caller has to stop there.
  if (!liste_) return;
  tabelle_ = a.Text(tabelleItem, ebene, 4);
  waehrung_ = a.Text(waehrung.item, waehrung.ebene, 4);
  const int anzahl = liste_.Anzahl();
  const Einfuegepunkt p = EinfuegepunktLesen(liste_);
  // Without a selected line the rows go to the end of a sheet still being built. A line at or
  // behind the VAT line of a finished instance, or none in a finished sheet, would put them where
  // neither the flat rate nor the sums count them (fuellen::VorDerMwst): they go right behind the
  // instance header, where a replacement puts them too.
  const int vor = fuellen::VorDerMwst(liste_, p.S - p.R);
  if (vor == p.S - p.R) {
    w_ = p.S < 0 ? anzahl : p.S;
    d_ = p.R;
  } else {
    const int kopf = InstanzGrenzeSuchen(mask_, liste_.Info(), vor, anzahl, "A");
    // The rows go behind the header, or at the bound itself where that line is no header. A
    // negative result is kept without reading a line.
    w_ = kopf >= 0 && liste_.Zeile(kopf).KennungIst(kennung::kInstanz) ? kopf + 1 : kopf;
    d_ = 0;
  }
  start_ = InstanzGrenzeSuchen(mask_, liste_.Info(), w_, anzahl, "A");
  ende_ = InstanzGrenzeSuchen(mask_, liste_.Info(), w_, anzahl, "E");
  // A failed search gives no line to work on: the list stays as it is.
  gueltig_ = start_ >= 0 && ende_ >= 0;
}

void RahmenBlatt::Ersetzen(bool (*gehoert)(const KostenBlattZeile& zeile)) {
  TListBox& liste = liste_.Liste();
  const std::string textKennung = KennungGross(kennung::kPauschale);
  bool kopf = false;
  for (int i = start_; i <= ende_ && i < liste.GetCount();) {
    const KostenBlattZeile zeile = liste_.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) kopf = true;
    // The VAT row ends the pass, so nothing at or below it is deleted.
    if (zeile.KennungIst(kennung::kMwst)) break;
    const bool betrag = zeile.KennungIst(kennung::kPauschale);
    if (!IstPosition(zeile.Kennung(), kennung::kPauschale) || !gehoert(zeile)) {
      ++i;
      continue;
    }
    liste.DeleteString(i);
    // ende_ shrinks with each deletion to keep naming the same last line. i stays, since the next
    // line has moved up to it.
    --ende_;
    if (!betrag) continue;
    while (i - 1 >= start_ && liste_.Zeile(i - 1).KennungIst(textKennung)) {
      liste.DeleteString(--i);
      --ende_;
    }
  }
  w_ = kopf ? start_ + 1 : start_;
  d_ = 0;
}

bool RahmenGebuehrenGueltig(const Aufruf& a, const std::vector<double>& gebuehren) {
  // Stops at the first amount refused; an empty vector passes.
  for (double gebuehr : gebuehren)
    if (!ZahlImBereich(a.Maske(), "Der Betrag", gebuehr, 0, kHoechsterBetrag)) return false;
  return true;
}

void RahmenBlatt::Einfuegen(const KostenBlattZeile& zeile) {
  liste_.Liste().InsertString(zeile.c_str(), w_ - d_);
  // d_ stays fixed, so the next line lands right below this one, and w_ keeps naming the line it
  // named before the insertion.
  ++w_;
}

void RahmenBlatt::ZeileSchreiben(const Aufruf& a, const ZeilenTexte& t, double betrag,
                                 const RahmenMarken& textMarken, const RahmenMarken& betragMarken) {
  std::vector<std::string> texte = PositionsTexte(a, t.text);
  if (betragMarken.tage > 0) {
    // The text needs the per-day amount, so it is filled before the multiplication: 3 days at 100
    // are named as such, and the row then carries 300.
    TageEinsetzen(texte, betragMarken.tage, betrag, waehrung_);
    betrag *= betragMarken.tage;
  }
  std::string betragsText = a.Text(t.betragsText, kMaske, 51);
  const std::string zweiterText = t.zweiterBetragsText ? a.Text(t.betragsText + 1, kMaske, 51) : "";
  if (!zweiterText.empty()) {
    // With texts A and B and amount-line texts C and D, the rows are A, B and C as text rows 0 to
    // 2 and D as amount row 3.
    texte.push_back(betragsText);
    betragsText = zweiterText;
  }

  const std::string textKennung = KennungGross(kennung::kPauschale);
  int nummer = 0;
  for (const std::string& text : texte) {
    KostenBlattZeile zeile;
    zeile.FeldSetzen(kSpalteText, text);
    KostenBlattZeileBilden(zeile, 0, textKennung.c_str(), fuellen::Ziffer(nummer++).c_str(), "LEER",
                           waehrung_.c_str(), 0);
    MarkenSetzen(zeile, textMarken);
    Einfuegen(zeile);
  }
  KostenBlattZeile zeile;
  zeile.FeldSetzen(kSpalteText, betragsText);
  // betrag already includes the days here, so the DM copy covers them too.
  KostenBlattZeileBilden(zeile, betrag, kennung::kPauschale.data(), fuellen::Ziffer(nummer).c_str(),
                         "BETRAG", waehrung_.c_str(), DMKopie(betrag, waehrung_, tabelle_));
  MarkenSetzen(zeile, betragMarken);
  Einfuegen(zeile);
}

void RahmenBlatt::Abschliessen(const Aufruf& a, const AbschlussItems& i,
                               const PostPauschale& pauschale, bool eigene, GebuehrArt art) {
  double prozent = eigene ? MaskenZahl(a.Maske(), ebene_, a.Feld(i.prozent), "Der Prozentsatz",
                                       kvi::kProzentsatz)
                                .Wert()
                          : 0;
  double hoechst =
      eigene ? MaskenZahl(a.Maske(), ebene_, a.Feld(i.hoechst), "Der Betrag").Wert() : 0;
  // 0 stands for "no own value", whether `eigene` is false or the field gives 0. Percentage and
  // maximum fall back separately, so an own percentage can go with the default maximum.
  if (prozent == 0) prozent = pauschale.prozent;
  if (hoechst == 0) hoechst = PauschaleHoechstbetrag(pauschale, waehrung_, tabelle_);
  a.DoubleSchreiben(i.prozent, ebene_, prozent);
  a.DoubleSchreiben(i.hoechst, ebene_, hoechst);

  // Of 20 lines, w_ up to 18 leads to a recalculation; at 19 or beyond it is left out and the flag
  // field is not written.
  if (w_ >= 0 && w_ < liste_.Anzahl() - 1) {
    KostenBlattEinstellungen e;
    e.mwstSatz =
        MaskenZahl(a.Maske(), ebene_, a.Feld(i.mwst), "Der Mehrwertsteuersatz", kvi::kMwstSatz)
            .Wert();
    e.pauschaleProzent = prozent;
    e.pauschaleHoechstbetrag = hoechst;
    e.anteilsfaktor = RegionFaktor(a.Text(i.marke, ebene_, i.markeLaenge),
                                   MaskenZahl(a.Maske(), kMaske, a.Feld(i.regionProzent),
                                              "Der Regionalsatz", kvi::kProzentsatz)
                                       .Wert());
    e.mitFaktor = a.Text(i.mitFaktor, ebene_, 4);
    e.art = art;
    e.ohneFaktor = a.Text(i.ohneFaktor, ebene_, 2);
    e.waehrung = waehrung_;
    // The recalculation reports its own failures; the sheet has changed either way.
    KostenBlattNeuRechnen(mask_, liste_.Info(), w_, std::move(e));
    a.LongSchreiben(i.flag, kMaske, 1);
  }
  liste_.Liste().SetSelIndex(w_);
}

}  // namespace kvi::verfahren
