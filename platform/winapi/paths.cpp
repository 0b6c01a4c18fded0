// Windows paths come from argument strings, ini files, the registry and office records. They
// are mapped below the root folder and never lead out of it: a ".." component or a NUL byte
// makes the path invalid (empty) instead of being resolved, and so does a symbolic link in one
// of its folders that leads outside.
#include "winapi/paths.h"

namespace kvi {

std::filesystem::path& FileRoot() {
  static std::filesystem::path root;
  return root;
}

std::string& TempFolder() {
  static std::string folder = "C:\\TEMP";
  return folder;
}

std::filesystem::path MapPath(const std::string& windowsPath) {
  return MapPath(windowsPath, FileRoot());
}

std::filesystem::path MapPath(const std::string& windowsPath, const std::filesystem::path& root) {
  if (windowsPath.empty() || windowsPath.find('\0') != std::string::npos) return {};
  std::string_view rest(windowsPath);
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z')))
    rest.remove_prefix(2);  // the drive letter: every drive lies below the root

  std::filesystem::path mapped = root;
  while (!rest.empty()) {
    std::size_t end = rest.find_first_of("\\/");
    std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") return {};
    mapped /= std::string(part);
  }
  return mapped;
}

namespace {

// True when `path` is the root or lies below it (both resolved).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
  const std::filesystem::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

// The mapped path with the symbolic links of its existing part followed (of its folders alone,
// unless `whole`); empty when that leads out of the root. The last part of a file's path is left
// as it is, so that the operations that never follow a link there go on refusing one.
std::filesystem::path Resolved(const std::filesystem::path& mapped, bool whole) {
  if (mapped.empty()) return {};
  std::error_code error;
  const std::filesystem::path root =
      std::filesystem::weakly_canonical(std::filesystem::absolute(FileRoot(), error), error);
  if (error) return {};
  if (mapped == FileRoot()) whole = true;
  const std::filesystem::path real = std::filesystem::weakly_canonical(
      std::filesystem::absolute(whole ? mapped : mapped.parent_path(), error), error);
  if (error || !Inside(real, root)) return {};
  return whole ? real : real / mapped.filename();
}

}  // namespace

std::filesystem::path MapBelowRoot(const std::string& windowsPath) {
  if (FileRoot().empty()) return {};
  return Resolved(MapPath(windowsPath), false);
}

std::filesystem::path MapFolderBelowRoot(const std::string& windowsPath) {
  if (FileRoot().empty()) return {};
  return Resolved(MapPath(windowsPath), true);
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

namespace {

// Lower case of a Windows-1252 byte: A-Z, and À-Þ except the multiplication sign.
unsigned char Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

}  // namespace

bool SameTextNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(static_cast<unsigned char>(a[i])) != Lower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string WindowsName(const std::filesystem::path& path) {
  std::error_code error;
  for (const std::filesystem::path& root :
       {FileRoot(), std::filesystem::weakly_canonical(FileRoot(), error)}) {
    if (root.empty()) continue;
    const std::filesystem::path relative = path.lexically_normal().lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") continue;
    std::string name;
    for (const std::filesystem::path& part : relative) name += "\\" + part.string();
    return name;
  }
  return path.filename().string();
}

}  // namespace kvi
