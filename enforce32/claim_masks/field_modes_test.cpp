// The field functions of KaViZvTListErstellen as tables of cases by mode family: switches and
// texts, dates, amounts and their refusals, the payment allocation, the packed date pair, the
// code line with its check digit, the next sequence number, and the notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "enforce32/testing/rate_fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;
using kvi::testing::Day;

// Fields: 1 to 9 texts (length 60), 10 a text of length 10, 11 to 16 doubles, 21 to 23
// integers, 31 to 33 dates.
struct FeldMaske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit FeldMaske(const std::string& fixture = "") : office(fixture) {
    for (int f = 1; f <= 9; ++f) mask.AddField(f, FieldKind::Text, 60);
    mask.AddField(10, FieldKind::Text, 10);
    for (int f = 11; f <= 16; ++f) mask.AddField(f, FieldKind::Double);
    for (int f = 21; f <= 23; ++f) mask.AddField(f, FieldKind::Long);
    for (int f = 31; f <= 33; ++f) mask.AddField(f, FieldKind::Date);
    Journal::Instance().Clear();
  }
  int Rufen(const std::string& args) { return KaViZvTListErstellen(&mask, 0, args.c_str()); }
  std::string Text(int f) { return kvi::ReadText(&mask, 0, f, 200); }
  void Text(int f, const std::string& t) { kvi::WriteText(&mask, 0, f, t); }
  double Zahl(int f) { return kvi::ReadDouble(&mask, 0, f); }
  void Zahl(int f, double wert) { kvi::WriteDouble(&mask, 0, f, wert); }
};

TEST(KaViZvTListErstellen, SwitchesAndTexts) {
  struct Fall {
    const char* args;
    const char* a;
    const char* b;
    const char* vorher;  // the result field before
    const char* danach;
  } const faelle[] = {
      // Mode 12: A without B "2"; B without A "Z" unless 3 or 5; A with B 1 or 2 "Z"; else "1".
      {"12,1,2,3", "x", "", "", "2"},
      {"12,1,2,3", "", "3", "", "1"},
      {"12,1,2,3", "x", "2", "", "Z"},
      {"12,1,2,3", "", "7", "", "Z"},
      {"12,1,2,3", "x", "7", "", "1"},
      // Mode 16: "1" for a blank or missing character, else "Z".
      {"16,1,3", " ", "", "", "1"},
      {"16,1,3", "K", "", "", "Z"},
      // Mode 17: B becomes "Z" unless it begins with "E" or A is blank.
      {"17,1,3", "x", "", "E", "E"},
      {"17,1,3", "x", "", "1", "Z"},
      {"17,1,3", "", "", "1", "1"},
      // Mode 20: "E" when both begin with "1".
      {"20,1,2,3", "1", "1", "", "E"},
      {"20,1,2,3", "1", "2", "", ""},
      // Mode 19: B behind the first CR of A, cutting what followed.
      {"19,3,2", "", "Neu", "Zeile1\rRest", "Zeile1 Neu"},
      {"19,3,2", "", "Neu", "Zeile1 Neu", "Zeile1 Neu"},  // again: no CR left
      {"19,3,2", "", "Neu", "ohne", "ohne"},
      // Mode 59: B, a blank and A.
      {"59,3,2", "", "Dr.", "Meier", "Dr. Meier"},
      // Called again on its own result: B stands in front once.
      {"59,3,2", "", "Dr.", "Dr. Meier", "Dr. Meier"},
      {"59,3,2", "", "", "Meier", "Meier"},
      // Mode 32: ".MAK" unless the name has an extension; the name ends at its first blank.
      {"32,3", "", "", "ABCD", "ABCD.MAK"},
      {"32,3", "", "", "ABCD.TXT", "ABCD.TXT"},
      {"32,3", "", "", "ABCD EF", "ABCD"},
      {"32,3", "", "", "", ""},
  };
  for (const Fall& f : faelle) {
    FeldMaske m;
    m.Text(1, f.a);
    m.Text(2, f.b);
    m.Text(3, f.vorher);
    EXPECT_EQ(m.Rufen(f.args), 0) << f.args;
    EXPECT_EQ(m.Text(3), f.danach) << f.args << " " << f.a << "/" << f.b << "/" << f.vorher;
  }
}

TEST(KaViZvTListErstellen, DatesAndNumbers) {
  FeldMaske m;
  kvi::WriteDate(&m.mask, 0, 31, Day("05.03.2024"));
  kvi::WriteLong(&m.mask, 0, 21, 7);
  struct Fall {
    const char* args;
    int feld;
    const char* text;
  } const faelle[] = {
      {"8,31,1", 1, "20240305"}, {"13,31,1", 1, "05.03.2024"}, {"18,21,1,31", 1, "00007/24"},
      {"18,21,1", 1, "7"},       {"60,21,1", 1, "00000007"},   {"11,11,1", 1, "       0,00"},
  };
  for (const Fall& f : faelle) {
    ASSERT_EQ(m.Rufen(f.args), 0) << f.args;
    EXPECT_EQ(m.Text(f.feld), f.text) << f.args;
  }
  for (const auto& [wert, text] :
       {std::pair{1234.5, "    1234,50"}, std::pair{123456789.5, "123456789,50"}}) {
    m.Zahl(11, wert);
    ASSERT_EQ(m.Rufen("11,11,1"), 0);
    EXPECT_EQ(m.Text(1), text);
  }
  // Mode 11 with an amount whose text does not fit its width (a negative one of nine digits) or
  // the text field (10 characters): refused, the field keeps its text, never blank or cut.
  for (const auto& [wert, feld] : {std::pair{-123456789.5, 1}, std::pair{1234567.5, 10}}) {
    m.Text(feld, "alt");
    m.Zahl(11, wert);
    Journal::Instance().Clear();
    EXPECT_EQ(m.Rufen("11,11," + std::to_string(feld)), 0) << wert;
    EXPECT_EQ(m.Text(feld), "alt") << wert;
    ASSERT_EQ(Journal::Instance().Lines().size(), 1u) << wert;
    EXPECT_TRUE(Journal::Instance().Lines()[0].starts_with("Box [Fehler] Der Betrag "))
        << Journal::Instance().Lines()[0];
  }
  Journal::Instance().Clear();
  // Mode 30 then 29: a day number whose low byte is 0 comes back one day later.
  kvi::WriteDate(&m.mask, 0, 31, 0x9D00);
  kvi::WriteDate(&m.mask, 0, 32, Day("24.12.2024"));
  ASSERT_EQ(m.Rufen("30,1,31,32"), 0);
  kvi::WriteDate(&m.mask, 0, 31, 0);
  kvi::WriteDate(&m.mask, 0, 32, 0);
  ASSERT_EQ(m.Rufen("29,1,31,32"), 0);
  EXPECT_EQ(kvi::ReadDate(&m.mask, 0, 31), 0x9D01);
  EXPECT_EQ(kvi::ReadDate(&m.mask, 0, 32), Day("24.12.2024"));
  // Mode 48 and 56.
  kvi::WriteDate(&m.mask, 0, 33, Day("31.03.2024"));
  ASSERT_EQ(m.Rufen("48,33"), 0);
  EXPECT_EQ(kvi::ReadDate(&m.mask, 0, 33), Day("01.03.2024"));
  kvi::WriteLong(&m.mask, 0, 22, 14);
  ASSERT_EQ(m.Rufen("56,33,22"), 0);
  EXPECT_EQ(kvi::ReadDate(&m.mask, 0, 33), Day("15.03.2024"));
  // Modes 49 and 53 with a length above the field's: the field's 10 characters only.
  m.Text(10, "ab\r\ncd\0");
  ASSERT_EQ(m.Rufen("49,10,50"), 0);
  EXPECT_EQ(m.Text(10), "ab  cd");
  ASSERT_EQ(m.Rufen("53,10,50"), 0);
  EXPECT_EQ(m.Text(10), "ab  cd    ");
}

TEST(KaViZvTListErstellen, Amounts) {
  struct Fall {
    const char* args;
    std::vector<double> vorher;  // fields 11, 12, ...
    std::vector<double> danach;
  } const faelle[] = {
      {"10,11,12", {10.5, 2.25}, {12.75, 2.25}},
      {"15,11,12", {10.5, 12.25}, {-1.75, 12.25}},
      {"5,11,12,13,14,15,16", {1, 2, 3, 4, 5, 0}, {1, 2, 3, 4, 5, 15}},
      // Rule 3 on the absolute value: a negative quotient rounds like a positive one.
      {"50,11,12", {-1, 8}, {-0.13, 8}},
      {"50,11,12", {1, 8}, {0.13, 8}},
      // Mode 58 reads back what "%.2f" prints: no half-up step (0,125 prints as 0,12).
      {"58,11,12", {1, 8}, {0.12, 8}},
      {"52,11", {12.345, 0}, {12.3, 0}},
      {"52,11,1", {12.345, 0}, {12.345, 0}},
      // Mode 27: the excess taken off in order; a sum below or equal to the payment stays.
      {"27,11,12,13,14,15,16", {100, 50, 30, 40, 0, 0}, {100, 30, 30, 40, 0, 0}},
      {"27,11,12,13,14,15,16", {100, 10, 30, 40, 0, 0}, {100, 10, 30, 40, 0, 0}},
      {"27,11,12,13,14,15,16", {100, 60, 30, 40, 5, 0}, {100, 25, 30, 40, 5, 0}},
      {"27,11,12,13,14,15,16", {0.3, 0.1, 0.2, 0, 0, 0}, {0.3, 0.1, 0.2, 0, 0, 0}},
      {"27,11,12,13,14,15,16", {100, 150, 30, 40, 0, 0}, {100, 30, 30, 40, 0, 0}},
  };
  for (const Fall& f : faelle) {
    FeldMaske m;
    for (std::size_t i = 0; i < f.vorher.size(); ++i) m.Zahl(11 + static_cast<int>(i), f.vorher[i]);
    ASSERT_EQ(m.Rufen(f.args), 0) << f.args;
    for (std::size_t i = 0; i < f.danach.size(); ++i)
      EXPECT_DOUBLE_EQ(m.Zahl(11 + static_cast<int>(i)), f.danach[i]) << f.args << " " << i;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << f.args;
  }
  // Mode 51: the difference text.
  FeldMaske m;
  m.Zahl(11, 5.5);
  m.Zahl(12, 2);
  m.Text(3, "zzgl. xx,xx/10 eigener Text");
  ASSERT_EQ(m.Rufen("51,11,12,3"), 0);
  EXPECT_EQ(m.Text(3), "zzgl.  3,50/10 eigener Text");
  m.Zahl(11, 3.5);
  ASSERT_EQ(m.Rufen("51,11,12,3"), 0);
  EXPECT_EQ(m.Text(3), "zzgl.  1,50");
  // Amounts beyond 999.999.999,99, a negative payment, a text that is no number: refused with a
  // message, nothing written.
  for (const char* args : {"10,11,12", "27,11,12,13,14,15,16", "3,1,11"}) {
    FeldMaske n;
    n.Zahl(11, 1e12);
    n.Zahl(12, -5);
    n.Text(1, "12,3x");
    ASSERT_EQ(n.Rufen(args), 0);
    EXPECT_EQ(n.Zahl(11), std::string(args) == "3,1,11" ? 1e12 : 1e12) << args;
    EXPECT_EQ(n.Zahl(12), -5) << args;
    EXPECT_EQ(Journal::Instance().Entries().size(), 1u) << args;
  }
}

// Modes 24 to 26 by the field's kind (11 floating point, 12 integer, 27 typed) and a typed
// field's value (integer, day number, double): the operation, or 1000 for a kind or value the
// mode does not take, or nothing for a field the mask lacks.
TEST(KaViZvTListErstellen, ArithmeticByValueType) {
  // Fields: 41 typed integer, 42 typed day number, 43 typed double, 44 integer field, 45
  // floating-point field; 21 a plain integer and 11 a plain double (no kind).
  struct Fall {
    const char* args;
    double erstes;   // the value of the first field before
    double zweites;  // and of the second
    int ergebnis;
    double danach;  // the first field afterwards
  };
  auto tag = [](const char* text) { return static_cast<double>(Day(text)); };
  const Fall faelle[] = {
      {"24,41,21", 10, 3, 0, 7},
      {"24,41,21", 2, 3, 0, 2},  // not below the second: unchanged
      {"24,42,21", tag("10.01.2024"), 9, 0, tag("01.01.2024")},
      {"24,42,21", 5, 9, 0, 0},  // a day number goes to 0 at the least
      {"24,43,11", 5.5, 1, 0, 5.5},
      {"24,44,21", 10, 3, 1000, 10},
      {"24,99,21", 0, 3, 0, 0},
      {"25,44,21", 5, 3, 0, 8},
      {"25,41,21", -5, 3, 0, -2},
      {"25,42,21", tag("30.12.2024"), 3, 0, tag("02.01.2025")},
      {"25,43,11", 5.5, 1, 1000, 5.5},
      {"25,45,11", 5.5, 1, 1000, 5.5},
      {"26,11,45", 10.5, 1.5, 0, 15.75},
      {"26,11,44", 2.5, 3, 0, 7.5},
      // To cents once on the product's decimal value: 1,2345 gives 1,23 (not 1,235 first, then
      // 1,24), 44,48456 gives 44,48.
      {"26,11,43", 10, 0.12345, 0, 1.23},
      {"26,11,43", -10, 0.12345, 0, -1.23},
      {"26,11,43", 1, 44.48456, 0, 44.48},
      {"26,11,41", 0.5, 7, 0, 3.5},
      {"26,11,42", 1, 2, 1000, 1},
      {"26,11,21", 1, 2, 1000, 1},
      {"26,11,99", 1, 2, 0, 1},
  };
  for (const Fall& f : faelle) {
    FeldMaske m;
    m.mask.AddField(41, FieldKind::Long).type = 27;
    m.mask.AddField(42, FieldKind::Date).type = 27;
    m.mask.AddField(43, FieldKind::Double).type = 27;
    m.mask.AddField(44, FieldKind::Long).type = 12;
    m.mask.AddField(45, FieldKind::Double).type = 11;
    const kvi::Args a(f.args);
    auto setzen = [&](int feld, double wert) {
      MaskField* field = m.mask.Field(feld);
      if (!field) return;
      if (field->kind == FieldKind::Long) kvi::WriteLong(&m.mask, 0, feld, static_cast<int>(wert));
      if (field->kind == FieldKind::Date)
        kvi::WriteDate(&m.mask, 0, feld, static_cast<unsigned short>(wert));
      if (field->kind == FieldKind::Double) kvi::WriteDouble(&m.mask, 0, feld, wert);
    };
    setzen(a.Field(1), f.erstes);
    setzen(a.Field(2), f.zweites);
    EXPECT_EQ(m.Rufen(f.args), f.ergebnis) << f.args << " " << f.erstes;
    if (MaskField* erstes = m.mask.Field(a.Field(1))) {
      EXPECT_DOUBLE_EQ(erstes->kind == FieldKind::Date     ? erstes->dateValue
                       : erstes->kind == FieldKind::Double ? erstes->doubleValue
                                                           : erstes->longValue,
                       f.danach)
          << f.args << " " << f.erstes;
    }
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << f.args;
  }
  // A result the 32-bit field does not hold is refused with a message (1000); the field stays.
  FeldMaske m;
  m.mask.AddField(44, FieldKind::Long).type = 12;
  kvi::WriteLong(&m.mask, 0, 44, 2147483647);
  kvi::WriteLong(&m.mask, 0, 21, 1);
  ASSERT_EQ(m.Rufen("25,44,21"), 1000);
  EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 44), 2147483647);
  EXPECT_EQ(Journal::Instance().Entries().size(), 1u);
}

// Mode 54: the code line and its two derived lines, every byte; the check digit worked out by
// hand by ISO 7064 MOD 11,10 over the first twelve characters, a "/" written as "0".
TEST(KaViZvTListErstellen, CodeLine) {
  struct Fall {
    const char* nummer;
    long art;
    const char* buero;  // the office's book currency
    const char* waehrung;
    double betrag;
    const char* anfang;  // the first 13 characters
    const char* cent;
  } const faelle[] = {
      {"12345678", 5, "EUR", "", 1234.56, "0123456780056", "00000123456"},
      {"1234/567", 5, "EUR", "EUR", 1234.56, "0123405670050", "00000123456"},
      {"99999999", 17, "DM", "EUR", 1000, "0999999990011", "00000051129"},
      {"00000000", 0, "DM", "", 0.5, "0000000000004", "00000000050"},
      // The largest amount fills all eleven digits of cents.
      {"12345678", 5, "EUR", "", 999999999.99, "0123456780056", "99999999999"},
  };
  for (const Fall& f : faelle) {
    FeldMaske m(std::string("table BUERO\nD_OF_KO_WAEHRUNG=") + f.buero + "\n");
    m.Text(1, f.nummer);
    kvi::WriteLong(&m.mask, 0, 21, f.art);
    m.Text(2, "12345");
    m.Zahl(11, f.betrag);
    m.Text(4, "20050000");
    m.Text(9, f.waehrung);
    ASSERT_EQ(m.Rufen("54,1,21,2,11,4,5,6,7,9"), 0);
    const std::string erste =
        std::string(f.anfang) + "\xA1 0000012345\xDE " + f.cent + "\xE0 20050000\xA1 67\xDE";
    ASSERT_EQ(erste.size(), 53u);
    EXPECT_EQ(m.Text(5), erste) << f.nummer;
    std::string zweite = erste;
    zweite.replace(15, 12, 12, ' ');
    zweite.replace(40, 10, 10, ' ');
    zweite.replace(50, 2, "17");
    EXPECT_EQ(m.Text(6), zweite) << f.nummer;
    zweite.replace(50, 2, "05");
    EXPECT_EQ(m.Text(7), zweite) << f.nummer;
  }
}

// Mode 55: 1 for a group without entries, else its largest counter plus 1; another group does
// not count. Table and layout only through the dictionary.
TEST(KaViZvTListErstellen, NextSequenceNumber) {
  FeldMaske m(
      "table ZVREGNR\n"
      "D_RG_GRUPPE=24DR-2024-24 D_RG_ZAEHLER=3\n"
      "D_RG_GRUPPE=24DR-2024-24 D_RG_ZAEHLER=7\n"
      "D_RG_GRUPPE=25DR-2025-25 D_RG_ZAEHLER=40\n");
  for (const auto& [text, nummer] :
       {std::pair{"DR-2024-24", 8}, std::pair{"DR-2023-23", 1}, std::pair{"DR-2026-26", 1}}) {
    m.Text(1, text);
    ASSERT_EQ(m.Rufen("55,ZVREGNR,ZVREGNRSA,1,1,21"), 0);
    EXPECT_EQ(kvi::ReadLong(&m.mask, 0, 21), nummer) << text;
  }
  EXPECT_EQ(m.Rufen("55,FEHLT,ZVREGNRSA,1,1,21"), 1000);

  // At the largest counter the group's numbers are used up: none is handed out (the counter
  // plus 1 would wrap round to a negative number), the field stays as it was.
  FeldMaske oben("table ZVREGNR\nD_RG_GRUPPE=24DR-2024-24 D_RG_ZAEHLER=2147483647\n");
  oben.Text(1, "DR-2024-24");
  kvi::WriteLong(&oben.mask, 0, 21, 4711);
  EXPECT_EQ(oben.Rufen("55,ZVREGNR,ZVREGNRSA,1,1,21"), 1000);
  EXPECT_EQ(kvi::ReadLong(&oben.mask, 0, 21), 4711);
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehler] Die laufende Nummer 2.147.483.648 liegt nicht "
                                     "zwischen 1 und 2.147.483.647. Es wurde nichts geändert. -> "
                                     "OK"});
}

TEST(KaViZvTListErstellen, NoticeAndOfficeValue) {
  FeldMaske m("table BUERO\nD_OF_EB_TOZV=0\n");
  ASSERT_EQ(m.Rufen("62"), 0);
  const auto& boxen = Journal::Instance().Entries();
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].caption, "Meldung");
  EXPECT_EQ(
      boxen[0].text.rfind("Wir möchten darauf hinweisen, dass wir die Gebühren für die MB´s", 0),
      0u);
  EXPECT_EQ(boxen[0].text.size(), 572u);
  ASSERT_EQ(m.Rufen("61,1"), 0);
  EXPECT_EQ(m.Text(1), "2");
}

}  // namespace
