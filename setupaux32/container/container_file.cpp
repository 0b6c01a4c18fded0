// The container exports: the key, the container in memory written to and read from a file, and
// a plain byte block wrapped into a container and unwrapped again.
#include "setupaux32/container/container_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "setupaux32/exports.h"
#include "winapi/clock.h"
#include "winapi/files.h"
#include "winapi/paths.h"
#include "winapi/services.h"

namespace kvi::setup {
namespace {

constexpr char kPraefix[] = "KVI";

// The generator of the keys: seeded once from the clock, or from the seed a test or scenario
// sets (the service script's setting "keyseed").
struct Generator {
  std::minstd_rand zufall;
  bool gesaet = false;
  std::string saat;  // the scripted seed last applied
};

Generator& TheGenerator() {
  static Generator generator;
  return generator;
}

unsigned char ZufallsByte() {
  Generator& g = TheGenerator();
  const std::string saat = ServiceScript::Instance().Setting("keyseed");
  if (!saat.empty() && saat != g.saat) {
    g.zufall.seed(static_cast<unsigned>(ServiceScript::Instance().SettingNumber("keyseed")));
    g.saat = saat;
    g.gesaet = true;
  }
  if (!g.gesaet) {
    g.zufall.seed(static_cast<unsigned>(Now().time_since_epoch().count()));
    g.gesaet = true;
  }
  return static_cast<unsigned char>(1 + g.zufall() % 127);
}

// The length in a container's header: the file reader holds it to the bytes it read, the writer
// to kHoechsteLaenge (the caller's container must hold that many bytes; a larger one is refused).
uint32_t Laenge(const unsigned char* header) {
  uint32_t laenge = 0;
  std::memcpy(&laenge, header + kLaengeBei, sizeof laenge);
  return laenge;
}

// How many names beside the file a save tries for its copy before it gives up.
constexpr unsigned kNamen = 10000;

// Removes the copies "<file>.neu<n>" that killed saves left beside the file, each only while this
// call holds it (opened without sharing, deleted on close): a copy that a running save holds
// stays.
void KopienEntfernen(const std::string& datei) {
  const std::size_t trenner = datei.find_last_of("\\/:");
  const std::string ordner = trenner == std::string::npos ? "" : datei.substr(0, trenner + 1);
  const std::string vorne = datei.substr(ordner.size()) + ".neu";
  std::vector<std::string> namen;
  WIN32_FIND_DATAA gefunden{};
  HANDLE suche = FindFirstFileA((datei + ".neu*").c_str(), &gefunden);
  if (suche == INVALID_HANDLE_VALUE) return;
  do {
    const std::string_view name = gefunden.cFileName;
    const std::string_view nummer = name.substr(std::min(vorne.size(), name.size()));
    if (name.size() > vorne.size() && kvi::SameTextNoCase(name.substr(0, vorne.size()), vorne) &&
        std::all_of(nummer.begin(), nummer.end(), [](char c) { return c >= '0' && c <= '9'; }))
      namen.push_back(ordner + gefunden.cFileName);
  } while (FindNextFileA(suche, &gefunden));
  FindClose(suche);
  for (const std::string& name : namen) {
    HANDLE kopie = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (kopie != INVALID_HANDLE_VALUE) CloseHandle(kopie);
  }
}

// Writes `bytes` whole under a name of its own beside the file (created exclusively: a copy left
// there by an earlier run is passed over, never written into), then puts it in the file's place,
// so that a failed write leaves the old container. The copy is held from its creation until it
// has its place; the copies that killed runs left beside the file go first, unless a running save
// holds them.
bool GanzSchreiben(const std::string& datei, const std::vector<unsigned char>& bytes) {
  KopienEntfernen(datei);
  static unsigned zaehler = 0;
  std::string neu;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (unsigned versuch = 0; versuch < kNamen && file == INVALID_HANDLE_VALUE; ++versuch) {
    neu = datei + ".neu" + std::to_string(++zaehler);
    file = CreateFileA(neu.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != static_cast<DWORD>(ERROR_FILE_EXISTS))
      return false;
  }
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  const bool gesetzt = ok && MoveFileExA(neu.c_str(), datei.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!gesetzt) DeleteFileA(neu.c_str());
  CloseHandle(file);
  return gesetzt;
}

// The container of a file, unscrambled (`bytes`): none when the file is missing, unreadable when
// it can not be opened, is larger than kHoechsteLaenge, or its header's length is below 44 or
// beyond the file.
Gelesen Lesen(const char* fileName, std::vector<unsigned char>& bytes) {
  bytes.clear();
  const std::string datei = KleinerDateiname(fileName);
  HANDLE file =
      CreateFileA(datei.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return GetLastError() == static_cast<DWORD>(ERROR_FILE_NOT_FOUND) ? Gelesen::Fehlt
                                                                      : Gelesen::Unlesbar;
  unsigned char block[65536];
  DWORD read = 0;
  bool gelesen = true;
  while ((gelesen = ReadFile(file, block, sizeof block, &read, nullptr)) && read > 0 &&
         bytes.size() <= kHoechsteLaenge)
    bytes.insert(bytes.end(), block, block + read);
  CloseHandle(file);
  if (bytes.size() > kHoechsteLaenge) gelesen = false;
  const uint32_t laenge = bytes.size() >= kKopf ? Laenge(bytes.data()) : 0;
  if (!gelesen || laenge < kKopf || laenge > bytes.size()) {
    bytes.clear();
    return Gelesen::Unlesbar;
  }
  bytes.resize(laenge);
  Verwuerfeln(bytes.data() + kKopf, laenge - kKopf, bytes.data());
  return Gelesen::Ja;
}

std::vector<unsigned char> Lesen(const char* fileName) {
  std::vector<unsigned char> bytes;
  Lesen(fileName, bytes);
  return bytes;
}

// A copy of `bytes` that the caller owns (freed with free), with one zero byte more.
unsigned char* Kopie(const unsigned char* bytes, std::size_t size) {
  auto* copy = static_cast<unsigned char*>(std::calloc(size + 1, 1));
  if (copy && size) std::memcpy(copy, bytes, size);
  return copy;
}

}  // namespace

void Verwuerfeln(unsigned char* payload, std::size_t length, const unsigned char* key) {
  const std::size_t modul = static_cast<std::size_t>(key[3]) + 1;
  for (std::size_t i = 0; i < length; ++i) {
    payload[i] ^= key[i % kSchluessel];
    payload[i] ^= static_cast<unsigned char>(i % modul);
  }
}

void SchluesselStart(unsigned seed) {
  Generator& g = TheGenerator();
  g.zufall.seed(seed);
  g.gesaet = true;
}

Gelesen NutzdatenLesen(const char* fileName, std::vector<unsigned char>& payload) {
  const Gelesen gelesen = Lesen(fileName, payload);
  if (gelesen == Gelesen::Ja) payload.erase(payload.begin(), payload.begin() + kKopf);
  return gelesen;
}

std::string KleinerDateiname(const char* fileName) {
  std::string name = fileName ? fileName : "";
  const std::size_t ordner = name.find_last_of("\\/:");
  for (std::size_t i = ordner == std::string::npos ? 0 : ordner + 1; i < name.size(); ++i)
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] + 32);
  return name;
}

}  // namespace kvi::setup

using namespace kvi::setup;

int MakeKey(unsigned char* key) {
  if (!key) return -1;
  std::memcpy(key, kPraefix, 3);
  for (std::size_t i = 3; i < kSchluessel; ++i) key[i] = ZufallsByte();
  return 0;
}

// A header's length beyond kHoechsteLaenge is refused before a byte of the caller's container is
// read past its header: no copy of gigabytes out of a buffer that does not hold them. A copy
// that can not be made answers 0, as a file that can not be opened does.
int WriteToFile(const unsigned char* container, const char* fileName) {
  if (!container || !fileName) return 0;
  const uint32_t laenge = Laenge(container);
  if (laenge < kKopf || laenge > kHoechsteLaenge) return 0;
  try {
    // The caller's container stays as it is: key and scrambling go into a copy.
    std::vector<unsigned char> bytes(container, container + laenge);
    MakeKey(bytes.data());
    std::memset(bytes.data() + kLaengeBei + 4, 0, 4);  // no address on disk
    Verwuerfeln(bytes.data() + kKopf, laenge - kKopf, bytes.data());
    return GanzSchreiben(KleinerDateiname(fileName), bytes) ? 1 : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int ReadFromFile(unsigned char** container, const char* fileName) {
  if (!container) return 0;
  *container = nullptr;
  const std::vector<unsigned char> bytes = Lesen(fileName);
  if (bytes.empty()) return 0;
  *container = Kopie(bytes.data(), bytes.size());
  return *container ? 1 : 0;
}

int WriteDataToFile(const void* data, unsigned length, const char* fileName) {
  if ((!data && length) || !fileName || length > kHoechsteLaenge - kKopf) return 0;
  try {
    std::vector<unsigned char> container(kKopf + length, 0);
    const auto laenge = static_cast<uint32_t>(kKopf + length);
    std::memcpy(container.data() + kLaengeBei, &laenge, sizeof laenge);
    if (length) std::memcpy(container.data() + kKopf, data, length);
    return WriteToFile(container.data(), fileName);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int ReadDataFromFile(unsigned char** data, unsigned* length, const char* fileName) {
  if (length) *length = 0;
  if (!data || !length) return 0;
  *data = nullptr;
  const std::vector<unsigned char> bytes = Lesen(fileName);
  if (bytes.empty()) return 0;
  *data = Kopie(bytes.data() + kKopf, bytes.size() - kKopf);
  if (!*data) return 0;
  *length = static_cast<unsigned>(bytes.size() - kKopf);
  return 1;
}
