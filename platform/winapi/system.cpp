/*
 * Answers questions about the Windows version, the session, the user's groups and the process
 * token from the service script's settings. Setting and Number read them anew at each call, so a
 * changed setting counts from the next call on. Group membership can be learnt in two ways that
 * share UserGroups: CheckTokenMembership compares one SID, while OpenProcessToken followed by
 * GetTokenInformation hands out the list for use with EqualSid. CheckTokenMembership and the WTS
 * functions are local here and are reached through the loader, where they are registered at
 * start-up.
 */
#include "winapi/system.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <vector>

#include "winapi/library.h"
#include "winapi/services.h"

namespace {

// A security identifier: revision, authority and up to eight sub-authorities.
struct Sid {
  BYTE revision = 1;
  BYTE count = 0;
  SID_IDENTIFIER_AUTHORITY authority{};
  // Entries from `count` on stay zero and are not compared by EqualSid.
  DWORD sub[8] = {};
};

std::string Setting(const char* key, const char* fallback) {
  return kvi::ServiceScript::Instance().Setting(kvi::SystemSettingName(key), fallback);
}

long Number(const char* key, long fallback) {
  std::string text = Setting(key, "");
  // Base 0 lets a setting be written in decimal, hex or octal: "16", "0x10" and "020" all give 16.
  return text.empty() ? fallback : std::strtol(text.c_str(), nullptr, 0);
}

bool IsWindows95Family() {
  return Number("platform", VER_PLATFORM_WIN32_NT) == VER_PLATFORM_WIN32_WINDOWS;
}

// The user's built-in groups by their alias numbers.
std::vector<DWORD> UserGroups() {
  std::vector<DWORD> groups;
  std::stringstream list(Setting("groups", "users"));
  std::string group;
  // Names must match exactly, blanks included: "administrators, users" gives only the
  // administrators, because the second name starts with a blank. Unknown names are skipped.
  while (std::getline(list, group, ',')) {
    if (group == "administrators") groups.push_back(DOMAIN_ALIAS_RID_ADMINS);
    if (group == "powerusers") groups.push_back(DOMAIN_ALIAS_RID_POWER_USERS);
    if (group == "users") groups.push_back(DOMAIN_ALIAS_RID_USERS);
  }
  return groups;
}

bool IsBuiltinGroup(const Sid& sid, DWORD alias) {
  Sid group;
  group.count = 2;
  group.authority = SECURITY_NT_AUTHORITY;
  group.sub[0] = SECURITY_BUILTIN_DOMAIN_RID;
  group.sub[1] = alias;
  // EqualSid takes pointers to non-const but only reads, so casting the const away changes
  // nothing.
  return EqualSid(const_cast<Sid*>(&sid), &group);
}

// The process token: one object, the only token handed out.
int processToken = 0;

BOOL CheckTokenMembership(HANDLE token, PSID sid, BOOL* isMember) {
  // A null token stands for the current user. A nonzero "checkfails" makes the check itself fail,
  // which differs from a successful check that answers "no member".
  if (!sid || !isMember || (token && token != &processToken) || Number("checkfails", 0) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  *isMember = 0;
  for (DWORD alias : UserGroups())
    if (IsBuiltinGroup(*static_cast<Sid*>(sid), alias)) *isMember = 1;
  return 1;
}

BOOL WTSQuerySessionInformationA(HANDLE, DWORD, int kind, char** buffer, DWORD* bytes) {
  const std::string client = Setting("client", "");
  // The client name "-" makes the query fail, while an empty one succeeds with an empty text and a
  // length of 1 for the closing zero.
  if (!buffer || !bytes || kind != WTSClientName || client == "-") {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  *bytes = static_cast<DWORD>(client.size() + 1);
  *buffer = static_cast<char*>(std::malloc(client.size() + 1));
  std::memcpy(*buffer, client.c_str(), client.size() + 1);
  return 1;
}

void WTSFreeMemory(void* memory) {
  // The buffer comes from malloc above, so it must go back through free and not delete.
  std::free(memory);
}

}  // namespace

extern "C" {

BOOL GetVersionExA(OSVERSIONINFOA* info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string records = Setting("records", "extended");
  const bool extended = info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA);
  const bool plain = info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOA);
  // The caller's size field tells which record it passed and must be set beforehand. "records"
  // limits what is accepted: "extended" allows both sizes, "none" neither, any other value only
  // the plain record.
  if (records == "none" || (extended && records != "extended") || (!extended && !plain)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  unsigned major = 5, minor = 1, build = 2600;
  // Parts missing from the setting keep the values above: "6.1" gives 6, 1 and build 2600.
  std::sscanf(Setting("version", "5.1.2600").c_str(), "%u.%u.%u", &major, &minor, &build);
  info->dwMajorVersion = major;
  info->dwMinorVersion = minor;
  info->dwBuildNumber = build;
  info->dwPlatformId = static_cast<DWORD>(Number("platform", VER_PLATFORM_WIN32_NT));
  std::snprintf(info->szCSDVersion, sizeof info->szCSDVersion, "%s",
                Setting("service", "").c_str());
  if (extended) {
    // The longer record begins with the plain one's fields. Writing past them is allowed only
    // because the size check showed that the caller's memory reaches that far.
    auto* ex = reinterpret_cast<OSVERSIONINFOEXA*>(info);
    ex->wServicePackMajor = 0;
    ex->wServicePackMinor = 0;
    ex->wSuiteMask = static_cast<WORD>(Number("suite", 0));
    ex->wProductType = static_cast<BYTE>(Number("producttype", VER_NT_WORKSTATION));
    ex->wReserved = 0;
  }
  return 1;
}

int GetSystemMetrics(int index) {
  return index == SM_REMOTESESSION ? static_cast<int>(Number("remote", 0)) : 0;
}

BOOL AllocateAndInitializeSid(const SID_IDENTIFIER_AUTHORITY* authority, BYTE count, DWORD sub0,
                              DWORD sub1, DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5,
                              DWORD sub6, DWORD sub7, PSID* sid) {
  // The limit of 8 guards the copy into the fixed array below.
  if (!authority || !sid || count > 8 || Number("sidfails", 0) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto* made = new Sid;
  made->count = count;
  made->authority = *authority;
  const DWORD subs[8] = {sub0, sub1, sub2, sub3, sub4, sub5, sub6, sub7};
  std::copy(subs, subs + count, made->sub);
  *sid = made;
  return 1;
}

void* FreeSid(PSID sid) {
  // Only for SIDs made by AllocateAndInitializeSid; those from GetTokenInformation lie inside the
  // caller's buffer and must not be deleted singly.
  delete static_cast<Sid*>(sid);
  return nullptr;
}

BOOL EqualSid(PSID a, PSID b) {
  if (!a || !b) return 0;
  const auto* x = static_cast<const Sid*>(a);
  const auto* y = static_cast<const Sid*>(b);
  // The counts are compared first, so that the last comparison covers the same number of
  // sub-authorities on both sides.
  return x->count == y->count &&
         std::memcmp(x->authority.Value, y->authority.Value, sizeof x->authority.Value) == 0 &&
         std::memcmp(x->sub, y->sub, x->count * sizeof(DWORD)) == 0;
}

HANDLE GetCurrentProcess() {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}

BOOL OpenProcessToken(HANDLE, DWORD, HANDLE* token) {
  // With the platform set to the Windows 95 family there is no token to open, so callers have to
  // manage without one.
  if (!token || IsWindows95Family()) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return 0;
  }
  *token = &processToken;
  return 1;
}

BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* information,
                         DWORD length, DWORD* returned) {
  if (token != &processToken || kind != TokenGroups || !returned) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The groups' table and their SIDs behind it, in one block.
  const std::vector<DWORD> groups = UserGroups();
  // TOKEN_GROUPS already holds one entry, so three groups add two more. Without the empty case,
  // size() - 1 would wrap round to a huge number.
  const std::size_t table =
      sizeof(TOKEN_GROUPS) + (groups.empty() ? 0 : groups.size() - 1) * sizeof(SID_AND_ATTRIBUTES);
  const std::size_t needed = table + groups.size() * sizeof(Sid);
  *returned = static_cast<DWORD>(needed);
  // The needed size is reported before this check, so a caller can ask with a null buffer,
  // allocate that many bytes and call again.
  if (!information || length < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  auto* result = static_cast<TOKEN_GROUPS*>(information);
  auto* sids = reinterpret_cast<Sid*>(static_cast<char*>(information) + table);
  result->GroupCount = static_cast<DWORD>(groups.size());
  SID_AND_ATTRIBUTES* entries = result->Groups;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // The SIDs are built inside the caller's block and the entries point to them, so they live as
    // long as the buffer and need no release of their own.
    Sid* sid = new (&sids[i]) Sid;
    sid->count = 2;
    sid->authority = SECURITY_NT_AUTHORITY;
    sid->sub[0] = SECURITY_BUILTIN_DOMAIN_RID;
    sid->sub[1] = groups[i];
    entries[i] = SID_AND_ATTRIBUTES{sid, 0};
  }
  return 1;
}

}  // extern "C"

namespace {

// The functions of the system modules "advapi32" and "wtsapi32", found through the loader.
const bool kSecurityFunctionsRegistered = [] {
  // The constant exists so that its initialiser runs these registrations at start-up. FARPROC
  // drops the signature; a caller must cast back to the exact one.
  kvi::RegisterSystemFunction("advapi32", "CheckTokenMembership",
                              reinterpret_cast<FARPROC>(&CheckTokenMembership));
  kvi::RegisterSystemFunction("wtsapi32", "WTSQuerySessionInformationA",
                              reinterpret_cast<FARPROC>(&WTSQuerySessionInformationA));
  kvi::RegisterSystemFunction("wtsapi32", "WTSFreeMemory",
                              reinterpret_cast<FARPROC>(&WTSFreeMemory));
  return true;
}();

}  // namespace

namespace kvi {

std::string SystemSettingName(const std::string& key) {
  // "groups" is stored as "system groups"; only "computer" has a name of its own, "computer name".
  return key == "computer" ? "computer name" : "system " + key;
}

}  // namespace kvi
