// The container file of the installed-content list: any byte block wrapped behind a 44-byte
// header and scrambled with a key of its own, so that it does not read as plain text.
//
// Header: bytes 0 to 31 the scramble key (a fixed prefix of three characters, then 29 bytes from
// 1 to 127 of a pseudo-random generator seeded once from the clock), 32 to 35 unused, 36 to 39 the
// whole file's length (44 + payload, unsigned little-endian), 40 to 43 unused; then the payload.
// Payload byte i is XORed with key[i mod 32] and then with i mod (key[3] + 1), in its low 8 bits;
// the step is its own inverse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvi::setup {

constexpr std::size_t kKopf = 44;
constexpr std::size_t kSchluessel = 32;
constexpr std::size_t kLaengeBei = 36;
// The largest container the exports write or read: far more than an installed-content list of
// ten thousand books (18 MB), and no header's length beyond it makes a copy or a read of its own.
constexpr std::size_t kHoechsteLaenge = 64u << 20;

// Scrambles (or unscrambles) `length` bytes of payload in place with `key`.
void Verwuerfeln(unsigned char* payload, std::size_t length, const unsigned char* key);

// The seed of the key generator: from now on the keys come from this seed (tests, scenarios).
void SchluesselStart(unsigned seed);

// How reading the payload of a container file went: read, no such file, or a file that is
// there but is no container (or can not be opened).
enum class Gelesen { Ja, Fehlt, Unlesbar };
Gelesen NutzdatenLesen(const char* fileName, std::vector<unsigned char>& payload);

// The file name as the container is written and read: the name part of `fileName` in lower case,
// its folders as they are.
std::string KleinerDateiname(const char* fileName);

}  // namespace kvi::setup
