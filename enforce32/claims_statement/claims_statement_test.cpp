// KaViFAStart: the three records as the statement library received them, byte for byte, per
// mode; the results back into the mask; the mode-1 list of the statement's lines; the labels of
// the document by language; the refusals before the library is called.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "claims32/claims32.h"
#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "enforce32/testing/day_numbers.h"
#include "enforce32/testing/taken_once_testing.h"
#include "history32/history32.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace {

using kvi::Journal;
using kvi::ServiceScript;

using zv_test::Tag;

template <class Record>
Record Empfangen(const std::string& bytes) {
  Record record{};
  EXPECT_EQ(bytes.size(), sizeof(Record));
  std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof(Record)));
  return record;
}
FA_Init Init() {
  return Empfangen<FA_Init>(kvi::LastStatementCall().init);
}
KVI_FA_Ausgabe Ausgabe() {
  return Empfangen<KVI_FA_Ausgabe>(kvi::LastStatementCall().output);
}
std::string Sprache() {
  return kvi::LastStatementCall().texts.substr(0, 8);
}

// Fields: 1 the document view (or the list), 2 account, 3 value, 4 code, 5 date, 6 to 15
// texts, 16 to 26 by the test.
struct AufstellungsMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  TDocView dokument;
  explicit AufstellungsMaske(const std::string& fixture = "table BUERO\nD_OF_SO_KDID=ABCDE\n")
      : office(fixture) {
    mask.AddField(2, FieldKind::Long);
    mask.AddField(3, FieldKind::Long);
    mask.AddField(4, FieldKind::Text, 2);
    mask.AddField(5, FieldKind::Date);
    for (int n = 6; n <= 14; ++n) mask.AddField(n, FieldKind::Text, 200);
    mask.AddField(15, FieldKind::Text, 3);
    kvi::WriteLong(&mask, 0, 2, 7);
    kvi::WriteLong(&mask, 0, 3, -2);
    kvi::WriteText(&mask, 0, 4, "01");
    kvi::WriteDate(&mask, 0, 5, Tag(15, 3, 2024));
    Journal::Instance().Clear();
    ServiceScript::Instance().Clear();
  }
  ~AufstellungsMaske() {
    ServiceScript::Instance().Clear();
    kvi::ReleaseAllCarried();
  }
  void MitDokument() {
    mask.AddField(1, FieldKind::Long);
    kvi::WriteLong(&mask, 0, 1, kvi::CarryRef(&dokument));
  }
  int Rufen(const std::string& args) { return KaViFAStart(&mask, 0, args.c_str()); }
  bool Gerufen() const {
    for (const auto& e : Journal::Instance().Entries())
      if (e.caption == "CKVI_FORD") return true;
    return false;
  }
};

// The keys of every mode: account, value, code, date, mode; the office's code cut to its 3.
TEST(KaViFAStart, KeysOfTheStatement) {
  AufstellungsMaske m;
  m.MitDokument();
  ASSERT_EQ(m.Rufen("7,1,2,3,4,5"), 0);
  const FA_Init init = Init();
  EXPECT_EQ(+init.konto, 7);
  EXPECT_EQ(+init.wert20, -2);
  EXPECT_STREQ(init.kennung, "01");
  EXPECT_EQ(+init.modus, 7);
  EXPECT_EQ(+init.datum, Tag(15, 3, 2024));
  EXPECT_EQ(+init.anzahl, 1);
  EXPECT_EQ(+init.wert48, 0);
  EXPECT_EQ(+init.listenFeld, 0);
  EXPECT_EQ(+init.dokument, kvi::ReadLong(&m.mask, 0, 1));
  EXPECT_EQ(std::string(init.kdid, 4), std::string("ABC\0", 4));
  EXPECT_EQ(+init.umstellungstag, KVI_NO_DATE);
  // Every byte the function does not set is zero.
  FA_Init erwartet{};
  erwartet.konto = 7;
  erwartet.wert20 = -2;
  std::memcpy(erwartet.kennung, "01", 3);
  erwartet.modus = 7;
  erwartet.datum = Tag(15, 3, 2024);
  erwartet.anzahl = 1;
  erwartet.dokument = init.dokument;
  std::memcpy(erwartet.kdid, "ABC", 4);
  erwartet.umstellungstag = KVI_NO_DATE;
  EXPECT_EQ(kvi::LastStatementCall().init,
            std::string(reinterpret_cast<const char*>(&erwartet), sizeof erwartet));
  EXPECT_EQ(kvi::LastStatementCall().output, std::string(365, '\0'));
  EXPECT_EQ(Sprache(), "deutsch ");
  EXPECT_EQ(kvi::LastStatementCall().texts.substr(8), std::string(734, '\0'));
}

// Item 18 of modes 5 to 8, 14 and 15: empty (or blank) or "N..." counts 1, a number itself, also
// between the blanks of a field of fixed width; a text that is no number is refused before the
// statement runs.
TEST(KaViFAStart, CountOfItem18) {
  for (auto [text, anzahl] : {std::pair{"", 1},
                              {"N", 1},
                              {"Ne", 1},
                              {"3", 3},
                              {"12", 12},
                              {"3 ", 3},
                              {" 3", 3},
                              {"  ", 1}}) {
    AufstellungsMaske m;
    m.mask.AddField(18, FieldKind::Text, 2);
    m.mask.AddField(19, FieldKind::Double);
    kvi::WriteText(&m.mask, 0, 18, text);
    kvi::WriteDouble(&m.mask, 0, 19, 1234.5);
    ASSERT_EQ(m.Rufen("7,,2,3,4,5,,,,,,,,,,,,,18,19"), 0);
    EXPECT_EQ(+Init().anzahl, anzahl) << text;
    EXPECT_EQ(+Ausgabe().betrag0, 1234.5);
  }
  AufstellungsMaske m;
  m.mask.AddField(18, FieldKind::Text, 2);
  kvi::WriteText(&m.mask, 0, 18, "J");
  EXPECT_EQ(m.Rufen("7,,2,3,4,5,,,,,,,,,,,,,18"), 1000);
  EXPECT_FALSE(m.Gerufen());
}

// The currency: two blanks and the euro sign reach the statement as "EUR" and come back so in
// mode 3 where the office writes the euro sign, the German label with them; "DME" sets the day
// of the conversion.
TEST(KaViFAStart, CurrencyAndConversionDay) {
  {
    AufstellungsMaske m("table BUERO\nD_OF_KO_WKRZL=1\n");
    m.MitDokument();
    kvi::WriteText(&m.mask, 0, 15, "  \x80");
    ServiceScript::Instance().Answer("CKVI_FORD", {{"t275", "AZ 1/24"}, {"t44", "100,00"}});
    ASSERT_EQ(m.Rufen("3,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"), 0);
    EXPECT_STREQ(Ausgabe().waehrung, "EUR");
    EXPECT_EQ(+Init().umstellungstag, KVI_NO_DATE);
    EXPECT_EQ(kvi::ReadText(&m.mask, 0, 15, 4), "  \x80");
    EXPECT_EQ(kvi::ReadText(&m.mask, 0, 6, 20), "AZ 1/24");
    EXPECT_EQ(kvi::ReadText(&m.mask, 0, 7, 20), "100,00");
    ASSERT_EQ(m.dokument.Marks().size(), 4u);
    EXPECT_EQ(m.dokument.Marks()[1],
              (std::pair<std::string, std::string>{
                  "M_STFOAUF", "Diese Forderungsaufstellung wird in   \x80 ausgegeben"}));
  }
  for (auto [code, tag] : {std::pair{"DME", Tag(1, 1, 2002)}, {"DM", KVI_NO_DATE}}) {
    AufstellungsMaske m;
    kvi::WriteText(&m.mask, 0, 15, code);
    ASSERT_EQ(m.Rufen("2,,2,3,4,5,,,,,,,,,,15"), 0);
    EXPECT_EQ(+Init().umstellungstag, tag) << code;
    EXPECT_STREQ(Ausgabe().waehrung, code);
  }
}

TEST(KaViFAStart, LabelsByLanguage) {
  struct Case {
    const char* sprache;
    const char* prozessregister;  // nullptr: no labels
    const char* foauf;
  } const cases[] = {
      {"englisch", "reference number:", "this statement of account is issued in EUR"},
      {"spanisch", "la referencia del proceso:", "el orden del exigencia es escrito en EUR"},
      {"französi", "no. dossier:", "ce relevé de compte est émis en  EUR"},
      {"italien", "no. oggetto:", "questo conto e tenuto in EUR"},
      {"deutsch", "Prozeßregisternummer:", "Diese Forderungsaufstellung wird in EUR ausgegeben"},
      {"portugis", nullptr, nullptr},
      {"polnisch", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    AufstellungsMaske m;
    m.MitDokument();
    m.mask.AddField(16, FieldKind::Text, 8);
    kvi::WriteText(&m.mask, 0, 16, c.sprache);
    kvi::WriteText(&m.mask, 0, 15, "EUR");
    ASSERT_EQ(m.Rufen("2,1,2,3,4,5,,,,,,,,,,15,16"), 0);
    EXPECT_EQ(Sprache(), std::string(c.sprache).append(8 - std::strlen(c.sprache), ' '));
    if (!c.prozessregister) {
      EXPECT_TRUE(m.dokument.Marks().empty()) << c.sprache;
      continue;
    }
    ASSERT_EQ(m.dokument.Marks().size(), 4u) << c.sprache;
    EXPECT_EQ(m.dokument.Marks()[0].second, c.prozessregister);
    EXPECT_EQ(m.dokument.Marks()[1].second, c.foauf);
  }
}

// Mode 1: the lines that the statement left in CRWFASI, a dash line before each new group; no
// document, so no labels.
TEST(KaViFAStart, ListOfTheStatementLines) {
  // The rest at 14, its group key at 79 to 83; the list shows the 69 characters at 14.
  const std::string gruppe0 = std::string(65, '.') + "    0";
  const std::string gruppeA = std::string(65, 'a') + "0000A";
  const std::string gruppeB = std::string(65, 'b') + "0000B";
  AufstellungsMaske m;
  m.mask.AddField(1, FieldKind::List);
  ServiceScript::Instance().Answer("CKVI_FORD", {{"zeile1", "Kopf|" + gruppe0},
                                                 {"zeile2", "Erste|" + gruppeA},
                                                 {"zeile3", "Zweite|" + gruppeA},
                                                 {"zeile4", "Dritte|" + gruppeB}});
  ASSERT_EQ(m.Rufen("1,1,2,3,4,5"), 0);
  EXPECT_EQ(+Init().listenFeld, 1);
  EXPECT_EQ(+Init().dokument, 0);
  kvi::FieldInfo feld(&m.mask, 0, 1);
  ASSERT_TRUE(feld.List());
  std::vector<std::string> zeilen;
  for (int i = 0; i < feld.List()->GetCount(); ++i) {
    char text[128] = "";
    feld.List()->GetString(text, i);
    zeilen.emplace_back(text);
  }
  const std::string strich(80, '-');
  auto zeile = [](std::string erste, const std::string& rest) {
    erste.resize(11, ' ');
    return erste + rest.substr(0, 69);
  };
  EXPECT_EQ(zeilen,
            (std::vector<std::string>{zeile("Kopf", gruppe0), strich, zeile("Erste", gruppeA),
                                      zeile("Zweite", gruppeA), strich, zeile("Dritte", gruppeB)}));
  // Called again, the list shows the statement's lines once.
  ServiceScript::Instance().Answer("CKVI_FORD", {{"zeile1", "Kopf|" + gruppe0},
                                                 {"zeile2", "Erste|" + gruppeA},
                                                 {"zeile3", "Zweite|" + gruppeA},
                                                 {"zeile4", "Dritte|" + gruppeB}});
  kvi::Journal::Instance().Clear();
  ASSERT_EQ(m.Rufen("1,1,2,3,4,5"), 0);
  EXPECT_EQ(feld.List()->Items(), zeilen);
  EXPECT_TRUE(kvi::testing::JournalHat("stehen bereits in der Liste"));
  // A statement without movements lists nothing.
  AufstellungsMaske ohne;
  ohne.mask.AddField(1, FieldKind::List);
  ServiceScript::Instance().Answer("CKVI_FORD", {{"bewegung", "0"}, {"zeile1", "Kopf|x"}});
  ASSERT_EQ(ohne.Rufen("1,1,2,3,4,5"), 0);
  EXPECT_EQ(kvi::FieldInfo(&ohne.mask, 0, 1).List()->GetCount(), 0);
  // The same mask for an account without movements: the lines of the account before are taken
  // out of the list, not left standing as if they were this account's.
  ServiceScript::Instance().Answer("CKVI_FORD", {{"bewegung", "0"}});
  ASSERT_EQ(m.Rufen("1,1,2,3,4,5"), 0);
  EXPECT_TRUE(feld.List()->Items().empty());
}

// What the list holds decides the list alone: the same lines with another text of the statement
// (the debtor's name corrected) write the new texts into their fields, and the list stays as it
// is. A line of the host of 80 '-' that no line of the statement follows is the host's: a
// changed statement leaves it where it stands.
TEST(KaViFAStart, TheListCheckDecidesTheListOnly) {
  const std::string gruppeA = std::string(65, 'a') + "0000A";
  AufstellungsMaske m;
  m.mask.AddField(1, FieldKind::List);
  kvi::FieldInfo feld(&m.mask, 0, 1);
  for (const char* name : {"Schulz", "Schultz"}) {
    ServiceScript::Instance().Answer("CKVI_FORD", {{"zeile1", "Erste|" + gruppeA}, {"t275", name}});
    kvi::Journal::Instance().Clear();
    ASSERT_EQ(m.Rufen("1,1,2,3,4,5,6,7,8,9,10,11,12,13,14"), 0) << name;
    EXPECT_EQ(kvi::ReadText(&m.mask, 0, 6, 20), name);
    EXPECT_EQ(feld.List()->GetCount(), 2) << name;
  }
  EXPECT_TRUE(kvi::testing::JournalHat("stehen bereits in der Liste"));

  const std::string strich(80, '-');
  AufstellungsMaske h;
  h.mask.AddField(1, FieldKind::List);
  kvi::FieldInfo hostListe(&h.mask, 0, 1);
  ServiceScript::Instance().Answer("CKVI_FORD", {{"zeile1", "Erste|" + gruppeA}});
  ASSERT_EQ(h.Rufen("1,1,2,3,4,5"), 0);
  hostListe.List()->AddString(strich.c_str());
  hostListe.List()->AddString("Summe der Akte");
  ServiceScript::Instance().Answer("CKVI_FORD", {{"zeile1", "Zweite|" + gruppeA}});
  ASSERT_EQ(h.Rufen("1,1,2,3,4,5"), 0);
  auto zeile = [](std::string erste, const std::string& rest) {
    erste.resize(11, ' ');
    return erste + rest.substr(0, 69);
  };
  EXPECT_EQ(hostListe.List()->Items(),
            (std::vector<std::string>{strich, zeile("Zweite", gruppeA), strich, "Summe der Akte"}));
}

// A statement that changed since it was listed replaces the old one's lines where they stood (a
// line of the host before them stays), instead of standing under them; the same statement again
// leaves the list as it is and says so.
TEST(KaViFAStart, AChangedStatementReplacesTheOldOne) {
  const std::string gruppeA = std::string(65, 'a') + "0000A";
  const std::string gruppeB = std::string(65, 'b') + "0000B";
  AufstellungsMaske m;
  m.mask.AddField(1, FieldKind::List);
  kvi::FieldInfo feld(&m.mask, 0, 1);
  feld.List()->AddString("Stand 01.02.2024");
  ServiceScript::Instance().Answer(
      "CKVI_FORD", {{"zeile1", "Erste|" + gruppeA}, {"zeile2", "Zweite|" + gruppeB}});
  ASSERT_EQ(m.Rufen("1,1,2,3,4,5"), 0);
  ASSERT_EQ(feld.List()->GetCount(), 5);
  const std::string strich(80, '-');
  auto zeile = [](std::string erste, const std::string& rest) {
    erste.resize(11, ' ');
    return erste + rest.substr(0, 69);
  };
  const std::vector<std::string> neu = {"Stand 01.02.2024", strich, zeile("Erste", gruppeA),
                                        zeile("Zinsen", gruppeA)};
  for (int mal = 0; mal < 2; ++mal) {
    ServiceScript::Instance().Answer(
        "CKVI_FORD", {{"zeile1", "Erste|" + gruppeA}, {"zeile2", "Zinsen|" + gruppeA}});
    kvi::Journal::Instance().Clear();
    ASSERT_EQ(m.Rufen("1,1,2,3,4,5"), 0);
    EXPECT_EQ(feld.List()->Items(), neu) << mal;
    EXPECT_EQ(kvi::testing::JournalHat("stehen bereits in der Liste"), mal == 1);
  }
}

// Mode 4 and mode 16: their inputs into the records and their results back into the mask.
TEST(KaViFAStart, ResultsOfModes4And16) {
  {
    AufstellungsMaske m;
    for (int n = 16; n <= 26; ++n)
      m.mask.AddField(n, n == 22 ? FieldKind::Text : FieldKind::Double, 3);
    m.mask.Field(23)->kind = FieldKind::Long;
    kvi::WriteDouble(&m.mask, 0, 21, 10.5);
    kvi::WriteText(&m.mask, 0, 22, "XY");
    kvi::WriteLong(&m.mask, 0, 23, 9);
    kvi::WriteDouble(&m.mask, 0, 25, 2.25);
    kvi::WriteDouble(&m.mask, 0, 26, -3);
    ServiceScript::Instance().Answer(
        "CKVI_FORD", {{"d287", "1,00"}, {"d319", "5,00"}, {"d0", "99,99"}, {"d327", "7,00"}});
    ASSERT_EQ(m.Rufen("4,,2,3,4,5,,,,,,,,,,,16,17,18,19,20,21,22,23,24,25,26"), 0);
    EXPECT_EQ(+Ausgabe().betrag0, 10.5);
    EXPECT_STREQ(Init().kdid, "XY");
    EXPECT_EQ(+Init().wert48, 9);
    EXPECT_EQ(+Ausgabe().betrag349, 2.25);
    EXPECT_EQ(+Ausgabe().betrag357, -3);
    EXPECT_EQ(kvi::ReadDouble(&m.mask, 0, 16), 1);
    EXPECT_EQ(kvi::ReadDouble(&m.mask, 0, 20), 5);
    EXPECT_EQ(kvi::ReadDouble(&m.mask, 0, 21), 99.99);
    EXPECT_EQ(kvi::ReadDouble(&m.mask, 0, 24), 7);
    EXPECT_EQ(kvi::ReadDouble(&m.mask, 0, 25), 2.25);
  }
  {
    AufstellungsMaske m;
    m.mask.AddField(16, FieldKind::Double);
    m.mask.AddField(17, FieldKind::Long);
    m.mask.AddField(18, FieldKind::Long);
    m.mask.AddField(19, FieldKind::Date);
    kvi::WriteDouble(&m.mask, 0, 16, 50);
    kvi::WriteLong(&m.mask, 0, 17, 3);
    kvi::WriteLong(&m.mask, 0, 18, 4);
    kvi::WriteDate(&m.mask, 0, 19, Tag(1, 2, 2024));
    ServiceScript::Instance().Answer("CKVI_FORD", {{"init52", "44"}});
    ASSERT_EQ(m.Rufen("16,,2,3,4,5,,,,,,,,,,,16,17,18,19"), 0);
    EXPECT_EQ(+Init().betrag62, 50);
    EXPECT_EQ(+Init().wert56, 3);
    EXPECT_EQ(+Init().wert52, 4);
    EXPECT_EQ(+Init().datum60, Tag(1, 2, 2024));
    EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 18), 44);
  }
}

// Refused before the statement runs: a missing key item (the box of the library, 0), a
// document view that is gone, an amount out of range.
TEST(KaViFAStart, RefusedBeforeTheStatement) {
  for (const char* args : {"7,,,3,4,5", "7,,2,3,,5", "7,,2,3,4"}) {
    AufstellungsMaske m;
    EXPECT_EQ(m.Rufen(args), 0);
    EXPECT_FALSE(m.Gerufen());
    EXPECT_EQ(
        Journal::Instance().Lines(),
        std::vector<std::string>{"Box [Error] Die Eingangsparameter sind nicht vorhanden -> OK"});
  }
  {
    AufstellungsMaske m;
    m.mask.AddField(1, FieldKind::Long);
    kvi::WriteLong(&m.mask, 0, 1, 424242);
    EXPECT_EQ(m.Rufen("2,1,2,3,4,5"), 1000);
    EXPECT_FALSE(m.Gerufen());
  }
  {
    AufstellungsMaske m;
    m.mask.AddField(19, FieldKind::Double);
    kvi::WriteDouble(&m.mask, 0, 19, 1e10);
    EXPECT_EQ(m.Rufen("5,,2,3,4,5,,,,,,,,,,,,,,19"), 1000);
    EXPECT_FALSE(m.Gerufen());
  }
  // A mode from a field that the statement does not know (1 to 17) is not handed on.
  for (long modus : {0L, 18L, 99L, -3L}) {
    AufstellungsMaske m;
    m.mask.AddField(30, FieldKind::Long);
    kvi::WriteLong(&m.mask, 0, 30, modus);
    EXPECT_EQ(m.Rufen("30,,2,3,4,5"), 1000) << modus;
    EXPECT_FALSE(m.Gerufen()) << modus;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Die Art der Forderungsaufstellung " +
                                       std::to_string(modus) +
                                       " liegt nicht zwischen 1 und 17. Es wurde nichts "
                                       "geändert. -> OK"})
        << modus;
  }
}

}  // namespace
