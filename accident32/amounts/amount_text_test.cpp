// The amount texts of the accident library beside those of the enforcement library, which
// exports the same name with another threshold: both libraries loaded into one process, the
// enforcement library first and its symbols global, as a host may load them. Each keeps its own
// texts, and the accident library's interest still rounds through its own.
#include "accident32/amounts/amount_text.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "accident32/testing/accident_testing.h"
#include "accident32/testing/base_rates.h"
#include "platform/winapi/winapi.h"

using namespace unfall_test;

namespace {

using Ohnepunkt = BOOL (*)(char*, int, double, int);
using Maskenfunktion = int (*)(CKVI_Window*, int, const char*);

class BeideBibliotheken : public ::testing::Test {
 protected:
  void SetUp() override {
    zv_ = dlopen((std::string(KVI_LIB_DIR) + "/libenforce32.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(zv_, nullptr) << dlerror();
    unf_ = dlopen((std::string(KVI_LIB_DIR) + "/libaccident32.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(unf_, nullptr) << dlerror();
  }
  void TearDown() override {
    if (unf_) dlclose(unf_);
    if (zv_) dlclose(zv_);
  }
  template <class F>
  F Symbol(void* bibliothek, const char* name) {
    return reinterpret_cast<F>(dlsym(bibliothek, name));
  }
  void* zv_ = nullptr;
  void* unf_ = nullptr;
};

// The text, or "false" with the destination untouched.
std::string Text(Ohnepunkt f, int width, double value, int decimals) {
  char text[32];
  std::memset(text, 'X', sizeof text);
  if (!f(text, width, value, decimals))
    return std::string(text, sizeof text) == std::string(sizeof text, 'X') ? "false"
                                                                           : "false, geändert";
  return text;
}

TEST_F(BeideBibliotheken, EachKeepsItsOwnAmountText) {
  struct Case {
    double value;
    int width;
    int decimals;
    const char* unfall;  // accident32
    const char* zv;      // enforce32
  };
  const std::vector<Case> cases = {
      {1234.5, 10, 2, "   1234,50", "   1234,50"},  // from 1000 on both print it themselves
      {1234.5, 6, 2, "false", "false"},             // too wide: nothing written
      {1234.5678, 12, 3, "    1234,568", "    1234,568"},
      {12.345, 8, 3, "  12,345", "  12,345"},
      {0, 6, 2, "  0,00", "  0,00"},
      {-12.3, 8, 2, "  -12,30", "  -12,30"},
      // Below 1000, negatives included, the office core's text with its thousands points.
      {-2500, 10, 2, " -2.500,00", "  -2500,00"},
      {-1500, 8, 2, "false", "-1500,00"},  // "-1.500,00" does not fit
      {999.999, 10, 2, "  1.000,00", "   1000,00"},
      {999.5, 5, 2, "false", "false"},
      {1000, 10, 0, "      1000", "      1000"},  // no decimals, no comma
  };
  const auto unfall = Symbol<Ohnepunkt>(unf_, "DoubleToStringOhnePunkt");
  const auto zv = Symbol<Ohnepunkt>(zv_, "DoubleToStringOhnePunkt");
  ASSERT_TRUE(unfall && zv && unfall != zv);
  for (const Case& c : cases) {
    EXPECT_EQ(Text(unfall, c.width, c.value, c.decimals), c.unfall) << c.value << " " << c.width;
    EXPECT_EQ(Text(zv, c.width, c.value, c.decimals), c.zv) << c.value << " " << c.width;
  }
}

TEST_F(BeideBibliotheken, TheAccidentInterestRoundsThroughItsOwnText) {
  UnfallBuero buero(Buero() + Basiszinsen());
  buero.Double(1, 5);
  buero.Double(2, 10000);
  buero.Date(3, Tag("15.11.2022"));
  buero.Date(4, Tag("16.08.2024"));
  buero.Double(5, 0);
  const auto zins = Symbol<Maskenfunktion>(unf_, "KaViUnfZins");
  ASSERT_NE(zins, nullptr);
  EXPECT_EQ(zins(buero.Mask(), 0, "1,2,3,4,5"), 0);
  EXPECT_NEAR(buero.DoubleOf(5), 1327.59, 1e-9);  // as in the interest tests
}

// The cent rounding of the accident library: once on the decimal value, a negative amount as its
// absolute value.
TEST(Abrunden, CentsOnce) {
  struct Case {
    double value;
    double expected;
  };
  const std::vector<Case> cases = {
      {1234.345, 1234.35}, {1234.3449, 1234.34}, {1234.3444, 1234.34},  {-1.235, -1.24},
      {0.005, 0.01},       {999.9996, 1000.00},  {-2500.004, -2500.00}, {0, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(kvi::unfall::Abrunden(c.value), c.expected, 1e-9) << c.value;
}

}  // namespace
