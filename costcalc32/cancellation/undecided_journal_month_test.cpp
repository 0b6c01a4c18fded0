// A journal month whose header is neither open nor closed but marked posted takes no booking.
// Every call that books into the month's journal refuses then, naming the month (and the invoice
// a cancellation books), and rolls its unit back: nothing is reported done without its journal
// lines. The calls of both libraries side by side: the lawyer's cancellation, partial
// cancellation and contribution run (through the fee library), the notary's cancellation and
// partial cancellation.
//
// A booking without a date belongs to no month of the journal: the same calls refuse it, naming
// the invoice a cancellation books, and roll their unit back. Its lines once went into today's
// month without a date, with the postings, receivables and revenue entries of the step dated
// nowhere. The lawyer's cancellation and partial cancellation and the contribution run refuse
// before anything (their date is checked first), the notary's cancellation and partial
// cancellation at their journal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "costcalc32/cancellation/notary_cancellation_testing.h"
#include "feecalc32/testing/cancellation_testing.h"
#include "feecalc32/testing/contribution_run_testing.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// The office with its month's header turned from open into neither open nor closed.
std::string Unentschieden(std::string fixture) {
  const std::string offen = "D_GRGEBUCHT=TRUE D_GRABSCHLU=FALSE";
  const std::size_t an = fixture.find(offen);
  EXPECT_NE(std::string::npos, an);
  if (an != std::string::npos)
    fixture.replace(an, offen.size(), "D_GRGEBUCHT=TRUE D_GRABSCHLU=OFFEN");
  return fixture;
}

// Every table that these calls write, and the journal of the month, as their dumps print them.
template <class Office>
std::string Stand(Office& office, const std::string& monat) {
  std::string stand;
  for (const char* t : {"MAND3", "RMAND3", "MAHN", "MAHNZUR", "HONO", "RENO", "STAMM", "RECHNGNR",
                        "RECHZUR", "TODOJOUR", "PKELE", "PGEBUE", "STPFL", "RECHRK", "REISEKO",
                        "TBTBILL", "TBSHEET", "TBSTASHE"})
    stand += std::string("== ") + t + "\n" + office.Dump(t);
  return stand + "== GRUNDB " + monat + "\n" + office.Dump("GRUNDB", monat.c_str());
}

// What a call answered and showed, and every table before and after it.
struct Ergebnis {
  int antwort = -1;
  std::vector<std::string> meldungen;
  std::string vorher, nachher;
};

template <class Office, class Aufruf>
Ergebnis Aufrufen(Office& office, const std::string& monat, Aufruf aufruf) {
  Ergebnis e;
  e.vorher = Stand(office, monat);
  Journal::Instance().Clear();
  e.antwort = aufruf();
  for (const auto& eintrag : Journal::Instance().Entries()) e.meldungen.push_back(eintrag.text);
  e.nachher = Stand(office, monat);
  return e;
}

// The calls that book into a month's journal, each in an office of its fixture, with the
// journal of `monat` in the tables compared; `ohneDatum` empties the date of the call first.
Ergebnis AnwaltStorno(const std::string& fixture, const std::string& monat, bool ohneDatum) {
  BookkeepingOffice office(fixture);
  StornoMaske m(office.Db());
  if (ohneDatum) WriteDate(&m.mask, 0, 67, KVI_NO_DATE);
  m.Zeilen({StornoZeile{}}, {0});
  return Aufrufen(office, monat, [&] { return m.Stornieren(); });
}
Ergebnis AnwaltTeilstorno(const std::string& fixture, const std::string& monat, bool ohneDatum) {
  BookkeepingOffice office(fixture);
  TeilstornoMaske m(office.Db(), 595);
  if (ohneDatum) WriteDate(&m.mask, 0, 27, KVI_NO_DATE);
  return Aufrufen(office, monat, [&] { return m.Stornieren(); });
}
Ergebnis Beitragslauf(const std::string& fixture, const std::string& monat, bool ohneDatum) {
  BeitragsLauf l(fixture);
  if (ohneDatum) WriteDate(l.mask, 0, 51, KVI_NO_DATE);
  Ergebnis e = Aufrufen(l.office, monat, [&] { return l.Buchen(); });
  EXPECT_FALSE(l.DateiDa()) << "the serial-letter file of a refused run";
  return e;
}
Ergebnis NotarStorno(const std::string& fixture, const std::string& monat, bool ohneDatum) {
  TestOffice office(fixture);
  NotarMaske m(office.Db());
  if (ohneDatum) WriteDate(&m.mask, 0, 70, KVI_NO_DATE);
  m.Zeilen({NotarZeile{}}, {0});
  return Aufrufen(office, monat, [&] { return m.Stornieren(); });
}
Ergebnis NotarTeilstorno(const std::string& fixture, const std::string& monat, bool ohneDatum) {
  TestOffice office(fixture);
  NotarTeilMaske m(office.Db(), 19);
  if (ohneDatum) WriteDate(&m.mask, 0, 21, KVI_NO_DATE);
  return Aufrufen(office, monat, [&] { return m.Stornieren(); });
}

struct BuchungsFall {
  const char* name;
  std::function<Ergebnis()> aufruf;
  int antwort;
  std::string meldung;
};

void BuchungsFallPruefen(const BuchungsFall& c) {
  SCOPED_TRACE(c.name);
  const Ergebnis e = c.aufruf();
  EXPECT_EQ(c.antwort, e.antwort);
  EXPECT_EQ(std::vector<std::string>{c.meldung}, e.meldungen);
  EXPECT_TRUE(e.vorher == e.nachher);
}

TEST(UnentschiedenesGrundbuch, EveryBookingIntoItIsRefusedAndRolledBack) {
  const std::string juli = kJuli;
  auto text = [](const char* monat, const std::string& folge) {
    return "Das Grundbuch " + std::string(monat) + " ist weder offen noch abgeschlossen. " + folge +
           "; es wurde nichts geändert.";
  };
  const BuchungsFall cases[] = {
      {"the lawyer's cancellation",
       [&] { return AnwaltStorno(Unentschieden(StornoBuero()), juli, false); }, 0,
       text("07/09", "Die Rechnung 0001234/09 wird nicht storniert")},
      {"the lawyer's partial cancellation",
       [&] { return AnwaltTeilstorno(Unentschieden(StornoBuero()), juli, false); }, 0,
       text("07/09", "Die Rechnung 0001234/09 wird nicht storniert")},
      {"the contribution run",
       [&] {
         return Beitragslauf(std::string(kMitglieder) + kBuchhaltung +
                                 "table GRUNDB path \\FIBU\\TB0326\\\n"
                                 "D_GRSATZ=0 D_GRREF=10 D_GRGEBUCHT=TRUE D_GRABSCHLU=OFFEN\n",
                             "\\FIBU\\TB0326", false);
       },
       kFailed, text("03/26", "Die Buchung wird nicht geschrieben")},
      {"the notary's cancellation",
       [&] { return NotarStorno(Unentschieden(NotarBuero()), juli, false); }, 0,
       text("07/09", "Die Rechnung 0000101/09 wird nicht storniert")},
      {"the notary's partial cancellation",
       [&] { return NotarTeilstorno(Unentschieden(NotarBuero()), juli, false); }, 0,
       text("07/09", "Die Rechnung 0000101/09 wird nicht storniert")},
  };
  for (const BuchungsFall& c : cases) BuchungsFallPruefen(c);
}

class UndatierteBuchung : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace std::chrono;
    SetClock(local_days{2026y / April / 15} + hours{10});
  }
  void TearDown() override { ResetClock(); }
};

// The journal of today's month (April 2026) gets no line either.
TEST_F(UndatierteBuchung, EveryBookingWithoutADateIsRefusedAndRolledBack) {
  const std::string heute = "\\FIBU\\GB0426";
  const std::string fehlt =
      "Das Stornodatum fehlt. Ohne Datum wird nicht storniert; es wurde nichts geändert.";
  const BuchungsFall cases[] = {
      {"the lawyer's cancellation", [&] { return AnwaltStorno(StornoBuero(), heute, true); }, 0,
       fehlt},
      {"the lawyer's partial cancellation",
       [&] { return AnwaltTeilstorno(StornoBuero(), heute, true); }, 0, fehlt},
      {"the contribution run",
       [&] {
         return Beitragslauf(std::string(kMitglieder) + kBuchhaltung, "\\FIBU\\TB0426", true);
       },
       kFailed, "Das Buchungsdatum fehlt. Es wurde nichts gebucht."},
      {"the notary's cancellation", [&] { return NotarStorno(NotarBuero(), heute, true); }, 0,
       fehlt},
      {"the notary's partial cancellation",
       [&] { return NotarTeilstorno(NotarBuero(), heute, true); }, 0, fehlt},
  };
  for (const BuchungsFall& c : cases) BuchungsFallPruefen(c);
}

}  // namespace
