// KaViKosKostenBlatt44: several subjects in one deed (§ 44 KostO, § 94 GNotKG). The fees of
// the subjects computed separately may not exceed the fee at the highest rate on the combined
// value: the largest value where the declarations have one subject (§ 44 I KostO; § 94 II with
// § 109 GNotKG), the sum of the values where their subjects differ (§ 44 II KostO; § 94 I with
// § 35 I GNotKG). The box says which way the deed is billed, and either the separate positions or
// the combined calculation go into the cost sheet of the parent mask, without a recalculation.
#include "costcalc32/several_subjects/several_subjects.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/mask_function.h"
#include "costcalc32/fees/dm_step_values.h"
#include "costcalc32/gnotkg_sheet/gnotkg_columns.h"
#include "costcalc32/pricing/fee_record.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_line_class.h"
#include "feecalc32/exports.h"
#include "sheetcore/sheet_line/counted_place.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::mehrere_gegenstaende {

namespace {

constexpr int kE = 0;
constexpr int kK = -1;

// The four ways: the fee law and whether the values are summed.
struct Art {
  bool gnotkg;
  bool summe;
  const char* inOrdnung;
  const char* berechnen;
  const char* kopf;
};
constexpr Art kArten[] = {
    {false, false, "Nach § 44 I ist diese Berechnung in Ordnung",
     "Nach § 44 I wie folgt zu berechnen:", "Berechnung nach § 44 I KostO:"},
    {false, true, "Nach § 44 II ist diese Berechnung in Ordnung",
     "Nach § 44 II wie folgt zu berechnen:", "Berechnung nach § 44 II KostO:"},
    {true, false, "Nach § 94 II ist diese Berechnung in Ordnung",
     "Nach § 94 II wie folgt zu berechnen:", "Berechnung nach § 94 II GNotKG:"},
    {true, true, "Nach § 94 I ist diese Berechnung in Ordnung",
     "Nach § 94 I wie folgt zu berechnen:", "Berechnung nach § 94 I GNotKG:"},
};

constexpr Spalte kSpalteKostONenner{94, 4};  // the denominator of a KostO rate on these lines
constexpr Spalte kSpalteSummenWert{30, 17};  // the sum of a value determination

// One call: the entry list, the sheet with its insertion point, the currency and the factor.
struct Lauf {
  const Art& art;
  CKVI_Window* maske;
  std::vector<KostenBlattZeile> eingabe;
  TListBox& blatt;
  int einfuegen;  // where the next line goes
  std::string waehrung;
  double faktor = 1.0;
  char region = 'W';
  // The lines of the run, inserted only at its end; the first figure that does not fit its
  // columns keeps them all out.
  std::vector<KostenBlattZeile> neu{};
  Einwand fehler{};

  void Schreiben(const KostenBlattZeile& zeile) {
    neu.push_back(zeile);
    if (einfuegen >= 0) ++einfuegen;
  }
  // The lines written into the sheet from where the first went; false after the refusal.
  bool Einfuegen() {
    if (fehler) {
      AblehnungMelden(maske, *fehler);
      return false;
    }
    int ab = einfuegen < 0 ? -1 : einfuegen - static_cast<int>(neu.size());
    for (const KostenBlattZeile& zeile : neu) blatt.InsertString(zeile.c_str(), ab < 0 ? -1 : ab++);
    return true;
  }
  // A DM table on an EUR sheet: values in DM, fees converted to EUR.
  bool DmTabelle(char tabelle) const { return !art.gnotkg && waehrung == "EUR" && tabelle != 'E'; }
};

double ZeilenWert(const KostenBlattZeile& z) {
  return z.KennungIst(kennung::kWertermittlungSumme) ? z.Zahl(kSpalteSummenWert)
                                                     : z.Zahl(kSpalteNotarWert);
}

bool IstWertZeile(const KostenBlattZeile& z) {
  const Notarklasse klasse = NotarklasseDer(z.Kennung());
  return klasse == Notarklasse::Wert || klasse == Notarklasse::WertSumme;
}

bool IstGebuehr(const KostenBlattZeile& z) {
  return NotarklasseDer(z.Kennung()) == Notarklasse::Gebuehr;
}

bool Ermaessigt(const Lauf& l, const KostenBlattZeile& z) {
  if (l.art.gnotkg) return z.Zeichen(kSpalteErmaessigung91.start) == '1';
  return z.Zeichen(kSpalteErmaessigung144.start) == '1' ||
         z.Zeichen(kSpalteErmaessigung144a.start) == '1';
}

// The rate of a fee line: the fraction on a KostO line, the factor on a GNotKG line.
double Satz(const Lauf& l, const KostenBlattZeile& z) {
  if (l.art.gnotkg) return z.Zahl(kSpalteGNotKGSatz);
  const int nenner = SpaltenGanzzahl(z.Feld(kSpalteKostONenner));
  return nenner == 0 ? 0 : z.Zahl(kSpalteSatzZaehler) / nenner;
}

// The DM value of an EUR value by the table of a line (N or A), rounded to the cent.
double DMWert(char tabelle, double wert) {
  double dm = tabelle == 'N' ? DMStufenwertKostON(wert) : DMStufenwertKostOA(wert);
  return Runden(dm);
}

// The fee of fee line `z` on value `wert` (and its DM value), with the reduction flags of the
// line when `mitErmaessigung`.
double Gebuehr(const Lauf& l, const KostenBlattZeile& z, double wert, double wertDM,
               bool mitErmaessigung) {
  GebuehrDaten d;
  GebuehrDatenLeeren(&d);
  d.Wert[0] = wert;
  if (l.art.gnotkg) {
    d.Satz = z.Zahl(kSpalteGNotKGSatz);
    d.Tabelle = 'G';
  } else {
    d.Satz = z.Zahl(kSpalteSatzZaehler);
    d.Nenner = SpaltenGanzzahl(z.Feld(kSpalteKostONenner));
    d.Tabelle = z.Zeichen(kSpalteTabelle.start);
    if (l.DmTabelle(d.Tabelle)) d.WertDM[0] = wertDM;
  }
  d.MinGebuehr = z.Zahl(kSpalteMinGebuehr);
  d.MaxGebuehr = z.Zahl(kSpalteMaxGebuehr);
  d.MinWert = z.Zahl(kSpalteMinWert);
  d.MaxWert = z.Zahl(kSpalteMaxWert);
  d.Region = l.region;
  if (mitErmaessigung) {
    d.Erm144 = z.Zeichen(kSpalteErmaessigung144.start) == '1' ? '1' : '\0';
    if (!l.art.gnotkg) d.Erm144a = z.Zeichen(kSpalteErmaessigung144a.start) == '1' ? '1' : '\0';
  }
  double gebuehr = GebuehrBerechnen(&d, l.faktor, l.waehrung.c_str());
  if (l.DmTabelle(d.Tabelle)) Betrag_DM(gebuehr, &gebuehr, "DE");
  return gebuehr;
}

// The text of a reduced fee's second row.
std::string ErmaessigungsText(const Lauf& l, const KostenBlattZeile& z) {
  if (l.art.gnotkg) return "ermässigt nach §91";
  return z.Zeichen(kSpalteErmaessigung144a.start) == '1' ? "ermässigt nach §144a"
                                                         : "ermässigt nach §144";
}

// A reduced line as two rows: its first 50 characters as "AGEBU" with its own row, then the line
// with the reduction text, the next row and the fee.
void ErmaessigtSchreiben(Lauf& l, const KostenBlattZeile& z, int zeile, double gebuehr) {
  KostenBlattZeile erste;
  erste.FeldSetzen(kSpalteText, z.Feld(kSpalteText));
  erste.FeldSetzen(kSpalteKennung, KennungGross(kennung::kGebuehr));
  ZeilenNummerSetzen(erste, zeile);
  l.Schreiben(erste);
  KostenBlattZeile zweite = z;
  zweite.FeldSetzen(kSpalteText, ErmaessigungsText(l, z));
  ZeilenNummerSetzen(zweite, zeile + 1);
  NotarBetragSetzen(zweite, gebuehr, l.fehler);
  l.Schreiben(zweite);
}

int Zeilennummer(const KostenBlattZeile& z) {
  return ZeilenNummerInPosition(z);
}

// The value determination of the summed values (sub-functions 2, 4) after the header line.
void Wertermittlung(Lauf& l, double summe, int positionen) {
  const std::string waehrung(l.art.gnotkg ? " EUR" : WaehrungsText(l.waehrung));
  int zeile = 0;
  auto neueZeile = [&](std::string_view text, ZeilenKennung code) {
    KostenBlattZeile z;
    z.FeldSetzen(kSpalteText, text);
    z.FeldSetzen(kSpalteKennung, code);
    // The heading and its underline carry '0' and '1' at column 80 ("QWERT0 ", "QWERT1 "), as
    // in every value determination, so that they are known as the block's head; the items'
    // rows their numbers from 2 on.
    z.FeldSetzen(kSpalteWertermittlungNummer,
                 zeile < 2 ? std::string(1, static_cast<char>('0' + zeile)) : LongText(zeile, 2));
    ++zeile;
    return z;
  };
  l.Schreiben(neueZeile("Wertermittlung:", kennung::kWertermittlung));
  l.Schreiben(neueZeile("---------------", kennung::kWertermittlung));
  auto wertSetzen = [&](KostenBlattZeile& z, double wert) {
    ZahlEintragen(z, kSpalteNotarWert, wert, l.fehler);
    z.FeldSetzen(kSpalteNotarWertWaehrung, waehrung);
  };
  int posten = 1;
  int alteNummer = 0;  // the number of the entry list's item whose rows are being copied
  const int letzte = static_cast<int>(l.eingabe.size()) - 1;
  for (int i = 0; i < letzte && posten <= positionen; ++i) {
    const KostenBlattZeile& q = l.eingabe[static_cast<std::size_t>(i)];
    const char art = q.Kennung()[0];
    if (art == 'Q') {
      const char erstes = q.Zeichen(0);
      if (erstes == 'W' || erstes == '-' || q.Zeichen(kSpalteNotarWert.start) == '-') continue;
      KostenBlattZeile z;
      const bool fortsetzung = erstes == ' ';
      if (!fortsetzung) alteNummer = ZahlAmTextAnfang(q.Sicht().substr(0, q.Sicht().find(')')));
      std::string text(q.Sicht().substr(0, 145));
      const int neue = fortsetzung ? posten - 1 : posten;
      // A number of two digits where the list had one: the text (columns 0-30) moves right.
      if (neue >= 10 && alteNummer < 10) text.replace(0, 32, " " + text.substr(0, 31));
      z.Setzen(text);
      if (!fortsetzung) {
        z.FeldSetzen({0, static_cast<int>(std::to_string(posten).size())}, std::to_string(posten));
        if (q.Zeichen(kSpalteEigenerGegenstand.start) == '1')
          wertSetzen(z, q.Zahl(kSpalteNotarWert));
        ++posten;
      } else {
        wertSetzen(z, q.Zahl(kSpalteNotarWert));
      }
      z.FeldSetzen(kSpalteKennung, kennung::kWertermittlung);
      z.FeldSetzen(kSpalteWertermittlungNummer, LongText(zeile++, 2));
      l.Schreiben(z);
      continue;
    }
    if (!q.KennungIst(kennung::kWert)) continue;
    const std::string nummer = std::to_string(posten) + ") ";
    const int raum = 28 - static_cast<int>(std::to_string(posten).size());
    std::string text;
    if (q.ZeilenNummer() == '1' && i > 0) {
      std::string oben(TrimEnd(l.eingabe[static_cast<std::size_t>(i - 1)].Feld({0, 31})));
      std::string rest;
      if (static_cast<int>(oben.size()) > raum) {
        const std::size_t bruch = oben.find_last_of(" ,", static_cast<std::size_t>(raum));
        if (bruch != std::string::npos) {
          rest = oben.substr(bruch + 1);
          oben.resize(bruch);
        }
      }
      KostenBlattZeile z = neueZeile(nummer + oben, kennung::kWertermittlung);
      l.Schreiben(z);
      text = (rest.size() > 1 ? rest + " " : std::string()) + std::string(q.Feld({0, 31}));
      text = std::string(nummer.size(), ' ') + std::string(TrimEnd(text));
    } else {
      text = nummer + std::string(TrimEnd(q.Feld({0, 31})));
    }
    const std::size_t breite = nummer.size() + static_cast<std::size_t>(raum);
    if (text.size() > breite) {
      // Broken at the last blank within the room; a text without one there at the room's end.
      std::size_t bruch = text.find_last_of(' ', breite);
      if (bruch == std::string::npos || bruch < nummer.size()) {
        text.insert(breite, 1, ' ');
        bruch = breite;
      }
      KostenBlattZeile z = neueZeile(text.substr(0, bruch), kennung::kWertermittlung);
      l.Schreiben(z);
      KostenBlattZeile zweite = neueZeile(std::string(nummer.size(), ' ') + text.substr(bruch + 1),
                                          kennung::kWertermittlung);
      wertSetzen(zweite, ZeilenWert(q));
      l.Schreiben(zweite);
    } else {
      KostenBlattZeile z = neueZeile(text, kennung::kWertermittlung);
      wertSetzen(z, ZeilenWert(q));
      l.Schreiben(z);
    }
    ++posten;
  }
  KostenBlattZeile strich = neueZeile("", kennung::kWertermittlung);
  strich.FeldSetzen({30, l.waehrung == "DM" ? 20 : 21},
                    std::string(l.waehrung == "DM" ? 20 : 21, '-'));
  l.Schreiben(strich);
  KostenBlattZeile summenZeile = neueZeile("", kennung::kWertermittlungSumme);
  ZahlEintragen(summenZeile, kSpalteSummenWert, summe, l.fehler);
  summenZeile.FeldSetzen(kSpalteNotarWertWaehrung, waehrung);
  l.Schreiben(summenZeile);
}

int Pruefen(const Aufruf& a, const Art& art) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  FieldInfo eingabeFeld(a.Maske(), kE, a.Feld(2));
  TListBox* liste = blatt.List();
  TListBox* eingabe = eingabeFeld.List();
  if (!liste || !eingabe) return kDone;
  // Fees bear VAT: behind the VAT line or the end sum of an instance, or with no line selected,
  // no sum would count them (VorDerMwst).
  Lauf l{art, a.Maske(), {}, *liste, VorDerMwst(*liste, liste->GetSelIndex()), {}};
  for (const std::string& zeile : eingabe->Items()) l.eingabe.emplace_back(zeile);
  if (art.gnotkg) {
    l.waehrung = a.Text(3, kE, 5);
  } else {
    l.waehrung = a.Text(5, kE, 5);
    const std::string regionText = a.Text(3, kE, 6);
    l.region = regionText.empty() ? ' ' : regionText[0];
    if (l.region == 'O') {
      const double prozent =
          MaskenZahl(a, 4, art.summe ? kE : kK, "Der Prozentsatz", kJederBetrag).Wert();
      l.faktor = prozent <= 0.001 ? 0.9 : prozent / 100;
    }
  }

  // Survey of the entry list.
  double wert = 0, wertDM = 0, getrennt = 0, hoechsterSatz = -1;
  int wertZeile = -1, ermittlungAnfang = -1, hoechste = -1, positionen = 0;
  for (int i = 0; i < static_cast<int>(l.eingabe.size()); ++i) {
    const KostenBlattZeile& z = l.eingabe[static_cast<std::size_t>(i)];
    if (IstWertZeile(z)) {
      const double w = ZeilenWert(z);
      if (art.summe) {
        wert += w;
        ++positionen;
        if (!art.gnotkg && l.waehrung == "EUR" && z.Zeichen(kSpalteTabelle.start) != 'E')
          wertDM += DMWert(z.Zeichen(kSpalteTabelle.start), w);
      } else if (wertZeile < 0 || w > wert) {
        wert = w;
        wertZeile = i;
      }
    } else if (z.Kennung()[0] == 'Q') {
      if (z.ZeilenNummer() == '0') ermittlungAnfang = i;
      if (art.summe && z.Zeichen(kSpalteEigenerGegenstand.start) == '1') ++positionen;
    }
    if (IstGebuehr(z)) {
      getrennt += NotarBetrag(z);
      const double s = Satz(l, z);
      if (s > hoechsterSatz) {
        hoechsterSatz = s;
        hoechste = i;
      }
    }
  }

  // The combined fee at the highest rate; without a fee line 0, which counts as in order.
  double gesamt = 0;
  const KostenBlattZeile* hoch =
      hoechste >= 0 ? &l.eingabe[static_cast<std::size_t>(hoechste)] : nullptr;
  if (hoch) {
    const char tabelle = hoch->Zeichen(kSpalteTabelle.start);
    const double dm = art.summe ? wertDM : DMWert(tabelle, wert);
    gesamt = Gebuehr(l, *hoch, wert, dm, false);
  }
  const bool inOrdnung = gesamt >= getrennt;
  MessageBoxExA(Owner(a.Maske()), inOrdnung ? art.inOrdnung : art.berechnen, "Meldung", MB_OK, 0);

  if (inOrdnung) {
    // The separate positions, the last line of the entry list left out.
    double aktuellerWert = 0;
    double zuletzt = 0;
    for (std::size_t i = 0; i + 1 < l.eingabe.size(); ++i) {
      const KostenBlattZeile& z = l.eingabe[i];
      if (IstWertZeile(z)) aktuellerWert = ZeilenWert(z);
      if (Ermaessigt(l, z)) {
        if (IstGebuehr(z))
          zuletzt = Gebuehr(l, z, aktuellerWert,
                            DMWert(z.Zeichen(kSpalteTabelle.start), aktuellerWert), true);
        ErmaessigtSchreiben(l, z, Zeilennummer(z), zuletzt);
        continue;
      }
      l.Schreiben(z);
    }
  } else {
    l.Schreiben(NotarZeile(art.kopf, kennung::kText, 0));
    if (art.summe) {
      Wertermittlung(l, wert, positionen);
    } else if (wertZeile >= 0) {
      const KostenBlattZeile& w = l.eingabe[static_cast<std::size_t>(wertZeile)];
      int von = wertZeile;
      if (w.Kennung()[0] == 'q')
        von = std::max(ermittlungAnfang, 0);
      else if (w.ZeilenNummer() != '0')
        von = std::max(wertZeile - 1, 0);
      for (int i = von; i <= wertZeile; ++i) l.Schreiben(l.eingabe[static_cast<std::size_t>(i)]);
    }
    if (hoch) {
      const int r = Zeilennummer(*hoch);
      for (int i = std::max(hoechste - r, 0); i < hoechste; ++i)
        l.Schreiben(l.eingabe[static_cast<std::size_t>(i)]);
      if (Ermaessigt(l, *hoch)) {
        const double dm = art.summe ? wertDM : DMWert(hoch->Zeichen(kSpalteTabelle.start), wert);
        ErmaessigtSchreiben(l, *hoch, r, Gebuehr(l, *hoch, wert, dm, true));
      } else {
        KostenBlattZeile z = *hoch;
        NotarBetragSetzen(z, gesamt, l.fehler);
        l.Schreiben(z);
      }
    }
  }
  if (!l.Einfuegen()) return kFailed;
  if (l.einfuegen >= 0) liste->SetSelIndex(l.einfuegen);
  return kDone;
}

}  // namespace

// Sub-functions 1 to 4: § 44 I and II KostO, § 94 II and I GNotKG (the largest and the summed
// value).
// Items: 1 sheet field (parent), 2 entry list (calling mask); KostO: 3 region text, 4 region
// percentage (sub-function 1 of the parent, 2 of the calling mask), 5 currency; GNotKG: 3 currency.
int Paragraph44I(const Aufruf& a) {
  return Pruefen(a, kArten[0]);
}
int Paragraph44II(const Aufruf& a) {
  return Pruefen(a, kArten[1]);
}
int Paragraph94Hoechster(const Aufruf& a) {
  return Pruefen(a, kArten[2]);
}
int Paragraph94Summe(const Aufruf& a) {
  return Pruefen(a, kArten[3]);
}

}  // namespace kvi::mehrere_gegenstaende
