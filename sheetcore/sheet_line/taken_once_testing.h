// The test of a step that takes items into a sheet (taken_once.h), one loop for every step: the
// step called once (its figures checked), again with the same selection, and again after the
// host's list was filled afresh from the records (its marks lost, the same items selected): each
// repeated call leaves the whole state as the first call left it (the sheet, the other lists
// the step writes, the record-number arrays and counts, the tables) and shows the box that says
// nothing new was found. Where a case selects a new item beside the old ones, only that one goes
// in.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "winapi/journal.h"

namespace kvi::testing {

// Everything a taking step can change, as texts, to be compared whole.
using Stand = std::vector<std::string>;

// One taking step in its masks.
class TakingScene {
 public:
  virtual ~TakingScene() = default;
  // The step with the selection as it stands; its result.
  virtual int Call() = 0;
  // The figures after the first call.
  virtual void CheckFirst() = 0;
  // The whole state: sheet lines, lists written, arrays, counts, table rows.
  virtual Stand State() = 0;
  // The host fills its list afresh from the records and the user selects the same items.
  virtual void RefillList() = 0;
  // The user selects one new item beside the old ones (false: the case has none); the sheet's
  // state after the call is checked by CheckNewItem.
  virtual bool SelectNewItem() { return false; }
  virtual void CheckNewItem(const Stand& before, const Stand& after) {
    (void)before;
    (void)after;
  }
};

// The maker of a case's scene, with the arguments of its constructor.
template <class Scene, class... A>
std::function<std::unique_ptr<TakingScene>()> MakeScene(A... a) {
  return [=] { return std::make_unique<Scene>(a...); };
}

struct TakingCase {
  const char* name;
  std::function<std::unique_ptr<TakingScene>()> make;
  // The box of a call that finds nothing new (as the journal shows it).
  std::string box;
};

// The field [start, start + width) of the first sheet line of `code` in a state (the sheet's lines
// stand first; the code at 75), and the number of lines of `code`.
inline std::string FieldOfFirst(const Stand& stand, const std::string& code, int start, int width) {
  for (const std::string& z : stand)
    if (z.size() >= 80 && z.compare(75, code.size(), code) == 0) return z.substr(start, width);
  return "";
}
inline int CountOf(const Stand& stand, const std::string& code) {
  int n = 0;
  for (const std::string& z : stand) n += z.size() >= 80 && z.compare(75, code.size(), code) == 0;
  return n;
}

inline std::string NothingNewBox(const std::string& text) {
  return "Box [Systemmeldung] " + text + " -> OK";
}

inline void RunTakingCases(const std::vector<TakingCase>& cases) {
  for (const TakingCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TakingScene> s = c.make();
    const int result = s->Call();
    s->CheckFirst();
    const Stand once = s->State();

    Journal::Instance().Clear();
    EXPECT_EQ(result, s->Call()) << c.name << ": again";
    EXPECT_EQ(once, s->State()) << c.name << ": again with the same selection";
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.name;

    s->RefillList();
    Journal::Instance().Clear();
    EXPECT_EQ(result, s->Call()) << c.name << ": after the list was filled afresh";
    EXPECT_EQ(once, s->State()) << c.name << ": after the list was filled afresh";
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box}) << c.name;

    if (s->SelectNewItem()) {
      Journal::Instance().Clear();
      EXPECT_EQ(result, s->Call()) << c.name << ": a new item beside the old";
      EXPECT_TRUE(Journal::Instance().Lines().empty()) << c.name;
      s->CheckNewItem(once, s->State());
    }
  }
}

}  // namespace kvi::testing
