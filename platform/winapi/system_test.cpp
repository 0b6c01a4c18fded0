// The operating system stand-in: version records by the script, the computer name, the groups
// of the token, and the system modules reached through the loader.
#include "winapi/system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "winapi/library.h"
#include "winapi/services.h"

namespace {

// The script is one instance for the whole process and its settings hold until changed, so it is
// cleared on both sides of a test; otherwise a platform or group list set here would alter the
// answers in the next test. Set turns the short keys into the script's full names through
// SystemSettingName.
class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override { kvi::ServiceScript::Instance().Clear(); }
  void TearDown() override { kvi::ServiceScript::Instance().Clear(); }
  void Set(const char* key, const char* value) {
    kvi::ServiceScript::Instance().Set(kvi::SystemSettingName(key), value);
  }
};

TEST_F(SystemTest, VersionRecordsAsTheScriptOffersThem) {
  Set("version", "4.10.2222");
  Set("platform", "1");
  Set("service", " A ");
  Set("suite", "0x200");
  OSVERSIONINFOEXA extended{};
  // The size field selects the record and must be filled before the call. The cast works because
  // both records begin with the same fields.
  extended.dwOSVersionInfoSize = sizeof extended;
  ASSERT_TRUE(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended)));
  EXPECT_EQ(extended.dwMajorVersion, 4u);
  EXPECT_EQ(extended.dwMinorVersion, 10u);
  EXPECT_EQ(extended.dwBuildNumber, 2222u);
  EXPECT_EQ(extended.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);
  // The blanks around the service text must survive, so the script's value is not trimmed on its
  // way into the record.
  EXPECT_STREQ(extended.szCSDVersion, " A ");
  EXPECT_EQ(extended.wSuiteMask, 0x200);
  EXPECT_EQ(extended.wProductType, VER_NT_WORKSTATION);

  // The call that just succeeded now fails, while the plain size still gets its answer: a caller
  // has to retry with the smaller record.
  Set("records", "plain");
  EXPECT_FALSE(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended)));
  OSVERSIONINFOA plain{};
  plain.dwOSVersionInfoSize = sizeof plain;
  EXPECT_TRUE(GetVersionExA(&plain));
  Set("records", "none");
  EXPECT_FALSE(GetVersionExA(&plain));
  plain.dwOSVersionInfoSize = 12;  // no record of that size
  // Offering both records again leaves the size of 12 as the only cause of the failure.
  Set("records", "extended");
  EXPECT_FALSE(GetVersionExA(&plain));
  // Five DWORDs and 128 characters make 20 + 128 = 148 bytes; three WORDs and two BYTEs add 8 for
  // 156. Padding or a wider type would break the choice by size.
  EXPECT_EQ(sizeof(OSVERSIONINFOA), 148u);
  EXPECT_EQ(sizeof(OSVERSIONINFOEXA), 156u);
}

TEST_F(SystemTest, ComputerNameAndRemoteSession) {
  // The marker shows that a failing call leaves the buffer alone.
  char name[16] = "#";
  DWORD size = 12;
  EXPECT_FALSE(GetComputerNameA(name, &size));  // "ARBEITSPLATZ" and its zero need 13
  EXPECT_EQ(size, 13u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
  EXPECT_STREQ(name, "#");
  // The size goes in and comes out: after a failure it counts the closing zero (13), after success
  // only the characters (12). It is therefore set to the full buffer again before the second call.
  size = sizeof name;
  EXPECT_TRUE(GetComputerNameA(name, &size));
  EXPECT_STREQ(name, "ARBEITSPLATZ");
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(GetSystemMetrics(SM_REMOTESESSION), 0);
  Set("remote", "1");
  EXPECT_NE(GetSystemMetrics(SM_REMOTESESSION), 0);
}

// The token's groups and the membership query give the same answer; the 95 family has no token.
TEST_F(SystemTest, TheGroupsOfTheUsersToken) {
  Set("groups", "users,powerusers");
  PSID admins = nullptr, power = nullptr;
  // Two sub-authorities, 32 and 544, name the administrators group; the count of 2 leaves the six
  // remaining arguments unused.
  ASSERT_TRUE(AllocateAndInitializeSid(&SECURITY_NT_AUTHORITY, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                       DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &admins));
  ASSERT_TRUE(AllocateAndInitializeSid(&SECURITY_NT_AUTHORITY, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                       DOMAIN_ALIAS_RID_POWER_USERS, 0, 0, 0, 0, 0, 0, &power));
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  DWORD size = 0;
  // The call without a buffer fails on purpose and yields the size for the block that the second
  // call fills.
  EXPECT_FALSE(GetTokenInformation(token, TokenGroups, nullptr, 0, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  std::string block(size, '\0');
  ASSERT_TRUE(GetTokenInformation(token, TokenGroups, block.data(), size, &size));
  const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(block.data());
  ASSERT_EQ(groups->GroupCount, 2u);
  // Groups is declared with a single entry, but GroupCount says how many there are, so the entries
  // are reached through a pointer.
  const SID_AND_ATTRIBUTES* entries = groups->Groups;
  EXPECT_FALSE(EqualSid(entries[0].Sid, power));
  EXPECT_TRUE(EqualSid(entries[1].Sid, power));

  HMODULE advapi = LoadLibraryA("advapi32.dll");
  ASSERT_NE(advapi, nullptr);
  auto check = reinterpret_cast<CheckTokenMembershipFunction>(
      GetProcAddress(advapi, "CheckTokenMembership"));
  ASSERT_NE(check, nullptr);
  // The flag starts as the opposite of the expected answer, so a call that succeeds without
  // writing it would be noticed. The return value only says that the query worked; membership is
  // in the flag.
  BOOL member = 1;
  EXPECT_TRUE(check(nullptr, admins, &member));
  EXPECT_FALSE(member);
  EXPECT_TRUE(check(nullptr, power, &member));
  EXPECT_TRUE(member);
  Set("checkfails", "1");
  EXPECT_FALSE(check(nullptr, power, &member));
  EXPECT_TRUE(FreeLibrary(advapi));

  Set("platform", "1");
  EXPECT_FALSE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  FreeSid(admins);
  FreeSid(power);
}

TEST_F(SystemTest, SystemModulesAbsentOrWithoutAFunction) {
  auto& script = kvi::ServiceScript::Instance();
  HMODULE wts = LoadLibraryA("Wtsapi32.dll");
  ASSERT_NE(wts, nullptr);
  EXPECT_NE(GetProcAddress(wts, "WTSFreeMemory"), nullptr);
  EXPECT_EQ(GetProcAddress(wts, "WTSOpenServerA"), nullptr);
  // The function is dropped while the module is already loaded, and the next lookup misses it:
  // GetProcAddress follows the script at each of these calls, not its state at loading.
  script.Set("missing wtsapi32 WTSFreeMemory", "");
  EXPECT_EQ(GetProcAddress(wts, "WTSFreeMemory"), nullptr);
  auto query = reinterpret_cast<WTSQuerySessionInformationFunction>(
      GetProcAddress(wts, "WTSQuerySessionInformationA"));
  ASSERT_NE(query, nullptr);
  Set("client", "ARBEITSPLATZ-07");
  char* client = nullptr;
  DWORD bytes = 0;
  ASSERT_TRUE(
      query(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, WTSClientName, &client, &bytes));
  EXPECT_STREQ(client, "ARBEITSPLATZ-07");
  // The byte count includes the closing zero: 15 characters and 1.
  EXPECT_EQ(bytes, 16u);
  // The text belongs to the caller. WTSFreeMemory can no longer be looked up here, so std::free
  // releases it.
  std::free(client);
  Set("client", "-");
  EXPECT_FALSE(
      query(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, WTSClientName, &client, &bytes));
  FreeLibrary(wts);
  script.Set("absent advapi32", "");
  EXPECT_EQ(LoadLibraryA("advapi32.dll"), nullptr);
}

}  // namespace
