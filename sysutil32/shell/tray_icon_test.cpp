// The notification icon's calls with their flags, texts and timeout, the registered message
// "WM_KVI_SYSTRAY" as the icon's callback message, and the association query's arguments.
#include "owl/owl.h"
#include "owl/shell.h"
#include "sysutil32/exports.h"
#include "sysutil32/testing/system_testing.h"

namespace {

// Fixture for the tray icon and association calls: each test drives the exports and then compares
// the service journal, the recorded tray icons, or both. The icon list is cleared separately after
// the base setup, which resets only the script and the journal, so an icon left by one test can't
// upset another's count.
class TrayIconTest : public kvi::testing::SystemTest {
 protected:
  void SetUp() override {
    kvi::testing::SystemTest::SetUp();
    kvi::ClearTrayIcons();
  }
  // Owns the icons' window; its title is how the journal names that window.
  TWindow host_{nullptr, "Kanzlei"};
};

// One icon goes through its whole life. The state checks come before the removal because `shown`
// refers into the list that the removal empties.
TEST_F(TrayIconTest, AnIconAddedShownFocusedAndRemoved) {
  HICON icon = KVI_SetTrayIcon(nullptr, host_.GetHandle(), 4, "IDI_KVI", "KVI Kanzlei", 1);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(KVI_DisplayTrayIcon(host_.GetHandle(), 4, "Erinnerung", "Frist morgen", 2), 1);
  EXPECT_EQ(KVI_SetFocusTrayIcon(host_.GetHandle(), 4), 1);
  ASSERT_EQ(kvi::TrayIcons().size(), 1u);
  const kvi::TrayIcon& shown = kvi::TrayIcons()[0];
  EXPECT_EQ(shown.callbackMessage, RegisterWindowMessageA("WM_KVI_SYSTRAY"));
  EXPECT_EQ(shown.info, "Frist morgen");
  EXPECT_EQ(KVI_RemoveTrayIcon(host_.GetHandle(), 4, icon), 1);
  EXPECT_TRUE(kvi::TrayIcons().empty());
  EXPECT_EQ(KVI_RemoveTrayIcon(host_.GetHandle(), 4, nullptr), 0);  // no icon: nothing happens
  // The flags trace back to the calls: 0x17 is message, icon, tip and info (1+2+4+0x10), 0x11
  // message and info only. Showing the balloon sets the focus both before and after the
  // modification. The last entry belongs to the removal with a null icon, which returns after
  // initialising the controls.
  const std::vector<std::string> expected = {
      "Dienst InitCommonControlsEx(0x4) -> 1",
      "Dienst LoadImageA(\"IDI_KVI\", 1, 16, 16, 0x8000) -> Symbol \"IDI_KVI\"",
      "Dienst Shell_NotifyIconA(NIM_ADD, Fenster \"Kanzlei\", 4, 0x17, WM_KVI_SYSTRAY, Symbol "
      "\"IDI_KVI\", \"KVI Kanzlei\", \"\", \"\", 1000, 0x1) -> 1",
      "Dienst InitCommonControlsEx(0x4) -> 1",
      "Dienst Shell_NotifyIconA(NIM_SETFOCUS, Fenster \"Kanzlei\", 4) -> 1",
      "Dienst Shell_NotifyIconA(NIM_MODIFY, Fenster \"Kanzlei\", 4, 0x11, WM_KVI_SYSTRAY, "
      "\"Erinnerung\", \"Frist morgen\", 1000, 0x2) -> 1",
      "Dienst Shell_NotifyIconA(NIM_SETFOCUS, Fenster \"Kanzlei\", 4) -> 1",
      "Dienst InitCommonControlsEx(0x4) -> 1",
      "Dienst Shell_NotifyIconA(NIM_SETFOCUS, Fenster \"Kanzlei\", 4) -> 1",
      "Dienst InitCommonControlsEx(0x4) -> 1",
      "Dienst Shell_NotifyIconA(NIM_DELETE, Fenster \"Kanzlei\", 4) -> 1",
      "Dienst DestroyIcon(Symbol \"IDI_KVI\") -> 1",
      "Dienst InitCommonControlsEx(0x4) -> 1",
  };
  EXPECT_EQ(Journal(), expected);
}

TEST_F(TrayIconTest, AnIconThatCanNotBeLoadedShowsTheSystemsText) {
  // The scripted status becomes the last error, whose system text fills the message box.
  kvi::ServiceScript::Instance().Answer("LoadImageA", {{"status", "1814"}});
  const std::string tip(200, 'T');  // longer than the record's tip
  EXPECT_EQ(KVI_SetTrayIcon(nullptr, host_.GetHandle(), 4, "FEHLT", tip.c_str(), 0), nullptr);
  const std::vector<std::string> lines = Journal();
  // Controls, image load, box and NIM_ADD: the box is entry 2 in both journal views, and the add
  // still follows the failed load.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2],
            "Box [Error] Der angegebene Ressourcenname wurde in der Image-Datei nicht "
            "gefunden.\r\n -> OK");
  EXPECT_EQ(kvi::Journal::Instance().Entries()[2].style, MB_OK | MB_ICONINFORMATION);
  ASSERT_EQ(kvi::TrayIcons().size(), 1u);  // added with no icon
  EXPECT_EQ(kvi::TrayIcons()[0].icon, nullptr);
  // The tip field holds 128 characters, so 127 of the 200 remain before the closing zero.
  EXPECT_EQ(kvi::TrayIcons()[0].tip, std::string(127, 'T'));
}

TEST_F(TrayIconTest, TheAssociationQueryInTheShellsOrder) {
  kvi::ServiceScript::Instance().Answer("AssocQueryStringA", {{"text", "C:\\LESER.EXE"}});
  char out[32] = {};
  uint32_t size = sizeof out;
  EXPECT_EQ(KVI_AssocQueryString(".pdf", "open", out, &size, 2), 0);
  EXPECT_STREQ(out, "C:\\LESER.EXE");
  // The kind, last in the wrapper's parameters, moves to second place. The size shows 13, the 12
  // characters of the path and the closing zero, instead of the 32 passed in.
  EXPECT_EQ(Journal().back(), "Dienst AssocQueryStringA(0x1, 2, \".pdf\", \"open\", 13) -> 0x0");
}

}  // namespace
