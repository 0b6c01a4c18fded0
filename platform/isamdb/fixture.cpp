/*
 * Fills tables from a fixture text and prints tables back in the same FIELD=value form.
 * LoadFixture runs one Loader inside the engine's Atomically, so the first status other than
 * ISAM_OK ends the whole load. The Loader joins continued lines into statements; a table line
 * selects table, folder and record definition, and the record lines after it use that choice until
 * the next table line. Values pass through FixtureValue into ParseFieldValue on the way in, and
 * through FormatFieldValue and ShownValue on the way out.
 */
#include "isamdb/fixture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "isamdb/field.h"
#include "isamdb/words.h"

namespace isam {

namespace {

// The target of the record lines, set by Header and read by Record. The pointers lead into the
// engine's dictionary and own nothing.
struct Block {
  const TableDef* table = nullptr;
  const RecordDef* record = nullptr;
  std::string path;
};

// A text value of a fixture with its line ends: "<CR>" and "<LF>" stand for the bytes 13 and 10
// (texts that hold lines, such as a description of several lines separated by CR LF).
std::string FixtureValue(const FieldDef& field, std::string_view value) {
  std::string text(value);
  if (field.type != FieldType::Text) return text;
  // Each search resumes one past the byte just put in: "a<CR><LF>b" becomes "a\r<LF>b" in the
  // first round and "a\r\nb" in the second. There is no escape, so a text field cannot receive the
  // four characters "<CR>" themselves.
  for (auto [mark, byte] : {std::pair<std::string_view, char>{"<CR>", '\r'}, {"<LF>", '\n'}})
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
      text.replace(at, mark.size(), 1, byte);
  return text;
}

class Loader {
 public:
  Loader(Engine& engine, std::string* error) : engine_(engine), error_(error) {}

  // Gathers words in `pending` until a line does not end in a lone backslash, then runs them as
  // one statement. Returns the first status that is not ISAM_OK.
  int Run(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> words;
    std::vector<std::string> pending;
    int pendingLine = 0;
    while (std::getline(in, line)) {
      ++lineNo_;
      if (!SplitWords(line, words)) return Fail("Anführungszeichen nicht geschlossen");
      // Blank lines are skipped only between statements; after a continued line, a blank one ends
      // the statement and runs it.
      if (words.empty() && pending.empty()) continue;
      if (pending.empty()) pendingLine = lineNo_;
      bool more = !words.empty() && words.back() == "\\";
      if (more) words.pop_back();
      pending.insert(pending.end(), words.begin(), words.end());
      if (more) continue;
      std::swap(lineNo_, pendingLine);
      int status = Statement(pending);
      std::swap(lineNo_, pendingLine);
      if (status != ISAM_OK) return status;
      pending.clear();
    }
    // A text that ends on a continued line still runs what was gathered.
    if (!pending.empty()) return Statement(pending);
    return ISAM_OK;
  }

 private:
  // Syntax and name errors take the default status; engine errors pass their own. `error_` may be
  // null, the status is returned either way.
  int Fail(const std::string& what, int status = ISAM_UNKNOWN_NAME) {
    if (error_) *error_ = "Zeile " + std::to_string(lineNo_) + ": " + what;
    return status;
  }

  int Statement(const std::vector<std::string>& w) {
    if (w.empty()) return ISAM_OK;
    if (w[0] == "table") return Header(w);
    if (!block_.table) return Fail("Datensatz vor der Zeile \"table\"");
    return Record(w);
  }

  // table NAME [path PATH] [record RECORDDEFINITION]
  int Header(const std::vector<std::string>& w) {
    block_ = Block{};
    // Options come in pairs, so a valid line has 2, 4 or 6 words and "table TNUM path" with 3 is
    // refused.
    if (w.size() < 2 || w.size() % 2 != 0) return Fail("table NAME [path PFAD] [record SATZART]");
    block_.table = engine_.Dict().Table(w[1]);
    if (!block_.table) return Fail("unbekannte Tabelle " + w[1]);
    // Defaults when the options are left out; front() needs a table with at least one record
    // definition.
    block_.record = &block_.table->records.front();
    block_.path = engine_.HomePath(*block_.table);
    for (std::size_t i = 2; i + 1 < w.size(); i += 2) {
      if (w[i] == "path") {
        block_.path = w[i + 1];
      } else if (w[i] == "record") {
        block_.record = block_.table->Record(w[i + 1]);
        if (!block_.record) return Fail("unbekannte Satzart " + w[i + 1]);
      } else {
        return Fail("unbekannte Angabe " + w[i]);
      }
    }
    // The table exists in its folder from now on.
    const TableDef& table = *block_.table;
    // Reading the first record serves as the test for existence. Only ISAM_FILE_NOT_FOUND leads to
    // ISAM_CREATE, so a table already there keeps its records; ISAM_END_OF_FILE merely means it is
    // empty.
    std::vector<unsigned char> buffer(table.recordLength + 1);
    int length = table.recordLength;
    int key = table.FirstIndex() ? table.FirstIndex()->keyNumber : 0;
    int status = engine_.Operate(ISAM_GET_FIRST, block_.path.c_str(), table.name.c_str(),
                                 buffer.data(), &length, nullptr, key, &position_);
    if (status == ISAM_FILE_NOT_FOUND)
      status = engine_.Operate(ISAM_CREATE, block_.path.c_str(), table.name.c_str(), nullptr,
                               nullptr, nullptr, 0, &position_);
    if (status != ISAM_OK && status != ISAM_END_OF_FILE && status != ISAM_INVALID_KEY_NUMBER)
      return Fail("Tabelle " + table.name + " nicht anzulegen, Status " + std::to_string(status),
                  status);
    return ISAM_OK;
  }

  int Record(const std::vector<std::string>& w) {
    const TableDef& table = *block_.table;
    const RecordDef& def = *block_.record;
    std::vector<unsigned char> record(table.recordLength + 1, 0);
    // Zero bytes are not enough for an empty record: texts need blanks and day numbers need 65535.
    // The kind bytes follow after the clearing, which would otherwise overwrite them, and before
    // the named values.
    for (const FieldDef& field : def.fields) ClearField(field, record.data());
    std::memcpy(record.data(), def.kind.data(), def.kind.size());
    std::vector<std::pair<const FieldDef*, std::string>> values;
    for (const std::string& word : w) {
      // Only the first '=' separates, so "F=a=b" gives field F the value "a=b".
      std::size_t eq = word.find('=');
      if (eq == std::string::npos) return Fail("FELD=WERT erwartet: " + word);
      const FieldDef* field = def.FieldByName(word.substr(0, eq));
      if (!field) return Fail("unbekanntes Feld " + word.substr(0, eq) + " in " + def.name);
      std::string fieldError;
      const std::string value = FixtureValue(*field, std::string_view(word).substr(eq + 1));
      if (!ParseFieldValue(*field, value, record.data(), &fieldError))
        return Fail(fieldError, ISAM_INVALID_RECORD_LENGTH);
      values.emplace_back(field, value);
    }
    int length = table.recordLength;
    const IndexDef* first = table.FirstIndex();
    int keyNumber = first ? first->keyNumber : 0;
    // A record whose unique first key is already stored changes that record's named fields.
    if (first && !first->duplicates) {
      // The key comes from the new record, with cleared values for key fields the line does not
      // name. When it is found, the named fields are written over the stored record and all others
      // keep their contents; any other status goes on to the insert.
      std::vector<unsigned char> key(first->keyLength + 1);
      ExtractKey(*first, record.data(), key.data());
      std::vector<unsigned char> stored(table.recordLength + 1);
      int status = engine_.Operate(ISAM_GET_EQUAL, block_.path.c_str(), table.name.c_str(),
                                   stored.data(), &length, key.data(), keyNumber, &position_);
      if (status == ISAM_OK) {
        // The results can be ignored: the same texts were parsed without error above.
        for (const auto& [field, text] : values)
          ParseFieldValue(*field, text, stored.data(), nullptr);
        status = engine_.Operate(ISAM_UPDATE, block_.path.c_str(), table.name.c_str(),
                                 stored.data(), &length, nullptr, keyNumber, &position_);
        return status == ISAM_OK
                   ? ISAM_OK
                   : Fail("Satz nicht zu ändern, Status " + std::to_string(status), status);
      }
    }
    int status = engine_.Operate(ISAM_INSERT, block_.path.c_str(), table.name.c_str(),
                                 record.data(), &length, nullptr, keyNumber, &position_);
    if (status != ISAM_OK)
      return Fail("Satz nicht einzufügen, Status " + std::to_string(status), status);
    return ISAM_OK;
  }

  Engine& engine_;
  std::string* error_;
  // Carries the record found by ISAM_GET_EQUAL to the ISAM_UPDATE that follows, which gets no key.
  Position position_;
  Block block_;
  int lineNo_ = 0;
};

// A blank or tab would split the value and '#' would start a comment when the dump is loaded
// again.
bool NeedsQuotes(const std::string& value) {
  if (value.empty()) return true;
  for (char c : value)
    if (c == ' ' || c == '\t' || c == '"' || c == '#') return true;
  return false;
}

}  // namespace

bool LoadFixture(Engine& engine, const std::string& text, std::string* error) {
  int status = engine.Atomically([&]() { return Loader(engine, error).Run(text); });
  if (status != ISAM_OK && error && error->empty()) *error = "Status " + std::to_string(status);
  return status == ISAM_OK;
}

bool LoadFixtureFile(Engine& engine, const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "nicht lesbar: " + file.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Converting before parsing makes field lengths count characters: "ä" is two bytes in UTF-8 and
  // one in the record.
  return LoadFixture(engine, Utf8ToCp1252(text.str()), error);
}

std::string ShownValue(const FieldDef& field, const unsigned char* record) {
  std::string value = FormatFieldValue(field, record);
  if (!NeedsQuotes(value)) return value;
  std::string quoted = "\"";
  // The value a"b is shown as "a""b".
  for (char c : value) quoted += c == '"' ? "\"\"" : std::string(1, c);
  return quoted + "\"";
}

// Zero bytes are tested first, so a day number of 0 counts as empty just like 65535.
bool FieldIsEmpty(const FieldDef& field, const unsigned char* record) {
  const unsigned char* at = record + field.offset;
  const auto length = static_cast<std::size_t>(field.length);
  if (std::all_of(at, at + length, [](unsigned char byte) { return byte == 0; })) return true;
  if (field.type == FieldType::Text) return FormatFieldValue(field, record).empty();
  // ClearField writes at the field's own offset, so the buffer must reach that far: offset 10 and
  // length 2 need 12 bytes.
  std::vector<unsigned char> empty(static_cast<std::size_t>(field.offset) + length);
  ClearField(field, empty.data());
  return std::memcmp(empty.data() + field.offset, at, length) == 0;
}

bool DumpTable(Engine& engine, const std::string& table, const std::string& path, std::string* out,
               std::string* error) {
  const TableDef* def = engine.Dict().Table(table);
  if (!def) {
    if (error) *error = "unbekannte Tabelle " + table;
    return false;
  }
  std::string text;
  std::string folder = path.empty() ? engine.HomePath(*def) : path;
  int status =
      engine.Scan(folder.c_str(), def->name.c_str(), [&](const unsigned char* record, int) {
        // Chosen for each record, since records of one table can have different definitions and
        // thus different fields.
        const RecordDef& kind = def->RecordFor(record);
        bool firstField = true;
        for (const FieldDef& field : kind.fields) {
          text += (firstField ? "" : " ") + field.name + "=" + ShownValue(field, record);
          firstField = false;
        }
        text += "\n";
      });
  if (status != ISAM_OK) {
    if (error) *error = "Tabelle " + def->name + " nicht lesbar, Status " + std::to_string(status);
    return false;
  }
  // Handed over only after a complete scan; on failure `out` keeps its old contents.
  if (out) *out = std::move(text);
  return true;
}

}  // namespace isam
