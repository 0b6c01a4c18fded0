/*
 * Runs the printer export against a desk whose win.ini names the default printer, and compares the
 * ini file it writes byte for byte. The computer's name is set through ServiceScript before the
 * call, because it decides both the file name and the section. The cases without a printer and
 * with a folder that refuses the file check that nothing is written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "setuputil32/exports.h"
#include "sheetcore/setup/setup_testing.h"
#include "winapi/files.h"

namespace {

TEST(ISWriteStdPrn2INI, TheDefaultPrinterUnderTheComputersName) {
  struct Case {
    const char* folder;
    const char* computer;  // null: the system has no name
    const char* file;
  };
  const Case cases[] = {
      {"C:\\KVI\\Drucker\\", "PLATZ7", "KVI/Drucker/PLATZ7.ini"},
      {"C:\\KVI\\Drucker", "PLATZ7", "KVI/Drucker/PLATZ7.ini"},
      {"C:\\KVI\\Drucker", nullptr, "KVI/Drucker/STDPRN.ini"},
  };
  for (const Case& c : cases) {
    kvi::testing::SetupDesk desk;
    std::filesystem::create_directories(desk.Path() / "KVI/Drucker");
    desk.Put("WINDOWS/win.ini", "[windows]\r\ndevice=HP LaserJet 4,winspool,LPT1:\r\n");
    kvi::ServiceScript::Instance().Set("computer name", c.computer ? c.computer : "");
    const std::string section = c.computer ? c.computer : "STDPRN";
    // The old section stands between two others. Its ALT=1 must vanish, since the whole section is
    // replaced, while the neighbours must stay as they are.
    desk.Put(c.file,
             "[Anderer]\r\nx=1\r\n[" + section + "]\r\nDRIVER=alt\r\nALT=1\r\n[Danach]\r\ny=2\r\n");
    EXPECT_EQ(ISWriteStdPrn2INI(c.folder), 0);
    // win.ini lists device, driver and port; the written section has the driver first, so
    // "winspool" moves ahead of "HP LaserJet 4".
    EXPECT_EQ(desk.Read(c.file), "[Anderer]\r\nx=1\r\n[" + section +
                                     "]\r\nDRIVER=winspool\r\nDEVICE=HP LaserJet 4\r\n"
                                     "OUTPUT=LPT1:\r\n[Danach]\r\ny=2\r\n")
        << c.folder;
  }
  // This desk gets no win.ini entry, so the export ends with 0 before it reaches the profile
  // writer.
  kvi::testing::SetupDesk desk;
  std::filesystem::create_directories(desk.Path() / "KVI");
  EXPECT_EQ(ISWriteStdPrn2INI("C:\\KVI"), 0);  // no default printer: nothing written
  EXPECT_FALSE(std::filesystem::exists(desk.Path() / "KVI/ARBEITSPLATZ.ini"));
  EXPECT_EQ(ISWriteStdPrn2INI(nullptr), -1);
}

// A file that can not be written answers -1 (it answered 0 as if the printer were set up before
// this was mended).
TEST(ISWriteStdPrn2INI, AFileThatCanNotBeWrittenAnswersMinusOne) {
  kvi::testing::SetupDesk desk;
  std::filesystem::create_directories(desk.Path() / "KVI/Drucker");
  desk.Put("WINDOWS/win.ini", "[windows]\r\ndevice=HP LaserJet 4,winspool,LPT1:\r\n");
  kvi::ServiceScript::Instance().Set("computer name", "PLATZ7");
  kvi::MarkFolderReadOnly("C:\\KVI\\Drucker");
  EXPECT_EQ(ISWriteStdPrn2INI("C:\\KVI\\Drucker"), -1);
  kvi::MarkFolderReadOnly("C:\\KVI\\Drucker", false);
  // Even a file without content would be wrong here.
  EXPECT_FALSE(std::filesystem::exists(desk.Path() / "KVI/Drucker/PLATZ7.ini"));
}

}  // namespace
