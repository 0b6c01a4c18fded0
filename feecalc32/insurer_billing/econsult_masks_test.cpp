#include "feecalc32/insurer_billing/econsult_masks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/record_testing.h"
#include "feecalc32/testing/workstations_testing.h"
#include "isamdb/engine.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "sheetcore/sheet_line/taken_once_testing.h"

namespace kvi {
namespace {

using testing::BillingOffice;
using testing::Linie;
using testing::SatzWerte;

void Uhr(int tag, int stunde, int minute) {
  using namespace std::chrono;
  SetClock(LocalTime(local_days(year(2026) / 12 / tag).time_since_epoch() + hours(stunde) +
                     minutes(minute)));
}

// Clients 7 (mark "1" in MAND2), 8 (mark "1", supplement "0"), 9 (no mark), the insurer 20 and
// the link of file 100 to the insurer and client 7.
const char* kAnschriften =
    "table MAND2\n"
    "D_M2NR=7 D_M2NAME=Müller D_M2RUNAM=Hans D_M2STRA=\"Hauptstr. 1\" D_M2PLZN=80331 "
    "D_M2ORT=München D_M2VORSTABZ=1\n"
    "D_M2NR=8 D_M2NAME=Schmidt D_M2VORSTABZ=1\n"
    "D_M2NR=9 D_M2NAME=Weber\n"
    "D_M2NR=20 D_M2NAME=KORVA\n"
    "table MAND2ZU record MAND2EI\n"
    "D_M2ZU_M2NR=8 D_M2VORSTABZ=0\n"
    "table CMCATOAD\n"
    "D_CMCTA_AUTO=31 D_CMCTA_AZ_AUTO=100 D_CMCTA_M2_AUTO=20 D_CMCTA_M2PA_AUTO=7\n";

std::string MaskenZeile(const std::string& text, const std::string& code, const char* betrag = "") {
  return Linie({{0, text}, {50, betrag}, {75, code}, {80, "0"}});
}

// The insurer mask of mode 2 on a workstation's database: the cost sheet in field 1, the items
// 2 to 25 in fields of the same numbers.
struct Eingabe {
  CKVI_Window mask;
  TListBox* blatt = nullptr;
  static constexpr const char* kArgumente =
      "2,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25";

  explicit Eingabe(CKVI_IsamKavi* db) : mask(db) {
    blatt = dynamic_cast<TListBox*>(mask.AddField(1, FieldKind::List).control.get());
    for (int f : {2, 3, 4, 5, 25}) mask.AddField(f, FieldKind::Long);
    const int laengen[] = {115, 115, 115, 40, 12, 24, 35, 35, 5, 30, 30, 10, 12, 2};
    for (int f = 6; f <= 19; ++f) mask.AddField(f, FieldKind::Text, laengen[f - 6]);
    for (int f : {20, 23}) mask.AddField(f, FieldKind::Double);
    for (int f : {21, 22}) mask.AddField(f, FieldKind::Date);
    mask.AddField(24, FieldKind::Text, 3);
    const char* texte[] = {"Rechnung 0000038/26",
                           "Frau Kern",
                           "Kanzlei Muster",
                           "Stadtbank",
                           "70050000",
                           "1234567",
                           "DE02700500000001234567",
                           "BYLADEMM",
                           "4711",
                           "P-99",
                           "S-2026-1",
                           "0000038/26",
                           "Zeichen",
                           "R"};
    for (int f = 6; f <= 19; ++f) WriteText(&mask, 0, f, texte[f - 6]);
    WriteLong(&mask, 0, 3, 100);
    WriteLong(&mask, 0, 4, 20);
    WriteLong(&mask, 0, 5, 7);
    WriteDouble(&mask, 0, 20, 1190);
    CopyToMask(&mask, 0, 21, 0, "14.12.2026");
    CopyToMask(&mask, 0, 22, 0, "01.10.2026");
    WriteDouble(&mask, 0, 23, 19);
    WriteText(&mask, 0, 24, "EUR");
    for (const std::string& z :
         {Linie({{0, "Gegenstandswert"}, {30, "        8.000,00"}, {75, "_WERT"}, {104, "V"}}),
          MaskenZeile("Verfahrensgebühr Nr. 3100 VV", "aGEBU", "      608,40"),
          MaskenZeile("Pauschale Nr. 7002 VV", "aAUSL", "       20,00"),
          MaskenZeile("19 % Mehrwertsteuer", "pMWST", "      119,40")})
      blatt->AddString(z.c_str());
  }
  // Mode 2 as the host calls it: inside a transaction that it ends after a result of 0 and drops
  // after any other (the call itself never ends it).
  int Speichern() {
    CKVI_IsamKavi* db = mask.KVI_ReturnDatabasePointer();
    EXPECT_EQ(db->KVI_StartTransaction(), 0);
    int ergebnis = KaViKorEconsult(&mask, 0, kArgumente);
    EXPECT_TRUE(db->Engine().HostTransaction());
    if (ergebnis == 0) {
      EXPECT_EQ(db->KVI_EndTransaction(), 0);
    } else {
      EXPECT_EQ(db->KVI_AbortTransaction(), 0);
    }
    EXPECT_FALSE(db->Engine().InTransaction());
    return ergebnis;
  }
};

struct Rechnungsmaske : ::testing::Test {
  BillingOffice office{kAnschriften, {}, "feecalc32/testing/records"};
  Eingabe eingabe{office.Db()};
  CKVI_Window& mask = eingabe.mask;
  TListBox* blatt = eingabe.blatt;
  static constexpr const char* kArgumente = Eingabe::kArgumente;

  Rechnungsmaske() {
    Uhr(14, 10, 30);
    Journal::Instance().Clear();
  }
  ~Rechnungsmaske() override { ResetClock(); }

  int Speichern() { return eingabe.Speichern(); }
  SatzWerte Satz(const char* tabelle) {
    std::vector<SatzWerte> saetze = office.Records(tabelle);
    return saetze.empty() ? SatzWerte{} : saetze.back();
  }
};

// A new link with every field, line of business "070", type and status 1 and equal stamps; the
// header with the client's address and the invoice data; the positions and their count.
TEST_F(Rechnungsmaske, NewLinkHeaderAndPositions) {
  ASSERT_EQ(Speichern(), 0);
  EXPECT_TRUE(Journal::Instance().Lines().empty());
  EXPECT_EQ(office.Dump("CMTOGDV"),
            "D_CMGDV_AUTO=1 D_CMGDV_AZ_AUTO=100 D_CMGDV_M2_AUTO=20 D_CMGDV_CMAD_AUTO=31 "
            "D_CMGDV_TYP=1 D_CMGDV_STATUS=1 D_CMGDV_VUNR=4711 D_CMGDV_SPARTE=070 "
            "D_CMGDV_AZBETR=\"Rechnung 0000038/26\" D_CMGDV_VERSNR=P-99 D_CMGDV_SCHADNR=S-2026-1 "
            "D_CMGDV_CR_USER=1 D_CMGDV_CR_DATE=14.12.2026 D_CMGDV_CR_TIME=630 "
            "D_CMGDV_CR_WKSID=WS01 D_CMGDV_CH_USER=1 D_CMGDV_CH_DATE=14.12.2026 "
            "D_CMGDV_CH_TIME=630 D_CMGDV_CH_WKSID=WS01\n");
  EXPECT_EQ(office.Dump("RVGTOGDV"),
            "D_RVGGDV_AUTO=1 D_RVGGDV_CMGDV_AUTO=1 D_RVGGDV_BODY=\"Rechnung 0000038/26\" "
            "D_RVGGDV_OF_CONTACT=\"Frau Kern\" D_RVGGDV_E_NAME=\"Kanzlei Muster\" "
            "D_RVGGDV_E_BANK=Stadtbank D_RVGGDV_E_BLZ=70050000 D_RVGGDV_E_KTO=1234567 "
            "D_RVGGDV_E_IBAN=DE02700500000001234567 D_RVGGDV_E_BIC=BYLADEMM "
            "D_RVGGDV_MA_NAME=Müller D_RVGGDV_MA_VORNAME=Hans D_RVGGDV_MA_STRASSE=\"Hauptstr. 1\" "
            "D_RVGGDV_MA_PLZ=80331 D_RVGGDV_MA_ORT=München D_RVGGDV_MA_VSTABZ=1 "
            "D_RVGGDV_RECHNR=0000038/26 D_RVGGDV_TYPA=2 D_RVGGDV_STW=8000,00 "
            "D_RVGGDV_SUMME=1190,00 D_RVGGDV_RECHDAT=14.12.2026 D_RVGGDV_VON=01.10.2026 "
            "D_RVGGDV_BIS=14.12.2026 D_RVGGDV_ANZ=3\n");
  std::vector<SatzWerte> positionen = office.Records("RVGPOS");
  ASSERT_EQ(positionen.size(), 3u);
  EXPECT_EQ(positionen[0]["D_RVGP_RVGGDV_AUTO"], "1");
  EXPECT_EQ(positionen[0]["D_RVGP_STW"], "8000,00");
  EXPECT_EQ(positionen[2]["D_RVGP_VVNR"], "7008");
  EXPECT_EQ(ReadLong(&mask, 0, 25), 1);
  EXPECT_EQ(ReadLong(&mask, 0, 2), 1) << "the new link's number, for the next call";
}

// The call with the number of an existing link fills only what is still 0 or empty, keeps the
// creation stamp and an insurer number once set, and refreshes the change stamp; the invoice
// goes under that link.
TEST_F(Rechnungsmaske, ExistingLinkOnlyCompleted) {
  office.Load(
      "table CMTOGDV\n"
      "D_CMGDV_AUTO=5 D_CMGDV_AZ_AUTO=100 D_CMGDV_VUNR=1234 D_CMGDV_SPARTE=\"\" "
      "D_CMGDV_CR_USER=3 D_CMGDV_CR_DATE=01.01.2026 D_CMGDV_CR_TIME=480 D_CMGDV_CR_WKSID=WS07\n");
  WriteLong(&mask, 0, 2, 5);
  Uhr(15, 9, 5);
  ASSERT_EQ(Speichern(), 0);
  EXPECT_EQ(office.Dump("CMTOGDV"),
            "D_CMGDV_AUTO=5 D_CMGDV_AZ_AUTO=100 D_CMGDV_M2_AUTO=20 D_CMGDV_CMAD_AUTO=31 "
            "D_CMGDV_TYP=1 D_CMGDV_STATUS=1 D_CMGDV_VUNR=1234 D_CMGDV_SPARTE=070 "
            "D_CMGDV_AZBETR=\"Rechnung 0000038/26\" D_CMGDV_VERSNR=P-99 D_CMGDV_SCHADNR=S-2026-1 "
            "D_CMGDV_CR_USER=3 D_CMGDV_CR_DATE=01.01.2026 D_CMGDV_CR_TIME=480 "
            "D_CMGDV_CR_WKSID=WS07 D_CMGDV_CH_USER=1 D_CMGDV_CH_DATE=15.12.2026 "
            "D_CMGDV_CH_TIME=545 D_CMGDV_CH_WKSID=WS01\n");
  EXPECT_EQ(Satz("RVGTOGDV")["D_RVGGDV_CMGDV_AUTO"], "5");
  EXPECT_EQ(office.Records("RVGPOS").size(), 3u);
  EXPECT_EQ(ReadLong(&mask, 0, 2), 5);
  EXPECT_EQ(ReadLong(&mask, 0, 25), 1);
}

// A link of another insurer or another file is refused before anything is written: the invoice
// of insurer 20 went under the link of insurer 21 and so by mail to that insurer.
TEST_F(Rechnungsmaske, ALinkOfAnotherInsurerOrFileIsRefused) {
  office.Load(
      "table CMTOGDV\n"
      "D_CMGDV_AUTO=5 D_CMGDV_AZ_AUTO=100 D_CMGDV_M2_AUTO=21 D_CMGDV_VUNR=4712\n"
      "D_CMGDV_AUTO=6 D_CMGDV_AZ_AUTO=200 D_CMGDV_M2_AUTO=20 D_CMGDV_VUNR=4711\n");
  const std::string vorher = office.Dump("CMTOGDV");
  struct Case {
    int32_t verknuepfung;
    const char* meldung;
  };
  const Case cases[] = {
      {5,
       "Box [Systemmeldung] Die Verknüpfung 5 gehört zum Versicherer 21, die Rechnung an den "
       "Versicherer 20; unter ihr ginge die Rechnung an den falschen Versicherer. Es wurde nichts "
       "geändert. -> OK"},
      {6,
       "Box [Systemmeldung] Die Verknüpfung 6 gehört zur Akte 200, die Rechnung zur Akte 100. Es "
       "wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    Journal::Instance().Clear();
    WriteLong(&mask, 0, 2, c.verknuepfung);
    WriteLong(&mask, 0, 25, -1);
    EXPECT_EQ(Speichern(), -1000) << c.verknuepfung;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.meldung});
    EXPECT_EQ(office.Dump("CMTOGDV"), vorher) << c.verknuepfung;
    EXPECT_EQ(office.Dump("RVGTOGDV"), "") << c.verknuepfung;
    EXPECT_EQ(ReadLong(&mask, 0, 25), -1) << c.verknuepfung;
  }
}

// Item 23 is only asked whether it is above 0: a host may hand over the sheet's VAT rate or its
// VAT amount, and neither is a rate of 0 to 100 to be refused. Each figure stores the invoice;
// the fee and the flat rate above the VAT line are VAT-liable ("1") when it is above 0, the VAT
// line never is.
TEST_F(Rechnungsmaske, TheVatFigureOfTheSheetIsOnlyAskedWhetherItIsAboveZero) {
  struct Case {
    double mwst;
    const char* pflichtig;  // D_RVGP_MWST of the fee and the flat rate
  };
  const Case cases[] = {{0, "0"}, {19, "1"}, {266.87, "1"}, {-1, "0"}};
  int nummer = 40;
  for (const Case& c : cases) {
    // Each figure bills an invoice of its own number under the same link.
    WriteText(&mask, 0, 17, "00000" + std::to_string(nummer++) + "/26");
    WriteDouble(&mask, 0, 23, c.mwst);
    Journal::Instance().Clear();
    ASSERT_EQ(Speichern(), 0) << c.mwst;
    EXPECT_TRUE(Journal::Instance().Lines().empty()) << c.mwst;
    std::vector<SatzWerte> alle = office.Records("RVGPOS");
    ASSERT_GE(alle.size(), 3u) << c.mwst;
    SatzWerte* positionen = &alle[alle.size() - 3];
    EXPECT_EQ(positionen[0]["D_RVGP_MWST"], c.pflichtig) << c.mwst;
    EXPECT_EQ(positionen[1]["D_RVGP_MWST"], c.pflichtig) << c.mwst;
    EXPECT_EQ(positionen[2]["D_RVGP_MWST"], "0") << c.mwst;
  }
  EXPECT_EQ(office.Records("RVGTOGDV").size(), 4u);
}

// An invoice is stored once for its insurer: called again (the link's number written back), and
// again after the host has filled the mask afresh (no link number: the file's link to the
// insurer), the call finds the header of invoice 0000038/26 under the link, writes nothing, puts
// the link's and the header's numbers into items 2 and 25 and says so; the next invoice of the
// file goes under the same link.
struct EinmalGespeichert : testing::TakingScene {
  Rechnungsmaske& m;
  explicit EinmalGespeichert(Rechnungsmaske& maske) : m(maske) {}
  int Call() override { return m.Speichern(); }
  void CheckFirst() override { EXPECT_EQ(m.office.Records("RVGPOS").size(), 3u); }
  testing::Stand State() override {
    return {m.office.Dump("CMTOGDV"), m.office.Dump("RVGTOGDV"), m.office.Dump("RVGPOS"),
            std::to_string(ReadLong(&m.mask, 0, 2)), std::to_string(ReadLong(&m.mask, 0, 25))};
  }
  void RefillList() override {
    WriteLong(&m.mask, 0, 2, 0);
    WriteLong(&m.mask, 0, 25, 0);
  }
  bool SelectNewItem() override {
    WriteText(&m.mask, 0, 17, "0000039/26");
    return true;
  }
  void CheckNewItem(const testing::Stand&, const testing::Stand&) override {
    EXPECT_EQ(m.office.Records("CMTOGDV").size(), 1u);
    EXPECT_EQ(m.Satz("RVGTOGDV")["D_RVGGDV_RECHNR"], "0000039/26");
    EXPECT_EQ(m.Satz("RVGTOGDV")["D_RVGGDV_CMGDV_AUTO"], "1");
    EXPECT_EQ(m.office.Records("RVGPOS").size(), 6u);
    EXPECT_EQ(ReadLong(&m.mask, 0, 25), 2);
  }
};

TEST_F(Rechnungsmaske, AnInvoiceIsStoredOnceForItsInsurer) {
  testing::RunTakingCases(
      {{"KaViKorEconsult 2", [this] { return std::make_unique<EinmalGespeichert>(*this); },
        testing::NothingNewBox("Die Rechnung 0000038/26 ist für diesen Versicherer bereits "
                               "gespeichert.")}});
}

// Two workstations store the same invoice at the same moment: the second one's unit of work
// waits for the first one's and finds its header; the insurer is billed once.
TEST_F(Rechnungsmaske, TwoWorkstationsStoreTheInvoiceOnce) {
  const std::vector<std::string> box = {
      testing::NothingNewBox("Die Rechnung 0000038/26 ist für diesen Versicherer bereits "
                             "gespeichert.")};
  testing::ZweiterArbeitsplatz zweiter(office.Root(), [&](CKVI_IsamKavi* db) {
    Journal::Instance().Clear();
    Eingabe zweite(db);
    return zweite.Speichern() == 0 && Journal::Instance().Lines() == box &&
           ReadLong(&zweite.mask, 0, 2) == 1 && ReadLong(&zweite.mask, 0, 25) == 1;
  });
  // The second workstation starts while the first one is inside its unit of work.
  office.Db()->Engine().TestFaults().AfterRead("MAND2", 1, [&] { zweiter.Los(); });
  ASSERT_EQ(Speichern(), 0);
  EXPECT_TRUE(zweiter.Gut());
  EXPECT_EQ(office.Records("CMTOGDV").size(), 1u);
  EXPECT_EQ(office.Records("RVGTOGDV").size(), 1u);
  EXPECT_EQ(office.Records("RVGPOS").size(), 3u);
}

// Every failed write is shown, the transaction aborted, -1000 returned; nothing of the invoice
// stays, item 25 is not written.
TEST_F(Rechnungsmaske, FailuresAbortTheWholeInvoice) {
  struct Case {
    const char* name;
    int32_t mandant;
    int32_t verknuepfung;
    const char* tabelle;
    int operation;
    int at;
    std::vector<std::string> journal;
  };
  const std::vector<Case> cases = {
      {"client missing: link written, header not",
       99,
       0,
       "",
       0,
       0,
       {"Box [Systemmeldung] RVGTOGDV konnte nicht geschrieben werden.\r\nErrorcode: 4 -> OK"}},
      {"link to complete missing",
       7,
       42,
       "",
       0,
       0,
       {"Box [Systemmeldung] CMTOGDV konnte nicht upgedatet werden.\r\nErrorcode: 4 -> OK"}},
      {"new link not inserted",
       7,
       0,
       "CMTOGDV",
       ISAM_INSERT,
       1,
       {"Box [Systemmeldung] CMTOGDV konnte nicht geschrieben werden.\r\nErrorcode: 18 -> OK"}},
      {"header not inserted",
       7,
       0,
       "RVGTOGDV",
       ISAM_INSERT,
       1,
       {"Box [Systemmeldung] RVGTOGDV konnte nicht geschrieben werden.\r\nErrorcode: 18 -> OK"}},
      {"third position not inserted",
       7,
       0,
       "RVGPOS",
       ISAM_INSERT,
       3,
       {"Box [Systemmeldung] RVGPOS konnte nicht geschrieben werden. Errorcode: 18 -> OK"}},
      {"count not stored",
       7,
       0,
       "RVGTOGDV",
       ISAM_UPDATE,
       1,
       {"Box [Systemmeldung] RVGTOGDV konnte nicht upgedatet werden.\r\nErrorcode: 18 -> OK"}},
  };
  for (const Case& c : cases) {
    Journal::Instance().Clear();
    WriteLong(&mask, 0, 5, c.mandant);
    WriteLong(&mask, 0, 2, c.verknuepfung);
    WriteLong(&mask, 0, 25, -1);
    if (c.operation)
      office.Db()->Engine().TestFaults().FailRecord(c.operation, c.tabelle, ISAM_DISK_FULL, c.at);
    EXPECT_EQ(Speichern(), -1000) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), c.journal) << c.name;
    for (const char* tabelle : {"CMTOGDV", "RVGTOGDV", "RVGPOS"})
      EXPECT_EQ(office.Dump(tabelle), "") << c.name << ": " << tabelle;
    EXPECT_EQ(ReadLong(&mask, 0, 25), -1) << c.name;
  }
}

// An invoice without an invoice number is refused before anything is written: no later call
// could find it as stored, and each call stored it anew with its positions.
TEST_F(Rechnungsmaske, AnInvoiceWithoutNumberIsRefused) {
  for (const char* nummer : {"", "          "}) {
    Journal::Instance().Clear();
    WriteText(&mask, 0, 17, nummer);
    WriteLong(&mask, 0, 25, -1);
    EXPECT_EQ(Speichern(), -1000);
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{
                  "Box [Systemmeldung] Die Rechnung hat keine Rechnungsnummer; ohne sie wird sie "
                  "nicht an den Versicherer gespeichert. Es wurde nichts geändert. -> OK"});
    for (const char* tabelle : {"CMTOGDV", "RVGTOGDV", "RVGPOS"})
      EXPECT_EQ(office.Dump(tabelle), "") << tabelle;
    EXPECT_EQ(ReadLong(&mask, 0, 25), -1);
  }
}

// Without a transaction of the host, mode 2 runs in one of its own: all or nothing as well.
TEST_F(Rechnungsmaske, OwnTransactionWithoutTheHosts) {
  office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "RVGPOS", ISAM_DISK_FULL, 2);
  EXPECT_EQ(KaViKorEconsult(&mask, 0, kArgumente), -1000);
  EXPECT_EQ(office.Dump("RVGTOGDV"), "");
  EXPECT_EQ(KaViKorEconsult(&mask, 0, kArgumente), 0);
  EXPECT_EQ(office.Records("RVGPOS").size(), 3u);
  EXPECT_FALSE(office.Db()->Engine().InTransaction());
}

// Party lines: code at 120, role at 130, name at 134, number at 165.
std::string KonsultPartei(const char* code, const char* rolle, const char* name,
                          const char* nummer) {
  return Linie({{0, "Beteiligter"}, {120, code}, {130, rolle}, {134, name}, {165, nummer}}, 200);
}

struct Parteimaske : ::testing::Test {
  BillingOffice office{
      "table CMTOGDV\n"
      "D_CMGDV_AUTO=5 D_CMGDV_AZ_AUTO=100 D_CMGDV_M2_AUTO=20 D_CMGDV_VUNR=4711 "
      "D_CMGDV_SCHADNR=S-1\n"
      "D_CMGDV_AUTO=6 D_CMGDV_AZ_AUTO=100 D_CMGDV_M2_AUTO=21 D_CMGDV_VUNR=4712 "
      "D_CMGDV_SCHADNR=S-2\n",
      {},
      "feecalc32/testing/records"};
  CKVI_Window mask{office.Db()};
  TListBox* liste = nullptr;
  Parteimaske() {
    liste = dynamic_cast<TListBox*>(mask.AddField(1, FieldKind::List).control.get());
    mask.AddField(2, FieldKind::List);
    mask.AddField(3, FieldKind::Text, 5);
    for (int f : {4, 5, 6, 7, 11}) mask.AddField(f, FieldKind::Long);
    for (int f : {8, 9, 10}) mask.AddField(f, FieldKind::Text, 40);
    WriteLong(&mask, 0, 4, 100);
  }
  void Zeilen(const std::vector<std::string>& zeilen) {
    liste->ClearList();
    for (const std::string& z : zeilen) liste->AddString(z.c_str());
  }
};

TEST_F(Parteimaske, InsurersOfThePartyList) {
  const std::vector<std::string> alle = {
      KonsultPartei("KORVA", "RV", "KORVA AG", "             20"),
      KonsultPartei(" TELM", "RV", "Telmo Rechtsschutz", "             21"),
      KonsultPartei("     ", "RV", "ohne Code", "             22"),
      KonsultPartei("KORVA", "MA", "Müller", "              7")};
  struct Case {
    const char* filter;
    std::vector<int> bleiben;
  };
  const std::vector<Case> cases = {{"", {0, 1}}, {"TELM", {1}}, {"ZEPRA", {}}};
  for (const Case& c : cases) {
    Zeilen(alle);
    WriteText(&mask, 0, 3, c.filter);
    EXPECT_EQ(KaViKorEconsult(&mask, 0, "0,1,0,3"), 0);
    std::vector<std::string> erwartet;
    for (int i : c.bleiben) erwartet.push_back(alle[i]);
    EXPECT_EQ(liste->Items(), erwartet) << c.filter;
  }
}

TEST_F(Parteimaske, LinkOfTheOneInsurer) {
  const char* argumente = "0,1,1,4,5,6,7,8,9,10,11";
  Zeilen({KonsultPartei("KORVA", "RV", "  KORVA AG  ", "             20")});
  EXPECT_EQ(KaViKorEconsult(&mask, 0, argumente), 0);
  EXPECT_EQ(ReadLong(&mask, 0, 6), 1);
  EXPECT_EQ(ReadLong(&mask, 0, 7), 20);
  EXPECT_EQ(ReadText(&mask, 0, 8, 41), "KORVA");
  EXPECT_EQ(ReadText(&mask, 0, 9, 41), "KORVA AG");
  EXPECT_EQ(ReadText(&mask, 0, 10, 41), "S-1");
  EXPECT_EQ(ReadLong(&mask, 0, 11), 5);

  // The file's second insurer gets its own link and claim number, also while the field of the
  // link number still holds the first one's (the file's first link answered for every insurer).
  for (int32_t bisher : {0, 5}) {
    WriteLong(&mask, 0, 5, bisher);
    Zeilen({KonsultPartei("TELM ", "RV", "Telmo Rechtsschutz", "             21")});
    EXPECT_EQ(KaViKorEconsult(&mask, 0, argumente), 0);
    EXPECT_EQ(ReadLong(&mask, 0, 7), 21);
    EXPECT_EQ(ReadText(&mask, 0, 10, 41), "S-2") << bisher;
    EXPECT_EQ(ReadLong(&mask, 0, 11), 6) << bisher;
  }

  // Two lines: only their number.
  WriteLong(&mask, 0, 7, 0);
  Zeilen({KonsultPartei("KORVA", "RV", "KORVA AG", "20"),
          KonsultPartei("TELM ", "RV", "Telmo Rechtsschutz", "21")});
  EXPECT_EQ(KaViKorEconsult(&mask, 0, argumente), 0);
  EXPECT_EQ(ReadLong(&mask, 0, 6), 2);
  EXPECT_EQ(ReadLong(&mask, 0, 7), 0);
}

TEST_F(Parteimaske, ListBehindAnEmptyLine) {
  Zeilen({"eins", "zwei"});
  TListBox* ziel = dynamic_cast<TListBox*>(mask.Field(2)->control.get());
  ziel->AddString("alt");
  EXPECT_EQ(KaViKorEconsult(&mask, 0, "1,1,2"), 0);
  EXPECT_EQ(ziel->Items(),
            (std::vector<std::string>{std::string(200, ' '), "alt", "eins", "zwei"}));
  EXPECT_EQ(ziel->GetSelIndex(), 0);
}

// The insurer number of the file's first link in the line of business "070" or in none.
TEST_F(Parteimaske, InsurerNumberOfAFile) {
  office.Load(
      "table CMTOGDV\n"
      "D_CMGDV_AUTO=6 D_CMGDV_AZ_AUTO=200 D_CMGDV_VUNR=1111 D_CMGDV_SPARTE=040\n"
      "D_CMGDV_AUTO=7 D_CMGDV_AZ_AUTO=200 D_CMGDV_VUNR=2222 D_CMGDV_SPARTE=070\n"
      "D_CMGDV_AUTO=8 D_CMGDV_AZ_AUTO=300 D_CMGDV_VUNR=3333 D_CMGDV_SPARTE=040\n");
  struct Case {
    int32_t akte;
    const char* nummer;
  };
  const std::vector<Case> cases = {{100, "4711"}, {200, "2222"}, {300, ""}, {400, ""}};
  for (const Case& c : cases) {
    WriteText(&mask, 0, 8, "alt");
    WriteLong(&mask, 0, 4, c.akte);
    EXPECT_EQ(KaViKorEconsult(&mask, 0, "3,4,8"), 0);
    EXPECT_EQ(ReadText(&mask, 0, 8, 41), c.nummer) << c.akte;
  }
}

}  // namespace
}  // namespace kvi
