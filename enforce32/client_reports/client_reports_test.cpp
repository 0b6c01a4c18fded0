// KaViZvFuBRFILEWRITE: every mode's record compared byte for byte with records written by hand
// from the layouts; the counted header of the "BR" files; the cover sheet after its update; the
// amounts that do not fit and the files that can not be written, each step failed in turn with
// the file found as before.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/mask_function.h"
#include "common/testing/power_cut_in_place.h"
#include "common/testing/stop_points_testing.h"
#include "enforce32/client_reports/report_fields.h"
#include "enforce32/exports.h"
#include "enforce32/taken_once/report_marks.h"
#include "enforce32/testing/day_numbers.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/clock.h"
#include "winapi/files.h"
#include "winapi/journal.h"
#include "winapi/testing.h"

namespace {

using kvi::Journal;
using namespace kvi::zv::meldung;

// A record on disk: texts at their columns in `laenge` characters, blanks elsewhere, CR LF.
std::string R(std::size_t laenge, std::vector<std::pair<std::size_t, std::string>> teile) {
  std::string satz(laenge, ' ');
  for (const auto& [spalte, text] : teile) satz.replace(spalte, text.size(), text);
  return satz + "\r\n";
}

using zv_test::Tag;

// A mask whose fields are made as a test sets them: texts, amounts, dates and numbers by field
// number; field 1 names the file "\MELDUNG\<name>".
struct BerichtsMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit BerichtsMaske(const std::string& fixture = "") : office(fixture) {
    office.Put("MELDUNG/.keep", "");
    Text(1, "\\MELDUNG\\BR.TXT");
    Journal::Instance().Clear();
  }
  ~BerichtsMaske() { kvi::ClearFileFaults(); }
  MaskField& Feld(int n, FieldKind kind, int laenge = 0) {
    if (MaskField* f = mask.Field(n)) return *f;
    return mask.AddField(n, kind, laenge);
  }
  BerichtsMaske& Text(int n, const std::string& text) {
    Feld(n, FieldKind::Text, 300);
    kvi::WriteText(&mask, 0, n, text);
    return *this;
  }
  BerichtsMaske& Betrag(int n, double betrag) {
    Feld(n, FieldKind::Double);
    kvi::WriteDouble(&mask, 0, n, betrag);
    return *this;
  }
  BerichtsMaske& Datum(int n, unsigned short tag) {
    Feld(n, FieldKind::Date);
    kvi::WriteDate(&mask, 0, n, tag);
    return *this;
  }
  BerichtsMaske& Zahl(int n, int32_t zahl) {
    Feld(n, FieldKind::Long);
    kvi::WriteLong(&mask, 0, n, zahl);
    return *this;
  }
  int Rufen(const std::string& args) { return KaViZvFuBRFILEWRITE(&mask, 0, args.c_str()); }
  std::string Datei(const std::string& name = "BR.TXT") { return office.Read("MELDUNG/" + name); }
  std::vector<std::string> Meldungen() { return Journal::Instance().Lines(); }
};

// The names of the report folder's files.
std::set<std::string> Dateien(BerichtsMaske& m) {
  std::set<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(m.office.Root() / "MELDUNG"))
    namen.insert(e.path().filename().string());
  return namen;
}

// ---- Amounts and references ---------------------------------------------------------------------

TEST(MeldeFelder, AmountsInBothEncodings) {
  struct Case {
    double betrag;
    int breite;
    const char* nullen;  // nullptr: does not fit
    const char* komma;
  } const cases[] = {
      {1.05, 6, "000105", "  1,05"},        {0, 11, "00000000000", "       0,00"},
      {-10, 9, nullptr, "   -10,00"},       {-0.004, 6, "000000", "  0,00"},
      {150, 6, "015000", "150,00"},         {9999.99, 6, "999999", nullptr},
      {10000, 6, nullptr, nullptr},         {1234.5, 7, "0123450", "1234,50"},
      {1234.5, 8, "00123450", " 1234,50"},  {999999.99, 8, "99999999", nullptr},
      {999.995, 8, "00100000", " 1000,00"}, {12345678.9, 10, "1234567890", nullptr},
      {12345678.9, 9, nullptr, nullptr},    {123456789.99, 12, "012345678999", "123456789,99"},
  };
  for (const Case& c : cases) {
    char text[32];
    std::memset(text, 'x', sizeof text);
    const char* n = BetragNullgefuellt(c.betrag, c.breite, text);
    if (c.nullen) {
      ASSERT_NE(n, nullptr) << c.betrag;
      EXPECT_STREQ(text, c.nullen) << c.betrag;
    } else {
      EXPECT_EQ(n, nullptr) << c.betrag;
      EXPECT_EQ(std::string(text), std::string(static_cast<std::size_t>(c.breite), ' '));
    }
    const char* k = BetragMitKomma(c.betrag, c.breite, text);
    if (c.komma) {
      ASSERT_NE(k, nullptr) << c.betrag;
      EXPECT_STREQ(text, c.komma) << c.betrag;
    } else {
      EXPECT_EQ(k, nullptr) << c.betrag;
    }
  }
}

TEST(MeldeFelder, ReferenceMovedBeforeTheChangeOfMarch2002) {
  EXPECT_EQ(ReferenzUmgestellt("12345/02"), "1234502/");
  EXPECT_EQ(ReferenzUmgestellt("123"), "123     ");
  EXPECT_TRUE(VorUmstellung(Tag(24, 3, 2002)));
  EXPECT_FALSE(VorUmstellung(Tag(25, 3, 2002)));
  EXPECT_TRUE(VorUmstellung(0));
  EXPECT_TRUE(VorUmstellung(KVI_NO_DATE));
  EXPECT_EQ(DatumJahrVorn(Tag(7, 5, 2024)), "20240507");
  EXPECT_EQ(DatumTagVorn(Tag(7, 5, 2024)), "070524");
  EXPECT_EQ(DatumJahrVorn(KVI_NO_DATE), "00000000");
}

// ---- The "BR" files
// -------------------------------------------------------------------------------

// Mode 1 items: 2 header text, 3 to 5 texts, 6 reference, 7 to 11 amounts, 12 reference date.
void Negativ(BerichtsMaske& m, double b11, unsigned short stichtag) {
  m.Text(2, "KOPFTEXT").Text(3, "AB").Text(4, "SCHULDNER").Text(5, "X1").Text(6, "12345/02");
  m.Betrag(7, 1234.56).Betrag(8, 1.05).Betrag(9, 0).Betrag(10, 99.99).Betrag(11, b11);
  m.Datum(12, stichtag);
}
const char* const kArgs1 = "1,1,2,3,4,5,6,7,8,9,10,11,12";

std::string NegativSatz(const std::string& referenz, const std::string& b11, const char* zeichen) {
  return R(100, {{0, "BR"},
                 {2, "AB "},
                 {5, "SCHULDNER    "},
                 {18, "X1"},
                 {20, referenz},
                 {32, "00000123456"},
                 {43, "000105"},
                 {49, "000000"},
                 {55, "00000000000"},
                 {66, "00000000000"},
                 {77, "00000009999"},
                 {88, b11},
                 {99, zeichen}});
}

TEST(KaViZvFuBRFILEWRITE, NegativeFileCountsItsRecords) {
  BerichtsMaske m;
  Negativ(m, -7.5, Tag(24, 3, 2002));
  ASSERT_EQ(m.Rufen(kArgs1), 0);
  const std::string kopf2 = R(100, {{0, "BR000NEGATIKOPFTEXT  00000002"}});
  const std::string satz1 = NegativSatz("1234502/    ", "00000000750", "-");
  EXPECT_EQ(m.Datei(), kopf2 + satz1);
  EXPECT_EQ(m.Datei().size(), 204u);

  // The second call: dated on the change day the reference stays; count 3; header text kept.
  Negativ(m, 0, Tag(25, 3, 2002));
  m.Text(2, "ANDERER");
  ASSERT_EQ(m.Rufen(kArgs1), 0);
  const std::string satz2 = NegativSatz("12345/02    ", "00000000000", "+");
  EXPECT_EQ(m.Datei(), R(100, {{0, "BR000NEGATIKOPFTEXT  00000003"}}) + satz1 + satz2);
  EXPECT_TRUE(m.Meldungen().empty());

  // The same record again (a second run of the host's walk) stands where its mark says: nothing
  // is written, and the clerk is told.
  ASSERT_EQ(m.Rufen(kArgs1), 0);
  EXPECT_EQ(m.Datei(), R(100, {{0, "BR000NEGATIKOPFTEXT  00000003"}}) + satz1 + satz2);
  EXPECT_EQ(m.Meldungen(),
            std::vector<std::string>{"Box [Meldung] Der Satz zum Aktenzeichen 12345/02 mit dem "
                                     "Stichtag 25.03.2002 steht unverändert in der Datei "
                                     "\\MELDUNG\\BR.TXT und wird nicht noch einmal geschrieben. "
                                     "-> OK"});
  Journal::Instance().Clear();

  // A header that counts more records than the file holds is refused: the file is damaged.
  const std::string kaputt = R(100, {{0, "BR000NEGATIKOPFTEXT  01234567"}});
  m.office.Put("MELDUNG/BR.TXT", kaputt);
  Negativ(m, 0, Tag(26, 3, 2002));
  EXPECT_EQ(m.Rufen(kArgs1), 1000);
  EXPECT_EQ(m.Datei(), kaputt);
  EXPECT_EQ(m.Meldungen().size(), 1u);
}

// A state record is appended on every call unless the identical record is the latest of its file
// reference and reference date in the file the call writes now. The balance unchanged gives one
// record; a changed one a second, counted, and the first balance again a third (the insurer reads
// the latest); a file the client fetched takes the record anew, also when a fresh file under the
// name holds another file's record where the old one stood.
TEST(KaViZvFuBRFILEWRITE, AStateRecordIsWrittenAgainWhenItChanged) {
  enum class Vorher { Nichts, Abgeholt };
  struct Schritt {
    Vorher vorher;
    const char* referenz;
    double saldo;
  };
  struct Satz {
    const char* referenz;
    const char* cent;  // the balance in 11 digits; every balance here is negative
  };
  struct Case {
    const char* name;
    std::vector<Schritt> schritte;
    std::vector<Satz> datei;  // the records of the file at the end, after its header
    std::size_t meldungen;    // boxes "steht unverändert" of the last step
  };
  const Vorher n = Vorher::Nichts, abgeholt = Vorher::Abgeholt;
  const char* const a = "12345/01";
  const char* const b = "12345/03";
  const std::vector<Case> cases = {
      {"unchanged", {{n, a, -1310.80}, {n, a, -1310.80}}, {{a, "00000131080"}}, 1},
      {"changed", {{n, a, -1310.80}, {n, a, -1200}}, {{a, "00000131080"}, {a, "00000120000"}}, 0},
      {"changed and back",
       {{n, a, -1310.80}, {n, a, -1200}, {n, a, -1310.80}},
       {{a, "00000131080"}, {a, "00000120000"}, {a, "00000131080"}},
       0},
      {"changed and back, again",
       {{n, a, -1310.80}, {n, a, -1200}, {n, a, -1310.80}, {n, a, -1310.80}},
       {{a, "00000131080"}, {a, "00000120000"}, {a, "00000131080"}},
       1},
      {"another reference beside",
       {{n, a, -1}, {n, b, -1}, {n, a, -1}},
       {{a, "00000000100"}, {b, "00000000100"}},
       1},
      {"file fetched", {{n, a, -1310.80}, {abgeholt, a, -1310.80}}, {{a, "00000131080"}}, 0},
      {"fetched, a fresh file holds another record there",
       {{n, a, -1310.80}, {abgeholt, b, -1310.80}, {n, a, -1310.80}},
       {{b, "00000131080"}, {a, "00000131080"}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BerichtsMaske m;
    for (const Schritt& schritt : c.schritte) {
      if (schritt.vorher == abgeholt)
        std::filesystem::remove(m.office.Root() / "MELDUNG" / "BR.TXT");
      Journal::Instance().Clear();
      Negativ(m, schritt.saldo, Tag(20, 3, 2024));
      m.Text(6, schritt.referenz);
      ASSERT_EQ(m.Rufen(kArgs1), 0);
    }
    char zahl[16];
    std::snprintf(zahl, sizeof zahl, "%08zu", c.datei.size() + 1);
    std::string erwartet = R(100, {{0, std::string("BR000NEGATIKOPFTEXT  ") + zahl}});
    for (const Satz& satz : c.datei)
      erwartet += NegativSatz(std::string(satz.referenz) + "    ", satz.cent, "-");
    EXPECT_EQ(m.Datei(), erwartet);
    EXPECT_EQ(m.Meldungen().size(), c.meldungen);
  }
}

// A call killed at any point (a child process that stops there as a kill would), then the same
// call again. The append is a change of the call's unit, so before its commit the next reader
// finds the file as it was and the repeat writes the record; after it the next reader (outside a
// call too) meets the call's record and finds the file with the record, and the repeat writes
// nothing more. The record stands once, counted.
TEST(KaViZvFuBRFILEWRITE, AKilledCallAndItsRepeatWriteTheRecordOnce) {
  struct Case {
    const char* punkt;
    bool abgeschlossen;  // the killed call had committed its mark
  } const cases[] = {
      {"peer_file.written", false},        {"peer_file.appended", false},
      {"datei_journal.vermerkt", false},   {"guard_files.abgeschlossen", true},
      {"datei_journal.geschrieben", true}, {"peer_file.committed", true},
  };
  const std::string satz1 = NegativSatz("1234502/    ", "00000000750", "-");
  const std::string satz2 = NegativSatz("12345/02    ", "00000000300", "+");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.punkt);
    BerichtsMaske m;
    Negativ(m, -7.5, Tag(24, 3, 2002));
    ASSERT_EQ(m.Rufen(kArgs1), 0);
    Negativ(m, 3, Tag(1, 4, 2024));
    ASSERT_TRUE(kvi::testing::StopsAt(c.punkt, [&] { m.Rufen(kArgs1); }));
    std::string gelesen;
    ASSERT_TRUE(kvi::ReadWholeFile("\\MELDUNG\\BR.TXT", gelesen));
    EXPECT_EQ(gelesen, c.abgeschlossen
                           ? R(100, {{0, "BR000NEGATIKOPFTEXT  00000003"}}) + satz1 + satz2
                           : R(100, {{0, "BR000NEGATIKOPFTEXT  00000002"}}) + satz1);
    ASSERT_EQ(m.Rufen(kArgs1), 0);
    EXPECT_EQ(m.Datei(), R(100, {{0, "BR000NEGATIKOPFTEXT  00000003"}}) + satz1 + satz2);
    EXPECT_EQ(m.Meldungen().size(), c.abgeschlossen ? 1u : 0u);
    EXPECT_EQ(Dateien(m), (std::set<std::string>{".keep", "BR.TXT"}));
    EXPECT_EQ(m.office.Dump("UEBERGABE"), "");
  }
}

// Mode 1 inside the host's transaction (the host commits after the call) at every state that a
// power cut before one of its syncs could leave, opened as the next workstation opens the office:
// the report file with its earlier record and the marks as they were, or the file with the new
// record appended once, its header's count raised, and the new record's mark.
TEST(KaViZvFuBRFILEWRITE, AtEveryStateAPowerCutLeavesInsideTheHostsTransaction) {
  BerichtsMaske m;
  Negativ(m, -7.5, Tag(24, 3, 2002));
  ASSERT_EQ(m.Rufen(kArgs1), 0);
  Negativ(m, 3, Tag(1, 4, 2024));
  const std::string alt = m.Datei(), markenAlt = m.office.Dump("MELDMARK");
  std::string neu, markenNeu;
  int neue = 0, alte = 0;
  kvi::testing::ZustaendeNachStromausfall(
      m.office.Root(), KVI_DICTIONARY_DIR,
      [&] {
        ASSERT_EQ(m.mask.KVI_StartTransaction(), 0);
        ASSERT_EQ(m.Rufen(kArgs1), 0);
        ASSERT_EQ(m.mask.KVI_EndTransaction(), 0);
        neu = m.Datei();
        markenNeu = m.office.Dump("MELDMARK");
      },
      [&] { m.office.Close(); },
      [&](CKVI_IsamKavi& db, const std::string& wo) {
        std::string marken, fehler;
        EXPECT_TRUE(isam::DumpTable(db, "MELDMARK", "", &marken, &fehler)) << wo << fehler;
        if (marken == markenAlt) {
          ++alte;
          EXPECT_EQ(m.Datei(), alt) << wo;
        } else {
          ++neue;
          EXPECT_EQ(marken, markenNeu) << wo;
          EXPECT_EQ(m.Datei(), neu) << wo;
        }
      });
  EXPECT_NE(neu, alt);
  EXPECT_GT(neue, 0);
  EXPECT_GT(alte, 0);
}

// A header that the file does not bear out is refused, naming the file, and the file and the
// marks stay as they were: a count below 1 (the header counts itself), and bytes behind the
// counted records (a half record or a whole one left by a hand outside the system), which are
// neither cut nor counted. A record that stands only there, where its mark points, is no record
// of the file: the call is refused, not told that the record stands unchanged.
TEST(KaViZvFuBRFILEWRITE, AHeaderThatTheFileDoesNotBearOutIsRefused) {
  const std::string kopf2 = R(100, {{0, "BR000NEGATIKOPFTEXT  00000002"}});
  const std::string satz1 = NegativSatz("1234502/    ", "00000000750", "-");
  const std::string satz2 = NegativSatz("12345/02    ", "00000000000", "+");
  const std::string datei = "\\MELDUNG\\BR.TXT";
  struct Case {
    const char* name;
    std::string inhalt;  // the file as the call finds it, after a record of 24.03.2002
    std::string box;
  };
  const std::vector<Case> cases = {
      {"count 0", R(100, {{0, "BR000NEGATIKOPFTEXT  00000000"}}) + satz1,
       "Der Kopfsatz der Datei \"" + datei +
           "\" ist beschädigt: Er zählt 00000000 Sätze, obwohl er selbst einer ist."},
      {"half a record behind", kopf2 + satz1 + "BR000 halb",
       "Hinter den 2 Sätzen, die der Kopfsatz der Datei \"" + datei +
           "\" zählt, stehen noch 10 Bytes."},
      // The record of this call's reference and date stands behind the count, where its mark
      // points: written by the first call of this reference and date, then the header put back.
      {"the record behind the count", kopf2 + satz1 + satz2,
       "Hinter den 2 Sätzen, die der Kopfsatz der Datei \"" + datei +
           "\" zählt, stehen noch 102 Bytes."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BerichtsMaske m;
    Negativ(m, -7.5, Tag(24, 3, 2002));
    ASSERT_EQ(m.Rufen(kArgs1), 0);
    Negativ(m, 0, Tag(25, 3, 2002));
    ASSERT_EQ(m.Rufen(kArgs1), 0);  // satz2, marked at 204
    ASSERT_EQ(m.Datei(), R(100, {{0, "BR000NEGATIKOPFTEXT  00000003"}}) + satz1 + satz2);
    const std::string marken = m.office.Dump("MELDMARK");
    m.office.Put("MELDUNG/BR.TXT", c.inhalt);
    Journal::Instance().Clear();
    EXPECT_EQ(m.Rufen(kArgs1), 1000);
    EXPECT_EQ(m.Datei(), c.inhalt);
    EXPECT_EQ(m.office.Dump("MELDMARK"), marken);
    EXPECT_EQ(m.Meldungen(), std::vector<std::string>{"Box [Fehler] " + c.box +
                                                      " Es wurde nichts geändert. -> OK"});
  }
}

// The mark of a record finds it only wholly among the records that a file counts: not on a
// header, not behind the counted records, not running past them, whatever bytes stand there.
TEST(MeldeMarke, AStateRecordStandsOnlyAmongTheCountedRecords) {
  BerichtsMaske m;
  const kvi::zv::einmal::MeldeSatz satz{"\\MELDUNG\\BR.TXT", '1', "12345/01", Tag(1, 1, 2024),
                                        "SATZ\r\n"};
  const std::string inhalt = "KOPF\r\nSATZ\r\nSATZ\r\n";  // the record at 6 and at 12
  auto lesen = [&](uint64_t ab, std::size_t anzahl) -> std::optional<std::string> {
    return ab < inhalt.size() ? inhalt.substr(ab, anzahl) : std::string();
  };
  kvi::zv::einmal::MeldeMarke ohne(&m.mask, satz);
  bool steht = true;
  ASSERT_EQ(ohne.Steht(lesen, {0, 18}, steht), 0);
  EXPECT_FALSE(steht);  // no mark yet
  ASSERT_EQ(ohne.Setzen(12), 0);
  struct Case {
    uint64_t von, bis;
    bool steht;
  } const cases[] = {
      {6, 18, true},    // the counted records 6 to 17
      {0, 18, true},    // a file without header
      {6, 17, false},   // running past the counted ones
      {6, 12, false},   // behind them
      {13, 18, false},  // before them (on what the caller holds for a header)
  };
  for (const Case& c : cases) {
    kvi::zv::einmal::MeldeMarke marke(&m.mask, satz);
    steht = !c.steht;
    ASSERT_EQ(marke.Steht(lesen, {c.von, c.bis}, steht), 0) << c.von << " " << c.bis;
    EXPECT_EQ(steht, c.steht) << c.von << " " << c.bis;
  }
}

// Two workstations writing the same record at the same moment: it stands in the file once,
// counted; the other call finds it, or finds the file held and says so.
TEST(KaViZvFuBRFILEWRITE, TwoWorkstationsWriteAStateRecordOnce) {
  for (int versuch = 0; versuch < 4; ++versuch) {
    BerichtsMaske m;
    Negativ(m, 3, Tag(1, 4, 2024));
    const std::vector<int> codes = kvi::testing::AtOnce(2, [&]() -> std::function<int()> {
      auto* db = new CKVI_IsamKavi(m.office.Root(), KVI_DICTIONARY_DIR);
      kvi::CurrentSession().database = db;
      auto* mask = new CKVI_Window(db);  // the process ends with its work
      for (const auto& [nummer, feld] : m.mask.Fields()) {
        MaskField& kopie = mask->AddField(nummer, feld->kind, feld->length);
        kopie.doubleValue = feld->doubleValue;
        kopie.dateValue = feld->dateValue;
        if (feld->kind == FieldKind::Text) kvi::WriteText(mask, 0, nummer, feld->Text());
      }
      return [mask] { return KaViZvFuBRFILEWRITE(mask, 0, kArgs1) == 0 ? 0 : 1; };
    });
    for (int code : codes) EXPECT_GE(code, 0);
    EXPECT_EQ(m.Datei(), R(100, {{0, "BR000NEGATIKOPFTEXT  00000002"}}) +
                             NegativSatz("12345/02    ", "00000000300", "+"));
    EXPECT_EQ(Dateien(m), (std::set<std::string>{".keep", "BR.TXT"}));
  }
}

// Mode 2 items: 2 header text, 3 text 3, 4 reference, 5 text 20, 6 amount, 7 date, 8 text 13,
// 9 amount, 10 reference date, 11 symbol.
TEST(KaViZvFuBRFILEWRITE, StatusFileSignsDatesAndCurrency) {
  struct Case {
    double betrag;
    const char* symbol;
    const char* buecher;  // the office's books
    std::string ab32;     // columns 32 to 54
    const char* ab76;
  } const cases[] = {
      {-10, "xx", "EUR", "000000000+000001000-EUR", "20240507"},
      {10, "xx", "EUR", "000001000+000000000-EUR", "00000000"},
      {10, "a1", "DM", "000001000+000000000-DM ", "20240507"},
      {0, "T3", "EUR", "000000000+000000000-EUR", "20240507"},
  };
  for (const Case& c : cases) {
    BerichtsMaske m(std::string("table BUERO\nD_OF_KO_WAEHRUNG=") + c.buecher + "\n");
    m.Text(2, "K").Text(3, "ABC").Text(4, "12345/02").Text(5, "123456789012345678901");
    m.Betrag(6, c.betrag).Datum(7, Tag(7, 5, 2024)).Text(8, "TEXT").Betrag(9, 12.34);
    m.Datum(10, Tag(1, 1, 2024)).Text(11, c.symbol);
    ASSERT_EQ(m.Rufen("2,1,2,3,4,5,6,7,8,9,10,11"), 0);
    EXPECT_EQ(m.Datei(),
              R(84, {{0, "BR000SACHSTK         00000002"}}) + R(84, {{0, "BRABC12345/02    "},
                                                                     {17, "1234"},
                                                                     {21, "20240507"},
                                                                     {29, "123"},
                                                                     {32, c.ab32},
                                                                     {55, "TEXT"},
                                                                     {68, "00001234"},
                                                                     {76, c.ab76}}))
        << c.betrag << c.symbol;
  }
}

// Whole cents fill every digit of their field: the costs of a negative record up to 9.999,99
// in six digits, the state record's balance up to 9.999.999,99 in nine and its costs up to
// 999.999,99 in eight.
TEST(KaViZvFuBRFILEWRITE, WholeCentsFillTheirDigits) {
  {
    BerichtsMaske m;
    Negativ(m, 0, Tag(25, 3, 2002));
    m.Betrag(8, 9999.99);
    ASSERT_EQ(m.Rufen(kArgs1), 0);
    EXPECT_EQ(m.Datei().substr(102 + 43, 6), "999999");
    EXPECT_TRUE(m.Meldungen().empty());
  }
  {
    BerichtsMaske m;
    m.Text(2, "K").Text(3, "ABC").Text(4, "12345/02").Text(5, "X");
    m.Betrag(6, 9999999.99).Datum(7, Tag(7, 5, 2024)).Text(8, "TEXT").Betrag(9, 999999.99);
    m.Datum(10, Tag(1, 1, 2024)).Text(11, "xx");
    ASSERT_EQ(m.Rufen("2,1,2,3,4,5,6,7,8,9,10,11"), 0);
    EXPECT_EQ(m.Datei().substr(86 + 32, 10), "999999999+");
    EXPECT_EQ(m.Datei().substr(86 + 68, 8), "99999999");
  }
}

TEST(KaViZvFuBRFILEWRITE, ForeignMoneyFileSign) {
  for (auto [betrag, ende] :
       {std::pair{0.0, "00000000000-"}, {-5.0, "00000000500-"}, {5.0, "00000000500+"}}) {
    BerichtsMaske m;
    m.Text(2, "K").Text(3, "ABC").Text(4, "12345/02").Text(5, "NAME").Betrag(6, betrag);
    ASSERT_EQ(m.Rufen("3,1,2,3,4,5,6,7"), 0);  // item 7 empty: no date, the reference moved
    EXPECT_EQ(m.Datei(), R(42, {{0, "BR000FREMDGK         00000002"}}) +
                             R(42, {{0, "BRABC1234502/    NAME"}, {30, ende}}));
  }
}

// ---- Amounts, counts and files refused --------------------------------------------------------

TEST(KaViZvFuBRFILEWRITE, ValuesThatDoNotFitAreRefusedBeforeTheFile) {
  {
    BerichtsMaske m;  // 10.000,00 needs seven digits of cents, item 8 has 6
    Negativ(m, 0, 0);
    m.Betrag(8, 10000);
    EXPECT_EQ(m.Rufen(kArgs1), 1000);
    EXPECT_EQ(m.Datei(), "");
    EXPECT_EQ(m.Meldungen(), std::vector<std::string>{
                                 "Box [Fehler] Der Betrag 10.000,00 passt nicht in die 6 "
                                 "Stellen der Meldedatei. Es wurde nichts ge\xE4ndert. -> OK"});
  }
  {
    BerichtsMaske m;  // a negative amount for the digits of item 7, which have no sign
    Negativ(m, 0, 0);
    m.Betrag(7, -5);
    EXPECT_EQ(m.Rufen(kArgs1), 1000);
    EXPECT_EQ(m.Datei(), "");
    EXPECT_EQ(m.Meldungen(), std::vector<std::string>{
                                 "Box [Fehler] Der Betrag -5,00 ist negativ; die 11 Ziffern der "
                                 "Meldedatei haben kein Vorzeichen. Es wurde nichts ge\xE4ndert. "
                                 "-> OK"});
  }
  {
    BerichtsMaske m;  // above the largest amount
    Negativ(m, 0, 0);
    m.Betrag(7, 1e12);
    EXPECT_EQ(m.Rufen(kArgs1), 1000);
    EXPECT_EQ(m.Datei(), "");
  }
  {
    BerichtsMaske m;  // a header that already counts 99.999.999 records
    const std::string alt = R(100, {{0, "BR000NEGATIKOPFTEXT  99999999"}});
    m.office.Put("MELDUNG/BR.TXT", alt);
    Negativ(m, 0, 0);
    EXPECT_EQ(m.Rufen(kArgs1), 1000);
    EXPECT_EQ(m.Datei(), alt);
    ASSERT_EQ(m.Meldungen().size(), 1u);
  }
  {
    BerichtsMaske m;  // a mode-11 number of nine digits
    m.Text(2, "X").Zahl(3, 123456789);
    EXPECT_EQ(m.Rufen("11,1,2,3"), 1000);
    EXPECT_EQ(m.Datei(), "");
  }
  {
    BerichtsMaske m;  // a name that leaves the root
    m.Text(1, "\\MELDUNG\\..\\..\\BR.TXT").Text(2, "X");
    EXPECT_EQ(m.Rufen("11,1,2,3"), 1000);
    EXPECT_EQ(m.Meldungen(),
              std::vector<std::string>{"Box [* FEHLER *] Datei konnte nicht creiert werden -> OK"});
  }
}

// The argument items are read through the gate: a mode or a field item that is no whole number,
// a field number beyond 65535 and a field item that the mode needs but the string lacks refuse
// the call with a message; no field is read under a number the item does not say, and no file
// is made or written ("1e308" was read as mode 1 and wrote a record; "1.2.3,4" as mode 1 with
// the file name in field 4 and every amount 0).
TEST(KaViZvFuBRFILEWRITE, ArgumentItemsThatAreNoNumbersAreRefused) {
  struct Case {
    const char* args;
    const char* grund;
  };
  const std::vector<Case> cases = {
      {"1e308,1,2,3,4,5,6,7,8,9,10,11,12", "Der Modus \"1e308\" ist keine Zahl."},
      {"1.2.3,4", "Der Modus \"1.2.3\" ist keine Zahl."},
      {"4e5,1,AKTE,2,3", "Der Modus \"4e5\" ist keine Zahl."},  // the walk of mode 4
      {"abc,1", "Der Modus \"abc\" ist keine Zahl."},           // any other mode
      {"1,1,2,3,4,5,6,7x,8,9,10,11,12", "Die Feldnummer des Postens 7 \"7x\" ist keine Zahl."},
      {"1,1,2,3,4,5,6,7,8,9,10,11,70000",
       "Die Feldnummer des Postens 12 70000 liegt nicht zwischen 1 und 65.535."},
      {"1,1,2,3,4,5,6,7,8,9,10,11", "Die Feldnummer des Postens 12 fehlt."},
      {"7,1,2,3,,5", "Die Feldnummer des Postens 4 fehlt."},
  };
  for (const Case& c : cases) {
    BerichtsMaske m;
    Negativ(m, -7.5, Tag(24, 3, 2002));
    m.Text(4, "\\MELDUNG\\VIER.TXT");
    EXPECT_EQ(m.Rufen(c.args), 1000) << c.args;
    EXPECT_EQ(Dateien(m), std::set<std::string>{".keep"}) << c.args;
    EXPECT_EQ(m.Meldungen(), std::vector<std::string>{std::string("Box [Fehler] ") + c.grund +
                                                      " Es wurde nichts geändert. -> OK"})
        << c.args;
  }
}

// Every write of a "BR" call failed in turn: the file is as before, a new file is gone again.
TEST(KaViZvFuBRFILEWRITE, FailedWritesLeaveTheFileAsItWas) {
  const std::string alt = R(100, {{0, "BR000NEGATIKOPFTEXT  00000002"}}) +
                          NegativSatz("1234502/    ", "00000000750", "-");
  struct Case {
    kvi::FileCall call;
    int at;
    bool neu;
  } const cases[] = {
      {kvi::FileCall::Write, 1, false},   // the record
      {kvi::FileCall::Write, 2, false},   // the header
      {kvi::FileCall::Create, 1, false},  // the open
      {kvi::FileCall::Write, 1, true},    // header and record of a new file
  };
  for (const Case& c : cases) {
    BerichtsMaske m;
    if (!c.neu) m.office.Put("MELDUNG/BR.TXT", alt);
    Negativ(m, 1, 0);
    kvi::FailFileCall(c.call, ERROR_WRITE_FAULT, c.at);
    EXPECT_EQ(m.Rufen(kArgs1), 1000);
    EXPECT_EQ(m.Datei(), c.neu ? "" : alt);
    EXPECT_EQ(std::filesystem::exists(m.office.Root() / "MELDUNG/BR.TXT"), !c.neu);
    EXPECT_EQ(m.Meldungen(),
              std::vector<std::string>{"Box [* FEHLER *] Datei konnte nicht creiert werden -> OK"});
    // The next call writes the record once.
    kvi::ClearFileFaults();
    ASSERT_EQ(m.Rufen(kArgs1), 0);
    EXPECT_EQ(m.Datei().size(), c.neu ? 204u : 306u);
  }
}

// ---- 'M', 'S', 'B' and the cover sheet --------------------------------------------------------

// The cover sheet: lines of 133 characters and CR LF; a creation line, a count line, others.
std::string Blatt(const std::string& datum1, const std::string& datum2, const std::string& zahl1,
                  const std::string& betrag1, const std::string& zahl2,
                  const std::string& betrag2) {
  auto zeile = [](std::vector<std::pair<std::size_t, std::string>> teile) {
    std::string z(133, '.');
    for (const auto& [spalte, text] : teile) z.replace(spalte, text.size(), text);
    return z + "\r\n";
  };
  return zeile({{0, "BEGLEITZETTEL"}}) +
         zeile({{7, "ERSTELLUNGSDATUM"}, {56, datum1}, {125, datum2}}) +
         zeile({{11, "0000000000"}, {32, zahl1}, {52, betrag1}, {101, zahl2}, {121, betrag2}});
}

void MSatz(BerichtsMaske& m, double saldo, int32_t zahl) {
  m.Text(1, "\\MELDUNG\\M.TXT")
      .Datum(2, Tag(7, 5, 2024))
      .Text(3, "VERSICHERUNG")
      .Text(4, "12345/02");
  m.Text(5, "ZZ").Betrag(6, 10).Betrag(7, -3).Betrag(8, 1234.5).Betrag(9, 0).Betrag(10, saldo);
  m.Datum(11, Tag(1, 6, 2024)).Text(12, "\\MELDUNG\\KUNDE.DAT").Text(13, "\\MELDUNG\\BLATT.TXT");
  m.Zahl(14, zahl).Betrag(15, 12345.6).Datum(16, Tag(31, 12, 2023));
}
const char* const kArgs5 = "5,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16";

std::string MSatzText(const std::string& saldo) {
  return R(128, {{0, "M070524"},
                 {9, "VERSICHERUN"},
                 {21, "1234502/"},
                 {29, "ZZ"},
                 {32, "311223"},
                 {38, "     10,00"},
                 {48, "       0,00"},
                 {59, "   1234,50"},
                 {69, "      0,00"},
                 {79, saldo},
                 {90, "EUR"}});
}

TEST(KaViZvFuBRFILEWRITE, MRecordAndItsCoverSheet) {
  const std::string altesBlatt =
      Blatt("99.99.", "99.99.", "999999", "xxxxxxxxxxxx", "999999", "xxxxxxxxxxxx");
  BerichtsMaske m;
  m.office.Put("MELDUNG/KUNDE.DAT", "");
  m.office.Put("MELDUNG/BLATT.TXT", altesBlatt);
  MSatz(m, 55.5, 1234);
  ASSERT_EQ(m.Rufen(kArgs5), 0);
  EXPECT_EQ(m.Datei("M.TXT"), MSatzText("     +55,50"));
  EXPECT_EQ(m.Datei("BLATT.TXT"),
            Blatt("07.05.24", "07.05.24", " 1.234", "   12.345,60", " 1.234", "   12.345,60"));
  EXPECT_TRUE(m.Meldungen().empty());

  // The next reference date: a negative balance keeps its minus; a number of two digits leaves
  // no digit of the last one.
  MSatz(m, -55.5, 42);
  m.Datum(11, Tag(1, 7, 2024));
  ASSERT_EQ(m.Rufen(kArgs5), 0);
  const std::string beide = MSatzText("     +55,50") + MSatzText("     -55,50");
  const std::string blatt =
      Blatt("07.05.24", "07.05.24", "    42", "   12.345,60", "    42", "   12.345,60");
  EXPECT_EQ(m.Datei("M.TXT"), beide);
  EXPECT_EQ(m.Datei("BLATT.TXT"), blatt);

  // The same record again changes neither file.
  ASSERT_EQ(m.Rufen(kArgs5), 0);
  EXPECT_EQ(m.Datei("M.TXT"), beide);
  EXPECT_EQ(m.Datei("BLATT.TXT"), blatt);
  EXPECT_EQ(m.Meldungen(),
            std::vector<std::string>{"Box [Meldung] Der Satz zum Aktenzeichen 12345/02 mit dem "
                                     "Stichtag 01.07.2024 steht unverändert in der Datei "
                                     "\\MELDUNG\\M.TXT und wird nicht noch einmal geschrieben. "
                                     "-> OK"});
  Journal::Instance().Clear();

  // A changed balance of the same reference date is a new record, and the cover sheet follows.
  MSatz(m, 1, 7);
  m.Datum(11, Tag(1, 7, 2024));
  ASSERT_EQ(m.Rufen(kArgs5), 0);
  EXPECT_EQ(m.Datei("M.TXT"), beide + MSatzText("      +1,00"));
  EXPECT_EQ(m.Datei("BLATT.TXT"),
            Blatt("07.05.24", "07.05.24", "     7", "   12.345,60", "     7", "   12.345,60"));
  EXPECT_TRUE(m.Meldungen().empty());
}

TEST(KaViZvFuBRFILEWRITE, MRecordWithoutCoverSheetOrClientFile) {
  {
    BerichtsMaske m;  // no cover sheet: the record stays, the clerk is told
    m.office.Put("MELDUNG/KUNDE.DAT", "");
    MSatz(m, 0, 1);
    ASSERT_EQ(m.Rufen(kArgs5), 0);
    EXPECT_EQ(m.Datei("M.TXT"), MSatzText("       0,00"));
    EXPECT_EQ(m.Meldungen(),
              std::vector<std::string>{
                  "Box [* MELDUNG *] Begleitzetteldatei konnte nicht gefunden werden -> OK"});
  }
  {
    BerichtsMaske m;  // no client file and no report file yet: nothing is made
    m.office.Put("MELDUNG/BLATT.TXT", Blatt("", "", "", "", "", ""));
    MSatz(m, 0, 1);
    EXPECT_EQ(m.Rufen(kArgs5), 1000);
    EXPECT_FALSE(std::filesystem::exists(m.office.Root() / "MELDUNG/M.TXT"));
    EXPECT_EQ(m.Meldungen(),
              std::vector<std::string>{
                  "Box [* ABBRUCH *] Datei von Morvane konnte nicht gefunden werden -> OK"});
  }
  {
    BerichtsMaske m;  // a number of six digits has no place on the cover sheet
    m.office.Put("MELDUNG/KUNDE.DAT", "");
    MSatz(m, 0, 100000);
    EXPECT_EQ(m.Rufen(kArgs5), 1000);
    EXPECT_FALSE(std::filesystem::exists(m.office.Root() / "MELDUNG/M.TXT"));
  }
}

// Every step of mode 5 failed in turn. Before the commit (the record's append and the cover
// sheet's move are changes of the call): record file and cover sheet as before, nothing beside
// them. After it (their writing from the call's records): the clerk is told that the file is
// written later, and the repeat of the call writes it where it meets its record and writes
// nothing more.
TEST(KaViZvFuBRFILEWRITE, FailedMStepsLeaveBothFilesOrTheRepeatFinishesThem) {
  const std::string blatt = Blatt("", "", "", "", "", "");
  const std::string neuesBlatt =
      Blatt("07.05.24", "07.05.24", "     7", "   12.345,60", "     7", "   12.345,60");
  const std::string altM = MSatzText("       1,00");
  const std::string kFehler = "Box [* FEHLER *] Datei konnte nicht creiert werden -> OK";
  struct Case {
    kvi::FileCall call;
    int at;
    bool nachCommit;
  } const cases[] = {
      {kvi::FileCall::Create, 1, false},  // the record file, held
      {kvi::FileCall::Create, 2, false},  // the record beside it
      {kvi::FileCall::Create, 3, false},  // the new cover sheet beside the old
      {kvi::FileCall::Write, 1, false},   // its bytes
      {kvi::FileCall::Write, 2, false},   // the record's bytes
      {kvi::FileCall::Write, 3, false},   // the record appended
      {kvi::FileCall::Move, 1, false},    // the new cover sheet put in the old one's place
      {kvi::FileCall::Held, 1, true},     // the record written into its file after the commit
      {kvi::FileCall::Move, 2, true},     // the new cover sheet put in place after the commit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.call)) + " " + std::to_string(c.at));
    BerichtsMaske m;
    m.office.Put("MELDUNG/BLATT.TXT", blatt);
    m.office.Put("MELDUNG/M.TXT", altM);
    MSatz(m, 0, 7);
    kvi::FailFileCall(c.call, ERROR_WRITE_FAULT, c.at);
    EXPECT_EQ(m.Rufen(kArgs5), c.nachCommit ? 0 : 1000);
    kvi::ClearFileFaults();
    if (c.nachCommit) {
      ASSERT_EQ(m.Meldungen().size(), 1u);
      EXPECT_TRUE(m.Meldungen()[0].starts_with("Box [Fehler] Die Datei \"\\MELDUNG\\"))
          << m.Meldungen()[0];
      EXPECT_NE(m.Meldungen()[0].find("konnte noch nicht geschrieben werden"), std::string::npos);
    } else {
      EXPECT_EQ(m.Meldungen(), std::vector<std::string>{kFehler});
    }
    if (!c.nachCommit) {
      EXPECT_EQ(m.Datei("M.TXT"), altM);
      EXPECT_EQ(m.Datei("BLATT.TXT"), blatt);
      EXPECT_EQ(Dateien(m), (std::set<std::string>{".keep", "M.TXT", "BLATT.TXT"}));
      continue;
    }
    Journal::Instance().Clear();
    EXPECT_EQ(m.Rufen(kArgs5), 0);
    EXPECT_EQ(m.Meldungen().size(), 1u);  // nothing new
    // A file that the repeat did not need is written where a reader meets its record.
    std::string gelesen;
    EXPECT_TRUE(kvi::ReadWholeFile("\\MELDUNG\\BLATT.TXT", gelesen));
    EXPECT_EQ(gelesen, neuesBlatt);
    EXPECT_EQ(m.Datei("M.TXT"), altM + MSatzText("       0,00"));
    EXPECT_EQ(m.Datei("BLATT.TXT"), neuesBlatt);
    EXPECT_EQ(Dateien(m), (std::set<std::string>{".keep", "M.TXT", "BLATT.TXT"}));
    EXPECT_EQ(m.office.Dump("UEBERGABE"), "");
  }
}

// The record and its cover sheet are one hand-over: a call killed before its commit leaves both,
// and its repeat writes both; one killed after it, also between the two files, has the rest
// written where its records are met, and its repeat writes nothing more. Never a record without
// its cover sheet, or the reverse, and never the record twice.
TEST(KaViZvFuBRFILEWRITE, ThePairKilledBetweenItsFilesIsFinishedTogether) {
  const std::string blatt = Blatt("", "", "", "", "", "");
  const std::string neuesBlatt =
      Blatt("07.05.24", "07.05.24", "     7", "   12.345,60", "     7", "   12.345,60");
  const std::string altM = MSatzText("       1,00");
  struct Case {
    const char* punkt;
    bool abgeschlossen;
  } const cases[] = {
      {"datei_journal.vermerkt", false},
      {"guard_files.abgeschlossen", true},
      {"datei_journal.geschrieben", true},  // the first file written, the second not yet
      {"peer_file.committed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.punkt);
    BerichtsMaske m;
    m.office.Put("MELDUNG/BLATT.TXT", blatt);
    m.office.Put("MELDUNG/M.TXT", altM);
    MSatz(m, 0, 7);
    ASSERT_TRUE(kvi::testing::StopsAt(c.punkt, [&] { m.Rufen(kArgs5); }));
    ASSERT_EQ(m.Rufen(kArgs5), 0);
    EXPECT_EQ(m.Meldungen().size(), c.abgeschlossen ? 1u : 0u);
    // A file that the repeat did not need is written where a reader meets its record.
    std::string gelesen;
    EXPECT_TRUE(kvi::ReadWholeFile("\\MELDUNG\\BLATT.TXT", gelesen));
    EXPECT_EQ(gelesen, neuesBlatt);
    EXPECT_EQ(m.Datei("M.TXT"), altM + MSatzText("       0,00"));
    EXPECT_EQ(m.Datei("BLATT.TXT"), neuesBlatt);
    EXPECT_EQ(Dateien(m), (std::set<std::string>{".keep", "M.TXT", "BLATT.TXT"}));
  }
}

TEST(KaViZvFuBRFILEWRITE, SAndBRecords) {
  BerichtsMaske m;
  m.Datum(2, Tag(7, 5, 2024)).Text(3, "TEXT MIT\r\nZEILE").Text(4, "12345/02").Betrag(5, -12.3);
  ASSERT_EQ(m.Rufen("6,1,2,3,4,5,6"), 0);
  ASSERT_EQ(m.Rufen("7,1,2,3,4,5"), 0);
  const std::string s =
      R(126, {{0, "S070524TEXT MIT  ZEILE1234502/"}, {30, "     -12,30"}, {42, "070524"}});
  const std::string b = R(128, {{0, "B070524TEXT MIT  ZEI  1234502/"}});
  EXPECT_EQ(m.Datei(), s + b);
  // Movements carry no mark: called again, each is written again.
  ASSERT_EQ(m.Rufen("6,1,2,3,4,5,6"), 0);
  EXPECT_EQ(m.Datei(), s + b + s);
}

// ---- Semicolon lines, 250-character records, balances
// --------------------------------------------

TEST(KaViZvFuBRFILEWRITE, SemicolonLines) {
  BerichtsMaske m;
  m.Text(2, "AZ;1").Text(3, "Meier\nBau").Text(4, "X").Text(5, "").Betrag(6, 1234.5);
  m.Betrag(7, -0.5).Text(8, "EUROS");
  ASSERT_EQ(m.Rufen("8,1,2,3,4,5,6,7,8"), 0);
  EXPECT_EQ(m.Datei(), R(128, {{0, "AZ 1;Meier Bau;X;;     1234,50;       -0,50;EURO;"}}));
}

// The fields of an address line can reach 270 characters, the line holds 260: a line whose date
// ends at 260 is written whole (its closing blank is the line's end); one longer is refused with a
// box naming it, and the file keeps what it held (it was cut through the birth date).
TEST(KaViZvFuBRFILEWRITE, AddressLinesUnderOneHeading) {
  BerichtsMaske m;
  m.Text(2, "Meier").Text(3, "Anna").Text(4, "Hauptstr. 1").Text(5, "10115").Text(6, "Berlin");
  m.Text(7, "1234/05").Datum(8, Tag(7, 5, 1970));
  ASSERT_EQ(m.Rufen("12,1,2,3,4,5,6,7,8"), 0);
  m.Text(2, std::string(115, 'N')).Text(3, std::string(25, 'V')).Text(4, std::string(50, 'S'));
  m.Text(5, "12345").Text(6, std::string(41, 'O')).Text(7, "12345678");
  ASSERT_EQ(m.Rufen("12,1,2,3,4,5,6,7,8"), 0);
  const std::string kopf = R(260, {{0, "Name;Vorname;Strasse;Plz;Ort;Az;Geb.Datum "}});
  const std::string felder = std::string(115, 'N') + ";" + std::string(25, 'V') + ";" +
                             std::string(50, 'S') + ";12345;" + std::string(41, 'O') + ";";
  const std::string zweizeilig =
      kopf + R(260, {{0, "Meier;Anna;Hauptstr. 1;10115;Berlin;1234/05;07.05.1970 "}}) +
      R(260, {{0, felder + "12345678;07.05.1970"}});
  EXPECT_EQ(m.Datei(), zweizeilig);
  EXPECT_TRUE(m.Meldungen().empty());

  m.Text(6, std::string(42, 'O'));
  EXPECT_EQ(m.Rufen("12,1,2,3,4,5,6,7,8"), 1000);
  EXPECT_EQ(m.Datei(), zweizeilig);
  EXPECT_EQ(m.Meldungen(),
            std::vector<std::string>{"Box [Fehler] Die Adresszeile zum Aktenzeichen 12345678 (" +
                                     std::string(115, 'N') +
                                     ") ist 261 Zeichen lang, die Meldedatei nimmt 260. Bitte "
                                     "Name, Vorname, Stra\xDF"
                                     "e oder Ort k\xFCrzen. Es wurde "
                                     "nichts ge\xE4ndert. -> OK"});
}

TEST(KaViZvFuBRFILEWRITE, BalancesThatDiffer) {
  BerichtsMaske m;
  m.Text(2, "1234/05").Betrag(3, 100).Betrag(4, 100);
  ASSERT_EQ(m.Rufen("13,1,2,3,4"), 0);
  const std::string kopf = R(50, {{0, "AZ"}, {16, "FOKTO-Saldo"}, {31, "MAKTO-Saldo"}});
  EXPECT_EQ(m.Datei(), kopf);  // equal balances: the heading only
  m.Betrag(4, -1234.5);
  ASSERT_EQ(m.Rufen("13,1,2,3,4"), 0);
  ASSERT_EQ(m.Rufen("13,1,2,3,4"), 0);
  const std::string zeile = R(50, {{0, "1234/05"}, {15, "      100,00"}, {30, "   -1.234,50"}});
  EXPECT_EQ(m.Datei(), kopf + zeile + zeile);
}

// The 'B' record of mode 10 with its text, as it stands in the file.
std::string SatzB(const std::string& text) {
  return R(250, {{0, "B"}, {5, text}});
}

// The report file of `m` with 40 'B' records; its bytes.
std::string VierzigSaetze(BerichtsMaske& m) {
  std::string saetze;
  for (int i = 1; i <= 40; ++i) saetze += SatzB("SATZ " + std::to_string(i));
  m.office.Put("MELDUNG/BR.TXT", saetze);
  return saetze;
}

// A second workstation on the office of `m`: its own connection and a mask with the fields of
// `m`, in a child process that the test forks.
CKVI_Window* ZweiterArbeitsplatz(BerichtsMaske& m) {
  auto* db = new CKVI_IsamKavi(m.office.Root(), KVI_DICTIONARY_DIR);
  kvi::CurrentSession().database = db;
  auto* mask = new CKVI_Window(db);  // the process ends with its work
  for (const auto& [nummer, feld] : m.mask.Fields()) {
    mask->AddField(nummer, feld->kind, feld->length);
    if (feld->kind == FieldKind::Text) kvi::WriteText(mask, 0, nummer, feld->Text());
  }
  return mask;
}

// Workstation A's call of mode 10 in a child process, which stops once it holds the report file
// (its journal made) and tells the test, goes on when the test says so (at once with
// `sogleichWeiter`, after a pause of its own of 300 ms), and ends refused at its end.
struct ArbeitsplatzA {
  pid_t kind = -1;
  int bereit[2] = {-1, -1};
  int weiter[2] = {-1, -1};
  static int& Bereit() {
    static int fd = -1;
    return fd;
  }
  static int& Weiter() {
    static int fd = -1;
    return fd;
  }
  ArbeitsplatzA(BerichtsMaske& m, bool sogleichWeiter) {
    EXPECT_EQ(pipe(bereit), 0);
    EXPECT_EQ(pipe(weiter), 0);
    kind = fork();
    if (kind == 0) {
      CKVI_Window* mask = ZweiterArbeitsplatz(m);
      kvi::WriteText(mask, 0, 2, "SATZ VON A");
      Bereit() = bereit[1];
      Weiter() = sogleichWeiter ? -1 : weiter[0];
      kvi::SetStopHandler([](const char* punkt) {
        if (std::string(punkt) != "datei_journal.angelegt") return;
        char c = 1;
        (void)!write(Bereit(), &c, 1);
        if (Weiter() >= 0)
          (void)!read(Weiter(), &c, 1);
        else
          usleep(300000);
      });
      kvi::AmEndeAblehnenSetzen(true);  // refused after its append
      KaViZvFuBRFILEWRITE(mask, 0, "10,1,2,3");
      _exit(0);
    }
    char c = 0;
    EXPECT_EQ(read(bereit[0], &c, 1), 1);
  }
  void Weitermachen() {
    char c = 1;
    (void)!write(weiter[1], &c, 1);
    int status = 0;
    waitpid(kind, &status, 0);
  }
  ~ArbeitsplatzA() {
    for (int fd : {bereit[0], bereit[1], weiter[0], weiter[1]}) close(fd);
    if (kind > 0) waitpid(kind, nullptr, 0);
  }
};

// Two workstations on one report file. B's call while A's call holds the file waits a short
// time on the settable clock and is refused with a message naming the file; nothing is written.
// A refused after its append takes its record back; B's record then stands once, behind the 40
// earlier records.
TEST(KaViZvFuBRFILEWRITE, TwoWorkstationsOnOneReportFileHeldAndRefused) {
  BerichtsMaske m;
  const std::string vorher = VierzigSaetze(m);
  m.Text(2, "SATZ VON B").Text(3, "");
  kvi::SetClock(
      kvi::LocalTime{std::chrono::sys_days{std::chrono::year{2024} / 5 / 7}.time_since_epoch()});
  {
    ArbeitsplatzA a(m, false);
    EXPECT_EQ(m.Rufen("10,1,2,3"), 1000);
    EXPECT_EQ(m.Meldungen(),
              (std::vector<std::string>{
                  "Box [Fehler] Die Datei \"\\MELDUNG\\BR.TXT\" wird gerade von einem anderen "
                  "Arbeitsplatz bearbeitet. Es wurde nichts geändert. -> OK",
                  "Box [* FEHLER *] Datei konnte nicht creiert werden -> OK"}));
    a.Weitermachen();
  }
  kvi::ResetClock();
  EXPECT_EQ(m.Datei(), vorher);
  ASSERT_EQ(m.Rufen("10,1,2,3"), 0);
  EXPECT_EQ(m.Datei(), vorher + SatzB("SATZ VON B"));
  EXPECT_EQ(Dateien(m), (std::set<std::string>{".keep", "BR.TXT"}));
}

// A refused after its append while B appends at the same moment: B waits until A has taken its
// record back and then appends; each record stands exactly once, B's among them, A's not.
TEST(KaViZvFuBRFILEWRITE, TwoWorkstationsOnOneReportFileAtTheSameMoment) {
  BerichtsMaske m;
  const std::string vorher = VierzigSaetze(m);
  m.Text(2, "SATZ VON B").Text(3, "");
  ArbeitsplatzA a(m, true);
  EXPECT_EQ(m.Rufen("10,1,2,3"), 0);
  EXPECT_TRUE(m.Meldungen().empty());
  EXPECT_EQ(m.Datei(), vorher + SatzB("SATZ VON B"));
}

// A refused append never reached the report file: held for the call, it goes with the refusal,
// and there is nothing to put back, not even on a disk that fails every cut. The next call's
// record follows the 40 earlier ones.
TEST(KaViZvFuBRFILEWRITE, ARefusedAppendHasNothingToPutBack) {
  BerichtsMaske m;
  const std::string vorher = VierzigSaetze(m);
  m.Text(2, "ABGELEHNT").Text(3, "");
  kvi::AmEndeAblehnenSetzen(true);
  kvi::FailFileCall(kvi::FileCall::Truncate, ERROR_WRITE_FAULT);
  EXPECT_EQ(m.Rufen("10,1,2,3"), 1000);
  kvi::AmEndeAblehnenSetzen(false);
  kvi::ClearFileFaults();
  EXPECT_TRUE(m.Meldungen().empty());
  EXPECT_EQ(m.Datei(), vorher);
  m.Text(2, "NEU");
  ASSERT_EQ(m.Rufen("10,1,2,3"), 0);
  EXPECT_EQ(m.Datei(), vorher + SatzB("NEU"));
  EXPECT_EQ(Dateien(m), (std::set<std::string>{".keep", "BR.TXT"}));
}

TEST(KaViZvFuBRFILEWRITE, RecordsOf250Characters) {
  BerichtsMaske m;
  m.office.Put("MELDUNG/BR.TXT", std::string(252, 'a') + "REST\r\n");
  m.Text(2, "ERSTER SATZ").Text(3, "VERSICHERUNG").Zahl(4, 1234567);
  ASSERT_EQ(m.Rufen("9,1,2"), 0);
  ASSERT_EQ(m.Rufen("10,1,2,3"), 0);
  ASSERT_EQ(m.Rufen("11,1,2,4"), 0);
  EXPECT_EQ(m.Datei(), R(250, {{0, "AERSTER SATZ"}}) + "REST\r\n" +
                           R(250, {{0, "B"}, {5, "ERSTER SATZ"}, {193, "VERSICHERUNG"}}) +
                           R(250, {{0, "CERSTER S01234567"}}));
  // Mode 9 again replaces the first record only; a failed replacement leaves the file.
  const std::string vorher = m.Datei();
  kvi::FailFileCall(kvi::FileCall::Move, ERROR_WRITE_FAULT);
  m.Text(2, "NEU");
  EXPECT_EQ(m.Rufen("9,1,2"), 1000);
  EXPECT_EQ(m.Datei(), vorher);
  ASSERT_EQ(m.Rufen("9,1,2"), 0);
  EXPECT_EQ(m.Datei(), R(250, {{0, "ANEU"}}) + vorher.substr(252));
  // Another mode makes the file and writes nothing.
  m.Text(1, "\\MELDUNG\\LEER.TXT");
  ASSERT_EQ(m.Rufen("99,1"), 0);
  EXPECT_TRUE(std::filesystem::exists(m.office.Root() / "MELDUNG/LEER.TXT"));
  EXPECT_EQ(m.Datei("LEER.TXT"), "");
}

}  // namespace
