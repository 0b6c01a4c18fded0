// The records a booked invoice billed, marked as billed and linked to it so that no later invoice
// bills them again: plain links for a record-number list, the postings of the file account, and
// escrow movements, travel records or taxable disbursements. Each call writes its marks and links
// in one transaction: a failure reported on the way leaves every record as it was. The element 0
// of a list (a place no line filled) stands for no record.
#include "sheetcore/office_records/billing_marks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "common/record_numbers.h"
#include "common/table_names.h"
#include "costcalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::kosto_funktion {

namespace {

// The link record of sub-function 9: 0 (its own number, given by the table) at 0, the host's
// integer at 4, the record number at 8 and the text at 12, NUL-filled to 10 characters; every
// other byte 0.
constexpr int kVerweisWert = 4;
constexpr int kVerweisSatz = 8;
constexpr int kVerweisText = 12;
constexpr std::size_t kVerweisTextLaenge = 10;

// The table whose records carry a one-character billed flag ('1') instead of the invoice number.
constexpr std::string_view kTreuhandBewegungen = kvi::tabelle::kMBBEWEG;

// The invoice number of item `item`: a text of up to 10 characters, as the links and marks hold
// it. A longer one is refused before anything is written (cut to 10 it would name another
// invoice), and the answer is empty.
constexpr std::size_t kLangeNummer = 64;
std::optional<std::string> Rechnungsnummer(const Aufruf& a, int item) {
  std::string nummer = a.Text(item, kE, kLangeNummer);
  nummer.erase(nummer.find_last_not_of(' ') + 1);
  if (nummer.size() <= kVerweisTextLaenge) return nummer;
  AblehnungMelden(a.Maske(), Ablehnung{Mangel::kZuLang, "Die Rechnungsnummer", nummer, 0, 0, 0,
                                       kVerweisTextLaenge});
  return std::nullopt;
}

// The numbers of a list of posting keys (day numbers, line counters): 16 bits each. A number
// outside is refused before anything is written (cut to 16 bits it would name another posting).
bool BuchungsSchluesselGueltig(CKVI_Window* mask, const std::vector<int32_t>& nummern) {
  for (int32_t nummer : nummern)
    if (Geprueft<long> n = AnzahlPruefen(nummer, "Die Nummer der Buchung", {0, UINT16_MAX}); !n) {
      AblehnungMelden(mask, n.Fehler());
      return false;
    }
  return true;
}

}  // namespace

// Sub-function 9: a link record for each number of a record-number list other than x, all of
// them or none. The list stays with the host. A record that the table links to the invoice
// already with the same integer y (y at 4, its number at 8, the invoice number at 12) is not
// linked again, nor is a number that the list holds twice: a second call, also from another
// workstation at the same moment, links nothing and says so; a link of another y is another
// link. The links are read inside the step's unit of work, which holds the office's write lock.
// An invoice number longer than 10 characters is refused.
// Items: 1 link table, 2 record definition, 3 key number (literals), 4 count, 5 list, 6 the number
// x left out, 7 the integer y of the links (integers, E), 8 the text z of the links (E, up to 10
// characters).
int VerweiseSchreiben(const Aufruf& a) {
  std::optional<Record> verweise = TabelleDerItems(a, 1);
  if (!verweise) return kFailed;
  const RecordNumbers liste(a.Maske(), kE, a.Feld(4), a.Feld(5));
  if (!liste.CountFits("Anzahl der Satznummern")) return kFailed;
  const int32_t ohne = MaskenKennzahl(a, 6, kE);
  const int32_t wert = MaskenKennzahl(a, 7, kE);
  const std::optional<std::string> nummer = Rechnungsnummer(a, 8);
  if (!nummer) return kFailed;
  const std::string& rechnung = *nummer;
  std::string text = rechnung;
  text.resize(kVerweisTextLaenge, '\0');

  MaskenTransaktion transaktion(a.Maske());
  if (transaktion.Fehler()) return Report(a.Maske(), kMsgNotInserted, verweise->Table().c_str());
  std::vector<int32_t> verknuepft;
  {
    Durchlauf lauf(*verweise, ISAM_GET_FIRST);
    for (; lauf.Gelesen(); lauf.Weiter())
      if (verweise->Bytes(kVerweisText, kVerweisTextLaenge) == text &&
          SatzKennzahl(*verweise, kVerweisWert) == wert)
        verknuepft.push_back(SatzKennzahl(*verweise, kVerweisSatz));
    if (lauf.Status() != ISAM_END_OF_FILE && lauf.Status() != ISAM_KEY_NOT_FOUND)
      return Report(a.Maske(), kMsgNotInserted,
                    TabelleMitUrsache(verweise->Table(), lauf.Status()).c_str());
  }
  Uebernommen schonVerknuepft = Uebernommen::AusNummern(verknuepft);
  int gewaehlt = 0;
  int neu = 0;
  for (int32_t nummer : liste.Entries()) {
    if (nummer == ohne || nummer == 0) continue;
    ++gewaehlt;
    if (!schonVerknuepft.Nehmen(std::to_string(nummer))) continue;
    verweise->Fill('\0');
    verweise->SetLong(kVerweisWert, wert);
    verweise->SetLong(kVerweisSatz, nummer);
    verweise->SetBytes(kVerweisText, text);
    if (verweise->Insert() != ISAM_OK)
      return Report(a.Maske(), kMsgNotInserted, verweise->Table().c_str());
    ++neu;
  }
  if (gewaehlt > 0 && neu == 0) {
    transaktion.Verwerfen();  // no lock held while the box is open
    NichtsNeuesMeldenText(a.Maske(), "Die Datensätze sind bereits mit der Rechnung " + rechnung +
                                         " verknüpft. Es wurde nichts geändert.");
    return kDone;
  }
  if (transaktion.Abschliessen() != ISAM_OK)
    return Report(a.Maske(), kMsgNotInserted, verweise->Table().c_str());
  return kDone;
}

// Sub-function 15: the postings of the file account whose keys the two lists hold (the day
// numbers and the line counters that sub-function 14 collected) marked as billed, each posting
// marked now with a link record to the invoice; a posting marked before is left alone. Then both
// lists go, after a reported failure too, and their fields and the count hold 0. A key number
// beyond 16 bits, or an invoice number longer than 10 characters, is refused before anything is
// written, and the lists stay.
// Items: 1 link table, 2 record definition, 3 key number (literals), 4 invoice number (text, E,
// up to 10 characters), 5 account number, 6 count, 7 list of the day numbers, 8 list of the line
// counters (integers, E), 9 posting table, 10 record definition, 11 key number, 12 field number
// of the billing mark (literals).
int BuchungenMarkieren(const Aufruf& a) {
  std::optional<Record> verweise = TabelleDerItems(a, 1);
  if (!verweise) return kFailed;
  std::optional<Record> buchungen = TabelleDerItems(a, 9);
  if (!buchungen) return kFailed;
  TRECORDFIELD marke{};
  if (!FeldAusArgument(a.Maske(), *buchungen, a.Zahl(12), sizeof(int32_t), marke)) return kFailed;
  const RecordNumbers tage(a.Maske(), kE, a.Feld(6), a.Feld(7));
  const RecordNumbers zaehler(a.Maske(), kE, a.Feld(6), a.Feld(8));
  if (!tage.CountFits("Anzahl der Buchungen") || !zaehler.CountFits("Anzahl der Buchungen"))
    return kFailed;
  if (!BuchungsSchluesselGueltig(a.Maske(), tage.Entries()) ||
      !BuchungsSchluesselGueltig(a.Maske(), zaehler.Entries()))
    return kFailed;
  const std::optional<std::string> rechnung = Rechnungsnummer(a, 4);
  if (!rechnung) return kFailed;

  const bool gebucht =
      KontoBuchungenAbrechnen(a.Maske(), *buchungen, marke, *verweise, MaskenKennzahl(a, 5, kE),
                              *rechnung, BuchungsNummern(tage.Entries(), zaehler.Entries()));
  tage.Replace({});
  zaehler.Replace({});
  return gebucht ? kDone : kFailed;
}

// Sub-function 23: the records whose numbers the list holds marked as billed, each record marked
// now with a link record to the invoice: an escrow movement (table "MBBEWEG") whose flag is blank
// gets '1', any other record whose mark of 10 characters is blank gets the invoice number. A
// record marked before is left alone. Then the list goes, after a reported failure too, and its
// field and the count hold 0. An invoice number longer than 10 characters is refused before
// anything is written, and the list stays.
// Items: 1 link table, 2 record definition, 3 key number (literals), 4 invoice number (text, E,
// up to 10 characters), 5 count, 6 list (integers, E), 7 record table, 8 record definition, 9
// key number, 10 field number of the billing mark (literals).
int SaetzeMarkieren(const Aufruf& a) {
  std::optional<Record> verweise = TabelleDerItems(a, 1);
  if (!verweise) return kFailed;
  std::optional<Record> saetze = TabelleDerItems(a, 7);
  if (!saetze) return kFailed;
  Abrechnungsmarke marke;
  if (!FeldAusArgument(a.Maske(), *saetze, a.Zahl(10), 0, marke.feld)) return kFailed;
  const RecordNumbers liste(a.Maske(), kE, a.Feld(5), a.Feld(6));
  if (!liste.CountFits("Anzahl der Satznummern")) return kFailed;
  const std::optional<std::string> nummer = Rechnungsnummer(a, 4);
  if (!nummer) return kFailed;
  const std::string& rechnung = *nummer;
  marke.text = saetze->Table() == kTreuhandBewegungen ? "1" : BlankFilled(rechnung, 10);

  bool gebucht = true;
  {
    MaskenTransaktion transaktion(a.Maske());
    if (transaktion.Fehler()) {
      gebucht = false;
      Report(a.Maske(), kMsgNotUpdated, saetze->Table().c_str());
    }
    for (int32_t nummer : liste.Entries()) {
      if (!gebucht) break;
      if (nummer != 0)
        gebucht = SatzAbrechnen(a.Maske(), *saetze, marke, *verweise, rechnung, nummer);
    }
    if (gebucht && transaktion.Abschliessen() != ISAM_OK) {
      gebucht = false;
      Report(a.Maske(), kMsgNotUpdated, saetze->Table().c_str());
    }
  }
  liste.Replace({});
  return gebucht ? kDone : kFailed;
}

}  // namespace kvi::kosto_funktion
