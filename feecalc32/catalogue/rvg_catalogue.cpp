/*
 * Turns a version digit into a record object on the matching fee or code-list table.
 */
#include "feecalc32/catalogue/rvg_catalogue.h"

#include "common/table_names.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

Record RvgGebuehrenSatz(CKVI_Window* mask, char version) {
  const RvgKatalog katalog = RvgKatalogDerVersion(version);
  return Record(mask, katalog.tabelle, katalog.satz, 1, "", version);
}

Record RvgKuerzelSatz(CKVI_Window* mask, char version) {
  if (!IstRvgVersion(version)) return Record(mask, "", "", 1, "", version);
  std::string table = kvi::tabelle::kAGEBRVG;
  // Version '1' has no suffix: '3' gives AGEBRVG3 and AGEBRVG3SA, '1' plain AGEBRVG.
  if (version != '1') table += version;
  return Record(mask, table, table + "SA", 1, "", version);
}

}  // namespace kvi
