/*
 * Pins the byte layout of a cost sheet line and the behaviour of the functions that read, search
 * and interpret such lines. Lines come from KostenBlattZeileBilden, mostly through Gebildet, and
 * are compared whole with strings that Linie assembles from pieces at given columns, so a stray
 * character anywhere in the line fails the test. The search tests fill a list box with rows that
 * carry only a code. The others check fee kinds, catalogue names, region factors and the reading
 * back of columns. No test depends on another: each builds its own lines and lists.
 */
#include "sheetcore/sheet_line/cost_sheet_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sheetcore/sheet_line/line_testing.h"

using namespace kvi;
using kvi::testing::Linie;

namespace {

// Builds a line on `text` and returns it for comparison. The terminator is checked before c_str()
// is used, since the conversion to std::string reads up to the first NUL. A refused amount leaves
// by exception, so the expected 0 covers only steps that were carried out.
std::string Gebildet(const std::string& text, double betrag, const char* kennung, const char* zeile,
                     const char* art, const char* waehrung, double betragDM) {
  KostenBlattZeile line(text);
  EXPECT_EQ(0, KostenBlattZeileBilden(line, betrag, kennung, zeile, art, waehrung, betragDM));
  EXPECT_EQ('\0', line.text[kZeilenLaenge]);
  return line.c_str();
}

TEST(KostenBlattZeileBilden, AmountLineByteExact) {
  // The whole line written out: text, amount 50-61, currency 62-65, code 75-79, row 80.
  std::string expected = std::string("Prozessgebühr") + std::string(37, ' ') + "    1.234,50" +
                         " EUR" + std::string(9, ' ') + "aGEBU0" + std::string(69, ' ');
  // 13 + 37 characters reach column 50, the amount takes 12, " EUR" 4, the gap 9, code and row 6,
  // the tail 69: 150 in all. The sum holds only if "ü" is a single byte; in a two-byte encoding
  // the size would be 151 and the test stops here.
  ASSERT_EQ(150u, expected.size());
  EXPECT_EQ(expected, Gebildet("Prozessgebühr", 1234.5, "aGEBU", "0", "BETRAG", "EUR", 0));
}

TEST(KostenBlattZeileBilden, Kinds) {
  struct Case {
    const char* name;
    double betrag;
    const char* kennung;
    const char* zeile;
    const char* art;
    const char* waehrung;
    double betragDM;
    std::string expected;
  };
  // Amounts are 12 wide from column 50, values 16 wide from column 30. The DM copies adjoin: a
  // value's takes 120 to 135, an amount's begins at 136. A copy needs currency EUR and a DM figure
  // other than 0. Underlines span figure, blank and currency: 12 + 1 + 2 = 15 for DM, 12 + 1 + 3 =
  // 16 for EUR. In the last case "12.345.678,90" needs 13 characters, so the points are dropped
  // and the 11 that remain are right-aligned.
  const std::vector<Case> cases = {
      {"amount DM", 250, "aPOST", "0", "BETRAG", "DM", 99,
       Linie({{50, "      250,00 DM"}, {75, "aPOST0"}})},
      {"amount EUR with DM copy", 10.02, "aGEBU", "1", "BETRAG", "EUR", 19.6,
       Linie({{50, "       10,02 EUR"}, {75, "aGEBU1"}, {136, "       19,60"}})},
      {"amount EUR, DM figure 0: no copy", 10.02, "aGEBU", "0", "BETRAG", "EUR", 0,
       Linie({{50, "       10,02 EUR"}, {75, "aGEBU0"}})},
      {"negative amount", -80, "sZAHL", "0", "BETRAG", "EUR", 0,
       Linie({{50, "      -80,00 EUR"}, {75, "sZAHL0"}})},
      {"value EUR with DM copy", 5112.92, "_WERT", "0", "WERT", "EUR", 10000,
       Linie({{30, "        5.112,92 EUR"}, {75, "_WERT0"}, {120, "       10.000,00"}})},
      {"value EUR, DM figure 0", 5000, "_WERT", "0", "WERT", "EUR", 0,
       Linie({{30, "        5.000,00 EUR"}, {75, "_WERT0"}})},
      {"value DM never copies", 5000, "_WERT", "0", "WERT", "DM", 10000,
       Linie({{30, "        5.000,00 DM"}, {75, "_WERT0"}})},
      {"single underline DM: 15", 0, "ENDSU", "1", "LINE1", "DM", 0,
       Linie({{50, std::string(15, '-')}, {75, "ENDSU1"}})},
      {"single underline EUR: 16", 0, "ENDSU", "1", "LINE1", "EUR", 0,
       Linie({{50, std::string(16, '-')}, {75, "ENDSU1"}})},
      {"double underline DM", 0, "ENDSU", "3", "LINE2", "DM", 0,
       Linie({{50, std::string(15, '=')}, {75, "ENDSU3"}})},
      {"double underline EUR", 0, "GESAM", "2", "LINE2", "EUR", 0,
       Linie({{50, std::string(16, '=')}, {75, "GESAM2"}})},
      {"empty row: no number", 123, "_LEER", "0", "LEER", "EUR", 5, Linie({{75, "_LEER0"}})},
      {"six-character code fills 80, row ignored", 1, "aGEBU2", "7", "BETRAG", "EUR", 0,
       Linie({{50, "        1,00 EUR"}, {75, "aGEBU2"}})},
      {"longer code: first five", 1, "aGEBUXY", "4", "BETRAG", "EUR", 0,
       Linie({{50, "        1,00 EUR"}, {75, "aGEBU4"}})},
      {"amount too wide for 12: without points", 12345678.9, "aFREM", "0", "BETRAG", "EUR", 0,
       Linie({{50, " 12345678,90 EUR"}, {75, "aFREM0"}})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, Gebildet("", c.betrag, c.kennung, c.zeile, c.art, c.waehrung, c.betragDM))
        << c.name;
  }
}

// An amount beyond any form of its column, or one that is no number, is never written as stars:
// the step is refused, and the checked writer leaves the line as it was.
TEST(KostenBlattZeileBilden, AmountThatDoesNotFitRefusesTheStep) {
  // Even without points the first needs 17 characters and the second, "-999999999,99", needs 13,
  // one more than the column has. NaN is refused for a different reason, which the check in the
  // handler tells apart.
  for (const double betrag : {1e13, -999'999'999.99, std::nan("")}) {
    try {
      Gebildet("", betrag, "aFREM", "0", "BETRAG", "EUR", 0);
      ADD_FAILURE() << betrag << " written";
    } catch (const kvi::Verweigert& v) {
      EXPECT_EQ(v.Fehler().mangel,
                std::isfinite(betrag) ? kvi::Mangel::kZuBreit : kvi::Mangel::kNichtEndlich);
    }
  }
  kvi::KostenBlattZeile zeile("Fremdgeld");
  // Called directly, the writer reports the refusal as its return value, where the builder throws.
  // The message shows the amount with its points although no form of it fits.
  const kvi::Einwand einwand = zeile.ZahlEintragen(kvi::kSpalteBetrag, 1e13, "Der Betrag");
  ASSERT_TRUE(einwand);
  EXPECT_EQ(einwand->Text(),
            "Der Betrag 10.000.000.000.000,00 passt nicht in die 12 Zeichen seiner Spalte. Es "
            "wurde nichts geändert.");
  EXPECT_EQ(zeile.Sicht(), kvi::KostenBlattZeile("Fremdgeld").Sicht());
  // The widest negative amount that still fits: with points it has 14 characters, without them
  // exactly 12, so it is written and no objection comes back.
  EXPECT_FALSE(zeile.ZahlEintragen(kvi::kSpalteBetrag, -99'999'999.99, "Der Betrag"));
  EXPECT_EQ(zeile.Feld(kvi::kSpalteBetrag), "-99999999,99");
}

// A column of a line that holds no number is a damaged line: its figure is never taken for 0.
TEST(KostenBlattZeile, ColumnThatIsNoNumberRefusesTheStep) {
  kvi::KostenBlattZeile zeile("Zahlung");
  zeile.FeldRechtsSetzen(kvi::kSpalteBetrag, "abc");
  EXPECT_THROW(zeile.Betrag(), kvi::Verweigert);
  // A blank column is the exception: it reads as 0, because rows such as underlines and empty rows
  // have no amount.
  zeile.FeldRechtsSetzen(kvi::kSpalteBetrag, "");
  EXPECT_EQ(zeile.Betrag(), 0);
}

TEST(KostenBlattZeileBilden, KeepsTheTextOfTheCaller) {
  // The text is 15 characters long and ends before the value column at 30, so both stand in the
  // line side by side.
  std::string text = "Gegenstandswert";
  EXPECT_EQ(Linie({{0, text}, {30, "       12.000,00 EUR"}, {75, "_WERT0"}}),
            Gebildet(text, 12000, "_WERT", "0", "WERT", "EUR", 0));
}

// A sheet of two instances:
//  0 _INST  1 _WERT  2 aGEBU  3 ENDSU(line)  4 eNDSU  5 ENDSU(double)
//  6 _INST  7 _WERT  8 aGEBU  9 ENDSU  10 eNDSU  11 ENDSU  12 GESAM  13 gESAM
void Blatt(TListBox& list, const std::vector<const char*>& codes) {
  for (const char* code : codes) {
    KostenBlattZeile line;
    // Kind LEER writes only code and row number, so a search over these rows has nothing but the
    // code to go by.
    KostenBlattZeileBilden(line, 0, code, "0", "LEER", "EUR", 0);
    list.AddString(line.c_str());
  }
}

TEST(InstanzGrenzeSuchen, Bounds) {
  TListBox list;
  Blatt(list, {"_INST", "_WERT", "aGEBU", "ENDSU", "eNDSU", "ENDSU", "_INST", "_WERT", "aGEBU",
               "ENDSU", "eNDSU", "ENDSU", "GESAM", "gESAM"});
  // The count, 14, is one more than the last index; passed as `last` it puts no bound on the
  // search within the list.
  const int n = list.GetCount();
  struct Case {
    const char* name;
    int line;
    int last;
    const char* richtung;
    int expected;
  };
  // "A" searches upwards for _INST, "E" downwards for eNDSU. Case matters: from row 2 the search
  // passes ENDSU at 3 and stops at 4, and from row 5 it passes the next header and stops at 10.
  // The starting row itself counts. If nothing is found downwards the result is `last`, which may
  // be the count and so no valid row. An empty range gives 0 in both directions.
  const std::vector<Case> cases = {
      {"back from a fee row", 2, n, "A", 0},
      {"back on the header itself", 6, n, "A", 6},
      {"back from the second instance", 9, n, "A", 6},
      {"back from behind the list", 40, n, "A", 6},
      {"back, empty range", -1, n, "A", 0},
      {"forward from a fee row", 2, n, "E", 4},
      {"forward on the end sum itself", 10, n, "E", 10},
      {"forward to the second end sum", 5, n, "E", 10},
      {"forward, none follows: last", 11, n, "E", n},
      {"forward, none within last", 6, 8, "E", 8},
      {"forward, empty range", 5, 4, "E", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, InstanzGrenzeSuchen(nullptr, &list, c.line, c.last, c.richtung))
        << c.name;
}

TEST(InstanzGrenzeSuchen, SheetWithoutHeaderAndFieldInformation) {
  CKVI_Window mask(nullptr, nullptr, "Kostenblatt");
  MaskField& field = mask.AddField(10, FieldKind::List);
  auto* list = dynamic_cast<TListBox*>(field.control.get());
  ASSERT_NE(nullptr, list);
  for (const char* code : {"_WERT", "aGEBU", "ENDSU", "eNDSU"}) {
    KostenBlattZeile line;
    KostenBlattZeileBilden(line, 0, code, "0", "LEER", "DM", 0);
    list->AddString(line.c_str());
  }
  TFELDINFO* info = nullptr;
  ASSERT_TRUE(GetFeldInfo(&mask, 0, 10, &info));
  // Without a header the upward search ends at the first row, so the sheet counts as one instance.
  EXPECT_EQ(0, InstanzGrenzeSuchen(&mask, info, 3, 4, "A"));
  EXPECT_EQ(3, InstanzGrenzeSuchen(&mask, info, 0, 4, "E"));
  // GetFeldInfo hands the information over to the caller, who releases it with free, not delete.
  std::free(info);
  // The cast names the list box form of the search, as a bare nullptr would fit the field
  // information too. A missing list gives 0.
  EXPECT_EQ(0, InstanzGrenzeSuchen(&mask, static_cast<TListBox*>(nullptr), 3, 4, "E"));
}

TEST(GebuehrArt, FromTableCode) {
  struct Case {
    const char* code;
    GebuehrArt art;
    bool euro;
    bool dm;
    bool rvg;
  };
  // The first letter does not decide the kind: PKN, PKR and PKA give Q, R and P, and RVG gives V.
  // An RVG kind is also a euro kind, and no kind is both euro and DM. The empty and the unknown
  // code are neither.
  const std::vector<Case> cases = {
      {"PKN", GebuehrArt::Q, false, true, false},
      {"PKR", GebuehrArt::R, true, false, false},
      {"RVG", GebuehrArt::V, true, false, true},
      {"PVG", GebuehrArt::W, true, false, true},
      {"JUL", GebuehrArt::J, false, true, false},
      {"EUR", GebuehrArt::E, true, false, false},
      {"NOV", GebuehrArt::N, false, true, false},
      {"ALT", GebuehrArt::A, false, true, false},
      {"PKA", GebuehrArt::P, false, true, false},
      {"", GebuehrArt::Keine, false, false, false},
      {"XYZ", ArtAusZeichen('X'), false, false, false},
  };
  for (const Case& c : cases) {
    GebuehrArt art = GebuehrArtAusTabelle(c.code);
    EXPECT_EQ(ArtZeichen(c.art), ArtZeichen(art)) << c.code;
    EXPECT_EQ(c.euro, IstEuroArt(art)) << c.code;
    EXPECT_EQ(c.dm, IstDmArt(art)) << c.code;
    EXPECT_EQ(c.rvg, IstRvgArt(art)) << c.code;
  }
}

TEST(GebuehrenRechtCode, TenthsAndCatalogues) {
  EXPECT_TRUE(RatenInZehnteln('0'));
  EXPECT_TRUE(RatenInZehnteln('1'));
  EXPECT_TRUE(RatenInZehnteln('\0'));
  EXPECT_FALSE(RatenInZehnteln('2'));
  EXPECT_FALSE(RatenInZehnteln('4'));
  EXPECT_FALSE(RatenInZehnteln('5'));
  EXPECT_STREQ("GEBRVG", RvgKatalogDerVersion('1').tabelle);
  EXPECT_STREQ("GEBRVG3SA", RvgKatalogDerVersion('3').satz);
  // The version of 01.06.2025 has a catalogue of its own, laid out as version 4's.
  EXPECT_STREQ("GEBRVG5", RvgKatalogDerVersion('5').tabelle);
  EXPECT_STREQ("SGEBRVG5SA", RvgSammelKatalogDerVersion('5').satz);
  // An unknown version gets empty names, not null ones, whereas RvgVersion below turns it into
  // '1'.
  EXPECT_STREQ("", RvgKatalogDerVersion('6').tabelle);
  EXPECT_STREQ("", RvgSammelKatalogDerVersion('0').tabelle);
  EXPECT_EQ(RvgVersion('5'), '5');
  EXPECT_EQ(RvgVersion('6'), '1');
  EXPECT_EQ(RvgVersion(' '), '1');
}

TEST(Region, Factors) {
  struct Case {
    const char* name;
    double expected;
    double actual;
  };
  // A percentage of 0 or next to it counts as not given and becomes 90. Without the east marker
  // the percentage is ignored: W with 85 stays 1.0.
  const std::vector<Case> cases = {
      {"O with 85", 0.85, RegionFaktor("O", 85)},
      {"O with 0: 90", 0.9, RegionFaktor("Ost", 0)},
      {"O with 0.001: 90", 0.9, RegionFaktor("O", 0.001)},
      {"W", 1.0, RegionFaktor("W", 85)},
      {"empty marker", 1.0, RegionFaktor("", 85)},
      {"digit 9", 0.9, FaktorDerRegionZiffer('9')},
      {"digit 8", 0.8, FaktorDerRegionZiffer('8')},
      {"no digit", 1.0, FaktorDerRegionZiffer(' ')},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.expected, c.actual) << c.name;
}

// Only a region named east reduces an accident claim's fee: an empty region field counts as
// west (it cut the fee by 20 %), and a text that names neither is no region at all.
TEST(Region, AccidentRegionTexts) {
  struct Case {
    const char* text;
    std::optional<double> faktor;
  };
  // Case matters, trailing blanks do not. A bare "OST" means 0.8 here, unlike the 0.9 that
  // RegionFaktor takes when no percentage is given. No value means an unknown region, which must
  // stay distinct from the 1.0 of west.
  const std::vector<Case> cases = {
      {"WEST", 1.0},          {"WEST   ", 1.0},       {"", 1.0},    {"OST 90%", 0.9},
      {"OST 9", 0.9},         {"OST 80%", 0.8},       {"OST", 0.8}, {"ost 8", std::nullopt},
      {"west", std::nullopt}, {"NORD", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.faktor, UnfallRegionFaktor(c.text)) << c.text;
}

TEST(Region, MarkerOnAValueRow) {
  KostenBlattZeile line;
  RegionMarkeSetzen(line, 90);
  EXPECT_EQ("O90,00", line.Sicht().substr(105, 6));
  EXPECT_EQ('9', RegionZiffer(line));
  // Blanking the marker letter is enough to cancel the region, although the percentage behind it
  // is left in the line.
  line.ZeichenSetzen(kSpalteRegionMarke.start, ' ');
  EXPECT_EQ(' ', RegionZiffer(line));
}

TEST(KostenBlattZeile, ReadsItsColumnsBack) {
  // 210 characters go in; the constructor must cut them at 150 and keep the place of the
  // terminator.
  KostenBlattZeile line(std::string("Hebegebühr") + std::string(200, 'x'));
  EXPECT_EQ('\0', line.text[150]);
  // The builder keeps text already in the line, so the x's have to go first.
  line.Leeren();
  KostenBlattZeileBilden(line, 1234.56, "aHEBE", "0", "BETRAG", "EUR", 2414.56);
  EXPECT_TRUE(line.KennungIst(kennung::kHebegebuehr));
  EXPECT_TRUE(KennungHatBetrag(line.Kennung()));
  EXPECT_FALSE(KennungHatBetrag("ENDSU"));
  EXPECT_EQ('0', line.ZeilenNummer());
  EXPECT_DOUBLE_EQ(1234.56, line.Betrag());
  EXPECT_DOUBLE_EQ(2414.56, line.BetragDM());

  // A list entry longer than a line is cut, a shorter one blank-filled.
  TListBox list;
  list.AddString(std::string(300, 'y').c_str());
  list.AddString("kurz");
  KostenBlattZeile read;
  ASSERT_TRUE(ZeileLesen(list, 0, read));
  EXPECT_EQ(std::string(150, 'y'), read.c_str());
  // `read` still holds 150 y's, so this also shows that a short entry overwrites the whole line.
  ASSERT_TRUE(ZeileLesen(list, 1, read));
  EXPECT_EQ(Linie({{0, "kurz"}}), read.c_str());
  EXPECT_FALSE(ZeileLesen(list, 2, read));
}

}  // namespace
