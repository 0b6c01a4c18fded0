// The counter check and repairs of the claims accounts (modes 17, 18 and 25 of
// KaViEinstellFunc) on small accounts of MAND3: the messages, the header afterwards, and each
// correction undone when one of its writes fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/record.h"
#include "enforce32/exports.h"
#include "enforce32/testing/claims_account_testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// Fixture lines: "K5:3" a header of account 5 with counter 3, "5:01.02.2024:2" an entry, "Z"
// or "F" behind it the half of an interest posting ("Z" with its partner's counter).
std::string Konten(const std::vector<std::string>& saetze) {
  std::string kopf = "table MAND3 record MAND3INC\n", eintraege = "table MAND3\n";
  for (const std::string& s : saetze) {
    std::vector<std::string> t;
    std::size_t at = 0;
    for (std::size_t next; (next = s.find(':', at)) != std::string::npos; at = next + 1)
      t.push_back(s.substr(at, next - at));
    t.push_back(s.substr(at));
    if (t[0][0] == 'K') {
      kopf += "D_KTONR=" + t[0].substr(1) + " D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=" + t[1] + "\n";
      continue;
    }
    eintraege += "D_KTONR=" + t[0] + " D_BELDAT=" + t[1] + " D_ZAEHLER=" + t[2] + " D_FORDSTAT=1";
    if (t.size() > 3) eintraege += " D_FORDKESA=" + t[3].substr(0, 1);
    if (t.size() > 3 && t[3][0] == 'Z') eintraege += " D_ZUORDNUNG=" + t[3].substr(1);
    eintraege += "\n";
  }
  return kopf + eintraege;
}

struct ZaehlerKonto {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit ZaehlerKonto(const std::vector<std::string>& saetze) : office(Konten(saetze)) {
    mask.AddField(1, FieldKind::Long);
    mask.AddTransferDefinition({"KONTO", "MAND3", "MAND3SA", {{1, "D_KTONR"}}});
    kvi::WriteLong(&mask, 0, 1, 5);
    Journal::Instance().Clear();
  }
  ~ZaehlerKonto() { Journal::Instance().Clear(); }
  int Aufruf(int modus) {
    return KaViEinstellFunc(&mask, 0, (std::to_string(modus) + ",1,KONTO").c_str());
  }
  // The account's records in key order: "K3" a header, "2@01.02.2024" an entry.
  std::string Saetze(int32_t konto = 5) {
    std::string text;
    kvi::testing::KontoDurchgehen(&mask, konto, [&](const kvi::Record& satz) {
      if (!text.empty()) text += ' ';
      if (kvi::testing::IstKontoKopf(satz)) {
        text += "K" + std::to_string(satz.Word(8));
      } else {
        char datum[11] = {};
        JulianDateToString(datum, 10, satz.Word(4));
        text += std::to_string(satz.Word(6)) + "@" + datum;
      }
    });
    return text;
  }
  // The texts of the boxes shown, in order.
  std::string Meldungen() {
    std::string text;
    for (const std::string& zeile : Journal::Instance().Lines()) {
      for (const char* m :
           {"Zaehler ist in Ordnung", "Zaehler muß korrigiert werden", "Zaehler ist falsch",
            "Zwei Records mit selbem Zaehler", "Sprung auf 20", "Nicht Da", "nicht eingelesen"})
        if (zeile.find(m) != std::string::npos) text += std::string(text.empty() ? "" : "; ") + m;
    }
    return text;
  }
};

TEST(KaViEinstellFunc, ModeEighteenChecksTheCounterOfOneAccount) {
  struct Case {
    std::vector<std::string> saetze;
    const char* meldungen;
    const char* kopf;  // the header afterwards
  };
  const char* kOrdnung = "Zaehler ist in Ordnung";
  const char* kKorrektur = "Zaehler muß korrigiert werden";
  const std::vector<std::string> drei = {"5:01.02.2024:1", "5:02.02.2024:2", "5:03.02.2024:3"};
  auto mit = [](std::vector<std::string> s, const char* kopf) {
    s.insert(s.begin(), kopf);
    return s;
  };
  const std::vector<Case> cases = {
      {mit(drei, "K5:3"), kOrdnung, "K3"},
      {mit(drei, "K5:2"), kKorrektur, "K3"},
      {mit(drei, "K5:150"), kKorrektur, "K3"},
      {mit(drei, "K5:103"), kOrdnung, "K103"},  // within 100 of the highest counter
      // 500 is a jump: not the highest counter, but three entries.
      {{"K5:2", "5:01.02.2024:1", "5:02.02.2024:2", "5:03.02.2024:500"}, kKorrektur, "K3"},
      // By date 5, 1, 2: the highest is 5.
      {{"K5:5", "5:01.02.2024:5", "5:02.02.2024:1", "5:03.02.2024:2"}, kOrdnung, "K5"},
      // The same counter twice: reported, both kept.
      {{"K5:2", "5:01.02.2024:1", "5:02.02.2024:2", "5:03.02.2024:2"},
       "Zwei Records mit selbem Zaehler; Zaehler muß korrigiert werden",
       "K3"},
      // No header: one is made.
      {drei, kKorrektur, "K3"},
      // Only a header: in order.
      {{"K5:1"}, kOrdnung, "K1"},
      {{"K6:4", "6:01.02.2024:1"}, kOrdnung, ""},  // nothing of account 5
  };
  for (const Case& c : cases) {
    ZaehlerKonto k(c.saetze);
    EXPECT_EQ(k.Aufruf(18), 0) << c.saetze[0];
    EXPECT_EQ(k.Meldungen(), c.meldungen) << c.saetze[0] << " " << c.saetze.size();
    const std::string saetze = k.Saetze();
    EXPECT_EQ(saetze.substr(0, saetze.find(' ')), c.kopf) << c.saetze[0] << " " << c.saetze.size();
  }
}

TEST(KaViEinstellFunc, ModeTwentyFiveRepairsEveryAccount) {
  ZaehlerKonto k({"K5:1", "5:01.02.2024:1", "5:02.02.2024:2", "K6:2", "6:01.02.2024:1",
                  "6:02.02.2024:2", "7:01.02.2024:1", "7:01.03.2024:400"});
  EXPECT_EQ(k.Aufruf(25), 0);
  EXPECT_EQ(k.Saetze(5), "K2 1@01.02.2024 2@02.02.2024");
  EXPECT_EQ(k.Saetze(6), "K2 1@01.02.2024 2@02.02.2024");
  EXPECT_EQ(k.Saetze(7), "K2 1@01.02.2024 400@01.03.2024");
  EXPECT_EQ(k.Meldungen(), "Sprung auf 20");
  const std::vector<std::string> zeilen = Journal::Instance().Lines();
  ASSERT_FALSE(zeilen.empty());
  EXPECT_NE(zeilen.back().find("Korrekturanzahl"), std::string::npos);
  EXPECT_NE(zeilen.back().find("2"), std::string::npos);
  // An empty table: "0".
  ZaehlerKonto leer({});
  EXPECT_EQ(leer.Aufruf(25), 0);
  ASSERT_EQ(Journal::Instance().Lines().size(), 1u);
  EXPECT_NE(Journal::Instance().Lines()[0].find("Korrekturanzahl"), std::string::npos);
  EXPECT_NE(Journal::Instance().Lines()[0].find("0"), std::string::npos);
}

TEST(KaViEinstellFunc, AFailedCorrectionLeavesTheAccount) {
  // Mode 18: the header's update fails.
  ZaehlerKonto k({"K5:1", "5:01.02.2024:1", "5:02.02.2024:2"});
  k.office.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "MAND3", ISAM_DISK_FULL, 1);
  EXPECT_EQ(k.Aufruf(18), 1000);
  k.office.Db()->Engine().TestFaults().Clear();
  EXPECT_EQ(k.Saetze(), "K1 1@01.02.2024 2@02.02.2024");
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14230});
  // Mode 25: the second account's header can not be inserted; the first stays corrected, the
  // run stops there.
  ZaehlerKonto r(
      {"K5:1", "5:01.02.2024:1", "5:02.02.2024:2", "6:01.02.2024:1", "K7:0", "7:01.02.2024:1"});
  r.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "MAND3", ISAM_DISK_FULL, 1);
  EXPECT_EQ(r.Aufruf(25), 1000);
  r.office.Db()->Engine().TestFaults().Clear();
  EXPECT_EQ(r.Saetze(5), "K2 1@01.02.2024 2@02.02.2024");
  EXPECT_EQ(r.Saetze(6), "1@01.02.2024");
  EXPECT_EQ(r.Saetze(7), "K0 1@01.02.2024");
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{21004});
}

TEST(KaViEinstellFunc, ModeSeventeenPutsInterestHalvesTogether) {
  struct Case {
    std::vector<std::string> saetze;
    const char* danach;
    const char* meldungen;
  };
  const std::vector<Case> cases = {
      // The "Z" half 8 on 10.01. links to 7, which stands on 12.01.: it moves to 10.01.
      {{"K5:8", "5:10.01.2024:8:Z7", "5:12.01.2024:7:F"},
       "K8 7@10.01.2024 8@10.01.2024",
       "Nicht Da"},
      // Both halves on one date: nothing to do.
      {{"K5:8", "5:10.01.2024:7:F", "5:10.01.2024:8:Z7"}, "K8 7@10.01.2024 8@10.01.2024", ""},
      // An "F" entry whose counter does not fit stays.
      {{"K5:8", "5:10.01.2024:8:Z7", "5:12.01.2024:6:F"},
       "K8 8@10.01.2024 6@12.01.2024",
       "Nicht Da"},
  };
  for (const Case& c : cases) {
    ZaehlerKonto k(c.saetze);
    EXPECT_EQ(k.Aufruf(17), 0) << c.danach;
    EXPECT_EQ(k.Saetze(), c.danach);
    EXPECT_EQ(k.Meldungen(), c.meldungen) << c.danach;
  }
  ZaehlerKonto leer({});
  EXPECT_EQ(leer.Aufruf(17), 0);
  EXPECT_EQ(leer.Meldungen(), "nicht eingelesen");
  // The insert at the new date fails: the "F" half stays where it was.
  ZaehlerKonto f({"K5:8", "5:10.01.2024:8:Z7", "5:12.01.2024:7:F"});
  f.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "MAND3", ISAM_DISK_FULL, 1);
  EXPECT_EQ(f.Aufruf(17), 1000);
  f.office.Db()->Engine().TestFaults().Clear();
  EXPECT_EQ(f.Saetze(), "K8 8@10.01.2024 7@12.01.2024");
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{21004});
}

}  // namespace
