#include "common/peer_file.h"

#include <vector>

#include "common/record.h"
#include "common/stop_points.h"
#include "common/table_names.h"
#include "isamdb/engine.h"
#include "isamdb/status.h"
#include "officecore3/database.h"
#include "winapi/paths.h"

namespace kvi {

namespace {

// How many names beside the target a new file tries: a leftover takes one name, never all.
constexpr int kNamen = 10000;

// What the files of a target begin with beside it: "FFI00123.DAT.~neu1", and "FFI00123.DAT.~alt1"
// of the earlier form of this step.
std::string Beiname(const std::string& target) {
  return target + ".~";
}

// The pending hand-overs, with the field of the target and of the waiting file.
struct Uebergaben {
  explicit Uebergaben(CKVI_Window* mask)
      : satz(mask, tabelle::kUEBERGABE, tabelle::kUEBERGABESA, 0) {
    gueltig = satz.FieldByName("D_UEB_ZIEL", ziel) && satz.FieldByName("D_UEB_DATEI", datei);
  }
  std::string Text(const TRECORDFIELD& feld) const {
    std::string text(satz.Text(feld));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // Reads the record of number `nummer`; the status.
  int Lesen(int32_t nummer) {
    satz.FillKey('\0');
    satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), sizeof nummer));
    return satz.Read(ISAM_GET_EQUAL);
  }

  Record satz;
  TRECORDFIELD ziel{};
  TRECORDFIELD datei{};
  bool gueltig = false;
};

struct Offen {
  int32_t nummer;
  std::string ziel;
  std::string datei;
};

bool InTransaktion(CKVI_Window* mask) {
  CKVI_IsamKavi* db = mask->KVI_ReturnDatabasePointer();
  return db && db->Engine().InTransaction();
}

bool Vorhanden(const std::string& name) {
  const DWORD art = GetFileAttributesA(name.c_str());
  return art != INVALID_FILE_ATTRIBUTES && !(art & FILE_ATTRIBUTE_DIRECTORY);
}

bool GleicherOrt(const std::string& a, const std::string& b) {
  const auto ortA = MapBelowRoot(a), ortB = MapBelowRoot(b);
  return !ortA.empty() && ortA == ortB;
}

}  // namespace

PeerFile::~PeerFile() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  if (kept_ || written_.empty()) return;
  // A recorded hand-over may have been committed: then its file waits for the next run.
  if (installed_ && (InTransaktion(mask_) || Recorded())) return;
  DeleteFileA(written_.c_str());
}

// Every hand-over left pending is finished: its waiting file (when it is there still; else it
// took its place before the run ended) goes to its target, and the record goes.
bool PeerFile::Recover() {
  Uebergaben u(mask_);
  if (!u.gueltig) return false;
  std::vector<Offen> offen;
  u.satz.FillKey('\0');
  int status = u.satz.Read(ISAM_GET_FIRST);
  for (; status == ISAM_OK; status = u.satz.Read(ISAM_GET_NEXT))
    offen.push_back({u.satz.Long(0), u.Text(u.ziel), u.Text(u.datei)});
  if (status != ISAM_END_OF_FILE && status != ISAM_KEY_NOT_FOUND) return false;
  for (const Offen& o : offen) {
    const bool wartet = Vorhanden(o.datei);
    if (wartet && !MoveFileExA(o.datei.c_str(), o.ziel.c_str(), MOVEFILE_REPLACE_EXISTING))
      return false;
    if (GleicherOrt(o.ziel, target_) && finished_ != Earlier::MovedNow)
      finished_ = wartet ? Earlier::MovedNow : Earlier::InPlace;
    if (u.Lesen(o.nummer) == ISAM_OK && u.satz.Delete() != ISAM_OK) return false;
  }
  return true;
}

// The files that killed runs left beside the target. No other run writes there now: every run
// with marks holds the database's write lock from before its Open to its commit, and what a
// committed one left waiting has just taken its place.
bool PeerFile::RemoveLeftovers() {
  const std::string muster = Beiname(target_) + "*";
  const std::size_t trenner = target_.find_last_of("\\/:");
  const std::string ordner = trenner == std::string::npos ? "" : target_.substr(0, trenner + 1);
  std::vector<std::string> namen;
  WIN32_FIND_DATAA gefunden{};
  HANDLE suche = FindFirstFileA(muster.c_str(), &gefunden);
  if (suche == INVALID_HANDLE_VALUE) return true;
  do {
    if (!(gefunden.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
      namen.push_back(ordner + gefunden.cFileName);
  } while (FindNextFileA(suche, &gefunden));
  FindClose(suche);
  for (const std::string& name : namen) DeleteFileA(name.c_str());
  return true;
}

bool PeerFile::Recorded() {
  if (!mask_ || record_ == 0) return false;
  Uebergaben u(mask_);
  const int status = u.Lesen(record_);
  return status != ISAM_KEY_NOT_FOUND && status != ISAM_END_OF_FILE;
}

void PeerFile::Forget() {
  Uebergaben u(mask_);
  if (u.Lesen(record_) == ISAM_OK) u.satz.Delete();
}

bool PeerFile::Open() {
  if (!written_.empty()) return false;
  if (mask_) {
    if (!InTransaktion(mask_) || !Recover()) return false;
    RemoveLeftovers();
  }
  for (int n = 1; n <= kNamen; ++n) {
    const std::string name = Beiname(target_) + "neu" + std::to_string(n);
    handle_ = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ != INVALID_HANDLE_VALUE) {
      written_ = name;
      return true;
    }
    if (GetLastError() != static_cast<DWORD>(ERROR_FILE_EXISTS)) return false;
  }
  return false;
}

bool PeerFile::Write(std::string_view bytes) {
  if (handle_ == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

bool PeerFile::Close() {
  if (handle_ == INVALID_HANDLE_VALUE) return false;
  const bool closed = CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  return closed;
}

bool PeerFile::Install() {
  if (written_.empty() || handle_ != INVALID_HANDLE_VALUE || installed_) return false;
  StopPoint("peer_file.written");
  if (!mask_) {
    if (!MoveFileExA(written_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
    installed_ = kept_ = true;
    return true;
  }
  // The move after the commit must not fail on the target's place.
  const DWORD art = GetFileAttributesA(target_.c_str());
  if (art != INVALID_FILE_ATTRIBUTES && (art & FILE_ATTRIBUTE_DIRECTORY)) return false;
  Uebergaben u(mask_);
  if (!u.gueltig || target_.size() > static_cast<std::size_t>(u.ziel.length) ||
      written_.size() > static_cast<std::size_t>(u.datei.length))
    return false;
  u.satz.Clear();
  u.satz.ZeroIntegerFields();
  u.satz.SetText(u.ziel, target_);
  u.satz.SetText(u.datei, written_);
  if (u.satz.Insert() != ISAM_OK) return false;
  record_ = u.satz.Long(0);
  installed_ = true;
  StopPoint("peer_file.recorded");
  return true;
}

bool PeerFile::Keep() {
  if (!installed_) return false;
  if (!mask_) return true;
  kept_ = true;  // committed: the file waits for its move, now or in the next run
  StopPoint("peer_file.committed");
  if (InTransaktion(mask_)) return true;
  if (!MoveFileExA(written_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    // A run on another workstation that opened after the commit may have finished the
    // hand-over already: it moved the file into place and deleted the record.
    return !Vorhanden(written_) && !Recorded();
  }
  StopPoint("peer_file.moved");
  Forget();
  return true;
}

}  // namespace kvi
