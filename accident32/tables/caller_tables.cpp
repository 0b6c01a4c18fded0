/*
 * Resolves argument items to a Record and to fields of its definition, reporting a refusal itself
 * so that the caller only has to return. The record comes first, because field numbers are looked
 * up in it; LeseFehler judges the status of later reads.
 */
#include "accident32/tables/caller_tables.h"

#include <cstring>
#include <string>

#include "common/record_access.h"
#include "isamdb/status.h"

namespace kvi::unfall {

std::optional<Record> TabelleDerItems(CKVI_Window* mask, const Args& args, int item) {
  const std::string tabelle = args.Text(item);
  const std::string satzart = args.Text(item + 1);
  const int schluessel = static_cast<int>(args.Long(item + 2));
  if (const int status = TabellenStatus(mask, tabelle.c_str(), satzart.c_str(), schluessel);
      status != ISAM_OK) {
    TabelleUnbekannt(mask, tabelle.c_str(), satzart.c_str(), schluessel, status, kFailed);
    return std::nullopt;
  }
  return Record(mask, tabelle, satzart, schluessel);
}

bool FeldDesItems(CKVI_Window* mask, const Record& satz, const Args& args, int item, int laenge,
                  TRECORDFIELD& feld) {
  const long nummer = args.Long(item);
  // A missing item reads as 0 and fails the lower bound, so it is reported like an unknown number.
  if (nummer >= 1 && nummer <= 0xFFFF && satz.FieldByNumber(static_cast<int>(nummer), feld) &&
      (laenge == 0 || feld.length == laenge))
    return true;
  FeldUnbekannt(mask, satz, nummer, laenge, kFailed);
  return false;
}

std::string ZahlBytes(int32_t zahl) {
  std::string bytes(sizeof zahl, '\0');
  // Copies the bytes in the machine's own order: on a little-endian one 7 becomes 07 00 00 00.
  std::memcpy(bytes.data(), &zahl, sizeof zahl);
  return bytes;
}

bool LeseFehler(CKVI_Window* mask, const Record& satz, int status) {
  if (!isam::ReadFailed(status)) return false;
  Report(mask, kMsgNotFound, TabelleMitUrsache(satz.Table(), status).c_str());
  return true;
}

}  // namespace kvi::unfall
