// ToDoAutoHolen, its list call-back and record sequences, and KaViZvWVSpeichern.
#include "enforce32/follow_up/follow_up_jobs.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "officecore3/officecore3.h"

namespace {

constexpr const char* kAuftraege = kvi::tabelle::kTODO;
constexpr const char* kAuftragSatz = kvi::tabelle::kTODOSA;
constexpr const char* kNachAkte = "I_TODO_CM_AUTO";
// Terms of the open automatic jobs.
constexpr int32_t kHoechsterOffenerStatus = 4;
constexpr int32_t kZurueckgestellt = 2;
constexpr int32_t kAutomatischerTyp = 21;
// The fixed values of a new job: kind of entry, no time of day, status open, priority.
constexpr int kErfassung = 48;
constexpr int kOhneUhrzeit = -1;
constexpr int kOffen = 0;
constexpr int kPrioritaet = 1;

}  // namespace

void ToDoIndex::KVI_UebSEQINDEX(char* key) {
  KVI_UebIDX(0, 0, nullptr, 0, -1, nullptr, 0);
  if (key) KVI_UebIDX(1, 0, key, 0, static_cast<short>(KVI_GetIndexLength()), nullptr, -1);
}

void ToDoListe::KVI_UebSEQSTRING(char* text) {
  char* nummer = nullptr;
  if (KVI_GetFieldInfo("D_TODO_AUTO", &nummer, nullptr) == 0 && nummer) {
    std::strncpy(text, nummer, CKVI_IsamKavi::kFillLineSize - 1);
    KVI_FreeMemory(&nummer);
  }
}

void ToDoBedi::KVI_UebSEQBEDI(char*) {
  const auto wert = [](const int32_t& zahl) { return reinterpret_cast<const char*>(&zahl); };
  KVI_UebBED(2, "D_TODO_CM_AUTO", 0, -1, 1, wert(file_), 0, 1);
  KVI_UebBED(2, "D_TODO_STATUS", 0, -1, 6, wert(kHoechsterOffenerStatus), 0, 1);
  KVI_UebBED(2, "D_TODO_STATUS", 0, -1, 4, wert(kZurueckgestellt), 0, 1);
  KVI_UebBED(2, "D_TODO_TYP", 0, -1, 1, wert(kAutomatischerTyp), 0, 0);
}

// Each line of the list: the number in its first column becomes the answer, so the last line's
// number is the one that stays. The office core writes that column itself; a line whose column
// is no number of a job leaves the answer as it was.
KVI_EXPORT void AutoIncrementFuellenCallBack(HWND, short, void** result, char* line, unsigned long,
                                             short, short, short, short, CKVI_TUebSeq*) {
  if (!result || !line) return;
  const kvi::Geprueft<long> gelesen = kvi::AnzahlLesen(
      std::string_view(line, std::strcspn(line, "\t")), "Die Nummer", {INT32_MIN, INT32_MAX});
  if (!gelesen) return;
  const auto nummer = static_cast<int32_t>(*gelesen);
  std::memcpy(result, &nummer, sizeof nummer);
}

// The number of an open automatic job of file `file` (the last in the order of the file's
// jobs), or 0 when there is none.
KVI_EXPORT int ToDoAutoHolen(int file, CKVI_IsamKavi* db) {
  CKVI_IsamKavi* datenbank = kvi::DatabaseOr(db);
  if (!datenbank) return 0;
  try {
    auto index = std::make_unique<ToDoIndex>();
    auto liste = std::make_unique<ToDoListe>();
    auto bedingung = std::make_unique<ToDoBedi>(file);
    int32_t gefunden = 0;
    const int32_t akte = file;
    char schluessel[sizeof akte];
    std::memcpy(schluessel, &akte, sizeof akte);
    datenbank->KVI_FillListBox(nullptr, kAuftraege, kAuftragSatz, kNachAkte, nullptr, index.get(),
                               bedingung.get(), liste.get(), schluessel, sizeof schluessel, "", 0,
                               100, AutoIncrementFuellenCallBack,
                               reinterpret_cast<void**>(&gefunden));
    return gefunden;
  } catch (...) {
    return 0;
  }
}

namespace kvi::zv {

namespace {

// Closes the open automatic jobs of the file that ToDoAutoHolen finds, one after the other
// (`einmal`: only the first it finds). A job that can not be fetched or saved, or that is found
// again after it was closed, stops the run with a message: false.
bool OffeneSchliessen(CKVI_Window* mask, CKVI_ToDo& auftraege, int32_t akte, bool einmal) {
  CKVI_IsamKavi* datenbank = mask->KVI_ReturnDatabasePointer();
  std::set<int> geschlossen;
  for (int auftrag = ToDoAutoHolen(akte, datenbank); auftrag != 0;
       auftrag = einmal ? 0 : ToDoAutoHolen(akte, datenbank)) {
    int status = geschlossen.count(auftrag) ? -1 : auftraege.WV_GetJob(auftrag);
    if (status == 0) status = auftraege.WV_SaveJob(CKVI_ToDo::kDone);
    if (status != 0) {
      Abgelehnt(mask, "Die offene Wiedervorlage Nr. " + std::to_string(auftrag) +
                          " der Akte konnte nicht abgeschlossen werden" +
                          (status > 0 ? " (Status " + std::to_string(status) + ")" : "") +
                          ". Es wurde nichts gespeichert.");
      return false;
    }
    geschlossen.insert(auftrag);
  }
  return true;
}

// True when an open job of the file of this kind, code and date stands already (the one that
// this step made before): saving the same follow-up again makes no second job. Read inside the
// step's unit, so that a second workstation saving the same moment finds the first one's job.
bool GleicherAuftragOffen(CKVI_Window* mask, int32_t akte, int32_t art, std::string_view code,
                          unsigned short datum) {
  Record auftrag(mask, kAuftraege, kAuftragSatz, 1);
  TRECORDFIELD tag{};
  if (auftrag.Length() <= 0 || !auftrag.FieldByName("D_TODO_DATUM", tag)) return false;
  auftrag.SetKey(0, std::string_view(reinterpret_cast<const char*>(&akte), sizeof akte));
  for (int status = auftrag.Read(ISAM_GET_GREATER_OR_EQUAL);
       status == ISAM_OK && SatzKennzahl(auftrag, "D_TODO_CM_AUTO") == akte;
       status = auftrag.Read(ISAM_GET_NEXT)) {
    const int32_t zustand = SatzKennzahl(auftrag, "D_TODO_STATUS");
    if (zustand > kHoechsterOffenerStatus || zustand == kZurueckgestellt) continue;
    std::string gespeichert = auftrag.Text("D_TODO_CODE");
    gespeichert.erase(gespeichert.find_last_not_of(' ') + 1);
    std::string_view verlangt = code.substr(0, code.find_last_not_of(' ') + 1);
    if (SatzKennzahl(auftrag, "D_TODO_PTOD") == art && gespeichert == verlangt &&
        SatzWortKennzahl(auftrag, tag.offset) == datum)
      return true;
  }
  return false;
}

// Items: 0 file-number field (32-bit), 1 field with the number of the follow-up kind, 2 field
// with the three-character code, 3 follow-up date field. The kind of the job is read first; the
// open automatic jobs of the file are closed (status 256) and a new job of the kind is created,
// all in one step; with the automatic follow-up mark of the file ('1' at 236) the job found then
// is closed as well. A follow-up date of today stores nothing; an open job of the same kind, code
// and date stands once.
int WVSpeichern(CKVI_Window* mask, const Args& args) {
  const unsigned short datum = ReadDate(mask, 0, args.Field(3));
  if (datum == KVI_Datum().KVI_GetCurrentDateAsJulian()) return kDone;
  const int32_t akte = MaskenKennzahl(mask, 0, args.Field(0));

  Record stamm(mask, kvi::tabelle::kSTAMM, kvi::tabelle::kSTAMMSA, 1);
  if (stamm.Length() <= 0) return Report(mask, kMsgSecondBuffer, kvi::tabelle::kSTAMM);
  stamm.SetKey(0, std::string_view(reinterpret_cast<const char*>(&akte), sizeof akte));
  const int gelesen = stamm.Read(ISAM_GET_EQUAL);
  if (gelesen != ISAM_OK && gelesen != ISAM_KEY_NOT_FOUND)
    return Report(mask, kMsgNotFound, TabelleMitUrsache(kvi::tabelle::kSTAMM, gelesen).c_str());
  const int32_t zustaendig = gelesen == ISAM_OK ? SatzKennzahl(stamm, 45) : 0;
  const bool automatisch = gelesen == ISAM_OK && stamm.Char(236) == '1';

  MaskenTransaktion schritt(mask);
  if (schritt.Fehler()) return Report(mask, kMsgNotUpdated, kAuftraege);
  CKVI_ToDo auftraege(mask->KVI_ReturnDatabasePointer());
  // The kind of the new job is read before any open job is closed: a kind that does not exist
  // refuses the step while nothing has been asked of the job list.
  const int32_t art = MaskenKennzahl(mask, 0, args.Field(1));
  char beschreibung[81] = {};
  if (auftraege.GetPToDoByIncr(art) != 0 ||
      auftraege.GetDescriptionByIncr(art, beschreibung, sizeof beschreibung) != 0)
    return Report(mask, kMsgNotFound, ("PTODO " + std::to_string(art)).c_str());
  if (!OffeneSchliessen(mask, auftraege, akte, false)) return kFailed;

  const std::string code = ReadText(mask, 0, args.Field(2), 4);
  if (GleicherAuftragOffen(mask, akte, art, code, datum)) {
    if (schritt.Abschliessen() != ISAM_OK) return Report(mask, kMsgNotUpdated, kAuftraege);
    return kDone;
  }
  if (int status = auftraege.WV_CreateJob(beschreibung, code.c_str(), akte, zustaendig, datum,
                                          kErfassung, kOhneUhrzeit, kOffen, kPrioritaet);
      status != 0)
    return Report(mask, kMsgNotInserted, TabelleMitUrsache(kAuftraege, status).c_str());

  if (automatisch && !OffeneSchliessen(mask, auftraege, akte, true)) return kFailed;
  if (schritt.Abschliessen() != ISAM_OK) return Report(mask, kMsgNotUpdated, kAuftraege);
  return kDone;
}

}  // namespace

}  // namespace kvi::zv

KVI_EXPORT int KaViZvWVSpeichern(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{
      kvi::Nahme::Einmal, "", "Wiedervorlage -> offene automatische Wiedervorlage der Akte"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed,
                             [&] { return kvi::zv::WVSpeichern(mask, kvi::Args(args)); });
}
