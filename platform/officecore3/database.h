// The office database and its record objects.
//
// All office data lives in ISAM tables reached through record operations with the classic
// operation codes and statuses below. Layouts are never compiled in: record and key lengths,
// field offsets and index numbers come from the data dictionary by name at run time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "isamdb/status.h"  // operation codes and statuses

// Field description: offset and length within the record.
struct TRECORDFIELD {
  char name[33];
  unsigned short number;
  unsigned short offset;
  unsigned short length;
  unsigned char type;  // FieldType of the dictionary
  unsigned char decimals;
};

// Index description; its first byte is the key number.
struct TINDEXHEADER {
  unsigned char keyNumber;
  char name[33];
  char table[12];
  unsigned short keyLength;
  unsigned char segments;
  unsigned char duplicates;
};

// Record-definition description.
struct TRECORD {
  char name[33];
  char table[12];
  const char* recordKind;  // the key prefix text of the record kind ("" when none)
  unsigned short length;
};

namespace isam {
class Engine;
}
class CKVI_TUebSeq;
struct HWND__;

// Settings of the office database that tests change: files through a layer that can fail chosen
// disk operations, and a shorter wait for a lock that another workstation holds. `server` names
// the office's database on a PostgreSQL server (a libpq connection string without a password);
// empty, the office's system ini names it (section SYSTEM_DB, key Server of "\sys\sys.ini"), and
// without that key the office database is the SQLite files in the office's folders.
struct DatabaseSettings {
  bool diskFaults = false;
  int busyTimeoutMs = 5000;
  std::string server{};
};

namespace kvi {
// The office's database server as its system ini names it ("" for the files), or nothing when
// the ini can not be read: the opening of such an office is refused.
std::optional<std::string> OfficeServer(const std::filesystem::path& root,
                                        std::string* error = nullptr);
}  // namespace kvi

class CKVI_IsamKavi {
 public:
  // Opens the office database below `root`: the office folder root/DATA and the bookkeeping
  // folder root/FIBU, with the data dictionary read from `dictionaryDir`.
  CKVI_IsamKavi(const std::filesystem::path& root, const std::filesystem::path& dictionaryDir,
                const DatabaseSettings& settings = {});
  ~CKVI_IsamKavi();
  CKVI_IsamKavi(const CKVI_IsamKavi&) = delete;
  CKVI_IsamKavi& operator=(const CKVI_IsamKavi&) = delete;

  bool IsOpen() const;
  const std::string& OpenError() const;
  // Closes the office database, and opens it again with `settings` (the host stand-in moves an
  // office between its stores in the middle of a run): masks and record objects keep this object.
  void Close();
  bool Reopen(const DatabaseSettings& settings);

  // One record operation; returns the status. `path` "" is the office database, the text of
  // KVI_GetBookKeepingPath the bookkeeping database, any other path a folder below the root.
  int KVI_isamkavi(int operation, const char* path, const char* table, void* data, int* length,
                   void* key, int keyNumber);
  int KVI_GetRecordLng(const char* table, const char* recordDefinition);
  int KVI_GetIndexLng(const char* table, int keyNumber);
  // By name when `fieldName` is not empty (`flag` and `fieldNumber` are then ignored), else by
  // number; returns 0 when found.
  int KVI_GetRecFieldInfo(int flag, const char* table, const char* recordDefinition,
                          const char* fieldName, int fieldNumber, TRECORDFIELD& info);
  // An index by name; `table` (optional) settles a name that several tables use.
  int KVI_GetIndexFromName(TINDEXHEADER* header, const char* indexName,
                           const char* table = nullptr);
  int KVI_GetRecordFromName(TRECORD* record, const char* recordDefinition);
  // The field of that name in a record definition of the table: 0 and its description, or
  // ISAM_UNKNOWN_NAME when the record definition (or table) has no such field.
  int KVI_GetRecordFieldName(const char* table, const char* recordDefinition, const char* fieldName,
                             TRECORDFIELD* info = nullptr);

  int KVI_StartTransaction();
  int KVI_EndTransaction();
  int KVI_AbortTransaction();
  // Reads that belong together in one read snapshot, and writes refused after a failed start of
  // a unit of work (isam::Engine).
  int KVI_BeginReadSnapshot();
  void KVI_EndReadSnapshot();
  int KVI_RefuseWrites(int status);
  // A read snapshot while the object lives: begun when no transaction or snapshot runs (inside
  // one the reads are consistent already), ended when the object goes or End is called. Status
  // gives the status of a start that failed (0 when one runs, its own or another).
  class ReadSnapshot {
   public:
    explicit ReadSnapshot(CKVI_IsamKavi* database);
    ~ReadSnapshot() { End(); }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;
    int Status() const { return status_; }
    void End();

   private:
    CKVI_IsamKavi* database_;
    bool own_ = false;
    int status_ = 0;
  };

  // Reads one record (record_io.cpp): the index object (a CKVI_TUebSeq of list_source.h with
  // table, record definition and index name) declares the start key from `key`; without one the
  // first record in the index's order is read, with one the record of that key (get equal,
  // operation 10000 or 5) or the first at or after it (operation 9). A key of a record
  // definition with a kind text is read within that kind (kvi::PositionKey). The record lands in
  // the record object (whose KVI_GetFieldInfo then gives its fields) and, when `data` is given,
  // in its first `dataLength` bytes. The other arguments are not read. Returns the status.
  int KVI_IO(int operation, int reserved1, int reserved2, int reserved3, int reserved4, void* data,
             int dataLength, int reserved5, const char* key, const char* dataPath,
             CKVI_TUebSeq* index, CKVI_TUebSeq* record, int reserved6, void* reserved7,
             int reserved8, const char* title, void* reserved9, bool reserved10, int reserved11,
             void* reserved12);

  // Fills list lines from a table (fill_list.cpp): the records from the index object's start key
  // on (`key`, `keyLength` bytes; the first record without one), in the order of `index`, that
  // meet the terms of the condition object (called with `condition`), each made a line by the
  // record object's KVI_UebSEQSTRING (called with a line buffer of kFillLineSize bytes and the
  // record in its Record()). The lines from `firstLine` on, at most `maxLines` of them, go to
  // `callback` in order, with `result` handed through. Returns the number of lines handed over,
  // or the negative status of a failed read.
  static constexpr int kFillLineSize = 512;
  using FillCallback = void (*)(HWND__* window, short line, void** result, char* text,
                                unsigned long length, short, short, short, short,
                                CKVI_TUebSeq* sequence);
  int KVI_FillListBox(HWND__* window, const char* table, const char* recordDefinition,
                      const char* index, const char* dataPath, CKVI_TUebSeq* indexObject,
                      CKVI_TUebSeq* conditionObject, CKVI_TUebSeq* recordObject, const char* key,
                      int keyLength, const char* condition, int firstLine, int maxLines,
                      FillCallback callback, void** result);

  // Files that a caller names by data path (report files): whether the path leads to the office
  // folder, the bookkeeping folder, a month folder below it or a folder of its own (symbolic
  // links followed; a path that leaves the root is refused), and the folder made (an existing one
  // is fine; the status).
  enum class Folder { Refused, Office, Bookkeeping, Month, Other };
  Folder FolderOf(const char* path);
  int MakeFolder(const char* path);
  // True when the dictionary gives the table its home in the office or bookkeeping database.
  bool IsDatabaseTable(const char* table);

  isam::Engine& Engine();

 private:
  void Open(const DatabaseSettings& settings);

  std::filesystem::path root_;
  std::filesystem::path dictionaryDir_;
  std::unique_ptr<isam::Engine> engine_;
  std::string error_;
};

// A record object: one record buffer of a table and record definition.
class CKVI_ClassBase {
 public:
  CKVI_ClassBase(CKVI_IsamKavi* database, const char* table, const char* recordDefinition,
                 const char* dataPath = nullptr, void* sequence = nullptr);
  virtual ~CKVI_ClassBase();

  // A record operation by index name on this object's buffer; returns the status.
  int DoRecord(void* key, const char* indexName, int operation);

  // Field moves by name; 0 when done, ISAM_UNKNOWN_NAME for a field the layout lacks.
  // A text is cut to the field and blank-filled behind it.
  int SetStrField(const char* value, const char* field, bool reserved = false,
                  void* reserved2 = nullptr, void* reserved3 = nullptr);
  int SetLongField(long value, const char* field, bool reserved = false, void* reserved2 = nullptr,
                   void* reserved3 = nullptr);
  int SetUShortField(unsigned short value, const char* field, bool reserved = false,
                     void* reserved2 = nullptr, void* reserved3 = nullptr);
  int SetDoubleField(double value, const char* field, bool reserved = false,
                     void* reserved2 = nullptr, void* reserved3 = nullptr);
  // `out` receives the field's bytes and a NUL: it must hold the field length + 1, or `size`.
  int GetStrField(char* out, const char* field, int size = 0);
  int GetLongField(long* out, const char* field);
  // The 16-bit moves carry a database date as its day number and a database time as the
  // minutes since midnight.
  int GetUShortField(unsigned short* out, const char* field);
  int GetDoubleField(double* out, const char* field);

  // The automatic number the last insert assigned.
  int GetIncr(long* number);
  // Copies the current record into `buffer` (at most `length` bytes).
  int RecordToStruct(void* buffer, int length);

  char* Record();
  int RecordLength() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

namespace isam {
// Fixtures and table dumps (isamdb/fixture.h) on the office database object.
bool LoadFixture(CKVI_IsamKavi& database, const std::string& text, std::string* error);
bool DumpTable(CKVI_IsamKavi& database, const std::string& table, const std::string& path,
               std::string* out, std::string* error);
}  // namespace isam

extern "C" {
// Office values: the named field of the current office's record (0 or "" when unset).
double KVI_GetOfficeDoubleValue(CKVI_IsamKavi* database, const char* field, int, int);
long KVI_GetOfficeLongValue(CKVI_IsamKavi* database, const char* field, int, int);
// `*text` receives a heap text that the caller frees with free; returns 0 when the field exists
// (`*text` null and ISAM_UNKNOWN_NAME when the office record has no such field).
int KVI_GetOfficeStringValue(CKVI_IsamKavi* database, const char* field, char** text, int);
// The office currency text ("DM" or "EUR", "EUR" when unset) into a buffer of at least 4
// characters. With a null buffer: a non-null text exactly when the office keeps its books in
// euro (the truth-value form some callers use).
char* KVI_GetCurrency(char* buffer);
// The office's currency-sign setting (1 the euro sign).
int KVI_GetWaehrungsKrzl();
// The data path of the bookkeeping database into `buffer` (260 characters).
int KVI_GetBookKeepingPath(CKVI_IsamKavi* database, char* buffer, int, int);
// The data path of the office database into `buffer` (260 characters).
int KVI_GetDataDB(CKVI_IsamKavi* database, char* buffer, int size);
}

// The office value as a text that stays the library's: the callers of the time billing, the
// transfers and the notary costs never free it. It holds until the next read of the same field
// in this form. A field the office record lacks gives "" and ISAM_UNKNOWN_NAME; `*text` is never
// null.
int KVI_GetOfficeStringValue(CKVI_IsamKavi* database, const char* field, const char** text, int);
