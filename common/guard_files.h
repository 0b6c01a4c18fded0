// The files that a guarded call changes, as the guard keeps them for a refusal: appends that
// it cuts back, files beside targets that it removes, and every file the call opened for writing,
// put back as it was. Used by the guard (common/guard.h); the record of the outermost call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kvi {

// Files that a guarded call changes in place. AnhangVormerken: the running call appends to
// `name`, a file that grows by one record per call; `alteLaenge` and `alterKopf` are its length and
// its header (the bytes over its start that an append may rewrite) before the call, `neu` that the
// call created it, `jetzt` its length after this append. The first record of a file in a call
// keeps what it held before; later ones only move `jetzt`. After a refusal the guard cuts the file
// back to its old length and writes its old header back (a file the call created goes), unless
// the file no longer has the length the call left (then it is no longer this call's to take back);
// after the commit the record goes. SeitendateiVormerken: a file the call made beside a target
// (a hand-over); after a refusal the guard removes it. Outside any guarded call both do nothing.
void AnhangVormerken(const std::string& name, uint64_t alteLaenge, const std::string& alterKopf,
                     bool neu, uint64_t jetzt);
void SeitendateiVormerken(const std::string& name);

namespace guard_files {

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

// The record of the outermost call that runs now.
Dateien& LaufendeDateien();
// The file stand-in's report of a change of a file (winapi/guarded_call.h, SchreibenMelden).
bool GeschriebenVormerken(const std::string& ort, bool neu);
// A refused call's files put back: appends cut back, files beside targets removed, every other
// file it wrote as it was.
void Zuruecklegen(const Dateien& dateien);

}  // namespace guard_files
}  // namespace kvi
