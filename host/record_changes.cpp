// The records of the office database that a call added, changed or deleted, printed under the
// call. The engine lists every row the call wrote, with what it held before (isamdb/engine.h:
// WatchWrites); each is compared with the row as it stands after the call, so that a write the
// call rolled back shows nothing, and the cost follows what the call wrote, not the size of the
// tables.
//
//   Satz RVGPOS neu: D_RVGP_AUTO=1 D_RVGP_STW=8000,00 ...       (the fields that hold something)
//   Satz CMTOGDV geändert (D_CMGDV_AUTO=5): D_CMGDV_SPARTE "" -> 070, ...
//   Satz JOURNAL (FIBU/GB2612) gelöscht: ...                    (a folder other than the office's)
//   Satz RVGPOS: 4 weitere (4 neu)                              (past the first few of a table)
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/scenario.h"
#include "isamdb/engine.h"
#include "isamdb/field.h"
#include "isamdb/fixture.h"
#include "officecore3/officecore3.h"

namespace kvi::host {

namespace {

// The records shown of each table of a call; the others are counted.
constexpr std::size_t kMostRecordsShown = 5;

// The longest value shown; a longer one is cut, "..." after it.
constexpr std::size_t kLongestValue = 80;

// A field's value as a table dump shows it, uninterpreted bytes without their trailing zeros,
// cut after kLongestValue characters.
std::string Shown(const isam::FieldDef& field, const unsigned char* record) {
  std::string value = isam::ShownValue(field, record);
  if (field.type == isam::FieldType::Bytes)
    while (value.size() >= 2 && value.compare(value.size() - 2, 2, "00") == 0 &&
           value.size() % 2 == 0)
      value.resize(value.size() - 2);
  if (value.size() > kLongestValue) value = value.substr(0, kLongestValue) + "...";
  return value;
}

// FIELD=value for each field that holds something.
std::string SetFields(const isam::RecordDef& kind, const unsigned char* record) {
  std::string text;
  for (const isam::FieldDef& field : kind.fields)
    if (!isam::FieldIsEmpty(field, record))
      text += (text.empty() ? "" : " ") + field.name + "=" + Shown(field, record);
  return text;
}

// The fields of the table's first key that the record's kind holds, as FIELD=value: which
// record changed.
std::string KeyFields(const isam::TableDef& table, const isam::RecordDef& kind,
                      const unsigned char* record) {
  const isam::IndexDef* key = table.FirstIndex();
  std::string text;
  if (!key) return text;
  for (const isam::Segment& segment : key->segments)
    for (const isam::FieldDef& field : kind.fields)
      if (field.offset >= segment.offset &&
          field.offset + field.length <= segment.offset + segment.length)
        text += (text.empty() ? "" : " ") + field.name + "=" + Shown(field, record);
  return text;
}

// FIELD old -> new for each field that differs.
std::string ChangedFields(const isam::RecordDef& kind, const unsigned char* before,
                          const unsigned char* now) {
  std::string text;
  for (const isam::FieldDef& field : kind.fields) {
    const auto length = static_cast<std::size_t>(field.length);
    if (std::equal(before + field.offset, before + field.offset + length, now + field.offset))
      continue;
    text += (text.empty() ? "" : ", ") + field.name + " " + Shown(field, before) + " -> " +
            Shown(field, now);
  }
  return text.empty() ? "Bytes außerhalb der Felder" : text;
}

}  // namespace

void Scenario::PrintRecords() {
  isam::Engine& engine = database_->Engine();
  enum Kind { kNeu, kGeaendert, kGeloescht };
  struct Table {
    std::string name;  // the table, and its folder where that is not the office's
    std::vector<std::pair<Kind, std::string>> lines;
  };
  std::vector<Table> tables;  // in the order the call first wrote them
  for (const isam::Engine::TouchedRow& row : engine.Touched()) {
    std::vector<unsigned char> now;
    const int status = engine.RowNow(row, now);
    const bool there = status == ISAM_OK;
    if (!there && status != ISAM_KEY_NOT_FOUND) {
      out_ << "  Satz " << row.table->name << " nicht lesbar, Status " << status << "\n";
      continue;
    }
    if (!row.existed && !there) continue;
    if (row.existed && there && now == row.before) continue;
    std::string name = row.table->name;
    if (row.folder != engine.Options().officeFolder)
      name += " (" + row.folder.lexically_relative(engine.Options().root).generic_string() + ")";
    auto table =
        std::find_if(tables.begin(), tables.end(), [&](const Table& t) { return t.name == name; });
    if (table == tables.end()) table = tables.insert(tables.end(), Table{name, {}});
    // A record shorter than its table's (stored for an older layout) is read as zeros beyond.
    const auto length = static_cast<std::size_t>(row.table->recordLength);
    std::vector<unsigned char> before = row.before;
    before.resize(std::max(before.size(), length));
    now.resize(std::max(now.size(), length));
    if (!row.existed) {
      table->lines.emplace_back(kNeu,
                                "neu: " + SetFields(row.table->RecordFor(now.data()), now.data()));
    } else if (!there) {
      table->lines.emplace_back(
          kGeloescht, "gelöscht: " + SetFields(row.table->RecordFor(before.data()), before.data()));
    } else {
      const isam::RecordDef& kind = row.table->RecordFor(now.data());
      const std::string key = KeyFields(*row.table, kind, now.data());
      table->lines.emplace_back(kGeaendert, "geändert" + (key.empty() ? "" : " (" + key + ")") +
                                                ": " +
                                                ChangedFields(kind, before.data(), now.data()));
    }
  }
  for (const Table& table : tables) {
    // One record more is shown rather than counted.
    const std::size_t shown =
        table.lines.size() > kMostRecordsShown + 1 ? kMostRecordsShown : table.lines.size();
    for (std::size_t i = 0; i < shown; ++i)
      out_ << "  Satz " << table.name << " " << ToUtf8(Visible(table.lines[i].second)) << "\n";
    if (shown == table.lines.size()) continue;
    int counts[3] = {0, 0, 0};
    for (std::size_t i = shown; i < table.lines.size(); ++i) ++counts[table.lines[i].first];
    std::string text = std::to_string(table.lines.size() - shown) + " weitere (";
    const char* words[3] = {"neu", "geändert", "gelöscht"};
    bool first = true;
    for (int kind = kNeu; kind <= kGeloescht; ++kind) {
      if (!counts[kind]) continue;
      text += (first ? "" : ", ") + std::to_string(counts[kind]) + " " + words[kind];
      first = false;
    }
    out_ << "  Satz " << table.name << ": " << ToUtf8(text) << ")\n";
  }
}

std::vector<std::string> Scenario::RecordTextsCut() {
  std::vector<std::string> findings;
  isam::Engine& engine = database_->Engine();
  for (const isam::Engine::TouchedRow& row : engine.Touched()) {
    std::vector<unsigned char> now;
    if (engine.RowNow(row, now) != ISAM_OK) continue;
    if (row.existed && now == row.before) continue;
    const auto length = static_cast<std::size_t>(row.table->recordLength);
    now.resize(std::max(now.size(), length));
    std::vector<unsigned char> before = row.before;
    before.resize(now.size());
    const isam::RecordDef& kind = row.table->RecordFor(now.data());
    for (const isam::FieldDef& field : kind.fields) {
      if (field.type != isam::FieldType::Text) continue;
      const unsigned char* text = now.data() + field.offset;
      // A field that another field of the layout begins inside of (a text over a block of other
      // layouts) is its own only up to there.
      auto width = static_cast<std::size_t>(field.length);
      for (const isam::FieldDef& other : kind.fields)
        if (other.offset > field.offset && other.offset < field.offset + field.length)
          width = std::min(width, static_cast<std::size_t>(other.offset - field.offset));
      if (row.existed && std::equal(text, text + width, before.data() + field.offset)) continue;
      // A text ends at its first NUL; a character behind it that is neither NUL nor blank is the
      // rest of a text cut in the middle (or of one written past its field).
      const auto* nul = std::find(text, text + width, 0);
      const auto* rest =
          std::find_if(nul, text + width, [](unsigned char c) { return c != 0 && c != ' '; });
      if (nul == text + width || rest == text + width) continue;
      findings.push_back("Satz " + row.table->name + " Feld " + field.name + ": \"" +
                         Visible(std::string(text, text + width)) + "\" (NUL in Byte " +
                         std::to_string(nul - text) + ")");
    }
  }
  return findings;
}

}  // namespace kvi::host
