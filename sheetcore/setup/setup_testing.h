// Helper of the tests of the workstation and setup tools: a fresh root folder (winapi/testing.h)
// with an empty user-interface journal, service script, queue of user actions and file marks,
// all cleared again at the end, and short forms for the registry's server root and a file's
// text.
#pragma once

#include <string>

#include "owl/actions.h"
#include "winapi/clock.h"
#include "winapi/files.h"
#include "winapi/journal.h"
#include "winapi/registry.h"
#include "winapi/services.h"
#include "winapi/testing.h"

namespace kvi::testing {

class SetupDesk : public TestRoot {
 public:
  SetupDesk() { Clear(); }
  ~SetupDesk() { Clear(); }

  // HKEY_LOCAL_MACHINE "SOFTWARE\Kalvinta GmbH\Nordavel\Options" value "ServerRoot".
  void ServerRoot(const std::string& root, DWORD type = REG_SZ) const {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kalvinta GmbH\\Nordavel\\Options", 0, nullptr, 0,
                    KEY_WRITE, nullptr, &key, nullptr);
    RegSetValueExA(key, "ServerRoot", 0, type, reinterpret_cast<const BYTE*>(root.c_str()),
                   static_cast<DWORD>(root.size() + 1));
    RegCloseKey(key);
  }

  // The boxes shown so far, one readable line each.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> boxes;
    for (const std::string& line : Journal::Instance().Lines())
      if (line.rfind("Box ", 0) == 0) boxes.push_back(line);
    return boxes;
  }

 private:
  static void Clear() {
    Journal::Instance().Clear();
    ServiceScript::Instance().Clear();
    UserActions::Instance().Clear();
    ClearFileMarks();
    ResetClock();
  }
};

}  // namespace kvi::testing
