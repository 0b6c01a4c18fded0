/*
 * Checks how Windows paths map below a root folder, which ones are refused, and how Windows-1252
 * text compares without regard to case.
 */
#include "winapi/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(MapPath, BelowTheRootOnly) {
  struct Case {
    // A std::string because the last case contains a NUL byte, at which a C string would end.
    std::string windows;
    const char* expected;  // "" for a refused path
  };
  const Case cases[] = {
      {"\\sys\\sys.ini", "/r/sys/sys.ini"},
      {"C:\\KVI\\DATA\\", "/r/KVI/DATA"},
      {"d:/kvi/data", "/r/kvi/data"},
      {"DATA\\STAMM.DAT", "/r/DATA/STAMM.DAT"},
      {"\\\\server\\\\share\\\\x", "/r/server/share/x"},
      {".\\a\\.\\b", "/r/a/b"},
      {"\\", "/r"},
      {"C:", "/r"},
      {"a\\...\\b", "/r/a/.../b"},
      {"", ""},
      {"..\\x", ""},
      {"a\\..\\b", ""},
      {"\\a/../../etc/passwd", ""},
      {"C:..\\x", ""},
      {"a\\..", ""},
      {std::string("a\0b", 3), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvi::MapPath(c.windows, "/r"), fs::path(c.expected)) << '"' << c.windows << '"';
}

TEST(MapBelowRoot, NothingWithoutARoot) {
  // The root is shared by the whole process, so it is put back for the tests that follow.
  fs::path saved = kvi::FileRoot();
  kvi::FileRoot().clear();
  EXPECT_EQ(kvi::MapBelowRoot("\\x.txt"), fs::path());
  kvi::FileRoot() = "/r";
  EXPECT_EQ(kvi::MapBelowRoot("\\x.txt"), fs::path("/r/x.txt"));
  kvi::FileRoot() = saved;
}

TEST(SameTextNoCase, WindowsLetters) {
  EXPECT_TRUE(kvi::SameTextNoCase("Beteilform", "BETEILFORM"));
  EXPECT_TRUE(kvi::SameTextNoCase("\xC4nderung", "\xE4NDERUNG"));  // Ä, ä
  // These bytes lie 32 apart like real letter pairs, so simply adding 32 would make them equal.
  EXPECT_FALSE(kvi::SameTextNoCase("\xD7", "\xF7"));  // multiplication and division sign
  EXPECT_FALSE(kvi::SameTextNoCase("Key", "Key1"));
  // The same distance in ASCII, just beyond Z and z.
  EXPECT_FALSE(kvi::SameTextNoCase("[", "{"));
}

}  // namespace
