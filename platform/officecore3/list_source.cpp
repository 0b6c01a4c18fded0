#include "officecore3/list_source.h"

#include <algorithm>
#include <cstring>

#include "isamdb/dictionary.h"
#include "officecore3/texts.h"

namespace {

// A key or condition text as the call-back objects receive it: a writable copy of `length`
// bytes (the text's own length when 0 or less) with a closing NUL.
std::vector<char> CallbackText(const char* text, int length) {
  if (!text) return {'\0'};
  std::size_t n = length > 0 ? static_cast<std::size_t>(length) : std::strlen(text);
  std::vector<char> copy(text, text + n);
  copy.push_back('\0');
  return copy;
}

// Blanks and NUL bytes compare alike: a field or value is filled with either.
std::string Comparable(const char* bytes, std::size_t available, std::size_t length) {
  std::string text(length, ' ');
  for (std::size_t i = 0; i < length && i < available; ++i)
    if (bytes[i] != '\0') text[i] = bytes[i];
  return text;
}

std::string WithoutTrailingBlanks(std::string text) {
  text.resize(std::strlen(text.c_str()));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

int CKVI_TUebSeq::KVI_UebIDX(short part, short, const char* key, short, short length, const char*,
                             short) {
  if (part == 0) {
    hasStartKey_ = false;
    startKey_.clear();
  } else if (part == 1 && key && length >= 0) {
    hasStartKey_ = true;
    startKey_.assign(key, static_cast<std::size_t>(length));
  }
  return 0;
}

int CKVI_TUebSeq::KVI_UebBED(short kind, const char* field, int, short length, short comparison,
                             const char* value, int, short link) {
  terms_.push_back({kind, field ? field : "", length, comparison, value ? value : "", link});
  return 0;
}

void CKVI_TUebSeq::ForgetDeclarations() {
  terms_.clear();
  hasStartKey_ = false;
  startKey_.clear();
}

void TBtrDefaultIndex::KVI_UebSEQINDEX(char* key) {
  KVI_UebIDX(0, 0, nullptr, 0, -1, nullptr, 0);
  if (key && *key) KVI_UebIDX(1, 0, key, 0, static_cast<short>(std::strlen(key)), nullptr, -1);
}

CKVI_DBList::CKVI_DBList(HWND page, const _INITDBLIST* init, HINSTANCE)
    : TWindow(TWindow::FromHandle(page)),
      database_(init ? init->database : nullptr),
      indexObject_(init ? init->indexObject : nullptr),
      conditions_{init ? init->condition1 : nullptr, init ? init->condition2 : nullptr} {
  if (!init) return;
  auto text = [](const char* name) { return std::string(name ? name : ""); };
  table_ = text(init->table);
  recordDefinition_ = text(init->recordDefinition);
  index_ = text(init->index);
  dataPath_ = text(init->dataPath);
  for (int i = 0; init->fields && i < init->fieldCount; ++i)
    fields_.push_back(text(init->fields[i].name));
  if (conditions_[1] == conditions_[0]) conditions_[1] = nullptr;
}

CKVI_DBList::~CKVI_DBList() {
  for (CKVI_TUebSeq* object : conditions_)
    if (object != indexObject_) delete object;
  delete indexObject_;
}

int CKVI_DBList::KVI_DbInit(const char* key, int keyLength, const char* condition,
                            int conditionLength, void*, int, void*, int) {
  if (indexObject_) {
    indexObject_->ForgetDeclarations();
    std::vector<char> copy = CallbackText(key, keyLength);
    indexObject_->KVI_UebSEQINDEX(key ? copy.data() : nullptr);
  }
  for (CKVI_TUebSeq* object : conditions_) {
    if (!object) continue;
    object->ForgetDeclarations();
    std::vector<char> copy = CallbackText(condition, conditionLength);
    object->KVI_UebSEQBEDI(copy.data());
  }
  return 0;
}

std::vector<std::string> CKVI_DBList::ReadRows() {
  std::vector<std::string> rows;
  CKVI_ClassBase record(database_, table_.c_str(), recordDefinition_.c_str(),
                        dataPath_.empty() ? nullptr : dataPath_.c_str());
  TINDEXHEADER index{};
  if (!record.Record() || !database_ ||
      (!index_.empty() &&
       database_->KVI_GetIndexFromName(&index, index_.c_str(), table_.c_str()) != ISAM_OK)) {
    status_ = ISAM_UNKNOWN_NAME;
    return rows;
  }
  const char* indexName = index_.empty() ? nullptr : index_.c_str();
  if (index_.empty()) index.keyLength = 255;
  std::vector<char> key(index.keyLength + 1, '\0');
  bool fromKey = indexObject_ && indexObject_->HasStartKey();
  if (fromKey) {
    const std::string& start = indexObject_->StartKey();
    std::memcpy(key.data(), start.data(), std::min<std::size_t>(start.size(), index.keyLength));
  }
  int status =
      record.DoRecord(key.data(), indexName, fromKey ? ISAM_GET_GREATER_OR_EQUAL : ISAM_GET_FIRST);
  const auto* bytes = reinterpret_cast<const unsigned char*>(record.Record());
  for (; status == ISAM_OK; status = record.DoRecord(key.data(), indexName, ISAM_GET_NEXT)) {
    if (!Accepts(conditions_[0], bytes) || !Accepts(conditions_[1], bytes)) continue;
    std::string row;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (i > 0) row += '\t';
      TRECORDFIELD info{};
      if (fields_[i].empty() || !FieldInfo(fields_[i], info)) continue;
      if (static_cast<isam::FieldType>(info.type) == isam::FieldType::Double) {
        double value = 0;
        record.GetDoubleField(&value, fields_[i].c_str());
        row += kvi::DoubleText(value, 0, 2);
      } else {
        std::string text(info.length + 1, '\0');
        record.GetStrField(text.data(), fields_[i].c_str(), static_cast<int>(text.size()));
        row += WithoutTrailingBlanks(std::move(text));
      }
    }
    rows.push_back(std::move(row));
  }
  status_ = status == ISAM_END_OF_FILE ? ISAM_OK : status;
  return rows;
}

bool CKVI_DBList::FieldInfo(const std::string& name, TRECORDFIELD& info) {
  return database_ && database_->KVI_GetRecFieldInfo(1, table_.c_str(), recordDefinition_.c_str(),
                                                     name.c_str(), 0, info) == ISAM_OK;
}

// The terms from left to right, each joined to the result so far by the link of the term
// before it; a link 0 ends them.
bool CKVI_DBList::Accepts(const CKVI_TUebSeq* conditions, const unsigned char* record) {
  if (!conditions || conditions->Terms().empty()) return true;
  const auto& terms = conditions->Terms();
  bool result = Holds(terms[0], record);
  for (std::size_t i = 1; i < terms.size() && terms[i - 1].link != 0; ++i) {
    bool holds = Holds(terms[i], record);
    result = terms[i - 1].link == 2 ? result || holds : result && holds;
  }
  return result;
}

bool CKVI_DBList::Holds(const CKVI_TUebSeq::Term& term, const unsigned char* record) {
  if (term.kind == 5) return true;
  TRECORDFIELD info{};
  if ((term.kind != 1 && term.kind != 2) || !FieldInfo(term.field, info)) return false;
  std::size_t length =
      term.length < 0 ? info.length : std::min<std::size_t>(term.length, info.length);
  std::string field =
      Comparable(reinterpret_cast<const char*>(record) + info.offset, info.length, length);
  std::string value = Comparable(term.value.c_str(), term.value.size(), length);
  int order = field.compare(value);  // bytewise on unsigned characters
  switch (term.comparison) {
    case 1:
      return order == 0;
    case 2:
      return order > 0;
    case 3:
      return order < 0;
    case 4:
      return order != 0;
    case 5:
      return order >= 0;
    case 6:
      return order <= 0;
    default:
      return false;
  }
}
