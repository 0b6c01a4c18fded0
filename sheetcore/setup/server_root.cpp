/*
 * Reads one text value from the registry into a buffer sized by the caller's limit, expands its
 * environment variables on request and cuts the result to the limit again.
 */
#include "sheetcore/setup/server_root.h"

#include <vector>

#include "winapi/environment.h"
#include "winapi/registry.h"

namespace kvi {

std::string ServerRootLesen(std::size_t maxLength, bool expand) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kalvinta GmbH\\Nordavel\\Options", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return "";
  DWORD type = REG_NONE;
  std::vector<char> value(maxLength + 1, '\0');
  auto size = static_cast<DWORD>(value.size());
  LONG status = RegQueryValueExA(key, "ServerRoot", nullptr, &type,
                                 reinterpret_cast<BYTE*>(value.data()), &size);
  RegCloseKey(key);
  // A value longer than the buffer comes cut and closed (ERROR_MORE_DATA).
  if ((status != ERROR_SUCCESS && status != ERROR_MORE_DATA) ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return "";
  // Registry texts can be stored without their closing zero, so the spare last byte is set to zero
  // before the buffer is read as a string.
  value.back() = '\0';
  std::string root = value.data();
  if (expand && type == REG_EXPAND_SZ) {
    // The call without a buffer only asks for the size needed, closing zero included.
    std::vector<char> expanded(ExpandEnvironmentStringsA(root.c_str(), nullptr, 0));
    ExpandEnvironmentStringsA(root.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
    root = expanded.data();
  }
  if (root.size() > maxLength) root.resize(maxLength);
  return root;
}

}  // namespace kvi
