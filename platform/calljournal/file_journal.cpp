// The journal of the files that a guarded call changes (calljournal/file_journal.h): the
// process's record, the moments of a call (Begin, Prepare, Detach, Finish), the office's files a
// call holds with their life (Stand) and their held content, and the steps the file stand-in
// takes before each change (calljournal/file_journal_stand_in.h), which go to the office's files
// here and to the undo journal (undo_journal.cpp) for every other file.
#include "calljournal/file_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "calljournal/file_faults.h"
#include "calljournal/journal_intern.h"
#include "calljournal/running_call.h"
#include "calljournal/stop_points.h"

namespace fs = std::filesystem;

namespace kvi::dateijournal::intern {

namespace {

// The pieces of the office's files that a call holds in memory, all files together; beyond, a
// file's pieces go as rows into the call's unit (in rows of at most 1 MB).
constexpr uint64_t kImSpeicherHoechstens = uint64_t{8} << 20;
constexpr uint64_t kZeileHoechstens = uint64_t{1} << 20;
// How often a file is held again when its name went to another file while it was held: a name
// that changes hands again and again counts as held.
constexpr int kNamensWechsel = 100;

uint64_t& SpeicherGrenze() {
  static uint64_t grenze = kImSpeicherHoechstens;
  return grenze;
}

OrdnerGeber& Geber() {
  static OrdnerGeber geber = nullptr;
  return geber;
}

}  // namespace

Zustand& Z() {
  static Zustand& zustand = *new Zustand;
  // A child process (a test that forks) holds none of its parent's files: they are its parent's,
  // whose descriptions it lets go.
  if (zustand.prozess != ProzessNummer()) {
    for (auto& e : zustand.eintraege)
      for (int fd : {e->journalFd, e->zielFd})
        if (fd >= 0) ::close(fd);
    for (auto& d : zustand.dateien)
      for (int fd : {d->zielFd, d->danebenFd})
        if (fd >= 0) ::close(fd);
    if (zustand.notizFd >= 0) ::close(zustand.notizFd);  // the parent's note, held by it
    zustand.notizFd = -1;
    zustand.notiz.clear();
    zustand.eintraege.clear();
    zustand.dateien.clear();
    zustand.mitGehaltenen = 0;
    zustand.imSpeicher = 0;
    zustand.prozess = ProzessNummer();
  }
  return zustand;
}

void Melden(Hinderung was, const fs::path& datei, const fs::path& journal) {
  Zustand& z = Z();
  if (!z.melder ||
      std::find(z.gemeldet.begin(), z.gemeldet.end(), std::pair{was, datei}) != z.gemeldet.end())
    return;
  z.gemeldet.emplace_back(was, datei);
  z.melder(was, datei, journal);
}

void DatenbankMelden(Hinderung was, const fs::path& datei, int status) {
  Z().datenbankFehler = status;
  Melden(was, datei, {});
}

std::vector<fs::path> ArbeitsplatzOrdner() {
  // Looked up once for a call and the writing of its files at its end (each lookup resolves the
  // folders through their links).
  Zustand& z = Z();
  if (z.eigeneOrdnerGelesen) return z.eigeneOrdner;
  std::vector<fs::path> ordner = Geber() ? Geber()() : std::vector<fs::path>{};
  if (Laufend().Wacht()) {
    z.eigeneOrdner = ordner;
    z.eigeneOrdnerGelesen = true;
  }
  return ordner;
}

const Buero* BueroVon(const std::string& ordner) {
  const auto& alle = Z().bueros;
  for (auto it = alle.rbegin(); it != alle.rend(); ++it)
    if ((*it)->ordner == ordner) return it->get();
  return nullptr;
}

const Buero* BueroDerDatei(const fs::path& ziel, std::string& datei) {
  const auto& alle = Z().bueros;
  for (auto it = alle.rbegin(); it != alle.rend(); ++it)
    if (!(datei = BueroPfad(**it, ziel)).empty()) return it->get();
  return nullptr;
}

std::string BueroPfad(const Buero& buero, const fs::path& ziel) {
  auto unter = [](const fs::path& pfad, const fs::path& wurzel) -> std::string {
    const std::string& p = pfad.native();
    const std::string& w = wurzel.native();
    if (w.empty() || p.size() <= w.size() + 1 || p.compare(0, w.size(), w) != 0 ||
        p[w.size()] != '/')
      return {};
    return p.substr(w.size() + 1);
  };
  std::string relativ = unter(ziel, buero.wurzel);
  if (relativ.empty()) relativ = unter(ziel, buero.echteWurzel);
  if (relativ.empty() || relativ.find("/../") != std::string::npos || relativ.starts_with("../"))
    return {};
  for (const fs::path& eigen : ArbeitsplatzOrdner())
    if (!eigen.empty() &&
        (!unter(ziel, eigen).empty() || !unter(ziel.parent_path(), eigen).empty() ||
         ziel.parent_path() == eigen))
      return {};
  return relativ;
}

void Buerodatei::Loslassen() {
  Freigeben(zielFd, zielHalt);
  Freigeben(danebenFd, danebenHalt);
}

namespace {

// ---- The office's files: their life ---------------------------------------------------------

Buerodatei* DateiFinden(const fs::path& ziel) {
  for (auto& d : Z().dateien)
    if (d->ziel.native() == ziel.native()) return d.get();
  return nullptr;
}

// Whether the running call may hold files of an office: a guarded call with its office open,
// not while the held changes are being written out.
bool BuerodateienMoeglich() {
  const Zustand& z = Z();
  return Laufend().Wacht() && !z.arbeitet && z.laufendesBuero;
}

// The office's file `ziel` of the running call's office, or "" (another file).
std::string Buerodateipfad(const fs::path& ziel) {
  if (!BuerodateienMoeglich()) return {};
  return BueroPfad(*Z().laufendesBuero, ziel);
}

// The bytes of `d`'s pieces held in memory, counted for the file and for the call: `dazu` more,
// `weg` fewer.
void Speicher(Buerodatei& d, uint64_t dazu, uint64_t weg = 0) {
  Zustand& z = Z();
  d.imSpeicher = d.imSpeicher + dazu - weg;
  z.imSpeicher -= std::min(z.imSpeicher, weg);
  z.imSpeicher += dazu;
}

// The content of a file replaced: what it held in memory no longer counts.
void InhaltSetzen(Buerodatei& d, Inhalt inhalt) {
  Speicher(d, 0, d.imSpeicher);
  d.inhalt = std::move(inhalt);
  for (const auto& [ab, s] : d.inhalt.stuecke) Speicher(d, s.bytes.size());
}

// Whether the file's held content lies over its old content on disk (reads are overlaid).
bool Ueberlagert(const Buerodatei& d) {
  return !d.temporaer && d.inhalt.form == Inhalt::Form::Stuecke &&
         (!d.inhalt.stuecke.empty() || d.inhalt.geschnitten || d.inhalt.laenge != d.altLaenge);
}

// Whether the file's held content needs a record (a file made by the call and removed again by it
// has none, nor a temporary file of the call's own).
bool BrauchtVermerk(const Buerodatei& d) {
  if (d.temporaer || d.stand != Stand::Geaendert) return false;
  return d.inhalt.form != Inhalt::Form::Weg || d.aufPlatte;
}

// The number of the file beside `d`'s target that holds the content of its layer `schicht` (0 the
// call's own, 1 the first later call of the host's transaction, ...). It is never the number that
// the file's standing record names: a file beside of that number is the record's, put in place by
// whoever writes the record, so a call killed before its commit must leave its own under another.
int DanebenNummer(const Buerodatei& d, std::size_t schicht) {
  int nummer = static_cast<int>(schicht) + 1;
  if (d.gemieden > 0 && nummer >= d.gemieden) ++nummer;
  return nummer;
}

// Gehalten: the office's file `ziel` (`datei` below the root), held for the running call.
std::unique_ptr<Buerodatei> NeueDatei(const fs::path& ziel, const std::string& datei) {
  auto d = std::make_unique<Buerodatei>();
  d->ziel = ziel;
  d->datei = datei;
  d->buero = Z().laufendesBuero;
  d->kennung = Mark();
  d->gruppe = Z().laufend;
  d->stand = Stand::Gehalten;
  return d;
}

// The file on disk held for the running call, its standing record met first: exclusively (no
// other workstation reads or changes it meanwhile).
Buerodatei* DateiHalten(const fs::path& ziel, const std::string& datei, uint32_t& fehler) {
  Zustand& z = Z();
  fehler = 0;
  auto d = NeueDatei(ziel, datei);
  if (const auto it = z.gemieden.find(datei); it != z.gemieden.end()) d->gemieden = it->second;
  for (int versuch = 0;; ++versuch) {
    d->zielFd = ::open(ziel.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (d->zielFd < 0) {
      d->inhalt.form = Inhalt::Form::Weg;
      break;
    }
    struct stat info {};
    if (::fstat(d->zielFd, &info) != 0 || !S_ISREG(info.st_mode)) {
      d->Loslassen();
      return nullptr;  // a folder is no file
    }
    if (!AufrufHalten(d->zielFd, d->zielHalt, &info)) {
      d->Loslassen();
      fehler = kGehalten;
      return nullptr;
    }
    // The hold is of the file that bears the name now: another workstation that wrote its record
    // may have put its file beside in the name's place (and let go of the one it replaced) between
    // the opening and the hold. Then the file under the name is held.
    struct stat jetzt {};
    const int da = ::lstat(ziel.c_str(), &jetzt);
    if (da == 0 && jetzt.st_dev == info.st_dev && jetzt.st_ino == info.st_ino) {
      d->aufPlatte = true;
      d->altLaenge = static_cast<uint64_t>(info.st_size);
      d->inhalt.schnitt = d->inhalt.laenge = d->altLaenge;
      break;
    }
    d->Loslassen();
    if (versuch >= kNamensWechsel) {
      fehler = kGehalten;
      return nullptr;
    }
  }
  z.dateien.push_back(std::move(d));
  StopPoint("datei_journal.angelegt");
  return z.dateien.back().get();
}

// Makes the file beside `pfad` empty and holds it for the running call (`fd`, `halt`). A file of
// that name that nobody holds was left by a call killed before its commit (a committed one's
// record is met before): it goes. 0, or the error.
uint32_t DanebenMachen(const fs::path& pfad, int& fd, Halt& halt) {
  DanebenNotieren(pfad);
  for (int versuch = 0; versuch < 2; ++versuch) {
    fd = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      if (AufrufHalten(fd, halt)) return 0;
      ::close(fd);
      fd = -1;
      return kGehalten;
    }
    if (errno != EEXIST) return errno == ENOENT ? kPfadFehlt : kZugriff;
    int rest = -1;
    Halt restHalt;
    const bool frei = HaltenWoDa(pfad, rest, restHalt) && rest >= 0;
    if (frei) ::unlink(pfad.c_str());
    Freigeben(rest, restHalt);
    if (!frei) return kGehalten;
  }
  return kGehalten;
}

// A later call of the host's transaction takes hold of a file an earlier one changed: the content
// so far is kept, for its refusal to bring back; a file beside is copied for the later call.
uint32_t SchichtAnlegen(Buerodatei& d) {
  Zustand& z = Z();
  Schicht schicht{d.gruppe, d.stand, d.inhalt, -1, {}};
  if (d.inhalt.form == Inhalt::Form::Daneben) {
    const int nummer = DanebenNummer(d, d.schichten.size() + 1);
    const fs::path pfad = Daneben(d.ziel, nummer);
    int fd = -1;
    Halt halt;
    if (DanebenMachen(pfad, fd, halt)) return kSchreibfehler;
    bool gut = true;
    std::string bytes(1 << 16, '\0');
    for (uint64_t ab = 0; gut;) {
      const int64_t n = LesenAb(d.danebenFd, bytes, ab);
      if (n <= 0) {
        gut = n == 0;
        break;
      }
      gut = SchreibenAb(fd, std::string_view(bytes).substr(0, static_cast<std::size_t>(n)), ab);
      ab += static_cast<uint64_t>(n);
    }
    if (!gut) {
      Freigeben(fd, halt);
      ::unlink(pfad.c_str());
      return kSchreibfehler;
    }
    d.schichten.push_back(std::move(schicht));
    d.schichten.back().inhalt.daneben = d.inhalt.daneben;
    // The earlier call's file beside stays held under its number; the later call writes its copy.
    std::swap(d.danebenFd, d.schichten.back().danebenFd);
    std::swap(d.danebenHalt, d.schichten.back().danebenHalt);
    d.danebenFd = fd;
    d.danebenHalt = halt;
    d.inhalt.daneben = nummer;
  } else {
    d.schichten.push_back(std::move(schicht));
  }
  d.gruppe = z.laufend;
  d.stand = Stand::Gehalten;
  return 0;
}

// The record that stands for the running call's office's file `ziel` (`datei` below the root) is
// met once in the call, before any use of the file (again after a meeting that failed).
Lage EinmalTreffen(const fs::path& ziel, const std::string& datei) {
  Zustand& z = Z();
  if (!z.getroffen.insert(datei).second) return Lage::Frei;
  const Lage lage = Treffen(*z.laufendesBuero, ziel, datei);
  if (lage != Lage::Frei) z.getroffen.erase(datei);
  return lage;
}

// The office's file `ziel` held for the running call: found, or taken hold of now.
Buerodatei* Gehalten(const fs::path& ziel, uint32_t& fehler) {
  fehler = 0;
  if (!BuerodateienMoeglich()) return nullptr;
  Zustand& z = Z();
  // A file already held is the office's: where it lies was decided when it was first held, so a
  // write to it does not look up the workstation's own folders again.
  if (Buerodatei* d = DateiFinden(ziel)) {
    if (d->gruppe != z.laufend && (fehler = SchichtAnlegen(*d))) return nullptr;
    return d;
  }
  const std::string datei = BueroPfad(*z.laufendesBuero, ziel);
  if (datei.empty()) return nullptr;
  if ((fehler = LageFehler(EinmalTreffen(ziel, datei)))) return nullptr;
  return DateiHalten(ziel, datei, fehler);
}

// Geaendert: the running call changed the file's held content.
void Aendern(Buerodatei& d) {
  d.stand = Stand::Geaendert;
}

// Vermerkt: the file's record is in the call's unit.
void Vermerken(Buerodatei& d) {
  d.stand = Stand::Vermerkt;
}

// The file beside its target of a layer that is no longer wanted goes, with its hold.
void DanebenWeg(const fs::path& ziel, int nummer, int& fd, Halt& halt) {
  if (fd < 0) return;
  ::unlink(Daneben(ziel, nummer).c_str());
  Freigeben(fd, halt);
}

// The call's own file beside `d`'s target goes with its hold: the one its content names, else the
// one of the number `sonst`.
void EigenesDanebenWeg(Buerodatei& d, int sonst) {
  DanebenWeg(d.ziel, d.inhalt.form == Inhalt::Form::Daneben ? d.inhalt.daneben : sonst, d.danebenFd,
             d.danebenHalt);
}

// The file let go and forgotten by the process.
void Weglassen(Buerodatei& d) {
  Zustand& z = Z();
  for (Schicht& s : d.schichten) DanebenWeg(d.ziel, s.inhalt.daneben, s.danebenFd, s.danebenHalt);
  Speicher(d, 0, d.imSpeicher);
  d.Loslassen();
  std::erase_if(z.dateien, [&](const auto& x) { return x.get() == &d; });
}

// Festgeschrieben, then Geschrieben: the unit committed; the file is written from its record
// (which stays for the next meeting where that fails).
bool Festschreiben(Buerodatei& d, MarkStore* marken) {
  d.stand = Stand::Festgeschrieben;
  int status = 0;
  if (const Ausgang ausgang = Schreiben(*d.buero, d.datei, d.inhalt, d.kennung, status);
      ausgang != Ausgang::Geschrieben && ausgang != Ausgang::Fehlt) {
    if (status != 0) Z().schreibFehler[d.ziel] = status;
    return false;
  }
  d.stand = Stand::Geschrieben;
  if (marken) marken->Forget(d.datei, d.kennung);
  return true;
}

// Verworfen: refused or rolled back, the file never changed: what the call wrote beside it, or
// made as a temporary file, goes.
void Verwerfen(Buerodatei& d) {
  d.stand = Stand::Verworfen;
  EigenesDanebenWeg(d, DanebenNummer(d, 0));
  if (d.temporaer && d.gemacht) {
    struct stat info {};
    if (::lstat(d.ziel.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(d.ziel.c_str());
  }
}

// Offen: the unit's commit has an outcome nobody knows. Nothing is written and nothing put back:
// the file beside stays for the record that may stand, and the file is let go (Weglassen) for
// whoever meets that record next.
void Offenlassen(Buerodatei& d) {
  d.stand = Stand::Offen;
}

// A refused later call of the host's transaction: the content of the call before it comes back.
void SchichtZurueck(Buerodatei& d) {
  Schicht s = std::move(d.schichten.back());
  d.schichten.pop_back();
  if (d.inhalt.form == Inhalt::Form::Daneben && d.inhalt.daneben != s.inhalt.daneben)
    DanebenWeg(d.ziel, d.inhalt.daneben, d.danebenFd, d.danebenHalt);
  if (s.danebenFd >= 0) {
    d.danebenFd = s.danebenFd;
    d.danebenHalt = s.danebenHalt;
  }
  d.gruppe = s.gruppe;
  d.stand = s.stand;
  InhaltSetzen(d, std::move(s.inhalt));
}

// ---- The office's files: their held content ---------------------------------------------------

// A piece written over the held content: the pieces it overlaps are cut back.
void StueckSetzen(Buerodatei& d, uint64_t ab, std::string_view bytes) {
  auto& stuecke = d.inhalt.stuecke;
  const uint64_t bis = ab + bytes.size();
  auto it = stuecke.lower_bound(ab);
  if (it != stuecke.begin()) {
    auto vor = std::prev(it);
    if (vor->first + vor->second.anzahl > ab) it = vor;
  }
  std::vector<std::pair<uint64_t, Stueck>> reste;
  while (it != stuecke.end() && it->first < bis) {
    const uint64_t von = it->first, ende = von + it->second.anzahl;
    Stueck s = std::move(it->second);
    Speicher(d, 0, s.bytes.size());
    it = stuecke.erase(it);
    auto teil = [&](uint64_t a, uint64_t b) {
      Stueck t;
      t.anzahl = b - a;
      t.zeile = s.zeile;
      if (s.zeile >= 0)
        t.versatz = s.versatz + (a - von);
      else
        t.bytes =
            s.bytes.substr(static_cast<std::size_t>(a - von), static_cast<std::size_t>(b - a));
      reste.emplace_back(a, std::move(t));
    };
    if (von < ab) teil(von, ab);
    if (ende > bis) teil(bis, ende);
  }
  for (auto& [a, t] : reste) {
    Speicher(d, t.bytes.size());
    stuecke.emplace(a, std::move(t));
  }
  Stueck neu;
  neu.bytes.assign(bytes);
  neu.anzahl = bytes.size();
  Speicher(d, bytes.size());
  stuecke.emplace(ab, std::move(neu));
  d.inhalt.laenge = std::max(d.inhalt.laenge, bis);
}

// The file's pieces held in memory go into the call's unit, in rows of at most 1 MB.
uint32_t Auslagern(Buerodatei& d) {
  static int64_t naechste = 0;
  std::string zeile;
  std::vector<Stueck*> inZeile;
  auto hinaus = [&]() -> uint32_t {
    if (zeile.empty()) return 0;
    const int64_t nummer = ++naechste;
    if (const int status = d.buero->marken->PutPiece(d.datei, d.kennung, nummer, zeile)) {
      DatenbankMelden(Hinderung::Stueck, d.ziel, status);
      return kSchreibfehler;
    }
    d.inhalt.zeilen[nummer] = {zeile.size(), ZeilenSumme(zeile, nummer)};
    uint64_t versatz = 0;
    for (Stueck* s : inZeile) {
      s->zeile = nummer;
      s->versatz = versatz;
      versatz += s->anzahl;
      Speicher(d, 0, s->bytes.size());
      std::string().swap(s->bytes);
    }
    zeile.clear();
    inZeile.clear();
    return 0;
  };
  for (auto& [ab, s] : d.inhalt.stuecke) {
    if (s.zeile >= 0) continue;
    if (!zeile.empty() && zeile.size() + s.bytes.size() > kZeileHoechstens)
      if (uint32_t fehler = hinaus()) return fehler;
    zeile += s.bytes;
    inZeile.push_back(&s);
  }
  return hinaus();
}

// The file's cut at `auf`: the pieces beyond go, the old content ends there.
void Abschneiden(Buerodatei& d, uint64_t auf) {
  auto& stuecke = d.inhalt.stuecke;
  auto it = stuecke.lower_bound(auf);
  if (it != stuecke.begin()) {
    auto vor = std::prev(it);
    if (vor->first + vor->second.anzahl > auf) {
      Stueck& s = vor->second;
      const uint64_t weg = vor->first + s.anzahl - auf;
      s.anzahl -= weg;
      if (s.zeile < 0) {
        s.bytes.resize(static_cast<std::size_t>(s.anzahl));
        Speicher(d, 0, weg);
      }
    }
  }
  while (it != stuecke.end()) {
    Speicher(d, 0, it->second.bytes.size());
    it = stuecke.erase(it);
  }
  if (auf < d.inhalt.schnitt) {
    d.inhalt.schnitt = auf;
    d.inhalt.geschnitten = true;
  }
  d.inhalt.laenge = auf;
}

// Makes a file beside `d`'s target (of its layer's number) and holds it: its new content goes
// there. A file of that name that nobody holds was left by a call killed before its commit (a
// committed one's record is met before): it goes.
uint32_t DanebenAnlegen(Buerodatei& d) {
  const int nummer = DanebenNummer(d, d.schichten.size());
  const fs::path pfad = Daneben(d.ziel, nummer);
  EigenesDanebenWeg(d, nummer);
  if (const uint32_t fehler = DanebenMachen(pfad, d.danebenFd, d.danebenHalt)) return fehler;
  Inhalt inhalt;
  inhalt.form = Inhalt::Form::Daneben;
  inhalt.daneben = nummer;
  InhaltSetzen(d, std::move(inhalt));
  return 0;
}

// The room of the bytes a file grows by taken on the disk before the commit, so that the writing
// after it does not fail for want of it (the file's length stays).
uint32_t PlatzNehmen(const Buerodatei& d) {
  if (d.inhalt.form != Inhalt::Form::Stuecke || d.inhalt.laenge <= d.altLaenge) return 0;
  const int fd = ::open(d.ziel.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  const bool platz =
      fd >= 0 && (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(d.altLaenge),
                              static_cast<off_t>(d.inhalt.laenge - d.altLaenge)) == 0 ||
                  errno == EOPNOTSUPP);
  if (fd >= 0) ::close(fd);
  return platz ? 0 : kSchreibfehler;
}

}  // namespace

}  // namespace kvi::dateijournal::intern

namespace kvi::dateijournal {

using namespace intern;

// ---- The moments of a call ------------------------------------------------------------------

std::string HinderungsText(Hinderung was, const std::string& datei, const std::string& journal) {
  switch (was) {
    case Hinderung::Gehalten:
      return "Die Datei \"" + datei +
             "\" wird gerade von einem anderen Arbeitsplatz bearbeitet. Es wurde nichts geändert.";
    case Hinderung::Beschaedigt:
      return "Das Journal " + journal + " der Datei " + datei +
             " ist beschädigt. Die Datei wurde nicht verändert; bitte die Datensicherung prüfen.";
    case Hinderung::AlteForm:
      return "Das Journal " + journal + " der Datei " + datei +
             " stammt aus einer früheren Fassung und wird nicht angewandt. Die Datei wurde nicht "
             "verändert; bitte die Datensicherung prüfen.";
    case Hinderung::Vermerk:
    case Hinderung::Stueck:
    case Hinderung::StueckLesen:
    case Hinderung::HaltVerloren:
      return "Die Datei \"" + datei +
             "\" kann für diesen Schritt nicht geändert werden, weil die Bürodatenbank nicht "
             "antwortet. Es wurde nichts geändert.";
    case Hinderung::VermerkBeschaedigt:
    case Hinderung::VermerkFremd:
    case Hinderung::VermerkVeraltet:
    case Hinderung::VermerkVoraus:
    case Hinderung::VermerkOhneDatei:
      return "Der Vermerk der Datei \"" + datei + "\" in der Bürodatenbank " +
             (was == Hinderung::VermerkBeschaedigt
                  ? "ist beschädigt: er ist nicht vollständig, oder ein Teil der Änderungen, die "
                    "er nennt, fehlt oder wurde verändert"
              : was == Hinderung::VermerkFremd ? "stammt aus der Datenbank einer anderen Kanzlei"
              : was == Hinderung::VermerkVeraltet
                  ? "ist älter als der letzte gespeicherte Stand der Datei"
              : was == Hinderung::VermerkVoraus
                  ? "ist jünger als der letzte gespeicherte Stand der Datei, den die "
                    "Bürodatenbank kennt"
                  : "nennt Änderungen einer Datei, die nicht mehr vorhanden ist (sie oder ihr "
                    "Ordner wurde außerhalb des Programms entfernt)") +
             ". Die Datei wurde nicht verändert, und der Vermerk bleibt stehen; bitte wenden Sie "
             "sich an Ihren Systembetreuer.";
    case Hinderung::VermerkZiel:
      return "Ein Vermerk in der Bürodatenbank nennt die Datei \"" + datei +
             "\", die er nicht schreiben darf: sie liegt außerhalb der Kanzlei oder hinter einer "
             "Verknüpfung, ist keine gewöhnliche Datei, gehört zur Datenbank oder trägt einen den "
             "Journalen vorbehaltenen Namen. Sie wurde nicht "
             "verändert, und der Vermerk bleibt stehen; bitte wenden Sie sich an Ihren "
             "Systembetreuer.";
    case Hinderung::Wartet:
      return "Die Datei \"" + datei +
             "\" konnte noch nicht geschrieben werden: sie ist zurzeit nicht zu schreiben. Sie "
             "wird geschrieben, bevor sie das nächste Mal geöffnet wird.";
    case Hinderung::WartetPlatteVoll:
      return "Die Datei \"" + datei +
             "\" konnte noch nicht geschrieben werden: der Datenträger ist voll. Bitte schaffen "
             "Sie Platz auf dem Datenträger; sie wird geschrieben, bevor sie das nächste Mal "
             "geöffnet wird.";
    case Hinderung::UebergabeVerloren:
      return "Die Übergabe der Datei \"" + datei + "\" ist gebucht, ihre Datei \"" + journal +
             "\" ist aber nicht mehr vorhanden: \"" + datei +
             "\" enthält sie nicht. Bitte prüfen Sie den gebuchten Lauf und erstellen Sie die "
             "Datei bei Bedarf neu.";
    case Hinderung::UebergabeBehalten:
      return "Die Übergabe der Datei \"" + datei +
             "\" eines abgebrochenen Laufs wurde jetzt abgeschlossen. Eine frühere Datei stand "
             "noch unter diesem Namen; sie wurde als \"" +
             journal + "\" aufbewahrt.";
    case Hinderung::JournalName:
      break;
  }
  return "Der Name \"" + datei +
         "\" ist den Journalen der Dateien vorbehalten. Es wurde nichts geändert.";
}

int DatenbankFehler() {
  return Z().datenbankFehler;
}

int SchreibFehler(const fs::path& datei) {
  const auto& fehler = Z().schreibFehler;
  const auto it = fehler.find(datei);
  return it == fehler.end() ? 0 : it->second;
}

bool Nachgeholt(const fs::path& datei) {
  std::string pfad;
  return BueroDerDatei(datei, pfad) && Z().nachgeholt.count(pfad) > 0;
}

int MarkStore::Record(const std::string& mark, const std::string& journals) {
  const int status = Insert(mark, journals, forgotten_);
  if (status == 0) forgotten_.clear();
  return status;
}

void MarkStore::Forget(const std::string& mark) {
  forgotten_.push_back(mark);
}

void MarkStore::Forget(const std::string& datei, const std::string& kennung) {
  if (!Geschrieben(datei, kennung)) written_.emplace_back(datei, kennung);
}

bool MarkStore::Geschrieben(const std::string& datei, const std::string& kennung) const {
  return std::find(written_.begin(), written_.end(), std::pair{datei, kennung}) != written_.end();
}

int MarkStore::Put(const std::vector<Vermerk>& vermerke) {
  // A record replaced now needs no clearing of its own.
  std::vector<std::pair<std::string, std::string>> weg;
  for (const auto& w : written_)
    if (std::none_of(vermerke.begin(), vermerke.end(),
                     [&](const Vermerk& v) { return v.datei == w.first; }))
      weg.push_back(w);
  return Removed(PutRecords(vermerke, weg, forgotten_));
}

int MarkStore::Removed(int status) {
  if (status == 0) {
    written_.clear();
    forgotten_.clear();
  }
  return status;
}

void CloseOffice(const void* who) {
  auto& alle = Z().bueros;
  for (const auto& b : alle)
    if (b->wer == who && (!b->marken->written_.empty() || !b->marken->forgotten_.empty()))
      b->marken->Removed(b->marken->ClearRecords(b->marken->written_, b->marken->forgotten_));
  // The office's files that a transaction of the host still held go with it.
  std::vector<Buerodatei*> weg;
  for (const auto& d : Z().dateien)
    if (d->buero && d->buero->wer == who) weg.push_back(d.get());
  for (Buerodatei* d : weg) {
    Verwerfen(*d);
    Weglassen(*d);
  }
  alle.erase(std::remove_if(alle.begin(), alle.end(), [&](const auto& b) { return b->wer == who; }),
             alle.end());
  if (Z().dateien.empty()) DanebenNotizSchliessen(false);
}

void Begin(const std::string& office, Melder told) {
  Zustand& z = Z();
  if (!Laufend().Wacht()) Laufend().Beginnen();
  z.laufend = ++z.zuletzt;
  z.kennung.clear();  // made when the call first needs it: most calls change no file
  z.nonce = 0;
  z.buero = office;
  z.laufendesBuero = office.empty() ? nullptr : BueroVon(office);
  z.melder = std::move(told);
  z.gemeldet.clear();
  z.datenbankFehler = 0;
  z.schreibFehler.clear();
  z.getroffen.clear();
  z.nachgeholt.clear();
  z.eigeneOrdner.clear();
  z.eigeneOrdnerGelesen = false;
  z.gemieden.clear();
}

const std::string& Mark() {
  Zustand& z = Z();
  if (z.kennung.empty()) z.kennung = NeueKennung();
  return z.kennung;
}

bool HasChanges() {
  const Zustand& z = Z();
  return Laufend().Wacht() && (UndoAenderungen(z.laufend) ||
                               std::any_of(z.dateien.begin(), z.dateien.end(),
                                           [&](const auto& d) { return d->gruppe == z.laufend; }));
}

bool HasRecords() {
  const Zustand& z = Z();
  return Laufend().Wacht() && std::any_of(z.dateien.begin(), z.dateien.end(), [&](const auto& d) {
           return d->gruppe == z.laufend && BrauchtVermerk(*d);
         });
}

int Prepare(MarkStore* marks) {
  Zustand& z = Z();
  Arbeit arbeit;
  // The office's files: new files beside their targets (and the call's temporary files) on disk
  // with their names, then their records in the unit.
  std::set<fs::path> ordner;
  std::vector<Buerodatei*> vermerkt;
  for (auto& d : z.dateien) {
    if (d->gruppe != z.laufend) continue;
    if (d->temporaer) {
      const int fd = ::open(d->ziel.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        const bool gut = ::fdatasync(fd) == 0;
        ::close(fd);
        if (!gut) return static_cast<int>(kSchreibfehler);
        ordner.insert(d->ziel.parent_path());
      }
      continue;
    }
    if (!BrauchtVermerk(*d)) continue;
    // The file's hold on the database server went with a broken connection while the call held
    // it: another workstation may have changed the file meanwhile, under the call's changes.
    if (kvi::Unterbrochen(d->zielHalt) || kvi::Unterbrochen(d->danebenHalt)) {
      DatenbankMelden(Hinderung::HaltVerloren, d->ziel, kVerbindungAbgerissen);
      return kVerbindungAbgerissen;
    }
    if (d->inhalt.form == Inhalt::Form::Daneben) {
      if (::fdatasync(d->danebenFd) != 0) return static_cast<int>(kSchreibfehler);
      ordner.insert(d->ziel.parent_path());
    }
    if (const uint32_t fehler = PlatzNehmen(*d)) return static_cast<int>(fehler);
    vermerkt.push_back(d.get());
  }
  if (!OrdnerSichern(ordner)) return static_cast<int>(kSchreibfehler);
  if (!vermerkt.empty()) {
    if (!marks) return static_cast<int>(kSchreibfehler);
    // Each record names the office and follows its file's last committed record, read in the
    // unit that commits it (which holds the office's write lock from here on).
    std::vector<std::string> dateien;
    for (Buerodatei* d : vermerkt) dateien.push_back(d->datei);
    uint64_t buero = 0;
    std::vector<uint64_t> nummern;
    if (const int status = marks->Numbers(dateien, buero, nummern)) return status;
    std::vector<Vermerk> vermerke;
    for (std::size_t i = 0; i < vermerkt.size(); ++i) {
      const Herkunft herkunft{buero, nummern[i] + 1};
      Buerodatei& d = *vermerkt[i];
      vermerke.push_back({d.datei, d.kennung, RecordBytes(d.inhalt, herkunft), herkunft.nummer});
    }
    if (const int status = marks->Put(vermerke)) return status;
    for (Buerodatei* d : vermerkt) Vermerken(*d);
  }
  // The undo journals: every held write out and every file on disk; where the unit commits the
  // call, its mark with its journals.
  if (UndoAenderungen(z.laufend)) {
    if (const uint32_t fehler = UndoFestschreiben(z.laufend)) return static_cast<int>(fehler);
    if (marks && z.laufendesBuero)
      if (const int status =
              marks->Record(Mark(), "KVI2\n" + UndoJournale(z.laufend, *z.laufendesBuero)))
        return status;
  }
  StopPoint("datei_journal.vermerkt");
  return 0;
}

Group Detach() {
  const bool geaendert = HasChanges();
  Zustand& z = Z();
  Laufend().Ruhen();
  z.melder = nullptr;
  return geaendert ? z.laufend : 0;
}

std::vector<fs::path> Waiting(Group gruppe) {
  std::vector<fs::path> wartend;
  for (const auto& d : Z().dateien)
    if (d->gruppe == gruppe && d->stand == Stand::Vermerkt) wartend.push_back(d->ziel);
  return wartend;
}

std::vector<fs::path> Finish(Group gruppe, End end, MarkStore* recordedIn, bool hostEnde) {
  std::vector<fs::path> nicht;
  Zustand& z = Z();
  // The workstation's own folders, looked up once for the call and the writing of its files, are
  // looked up anew after it.
  struct Vergessen {
    Zustand& z;
    ~Vergessen() {
      z.eigeneOrdner.clear();
      z.eigeneOrdnerGelesen = false;
    }
  } vergessen{z};
  if (gruppe == 0) return nicht;
  Arbeit arbeit;
  std::vector<Buerodatei*> glieder;
  for (auto& d : z.dateien)
    if (d->gruppe == gruppe) glieder.push_back(d.get());
  for (Buerodatei* d : glieder) {
    // A refused later call of the host's transaction gives back the content before it; every
    // other end lets the file go.
    if (end == End::PutBack && !hostEnde && !d->schichten.empty()) {
      SchichtZurueck(*d);
      continue;
    }
    if (end == End::Undecided)
      Offenlassen(*d);
    else if (end == End::PutBack)
      Verwerfen(*d);
    else if (d->stand == Stand::Vermerkt && !Festschreiben(*d, recordedIn))
      nicht.push_back(d->ziel);
    Weglassen(*d);
  }
  UndoBeenden(gruppe, end, recordedIn, nicht);
  // What the calls made beside the office's files is decided once none is held any more; after a
  // commit of unknown outcome, by the next opening.
  if (end == End::Undecided || z.dateien.empty()) DanebenNotizSchliessen(end == End::Undecided);
  return nicht;
}

// ---- For the file stand-in --------------------------------------------------------------------

uint64_t HeldBytesBound(uint64_t bytes) {
  const uint64_t vorher = SpeicherGrenze();
  SpeicherGrenze() = bytes ? bytes : kImSpeicherHoechstens;
  return vorher;
}

void ArbeitsplatzOrdnerGeben(OrdnerGeber geber) {
  Geber() = geber;
}

Lage Aufloesen(const fs::path& ziel) {
  if (Z().arbeitet) return Lage::Frei;
  if (BuerodateienMoeglich()) {
    if (!DateiFinden(ziel))
      if (const std::string datei = BueroPfad(*Z().laufendesBuero, ziel); !datei.empty())
        if (const Lage lage = EinmalTreffen(ziel, datei); lage != Lage::Frei) return lage;
  } else if (!DateiFinden(ziel)) {
    // A reader outside a call (or a call without the office) meets a standing record of an
    // office open here at each opening of the file: it writes it, or is refused as for a held
    // file, never given the old content while the record's booking stands.
    std::string datei;
    if (const Buero* buero = BueroDerDatei(ziel, datei))
      if (const Lage lage = Treffen(*buero, ziel, datei); lage != Lage::Frei) return lage;
  }
  return AlleAufloesen(ziel);
}

bool IstBuerodatei(const fs::path& ziel) {
  if (Buerodatei* d = DateiFinden(ziel)) return !d->temporaer;
  return !Buerodateipfad(ziel).empty();
}

Sicht Ansicht(const fs::path& ziel) {
  const Buerodatei* d = DateiFinden(ziel);
  if (!d) return {};
  if (d->temporaer) return {Sicht::Art::Eigen, {}};
  switch (d->inhalt.form) {
    case Inhalt::Form::Stuecke:
      return {Sicht::Art::Platte, {}};
    case Inhalt::Form::Daneben:
      return {Sicht::Art::Daneben, Daneben(ziel, d->inhalt.daneben)};
    case Inhalt::Form::Weg:
      break;
  }
  return {Sicht::Art::Weg, {}};
}

uint32_t Neu(const fs::path& ziel, bool temporaer, fs::path& daneben) {
  daneben.clear();
  if (!Wacht()) return 0;
  MarkWrite(WriteChannel::File);
  Zustand& z = Z();
  if (temporaer && !DateiFinden(ziel)) {
    const std::string datei = Buerodateipfad(ziel);
    if (datei.empty()) return 0;
    DanebenNotieren(ziel);
    auto d = NeueDatei(ziel, datei);
    d->temporaer = true;
    Aendern(*d);
    z.dateien.push_back(std::move(d));
    daneben = ziel;
    return 0;
  }
  uint32_t fehler = 0;
  Buerodatei* d = Gehalten(ziel, fehler);
  if (!d) return fehler ? fehler : kZugriff;
  if (d->inhalt.form == Inhalt::Form::Daneben && d->danebenFd >= 0) {
    if (::ftruncate(d->danebenFd, 0) != 0) return kSchreibfehler;
  } else if (uint32_t f = DanebenAnlegen(*d)) {
    return f;
  }
  Aendern(*d);
  daneben = Daneben(ziel, d->inhalt.daneben);
  return 0;
}

uint32_t Kuerzen(const fs::path& ziel, uint64_t auf) {
  if (!Wacht()) return 0;
  MarkWrite(WriteChannel::File);
  uint32_t fehler = 0;
  Buerodatei* d = Gehalten(ziel, fehler);
  if (!d) return fehler ? fehler : kZugriff;
  if (d->inhalt.form != Inhalt::Form::Stuecke) return kZugriff;
  if (auf < d->inhalt.laenge)
    Abschneiden(*d, auf);
  else
    d->inhalt.laenge = auf;
  Aendern(*d);
  return 0;
}

uint32_t Entfernen(const fs::path& ziel) {
  if (!Wacht()) return 0;
  MarkWrite(WriteChannel::File);
  uint32_t fehler = 0;
  Buerodatei* d = Gehalten(ziel, fehler);
  if (!d) return fehler ? fehler : kZugriff;
  EigenesDanebenWeg(*d, DanebenNummer(*d, 0));
  Inhalt weg;
  weg.form = Inhalt::Form::Weg;
  InhaltSetzen(*d, std::move(weg));
  Aendern(*d);
  return 0;
}

uint32_t Verschieben(const fs::path& von, const fs::path& nach) {
  if (!Wacht()) return kZugriff;
  MarkWrite(WriteChannel::File);
  Buerodatei* quelle = DateiFinden(von);
  if (!quelle || (!quelle->temporaer && quelle->inhalt.form != Inhalt::Form::Daneben))
    return kZugriff;
  uint32_t fehler = 0;
  Buerodatei* d = Gehalten(nach, fehler);
  if (!d) return fehler ? fehler : kZugriff;
  const int nummer = DanebenNummer(*d, d->schichten.size());
  const fs::path pfad = Daneben(nach, nummer);
  if (d->danebenFd >= 0 && d->inhalt.form == Inhalt::Form::Daneben && d->inhalt.daneben != nummer)
    DanebenWeg(d->ziel, d->inhalt.daneben, d->danebenFd, d->danebenHalt);
  const fs::path alt = quelle->temporaer ? von : Daneben(von, quelle->inhalt.daneben);
  DanebenNotieren(pfad);
  if (::rename(alt.c_str(), pfad.c_str()) != 0) return kSchreibfehler;
  Freigeben(d->danebenFd, d->danebenHalt);
  if (quelle->temporaer) {
    d->danebenFd = ::open(pfad.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (d->danebenFd >= 0) AufrufHalten(d->danebenFd, d->danebenHalt);
    quelle->temporaer = false;
    Weglassen(*quelle);
  } else {
    std::swap(d->danebenFd, quelle->danebenFd);
    std::swap(d->danebenHalt, quelle->danebenHalt);
    Inhalt weg;
    weg.form = Inhalt::Form::Weg;
    InhaltSetzen(*quelle, std::move(weg));
    Aendern(*quelle);
  }
  Inhalt inhalt;
  inhalt.form = Inhalt::Form::Daneben;
  inhalt.daneben = nummer;
  InhaltSetzen(*d, std::move(inhalt));
  Aendern(*d);
  return 0;
}

void Stempeln(const fs::path& ziel, const timespec& zeit) {
  if (Buerodatei* d = DateiFinden(ziel)) d->inhalt.zeit = zeit.tv_sec;
}

std::vector<std::pair<std::string, fs::path>> NeueIn(const fs::path& ordner) {
  std::vector<std::pair<std::string, fs::path>> neue;
  for (const auto& d : Z().dateien)
    if (!d->temporaer && d->inhalt.form == Inhalt::Form::Daneben &&
        d->ziel.parent_path() == ordner && !Da(d->ziel))
      neue.emplace_back(d->ziel.filename().string(), Daneben(d->ziel, d->inhalt.daneben));
  return neue;
}

uint32_t VorAenderung(const fs::path& ziel, uint64_t ab, uint64_t bis, bool temporaer) {
  if (!Wacht()) return 0;
  MarkWrite(WriteChannel::File);
  if (Buerodatei* d = DateiFinden(ziel); d && d->temporaer) return 0;
  if (IstBuerodatei(ziel)) {
    // The office's file is held; its changes come through the steps above.
    uint32_t fehler = 0;
    Gehalten(ziel, fehler);
    return fehler;
  }
  return UndoVorAenderung(ziel, ab, bis, temporaer);
}

uint32_t Zurueckhalten(const fs::path& ziel, uint64_t ab, std::string_view bytes,
                       std::size_t& genommen) {
  genommen = 0;
  if (!Wacht() || bytes.empty()) return 0;
  MarkWrite(WriteChannel::File);
  if (!IstBuerodatei(ziel)) return UndoZurueckhalten(ziel, ab, bytes, genommen);
  uint32_t fehler = 0;
  Buerodatei* d = Gehalten(ziel, fehler);
  if (!d) return fehler;
  if (d->inhalt.form != Inhalt::Form::Stuecke) return 0;  // its file beside takes them
  if (UeberGrenze(ab + bytes.size())) return kSchreibfehler;
  StueckSetzen(*d, ab, bytes);
  Aendern(*d);
  genommen = bytes.size();
  if (Z().imSpeicher > SpeicherGrenze()) return Auslagern(*d);
  return 0;
}

bool HaeltSchreibungen() {
  const Zustand& z = Z();
  return z.mitGehaltenen > 0 || std::any_of(z.dateien.begin(), z.dateien.end(),
                                            [](const auto& d) { return Ueberlagert(*d); });
}

std::size_t Ueberlagern(const fs::path& ziel, uint64_t ab, char* daten, std::size_t anzahl,
                        std::size_t gelesen) {
  const Buerodatei* d = DateiFinden(ziel);
  if (!d || !Ueberlagert(*d)) return UndoUeberlagern(ziel, ab, daten, anzahl, gelesen);
  const Inhalt& inhalt = d->inhalt;
  if (ab >= inhalt.laenge) return 0;
  const uint64_t ende = std::min<uint64_t>(ab + anzahl, inhalt.laenge);
  // The old content below the cut as read; beyond it zeros, then the pieces over both.
  const uint64_t alt = std::min(std::max(inhalt.schnitt, ab), ende);
  const uint64_t gueltig = std::min<uint64_t>(ab + gelesen, alt);
  if (gueltig < ende) std::memset(daten + (gueltig - ab), 0, ende - gueltig);
  auto it = inhalt.stuecke.upper_bound(ab);
  if (it != inhalt.stuecke.begin()) --it;
  int64_t nummer = -1;
  std::string zeile;
  for (; it != inhalt.stuecke.end() && it->first < ende; ++it) {
    const Stueck& s = it->second;
    const uint64_t von = std::max(ab, it->first), nach = std::min(ende, it->first + s.anzahl);
    if (von >= nach) continue;
    int fehler = 0;
    const auto quelle =
        StueckBytes(s, d->buero->marken, d->datei, d->kennung, nummer, zeile, &fehler);
    if (!quelle) {
      // The call would read its old bytes in place of its own changes.
      DatenbankMelden(Hinderung::StueckLesen, ziel, fehler ? fehler : kLesefehlerDerDatenbank);
      return kNichtGelesen;
    }
    std::memcpy(daten + (von - ab), quelle->data() + (von - it->first), nach - von);
  }
  return static_cast<std::size_t>(ende - ab);
}

uint64_t Laenge(const fs::path& ziel, uint64_t aufPlatte) {
  if (const Buerodatei* d = DateiFinden(ziel); d && Ueberlagert(*d)) return d->inhalt.laenge;
  return UndoLaenge(ziel, aufPlatte).value_or(aufPlatte);
}

uint32_t Ausschreiben(const fs::path& ziel) {
  if (IstBuerodatei(ziel) || DateiFinden(ziel)) return 0;
  return UndoAusschreiben(ziel);
}

void NachErstellung(const fs::path& ziel) {
  if (!Wacht()) return;
  if (Buerodatei* d = DateiFinden(ziel)) {
    if (d->temporaer) d->gemacht = true;
    return;
  }
  UndoNachErstellung(ziel);
}

void Verwerfen(const fs::path& ziel) {
  if (!Wacht()) return;
  if (Buerodatei* d = DateiFinden(ziel)) {
    // A temporary file of the call's own that it did not make (the name was taken), or that is
    // gone again.
    if (d->temporaer && (!d->gemacht || !Da(ziel))) Weglassen(*d);
    return;
  }
  UndoVerwerfen(ziel);
}

bool Wacht() {
  return Laufend().Wacht() && Z().arbeitet == 0;
}

bool NichtsZuSichern(const fs::path& ziel) {
  if (!Wacht()) return false;
  if (const Buerodatei* d = DateiFinden(ziel))
    return d->temporaer || d->inhalt.form == Inhalt::Form::Daneben;
  return UndoNichtsZuSichern(ziel);
}

void Gehalten(const fs::path& ziel) {
  Melden(Hinderung::Gehalten, ziel, {});
}

bool Vorbehalten(const fs::path& pfad) {
  if (!IstJournal(pfad.filename().native())) return false;
  Melden(Hinderung::JournalName, pfad, {});
  return true;
}

bool IstJournal(std::string_view name) {
  if (IstUndoJournal(name) || IstDanebenNotiz(name)) return true;
  // The file beside an office's file: "<name>.~k" and a number, in any case of its letters.
  const std::size_t marke = name.rfind(".~");
  if (marke == std::string_view::npos || marke == 0 || marke + 2 >= name.size()) return false;
  const char k = name[marke + 2];
  const std::string_view rest = name.substr(marke + 3);
  return (k == 'k' || k == 'K') && (rest.empty() || NurZiffern(rest));
}

}  // namespace kvi::dateijournal
