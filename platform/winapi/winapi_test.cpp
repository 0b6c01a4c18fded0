/*
 * Checks window lookups and the Windows folder call through made-up handles. The two lookup tests
 * first give a handle a class or number, then look it up, and finally take the entry back and
 * check that the lookup finds nothing.
 */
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
  // No class and no title finds nothing, even while `info` is still registered.
  EXPECT_EQ(FindWindowA(nullptr, nullptr), nullptr);
  kvi::SetWindowClass(info, nullptr);
  EXPECT_EQ(FindWindowA("Auskunft", nullptr), nullptr);
}

TEST(WindowOfNumber, OnlyNumbersTheHostGaveItsWindows) {
  HWND kanzlei = reinterpret_cast<HWND>(0x3100);
  HWND auskunft = reinterpret_cast<HWND>(0x3200);
  kvi::SetWindowNumber(kanzlei, 4711);
  kvi::SetWindowNumber(auskunft, 4712);
  EXPECT_EQ(kvi::WindowOfNumber(4711), kanzlei);
  EXPECT_EQ(kvi::WindowOfNumber(4712), auskunft);
  EXPECT_EQ(kvi::WindowOfNumber(0), nullptr);
  // 0x3100 is the handle value of `kanzlei`, not its number, so a handle passed by mistake must
  // not match.
  EXPECT_EQ(kvi::WindowOfNumber(0x3100), nullptr);
  kvi::SetWindowNumber(kanzlei, 4713);  // a new number replaces the old one
  EXPECT_EQ(kvi::WindowOfNumber(4711), nullptr);
  EXPECT_EQ(kvi::WindowOfNumber(4713), kanzlei);
  kvi::SetWindowNumber(kanzlei, 0);
  kvi::SetWindowNumber(auskunft, 0);
  EXPECT_EQ(kvi::WindowOfNumber(4713), nullptr);
}

TEST(GetWindowsDirectoryA, TheWindowsFolderOrTheSizeNeeded) {
  char folder[16] = "unberuehrt";
  // "C:\WINDOWS" has 10 characters and needs 11 bytes with its zero: a buffer of 10 stays
  // untouched.
  EXPECT_EQ(GetWindowsDirectoryA(folder, 10), 11u);
  EXPECT_STREQ(folder, "unberuehrt");
  EXPECT_EQ(GetWindowsDirectoryA(folder, sizeof folder), 10u);
  EXPECT_STREQ(folder, "C:\\WINDOWS");
}

}  // namespace
