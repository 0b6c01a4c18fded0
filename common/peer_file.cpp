#include "common/peer_file.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "calljournal/stop_points.h"
#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "isamdb/engine.h"
#include "isamdb/status.h"
#include "officecore3/database.h"
#include "winapi/guarded_call.h"
#include "winapi/paths.h"

namespace kvi {

// What the placing of a file after the commit needs, also when the PeerFile has gone by then.
struct PeerFile::Zustand {
  CKVI_Window* mask = nullptr;
  std::string target;
  Art art = Art::Ersetzen;
  std::string written;                  // the file beside the target
  HANDLE datei = INVALID_HANDLE_VALUE;  // ... held from its creation until it has its place
  HANDLE ziel = INVALID_HANDLE_VALUE;   // appending: the target, held as long
  bool zielNeu = false;                 // appending: the target was made by this run
  uint64_t laenge = 0;                  // appending: the target's length when the run read it
  uint32_t kopf = 0;                    // appending: the bytes that go over the target's start
  std::string inhalt;                   // appending: the bytes written
  bool geschrieben = false;
  bool installed = false;
  bool imAufruf = false;  // placed at Install, inside the call's unit of work
  Platz platz;            // ... and what became of it
  bool kept = false;
  int32_t record = 0;  // the number of the pending hand-over recorded by Install
  int32_t gruppe = 0;  // the first record of its group (0: itself)

  ~Zustand() { Loslassen(); }
  void Loslassen() {
    if (datei != INVALID_HANDLE_VALUE) CloseHandle(datei);
    if (ziel != INVALID_HANDLE_VALUE) CloseHandle(ziel);
    datei = ziel = INVALID_HANDLE_VALUE;
  }
};

namespace {

// How many names beside the target a new file tries: a leftover takes one name, never all.
constexpr int kNamen = 10000;
// Earlier files are kept under .001 to .999.
constexpr int kNummern = 999;
// How often a placing keeps what another run placed at the same moment before it gives up.
constexpr int kVersuche = 20;

// What the files of a target begin with beside it: "FFI00123.DAT.~neu1", and "FFI00123.DAT.~alt1"
// of the earlier form of this step.
std::string Beiname(const std::string& target) {
  return target + ".~";
}

// Whether a name beside the target is one that a run of this step makes: "neu" or "alt" and a
// number behind the target's name and ".~".
bool EigenerBeiname(std::string_view rest) {
  if (!rest.starts_with("neu") && !rest.starts_with("alt")) return false;
  rest.remove_prefix(3);
  return !rest.empty() &&
         std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The kinds as the record keeps them; a record of the earlier form has none and replaces.
char ArtZeichen(PeerFile::Art art) {
  return art == PeerFile::Art::Behalten ? 'B' : art == PeerFile::Art::Anhaengen ? 'A' : 'E';
}

PeerFile::Art ArtAus(char zeichen) {
  return zeichen == 'B'   ? PeerFile::Art::Behalten
         : zeichen == 'A' ? PeerFile::Art::Anhaengen
                          : PeerFile::Art::Ersetzen;
}

// The pending hand-overs, with their fields.
struct Uebergaben {
  explicit Uebergaben(CKVI_Window* mask)
      : satz(mask, tabelle::kUEBERGABE, tabelle::kUEBERGABESA, 0) {
    gueltig = satz.FieldByName("D_UEB_ZIEL", ziel) && satz.FieldByName("D_UEB_DATEI", datei) &&
              satz.FieldByName("D_UEB_ART", art) && satz.FieldByName("D_UEB_GRUPPE", gruppe) &&
              satz.FieldByName("D_UEB_LAENGE", laenge) && satz.FieldByName("D_UEB_KOPF", kopf);
  }
  std::string Text(const TRECORDFIELD& feld) const {
    std::string text(satz.Text(feld));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // Reads the record of number `nummer`; the status.
  int Lesen(int32_t nummer) {
    satz.FillKey('\0');
    satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer));
    return satz.Read(ISAM_GET_EQUAL);
  }
  // Deletes the record of number `nummer` (a record that is gone already is no failure).
  bool Loeschen(int32_t nummer) {
    const int status = Lesen(nummer);
    if (status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE) return true;
    return status == ISAM_OK && satz.Delete() == ISAM_OK;
  }

  Record satz;
  TRECORDFIELD ziel{}, datei{}, art{}, gruppe{}, laenge{}, kopf{};
  bool gueltig = false;
};

struct Offen {
  int32_t nummer;
  int32_t gruppe;  // the group's first record
  std::string ziel;
  std::string datei;
  PeerFile::Art art;
  uint64_t laenge;
  uint32_t kopf;
};

bool InTransaktion(CKVI_Window* mask) {
  CKVI_IsamKavi* db = mask->KVI_ReturnDatabasePointer();
  return db && db->Engine().InTransaction();
}

bool Vorhanden(const std::string& name) {
  const DWORD art = GetFileAttributesA(name.c_str());
  return art != INVALID_FILE_ATTRIBUTES && !(art & FILE_ATTRIBUTE_DIRECTORY);
}

bool GleicherOrt(const std::string& a, const std::string& b) {
  const auto ortA = MapBelowRoot(a), ortB = MapBelowRoot(b);
  return !ortA.empty() && ortA == ortB;
}

// The folder of a Windows name, with its separator.
std::string OrdnerVon(const std::string& name) {
  const std::size_t trenner = name.find_last_of("\\/:");
  return trenner == std::string::npos ? std::string() : name.substr(0, trenner + 1);
}

void Anfuegen(std::string& namen, const std::string& name) {
  if (name.empty()) return;
  if (!namen.empty()) namen += ", ";
  namen += name;
}

// ---- Bytes of a held file ----------------------------------------------------------------------

bool Position(HANDLE handle, uint64_t ab) {
  LONG hoch = static_cast<LONG>(ab >> 32);
  SetLastError(0);
  const DWORD tief = SetFilePointer(handle, static_cast<LONG>(ab & 0xFFFFFFFFu), &hoch, FILE_BEGIN);
  return !(tief == INVALID_SET_FILE_POINTER && GetLastError() != 0);
}

std::optional<uint64_t> Groesse(HANDLE handle) {
  DWORD hoch = 0;
  SetLastError(0);
  const DWORD tief = GetFileSize(handle, &hoch);
  if (tief == INVALID_FILE_SIZE && GetLastError() != 0) return std::nullopt;
  return (static_cast<uint64_t>(hoch) << 32) | tief;
}

std::optional<std::string> LesenAb(HANDLE handle, uint64_t ab, std::size_t anzahl) {
  std::string bytes(anzahl, '\0');
  DWORD gelesen = 0;
  if (!Position(handle, ab) ||
      !ReadFile(handle, bytes.data(), static_cast<DWORD>(anzahl), &gelesen, nullptr))
    return std::nullopt;
  bytes.resize(gelesen);
  return bytes;
}

bool SchreibenAb(HANDLE handle, uint64_t ab, std::string_view bytes) {
  DWORD geschrieben = 0;
  return Position(handle, ab) &&
         WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &geschrieben, nullptr) &&
         geschrieben == bytes.size();
}

bool KuerzenAuf(HANDLE handle, uint64_t auf) {
  return Position(handle, auf) && SetEndOfFile(handle);
}

// The bytes of a committed append put into the target, which holds `alt` bytes when the run read
// it: the bytes behind its header go to that place, the header (the first `kopf` bytes) over the
// target's start. Done again it changes nothing: bytes that stand there already stay, a part of
// them that a killed run wrote is written whole. A target that has changed otherwise meanwhile
// gets the bytes at its end, and one that has lost its header starts anew with them.
bool AnhaengenAn(HANDLE ziel, std::string_view inhalt, uint64_t alt, uint32_t kopf) {
  const std::string_view kopfBytes = inhalt.substr(0, std::min<std::size_t>(kopf, inhalt.size()));
  const std::string_view daten = inhalt.substr(kopfBytes.size());
  const std::optional<uint64_t> laenge = Groesse(ziel);
  if (!laenge) return false;
  if (!kopfBytes.empty() && *laenge < kopfBytes.size())
    return KuerzenAuf(ziel, 0) && SchreibenAb(ziel, 0, std::string(kopfBytes) + std::string(daten));
  uint64_t ab = *laenge;
  bool schonDa = false;
  if (*laenge > alt) {
    const std::size_t da =
        static_cast<std::size_t>(std::min<uint64_t>(*laenge - alt, daten.size()));
    const std::optional<std::string> stehen = LesenAb(ziel, alt, da);
    if (!stehen) return false;
    if (*stehen == daten.substr(0, da)) {
      schonDa = da == daten.size();
      if (!schonDa) {
        if (!KuerzenAuf(ziel, alt)) return false;
        ab = alt;
      }
    }
  }
  if (!schonDa && !SchreibenAb(ziel, ab, daten)) return false;
  StopPoint("peer_file.appended");
  return kopfBytes.empty() || SchreibenAb(ziel, 0, kopfBytes);
}

// The highest number under which an earlier file of `ziel` is kept (0: none).
int HoechsteNummer(const std::string& ziel) {
  const std::string erste = BehaltenerName(ziel, 1);
  const std::string muster = erste.substr(0, erste.size() - 3) + "???";
  const std::string stamm = erste.substr(OrdnerVon(erste).size());
  WIN32_FIND_DATAA gefunden{};
  HANDLE suche = FindFirstFileA(muster.c_str(), &gefunden);
  if (suche == INVALID_HANDLE_VALUE) return 0;
  int hoechste = 0;
  do {
    const std::string name = gefunden.cFileName;
    if (name.size() != stamm.size()) continue;
    // The three digits of the number; a name with anything else there is none of the files.
    if (const Geprueft<long> nummer =
            ZiffernLesen(std::string_view(name).substr(name.size() - 3), 3, "Die Nummer"))
      hoechste = std::max(hoechste, static_cast<int>(*nummer));
  } while (FindNextFileA(suche, &gefunden));
  FindClose(suche);
  return hoechste;
}

// The size of a file (nothing when it is missing or can not be read).
std::optional<uint64_t> DateiGroesse(const std::string& name) {
  WIN32_FIND_DATAA gefunden{};
  HANDLE suche = FindFirstFileA(name.c_str(), &gefunden);
  if (suche == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(suche);
  return (static_cast<uint64_t>(gefunden.nFileSizeHigh) << 32) | gefunden.nFileSizeLow;
}

// Places one file of a hand-over; false when it can not (GetLastError says why). After the
// commit a move is made durable, and an append's bytes are on the disk before the file beside the
// target goes, so that a power cut never leaves the record without its file. Inside the call's
// unit (`imAufruf`) the file stand-in's journal makes the files durable with the commit.
bool Platzieren(PeerFile::Zustand& z, Platz& platz) {
  const DWORD durch = z.imAufruf ? 0 : MOVEFILE_WRITE_THROUGH;
  switch (z.art) {
    case PeerFile::Art::Ersetzen:
      return MoveFileExA(z.written.c_str(), z.target.c_str(), MOVEFILE_REPLACE_EXISTING | durch);
    case PeerFile::Art::Behalten: {
      const Platz p = PlatzEinnehmen(
          z.target, [&] { return MoveFileExA(z.written.c_str(), z.target.c_str(), durch) != 0; });
      Anfuegen(platz.behalten, p.behalten);
      platz.hindernis = p.hindernis;
      return p.gut;
    }
    case PeerFile::Art::Anhaengen:
      if (!AnhaengenAn(z.ziel, z.inhalt, z.laenge, z.kopf) ||
          (!z.imAufruf && !FlushFileBuffers(z.ziel)))
        return false;
      // The bytes are in the target: the file beside it goes.
      DeleteFileA(z.written.c_str());
      return true;
  }
  return false;
}

// A hand-over that does not take place: its file beside the target goes, and the target too when
// this run made it and it is still empty.
void Verwerfen(const PeerFile::Zustand& z) {
  if (!z.written.empty()) DeleteFileA(z.written.c_str());
  const std::optional<uint64_t> laenge =
      z.ziel != INVALID_HANDLE_VALUE ? Groesse(z.ziel) : std::nullopt;
  if (z.zielNeu && laenge && *laenge == 0) DeleteFileA(z.target.c_str());
}

// A pending hand-over whose waiting file is missing has lost it when its target does not hold
// it either: a file that replaces its target is missing there, or stands there with another
// length than the file that the record names (records of the builds before name none). Whether
// an append took place can not be told: its file is taken as appended.
bool Verloren(const Offen& o) {
  if (o.art == PeerFile::Art::Anhaengen) return false;
  const std::optional<uint64_t> groesse = DateiGroesse(o.ziel);
  return !groesse || (o.laenge != 0 && *groesse != o.laenge);
}

// The run that recorded the hand-over is booked, its file is not there: the clerk hears it before
// the record goes.
void VerlorenMelden(const Offen& o) {
  const std::string text = "Die Übergabe der Datei \"" + o.ziel + "\" ist gebucht, ihre Datei \"" +
                           o.datei + "\" ist aber nicht mehr vorhanden: \"" + o.ziel +
                           "\" enthält sie nicht. Bitte prüfen Sie den gebuchten Lauf und "
                           "erstellen Sie die Datei bei Bedarf neu.";
  MessageBoxExA(nullptr, text.c_str(), "Fehler", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, 0);
}

bool Recorded(const PeerFile::Zustand& z) {
  if (!z.mask || z.record == 0) return false;
  Uebergaben u(z.mask);
  const int status = u.Lesen(z.record);
  return status != ISAM_KEY_NOT_FOUND && status != ISAM_END_OF_FILE;
}

}  // namespace

std::string BehaltenerName(const std::string& ziel, int nummer) {
  const std::size_t name = OrdnerVon(ziel).size();
  const std::size_t punkt = ziel.rfind('.');
  const std::string stamm =
      punkt != std::string::npos && punkt >= name ? ziel.substr(0, punkt) : ziel;
  char endung[8];
  std::snprintf(endung, sizeof endung, ".%03d", nummer);
  return stamm + endung;
}

std::string KeineNummerFrei(const std::string& ziel) {
  return "Unter " + ziel +
         " steht noch eine frühere Datei, und alle Namen, unter denen sie "
         "aufbewahrt werden könnte, sind schon vergeben (" +
         BehaltenerName(ziel, 1) + " bis " +
         BehaltenerName(ziel, kNummern).substr(OrdnerVon(ziel).size()) +
         "). Bitte räumen Sie diese früheren Dateien weg (verschieben oder löschen Sie sie); "
         "danach wird die Datei beim nächsten Lauf übergeben.";
}

std::string OhneOrdner(const std::string& namen) {
  std::string ohne;
  for (std::size_t ab = 0; ab <= namen.size();) {
    const std::size_t ende = std::min(namen.find(", ", ab), namen.size());
    const std::string name = namen.substr(ab, ende - ab);
    if (!ohne.empty()) ohne += ", ";
    ohne += name.substr(OrdnerVon(name).size());
    ab = ende + 2;
  }
  return ohne;
}

Platz PlatzEinnehmen(const std::string& ziel, const std::function<bool()>& hinein) {
  Platz platz;
  std::string zuletzt;  // the name the last earlier file was kept under by this call
  for (int versuch = 0; versuch < kVersuche; ++versuch) {
    if (hinein()) {
      platz.gut = true;
      return platz;
    }
    DWORD fehler = GetLastError();
    if (fehler == static_cast<DWORD>(ERROR_FILE_EXISTS) ||
        fehler == static_cast<DWORD>(ERROR_ALREADY_EXISTS)) {
      // An earlier file stands there: an empty one goes, one with content is kept.
      const std::optional<uint64_t> groesse = DateiGroesse(ziel);
      if (groesse && *groesse == 0) {
        if (DeleteFileA(ziel.c_str()) || GetLastError() == static_cast<DWORD>(ERROR_FILE_NOT_FOUND))
          continue;
        fehler = GetLastError();
      } else {
        const int nummer = HoechsteNummer(ziel) + 1;
        if (nummer > kNummern) {
          fehler = ERROR_FILE_EXISTS;
          platz.hindernis = KeineNummerFrei(ziel);
        } else {
          const std::string frei = BehaltenerName(ziel, nummer);
          if (MoveFileExA(ziel.c_str(), frei.c_str(), 0)) {
            zuletzt = frei;
            Anfuegen(platz.behalten, frei);
            StopPoint("peer_file.aside");
            continue;
          }
          fehler = GetLastError();
          // The name was taken, or the earlier file went, meanwhile: once more.
          if (fehler == static_cast<DWORD>(ERROR_ALREADY_EXISTS) ||
              fehler == static_cast<DWORD>(ERROR_FILE_NOT_FOUND))
            continue;
        }
      }
    }
    // The earlier file kept by this call stands under the target again.
    if (!zuletzt.empty()) MoveFileExA(zuletzt.c_str(), ziel.c_str(), 0);
    SetLastError(fehler);
    Platz gescheitert;
    gescheitert.hindernis = platz.hindernis;
    return gescheitert;
  }
  if (!zuletzt.empty()) MoveFileExA(zuletzt.c_str(), ziel.c_str(), 0);
  SetLastError(ERROR_FILE_EXISTS);
  return Platz{};
}

void ResteEntfernen(const std::string& muster,
                    const std::function<bool(std::string_view name)>& gemacht) {
  const std::string ordner = OrdnerVon(muster);
  std::vector<std::string> namen;
  WIN32_FIND_DATAA gefunden{};
  HANDLE suche = FindFirstFileA(muster.c_str(), &gefunden);
  if (suche == INVALID_HANDLE_VALUE) return;
  do {
    if (!(gefunden.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
        gemacht(gefunden.cFileName))
      namen.push_back(ordner + gefunden.cFileName);
  } while (FindNextFileA(suche, &gefunden));
  FindClose(suche);
  for (const std::string& name : namen) {
    HANDLE rest = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (rest != INVALID_HANDLE_VALUE) CloseHandle(rest);
  }
}

PeerFile::PeerFile(std::string target, CKVI_Window* mask, Art art)
    : z_(std::make_shared<Zustand>()) {
  z_->target = std::move(target);
  z_->mask = mask;
  z_->art = art;
}

PeerFile::~PeerFile() {
  Zustand& z = *z_;
  if (z.kept) return;  // the placing after the commit has it
  // Placed inside the call's unit, but never kept (a later step failed): the call ends refused,
  // so that the file stand-in's journal puts the target back with the unit's database work.
  if (z.imAufruf && z.installed) AblehnungVermerken();
  // A recorded hand-over may have been committed: then its file waits for the next run.
  const bool wartet =
      z.installed && !z.imAufruf && z.mask && (InTransaktion(z.mask) || Recorded(z));
  if (!wartet) Verwerfen(z);
  z.Loslassen();
}

const std::string& PeerFile::Target() const {
  return z_->target;
}

PeerFile::Earlier PeerFile::Finished() const {
  return finished_;
}

const std::string& PeerFile::Behalten() const {
  return behalten_;
}

const std::string& PeerFile::Hindernis() const {
  return hindernis_;
}

// Every hand-over left pending is finished, group by group: its waiting files (where they are
// there still; else they took their places before the run ended) go to their targets, and the
// records go. A group of which a running call holds a file is that call's own: it is left, and
// its files are named in `offen`.
bool PeerFile::Recover(std::vector<std::string>& offen) {
  Uebergaben u(z_->mask);
  if (!u.gueltig) return false;
  std::vector<Offen> alle;
  u.satz.FillKey('\0');
  int status = u.satz.Read(ISAM_GET_FIRST);
  for (; status == ISAM_OK; status = u.satz.Read(ISAM_GET_NEXT)) {
    const int32_t nummer = SatzKennzahl(u.satz, 0);
    const int32_t gruppe = SatzKennzahl(u.satz, u.gruppe.offset);
    // The file's old length and its header's length are only compared with what the file and
    // the waiting content hold (AnhaengenAn), never taken as a size of their own.
    alle.push_back({nummer, gruppe != 0 ? gruppe : nummer, u.Text(u.ziel), u.Text(u.datei),
                    ArtAus(u.satz.Char(u.art.offset)),
                    static_cast<uint32_t>(SatzKennzahl(u.satz, u.laenge.offset)),
                    static_cast<uint32_t>(SatzKennzahl(u.satz, u.kopf.offset))});
  }
  if (status != ISAM_END_OF_FILE && status != ISAM_KEY_NOT_FOUND) return false;
  std::vector<int32_t> reihe;
  std::map<int32_t, std::vector<const Offen*>> gruppen;
  for (const Offen& o : alle) {
    if (!gruppen.count(o.gruppe)) reihe.push_back(o.gruppe);
    gruppen[o.gruppe].push_back(&o);
  }
  for (int32_t schluessel : reihe) {
    const std::vector<const Offen*>& glieder = gruppen[schluessel];
    // Held by this run: the waiting files (none where a file has gone to its place already) and
    // the targets that receive an append.
    std::vector<HANDLE> dateien(glieder.size(), INVALID_HANDLE_VALUE);
    std::vector<HANDLE> ziele(glieder.size(), INVALID_HANDLE_VALUE);
    auto loslassen = [&] {
      for (HANDLE h : dateien)
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
      for (HANDLE h : ziele)
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    };
    bool laeuft = false;
    for (std::size_t i = 0; i < glieder.size() && !laeuft; ++i) {
      const Offen& o = *glieder[i];
      dateien[i] = CreateFileA(o.datei.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
      if (dateien[i] == INVALID_HANDLE_VALUE) {
        const DWORD fehler = GetLastError();
        if (fehler == static_cast<DWORD>(ERROR_SHARING_VIOLATION)) {
          laeuft = true;
        } else if (fehler != static_cast<DWORD>(ERROR_FILE_NOT_FOUND) &&
                   fehler != static_cast<DWORD>(ERROR_PATH_NOT_FOUND)) {
          loslassen();
          return false;
        }
        continue;
      }
      if (o.art != Art::Anhaengen) continue;
      ziele[i] = CreateFileA(o.ziel.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      if (ziele[i] == INVALID_HANDLE_VALUE) {
        if (GetLastError() != static_cast<DWORD>(ERROR_SHARING_VIOLATION)) {
          loslassen();
          return false;
        }
        laeuft = true;
      }
    }
    if (laeuft) {
      loslassen();
      for (const Offen* o : glieder) offen.push_back(o->datei);
      continue;
    }
    for (std::size_t i = 0; i < glieder.size(); ++i) {
      const Offen& o = *glieder[i];
      const bool wartet = dateien[i] != INVALID_HANDLE_VALUE;
      if (wartet) {
        bool gut = false;
        if (o.art == Art::Ersetzen) {
          gut = MoveFileExA(o.datei.c_str(), o.ziel.c_str(), MOVEFILE_REPLACE_EXISTING);
        } else if (o.art == Art::Behalten) {
          const Platz p = PlatzEinnehmen(
              o.ziel, [&] { return MoveFileExA(o.datei.c_str(), o.ziel.c_str(), 0) != 0; });
          gut = p.gut;
          hindernis_ = p.hindernis;
          if (GleicherOrt(o.ziel, z_->target)) Anfuegen(behalten_, p.behalten);
        } else {
          const std::optional<uint64_t> groesse = Groesse(dateien[i]);
          const std::optional<std::string> inhalt =
              groesse ? LesenAb(dateien[i], 0, static_cast<std::size_t>(*groesse)) : std::nullopt;
          gut = inhalt && AnhaengenAn(ziele[i], *inhalt, o.laenge, o.kopf) &&
                DeleteFileA(o.datei.c_str());
        }
        if (!gut) {
          loslassen();
          return false;
        }
        StopPoint("peer_file.moved");
      }
      if (!wartet && Verloren(o)) {
        VerlorenMelden(o);
        continue;
      }
      if (GleicherOrt(o.ziel, z_->target) && finished_ != Earlier::MovedNow)
        finished_ = wartet ? Earlier::MovedNow : Earlier::InPlace;
    }
    loslassen();
    for (const Offen* o : glieder)
      if (!u.Loeschen(o->nummer)) return false;
  }
  return true;
}

// The files that killed runs left beside the target, except those that a pending hand-over of a
// running call names. Each goes only while this run holds it: a file that a running call holds
// (on another workstation, before its commit) stays.
void PeerFile::RemoveLeftovers(const std::vector<std::string>& offen) {
  const std::string ordner = OrdnerVon(z_->target);
  const std::string vorne = Beiname(z_->target).substr(ordner.size());
  ResteEntfernen(Beiname(z_->target) + "*", [&](std::string_view name) {
    if (name.size() <= vorne.size() || !SameTextNoCase(name.substr(0, vorne.size()), vorne) ||
        !EigenerBeiname(name.substr(vorne.size())))
      return false;
    return std::none_of(offen.begin(), offen.end(), [&](const std::string& datei) {
      return SameTextNoCase(datei, ordner + std::string(name));
    });
  });
}

bool PeerFile::OffeneFertigstellen(CKVI_Window* mask) {
  {
    Uebergaben u(mask);
    if (!u.gueltig) return false;
    u.satz.FillKey('\0');
    const int status = u.satz.Read(ISAM_GET_FIRST);
    if (status == ISAM_END_OF_FILE || status == ISAM_KEY_NOT_FOUND) return true;
    if (status != ISAM_OK) return false;
  }
  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return false;
  PeerFile ohneZiel("", mask);
  std::vector<std::string> offen;
  return ohneZiel.Recover(offen) && transaktion.Abschliessen() == ISAM_OK;
}

bool PeerFile::Open() {
  Zustand& z = *z_;
  if (!z.written.empty()) return false;
  std::vector<std::string> offen;
  if (z.mask && (!InTransaktion(z.mask) || !Recover(offen))) return false;
  RemoveLeftovers(offen);
  if (z.art == Art::Anhaengen) {
    z.zielNeu = !Vorhanden(z.target);
    z.ziel = CreateFileA(z.target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    const std::optional<uint64_t> laenge =
        z.ziel != INVALID_HANDLE_VALUE ? Groesse(z.ziel) : std::nullopt;
    if (!laenge) {
      z.Loslassen();
      return false;
    }
    z.laenge = *laenge;
  }
  for (int n = 1; n <= kNamen; ++n) {
    const std::string name = Beiname(z.target) + "neu" + std::to_string(n);
    // A temporary file: one that a kill or a power cut leaves behind is removed by the next run
    // (RemoveLeftovers) when no pending hand-over names it.
    z.datei = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (z.datei != INVALID_HANDLE_VALUE) {
      // Refused after all: the file stand-in's journal of the call removes the file beside the
      // target, and a target that this run made (calljournal/file_journal.h).
      z.written = name;
      return true;
    }
    if (GetLastError() != static_cast<DWORD>(ERROR_FILE_EXISTS)) break;
  }
  if (z.zielNeu) DeleteFileA(z.target.c_str());
  z.Loslassen();
  return false;
}

uint64_t PeerFile::ZielLaenge() const {
  return z_->laenge;
}

std::optional<std::string> PeerFile::ZielLesen(uint64_t ab, std::size_t anzahl) {
  if (z_->ziel == INVALID_HANDLE_VALUE) return std::nullopt;
  return LesenAb(z_->ziel, ab, anzahl);
}

bool PeerFile::Kopf(std::string_view bytes) {
  Zustand& z = *z_;
  if (z.art != Art::Anhaengen || z.kopf != 0 || !z.inhalt.empty() || !Write(bytes)) return false;
  z.kopf = static_cast<uint32_t>(bytes.size());
  return true;
}

bool PeerFile::Write(std::string_view bytes) {
  Zustand& z = *z_;
  if (z.datei == INVALID_HANDLE_VALUE || z.geschrieben) return false;
  DWORD written = 0;
  if (!WriteFile(z.datei, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size())
    return false;
  if (z.art == Art::Anhaengen) z.inhalt += bytes;
  return true;
}

bool PeerFile::Close() {
  Zustand& z = *z_;
  if (z.datei == INVALID_HANDLE_VALUE || z.geschrieben) return false;
  z.geschrieben = true;
  return true;
}

bool PeerFile::Install(const PeerFile* gruppe) {
  Zustand& z = *z_;
  if (z.written.empty() || !z.geschrieben || z.installed) return false;
  StopPoint("peer_file.written");
  if (!z.mask) {
    Platz platz;
    if (!Platzieren(z, platz)) return false;
    behalten_ = platz.behalten;
    z.installed = z.kept = true;
    z.Loslassen();
    return true;
  }
  // The move after the commit must not fail on the target's place.
  const DWORD art = GetFileAttributesA(z.target.c_str());
  if (art != INVALID_FILE_ATTRIBUTES && (art & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (gruppe && (!gruppe->z_->installed || gruppe->z_->mask != z.mask)) return false;
  // An append inside the call's own unit of work, and its group, takes its place now.
  CKVI_IsamKavi* db = z.mask->KVI_ReturnDatabasePointer();
  // Not where the call's declaration keeps its work after a refusal: a hand-over that a later
  // step of the call fails must then go with its marks, which only the placing after the commit
  // makes sure of.
  const Erklaerung* erklaerung = LetzterAufruf().erklaerung;
  z.imAufruf = gruppe ? gruppe->z_->imAufruf
                      : z.art == Art::Anhaengen && ImGeschuetztenAufruf() && db && db->IsOpen() &&
                            !db->Engine().HostTransaction() &&
                            (!erklaerung || erklaerung->ausnahme == Ausnahme::Keine);
  if (z.imAufruf) {
    // Installed, it counts as placed, even in part: the call keeps it only through KeepAll.
    z.installed = true;
    if (!Platzieren(z, z.platz)) return false;
    StopPoint("peer_file.recorded");
    return true;
  }
  Uebergaben u(z.mask);
  if (!u.gueltig || z.target.size() > static_cast<std::size_t>(u.ziel.length) ||
      z.written.size() > static_cast<std::size_t>(u.datei.length))
    return false;
  u.satz.Clear();
  u.satz.ZeroIntegerFields();
  u.satz.SetText(u.ziel, z.target);
  u.satz.SetText(u.datei, z.written);
  u.satz.SetText(u.art, std::string(1, ArtZeichen(z.art)));
  z.gruppe = gruppe ? (gruppe->z_->gruppe != 0 ? gruppe->z_->gruppe : gruppe->z_->record) : 0;
  u.satz.SetLong(u.gruppe.offset, z.gruppe);
  // An append records the target's length as the run read it; a file that replaces its target
  // records its own length, by which the next run tells a file that took its place from one that
  // is lost.
  uint64_t laenge = z.laenge;
  if (z.art != Art::Anhaengen) {
    const std::optional<uint64_t> groesse = Groesse(z.datei);
    if (!groesse) return false;
    laenge = *groesse;
  }
  u.satz.SetLong(u.laenge.offset, static_cast<int32_t>(static_cast<uint32_t>(laenge)));
  u.satz.SetLong(u.kopf.offset, static_cast<int32_t>(z.kopf));
  if (laenge > UINT32_MAX || u.satz.Insert() != ISAM_OK) return false;
  z.record = SatzKennzahl(u.satz, 0);
  z.installed = true;
  // Refused after all: the record goes with the unit of work, and the guard removes the files of
  // this run (Open).
  StopPoint("peer_file.recorded");
  return true;
}

bool PeerFile::Keep(std::function<void(const Platz&)> danach) {
  return KeepAll({this}, std::move(danach));
}

bool PeerFile::KeepAll(const std::vector<PeerFile*>& dateien,
                       std::function<void(const Platz&)> danach) {
  std::vector<std::shared_ptr<Zustand>> zs;
  for (PeerFile* datei : dateien) {
    if (!datei->z_->installed) return false;
    zs.push_back(datei->z_);
  }
  if (zs.empty()) return false;
  if (!zs.front()->mask) {  // placed at Install
    Platz platz;
    platz.gut = true;
    for (PeerFile* datei : dateien) Anfuegen(platz.behalten, datei->behalten_);
    if (danach) danach(platz);
    return true;
  }
  for (const auto& z : zs) z->kept = true;  // the files wait for their places
  // Placed inside the call's unit: after its commit `danach` hears it.
  if (zs.front()->imAufruf) {
    NachAbschluss([zs, danach] {
      StopPoint("peer_file.committed");
      Platz platz;
      platz.gut = true;
      for (const auto& z : zs) {
        Anfuegen(platz.behalten, z->platz.behalten);
        z->Loslassen();
      }
      if (danach) danach(platz);
    });
    return true;
  }
  // The files of a committed hand-over take their places and its records go; `danach` hears it.
  auto platzieren = [zs, danach](Platz platz) {
    platz.gut = true;
    for (const auto& z : zs) {
      if (Platzieren(*z, platz)) {
        StopPoint("peer_file.moved");
        continue;
      }
      // A run on another workstation that opened after the commit may have finished the
      // hand-over already: it placed the file and deleted the record.
      if (z->art != Art::Anhaengen && !Vorhanden(z->written) && !Recorded(*z)) continue;
      platz.gut = false;
      break;
    }
    if (platz.gut) {
      Uebergaben u(zs.front()->mask);
      for (const auto& z : zs) u.Loeschen(z->record);
    }
    for (const auto& z : zs) z->Loslassen();
    if (danach) danach(platz);
  };
  // Inside a guarded call the unit of work commits when the outermost call ends: the files take
  // their places after that commit.
  NachAbschluss([zs, danach, platzieren] {
    StopPoint("peer_file.committed");
    CKVI_IsamKavi* db = zs.front()->mask->KVI_ReturnDatabasePointer();
    // Inside the host's transaction the records commit with it: the files take their places when
    // the host commits, and go with the records when it rolls back. `danach` hears now that they
    // wait, and again once they have their places.
    if (db && db->IsOpen() &&
        db->Engine().AfterHostTransaction([zs, platzieren, db](bool gespeichert) {
          if (gespeichert) {
            // The call's mask may be gone by the host's commit: its records are read and
            // deleted through a window of its own on the same database.
            CKVI_Window stelle(db);
            for (const auto& z : zs) z->mask = &stelle;
            Platz platz;
            platz.spaet = true;
            platzieren(platz);
            for (const auto& z : zs) z->mask = nullptr;
            return;
          }
          for (const auto& z : zs) {
            Verwerfen(*z);
            z->Loslassen();
          }
        })) {
      Platz platz;
      platz.wartet = true;
      if (danach) danach(platz);
      return;
    }
    platzieren(Platz{});
  });
  return true;
}

}  // namespace kvi
