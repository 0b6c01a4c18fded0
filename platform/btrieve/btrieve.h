// The database engine's interface module, as the workstation analysis binds it by file name
// ("w3btrv7.dll", else "wbtrv32.dll"; winapi/library.h): one source built under both names, so
// that a scenario can leave either out ("library w3btrv7 absent") or drop an entry point
// ("library wbtrv32 without BTRCALLID"). Nothing links these libraries.
//
// The engine itself is not on this platform: every call is recorded in the user-interface journal
// and answered from the service script (winapi/services.h):
// - the next queued answer of "BTRCALL" with "status=N" makes that call (of either entry point)
//   answer N and do nothing else;
// - the setting "engine version" gives the version answer (operation 26): up to three entries,
//   separated by blanks, each version, point, revision and the platform character ("7.60W",
//   "6.15N"); an empty setting answers no entry; without the setting a local engine 7.60 ("7.60W")
//   answers;
// - the setting "engine records <PATH>" (the Windows path in upper case, without its drive)
//   holds the records of a file: records separated by blanks, each "-" (all zero bytes) or 32-bit
//   little-endian values at byte offsets ("106:4" or "0:1,106:16"). Only such a file opens (else
//   status 12); a read gives a record of the length the caller's buffer has.
#pragma once

#include <cstdint>

extern "C" {
// One engine call: the operation code, the caller's 128-byte position block, the data buffer and
// its length (in: room, out: bytes given), the key buffer, its length and the key number.
// Returns the engine's status.
int16_t BTRCALL(uint16_t operation, void* positionBlock, void* data, uint16_t* dataLength,
                void* key, uint8_t keyLength, int8_t keyNumber);
// The same with the 16-byte client id of the caller.
int16_t BTRCALLID(uint16_t operation, void* positionBlock, void* data, uint16_t* dataLength,
                  void* key, uint8_t keyLength, int8_t keyNumber, uint8_t* clientId);

using BTRCALLFunction = int16_t (*)(uint16_t, void*, void*, uint16_t*, void*, uint8_t, int8_t);
using BTRCALLIDFunction = int16_t (*)(uint16_t, void*, void*, uint16_t*, void*, uint8_t, int8_t,
                                      uint8_t*);
}
