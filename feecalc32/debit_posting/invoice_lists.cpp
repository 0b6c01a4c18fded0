// The invoice lists of the debit-posting masks: invoices with a receivable pruned, a selection
// that splits an invoice, the check of the invoices chosen for cancellation, a row selected like
// another, rows copied newest year first, two lists paired.
#include <algorithm>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_access.h"
#include "feecalc32/bookkeeping/revenue_entries.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/debit_posting/debit_posting.h"
#include "feecalc32/fees/rounding.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "sheetcore/bookkeeping/invoice_list_row.h"
#include "sheetcore/bookkeeping/receivables.h"
#include "sheetcore/money/vat.h"

namespace kvi::soll {

using namespace buchhaltung;

namespace {

constexpr int kSchalterFeld = 2;
constexpr int kKennungFeld = 6;

// The invoice and debtor of a row of the lists whose invoice number stands at 1-10.
struct Rechnung {
  std::string nummer;
  long beteiligter;
  bool operator==(const Rechnung&) const = default;
};
Rechnung RechnungDer(const std::string& zeile) {
  return {LineFieldPadded(zeile, kRzRechnungsNummer),
          ZeilenAnzahl(zeile, kRzBeteiligter, "Der Beteiligte", kJedeNummer).Wert()};
}

bool Ausgewaehlt(const std::vector<int>& auswahl, int index) {
  return std::find(auswahl.begin(), auswahl.end(), index) != auswahl.end();
}

void Waehlen(TListBox& liste, int index, bool waehlen) {
  if (liste.IsMultipleSelection())
    liste.SetSelIndexes(&index, 1, waehlen);
  else
    liste.SetSelIndex(waehlen ? index : -1);
}

// A row is taken over into the list of mode 14 with its invoice number in the office's form: a
// blank, the seven digits and '/' (source characters 3-10), the year (1-2), the rest unchanged.
std::string MitRechnungsNummer(std::string zeile) {
  if (zeile.size() < 11) zeile.resize(11, ' ');
  return " " + zeile.substr(3, 8) + zeile.substr(1, 2) + zeile.substr(11);
}

}  // namespace

// Mode 7: invoices that already have a receivable. Items: 1 list field, 2 table, 3 record
// definition, 4 key number, 5 integer field of the debtor. A later row that begins with the
// whole text of an earlier one goes first; then each row whose invoice (columns 0-9) has a
// receivable of the debtor.
int MitForderungEntfernen(CKVI_Window* mask, const Args& args) {
  TListBox* liste = Liste(mask, args.Field(1));
  if (!liste) return kDone;
  for (int i = 0; i < liste->GetCount(); ++i) {
    const std::string zeile = liste->Items()[i];
    for (int j = liste->GetCount() - 1; j > i; --j)
      if (liste->Items()[j].starts_with(zeile)) liste->DeleteString(j);
  }

  Record satz(mask, args.Text(2), args.Text(3), static_cast<int>(args.Long(4)));
  const int32_t beteiligter = MaskenKennzahl(mask, 0, args.Field(5));
  for (int i = 0; i < liste->GetCount();) {
    const std::string nummer = LineFieldPadded(liste->Items()[i], kRzNummerVorn);
    bool hatForderung = false;
    ForderungenDurchgehen(satz, RechnungsSchluessel(nummer), [&] {
      hatForderung = SatzKennzahl(satz, mahn::kBeteiligter) == beteiligter;
      return hatForderung;
    });
    if (hatForderung)
      liste->DeleteString(i);
    else
      ++i;
  }
  return kDone;
}

// Mode 10: a selection that splits an invoice. Items: 1 list field, 2 integer field. 1 when a
// selected row has an unselected row of the same invoice and debtor next to its block of
// selected rows (each scan, up and down, ends at the next selected row), else 0.
int AuswahlTeiltRechnung(CKVI_Window* mask, const Args& args) {
  TListBox* liste = Liste(mask, args.Field(1));
  if (!liste) return ListeFehlt(mask, 1, 0, kFailedNegative);
  const std::vector<int> auswahl = SelectedLines(*liste);
  const std::vector<std::string>& zeilen = liste->Items();
  auto geteilt = [&](int s, int schritt) {
    const Rechnung rechnung = RechnungDer(zeilen[s]);
    for (int i = s + schritt; i >= 0 && i < static_cast<int>(zeilen.size()); i += schritt) {
      if (Ausgewaehlt(auswahl, i)) return false;
      if (RechnungDer(zeilen[i]) == rechnung) return true;
    }
    return false;
  };
  int ergebnis = 0;
  for (int s : auswahl)
    if (geteilt(s, -1) || geteilt(s, +1)) {
      ergebnis = 1;
      break;
    }
  WriteLong(mask, 0, args.Field(2), ergebnis);
  return kDone;
}

namespace {

// The check of mode 12 on the list's selected rows.
int StornoPruefenIn(TListBox* liste, Record& satz, const std::string& kennung, CKVI_Window* mask) {
  const std::vector<int> auswahl = SelectedLines(*liste);
  bool abgelehnt = false;
  for (int s : auswahl) {
    std::string zeile = liste->Items()[s];
    if (LineFieldPadded(zeile, kRzKennung) == kennung) continue;
    const Rechnung rechnung = RechnungDer(zeile);
    const char art =
        ErloesSuchen(satz, rechnung.nummer, static_cast<int32_t>(rechnung.beteiligter));
    if (!art) continue;

    double netto = 0, zweites = 0, ohneUst = 0;
    if (SatzKennzahl(satz, hono::kStorno) == 0) {
      // An entry whose amounts are none refuses the check (the list is put back).
      const std::string welcher = "Rechnung " + rechnung.nummer;
      netto = SatzZahl(satz, hono::kNetto, "Der Nettobetrag", kJederBetrag, welcher).Wert();
      zweites = SatzZahl(satz, hono::kZweitesNetto, "Der zweite Nettobetrag", kJederBetrag, welcher)
                    .Wert();
      ohneUst =
          SatzZahl(satz, hono::kOhneUst, "Der Betrag ohne Umsatzsteuer", kJederBetrag, welcher)
              .Wert();
      if (art == 'E' && zweites > 0) netto += zweites;
    }
    bool passt = false;
    // A gross amount or rate of the row that is no number can not match: refused as well.
    const Geprueft<double> gelesen = ZeilenZahl(zeile, kRzBrutto, "Der Betrag der Rechnung");
    const Geprueft<double> satzDerZeile =
        ZeilenZahl(zeile, kRzUstSatz, "Der Umsatzsteuersatz", kProzentsatz);
    if (netto != 0 && gelesen && satzDerZeile) {
      double brutto = *gelesen;
      if (ohneUst > 0) brutto -= ohneUst;
      const double ausBrutto = NettoAusBrutto(brutto, *satzDerZeile);
      passt = DezimalRunden(netto, 2) == DezimalRunden(ausBrutto, 2);
    }
    if (passt) {
      if (Einwand e = ZeilenZahlSetzen(zeile, kRzAuslagenNetto, zweites, "Der zweite Nettobetrag"))
        throw Verweigert(*e);
      ReplaceListLine(*liste, s, zeile);
    } else {
      const std::string meldung =
          "Die Rechnung " + rechnung.nummer + " kann nicht storniert werden!";
      SystemMessage(mask, meldung.c_str());
      Waehlen(*liste, s, false);
      abgelehnt = true;
    }
  }
  if (!abgelehnt)
    for (int s : auswahl) Waehlen(*liste, s, true);
  return kDone;
}

}  // namespace

// Mode 12: the check of the selected invoices before their cancellation. Items: 1 list field, 2
// table, 3 record definition, 4 key number, 5 one-character field ('1': no check), 6
// five-character field X. A row whose code (columns 183-187) is X passes unchecked; a row
// whose invoice has no revenue entry stays selected and unchanged (the cancellation writes no
// reversing entry for it). Otherwise the stored net revenue must be the net of the row's gross
// amount (less the part booked apart) at the row's VAT rate, to the cent: then the second net
// amount goes into columns 110-119, else the invoice is refused with a box and deselected. When
// none was refused, the rows selected at the start are selected again.
int StornoPruefen(CKVI_Window* mask, const Args& args) {
  TListBox* liste = Liste(mask, args.Field(1));
  if (!liste) return kDone;
  if (ReadText(mask, 0, args.Field(5), kSchalterFeld).starts_with('1')) return kDone;
  const std::string kennung = ReadText(mask, 0, args.Field(6), kKennungFeld);
  Record satz(mask, args.Text(2), args.Text(3), static_cast<int>(args.Long(4)));

  // A row whose debtor the gate refuses refuses the check: the list is put back as it was.
  return StornoPruefenIn(liste, satz, kennung, mask);
}

// Mode 14: newest year first. Items: 1 source list field (rows sorted by year: a character, the
// two year digits and the first eight characters of the invoice number), 2 target list field.
// The rows of this century, newest first, then those of the 1990s, newest first, are appended
// with their invoice number in the office's form.
int NeuestesJahrZuerst(CKVI_Window* mask, const Args& args) {
  TListBox* quelle = Liste(mask, args.Field(1));
  TListBox* ziel = Liste(mask, args.Field(2));
  if (!quelle || !ziel) return kDone;
  NachJahrAnhaengen(*quelle, *ziel, MitRechnungsNummer);
  return kDone;
}

// Mode 16: the selected row of list 1 selected in list 2 too. Items: 1 list field, 2 list field.
// The first row of list 2 equal to it is selected besides the rows selected already.
int GleicheZeileWaehlen(CKVI_Window* mask, const Args& args) {
  TListBox* eins = Liste(mask, args.Field(1));
  TListBox* zwei = Liste(mask, args.Field(2));
  if (!eins || !zwei) return kDone;
  const int gewaehlt = eins->GetSelIndex();
  if (gewaehlt < 0 || gewaehlt >= eins->GetCount()) return kDone;
  const int index = zwei->FindExactString(eins->Items()[gewaehlt].c_str(), -1);
  if (index >= 0) Waehlen(*zwei, index, true);
  return kDone;
}

// Mode 17: pairing two lists. Items: 1 list field, 2 list field. Each row of list 1 takes the
// first row of list 2 with the same first 11 characters and debtor (columns 77-88) out of list 2
// (by the invoice alone, the row of one debtor took the partner of the other); the row of list 1
// goes too when it found none or its partner is paid off (columns 100-114 "0,00").
int ListenPaaren(CKVI_Window* mask, const Args& args) {
  TListBox* eins = Liste(mask, args.Field(1));
  TListBox* zwei = Liste(mask, args.Field(2));
  if (!eins || !zwei) return kDone;
  ListenAbgleichen(*eins, *zwei, RechnungUndBeteiligter);
  return kDone;
}

// Mode 19: both lists read, nothing changed. Items: 1 list field, 2 list field.
int ListenLesen(CKVI_Window*, const Args&) {
  return kDone;
}

}  // namespace kvi::soll
