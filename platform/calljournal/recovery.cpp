// Who writes an office's file after a kill or a power cut (calljournal/file_journal.h, A): the
// workstation that meets its standing record (a call before it uses the file, a reader outside a
// call), and the office's opening, which also decides what the builds before left
// (earlier_forms.cpp, earlier_handovers.cpp), the undo journals of the workstation's own files
// that a killed call's mark names, and what killed calls made beside the office's files before
// their commit, as the notes of their processes name it (beside_note.cpp). A record proves itself
// before it is written: whole and in form, of this office, the last committed one of its file (one
// of the earlier form: its file has no running number yet), naming a file it may write that is
// there, every row of its pieces whole (writing.cpp); one that does not is kept, its file held as
// it is, and named (to the opening's list, or to the running call).
//
// Between workstations the order is: hold the file (exclusively: no other workstation reads or
// writes it meanwhile), read its record, write it, let the clearing of the record (the file and
// the mark it was read with) go with this workstation's next unit, let the file go. A later
// record of the file can only be committed by a call that holds the file from its first change
// until it has written it, and such a call meets (and so writes) the standing record before it
// changes anything; its unit replaces the record. So a record is never written over a later one's
// file, and a clearing never removes a later record.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "calljournal/journal_intern.h"
#include "calljournal/running_call.h"
#include "calljournal/stop_points.h"

namespace kvi::dateijournal::intern {

namespace {

// The first line of a mark that names the undo journals of the workstation's own files by their
// paths below the office's root (a mark of the builds before names journals by absolute paths).
constexpr std::string_view kMarkenForm = "KVI2";

// Holds the file `name` of the folder `ort` where it is there (`fd` -1 where not); false when
// another workstation holds it. Held as a call holds its files: a call of another workstation
// that meets the file while its record is written (by a call, or by the office's opening) waits
// for it, as for a call's file, and reads it written. A file that lost its name while it was
// held (another workstation put its file in the name's place and let go of this one) counts as
// held: the file under the name is that workstation's until it lets go.
bool HaltenIn(const Ort& ort, const std::string& name, int& fd, Halt& halt) {
  fd = -1;
  if (ort.ordner < 0) return true;
  fd = ::openat(ort.ordner, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  struct stat info {
  }, jetzt{};
  if (::fstat(fd, &info) == 0 && AufrufHalten(fd, halt, &info)) {
    if (::fstatat(ort.ordner, name.c_str(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 &&
        jetzt.st_dev == info.st_dev && jetzt.st_ino == info.st_ino)
      return true;
    kvi::Loslassen(halt);
  }
  ::close(fd);
  fd = -1;
  return false;
}

// The office's identity as its database holds it (0 none yet); false when it can not be read.
bool BueroKennung(const Buero& buero, uint64_t& kennung, int& status) {
  if (buero.kennung == 0) {
    uint64_t gelesen = 0;
    if ((status = buero.marken->Identity(gelesen)) != 0) return false;
    buero.kennung = gelesen;
  }
  kennung = buero.kennung;
  return true;
}

// A record that is kept, its file held as it is: named to the opening (`schaeden`) or to the
// running call.
Lage Bewahren(Hinderung was, const fs::path& ziel, std::vector<Schaden>* schaeden) {
  if (schaeden)
    schaeden->push_back({was, {}, ziel});
  else
    Melden(was, ziel, {});
  return Lage::Beschaedigt;
}

// The record of `datei` read under the holds of Wiederholen, proved and written.
Lage Erneuern(const Buero& buero, const fs::path& ziel, const std::string& datei, Ortsbefund befund,
              std::vector<Schaden>* schaeden) {
  Vermerk jetzt;
  const int steht = buero.marken->ReadRecord(datei, jetzt);
  Arbeit arbeit;
  if (steht < 0) {
    if (schaeden)
      schaeden->push_back({Hinderung::Wartet, {}, ziel});
    else
      DatenbankMelden(Hinderung::Vermerk, ziel, -steht);
    return Lage::Fehler;
  }
  if (steht == 0) return Lage::Frei;
  Inhalt inhalt;
  Herkunft herkunft;
  if (!RecordLesen(jetzt.bytes, inhalt, &herkunft))
    return Bewahren(Hinderung::VermerkBeschaedigt, ziel, schaeden);
  // A record of this build names its office and its place among the records of its file; one
  // of the earlier form names neither and is written by the rules it was written under.
  if (herkunft.nummer != 0) {
    uint64_t kennung = 0;
    int status = 0;
    if (!BueroKennung(buero, kennung, status)) {
      if (schaeden)
        schaeden->push_back({Hinderung::Wartet, {}, ziel});
      else
        DatenbankMelden(Hinderung::Vermerk, ziel, status);
      return Lage::Fehler;
    }
    if (herkunft.buero != kennung) return Bewahren(Hinderung::VermerkFremd, ziel, schaeden);
    if (herkunft.nummer != jetzt.nummer)
      return Bewahren(
          herkunft.nummer < jetzt.nummer ? Hinderung::VermerkVeraltet : Hinderung::VermerkVoraus,
          ziel, schaeden);
  } else if (jetzt.nummer != 0) {
    // The builds before left records of the earlier form only for files that this build had
    // numbered no record of yet; the file's first one met and wrote it. One over a file with a
    // running number is older than the file's last committed state, or put there from elsewhere.
    return Bewahren(Hinderung::VermerkVeraltet, ziel, schaeden);
  }
  // A name reserved to the journals is never an office's file.
  if (befund == Ortsbefund::Verboten || IstJournal(fs::path(datei).filename().native()))
    return Bewahren(Hinderung::VermerkZiel, ziel, schaeden);
  int status = 0;
  switch (Schreiben(buero, datei, inhalt, jetzt.kennung, status)) {
    case Ausgang::Geschrieben:
      if (!jetzt.kennung.empty()) buero.marken->Forget(datei, jetzt.kennung);
      if (Laufend().Wacht()) Z().nachgeholt.insert(datei);
      return Lage::Frei;
    case Ausgang::Beschaedigt:
      return Bewahren(Hinderung::VermerkBeschaedigt, ziel, schaeden);
    case Ausgang::Verboten:
      return Bewahren(Hinderung::VermerkZiel, ziel, schaeden);
    case Ausgang::Fehlt:
      return Bewahren(Hinderung::VermerkOhneDatei, ziel, schaeden);
    case Ausgang::NichtJetzt:
      break;
  }
  const Hinderung was = status == kPlatteVoll ? Hinderung::WartetPlatteVoll : Hinderung::Wartet;
  if (schaeden)
    schaeden->push_back({was, {}, ziel});
  else if (status != 0 && status != kPlatteVoll)
    DatenbankMelden(Hinderung::StueckLesen, ziel, status);
  else
    Melden(was, ziel, {});
  return Lage::Fehler;
}

// Writes the record of `datei` that stands now, under a hold of the file and of the file beside
// it, unless this process holds the file for a call (the record is its own) or wrote the record
// itself (`gelesen`: the mark of the record read before the holds). The record proves itself
// first: whole and in form, of this office, the last committed one of its file, and naming a file
// it may write; else it is kept and named, and the file stays as it is. A record written is let
// go: cleared with this workstation's next unit where it still stands so. What can not be done
// now for a cause of its own is named to the opening (`schaeden`), else told to the running call;
// a file that another workstation holds is not named. Lage::Frei when it is
// written (or none stands any more), Lage::Gehalten while another workstation holds the file,
// Lage::Fehler when it can not be read or written now, Lage::Beschaedigt when it is kept.
Lage Wiederholen(const Buero& buero, const fs::path& ziel, const std::string& datei,
                 const std::string& gelesen, std::vector<Schaden>* schaeden = nullptr) {
  for (const auto& d : Z().dateien)
    if (d->buero == &buero && d->datei == datei) return Lage::Frei;
  if (buero.marken->Geschrieben(datei, gelesen)) return Lage::Frei;
  Ort ort;
  const Ortsbefund befund = OrtOeffnen(buero, datei, ort);
  int zielFd = -1, danebenFd = -1;
  Halt zielHalt, danebenHalt;
  Lage lage = Lage::Gehalten;
  if (befund == Ortsbefund::Fehler) {
    lage = Lage::Fehler;
    if (schaeden) schaeden->push_back({Hinderung::Wartet, {}, ziel});
  } else if (HaltenIn(ort, ort.name, zielFd, zielHalt) &&
             HaltenIn(ort, ort.name + DanebenEndung(1), danebenFd, danebenHalt)) {
    StopPoint("datei_journal.erneuern");
    lage = Erneuern(buero, ziel, datei, befund, schaeden);
  }
  // A file that another workstation holds is its running call's, or that workstation finishes
  // its record now: nothing for the opening to name.
  Freigeben(danebenFd, danebenHalt);
  Freigeben(zielFd, zielHalt);
  return lage;
}

// The mark of a killed call of this build: the undo journals of the workstation's own files that
// it names are decided (by the mark). True when none of them is left.
bool UndoJournaleAufloesen(const Buero& buero, std::string_view journale,
                           std::vector<Schaden>& schaeden) {
  bool weg = true;
  for (std::string_view zeile :
       Zeilen(journale.substr(std::min(journale.size(), kMarkenForm.size() + 1)))) {
    const fs::path journal = buero.wurzel / fs::path(zeile);
    const fs::path ziel = ZielVon(journal);
    if (ziel.empty() || journal.lexically_normal() != journal || !BueroPfad(buero, journal).empty())
      continue;  // a path of another form, or none of the workstation's: nothing to decide here
    AlleAufloesen(ziel, &schaeden);
    weg = weg && !Da(journal);
  }
  return weg;
}

}  // namespace

Lage Treffen(const Buero& buero, const fs::path& ziel, const std::string& datei) {
  Vermerk vermerk;
  const int steht = buero.marken->ReadRecord(datei, vermerk);
  if (steht < 0) {
    DatenbankMelden(Hinderung::Vermerk, ziel, -steht);
    return Lage::Fehler;
  }
  if (steht == 0) return Lage::Frei;
  // A file beside of the number the record names is the record's: the call makes its own under
  // another.
  if (const int nummer = RecordDaneben(vermerk.bytes)) Z().gemieden[datei] = nummer;
  return Wiederholen(buero, ziel, datei, vermerk.kennung);
}

}  // namespace kvi::dateijournal::intern

namespace kvi::dateijournal {

using namespace intern;

std::vector<Schaden> OpenOffice(const void* who, const fs::path& root, const fs::path& folder,
                                const fs::path& database, MarkStore& marks) {
  Zustand& z = Z();
  std::error_code fehler;
  fs::path echt = fs::weakly_canonical(root, fehler);
  if (fehler) echt = root;
  z.bueros.push_back(std::make_unique<Buero>(
      Buero{who, folder.string(), database.string() + "-dj", root, echt, &marks}));
  const Buero& buero = *z.bueros.back();
  std::vector<Schaden> schaeden;
  // What the builds before left: their register, and the marks that name journals by absolute
  // paths. The marks are read before the journals are looked at: a mark that another
  // workstation's call records meanwhile is not among them, and stays.
  std::vector<std::pair<std::string, std::string>> gelesen;
  const int status = marks.ReadAll(gelesen);
  const std::optional<std::set<std::string>> offen = FruehereRegisterAufloesen(buero, schaeden);
  std::vector<std::string> alt;
  if (status == 0 && offen) {
    for (const auto& [kennung, journale] : gelesen) {
      const bool weg = std::string_view(journale).starts_with(kMarkenForm)
                           ? UndoJournaleAufloesen(buero, journale, schaeden)
                           : FruehereMarkeAufloesen(buero, kennung, journale, *offen, schaeden);
      if (weg) alt.push_back(kennung);
    }
  }
  // The hand-overs that the builds before left pending.
  FruehereUebergabenAufloesen(buero, schaeden);
  // The undo journals beside the workstation's own files (its Windows and temporary folder) that
  // no mark names: of calls killed before their unit recorded the mark (the temporary file of an
  // ini's writing, put in the ini's place, leaves its journal alone, which no later use of a
  // file meets). Each is decided as the next use of its file would decide it; one that a call of
  // this workstation still holds stays.
  std::set<fs::path> eigene;
  for (const fs::path& ordner : ArbeitsplatzOrdner()) {
    std::error_code ende;
    for (const auto& eintrag : fs::directory_iterator(ordner, ende))
      if (IstUndoJournal(eintrag.path().filename().native()))
        if (fs::path ziel = ZielVon(eintrag.path()); !ziel.empty()) eigene.insert(ziel);
  }
  for (const fs::path& ziel : eigene) AlleAufloesen(ziel, &schaeden);
  // The records: each written into its file where no workstation holds it, then cleared where it
  // still stands so.
  // A record that can not be written is named: kept (it does not prove itself, is another
  // office's or left behind, or names a file it may not write), or waiting (not to be written
  // now: the disk full, the file or the database failing). One whose file another workstation
  // holds is that workstation's running call's, or being finished by it: not named.
  std::vector<Vermerk> vermerke;
  if (marks.ReadRecords(vermerke) == 0)
    for (const Vermerk& v : vermerke)
      Wiederholen(buero, root / fs::path(v.datei), v.datei, v.kennung, &schaeden);
  // What calls killed before their commit left beside the office's files, as the notes of their
  // gone processes name it (the records written first: a file beside of a committed call has
  // taken its place, or stays for its record).
  DanebenNotizenAufloesen(buero);
  if (!marks.written_.empty() || !alt.empty() || !marks.forgotten_.empty())
    marks.Removed(marks.ClearRecords(marks.written_, alt));
  return schaeden;
}

}  // namespace kvi::dateijournal
