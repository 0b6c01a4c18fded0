// KaViZvWriteDCZVA on the settable clock and user: a new order and its stamps, the same order
// saved again and changed on another day, an order whose record is gone, the reason's length,
// and failed writes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "isamdb/status.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "officecore3/session.h"
#include "officecore3/testing.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// Item n is field n + 1 (field 1 the order's number); field 11 the amount, field 29 the date of
// the payment term, field 16 the reason, field 2 the title.
struct AuftragsMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  AuftragsMaske() {
    for (int item = 0; item <= 33; ++item) {
      const FieldKind art = item == 0 || item == 28 ? FieldKind::Long
                            : item == 10            ? FieldKind::Double
                                                    : FieldKind::Text;
      mask.AddField(item + 1, art, item == 15 ? 1200 : 80);
    }
    for (int item = 2; item <= 33; ++item)
      if (item != 10 && item != 15 && item != 28) kvi::WriteText(&mask, 0, item + 1, "J");
    kvi::WriteText(&mask, 0, 2, "Vollstreckungsauftrag an den Gerichtsvollzieher");
    kvi::WriteDouble(&mask, 0, 11, 1234.56);
    kvi::WriteText(&mask, 0, 16, "Schuldner zahlt nicht");
    kvi::WriteLong(&mask, 0, 29, 45000);
    Stellen(2024, 3, 5, 9, 30, "Arbeitsplatz 3");
    Journal::Instance().Clear();
  }
  ~AuftragsMaske() { kvi::ResetClock(); }
  static void Stellen(int jahr, unsigned monat, unsigned tag, int stunde, int minute,
                      const char* arbeitsplatz) {
    using namespace std::chrono;
    kvi::SetClock(
        kvi::LocalTime{local_days{year{jahr} / monat / tag} + hours{stunde} + minutes{minute}});
    kvi::CurrentSession().userNumber = 17;
    kvi::CurrentSession().workstation = arbeitsplatz;
  }
  int Speichern() {
    std::string args;
    for (int item = 0; item <= 33; ++item) args += (item ? "," : "") + std::to_string(item + 1);
    return KaViZvWriteDCZVA(&mask, 0, args.c_str());
  }
  int32_t Nummer() { return kvi::ReadLong(&mask, 0, 1); }
  // The stored order by its number.
  std::unique_ptr<CKVI_ClassBase> Lesen(int32_t nummer) {
    auto satz = std::make_unique<CKVI_ClassBase>(office.Db(), "DCZVA", "DCZVASA");
    EXPECT_EQ(satz->DoRecord(&nummer, "I_DCZVA_AUTO", ISAM_GET_EQUAL), 0) << nummer;
    return satz;
  }
  int Anzahl() {
    const std::string dump = office.Dump("DCZVA");
    int n = 0;
    for (std::size_t at = dump.find("D_DCZVA_AUTO="); at != std::string::npos;
         at = dump.find("D_DCZVA_AUTO=", at + 1))
      ++n;
    return n;
  }
};

std::string Text(CKVI_ClassBase& satz, const char* feld) {
  char text[1100] = "";
  satz.GetStrField(text, feld, sizeof text);
  std::string s = text;
  return s.erase(s.find_last_not_of(' ') + 1);
}
long Zahl(CKVI_ClassBase& satz, const char* feld) {
  long wert = 0;
  satz.GetLongField(&wert, feld);
  return wert;
}
unsigned short Kurz(CKVI_ClassBase& satz, const char* feld) {
  unsigned short wert = 0;
  satz.GetUShortField(&wert, feld);
  return wert;
}

TEST(KaViZvWriteDCZVA, ANewOrderSavedTwiceAndChangedOnAnotherDay) {
  AuftragsMaske m;
  ASSERT_EQ(m.Speichern(), 0);
  const int32_t nummer = m.Nummer();
  ASSERT_GT(nummer, 0);  // the number the insert gave is in the mask
  {
    const auto gelesen = m.Lesen(nummer);
    CKVI_ClassBase& satz = *gelesen;
    EXPECT_EQ(Text(satz, "D_DCZVA_TITEL"), "Vollstreckungsauftrag an den Gerichtsvollzieher");
    EXPECT_EQ(Text(satz, "D_DCZVA_AE_VOR_VS"), "J");
    EXPECT_EQ(Text(satz, "D_DCZVA_ABDRUCKVA"), "J");
    EXPECT_EQ(Text(satz, "D_DCZVA_VA_GRUND"), "Schuldner zahlt nicht");
    double betrag = 0;
    satz.GetDoubleField(&betrag, "D_DCZVA_RZ_BETRAG");
    EXPECT_EQ(betrag, 1234.56);
    EXPECT_EQ(Zahl(satz, "D_DCZVA_DATZAHLFRIST"), 45000);
    for (const char* art : {"CR", "CH"}) {
      const std::string p = std::string("D_DCZVA_") + art;
      EXPECT_EQ(Zahl(satz, (p + "_USER").c_str()), 17) << art;
      EXPECT_EQ(Kurz(satz, (p + "_DATE").c_str()), KVI_Datum().KVI_DateToJulian(5, 3, 2024));
      EXPECT_EQ(Kurz(satz, (p + "_TIME").c_str()), 9 * 60 + 30) << art;
      EXPECT_EQ(Text(satz, (p + "_WKSID").c_str()), "Arbeitsplatz 3") << art;
    }
  }
  ASSERT_EQ(m.Speichern(), 0);  // saved again: the same order
  EXPECT_EQ(m.Nummer(), nummer);
  EXPECT_EQ(m.Anzahl(), 1);

  AuftragsMaske::Stellen(2024, 3, 6, 14, 5, "Arbeitsplatz 7");
  kvi::WriteText(&m.mask, 0, 2, "Auftrag geändert");
  kvi::WriteText(&m.mask, 0, 16, std::string(1200, 'x'));  // cut to 1000
  ASSERT_EQ(m.Speichern(), 0);
  EXPECT_EQ(m.Anzahl(), 1);
  const auto gelesen = m.Lesen(nummer);
  CKVI_ClassBase& satz = *gelesen;
  EXPECT_EQ(Text(satz, "D_DCZVA_TITEL"), "Auftrag geändert");
  EXPECT_EQ(Text(satz, "D_DCZVA_VA_GRUND"), std::string(1000, 'x'));
  EXPECT_EQ(Kurz(satz, "D_DCZVA_CR_TIME"), 9 * 60 + 30);
  EXPECT_EQ(Text(satz, "D_DCZVA_CR_WKSID"), "Arbeitsplatz 3");
  EXPECT_EQ(Kurz(satz, "D_DCZVA_CH_TIME"), 14 * 60 + 5);
  EXPECT_EQ(Kurz(satz, "D_DCZVA_CH_DATE"), KVI_Datum().KVI_DateToJulian(6, 3, 2024));
  EXPECT_EQ(Text(satz, "D_DCZVA_CH_WKSID"), "Arbeitsplatz 7");
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// An order whose record is gone, or a number below 0, stores nothing and says so: the clerk's
// entries were dropped without a word before (result 0, no message).
TEST(KaViZvWriteDCZVA, NothingForAnOrderThatIsGoneOrANegativeNumber) {
  struct Case {
    int32_t nummer;
    const char* meldung;
  };
  const Case cases[] = {
      {99,
       "Box [Fehler] Der Vollstreckungsauftrag Nr. 99 ist nicht mehr gespeichert; die Eingaben "
       "werden nicht gespeichert. Es wurde nichts geändert. -> OK"},
      {-1,
       "Box [Fehler] Die Nummer des Vollstreckungsauftrags -1 ist ungültig; der Auftrag wird "
       "nicht gespeichert. Es wurde nichts geändert. -> OK"},
  };
  for (const Case& c : cases) {
    AuftragsMaske m;
    kvi::WriteLong(&m.mask, 0, 1, c.nummer);
    EXPECT_EQ(m.Speichern(), 1000) << c.nummer;
    EXPECT_EQ(m.Anzahl(), 0) << c.nummer;
    EXPECT_EQ(m.Nummer(), c.nummer);
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.meldung});
  }
}

// A failed insert or update is reported with the table and changes nothing.
TEST(KaViZvWriteDCZVA, FailedWritesAreReported) {
  AuftragsMaske m;
  m.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "DCZVA", ISAM_DISK_FULL);
  EXPECT_EQ(m.Speichern(), 1000);
  EXPECT_EQ(m.Anzahl(), 0);
  EXPECT_EQ(m.Nummer(), 0);
  ASSERT_EQ(m.Speichern(), 0);
  m.office.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "DCZVA", ISAM_DISK_FULL);
  kvi::WriteText(&m.mask, 0, 2, "anders");
  Journal::Instance().Clear();
  EXPECT_EQ(m.Speichern(), 1000);
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  EXPECT_NE(Journal::Instance().Entries()[0].text.find("DCZVA"), std::string::npos);
  const auto satz = m.Lesen(m.Nummer());
  EXPECT_EQ(Text(*satz, "D_DCZVA_TITEL"), "Vollstreckungsauftrag an den Gerichtsvollzieher");
}

// An instalment amount that is negative, not finite or above 999.999.999,99 is refused with a
// message before anything is written: no new order, and a stored one keeps its amount.
TEST(KaViZvWriteDCZVA, InstalmentAmountCheckedBeforeTheWrite) {
  for (double betrag : {-0.01, 1e12, std::nan("")}) {
    AuftragsMaske m;
    kvi::WriteDouble(&m.mask, 0, 11, betrag);
    EXPECT_EQ(m.Speichern(), 1000) << betrag;
    EXPECT_EQ(m.Anzahl(), 0) << betrag;
    EXPECT_EQ(Journal::Instance().Entries().size(), 1u) << betrag;
    kvi::WriteDouble(&m.mask, 0, 11, 50.0);
    ASSERT_EQ(m.Speichern(), 0);
    kvi::WriteDouble(&m.mask, 0, 11, betrag);
    EXPECT_EQ(m.Speichern(), 1000) << betrag;
    double gespeichert = 0;
    m.Lesen(m.Nummer())->GetDoubleField(&gespeichert, "D_DCZVA_RZ_BETRAG");
    EXPECT_EQ(gespeichert, 50.0) << betrag;
  }
}

}  // namespace
