// The instance a notary recalculation runs over, and what the KostO and the GNotKG recalculation
// both do after their run over it: the share lines behind the last end sum of the sheet, the
// title of the instance's end line and the grand total.
#pragma once

#include <functional>
#include <string>

#include "sheetcore/sheet_line/sheet_rows.h"

namespace kvi {

// The lines of a run: from the first instance header "_INST" (row '0') at or above the changed
// line (line 0 without one) to the first end line "eNDSU" or header at or below it (the last
// line when none follows, line 0 for a line behind the sheet).
struct InstanzBereich {
  int start = 0;
  int ende = 0;
  bool kopfGefunden = false;  // an "_INST" line heads the run
  std::string titel;          // the first 15 characters of that header
};
InstanzBereich InstanzBereichSuchen(const BlattZeilen& zeilen, int line);

// The share lines behind the last end sum or grand total of the sheet, when at least three lines
// follow the run: the court costs "aGERI" and payments "sZAHL" above the run (with a header
// found) join `fremd` and `zahlungen`; then each share line from the run's end (or the last end
// sum, whichever is lower) to the end of the sheet takes the share of `basis` ("oP": its
// percentage, rounded to the cent; "oQ": the share amount it was built with) and shows it with
// `fremd` and `zahlungen` added.
void AnteileHinterDerInstanz(BlattZeilen& zeilen, const InstanzBereich& bereich, double& basis,
                             double& fremd, double& zahlungen, Einwand& fehler);

// Reads line `i` of a sheet into `zeile`; false when there is none.
using ZeilenLeser = std::function<bool(int i, KostenBlattZeile& zeile)>;

// The court costs, outside costs and payments of the instance whose header is line `kopf` (-1
// for a sheet without one) that stand above its last share line before line `bis` (excluded):
// the share leaves them out of the running total and the sub-totals below it, the end sum takes
// them whole. 0 without a share line.
double VorDemAnteilGezeigt(const ZeilenLeser& lesen, int kopf, int bis);
// The running total of the instance whose header is line `kopf`, up to line `bis` (excluded), as
// its end sum would show it: each amount row added (notary_line_class.h, IstBetrag), a VAT line
// added, a sub-total or a share line the new running total; the court costs, outside costs and
// payments above the last share line, which the share leaves out, added whole.
double LaufendeSummeWieGezeigt(const ZeilenLeser& lesen, int kopf, int bis);
// What a grand total at line `gesamt` adds up as the lines above it show them: the end sums, and
// the running total of an instance right above it that no end line closes.
double GesamtsummeWieGezeigt(const ZeilenLeser& lesen, int gesamt);

// With a header found: the run's end line gets the instance title in columns 9-23, and every
// grand total "gESAM" the sum of the end lines above it; an instance right above it that no end
// line closes joins it with its running total: `offen` (the run's) when the run went through that
// instance, else the running total its lines show (whichever instance the run recalculated). An
// amount that does not fit its column is kept in `fehler` (the lines stay as they were), as the
// writers of notary_line.h keep it.
void EndsummenUndGesamtsumme(BlattZeilen& zeilen, const InstanzBereich& bereich, double offen,
                             Einwand& fehler);

}  // namespace kvi
