// Statements of the operating system, the plain exports and the messages that arrive in time:
//   system KEY=VALUE ...           the operating system of the workstation (winapi/system.h):
//                                  version=5.1.2600 platform=2 service="Service Pack 3"
//                                  producttype=1 suite=0x200 records=extended|plain|none
//                                  groups=administrators,powerusers remote=1 computer=NAME
//                                  client=NAME (client=- : the query fails) checkfails=1
//   export F [result=int|byte|hex|handle] ARG ...
//                                  calls plain export F of a loaded library with up to six
//                                  arguments: a number, text:TEXT, buffer:N[:TEXT] (N bytes
//                                  holding TEXT), size:N (a 32-bit number the call may change),
//                                  window:CLASS (a window of the host), null; prints the result,
//                                  and the buffers and sizes afterwards. A name that only a
//                                  library it depends on defines is an unknown function.
//   at MS spooler JOBS             after MS milliseconds the spooler reports JOBS jobs left to
//   at MS message NAME W L         the open frame window, or the registered message NAME arrives
//   at MS click ID                 there, or the user clicks control ID of the open modeless
//                                  dialog; delivered while time passes in a wait
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "host/scenario.h"
#include "owl/frame.h"
#include "owl/timed_events.h"
#include "winapi/services.h"
#include "winapi/system.h"

namespace kvi::host {
namespace {

using Export = intptr_t (*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);

bool Number(const std::string& text, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 0);
  return !text.empty() && *end == '\0';
}

}  // namespace

bool Scenario::System(const Statement& s) {
  if (!Need(s, 2)) return false;
  for (std::size_t i = 1; i < s.words.size(); ++i) {
    const std::string& word = s.words[i];
    std::size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return Fail("NAME=WERT erwartet: ", word);
    ServiceScript::Instance().Set(kvi::SystemSettingName(word.substr(0, eq)),
                                  FromUtf8(word.substr(eq + 1)));
  }
  return true;
}

bool Scenario::CallExport(const Statement& s) {
  if (!Need(s, 2)) return false;
  void* symbol = Symbol(s.words[1]);
  if (!symbol) return false;
  std::string resultKind = "int";
  struct Buffer {
    std::vector<char> bytes;
    std::vector<char> before;
  };
  std::vector<Buffer> buffers;
  std::vector<uint32_t> sizes;
  std::vector<std::string> texts;
  buffers.reserve(6);
  sizes.reserve(6);
  texts.reserve(6);
  std::vector<intptr_t> arguments;
  std::string shown = "export " + s.words[1];
  for (std::size_t i = 2; i < s.words.size(); ++i) {
    const std::string& word = s.words[i];
    shown += " " + word;
    long long number = 0;
    if (word.rfind("result=", 0) == 0) {
      resultKind = word.substr(7);
      continue;
    }
    if (arguments.size() == 6) return Fail("höchstens sechs Argumente: ", word);
    if (word == "null") {
      arguments.push_back(0);
    } else if (word.rfind("text:", 0) == 0) {
      texts.push_back(FromUtf8(word.substr(5)));
      arguments.push_back(reinterpret_cast<intptr_t>(texts.back().c_str()));
    } else if (word.rfind("buffer:", 0) == 0) {
      std::string rest = word.substr(7);
      std::size_t colon = rest.find(':');
      if (!Number(rest.substr(0, colon), number) || number <= 0 || number > 4096)
        return Fail("Puffergröße erwartet: ", word);
      Buffer buffer;
      buffer.bytes.assign(static_cast<std::size_t>(number), '\0');
      if (colon != std::string::npos) {
        std::string text = FromUtf8(rest.substr(colon + 1));
        std::memcpy(buffer.bytes.data(), text.data(),
                    std::min(text.size(), buffer.bytes.size() - 1));
      }
      buffer.before = buffer.bytes;
      buffers.push_back(std::move(buffer));
      arguments.push_back(reinterpret_cast<intptr_t>(buffers.back().bytes.data()));
    } else if (word.rfind("size:", 0) == 0) {
      if (!Number(word.substr(5), number)) return Fail("Zahl erwartet: ", word);
      sizes.push_back(static_cast<uint32_t>(number));
      arguments.push_back(reinterpret_cast<intptr_t>(&sizes.back()));
    } else if (word.rfind("window:", 0) == 0) {
      HWND found = nullptr;
      for (const auto& [className, window] : windows_)
        if (className == word.substr(7)) found = window->GetHandle();
      if (!found) return Fail("unbekanntes Fenster ", word);
      arguments.push_back(reinterpret_cast<intptr_t>(found));
    } else if (Number(word, number)) {
      arguments.push_back(static_cast<intptr_t>(number));
    } else {
      return Fail("unbekanntes Argument ", word);
    }
  }
  arguments.resize(6, 0);
  out_ << "> " << shown << "\n";
  intptr_t result = 0;
  WithChanges([&] {
    result = reinterpret_cast<Export>(symbol)(arguments[0], arguments[1], arguments[2],
                                              arguments[3], arguments[4], arguments[5]);
    char text[32];
    if (resultKind == "byte")
      std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(result & 0xFF));
    else if (resultKind == "hex")
      std::snprintf(text, sizeof text, "0x%X", static_cast<uint32_t>(result));
    else if (resultKind == "handle")
      std::snprintf(text, sizeof text, "%s", result ? "Handle" : "null");
    else
      std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(result));
    out_ << "= " << text << "\n";
    for (std::size_t b = 0; b < buffers.size(); ++b) {
      const Buffer& buffer = buffers[b];
      out_ << "  Puffer " << b + 1 << ": ";
      if (buffer.bytes == buffer.before) {
        out_ << ToUtf8("unverändert") << "\n";
        continue;
      }
      const char* data = buffer.bytes.data();
      out_ << "\"" << ToUtf8(std::string(data, strnlen(data, buffer.bytes.size()))) << "\"\n";
    }
    for (std::size_t z = 0; z < sizes.size(); ++z)
      out_ << ToUtf8("  Größe ") << z + 1 << ": " << sizes[z] << "\n";
  });
  return true;
}

// The longest delay of an event: a day. The longest wait of the system is far shorter; a delay
// beyond it would never arrive, and one near the clock's range would overflow it.
constexpr long long kLaengsteVerzoegerung = 24LL * 60 * 60 * 1000;

bool Scenario::At(const Statement& s) {
  if (!Need(s, 4)) return false;
  long long after = 0;
  if (!Number(s.words[1], after) || after < 0 || after > kLaengsteVerzoegerung)
    return Fail("Millisekunden von 0 bis " + std::to_string(kLaengsteVerzoegerung) + " erwartet: ",
                s.words[1]);
  const std::string& kind = s.words[2];
  long long number = 0;
  if (kind == "spooler") {
    if (!Number(s.words[3], number) || number < 0) return Fail("Zahl erwartet: ", s.words[3]);
    const auto jobs = static_cast<LPARAM>(number);
    kvi::ScheduleEvent(std::chrono::milliseconds(after), "Spooler " + s.words[3], [jobs] {
      TFrameWindow* frame = TFrameWindow::Active();
      if (frame) frame->HandleMessage(WM_SPOOLERSTATUS, 0, jobs);
      return frame != nullptr;
    });
    return true;
  }
  if (kind == "message") {
    long long wParam = 0, lParam = 0;
    if (!Need(s, 6) || !Number(s.words[4], wParam) || !Number(s.words[5], lParam))
      return Fail("Meldung NAME W L erwartet");
    const unsigned message = RegisterWindowMessageA(s.words[3].c_str());
    kvi::ScheduleEvent(
        std::chrono::milliseconds(after), "Meldung " + s.words[3], [message, wParam, lParam] {
          TFrameWindow* frame = TFrameWindow::Active();
          if (frame)
            frame->HandleMessage(message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
          return frame != nullptr;
        });
    return true;
  }
  if (kind == "click") {
    if (!Number(s.words[3], number) || number < INT_MIN || number > INT_MAX)
      return Fail("Steuerelement erwartet: ", s.words[3]);
    const int control = static_cast<int>(number);
    kvi::ScheduleEvent(std::chrono::milliseconds(after), "Klick auf " + s.words[3], [control] {
      TDialog* dialog = TDialog::ActiveModeless();
      TWindow* button = dialog ? dialog->GetDlgItem(control) : nullptr;
      if (!button || !button->IsWindowVisible() || !button->IsWindowEnabled()) return false;
      dialog->Command(control);
      return true;
    });
    return true;
  }
  return Fail("spooler, message oder click erwartet: ", kind);
}

}  // namespace kvi::host
