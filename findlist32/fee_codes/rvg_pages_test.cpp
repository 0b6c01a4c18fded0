// The RVG fee-code lists on catalogues of four versions whose numbers carry each flag: the
// procedure type and version taken off the host's text (a short text reads as blanks), the
// catalogue and terms by version, the rows each procedure type lists, the two module-wide
// texts kept for a later list without text, and the "~" result of RVG.
#include "findlist32/fee_codes/rvg_pages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::Select;

constexpr const char* kRvg =
    "table GEBRVG\n"
    "D_KUERZ_RVG=3100 D_KOMM_RVG=Verfahrensgebühr D_ZIVIL_RVG=01 D_GEBU_RVG=01\n"
    "D_KUERZ_RVG=4100 D_KOMM_RVG=Grundgebühr D_STRAFE_RVG=01 D_RAHMEN_RVG=01\n"
    "D_KUERZ_RVG=4104 D_KOMM_RVG=Verfahren D_STRAFE_RVG=01 D_GEBU_RVG=01\n"
    "table GEBRVG3\n"
    "D_KUERZ_RVG3=2100 D_KOMM_RVG3=Beratung D_BERATUNG_RVG3=01 D_PAUS_RVG3=01\n"
    "D_KUERZ_RVG3=3100 D_KOMM_RVG3=Verfahrensgebühr D_ZIVIL_RVG3=01 D_GEBU_RVG3=01\n"
    "D_KUERZ_RVG3=3102 D_KOMM_RVG3=Sozialgericht D_ZIVIL_RVG3=01 D_SOZ_RVG3=01 "
    "D_RAHMEN_RVG3=01\n"
    "D_KUERZ_RVG3=4100 D_KOMM_RVG3=Grundgebühr D_STRAFE_RVG3=01 D_RAHMEN_RVG3=01\n"
    "D_KUERZ_RVG3=4104 D_KOMM_RVG3=Verfahren D_STRAFE_RVG3=01 D_GEBU_RVG3=01\n"
    "D_KUERZ_RVG3=4141 D_KOMM_RVG3=Pflichtverteidiger D_STRAFE_RVG3=01 D_PFLICHT_RVG3=01 "
    "D_PAUS_RVG3=01\n"
    "D_KUERZ_RVG3=4142 D_KOMM_RVG3=Einziehung D_STRAFE_RVG3=01 D_PAUS_RVG3=01\n"
    "D_KUERZ_RVG3=7002 D_KOMM_RVG3=Post D_ZIVIL_RVG3=01 D_STRAFE_RVG3=01 D_PAUS_RVG3=01\n"
    "table GEBRVG4\n"
    "D_KUERZ_RVG4=1008 D_KOMM_RVG4=Erhöhung D_ZIVIL_RVG4=01 D_GEBU_RVG4=01\n"
    "D_KUERZ_RVG4=31001\n"
    "table SGEBRVG4\n"
    "D_KUERZS_RVG4=S1 D_KOMMS_RVG4=Klage D_TEILS_RVG4=1\n"
    "D_KUERZS_RVG4=S3 D_KOMMS_RVG4=Mahnung D_TEILS_RVG4=3\n"
    "table GEBRVG5\n"
    "D_KUERZ_RVG5=3100 D_KOMM_RVG5=Verfahrensgebühr D_ZIVIL_RVG5=01 D_GEBU_RVG5=01\n"
    "D_KUERZ_RVG5=4100 D_KOMM_RVG5=Grundgebühr D_STRAFE_RVG5=01 D_RAHMEN_RVG5=01\n";

class RvgPages : public ::testing::Test {
 protected:
  ListenBuero buero_{kRvg};
};

TEST_F(RvgPages, ProcedureTypeAndVersionFromTheStartText) {
  struct Case {
    const char* liste;
    std::optional<std::string> text;
    std::string nachher;  // the host's text after the call (also the start key)
    const char* art;      // RvgVerfahrensArt afterwards
    const char* version;
    Rows kuerzel;  // the numbers listed
    std::vector<std::string> terme;
  };
  const std::string gesetzt = "1 1 \"<01>\" 1";
  const Case cases[] = {
      {"GRVG",
       "434104",
       "4104",
       "4",
       "3",
       {"4104"},
       {"2 D_STRAFE_RVG3 " + gesetzt, "2 D_RAHMEN_RVG3 -1 1 \"<00>\" 1",
        "2 D_PAUS_RVG3 -1 1 \"<00>\" 0"}},
      // Procedure type 2 declares no procedure term.
      {"GRVG",
       "23",
       "",
       "2",
       "3",
       {"3100", "4104"},
       {"2 D_RAHMEN_RVG3 -1 1 \"<00>\" 1", "2 D_PAUS_RVG3 -1 1 \"<00>\" 0"}},
      {"PRVG",
       "W43",
       "",
       "W4",
       "3",
       {"4100", "4142", "7002"},
       {"2 D_STRAFE_RVG3 " + gesetzt, "2 D_PFLICHT_RVG3 -1 1 \"<00>\" 1",
        "2 D_GEBU_RVG3 -1 1 \"<00>\" 0"}},
      {"PRVG",
       "X43",
       "",
       "X4",
       "3",
       {"4100", "4141", "4142", "7002"},
       {"2 D_STRAFE_RVG3 " + gesetzt, "2 D_GEBU_RVG3 -1 1 \"<00>\" 0"}},
      {"PRVG",
       "XB3",
       "",
       "XB",
       "3",
       {"2100"},
       {"2 D_BERATUNG_RVG3 -1 4 \"<00>\" 1", "2 D_GEBU_RVG3 -1 1 \"<00>\" 0"}},
      {"PRVG",
       "XS3",
       "",
       "XS",
       "3",
       {"3102"},
       {"2 D_SOZ_RVG3 -1 4 \"<00>\" 1", "2 D_GEBU_RVG3 -1 1 \"<00>\" 0"}},
      {"PRVG",
       "W13",
       "",
       "W1",
       "3",
       {"7002"},
       {"2 D_ZIVIL_RVG3 " + gesetzt, "2 D_SOZ_RVG3 -1 1 \"<00>\" 1",
        "2 D_GEBU_RVG3 -1 1 \"<00>\" 0"}},
      {"PRVG",
       "W63",
       "",
       "W6",
       "3",
       {},
       {"2 D_SONST_RVG3 " + gesetzt, "2 D_PFLICHT_RVG3 1 1 \"<00>\" 1",
        "2 D_GEBU_RVG3 -1 1 \"<00>\" 0"}},
      // Version 1 leaves frame fees out; from version 3 on every number with a code.
      {"ARVG",
       "41",
       "",
       "4",
       "1",
       {"4104"},
       {"2 D_STRAFE_RVG " + gesetzt, "2 D_RAHMEN_RVG -1 1 \"<00>\" 0"}},
      {"ARVG",
       "43",
       "",
       "4",
       "3",
       {"4100", "4104", "4141", "4142", "7002"},
       {"2 D_STRAFE_RVG3 " + gesetzt, "2 D_KUERZ_RVG3 -1 4 \"\" 0"}},
      // VRVG sets the version only; the procedure type stays.
      {"VRVG",
       "3",
       "",
       "4",
       "3",
       {"3100"},
       {"2 D_ZIVIL_RVG3 " + gesetzt, "2 D_RAHMEN_RVG3 -1 1 \"<00>\" 1",
        "2 D_PAUS_RVG3 -1 1 \"<00>\" 0"}},
      {"SRVG", "34", "", "3", "4", {"S3"}, {"2 D_TEILS_RVG4 1 1 \"3\" 0"}},
      {"SRVG", "74", "", "7", "4", {"S1", "S3"}, {}},
      {"RVG", "4", "", "7", "4", {"1008", "31001"}, {"5  0 0 \"\" 0"}},
      // Version 5 (from 01.06.2025) has a catalogue of its own, with its digit in every name.
      {"GRVG",
       "15",
       "",
       "1",
       "5",
       {"3100"},
       {"2 D_ZIVIL_RVG5 " + gesetzt, "2 D_RAHMEN_RVG5 -1 1 \"<00>\" 1",
        "2 D_PAUS_RVG5 -1 1 \"<00>\" 0"}},
      // A version the catalogue does not have: no table, no term.
      {"GRVG", "46", "", "4", "6", {}, {}},
      {"RVG", "", "", "4", " ", {}, {}},
      // A text shorter than its prefix reads blanks and is shifted by what it holds.
      {"PRVG", "W", "", "W ", " ", {}, {}},
      // Without a start text the values of the last RVG list hold.
      {"GRVG",
       "13",
       "",
       "1",
       "3",
       {"3100"},
       {"2 D_ZIVIL_RVG3 " + gesetzt, "2 D_RAHMEN_RVG3 -1 1 \"<00>\" 1",
        "2 D_PAUS_RVG3 -1 1 \"<00>\" 0"}},
      {"GRVG",
       std::nullopt,
       "",
       "1",
       "3",
       {"3100"},
       {"2 D_ZIVIL_RVG3 " + gesetzt, "2 D_RAHMEN_RVG3 -1 1 \"<00>\" 1",
        "2 D_PAUS_RVG3 -1 1 \"<00>\" 0"}},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.liste) + " " + c.text.value_or("(null)");
    const Auswahl a = Lauf(buero_.Db(), c.liste, c.text, {});
    EXPECT_EQ(a.startText, c.nachher) << name;
    EXPECT_EQ(a.startKey, c.nachher) << name;
    EXPECT_STREQ(RvgVerfahrensArt, c.art) << name;
    EXPECT_STREQ(RvgVersion, c.version) << name;
    ASSERT_EQ(a.starts.size(), 1u) << name;
    Rows kuerzel;
    for (const std::string& zeile : a.starts[0])
      kuerzel.push_back(zeile.substr(0, zeile.find('\t')));
    EXPECT_EQ(kuerzel, c.kuerzel) << name;
    EXPECT_EQ(Terme(a), c.terme) << name;
  }
}

// RVG returns the number with "~" behind its fourth character (a row of the number alone
// too); GRVG returns it unchanged.
TEST_F(RvgPages, Results) {
  struct Case {
    const char* liste;
    const char* text;
    int zeile;
    std::string ergebnis;
  };
  const Case cases[] = {
      {"RVG", "4", 0, "1008~"},
      {"RVG", "4", 1, "3100~1"},
      {"ARVG", "14", 0, "1008"},
      {"SRVG", "14", 0, "S1"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, c.text, {Select(101, {c.zeile}), Click(1)});
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.liste << " " << c.zeile;
  }
}

}  // namespace
