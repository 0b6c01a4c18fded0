#include "winapi/profile.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "winapi/paths.h"

namespace {

std::filesystem::path IniPath(const char* fileName) {
  if (!fileName || !*fileName) return {};
  std::string name = fileName;
  if (name.find_first_of("\\/:") == std::string::npos) name = "\\WINDOWS\\" + name;
  return kvi::MapBelowRoot(name);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The value of a key, or nothing when the file, the section or the key is missing.
std::optional<std::string> FindValue(const char* section, const char* key, const char* fileName) {
  if (!section || !key) return std::nullopt;
  std::filesystem::path path = IniPath(fileName);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      std::size_t close = text.find(']');
      if (close == std::string_view::npos) continue;
      inSection = kvi::SameTextNoCase(Trimmed(text.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    if (kvi::SameTextNoCase(Trimmed(text.substr(0, equals)), key))
      return std::string(Trimmed(text.substr(equals + 1)));
  }
  return std::nullopt;
}

}  // namespace

extern "C" {

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText,
                               char* buffer, DWORD size, const char* fileName) {
  if (!buffer || size == 0) return 0;
  std::optional<std::string> value = FindValue(section, key, fileName);
  std::string text = value ? *value : std::string(defaultText ? defaultText : "");
  if (!value)
    while (!text.empty() && text.back() == ' ') text.pop_back();
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

unsigned GetPrivateProfileIntA(const char* section, const char* key, int defaultValue,
                               const char* fileName) {
  std::optional<std::string> value = FindValue(section, key, fileName);
  if (!value) return static_cast<unsigned>(defaultValue);
  return static_cast<unsigned>(std::strtol(value->c_str(), nullptr, 10));
}

}  // extern "C"
