/*
 * Checks how participant shares are read from list lines and how KaViKorListenFuellen modes 5, 6,
 * 8, 9 and 10 spread, show, add up, write and check them. AnteilMasken supplies a sheet mask
 * holding the list and an entry mask opened from it. Modes 5 and 8 look for the list on the
 * calling mask and are run on the sheet; modes 6, 9 and 10 look on the parent and are run on the
 * entry mask. Building a fixture empties the shared journal, so journal checks concern only the
 * calls made since the latest one.
 */
#include "feecalc32/billing_masks/participant_shares.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/testing/office_testing.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::abrechnung;
using kvi::testing::Linie;

namespace {

// A participant line of 60 characters: the name at 0, the share text at 24.
std::string AnteilBeteiligter(const char* name, const char* anteil = "") {
  // The share columns end at 50, so a line of 60 leaves ten columns behind them. With the default
  // share, column 24 is blank, which counts as no share.
  return Linie({{0, name}, {24, anteil}}, 60);
}

// The sheet mask K with the participant list 5, and the entry mask E that it opened, with the
// integer fields 2 and 3 (numerator, denominator) and the result text 4.
struct AnteilMasken {
  // Members are initialised in the order of their declaration, and the entry mask takes the
  // address of the sheet, so the sheet has to stand first.
  CKVI_Window blatt{nullptr, nullptr, "Kostenblatt"};
  CKVI_Window eingabe{nullptr, &blatt, "Anteil"};
  // Points to the control inside field 5 of the sheet; the struct does not own it.
  TListBox* liste;

  explicit AnteilMasken(const std::vector<std::string>& zeilen) {
    blatt.AddField(5, FieldKind::List);
    // Both masks have a field 4, so the mode 10 test can tell the entry mask's result text from
    // the sheet's field that gets disabled.
    blatt.AddField(4, FieldKind::Text, 4);
    eingabe.AddField(2, FieldKind::Long);
    eingabe.AddField(3, FieldKind::Long);
    eingabe.AddField(4, FieldKind::Text, 4);
    liste = dynamic_cast<TListBox*>(blatt.Field(5)->control.get());
    for (const std::string& z : zeilen) liste->AddString(z.c_str());
    Journal::Instance().Clear();
  }
};

TEST(AnteilDerZeile, NumeratorAndDenominator) {
  struct Case {
    std::string zeile;
    long long zaehler, nenner;
  };
  // "12/100" is split at the slash into 12 and 100. "kurz" ends before column 24 and so has no
  // share, leaving both numbers 0.
  const std::vector<Case> cases = {
      {AnteilBeteiligter("A", "1/3"), 1, 3},
      {AnteilBeteiligter("A", "12/100"), 12, 100},
      {AnteilBeteiligter("A"), 0, 0},
      {AnteilBeteiligter("A", "7"), 7, 0},  // no '/': no denominator
      {"kurz", 0, 0},
  };
  for (const Case& c : cases) {
    const Anteil a = AnteilDerZeile(c.zeile);
    EXPECT_EQ(a.zaehler, c.zaehler) << c.zeile;
    EXPECT_EQ(a.nenner, c.nenner) << c.zeile;
  }
}

// A share is read whole: "1.5/3" is no share of 1/3, nor a trailing letter or a seventh digit
// dropped.
TEST(AnteilDerZeile, ShareThatIsNoFractionOfCountsIsRefused) {
  for (const char* falsch : {"1.5/3", "1,5/3", "1/3x", "1/3.0", "-1/3", "1/1000000"}) {
    // A refusal leaves AnteilDerZeile as an exception, so the failure line is reached only when
    // the text was accepted.
    try {
      AnteilDerZeile(AnteilBeteiligter("A", falsch));
      ADD_FAILURE() << falsch << " read as a share";
    } catch (const Verweigert& v) {
      // "Anteils" occurs in the name of the numerator and in that of the denominator, so the check
      // fits whichever half was refused.
      EXPECT_NE(v.Fehler().was.find("Anteils"), std::string::npos) << falsch;
    }
  }
}

TEST(KaViKorListenFuellen, Mode5GivesEveryParticipantOneNth) {
  // Twelve lines make n 12. Existing shares are overwritten, and the first line, which has none,
  // is counted and filled too.
  std::vector<std::string> zwoelf(12, AnteilBeteiligter("Erbe", "5/7"));
  zwoelf[0] = AnteilBeteiligter("Erbe") + "Rest";  // columns behind 50 stay
  AnteilMasken m(zwoelf);
  EXPECT_EQ(KaViKorListenFuellen(&m.blatt, 0, "5,5"), 0);
  EXPECT_EQ(m.liste->Items()[0], AnteilBeteiligter("Erbe", "1/12") + "Rest");
  EXPECT_EQ(m.liste->Items()[11], AnteilBeteiligter("Erbe", "1/12"));

  AnteilMasken einer({"Allein"});  // a line shorter than the share columns is filled first
  EXPECT_EQ(KaViKorListenFuellen(&einer.blatt, 0, "5,5"), 0);
  // The line grows to 50 characters, the 24 of the name and the 26 of the share.
  EXPECT_EQ(einer.liste->Items()[0], Linie({{0, "Allein"}, {24, "1/1"}}, 50));
}

TEST(KaViKorListenFuellen, Mode6ReadsTheSelectedShare) {
  AnteilMasken m({AnteilBeteiligter("A", "12/100"), AnteilBeteiligter("B")});
  // The 9s make a written 0 distinguishable from a field that was not touched.
  m.eingabe.Field(2)->longValue = 9;
  m.eingabe.Field(3)->longValue = 9;
  // Nothing selected: no share, not the one of the participant before.
  EXPECT_EQ(KaViKorListenFuellen(&m.eingabe, 0, "6,5,2,3"), 0);
  EXPECT_EQ(ReadLong(&m.eingabe, 0, 2), 0);
  EXPECT_EQ(ReadLong(&m.eingabe, 0, 3), 0);

  m.liste->SetSelIndex(0);
  EXPECT_EQ(KaViKorListenFuellen(&m.eingabe, 0, "6,5,2,3"), 0);
  EXPECT_EQ(ReadLong(&m.eingabe, 0, 2), 12);
  EXPECT_EQ(ReadLong(&m.eingabe, 0, 3), 100);
  // B has no share, so the 12 and 100 of A have to be replaced by zeros.
  m.liste->SetSelIndex(1);
  EXPECT_EQ(KaViKorListenFuellen(&m.eingabe, 0, "6,5,2,3"), 0);
  EXPECT_EQ(ReadLong(&m.eingabe, 0, 2), 0);
  EXPECT_EQ(ReadLong(&m.eingabe, 0, 3), 0);
}

TEST(KaViKorListenFuellen, Mode8RefusesSharesAboveOne) {
  // 1/2 + 1/3 + 1/6 is exactly 1 and still allowed; the second fixture comes to 4/3.
  AnteilMasken gut({AnteilBeteiligter("A", "1/2"), AnteilBeteiligter("B", "1/3"),
                    AnteilBeteiligter("C", "1/6")});
  EXPECT_EQ(KaViKorListenFuellen(&gut.blatt, 0, "8,5"), 0);
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  AnteilMasken schlecht({AnteilBeteiligter("A", "1/2"), AnteilBeteiligter("B", "1/2"),
                         AnteilBeteiligter("C", "1/3")});
  EXPECT_EQ(KaViKorListenFuellen(&schlecht.blatt, 0, "8,5"), 1000);
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Fehlermeldung] Die Summe der Anteile ist größer als 1, "
                                     "bitte überprüfen sie diese! -> OK"});
  // The mode passes only the first two flags; MB_SYSTEMMODAL is added on the way to the box.
  EXPECT_EQ(Journal::Instance().Entries()[0].style, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

TEST(KaViKorListenFuellen, Mode9WritesTheShareAndMovesOn) {
  AnteilMasken m({AnteilBeteiligter("A", "12/100"), AnteilBeteiligter("B", "1/3")});
  m.eingabe.Field(2)->longValue = 1;
  m.eingabe.Field(3)->longValue = 2;
  EXPECT_EQ(KaViKorListenFuellen(&m.eingabe, 0, "9,5,2,3"), 0);  // nothing selected
  EXPECT_EQ(m.liste->Items()[0], AnteilBeteiligter("A", "12/100"));

  m.liste->SetSelIndex(0);
  EXPECT_EQ(KaViKorListenFuellen(&m.eingabe, 0, "9,5,2,3"), 0);
  EXPECT_EQ(m.liste->Items()[0], AnteilBeteiligter("A", "1/2"));  // not "1/200"
  // The selection has moved to B, so repeating the same call writes the next line.
  EXPECT_EQ(m.liste->GetSelIndex(), 1);
  EXPECT_EQ(KaViKorListenFuellen(&m.eingabe, 0, "9,5,2,3"), 0);
  EXPECT_EQ(m.liste->Items()[1], AnteilBeteiligter("B", "1/2"));
  EXPECT_EQ(m.liste->GetSelIndex(), 0);  // after the last line the first

  // A denominator of 0 is refused with a box naming it; the line and the selection stay.
  m.eingabe.Field(3)->longValue = 0;
  Journal::Instance().Clear();
  KaViKorListenFuellen(&m.eingabe, 0, "9,5,2,3");
  EXPECT_EQ(m.liste->Items()[0], AnteilBeteiligter("A", "1/2"));
  EXPECT_EQ(m.liste->GetSelIndex(), 0);
  // ASSERT ends the test here if there is no entry, because the next check reads entry 0.
  ASSERT_EQ(Journal::Instance().Lines().size(), 1u);
  EXPECT_NE(Journal::Instance().Lines()[0].find("Der Nenner des Anteils 0"), std::string::npos)
      << Journal::Instance().Lines()[0];
}

TEST(KaViKorListenFuellen, Mode10ChecksThatEveryParticipantHasAShare) {
  AnteilMasken alle({AnteilBeteiligter("A", "1/2"), AnteilBeteiligter("B", "1/2")});
  EXPECT_EQ(KaViKorListenFuellen(&alle.eingabe, 0, "10,5,4,0"), 0);
  EXPECT_EQ(ReadText(&alle.eingabe, 0, 4, 5), "OKAY");
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  const JournalEntry& post = Journal::Instance().Entries()[0];
  EXPECT_EQ(post.kind, JournalEntry::Kind::Post);
  // Windows returns the same number for the same message name, so the expected value is looked up
  // by name.
  EXPECT_EQ(post.number, static_cast<int>(RegisterWindowMessageA("KVI_BTN_CLICK_NOTIFICATION")));
  EXPECT_EQ(post.window, alle.eingabe.GetHandle());
  EXPECT_EQ(post.wParam, 2);
  EXPECT_EQ(post.lParam, 0);

  // With flag 0 a missing share is an answer and not a failure: the call returns 0, and no button
  // action is posted.
  AnteilMasken eine(
      {AnteilBeteiligter("A", "1/2"), AnteilBeteiligter("B"), AnteilBeteiligter("C", "1/2")});
  EXPECT_EQ(KaViKorListenFuellen(&eine.eingabe, 0, "10,5,4,0"), 0);
  EXPECT_EQ(ReadText(&eine.eingabe, 0, 4, 5), "NOT");
  EXPECT_TRUE(Journal::Instance().Entries().empty());

  // B and C both lack a share; the first of them, index 1, is selected.
  AnteilMasken melden(
      {AnteilBeteiligter("A", "1/2"), AnteilBeteiligter("B"), AnteilBeteiligter("C")});
  EXPECT_EQ(KaViKorListenFuellen(&melden.eingabe, 0, "10,5,4,1"), 1000);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{21008});
  EXPECT_EQ(melden.liste->GetSelIndex(), 1);
  EXPECT_FALSE(melden.blatt.Field(4)->control->IsWindowEnabled());
  EXPECT_EQ(ReadText(&melden.eingabe, 0, 4, 5), "");
}

TEST(KaViKorListenFuellen, ParticipantModesWithoutListDoNothing) {
  AnteilMasken m({AnteilBeteiligter("A", "1/2")});
  // Neither mask has a field 9. These three modes treat a missing list as nothing to do and return
  // 0 without a box.
  for (const char* args : {"5,9", "8,9", "9,9,2,3"})
    EXPECT_EQ(KaViKorListenFuellen(&m.eingabe, 0, args), 0) << args;
  EXPECT_EQ(m.liste->Items()[0], AnteilBeteiligter("A", "1/2"));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// The modes that answer from the list into fields refuse without it, naming the item: the
// fields keep what the call before wrote, and the call says it did not answer.
TEST(KaViKorListenFuellen, ParticipantAnswersWithoutListAreRefused) {
  // Mode 10 appears with both flags because it looks for the list before it acts on the flag, so
  // both ways refuse alike.
  for (const char* args : {"6,9,2,3", "10,9,4,0", "10,0,4,1"}) {
    AnteilMasken m({AnteilBeteiligter("A", "1/2")});
    // The values stand for an earlier answer, which has to survive the refusal.
    m.eingabe.Field(2)->longValue = 1;
    WriteText(&m.eingabe, 0, 4, "NOT");
    Journal::Instance().Clear();
    EXPECT_EQ(KaViKorListenFuellen(&m.eingabe, 0, args), 1000) << args;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{"Box [Fehler] Posten 1 des Aufrufs nennt keine Liste der "
                                       "übergeordneten Maske. Es wurde nichts geändert. -> OK"})
        << args;
    EXPECT_EQ(ReadLong(&m.eingabe, 0, 2), 1) << args;
    EXPECT_EQ(ReadText(&m.eingabe, 0, 4, 5), "NOT") << args;
  }
}

}  // namespace
