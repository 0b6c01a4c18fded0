// What the file's account already shows, taken into the KostO cost sheet: payments received and
// money paid out for the client (court costs, with the share of one participant where the sheet
// is shared), taxable disbursements booked; and the text of the payments received under each
// end sum or grand total. The record numbers of the postings taken join the `SatzNrListe`, so
// that the host can mark them when the invoice is posted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_numbers.h"
#include "costcalc32/sheet/account_lines.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "sheetcore/sheet_line/insertion_point.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::kosto_fuellen {

namespace {

// The lines of the payment text: the currency text stands behind the amount and a blank.
constexpr Spalte kSpalteZahlungWaehrung{63, 3};

// The items of the closing recalculation of sub-functions 15 and 21.
NachrechnenPosten NachrechnenBuchungen() {
  return {{3, kK}, {4, kK}, {6, kK}, {5, kK}, {7, kK}, Posten{8, kE}};
}

// The rows that `bilden` builds of the postings selected in the list of item 2 of the calling
// mask, inserted at the insertion point of the cost mask's sheet (item 1); then the closing
// recalculation, and the record numbers of the postings go into the `SatzNrListe` (items 9 and
// 10). `fehler` is the result when the recalculation refuses the sheet or the list can not be
// stored (nothing is inserted then).
int BuchungenUebernehmen(const Aufruf& a, int fehler, const KontoZeilenBilden& bilden,
                         const Herkunft& herkunft, std::string_view was) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  FieldInfo quelle(a.Maske(), kE, a.Feld(2));
  TListBox* liste = blatt.List();
  // The call keeps the record numbers of items 9 and 10: without the sheet or the list to take
  // from it says so rather than answer as done.
  if (!liste) return ListeFehlt(a.Maske(), 1, kK, kDone);
  if (!quelle.List()) return ListeFehlt(a.Maske(), 2, kE, kDone);
  return KontoZeilenEinfuegen(
      a.Maske(), *liste, *quelle.List(), RecordNumbers(a.Maske(), kK, a.Feld(9), a.Feld(10)),
      a.Text(7, kK, 4), bilden, fehler,
      [&](int aktuell) {
        return Nachrechnen(a, blatt, aktuell, NachrechnenBuchungen(),
                           BeiVerweigerung::Zuruecknehmen);
      },
      herkunft, was);
}

// The text block of the payments: its heading, and each payment's line "gezahlt am <date>
// (brutto)" with its gross amount, which tells the payment the block shows.
constexpr std::string_view kZahlungsKopf = "Auf die Rechnung wurden";
constexpr std::string_view kGezahltAm = "gezahlt am ";
const Herkunft kZahlungImText = {[](const KostenBlattZeile& z) {
                                   return z.KennungIst(kennung::kText) &&
                                          z.Feld(kSpalteText).starts_with(kGezahltAm);
                                 },
                                 [](const KostenBlattZeile& z) {
                                   return std::string(TrimEnd(z.Feld(kSpalteText))) + "|" +
                                          std::string(Trim(z.Feld(kSpalteNotarBetrag)));
                                 }};

}  // namespace

// Sub-function 15: the postings selected in the file-account list of the calling mask, inserted
// at the insertion point of the cost mask's sheet. A payment received (an amount of 0 or more)
// becomes a payment "sZAHL" of minus the amount and the second amount, with the date at 87 and
// 117 and the VAT rate text of the posting at 107; a payout (below 0) a court-cost line "aGERI"
// of the amount paid. Where the sheet is shared (item 11 above 0), a payout is shared as well: a
// text row "AGERI" with the full amount at 107 and the share row "aGERI" with the share text of
// the participant and the participant's share from the share table (the row keyed by the
// posting's record number; the full amount when there is none); without a share list the payout
// stays whole. Each line carries "MAND3" ("MAND3P" shared) at 81 and the posting's record
// number at 97, and the record numbers join the `SatzNrListe`; a posting that the sheet shows
// already is taken once. Ends with the closing recalculation.
// Items: 1 sheet field (cost mask), 2 posting list (E, several selected), 3 VAT rate, 4 region
// text, 5 table version, 6 region percentage, 7 sheet currency (K), 8 changed flag (E), 9 count
// and 10 the `SatzNrListe` (K, read and written), 11 rows and 12 the share table (K), 13 the
// participant's column of the share table (K, 0 the first share), 14 share list (E, one line a
// participant with the share at 24-46).
int KontoBuchungen(const Aufruf& a) {
  FieldInfo anteile(a.Maske(), kE, a.Feld(14));
  std::optional<KostenAnteil> anteil;
  if (anteile.List())
    anteil =
        KostenAnteil{MaskenKennzahl(a, 12, kK),
                     static_cast<int32_t>(MaskenAnzahl(a, 11, kK, "Die Anzahl der Zeilen").Wert()),
                     anteile.Info(), MaskenKennzahl(a, 13, kK)};
  return BuchungenUebernehmen(
      a, kFailedNegative,
      [&](const std::vector<KontoListenZeile>& auswahl, const std::string& waehrung,
          std::vector<KostenBlattZeile>& z) {
        return KontoBuchungsZeilen(a.Maske(), auswahl, waehrung, anteil, false, z);
      },
      herkunft::kKontoBuchung, "Buchungen");
}

// Sub-function 21: the taxable disbursements selected in the list of the calling mask, each an
// "aSTPG" line of its text " vom " date and amount, marked "STPFL" at 81 with the VAT it holds
// at 87-96 and its record number at 97-106, inserted at the insertion point of the cost mask's
// sheet; the record numbers join the `SatzNrListe`. A disbursement that the sheet shows already is
// taken once. Ends with the closing recalculation.
// Items: 1 sheet field (cost mask), 2 disbursement list (E, several selected), 3 VAT rate, 4
// region text, 5 table version, 6 region percentage, 7 sheet currency (K), 8 changed flag (E), 9
// count and 10 the `SatzNrListe` (K, read and written).
int SteuerpflichtigeAuslagen(const Aufruf& a) {
  return BuchungenUebernehmen(
      a, kDone,
      [&](const std::vector<KontoListenZeile>& auswahl, const std::string& waehrung,
          std::vector<KostenBlattZeile>& z) {
        return AuslagenPostenZeilen(a.Maske(), auswahl, waehrung, z);
      },
      herkunft::kSteuerpflichtig, "Auslagen");
}

// Sub-function 31: below each end sum (item 3 = 0: the double line "ENDSU" row 2) or each grand
// total (item 3 above 0: "GESAM" row 2) of the calling mask's sheet, an empty line, "Auf die
// Rechnung wurden" and for every payment of the payment list with a gross amount of 0 or more
// the lines "gezahlt am <date> (brutto)" with the gross amount and "inklusive <rate> %
// Umsatzsteuer gem. § 151a KostO" with its VAT, both followed by the currency text. Nothing
// happens when the sheet or the payment list is empty. A payment that the block under a sum
// shows already is taken once: only new payments join that block (behind its payments), and a
// call that finds nothing new under any sum changes nothing and says so.
// Items (E): 1 sheet field, 2 payment list (as the booking totals fill it), 3 integer field: 0
// end sums, above 0 grand totals, 4 currency text (3 characters).
int ZahlungsText(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  FieldInfo zahlungen(a.Maske(), kE, a.Feld(2));
  TListBox* liste = blatt.List();
  TListBox* quelle = zahlungen.List();
  if (!liste || !quelle || liste->GetCount() == 0 || quelle->GetCount() == 0) return kDone;
  const std::string_view unter =
      MaskenKennzahl(a, 3, kE) > 0 ? kennung::kGesamtStrich : kennung::kEndsummeStrich;
  const std::string waehrung = a.Text(4, kE, 4);

  // The payments, built once: the same under every sum (each its two lines).
  std::vector<std::vector<KostenBlattZeile>> zahlungsZeilen;
  auto zahlungsZeile = [&](const std::string& text, std::string_view betrag, int nummer) {
    KostenBlattZeile zeile = NotarZeile(text, kennung::kText, nummer);
    zeile.FeldSetzen(kSpalteNotarBetrag, betrag);
    zeile.FeldSetzen(kSpalteZahlungWaehrung, waehrung);
    return zeile;
  };
  for (int i = 0; i < quelle->GetCount(); ++i) {
    const std::string zahlung = ReadListLine(*quelle, i);
    // The amounts are copied as the list shows them: each must be one.
    const Geprueft<double> brutto =
        ZeilenZahl(zahlung, kZahlungBrutto, "Der Bruttobetrag der Zahlung");
    if (!brutto) return AblehnungMelden(a.Maske(), brutto.Fehler(), kFailedNegative);
    if (const Geprueft<double> mwst =
            ZeilenZahl(zahlung, kZahlungMwst, "Die Umsatzsteuer der Zahlung");
        !mwst)
      return AblehnungMelden(a.Maske(), mwst.Fehler(), kFailedNegative);
    if (*brutto < 0) continue;
    zahlungsZeilen.push_back(
        {zahlungsZeile(
             std::string(kGezahltAm) + LineFieldPadded(zahlung, kZahlungDatum) + " (brutto)",
             LineFieldPadded(zahlung, kZahlungBrutto), 0),
         zahlungsZeile("inklusive " + std::string(TrimStart(LineField(zahlung, kZahlungMwstSatz))) +
                           " % Umsatzsteuer gem. § 151a KostO",
                       LineFieldPadded(zahlung, kZahlungMwst), 1)});
  }

  bool schonDa = false, neu = false;
  KostenBlattZeile zeile;
  for (int i = 0; i < liste->GetCount(); ++i) {
    if (!ZeileLesen(*liste, i, zeile) || !zeile.KennungIst(unter) || zeile.ZeilenNummer() != '2')
      continue;
    // The text lines below the sum: the block written there before, if any, and where its
    // payments end.
    int ende = i + 1, kopf = -1;
    while (ZeileLesen(*liste, ende, zeile) && zeile.KennungIst(kennung::kText)) {
      if (kopf < 0 && TrimEnd(zeile.Feld(kSpalteText)) == kZahlungsKopf) kopf = ende;
      ++ende;
    }
    int hinterZahlungen = kopf + 1;
    while (kopf >= 0 && hinterZahlungen < ende && ZeileLesen(*liste, hinterZahlungen, zeile) &&
           (zeile.Feld(kSpalteText).starts_with(kGezahltAm) ||
            zeile.Feld(kSpalteText).starts_with("inklusive ")))
      ++hinterZahlungen;
    // Two payments of one day and amount are two payments: each line of the block stands for one.
    UebernommenGezaehlt imBlock(*liste, kZahlungImText, kopf < 0 ? ende : kopf, hinterZahlungen);
    std::vector<KostenBlattZeile> block;
    for (const auto& z : zahlungsZeilen) {
      if (!imBlock.Nehmen(kZahlungImText.schluessel(z.front()))) {
        schonDa = true;
        continue;
      }
      block.insert(block.end(), z.begin(), z.end());
    }
    if (kopf >= 0 && block.empty()) {
      schonDa = true;
      i = ende - 1;
      continue;
    }
    neu = true;
    ZeilenEinfuegen einfuegen(*liste, kopf < 0 ? i + 1 : hinterZahlungen);
    if (kopf < 0) {
      einfuegen.Einfuegen(NotarZeile("", kennung::kText, 0));
      einfuegen.Einfuegen(NotarZeile(kZahlungsKopf, kennung::kText, 0));
    }
    for (const KostenBlattZeile& z : block) einfuegen.Einfuegen(z);
    i = (kopf < 0 ? i : ende - 1) + einfuegen.Anzahl();  // on behind the block
  }
  if (schonDa && !neu) NichtsNeuesMelden(a.Maske(), "Zahlungen");
  return kDone;
}

}  // namespace kvi::kosto_fuellen
