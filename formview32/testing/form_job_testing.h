// Form jobs for the tests: the golden job file of a view job, with single fields replaced, put
// with "tmpmsh.ini" into a test root below the user's temporary folder "C:\TEMP".
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "formview32/job_file/job_file.h"
#include "winapi/testing.h"

namespace kvi::testing {

// The bytes of a file of the job file tests' data folder.
inline std::string JobTestData(const char* name) {
  std::ifstream in(std::string(KVI_SOURCE_DIR) + "/formview32/job_file/testdata/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A job file's bytes, the golden view job unless others are given.
class JobBytes {
 public:
  JobBytes() : bytes_(JobTestData("ansicht.DLC")) {}
  explicit JobBytes(std::string bytes) : bytes_(std::move(bytes)) {}

  JobBytes& Flags(uint16_t flags) { return Put(formjob::JobHeader::kJobFlags, flags); }
  JobBytes& HostWindow(uint32_t number) { return Put(formjob::JobHeader::kHostWindow, number); }
  JobBytes& DoneMessage(uint32_t message) { return Put(formjob::JobHeader::kDoneMessage, message); }
  JobBytes& RecordCount(int16_t count) { return Put(formjob::JobHeader::kRecordCount, count); }
  JobBytes& Copies(int32_t copies) {
    return Put(formjob::kHeaderSize + formjob::JobOptions::kCopies, copies);
  }
  JobBytes& SaveObjectsFlag(int32_t flag) {
    return Put(formjob::kHeaderSize + formjob::JobOptions::kSaveObjectsFlag, flag);
  }
  JobBytes& PrinterModeMark(char mark) {
    bytes_[kPrinter + formjob::JobPrinter::kPrinterModeMark] = mark;
    return *this;
  }
  template <class T>
  JobBytes& Put(std::size_t offset, T value) {
    std::memcpy(bytes_.data() + offset, &value, sizeof value);  // little-endian, as the file
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  static constexpr std::size_t kPrinter = formjob::kHeaderSize + formjob::kOptionsSize;
  std::string bytes_;
};

// "tmpmsh.ini" naming the job base `base` (a path below "C:\TEMP\", as "JOB1"), and the job file
// base + ".DLC" with `bytes`.
inline void PutJob(const TestRoot& root, const std::string& name, const std::string& bytes) {
  root.Put("TEMP/tmpmsh.ini", "[TmpMshFile]\r\nTmpMshFile=C:\\TEMP\\" + name + "\r\n");
  root.Put("TEMP/" + name + ".DLC", bytes);
}

}  // namespace kvi::testing
