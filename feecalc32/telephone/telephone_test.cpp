// KaViKorTelefon: the telephone line in the cost sheet, the labels of the telephone list, the
// billing marks of the records an invoice took and the question whether one is billed elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/record_numbers.h"
#include "feecalc32/testing/bookkeeping_testing.h"
#include "feecalc32/testing/cost_sheet_fill_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

int Telefon(CKVI_Window& mask, const std::string& args) {
  return KaViKorTelefon(&mask, 0, args.c_str());
}

// The entry mask of the telephone costs: amount (1), date (2), recalculation flag (3); the
// cost-sheet mask gets the field of the added-line flag (20).
struct TelefonMaske : Blatt {
  TelefonMaske() {
    Feld(E, 1, FieldKind::Double);
    E.AddField(2, FieldKind::Date);
    Feld(E, 3, FieldKind::Long, "7");
    K.AddField(20, FieldKind::Text, 1);
  }
  int Aufruf(double betrag, const char* datum) {
    WriteDouble(&E, 0, 1, betrag);
    WriteDate(&E, 0, 2, Tag(datum));
    return Telefon(E, "0,10,1,2,20,11,12,13,14,15,16,17,3,18,19");
  }
};

const std::string kGebuehr = BetragsZeile("Gebühr", "aINDI0", "100,00");
const std::string kFremd0 = Zeile("Verwahrgeld", "AFREM0");
const std::string kFremd1 = BetragsZeile("Mandant", "aFREM1", "100,00");
const std::string kTelefon =
    BetragsZeile("Telefon-/Faxkosten bis zum 31.03.2004", "aTELE0", "12,50");

TEST(KaViKorTelefon, Mode0PutsTheLineBeforeThePositionAndRecomputesTheSheet) {
  // The selected line is the first or the second row of a two-row position.
  for (int markiert : {2, 3}) {
    SCOPED_TRACE(markiert);
    TelefonMaske b;
    b.Setzen({kInst, kGebuehr, kFremd0, kFremd1, Zeile("", "ZWISU0", {{50, std::string(16, '-')}}),
              BetragsZeile("Zwischensumme", "zWISU1", "100,00"),
              BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "38,00"), kLeer},
             markiert);
    ASSERT_EQ(0, b.Aufruf(12.5, "31.03.2004"));
    const std::vector<std::string> zeilen = b.Zeilen();
    ASSERT_EQ(9u, zeilen.size());
    EXPECT_EQ(kTelefon, zeilen[2]);
    EXPECT_EQ(kFremd0, zeilen[3]);
    EXPECT_EQ(markiert + 1, b.Liste().GetSelIndex());  // the line that was selected
    EXPECT_EQ("1", ReadText(&b.K, 0, 20, 2));
    // The instance is recomputed with the telephone costs: 100 + 12,50 + 100, VAT 19 % of the
    // 112,50 that bear it (the outside costs paid for the client bear none).
    EXPECT_EQ(1, ReadLong(&b.E, 0, 3));
    EXPECT_EQ("      212,50", zeilen[6].substr(50, 12));
    EXPECT_EQ("       21,38", zeilen[7].substr(50, 12));
  }
}

// The telephone costs are taxable: with a sum line of a finished instance selected, a line behind
// its end sum, or none, the line goes before the sub-total above the VAT line, where the sums
// count it. 12,50 on 1.000,00: 1.012,50, VAT 19 % 192,38, end sum 1.204,88 (not 1.202,50 with
// the line below the VAT, nor 1.190,00 with it behind the end sum).
TEST(KaViKorTelefon, Mode0PutsTheLineWhereTheSumsCountIt) {
  const std::vector<std::string> blatt = {kInst,
                                          BetragsZeile("Zeithonorar", "aZEIT0", "1.000,00"),
                                          Zeile("", "ZWISU0", {{50, std::string(16, '-')}}),
                                          BetragsZeile("Zwischensumme", "zWISU1", "1.000,00"),
                                          BetragsZeile("19,00 % Umsatzsteuer", "pMWST0", "190,00"),
                                          Zeile("", "ENDSU0", {{50, std::string(16, '-')}}),
                                          BetragsZeile("Endsumme I. Instanz", "eNDSU1", "1.190,00"),
                                          Zeile("", "ENDSU2", {{50, std::string(16, '=')}}),
                                          kLeer};
  struct Case {
    const char* name;
    int markiert;
    int selektion;  // the line selected afterwards
  };
  const std::vector<Case> cases = {
      {"VAT line", 4, 5},
      {"end-sum underline", 5, 6},
      {"end sum", 6, 7},
      {"end-sum double line", 7, 8},
      {"behind the end sum", 8, 9},
      {"none", -1, 3},
  };
  for (const Case& c : cases) {
    TelefonMaske b;
    b.Setzen(blatt, c.markiert);
    ASSERT_EQ(0, b.Aufruf(12.5, "31.03.2004")) << c.name;
    const std::vector<std::string> zeilen = b.Zeilen();
    ASSERT_EQ(10u, zeilen.size()) << c.name;
    EXPECT_EQ(kTelefon, zeilen[2]) << c.name;
    EXPECT_EQ("    1.012,50", zeilen[4].substr(50, 12)) << c.name;
    EXPECT_EQ("      192,38", zeilen[5].substr(50, 12)) << c.name;
    EXPECT_EQ("    1.204,88", zeilen[7].substr(50, 12)) << c.name;
    EXPECT_EQ(1, ReadLong(&b.E, 0, 3)) << c.name;
    EXPECT_EQ(c.selektion, b.Liste().GetSelIndex()) << c.name;
  }
}

// An instance without a VAT line is closed by its end sum, or, the last without one, by the grand
// total below it: without a selected line the costs go before that position, where it counts
// them (they were appended behind it, where no sum counted them).
TEST(KaViKorTelefon, Mode0WithoutVatLineGoesBeforeTheSumThatClosesTheInstance) {
  const std::string zeit = BetragsZeile("Zeithonorar", "aZEIT0", "1.000,00");
  struct Case {
    const char* name;
    std::vector<std::string> schluss;  // the position of the sum below the fee
  };
  const std::vector<Case> cases = {
      {"end sum",
       {Zeile("", "ENDSU0", {{50, std::string(16, '-')}}),
        BetragsZeile("Endsumme I. Instanz", "eNDSU1", "1.000,00"),
        Zeile("", "ENDSU2", {{50, std::string(16, '=')}})}},
      {"grand total",
       {Zeile("", "GESAM0"), BetragsZeile("Gesamtsumme", "gESAM1", "1.000,00"),
        Zeile("", "GESAM2", {{50, std::string(16, '=')}})}},
  };
  for (const Case& c : cases) {
    TelefonMaske b;
    std::vector<std::string> blatt = {kInst, zeit};
    blatt.insert(blatt.end(), c.schluss.begin(), c.schluss.end());
    b.Setzen(blatt, -1);
    ASSERT_EQ(0, b.Aufruf(12.5, "31.03.2004")) << c.name;
    const std::vector<std::string> zeilen = b.Zeilen();
    ASSERT_EQ(6u, zeilen.size()) << c.name;
    EXPECT_EQ(kTelefon, zeilen[2]) << c.name;
    EXPECT_EQ(c.schluss[0], zeilen[3]) << c.name;
  }
}

// A negative amount, and one the amount column can not hold, is refused with a box: no line of
// stars that the sums would leave out.
TEST(KaViKorTelefon, Mode0RefusesAmountsThatAreNone) {
  for (double betrag : {-12.5, 99'999'999'999.99}) {
    TelefonMaske b;
    b.Setzen({kInst, kGebuehr, kLeer}, 1);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, b.Aufruf(betrag, "31.03.2004")) << betrag;
    EXPECT_EQ((std::vector<std::string>{kInst, kGebuehr, kLeer}), b.Zeilen()) << betrag;
    EXPECT_EQ("", ReadText(&b.K, 0, 20, 2)) << betrag;
    ASSERT_EQ(1u, Journal::Instance().Lines().size()) << betrag;
    EXPECT_NE(std::string::npos, Journal::Instance().Lines()[0].find("liegt nicht zwischen 0,00"))
        << Journal::Instance().Lines()[0];
  }
}

TEST(KaViKorTelefon, Mode0WithoutFollowingLinesOrAmount) {
  struct Case {
    const char* name;
    double betrag;
    int markiert;
    std::vector<std::string> expected;
    int selektion;
    const char* datum = "31.03.2004";
  };
  const std::vector<Case> cases = {
      // The selected line is the last but one: no recalculation, the flag stays.
      {"last but one", 12.5, 1, {kInst, kTelefon, kGebuehr, kLeer}, 2},
      {"no selection", 12.5, -1, {kInst, kGebuehr, kLeer, kTelefon}, 3},
      // Without a date the line names the costs alone (no bare "bis zum").
      {"no date",
       12.5,
       1,
       {kInst, BetragsZeile("Telefon-/Faxkosten", "aTELE0", "12,50"), kGebuehr, kLeer},
       2,
       ""},
      {"amount 0", 0, 1, {kInst, kGebuehr, kLeer}, 1},
  };
  for (const Case& c : cases) {
    TelefonMaske b;
    b.Setzen({kInst, kGebuehr, kLeer}, c.markiert);
    ASSERT_EQ(0, b.Aufruf(c.betrag, c.datum)) << c.name;
    EXPECT_EQ(c.expected, b.Zeilen()) << c.name;
    EXPECT_EQ(c.selektion, b.Liste().GetSelIndex()) << c.name;
    EXPECT_EQ(7, ReadLong(&b.E, 0, 3)) << c.name;
    EXPECT_EQ(c.betrag != 0 ? "1" : "", ReadText(&b.K, 0, 20, 2)) << c.name;
  }
}

// An item 1 that names no list of the cost mask is refused naming the item; the sheet, its
// added-line flag and the recalculation flag of the call before stay as they were (the call
// answered as done, and the flag of the call before stood as its own).
TEST(KaViKorTelefon, Mode0WithoutTheListIsRefused) {
  TelefonMaske b;
  b.Setzen({kInst, kGebuehr, kLeer}, 1);
  WriteDouble(&b.E, 0, 1, 12.5);
  kvi::WriteText(&b.K, 0, 20, "7");
  kvi::Journal::Instance().Clear();
  EXPECT_EQ(-1000, Telefon(b.E, "0,77,1,2,20,11,12,13,14,15,16,17,3,18,19"));
  EXPECT_EQ((std::vector<std::string>{kInst, kGebuehr, kLeer}), b.Zeilen());
  EXPECT_EQ(7, ReadLong(&b.E, 0, 3));
  EXPECT_EQ("7", ReadText(&b.K, 0, 20, 2));
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{
                "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der übergeordneten Maske. "
                "Es wurde nichts geändert. -> OK"});
}

TEST(KaViKorTelefon, Mode3LabelsTheConnections) {
  CKVI_Window mask(nullptr, nullptr, "Telefon");
  mask.AddField(1, FieldKind::List);
  auto* liste = static_cast<TListBox*>(mask.Field(1)->control.get());
  const std::string telefon = std::string(60, '.') + "4xx" + "Ende";
  const std::string fax = std::string(60, '.') + "5xx";
  // A line longer than 199 characters keeps its end.
  const std::string lang = std::string(60, '.') + "4xx" + std::string(200, '-') + "Ende";
  for (const std::string& z : {telefon, fax, std::string("kurz"), lang})
    liste->AddString(z.c_str());
  ASSERT_EQ(0, Telefon(mask, "3,1"));
  EXPECT_EQ(
      (std::vector<std::string>{std::string(60, '.') + "TELEnde", std::string(60, '.') + "FAX",
                                "kurz" + std::string(56, ' ') + "FAX",
                                std::string(60, '.') + "TEL" + std::string(200, '-') + "Ende"}),
      liste->Items());
  // Labelled again, every line keeps its label: "TEL" at 60 is no '4', yet stays a call.
  const std::vector<std::string> beschriftet = liste->Items();
  ASSERT_EQ(0, Telefon(mask, "3,1"));
  EXPECT_EQ(beschriftet, liste->Items());
  EXPECT_EQ(0, Telefon(mask, "3,9"));
}

// Single costs, fees, journal entries and taxable disbursements, some billed before.
const char* const kSaetze =
    "table PKELE\n"
    "D_PKLFD=1 D_PKABG=0\n"
    "D_PKLFD=2 D_PKABG=1 D_PKRECH=0000009/03 D_PKRDAT=01.01.2003\n"
    "table PGEBUE\n"
    "D_PGLFD=1 D_PGABG=0\n"
    "table TODOJOUR\n"
    "D_JOUR_AUTO=1 D_JOUR_PSABG=1 D_JOUR_PSRECH=0000001/04\n"
    "D_JOUR_AUTO=2 D_JOUR_PSABG=0\n"
    "D_JOUR_AUTO=3 D_JOUR_PSABG=1 D_JOUR_PSRECH=0000002/04\n"
    "D_JOUR_AUTO=4 D_JOUR_PSABG=\" \"\n"
    "table STPFL\n"
    "D_STPFLNR=1 D_STPFLABG=0 D_STPFLBREST=119 D_STPFLNREST=100 D_STPFLUREST=19\n"
    "D_STPFLNR=2 D_STPFLABG=0 D_STPFLBREST=119 D_STPFLNREST=100 D_STPFLUREST=19\n";

// A billing mask: billing day (1), record-number array (2) and its count (3), invoice number
// (4), VAT (5), flag (6), list of invoices (7), result (8).
struct TelefonRechnung {
  BillingOffice office{
      kSaetze, {"BUERO", "PKELE", "PGEBUE", "TODOJOUR", "STPFL"}, "feecalc32/testing/records"};
  CKVI_Window mask{office.Db()};
  TelefonRechnung() {
    mask.AddField(1, FieldKind::Date);
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Long);
    mask.AddField(4, FieldKind::Text, 10);
    mask.AddField(5, FieldKind::Double);
    mask.AddField(6, FieldKind::Text, 1);
    mask.AddField(7, FieldKind::List);
    mask.AddField(8, FieldKind::Text, 1);
    WriteDate(&mask, 0, 1, Tag("15.04.2004"));
    WriteText(&mask, 0, 4, "0000005/04");
    WriteDouble(&mask, 0, 5, 19);
  }
  ~TelefonRechnung() { ReleaseCarried(ReadLong(&mask, 0, 2)); }
  void Nummern(std::vector<int32_t> nummern) {
    RecordNumbers(&mask, 0, 3, 2).Replace(std::move(nummern));
  }
  void Rechnungen(std::vector<std::string> nummern) {
    auto* liste = static_cast<TListBox*>(mask.Field(7)->control.get());
    for (const std::string& n : nummern) liste->AddString((" " + n + "  Mandant").c_str());
  }
  SatzWerte Satz(const std::string& table, const std::string& field, int nummer) {
    return office.Record(table, field, std::to_string(nummer));
  }
};

TEST(KaViKorTelefon, Modes1And2MarkOpenRecordsBilled) {
  struct Case {
    const char* name;
    std::string args;
    const char* table;
    const char* key;
    std::vector<int32_t> nummern;
    // Per record: the fields expected afterwards.
    std::vector<SatzWerte> expected;
    double betrag = 19;  // item 8 of "STPFL": an amount
  };
  const std::vector<Case> cases = {
      {"single costs: mark 0 billed, mark 1 untouched",
       "1,PKELE,PKEINZEL,0,1,2,3,4",
       "PKELE",
       "D_PKLFD",
       {1, 2},
       {{{"D_PKABG", "1"}, {"D_PKRECH", "0000005/04"}, {"D_PKRDAT", "15.04.2004"}},
        {{"D_PKABG", "1"}, {"D_PKRECH", "0000009/03"}, {"D_PKRDAT", "01.01.2003"}}}},
      {"fees",
       "1,PGEBUE,PGEINZEL,0,1,2,3,4",
       "PGEBUE",
       "D_PGLFD",
       {1},
       {{{"D_PGABG", "1"}, {"D_PGRECH", "0000005/04"}, {"D_PGRDAT", "15.04.2004"}}}},
      {"journal: every mark other than 1",
       "2,TODOJOUR,TODOJOURSA,0,1,2,3,4",
       "TODOJOUR",
       "D_JOUR_AUTO",
       {1, 2, 4},
       {{{"D_JOUR_PSABG", "1"}, {"D_JOUR_PSRECH", "0000001/04"}, {"D_JOUR_PSRDAT", "-"}},
        {{"D_JOUR_PSABG", "1"}, {"D_JOUR_PSRECH", "0000005/04"}, {"D_JOUR_PSRDAT", "15.04.2004"}},
        {{"D_JOUR_PSABG", "1"}, {"D_JOUR_PSRECH", "0000005/04"}, {"D_JOUR_PSRDAT", "15.04.2004"}}}},
      {"taxable disbursement without item 9: the rest stays",
       "2,STPFL,STPFLSA,0,1,2,3,4,5",
       "STPFL",
       "D_STPFLNR",
       {1},
       {{{"D_STPFLABG", "1"},
         {"D_STPFLRNR", "0000005/04"},
         {"D_STPFLRDAT", "15.04.2004"},
         {"D_STPFLRUST", "19,00"},
         {"D_STPFLBREST", "119,00"},
         {"D_STPFLUREST", "19,00"}}}},
      {"taxable disbursement with item 9 not 1: nothing left to pay",
       "2,STPFL,STPFLSA,0,1,2,3,4,5,6",
       "STPFL",
       "D_STPFLNR",
       {2},
       {{{"D_STPFLRUST", "19,00"},
         {"D_STPFLBREST", "0,00"},
         {"D_STPFLNREST", "0,00"},
         {"D_STPFLUREST", "0,00"}}}},
      // Item 8 is an amount, not a rate: one above 100,00 is taken (it was refused as a VAT rate
      // above 100 %).
      {"taxable disbursement, an amount above 100",
       "2,STPFL,STPFLSA,0,1,2,3,4,5",
       "STPFL",
       "D_STPFLNR",
       {1},
       {{{"D_STPFLABG", "1"}, {"D_STPFLRUST", "1234,56"}}},
       1234.56},
  };
  for (const Case& c : cases) {
    TelefonRechnung r;
    WriteDouble(&r.mask, 0, 5, c.betrag);
    r.Nummern(c.nummern);
    ASSERT_EQ(0, Telefon(r.mask, c.args)) << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    for (std::size_t i = 0; i < c.nummern.size(); ++i) {
      const SatzWerte satz = r.Satz(c.table, c.key, c.nummern[i]);
      for (const auto& [feld, wert] : c.expected[i])
        EXPECT_EQ(wert, satz.at(feld)) << c.name << ", record " << c.nummern[i] << ", " << feld;
    }
  }
}

// A record that is missing or can not be updated leaves every record as it was: 1000.
TEST(KaViKorTelefon, Modes1And2MarkAllOrNone) {
  struct Case {
    const char* name;
    std::vector<int32_t> nummern;
    bool updateFaellt;
    int message;
  };
  const std::vector<Case> cases = {
      {"record missing", {2, 99}, false, 14237},
      {"update fails", {2, 4}, true, 14230},
  };
  for (const Case& c : cases) {
    TelefonRechnung r;
    r.Nummern(c.nummern);
    const std::string vorher = r.office.Dump("TODOJOUR");
    if (c.updateFaellt)
      r.office.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "TODOJOUR", ISAM_IO_ERROR, 2);
    EXPECT_EQ(1000, Telefon(r.mask, "2,TODOJOUR,TODOJOURSA,0,1,2,3,4")) << c.name;
    EXPECT_EQ(std::vector<int>{c.message}, Journal::Instance().MessageNumbers()) << c.name;
    EXPECT_EQ(vorher, r.office.Dump("TODOJOUR")) << c.name;
  }
}

TEST(KaViKorTelefon, Mode4BilledOnAnInvoiceNotInTheList) {
  struct Case {
    const char* name;
    std::vector<int32_t> nummern;  // 1 billed on 0000001/04, 2 open, 3 billed on 0000002/04
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"A, B, C", {1, 2, 3}, "1"},
      {"A, B", {1, 2}, "0"},
      {"C first stops the walk", {3, 2}, "1"},
      {"none", {}, "-"},
  };
  for (const Case& c : cases) {
    TelefonRechnung r;
    r.Nummern(c.nummern);
    r.Rechnungen({"0000001/04", "0000007/04"});
    WriteText(&r.mask, 0, 8, "-");
    ASSERT_EQ(0, Telefon(r.mask, "4,TODOJOUR,TODOJOURSA,0,2,3,7,8")) << c.name;
    EXPECT_EQ(c.expected, ReadText(&r.mask, 0, 8, 2)) << c.name;
  }
  // A record that is not found: 14237, the result field stays.
  TelefonRechnung r;
  r.Nummern({99});
  WriteText(&r.mask, 0, 8, "-");
  EXPECT_EQ(0, Telefon(r.mask, "4,TODOJOUR,TODOJOURSA,0,2,3,7,8"));
  EXPECT_EQ(std::vector<int>{14237}, Journal::Instance().MessageNumbers());
  EXPECT_EQ("-", ReadText(&r.mask, 0, 8, 2));
}

}  // namespace
