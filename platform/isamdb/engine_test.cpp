#include "isamdb/engine.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>

#include "isamdb/testing.h"

namespace isam::testing {
namespace {

using Values = std::vector<std::string>;

// Every key type sorts as its values do, in both directions; duplicates keep insertion order.
TEST_F(EngineTest, KeyOrderByType) {
  struct Case {
    const char* name;
    int keyNumber;
    const char* field;
    Values stored;    // in insertion order
    Values expected;  // in key order
  };
  const Case cases[] = {
      {"signed 1 byte",
       1,
       "D_N_S1",
       {"5", "-1", "0", "-128", "127"},
       {"-128", "-1", "0", "5", "127"}},
      {"signed 2 bytes", 2, "D_N_S2", {"300", "-300", "0", "-1"}, {"-300", "-1", "0", "300"}},
      {"signed 4 bytes",
       3,
       "D_N_S4",
       {"100000", "-100000", "0", "2147483647", "-2147483648"},
       {"-2147483648", "-100000", "0", "100000", "2147483647"}},
      {"unsigned 1 byte", 4, "D_N_U1", {"200", "1", "0", "255"}, {"0", "1", "200", "255"}},
      {"unsigned 2 bytes", 5, "D_N_U2", {"65535", "256", "1"}, {"1", "256", "65535"}},
      {"unsigned 4 bytes",
       6,
       "D_N_U4",
       {"4294967295", "16777216", "1"},
       {"1", "16777216", "4294967295"}},
      {"day numbers, no date last",
       7,
       "D_N_DAY",
       {"01.01.2000", "-", "31.12.1999", "01.01.1900"},
       {"01.01.1900", "31.12.1999", "01.01.2000", "-"}},
      {"doubles",
       8,
       "D_N_DBL",
       {"1,5", "-2,25", "0", "-0,5", "1000", "-1000"},
       {"-1000", "-2,25", "-0,5", "0", "1,5", "1000"}},
      {"database dates by year, month, day",
       9,
       "D_N_DATE",
       {"02.01.2000", "31.12.1999", "01.02.2000"},
       {"31.12.1999", "02.01.2000", "01.02.2000"}},
      {"times",
       10,
       "D_N_TIME",
       {"10:00", "9:59:59,99", "23:00"},
       {"09:59:59,99", "10:00:00,00", "23:00:00,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> record = Buffer("TNUM");
    ASSERT_EQ(Op(ISAM_CREATE, "TNUM", record, nullptr, 0), ISAM_OK);
    for (const std::string& value : c.stored) {
      record = Make("TNUM", std::string(c.field) + "=" + value);
      ASSERT_EQ(Op(ISAM_INSERT, "TNUM", record, nullptr, 0), ISAM_OK) << value;
    }
    EXPECT_EQ(Walk("TNUM", c.keyNumber, c.field), c.expected);
    Values reversed(c.expected.rbegin(), c.expected.rend());
    EXPECT_EQ(Walk("TNUM", c.keyNumber, c.field, true), reversed);
  }
}

TEST_F(EngineTest, TextKeysCompareBytewise) {
  // "B" < "a" < "ab" (blank-padded "a " before "ab") < "b" < "ä" (0xE4).
  Load("table TTEXT\nD_T_KEY=b\nD_T_KEY=ä\nD_T_KEY=ab\nD_T_KEY=a\nD_T_KEY=B\n");
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"B", "a", "ab", "b", "ä"}));
}

TEST_F(EngineTest, SegmentsThatAreNotAdjacentAndDuplicatesInInsertionOrder) {
  Load(
      "table TNUM\n"
      "D_N_TXT=b D_N_S4=1 D_N_S1=1\n"
      "D_N_TXT=a D_N_S4=5 D_N_S1=2\n"
      "D_N_TXT=a D_N_S4=-5 D_N_S1=3\n"
      "D_N_TXT=b D_N_S4=-1 D_N_S1=4\n"
      "D_N_TXT=a D_N_S4=5 D_N_S1=5\n");
  EXPECT_EQ(Walk("TNUM", 11, "D_N_S1"), (Values{"3", "2", "5", "4", "1"}));
  EXPECT_EQ(Walk("TNUM", 11, "D_N_S1", true), (Values{"1", "4", "5", "2", "3"}));
  // Duplicates of one value in the order they were inserted.
  EXPECT_EQ(Walk("TNUM", 4, "D_N_S1"), (Values{"1", "2", "3", "4", "5"}));
}

// The searching gets take their key from the key buffer in the record's own bytes and fill
// it with the key found.
TEST_F(EngineTest, SearchingGets) {
  Load("table TTEXT\nD_T_KEY=B D_T_VAL=b\nD_T_KEY=D D_T_VAL=d\nD_T_KEY=F D_T_VAL=f\n");
  struct Case {
    int operation;
    const char* key;
    int status;
    const char* found;  // D_T_VAL of the record found
  };
  const Case cases[] = {
      {ISAM_GET_EQUAL, "D", ISAM_OK, "d"},
      {ISAM_GET_EQUAL, "C", ISAM_KEY_NOT_FOUND, ""},
      {ISAM_GET_GREATER, "D", ISAM_OK, "f"},
      {ISAM_GET_GREATER, "F", ISAM_END_OF_FILE, ""},
      {ISAM_GET_GREATER_OR_EQUAL, "D", ISAM_OK, "d"},
      {ISAM_GET_GREATER_OR_EQUAL, "C", ISAM_OK, "d"},
      {ISAM_GET_GREATER_OR_EQUAL, "G", ISAM_END_OF_FILE, ""},
      {ISAM_GET_LESS, "D", ISAM_OK, "b"},
      {ISAM_GET_LESS, "B", ISAM_END_OF_FILE, ""},
      {ISAM_GET_LESS_OR_EQUAL, "D", ISAM_OK, "d"},
      {ISAM_GET_LESS_OR_EQUAL, "E", ISAM_OK, "d"},
      {ISAM_GET_LESS_OR_EQUAL, "A", ISAM_END_OF_FILE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.operation) + " " + c.key);
    std::vector<unsigned char> record = Buffer("TTEXT");
    char key[9];
    std::snprintf(key, sizeof key, "%-8s", c.key);  // blank-filled over the key length
    ASSERT_EQ(Op(c.operation, "TTEXT", record, key, 0), c.status);
    if (c.status != ISAM_OK) continue;
    EXPECT_EQ(Value("TTEXT", record, "D_T_VAL"), c.found);
    EXPECT_EQ(std::string(key, 8), std::string(reinterpret_cast<char*>(record.data()), 8));
  }
}

TEST_F(EngineTest, StatusesOfRefusedOperations) {
  Load("table TTEXT\nD_T_KEY=A\n");
  std::vector<unsigned char> record = Buffer("TTEXT");
  char key[9] = "A       ";
  int length = Table("TTEXT").recordLength;
  struct Case {
    const char* name;
    int operation;
    const char* path;
    const char* table;
    int length;
    int keyNumber;
    int status;
  };
  const Case cases[] = {
      {"next without a position", ISAM_GET_NEXT, "", "TTEXT", length, 0, ISAM_INVALID_POSITIONING},
      {"previous without a position", ISAM_GET_PREVIOUS, "", "TTEXT", length, 0,
       ISAM_INVALID_POSITIONING},
      {"update without a position", ISAM_UPDATE, "", "TTEXT", length, 0, ISAM_INVALID_POSITIONING},
      {"delete without a position", ISAM_DELETE, "", "TTEXT", length, 0, ISAM_INVALID_POSITIONING},
      {"unknown operation", 99, "", "TTEXT", length, 0, ISAM_INVALID_OPERATION},
      {"table the dictionary lacks", ISAM_GET_FIRST, "", "NOSUCH", length, 0, ISAM_UNKNOWN_NAME},
      {"no table name", ISAM_GET_FIRST, "", "", length, 0, ISAM_UNKNOWN_NAME},
      {"name with SQL in it", ISAM_GET_FIRST, "", "TTEXT; DROP TABLE t1", length, 0,
       ISAM_UNKNOWN_NAME},
      {"key number the table lacks", ISAM_GET_FIRST, "", "TTEXT", length, 3,
       ISAM_INVALID_KEY_NUMBER},
      {"buffer shorter than the record", ISAM_GET_FIRST, "", "TTEXT", length - 1, 0,
       ISAM_DATA_BUFFER_TOO_SHORT},
      {"insert of a wrong length", ISAM_INSERT, "", "TTEXT", length - 1, 0,
       ISAM_INVALID_RECORD_LENGTH},
      {"insert of a key that is stored", ISAM_INSERT, "", "TTEXT", length, 0, ISAM_DUPLICATE_KEY},
      {"table not created in that folder", ISAM_GET_FIRST, "\\FIBU\\", "TTEXT", length, 0,
       ISAM_FILE_NOT_FOUND},
      {"folder that does not exist", ISAM_GET_FIRST, "\\FIBU\\GB0101\\", "TJOUR", length, 0,
       ISAM_FILE_NOT_FOUND},
      {"path leaving the root", ISAM_CREATE, "\\DATA\\..\\..\\", "TJOUR", length, 0,
       ISAM_FILE_NOT_FOUND},
      {"close of a table never used", ISAM_CLOSE, "", "TTEXT", length, 0, ISAM_FILE_NOT_OPEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memcpy(record.data(), "A       value       ", 20);
    int len = c.length;
    EXPECT_EQ(engine_->Operate(c.operation, c.path, c.table, record.data(), &len, key, c.keyNumber),
              c.status);
  }
  EXPECT_FALSE(std::filesystem::exists(root_.Path().parent_path() / "KVI.DB"));
  // The refused insert left the table as it was.
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A"}));
}

TEST_F(EngineTest, CloseEndsThePosition) {
  Load("table TTEXT\nD_T_KEY=A\nD_T_KEY=B\n");
  std::vector<unsigned char> record = Buffer("TTEXT");
  ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK);
  EXPECT_EQ(Op(ISAM_CLOSE, "TTEXT", record, nullptr, 0), ISAM_OK);
  EXPECT_EQ(Op(ISAM_GET_NEXT, "TTEXT", record, nullptr, 0), ISAM_INVALID_POSITIONING);
  EXPECT_EQ(Op(ISAM_CLOSE, "TTEXT", record, nullptr, 0), ISAM_FILE_NOT_OPEN);
}

// Get next and get previous after each kind of write, from the place the classic engine
// continues from.
TEST_F(EngineTest, PositioningAfterWrites) {
  struct Case {
    const char* name;
    const char* read;   // key read first (get equal)
    int operation;      // then this write
    const char* write;  // D_T_KEY of the record written (insert, update)
    int move;           // then this move
    const char* found;  // D_T_KEY found, "" for end of file
  };
  const Case cases[] = {
      {"next after insert", "B", ISAM_INSERT, "D", ISAM_GET_NEXT, "E"},
      {"previous after insert", "B", ISAM_INSERT, "D", ISAM_GET_PREVIOUS, "C"},
      {"next after delete", "C", ISAM_DELETE, "", ISAM_GET_NEXT, "E"},
      {"previous after delete", "C", ISAM_DELETE, "", ISAM_GET_PREVIOUS, "B"},
      {"next after update to a later key", "B", ISAM_UPDATE, "F", ISAM_GET_NEXT, ""},
      {"previous after update to a later key", "B", ISAM_UPDATE, "F", ISAM_GET_PREVIOUS, "E"},
      {"next after update to an earlier key", "E", ISAM_UPDATE, "AA", ISAM_GET_NEXT, "B"},
      {"next after update of the key to itself", "C", ISAM_UPDATE, "C", ISAM_GET_NEXT, "E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> record = Buffer("TTEXT");
    ASSERT_EQ(Op(ISAM_CREATE, "TTEXT", record, nullptr, 0), ISAM_OK);
    Load("table TTEXT\nD_T_KEY=A\nD_T_KEY=B\nD_T_KEY=C\nD_T_KEY=E\n");
    char key[9];
    std::snprintf(key, sizeof key, "%-8s", c.read);
    ASSERT_EQ(Op(ISAM_GET_EQUAL, "TTEXT", record, key, 0), ISAM_OK);
    if (c.operation != ISAM_DELETE) record = Make("TTEXT", std::string("D_T_KEY=") + c.write);
    ASSERT_EQ(Op(c.operation, "TTEXT", record, key, 0), ISAM_OK);
    int status = Op(c.move, "TTEXT", record, key, 0);
    if (!*c.found) {
      EXPECT_EQ(status, ISAM_END_OF_FILE);
    } else {
      ASSERT_EQ(status, ISAM_OK);
      EXPECT_EQ(Value("TTEXT", record, "D_T_KEY"), c.found);
    }
  }
}

TEST_F(EngineTest, UpdateAndDeleteActOnTheRecordLastRead) {
  Load("table TTEXT\nD_T_KEY=A D_T_VAL=1\nD_T_KEY=B D_T_VAL=2\n");
  std::vector<unsigned char> record = Buffer("TTEXT");
  char key[9] = "B       ";
  ASSERT_EQ(Op(ISAM_GET_EQUAL, "TTEXT", record, key, 0), ISAM_OK);
  std::memcpy(record.data() + 8, "changed     ", 12);
  ASSERT_EQ(Op(ISAM_UPDATE, "TTEXT", record, key, 0), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_VAL"), (Values{"1", "changed"}));

  // An update to a key that another record holds is refused and changes nothing.
  std::memcpy(key, "B       ", 8);
  ASSERT_EQ(Op(ISAM_GET_EQUAL, "TTEXT", record, key, 0), ISAM_OK);
  std::memcpy(record.data(), "A       ", 8);
  EXPECT_EQ(Op(ISAM_UPDATE, "TTEXT", record, key, 0), ISAM_DUPLICATE_KEY);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "B"}));

  std::memcpy(key, "A       ", 8);
  ASSERT_EQ(Op(ISAM_GET_EQUAL, "TTEXT", record, key, 0), ISAM_OK);
  ASSERT_EQ(Op(ISAM_DELETE, "TTEXT", record, key, 0), ISAM_OK);
  // The deleted record is gone: neither update nor a second delete finds it.
  EXPECT_EQ(Op(ISAM_UPDATE, "TTEXT", record, key, 0), ISAM_INVALID_POSITIONING);
  EXPECT_EQ(Op(ISAM_DELETE, "TTEXT", record, key, 0), ISAM_INVALID_POSITIONING);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"B"}));
}

// A position of its own (a record object's) and the shared position of plain operations do not
// move each other; get next may name another key than the read and then goes on in that key's
// order from the record.
// A write to a key that another record holds answers 5 and changes nothing; inside a transaction
// the transaction goes on and keeps its other writes.
TEST_F(EngineTest, WritesToATakenKey) {
  Load("table TTEXT\nD_T_KEY=A D_T_VAL=1\nD_T_KEY=B D_T_VAL=2\n");
  for (const char* other : {"C", "D"}) {
    const bool transaction = *other == 'D';
    SCOPED_TRACE(transaction ? "in a transaction" : "alone");
    if (transaction) {
      ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
    }
    std::vector<unsigned char> record = Buffer("TTEXT");
    char key[9] = "A       ";
    ASSERT_EQ(Op(ISAM_GET_EQUAL, "TTEXT", record, key, 0), ISAM_OK);
    std::memcpy(record.data(), "B       ", 8);
    EXPECT_EQ(Op(ISAM_UPDATE, "TTEXT", record, key, 0), ISAM_DUPLICATE_KEY);
    std::vector<unsigned char> again = Make("TTEXT", "D_T_KEY=A D_T_VAL=3");
    EXPECT_EQ(Op(ISAM_INSERT, "TTEXT", again, nullptr, 0), ISAM_DUPLICATE_KEY);
    std::vector<unsigned char> more = Make("TTEXT", std::string("D_T_KEY=") + other);
    EXPECT_EQ(Op(ISAM_INSERT, "TTEXT", more, nullptr, 0), ISAM_OK);
    if (transaction) {
      ASSERT_EQ(engine_->EndTransaction(), ISAM_OK);
    }
  }
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "B", "C", "D"}));
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_VAL"), (Values{"1", "2", "", ""}));
}

TEST_F(EngineTest, PositionsAreIndependent) {
  Load("table TNUM\nD_N_S1=1 D_N_S2=30\nD_N_S1=2 D_N_S2=20\nD_N_S1=3 D_N_S2=10\n");
  std::vector<unsigned char> shared = Buffer("TNUM");
  std::vector<unsigned char> own = Buffer("TNUM");
  Position position;
  ASSERT_EQ(Op(ISAM_GET_FIRST, "TNUM", shared, nullptr, 1), ISAM_OK);
  ASSERT_EQ(Op(ISAM_GET_LAST, "TNUM", own, nullptr, 1, "", &position), ISAM_OK);
  ASSERT_EQ(Op(ISAM_GET_NEXT, "TNUM", shared, nullptr, 1), ISAM_OK);
  EXPECT_EQ(Value("TNUM", shared, "D_N_S1"), "2");
  ASSERT_EQ(Op(ISAM_GET_PREVIOUS, "TNUM", own, nullptr, 1, "", &position), ISAM_OK);
  EXPECT_EQ(Value("TNUM", own, "D_N_S1"), "2");
  // From S1=2 (S2=20) in the order of S2: next is S2=30.
  ASSERT_EQ(Op(ISAM_GET_NEXT, "TNUM", shared, nullptr, 2), ISAM_OK);
  EXPECT_EQ(Value("TNUM", shared, "D_N_S2"), "30");
}

TEST_F(EngineTest, AutomaticNumbers) {
  std::vector<unsigned char> record = Make("TNUM", "D_N_S1=1");
  ASSERT_EQ(Op(ISAM_INSERT, "TNUM", record, nullptr, 0), ISAM_OK);
  EXPECT_EQ(Value("TNUM", record, "D_N_AUTO"), "1");  // written back into the buffer
  record = Make("TNUM", "D_N_S1=2 D_N_AUTO=10");
  ASSERT_EQ(Op(ISAM_INSERT, "TNUM", record, nullptr, 0), ISAM_OK);
  EXPECT_EQ(Value("TNUM", record, "D_N_AUTO"), "10");
  record = Make("TNUM", "D_N_S1=3");
  unsigned char key[4] = {};
  ASSERT_EQ(Op(ISAM_INSERT, "TNUM", record, key, 0), ISAM_OK);
  EXPECT_EQ(Value("TNUM", record, "D_N_AUTO"), "11");
  EXPECT_EQ(GetInteger(key, 0, 4, FieldType::AutoInc), 11);  // and into the key buffer
  record = Make("TNUM", "D_N_S1=4 D_N_AUTO=10");
  EXPECT_EQ(Op(ISAM_INSERT, "TNUM", record, nullptr, 0), ISAM_DUPLICATE_KEY);
  EXPECT_EQ(Walk("TNUM", 0, "D_N_S1"), (Values{"1", "2", "3"}));
}

TEST_F(EngineTest, CreateIndexMakesALaterKeyUsable) {
  Load("table TNUM\nD_N_U2=3\nD_N_U2=1\nD_N_U2=2\n");
  std::vector<unsigned char> record = Buffer("TNUM");
  EXPECT_EQ(Op(ISAM_GET_FIRST, "TNUM", record, nullptr, 12), ISAM_INVALID_KEY_NUMBER);
  int length = 0;
  EXPECT_EQ(engine_->Operate(ISAM_CREATE_INDEX, "", "TNUM", nullptr, &length, nullptr, 12),
            ISAM_OK);
  EXPECT_EQ(Walk("TNUM", 12, "D_N_U2"), (Values{"1", "2", "3"}));
  // Again: nothing to do, no error.
  EXPECT_EQ(engine_->Operate(ISAM_CREATE_INDEX, "", "TNUM", nullptr, nullptr, nullptr, 12),
            ISAM_OK);
  EXPECT_EQ(engine_->Operate(ISAM_CREATE_INDEX, "", "TNUM", nullptr, nullptr, nullptr, 40),
            ISAM_INVALID_KEY_NUMBER);
}

// A 16-bit count, then per record its 16-bit length and its bytes: all records or none.
TEST_F(EngineTest, InsertExtended) {
  auto batch = [&](const Values& keys, int recordLength) {
    std::vector<unsigned char> buffer(2);
    SetInteger(buffer.data(), 0, 2, static_cast<int64_t>(keys.size()));
    for (const std::string& k : keys) {
      std::vector<unsigned char> record = Make("TTEXT", "D_T_KEY=" + k);
      std::size_t at = buffer.size();
      buffer.resize(at + 2 + recordLength);
      SetInteger(buffer.data(), static_cast<int>(at), 2, recordLength);
      std::memcpy(buffer.data() + at + 2, record.data(), recordLength);
    }
    return buffer;
  };
  struct Case {
    const char* name;
    Values keys;
    int recordLength;
    int cut;  // bytes taken from the end of the buffer length
    int status;
    Values stored;
  };
  const Case cases[] = {
      {"three records", {"C", "A", "B"}, 20, 0, ISAM_OK, {"A", "B", "C"}},
      {"a duplicate in the batch", {"X", "Y", "X"}, 20, 0, ISAM_DUPLICATE_KEY, {}},
      {"a wrong record length", {"X"}, 19, 0, ISAM_INVALID_RECORD_LENGTH, {}},
      {"a count beyond the buffer", {"X", "Y"}, 20, 5, ISAM_DATA_BUFFER_TOO_SHORT, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> none;
    ASSERT_EQ(engine_->Operate(ISAM_CREATE, "", "TTEXT", nullptr, nullptr, nullptr, 0), ISAM_OK);
    std::vector<unsigned char> buffer = batch(c.keys, c.recordLength);
    int length = static_cast<int>(buffer.size()) - c.cut;
    unsigned char key[4] = {};
    EXPECT_EQ(engine_->Operate(ISAM_INSERT_EXTENDED, "", "TTEXT", buffer.data(), &length, key, 0),
              c.status);
    EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), c.stored);
  }
}

TEST_F(EngineTest, CreateReplacesTheTable) {
  Load("table TTEXT\nD_T_KEY=A\n");
  ASSERT_EQ(engine_->Operate(ISAM_CREATE, "", "TTEXT", nullptr, nullptr, nullptr, 0), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), Values{});
}

// Month folders below the bookkeeping folder are their own databases, created by operation 14.
TEST_F(EngineTest, MonthFolders) {
  std::vector<unsigned char> record = Make("TJOUR", "D_J_NR=1 D_J_TEXT=March");
  EXPECT_EQ(Op(ISAM_INSERT, "TJOUR", record, nullptr, 0, "\\FIBU\\GB0309\\"), ISAM_FILE_NOT_FOUND);
  EXPECT_FALSE(std::filesystem::exists(root_.Path() / "FIBU" / "GB0309"));
  ASSERT_EQ(Op(ISAM_CREATE, "TJOUR", record, nullptr, 0, "\\FIBU\\GB0309\\"), ISAM_OK);
  EXPECT_TRUE(StorageMade(root_.Path() / "FIBU" / "GB0309"));
  ASSERT_EQ(Op(ISAM_INSERT, "TJOUR", record, nullptr, 0, "\\FIBU\\GB0309\\"), ISAM_OK);
  // The same folder by another spelling of its path; other folders do not have the table.
  EXPECT_EQ(Walk("TJOUR", 0, "D_J_TEXT", false, "C:\\FIBU\\GB0309"), Values{"March"});
  EXPECT_EQ(Op(ISAM_GET_FIRST, "TJOUR", record, nullptr, 0, "\\FIBU\\"), ISAM_FILE_NOT_FOUND);
  EXPECT_EQ(Op(ISAM_GET_FIRST, "TJOUR", record, nullptr, 0, ""), ISAM_FILE_NOT_FOUND);
}

// More folders than the connection attaches at once: the folder used longest ago is detached
// and comes back when it is needed.
TEST_F(EngineTest, ManyFolders) {
  for (int month = 1; month <= 24; ++month) {
    std::string path = "\\FIBU\\GB" + std::to_string(100 + month) + "\\";
    std::vector<unsigned char> record = Make("TJOUR", "D_J_NR=" + std::to_string(month));
    ASSERT_EQ(Op(ISAM_CREATE, "TJOUR", record, nullptr, 0, path.c_str()), ISAM_OK) << path;
    ASSERT_EQ(Op(ISAM_INSERT, "TJOUR", record, nullptr, 0, path.c_str()), ISAM_OK) << path;
  }
  for (int month = 1; month <= 24; ++month) {
    std::string path = "\\FIBU\\GB" + std::to_string(100 + month) + "\\";
    EXPECT_EQ(Walk("TJOUR", 0, "D_J_NR", false, path.c_str()), Values{std::to_string(month)});
  }
}

TEST_F(EngineTest, DataSurvivesReopening) {
  Load(
      "table TTEXT\nD_T_KEY=A D_T_VAL=kept\n"
      "table TBOOK\nD_B_TEXT=booked\n"
      "table TJOUR path \\FIBU\\GB0309\\\nD_J_NR=7\n");
  Open();
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_VAL"), Values{"kept"});
  EXPECT_EQ(Walk("TBOOK", 0, "D_B_TEXT", false, "\\FIBU\\"), Values{"booked"});
  EXPECT_EQ(Walk("TJOUR", 0, "D_J_NR", false, "\\FIBU\\GB0309\\"), Values{"7"});
}

// Abort undoes every kind of write in every folder: inserts, an update, a delete and a table
// made in a new month folder; end keeps them all.
TEST_F(EngineTest, TransactionsAcrossFolders) {
  Load("table TTEXT\nD_T_KEY=A\nD_T_KEY=C D_T_VAL=old\ntable TBOOK\nD_B_TEXT=one\n");
  auto write = [&]() {
    std::vector<unsigned char> record = Make("TTEXT", "D_T_KEY=B");
    ASSERT_EQ(Op(ISAM_INSERT, "TTEXT", record, nullptr, 0), ISAM_OK);
    record = Make("TBOOK", "D_B_TEXT=two");
    ASSERT_EQ(Op(ISAM_INSERT, "TBOOK", record, nullptr, 0, "\\FIBU\\"), ISAM_OK);
    record = Make("TJOUR", "D_J_NR=1");
    ASSERT_EQ(Op(ISAM_CREATE, "TJOUR", record, nullptr, 0, "\\FIBU\\GB0309\\"), ISAM_OK);
    ASSERT_EQ(Op(ISAM_INSERT, "TJOUR", record, nullptr, 0, "\\FIBU\\GB0309\\"), ISAM_OK);
    char key[9] = "A       ";
    record = Buffer("TTEXT");
    ASSERT_EQ(Op(ISAM_GET_EQUAL, "TTEXT", record, key, 0), ISAM_OK);
    ASSERT_EQ(Op(ISAM_DELETE, "TTEXT", record, key, 0), ISAM_OK);
    std::memcpy(key, "C       ", 8);
    ASSERT_EQ(Op(ISAM_GET_EQUAL, "TTEXT", record, key, 0), ISAM_OK);
    std::memcpy(record.data() + 8, "new         ", 12);
    ASSERT_EQ(Op(ISAM_UPDATE, "TTEXT", record, key, 0), ISAM_OK);
    // Reads inside the transaction see its own writes.
    EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"B", "C"}));
    EXPECT_EQ(Walk("TTEXT", 0, "D_T_VAL"), (Values{"", "new"}));
    EXPECT_EQ(Walk("TBOOK", 0, "D_B_TEXT", false, "\\FIBU\\"), (Values{"one", "two"}));
    EXPECT_EQ(Walk("TJOUR", 0, "D_J_NR", false, "\\FIBU\\GB0309\\"), Values{"1"});
  };

  ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
  EXPECT_EQ(engine_->StartTransaction(), ISAM_TRANSACTION_ERROR);
  write();
  ASSERT_EQ(engine_->AbortTransaction(), ISAM_OK);
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"A", "C"}));
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_VAL"), (Values{"", "old"}));
  EXPECT_EQ(Walk("TBOOK", 0, "D_B_TEXT", false, "\\FIBU\\"), Values{"one"});
  std::vector<unsigned char> record = Buffer("TJOUR");
  EXPECT_EQ(Op(ISAM_GET_FIRST, "TJOUR", record, nullptr, 0, "\\FIBU\\GB0309\\"),
            ISAM_FILE_NOT_FOUND);

  ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
  write();
  ASSERT_EQ(engine_->EndTransaction(), ISAM_OK);
  Open();
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), (Values{"B", "C"}));
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_VAL"), (Values{"", "new"}));
  EXPECT_EQ(Walk("TBOOK", 0, "D_B_TEXT", false, "\\FIBU\\"), (Values{"one", "two"}));
  EXPECT_EQ(Walk("TJOUR", 0, "D_J_NR", false, "\\FIBU\\GB0309\\"), Values{"1"});

  EXPECT_EQ(engine_->EndTransaction(), ISAM_END_ABORT_TRANSACTION_ERROR);
  EXPECT_EQ(engine_->AbortTransaction(), ISAM_END_ABORT_TRANSACTION_ERROR);
}

// A watch lists each row written once, with what it held before its first touch; the row as it
// stands now shows what stayed: an update, a delete, an insert, and the writes of a transaction
// that was aborted (listed, but back as they were). A table made anew lists the old one's rows,
// which are gone, apart from the new table's rows.
TEST_F(EngineTest, WatchListsTheRowsWrittenWithWhatTheyHeldBefore) {
  Load("table TTEXT\nD_T_KEY=A D_T_VAL=1\nD_T_KEY=B D_T_VAL=2\nD_T_KEY=C D_T_VAL=3\n");
  auto write = [&](int operation, const char* key, const char* value) {
    std::vector<unsigned char> record = Make("TTEXT", std::string("D_T_KEY=") + key);
    unsigned char k[8];
    std::memcpy(k, record.data(), 8);
    if (operation != ISAM_INSERT) {
      ASSERT_EQ(Op(ISAM_GET_EQUAL, "TTEXT", record, k, 0), ISAM_OK);
    }
    if (value) record = Make("TTEXT", std::string("D_T_KEY=") + key + " D_T_VAL=" + value);
    ASSERT_EQ(Op(operation, "TTEXT", record, k, 0), ISAM_OK) << key;
  };
  // Each row: its key ("?" for a row that neither was nor is there), what it held before ("-":
  // not there) and what it holds now.
  auto rows = [&] {
    Values seen;
    for (const Engine::TouchedRow& row : engine_->Touched()) {
      std::vector<unsigned char> now;
      const int status = engine_->RowNow(row, now);
      EXPECT_TRUE(status == ISAM_OK || status == ISAM_KEY_NOT_FOUND) << status;
      const std::vector<unsigned char>& either = row.existed ? row.before : now;
      seen.push_back((either.empty() ? "?" : Value("TTEXT", either, "D_T_KEY")) + " " +
                     (row.existed ? Value("TTEXT", row.before, "D_T_VAL") : "-") + " " +
                     (status == ISAM_OK ? Value("TTEXT", now, "D_T_VAL") : "-"));
    }
    return seen;
  };
  engine_->WatchWrites(true);
  write(ISAM_UPDATE, "B", "x");
  write(ISAM_DELETE, "C", nullptr);
  write(ISAM_INSERT, "D", "4");
  ASSERT_EQ(engine_->StartTransaction(), ISAM_OK);
  write(ISAM_INSERT, "E", "5");
  write(ISAM_UPDATE, "A", "y");
  ASSERT_EQ(engine_->AbortTransaction(), ISAM_OK);
  write(ISAM_UPDATE, "B", "z");
  EXPECT_EQ(rows(), (Values{"B 2 z", "C 3 -", "D - 4", "? - -", "A 1 1"}));

  engine_->WatchWrites(true);
  std::vector<unsigned char> record = Buffer("TTEXT");
  ASSERT_EQ(Op(ISAM_CREATE, "TTEXT", record, nullptr, 0), ISAM_OK);
  write(ISAM_INSERT, "F", "6");
  EXPECT_EQ(rows(), (Values{"A 1 -", "B z -", "D 4 -", "F - 6"}));
  engine_->WatchWrites(false);
  write(ISAM_INSERT, "G", "7");
  EXPECT_TRUE(engine_->Touched().empty());
}

// A scan interrupted by a write in the middle goes on correctly from its place.
TEST_F(EngineTest, ScanWithWritesBetweenSteps) {
  Load("table TTEXT\nD_T_KEY=A\nD_T_KEY=C\nD_T_KEY=E\n");
  std::vector<unsigned char> record = Buffer("TTEXT");
  std::vector<unsigned char> other = Make("TTEXT", "D_T_KEY=D");
  Position position;
  ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK);
  ASSERT_EQ(Op(ISAM_INSERT, "TTEXT", other, nullptr, 0, "", &position), ISAM_OK);
  Values seen{Value("TTEXT", record, "D_T_KEY")};
  while (Op(ISAM_GET_NEXT, "TTEXT", record, nullptr, 0) == ISAM_OK)
    seen.push_back(Value("TTEXT", record, "D_T_KEY"));
  EXPECT_EQ(seen, (Values{"A", "C", "D", "E"}));
}

// A walk that writes each record it reads goes on beside it among the records of the same key,
// forwards and backwards.
TEST_F(EngineTest, WalkOverDuplicatesWritingEachRecord) {
  Load(
      "table TNUM\nD_N_S1=1 D_N_TXT=a\nD_N_S1=2 D_N_TXT=d\nD_N_S1=1 D_N_TXT=b\n"
      "D_N_S1=1 D_N_TXT=c\nD_N_S1=2 D_N_TXT=e\n");
  for (bool backward : {false, true}) {
    std::vector<unsigned char> record = Buffer("TNUM");
    unsigned char key[8] = {};
    Values seen;
    for (int status = Op(backward ? ISAM_GET_LAST : ISAM_GET_FIRST, "TNUM", record, key, 1);
         status == ISAM_OK;
         status = Op(backward ? ISAM_GET_PREVIOUS : ISAM_GET_NEXT, "TNUM", record, key, 1)) {
      seen.push_back(Value("TNUM", record, "D_N_TXT"));
      record[11] += 1;  // D_N_U1, outside the key
      ASSERT_EQ(Op(ISAM_UPDATE, "TNUM", record, key, 1), ISAM_OK);
    }
    EXPECT_EQ(seen,
              backward ? (Values{"e", "d", "c", "b", "a"}) : (Values{"a", "b", "c", "d", "e"}));
  }
}

// An office made by an older build: a table stored before its dictionary file changed (another
// key type, a new index, a longer record) is brought to the new layout when first used, its
// records stay; a table that the older build did not know is made with its first write.
TEST_F(EngineTest, StoredTableFollowsAChangedDictionary) {
  std::filesystem::path dictionary = root_.Path() / "dictionary";
  std::filesystem::create_directories(dictionary);
  auto write = [&](const std::string& text) {
    std::ofstream(dictionary / "TCHG.table") << text;
    engine_.reset();
    EngineOptions options = TestOptions(root_.Path());
    options.dictionaryDir = dictionary;
    std::string error;
    engine_ = Engine::Open(options, &error);
    ASSERT_TRUE(engine_) << error;
  };
  write(
      "table TCHG\nhome office\nrecord R 8\nfield D_A 1 0 4 text\nfield D_B 2 4 4 int\n"
      "index I_A 0 unique\nsegment D_A\n");
  Load("table TCHG\nD_A=b D_B=1\nD_A=a D_B=3\nD_A=c D_B=2\n");
  EXPECT_EQ(Walk("TCHG", 0, "D_A"), (Values{"a", "b", "c"}));

  std::ofstream(dictionary / "TNEW.table")
      << "table TNEW\nhome office\nrecord N 4\nfield D_N 1 0 4 text\nindex I_N 0 unique\n"
         "segment D_N\n";
  write(
      "table TCHG\nhome office\nrecord R 12\nfield D_A 1 0 4 text\nfield D_B 2 4 4 int\n"
      "field D_C 3 8 4 int\nindex I_B 0 unique\nsegment D_B\nindex I_A 1 duplicates\n"
      "segment D_A\n");
  EXPECT_EQ(Walk("TCHG", 0, "D_A"), (Values{"b", "c", "a"}));
  EXPECT_EQ(Walk("TCHG", 1, "D_A"), (Values{"a", "b", "c"}));
  EXPECT_EQ(Walk("TCHG", 0, "D_C"), (Values{"0", "0", "0"}));
  std::vector<unsigned char> record = Make("TCHG", "D_A=d D_B=2");
  EXPECT_EQ(Op(ISAM_INSERT, "TCHG", record, nullptr, 0), ISAM_DUPLICATE_KEY);  // D_B is unique
  EXPECT_EQ(Walk("TNEW", 0, "D_N"), Values{});
  Load("table TNEW\nD_N=x\n");
  EXPECT_EQ(Walk("TNEW", 0, "D_N"), Values{"x"});
}

// Tables of the office and bookkeeping databases are made with their first write: before it a
// read answers as from an empty table and leaves no file behind, also in a month folder that does
// not exist yet; the first insert makes folder and table, and the data stays.
TEST_F(EngineTest, HomeTablesAreMadeWithTheirFirstWrite) {
  struct Case {
    const char* table;
    const char* path;
    const char* fields;
    const char* field;
  };
  const Case cases[] = {
      {"TTEXT", "", "D_T_KEY=A D_T_VAL=office", "D_T_VAL"},
      {"TBOOK", "\\FIBU\\", "D_B_TEXT=books", "D_B_TEXT"},
      {"TBOOK", "\\FIBU\\GB0309\\", "D_B_TEXT=March", "D_B_TEXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<unsigned char> record = Buffer(c.table);
    char key[9] = "A       ";
    EXPECT_EQ(Op(ISAM_GET_FIRST, c.table, record, nullptr, 0, c.path), ISAM_END_OF_FILE);
    EXPECT_EQ(Op(ISAM_GET_EQUAL, c.table, record, key, 0, c.path), ISAM_KEY_NOT_FOUND);
    EXPECT_EQ(Op(ISAM_GET_NEXT, c.table, record, nullptr, 0, c.path), ISAM_INVALID_POSITIONING);
    EXPECT_EQ(Op(ISAM_DELETE, c.table, record, nullptr, 0, c.path), ISAM_INVALID_POSITIONING);
    EXPECT_EQ(Op(ISAM_GET_FIRST, c.table, record, nullptr, 7, c.path), ISAM_INVALID_KEY_NUMBER);
  }
  EXPECT_FALSE(std::filesystem::exists(root_.Path() / "FIBU" / "GB0309"));
  // A refused first write makes nothing either.
  std::vector<unsigned char> record = Make("TTEXT", "D_T_KEY=A");
  int shorter = Table("TTEXT").recordLength - 1;
  EXPECT_EQ(engine_->Operate(ISAM_INSERT, "", "TTEXT", record.data(), &shorter, nullptr, 0),
            ISAM_INVALID_RECORD_LENGTH);
  EXPECT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_END_OF_FILE);

  for (const Case& c : cases) {
    std::vector<unsigned char> made = Make(c.table, c.fields);
    EXPECT_EQ(Op(ISAM_INSERT, c.table, made, nullptr, 0, c.path), ISAM_OK) << c.path;
  }
  EXPECT_TRUE(StorageMade(root_.Path() / "FIBU" / "GB0309"));
  Open();
  for (const Case& c : cases) {
    std::string value = std::string(c.fields).substr(std::string(c.fields).rfind('=') + 1);
    EXPECT_EQ(Walk(c.table, 0, c.field, false, c.path), Values{value}) << c.path;
  }
  // Only the folders directly below the bookkeeping folder are month folders.
  EXPECT_EQ(Op(ISAM_GET_FIRST, "TBOOK", record, nullptr, 0, "\\FIBU\\GB0309\\X\\"),
            ISAM_FILE_NOT_FOUND);
  EXPECT_EQ(Op(ISAM_INSERT, "TBOOK", record, nullptr, 0, "\\FIBU\\..\\..\\GB0309\\"),
            ISAM_FILE_NOT_FOUND);
}

// A symbolic link inside the office tree is followed before a folder is made or opened: a data
// path that leads outside the root through a link is refused and creates nothing there.
TEST_F(EngineTest, DataPathsFollowLinks) {
  TempRoot outside;
  std::filesystem::create_symlink(outside.Path(), root_.Path() / "DATA" / "out");
  std::filesystem::create_directories(root_.Path() / "REPORT");
  std::filesystem::create_symlink(root_.Path() / "REPORT", root_.Path() / "DATA" / "in");
  std::vector<unsigned char> record = Make("TJOUR", "D_J_NR=1");
  EXPECT_EQ(Op(ISAM_CREATE, "TJOUR", record, nullptr, 0, "\\DATA\\out\\"), ISAM_FILE_NOT_FOUND);
  EXPECT_EQ(Op(ISAM_CREATE, "TJOUR", record, nullptr, 0, "\\DATA\\out\\new\\"),
            ISAM_FILE_NOT_FOUND);
  EXPECT_EQ(engine_->MakeFolder("\\DATA\\out\\new\\"), ISAM_FILE_NOT_FOUND);
  EXPECT_EQ(engine_->PlaceOf("\\DATA\\out\\"), Place::Refused);
  EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
  // A link that stays inside is fine.
  ASSERT_EQ(Op(ISAM_CREATE, "TJOUR", record, nullptr, 0, "\\DATA\\in\\"), ISAM_OK);
  EXPECT_TRUE(StorageMade(root_.Path() / "REPORT"));
  EXPECT_EQ(engine_->PlaceOf("\\REPORT\\"), Place::Other);
  EXPECT_EQ(engine_->PlaceOf("\\FIBU\\GB0309\\"), Place::Month);
  EXPECT_EQ(engine_->PlaceOf("C:\\DATA"), Place::Office);
}

// A record that another program cut short is damaged: it is reported, never handed out with
// zero bytes in place of the lines it lost.
TEST_F(EngineTest, DamagedRecordIsReported) {
  KVI_FILES_ONLY();
  Load("table TTEXT\nD_T_KEY=A D_T_VAL=whole\nD_T_KEY=B D_T_VAL=cut\n");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((root_.Path() / "DATA" / "KVI.DB").c_str(), &raw), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(raw, "UPDATE t1 SET rec = substr(rec, 1, 10) WHERE k0 >= x'42'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  std::vector<unsigned char> record = Buffer("TTEXT");
  char key[9] = "B       ";
  EXPECT_EQ(Op(ISAM_GET_EQUAL, "TTEXT", record, key, 0), ISAM_IO_ERROR);
  ASSERT_EQ(Op(ISAM_GET_FIRST, "TTEXT", record, nullptr, 0), ISAM_OK);
  EXPECT_EQ(Op(ISAM_GET_NEXT, "TTEXT", record, nullptr, 0), ISAM_IO_ERROR);
  std::string error;
  EXPECT_FALSE(DumpTable(*engine_, "TTEXT", "", nullptr, &error));
}

// SQLite's failures come back as the statuses that tell a clerk whether to wait, to free disk
// space or to call the administrator, each with a text of its own.
TEST_F(EngineTest, StatusesNameTheCause) {
  KVI_FILES_ONLY();
  Open(true);
  struct Case {
    const char* name;
    Disk disk;
    int error;
    int status;
  };
  const Case cases[] = {
      {"full disk", Disk::Write, SQLITE_FULL, ISAM_DISK_FULL},
      {"read-only file", Disk::Write, SQLITE_READONLY, ISAM_ACCESS_DENIED},
      {"no permission", Disk::Open, SQLITE_PERM, ISAM_ACCESS_DENIED},
      {"read error", Disk::Read, SQLITE_IOERR_READ, ISAM_IO_ERROR},
      {"write error", Disk::Write, SQLITE_IOERR_WRITE, ISAM_IO_ERROR},
      {"damaged file", Disk::Read, SQLITE_CORRUPT, ISAM_IO_ERROR},
  };
  int key = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> record = Make("TTEXT", "D_T_KEY=K" + std::to_string(++key));
    engine_->TestFaults().FailDisk(c.disk, 1, c.error);
    EXPECT_EQ(Op(ISAM_INSERT, "TTEXT", record, nullptr, 0), c.status);
    engine_->TestFaults().Clear();
    EXPECT_STRNE(StatusCause(c.status), "");
  }
  // The refused inserts left nothing behind; a later one goes through.
  EXPECT_EQ(Walk("TTEXT", 0, "D_T_KEY"), Values{});
  std::vector<unsigned char> record = Make("TTEXT", "D_T_KEY=later");
  EXPECT_EQ(Op(ISAM_INSERT, "TTEXT", record, nullptr, 0), ISAM_OK);

  // A folder that can not be made: a file stands where it should be.
  std::ofstream(root_.Path() / "REPORT") << "x";
  record = Make("TJOUR", "D_J_NR=1");
  EXPECT_EQ(Op(ISAM_CREATE, "TJOUR", record, nullptr, 0, "\\REPORT\\"), ISAM_DIRECTORY_ERROR);
  EXPECT_EQ(Op(ISAM_GET_FIRST, "TJOUR", record, nullptr, 0, "\\NOWHERE\\"), ISAM_FILE_NOT_FOUND);
  for (int status : {ISAM_DIRECTORY_ERROR, ISAM_FILE_NOT_FOUND, ISAM_FILE_IN_USE})
    EXPECT_STRNE(StatusCause(status), "") << status;
  for (int status : {ISAM_OK, ISAM_KEY_NOT_FOUND, ISAM_END_OF_FILE})
    EXPECT_STREQ(StatusCause(status), "") << status;
}

TEST(MapDataPath, RefusesPathsThatLeaveTheRoot) {
  struct Case {
    const char* path;
    const char* mapped;  // below /r, "" for refused
  };
  const Case cases[] = {
      {"\\FIBU\\GB0309\\", "/r/FIBU/GB0309"},
      {"C:\\DATA\\", "/r/DATA"},
      {"FIBU/./X", "/r/FIBU/X"},
      {"\\DATA\\..\\..\\etc", ""},
      {"..", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MapDataPath(c.path, "/r").string(), c.mapped) << c.path;
}

// Every file the engine writes beside a database counts as its own, the super-journal of a
// commit over several folders too: deleted before the next open, that commit stays half done.
TEST(IsEngineFile, TheDatabaseAndEveryFileNamedAfterIt) {
  struct Case {
    const char* name;
    bool engine;
  };
  const Case cases[] = {
      {"KVI.DB", true},
      {"kvi.db", true},
      {"KVI.DB-journal", true},
      {"KVI.DB-wal", true},
      {"KVI.DB-shm", true},
      {"KVI.DB-mj0A1B2C3D", true},
      {"kvi.db-MJ09ABCDEF9", true},
      {"KVI.WAIT", true},
      {"KVI.DBX", false},
      {"KVI.DB.alt", false},
      {"ALT-KVI.DB", false},
      {"KVI.DB~", false},
      {"KVI", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsEngineFile(c.name), c.engine) << c.name;
}

}  // namespace
}  // namespace isam::testing
