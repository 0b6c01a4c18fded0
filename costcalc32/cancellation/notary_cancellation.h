// The cancellation of posted notary cost invoices (KaViKosStorno): for each invoice chosen in the
// list of the cancellation mask its debit posting is reversed, its receivable and dunning totals
// removed, a cancellation or credit-note entry added to the invoice-number entries (RENO) and
// the link handed on, the reversal booked in the month's journal, the items it billed released
// or handed on, its time bill dissolved and its register entries deleted on request; the file's
// totals are corrected by the invoice. The partial cancellation (KaViKosTeilStorno) shares the
// values of a call, the accounts, the journal lines and the file totals.
//
// The tables arrive as groups of three items of the argument string (table, record layout, key
// number), each treated by the step of its name in the order of the groups; the steps hand their
// results on to the later ones in the values of one invoice (Rechnung). Every invoice is one unit
// of work: its steps and its share of the file totals run in one transaction, and a failure
// rolls the invoice back whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/mask_function.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "sheetcore/bookkeeping/journal.h"

namespace kvi::notarstorno {

using buchhaltung::Ausgang;
using buchhaltung::Fehler;
using buchhaltung::Schritt;
using buchhaltung::Tripel;
using buchhaltung::TripelAb;

// A switch field of the mask (one character) is read with the closing NUL.
constexpr int kSchalterFeld = 2;

// The invoice-number entries of the notary side (RENO, layout RENO_N): one per invoice and
// recipient, and one for each cancellation or credit note of it.
namespace reno {
constexpr int kArt = 0;          // record kind, 'N'
constexpr int kRechnung = 1;     // invoice number, 10 characters
constexpr int kEintrag = 11;     // 32-bit: 0 the invoice, 1 a cancellation, 2 a credit note
constexpr int kEmpfaenger = 15;  // invoice recipient, 32-bit
constexpr int kAkte = 19;        // file number, 32-bit
constexpr int kBetraege = 23;    // four doubles; the first is the entry's amount
constexpr int kBetraegeAnzahl = 4;
constexpr int kDatum = 55;       // day number
constexpr int kNotar = 57;       // fee-earner code, 3 characters
constexpr int kReferat = 60;     // department code, 4 characters
constexpr int kNummer2000 = 64;  // 'N' and the invoice number with its four-digit year
constexpr int kNummer2000Laenge = 13;
constexpr int kGutschriftZu = 77;  // credit note: the number of the invoice it refers to
constexpr int kText = 87;          // cancellation: the text of the mask
constexpr int kTextLaenge = 150;
constexpr int kVerknuepfung = 237;     // invoice-number link (RNRLINK); 0 or four blanks: none
constexpr int kSchluesselLaenge = 15;  // 'N', invoice number, recipient
constexpr char kSatzArt = 'N';
}  // namespace reno

// What the call says of every invoice it cancels: the argument items and the fields of the
// mask. A field that the posting mode does not read stays empty or 0.
struct Auftrag {
  CKVI_Window* mask = nullptr;
  Args args{""};
  std::string praefix;                     // journal folder part
  std::string buchhaltung;                 // the bookkeeping path, ending with a separator
  unsigned short stornoTag = KVI_NO_DATE;  // the cancellation date
  std::string aktenzeichen;                // the file reference, 12 characters
  char modus = ' ';                        // posting mode: '1' gross only, '2' VAT payable
  std::string code;                        // the code for the journal (D_GRKOST), 5 characters
  std::string referat;                     // department code
  std::string kuerzel[4];                  // fee earners' codes of the four shares
  double prozent[4] = {};                  // their percentages
  Einwand anteilFehler;           // the first percentage refused (no number, below 0 or above 100)
  bool registerLoeschen = false;  // the register entries go (NOJAHRLI)
  bool vorschlag = false;         // a discarded proposal: no link of its number stays
  bool resteNeu = false;          // released taxable disbursements get their open amounts anew
  std::string text;               // a cancellation's text for its RENO entry
  std::string gutschriftNummer;   // a credit note's own invoice number
  bool stg = false;               // the reversal is booked "STG" (kind not "S")
  bool gutschrift = false;        // a credit note (kind "G")
  Tripel akte;                    // the file record whose totals are corrected

  bool Modus1() const { return modus == '1'; }
};

// The values of one invoice: those of its list line, and those that each step leaves for the
// later ones. All start empty for each line.
struct Rechnung {
  std::string nummer;                    // invoice number, 10 characters
  double brutto = 0;                     // gross amount
  double zweiter = 0;                    // posting mode '1': the second amount
  int32_t akte = 0;                      // the file's account number
  int32_t empfaenger = 0;                // invoice recipient
  unsigned short buchTag = KVI_NO_DATE;  // invoice date and line counter of its debit posting
  uint16_t zaehler = 0;
  double auslagen = 0;  // net amount of the taxable disbursements
  double ustSatz = 0;   // VAT rate in percent
  std::string kennung;  // the 5-character code of the line
  std::string text;     // posting text, 20 characters
  Einwand einwand;      // the first value of the line that did not enter

  bool eu = false;            // the recipient lives in another EU country
  std::string egnKonto;       // revenue account for a recipient outside the EU ("": none)
  std::string auslagenKonto;  // account of the taxable disbursements

  uint16_t stornoZaehler = 0;  // line counter of the reversal
  double ersterBetrag = 0;     // the debit posting's amount
  int32_t forderung = 0;       // the receivable deleted (0: none)
  int32_t verknuepfung = 0;    // invoice-number link (0: none)
  std::string ersatz;          // the invoice that takes over the link ("": none)

  std::string forderungsKonto;
  std::string erloesKonto;
  std::string ustKonto;

  std::string meldung;  // a refusal to be shown once the invoice's unit has ended

  bool Weitergeben() const { return verknuepfung > 0 && !ersatz.empty(); }
};

// The values of an invoice's list line (StornoListenZeile); in posting mode '1' also its second
// amount. A line shorter than a column reads blank there.
Rechnung RechnungAusZeile(const std::string& zeile, bool modus1);

// The refusal of a line whose values do not enter (a number, amount or date that is none) or
// whose amounts are no amounts (not finite, or beyond the largest amount): "" when they are.
std::string BetraegeGeprueft(const Rechnung& r);

// The fields of the mask that a cancellation and a partial cancellation read alike: the journal
// folder part (item `praefix`), the date (field `datum`), the file reference (field
// `aktenzeichen`, blank-padded to 12), the mode (first character of field `modus`), the journal
// code (field `code`) and, when the mode is not '1', the department (field `referat`) and the
// four shares from field `anteile` on (code, percentage, code, ...); a percentage outside 0 to
// 100 is kept as the refusal `anteilFehler`, which the caller shows before anything is written.
Auftrag AuftragLesen(CKVI_Window* mask, const Args& args, int praefix, int datum, int aktenzeichen,
                     int modus, int code, int referat, int anteile);

// Whether the call names the table of the file's postings (MAND3) among its groups: its debit
// posting is what marks an invoice as cancelled, so without it an invoice would be cancelled again
// on every call. Otherwise the call is refused with a box before anything is written.
bool BuchungenGenannt(CKVI_Window* mask, bool genannt);

// Whether the call names a cancellation date: without one the cancellation, its journal lines and
// its entries would carry no date, so the call is refused with a box before anything is written.
bool StornoDatumGegeben(const Auftrag& a);

// The recipient of an invoice under a file (CMCATOAD by I_CMCTA_AZ_M2_VIEW with file, party and 0):
// the linked party, the party itself when the link names none, 0 when there is no link. A read
// that fails otherwise than by finding no link (a damaged table, an index or field the dictionary
// lacks) is shown with its status, answers 0 too and sets `gescheitert` when given.
int32_t VerknuepftenBeteiligtenLesen(CKVI_Window* mask, int32_t akte, int32_t beteiligter,
                                     bool* gescheitert = nullptr);

// From position 1 of `ziel`: the first eight characters of the 10-character invoice number and
// the four-digit year of its last two characters (19.. above the office's pivot year D_OF_SO_JAHR
// less 2000, 50 when that is negative, else 20..). Position 0 stays the caller's. Last
// characters that are not two digits refuse the step (Verweigert) before `ziel` changes.
void JahrhundertErgaenzen(const char* nummer, char* ziel, CKVI_IsamKavi* database);

// The revenue accounts of an invoice in modes other than '1' (MAND4 of the bookkeeping
// database): the receivables account always; the revenue account of the rate (another EU
// country's feature for an EU recipient, replaced by the account for recipients outside the EU
// when one is set) and the VAT account (mode '2': of the rate, for an EU recipient at a rate
// above 0 its own; other modes: VAT not payable). A missing feature is Lesen.
Ausgang KontenLesen(const Auftrag& a, const Tripel& t, Rechnung& r, bool mitEU);

// One line of the journal: its number, debit and credit amount, whether it carries the rate,
// the counter-account ("" none) and the line counter of its posting.
struct JournalZeile {
  int32_t nummer = 0;
  double soll = 0;
  double haben = 0;
  bool mitSatz = false;
  std::string gegenkonto;
  uint16_t zaehler = 0;
  // The receivables account as counter-account and no account (the rest booked anew in mode '1').
  bool forderungGegen = false;
};

// The split of an invoice's gross amount for the journal (modes other than '1'): its net, to the
// cent with halves up (NettoAusBrutto, where the journal of the old system cut the cents), and
// the VAT on it; with taxable disbursements (their net `auslagen` above 0) their net and their
// VAT at the rate apart from the fees'.
struct Aufteilung {
  double honorar = 0;        // the fees' net
  double ust = 0;            // the fees' VAT
  double auslagen = 0;       // the disbursements' net
  double auslagenUst = 0;    // their VAT
  bool mitAuslagen = false;  // the invoice has taxable disbursements: they are booked apart
};
Aufteilung BruttoAufteilen(double brutto, double auslagen, double satz);

// The journal lines of an invoice booked with the split `t`: under `nummer` the fees' net on the
// revenue account and their VAT on the VAT account, and with disbursements under `nummer + 1`
// their net on their own account and their VAT; debited (a reversal), or with `haben` credited
// (an invoice booked anew); `zaehler` the line counter of the invoice's posting.
std::vector<JournalZeile> JournalZeilen(const Rechnung& r, const Aufteilung& t, int32_t nummer,
                                        uint16_t zaehler, bool haben);

// Where the recipient of an invoice lives and the accounts that depend on it (modes other than
// '1'): the account of the taxable disbursements at the invoice's rate, whether the recipient
// lives in another EU country, and the revenue account for a recipient outside the EU. False when
// the linked party, its nation or its EU membership could not be read (the look-up has shown
// why): the recipient decides the revenue and VAT accounts, so the invoice is not booked as a
// domestic one on a guess. Read before the invoice's records are held.
bool EmpfaengerLesen(const Auftrag& a, Rechnung& r);

// Inserts a line into the journal table of `satz` (the month folder's), blank-filled, with the
// fields of the booking: the receivables account, the cancellation date, the invoice number as
// voucher, the line's posting text and code, the file reference, the journal code and, when the
// mode is not '1', department, fee earners and shares. A failed insert is Einfuegen.
Ausgang JournalZeileSchreiben(Record& satz, const Auftrag& a, const Rechnung& r,
                              const JournalZeile& z);

// The file record's totals corrected: `aendern(satz)` on the record read by the file reference
// (missing: Lesen), then updated (Aendern).
template <class Aendern>
Ausgang AkteKorrigieren(const Auftrag& a, Aendern aendern) {
  Record satz(a.mask, a.akte.tabelle, a.akte.satzart, a.akte.schluessel);
  satz.FillKey(' ');
  satz.SetKey(0, a.aktenzeichen);
  if (int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK)
    return Fehler(Schritt::Lesen, status, a.akte.tabelle);
  aendern(satz);
  if (int status = satz.Update(); status != ISAM_OK)
    return Fehler(Schritt::Aendern, status, a.akte.tabelle);
  return {};
}

// An amount brought to whole cents, halves away from zero.
double Cent(double betrag);

// An amount of a record that a step corrects or copies, within the largest amount: a damaged
// record refuses the step (Verweigert) with the record named ("STAMM (Akte 4711/09)"); the
// unit of the step (AlsEinheit) rolls back what it wrote.
double GespeicherterBetrag(const Record& satz, int offset, std::string_view was,
                           std::string_view welcher);

// The refusal of an invoice whose debit posting carries the cancel mark already, before anything
// of it is written: meldung set and Gemeldet; not found and a readable posting are no refusal,
// another failed read is Lesen.
Ausgang SchonStorniert(const Auftrag& a, const Tripel& buchungen, Rechnung& r);

}  // namespace kvi::notarstorno
