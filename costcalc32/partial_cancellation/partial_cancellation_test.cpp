#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/cancellation/notary_cancellation_testing.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

using TeilMaske = NotarTeilMaske;

std::string Stand(TestOffice& office) {
  std::string stand;
  for (const char* t : {"MAND3", "MAHN", "RENO", "STAMM"}) stand += office.Dump(t);
  return stand + office.Dump("GRUNDB", "\\FIBU\\GB0709\\");
}

std::vector<std::string> Boxen() {
  std::vector<std::string> texte;
  for (const auto& e : Journal::Instance().Entries()) texte.push_back(e.text);
  return texte;
}

TEST(KaViKosTeilStorno, ReversesTheInvoiceAndPostsTheRestAnew) {
  struct Case {
    double teilbetrag;
    const char* neu;      // the posting booked anew: its amounts
    const char* mahn;     // the receivable
    const char* journal;  // the four journal amounts (debit or credit)
    const char* summe3;   // the file total at 192
  };
  const Case cases[] = {
      {19.00, "D_BSTFRA=100,00 D_BSTFRA2=100,00", "D_REBTR=100,00 D_REDAT=14.07.2009",
       "100,00/0,00 19,00/0,00 0,00/84,03 0,00/15,97", "D_STA_SUMME3=4981,00"},
      {119.00, "D_BSTFRA=100,00 D_BSTFRA2=0,00", "D_REBTR=0,00 D_REDAT=14.07.2009",
       "100,00/0,00 19,00/0,00 0,00/0,00 0,00/0,00", "D_STA_SUMME3=4881,00"},
      // The nets are brought to the cent, halves up (NettoAusBrutto): a rest of 20,00 at 19 %
      // is 16,81 and 3,19 (cut, the old journal's 16,80 and 3,20 did not add up to the VAT of
      // 16,81).
      {99.00, "D_BSTFRA=100,00 D_BSTFRA2=20,00", "D_REBTR=20,00 D_REDAT=14.07.2009",
       "100,00/0,00 19,00/0,00 0,00/16,81 0,00/3,19", "D_STA_SUMME3=4901,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teilbetrag);
    TestOffice office(NotarBuero());
    TeilMaske m(office.Db(), c.teilbetrag);
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Stornieren());
    EXPECT_TRUE(Boxen().empty());
    const auto storno = TabellenZeilen(office, "MAND3", "D_ZAEHLER=42");
    ASSERT_EQ(1u, storno.size());
    EXPECT_NE(std::string::npos, storno[0].find("D_BUCHSYMB=STO D_BUCHSTAT=\"\" D_BUCHSTO=S"));
    EXPECT_NE(std::string::npos, storno[0].find("D_BSTFRA=100,00 D_BSTFRA2=119,00"));
    const auto neu = TabellenZeilen(office, "MAND3", "D_BELDAT=14.07.2009 D_ZAEHLER=43");
    ASSERT_EQ(1u, neu.size());
    EXPECT_NE(std::string::npos, neu[0].find(c.neu));
    EXPECT_NE(std::string::npos, neu[0].find("D_BUCHSTO=N"));
    EXPECT_EQ(1u, TabellenZeilen(office, "MAND3",
                                 "D_ZAEHLER=7 D_BUCHSYMB=RGE D_BUCHSTAT=\"\" D_BUCHSTO=S")
                      .size());
    EXPECT_EQ(1u, TabellenZeilen(office, "MAHN", c.mahn).size());
    const auto eintrag = TabellenZeilen(office, "RENO", "D_NRSTO=1");
    ASSERT_EQ(1u, eintrag.size());
    char betrag[32];
    std::snprintf(betrag, sizeof betrag, "D_NRBETR=%.2f", c.teilbetrag);
    std::string b = betrag;
    b.replace(b.find('.'), 1, ",");
    EXPECT_NE(std::string::npos, eintrag[0].find(b));
    // The link stays four blanks, which count as none.
    EXPECT_NE(std::string::npos, eintrag[0].find("D_NRTEXT=Teilstorno D_NRRNRL=538976288"));
    std::string journal;
    for (const std::string& z :
         TabellenZeilen(office, "GRUNDB", "D_GRBELEG=0000101/09", "\\FIBU\\GB0709\\")) {
      auto feld = [&](const std::string& name) {
        const std::size_t at = z.find(name + "=") + name.size() + 1;
        return z.substr(at, z.find(' ', at) - at);
      };
      journal += (journal.empty() ? "" : " ") + feld("D_GRSOLL") + "/" + feld("D_GRHABEN");
    }
    EXPECT_EQ(c.journal, journal);
    EXPECT_EQ(1u, TabellenZeilen(office, "STAMM", c.summe3).size());
  }
}

TEST(KaViKosTeilStorno, RefusesBeforeWritingAnything) {
  const std::string falsch =
      "Der Teilbetrag muss größer als 0 und darf nicht größer als der Rechnungsbetrag sein. Es "
      "wurde nichts geändert.";
  struct Case {
    double teilbetrag;
    bool storniert;
    std::string box;
    double anteil = 100;          // the first fee earner's share
    int32_t forderung = 1;        // the receivable named by the mask
    std::string empfaenger = "";  // the receivable's debtor, when another than the line's
    bool ohneDatum = false;       // no cancellation date
  };
  const std::string fremd =
      " gehört nicht zur Rechnung 0000101/09 des Empfängers 12; die Rechnung wird nicht "
      "teilstorniert. Es wurde nichts geändert.";
  const Case cases[] = {
      {0, false, falsch},
      {-5, false, falsch},
      {119.01, false, falsch},
      {10, true,
       "Die Rechnung 0000101/09 ist bereits storniert und wird nicht noch einmal storniert. Es "
       "wurde nichts geändert."},
      {10, false,
       "Der Anteil -5,00 liegt nicht zwischen 0,00 und 100,00. Es wurde nichts geändert.", -5},
      // The receivable of another invoice, or of another recipient of the invoice: it would be
      // lowered to a rest that is not its own.
      {10, false, "Die Forderung 2" + fremd, 100, 2},
      {10, false, "Die Forderung 1" + fremd, 100, 1, "13"},
      {10, false,
       "Das Stornodatum fehlt. Ohne Datum wird nicht storniert; es wurde nichts geändert.", 100, 1,
       "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teilbetrag);
    std::string buero = NotarBuero();
    if (c.storniert) {
      const std::string alt = "D_ZAEHLER=7 D_BUCHSYMB=RGE D_BUCHSTO=N";
      buero.replace(buero.find(alt), alt.size(), "D_ZAEHLER=7 D_BUCHSYMB=RGE D_BUCHSTO=S");
    }
    if (!c.empfaenger.empty()) {
      const std::string alt = "D_RECHNR=0000101/09 D_BETNR=12";
      buero.replace(buero.find(alt), alt.size(), "D_RECHNR=0000101/09 D_BETNR=" + c.empfaenger);
    }
    TestOffice office(buero);
    const std::string vorher = Stand(office);
    TeilMaske m(office.Db(), c.teilbetrag);
    WriteDouble(&m.mask, 0, 29, c.anteil);
    WriteLong(&m.mask, 0, 24, c.forderung);
    if (c.ohneDatum) WriteDate(&m.mask, 0, 21, KVI_NO_DATE);
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Stornieren());
    EXPECT_EQ(std::vector<std::string>{c.box}, Boxen());
    EXPECT_TRUE(vorher == Stand(office));
    // Refused as the cancellation refuses: the box is true, the call answers 0.
    EXPECT_TRUE(LetzterAufruf().abgelehnt);
  }
}

// The journal mirrors the booking of the invoice: 0000102/09 of 238,00 was booked with 150,00
// on the revenue account 80000 and 50,00 of taxable disbursements on their account 44000, each
// with its 19 % on the VAT account 17760. Reduced by 23,80, the whole invoice is reversed so
// (150,00 + 28,50 under 21, 50,00 + 9,50 under 22) and the rest 214,20 booked anew in the
// invoice's proportion: its disbursements 50,00 x 214,20 / 238,00 = 45,00 + 8,55 on 44000
// (under 24), the fees 180,00 - 45,00 = 135,00 + 25,65 on 80000 (under 23). Reduced by the
// whole 238,00, every account of the invoice ends at 0. (Once everything went to 80000: 200,00 +
// 38,00 reversed and 180,00 + 34,20 booked, and reduced to 0 the invoice stood at -50,00 on
// 80000 and +50,00 on 44000.)
TEST(KaViKosTeilStorno, TheJournalMirrorsTheBookingOfTheInvoice) {
  struct Case {
    double teilbetrag;
    std::vector<std::string> journal;  // number, counter account, debit/credit
    const char* empfaenger = "12";
  };
  const Case cases[] = {
      // A recipient in another EU country (the party linked to 22 lives in Austria): the fees
      // on its revenue account 80100 and the VAT on 17761, as the invoice was booked and as the
      // cancellation reverses it (the domestic accounts once).
      {23.80,
       {"21 80100 150,00/0,00", "21 17761 28,50/0,00", "22 44000 50,00/0,00", "22 17761 9,50/0,00",
        "23 80100 0,00/135,00", "23 17761 0,00/25,65", "24 44000 0,00/45,00", "24 17761 0,00/8,55"},
       "22"},
      {23.80,
       {"21 80000 150,00/0,00", "21 17760 28,50/0,00", "22 44000 50,00/0,00", "22 17760 9,50/0,00",
        "23 80000 0,00/135,00", "23 17760 0,00/25,65", "24 44000 0,00/45,00",
        "24 17760 0,00/8,55"}},
      {238.00,
       {"21 80000 150,00/0,00", "21 17760 28,50/0,00", "22 44000 50,00/0,00", "22 17760 9,50/0,00",
        "23 80000 0,00/0,00", "23 17760 0,00/0,00", "24 44000 0,00/0,00", "24 17760 0,00/0,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.teilbetrag) + " for " + c.empfaenger);
    TestOffice office(NotarBuero());
    NotarZeile zeile = ZweiteNotarRechnung();
    zeile.empfaenger = c.empfaenger;
    TeilMaske m(office.Db(), c.teilbetrag, zeile);
    // The receivable 2 is the recipient 12's; another recipient's invoice names none.
    WriteLong(&m.mask, 0, 24, std::string(c.empfaenger) == "12" ? 2 : 0);
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Stornieren());
    EXPECT_TRUE(Boxen().empty());
    std::vector<std::string> journal;
    for (const std::string& z :
         TabellenZeilen(office, "GRUNDB", "D_GRBELEG=0000102/09", "\\FIBU\\GB0709\\")) {
      auto feld = [&](const std::string& name) {
        const std::size_t at = z.find(name + "=") + name.size() + 1;
        return z.substr(at, z.find(' ', at) - at);
      };
      journal.push_back(feld("D_GRREF") + " " + feld("D_GRGKONTO") + " " + feld("D_GRSOLL") + "/" +
                        feld("D_GRHABEN"));
    }
    EXPECT_EQ(c.journal, journal);
  }
}

TEST(KaViKosTeilStorno, LeavesTheInvoiceUntouchedWhenAnyWriteFails) {
  int stellen = 0;
  for (const char* tabelle : {"MAND3", "MAHN", "RENO", "GRUNDB", "STAMM"})
    for (int operation : {ISAM_INSERT, ISAM_UPDATE})
      for (int at = 1;; ++at) {
        TestOffice office(NotarBuero());
        const std::string vorher = Stand(office);
        isam::Faults& faults = office.Db()->Engine().TestFaults();
        faults.FailRecord(operation, tabelle, ISAM_IO_ERROR, at);
        TeilMaske m(office.Db(), 19);
        Journal::Instance().Clear();
        EXPECT_EQ(0, m.Stornieren());
        if (faults.Armed()) break;
        ++stellen;
        SCOPED_TRACE(std::string(tabelle) + " " + std::to_string(operation) + " #" +
                     std::to_string(at));
        EXPECT_TRUE(vorher == Stand(office));
        EXPECT_EQ(1u, Boxen().size());
      }
  EXPECT_EQ(12, stellen);
}

}  // namespace
