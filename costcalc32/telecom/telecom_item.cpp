// The telecommunication item of a KostO sheet, and a whole list selected.
#include <optional>
#include <string>

#include "common/gate.h"
#include "common/reporters.h"
#include "costcalc32/gnotkg_sheet/gnotkg_recalc.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "costcalc32/telecom/telecom.h"
#include "officecore3/dates.h"

namespace kvi::kosto_telefon {

namespace {

// The two rows of the item: the first text and, on the row with the amount, the day up to which
// the charges run between two texts. The KostO sheet cites §§ 137, 152 II 2 KostO, the GNotKG
// sheet Nr. 32004 KV.
struct Texte {
  const char* erste;
  const char* vorDemTag;
  const char* nachDemTag;
};
constexpr Texte kKostO = {"§§ 137, 152 II 2 KostO (Entgelt für Tele-",
                          "kommunikationsdienstleistungen bis zum ", ")"};
constexpr Texte kGNotKG = {"Entgelt für Telekommunikationsdienstleistungen bis", "zum ",
                           " gem. Nr. 32004 KV"};

std::vector<KostenBlattZeile> TelekommunikationsZeilen(const Texte& t, double betrag,
                                                       unsigned short bis,
                                                       const std::string& waehrung,
                                                       Einwand& fehler) {
  char datum[11] = {};
  JulianDateToString(datum, 10, bis);
  KostenBlattZeile erste = NotarZeile(t.erste, KennungGross(kennung::kTelefon), 0);
  KostenBlattZeile zweite =
      NotarZeile(std::string(t.vorDemTag) + datum + t.nachDemTag, kennung::kTelefon, 1);
  NotarBetragMitWaehrung(zweite, betrag, waehrung, fehler);
  return {erste, zweite};
}

// The charges of the item as they enter: never below 0 (charges lower no sum) and never wider
// than the amount columns; a refusal is shown and nothing changes.
std::optional<double> Entgelt(const Aufruf& a) {
  const Geprueft<double> betrag =
      MaskenZahl(a, 2, kE, "Das Entgelt", Zahlgrenzen{0, kGroessterZeilenBetrag});
  if (!betrag) {
    AblehnungMelden(a.Maske(), betrag.Fehler());
    return std::nullopt;
  }
  return *betrag;
}

// An amount other than 0 as the two rows of the item at the insertion point, and "1" into the
// parent's text field of item 4; the current index (the selected line, moved down by the rows),
// or none after the refusal of an amount that does not fit the amount columns.
std::optional<int> PostenEinfuegen(const Aufruf& a, TListBox& liste, const Texte& texte,
                                   double betrag, const std::string& waehrung) {
  if (betrag == 0) return liste.GetSelIndex();
  Einwand fehler;
  const std::vector<KostenBlattZeile> zeilen =
      TelekommunikationsZeilen(texte, betrag, ReadDate(a.Maske(), kE, a.Feld(3)), waehrung, fehler);
  if (fehler) {
    AblehnungMelden(a.Maske(), *fehler);
    return std::nullopt;
  }
  const int aktuell = AmEinfuegepunktEinfuegen(liste, zeilen);
  a.TextSchreiben(4, kP, "1");
  return aktuell;
}

}  // namespace

// Sub-function 0: an amount other than 0 goes into the sheet of the parent as the two rows of a
// telecommunication item ("ATELE" row 0, "aTELE" row 1), before the first row of the position
// of the selected line, and the parent's text field of item 4 learns "1". When lines follow the
// selected line, the instance is recalculated with the parent's VAT rate, region, table and
// currency. The integer field of item 10 learns 1 when the sheet changed: rows put in (also
// where no line follows them) or a recalculation (also for an amount of 0). The selected line
// stays selected.
// Items: 1 sheet field (parent), 2 amount, 3 day up to which the charges run, 4 text field
// (parent) receiving "1", 5 VAT rate (parent), 6 region text (parent), 7 table version
// (parent), 8 region percentage (parent), 9 sheet currency (parent), 10 integer field
// receiving 1 when the sheet changed.
int TelekommunikationEinfuegen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kP, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kP, kDone);
  const std::optional<double> betrag = Entgelt(a);
  if (!betrag) return kFailedNegative;
  const std::string waehrung = a.Text(9, kP, 4);
  const std::optional<int> aktuell = PostenEinfuegen(a, *liste, kKostO, *betrag, waehrung);
  if (!aktuell) return kFailedNegative;
  const Blattstand stand = *betrag != 0 ? Blattstand::Veraendert : Blattstand::Unveraendert;
  // Without a selected line nothing follows it.
  if (*aktuell < 0) {
    if (stand == Blattstand::Veraendert) a.LongSchreiben(10, kE, 1);
    return kDone;
  }
  const kosto_fuellen::NachrechnenPosten posten = {{5, kP}, {6, kP}, {8, kP},
                                                   {7, kP}, {9, kP}, Posten{10, kE}};
  kosto_fuellen::Nachrechnen(a, blatt, *aktuell, posten, BeiVerweigerung::Behalten, stand);
  return kDone;
}

// KaViKosTelefonGNOTKG sub-function 0: the same item in the GNotKG sheet of the parent under
// Nr. 32004 KV ("Entgelt für Telekommunikationsdienstleistungen bis" / "zum <day> gem. Nr. 32004
// KV"), recalculated with KostenBlattRechnenGNOTKG when lines follow the selected line (also for
// an amount of 0). An amount that does not fit the amount columns, and a VAT rate or flat
// rate that the recalculation could not take, are refused before anything changes.
// Items: 1 sheet field (parent), 2 amount, 3 day, 4 text field (parent) receiving "1", 5
// flat-rate percentage, 6 flat-rate maximum, 7 VAT rate, 8 a text passed on, 9 currency (all
// parent), 10 integer field receiving 1 when the sheet changed (rows put in, or a
// recalculation).
int TelekommunikationGNotKG(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kP, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kP, kDone);
  const std::optional<double> betrag = Entgelt(a);
  if (!betrag || !GNotKGRechnungsWerteGueltig(a, 5, 6, 7, kP)) return kFailedNegative;
  const std::string waehrung = a.Text(9, kP, 4);
  const std::optional<int> aktuell = PostenEinfuegen(a, *liste, kGNotKG, *betrag, waehrung);
  if (!aktuell) return kFailedNegative;
  // The flag learns of rows put in also where no line follows them, or none is selected.
  if (*betrag != 0) a.LongSchreiben(10, kE, 1);
  if (*aktuell < 0) return kDone;
  if (*aktuell < liste->GetCount() - 1) {
    const std::string unread = a.Text(8, kP, 5);
    const GNotKGRechnungsWerte w = GNotKGRechnungsWerteLesen(a, 5, 6, 7, kP).Wert();
    KostenBlattRechnenGNOTKG(a.Maske(), blatt.Info(), w.mwst, w.prozent, w.hoechst, *aktuell, 1.0,
                             unread.c_str(), waehrung.c_str());
    a.LongSchreiben(10, kE, 1);
  }
  liste->SetSelIndex(*aktuell);
  return kDone;
}

// Sub-function 4: every line of the multiple-selection list is selected.
// Items: 1 list field.
int AlleAuswaehlen(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(1));
  if (TListBox* liste = feld.List()) liste->SetSelIndexes(nullptr, -1, true);
  return kDone;
}

}  // namespace kvi::kosto_telefon
