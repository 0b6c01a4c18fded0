/*
 * Expands "%NAME%" in one pass from left to right, looking each name up in the service script
 * under the same upper-case key that setting a variable writes.
 */
#include "winapi/environment.h"

#include <cctype>
#include <cstring>

#include "winapi/services.h"

namespace {

std::string SettingName(const std::string& name) {
  std::string upper = name;
  // The cast to unsigned char keeps toupper defined for characters above 127 where char is signed.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "environment " + upper;
}

}  // namespace

namespace kvi {

void SetEnvironmentVariable(const std::string& name, const std::string& value) {
  if (value.empty())
    ServiceScript::Instance().Unset(SettingName(name));
  else
    ServiceScript::Instance().Set(SettingName(name), value);
}

}  // namespace kvi

extern "C" DWORD ExpandEnvironmentStringsA(const char* source, char* destination, DWORD size) {
  const std::string text = source ? source : "";
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t close = text[i] == '%' ? text.find('%', i + 1) : std::string::npos;
    // A '%' without a partner, or the first of "%%", is copied alone; the second may still open a
    // name.
    if (close == std::string::npos || close == i + 1) {
      result += text[i++];
      continue;
    }
    const std::string name = SettingName(text.substr(i + 1, close - i - 1));
    if (kvi::ServiceScript::Instance().IsSet(name)) {
      result += kvi::ServiceScript::Instance().Setting(name);
      i = close + 1;
    } else {
      result += text.substr(i, close - i + 1);  // an unknown name stays as it is
      // The closing '%' is used up too, so with X unset "%X%A%" stays whole even when A is set.
      i = close + 1;
    }
  }
  const auto needed = static_cast<DWORD>(result.size() + 1);
  if (destination && size >= needed) std::memcpy(destination, result.c_str(), needed);
  return needed;
}
