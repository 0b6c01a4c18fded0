/*
 * Marks bookings and other records as billed and inserts, for each one newly marked, a link record
 * that ties it to the invoice number. Account bookings are found by account, day and counter and
 * are handled as a list in one transaction; other records are found by their number, one per call.
 * In both ways a record that already bears a mark is passed over without a second link, so
 * repeating a call adds nothing.
 */
#include "sheetcore/billing_marks.h"

#include <algorithm>

#include "common/blanks.h"
#include "common/frame.h"
#include "common/record_access.h"
#include "sheetcore/account_postings.h"

namespace kvi {

namespace {

// A link record of a record found by its number: the invoice number at 4, the record at 14.
constexpr int kVerweisRechnung = 4;
constexpr int kVerweisNummer = 14;

// Reports the failed operation on `satz` and answers false.
bool Fehler(CKVI_Window* mask, int meldung, const Record& satz) {
  Report(mask, meldung, satz.Table().c_str());
  return false;
}

// Cut and blank-filled to one fixed width, so that the link's invoice field is written in full
// whatever the length of the number.
std::string Rechnung(std::string_view rechnung) {
  return BlankFilled(std::string(rechnung.substr(0, kRechnungsMarke)), kRechnungsMarke);
}

// The number of bytes of the mark within its field.
int MarkenBreite(const Abrechnungsmarke& marke) {
  // The smaller of field and text, so that neither is overrun: a 1-byte field takes only the first
  // character of a longer mark.
  return std::min<int>(marke.feld.length, static_cast<int>(marke.text.size()));
}

}  // namespace

// Pairs the lists by position; what the longer one has beyond the shorter is dropped. Only the low
// 16 bits of each value are kept, so 65537 becomes 1.
std::vector<BuchungsNummer> BuchungsNummern(const std::vector<int32_t>& tage,
                                            const std::vector<int32_t>& zaehler) {
  std::vector<BuchungsNummer> nummern;
  for (std::size_t i = 0; i < std::min(tage.size(), zaehler.size()); ++i)
    nummern.push_back(
        {static_cast<uint16_t>(tage[i] & 0xFFFF), static_cast<uint16_t>(zaehler[i] & 0xFFFF)});
  return nummern;
}

bool KontoBuchungenAbrechnen(CKVI_Window* mask, Record& buchungen, const TRECORDFIELD& marke,
                             Record& verweise, int32_t konto, std::string_view rechnung,
                             const std::vector<BuchungsNummer>& nummern) {
  namespace rechzur = buchhaltung::rechzur;
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Fehler(mask, kMsgNotUpdated, buchungen);
  for (const BuchungsNummer& n : nummern) {
    // Only a pair of two zeros is an empty place; one with a single zero is still looked up.
    if (n.tag == 0 && n.zaehler == 0) continue;
    buchhaltung::BuchungsSchluessel(buchungen, konto, n.tag, n.zaehler);
    if (buchungen.Read(ISAM_GET_EQUAL) != ISAM_OK) return Fehler(mask, kMsgNotFound, buchungen);
    const std::string_view bytes = buchungen.Text(marke);
    // An empty field, one beginning with a blank and one holding 0 all count as not yet billed.
    // The blank is tested before the field is read as a number.
    if (!bytes.empty() && bytes[0] != ' ' && ZahlImFeld(buchungen, marke) != 0) continue;
    ZahlSetzen(buchungen, marke, 1);
    if (buchungen.Update() != ISAM_OK) return Fehler(mask, kMsgNotUpdated, buchungen);
    // The record buffer still holds the previous link, so it is blanked before the fields are set.
    verweise.Fill(' ');
    verweise.SetLong(rechzur::kNummer, 0);
    verweise.SetBytes(rechzur::kRechnung, Rechnung(rechnung));
    verweise.SetLong(rechzur::kKonto, konto);
    verweise.SetWord(rechzur::kTag, n.tag);
    verweise.SetWord(rechzur::kZaehler, n.zaehler);
    verweise.SetLong(rechzur::kForderung, 0);
    if (verweise.Insert() != ISAM_OK) return Fehler(mask, kMsgNotInserted, verweise);
  }
  // Marks and links take effect together here; each earlier return leaves the transaction
  // uncompleted.
  if (transaktion.Abschliessen() != ISAM_OK) return Fehler(mask, kMsgNotUpdated, buchungen);
  return true;
}

// Anything but blanks within the mark's width counts, so a record bearing a different mark is also
// taken as billed.
bool Markiert(const Record& satz, const Abrechnungsmarke& marke) {
  return !OnlyBlanks(satz.Bytes(marke.feld.offset, MarkenBreite(marke)));
}

bool SatzLesen(Record& satz, int32_t nummer) {
  // The number fills only the first four bytes of the key; leftovers behind them would spoil the
  // match.
  satz.FillKey(' ');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer));
  return satz.Read(ISAM_GET_EQUAL) == ISAM_OK;
}

// Opens no transaction of its own. The record is updated before its link is inserted, so a caller
// that needs both or neither must hold a transaction around the call.
bool SatzAbrechnen(CKVI_Window* mask, Record& saetze, const Abrechnungsmarke& marke,
                   Record& verweise, std::string_view rechnung, int32_t nummer) {
  if (!SatzLesen(saetze, nummer)) return Fehler(mask, kMsgNotFound, saetze);
  // Already billed counts as success, and no link is added.
  if (Markiert(saetze, marke)) return true;
  saetze.SetBytes(marke.feld.offset, std::string_view(marke.text).substr(0, MarkenBreite(marke)));
  if (saetze.Update() != ISAM_OK) return Fehler(mask, kMsgNotUpdated, saetze);
  verweise.Clear();
  verweise.SetLong(0, 0);
  verweise.SetBytes(kVerweisRechnung, Rechnung(rechnung));
  verweise.SetLong(kVerweisNummer, nummer);
  if (verweise.Insert() != ISAM_OK) return Fehler(mask, kMsgNotInserted, verweise);
  return true;
}

}  // namespace kvi
