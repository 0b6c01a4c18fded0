// The claims account and its supplements as the dunning side reads them.
#include "enforce32/claims_account/claims_account.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/gate_refusal.h"
#include "common/record.h"
#include "enforce32/testing/rate_fixture.h"
#include "isamdb/status.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"

namespace {

namespace konto = kvi::zv::konto;
using kvi::testing::Day;

// Account 7: its header, a claim and two interest entries; account 8 follows with one entry.
const char* kForderungskonto =
    "table MAND3 record MAND3INC\n"
    "D_KTONR=7 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=3\n"
    "D_KTONR=8 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=1\n"
    "table MAND3\n"
    "D_KTONR=7 D_BELDAT=01.02.2024 D_ZAEHLER=1 D_FORDSTAT=1 D_FORDKONR=01 D_FORDKESA=F "
    "D_TEXT=RE-2024-17 D_HONGEBMA=1500,25\n"
    "D_KTONR=7 D_BELDAT=02.02.2024 D_ZAEHLER=2 D_FORDKESA=Z D_ZUORDNUNG=1 D_TEXT=Z1F "
    "D_BSTFRA4=1500 D_USTSATZ=500 D_BUCDAT=-\n"
    "D_KTONR=7 D_BELDAT=03.02.2024 D_ZAEHLER=3 D_FORDKESA=Z D_ZUORDNUNG=1 D_TEXT=m2 "
    "D_BSTFRA2=4,5 D_BSTFRA4=1000 D_USTSATZ=250 D_BUCDAT=30.06.2024\n"
    "D_KTONR=8 D_BELDAT=01.03.2024 D_ZAEHLER=1 D_FORDKESA=F\n"
    "table MAND3ZU1\n"
    "D_ZU1_KTONR=7 D_ZAEHLERZ1=01 D_KTOBEZ1=Hauptkonto\n"
    "D_ZU1_KTONR=8 D_ZAEHLERZ1=02\n";

struct Konto {
  kvi::testing::TestOffice office{kForderungskonto};
  CKVI_Window mask{office.Db()};
};

TEST(Forderungskonto, TheWalkPassesOverTheHeaderAndStopsAtTheNextAccount) {
  Konto k;
  std::vector<konto::Eintrag> gesehen;
  auto merken = [&](const konto::Eintrag& e) {
    gesehen.push_back(e);
    return true;
  };
  EXPECT_EQ(konto::EintraegeLesen(&k.mask, 7, konto::kForderungenUndZinsen, merken), 0);
  ASSERT_EQ(gesehen.size(), 3u);
  EXPECT_EQ(gesehen[0].art, 'F');
  EXPECT_EQ(gesehen[0].rechnungsNr, "RE-2024-17          ");
  EXPECT_EQ(gesehen[0].betragEuro, 1500.25);
  EXPECT_EQ(gesehen[0].kontoKz, "01");
  EXPECT_EQ(gesehen[1].zuordnung, 1);
  EXPECT_EQ(gesehen[1].zinsArt, 'Z');
  EXPECT_EQ(gesehen[1].periode, '1');
  EXPECT_EQ(gesehen[1].markierung, 'F');
  EXPECT_EQ(gesehen[1].ende, konto::kOffen);
  EXPECT_EQ(gesehen[1].satz, 500);
  EXPECT_EQ(gesehen[2].mindestSatz, 4.5);
  EXPECT_EQ(gesehen[2].kapital, 1000);
  EXPECT_EQ(gesehen[2].ende, Day("30.06.2024"));

  gesehen.clear();
  // finds account 7 and stops
  EXPECT_EQ(konto::EintraegeLesen(&k.mask, 6, konto::kForderungenUndZinsen, merken), 0);
  EXPECT_TRUE(gesehen.empty());
  EXPECT_EQ(konto::EintraegeLesen(&k.mask, 9, konto::kForderungenUndZinsen, merken),
            ISAM_END_OF_FILE);

  konto::Eintrag e;
  EXPECT_EQ(konto::EintragLesen(&k.mask, 7, Day("02.02.2024"), 2, konto::kZinsen, e), 0);
  EXPECT_EQ(e.lfdNr, 2);
  EXPECT_EQ(konto::EintragLesen(&k.mask, 7, Day("02.02.2024"), 9, konto::kZinsen, e),
            ISAM_KEY_NOT_FOUND);
  // The designation of a claim: 15 bytes from byte 12, found on the claim's date and number.
  kvi::Record satz(&k.mask, "MAND3", "MAND3SA", 1);
  const uint16_t tag = Day("01.02.2024");
  char key[8] = {7, 0, 0, 0, 0, 0, 1, 0};
  std::memcpy(key + 4, &tag, 2);
  satz.SetKey(0, std::string_view(key, 8));
  ASSERT_EQ(satz.Read(ISAM_GET_EQUAL), 0);
  satz.SetBytes(12, "Kaufpreis Kfz  ");
  ASSERT_EQ(satz.Update(), 0);
  int status = 0;
  EXPECT_EQ(konto::Bezeichnung(&k.mask, 7, tag, 1, status), "Kaufpreis Kfz  ");
  EXPECT_FALSE(konto::Bezeichnung(&k.mask, 7, tag, 2, status));
  EXPECT_EQ(status, ISAM_KEY_NOT_FOUND);
}

// A claim keeps its designation in bytes 12 to 46, where an interest entry has its minimum rate
// (30) and principal (46): whoever reads the claim reads only a claim's fields, and a walk over the
// interest entries or a read of an interest entry by its key never reads a claim. A designation
// whose bytes at 30 make a double of 10^224 was taken for a damaged minimum rate and refused the
// whole walk.
TEST(Forderungskonto, AClaimsDesignationIsNoInterestEntry) {
  Konto k;
  kvi::Record satz(&k.mask, "MAND3", "MAND3SA", 1);
  const uint16_t tag = Day("01.02.2024");
  char key[8] = {7, 0, 0, 0, 0, 0, 1, 0};
  std::memcpy(key + 4, &tag, 2);
  satz.SetKey(0, std::string_view(key, 8));
  ASSERT_EQ(satz.Read(ISAM_GET_EQUAL), 0);
  satz.SetBytes(12, "Kaufpreis Pkw laut Rechnung vom Mai");
  ASSERT_EQ(satz.Update(), 0);

  std::vector<uint16_t> gesehen;
  auto merken = [&](const konto::Eintrag& e) {
    gesehen.push_back(e.lfdNr);
    return true;
  };
  EXPECT_EQ(konto::EintraegeLesen(&k.mask, 7, konto::kNurZinsen, merken), 0);
  EXPECT_EQ(gesehen, (std::vector<uint16_t>{2, 3}));
  gesehen.clear();
  EXPECT_EQ(konto::EintraegeLesen(&k.mask, 7, konto::kForderungenUndZinsen, merken), 0);
  EXPECT_EQ(gesehen, (std::vector<uint16_t>{1, 2, 3}));

  konto::Eintrag e;
  ASSERT_EQ(konto::EintragLesen(&k.mask, 7, tag, 1, konto::kForderung, e), 0);
  EXPECT_EQ(e.betragEuro, 1500.25);
  EXPECT_EQ(e.mindestSatz, 0);
  EXPECT_EQ(konto::EintragLesen(&k.mask, 7, tag, 1, konto::kZinsen, e), ISAM_KEY_NOT_FOUND);
}

// The rate of an entry is hundredths of a percent of at most 100 %: a raw 655,35 % (a damaged
// record) refuses the step that reads it, naming the entry; 100 % itself is read.
TEST(Forderungskonto, ARateBeyondAHundredPercentIsRefused) {
  for (const auto& [hundertstel, gelesen] :
       {std::pair{10000, true}, std::pair{10001, false}, std::pair{65535, false}}) {
    kvi::testing::TestOffice office(
        "table MAND3\nD_KTONR=7 D_BELDAT=01.02.2024 D_ZAEHLER=1 D_FORDKESA=Z D_USTSATZ=" +
        std::to_string(hundertstel) + "\n");
    CKVI_Window mask(office.Db());
    std::vector<uint16_t> saetze;
    auto merken = [&](const konto::Eintrag& e) {
      saetze.push_back(e.satz);
      return true;
    };
    if (gelesen) {
      EXPECT_EQ(konto::EintraegeLesen(&mask, 7, konto::kNurZinsen, merken), 0);
      EXPECT_EQ(saetze, std::vector<uint16_t>{10000});
      continue;
    }
    try {
      konto::EintraegeLesen(&mask, 7, konto::kNurZinsen, merken);
      ADD_FAILURE() << hundertstel << " gelesen";
    } catch (const kvi::Verweigert& v) {
      EXPECT_EQ(v.Fehler().Text(),
                "Der Datensatz MAND3 (Konto 7, Eintrag vom 01.02.2024, Zeile 1) ist beschädigt: "
                "Der Satz des Eintrags " +
                    std::string(hundertstel == 10001 ? "100,01" : "655,35") +
                    " liegt nicht zwischen 0,00 und 100,00. Es wurde nichts geändert.");
    }
    EXPECT_TRUE(saetze.empty());
  }
}

TEST(Forderungskonto, TheAccountsOwnSupplement) {
  Konto k;
  int status = 0;
  EXPECT_TRUE(konto::KontoZusatzVorhanden(&k.mask, 7, status));
  EXPECT_FALSE(konto::KontoZusatzVorhanden(&k.mask, 8, status));  // only counter "02"
  EXPECT_EQ(status, ISAM_KEY_NOT_FOUND);
}

TEST(Forderungskonto, ClaimSupplementsByCatalogue) {
  Konto k;
  k.office.Load(
      "table MAND3ZU\n"
      "D_ZU_KTONR=7 D_ZU_LFDNR=1 D_ZU_TEXT1=\"Miete Mai\" D_ZU_TEXT2=Wohnung D_ZU_BETRAG=820 "
      "D_ZU_ALTGL=\"Bank AG\" D_ZU_ALTORT=Kiel D_ZU_ALTPLZ=24103 D_ZU_ALTLAND=D "
      "D_ZU_ABTRTAG=15.01.2024 D_ZU_VKG=1 D_ZU_VERTRTAG=01.06.2023 D_ZU_EFFZINS=7,25\n"
      "D_ZU_KTONR=7 D_ZU_LFDNR=2 D_ZU_ZUSATZ=D D_ZU_PLZ=10115 D_ZU_ORT=Berlin\n");
  int status = 0;
  auto z = konto::ZusatzLesen(&k.mask, 7, 1, status);
  ASSERT_TRUE(z);
  EXPECT_EQ(z->text1.substr(0, 9), "Miete Mai");
  EXPECT_EQ(z->text2.substr(0, 7), "Wohnung");
  EXPECT_EQ(z->betrag, 820);
  EXPECT_TRUE(z->abgetreten);
  EXPECT_EQ(z->altGlaeubiger.substr(0, 7), "Bank AG");
  EXPECT_EQ(z->altPlz, "24103");
  EXPECT_EQ(z->abtretungTag, Day("15.01.2024"));
  EXPECT_TRUE(z->verbraucherkredit);
  EXPECT_EQ(z->vertragTag, Day("01.06.2023"));
  EXPECT_EQ(z->effektivZins, 7.25);
  z = konto::ZusatzLesen(&k.mask, 7, 2, status);
  ASSERT_TRUE(z);
  EXPECT_FALSE(z->abgetreten);  // five blanks
  EXPECT_FALSE(z->verbraucherkredit);
  EXPECT_EQ(z->plz, "10115");
  EXPECT_EQ(z->ort.substr(0, 6), "Berlin");
  EXPECT_FALSE(konto::ZusatzLesen(&k.mask, 7, 3, status));
  EXPECT_EQ(status, ISAM_KEY_NOT_FOUND);

  // A former creditor whose first two characters hold a NUL counts as none.
  kvi::Record satz(&k.mask, "MAND3ZU", "MAND3ZUS", 1);
  satz.SetKey(0, std::string_view("\x07\0\0\0\x01\0", 6));
  ASSERT_EQ(satz.Read(ISAM_GET_EQUAL), 0);
  satz.SetBytes(145, std::string_view("\0", 1));
  ASSERT_EQ(satz.Update(), 0);
  z = konto::ZusatzLesen(&k.mask, 7, 1, status);
  ASSERT_TRUE(z);
  EXPECT_FALSE(z->abgetreten);
}

TEST(Forderungskonto, ContinuationOfTheDesignation) {
  Konto k;
  auto ablegen = [&](const std::string& kz, const std::string& text) {
    kvi::Record satz(&k.mask, "MAND3ZU2", "MAND3ZS2", 1);
    satz.Fill('\0');
    satz.SetLong(0, 7);
    satz.SetBytes(4, kz);
    satz.SetBytes(6, text);
    ASSERT_EQ(satz.Insert(), 0);
  };
  ablegen("01", std::string(1194, 'x'));
  ablegen("02", std::string("ab\0c\0\0rest", 10));
  ablegen("03", std::string("\0zwei", 5));
  struct Case {
    const char* kz;
    std::optional<std::string> text;
  } const cases[] = {
      {"01", std::string(1194, 'x')},  // fills every byte, no closing NULs
      {"02", std::string("ab\0c", 4)},
      {"03", std::nullopt},  // byte 6 NUL: absent
      {"04", std::nullopt},
  };
  for (const Case& c : cases) {
    int status = 0;
    EXPECT_EQ(konto::Fortsetzung(&k.mask, 7, c.kz, status), c.text) << c.kz;
  }
}

}  // namespace
