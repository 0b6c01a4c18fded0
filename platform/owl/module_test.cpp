/*
 * Checks that resources registered under an instance handle can be read back, both through the C
 * function LoadStringA and through module objects on that handle. The handle comes from the
 * address of a function in the test program itself, so no second library has to be loaded.
 * Registering replaces what the same handle held before, so each test that reads resources
 * registers its own set first.
 */
#include "owl/module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

int AnchorA() {
  return 1;
}
int AnchorB() {
  return 2;
}

HINSTANCE TestInstance() {
  return kvi::InstanceOf(reinterpret_cast<const void*>(&AnchorA));
}

TEST(Module, InstanceIsTheLoadAddressOfTheFile) {
  HINSTANCE a = TestInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(kvi::InstanceOf(reinterpret_cast<const void*>(&AnchorB)), a);
  EXPECT_NE(kvi::InstanceOf(reinterpret_cast<const void*>(&std::free)), a);  // the C library
  EXPECT_EQ(kvi::InstanceOf(nullptr), nullptr);
}

TEST(Module, LoadStringFromTheStringTable) {
  kvi::RegisterResources(TestInstance(), {{}, {{102, "Hauptverhandlung - AG|Fortsetzung"}}, {}});
  struct Case {
    HINSTANCE instance;
    unsigned id;
    int size;
    int copied;
    const char* text;
  };
  const Case cases[] = {
      {TestInstance(), 102, 100, 33, "Hauptverhandlung - AG|Fortsetzung"},
      {TestInstance(), 102, 5, 4, "Haup"},  // cut to the buffer
      {TestInstance(), 103, 100, 0, ""},    // no such string
      {nullptr, 102, 100, 0, ""},           // no such library
  };
  for (const Case& c : cases) {
    // Starting from "alt" shows that a failed look-up also overwrites the buffer, with an empty
    // string.
    char buffer[100] = "alt";
    EXPECT_EQ(LoadStringA(c.instance, c.id, buffer, c.size), c.copied) << c.id << " " << c.size;
    EXPECT_STREQ(buffer, c.text);
  }
  // The string exists, but with a null buffer nothing counts as copied.
  EXPECT_EQ(LoadStringA(TestInstance(), 102, nullptr, 10), 0);
}

TEST(Module, ModuleFindsTheResourcesOfItsInstance) {
  kvi::RegisterResources(TestInstance(),
                         {{{3, "", {{131, TControlKind::Static, "Gegenstandswert:"}}}},
                          {{108, "Verfahren vor den Sozialgerichten"}},
                          {9, 27}});
  // Counted before and after the block, so the destructors of both modules are tested as well as
  // their constructors.
  EXPECT_EQ(TModule::CountOn(TestInstance()), 0);
  {
    TModule module(nullptr, TestInstance());
    TModule other("zweites", TestInstance());
    EXPECT_EQ(TModule::CountOn(TestInstance()), 2);
    EXPECT_EQ(module.GetInstance(), TestInstance());
    ASSERT_TRUE(module.FindDialog(3));
    EXPECT_EQ(module.FindDialog(3)->controls.at(0).text, "Gegenstandswert:");
    EXPECT_EQ(module.FindDialog(6), nullptr);
    EXPECT_TRUE(module.HasBitmap(27));
    EXPECT_FALSE(module.HasBitmap(13));
    char text[40];
    EXPECT_EQ(module.LoadString(108, text, sizeof text), 33);
    TModule nowhere(nullptr, nullptr);
    EXPECT_EQ(nowhere.FindDialog(3), nullptr);
  }
  EXPECT_EQ(TModule::CountOn(TestInstance()), 0);
}

}  // namespace
