// What a cancelled invoice billed is released: its billable activities (TODOJOUR), single costs
// (PKELE), single fees (PGEBUE) and taxable disbursements (STPFL), its assignments to account
// postings (RECHZUR) with the receivables they set aside, and its travel costs (RECHRK with
// REISEKO). Under an invoice-number link with a successor the items, activities and travel costs
// pass to the successor's number instead and stay billed. A credit note changes none of them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/record_access.h"
#include "feecalc32/cancellation/cancellation.h"

namespace kvi::storno {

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

// The records of a table whose 10-character invoice number at `an` is `nummer` (blank-padded),
// walked by the key of the table that finds them by that number: `behandeln(geaendert)` sets
// `geaendert` when it changed or deleted the record in hand (the walk then starts again at the
// first record that still carries the number) and leaves it otherwise (the walk goes on with
// the next); a failure it answers ends the walk.
template <class Behandeln>
Ausgang RechnungsSaetze(Record& satz, int an, const std::string& nummer, Behandeln behandeln) {
  auto erster = [&] {
    satz.FillKey(' ');
    satz.SetKey(0, nummer);
    return satz.Read(ISAM_GET_EQUAL);
  };
  for (int status = erster();
       status == ISAM_OK && satz.Bytes(an, buchhaltung::kRechnungsNummerLaenge) == nummer;) {
    bool geaendert = false;
    if (Ausgang e = behandeln(geaendert); !e.Gut()) return e;
    status = geaendert ? erster() : satz.Read(ISAM_GET_NEXT);
  }
  return {};
}

// The billed items ('1') of invoice `nummer`, each changed by `aendern` and updated (a failed
// update is Aendern); open items stay as they are.
Ausgang AbgerechneteAendern(Record& satz, const PostenFelder& f, std::string_view nummer,
                            const std::function<void()>& aendern);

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
};

// Each assignment of invoice `nummer` whose posting is still marked as assigned (1 at 64): the
// mark is taken off the posting, the assignment deleted, and a receivable it set aside
// (D_RZ_MALFD neither 0 nor four blanks) goes back into the receivables with a new number when
// the caller names both tables. An assignment whose posting is not marked stays. `zurueck`
// learns whether a receivable came back.
Ausgang ZuordnungenAufheben(const ZuordnungsTabellen& t, std::string_view nummer, bool& zurueck);

// Each travel cost (in `reise`, linked by `link`) that invoice `nummer` billed: released, or
// carried over to `nachfolger` with a new link inserted through `neu`; the old link is deleted.
// A travel cost billed on another number and its link stay.
Ausgang ReisekostenFreigeben(Record& link, Record& reise, Record& neu, std::string_view nummer,
                             std::string_view nachfolger);

// TODOJOUR, PKELE, PGEBUE: released or handed to the successor. STPFL: always released, its VAT
// taken into the invoice set to 0 and, in posting modes other than '1', each remaining amount
// (gross, net, VAT) again the total less the paid.
Ausgang PostenSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r);

// RECHZUR, with the posting table of items 3 to 5 and its companion (the set-aside receivables)
// in the triple behind it. Each assignment of the invoice whose posting is still marked as
// assigned: the mark is taken off the posting, the assignment deleted, and a receivable it set
// aside goes back into the receivables. When one came back, the invoice's receivable of the
// debtor is deleted. An assignment whose posting is not marked stays.
Ausgang ZuordnungsSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r, const Lauf& lauf);

// RECHRK, with its companion (the travel costs) in the triple behind it. Each travel cost billed
// on the invoice is released, or carried over to the successor together with a new link; the
// old link is deleted. A travel cost billed on another number and its link stay.
Ausgang ReisekostenSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r);

}  // namespace kvi::storno
