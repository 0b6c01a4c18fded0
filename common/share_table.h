// A share table that a mask carries in an integer field, with its row count in another: rows of
// `spalten` + 1 32-bit integers, the first a key (a full amount in cents, a record number), the
// others amounts in cents, one column a participant. The lawyer's and the notary's sheet
// fillings look up the share of one participant in it.
#pragma once

#include <cstdint>
#include <optional>

namespace kvi {

// The amount at `spalte` (from 0) of the first of `zeilen` rows whose key is `schluessel`;
// nothing when the handle carries no such table, the column or a row lies outside it, or no
// row has the key.
std::optional<int32_t> VerteilungSuchen(int32_t handle, long zeilen, long spalten, long spalte,
                                        int32_t schluessel);

}  // namespace kvi
