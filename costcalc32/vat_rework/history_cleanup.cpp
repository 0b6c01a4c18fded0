// The document-history entries of the documents a rework replaces: collected one call at a time
// in a list that the mask carries, then deleted together.
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/gate.h"
#include "common/record_access.h"
#include "common/record_numbers.h"
#include "common/table_names.h"
#include "costcalc32/vat_rework/vat_rework.h"
#include "history32/history32.h"

namespace kvi::kosto_ustg {

namespace {

// The table named in the message of a failed deletion.
constexpr const char* kHistorie = kvi::tabelle::kHISTORY;

// The history entry number of the document whose record block the handle carries; none when the
// handle carries no block or the block is too short to hold it.
std::optional<int32_t> HistorienNummer(int32_t handle) {
  const DokumentSatz* satz = CarriedAs<DokumentSatz>(handle);
  if (!satz || satz->size() < kHistorienNummer + sizeof(int32_t)) return std::nullopt;
  int32_t nummer = 0;
  std::memcpy(&nummer, satz->data() + kHistorienNummer, sizeof nummer);
  return nummer;
}

// Deletes every entry of the list, all of them or none (in one transaction; inside the caller's
// it joins that one). An entry that is no longer there counts as deleted. False after the
// reported failure.
bool AlleLoeschen(CKVI_Window* mask, const std::vector<int32_t>& eintraege) {
  MaskenTransaktion transaktion(mask);
  CKVI_History historie(mask->KVI_ReturnDatabasePointer());
  bool geloescht = transaktion.Fehler() == ISAM_OK;
  for (std::size_t i = 0; geloescht && i < eintraege.size(); ++i) {
    const int status = historie.DeleteHistory(eintraege[i]);
    geloescht = status == ISAM_OK || status == ISAM_KEY_NOT_FOUND;
  }
  if (geloescht) geloescht = transaktion.Abschliessen() == ISAM_OK;
  if (!geloescht) Report(mask, kMsgNotDeleted, kHistorie);
  return geloescht;
}

}  // namespace

// Sub-function 1: collecting (item 1 = 0) appends the history entry number of the current
// document (at offset 52 of the host's record block) to the list the mask carries; the list
// grows as needed; a document collected before is not collected again. Deleting (item 1 not 0)
// removes every collected entry from the document history, all of them or none; after the deletion
// the list goes and both fields become 0. A failed deletion reports 21003 ("HISTORY") and returns
// 1000 with the list kept. Items: 1 collect (0) or delete (a number), 2 integer field: the list, 3
// integer field: its number of entries, 4 integer field: the host's record block of the current
// document, 5 integer field: the capacity of a new list (the list grows beyond it as needed).
int HistorieAufraeumen(const Aufruf& a) {
  const RecordNumbers liste(a.Maske(), kE, a.Feld(3), a.Feld(2));
  if (a.Zahl(1) == 0) {
    const std::optional<int32_t> nummer = HistorienNummer(MaskenKennzahl(a, 4, kE));
    if (!nummer) return kDone;
    // A document collected before stays once in the list.
    const std::vector<int32_t> gesammelt = liste.Entries();
    if (std::find(gesammelt.begin(), gesammelt.end(), *nummer) != gesammelt.end()) return kDone;
    try {
      liste.Append({*nummer});
    } catch (const std::bad_alloc&) {
      // No room for a longer list: nothing is collected.
    }
    return kDone;
  }
  const std::vector<int32_t> eintraege = liste.Entries();
  if (eintraege.empty()) return kDone;
  if (!AlleLoeschen(a.Maske(), eintraege)) return kFailed;
  liste.Replace({});
  return kDone;
}

}  // namespace kvi::kosto_ustg
