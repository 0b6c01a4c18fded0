/*
 * Checks the message boxes of modes 19, 20, 21 and 32 of KaViKorListenFuellen, and the wording of
 * mode 21 directly through AndereVertretungText. The boxes are read from the journal, a single
 * instance that all the tests here share, so a test clears it before the calls it wants to observe
 * and again when done. The expected strings are exact, down to doubled blanks.
 */
#include "feecalc32/billing_masks/warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::abrechnung;

namespace {

// Gives one string per journal entry, with caption, text and answer in it; the style of a box has
// to be read from Entries() instead.
std::vector<std::string> Boxen() {
  return Journal::Instance().Lines();
}

// The warning comes with a correction of field 1: with 60 billed and 15 in field 2, the field
// becomes 45 and the box names 45. In the cases without a warning field 1 must keep its value.
TEST(KaViKorListenFuellen, Mode19WarnsOfReducedCopies) {
  struct Case {
    int32_t bisher, neu;
    int32_t danach;
    bool warnt;
  };
  const std::vector<Case> cases = {
      {50, 1, 50, false},  // not more than 50 billed
      {60, 15, 45, true},
      {60, 60, 60, false},    // difference 0
      {100, 40, 100, false},  // difference 60
  };
  for (const Case& c : cases) {
    // Boxen() returns everything since the last clearing, so a box left from an earlier case would
    // break the comparison.
    Journal::Instance().Clear();
    CKVI_Window mask;
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Long);
    WriteLong(&mask, 0, 1, c.bisher);
    WriteLong(&mask, 0, 2, c.neu);
    EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "19,1,2"), 0);
    EXPECT_EQ(ReadLong(&mask, 0, 1), c.danach) << c.bisher << " " << c.neu;
    if (!c.warnt) {
      EXPECT_TRUE(Boxen().empty()) << c.bisher << " " << c.neu;
      continue;
    }
    // The doubled "reduziert" is the wording the users know.
    EXPECT_EQ(Boxen(),
              std::vector<std::string>{
                  "Box [Systemmeldung] Achtung!! Die Anzahl der abgerechneten Kopien hat "
                  "sich reduziert auf 45 reduziert. Bitte überprüfen Sie den Betrag! -> OK"});
  }
  Journal::Instance().Clear();
}

TEST(KaViKorListenFuellen, Mode20WarnsOfPrivateProsecutionQuotas) {
  // A window without fields is enough, since mode 20 reads nothing but its literal flag.
  CKVI_Window mask;
  Journal::Instance().Clear();
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "20,1"), 0);
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "20,0"), 0);
  // `gebuehr` must bring its own trailing blank, because the text goes on directly with "stimmen"
  // and "neu".
  auto text = [](const std::string& gebuehr) {
    return "Box [Systemmeldung] Diese Gebührenquote und die Gebührenquote der unter dem Menüpunkt "
           "* Parameter - Gebührenzuord. für Privatklagesachen *  zugeordneten " +
           gebuehr + "stimmen nicht überein!! Nehmen Sie eine entsprechende " + gebuehr +
           "neu auf, (wenn nicht vorhanden) und ordnen Sie sie bitte unter obigem Menüpunkt zu! "
           "-> OK";
  };
  EXPECT_EQ(Boxen(),
            (std::vector<std::string>{text("Besprechungsgebühr "), text("Geschäftsgebühr ")}));
  // The mode itself passes only the OK button and the warning icon; the system-modal flag is added
  // on the way to the box.
  EXPECT_EQ(Journal::Instance().Entries()[0].style, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
  Journal::Instance().Clear();
}

TEST(AndereVertretungText, PhrasesByKind) {
  // Shared ending of kinds 0 and 1. Family matters end differently, with "das richtige Verfahren",
  // so that case spells out its whole text.
  const std::string vertretung =
      " erstellen. Bitte wählen sie in der vorherigen Maske die richtige Vertretung aus oder "
      "löschen Sie dieses Kostenblatt!!";
  struct Case {
    long art;
    const char* erstellt;
    const char* gewuenscht;
    const char* bussgeld;
    std::string text;
  };
  // The doubled blanks are expected. A family phrase ends in a blank and the text after it starts
  // with one; "Zivilsache" is not among the criminal kinds, so its phrase is empty and the blanks
  // around it meet. Any family kind other than "Scheidung", here "Sorgerecht", becomes the interim
  // order. For a stored "Bußgeldsache" only the first letter of `bussgeld` counts: W selects the
  // Wahlverteidiger.
  const std::vector<Case> cases = {
      {2, "Scheidung", "Sorgerecht", "",
       "Dieses Kostenblatt wurde für ein Scheidungsverfahren  erstellt, Sie möchten jedoch ein "
       "Kostenblatt für ein einstweiliges Anordnungsverfahren  erstellen. Bitte wählen sie in der "
       "vorherigen Maske das richtige Verfahren aus oder löschen Sie dieses Kostenblatt!!"},
      {0, "Wahlverteidiger", "Nebenklage", "",
       "Dieses Kostenblatt wurde für den Wahlverteidiger in einer Strafsache erstellt, Sie möchten "
       "jedoch ein Kostenblatt für eine Nebenklage" +
           vertretung},
      {0, "Bußgeldsache", "Bußgeldsache", "Wahl",
       "Dieses Kostenblatt wurde für den Wahlverteidiger in einer Bußgeldsache erstellt, Sie "
       "möchten jedoch ein Kostenblatt für eine Bußgeldsache" +
           vertretung},
      {0, "Bußgeldsache", "Gnadensache", "Pflicht",
       "Dieses Kostenblatt wurde für den Pflichtverteidiger in einer Bußgeldsache erstellt, Sie "
       "möchten jedoch ein Kostenblatt für ein Gnadengesuch" +
           vertretung},
      {0, "Zivilsache", "Pflichtverteidiger", "",
       "Dieses Kostenblatt wurde für  erstellt, Sie möchten jedoch ein Kostenblatt für einen "
       "Pflichtverteidiger in einer Strafsache" +
           vertretung},
      {1, "Wahlverteidiger", "Pflichtverteidiger", "",
       "Dieses Kostenblatt wurde für den Wahlverteidiger in einer Bußgeldsache erstellt, Sie "
       "möchten jedoch ein Kostenblatt für einen Pflichtverteidiger in einer Bußgeldsache" +
           vertretung},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AndereVertretungText(c.art, c.erstellt, c.gewuenscht, c.bussgeld), c.text)
        << c.art << " " << c.erstellt;
}

TEST(KaViKorListenFuellen, Modes21And32ShowTheirBoxes) {
  CKVI_Window mask;
  for (int f = 2; f <= 4; ++f) mask.AddField(f, FieldKind::Text, 30);
  mask.AddField(5, FieldKind::Long);
  // The trailing blanks must be stripped before the lookup; otherwise the text would match no
  // criminal kind and the phrase would be empty.
  WriteText(&mask, 0, 2, "Privatklage   ");
  WriteText(&mask, 0, 3, "Privatklage");
  WriteLong(&mask, 0, 5, 3);
  Journal::Instance().Clear();
  // Field 4 stays unwritten, as it matters only when the stored kind is "Bußgeldsache".
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "21,0,2,3,4"), 0);
  EXPECT_EQ(KaViKorListenFuellen(&mask, 0, "32,5"), 0);
  ASSERT_EQ(Boxen().size(), 2u);
  // The start is enough to show that the fields reach the right places; PhrasesByKind covers the
  // full wording.
  EXPECT_EQ(Boxen()[0].substr(0, 79),
            "Box [Systemmeldung] Dieses Kostenblatt wurde für eine Privatklage erstellt, Sie");
  EXPECT_EQ(Boxen()[1], "Box [Systemmeldung] Es werden 3 Gutschriften erstellt. -> OK");
  EXPECT_EQ(Journal::Instance().Entries()[1].style, MB_OK | MB_ICONQUESTION | MB_SYSTEMMODAL);
  Journal::Instance().Clear();
}

}  // namespace
