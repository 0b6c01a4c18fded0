// A record of a table of the office database: the record and key buffers of the lengths the
// data dictionary reports, its fields by name, by a catalogue version's name or by number, the
// values at their byte offsets, and the record operations on one table. The one record class of
// every deliverable; nothing of a layout is compiled in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "maskwin3/maskwin3.h"

namespace kvi {

class Record {
 public:
  // Find's answer when the table has no name or the dictionary gives no record or key length.
  static constexpr int kNoBuffer = -1;

  // The record of `table` in layout `recordDefinition`, read on key `keyNumber` in the folder
  // `path` ("" the office database). With a catalogue `version` '2' to '5' every field name
  // given is taken with that digit behind it (the catalogues of later versions name their fields
  // so). An unknown table gives lengths of 0: every operation on it then fails with the status of
  // the record engine.
  Record(CKVI_Window* mask, std::string table, std::string recordDefinition, int keyNumber,
         std::string path = "", char version = '\0');

  CKVI_Window* Mask() const { return mask_; }
  const std::string& Table() const { return table_; }
  const std::string& RecordDefinition() const { return recordDefinition_; }
  int KeyNumber() const { return keyNumber_; }
  int Length() const { return recordLength_; }
  int KeyLength() const { return keyLength_; }

  char* Data() { return record_.data(); }
  const char* Data() const { return record_.data(); }
  char* Key() { return key_.data(); }
  const char* Key() const { return key_.data(); }
  // Fills the whole record (or key) with `fill`.
  void Fill(char fill);
  void FillKey(char fill);
  // A blank record: blanks, and 0.0 in every double field of the record definition.
  void Clear();
  // Zero bytes in every integer field (int, uint, automatic number) of the record definition. A
  // record that Clear made holds blanks there, which read as a number (8224 in two bytes) that
  // nobody wrote; a record whose every field not written is "blank or zero" is Clear and this.
  void ZeroIntegerFields();
  // "No date" in every date field of the record definition: 65535 in a day number, zero bytes in
  // a database date (and time); a blank would read as a date nobody wrote (09.07.1922).
  void NoDateFields();
  // The text that the keys of the record definition's kind begin with (its key prefix, such as
  // "!!WINEIN!!"); "" when the kind has none or the record definition is unknown.
  std::string KeyPrefix() const;
  // Copies `bytes` into the key from position `at` on; bytes beyond the key are dropped.
  void SetKey(int at, std::string_view bytes);
  // The key of the record's key number made from the fields of `record` (this record's own when
  // null), as the index takes them, so that get equal finds that record; false (key unchanged)
  // when the table has no such index.
  bool KeyFromRecord(const char* record = nullptr);

  // A record shorter than the caller reads it: the record buffer holds at least `record` bytes
  // and the key buffer at least `key` bytes, for callers that read fixed offsets behind a record
  // of a shorter definition or write a key longer than the index. The bytes behind the record's
  // (or key's) length are zero bytes and stay so: no read fills them, so there a short record
  // reads as zeros. The engine is still handed the record's own length.
  void Reserve(int record, int key = 0);

  // A field of the record definition by name (with the version digit) or by number within the
  // layout; false when the layout has no such field or the field does not lie inside the record.
  bool FieldByName(std::string_view name, TRECORDFIELD& field) const;
  bool FieldByNumber(int number, TRECORDFIELD& field) const;
  // The name of a field as the record's catalogue version names it.
  std::string VersionedName(std::string_view name) const;

  // Record operations with this record and key buffer on the table's key number. Reads fill the
  // record buffer; insert, update and delete act as the record engine says.
  int Read(int operation);
  int Insert();
  int Update();
  int Delete();
  // The same with the caller's buffer of `length` bytes in place of the record (another record
  // definition of the table that the caller keeps, such as an account's header record), with
  // this record's key.
  int Operate(int operation, char* record, int length);
  // The record length that the engine handed back with the last operation.
  int LastLength() const { return lastLength_; }
  // The records of `block` inserted in one extended insert (a count of two bytes, then each
  // record behind its length of two bytes), `length` bytes in all.
  int InsertBlock(char* block, int length);

  // Operations on the table itself, in the record's folder: the table created (with the
  // dictionary's layout), its open position closed, the index of the record's key number built.
  int CreateTable();
  int CloseTable();
  int CreateIndex();
  // Get equal with `key` blank-filled to the key (a longer key is cut): the read status, or
  // kNoBuffer.
  int Find(std::string_view key);

  // Values at byte offsets; reads and writes outside the record are ignored (0 or empty read).
  std::string_view Bytes(int offset, int length) const;
  void SetBytes(int offset, std::string_view bytes);
  char Char(int offset) const;
  int32_t Long(int offset) const;
  void SetLong(int offset, int32_t value);
  double Double(int offset) const;
  void SetDouble(int offset, double value);
  // A 16-bit number (a day number, a line counter).
  uint16_t Word(int offset) const;
  void SetWord(int offset, uint16_t value);
  // Writes `text` into the `length` bytes at `offset`, cut to them or filled with blanks.
  void SetText(int offset, int length, std::string_view text);
  // The `length` bytes of a text at an offset (NULs beyond the record) up to the first NUL, or
  // with every NUL read as a blank over the whole width (`nulAsBlank`).
  std::string Text(int offset, int length, bool nulAsBlank = false) const;

  // Values of fields by name; 0 or empty for a field the layout lacks.
  std::string_view Text(const TRECORDFIELD& field) const {
    return Bytes(field.offset, field.length);
  }
  // The characters of a named field: `length` of them from its start when given (as far as the
  // record reaches), else the field's width.
  std::string Text(std::string_view name, int length = 0) const;
  double Double(std::string_view name) const;       // a double field (8 bytes)
  int32_t Long(std::string_view name) const;        // a 32-bit field
  unsigned char Byte(std::string_view name) const;  // the first byte of the field
  // Writes `text` from the start of the field and fills the rest with blanks; false (nothing
  // written) when the text is longer than the field.
  bool SetText(const TRECORDFIELD& field, std::string_view text);
  // Writes of fields by name; nothing is written for a field the layout lacks. Overwrite puts
  // `text` over the start of the field, cut to it, and leaves the bytes behind it as they are.
  void Overwrite(std::string_view name, std::string_view text);
  void FillField(std::string_view name, unsigned char value);  // every byte of the field
  void SetDouble(std::string_view name, double value);         // a double field (8 bytes)
  // A little-endian integer of the field's width (1, 2 or 4 bytes; another width is not written).
  void SetNumber(std::string_view name, long value);

 private:
  bool Inside(int offset, int length) const;

  CKVI_Window* mask_;
  std::string table_;
  std::string recordDefinition_;
  int keyNumber_;
  std::string path_;
  char version_;
  int recordLength_;
  int keyLength_;
  int lastLength_ = 0;
  std::vector<char> record_;
  std::vector<char> key_;
};

// Writes 0.0 into every double field of the record definition. A record filled with blanks would
// otherwise carry eight blanks there, which read back as a tiny but real amount (about 6e-154)
// that every reader takes for a limit or a sum.
void ZeroDoubleFields(CKVI_Window* mask, const std::string& table,
                      const std::string& recordDefinition, char* record, int length);

}  // namespace kvi
