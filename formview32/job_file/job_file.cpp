/*
 * Finds the current form job through an ini file in the temporary folder, reads its binary job
 * file into raw byte blocks and writes the first block back. The blocks stay plain byte arrays;
 * the accessors decode or encode a number or text at a fixed offset when called, so bytes without
 * an accessor survive a read and a write untouched. Reading runs strictly forward through the
 * file, and the header must come first because its record count sizes the last read. The path is
 * looked up anew on each read and write, so both follow whatever the ini file names at that
 * moment.
 */
#include "formview32/job_file/job_file.h"

#include <cstring>
#include <type_traits>

#include "winapi/files.h"
#include "winapi/profile.h"

namespace kvi::formjob {
namespace {

// A little-endian number of `N` bytes at `offset` of a block.
template <class T, std::size_t Size>
T Read(const std::array<unsigned char, Size>& bytes, std::size_t offset) {
  static_assert(sizeof(T) <= 8);
  uint64_t value = 0;
  // Builds the value by position, so the result does not depend on the machine's byte order: bytes
  // 23 C1 give 0x23 | 0xC1 << 8 = 0xC123. The cast to 64 bits comes before the shift because a
  // byte would otherwise be promoted to `int`, too narrow for the shifts of 32 and more that a
  // double needs.
  for (std::size_t i = 0; i < sizeof(T); ++i)
    value |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
  T result;
  // Doubles take this branch with their bit pattern copied. The other branch must be discarded at
  // compile time, as `std::make_unsigned_t` does not accept a floating-point type.
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&result, &value, sizeof result);
  } else {
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned narrow = static_cast<Unsigned>(value);
    std::memcpy(&result, &narrow, sizeof result);
  }
  return result;
}

// The counterpart of `Read` for integers only. Negative values go through the unsigned type, so an
// `int16_t` of -1 is stored as FF FF.
template <class T, std::size_t Size>
void Write(std::array<unsigned char, Size>& bytes, std::size_t offset, T value) {
  using Unsigned = std::make_unsigned_t<T>;
  auto bits = static_cast<Unsigned>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bytes[offset + i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
}

// `to` is exclusive and guards a field without a zero byte: the printer name, from 81 to 122,
// yields at most 41 characters.
template <std::size_t Size>
std::string Text(const std::array<unsigned char, Size>& bytes, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to && bytes[i] != 0; ++i) text += static_cast<char>(bytes[i]);
  return text;
}

// The job file's name: the base path and ".DLC"; false without a job base.
bool JobFileName(std::string& name) {
  if (!JobBasePath(name)) return false;
  name += ".DLC";
  return true;
}

// Reads a block's size of bytes; copies the bytes delivered into `into` when it is given.
template <class Block>
void ReadBlock(HANDLE file, Block* into) {
  Block read{};
  DWORD done = 0;
  // The read takes place even when `into` is null, because it moves the file position on to the
  // next block. Only `done` bytes are copied, so a short file leaves the rest of the caller's
  // block alone.
  if (ReadFile(file, read.data(), static_cast<DWORD>(read.size()), &done, nullptr) && into)
    std::memcpy(into->data(), read.data(), done);
}

}  // namespace

uint32_t JobHeader::HostWindow() const {
  return Read<uint32_t>(bytes, kHostWindow);
}
int16_t JobHeader::PageCount() const {
  return Read<int16_t>(bytes, kPageCount);
}
void JobHeader::SetPageCount(int16_t pages) {
  Write(bytes, kPageCount, pages);
}
int JobHeader::RecordCount() const {
  int16_t count = Read<int16_t>(bytes, kRecordCount);
  return count < 0 ? 0 : count;
}
uint16_t JobHeader::JobFlags() const {
  return Read<uint16_t>(bytes, kJobFlags);
}
int16_t JobHeader::ChangeResult() const {
  return Read<int16_t>(bytes, kChangeResult);
}
void JobHeader::SetChangeResult(int16_t result) {
  Write(bytes, kChangeResult, result);
}
uint32_t JobHeader::DoneMessage() const {
  return Read<uint32_t>(bytes, kDoneMessage);
}

int32_t JobOptions::Copies() const {
  return Read<int32_t>(bytes, kCopies);
}
int32_t JobOptions::SaveObjectsFlag() const {
  return Read<int32_t>(bytes, kSaveObjectsFlag);
}

std::string JobPrinter::PrinterName() const {
  return Text(bytes, kPrinterName, kPrinterPort);
}
std::string JobPrinter::PrinterPort() const {
  return Text(bytes, kPrinterPort, kPaperSize);
}
int16_t JobPrinter::PaperSize() const {
  return Read<int16_t>(bytes, kPaperSize);
}
double JobPrinter::PaperLength() const {
  return Read<double>(bytes, kPaperLength);
}
double JobPrinter::PaperWidth() const {
  return Read<double>(bytes, kPaperWidth);
}
int32_t JobPrinter::PrinterBin() const {
  return Read<int32_t>(bytes, kPrinterBin);
}
char JobPrinter::PrinterModeMark() const {
  return static_cast<char>(bytes[kPrinterModeMark]);
}
double JobPrinter::PrintOffsetY() const {
  return Read<double>(bytes, kPrintOffsetY);
}
double JobPrinter::PrintOffsetX() const {
  return Read<double>(bytes, kPrintOffsetX);
}

bool JobBasePath(std::string& base) {
  char folder[261] = {};
  DWORD length = GetTempPathA(sizeof folder, folder);
  // When the buffer is too small, the function returns the size it needs, not zero, so both
  // results have to be tested.
  if (length == 0 || length >= sizeof folder) return false;
  const std::string ini = std::string(folder) + "tmpmsh.ini";
  // One byte more than the longest path the host writes, so that a longer one shows.
  char value[262] = {};
  GetPrivateProfileStringA("TmpMshFile", "TmpMshFile", "", value, sizeof value, ini.c_str());
  base = value;
  return !base.empty() && base.size() <= kLongestBasePath;
}

int ReadJobFile(JobHeader* header, JobOptions* options, JobPrinter* printer, Block4* block4,
                Block5* block5, std::vector<unsigned char>* records) {
  std::string name;
  if (!header || !JobFileName(name)) return 0;
  // Share mode 0 asks for exclusive access, so the open can fail while another handle to the file
  // is open.
  HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD done = 0;
  ReadFile(file, header->bytes.data(), static_cast<DWORD>(kHeaderSize), &done, nullptr);
  ReadBlock(file, options ? &options->bytes : nullptr);
  ReadBlock(file, printer ? &printer->bytes : nullptr);
  ReadBlock(file, block4);
  ReadBlock(file, block5);
  // If the file ends before the count field, the count comes from what the caller's header already
  // held. The largest count, 32767, needs 1,703,884 bytes.
  std::vector<unsigned char> read(static_cast<std::size_t>(header->RecordCount()) * kRecordSize);
  if (ReadFile(file, read.data(), static_cast<DWORD>(read.size()), &done, nullptr) && records) {
    // Cuts the buffer to what arrived: a count of 9 asks for 468 bytes, but a file with 118 left
    // yields 118.
    read.resize(done);
    *records = std::move(read);
  }
  CloseHandle(file);
  return 1;
}

int WriteJobHeader(const JobHeader& header) {
  std::string name;
  if (!JobFileName(name)) return 0;
  // An existing file only: the host made it, and it keeps every byte behind the header.
  HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD done = 0;
  // The steps stop at the first failure, and comparing `done` makes a partial write count as
  // failed.
  bool written =
      SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 &&
      WriteFile(file, header.bytes.data(), static_cast<DWORD>(kHeaderSize), &done, nullptr) &&
      done == kHeaderSize;
  CloseHandle(file);
  return written ? 1 : 0;
}

}  // namespace kvi::formjob
