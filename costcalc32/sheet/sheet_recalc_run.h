// One run of the KostO sheet recalculation (sheet_recalc.h) as its line handlers share it: the
// lines, the sheet's currency and table, the bounds of the instance, the value table and the
// running sums. sheet_recalc.cpp holds the run, the value lines and the fee lines;
// sheet_recalc_totals.cpp the collection fees, the amount lines, the shares and totals and the
// passes after the instance.
#pragma once

#include <deque>
#include <string>

#include "costcalc32/sheet/instance_range.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/notary_run.h"
#include "sheetcore/sheet_line/sheet_rows.h"

namespace kvi::kosto {

// The sheet currency and the table of a run.
struct Blatt {
  std::string waehrung;           // the currency text, written into the texts of the lines
  char code = ' ';                // the table code as the caller gave it
  bool dm = false;                // a DM sheet
  bool dmTabelleAufEuro = false;  // an EUR sheet priced with a DM table: values and fees in DM
  // The table a fee line is priced with: on a DM sheet A, else N (also for the code E); on any
  // other sheet E, A, else N.
  char tabelle = 'N';
};

// A value line of the run: its value in the sheet currency, its DM value (a DM table on an EUR
// sheet; else the value again) and its index.
struct Wert {
  double wert = 0;
  double wertDM = 0;
  int zeile = 0;
};

// The running sums of a run; all start at 0. The shared ones (notary_run.h): `basis` is the fee
// base (fees, collection fees and their corrections, disbursements: the shares), `laufend` the
// running total (sub-total, VAT base, end sum; for an instance not closed yet what it adds to the
// grand total), `fremd` the court costs and outside costs, `zahlungen` the payments; the VAT base
// leaves out court and outside costs, payments and the VAT of earlier VAT lines and takes the VAT
// that taxable disbursements contain once.
struct Summen : NotarSummen {
  Summen() : NotarSummen(Stpg::MitEnthaltenerMwst) {}
  double hebeGebuehren = 0;  // collection fees of the current collection block
  double hebeBetrag = 0;     // amounts paid out in the current block, in the sheet currency
  double hebeBetragDM = 0;   // the same in DM (a DM table on an EUR sheet)
  double hebeGesamt = 0;     // the collection fee on the block's total
};

struct Lauf {
  Lauf(CKVI_Window* maske, TListBox& liste) : maske(maske), zeilen(liste) {}

  CKVI_Window* maske;
  BlattZeilen zeilen;
  double mwstSatz = 0;
  double faktor = 1.0;  // the regional factor of the caller
  Blatt blatt;
  InstanzBereich bereich;  // the lines of the run
  Summen summen;
  std::deque<Wert> werte;  // the value lines met so far, the nearest last; the ten nearest kept
  // The first amount of the run that did not fit its column: the run then writes no line.
  Einwand fehler;

  // The nearest value line above the current line; null when none was met.
  const Wert* NaechsterWert() const { return werte.empty() ? nullptr : &werte.back(); }
  // A computed fee rounded: up to the next 0.10 when it is computed in DM, else to the cent.
  double GebuehrRunden(double gebuehr) const;
  // A fee of a DM table on an EUR sheet in EUR (Betrag_DM "DE"); on any other sheet unchanged.
  double InBlattwaehrung(double gebuehr) const;
  // The lowest fee of the table: 10 EUR (table E), 15 DM (table A), 20 DM (table N).
  double Mindestgebuehr() const;
};

// The handlers of the collection lines of the main pass (sheet_recalc_totals.cpp); the amount
// lines, shares, sub-total, VAT and end sum are those both sheets share (GemeinsameZeile). Each
// treats `zeile`, which the run keeps afterwards.
void HebeZeile(Lauf& lauf, KostenBlattZeile& zeile, int index);
void HebeBlockBeginnen(Lauf& lauf);
void HebeSummenText(Lauf& lauf, KostenBlattZeile& zeile);
void HebeKorrektur(Lauf& lauf, KostenBlattZeile& zeile);

}  // namespace kvi::kosto
