// Values of the ini files that the workstation analysis reads.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "winapi/profile.h"

namespace kvi::sysprobe {

// A path in an ini file holds at most 259 characters.
constexpr std::size_t kPfad = 260;

// The value of `key` in `section` of the ini file `file`, read into `size` characters (the
// terminating zero included); empty when there is none.
inline std::string Lesen(const char* section, const char* key, const std::string& file,
                         std::size_t size) {
  std::vector<char> text(size, '\0');
  GetPrivateProfileStringA(section, key, "", text.data(), static_cast<DWORD>(size), file.c_str());
  return text.data();
}

// Whether a write of the update file failed in this run of the analysis: set by UpdateSchreiben,
// cleared when the run starts the file anew.
inline bool& UpdateSchreibfehler() {
  static bool fehler = false;
  return fehler;
}

// Writes `value` under `key` of `section` into the update file `file`. A write that fails is
// remembered (UpdateSchreibfehler), so that the run does not end as a success whose findings the
// setup can not read.
inline bool UpdateSchreiben(const char* section, const char* key, const std::string& value,
                            const std::string& file) {
  const bool geschrieben =
      WritePrivateProfileStringA(section, key, value.c_str(), file.c_str()) != 0;
  if (!geschrieben) UpdateSchreibfehler() = true;
  return geschrieben;
}

}  // namespace kvi::sysprobe
