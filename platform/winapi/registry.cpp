// The registry as a text file below the root folder. Every call reads the file anew and a call
// that changes it writes it whole under a temporary name and then replaces it, so that nothing
// is half written.
#include "winapi/registry.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "winapi/guarded_call.h"
#include "winapi/paths.h"

namespace {

// Keys and values live in one text file, parsed into a vector of keys by Load and turned back into
// text by Save. The calls that open, create, read or set first resolve a root or an open handle to
// a full path, then work on a freshly loaded copy, and those that change it save the whole copy.
// Between calls only two tables stay in memory: the open handles with their write right, and the
// paths marked as protected. Protection is checked when a handle is made, while setting a value
// looks only at the right stored with the handle.
constexpr const char* kRegistryFile = "\\registry.txt";

struct Value {
  std::string name;
  DWORD type = REG_NONE;
  std::string bytes;  // a text without its closing zero
};

struct Key {
  std::string path;  // "HKEY_LOCAL_MACHINE\SOFTWARE\..."
  std::vector<Value> values;
};

bool IsText(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ;
}

// ---------------------------------------------------------------------------------------------
// The file.

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads pairs of hex digits with commas between them: "41,0a" gives the two bytes 0x41 and 0x0A.
// Empty text is valid and gives no bytes; a single digit or another separator makes the line no
// value.
bool ParseHexBytes(const std::string& text, std::string& bytes) {
  bytes.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (i + 1 >= text.size()) return false;
    int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<char>(high * 16 + low));
    i += 2;
    if (i < text.size() && text[i++] != ',') return false;
  }
  return true;
}

// One value line: "name"=form:data. False for a line that is no value.
bool ParseValue(const std::string& line, Value& value) {
  if (line.size() < 3 || line[0] != '"') return false;
  std::size_t close = line.find('"', 1);
  if (close == std::string::npos || close + 1 >= line.size() || line[close + 1] != '=')
    return false;
  value.name = line.substr(1, close - 1);
  std::string rest = line.substr(close + 2);
  std::size_t colon = rest.find(':');
  if (colon == std::string::npos) return false;
  std::string form = rest.substr(0, colon), data = rest.substr(colon + 1);
  if (form == "sz" || form == "expand") {
    value.type = form == "sz" ? REG_SZ : REG_EXPAND_SZ;
    value.bytes = data;
    return true;
  }
  if (form == "dword") {
    // Exactly eight digits are required, so the number can not overflow 32 bits. It is kept in the
    // machine's own byte order, as a caller's DWORD is.
    if (data.size() != 8) return false;
    uint32_t number = 0;
    for (char c : data) {
      int digit = HexDigit(c);
      if (digit < 0) return false;
      number = number * 16 + static_cast<uint32_t>(digit);
    }
    value.type = REG_DWORD;
    value.bytes.assign(reinterpret_cast<const char*>(&number), 4);
    return true;
  }
  unsigned type = 0;
  int consumed = 0;
  // sscanf does not count %n in its answer, and it answers 1 even when the closing bracket is
  // missing. Comparing the consumed length with the whole form rejects that and anything after the
  // bracket: "hex(3)" consumes 6 of 6 characters.
  if (std::sscanf(form.c_str(), "hex(%u)%n", &type, &consumed) == 1 &&
      consumed == static_cast<int>(form.size())) {
    value.type = type;
    return ParseHexBytes(data, value.bytes);
  }
  return false;
}

// The inverse of ParseValue; a form added here must be readable there, or Load drops the value.
std::string FormatValue(const Value& value) {
  std::string line = "\"" + value.name + "\"=";
  // The file is read line by line, so a text with a control character can not stand as plain text.
  // It falls through to the hex form, which keeps its type: REG_SZ "a", LF, "b" becomes
  // hex(1):61,0a,62.
  bool plain = true;
  for (char c : value.bytes)
    if (static_cast<unsigned char>(c) < 0x20) plain = false;
  if (IsText(value.type) && plain)
    return line + (value.type == REG_SZ ? "sz:" : "expand:") + value.bytes;
  if (value.type == REG_DWORD && value.bytes.size() == 4) {
    uint32_t number;
    std::memcpy(&number, value.bytes.data(), 4);
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x", number);
    return line + text;
  }
  char head[24];
  std::snprintf(head, sizeof head, "hex(%u):", static_cast<unsigned>(value.type));
  line += head;
  for (std::size_t i = 0; i < value.bytes.size(); ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, i ? ",%02x" : "%02x",
                  static_cast<unsigned char>(value.bytes[i]));
    line += byte;
  }
  return line;
}

// A missing file gives no keys, the same as an empty registry. Value lines belong to the last key
// head above them. Lines that are neither a head nor a readable value are skipped, so the next
// Save does not write them back.
std::vector<Key> Load() {
  std::vector<Key> keys;
  std::filesystem::path file = kvi::MapBelowRoot(kRegistryFile);
  if (file.empty()) return keys;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      keys.push_back(Key{line.substr(1, line.size() - 2), {}});
      continue;
    }
    Value value;
    if (!keys.empty() && ParseValue(line, value)) keys.back().values.push_back(std::move(value));
  }
  return keys;
}

LONG Save(const std::vector<Key>& keys) {
  std::filesystem::path file = kvi::MapBelowRoot(kRegistryFile);
  if (file.empty()) return ERROR_PATH_NOT_FOUND;
  std::ostringstream text;
  for (const Key& key : keys) {
    text << "[" << key.path << "]\r\n";
    for (const Value& value : key.values) text << FormatValue(value) << "\r\n";
  }
  std::filesystem::path temporary = file;
  temporary += ".neu";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text.str();
    // The stream keeps an earlier failure to open or write, so this one check covers all three
    // steps. The old file is still untouched here.
    if (!out.flush()) return ERROR_ACCESS_DENIED;
  }
  std::error_code error;
  // The inner block has closed the stream by now, so the complete text is in the temporary file
  // before it takes the old one's place.
  std::filesystem::rename(temporary, file, error);
  if (error) return ERROR_ACCESS_DENIED;
  kvi::MarkWrite(kvi::WriteChannel::Registry);
  return ERROR_SUCCESS;
}

// ---------------------------------------------------------------------------------------------
// Key paths and open keys.

const char* RootName(HKEY key) {
  if (key == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (key == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  return nullptr;
}

// Holds a path and not the key's content, so a handle stays usable however often the file is
// loaded anew.
struct OpenKey {
  std::string path;
  bool write = false;
};

std::map<uintptr_t, OpenKey>& OpenKeys() {
  static std::map<uintptr_t, OpenKey> keys;
  return keys;
}

// The full path of a key given as a root or open key and a sub key; false for a bad handle or a
// sub key that a key name can not hold.
bool FullPath(HKEY key, const char* subKey, std::string& path) {
  if (const char* root = RootName(key)) {
    path = root;
  } else {
    auto it = OpenKeys().find(reinterpret_cast<uintptr_t>(key));
    if (it == OpenKeys().end()) return false;
    path = it->second.path;
  }
  std::string part;
  // The closing zero ends a part just as a backslash does, and empty parts are dropped:
  // "\SOFTWARE\\KVI\" below HKEY_LOCAL_MACHINE gives "HKEY_LOCAL_MACHINE\SOFTWARE\KVI". A null sub
  // key leaves the path of the key itself.
  for (const char* c = subKey ? subKey : "";; ++c) {
    if (*c == '\\' || *c == '\0') {
      if (!part.empty()) path += "\\" + part;
      part.clear();
      if (*c == '\0') break;
      continue;
    }
    // Brackets and control characters would disturb the "[path]" line that Save writes.
    if (*c == '[' || *c == ']' || static_cast<unsigned char>(*c) < 0x20) return false;
    part.push_back(*c);
  }
  return true;
}

// The pointer goes into the vector and is valid only until keys are added. A key that exists
// merely as the parent of a stored one is not found here.
Key* FindKey(std::vector<Key>& keys, const std::string& path) {
  for (Key& key : keys)
    if (kvi::SameTextNoCase(key.path, path)) return &key;
  return nullptr;
}

// A key exists when it is stored, lies above a stored key or is a root key.
bool KeyExists(std::vector<Key>& keys, const std::string& path) {
  if (path.find('\\') == std::string::npos) return true;
  // The character after the matching start must be a backslash: a stored
  // "HKEY_LOCAL_MACHINE\SOFTWARE\KVI" makes "HKEY_LOCAL_MACHINE\SOFTWARE" exist, but not
  // "HKEY_LOCAL_MACHINE\SOFT".
  for (const Key& key : keys)
    if (key.path.size() >= path.size() &&
        kvi::SameTextNoCase(std::string_view(key.path).substr(0, path.size()), path) &&
        (key.path.size() == path.size() || key.path[path.size()] == '\\'))
      return true;
  return false;
}

// A null name means the value with the empty name.
Value* FindValue(Key& key, const char* name) {
  for (Value& value : key.values)
    if (kvi::SameTextNoCase(value.name, name ? name : "")) return &value;
  return nullptr;
}

std::vector<std::string>& ProtectedKeys() {
  static std::vector<std::string> keys;
  return keys;
}

// A key that lies at or below a key marked as not writable.
bool IsProtected(const std::string& path) {
  for (const std::string& key : ProtectedKeys())
    if (path.size() >= key.size() &&
        kvi::SameTextNoCase(std::string_view(path).substr(0, key.size()), key) &&
        (path.size() == key.size() || path[key.size()] == '\\'))
      return true;
  return false;
}

// Checks neither existence nor protection; callers must do both first. Numbers start at 1 and are
// not given out again after closing, so a closed handle does not come to mean another key.
HKEY Open(const std::string& path, DWORD access) {
  static uintptr_t next = 0;
  uintptr_t handle = ++next;
  OpenKeys()[handle] = OpenKey{path, (access & KEY_SET_VALUE) != 0};
  return reinterpret_cast<HKEY>(handle);
}

}  // namespace

namespace kvi {

// A handle or sub key that FullPath refuses marks nothing. Handles already open for writing keep
// their right.
void ProtectRegistryKey(HKEY root, const char* subKey) {
  std::string path;
  if (FullPath(root, subKey, path)) ProtectedKeys().push_back(path);
}

void ClearRegistryProtection() {
  ProtectedKeys().clear();
}

}  // namespace kvi

extern "C" {

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, DWORD access, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  std::string path;
  if (!FullPath(key, subKey, path)) return ERROR_INVALID_HANDLE;
  std::vector<Key> keys = Load();
  if (!KeyExists(keys, path)) return ERROR_FILE_NOT_FOUND;
  // Reading a protected key stays allowed; only asking for the right to set values is refused.
  if ((access & KEY_SET_VALUE) && IsProtected(path)) return ERROR_ACCESS_DENIED;
  *result = Open(path, access);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, const char* className,
                     DWORD options, DWORD access, const void* security, HKEY* result,
                     DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  std::string path;
  if (!FullPath(key, subKey, path)) return ERROR_INVALID_HANDLE;
  std::vector<Key> keys = Load();
  bool existed = KeyExists(keys, path);
  // Creating a key changes the file, so a protected path refuses it whatever access is asked. An
  // existing key is refused only when values are to be set.
  if ((!existed || (access & KEY_SET_VALUE)) && IsProtected(path)) return ERROR_ACCESS_DENIED;
  if (!existed) {
    // Only the key itself is stored; its parents exist through KeyExists without entries of their
    // own.
    keys.push_back(Key{path, {}});
    if (LONG error = Save(keys)) return error;
  }
  if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  *result = Open(path, access);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  // Root keys are not in the table of open keys, so closing one succeeds and changes nothing.
  if (RootName(key)) return ERROR_SUCCESS;
  return OpenKeys().erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size) {
  std::string path;
  if (!FullPath(key, nullptr, path)) return ERROR_INVALID_HANDLE;
  if (data && !size) return ERROR_INVALID_PARAMETER;
  std::vector<Key> keys = Load();
  Key* stored = FindKey(keys, path);
  Value* value = stored ? FindValue(*stored, valueName) : nullptr;
  if (!value) return ERROR_FILE_NOT_FOUND;

  std::string bytes = value->bytes;
  // The closing zero is not stored but counts in the size: the text "KG" needs 3 bytes.
  if (IsText(value->type)) bytes.push_back('\0');
  if (type) *type = value->type;
  DWORD needed = static_cast<DWORD>(bytes.size());
  if (!data) {
    if (size) *size = needed;
    return ERROR_SUCCESS;
  }
  // The caller's room must be read before the needed size overwrites it. With "GmbH" and room for
  // 3 bytes, the caller gets "Gm" and a zero, size 5 and ERROR_MORE_DATA.
  DWORD room = *size;
  *size = needed;
  if (room >= needed) {
    std::memcpy(data, bytes.data(), needed);
    return ERROR_SUCCESS;
  }
  // Cut to the buffer; a text keeps its closing zero.
  if (room > 0) {
    std::memcpy(data, bytes.data(), room);
    if (IsText(value->type)) data[room - 1] = '\0';
  }
  return ERROR_MORE_DATA;
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size) {
  if (RootName(key)) return ERROR_ACCESS_DENIED;
  auto open = OpenKeys().find(reinterpret_cast<uintptr_t>(key));
  if (open == OpenKeys().end()) return ERROR_INVALID_HANDLE;
  if (!open->second.write) return ERROR_ACCESS_DENIED;
  std::string name = valueName ? valueName : "";
  // A quote would end the name early when ParseValue reads the line, and a control character could
  // break the line.
  for (char c : name)
    if (c == '"' || static_cast<unsigned char>(c) < 0x20) return ERROR_INVALID_PARAMETER;
  if (size && !data) return ERROR_INVALID_PARAMETER;

  std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  // A text ends at its first zero byte, or at the given size when it has none; RegQueryValueExA
  // adds the zero again.
  if (IsText(type)) bytes = bytes.substr(0, bytes.find('\0'));
  std::vector<Key> keys = Load();
  Key* stored = FindKey(keys, open->second.path);
  // The handle may stand for a key that exists only as a parent, so its own entry is made with the
  // first value.
  if (!stored) {
    keys.push_back(Key{open->second.path, {}});
    stored = &keys.back();
  }
  // An existing value takes the new type and bytes but keeps its place and the spelling of its
  // name.
  if (Value* value = FindValue(*stored, name.c_str())) {
    value->type = type;
    value->bytes = bytes;
  } else {
    stored->values.push_back(Value{name, type, bytes});
  }
  return Save(keys);
}

}  // extern "C"
