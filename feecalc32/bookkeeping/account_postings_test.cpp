#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "feecalc32/testing/office_testing.h"
#include "isamdb/status.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/bookkeeping/posting_reversal.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::buchhaltung;
using kvi::testing::TestOffice;

namespace {

// Account 4711 with header counter 41 and two postings of 01.03.2009 (day 39871): an invoice of
// 119.00 ("RMZ", first amount 100.00, second 119.00) and one with first amount 0 ("RGE").
constexpr const char* kKonto =
    "table MAND3 record MAND3INC\n"
    "D_KTONR=4711 D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=41\n"
    "table MAND3\n"
    "D_KTONR=4711 D_BELDAT=01.03.2009 D_ZAEHLER=7 D_BUCHSYMB=RMZ D_BUCHSTO=N D_BETKONTO=12 "
    "D_GEGKONTO=81000 D_BSTFRA=100 D_BSTFRA2=119 D_BUCDAT=01.03.2009 D_FORDSTAT=1 "
    "D_FORDKONR=03 D_TEXT=\"Rechnung 1234/09 (a)\"\n"
    "D_KTONR=4711 D_BELDAT=01.03.2009 D_ZAEHLER=8 D_BUCHSYMB=RGE D_BSTFRA=0 D_BSTFRA2=50 "
    "D_TEXT=\"Rechnung 1235/09 (b)\"\n";

constexpr unsigned short kMaerzTag = 39871;  // 01.03.2009
constexpr unsigned short kBuchungStornoTag = 40000;

std::string Bytes16(uint16_t v) {
  return std::string(reinterpret_cast<const char*>(&v), 2);
}
std::string BytesDouble(double v) {
  return std::string(reinterpret_cast<const char*>(&v), 8);
}

// The stored record of a posting, byte for byte ("" when it is missing).
std::string GespeicherteBuchung(CKVI_Window& mask, uint16_t zaehler,
                                unsigned short tag = kMaerzTag) {
  Record satz(&mask, "MAND3", "MAND3SA", 1);
  BuchungsSchluessel(satz, 4711, tag, zaehler);
  if (satz.Read(ISAM_GET_EQUAL) != ISAM_OK) return "";
  return std::string(satz.Bytes(0, satz.Length()));
}

uint16_t BuchungsKopfzaehler(CKVI_Window& mask) {
  std::string kopf = GespeicherteBuchung(mask, 0, 0);
  uint16_t zaehler = 0;
  if (kopf.size() >= 10) std::memcpy(&zaehler, kopf.data() + mand3::kKopfZaehler, 2);
  return zaehler;
}

TEST(ZeilennummernVergeben, RaisesTheHeaderCounterByThePostingsToBeWritten) {
  struct Case {
    const char* name;
    int32_t konto;
    int anzahl;
    Schritt schritt;
    uint16_t erste;
    uint16_t kopfDanach;
  };
  const Case cases[] = {
      {"one posting", 4711, 1, Schritt::Keiner, 42, 42},
      {"a partial cancellation takes two", 4711, 2, Schritt::Keiner, 42, 43},
      {"an account without header", 4712, 1, Schritt::Lesen, 0, 41},
  };
  for (const Case& c : cases) {
    TestOffice office(kKonto);
    CKVI_Window mask(office.Db());
    Record satz(&mask, "MAND3", "MAND3SA", 1);
    uint16_t erste = 0;
    const Ausgang a = ZeilennummernVergeben(satz, c.konto, c.anzahl, erste);
    EXPECT_EQ(c.schritt, a.schritt) << c.name;
    EXPECT_EQ(c.erste, a.Gut() ? erste : 0) << c.name;
    EXPECT_EQ(a.Gut() ? ISAM_OK : ISAM_KEY_NOT_FOUND, a.status) << c.name;
    EXPECT_EQ(c.kopfDanach, BuchungsKopfzaehler(mask)) << c.name;
  }
}

// The reversal of a posting: every byte is that of the cancelled posting except those the rule
// names, which the cases give at their offsets.
TEST(BuchungStornieren, BuildsTheReversalByteForByte) {
  struct Case {
    const char* name;
    uint16_t zaehler;
    bool gutschrift;
    bool symbolBeachten;
    const char* symbol;         // the reversal's symbol
    std::string ersterBetrag;   // the reversal's first amount
    std::string zweiterBetrag;  // its second amount ("": as in the cancelled posting)
    const char* textEnde;       // the last two characters of its text
  };
  const Case cases[] = {
      {"cancellation of an RMZ posting", 7, false, true, "STO", BytesDouble(-100.0), "", "ZV"},
      {"credit note: second amount the negated invoice amount", 7, true, true, "STG",
       BytesDouble(-100.0), BytesDouble(-119.0), "ZV"},
      {"posting mode without symbols: no ZV", 7, false, false, "STO", BytesDouble(-100.0), "",
       nullptr},
      {"other symbol: the text stays, a first amount 0 stays +0", 8, false, true, "STO",
       BytesDouble(0.0), "", nullptr},
  };
  for (const Case& c : cases) {
    TestOffice office(kKonto);
    CKVI_Window mask(office.Db());
    const std::string vorher = GespeicherteBuchung(mask, c.zaehler);
    ASSERT_EQ(128u, vorher.size());

    Record satz(&mask, "MAND3", "MAND3SA", 1);
    Stornierung s{4711,         kMaerzTag, c.zaehler,       kBuchungStornoTag,
                  c.gutschrift, 119.0,     c.symbolBeachten};
    const Storno storno = BuchungStornieren(satz, s);
    ASSERT_TRUE(storno.Gut()) << c.name;
    EXPECT_EQ(42, storno.zaehler) << c.name;
    EXPECT_EQ(42, BuchungsKopfzaehler(mask)) << c.name;

    std::string erwartet = vorher;
    erwartet.replace(mand3::kBelegDatum, 2, Bytes16(kBuchungStornoTag));
    erwartet.replace(mand3::kZaehler, 2, Bytes16(42));
    erwartet.replace(mand3::kBuchSymbol, 3, c.symbol);
    erwartet.replace(mand3::kStornoMarke, 1, "S");
    erwartet.replace(mand3::kErsterBetrag, 8, c.ersterBetrag);
    if (!c.zweiterBetrag.empty()) erwartet.replace(mand3::kZweiterBetrag, 8, c.zweiterBetrag);
    erwartet.replace(mand3::kBuchDatum, 2, Bytes16(kBuchungStornoTag));
    if (c.textEnde) erwartet.replace(mand3::kTextZV, 2, c.textEnde);
    EXPECT_EQ(erwartet, GespeicherteBuchung(mask, 42, kBuchungStornoTag)) << c.name;
    EXPECT_EQ(erwartet, storno.satz) << c.name;

    std::string markiert = vorher;
    markiert.replace(mand3::kStornoMarke, 1, "S");
    EXPECT_EQ(markiert, GespeicherteBuchung(mask, c.zaehler)) << c.name;
  }
}

// A partial reversal: two line numbers, the reversal keeps the first amount (a credit note
// negates the posting's own second amount) and has no "ZV"; the posting anew is the posting as
// it was, dated with the cancellation date and carrying the remaining amount.
TEST(BuchungTeilweiseStornieren, ReversesAndBooksTheRemainderAnew) {
  struct Case {
    const char* name;
    bool gutschrift;
    const char* symbol;
    std::string zweiterBetrag;  // the reversal's second amount
  };
  const Case cases[] = {
      {"cancellation", false, "STO", BytesDouble(119.0)},
      {"credit note", true, "STG", BytesDouble(-119.0)},
  };
  for (const Case& c : cases) {
    TestOffice office(kKonto);
    CKVI_Window mask(office.Db());
    const std::string vorher = GespeicherteBuchung(mask, 7);
    Record satz(&mask, "MAND3", "MAND3SA", 1);
    const Stornierung s{4711, kMaerzTag, 7, kBuchungStornoTag, c.gutschrift, 0.0, true};
    const TeilStorno storno = BuchungTeilweiseStornieren(satz, s, 59.5);
    ASSERT_TRUE(storno.Gut()) << c.name;
    EXPECT_EQ(42, storno.zaehler) << c.name;
    EXPECT_EQ(43, storno.neuZaehler) << c.name;
    EXPECT_EQ(43, BuchungsKopfzaehler(mask)) << c.name;
    EXPECT_EQ("RMZ", storno.symbol) << c.name;
    EXPECT_EQ("1", storno.forderungsStatus) << c.name;

    std::string markiert = vorher;
    markiert.replace(mand3::kStornoMarke, 1, "S");
    EXPECT_EQ(markiert, GespeicherteBuchung(mask, 7)) << c.name;

    std::string umkehr = markiert;
    umkehr.replace(mand3::kBelegDatum, 2, Bytes16(kBuchungStornoTag));
    umkehr.replace(mand3::kZaehler, 2, Bytes16(42));
    umkehr.replace(mand3::kBuchSymbol, 3, c.symbol);
    umkehr.replace(mand3::kZweiterBetrag, 8, c.zweiterBetrag);
    umkehr.replace(mand3::kBuchDatum, 2, Bytes16(kBuchungStornoTag));
    EXPECT_EQ(umkehr, GespeicherteBuchung(mask, 42, kBuchungStornoTag)) << c.name;

    std::string neu = vorher;
    neu.replace(mand3::kBelegDatum, 2, Bytes16(kBuchungStornoTag));
    neu.replace(mand3::kZaehler, 2, Bytes16(43));
    neu.replace(mand3::kZweiterBetrag, 8, BytesDouble(59.5));
    neu.replace(mand3::kBuchDatum, 2, Bytes16(kBuchungStornoTag));
    EXPECT_EQ(neu, GespeicherteBuchung(mask, 43, kBuchungStornoTag)) << c.name;
  }
}

TEST(BuchungStornieren, WhatItLeavesForTheLaterSteps) {
  TestOffice office(kKonto);
  CKVI_Window mask(office.Db());
  Record satz(&mask, "MAND3", "MAND3SA", 1);
  Storno storno =
      BuchungStornieren(satz, {4711, kMaerzTag, 7, kBuchungStornoTag, false, 119.0, true});
  EXPECT_EQ("RMZ", storno.symbol);
  EXPECT_EQ("81000", storno.gegenkonto);
  EXPECT_EQ(100.0, storno.ersterBetrag);

  storno = BuchungStornieren(satz, {4711, kMaerzTag, 8, kBuchungStornoTag, false, 50.0, false});
  EXPECT_EQ("", storno.symbol);  // not taken in a posting mode without symbols
  EXPECT_EQ(43, storno.zaehler);
}

// A failure at any step leaves the account as it was: no raised counter, no cancel mark. A
// posting cancelled already, or one whose amount is damaged, is refused in the same way.
TEST(BuchungStornieren, AFailedStepLeavesEveryRecordAsItWas) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    const char* mehr;  // further fixture
    uint16_t zaehler;
    Schritt schritt;
    int feld = 0;  // an amount field of posting 7 given the damaged value `wert`
    double wert = 0;
  };
  const Case cases[] = {
      {"the posting is missing", "", 9, Schritt::Lesen},
      // The reversal's line number is taken already, so that its insert fails.
      {"the reversal can not be inserted",
       "table MAND3\nD_KTONR=4711 D_BELDAT=14.07.2009 D_ZAEHLER=42 D_BUCHSYMB=XXX\n", 7,
       Schritt::Einfuegen},
      {"cancelled already",
       "table MAND3\nD_KTONR=4711 D_BELDAT=01.03.2009 D_ZAEHLER=9 D_BUCHSTO=S D_BSTFRA2=50\n", 9,
       Schritt::Storniert},
      {"gross amount NaN", "", 7, Schritt::Beschaedigt, mand3::kZweiterBetrag, kNaN},
      {"gross amount infinite", "", 7, Schritt::Beschaedigt, mand3::kZweiterBetrag, -kInf},
      {"gross amount 1e300", "", 7, Schritt::Beschaedigt, mand3::kZweiterBetrag, 1e300},
      {"first amount beyond the limit", "", 7, Schritt::Beschaedigt, mand3::kErsterBetrag,
       1'000'000'000.0},
  };
  for (const Case& c : cases) {
    TestOffice office(std::string(kKonto) + c.mehr);
    CKVI_Window mask(office.Db());
    if (c.feld != 0) {
      Record posten(&mask, "MAND3", "MAND3SA", 1);
      BuchungsSchluessel(posten, 4711, kMaerzTag, 7);
      ASSERT_EQ(ISAM_OK, posten.Read(ISAM_GET_EQUAL));
      posten.SetDouble(c.feld, c.wert);
      ASSERT_EQ(ISAM_OK, posten.Update());
    }
    const std::string vorher = office.Dump("MAND3");
    Record satz(&mask, "MAND3", "MAND3SA", 1);
    // 14.07.2009 is day 40006; the reversal is dated so that it meets the record of the case.
    const Storno storno =
        BuchungStornieren(satz, {4711, kMaerzTag, c.zaehler, 40006, false, 1, true});
    EXPECT_EQ(c.schritt, storno.schritt) << c.name;
    EXPECT_EQ("MAND3", storno.tabelle) << c.name;
    if (c.schritt == Schritt::Beschaedigt) {
      EXPECT_EQ("MAND3 (Konto 4711, Buchung 7 vom 01.03.2009)", storno.detail) << c.name;
    }
    EXPECT_EQ(vorher, office.Dump("MAND3")) << c.name;
  }
}

// Called outside a unit when its transaction can not start, the reversal writes nothing and
// answers the status of the start.
TEST(BuchungStornieren, NothingWithoutItsTransaction) {
  TestOffice office(kKonto);
  CKVI_Window mask(office.Db());
  const std::string vorher = office.Dump("MAND3");
  office.Db()->Engine().TestFaults().FailStart(ISAM_FILE_IN_USE);
  Record satz(&mask, "MAND3", "MAND3SA", 1);
  const Storno storno =
      BuchungStornieren(satz, {4711, kMaerzTag, 7, kBuchungStornoTag, false, 119.0, true});
  EXPECT_EQ(Schritt::Aendern, storno.schritt);
  EXPECT_EQ(ISAM_FILE_IN_USE, storno.status);
  EXPECT_EQ(vorher, office.Dump("MAND3"));
}

TEST(Melden, NamesTheTableWithTheMessageOfTheFailedOperation) {
  struct Case {
    Schritt schritt;
    std::string meldung;
    int status = ISAM_KEY_NOT_FOUND;
    const char* detail = "";
  };
  const std::string beschaedigt = isam::StatusCause(ISAM_IO_ERROR);
  const Case cases[] = {
      {Schritt::Lesen, "Meldung 14237: Datensatz nicht gefunden: MAND3"},
      {Schritt::Aendern, "Meldung 14230: Der Datensatz kann nicht geändert werden: MAND3"},
      {Schritt::Einfuegen, "Meldung 21004: Der Datensatz kann nicht geschrieben werden: MAND3"},
      {Schritt::Loeschen, "Meldung 21003: Der Datensatz kann nicht gelöscht werden: MAND3"},
      // A record of the wrong stored length: "not found" with the engine's reason.
      {Schritt::Lesen,
       "Meldung 14237: Datensatz nicht gefunden: MAND3, Fehlerstatus 2. " + beschaedigt,
       ISAM_IO_ERROR},
      {Schritt::Storniert,
       "Box [Systemmeldung] Die Rechnung 0001234/09 ist bereits storniert und wird nicht noch "
       "einmal storniert. Es wurde nichts geändert. -> OK",
       0, "0001234/09"},
      {Schritt::Beschaedigt,
       "Box [Systemmeldung] Der Datensatz MAND3 (Konto 4711, Buchung 7 vom 01.03.2009) enthält "
       "einen Betrag, der keiner ist, und ist beschädigt. Die Rechnung wird nicht storniert; "
       "bitte wenden Sie sich an Ihren Systembetreuer. -> OK",
       0, "MAND3 (Konto 4711, Buchung 7 vom 01.03.2009)"},
  };
  TestOffice office;
  CKVI_Window mask(office.Db());
  for (const Case& c : cases) {
    Journal::Instance().Clear();
    EXPECT_EQ(1000, Melden(&mask, Ausgang{c.schritt, c.status, "MAND3", c.detail}, 1000));
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.meldung});
  }
}

TEST(Verknuepfung, FourBlanksCountAsNoLink) {
  TestOffice office;
  CKVI_Window mask(office.Db());
  Record satz(&mask, "HONO", "HONO_E", 0);
  satz.Clear();
  EXPECT_EQ(0, Verknuepfung(satz));  // blank-filled: four blanks at 253
  satz.SetLong(hono::kVerknuepfung, 17);
  EXPECT_EQ(17, Verknuepfung(satz));
  satz.SetLong(hono::kVerknuepfung, 0);
  EXPECT_EQ(0, Verknuepfung(satz));
}

}  // namespace
