// What the sub-functions of KaViKosKostenBlattFuellen share: the cost mask, the regional factor,
// the value of an entry mask, the record numbers taken, the rows of a position, the insertion
// point and the closing recalculation.
#include "costcalc32/sheet_fill/sheet_fill.h"

#include <string>

#include "common/gate.h"
#include "common/record_numbers.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/sheet_recalc.h"
#include "costcalc32/sheet/whole_step.h"

namespace kvi::kosto_fuellen {

// Null without a calling mask; otherwise the mask at level kK as seen from the caller.
CKVI_Window* KostenMaske(const Aufruf& a) {
  return a.Maske() ? a.Maske()->MaskAtLevel(kK) : nullptr;
}

// The percentage is read only when the region text starts with 'O'. An empty or different region
// gives 1.0, whatever the percentage field holds.
double RegionalerFaktor(const Aufruf& a, const Posten& region, const Posten& prozent) {
  const std::string text = a.Text(region.item, region.ebene, 5);
  return text.starts_with('O') ? RegionFaktor(text, MaskenZahl(a, prozent.item, prozent.ebene,
                                                               "Der Prozentsatz", kJederBetrag)
                                                        .Wert())
                               : 1.0;
}

// True for a EUR sheet with another table version, an empty one included; ("EUR", "EUR") gives
// false.
bool MitDMKopie(std::string_view waehrung, std::string_view tabelle) {
  return waehrung == "EUR" && tabelle != "EUR";
}

// The empty case is caught first because indexing an empty string_view is undefined.
char TabellenBuchstabe(std::string_view tabelle) {
  return tabelle.empty() ? '\0' : tabelle[0];
}

// True once the numbers are appended. An exception on the way is reported as lack of memory and
// becomes false, so the caller has to check the result.
bool SatzNummernAnhaengen(const Aufruf& a, int anzahl, int liste, const std::vector<int32_t>& neu,
                          int ebene) {
  try {
    RecordNumbers(a.Maske(), ebene, a.Feld(anzahl), a.Feld(liste)).Append(neu);
    return true;
  } catch (...) {
    Report(a.Maske(), kMsgNoMemory);
    return false;
  }
}

// Only recalculates; the changed flag and the selection are left to Nachrechnen.
bool InstanzNachrechnen(const Aufruf& a, const FieldInfo& blatt, int zeile,
                        const NachrechnenPosten& p) {
  const double mwst =
      MaskenZahl(a, p.mwst.item, p.mwst.ebene, "Der Umsatzsteuersatz", kMwstSatz).Wert();
  // Kept in locals because the call below gets pointers into both strings.
  const std::string tabelle = a.Text(p.tabelle.item, p.tabelle.ebene, 4);
  const std::string waehrung = a.Text(p.waehrung.item, p.waehrung.ebene, 4);
  return KostenBlattRechnen(a.Maske(), blatt.Info(), mwst, zeile,
                            RegionalerFaktor(a, p.region, p.prozent), tabelle.c_str(),
                            waehrung.c_str()) == kDone;
}

// Closing step after a change to the sheet; `aktuell` is the line to select. False means only that
// a recalculation was refused: without a list, or with nothing behind the line, the result is
// true.
bool Nachrechnen(const Aufruf& a, const FieldInfo& blatt, int aktuell, const NachrechnenPosten& p,
                 BeiVerweigerung bei, Blattstand stand) {
  TListBox* liste = blatt.List();
  if (!liste) return true;
  bool gerechnet = true;
  const bool folgen = aktuell < liste->GetCount() - 1;
  if (folgen) gerechnet = InstanzNachrechnen(a, blatt, aktuell, p);
  // The sheet changed when the step changed it or the recalculation ran, also where the step's
  // line is the last one and nothing is recalculated.
  const bool veraendert = stand == Blattstand::Veraendert || folgen;
  // After a refusal the flag is set only under Behalten, where the change stays in the sheet. A
  // caller that takes its step back must not leave the flag set.
  if (veraendert && (gerechnet || bei == BeiVerweigerung::Behalten) && p.geaendert)
    a.LongSchreiben(p.geaendert->item, p.geaendert->ebene, 1);
  liste->SetSelIndex(aktuell);
  return gerechnet;
}

// Insertion, recalculation and record numbers as one step, kept whole or not at all.
bool AufnehmenUndNachrechnen(const Aufruf& a, const FieldInfo& blatt,
                             const std::function<int()>& einfuegen, const NachrechnenPosten& p,
                             int anzahl, int liste, const std::vector<int32_t>& neu, int ebene) {
  TListBox* zeilen = blatt.List();
  if (!zeilen) return true;
  // `einfuegen` runs inside the step, so a refused recalculation takes its lines back as well; the
  // line it returns becomes `aktuell`. Inserting before this call would put the lines outside what
  // is undone.
  return AufnehmenGanzOderNicht(
             a.Maske(), *zeilen,
             [&] { return Nachrechnen(a, blatt, einfuegen(), p, BeiVerweigerung::Zuruecknehmen); },
             RecordNumbers(a.Maske(), ebene, a.Feld(anzahl), a.Feld(liste)), neu, kFailed) == kDone;
}

}  // namespace kvi::kosto_fuellen
