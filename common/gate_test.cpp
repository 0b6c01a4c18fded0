#include "common/gate.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "officecore3/dates.h"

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
      "Die Größe des Büros 9.223.372.036.854.775.808 liegt nicht zwischen 0 und "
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
            "Der Umsatz 99.999.999.999,00 liegt nicht zwischen -999.999.999,99 und "
            "999.999.999,99. Es wurde nichts geändert.");
  EXPECT_EQ(
      kvi::ZahlLesen("", "Der Umsatz", kvi::kJederBetrag, kvi::WennLeer::Fehlt).Fehler().Text(),
      "Der Umsatz fehlt. Es wurde nichts geändert.");
}

}  // namespace
