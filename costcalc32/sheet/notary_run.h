// What the recalculations of the KostO sheet (sheet_recalc.h) and of the GNotKG sheet
// (gnotkg_recalc.h) share: one running total of the instance and the handlers of the lines that
// both sheets treat alike, by the class of the line (notary_line_class.h): disbursements, court
// and outside costs, payments, shares, sub-total, VAT and end sum; and the run over the lines of
// the instance that reads each line, hands it to its handler, takes it into the VAT base and
// keeps it when it changed.
#pragma once

#include <functional>

#include "costcalc32/sheet/instance_range.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_line_class.h"
#include "sheetcore/sheet_line/sheet_rows.h"

namespace kvi {

// The running sums of one run that both sheets keep; all start at 0.
struct NotarSummen {
  explicit NotarSummen(Stpg stpg) : mwstAbzug(stpg) {}

  double basis = 0;      // the base of the shares: fees and disbursements subject to VAT (KostO:
                         // the fee base, GNotKG: the net sum); replaced by a percentage share
  double laufend = 0;    // every amount, VAT and payments too: sub-total, VAT base, end sum;
                         // replaced by a share
  double fremd = 0;      // court costs and outside costs
  double zahlungen = 0;  // payments received
  // The court costs, outside costs and payments above the last share line, which the share
  // left out of the running total: the sub-totals below the share start anew from it, the end
  // sum takes them whole (each row of the instance counts once).
  double vorDemAnteil = 0;
  // The part of `laufend` that bears no VAT, the VAT that taxable disbursements contain and the
  // VAT lines, wherever they stand above the VAT line; the run takes every line into it.
  MwstBasisAbzug mwstAbzug;

  // A disbursement as entered: the running total and the base of the shares.
  void Auslage(double betrag);
  // Court costs (converted ones too) and outside costs: the running total only, outside the base
  // of the shares and of the VAT.
  void Fremdkosten(double betrag);
  // A payment received: deducted after the VAT, never from its base.
  void Zahlung(double betrag);
  // What the end sum shows: the running total with the amounts above the last share line that
  // the share left out.
  double Endsumme() const { return laufend + vorDemAnteil; }
};

// Treats a line of a class that both sheets treat alike and answers true; false (the line
// untouched) for any other class. Disbursements subject to VAT ("aPOST" ... "sABWE", "aSTPG",
// "sRECH", "aSPAU"), court and outside costs and payments are summed as entered; a share line
// "oQ..." makes the running total the fraction of the base (the base stays), "oP..." makes base
// and running total the percentage (hundredths of a percent) of the base, each to the cent (a
// fraction over 0 leaves the line and the sums), and keeps the court costs, outside costs and
// payments above it for the end sum; the sub-total shows the running total, the end sum the
// running total with those amounts (NotarSummen::Endsumme); the VAT line gets the VAT of the
// running total at `mwstSatz` percent on the base of MwstBasisAbzug (the VAT of earlier VAT lines
// not taxed again), which joins the running total, and its text states that rate. An amount that
// does not fit its column leaves the line as it was and is kept in `fehler`.
bool GemeinsameZeile(NotarSummen& s, Notarklasse klasse, KostenBlattZeile& zeile, double mwstSatz,
                     Einwand& fehler);

// The handler of a line in a run: its class, the line (which the run keeps when it changed) and
// its index.
using NotarBehandlung = std::function<void(Notarklasse klasse, KostenBlattZeile& zeile, int index)>;

// The main pass over the lines of `bereich`: each line is read, handed to `behandeln`, taken into
// the VAT base of `s` and kept when it changed; then the share lines behind the last end sum of
// the sheet follow the base, the court costs and the payments (AnteileHinterDerInstanz; an
// amount that does not fit is kept in `fehler`). The list is not written yet
// (BlattZeilen::Abgleichen).
void InstanzDurchlaufen(BlattZeilen& zeilen, const InstanzBereich& bereich, NotarSummen& s,
                        const NotarBehandlung& behandeln, Einwand& fehler);

}  // namespace kvi
