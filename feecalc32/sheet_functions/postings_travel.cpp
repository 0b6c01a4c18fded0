// The records a cost sheet bills: travel records taken in as lines, lines of another list
// appended, the keys of the postings, travel and taxable-disbursement records the sheet holds
// collected for the host, those postings marked as billed with their links to the invoice, the
// lines of postings billed before removed, and one field of a record read by its key.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_numbers.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "feecalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "sheetcore/office_records/account_postings.h"
#include "sheetcore/office_records/billing_marks.h"

namespace kvi::funktion {

namespace {

constexpr int kG = -2;  // the mask that opened the sheet's mask

template <class T>
std::string_view Roh(const T& wert) {
  return {reinterpret_cast<const char*>(&wert), sizeof wert};
}

}  // namespace

// Mode 6: the travel records selected in the calling mask become "aREIS" rows before the selected
// position of the sheet of the grandparent mask, in list order: the record's text with " vom "
// and its date (not with the switch '1'), its amount (a credit negated when the amount is 0),
// "REISE" and the record number; being taxable they go before the sub-total above the VAT line
// where the selection lies at or behind it, or none is selected (fuellen::VorDerMwst). The
// numbers join the record-number array of the sheet mask. When lines follow, the instance is
// recomputed and the changed flag set; the selected line stays selected. A call without a
// selected record, or without one of its lists, is refused naming it; a record that the sheet holds
// already (its number in a travel row) is taken once, and a call with nothing new says so; a
// selected line without its record number is refused before anything is taken. Items: 1 sheet list
// (G), 2 travel-record list (E, multiple selection), 3 flat-rate percentage, 4 VAT rate, 5 region
// marker, 6 flat-rate-with-factor flag, 7 flat-rate maximum, 8 table code, 9 flat-rate-base flag
// (G), 10 switch without date (one character, E), 11 changed flag (integer, E), 12 region
// percentage (G), 13 count and 14 array of the record numbers (integers, G), 15 currency (G).
int ReisenUebernehmen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kG, a.Feld(1));
  ListenFeld reisen(a.Maske(), kE, a.Feld(2));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kG, kFailedNegative);
  if (!reisen) return ListeFehlt(a.Maske(), 2, kE, kFailedNegative);
  // Without a chosen record there is nothing to take: said so, not answered as done.
  if (SelectedLines(reisen.Liste()).empty())
    return Verweigern(a.Maske(),
                      "Es sind keine Reisekosten gewählt, die übernommen werden. Es wurde nichts "
                      "geändert.",
                      kFailedNegative, "Fehler");
  const RecordNumbers nummern(a.Maske(), kG, a.Feld(13), a.Feld(14));
  if (!nummern.CountFits("Anzahl der übernommenen Reisekosten")) return kFailedNegative;
  Uebernommen imBlatt(blatt.Liste(), herkunft::kReise);
  std::vector<int> gewaehlt;
  for (int index : SelectedLines(reisen.Liste())) {
    const Listenzeile reise(reisen.Liste(), index, reise::kPuffer);
    if (!HatSchluessel(reise.Feld(reise::kNummer)))
      return OhneSchluesselAbgelehnt(
          a.Maske(), "Die Zeile vom " + std::string(TrimEnd(reise.Feld(reise::kDatum))),
          kFailedNegative);
    if (imBlatt.Nehmen(reise.Feld(reise::kNummer))) gewaehlt.push_back(index);
  }
  if (gewaehlt.empty()) {
    NichtsNeuesMelden(a.Maske(), "Reisekosten");
    return kDone;
  }
  const std::string waehrung = a.Text(15, kG, 4);
  const bool ohneDatum = a.Text(10, kE, 2) == "1";
  const fuellen::Einfuegepunkt p = fuellen::EinfuegepunktLesen(blatt);

  // Every row and record number is read before the first row goes in: a line whose amount or
  // number is no number refuses the mode with the sheet and the array as they were.
  std::vector<KostenBlattZeile> zeilen;
  std::vector<int32_t> neu;
  for (int index : gewaehlt) {
    const Listenzeile reise(reisen.Liste(), index, reise::kPuffer);
    std::string text = reise.Feld(reise::kText);
    text.erase(text.find_last_not_of(' ') + 1);
    if (!ohneDatum) text += " vom " + reise.Feld(reise::kDatum);
    KostenBlattZeile zeile =
        Reihe(text, kennung::kReise, '0', "BETRAG", ReiseBetrag(reise), waehrung);
    zeile.FeldSetzen(kSpalteMarke, marke::kReise);
    zeile.FeldSetzen(kSpalteReiseNummer, reise.Feld(reise::kNummer));
    zeilen.push_back(zeile);
    neu.push_back(static_cast<int32_t>(reise.Ganzzahl(reise::kNummer)));
  }

  static constexpr NachrechnenPosten kPosten = {{3, kG}, {7, kG}, {4, kG},  {5, kG},  {6, kG},
                                                {8, kG}, {9, kG}, {12, kG}, {15, kG}, {11, kE}};
  // The recalculation may refuse a figure: the sheet is put back, and the records join the
  // array only once the sheet holds their rows.
  const int vor = fuellen::VorDerMwst(blatt, p.S - p.R);
  ZeilenEinfuegen einfuegen(blatt, vor);
  for (const KostenBlattZeile& zeile : zeilen) einfuegen.Einfuegen(zeile);
  const fuellen::NachDenNeuen danach = fuellen::NachDenNeuenZeilen(blatt, einfuegen, p, vor);
  fuellen::Nachrechnen(a, blatt, danach.rechnen, kPosten);
  blatt.Liste().SetSelIndex(danach.auswahl);
  nummern.Append(neu);
  return kDone;
}

// Mode 8: the lines selected in a list of the calling mask are appended to the sheet of the mask
// that opened it, unchanged and in list order; nothing is recomputed.
// Items: 1 sheet list (P), 2 list (E, multiple selection).
int ZeilenAnhaengen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  ListenFeld liste(a.Maske(), kE, a.Feld(2));
  if (!blatt || !liste) return kDone;
  constexpr std::size_t kListenPuffer = 200;
  for (int index : SelectedLines(liste.Liste()))
    blatt.Liste().AddString(Listenzeile(liste.Liste(), index, kListenPuffer).Text().c_str());
  return kDone;
}

// Mode 14: the keys of the records that the sheet bills, collected into arrays that the host
// keeps in integer fields of the mask that opened the calling mask. Sub-mode 0: the postings of
// the court-cost and payment rows (and with the kind switch 'E' or 'Z' of the deductions) taken
// from the client account, as the day numbers of their dates and their counters; sub-mode 1 the
// travel records ("aREIS", "REISE"); sub-mode 2 the taxable disbursements ("aSTPG", "STPFL").
// The arrays hold the given number of entries (0 where no line fills one), and more when the
// sheet holds more such lines; an array a field held before is released. Each line of the sheet
// bills one record at most, so a number of entries beyond the lines of the sheet is refused
// before anything is allocated or changed; so is an item 1 that names no list (the arrays of the
// call before stood as this call's).
// Items: 1 sheet list (E), 2 sub-mode (literal), 3 number of entries (integer, E), 4 and 5
// array fields (integers, P; sub-mode 0 days and counters, the others 4 only), 6 kind switch
// (one character, E; sub-mode 0).
int SchluesselSammeln(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  const long untermodus = a.Zahl(2);
  const int32_t anzahl = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kE, a.Feld(3), "Die Anzahl", kvi::kJedeNummer).Wert());
  if (anzahl <= 0) return kDone;
  if (anzahl > blatt.Anzahl())
    return GroesseAbgelehnt(a.Maske(), "Anzahl der Schlüssel", anzahl, blatt.Anzahl(),
                            kFailedNegative);
  const std::string art = untermodus == 0 ? a.Text(6, kE, 2) : std::string();
  const bool mitAbzuegen = art == "E" || art == "Z";

  RecordNumberArray erste, zweite;
  for (int i = 0; i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    switch (untermodus) {
      case 0:
        if ((zeile.KennungIst(kennung::kGerichtskosten) || zeile.KennungIst(kennung::kZahlung) ||
             (mitAbzuegen && zeile.KennungIst(kennung::kRechnungAbzug))) &&
            VonKontoBuchung(zeile)) {
          erste.push_back(BuchungsTag(zeile));
          zweite.push_back(BuchungsZaehler(zeile));
        }
        break;
      case 1:
        if (zeile.KennungIst(kennung::kReise) && zeile.Feld(kSpalteMarke) == marke::kReise)
          erste.push_back(static_cast<int32_t>(zeile.Ganzzahl(kSpalteReiseNummer)));
        break;
      case 2:
        if (zeile.KennungIst(kennung::kStpfAuslage) &&
            zeile.Feld(kSpalteMarke) == marke::kSteuerpflichtig)
          erste.push_back(static_cast<int32_t>(zeile.Ganzzahl(kSpalteStpflNummer)));
        break;
      default:
        break;
    }
  }
  const std::size_t groesse = std::max(static_cast<std::size_t>(anzahl), erste.size());
  erste.resize(groesse, 0);
  zweite.resize(groesse, 0);
  if (untermodus == 0)
    ReplaceFieldArrays(a.Maske(), kP, {a.Feld(4), std::move(erste)},
                       {a.Feld(5), std::move(zweite)});
  else
    ReplaceFieldObject(a.Maske(), kP, a.Feld(4), Carry(std::move(erste)));
  return kDone;
}

// Mode 15: the postings whose keys the two arrays of the calling mask hold (the account of the
// field, the day numbers and counters of mode 14) are marked as billed, and each posting marked
// now gets a link record to the invoice; a posting marked before is left alone. All postings
// and links are written together or none: a posting that is missing, or a write that fails, is
// reported and leaves every posting as it was. Then the arrays are released and their fields
// hold none. A count beyond what the arrays hold is refused before anything changes. The mode
// returns 0 also after a failure it has reported.
// Items: 1 link table, 2 record definition, 3 key number (literals), 4 invoice number (text,
// 10 characters, E), 5 account number (integer, E), 6 number of entries (integer, E), 7 array
// of day numbers and 8 array of counters (integers, E), 9 posting table, 10 record definition,
// 11 key number, 12 field number of the billed mark (literals).
int BuchungenAbrechnen(const Aufruf& a) {
  auto verweise = TabelleDerItems(a, 1);
  if (!verweise) return kDone;
  auto buchungen = TabelleDerItems(a, 9);
  if (!buchungen) return kDone;
  TRECORDFIELD marke{};
  if (!FeldAusArgument(a.Maske(), *buchungen, a.Zahl(12), sizeof(int32_t), marke)) return kDone;

  const int tagFeld = a.Feld(7);
  const int zaehlerFeld = a.Feld(8);
  const auto* tage = FieldObject<RecordNumberArray>(a.Maske(), kE, tagFeld);
  const auto* zaehler = FieldObject<RecordNumberArray>(a.Maske(), kE, zaehlerFeld);
  const std::size_t gehalten = tage && zaehler ? std::min(tage->size(), zaehler->size()) : 0;
  const int32_t anzahl = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kE, a.Feld(6), "Die Anzahl", kvi::kJedeNummer).Wert());
  if (anzahl > 0 && static_cast<std::size_t>(anzahl) > gehalten)
    return GroesseAbgelehnt(a.Maske(), "Anzahl der abgerechneten Buchungen", anzahl,
                            static_cast<long>(gehalten), kDone);
  if (!KontoBuchungenAbrechnen(
          a.Maske(), *buchungen, marke, *verweise, MaskenKennzahl(a.Maske(), kE, a.Feld(5)),
          a.Text(4, kE, buchhaltung::kRechnungsNummerLaenge + 1),
          gehalten ? BuchungsNummern(*tage, *zaehler) : std::vector<BuchungsNummer>()))
    return kDone;
  ReplaceFieldObject(a.Maske(), kE, tagFeld, 0);
  ReplaceFieldObject(a.Maske(), kE, zaehlerFeld, 0);
  return kDone;
}

// Mode 16: the court-cost and payment rows taken from postings of the client account that have
// been billed since (their assignment flag is 1) leave the sheet, a distributed court-cost row
// ('P' at column 86) with the text row above it. Each instance that lost rows is recomputed
// once, and the last line is selected.
// Items (E): 1 sheet list, 2 posting table, 3 record definition, 4 key number (literals),
// 5 account number (integer), 6 flat-rate percentage, 7 flat-rate maximum, 8 VAT rate, 9 region
// marker, 10 flat-rate-with-factor flag, 11 table code, 12 flat-rate-base flag, 13 region
// percentage, 14 currency.
int AbgerechneteEntfernen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return kDone;
  auto buchungen = TabelleDerItems(a, 2);
  if (!buchungen) return kFailed;
  const int32_t konto = MaskenKennzahl(a.Maske(), kE, a.Feld(5));
  static constexpr NachrechnenPosten kPosten = {{6, kE},  {7, kE},           {8, kE},  {9, kE},
                                                {10, kE}, {11, kE},          {12, kE}, {13, kE},
                                                {14, kE}, fuellen::kOhneFlag};
  // Rows leave and instances are recomputed one after the other: a figure that the
  // recalculation refuses puts the whole sheet back as it was.
  InstanzweiseNachrechnen nachrechnen(a, blatt, kPosten);
  for (int i = 0; i < blatt.Anzahl();) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) nachrechnen.Instanz();
    if (!IstKontoZeile(zeile) || !BuchungAbgerechnet(*buchungen, konto, zeile)) {
      ++i;
      continue;
    }
    const bool gericht = zeile.KennungIst(kennung::kGerichtskosten);
    const int erste = gericht && zeile.Zeichen(kSpalteVerteilt.start) == 'P' && i > 0 ? i - 1 : i;
    for (int k = i; k >= erste; --k) blatt.Liste().DeleteString(k);
    nachrechnen.Geaendert(erste);
    i = erste;
  }
  nachrechnen.Abschliessen();
  blatt.Liste().SetSelIndex(blatt.Anzahl() - 1);
  return kDone;
}

// Mode 19: one field (at most 4 bytes) of the record found by the key of an integer, two
// characters and "0000", as an integer; 0 when there is no such record.
// Items: 1 table, 2 record definition, 3 key number (literals), 6 field number (literal),
// 7 integer key part (integer, E), 8 two-character key part (text, E), 9 result (integer, E).
int SatzFeldLesen(const Aufruf& a) {
  auto satz = TabelleDerItems(a, 1);
  if (!satz) return kFailed;
  TRECORDFIELD feld{};
  if (!FeldAusArgument(a.Maske(), *satz, a.Zahl(6), sizeof(int32_t), feld)) return kFailed;
  const int32_t zahl = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kE, a.Feld(7), "Die Anzahl", kvi::kJedeNummer).Wert());
  std::string zeichen = a.Text(8, kE, 3);
  zeichen.resize(2, ' ');
  satz->FillKey('\0');
  satz->SetKey(0, Roh(zahl));
  satz->SetKey(sizeof zahl, zeichen + "0000");
  int32_t wert = 0;
  if (satz->Read(ISAM_GET_EQUAL) == ISAM_OK) wert = SatzKennzahl(*satz, feld);
  a.LongSchreiben(9, kE, wert);
  return kDone;
}

}  // namespace kvi::funktion
