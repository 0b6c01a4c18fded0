// The list source of the office core library: the rows of a table for a list view, read in the
// order of an index from a start key and filtered by record conditions. A dialog configures it
// with an _INITDBLIST block and call-back objects derived from CKVI_TUebSeq: an index object
// that declares the start key and condition objects that declare the conditions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "officecore3/database.h"
#include "owl/owl.h"

namespace isam {
struct FieldDef;
struct RecordDef;
}  // namespace isam

// Call-back object of a list source. The list source calls the index object's KVI_UebSEQINDEX
// with the start key and each condition object's KVI_UebSEQBEDI with the condition text; inside
// them the object declares the index with KVI_UebIDX and the conditions with KVI_UebBED.
// Derived classes override the operation they serve; the others do nothing.
//
// Before it calls back, the list source (or the single-record read) tells the object which
// table, record definition and index it serves, so that the object knows the index's key length
// and the fields its terms name.
class CKVI_TUebSeq {
 public:
  CKVI_TUebSeq() = default;
  // A sequence over a table and record definition (and an index, for an index object), as a
  // single-record read takes them (CKVI_IsamKavi::KVI_IO); the record read lands in Record().
  CKVI_TUebSeq(const char* table, const char* recordDefinition, const char* indexName = nullptr)
      : table_(table ? table : ""),
        recordDefinition_(recordDefinition ? recordDefinition : ""),
        indexName_(indexName ? indexName : "") {}
  // A sequence over a table and record definition that reads the fields of a comma-separated
  // field list ("D_CAT_MAIN,D_CAT_AUTO"), with the options text the callers pass ("UC"), which is
  // kept and not read.
  CKVI_TUebSeq(const char* table, const char* recordDefinition, const char* fieldList,
               const char* options)
      : table_(table ? table : ""),
        recordDefinition_(recordDefinition ? recordDefinition : ""),
        fieldList_(fieldList ? fieldList : ""),
        options_(options ? options : "") {}
  virtual ~CKVI_TUebSeq() = default;
  CKVI_TUebSeq(const CKVI_TUebSeq&) = delete;
  CKVI_TUebSeq& operator=(const CKVI_TUebSeq&) = delete;

  // The call-back operations, in this order.
  virtual void KVI_UebSEQMASKE() {}
  virtual void KVI_UebSEQSTRING(char* text) {}
  virtual void KVI_UebSEQINDEX(char* key) {}
  virtual void KVI_UebSEQBEDI(char* condition) {}
  virtual void KVI_UebSEQTAG(char* text, unsigned short length) {}
  virtual void KVI_UebSEQBINARY(char* data, unsigned short length) {}

  // Declares the index: part 0 opens it without a start key, part 1 sets the start key, the
  // first `length` bytes of `key` (any bytes). Returns 0.
  int KVI_UebIDX(short part, short reserved1, const char* key, short reserved2, short length,
                 const char* reserved3, short link);
  // The key length of the index the object serves (0 before it is bound to one).
  int KVI_GetIndexLength() const;
  // Declares one condition term. Kind 2 tests a field against the value, kind 1 the same on the
  // record definition's kind field (an empty value stands for the record definition's kind
  // text), kind 5 declares that there is no condition. `length` -1 takes the whole field,
  // otherwise its leading bytes; a shorter value counts as filled with blanks (blanks and NUL
  // bytes compare alike). The value is taken as raw bytes of that length (of the field's length
  // for -1) on a field that is not a text (integers, bytes, dates); on a text it ends at its NUL.
  // Comparison: 1 equal, 2 greater, 3 less, 4 not equal, 5 greater or equal, 6 less or equal,
  // bytewise. `link` joins the next term: 1 and, 2 or; 0 ends the terms. Returns 0.
  int KVI_UebBED(short kind, const char* field, int reserved1, short length, short comparison,
                 const char* value, int reserved2, short link);

  // After a single-record read (KVI_IO): the value of a field of the record read, as a heap
  // text that KVI_FreeMemory frees, in the row form of the list source. Returns 0, or
  // ISAM_UNKNOWN_NAME (`*value` null) for a field the record definition lacks or before a read.
  int KVI_GetFieldInfo(const char* fieldName, char** value, void* reserved);
  // The row text of the record the object holds (after a single-record read, or the record a
  // fill hands to KVI_UebSEQSTRING): the values of `fields` (comma-separated; null: the
  // object's field list) in the list source's row form, joined by TAB, into `text` of `size`
  // bytes (cut to size - 1 and closed). Returns the length written.
  int KVI_UebSeqString(char* text, int size, const char* fields = nullptr);
  const std::string& FieldList() const { return fieldList_; }
  const std::string& Options() const { return options_; }

  struct Term {
    short kind = 0;
    std::string field;
    short length = -1;
    short comparison = 0;
    std::string value;  // raw bytes
    short link = 0;
  };
  const std::vector<Term>& Terms() const { return terms_; }
  bool HasStartKey() const { return hasStartKey_; }
  const std::string& StartKey() const { return startKey_; }

  // Forgets the declared index and conditions (before the list source calls back again).
  void ForgetDeclarations();

  // What the list source tells the object before it calls back: the database and the table,
  // record definition and index it serves (empty names keep the object's own).
  void Bind(CKVI_IsamKavi* database, const std::string& table, const std::string& recordDefinition,
            const std::string& index);
  CKVI_IsamKavi* BoundDatabase() const { return database_; }

  const std::string& Table() const { return table_; }
  const std::string& RecordDefinition() const { return recordDefinition_; }
  const std::string& IndexName() const { return indexName_; }
  // The record of the last single-record read (empty before one).
  std::vector<char>& Record() { return record_; }

 private:
  const isam::FieldDef* BoundField(const std::string& name) const;

  std::string table_;
  std::string recordDefinition_;
  std::string indexName_;
  std::string fieldList_;
  std::string options_;
  CKVI_IsamKavi* database_ = nullptr;
  std::vector<char> record_;
  std::vector<Term> terms_;
  bool hasStartKey_ = false;
  std::string startKey_;
};

// The index object that reads from a text key: it opens the index and, when a key is given,
// sets it as start key with its text length.
class TBtrDefaultIndex : public CKVI_TUebSeq {
 public:
  TBtrDefaultIndex() = default;
  TBtrDefaultIndex(const char* table, const char* recordDefinition, const char* indexName)
      : CKVI_TUebSeq(table, recordDefinition, indexName) {}
  void KVI_UebSEQINDEX(char* key) override;
};

// The condition object of a fill that wants every record: it declares no condition.
class TBtrDefaultBedi : public CKVI_TUebSeq {
 public:
  TBtrDefaultBedi(const char* table, const char* recordDefinition, const char* fieldList,
                  const char* options)
      : CKVI_TUebSeq(table, recordDefinition, fieldList, options) {}
  void KVI_UebSEQBEDI(char* condition) override;
};

struct _DBLISTJOIN {
  const char* table;
  const char* recordDefinition;
  const char* dataPath;  // null: the office database
  const char* relation;  // a relation of the data dictionary, by name
};

// A column of the list: the field name; the rest stays zero.
struct _DBLISTFIELD {
  const char* name;
  int32_t reserved[3];
};

// The configuration of a list source, zeroed and then filled by the dialog.
struct _INITDBLIST {
  CKVI_IsamKavi* database;
  const char* table;
  const char* recordDefinition;
  const char* index;     // index name
  const char* dataPath;  // null: the office database
  CKVI_TUebSeq* indexObject;
  CKVI_TUebSeq* condition1;
  CKVI_TUebSeq* condition2;
  unsigned char flag;
  int32_t value;
  int32_t joinCount;
  _DBLISTJOIN* joins;
  int32_t fieldCount;
  _DBLISTFIELD* fields;  // the columns of a row, in order
};

extern "C" {
// Frees a heap text that the office core handed out (KVI_GetFieldInfo) and sets it null.
void KVI_FreeMemory(char** memory);
// The value of field `field` of the record that `key` finds (get equal, a key text shorter
// than the index completed with zero bytes) in `table` / `recordDefinition` by `index`, in the
// row form of the list source: a heap text that KVI_FreeMemory frees, or null when no record
// has the key, the key is empty or the names are not in the dictionary.
char* KVI_GetFieldFromRecord(const char* key, const char* field, CKVI_IsamKavi* database,
                             const char* table, const char* recordDefinition, const char* index);
}

namespace kvi {
// A field's value as the list source shows it in a row: texts up to their NUL without trailing
// blanks (leading blanks kept), integers in decimal (signed or unsigned as the dictionary types
// them), day numbers and database dates "TT.MM.JJJJ" ("no date" as ten blanks), times "HH:MM",
// doubles with two decimals as DoubleToString writes them without leading blanks, bytes up to
// their first NUL.
std::string RowFieldText(const isam::FieldDef& field, const unsigned char* record);
// Whether `record` of the table and record definition meets the terms that `conditions`
// declared, by the rule of the list source; a null object declares none.
bool MeetsConditions(CKVI_IsamKavi* database, const std::string& table,
                     const std::string& recordDefinition, const CKVI_TUebSeq* conditions,
                     const unsigned char* record);
}  // namespace kvi

// What KVI_DBStart hands out: the number of rows and their text, rows separated by "|" and
// columns by TAB (a heap text that the caller frees with free; null when there is no row).
struct _DBLISTGETDATA {
  int32_t count;
  char* rows;
};

// The list source, a window of its own on the dialog's window. It copies the configuration when
// it is constructed (the dialog may free the block and its arrays afterwards; the list source
// never reads them again) and owns the index and condition objects from then on: it deletes them
// when it goes.
class CKVI_DBList : public TWindow, public TRowSource {
 public:
  CKVI_DBList(HWND page, const _INITDBLIST* init, HINSTANCE instance = nullptr);
  ~CKVI_DBList() override;

  // (Re)starts the list: the index object receives the key (`keyLength` bytes, a closing NUL
  // added), each condition object the condition text: with the flag 0 a text that ends at its
  // first NUL within `conditionLength` bytes, with the flag 1 raw bytes of that length (a
  // condition of binary values). A length of 0 or less takes the text's own length. The further
  // arguments are not read. Returns 0.
  int KVI_DbInit(const char* key, int keyLength, const char* condition, int conditionLength,
                 void* reserved1, int reserved2, void* reserved3, int reserved4);

  // The rows that meet the conditions, in index order from the start key (from the first record
  // without one): the fields' values joined by TAB (kvi::RowFieldText). A start key shorter than
  // the index is completed with zero bytes and read with get greater or equal; a key of a record
  // definition with a kind text, shorter than the index, is read within that kind (the kind text
  // is put in front when the key does not begin with it). A field that neither the record
  // definition nor a joined one has gives an empty column.
  std::vector<std::string> ReadRows() override;
  // The records that meet the conditions, in the same order, each with its row; `visit`
  // answers false to stop.
  void VisitRecords(
      const std::function<bool(const std::vector<unsigned char>& record, std::string row)>& visit);
  // The rows of the list at once (KVI_DbInit first): their number and their text joined by
  // "|" into `data`; a "|" inside a field's text becomes a blank, so that no row splits. Returns
  // 0, or the failed status (`data` then holds no row).
  int KVI_DBStart(_DBLISTGETDATA* data);
  // The call-back objects stay the caller's: the list source no longer deletes them.
  void ReleaseObjects();
  // The status that ended the last reading: 0 at the end of the table, else the failed status.
  int LastStatus() const { return status_; }
  // The one-byte flag and the 32-bit value of the configuration (KVI_DbInit says what the flag
  // does; the value is kept and not read).
  unsigned char Flag() const { return flag_; }
  int32_t Value() const { return value_; }
  // The call-back objects (what they declared at the last start).
  const CKVI_TUebSeq* IndexObject() const { return indexObject_; }
  const CKVI_TUebSeq* Condition(int i) const { return i == 0 || i == 1 ? conditions_[i] : nullptr; }

 private:
  struct Join {
    std::string table;
    std::string recordDefinition;
    std::string dataPath;
    std::string relation;
  };
  bool Accepts(const CKVI_TUebSeq* conditions, const unsigned char* record) const;

  CKVI_IsamKavi* database_;
  std::string table_;
  std::string recordDefinition_;
  std::string index_;
  std::string dataPath_;
  std::vector<std::string> fields_;
  std::vector<Join> joins_;
  unsigned char flag_ = 0;
  int32_t value_ = 0;
  CKVI_TUebSeq* indexObject_;
  CKVI_TUebSeq* conditions_[2];
  int status_ = 0;
};

// Called for each line of a fill (KVI_FillListBox) with the window, the context that the caller
// passed, the line and the record object that built it; the answer is not read.
using KVI_FILLCALLBACK = int (*)(HWND window, short, void** context, char* line, unsigned long,
                                 short, short, short, short, CKVI_TUebSeq* sequence);

// The size of the line buffer that a fill hands to the record object's KVI_UebSEQSTRING.
constexpr int kKVI_ZeilenText = 1024;

// Fills lines from the table of the record object: the index object receives `key` (the
// index's full length in bytes) as start key, the condition object `conditionKey` (or, when
// null, `key`) as its condition text of the same length, and every record that meets the
// condition, in index order from the key, goes to the record object's KVI_UebSEQSTRING; a line
// it leaves empty is skipped (the record object decides which rows are taken). Each line goes
// to `callback` with `context`, or, without one, into the list or combo box `control` of
// `window` (after `firstEntry` when one is given). At most `maxLines` lines (-1: no limit).
// The objects stay the caller's. Returns the number of lines.
int KVI_FillListBox(HWND window, int control, const char* firstEntry, bool, bool,
                    const char* reserved, const char* key, const char* conditionKey,
                    CKVI_TUebSeq* condition, CKVI_TUebSeq* index, CKVI_TUebSeq* record,
                    int maxLines, KVI_FILLCALLBACK callback, void** context, int, bool, int);

// Selects in the list or combo box `control` of `window` the first entry whose TAB field
// `field` (counted from 0) equals `text`; returns its index, or -1 (the selection unchanged)
// when no entry matches.
int FindStringInBox(HWND window, int control, int field, const char* text);

namespace kvi {
// The key with which a list or a single-record read positions in a table: `key` completed with
// zero bytes to the index's key length; when the record definition has a kind text, the index
// begins at the record's start and the key is shorter than the index and does not begin with
// the kind text, the kind text is put in front (a read within the kind).
std::vector<unsigned char> PositionKey(const isam::RecordDef* record, int keyLength,
                                       bool indexAtRecordStart, const std::string& key);
}  // namespace kvi
