#include "feecalc32/transfers/transfer_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "common/testing/golden_file.h"
#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/clock.h"
#include "winapi/files.h"
#include "winapi/journal.h"
#include "winapi/testing.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using kvi::testing::Linie;

// ---------------------------------------------------------------------------------------------
// The transfer mask: field n holds item n of the argument string.

enum Item {
  kErgebnis = 1,
  kEnde = 2,
  kArt = 3,
  kKostenblatt = 4,
  kBeginn = 5,
};

// The kind of the field of item k + i.
FieldKind ArtDesFeldes(int i) {
  switch (i) {
    case 1:
    case 4:
    case 23:
      return FieldKind::Long;
    case 14:
    case 33:
      return FieldKind::Date;
    case 51:
    case 52:
    case 53:
      return FieldKind::Double;
    default:
      return FieldKind::Text;
  }
}

unsigned short TagNummer(int d, int m, int y) {
  return KVI_Datum().KVI_DateToJulian(d, m, y);
}

class Uebertragungsmaske {
 public:
  Uebertragungsmaske(CKVI_IsamKavi* db, const std::string& art)
      : mask_(db, nullptr, "AnwVS"), k_(art == "RD" ? 6 : 4) {
    mask_.AddField(kErgebnis, FieldKind::Long);
    mask_.AddField(kEnde, FieldKind::Date);
    mask_.AddField(kArt, FieldKind::Text, 10);
    if (k_ == 6) {
      mask_.AddField(kKostenblatt, FieldKind::List);
      mask_.AddField(kBeginn, FieldKind::Date);
    }
    for (int i = 0; i <= 57; ++i) mask_.AddField(k_ + i, ArtDesFeldes(i), 2100);
    kvi::WriteText(&mask_, 0, kArt, art);
    kvi::WriteLong(&mask_, 0, kErgebnis, -1);
  }
  CKVI_Window* Mask() { return &mask_; }
  int K() const { return k_; }
  // Item k + i.
  void Text(int i, const std::string& text) { kvi::WriteText(&mask_, 0, k_ + i, text); }
  void Zahl(int i, int32_t zahl) { kvi::WriteLong(&mask_, 0, k_ + i, zahl); }
  void Datum(int i, unsigned short tag) { kvi::WriteDate(&mask_, 0, k_ + i, tag); }
  void Betrag(int i, double betrag) { kvi::WriteDouble(&mask_, 0, k_ + i, betrag); }
  void Zeilen(const std::vector<std::string>& zeilen) {
    TListBox* liste = kvi::FieldInfo(&mask_, 0, kKostenblatt).List();
    for (const std::string& z : zeilen) liste->AddString(z.c_str());
  }
  // The argument string; without the test-mark item when `mitTest` is false.
  std::string Argumente(bool mitTest = true) const {
    std::string args = "4";
    for (int n = 1; n <= k_ + (mitTest ? 57 : 56); ++n) args += "," + std::to_string(n);
    return args;
  }
  int32_t Ergebnis() { return kvi::ReadLong(&mask_, 0, kErgebnis); }
  std::string Antwort() { return kvi::ReadText(&mask_, 0, k_ + 55, 300); }

 private:
  CKVI_Window mask_;
  int k_;
};

// A claim with every field of the data line filled, umlauts in its names.
void Fuellen(Uebertragungsmaske& m, const std::string& art) {
  kvi::WriteDate(m.Mask(), 0, kEnde, TagNummer(30, 4, 2012));
  m.Text(0, "C:\\AnwVS\\AT.txt");
  m.Zahl(1, 4711);
  m.Text(2, "1");
  m.Text(3, "DE");
  // First block: the client.
  m.Zahl(4, 1001);
  m.Text(5, "Müller");
  m.Text(6, "Jürgen");
  m.Text(7, "Hauptstraße 5");
  m.Text(8, "");
  m.Text(9, "Köln");
  m.Text(10, "50667");
  m.Text(11, "0221 12345");
  m.Text(12, "mueller@example.de");
  m.Text(13, "Herr");
  m.Datum(14, TagNummer(12, 3, 1970));
  m.Text(15, "Dr.");
  m.Text(16, "");
  m.Text(17, "");
  m.Text(18, "Bemerkung zum Mandanten");
  m.Text(19, "DE");
  m.Text(20, "DE12345678");
  m.Text(21, "");
  m.Text(22, "2");
  // Second block: the opponent.
  m.Zahl(23, 2002);
  m.Text(24, "Schäfer GmbH");
  m.Text(25, "");
  m.Text(26, "Am Gürtel 1");
  m.Text(27, "");
  m.Text(28, "Düsseldorf");
  m.Text(29, "40210");
  m.Text(30, "");
  m.Text(31, "");
  m.Text(32, "");
  m.Datum(33, KVI_NO_DATE);
  for (int i = 34; i <= 40; ++i) m.Text(i, "");
  m.Text(41, "Rechtsschutz AG");
  m.Text(42, "RS-123");
  m.Text(43, "S-2012-77");
  m.Text(44, "J");
  m.Text(45, "wegen Forderung aus Kaufvertrag");
  m.Text(46, "12 O 345/11");
  m.Text(47, "Az. 17/12");
  m.Text(48, "0000123/12");
  m.Text(49, art == "GD" ? "0000045/12" : "0000999/12");
  m.Text(50, "Bitte überweisen Sie den Betrag.");
  m.Betrag(51, 596.90);
  m.Betrag(52, 95.30);
  m.Betrag(53, -0.004);
  m.Text(54, "Rechtsanwältin Öztürk");
  m.Text(55, "C:\\AnwVS\\Antwort");
  m.Text(56, ".ant");
  m.Text(57, "0");
}

// The cost sheet of the invoice: fee, increase, flat rate, sub-total, VAT, end sum.
std::vector<std::string> Kostenblatt() {
  auto zeile = [](const std::string& text, const std::string& betrag, const std::string& code,
                  const std::string& nummer = "") {
    std::string z = Linie({{0, text}, {75, code}, {81, nummer}});
    if (!betrag.empty()) z.replace(62 - betrag.size(), betrag.size(), betrag);
    return z;
  };
  return {
      zeile("I. Instanz, Landgericht Köln", "", "_INST0"),
      zeile("Gegenstandswert                       5.000,00 EUR", "", "_WERT0"),
      zeile("1,3 Verfahrensgebühr gem. Nr. 3100 VV", "391,30", "aGEBU0", "3100"),
      zeile("Erhöhung für 1 weiteren Auftraggeber", "", "AERHO0"),
      zeile("gem. Nr. 1008 VV", "90,30", "aERHO1"),
      zeile("Pauschale für Post und Telekommunikation", "", "AAUSL0"),
      zeile("gem. Nr. 7002 VV", "20,00", "aAUSL1"),
      zeile("", "----------------", "ZWISU0"),
      zeile("Zwischensumme", "501,60", "zWISU1"),
      zeile("19,00 % Umsatzsteuer gem. Nr. 7008 VV", "95,30", "pMWST0"),
      zeile("", "----------------", "ENDSU0"),
      zeile("Endsumme I. Instanz", "596,90", "eNDSU1"),
      zeile("", "================", "ENDSU2"),
      zeile("", "", "_LEER0"),
  };
}

std::vector<std::string> Teile(const std::string& text, char trenner) {
  std::vector<std::string> teile(1);
  for (char c : text) {
    if (c == trenner)
      teile.emplace_back();
    else
      teile.back() += c;
  }
  return teile;
}

// The file checked against the layout without the code under test: a header of eight fields
// closed by CR LF, a data line of 69 fields without line end, and the check value: the sum of
// every byte of the file except the check value's own digits, modulo 1024.
void LayoutPruefen(const std::string& datei, const std::string& name) {
  const std::size_t ende = datei.find("\r\n");
  ASSERT_NE(ende, std::string::npos) << name;
  const std::vector<std::string> kopf = Teile(datei.substr(0, ende), '\t');
  ASSERT_EQ(kopf.size(), 8u) << name;
  const std::string daten = datei.substr(ende + 2);
  EXPECT_EQ(Teile(daten, '\t').size(), 69u) << name;
  EXPECT_EQ(daten.find_first_of("\r\n"), std::string::npos) << name;
  long summe = 0;
  for (unsigned char c : datei) summe += c;
  for (unsigned char c : kopf[5]) summe -= c;
  EXPECT_EQ(kopf[5], std::to_string(summe % 1024)) << name;
  EXPECT_EQ(kopf[7], "2.1") << name;
}

// A file compared byte for byte with its golden file in feecalc32/transfers/golden/ (or the
// golden file rewritten, common/testing/golden_file.h).
void GoldenVergleichen(const std::string& datei, const std::string& name) {
  kvi::testing::ExpectGoldenFile(
      (fs::path(KVI_SOURCE_DIR) / "feecalc32/transfers/golden" / name).string(), datei, name);
}

class TransferFile : public ::testing::Test {
 protected:
  void SetUp() override {
    kvi::Journal::Instance().Clear();
    kvi::SetClock(
        kvi::LocalTime(local_days(year(2012) / 5 / 5).time_since_epoch() + 10h + 30min + 45s));
  }
  void TearDown() override {
    kvi::ResetClock();
    kvi::ClearFileFaults();
    kvi::Journal::Instance().Clear();
  }
  // The files of a folder below the root, by name.
  std::vector<std::string> Dateien(const std::string& ordner) const {
    std::vector<std::string> namen;
    std::error_code fehler;
    for (const auto& e : fs::directory_iterator(office_.Root() / ordner, fehler))
      namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  std::vector<std::string> Boxen() const {
    std::vector<std::string> texte;
    for (const auto& e : kvi::Journal::Instance().Entries())
      if (e.kind == kvi::JournalEntry::Kind::Box) texte.push_back(e.caption + ": " + e.text);
    return texte;
  }
  void AntwortOrdner() { fs::create_directories(office_.Root() / "AnwVS"); }

  kvi::testing::TestOffice office_;
};

// ---------------------------------------------------------------------------------------------

TEST(BetragText, TwoDecimalsWithAComma) {
  struct Case {
    double betrag;
    const char* text;
  } cases[] = {{1234.5, "1234,50"}, {-12.5, "-12,50"}, {0, "0,00"},
               {-0.004, "-0,00"},   {0.005, "0,01"},   {1234567.891, "1234567,89"}};
  for (const Case& c : cases) EXPECT_EQ(kvi::anwvs::BetragText(c.betrag), c.text) << c.betrag;
}

// The golden files: an invoice with its cost sheet (also sent as a test transfer), a credit note,
// and an invoice whose sheet is empty. Each file lands under its target name in the transfer folder
// and the temporary file is gone; the mask gets result 0 and the answer file's name.
TEST_F(TransferFile, GoldenFilesAndNames) {
  struct Case {
    const char* golden;
    const char* art;
    bool blatt;
    const char* test;  // item k+57, null: absent
    const char* ziel;
    const char* antwort;
  };
  const Case cases[] = {
      {"rechnung.txt", "RD", true, "0", "AT000012312_R_20120505.txt",
       "C:\\AnwVS\\Antwort\\AT000012312_R_20120505.ant"},
      {"gutschrift.txt", "GD", false, nullptr, "AT000004512_G_20120505.txt",
       "C:\\AnwVS\\Antwort\\AT000004512_G_20120505.ant"},
      {"leeres_kostenblatt.txt", "RD", false, nullptr, "AT000012312_R_20120505.txt",
       "C:\\AnwVS\\Antwort\\AT000012312_R_20120505.ant"},
      // A test transfer writes the same bytes; only its names carry the "T".
      {"rechnung.txt", "RD", true, "1", "AT000012312_RT_20120505.txt",
       "C:\\AnwVS\\Antwort\\AT000012312_RT_20120505.ant"},
  };
  AntwortOrdner();
  for (const Case& c : cases) {
    Uebertragungsmaske m(office_.Db(), c.art);
    Fuellen(m, c.art);
    if (m.K() == 6) kvi::WriteDate(m.Mask(), 0, kBeginn, TagNummer(1, 3, 2012));
    if (c.blatt) m.Zeilen(Kostenblatt());
    if (c.test) m.Text(57, c.test);
    EXPECT_EQ(KaViKorAnwVs(m.Mask(), 0, m.Argumente(c.test != nullptr).c_str()), 0) << c.golden;
    EXPECT_EQ(m.Ergebnis(), 0) << c.golden;
    EXPECT_EQ(m.Antwort(), c.antwort) << c.golden;
    const std::string datei = office_.Read(std::string("AnwVS/") + c.ziel);
    LayoutPruefen(datei, c.golden);
    GoldenVergleichen(datei, c.golden);
    EXPECT_EQ(Dateien("TEMP"), std::vector<std::string>{}) << c.golden;
    fs::remove(office_.Root() / "AnwVS" / c.ziel);
  }
  EXPECT_EQ(Boxen(), std::vector<std::string>{});
}

// The mask's answer field holds the answer file's whole name after a transfer; a second transfer
// from the same mask (an invoice, then a test transfer of it, then a credit note) builds its
// answer file's name on the folder again, not on that name (once
// "C:\AnwVS\Antwort\AT000012312_R_20120505.ant\AT000012312_RT_20120505.ant"). A folder that
// merely looks like a name stays.
TEST_F(TransferFile, ARepeatBuildsTheAnswerNameOnTheFolder) {
  AntwortOrdner();
  Uebertragungsmaske m(office_.Db(), "RD");
  Fuellen(m, "RD");
  kvi::WriteDate(m.Mask(), 0, kBeginn, TagNummer(1, 3, 2012));
  m.Zeilen(Kostenblatt());
  ASSERT_EQ(KaViKorAnwVs(m.Mask(), 0, m.Argumente(true).c_str()), 0);
  EXPECT_EQ(m.Antwort(), "C:\\AnwVS\\Antwort\\AT000012312_R_20120505.ant");
  m.Text(57, "1");
  ASSERT_EQ(KaViKorAnwVs(m.Mask(), 0, m.Argumente(true).c_str()), 0);
  EXPECT_EQ(m.Ergebnis(), 0);
  EXPECT_EQ(m.Antwort(), "C:\\AnwVS\\Antwort\\AT000012312_RT_20120505.ant");

  Uebertragungsmaske g(office_.Db(), "GD");
  Fuellen(g, "GD");
  g.Text(55, "C:\\AnwVS\\AT000012312_R_20120505.ant");
  ASSERT_EQ(KaViKorAnwVs(g.Mask(), 0, g.Argumente(false).c_str()), 0);
  EXPECT_EQ(g.Antwort(), "C:\\AnwVS\\AT000004512_G_20120505.ant");
  g.Text(55, "C:\\AnwVS\\ATlage.ant");
  ASSERT_EQ(KaViKorAnwVs(g.Mask(), 0, g.Argumente(false).c_str()), 0);
  EXPECT_EQ(g.Antwort(), "C:\\AnwVS\\ATlage.ant\\AT000004512_G_20120505.ant");
}

// Fields of the data line by their rules: the credit-note number only for "GD", the second block
// governed by field 3, empty dates, amounts, the separators of mask texts, texts cut to their
// lengths; a target that still stands there (not yet sent) is kept under the next number.
TEST_F(TransferFile, FieldRules) {
  AntwortOrdner();
  office_.Put("AnwVS/AT000012312_R_20120505.txt",
              "alte Datei, viel länger als die neue ... " + std::string(5000, 'x'));
  Uebertragungsmaske m(office_.Db(), "RD");
  Fuellen(m, "RD");
  m.Text(2, "0");  // the second block is not used
  m.Text(24, "");
  m.Datum(33, TagNummer(1, 1, 2000));
  m.Datum(14, 8224);                          // a date field of two blanks
  m.Text(5, "Name\tmit\rTrennern\nim Text");  // would shift the fields behind it
  m.Text(6, std::string(60, 'a'));            // 50 characters at most
  m.Betrag(51, 0);
  ASSERT_EQ(KaViKorAnwVs(m.Mask(), 0, m.Argumente().c_str()), 0);
  ASSERT_EQ(m.Ergebnis(), 0);
  const std::string datei = office_.Read("AnwVS/AT000012312_R_20120505.txt");
  LayoutPruefen(datei, "FieldRules");
  EXPECT_EQ(datei.find("alte Datei"), std::string::npos);  // the new file whole under the name
  EXPECT_EQ(office_.Read("AnwVS/AT000012312_R_20120505.001").substr(0, 10), "alte Datei");
  EXPECT_EQ(Boxen(), std::vector<std::string>{
                         "Systemmeldung: Die Übertragungsdatei AT000012312_R_20120505.txt eines "
                         "früheren Laufs stand noch im Übertragungsordner. Sie wurde als "
                         "AT000012312_R_20120505.001 aufbewahrt."});
  const std::vector<std::string> kopf = Teile(datei.substr(0, datei.find("\r\n")), '\t');
  EXPECT_EQ(kopf[3], "0,00");
  const std::vector<std::string> f = Teile(datei.substr(datei.find("\r\n") + 2), '\t');
  auto feld = [&](int n) { return f[n - 1]; };
  EXPECT_EQ(feld(6), "Name mit Trennern im Text");
  EXPECT_EQ(feld(7), std::string(50, 'a'));
  EXPECT_EQ(feld(16), "");  // 8224
  EXPECT_EQ(feld(30), "");  // field 3 "0": no number, no date, an empty name stays empty
  EXPECT_EQ(feld(31), "");
  EXPECT_EQ(feld(41), "");
  EXPECT_EQ(feld(61), "0000123/12");
  EXPECT_EQ(feld(62), "");  // the credit-note number only for "GD"
  EXPECT_EQ(feld(64), "0,00");
  EXPECT_EQ(feld(67), "-0,00");
  EXPECT_EQ(feld(69), "LZ|||||");  // no cost-sheet lines

  // Field 3 "1": the number, the date and five blanks for an empty name of the second block.
  m.Text(2, "1");
  ASSERT_EQ(KaViKorAnwVs(m.Mask(), 0, m.Argumente().c_str()), 0);
  const std::string zweite = office_.Read("AnwVS/AT000012312_R_20120505.txt");
  const std::vector<std::string> g = Teile(zweite.substr(zweite.find("\r\n") + 2), '\t');
  EXPECT_EQ(g[29], "2002");
  EXPECT_EQ(g[30], "     ");
  EXPECT_EQ(g[40], "01.01.2000");
  EXPECT_EQ(office_.Read("AnwVS/AT000012312_R_20120505.002"), datei);
  EXPECT_EQ(Dateien("AnwVS"),
            (std::vector<std::string>{"AT000012312_R_20120505.001", "AT000012312_R_20120505.002",
                                      "AT000012312_R_20120505.txt"}));
}

// The amounts leave the office in the file: an amount beyond the largest one, one that is no
// number, and a negative amount or VAT of an invoice are refused with a message that names the
// field and the value; no file is written and item 1 is not touched. A credit note may carry
// negative amounts.
TEST_F(TransferFile, AmountsThatAreNoAmountOfTheClaimAreRefused) {
  AntwortOrdner();
  struct Case {
    const char* art;
    int item;
    double betrag;
    const char* box;  // nullptr: the file is written
  };
  const Case cases[] = {
      {"RD", 51, 999999999999.0,
       "Fehler: Der Rechnungsbetrag 999.999.999.999,00 liegt nicht zwischen 0,00 und "
       "999.999.999,99. Es wurde nichts geändert."},
      {"RD", 51, -596.90,
       "Fehler: Der Rechnungsbetrag -596,90 liegt nicht zwischen 0,00 und 999.999.999,99. Es "
       "wurde nichts geändert."},
      {"RD", 52, std::numeric_limits<double>::infinity(),
       "Fehler: Die Umsatzsteuer ist keine endliche Zahl. Es wurde nichts geändert."},
      {"RD", 53, std::numeric_limits<double>::quiet_NaN(),
       "Fehler: Der dritte Betrag ist keine endliche Zahl. Es wurde nichts geändert."},
      {"GD", 51, -1e13,
       "Fehler: Der Betrag der Gutschrift -10.000.000.000.000,00 liegt nicht zwischen "
       "-999.999.999,99 und 999.999.999,99. Es wurde nichts geändert."},
      {"RD", 51, 999999999.99, nullptr},
      {"GD", 51, -596.90, nullptr},
  };
  for (const Case& c : cases) {
    kvi::Journal::Instance().Clear();
    fs::remove_all(office_.Root() / "AnwVS");
    AntwortOrdner();
    Uebertragungsmaske m(office_.Db(), c.art);
    Fuellen(m, c.art);
    m.Betrag(c.item, c.betrag);
    ASSERT_EQ(KaViKorAnwVs(m.Mask(), 0, m.Argumente().c_str()), 0) << c.betrag;
    if (c.box) {
      EXPECT_EQ(Boxen(), std::vector<std::string>{c.box}) << c.betrag;
      EXPECT_EQ(m.Ergebnis(), -1) << c.betrag;
      EXPECT_EQ(Dateien("AnwVS"), std::vector<std::string>{}) << c.betrag;
      EXPECT_EQ(Dateien("TEMP"), std::vector<std::string>{}) << c.betrag;
    } else {
      EXPECT_EQ(Boxen(), std::vector<std::string>{}) << c.betrag;
      EXPECT_EQ(m.Ergebnis(), 0) << c.betrag;
      EXPECT_EQ(Dateien("AnwVS").size(), 1u) << c.betrag;
    }
  }
}

// The check value of a file whose other bytes sum to a multiple of 1024 is 0: the remark field
// is made to bring the sum there.
// A kind the clearing house does not know ("rd" in lower case, none, "XY") goes nowhere: it once
// went as a credit note with the credit note's items, under a name without its number.
TEST_F(TransferFile, AnUnknownKindIsRefused) {
  AntwortOrdner();
  for (const char* art : {"rd", "", "XY"}) {
    kvi::Journal::Instance().Clear();
    Uebertragungsmaske m(office_.Db(), art);
    Fuellen(m, art);
    ASSERT_EQ(KaViKorAnwVs(m.Mask(), 0, m.Argumente().c_str()), 0) << art;
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Fehler: Die Art \"" + std::string(art) +
                                                "\" der Übertragung ist weder \"RD\" (Rechnung) "
                                                "noch \"GD\" (Gutschrift). Es wurde nichts "
                                                "übertragen."})
        << art;
    EXPECT_EQ(m.Ergebnis(), -1) << art;
    EXPECT_EQ(Dateien("AnwVS"), std::vector<std::string>{}) << art;
    EXPECT_EQ(Dateien("TEMP"), std::vector<std::string>{}) << art;
  }
}

// The number of the claim names it to the clearing house and in the names of both files: an
// invoice without its number (or a credit note without its own) is refused, nothing written.
TEST_F(TransferFile, AClaimWithoutItsNumberIsRefused) {
  AntwortOrdner();
  struct Case {
    const char* art;
    int item;
    const char* nummer;
    const char* box;
  };
  const Case cases[] = {
      {"RD", 48, "",
       "Fehler: Die Rechnungsnummer \"\" der Übertragung hat nicht die Form 0001234/12. Es "
       "wurde nichts übertragen."},
      {"RD", 48, "123/12",
       "Fehler: Die Rechnungsnummer \"123/12\" der Übertragung hat nicht die Form 0001234/12. "
       "Es wurde nichts übertragen."},
      {"GD", 49, "",
       "Fehler: Die Gutschriftsnummer \"\" der Übertragung hat nicht die Form 0001234/12. Es "
       "wurde nichts übertragen."},
      // A number that would name another folder in the file name goes nowhere either.
      {"GD", 49, "..\\..\\x",
       "Fehler: Die Gutschriftsnummer \"..\\..\\x\" der Übertragung hat nicht die Form "
       "0001234/12. Es wurde nichts übertragen."},
  };
  for (const Case& c : cases) {
    kvi::Journal::Instance().Clear();
    Uebertragungsmaske m(office_.Db(), c.art);
    Fuellen(m, c.art);
    m.Text(c.item, c.nummer);
    ASSERT_EQ(KaViKorAnwVs(m.Mask(), 0, m.Argumente().c_str()), 0) << c.box;
    EXPECT_EQ(Boxen(), std::vector<std::string>{c.box});
    EXPECT_EQ(m.Ergebnis(), -1) << c.box;
    EXPECT_EQ(Dateien("AnwVS"), std::vector<std::string>{}) << c.box;
  }
}

TEST_F(TransferFile, CheckValueZero) {
  AntwortOrdner();
  Uebertragungsmaske m(office_.Db(), "GD");
  Fuellen(m, "GD");
  m.Text(50, "");
  auto schreiben = [&] {
    EXPECT_EQ(KaViKorAnwVs(m.Mask(), 0, m.Argumente().c_str()), 0);
    return office_.Read("AnwVS/AT000004512_G_20120505.txt");
  };
  const std::string erste = schreiben();
  const std::vector<std::string> kopf = Teile(erste.substr(0, erste.find("\r\n")), '\t');
  // Printable characters whose values add up to what brings the sum to a multiple of 1024.
  int fehlt = 1024 - std::stoi(kopf[5]);
  if (fehlt < 64) fehlt += 1024;
  std::string bemerkung;
  for (; fehlt >= 164; fehlt -= 100) bemerkung += 'd';
  if (fehlt > 126) {
    bemerkung += static_cast<char>(fehlt - 64);
    fehlt = 64;
  }
  bemerkung += static_cast<char>(fehlt);
  m.Text(50, bemerkung);
  const std::string zweite = schreiben();
  LayoutPruefen(zweite, "CheckValueZero");
  EXPECT_EQ(Teile(zweite.substr(0, zweite.find("\r\n")), '\t')[5], "0");
}

// The temporary files that earlier runs left (killed, or ended with result 4 or 5) go with the
// next transfer, however many there are; one that a transfer on another workstation holds at the
// moment stays, and so do names that the transfer does not make.
TEST_F(TransferFile, TheTemporaryFilesOfEarlierRunsGo) {
  AntwortOrdner();
  for (int n = 1; n <= 120; ++n) office_.Put("TEMP/AT~" + std::to_string(n) + ".txt", "Rest");
  office_.Put("TEMP/AT~7.txt", "gehalten");
  for (const char* name : {"AT~.txt", "AT~1x.txt", "AT~2.doc", "ATX~1.txt"})
    office_.Put(std::string("TEMP/") + name, "fremd");
  kvi::testing::OtherProcess andere;
  ASSERT_TRUE(andere.Start([] {
    CreateFileA("C:\\TEMP\\AT~7.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  }));
  Uebertragungsmaske m(office_.Db(), "GD");
  Fuellen(m, "GD");
  ASSERT_EQ(KaViKorAnwVs(m.Mask(), 0, m.Argumente().c_str()), 0);
  EXPECT_EQ(m.Ergebnis(), 0);
  EXPECT_EQ(Dateien("TEMP"), (std::vector<std::string>{"ATX~1.txt", "AT~.txt", "AT~1x.txt",
                                                       "AT~2.doc", "AT~7.txt"}));
  EXPECT_FALSE(office_.Read("AnwVS/AT000004512_G_20120505.txt").empty());
}

// Results 2, 4 and 5 with their boxes, the answer name, and the files that remain.
TEST_F(TransferFile, FailuresOfTheFileSteps) {
  using Vorbereitung = void (*)(const kvi::testing::TestOffice&, Uebertragungsmaske&);
  const std::string antwort = "C:\\AnwVS\\Antwort\\AT000004512_G_20120505.ant";
  struct Case {
    const char* name;
    Vorbereitung vorbereiten;
    int ergebnis;
    const char* box;
    std::string antwort;            // the text of the answer item afterwards
    std::vector<std::string> ziel;  // files of the transfer folder afterwards
    std::vector<std::string> temp;  // files of the temporary folder afterwards
  };
  const Case cases[] = {
      {"no temporary folder",
       [](const kvi::testing::TestOffice& o, Uebertragungsmaske&) { o.Put("TEMP", "Datei"); },
       2,
       "Temporärdatei konnte nicht angelegt werden.",
       "C:\\AnwVS\\Antwort",
       {},
       {}},
      {"temporary file not creatable",
       [](const kvi::testing::TestOffice&, Uebertragungsmaske&) {
         kvi::FailFileCall(kvi::FileCall::Create, ERROR_ACCESS_DENIED);
       },
       2,
       "Temporärdatei konnte nicht angelegt werden.",
       "C:\\AnwVS\\Antwort",
       {},
       {}},
      {"transfer folder missing",
       [](const kvi::testing::TestOffice&, Uebertragungsmaske& m) {
         m.Text(0, "C:\\Fehlt\\AT.txt");
       },
       4,
       "Temporärdatei konnte nicht kopiert werden.",
       antwort,
       {},
       {"AT~1.txt"}},
      {"copy fails",
       [](const kvi::testing::TestOffice&, Uebertragungsmaske&) {
         kvi::FailFileCall(kvi::FileCall::Copy, ERROR_WRITE_FAULT);
       },
       4,
       "Temporärdatei konnte nicht kopiert werden.",
       antwort,
       {},
       {"AT~1.txt"}},
      {"delete fails",
       [](const kvi::testing::TestOffice&, Uebertragungsmaske&) {
         kvi::FailFileCall(kvi::FileCall::Delete, ERROR_ACCESS_DENIED);
       },
       5,
       "Temporärdatei konnte nicht gelöscht werden.",
       antwort,
       {"AT000004512_G_20120505.txt"},
       {"AT~1.txt"}},
  };
  for (const Case& c : cases) {
    fs::remove_all(office_.Root() / "TEMP");
    fs::remove_all(office_.Root() / "AnwVS");
    AntwortOrdner();
    kvi::Journal::Instance().Clear();
    Uebertragungsmaske m(office_.Db(), "GD");
    Fuellen(m, "GD");
    c.vorbereiten(office_, m);
    EXPECT_EQ(KaViKorAnwVs(m.Mask(), 0, m.Argumente().c_str()), 0) << c.name;
    EXPECT_EQ(m.Ergebnis(), c.ergebnis) << c.name;
    EXPECT_EQ(m.Antwort(), c.antwort) << c.name;
    EXPECT_EQ(Boxen(), std::vector<std::string>{std::string("Systemmeldung: ") + c.box}) << c.name;
    EXPECT_EQ(Dateien("AnwVS"), c.ziel) << c.name;
    EXPECT_EQ(Dateien("TEMP"), c.temp) << c.name;
    kvi::ClearFileFaults();
  }
}

}  // namespace
