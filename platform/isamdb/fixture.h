// Test and scenario data for the office database: filling tables field by field from a text
// (format in dictionary/README.md) and printing a table as one readable line per record.
#pragma once

#include <filesystem>
#include <string>

#include "isamdb/cp1252.h"
#include "isamdb/engine.h"

namespace isam {

// Loads a fixture text (Windows-1252, as the system's texts are) into the tables it names. All
// records or none: on an error nothing is written and `error` names the line and the cause.
bool LoadFixture(Engine& engine, const std::string& text, std::string* error);
// Reads a fixture file (UTF-8) and loads it.
bool LoadFixtureFile(Engine& engine, const std::filesystem::path& file, std::string* error);

// Every record of the table in `path` ("": the table's home folder) in the order of its lowest key,
// one line per record: FIELD=value for each field of the record's definition, separated by blanks,
// texts without trailing blanks, quoted where they hold blanks or are empty. The lines are
// Windows-1252 like the data; Cp1252ToUtf8 makes them readable on a terminal.
bool DumpTable(Engine& engine, const std::string& table, const std::string& path, std::string* out,
               std::string* error);
// The same on the office database object: officecore3/database.h.

// A field's value as a table dump shows it: quoted (a quote doubled) where it holds blanks or is
// empty.
std::string ShownValue(const FieldDef& field, const unsigned char* record);
// True when the field holds nothing: only zero bytes, what an empty record holds (ClearField),
// or a text of blanks and NULs.
bool FieldIsEmpty(const FieldDef& field, const unsigned char* record);

}  // namespace isam
