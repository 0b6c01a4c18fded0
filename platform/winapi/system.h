// The operating system as the workstation tools ask it: the version records, system metrics,
// the computer name, the groups of the user's token and the terminal-server session with its
// client name. Nothing here reads the real machine: every answer comes from the system script,
// settings that hold until they are changed (winapi/services.h, names "system KEY"):
//
//   version      "MAJOR.MINOR[.BUILD]" (5.1.2600)      platform  1 (95 family) or 2 (NT)
//   service      the service text ("Service Pack 3")   producttype  1 workstation, 2 domain
//   suite        the suite mask (0x200 personal, ...)               controller, 3 server
//   records      extended (both records), plain (only the plain one) or none
//   groups       the built-in groups of the user, among administrators, powerusers, users
//   remote       1 in a terminal-server session        computer  the computer name (ARBEITSPLATZ)
//   client       the terminal client's name; "-" makes the query fail
//   checkfails   1: CheckTokenMembership fails         sidfails  1: no SID can be built
//
// The system modules "advapi32.dll" (CheckTokenMembership) and "Wtsapi32.dll"
// (WTSQuerySessionInformationA, WTSFreeMemory) are reached through the loader (winapi/library.h),
// which answers for them from this file without a library file; the script can leave them out
// or drop a function ("library advapi32 absent", "library wtsapi32 without WTSFreeMemory").
#pragma once

#include <string>

#include "winapi/machine.h"
#include "winapi/winapi.h"

using WORD = uint16_t;
using HANDLE = void*;
using PSID = void*;

// The version records, plain (148 bytes) and extended (156 bytes), told apart by their size.
struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  char szCSDVersion[128];
};
struct OSVERSIONINFOEXA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  char szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};

constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
constexpr BYTE VER_NT_WORKSTATION = 1;
constexpr BYTE VER_NT_DOMAIN_CONTROLLER = 2;
constexpr BYTE VER_NT_SERVER = 3;
constexpr WORD VER_SUITE_ENTERPRISE = 0x0002;
constexpr WORD VER_SUITE_DATACENTER = 0x0080;
constexpr WORD VER_SUITE_PERSONAL = 0x0200;
constexpr WORD VER_SUITE_BLADE = 0x0400;

constexpr int SM_REMOTESESSION = 0x1000;
constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;
constexpr LONG ERROR_INSUFFICIENT_BUFFER = 122;
constexpr LONG ERROR_CALL_NOT_IMPLEMENTED = 120;

// Security identifiers of the built-in groups.
struct SID_IDENTIFIER_AUTHORITY {
  BYTE Value[6];
};
constexpr SID_IDENTIFIER_AUTHORITY SECURITY_NT_AUTHORITY = {{0, 0, 0, 0, 0, 5}};
constexpr DWORD SECURITY_BUILTIN_DOMAIN_RID = 32;
constexpr DWORD DOMAIN_ALIAS_RID_ADMINS = 544;
constexpr DWORD DOMAIN_ALIAS_RID_USERS = 545;
constexpr DWORD DOMAIN_ALIAS_RID_POWER_USERS = 547;
constexpr DWORD TOKEN_QUERY = 0x0008;

struct SID_AND_ATTRIBUTES {
  PSID Sid;
  DWORD Attributes;
};
struct TOKEN_GROUPS {
  DWORD GroupCount;
  SID_AND_ATTRIBUTES Groups[1];
};
enum TOKEN_INFORMATION_CLASS { TokenUser = 1, TokenGroups = 2 };

// The terminal-server session information.
inline HANDLE const WTS_CURRENT_SERVER_HANDLE = nullptr;
constexpr DWORD WTS_CURRENT_SESSION = 0xFFFFFFFF;
constexpr int WTSClientName = 10;

extern "C" {
// Fills the plain or the extended record, by its dwOSVersionInfoSize; false when the script
// offers no such record (ERROR_INVALID_PARAMETER).
BOOL GetVersionExA(OSVERSIONINFOA* info);
// SM_REMOTESESSION: nonzero in a terminal-server session; 0 for every other index.
int GetSystemMetrics(int index);

BOOL AllocateAndInitializeSid(const SID_IDENTIFIER_AUTHORITY* authority, BYTE count, DWORD sub0,
                              DWORD sub1, DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5,
                              DWORD sub6, DWORD sub7, PSID* sid);
void* FreeSid(PSID sid);
BOOL EqualSid(PSID a, PSID b);
HANDLE GetCurrentProcess();
// The process token; fails on the Windows 95 family, which has none.
BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
// TokenGroups: the SIDs of the user's built-in groups. With too small a buffer false with
// ERROR_INSUFFICIENT_BUFFER and the size needed.
BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* information,
                         DWORD length, DWORD* returned);
}

namespace kvi {
// The setting of the system script that holds `key` ("version" as "system version"); the
// computer name is the machine's own setting "computer name" (winapi/machine.h).
std::string SystemSettingName(const std::string& key);
}  // namespace kvi

// What the system modules offer, reached by name through GetProcAddress.
using CheckTokenMembershipFunction = BOOL (*)(HANDLE token, PSID sid, BOOL* isMember);
using WTSQuerySessionInformationFunction = BOOL (*)(HANDLE server, DWORD session, int kind,
                                                    char** buffer, DWORD* bytes);
using WTSFreeMemoryFunction = void (*)(void* memory);
