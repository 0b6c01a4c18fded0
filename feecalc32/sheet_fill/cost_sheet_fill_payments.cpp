// Payments taken into the lawyer's cost sheet from the lists of the file's account: payments
// received (subtracted from the claim), outlays such as court costs (added, and split among the
// participants where the sheet is shared), and tax payments. Each row carries the record number
// of its posting (97-106) under the mark of its table (81): a posting the sheet shows already is
// taken once. The cost-sheet mask keeps the record numbers of the postings taken for the posting
// of the invoice.
#include <new>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_numbers.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet/share_lines.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::fuellen {

namespace {

// A selected line of a payment list, read by its columns.
struct QuellZeile {
  std::string text;  // the line, blank-filled to 200 characters

  std::string Feld(int von, int laenge) const {
    return std::string(LineField(text, {von, laenge}));
  }
  std::string Datum() const { return Feld(1, 10); }
  // An amount of the row through the gate: one that is no number or beyond the largest amount
  // refuses the row (and the mode) before anything is taken.
  Geprueft<double> Zahl(int von) const {
    return ZeilenZahl(text, {von, 10}, "Der Betrag der Buchung");
  }
  // The name without trailing blanks, " vom " and the date: the text of the row.
  std::string ZeilenText() const { return std::string(TrimEnd(Feld(46, 20))) + " vom " + Datum(); }
  std::string NummerText() const { return Feld(100, 10); }
  Geprueft<long> Nummer() const {
    return ZeilenAnzahl(text, {100, 10}, "Die Nummer der Buchung", {INT32_MIN, INT32_MAX});
  }
};

QuellZeile QuelleLesen(const TListBox& liste, int index) {
  return {BlankFilled(ReadListLine(liste, index, 199), 200)};
}

// The rows built from the selected lines of a payment list, inserted before the position of the
// selected sheet line where the sums of its instance count them (counted_place.h); the count and
// the record-number array of the cost-sheet mask take on the records (items `anzahlItem` and
// `feldItem`, P); then the closing recalculation. A posting whose record number a row of `herkunft`
// shows already is passed over; a call with nothing new changes nothing and says so. Nothing is
// changed when the rows can not be built (message 14207), when a selected line holds an amount or a
// record number that the gate refuses (its message) or no record number at all, or when the
// recalculation refuses a figure (the sheet is put back).
template <class Bilden>
int ZahlungenUebernehmen(const Aufruf& a, int listenItem, int anzahlItem, int feldItem, int modus,
                         const Herkunft& herkunft, const char* was, Bilden bilden) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  ListenFeld zahlListe(a.Maske(), kE, a.Feld(listenItem));
  // The call keeps the count and record-number array of the records taken: without the sheet or
  // the list to take from it says so, rather than answer as done with those of the call before.
  if (!blatt) return ListeFehlt(a.Maske(), 1, kP, kFailedNegative);
  if (!zahlListe) return ListeFehlt(a.Maske(), listenItem, kE, kFailedNegative);
  // Without a chosen posting there is nothing to take: said so, not answered as done with the
  // count of records and the changed flag of the call before standing.
  const int n = zahlListe.Liste().GetSelCount();
  if (n <= 0)
    return Verweigern(a.Maske(),
                      std::string("Es sind keine ") + was +
                          " gewählt, die übernommen werden. Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  // The count of records taken so far has to have its numbers in the carried array.
  const RecordNumbers felder(a.Maske(), kP, a.Feld(anzahlItem), a.Feld(feldItem));
  if (!felder.CountFits("Anzahl der übernommenen Buchungen")) return kFailedNegative;
  const Einfuegepunkt p = EinfuegepunktLesen(blatt);
  std::vector<KostenBlattZeile> zeilen;
  std::vector<int32_t> nummern;
  try {
    std::vector<int> auswahl(static_cast<std::size_t>(n), -1);
    zahlListe.Liste().GetSelIndexes(auswahl.data(), n);
    Uebernommen imBlatt(blatt.Liste(), herkunft);
    std::vector<int32_t> neu;
    for (int index : auswahl) {
      const QuellZeile quelle = QuelleLesen(zahlListe.Liste(), index);
      const Geprueft<long> nummer = quelle.Nummer();
      if (!nummer) return AblehnungMelden(a.Maske(), nummer.Fehler(), kFailedNegative);
      // A line without the record number of its posting names no record: it could neither be
      // told from one taken before nor be marked as billed with the invoice.
      if (*nummer == 0)
        return OhneSchluesselAbgelehnt(
            a.Maske(), "Die Zeile vom " + std::string(TrimEnd(quelle.Datum())), kFailedNegative);
      if (!imBlatt.Nehmen(quelle.NummerText())) continue;
      if (Einwand e = bilden(quelle, zeilen))
        return AblehnungMelden(a.Maske(), *e, kFailedNegative);
      neu.push_back(static_cast<int32_t>(*nummer));
    }
    if (neu.empty()) {
      NichtsNeuesMelden(a.Maske(), was);
      return kDone;
    }
    nummern = felder.Entries();
    nummern.insert(nummern.end(), neu.begin(), neu.end());
  } catch (const std::bad_alloc&) {
    return Report(a.Maske(), kMsgNoLineBuffer, nullptr, kFailedNegative);
  }
  // Where the sums of the instance count them: payments and court costs before its end sum, tax
  // payments before the sub-total above its VAT line.
  const int vor = PositionsPlatz(blatt, p.S - p.R, KennungKlein(zeilen.front().Kennung()));
  ZeilenEinfuegen einfuegen(blatt, vor);
  for (const KostenBlattZeile& zeile : zeilen) einfuegen.Einfuegen(zeile);
  NachrechnenUndWaehlen(a, blatt, einfuegen, p, vor, NachrechnenPostenDesModus(modus));
  // The records are taken only when the sheet took their rows.
  felder.Replace(std::move(nummern));
  return kDone;
}

}  // namespace

// Mode 15: payments and outlays of the file's account. A payment (amount at columns 11-20 of
// 0 or more) becomes a "sZAHL" row of minus amount and second amount; an outlay (negative) a
// court-cost row "aGERI", split by the share of the client (fewer than two parties) or of the
// participant (several parties, amount from the distribution table). A posting that a row of the
// sheet shows already ("MAND3" at 81 and its record number at 97) is taken once.
// Items: 1 sheet list (P), 2 payment list (E), 3 flat-rate percentage, 4 VAT rate, 5 region
// marker, 6 flat-rate-with-factor flag, 7 flat-rate maximum, 8 table code, 9 flat-rate-base flag
// (P), 10 flag field (E), 11 region percentage (P), 12 number of parties (E), 13 number of
// records taken and 14 their record-number array (P; read and written), 15 rows and 16 handle of
// the distribution table, 17 participant index (P), 18 participant list (E), 19 and 20 share
// numerator and denominator (E; fewer than two parties), 21 office currency (P).
int Zahlungen(const Aufruf& a) {
  const int32_t parteien =
      static_cast<int32_t>(MaskenAnzahl(a.Maske(), kE, a.Feld(12), "Die Zahl der Parteien").Wert());
  const std::string waehrung = a.Text(21, kP, 4);
  return ZahlungenUebernehmen(
      a, 2, 13, 14, 15, herkunft::kKontoBuchung, "Buchungen",
      [&](const QuellZeile& q, auto& zeilen) -> Einwand {
        const Geprueft<double> gelesen = q.Zahl(11);
        if (!gelesen) return gelesen.Fehler();
        const double x = *gelesen;
        KostenBlattZeile zeile = ZeileMitText(q.ZeilenText());
        if (x >= 0) {
          const Geprueft<double> zweiter = q.Zahl(21);
          if (!zweiter) return zweiter.Fehler();
          KostenBlattZeileBilden(zeile, -(x + *zweiter), kennung::kZahlung, "0", "BETRAG",
                                 waehrung.c_str(), 0);
          zeile.FeldSetzen(kSpalteBuchungMarke, marke::kMandant3);
        } else {
          const double voll = -x;
          const long verteilZeilen = MaskenKennzahl(a.Maske(), kP, a.Feld(15));
          long zaehler = static_cast<int32_t>(
              MaskenAnzahl(a.Maske(), kE, a.Feld(19), "Der Zähler des Anteils", kvi::kAnteilZaehler)
                  .Wert());
          long nenner = static_cast<int32_t>(
              MaskenAnzahl(a.Maske(), kE, a.Feld(20), "Der Nenner", kvi::kAnteilZaehler).Wert());
          // Split by the rows of the distribution table or by a share. With fewer than two parties
          // only the share of items 19 and 20 can split the outlay, and a share without
          // denominator splits nothing.
          const bool anteilGegeben = zaehler != 0 && nenner != 0;
          const bool geteilt = parteien < 2 ? anteilGegeben : verteilZeilen > 0 || anteilGegeben;
          if (geteilt) {
            double betrag = voll;
            if (parteien >= 2) {
              const long v = MaskenKennzahl(a.Maske(), kP, a.Feld(17));
              ListenFeld teilnehmer(a.Maske(), kE, a.Feld(18));
              long spalten = 0;
              if (teilnehmer) {
                spalten = teilnehmer.Anzahl();
                AnteilLesen(a.Maske(), &teilnehmer.Liste(), static_cast<int>(v), &zaehler, &nenner,
                            "E");
              }
              zeile.FeldSetzen(kSpalteBuchungMarke, marke::kMandant3Verteilt);
              zeile.FeldSetzen(kSpalteZahlDatum, q.Datum());
              zeile.FeldSetzen(kSpalteZahlSchluessel, q.NummerText());
              zeile.ZahlSetzen(kSpalteZahlVollBetrag, voll);
              if (auto anteil =
                      VerteilungSuchen(MaskenKennzahl(a.Maske(), kP, a.Feld(16)), verteilZeilen,
                                       spalten, v, static_cast<int32_t>(q.Nummer().Wert())))
                betrag = *anteil * 0.01;
            } else {
              zeile.FeldSetzen(kSpalteMarke, marke::kMandant3);
              const double anteil =
                  nenner == 100 ? zaehler / 10000.0 : static_cast<double>(zaehler) / nenner;
              betrag = CentAusHundertsteln(voll * anteil * 100);
            }
            char anteilText[50] = {};
            GebuehrenAnteilZeileBilden(anteilText, sizeof anteilText, zaehler, nenner, "", voll,
                                       "G", waehrung.c_str());
            zeile.FeldSetzen(kSpalteKennungMitNummer, KennungGross(kennung::kGerichtskosten) + "0");
            zeilen.push_back(zeile);

            zeile = ZeileMitText(anteilText);
            KostenBlattZeileBilden(zeile, betrag, kennung::kGerichtskosten, "1", "BETRAG",
                                   waehrung.c_str(), 0);
            zeile.FeldSetzen(kSpalteBuchungMarke, marke::kMandant3Verteilt);
            zeile.ZahlSetzen(kSpalteZahlVollBetrag, voll);
          } else {
            KostenBlattZeileBilden(zeile, voll, kennung::kGerichtskosten, "0", "BETRAG",
                                   waehrung.c_str(), 0);
            zeile.FeldSetzen(kSpalteMarke, marke::kMandant3);
          }
        }
        zeile.FeldSetzen(kSpalteZahlDatum, q.Datum());
        zeile.FeldSetzen(kSpalteZahlSchluessel, q.NummerText());
        zeilen.push_back(zeile);
        return std::nullopt;
      });
}

// Mode 21: tax payments ("aSTPG", marked "STPFL") with their tax reference and record number; a
// record that a row of the sheet shows already is taken once.
// Items: 1 sheet list (P), 2 tax-payment list (E), 3 to 9 and 11 the recalculation items as in
// mode 15 (P), 10 flag field (E), 12 number of records taken and 13 their record-number array
// (P; read and written), 14 office currency (P).
int SteuerZahlungen(const Aufruf& a) {
  const std::string waehrung = a.Text(14, kP, 4);
  return ZahlungenUebernehmen(a, 2, 12, 13, 21, herkunft::kSteuerpflichtig, "Steuerzahlungen",
                              [&](const QuellZeile& q, auto& zeilen) -> Einwand {
                                const Geprueft<double> betrag = q.Zahl(21);
                                if (!betrag) return betrag.Fehler();
                                KostenBlattZeile zeile = ZeileMitText(q.ZeilenText());
                                KostenBlattZeileBilden(zeile, *betrag, kennung::kStpfAuslage, "0",
                                                       "BETRAG", waehrung.c_str(), 0);
                                zeile.FeldSetzen(kSpalteMarke, marke::kSteuerpflichtig);
                                zeile.FeldSetzen(kSpalteZahlDatum, q.Feld(80, 10));
                                zeile.FeldSetzen(kSpalteZahlSchluessel, q.NummerText());
                                zeilen.push_back(zeile);
                                return std::nullopt;
                              });
}

}  // namespace kvi::fuellen
