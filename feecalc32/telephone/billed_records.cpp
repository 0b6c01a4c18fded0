// The records an invoice took (single costs and fees, journal entries, taxable disbursements):
// marked billed with the invoice number and the billing day, and whether one of them is billed
// on another invoice.
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/list_line.h"
#include "common/record_access.h"
#include "common/record_numbers.h"
#include "feecalc32/telephone/telephone.h"
#include "sheetcore/billing_marks.h"

namespace kvi::telefon {

namespace {

// The invoice numbers of the list of invoices: columns 1-10.
constexpr Spalte kSpalteRechnung{1, 10};
constexpr int kRechnungsNummer = 10;

// Where a record keeps its billed mark ('0' open, '1' billed), invoice number and billing day.
struct MarkenFelder {
  const char* marke;
  const char* rechnung;
  const char* tag;
};
// Single costs ("PKELE") and fees (any other table): the billing day as a day number.
constexpr MarkenFelder kEinzelkosten = {"D_PKABG", "D_PKRECH", "D_PKRDAT"};
constexpr MarkenFelder kGebuehren = {"D_PGABG", "D_PGRECH", "D_PGRDAT"};
// Journal entries ("TODOJOUR") and taxable disbursements (any other table): a database date.
constexpr MarkenFelder kJournal = {"D_JOUR_PSABG", "D_JOUR_PSRECH", "D_JOUR_PSRDAT"};
constexpr MarkenFelder kSteuerpflichtig = {"D_STPFLABG", "D_STPFLRNR", "D_STPFLRDAT"};

// Which records a marking marks: those whose mark is '0', or every one whose mark is not '1'.
enum class Offen { NurNull, NichtEins };

// Marks the records of the record-number array billed (items 1-7 of modes 1 and 2): a record
// whose mark is open gets '1', the invoice number and the billing day, then `weitere` writes what
// else the table keeps, and the record is updated; a record marked before stays as it is. All of
// them or none, in one transaction (inside the host's it joins that one): a record not found
// (14237) or not updated (14230) leaves every record as it was, and the result is 1000.
int Markieren(const Aufruf& a, const MarkenFelder& namen, Offen offen, bool alsDatum,
              const std::function<void(Record&)>& weitere = {}) {
  CKVI_Window* mask = a.Maske();
  Record satz(mask, a.Literal(1), a.Literal(2), static_cast<int>(a.Zahl(3)));
  const std::string tabelle = a.Literal(1), satzart = a.Literal(2);
  if (const int status = TabellenStatus(mask, tabelle.c_str(), satzart.c_str(), satz.KeyNumber()))
    return TabelleUnbekannt(mask, tabelle.c_str(), satzart.c_str(), satz.KeyNumber(), status,
                            kFailed);
  TRECORDFIELD marke, rechnung, tag;
  for (auto [name, feld] : {std::pair{namen.marke, &marke}, std::pair{namen.rechnung, &rechnung},
                            std::pair{namen.tag, &tag}})
    if (!satz.FieldByName(name, *feld)) return FeldUnbekannt(mask, satz, name, 0, kFailed);

  const unsigned short abrechnungsTag = ReadDate(mask, kE, a.Feld(4));
  const std::string nummer = a.Text(7, kE, kRechnungsNummer + 1);
  const std::vector<int32_t> nummern = RecordNumbers(mask, kE, a.Feld(6), a.Feld(5)).Entries();

  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Report(mask, kMsgNotUpdated, satz.Table().c_str());
  for (int32_t n : nummern) {
    if (!SatzLesen(satz, n)) return Report(mask, kMsgNotFound, satz.Table().c_str());
    const char m = satz.Char(marke.offset);
    if (offen == Offen::NurNull ? m != '0' : m == '1') continue;
    satz.SetBytes(marke.offset, "1");
    satz.SetText(rechnung.offset, std::min<int>(rechnung.length, kRechnungsNummer), nummer);
    if (alsDatum) {
      TSQLDATE datum{};
      KVI_Datum().KVI_JulianToSQLDate(abrechnungsTag, &datum);
      satz.SetBytes(tag.offset,
                    std::string_view(reinterpret_cast<const char*>(&datum), sizeof datum));
    } else {
      satz.SetWord(tag.offset, abrechnungsTag);
    }
    if (weitere) weitere(satz);
    if (satz.Update() != ISAM_OK) return Report(mask, kMsgNotUpdated, satz.Table().c_str());
  }
  if (transaktion.Abschliessen() != ISAM_OK)
    return Report(mask, kMsgNotUpdated, satz.Table().c_str());
  return kDone;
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
  const bool pkele = a.Literal(1) == "PKELE";
  return Markieren(a, pkele ? kEinzelkosten : kGebuehren, Offen::NurNull, false);
}

// Mode 2: the journal entries ("TODOJOUR") or taxable disbursements (any other table) whose mark
// is not '1' are marked billed, the billing day as a database date; in "STPFL" also the VAT the
// invoice takes and, where item 9 is given and does not hold '1', nothing left to pay.
// Items: 1-7 as mode 1; "STPFL": 8 VAT field (double), 9 (optional) one-character flag field.
int JournalOderSteuerAbrechnen(const Aufruf& a) {
  const std::string tabelle = a.Literal(1);
  if (tabelle == "TODOJOUR") return Markieren(a, kJournal, Offen::NichtEins, true);
  std::function<void(Record&)> weitere;
  if (tabelle == "STPFL") {
    const double ust = a.Double(8, kE);
    const bool restNullen = a.Hat(9) && a.Text(9, kE, 2) != "1";
    weitere = [=](Record& satz) {
      satz.SetDouble("D_STPFLRUST", ust);
      if (!restNullen) return;
      for (const char* rest : {"D_STPFLBREST", "D_STPFLNREST", "D_STPFLUREST"})
        satz.SetDouble(rest, 0.0);
    };
  }
  return Markieren(a, kSteuerpflichtig, Offen::NichtEins, true, weitere);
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
  if (!rechnungen) return kDone;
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
      return Report(a.Maske(), kMsgNotFound, satz.Table().c_str(), kDone);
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
