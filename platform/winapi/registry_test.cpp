/*
 * Checks the registry functions in both directions through "registry.txt", the only place where
 * the values live between calls. The first test puts a finished file in place and reads it with
 * the one-call reader, covering spelling, buffer sizes and missing names. The second writes
 * through key handles, compares the file's whole text, then reads the values back through freshly
 * opened handles. The last runs without a root folder and expects error codes. The root folder is
 * shared state, so a test sets up its own and leaves the former one behind.
 */
#include "winapi/registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "winapi/registry_profile/registry_profile.h"
#include "winapi/testing.h"

namespace {

constexpr const char* kOptions = "SOFTWARE\\Kalvinta GmbH\\Nordavel\\Options";

// A registry file as an administrator would leave it, read through the one-call reader.
TEST(GetProfileString32, ReadsTheRegistryFileBelowTheRoot) {
  kvi::testing::TestRoot root;
  root.Put("registry.txt",
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kalvinta GmbH\\Nordavel\\Options]\r\n"
           "\"MappingRoot\"=sz:C:\\KVI\r\n"
           "\"ServerRoot\"=expand:\\\\server\\kvi\r\n"
           "\"Leer\"=sz:\r\n");
  struct Case {
    const char* key;
    const char* value;
    DWORD size;
    LONG status;
    const char* text;
  };
  // The size counts the closing zero: "C:\KVI" has 6 characters and needs 7 bytes. With 5 bytes, 4
  // characters and the zero remain, "C:\K".
  const Case cases[] = {
      {kOptions, "MappingRoot", 255, ERROR_SUCCESS, "C:\\KVI"},
      {"software\\KALVINTA GMBH\\nordavel\\options", "mappingroot", 255, ERROR_SUCCESS, "C:\\KVI"},
      {kOptions, "ServerRoot", 255, ERROR_SUCCESS, "\\\\server\\kvi"},
      {kOptions, "Leer", 255, ERROR_SUCCESS, ""},
      {kOptions, "MappingRoot", 5, ERROR_MORE_DATA, "C:\\K"},   // cut to the buffer
      {kOptions, "MappingRoot", 7, ERROR_SUCCESS, "C:\\KVI"},   // just fits with its zero
      {kOptions, "MappingRoot", 6, ERROR_MORE_DATA, "C:\\KV"},  // no room for the zero
      {kOptions, "Fehlt", 255, ERROR_FILE_NOT_FOUND, ""},
      {"SOFTWARE\\Kalvinta GmbH\\Fehlt", "MappingRoot", 255, ERROR_FILE_NOT_FOUND, ""},
      {"SOFTWARE\\Kalvinta GmbH", "MappingRoot", 255, ERROR_FILE_NOT_FOUND, ""},  // a key above
  };
  for (const Case& c : cases) {
    char buffer[256];
    // The old text makes the empty results meaningful: a reader that left the buffer alone on a
    // missing value would be caught here.
    std::strcpy(buffer, "alter Inhalt");
    // REG_SZ is passed for "ServerRoot" too, which is stored as an expandable text; the reader
    // does not filter by type.
    EXPECT_EQ(GetProfileString32(HKEY_LOCAL_MACHINE, c.key, c.value, REG_SZ, buffer, c.size),
              c.status)
        << c.key << " " << c.value << " " << c.size;
    EXPECT_STREQ(buffer, c.text) << c.key << " " << c.value << " " << c.size;
  }
  char buffer[8] = "alt";
  // The same path below another root key is another key, so nothing is found and the old text is
  // emptied.
  EXPECT_EQ(GetProfileString32(HKEY_CURRENT_USER, kOptions, "MappingRoot", REG_SZ, buffer, 8),
            ERROR_FILE_NOT_FOUND);  // the other root key
  EXPECT_STREQ(buffer, "");
}

TEST(Registry, ValuesWrittenAreReadBackAndKeptInTheFile) {
  kvi::testing::TestRoot root;
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kOptions, 0, "REG_SZ", REG_OPTION_NON_VOLATILE,
                            KEY_WRITE, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  const char text[] = "C:\\KVI";
  uint32_t number = 5;
  // Line breaks would split the value's line in the file and a zero byte would end a text, so
  // these bytes test the hex form.
  const char bytes[] = {'a', '\r', '\n', '\0', 'b'};
  EXPECT_EQ(RegSetValueExA(key, "MappingRoot", 0, REG_SZ, reinterpret_cast<const BYTE*>("alt"), 4),
            ERROR_SUCCESS);
  // The second write uses another case. The file must keep one line, in its first place and with
  // the first spelling of the name.
  EXPECT_EQ(RegSetValueExA(key, "MAPPINGROOT", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                           sizeof text),
            ERROR_SUCCESS);  // the same value, replaced
  EXPECT_EQ(RegSetValueExA(key, "Anzahl", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "Daten", 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes),
                           sizeof bytes),
            ERROR_SUCCESS);
  // A quote mark would end the quoted name in the file early, so the name is refused and leaves no
  // line.
  EXPECT_EQ(RegSetValueExA(key, "Mit\"Zeichen", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 7),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

  EXPECT_EQ(root.Read("registry.txt"),
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kalvinta GmbH\\Nordavel\\Options]\r\n"
            "\"MappingRoot\"=sz:C:\\KVI\r\n"
            "\"Anzahl\"=dword:00000005\r\n"
            "\"Daten\"=hex(3):61,0d,0a,00,62\r\n");

  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kalvinta GmbH", 0, KEY_READ, &key),
            ERROR_SUCCESS);  // a key above a stored key exists
  EXPECT_EQ(RegSetValueExA(key, "X", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 7),
            ERROR_ACCESS_DENIED);  // opened for reading
  HKEY options = nullptr;
  // The path is relative to the open key, not to a root key.
  ASSERT_EQ(RegOpenKeyExA(key, "Nordavel\\Options", 0, KEY_READ, &options), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // With null data only type and size come back; the 4 bytes reported then serve as the buffer
  // size for the read below.
  EXPECT_EQ(RegQueryValueExA(options, "Anzahl", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(size, 4u);
  uint32_t read = 0;
  EXPECT_EQ(
      RegQueryValueExA(options, "Anzahl", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size),
      ERROR_SUCCESS);
  EXPECT_EQ(read, 5u);
  char data[8] = {};
  // Each read overwrites the size. Left at 4 from the number, it would be too small for the 5
  // bytes of "Daten".
  size = sizeof data;
  EXPECT_EQ(
      RegQueryValueExA(options, "Daten", nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
      ERROR_SUCCESS);
  // Both strings are built with their lengths, because the zero byte at index 3 would end a plain
  // text comparison before 'b'.
  EXPECT_EQ(std::string(data, size), std::string(bytes, sizeof bytes));
  RegCloseKey(options);
  RegCloseKey(key);

  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kOptions, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);
}

TEST(Registry, NothingIsWrittenWithoutARoot) {
  // The root path is one shared object, so it is put back at the end. The checks use EXPECT, which
  // goes on after a failure; ASSERT would return before the path is restored.
  std::filesystem::path saved = kvi::FileRoot();
  kvi::FileRoot().clear();
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kOptions, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr),
            ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kOptions, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegSetValueExA(HKEY_LOCAL_MACHINE, "X", 0, REG_SZ, nullptr, 0), ERROR_ACCESS_DENIED);
  kvi::FileRoot() = saved;
}

}  // namespace
