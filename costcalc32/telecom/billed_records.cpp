// The records an invoice has billed, marked billed with its number and day.
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/record_access.h"
#include "common/record_numbers.h"
#include "costcalc32/telecom/telecom.h"
#include "sheetcore/office_records/billing_marks.h"

namespace kvi::kosto_telefon {

namespace {

// Single costs and fees keep their billed flag, invoice number and billing day (a day number)
// at fixed places: the flag at byte 22, the number at 23-32, the day at 33-34.
AbrechnungsFelder FesteFelder() {
  AbrechnungsFelder felder;
  felder.flag.offset = 22;
  felder.flag.length = 1;
  felder.rechnung.offset = 23;
  felder.rechnung.length = 10;
  felder.tag.offset = 33;
  felder.tag.length = 2;
  return felder;
}

// What sub-functions 1 and 2 read alike: the table (items 1 to 3), the invoice's day (item 4)
// and number (item 7), and the record numbers (the list of item 5 with the count of item 6).
struct Markierung {
  Record saetze;
  uint16_t tag;
  std::string rechnung;
  std::vector<int32_t> nummern;
};

// The records to mark; none after a reported refusal: a table, record definition or key number
// the database does not know, or a count beyond the list of record numbers.
std::optional<Markierung> MarkierungLesen(const Aufruf& a) {
  const std::string tabelle = a.Literal(1);
  const std::string satzart = a.Literal(2);
  const int schluessel = static_cast<int>(a.Zahl(3));
  if (const int status = TabellenStatus(a.Maske(), tabelle.c_str(), satzart.c_str(), schluessel)) {
    TabelleUnbekannt(a.Maske(), tabelle.c_str(), satzart.c_str(), schluessel, status, kFailed);
    return std::nullopt;
  }
  const RecordNumbers liste(a.Maske(), kE, a.Feld(6), a.Feld(5));
  if (!liste.CountFits("Anzahl der abgerechneten Sätze")) return std::nullopt;
  return Markierung{Record(a.Maske(), tabelle, satzart, schluessel),
                    ReadDate(a.Maske(), kE, a.Feld(4)), a.Text(7, kE, 11), liste.Entries()};
}

}  // namespace

// Sub-function 1: the single costs or fees an invoice has billed (record numbers in the list
// the mask carries) get, where their flag at byte 22 is '0', the flag '1', the invoice number at
// 23-32 and the invoice day as a day number at 33-34. All of them or none: a record that is not
// found (14237) or can not be updated (14230) leaves every record as it was, and the result is
// 1000.
// Items: 1 table, 2 record definition, 3 key number, 4 day-number field: invoice day, 5 integer
// field: list of record numbers, 6 integer field: their count, 7 text field: invoice number.
int EinzelkostenMarkieren(const Aufruf& a) {
  std::optional<Markierung> m = MarkierungLesen(a);
  if (!m) return kFailed;
  return AbgerechnetMarkieren(a.Maske(), m->saetze, FesteFelder(), Offen::NurNull, m->rechnung,
                              m->tag, m->nummern)
             ? kDone
             : kFailed;
}

// Sub-function 2: journal entries ("TODOJOUR") or taxable disbursements (any other table) an
// invoice has billed get, where their billed flag is not '1', the flag '1', the invoice number
// and the invoice day as a database date, in the fields named so; taxable disbursements of
// "STPFL" also the VAT of item 8 and, unless item 9 holds '1', remaining amounts of 0. All of
// them or none, as sub-function 1.
// Items: 1 to 7 as sub-function 1; for "STPFL" 8 double field: the VAT the invoice takes, 9 text
// field (where given): '1' leaves the remaining amounts alone.
int JournalOderSteuerMarkieren(const Aufruf& a) {
  std::optional<Markierung> m = MarkierungLesen(a);
  if (!m) return kFailed;
  AbrechnungsFelder felder;
  std::string fehlt;
  if (!JournalOderSteuerFelder(m->saetze, felder, &fehlt))
    return FeldUnbekannt(a.Maske(), m->saetze, fehlt.c_str(), 0, kFailed);
  std::function<void(Record&)> weitere;
  if (IstSteuerpflichtigeTabelle(m->saetze.Table())) {
    const double ust = MaskenZahl(a, 8, kE, "Der Betrag", kJederBetrag).Wert();
    const bool restNullen = !(a.Hat(9) && a.Text(9, kE, 2).starts_with('1'));
    weitere = [=](Record& satz) { SteuerRestSchreiben(satz, ust, restNullen); };
  }
  return AbgerechnetMarkieren(a.Maske(), m->saetze, felder, Offen::NichtEins, m->rechnung, m->tag,
                              m->nummern, weitere)
             ? kDone
             : kFailed;
}

}  // namespace kvi::kosto_telefon
