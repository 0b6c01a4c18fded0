// The bookkeeping tables of invoices, postings and cancellations as the billing functions read
// and write them (the postings of a file's account and their invoice assignments, which the
// notary's sheet marks as well, in sheetcore/office_records/account_postings.h): the fixed byte
// offsets of their records (the data dictionary places the fields exactly there), the keys by which
// their records are found, and the outcome of a step that reads and writes several records.
//
// Tables and record definitions arrive by name in the argument strings; the offsets below hold
// for every table of that kind. New records are blank-filled before their fields are moved in,
// numbers are stored little-endian in machine form and texts blank-padded without terminator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/mask_function.h"
#include "common/record_access.h"
#include "sheetcore/office_records/account_postings.h"

namespace kvi::buchhaltung {

// The monthly journal (GRUNDB). Every record has 0 in its first 4 bytes; the header is the first
// record under that key.
namespace grundb {
constexpr int kSatz = 0;            // 32-bit 0, the key
constexpr int kNummer = 4;          // D_GRREF: journal number; in the header the last one used
constexpr int kSoll = 8;            // D_GRSOLL, double
constexpr int kHaben = 16;          // D_GRHABEN, double
constexpr int kUstSatz = 24;        // D_GRUSTSA, 16-bit rate x 100
constexpr int kKonto = 26;          // D_GRKONTO, 5 characters
constexpr int kGegenkonto = 31;     // D_GRGKONTO, 5 characters
constexpr int kDatum = 36;          // D_GRDATUM, day number
constexpr int kBeleg = 38;          // D_GRBELEG, the invoice number, 10 characters
constexpr int kText = 48;           // D_GRTEXT, 30 characters
constexpr int kAktenzeichen = 78;   // D_GRAZ, 12 characters
constexpr int kNummer2 = 90;        // D_GRNUMMER, the journal number once more
constexpr int kZeilenZaehler = 94;  // D_GRMANZAE, line counter of the account posting
constexpr int kReferat = 96;        // D_GRREFERAT, 4 characters
constexpr int kAnwalt = 100;        // D_GRRAE, 3 characters
constexpr int kGebucht = 103;       // D_GRGEBUCHT, "TRUE" / "FALSE"
constexpr int kVersteckt = 108;     // D_GRHIDDEN, "TRUE" / "FALSE"
constexpr int kBuchDatum = 113;     // D_GRBUDATUM, day number
constexpr int kAbschluss = 115;     // D_GRABSCHLU: header "TRUE" month closed; line: invoice code
constexpr int kMarkeLaenge = 5;     // width of the flags and of the invoice code
constexpr int kKostenstelle = 137;  // D_GRKOST, 5 characters
constexpr int kTextLaenge = 30;
constexpr int kReferatLaenge = 4;
constexpr int kKuerzelLaenge = 3;  // a lawyer's code
// The four shares of a booking: percent x 100 (16-bit) and, from the second on, the lawyer's
// code in front of it (the first share's code is D_GRRAE).
constexpr int kAnteile = 4;
constexpr int kAnteilProzent[kAnteile] = {120, 125, 130, 135};
constexpr int kAnteilKuerzel[kAnteile] = {kAnwalt, 122, 127, 132};
}  // namespace grundb

// Whether the four shares of the fee earners that a booking carries into the journal are
// percentages from 0 to 100 (the journal holds each × 100 in 16 bits, so 150 % or -5 % would
// come out as another share). False after the "Der Anteil … liegt nicht zwischen 0,00 und
// 100,00. Es wurde nichts geändert." box for the first that is not; a caller checks them before
// it writes anything.
bool AnteileGeprueft(CKVI_Window* mask, const double (&prozent)[grundb::kAnteile]);

// A rate or a share in percent as the journal holds it: x 100 in 16 bits, the fraction cut off
// (after the noise of the binary fraction, so that 33.33 % gives 3333); what the 16 bits can not
// hold is cut to their range.
uint16_t Hundertstel(double prozent);

// Revenue entries (HONO): one per invoice, debtor and record kind ('E', 'V' advance, 'Z'), and
// one more for each cancellation or credit note of it. Key I_BETEI: kind, invoice number and
// debtor (15 bytes; D_ESTO at 11 lies between them and is not part of it).
namespace hono {
constexpr int kArt = 0;             // record kind, one letter
constexpr int kRechnung = 1;        // invoice number, 10 characters
constexpr int kStorno = 11;         // D_ESTO: 0 own entry, 1 cancellation, 2 credit note
constexpr int kBeteiligter = 15;    // D_EBETEI, the invoice recipient, 32-bit
constexpr int kKonto = 19;          // D_ESTNR, account number of the file, 32-bit
constexpr int kBrutto = 23;         // D_EBETR, gross amount, double
constexpr int kNetto = 31;          // net amount, double
constexpr int kZweitesNetto = 39;   // second net amount, double
constexpr int kViertesBetrag = 47;  // fourth amount, double
constexpr int kDatum = 55;          // D_EDATUM, day number
constexpr int kAnwalt = 57;         // D_EANWA, lawyer code, 3 characters
constexpr int kReferat = 60;        // D_EREF, department code, 4 characters
constexpr int kNummer2000 = 64;     // D_ENR2000: the kind and the invoice number with its century
constexpr int kNummer2000Laenge = 13;
constexpr int kGutschriftZu = 77;  // credit note: the number of the invoice it refers to
constexpr int kAdresse = 87;       // cancellation: the recipient's address text
constexpr int kAdressLaenge = 150;
constexpr int kOhneUst = 237;       // part of the gross amount booked apart (no VAT), double
constexpr int kVerknuepfung = 253;  // number of the invoice-number link; 0 or blanks: none
constexpr int kSchluesselLaenge = 15;
}  // namespace hono

// Open receivables (MAHN), one per invoice and debtor. The 12 characters at 68 (two-digit year
// and invoice number) are the invoice key.
namespace mahn {
constexpr int kNummer = 0;        // the receivable's own number, 32-bit (automatic)
constexpr int kBetrag = 21;       // D_REBTR, invoice amount, double
constexpr int kDatum = 29;        // D_REDAT, the first of three day numbers
constexpr int kGesamt = 35;       // D_GESBTR, double
constexpr int kBeteiligter = 64;  // D_BETNR, debtor, 32-bit
constexpr int kRechnung = 68;     // the invoice key: D_REJAHR (2) and D_RECHNR (10)
constexpr int kRechnungsSchluessel = 12;
constexpr int kGezahlt = 80;         // D_ZAHBTR, paid, double
constexpr int kGerichtskosten = 88;  // D_GERIKO, court costs, double
constexpr int kOffen = 96;           // D_OFFBTR, open amount, double
}  // namespace mahn

// Copies of reversals (MAND3SON), one per reversal when the mask asks for them.
namespace mand3son {
constexpr int kBuchung = 4;        // the reversal's key: account, day number, line counter
constexpr int kAktenzeichen = 12;  // file reference, 12 characters
constexpr int kBuchSymbol = 24;    // the reversal's booking symbol
constexpr int kBeteiligter = 27;   // debtor, 32-bit
constexpr int kBetrag = 31;        // the negated invoice amount, double; once more at 47
constexpr int kBetragNochmal = 47;
constexpr int kBuchDatum = 265;  // the reversal's booking date
constexpr int kForderung = 267;  // the reversal's bytes 58-60
constexpr int kKennung = 270;    // "ST"
constexpr int kText = 272;       // the reversal's text, 20 characters
constexpr int kEins = 302;       // 32-bit 1
constexpr int kTage = 307;       // ten day numbers "no date", one every 3 bytes
constexpr int kTageAnzahl = 10;
constexpr int kTageAbstand = 3;
}  // namespace mand3son

// Items an invoice billed: single fees (PGEBUE) and single costs (PKELE) at fixed offsets.
namespace posten {
constexpr int kAbgerechnet = 22;  // '1' billed, '0' open
constexpr int kRechnung = 23;     // the invoice number, 10 characters
constexpr int kDatum = 33;        // the invoice date, day number
}  // namespace posten

// Links of an invoice to the travel costs it billed (RECHRK), and the travel costs (REISEKO).
namespace rechrk {
constexpr int kNummer = 0;    // the link's own number (automatic)
constexpr int kRechnung = 4;  // invoice number, 10 characters
constexpr int kReise = 14;    // number of the travel-cost record, 32-bit
}  // namespace rechrk
namespace reiseko {
constexpr int kRechnung = 64;  // the invoice the travel cost is billed on; blanks: unbilled
}  // namespace reiseko

// The totals of a file (STAMM) that a cancellation corrects, doubles.
namespace stamm {
constexpr int kModus1Betraege = 176;  // signed amounts of postings in posting mode '1'
constexpr int kErsteBetraege = 184;   // first amounts of the postings
constexpr int kRechnungen = 192;      // invoice amounts
constexpr int kRmzRechnungen = 237;   // invoices posted "RMZ" on the special counter-account
}  // namespace stamm

// Invoice-number links (RNRLINK).
namespace rnrlink {
constexpr int kNummer = 0;    // link number (automatic)
constexpr int kArt = 4;       // kind character
constexpr int kRechnung = 5;  // D_RNRL_RECHNR, the invoice number that stands for the link
constexpr int kWert1 = 15;    // D_RNRL_ANZ, the number of invoices of the link
constexpr int kWert2 = 19;    // a second 32-bit value of the caller
}  // namespace rnrlink

// The bookkeeping transfer table (FBGRI): the rows the host prepares for the monthly hand-over
// to the financial bookkeeping program, read at these offsets whatever table the caller names.
// Its month index begins with the posting's year and month, two characters each.
namespace fbgri {
constexpr int kMandant = 8;  // bookkeeping client code, 4 characters
constexpr int kMandantLaenge = 4;
constexpr int kBetrag = 12;  // amount in cents, 10 characters
constexpr int kBetragLaenge = 10;
constexpr int kKonto = 22;  // account, 5 characters
constexpr int kKontoLaenge = 5;
constexpr int kDatum = 27;       // date DDMMYY
constexpr int kBelegDatum = 33;  // date DDMMYY; its first two digits are the day
constexpr int kDatumLaenge = 6;
constexpr int kBeleg = 39;  // 9 characters passed through to the posting record
constexpr int kBelegLaenge = 9;
constexpr int kBetrag1 = 48;  // first, second and third amount, doubles
constexpr int kBetrag2 = 56;
constexpr int kBetrag3 = 64;
constexpr int kGruppe = 72;  // group key of the sum records, 5 characters
constexpr int kGruppeLaenge = 5;
constexpr int kExport = 77;  // export mark
constexpr char kNichtExportiert = '0';
constexpr char kExportiert = '1';
constexpr int kBuchungsText = 128;  // booking text, 20 characters
constexpr int kBuchungsTextLaenge = 20;
constexpr int kMonatsSchluessel = 4;  // year and month at the start of the month index's key
}  // namespace fbgri

// The invoice number: seven digits, '/', two-digit year (RechnungsNummer).
constexpr int kRechnungsNummerLaenge = 10;
// The invoice number with a four-digit year ("0001234/2009", RechNr2000Bilden).
constexpr int kRechnungsNummer2000Laenge = 12;
// A file reference.
constexpr int kAktenzeichenLaenge = 12;

// A table that an argument string names: table, record definition and key number at `item`,
// `item` + 1 and `item` + 2. The billing functions recognise a table by its name.
struct Tripel {
  std::string tabelle;
  std::string satzart;
  int schluessel = 0;
  int item = 0;
};
Tripel TripelAb(const Args& args, int item);

// An invoice number as the records hold it: cut or blank-filled to 10 characters.
std::string RechnungsNummerFeld(std::string_view rechnungsNummer);

// The invoice key of an invoice number: its two year digits (characters 8-9) followed by the
// whole number, 12 characters; a shorter number is blank-padded to 10 first.
std::string RechnungsSchluessel(std::string_view rechnungsNummer);

// The link number of an invoice-number entry at `an` (a revenue entry's by default); four
// blanks (an entry written blank-filled) count as none.
int32_t Verknuepfung(const Record& eintrag, int an = hono::kVerknuepfung);

// A step that reads and writes several records stops at the first operation that fails. What
// failed, with the status of the record engine.
enum class Schritt {
  Keiner,         // done
  Lesen,          // a record is missing (14237)
  Aendern,        // an update failed (14230)
  Einfuegen,      // an insert failed (21004)
  Loeschen,       // a delete failed (21003)
  Ordnername,     // a folder name from the arguments holds other than letters and digits
  Abgeschlossen,  // every month the journal may move on to is closed
  Unentschieden,  // the journal month is neither open nor closed but marked posted: no booking
  OhneDatum,      // the booking has no date, so no journal month takes it
  Speicher,       // memory for the work is missing (14232)
  Puffer,         // a working buffer is missing, or a service failed that needs one (14249)
  Gemeldet,       // a service of the time billing failed and has reported it itself
  Storniert,      // the posting carries the cancellation mark: the invoice is cancelled already
  Beschaedigt,    // a record holds an amount that is no amount (NaN, infinite, beyond the limit)
  Abgelehnt       // a value with which the booking would not add up: `detail` says which and why
};

struct Ausgang {
  Schritt schritt = Schritt::Keiner;
  int status = 0;
  std::string tabelle;  // the table of the failed operation
  // Ordnername: the name; Abgeschlossen, Unentschieden: the month "MM/JJ"; Storniert: the
  // invoice number ("" when the step does not know it); Beschaedigt: which record; Abgelehnt:
  // the whole sentence that names the value.
  // Unentschieden, OhneDatum: see `rechnung`.
  std::string detail;
  // Unentschieden, OhneDatum: the invoice whose cancellation the journal refuses ("" for another
  // booking).
  std::string rechnung{};

  bool Gut() const { return schritt == Schritt::Keiner; }
};

// A failure of the database, as its step would report it.
inline Ausgang Fehler(Schritt schritt, int status, const std::string& tabelle) {
  return Ausgang{schritt, status, tabelle, ""};
}

// Runs `arbeit` (the steps of one business step, returning their Ausgang) as one unit: in one
// transaction of the mask's database (joining the caller's when one runs), committed when every
// step succeeded and rolled back otherwise. A transaction that can not be started or committed
// counts as a failed update of `tabelle`; a buffer that can not be had inside counts as `knapp`.
// The caller reports the outcome once this returns, so that no message waits while records are
// held.
template <class Arbeit>
Ausgang AlsEinheit(CKVI_Window* mask, const std::string& tabelle, Arbeit arbeit,
                   Schritt knapp = Schritt::Speicher) {
  MaskenTransaktion transaktion(mask);
  if (int status = transaktion.Fehler()) return Fehler(Schritt::Aendern, status, tabelle);
  Ausgang ausgang;
  try {
    ausgang = arbeit();
  } catch (const Verweigert&) {
    throw;  // a value the gate refused: the transaction goes, the guard of the export reports it
  } catch (...) {
    ausgang = Fehler(knapp, 0, "");
  }
  if (ausgang.Gut())
    if (int status = transaktion.Abschliessen(); status != ISAM_OK)
      ausgang = Fehler(Schritt::Aendern, status, tabelle);
  return ausgang;
}

// Reports a failed step with the message of its operation and the table name as detail (a
// refused folder name, a closed year, a journal month neither open nor closed, a cancelled
// invoice or a damaged record with a box that says what is wrong); a status with a cause (another
// workstation at work, a damaged file, ...) adds the status and its cause to the detail. A report
// that answers a failure (any `result` but kDone) refuses the call; kDone only informs (a cancelled
// invoice always refuses: nothing new). Returns `result`.
int Melden(CKVI_Window* mask, const Ausgang& ausgang, int result);

// Reports the outcome of an undo whose unit AlsEinheit has rolled back after a failure: the failure
// as Melden reports it (or the service that failed has reported it), then, where that message does
// not say so itself, that nothing was undone: "Die Rücknahme <was> ist gescheitert; es wurde nichts
// zurückgenommen." (`was`: "des Rechnungsvorschlags 0001234/09"), which refuses the call.
// Returns `result`.
int RuecknahmeMelden(CKVI_Window* mask, const Ausgang& ausgang, const std::string& was, int result);

// An amount read from a record that a posting may use: finite and within the largest amount the
// system holds. A record whose amount is not is damaged.
bool BetragGueltig(double betrag);

}  // namespace kvi::buchhaltung
