// The record-number lists of a booking: the numbers of the records a sheet bills, collected from
// its lines for the host, and one number taken out of such a list again.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/gate.h"
#include "common/record_numbers.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/office_records/account_postings.h"

namespace kvi::kosto_funktion {

namespace {

// What sub-function 14 collects, by its mode.
enum Sammlung : long { kKontoBuchungen = 0, kTreuhand = 1, kReisen = 2, kSteuerpflichtige = 3 };

// The record number that line `zeile` refers to, when it is one of the lines that mode `modus`
// collects.
std::optional<int32_t> GesammelteNummer(long modus, const KostenBlattZeile& zeile) {
  switch (modus) {
    case kKontoBuchungen:
      // The lines made from postings of the file account, found by the codes and the origin
      // those lines carry, not by a class.
      // A posting's line counter has 16 bits: a number above 65535 is refused (it would mark
      // another posting billed), as every reader of such a line refuses it.
      if ((zeile.KennungIst(kennung::kGerichtskosten) || zeile.KennungIst(kennung::kZahlung)) &&
          VonKontoBuchung(zeile))
        return BuchungsZaehler(zeile);
      break;
    case kTreuhand:
      if (zeile.KennungIst(kennung::kHebegebuehr) &&
          zeile.Zeichen(kSpalteTreuhandMarke.start) == kTreuhandMarkeAuszahlung)
        return SpaltenGanzzahl(zeile.Feld(kSpalteSatzNummer));
      break;
    case kReisen:
      if (zeile.KennungIst(kennung::kFahrt) && zeile.Feld(kSpalteMarke) == marke::kReise)
        return SpaltenGanzzahl(zeile.Feld(kSpalteSatzNummer));
      break;
    case kSteuerpflichtige:
      if (zeile.KennungIst(kennung::kStpfAuslage) &&
          zeile.Feld(kSpalteMarke) == marke::kSteuerpflichtig)
        return SpaltenGanzzahl(zeile.Feld(kSpalteSatzNummer));
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

// Sub-function 14: the record numbers of the lines of one kind, in sheet order, into a new list
// of n elements (zero-filled behind the lines found; the first n lines when there are more) that
// the cost mask keeps: mode 0 the postings of the file account that payments and court costs
// came from ("aGERI" or "sZAHL" with "MAND3" at 81), with a second list of the day numbers of
// their dates (87-96); mode 1 the escrow movements of collection fees ("aHEBE" marked 'M' at 96);
// mode 2 the travel records ("aFAHR", "REISE"); mode 3 the taxable disbursements ("aSTPG",
// "STPFL"); any other mode a list of zeros. A list the field held before is released. A capacity
// larger than the sheet has lines is cut to that number (no more lines can fill it; the host's
// further elements read 0 as a list's missing elements do). A posting's number above 65535 is
// refused before anything is made.
// Items: 1 sheet field (E), 2 mode (literal), 3 capacity n (integer, E), 4 list (integer, P;
// mode 0 the day numbers), 5 list of the postings (integer, P; mode 0).
int SatzNummernSammeln(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  const int32_t n = std::min(MaskenKennzahl(a, 3, kE), static_cast<int32_t>(liste->GetCount()));
  if (n <= 0) return kDone;
  const long modus = a.Zahl(2);

  RecordNumberArray nummern, tage;
  KostenBlattZeile zeile;
  for (int i = 0; nummern.size() < static_cast<std::size_t>(n) && ZeileLesen(*liste, i, zeile);
       ++i) {
    const std::optional<int32_t> nummer = GesammelteNummer(modus, zeile);
    if (!nummer) continue;
    nummern.push_back(*nummer);
    // Only a posting's line holds a date at 87-96; the other kinds hold their own columns there.
    if (modus == kKontoBuchungen) tage.push_back(BuchungsTag(zeile));
  }
  nummern.resize(static_cast<std::size_t>(n), 0);
  tage.resize(static_cast<std::size_t>(n), 0);
  if (modus != kKontoBuchungen) {
    ReplaceFieldObject(a.Maske(), kP, a.Feld(4), Carry(std::move(nummern)));
    return kDone;
  }
  ReplaceFieldArrays(a.Maske(), kP, {a.Feld(4), std::move(tage)}, {a.Feld(5), std::move(nummern)});
  return kDone;
}

// Sub-function 21: the number x taken out of a record-number list, as often as it stands there;
// the list keeps the other numbers in their order (none: the list goes and its field holds 0)
// and the count field their number. A list without x stays as it is; so does an empty one. A
// count beyond the list is refused before anything changes.
// Items (E): 1 the number x, 2 count, 3 list (integers).
int SatzNummerEntfernen(const Aufruf& a) {
  const RecordNumbers liste(a.Maske(), kE, a.Feld(2), a.Feld(3));
  if (liste.Count() <= 0) return kDone;
  if (!liste.CountFits("Anzahl der Satznummern")) return kFailed;
  std::vector<int32_t> nummern = liste.Entries();
  const auto weg = std::remove(nummern.begin(), nummern.end(), MaskenKennzahl(a, 1, kE));
  if (weg == nummern.end()) return kDone;
  nummern.erase(weg, nummern.end());
  liste.Replace(std::move(nummern));
  return kDone;
}

}  // namespace kvi::kosto_funktion
