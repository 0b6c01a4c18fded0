/*
 * Exercises document stores and document heads against a test office with real tables and files.
 * The tests put files into the office's folders, store them by number, read them back and compare
 * bytes, table dumps and status codes. Later steps build on earlier ones within a test, since a
 * number stored once is then replaced, read or deleted. Journal lines and scripted answers are
 * checked through the process-wide journal and service script.
 */
#include "officecore3/documents.h"

#include <gtest/gtest.h>

#include <string>

#include "officecore3/testing.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace {

using kvi::testing::TestOffice;

class Documents : public kvi::testing::ServiceTest {};

// Every byte value, more than two parts long.
std::string LongDocument() {
  // 9001 bytes fill two parts of 4000 and a third of 1001. As 7 and 256 share no factor, 256 steps
  // pass through each byte value, NUL included. The second part starts with value 96 and the third
  // with 192, so exchanged parts would not compare equal.
  std::string bytes;
  for (int i = 0; i < 9001; ++i) bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

TEST_F(Documents, AStoredDocumentComesBackByteForByte) {
  office_.Put("TEMP/lang.doc", LongDocument());
  office_.Put("TEMP/kurz.doc", "kurz");
  CKVI_DocDB store(office_.Db(), "DOCDB");
  ASSERT_EQ(store.WriteDoc("\\TEMP\\lang.doc", 5, "10", nullptr, true), 0);
  ASSERT_EQ(store.ReadDoc(5, "\\TEMP\\zurueck.doc", true), 0);
  EXPECT_EQ(office_.Read("TEMP/zurueck.doc"), LongDocument());

  // A document stored again under its number replaces every part of the old one.
  ASSERT_EQ(store.WriteDoc("\\TEMP\\kurz.doc", 5, "10", nullptr, true), 0);
  std::string content;
  ASSERT_TRUE(store.Content(5, content));
  // Had parts 1 and 2 of the long document survived, Content would have appended them behind these
  // four bytes.
  EXPECT_EQ(content, "kurz");
  EXPECT_FALSE(store.Content(6, content));

  // An empty document is stored too.
  office_.Put("TEMP/leer.doc", "");
  ASSERT_EQ(store.WriteDoc("\\TEMP\\leer.doc", 7, "10", nullptr, true), 0);
  // The true result comes from a single part of length 0; number 6 above has no part and gives
  // false.
  EXPECT_TRUE(store.Content(7, content));
  EXPECT_EQ(content, "");

  EXPECT_EQ(store.DeleteDoc(5), 0);
  EXPECT_FALSE(store.Content(5, content));
  EXPECT_EQ(store.DeleteDoc(5), 0);  // nothing stored is no failure
}

TEST_F(Documents, WritingOutKeepsOrReplacesAFileAsAsked) {
  office_.Put("TEMP/a.doc", "neu");
  office_.Put("OUT/a.doc", "alt");
  CKVI_DocDB store(office_.Db(), "DOCDB");
  ASSERT_EQ(store.WriteDoc("\\TEMP\\a.doc", 1, "10", nullptr, true), 0);
  // The refused call must leave the old file's bytes alone, which the next line checks before
  // overwriting is allowed.
  EXPECT_EQ(store.ReadDoc(1, "\\OUT\\a.doc", false), 80);
  EXPECT_EQ(office_.Read("OUT/a.doc"), "alt");
  EXPECT_EQ(store.ReadDoc(1, "\\OUT\\a.doc", true), 0);
  EXPECT_EQ(office_.Read("OUT/a.doc"), "neu");
  EXPECT_EQ(store.ReadDoc(2, "\\OUT\\b.doc", true), ISAM_KEY_NOT_FOUND);
  EXPECT_EQ(store.ReadDoc(1, "\\..\\b.doc", true), 29);  // a path out of the root
  EXPECT_EQ(store.WriteDoc("\\TEMP\\fehlt.doc", 3, "10", nullptr, true), ISAM_FILE_NOT_FOUND);
}

// The mail-body store lies in a folder of its own and is made there by its first document, also
// inside a running transaction.
TEST_F(Documents, AStoreInAFolderOfItsOwn) {
  office_.Put("OUT/B1a-1.txt", "Sehr geehrte Damen und Herren");
  // The transaction is opened before the store's table exists, so the first WriteDoc has to create
  // the table while it runs.
  ASSERT_EQ(office_.Db()->KVI_StartTransaction(), 0);
  CKVI_DocDB bodies(office_.Db(), "EMBODY", "\\DATA\\DOC\\");
  ASSERT_EQ(bodies.WriteDoc("\\OUT\\B1a-1.txt", 3, "70", nullptr, true), 0);
  ASSERT_EQ(office_.Db()->KVI_EndTransaction(), 0);
  EXPECT_NE(office_.Dump("EMBODY", "\\DATA\\DOC\\")
                .find("D_DOC_NUMBER=3 D_DOC_PART=0 "
                      "D_DOC_LENGTH=29 D_DOC_KIND=70 "
                      "D_DOC_NAME=B1a-1.txt"),
            std::string::npos);
  std::vector<std::string> lines = kvi::Journal::Instance().Lines();
  // One line is expected, because Put, which does the storing for WriteDoc, records nothing
  // itself.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "Dienst CKVI_DocDB::WriteDoc(\"EMBODY\", \"\\OUT\\B1a-1.txt\", 3, \"70\") -> 0");

  // The scripted status ends the call before the file is read, so number 4 stays empty although
  // the file exists.
  kvi::ServiceScript::Instance().Answer("CKVI_DocDB::WriteDoc", {{"status", "5"}});
  EXPECT_EQ(bodies.WriteDoc("\\OUT\\B1a-1.txt", 4, "70", nullptr, true), 5);
  std::string content;
  EXPECT_FALSE(bodies.Content(4, content));
}

TEST_F(Documents, DocumentHeads) {
  office_.Load(
      "table DOCHEAD\n"
      "D_DH_AUTO=3 D_DH_HISTO=9 D_DH_FILENAME=Rechnung.doc D_DH_CH_DATE=05.03.2025\n");
  office_.Put("TEMP/Rechnung.doc", "Rechnung");
  CKVI_Doc doc(office_.Db(), "DOCDB", "DOCDBSA");
  ASSERT_EQ(doc.Store().WriteDoc("\\TEMP\\Rechnung.doc", 3, "10", nullptr, true), 0);
  // The head has number 3 and history number 9, so 4 matches nothing; the following read finds the
  // same head through the other index.
  EXPECT_EQ(doc.ReadDocHeader(4), ISAM_KEY_NOT_FOUND);
  ASSERT_EQ(doc.ReadDocHeader(9, "I_DH_HISTO"), 0);
  char name[260];
  EXPECT_STREQ(doc.GetFilename(name, sizeof name), "Rechnung.doc");
  // Five characters of room hold four letters and the closing NUL.
  EXPECT_STREQ(doc.GetFilename(name, 5), "Rech");
  doc.SetHITEMSName("Elektronische Abrechnung");
  ASSERT_EQ(doc.WriteDocHeader(), 0);
  EXPECT_NE(office_.Dump("DOCHEAD").find("D_DH_HE_NAME=\"Elektronische Abrechnung\""),
            std::string::npos);
  // The file can not be created without its folder, and that failure is not the one for an
  // existing file, so the status is 29 and not 80.
  EXPECT_EQ(doc.ReadDoc(3, "\\OUT\\Rechnung(0-1).doc", true), 29);  // no folder OUT yet
  std::filesystem::create_directories(office_.Root() / "OUT");
  ASSERT_EQ(doc.ReadDoc(3, "\\OUT\\Rechnung(0-1).doc", true), 0);
  EXPECT_EQ(office_.Read("OUT/Rechnung(0-1).doc"), "Rechnung");
}

}  // namespace
