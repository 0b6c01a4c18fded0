// What the notary's cancellations share with the lawyer's through the bookkeeping of both
// libraries, the calls of both side by side.
//
// A booking without a date belongs to no month of the journal. Every call that books into the
// month's journal refuses it, naming the invoice a cancellation books, and rolls its unit back:
// its lines once went into today's month without a date, with the postings, receivables and
// revenue entries of the step dated nowhere. The lawyer's cancellation and partial cancellation
// and the contribution run (through the fee library) refuse before anything (their date is
// checked first), the notary's cancellation and partial cancellation at their journal.
//
// The notary's cancellation dissolves every time bill of the invoice and its recipient in the
// invoice's unit, as the lawyer's does: an invoice that billed two time bills leaves neither, and
// the entries of both are free again. (The second bill once stayed billed, and a second
// cancellation of the invoice was refused.)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "costcalc32/cancellation/notary_cancellation_testing.h"
#include "feecalc32/testing/cancellation_testing.h"
#include "feecalc32/testing/contribution_run_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// Every table that these calls write, and the journals of July 2009 and of the month of today
// (15.04.2026), as their dumps print them.
template <class Office>
std::string UndatiertStand(Office& office) {
  std::string stand;
  for (const char* t : {"MAND3", "RMAND3", "MAHN", "MAHNZUR", "HONO", "RENO", "STAMM", "RECHNGNR",
                        "RECHZUR", "TODOJOUR", "PKELE", "PGEBUE", "STPFL", "RECHRK", "REISEKO",
                        "TBTBILL", "TBSHEET", "TBSTASHE"})
    stand += std::string("== ") + t + "\n" + office.Dump(t);
  for (const char* monat : {"\\FIBU\\GB0709", "\\FIBU\\GB0426", "\\FIBU\\TB0326", "\\FIBU\\TB0426"})
    stand += std::string("== GRUNDB ") + monat + "\n" + office.Dump("GRUNDB", monat);
  return stand;
}

struct UndatiertErgebnis {
  int antwort = -1;
  std::vector<std::string> meldungen;
  std::string vorher, nachher;
};

template <class Office, class Aufruf>
UndatiertErgebnis UndatiertAufrufen(Office& office, Aufruf aufruf) {
  UndatiertErgebnis e;
  e.vorher = UndatiertStand(office);
  Journal::Instance().Clear();
  e.antwort = aufruf();
  for (const auto& eintrag : Journal::Instance().Entries()) e.meldungen.push_back(eintrag.text);
  e.nachher = UndatiertStand(office);
  return e;
}

class UndatierteBuchung : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace std::chrono;
    SetClock(local_days{2026y / April / 15} + hours{10});
  }
  void TearDown() override { ResetClock(); }
};

TEST_F(UndatierteBuchung, EveryBookingWithoutADateIsRefusedAndRolledBack) {
  const std::string fehlt =
      "Das Stornodatum fehlt. Ohne Datum wird nicht storniert; es wurde nichts geändert.";
  auto ohneDatum = [](const std::string& folge) {
    return "Die Buchung hat kein Datum, und ohne Datum nimmt sie kein Monat des Grundbuchs auf. " +
           folge + "; es wurde nichts geändert.";
  };
  struct Case {
    const char* name;
    std::function<UndatiertErgebnis()> aufruf;
    int antwort;
    std::string meldung;
  };
  const Case cases[] = {
      {"the lawyer's cancellation",
       [&] {
         BookkeepingOffice office(StornoBuero());
         StornoMaske m(office.Db());
         WriteDate(&m.mask, 0, 67, KVI_NO_DATE);
         m.Zeilen({StornoZeile{}}, {0});
         return UndatiertAufrufen(office, [&] { return m.Stornieren(); });
       },
       0, fehlt},
      {"the lawyer's partial cancellation",
       [&] {
         BookkeepingOffice office(StornoBuero());
         TeilstornoMaske m(office.Db(), 595);
         WriteDate(&m.mask, 0, 27, KVI_NO_DATE);
         return UndatiertAufrufen(office, [&] { return m.Stornieren(); });
       },
       0, fehlt},
      {"the contribution run",
       [&] {
         BeitragsLauf l;
         WriteDate(l.mask, 0, 51, KVI_NO_DATE);
         UndatiertErgebnis e = UndatiertAufrufen(l.office, [&] { return l.Buchen(); });
         EXPECT_FALSE(l.DateiDa()) << "the serial-letter file of a refused run";
         return e;
       },
       kFailed, "Das Buchungsdatum fehlt. Es wurde nichts gebucht."},
      {"the notary's cancellation",
       [&] {
         TestOffice office(NotarBuero());
         NotarMaske m(office.Db());
         WriteDate(&m.mask, 0, 70, KVI_NO_DATE);
         m.Zeilen({NotarZeile{}}, {0});
         return UndatiertAufrufen(office, [&] { return m.Stornieren(); });
       },
       0, ohneDatum("Die Rechnung 0000101/09 wird nicht storniert")},
      {"the notary's partial cancellation",
       [&] {
         TestOffice office(NotarBuero());
         NotarTeilMaske m(office.Db(), 19);
         WriteDate(&m.mask, 0, 21, KVI_NO_DATE);
         return UndatiertAufrufen(office, [&] { return m.Stornieren(); });
       },
       0, ohneDatum("Die Rechnung 0000101/09 wird nicht storniert")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UndatiertErgebnis e = c.aufruf();
    EXPECT_EQ(c.antwort, e.antwort);
    EXPECT_EQ(std::vector<std::string>{c.meldung}, e.meldungen);
    EXPECT_TRUE(e.vorher == e.nachher);
  }
}

TEST(KaViKosStorno, EveryTimeBillOfTheInvoiceIsDissolved) {
  TestOffice office(NotarBuero() +
                    "table TBTBILL\n"
                    "D_TBTB_AUTO=2 D_TBTB_CM_AUTO=12 D_TBTB_AB_RECHNR=0000101/09 "
                    "D_TBTB_AMOUNT=50 D_TBTB_STATUS=1\n"
                    "table TBSHEET\n"
                    "D_TBSH_AUTO=3 D_TBSH_DATE=10.03.2009 D_TBSH_OWNER_USER=5 "
                    "D_TBSH_UMSATZ_USER=5 D_TBSH_UNIT=1 D_TBSH_AMOUNT=50 D_TBSH_STATUS=8 "
                    "D_TBSH_TBTB_AUTO=2 D_TBSH_AB_AMOUNT=50 D_TBSH_AB_UNIT=1 "
                    "D_TBSH_BI_DATE=16.03.2009\n");
  NotarMaske m(office.Db());
  m.Zeilen({NotarZeile{}}, {0});
  Journal::Instance().Clear();
  EXPECT_EQ(0, m.Stornieren());
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  EXPECT_TRUE(office.Dump("TBTBILL").empty());
  EXPECT_EQ(3u, TabellenZeilen(office, "TBSHEET",
                               "D_TBSH_STATUS=1 D_TBSH_WORKSTATE=0 "
                               "D_TBSH_TBTB_AUTO=0")
                    .size());
}

}  // namespace
