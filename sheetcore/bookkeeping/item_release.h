// What a cancelled or dropped invoice billed is released: its billable activities (TODOJOUR),
// single costs (PKELE), single fees (PGEBUE) and taxable disbursements (STPFL), its assignments to
// account postings (RECHZUR) and its travel costs (RECHRK with REISEKO). Under an invoice-number
// link with a successor the items, activities and travel costs pass to the successor's number
// instead and stay billed. The lawyer's and the notary's cancellations and proposal undos share
// these walks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_access.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"

namespace kvi::buchhaltung {

// Where an item table keeps the billed flag ('1' billed, '0' open), the invoice number and the
// invoice date (a day number of 2 bytes or a database date of 4).
struct PostenFelder {
  TRECORDFIELD abgerechnet{};
  TRECORDFIELD rechnung{};
  TRECORDFIELD datum{};
};
// Single fees and single costs: at 22, 23 and 33.
PostenFelder FestePostenFelder();
// By name in the record definition of `satz`; false when it lacks one of them.
bool PostenFelderNachNamen(const Record& satz, const char* abgerechnet, const char* rechnung,
                           const char* datum, PostenFelder& felder);

// The records of a table whose 10-character invoice number at `an` is `nummer` (blank-padded):
// one forward walk by the key of `satz` (get equal with the number, then get next while the
// record holds it) takes their record numbers (the first 4 bytes, the table's key 0); then each
// record is read by its number and handed to `behandeln(Record&)` once, which may change or
// delete it. Records it leaves unchanged are not met again, and a changed record that leaves the
// key does not move the walk. A failure it answers ends the walk; a read that fails with anything
// but "not found" is Lesen.
Ausgang RechnungsSaetze(Record& satz, int an, const std::string& nummer,
                        const std::function<Ausgang(Record&)>& behandeln);

// The billed items ('1') of invoice `nummer`, each changed by `aendern` and updated (a failed
// update is Aendern); open items stay as they are.
Ausgang AbgerechneteAendern(Record& satz, const PostenFelder& f, std::string_view nummer,
                            const std::function<void(Record&)>& aendern);

// The billed items of invoice `nummer`: released (flag '0', number blank, date empty), or, with
// a successor number, carried over to it (flag and date kept).
Ausgang PostenFreigeben(Record& satz, const PostenFelder& f, std::string_view nummer,
                        std::string_view nachfolger);

// The billed taxable disbursements (STPFL) of invoice `nummer`: released (flag '0', number
// blank, date empty), their VAT taken into the invoice (D_STPFLRUST) set to 0 and, with
// `resteNeu`, each remaining amount (gross, net, VAT) again the total less the paid. A layout
// without these fields is Lesen.
Ausgang SteuerpflichtigeFreigeben(Record& satz, std::string_view nummer, bool resteNeu);

// The tables of the assignments of an invoice to account postings (RECHZUR) as a caller names
// them.
struct ZuordnungsTabellen {
  Record& zuordnung;               // the assignments
  Record& buchung;                 // the account postings they assign
  Record* beiseite = nullptr;      // receivables set aside; none: such a receivable stays aside
  Record* forderung = nullptr;     // the receivables it goes back into (its key number inserts)
  bool ohneBuchungBleibt = false;  // an assignment whose posting is missing stays (else Lesen)
  // Learns the numbers (D_MANR) the receivables that came back were given, in their order.
  std::vector<int32_t>* zurueckNummern = nullptr;
};

// Each assignment of invoice `nummer` whose posting is still marked as assigned (1 at 64): the
// mark is taken off the posting, the assignment deleted, and a receivable it set aside
// (D_RZ_MALFD neither 0 nor four blanks) goes back into the receivables with a new number when
// the caller names both tables. An assignment whose posting is not marked stays. `zurueck`
// learns whether a receivable came back.
Ausgang ZuordnungenAufheben(const ZuordnungsTabellen& t, std::string_view nummer, bool& zurueck);

// Each travel cost (in `reise`, linked by `link`) that invoice `nummer` billed: released, or
// carried over to `nachfolger` with a new link inserted through `neu`; the old link is deleted.
// A travel cost billed on another number (or on none) keeps its number, and its link stays
// unless `jederVerweis`: a discarded proposal leaves no link of its number behind (a later
// invoice under that number would find another invoice's travel cost linked to it).
Ausgang ReisekostenFreigeben(Record& link, Record& reise, Record& neu, std::string_view nummer,
                             std::string_view nachfolger, bool jederVerweis = false);

// The key of a record with a 32-bit number as its key, the rest filled with `fuellung`.
void NummerSchluessel(Record& satz, int32_t nummer, char fuellung);

}  // namespace kvi::buchhaltung
