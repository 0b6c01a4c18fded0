// KaViKorKostenBlattFuellen modes 15 and 21: payments, outlays and tax payments taken into the
// cost sheet from the lists of the file's account, and the record numbers the mask remembers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/sheet/share_lines.h"
#include "feecalc32/testing/cost_sheet_fill_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// A line of a payment list: date at 1, amount at 11, second amount (or the tax payment) at 21,
// name at 46, tax reference at 80, record number at 100.
std::string Quelle(const std::string& datum, const std::string& betrag, const std::string& zweit,
                   const std::string& name, const std::string& nummer,
                   const std::string& steuer = "") {
  std::string line(110, ' ');
  auto rechts = [](const std::string& t, std::size_t n) {
    return std::string(n - t.size(), ' ') + t;
  };
  line.replace(1, 10, datum);
  line.replace(11, 10, rechts(betrag, 10));
  line.replace(21, 10, rechts(zweit, 10));
  line.replace(46, name.size(), name);
  line.replace(80, steuer.size(), steuer);
  line.replace(100, 10, rechts(nummer, 10));
  return line;
}

// The payment entry mask Z, opened by the cost-sheet mask, with the account's lines.
struct Zahlung : kvi::testing::Blatt {
  Zahlung() : Z(nullptr, &K, "Zahlungen") {
    Z.AddField(1, FieldKind::MultiList);
    Z.AddField(2, FieldKind::Long);
    Z.AddField(3, FieldKind::Long);  // parties
    Z.AddField(4, FieldKind::Long);  // share numerator
    Z.AddField(5, FieldKind::Long);  // share denominator
    Z.AddField(6, FieldKind::List);  // participants
    for (int f = 50; f <= 54; ++f) K.AddField(f, FieldKind::Long);
    WriteLong(&Z, 0, 3, 1);
    Setzen({kInst, kLeer}, 1);
  }
  ~Zahlung() {
    ReleaseCarried(ReadLong(&K, 0, 51));
    ReleaseCarried(ReadLong(&K, 0, 53));
  }
  TListBox& Konto() { return *static_cast<TListBox*>(Z.Field(1)->control.get()); }
  void Konto(const std::vector<std::string>& zeilen, const std::vector<int>& markiert) {
    Konto().ClearList();
    for (const std::string& z : zeilen) Konto().AddString(z.c_str());
    Konto().SetSelIndexes(markiert.data(), static_cast<int>(markiert.size()), true);
  }
  int Modus15() {
    return Fuellen(Z, "15,10,1,11,13,14,15,12,16,17,2,18,3,50,51,52,53,54,6,4,5,19");
  }
  int Modus21() { return Fuellen(Z, "21,10,1,11,13,14,15,12,16,17,2,18,50,51,19"); }
  std::vector<int32_t> Nummern() {
    const auto* n = CarriedAs<CarriedArray<int32_t>>(ReadLong(&K, 0, 51));
    return n ? *n : std::vector<int32_t>{};
  }
  CKVI_Window Z;
};

TEST(KaViKorKostenBlattFuellen, Mode15Payments) {
  Zahlung b;
  b.Konto({Quelle("01.12.2026", "100,00", "19,00", "Mandant Müller", "4711"),
           Quelle("05.12.2026", "50,00", "0,00", "Versicherung", "4712")},
          {0, 1});
  ASSERT_EQ(0, b.Modus15());
  EXPECT_EQ((std::vector<std::string>{
                kInst,
                BetragsZeile("Mandant Müller vom 01.12.2026", "sZAHL0", "-119,00", "EUR",
                             {{81, "MAND3"}, {87, "01.12.2026"}, {97, "      4711"}}),
                BetragsZeile("Versicherung vom 05.12.2026", "sZAHL0", "-50,00", "EUR",
                             {{81, "MAND3"}, {87, "05.12.2026"}, {97, "      4712"}}),
                kLeer}),
            b.Zeilen());
  EXPECT_EQ(2, ReadLong(&b.K, 0, 50));
  EXPECT_EQ((std::vector<int32_t>{4711, 4712}), b.Nummern());
  EXPECT_EQ(3, b.Liste().GetSelIndex());

  // A second call: the new array holds the numbers of both calls, the old one is freed.
  const std::size_t vorher = CarriedCount();
  b.Konto({Quelle("10.12.2026", "20,00", "0,00", "Mandant Müller", "4713")}, {0});
  ASSERT_EQ(0, b.Modus15());
  EXPECT_EQ(3, ReadLong(&b.K, 0, 50));
  EXPECT_EQ((std::vector<int32_t>{4711, 4712, 4713}), b.Nummern());
  EXPECT_EQ(vorher, CarriedCount());
}

// In a finished instance the payments go before its end sum and the tax payments before the
// sub-total above its VAT line, also when no line, the VAT line or the end sum is selected; the
// instance is recomputed (they were appended behind the closing line, and the end sum stayed
// 119,00).
TEST(KaViKorKostenBlattFuellen, PaymentsGoWhereTheSumsCountThem) {
  const std::vector<std::string> blatt = FertigeInstanz();
  struct Case {
    const char* name;
    int modus;
    int markiert;
    int zeile;             // where the row lands
    const char* endsumme;  // after the recalculation
  };
  const std::vector<Case> cases = {
      {"a payment, nothing selected", 15, -1, 5, "       19,00"},
      {"a payment, the end sum selected", 15, 6, 5, "       19,00"},
      {"a tax payment, nothing selected", 21, -1, 2, "      178,50"},
      {"a tax payment, the VAT line selected", 21, 4, 2, "      178,50"},
  };
  for (const Case& c : cases) {
    Zahlung b;
    b.Setzen(blatt, c.markiert);
    b.Konto({Quelle("01.12.2026", "50,00", "50,00", "Mandant Müller", "4711")}, {0});
    ASSERT_EQ(0, c.modus == 15 ? b.Modus15() : b.Modus21()) << c.name;
    const std::vector<std::string> z = b.Zeilen();
    ASSERT_EQ(blatt.size() + 1, z.size()) << c.name;
    EXPECT_EQ("Mandant Müller vom 01.12.2026", z[c.zeile].substr(0, 29)) << c.name;
    EXPECT_EQ(c.endsumme, z[7].substr(50, 12)) << c.name;
    EXPECT_EQ(kLeer, z.back()) << c.name;
  }
}

// A count of taken records beyond the carried array (none, a stale handle, a shorter array) has
// no records behind it: it is refused before anything is allocated, and nothing changes.
TEST(KaViKorKostenBlattFuellen, Mode15CountBeyondTheCarriedArrayIsRefused) {
  struct Case {
    const char* name;
    int32_t anzahl;
    std::vector<int32_t> feld;  // empty: a stale handle
    const char* text;
  };
  const std::vector<Case> cases = {
      {"no array",
       3,
       {},
       "Anzahl der übernommenen Buchungen: 3 angegeben, höchstens 0 möglich. Es wurde nichts "
       "geändert."},
      {"500 million without an array",
       500000000,
       {},
       "Anzahl der übernommenen Buchungen: 500000000 angegeben, höchstens 0 möglich. Es wurde "
       "nichts geändert."},
      {"a shorter array",
       3,
       {4711, 4712},
       "Anzahl der übernommenen Buchungen: 3 angegeben, höchstens 2 möglich. Es wurde nichts "
       "geändert."},
  };
  for (const Case& c : cases) {
    Zahlung b;
    const int32_t handle = c.feld.empty() ? 987654 : Carry(CarriedArray<int32_t>(c.feld));
    WriteLong(&b.K, 0, 50, c.anzahl);
    WriteLong(&b.K, 0, 51, handle);
    b.Konto({Quelle("01.12.2026", "10,00", "0,00", "Mandant", "7")}, {0});
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, b.Modus15()) << c.name;
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << c.name;
    EXPECT_EQ(Journal::Instance().Entries()[0].text, c.text) << c.name;
    EXPECT_EQ((std::vector<std::string>{kInst, kLeer}), b.Zeilen()) << c.name;
    EXPECT_EQ(c.anzahl, ReadLong(&b.K, 0, 50)) << c.name;
    EXPECT_EQ(handle, ReadLong(&b.K, 0, 51)) << c.name;
  }
}

// An account row whose amount, second amount or record number the gate refuses is never taken
// as a payment of 0,00: the mode is refused with a message before anything is taken (no row,
// no record number), also when a good row was selected before it. A payment whose sum does not
// fit the amount column is refused as well.
TEST(KaViKorKostenBlattFuellen, Mode15AccountRowThatIsNoAmountIsRefused) {
  struct Case {
    std::string betrag, zweit, nummer;
    std::string meldung;
  };
  const std::vector<Case> cases = {
      {"abc", "0,00", "4712", "Der Betrag der Buchung \"abc\" ist keine Zahl."},
      {"1e300", "0,00", "4712", "Der Betrag der Buchung \"1e300\" ist keine Zahl."},
      {"50,00", "x", "4712", "Der Betrag der Buchung \"x\" ist keine Zahl."},
      {"50,00", "0,00", "47x2", "Die Nummer der Buchung \"47x2\" ist keine Zahl."},
      {"9999999999", "0,00", "4712",
       "Der Betrag der Buchung 9999999999 liegt nicht zwischen -999.999.999,99 und "
       "999.999.999,99."},
      {"999999999", "999999999", "4712",
       "Der Betrag -1.999.999.998,00 passt nicht in die 12 Zeichen seiner Spalte."},
  };
  for (const Case& c : cases) {
    Zahlung b;
    b.Konto({Quelle("01.12.2026", "100,00", "19,00", "Mandant Müller", "4711"),
             Quelle("05.12.2026", c.betrag, c.zweit, "Versicherung", c.nummer)},
            {0, 1});
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, b.Modus15()) << c.betrag;
    EXPECT_EQ(
        Journal::Instance().Lines(),
        std::vector<std::string>{"Box [Fehler] " + c.meldung + " Es wurde nichts geändert. -> OK"})
        << c.betrag;
    EXPECT_EQ((std::vector<std::string>{kInst, kLeer}), b.Zeilen()) << c.betrag;
    EXPECT_EQ(0, ReadLong(&b.K, 0, 50)) << c.betrag;
    EXPECT_TRUE(b.Nummern().empty()) << c.betrag;
  }
}

// An account row without the record number of its posting names no record: taken, it could be
// taken again by the next call and never be marked as billed. Both modes refuse it, nothing taken.
TEST(KaViKorKostenBlattFuellen, Modes15And21RefuseARowWithoutRecordNumber) {
  for (int modus : {15, 21}) {
    for (const char* nummer : {"", "0"}) {
      Zahlung b;
      b.Konto({Quelle("01.12.2026", "100,00", "19,00", "Mandant Müller", "4711", "12/345/678"),
               Quelle("05.12.2026", "0,00", "50,00", "Finanzamt", nummer, "12/345/679")},
              {0, 1});
      Journal::Instance().Clear();
      EXPECT_EQ(-1000, modus == 15 ? b.Modus15() : b.Modus21()) << modus << nummer;
      EXPECT_EQ(Journal::Instance().Lines(),
                std::vector<std::string>{
                    "Box [Fehler] Die Zeile vom 05.12.2026 nennt keine Satznummer und kann nicht "
                    "übernommen werden. Es wurde nichts geändert. -> OK"})
          << modus << nummer;
      EXPECT_EQ((std::vector<std::string>{kInst, kLeer}), b.Zeilen()) << modus << nummer;
      EXPECT_EQ(0, ReadLong(&b.K, 0, 50)) << modus << nummer;
      EXPECT_TRUE(b.Nummern().empty()) << modus << nummer;
    }
  }
}

// Without the sheet (item 1) or the list to take from (item 2) both modes are refused with a box
// naming the item: no row, the count and the record-number array of the call before stand (they
// answered as done and left them standing as this call's).
TEST(KaViKorKostenBlattFuellen, Modes15And21RefuseAMissingList) {
  const std::string blatt =
      "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der übergeordneten Maske. Es wurde "
      "nichts geändert. -> OK";
  const std::string liste =
      "Box [Fehler] Posten 2 des Aufrufs nennt keine Liste der Maske. Es wurde nichts geändert. "
      "-> OK";
  const std::pair<const char*, const std::string&> faelle[] = {
      {"15,77,1,11,13,14,15,12,16,17,2,18,3,50,51,52,53,54,6,4,5,19", blatt},
      {"15,10,77,11,13,14,15,12,16,17,2,18,3,50,51,52,53,54,6,4,5,19", liste},
      {"15,10,2,11,13,14,15,12,16,17,2,18,3,50,51,52,53,54,6,4,5,19", liste},
      {"21,77,1,11,13,14,15,12,16,17,2,18,50,51,19", blatt},
      {"21,10,,11,13,14,15,12,16,17,2,18,50,51,19", liste},
  };
  for (const auto& [args, box] : faelle) {
    Zahlung b;
    const int32_t handle = Carry(CarriedArray<int32_t>({4711, 4712}));
    WriteLong(&b.K, 0, 50, 2);
    WriteLong(&b.K, 0, 51, handle);
    b.Konto({Quelle("01.12.2026", "10,00", "0,00", "Mandant", "7")}, {0});
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, Fuellen(b.Z, args)) << args;
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{box}) << args;
    EXPECT_EQ((std::vector<std::string>{kInst, kLeer}), b.Zeilen()) << args;
    EXPECT_EQ(2, ReadLong(&b.K, 0, 50)) << args;
    EXPECT_EQ((std::vector<int32_t>{4711, 4712}), b.Nummern()) << args;
  }
}

// Without a chosen posting both modes are refused with a box, as the travel records are: the
// count of records taken and the changed flag of the call before stand, no longer as what this
// call answered as done.
TEST(KaViKorKostenBlattFuellen, Modes15And21RefuseWhenNothingIsSelected) {
  for (const auto& [modus, was] : {std::pair{15, "Buchungen"}, std::pair{21, "Steuerzahlungen"}}) {
    Zahlung b;
    const int32_t handle = Carry(CarriedArray<int32_t>({4711}));
    WriteLong(&b.K, 0, 50, 1);
    WriteLong(&b.K, 0, 51, handle);
    WriteLong(&b.Z, 0, 2, 1);
    b.Konto({Quelle("01.12.2026", "10,00", "0,00", "Mandant", "7")}, {});
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, modus == 15 ? b.Modus15() : b.Modus21()) << modus;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] Es sind keine ") + was +
                                       " gewählt, die übernommen werden. Es wurde nichts "
                                       "geändert. -> OK"})
        << modus;
    EXPECT_EQ((std::vector<std::string>{kInst, kLeer}), b.Zeilen()) << modus;
    EXPECT_EQ(1, ReadLong(&b.K, 0, 50)) << modus;
    EXPECT_EQ((std::vector<int32_t>{4711}), b.Nummern()) << modus;
  }
}

std::string AnteilText(long zaehler, long nenner, double betrag) {
  char text[50] = {};
  GebuehrenAnteilZeileBilden(text, sizeof text, zaehler, nenner, "", betrag, "G", "EUR");
  return text;
}

TEST(KaViKorKostenBlattFuellen, Mode15OutlaysAsCourtCosts) {
  struct Case {
    const char* name;
    int32_t parteien;
    int32_t zaehler, nenner;
    std::vector<std::string> expected;
  };
  const std::string text = "Gerichtskasse vom 03.12.2026";
  const std::vector<Case> cases = {
      {"one party, share 1/3",
       1,
       1,
       3,
       {kvi::testing::Zeile(text, "AGERI0", {{81, "MAND3"}}),
        BetragsZeile(
            AnteilText(1, 3, 300), "aGERI1", "100,00", "EUR",
            {{81, "MAND3P"}, {87, "03.12.2026"}, {97, "        42"}, {107, "    300,00"}})}},
      {"share in hundredths of a percent",
       1,
       2500,
       100,
       {kvi::testing::Zeile(text, "AGERI0", {{81, "MAND3"}}),
        BetragsZeile(
            AnteilText(2500, 100, 300), "aGERI1", "75,00", "EUR",
            {{81, "MAND3P"}, {87, "03.12.2026"}, {97, "        42"}, {107, "    300,00"}})}},
      {"share without denominator: not split",
       1,
       1,
       0,
       {BetragsZeile(text, "aGERI0", "300,00", "EUR",
                     {{81, "MAND3"}, {87, "03.12.2026"}, {97, "        42"}})}},
      {"no share",
       1,
       0,
       0,
       {BetragsZeile(text, "aGERI0", "300,00", "EUR",
                     {{81, "MAND3"}, {87, "03.12.2026"}, {97, "        42"}})}},
  };
  for (const Case& c : cases) {
    Zahlung b;
    WriteLong(&b.Z, 0, 3, c.parteien);
    WriteLong(&b.Z, 0, 4, c.zaehler);
    WriteLong(&b.Z, 0, 5, c.nenner);
    b.Konto({Quelle("03.12.2026", "-300,00", "0,00", "Gerichtskasse", "42")}, {0});
    ASSERT_EQ(0, b.Modus15()) << c.name;
    EXPECT_EQ(Eingerahmt(c.expected), b.Zeilen()) << c.name;
  }
}

TEST(KaViKorKostenBlattFuellen, Mode15OutlaySharedAmongParticipants) {
  // Two parties; participant 1's share is 2/3 and the distribution table gives its amount.
  struct Case {
    const char* name;
    std::vector<int32_t> tabelle;
    int32_t zeilen;
    std::string betrag;
  };
  const std::vector<Case> cases = {
      {"amount from the table", {41, 5000, 5000, 42, 10000, 20000}, 2, "200,00"},
      {"record not in the table", {41, 5000, 5000}, 1, "300,00"},
      {"table shorter than its row count", {41, 5000, 5000}, 4, "300,00"},
  };
  for (const Case& c : cases) {
    Zahlung b;
    WriteLong(&b.Z, 0, 3, 2);
    auto* teilnehmer = static_cast<TListBox*>(b.Z.Field(6)->control.get());
    teilnehmer->AddString("Müller                  1/3");
    teilnehmer->AddString("Schmidt                 2/3");
    WriteLong(&b.K, 0, 52, c.zeilen);
    WriteLong(&b.K, 0, 53, Carry(CarriedArray<int32_t>(c.tabelle)));
    WriteLong(&b.K, 0, 54, 1);
    b.Konto({Quelle("03.12.2026", "-300,00", "0,00", "Gerichtskasse", "42")}, {0});
    ASSERT_EQ(0, b.Modus15()) << c.name;
    const std::vector<std::pair<int, std::string>> spalten = {
        {81, "MAND3P"}, {87, "03.12.2026"}, {97, "        42"}, {107, "    300,00"}};
    EXPECT_EQ(kvi::testing::Zeile("Gerichtskasse vom 03.12.2026", "AGERI0",
                                  {spalten[0], spalten[1], spalten[2], spalten[3]}),
              b.Zeilen()[1])
        << c.name;
    EXPECT_EQ(BetragsZeile(AnteilText(2, 3, 300), "aGERI1", c.betrag, "EUR",
                           {spalten[0], spalten[1], spalten[2], spalten[3]}),
              b.Zeilen()[2])
        << c.name;
  }
}

TEST(KaViKorKostenBlattFuellen, Mode21TaxPayments) {
  Zahlung b;
  b.Konto({Quelle("02.12.2026", "0,00", "119,00", "Finanzamt", "88", "12/345/678"),
           Quelle("09.12.2026", "0,00", "50,00", "Finanzamt", "89", "12/345/679")},
          {1});
  ASSERT_EQ(0, b.Modus21());
  EXPECT_EQ((std::vector<std::string>{
                kInst,
                BetragsZeile("Finanzamt vom 09.12.2026", "aSTPG0", "50,00", "EUR",
                             {{81, "STPFL"}, {87, "12/345/679"}, {97, "        89"}}),
                kLeer}),
            b.Zeilen());
  EXPECT_EQ(1, ReadLong(&b.K, 0, 50));
  EXPECT_EQ(std::vector<int32_t>{89}, b.Nummern());
}

}  // namespace
