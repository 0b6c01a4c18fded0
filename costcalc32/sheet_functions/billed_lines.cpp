// The lines of records billed since the sheet served an earlier invoice, removed before the next
// invoice is prepared from it: payments and court costs whose postings of the file account are
// marked billed, collection fees of escrow payouts whose movements are marked, travel lines whose
// travel records carry an invoice number, and the taxable disbursements. Each is one step of the
// per-instance walk: every instance in which the step met a line of its kind is recalculated
// once, and the last line is selected. A record that can not be read keeps its line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/office_records/account_postings.h"
#include "sheetcore/office_records/billing_marks.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::kosto_funktion {

namespace {

// Removes line `i` with the rows of its position above it (as many as its row number says, never
// an instance header); the walk goes on with the line that followed, which is also the line of
// the change.
Schritt PositionEntfernen(TListBox& blatt, int i, const KostenBlattZeile& zeile) {
  blatt.DeleteString(i);
  const int weiter = DarueberEntfernen(blatt, i, ZeilenNummerInPosition(zeile));
  return {weiter, weiter};
}

// The step of a line of the kind a sub-function examines: removed with its position when
// `abgerechnet` says its record is billed, else passed over; either way its instance is
// recalculated.
template <class Abgerechnet>
Schritt ZeileDerArt(TListBox& blatt, int i, const KostenBlattZeile& zeile,
                    Abgerechnet abgerechnet) {
  if (abgerechnet()) return PositionEntfernen(blatt, i, zeile);
  return {i + 1, i};
}

// The record whose number line `zeile` carries at 97-108, read by that number.
bool SatzDerZeileLesen(Record& satz, const KostenBlattZeile& zeile) {
  return SatzLesen(satz, SpaltenGanzzahl(zeile.Feld(kSpalteSatzNummer)));
}

// A collection-fee block whose payouts have all left: its heading "_HEBE" (row 0) at the end of
// the sheet or before a line that is no collection-fee row.
bool LeererHebeKopf(const TListBox& blatt, int i, const KostenBlattZeile& zeile) {
  if (!zeile.KennungIst(kennung::kHebeKopf) || zeile.ZeilenNummer() != '0') return false;
  KostenBlattZeile naechste;
  return !ZeileLesen(blatt, i + 1, naechste) ||
         !IstPosition(naechste.Kennung(), kennung::kHebegebuehr);
}

}  // namespace

// Sub-function 16: payments "sZAHL" and court costs "aGERI" taken from postings of the file
// account ("MAND3" at 81) whose postings are billed now (their invoice assignment is 1) leave the
// sheet, a shared court cost with its text row.
// Items (E): 1 sheet field, 2 posting table, 3 record definition, 4 key number (literals), 5
// account number (integer), recalculation 6 VAT rate, 7 region text, 8 table version, 9 region
// percentage, 10 sheet currency.
int AbgerechneteBuchungenEntfernen(const Aufruf& a) {
  return AbgerechneteBuchungenEntfernen(a, KostoRechnung(a, NachrechnenAb(6)));
}

int AbgerechneteBuchungenEntfernen(const Aufruf& a, const InstanzRechnung& rechnen) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt.List()) return kDone;
  std::optional<Record> buchungen = TabelleDerItems(a, 2);
  if (!buchungen) return kFailed;
  const int32_t konto = MaskenKennzahl(a, 5, kE);
  InstanzweiseGehen(
      blatt, rechnen, [&](TListBox& liste, int i, const KostenBlattZeile& zeile) -> Schritt {
        if (!IstKontoZeile(zeile)) return {i + 1};
        return ZeileDerArt(liste, i, zeile,
                           [&] { return BuchungAbgerechnet(*buchungen, konto, zeile); });
      });
  return kDone;
}

// Sub-function 24: collection fees of escrow payouts ("aHEBE" marked 'M' at 96) whose movements
// are billed now (their mark field reads "1") leave the sheet with the rows of their position
// above them. Afterwards a heading "_HEBE" that no collection-fee row follows any more leaves as
// well.
// Items (E): 1 sheet field, 2 escrow-movement table, 3 record definition, 4 key number, 5 field
// number of the mark (literals), recalculation 6-10 as for sub-function 16.
int AbgerechneteHebegebuehrenEntfernen(const Aufruf& a) {
  return AbgerechneteHebegebuehrenEntfernen(a, KostoRechnung(a, NachrechnenAb(6)));
}

int AbgerechneteHebegebuehrenEntfernen(const Aufruf& a, const InstanzRechnung& rechnen) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  std::optional<Record> bewegungen = TabelleDerItems(a, 2);
  if (!bewegungen) return kFailed;
  TRECORDFIELD marke{};
  if (!FeldAusArgument(a.Maske(), *bewegungen, a.Zahl(5), 0, marke)) return kFailed;
  InstanzweiseGehen(blatt, rechnen,
                    [&](TListBox& l, int i, const KostenBlattZeile& zeile) -> Schritt {
                      if (!zeile.KennungIst(kennung::kHebegebuehr) ||
                          zeile.Zeichen(kSpalteTreuhandMarke.start) != kTreuhandMarkeAuszahlung)
                        return {i + 1};
                      return ZeileDerArt(l, i, zeile, [&] {
                        return SatzDerZeileLesen(*bewegungen, zeile) &&
                               TrimEnd(bewegungen->Text(marke.offset, marke.length)) == "1";
                      });
                    });
  bool entfernt = false;
  KostenBlattZeile zeile;
  for (int i = 0; ZeileLesen(*liste, i, zeile);) {
    if (LeererHebeKopf(*liste, i, zeile)) {
      liste->DeleteString(i);
      entfernt = true;
    } else {
      ++i;
    }
  }
  if (entfernt) liste->SetSelIndex(liste->GetCount() - 1);
  return kDone;
}

// Sub-function 26: travel lines ("aFAHR" with "REISE" at 81) whose travel records carry an
// invoice number now (their mark of 10 characters is not blank) leave the sheet.
// Items (E): 1 sheet field, 2 travel-record table, 3 record definition, 4 key number, 5 field
// number of the mark (literals), recalculation 6-10 as for sub-function 16.
int AbgerechneteReisenEntfernen(const Aufruf& a) {
  return AbgerechneteReisenEntfernen(a, KostoRechnung(a, NachrechnenAb(6)));
}

int AbgerechneteReisenEntfernen(const Aufruf& a, const InstanzRechnung& rechnen) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt.List()) return kDone;
  std::optional<Record> reisen = TabelleDerItems(a, 2);
  if (!reisen) return kFailed;
  Abrechnungsmarke marke{{}, std::string(kRechnungsMarke, ' ')};
  if (!FeldAusArgument(a.Maske(), *reisen, a.Zahl(5), 0, marke.feld)) return kFailed;
  InstanzweiseGehen(
      blatt, rechnen, [&](TListBox& l, int i, const KostenBlattZeile& zeile) -> Schritt {
        if (!zeile.KennungIst(kennung::kFahrt) || zeile.Feld(kSpalteMarke) != marke::kReise)
          return {i + 1};
        return ZeileDerArt(l, i, zeile, [&] {
          return SatzDerZeileLesen(*reisen, zeile) && Markiert(*reisen, marke);
        });
      });
  return kDone;
}

// Sub-function 27: taxable-disbursement lines ("aSTPG" with "STPFL" at 81) whose disbursements
// are billed now (their flag D_STPFLABG reads '1', as the marking of a booked invoice leaves it)
// leave the sheet, when item 2 names that code; with any other code nothing changes. A
// disbursement billed by no invoice, one entered after the last invoice among them, stays for
// the next, and so does a line whose record can not be read. Each instance that lost a line is
// recalculated.
// Items (E): 1 sheet field, 2 line code (literal), recalculation 3 VAT rate, 4 region text, 5
// table version, 6 region percentage, 7 sheet currency.
int SteuerpflichtigeEntfernen(const Aufruf& a) {
  return SteuerpflichtigeEntfernen(a, KostoRechnung(a, NachrechnenAb(3)));
}

int SteuerpflichtigeEntfernen(const Aufruf& a, const InstanzRechnung& rechnen) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt.List() || a.Literal(2) != kennung::kStpfAuslage) return kDone;
  Record auslagen(a.Maske(), kvi::tabelle::kSTPFL, kvi::tabelle::kSTPFLSA,
                  IndexSchluessel(a.Maske(), "I_STPFLNR"));
  AbrechnungsFelder felder;
  std::string fehlt;
  if (!JournalOderSteuerFelder(auslagen, felder, &fehlt))
    return FeldUnbekannt(a.Maske(), auslagen, fehlt.c_str(), 0, kFailed);
  InstanzweiseGehen(
      blatt, rechnen, [&](TListBox& l, int i, const KostenBlattZeile& zeile) -> Schritt {
        if (!zeile.KennungIst(kennung::kStpfAuslage) ||
            zeile.Feld(kSpalteMarke) != marke::kSteuerpflichtig ||
            !SatzDerZeileLesen(auslagen, zeile) || auslagen.Char(felder.flag.offset) != '1')
          return {i + 1};
        return PositionEntfernen(l, i, zeile);
      });
  return kDone;
}

}  // namespace kvi::kosto_funktion
