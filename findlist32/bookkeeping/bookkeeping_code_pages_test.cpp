// The other bookkeeping lists on small fixtures: positions of one category from a typed number
// (its key cut before the first zero byte), DATEV accounts and transfer records, bank accounts
// of the business and the private side, the payment-order register filtered by the host's text,
// payment kinds, booking symbols by validity and class, and the controlling tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "findlist32/bookkeeping/bank_payment_pages.h"
#include "findlist32/bookkeeping/booking_symbol_pages.h"
#include "findlist32/bookkeeping/controlling_pages.h"
#include "findlist32/bookkeeping/evaluation_pages.h"
#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::Select;
using kvi::Type;

// Rows are chosen so that each start key or condition drops a visible row. Ranks 5, 256 and 300
// differ in where their first zero byte lies. In CLEAR, orders 3 to 6 each break one condition of
// the text "01S", while orders 1 and 2 differ in the reference. The symbols E11 to E13 carry
// classes 3, 2 and 1, so a class digit mistaken for part of a symbol gives other rows. KOSTART
// exists twice, the second time under a mandant path. Quotes keep the leading blank of an account
// number, which the sort order depends on.
constexpr const char* kBuchhaltung =
    "table GUVPOS\n"
    "D_GUVPOSEK=E D_GUVPOSRANG=1 D_GUVPOSBEZ=Umsatzerlöse\n"
    "D_GUVPOSEK=E D_GUVPOSRANG=5 D_GUVPOSBEZ=Sonstige\n"
    "D_GUVPOSEK=E D_GUVPOSRANG=256 D_GUVPOSBEZ=Zinsen\n"
    "D_GUVPOSEK=E D_GUVPOSRANG=300 D_GUVPOSBEZ=Erträge\n"
    "D_GUVPOSEK=K D_GUVPOSRANG=5 D_GUVPOSBEZ=Personal\n"
    "table BILPOS\n"
    "D_BILPOSAP=A D_BILPOSRANG=1 D_BILPOSBEZ=Anlagevermögen\n"
    "D_BILPOSAP=P D_BILPOSRANG=1 D_BILPOSBEZ=Eigenkapital\n"
    "table DATEVKOR\n"
    "D_DVDATEVKTO=\" 1000\" D_DVKVIBEZ=Kasse D_DVKVIKTO=\" 1000\"\n"
    "D_DVDATEVKTO=\" 1200\" D_DVKVIBEZ=Bank D_DVKVIKTO=\" 1210\"\n"
    "table DATEVUEB\n"
    "D_DVUEBAUTO=1 D_DVUEBKTO=\" 1000\" D_DVUEBGKTO=\" 8400\" D_DVUEBDATUM=02.01.2024 "
    "D_DVUEBUMSATZ=119 D_DVUEBTEXT=Honorar\n"
    "D_DVUEBAUTO=2 D_DVUEBKTO=\" 1200\" D_DVUEBGKTO=\" 4000\" D_DVUEBDATUM=03.01.2024 "
    "D_DVUEBUMSATZ=500 D_DVUEBTEXT=Miete\n"
    "table GRUZIFF\n"
    "D_ZIFFER=1 D_BEZ=Finanzkonten\n"
    "table KOSCHA\n"
    "D_KOSCHAKZ=SKR03 D_KOSCHABEZ=Standard\n"
    "table UEBKTO\n"
    "D_F_FKTO=\" 1200\" D_F_KTOBEZ=Girokonto D_F_BLZ=10010010 D_F_BKTO=4711\n"
    "D_F_FKTO=\" 1300\" D_F_KTOBEZ=Sparkasse D_F_BLZ=20020020 D_F_BKTO=815\n"
    "D_F_FKTO=$$001 D_F_KTOBEZ=Privat D_F_BLZ=30030030 D_F_BKTO=1\n"
    "table CLEAR\n"
    "D_C_AUFNR=1 D_C_ZAHLART=01 D_C_UEBAZ=12/24 D_C_UEBART1=S D_C_STATUS=0 D_C_EMPF=Meier\n"
    "D_C_AUFNR=2 D_C_ZAHLART=01 D_C_UEBAZ=13/24 D_C_UEBART1=S D_C_STATUS=0 D_C_EMPF=Krause\n"
    "D_C_AUFNR=3 D_C_ZAHLART=01 D_C_UEBAZ=12/24 D_C_UEBART1=S D_C_UEBART2=P D_C_STATUS=0\n"
    "D_C_AUFNR=4 D_C_ZAHLART=02 D_C_UEBAZ=12/24 D_C_UEBART1=S D_C_STATUS=0\n"
    "D_C_AUFNR=5 D_C_ZAHLART=01 D_C_UEBAZ=12/24 D_C_UEBART1=A D_C_STATUS=0\n"
    "D_C_AUFNR=6 D_C_ZAHLART=01 D_C_UEBAZ=12/24 D_C_UEBART1=S D_C_STATUS=1\n"
    "table CLEARART\n"
    "D_CA_TXTKEY=LAS D_CA_ZAHLART=02 D_CA_ARTBEZ=Lastschrift\n"
    "D_CA_TXTKEY=SCH D_CA_ZAHLART=01 D_CA_ARTBEZ=Scheck\n"
    "D_CA_TXTKEY=UEB D_CA_ZAHLART=01 D_CA_ARTBEZ=Überweisung\n"
    "table BUCHSY\n"
    "D_BSGUELT=A D_BSYMB=ABC D_BSTEXT=Ausgang D_BSVERT=1\n"
    "D_BSGUELT=E D_BSYMB=AAA D_BSTEXT=Vorher D_BSVERT=2\n"
    "D_BSGUELT=E D_BSYMB=ABC D_BSTEXT=Eingang D_BSVERT=1\n"
    "D_BSGUELT=E D_BSYMB=ABD D_BSTEXT=Klasse5 D_BSVERT=5\n"
    "D_BSGUELT=E D_BSYMB=E11 D_BSTEXT=Drei D_BSVERT=3\n"
    "D_BSGUELT=E D_BSYMB=E12 D_BSTEXT=Zwei D_BSVERT=2\n"
    "D_BSGUELT=E D_BSYMB=E13 D_BSTEXT=Eins D_BSVERT=1\n"
    "table BUSYNR\n"
    "D_BUGUELT=A D_BUSYNR=23 D_BUSYMB=XYZ D_BUTEXT=Ausgang\n"
    "D_BUGUELT=A D_BUSYNR=5 D_BUSYMB=XYA D_BUTEXT=Fünf\n"
    "D_BUGUELT=E D_BUSYNR=123 D_BUSYMB=ABC D_BUTEXT=Eingang\n"
    "D_BUGUELT=E D_BUSYNR=30 D_BUSYMB=ABD D_BUTEXT=Dreißig\n"
    "table KOSSTELL\n"
    "D_KOSSTENR=100 D_KOSSTEBEZ=Kanzlei\n"
    "table KOSTART\n"
    "D_KOSTARTNR=400 D_KOSTARTBEZ=Miete\n"
    "table KOSTART path \\MANDANT5\\\n"
    "D_KOSTARTNR=500 D_KOSTARTBEZ=Leasing\n"
    "table KOSTTRA\n"
    "D_KOSTTRANR=1 D_KOSTTRABEZ=Akten\n"
    "table BWA\n"
    "D_BWANR=100 D_BWABEZ=Personal\n"
    "table BUDGET\n"
    "D_BUDGNR=100 D_BUDGJG=2024 D_BUDGBETRAG=1000\n"
    "table BWASCHAB\n"
    "D_BWASCHAB=KURZ D_BWASCHBEZ=Kurzfristig\n"
    "table BWAGLPO\n"
    "D_BWAGLPONR=1 D_BWAGLPOBEZ=Erlöse D_BWAGLGRNR=100 D_BWAGLGRBEZ=Personal D_BWAGLGRBES=E\n";

// Googletest builds a new fixture object for each test, so every test starts from a ListenBuero
// freshly made from kBuchhaltung; the cases inside one test share it.
class BookkeepingCodes : public ::testing::Test {
 protected:
  ListenBuero buero_{kBuchhaltung};
};

// One opened list: the host's text and the user's actions go in, the remaining members are what
// must come out. The cases are written as positional initialisers, so a member added or moved here
// shifts the meaning of every case below.
struct Fall {
  const char* liste;
  // An empty optional stands for a null text and is reported as "(null)"; an empty string is a
  // text of its own.
  std::optional<std::string> text;
  std::vector<kvi::UserAction> aktionen;
  // The one caption expected: it is compared with a vector of exactly one element, so an
  // additional tab fails the case.
  std::string reiter;
  std::string startKey;  // as Bytes() shows it
  Rows zeilen;           // of the last start
  // One string per condition term: kind of test, field, part of the field, comparison, value, link
  // to the next term. The category term that evaluation_pages.cpp builds from kFeldTest, kGanz,
  // kGleich and kEnde reads 2, -1, 1 and a closing 0. The order of the terms counts as well.
  std::vector<std::string> terme;
  // The text handed back to the host. It is "null" when no row was taken, which includes Click(1)
  // without a selected row, as in two of the BSYMLI3 cases.
  std::string ergebnis;
};

// Runs the cases one after the other on the same database. The EXPECT checks let a case report all
// its differences at once, and the name of list and text tells which case failed.
void Pruefen(CKVI_IsamKavi* db, const std::vector<Fall>& faelle) {
  for (const Fall& f : faelle) {
    const std::string name = std::string(f.liste) + " " + f.text.value_or("(null)");
    const Auswahl a = Lauf(db, f.liste, f.text, f.aktionen);
    EXPECT_EQ(a.reiter, std::vector<std::string>{f.reiter}) << name;
    EXPECT_EQ(Bytes(a.startKey), f.startKey) << name;
    // back() on an empty vector is undefined, so this must be an ASSERT. It leaves this function,
    // which means the cases after the failing one are not run, while the calling test goes on.
    ASSERT_FALSE(a.starts.empty()) << name;
    EXPECT_EQ(a.starts.back(), f.zeilen) << name;
    EXPECT_EQ(Terme(a), f.terme) << name;
    EXPECT_EQ(Ergebnis(a), f.ergebnis) << name;
  }
}

// Selects the first row in list 101 and confirms with button 1, so the expected result is taken
// from the first row of the last start. Cases that type into edit 212 need Click(100) before this
// to start the list again.
const std::vector<kvi::UserAction> kErste{Select(101, {0}), Click(1)};
// What KeineBedingung leaves behind: one entry without a field, not an empty list. The BSYMLI3
// case "ABC " expects no entry at all, so the two must not be interchanged.
const std::vector<std::string> kKeine{"5  0 0 \"\" 0"};

// The text is number, data path and category, separated by bars. For "5" and "E" the key is E
// followed by 05 00 00 00, cut to "E<05>": position 1 lies before it, and 5, 256 and 300 follow in
// numeric order.
TEST_F(BookkeepingCodes, PositionsOfOneCategory) {
  // This term, not the start key, keeps out position 5 of category K, which sorts after all the E
  // rows.
  const std::vector<std::string> e{"2 D_GUVPOSEK -1 1 \"E\" 0"};
  // The whole category, expected whenever the key shrinks to "E". 256 is 00 01 00 00 in bytes, so
  // nothing of it survives the cut and the list begins at position 1 instead of 256.
  const Rows alleE{"1\tUmsatzerlöse", "5\tSonstige", "256\tZinsen", "300\tErträge"};
  // 255 and 257 frame that case: FF 00 00 00 keeps one byte and starts at 256, 01 01 00 00 keeps
  // two and starts at 300. In the case without a category the blank is neither E nor K, so no
  // condition is set, and it sorts before both letters, so the K position is listed too. BILNUM
  // with an empty number starts at "P" alone.
  Pruefen(buero_.Db(),
          {
              {"GUVNUM",
               "5|\\FIBU\\|E",
               kErste,
               "GuV Positionen E",
               "E<05>",
               {"5\tSonstige", "256\tZinsen", "300\tErträge"},
               e,
               "5"},
              // Without a category: every position, the key begins with a blank.
              {"GUVNUM",
               "5",
               {},
               "GuV Positionen ",
               " <05>",
               {"1\tUmsatzerlöse", "5\tSonstige", "256\tZinsen", "300\tErträge", "5\tPersonal"},
               kKeine,
               "null"},
              // The key ends before the number's first zero byte.
              {"GUVNUM", "256|\\FIBU\\|E", {}, "GuV Positionen E", "E", alleE, e, "null"},
              {"GUVNUM",
               "255|\\FIBU\\|E",
               {},
               "GuV Positionen E",
               "E<FF>",
               {"256\tZinsen", "300\tErträge"},
               e,
               "null"},
              {"GUVNUM",
               "257|\\FIBU\\|E",
               {},
               "GuV Positionen E",
               "E<01><01>",
               {"300\tErträge"},
               e,
               "null"},
              // A number that does not fit 32 bits is refused: the first of the category.
              {"GUVNUM", "99999999999|\\FIBU\\|E", {}, "GuV Positionen E", "E", alleE, e, "null"},
              {"BILNUM",
               "|\\FIBU\\|P",
               kErste,
               "Bilanzpositionen P",
               "P",
               {"1\tEigenkapital"},
               {"2 D_BILPOSAP -1 1 \"P\" 0"},
               "1"},
          });
}

// None of these pages sets a condition, so the start key alone decides which rows appear. For
// DATEVLIST the added blank matters: "12" without it would sort behind " 1200" and leave the list
// empty. In DVLIST a typed 2 becomes 02 00 00 00 and skips record 1, while "abc" counts as 0,
// whose zero bytes show as an empty key, and both records are listed.
TEST_F(BookkeepingCodes, EvaluationAndDatev) {
  Pruefen(buero_.Db(),
          {
              {"KTOSCHALIST",
               "",
               kErste,
               "Kontenrahmen-Schablonen",
               "",
               {"SKR03\tStandard"},
               kKeine,
               "SKR03"},
              {"GRULIST", "", kErste, "Gruppenziffern", "", {"1\tFinanzkonten"}, kKeine, "1"},
              // The first DATEV account begins with a blank: a short entry gets one.
              {"DATEVLIST",
               "",
               {Type(212, "12"), Click(100), Select(101, {0}), Click(1)},
               "Datev-Konten",
               " 12",
               {" 1200\tBank\t 1210"},
               kKeine,
               " 1200"},
              {"DVLIST",
               "",
               {Type(212, "2"), Click(100), Select(101, {0}), Click(1)},
               "Datev-Übertragungssätze",
               "<02>",
               {"2\t 1200\t 4000\t03.01.2024\t500,00\tMiete"},
               kKeine,
               "2"},
              {"DVLIST",
               "",
               {Type(212, "abc"), Click(100)},
               "Datev-Übertragungssätze",
               "",
               {"1\t 1000\t 8400\t02.01.2024\t119,00\tHonorar",
                "2\t 1200\t 4000\t03.01.2024\t500,00\tMiete"},
               kKeine,
               "null"},
          });
}

// Both account lists read UEBKTO under the same caption and are told apart by the first two
// characters: the business side leaves out numbers beginning with "$$", the private side takes
// only those.
TEST_F(BookkeepingCodes, BankAccountsPaymentOrdersAndKinds) {
  // The terms of "01S". Each one removes one order of the fixture: the payment kind removes 4, the
  // order kind 5, the "P" mark 3 and the status 6, which leaves 1 and 2.
  const std::vector<std::string> s{"2 D_C_ZAHLART -1 1 \"01\" 1", "2 D_C_UEBART1 -1 1 \"S\" 1",
                                   "2 D_C_UEBART2 -1 4 \"P\" 1", "2 D_C_STATUS -1 1 \"0\" 0"};
  // "01S12/24" adds the reference, padded with blanks, and order 2 with 13/24 drops out. "01XR"
  // leaves only the payment kind, so order 4 alone is missing. "A1P" asks for the "P" mark instead
  // of excluding it and finds no order of kind A1. For ZAHLARTLISTE a leading letter is the start
  // key and the two digits are the payment kind; both texts give the same rows, because LAS, the
  // one entry before S, is of kind 02.
  Pruefen(buero_.Db(),
          {
              {"FIBUKONTEN2",
               "",
               {Type(212, "12"), Click(100), Select(101, {0}), Click(1)},
               "Bankkonten-Register",
               " 12",
               {" 1200\tGirokonto\t10010010\t4711", " 1300\tSparkasse\t20020020\t815"},
               {"2 D_F_FKTO -1 5 \"\" 1", "2 D_F_FKTO 2 4 \"$$\" 0"},
               " 1200"},
              {"PRIVATKONTENLST",
               "",
               kErste,
               "Bankkonten-Register",
               "",
               {"$$001\tPrivat\t30030030\t1"},
               {"2 D_F_FKTO -1 5 \"\" 1", "2 D_F_FKTO 2 1 \"$$\" 0"},
               "$$001"},
              // The first start reads the payment kind's digits as the order number.
              {"CLAUFTRAGREGISTER",
               "01S",
               kErste,
               "Erfasste Aufträge",
               "<01>",
               {"1\t01\t\t0,00\tMeier", "2\t01\t\t0,00\tKrause"},
               s,
               "1"},
              {"CLAUFTRAGREGISTER",
               "01S12/24",
               {},
               "Erfasste Aufträge",
               "<01>",
               {"1\t01\t\t0,00\tMeier"},
               {"2 D_C_ZAHLART -1 1 \"01\" 1", "2 D_C_UEBAZ -1 1 \"12/24       \" 1",
                "2 D_C_UEBART1 -1 1 \"S\" 1", "2 D_C_UEBART2 -1 4 \"P\" 1",
                "2 D_C_STATUS -1 1 \"0\" 0"},
               "null"},
              // A reference of its first character only adds no term; another order kind none.
              {"CLAUFTRAGREGISTER",
               "01XR",
               {},
               "Erfasste Aufträge",
               "<01>",
               {"1\t01\t\t0,00\tMeier", "2\t01\t\t0,00\tKrause", "3\t01\t\t0,00\t",
                "5\t01\t\t0,00\t", "6\t01\t\t0,00\t"},
               {"2 D_C_ZAHLART -1 1 \"01\" 0"},
               "null"},
              // No number: the first order, and "0" in edit 212.
              {"CLAUFTRAGREGISTER",
               "A1P",
               {},
               "Erfasste Aufträge",
               "",
               {},
               {"2 D_C_ZAHLART -1 1 \"A1\" 1", "2 D_C_UEBART2 -1 1 \"P\" 1",
                "2 D_C_STATUS -1 4 \"1\" 0"},
               "null"},
              {"ZAHLARTLISTE",
               "S01",
               kErste,
               "Zahlungsarten",
               "S",
               {"SCH\t01\tScheck", "UEB\t01\tÜberweisung"},
               {"2 D_CA_ZAHLART -1 1 \"01\" 0"},
               "SCH"},
              {"ZAHLARTLISTE",
               "01",
               {},
               "Zahlungsarten",
               "",
               {"SCH\t01\tScheck", "UEB\t01\tÜberweisung"},
               {"2 D_CA_ZAHLART -1 1 \"01\" 0"},
               "null"},
              {"KOSTLIST", "", kErste, "Kostenstellen", "", {"100\tKanzlei"}, kKeine, "100"},
          });
}

// The text has the symbol before the validity, the key has them the other way round: "ABCE" starts
// at "EABC". The symbol is also set as a condition, which matters once both validities are listed,
// since the key can only bound the first of them.
TEST_F(BookkeepingCodes, BookingSymbols) {
  // The validity closes the sequence, hence the 0 at its end; the terms for class and symbol come
  // before it.
  const std::string e = "2 D_BSGUELT -1 1 \"E\" 0";
  // With a blank validity the key " ABC" lies before every row. BSYMLI still drops AAA through its
  // symbol term, whereas BSYMLI3 without class digits sets no term and lists AAA too. In BSYMLI2
  // numbers sort as text, 123 before 30 and 23 before 5. Typing "723" gives no validity condition:
  // the outgoing 23 and 5 and the incoming 30 remain, and the incoming 123 falls below "23". Its
  // result "123" means outgoing number 23; the incoming number 123 comes back as "0123".
  Pruefen(
      buero_.Db(),
      {
          {"BSYMLI",
           "ABCE",
           kErste,
           "Buchungssymbole Eingang",
           "EABC",
           {"ABC\tEingang\tE\tE", "ABD\tKlasse5\tE\tE", "E11\tDrei\tE\tE", "E12\tZwei\tE\tE",
            "E13\tEins\tE\tE"},
           {"2 D_BSYMB -1 5 \"ABC\" 1", e},
           "ABC"},
          {"BSYMLI1",
           "ABCE",
           {},
           "Buchungssymbole Eingang",
           "EABC",
           {"ABC\tEingang\tE\tE", "E11\tDrei\tE\tE", "E12\tZwei\tE\tE", "E13\tEins\tE\tE"},
           {"2 D_BSVERT -1 4 \"5\" 1", "2 D_BSYMB -1 5 \"ABC\" 1", e},
           "null"},
          // Classes 1 and 2 of the incoming side, from the start: the class digits are no start
          // symbol (the symbols of the classes before "E12" are listed).
          {"BSYMLI3",
           "   E12",
           {},
           "Buchungssymbole Eingang",
           "E",
           {"AAA\tVorher\tE\tE", "ABC\tEingang\tE\tE", "E12\tZwei\tE\tE", "E13\tEins\tE\tE"},
           {"2 D_BSVERT -1 1 \"2\" 2", "2 D_BSVERT -1 1 \"1\" 1", e},
           "null"},
          // The same from a typed symbol on.
          {"BSYMLI3",
           "   E12",
           {Type(212, "ABD"), Click(100), Click(1)},
           "Buchungssymbole Eingang",
           "EABD",
           {"E12\tZwei\tE\tE", "E13\tEins\tE\tE"},
           {"2 D_BSVERT -1 1 \"2\" 2", "2 D_BSVERT -1 1 \"1\" 1", "2 D_BSYMB -1 5 \"ABD\" 1", e},
           "null"},
          // A symbol typed without class digits is a start symbol, not three class digits.
          {"BSYMLI3",
           "   E",
           {Type(212, "ABC"), Click(100), Click(1)},
           "Buchungssymbole Eingang",
           "EABC",
           {"ABC\tEingang\tE\tE", "ABD\tKlasse5\tE\tE", "E11\tDrei\tE\tE", "E12\tZwei\tE\tE",
            "E13\tEins\tE\tE"},
           {"2 D_BSYMB -1 5 \"ABC\" 1", e},
           "null"},
          {"BSYMLI3",
           "ABC ",
           {},
           "Buchungssymbole",
           " ABC",
           {"ABC\tAusgang\tA\tA", "AAA\tVorher\tE\tE", "ABC\tEingang\tE\tE", "ABD\tKlasse5\tE\tE",
            "E11\tDrei\tE\tE", "E12\tZwei\tE\tE", "E13\tEins\tE\tE"},
           {},
           "null"},
          // Three characters: a blank kind, both sides from the symbol on.
          {"BSYMLI",
           "ABC",
           {},
           "Buchungssymbole",
           " ABC",
           {"ABC\tAusgang\tA\tA", "ABC\tEingang\tE\tE", "ABD\tKlasse5\tE\tE", "E11\tDrei\tE\tE",
            "E12\tZwei\tE\tE", "E13\tEins\tE\tE"},
           {"2 D_BSYMB -1 5 \"ABC\" 1", "2 D_BSGUELT -1 5 \" \" 0"},
           "null"},
          {"BSYMLI2",
           "",
           {Type(212, "0123"), Click(100), Select(101, {0}), Click(1)},
           "Buchungssymbole",
           "E123",
           {"E\t123\tABC\tEingang", "E\t30\tABD\tDreißig"},
           {"2 D_BUSYNR -1 5 \"123\" 1", "2 D_BUGUELT -1 1 \"E\" 0"},
           "0123"},
          {"BSYMLI2",
           "",
           {Type(212, "723"), Click(100), Select(101, {0}), Click(1)},
           "Buchungssymbole",
           "A23",
           {"A\t23\tXYZ\tAusgang", "A\t5\tXYA\tFünf", "E\t30\tABD\tDreißig"},
           {"2 D_BUSYNR -1 5 \"23\" 1", "2 D_BUGUELT -1 5 \" \" 0"},
           "123"},
      });
}

// The two KOARLIST cases differ only in the path after the bar, which must lead to the second
// KOSTART table: 500 instead of 400. The BUDGET row holds no name, so "Personal" in BUDGLIST
// proves the join to group 100 of BWA.
TEST_F(BookkeepingCodes, Controlling) {
  Pruefen(
      buero_.Db(),
      {
          {"BWGLLIST",
           "",
           kErste,
           "BWA-Gliederungspositionen",
           "",
           {"1\tErlöse\t100\tPersonal\tE"},
           kKeine,
           "1"},
          {"KOARLIST", "", kErste, "Kostenarten", "", {"400\tMiete"}, kKeine, "400"},
          {"KOARLIST", "|\\MANDANT5\\", kErste, "Kostenarten", "", {"500\tLeasing"}, kKeine, "500"},
          {"KOTRLIST", "", kErste, "Kostenträger", "", {"1\tAkten"}, kKeine, "1"},
          {"BWASCHLI", "", kErste, "BWA-Schablonen", "", {"KURZ\tKurzfristig"}, kKeine, "KURZ"},
          {"BWALIST", "", kErste, "BWA-Gruppen", "", {"100\tPersonal"}, kKeine, "100"},
          {"BUDGLIST", "", kErste, "BWA-Gruppen", "", {"100\t2024\tPersonal"}, kKeine, "100"},
      });
}

}  // namespace
