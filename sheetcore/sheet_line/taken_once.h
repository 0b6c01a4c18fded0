// Taken once. A step that takes something that exists outside a cost sheet into it (a posting
// of the file's account, a payout of the escrow movement list, a travel record, an advance,
// interim or earlier invoice, the VAT increase of an invoice, the disbursements of an earlier
// invoice, a legal-aid deduction, the pages of a copy, a time bill, ...) takes each item once:
// called again with the same selection it changes nothing and says so; of a selection with some
// new items it takes only those.
//
// What decides "already taken" is kept in the target: every line such a step writes carries the
// origin of its item in fixed columns (the mark of its records at 81 and the record number at
// 97, or the invoice number at 107), and the sheet's lines are read for it (Uebernommen over the
// sheet and a Herkunft). A target that is not the sheet (the copy records assigned to a mark,
// the entries attached to an instance, the share records of payments) gives its keys itself.
// Never the host's list (a list filled afresh has lost its marks) and never what one call
// remembers: the next call has only the target.
//
// A step written with it:
//   Uebernommen im(blatt, herkunft::kReise);            // what the sheet holds already
//   for (int index : auswahl)                           // the selected items that are new
//     if (im.Nehmen(schluesselDerListenzeile)) neu.push_back(index);
//   if (neu.empty()) return NichtsNeuesMelden(mask, "Reisekosten"), kDone;
// and takes `neu` alone (lines, record numbers, marks). Only items that come from records,
// rows and files are taken this way; what a user types (a fee entered by hand twice) is not.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// Where the lines of one kind of origin keep it: which lines carry it, and the key of the item
// on such a line.
struct Herkunft {
  bool (*traegt)(const KostenBlattZeile& zeile);
  std::string (*schluessel)(const KostenBlattZeile& zeile);
};

// The origins that the steps of both sheets write.
namespace herkunft {
// A posting of the file's account: "sZAHL", "aGERI" and its text row "AGERI" marked "MAND3" (or
// "MAND3P") at 81, the posting's record number at 97-106.
extern const Herkunft kKontoBuchung;
// A taxable (or VAT-exempt) disbursement record: "aSTPG" marked "STPFL", its number at 97-106.
extern const Herkunft kSteuerpflichtig;
// A travel record: "aREIS" (the lawyer's sheet) or "aFAHR" (the notary's) marked "REISE", its
// number at 97-108.
extern const Herkunft kReise;
// A payout of the escrow movement list: "AHEBE" or "aHEBE" marked 'M' at 96, the movement's
// record number at 97-108.
extern const Herkunft kTreuhandAuszahlung;
// An advance or interim invoice deducted ("sRECH", its title row "SRECH"), added as still open
// ("aRECH"), or raised by the VAT increase ("aREMW"): the invoice number at 107-116.
extern const Herkunft kRechnungAbzug;
extern const Herkunft kRechnungOffen;
extern const Herkunft kMwstErhoehung;
// The taxable disbursements of an earlier invoice ("aSTPF", "ASTPF"): its number at 107-116.
extern const Herkunft kAuslagenAusRechnung;
}  // namespace herkunft

// A key as lines and lists write it: without surrounding blanks, and a number without its
// leading zeros or blanks ("   301" and "000301" are "301").
std::string SchluesselNormal(std::string_view text);

class Uebernommen {
 public:
  // What lines [von, bis) of the sheet took from `herkunft` (bis below 0: to the end).
  Uebernommen(const TListBox& blatt, const Herkunft& herkunft, int von = 0, int bis = -1);
  // What a target that keeps its keys apart from the sheet holds.
  explicit Uebernommen(const std::vector<std::string>& schluessel);
  template <class Zahl>
  static Uebernommen AusNummern(const std::vector<Zahl>& nummern) {
    std::vector<std::string> schluessel;
    for (Zahl n : nummern) schluessel.push_back(std::to_string(n));
    return Uebernommen(schluessel);
  }

  bool Enthaelt(std::string_view schluessel) const;
  // True when the item of `schluessel` is new; it counts as taken from then on, so that an item
  // selected twice in one call goes in once. An item without a key (blank, or the record number
  // 0 that no record has) is always new.
  bool Nehmen(std::string_view schluessel);
  bool Leer() const { return schluessel_.empty(); }

 private:
  std::set<std::string, std::less<>> schluessel_;
};

// For items without a key of their own (a payment of a list by its date and amount), where two
// alike items are two items: the sheet's lines of `herkunft` in [von, bis) each stand for one
// taken item; Nehmen is false while an alike line is left to stand for the item, and true for
// every item beyond them.
class UebernommenGezaehlt {
 public:
  UebernommenGezaehlt(const TListBox& blatt, const Herkunft& herkunft, int von, int bis);
  // The keys of the items that a target other than the sheet holds, each standing for one item
  // (two equal entries of a table stand for two equal items).
  explicit UebernommenGezaehlt(const std::vector<std::string>& schluessel);
  bool Nehmen(std::string_view schluessel);

 private:
  std::multiset<std::string, std::less<>> schluessel_;
};

// True when `schluessel` names an item: neither blank nor the record number 0 that no record has.
bool HatSchluessel(std::string_view schluessel);
// A selected line of a list of records that names no record (its number column blank or 0) can
// neither be told from one taken before nor be marked with the invoice: the step refuses it
// before anything is taken, "<zeile> nennt keine Satznummer und kann nicht übernommen werden. Es
// wurde nichts geändert." (caption "Fehler"; `zeile` names the line for the clerk, "Die Zeile vom
// 05.12.2026"), and answers `result`.
int OhneSchluesselAbgelehnt(CKVI_Window* mask, std::string_view zeile, int result);

// The box of a call that found nothing new to take: "Die gewählten <was> stehen bereits im
// Kostenblatt. Es wurde nichts geändert." (caption "Systemmeldung"). The call counts as refused:
// the guard puts back what it did before, and the call answers what its handler answers. A step
// that took some items and found the others taken before says so with a plain notice instead.
void NichtsNeuesMelden(CKVI_Window* mask, std::string_view was);
// The same box with a text of the step's own words (ending "Es wurde nichts geändert.").
void NichtsNeuesMeldenText(CKVI_Window* mask, std::string_view text);

}  // namespace kvi
