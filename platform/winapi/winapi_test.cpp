#include "winapi/winapi.h"

#include <gtest/gtest.h>

namespace {

TEST(FindWindowA, WindowsOfAClassThatTheHostOpened) {
  HWND info = reinterpret_cast<HWND>(0x3000);
  EXPECT_EQ(FindWindowA("Auskunft", nullptr), nullptr);
  kvi::SetWindowClass(info, "Auskunft", "Auskunft - Akte 12/26");
  EXPECT_EQ(FindWindowA("Auskunft", nullptr), info);
  EXPECT_EQ(FindWindowA("AUSKUNFT", nullptr), info);  // class names without regard to case
  EXPECT_EQ(FindWindowA("Auskunft", "Auskunft - Akte 12/26"), info);
  EXPECT_EQ(FindWindowA("Auskunft", "anderer Titel"), nullptr);
  EXPECT_EQ(FindWindowA(nullptr, nullptr), nullptr);
  kvi::SetWindowClass(info, nullptr);
  EXPECT_EQ(FindWindowA("Auskunft", nullptr), nullptr);
}

}  // namespace
