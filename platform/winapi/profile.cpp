#include "winapi/profile.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "calljournal/file_journal_stand_in.h"
#include "winapi/files.h"
#include "winapi/files_intern.h"
#include "winapi/paths.h"

namespace {

bool PlainIniName(const char* fileName) {
  return fileName && *fileName && !std::strpbrk(fileName, "\\/:");
}

std::filesystem::path IniPath(const char* fileName) {
  if (!fileName || !*fileName) return {};
  std::string name = fileName;
  if (PlainIniName(fileName)) name = "\\WINDOWS\\" + name;
  return kvi::MapBelowRoot(name);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// One line of an ini file with its own line end ("\r\n", "\n", or "" for a last line without).
struct Line {
  std::string text;
  std::string end;
};

// The lines of the file, read through the file stand-in: what a killed call left of the file is
// finished or undone first (calljournal/file_journal.h), and a file that another workstation's
// running call holds is not read (after the wait, inside a guarded call as outside; a call hears
// of it). No lines when the file is missing; nothing when it is there but can not be read.
std::optional<std::vector<Line>> ReadLines(const std::filesystem::path& path) {
  std::vector<Line> lines;
  std::string inhalt;
  if (!kvi::files_intern::Lesen(path, inhalt, true)) {
    const DWORD fehler = GetLastError();
    if (fehler == static_cast<DWORD>(ERROR_FILE_NOT_FOUND) ||
        fehler == static_cast<DWORD>(ERROR_PATH_NOT_FOUND))
      return lines;
    return std::nullopt;
  }
  std::istringstream in(inhalt);
  std::string text;
  while (std::getline(in, text)) {
    Line line{std::move(text), in.eof() ? "" : "\n"};
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.end = "\r" + line.end;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// What a line is: a section head (its name), a key line (its key and value), or neither.
struct Parsed {
  enum class Kind { Other, Section, Key } kind = Kind::Other;
  std::string_view name;  // section name or key
  std::string_view value;
};

Parsed Parse(const std::string& line) {
  std::string_view text = Trimmed(line);
  if (text.empty() || text.front() == ';') return {};
  if (text.front() == '[') {
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) return {};
    return {Parsed::Kind::Section, Trimmed(text.substr(1, close - 1)), {}};
  }
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  return {Parsed::Kind::Key, Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1))};
}

// The value of a key in `value`, or nothing when the file, the section or the key is missing;
// false (and GetLastError why) when the file is there but can not be read.
bool FindValue(const char* section, const char* key, const char* fileName,
               std::optional<std::string>& value) {
  value.reset();
  if (!section || !key) return true;
  std::filesystem::path path = IniPath(fileName);
  if (path.empty()) return true;
  const std::optional<std::vector<Line>> lines = ReadLines(path);
  if (!lines) return false;
  bool inSection = false;
  for (const Line& line : *lines) {
    Parsed parsed = Parse(line.text);
    if (parsed.kind == Parsed::Kind::Section) {
      inSection = kvi::SameTextNoCase(parsed.name, section);
    } else if (inSection && parsed.kind == Parsed::Kind::Key &&
               kvi::SameTextNoCase(parsed.name, key)) {
      value = std::string(parsed.value);
      break;
    }
  }
  return true;
}

// The value for a reader that takes a default where the key is missing: false where the file can
// not be read (another workstation's call holds it beyond the wait, or it can not be read at
// all), so that the reader answers no default then; inside a guarded call, the call hears which
// file another workstation holds (and is refused).
bool ValueOrMissing(const char* section, const char* key, const char* fileName,
                    std::optional<std::string>& value) {
  if (FindValue(section, key, fileName, value)) {
    SetLastError(0);
    return true;
  }
  const DWORD fehler = GetLastError();
  if (fehler == static_cast<DWORD>(ERROR_SHARING_VIOLATION) && kvi::dateijournal::Wacht())
    kvi::dateijournal::Gehalten(IniPath(fileName));
  SetLastError(fehler);
  return false;
}

// The key names of the sections named `section`, each once (the first spelling), in file order.
std::vector<std::string> KeyNames(const char* section, const char* fileName) {
  std::vector<std::string> keys;
  std::filesystem::path path = IniPath(fileName);
  if (!section || path.empty()) return keys;
  bool inSection = false;
  for (const Line& line : ReadLines(path).value_or(std::vector<Line>{})) {
    Parsed parsed = Parse(line.text);
    if (parsed.kind == Parsed::Kind::Section) {
      inSection = kvi::SameTextNoCase(parsed.name, section);
      continue;
    }
    if (!inSection || parsed.kind != Parsed::Kind::Key || parsed.name.empty()) continue;
    bool known = false;
    for (const std::string& key : keys) known = known || kvi::SameTextNoCase(key, parsed.name);
    if (!known) keys.emplace_back(parsed.name);
  }
  return keys;
}

// A name or value for the file: CR and LF become blanks, so that no text can start a line.
std::string OneLine(const char* text) {
  std::string line = text;
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

// What a temporary file of an ini file's writing is named after: "<ini>.~ini<process>-<n>".
constexpr std::string_view kZwischen = ".~ini";

// The process number of a temporary file of the ini file `name`'s writing, or 0 for another name.
pid_t ZwischenProzess(const std::string& datei, const std::string& name) {
  const std::string vorne = name + std::string(kZwischen);
  if (datei.size() <= vorne.size() || !kvi::SameTextNoCase(datei.substr(0, vorne.size()), vorne))
    return 0;
  const std::string rest = datei.substr(vorne.size());
  const std::size_t strich = rest.find('-');
  if (strich == 0 || strich == std::string::npos || strich > 9 || strich + 1 >= rest.size() ||
      rest.find_first_not_of("0123456789-") != std::string::npos ||
      rest.find('-', strich + 1) != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(rest.substr(0, strich)));
}

// The temporary files of earlier writings of a workstation's own ini file (its Windows folder or
// temporary folder) whose processes are gone (killed while writing; one of this process's number
// was an earlier process's, since a writing of this one leaves none): what a call's journal left
// of each is decided first, and the file goes. Another workstation's ini files, in the office's
// folders, are not this machine's to judge.
void ZwischenReste(const std::filesystem::path& path) {
  const std::filesystem::path ordner = path.parent_path();
  if (ordner != kvi::MapFolderBelowRoot("C:\\WINDOWS") &&
      ordner != kvi::MapFolderBelowRoot(kvi::TempFolder()))
    return;
  std::vector<std::filesystem::path> reste;
  std::error_code fehler;
  for (const auto& eintrag : std::filesystem::directory_iterator(ordner, fehler)) {
    const pid_t prozess =
        ZwischenProzess(eintrag.path().filename().string(), path.filename().string());
    if (prozess > 0 && (prozess == ::getpid() || (::kill(prozess, 0) != 0 && errno == ESRCH)))
      reste.push_back(eintrag.path());
  }
  for (const std::filesystem::path& rest : reste) kvi::files_intern::Loeschen(rest);
}

// The file written whole beside its place under a name of its own (made exclusively: the next
// free one), then put in place, through the file stand-in: inside a guarded call both are
// journaled and held (calljournal/file_journal.h). False and the error when that fails; the file
// is then as it was.
bool WriteLines(const std::filesystem::path& path, const std::vector<Line>& lines) {
  static unsigned counter = 0;
  ZwischenReste(path);
  std::filesystem::path temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int versuch = 0; versuch < 100 && file == INVALID_HANDLE_VALUE; ++versuch) {
    temporary = path;
    temporary +=
        std::string(kZwischen) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    file =
        kvi::files_intern::Oeffnen(temporary, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != static_cast<DWORD>(ERROR_FILE_EXISTS))
      return false;
  }
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string text;
  for (const Line& line : lines) text += line.text + line.end;
  DWORD written = 0;
  bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size();
  ok = CloseHandle(file) && ok;
  ok = ok && kvi::files_intern::Umbenennen(temporary, path, MOVEFILE_REPLACE_EXISTING);
  if (!ok) {
    const DWORD error = GetLastError();
    kvi::files_intern::Loeschen(temporary);
    SetLastError(error);
  }
  return ok;
}

// Inside a guarded call the file is held for the call before it is read, so that no other
// workstation writes it between this reading and the writing.
bool HeldForWriting(const std::filesystem::path& path) {
  return kvi::files_intern::Vorgemerkt(path, 0, 0);
}

// The error of a write that failed: another workstation holds the file, or it can not be
// written there.
BOOL WriteFailed() {
  SetLastError(GetLastError() == static_cast<DWORD>(ERROR_SHARING_VIOLATION)
                   ? ERROR_SHARING_VIOLATION
                   : ERROR_PATH_NOT_FOUND);
  return 0;
}

// The first section of the name: its head line (npos when there is none) and the line where the
// next section starts (the end of the file).
std::pair<std::size_t, std::size_t> FindSection(const std::vector<Line>& lines,
                                                const char* section) {
  std::size_t head = std::string::npos, end = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Parsed parsed = Parse(lines[i].text);
    if (parsed.kind != Parsed::Kind::Section) continue;
    if (head != std::string::npos) {
      end = i;
      break;
    }
    if (kvi::SameTextNoCase(parsed.name, section)) head = i;
  }
  return {head, end};
}

}  // namespace

namespace kvi {

bool ReadSetting(const char* section, const char* key, const char* fileName,
                 std::optional<std::string>& value) {
  return FindValue(section, key, fileName, value);
}

}  // namespace kvi

extern "C" {

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText,
                               char* buffer, DWORD size, const char* fileName) {
  if (!buffer || size == 0) return 0;
  if (!key) {
    // The section's key names, each closed by a zero byte, the list by a second one. A list that
    // does not fit is cut after the last whole name that does (Windows cuts inside a name and
    // answers size - 2; a cut name would be read as a key of its own).
    std::size_t used = 0;  // never more than size - 1: the list's last zero byte fits
    bool cut = false;
    for (const std::string& name : KeyNames(section, fileName)) {
      if (used + name.size() + 2 > size) {
        cut = true;
        break;
      }
      std::memcpy(buffer + used, name.data(), name.size());
      used += name.size();
      buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    if (used + 1 < size) buffer[used + 1] = '\0';
    if (cut) return size >= 2 ? static_cast<DWORD>(size - 2) : 0;
    return static_cast<DWORD>(used);
  }
  std::optional<std::string> value;
  if (!ValueOrMissing(section, key, fileName, value)) {
    buffer[0] = '\0';
    return 0;
  }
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
  std::optional<std::string> value;
  if (!ValueOrMissing(section, key, fileName, value)) return 0;
  if (!value) return static_cast<unsigned>(defaultValue);
  return static_cast<unsigned>(std::strtol(value->c_str(), nullptr, 10));
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) {
  std::filesystem::path path = IniPath(fileName);
  if (path.empty() || !section) {
    SetLastError(path.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The Windows folder is there on every machine: a plain name's file can always be written.
  if (PlainIniName(fileName)) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
  }
  if (!HeldForWriting(path)) return WriteFailed();
  std::optional<std::vector<Line>> gelesen = ReadLines(path);
  if (!gelesen) return WriteFailed();
  std::vector<Line>& lines = *gelesen;
  constexpr std::size_t none = std::string::npos;
  auto [head, end] = FindSection(lines, section);
  auto at = [&lines](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };

  if (!key) {  // the whole section goes
    if (head == none) return 1;
    lines.erase(at(head), at(end));
  } else {
    std::size_t found = none, lastKey = head;
    for (std::size_t i = head == none ? end : head + 1; i < end; ++i) {
      Parsed parsed = Parse(lines[i].text);
      if (parsed.kind != Parsed::Kind::Key) continue;
      lastKey = i;
      if (found == none && kvi::SameTextNoCase(parsed.name, key)) found = i;
    }
    std::string entry = value ? OneLine(key) + "=" + OneLine(value) : "";
    if (!value) {  // the key goes
      if (found == none) return 1;
      lines.erase(at(found));
    } else if (found != none) {
      lines[found].text = entry;
    } else {
      std::size_t place = head == none ? lines.size() : lastKey + 1;
      // A last line without its line end gets one before anything follows it.
      if (place == lines.size() && !lines.empty() && lines.back().end.empty())
        lines.back().end = "\r\n";
      if (head == none) {
        lines.push_back({"[" + OneLine(section) + "]", "\r\n"});
        place = lines.size();
      }
      lines.insert(at(place), Line{entry, "\r\n"});
    }
  }
  if (!WriteLines(path, lines)) return WriteFailed();
  return 1;
}

BOOL WritePrivateProfileSectionA(const char* section, const char* pairs, const char* fileName) {
  std::filesystem::path path = IniPath(fileName);
  if (path.empty() || !section || !pairs) {
    SetLastError(path.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!HeldForWriting(path)) return WriteFailed();
  std::optional<std::vector<Line>> gelesen = ReadLines(path);
  if (!gelesen) return WriteFailed();
  std::vector<Line>& lines = *gelesen;
  constexpr std::size_t none = std::string::npos;
  const auto [head, end] = FindSection(lines, section);
  std::vector<Line> content;
  for (const char* pair = pairs; *pair; pair += std::strlen(pair) + 1)
    content.push_back(Line{OneLine(pair), "\r\n"});
  auto at = [&lines](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
  if (head == none) {
    if (!lines.empty() && lines.back().end.empty()) lines.back().end = "\r\n";
    lines.push_back({"[" + OneLine(section) + "]", "\r\n"});
    lines.insert(lines.end(), content.begin(), content.end());
  } else {
    lines.erase(at(head + 1), at(end));
    lines.insert(at(head + 1), content.begin(), content.end());
  }
  if (!WriteLines(path, lines)) return WriteFailed();
  return 1;
}

}  // extern "C"

extern "C" {

DWORD GetProfileStringA(const char* section, const char* key, const char* defaultText, char* buffer,
                        DWORD size) {
  return GetPrivateProfileStringA(section, key, defaultText, buffer, size, "win.ini");
}

BOOL WriteProfileStringA(const char* section, const char* key, const char* value) {
  return WritePrivateProfileStringA(section, key, value, "win.ini");
}

}  // extern "C"
