#include "feecalc32/billing_masks/legal_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "winapi/registry.h"
#include "winapi/testing.h"

using namespace kvi;
using Zeilen = std::vector<std::string>;

namespace {

constexpr const char* kRegistry =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kalvinta GmbH\\Nordavel\\Options]\n"
    "\"MappingRoot\"=sz:C:\\KVI\n";

// The list of legal forms filled on a mask, with the registry and STAMM.INI as given ("" for
// none), the list holding `vorher` first.
Zeilen FormenFuellen(const std::string& registry, const std::string& ini,
                     const Zeilen& vorher = {}) {
  kvi::testing::TestRoot root;
  if (!registry.empty()) root.Put("registry.txt", registry);
  if (!ini.empty()) root.Put("KVI/BIN32/STAMM.INI", ini);
  CKVI_Window mask;
  mask.AddField(1, FieldKind::List);
  TListBox* liste = FieldInfo(&mask, 0, 1).List();
  for (const std::string& z : vorher) liste->AddString(z.c_str());
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "25,1"), 0);
  return liste->Items();
}

TEST(KaViKorListenFuellen, Mode25ListsTheLegalFormsOfTheIni) {
  EXPECT_EQ(FormenFuellen(kRegistry, "[Beteilform]\r\n0=GmbH\r\n1=AG\r\n2=KG\r\n3=\r\n4=OHG\r\n"),
            (Zeilen{" 1=GmbH", " 2=AG", " 3=KG"}));
  EXPECT_EQ(FormenFuellen(kRegistry, "[Beteilform]\n0=e.V.\n", {"alt"}),
            (Zeilen{"alt", " 1=e.V."}));
  // "short,long": the short form at 3 up to column 99, the comma and the long form from 100.
  EXPECT_EQ(FormenFuellen(kRegistry, "[Beteilform]\n0=GbR,Gesellschaft bürgerlichen Rechts\n"),
            Zeilen{" 1=GbR" + std::string(94, ' ') + ",Gesellschaft bürgerlichen Rechts"});
  // A value of more than 44 characters is cut there.
  EXPECT_EQ(FormenFuellen(kRegistry, "[Beteilform]\n0=" + std::string(50, 'x') + "\n"),
            Zeilen{" 1=" + std::string(44, 'x')});
}

TEST(KaViKorListenFuellen, Mode25NumbersNinetyNineEntriesAtMost) {
  std::string ini = "[Beteilform]\n";
  for (int i = 0; i <= 120; ++i) ini += std::to_string(i) + "=Form " + std::to_string(i) + "\n";
  const Zeilen zeilen = FormenFuellen(kRegistry, ini);
  ASSERT_EQ(zeilen.size(), 99u);
  EXPECT_EQ(zeilen[8], " 9=Form 8");
  EXPECT_EQ(zeilen[98], "99=Form 98");
}

TEST(KaViKorListenFuellen, Mode25WithoutRegistryIniOrSectionLeavesTheList) {
  const std::string ini = "[Beteilform]\n0=GmbH\n";
  EXPECT_EQ(FormenFuellen("", ini, {"alt"}), Zeilen{"alt"});
  EXPECT_EQ(FormenFuellen(kRegistry, "", {"alt"}), Zeilen{"alt"});
  EXPECT_EQ(FormenFuellen(kRegistry, "[MB Gegner]\n0=GmbH\n", {"alt"}), Zeilen{"alt"});
}

}  // namespace
