// The notary's own sub-functions of the debit-posting mask: the placeholder participant in the
// notary's layout, the receivable of an invoice row, a list preselected and counted, invoice
// numbers newest year first, two invoice lists reconciled, the amounts of selected invoices.
#include "costcalc32/debit_posting/notary_debit_posting.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "costcalc32/cancellation/notary_cancellation.h"
#include "sheetcore/bookkeeping/bookkeeping_tables.h"
#include "sheetcore/bookkeeping/invoice_list_row.h"
#include "sheetcore/bookkeeping/receivables.h"
#include "sheetcore/mask_helpers/debit_posting.h"

namespace kvi::notarsoll {

using namespace buchhaltung;

namespace {

// Buffer length of the text field that holds an invoice row (200 characters and the NUL).
constexpr int kZeilenFeld = 201;

// The amount of an invoice that its own invoice-number entry (offset 11 is 0) carries at 39.
constexpr int kRechnungsBetrag = 39;

// A row taken over by sub-function 9: a blank, the first seven characters of the number (source
// columns 3-9), '/', the year (source columns 1-2), then the row's own columns from 11 on. The
// number's eighth character gives way to the '/'.
std::string MitSchraegstrich(std::string zeile) {
  if (zeile.size() < 11) zeile.resize(11, ' ');
  return " " + zeile.substr(3, 7) + "/" + zeile.substr(1, 2) + zeile.substr(11);
}

void AuswahlWiederherstellen(TListBox& liste, const std::vector<int>& auswahl) {
  if (auswahl.empty()) return;
  if (liste.IsMultipleSelection())
    liste.SetSelIndexes(auswahl.data(), static_cast<int>(auswahl.size()), true);
  else
    liste.SetSelIndex(auswahl.front());
}

}  // namespace

// Sub-function 2: the placeholder participant. Items: 1 table, 2 record definition, 3 key
// number, 4 integer field that receives its number. Found by "DUMMY-BETEILIGT"; when missing it
// is made blank with the name "DUMMY-BETEILIGTER" at 20 and the number the database gives it.
int Platzhalter(CKVI_Window* mask, const Args& args) {
  return soll::PlatzhalterSuchenOderAnlegen(mask, args, 1, {});
}

// Sub-function 6: the receivable of an invoice row. Items: 1 text field holding the row, 2
// table, 3 record definition, 4 key number, 5 integer field. The first receivable of the row's
// invoice whose participant is the row's (columns 77-88) gives its number; 0 when none of the
// invoice's receivables is his, and 0 when the invoice has none at all (the number of another
// row's receivable, left standing, was taken for this invoice's, as in the lawyer's mode 6); the
// field stays as it is after a read that fails (reported, 1000).
int ForderungDerZeile(CKVI_Window* mask, const Args& args) {
  const std::string zeile = ReadText(mask, 0, args.Field(1), kZeilenFeld);
  const std::string nummer = LineFieldPadded(zeile, kRzRechnungsNummer);
  const Geprueft<long> gelesen =
      ZeilenAnzahl(zeile, kRzBeteiligter, "Der Beteiligte der Zeile", {INT32_MIN, INT32_MAX});
  if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler());
  const auto beteiligter = static_cast<int32_t>(*gelesen);
  Record satz(mask, args.Text(2), args.Text(3), static_cast<int>(args.Long(4)));
  int32_t gefunden = 0;
  int ende = ISAM_OK;
  const bool vorhanden = ForderungenDurchgehen(
      satz, RechnungsSchluessel(nummer),
      [&] {
        if (SatzKennzahl(satz, mahn::kBeteiligter) != beteiligter) return false;
        gefunden = SatzKennzahl(satz, mahn::kNummer);
        return true;
      },
      0, &ende);
  // A read that fails ends the walk without an answer.
  if (ende != ISAM_OK && ende != ISAM_KEY_NOT_FOUND && ende != ISAM_END_OF_FILE)
    return Report(mask, kMsgNotFound, satz.Table().c_str());
  WriteLong(mask, 0, args.Field(5), vorhanden ? gefunden : 0);
  return kDone;
}

// Sub-function 7: preselect and count. Items: 1 literal mode, 2 list field, 3 integer field. On
// a list with lines, mode 0 selects the only line of a multiple-selection list (none when it has
// several), any other mode selects line 0 of a single-selection list; the line count goes into
// item 3, 0 for an empty list (it kept the count of the list before). An item 2 that names no
// list of the mask is refused, nothing written (it answered done and left the count standing).
int VorwaehlenUndZaehlen(CKVI_Window* mask, const Args& args) {
  TListBox* liste = soll::Liste(mask, args.Field(2));
  if (!liste) return ListeFehlt(mask, 2, 0);
  if (liste->GetCount() > 0) {
    if (args.Long(1) == 0) {
      const int erste = 0;
      if (liste->GetCount() == 1) liste->SetSelIndexes(&erste, 1, true);
    } else {
      liste->SetSelIndex(0);
    }
  }
  WriteLong(mask, 0, args.Field(3), liste->GetCount());
  return kDone;
}

// Sub-function 9: invoice numbers newest year first. Items: 1 source list field (rows sorted by
// year: a character, the two year digits, the number from column 3), 2 target list field. The
// rows of this century, newest first, then those of the 1990s, newest first, are appended with
// the number written "NNNNNNN/YY" at columns 1-10.
int NeuestesJahrZuerst(CKVI_Window* mask, const Args& args) {
  TListBox* quelle = soll::Liste(mask, args.Field(1));
  TListBox* ziel = soll::Liste(mask, args.Field(2));
  if (!quelle || !ziel) return kDone;
  soll::NachJahrAnhaengen(*quelle, *ziel, MitSchraegstrich);
  return kDone;
}

// Sub-function 10: two invoice lists reconciled. Items: 1 first list field, 2 second list field.
// Each row of the first list takes the first row of the second with the same first 11
// characters and participant (77-88) out of the second; the row of the first list goes too when
// it has no partner or its partner's amount (100-114) is "0,00".
int ListenAbgleichen(CKVI_Window* mask, const Args& args) {
  TListBox* eins = soll::Liste(mask, args.Field(1));
  TListBox* zwei = soll::Liste(mask, args.Field(2));
  if (!eins || !zwei) return kDone;
  soll::ListenAbgleichen(*eins, *zwei, soll::RechnungUndBeteiligter);
  return kDone;
}

// Sub-function 12: the amounts of the selected invoices. Items: 1 list field, 2 table, 3 record
// definition, 4 key number. The invoice-number entry of each selected row ('N', the number of
// columns 1-10 and the number of 77-88) gives the invoice's amount into columns 110-119: the
// amount of the invoice's own entry, 0 for any other entry and for an amount not above 0. The
// rows selected are selected again at the end. A row without entry ends the call there: the rows
// done keep their amounts, the selection is not restored. A stored amount that is no amount (not
// finite, beyond the largest amount) or does not fit the ten columns even without thousands
// points is refused with the table and the invoice named, and no row changes.
int BetraegeZeigen(CKVI_Window* mask, const Args& args) {
  TListBox* liste = soll::Liste(mask, args.Field(1));
  if (!liste) return kDone;
  Record satz(mask, args.Text(2), args.Text(3), static_cast<int>(args.Long(4)));
  const std::vector<int> auswahl = SelectedLines(*liste);
  // The participants of every selected row, before any row changes.
  for (int s : auswahl)
    if (const Geprueft<long> gelesen = ZeilenAnzahl(
            liste->Items()[s], kRzBeteiligter, "Der Beteiligte der Zeile", {INT32_MIN, INT32_MAX});
        !gelesen)
      return AblehnungMelden(mask, gelesen.Fehler(), kDone);
  // Every row's amount before any row is written: a refused one leaves the list as it was.
  std::vector<std::pair<int, std::string>> neu;
  bool vollstaendig = true;
  for (int s : auswahl) {
    std::string zeile = liste->Items()[s];
    const auto nummer = static_cast<int32_t>(
        *ZeilenAnzahl(zeile, kRzBeteiligter, "Der Beteiligte der Zeile", {INT32_MIN, INT32_MAX}));
    satz.FillKey('\0');
    satz.SetKey(0, std::string(1, notarstorno::reno::kSatzArt) +
                       LineFieldPadded(zeile, kRzRechnungsNummer));
    satz.SetKey(1 + kRechnungsNummerLaenge,
                std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer));
    if (satz.Read(ISAM_GET_EQUAL) != ISAM_OK) {
      vollstaendig = false;
      break;
    }
    const std::string was = "Der Betrag der Rechnung " +
                            std::string(Trim(LineField(zeile, kRzRechnungsNummer))) +
                            " im Datensatz " + satz.Table();
    double betrag = 0;
    if (SatzKennzahl(satz, notarstorno::reno::kEintrag) == 0) {
      const Geprueft<double> gespeichert =
          SatzZahl(satz, kRechnungsBetrag, "Der Betrag", kJederBetrag,
                   "Rechnung " + std::string(Trim(LineField(zeile, kRzRechnungsNummer))));
      if (!gespeichert) return AblehnungMelden(mask, gespeichert.Fehler(), kDone);
      betrag = *gespeichert > 0 ? *gespeichert : 0.0;
    }
    if (Einwand e = ZeilenZahlSetzen(zeile, kRzNotarRechnungsBetrag, betrag, was))
      return AblehnungMelden(mask, *e, kDone);
    neu.emplace_back(s, std::move(zeile));
  }
  for (const auto& [s, zeile] : neu) ReplaceListLine(*liste, s, zeile);
  if (vollstaendig) AuswahlWiederherstellen(*liste, auswahl);
  return kDone;
}

}  // namespace kvi::notarsoll
