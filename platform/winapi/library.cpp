#include "winapi/library.h"

#include <dlfcn.h>

#include <cctype>
#include <map>

#include "winapi/services.h"
#include "winapi/system.h"

namespace {

// The plain names of the loaded libraries by handle, for GetProcAddress's script look-up.
std::map<void*, std::string>& Loaded() {
  static std::map<void*, std::string> loaded;
  return loaded;
}

// The system's own modules have no file of ours: each is one handle that stands for it.
std::map<std::string, char>& SystemModules() {
  static std::map<std::string, char> modules;
  return modules;
}

bool IsSystemHandle(HMODULE module, std::string* name = nullptr) {
  for (auto& [n, marker] : SystemModules())
    if (reinterpret_cast<HMODULE>(&marker) == module) {
      if (name) *name = n;
      return true;
    }
  return false;
}

}  // namespace

namespace kvi {

std::filesystem::path SystemLibraryFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&LoadLibraryA), &info) || !info.dli_fname) return {};
  std::error_code error;
  std::filesystem::path self = std::filesystem::canonical(info.dli_fname, error);
  return error ? std::filesystem::path() : self.parent_path();
}

std::string LibraryName(const char* fileName) {
  if (!fileName) return "";
  std::string name;
  for (const char* c = fileName; *c; ++c)
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
    name.resize(name.size() - 4);
  if (name.empty()) return "";
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return "";
  return name;
}

}  // namespace kvi

extern "C" {

HMODULE LoadLibraryA(const char* fileName) {
  std::string name = kvi::LibraryName(fileName);
  if (name.empty() || kvi::ServiceScript::Instance().IsSet("absent " + name)) return nullptr;
  if (kvi::IsSystemModule(name)) return reinterpret_cast<HMODULE>(&SystemModules()[name]);
  std::filesystem::path folder = kvi::SystemLibraryFolder();
  if (folder.empty()) return nullptr;
  std::filesystem::path path = folder / ("lib" + name + ".so");
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  Loaded()[handle] = name;
  return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  std::string system;
  if (IsSystemHandle(module, &system)) {
    if (!name || kvi::ServiceScript::Instance().IsSet("missing " + system + " " + name))
      return nullptr;
    return kvi::SystemModuleFunction(system, name);
  }
  auto it = Loaded().find(module);
  if (it == Loaded().end() || !name) return nullptr;
  if (kvi::ServiceScript::Instance().IsSet("missing " + it->second + " " + name)) return nullptr;
  return dlsym(module, name);
}

BOOL FreeLibrary(HMODULE module) {
  if (IsSystemHandle(module)) return 1;
  auto it = Loaded().find(module);
  if (it == Loaded().end()) return 0;
  Loaded().erase(it);
  return dlclose(module) == 0;
}

}  // extern "C"
