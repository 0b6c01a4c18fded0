#include "accident32/tables/caller_tables.h"

#include <cstring>
#include <string>

#include "common/record_access.h"
#include "isamdb/status.h"

namespace kvi::unfall {

std::optional<Record> TabelleDerItems(CKVI_Window* mask, const Args& args, int item) {
  Record satz(mask, args.Text(item), args.Text(item + 1), static_cast<int>(args.Long(item + 2)));
  if (satz.Length() <= 0 || satz.KeyLength() <= 0) {
    Report(mask, kMsgNoMemory);
    return std::nullopt;
  }
  return satz;
}

bool FeldDesItems(CKVI_Window* mask, const Record& satz, const Args& args, int item, int laenge,
                  TRECORDFIELD& feld) {
  if (satz.FieldByNumber(static_cast<int>(args.Long(item)), feld) &&
      (laenge == 0 || feld.length == laenge))
    return true;
  Report(mask, kMsgNoMemory);
  return false;
}

std::string ZahlBytes(int32_t zahl) {
  std::string bytes(sizeof zahl, '\0');
  std::memcpy(bytes.data(), &zahl, sizeof zahl);
  return bytes;
}

bool LeseFehler(CKVI_Window* mask, const Record& satz, int status) {
  if (!isam::ReadFailed(status)) return false;
  Report(mask, kMsgNotFound, TabelleMitUrsache(satz.Table(), status).c_str());
  return true;
}

}  // namespace kvi::unfall
