// Numbered messages of the host's message table.
#pragma once

#include <filesystem>
#include <string>

#include "winapi/winapi.h"

extern "C" {
// Shows message `number` of the message table with the detail formatted by `format` (" " for no
// detail, "%s" with a table or record name). Recorded in the journal; returns IDOK.
int _ErrorMessage(HWND owner, int reserved1, int reserved2, int number, const char* format, ...);
}

namespace kvi {

// The German text of a message number ("" for an unknown number). Until a table has been
// loaded, the first call reads the build's message folder.
const char* MessageText(int number);

// Reads the message table from every "*.txt" file of `folder` (the platform's file and one
// file of each deliverable; format in docs/conventions.md) and keeps it. Gives false with the
// reason in `error` and keeps the table as it was when the folder holds no such file, a file can
// not be read, a line is not of the form "<number> <text>", a text holds a character that
// Windows-1252 lacks, or a number stands twice.
bool LoadMessages(const std::filesystem::path& folder, std::string* error);

}  // namespace kvi
