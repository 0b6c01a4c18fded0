// The exports test of a deliverable, built once for each by kvi_deliverable: the library's
// dynamic symbols are exactly the names of its exports.h, and the library loads with every
// symbol bound. The build names the deliverable's header, export lists and library file.
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include KVI_DELIVERABLE_EXPORTS_H

namespace {

#define KVI_EXPORT_NAME(result, name, parameters) #name,
#define KVI_MEMBER_SIGNATURE(name, parameters) #name #parameters,

// Lists, not arrays: a library may export no name yet.
const std::vector<std::string> kPlainNames = {KVI_DELIVERABLE_EXPORTS(KVI_EXPORT_NAME)};
const std::vector<std::string> kMemberNames = {
    KVI_DELIVERABLE_MEMBER_EXPORTS(KVI_MEMBER_SIGNATURE)};

const std::string kLibraryPath = std::string(KVI_LIB_DIR) + "/" KVI_DELIVERABLE_LIBRARY;
const char* const kLibrary = kLibraryPath.c_str();

// A symbol as exports.h writes it: a plain name as it stands, a C++ name demangled with its
// whole parameter list ("GebueBedi::KVI_UebSEQBEDI(char*)"), so that a member whose parameters
// change no longer matches its entry.
std::string ExportedName(const std::string& symbol) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
  if (status != 0 || demangled == nullptr) return symbol;
  std::string name = demangled;
  std::free(demangled);
  return name;
}

// The symbols that a 64-bit ELF shared library defines in its dynamic symbol table (what
// `nm -D --defined-only` shows), by ExportedName; none when the file is no such library or has
// no dynamic symbol table.
std::optional<std::map<std::string, std::string>> DefinedDynamicSymbols(const char* path) {
  // Read in one piece: the library of a sanitized build is some hundred megabytes.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::vector<char> file(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  if (!in.read(file.data(), static_cast<std::streamsize>(file.size()))) return std::nullopt;
  if (file.size() < sizeof(Elf64_Ehdr)) return std::nullopt;
  std::optional<std::map<std::string, std::string>> names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.data());
  if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
      header->e_ident[EI_CLASS] != ELFCLASS64 ||
      header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr) > file.size())
    return std::nullopt;
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + header->e_shoff);
  for (int s = 0; s < header->e_shnum; ++s) {
    const Elf64_Shdr& table = sections[s];
    if (table.sh_type != SHT_DYNSYM || table.sh_link >= header->e_shnum) continue;
    const Elf64_Shdr& strings = sections[table.sh_link];
    if (table.sh_offset + table.sh_size > file.size() ||
        strings.sh_offset + strings.sh_size > file.size())
      return std::nullopt;
    if (!names) names.emplace();
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file.data() + table.sh_offset);
    for (std::size_t i = 0; i < table.sh_size / sizeof(Elf64_Sym); ++i) {
      const Elf64_Sym& symbol = symbols[i];
      if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_BIND(symbol.st_info) == STB_LOCAL ||
          symbol.st_name >= strings.sh_size)
        continue;
      const std::string raw = file.data() + strings.sh_offset + symbol.st_name;
      names->emplace(ExportedName(raw), raw);
    }
  }
  return names;
}

// The same by name only.
std::optional<std::set<std::string>> DefinedDynamicNames(const char* path) {
  std::optional<std::map<std::string, std::string>> symbols = DefinedDynamicSymbols(path);
  if (!symbols) return std::nullopt;
  std::set<std::string> names;
  for (const auto& [name, raw] : *symbols) names.insert(name);
  return names;
}

TEST(Exports, ExportedNamesReadAsExportsHWritesThem) {
  struct Case {
    const char* symbol;
    const char* name;
  };
  const Case cases[] = {
      {"GebuehrenAkt", "GebuehrenAkt"},
      {"_ZN9GebueBedi14KVI_UebSEQBEDIEPc", "GebueBedi::KVI_UebSEQBEDI(char*)"},
      {"_ZN9GebueBedi14KVI_UebSEQBEDIEPKc", "GebueBedi::KVI_UebSEQBEDI(char const*)"},
      {"_ZN3kvi4Args4TextEi", "kvi::Args::Text(int)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExportedName(c.symbol), c.name) << c.symbol;
}

TEST(Exports, TheLibraryShowsExactlyTheExportsOfExportsH) {
  std::set<std::string> declared(std::begin(kPlainNames), std::end(kPlainNames));
  declared.insert(kMemberNames.begin(), kMemberNames.end());
  ASSERT_EQ(declared.size(), std::size(kPlainNames) + kMemberNames.size())
      << "a name stands twice in exports.h";
  const std::optional<std::set<std::string>> dynamisch = DefinedDynamicNames(kLibrary);
  ASSERT_TRUE(dynamisch) << kLibrary << " has no readable dynamic symbol table";
  const std::set<std::string>& exported = *dynamisch;
  for (const std::string& name : exported)
    EXPECT_TRUE(declared.count(name)) << name << " leaves the library but is not in exports.h";
  for (const std::string& name : declared)
    EXPECT_TRUE(exported.count(name)) << name << " is in exports.h but not exported";
}

TEST(Exports, TheLibraryLoadsWithEverySymbolBound) {
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const std::string& name : kPlainNames)
    EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
  // A member is resolved under the symbol that its C++ signature has in the library.
  const std::optional<std::map<std::string, std::string>> symbols = DefinedDynamicSymbols(kLibrary);
  ASSERT_TRUE(symbols);
  for (const std::string& name : kMemberNames) {
    auto found = symbols->find(name);
    ASSERT_NE(found, symbols->end()) << name;
    EXPECT_NE(dlsym(library, found->second.c_str()), nullptr) << name;
  }
  dlclose(library);
}

}  // namespace
