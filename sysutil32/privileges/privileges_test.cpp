// Membership in the built-in groups over the ways the systems answer it, and the loader-update
// code of its table.
#include "sysutil32/privileges/privileges.h"

#include "sysutil32/exports.h"
#include "sysutil32/testing/system_testing.h"

namespace {

using PrivilegeTest = kvi::testing::SystemTest;

TEST_F(PrivilegeTest, MembershipByTheWayTheSystemAnswers) {
  struct Case {
    const char* system;
    const char* library;  // a setting that takes the membership query away, or null
    bool admin, power, users;
  };
  const Case cases[] = {
      {"version=5.1;groups=administrators,users", nullptr, true, false, true},
      {"version=5.1;groups=powerusers", nullptr, false, true, false},
      {"version=5.1;groups=users", nullptr, false, false, true},
      // Without the query nothing is granted on a guess, and nothing is shown.
      {"version=5.1;groups=administrators", "absent advapi32", false, false, false},
      {"version=5.1;groups=administrators", "missing advapi32 CheckTokenMembership", false, false,
       false},
      {"version=5.1;groups=administrators;checkfails=1", nullptr, false, false, false},
      {"version=5.1;groups=administrators;sidfails=1", nullptr, false, false, false},
      // NT 3 and 4 have no query: their token's groups answer.
      {"version=4.0;groups=administrators", "absent advapi32", true, false, false},
      {"version=3.51;groups=powerusers", "absent advapi32", false, true, false},
      // The 95 family has no token: no member of anything.
      {"platform=1;version=4.10;groups=administrators", nullptr, false, false, false},
  };
  for (const Case& c : cases) {
    kvi::ServiceScript::Instance().Clear();
    System(c.system);
    if (c.library) kvi::ServiceScript::Instance().Set(c.library, "");
    EXPECT_EQ(INT_HasPrivileg(1), c.admin) << c.system;
    EXPECT_EQ(INT_HasPrivileg(2), c.power) << c.system;
    EXPECT_EQ(INT_HasPrivileg(3), c.users) << c.system;
    EXPECT_EQ(KVI_HasAdminPrivileg(), c.admin ? 1 : 0) << c.system;
    EXPECT_EQ(KVI_HasPowerUserPrivileg(), c.power ? 1 : 0) << c.system;
  }
  EXPECT_TRUE(Journal().empty());
}

TEST_F(PrivilegeTest, TheLoaderUpdateCodeTable) {
  struct Case {
    const char* system;
    int code;
  };
  const Case cases[] = {
      {"version=5.0;remote=1;groups=administrators", 16},
      {"version=5.0;producttype=3;groups=administrators", 32},
      {"version=5.0;producttype=3;suite=0x80;groups=users", 64},
      {"version=5.0;producttype=1;groups=powerusers", 1},  // a power user on 5.0
      {"version=5.0;producttype=1;groups=administrators", 1},
      {"version=5.0;producttype=1;groups=users", 2},
      {"version=4.0;groups=users", 1},  // neither 5.1 nor 5.2
      {"platform=1;version=4.90;groups=users", 1},
      {"version=5.1;remote=1;groups=administrators", 16},
      {"version=5.2;producttype=3;suite=0x400;groups=administrators", 32},
      {"version=5.2;producttype=3;groups=users", 64},
      {"version=5.1;producttype=1;groups=powerusers", 2},  // the same user on 5.1
      {"version=5.1;producttype=1;groups=administrators", 1},
  };
  for (const Case& c : cases) {
    kvi::ServiceScript::Instance().Clear();
    System(c.system);
    EXPECT_EQ(KVI_GetLoaderUpdateInformation(), c.code) << c.system;
  }
}

}  // namespace
