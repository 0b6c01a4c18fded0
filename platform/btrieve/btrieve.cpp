/*
 * Answers engine calls from the service script and records each one in the journal. Both entry
 * points lead to Call, which returns a queued status if there is one and otherwise emulates the
 * operation. Opening parses the scripted records into a table shared by the whole process and
 * writes the entry's id into the caller's position block. Reads and the close find the file
 * through that id, so the caller must keep the block unchanged from open to close.
 */
#include "btrieve/btrieve.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "winapi/services.h"

namespace {

// Operation codes and statuses of the engine.
constexpr uint16_t kOpen = 0;
constexpr uint16_t kClose = 1;
constexpr uint16_t kGetNext = 6;
constexpr uint16_t kGetFirst = 12;
constexpr uint16_t kStop = 25;
constexpr uint16_t kVersion = 26;
constexpr uint16_t kReset = 28;
constexpr int16_t kInvalidOperation = 1;
constexpr int16_t kFileNotOpen = 3;
constexpr int16_t kEndOfFile = 9;
constexpr int16_t kFileNotFound = 12;

constexpr int kVersionEntry = 5;  // version (16 bits), revision (16 bits), platform character

// An open file: its records (values at offsets) and the record read last.
struct OpenFile {
  // The outer order is the reading order; each pair is a byte offset and the value stored there.
  std::vector<std::vector<std::pair<int, int32_t>>> records;
  // Before the first read this is -1, so a Get Next right after the open computes index 0 and
  // gives the first record.
  int current = -1;
};

std::map<int32_t, OpenFile>& OpenFiles() {
  static std::map<int32_t, OpenFile> files;
  return files;
}

// A file's name as the script gives its records: the Windows path in upper case, without its
// drive ("C:\KVI\Daten\SPJOBS.KVI" and "\KVI\DATEN\spjobs.kvi" are one file).
std::string FileKey(std::string path) {
  if (path.size() >= 2 && path[1] == ':') path.erase(0, 2);
  // Only a to z are changed. Other bytes, such as umlauts, stay as they are, so the setting's name
  // must spell them as the caller does.
  for (char& c : path)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return path;
}

// The key buffer as a text: at most its length, up to its first zero byte.
std::string KeyText(const void* key, uint8_t keyLength) {
  if (!key) return "";
  const char* bytes = static_cast<const char*>(key);
  return std::string(bytes, strnlen(bytes, keyLength));
}

// "106:4,0:7" gives the pairs (106, 4) and (0, 7). A part without a colon is skipped, and "-"
// gives no pairs, which Read turns into a record of zero bytes.
std::vector<std::pair<int, int32_t>> RecordOf(const std::string& text) {
  std::vector<std::pair<int, int32_t>> values;
  if (text == "-") return values;
  std::istringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    std::size_t colon = part.find(':');
    if (colon == std::string::npos) continue;
    values.emplace_back(std::atoi(part.substr(0, colon).c_str()),
                        static_cast<int32_t>(std::strtol(part.c_str() + colon + 1, nullptr, 10)));
  }
  return values;
}

// A setting that is set but holds no records still opens the file; its first read then reports the
// end of the file.
int16_t Open(void* positionBlock, const std::string& path) {
  kvi::ServiceScript& script = kvi::ServiceScript::Instance();
  const std::string setting = "engine records " + FileKey(path);
  if (path.empty() || !script.IsSet(setting)) return kFileNotFound;
  // Ids start at 1, so a zeroed position block, read as id 0, matches no open file.
  static int32_t nextId = 1;
  OpenFile file;
  std::istringstream records(script.Setting(setting));
  std::string record;
  while (records >> record) file.records.push_back(RecordOf(record));
  const int32_t id = nextId++;
  OpenFiles()[id] = std::move(file);
  // Only the first four bytes of the block are used; memcpy makes no demand on its alignment.
  std::memcpy(positionBlock, &id, sizeof id);
  return 0;
}

int32_t IdOf(const void* positionBlock) {
  int32_t id = 0;
  std::memcpy(&id, positionBlock, sizeof id);
  return id;
}

// Null when the block's id is not in the table, for instance after a close. The pointer is valid
// until that entry is erased.
OpenFile* FileOf(const void* positionBlock) {
  auto it = OpenFiles().find(IdOf(positionBlock));
  return it == OpenFiles().end() ? nullptr : &it->second;
}

int16_t Read(OpenFile& file, int index, void* data, uint16_t* dataLength) {
  // The position stays unchanged at the end: with two records and current at 1, each further Get
  // Next asks for index 2 and gets status 9 again.
  if (index < 0 || index >= static_cast<int>(file.records.size())) return kEndOfFile;
  file.current = index;
  // Clears the whole buffer first, so that nothing of the previous record remains between the
  // scripted values. The length is left as the caller gave it.
  std::memset(data, 0, *dataLength);
  // A value that does not fit completely is left out: in a buffer of 200 bytes, 196 is the last
  // offset that is written.
  for (const auto& [offset, value] : file.records[index])
    if (offset >= 0 && offset + static_cast<int>(sizeof value) <= *dataLength)
      std::memcpy(static_cast<char*>(data) + offset, &value, sizeof value);
  return 0;
}

// "7.60W" becomes version 7, revision 60 and "W", five bytes in all; atoi stops at the letter
// after the revision.
int16_t Version(void* data, uint16_t* dataLength) {
  kvi::ServiceScript& script = kvi::ServiceScript::Instance();
  std::istringstream entries(script.Setting("engine version", "7.60W"));
  std::string entry;
  std::vector<unsigned char> answer;
  for (int n = 0; n < 3 && entries >> entry; ++n) {
    std::size_t point = entry.find('.');
    int16_t version = static_cast<int16_t>(std::atoi(entry.substr(0, point).c_str()));
    int16_t revision =
        static_cast<int16_t>(point == std::string::npos ? 0 : std::atoi(entry.c_str() + point + 1));
    char platform = entry.back();
    unsigned char bytes[kVersionEntry];
    std::memcpy(bytes, &version, 2);
    std::memcpy(bytes + 2, &revision, 2);
    bytes[4] = static_cast<unsigned char>(platform);
    answer.insert(answer.end(), bytes, bytes + kVersionEntry);
  }
  // The answer is cut to the caller's room, even within an entry: two entries need 10 bytes, and
  // room for 7 takes the first and two bytes of the second.
  std::size_t n = std::min<std::size_t>(answer.size(), *dataLength);
  if (n) std::memcpy(data, answer.data(), n);
  *dataLength = static_cast<uint16_t>(n);
  return 0;
}

int16_t Call(const char* entryPoint, uint16_t operation, void* positionBlock, void* data,
             uint16_t* dataLength, void* key, uint8_t keyLength, int8_t keyNumber) {
  std::vector<std::string> arguments = {std::to_string(operation)};
  if (operation == kOpen || operation == kVersion) {
    std::string path = KeyText(key, keyLength);
    arguments.push_back(kvi::Quoted(path.c_str()));
  } else if (operation == kGetFirst || operation == kGetNext) {
    arguments.push_back("Schlüssel " + std::to_string(keyNumber));
  }
  // Asked under "BTRCALL" for both entry points and before the operation is looked at, so a queued
  // status also overrides operations that are not emulated.
  const kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("BTRCALL");
  // Without a status the answer counts as -1, which selects the emulation below.
  int16_t status = static_cast<int16_t>(kvi::AnswerNumber(answer, "status", -1));
  if (status < 0) {
    OpenFile* file = positionBlock ? FileOf(positionBlock) : nullptr;
    switch (operation) {
      case kOpen:
        status = positionBlock ? Open(positionBlock, KeyText(key, keyLength)) : kFileNotFound;
        break;
      case kClose:
        status = file ? 0 : kFileNotOpen;
        // The status is set before the entry is erased, since file points into it and must not be
        // used afterwards.
        if (file) OpenFiles().erase(IdOf(positionBlock));
        break;
      case kGetFirst:
      case kGetNext:
        // The open file is checked before the buffers, so a read on a closed file gives status 3
        // even without a data buffer.
        status =
            !file ? kFileNotOpen
            : (!data || !dataLength)
                ? kInvalidOperation
                : Read(*file, operation == kGetFirst ? 0 : file->current + 1, data, dataLength);
        break;
      case kVersion:
        status = data && dataLength ? Version(data, dataLength) : kInvalidOperation;
        break;
      case kStop:
      case kReset:
        status = 0;
        break;
      default:
        status = kInvalidOperation;
    }
  }
  // Recorded last, so that the line carries the final status, scripted or emulated.
  kvi::RecordServiceCall(entryPoint, arguments, std::to_string(status));
  return status;
}

}  // namespace

extern "C" {

int16_t BTRCALL(uint16_t operation, void* positionBlock, void* data, uint16_t* dataLength,
                void* key, uint8_t keyLength, int8_t keyNumber) {
  return Call("BTRCALL", operation, positionBlock, data, dataLength, key, keyLength, keyNumber);
}

// The client id is ignored; apart from the name in the journal, the call behaves like BTRCALL.
int16_t BTRCALLID(uint16_t operation, void* positionBlock, void* data, uint16_t* dataLength,
                  void* key, uint8_t keyLength, int8_t keyNumber, uint8_t*) {
  return Call("BTRCALLID", operation, positionBlock, data, dataLength, key, keyLength, keyNumber);
}

}  // extern "C"
