// The host's input mask: a dialog with numbered fields, a parent chain (the mask that opened it)
// and the record operations of the office database.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "officecore3/database.h"
#include "owl/owl.h"

// How a field holds its value. Typed fields keep the value and show it as text; text fields
// keep the text and give typed values by reading it.
enum class FieldKind {
  Text,       // edit text of `length` characters
  Double,     // amount or number (decimals)
  Long,       // 32-bit integer, also a carried object handle
  Date,       // 16-bit day number
  Byte,       // one byte, a flag
  List,       // list box (lines)
  MultiList,  // list box with several selections
  Combo,      // combo box (lines and an edit text)
  Button,     // push button
  Control,    // a control of another library (running-number control, ...)
};

struct MaskField {
  int number = 0;
  std::string name;
  FieldKind kind = FieldKind::Text;
  unsigned short type = 0;  // the host's field type code, reported by GetFeldInfo
  unsigned char flags = 0;  // the host's flag byte
  int length = 0;           // characters
  int decimals = 2;         // Double fields
  double doubleValue = 0;
  long longValue = 0;
  unsigned short dateValue = 0xFFFF;
  unsigned char byteValue = 0;
  std::unique_ptr<TWindow> control;  // edit window, TListBox or TComboBox, or another control

  // The text the field shows.
  const std::string& Text() const { return control->GetWindowText(); }
  // The text a typed field shows for its value (a date as "TT.MM.JJJJ", none as ""); the
  // control's text for the other kinds.
  std::string ValueText() const;
  // The control shows the typed value again after it changed.
  void ShowValue() { control->SetWindowText(ValueText().c_str()); }
};

// A named transfer definition of a mask: the table and record definition of the dictionary that
// the mask is bound to, and the pairs of mask field and record field (by name) that it moves.
struct TransferDefinition {
  std::string name;
  std::string table;
  std::string recordDefinition;
  std::vector<std::pair<int, std::string>> pairs;  // mask field number, record field name
};

class CKVI_Window : public TDialog {
 public:
  // A mask on `database` (may be null for masks without records), opened by `parent`.
  explicit CKVI_Window(CKVI_IsamKavi* database = nullptr, TWindow* parent = nullptr,
                       const char* caption = nullptr);
  ~CKVI_Window() override;

  // Building the mask (host and tests). A field's control is kept by the journal of a running
  // call under the field's number (a control put in its place later is made so with
  // JournalControl).
  MaskField& AddField(int number, FieldKind kind, int length = 0, const char* name = nullptr);
  MaskField* Field(int number);
  static void JournalControl(MaskField& field) {
    if (field.control) field.control->SetJournaled(TWindow::Journaled::Field, &field);
  }
  const std::map<int, std::unique_ptr<MaskField>>& Fields() const { return fields_; }
  // The mask at a level: 0 this mask, -1 its parent mask, -2 the parent's parent; null when
  // that window is no mask.
  CKVI_Window* MaskAtLevel(int level);

  // Record operations, delegated to the mask's database (status 3 without one).
  int KVI_isamkavi(int operation, const char* path, const char* table, void* data, int* length,
                   void* key, int keyNumber);
  int KVI_GetRecordLng(const char* table, const char* recordDefinition);
  int KVI_GetIndexLng(const char* table, int keyNumber);
  int KVI_GetRecFieldInfo(int flag, const char* table, const char* recordDefinition,
                          const char* fieldName, int fieldNumber, TRECORDFIELD& info);
  int KVI_GetRecFieldInfo(int flag, const char* table, const char* recordDefinition,
                          const char* fieldName, int fieldNumber, TRECORDFIELD* info) {
    return KVI_GetRecFieldInfo(flag, table, recordDefinition, fieldName, fieldNumber, *info);
  }
  int KVI_GetIndexFromName(TINDEXHEADER* header, const char* indexName);
  int KVI_GetRecordFromName(TRECORD* record, const char* recordDefinition);
  int KVI_StartTransaction();
  int KVI_EndTransaction();
  int KVI_AbortTransaction();
  CKVI_IsamKavi* KVI_ReturnDatabasePointer() { return database_; }
  // Shows a database failure with its status (recorded as a box "Datenbankfehler").
  void KVI_IsamError(HWND owner, int status, const char* text);

  // The mask's state, its default button and the inputs handed to it; a change of each is told
  // to the journal of a running call (maskwin3/mask_journal.h) first.
  int GetMaskState() const { return maskState_; }
  void SetMaskState(int state);
  int DefaultButton() const { return defaultButton_; }
  void SetDefaultButton(int field);
  // The mask's own table, which settles index names that several tables use.
  void SetTable(const char* table) { table_ = table ? table : ""; }

  // Texts handed to fields as typed input (KaViMaskEin), in order.
  const std::vector<std::pair<int, std::string>>& Inputs() const { return inputs_; }
  void AddInput(int field, std::string text);
  // Drops the inputs from number `count` on (the journal's putting back).
  void DropInputsFrom(std::size_t count) {
    if (inputs_.size() > count) inputs_.resize(count);
  }

  // Transfer definitions (host and tests); a definition of a name already there replaces it.
  void AddTransferDefinition(TransferDefinition definition);
  // The definition of that name (compared exactly), or null.
  const TransferDefinition* FindTransferDefinition(const char* name) const;
  const std::vector<TransferDefinition>& TransferDefinitions() const { return transfers_; }

 private:
  CKVI_IsamKavi* database_;
  std::map<int, std::unique_ptr<MaskField>> fields_;
  int maskState_ = 0;
  int defaultButton_ = 0;
  std::string table_;
  std::vector<std::pair<int, std::string>> inputs_;
  std::vector<TransferDefinition> transfers_;
};

// The mask's transfer definitions as the functions bound to records ask for them.
class CKVI_Rdm_KalvintaWnd {
 public:
  // The table and record-definition names of the transfer definition `name` of the mask, into
  // buffers of at least 12 and 33 bytes (as TRECORD holds them); false, with both buffers empty,
  // when the mask carries no definition of that name.
  static bool KVI_GetUebDe(CKVI_Window* mask, const char* name, char* table,
                           char* recordDefinition);
};

extern "C" {
// Moves the mask's bound fields of transfer definition `name` into `record` (a buffer of the
// record definition's length) at the dictionary's offsets and types; every other byte stays as
// it was. A field that the mask or the record definition lacks is passed over. Returns 0, or -1
// for a definition the mask does not carry (nothing moved).
int KVI_ueb_ed(CKVI_Window* mask, const char* name, void* record);
// Moves the record's bound fields into the mask; the same results.
int KVI_ueb_de(CKVI_Window* mask, const char* name, const void* record);
}
