// The exports of the content list.
#include "setupaux32/content/content_list.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "setupaux32/container/container_file.h"
#include "setupaux32/exports.h"
#include "winapi/clock.h"

namespace kvi::setup {
namespace {

constexpr std::size_t kDateiname = 259;

struct Inhalt {
  bool geladen = false;
  std::string datei;                 // the remembered file name
  std::vector<unsigned char> liste;  // header and records
};

Inhalt& TheList() {
  static Inhalt inhalt;
  return inhalt;
}

uint32_t Feld(const unsigned char* bytes, std::size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes + at, sizeof value);
  return value;
}

void FeldSetzen(unsigned char* bytes, std::size_t at, uint32_t value) {
  std::memcpy(bytes + at, &value, sizeof value);
}

uint32_t Anzahl(const Inhalt& l) {
  return Feld(l.liste.data(), 0);
}

unsigned char* Buch(Inhalt& l, std::size_t index) {
  return l.liste.data() + kListenkopf + index * kBuch;
}

std::string SchluesselVon(const unsigned char* record) {
  const auto* text = reinterpret_cast<const char*>(record);
  return std::string(text, strnlen(text, kSchluesselFeld));
}

// The first record whose key equals `key`, or -1.
long Suchen(Inhalt& l, const char* key) {
  if (!l.geladen || !key) return -1;
  const std::string gesucht(key, strnlen(key, kSchluesselFeld));
  for (std::size_t i = 0; i < Anzahl(l); ++i)
    if (SchluesselVon(Buch(l, i)) == gesucht) return static_cast<long>(i);
  return -1;
}

// A content list: 12 + number x 1835 = its length, and that within the payload.
bool ListeGueltig(const unsigned char* payload, unsigned length) {
  if (length < kListenkopf) return false;
  const uint64_t anzahl = Feld(payload, 0), laenge = Feld(payload, 4);
  return laenge == kListenkopf + anzahl * kBuch && laenge <= length;
}

// Drops the deleted records, dates a list with records (seconds since 1970, UTC), and writes it
// to the remembered file.
int Speichern(Inhalt& l) {
  if (Anzahl(l) > 0) {
    std::vector<unsigned char> neu(l.liste.begin(), l.liste.begin() + kListenkopf);
    uint32_t anzahl = 0;
    for (std::size_t i = 0; i < Anzahl(l); ++i) {
      const unsigned char* record = Buch(l, i);
      if (record[kGeloescht] == 1) continue;
      neu.insert(neu.end(), record, record + kBuch);
      ++anzahl;
    }
    FeldSetzen(neu.data(), 0, anzahl);
    FeldSetzen(neu.data(), 4, static_cast<uint32_t>(kListenkopf + anzahl * kBuch));
    FeldSetzen(neu.data(), 8, static_cast<uint32_t>(NowUtc().time_since_epoch().count()));
    l.liste = std::move(neu);
  }
  return WriteDataToFile(l.liste.data(), Feld(l.liste.data(), 4), l.datei.c_str());
}

// Loads the list of `fileName`: a missing file gives a new empty list, saved at once (unless
// `neu` takes the news that it is new: the caller then saves it with its change). A file that is
// there but holds no content list (damaged, or another file under that name) is refused and left
// as it is, so that the record of the installed modules is not lost: false, no list loaded.
bool Laden(Inhalt& l, const char* fileName, bool* neu = nullptr) {
  l.datei.assign(fileName, strnlen(fileName, kDateiname));
  std::vector<unsigned char> daten;
  const Gelesen gelesen = NutzdatenLesen(l.datei.c_str(), daten);
  if (gelesen == Gelesen::Ja) {
    if (!ListeGueltig(daten.data(), static_cast<unsigned>(daten.size()))) return false;
    l.liste.assign(daten.begin(), daten.begin() + Feld(daten.data(), 4));
  } else if (gelesen == Gelesen::Fehlt) {
    l.liste.assign(kListenkopf, 0);
    FeldSetzen(l.liste.data(), 4, kListenkopf);
    l.geladen = true;
    if (neu)
      *neu = true;
    else
      Speichern(l);
  } else {
    return false;
  }
  l.geladen = true;
  return true;
}

void Freigeben(Inhalt& l) {
  l.geladen = false;
  l.liste.clear();
}

// A change of the list and its save: when the save fails, the list in memory is as before too,
// so that memory and file agree.
template <class Change>
int Aendern(Inhalt& l, Change change) {
  const std::vector<unsigned char> vorher = l.liste;
  change();
  if (Speichern(l)) return 1;
  l.liste = vorher;
  return 0;
}

// The record behind the last one, in memory only.
void Dazu(Inhalt& l, const unsigned char* record) {
  l.liste.insert(l.liste.end(), record, record + kBuch);
  FeldSetzen(l.liste.data(), 0, Anzahl(l) + 1);
  FeldSetzen(l.liste.data(), 4, Feld(l.liste.data(), 4) + kBuch);
}

int Anhaengen(Inhalt& l, const unsigned char* record) {
  return Aendern(l, [&] { Dazu(l, record); });
}

// Whether the list holds a record of `key` that is not marked deleted (a marked one goes with
// the next save).
bool Bekannt(Inhalt& l, const std::string& key) {
  for (std::size_t i = 0; i < Anzahl(l); ++i)
    if (Buch(l, i)[kGeloescht] != 1 && SchluesselVon(Buch(l, i)) == key) return true;
  return false;
}

// Loads `file`, changes the record of `key` when there is one and saves it, and frees the list.
template <class Change>
void EinzelnesFeld(const char* file, const char* key, Change change) {
  Inhalt& l = TheList();
  Freigeben(l);
  if (!file || !Laden(l, file)) return;
  const long index = Suchen(l, key);
  if (index >= 0) Aendern(l, [&] { change(Buch(l, static_cast<std::size_t>(index))); });
  Freigeben(l);
}

}  // namespace
}  // namespace kvi::setup

using namespace kvi::setup;

int InitContentBuffer(const char* fileName) {
  Inhalt& l = TheList();
  Freigeben(l);
  if (!fileName || !Laden(l, fileName)) return 0;
  return 1;
}

void DeInitContentBuffer() {
  Freigeben(TheList());
}

int GetBookParameter(unsigned char* header) {
  const Inhalt& l = TheList();
  if (!l.geladen || !header) return 0;
  std::memcpy(header, l.liste.data(), kListenkopf);
  return 1;
}

int SetBookParameter(const unsigned char* header) {
  Inhalt& l = TheList();
  if (!l.geladen || !header) return 0;
  // The header must describe the records the list holds: a count or length of its own would let
  // the save read past them or drop them.
  if (Feld(header, 0) != Anzahl(l) || Feld(header, 4) != Feld(l.liste.data(), 4)) return 0;
  return Aendern(l, [&] { std::memcpy(l.liste.data(), header, kListenkopf); });
}

int GetBook(const char* key, unsigned char* record) {
  Inhalt& l = TheList();
  const long index = record ? Suchen(l, key) : -1;
  if (index < 0) return 0;
  std::memcpy(record, Buch(l, static_cast<std::size_t>(index)), kBuch);
  return 1;
}

int SetBook(const unsigned char* record) {
  Inhalt& l = TheList();
  if (!l.geladen || !record) return 0;
  const long index = Suchen(l, SchluesselVon(record).c_str());
  if (index < 0) return AddBook(record);
  return Aendern(l, [&] { std::memcpy(Buch(l, static_cast<std::size_t>(index)), record, kBuch); });
}

int AddBook(const unsigned char* record) {
  Inhalt& l = TheList();
  if (!l.geladen || !record) return 0;
  if (Suchen(l, SchluesselVon(record).c_str()) >= 0) return 1;  // known: nothing changes
  return Anhaengen(l, record);
}

int DeleteBook(const char* key) {
  Inhalt& l = TheList();
  if (!l.geladen) return 0;
  const long index = Suchen(l, key);
  if (index >= 0) Buch(l, static_cast<std::size_t>(index))[kGeloescht] = 1;
  const int gespeichert = Speichern(l);
  const std::string datei = l.datei;
  Freigeben(l);
  const int geladen = InitContentBuffer(datei.c_str());
  // A save that failed leaves the record in the file: the reload has it again, and the call
  // says so instead of reporting the reload.
  return gespeichert ? geladen : 0;
}

void GetAllBooks(unsigned char** books, int* count) {
  Inhalt& l = TheList();
  if (count) *count = l.geladen ? static_cast<int>(Anzahl(l)) : 0;
  if (!books) return;
  *books = nullptr;
  if (!l.geladen || Anzahl(l) == 0) return;
  const std::size_t size = Anzahl(l) * kBuch;
  *books = static_cast<unsigned char*>(std::malloc(size));
  if (*books) std::memcpy(*books, Buch(l, 0), size);
}

// The source must be a content list that is there: a missing or unreadable source adds nothing
// and creates no file (a mistyped name would otherwise leave an empty list under it). The books
// come in all together with one save: a save that fails leaves the target as it was (a missing
// one missing), never a part of the import. (The export has no result and shows no message, as
// the installer script calls it.) A source record marked deleted is none.
void ImportBooks(const char* source, const char* target) {
  Inhalt& l = TheList();
  Freigeben(l);
  if (!source || !target) return;
  std::vector<unsigned char> daten;
  const std::string quelle(source, strnlen(source, kDateiname));
  if (NutzdatenLesen(quelle.c_str(), daten) != Gelesen::Ja ||
      !ListeGueltig(daten.data(), static_cast<unsigned>(daten.size())))
    return;
  const std::vector<unsigned char> buecher(daten.begin() + kListenkopf,
                                           daten.begin() + Feld(daten.data(), 4));
  bool neu = false;
  if (!Laden(l, target, &neu)) return;
  bool dazu = false;
  for (std::size_t at = 0; at + kBuch <= buecher.size(); at += kBuch) {
    const unsigned char* buch = buecher.data() + at;
    if (buch[kGeloescht] == 1 || Bekannt(l, SchluesselVon(buch))) continue;
    Dazu(l, buch);
    dazu = true;
  }
  if (dazu || neu) Speichern(l);
  Freigeben(l);
}

void ISPutPatchLevelToContentIni(const char* file, const char* key, int patchLevel) {
  EinzelnesFeld(file, key, [patchLevel](unsigned char* record) {
    std::memcpy(record + kPatchStand, &patchLevel, sizeof patchLevel);
  });
}

void ISChangeDisplayNameInContentIni(const char* file, const char* key, const char* name) {
  if (!name) return;
  EinzelnesFeld(file, key, [name](unsigned char* record) {
    const std::size_t n = strnlen(name, kAnzeigenameRaum - 1);
    std::memset(record + kAnzeigename, 0, kAnzeigenameRaum);
    std::memcpy(record + kAnzeigename, name, n);
  });
}
