// Ini files of the Windows stand-in: real files below the root folder (winapi/paths.h), read
// and written with the profile functions' rules. A file name with a folder ("\BIN32\STAMM.INI",
// "C:\KVI\sys\sys.ini") is mapped below the root; a plain name ("UNFALL.INI") lies in the
// Windows folder, "\WINDOWS" below the root.
//
// Sections and keys are found without regard to case; blanks around keys and values do not
// count; lines end in CR LF or LF; lines beginning with ';' are comments; the first key of a
// name in a section of that name counts.
#pragma once

#include <optional>
#include <string>

#include "winapi/winapi.h"

namespace kvi {
// The value of `key` in `section` of the ini file for a reader whose setting decides where data
// go: nothing when the file, the section or the key is missing; false (and GetLastError why)
// when the file is there but can not be read, also when another workstation's call holds it
// beyond the wait (32), where GetPrivateProfileStringA answers the default.
bool ReadSetting(const char* section, const char* key, const char* fileName,
                 std::optional<std::string>& value);
}  // namespace kvi

extern "C" {
// The value of `key` in `section` of the ini file, or `defaultText` (blanks at its end removed;
// null gives "") when the file, the section or the key is missing (GetLastError 0 then). When the
// file can not be read no default is answered: the text is empty, the answer 0 and GetLastError
// says why (32 while another workstation's call holds it, which the reading waits for up to 2 s
// first, inside a guarded call as outside; inside one the call is refused, naming the file).
// The text is cut to `size` - 1 characters and closed with a zero byte. Returns the number of
// characters copied. With a null
// `key`: the key names of the section, each closed by a zero byte and the list by a second one (an
// empty list is two zero bytes), and the number of characters before the list's last zero byte. A
// list that does not fit ends after the last whole name that fits, and the answer is then `size`
// - 2.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText,
                               char* buffer, DWORD size, const char* fileName);
// The value as a number: its leading decimal digits (a '-' before them counts), 0 for a value
// without digits, `defaultValue` when the key is missing; 0 (GetLastError why) when the file can
// not be read, as above.
unsigned GetPrivateProfileIntA(const char* section, const char* key, int defaultValue,
                               const char* fileName);
// Writes `key`=`value` into the first section of the name: an existing key's line is replaced,
// a new key follows the section's last key, a new section is appended at the end of the file,
// a missing file is created (its folder must exist). A null value removes the key, a null key
// the whole section. Other lines keep their bytes; written lines end in CR LF; CR and LF in the
// texts become blanks, so that no text can start a line of its own. The file is written whole
// under another name first ("<file>.~ini<process>-<n>", the next free one) and then replaces the
// old one; such files that killed processes of this workstation left beside its own ini files
// go first.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName);
// Replaces the content of the first section of the name with `pairs`: "key=value" texts, each
// closed by a zero byte, the last followed by a second zero byte. A missing section is appended
// at the end of the file, a missing file created. Written as WritePrivateProfileStringA writes.
BOOL WritePrivateProfileSectionA(const char* section, const char* pairs, const char* fileName);
// The system profile: the same on "win.ini" in the Windows folder (the default printer in
// section "windows", key "device"; the printers in section "devices").
DWORD GetProfileStringA(const char* section, const char* key, const char* defaultText, char* buffer,
                        DWORD size);
BOOL WriteProfileStringA(const char* section, const char* key, const char* value);
}
