#include "enforce32/taken_once/report_marks.h"

#include "common/record.h"
#include "common/table_names.h"
#include "isamdb/status.h"
#include "winapi/paths.h"

namespace kvi::zv::einmal {

namespace {

// The fields of the marks.
struct Marken {
  explicit Marken(CKVI_Window* mask) : satz(mask, tabelle::kMELDMARK, tabelle::kMELDMARKSA, 1) {
    gueltig = satz.FieldByName("D_MM_ART", art) && satz.FieldByName("D_MM_REFERENZ", referenz) &&
              satz.FieldByName("D_MM_STICHTAG", stichtag) && satz.FieldByName("D_MM_DATEI", datei);
  }
  // The key of a record's marks: kind, reference and date as the index takes them.
  void Schluessel(const MeldeSatz& m) {
    satz.Clear();
    satz.ZeroIntegerFields();
    satz.SetText(art, std::string(1, m.art));
    satz.SetText(referenz, m.referenz);
    satz.SetWord(stichtag.offset, m.stichtag);
    satz.FillKey('\0');
    satz.KeyFromRecord();
  }

  Record satz;
  TRECORDFIELD art{}, referenz{}, stichtag{}, datei{};
  bool gueltig = false;
};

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

}  // namespace

int MeldeSatzGeschrieben(CKVI_Window* mask, const MeldeSatz& m, bool& geschrieben) {
  geschrieben = false;
  Marken marken(mask);
  if (!marken.gueltig) return ISAM_UNKNOWN_NAME;
  marken.Schluessel(m);
  const std::string schluessel(marken.satz.Key(), marken.satz.KeyLength());
  const std::string datei = DateiSchluessel(m.datei);
  int status = marken.satz.Read(ISAM_GET_EQUAL);
  for (; status == ISAM_OK; status = marken.satz.Read(ISAM_GET_NEXT)) {
    marken.satz.KeyFromRecord();
    if (std::string(marken.satz.Key(), marken.satz.KeyLength()) != schluessel) return ISAM_OK;
    std::string name(marken.satz.Text(marken.datei));
    name.erase(name.find_last_not_of(' ') + 1);
    if (SameTextNoCase(name, datei)) {
      geschrieben = true;
      return ISAM_OK;
    }
  }
  return status == ISAM_KEY_NOT_FOUND || status == ISAM_END_OF_FILE ? ISAM_OK : status;
}

int MeldeSatzMarkieren(CKVI_Window* mask, const MeldeSatz& m) {
  Marken marken(mask);
  if (!marken.gueltig) return ISAM_UNKNOWN_NAME;
  const std::string datei = DateiSchluessel(m.datei);
  if (datei.size() > static_cast<std::size_t>(marken.datei.length)) return ISAM_UNKNOWN_NAME;
  marken.Schluessel(m);
  marken.satz.SetText(marken.datei, datei);
  return marken.satz.Insert();
}

}  // namespace kvi::zv::einmal
