// The form-job files: the golden job file read into its blocks field by field, the records by
// their count, short and missing files, and the header rewritten in place byte for byte.
#include "formview32/job_file/job_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formview32/testing/form_job_testing.h"

namespace {

using namespace kvi::formjob;
using kvi::testing::JobBytes;
using kvi::testing::JobTestData;
using kvi::testing::PutJob;

// One complete set of targets for `ReadJobFile`, zeroed on construction. A test can fill single
// blocks with a marker before calling `Read` and then see which bytes the read left alone.
struct Blocks {
  JobHeader header;
  JobOptions options;
  JobPrinter printer;
  Block4 block4{};
  Block5 block5{};
  std::vector<unsigned char> records;
  int Read() { return ReadJobFile(&header, &options, &printer, &block4, &block5, &records); }
};

TEST(ReadJobFile, EveryFieldOfTheGoldenViewJob) {
  kvi::testing::TestRoot root;
  const std::string file = JobTestData("ansicht.DLC");
  // The golden file has 6187 bytes: the fixed blocks, two records and 14 bytes more. Those extra
  // bytes matter below, where a count larger than the file is read to its end.
  ASSERT_EQ(file.size(), 6069u + 2 * 52 + 14);
  PutJob(root, "JOB1", file);
  Blocks b;
  ASSERT_EQ(b.Read(), 1);
  EXPECT_EQ(b.header.HostWindow(), 4711u);
  EXPECT_EQ(b.header.PageCount(), 0);
  EXPECT_EQ(b.header.RecordCount(), 2);
  EXPECT_EQ(b.header.JobFlags(), 0);
  // Stored as FF FF; an unsigned read would give 65535, so this checks the sign as well as the
  // offset.
  EXPECT_EQ(b.header.ChangeResult(), -1);
  EXPECT_EQ(b.header.DoneMessage(), 0xC123u);
  EXPECT_EQ(b.options.Copies(), 3);
  EXPECT_EQ(b.options.SaveObjectsFlag(), 1);
  EXPECT_EQ(b.printer.PrinterName(), "HP LaserJet 4");
  EXPECT_EQ(b.printer.PrinterPort(), "LPT1:");
  EXPECT_EQ(b.printer.PaperSize(), 9);
  EXPECT_DOUBLE_EQ(b.printer.PaperLength(), 29.7);
  EXPECT_DOUBLE_EQ(b.printer.PaperWidth(), 21.0);
  EXPECT_EQ(b.printer.PrinterBin(), 2);
  EXPECT_EQ(b.printer.PrinterModeMark(), '1');
  EXPECT_DOUBLE_EQ(b.printer.PrintOffsetY(), 0.25);
  EXPECT_DOUBLE_EQ(b.printer.PrintOffsetX(), -0.125);
  // Every block holds the file's bytes at its offset, the host's data included.
  auto at = [&](std::size_t offset, std::size_t length) { return file.substr(offset, length); };
  // The comparisons of raw bytes catch what the accessors can not: a block that starts a few bytes
  // off, or a change in bytes that have no accessor.
  EXPECT_EQ(std::string(b.header.bytes.begin(), b.header.bytes.end()), at(0, 5109));
  EXPECT_EQ(std::string(b.options.bytes.begin(), b.options.bytes.end()), at(5109, 119));
  EXPECT_EQ(std::string(b.printer.bytes.begin(), b.printer.bytes.end()), at(5228, 538));
  EXPECT_EQ(std::string(b.block4.begin(), b.block4.end()), at(5766, 184));
  EXPECT_EQ(std::string(b.block5.begin(), b.block5.end()), at(5950, 119));
  // Two records of 52 bytes make 104. The 14 bytes behind them must not appear, since the count
  // sets the length and not the end of the file.
  EXPECT_EQ(std::string(b.records.begin(), b.records.end()), at(6069, 104));
}

TEST(ReadJobFile, RecordsByTheirCountAndShortFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    int result;
    std::size_t records;
  };
  const std::string golden = JobTestData("ansicht.DLC");
  // The result stays 1 even for the empty file, because it reports that the file was opened and
  // not that the blocks were filled. With a count of 9 the read asks for 468 bytes and gets the
  // 118 that are there, which is no whole number of records.
  const Case cases[] = {
      {"no records", JobBytes().RecordCount(0).Bytes(), 1, 0},
      {"one record", JobBytes().RecordCount(1).Bytes(), 1, 52},
      {"a negative count reads none", JobBytes().RecordCount(-3).Bytes(), 1, 0},
      {"more records than the file holds", JobBytes().RecordCount(9).Bytes(), 1, 2 * 52 + 14},
      {"header and part of the options", golden.substr(0, 5109 + 50), 1, 0},
      {"part of the header", golden.substr(0, 4000), 1, 0},
      {"empty file", "", 1, 0},
  };
  for (const Case& c : cases) {
    kvi::testing::TestRoot root;
    PutJob(root, "JOB1", c.bytes);
    Blocks b;
    // 0xAA marks bytes that the read did not touch. In the header it has a second effect: when the
    // file ends before the record count, the field keeps 0xAAAA, which is -21846 as a signed
    // number and so counts as no records.
    b.options.bytes.fill(0xAA);
    b.header.bytes.fill(0xAA);
    EXPECT_EQ(b.Read(), c.result) << c.what;
    EXPECT_EQ(b.records.size(), c.records) << c.what;
    // What the file does not hold stays as the block was.
    const std::size_t headerRead = std::min<std::size_t>(c.bytes.size(), 5109);
    // The subtraction is made only for files longer than the header, as it would wrap around in
    // the unsigned type otherwise. The file of 5159 bytes gives 50 bytes of options, the one of
    // 4000 gives none.
    const std::size_t optionsRead =
        c.bytes.size() > 5109 ? std::min<std::size_t>(c.bytes.size() - 5109, 119) : 0;
    EXPECT_EQ(std::string(b.header.bytes.begin(), b.header.bytes.begin() + headerRead),
              c.bytes.substr(0, headerRead))
        << c.what;
    // The last byte of a block is the one to look at: if the file ends inside the block, this byte
    // was not delivered and must still hold the marker.
    if (headerRead < 5109) {
      EXPECT_EQ(b.header.bytes[5108], 0xAA) << c.what;
    }
    if (optionsRead < 119) {
      EXPECT_EQ(b.options.bytes[118], 0xAA) << c.what;
    }
    if (optionsRead > 0) {
      EXPECT_EQ(b.options.bytes[0], static_cast<unsigned char>(c.bytes[5109])) << c.what;
    }
  }
}

TEST(ReadJobFile, NoJobNoRead) {
  struct Case {
    const char* what;
    const char* ini;  // null: no "tmpmsh.ini"
    bool base;        // a job base is named
  };
  // The folder prefix has 8 characters, so 243 more make 251, one over the limit, and 242 make
  // exactly 250. The two paths test both sides of `kLongestBasePath`.
  const std::string tooLong = "C:\\TEMP\\" + std::string(243, 'A');  // 251 characters
  const std::string longest = "C:\\TEMP\\" + std::string(242, 'A');  // 250 characters
  const std::string iniTooLong = "[TmpMshFile]\r\nTmpMshFile=" + tooLong + "\r\n";
  const Case cases[] = {
      {"no tmpmsh.ini", nullptr, false},
      {"no value", "[TmpMshFile]\r\n", false},
      {"an empty value", "[TmpMshFile]\r\nTmpMshFile=\r\n", false},
      {"no job file", "[TmpMshFile]\r\nTmpMshFile=C:\\TEMP\\FEHLT\r\n", true},
      {"a base path too long for the window's texts", iniTooLong.c_str(), false},
  };
  for (const Case& c : cases) {
    kvi::testing::TestRoot root;
    // This job file is there in each case although no ini text names it, so a read that succeeds
    // without a valid base would show.
    root.Put("TEMP/JOB1.DLC", JobTestData("ansicht.DLC"));
    // The file for the overlong path exists too, which ties the failure to the length check and
    // not to a missing file. `substr(8)` drops the folder prefix.
    root.Put("TEMP/" + tooLong.substr(8) + ".DLC", JobTestData("ansicht.DLC"));
    if (c.ini) root.Put("TEMP/tmpmsh.ini", c.ini);
    Blocks b;
    EXPECT_EQ(b.Read(), 0) << c.what;
    EXPECT_EQ(WriteJobHeader(b.header), 0) << c.what;
    std::string base;
    // Tells the two kinds of failure apart: for the missing job file the base itself is found, and
    // only opening the file fails.
    EXPECT_EQ(JobBasePath(base), c.base) << c.what;
  }
  kvi::testing::TestRoot root;
  PutJob(root, longest.substr(8), JobTestData("ansicht.DLC"));
  Blocks b;
  EXPECT_EQ(b.Read(), 1) << "the longest base path";
}

TEST(WriteJobHeader, RewritesTheHeaderInPlaceByteForByte) {
  kvi::testing::TestRoot root;
  PutJob(root, "JOB1", JobTestData("ansicht.DLC"));
  Blocks b;
  ASSERT_EQ(b.Read(), 1);
  // Only these two fields are set; the rest of the header goes back as it was read, so the
  // expected file also proves that the host's bytes survive.
  b.header.SetPageCount(3);
  b.header.SetChangeResult(0);
  EXPECT_EQ(WriteJobHeader(b.header), 1);
  EXPECT_EQ(root.Read("TEMP/JOB1.DLC"), JobTestData("ansicht_nachher.DLC"));
  // Written again, the header takes its place once: the file stays byte for byte.
  EXPECT_EQ(WriteJobHeader(b.header), 1);
  EXPECT_EQ(root.Read("TEMP/JOB1.DLC"), JobTestData("ansicht_nachher.DLC"));

  // A job file that went missing is not made again.
  std::filesystem::remove(root.Path() / "TEMP" / "JOB1.DLC");
  // The base path is still valid here, so the 0 comes from opening with `OPEN_EXISTING`; a mode
  // that creates files would leave a job file holding nothing but a header.
  EXPECT_EQ(WriteJobHeader(b.header), 0);
  EXPECT_FALSE(std::filesystem::exists(root.Path() / "TEMP" / "JOB1.DLC"));
}

}  // namespace
