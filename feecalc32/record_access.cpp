/*
 * Moves table records between memory and the database through buffers sized at run time from what
 * the mask reports. A TabellenSatz takes both lengths in its constructor; callers then blank the
 * record, set the key, look up fields and pass the resulting offsets to the typed accessors before
 * running an operation. Reads, inserts, updates and deletes share one call on the same two
 * buffers. MaskenTransaktion can bracket several such writes and rolls back in its destructor
 * unless the commit came first.
 */
#include "feecalc32/record_access.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "isamdb/dictionary.h"

namespace kvi {

// The length queries use the members table_ and recordDefinition_, since the parameters have
// already been moved from. Negative lengths become 0, and each buffer gets one byte more than its
// length: a record of 120 bytes has a buffer of 121, ending in a zero byte.
TabellenSatz::TabellenSatz(CKVI_Window* mask, std::string table, std::string recordDefinition,
                           int keyNumber, std::string path)
    : mask_(mask),
      table_(std::move(table)),
      recordDefinition_(std::move(recordDefinition)),
      keyNumber_(keyNumber),
      path_(std::move(path)),
      recordLength_(std::max(0, mask->KVI_GetRecordLng(table_.c_str(), recordDefinition_.c_str()))),
      keyLength_(std::max(0, mask->KVI_GetIndexLng(table_.c_str(), keyNumber))),
      record_(recordLength_ + 1, '\0'),
      key_(keyLength_ + 1, '\0') {}

void TabellenSatz::Fuellen(char fill) {
  // Stops one short of the end so that the closing zero byte survives the fill.
  std::fill(record_.begin(), record_.end() - 1, fill);
}

void TabellenSatz::Leeren() {
  Fuellen(' ');
  DoubleFelderNullen(mask_, table_, recordDefinition_, record_.data(), recordLength_);
}

void TabellenSatz::SchluesselFuellen(char fill) {
  std::fill(key_.begin(), key_.end() - 1, fill);
}

void TabellenSatz::SchluesselSetzen(int at, std::string_view bytes) {
  if (at < 0 || at >= keyLength_) return;
  // Cuts the copy at the end of the key: with a key of 10 bytes and `at` 8, five bytes offered
  // leave two copied.
  std::size_t n = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(keyLength_ - at));
  std::memcpy(key_.data() + at, bytes.data(), n);
}

bool TabellenSatz::FeldNachName(const char* name, TRECORDFIELD& field) const {
  field = TRECORDFIELD{};
  return mask_->KVI_GetRecFieldInfo(1, table_.c_str(), recordDefinition_.c_str(), name, 0, field) ==
             ISAM_OK &&
         field.length > 0 && Innen(field.offset, field.length);
}

bool TabellenSatz::FeldNachNummer(int number, TRECORDFIELD& field) const {
  field = TRECORDFIELD{};
  return mask_->KVI_GetRecFieldInfo(0, table_.c_str(), recordDefinition_.c_str(), nullptr, number,
                                    field) == ISAM_OK &&
         field.length > 0 && Innen(field.offset, field.length);
}

int TabellenSatz::Lesen(int operation) {
  // The call gets the address of a copy, so recordLength_, on which the bounds checks rest, can't
  // be changed through it.
  int length = recordLength_;
  return mask_->KVI_isamkavi(operation, path_.c_str(), table_.c_str(), record_.data(), &length,
                             key_.data(), keyNumber_);
}

int TabellenSatz::Einfuegen() {
  return Lesen(ISAM_INSERT);
}

int TabellenSatz::Aendern() {
  return Lesen(ISAM_UPDATE);
}

int TabellenSatz::Loeschen() {
  return Lesen(ISAM_DELETE);
}

bool TabellenSatz::Innen(int offset, int length) const {
  return offset >= 0 && length >= 0 && offset + length <= recordLength_;
}

std::string_view TabellenSatz::Bytes(int offset, int length) const {
  if (!Innen(offset, length)) return {};
  return {record_.data() + offset, static_cast<std::size_t>(length)};
}

void TabellenSatz::BytesSetzen(int offset, std::string_view bytes) {
  if (!Innen(offset, static_cast<int>(bytes.size()))) return;
  std::memcpy(record_.data() + offset, bytes.data(), bytes.size());
}

int32_t TabellenSatz::Long(int offset) const {
  int32_t value = 0;
  if (Innen(offset, 4)) std::memcpy(&value, record_.data() + offset, 4);
  return value;
}

void TabellenSatz::LongSetzen(int offset, int32_t value) {
  if (Innen(offset, 4)) std::memcpy(record_.data() + offset, &value, 4);
}

double TabellenSatz::Double(int offset) const {
  double value = 0;
  // Copied bytewise because a field may start at an offset that isn't aligned for a double.
  if (Innen(offset, 8)) std::memcpy(&value, record_.data() + offset, 8);
  return value;
}

void TabellenSatz::DoubleSetzen(int offset, double value) {
  if (Innen(offset, 8)) std::memcpy(record_.data() + offset, &value, 8);
}

bool TabellenSatz::TextSetzen(const TRECORDFIELD& field, std::string_view text) {
  if (text.size() > field.length || !Innen(field.offset, field.length)) return false;
  char* at = record_.data() + field.offset;
  std::memset(at, ' ', field.length);
  std::memcpy(at, text.data(), text.size());
  return true;
}

MaskenTransaktion::MaskenTransaktion(CKVI_Window* mask) : mask_(mask) {
  own_ = mask_->KVI_StartTransaction() == ISAM_OK;
}

MaskenTransaktion::~MaskenTransaktion() {
  Verwerfen();
}

int MaskenTransaktion::Abschliessen() {
  if (!own_) return ISAM_OK;
  // Cleared before the commit, so the destructor doesn't abort after it, whatever status the
  // commit returns.
  own_ = false;
  return mask_->KVI_EndTransaction();
}

void MaskenTransaktion::Verwerfen() {
  if (!own_) return;
  own_ = false;
  mask_->KVI_AbortTransaction();
}

void DoubleFelderNullen(CKVI_Window* mask, const std::string& table,
                        const std::string& recordDefinition, char* record, int length) {
  constexpr double kNull = 0.0;
  // Field numbers of a record definition run from 1 without a gap.
  TRECORDFIELD field{};
  for (int number = 1; mask->KVI_GetRecFieldInfo(0, table.c_str(), recordDefinition.c_str(),
                                                 nullptr, number, field) == ISAM_OK;
       ++number) {
    // A double that would reach past `length` is left alone: at offset 96 in a record of 100 bytes
    // it would end at 104.
    if (field.type == static_cast<unsigned char>(isam::FieldType::Double) &&
        field.length == sizeof kNull && field.offset + field.length <= length)
      std::memcpy(record + field.offset, &kNull, sizeof kNull);
  }
}

bool NurBlanks(std::string_view text) {
  // Empty text counts as blank too, as all_of is true for an empty range.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace kvi
