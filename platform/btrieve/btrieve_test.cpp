/*
 * Loads the engine module at run time and calls its exported BTRCALL, first for version answers,
 * then for opening, reading and closing a scripted file. The fixture keeps one position block for
 * all calls of a test, which is what ties the reads and the close to the open. Script and journal
 * are cleared before and after each test.
 */
#include "btrieve/btrieve.h"

#include <gtest/gtest.h>

#include <cstring>

#include "winapi/journal.h"
#include "winapi/library.h"
#include "winapi/services.h"

namespace {

class EngineModule : public ::testing::Test {
 protected:
  void SetUp() override {
    kvi::ServiceScript::Instance().Clear();
    kvi::Journal::Instance().Clear();
    module_ = LoadLibraryA("WBTRV32.DLL");
    ASSERT_NE(module_, nullptr);
    call_ = reinterpret_cast<BTRCALLFunction>(GetProcAddress(module_, "BTRCALL"));
    ASSERT_NE(call_, nullptr);
  }
  void TearDown() override {
    FreeLibrary(module_);
    kvi::ServiceScript::Instance().Clear();
    kvi::Journal::Instance().Clear();
  }
  int16_t Call(uint16_t operation, char* key, int8_t keyNumber = 0) {
    // Set anew for each call, because a version answer replaces it with the bytes given: left at
    // 5, it would cut the later answer of two entries to one.
    length_ = sizeof data_;
    return call_(operation, position_, data_, &length_, key, 255, keyNumber);
  }

  HMODULE module_ = nullptr;
  BTRCALLFunction call_ = nullptr;
  char position_[128] = {};
  char data_[200] = {};
  uint16_t length_ = 0;
};

TEST_F(EngineModule, VersionEntriesFromTheScript) {
  char key[255] = "C:\\KVI\\KONST\\GERICHTE.KVI";
  EXPECT_EQ(Call(26, key), 0);  // unscripted: a local engine 7.60
  ASSERT_EQ(length_, 5);
  // 0x3c is 60, the revision, with the low byte first.
  EXPECT_EQ(std::memcmp(data_, "\x07\x00\x3c\x00W", 5), 0);
  kvi::ServiceScript::Instance().Set("engine version", "6.15N 7.20T");
  EXPECT_EQ(Call(26, key), 0);
  ASSERT_EQ(length_, 10);
  EXPECT_EQ(std::memcmp(data_, "\x06\x00\x0f\x00N\x07\x00\x14\x00T", 10), 0);
  // A queued status comes before the setting: 77 is returned and no version entries are built.
  kvi::ServiceScript::Instance().Answer("BTRCALL", {{"status", "77"}});
  EXPECT_EQ(Call(26, key), 77);
  EXPECT_EQ(kvi::Journal::Instance().Lines().back(),
            "Dienst BTRCALL(26, \"C:\\KVI\\KONST\\GERICHTE.KVI\") -> 77");
}

TEST_F(EngineModule, RecordsOfAScriptedFileInOrder) {
  char key[255] = "c:\\kvi\\daten\\spjobs.kvi";
  EXPECT_EQ(Call(0, key), 12);  // no records scripted: the file is not there
  // Two records: one of zero bytes, then one with 16 at offset 106 and 7 at offset 0. The
  // lower-case path with its drive must still find them.
  kvi::ServiceScript::Instance().Set("engine records \\KVI\\DATEN\\SPJOBS.KVI", "- 106:16,0:7");
  EXPECT_EQ(Call(0, key), 0);
  char none[5] = {};
  EXPECT_EQ(Call(12, none, 3), 0);
  int32_t status = -1;
  std::memcpy(&status, data_ + 106, 4);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Call(6, none, 3), 0);
  std::memcpy(&status, data_ + 106, 4);
  EXPECT_EQ(status, 16);
  EXPECT_EQ(data_[0], 7);
  EXPECT_EQ(length_, sizeof data_);
  EXPECT_EQ(Call(6, none, 3), 9);
  EXPECT_EQ(Call(1, none), 0);
  // The block still holds the old id, but the close has removed its entry from the table.
  EXPECT_EQ(Call(1, none), 3);  // closed already
}

}  // namespace
