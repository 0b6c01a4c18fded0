// The files of a form job: the host writes "tmpmsh.ini" in the user's temporary folder (section
// and key "TmpMshFile": the job's base path, a full path without extension), the form document
// (base + ".FVL"), an optional macro (".MAC"), the form data (".INI") and the job file (".DLC").
// The window reads the job file when it is built and rewrites its first block when it closes.
//
// `FormJobFile` (".DLC"): little-endian, packed, five fixed blocks and a counted run of records:
//   offset 0     5109 bytes  block 1, JobHeader
//   offset 5109   119 bytes  block 2, JobOptions
//   offset 5228   538 bytes  block 3, JobPrinter
//   offset 5766   184 bytes  block 4, kept, not interpreted
//   offset 5950   119 bytes  block 5, read and dropped
//   offset 6069   RecordCount x 52 bytes of job records, read and dropped
// Every byte the window does not interpret is the host's and goes back unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvi::formjob {

constexpr std::size_t kHeaderSize = 5109;
constexpr std::size_t kOptionsSize = 119;
constexpr std::size_t kPrinterSize = 538;
constexpr std::size_t kBlock4Size = 184;
constexpr std::size_t kBlock5Size = 119;
constexpr std::size_t kRecordSize = 52;

// The job's base path is formatted with its extensions into texts of 255 characters: a longer
// base than this can not name the job's files.
constexpr std::size_t kLongestBasePath = 250;

// JobFlags: edit jobs (saved into the form document itself, or under the form path; 0x0001
// rules when both are set), and print jobs (printed and closed without being shown). Neither
// edit bit: a view job.
constexpr uint16_t kEditInPlace = 0x0001;
constexpr uint16_t kEditSaveAs = 0x0002;
constexpr uint16_t kPrintJob = 0x0010;

// Block 1: the job's header. Offsets in the block (and the file).
struct JobHeader {
  static constexpr std::size_t kHostWindow = 5073;    // 4, the window told when the job ends
  static constexpr std::size_t kPageCount = 5077;     // 2 signed, written: the form's pages
  static constexpr std::size_t kRecordCount = 5081;   // 2 signed, job records behind block 5
  static constexpr std::size_t kJobFlags = 5089;      // 2, the bits above
  static constexpr std::size_t kChangeResult = 5093;  // 2 signed, written: changes kept
  static constexpr std::size_t kDoneMessage = 5105;   // 4, the message posted at the end

  std::array<unsigned char, kHeaderSize> bytes{};

  uint32_t HostWindow() const;
  int16_t PageCount() const;
  void SetPageCount(int16_t pages);
  // The number of job records; a negative count counts as none.
  int RecordCount() const;
  uint16_t JobFlags() const;
  int16_t ChangeResult() const;
  void SetChangeResult(int16_t result);
  uint32_t DoneMessage() const;
};

// Block 2: the job's options.
struct JobOptions {
  static constexpr std::size_t kCopies = 99;            // 4 signed; 0 means 1
  static constexpr std::size_t kSaveObjectsFlag = 111;  // 4 signed; 1: save a view job's data

  std::array<unsigned char, kOptionsSize> bytes{};

  int32_t Copies() const;
  int32_t SaveObjectsFlag() const;
};

// Block 3: the printer of the job.
struct JobPrinter {
  static constexpr std::size_t kPrinterName = 81;       // text, ends before kPrinterPort
  static constexpr std::size_t kPrinterPort = 122;      // text, ends before kPaperSize
  static constexpr std::size_t kPaperSize = 184;        // 2 signed, printer-settings code
  static constexpr std::size_t kPaperLength = 188;      // double, centimetres
  static constexpr std::size_t kPaperWidth = 196;       // double, centimetres
  static constexpr std::size_t kPrinterBin = 204;       // 4 signed
  static constexpr std::size_t kPrinterModeMark = 216;  // NUL or '0': printer mode 1
  static constexpr std::size_t kPrintOffsetY = 253;     // double
  static constexpr std::size_t kPrintOffsetX = 269;     // double

  std::array<unsigned char, kPrinterSize> bytes{};

  // The texts up to their zero byte, at most to the end of their field.
  std::string PrinterName() const;
  std::string PrinterPort() const;
  int16_t PaperSize() const;
  double PaperLength() const;
  double PaperWidth() const;
  int32_t PrinterBin() const;
  char PrinterModeMark() const;
  double PrintOffsetY() const;
  double PrintOffsetX() const;
};

using Block4 = std::array<unsigned char, kBlock4Size>;
using Block5 = std::array<unsigned char, kBlock5Size>;

// The job's base path from "tmpmsh.ini"; false when there is none or it is longer than
// kLongestBasePath (then it names no job the window can read).
bool JobBasePath(std::string& base);

// Reads the job file that "tmpmsh.ini" names into the given blocks; every pointer but `header`
// may be null, and that block is then read and dropped. Returns 1 when the file was opened, 0
// when there is no job base, no ".DLC" file or it can not be opened. A file shorter than its
// blocks leaves the unread part of each block as it was; a negative record count reads no
// records.
int ReadJobFile(JobHeader* header, JobOptions* options, JobPrinter* printer, Block4* block4,
                Block5* block5, std::vector<unsigned char>* records);

// Rewrites block 1 of the job file that "tmpmsh.ini" names, in place: the file keeps its length
// and every byte from offset 5109 on. Returns 1 when the header was written, 0 when there is no
// job base, no ".DLC" file, or it can not be opened or written.
int WriteJobHeader(const JobHeader& header);

}  // namespace kvi::formjob
