/*
 * Builds masks out of numbered fields, finds fields and parent masks, and hands record operations
 * on to the database. Each field owns a control that knows its field, which lets the journal keep
 * the old state when the control changes. The setters of the mask's own state tell the journal
 * first and assign afterwards. Field look-ups pass through one method, where two process-wide
 * watches can listen.
 */
#include "maskwin3/maskwin3.h"

#include <cstdio>

#include "maskwin3/field_watch.h"
#include "maskwin3/mask_journal.h"
#include "officecore3/dates.h"
#include "officecore3/texts.h"

std::string MaskField::ValueText() const {
  char buffer[64];
  switch (kind) {
    case FieldKind::Double:
      return kvi::DoubleText(doubleValue, 0, decimals);
    case FieldKind::Long:
      std::snprintf(buffer, sizeof buffer, "%ld", longValue);
      return buffer;
    case FieldKind::Date:
      if (dateValue == KVI_NO_DATE) return "";
      JulianDateToString(buffer, 10, dateValue);
      return buffer;
    case FieldKind::Byte:
      // The byte is shown as a number: 65 gives "65", not "A".
      std::snprintf(buffer, sizeof buffer, "%d", byteValue);
      return buffer;
    default:
      return Text();
  }
}

// TWindow is a virtual base, so this constructor has to initialise it itself; the arguments
// TDialog passes on to TWindow do not count here.
CKVI_Window::CKVI_Window(CKVI_IsamKavi* database, TWindow* parent, const char* caption)
    : TWindow(parent, caption), TDialog(parent, caption), database_(database) {
  // The journal casts the owner straight back to CKVI_Window, so exactly that pointer type must be
  // registered.
  SetJournaled(Journaled::Mask, static_cast<CKVI_Window*>(this));
}

CKVI_Window::~CKVI_Window() = default;

MaskField& CKVI_Window::AddField(int number, FieldKind kind, int length, const char* name) {
  auto field = std::make_unique<MaskField>();
  field->number = number;
  field->kind = kind;
  field->length = length;
  field->name = name ? name : "";
  switch (kind) {
    case FieldKind::List:
      field->control = std::make_unique<TListBox>(this, false);
      break;
    case FieldKind::MultiList:
      field->control = std::make_unique<TListBox>(this, true);
      break;
    case FieldKind::Combo:
      field->control = std::make_unique<TComboBox>(this);
      break;
    default:
      field->control = std::make_unique<TWindow>(this);
      break;
  }
  // This must follow the choice of the control, since it registers the control with the field's
  // address. That address stays the same when the pointer moves into the map.
  JournalControl(*field);
  MaskField& result = *field;
  // A field already under this number is destroyed here along with its control, and references to
  // it from an earlier AddField or Field end.
  fields_[number] = std::move(field);
  return result;
}

namespace {
kvi::FieldWatch fieldWatch = nullptr;
kvi::FieldWatch missingFieldWatch = nullptr;
}  // namespace

kvi::FieldWatch kvi::WatchFieldLookups(FieldWatch watch) {
  // The old watch is answered so that the caller can set it again when done.
  const FieldWatch old = fieldWatch;
  fieldWatch = watch;
  return old;
}

kvi::FieldWatch kvi::WatchMissingFieldLookups(FieldWatch watch) {
  const FieldWatch old = missingFieldWatch;
  missingFieldWatch = watch;
  return old;
}

MaskField* CKVI_Window::Field(int number) {
  auto it = fields_.find(number);
  if (it == fields_.end()) {
    if (missingFieldWatch) missingFieldWatch(*this, number);
    return nullptr;
  }
  if (fieldWatch) fieldWatch(*this, number);
  return it->second.get();
}

// A replaced definition keeps its place in the order. Adding a new one may move the vector, so
// pointers from FindTransferDefinition must not be held across this call.
void CKVI_Window::AddTransferDefinition(TransferDefinition definition) {
  for (TransferDefinition& existing : transfers_)
    if (existing.name == definition.name) {
      existing = std::move(definition);
      return;
    }
  transfers_.push_back(std::move(definition));
}

const TransferDefinition* CKVI_Window::FindTransferDefinition(const char* name) const {
  if (!name) return nullptr;
  for (const TransferDefinition& definition : transfers_)
    if (definition.name == name) return &definition;
  return nullptr;
}

CKVI_Window* CKVI_Window::MaskAtLevel(int level) {
  CKVI_Window* mask = this;
  // Level -2 takes two steps and ends at 0. If a parent on the way is no mask, the loop stops with
  // null; a level above 0 takes no step and gives null below.
  for (; level < 0 && mask; ++level) mask = dynamic_cast<CKVI_Window*>(mask->Parent);
  return level == 0 ? mask : nullptr;
}

void CKVI_Window::SetMaskState(int state) {
  // The journal reads the old state from the mask, so it has to be told before the assignment.
  // Setting the same state again leaves no entry.
  if (state != maskState_) kvi::MaskJournal::BeforeMask(*this);
  maskState_ = state;
}

void CKVI_Window::SetDefaultButton(int field) {
  if (field != defaultButton_) kvi::MaskJournal::BeforeMask(*this);
  defaultButton_ = field;
}

void CKVI_Window::AddInput(int field, std::string text) {
  kvi::MaskJournal::BeforeMask(*this);
  inputs_.emplace_back(field, std::move(text));
}

int CKVI_Window::KVI_isamkavi(int operation, const char* path, const char* table, void* data,
                              int* length, void* key, int keyNumber) {
  if (!database_) return ISAM_FILE_NOT_OPEN;
  return database_->KVI_isamkavi(operation, path, table, data, length, key, keyNumber);
}

int CKVI_Window::KVI_GetRecordLng(const char* table, const char* recordDefinition) {
  // Without a database the length is 0 and not a status, which a caller could take for a length.
  return database_ ? database_->KVI_GetRecordLng(table, recordDefinition) : 0;
}

int CKVI_Window::KVI_GetIndexLng(const char* table, int keyNumber) {
  return database_ ? database_->KVI_GetIndexLng(table, keyNumber) : 0;
}

int CKVI_Window::KVI_GetRecFieldInfo(int flag, const char* table, const char* recordDefinition,
                                     const char* fieldName, int fieldNumber, TRECORDFIELD& info) {
  if (!database_) return ISAM_FILE_NOT_OPEN;
  return database_->KVI_GetRecFieldInfo(flag, table, recordDefinition, fieldName, fieldNumber,
                                        info);
}

int CKVI_Window::KVI_GetIndexFromName(TINDEXHEADER* header, const char* indexName) {
  if (!database_) return ISAM_FILE_NOT_OPEN;
  // A mask without a table of its own passes null, not an empty name.
  return database_->KVI_GetIndexFromName(header, indexName,
                                         table_.empty() ? nullptr : table_.c_str());
}

int CKVI_Window::KVI_GetRecordFromName(TRECORD* record, const char* recordDefinition) {
  if (!database_) return ISAM_FILE_NOT_OPEN;
  return database_->KVI_GetRecordFromName(record, recordDefinition);
}

int CKVI_Window::KVI_StartTransaction() {
  return database_ ? database_->KVI_StartTransaction() : ISAM_FILE_NOT_OPEN;
}

int CKVI_Window::KVI_EndTransaction() {
  return database_ ? database_->KVI_EndTransaction() : ISAM_FILE_NOT_OPEN;
}

int CKVI_Window::KVI_AbortTransaction() {
  return database_ ? database_->KVI_AbortTransaction() : ISAM_FILE_NOT_OPEN;
}

void CKVI_Window::KVI_IsamError(HWND owner, int status, const char* text) {
  char message[512];
  // A null text leaves the first line empty; the whole message is cut at 511 characters.
  std::snprintf(message, sizeof message, "%s\nFehlerstatus: %d", text ? text : "", status);
  MessageBoxExA(owner, message, "Datenbankfehler", MB_OK | MB_ICONERROR, 0);
}
