/*
 * Keeps the process's armed failures in one unlocked list, where each query counts down matching
 * entries until one is due.
 */
#include "calljournal/file_faults.h"

#include <vector>

namespace kvi {

namespace {

// ERROR_ACCESS_DENIED of the Windows stand-in, for an armed failure that names no error.
constexpr uint32_t kZugriffVerweigert = 5;

struct Fehler {
  FileCall call;
  uint32_t error;
  int remaining;
};

std::vector<Fehler>& Fehlerliste() {
  static std::vector<Fehler> faults;
  return faults;
}

}  // namespace

void FailFileCall(FileCall call, uint32_t error, int at) {
  // An error of 0 would read as "go on" in FileFault.
  Fehlerliste().push_back(Fehler{call, error ? error : kZugriffVerweigert, at < 1 ? 1 : at});
}

void ClearFileFaults() {
  Fehlerliste().clear();
}

uint32_t FileFault(FileCall call) {
  auto& faults = Fehlerliste();
  for (auto it = faults.begin(); it != faults.end(); ++it) {
    // A due entry ends the walk uncounted by later ones: two armed with 1 fail two successive
    // calls.
    if (it->call != call || --it->remaining > 0) continue;
    const uint32_t error = it->error;
    faults.erase(it);
    return error;
  }
  return 0;
}

}  // namespace kvi
