#include "costcalc32/sheet/account_lines.h"

#include <cmath>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/mask_function.h"
#include "common/share_table.h"
#include "costcalc32/sheet/line_operations.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/whole_step.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi {

namespace {

constexpr std::size_t kListenZeile = 200;
constexpr Spalte kListeDatum{1, 10};
constexpr Spalte kListeNummer{100, 10};
// A posting of the file account: an amount of 0 or more a payment received, below 0 a payout.
constexpr Spalte kBuchungBetrag{13, 10};
constexpr Spalte kBuchungZweiterBetrag{25, 10};  // added to a payment
constexpr Spalte kBuchungText{42, 20};
constexpr Spalte kBuchungZweiterSchluessel{110, 10};
// An item of the item list.
constexpr Spalte kPostenBetrag{21, 10};
constexpr Spalte kPostenText{46, 20};
constexpr Spalte kPostenBezug{80, 10};

// The amount of a field of a list line as it enters: a text that is no number, or an amount
// beyond what a line holds, is refused with a message.
bool BetragLesen(CKVI_Window* mask, const KontoListenZeile& z, Spalte spalte, double& betrag) {
  const Geprueft<double> wert = ZeilenZahl(z.zeile, spalte, "Der Betrag der Liste");
  if (!wert) {
    AblehnungMelden(mask, wert.Fehler());
    return false;
  }
  betrag = *wert;
  return true;
}

// The record number of a line (100-109) as it enters.
Geprueft<long> NummerLesen(const KontoListenZeile& z) {
  return ZeilenAnzahl(z.zeile, kListeNummer, "Die Satznummer der Buchung");
}

std::string ZeilenText(const KontoListenZeile& z, Spalte text) {
  return std::string(TrimEnd(z.Feld(text))) + " vom " + z.Feld(kListeDatum);
}

// A line of a posting: its text, the amount with the currency text, the code with its row
// number, the mark of its origin at 81 and the record number at 97-106.
KostenBlattZeile BuchungsZeile(const std::string& text, double betrag, std::string_view kennung,
                               int nummer, std::string_view marke, const KontoListenZeile& z,
                               std::string_view waehrung, Einwand& fehler) {
  KostenBlattZeile zeile = NotarZeile(text, kennung, nummer);
  NotarBetragMitWaehrung(zeile, betrag, waehrung, fehler);
  zeile.FeldSetzen(kSpalteBuchungMarke, marke);
  zeile.FeldSetzen(kSpalteZahlSchluessel, z.Feld(kListeNummer));
  return zeile;
}

}  // namespace

std::string KontoListenZeile::Feld(Spalte spalte) const {
  return LineFieldPadded(zeile, spalte);
}

int32_t KontoListenZeile::Nummer() const {
  const Geprueft<long> nummer = NummerLesen(*this);
  return nummer ? static_cast<int32_t>(*nummer) : 0;
}

std::vector<KontoListenZeile> AusgewaehlteKontoZeilen(const TListBox& liste) {
  std::vector<KontoListenZeile> zeilen;
  for (int index : SelectedLines(liste))
    zeilen.push_back({ReadListLine(liste, index, kListenZeile)});
  return zeilen;
}

bool KontoBuchungsZeilen(CKVI_Window* mask, const std::vector<KontoListenZeile>& auswahl,
                         std::string_view waehrung, const std::optional<KostenAnteil>& anteil,
                         bool datumImText, std::vector<KostenBlattZeile>& zeilen) {
  std::vector<KostenBlattZeile> neu;
  Einwand fehler;
  for (const KontoListenZeile& b : auswahl) {
    const std::string text = ZeilenText(b, kBuchungText);
    double betrag = 0, zweiter = 0;
    if (!BetragLesen(mask, b, kBuchungBetrag, betrag)) return false;
    if (betrag >= 0) {
      if (!BetragLesen(mask, b, kBuchungZweiterBetrag, zweiter)) return false;
      // Both amounts together, deducted: the line must still hold them.
      if (!NotarBetragPasst(mask, "Die Zahlung", -(betrag + zweiter))) return false;
      KostenBlattZeile zahlung = BuchungsZeile(text, -(betrag + zweiter), kennung::kZahlung, 0,
                                               marke::kMandant3, b, waehrung, fehler);
      zahlung.FeldSetzen(kSpalteZahlDatum, b.Feld(kListeDatum));
      zahlung.FeldSetzen(kSpalteZahlMwstSatz, b.Feld(kBuchungZweiterSchluessel));
      zahlung.FeldSetzen(kSpalteZahlTag, b.Feld(kListeDatum));
      neu.push_back(zahlung);
      continue;
    }
    const double voll = -betrag;
    // Without share list the length of the table's rows is unknown: the payout stays whole.
    const TListBox* anteile = anteil && anteil->anteilListe
                                  ? dynamic_cast<const TListBox*>(anteil->anteilListe->control)
                                  : nullptr;
    if (!anteil || anteil->zeilen < 1 || !anteile) {
      KostenBlattZeile auszahlung = BuchungsZeile(text, voll, kennung::kGerichtskosten, 0,
                                                  marke::kMandant3, b, waehrung, fehler);
      auszahlung.FeldSetzen(kSpalteZahlDatum, b.Feld(kListeDatum));
      neu.push_back(auszahlung);
      continue;
    }
    int zaehler = 0, nenner = 0;
    GebuehrSatzLesen(mask, anteil->anteilListe, anteil->spalte, &zaehler, &nenner, "E");
    char anteilText[kZeilenPuffer] = {};
    const std::string w(waehrung);
    AnteilZeileBilden(anteilText, zaehler, nenner, "", voll, "G", w.c_str());
    double betragAnteil = voll;
    if (auto cent = VerteilungSuchen(anteil->tabelle, anteil->zeilen, anteile->GetCount(),
                                     anteil->spalte, b.Nummer()))
      betragAnteil = *cent * 0.01;

    KostenBlattZeile textZeile = NotarZeile(text, KennungGross(kennung::kGerichtskosten), 0);
    textZeile.FeldSetzen(kSpalteBuchungMarke, marke::kMandant3Verteilt);
    if (datumImText) textZeile.FeldSetzen(kSpalteZahlDatum, b.Feld(kListeDatum));
    textZeile.FeldSetzen(kSpalteZahlSchluessel, b.Feld(kListeNummer));
    ZahlEintragen(textZeile, kSpalteZahlVollBetrag, voll, fehler);
    KostenBlattZeile anteilZeile = BuchungsZeile(anteilText, betragAnteil, kennung::kGerichtskosten,
                                                 1, marke::kMandant3Verteilt, b, waehrung, fehler);
    anteilZeile.FeldSetzen(kSpalteZahlDatum, b.Feld(kListeDatum));
    ZahlEintragen(anteilZeile, kSpalteZahlVollBetrag, voll, fehler);
    neu.push_back(textZeile);
    neu.push_back(anteilZeile);
  }
  if (fehler) return AblehnungMelden(mask, *fehler, 0) != 0;
  zeilen.insert(zeilen.end(), neu.begin(), neu.end());
  return true;
}

bool AuslagenPostenZeilen(CKVI_Window* mask, const std::vector<KontoListenZeile>& auswahl,
                          std::string_view waehrung, std::vector<KostenBlattZeile>& zeilen) {
  std::vector<KostenBlattZeile> neu;
  Einwand fehler;
  for (const KontoListenZeile& b : auswahl) {
    double betrag = 0;
    if (!BetragLesen(mask, b, kPostenBetrag, betrag)) return false;
    KostenBlattZeile zeile =
        BuchungsZeile(ZeilenText(b, kPostenText), betrag, kennung::kStpfAuslage, 0,
                      marke::kSteuerpflichtig, b, waehrung, fehler);
    zeile.FeldSetzen(kSpalteStpflMwst, b.Feld(kPostenBezug));
    neu.push_back(zeile);
  }
  if (fehler) return AblehnungMelden(mask, *fehler, 0) != 0;
  zeilen.insert(zeilen.end(), neu.begin(), neu.end());
  return true;
}

namespace {

int OhneSatznummer(CKVI_Window* mask, const std::string& zeile, int ergebnis) {
  return Verweigern(mask,
                    zeile +
                        " hat in der Liste keine Satznummer: sie kann weder als abgerechnet "
                        "gekennzeichnet noch nur einmal übernommen werden. Es wurde nichts "
                        "geändert.",
                    ergebnis, "Fehler");
}

}  // namespace

int OhneSatznummerAblehnen(CKVI_Window* mask, std::string_view tag, int ergebnis) {
  return OhneSatznummer(mask, "Die gewählte Zeile vom " + std::string(Trim(tag)), ergebnis);
}

int OhneSatznummerAblehnenText(CKVI_Window* mask, std::string_view text, int ergebnis) {
  return OhneSatznummer(mask, "Die gewählte Zeile \"" + std::string(Trim(text)) + "\"", ergebnis);
}

int KontoZeilenEinfuegen(CKVI_Window* mask, TListBox& liste, const TListBox& quelle,
                         const RecordNumbers& nummern, const std::string& waehrung,
                         const KontoZeilenBilden& bilden, int fehler,
                         const std::function<bool(int)>& weiter, const Herkunft& herkunft,
                         std::string_view was) {
  const std::vector<KontoListenZeile> gewaehlt = AusgewaehlteKontoZeilen(quelle);
  // Nothing chosen to take: said so, where the call answered as done with nothing written.
  if (gewaehlt.empty())
    return Verweigern(mask,
                      "In der Liste ist keine Zeile gewählt, die ins Kostenblatt kommt. Es wurde "
                      "nichts geändert.",
                      fehler, "Fehler");
  // The record numbers first: a line whose number is none is refused before any line is built
  // (and before the sheet is asked whether it holds the line's record already).
  for (const KontoListenZeile& b : gewaehlt) {
    const Geprueft<long> nummer = NummerLesen(b);
    if (!nummer) return AblehnungMelden(mask, nummer.Fehler(), fehler);
    // A line without its record number can be neither taken once nor marked billed: taken, it
    // would come in again on every call.
    if (*nummer == 0) return OhneSatznummerAblehnen(mask, b.Feld(kListeDatum), fehler);
  }
  Uebernommen imBlatt(liste, herkunft);
  std::vector<KontoListenZeile> auswahl;
  for (const KontoListenZeile& b : gewaehlt)
    if (imBlatt.Nehmen(b.Feld(kListeNummer))) auswahl.push_back(b);
  if (auswahl.empty()) {
    NichtsNeuesMelden(mask, was);
    return kDone;
  }
  std::vector<KostenBlattZeile> zeilen;
  if (!bilden(auswahl, waehrung, zeilen)) return fehler;
  std::vector<int32_t> neu;
  for (const KontoListenZeile& b : auswahl) neu.push_back(b.Nummer());
  // The lines go in and are recalculated before the numbers join the array, whole or nothing.
  return AufnehmenGanzOderNicht(
      mask, liste, [&] { return weiter(AmEinfuegepunktEinfuegen(liste, zeilen)); }, nummern, neu,
      fehler);
}

}  // namespace kvi
