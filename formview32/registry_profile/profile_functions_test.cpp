// The registry profile functions as a table of cases: missing keys and values, the destination
// without terminator keeping its tail, creation only after "not found", a key not writable.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "formview32/exports.h"
#include "winapi/registry.h"
#include "winapi/testing.h"

namespace {

constexpr const char* kKey = "Software\\Kalvinta GmbH\\Formular";

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.Put("registry.txt",
              "[HKEY_CURRENT_USER\\Software\\Kalvinta GmbH\\Formular]\r\n"
              "\"Drucker\"=sz:HP\r\n"
              "\"Lang\"=sz:" +
                  std::string(300, 'L') +
                  "\r\n"
                  "\"Leer\"=sz:\r\n"
                  "\"Kopien\"=dword:00000003\r\n"
                  "\"Breit\"=hex(3):01,02,03,04,05\r\n"
                  "\"Text\"=sz:abc\r\n"
                  "\"Vier\"=hex(3):01,02,03,04\r\n");
  }
  void TearDown() override { kvi::ClearRegistryProtection(); }
  kvi::testing::TestRoot root_;
};

TEST_F(ProfileTest, GetProfileString32HKCU) {
  struct Case {
    const char* key;
    const char* value;
    LONG status;
    std::string destination;  // after the call; it held "ABCDEFGH" and a zero
  };
  const Case cases[] = {
      // The text and its zero: no tail of the text before stays ("HPCDEFGH" before this was
      // mended).
      {kKey, "Drucker", ERROR_SUCCESS, std::string("HP")},
      {kKey, "Fehlt", ERROR_FILE_NOT_FOUND, "ABCDEFGH"},  // untouched
      {kKey, "Leer", ERROR_SUCCESS, "ABCDEFGH"},          // empty: nothing copied
      {"Software\\Fehlt", "Drucker", ERROR_FILE_NOT_FOUND, "ABCDEFGH"},
  };
  for (const Case& c : cases) {
    char destination[400];
    std::memset(destination, '#', sizeof destination);
    std::strcpy(destination, "ABCDEFGH");
    EXPECT_EQ(GetProfileString32HKCU(c.key, c.value, destination, 0), c.status) << c.value;
    EXPECT_STREQ(destination, c.destination.c_str()) << c.value;
  }
  // A text longer than the destination may hold: never more than 260 bytes are written.
  char destination[400];
  std::memset(destination, '#', sizeof destination);
  EXPECT_EQ(GetProfileString32HKCU(kKey, "Lang", destination, 0), ERROR_MORE_DATA);
  EXPECT_EQ(std::string(destination, 259), std::string(259, 'L'));
  EXPECT_EQ(destination[259], '\0');
  EXPECT_EQ(std::string(destination + 260, 140), std::string(140, '#'));
  EXPECT_EQ(GetProfileString32HKCU(kKey, "Drucker", nullptr, 0), ERROR_SUCCESS);
}

TEST_F(ProfileTest, GetProfileInt32) {
  EXPECT_EQ(GetProfileInt32(kKey, "Kopien"), 3);
  EXPECT_EQ(GetProfileInt32(kKey, "Fehlt"), 0);
  EXPECT_EQ(GetProfileInt32("Software\\Fehlt", "Kopien"), 0);
  EXPECT_EQ(GetProfileInt32(kKey, "Breit"), 0);  // more than four bytes: not read
  // Only a number value is a number: a text of four bytes with its zero ("abc") or four bytes
  // of another kind are not read as the number those bytes make.
  EXPECT_EQ(GetProfileInt32(kKey, "Text"), 0);
  EXPECT_EQ(GetProfileInt32(kKey, "Vier"), 0);
  char buffer[8] = {};
  EXPECT_EQ(GetProfileString32(HKEY_CURRENT_USER, kKey, "Drucker", REG_SZ, buffer, sizeof buffer),
            ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "HP");
}

TEST_F(ProfileTest, SetProfileString32AndInt32) {
  // An existing key, and a missing one that is made first.
  EXPECT_EQ(SetProfileString32(HKEY_CURRENT_USER, kKey, "Port", REG_SZ, "LPT1:", 6), ERROR_SUCCESS);
  EXPECT_EQ(SetProfileInt32("Software\\Kalvinta GmbH\\Neu", "Kopien", 2), ERROR_SUCCESS);
  EXPECT_EQ(GetProfileInt32("Software\\Kalvinta GmbH\\Neu", "Kopien"), 2);
  char port[8] = {};
  EXPECT_EQ(GetProfileString32(HKEY_CURRENT_USER, kKey, "Port", REG_SZ, port, sizeof port),
            ERROR_SUCCESS);
  EXPECT_STREQ(port, "LPT1:");

  // A key that exists but may not be written: its code, and nothing written; a key below a
  // protected one is not made either.
  kvi::ProtectRegistryKey(HKEY_CURRENT_USER, kKey);
  const std::string before = root_.Read("registry.txt");
  EXPECT_EQ(SetProfileInt32(kKey, "Kopien", 9), ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetProfileInt32("Software\\Kalvinta GmbH\\Formular\\Neu", "Kopien", 9),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(root_.Read("registry.txt"), before);
  EXPECT_EQ(GetProfileInt32(kKey, "Kopien"), 3);  // reading stays allowed
}

}  // namespace
