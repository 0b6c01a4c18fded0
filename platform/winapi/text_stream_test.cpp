/*
 * Checks the text streams against real files below a fresh root folder for each test. Files are
 * put there as raw bytes, read or written through TextStream, and compared again as raw bytes,
 * which shows that CR bytes vanish only in reading and stay in the file.
 */
#include "winapi/text_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "winapi/testing.h"

namespace {

using kvi::TextStream;

TEST(TextStream, AppendAndReadFromTheStart) {
  kvi::testing::TestRoot root;
  {
    auto created = TextStream::Open("\\ANL\\A.ANL", TextStream::Mode::AppendRead);
    ASSERT_EQ(created, nullptr);  // the folder is missing
  }
  root.Put("ANL/A.ANL", "ZU AKTE\r\r\nzwei\r\n");
  auto stream = TextStream::Open("\\ANL\\A.ANL", TextStream::Mode::AppendRead);
  ASSERT_NE(stream, nullptr);
  std::string block;
  EXPECT_EQ(stream->ReadBlock(block, 7), 7u);
  EXPECT_EQ(block, "ZU AKTE");
  std::string line;
  ASSERT_TRUE(stream->ReadLine(line, 99));
  // The block ended just before CR CR LF, so the rest of that line is the bare LF.
  EXPECT_EQ(line, "\n");
  ASSERT_TRUE(stream->ReadLine(line, 99));
  EXPECT_EQ(line, "zwei\n");
  EXPECT_FALSE(stream->ReadLine(line, 99));
  EXPECT_TRUE(stream->Write("drei\r\r\n"));  // at the end, after what was read
  // Closes the file before its bytes are compared.
  stream.reset();
  EXPECT_EQ(root.Read("ANL/A.ANL"), "ZU AKTE\r\r\nzwei\r\ndrei\r\r\n");
}

TEST(TextStream, LineEndsReadAlikeAndLongLinesGoOn) {
  kvi::testing::TestRoot root;
  root.Put("a.txt", "abcdef\r\r\nxy\r\nz\n");
  auto stream = TextStream::Open("\\a.txt", TextStream::Mode::Read);
  ASSERT_NE(stream, nullptr);
  std::string line;
  // With at most 4 characters a read, "abcdef" and its LF come as "abcd" and "ef" with the LF; the
  // dropped CR bytes do not count.
  const char* expected[] = {"abcd", "ef\n", "xy\n", "z\n"};
  for (const char* e : expected) {
    ASSERT_TRUE(stream->ReadLine(line, 4));
    EXPECT_EQ(line, e);
  }
  EXPECT_FALSE(stream->ReadLine(line, 4));
  EXPECT_EQ(line, "");
}

TEST(TextStream, RecreateEmptiesAndFailuresReachTheOpen) {
  kvi::testing::TestRoot root;
  root.Put("a.txt", "alt\r\n");
  {
    auto stream = TextStream::Open("\\a.txt", TextStream::Mode::Recreate);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->Write("neu\r\r\n"));
  }
  EXPECT_EQ(root.Read("a.txt"), "neu\r\r\n");
  EXPECT_EQ(TextStream::Open("\\fehlt.txt", TextStream::Mode::Read), nullptr);
  EXPECT_EQ(TextStream::Open("\\..\\aussen.txt", TextStream::Mode::AppendRead), nullptr);
  kvi::FailFileCall(kvi::FileCall::Create, ERROR_ACCESS_DENIED);
  EXPECT_EQ(TextStream::Open("\\a.txt", TextStream::Mode::AppendRead), nullptr);
  // The refused open must neither empty nor change the existing file.
  EXPECT_EQ(root.Read("a.txt"), "neu\r\r\n");
}

}  // namespace
