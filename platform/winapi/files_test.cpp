#include "winapi/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "winapi/testing.h"

namespace {

namespace fs = std::filesystem;

TEST(CreateDirectoryA, OneLevelBelowTheRoot) {
  kvi::testing::TestRoot root;
  root.Put("DATEI", "");
  struct Case {
    const char* name;
    BOOL result;
    DWORD error;
  };
  const Case cases[] = {
      {"C:\\Lauf", 1, 0},
      {"C:\\Lauf\\", 1, ERROR_ALREADY_EXISTS},  // an existing folder is no failure
      {"C:\\Lauf\\052012", 1, 0},
      {"\\Fehlt\\Unterordner", 0, ERROR_PATH_NOT_FOUND},    // the parent is missing
      {"\\DATEI", 0, ERROR_ALREADY_EXISTS},                 // a file of that name
      {"\\Lauf\\..\\..\\Aussen", 0, ERROR_PATH_NOT_FOUND},  // would leave the root
      {"", 0, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(CreateDirectoryA(c.name, nullptr), c.result) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_TRUE(fs::is_directory(root.Path() / "Lauf" / "052012"));
  EXPECT_FALSE(fs::exists(root.Path() / "Fehlt"));
  EXPECT_FALSE(fs::exists(root.Path().parent_path() / "Aussen"));
}

TEST(CreateFileA, WritesBytesAsGiven) {
  kvi::testing::TestRoot root;
  root.Put("OUT/FFI0.DAT", "ein viel l\xE4ngerer alter Inhalt\r\n");
  HANDLE file =
      CreateFileA("\\OUT\\FFI0.DAT", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::string bytes("A\xE4\0B\r\n", 6);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  EXPECT_EQ(written, bytes.size());
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(root.Read("OUT/FFI0.DAT"), bytes);  // the old, longer text is gone

  file = CreateFileA("\\OUT\\FFI0.DAT", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  char back[16] = {};
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(file, back, sizeof back, &read, nullptr));
  EXPECT_EQ(std::string(back, read), bytes);
  EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));  // opened for reading
  CloseHandle(file);
}

TEST(CreateFileA, RefusesPathsOutsideTheRootAndLinks) {
  kvi::testing::TestRoot root;
  root.Put("aussen/ziel.txt", "bleibt");
  fs::create_directories(root.Path() / "innen");
  fs::create_symlink(root.Path() / "aussen" / "ziel.txt", root.Path() / "innen" / "link.txt");
  struct Case {
    const char* name;
    DWORD error;
  };
  const Case cases[] = {
      {"\\innen\\..\\..\\x.txt", ERROR_PATH_NOT_FOUND},
      {"\\innen\\link.txt", ERROR_ACCESS_DENIED},  // never follows a link
      {"\\fehlt\\x.txt", ERROR_PATH_NOT_FOUND},
      {"\\innen", ERROR_ACCESS_DENIED},  // a folder is no file
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreateFileA(c.name, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE)
        << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_EQ(root.Read("aussen/ziel.txt"), "bleibt");

  fs::path saved = kvi::FileRoot();
  kvi::FileRoot().clear();
  EXPECT_EQ(CreateFileA("x.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_FALSE(fs::exists("x.txt"));
  kvi::FileRoot() = saved;
}

}  // namespace
