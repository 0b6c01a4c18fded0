// The notary library loads with every symbol bound, and its plain functions stay inside it.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(Exports, LoadsBoundAndKeepsItsFeeFunctionsInside) {
  void* library = dlopen(KVI_LIB_DIR "/libcostcalc32.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const char* inside[] = {"GebuehrenKostO_ALT",  "GebuehrenKostO_EUR", "GebuehrenGNotKG",
                          "GebuehrenVerwahrung", "Ermaessigung144",    "Ermaessigung91"};
  for (const char* name : inside) EXPECT_EQ(dlsym(library, name), nullptr) << name;
  dlclose(library);
}

}  // namespace
