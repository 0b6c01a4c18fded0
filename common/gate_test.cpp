#include "common/gate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "calljournal/file_journal.h"
#include "common/call.h"
#include "common/record.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/dates.h"
#include "officecore3/testing.h"
#include "winapi/clock.h"
#include "winapi/profile.h"
#include "winapi/registry.h"
#include "winapi/testing.h"

namespace {

using kvi::Mangel;

// The bad inputs that every reader is tried with, and what each reader answers: nullopt where
// the input passes (with the value in `wert`), else the reason of the refusal.
struct Fall {
  std::string eingabe;
  std::optional<Mangel> mangel;
  double wert = 0;
};

template <class T>
void Pruefen(const char* name, const std::vector<Fall>& faelle, auto lesen) {
  for (const Fall& f : faelle) {
    const kvi::Geprueft<T> g = lesen(f.eingabe);
    if (!f.mangel) {
      ASSERT_TRUE(g) << name << " \"" << f.eingabe << "\": " << g.Fehler().Text();
      EXPECT_DOUBLE_EQ(static_cast<double>(*g), f.wert) << name << " \"" << f.eingabe << "\"";
    } else {
      ASSERT_FALSE(g) << name << " \"" << f.eingabe << "\" passed";
      EXPECT_EQ(g.Fehler().mangel, *f.mangel) << name << " \"" << f.eingabe << "\"";
      EXPECT_TRUE(g.Fehler().Text().ends_with(" Es wurde nichts geändert.")) << name;
    }
  }
}

TEST(Gate, AmountsFromTexts) {
  Pruefen<double>(
      "Betrag",
      {{"abc", Mangel::kKeineZahl},
       {"1e300", Mangel::kKeineZahl},
       {"12,3,4", Mangel::kKeineZahl},
       {"-5", Mangel::kNegativ},
       {"999999999999", Mangel::kZuGross},
       {"1.000.000.000,00", Mangel::kZuGross},
       {"31.02.2024", Mangel::kKeineZahl},
       {"999.999.999,99", std::nullopt, 999'999'999.99},
       {"  1.234,50 ", std::nullopt, 1234.5},
       {"", std::nullopt, 0},
       {"     ", std::nullopt, 0}},
      [](const std::string& t) { return kvi::ZahlLesen(t, "Der Umsatz", kvi::kBetragAbNull); });
  // With a sign the law knows, -5 passes; a blank where a value is needed is refused.
  EXPECT_DOUBLE_EQ(*kvi::ZahlLesen("-5", "Der Betrag"), -5);
  EXPECT_EQ(
      kvi::ZahlLesen(" ", "Der Betrag", kvi::kJederBetrag, kvi::WennLeer::Fehlt).Fehler().mangel,
      Mangel::kFehlt);
  // A rate with its own bound.
  EXPECT_EQ(kvi::ZahlLesen("100,01", "Der Satz", kvi::kProzentsatz).Fehler().mangel,
            Mangel::kZuGross);
}

TEST(Gate, CountsFromTexts) {
  Pruefen<long>("Anzahl",
                {{"abc", Mangel::kKeineZahl},
                 {"1e300", Mangel::kKeineZahl},
                 {"12x", Mangel::kKeineZahl},
                 {"2,5", Mangel::kKeineZahl},
                 {"-5", Mangel::kNegativ},
                 {"0", Mangel::kZuKlein},
                 {"999999999999", Mangel::kZuGross},
                 {"99999999999999999999999", Mangel::kZuGross},
                 {"31.02.2024", Mangel::kKeineZahl},
                 {" 42 ", std::nullopt, 42},
                 {"+7", std::nullopt, 7},
                 {"", Mangel::kZuKlein}},
                [](const std::string& t) {
                  return kvi::AnzahlLesen(t, "Die Zahl der Auftraggeber", {1, 99});
                });
  EXPECT_EQ(*kvi::AnzahlLesen("", "Die Zahl"), 0);
}

// A count bounded only by what a long holds: read as a double, a number of 19 digits near the
// largest long rounds to 2^63, which no long holds, and is refused; the largest double below it
// passes whole, and so does the smallest long.
TEST(Gate, CountsAtTheEdgeOfALong) {
  const kvi::Zaehlbereich jedeLong{LONG_MIN, LONG_MAX};
  for (const char* text : {"9223372036854775807", "9223372036854775808", "-9223372036854777856"}) {
    const kvi::Geprueft<long> g = kvi::AnzahlLesen(text, "Die Größe", jedeLong);
    ASSERT_FALSE(g) << text;
    EXPECT_EQ(g.Fehler().mangel, text[0] == '-' ? Mangel::kZuKlein : Mangel::kZuGross) << text;
  }
  EXPECT_EQ(
      kvi::AnzahlLesen("9223372036854775807", "Die Größe des Büros", {0, LONG_MAX}).Fehler().Text(),
      "Die Größe des Büros 9223372036854775807 liegt nicht zwischen 0 und "
      "9.223.372.036.854.774.784. Es wurde nichts geändert.");
  EXPECT_EQ(*kvi::AnzahlLesen("9223372036854774784", "Die Größe", jedeLong),
            9'223'372'036'854'774'784L);
  EXPECT_EQ(*kvi::AnzahlLesen("-9223372036854775808", "Die Größe", jedeLong), LONG_MIN);
  EXPECT_EQ(kvi::AnzahlPruefen(0x1p63, "Die Größe", jedeLong).Fehler().mangel, Mangel::kZuGross);
  EXPECT_EQ(*kvi::AnzahlPruefen(-0x1p63, "Die Größe", jedeLong), LONG_MIN);
}

TEST(Gate, DatesFromTexts) {
  const unsigned short tag = KVI_Datum{}.KVI_DateToJulian(29, 2, 2024);
  Pruefen<unsigned short>("Datum",
                          {{"abc", Mangel::kKeinDatum},
                           {"1e300", Mangel::kKeinDatum},
                           {"-5", Mangel::kKeinDatum},
                           {"999999999999", Mangel::kKeinDatum},
                           {"31.02.2024", Mangel::kKeinDatum},
                           {"00.01.2024", Mangel::kKeinDatum},
                           {"29.02.2024", std::nullopt, static_cast<double>(tag)},
                           {"", std::nullopt, KVI_NO_DATE}},
                          [](const std::string& t) { return kvi::DatumLesen(t, "Das Datum"); });
  EXPECT_EQ(kvi::DatumLesen("", "Das Datum", kvi::WennLeer::Fehlt).Fehler().mangel, Mangel::kFehlt);
  EXPECT_EQ(kvi::DatumLesen("31.02.2024", "Das Datum").Fehler().Text(),
            "Das Datum \"31.02.2024\" ist kein gültiges Datum. Es wurde nichts geändert.");
}

TEST(Gate, FixedWidthTexts) {
  EXPECT_EQ(*kvi::TextLesen("Meier  ", "Der Name", 5), "Meier");
  EXPECT_EQ(*kvi::TextLesen(std::string("Abc\0xyz", 7), "Der Name", 3), "Abc");
  const auto lang = kvi::TextLesen("Meiers", "Der Name", 5);
  ASSERT_FALSE(lang);
  EXPECT_EQ(lang.Fehler().mangel, Mangel::kZuLang);
  EXPECT_EQ(lang.Fehler().Text(),
            "Der Name \"Meiers\" ist länger als 5 Zeichen. Es wurde nichts geändert.");
  for (const char* t : {"abc", "1e300", "-5", "999999999999", "31.02.2024"})
    EXPECT_TRUE(kvi::TextLesen(t, "Der Text", 12)) << t;
  EXPECT_EQ(*kvi::TextLesen("", "Der Text", 3), "");
  EXPECT_EQ(kvi::TextLesen("  ", "Der Text", 3, kvi::WennLeer::Fehlt).Fehler().mangel,
            Mangel::kFehlt);
}

TEST(Gate, ValuesAlreadyHeld) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(kvi::ZahlPruefen(nan, "Der Betrag").Fehler().mangel, Mangel::kNichtEndlich);
  EXPECT_EQ(kvi::ZahlPruefen(HUGE_VAL, "Der Betrag").Fehler().mangel, Mangel::kNichtEndlich);
  EXPECT_EQ(kvi::ZahlPruefen(1e300, "Der Betrag").Fehler().mangel, Mangel::kZuGross);
  EXPECT_EQ(kvi::ZahlPruefen(-5, "Der Wert", kvi::kBetragAbNull).Fehler().Text(),
            "Der Wert -5,00 liegt nicht zwischen 0,00 und 999.999.999,99. Es wurde nichts "
            "geändert.");
  EXPECT_EQ(kvi::AnzahlPruefen(2.5, "Die Zahl").Fehler().mangel, Mangel::kKeineZahl);
  EXPECT_EQ(kvi::AnzahlPruefen(120, "Die Zahl der Abschriften", {0, 99}).Fehler().Text(),
            "Die Zahl der Abschriften 120 liegt nicht zwischen 0 und 99. Es wurde nichts "
            "geändert.");
}

TEST(Gate, RowsAndItems) {
  const std::string zeile = "Miete     abc       -5,00     31.02.2024";
  EXPECT_EQ(kvi::ZeilenZahl(zeile, {10, 10}, "Der Betrag").Fehler().mangel, Mangel::kKeineZahl);
  EXPECT_DOUBLE_EQ(*kvi::ZeilenZahl(zeile, {20, 10}, "Der Betrag"), -5);
  EXPECT_EQ(kvi::ZeilenDatum(zeile, {30, 10}, "Das Datum").Fehler().mangel, Mangel::kKeinDatum);
  EXPECT_DOUBLE_EQ(*kvi::ZeilenZahl(zeile, {60, 10}, "Der Betrag"), 0);  // beyond the row
  EXPECT_EQ(kvi::ZeilenAnzahl(zeile, {0, 10}, "Die Zahl").Fehler().mangel, Mangel::kKeineZahl);
  // A number whose field runs into the next one: the digits that open it.
  const std::string eng = " 00004711abc 815";
  EXPECT_EQ(*kvi::ZeilenAnzahlVorn(eng, {0, 16}, "Die Zahl"), 4711);
  EXPECT_EQ(*kvi::ZeilenAnzahlVorn(" -12 13", {0, 7}, "Die Zahl", kvi::kJedeNummer), -12);
  EXPECT_EQ(*kvi::ZeilenAnzahlVorn("    ", {0, 4}, "Die Zahl"), 0);
  for (const char* falsch : {"abc 12", "-x", "x1"})
    EXPECT_FALSE(kvi::ZeilenAnzahlVorn(falsch, {0, 6}, "Die Zahl")) << falsch;
  EXPECT_EQ(kvi::ZeilenAnzahlVorn("abc 12", {0, 6}, "Die Zahl").Fehler().Text(),
            "Die Zahl \"abc 12\" ist keine Zahl. Es wurde nichts geändert.");

  const kvi::Args args("1,abc,12,,31.02.2024");
  EXPECT_EQ(kvi::PostenZahl(args, 1, "Der Betrag").Fehler().mangel, Mangel::kKeineZahl);
  EXPECT_EQ(*kvi::PostenAnzahl(args, 2, "Die Zahl"), 12);
  EXPECT_DOUBLE_EQ(*kvi::PostenZahl(args, 3, "Der Betrag"), 0);
  EXPECT_EQ(kvi::PostenZahl(args, 9, "Der Betrag", kvi::kJederBetrag, kvi::WennLeer::Fehlt)
                .Fehler()
                .mangel,
            Mangel::kFehlt);
  EXPECT_EQ(kvi::PostenDatum(args, 4, "Das Datum").Fehler().mangel, Mangel::kKeinDatum);
}

TEST(Gate, LiteralItemsAsTheFrameReadsThem) {
  struct {
    const char* text;
    long wert;
  } const faelle[] = {{"15", 15}, {" -3,1", -3}, {"7abc", 7},
                      {"abc", 0}, {"", 0},       {"99999999999999999999999", LONG_MAX}};
  for (const auto& f : faelle) EXPECT_EQ(kvi::LiteralZahl(f.text), f.wert) << f.text;
}

TEST(Gate, ColumnWriterAnswersARefusalInsteadOfStars) {
  struct {
    double wert;
    int breite;
    const char* text;  // null: refused
  } const faelle[] = {
      {1234.5, 12, "    1.234,50"},
      {999'999'999.99, 12, "999999999,99"},  // the points go first
      {-99'999'999.99, 12, "-99999999,99"},
      {999'999'999'999.99, 12, nullptr},
      {-999'999'999.99, 12, nullptr},
      {std::numeric_limits<double>::quiet_NaN(), 12, nullptr},
      {100, 5, "100,0"},
  };
  for (const auto& f : faelle) {
    const auto g = kvi::SpaltenZahl(f.wert, f.breite, f.breite == 5 ? 1 : 2, "Der Betrag");
    if (f.text) {
      ASSERT_TRUE(g) << f.wert;
      EXPECT_EQ(*g, f.text);
    } else {
      ASSERT_FALSE(g) << f.wert << ": " << *g;
    }
  }
  EXPECT_EQ(kvi::SpaltenZahl(999'999'999'999.99, 12, 2, "Der Betrag").Fehler().Text(),
            "Der Betrag 999.999.999.999,99 passt nicht in die 12 Zeichen seiner Spalte. Es wurde "
            "nichts geändert.");
  std::string zeile = "abc";
  EXPECT_TRUE(kvi::ZeilenZahlSetzen(zeile, {5, 12}, 1e15, "Der Betrag"));
  EXPECT_EQ(zeile, "abc");
  EXPECT_FALSE(kvi::ZeilenZahlSetzen(zeile, {5, 6}, 12.5, "Der Betrag"));
  EXPECT_EQ(zeile, "abc   12,50");
}

TEST(Gate, MessagesNameTheInput) {
  EXPECT_EQ(kvi::ZahlLesen(" abc ", "Der Umsatz").Fehler().Text(),
            "Der Umsatz \"abc\" ist keine Zahl. Es wurde nichts geändert.");
  EXPECT_EQ(kvi::ZahlLesen("99.999.999.999", "Der Umsatz").Fehler().Text(),
            "Der Umsatz 99.999.999.999 liegt nicht zwischen -999.999.999,99 und "
            "999.999.999,99. Es wurde nichts geändert.");
  // A refused figure is shown as it was typed: the nearest double of these digits would show
  // ",98".
  EXPECT_EQ(kvi::ZahlLesen("99.999.999.999.999,99", "Der Umsatz").Fehler().eingabe,
            "99.999.999.999.999,99");
  EXPECT_EQ(kvi::AnzahlLesen("-5", "Die Zahl", {0, 3}).Fehler().eingabe, "-5");
  // A value that was not typed and lies beyond every range is shown briefly, not as the 300
  // digits of a huge double; one within reach is shown whole.
  struct Fall {
    double wert;
    kvi::Zahlgrenzen grenzen;
    int dezimalen;  // 0: read as a count
    const char* gezeigt;
  };
  for (const Fall& f : {
           Fall{1e308, kvi::kJederBetrag, 2, "über 999.999.999,99"},
           Fall{-1e308, kvi::kJederBetrag, 2, "unter -999.999.999,99"},
           Fall{1e300, kvi::kProzentsatz, 2, "über 999.999.999,99"},
           Fall{1e20, {0, 3}, 0, "über 999.999.999"},
           Fall{1e20, {0, INT32_MAX}, 0, "über 2.147.483.647"},
           Fall{5e12, kvi::kJederBetrag, 2, "5.000.000.000.000,00"},
           Fall{-7, kvi::kBetragAbNull, 2, "-7,00"},
       }) {
    const kvi::Ablehnung a = f.dezimalen == 0
                                 ? kvi::AnzahlPruefen(f.wert, "Die Zahl",
                                                      {static_cast<long>(f.grenzen.kleinste),
                                                       static_cast<long>(f.grenzen.groesste)})
                                       .Fehler()
                                 : kvi::ZahlPruefen(f.wert, "Der Betrag", f.grenzen).Fehler();
    EXPECT_EQ(a.eingabe, f.gezeigt) << f.wert;
    EXPECT_LT(a.Text().size(), 120u) << a.Text();
  }
  EXPECT_EQ(
      kvi::ZahlLesen("", "Der Umsatz", kvi::kJederBetrag, kvi::WennLeer::Fehlt).Fehler().Text(),
      "Der Umsatz fehlt. Es wurde nichts geändert.");
}

// What a clerk legitimately enters passes its kind's bound; what lies beyond it is refused.
TEST(Gate, KindsPassWhatTheLawKnowsAndRefuseTheRest) {
  using kvi::Gebuehrenrecht;
  struct Fall {
    const char* text;
    kvi::Zahlgrenzen grenzen;
    std::optional<double> wert;  // none: refused
  };
  const Fall faelle[] = {
      {"999.999.999,99", kvi::kBetragAbNull, 999'999'999.99},
      {"1.234.567,89", kvi::kBetragAbNull, 1'234'567.89},  // thousands points as the mask shows
      {"   ", kvi::kBetragAbNull, 0},                      // a blank field
      {"-250,00", kvi::kJederBetrag, -250},                // a payment row, a credit, a reversal
      {"-999.999.999,99", kvi::kJederBetrag, -999'999'999.99},
      {"-0,01", kvi::kBetragAbNull, std::nullopt},  // a payout, a capital: no negative
      {"19", kvi::kMwstSatz, 19},
      {"0", kvi::kMwstSatz, 0},
      {"10000000000000000000000000", kvi::kMwstSatz, std::nullopt},
      {"100,01", kvi::kMwstSatz, std::nullopt},
      {"0", kvi::kProzentsatz, 0},  // a liability quota of 0
      {"1000", kvi::kProzentsatz, std::nullopt},
      {"-10", kvi::kProzentsatz, std::nullopt},
      {"1,3", kvi::Gebuehrensatz(Gebuehrenrecht::kRvg), 1.3},
      {"2,5", kvi::Gebuehrensatz(Gebuehrenrecht::kRvg), 2.5},
      {"-1,30", kvi::Gebuehrensatz(Gebuehrenrecht::kRvg), std::nullopt},
      {"1.000", kvi::Gebuehrensatz(Gebuehrenrecht::kRvg), std::nullopt},
      {"-1,30", kvi::GutschriftGebuehrensatz(Gebuehrenrecht::kRvg), -1.3},  // a credited fee
      {"20", kvi::Gebuehrensatz(Gebuehrenrecht::kBrago), 20},               // tenths
      {"13", kvi::Gebuehrensatz(Gebuehrenrecht::kKostO), 13},
      {"2,0", kvi::Gebuehrensatz(Gebuehrenrecht::kGnotkg), 2},
      {"2,1", kvi::Gebuehrensatz(Gebuehrenrecht::kGnotkg), std::nullopt},
      {"5,0", kvi::Gebuehrensatz(Gebuehrenrecht::kGerichtskosten), 5},
      {"40", kvi::Gebuehrensatz(Gebuehrenrecht::kStBGebV), 40},
  };
  for (const Fall& f : faelle) {
    const kvi::Geprueft<double> g = kvi::ZahlLesen(f.text, "Der Wert", f.grenzen);
    if (f.wert) {
      ASSERT_TRUE(g) << f.text << ": " << g.Fehler().Text();
      EXPECT_DOUBLE_EQ(*g, *f.wert) << f.text;
    } else {
      EXPECT_FALSE(g) << f.text;
    }
  }
  // The parts of a share and of a date are whole numbers within their own bounds.
  struct Teil {
    const char* text;
    kvi::Zaehlbereich bereich;
    bool gilt;
  };
  const Teil teile[] = {
      {"1", kvi::kAnteilZaehler, true},
      {"0", kvi::kAnteilZaehler, true},
      {"2147483648", kvi::kAnteilZaehler, false},
      {"0", kvi::kAnteilNenner, false},
      {"3", kvi::kAnteilNenner, true},
      {"1,5", kvi::kAnteilZaehler, false},
      {"29", kvi::kTagImMonat, true},
      {"32", kvi::kTagImMonat, false},
      {"0", kvi::kMonatImJahr, false},
      {"12", kvi::kMonatImJahr, true},
      {"2024", kvi::kJahreszahl, true},
      {"24", kvi::kJahreszahl, false},
      {"99", kvi::kJahrZweistellig, true},
      {"100", kvi::kJahrZweistellig, false},
  };
  for (const Teil& t : teile)
    EXPECT_EQ(static_cast<bool>(kvi::AnzahlLesen(t.text, "Der Teil", t.bereich)), t.gilt) << t.text;
  EXPECT_TRUE(kvi::DatumLesen("29.02.2024", "Das Datum"));
}

// The digits that open a code, and a field of a fixed number of digits read whole.
TEST(Gate, Digits) {
  struct {
    const char* text;
    std::size_t hoechstens;
    long wert;
    std::size_t stellen;  // 0: none
  } const anfaenge[] = {
      {"12 Name", 3, 12, 2}, {"0071x", 3, 7, 3},
      {"x12", 3, 0, 0},      {" 12", 3, 0, 0},
      {"", 3, 0, 0},         {"99999999999999999999", 40, 999'999'999'999'999'999, 18}};
  for (const auto& a : anfaenge) {
    const auto z = kvi::ZiffernAmAnfang(a.text, a.hoechstens);
    if (a.stellen == 0) {
      EXPECT_FALSE(z) << a.text;
    } else {
      ASSERT_TRUE(z) << a.text;
      EXPECT_EQ(z->wert, a.wert) << a.text;
      EXPECT_EQ(z->stellen, a.stellen) << a.text;
    }
  }
  EXPECT_EQ(*kvi::ZiffernLesen("07", 2, "Das Jahr", kvi::kJahrZweistellig), 7);
  for (const char* falsch : {"ab", "2 ", " 2", "", "-1"})
    EXPECT_EQ(kvi::ZiffernLesen(falsch, 2, "Das Jahr").Fehler().mangel, Mangel::kKeineZahl)
        << falsch;
  // A claim number of four digits in a field of three is no number of three digits.
  EXPECT_FALSE(kvi::ZiffernLesen("1234", 3, "Die Nummer"));
  EXPECT_EQ(*kvi::ZiffernLesen("123", 3, "Die Nummer"), 123);
}

// A column read refuses a number that runs on past either end of its column.
TEST(Gate, ColumnReadSeesANumberRunningPastItsColumn) {
  const kvi::Spalte betrag{10, 12};
  const std::string zu = "Schaden999.999.999.999,00 EUR";  // 18 characters ending at column 22
  const kvi::Geprueft<double> g = kvi::ZeilenZahlBegrenzt(zu, betrag, "Der Schaden");
  ASSERT_FALSE(g);
  EXPECT_EQ(g.Fehler().Text(),
            "Der Schaden 999.999.999.999,00 passt nicht in die 12 Zeichen seiner Spalte. Es "
            "wurde nichts geändert.");
  struct {
    std::string zeile;
    std::optional<double> wert;
  } const faelle[] = {
      {"Schaden   999999999,99 EUR", 999'999'999.99},
      {"Schaden 01    1.234,50 EUR", 1234.5},       // a digit of the field before, a blank between
      {"Schaden     1.234,5012345", std::nullopt},  // runs on behind
      {"Schaden-999999999,99", std::nullopt},       // its sign stands before the column
      {"Schaden", 0},
  };
  for (const auto& f : faelle) {
    const auto z = kvi::ZeilenZahlBegrenzt(f.zeile, betrag, "Der Schaden");
    if (f.wert) {
      ASSERT_TRUE(z) << f.zeile << ": " << z.Fehler().Text();
      EXPECT_DOUBLE_EQ(*z, *f.wert) << f.zeile;
    } else {
      EXPECT_FALSE(z) << f.zeile;
    }
  }
}

// The mask writer takes the field's length from the field: a text that fits is written (without
// its points when only that fits), one that does not is refused and the field keeps its text.
TEST(Gate, MaskWriterNeverCutsAnAmount) {
  CKVI_Window mask;
  mask.AddField(5, FieldKind::Text, 11);
  mask.AddField(6, FieldKind::Text);  // no length: takes any text
  struct {
    double wert;
    int breite;
    const char* text;  // null: refused, the field keeps "alt"
  } const faelle[] = {
      {1234.5, 0, "1.234,50"},
      {1234.5, 11, "   1.234,50"},
      {12'345'678.91, 11, "12345678,91"},
      {-1'234'567.89, 0, "-1234567,89"},
      {999'999'999.99, 11, nullptr},
      {std::numeric_limits<double>::quiet_NaN(), 11, nullptr},
  };
  for (const auto& f : faelle) {
    kvi::WriteText(&mask, 0, 5, "alt");
    const kvi::Einwand e = kvi::MaskenZahlSchreiben(&mask, 0, 5, f.wert, "Der Anteil", 2, f.breite);
    EXPECT_EQ(kvi::ReadText(&mask, 0, 5, 40), f.text ? f.text : "alt") << f.wert;
    EXPECT_EQ(static_cast<bool>(e), f.text == nullptr) << f.wert;
  }
  EXPECT_EQ(kvi::MaskenZahlSchreiben(&mask, 0, 5, 999'999'999.99, "Der Anteil")->Text(),
            "Der Anteil 999.999.999,99 passt nicht in die 11 Zeichen seines Feldes. Es wurde "
            "nichts geändert.");
  EXPECT_FALSE(kvi::MaskenZahlSchreiben(&mask, 0, 6, 999'999'999.99, "Der Anteil"));
  EXPECT_EQ(kvi::ReadText(&mask, 0, 6, 40), "999.999.999,99");
  EXPECT_FALSE(kvi::MaskenZahlSchreiben(&mask, 0, 77, 1, "Der Anteil"));  // no such field

  // The width sizes the text: beyond the widest text (64 characters) it is refused before any
  // text is made, at once also for the widest width there is; within it the text is padded at
  // most to the field's length.
  for (const auto& [feld, breite] : {std::pair{5, 65}, {5, INT32_MAX}, {6, 65}, {6, INT32_MAX}}) {
    kvi::WriteText(&mask, 0, feld, "alt");
    const kvi::Einwand e = kvi::MaskenZahlSchreiben(&mask, 0, feld, 1.5, "Der Anteil", 2, breite);
    ASSERT_TRUE(e) << breite;
    EXPECT_EQ(e->mangel, Mangel::kZuGross);
    EXPECT_EQ(e->groesste, kvi::kHoechsteTextbreite);
    EXPECT_EQ(kvi::ReadText(&mask, 0, feld, 40), "alt");
  }
  EXPECT_FALSE(kvi::MaskenZahlSchreiben(&mask, 0, 6, 1.5, "Der Anteil", 2, 64));
  EXPECT_EQ(kvi::ReadText(&mask, 0, 6, 80), std::string(60, ' ') + "1,50");
  EXPECT_FALSE(kvi::MaskenZahlSchreiben(&mask, 0, 5, 1.5, "Der Anteil", 2, 64));
  EXPECT_EQ(kvi::ReadText(&mask, 0, 5, 80), std::string(7, ' ') + "1,50");
  // A text of the caller's own form: whole, or refused when it is longer than the field.
  EXPECT_FALSE(
      kvi::MaskenZahltextSchreiben(&mask, 0, 5, "12345678,91", 12'345'678.91, "Der Anteil"));
  EXPECT_EQ(kvi::ReadText(&mask, 0, 5, 40), "12345678,91");
  EXPECT_EQ(
      kvi::MaskenZahltextSchreiben(&mask, 0, 5, "-999999999,99", -999'999'999.99, "Der Anteil")
          ->mangel,
      Mangel::kFeldZuKurz);
  EXPECT_EQ(kvi::ReadText(&mask, 0, 5, 40), "12345678,91");

  // The same through the items of a call, and the kind readers of its fields.
  mask.AddField(7, FieldKind::Double).doubleValue = 2147483648.0;
  mask.AddField(8, FieldKind::Long).longValue = 4711;
  const kvi::Aufruf a(&mask, kvi::Args("5,7,8"));
  EXPECT_FALSE(kvi::MaskenZahlSchreiben(a, 0, 0, 12.5, "Der Anteil"));
  EXPECT_EQ(kvi::ReadText(&mask, 0, 5, 40), "12,50");
  EXPECT_EQ(kvi::MaskenGanzzahl(a, 1, 0, "Der Zähler", kvi::kAnteilZaehler).Fehler().mangel,
            Mangel::kZuGross);
  EXPECT_EQ(kvi::MaskenZahl(a, 1, 0, "Der Satz", kvi::kMwstSatz).Fehler().mangel, Mangel::kZuGross);
  EXPECT_EQ(kvi::MaskenKennzahl(a, 2, 0), 4711);
  EXPECT_EQ(*kvi::MaskenAnzahl(a, 2, 0, "Die Zahl"), 4711);
  mask.Field(7)->doubleValue = 1.5;
  EXPECT_EQ(kvi::MaskenGanzzahl(&mask, 0, 7, "Der Zähler").Fehler().mangel, Mangel::kKeineZahl);
}

// A value of a record that is no amount is refused with the table and the record named.
TEST(Gate, RecordValuesNameTheirRecord) {
  kvi::testing::TestOffice office;
  CKVI_Window mask(office.Db());
  kvi::Record mahn(&mask, "MAHN", "MAHNSA", 0);
  mahn.Clear();
  mahn.ZeroIntegerFields();
  constexpr int kBetrag = 96;  // a double of the dunning record
  mahn.SetDouble(kBetrag, std::numeric_limits<double>::quiet_NaN());
  const kvi::Geprueft<double> nan =
      kvi::SatzZahl(mahn, kBetrag, "Der Betrag", kvi::kJederBetrag, "Mahnung 17");
  ASSERT_FALSE(nan);
  EXPECT_EQ(nan.Fehler().Text(),
            "Der Datensatz MAHN (Mahnung 17) ist beschädigt: Der Betrag ist keine endliche "
            "Zahl. Es wurde nichts geändert.");
  mahn.SetDouble(kBetrag, 1e300);
  const kvi::Ablehnung gross = kvi::SatzZahl(mahn, kBetrag, "Der Betrag").Fehler();
  EXPECT_EQ(gross.mangel, Mangel::kZuGross);
  EXPECT_EQ(gross.Text(),
            "Der Datensatz MAHN ist beschädigt: Der Betrag über 999.999.999,99 liegt nicht "
            "zwischen -999.999.999,99 und 999.999.999,99. Es wurde nichts geändert.");
  mahn.SetDouble(kBetrag, -12.5);
  EXPECT_DOUBLE_EQ(*kvi::SatzZahl(mahn, kBetrag, "Der Betrag"), -12.5);
  EXPECT_EQ(kvi::SatzZahl(mahn, kBetrag, "Der Betrag", kvi::kBetragAbNull).Fehler().mangel,
            Mangel::kNegativ);
  mahn.SetLong(64, -3);  // a 32-bit field
  EXPECT_EQ(kvi::SatzAnzahl(mahn, 64, "Die Zahl").Fehler().satz, "MAHN");
  EXPECT_EQ(kvi::SatzKennzahl(mahn, 64), -3);

  // Number fields of one, two or four bytes that a layout names, and 16-bit hundredths.
  TRECORDFIELD vier{};
  vier.offset = 64;
  vier.length = 4;
  TRECORDFIELD zwei = vier;
  zwei.length = 2;
  EXPECT_EQ(kvi::SatzKennzahl(mahn, vier), -3);
  EXPECT_EQ(kvi::SatzKennzahl(mahn, zwei), 0xFFFD);
  EXPECT_EQ(*kvi::SatzAnzahl(mahn, zwei, "Die Zahl"), 0xFFFD);
  EXPECT_EQ(kvi::SatzAnzahl(mahn, vier, "Die Zahl", kvi::kJedeAnzahl, "Mahnung 17").Fehler().Text(),
            "Der Datensatz MAHN (Mahnung 17) ist beschädigt: Die Zahl -3 liegt nicht zwischen 0 "
            "und 2.147.483.647. Es wurde nichts geändert.");
  mahn.SetWord(64, 1900);
  EXPECT_EQ(kvi::SatzWortKennzahl(mahn, 64), 1900);
  EXPECT_DOUBLE_EQ(*kvi::SatzHundertstel(mahn, 64, "Der Satz", kvi::kMwstSatz), 19.0);
  mahn.SetWord(64, 0xFFFF);
  EXPECT_EQ(kvi::SatzHundertstel(mahn, 64, "Der Umsatzsteuersatz", kvi::kMwstSatz).Fehler().Text(),
            "Der Datensatz MAHN ist beschädigt: Der Umsatzsteuersatz 655,35 liegt nicht zwischen "
            "0,00 und 100,00. Es wurde nichts geändert.");
  EXPECT_DOUBLE_EQ(
      *kvi::SatzHundertstel(mahn, 64, "Der Basiszins", {-100, 100}, {}, kvi::Vorzeichen::kMit),
      -0.01);
  const char roh[4] = {'\x10', '\x27', 0, 0};  // 10000 in two bytes, then zeros
  EXPECT_EQ(*kvi::GespeicherteAnzahl(std::string_view(roh, 2), "Die Zahl", {0, 10000}, "X"), 10000);
  EXPECT_EQ(
      kvi::GespeicherteAnzahl(std::string_view(roh, 4), "Die Zahl", {0, 9999}, "X").Fehler().satz,
      "X");
  EXPECT_EQ(kvi::GespeicherteKennzahl(std::string_view(roh, 4)), 10000);
  EXPECT_DOUBLE_EQ(
      *kvi::GespeicherteHundertstel(std::string_view(roh, 2), "Der Satz", kvi::kMwstSatz, "X"),
      100.0);

  // A double of a buffer that is no record.
  std::string puffer(8, '\0');
  const double unendlich = HUGE_VAL;
  std::memcpy(puffer.data(), &unendlich, sizeof unendlich);
  EXPECT_EQ(kvi::GespeicherteZahl(puffer, "Der Betrag", kvi::kJederBetrag, "ZVKONST", "Zeile 3")
                .Fehler()
                .Text(),
            "Der Datensatz ZVKONST (Zeile 3) ist beschädigt: Der Betrag ist keine endliche Zahl. "
            "Es wurde nichts geändert.");
  EXPECT_DOUBLE_EQ(*kvi::GespeicherteZahl("abc", "Der Betrag", kvi::kJederBetrag, "X"), 0);
}

// Integers of ini files and of the registry are read whole and held to their bound.
TEST(Gate, IniAndRegistryIntegers) {
  kvi::testing::TestRoot root;
  root.Put("sys.ini",
           "[Parameters]\nLastOfficeNumber=2147483647\nZwei=2\nText=abc\nLeer=\nHalb=12x\n");
  struct {
    const char* key;
    std::optional<long> wert;
  } const faelle[] = {
      {"LastOfficeNumber", std::nullopt},
      {"Zwei", 2},
      {"Text", std::nullopt},
      {"Leer", 5},
      {"Fehlt", 5},
      {"Halb", std::nullopt},
  };
  for (const auto& f : faelle) {
    const kvi::Geprueft<long> g =
        kvi::ProfilAnzahl("Parameters", f.key, 5, "\\sys.ini", "Die letzte Büronummer", {0, 999});
    EXPECT_EQ(static_cast<bool>(g), f.wert.has_value()) << f.key;
    if (g && f.wert) {
      EXPECT_EQ(*g, *f.wert) << f.key;
    }
  }

  // While another workstation's call writes the ini file, its value is not taken for missing.
  kvi::SetClock(
      kvi::LocalTime{std::chrono::sys_days{std::chrono::year{2024} / 5 / 7}.time_since_epoch()});
  {
    kvi::testing::OtherProcess andere;
    ASSERT_TRUE(andere.Start([] {
      kvi::dateijournal::Begin("", nullptr);
      WritePrivateProfileStringA("Parameters", "Zwei", "3", "\\sys.ini");
    }));
    const kvi::Geprueft<long> g =
        kvi::ProfilAnzahl("Parameters", "Fehlt", 5, "\\sys.ini", "Die letzte Büronummer", {0, 999});
    ASSERT_FALSE(g);
    EXPECT_EQ(g.Fehler().mangel, kvi::Mangel::kNichtZuLesen);
  }
  kvi::ResetClock();

  root.Put("registry.txt",
           "[HKEY_CURRENT_USER\\Software\\Formulare]\r\n"
           "\"Kopien\"=dword:00000003\r\n"
           "\"Text\"=sz:abc\r\n"
           "\"Zahl\"=sz:12\r\n"
           "\"Gross\"=dword:7fffffff\r\n"
           "\"Daten\"=hex(3):01,ff\r\n");
  const char* const schluessel = "Software\\Formulare";
  const auto lesen = [&](const char* name) {
    return kvi::RegistryAnzahl(HKEY_CURRENT_USER, schluessel, name, 1, "Die Zahl der Kopien",
                               {1, 99});
  };
  EXPECT_EQ(*lesen("Kopien"), 3);
  EXPECT_EQ(*lesen("Zahl"), 12);
  EXPECT_EQ(*lesen("Fehlt"), 1);
  EXPECT_EQ(
      *kvi::RegistryAnzahl(HKEY_CURRENT_USER, "Software\\Fehlt", "Kopien", 1, "Die Zahl", {1, 99}),
      1);
  EXPECT_EQ(lesen("Text").Fehler().mangel, Mangel::kKeineZahl);
  EXPECT_EQ(lesen("Gross").Fehler().mangel, Mangel::kZuGross);
  EXPECT_EQ(lesen("Daten").Fehler().mangel, Mangel::kKeineZahl);
}

// Amounts for files that leave the office: never "inf", "nan" or beyond the largest amount.
TEST(Gate, AmountTextsForFiles) {
  EXPECT_EQ(*kvi::AusgabeZahl(-12.5, 2, "Der Betrag"), "-12,50");
  EXPECT_EQ(*kvi::AusgabeZahl(1234567.891, 2, "Der Betrag", kvi::kJederBetrag, true), "1234567,89");
  EXPECT_EQ(*kvi::AusgabeZahl(1234567.891, 2, "Der Betrag"), "1.234.567,89");
  for (double falsch : {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN(), 1e45})
    EXPECT_FALSE(kvi::AusgabeZahl(falsch, 2, "Der Betrag")) << falsch;
  EXPECT_EQ(kvi::AusgabeZahl(-5, 2, "Die Summe", kvi::kBetragAbNull).Fehler().mangel,
            Mangel::kNegativ);
}

}  // namespace

namespace {

// The fixed-point rounding of an amount rounds once on the decimal value, halves away from zero:
// "%.2f" gave 0,12 for 0,125 (the tie of a binary-exact half went to the even digit) and 1,00 for
// 1,005 (its double lies below the half).
TEST(Gate, FixedPointRoundingOnTheDecimalValue) {
  struct Case {
    double wert;
    int dezimalen;
    double erwartet;
  } cases[] = {{0.125, 2, 0.13},       {1.005, 2, 1.01}, {-0.125, 2, -0.13},
               {1000.125, 2, 1000.13}, {2.344, 2, 2.34}, {7.25, 1, 7.3}};
  for (const Case& c : cases)
    EXPECT_EQ(kvi::FestkommaWert(c.wert, c.dezimalen), c.erwartet) << c.wert;
  EXPECT_TRUE(std::isnan(kvi::FestkommaWert(std::nan(""), 2)));
}

}  // namespace
