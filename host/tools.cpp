// Statements for the workstation and setup tools:
//   invoke NAME ARG ...          calls the export NAME of a loaded library with typed arguments:
//                                a number; a text (null: no text); a window: "null", a window
//                                of the host ("window" statement) by its class, or "installer",
//                                a window of the installer that is no window object here;
//                                "&NAME" or "&NAME=VALUE" for a number the export reads and
//                                writes; "&NAME[SIZE]" or "&NAME[SIZE]=TEXT" for a text buffer of
//                                SIZE bytes. Prints the result, then every number and buffer as
//                                the export left it, then what the call showed.
//   engine version ENTRY ...     the database engine's version answer ("7.60W 6.15N")
//   engine status STATUS ...     the statuses of its next calls, in order
//   engine records PATH REC ...  the records of a file ("106:4", "-"), btrieve/btrieve.h
//   inuse PATH                   a file that another process holds open
//   readonly PATH                a folder in which no file may be created
//   environment NAME VALUE       a variable of the environment (expanded registry values)
//   run PROGRAM "COMMAND LINE"   runs dbpathfix on the scenario's root; prints its exit code and
//                                what it showed
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "dbpathfix/path_fix.h"
#include "host/scenario.h"
#include "owl/owl.h"
#include "setupdlg32/exports.h"
#include "sysprobe32/exports.h"
#include "winapi/environment.h"
#include "winapi/files.h"
#include "winapi/services.h"

namespace kvi::host {
namespace {

// The installer's window: a handle of another program, no window object of this process.
HWND const kInstaller = reinterpret_cast<HWND>(0x4711);

// The arguments of one call while they are converted, and what is printed after it.
struct Arguments {
  const std::vector<std::string>& words;
  std::size_t next;
  std::function<HWND(const std::string&)> window;
  std::vector<std::shared_ptr<void>> keep;
  std::vector<std::function<std::string()>> after;
  std::string error;

  const std::string& Next() {
    static const std::string none;
    if (next >= words.size()) {
      if (error.empty()) error = "zu wenige Argumente";
      return none;
    }
    return words[next++];
  }
};

// "&NAME=VALUE" or "&NAME[SIZE]=TEXT": name, size (0 without) and value.
struct Reference {
  std::string name;
  std::size_t size = 0;
  std::string value;
};

bool ParseReference(const std::string& word, Reference& reference) {
  if (word.empty() || word[0] != '&') return false;
  std::size_t eq = word.find('=');
  std::string head = word.substr(1, eq == std::string::npos ? std::string::npos : eq - 1);
  if (eq != std::string::npos) reference.value = word.substr(eq + 1);
  std::size_t open = head.find('[');
  if (open != std::string::npos && head.back() == ']') {
    reference.size = std::strtoul(head.c_str() + open + 1, nullptr, 10);
    head.resize(open);
  }
  reference.name = head;
  return !head.empty();
}

template <class T>
struct Convert;

template <class T>
requires std::is_arithmetic_v<T>
struct Convert<T> {
  static T From(Arguments& a) {
    const std::string& word = a.Next();
    if constexpr (std::is_floating_point_v<T>)
      return static_cast<T>(std::strtod(word.c_str(), nullptr));
    else
      return static_cast<T>(std::strtoll(word.c_str(), nullptr, 0));
  }
};

template <>
struct Convert<const char*> {
  static const char* From(Arguments& a) {
    const std::string& word = a.Next();
    if (word == "null") return nullptr;
    auto text = std::make_shared<std::string>(FromUtf8(word));
    a.keep.push_back(text);
    return text->c_str();
  }
};

// A text buffer that the export fills: "&NAME[SIZE]=TEXT".
template <>
struct Convert<char*> {
  static char* From(Arguments& a) {
    const std::string& word = a.Next();
    if (word == "null") return nullptr;
    Reference r;
    if (!ParseReference(word, r) || r.size == 0) {
      a.error = "Puffer &NAME[GRÖSSE] erwartet: " + word;
      return nullptr;
    }
    auto buffer = std::make_shared<std::vector<char>>(r.size + 1, '\0');
    FromUtf8(r.value).copy(buffer->data(), r.size);
    a.keep.push_back(buffer);
    a.after.push_back([buffer, name = r.name] {
      return name + " = \"" +
             ToUtf8(std::string(buffer->data(), strnlen(buffer->data(), buffer->size()))) + "\"";
    });
    return buffer->data();
  }
};

// A number that the export reads and writes: "&NAME=VALUE".
template <class T>
requires std::is_arithmetic_v<T>
struct Convert<T*> {
  static T* From(Arguments& a) {
    const std::string& word = a.Next();
    if (word == "null") return nullptr;
    Reference r;
    if (!ParseReference(word, r)) {
      a.error = "Zahl &NAME[=WERT] erwartet: " + word;
      return nullptr;
    }
    auto number = std::make_shared<T>(static_cast<T>(std::strtoll(r.value.c_str(), nullptr, 0)));
    a.keep.push_back(number);
    a.after.push_back([number, name = r.name] {
      return name + " = " + std::to_string(static_cast<long long>(*number));
    });
    return number.get();
  }
};

template <>
struct Convert<HWND> {
  static HWND From(Arguments& a) {
    const std::string& word = a.Next();
    if (word == "null") return nullptr;
    if (word == "installer") return kInstaller;
    HWND window = a.window(word);
    if (!window) a.error = "unbekanntes Fenster " + word;
    return window;
  }
};

template <class R, class... A>
std::string CallWith(R (*function)(A...), Arguments& a) {
  // Braces convert the arguments from left to right.
  std::tuple<A...> values{Convert<A>::From(a)...};
  if (!a.error.empty()) return {};
  if constexpr (std::is_void_v<R>) {
    std::apply(function, values);
    return "-";
  } else {
    return std::to_string(static_cast<long long>(std::apply(function, values)));
  }
}

using Adapter = std::string (*)(void* symbol, Arguments& a);

template <class F>
std::string Adapt(void* symbol, Arguments& a) {
  return CallWith(reinterpret_cast<F>(symbol), a);
}

#define KVI_HOST_EXPORT(result, name, parameters) {#name, &Adapt<result(*) parameters>},

const std::map<std::string, Adapter>& Exports() {
  static const std::map<std::string, Adapter> table = {SYSPROBE32_EXPORTS(KVI_HOST_EXPORT)
                                                           SETUPDLG32_EXPORTS(KVI_HOST_EXPORT)};
  return table;
}

}  // namespace

bool Scenario::InvokeExport(const Statement& s) {
  if (!Need(s, 2)) return false;
  auto adapter = Exports().find(s.words[1]);
  if (adapter == Exports().end()) return Fail("keine Aufrufform für ", s.words[1]);
  void* symbol = Symbol(s.words[1]);
  if (!symbol) return false;
  Arguments a{s.words, 2, [this](const std::string& name) -> HWND {
                for (const auto& [className, window] : windows_)
                  if (className == name) return window->GetHandle();
                return nullptr;
              }};
  std::string shown = "invoke";
  for (std::size_t i = 1; i < s.words.size(); ++i) shown += " " + s.words[i];
  Snapshot before = Take();
  out_ << "> " << shown << "\n";
  std::string result = adapter->second(symbol, a);
  if (!a.error.empty()) return Fail(a.error);
  if (a.next < s.words.size()) return Fail("zu viele Argumente für ", s.words[1]);
  out_ << "= " << result << "\n";
  for (const auto& print : a.after) out_ << "  " << print() << "\n";
  PrintChanges(before);
  return true;
}

bool Scenario::EngineScript(const Statement& s) {
  if (!Need(s, 3)) return false;
  const std::string& what = s.words[1];
  ServiceScript& script = ServiceScript::Instance();
  auto rest = [&s](std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < s.words.size(); ++i)
      text += (text.empty() ? "" : " ") + FromUtf8(s.words[i]);
    return text;
  };
  if (what == "version") {
    script.Set("engine version", rest(2) == "-" ? "" : rest(2));
  } else if (what == "status") {
    for (std::size_t i = 2; i < s.words.size(); ++i)
      script.Answer("BTRCALL", {{"status", s.words[i]}});
  } else if (what == "records") {
    std::string path = FromUtf8(s.words[2]);
    for (char& c : path)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    script.Set("engine records " + path, rest(3));
  } else {
    return Fail("version, status oder records erwartet: ", what);
  }
  return true;
}

bool Scenario::FileMark(const Statement& s) {
  if (!Need(s, 2)) return false;
  const std::string path = FromUtf8(s.words[1]);
  if (s.words[0] == "inuse")
    MarkFileInUse(path);
  else
    MarkFolderReadOnly(path);
  return true;
}

bool Scenario::Environment(const Statement& s) {
  if (!Need(s, 3)) return false;
  SetEnvironmentVariable(FromUtf8(s.words[1]), FromUtf8(s.words[2]));
  return true;
}

bool Scenario::RunProgram(const Statement& s) {
  if (!Need(s, 3)) return false;
  static const std::map<std::string, int (*)(const char*)> programs = {
      {"dbpathfix", &kvi::DbPfadKorrektur}};
  auto program = programs.find(s.words[1]);
  if (program == programs.end()) return Fail("unbekanntes Programm ", s.words[1]);
  const std::string commandLine = FromUtf8(s.words[2]);
  out_ << "> run " << s.words[1] << " \"" << s.words[2] << "\"\n";
  Snapshot before = Take();
  out_ << "= " << program->second(commandLine.c_str()) << "\n";
  PrintChanges(before);
  return true;
}

}  // namespace kvi::host
