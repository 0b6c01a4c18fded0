/*
 * Sends message boxes and posted window messages through the Windows functions and compares the
 * journal's text lines, with and without a function that names the windows.
 */
#include "winapi/journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "winapi/winapi.h"

namespace {

TEST(Journal, LinesNameTheWindowOfEveryEntry) {
  kvi::Journal& journal = kvi::Journal::Instance();
  journal.Clear();
  HWND mask = reinterpret_cast<HWND>(0x1000);
  MessageBoxExA(mask, "Frage?", "Systemmeldung", MB_YESNO | MB_SYSTEMMODAL, 0);
  MessageBoxExA(nullptr, "Export fertig", "Systemmessage", MB_OK, 0);
  unsigned jump = RegisterWindowMessageA("KVI_JUMP_FIELD");
  PostMessageA(mask, jump, 12, 0);
  // The namer gives "" for this window, hence "ohne Fenster", and the number 0x0010 appears in
  // decimal as 16.
  PostMessageA(reinterpret_cast<HWND>(0x2000), 0x0010, 0, 0);  // not a registered message
  auto name = [mask](HWND window) { return window == mask ? std::string("K") : std::string(); };

  // The first literal is split after \xFC because a hex escape would also take the "be" of "ber".
  const std::vector<std::string> named = {
      "Box [Systemmeldung] \xFC"
      "ber K: Frage? -> Ja",
      "Box [Systemmessage] ohne Fenster: Export fertig -> OK",
      "Post KVI_JUMP_FIELD an K (12, 0)",
      "Post 16 (0, 0) ohne Fenster",
  };
  EXPECT_EQ(journal.Lines(name), named);
  // Without names the lines keep their short form.
  EXPECT_EQ(journal.Lines()[0], "Box [Systemmeldung] Frage? -> Ja");
  EXPECT_EQ(journal.Lines()[2].substr(0, 5), "Post ");
  EXPECT_EQ(journal.Entries()[0].window, mask);
  journal.Clear();
}

}  // namespace
