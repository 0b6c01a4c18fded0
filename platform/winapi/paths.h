// Where the system's Windows paths lie on this machine: one root folder, below which every
// drive and folder of the system is mapped ("\sys\sys.ini" -> root/sys/sys.ini). Files, ini
// files and the registry of the Windows stand-in all live below it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kvi {

// The root folder of this process; empty until a test, the host or the first office database
// sets it. The office session refers to the same folder.
std::filesystem::path& FileRoot();

// A Windows path of the system ("\sys\sys.ini", "C:\KVI\DATA\") below the root. A path that
// would leave the root ("..") or is not valid gives an empty path.
std::filesystem::path MapPath(const std::string& windowsPath);
std::filesystem::path MapPath(const std::string& windowsPath, const std::filesystem::path& root);

// The user's folder for temporary files as a Windows path below the root, without a closing
// separator; "C:\TEMP" unless a test or the session sets another.
std::string& TempFolder();

// Like MapPath, but refuses (empty path) while no root is set, so that nothing is ever read or
// written relative to the working directory. The folders of the path that exist are resolved
// with their symbolic links followed, and a path that they lead out of the root is refused too;
// the last part is left unresolved (the file operations never follow a link there).
std::filesystem::path MapBelowRoot(const std::string& windowsPath);
// The same for a folder that is used as a whole (listed): its last part is resolved as well.
std::filesystem::path MapFolderBelowRoot(const std::string& windowsPath);

// The Windows name of a path of this machine below the root ("\MELDUNG\BR.TXT"), for a message;
// the last part alone for a path outside it.
std::string WindowsName(const std::filesystem::path& path);

// A plain file name, as a name taken from a mask or record must be where no folder is meant:
// not empty, and without '\', '/', ':', ".." or control bytes.
bool IsPlainFileName(std::string_view name);

// Two texts equal without regard to case, as Windows compares key, section and value names:
// ASCII letters and the Windows-1252 letters with accents and umlauts.
bool SameTextNoCase(std::string_view a, std::string_view b);

}  // namespace kvi
