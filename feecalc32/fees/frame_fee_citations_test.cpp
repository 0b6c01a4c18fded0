/*
 * Checks the citation texts of frame-fee rows as whole strings. Two table-driven tests pass one
 * input to both the two-line and the one-line builder, so each row shows how the two forms of a
 * citation belong together, and rows without a citation must yield none from both. The other two
 * tests compare the increase phrase and the social-court citation directly. The phrase is also
 * checked against FuerAuftraggeber, so that text and amount agree on the number of clients at
 * which the cap is reached. The tests share no state and can run in any order.
 */
#include "feecalc32/fees/frame_fee_citations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/fees/frame_fees.h"

using namespace kvi;

namespace {

// A criminal-case citation in both forms; `zeile1` empty: none. Texts are Windows-1252 ('§' one
// byte), so the sizes are the characters the mask shows.
struct StrafCase {
  const char* name;
  StrafZitatFall fall;
  const char* zeile1;
  const char* zeile2;
  // The closing pieces for several clients and for § 12 do not appear here, so the number of
  // clients leaves this text unchanged.
  const char* einzeilig;
};

// The order of the parameters is not that of the fields in StrafZitatFall: pflicht and haft come
// first, bussgeld only after the number of clients. The flags are all bool, so two swapped
// arguments still compile and merely describe another case. The default is one client, where the
// struct itself starts at 0.
StrafZitatFall StrafFall(int zeile, char klasse, bool pflicht, bool haft, long auftraggeber = 1,
                         bool bussgeld = false, bool nebenklage = false, bool jul = false) {
  StrafZitatFall f;
  f.zeile = zeile;
  f.klasse = klasse;
  f.pflicht = pflicht;
  f.haft = haft;
  f.auftraggeber = auftraggeber;
  f.bussgeld = bussgeld;
  f.nebenklage = nebenklage;
  f.tabelleJul = jul;
  return f;
}

TEST(FrameFeeCitations, CriminalCaseInTwoLinesAndInOne) {
  const std::vector<StrafCase> cases = {
      {"appointed, class 3, row 0", StrafFall(0, '3', true, false),
       "gem. §§ 97 I Satz 1, 84 I, 83 I 3, 12 BRAGO", "", "§§ 97 I Satz 1, 84 I, 83 I 3"},
      {"chosen, class 6, row 2, custody, two clients", StrafFall(2, '6', false, true, 2),
       "gem. §§ 86 I 1, 86 IV, 83 III, 6 I, 12 BRAGO", "", "§§ 86 I 1, 86 IV, 83 III"},
      {"appointed fine, class S, row 1, custody", StrafFall(1, 'S', true, true, 1, true),
       "gem. §§ 97 I Satz 3, 105 I, 84 I, 83 I 3, 84 II,", "§§ 83 III, 12 BRAGO",
       "§§ 97 I Satz 3, 105 I, 84 I, 83 I 3, 84 II, 83 III"},
      {"chosen fine, class O, row 4, custody", StrafFall(4, 'O', false, true, 1, true),
       "gem. §§ 105 III, 86 II Satz 2, 86 I 2, 86 IV,", "§§ 83 III, 12 BRAGO",
       "§§ 105 III, 86 II Satz 2, 86 I 2, 86 IV, 83 III"},
      {"appointed, class 7, row 4, custody", StrafFall(4, '7', true, true),
       "gem. §§ 97 I Satz 3, 86 II Satz 2, 86 I 2, 86 IV,", "§§ 83 III, 12 BRAGO",
       "§§ 97 I Satz 3, 86 II Satz 2, 86 I 2, 86 IV, 83 III"},
      {"appointed, class 1, row 4", StrafFall(4, '1', true, false),
       "gem. §§ 97 I Satz 1, 83 II Satz 2, 83 I 1,", "§ 12 BRAGO",
       "§§ 97 I Satz 1, 83 II Satz 2, 83 I 1"},
      // The full line 1 (50 characters) ends without the comma, which would be the 51st.
      {"appointed fine, class O, row 4", StrafFall(4, 'O', true, false, 1, true),
       "gem. §§ 97 I Satz 1, 105 III, 86 II Satz 2, 86 I 2", "§ 12 BRAGO",
       "§§ 97 I Satz 1, 105 III, 86 II Satz 2, 86 I 2"},
      {"appointed fine, class O, row 4, custody, clients", StrafFall(4, 'O', true, true, 3, true),
       "gem. §§ 97 I Satz 3, 105 III, 86 II Satz 2, 86 I 2", "§§ 86 IV, 83 III, 6 I, 12 BRAGO",
       "§§ 97 I Satz 3, 105 III, 86 II Satz 2, 86 I 2, 86 IV, 83 III"},
      // The second piece of row 4 of class S opens line 2 in its own form.
      {"appointed fine, class S, row 4, custody, clients", StrafFall(4, 'S', true, true, 2, true),
       "gem. §§ 97 I Satz 3, 105 II, 83 II Satz 2,", "§§ 83 II Nr. 3, 83 III, 6 I, 12 BRAGO",
       "§§ 97 I Satz 3, 105 II, 83 II Satz 2, 83 II Nr. 3, 83 III"},
      {"chosen fine, class S, row 4", StrafFall(4, 'S', false, false, 1, true),
       "gem. §§ 105 II, 83 II Satz 2, 83 II Nr. 3,", "§ 12 BRAGO",
       "§§ 105 II, 83 II Satz 2, 83 II Nr. 3"},
      {"joint plaintiff, class 2, row 3", StrafFall(3, '2', false, false, 1, false, true),
       "gem. §§ 95, 83 II Nr. 2, 12 BRAGO", "", "§§ 95, 83 II Nr. 2"},
      {"class 5, row 2, JUL", StrafFall(2, '5', false, false, 1, false, false, true),
       "gem. §§ 85 I, 12 BRAGO", "", "§§ 85 I"},
      {"class 5, row 2, another code", StrafFall(2, '5', false, false),
       "gem. §§ 85 I Nr. 2, 12 BRAGO", "", "§§ 85 I Nr. 2"},
      {"class 4, row 4, JUL, custody", StrafFall(4, '4', false, true, 1, false, false, true),
       "gem. §§ 85 II Satz 2, 85 I, 85 IV, 83 III,", "§ 12 BRAGO",
       "§§ 85 II Satz 2, 85 I, 85 IV, 83 III"},
      {"appointed, class 4, row 3, custody", StrafFall(3, '4', true, true),
       "gem. §§ 97 I Satz 3, 85 II Nr. 1, 85 IV, 83 III,", "§ 12 BRAGO",
       "§§ 97 I Satz 3, 85 II Nr. 1, 85 IV, 83 III"},
      {"appointed, class 5, row 1, custody", StrafFall(1, '5', true, true, 2),
       "gem. §§ 97 I Satz 3, 85 III, 85 IV, 83 III, 6 I,", "§ 12 BRAGO",
       "§§ 97 I Satz 3, 85 III, 85 IV, 83 III"},
      {"row 5, class 8, custody", StrafFall(5, '8', false, true),
       "gem. §§ 86 III, 86 IV, 83 III, 12 BRAGO", "", "§§ 86 III, 86 IV, 83 III"},
      {"row 5, class 5, custody", StrafFall(5, '5', false, true),
       "gem. §§ 85 IV, 84 II, 83 III, 12 BRAGO", "", "§§ 85 IV, 84 II, 83 III"},
      // Row 0 takes the class digit itself and has no custody pieces outside the first instance.
      {"row 0, class 6, custody", StrafFall(0, '6', false, true), "gem. §§ 84 I, 83 I 6, 12 BRAGO",
       "", "§§ 84 I, 83 I 6"},
      {"row 0, class 2, custody", StrafFall(0, '2', false, true),
       "gem. §§ 84 I, 83 I 2, 84 II, 83 III, 12 BRAGO", "", "§§ 84 I, 83 I 2, 84 II, 83 III"},
      // Nothing for a row outside 0 to 5, a class no column names, or a fine class outside
      // fine proceedings.
      {"row 6", StrafFall(6, '3', false, false), nullptr, nullptr, nullptr},
      {"row -1", StrafFall(-1, '3', false, false), nullptr, nullptr, nullptr},
      {"class X", StrafFall(2, 'X', false, false), nullptr, nullptr, nullptr},
      {"class S, chosen defender", StrafFall(2, 'S', false, false), nullptr, nullptr, nullptr},
  };
  for (const StrafCase& c : cases) {
    const std::optional<ZweiZeilen> z = StrafZitat(c.fall);
    const std::optional<std::string> e = StrafZitatEinzeilig(c.fall);
    // Tests the pointer, not the text. The jump to the next case keeps the null columns out of the
    // comparisons below.
    if (!c.zeile1) {
      EXPECT_FALSE(z) << c.name;
      EXPECT_FALSE(e) << c.name;
      continue;
    }
    // Must stand before the comparisons, which dereference both results. A failed ASSERT leaves
    // the whole test, so the cases after it are not run.
    ASSERT_TRUE(z && e) << c.name;
    EXPECT_EQ(c.zeile1, z->zeile1) << c.name;
    EXPECT_EQ(c.zeile2, z->zeile2) << c.name;
    EXPECT_EQ(c.einzeilig, *e) << c.name;
    EXPECT_LE(z->zeile1.size(), kZitatZeile) << c.name;
    EXPECT_LE(z->zeile2.size(), kZitatZeile) << c.name;
  }
}

// The phrase says what the amount does (FuerAuftraggeber): five clients raise it by 4 x 3/10 to
// 2,2 times, not "verdoppelt"; from eight the increases reach their cap, the double.
TEST(FrameFeeCitations, IncreasePhraseKeepsItsWholeText) {
  EXPECT_EQ(" um 3/10 erhöht lt. § 6 I BRAGO", ErhoehungsSatz(2));
  EXPECT_EQ(" um 2 * 3/10 erhöht lt. § 6 I BRAGO", ErhoehungsSatz(3));
  EXPECT_EQ(" um 3 * 3/10 erhöht lt. § 6 I BRAGO", ErhoehungsSatz(4));
  EXPECT_EQ(" um 4 * 3/10 erhöht lt. § 6 I BRAGO", ErhoehungsSatz(5));
  // 100 + 100 * 3 * 4 * 0.1 = 220, which is below the cap of 300.
  EXPECT_DOUBLE_EQ(220, FuerAuftraggeber(100, 5));
  EXPECT_EQ(" um 6 * 3/10 erhöht lt. § 6 I BRAGO", ErhoehungsSatz(7));
  EXPECT_EQ(" um das Doppelte erhöht lt. § 6 I BRAGO", ErhoehungsSatz(8));
  // Seven further clients would give 100 + 210 = 310, and the cap holds it at 300. Seven clients
  // still get 280, so the wording has to change exactly between 7 and 8.
  EXPECT_DOUBLE_EQ(300, FuerAuftraggeber(100, 8));
  // A single client still gets a phrase, with the factor 0, rather than an empty string.
  EXPECT_EQ(" um 0 * 3/10 erhöht lt. § 6 I BRAGO", ErhoehungsSatz(1));

  EXPECT_EQ("Gebühr um 3/10 erhöht lt. § 6 I BRAGO", MitErhoehung("Gebühr", 2));
  // 40 characters and a phrase of 35: the text gives up 15 of them.
  const std::string lang(40, 'x');
  const std::string ergebnis = MitErhoehung(lang, 3);
  EXPECT_EQ(std::string(25, 'x') + " um 2 * 3/10 erhöht lt. § 6 I BRAGO", ergebnis);
  EXPECT_EQ(kErhoehungsText, ergebnis.size());
  // With no text in front, the phrase keeps its leading blank.
  EXPECT_EQ(" um das Doppelte erhöht lt. § 6 I BRAGO", MitErhoehung("", 9));
  // A phrase that stands already is replaced, also behind a text that was shortened for it.
  EXPECT_EQ("Gebühr um 3/10 erhöht lt. § 6 I BRAGO",
            MitErhoehung("Gebühr um 3/10 erhöht lt. § 6 I BRAGO", 2));
  // The old phrase belongs to four clients and the new one to nine, so an existing phrase has to
  // be recognised whatever number it names.
  EXPECT_EQ("Gebühr um das Doppelte erhöht lt. § 6 I BRAGO",
            MitErhoehung("Gebühr um 3 * 3/10 erhöht lt. § 6 I BRAGO", 9));
  // The phrase "verdoppelt" of earlier texts is replaced too.
  EXPECT_EQ("Gebühr um 4 * 3/10 erhöht lt. § 6 I BRAGO",
            MitErhoehung("Gebühr verdoppelt lt. § 6 I BRAGO", 5));
  // Applying the phrase again changes nothing: without the old phrase 25 characters remain, and 25
  // + 35 fills the 60 exactly, so the text is not shortened a second time.
  EXPECT_EQ(ergebnis, MitErhoehung(ergebnis, 3));
}

TEST(FrameFeeCitations, PrivateProsecution) {
  struct Case {
    const char* name;
    int zeile;
    char klasse;
    bool haft;
    bool jul;
    long auftraggeber;
    const char* zeile1;
    const char* zeile2;
    const char* einzeilig;
  };
  const std::vector<Case> cases = {
      {"class 2, row 5, custody", 5, '2', true, false, 1, "gem. §§ 94 I, 83 I 2, 83 III, 12 BRAGO",
       "", "§§ 94 I, 83 I 2, 83 III"},
      {"class 5, row 4, custody", 4, '5', true, false, 1,
       "gem. §§ 94 I, 85 II Nr. 2, 85 I, 85 IV, 83 III,", "gem. § 12 BRAGO",
       "§§ 94 I, 85 II Nr. 2, 85 I, 85 IV, 83 III"},
      {"class 5, row 4, custody, two clients", 4, '5', true, false, 2,
       "gem. §§ 94 I, 85 II Nr. 2, 85 I, 85 IV, 83 III,", "§§ 6 I, 12 BRAGO",
       "§§ 94 I, 85 II Nr. 2, 85 I, 85 IV, 83 III"},
      {"class 4, row 4, JUL", 4, '4', false, true, 1, "gem. §§ 94 I, 85 II Satz 2, 85 I, 12 BRAGO",
       "", "§§ 94 I, 85 II Satz 2, 85 I"},
      {"class 1, row 0, custody", 0, '1', true, false, 1, "gem. §§ 94 IV, 94 I, 83 III, 12 BRAGO",
       "", "§§ 94 IV, 94 I, 83 III"},
      {"class 3, row 3, custody, clients", 3, '3', true, false, 3,
       "gem. §§ 94 I, 84 I, 83 I 3, 84 II, 83 III,", "§§ 6 I, 12 BRAGO",
       "§§ 94 I, 84 I, 83 I 3, 84 II, 83 III"},
      {"class 3, row 6", 6, '3', false, false, 1, "gem. §§ 94 I, 83 II Nr. 3, 12 BRAGO", "",
       "§§ 94 I, 83 II Nr. 3"},
      {"class 4, row 5, custody", 5, '4', true, false, 1, "gem. §§ 94 III, 94 I, 83 III, 12 BRAGO",
       "", "§§ 94 III, 94 I, 83 III"},
      {"class 5, row 6", 6, '5', false, false, 2, "gem. §§ 94 I, 85 IV, 84 II, 6 I, 12 BRAGO", "",
       "§§ 94 I, 85 IV, 84 II"},
      {"first instance, row 9", 9, '1', false, false, 1, nullptr, nullptr, nullptr},
      {"appeal, row 0", 0, '4', false, false, 1, nullptr, nullptr, nullptr},
      {"class 6", 2, '6', false, false, 1, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    PrivatklageZitatFall f;
    // This is the citation row, not the fee row. For the appeal classes '4' and '5' it is one
    // higher, so row 4 stands for fee row 3, and row 0 has no citation there although class '1'
    // has one.
    f.zeile = c.zeile;
    f.klasse = c.klasse;
    f.haft = c.haft;
    f.tabelleJul = c.jul;
    f.auftraggeber = c.auftraggeber;
    const std::optional<ZweiZeilen> z = PrivatklageZitat(f);
    const std::optional<std::string> e = PrivatklageZitatEinzeilig(f);
    if (!c.zeile1) {
      // Fails if either form is present, so both builders must reject the same rows and classes.
      EXPECT_FALSE(z || e) << c.name;
      continue;
    }
    ASSERT_TRUE(z && e) << c.name;
    EXPECT_EQ(c.zeile1, z->zeile1) << c.name;
    EXPECT_EQ(c.zeile2, z->zeile2) << c.name;
    EXPECT_EQ(c.einzeilig, *e) << c.name;
  }
}

TEST(FrameFeeCitations, SocialCourts) {
  // The text is compared with the optional itself; an empty result counts as unequal and fails
  // without being dereferenced.
  EXPECT_EQ("gem. §§ 116 III, 116 I 3, 6 I, 12 BRAGO", SozialZitat('B', 'E', 2));
  EXPECT_EQ("gem. §§ 116 I 1 Satz 2, 12 BRAGO", SozialZitat('S', 'Z', 1));
  // Zero clients are treated like one: no "6 I" piece appears.
  EXPECT_EQ("gem. §§ 116 I 2, 12 BRAGO", SozialZitat('L', 'V', 0));
  // Court letter and row letter are each tried with a valid partner, so either one alone must be
  // enough for no citation.
  EXPECT_FALSE(SozialZitat('X', 'V', 1));
  EXPECT_FALSE(SozialZitat('S', 'Q', 1));
}

}  // namespace
