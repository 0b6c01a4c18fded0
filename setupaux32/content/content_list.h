// The list of installed content modules ("books") that the installer script keeps in a container
// file: a 12-byte header (number of records, length 12 + number x 1835, time of the last save
// with records in seconds since 1970, UTC) and one 1835-byte record per module. One list per
// process is loaded at a time; every change is saved at once, and deleted records are dropped by
// the save.
#pragma once

#include <cstddef>

namespace kvi::setup {

constexpr std::size_t kListenkopf = 12;
constexpr std::size_t kBuch = 1835;
// Fields of a record.
constexpr std::size_t kSchluesselFeld = 530;  // the key, up to its zero byte, before this offset
constexpr std::size_t kPatchStand = 530;      // 32-bit signed
constexpr std::size_t kAnzeigename = 1574;    // 260 bytes, zero-terminated
constexpr std::size_t kAnzeigenameRaum = 260;
constexpr std::size_t kGeloescht = 1834;  // 1: deleted, dropped at the next save

}  // namespace kvi::setup
