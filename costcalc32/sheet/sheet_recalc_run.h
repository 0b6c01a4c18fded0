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

// The running sums of a run; all start at 0.
struct Summen {
  double gebuehrenBasis = 0;  // fees, collection fees and their corrections, disbursements: shares
  double laufend = 0;         // every amount, VAT and payments too: sub-total, VAT base, end sum
  double gebuehren = 0;       // fees and individual fees
  double hebeGebuehren = 0;   // collection fees of the current collection block
  double hebeBetrag = 0;      // amounts paid out in the current block, in the sheet currency
  double hebeBetragDM = 0;    // the same in DM (a DM table on an EUR sheet)
  double hebeGesamt = 0;      // the collection fee on the block's total
  double auslagen = 0;        // amount lines other than court costs and outside costs
  double fremd = 0;           // court costs and outside costs
  double mwst = 0;            // the VAT of the instance
  double zahlungen = 0;       // payments
  // The part of `laufend` that bears no VAT (court costs and outside costs paid in the client's
  // name, payments received) and the VAT that taxable disbursements contain, wherever they stand
  // above the VAT line; the run takes every line into it.
  MwstBasisAbzug mwstAbzug{Stpg::MitEnthaltenerMwst};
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

// The handlers of the lines of the main pass that are no value or fee lines, by line code
// (sheet_recalc_totals.cpp). Each treats `zeile`, which the run writes back afterwards.
void HebeZeile(Lauf& lauf, KostenBlattZeile& zeile, int index);
void HebeBlockBeginnen(Lauf& lauf, KostenBlattZeile& zeile, int index);
void AuslagenZeile(Lauf& lauf, KostenBlattZeile& zeile, int index);
void FremdkostenZeile(Lauf& lauf, KostenBlattZeile& zeile, int index);
void HebeSummenText(Lauf& lauf, KostenBlattZeile& zeile, int index);
void HebeKorrektur(Lauf& lauf, KostenBlattZeile& zeile, int index);
void AnteilZeile(Lauf& lauf, KostenBlattZeile& zeile, int index);
void ZwischensummeZeile(Lauf& lauf, KostenBlattZeile& zeile, int index);
void MwstZeile(Lauf& lauf, KostenBlattZeile& zeile, int index);
void ZahlungsZeile(Lauf& lauf, KostenBlattZeile& zeile, int index);
void EndsummeZeile(Lauf& lauf, KostenBlattZeile& zeile, int index);

// The passes after the main pass: the share lines behind the last end sum of the sheet, then
// (with the instance header found) the title of the end line and the grand total
// (instance_range.h).
void NachDerInstanz(Lauf& lauf);

}  // namespace kvi::kosto
