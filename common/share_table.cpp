/*
 * Scans a carried flat array row by row for a key; the first match wins, and a failed lookup gives
 * an empty optional.
 */
#include "common/share_table.h"

#include "officecore3/carried.h"

namespace kvi {

std::optional<int32_t> VerteilungSuchen(int32_t handle, long zeilen, long spalten, long spalte,
                                        int32_t schluessel) {
  const auto* tabelle = CarriedAs<CarriedArray<int32_t>>(handle);
  // Negative counts must be turned away before the casts to size_t, where they would wrap to huge
  // values.
  if (!tabelle || zeilen <= 0 || spalten <= 0 || spalte < 0 || spalte >= spalten) return {};
  const std::size_t breite = static_cast<std::size_t>(spalten) + 1;
  for (std::size_t z = 0; z < static_cast<std::size_t>(zeilen); ++z) {
    const std::size_t anfang = z * breite;
    if (anfang + breite > tabelle->size()) break;  // the table is shorter than its row count
    if ((*tabelle)[anfang] == schluessel) return (*tabelle)[anfang + 1 + spalte];
  }
  return {};
}

}  // namespace kvi
