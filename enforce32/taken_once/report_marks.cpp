#include "enforce32/taken_once/report_marks.h"

#include "common/gate.h"
#include "common/record.h"
#include "common/table_names.h"
#include "isamdb/status.h"
#include "winapi/paths.h"

namespace kvi::zv::einmal {

namespace {

// The file's name as the marks keep it: the separators of Windows, letters in upper case, so
// that one file named two ways is one.
std::string DateiSchluessel(const std::string& name) {
  std::string schluessel = name;
  for (char& c : schluessel) {
    if (c == '/') c = '\\';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return schluessel;
}

// The marks of a record's kind, reference and date, and the one of its file among them.
struct Marken {
  explicit Marken(CKVI_Window* mask) : satz(mask, tabelle::kMELDMARK, tabelle::kMELDMARKSA, 1) {
    gueltig = satz.FieldByName("D_MM_ART", art) && satz.FieldByName("D_MM_REFERENZ", referenz) &&
              satz.FieldByName("D_MM_STICHTAG", stichtag) &&
              satz.FieldByName("D_MM_DATEI", datei) && satz.FieldByName("D_MM_STELLE", stelle);
  }
  // A new mark of the record: kind, reference, date and file; its key made from them.
  void Neu(const MeldeSatz& m) {
    satz.Clear();
    satz.ZeroIntegerFields();
    satz.SetText(art, std::string(1, m.art));
    satz.SetText(referenz, m.referenz);
    satz.SetWord(stichtag.offset, m.stichtag);
    satz.SetText(datei, DateiSchluessel(m.datei));
    satz.FillKey('\0');
    satz.KeyFromRecord();
  }
  // Looks for the mark of the record's file: `nummer` its number (0: none) and `stelle` where
  // it says the record begins; the status of a read that failed, 0 otherwise. Should a file have
  // two marks of one key (written by an earlier form of this step), the last one counts.
  int Suchen(const MeldeSatz& m, int32_t& nummer, uint64_t& stelle) {
    nummer = 0;
    Neu(m);
    const std::string schluessel(satz.Key(), satz.KeyLength());
    const std::string name = DateiSchluessel(m.datei);
    int status = satz.Read(ISAM_GET_EQUAL);
    for (; status == ISAM_OK; status = satz.Read(ISAM_GET_NEXT)) {
      satz.KeyFromRecord();
      if (std::string(satz.Key(), satz.KeyLength()) != schluessel) return ISAM_OK;
      std::string text(satz.Text(datei));
      text.erase(text.find_last_not_of(' ') + 1);
      if (!SameTextNoCase(text, name)) continue;
      nummer = SatzKennzahl(satz, 0);
      // Where the record begins: only handed to the file's reader, which reads nothing beyond
      // the file's end.
      stelle = static_cast<uint32_t>(SatzKennzahl(satz, this->stelle.offset));
    }
    return status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE ? ISAM_OK : status;
  }

  Record satz;
  TRECORDFIELD art{}, referenz{}, stichtag{}, datei{}, stelle{};
  bool gueltig = false;
};

}  // namespace

int MeldeMarke::Steht(const DateiLeser& lesen, Saetze saetze, bool& steht) {
  steht = false;
  Marken marken(mask_);
  if (!marken.gueltig) return ISAM_UNKNOWN_NAME;
  uint64_t stelle = 0;
  if (int status = marken.Suchen(satz_, nummer_, stelle)) return status;
  if (nummer_ == 0) return ISAM_OK;
  // Bytes outside the records (a header, bytes behind those its header counts) are no record,
  // even when they read as the record: the mark stays found, and moves to the new record.
  if (stelle < saetze.von || stelle > saetze.bis || saetze.bis - stelle < satz_.satz.size())
    return ISAM_OK;
  const std::optional<std::string> dort = lesen(stelle, satz_.satz.size());
  if (!dort) return ISAM_IO_ERROR;
  steht = *dort == satz_.satz;
  return ISAM_OK;
}

int MeldeMarke::Setzen(uint64_t stelle) {
  Marken marken(mask_);
  if (!marken.gueltig || stelle > kGroessteStelle ||
      DateiSchluessel(satz_.datei).size() > static_cast<std::size_t>(marken.datei.length))
    return ISAM_UNKNOWN_NAME;
  const auto wert = static_cast<int32_t>(static_cast<uint32_t>(stelle));
  if (nummer_ == 0) {
    marken.Neu(satz_);
    marken.satz.SetLong(marken.stelle.offset, wert);
    return marken.satz.Insert();
  }
  // The mark of the file moves to the new record: read by its number, then updated.
  Record satz(mask_, tabelle::kMELDMARK, tabelle::kMELDMARKSA, 0);
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer_), sizeof nummer_));
  if (int status = satz.Read(ISAM_GET_EQUAL)) return status;
  satz.SetLong(marken.stelle.offset, wert);
  return satz.Update();
}

}  // namespace kvi::zv::einmal
