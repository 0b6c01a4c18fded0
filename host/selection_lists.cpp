// auswahl AltF1Liste|AltF1Tree LISTE "Starttext" ["Zusatz"]: opens a selection list of
// findlist32 as the host does from a mask field, on the actions that `dialog` statements queued
// before. The start text lies in a buffer of the host (the pages may rewrite it); the word
// (null) passes none. Printed: the rows of each start of the list (columns separated by '|',
// other control bytes as <xx>), the tree after each node a user opened, the closing dialog, the
// result ("null" when nothing was taken) and the host's start text after the call.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/scenario.h"
#include "officecore3/database.h"
#include "officecore3/session.h"
#include "uibase3/list_view.h"
#include "uibase3/tree_window.h"
#include "winapi/winapi.h"

namespace kvi::host {

namespace {

using SelectionList = int (*)(TWindow*, const char*, CKVI_IsamKavi*, char*, char**, const char*);

// A row byte for byte: TAB as '|', other control bytes as <xx>.
std::string RowBytes(const std::string& row) {
  std::string shown;
  for (unsigned char c : row) {
    if (c == '\t') {
      shown += '|';
    } else if (c < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      shown += hex;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

}  // namespace

bool Scenario::SelectionListStatement(const Statement& s) {
  const auto& w = s.words;
  if (!Need(s, 4) || !OpenDatabase()) return false;
  if (w[1] != "AltF1Liste" && w[1] != "AltF1Tree")
    return Fail("AltF1Liste oder AltF1Tree erwartet: ", w[1]);
  auto open = reinterpret_cast<SelectionList>(Symbol(w[1]));
  if (!open) return false;
  const std::string name = FromUtf8(w[2]);
  const bool withText = w[3] != "(null)";
  const std::string text = FromUtf8(w[3]);
  const std::string extra = w.size() > 4 ? FromUtf8(w[4]) : "";
  out_ << "> " << w[0] << " " << w[1] << " " << w[2] << " "
       << (withText ? "\"" + w[3] + "\"" : w[3]) << (w.size() > 4 ? " \"" + w[4] + "\"" : "")
       << "\n";

  std::vector<std::vector<std::string>> starts;
  CKVI_ListView::StartObserver() = [&starts](const CKVI_ListView& view) {
    starts.push_back(view.Items());
  };
  std::vector<std::pair<std::string, std::vector<std::string>>> trees;
  CKVI_BaseTreeWindow::ExpandObserver() = [&trees](const CKVI_BaseTreeWindow& tree,
                                                   HTREEITEM node) {
    trees.emplace_back(node ? node->caption : std::string(), tree.Lines());
  };
  std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
  std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
  char* result = nullptr;
  WithChanges([&] {
    const int answer =
        open(nullptr, name.c_str(), database_.get(), withText ? buffer.get() : nullptr, &result,
             w.size() > 4 ? extra.c_str() : nullptr);
    CKVI_ListView::StartObserver() = nullptr;
    CKVI_BaseTreeWindow::ExpandObserver() = nullptr;
    out_ << "= " << answer << "\n";
    for (std::size_t i = 0; i < starts.size(); ++i) {
      out_ << "  Start " << i + 1 << ": " << starts[i].size() << " Zeilen\n";
      for (const std::string& row : starts[i]) out_ << "    |" << ToUtf8(RowBytes(row)) << "|\n";
    }
    for (const auto& [caption, lines] : trees) {
      out_ << "  Aufgeklappt: " << ToUtf8(caption) << "\n";
      for (const std::string& line : lines) out_ << "    " << ToUtf8(line) << "\n";
    }
  });
  if (result)
    out_ << "  Ergebnis \"" << ToUtf8(RowBytes(result)) << "\"\n";
  else
    out_ << "  Ergebnis null\n";
  std::free(result);
  if (withText) out_ << "  Starttext \"" << ToUtf8(RowBytes(buffer.get())) << "\"\n";
  return true;
}

}  // namespace kvi::host

namespace kvi::host {

// programm "C:\PFAD\PROGRAMM.EXE" [VARIANTE]: the host program's path (GetModuleFileNameA) and
// the number of the installed product variant (GetCurrentProductId).
bool Scenario::HostProgram(const Statement& s) {
  if (!Need(s, 2)) return false;
  kvi::HostProgramPath() = FromUtf8(s.words[1]);
  if (s.words.size() > 2) {
    char* end = nullptr;
    const long variant = std::strtol(s.words[2].c_str(), &end, 10);
    if (s.words[2].empty() || *end) return Fail("keine Variante: ", s.words[2]);
    kvi::ProductId() = static_cast<int>(variant);
  }
  return true;
}

}  // namespace kvi::host
