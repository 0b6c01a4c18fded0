// The share records of single cost items of a sheet owed by several participants (court costs
// paid from the file's account, an amount typed into a field), as the lawyer's and the notary's
// masks keep them in an integer field from one call to the next, with their number of records
// in a second field.
//
// A record is a block of P + 1 integers: the key of the item, then each participant's share in
// cents. The key is the record number of a posting, or the cents of a typed amount; the two can
// be the same number (a typed 90,00 and the posting 9000), so every record also knows the kind
// of its key, and a record is found by its key and kind: a typed amount is never taken for a
// posting, nor a posting for a typed amount.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kvi {

// The kind of an item's key.
enum class PostenArt : char {
  Buchung = 'B',  // the record number of a posting of the file's account (a payment list)
  Betrag = 'E',   // the cents of an amount typed into a field
};

struct PostenAnteile {
  std::vector<int32_t> werte;    // the blocks of P + 1 integers, in the order of appending
  std::vector<PostenArt> arten;  // the kind of each block's key

  // The whole blocks of P + 1 integers that have a kind.
  std::size_t Bloecke(std::size_t p) const;
  // The first of the first `anzahl` blocks whose key is `schluessel` of kind `art`; none when
  // no such block is held.
  std::optional<std::size_t> Suchen(int32_t schluessel, PostenArt art, std::size_t p,
                                    std::size_t anzahl) const;
  // The keys of kind `art` of the first `anzahl` blocks.
  std::vector<int32_t> Schluessel(PostenArt art, std::size_t p, std::size_t anzahl) const;
  // A block appended: the key, then the shares in cents.
  void Anhaengen(int32_t schluessel, PostenArt art, const std::vector<int32_t>& anteile);
  // The first `anzahl` blocks without those whose key is `schluessel` (of any kind: the removal
  // names a key alone); the number of blocks removed.
  std::size_t Entfernen(int32_t schluessel, std::size_t p, std::size_t anzahl);
};

}  // namespace kvi
