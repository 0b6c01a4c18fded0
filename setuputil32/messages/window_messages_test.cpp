/*
 * Sends messages through the exports to a made-up dialog with a list box and a check box. The
 * effect is read back in three ways: from the description of the list, from the results of later
 * query messages, and from the journal of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setuputil32/exports.h"
#include "sheetcore/setup/setup_testing.h"
#include "winapi/desktop.h"

namespace {

TEST(DialogMessages, ToTheControlsOfTheInstallersDialog) {
  kvi::testing::SetupDesk desk;
  kvi::ClearOtherWindows();
  HWND dialog = kvi::OpenOtherWindow("Komponenten");
  HWND list = kvi::OpenOtherWindow("", dialog, 415, "list");
  kvi::SetOtherListItems(list, 4);
  kvi::OpenOtherWindow("Hilfe", dialog, 204, "check");
  EXPECT_EQ(IsSelectAllLB(dialog, 415), 0);
  EXPECT_EQ(kvi::DescribeOtherWindow(list), "\"\" xxxx");
  int32_t result = -1;
  EXPECT_EQ(FuncSendDlgItemMessage(dialog, 415, LB_GETSELCOUNT, 0, 0, &result), 0);
  EXPECT_EQ(result, 4);
  // Without a result pointer the answer is dropped but the message is still sent, as the query
  // after it shows.
  EXPECT_EQ(FuncSendDlgItemMessage(dialog, 204, BM_SETCHECK, 1, 0, nullptr), 0);
  EXPECT_EQ(FuncSendDlgItemMessage(dialog, 204, BM_GETCHECK, 0, 0, &result), 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(IsPostMessage(dialog, 0x0010, 0, 0), 0);
  const std::vector<std::string> lines = kvi::Journal::Instance().Lines();
  EXPECT_EQ(lines[0], "Dienst SendDlgItemMessage(\"Komponenten\", 415, LB_SETSEL, 1, -1) -> 0");
  // The journal writes the message number in decimal: 0x0010 is 16.
  EXPECT_EQ(lines.back(), "Post 16 (0, 0)");
  kvi::ClearOtherWindows();
}

}  // namespace
