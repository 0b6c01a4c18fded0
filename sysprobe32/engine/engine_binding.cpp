/*
 * Holds the one engine module of the process and sends every engine call through it. LoadEngine
 * fills the shared Engine record, EngineCall picks the entry point by client id, and RetryCall
 * repeats it while the status is a lock or busy one. The file operations and the version query are
 * built on RetryCall, whereas StopEngine uses EngineCall directly. After ReleaseEngine the record
 * is empty, and calls answer kNichtGebunden until the next load.
 */
#include "sysprobe32/engine/engine_binding.h"

#include <cstring>

#include "btrieve/btrieve.h"
#include "common/gate.h"
#include "winapi/clock.h"
#include "winapi/library.h"

namespace kvi::sysprobe {
namespace {

// The engine module of the process.
struct Engine {
  // Set from a successful load until the release, even when an entry point is missing; it decides
  // whether LoadEngine loads, while EngineBound looks at the two pointers.
  HMODULE module = nullptr;
  BTRCALLFunction call = nullptr;
  BTRCALLIDFunction callId = nullptr;
  std::string path;
};

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

bool Retried(int status) {
  return status == 77 || status == 81 || status == 84 || status == 85;
}

bool NoClient(const ClientId& clientId) {
  for (unsigned char byte : clientId)
    if (byte) return false;
  return true;
}

// A version and revision as text: version, point, revision in decimal.
void VersionText(char (&text)[12], int16_t version, int16_t revision) {
  // At most 11 characters fit before the terminator, which copy does not add itself. The longest
  // text, "-32768.-32768", has 13 and is cut to "-32768.-327".
  const std::string form = std::to_string(version) + "." + std::to_string(revision);
  const std::size_t n = form.copy(text, sizeof text - 1);
  text[n] = '\0';
}

}  // namespace

bool LoadEngine(std::string& path, DWORD& error) {
  Engine& engine = TheEngine();
  error = 0;
  if (!engine.module) {
    // No system box may stop the setup while the module is looked for.
    const unsigned mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    engine.module = LoadLibraryA("w3btrv7.dll");
    // The second name is tried only when the first cannot be loaded, not when the first lacks an
    // entry point.
    if (!engine.module) engine.module = LoadLibraryA("wbtrv32.dll");
    // Read at once, before another system call can replace it; it belongs to the second attempt.
    if (!engine.module) error = GetLastError();
    char full[260] = {};
    if (engine.module) GetModuleFileNameA(engine.module, full, sizeof full);
    engine.path = full;
    // Restored before the early return, so that a failed load does not leave the process with the
    // changed error mode.
    SetErrorMode(mode);
    if (!engine.module) return false;
    engine.call = reinterpret_cast<BTRCALLFunction>(GetProcAddress(engine.module, "BTRCALL"));
    engine.callId = reinterpret_cast<BTRCALLIDFunction>(GetProcAddress(engine.module, "BTRCALLID"));
  }
  path = engine.path;
  return EngineBound();
}

void ReleaseEngine() {
  Engine& engine = TheEngine();
  if (engine.module) FreeLibrary(engine.module);
  // Clears the pointers into the unloaded module, so EngineBound turns false and a later
  // LoadEngine starts afresh.
  engine = Engine{};
}

bool EngineBound() {
  return TheEngine().call && TheEngine().callId;
}

int EngineCall(int operation, void* positionBlock, void* data, uint16_t* dataLength, void* key,
               int keyNumber, const ClientId& clientId) {
  Engine& engine = TheEngine();
  if (!EngineBound()) return kNichtGebunden;
  const auto code = static_cast<uint16_t>(operation);
  const auto number = static_cast<int8_t>(keyNumber);
  if (NoClient(clientId))
    return engine.call(code, positionBlock, data, dataLength, key, kSchluesselLaenge, number);
  ClientId id;
  // The entry point gets a local copy, so the caller's const id is out of its reach.
  std::memcpy(id, clientId, sizeof id);
  return engine.callId(code, positionBlock, data, dataLength, key, kSchluesselLaenge, number, id);
}

int RetryCall(int operation, void* positionBlock, void* data, uint16_t* dataLength, void* key,
              int keyNumber, const ClientId& clientId, int attempts) {
  int status = 0;
  for (int attempt = 1;; ++attempt) {
    status = EngineCall(operation, positionBlock, data, dataLength, key, keyNumber, clientId);
    if (!Retried(status)) return status;
    // Checked before the pause, so n attempts make n calls and n - 1 pauses. With kVersuche that
    // is 39,999 pauses of 5 ms, almost 200 seconds in which the calling thread is held.
    if (attempt >= attempts) break;
    Sleep(kPauseMs);
  }
  MessageBoxA(nullptr,
              "Die max. Anzahl von Versuchen die Datenbank-Aktion durchzuführen ist erreicht.",
              "Systemmeldung", MB_OK);
  return status;
}

int EngineOperation(int operation, void* positionBlock, const char* path, void* data,
                    uint16_t* dataLength, void* key, int keyNumber, const ClientId& clientId) {
  auto call = [&](int code) {
    return RetryCall(code, positionBlock, data, dataLength, key, keyNumber, clientId, kVersuche);
  };
  switch (operation) {
    case kOeffnen: {
      char leer[1] = {0};
      uint16_t laenge = 1;
      char schluessel[kSchluesselLaenge + 1] = {};
      // Copies at most 255 characters into a zeroed buffer of 256, so even a cut path stays
      // terminated. A null path leaves the key empty. The caller's data, key and key number are
      // not used for opening.
      if (path) std::strncpy(schluessel, path, kSchluesselLaenge);
      return RetryCall(kOeffnen, positionBlock, leer, &laenge, schluessel, 0, clientId, kVersuche);
    }
    case kSchliessen:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
      return call(operation);
    case kLoeschen: {
      // The read makes the record current for the delete; if it fails, its status is returned and
      // nothing is deleted.
      const int status = call(kGleich);
      return status == 0 ? call(kLoeschen) : status;
    }
    case kLesenUndSchreiben:
      return call(kGleich) == 0 ? call(kAendern) : call(kEinfuegen);
    default:
      return 1;
  }
}

bool GetEngineVersion(EngineVersion& result, const char* probePath, const ClientId& clientId) {
  if (!probePath || !*probePath) {
    MessageBoxA(nullptr, "Kein gültiger Pfad um die Btrieve Version zu ermitteln.", "Systemmeldung",
                MB_OK);
    return false;
  }
  // Cleared before asking, so after a failed query found is 0 instead of an older answer; an empty
  // path returns earlier and leaves the result untouched.
  result = EngineVersion{};
  unsigned char daten[151] = {};
  char position[kPositionsblock] = {};
  char schluessel[kSchluesselLaenge + 1] = {};
  std::strncpy(schluessel, probePath, kSchluesselLaenge);
  auto frage = [&] {
    uint16_t laenge = 150;
    return RetryCall(kVersion, position, daten, &laenge, schluessel, 0, clientId, kVersuche);
  };
  int status = frage();
  // RetryCall has already repeated lock and busy statuses; this second question covers the other
  // failures as well.
  if (status != 0) status = frage();
  if (status != 0) return false;
  for (int eintrag = 0; eintrag < 3; ++eintrag) {
    // Entries are 5 bytes: version, revision, then a platform letter, so the second starts at byte
    // 5 and has its letter at byte 9. Unfilled entries keep letter 0 and are skipped.
    const unsigned char* e = daten + eintrag * 5;
    // Version and revision of the entry, signed 16-bit numbers that only make its version text.
    const char* bytes = reinterpret_cast<const char*>(e);
    const auto version = static_cast<int16_t>(kvi::GespeicherteKennzahl({bytes, 2}));
    const auto revision = static_cast<int16_t>(kvi::GespeicherteKennzahl({bytes + 2, 2}));
    auto eintragen = [&](int16_t& v, int16_t& r, char(&text)[12]) {
      v = version;
      r = revision;
      VersionText(text, version, revision);
    };
    switch (e[4]) {
      case '3':
      case '9':
      case 'W':
        result.found |= kLokal;
        eintragen(result.localVersion, result.localRevision, result.localText);
        break;
      case 'L':
      case 'S':
      case 'T':
        result.found |= kServer;
        eintragen(result.serverVersion, result.serverRevision, result.serverText);
        break;
      case 'N':
        // Kept for its text and numbers only; found does not change, so an answer with nothing but
        // N counts as no engine.
        eintragen(result.thirdVersion, result.thirdRevision, result.thirdText);
        break;
      default:
        break;
    }
  }
  return true;
}

void StopEngine(const ClientId& clientId) {
  if (EngineCall(kStoppen, nullptr, nullptr, nullptr, nullptr, 0, clientId) == 0) return;
  EngineCall(kZuruecksetzen, nullptr, nullptr, nullptr, nullptr, 0, clientId);
  EngineCall(kStoppen, nullptr, nullptr, nullptr, nullptr, 0, clientId);
}

}  // namespace kvi::sysprobe
