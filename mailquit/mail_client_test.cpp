/*
 * Runs MailprogrammBeenden against a scripted automation object and compares the exit code and the
 * whole journal, so an extra, missing or reordered call fails the case. Each row of the table
 * decides whether the registry key exists and which call, if any, is scripted to fail.
 */
#include "mailquit/mail_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetcore/setup/setup_testing.h"

namespace {

TEST(Mailprogramm, ClosedOnlyWhereItIsInstalled) {
  struct Case {
    const char* name;
    bool installed;
    const char* answer;  // of the automation object: "create=fail", "quit=fail" or ""
    int code;
    // Order matters: when Quit fails, Release stands before the message box, because the object is
    // released before the result is checked. Without the key the journal stays empty, as the
    // function returns before it creates the object.
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"not installed", false, "", 0, {}},
      {"closed",
       true,
       "",
       0,
       {"Dienst CreateObject(\"Outlook.Application\") -> 0",
        "Dienst Outlook.Application.Quit() -> 0", "Dienst Outlook.Application.Release()"}},
      {"no object",
       true,
       "create=fail",
       1,
       {"Dienst CreateObject(\"Outlook.Application\") -> Fehler",
        "Box [mailquit] Outlook konnte nicht beendet werden: das Objekt wurde nicht erstellt "
        "(Fehler 0x80040154). -> OK"}},
      {"Quit fails",
       true,
       "quit=fail",
       1,
       {"Dienst CreateObject(\"Outlook.Application\") -> 0",
        "Dienst Outlook.Application.Quit() -> Fehler", "Dienst Outlook.Application.Release()",
        "Box [mailquit] Outlook konnte nicht beendet werden: Quit ist fehlgeschlagen (Fehler "
        "0x80020009). -> OK"}},
  };
  for (const Case& c : cases) {
    kvi::testing::SetupDesk desk;
    if (c.installed) {
      HKEY key = nullptr;
      RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Office\\Outlook", 0, nullptr, 0,
                      KEY_WRITE, nullptr, &key, nullptr);
      RegCloseKey(key);
    }
    // "create=fail" is split at the equals sign into the pair "create" and "fail"; an empty answer
    // queues nothing.
    const std::string answer = c.answer;
    if (!answer.empty())
      kvi::ServiceScript::Instance().Answer(
          "Outlook.Application",
          {{answer.substr(0, answer.find('=')), answer.substr(answer.find('=') + 1)}});
    EXPECT_EQ(kvi::MailprogrammBeenden(), c.code) << c.name;
    EXPECT_EQ(kvi::Journal::Instance().Lines(), c.journal) << c.name;
  }
}

}  // namespace
