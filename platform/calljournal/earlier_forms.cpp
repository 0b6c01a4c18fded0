// What the builds before left in an office, decided once by the rules they were written under
// (calljournal/file_journal.h): their register of journals (small files "KVI.DB-dj<mark>-<n>"
// beside the office's database, or rows of kvi_register on its server), their marks naming
// journals by absolute paths with the held changes of a call ("R" lines, hexadecimal), the commit
// notes beside journals (".ok") and the records behind a journal's head or batch ("KVIR": the
// held changes written after the call's unit committed; "KVIZ": the commit of a call of one file
// without database work). Nothing of this is written any more.
//
// The register was a help to find journals, never a need (a journal is found beside its file):
// an entry is read once by the office's opening, the journal it names below the office's root
// decided, and the entry removed; an entry that names nothing there (the office was moved or
// restored elsewhere, or a power cut took its bytes, which were never synced) goes without a
// message. A journal of an office's call whose mark does not stand is undone only where a register
// entry names it (its call was killed before it committed); without one its call ended long ago
// and the journal came back (a restore, a sync tool): it is named, not applied, and removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "calljournal/file_faults.h"
#include "calljournal/journal_intern.h"
#include "calljournal/stop_points.h"

namespace kvi::dateijournal::intern {

namespace {

constexpr std::string_view kNachtragKennzeichen = "KVIR";
constexpr std::string_view kFruehereZusage = "KVIZ";
constexpr std::string_view kNotizKennzeichen = "KVIZUS2\n";
constexpr char kNachtragZeichen = 'R';
constexpr std::size_t kRegisterHoechstens = 4096;
// The held changes of a file that a call of the builds before recorded: at most 8 MB of writes
// in place and as much again appended.
constexpr uint64_t kNachtragHoechstens = 2 * (uint64_t{8} << 20) + (1 << 16);

std::string EintragsName(const std::string& kennung, uint32_t nummer) {
  return kennung + "-" + std::to_string(nummer);
}

// The office open here below whose root `pfad` lies, or null.
const Buero* BueroUm(const fs::path& pfad) {
  const auto& alle = Z().bueros;
  for (auto it = alle.rbegin(); it != alle.rend(); ++it)
    if (JournalPfadGut(pfad, (*it)->wurzel)) return it->get();
  return nullptr;
}

// Where a journal's absolute path of an office moved or restored elsewhere lies below this
// office's root: the shortest end of it that names a journal standing there (`dateiDa`: whose
// file stands there, an end of a folder and the name at least); "" none.
fs::path EndeUnterWurzel(const fs::path& pfad, const Buero& buero, bool dateiDa) {
  std::vector<fs::path> teile(pfad.begin(), pfad.end());
  fs::path ende;
  for (auto it = teile.rbegin(); it != teile.rend() && *it != "/"; ++it) {
    ende = ende.empty() ? *it : *it / ende;
    const fs::path hier = buero.wurzel / ende;
    const bool da = dateiDa ? it != teile.rbegin() && Da(ZielVon(hier)) : Da(hier);
    if (da && JournalPfadGut(hier, buero.wurzel)) return hier;
  }
  return {};
}

// A journal's path that a register entry or a mark of the builds before names, as it lies below
// this office's root: itself where it lies there; else the end of it that names a journal
// standing below the root; "" none.
fs::path HierUnterWurzel(const fs::path& pfad, const Buero& buero) {
  if (!pfad.is_absolute() || pfad != pfad.lexically_normal() || ZielVon(pfad).empty()) return {};
  if (JournalPfadGut(pfad, buero.wurzel)) return pfad;
  return EndeUnterWurzel(pfad, buero, false);
}

bool AusHex(std::string_view text, std::string& bytes) {
  auto wert = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  if (text.size() % 2 != 0) return false;
  bytes.resize(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int hoch = wert(text[2 * i]), tief = wert(text[2 * i + 1]);
    if (hoch < 0 || tief < 0) return false;
    bytes[i] = static_cast<char>(hoch * 16 + tief);
  }
  return true;
}

// Reads held changes of the form "KVIR"/"KVIZ": the mark, the call's nonce, the old length, the
// number of pieces, each where it goes, how many bytes, the check sum of the old bytes it
// overwrites (0 for appended bytes) and its bytes; the check sum of all. False when they are not
// whole and in form. `nonce`: the journal's (0: the one they carry, as the mark keeps them).
bool NachtragLesen(std::string_view bytes, uint64_t nonce, FruehererNachtrag& n,
                   std::string_view kennzeichen) {
  std::string_view ein = bytes;
  uint64_t eigene = 0;
  uint32_t anzahl = 0;
  if (bytes.size() < kennzeichen.size() + 8 + 8 + 4 + 8 || !ein.starts_with(kennzeichen))
    return false;
  ein.remove_prefix(kennzeichen.size());
  if (!Lesen(ein, eigene) || (nonce != 0 && eigene != nonce) || !Lesen(ein, n.laenge) ||
      !Lesen(ein, anzahl) || n.laenge > static_cast<uint64_t>(INT64_MAX))
    return false;
  if (!Besiegelt(bytes, Saat(eigene, UINT32_MAX))) return false;
  ein.remove_suffix(sizeof(uint64_t));
  n.stuecke.clear();
  for (uint32_t i = 0; i < anzahl; ++i) {
    FruehererNachtrag::Stueck s;
    uint32_t laenge = 0;
    if (!Lesen(ein, s.ab) || !Lesen(ein, laenge) || !Lesen(ein, s.altSumme) ||
        ein.size() < laenge || laenge == 0)
      return false;
    s.bytes.assign(ein.substr(0, laenge));
    ein.remove_prefix(laenge);
    const bool angehaengt = s.ab == n.laenge;
    if (angehaengt ? s.altSumme != 0 : s.ab > n.laenge || laenge > n.laenge - s.ab) return false;
    n.stuecke.push_back(std::move(s));
  }
  n.da = ein.empty();
  return n.da;
}

// The register entry of a journal whose head names `kennung` and `nummer`, beside the database of
// `buero`; "" when the mark is not of its form or there is none.
fs::path RegisterPfad(const Buero* buero, const std::string& kennung, uint32_t nummer) {
  if (!buero || nummer == 0 || !KennungInForm(kennung)) return {};
  return buero->register_ + EintragsName(kennung, nummer);
}

void Austragen(RegisterRows* zeilen, const fs::path& pfad, const std::string& name) {
  if (zeilen)
    zeilen->RemoveJournal(name);
  else if (!pfad.empty())
    ::unlink(pfad.c_str());
}

fs::path FruehererNotizPfad(const fs::path& journal) {
  return MitEndung(journal, ".ok");
}

std::string NotizBytes(const Kopf& kopf) {
  std::string bytes(kNotizKennzeichen);
  Anhaengen(bytes, kopf.nonce);
  bytes += kopf.kennung + '\n';
  Anhaengen(bytes, Pruefsumme(bytes, Saat(kopf.nonce)));
  return bytes;
}

}  // namespace

bool FruehererNachtragErkannt(std::string_view kopf) {
  return kopf.starts_with(kNachtragKennzeichen) || kopf.starts_with(kFruehereZusage);
}

bool FruehererNachtragLesen(int fd, uint64_t stelle, uint64_t groesse, const Kopf& kopf,
                            uint32_t nummer, FruehererNachtrag& n) {
  std::string mark(4, '\0');
  if (!GanzLesen(fd, mark, stelle)) return false;
  const bool zusage = mark == kFruehereZusage;
  // "KVIR" only behind a head without a batch, "KVIZ" only behind the one batch.
  if ((zusage ? nummer == 1 : nummer != 1) || groesse - stelle > kNachtragHoechstens) return false;
  std::string bytes(static_cast<std::size_t>(groesse - stelle), '\0');
  if (!GanzLesen(fd, bytes, stelle)) return false;
  // Cut or damaged by a kill or a power cut before the commit: passed over.
  if (!NachtragLesen(bytes, kopf.nonce, n, zusage ? kFruehereZusage : kNachtragKennzeichen) ||
      n.laenge != kopf.laenge)
    n = FruehererNachtrag{};
  n.zugesagt = n.da && zusage;
  return true;
}

bool FruehererNachtragSchreiben(const fs::path& ziel, const FruehererNachtrag& n) {
  // Writes the changes only where the file is still as it was before the call, or as a kill or a
  // power cut in the middle of this writing left it (each piece within one disk block old or
  // new, the appended bytes begun, or, from a commit record, their last blocks still zeros); a
  // file that shows a later change is left as it is.
  const bool nullen = n.zugesagt;
  const int datei = ::open(ziel.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (datei < 0) return errno == ENOENT;
  struct stat info {};
  Halt halt;
  bool gut =
      ::fstat(datei, &info) == 0 && S_ISREG(info.st_mode) && kvi::Halten(datei, info, true, halt);
  const uint64_t groesse = static_cast<uint64_t>(info.st_size);
  uint64_t neuEnde = n.laenge;
  for (const auto& s : n.stuecke)
    if (s.ab == n.laenge) neuEnde += s.bytes.size();
  bool spaeter = groesse < n.laenge || groesse > neuEnde;
  std::vector<const FruehererNachtrag::Stueck*> offen;
  std::string da;
  for (std::size_t i = 0; i < n.stuecke.size() && gut && !spaeter; ++i) {
    const auto& s = n.stuecke[i];
    if (s.ab == n.laenge) {
      da.assign(static_cast<std::size_t>(groesse - n.laenge), '\0');
      gut = GanzLesen(datei, da, n.laenge);
      if (da == s.bytes) continue;
      bool angefangen = da.size() < s.bytes.size() || (nullen && da.size() == s.bytes.size());
      for (uint64_t von = n.laenge; angefangen && von < groesse;) {
        const uint64_t bis = std::min(groesse, (von / kBlock + 1) * kBlock);
        const std::string_view teil = std::string_view(da).substr(
            static_cast<std::size_t>(von - n.laenge), static_cast<std::size_t>(bis - von));
        angefangen =
            s.bytes.compare(static_cast<std::size_t>(von - n.laenge), teil.size(), teil) == 0 ||
            (nullen && teil.find_first_not_of('\0') == std::string_view::npos);
        von = bis;
      }
      if (angefangen)
        offen.push_back(&s);
      else
        spaeter = true;
      continue;
    }
    std::string dort(s.bytes.size(), '\0');
    gut = GanzLesen(datei, dort, s.ab);
    if (dort == s.bytes) continue;
    if (Pruefsumme(dort, Saat(0)) == s.altSumme)
      offen.push_back(&s);
    else
      spaeter = true;
  }
  if (gut && !spaeter && !offen.empty()) {
    for (const auto* s : offen) {
      if (s->ab == n.laenge) gut = gut && ::ftruncate(datei, static_cast<off_t>(n.laenge)) == 0;
      gut = gut && !FileFault(FileCall::Write) && SchreibenAb(datei, s->bytes, s->ab);
    }
    gut = gut && ::fdatasync(datei) == 0;
  }
  Loslassen(halt);
  gut = ::close(datei) == 0 && gut;
  return gut;
}

bool FruehereNotiz(const fs::path& journal, const Kopf& kopf) {
  const std::optional<std::string> notiz = KleineDateiLesen(FruehererNotizPfad(journal), 256);
  return notiz && *notiz == NotizBytes(kopf);
}

void FruehereNotizEntfernen(const fs::path& journal) {
  // A commit note whose call was killed after its journal went, before the note did.
  if (const fs::path notiz = FruehererNotizPfad(journal); Da(notiz)) ::unlink(notiz.c_str());
}

std::optional<Entscheid> FruehererEntscheid(const fs::path& journal, const Kopf& kopf,
                                            int& fehler) {
  const Buero* buero = BueroUm(journal);
  if (!buero) return std::nullopt;
  const int steht = buero->marken->Recorded(kopf.kennung);
  if (steht < 0) {
    fehler = -steht;
    return std::nullopt;
  }
  if (steht > 0) return Entscheid::Behalten;
  // Not recorded: undone only where an entry of the register names the journal.
  const fs::path pfad = RegisterPfad(buero, kopf.kennung, kopf.registerNummer);
  RegisterRows* zeilen = buero->marken->Rows();
  bool eingetragen = !pfad.empty() && (zeilen || Da(pfad));
  std::vector<std::pair<std::string, std::string>> eintraege;
  // A register on the server that can not be read: undone, as the builds before did.
  if (eingetragen && zeilen && zeilen->ReadJournals(eintraege) == 0) {
    const std::string name = EintragsName(kopf.kennung, kopf.registerNummer);
    eingetragen = std::any_of(eintraege.begin(), eintraege.end(),
                              [&](const auto& e) { return e.first == name; });
  }
  return eingetragen ? Entscheid::Zuruecklegen : Entscheid::Zurueckgekehrt;
}

void FruehereResteEntfernen(const fs::path& journal, const Kopf& kopf) {
  const Buero* buero = BueroUm(journal);
  const fs::path eintrag = RegisterPfad(buero, kopf.kennung, kopf.registerNummer);
  if (!eintrag.empty())
    Austragen(buero->marken->Rows(), eintrag, EintragsName(kopf.kennung, kopf.registerNummer));
  ::unlink(FruehererNotizPfad(journal).c_str());
}

std::optional<std::set<std::string>> FruehereRegisterAufloesen(const Buero& buero,
                                                               std::vector<Schaden>& schaeden) {
  std::set<std::string> offen;
  const std::string vorsatz = buero.register_;
  RegisterRows* zeilen = buero.marken->Rows();
  std::vector<std::pair<std::string, std::optional<std::string>>> eintraege;
  if (zeilen) {
    std::vector<std::pair<std::string, std::string>> gelesen;
    if (zeilen->ReadJournals(gelesen) != 0) return std::nullopt;
    for (auto& [name, text] : gelesen)
      eintraege.emplace_back(std::move(name), text.size() <= kRegisterHoechstens
                                                  ? std::optional<std::string>(std::move(text))
                                                  : std::nullopt);
  } else {
    const fs::path pfad(vorsatz);
    const std::string anfang = pfad.filename().string();
    std::error_code fehler;
    for (const auto& eintrag : fs::directory_iterator(pfad.parent_path(), fehler))
      if (const std::string name = eintrag.path().filename().string(); name.starts_with(anfang))
        eintraege.emplace_back(name.substr(anfang.size()), std::nullopt);
  }
  for (const auto& [name, zeile] : eintraege) {
    const fs::path pfad(vorsatz + name);
    const std::size_t strich = name.rfind('-');
    const std::string kennung = strich == std::string::npos ? name : name.substr(0, strich);
    bool gehalten = false;
    const std::optional<std::string> inhalt =
        zeilen ? zeile : KleineDateiLesen(pfad, kRegisterHoechstens, &gehalten);
    if (gehalten) {
      offen.insert(kennung);  // its call still runs on a workstation of the build before
      continue;
    }
    const std::size_t zeilenende = inhalt ? inhalt->find('\n') : std::string::npos;
    const fs::path journal = zeilenende == std::string::npos
                                 ? fs::path()
                                 : HierUnterWurzel(fs::path(inhalt->substr(0, zeilenende)), buero);
    if (!KennungInForm(kennung) || journal.empty()) {
      // Names nothing of this office: the entry goes, nothing it names is touched.
      Austragen(zeilen, pfad, name);
      continue;
    }
    if (AlleAufloesen(ZielVon(journal), &schaeden) == Lage::Frei && !Da(journal))
      Austragen(zeilen, pfad, name);
    else
      offen.insert(kennung);
  }
  return offen;
}

bool FruehereMarkeAufloesen(const Buero& buero, const std::string& kennung,
                            const std::string& journale, const std::set<std::string>& offen,
                            std::vector<Schaden>& schaeden) {
  bool bleibt = journale.empty() && offen.count(kennung);
  const std::vector<std::string_view> zeilen = Zeilen(journale);
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const fs::path genannt(zeilen[i]);
    const bool mitNachtrag = i + 1 < zeilen.size() && !zeilen[i + 1].empty() &&
                             zeilen[i + 1].front() == kNachtragZeichen;
    const std::string_view nachtrag = mitNachtrag ? zeilen[i + 1].substr(1) : std::string_view();
    if (mitNachtrag) ++i;
    // A journal that does not lie below the root (nor, the office moved or restored elsewhere,
    // an end of its path): gone with the office's old place; its held changes are written where
    // its file is found below the root.
    fs::path journal = HierUnterWurzel(genannt, buero);
    if (journal.empty() && genannt.is_absolute() && !ZielVon(genannt).empty())
      journal = EndeUnterWurzel(genannt, buero, true);
    if (journal.empty()) continue;
    const fs::path ziel = ZielVon(journal);
    AlleAufloesen(ziel, &schaeden);
    if (Da(journal)) {
      bleibt = true;
      continue;
    }
    // Its journal is gone: the changes are written where a power cut took them (or the journal)
    // before they reached the disk.
    if (!mitNachtrag) continue;
    std::string bytes;
    FruehererNachtrag n;
    if (!AusHex(nachtrag, bytes) || !NachtragLesen(bytes, 0, n, kNachtragKennzeichen)) {
      schaeden.push_back({Hinderung::Beschaedigt, journal, ziel});
      bleibt = true;
    } else if (!FruehererNachtragSchreiben(ziel, n)) {
      bleibt = true;
    }
  }
  return !bleibt;
}

}  // namespace kvi::dateijournal::intern
