// The cancellation of posted invoices (KaViKorStorno): for each invoice chosen in the list of
// the cancellation mask, its account posting is reversed, its receivable removed, a reversing
// revenue entry and the journal lines written, the items, assignments and travel costs it billed
// released and its time bill dissolved. A credit note (kind "G") goes the same way with its own
// invoice number and leaves the billed items as they are.
//
// The tables arrive as triples of the argument string (table, record definition, key number),
// each treated by the step of its name; the steps hand their results on to the later ones in the
// values of one invoice (Rechnung). Every invoice is one unit of work: its steps run in one
// transaction, and a failure rolls the invoice back whole, with the totals of the run.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/mask_function.h"
#include "common/record_access.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "sheetcore/bookkeeping/journal.h"

namespace kvi::storno {

using buchhaltung::Ausgang;
using buchhaltung::Schritt;
// A step that needs a companion table reads it from the items behind its triple.
using buchhaltung::Tripel;
using buchhaltung::TripelAb;
// A triple takes three items of the argument string.
inline constexpr int kTripelItems = 3;

// Sizes of the mask fields that the cancellations read, with the closing NUL.
inline constexpr int kSchalterFeld = 2;
inline constexpr int kKostenstellenFeld = 6;
inline constexpr int kReferatFeld = 5;
inline constexpr int kKuerzelFeld = 4;
inline constexpr int kKontoFeld = 6;
inline constexpr int kNummerFeld = 11;  // an invoice number
inline constexpr int kAdressFeld = 151;

// D_ESTO of a revenue entry: the invoice's own, a cancellation, a credit note.
inline constexpr int32_t kEigener = 0;
inline constexpr int32_t kStorniert = 1;
inline constexpr int32_t kGutgeschrieben = 2;

// What the call says of every invoice it cancels: the argument items and the fields of the
// cancellation mask. A field that the posting mode does not read stays empty or 0.
struct Auftrag {
  CKVI_Window* mask = nullptr;
  Args args{""};
  std::string praefix;                     // journal folder prefix
  std::string buchhaltung;                 // the bookkeeping path, ending with a separator
  unsigned short stornoTag = KVI_NO_DATE;  // the cancellation date
  std::string aktenzeichen;                // the file reference, 12 characters
  char modus = ' ';                        // posting mode: '1' gross only, '2' VAT payable
  std::string kostenstelle;
  bool kopie = false;                // a copy of each reversal into MAND3SON
  std::string referat;               // department code
  std::string kuerzel[4];            // lawyers' codes of the four shares
  double prozent[4] = {};            // their percentages
  bool anteilKuerzel = false;        // the codes of shares 2 to 4 go into the journal
  bool vorschussAlsHonorar = false;  // an advance is booked on the fee revenue account
  std::string sonderGegenkonto;      // the special counter-account
  bool gutschrift = false;           // a credit note ("G") instead of a cancellation ("S")
  bool zeitErfassung = false;        // time bills are dissolved (share kind "1")
  std::string gutschriftNummer;      // a credit note's own invoice number
  std::string adresse;               // a cancellation's recipient address text
  char vorschussParameter = ' ';     // D_KORE_VORSCH: '1' advances as fee revenue

  bool Modus1() const { return modus == '1'; }
  // Whether a posting's counter-account is the special one; an empty special counter-account
  // names none.
  bool AufSonderkonto(std::string_view gegenkonto) const;
};

// The items every cancellation call reads first: the journal folder prefix (item `praefix`),
// the bookkeeping path, the cancellation date and the file reference (fields `datum` and
// `aktenzeichen`, the reference blank-padded to 12 characters).
Auftrag AuftragBeginnen(CKVI_Window* mask, const Args& args, int praefix, int datum,
                        int aktenzeichen);

// Whether the call has a cancellation date: false after the box that says it is missing (nothing
// is written; the reversals, the revenue and journal lines and the receivables would carry no
// date, and the journal would not know its month).
bool StornoDatumGegeben(const Auftrag& a);

// The values of one invoice: those of its row, and those that each step leaves for the later
// ones. All start empty for each row.
struct Rechnung {
  std::string nummer;         // invoice number, 10 characters
  std::string schluessel;     // invoice key: its year digits and the number, 12 characters
  double betrag = 0;          // gross amount of the invoice
  bool betragGelesen = true;  // whether the row's gross amount text is an amount
  Einwand fehler;             // another value of the row that the gate refused
  double modus1Betrag = 0;    // posting mode '1': the row's signed amount
  int32_t konto = 0;          // account number of the file
  int32_t beteiligter = 0;    // the debtor the invoice is posted for
  unsigned short buchTag = KVI_NO_DATE;  // date and line counter of its posting
  uint16_t zaehler = 0;
  double auslagen = 0;     // net amount of the taxable disbursements
  double ustSatz = 0;      // VAT rate in percent
  std::string kennung;     // the invoice's code in the journal, 5 characters
  std::string text;        // posting text, 20 characters
  double verrechnung = 0;  // amount and account of an offsetting posting
  std::string verrechnungsKonto;

  bool eu = false;             // the recipient lives in another EU country
  std::string egnKonto;        // revenue account for a recipient outside the EU ("": none)
  std::string auslagenKonto;   // account of the taxable disbursements
  bool zeitFreigeben = false;  // the time sheets are to be released (asked beforehand)

  // The reversal of the posting (MAND3).
  uint16_t stornoZaehler = 0;  // the reversal's line counter
  std::string gegenkonto;      // the cancelled posting's counter-account
  std::string symbol;          // its booking symbol ("" in posting mode '1')
  double ersterBetrag = 0;     // its first amount
  std::string stornoSatz;      // the reversal record, kept for its copy ("": none)

  // The revenue entry (HONO).
  char art = '\0';    // the kind of the revenue entry: 'E', 'V' advance, 'Z'
  double brutto = 0;  // gross and net amount of the invoice's own entry
  double netto = 0;
  double ohneUst = 0;        // the part of the gross amount booked apart
  int32_t verknuepfung = 0;  // the invoice-number link (0: none)
  std::string nachfolger;    // the number that takes over the link's items ("": none)

  // The accounts of the journal (MAND4) and the parts of the invoice amount.
  std::string forderungsKonto;
  std::string erloesKonto;
  std::string ustKonto;
  std::string ust3Konto;    // the account of the 3 % VAT feature
  double nettoHonorar = 0;  // N
  double ust = 0;           // V
  double auslagenUst = 0;   // W

  bool Nachfolger() const { return verknuepfung > 0 && !nachfolger.empty(); }
};

// The values of an invoice's row of the invoice list (invoice_list_row.h): number and key,
// gross amount, account, debtor, date and line counter of its posting, disbursements, VAT rate,
// code, posting text and the offset amount with its account. A row shorter than a column reads
// as blank there.
Rechnung RechnungAusZeile(const std::string& zeile);

// The row's gross amount text parsed; false (with a box that names the invoice) for a text that
// is no amount or an amount beyond the limit, or another value of the row that the gate refused
// (an account, debtor or counter that is no number, a date that does not exist, a VAT rate
// beyond 100): such a row is not cancelled, never with 0.
bool RechnungsBetragGueltig(CKVI_Window* mask, const Rechnung& r);

// The day number of a calendar day, as the dates of the masks and records hold it.
unsigned short TagVon(std::chrono::year_month_day datum);

// What the run carries from invoice to invoice, and the shares of the file's totals that the
// invoice in work adds (set to 0 before each invoice; its unit corrects the file record by them).
// Saved before each invoice and put back when the invoice's transaction rolls back.
struct Lauf {
  double rmz = 0;              // the invoice, when posted "RMZ" on the special counter-account
  bool budget = false;         // its dissolved time bill belongs to a file with a budget
  double zeitRechnungen = 0;   // the amount of its dissolved time bill
  double freigegeben = 0;      // the amounts of its released time-sheet entries
  std::optional<Tripel> mahn;  // the receivables' table, for the assignments that return one
  std::optional<buchhaltung::Grundbuch> grundbuch;  // the journal and the month it has reached

  void AnteilLeeren() {
    rmz = 0;
    budget = false;
    zeitRechnungen = 0;
    freigegeben = 0;
  }
};

// The outcome of the reversal of an invoice's posting: a refusal because it is cancelled already
// names the invoice.
Ausgang MitRechnung(Ausgang ausgang, const Rechnung& r);

using buchhaltung::AlsEinheit;
using buchhaltung::Fehler;

}  // namespace kvi::storno
