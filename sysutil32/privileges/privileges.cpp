// INT_HasPrivileg, KVI_HasAdminPrivileg, KVI_HasPowerUserPrivileg and
// KVI_GetLoaderUpdateInformation.
#include "sysutil32/privileges/privileges.h"

#include <vector>

#include "sysutil32/exports.h"
#include "sysutil32/version/system_version.h"
#include "winapi/files.h"
#include "winapi/library.h"
#include "winapi/system.h"

namespace kvi::sysutil {
namespace {

// The built-in group's alias of a group number.
DWORD Alias(int group) {
  if (group == kAdministratoren) return DOMAIN_ALIAS_RID_ADMINS;
  if (group == kHauptbenutzer) return DOMAIN_ALIAS_RID_POWER_USERS;
  return DOMAIN_ALIAS_RID_USERS;
}

// The systems without the membership query of advapi32 walk the groups of the process token.
bool InTokenGroups(PSID group) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  bool member = false;
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenGroups, nullptr, 0, &size) &&
      GetLastError() == ERROR_INSUFFICIENT_BUFFER && size >= sizeof(TOKEN_GROUPS)) {
    std::vector<unsigned char> block(size, 0);
    if (GetTokenInformation(token, TokenGroups, block.data(), size, &size)) {
      const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(block.data());
      const SID_AND_ATTRIBUTES* entries = groups->Groups;
      for (DWORD i = 0; i < groups->GroupCount && !member; ++i)
        member = EqualSid(entries[i].Sid, group) != 0;
    }
  }
  CloseHandle(token);
  return member;
}

// The membership query of advapi32, bound by name. Without the library or the function the
// answer is "not a member": nothing may be granted on a guess.
bool CheckedMembership(PSID group) {
  HMODULE advapi = LoadLibraryA("advapi32.dll");
  if (!advapi) return false;
  auto check = reinterpret_cast<CheckTokenMembershipFunction>(
      GetProcAddress(advapi, "CheckTokenMembership"));
  BOOL isMember = 0;
  const bool member = check && check(nullptr, group, &isMember) && isMember;
  FreeLibrary(advapi);
  return member;
}

bool IsRemoteSession() {
  return GetSystemMetrics(SM_REMOTESESSION) != 0;
}

}  // namespace
}  // namespace kvi::sysutil

bool INT_HasPrivileg(int group) {
  using namespace kvi::sysutil;
  PSID sid = nullptr;
  if (!AllocateAndInitializeSid(&SECURITY_NT_AUTHORITY, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                Alias(group), 0, 0, 0, 0, 0, 0, &sid))
    return false;
  // The Windows 95 family and NT before 5.0 have no membership query; their token's groups
  // answer (the 95 family has no token: not a member).
  const bool walk =
      (KVI_GetSystemVersionEx() & (kWindows95Family | kWindowsNt3 | kWindowsNt4)) != 0;
  const bool member = walk ? InTokenGroups(sid) : CheckedMembership(sid);
  FreeSid(sid);
  return member;
}

unsigned char KVI_HasAdminPrivileg() {
  return INT_HasPrivileg(kvi::sysutil::kAdministratoren) ? 1 : 0;
}

unsigned char KVI_HasPowerUserPrivileg() {
  return INT_HasPrivileg(kvi::sysutil::kHauptbenutzer) ? 1 : 0;
}

int KVI_GetLoaderUpdateInformation() {
  using namespace kvi::sysutil;
  const uint32_t version = KVI_GetSystemVersionEx();
  const bool admin = KVI_HasAdminPrivileg() != 0;
  if (version & kWindows2000) {
    if (IsRemoteSession()) return kLoaderRemote;
    if (version & kServerBits) return admin ? kLoaderServerAdmin : kLoaderServerNoAdmin;
    return admin || KVI_HasPowerUserPrivileg() ? kLoaderUpdate : kLoaderNoUpdate;
  }
  if (!(version & (kWindowsXp | kWindows2003))) return kLoaderUpdate;
  if (IsRemoteSession()) return kLoaderRemote;
  if (version & (kServerBits | kBlade)) return admin ? kLoaderServerAdmin : kLoaderServerNoAdmin;
  return admin ? kLoaderUpdate : kLoaderNoUpdate;
}
