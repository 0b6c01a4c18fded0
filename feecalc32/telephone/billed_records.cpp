// The records an invoice took (single costs and fees, journal entries, taxable disbursements):
// marked billed with the invoice number and the billing day, and whether one of them is billed
// on another invoice.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_access.h"
#include "common/record_numbers.h"
#include "feecalc32/telephone/telephone.h"
#include "sheetcore/office_records/billing_marks.h"

namespace kvi::telefon {

namespace {

// The invoice numbers of the list of invoices: columns 1-10.
constexpr Spalte kSpalteRechnung{1, 10};
constexpr int kRechnungsNummer = 10;

using Felder = bool (*)(const Record&, AbrechnungsFelder&, std::string*);

// Marks the records of the record-number array billed (items 1-7 of modes 1 and 2), all of them
// or none (sheetcore/office_records/billing_marks.h): 1000 after a refusal or a reported failure.
int Markieren(const Aufruf& a, Felder felderDerTabelle, Offen offen,
              const std::function<void(Record&)>& weitere = {}) {
  CKVI_Window* mask = a.Maske();
  const std::string tabelle = a.Literal(1), satzart = a.Literal(2);
  const int schluessel = static_cast<int>(a.Zahl(3));
  if (const int status = TabellenStatus(mask, tabelle.c_str(), satzart.c_str(), schluessel))
    return TabelleUnbekannt(mask, tabelle.c_str(), satzart.c_str(), schluessel, status, kFailed);
  Record satz(mask, tabelle, satzart, schluessel);
  AbrechnungsFelder felder;
  std::string fehlt;
  if (!felderDerTabelle(satz, felder, &fehlt))
    return FeldUnbekannt(mask, satz, fehlt.c_str(), 0, kFailed);
  const std::string rechnung = a.Text(7, kE, kRechnungsNummer + 1);
  return AbgerechnetMarkieren(mask, satz, felder, offen, rechnung, ReadDate(mask, kE, a.Feld(4)),
                              RecordNumbers(mask, kE, a.Feld(6), a.Feld(5)).Entries(), weitere)
             ? kDone
             : kFailed;
}

bool InListe(const TListBox& liste, std::string_view rechnung) {
  for (int i = 0; i < liste.GetCount(); ++i)
    if (LineFieldPadded(ReadListLine(liste, i), kSpalteRechnung) == rechnung) return true;
  return false;
}

}  // namespace

// Mode 1: the single costs ("PKELE") or fees (any other table) of the record-number array whose
// mark is '0' are marked billed, the billing day as a day number.
// Items: 1 table, 2 record definition, 3 key number, 4 billing day field, 5 integer field: the
// record-number array, 6 integer field: its count, 7 invoice number field (10 characters).
int EinzelkostenAbrechnen(const Aufruf& a) {
  return Markieren(a, EinzelkostenFelder, Offen::NurNull);
}

// Mode 2: the journal entries ("TODOJOUR") or taxable disbursements (any other table) whose mark
// is not '1' are marked billed, the billing day as a database date; in "STPFL" also the amount of
// item 8 (the VAT the invoice takes, an amount: not a rate, which would refuse any above 100,00)
// and, where item 9 is given and does not hold '1', nothing left to pay.
// Items: 1-7 as mode 1; "STPFL": 8 amount field (double), 9 (optional) one-character flag field.
int JournalOderSteuerAbrechnen(const Aufruf& a) {
  std::function<void(Record&)> weitere;
  if (IstSteuerpflichtigeTabelle(a.Literal(1))) {
    const double ust = MaskenZahl(a.Maske(), kE, a.Feld(8), "Der Betrag", kvi::kJederBetrag).Wert();
    const bool restNullen = a.Hat(9) && a.Text(9, kE, 2) != "1";
    weitere = [=](Record& satz) { SteuerRestSchreiben(satz, ust, restNullen); };
  }
  return Markieren(a, JournalOderSteuerFelder, Offen::NichtEins, weitere);
}

// Mode 4: the journal entries of the record-number array are read in order; the walk stops at
// the first that is billed ("D_JOUR_PSABG" '1') on an invoice ("D_JOUR_PSRECH") that no line of
// the list of invoices holds, and the result field gets "1"; when there is none, "0". With no
// entries, or when an entry is not found (14237), nothing is written.
// Items: 1 table, 2 record definition, 3 key number, 4 integer field: the record-number array,
// 5 integer field: its count, 6 list of invoices (E), 7 result text field (E).
int AufAndererRechnung(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(6));
  const TListBox* rechnungen = feld.List();
  if (!rechnungen) return ListeFehlt(a.Maske(), 6, kE, kDone);
  Record satz(a.Maske(), a.Literal(1), a.Literal(2), static_cast<int>(a.Zahl(3)));
  TRECORDFIELD marke, rechnung;
  if (!satz.FieldByName("D_JOUR_PSABG", marke))
    return FeldUnbekannt(a.Maske(), satz, "D_JOUR_PSABG", 0, kDone);
  if (!satz.FieldByName("D_JOUR_PSRECH", rechnung))
    return FeldUnbekannt(a.Maske(), satz, "D_JOUR_PSRECH", 0, kDone);

  const std::vector<int32_t> nummern = RecordNumbers(a.Maske(), kE, a.Feld(5), a.Feld(4)).Entries();
  if (nummern.empty()) return kDone;
  std::string ergebnis;
  for (int32_t nummer : nummern) {
    ergebnis = "1";
    if (!SatzLesen(satz, nummer))
      return Abweisen(a.Maske(), kMsgNotFound, satz.Table().c_str(), kDone);
    if (satz.Char(marke.offset) != '1') {
      ergebnis = "0";
      continue;
    }
    if (!InListe(*rechnungen, satz.Text(rechnung.offset, kRechnungsNummer, true))) break;
    ergebnis = "0";
  }
  a.TextSchreiben(7, kE, ergebnis);
  return kDone;
}

}  // namespace kvi::telefon
