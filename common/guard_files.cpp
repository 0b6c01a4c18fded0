#include "common/guard_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "officecore3/texts.h"
#include "winapi/files.h"
#include "winapi/guarded_call.h"
#include "winapi/paths.h"

namespace kvi {
namespace guard_files {

Dateien& LaufendeDateien() {
  static Dateien dateien;
  return dateien;
}

namespace {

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

void Zuruecklegen(const Dateien& dateien) {
  // Appends cut back, files beside targets removed.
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

}  // namespace guard_files

using guard_files::Anhang;
using guard_files::LaufendeDateien;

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

}  // namespace kvi
