#include "host/scenario.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <utility>

#include "common/gate.h"
#include "costcalc32/fees/notary_tables.h"
#include "feecalc32/fees/fee_tables.h"
#include "history32/history32.h"
#include "host/hex_bytes.h"
#include "isamdb/engine.h"
#include "isamdb/fixture.h"
#include "isamdb/words.h"
#include "maskfield32/maskfield32.h"
#include "officecore3/office_move.h"
#include "officecore3/officecore3.h"
#include "owl/actions.h"
#include "uibase3/uibase3.h"
#include "winapi/desktop.h"
#include "winapi/files.h"
#include "winapi/journal.h"
#include "winapi/paths.h"
#include "winapi/registry.h"
#include "winapi/services.h"

namespace kvi::host {

std::string ToUtf8(const std::string& cp1252) {
  return isam::Cp1252ToUtf8(cp1252);
}
std::string FromUtf8(const std::string& utf8) {
  return isam::Utf8ToCp1252(utf8);
}

std::string Visible(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == '\r') {
      text += "<CR>";
    } else if (byte == '\n') {
      text += "<LF>";
    } else if (byte == '\t') {
      text += "<TAB>";
    } else if (byte == 0) {
      text += "<NUL>";
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02x>", byte);
      text += hex;
    } else {
      text += c;
    }
  }
  return text;
}

namespace {

using MaskFunction = int (*)(CKVI_Window*, int, const char*);
using DoubleMaskFunction = double (*)(CKVI_Window*, int, const char*);
using MessageHook = int (*)(CKVI_Window*, unsigned, unsigned, long, const char*);
using EventHook = int (*)(CKVI_Window*, int, unsigned, int, const char*);

// key=value words after the fixed ones.
std::map<std::string, std::string> Named(const std::vector<std::string>& words, std::size_t from) {
  std::map<std::string, std::string> named;
  for (std::size_t i = from; i < words.size(); ++i) {
    auto eq = words[i].find('=');
    if (eq != std::string::npos && eq > 0) named[words[i].substr(0, eq)] = words[i].substr(eq + 1);
  }
  return named;
}

bool ParseKind(const std::string& word, FieldKind& kind) {
  static const std::map<std::string, FieldKind> kinds = {
      {"text", FieldKind::Text},           {"double", FieldKind::Double},
      {"long", FieldKind::Long},           {"date", FieldKind::Date},
      {"byte", FieldKind::Byte},           {"list", FieldKind::List},
      {"multilist", FieldKind::MultiList}, {"combo", FieldKind::Combo},
      {"button", FieldKind::Button},       {"lfd", FieldKind::Control},
      {"check", FieldKind::Byte}};  // a check box: ticked when its byte is 1
  auto it = kinds.find(word);
  if (it == kinds.end()) return false;
  kind = it->second;
  return true;
}

int ParseAnswer(const std::string& word) {
  if (word == "Ja") return IDYES;
  if (word == "Nein") return IDNO;
  if (word == "OK") return IDOK;
  if (word == "Abbrechen") return IDCANCEL;
  return 0;
}

}  // namespace

// A number as a clerk reads it: two decimals unless more are needed (up to six).
std::string Amount(double value) {
  std::string text;
  for (int decimals = 2; decimals <= 6; ++decimals) {
    text = kvi::FixedText(value, decimals);
    if (std::fabs(std::strtod(text.c_str(), nullptr) - value) < 1e-9) break;
  }
  return text;
}

struct Scenario::Snapshot {
  struct Field {
    std::string text;
    bool enabled = true;
    std::vector<std::string> lines;
    std::vector<int> selection;
    long longValue = 0;
  };
  std::vector<std::map<int, Field>> masks;
  std::vector<std::string> captions;
  std::vector<int> defaultButtons;
  std::vector<std::size_t> inputs;  // texts handed in so far, per mask
  HWND focus = nullptr;
  std::map<std::string, std::vector<std::size_t>> viewLines;  // per view: lines per table
};

Scenario::Scenario(Options options, std::ostream& out) : options_(std::move(options)), out_(out) {
  kvi::Journal::Instance().Clear();
  kvi::UserActions::Instance().Clear();
  kvi::ServiceScript::Instance().Clear();
  // Files, ini files and the registry of the run lie below its folder, as the office files do.
  kvi::FileRoot() = options_.workDir;
}

Scenario::~Scenario() {
  // Closing a mask frees what its integer fields carry (arrays the libraries left there), while
  // the library that made them is still loaded.
  for (auto& [name, mask] : masks_)
    for (const auto& [number, f] : mask->Fields())
      if (f->kind == FieldKind::Long) ReleaseCarried(static_cast<int32_t>(f->longValue));
  masks_.clear();
  DeleteForms();
  for (auto& [name, window] : windows_) {
    kvi::SetWindowClass(window->GetHandle(), nullptr);
    kvi::SetWindowNumber(window->GetHandle(), 0);
  }
  windows_.clear();
  for (auto& [name, handle] : handles_) ReleaseCarried(handle);
  // Whatever a library left registered elsewhere goes too, before its code is unloaded.
  kvi::ReleaseAllCarried();
  database_.reset();
  if (!runDictionary_.empty()) {
    std::error_code error;
    std::filesystem::remove_all(runDictionary_, error);
  }
  for (void* library : libraries_) dlclose(library);
  kvi::Journal::Instance().Clear();
  kvi::UserActions::Instance().Clear();
  kvi::ServiceScript::Instance().Clear();
  kvi::ResetClock();
  kvi::ClearFileMarks();
  kvi::ClearOtherWindows();
  kvi::FileRoot().clear();
}

bool Scenario::OpenDatabase() {
  if (database_) return true;
  DatabaseSettings settings;
  settings.server = options_.server;
  database_ = std::make_unique<CKVI_IsamKavi>(options_.workDir, options_.dictionaryDir, settings);
  return database_->IsOpen() || Fail("Datenbank nicht geöffnet: " + database_->OpenError());
}

CKVI_Window* Scenario::MaskByName(const std::string& name) {
  for (auto& [n, mask] : masks_)
    if (n == name) return mask.get();
  Fail("unbekannte Maske ", name);
  return nullptr;
}

namespace {

// True when `symbol` is defined by `library` itself. dlsym also finds what the libraries a
// deliverable depends on define (the C library's `nan`, the platform's functions): only the
// names that the loaded deliverables export may be called.
bool DefinedBy(void* library, void* symbol) {
  Dl_info info{};
  link_map* map = nullptr;
  return dladdr(symbol, &info) != 0 && info.dli_fname &&
         dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name &&
         std::strcmp(info.dli_fname, map->l_name) == 0;
}

}  // namespace

void* Scenario::Symbol(const std::string& name) {
  for (void* library : libraries_)
    if (void* symbol = dlsym(library, name.c_str()); symbol && DefinedBy(library, symbol))
      return symbol;
  Fail("unbekannte Funktion ", name);
  return nullptr;
}

std::string Scenario::WindowName(HWND handle) const {
  TWindow* window = TWindow::FromHandle(handle);
  if (!window) return "";
  for (const auto& [className, w] : windows_)
    if (w.get() == window) return className;
  for (const auto& [name, mask] : masks_) {
    if (mask.get() == window) return name;
    for (const auto& [number, f] : mask->Fields())
      if (f->control.get() == window) return name + "." + std::to_string(number);
  }
  return "Fenster \"" + ToUtf8(window->GetWindowText()) + "\"";
}

Scenario::Snapshot Scenario::Take() const {
  Snapshot snapshot;
  for (const auto& [name, mask] : masks_) {
    std::map<int, Snapshot::Field> fields;
    for (const auto& [number, f] : mask->Fields()) {
      Snapshot::Field s;
      char text[4096];
      CopyFromMask(mask.get(), 0, number, 0, sizeof text, text);
      s.text = text;
      s.enabled = f->control->IsWindowEnabled();
      s.longValue = f->longValue;
      if (auto* list = dynamic_cast<TListBox*>(f->control.get())) {
        s.lines = list->Items();
        int indexes[4096];
        int n = list->IsMultipleSelection() ? list->GetSelIndexes(indexes, 4096) : 0;
        s.selection.assign(indexes, indexes + n);
        if (!list->IsMultipleSelection()) s.selection.push_back(list->GetSelIndex());
        if (dynamic_cast<TComboBox*>(list)) s.text = list->GetWindowText();
      }
      fields[number] = std::move(s);
    }
    snapshot.masks.push_back(std::move(fields));
    snapshot.captions.push_back(mask->GetWindowText());
    snapshot.defaultButtons.push_back(mask->DefaultButton());
    snapshot.inputs.push_back(mask->Inputs().size());
  }
  snapshot.focus = GetFocus();
  for (const auto& [name, view] : views_) {
    std::vector<std::size_t> counts;
    for (const auto& table : view->Tables()) counts.push_back(table.lines.size());
    snapshot.viewLines[name] = counts;
  }
  return snapshot;
}

void Scenario::PrintChanges(const Snapshot& before) {
  for (std::size_t m = 0; m < masks_.size(); ++m) {
    const std::string& name = masks_[m].first;
    CKVI_Window& mask = *masks_[m].second;
    if (m < before.captions.size() && before.captions[m] != mask.GetWindowText())
      out_ << "  " << name << " Titel = \"" << ToUtf8(mask.GetWindowText()) << "\"\n";
    for (const auto& [number, f] : mask.Fields()) {
      const Snapshot::Field* old = nullptr;
      if (m < before.masks.size()) {
        auto it = before.masks[m].find(number);
        if (it != before.masks[m].end()) old = &it->second;
      }
      auto* list = dynamic_cast<TListBox*>(f->control.get());
      char text[4096];
      CopyFromMask(&mask, 0, number, 0, sizeof text, text);
      std::string shown = list && dynamic_cast<TComboBox*>(list) ? list->GetWindowText() : text;
      bool changed = !old || old->enabled != f->control->IsWindowEnabled();
      if (list) {
        int indexes[4096];
        std::vector<int> selection;
        if (list->IsMultipleSelection()) {
          int n = list->GetSelIndexes(indexes, 4096);
          selection.assign(indexes, indexes + n);
        } else {
          selection.push_back(list->GetSelIndex());
        }
        changed = changed || old->lines != list->Items() || old->selection != selection;
        if (dynamic_cast<TComboBox*>(list)) changed = changed || old->text != shown;
        if (!changed) continue;
        PrintMask(name, mask, number);
      } else {
        changed = changed || old->text != shown || old->longValue != f->longValue;
        if (!changed) continue;
        PrintMask(name, mask, number);
      }
    }
  }
  for (std::size_t m = 0; m < masks_.size(); ++m) {
    const std::string& name = masks_[m].first;
    CKVI_Window& mask = *masks_[m].second;
    const auto& inputs = mask.Inputs();
    for (std::size_t i = m < before.inputs.size() ? before.inputs[m] : 0; i < inputs.size(); ++i)
      out_ << "  " << name << "." << inputs[i].first << " Eingabe \"" << ToUtf8(inputs[i].second)
           << "\"\n";
    if (m < before.defaultButtons.size() && before.defaultButtons[m] != mask.DefaultButton())
      out_ << "  " << name << ToUtf8(" Standardschaltfläche ") << mask.DefaultButton() << "\n";
  }
  if (GetFocus() != before.focus) {
    std::string focus = WindowName(GetFocus());
    out_ << "  Fokus " << (focus.empty() ? "-" : focus) << "\n";
  }
  const auto& entries =
      kvi::Journal::Instance().Lines([this](HWND window) { return WindowName(window); });
  for (std::size_t i = journalSeen_; i < entries.size(); ++i)
    out_ << "  " << ToUtf8(entries[i]) << "\n";
  journalSeen_ = entries.size();
  for (const auto& [name, view] : views_) {
    auto it = before.viewLines.find(name);
    const auto& tables = view->Tables();
    for (std::size_t t = 0; t < tables.size(); ++t) {
      std::size_t from =
          (it != before.viewLines.end() && t < it->second.size()) ? it->second[t] : 0;
      if (from < tables[t].lines.size()) PrintDocView(name, *view, t, from);
    }
  }
}

void Scenario::WithChanges(const std::function<void()>& call) {
  Snapshot before = Take();
  // The engine lists the rows the call writes; a call inside another's watch is part of it.
  const bool watch = database_ && !database_->Engine().Watching();
  if (watch) database_->Engine().WatchWrites(true);
  call();
  PrintChanges(before);
  if (watch) {
    PrintRecords();
    if (options_.checkBytes) recordFindings_ = RecordTextsCut();
    database_->Engine().WatchWrites(false);
  }
}

void Scenario::PrintMask(const std::string& name, CKVI_Window& mask, int onlyField) {
  for (const auto& [number, f] : mask.Fields()) {
    if (onlyField >= 0 && number != onlyField) continue;
    std::string prefix = "  " + name + "." + std::to_string(number);
    if (!f->name.empty()) prefix += " (" + f->name + ")";
    std::string state = f->control->IsWindowEnabled() ? "" : " [gesperrt]";
    if (auto* list = dynamic_cast<TListBox*>(f->control.get())) {
      out_ << prefix << state << ": " << list->GetCount() << " Zeilen";
      if (auto* combo = dynamic_cast<TComboBox*>(list))
        out_ << ", Text \"" << ToUtf8(combo->GetWindowText()) << "\"";
      if (list->IsMultipleSelection()) {
        int indexes[4096];
        int n = list->GetSelIndexes(indexes, 4096);
        out_ << ", markiert";
        for (int i = 0; i < n; ++i) out_ << " " << indexes[i];
      } else {
        out_ << ", markiert " << list->GetSelIndex();
      }
      out_ << "\n";
      for (int i = 0; i < list->GetCount(); ++i) {
        char index[16];
        std::snprintf(index, sizeof index, "%4d", i);
        out_ << "    " << index << " |" << ToUtf8(list->Items()[i]) << "|\n";
      }
      continue;
    }
    if (f->kind == FieldKind::Control) {
      if (auto* lfd = dynamic_cast<CKVI_Lfd*>(f->control.get())) {
        out_ << prefix << ": Laufende Nummer, " << lfd->Calls().size() << " Aufrufe\n";
        for (const auto& call : lfd->Calls())
          out_ << "    " << call.operation << " \"" << ToUtf8(call.firstKey) << "\" \""
               << ToUtf8(call.lastKey) << "\" " << call.maskState << " " << call.fileNumber << "\n";
      }
      continue;
    }
    char text[4096];
    CopyFromMask(&mask, 0, number, 0, sizeof text, text);
    if (f->kind == FieldKind::Long && CarriedObject(static_cast<int32_t>(f->longValue))) {
      // A carried object: show what it holds where that is text, not its handle number.
      if (auto* s = CarriedAs<std::string>(static_cast<int32_t>(f->longValue)))
        out_ << prefix << state << " = Objekt \"" << ToUtf8(*s) << "\"\n";
      else
        out_ << prefix << state << " = Objekt\n";
      continue;
    }
    out_ << prefix << state << " = \"" << ToUtf8(text) << "\"\n";
  }
}

void Scenario::PrintDocView(const std::string& name, const TDocView& view, std::size_t table,
                            std::size_t fromLine) {
  const auto& t = view.Tables()[table];
  out_ << "  " << name << " Tabelle \"" << ToUtf8(t.name) << "\":\n";
  for (std::size_t i = fromLine; i < t.lines.size(); ++i)
    out_ << "    " << ToUtf8(t.lines[i]) << "\n";
}

long Scenario::ObjectParameter(const std::string& parameter, std::string& keep) {
  if (parameter.rfind("text:", 0) == 0) {
    keep = FromUtf8(parameter.substr(5));
    return reinterpret_cast<long>(keep.c_str());
  }
  if (parameter.rfind("history:", 0) == 0) {
    auto& history = histories_[parameter.substr(8)];
    if (!history) history = std::make_unique<CKVI_History>();
    return reinterpret_cast<long>(history.get());
  }
  long number = 0;
  if (!Whole(parameter, number, LONG_MIN, LONG_MAX)) return 0;
  return number;
}

const std::vector<Scenario::Entry>& Scenario::Statements() {
  static const std::vector<Entry> table = {
      {"load", &Scenario::Load},
      {"clock", &Scenario::Clock},
      {"user", &Scenario::User},
      {"database", &Scenario::Database},
      {"dictionary", &Scenario::HostTables, Block::UntilEnd},
      {"fixture", &Scenario::Fixture, Block::UntilEnd},
      {"office", &Scenario::Office, Block::RestOfLine},
      {"answer", &Scenario::Answer},
      {"mask", &Scenario::Mask},
      {"field", &Scenario::Field},
      {"set", &Scenario::Set},
      {"line", &Scenario::Line},
      {"lines", &Scenario::Lines, Block::UntilEnd},
      {"drop", &Scenario::DropLine},
      {"select", &Scenario::Select},
      {"state", &Scenario::State},
      {"docview", &Scenario::DocView},
      {"carry", &Scenario::Carry},
      {"hostrecord", &Scenario::HostRecord, Block::UntilEnd},
      {"dumprecord", &Scenario::ShowHostRecord},
      {"fordmb", &Scenario::ClaimBalances, Block::UntilEnd},
      {"zinsmb", &Scenario::InterestEntries, Block::UntilEnd},
      {"numbers", &Scenario::Numbers},
      {"call", &Scenario::Call},
      {"dcall", &Scenario::Call},
      {"hook", &Scenario::Hook},
      {"event", &Scenario::Event},
      {"fee", &Scenario::Fee},
      {"show", &Scenario::Show},
      {"table", &Scenario::Table},
      {"doc", &Scenario::Doc},
      {"echo", &Scenario::Echo},
      {"file", &Scenario::File, Block::UntilEnd},
      {"dump", &Scenario::Dump},
      {"registry", &Scenario::Registry},
      {"window", &Scenario::Window},
      {"dialog", &Scenario::Dialog},
      {"service", &Scenario::Service},
      {"library", &Scenario::Library},
      {"decoderkey", &Scenario::DecoderKey},
      {"password", &Scenario::Password},
      {"document", &Scenario::Document},
      {"fail", &Scenario::Failing},
      {"transfer", &Scenario::Transfer},
      {"invoke", &Scenario::InvokeExport},
      {"xcall", &Scenario::MaskExportCall},
      {"engine", &Scenario::EngineScript},
      {"inuse", &Scenario::FileMark},
      {"readonly", &Scenario::FileMark},
      {"environment", &Scenario::Environment},
      {"run", &Scenario::RunProgram},
      {"otherwindow", &Scenario::OtherWindow},
      {"threadmessage", &Scenario::ThreadMessage},
      {"computer", &Scenario::MachineScript},
      {"disk", &Scenario::MachineScript},
      {"drive", &Scenario::MachineScript},
      {"keyseed", &Scenario::MachineScript},
      {"form", &Scenario::Form},
      {"formengine", &Scenario::FormEngineState},
      {"messages", &Scenario::Messages},
      {"frame", &Scenario::Frame},
      {"system", &Scenario::System},
      {"export", &Scenario::CallExport},
      {"at", &Scenario::At},
      {"auswahl", &Scenario::SelectionListStatement},
      {"programm", &Scenario::HostProgram},
  };
  return table;
}

namespace {

const Scenario::Entry* FindStatement(const std::string& verb) {
  for (const auto& entry : Scenario::Statements())
    if (verb == entry.verb) return &entry;
  return nullptr;
}

}  // namespace

DateWordRead ReadDateWord(const std::string& word, std::chrono::year_month_day& date) {
  std::vector<std::string> parts(1);
  for (char c : word) {
    if (c == '.')
      parts.emplace_back();
    else if (c >= '0' && c <= '9')
      parts.back().push_back(c);
    else
      return DateWordRead::NoDate;
  }
  if (parts.size() != 3 || parts[0].empty() || parts[0].size() > 2 || parts[1].empty() ||
      parts[1].size() > 2 || parts[2].size() != 4)
    return DateWordRead::NoDate;
  namespace chr = std::chrono;
  date = chr::year_month_day{chr::year{std::stoi(parts[2])},
                             chr::month{static_cast<unsigned>(std::stoi(parts[1]))},
                             chr::day{static_cast<unsigned>(std::stoi(parts[0]))}};
  return date.ok() ? DateWordRead::Ok : DateWordRead::NoSuchDay;
}

bool Scenario::Fail(const std::string& text, const std::string& word) {
  error_ = ToUtf8(text) + word;
  return false;
}

bool Scenario::Need(const Statement& s, std::size_t count) {
  return s.words.size() >= count || Fail("zu wenige Angaben für ", s.words[0]);
}

bool Scenario::Whole(const std::string& word, long& value, long least, long most) {
  const char* begin = word.data() + (word.starts_with('+') ? 1 : 0);
  const char* end = word.data() + word.size();
  long number = 0;
  const auto [at, error] = std::from_chars(begin, end, number);
  if (word.empty() || error != std::errc() || at != end) return Fail("ganze Zahl erwartet: ", word);
  if (number < least || number > most)
    return Fail(
        "Zahl von " + std::to_string(least) + " bis " + std::to_string(most) + " erwartet: ", word);
  value = number;
  return true;
}

bool Scenario::FieldNumber(const std::string& word, int& number) {
  long value = 0;
  if (!Whole(word, value, 0, 0xFFFF)) return false;
  number = static_cast<int>(value);
  return true;
}

bool Scenario::SizeAndFill(std::map<std::string, std::string>& named, std::size_t largest,
                           const char* tooBig, std::size_t& size, unsigned char& fill) {
  long number = 0;
  if (named.count("size") && !Whole(named["size"], number, 0, LONG_MAX)) return false;
  if (static_cast<unsigned long>(number) > largest) return Fail(tooBig, named["size"]);
  size = static_cast<std::size_t>(number);
  fill = 0;
  if (!named.count("fill")) return true;
  const std::string& word = named["fill"];
  unsigned value = 0;
  const auto [at, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
  if (word.empty() || error != std::errc() || at != word.data() + word.size() || value > 0xFF)
    return Fail("Byte in Hexadezimalziffern erwartet: ", word);
  fill = static_cast<unsigned char>(value);
  return true;
}

bool Scenario::Decimal(const std::string& word, double& value) {
  const char* end = word.data() + word.size();
  double number = 0;
  const auto [at, error] = std::from_chars(word.data(), end, number);
  if (word.empty() || error != std::errc() || at != end || !std::isfinite(number))
    return Fail("Zahl erwartet: ", word);
  value = number;
  return true;
}

bool Scenario::Execute(const Statement& s) {
  const Entry* entry = FindStatement(s.words[0]);
  if (!entry) return Fail("unbekannte Anweisung ", s.words[0]);
  if (options_.moveTo && !moved_ && (s.words[0] == "call" || s.words[0] == "dcall") && database_ &&
      !database_->Engine().InTransaction() && !MoveDatabase())
    return false;
  return (this->*entry->handler)(s);
}

// The office as the scenario made it so far goes to the other store, and the run goes on there;
// the scripted failures of the database go along.
bool Scenario::MoveDatabase() {
  moved_ = true;
  const isam::Faults faults = database_->Engine().TestFaults();
  database_->Close();
  std::string error;
  if (!kvi::DatenbankUmziehen(
          {options_.workDir, options_.dictionaryDir, options_.server, *options_.moveTo},
          [](const std::string&) {}, &error))
    return Fail("Umzug der Datenbank: " + error);
  DatabaseSettings settings;
  settings.server = *options_.moveTo;
  if (!database_->Reopen(settings))
    return Fail("Datenbank nach dem Umzug nicht geöffnet: " + database_->OpenError());
  database_->Engine().TestFaults() = faults;
  return true;
}

// load NAME: loads libNAME.so from the library folder.
bool Scenario::Load(const Statement& s) {
  if (!Need(s, 2)) return false;
  auto path = options_.libraryDir / ("lib" + s.words[1] + ".so");
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return Fail(std::string("Bibliothek nicht geladen: ") + dlerror());
  libraries_.push_back(library);
  return true;
}

// clock DD.MM.YYYY [HH:MM]: sets today and now. A year of two digits is refused, as in every
// date the scenario writes.
bool Scenario::Clock(const Statement& s) {
  if (!Need(s, 2)) return false;
  const auto& w = s.words;
  namespace chr = std::chrono;
  chr::year_month_day date;
  switch (ReadDateWord(w[1], date)) {
    case DateWordRead::Ok:
      break;
    case DateWordRead::NoDate:
      return Fail("Datum TT.MM.JJJJ mit vierstelligem Jahr erwartet: ", w[1]);
    case DateWordRead::NoSuchDay:
      return Fail("kein gültiges Datum: ", w[1]);
  }
  long hh = 9, mm = 0;
  if (w.size() > 2) {
    const auto colon = w[2].find(':');
    if (colon == std::string::npos) return Fail("Uhrzeit erwartet: ", w[2]);
    if (!Whole(w[2].substr(0, colon), hh, 0, 23) || !Whole(w[2].substr(colon + 1), mm, 0, 59))
      return false;
  }
  kvi::SetClock(LocalTime{chr::local_days{date} + chr::hours{hh} + chr::minutes{mm}});
  return true;
}

// user NAME: the signed-on user.
bool Scenario::User(const Statement& s) {
  if (!Need(s, 2)) return false;
  kvi::CurrentSession().user = s.words[1];
  return true;
}

// database: opens the office database (the first statement that needs it does so too).
bool Scenario::Database(const Statement&) {
  return OpenDatabase();
}

// dictionary ... end: tables of the host's own data dictionary, in its format (dictionary/
// README.md), each beginning with its line "table NAME": the layouts that a mode leaves to the
// host and takes by name from its items. They join the shipped tables in this run's copy of the
// dictionary, beside the run folder; a name the dictionary holds already is refused, and the
// office database, which reads its dictionary as it opens, must not be open yet.
bool Scenario::HostTables(const Statement& s) {
  if (database_) return Fail("dictionary vor dem Öffnen der Datenbank angeben");
  std::error_code error;
  if (runDictionary_.empty()) {
    // Beside the run folder, removed with the run (also when the copy fails).
    const std::filesystem::path folder = options_.workDir.string() + ".dictionary";
    std::filesystem::remove_all(folder, error);
    runDictionary_ = folder;
    std::filesystem::create_directories(folder, error);
    std::filesystem::copy(options_.dictionaryDir, folder, error);
    if (error) return Fail("Datenwörterbuch nicht kopiert: " + error.message());
    options_.dictionaryDir = folder;
  }
  // One file for each table, named after it, as the dictionary keeps them.
  std::vector<std::pair<std::string, std::string>> tables;
  std::string before;  // comment lines above the first table
  std::istringstream lines(s.block);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string verb, name;
    words >> verb >> name;
    if (verb == "table" && !name.empty()) tables.emplace_back(name, std::exchange(before, ""));
    (tables.empty() ? before : tables.back().second) += line + "\n";
  }
  if (tables.empty()) return Fail("dictionary ohne Tabelle");
  for (const auto& [name, text] : tables) {
    const std::filesystem::path file = runDictionary_ / (name + ".table");
    if (std::filesystem::exists(file, error))
      return Fail("Tabelle steht schon im Datenwörterbuch: ", name);
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out.flush()) return Fail("Datenwörterbuch nicht geschrieben: " + file.string());
  }
  return true;
}

bool Scenario::LoadData(const std::string& text) {
  if (!OpenDatabase()) return false;
  std::string error;
  if (!isam::LoadFixture(*database_, FromUtf8(text), &error))
    return Fail("Daten nicht geladen: " + error);
  return true;
}

// fixture ... end: database fixture lines.
bool Scenario::Fixture(const Statement& s) {
  return LoadData(s.block);
}

// office FIELD=VALUE ...: the rest of the line, quotes and all, is one record of the office table.
bool Scenario::Office(const Statement& s) {
  // The currency the scenario gives the office: the explorer of calls tries the other.
  for (std::size_t i = 1; i < s.words.size(); ++i)
    if (s.words[i].starts_with("D_OF_KO_WAEHRUNG=")) currency_ = s.words[i].substr(17);
  return LoadData("table BUERO\n" + s.block);
}

// answer Ja Nein OK Abbrechen: answers for the next message boxes, in order.
bool Scenario::Answer(const Statement& s) {
  for (std::size_t i = 1; i < s.words.size(); ++i) {
    int answer = ParseAnswer(s.words[i]);
    if (!answer) return Fail("unbekannte Antwort ", s.words[i]);
    kvi::Journal::Instance().Answer(answer);
  }
  return true;
}

// mask K [parent=M] [caption="..."] [table=T]
bool Scenario::Mask(const Statement& s) {
  if (!Need(s, 2)) return false;
  auto named = Named(s.words, 2);
  CKVI_Window* parent = nullptr;
  if (named.count("parent") && !(parent = MaskByName(named["parent"]))) return false;
  auto mask =
      std::make_unique<CKVI_Window>(database_.get(), parent, FromUtf8(named["caption"]).c_str());
  if (named.count("table")) mask->SetTable(named["table"].c_str());
  masks_.emplace_back(s.words[1], std::move(mask));
  return true;
}

// field K N KIND [length=N] [decimals=N] [type=N] [flags=N] [name=X] [= value]
bool Scenario::Field(const Statement& s) {
  if (!Need(s, 4)) return false;
  const auto& w = s.words;
  CKVI_Window* mask = MaskByName(w[1]);
  FieldKind kind;
  if (!mask) return false;
  if (!ParseKind(w[3], kind)) return Fail("unbekannte Feldart ", w[3]);
  auto named = Named(w, 4);
  int number = 0;
  long length = 0, decimals = 2, type = 0, flags = 0;
  if (!FieldNumber(w[2], number) ||
      (named.count("length") && !Whole(named["length"], length, 0, 65535)) ||
      (named.count("decimals") && !Whole(named["decimals"], decimals, 0, 9)) ||
      (named.count("type") && !Whole(named["type"], type, 0, 65535)) ||
      (named.count("flags") && !Whole(named["flags"], flags, 0, 255)))
    return false;
  MaskField& f = mask->AddField(number, kind, static_cast<int>(length), named["name"].c_str());
  if (named.count("decimals")) f.decimals = static_cast<int>(decimals);
  f.type = static_cast<unsigned short>(type);
  f.flags = static_cast<unsigned char>(flags);
  if (kind == FieldKind::Control) {
    f.control = std::make_unique<CKVI_Lfd>(mask);
    CKVI_Window::JournalControl(f);
  }
  for (std::size_t i = 4; i + 1 < w.size(); ++i)
    if (w[i] == "=") {
      if (!TypedValue(w[1], f, w[i + 1])) return false;
      CopyToMask(mask, 0, f.number, 0, FromUtf8(w[i + 1]).c_str());
    }
  return true;
}

// set K N "value": types a value into a field.
bool Scenario::Set(const Statement& s) {
  if (!Need(s, 4)) return false;
  CKVI_Window* mask = MaskByName(s.words[1]);
  int number = 0;
  if (!mask || !FieldNumber(s.words[2], number)) return false;
  if (const MaskField* f = mask->Field(number); f && !TypedValue(s.words[1], *f, s.words[3]))
    return false;
  return CopyToMask(mask, 0, number, 0, FromUtf8(s.words[3]).c_str()) == 0 ||
         Fail("unbekanntes Feld ", s.words[2]);
}

bool Scenario::TypedValue(const std::string& maskName, const MaskField& f,
                          const std::string& word) {
  const std::string text = FromUtf8(word);
  if (text.find_first_not_of(' ') == std::string::npos) return true;
  const std::string feld = " für Feld " + maskName + "." + std::to_string(f.number) + ": ";
  switch (f.kind) {
    case FieldKind::Double:
      if (!ZahlLesen(text, "Der Wert", kJedeEndlicheZahl))
        return Fail("Betrag wie 1.234,56 erwartet" + feld, word);
      return true;
    case FieldKind::Long:
    case FieldKind::Byte: {
      const Zaehlbereich reach = f.kind == FieldKind::Byte ? Zaehlbereich{0, 255} : kJedeNummer;
      if (!AnzahlLesen(text, "Der Wert", reach))
        return Fail("ganze Zahl von " + std::to_string(reach.kleinste) + " bis " +
                        std::to_string(reach.groesste) + " erwartet" + feld,
                    word);
      return true;
    }
    case FieldKind::Date: {
      std::chrono::year_month_day date;
      switch (ReadDateWord(word, date)) {
        case DateWordRead::Ok:
          break;
        case DateWordRead::NoDate:
          return Fail("Datum TT.MM.JJJJ mit vierstelligem Jahr erwartet" + feld, word);
        case DateWordRead::NoSuchDay:
          return Fail("kein gültiges Datum" + feld, word);
      }
      if (!DatumLesen(text, "Das Datum"))
        return Fail("Datum vom 01.01.1900 bis 31.12.2079 erwartet" + feld, word);
      return true;
    }
    case FieldKind::Text:
      if (f.length > 0 && text.size() > static_cast<std::size_t>(f.length))
        return Fail("Text von höchstens " + std::to_string(f.length) + " Zeichen erwartet" + feld,
                    word);
      return true;
    default:
      return true;
  }
}

TListBox* Scenario::ListField(const Statement& s) {
  if (!Need(s, 3)) return nullptr;
  CKVI_Window* mask = MaskByName(s.words[1]);
  int number = 0;
  if (!mask || !FieldNumber(s.words[2], number)) return nullptr;
  MaskField* f = mask->Field(number);
  auto* list = f ? dynamic_cast<TListBox*>(f->control.get()) : nullptr;
  if (!list) Fail("kein Listenfeld ", s.words[2]);
  return list;
}

// line K N "text": appends one line to a list field.
// line K N "text" at=I: inserts it before line I (the lines from I on and their selection
// move down).
bool Scenario::Line(const Statement& s) {
  TListBox* list = ListField(s);
  if (!list || !Need(s, 4)) return false;
  const auto named = Named(s.words, 4);
  if (auto at = named.find("at"); at != named.end()) {
    long index = 0;
    if (!Whole(at->second, index, 0, list->GetCount())) return false;
    list->InsertString(FromUtf8(s.words[3]).c_str(), static_cast<int>(index));
    return true;
  }
  list->AddString(FromUtf8(s.words[3]).c_str());
  return true;
}

// drop K N I: deletes line I of a list field.
bool Scenario::DropLine(const Statement& s) {
  TListBox* list = ListField(s);
  long index = 0;
  if (!list || !Need(s, 4) || !Whole(s.words[3], index, 0, list->GetCount() - 1)) return false;
  list->DeleteString(static_cast<int>(index));
  return true;
}

// lines K N ... end: appends the block's lines to a list field.
bool Scenario::Lines(const Statement& s) {
  TListBox* list = ListField(s);
  if (!list) return false;
  std::istringstream in(s.block);
  std::string line;
  while (std::getline(in, line)) list->AddString(FromUtf8(line).c_str());
  return true;
}

// select K N INDEX...: selects lines of a list field; select K N none: selects none.
bool Scenario::Select(const Statement& s) {
  TListBox* list = ListField(s);
  if (!list) return false;
  if (s.words.size() == 4 && s.words[3] == "none") {
    list->ClearSelection();
    return true;
  }
  for (std::size_t i = 3; i < s.words.size(); ++i) {
    long line = 0;
    if (!Whole(s.words[i], line, -1, INT32_MAX)) return false;
    int index = static_cast<int>(line);
    if (list->IsMultipleSelection())
      list->SetSelIndexes(&index, 1, true);
    else
      list->SetSelIndex(index);
  }
  return true;
}

// state K N: the mask state; state K: prints it (a call that sets it shows nothing else).
bool Scenario::State(const Statement& s) {
  if (!Need(s, 2)) return false;
  CKVI_Window* mask = MaskByName(s.words[1]);
  if (!mask) return false;
  if (s.words.size() == 2)
    out_ << "> state " << s.words[1] << "\n  " << s.words[1] << " Maskenzustand "
         << mask->GetMaskState() << "\n";
  else if (long state = 0; Whole(s.words[2], state))
    mask->SetMaskState(static_cast<int>(state));
  else
    return false;
  return true;
}

// docview V [history=N]: a document view of a letter, the letter's history entry N (without
// it, the host's letters are numbered from 1 in the order they are opened). A view defined again
// is a new, empty one: the handle that carried the old view is released and forgotten, so that
// no field can reach the freed view.
bool Scenario::DocView(const Statement& s) {
  if (!Need(s, 2)) return false;
  int32_t entry = ++letters_;
  for (std::size_t i = 2; i < s.words.size(); ++i) {
    if (s.words[i].rfind("history=", 0) != 0) return Fail("unbekannte Angabe ", s.words[i]);
    long number = 0;
    if (!Whole(s.words[i].substr(8), number)) return false;
    entry = static_cast<int32_t>(number);
  }
  if (auto old = handles_.find(s.words[1]); old != handles_.end()) {
    ReleaseCarried(old->second);
    handles_.erase(old);
  }
  views_[s.words[1]] = std::make_unique<TDocView>(entry);
  return true;
}

// carry K N V: the handle of document view V in integer field N of mask K.
bool Scenario::Carry(const Statement& s) {
  if (!Need(s, 4)) return false;
  CKVI_Window* mask = MaskByName(s.words[1]);
  if (!mask) return false;
  auto view = views_.find(s.words[3]);
  if (view == views_.end()) return Fail("unbekannte Dokumentansicht ", s.words[3]);
  int number = 0;
  if (!FieldNumber(s.words[2], number)) return false;
  int32_t& handle = handles_[s.words[3]];
  if (!handle) handle = kvi::CarryRef(view->second.get());
  CopyValueToMask(mask, 0, number, KVI_TYPE_LONG, &handle);
  return true;
}

// numbers K N v1 v2 ...: a list of 32-bit numbers that the host built (record numbers of
// participants, a share table in cents) carried in integer field N of mask K.
bool Scenario::Numbers(const Statement& s) {
  if (!Need(s, 3)) return false;
  CKVI_Window* mask = MaskByName(s.words[1]);
  if (!mask) return false;
  int number = 0;
  if (!FieldNumber(s.words[2], number)) return false;
  std::vector<int32_t> zahlen;
  for (std::size_t i = 3; i < s.words.size(); ++i) {
    long wert = 0;
    if (!Whole(s.words[i], wert)) return false;
    zahlen.push_back(static_cast<int32_t>(wert));
  }
  int32_t handle = kvi::Carry(std::move(zahlen));
  CopyValueToMask(mask, 0, number, KVI_TYPE_LONG, &handle);
  RememberHandOver(s);
  return true;
}

// hostrecord K N [size=S] [fill=XX] ... end: a record of the host (a block of bytes placed as
// in `file PATH hex`, hex_bytes.h), carried in integer field N of mask K. A record carried in
// that field before is released.
bool Scenario::HostRecord(const Statement& s) {
  if (!Need(s, 3)) return false;
  CKVI_Window* mask = MaskByName(s.words[1]);
  if (!mask) return false;
  auto named = Named(s.words, 3);
  std::size_t size = 0;
  unsigned char fill = 0;
  if (!SizeAndFill(named, 1u << 16, "Satz zu groß: ", size, fill)) return false;
  std::string bytes;
  std::string error;
  if (!HexFileBytes(s.block, size, fill, bytes, error)) return Fail(error);
  int field = 0;
  if (!FieldNumber(s.words[2], field)) return false;
  int32_t old = 0;
  CopyMaskToValue(mask, 0, field, KVI_TYPE_LONG, &old);
  int32_t handle = kvi::Carry(kvi::CarriedArray<char>(bytes.begin(), bytes.end()));
  if (CopyValueToMask(mask, 0, field, KVI_TYPE_LONG, &handle) != 0) {
    ReleaseCarried(handle);
    return Fail("kein Feld ", s.words[2]);
  }
  if (kvi::CarriedAs<kvi::CarriedArray<char>>(old)) ReleaseCarried(old);
  RememberHandOver(s);
  return true;
}

// dumprecord K N: prints the host record carried in integer field N of mask K as lines of
// 16 hexadecimal bytes, or that the field carries none.
bool Scenario::ShowHostRecord(const Statement& s) {
  if (!Need(s, 3)) return false;
  CKVI_Window* mask = MaskByName(s.words[1]);
  if (!mask) return false;
  out_ << "> dumprecord " << s.words[1] << " " << s.words[2] << "\n";
  int field = 0;
  if (!FieldNumber(s.words[2], field)) return false;
  int32_t handle = 0;
  CopyMaskToValue(mask, 0, field, KVI_TYPE_LONG, &handle);
  const auto* record = kvi::CarriedAs<kvi::CarriedArray<char>>(handle);
  if (!record)
    out_ << "  kein Satz\n";
  else
    PrintHexBytes(out_, std::string(record->begin(), record->end()));
  return true;
}

// The call of an export F on mask K that a statement names by its words 1 and 2: prints the
// statement as `shown`, the result that `call` gives as text, and what the call changed.
bool Scenario::Invoke(const Statement& s, std::size_t words, const std::string& shown,
                      const std::function<std::string(CKVI_Window*, void*)>& call) {
  if (!Need(s, words)) return false;
  CKVI_Window* mask = MaskByName(s.words[2]);
  void* symbol = Symbol(s.words[1]);
  if (!mask || !symbol) return false;
  out_ << "> " << shown << "\n";
  RunCall(s, mask, symbol, call);
  return silentRun_ || ItemsNameFields(s, mask);
}

// call F K "args" [transaction] / dcall F K "args": calls a mask function (dcall: one returning
// a double). With "transaction" the host runs the call inside a transaction of the office
// database, as it does for the functions that store records: it starts one before the call,
// ends it after a result of 0 and drops it after any other result when it still runs; the
// output says how the transaction ended.
bool Scenario::Call(const Statement& s) {
  const auto& w = s.words;
  if (!Need(s, 4)) return false;
  const bool transaction = w.size() > 4 && w[4] == "transaction";
  if (w.size() > 4 && !transaction) return Fail("transaction erwartet: ", w[4]);
  if (transaction && !OpenDatabase()) return false;
  const std::string args = FromUtf8(w[3]);
  std::string ending;
  bool started = true;
  const bool done = Invoke(
      s, 4,
      w[0] + " " + w[1] + " " + w[2] + " \"" + w[3] + "\"" + (transaction ? " transaction" : ""),
      [&](CKVI_Window* mask, void* symbol) {
        if (transaction && database_->KVI_StartTransaction() != 0) {
          if (!silentRun_) started = false;
          return std::string("-");
        }
        std::string result;
        long number = 0;
        if (w[0] == "call") {
          number = reinterpret_cast<MaskFunction>(symbol)(mask, 0, args.c_str());
          result = std::to_string(number);
        } else {
          result = Amount(reinterpret_cast<DoubleMaskFunction>(symbol)(mask, 0, args.c_str()));
        }
        if (transaction) {
          std::string ended = EndTransaction(number == 0);
          if (!silentRun_) ending = ended;  // a run of the check prints nothing
        }
        return result;
      });
  if (!started) return Fail("Transaktion nicht begonnen");
  if (done && !ending.empty()) out_ << "  " << ending << "\n";
  return done;
}

std::string Scenario::EndTransaction(bool success) {
  if (!database_->Engine().InTransaction()) return "Transaktion abgebrochen";
  if (!success) {
    database_->KVI_AbortTransaction();
    return "Transaktion vom Host verworfen";
  }
  int status = database_->KVI_EndTransaction();
  return status == 0 ? "Transaktion abgeschlossen"
                     : "Transaktion nicht abgeschlossen: Status " + std::to_string(status);
}

// hook F K MESSAGE_NAME PARAMETER "args": calls a message hook with a registered message.
bool Scenario::Hook(const Statement& s) {
  const auto& w = s.words;
  if (!Need(s, 6)) return false;
  const unsigned message = RegisterWindowMessageA(w[3].c_str());
  std::string keep;
  const long lParam = ObjectParameter(w[4], keep);
  const std::string args = FromUtf8(w[5]);
  if (!Invoke(s, 6, "hook " + w[1] + " " + w[2] + " " + w[3] + " \"" + w[5] + "\"",
              [&](CKVI_Window* mask, void* symbol) {
                return std::to_string(
                    reinterpret_cast<MessageHook>(symbol)(mask, message, 0, lParam, args.c_str()));
              }))
    return false;
  for (const auto& [name, history] : histories_)
    if (history->SetCount())
      out_ << "  " << name << " Akte \"" << ToUtf8(history->AccountNo()) << "\" ("
           << history->SetCount() << "x)\n";
  return true;
}

// event F K CODE FIELD "args": calls an event hook with an event code and the identifier of the
// field that the event concerns.
bool Scenario::Event(const Statement& s) {
  const auto& w = s.words;
  if (!Need(s, 6)) return false;
  long code = 0, number = 0;
  if (!Whole(w[3], code) || !Whole(w[4], number, 0, UINT32_MAX)) return false;
  const auto field = static_cast<unsigned>(number);
  const std::string args = FromUtf8(w[5]);
  return Invoke(s, 6, "event " + w[1] + " " + w[2] + " " + w[3] + " " + w[4] + " \"" + w[5] + "\"",
                [&](CKVI_Window* mask, void* symbol) {
                  return std::to_string(
                      reinterpret_cast<EventHook>(symbol)(mask, code, field, 0, args.c_str()));
                });
}

// fee F VALUE...: a fee table double F(double) for each value.
bool Scenario::Fee(const Statement& s) {
  if (!Need(s, 3)) return false;
  FeeFunction fee = FeeTable(s.words[1]);
  if (!fee) return false;
  for (std::size_t i = 2; i < s.words.size(); ++i) {
    double value = 0;
    if (!Decimal(s.words[i], value)) return false;
    out_ << "  " << s.words[1] << "(" << Amount(value) << ") = " << Amount(fee(value)) << "\n";
  }
  return true;
}

// A fee table: one that a loaded library exports, else one that a deliverable keeps inside and
// the host prices with through the deliverable's linked core.
Scenario::FeeFunction Scenario::FeeTable(const std::string& name) {
  for (void* library : libraries_)
    if (void* symbol = dlsym(library, name.c_str()); symbol && DefinedBy(library, symbol))
      return reinterpret_cast<FeeFunction>(symbol);
  for (auto tables : {kvi::InternalFeeTables(), kvi::NotaryFeeTables()})
    for (const kvi::NamedFeeTable& table : tables)
      if (name == table.name) return table.table;
  Fail("unbekannte Funktion ", name);
  return nullptr;
}

// show K [N]: prints a mask (its fields, then its transfer definitions) or one field of it.
bool Scenario::Show(const Statement& s) {
  if (!Need(s, 2)) return false;
  const auto& w = s.words;
  CKVI_Window* mask = MaskByName(w[1]);
  if (!mask) return false;
  int only = -1;
  if (w.size() > 2 && !FieldNumber(w[2], only)) return false;
  out_ << "> show " << w[1] << (w.size() > 2 ? " " + w[2] : "") << "\n";
  PrintMask(w[1], *mask, only);
  if (w.size() > 2) return true;
  for (const TransferDefinition& t : mask->TransferDefinitions()) {
    out_ << "  " << w[1] << ToUtf8(" Übertragung ") << ToUtf8(t.name) << ": " << t.table << "/"
         << t.recordDefinition;
    for (const auto& [field, name] : t.pairs) out_ << " " << field << "=" << name;
    out_ << "\n";
  }
  return true;
}

// transfer K NAME TABLE RECORDDEFINITION [FIELD=RECORDFIELD ...]: declares a transfer definition
// on mask K that binds mask fields to record fields by name (a definition of that name is
// replaced). Table and record definition must be in the data dictionary.
bool Scenario::Transfer(const Statement& s) {
  if (!Need(s, 5) || !OpenDatabase()) return false;
  const auto& w = s.words;
  CKVI_Window* mask = MaskByName(w[1]);
  if (!mask) return false;
  if (database_->KVI_GetRecordLng(w[3].c_str(), w[4].c_str()) <= 0)
    return Fail("unbekannte Tabelle oder Satzart ", w[3] + "/" + w[4]);
  TransferDefinition definition{FromUtf8(w[2]), w[3], w[4], {}};
  for (std::size_t i = 5; i < w.size(); ++i) {
    auto eq = w[i].find('=');
    int field = 0;
    if (eq == std::string::npos || eq == 0) return Fail("FELD=SATZFELD erwartet: ", w[i]);
    if (!FieldNumber(w[i].substr(0, eq), field)) return false;
    definition.pairs.emplace_back(field, w[i].substr(eq + 1));
  }
  mask->AddTransferDefinition(std::move(definition));
  return true;
}

// table T [PATH]: prints a database table.
bool Scenario::Table(const Statement& s) {
  if (!Need(s, 2) || !OpenDatabase()) return false;
  const auto& w = s.words;
  std::string path = w.size() > 2 ? FromUtf8(w[2]) : "";
  out_ << "> table " << w[1] << (path.empty() ? "" : " " + w[2]) << "\n";
  std::string dump;
  std::string error;
  if (!isam::DumpTable(*database_, FromUtf8(w[1]), path, &dump, &error))
    return Fail("Tabelle nicht lesbar: " + error);
  std::istringstream in(dump);
  std::string line;
  while (std::getline(in, line)) out_ << "  " << ToUtf8(line) << "\n";
  return true;
}

// doc V: prints every table of a document view.
bool Scenario::Doc(const Statement& s) {
  if (!Need(s, 2)) return false;
  auto view = views_.find(s.words[1]);
  if (view == views_.end()) return Fail("unbekannte Dokumentansicht ", s.words[1]);
  out_ << "> doc " << s.words[1] << "\n";
  for (std::size_t t = 0; t < view->second->Tables().size(); ++t)
    PrintDocView(s.words[1], *view->second, t, 0);
  return true;
}

// echo WORDS: a comment that shows in the output.
bool Scenario::Echo(const Statement& s) {
  out_ << "#";
  for (std::size_t i = 1; i < s.words.size(); ++i) out_ << " " << s.words[i];
  out_ << "\n";
  return true;
}

// file PATH [crlf] ... end: a file below the root with the block's lines (ending in LF, or in
// CR LF with "crlf"); missing folders are made. file PATH hex [size=N] [fill=XX] ... end: a
// binary file from lines of placed values (hex_bytes.h).
bool Scenario::File(const Statement& s) {
  if (!Need(s, 2)) return false;
  std::filesystem::path path = kvi::MapBelowRoot(FromUtf8(s.words[1]));
  if (path.empty()) return Fail("Pfad außerhalb des Wurzelordners: ", s.words[1]);
  std::string bytes = FromUtf8(s.block);
  if (s.words.size() > 2 && s.words[2] == "hex") {
    auto named = Named(s.words, 3);
    std::string error;
    std::size_t size = 0;
    unsigned char fill = 0;
    if (!SizeAndFill(named, 1u << 20, "Datei zu groß: ", size, fill)) return false;
    if (!HexFileBytes(s.block, size, fill, bytes, error)) return Fail(error);
  } else if (s.words.size() > 2 && s.words[2] == "crlf") {
    std::string lines;
    for (char c : bytes) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    bytes = lines;
  }
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  return file.flush() ? true : Fail("Datei nicht geschrieben: ", s.words[1]);
}

// dump PATH [hex]: prints a file below the root byte for byte (PrintBytes), or as lines of 16
// hexadecimal bytes (PrintHexBytes). A folder is named as one.
bool Scenario::Dump(const Statement& s) {
  if (!Need(s, 2)) return false;
  const bool hex = s.words.size() > 2 && s.words[2] == "hex";
  out_ << "> dump " << s.words[1] << (hex ? " hex" : "") << "\n";
  std::filesystem::path path = kvi::MapBelowRoot(FromUtf8(s.words[1]));
  std::error_code error;
  if (!path.empty() && std::filesystem::is_directory(path, error)) {
    out_ << "  ist ein Ordner\n";
    return true;
  }
  std::ifstream file(path, std::ios::binary);
  if (path.empty() || !file) {
    out_ << "  fehlt\n";
    return true;
  }
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (hex)
    PrintHexBytes(out_, bytes);
  else
    PrintBytes(bytes);
  return true;
}

void Scenario::PrintBytes(const std::string& bytes) {
  // A line after each LF.
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    end = end == std::string::npos ? bytes.size() : end + 1;
    out_ << "  " << ToUtf8(Visible(bytes.substr(at, end - at))) << "\n";
    at = end;
  }
}

// registry [HKEY_CURRENT_USER\|HKEY_LOCAL_MACHINE\]KEY NAME VALUE [sz|expand|dword]: sets a
// registry value (below HKEY_LOCAL_MACHINE unless the key names the current user); a dword
// value is written in decimal. registry KEY readonly: the key (and every key below it) is not
// writable.
bool Scenario::Registry(const Statement& s) {
  if (!Need(s, 3)) return false;
  std::string key = FromUtf8(s.words[1]);
  const bool readOnly = s.words.size() == 3 && s.words[2] == "readonly";
  if (!readOnly && !Need(s, 4)) return false;
  HKEY root = HKEY_LOCAL_MACHINE;
  for (auto [prefix, handle] : {std::pair{"HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE},
                                std::pair{"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER}})
    if (key.rfind(prefix, 0) == 0) {
      root = handle;
      key = key.substr(std::strlen(prefix));
    }
  if (readOnly) {
    kvi::ProtectRegistryKey(root, key.c_str());
    return true;
  }
  std::string type = s.words.size() > 4 ? s.words[4] : "sz";
  std::string value = FromUtf8(s.words[3]);
  DWORD kind = REG_SZ;
  uint32_t number = 0;
  const BYTE* data = reinterpret_cast<const BYTE*>(value.c_str());
  DWORD size = static_cast<DWORD>(value.size() + 1);
  if (type == "expand") {
    kind = REG_EXPAND_SZ;
  } else if (type == "dword") {
    kind = REG_DWORD;
    long dword = 0;
    if (!Whole(value, dword, 0, UINT32_MAX)) return false;
    number = static_cast<uint32_t>(dword);
    data = reinterpret_cast<const BYTE*>(&number);
    size = sizeof number;
  } else if (type != "sz") {
    return Fail("unbekannte Werteart ", type);
  }
  HKEY opened = nullptr;
  LONG error =
      RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr);
  if (error == ERROR_SUCCESS) {
    error = RegSetValueExA(opened, FromUtf8(s.words[2]).c_str(), 0, kind, data, size);
    RegCloseKey(opened);
  }
  return error == ERROR_SUCCESS || Fail("Registrierung nicht geschrieben: ", s.words[1]);
}

// window CLASS [caption="..."] [number=N]: opens a window of the host under a window class
// (the information window "Auskunft"), which FindWindowA finds; the output names it by its
// class. With a number, a library finds it under that number (the host window of a form job).
bool Scenario::Window(const Statement& s) {
  if (!Need(s, 2)) return false;
  auto named = Named(s.words, 2);
  std::string caption = FromUtf8(named["caption"]);
  auto window = std::make_unique<TWindow>(nullptr, caption.c_str());
  kvi::SetWindowClass(window->GetHandle(), FromUtf8(s.words[1]).c_str(), caption.c_str());
  long number = 0;
  if (named.count("number") && !Whole(named["number"], number, 0, UINT32_MAX)) return false;
  if (named.count("number"))
    kvi::SetWindowNumber(window->GetHandle(), static_cast<uint32_t>(number));
  windows_.emplace_back(s.words[1], std::move(window));
  return true;
}

namespace {

// The first character of a line of a scenario (UTF-8) that Windows-1252 lacks, or the first byte
// that is no UTF-8, as "U+20AC" or "Byte 0xE4"; "" when every character has its byte.
std::string FremdesZeichen(const std::string& line) {
  if (ToUtf8(FromUtf8(line)) == line) return "";
  for (std::size_t i = 0; i < line.size();) {
    const auto b = static_cast<unsigned char>(line[i]);
    const std::size_t laenge = b < 0x80                ? 1
                               : b >= 0xC2 && b < 0xE0 ? 2
                               : b >= 0xE0 && b < 0xF0 ? 3
                               : b >= 0xF0 && b < 0xF5 ? 4
                                                       : 0;
    char text[32];
    if (laenge == 0 || i + laenge > line.size()) {
      std::snprintf(text, sizeof text, "Byte 0x%02X", b);
      return text;
    }
    const std::string zeichen = line.substr(i, laenge);
    if (ToUtf8(FromUtf8(zeichen)) != zeichen) {
      char32_t c = laenge == 1 ? b : b & (0x3F >> (laenge - 1));
      for (std::size_t k = 1; k < laenge; ++k) c = (c << 6) | (line[i + k] & 0x3F);
      std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
      return text;
    }
    i += laenge;
  }
  return "?";
}

}  // namespace

bool Scenario::RunLine(const std::string& line, int lineNo) {
  std::vector<std::string> words;
  if (!isam::SplitWords(line, words) || words.empty()) return false;
  // A statement that takes the rest of its line (office, ...) takes it here too.
  std::string block;
  const Entry* entry = FindStatement(words[0]);
  if (entry && entry->block == Block::RestOfLine)
    block = line.substr(line.find(words[0]) + words[0].size()) + "\n";
  return Execute(Statement{words, block, lineNo});
}

// The line of the scenario's last call of a mask function (0: none), blocks passed over as the
// run reads them.
int Scenario::LastCallLine(const std::string& text) {
  std::istringstream in(text);
  int lineNo = 0;
  int last = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words;
    if (!isam::SplitWords(line, words) || words.empty()) continue;
    const Entry* entry = FindStatement(words[0]);
    if (entry && entry->block == Block::UntilEnd) {
      while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "end") break;
      }
      continue;
    }
    if (IsMaskCall(words)) last = lineNo;
  }
  return last;
}

bool Scenario::Run(const std::string& text, const std::string& name) {
  if (options_.explore) LoadPending();
  // A character the system's code page lacks would reach the libraries as "?": the scenario
  // stops before its first statement, naming the line.
  {
    std::istringstream lines(text);
    int lineNo = 0;
    for (std::string line; std::getline(lines, line);) {
      ++lineNo;
      if (const std::string fremd = FremdesZeichen(line); !fremd.empty()) {
        out_ << name << ":" << lineNo << ": "
             << ToUtf8("Zeichen, das Windows-1252 nicht kennt (oder kein UTF-8): ") << fremd
             << "\n";
        return false;
      }
    }
  }
  if (options_.checkLastCall) lastCallLine_ = LastCallLine(text);
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words;
    if (!isam::SplitWords(line, words)) {
      out_ << name << ":" << lineNo << ": " << ToUtf8("Anführungszeichen nicht geschlossen")
           << "\n";
      return false;
    }
    if (words.empty()) continue;
    const Entry* entry = FindStatement(words[0]);
    std::string block;
    // The statement as the scenario wrote it, its block and "end" included.
    std::string source = line + "\n";
    if (entry && entry->block == Block::RestOfLine) {
      std::size_t at = line.find(words[0]) + words[0].size();
      block = line.substr(at) + "\n";
    }
    if (entry && entry->block == Block::UntilEnd) {
      int start = lineNo;
      bool ended = false;
      while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        source += line + "\n";
        if (line == "end") {
          ended = true;
          break;
        }
        block += line + "\n";
      }
      if (!ended) {
        out_ << name << ":" << start << ": \"end\" fehlt\n";
        return false;
      }
    }
    const Statement statement{words, block, lineNo};
    const bool ran = options_.explore && IsMaskCall(words) ? ExploreAndRun(statement, source)
                                                           : Execute(statement);
    if (!ran) {
      out_ << name << ":" << lineNo << ": " << error_ << "\n";
      return false;
    }
    if (options_.explore && !OnlyPrints(words)) sources_.emplace_back(lineNo, source);
  }
  return true;
}

// fail insert|update|delete TABLE STATUS [at=N]: the N-th next (else the next) insert, update or
// delete on TABLE answers STATUS and changes nothing. fail abort STATUS [at=N]: the N-th next
// abort of a transaction answers STATUS and undoes nothing; the transaction keeps running.
bool Scenario::Failing(const Statement& s) {
  if (!Need(s, 3) || !OpenDatabase()) return false;
  const auto& w = s.words;
  static const std::map<std::string, int> operations = {
      {"insert", ISAM_INSERT}, {"update", ISAM_UPDATE}, {"delete", ISAM_DELETE}};
  bool abort = w[1] == "abort";
  auto operation = operations.find(w[1]);
  if (!abort && operation == operations.end()) return Fail("unbekannte Operation ", w[1]);
  if (!abort && !Need(s, 4)) return false;
  const std::string& statusText = w[abort ? 2 : 3];
  long status = 0;
  if (!Whole(statusText, status, 1, INT32_MAX)) return false;
  auto named = Named(w, abort ? 3 : 4);
  long at = 1;
  if (named.count("at") && !Whole(named["at"], at, 1, INT32_MAX)) return false;
  isam::Faults& faults = database_->Engine().TestFaults();
  if (abort) {
    faults.FailAbort(static_cast<int>(status), static_cast<int>(at));
    return true;
  }
  if (!database_->Engine().Dict().Table(w[2])) return Fail("unbekannte Tabelle ", w[2]);
  faults.FailRecord(operation->second, w[2], static_cast<int>(status), static_cast<int>(at));
  return true;
}

}  // namespace kvi::host
