// Who writes an office's file after a kill or a power cut (calljournal/file_journal.h, A): the
// workstation that meets its standing record, and the office's opening, which also decides what
// the builds before left (earlier_forms.cpp) and the undo journals of the workstation's own files
// that a killed call's mark names.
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

#include "calljournal/journal_intern.h"
#include "calljournal/running_call.h"

namespace kvi::dateijournal::intern {

namespace {

// The first line of a mark that names the undo journals of the workstation's own files by their
// paths below the office's root (a mark of the builds before names journals by absolute paths).
constexpr std::string_view kMarkenForm = "KVI2";

// Writes the record of `datei` that stands now, under a hold of the file and of the file beside
// it, unless this process holds the file for a call (the record is its own) or wrote the record
// itself (`gelesen`: the mark of the record read before the holds). A record written, or one not
// in form, is let go: cleared with this workstation's next unit where it still stands so.
// Lage::Frei when it is written (or none stands any more), Lage::Gehalten while another
// workstation holds the file, Lage::Fehler when it can not be read or written.
Lage Wiederholen(const Buero& buero, const fs::path& ziel, const std::string& datei,
                 const std::string& gelesen) {
  for (const auto& d : Z().dateien)
    if (d->buero == &buero && d->datei == datei) return Lage::Frei;
  if (buero.marken->Geschrieben(datei, gelesen)) return Lage::Frei;
  int zielFd = -1, danebenFd = -1;
  Halt zielHalt, danebenHalt;
  Lage lage = Lage::Gehalten;
  if (HaltenWoDa(ziel, zielFd, zielHalt) && HaltenWoDa(Daneben(ziel, 1), danebenFd, danebenHalt)) {
    Vermerk jetzt;
    const int steht = buero.marken->ReadRecord(datei, jetzt);
    Inhalt inhalt;
    Arbeit arbeit;
    if (steht < 0) {
      DatenbankMelden(Hinderung::Vermerk, ziel, -steht);
      lage = Lage::Fehler;
    } else {
      // A record that is not in form is no record a call of this system made: it is passed over.
      const bool gut = steht == 0 || !RecordLesen(jetzt.bytes, inhalt) ||
                       Schreiben(ziel, inhalt, buero.marken, datei, jetzt.kennung);
      lage = gut ? Lage::Frei : Lage::Fehler;
      if (gut && steht > 0 && !jetzt.kennung.empty()) buero.marken->Forget(datei, jetzt.kennung);
    }
  }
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
  // The records: each written into its file where no workstation holds it, then cleared where it
  // still stands so.
  std::vector<Vermerk> vermerke;
  if (marks.ReadRecords(vermerke) == 0)
    for (const Vermerk& v : vermerke) {
      const fs::path ziel = root / fs::path(v.datei);
      if (BueroPfad(buero, ziel) == v.datei)  // not a path of another form
        Wiederholen(buero, ziel, v.datei, v.kennung);
    }
  if (!marks.written_.empty() || !alt.empty() || !marks.forgotten_.empty())
    marks.Removed(marks.ClearRecords(marks.written_, alt));
  return schaeden;
}

}  // namespace kvi::dateijournal
