/*
 * Runs CheckDatabase over a table of scripted engines and queued user answers, and compares its
 * effects with the expected ones. Each row prepares an update file, the modules that can be
 * loaded, the version answer and the replies to the boxes. After the call the test reads the three
 * keys back from the file, compares the boxes in order and checks whether the engine is still
 * bound. The engine is state of the whole process, so each row has to end with a release.
 */
#include "sysprobe32/engine/database_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetcore/setup/setup_testing.h"
#include "winapi/profile.h"

namespace {

using kvi::sysprobe::ClientId;

constexpr char kUpdate[] = "\\KVI\\sys\\update.txt";
constexpr char kProbe[] = "C:\\KVI\\KONST\\GERICHTE.KVI";

// The default "<fehlt>" tells a key that was never written from one with a value, so a row can
// expect that no code was stored.
std::string Wert(const char* key) {
  char text[300] = {};
  GetPrivateProfileStringA("Allgemein", key, "<fehlt>", text, sizeof text, kUpdate);
  return text;
}

// The decision over scripted engines and the user's answers: the code written, "SysCheck", the
// module's path, whether the analysis goes on, and the boxes in their order.
TEST(CheckDatabase, SettingCodeByEngineAndAnswers) {
  struct Case {
    const char* name;
    std::vector<std::string> libraries;  // "w3btrv7 absent", "w3btrv7 without BTRCALLID"
    const char* version;                 // the engine's answer, null: unscripted (local 7.60)
    // Used up in the order of the boxes: IDNO, IDYES answers the first question with no and the
    // second with yes.
    std::vector<int> answers;
    const char* code;
    const char* sysCheck;
    const char* module;
    bool goesOn;
    std::vector<std::string> boxes;  // the start of each box's text
  };
  const std::string einzelplatz = "Sie setzen eine lokale Datenbank-Engine ein.";
  const std::string nichtGeladen = "Die Datenbank Schnittstelle Pervasive.SQL / Btrieve konnte";
  const std::string peer = "Handelt es sich bei Ihrem System um ein PeerToPeer";
  const std::string novell = "Handelt es sich bei Ihrem System um ein Netzwerk";
  const std::string veraltet = "Sie setzen eine veraltete Btrieve-Version ein.";
  const char* w3 = "C:\\WINDOWS\\SYSTEM32\\w3btrv7.dll";
  // The row "6.15L 7.60W" expects 6 although the local engine is newer, since a server entry wins.
  // Both 6.10 rows expect no code, as revision 15 is the lowest accepted.
  const Case cases[] = {
      {"local 7", {}, nullptr, {}, "2", "0", w3, true, {}},
      {"only wbtrv32",
       {"w3btrv7 absent"},
       "7.0W",
       {},
       "2",
       "0",
       "C:\\WINDOWS\\SYSTEM32\\wbtrv32.dll",
       true,
       {}},
      {"server 7.20 beside local 7.60", {}, "7.60W 7.20T", {}, "7", "0", w3, true, {}},
      {"server 7.50", {}, "7.50S", {}, "8", "0", w3, true, {}},
      {"server 6.15", {}, "6.15L 7.60W", {}, "6", "0", w3, true, {}},
      {"server 6.10", {}, "6.10L", {}, "<fehlt>", "0", w3, true, {}},
      {"local 6.15 single workstation", {}, "6.15W", {IDYES}, "1", "0", w3, false, {einzelplatz}},
      {"local 6.15 network", {}, "6.15W", {IDNO}, "3", "0", w3, true, {einzelplatz}},
      {"local 6.10 alone", {}, "6.10W", {}, "<fehlt>", "0", w3, true, {}},
      {"platform N only", {}, "6.15N", {}, "5", "0", w3, true, {veraltet}},
      {"no answer at all", {}, "", {}, "5", "0", w3, true, {veraltet}},
      {"no module, single workstation",
       {"w3btrv7 absent", "wbtrv32 absent"},
       nullptr,
       {IDYES},
       "1",
       "-1",
       "<fehlt>",
       false,
       {nichtGeladen}},
      {"no module, peer to peer",
       {"w3btrv7 absent", "wbtrv32 absent"},
       nullptr,
       {IDNO, IDYES},
       "9",
       "-1",
       "<fehlt>",
       false,
       {nichtGeladen, peer}},
      {"no module, NOVELL",
       {"w3btrv7 absent", "wbtrv32 absent"},
       nullptr,
       {IDNO, IDNO, IDYES},
       "10",
       "-1",
       "<fehlt>",
       false,
       {nichtGeladen, peer, novell}},
      {"no module, nothing",
       {"w3btrv7 absent", "wbtrv32 absent"},
       nullptr,
       {IDNO, IDNO, IDNO},
       "5",
       "-1",
       "<fehlt>",
       false,
       {nichtGeladen, peer, novell, veraltet}},
      {"entry point missing",
       {"w3btrv7 without BTRCALLID"},
       nullptr,
       {},
       "5",
       "-1",
       "<fehlt>",
       false,
       {"Funktionen der Datenbank Schnittstelle Pervasie.SQL / Btrieve"}},
  };
  for (const Case& c : cases) {
    kvi::testing::SetupDesk desk;
    // SysCheck starts at 0, so the column shows whether the call left it alone or set it to -1.
    desk.Put("KVI/sys/update.txt", "[Allgemein]\r\nSysCheck=0\r\n");
    for (const std::string& library : c.libraries) {
      // "w3btrv7 without BTRCALLID" splits at index 7 into the name and "without BTRCALLID";
      // substr(8) then drops "without " and the script key becomes "missing w3btrv7 BTRCALLID".
      const std::size_t blank = library.find(' ');
      const std::string name = library.substr(0, blank), how = library.substr(blank + 1);
      kvi::ServiceScript::Instance().Set(
          how == "absent" ? "absent " + name : "missing " + name + " " + how.substr(8), "");
    }
    // An empty string is still set as an answer, one without entries, and leads to code 5; only
    // null keeps the default engine.
    if (c.version) kvi::ServiceScript::Instance().Set("engine version", c.version);
    for (int answer : c.answers) kvi::Journal::Instance().Answer(answer);
    const ClientId kein = {};
    EXPECT_EQ(kvi::sysprobe::CheckDatabase(nullptr, kProbe, kUpdate, kein), c.goesOn) << c.name;
    EXPECT_EQ(Wert("Datenbank"), c.code) << c.name;
    EXPECT_EQ(Wert("SysCheck"), c.sysCheck) << c.name;
    EXPECT_EQ(Wert("WBTRCALL"), c.module) << c.name;
    const std::vector<std::string> boxes = desk.Boxes();
    // An assertion that ends the test, because the loop below indexes c.boxes by the number of
    // boxes shown.
    ASSERT_EQ(boxes.size(), c.boxes.size()) << c.name;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      EXPECT_EQ(boxes[i].find("Box [Systemmeldung] " + c.boxes[i]), 0u)
          << c.name << ": " << boxes[i];
    // A single workstation stops the engine and releases its module at once.
    EXPECT_EQ(kvi::sysprobe::EngineBound(), c.goesOn) << c.name;
    // Without this the next row would reuse the loaded module and its own library script would
    // have no effect. It matters for the missing entry point too, where the module stays loaded
    // although EngineBound is false.
    kvi::sysprobe::ReleaseEngine();
  }
}

}  // namespace
