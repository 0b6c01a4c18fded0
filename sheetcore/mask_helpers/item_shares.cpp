/*
 * Keeps the share records in two parallel vectors: werte holds the blocks end to end, arten one
 * kind per block. Bloecke tells how many whole blocks both can serve, and searching, listing and
 * removing cap the caller's count with it before they index. Since p is not stored, calls on one
 * object must pass the same p.
 */
#include "sheetcore/mask_helpers/item_shares.h"

#include <algorithm>
#include <utility>

namespace kvi {

std::size_t PostenAnteile::Bloecke(std::size_t p) const {
  // The integer division drops an unfinished block: with p = 2, 7 integers and 3 kinds give min(7
  // / 3, 3) = 2.
  return std::min(werte.size() / (p + 1), arten.size());
}

std::optional<std::size_t> PostenAnteile::Suchen(int32_t schluessel, PostenArt art, std::size_t p,
                                                 std::size_t anzahl) const {
  const std::size_t bloecke = std::min(anzahl, Bloecke(p));
  for (std::size_t b = 0; b < bloecke; ++b)
    if (arten[b] == art && werte[b * (p + 1)] == schluessel) return b;
  return std::nullopt;
}

std::vector<int32_t> PostenAnteile::Schluessel(PostenArt art, std::size_t p,
                                               std::size_t anzahl) const {
  std::vector<int32_t> schluessel;
  const std::size_t bloecke = std::min(anzahl, Bloecke(p));
  for (std::size_t b = 0; b < bloecke; ++b)
    if (arten[b] == art) schluessel.push_back(werte[b * (p + 1)]);
  return schluessel;
}

// No length is stored with a block, so anteile must hold exactly p shares, or later blocks would
// be read from the wrong place.
void PostenAnteile::Anhaengen(int32_t schluessel, PostenArt art,
                              const std::vector<int32_t>& anteile) {
  werte.push_back(schluessel);
  werte.insert(werte.end(), anteile.begin(), anteile.end());
  arten.push_back(art);
}

std::size_t PostenAnteile::Entfernen(int32_t schluessel, std::size_t p, std::size_t anzahl) {
  const std::size_t bloecke = std::min(anzahl, Bloecke(p));
  // Blocks behind the first `anzahl` are not copied and so vanish too, though they are not counted
  // in the result.
  PostenAnteile bleiben;
  std::size_t weg = 0;
  for (std::size_t b = 0; b < bloecke; ++b) {
    const auto erstes = werte.begin() + static_cast<std::ptrdiff_t>(b * (p + 1));
    if (*erstes == schluessel) {
      ++weg;
      continue;
    }
    bleiben.werte.insert(bleiben.werte.end(), erstes, erstes + static_cast<std::ptrdiff_t>(p + 1));
    bleiben.arten.push_back(arten[b]);
  }
  *this = std::move(bleiben);
  return weg;
}

}  // namespace kvi
