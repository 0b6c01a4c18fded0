// The database engine, talked to directly by the workstation analysis: its interface module
// loaded by file name ("w3btrv7.dll", else "wbtrv32.dll") and its entry points BTRCALL and
// BTRCALLID bound by name, the retrying call and the file operations, the version query, and
// stopping the engine. One module per process: loaded, bound, used, stopped, released.
#pragma once

#include <cstdint>
#include <string>

#include "winapi/winapi.h"

namespace kvi::sysprobe {

// Attempts of every file operation while the engine answers a lock or busy status.
constexpr int kVersuche = 40000;
// The pause between two such attempts, in milliseconds.
constexpr unsigned kPauseMs = 5;

// Operation codes and statuses the analysis uses.
constexpr int kOeffnen = 0;
constexpr int kSchliessen = 1;
constexpr int kEinfuegen = 2;
constexpr int kAendern = 3;
constexpr int kLoeschen = 4;
constexpr int kGleich = 5;
constexpr int kNaechster = 6;
constexpr int kErster = 12;
constexpr int kStoppen = 25;
constexpr int kVersion = 26;
constexpr int kZuruecksetzen = 28;
constexpr int kLesenUndSchreiben = 10000;  // get equal, then update or insert
// Status of a call that could not be made: no engine bound.
constexpr int kNichtGebunden = 20;

// The size of a position block and a key buffer.
constexpr int kPositionsblock = 128;
constexpr int kSchluesselLaenge = 255;

// A client id of 16 zero bytes calls BTRCALL, any other BTRCALLID.
using ClientId = unsigned char[16];

// The engine's versions, filled from its version answer.
struct EngineVersion {
  uint16_t found = 0;  // 1: a local entry, 2: a server entry
  char localText[12] = {};
  char thirdText[12] = {};
  char serverText[12] = {};
  int16_t localVersion = 0;
  int16_t localRevision = 0;
  int16_t thirdVersion = 0;
  int16_t thirdRevision = 0;
  int16_t serverVersion = 0;
  int16_t serverRevision = 0;
};
constexpr uint16_t kLokal = 1;
constexpr uint16_t kServer = 2;

// Loads and binds the engine (once; a loaded module is reused): true when both entry points are
// bound, `path` the module's full path. Otherwise false and `error` the system's code of the
// failed load, or 0 when the module loaded but an entry point is missing.
bool LoadEngine(std::string& path, DWORD& error);
// Releases the module; nothing when none is loaded.
void ReleaseEngine();
// True while both entry points are bound.
bool EngineBound();

// One call through BTRCALL or BTRCALLID (by the client id); kNichtGebunden without a call when
// the entry points are not bound. The key length is always 255.
int EngineCall(int operation, void* positionBlock, void* data, uint16_t* dataLength, void* key,
               int keyNumber, const ClientId& clientId);
// EngineCall repeated, with a short pause, while the status is 77, 81, 84 or 85, up to `attempts`
// calls; after the last such status the message "Die max. Anzahl von Versuchen ..." and that
// status.
int RetryCall(int operation, void* positionBlock, void* data, uint16_t* dataLength, void* key,
              int keyNumber, const ClientId& clientId, int attempts);
// The file operations of the analysis, each with kVersuche attempts: 0 opens the file `path`;
// 1 and 5 to 13 pass through; 4 reads the record (5) and deletes it only when that found it;
// 10000 reads (5) and then updates (3) a found record or inserts (2) a new one. Any other code
// answers 1 (invalid operation) without a call.
int EngineOperation(int operation, void* positionBlock, const char* path, void* data,
                    uint16_t* dataLength, void* key, int keyNumber, const ClientId& clientId);
// Asks the engine for its versions through the probe file; false (and a message for an empty
// path) when it does not answer.
bool GetEngineVersion(EngineVersion& result, const char* probePath, const ClientId& clientId);
// Stops the engine (25); when that fails, resets it (28) and stops it again. No retries.
void StopEngine(const ClientId& clientId);

}  // namespace kvi::sysprobe
