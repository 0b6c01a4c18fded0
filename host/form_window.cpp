// Statements of the form window and of the frame windows that stay open after a call:
//   form create F | new F | open F | delete F
//                                  FRMCreateFormular (the window, kept as F, or null), FRMNew,
//                                  FRMCreate on F, FRMDeleteFormular on F
//   form printer F read | installed|default|set DEVICE DRIVER PORT
//                                  the default-printer methods of window F, called under their
//                                  C++ names as the host calls them: LeseDefaultDrucker (prints
//                                  the three texts), IstDruckerInstalliert, IstDefaultDrucker,
//                                  SetzeDefaultDrucker
//   formengine [selected=N] [clipboard=0|1] [changed=N] [pages=N]
//                                  what the user did in the form engine's form (its selected
//                                  objects, the clipboard, changes, pages); without settings
//                                  the state of the form opened last is printed
//   messages                       the host's message loop: the messages due by now (at) and
//                                  the queued user actions (dialog menu, size, close) go to the
//                                  open frame window, and what they did is printed
//   frame                          prints the open frame window: title, style, menu
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>

#include "formengine32/formengine32.h"
#include "host/scenario.h"
#include "owl/frame.h"
#include "owl/timed_events.h"

namespace kvi::host {
namespace {

using Create = void* (*)();
using Delete = void (*)(void*);
using CreateWindow = bool (*)(void*);

std::string Style(const TFrameWindow& frame) {
  if (frame.Attr.Style & WS_MAXIMIZE) return "maximiert";
  if (frame.Attr.Style & WS_MINIMIZE) return "minimiert";
  return "normal";
}

}  // namespace

void* Scenario::FormObject(const std::string& name) {
  for (auto& [n, object] : forms_)
    if (n == name) return object;
  Fail("unbekanntes Formular ", name);
  return nullptr;
}

bool Scenario::Form(const Statement& s) {
  if (!Need(s, 3)) return false;
  const std::string& verb = s.words[1];
  const std::string& name = s.words[2];
  if (verb == "printer") return FormPrinter(s);
  out_ << "> form " << verb << " " << name << "\n";
  bool done = true;
  WithChanges([&] { done = FormCall(verb, name); });
  return done;
}

bool Scenario::FormCall(const std::string& verb, const std::string& name) {
  if (verb == "create" || verb == "new") {
    void* symbol = Symbol(verb == "create" ? "FRMCreateFormular" : "FRMNew");
    if (!symbol) return false;
    void* object = reinterpret_cast<Create>(symbol)();
    out_ << "= " << (object ? "Formular" : "null") << "\n";
    if (object) forms_.emplace_back(name, object);
    return true;
  }
  if (verb == "open") {
    void* object = FormObject(name);
    void* symbol = object ? Symbol("FRMCreate") : nullptr;
    if (!symbol) return false;
    out_ << "= " << (reinterpret_cast<CreateWindow>(symbol)(object) ? 1 : 0) << "\n";
    return true;
  }
  if (verb == "delete") {
    void* object = FormObject(name);
    void* symbol = object ? Symbol("FRMDeleteFormular") : nullptr;
    if (!symbol) return false;
    reinterpret_cast<Delete>(symbol)(object);
    std::erase_if(forms_, [&](const auto& entry) { return entry.first == name; });
    return true;
  }
  return Fail("create, new, open, delete oder printer erwartet: ", verb);
}

bool Scenario::FormPrinter(const Statement& s) {
  // The methods' C++ names: bool CKVI_Formular::X(char*, char*, char*).
  static const std::map<std::string, std::string> methods = {
      {"read", "_ZN13CKVI_Formular18LeseDefaultDruckerEPcS0_S0_"},
      {"installed", "_ZN13CKVI_Formular21IstDruckerInstalliertEPcS0_S0_"},
      {"default", "_ZN13CKVI_Formular17IstDefaultDruckerEPcS0_S0_"},
      {"set", "_ZN13CKVI_Formular19SetzeDefaultDruckerEPcS0_S0_"},
  };
  if (!Need(s, 4)) return false;
  const std::string& verb = s.words[3];
  auto method = methods.find(verb);
  if (method == methods.end()) return Fail("read, installed, default oder set erwartet: ", verb);
  if (verb != "read" && !Need(s, 7)) return false;
  void* object = FormObject(s.words[2]);
  void* symbol = object ? Symbol(method->second) : nullptr;
  if (!symbol) return false;
  char texts[3][255] = {};
  for (int i = 0; verb != "read" && i < 3; ++i)
    std::snprintf(texts[i], sizeof texts[i], "%s", FromUtf8(s.words[4 + i]).c_str());
  out_ << "> form printer " << s.words[2] << " " << verb;
  for (std::size_t i = 4; i < s.words.size(); ++i) out_ << " \"" << s.words[i] << "\"";
  out_ << "\n";
  using Method = bool (*)(void*, char*, char*, char*);
  WithChanges([&] {
    const bool result = reinterpret_cast<Method>(symbol)(object, texts[0], texts[1], texts[2]);
    out_ << "= " << (result ? 1 : 0) << "\n";
    if (verb == "read")
      out_ << "  \"" << ToUtf8(texts[0]) << "\" \"" << ToUtf8(texts[1]) << "\" \""
           << ToUtf8(texts[2]) << "\"\n";
  });
  return true;
}

void Scenario::DeleteForms() {
  if (forms_.empty()) return;
  void* symbol = nullptr;
  for (void* library : libraries_)
    if ((symbol = dlsym(library, "FRMDeleteFormular"))) break;
  for (auto& [name, object] : forms_)
    if (symbol) reinterpret_cast<Delete>(symbol)(object);
  forms_.clear();
}

bool Scenario::FormEngineState(const Statement& s) {
  kvi::FormEngine& engine = kvi::FormEngine::Instance();
  if (s.words.size() == 1) {
    out_ << "> formengine\n";
    const kvi::EngineForm* form = engine.LastOpened();
    if (!form) {
      out_ << ToUtf8("  kein Formular geöffnet\n");
      return true;
    }
    out_ << "  #" << form->number << " \"" << ToUtf8(form->path) << "\" "
         << (form->open ? "offen" : "geschlossen") << ", Arbeitsmodus " << form->workMode
         << ", Eingabereihenfolge " << form->editOrderMode << ToUtf8(", geändert ")
         << form->changeFlag << ", Seiten " << form->pages << ", markiert " << form->selected
         << ", Zoom " << form->zoom << "\n";
    out_ << "  Drucker \"" << ToUtf8(form->printerName) << "\" an \"" << ToUtf8(form->printerPort)
         << "\", Modus " << form->printerMode << ", Schacht " << form->printerBin << ", Versatz "
         << engine.OffsetX() << " " << engine.OffsetY() << ", gedruckt " << form->prints << "\n";
    return true;
  }
  for (std::size_t i = 1; i < s.words.size(); ++i) {
    const std::string& word = s.words[i];
    std::size_t eq = word.find('=');
    if (eq == std::string::npos) return Fail("NAME=WERT erwartet: ", word);
    const std::string key = word.substr(0, eq);
    long number = 0;
    if (!Whole(word.substr(eq + 1), number)) return false;
    const int value = static_cast<int>(number);
    if (key == "selected")
      engine.SetSelected(value);
    else if (key == "clipboard")
      engine.SetClipboard(value != 0);
    else if (key == "changed")
      engine.SetChanged(value);
    else if (key == "pages")
      engine.SetPages(value);
    else
      return Fail("unbekannte Angabe ", key);
  }
  return true;
}

bool Scenario::Messages(const Statement&) {
  out_ << "> messages\n";
  WithChanges([] {
    kvi::PassTime(std::chrono::milliseconds(0));  // what has arrived by now comes first
    kvi::DeliverFrameActions();
  });
  return true;
}

bool Scenario::Frame(const Statement&) {
  out_ << "> frame\n";
  TFrameWindow* frame = TFrameWindow::Active();
  if (!frame) {
    out_ << "  kein Fenster offen\n";
    return true;
  }
  out_ << "  Fenster \"" << ToUtf8(frame->GetWindowText()) << "\" " << Style(*frame) << ", "
       << (frame->IsWindowVisible() ? "sichtbar" : "verborgen")
       << (frame->IsWindowEnabled() ? "" : ", gesperrt") << "\n";
  if (!frame->GetMenu()) {
    out_ << ToUtf8("  ohne Menü\n");
    return true;
  }
  out_ << ToUtf8("  Menü ") << frame->GetMenu()->GetId() << ":\n";
  for (const std::string& line : frame->GetMenu()->Describe()) {
    std::string shown = line;
    for (std::size_t tab; (tab = shown.find('\t')) != std::string::npos;)
      shown.replace(tab, 1, "<TAB>");
    out_ << "    " << ToUtf8(shown) << "\n";
  }
  return true;
}

}  // namespace kvi::host
