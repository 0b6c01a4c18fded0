#include "common/frame.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

#include "common/gate.h"
#include "isamdb/engine.h"
#include "winapi/files.h"
#include "winapi/paths.h"

namespace kvi {

bool Args::Has(int index) const {
  return ARGV(args_.c_str(), index, ',') != nullptr;
}

int Args::Count() const {
  if (args_.empty()) return 0;
  return static_cast<int>(std::count(args_.begin(), args_.end(), ',')) + 1;
}

std::string Args::Text(int index) const {
  const char* item = ARGV(args_.c_str(), index, ',');
  return item ? std::string(item) : std::string();
}

long Args::Long(int index) const {
  const char* item = ARGV(args_.c_str(), index, ',');
  return item ? LiteralZahl(item) : 0;
}

int Args::Field(int index) const {
  return static_cast<unsigned short>(Long(index));
}

FieldInfo::FieldInfo(CKVI_Window* mask, int level, int field) {
  if (!GetFeldInfo(mask, level, field, &info_)) info_ = nullptr;
}

TListBox* FieldInfo::List() const {
  return info_ ? dynamic_cast<TListBox*>(info_->control) : nullptr;
}

TComboBox* FieldInfo::Combo() const {
  return info_ ? dynamic_cast<TComboBox*>(info_->control) : nullptr;
}

std::string ReadText(CKVI_Window* mask, int level, int field, int size) {
  std::vector<char> buffer(size > 0 ? size : 1, '\0');
  CopyFromMask(mask, level, field, 0, static_cast<int>(buffer.size()), buffer.data());
  return buffer.data();
}

double ReadDouble(CKVI_Window* mask, int level, int field) {
  double value = 0;
  CopyMaskToValue(mask, level, field, KVI_TYPE_DOUBLE, &value);
  return value;
}

int32_t ReadLong(CKVI_Window* mask, int level, int field) {
  int32_t value = 0;
  CopyMaskToValue(mask, level, field, KVI_TYPE_LONG, &value);
  return value;
}

unsigned short ReadDate(CKVI_Window* mask, int level, int field) {
  unsigned short day = KVI_NO_DATE;
  CopyMaskToValue(mask, level, field, KVI_TYPE_DATE, &day);
  return day;
}

unsigned char ReadByte(CKVI_Window* mask, int level, int field) {
  unsigned char value = 0;
  CopyMaskToValue(mask, level, field, KVI_TYPE_BYTE, &value);
  return value;
}

void WriteText(CKVI_Window* mask, int level, int field, const std::string& text) {
  CopyToMask(mask, level, field, 0, text.c_str());
}

void WriteDouble(CKVI_Window* mask, int level, int field, double value) {
  CopyValueToMask(mask, level, field, KVI_TYPE_DOUBLE, &value);
}

void WriteLong(CKVI_Window* mask, int level, int field, int32_t value) {
  CopyValueToMask(mask, level, field, KVI_TYPE_LONG, &value);
}

void WriteDate(CKVI_Window* mask, int level, int field, unsigned short day) {
  CopyValueToMask(mask, level, field, KVI_TYPE_DATE, &day);
}

void WriteByte(CKVI_Window* mask, int level, int field, unsigned char value) {
  CopyValueToMask(mask, level, field, KVI_TYPE_BYTE, &value);
}

void ReplaceFieldObject(CKVI_Window* mask, int level, int field, int32_t handle) {
  int32_t old = ReadLong(mask, level, field);
  // A field the mask lacks carries nothing: the new object goes at once instead of outliving
  // the library that made it.
  if (CopyValueToMask(mask, level, field, KVI_TYPE_LONG, &handle) != 0) {
    ReleaseCarried(handle);
    return;
  }
  if (old == handle) return;
  if (!ImGeschuetztenAufruf()) {
    ReleaseCarried(old);
    return;
  }
  // A refused call puts the old object back into the field: it goes only once the call has
  // kept its work, and the new one goes with the refusal.
  NachAbschluss([old] { ReleaseCarried(old); });
  NachAblehnung([handle] { ReleaseCarried(handle); });
}

HWND Owner(CKVI_Window* mask) {
  return mask ? mask->GetHandle() : nullptr;
}

int Report(CKVI_Window* mask, int number, const char* detail, int result) {
  if (detail)
    _ErrorMessage(Owner(mask), 0, 0, number, "%s", detail);
  else
    _ErrorMessage(Owner(mask), 0, 0, number, " ");
  if (result != kDone) AblehnungVermerken();
  return result;
}

int Abweisen(CKVI_Window* mask, int number, const char* detail, int result) {
  Report(mask, number, detail, result);
  AblehnungVermerken();
  return result;
}

int GroesseAbgelehnt(CKVI_Window* mask, const char* what, long size, long most, int result) {
  const std::string text = std::string(what) + ": " + std::to_string(size) +
                           " angegeben, höchstens " + std::to_string(most) +
                           " möglich. Es wurde nichts geändert.";
  MessageWithCaption(mask, text.c_str(), "Fehler");
  AblehnungVermerken();
  return result;
}

int SystemMessage(CKVI_Window* mask, const char* text, unsigned style) {
  return MessageWithCaption(mask, text, "Systemmeldung", style);
}

namespace {

constexpr std::string_view kNichtsGeaendert = "Es wurde nichts geändert.";

}  // namespace

int MessageWithCaption(CKVI_Window* mask, const char* text, const char* caption, unsigned style) {
  // A box that says the call failed is a refusal of the call.
  if (caption && (std::strcmp(caption, "Fehler") == 0 || std::strcmp(caption, "Error") == 0))
    AblehnungVermerken();
  return MessageBoxExA(Owner(mask), text, caption, style | MB_SYSTEMMODAL, 0);
}

int Verweigern(CKVI_Window* mask, const std::string& text, int result, const char* caption,
               unsigned style) {
  MessageWithCaption(mask, text.c_str(), caption, style);
  AblehnungVermerken();
  return result;
}

int HinweisMelden(CKVI_Window* mask, const std::string& text, const char* caption, unsigned style) {
  return MessageBoxExA(Owner(mask), text.c_str(), caption, style | MB_SYSTEMMODAL, 0);
}

int NichtsGeaendertMelden(CKVI_Window* mask, const std::string& text, const char* caption,
                          unsigned style) {
  NichtsGeaendertVermerken();
  return MessageWithCaption(mask, text.c_str(), caption, style);
}

void NachAbschluss(std::function<void()> arbeit) {
  if (!arbeit) return;
  if (!ImGeschuetztenAufruf()) {
    arbeit();
    return;
  }
  Laufend().nachAbschluss.push_back(std::move(arbeit));
}

void NachAblehnung(std::function<void()> arbeit) {
  if (arbeit && ImGeschuetztenAufruf()) Laufend().nachAblehnung.push_back(std::move(arbeit));
}

namespace {

// An append of the running call that the guard takes back after a refusal.
struct Anhang {
  std::string name;
  uint64_t alteLaenge = 0;
  std::string alterKopf;
  bool neu = false;
  uint64_t jetzt = 0;
};

// A file that the running call opened for writing, as it was before: whether it existed, and
// its bytes and time of last writing when it did. `ort` is its path on this machine.
struct Geschrieben {
  std::string ort;
  bool bestand = false;
  std::string alt;
  std::filesystem::file_time_type zeit{};
};

// The files of the running outermost call: its appends, its files beside targets and every file
// it opened for writing.
struct Dateien {
  std::vector<Anhang> anhaenge;
  std::vector<std::string> seitendateien;
  std::vector<Geschrieben> geschrieben;
  void Leeren() {
    anhaenge.clear();
    seitendateien.clear();
    geschrieben.clear();
  }
};

Dateien& LaufendeDateien() {
  static Dateien dateien;
  return dateien;
}

bool PositionSetzen(HANDLE handle, uint64_t ab) {
  LONG hoch = static_cast<LONG>(ab >> 32);
  SetLastError(0);
  const DWORD tief = SetFilePointer(handle, static_cast<LONG>(ab & 0xFFFFFFFFu), &hoch, FILE_BEGIN);
  return !(tief == INVALID_SET_FILE_POINTER && GetLastError() != 0);
}

// A refused call's append taken back: the file at its old length with its old header.
void AnhangZuruecknehmen(const Anhang& a) {
  HANDLE handle = CreateFileA(a.name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  DWORD hoch = 0;
  SetLastError(0);
  const DWORD tief = GetFileSize(handle, &hoch);
  const bool gelesen = !(tief == INVALID_FILE_SIZE && GetLastError() != 0);
  const bool unveraendert = gelesen && ((static_cast<uint64_t>(hoch) << 32) | tief) == a.jetzt;
  if (unveraendert) {
    PositionSetzen(handle, a.alteLaenge);
    SetEndOfFile(handle);
    if (!a.alterKopf.empty() && PositionSetzen(handle, 0)) {
      DWORD geschrieben = 0;
      WriteFile(handle, a.alterKopf.data(), static_cast<DWORD>(a.alterKopf.size()), &geschrieben,
                nullptr);
    }
  }
  CloseHandle(handle);
  if (unveraendert && a.neu && a.alteLaenge == 0) DeleteFileA(a.name.c_str());
}

std::optional<std::string> BytesLesen(const std::string& ort) {
  std::ifstream datei(ort, std::ios::binary);
  if (!datei) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
  if (datei.bad()) return std::nullopt;
  return bytes;
}

// The file stand-in's report of a change of a file: the first of a file in the call keeps what
// the file held (files written here are small); a file the stand-in has just made (`neu`) held
// nothing. False when it could not be read.
bool GeschriebenVormerken(const std::string& ort, bool neu) {
  std::vector<Geschrieben>& geschrieben = LaufendeDateien().geschrieben;
  for (const Geschrieben& g : geschrieben)
    if (g.ort == ort) return true;
  std::error_code fehler;
  const std::filesystem::file_status status = std::filesystem::symlink_status(ort, fehler);
  Geschrieben g;
  g.ort = ort;
  if (neu) {
    // made by the opening that reports it: it goes with a refusal
  } else if (std::filesystem::is_regular_file(status)) {
    std::optional<std::string> alt = BytesLesen(ort);
    if (!alt) return false;
    g.bestand = true;
    g.alt = std::move(*alt);
    g.zeit = std::filesystem::last_write_time(ort, fehler);
    if (fehler) return false;
  } else if (std::filesystem::exists(status)) {
    return true;  // a folder or a link: nothing that the guard puts back
  } else if (fehler && fehler != std::errc::no_such_file_or_directory) {
    return false;
  }
  geschrieben.push_back(std::move(g));
  return true;
}

// A refused call's file put back: one it made goes, one it changed gets its old bytes and time.
// Only a plain file is touched (never the target of a link that came meanwhile).
void GeschriebenZuruecklegen(const Geschrieben& g) {
  std::error_code fehler;
  const std::filesystem::file_status status = std::filesystem::symlink_status(g.ort, fehler);
  const bool datei = std::filesystem::is_regular_file(status);
  if (!g.bestand) {
    if (datei) std::filesystem::remove(g.ort, fehler);
    return;
  }
  if (std::filesystem::exists(status) && !datei) return;
  if (!datei || BytesLesen(g.ort) != g.alt) {
    std::ofstream aus(g.ort, std::ios::binary | std::ios::trunc);
    aus.write(g.alt.data(), static_cast<std::streamsize>(g.alt.size()));
    if (!aus.flush()) return;
  }
  std::filesystem::last_write_time(g.ort, g.zeit, fehler);
}

// Whether `ort` is the path of the Windows name `name`.
bool OrtIst(const std::string& ort, const std::string& name) {
  const std::filesystem::path pfad = MapBelowRoot(name);
  return !pfad.empty() &&
         pfad.lexically_normal().string() == std::filesystem::path(ort).lexically_normal().string();
}

}  // namespace

void AnhangVormerken(const std::string& name, uint64_t alteLaenge, const std::string& alterKopf,
                     bool neu, uint64_t jetzt) {
  if (!ImGeschuetztenAufruf()) return;
  std::vector<Anhang>& anhaenge = LaufendeDateien().anhaenge;
  for (Anhang& a : anhaenge)
    if (SameTextNoCase(a.name, name)) {
      a.jetzt = jetzt;
      return;
    }
  anhaenge.push_back({name, alteLaenge, alterKopf, neu, jetzt});
}

void SeitendateiVormerken(const std::string& name) {
  if (!ImGeschuetztenAufruf()) return;
  std::vector<std::string>& seitendateien = LaufendeDateien().seitendateien;
  if (std::none_of(seitendateien.begin(), seitendateien.end(),
                   [&](const std::string& n) { return SameTextNoCase(n, name); }))
    seitendateien.push_back(name);
}

bool LaufenderAufrufAngehalten() {
  return Laufend().angehalten;
}

// ---------------------------------------------------------------------------------------------
// The frame of a guarded call

namespace {

// What a declared exception keeps of a refused call: its database work (each item's own unit,
// the work up to the failure, a record, a recovery) and with it its mask.
bool BehaeltArbeit(Ausnahme ausnahme) {
  return ausnahme == Ausnahme::EineEinheitJePosten || ausnahme == Ausnahme::BehaeltBisFehler ||
         ausnahme == Ausnahme::BehaeltSatz || ausnahme == Ausnahme::FestVorMeldung;
}

isam::Engine* EngineDerMaske(CKVI_Window* mask) {
  CKVI_IsamKavi* db = mask ? mask->KVI_ReturnDatabasePointer() : nullptr;
  return db && db->IsOpen() ? &db->Engine() : nullptr;
}

void ArbeitTun(std::vector<std::function<void()>>& liste, bool rueckwaerts) {
  if (rueckwaerts) std::reverse(liste.begin(), liste.end());
  for (std::function<void()>& arbeit : liste) {
    try {
      arbeit();
    } catch (...) {
      // Work of the end that fails leaves what it could not do to the next run.
    }
  }
}

// A call that sets a list selection or a field on failure, refused: every list gets its lines
// back, with the selection the call left (the last line where that lies beyond them), and the
// fields stay as the call left them. Lines that the call inserted before it was refused go.
void ZeilenZurueckAuswahlBehalten(MaskSnapshot vorher) {
  auto* mask = dynamic_cast<CKVI_Window*>(TWindow::FromHandle(vorher.window));
  if (!mask) return;
  const MaskSnapshot jetzt = mask->TakeSnapshot();
  MaskSnapshot listen;
  listen.window = vorher.window;
  for (MaskSnapshot::Field& feld : vorher.fields) {
    if (!feld.isList) continue;
    const auto gefunden = std::find_if(
        jetzt.fields.begin(), jetzt.fields.end(),
        [&](const MaskSnapshot::Field& f) { return f.number == feld.number && f.isList; });
    if (gefunden != jetzt.fields.end()) {
      const int zeilen = static_cast<int>(feld.list.items.size());
      feld.list.sel = std::min(gefunden->list.sel, zeilen - 1);
      feld.enabled = gefunden->enabled;
      feld.visible = gefunden->visible;
      feld.list.selected.clear();
      for (int zeile : gefunden->list.selected)
        if (zeile < zeilen) feld.list.selected.insert(zeile);
      feld.text = gefunden->text;
    }
    listen.fields.push_back(std::move(feld));
  }
  CKVI_Window::RestoreSnapshot(std::move(listen));
}

}  // namespace

struct Aufrufrahmen::Zustand {
  const Erklaerung* erklaerung = nullptr;
  std::vector<MaskSnapshot> masken;
  isam::Engine* engine = nullptr;  // the armed unit (outermost call only)
  bool abgelehntVorher = false;    // the outermost call was refused before this inner one began
};

Aufrufrahmen::Aufrufrahmen(CKVI_Window* mask, const Erklaerung* erklaerung) noexcept {
  LaufenderAufruf& laufend = Laufend();
  aeusserer_ = laufend.tiefe == 0;
  ++laufend.tiefe;
  try {
    z_ = new Zustand;
    z_->erklaerung = erklaerung;
    z_->abgelehntVorher = laufend.abgelehnt;
    if (aeusserer_) {
      laufend.abgelehnt = laufend.angehalten = laufend.nichtsGeaendert = false;
      laufend.nachAbschluss.clear();
      laufend.nachAblehnung.clear();
      laufend.maskenZurueck.clear();
      LaufendeDateien().Leeren();
      AufrufBericht& bericht = LetzterAufruf();
      bericht.erklaerung = erklaerung;
      bericht.abgelehnt = false;
      bericht.gelaufen = true;
      if (!erklaerung || erklaerung->ausnahme != Ausnahme::EineEinheitJePosten)
        if ((z_->engine = EngineDerMaske(mask))) {
          z_->engine->ArmUnit();
          laufend.einheitAufgeben = [engine = z_->engine] { engine->DisarmUnit(); };
        }
      if (AmEndeAblehnen()) laufend.ausgangHalt = [] { throw AusgangGehalten{}; };
      laufend.vorSchreiben = GeschriebenVormerken;
    }
    // The mask, its parent and the parent's parent: a declaration names fields of each (^, ^^).
    for (int level = 0; mask && level >= -2; --level) {
      CKVI_Window* at = mask->MaskAtLevel(level);
      if (!at) break;
      if (std::none_of(z_->masken.begin(), z_->masken.end(),
                       [&](const MaskSnapshot& m) { return m.window == at->GetHandle(); }))
        z_->masken.push_back(at->TakeSnapshot());
    }
  } catch (...) {
    ungesichert_ = true;
  }
}

Aufrufrahmen::~Aufrufrahmen() {
  Beenden();
  delete z_;
}

bool Aufrufrahmen::GibtEigenesErgebnis() const {
  // Whatever the call declares, work that could not be saved is no answer of its own.
  if (nichtGespeichert_) return false;
  // A call that found nothing to do answers what it answers then.
  if (nichtsGeaendert_ || (!aeusserer_ && Laufend().nichtsGeaendert)) return true;
  // A call inside another that declares nothing of its own (a wrapper that reports to another
  // mask) answers as the declaration in force says.
  const Erklaerung* erklaerung =
      aeusserer_ || !z_ || !z_->erklaerung ? LetzterAufruf().erklaerung : z_->erklaerung;
  // A call not yet declared keeps the result its handler answered after its report, as the
  // mask expects it today; a declared one answers its failure value unless it declares that it
  // answers 0 after its report.
  // A declared exception is where the call's answer after a reported failure is its own: a run
  // of one unit per item that stops at the item that failed, the work up to the failure, a
  // record, a recovery, a field set on failure, a report that answers 0.
  return !erklaerung || erklaerung->nahme == Nahme::Offen ||
         erklaerung->ausnahme != Ausnahme::Keine;
}

bool Aufrufrahmen::Beenden() noexcept {
  if (beendet_) return abgelehnt_;
  beendet_ = true;
  LaufenderAufruf& laufend = Laufend();
  if (!aeusserer_) {
    --laufend.tiefe;
    if (laufend.abgelehnt && !(z_ && z_->abgelehntVorher)) abgelehnt_ = true;
    if (abgelehnt_) laufend.abgelehnt = true;
    // The outermost call puts this call's masks back when it ends refused.
    if (z_ && !z_->masken.empty()) {
      try {
        laufend.maskenZurueck.push_back([masken = std::move(z_->masken)]() mutable {
          for (auto it = masken.rbegin(); it != masken.rend(); ++it)
            CKVI_Window::RestoreSnapshot(std::move(*it));
        });
      } catch (...) {
        // Without memory for it this call's masks stay as they are.
      }
    }
    return abgelehnt_;
  }

  // The declaration in force: a sub-mode may have declared its own.
  const Erklaerung* erklaerung = LetzterAufruf().erklaerung;
  const Ausnahme ausnahme = erklaerung ? erklaerung->ausnahme : Ausnahme::Keine;
  isam::Engine* engine = z_ ? z_->engine : nullptr;
  abgelehnt_ = abgelehnt_ || laufend.abgelehnt || AmEndeAblehnen();
  // Whether the call's work stays: a refused call keeps it only where its declaration says so,
  // and no call keeps a unit that a step gave up or that could not be kept whole or committed.
  bool behalten = !abgelehnt_ || BehaeltArbeit(ausnahme);
  if (engine && engine->UnitArmed() && (engine->UnitFault() || engine->UnitDropped())) {
    if (engine->UnitFault()) {
      if (!abgelehnt_) {
        // Nobody told the clerk: the unit itself could not be kept whole.
        const std::string text =
            "Die Arbeit konnte nicht als Ganzes ausgeführt werden (Fehlerstatus " +
            std::to_string(engine->UnitFault()) + "). " + std::string(kNichtsGeaendert);
        MessageBoxExA(nullptr, text.c_str(), "Fehler", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, 0);
      }
      nichtGespeichert_ = true;
    }
    abgelehnt_ = true;
    behalten = false;
  }
  if (engine) {
    const int status = engine->EndUnit(behalten);
    if (behalten && status != ISAM_OK) {
      const std::string text = "Die Änderungen konnten nicht gespeichert werden (Fehlerstatus " +
                               std::to_string(status) + "). " + std::string(kNichtsGeaendert);
      MessageBoxExA(nullptr, text.c_str(), "Fehler", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, 0);
      abgelehnt_ = nichtGespeichert_ = true;
      behalten = false;
    }
  }
  std::vector<std::function<void()>> nachAbschluss = std::move(laufend.nachAbschluss);
  std::vector<std::function<void()>> nachAblehnung = std::move(laufend.nachAblehnung);
  std::vector<std::function<void()>> maskenZurueck = std::move(laufend.maskenZurueck);
  laufend.nachAbschluss.clear();
  laufend.nachAblehnung.clear();
  laufend.maskenZurueck.clear();
  laufend.einheitAufgeben = nullptr;
  laufend.ausgangHalt = nullptr;
  laufend.vorSchreiben = nullptr;
  laufend.abgelehnt = laufend.angehalten = false;
  laufend.tiefe = 0;
  LetzterAufruf().abgelehnt = abgelehnt_;
  nichtsGeaendert_ = laufend.nichtsGeaendert;
  laufend.nichtsGeaendert = false;

  Dateien dateien = std::move(LaufendeDateien());
  LaufendeDateien().Leeren();

  if (behalten) {
    ArbeitTun(nachAbschluss, false);
  } else {
    ArbeitTun(nachAblehnung, true);
    // The work after a commit lets go of the files it held for it.
    nachAbschluss.clear();
    // The files go back with the database: appends cut back, files beside targets removed.
    for (auto it = dateien.anhaenge.rbegin(); it != dateien.anhaenge.rend(); ++it)
      AnhangZuruecknehmen(*it);
    for (const std::string& name : dateien.seitendateien) DeleteFileA(name.c_str());
    // Every other file the call wrote goes back as it was; appends and files beside targets have
    // been taken back by their own records above.
    for (auto it = dateien.geschrieben.rbegin(); it != dateien.geschrieben.rend(); ++it) {
      try {
        const auto eigen = [&](const std::string& name) { return OrtIst(it->ort, name); };
        if (std::any_of(dateien.anhaenge.begin(), dateien.anhaenge.end(),
                        [&](const Anhang& a) { return eigen(a.name); }) ||
            std::any_of(dateien.seitendateien.begin(), dateien.seitendateien.end(), eigen))
          continue;
        GeschriebenZuruecklegen(*it);
      } catch (...) {
        // Without memory for it the file stays as the call left it.
      }
    }
  }
  // The mask goes back with the database; a call declared to set a selection or a field on
  // failure keeps them as it left them, but not the lines it put into its lists.
  if (!behalten && ausnahme != Ausnahme::SetztBeiFehler) {
    ArbeitTun(maskenZurueck, true);
    if (z_)
      for (auto it = z_->masken.rbegin(); it != z_->masken.rend(); ++it)
        CKVI_Window::RestoreSnapshot(std::move(*it));
  } else if (!behalten && z_) {
    for (auto it = z_->masken.rbegin(); it != z_->masken.rend(); ++it)
      ZeilenZurueckAuswahlBehalten(std::move(*it));
  }
  return abgelehnt_;
}

}  // namespace kvi
