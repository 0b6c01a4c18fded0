// KaViKosTelefon: the telecommunication item of a KostO sheet with the recalculation behind it,
// the records an invoice billed marked billed in the office database (all of them or none), and
// a whole list selected.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "costcalc32/testing/kosto_function_testing.h"
#include "feecalc32/exports.h"
#include "officecore3/testing.h"

namespace {

using namespace kosto_test;
using kvi::ReadLong;
using kvi::ReadText;
using kvi::WriteDouble;
using kvi::WriteText;
using kvi::testing::TestOffice;

int Telefon(CKVI_Window& mask, const std::string& args) {
  return KaViKosTelefon(&mask, 0, args.c_str());
}

// Day numbers (day 0 is 01.01.1900).
constexpr unsigned short k31032004 = 38075;
constexpr unsigned short k20012002 = 37274;

// The entry mask: amount 20, date 21, the integer field 22 that learns of a recalculation; the
// cost mask's text field 16 that learns of a new item.
struct TelefonMasken : FunktionsMasken {
  TelefonMasken() {
    E.AddField(20, FieldKind::Double);
    E.AddField(21, FieldKind::Date);
    E.AddField(22, FieldKind::Long);
    K.AddField(16, FieldKind::Text, 1);
  }
  int Einfuegen(double betrag, unsigned short bis) {
    WriteDouble(&E, 0, 20, betrag);
    kvi::WriteDate(&E, 0, 21, bis);
    return Telefon(E, "0,10,20,21,16,11,12,14,13,15,22");
  }
};

Blatt TelekomOben() {
  return {Zeile("_INST0", "Kaufvertrag"), WertZeile("30.000,00"),
          Zeile("AGEBU0", "Beurkundung § 36 KostO"),
          GebuehrZeile("des Kaufvertrags", "10,00", "10", "96,00").An(75, "aGEBU1")};
}
Blatt Ende(const char* summe) {
  return {Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme ", summe).An(9, "Kaufvertrag"),
          Strich("ENDSU2", '=')};
}
Blatt Posten(const char* betrag, const char* waehrung = " EUR") {
  return {Zeile("ATELE0", "§§ 137, 152 II 2 KostO (Entgelt für Tele-"),
          Zeile("aTELE1", "kommunikationsdienstleistungen bis zum 31.03.2004)")
              .Betrag(betrag, waehrung)};
}

// The item goes before the first row of the selected position; where lines follow, the
// instance is recalculated (96,00 + 12,50 = 108,50) and field 22 learns 1; the selection stays on
// its line. An amount of 0 inserts nothing but recalculates all the same (the end sum of 50,00
// becomes 96,00).
TEST(Telekommunikation, ItemBeforeThePositionAndTheRecalculation) {
  struct Fall {
    const char* name;
    double betrag;
    int markiert;  // before the call
    Blatt vorher;
    Blatt erwartet;
    int markiertDanach;
    const char* neu;  // field 16
    int32_t nachgerechnet;
  };
  const Fall faelle[] = {
      {"row 1 of a fee position, lines follow", 12.50, 3, Verbinden(TelekomOben(), Ende("96,00")),
       Verbinden(Zeile("_INST0", "Kaufvertrag"), WertZeile("30.000,00"), Posten("12,50"),
                 TelekomOben()[2], TelekomOben()[3], Ende("108,50")),
       5, "1", 1},
      {"row 0 of a fee position", 12.50, 2, Verbinden(TelekomOben(), Ende("96,00")),
       Verbinden(Zeile("_INST0", "Kaufvertrag"), WertZeile("30.000,00"), Posten("12,50"),
                 TelekomOben()[2], TelekomOben()[3], Ende("108,50")),
       4, "1", 1},
      {"row 0 of the end sum", 12.50, 4, Verbinden(TelekomOben(), Ende("96,00")),
       Verbinden(TelekomOben(), Posten("12,50"), Ende("108,50")), 6, "1", 1},
      {"amount 0: nothing inserted, the sheet recalculated", 0, 3,
       Verbinden(TelekomOben(), Ende("50,00")), Verbinden(TelekomOben(), Ende("96,00")), 3, "", 1},
      {"the last line: nothing follows, nothing recalculated, the sheet changed", 12.50, 6,
       Verbinden(TelekomOben(), Ende("96,00")),
       Verbinden(TelekomOben(), Posten("12,50"), Ende("96,00")), 8, "1", 1},
      {"amount 0 at the last line: nothing changes", 0, 6, Verbinden(TelekomOben(), Ende("50,00")),
       Verbinden(TelekomOben(), Ende("50,00")), 6, "", 0},
  };
  for (const Fall& f : faelle) {
    TelefonMasken m;
    m.Setzen(f.vorher, f.markiert);
    ASSERT_EQ(m.Einfuegen(f.betrag, k31032004), 0) << f.name;
    ExpectSheet(f.erwartet, m.Zeilen(), f.name);
    EXPECT_EQ(m.Markiert(), f.markiertDanach) << f.name;
    EXPECT_EQ(ReadText(&m.K, 0, 16, 2), f.neu) << f.name;
    EXPECT_EQ(ReadLong(&m.E, 0, 22), f.nachgerechnet) << f.name;
  }
}

// A DM sheet writes " DM" behind the amount.
TEST(Telekommunikation, DmSheet) {
  TelefonMasken m;
  m.Einstellen("DM", "NEU");
  m.Setzen(Verbinden(TelekomOben(), Ende("96,00")), 6);
  ASSERT_EQ(m.Einfuegen(12.50, k31032004), 0);
  ExpectSheet(Verbinden(TelekomOben(), Posten("12,50", " DM"), Ende("96,00")), m.Zeilen(), "DM");
}

// An item 1 that names no list of the cost mask is refused naming the item (both sheets), and
// the flag and text field of the call before stay as they were: the call answered as done, and
// the flag of the call before stood as its own.
TEST(Telekommunikation, WithoutTheListTheItemIsRefused) {
  const std::string box =
      "Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der übergeordneten Maske. Es wurde "
      "nichts geändert. -> OK";
  using Export = int (*)(CKVI_Window*, int, const char*);
  const Export exporte[] = {KaViKosTelefon, KaViKosTelefonGNOTKG};
  for (Export rufen : exporte) {
    TelefonMasken ohne;
    ohne.Setzen(TelekomOben(), 3);
    WriteDouble(&ohne.E, 0, 20, 12.5);
    WriteText(&ohne.K, 0, 16, "7");
    kvi::WriteLong(&ohne.E, 0, 22, 7);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(rufen(&ohne.E, 0, "0,99,20,21,16,11,12,14,13,15,22"), 0);
    ExpectSheet(TelekomOben(), ohne.Zeilen(), "no sheet field");
    EXPECT_EQ(ReadText(&ohne.K, 0, 16, 2), "7");
    EXPECT_EQ(ReadLong(&ohne.E, 0, 22), 7);
    EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{box});
  }
}

// Charges below 0 would lower the end sum, and charges wider than the amount columns would
// stand as stars: both are refused before the sheet changes.
TEST(Telekommunikation, ChargesBelowZeroOrTooWideAreRefused) {
  for (double betrag : {-18.40, 10'000'000.0, std::nan("")}) {
    TelefonMasken m;
    m.Setzen(Verbinden(TelekomOben(), Ende("96,00")), 3);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(m.Einfuegen(betrag, k31032004), -1000) << betrag;
    ExpectSheet(Verbinden(TelekomOben(), Ende("96,00")), m.Zeilen(), "refused");
    EXPECT_EQ(ReadText(&m.K, 0, 16, 2), "") << betrag;
    EXPECT_EQ(ReadLong(&m.E, 0, 22), 0) << betrag;
    EXPECT_EQ(kvi::Journal::Instance().Entries().size(), 1u) << betrag;
  }
}

// Sub-function 4 selects every line of the list.
TEST(Telekommunikation, SelectAll) {
  FunktionsMasken m;
  TListBox& liste = m.ListeSetzen(m.E, 30, {"a", "b", "c"}, -1, FieldKind::MultiList);
  ASSERT_EQ(Telefon(m.E, "4,30"), 0);
  EXPECT_EQ(liste.GetSelCount(), 3);
  EXPECT_EQ(Telefon(m.E, "4,31"), 0);
  EXPECT_EQ(Telefon(m.E, "3,30"), 0);
}

// Single costs: 1 open, 2 billed on an earlier invoice, 3 open.
const char* const kEinzelkosten =
    "table PKELE\n"
    "D_PKLFD=1 D_PKAZ=4711 D_PKABG=0 D_PKRECH=\"\" D_PKRDAT=\"\"\n"
    "D_PKLFD=2 D_PKAZ=4711 D_PKABG=1 D_PKRECH=0000012/02 D_PKRDAT=10.01.2002\n"
    "D_PKLFD=3 D_PKAZ=4711 D_PKABG=0 D_PKRECH=\"\" D_PKRDAT=\"\"\n";

// Journal entries and taxable disbursements, each with one billed before.
const char* const kJournalUndSteuer =
    "table TODOJOUR\n"
    "D_JOUR_AUTO=1 D_JOUR_AZ=4711 D_JOUR_PSABG=\"\" D_JOUR_PSRECH=\"\"\n"
    "D_JOUR_AUTO=2 D_JOUR_AZ=4711 D_JOUR_PSABG=1 D_JOUR_PSRECH=0000012/02\n"
    "table STPFL\n"
    "D_STPFLNR=1 D_STPFLAZ=4711 D_STPFLABG=0 D_STPFLBREST=116,00 D_STPFLNREST=100,00 "
    "D_STPFLUREST=16,00\n"
    "D_STPFLNR=2 D_STPFLAZ=4711 D_STPFLABG=1 D_STPFLRNR=0000012/02 D_STPFLBREST=58,00 "
    "D_STPFLNREST=50,00 D_STPFLUREST=8,00\n";

std::string Satzart(const std::string& tabelle) {
  return tabelle == "PKELE" ? "PKEINZEL" : tabelle + "SA";
}

// The booking mask: invoice day 20, count 21, list 22, invoice number 23, VAT 24, rest flag 25.
struct Markierung {
  explicit Markierung(TestOffice& buero) : mask(buero.Db()) {
    mask.AddField(20, FieldKind::Date);
    mask.AddField(23, FieldKind::Text, 10);
    mask.AddField(24, FieldKind::Double);
    mask.AddField(25, FieldKind::Text, 1);
    kvi::WriteDate(&mask, 0, 20, k20012002);
    WriteText(&mask, 0, 23, "0000060/02");
    kvi::Journal::Instance().Clear();
  }
  ~Markierung() { kvi::Journal::Instance().Clear(); }
  int Aufruf(int modus, const std::string& tabelle, std::vector<int32_t> nummern,
             const std::string& danach = "") {
    NummernSetzen(mask, 21, 22, std::move(nummern));
    return Telefon(mask, std::to_string(modus) + "," + tabelle + "," + Satzart(tabelle) +
                             ",0,20,22,21,23" + danach);
  }
  std::vector<int> Meldungen() { return kvi::Journal::Instance().MessageNumbers(); }
  CKVI_Window mask;
};

// Sub-function 1 marks the open records at bytes 22, 23-32 and 33-34; the record billed before
// keeps its invoice. The list stays with the host.
TEST(Abrechnungsmarken, SingleCostsAtTheirBytes) {
  TestOffice buero(kEinzelkosten);
  Markierung m(buero);
  ASSERT_EQ(m.Aufruf(1, "PKELE", {1, 2, 3}), 0);
  EXPECT_TRUE(m.Meldungen().empty());
  const std::string dump = buero.Dump("PKELE");
  EXPECT_NE(dump.find("D_PKLFD=1 D_PKKEN=\"\" D_PKAZ=4711 D_PKDAT=- D_PKMD2=0 D_PKANZ=0 "
                      "D_PKABG=1 D_PKRECH=0000060/02 D_PKRDAT=20.01.2002"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("D_PKABG=1 D_PKRECH=0000012/02 D_PKRDAT=10.01.2002"), std::string::npos)
      << dump;
  EXPECT_NE(dump.find("D_PKLFD=3 D_PKKEN=\"\" D_PKAZ=4711 D_PKDAT=- D_PKMD2=0 D_PKANZ=0 "
                      "D_PKABG=1 D_PKRECH=0000060/02 D_PKRDAT=20.01.2002"),
            std::string::npos)
      << dump;
  EXPECT_EQ(Nummern(m.mask, 22), (std::vector<int32_t>{1, 2, 3}));
}

// The lawyer's telephone function (KaViKorTelefon mode 1) marks single costs through the named
// fields "D_PKABG", "D_PKRECH", "D_PKRDAT"; the notary's (sub-function 1) through bytes 22,
// 23-32, 33-34. Both give the same record.
TEST(Abrechnungsmarken, LawyersAndNotarysMarkAlike) {
  std::string marken[2];
  for (int anwalt = 0; anwalt < 2; ++anwalt) {
    TestOffice buero(kEinzelkosten);
    Markierung m(buero);
    NummernSetzen(m.mask, 21, 22, {1, 2});
    const char* args = "1,PKELE,PKEINZEL,0,20,22,21,23";
    ASSERT_EQ(anwalt ? KaViKorTelefon(&m.mask, 0, args) : Telefon(m.mask, args), 0);
    marken[anwalt] = buero.Dump("PKELE");
  }
  EXPECT_EQ(marken[1], marken[0]);
  EXPECT_NE(marken[0].find("D_PKLFD=1 D_PKKEN=\"\" D_PKAZ=4711 D_PKDAT=- D_PKMD2=0 D_PKANZ=0 "
                           "D_PKABG=1 D_PKRECH=0000060/02 D_PKRDAT=20.01.2002"),
            std::string::npos);
}

// The first taxable disbursement marked with the VAT 16,00 and the rest amounts given.
std::string Steuer(const char* brutto, const char* netto, const char* ust) {
  return std::string(
             "D_STPFLNR=1 D_STPFLAZ=4711 D_STPFLABG=1 D_STPFLRNR=0000060/02 "
             "D_STPFLRDAT=20.01.2002 D_STPFLRUST=16,00 D_STPFLBBETR=0,00 D_STPFLNBETR=0,00 "
             "D_STPFLUBETR=0,00 D_STPFLBZAHL=0,00 D_STPFLNZAHL=0,00 D_STPFLUZAHL=0,00 "
             "D_STPFLBREST=") +
         brutto + " D_STPFLNREST=" + netto + " D_STPFLUREST=" + ust + "\n";
}

// Sub-function 2: journal entries and taxable disbursements by their named fields, the date as a
// database date; "STPFL" also takes the VAT and, unless item 9 holds '1', loses its rest
// amounts.
TEST(Abrechnungsmarken, JournalAndTaxableDisbursements) {
  struct Fall {
    const char* name;
    std::string tabelle;
    std::string danach;
    std::string rest;  // field 25
    std::string erwartet;
  };
  const Fall faelle[] = {
      {"journal", "TODOJOUR", "", "",
       "D_JOUR_AUTO=1 D_JOUR_AZ=4711 D_JOUR_PSABG=1 D_JOUR_PSRECH=0000060/02 "
       "D_JOUR_PSRDAT=20.01.2002 D_JOUR_TEXT=\"\"\n"
       "D_JOUR_AUTO=2 D_JOUR_AZ=4711 D_JOUR_PSABG=1 D_JOUR_PSRECH=0000012/02 "
       "D_JOUR_PSRDAT=- D_JOUR_TEXT=\"\"\n"},
      {"taxable, rest cleared", "STPFL", ",24,25", "0", Steuer("0,00", "0,00", "0,00")},
      {"taxable, item 9 absent: rest cleared", "STPFL", ",24", "1", Steuer("0,00", "0,00", "0,00")},
      {"taxable, rest kept", "STPFL", ",24,25", "1", Steuer("116,00", "100,00", "16,00")},
  };
  for (const Fall& f : faelle) {
    TestOffice buero(kJournalUndSteuer);
    Markierung m(buero);
    WriteDouble(&m.mask, 0, 24, 16);
    WriteText(&m.mask, 0, 25, f.rest);
    ASSERT_EQ(m.Aufruf(2, f.tabelle, {1, 2}, f.danach), 0) << f.name;
    const std::string dump = buero.Dump(f.tabelle.c_str());
    EXPECT_EQ(dump.substr(0, f.erwartet.size()), f.erwartet) << f.name << "\n" << dump;
    if (f.tabelle == "STPFL") {
      EXPECT_NE(dump.find("D_STPFLNR=2 D_STPFLAZ=4711 D_STPFLABG=1 D_STPFLRNR=0000012/02 "
                          "D_STPFLRDAT=- D_STPFLRUST=0,00"),
                std::string::npos)
          << f.name << "\n"
          << dump;
    }
  }
}

// A record that is missing or can not be updated: the message names the table, the result is
// 1000, and no record stays marked.
TEST(Abrechnungsmarken, AFailureMarksNothing) {
  struct Fall {
    const char* name;
    int modus;
    std::string tabelle;
    std::vector<int32_t> nummern;
    bool updateScheitert;
    int meldung;
  };
  const Fall faelle[] = {
      {"single cost missing", 1, "PKELE", {1, 9}, false, 14237},
      {"single cost not updated", 1, "PKELE", {1, 3}, true, 14230},
      {"journal entry missing", 2, "TODOJOUR", {1, 9}, false, 14237},
  };
  for (const Fall& f : faelle) {
    TestOffice buero(std::string(kEinzelkosten) + kJournalUndSteuer);
    const std::string vorher = buero.Dump(f.tabelle.c_str());
    Markierung m(buero);
    if (f.updateScheitert)
      buero.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, f.tabelle, ISAM_IO_ERROR, 2);
    EXPECT_EQ(m.Aufruf(f.modus, f.tabelle, f.nummern), 1000) << f.name;
    EXPECT_EQ(m.Meldungen(), std::vector<int>{f.meldung}) << f.name;
    EXPECT_EQ(buero.Dump(f.tabelle.c_str()), vorher) << f.name;
  }
}

}  // namespace
