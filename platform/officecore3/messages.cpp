// The numbered messages of the host and how they are shown. The texts are data: one file of
// the platform and one of each deliverable, in the message folder (format in docs/conventions.md).
//
// The shown text is the message's text, then ": " and the detail when the caller formats one
// (a table or record name, a path, a field name), else a closing point:
//   14237 with "%s" and "GEBUE"  ->  "Datensatz nicht gefunden: GEBUE"
//   14232 with " "               ->  "Nicht genügend Arbeitsspeicher."
#include "officecore3/messages.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "calljournal/running_call.h"
#include "isamdb/cp1252.h"
#include "winapi/journal.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUnknownMessage = "Unbekannte Meldung";

struct MessageTable {
  bool loaded = false;
  std::unordered_map<int, std::string> texts;  // Windows-1252, without closing point
};

MessageTable& Table() {
  static MessageTable table;
  return table;
}

// One line of a message file: "<number> <text>". Blank lines and lines that begin with '#'
// hold no message (false with an empty `error`).
bool ParseLine(std::string_view line, int& number, std::string& text, std::string& error) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return false;
  const char* end = line.data() + line.size();
  auto [rest, result] = std::from_chars(line.data(), end, number);
  std::size_t digits = static_cast<std::size_t>(rest - line.data());
  std::size_t textAt = line.find_first_not_of(" \t", digits);
  if (result != std::errc{} || number <= 0 || digits == line.size() ||
      (line[digits] != ' ' && line[digits] != '\t') || textAt == std::string_view::npos) {
    error = "erwartet: <Nummer> <Text>";
    return false;
  }
  std::string_view utf8 = line.substr(textAt);
  text = isam::Utf8ToCp1252(utf8);
  if (isam::Cp1252ToUtf8(text) != utf8) {
    error = "der Text hat ein Zeichen ohne Windows-1252-Code oder ist kein UTF-8";
    return false;
  }
  return true;
}

bool ReadMessages(const fs::path& folder, std::unordered_map<int, std::string>& texts,
                  std::string& error) {
  std::error_code failure;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, failure))
    if (entry.is_regular_file() && entry.path().extension() == ".txt")
      files.push_back(entry.path());
  if (failure || files.empty()) {
    error = folder.string() + ": keine Meldungsdatei (*.txt)";
    return false;
  }
  std::sort(files.begin(), files.end());
  std::unordered_map<int, std::string> from;  // the file of each number
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error = file.string() + ": nicht lesbar";
      return false;
    }
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
      int number = 0;
      std::string text;
      std::string lineError;
      if (!ParseLine(line, number, text, lineError)) {
        if (lineError.empty()) continue;
        error = file.string() + ", Zeile " + std::to_string(lineNo) + ": " + lineError;
        return false;
      }
      auto [known, added] = from.emplace(number, file.filename().string());
      if (!added) {
        error = file.string() + ", Zeile " + std::to_string(lineNo) + ": Meldung " +
                std::to_string(number) + " steht schon in " + known->second;
        return false;
      }
      texts.emplace(number, std::move(text));
    }
  }
  return true;
}

bool IsBlankText(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string FormatDetail(const char* format, va_list args) {
  if (!format) return {};
  va_list sizing;
  va_copy(sizing, args);
  int length = std::vsnprintf(nullptr, 0, format, sizing);
  va_end(sizing);
  if (length <= 0) return {};
  std::string detail(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(detail.data(), detail.size(), format, args);
  detail.resize(static_cast<std::size_t>(length));
  return detail;
}

}  // namespace

namespace kvi {

bool LoadMessages(const std::filesystem::path& folder, std::string* error) {
  std::unordered_map<int, std::string> texts;
  std::string reason;
  if (!ReadMessages(folder, texts, reason)) {
    if (error) *error = reason;
    return false;
  }
  MessageTable& table = Table();
  table.texts = std::move(texts);
  table.loaded = true;
  return true;
}

const char* MessageText(int number) {
  MessageTable& table = Table();
  if (!table.loaded) {
    // A build whose folder can not be read shows every message as unknown; the tests and the
    // host read the folder themselves and report why.
    LoadMessages(KVI_MESSAGES_DIR, nullptr);
    table.loaded = true;
  }
  auto found = table.texts.find(number);
  return found == table.texts.end() ? "" : found->second.c_str();
}

}  // namespace kvi

extern "C" {

int _ErrorMessage(HWND owner, int reserved1, int reserved2, int number, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string detail = FormatDetail(format, args);
  va_end(args);

  std::string text = kvi::MessageText(number);
  if (text.empty()) text = kUnknownMessage;
  if (IsBlankText(detail))
    text += '.';
  else
    text += ": " + Trimmed(detail);

  kvi::JournalEntry entry;
  entry.kind = kvi::JournalEntry::Kind::Message;
  entry.number = number;
  entry.text = std::move(text);
  entry.window = owner;
  // Shown after the unit's end where a guarded step holds the office's write lock
  // (calljournal/running_call.h).
  if (!kvi::KastenAufschieben(
          [entry]() mutable { kvi::Journal::Instance().Record(std::move(entry)); }))
    kvi::Journal::Instance().Record(std::move(entry));
  return IDOK;
}

}  // extern "C"
