/*
 * Decides whether a state record is new and, if so, ties its append to the mark in one
 * transaction. The calls go in order: Oeffnen, Pruefen, then for a new record SatzSchreiben and
 * Abschliessen. SatzSchreiben notes in stelle_ where the record will begin, and Abschliessen
 * stores that position in the mark.
 */
#include "enforce32/client_reports/state_record.h"

#include <utility>

#include "common/table_names.h"
#include "enforce32/taken_once/taken_once.h"
#include "isamdb/status.h"
#include "officecore3/officecore3.h"

namespace kvi::zv::meldung {

namespace {

int MarkenFehler(CKVI_Window* mask, int status) {
  return Report(mask, kMsgNotUpdated, TabelleMitUrsache(tabelle::kMELDMARK, status).c_str());
}

// A file that could not take its place: the call is refused with its marks.
void NachDemPlatz(const Platz& platz) {
  if (!platz.gut && !platz.wartet) DateiFehler();
}

// Text of blanks only becomes empty: npos + 1 is 0, so everything is erased.
std::string Getrimmt(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

// The parameter is moved from, so the later members take the member marke_, which is declared
// before them. The Werte object is held by reference and must outlive this one.
ZustandsSatz::ZustandsSatz(Werte& w, einmal::MeldeSatz marke)
    : w_(w),
      marke_(std::move(marke)),
      meldeMarke_(w.Mask(), marke_),
      transaktion_(w.Mask()),
      datei_(marke_.datei, w.Mask(), PeerFile::Art::Anhaengen) {}

int ZustandsSatz::Oeffnen() {
  if (transaktion_.Fehler()) return MarkenFehler(w_.Mask(), transaktion_.Fehler());
  if (!datei_.Open()) return DateiFehler();
  return kDone;
}

// `neu` is also false after a failure, so the result has to be checked first.
int ZustandsSatz::Pruefen(einmal::Saetze saetze, bool& neu) {
  CKVI_Window* mask = w_.Mask();
  neu = false;
  bool steht = false;
  const int status = meldeMarke_.Steht(
      [this](uint64_t ab, std::size_t anzahl) { return datei_.ZielLesen(ab, anzahl); }, saetze,
      steht);
  // The mark reads the file through the callback, so an I/O error is reported as the file's and
  // any other status as the mark table's.
  if (status == ISAM_IO_ERROR) return DateiFehler();
  if (status != ISAM_OK) return MarkenFehler(mask, status);
  if (steht) {
    char datum[16] = "";
    if (marke_.stichtag != 0 && marke_.stichtag != KVI_NO_DATE)
      JulianDateToString(datum, 10, marke_.stichtag);
    const std::string stichtag = Getrimmt(datum);
    // Only informs: what the call finished of earlier calls stays (a refusal would take it back).
    HinweisMelden(mask,
                  "Der Satz zum Aktenzeichen " + Getrimmt(marke_.referenz) +
                      (stichtag.empty() ? "" : " mit dem Stichtag " + stichtag) +
                      " steht unverändert in der Datei " + marke_.datei +
                      " und wird nicht noch einmal geschrieben.",
                  "Meldung", MB_OK);
    if (int status = transaktion_.Abschliessen(); status != ISAM_OK)
      return MarkenFehler(mask, status);
    return kDone;
  }
  neu = true;
  return kDone;
}

// The header counts towards the position: an empty file with a `davor` of 130 bytes puts the
// record at 130. No line end is added here.
bool ZustandsSatz::SatzSchreiben(std::string_view davor) {
  stelle_ = datei_.ZielLaenge() + davor.size();
  return datei_.Write(std::string(davor) + marke_.satz);
}

// The size limit is checked before the mark moves. KeepAll comes after the commit, or bytes could
// stand in the file without their mark. `dazu` is installed but not closed here.
int ZustandsSatz::Abschliessen(PeerFile* dazu) {
  CKVI_Window* mask = w_.Mask();
  if (!datei_.Close()) return DateiFehler();
  if (stelle_ > einmal::kGroessteStelle) {
    w_.Ablehnen("Die Datei " + marke_.datei +
                " ist zu groß, um einen weiteren Satz aufzunehmen. Es wurde nichts geändert.");
    return kFailed;
  }
  if (int status = meldeMarke_.Setzen(stelle_)) return MarkenFehler(mask, status);
  if (!datei_.Install() || (dazu && !dazu->Install(&datei_))) return DateiFehler();
  if (int status = transaktion_.Abschliessen(); status != ISAM_OK)
    return MarkenFehler(mask, status);
  std::vector<PeerFile*> gruppe{&datei_};
  if (dazu) gruppe.push_back(dazu);
  return PeerFile::KeepAll(gruppe, NachDemPlatz) ? kDone : kFailed;
}

}  // namespace kvi::zv::meldung
