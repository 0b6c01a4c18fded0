// A stored time bill evaluated by its flat-rate kind, found by its invoice number, and its
// entries recomputed and stored (KaViKorTimeSheet modes 13, 14, 15).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/field_moves.h"
#include "common/record_numbers.h"
#include "feecalc32/testing/record_testing.h"
#include "feecalc32/time_bill_again/time_bill_again.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// A billing mask: time-bill number (1), text (2), count (3), array (4), list (5), flag or invoice
// number (6), second key number (7).
struct Maske {
  BillingOffice office;
  CKVI_Window mask{office.Db()};
  explicit Maske(const std::string& fixture) : office(fixture) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Text, 2);
    mask.AddField(3, FieldKind::Long);
    mask.AddField(4, FieldKind::Long);
    mask.AddField(5, FieldKind::MultiList);
    mask.AddField(6, FieldKind::Text, 10);
    mask.AddField(7, FieldKind::Long);
  }
  ~Maske() { ReleaseCarried(ReadLong(&mask, 0, 4)); }
  SatzWerte Eintrag(int nummer) {
    return office.Record("TBSHEET", "D_TBSH_AUTO", std::to_string(nummer));
  }
};

// A time bill of kind `art` with the flat value and net share given, and three entries of 60 an
// hour: 100, 100 and 200 minutes (100, 100, 200 recorded). The second one is stored with a
// recorded amount of 90 that duration and rate no longer give; each is billed at 50 %.
std::string ZeitRechnungSatz(char art, const char* pauschale, const char* netto) {
  std::string f = "table TBTBILL\nD_TBTB_AUTO=3 D_TBTB_PAUSCH=" + std::string(1, art) +
                  " D_TBTB_PAUSCHWERT=" + pauschale + " D_TBTB_AMOUNT=" + netto +
                  " D_TBTB_AB_AMOUNT=" + netto + "\ntable TBSHEET\n";
  const char* const eintraege[] = {"D_TBSH_AUTO=1 D_TBSH_UNIT=100 D_TBSH_AMOUNT=100",
                                   "D_TBSH_AUTO=2 D_TBSH_UNIT=100 D_TBSH_AMOUNT=90",
                                   "D_TBSH_AUTO=3 D_TBSH_UNIT=200 D_TBSH_AMOUNT=200"};
  for (const char* e : eintraege)
    f += std::string(e) + " D_TBSH_RATE=60 D_TBSH_TBTB_AUTO=3 D_TBSH_AB_PERCENT=50\n";
  f += "D_TBSH_AUTO=4 D_TBSH_UNIT=60 D_TBSH_RATE=60 D_TBSH_AMOUNT=60 D_TBSH_TBTB_AUTO=9\n";
  return f;
}

struct Bewertet {
  const char* betrag;
  const char* prozent;
  const char* abBetrag;
};

TEST(ZeitRechnungBewerten, Mode13EvaluatesByTheFlatRateKind) {
  struct Case {
    const char* name;
    char art;
    const char* pauschale;
    const char* netto;
    std::vector<Bewertet> expected;
  };
  const std::vector<Case> cases = {
      // 300 of 400 recorded: 75 % each, no cent left over.
      {"P against the flat value",
       'P',
       "300",
       "999",
       {{"100,00", "75,00", "75,00"}, {"100,00", "75,00", "75,00"}, {"200,00", "75,00", "150,00"}}},
      {"M recomputes the amounts only",
       'M',
       "0",
       "999",
       {{"100,00", "50,00", "0,00"}, {"100,00", "50,00", "0,00"}, {"200,00", "50,00", "0,00"}}},
      {"K at each entry's own percentage",
       'K',
       "0",
       "999",
       {{"100,00", "50,00", "50,00"}, {"100,00", "50,00", "50,00"}, {"200,00", "50,00", "100,00"}}},
      // Any other kind against the net share of the bill: 200 of 400.
      {"O against the net share",
       'O',
       "0",
       "200",
       {{"100,00", "50,00", "50,00"}, {"100,00", "50,00", "50,00"}, {"200,00", "50,00", "100,00"}}},
  };
  for (const Case& c : cases) {
    Maske m(ZeitRechnungSatz(c.art, c.pauschale, c.netto));
    WriteLong(&m.mask, 0, 1, 3);
    ASSERT_EQ(0, ZeitRechnungBewerten(&m.mask, Args("13,1,2"))) << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    for (int i = 0; i < 3; ++i) {
      const SatzWerte e = m.Eintrag(i + 1);
      EXPECT_EQ(c.expected[i].betrag, e.at("D_TBSH_AMOUNT")) << c.name << " entry " << i + 1;
      EXPECT_EQ(c.expected[i].prozent, e.at("D_TBSH_AB_PERCENT")) << c.name << " entry " << i + 1;
      EXPECT_EQ(c.expected[i].abBetrag, e.at("D_TBSH_AB_AMOUNT")) << c.name << " entry " << i + 1;
    }
    EXPECT_EQ("60,00", m.Eintrag(4).at("D_TBSH_AMOUNT")) << c.name;  // of another bill
  }
  // A bill that is not found changes nothing.
  Maske m(ZeitRechnungSatz('P', "300", "0"));
  const std::string vorher = m.office.Dump("TBSHEET");
  WriteLong(&m.mask, 0, 1, 8);
  EXPECT_EQ(0, ZeitRechnungBewerten(&m.mask, Args("13,1,2")));
  EXPECT_EQ(vorher, m.office.Dump("TBSHEET"));
}

// Time bill 3 of invoice 0000001/04 with matter 77 and the adjustment mark "J", its entries 1 to
// 3; another bill of the same invoice for matter 78.
const std::string kRechnung = ZeitRechnungSatz('P', "0", "0") +
                              "table TBTBILL\n"
                              "D_TBTB_AUTO=3 D_TBTB_AB_RECHNR=0000001/04 D_TBTB_CM_AUTO=77 "
                              "D_TBTB_AB_ADJUST=J\n"
                              "D_TBTB_AUTO=9 D_TBTB_AB_RECHNR=0000001/04 D_TBTB_CM_AUTO=78 "
                              "D_TBTB_AB_ADJUST=N\n";

TEST(ZeitRechnungSuchen, Mode14FindsTheTimeBillOfAnInvoice) {
  struct Case {
    const char* name;
    std::string args;
    std::vector<std::string> zeilen;  // the list of item 5
    int cursor;                       // the line of the selection index (GetSelIndex)
    std::vector<int> markiert;        // further selected lines
    const char* flag;                 // item 6: sub-mode 0's flag, sub-mode 2's invoice number
    int32_t zweiter;                  // item 7
    const char* marke;                // the adjustment mark written, "-" none
    std::vector<int32_t> eintraege;
  };
  const std::string rechnung = " 0000001/04" + std::string(66, ' ');
  const std::vector<std::string> zwei = {rechnung + "          78", rechnung + "          77"};
  const std::vector<Case> cases = {
      {"sub-mode 0, the first of the selected lines",
       "14,0,2,3,4,5,6",
       zwei,
       1,
       {0},
       "",
       0,
       "N",
       {4}},
      {"sub-mode 0, the line of the selection index with flag 1",
       "14,0,2,3,4,5,6",
       zwei,
       1,
       {0},
       "1",
       0,
       "J",
       {1, 2, 3}},
      {"sub-mode 1 by the invoice number alone",
       "14,1,2,3,4,5",
       {"0000001/04"},
       0,
       {},
       "",
       0,
       "J",
       {1, 2, 3}},
      {"sub-mode 2 from fields", "14,2,2,3,4,6,7", {}, -1, {}, "0000001/04", 77, "J", {1, 2, 3}},
      {"sub-mode 2, no such bill", "14,2,2,3,4,6,7", {}, -1, {}, "0000001/04", 79, "-", {7}},
      {"no selected line", "14,0,2,3,4,5,6", {zwei[1]}, -1, {}, "", 0, "-", {7}},
  };
  for (const Case& c : cases) {
    Maske m(kRechnung);
    auto* liste = static_cast<TListBox*>(m.mask.Field(5)->control.get());
    for (const std::string& z : c.zeilen) liste->AddString(z.c_str());
    liste->SetSelIndex(c.cursor);
    liste->SetSelIndexes(c.markiert.data(), static_cast<int>(c.markiert.size()), true);
    WriteText(&m.mask, 0, 2, "-");
    WriteText(&m.mask, 0, 6, c.flag);
    WriteLong(&m.mask, 0, 7, c.zweiter);
    RecordNumbers(&m.mask, 0, 3, 4).Replace({7});  // an array of an earlier call
    ASSERT_EQ(0, ZeitRechnungSuchen(&m.mask, Args(c.args.c_str()))) << c.name;
    EXPECT_EQ(c.marke, ReadText(&m.mask, 0, 2, 3)) << c.name;
    EXPECT_EQ(c.eintraege, RecordNumbers(&m.mask, 0, 3, 4).Entries()) << c.name;
    EXPECT_EQ(1u, CarriedCount()) << c.name;  // the array replaced is released
  }
}

TEST(ZeitEintraegeNeuBerechnen, Mode15StoresEveryEntryFoundAndClearsTheFields) {
  Maske m(ZeitRechnungSatz('M', "0", "0"));
  RecordNumbers(&m.mask, 0, 3, 4).Replace({2, 99, 3});
  ASSERT_EQ(0, ZeitEintraegeNeuBerechnen(&m.mask, Args("15,3,4")));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  EXPECT_EQ("100,00", m.Eintrag(2).at("D_TBSH_AMOUNT"));  // 100 minutes at 60 an hour
  EXPECT_EQ("200,00", m.Eintrag(3).at("D_TBSH_AMOUNT"));
  // Both are stored with work state 4, the unchanged one too; entry 1 was not in the array.
  EXPECT_EQ("4", m.Eintrag(2).at("D_TBSH_WORKSTATE"));
  EXPECT_EQ("4", m.Eintrag(3).at("D_TBSH_WORKSTATE"));
  EXPECT_EQ("0", m.Eintrag(1).at("D_TBSH_WORKSTATE"));
  EXPECT_EQ(0, ReadLong(&m.mask, 0, 3));
  EXPECT_EQ(0, ReadLong(&m.mask, 0, 4));
  EXPECT_EQ(0u, CarriedCount());
}

// Entry 21 of time bill 5, 120 minutes recorded at 150 an hour on 10.02.2026: 300,00, billed at
// 300,00 on 20.03.2026. Its recording put it into the recorded time of February, its billing
// moved it from there into the billed fees of March: February holds nothing of it, March and the
// year hold it in the billed fees. Its hourly rate has since become 180: 360,00. The bill is of
// the kind P with a flat value of 270.
std::string Abgerechnet(int eigner, int umsatz) {
  const std::string e = std::to_string(eigner), u = std::to_string(umsatz);
  std::string f =
      "table TBTBILL\n"
      "D_TBTB_AUTO=5 D_TBTB_PAUSCH=P D_TBTB_PAUSCHWERT=270 D_TBTB_AMOUNT=300\n"
      "table TBSHEET\n"
      "D_TBSH_AUTO=21 D_TBSH_DATE=10.02.2026 D_TBSH_OWNER_USER=" +
      e + " D_TBSH_UMSATZ_USER=" + u +
      " D_TBSH_UNIT=120 D_TBSH_RATE=180 D_TBSH_AMOUNT=300 D_TBSH_STATUS=8 D_TBSH_TBTB_AUTO=5 "
      "D_TBSH_AB_AMOUNT=300 D_TBSH_AB_PERCENT=100 D_TBSH_AB_UNIT=120 "
      "D_TBSH_BI_DATE=20.03.2026\n"
      "table TBSTASHE\n";
  // The owner's record holds the own groups, the sales user's the credited ones (one record
  // holds both when they are the same user).
  const bool gleich = eigner == umsatz;
  for (const auto& [user, gruppen] :
       gleich ? std::vector<std::pair<std::string, std::vector<std::string>>>{{e, {"OWN", "KUM"}}}
              : std::vector<std::pair<std::string, std::vector<std::string>>>{{e, {"OWN"}},
                                                                              {u, {"KUM"}}})
    for (const char* monat : {"02", "03", "00"}) {
      f += std::string("D_TBSS_MONAT=") + monat + " D_TBSS_JAHR=2026 D_TBSS_USER=" + user +
           " D_TBSS_KENN=" + (gleich ? "U" : "Z");
      if (std::string(monat) != "02")
        for (const std::string& g : gruppen)
          f += " D_TBSS_GESUMS_U" + g + "=300 D_TBSS_BRAORG_U" + g + "=300 D_TBSS_BRABEW_U" + g +
               "=300 D_TBSS_GESUMS_S" + g + "=120 D_TBSS_BRAORG_S" + g + "=120 D_TBSS_BRABEW_S" +
               g + "=120";
      f += "\n";
    }
  return f;
}

// A step that changes the amounts of a billed entry moves the billed fees by the difference and
// no other stage: mode 15 the recorded amount (300,00 -> 360,00), mode 13 also the billed one
// (P: 270 of 360, 75 %); the recorded time of February, which holds none of the entry, stays at
// 0,00 (not -60,00). Taking the entry out of its bill afterwards moves what it then holds back
// into the recorded time: every stage holds what its entries sum to, 360,00 in the recorded time
// of February and of the year, 0,00 in the billed fees.
TEST(ZeitEintraegeNeuBerechnen, TheStatisticsFollowTheChangedAmounts) {
  struct Case {
    const char* name;
    int modus;
    int eigner, umsatz;
    const char* abgerechnet;  // D_TBSS_BRABEW afterwards
  };
  const Case cases[] = {{"mode 15", 15, 11, 11, "300,00"},
                        {"mode 13", 13, 11, 11, "270,00"},
                        {"mode 15, two users", 15, 11, 12, "300,00"},
                        {"mode 13, two users", 13, 11, 12, "270,00"}};
  for (const Case& c : cases) {
    Maske m(Abgerechnet(c.eigner, c.umsatz));
    WriteLong(&m.mask, 0, 1, 5);
    RecordNumbers(&m.mask, 0, 3, 4).Replace({21});
    if (c.modus == 15)
      ASSERT_EQ(0, ZeitEintraegeNeuBerechnen(&m.mask, Args("15,3,4"))) << c.name;
    else
      ASSERT_EQ(0, ZeitRechnungBewerten(&m.mask, Args("13,1,2"))) << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    EXPECT_EQ("360,00", m.Eintrag(21).at("D_TBSH_AMOUNT")) << c.name;

    // Recorded time, billed fees (recorded and billed amount) and the total of each month, of
    // the owner's own groups and the sales user's credited ones.
    struct Stand {
      const char* monat;
      const char* zeit;
      const char* org;
      const char* bew;
      const char* gesamt;
    };
    auto pruefen = [&](const char* wann, std::initializer_list<Stand> staende) {
      for (const auto& [user, gruppe] : {std::pair{c.eigner, "OWN"}, std::pair{c.umsatz, "KUM"}})
        for (const Stand& st : staende) {
          SatzWerte satz;
          for (SatzWerte& r : m.office.Records("TBSTASHE"))
            if (r["D_TBSS_MONAT"] == st.monat && r["D_TBSS_USER"] == std::to_string(user)) satz = r;
          const std::string wo =
              std::string(c.name) + ", " + wann + ", " + st.monat + " U" + gruppe + ": ";
          const std::string g = std::string("_U") + gruppe;
          EXPECT_EQ(st.zeit, satz["D_TBSS_TIMESH" + g]) << wo << "TIMESH";
          EXPECT_EQ(st.org, satz["D_TBSS_BRAORG" + g]) << wo << "BRAORG";
          EXPECT_EQ(st.bew, satz["D_TBSS_BRABEW" + g]) << wo << "BRABEW";
          EXPECT_EQ(st.gesamt, satz["D_TBSS_GESUMS" + g]) << wo << "GESUMS";
        }
    };
    pruefen("neu berechnet", {{"02", "0,00", "0,00", "0,00", "0,00"},
                              {"03", "0,00", "360,00", c.abgerechnet, "360,00"},
                              {"00", "0,00", "360,00", c.abgerechnet, "360,00"}});

    FieldInfo liste(&m.mask, 0, 5);
    double erfasst = 0;
    ASSERT_EQ(0, ZeitRechnungStatistikUmbuchen(&m.mask, 5, &erfasst, liste.Info(),
                                               kEintraegeHerausnehmen, KVI_NO_DATE))
        << c.name;
    EXPECT_EQ(360, erfasst) << c.name;
    pruefen("zurückgenommen", {{"02", "360,00", "0,00", "0,00", "360,00"},
                               {"03", "0,00", "0,00", "0,00", "0,00"},
                               {"00", "360,00", "0,00", "0,00", "360,00"}});
  }
}

// A duration and rate whose amount is no valid amount (infinite, or beyond the limit) is refused
// with a box that names the entry; the entry, and in mode 13 the whole bill, stays as it was.
TEST(ZeitEintraegeNeuBerechnen, AnAmountThatIsNoAmountIsRefused) {
  struct Case {
    const char* minuten;
    const char* rate;
  };
  for (const Case& c : {Case{"6e300", "1e308"}, Case{"6e10", "10"}}) {
    const std::string rate = c.rate;
    Maske m(ZeitRechnungSatz('M', "0", "0") + "table TBSHEET\nD_TBSH_AUTO=5 D_TBSH_UNIT=" +
            c.minuten + " D_TBSH_RATE=" + rate + " D_TBSH_AMOUNT=7 D_TBSH_TBTB_AUTO=3\n");
    const std::string vorher = m.office.Dump("TBSHEET") + m.office.Dump("TBTBILL");
    WriteLong(&m.mask, 0, 1, 3);
    ASSERT_EQ(0, ZeitRechnungBewerten(&m.mask, Args("13,1,2")));
    EXPECT_EQ(vorher, m.office.Dump("TBSHEET") + m.office.Dump("TBTBILL")) << rate;
    RecordNumbers(&m.mask, 0, 3, 4).Replace({5, 2});
    ASSERT_EQ(0, ZeitEintraegeNeuBerechnen(&m.mask, Args("15,3,4")));
    const std::string box =
        "Box [Fehler] Der Zeiteintrag 5 ergibt aus Dauer und Stundensatz keinen gültigen Betrag. "
        "Er bleibt, wie er war. -> OK";
    EXPECT_EQ(Journal::Instance().Lines(), (std::vector<std::string>{box, box})) << rate;
    EXPECT_EQ("7,00", m.Eintrag(5).at("D_TBSH_AMOUNT")) << rate;
    EXPECT_EQ("0", m.Eintrag(5).at("D_TBSH_WORKSTATE")) << rate;
    EXPECT_EQ("100,00", m.Eintrag(2).at("D_TBSH_AMOUNT")) << rate;  // the other one is stored
    Journal::Instance().Clear();
  }
}

}  // namespace
