#include "winapi/library.h"

#include <dlfcn.h>

#include <cctype>
#include <map>

#include "winapi/services.h"

namespace {

// The loaded libraries by handle: the plain name (for GetProcAddress's script look-up and
// GetModuleHandleA) and the number of loads not yet released.
struct LoadedLibrary {
  std::string name;
  int loads = 0;
};

std::map<void*, LoadedLibrary>& Loaded() {
  static std::map<void*, LoadedLibrary> loaded;
  return loaded;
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
  std::filesystem::path folder = kvi::SystemLibraryFolder();
  if (folder.empty()) return nullptr;
  std::filesystem::path path = folder / ("lib" + name + ".so");
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  LoadedLibrary& loaded = Loaded()[handle];
  loaded.name = name;
  ++loaded.loads;
  return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  auto it = Loaded().find(module);
  if (it == Loaded().end() || !name) return nullptr;
  if (kvi::ServiceScript::Instance().IsSet("missing " + it->second.name + " " + name))
    return nullptr;
  return dlsym(module, name);
}

BOOL FreeLibrary(HMODULE module) {
  auto it = Loaded().find(module);
  if (it == Loaded().end()) return 0;
  if (--it->second.loads == 0) Loaded().erase(it);
  return dlclose(module) == 0;
}

HMODULE GetModuleHandleA(const char* moduleName) {
  const std::string name = kvi::LibraryName(moduleName);
  if (name.empty()) return nullptr;
  for (const auto& [handle, loaded] : Loaded())
    if (loaded.name == name) return reinterpret_cast<HMODULE>(handle);
  return nullptr;
}

}  // extern "C"
