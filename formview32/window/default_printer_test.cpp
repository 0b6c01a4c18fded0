// The default printer in win.ini: installed printers, the default one read, compared and set;
// a value without three parts, and a name with a comma refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "formview32/exports.h"
#include "formview32/testing/form_job_testing.h"
#include "formview32/window/formular.h"

namespace {

// The printer methods work on win.ini alone, but they are members of the form window, so every
// test needs one built from a job that can be read.
class DefaultPrinterTest : public ::testing::Test {
 protected:
  // The job is put into the test root before FRMNew, because the window's constructor reads it.
  void SetUp() override {
    kvi::testing::PutJob(root_, "JOB1", kvi::testing::JobBytes().Bytes());
    formular_ = FRMNew();
  }
  void TearDown() override { FRMDeleteFormular(formular_); }
  void WinIni(const std::string& text) { root_.Put("WINDOWS/win.ini", text); }

  kvi::testing::TestRoot root_;
  CKVI_Formular* formular_ = nullptr;
};

TEST_F(DefaultPrinterTest, InstalledAndDefaultPrinters) {
  // Kyocera has a third part behind its port, so its entry can not match, although driver and port
  // are the ones asked for.
  WinIni(
      "[windows]\r\ndevice=HP LaserJet 4,winspool,Ne00:\r\n"
      "[devices]\r\nHP LaserJet 4=winspool,Ne00:\r\nKyocera=winspool,LPT1:,mehr\r\n");
  struct Case {
    const char* device;
    const char* driver;
    const char* port;
    bool installed, isDefault;
  };
  const Case cases[] = {
      {"HP LaserJet 4", "winspool", "Ne00:", true, true},
      {"HP LaserJet 4", "winspool", "NE00:", false, false},  // with regard to case
      {"HP LaserJet 4", "WINSPOOL", "Ne00:", false, false},
      {"Kyocera", "winspool", "LPT1:", false, false},  // three parts: not two
      {"Fehlt", "", "", false, false},                 // the default ",," has three empty parts
  };
  for (const Case& c : cases) {
    // The methods take char*, so the literals are copied into writable buffers first.
    char device[255], driver[255], port[255];
    std::strcpy(device, c.device);
    std::strcpy(driver, c.driver);
    std::strcpy(port, c.port);
    EXPECT_EQ(formular_->IstDruckerInstalliert(device, driver, port), c.installed) << c.device;
    EXPECT_EQ(formular_->IstDefaultDrucker(device, driver, port), c.isDefault) << c.device;
  }
}

// Only a value of exactly three parts counts: two parts and four are refused alike.
TEST_F(DefaultPrinterTest, ReadingTheDefaultPrinter) {
  struct Case {
    const char* winIni;
    bool read;
    const char* device;
    const char* driver;
    const char* port;
  };
  const Case cases[] = {
      {"[windows]\r\ndevice=HP LaserJet 4,winspool,Ne00:\r\n", true, "HP LaserJet 4", "winspool",
       "Ne00:"},
      {"[windows]\r\ndevice=HP LaserJet 4,winspool\r\n", false, "", "", ""},
      {"[windows]\r\ndevice=a,b,c,d\r\n", false, "", "", ""},
      {"", false, "", "", ""},  // no value: the default ",," names no printer
  };
  for (const Case& c : cases) {
    WinIni(c.winIni);
    // The buffers start with "alt", so the failing cases prove that the texts are emptied and not
    // merely left alone.
    char device[255] = "alt", driver[255] = "alt", port[255] = "alt";
    EXPECT_EQ(formular_->LeseDefaultDrucker(device, driver, port), c.read) << c.winIni;
    EXPECT_STREQ(device, c.device) << c.winIni;
    EXPECT_STREQ(driver, c.driver) << c.winIni;
    EXPECT_STREQ(port, c.port) << c.winIni;
  }
}

TEST_F(DefaultPrinterTest, SettingTheDefaultPrinter) {
  const std::string before = "[windows]\r\ndevice=HP LaserJet 4,winspool,Ne00:\r\n";
  WinIni(before);
  char device[255] = "Kyocera FS", driver[255] = "winspool", port[255] = "LPT1:";
  EXPECT_TRUE(formular_->SetzeDefaultDrucker(device, driver, port));
  // The whole file is compared, which shows that the value was replaced and nothing else was
  // added.
  EXPECT_EQ(root_.Read("WINDOWS/win.ini"), "[windows]\r\ndevice=Kyocera FS,winspool,LPT1:\r\n");
  EXPECT_TRUE(formular_->IstDefaultDrucker(device, driver, port));
  // A comma in any part would shift the value: nothing is written.
  WinIni(before);
  // Each round spoils one part and puts it back at its end, so exactly one comma is tested at a
  // time. The pointer leads into the buffer itself, hence the copy in alt.
  for (char* teil : {device, driver, port}) {
    std::string alt = teil;
    std::strcpy(teil, "mit,Komma");
    EXPECT_FALSE(formular_->SetzeDefaultDrucker(device, driver, port)) << alt;
    EXPECT_EQ(root_.Read("WINDOWS/win.ini"), before) << alt;
    std::strcpy(teil, alt.c_str());
  }
  // A null name is refused as well, before any text is searched for a comma.
  EXPECT_FALSE(formular_->SetzeDefaultDrucker(nullptr, driver, port));
}

}  // namespace
