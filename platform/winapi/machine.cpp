/*
 * Answers questions about the workstation from the service script, asking it anew at each query.
 * Settings describe the computer name, disks and mapped drives, while a queued answer decides how
 * an automation object behaves. Both disk queries share one parser and differ only in the units
 * they return. Automation objects go through create, invoke and release, and these steps are
 * recorded as service calls.
 */
#include "winapi/machine.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "winapi/library.h"
#include "winapi/services.h"

// Whether Quit fails is fixed at creation from the one answer taken there, so later method calls
// use up no further answers.
struct IDispatch {
  std::string progId;
  bool quitFails;
};

namespace {

std::string Upper(const char* text) {
  std::string upper = text ? text : "";
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

struct Disk {
  DWORD sectorsPerCluster = 0;
  DWORD bytesPerSector = 0;
  DWORD freeClusters = 0;
  DWORD clusters = 0;
};

// Brings the root into the form of the setting's name: "c:" and "C:\" both look up "disk C:\".
bool DiskOf(const char* root, Disk& disk) {
  std::string name = Upper(root);
  if (!name.empty() && name.back() != '\\') name += '\\';
  const std::string setting = "disk " + name;
  if (!kvi::ServiceScript::Instance().IsSet(setting)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  std::istringstream values(kvi::ServiceScript::Instance().Setting(setting));
  // Numbers missing from the setting stay 0, because a failed read ends the ones after it too.
  values >> disk.sectorsPerCluster >> disk.bytesPerSector >> disk.freeClusters >> disk.clusters;
  return true;
}

// Registered as functions of the system module "kernel32".
const bool kRegistered = [] {
  // Runs during static initialization, so the functions can be found by name before main starts.
  kvi::RegisterSystemFunction("kernel32", "GetDiskFreeSpaceA",
                              reinterpret_cast<FARPROC>(&GetDiskFreeSpaceA));
  kvi::RegisterSystemFunction("kernel32", "GetDiskFreeSpaceExA",
                              reinterpret_cast<FARPROC>(&GetDiskFreeSpaceExA));
  kvi::RegisterSystemFunction("kernel32", "GetComputerNameA",
                              reinterpret_cast<FARPROC>(&GetComputerNameA));
  return true;
}();

}  // namespace

extern "C" {

BOOL GetComputerNameA(char* buffer, DWORD* size) {
  kvi::ServiceScript& script = kvi::ServiceScript::Instance();
  const std::string name = script.Setting("computer name", "ARBEITSPLATZ");
  if (!size || name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The size needed counts the terminator but the size returned on success does not:
  // "ARBEITSPLATZ" needs 13 and reports 12.
  if (!buffer || *size < name.size() + 1) {
    *size = static_cast<DWORD>(name.size() + 1);
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return 1;
}

BOOL GetDiskFreeSpaceA(const char* root, DWORD* sectorsPerCluster, DWORD* bytesPerSector,
                       DWORD* freeClusters, DWORD* clusters) {
  Disk disk;
  if (!DiskOf(root, disk)) return 0;
  if (sectorsPerCluster) *sectorsPerCluster = disk.sectorsPerCluster;
  if (bytesPerSector) *bytesPerSector = disk.bytesPerSector;
  if (freeClusters) *freeClusters = disk.freeClusters;
  if (clusters) *clusters = disk.clusters;
  return 1;
}

BOOL GetDiskFreeSpaceExA(const char* root, uint64_t* freeToCaller, uint64_t* total,
                         uint64_t* totalFree) {
  Disk disk;
  if (!DiskOf(root, disk)) return 0;
  // Widened before multiplying, since the byte counts outgrow 32 bits: 8 sectors of 512 bytes make
  // 4096 per cluster, and 2,000,000 clusters make 8,192,000,000 bytes.
  const uint64_t cluster = static_cast<uint64_t>(disk.sectorsPerCluster) * disk.bytesPerSector;
  if (freeToCaller) *freeToCaller = cluster * disk.freeClusters;
  if (total) *total = cluster * disk.clusters;
  if (totalFree) *totalFree = cluster * disk.freeClusters;
  return 1;
}

// Returns its error code directly and leaves GetLastError alone, unlike the queries above.
DWORD WNetGetUniversalNameA(const char* localPath, DWORD level, void* buffer, DWORD* size) {
  if (level != UNIVERSAL_NAME_INFO_LEVEL || !buffer || !size) return ERROR_INVALID_PARAMETER;
  const std::string path = localPath ? localPath : "";
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])))
    return ERROR_BAD_DEVICE;
  const std::string setting = "drive " + Upper(path.substr(0, 2).c_str());
  if (!kvi::ServiceScript::Instance().IsSet(setting)) return ERROR_NOT_CONNECTED;
  std::string rest = path.substr(2);
  std::string share = kvi::ServiceScript::Instance().Setting(setting);
  // Drops one of two meeting separators: "\\SERVER\KVI\" and "\AKTEN" join as
  // "\\SERVER\KVI\AKTEN".
  if (!share.empty() && share.back() == '\\' && !rest.empty() && rest.front() == '\\')
    share.pop_back();
  const std::string universal = share + rest;
  // One block holds the pointer, the name and its terminator: with 8-byte pointers, the 18
  // characters of "\\SERVER\KVI\AKTEN" need 8 + 18 + 1 = 27 bytes.
  const DWORD needed = static_cast<DWORD>(sizeof(UNIVERSAL_NAME_INFOA) + universal.size() + 1);
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  auto* info = static_cast<UNIVERSAL_NAME_INFOA*>(buffer);
  char* name = static_cast<char*>(buffer) + sizeof(UNIVERSAL_NAME_INFOA);
  std::memcpy(name, universal.c_str(), universal.size() + 1);
  // Points into the caller's own buffer, so the name lasts only as long as that buffer and nothing
  // is freed separately.
  info->lpUniversalName = name;
  return 0;
}

HRESULT CreateAutomationObject(const char* progId, IDispatch** object) {
  if (!object) return REGDB_E_CLASSNOTREG;
  *object = nullptr;
  const std::string name = progId ? progId : "";
  const kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next(name);
  const bool fails = kvi::AnswerText(answer, "create") == "fail";
  kvi::RecordServiceCall("CreateObject", {kvi::Quoted(progId)}, fails ? "Fehler" : "0");
  if (fails) return REGDB_E_CLASSNOTREG;
  *object = new IDispatch{name, kvi::AnswerText(answer, "quit") == "fail"};
  return S_OK;
}

HRESULT InvokeAutomationMethod(IDispatch* object, const char* method) {
  if (!object) return DISP_E_EXCEPTION;
  // Only the exact spelling "Quit" can fail; any other method name, even a null one, succeeds.
  const bool fails = object->quitFails && method && std::strcmp(method, "Quit") == 0;
  kvi::RecordServiceCall(object->progId + "." + (method ? method : ""), {}, fails ? "Fehler" : "0");
  return fails ? DISP_E_EXCEPTION : S_OK;
}

void ReleaseAutomationObject(IDispatch* object) {
  if (!object) return;
  // Recorded before the delete because the text is built from the object's own progId.
  kvi::RecordServiceCall(object->progId + ".Release", {}, "");
  delete object;
}

}  // extern "C"
