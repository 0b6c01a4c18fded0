// Taken once, every step of the notary's sheets that takes something from records: called once
// (figures right), again with the same selection, and again after the host's list was filled
// afresh from the records; the sheet, the record-number arrays and the share tables stay as the
// first call left them, and a box says that nothing new was found.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/record_numbers.h"
#include "costcalc32/testing/kosto_fill_testing.h"
#include "costcalc32/testing/kosto_function_testing.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "sheetcore/mask_helpers/item_shares.h"
#include "sheetcore/sheet_line/taken_once_testing.h"

namespace {

using namespace kosto_test;
using kvi::testing::Linie;
using kvi::testing::NothingNewBox;
using kvi::testing::Stand;
using kvi::testing::TakingCase;
using kvi::testing::TakingScene;

// Eight of the nine expected boxes end with this text. The leading blank joins it to a plural
// subject such as "Die gewählten Buchungen", so the callers add no blank of their own.
const std::string kBereits = " stehen bereits im Kostenblatt. Es wurde nichts geändert.";

// The amount of the first line of a code in a state, and the number of lines of a code.
std::string BetragDer(const Stand& stand, const std::string& kennung) {
  // Cuts 10 characters from column 52, padding included, so an expected amount must be filled with
  // blanks to that width: "30,00" is compared as five blanks and five characters.
  return kvi::testing::FieldOfFirst(stand, kennung, 52, 10);
}
int AnzahlDer(const Stand& stand, const std::string& kennung) {
  return kvi::testing::CountOf(stand, kennung);
}

// The cast is not checked at run time. The field must already have been added to the mask as a
// List or MultiList, otherwise the control is used as something it is not.
TListBox& ListeVon(CKVI_Window& m, int feld) {
  return *static_cast<TListBox*>(m.Field(feld)->control.get());
}
// Fills a multiple-selection list anew and selects `gewaehlt`.
void Neu(TListBox& liste, const Blatt& zeilen, const std::vector<int>& gewaehlt) {
  // Clearing first makes this a replacement: the list ends up with exactly the given lines, and no
  // selection of an earlier fill is mixed with the new one.
  liste.ClearList();
  for (const std::string& z : zeilen) liste.AddString(z.c_str());
  // The selection goes in after the lines, because its indexes refer to them. An empty vector
  // passes a count of 0, which KostOZahlungsText relies on for its list without a selection.
  liste.SetSelIndexes(gewaehlt.data(), static_cast<int>(gewaehlt.size()), true);
}

// The state of a sheet and the record-number array of two integer fields of a mask.
Stand BlattUndNummern(const Blatt& blatt, CKVI_Window& m, int anzahl, int nummern) {
  // The record numbers are appended to the sheet's lines, so one comparison of two states covers
  // both. A taken record that adds one sheet line makes the state longer by two: the line and its
  // "Nummer" entry. The "Anzahl" entry changes its text but stays a single element.
  Stand s = blatt;
  s.push_back("Anzahl " + std::to_string(kvi::ReadLong(&m, 0, anzahl)));
  for (int32_t n : kvi::RecordNumbers(&m, 0, anzahl, nummern).Entries())
    s.push_back("Nummer " + std::to_string(n));
  return s;
}

// Stands at 0,00 before the call, so an amount such as the 30,00 that KostOKonto expects in this
// line must have been put there by the call.
const Zeile kEnde = BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "0,00");

// A line of the file-account list of sub-function 15: date at 1, amount at 13-22, second amount
// at 25-34, text at 42, record number at 100-109, VAT rate at 110-119.
std::string Buchung(const char* datum, const char* betrag, const char* text, const char* nummer) {
  return Zeile("")
      .An(1, datum)
      .Rechts(13, 10, betrag)
      .Rechts(25, 10, "0,00")
      .An(42, text)
      .Rechts(100, 10, nummer)
      .Rechts(110, 10, "16,00");
}
// A line of the disbursement list of sub-function 21 (and of the item list of the GNotKG sheet):
// date at 1, amount at 21-30, text at 46, VAT or reference at 80, record number at 100-109.
std::string Auslage(const char* datum, const char* betrag, const char* text, const char* nummer) {
  return Zeile("")
      .An(1, datum)
      .Rechts(21, 10, betrag)
      .An(46, text)
      .Rechts(80, 10, "16,00")
      .Rechts(100, 10, nummer);
}

// KaViKosKostenBlattFuellen sub-functions 15 and 21: the court costs 50,00 and the payment 20,00
// of the file's account (end sum 30,00), or the taxable disbursements 116,00 (end sum 116,00).
struct KostOKonto : TakingScene {
  // The list of records sits in the entry mask m.E, while the record numbers are kept in fields 17
  // and 18 of the cost mask m.K.
  Masken m;
  int sub;
  // Kept for the whole scene so that a refill brings back the same lines with the same record
  // numbers, as a host does when it reads its records again.
  Blatt konto;
  explicit KostOKonto(int s) : sub(s) {
    for (int f : {17, 18, 19, 20, 21}) m.K.AddField(f, FieldKind::Long);
    m.E.AddField(40, FieldKind::MultiList);
    m.E.AddField(24, FieldKind::Long);
    m.E.AddField(41, FieldKind::List);
    // The selection is on the empty line between the instance header and the end sum, so the
    // instance already has an end sum line whose amount can be checked after the call.
    m.Setzen({kInst, kLeer, kEnde}, 1);
    // The account's signs are the reverse of the sheet's: -50,00 is a cost and 20,00 a payment,
    // giving 50,00 - 20,00 = 30,00. The last line of either list stays unselected at first and
    // serves later as the new record.
    konto = sub == 15 ? Blatt{Buchung("05.03.2002", "-50,00", "Gerichtskasse", "816"),
                              Buchung("06.03.2002", "20,00", "Zahlung", "817"),
                              Buchung("07.03.2002", "-7,50", "Grundbuchamt", "818")}
                      : Blatt{Auslage("05.03.2002", "116,00", "Grundbuchauszug", "77"),
                              Auslage("06.03.2002", "10,00", "Porto", "78")};
    Neu(ListeVon(m.E, 40), konto, sub == 15 ? std::vector<int>{0, 1} : std::vector<int>{0});
  }
  // The body runs before the member m is destroyed, so field 18 can still be read to release the
  // record-number array that the call left there.
  ~KostOKonto() override { kvi::ReleaseCarried(kvi::ReadLong(&m.K, 0, 18)); }
  // Both argument lists name 17 and 18 as the fields for the record numbers. They have to agree
  // with the fields that State reads and the destructor releases.
  int Call() override {
    return Fuellen(m.E, sub == 15 ? "15,10,40,11,12,14,13,15,24,17,18,19,20,21,41"
                                  : "21,10,40,11,12,14,13,15,24,17,18");
  }
  void CheckFirst() override {
    EXPECT_EQ(sub == 15 ? "     30,00" : "    116,00", BetragDer(m.Zeilen(), "eNDSU"));
  }
  Stand State() override { return BlattUndNummern(m.Zeilen(), m.K, 17, 18); }
  // Lines and selection are the same as in the constructor, so whatever a call adds after this
  // refill would be a second taking of a known record.
  void RefillList() override {
    Neu(ListeVon(m.E, 40), konto, sub == 15 ? std::vector<int>{0, 1} : std::vector<int>{0});
  }
  // The records already taken stay selected next to the new one. The call therefore has to pick
  // out the new record itself and cannot treat the selection as wholly new or wholly known.
  bool SelectNewItem() override {
    Neu(ListeVon(m.E, 40), konto, sub == 15 ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1});
    return true;
  }
  // The end sum shows that the earlier records were not counted again: 30,00 + 7,50 = 37,50 for
  // the account, and 116,00 + 10,00 = 126,00 for the disbursements.
  void CheckNewItem(const Stand& vorher, const Stand& nachher) override {
    EXPECT_EQ(vorher.size() + 2, nachher.size()) << "one line and one record number more";
    EXPECT_EQ(sub == 15 ? "     37,50" : "    126,00", BetragDer(nachher, "eNDSU"));
  }
};

// A line of the escrow movement list: date at 1, amount at 12-26, booking text at 30, record
// number at 80-91.
std::string Bewegung(const char* datum, const char* betrag, const char* nummer) {
  return Zeile("").An(1, datum).Rechts(12, 15, betrag).An(30, "Kaufpreis").Rechts(80, 12, nummer);
}

// Sub-function 29: the payouts 10.000,00 and 2.000,00 of the mass 1 priced on the EUR table:
// 62,50 and 20,00 under the heading of the mass.
struct KostOTreuhand : TakingScene {
  Masken m;
  // The first two movements are selected from the start. The third, 4713, is held back for
  // SelectNewItem.
  const Blatt bewegungen = {Bewegung("01.03.2002", "10.000,00", "4711"),
                            Bewegung("02.03.2002", "2.000,00", "4712"),
                            Bewegung("03.03.2002", "1.000,00", "4713")};
  KostOTreuhand() {
    m.K.AddField(16, FieldKind::Text, 1);
    m.K.AddField(17, FieldKind::Long);
    m.K.AddField(18, FieldKind::Long);
    m.E.AddField(24, FieldKind::Long);
    m.E.AddField(40, FieldKind::MultiList);
    m.E.AddField(41, FieldKind::Text, 8);
    m.E.AddField(42, FieldKind::Text, 3);
    kvi::WriteText(&m.E, 0, 41, "1");
    kvi::WriteText(&m.E, 0, 42, "AB");
    // This sheet has no end sum line, so CheckFirst looks at the fee lines and their heading
    // instead of a total.
    m.Setzen({kInst, kLeer}, 1);
    Neu(ListeVon(m.E, 40), bewegungen, {0, 1});
  }
  ~KostOTreuhand() override { kvi::ReleaseCarried(kvi::ReadLong(&m.K, 0, 18)); }
  int Call() override { return Fuellen(m.E, "29,10,40,11,12,14,41,42,13,24,17,18,15,16"); }
  void CheckFirst() override {
    const Blatt z = m.Zeilen();
    // The first character tells the rows apart: "aHEBE" are the fee lines with an amount, "_HEBE"
    // is the heading. BetragDer reads the first fee line, so 62,50 belongs to the payout of
    // 10.000,00.
    EXPECT_EQ(2, AnzahlDer(z, "aHEBE"));
    EXPECT_EQ(1, AnzahlDer(z, "_HEBE"));
    EXPECT_EQ("     62,50", BetragDer(z, "aHEBE"));
  }
  Stand State() override { return BlattUndNummern(m.Zeilen(), m.K, 17, 18); }
  void RefillList() override { Neu(ListeVon(m.E, 40), bewegungen, {0, 1}); }
  bool SelectNewItem() override {
    Neu(ListeVon(m.E, 40), bewegungen, {0, 1, 2});
    return true;
  }
  // The third payout belongs to the same mass, so its fee line must join the existing heading:
  // three fee lines, still one heading.
  void CheckNewItem(const Stand&, const Stand& nachher) override {
    EXPECT_EQ(3, AnzahlDer(nachher, "aHEBE"));
    EXPECT_EQ(1, AnzahlDer(nachher, "_HEBE")) << "no second heading";
  }
};

// Sub-function 31: under the end sum the payment of 116,00 with its 16,00 VAT.
struct KostOZahlungsText : TakingScene {
  Masken m;
  // The amounts are written with their padding because Linie is given plain text at each position.
  // The second payment is left out of the first fill.
  const Blatt zahlungen = {
      Linie({{0, "01.03.2002"}, {20, "    116,00"}, {35, "     16,00"}, {50, "     16,00"}}, 100),
      Linie({{0, "02.03.2002"}, {20, "     58,00"}, {35, "      8,00"}, {50, "     16,00"}}, 100)};
  KostOZahlungsText() {
    m.K.AddField(50, FieldKind::List);
    m.K.AddField(51, FieldKind::Long);
    m.K.AddField(52, FieldKind::Text, 3);
    kvi::WriteText(&m.K, 0, 52, "EUR");
    m.Setzen({kInst, Strich("ENDSU0", '-'), BetragsZeile("eNDSU1", "Endsumme", "100,00"),
              Strich("ENDSU2", '='), kLeer},
             -1);
    // No line is selected here. What the list contains decides what is taken, so a new payment is
    // offered by adding its line and not by widening a selection.
    Neu(ListeVon(m.K, 50), {zahlungen[0]}, {});
  }
  int Call() override { return Fuellen(m.K, "31,10,50,51,52"); }
  void CheckFirst() override {
    // Two of the four lines belong to the payment itself, the other two to the text around it.
    // That is why the second payment in CheckNewItem adds two lines and not four.
    EXPECT_EQ(4, AnzahlDer(m.Zeilen(), "_TEXT"));
    const std::string gezahlt =
        Zeile("_TEXT0", "gezahlt am 01.03.2002 (brutto)").An(52, "    116,00").An(63, "EUR");
    // The sheet is held in one variable so that both iterators given to std::count come from the
    // same vector.
    const Blatt z = m.Zeilen();
    EXPECT_EQ(1, std::count(z.begin(), z.end(), gezahlt));
  }
  // The call is given no fields for record numbers, so the state is the sheet alone and the scene
  // has nothing carried to release.
  Stand State() override { return m.Zeilen(); }
  void RefillList() override { Neu(ListeVon(m.K, 50), {zahlungen[0]}, {}); }
  bool SelectNewItem() override {
    Neu(ListeVon(m.K, 50), zahlungen, {});
    return true;
  }
  // The introduction "Auf die Rechnung wurden" must still occur once. A second one would mean that
  // the new payment had started a text block of its own instead of extending the first.
  void CheckNewItem(const Stand& vorher, const Stand& nachher) override {
    EXPECT_EQ(vorher.size() + 2, nachher.size()) << "the new payment's two lines alone";
    EXPECT_EQ(1, std::count(nachher.begin(), nachher.end(),
                            std::string(Zeile("_TEXT0", "Auf die Rechnung wurden"))));
  }
};

// KaViKosGNOTKG on a sheet of one instance (value 10.000,00, fee 150,00, VAT 19 %): the entry
// mask keeps the record-number array in 41 and 42.
struct GNotKG : TakingScene {
  // The order of these members matters: both masks are built with the office's database, and E
  // takes K as its parent. They are destroyed in reverse, so E goes first and the office last.
  kvi::testing::TestOffice buero;
  CKVI_Window K{buero.Db(), nullptr, "Kostenmaske"};
  CKVI_Window E{buero.Db(), &K, "Eingabe"};
  int sub;
  Blatt liste;
  std::vector<int> gewaehlt;
  // Same columns as Buchung, but with a fixed date and with the text at 110 placed as it stands,
  // blanks included, instead of being right-aligned.
  static std::string KontoBuchung(const char* betrag, const char* text, const char* nummer) {
    return Zeile("")
        .An(1, "03.02.2024")
        .Rechts(13, 10, betrag)
        .Rechts(25, 10, "0,00")
        .An(42, text)
        .Rechts(100, 10, nummer)
        .An(110, "   7");
  }
  explicit GNotKG(int s) : sub(s) {
    K.AddField(10, FieldKind::List);
    for (int f : {22, 23, 24}) E.AddField(f, FieldKind::Double);
    E.AddField(25, FieldKind::Text, 3);
    for (int f : {26, 41, 42, 43, 44, 45}) E.AddField(f, FieldKind::Long);
    E.AddField(40, FieldKind::MultiList);
    E.AddField(46, FieldKind::List);
    E.AddField(47, FieldKind::MultiList);
    E.AddField(48, FieldKind::Text, 8);
    E.AddField(49, FieldKind::Text, 3);
    kvi::WriteDouble(&E, 0, 22, 19);
    kvi::WriteText(&E, 0, 25, "EUR");
    kvi::WriteText(&E, 0, 48, "17");
    kvi::WriteText(&E, 0, 49, "AND");
    // The sheet is consistent before the call: 19 % of 150,00 is 28,50, and together they make the
    // end sum of 178,50. A different end sum afterwards therefore comes from the records taken.
    const Blatt blatt = {Zeile("_INST0", "Kaufvertrag"),
                         WertZeile("10.000,00"),
                         Zeile("aGEBU0", "Beurkundung")
                             .An(81, "21100")
                             .Rechts(91, 7, "2,00")
                             .An(104, "G")
                             .Betrag("150,00"),
                         Zeile("_LEER0"),
                         BetragsZeile("pMWST0", "19,00 % Umsatzsteuer gem. Nr. 32014 KV", "28,50"),
                         Strich("ENDSU0", '-'),
                         BetragsZeile("eNDSU1", "Endsumme Kaufvertrag", "178,50"),
                         Strich("ENDSU2", '=')};
    for (const std::string& z : blatt) ListeVon(K, 10).AddString(z.c_str());
    // Row 3 is the empty line between the fee and the VAT line, so the selection lies inside the
    // instance and above its VAT and end sum.
    ListeVon(K, 10).SetSelIndex(3);
    if (sub == 15)
      liste = {KontoBuchung("100,00", "Zahlung Käufer", "501"),
               KontoBuchung("-55,00", "Grundbuchamt", "502"),
               KontoBuchung("-30,00", "Katasteramt", "503")};
    else if (sub == 21)
      liste = {Zeile("")
                   .An(1, "04.02.2024")
                   .Rechts(21, 10, "12,50")
                   .An(46, "Auszug")
                   .An(80, "R-1")
                   .Rechts(100, 10, "601"),
               Zeile("")
                   .An(1, "05.02.2024")
                   .Rechts(21, 10, "7,50")
                   .An(46, "Auszug")
                   .An(80, "R-2")
                   .Rechts(100, 10, "602")};
    else
      liste = {Zeile("").An(1, "05.02.2024").Rechts(12, 15, "10.000,00").An(80, "71"),
               Zeile("").An(1, "06.02.2024").Rechts(12, 15, "5.000,00").An(80, "72"),
               Zeile("").An(1, "07.02.2024").Rechts(12, 15, "1.000,00").An(80, "73")};
    // The last line of the list is left out in each case: sub-function 21 has two lines and
    // selects one, the others have three and select two.
    gewaehlt = sub == 21 ? std::vector<int>{0} : std::vector<int>{0, 1};
    // Needs sub, liste and gewaehlt to be set already. Called from the constructor, the virtual
    // call runs this class's own version, so a class derived from this one could not replace it
    // here.
    RefillList();
  }
  // The array is released through the entry mask E, because this function keeps it there and not
  // in the cost mask as the KostO scenes do.
  ~GNotKG() override { kvi::ReleaseCarried(kvi::ReadLong(&E, 0, 42)); }
  // Must match the list field named third in the arguments of Call: 47 for sub-function 29, 40 for
  // 15 and 21. Otherwise the refill would go to a list that the call does not read.
  int Feld() const { return sub == 29 ? 47 : 40; }
  int Call() override {
    const char* args = sub == 15   ? "15,10,40,23,24,22,0,25,26,41,42,43,44,45,46"
                       : sub == 21 ? "21,10,40,23,24,22,0,25,26,41,42"
                                   : "29,10,47,23,24,22,0,48,49,26,41,42,25";
    return KaViKosGNOTKG(&E, 0, args);
  }
  void CheckFirst() override {
    // 15: 150 + 55 - 100 = 105, VAT 28,50: 133,50; 29: the escrow fees 75 + 45 = 120 taxed with
    // the fee: 270 + 51,30 = 321,30; 21: the item of 12,50 with its record number.
    const Stand blatt = ListeVon(K, 10).Items();
    // Sub-function 21 is checked by the item's line and its record number; the end sum is looked
    // at for 15 and 29.
    if (sub == 21) {
      EXPECT_EQ("     12,50", BetragDer(blatt, "aSTPG"));
      EXPECT_EQ((std::vector<int32_t>{601}), kvi::RecordNumbers(&E, 0, 41, 42).Entries());
    } else {
      EXPECT_EQ(sub == 15 ? "    133,50" : "    321,30", BetragDer(blatt, "eNDSU"));
    }
  }
  Stand State() override { return BlattUndNummern(ListeVon(K, 10).Items(), E, 41, 42); }
  void RefillList() override { Neu(ListeVon(E, Feld()), liste, gewaehlt); }
  // Selects every line, the taken ones and the new one, by filling the index vector with 0, 1, 2
  // and so on up to the length of the list.
  bool SelectNewItem() override {
    std::vector<int> alle(liste.size());
    for (std::size_t i = 0; i < alle.size(); ++i) alle[i] = static_cast<int>(i);
    Neu(ListeVon(E, Feld()), liste, alle);
    return true;
  }
  // The sizes cover sheet lines and record numbers together, so the growth is one line more than
  // what the sheet gains: two in all for 15 and 21, three for 29.
  void CheckNewItem(const Stand& vorher, const Stand& nachher) override {
    EXPECT_EQ(vorher.size() + (sub == 29 ? 3 : 2), nachher.size());
  }
};

// KaViKosKostenBlattFunktion sub-function 31: the travel record 301 (42,00) before the
// disbursements of the sheet of the cost mask (two levels up).
struct KostOReise : TakingScene {
  FunktionsMasken m;
  const Blatt reisen = {Zeile("", "Fahrt zum Termin")
                            .Rechts(31, 12, "42,00")
                            .Rechts(44, 12, "0,00")
                            .An(60, "03.01.2002")
                            .Rechts(80, 12, "301"),
                        Zeile("", "Parken")
                            .Rechts(31, 12, "8,00")
                            .Rechts(44, 12, "0,00")
                            .An(60, "03.01.2002")
                            .Rechts(80, 12, "302")};
  KostOReise() {
    m.Setzen({kInst, BetragsZeile("aPOST0", "Auslagen", "100,00"), kLeer, kEnde}, 1);
    // The list is added empty and then filled through Neu, which can select several lines, in the
    // same way as the later refills.
    m.ListeSetzen(m.A, 40, {}, -1, FieldKind::MultiList);
    Neu(m.Liste(m.A, 40), reisen, {0});
    m.A.AddField(41, FieldKind::Long);
    // The count is in field 18 and the array in field 19 here, one higher than in the KostOKonto
    // scene. Call, State and the destructor all depend on this pair.
    m.K.AddField(18, FieldKind::Long);
    m.K.AddField(19, FieldKind::Long);
  }
  ~KostOReise() override { kvi::ReleaseCarried(kvi::ReadLong(&m.K, 0, 19)); }
  int Call() override { return Funktion(m.A, "31,10,40,11,12,14,13,15,41,18,19"); }
  void CheckFirst() override {
    EXPECT_EQ("     42,00", BetragDer(m.Zeilen(), "aFAHR"));
    EXPECT_EQ((std::vector<int32_t>{301}), kvi::RecordNumbers(&m.K, 0, 18, 19).Entries());
  }
  Stand State() override { return BlattUndNummern(m.Zeilen(), m.K, 18, 19); }
  void RefillList() override { Neu(m.Liste(m.A, 40), reisen, {0}); }
  bool SelectNewItem() override {
    Neu(m.Liste(m.A, 40), reisen, {0, 1});
    return true;
  }
  // The record numbers are read from the mask and not from nachher, so this has to run while the
  // mask still stands as the call left it. The new number 302 must follow 301, which keeps its
  // place.
  void CheckNewItem(const Stand&, const Stand& nachher) override {
    EXPECT_EQ(2, AnzahlDer(nachher, "aFAHR"));
    EXPECT_EQ((std::vector<int32_t>{301, 302}), kvi::RecordNumbers(&m.K, 0, 18, 19).Entries());
  }
};

// KaViKosKostenBlattNeu sub-function 33: the court costs -30,01 (counter 2001) shared 1/2, 1/2:
// the block 2001, 1501, 1500.
struct KostOAnteile : TakingScene {
  FunktionsMasken m;
  const Blatt posten = {Zeile("").Rechts(13, 10, "-30,01").Rechts(100, 10, "2001"),
                        Zeile("").Rechts(13, 10, "-10,00").Rechts(100, 10, "2002")};
  KostOAnteile() {
    m.ListeSetzen(m.E, 30,
                  {Zeile("", "Käufer").An(24, "1/2"), Zeile("", "Verkäufer").An(24, "1/2")});
    // The 2 equals the number of share lines put into list 30 above; the two have to be changed
    // together.
    m.E.AddField(33, FieldKind::Long);
    kvi::WriteLong(&m.E, 0, 33, 2);
    m.ListeSetzen(m.E, 40, {}, -1, FieldKind::MultiList);
    Neu(m.Liste(m.E, 40), posten, {0});
    m.K.AddField(42, FieldKind::Long);
    m.K.AddField(43, FieldKind::Long);
  }
  ~KostOAnteile() override { kvi::ReleaseCarried(kvi::ReadLong(&m.K, 0, 43)); }
  // The first 33 is the sub-function and the second is the field that holds the number of shares.
  int Call() override { return KaViKosKostenBlattNeu(&m.E, 0, "33,30,40,33,42,43,0"); }
  // The state starts with the number of shared items, then the block: the counter and one amount
  // in cents per share, without the minus sign. 3001 cents do not halve evenly, so the first share
  // takes the odd cent: 1501 + 1500 = 3001.
  void CheckFirst() override { EXPECT_EQ((Stand{"1", "2001", "1501", "1500"}), State()); }
  // This function writes no sheet, so the state consists of the count in field 42 and the share
  // table in field 43.
  Stand State() override {
    Stand s = {std::to_string(kvi::ReadLong(&m.K, 0, 42))};
    // As long as no table is stored in the field, the pointer is null and the state is the count
    // alone.
    if (const auto* t = kvi::FieldObject<kvi::PostenAnteile>(&m.K, 0, 43))
      for (int32_t n : t->werte) s.push_back(std::to_string(n));
    return s;
  }
  void RefillList() override { Neu(m.Liste(m.E, 40), posten, {0}); }
  bool SelectNewItem() override {
    Neu(m.Liste(m.E, 40), posten, {0, 1});
    return true;
  }
  // The second item adds its own block behind the first, which stays unchanged: counter 2002 and
  // twice 500 cents, the halves of 10,00. The count goes from 1 to 2.
  void CheckNewItem(const Stand&, const Stand& nachher) override {
    EXPECT_EQ((Stand{"2", "2001", "1501", "1500", "2002", "500", "500"}), nachher);
  }
};

TEST(TakenOnce, EveryTakingStepOfTheNotarysSheets) {
  // Each entry joins a label for messages, a scene of its own and the box expected when nothing
  // new is found. Sub-functions that share a scene type get separate objects, so no case sees the
  // sheet or record numbers of another. A new taking step needs a scene and an entry here.
  kvi::testing::RunTakingCases({
      {"KaViKosKostenBlattFuellen 15", kvi::testing::MakeScene<KostOKonto>(15),
       NothingNewBox("Die gewählten Buchungen" + kBereits)},
      {"KaViKosKostenBlattFuellen 21", kvi::testing::MakeScene<KostOKonto>(21),
       NothingNewBox("Die gewählten Auslagen" + kBereits)},
      {"KaViKosKostenBlattFuellen 29", kvi::testing::MakeScene<KostOTreuhand>(),
       NothingNewBox("Die gewählten Auszahlungen" + kBereits)},
      {"KaViKosKostenBlattFuellen 31", kvi::testing::MakeScene<KostOZahlungsText>(),
       NothingNewBox("Die gewählten Zahlungen" + kBereits)},
      {"KaViKosGNOTKG 15", kvi::testing::MakeScene<GNotKG>(15),
       NothingNewBox("Die gewählten Buchungen" + kBereits)},
      {"KaViKosGNOTKG 21", kvi::testing::MakeScene<GNotKG>(21),
       NothingNewBox("Die gewählten Posten" + kBereits)},
      {"KaViKosGNOTKG 29", kvi::testing::MakeScene<GNotKG>(29),
       NothingNewBox("Die gewählten Auszahlungen" + kBereits)},
      {"KaViKosKostenBlattFunktion 31", kvi::testing::MakeScene<KostOReise>(),
       NothingNewBox("Die gewählten Reisekosten" + kBereits)},
      {"KaViKosKostenBlattNeu 33", kvi::testing::MakeScene<KostOAnteile>(),
       NothingNewBox("Die gewählten Kostenposten sind bereits aufgeteilt. Es wurde nichts "
                     "geändert.")},
  });
}

}  // namespace
