#include "sheetcore/sheet_line/taken_once.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetcore/sheet_line/line_testing.h"

namespace {

using kvi::Herkunft;
using kvi::SchluesselNormal;
using kvi::Uebernommen;
using kvi::testing::Linie;
using kvi::testing::ListenFeld;
namespace herkunft = kvi::herkunft;

// Each origin finds the keys of the lines that carry it, and none of the lines that look alike
// but come from elsewhere (another mark, another code, a typed amount).
TEST(Uebernommen, EachOriginReadsItsOwnLines) {
  const std::vector<std::string> blatt = {
      Linie({{0, "Zahlung vom 01.03.2024"}, {75, "sZAHL0"}, {81, "MAND3"}, {97, "       301"}}),
      Linie({{0, "Gericht"}, {75, "AGERI0"}, {81, "MAND3P"}, {97, "0000000302"}}),
      Linie({{0, "1/3"}, {75, "aGERI1"}, {81, "MAND3P"}, {97, "302"}}),
      Linie({{0, "getippt"}, {75, "aGERI0"}, {81, "     P"}, {97, "999"}}),
      Linie({{0, "Abzug"}, {75, "sRECH1"}, {81, "MAND3"}, {97, "777"}, {107, "R-10/24   "}}),
      Linie({{0, "Reise"}, {75, "aREIS0"}, {81, "REISE"}, {97, "         301"}}),
      Linie({{0, "Fahrt"}, {75, "aFAHR0"}, {81, "REISE"}, {97, "        4711"}}),
      Linie({{0, "Auslage"}, {75, "aSTPG0"}, {81, "STPFL"}, {97, "55"}}),
      Linie({{0, "Hebe"}, {75, "AHEBE0"}, {96, "M"}, {97, "          88"}}),
      Linie({{0, "Hebe getippt"}, {75, "aHEBE1"}, {81, "1000,00"}}),
      Linie({{0, "Erhoehung"}, {75, "aREMW1"}, {81, "MAND3"}, {107, "R-11/24"}}),
      Linie({{0, "offen"}, {75, "aRECH1"}, {81, "MAND3"}, {107, "R-12/24"}}),
      Linie({{0, "aus R"}, {75, "ASTPF0"}, {107, "R-13/24"}}),
  };
  ListenFeld liste(blatt);
  struct Fall {
    const char* name;
    const Herkunft& herkunft;
    std::vector<std::string> enthalten;
    std::vector<std::string> nicht;
  };
  const Fall faelle[] = {
      {"account postings", herkunft::kKontoBuchung, {"301", "302"}, {"999", "777"}},
      {"travel records", herkunft::kReise, {"301", "4711"}, {"302"}},
      {"taxable disbursements", herkunft::kSteuerpflichtig, {"55"}, {"301"}},
      {"escrow payouts", herkunft::kTreuhandAuszahlung, {"88"}, {"1000,00"}},
      {"deducted invoices", herkunft::kRechnungAbzug, {"R-10/24"}, {"R-11/24"}},
      {"VAT increases", herkunft::kMwstErhoehung, {"R-11/24"}, {"R-10/24"}},
      {"open invoices", herkunft::kRechnungOffen, {"R-12/24"}, {"R-11/24"}},
      {"disbursements of invoices", herkunft::kAuslagenAusRechnung, {"R-13/24"}, {"R-12/24"}},
  };
  for (const Fall& f : faelle) {
    const Uebernommen im(liste.box, f.herkunft);
    for (const std::string& s : f.enthalten) EXPECT_TRUE(im.Enthaelt(s)) << f.name << ": " << s;
    for (const std::string& s : f.nicht) EXPECT_FALSE(im.Enthaelt(s)) << f.name << ": " << s;
  }
  // A range reads only its own lines.
  EXPECT_FALSE(Uebernommen(liste.box, herkunft::kKontoBuchung, 1).Enthaelt("301"));
  EXPECT_FALSE(Uebernommen(liste.box, herkunft::kReise, 0, 6).Enthaelt("4711"));
}

// A key is new once: the same item selected twice goes in once; an item without a key is always
// taken; a number reads alike with blanks or leading zeros.
TEST(Uebernommen, AnItemIsTakenOnce) {
  EXPECT_EQ("301", SchluesselNormal("  000301 "));
  EXPECT_EQ("0", SchluesselNormal("0000"));
  EXPECT_EQ("R-10/24", SchluesselNormal(" R-10/24   "));
  Uebernommen im = Uebernommen::AusNummern(std::vector<int32_t>{301, 302});
  EXPECT_FALSE(im.Nehmen("       301"));
  EXPECT_TRUE(im.Nehmen("303"));
  EXPECT_FALSE(im.Nehmen("0303"));
  EXPECT_TRUE(im.Nehmen("   "));
  EXPECT_TRUE(im.Nehmen(""));
  EXPECT_TRUE(im.Nehmen("0000"));
  EXPECT_TRUE(im.Nehmen("0")) << "no record has the number 0";
  EXPECT_TRUE(im.Enthaelt("303"));
  EXPECT_FALSE(Uebernommen(std::vector<std::string>{}).Enthaelt("1"));
}

// Items without a key of their own are counted: each alike line of the sheet stands for one.
TEST(UebernommenGezaehlt, EachAlikeLineStandsForOneItem) {
  const kvi::Herkunft text = {
      [](const kvi::KostenBlattZeile& z) { return z.KennungIst("_TEXT"); },
      [](const kvi::KostenBlattZeile& z) { return std::string(z.Feld(kvi::kSpalteText)); }};
  ListenFeld liste({Linie({{0, "gezahlt 100"}, {75, "_TEXT0"}}),
                    Linie({{0, "gezahlt 100"}, {75, "_TEXT0"}}),
                    Linie({{0, "gezahlt 50"}, {75, "_TEXT0"}})});
  kvi::UebernommenGezaehlt im(liste.box, text, 0, 2);
  EXPECT_FALSE(im.Nehmen("gezahlt 100"));
  EXPECT_FALSE(im.Nehmen("gezahlt 100"));
  EXPECT_TRUE(im.Nehmen("gezahlt 100")) << "a third payment alike";
  EXPECT_TRUE(im.Nehmen("gezahlt 50")) << "outside the range";
}

}  // namespace
