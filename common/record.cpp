// A record of a table of the office database.
#include "common/record.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/rvg_version.h"
#include "isamdb/dictionary.h"
#include "isamdb/engine.h"
#include "isamdb/field.h"

namespace kvi {
namespace {

// Zero bytes (or `fill` bytes) in the fields of the record definition that `which` picks (and
// that lie inside the record). A double field of zero bytes is 0.0.
template <class Which>
void ZeroFields(CKVI_Window* mask, const std::string& table, const std::string& recordDefinition,
                char* record, int length, Which which, unsigned char fill = 0) {
  // With no mask there is no dictionary to ask, so the record stays as it is.
  if (!mask) return;
  // Field numbers of a record definition run from 1 without a gap.
  TRECORDFIELD field{};
  // The loop ends at the first number the dictionary does not answer with ISAM_OK. A field that
  // reaches past `length` is skipped whole, not cut, so memset stays inside the caller's buffer.
  for (int number = 1; mask->KVI_GetRecFieldInfo(0, table.c_str(), recordDefinition.c_str(),
                                                 nullptr, number, field) == ISAM_OK;
       ++number)
    if (which(field) && field.offset + field.length <= length)
      std::memset(record + field.offset, fill, field.length);
}

}  // namespace

// Members are initialised in the order of their declaration, so the lengths are asked with the
// moved-in `table_` and not with the emptied parameter. A negative answer becomes 0. Each buffer
// gets one byte more than its length, so Data() and Key() point at a closing NUL even when the
// length is 0.
Record::Record(CKVI_Window* mask, std::string table, std::string recordDefinition, int keyNumber,
               std::string path, char version)
    : mask_(mask),
      table_(std::move(table)),
      recordDefinition_(std::move(recordDefinition)),
      keyNumber_(keyNumber),
      path_(std::move(path)),
      version_(version),
      recordLength_(
          mask && !table_.empty()
              ? std::max(0, mask->KVI_GetRecordLng(table_.c_str(), recordDefinition_.c_str()))
              : 0),
      keyLength_(mask && !table_.empty()
                     ? std::max(0, mask->KVI_GetIndexLng(table_.c_str(), keyNumber))
                     : 0),
      record_(recordLength_ + 1, '\0'),
      key_(keyLength_ + 1, '\0') {}

void Record::Fill(char fill) {
  // Counts by the record's own length and not by the buffer size, so the closing NUL and the bytes
  // added by Reserve keep their zeros.
  std::fill_n(record_.begin(), recordLength_, fill);
}

void Record::FillKey(char fill) {
  std::fill_n(key_.begin(), keyLength_, fill);
}

void Record::Clear() {
  // The blanks must come first; the other way round they would overwrite the zeroed doubles.
  // Integer and date fields still hold blanks afterwards.
  Fill(' ');
  ZeroDoubleFields(mask_, table_, recordDefinition_, record_.data(), recordLength_);
}

void Record::ZeroIntegerFields() {
  // Call this after Clear or Fill, which would put blanks back into these fields. The field's type
  // decides, not its width.
  ZeroFields(mask_, table_, recordDefinition_, record_.data(), recordLength_,
             [](const TRECORDFIELD& field) {
               const auto type = static_cast<isam::FieldType>(field.type);
               return type == isam::FieldType::Int || type == isam::FieldType::UInt ||
                      type == isam::FieldType::AutoInc;
             });
}

void Record::NoDateFields() {
  // Two passes, because the two kinds of date mark "none" differently: a two-byte day number
  // becomes FF FF, which is 65535, while the second pass writes zero bytes.
  ZeroFields(
      mask_, table_, recordDefinition_, record_.data(), recordLength_,
      [](const TRECORDFIELD& field) {
        return static_cast<isam::FieldType>(field.type) == isam::FieldType::Day;
      },
      0xFF);
  ZeroFields(mask_, table_, recordDefinition_, record_.data(), recordLength_,
             [](const TRECORDFIELD& field) {
               const auto type = static_cast<isam::FieldType>(field.type);
               return type == isam::FieldType::Date || type == isam::FieldType::Time;
             });
}

std::string Record::KeyPrefix() const {
  TRECORD kind{};
  // The null test on `recordKind` is needed because a std::string must not be built from a null
  // pointer.
  if (!mask_ || mask_->KVI_GetRecordFromName(&kind, recordDefinition_.c_str()) != ISAM_OK ||
      !kind.recordKind)
    return {};
  return kind.recordKind;
}

void Record::SetKey(int at, std::string_view bytes) {
  // The limit is the buffer less its closing NUL, not `keyLength_`, so after Reserve a key may run
  // past the index length. With 20 bytes reserved, 8 bytes set at position 15 are cut to 5. Bytes
  // of the key that are not covered keep their old content.
  const int keyLength = static_cast<int>(key_.size()) - 1;
  if (at < 0 || at >= keyLength) return;
  std::size_t n = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(keyLength - at));
  std::memcpy(key_.data() + at, bytes.data(), n);
}

bool Record::KeyFromRecord(const char* record) {
  CKVI_IsamKavi* db = mask_ ? mask_->KVI_ReturnDatabasePointer() : nullptr;
  if (!db || !db->IsOpen()) return false;
  const isam::TableDef* table = db->Engine().Dict().Table(table_);
  const isam::IndexDef* index = table ? table->Index(keyNumber_) : nullptr;
  // Tested before the buffer is cleared, so a refusal leaves the old key in place, and ExtractKey
  // does not get an index whose key is longer than the buffer.
  if (!index || index->keyLength > static_cast<int>(key_.size())) return false;
  std::fill(key_.begin(), key_.end(), '\0');
  // No length goes along with `record`, so a caller's buffer must reach as far as the fields the
  // index takes its key from.
  isam::ExtractKey(*index, reinterpret_cast<const unsigned char*>(record ? record : Data()),
                   reinterpret_cast<unsigned char*>(key_.data()));
  return true;
}

// Buffers grow here but do not shrink. Growing may move them, so pointers from Data() or Key() and
// views from Bytes() taken earlier must be fetched again. `recordLength_` and `keyLength_` stay
// unchanged, while Inside and SetKey go by the new size.
void Record::Reserve(int record, int key) {
  if (record > 0 && static_cast<std::size_t>(record) + 1 > record_.size())
    record_.resize(static_cast<std::size_t>(record) + 1, '\0');
  if (key > 0 && static_cast<std::size_t>(key) + 1 > key_.size())
    key_.resize(static_cast<std::size_t>(key) + 1, '\0');
}

std::string Record::VersionedName(std::string_view name) const {
  std::string n(name);
  // For version '3' the name "Betrag" becomes "Betrag3"; version '1' keeps the plain name.
  if (version_ != '1' && IstRvgVersion(version_)) n += version_;
  return n;
}

bool Record::FieldByName(std::string_view name, TRECORDFIELD& field) const {
  // Reset first, so that nothing of an earlier lookup remains in `field`. The Inside test at the
  // end is what lets the accessors by name index the buffer without a test of their own.
  field = TRECORDFIELD{};
  return mask_ &&
         mask_->KVI_GetRecFieldInfo(1, table_.c_str(), recordDefinition_.c_str(),
                                    VersionedName(name).c_str(), 0, field) == ISAM_OK &&
         field.length > 0 && Inside(field.offset, field.length);
}

bool Record::FieldByNumber(int number, TRECORDFIELD& field) const {
  field = TRECORDFIELD{};
  return mask_ &&
         mask_->KVI_GetRecFieldInfo(0, table_.c_str(), recordDefinition_.c_str(), nullptr, number,
                                    field) == ISAM_OK &&
         field.length > 0 && Inside(field.offset, field.length);
}

int Record::Read(int operation) {
  // Insert, Update and Delete come through here too, so despite its name this also hands the
  // buffer over for writing.
  return Operate(operation, record_.data(), recordLength_);
}

int Record::Operate(int operation, char* record, int length) {
  // `lastLength_` goes in as the size of the buffer and comes back as the engine's length, so it
  // must be set anew before each call. A mask is required here.
  lastLength_ = length;
  return mask_->KVI_isamkavi(operation, path_.c_str(), table_.c_str(), record, &lastLength_,
                             key_.data(), keyNumber_);
}

int Record::InsertBlock(char* block, int length) {
  return Operate(ISAM_INSERT_EXTENDED, block, length);
}

int Record::CreateTable() {
  // A local length keeps LastLength() at the value of the last record operation; CloseTable and
  // CreateIndex do the same.
  int length = 0;
  return mask_->KVI_isamkavi(ISAM_CREATE, path_.c_str(), table_.c_str(), nullptr, &length, nullptr,
                             0);
}

int Record::CloseTable() {
  int length = 0;
  return mask_->KVI_isamkavi(ISAM_CLOSE, path_.c_str(), table_.c_str(), nullptr, &length, nullptr,
                             0);
}

int Record::CreateIndex() {
  int length = 0;
  return mask_->KVI_isamkavi(ISAM_CREATE_INDEX, path_.c_str(), table_.c_str(), nullptr, &length,
                             nullptr, keyNumber_);
}

int Record::Insert() {
  return Read(ISAM_INSERT);
}

int Record::Update() {
  return Read(ISAM_UPDATE);
}

int Record::Delete() {
  return Read(ISAM_DELETE);
}

int Record::Find(std::string_view key) {
  // These tests come before the engine is called, so kNoBuffer means that nothing was read and the
  // key buffer is untouched.
  if (table_.empty() || !mask_ || recordLength_ <= 0 || keyLength_ <= 0) return kNoBuffer;
  // Blanks first, or the end of a longer earlier key would remain behind a short one. With a key
  // length of 8, "AB" is searched as "AB" and six blanks.
  FillKey(' ');
  SetKey(0, key);
  return Read(ISAM_GET_EQUAL);
}

bool Record::Inside(int offset, int length) const {
  // The record buffer ends with a NUL that belongs to no record.
  return offset >= 0 && length >= 0 && offset + length <= static_cast<int>(record_.size()) - 1;
}

// The view points into the record buffer: the next read changes what it shows, and a Reserve that
// grows the buffer invalidates it.
std::string_view Record::Bytes(int offset, int length) const {
  if (!Inside(offset, length)) return {};
  return {record_.data() + offset, static_cast<std::size_t>(length)};
}

void Record::SetBytes(int offset, std::string_view bytes) {
  // All or nothing: bytes that would cross the end are not cut, unlike in SetKey.
  if (!Inside(offset, static_cast<int>(bytes.size()))) return;
  std::memcpy(record_.data() + offset, bytes.data(), bytes.size());
}

char Record::Char(int offset) const {
  return Inside(offset, 1) ? record_[offset] : '\0';
}

int32_t Record::Long(int offset) const {
  int32_t value = 0;
  // Copied with memcpy because a field may start at any offset, where a cast pointer could be
  // misaligned. Four bytes at offset 96 of a 100-byte record are read; at offset 97 the answer is
  // 0.
  if (Inside(offset, 4)) std::memcpy(&value, record_.data() + offset, 4);
  return value;
}

void Record::SetLong(int offset, int32_t value) {
  if (Inside(offset, 4)) std::memcpy(record_.data() + offset, &value, 4);
}

double Record::Double(int offset) const {
  double value = 0;
  if (Inside(offset, 8)) std::memcpy(&value, record_.data() + offset, 8);
  return value;
}

void Record::SetDouble(int offset, double value) {
  if (Inside(offset, 8)) std::memcpy(record_.data() + offset, &value, 8);
}

uint16_t Record::Word(int offset) const {
  uint16_t value = 0;
  if (Inside(offset, 2)) std::memcpy(&value, record_.data() + offset, 2);
  return value;
}

void Record::SetWord(int offset, uint16_t value) {
  if (Inside(offset, 2)) std::memcpy(record_.data() + offset, &value, 2);
}

void Record::SetText(int offset, int length, std::string_view text) {
  if (!Inside(offset, length)) return;
  char* at = record_.data() + offset;
  // The blanks are written before the text is copied, so `text` must not be a view into these same
  // bytes.
  std::memset(at, ' ', length);
  std::memcpy(at, text.data(), std::min<std::size_t>(text.size(), length));
}

std::string Record::Text(int offset, int length, bool nulAsBlank) const {
  std::string text;
  // Going through Char keeps each position checked on its own, so a text that runs over the end
  // still gives its front part. The bytes "AB", NUL, "C" come back as "AB", or as "AB C" with
  // `nulAsBlank`.
  for (int k = 0; k < length; ++k) text += Char(offset + k);  // NULs beyond the record
  if (!nulAsBlank) return text.substr(0, text.find('\0'));
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

std::string Record::Text(std::string_view name, int length) const {
  TRECORDFIELD f{};
  if (!FieldByName(name, f)) return {};
  // A given length may run on into the following fields but stops at the record's own length: 20
  // characters from offset 90 of a 100-byte record give 10. NULs and trailing blanks are kept.
  const int n = length > 0 ? std::min(length, recordLength_ - f.offset) : f.length;
  return std::string(record_.data() + f.offset, static_cast<std::size_t>(n));
}

double Record::Double(std::string_view name) const {
  TRECORDFIELD f{};
  // The width is tested so that a narrower field is not read together with its neighbour's bytes;
  // the field's type is not looked at.
  return FieldByName(name, f) && f.length == 8 ? Double(f.offset) : 0.0;
}

int32_t Record::Long(std::string_view name) const {
  TRECORDFIELD f{};
  return FieldByName(name, f) && f.length == 4 ? Long(f.offset) : 0;
}

unsigned char Record::Byte(std::string_view name) const {
  TRECORDFIELD f{};
  return FieldByName(name, f) ? static_cast<unsigned char>(record_[f.offset]) : 0;
}

bool Record::SetText(const TRECORDFIELD& field, std::string_view text) {
  // The caller may have built `field` itself, so its place is tested again here.
  if (text.size() > field.length || !Inside(field.offset, field.length)) return false;
  char* at = record_.data() + field.offset;
  std::memset(at, ' ', field.length);
  std::memcpy(at, text.data(), text.size());
  return true;
}

void Record::Overwrite(std::string_view name, std::string_view text) {
  TRECORDFIELD f{};
  if (FieldByName(name, f))
    std::memcpy(record_.data() + f.offset, text.data(),
                std::min<std::size_t>(text.size(), f.length));
}

void Record::FillField(std::string_view name, unsigned char value) {
  TRECORDFIELD f{};
  if (FieldByName(name, f)) std::memset(record_.data() + f.offset, value, f.length);
}

void Record::SetDouble(std::string_view name, double value) {
  TRECORDFIELD f{};
  if (FieldByName(name, f) && f.length == sizeof value) SetDouble(f.offset, value);
}

void Record::SetNumber(std::string_view name, long value) {
  TRECORDFIELD f{};
  if (!FieldByName(name, f) || (f.length != 1 && f.length != 2 && f.length != 4)) return;
  // The unsigned value makes the shifts well defined and gives a negative number its two's
  // complement bytes. 300 in two bytes is stored as 2C 01; a number too large loses its upper
  // bytes, so 70000 is stored as 4464.
  auto u = static_cast<unsigned long>(value);
  for (int i = 0; i < f.length; ++i)
    record_[f.offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

void ZeroDoubleFields(CKVI_Window* mask, const std::string& table,
                      const std::string& recordDefinition, char* record, int length) {
  ZeroFields(mask, table, recordDefinition, record, length, [](const TRECORDFIELD& field) {
    // Both type and width must match, since eight zero bytes are what make up 0.0.
    return field.type == static_cast<unsigned char>(isam::FieldType::Double) &&
           field.length == sizeof(double);
  });
}

}  // namespace kvi
