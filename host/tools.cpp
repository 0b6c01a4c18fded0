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
//   run PROGRAM "COMMAND LINE"   runs dbpathfix or mailquit on the scenario's root; prints its
//                                exit code and what it showed
//   otherwindow NAME "TEXT" [parent=NAME] [id=N] [kind=check|list|button|static] [items=N]
//               [appear=N] [vanish=N]
//                                a window of another program (winapi/desktop.h), found by NAME
//                                as an argument of invoke
//   threadmessage paint|timer|NUMBER   a message in the thread's queue
//   computer NAME | -            the computer's name, or none
//   disk ROOT "SPC BPS FREE ALL" a disk: sectors per cluster, bytes per sector, clusters
//   drive X: "\\SERVER\SHARE" a mapped network drive
//   keyseed N                    the seed of the content container's keys
//   xcall F K ARG ...            calls the export F that takes a mask and an argument list of its
//                                own (no argument string) on mask K, with the arguments of invoke
//                                after it ("&NAME[N]=VALUE": an array of N numbers, each VALUE);
//                                runs under the check of every call as a call statement does
//
// More argument forms of invoke: "book:KEY|PATCH|NAME" for a content record (1835 bytes),
// "header:COUNT|LENGTH|TIME" for a content list's header; "&NAME" for a window, a block or a
// record that the export hands out (printed: the window by its name, a block as its size, a
// record as "KEY|PATCH|NAME").
#include <algorithm>
#include <cerrno>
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
#include "feecalc32/exports.h"
#include "host/scenario.h"
#include "mailquit/mail_client.h"
#include "owl/owl.h"
#include "setupaux32/exports.h"
#include "setupdlg32/exports.h"
#include "setuputil32/exports.h"
#include "sysprobe32/exports.h"
#include "uncpath32/exports.h"
#include "winapi/desktop.h"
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
  std::size_t next = 0;
  std::function<HWND(const std::string&)> window = {};
  std::function<std::string(HWND)> windowName = {};
  CKVI_Window* mask = nullptr;  // the mask of an xcall, named by its word
  std::vector<std::shared_ptr<void>> keep = {};
  std::vector<std::function<std::string()>> after = {};
  std::string error = {};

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

// The largest SIZE of a buffer, a block of bytes or an array of numbers: the exports' buffers are
// a few hundred bytes to a few kilobytes; a larger size is a typing error, refused with a message
// before anything is made for it.
constexpr std::size_t kGroessterPuffer = 1 << 20;

// SIZE as the scenario writes it: decimal digits from 1 to kGroessterPuffer; 0 otherwise.
std::size_t Groesse(const std::string& text) {
  if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const std::size_t size = std::stoul(text);
  return size <= kGroessterPuffer ? size : 0;
}

// False for a word that is no reference, and for one whose SIZE is no size (`badSize`).
bool ParseReference(const std::string& word, Reference& reference, bool& badSize) {
  badSize = false;
  if (word.empty() || word[0] != '&') return false;
  std::size_t eq = word.find('=');
  std::string head = word.substr(1, eq == std::string::npos ? std::string::npos : eq - 1);
  if (eq != std::string::npos) reference.value = word.substr(eq + 1);
  std::size_t open = head.find('[');
  if (open != std::string::npos && head.back() == ']') {
    reference.size = Groesse(head.substr(open + 1, head.size() - open - 2));
    badSize = reference.size == 0;
    head.resize(open);
  }
  reference.name = head;
  return !head.empty() && !badSize;
}

// The next word as a reference "&NAME[SIZE][=VALUE]" (with `sized`, SIZE must be given): false
// for "null", and for a word of another form, which is an error.
bool NextReference(Arguments& a, Reference& r, bool sized) {
  const std::string& word = a.Next();
  if (word == "null") return false;
  bool badSize = false;
  if (!ParseReference(word, r, badSize) || (sized && r.size == 0)) {
    a.error = badSize
                  ? "GRÖSSE von 1 bis " + std::to_string(kGroessterPuffer) + " erwartet: " + word
              : sized ? "&NAME[GRÖSSE] erwartet: " + word
                      : "&NAME[=WERT] erwartet: " + word;
    return false;
  }
  return true;
}

// A number argument: a decimal (with a point) for a floating type, else a whole number in
// decimal or, with 0x, hexadecimal; a word that is none ("1O") is an error of the statement.
template <class T>
T Numeric(Arguments& a, const std::string& word) {
  char* end = nullptr;
  errno = 0;
  T value{};
  if constexpr (std::is_floating_point_v<T>)
    value = static_cast<T>(std::strtod(word.c_str(), &end));
  else
    value = static_cast<T>(std::strtoll(word.c_str(), &end, 0));
  if ((word.empty() || *end || errno) && a.error.empty()) a.error = "Zahl erwartet: " + word;
  return value;
}

template <class T>
struct Convert;

template <class T>
requires std::is_arithmetic_v<T>
struct Convert<T> {
  static T From(Arguments& a) { return Numeric<T>(a, a.Next()); }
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
    Reference r;
    if (!NextReference(a, r, true)) return nullptr;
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

// A number that the export reads and writes: "&NAME=VALUE"; "&NAME[N]=VALUE" an array of N
// numbers, each VALUE at first. Printed as numbers, an amount with its decimals.
template <class T>
requires std::is_arithmetic_v<T>
struct Convert<T*> {
  static T* From(Arguments& a) {
    Reference r;
    if (!NextReference(a, r, false)) return nullptr;
    const T value = r.value.empty() ? T{} : Numeric<T>(a, r.value);
    auto numbers = std::make_shared<std::vector<T>>(std::max<std::size_t>(r.size, 1), value);
    a.keep.push_back(numbers);
    a.after.push_back([numbers, name = r.name] {
      std::string shown;
      for (T number : *numbers)
        shown +=
            " " + (std::is_floating_point_v<T> ? Amount(static_cast<double>(number))
                                               : std::to_string(static_cast<long long>(number)));
      return name + " =" + shown;
    });
    return numbers->data();
  }
};

// The mask a call works on: the one the statement named (its word is passed over).
template <>
struct Convert<CKVI_Window*> {
  static CKVI_Window* From(Arguments& a) {
    const std::string& word = a.Next();
    if (!a.mask && a.error.empty()) a.error = "unbekannte Maske " + word;
    return a.mask;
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

// A content record (1835 bytes: key at 0, patch level at 530, display name at 1574) or a list
// header (12 bytes) that the export reads.
constexpr std::size_t kBuch = 1835;

void Zahl(std::vector<unsigned char>& bytes, std::size_t at, long value) {
  const auto number = static_cast<int32_t>(value);
  std::memcpy(bytes.data() + at, &number, sizeof number);
}

std::vector<std::string> Teile(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

template <>
struct Convert<const unsigned char*> {
  static const unsigned char* From(Arguments& a) {
    const std::string word = FromUtf8(a.Next());
    if (word == "null") return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    if (word.rfind("book:", 0) == 0) {
      std::vector<std::string> p = Teile(word.substr(5));
      p.resize(3);
      bytes->assign(kBuch, 0);
      std::memcpy(bytes->data(), p[0].data(), std::min<std::size_t>(p[0].size(), 529));
      Zahl(*bytes, 530, p[1].empty() ? 0 : Numeric<int32_t>(a, p[1]));
      std::memcpy(bytes->data() + 1574, p[2].data(), std::min<std::size_t>(p[2].size(), 259));
    } else if (word.rfind("header:", 0) == 0) {
      std::vector<std::string> p = Teile(word.substr(7));
      p.resize(3);
      bytes->assign(12, 0);
      for (std::size_t i = 0; i < 3; ++i)
        Zahl(*bytes, 4 * i, p[i].empty() ? 0 : Numeric<int32_t>(a, p[i]));
    } else {
      a.error = "book:... oder header:... erwartet: " + word;
      return nullptr;
    }
    a.keep.push_back(bytes);
    return bytes->data();
  }
};

template <>
struct Convert<const void*> {
  static const void* From(Arguments& a) { return Convert<const char*>::From(a); }
};

std::string BuchText(const unsigned char* record) {
  int32_t patch = 0;
  std::memcpy(&patch, record + 530, sizeof patch);
  const auto* text = reinterpret_cast<const char*>(record);
  return ToUtf8(std::string(text, strnlen(text, 530))) + "|" + std::to_string(patch) + "|" +
         ToUtf8(std::string(text + 1574, strnlen(text + 1574, 260)));
}

// A buffer of bytes that the export fills: "&NAME[SIZE]"; printed as a record (1835 bytes) or
// as the numbers of a header (12 bytes).
template <>
struct Convert<unsigned char*> {
  static unsigned char* From(Arguments& a) {
    Reference r;
    if (!NextReference(a, r, true)) return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>(r.size, 0);
    a.keep.push_back(bytes);
    a.after.push_back([bytes, name = r.name] {
      if (bytes->size() == kBuch) return name + " = " + BuchText(bytes->data());
      std::string numbers;
      for (std::size_t at = 0; at + 4 <= bytes->size(); at += 4) {
        int32_t value = 0;
        std::memcpy(&value, bytes->data() + at, 4);
        numbers += (numbers.empty() ? "" : " ") + std::to_string(value);
      }
      return name + " = " + numbers;
    });
    return bytes->data();
  }
};

// A block that the export hands out and the caller frees: "&NAME".
template <>
struct Convert<unsigned char**> {
  static unsigned char** From(Arguments& a) {
    Reference r;
    if (!NextReference(a, r, false)) return nullptr;
    auto block = std::make_shared<unsigned char*>(nullptr);
    a.keep.push_back(block);
    a.after.push_back([block, name = r.name] {
      std::string shown = name + (*block ? " = Block" : " = null");
      std::free(*block);
      *block = nullptr;
      return shown;
    });
    return block.get();
  }
};

// A window that the export hands out: "&NAME".
template <>
struct Convert<HWND*> {
  static HWND* From(Arguments& a) {
    Reference r;
    if (!NextReference(a, r, false)) return nullptr;
    auto window = std::make_shared<HWND>(nullptr);
    a.keep.push_back(window);
    a.after.push_back([window, name = r.name, namer = a.windowName] {
      return name + " = " + (*window ? namer(*window) : std::string("null"));
    });
    return window.get();
  }
};

// Handles and pointers that a scenario passes only as "null" (DllEntryPoint's instance and
// reserved pointer).
template <class T>
struct NullOnly {
  static T From(Arguments& a) {
    const std::string& word = a.Next();
    if (word != "null") a.error = "null erwartet: " + word;
    return nullptr;
  }
};
template <>
struct Convert<HINSTANCE__*> : NullOnly<HINSTANCE__*> {};
template <>
struct Convert<void*> : NullOnly<void*> {};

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
  static const std::map<std::string, Adapter> table = {
      SYSPROBE32_EXPORTS(KVI_HOST_EXPORT) SETUPDLG32_EXPORTS(KVI_HOST_EXPORT)
          SETUPAUX32_EXPORTS(KVI_HOST_EXPORT) SETUPUTIL32_EXPORTS(KVI_HOST_EXPORT)
              UNCPATH32_EXPORTS(KVI_HOST_EXPORT)};
  return table;
}

// The exports that take the mask and an argument list of their own (xcall).
#define KVI_HOST_MASK_EXPORT(name) {#name, &Adapt<decltype(&::name)>},

const std::map<std::string, Adapter>& MaskExports() {
  static const std::map<std::string, Adapter> table = {
      KVI_HOST_MASK_EXPORT(UpdateFile) KVI_HOST_MASK_EXPORT(UpdateStatisticsBRAGO)
          KVI_HOST_MASK_EXPORT(DeleteSP) KVI_HOST_MASK_EXPORT(DeleteSP2)
              KVI_HOST_MASK_EXPORT(KaViKorWriteFirstRnr) KVI_HOST_MASK_EXPORT(KaViKorWriteRVGPOS)
                  KVI_HOST_MASK_EXPORT(eConsultSend)};
  return table;
}

}  // namespace

// xcall F K ARG ...: the export F on mask K with its own arguments, converted afresh for each run
// of the call (the check of every call runs it again); prints the result and what the export left
// in the numbers it was handed.
bool Scenario::MaskExportCall(const Statement& s) {
  if (!Need(s, 3)) return false;
  auto adapter = MaskExports().find(s.words[1]);
  if (adapter == MaskExports().end()) return Fail("keine Aufrufform für ", s.words[1]);
  std::string shown = "xcall";
  for (std::size_t i = 1; i < s.words.size(); ++i) {
    const std::string& word = s.words[i];
    shown += word.empty() || word.find(' ') != std::string::npos ? " \"" + word + "\"" : " " + word;
  }
  std::string error;
  const bool done = Invoke(s, 3, shown, [&](CKVI_Window* mask, void* symbol) {
    Arguments a{s.words, 2};
    a.mask = mask;
    std::string result = adapter->second(symbol, a);
    if (a.error.empty() && a.next < s.words.size())
      a.error = "zu viele Argumente für " + s.words[1];
    if (!a.error.empty()) {
      error = a.error;
      return std::string("-");
    }
    for (const auto& print : a.after) result += "\n  " + print();
    return result;
  });
  if (!error.empty()) return Fail(error);
  return done;
}

bool Scenario::InvokeExport(const Statement& s) {
  if (!Need(s, 2)) return false;
  auto adapter = Exports().find(s.words[1]);
  if (adapter == Exports().end()) return Fail("keine Aufrufform für ", s.words[1]);
  void* symbol = Symbol(s.words[1]);
  if (!symbol) return false;
  Arguments a{s.words, 2};
  a.window = [this](const std::string& name) -> HWND {
    for (const auto& [className, window] : windows_)
      if (className == name) return window->GetHandle();
    auto other = others_.find(name);
    return other == others_.end() ? nullptr : other->second;
  };
  a.windowName = [this](HWND window) {
    for (const auto& [name, other] : others_)
      if (other == window) return name;
    return std::string("?");
  };
  std::string shown = "invoke";
  for (std::size_t i = 1; i < s.words.size(); ++i) shown += " " + s.words[i];
  out_ << "> " << shown << "\n";
  std::string result;
  WithChanges([&] {
    result = adapter->second(symbol, a);
    if (!a.error.empty() || a.next < s.words.size()) return;
    out_ << "= " << result << "\n";
    for (const auto& print : a.after) out_ << "  " << print() << "\n";
  });
  if (!a.error.empty()) return Fail(a.error);
  if (a.next < s.words.size()) return Fail("zu viele Argumente für ", s.words[1]);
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
    if (path.size() >= 2 && path[1] == ':') path.erase(0, 2);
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
      {"dbpathfix", &kvi::DbPfadKorrektur},
      {"mailquit", [](const char*) { return kvi::MailprogrammBeenden(); }}};
  auto program = programs.find(s.words[1]);
  if (program == programs.end()) return Fail("unbekanntes Programm ", s.words[1]);
  const std::string commandLine = FromUtf8(s.words[2]);
  out_ << "> run " << s.words[1] << " \"" << s.words[2] << "\"\n";
  WithChanges([&] { out_ << "= " << program->second(commandLine.c_str()) << "\n"; });
  return true;
}

bool Scenario::OtherWindow(const Statement& s) {
  if (!Need(s, 3)) return false;
  std::map<std::string, std::string> named;
  for (std::size_t i = 3; i < s.words.size(); ++i) {
    const std::size_t eq = s.words[i].find('=');
    if (eq == std::string::npos) return Fail("NAME=WERT erwartet: ", s.words[i]);
    named[s.words[i].substr(0, eq)] = s.words[i].substr(eq + 1);
  }
  HWND parent = nullptr;
  if (named.count("parent")) {
    auto it = others_.find(named["parent"]);
    if (it == others_.end()) return Fail("unbekanntes Fenster ", named["parent"]);
    parent = it->second;
  }
  bool numbers = true;
  auto number = [&](const char* key, int fallback) {
    long value = fallback;
    if (named.count(key) && !Whole(named[key], value)) numbers = false;
    return static_cast<int>(value);
  };
  const int id = number("id", 0), appear = number("appear", 0), vanish = number("vanish", -1),
            items = number("items", 0);
  if (!numbers) return false;
  HWND window = OpenOtherWindow(FromUtf8(s.words[2]), parent, id,
                                named.count("kind") ? named["kind"] : "static", appear, vanish);
  if (named.count("items")) SetOtherListItems(window, items);
  others_[s.words[1]] = window;
  return true;
}

bool Scenario::ThreadMessage(const Statement& s) {
  if (!Need(s, 2)) return false;
  const std::string& what = s.words[1];
  char* end = nullptr;
  const unsigned long number = std::strtoul(what.c_str(), &end, 0);
  const unsigned message = what == "paint"   ? WM_PAINT
                           : what == "timer" ? WM_TIMER
                           : what.empty() || *end || number > UINT32_MAX
                               ? 0
                               : static_cast<unsigned>(number);
  if (!message) return Fail("paint, timer oder eine Nachricht erwartet: ", what);
  PostThreadMessageToQueue(message);
  return true;
}

// computer NAME | disk ROOT "VALUES" | drive X: "SHARE" | keyseed N: settings of the workstation.
bool Scenario::MachineScript(const Statement& s) {
  const std::string& verb = s.words[0];
  ServiceScript& script = ServiceScript::Instance();
  auto upper = [](std::string text) {
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return text;
  };
  if (verb == "computer" || verb == "keyseed") {
    if (!Need(s, 2)) return false;
    const std::string value = FromUtf8(s.words[1]);
    script.Set(verb == "computer" ? "computer name" : "keyseed", value == "-" ? "" : value);
    return true;
  }
  if (!Need(s, 3)) return false;
  script.Set(verb + " " + upper(FromUtf8(s.words[1])), FromUtf8(s.words[2]));
  return true;
}

}  // namespace kvi::host
