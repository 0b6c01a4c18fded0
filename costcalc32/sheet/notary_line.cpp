/*
 * Builds and reads the fixed-column lines of a notary's cost sheet and computes the VAT that goes
 * with them. PositionsZeilen makes the rows of a position, and AmEinfuegepunktEinfuegen puts them
 * into the list where the sums count them. A refused amount does not stop the writing: the first
 * refusal stays in the `fehler` handed through the calls, so the caller has to check it before
 * using the rows. The VAT functions feed the lines of the base to a MwstBasisAbzug and then call
 * its Mwst; the lines must arrive in sheet order, because a share line replaces the totals
 * gathered above it.
 */
#include "costcalc32/sheet/notary_line.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "common/blanks.h"
#include "common/mask_function.h"
#include "costcalc32/sheet/notary_columns.h"
#include "feecalc32/exports.h"
#include "sheetcore/money/vat.h"
#include "sheetcore/sheet_line/counted_place.h"
#include "sheetcore/sheet_line/insertion_point.h"
#include "sheetcore/sheet_line/vat_rate_text.h"

namespace kvi {

Geprueft<long> GanzzahlAmAnfang(std::string_view text, std::string_view was, Zaehlbereich bereich) {
  std::size_t ende = 0;
  while (ende < text.size() && (text[ende] == ' ' || text[ende] == '\t')) ++ende;
  if (ende < text.size() && (text[ende] == '+' || text[ende] == '-')) ++ende;
  // Marks where digits would begin, so that a lone sign is not taken for a number. " 12 Stück"
  // gives ziffern 1 and ende 3, and " 12" goes to the gate.
  const std::size_t ziffern = ende;
  while (ende < text.size() && text[ende] >= '0' && text[ende] <= '9') ++ende;
  // Without a digit at its start the whole text goes to the gate, which refuses it (or reads a
  // blank text as 0).
  return AnzahlLesen(ende > ziffern ? text.substr(0, ende) : text, was, bereich);
}

int SpaltenGanzzahl(std::string_view text) {
  // The cast to int loses nothing because the default range ends at the limits of a 32-bit
  // integer.
  return static_cast<int>(GanzzahlAmAnfang(text, "Die Zahl der Zeile").Wert());
}

int ZahlAmTextAnfang(std::string_view text) {
  const Geprueft<long> zahl = GanzzahlAmAnfang(text, "Die Zahl der Zeile");
  // A refusal ends here as 0, so the caller cannot tell it from a written 0.
  return zahl ? static_cast<int>(*zahl) : 0;
}

double NotarBetrag(const KostenBlattZeile& zeile) {
  return zeile.Zahl(kSpalteNotarBetrag);
}

void ZahlEintragen(KostenBlattZeile& zeile, Spalte spalte, double wert, Einwand& fehler,
                   int dezimalen) {
  Einwand e = zeile.ZahlEintragen(spalte, wert, "Der Betrag", dezimalen);
  if (e && !fehler) fehler = std::move(e);
}

std::string ZahlText(double wert, int breite, Einwand& fehler, int dezimalen) {
  Geprueft<std::string> text = SpaltenZahl(wert, breite, dezimalen, "Der Betrag");
  if (text) return *text;
  if (!fehler) fehler = text.Fehler();
  // A negative width would become a huge length in the cast to size_t, hence the lower limit of 0.
  return std::string(static_cast<std::size_t>(std::max(breite, 0)), ' ');
}

void NotarBetragSetzen(KostenBlattZeile& zeile, double betrag, Einwand& fehler) {
  ZahlEintragen(zeile, kSpalteNotarBetrag, betrag, fehler);
}

bool NotarBetragPasst(CKVI_Window* mask, const char* was, double betrag) {
  return ZahlImBereich(mask, was, betrag, kKleinsterZeilenBetrag, kGroessterZeilenBetrag);
}

void NotarBetragMitWaehrung(KostenBlattZeile& zeile, double betrag, std::string_view waehrung,
                            Einwand& fehler) {
  NotarBetragSetzen(zeile, betrag, fehler);
  zeile.FeldSetzen(kSpalteBetragWaehrung, WaehrungsText(waehrung));
}

void NotarStrich(KostenBlattZeile& zeile, char zeichen, std::string_view waehrung) {
  // The amount column is 10 wide, so " DM" gives 3 + 10 = 13 characters and " EUR" gives 14.
  const int breite = WaehrungsText(waehrung).size() + kSpalteNotarBetrag.breite;
  zeile.FeldSetzen({kSpalteNotarBetrag.start, breite}, std::string(breite, zeichen));
}

void ZeilenNummerSetzen(KostenBlattZeile& zeile, int nummer) {
  const char art = zeile.Kennung()[0];
  zeile.FeldSetzen(art == 'Q' || art == 'q' ? kSpalteWertermittlungNummer : kSpalteZeilenNummer,
                   std::to_string(nummer));
}

KostenBlattZeile NotarZeile(std::string_view text, std::string_view kennung, int nummer) {
  KostenBlattZeile zeile;
  TextBisSpalte49(zeile, 0, text);
  zeile.FeldSetzen(kSpalteKennung, kennung);
  // Must follow the writing of the code: ZeilenNummerSetzen chooses the column by the code's first
  // letter.
  ZeilenNummerSetzen(zeile, nummer);
  return zeile;
}

std::vector<KostenBlattZeile> PositionsZeilen(const std::vector<std::string>& texte,
                                              std::string_view kennung, double betrag,
                                              std::string_view waehrung, Einwand& fehler) {
  std::vector<KostenBlattZeile> zeilen;
  const int letzte = static_cast<int>(texte.size()) - 1;
  // With three texts and the code "APOST", rows 0 and 1 keep "APOST" and carry no amount. Row 2
  // becomes "aPOST" and holds it, so the position is counted once.
  for (int i = 0; i < letzte; ++i) zeilen.push_back(NotarZeile(texte[i], kennung, i));
  KostenBlattZeile zeile =
      NotarZeile(letzte >= 0 ? texte[letzte] : std::string(), KennungKlein(kennung), letzte);
  NotarBetragMitWaehrung(zeile, betrag, waehrung, fehler);
  zeilen.push_back(zeile);
  return zeilen;
}

namespace {

// Where rows go so that the sums count them: before the VAT when one of them bears it, before
// the end sum when they hold amounts it does not fall on, else (texts, values, sums) where the
// selection puts them.
int GezaehlterPlatz(const TListBox& liste, const std::vector<KostenBlattZeile>& zeilen, int vor) {
  bool betrag = false;
  for (const KostenBlattZeile& zeile : zeilen) {
    const Notarklasse klasse = NotarklasseDer(zeile.Kennung());
    if (!IstBetrag(klasse)) continue;
    // One row that bears VAT settles the place for all of them, since they go in as one block.
    if (!OhneMwst(klasse)) return VorDerMwst(liste, vor);
    betrag = true;
  }
  return betrag ? VorDerEndsumme(liste, vor) : vor;
}

}  // namespace

int AmEinfuegepunktEinfuegen(TListBox& liste, const std::vector<KostenBlattZeile>& zeilen) {
  const Einfuegepunkt p = EinfuegepunktLesen(liste);
  const int vor = GezaehlterPlatz(liste, zeilen, p.S - p.R);
  ZeilenEinfuegen einfuegen(liste, vor);
  for (const KostenBlattZeile& zeile : zeilen) einfuegen.Einfuegen(zeile);
  return NachDenNeuenZeilen(liste, einfuegen, p, vor).rechnen;
}

bool IstInstanzKopf(const KostenBlattZeile& zeile) {
  return zeile.KennungIst(kennung::kInstanz) && zeile.ZeilenNummer() == '0';
}

std::string MwstText(double satz) {
  return MwstSatzText(satz) + " % Umsatzsteuer gem. § 151a KostO";
}

std::string MwstTextGNotKG(double satz) {
  return MwstSatzText(satz) + " % Umsatzsteuer gem. Nr. 32014 KV";
}

void MwstSatzImText(KostenBlattZeile& zeile, double satz) {
  const std::string text(zeile.Feld(kSpalteText));
  // Everything in front of the '%' is replaced, not only the number.
  const std::size_t prozent = text.find('%');
  zeile.FeldSetzen(kSpalteText, prozent == std::string::npos
                                    ? MwstText(satz)
                                    : MwstSatzText(satz) + " " + text.substr(prozent));
}

double AuszahlungAusText(const KostenBlattZeile& zeile, std::string_view waehrung) {
  const std::string_view feld = zeile.Feld(kSpalteHebeBetragText);
  // Searching for an empty currency text would find it at 0 and leave nothing to read, so that
  // case takes the whole field.
  std::size_t ende = waehrung.empty() ? std::string_view::npos : feld.find(waehrung);
  // Drops the blank before the currency: in "1.000,00 EUR" the find gives 9, and the first 8
  // characters are read.
  if (ende != std::string_view::npos && ende > 0) --ende;
  const Geprueft<double> zahl =
      ZahlLesen(feld.substr(0, ende), "Die Auszahlung", kJedeEndlicheZahl);
  if (!zahl) throw Verweigert(zahl.Fehler());
  return *zahl;
}

void BetragInSummenText(KostenBlattZeile& zeile, double betrag, std::string_view waehrung,
                        bool paragraphen) {
  const int ende = kSpalteText.ende();
  int i = 0;
  while (i < ende) {
    // The cast is needed because isdigit is undefined for negative values, which bytes such as '§'
    // have where char is signed.
    if (!std::isdigit(static_cast<unsigned char>(zeile.Zeichen(i)))) {
      ++i;
    } else if (paragraphen && i >= 2 && zeile.Zeichen(i - 2) == '§') {
      // In "§ 149" the '§' stands two columns before the 1, so the step of three lands behind the
      // 9.
      i += 3;
    } else {
      TextBisSpalte49(zeile, i, BetragsText(betrag) + " " + std::string(waehrung));
      return;
    }
  }
}

std::string BetragsText(double betrag) {
  return DoubleText(betrag, 0, 2);
}

void TextBisSpalte49(KostenBlattZeile& zeile, int spalte, std::string_view text) {
  zeile.FeldSetzen({spalte, kSpalteText.ende() - spalte}, text);
}

bool IstGerichtskosten(std::string_view code) {
  return NotarklasseDer(code) == Notarklasse::Gerichtskosten;
}

char SummenRolle(std::string_view code) {
  // Guards the read of code[0], which an empty code does not have.
  if (code.empty()) return ' ';
  return code == kGerichtskostenVoll ? 'a' : code[0];
}

double EnthalteneMwst(const KostenBlattZeile& zeile) {
  if (!zeile.KennungIst(kennung::kStpfAuslage)) return 0;
  const double mwst = AngegebeneMwst(zeile);
  return mwst > 0 ? mwst : 0;
}

void MwstBasisAbzug::Zeile(const KostenBlattZeile& zeile) {
  Zeile(zeile, NotarklasseDer(zeile.Kennung()));
}

void MwstBasisAbzug::Zeile(const KostenBlattZeile& zeile, Notarklasse klasse) {
  if (OhneMwst(klasse)) {
    // Amounts are added with the sign they hold, as the running total does, so that Mwst takes out
    // exactly what went in.
    ohneMwst += NotarBetrag(zeile);
  } else if (klasse == Notarklasse::Anteil) {
    // "oQ": the running total becomes the share of the net sum, which stays; "oP": both become
    // the share.
    const bool quote = zeile.Kennung().starts_with("oQ");
    const int zaehler = SpaltenGanzzahl(zeile.Feld(kSpalteAnteilZaehler));
    // A percentage share is held in hundredths of a percent: 2500 over 10000 is a quarter.
    const int nenner = quote ? SpaltenGanzzahl(zeile.Feld(kSpalteAnteilNenner)) : 10000;
    if (nenner == 0) return;  // no share: the sums stay
    ohneMwst = 0;
    mwstZeilen = 0;
    // Taken from the net figure, not from the last share. With 120 in the net sum, "oQ" 1/3 gives
    // 40 and a following "oQ" 1/2 gives 60. After an "oP" of one half the net itself is 60, and
    // the next share starts from there.
    durchlaufend = Runden(durchlaufendNetto * zaehler / nenner);
    enthalten = Runden(enthaltenNetto * zaehler / nenner);
    if (!quote) {
      durchlaufendNetto = durchlaufend;
      enthaltenNetto = enthalten;
    }
  } else if (klasse == Notarklasse::Mwst) {
    mwstZeilen += NotarBetrag(zeile);
  } else if (klasse == Notarklasse::StpfAuslage) {
    if (stpg == Stpg::Durchlaufend) {
      durchlaufend += NotarBetrag(zeile);
      durchlaufendNetto += NotarBetrag(zeile);
    } else {
      enthalten += EnthalteneMwst(zeile);
      enthaltenNetto += EnthalteneMwst(zeile);
    }
  }
}

double MwstBasisAbzug::Mwst(double laufend, double satz) const {
  const double abzug = satz != 0 ? enthalten : 0;
  // Example at 19 percent: a fee of 100 and a disbursement of 119 with 19 contained make `laufend`
  // 219. The base is 219 - 19 = 200, its VAT 38, and less the 19 already contained the line gets
  // 19.
  return MwstBetrag(laufend - ohneMwst - durchlaufend - abzug - mwstZeilen, satz) - abzug -
         mwstZeilen;
}

double MwstUnterZeile(const TListBox& liste, int von, int oben, double satz, Stpg stpg) {
  KostenBlattZeile zeile;
  if (!ZeileLesen(liste, oben, zeile)) return 0;
  MwstBasisAbzug abzug(stpg);
  double vorher = 0;  // the running total above the first line of the base: it stays out
  // Only a sub-total stands for the lines above it. For any other line `abzug` stays empty and the
  // line's own amount is the base.
  if (SummenRolle(zeile.Kennung()) == 'z') {
    von = std::max(von, 0);
    const int anfang = MwstBasisAnfang(liste, von, oben, satz);
    KostenBlattZeile z;
    for (int i = von; i < oben && ZeileLesen(liste, i, z); ++i) {
      // Lines above `anfang` only build up `vorher`. With a fee of 100 and its VAT line of 16
      // above, and a fee of 200 below, the sub-total of 316 less 116 leaves 200 to tax.
      if (i >= anfang) {
        abzug.Zeile(z);
        continue;
      }
      const char rolle = SummenRolle(z.Kennung());
      if (rolle == 'a' || rolle == 's' || rolle == 'p') vorher += NotarBetrag(z);
      // The amount of a share line is the new running total, so it replaces the sum instead of
      // adding to it.
      if (rolle == 'o') vorher = NotarBetrag(z);
    }
  }
  return abzug.Mwst(NotarBetrag(zeile) - vorher, satz);
}

double MwstDerZeilen(const TListBox& liste, int von, int zeile, double satz, Stpg stpg) {
  MwstBasisAbzug abzug(stpg);
  double laufend = 0;
  KostenBlattZeile z;
  // Under a VAT line at another rate (a rate change) only the lines below it: it took those
  // above.
  const int anfang = MwstBasisAnfang(liste, std::max(von, 0), zeile, satz);
  for (int i = anfang; i < zeile && ZeileLesen(liste, i, z); ++i) {
    const char rolle = SummenRolle(z.Kennung());
    if (rolle == 'a' || rolle == 's' || rolle == 'p') laufend += NotarBetrag(z);
    if (rolle == 'o') laufend = NotarBetrag(z);
    // Lines without a role in the sum are passed too; MwstBasisAbzug sorts them by class and
    // ignores those that do not concern it.
    abzug.Zeile(z);
  }
  return abzug.Mwst(laufend, satz);
}

}  // namespace kvi
