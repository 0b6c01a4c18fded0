#include "common/call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maskwin3/maskwin3.h"

namespace {

// The enabled state of fields 1 to 6.
std::vector<bool> Frei(CKVI_Window& mask) {
  std::vector<bool> frei;
  for (int feld = 1; feld <= 6; ++feld)
    frei.push_back(mask.Field(feld)->control->IsWindowEnabled());
  return frei;
}

// The fields from one item's field to the other's are switched; an item that names no field of
// the mask (empty, 0, a field the mask lacks) bounds no range: it stretched the range from the
// mask's first field or to its last, so only the named field is switched, and with both bounds
// naming none nothing.
TEST(AufrufSperren, TheRangeOfTheNamedFieldsOnly) {
  struct Fall {
    const char* args;
    std::vector<bool> frei;
  };
  const Fall faelle[] = {
      {"0,3,5", {true, true, false, false, false, true}},
      {"0,,5", {true, true, true, true, false, true}},
      {"0,3,", {true, true, false, true, true, true}},
      {"0,,", {true, true, true, true, true, true}},
      // Field 0 and field 65524 (-12) are none of the mask's.
      {"0,0,5", {true, true, true, true, false, true}},
      {"0,3,-12", {true, true, false, true, true, true}},
  };
  for (const Fall& f : faelle) {
    CKVI_Window mask;
    for (int feld = 1; feld <= 6; ++feld) mask.AddField(feld, FieldKind::Text, 10);
    kvi::Aufruf(&mask, kvi::Args(f.args)).Sperren(1, 2, 0);
    EXPECT_EQ(Frei(mask), f.frei) << f.args;
  }
}

}  // namespace
