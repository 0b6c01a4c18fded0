// The shell stand-in: association answers, icons and the notification area with its records.
#include "owl/shell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "owl/owl.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace {

// The script, the journal and the list of icons are shared by all tests of the program, so each is
// emptied first; an answer or icon left over from another test would change the results here.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvi::ServiceScript::Instance().Clear();
    kvi::Journal::Instance().Clear();
    kvi::ClearTrayIcons();
  }
  // Needs at least one recorded call, since back() on an empty journal is undefined.
  std::string LastCall() const { return kvi::Journal::Instance().Lines().back(); }
};

TEST_F(ShellTest, AssociationsAnswerFromTheScript) {
  auto& script = kvi::ServiceScript::Instance();
  char out[16] = "alt";
  DWORD size = sizeof out;
  EXPECT_EQ(AssocQueryStringA(ASSOCF_INIT_NOREMAPCLSID, 2, ".pdf", "open", out, &size),
            HRESULT_NO_ASSOCIATION);
  // A failed query leaves the caller's buffer as it was.
  EXPECT_STREQ(out, "alt");
  EXPECT_EQ(LastCall(), "Dienst AssocQueryStringA(0x1, 2, \".pdf\", \"open\", 16) -> 0x80070483");
  script.Answer("AssocQueryStringA", {{"text", "C:\\LESER.EXE"}});
  EXPECT_EQ(AssocQueryStringA(1, 2, ".pdf", nullptr, out, &size), S_OK);
  EXPECT_STREQ(out, "C:\\LESER.EXE");
  // The path has 12 characters, and the closing zero makes 13.
  EXPECT_EQ(size, 13u);
  script.Answer("AssocQueryStringA", {{"text", "C:\\PROGRAMME\\LESER.EXE"}});
  // The last call left 13 here, so the real capacity is put back before the next query.
  size = sizeof out;
  EXPECT_EQ(AssocQueryStringA(1, 2, ".pdf", nullptr, out, &size), E_POINTER);
  // 22 characters and the zero need 23, more than the 16 offered: the size is reported, and the
  // old text stays in the buffer.
  EXPECT_EQ(size, 23u);
  EXPECT_STREQ(out, "C:\\LESER.EXE");
  script.Answer("AssocQueryStringA", {{"text", "C:\\LESER.EXE"}});
  EXPECT_EQ(AssocQueryStringA(1, 2, ".pdf", nullptr, nullptr, &size), S_FALSE);
  EXPECT_EQ(size, 13u);
}

TEST_F(ShellTest, IconsInTheNotificationArea) {
  TWindow host(nullptr, "Kanzlei");
  auto* icon = static_cast<HICON>(LoadImageA(nullptr, "IDI_KVI", IMAGE_ICON, 16, 16, LR_SHARED));
  ASSERT_NE(icon, nullptr);
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = host.GetHandle();
  data.uID = 7;
  // The three flags 0x1, 0x2 and 0x4 add up to the 0x7 in the journal line below.
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = RegisterWindowMessageA("WM_KVI_SYSTRAY");
  data.hIcon = icon;
  std::snprintf(data.szTip, sizeof data.szTip, "KVI");
  EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
  EXPECT_EQ(LastCall(),
            "Dienst Shell_NotifyIconA(NIM_ADD, Fenster \"Kanzlei\", 7, 0x7, WM_KVI_SYSTRAY, "
            "Symbol \"IDI_KVI\", \"KVI\") -> 1");
  EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &data));  // there already
  NOTIFYICONDATAA other = data;
  // The window stays the same and only the id differs, which is enough for the area not to find
  // the icon.
  other.uID = 8;
  EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &other));
  EXPECT_FALSE(Shell_NotifyIconA(NIM_SETFOCUS, &other));
  // The refused requests neither added a second icon nor changed the first.
  ASSERT_EQ(kvi::TrayIcons().size(), 1u);
  EXPECT_EQ(kvi::TrayIcons()[0].tip, "KVI");
  EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
  EXPECT_TRUE(kvi::TrayIcons().empty());
  EXPECT_TRUE(DestroyIcon(icon));
  // The first call used up the handle, so a second one on it fails.
  EXPECT_FALSE(DestroyIcon(icon));

  // The scripted status becomes the last error, which FormatMessageA turns into its text below.
  kvi::ServiceScript::Instance().Answer("LoadImageA", {{"status", "1814"}});
  EXPECT_EQ(LoadImageA(nullptr, "FEHLT", IMAGE_ICON, 16, 16, LR_SHARED), nullptr);
  char text[128];
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetLastError(), 0, text, sizeof text,
                 nullptr);
  EXPECT_STREQ(text, "Der angegebene Ressourcenname wurde in der Image-Datei nicht gefunden.\r\n");
}

}  // namespace
