// What a file's account already shows, taken into a notary sheet (KostO and GNotKG alike):
// payments received as payment lines "sZAHL", money paid out for the client (court costs) as
// "aGERI" lines, with the share of one participant where the sheet is shared, and taxable or
// VAT-exempt items booked as "aSTPG" lines. The lines are read from the selected lines of the
// cost masks' lists; each line taken carries the record number of its posting at 97-106, so that
// the posting of the invoice can mark what the sheet took.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_numbers.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi {

// A selected line of an account or item list (up to 200 characters).
struct KontoListenZeile {
  std::string zeile;
  std::string Feld(Spalte spalte) const;
  // The record number at 100-109 (checked as it enters by the callers that take the lines).
  int32_t Nummer() const;
};
// The selected lines of a list of several selections, in their order.
std::vector<KontoListenZeile> AusgewaehlteKontoZeilen(const TListBox& liste);

// The share of one participant in the court costs of a shared sheet: the share table carried in
// an integer field with its row count, the share list (one line a participant, the share at
// 24-46) and the participant's column.
struct KostenAnteil {
  int32_t tabelle = 0;
  int32_t zeilen = 0;
  const TFELDINFO* anteilListe = nullptr;
  int32_t spalte = 0;
};

// The lines of the selected postings of an account list (date 1-10, amount 13-22, a second
// amount 25-34, text 42-61, record number 100-109, a second key 110-119), in their order: an
// amount of 0 or more a payment received "sZAHL0" of minus the amount and the second amount (the
// date at 87 and 117, the second key at 107); below 0 a court cost "aGERI0" of the amount paid,
// or with `anteil` the text row "AGERI0" with the full amount at 107 (and the date at 87 when
// `datumImText`) and the share row "aGERI1" with the share text and the participant's amount from
// the share table (the row keyed by the record number; the full amount when there is none). Each
// line: the text and " vom " and the date, "MAND3" ("MAND3P" shared) at 81, the record number at
// 97. An amount that is no number, or lies beyond 999.999.999,99, is refused with a message
// (caption "Fehler") before any line is built: the answer is then false.
bool KontoBuchungsZeilen(CKVI_Window* mask, const std::vector<KontoListenZeile>& auswahl,
                         std::string_view waehrung, const std::optional<KostenAnteil>& anteil,
                         bool datumImText, std::vector<KostenBlattZeile>& zeilen);

// The lines of the selected items of an item list (date 1-10, amount 21-30, text 46-65, a VAT
// amount or reference 80-89, record number 100-109): "aSTPG0" of the text " vom " the date and
// the amount, "STPFL" at 81, the VAT or reference at 87-96, the record number at 97-106. Amounts
// are checked as above.
bool AuslagenPostenZeilen(CKVI_Window* mask, const std::vector<KontoListenZeile>& auswahl,
                          std::string_view waehrung, std::vector<KostenBlattZeile>& zeilen);

// A selected line of a list whose record number is blank or 0 can be neither taken once nor
// marked billed: the call is refused with a box that names the line by its day ("Die gewählte
// Zeile vom <tag> hat in der Liste keine Satznummer: ..."), and the answer is `ergebnis`.
int OhneSatznummerAblehnen(CKVI_Window* mask, std::string_view tag, int ergebnis);
// The same for a line named by its text ("Die gewählte Zeile \"<text>\" hat ...").
int OhneSatznummerAblehnenText(CKVI_Window* mask, std::string_view text, int ergebnis);

// The lines that `bilden(selected lines, currency, lines)` makes of the lines selected in
// `quelle`, inserted at the insertion point of `liste`; then `weiter(current index)` (the
// recalculation and the selection; false when the recalculation refused the sheet, reported),
// and the record numbers join the record-number array `nummern`. A refused recalculation takes
// the lines back and gives `fehler`, the array as it was. A record number that is no number is
// reported and gives `fehler`, nothing inserted; so does one of 0 or blank
// (OhneSatznummerAblehnen). A selected line whose record the sheet shows
// already (a line of `herkunft` with its record number) is taken once; when none is new the call
// changes nothing and says so ("Die gewählten <was> stehen bereits im Kostenblatt."). Nothing
// happens without a selection in `quelle`. An amount that `bilden` refuses (false) is reported and
// gives `fehler`, nothing inserted; so does a failed allocation of the array (14232); otherwise 0.
using KontoZeilenBilden = std::function<bool(const std::vector<KontoListenZeile>&,
                                             const std::string&, std::vector<KostenBlattZeile>&)>;
int KontoZeilenEinfuegen(CKVI_Window* mask, TListBox& liste, const TListBox& quelle,
                         const RecordNumbers& nummern, const std::string& waehrung,
                         const KontoZeilenBilden& bilden, int fehler,
                         const std::function<bool(int)>& weiter, const Herkunft& herkunft,
                         std::string_view was);

}  // namespace kvi
