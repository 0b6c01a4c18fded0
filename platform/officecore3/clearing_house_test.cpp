/*
 * Takes the clearing-house password from its stored form in an office record to the transfer, and
 * checks on the way what the journal, the table and the caller's buffer show of it. The fixture
 * encodes a password, loads it into the OFFICE table and reads the record back, so decoding runs
 * on a block as the database delivers it. Other tests change or block the ini that holds the key,
 * script the clearing house's answers, and read single records through an index object.
 */
#include "officecore3/clearing_house.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "calljournal/file_journal.h"
#include "officecore3/list_source.h"
#include "officecore3/testing.h"
#include "winapi/clock.h"
#include "winapi/journal.h"
#include "winapi/profile.h"
#include "winapi/services.h"
#include "winapi/testing.h"

namespace {

using kvi::testing::TestOffice;

// Supplies office records with a stored password. Encoding uses the key valid at that moment, so a
// test that wants another key must write the ini before it calls OfficeRecord.
class ClearingHouse : public kvi::testing::ServiceTest {
 protected:
  // The office record with `password` stored in it, read as the transfer reads it.
  std::vector<char> OfficeRecord(const char* password) {
    char stored[81] = {};
    // EXPECT rather than ASSERT, since ASSERT leaves with a plain return and cannot stand in a
    // function that returns a value.
    EXPECT_EQ(KVI_EncodeAnwVSPassword(password, stored, sizeof stored), 0);
    return OfficeRecordStoring(stored);
  }
  // Takes the stored form as it is, so tests can also plant codes that the encoder would never
  // produce.
  std::vector<char> OfficeRecordStoring(const std::string& stored) {
    office_.Load("table OFFICE\nD_OF_AUTO=1 D_OF_ANWVS_PASSWORT=" + stored + "\n");
    TBtrDefaultIndex index("OFFICE", "OFFICESA", "I_OF_AUTO");
    CKVI_TUebSeq record("OFFICE", "OFFICESA");
    std::vector<char> block(4107, 0);
    EXPECT_EQ(office_.Db()->KVI_IO(10000, 2, 2, 4, 0, block.data(), 4107, 0, nullptr, nullptr,
                                   &index, &record, 0, nullptr, 1, "", nullptr, false, 1, nullptr),
              0);
    return block;
  }
};

// The transfer as the clearing-house mask starts it: the office record read, the password
// decoded into a zeroed buffer of 20 characters, handed over and wiped.
TEST_F(ClearingHouse, ThePasswordReachesTheTransferButNotTheJournal) {
  std::vector<char> record = OfficeRecord("Geheim#2025");
  char password[kAnwVSPasswordSize] = {};
  ASSERT_EQ(KVI_DecodeAnwVSPassword(office_.Db(), record.data(), password, sizeof password), 0);
  EXPECT_STREQ(password, "Geheim#2025");
  EXPECT_EQ(KVI_StartAnwVSTransfer(nullptr, 7, password, "\\OUT\\AT.txt"), 0);
  KVI_WipePassword(password, sizeof password);
  EXPECT_EQ(std::string(password, sizeof password), std::string(sizeof password, '\0'));

  std::vector<std::string> lines = kvi::Journal::Instance().Lines();
  // One line only: encoding, loading, decoding and wiping leave no entry of their own.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Dienst KVI_StartAnwVSTransfer(7, ***, \"\\OUT\\AT.txt\") -> 0");
  // The table holds the hexadecimal code, so the plain text must not turn up in its dump.
  EXPECT_EQ(office_.Dump("OFFICE").find("Geheim"), std::string::npos);

  kvi::ServiceScript::Instance().Answer("KVI_StartAnwVSTransfer", {{"status", "2"}});
  EXPECT_EQ(KVI_StartAnwVSTransfer(nullptr, 7, "", "\\OUT\\AT.txt"), 2);

  // A clearing house that checks the password it is handed.
  for (const char* handed : {"Geheim#2025", "Geheim#2026"}) {
    // Queued anew in each round, as every call takes its own answer from the script.
    kvi::ServiceScript::Instance().Answer("KVI_StartAnwVSTransfer", {{"password", "Geheim#2025"}});
    EXPECT_EQ(KVI_StartAnwVSTransfer(nullptr, 7, handed, "\\OUT\\AT.txt"),
              std::string(handed) == "Geheim#2025" ? 0 : 1);
  }
  // The refused password is masked just like the accepted one.
  EXPECT_EQ(kvi::Journal::Instance().Lines().back(),
            "Dienst KVI_StartAnwVSTransfer(7, ***, \"\\OUT\\AT.txt\") -> 1");
}

TEST_F(ClearingHouse, NineteenCharactersAtMost) {
  char stored[81] = {};
  EXPECT_EQ(KVI_EncodeAnwVSPassword("1234567890123456789", stored, sizeof stored), 0);
  EXPECT_EQ(KVI_EncodeAnwVSPassword("12345678901234567890", stored, sizeof stored), 1);
  // Five characters need 2 * 5 + 1 = 11 bytes, one more than offered.
  EXPECT_EQ(KVI_EncodeAnwVSPassword("12345", stored, 10), 1);  // no room for its code

  // `password` is the expected text, or null where the text depends on the key and only its length
  // can be checked. "nothex!!" has an even number of characters and so gets past the length test,
  // failing at its first digit.
  struct Case {
    std::string stored;
    int result;
    const char* password;
  } cases[] = {
      {"", 0, ""},
      {"nothex!!", 1, ""},
      {"ABC", 1, ""},                 // an odd number of digits
      {std::string(40, 'A'), 1, ""},  // twenty characters
      {"00", 0, nullptr},             // one character
  };
  for (const Case& c : cases) {
    std::vector<char> record = OfficeRecordStoring(c.stored.empty() ? "\"\"" : c.stored);
    char password[kAnwVSPasswordSize];
    // Filled with 'x' so that zeros found afterwards must come from the decoding.
    std::memset(password, 'x', sizeof password);
    EXPECT_EQ(KVI_DecodeAnwVSPassword(office_.Db(), record.data(), password, sizeof password),
              c.result)
        << c.stored;
    if (c.password) {
      // Compares all 20 bytes; a comparison as C strings would stop at the first zero and miss
      // leftovers behind it.
      EXPECT_EQ(std::string(password, sizeof password), std::string(sizeof password, '\0'))
          << c.stored;
    } else {
      // Zero combined with a key byte is that key byte, so the one character here is the first of
      // the key.
      EXPECT_EQ(std::strlen(password), 1u);
    }
  }
  // The longest password fills the buffer exactly: 19 characters and the closing zero.
  std::vector<char> record = OfficeRecord("1234567890123456789");
  char password[kAnwVSPasswordSize] = {};
  EXPECT_EQ(KVI_DecodeAnwVSPassword(office_.Db(), record.data(), password, sizeof password), 0);
  EXPECT_STREQ(password, "1234567890123456789");
  // Refused for its size alone, before the record is looked at.
  char small[10] = {};
  EXPECT_EQ(KVI_DecodeAnwVSPassword(office_.Db(), record.data(), small, sizeof small), 1);
}

// The key is a setting of the system ini: a password stored under one key does not decode to
// itself under another.
TEST_F(ClearingHouse, TheKeyComesFromTheSystemIni) {
  char standard[81] = {};
  // Encoded before the test writes its ini. The key is read afresh in every call, so the Put below
  // takes effect at once.
  ASSERT_EQ(KVI_EncodeAnwVSPassword("Geheim", standard, sizeof standard), 0);
  office_.Put("sys/sys.ini", "[AnwVS]\r\nSchluessel=Anderer Schluessel\r\n");
  char other[81] = {};
  ASSERT_EQ(KVI_EncodeAnwVSPassword("Geheim", other, sizeof other), 0);
  EXPECT_STRNE(standard, other);
  std::vector<char> record = OfficeRecordStoring(other);
  char password[kAnwVSPasswordSize] = {};
  ASSERT_EQ(KVI_DecodeAnwVSPassword(office_.Db(), record.data(), password, sizeof password), 0);
  EXPECT_STREQ(password, "Geheim");
}

// While another workstation's call writes the system ini, its key is not taken for missing:
// neither the encoding nor the decoding answers with the default key, and the password buffer
// stays empty.
TEST_F(ClearingHouse, AKeyThatCanNotBeReadIsNoDefault) {
  office_.Put("sys/sys.ini", "[AnwVS]\r\nSchluessel=Anderer Schluessel\r\n");
  char stored[81] = {};
  // Encoded while the ini can still be read; the record must exist before the other process starts
  // to write.
  ASSERT_EQ(KVI_EncodeAnwVSPassword("Geheim", stored, sizeof stored), 0);
  std::vector<char> record = OfficeRecordStoring(stored);
  kvi::SetClock(
      kvi::LocalTime{std::chrono::sys_days{std::chrono::year{2024} / 5 / 7}.time_since_epoch()});
  kvi::testing::OtherProcess andere;
  // The other process opens a file journal and writes the key inside it, which keeps the ini
  // unreadable for this process until Finish.
  ASSERT_TRUE(andere.Start([] {
    kvi::dateijournal::Begin("", nullptr);
    WritePrivateProfileStringA("AnwVS", "Schluessel", "Neu", "\\sys\\sys.ini");
  }));
  char password[kAnwVSPasswordSize] = {};
  EXPECT_EQ(KVI_DecodeAnwVSPassword(office_.Db(), record.data(), password, sizeof password), 1);
  EXPECT_EQ(std::string(password, sizeof password), std::string(sizeof password, '\0'));
  char neu[81] = {};
  EXPECT_EQ(KVI_EncodeAnwVSPassword("Geheim", neu, sizeof neu), 1);
  andere.Finish();
  kvi::ResetClock();
  // The same record decodes again under the old key, so the other process's "Neu" has not become
  // the key.
  EXPECT_EQ(KVI_DecodeAnwVSPassword(office_.Db(), record.data(), password, sizeof password), 0);
  EXPECT_STREQ(password, "Geheim");
}

TEST_F(ClearingHouse, InformationFromTheScript) {
  // Filled beforehand so that the defaults checked below are seen to be written by the call.
  char status[6] = "x", a[264] = "x", b[264] = "x", c[12] = "x";
  int32_t number = 9;
  EXPECT_EQ(KVI_GetAnwVSInfo(office_.Db(), status, &number, a, b, 0, 0, c, 0), 0);
  EXPECT_STREQ(status, "0");
  EXPECT_EQ(number, 0);
  EXPECT_STREQ(a, "");
  kvi::ServiceScript::Instance().Answer("KVI_GetAnwVSInfo", {{"status", "1"},
                                                             {"number", "4711"},
                                                             {"a", "Kanzlei Muster"},
                                                             {"b", "gesperrt"},
                                                             {"c", "123456789012345"}});
  EXPECT_EQ(KVI_GetAnwVSInfo(office_.Db(), status, &number, a, b, 0, 0, c, 0), 0);
  EXPECT_STREQ(status, "1");
  EXPECT_EQ(number, 4711);
  EXPECT_STREQ(a, "Kanzlei Muster");
  EXPECT_STREQ(b, "gesperrt");
  // Fifteen characters were scripted; eleven and the closing zero fit.
  EXPECT_STREQ(c, "12345678901");  // cut to its 12 characters
  // The journal carries the status text alone, not the number or the other texts.
  EXPECT_EQ(kvi::Journal::Instance().Lines().back(), "Dienst KVI_GetAnwVSInfo() -> \"1\"");
}

// Reads single records through an index object and a record object, without a caller's buffer: the
// result is looked up in `record`.
TEST_F(ClearingHouse, OneRecordByIndexObject) {
  office_.Load(
      "table UKONST record SORTKRI\nD_SORTFU=!!SORT!! D_SORTKZ=01 D_SORTNA=Name\n"
      "D_SORTFU=!!SORT!! D_SORTKZ=02 D_SORTNA=Ort\n");
  TBtrDefaultIndex index("UKONST", "SORTKRI", "I_UKONST");
  CKVI_TUebSeq record("UKONST", "SORTKRI");
  auto read = [&](const char* key) {
    return office_.Db()->KVI_IO(10000, 2, 2, 3, 0, nullptr, 0, 0, key, nullptr, &index, &record, 0,
                                nullptr, 1, "", nullptr, false, 1, nullptr);
  };
  ASSERT_EQ(read("!!SORT!!02"), 0);
  // The name starts at offset 10, behind the eight characters of D_SORTFU and the two of D_SORTKZ
  // that also make up the search key.
  EXPECT_EQ(std::string(record.Record().data() + 10, 3), "Ort");
  ASSERT_EQ(read(nullptr), 0);  // the first record
  EXPECT_EQ(std::string(record.Record().data() + 10, 4), "Name");
  EXPECT_EQ(read("!!SORT!!03"), ISAM_KEY_NOT_FOUND);
  // A failed search empties the record object, so the record read before can not be mistaken for a
  // hit.
  EXPECT_TRUE(record.Record().empty());
  // An unknown index name passes the constructor unnoticed; the read is what reports it.
  TBtrDefaultIndex unknown("UKONST", "SORTKRI", "I_NOSUCH");
  EXPECT_EQ(office_.Db()->KVI_IO(10000, 2, 2, 3, 0, nullptr, 0, 0, nullptr, nullptr, &unknown,
                                 &record, 0, nullptr, 1, "", nullptr, false, 1, nullptr),
            ISAM_UNKNOWN_NAME);
}

}  // namespace
