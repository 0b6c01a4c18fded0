// The undo journal of a call's files (calljournal/file_journal.h, B): the workstation's own files,
// and every file of a call without an office. The old content goes into a journal beside the
// file, made durable before the file changes; what a killed call left is put back or kept as its
// commit decided.
//
// A journal on disk ("<file>.~jrn<n>"), every number in the byte order of the machine:
//   the head   "KVIJRN4\n", the length of its content (4 bytes), the content: the call's nonce
//              (8 bytes, random), 0 (4 bytes), whether the file existed (1 byte), its length and
//              time of last writing (8 bytes each: length, seconds, nanoseconds), then the call's
//              mark, the office folder whose marks decide ("" none) and the file's name, each
//              ended by '\n'; and the check sum of the content (8 bytes, seeded by the nonce);
//   batches    each written and made durable before the changes whose old bytes it holds:
//              "KVIB", its number (from 1), the number of its ranges (4 bytes each), where it
//              ends in the journal (8 bytes) and the check sum of these (8 bytes, seeded by the
//              nonce); then its ranges: where the old bytes stood (8 bytes), how many (4 bytes),
//              the bytes, and the check sum of the three (8 bytes, seeded by the nonce and the
//              batch's number). The first change of the file on disk always comes after a batch,
//              an empty one where it overwrites nothing (an append).
// A journal gets its name only with its first sync (it is made unnamed, and linked under its name
// once its head and first batch are on disk), so that no journal stands under its name whose head
// a power cut could have taken. Nothing of a journal is believed before all of it is proven
// (Pruefen): the head whole and in form, its name the file's, every batch and range whole and
// inside the old length, and the old length no longer than what the file and the ranges account
// for. What follows the last whole batch was written after the last sync, before the change it
// was to make possible: it is passed over (a batch whose head is whole but whose ranges are not
// is so only at the journal's end). Anything else that fails is damage: the journal is kept, its
// file held, and the damage named; nothing of it is applied. Journals of the builds before
// ("KVIJRN2", "KVIJRN3", with the records "KVIR" and "KVIZ") are read alike and decided by their
// rules (earlier_forms.cpp); "KVIJRN1" names paths and is kept and named.
//
// Decided: a journal whose call recorded its mark in the office's unit by that mark; else by the
// call's commit record ("KVI<mark>.ZUS" in the workstation's Windows folder, made durable before
// the first journal of a call of several files goes), or, without one, put back (a call of one
// file commits by removing its journal).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <random>

#include "calljournal/file_faults.h"
#include "calljournal/journal_intern.h"
#include "calljournal/running_call.h"
#include "calljournal/stop_points.h"

namespace kvi::dateijournal::intern {

namespace {

constexpr std::string_view kKennzeichen = "KVIJRN4\n";
constexpr std::string_view kGruppenKennzeichen = "KVIB";
constexpr std::string_view kZusageMarke = "KVIZUS4\n";
constexpr std::string_view kJournalMarke = ".~jrn";
constexpr std::string_view kNotizEndung = ".ok";
// Old bytes go into the journal in ranges of at most 1 MB.
constexpr uint64_t kStueck = uint64_t{1} << 20;
// The longest head a journal can have: a mark, an office folder and a file name.
constexpr uint32_t kKopfHoechstens = 1 << 13;
constexpr std::size_t kKennungHoechstens = 80;
constexpr std::size_t kOrdnerHoechstens = 4096;
constexpr std::size_t kZusageHoechstens = 1 << 16;
// The in-place writes of a file that a call holds in memory before they go out (its journal
// first), like a database's cache that spills.
constexpr uint64_t kGehaltenHoechstens = uint64_t{8} << 20;
constexpr uint64_t kGruppenKopf = 4 + 4 + 4 + 8 + 8;
constexpr uint64_t kBereichsKopf = 8 + 4;

// A range of old bytes as a proven journal holds it: where the bytes stood in the file, how
// many, and where they stand in the journal.
struct Rueckgabe {
  uint64_t ab;
  uint32_t anzahl;
  uint64_t stelle;
};

struct Gelesen {
  Befund befund = Befund::Beschaedigt;
  int form = 4;  // 2, 3 (the builds before) or 4
  Kopf kopf;
  std::vector<Rueckgabe> bereiche;  // in the order of the journal
  uint32_t gruppen = 0;             // the batches it holds
  // Without a batch: nothing of its call reached the file, so there is nothing to put back
  // (a journal of the form before "KVIJRN3" still puts the file back to its old length).
  bool unberuehrt = false;
  FruehererNachtrag nachtrag;  // of the builds before: held changes ("KVIR", "KVIZ")
};

fs::path JournalPfad(const fs::path& ziel, int nummer) {
  return MitEndung(ziel, std::string(kJournalMarke) + std::to_string(nummer));
}

// Ranges in order, those that overlap or border on each other joined.
std::vector<Bereich> Vereint(std::vector<Bereich> bereiche) {
  std::sort(bereiche.begin(), bereiche.end(),
            [](const Bereich& a, const Bereich& b) { return a.ab < b.ab; });
  std::vector<Bereich> zusammen;
  for (const Bereich& b : bereiche)
    if (!zusammen.empty() && zusammen.back().bis >= b.ab)
      zusammen.back().bis = std::max(zusammen.back().bis, b.bis);
    else
      zusammen.push_back(b);
  return zusammen;
}

bool Haelt(const Eintrag& e) {
  return !e.gehalten.empty() || !e.anhang.empty();
}

void GehaltenesLoslassen(Eintrag& e) {
  if (!Haelt(e)) return;
  e.gehalten.clear();
  e.gehaltenBytes = 0;
  e.anhang.clear();
  --Z().mitGehaltenen;
}

std::string KopfBytes(const Kopf& kopf) {
  std::string inhalt;
  Anhaengen(inhalt, kopf.nonce);
  Anhaengen(inhalt, uint32_t{0});
  Anhaengen(inhalt, static_cast<uint8_t>(kopf.bestand ? 1 : 0));
  Anhaengen(inhalt, kopf.laenge);
  Anhaengen(inhalt, kopf.sekunden);
  Anhaengen(inhalt, kopf.nanosekunden);
  inhalt += kopf.kennung + '\n' + kopf.buero + '\n' + kopf.name + '\n';
  std::string bytes(kKennzeichen);
  Anhaengen(bytes, static_cast<uint32_t>(inhalt.size()));
  bytes += inhalt;
  Anhaengen(bytes, Pruefsumme(inhalt, Saat(kopf.nonce)));
  return bytes;
}

std::string GruppenKopfBytes(uint64_t nonce, uint32_t nummer, uint32_t anzahl, uint64_t ende) {
  std::string bytes(kGruppenKennzeichen);
  Anhaengen(bytes, nummer);
  Anhaengen(bytes, anzahl);
  Anhaengen(bytes, ende);
  Anhaengen(bytes, Pruefsumme(bytes, Saat(nonce)));
  return bytes;
}

std::string BereichBytes(uint64_t nonce, uint32_t gruppe, uint64_t ab, std::string_view bytes) {
  std::string satz;
  Anhaengen(satz, ab);
  Anhaengen(satz, static_cast<uint32_t>(bytes.size()));
  satz += bytes;
  Anhaengen(satz, Pruefsumme(satz, Saat(nonce, gruppe)));
  return satz;
}

// Proves the journal open as `fd`, named `journal`, beside the file `ziel` (see the top).
Gelesen Pruefen(int fd, const fs::path& journal, const fs::path& ziel) {
  Gelesen g;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return g;
  const uint64_t groesse = static_cast<uint64_t>(info.st_size);
  std::string anfang(kKennzeichen.size() + sizeof(uint32_t), '\0');
  const int64_t gelesen = LesenAb(fd, anfang, 0);
  if (gelesen < 0) return g;
  anfang.resize(static_cast<std::size_t>(gelesen));
  const std::string_view a(anfang);
  if (a.starts_with("KVIJRN1\n")) {
    g.befund = Befund::AlteForm;
    return g;
  }
  g.form = a.starts_with(kKennzeichen) ? 4 : a.starts_with("KVIJRN3\n") ? 3 : 2;
  if (anfang.size() < kKennzeichen.size() + sizeof(uint32_t) ||
      (g.form == 2 && !a.starts_with("KVIJRN2\n")))
    return g;
  uint32_t laenge = 0;
  std::memcpy(&laenge, anfang.data() + kKennzeichen.size(), sizeof laenge);
  if (laenge > kKopfHoechstens) return g;
  const uint64_t kopfEnde = anfang.size() + laenge + sizeof(uint64_t);
  if (groesse < kopfEnde) return g;
  std::string rest(laenge + sizeof(uint64_t), '\0');
  if (!GanzLesen(fd, rest, anfang.size())) return g;
  std::string_view inhalt(rest.data(), laenge);
  Kopf& kopf = g.kopf;
  uint8_t bestand = 0;
  if (!Lesen(inhalt, kopf.nonce) || !Besiegelt(rest, Saat(kopf.nonce)) ||
      !Lesen(inhalt, kopf.registerNummer) || !Lesen(inhalt, bestand) || bestand > 1 ||
      !Lesen(inhalt, kopf.laenge) || !Lesen(inhalt, kopf.sekunden) ||
      !Lesen(inhalt, kopf.nanosekunden) || !Zeile(inhalt, kopf.kennung, kKennungHoechstens) ||
      !Zeile(inhalt, kopf.buero, kOrdnerHoechstens) || !Zeile(inhalt, kopf.name, NAME_MAX) ||
      !inhalt.empty())
    return g;
  kopf.bestand = bestand == 1;
  // The head names its file and its call as the journal's own name and form say.
  if (!KennungInForm(kopf.kennung) || kopf.name != ZielName(journal.filename().native()) ||
      kopf.name != ziel.filename().native() || kopf.laenge > static_cast<uint64_t>(INT64_MAX) ||
      (!kopf.bestand && kopf.laenge != 0) || kopf.nanosekunden < 0 ||
      kopf.nanosekunden >= 1'000'000'000)
    return g;
  // The batches, each whole and in form; what follows the last whole one is the tail written
  // after the last sync.
  uint64_t stelle = kopfEnde;
  for (uint32_t nummer = 1; stelle < groesse; ++nummer) {
    if (groesse - stelle < kGruppenKopf) break;
    std::string gk(kGruppenKopf, '\0');
    if (!GanzLesen(fd, gk, stelle)) return g;
    // The held changes of the builds before: the journal's last record.
    if (g.form == 3 && FruehererNachtragErkannt(gk)) {
      if (!kopf.bestand) return g;
      if (!FruehererNachtragLesen(fd, stelle, groesse, kopf, nummer, g.nachtrag)) return g;
      break;
    }
    uint32_t gNummer = 0, anzahl = 0;
    uint64_t ende = 0;
    std::string_view felder = std::string_view(gk).substr(kGruppenKennzeichen.size());
    // A batch head that does not prove itself was written after the last sync: the tail. One
    // that proves itself but says what no batch of this journal can is damage.
    if (!std::string_view(gk).starts_with(kGruppenKennzeichen) ||
        !Besiegelt(gk, Saat(kopf.nonce)) || !Lesen(felder, gNummer) || !Lesen(felder, anzahl) ||
        !Lesen(felder, ende))
      break;
    if (gNummer != nummer || ende < stelle + kGruppenKopf || !kopf.bestand) return g;
    if (ende > groesse) break;  // cut while it was written
    uint64_t pos = stelle + kGruppenKopf;
    std::string bytes;
    std::vector<Rueckgabe> bereiche;
    bool ganz = true;
    for (uint32_t i = 0; i < anzahl && ganz; ++i) {
      // A range whose bytes do not prove themselves is torn; one that proves itself and lies
      // outside the old length is damage.
      std::string bk(kBereichsKopf, '\0');
      std::string_view felder = bk;
      uint64_t ab = 0;
      uint32_t n = 0;
      ganz = ende - pos >= kBereichsKopf + sizeof(uint64_t) && GanzLesen(fd, bk, pos) &&
             Lesen(felder, ab) && Lesen(felder, n) && n != 0 && n <= kStueck &&
             ende - pos - kBereichsKopf - sizeof(uint64_t) >= n;
      if (!ganz) break;
      bytes.assign(n + sizeof(uint64_t), '\0');
      if (!GanzLesen(fd, bytes, pos + kBereichsKopf)) return g;
      if (!(ganz = Besiegelt(bytes, Pruefsumme(bk, Saat(kopf.nonce, nummer))))) break;
      if (n > kopf.laenge || ab > kopf.laenge - n) return g;
      bereiche.push_back({ab, n, pos + kBereichsKopf});
      pos += kBereichsKopf + n + sizeof(uint64_t);
    }
    if (ganz && pos != ende) return g;
    // A batch whose head is whole but whose ranges are torn: the tail, only at the journal's end.
    if (!ganz) {
      if (ende < groesse) return g;
      break;
    }
    g.bereiche.insert(g.bereiche.end(), bereiche.begin(), bereiche.end());
    stelle = ende;
    g.gruppen = nummer;
  }
  // The old length, where the file is shorter now, is accounted for by the ranges: the bytes
  // that the call cut off or took away are in the journal. A journal that holds its call's commit
  // (of the builds before) puts nothing back: a file shorter than its old length was changed after
  // the call.
  struct stat jetzt {};
  const bool da = ::lstat(ziel.c_str(), &jetzt) == 0 && S_ISREG(jetzt.st_mode);
  uint64_t abgedeckt =
      da ? std::min<uint64_t>(static_cast<uint64_t>(jetzt.st_size), kopf.laenge) : 0;
  std::vector<Bereich> bereiche;
  for (const Rueckgabe& r : g.bereiche) bereiche.push_back({r.ab, r.ab + r.anzahl});
  for (const Bereich& b : Vereint(std::move(bereiche)))
    if (b.ab <= abgedeckt) abgedeckt = std::max(abgedeckt, b.bis);
  if (kopf.bestand && abgedeckt < kopf.laenge && !g.nachtrag.zugesagt) return g;
  g.unberuehrt = g.form >= 3 && kopf.bestand && g.gruppen == 0;
  g.befund = Befund::Ganz;
  return g;
}

bool Eigenes(const fs::path& journal) {
  return std::any_of(Z().eintraege.begin(), Z().eintraege.end(),
                     [&](const auto& e) { return e->journal == journal; });
}

void SchadenMelden(std::vector<Schaden>* schaeden, Befund befund, const fs::path& journal,
                   const fs::path& datei) {
  const Hinderung was = befund == Befund::AlteForm ? Hinderung::AlteForm : Hinderung::Beschaedigt;
  if (schaeden)
    schaeden->push_back({was, journal, datei});
  else
    Melden(was, datei, journal);
}

// The commit record of a call of several files without an office's unit: "KVIZUS4\n", the call's
// nonce (8 bytes), its mark and '\n', and the check sum (8 bytes, seeded by the nonce), in the
// workstation's Windows folder under a name made of the mark. It stands for the call's commit when
// it is whole and names the journal's own call.
fs::path ZusagePfad(const std::string& kennung) {
  const std::vector<fs::path> ordner = ArbeitsplatzOrdner();
  if (ordner.empty() || ordner.front().empty()) return {};
  return ordner.front() / ("KVI" + kennung + ".ZUS");
}

// Its body: the mark, the nonce, the paths of the call's journals relative to its folder.
std::string ZusageBytes(const Kopf& kopf, const std::string& journale) {
  std::string bytes(kZusageMarke);
  Anhaengen(bytes, kopf.nonce);
  bytes += kopf.kennung + '\n' + journale;
  Anhaengen(bytes, Pruefsumme(bytes, Saat(kopf.nonce)));
  return bytes;
}

// A commit record's parts as they stand, its check sum not proven: the nonce, the mark (with
// `mitKennung` where its '\n' ends it) and the journals it names, relative to its `ordner`. A
// record cut before its nonce names nothing.
struct ZusageTeile {
  uint64_t nonce = 0;
  std::string kennung;
  bool mitKennung = false;
  std::vector<fs::path> journale;
};

std::optional<ZusageTeile> ZusageZerlegen(std::string_view bytes, const fs::path& ordner) {
  if (!bytes.starts_with(kZusageMarke)) return std::nullopt;
  ZusageTeile t;
  std::string_view ein = bytes.substr(kZusageMarke.size());
  if (!Lesen(ein, t.nonce)) return t;
  ein.remove_suffix(std::min(ein.size(), sizeof(uint64_t)));  // the check sum
  const std::size_t ende = ein.find('\n');
  t.mitKennung = ende != std::string_view::npos;
  t.kennung = ein.substr(0, ende);
  for (std::string_view zeile : Zeilen(t.mitKennung ? ein.substr(ende + 1) : ein))
    t.journale.push_back((ordner / fs::path(zeile)).lexically_normal());
  return t;
}

// Whether none of the journals a commit record names is left: then the record goes.
bool ZusageErledigt(const ZusageTeile& t) {
  return std::none_of(t.journale.begin(), t.journale.end(),
                      [](const fs::path& j) { return Da(j); });
}

// The commit record of `kopf`'s call, when it stands whole for that call.
std::optional<ZusageTeile> Zusage(const Kopf& kopf) {
  const fs::path pfad = ZusagePfad(kopf.kennung);
  if (pfad.empty()) return std::nullopt;
  const std::string bytes = KleineDateiLesen(pfad, kZusageHoechstens).value_or(std::string());
  std::optional<ZusageTeile> t = ZusageZerlegen(bytes, pfad.parent_path());
  if (!t || !t->mitKennung || t->nonce != kopf.nonce || t->kennung != kopf.kennung ||
      !Besiegelt(bytes, Saat(kopf.nonce)))
    return std::nullopt;
  return t;
}

// The commit records of calls killed after their last journal went, before their record did.
void AlteZusagenEntfernen(const fs::path& ordner) {
  std::error_code fehler;
  for (const auto& eintrag : fs::directory_iterator(ordner, fehler)) {
    const std::string name = eintrag.path().filename().string();
    if (!name.starts_with("KVI") || !name.ends_with(".ZUS")) continue;
    const std::optional<std::string> bytes = KleineDateiLesen(eintrag.path(), kZusageHoechstens);
    if (!bytes) continue;
    if (const auto t = ZusageZerlegen(*bytes, ordner); t && ZusageErledigt(*t))
      ::unlink(eintrag.path().c_str());
  }
}

// Writes the commit record of the call of `glieder`, durable with its name; false when that
// fails (nothing of it stays).
bool Zusagen(const std::vector<Eintrag*>& glieder) {
  const Kopf& kopf = glieder.front()->kopf;
  const fs::path pfad = ZusagePfad(kopf.kennung);
  if (pfad.empty()) return false;
  AlteZusagenEntfernen(pfad.parent_path());
  std::string journale;
  for (const Eintrag* e : glieder)
    journale += e->journal.lexically_relative(pfad.parent_path()).string() + "\n";
  std::error_code fehler;
  fs::create_directories(pfad.parent_path(), fehler);
  const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  bool gut = fd >= 0 && SchreibenAb(fd, ZusageBytes(kopf, journale), 0) && ::fdatasync(fd) == 0;
  if (fd >= 0) gut = ::close(fd) == 0 && gut;
  gut = gut && OrdnerSichern(pfad.parent_path());
  if (!gut) ::unlink(pfad.c_str());
  return gut;
}

// The commit record goes once none of the journals it names is left.
void ZusageAufraeumen(const Kopf& kopf) {
  if (const auto t = Zusage(kopf); t && ZusageErledigt(*t))
    ::unlink(ZusagePfad(kopf.kennung).c_str());
}

// How the call of a journal decided, as far as it can be told now (`fehler`: the store's status
// where the mark that decides can not be read).
std::optional<Entscheid> Entscheiden(const fs::path& journal, const Gelesen& g, int& fehler) {
  const Kopf& kopf = g.kopf;
  // The builds before: a call that committed by the record behind its batch, or by its notes.
  if (g.form < 4 && (g.nachtrag.zugesagt || FruehereNotiz(journal, kopf)))
    return Entscheid::Behalten;
  if (kopf.buero.empty()) return Zusage(kopf) ? Entscheid::Behalten : Entscheid::Zuruecklegen;
  if (g.form == 4) {
    // The office whose unit committed the call records its mark. The journal names that office's
    // folder, but an office moved (or opened elsewhere) is asked too: any office open here that
    // records the mark keeps the file; none does, and the call's office (by its folder, or the one
    // office open) is among them, it goes back.
    bool eigenes = false;
    for (const auto& buero : Z().bueros) {
      const int steht = buero->marken->Recorded(kopf.kennung);
      if (steht > 0) return Entscheid::Behalten;
      if (steht < 0) {
        fehler = -steht;
        return std::nullopt;
      }
      eigenes = eigenes || buero->ordner == kopf.buero;
    }
    if (eigenes || Z().bueros.size() == 1) return Entscheid::Zuruecklegen;
    return std::nullopt;
  }
  return FruehererEntscheid(journal, kopf, fehler);
}

// Puts the file back from the proven journal open as `fd`, through the same steps as the file
// stand-in's (and its failures on purpose). False when a step fails (the journal then stays).
bool ZuruecklegenAus(int fd, const Gelesen& g, const fs::path& ziel) {
  const Kopf& kopf = g.kopf;
  const timespec zeiten[2] = {
      {0, UTIME_OMIT}, {static_cast<time_t>(kopf.sekunden), static_cast<long>(kopf.nanosekunden)}};
  if (g.unberuehrt) {
    // Nothing of the call reached the file: only the time goes back, where the file is as long
    // as it was.
    const int datei = ::open(ziel.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (datei >= 0 && ::fstat(datei, &info) == 0 &&
        static_cast<uint64_t>(info.st_size) == kopf.laenge)
      ::futimens(datei, zeiten);
    if (datei >= 0) ::close(datei);
    StopPoint("datei_journal.zurueckgelegt");
    return true;
  }
  if (!kopf.bestand) {
    struct stat info {};
    if (::lstat(ziel.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
    if (FileFault(FileCall::Delete)) return false;
    if (::unlink(ziel.c_str()) != 0) return false;
    StopPoint("datei_journal.zurueckgelegt");
    return true;
  }
  if (FileFault(FileCall::Create)) return false;
  const int datei =
      ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (datei < 0) return false;
  struct stat info {};
  Halt halt;
  bool gut =
      ::fstat(datei, &info) == 0 && S_ISREG(info.st_mode) && kvi::Halten(datei, info, true, halt);
  std::string bytes;
  for (const Rueckgabe& r : g.bereiche) {
    if (!gut) break;
    bytes.assign(r.anzahl, '\0');
    gut = GanzLesen(fd, bytes, r.stelle) && !FileFault(FileCall::Write) &&
          SchreibenAb(datei, bytes, r.ab);
    if (gut) StopPoint("datei_journal.bereich_zurueck");
  }
  gut = gut && !FileFault(FileCall::Truncate) &&
        ::ftruncate(datei, static_cast<off_t>(kopf.laenge)) == 0;
  if (gut) StopPoint("datei_journal.gekuerzt");
  gut = gut && ::futimens(datei, zeiten) == 0 && ::fdatasync(datei) == 0;
  Loslassen(halt);
  gut = ::close(datei) == 0 && gut;
  if (gut) StopPoint("datei_journal.zurueckgelegt");
  return gut;
}

// A journal that a killed call left (or whose putting back failed): finished or undone, as its
// call decided, once it has proven itself.
Lage EinesAufloesen(const fs::path& journal, const fs::path& ziel, std::vector<Schaden>* schaeden) {
  int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Lage::Frei;
    // Something under a journal's name that is no journal (a link, a folder, a pipe).
    SchadenMelden(schaeden, Befund::Beschaedigt, journal, ziel);
    return Lage::Beschaedigt;
  }
  Halt halt;
  if (!kvi::Halten(fd, true, halt)) {
    ::close(fd);
    return Lage::Gehalten;  // its call still runs on another workstation
  }
  auto ende = [&](Lage lage) {
    Freigeben(fd, halt);
    return lage;
  };
  // Finished by its own call in the instant before this one took hold of it.
  struct stat offen {};
  struct stat jetzt {};
  if (::fstat(fd, &offen) != 0 || ::lstat(journal.c_str(), &jetzt) != 0 ||
      offen.st_ino != jetzt.st_ino || offen.st_dev != jetzt.st_dev)
    return ende(Lage::Frei);
  const Gelesen g = Pruefen(fd, journal, ziel);
  if (g.befund != Befund::Ganz) {
    SchadenMelden(schaeden, g.befund, journal, ziel);
    return ende(Lage::Beschaedigt);
  }
  int fehler = 0;
  const std::optional<Entscheid> entscheid = Entscheiden(journal, g, fehler);
  if (!entscheid && fehler) {
    // The mark that decides can not be read: no other workstation holds the file.
    DatenbankMelden(Hinderung::Vermerk, ziel, fehler);
    return ende(Lage::Fehler);
  }
  if (!entscheid) return ende(Lage::Gehalten);
  switch (*entscheid) {
    case Entscheid::Zuruecklegen:
      if (!ZuruecklegenAus(fd, g, ziel)) return ende(Lage::Fehler);
      break;
    case Entscheid::Behalten:
      // Committed with its held changes still to write (the builds before).
      if (g.nachtrag.da && !FruehererNachtragSchreiben(ziel, g.nachtrag)) return ende(Lage::Fehler);
      break;
    case Entscheid::Zurueckgekehrt:
      // A journal of a call that ended long ago, come back beside its file (a restore, a sync
      // tool): the file is not touched, the clerk is told, and the journal goes.
      SchadenMelden(schaeden, Befund::AlteForm, journal, ziel);
      break;
  }
  // The journal's removal is on disk before the file is let go: a journal that came back after a
  // power cut would put the file back over what others wrote since.
  ::unlink(journal.c_str());
  OrdnerSichern(journal.parent_path());
  if (g.form < 4) FruehereResteEntfernen(journal, g.kopf);
  if (g.kopf.buero.empty() && *entscheid == Entscheid::Behalten) ZusageAufraeumen(g.kopf);
  return ende(Lage::Frei);
}

void Entfernen(Eintrag* eintrag) {
  Zustand& z = Z();
  if (Haelt(*eintrag)) --z.mitGehaltenen;
  std::erase_if(z.eintraege, [&](const auto& e) { return e.get() == eintrag; });
}

// The journal with its head, its batches so far and its name on disk, once: before the first
// change of its file that is not held in memory. The journal is linked under its name only now,
// after its bytes are on disk.
uint32_t Dauerhaft(Eintrag& e) {
  if (e.dauerhaft) return 0;
  if (::fdatasync(e.journalFd) != 0) return kSchreibfehler;
  if (!e.benannt) {
    const std::string selbst = "/proc/self/fd/" + std::to_string(e.journalFd);
    if (::linkat(AT_FDCWD, selbst.c_str(), AT_FDCWD, e.journal.c_str(), AT_SYMLINK_FOLLOW) != 0)
      return errno == EEXIST ? kGehalten : kSchreibfehler;
    e.benannt = true;
  }
  if (!OrdnerSichern(e.journal.parent_path())) return kSchreibfehler;
  e.dauerhaft = true;
  return 0;
}

// The journal of `ziel` that the running call keeps.
Eintrag* Finden(const fs::path& ziel) {
  for (auto& e : Z().eintraege)
    if (e->gruppe == Z().laufend && e->ziel.native() == ziel.native()) return e.get();
  return nullptr;
}

// The journal of `ziel` for the running call: found, or made unnamed and held, with its head
// written (`temporaer`: the change makes the file as a temporary one). 0 and null when there is
// nothing a journal could put back (a folder, a link).
uint32_t Anlegen(const fs::path& ziel, Eintrag*& aus, bool temporaer = false) {
  Zustand& z = Z();
  if ((aus = Finden(ziel))) return 0;
  if (const uint32_t fehler = LageFehler(AlleAufloesen(ziel))) return fehler;
  Arbeit arbeit;
  struct stat info {};
  const bool da = ::lstat(ziel.c_str(), &info) == 0;
  if (da && !S_ISREG(info.st_mode)) return 0;
  auto e = std::make_unique<Eintrag>();
  e->ziel = ziel;
  e->gruppe = z.laufend;
  for (const auto& anderer : z.eintraege)
    if (anderer->ziel == ziel) e->nummer = std::max(e->nummer, anderer->nummer + 1);
  e->journal = JournalPfad(ziel, e->nummer);
  // A journal of that name made by another workstation meanwhile holds the file.
  if (Da(e->journal)) return kGehalten;
  if (z.nonce == 0) z.nonce = NeueNonce();
  e->kopf.nonce = z.nonce;
  e->kopf.kennung = Mark();
  e->kopf.buero = z.buero;
  e->kopf.name = ziel.filename().string();
  if (da) {
    e->zielFd = ::open(ziel.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (e->zielFd < 0) return kZugriff;
    struct stat offen {};
    if (!AufrufHalten(e->zielFd, e->zielHalt)) {
      e->Loslassen();
      return kGehalten;
    }
    if (::fstat(e->zielFd, &offen) != 0 || !S_ISREG(offen.st_mode)) {
      e->Loslassen();
      return kZugriff;
    }
    e->kopf.bestand = true;
    e->kopf.laenge = static_cast<uint64_t>(offen.st_size);
    e->kopf.sekunden = offen.st_mtim.tv_sec;
    e->kopf.nanosekunden = offen.st_mtim.tv_nsec;
  }
  if (uint32_t fehler = FileFault(FileCall::Journal)) {
    e->Loslassen();
    return fehler;
  }
  e->journalFd = ::open(ziel.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
  const std::string kopf = KopfBytes(e->kopf);
  if (e->journalFd < 0 || !AufrufHalten(e->journalFd, e->journalHalt) ||
      !SchreibenAb(e->journalFd, kopf, 0)) {
    const int fehler = errno;
    e->Loslassen();
    return fehler == ENOENT ? kPfadFehlt : kZugriff;
  }
  e->journalLaenge = kopf.size();
  e->temporaer = temporaer && !e->kopf.bestand;
  aus = e.get();
  z.eintraege.push_back(std::move(e));
  StopPoint("datei_journal.angelegt");
  return 0;
}

// The parts of the ranges (each inside the old length) whose old bytes are not in the journal
// yet.
std::vector<Bereich> Fehlend(const Eintrag& e, std::vector<Bereich> bereiche) {
  std::vector<Bereich> fehlend;
  for (Bereich r : bereiche) {
    r.bis = std::min(r.bis, e.kopf.laenge);
    uint64_t ab = r.ab;
    for (const Bereich& b : e.gesichert) {
      if (ab >= r.bis) break;
      if (b.bis <= ab) continue;
      if (b.ab > ab) fehlend.push_back({ab, std::min(r.bis, b.ab)});
      ab = std::max(ab, b.bis);
    }
    if (ab < r.bis) fehlend.push_back({ab, r.bis});
  }
  return fehlend;
}

// The old bytes of the ranges that are not in the journal yet, into it as one batch, and the
// journal on disk (one sync, and its name with its folder the first time).
uint32_t Sichern(Eintrag& e, const std::vector<Bereich>& bereiche) {
  // A file that the call made as a temporary one is removed by whoever made it should its journal
  // be lost: its journal need not be on disk.
  if (!e.kopf.bestand) return e.temporaer ? 0 : Dauerhaft(e);
  std::vector<Bereich> fehlend = Fehlend(e, bereiche);
  // Before the first change of the file on disk the journal holds a batch, empty where nothing is
  // overwritten (an append): a journal without one says that nothing of its call reached the file.
  if (fehlend.empty() && e.gruppen > 0) return Dauerhaft(e);
  Arbeit arbeit;
  const uint64_t vorher = e.journalLaenge;
  auto aufgeben = [&](uint32_t fehler) {
    // No batch cut off stays in the journal: the next one comes where this one began.
    if (::ftruncate(e.journalFd, static_cast<off_t>(vorher)) == 0) e.journalLaenge = vorher;
    return fehler;
  };
  const uint32_t nummer = e.gruppen + 1;
  std::string saetze;
  uint32_t anzahl = 0;
  std::string bytes;
  for (const Bereich& b : fehlend)
    for (uint64_t stelle = b.ab; stelle < b.bis; stelle += kStueck) {
      bytes.assign(static_cast<std::size_t>(std::min(kStueck, b.bis - stelle)), '\0');
      if (!GanzLesen(e.zielFd, bytes, stelle)) return aufgeben(kLesefehler);
      if (uint32_t fehler = FileFault(FileCall::Journal)) return aufgeben(fehler);
      saetze += BereichBytes(e.kopf.nonce, nummer, stelle, bytes);
      ++anzahl;
    }
  const uint64_t ende = vorher + kGruppenKopf + saetze.size();
  if (!SchreibenAb(e.journalFd, GruppenKopfBytes(e.kopf.nonce, nummer, anzahl, ende) + saetze,
                   vorher))
    return aufgeben(kSchreibfehler);
  e.journalLaenge = ende;
  e.dauerhaft = e.dauerhaft && e.benannt;
  e.gruppen = nummer;
  if (e.dauerhaft ? ::fdatasync(e.journalFd) != 0 : Dauerhaft(e) != 0) {
    e.gruppen = nummer - 1;
    return aufgeben(kSchreibfehler);
  }
  e.gesichert.insert(e.gesichert.end(), fehlend.begin(), fehlend.end());
  e.gesichert = Vereint(std::move(e.gesichert));
  StopPoint("datei_journal.gesichert");
  return 0;
}

// The held writes of a file go out: the old bytes of the in-place ones into the journal (one
// batch, one sync), then the bytes into the file, the appended ones behind its old length.
uint32_t Ausschreiben(Eintrag& e) {
  if (!Haelt(e)) return 0;
  std::vector<Bereich> bereiche;
  for (const auto& [ab, bytes] : e.gehalten)
    if (!bereiche.empty() && bereiche.back().bis == ab)
      bereiche.back().bis += bytes.size();
    else
      bereiche.push_back({ab, ab + bytes.size()});
  if (uint32_t fehler = Sichern(e, bereiche)) return fehler;
  Arbeit arbeit;
  const int fd = ::open(e.ziel.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return kSchreibfehler;
  // The file keeps the time of last writing that the writes gave it when they were held.
  struct stat info {};
  bool gut = ::fstat(fd, &info) == 0 && !FileFault(FileCall::Held);
  for (const auto& [ab, bytes] : e.gehalten) gut = gut && SchreibenAb(fd, bytes, ab);
  gut = gut && SchreibenAb(fd, e.anhang, e.kopf.laenge);
  const timespec zeiten[2] = {{0, UTIME_OMIT}, info.st_mtim};
  gut = gut && ::futimens(fd, zeiten) == 0;
  ::close(fd);
  if (!gut) return kSchreibfehler;
  GehaltenesLoslassen(e);
  return 0;
}

}  // namespace

std::string NeueKennung() {
  static unsigned zaehler = 0;
  static std::random_device zufall;
  const auto jetzt = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::to_string(ProzessNummer()) + "-" + std::to_string(jetzt) + "-" +
         std::to_string(++zaehler) + "-" + std::to_string(zufall());
}

uint64_t NeueNonce() {
  static std::random_device zufall;
  return (static_cast<uint64_t>(zufall()) << 32) ^ zufall() ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void Eintrag::Loslassen() {
  Freigeben(journalFd, journalHalt);
  Freigeben(zielFd, zielHalt);
}

std::string_view ZielName(std::string_view name) {
  const std::size_t marke = name.rfind(kJournalMarke);
  if (marke == std::string_view::npos || marke == 0 ||
      !NurZiffern(name.substr(marke + kJournalMarke.size())) ||
      name.size() - marke - kJournalMarke.size() > 9)
    return {};
  return name.substr(0, marke);
}

fs::path ZielVon(const fs::path& journal) {
  const fs::path name = journal.filename();
  const std::string_view ziel = ZielName(name.native());
  return ziel.empty() ? fs::path() : journal.parent_path() / std::string(ziel);
}

bool JournalPfadGut(const fs::path& pfad, const fs::path& wurzel) {
  if (wurzel.empty() || !pfad.is_absolute() || pfad != pfad.lexically_normal() ||
      ZielVon(pfad).empty())
    return false;
  std::error_code fehler;
  const fs::path echteWurzel = fs::weakly_canonical(wurzel, fehler);
  if (fehler) return false;
  const fs::path echterOrdner = fs::weakly_canonical(pfad.parent_path(), fehler);
  if (fehler) return false;
  const fs::path relativ = echterOrdner.lexically_relative(echteWurzel);
  return !relativ.empty() && *relativ.begin() != "..";
}

Lage AlleAufloesen(const fs::path& ziel, std::vector<Schaden>* schaeden) {
  if (!Da(JournalPfad(ziel, 1))) {
    FruehereNotizEntfernen(JournalPfad(ziel, 1));
    return Lage::Frei;
  }
  int hoechste = 1;
  while (Da(JournalPfad(ziel, hoechste + 1))) ++hoechste;
  Arbeit arbeit;
  for (int nummer = hoechste; nummer >= 1; --nummer) {
    const fs::path journal = JournalPfad(ziel, nummer);
    if (Eigenes(journal)) break;
    if (Lage lage = EinesAufloesen(journal, ziel, schaeden); lage != Lage::Frei) return lage;
  }
  return Lage::Frei;
}

uint32_t UndoVorAenderung(const fs::path& ziel, uint64_t ab, uint64_t bis, bool temporaer) {
  Eintrag* e = nullptr;
  if (uint32_t fehler = Anlegen(ziel, e, temporaer)) return fehler;
  if (!e) return 0;
  if (ab == bis) {
    // Held without a change yet; a file that the call is about to make has its journal on disk
    // first, unless it is made as a temporary one, which whoever made it removes should its
    // journal be lost with a power cut.
    return e->kopf.bestand || e->temporaer ? 0 : Dauerhaft(*e);
  }
  // What the call holds goes out before a change that is not held: of the old content, or any
  // change while appended bytes are held (which must reach the file in their order).
  if (ab < e->kopf.laenge || !e->anhang.empty())
    if (uint32_t fehler = Ausschreiben(*e)) return fehler;
  return Sichern(*e, {{ab, bis}});
}

uint32_t UndoZurueckhalten(const fs::path& ziel, uint64_t ab, std::string_view bytes,
                           std::size_t& genommen) {
  Zustand& z = Z();
  Eintrag* e = nullptr;
  if (uint32_t fehler = Anlegen(ziel, e)) return fehler;
  if (!e) return 0;
  // Only writes of a file that was there are held, and only while it is as long as it was.
  const uint64_t laenge = e->kopf.laenge;
  if (!e->kopf.bestand) return 0;
  struct stat info {};
  if (::lstat(ziel.c_str(), &info) != 0 || static_cast<uint64_t>(info.st_size) < laenge) return 0;
  const bool hielt = Haelt(*e);
  std::size_t innen = 0;  // the bytes that go into the old content
  if (ab < laenge) {
    const uint64_t bis = std::min<uint64_t>(ab + bytes.size(), laenge);
    // Bytes whose old bytes are in the journal already go straight to the file, unless writes of
    // the call are held (which must reach the file in their order).
    if (!hielt && Fehlend(*e, {{ab, bis}}).empty()) return 0;
    innen = static_cast<std::size_t>(bis - ab);
    // Into the held writes, joined with those it overlaps (newer bytes over older); one that only
    // borders on another stays apart, so that a run of records costs no copy of what came before.
    uint64_t neuAb = ab, neuBis = bis;
    auto it = e->gehalten.upper_bound(ab);
    if (it != e->gehalten.begin() && std::prev(it)->first + std::prev(it)->second.size() > ab) --it;
    std::vector<std::pair<uint64_t, std::string>> beruehrt;
    while (it != e->gehalten.end() && it->first < bis) {
      neuAb = std::min(neuAb, it->first);
      neuBis = std::max<uint64_t>(neuBis, it->first + it->second.size());
      e->gehaltenBytes -= it->second.size();
      beruehrt.emplace_back(it->first, std::move(it->second));
      it = e->gehalten.erase(it);
    }
    std::string neu(static_cast<std::size_t>(neuBis - neuAb), '\0');
    for (const auto& [stelle, alt] : beruehrt)
      std::memcpy(neu.data() + (stelle - neuAb), alt.data(), alt.size());
    std::memcpy(neu.data() + (ab - neuAb), bytes.data(), innen);
    e->gehaltenBytes += neu.size();
    e->gehalten.emplace(neuAb, std::move(neu));
  }
  genommen = innen;
  // Bytes behind the old length are held as appended bytes while the file on disk has not grown
  // and they follow on (or overwrite) those held already; else what is held goes out first.
  const uint64_t hinten = ab + innen;
  if (innen < bytes.size() && static_cast<uint64_t>(info.st_size) == laenge &&
      hinten <= laenge + e->anhang.size()) {
    const std::string_view rest = bytes.substr(innen);
    if (UeberGrenze(hinten + rest.size())) {
      if (!hielt && Haelt(*e)) ++z.mitGehaltenen;
      return kSchreibfehler;
    }
    const std::size_t stelle = static_cast<std::size_t>(hinten - laenge);
    if (e->anhang.size() < stelle + rest.size()) e->anhang.resize(stelle + rest.size());
    std::memcpy(e->anhang.data() + stelle, rest.data(), rest.size());
    genommen = bytes.size();
  }
  if (!hielt && Haelt(*e)) ++z.mitGehaltenen;
  if (e->gehaltenBytes + e->anhang.size() > kGehaltenHoechstens ||
      (genommen < bytes.size() && !e->anhang.empty()))
    return Ausschreiben(*e);
  return 0;
}

std::size_t UndoUeberlagern(const fs::path& ziel, uint64_t ab, char* daten, std::size_t anzahl,
                            std::size_t gelesen) {
  for (const auto& e : Z().eintraege) {
    if (!Haelt(*e) || e->ziel.native() != ziel.native()) continue;
    const uint64_t bis = ab + anzahl;
    for (const auto& [stelle, bytes] : e->gehalten) {
      const uint64_t von = std::max(ab, stelle);
      const uint64_t nach = std::min<uint64_t>(bis, stelle + bytes.size());
      if (von < nach) std::memcpy(daten + (von - ab), bytes.data() + (von - stelle), nach - von);
    }
    // The held appended bytes follow the old content, as far as the read reaches.
    const uint64_t stelle = e->kopf.laenge;
    const uint64_t von = std::max(ab, stelle);
    const uint64_t nach = std::min<uint64_t>(bis, stelle + e->anhang.size());
    if (von < nach && ab + gelesen >= von) {
      std::memcpy(daten + (von - ab), e->anhang.data() + (von - stelle), nach - von);
      gelesen = std::max<std::size_t>(gelesen, static_cast<std::size_t>(nach - ab));
    }
  }
  return gelesen;
}

std::optional<uint64_t> UndoLaenge(const fs::path& ziel, uint64_t aufPlatte) {
  for (const auto& e : Z().eintraege)
    if (!e->anhang.empty() && e->ziel.native() == ziel.native())
      return std::max(aufPlatte, e->kopf.laenge + e->anhang.size());
  return std::nullopt;
}

uint32_t UndoAusschreiben(const fs::path& ziel) {
  for (auto& e : Z().eintraege)
    if (Haelt(*e) && e->ziel.native() == ziel.native())
      if (uint32_t fehler = Ausschreiben(*e)) return fehler;
  return 0;
}

void UndoNachErstellung(const fs::path& ziel) {
  Eintrag* e = Finden(ziel);
  if (!e || e->zielFd >= 0) return;
  HaltenWoDa(ziel, e->zielFd, e->zielHalt, true);
}

void UndoVerwerfen(const fs::path& ziel) {
  Eintrag* e = Finden(ziel);
  if (!e || e->kopf.bestand || (e->zielFd >= 0 && Da(ziel))) return;
  e->Loslassen();
  if (e->benannt) {
    ::unlink(e->journal.c_str());
    // A journal saying that the file was not there must not come back: by then another may have
    // made a file of the name.
    if (e->dauerhaft) OrdnerSichern(e->journal.parent_path());
  }
  Entfernen(e);
}

bool UndoNichtsZuSichern(const fs::path& ziel) {
  const Eintrag* e = Finden(ziel);
  return e && !e->kopf.bestand;
}

bool UndoAenderungen(Group gruppe) {
  return std::any_of(Z().eintraege.begin(), Z().eintraege.end(),
                     [&](const auto& e) { return e->gruppe == gruppe; });
}

std::string UndoJournale(Group gruppe, const Buero& buero) {
  std::string journale;
  for (const auto& e : Z().eintraege)
    if (e->gruppe == gruppe)
      journale += e->journal.lexically_relative(buero.wurzel).generic_string() + "\n";
  return journale;
}

uint32_t UndoFestschreiben(Group gruppe) {
  Zustand& z = Z();
  std::set<fs::path> ordner;
  for (auto& e : z.eintraege) {
    if (e->gruppe != gruppe) continue;
    if (uint32_t fehler = Ausschreiben(*e)) return fehler;
    struct stat jetzt {};
    struct stat alt {};
    const bool da = ::lstat(e->ziel.c_str(), &jetzt) == 0 && S_ISREG(jetzt.st_mode);
    const bool gleich = da && e->zielFd >= 0 && ::fstat(e->zielFd, &alt) == 0 &&
                        alt.st_ino == jetzt.st_ino && alt.st_dev == jetzt.st_dev;
    if (da != e->kopf.bestand || (da && !gleich)) ordner.insert(e->ziel.parent_path());
    if (da && !DateiSichern(e->ziel)) return kSchreibfehler;
  }
  if (!OrdnerSichern(ordner)) return kSchreibfehler;
  z.festgeschrieben = gruppe;
  StopPoint("datei_journal.festgeschrieben");
  return 0;
}

bool UndoBeenden(Group gruppe, End end, MarkStore* recordedIn,
                 std::vector<fs::path>& nichtZurueck) {
  Arbeit arbeit;
  Zustand& z = Z();
  std::vector<Eintrag*> glieder;
  for (auto& e : z.eintraege)
    if (e->gruppe == gruppe) glieder.push_back(e.get());
  if (glieder.empty()) return true;
  // The unit's commit (which recorded the call's mark) has an outcome nobody knows: every journal
  // stays, on disk with its name, for the next opener to decide by the mark.
  const bool offen = end == End::Undecided;
  bool behalten = end == End::Keep;
  // Kept without a recorded mark, the removal of the journals is the commit: the files are on
  // disk first; a call of several files writes its commit record before the first journal goes.
  bool zugesagt = false;
  if (behalten && !recordedIn) {
    if (z.festgeschrieben != gruppe && UndoFestschreiben(gruppe) != 0) {
      behalten = false;  // the files can not be made durable: they go back
    } else if (glieder.size() > 1) {
      zugesagt = Zusagen(glieder);
      behalten = zugesagt;
      StopPoint("datei_journal.zugesagt");
    }
  }
  // Newest first: a file changed again by a later call goes back to what the earlier one left.
  bool journaleWeg = true;
  std::set<fs::path> ordner;
  for (auto it = glieder.rbegin(); it != glieder.rend(); ++it) {
    Eintrag* e = *it;
    bool zurueck = behalten;
    GehaltenesLoslassen(*e);  // held writes that never reached the file go with the call
    if (!behalten && !offen) {
      const Gelesen g = Pruefen(e->journalFd, e->journal, e->ziel);
      zurueck = g.befund == Befund::Ganz && ZuruecklegenAus(e->journalFd, g, e->ziel);
    }
    if (zurueck && (!e->benannt || ::unlink(e->journal.c_str()) == 0 || errno == ENOENT)) {
      if (e->benannt) {
        ordner.insert(e->journal.parent_path());
        StopPoint("datei_journal.entfernt");
      }
      e->benannt = false;
    } else {
      // A journal that stays is decided again by the next opener.
      journaleWeg = false;
      if (!zurueck && !behalten && !offen) nichtZurueck.push_back(e->ziel);
      // Its bytes must stay where the next opener finds them: an unnamed one gets its name.
      if (!e->benannt) Dauerhaft(*e);
    }
  }
  // The journals' removal is on disk before their files are let go.
  OrdnerSichern(ordner);
  if (zugesagt && journaleWeg) ::unlink(ZusagePfad(glieder.front()->kopf.kennung).c_str());
  const std::string kennung = glieder.front()->kopf.kennung;
  for (Eintrag* e : glieder) {
    e->Loslassen();
    Entfernen(e);
  }
  // The mark goes once its journals have gone; a journal that stays keeps it for the next
  // opener, who decides by it.
  if (recordedIn && journaleWeg && !kennung.empty()) recordedIn->Forget(kennung);
  return journaleWeg;
}

bool IstUndoJournal(std::string_view name) {
  // In any case of its letters, the commit note's ending included: a name that differs only so
  // is the journal's on Windows.
  std::string klein(name);
  for (char& c : klein)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  std::string_view ohne(klein);
  if (ohne.size() > kNotizEndung.size() && ohne.ends_with(kNotizEndung))
    ohne.remove_suffix(kNotizEndung.size());
  if (!ZielName(ohne).empty()) return true;
  // The commit record of a call of several files: "KVI<mark>.ZUS".
  constexpr std::string_view kVorne = "kvi", kHinten = ".zus";
  return ohne.size() > kVorne.size() + kHinten.size() && ohne.starts_with(kVorne) &&
         ohne.ends_with(kHinten) &&
         KennungInForm(ohne.substr(kVorne.size(), ohne.size() - kVorne.size() - kHinten.size()));
}

}  // namespace kvi::dateijournal::intern

namespace kvi::dateijournal {

bool JournalDaneben(const fs::path& ziel) {
  return intern::Da(intern::JournalPfad(ziel, 1));
}

}  // namespace kvi::dateijournal
