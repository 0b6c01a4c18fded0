/*
 * Gives out library handles of two kinds: addresses of modules registered inside the process, and
 * dlopen handles of shared libraries. File names are first reduced to one plain lower-case form,
 * which is the key for the module table, the list of loaded libraries and the service script's
 * settings. The functions that take a handle look it up in both tables to learn its kind.
 */
#include "winapi/library.h"

#include <dlfcn.h>

#include <algorithm>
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

// A module of the operating system: its name and its functions. Its handle is its address.
struct SystemModule {
  std::string name;
  std::map<std::string, FARPROC> functions;
};

// Built on first use, because other files register their functions while static objects are still
// being initialized. std::map keeps its elements in place when more are added, so an address given
// out as a handle stays valid.
std::map<std::string, SystemModule>& SystemModules() {
  static std::map<std::string, SystemModule> modules;
  return modules;
}

SystemModule* SystemModuleOf(HMODULE handle) {
  for (auto& [name, module] : SystemModules())
    if (reinterpret_cast<HMODULE>(&module) == handle) return &module;
  return nullptr;
}

bool LeftOut(const std::string& name) {
  return kvi::ServiceScript::Instance().IsSet("absent " + name);
}

// The script has dropped this function from the module.
bool Dropped(const std::string& module, const char* function) {
  return kvi::ServiceScript::Instance().IsSet("missing " + module + " " + function);
}

HMODULE NotFound(DWORD error) {
  SetLastError(error);
  return nullptr;
}

unsigned errorMode = 0;

}  // namespace

namespace kvi {

// dladdr names the shared object that contains LoadLibraryA, and canonical makes that path
// absolute with its links followed. Any failure gives an empty path, which LoadLibraryA must
// refuse, since a path joined to it would be relative.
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
  // The name must be longer than the ending, so ".dll" alone keeps its dot and is refused by the
  // character check below.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
    name.resize(name.size() - 4);
  if (name.empty()) return "";
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return "";
  return name;
}

void RegisterSystemFunction(const std::string& module, const std::string& name, FARPROC function) {
  SystemModule& entry = SystemModules()[module];
  entry.name = module;
  entry.functions[name] = function;
}

}  // namespace kvi

extern "C" {

HMODULE LoadLibraryA(const char* fileName) {
  std::string name = kvi::LibraryName(fileName);
  if (name.empty() || LeftOut(name)) return NotFound(ERROR_MOD_NOT_FOUND);
  auto system = SystemModules().find(name);
  // A registered module wins over a library file of the same name, and its loads are not counted.
  if (system != SystemModules().end()) return reinterpret_cast<HMODULE>(&system->second);
  std::filesystem::path folder = kvi::SystemLibraryFolder();
  if (folder.empty()) return NotFound(ERROR_MOD_NOT_FOUND);
  std::filesystem::path path = folder / ("lib" + name + ".so");
  // RTLD_NOW makes a library with unresolved functions fail here instead of at a later call;
  // RTLD_LOCAL keeps its symbols from resolving those of other libraries.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return NotFound(ERROR_MOD_NOT_FOUND);
  // dlopen returns the same handle for a library that is already open, so a second load finds this
  // entry and raises its count to 2.
  LoadedLibrary& loaded = Loaded()[handle];
  loaded.name = name;
  ++loaded.loads;
  return reinterpret_cast<HMODULE>(handle);
}

// Adds no load, so a handle from here needs no FreeLibrary of its own.
HMODULE GetModuleHandleA(const char* fileName) {
  std::string name = kvi::LibraryName(fileName);
  if (name.empty() || LeftOut(name)) return NotFound(ERROR_MOD_NOT_FOUND);
  auto system = SystemModules().find(name);
  if (system != SystemModules().end()) return reinterpret_cast<HMODULE>(&system->second);
  for (const auto& [handle, loaded] : Loaded())
    if (loaded.name == name) return reinterpret_cast<HMODULE>(handle);
  return NotFound(ERROR_MOD_NOT_FOUND);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  // Set before the checks so that each failing return below carries it.
  SetLastError(ERROR_PROC_NOT_FOUND);
  if (!name) return nullptr;
  if (SystemModule* system = SystemModuleOf(module)) {
    if (Dropped(system->name, name)) return nullptr;
    auto function = system->functions.find(name);
    return function == system->functions.end() ? nullptr : function->second;
  }
  auto it = Loaded().find(module);
  if (it == Loaded().end()) return nullptr;
  if (Dropped(it->second.name, name)) return nullptr;
  FARPROC function = dlsym(module, name);
  if (function) SetLastError(0);
  return function;
}

BOOL FreeLibrary(HMODULE module) {
  if (SystemModuleOf(module)) return 1;
  auto it = Loaded().find(module);
  if (it == Loaded().end()) return 0;
  // The entry goes with the last load, after which GetProcAddress no longer passes the handle to
  // dlsym. Every counted load is matched by one dlclose.
  if (--it->second.loads == 0) Loaded().erase(it);
  return dlclose(module) == 0;
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
  std::string name;
  if (SystemModule* system = SystemModuleOf(module)) name = system->name;
  auto it = Loaded().find(module);
  if (it != Loaded().end()) name = it->second.name;
  if ((module && name.empty()) || !buffer || size == 0) return 0;
  std::string path = module ? "C:\\WINDOWS\\SYSTEM32\\" + name + ".dll" : kvi::HostProgramPath();
  // Leaves room for the terminator, which copy does not write: the 31 characters of
  // "C:\WINDOWS\SYSTEM32\w3btrv7.dll" in a buffer of 10 give 9 and a NUL. Size 0 was refused
  // above, so size - 1 can't wrap.
  std::size_t n = std::min<std::size_t>(path.size(), size - 1);
  path.copy(buffer, n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

unsigned SetErrorMode(unsigned mode) {
  unsigned before = errorMode;
  errorMode = mode;
  return before;
}

}  // extern "C"
